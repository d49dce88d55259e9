/*
 * Compares the local version with the published one while the window is constructed, and follows
 * the download through a marker file on disk. The constructor handles the first look and starts
 * the timer only when the marker is absent; TimerTimer repeats that look until the marker appears.
 * Both go through iniciarDownload, which can switch the watch off again, and escreverStatus, which
 * shows the state in the main window.
 */
#include "shell/ufrmAtualizacao.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "shell/ufrmPrincipal.h"
#include "core/ui/messages.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

namespace talvane {


namespace {

const QString kStatusBaixando = QStringLiteral("Atualização: Baixando...");
const QString kStatusConcluido = QStringLiteral("Atualização: Download Concluido.");

} // namespace

TfrmVerificaAtualizacao::TfrmVerificaAtualizacao(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner), modulo_(moduloAtualizacao()) {
    setObjectName(QStringLiteral("frmVerificaAtualizacao"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(IntervaloVerificacao);
    connect(Timer, &QTimer::timeout, this, &TfrmVerificaAtualizacao::TimerTimer);

    std::optional<int> publicada;
    // Two cases leave publicada empty and are told apart by lida: false means the read failed and
    // was reported, true means there was no version to read.
    const bool lida = ui::executa([&] { publicada = ultimaVersaoPublicada(sessao_, modulo_.codigo); });
    if (lida && !publicada) return;   // no central database
    if (publicada) {
        // With a local version of 12, a published 12 or 11 counts as up to date, while 13 starts
        // the update.
        if (modulo_.versaoLocal >= *publicada) {
            ui::showInfo(QStringLiteral("O seu computador esta com a versão mais atual do sistema."));
        } else {
            ui::showInfo(QStringLiteral("Uma nova versão foi publicada.\n\n"
                                        "Continue trabalhando, assim que terminar o download você será avisado(a)."));
            // The marker may already be there from an earlier download; then there is nothing to
            // wait for and the timer stays off.
            if (QFile::exists(arquivoMarcadorDownloadOK(modulo_.palavra))) {
                avisarDownloadCompleto();
                Timer->stop();
                escreverStatus(kStatusConcluido);
            } else {
                // The timer and the text come before iniciarDownload, because that call stops the
                // one and clears the other when the update is refused. In the reverse order the
                // watch would go on after a refusal.
                Timer->start();
                escreverStatus(kStatusBaixando);
                iniciarDownload();
            }
        }
    }
    talvane::fechaConexao(sessao_);
}

TfrmVerificaAtualizacao::~TfrmVerificaAtualizacao() = default;

bool TfrmVerificaAtualizacao::aguardando() const { return Timer->isActive(); }

void TfrmVerificaAtualizacao::TimerTimer() {
    // deleteLater removes the window only once control is back in the event loop, so the flag
    // turns away a call that arrives in between.
    if (liberada_) return;
    if (QFile::exists(arquivoMarcadorDownloadOK(modulo_.palavra))) {
        avisarDownloadCompleto();
        Timer->stop();
        escreverStatus(kStatusConcluido);
        liberada_ = true;
        deleteLater();
        return;
    }
    escreverStatus(kStatusBaixando);
    iniciarDownload();
}

void TfrmVerificaAtualizacao::escreverStatus(const QString& texto) {
    // Without a main window as parent, or without that panel, the text is dropped silently and the
    // watch goes on.
    if (auto* principal = qobject_cast<TfrmPrincipal*>(parent()))
        if (QLabel* painel = principal->sttPrincipalPanel(2)) painel->setText(texto);
}

void TfrmVerificaAtualizacao::avisarDownloadCompleto() {
    ui::showInfo(QStringLiteral("Download Completo.\n\n"
                                "Para completar a atualização é necessário fechar o sistema e abri-lo novamente."));
}

void TfrmVerificaAtualizacao::iniciarDownload() {
    const int usuario = sessao_.UsuarioID;
    const int empresa = sessao_.EmpresaID;
    // When the update cannot be carried out (a message said why), nothing is
    // downloading, and polling again would only repeat the message every 30 seconds.
    if (IniciarProgramaAtualizacao(QStringLiteral("d"), usuario, empresa, modulo_.palavra) ==
        ResultadoInicioAtualizacao::Impedido) {
        Timer->stop();
        // Clears the downloading text that the caller wrote just before this call.
        escreverStatus(QString());
    }
}

} // namespace talvane

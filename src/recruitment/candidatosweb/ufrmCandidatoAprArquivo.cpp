/*
 * Lets the user pick a PDF and a type and publishes the file for one analysis, showing the
 * transfer's progress. Both ways of creating the window reduce to a DestinoMapeamento, kept in
 * destino_, so the rest of the code does not depend on which database the analysis belongs to.
 * Repositorio does the checks and the transfer, calling back into the window for status text and
 * byte counts. After a success the form is cleared for the next file and publicados_ goes up by
 * one.
 */
#include "recruitment/candidatosweb/ufrmCandidatoAprArquivo.h"

#include "recruitment/candidatosweb/aprweb.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace talvane::recruitment {

TfrmCandidatoAprArquivo::TfrmCandidatoAprArquivo(Sessao& sessao, QWidget* AOwner, int HistoricoAPRID, int ColaboradorID)
    : TfrmCandidatoAprArquivo(sessao, AOwner, DestinoMapeamento::central(sessao, ColaboradorID, HistoricoAPRID)) {}

// The destination is worked out before the window's constructor runs, so an exception there leaves
// no window behind. The caller gets a plain pointer and has to see to its deletion.
TfrmCandidatoAprArquivo* TfrmCandidatoAprArquivo::paraUsuarioWeb(Sessao& sessao, QWidget* AOwner, int idApr,
                                                                 int idUsuario) {
    return new TfrmCandidatoAprArquivo(sessao, AOwner, destinoMapeamentoWeb(sessao, idUsuario, idApr));
}

TfrmCandidatoAprArquivo::TfrmCandidatoAprArquivo(Sessao& sessao, QWidget* AOwner, DestinoMapeamento destino)
    : ui::TfrmBase(sessao, AOwner), destino_(std::move(destino)) {
    setObjectName(QStringLiteral("frmCandidatoAprArquivo"));
    setWindowTitle(QStringLiteral("Publicar Arquivos de Mapeamento de Pessoas Físicas"));
    resize(560, 250);

    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setReadOnly(true);
    btnArquivo = new QToolButton(this);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setText(QStringLiteral("..."));
    btnArquivo->setToolTip(QStringLiteral("Selecionar o arquivo PDF"));
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edtArquivo, 1);
    linhaArquivo->addWidget(btnArquivo);
    form->addRow(QStringLiteral("Arquivo:"), linhaArquivo);
    cbxTipo = new QComboBox(this);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    cbxTipo->addItems(Repositorio::tiposMapeamento());
    // No type is preselected, so currentText() is empty until the user makes a choice.
    cbxTipo->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Tipo:"), cbxTipo);
    chkLiberado = new QCheckBox(QStringLiteral("Liberar arquivo para visualização no cliente"), this);
    chkLiberado->setObjectName(QStringLiteral("chkLiberado"));
    form->addRow(QString(), chkLiberado);
    raiz->addLayout(form);

    QGroupBox* gb = ui::grupo(this, QStringLiteral(" Situação da Transferência "), QStringLiteral("gbSituacao"));
    auto* gl = new QVBoxLayout(gb);
    lblSituacao = ui::rotulo(gb, QString(), QStringLiteral("lblSituacao"));
    pbTransferencia = new QProgressBar(gb);
    pbTransferencia->setObjectName(QStringLiteral("pbTransferencia"));
    // The range is 0 to 1 because Qt shows a progress bar with both limits at 0 as a moving busy
    // indicator.
    pbTransferencia->setRange(0, 1);
    pbTransferencia->setValue(0);
    gl->addWidget(lblSituacao);
    gl->addWidget(pbTransferencia);
    raiz->addWidget(gb);
    raiz->addStretch(1);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    btnSalvar->setAutoDefault(false);
    btnFechar->setAutoDefault(false);
    raiz->addLayout(ui::linhaBotoes({btnSalvar, btnFechar}));

    ui::aoClicar(btnArquivo, access::Tag::Nenhuma, [this] { btnArquivoClick(); });
    ui::aoClicar(btnSalvar, access::Tag::Inclui, [this] { btnSalvarClick(); });
    ui::fechaAoClicar(btnFechar, this);
}

void TfrmCandidatoAprArquivo::btnArquivoClick() {
    const QString arquivo = ui::messages().openFileName(windowTitle(), QStringLiteral("Portable Document Format (*.pdf)"),
                                                        QString());
    // Cancelling the file dialog returns an empty name and leaves the earlier choice in place.
    if (!arquivo.isEmpty()) edtArquivo->setText(arquivo);
}

// Runs the whole publication on the interface thread. The button is disabled meanwhile because the
// callbacks process events before the call has returned.
void TfrmCandidatoAprArquivo::btnSalvarClick() {
    btnSalvar->setEnabled(false);
    pbTransferencia->setRange(0, 1);
    pbTransferencia->setValue(0);
    AndamentoPublicacao andamento;
    andamento.situacao = [this](const QString& texto) {
        lblSituacao->setText(texto);
        // Lets the label repaint during the transfer. User input is held back, so the window
        // cannot be clicked or closed in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    andamento.bytes = [this](qint64 feitos, qint64 total) {
        // The bar counts kilobytes, so files above 2 GiB still fit its range.
        if (total > 0) pbTransferencia->setRange(0, int(total / 1024) + 1);
        // For 10240 bytes the maximum is 11: halfway the value is 5, and at the end 10 + 1 = 11
        // fills the bar. A file of 500 bytes has a maximum of 1 and stays at 0 until its last byte
        // is reported.
        pbTransferencia->setValue(int(feitos / 1024) + (feitos > 0 && feitos == total ? 1 : 0));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    // Stays Nenhum unless the publication names the field it refuses, which then gets the focus
    // below.
    CampoMapeamento recusado = CampoMapeamento::Nenhum;
    const bool publicou = ui::executa(
        [&] {
            Repositorio repo(sessao_, ConfigRepositorio::lida());
            return repo.publicaMapeamento(destino_, edtArquivo->text(), cbxTipo->currentText(), chkLiberado->isChecked(),
                                          andamento, &recusado);
        },
        ui::Ampulheta::Sim);
    btnSalvar->setEnabled(true);
    if (recusado == CampoMapeamento::Arquivo) edtArquivo->setFocus();
    if (recusado == CampoMapeamento::Tipo) cbxTipo->setFocus();
    // After a refusal or failure the chosen file and type remain, so the user can correct one
    // thing and try again.
    if (!publicou) return;
    ++publicados_;
    pbTransferencia->setValue(pbTransferencia->maximum());
    // The file and type are cleared for the next publication, while the release check box keeps
    // its state.
    edtArquivo->clear();
    cbxTipo->setCurrentIndex(-1);
}

} // namespace talvane::recruitment

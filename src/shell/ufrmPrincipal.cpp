#include "ufrmPrincipal.h"

#include "ufraPainel.h"

#include "edicao.h"
#include "utils/Utils.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace talvane {

TfrmPrincipal* frmPrincipal = nullptr;

QString tituloJanelaPrincipal(const QString& edicao, const QString& versao) {
    if (edicao == QLatin1String("CV")) return QStringLiteral("ZEV - Vozevavuzeru e Seleção - Versão: ") + versao;
    if (edicao == QLatin1String("T")) return QStringLiteral("ZEV - Velmora - Versão: ") + versao;
    return QStringLiteral("DRUV - Velmora");
}

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(tituloJanelaPrincipal(EdicaoSistema, RetornaVersaoAplicativo()));
    QFont f(QStringLiteral("Tahoma"), 8);
    setFont(f);

    painel_ = new TfraPainel(this, this);
    setCentralWidget(painel_);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sttPrincipal"));
    const int widths[3] = {400, 400, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setMinimumWidth(widths[i]);
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);
    resize(1024, 700);
}

QAction* TfrmPrincipal::comando(const QString& nome) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName().compare(nome, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

bool TfrmPrincipal::ComandoDisponivel(const QString& nome) const {
    const QAction* a = comando(nome);
    return a && a->isVisible() && a->isEnabled();
}

void TfrmPrincipal::ExecutaComando(const QString& nome) {
    if (QAction* a = comando(nome); a && a->isVisible() && a->isEnabled()) a->trigger();
}

void TfrmPrincipal::ComputaAcessoUsuario() {}

void TfrmPrincipal::AtualizarPainel() { painel_->AtualizarPainel(); }
void TfrmPrincipal::AtualizarInformacoesColaboradores() { painel_->AtualizarInformacoesColaboradores(); }
void TfrmPrincipal::AtualizarPainelEstoque() { painel_->AtualizarPainelEstoque(); }
void TfrmPrincipal::AtualizarPainelFerias() { painel_->AtualizarPainelFerias(); }
void TfrmPrincipal::AtualizarPainelOcorrencias() { painel_->AtualizarPainelOcorrencias(); }

} // namespace talvane

#include "ufrmPrincipal.h"

#include "edicao.h"
#include "utils/Utils.h"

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

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("gpPrincipal"));
    setCentralWidget(central);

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

} // namespace talvane

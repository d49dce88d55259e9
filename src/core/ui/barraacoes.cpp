#include "core/ui/barraacoes.h"

#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

namespace talvane::ui {

QWidget* barraAcoes(QWidget* pai, const QString& nome, const QList<std::pair<QAction*, const char*>>& acoes) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (const auto& [a, n] : acoes) {
        if (!a) {
            l->addSpacing(12);
            continue;
        }
        l->addWidget(actionButton(a, QString::fromLatin1(n), w));
    }
    l->addStretch(1);
    return w;
}

QWidget* barraDeDetalhe(QWidget* pai, const QString& nome, const QList<std::pair<QAction*, const char*>>& acoes) {
    QWidget* barra = barraAcoes(pai, nome, acoes);
    comandosDeDetalhe(barra, pai);
    return barra;
}

} // namespace talvane::ui

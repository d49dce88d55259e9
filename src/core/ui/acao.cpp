#include "core/ui/acao.h"

#include "core/ui/formkit.h"

#include <QAction>
#include <QWidget>

namespace talvane::ui {

QAction* acao(QObject* dono, const char* nome, const QString& texto, const QString& dica, access::Tag tag) {
    return makeAction(dono, QString::fromUtf8(nome), texto, dica, tag);
}

QAction* acaoNaJanela(QWidget* janela, const char* nome, const QString& texto, const QString& dica, access::Tag tag) {
    QAction* a = acao(janela, nome, texto, dica, tag);
    janela->addAction(a);
    return a;
}

} // namespace talvane::ui

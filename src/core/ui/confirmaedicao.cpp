#include "core/ui/confirmaedicao.h"

#include "core/access/controle.h"
#include "core/data/connection.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/recusas.h"
#include "core/ui/seletordata.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace talvane::ui {

namespace {

bool recusaNoClique = false;

// Forgets a refusal once the press that caused it is over without a command.
class FimDoClique : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && recusaNoClique)
            QTimer::singleShot(0, this, [] { recusaNoClique = false; });
        // The press that took the focus from a field whose text was refused
        // does not drop a list box's list down over the refusal's box.
        if (e->type() == QEvent::MouseButtonPress && recusaNoClique)
            for (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow(); w = w->parentWidget())
                if (qobject_cast<QComboBox*>(w)) return true;
        return false;
    }
};

} // namespace

void marcaRecusaNoClique() {
    static QPointer<FimDoClique> filtro;
    if (!filtro && qApp) {
        filtro = new FimDoClique(qApp);
        qApp->installEventFilter(filtro);
    }
    recusaNoClique = true;
}

bool consomeRecusaNoClique() {
    const bool havia = recusaNoClique;
    recusaNoClique = false;
    return havia;
}

bool confirmaEdicao(QWidget* janela) { return confirmaEditorEmFoco(janela) && !mantemRecusa(janela); }

namespace {

// mantemRecusa; `trazPagina`: the keys go back to the field also on a page
// hidden since (its page shown again without running the change of page).
bool recusaDePe(QWidget* janela, bool trazPagina) {
    QWidget* topo = janela                        ? janela->window()
                    : QApplication::focusWidget() ? QApplication::focusWidget()->window()
                                                  : QApplication::activeWindow();
    if (!topo) return false;
    // The keys go back where the value was refused, when the clerk can reach it there.
    auto voltaAoCampo = [trazPagina](QWidget* w) {
        if (trazPagina) devolveAoCampo(w);
        else if (w->isVisible() && w->isEnabled() && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
    };
    for (FieldBinding* b : topo->findChildren<FieldBinding*>()) {
        QWidget* w = b->widget();
        if (!w || w->window() != topo || !b->holdsRefusal()) continue;
        voltaAoCampo(w);
        // Refused again: its box comes back if the clerk closed it.
        confirmaCampo(b);
        return true;
    }
    for (QAbstractSpinBox* d : topo->findChildren<QAbstractSpinBox*>()) {
        if (d->window() != topo || (!qobject_cast<SeletorData*>(d) && !qobject_cast<SeletorDataHora*>(d)) ||
            !recusaAberta(d))
            continue;
        voltaAoCampo(d);
        trazRecusaAFrente(d);
        return true;
    }
    return false;
}

} // namespace

bool mantemRecusa(QWidget* janela) { return recusaDePe(janela, false); }

void vetaEscritaNaRecusa(QWidget* janela) {
    if (janela && recusaDePe(janela, true)) throw data::Abort();
}

bool confirmaEditorEmFoco(QWidget* janela) {
    if (consomeRecusaNoClique()) return false;
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return true;
    if (janela && janela->window() != foco->window()) return true;   // an editor of another window
    for (QWidget* w = foco; w; w = w->parentWidget()) {
        if (auto* grade = qobject_cast<DBGrid*>(w)) return confirmaCelula(grade);
        if (FieldBinding* b = bindingOf(w)) return confirmaCampo(b);
        // Digits typed into a date picker make a finished date: its rules run first.
        if (auto* data = qobject_cast<SeletorData*>(w)) return data->terminaDigitacao();
        if (auto* data = qobject_cast<SeletorDataHora*>(w)) return data->terminaDigitacao();
        if (w->isWindow()) break;
    }
    return true;
}

void descartaEdicao(QWidget* janela) {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || (janela && janela->window() != foco->window())) return;
    for (QWidget* w = foco; w && !w->isWindow(); w = w->parentWidget())
        if (auto* grade = qobject_cast<DBGrid*>(w)) {
            descartaCelula(grade);
            return;
        }
}

void disparaComando(QAction* acao, QWidget* janela) {
    if (!acao || !acao->isEnabled()) return;
    if (access::tagOf(acao) == access::Tag::Cancela) descartaEdicao(janela);
    else if (!confirmaEdicao(janela)) return;
    acao->trigger();
}

} // namespace talvane::ui

#include "ControleAcesso.h"

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "udm.h"
#include "ui/ufrmCadPadraoSimples.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <stdexcept>

namespace talvane {

namespace {

Tdm& modulo(Tdm* m) {
    if (m) return *m;
    if (!dm) throw std::runtime_error("Controle de acesso: o módulo de dados não foi criado.");
    return *dm;
}

// A text literal of a filter expression.
QString literal(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Every component the window owns, in the window's own order.
QList<QObject*> components(QWidget* form) { return form->findChildren<QObject*>(); }

// The component of that name: the exact name first, then ignoring case.
QObject* findComponent(const QList<QObject*>& all, const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (QObject* o : all)
        if (o->objectName() == name) return o;
    for (QObject* o : all)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

// A component taken away from the user: hidden, and disabled so that neither
// its shortcut nor a programmatic trigger runs it.
void withhold(QAction* a) {
    a->setVisible(false);
    a->setEnabled(false);
}

void withhold(QWidget* w) {
    w->setVisible(false);
    w->setEnabled(false);
}

// The tab widget whose page `w` is, with its index; nullptr when it is no page.
QTabWidget* tabOf(QWidget* w, int* index) {
    for (QObject* p = w->parent(); p; p = p->parent()) {
        if (auto* tw = qobject_cast<QTabWidget*>(p)) {
            *index = tw->indexOf(w);
            return *index >= 0 ? tw : nullptr;
        }
    }
    return nullptr;
}

// Window level: what it takes from an action of tag `tag`.
bool levelWithholdsAction(int level, int tag) {
    switch (level) {
    case 1: return tag >= 1 && tag <= 5;
    case 2: return tag == 4 || tag == 5;
    case 3: return tag == 4;
    default: return false;
    }
}

void applyWindowLevel(const QList<QObject*>& all, int level) {
    for (QObject* o : all) {
        if (auto* a = qobject_cast<QAction*>(o)) {
            if (levelWithholdsAction(level, ui::tagOf(a))) withhold(a);
        } else if (auto* ds = qobject_cast<data::ClientDataSet*>(o)) {
            if (level == 1) ds->setReadOnly(true);
        } else if (auto* src = qobject_cast<data::DataSource*>(o)) {
            // Inclusion only: typing into a bound control no longer starts an
            // edit of the current record (inserting still works).
            if (level == 2) src->setAutoEdit(false);
        } else if (auto* b = qobject_cast<QPushButton*>(o)) {
            if (level < 3 && ui::tagOf(b) == 1) withhold(b);
        }
    }
}

// A child item of level 0; false when the component is not of the kind `tipo` states.
bool applyChildItem(QObject* o, const QString& tipo) {
    if (tipo == QLatin1String("Action")) {
        auto* a = qobject_cast<QAction*>(o);
        if (!a) return false;
        withhold(a);
    } else if (tipo == QLatin1String("Tab")) {
        auto* page = qobject_cast<QWidget*>(o);
        int index = -1;
        QTabWidget* tw = page ? tabOf(page, &index) : nullptr;
        if (!tw) return false;
        tw->setTabVisible(index, false);   // hides the page with its tab
    } else if (tipo == QLatin1String("Speed")) {
        auto* b = qobject_cast<QToolButton*>(o);
        if (!b) return false;
        withhold(b);
    } else if (tipo == QLatin1String("GroupBox")) {
        auto* g = qobject_cast<QGroupBox*>(o);
        if (!g) return false;
        withhold(g);
    }
    return true;
}

// Every page control shows its first page whose tab is visible; one with no
// visible tab keeps its page.
void showFirstVisiblePages(QWidget* form) {
    for (QTabWidget* tw : form->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tw->count(); ++i) {
            if (tw->isTabVisible(i)) {
                tw->setCurrentIndex(i);
                break;
            }
        }
    }
}

void reopen(data::ClientDataSet* ds, int grupoAcessoID) {
    ds->close();
    ds->setFilterPredicate(nullptr);
    ds->setFiltered(false);
    ds->setParam(QStringLiteral("GrupoAcessoID"), grupoAcessoID);
    ds->open();
}

void filterTo(data::ClientDataSet* ds, const QString& expression) {
    ds->setFilter(expression);
    ds->setFiltered(true);
    ds->first();
}

} // namespace

void AplicaControleAcesso(QWidget* form, Tdm* m) {
    Tdm& mod = modulo(m);
    const QString nome = form->objectName();
    data::ClientDataSet* cds = mod.cdsControleAcesso;
    reopen(cds, mod.GrupoAcessoID);
    const QList<QObject*> all = components(form);
    bool anyRow = false;

    // The window's own level: the first window-level row counts.
    filterTo(cds, QStringLiteral("FormularioPai=%1 and CampoLogico=0").arg(literal(nome)));
    if (!cds->isEmpty()) {
        anyRow = true;
        applyWindowLevel(all, cds->fieldByName(QStringLiteral("NivelAcesso")).asInteger());
    }

    // Single components of the window with no access.
    QStringList mismatched;
    filterTo(cds, QStringLiteral("NomeFormPai=%1 and CampoLogico=1").arg(literal(nome)));
    for (cds->first(); !cds->eof(); cds->next()) {
        anyRow = true;
        const QString item = cds->fieldByName(QStringLiteral("Nome")).asString();
        QObject* o = findComponent(all, item);
        if (!o || cds->fieldByName(QStringLiteral("NivelAcesso")).asInteger() != 0) continue;
        const QString tipo = cds->fieldByName(QStringLiteral("Tipo")).asString();
        if (!applyChildItem(o, tipo)) mismatched << QStringLiteral("%1 (%2)").arg(item, tipo);
    }
    cds->first();

    // A restricted window opens on its first page still shown.
    if (anyRow) showFirstVisiblePages(form);

    // A mistyped item does not stop the other items from being applied; it is
    // reported once they all are.
    if (!mismatched.isEmpty())
        throw std::runtime_error(QStringLiteral("Controle de acesso da janela %1: o tipo do item não confere com o "
                                                "componente: %2.")
                                     .arg(nome, mismatched.join(QStringLiteral(", ")))
                                     .toStdString());
}

void AplicaControleAcessoItem(QWidget* form, const QString& NomeItem, Tdm* m) {
    Tdm& mod = modulo(m);
    data::ClientDataSet* cds = mod.cdsGrupoAcessoItemVerificacao;
    reopen(cds, mod.GrupoAcessoID);
    const QList<QObject*> all = components(form);
    filterTo(cds, QStringLiteral("TipoSys='P' and NomeItem=%1").arg(literal(NomeItem)));
    for (cds->first(); !cds->eof(); cds->next()) {
        QObject* o = findComponent(all, NomeItem);
        const bool granted = cds->fieldByName(QStringLiteral("NivelAcesso")).asInteger() > 0;
        if (auto* a = qobject_cast<QAction*>(o)) {
            a->setVisible(granted);
            a->setEnabled(granted);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            w->setVisible(granted);
            w->setEnabled(granted);
        }
    }
    cds->setFiltered(false);
    cds->close();
}

} // namespace talvane

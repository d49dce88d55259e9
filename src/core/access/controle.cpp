#include "core/access/controle.h"

#include "core/access/direitos.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <stdexcept>
#include <utility>
#include <vector>

namespace talvane::access {

void setTag(QObject* component, Tag tag) { component->setProperty("Tag", static_cast<int>(tag)); }

Tag tagOf(const QObject* component) { return static_cast<Tag>(component->property("Tag").toInt()); }

bool retido(const QObject* component) { return component->property("talvaneRetido").toBool(); }

namespace {
constexpr const char* kEscrita = "talvaneEscrita";
constexpr const char* kSemNivel = "talvaneSemNivel";
constexpr const char* kNivel = "talvaneNivel";
constexpr const char* kRegraBotao = "talvaneRegraBotao";
constexpr const char* kEscreve = "talvaneEscreve";
} // namespace

void semNivelProprio(QWidget* janela) { janela->setProperty(kSemNivel, true); }

void escreve(QObject* comando) {
    if (comando) comando->setProperty(kEscreve, true);
}

void escreve(std::initializer_list<QObject*> comandos) {
    for (QObject* c : comandos) escreve(c);
}

void usaRegraDeBotao(QObject* comando) { comando->setProperty(kRegraBotao, true); }

bool segueRegraDeBotao(const QObject* comando) { return comando && comando->property(kRegraBotao).toBool(); }

int nivelDaJanela(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property(kSemNivel).toBool()) return -1;
        const QVariant v = p->property(kNivel);
        if (v.isValid()) return v.toInt();
    }
    return -1;
}

namespace {
// What window level `nivel` takes from a command of kind `tag`; a command of
// the bit-map buttons' rule is taken below level 3 when it creates.
bool nivelTira(int nivel, Tag tag, bool regraDeBotao) {
    if (regraDeBotao) return nivel < 3 && tag == Tag::Inclui;
    switch (nivel) {
    case 1: return tag != Tag::Nenhuma;
    case 2: return tag == Tag::ExcluiImportaExporta || tag == Tag::Outra;
    case 3: return tag == Tag::ExcluiImportaExporta;
    default: return false;
    }
}
} // namespace

bool nivelRetem(const QWidget* w, Tag tag, const QObject* comando) {
    const int nivel = nivelDaJanela(w);
    return nivel >= 0 && nivelTira(nivel, tag, segueRegraDeBotao(comando));
}

bool podeEscrever(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const QVariant v = p->property(kEscrita);
        if (v.isValid()) return v.toBool();
    }
    return true;
}

} // namespace talvane::access

namespace talvane {

namespace {

using access::kEscreve;
using access::kEscrita;
using access::kNivel;
using access::kSemNivel;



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

// Keeps a withheld widget disabled whatever later code enables.
class GuardaRetido : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::EnabledChange && access::retido(o)) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isEnabled()) w->setEnabled(false);
        }
        return false;
    }
};

// A component taken away from the user: hidden, and disabled so that neither
// its shortcut nor a programmatic trigger runs it; enabling or showing it
// again later undoes itself while it stays withheld. An action goes into a
// disabled group of its own: Qt then neither enables it (setEnabled(true)
// of a hidden action would otherwise let trigger() run it) nor triggers it.
void withhold(QAction* a) {
    a->setProperty("talvaneRetido", true);
    a->setVisible(false);
    a->setEnabled(false);
    if (a->property("talvaneGuardado").toBool()) return;
    a->setProperty("talvaneGuardado", true);
    if (QActionGroup* dono = a->actionGroup()) a->setProperty("talvaneGrupo", QVariant::fromValue<QObject*>(dono));
    auto* retidos = new QActionGroup(a);
    retidos->setObjectName(QStringLiteral("talvaneRetidos"));
    retidos->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    retidos->setEnabled(false);
    a->setActionGroup(retidos);
    QObject::connect(a, &QAction::changed, a, [a] {
        if (!access::retido(a)) return;
        if (a->isVisible()) a->setVisible(false);
        if (a->isEnabled()) a->setEnabled(false);
    });
}

// An action given back leaves the group that held it withheld.
void release(QAction* a) {
    if (!a->property("talvaneGuardado").toBool()) return;
    a->setProperty("talvaneGuardado", false);
    QActionGroup* retidos = a->actionGroup();
    auto* dono = qobject_cast<QActionGroup*>(a->property("talvaneGrupo").value<QObject*>());
    a->setActionGroup(dono);
    if (retidos && retidos->objectName() == QLatin1String("talvaneRetidos") && retidos->parent() == a) delete retidos;
}

void withhold(QWidget* w) {
    w->setProperty("talvaneRetido", true);
    w->setVisible(false);
    w->setEnabled(false);
    if (w->property("talvaneGuardado").toBool()) return;
    w->setProperty("talvaneGuardado", true);
    w->installEventFilter(new GuardaRetido(w));
}

// Gives a component back (an item granted after the window withheld it).
void grant(QObject* o, bool granted) {
    if (granted) o->setProperty("talvaneRetido", false);
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (!granted) { withhold(a); return; }
        release(a);
        a->setVisible(true);
        a->setEnabled(true);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        if (!granted) { withhold(w); return; }
        w->setVisible(true);
        w->setEnabled(true);
    }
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

// Window level: what it takes from a command of tag `tag` (an action, or a
// control the command path runs), by the rule the command follows.
bool levelWithholds(int level, const QObject* comando) {
    return access::nivelTira(level, access::tagOf(comando), access::segueRegraDeBotao(comando));
}

bool comandoDoCaminho(const QObject* o) { return o->property("talvaneComando").toBool(); }

// At consultation level a window also locks the datasets it shows that it
// does not own (a module the session shares with other windows), for as long
// as it lives.
void lockShownDataSets(QWidget* form, const QList<QObject*>& all) {
    for (QObject* o : all)
        if (auto* src = qobject_cast<data::DataSource*>(o))
            if (data::ClientDataSet* alvo = src->dataSet()) alvo->lockForConsultation(form);
}

// A window without levels of its own at consultation level: nothing it
// offers writes, nothing it shows can be changed, and the command path
// refuses any write of its commands.
void applyConsultationWithoutLevels(QWidget* form, const QList<QObject*>& all) {
    form->setProperty(kEscrita, false);
    for (QObject* o : all) {
        if (o->property(kEscreve).toBool()) {
            if (auto* a = qobject_cast<QAction*>(o)) withhold(a);
            else if (auto* w = qobject_cast<QWidget*>(o)) withhold(w);
            else o->setProperty("talvaneRetido", true);
        } else if (auto* ds = qobject_cast<data::ClientDataSet*>(o)) {
            ds->lockForConsultation();
        }
    }
    lockShownDataSets(form, all);
}

void applyWindowLevel(QWidget* form, const QList<QObject*>& all, int level) {
    if (level == 1) lockShownDataSets(form, all);
    for (QObject* o : all) {
        if (auto* a = qobject_cast<QAction*>(o)) {
            if (levelWithholds(level, a)) withhold(a);
        } else if (comandoDoCaminho(o)) {
            // A control of the command path: withheld as an action of its tag.
            if (levelWithholds(level, o)) {
                if (auto* w = qobject_cast<QWidget*>(o)) withhold(w);
                else o->setProperty("talvaneRetido", true);   // a group or a key: the path refuses it
            }
        } else if (auto* ds = qobject_cast<data::ClientDataSet*>(o)) {
            // Consultation: nothing reaches a table; a list kept only in
            // memory (what to print or filter) stays usable.
            if (level == 1) ds->lockForConsultation();
        } else if (auto* src = qobject_cast<data::DataSource*>(o)) {
            // Inclusion only: typing into a bound control no longer starts an
            // edit of the current record (inserting still works). A list kept
            // only in memory is no record: it stays as the window made it.
            const data::ClientDataSet* alvo = src->dataSet();
            if (level == 2 && !(alvo && alvo->inMemoryOnly())) src->setAutoEdit(false);
        } else if (auto* b = qobject_cast<QPushButton*>(o)) {
            if (level < 3 && access::tagOf(b) == access::Tag::Inclui) withhold(b);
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

// The page each page control of a window shows, as the window chose it.
std::vector<std::pair<QTabWidget*, QWidget*>> chosenPages(QWidget* form) {
    std::vector<std::pair<QTabWidget*, QWidget*>> r;
    for (QTabWidget* tw : form->findChildren<QTabWidget*>()) r.emplace_back(tw, tw->currentWidget());
    return r;
}

// Every page control keeps the page its window chose when the rights left its
// tab shown, and shows its first page whose tab is visible when they hid it;
// one with no visible tab keeps its page.
void keepChosenPages(const std::vector<std::pair<QTabWidget*, QWidget*>>& escolhidas) {
    for (const auto& [tw, pagina] : escolhidas) {
        const int escolhida = tw->indexOf(pagina);
        if (escolhida >= 0 && tw->isTabVisible(escolhida)) {
            tw->setCurrentIndex(escolhida);
            continue;
        }
        for (int i = 0; i < tw->count(); ++i) {
            if (tw->isTabVisible(i)) {
                tw->setCurrentIndex(i);
                break;
            }
        }
    }
}

} // namespace

void AplicaControleAcesso(QWidget* form, const access::DireitosAcesso& direitos) {
    const QString nome = form->objectName();
    const QList<QObject*> all = components(form);
    bool anyRow = false;

    // The window's own level: the first window-level row counts. A window
    // without one, opened from a window the user may only consult, is
    // consulted too.
    const access::DireitoItem* j = direitos.janela(nome);
    const bool consultaHerdada = !j && form->parentWidget() && !access::podeEscrever(form->parentWidget());
    const int nivel = j ? j->NivelAcesso : consultaHerdada ? 1 : -1;
    if (form->property(kSemNivel).toBool()) {
        // As designed at every level the user may write at; read-only at consultation.
        if (nivel == 1) applyConsultationWithoutLevels(form, all);
        return;
    }
    if (j) anyRow = true;
    if (nivel >= 0) {
        form->setProperty(kNivel, nivel);
        form->setProperty(kEscrita, nivel != 1);
        applyWindowLevel(form, all, nivel);
    }

    // Single components of the window with no access.
    const auto escolhidas = chosenPages(form);
    QStringList mismatched;
    for (const access::DireitoItem* d : direitos.filhos(nome)) {
        anyRow = true;
        QObject* o = findComponent(all, d->Nome);
        if (!o || d->NivelAcesso != 0) continue;
        if (!applyChildItem(o, d->Tipo)) mismatched << QStringLiteral("%1 (%2)").arg(d->Nome, d->Tipo);
    }

    // A restricted window opens on the page it chose, or on its first page
    // still shown when the rights hid that one.
    if (anyRow) keepChosenPages(escolhidas);

    // A mistyped item does not stop the other items from being applied; it is
    // reported once they all are.
    if (!mismatched.isEmpty())
        throw std::runtime_error(QStringLiteral("Controle de acesso da janela %1: o tipo do item não confere com o "
                                                "componente: %2.")
                                     .arg(nome, mismatched.join(QStringLiteral(", ")))
                                     .toStdString());
}

void AplicaControleAcessoItem(QWidget* form, const QString& NomeItem, const access::DireitosAcesso& direitos) {
    const int nivel = direitos.nivelItem(NomeItem, QStringLiteral("P"));
    if (nivel < 0) return;
    if (QObject* o = findComponent(components(form), NomeItem)) grant(o, nivel > 0);
}

} // namespace talvane

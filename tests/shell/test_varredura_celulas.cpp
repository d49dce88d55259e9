// What is typed into a grid cell is never lost, whatever command follows: a
// sweep over every window of the registry (and the modal windows its commands
// run) on a company in use, with every right. For every editable column of
// every data grid the window shows, on a window as a newly opened one is: the
// first row is chosen, the cell's editor is opened with F2 and a value typed
// into it with keys, and then one of the window's commands is pressed, by a
// mouse click and, where it has one, by its key (an access key sent to the
// open editor). Afterwards the value must be in its row of the database or
// still in the dataset on screen, or the window must have said something
// (asked, refused, explained); after a save command that said nothing the
// grid must still stand on the row typed into. A cancel, a delete, and a close beside a Save
// are the user's deliberate discards; a close of a list that is only kept in memory
// leaves nothing to keep. Errors never leave a handler (the test main fails on
// that). A window takes the next press of its grid only while everything it
// shows but the values of its rows is as in a newly opened window (test::estadoDaJanela);
// otherwise it is closed and the window opened anew.

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "digitado.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "teclado.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "testdb.h"
#include "varredor.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QDir>
#include <QDateTime>
#include <QSaveFile>
#include <QLockFile>
#include <QFileInfo>
#include <QDataStream>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <functional>
#include <map>
#include <iostream>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

using test::semAtalho;

using test::Alvo;
using test::naoPressionados;
using test::Digitado;

// The clerk of the level sweep, who also picks a small file when asked for
// one (so that "add a file" commands add) and cancels every save chooser.
class MensagensCelula : public test::MensagensSim {
public:
    QString arquivo;
    QString openFileName(const QString& caption, const QString& filter, const QString& dir) override {
        recorded.append({u("open"), caption, filter, ui::Icon::None});
        Q_UNUSED(dir);
        return arquivo;
    }
    QStringList openFileNames(const QString& caption, const QString& filter, const QString& dir) override {
        recorded.append({u("open"), caption, filter, ui::Icon::None});
        Q_UNUSED(dir);
        return {arquivo};
    }
    QString saveFileNameWithSuffix(const QString& caption, const QString& filter, const QString& suggested,
                                   const QString& defaultSuffix) override {
        recorded.append({u("save"), caption, suggested, ui::Icon::None});
        Q_UNUSED(filter);
        Q_UNUSED(defaultSuffix);
        return QString();
    }
};

// An editable cell: its grid and column, found again in a new instance of the window.
struct Celula {
    QString grade;   // the grid's object name (with its position among unnamed ones)
    int indice = 0;  // the grid's position among the window's grids
    int coluna = 0;
    QString campo;
};

// A command of the window: a key of the level sweep's control list, the key
// sequence that presses it from an editor (empty: none).
struct Comando {
    QString chave;
    QString texto;
    QKeySequence tecla;
};

// A grid's editable columns and the commands within reach while it shows.
struct Grade {
    QList<Celula> celulas;
    QList<Comando> comandos;
    int widgets = 0;   // the window's size: what each of its openings costs
    // Set: a grid the user could not type into on the window as it opens
    // (`nome`), and why; it takes no press.
    QString nome, fora;
};

// How a command is pressed.
enum class Modo { Clique, Tecla };

// The grids of a window the user can type into, in the window's order.
QList<ui::DBGrid*> grades(QWidget* janela) {
    QList<ui::DBGrid*> v;
    for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>())
        if (test::alcancavel(janela, g)) v << g;
    return v;
}

// The key of a control from an open editor: the button's access key (Alt and
// its underlined letter) or the action's shortcut.
QKeySequence teclaDe(QObject* o, const QString& texto) {
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (!a->shortcut().isEmpty()) return a->shortcut();
    }
    if (auto* tb = qobject_cast<QToolButton*>(o); tb && tb->defaultAction() && !tb->defaultAction()->shortcut().isEmpty())
        return tb->defaultAction()->shortcut();
    const QKeySequence mnemonico = QKeySequence::mnemonic(texto);
    return mnemonico;
}

// Deliberate discards: a cancel (tag 3) and a control that leaves typed text
// to the window's closing (a close).
QObject* comandoDoControle(QObject* o) {
    if (auto* tb = qobject_cast<QToolButton*>(o); tb && tb->defaultAction()) return tb->defaultAction();
    // A push button standing for an action (the form kit notes which).
    if (auto* a = o->property("talvaneAcao").value<QObject*>()) return a;
    return o;
}
bool cancela(QObject* o) { return o && access::tagOf(comandoDoControle(o)) == access::Tag::Cancela; }
bool fecha(QObject* o) { return o && comandoDoControle(o)->property("talvaneDeixaDigitado").toBool(); }
// A delete takes the row typed into with it, as the user asked; so do the
// arrows of two lists side by side that take rows back out of a list.
bool exclui(const QString& texto) {
    const QString t = semAtalho(texto).toLower();
    for (const char* v : {"excluir", "remover", "apagar", "deletar"})
        if (t.startsWith(QLatin1String(v))) return true;
    return t == u("<") || t == u("<<");
}

class VarreduraCelulas : public test::FixtureVarredura {
protected:
    // ---- what the window offers ----------------------------------------------------------

    // A column the user may type into (a tick box is the click sweep's).
    static bool editavel(ui::DBGrid* g, int coluna) {
        ui::DataSetTableModel* m = g->dataModel();
        ClientDataSet* ds = g->dataSet();
        if (g->isColumnHidden(coluna) || !m || !m->editable() || !ds || !ds->active() || ds->readOnly()) return false;
        const Field* f = g->fieldAt(coluna);
        if (!f || f->kind() == FieldKind::Calculated || f->readOnly || f->dataType() == FieldType::Boolean) return false;
        if (f->kind() == FieldKind::Lookup) {
            const Field* chave = ds->findField(f->keyFields.trimmed());
            return f->lookupDataSet && chave && chave->isData() && !chave->readOnly;
        }
        return true;
    }

    // The command beside an empty list that adds a row to it, pressed as the
    // user does; whether the list then has a row.
    static bool acrescentaLinha(QWidget* janela, ui::DBGrid* grade) {
        static const QStringList inicios = {u("novo"), u("nova"), u("incluir"), u("adicionar"), u("inserir"), u("+")};
        QPointer<ui::DBGrid> g = grade;
        // How far above the grid the button and the grid meet.
        auto distancia = [&](QWidget* b) {
            int d = 0;
            for (QWidget* x = g->parentWidget(); x; x = x->parentWidget(), ++d)
                if (x->isAncestorOf(b)) return d;
            return 99;
        };
        QList<QPair<int, QPointer<QAbstractButton>>> candidatos;
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!test::alcancavel(janela, b) || b->objectName().startsWith(u("qt_"))) continue;
            auto* tb = qobject_cast<QToolButton*>(b);
            const QString t = semAtalho(tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text()).toLower();
            bool casa = false;
            for (const QString& i : inicios) casa |= t.startsWith(i);
            const int d = distancia(b);
            if (casa && d <= 2) candidatos.push_back({d, b});
        }
        std::stable_sort(candidatos.begin(), candidatos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& c : candidatos) {
            if (!g || !c.second || !test::mostra(janela, c.second)) continue;
            QTest::mouseClick(c.second, Qt::LeftButton, {}, c.second->rect().center());
            QCoreApplication::processEvents();
            if (!g) return false;
            if (g->model() && g->model()->rowCount() > 0) return true;
        }
        return false;
    }

    // Why `w` is not shown with its page brought forward: the tab above it the
    // window keeps closed or refuses, or the widget itself hidden or disabled.
    static QString porqueNaoSeMostra(QWidget* janela, QWidget* w) {
        for (QWidget* x = w; x && x != janela; x = x->parentWidget()) {
            auto* pilha = qobject_cast<QStackedWidget*>(x->parentWidget());
            auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
            if (!abas) continue;
            const int i = abas->indexOf(x);
            const QString aba = semAtalho(abas->tabText(i));
            if (!abas->isTabEnabled(i)) return QStringLiteral("a aba «%1» está desabilitada").arg(aba);
            if (!abas->isTabVisible(i)) return QStringLiteral("a aba «%1» está oculta").arg(aba);
            if (abas->currentIndex() != i) return QStringLiteral("a janela recusa a aba «%1»").arg(aba);
        }
        return w->isEnabled() ? u("a grade está oculta") : u("a grade está desabilitada");
    }

    // The editable columns of each grid of the window, with the commands the
    // user can reach while the grid is in sight.
    static QList<Grade> inventario(QWidget* janela) {
        QList<Grade> v;
        const QList<ui::DBGrid*> gs = grades(janela);
        auto fora = [&](const QString& nome, const QString& porque) {
            Grade x;
            x.nome = nome;
            x.fora = porque;
            v.push_back(x);
        };
        for (int k = 0; k < gs.size(); ++k) {
            QPointer<ui::DBGrid> g = gs[k];
            if (g->readOnly() || g->rowSelect() || !g->model()) continue;
            const QString nome = g->objectName();
            // A detail list is read when its page is shown.
            if (!test::mostra(janela, g) || !g || !g->model()) {
                fora(nome, g ? porqueNaoSeMostra(janela, g) : u("a grade sumiu ao virar sua página"));
                continue;
            }
            Grade x;
            x.widgets = int(janela->findChildren<QWidget*>().size());
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                if (!editavel(g, c)) continue;
                Field* f = g->fieldAt(c);
                x.celulas.push_back({g->objectName(), k, c, f->fieldName()});
            }
            if (x.celulas.isEmpty()) {
                // An editable grid over a list the window has not read: nothing to type into.
                if (!g->dataSet() || !g->dataSet()->active()) fora(nome, u("a grade não tem lista aberta"));
                continue;
            }
            for (const test::Controle& c : test::controles(janela)) {
                if (c.chave.endsWith(u("(duplo clique)")) || naoPressionados().contains(c.chave)) continue;
                if (auto* w = qobject_cast<QWidget*>(c.objeto.data()); w && (!w->isVisible() || !w->isEnabled())) continue;
                if (auto* a = qobject_cast<QAction*>(c.objeto.data()); a && (!a->isVisible() || !a->isEnabled())) continue;
                x.comandos.push_back({c.chave, c.texto, teclaDe(c.objeto, c.texto)});
            }
            v.push_back(x);
        }
        return v;
    }

    // ---- typing --------------------------------------------------------------------------

    // A value of the field's type the user would type, not already in the cell.
    static QString textoPara(Field* f, int n) {
        switch (f->dataType()) {
        case FieldType::Integer:
        case FieldType::LargeInt: return QString::number(37 + n);
        case FieldType::Float:
        case FieldType::Currency: return QStringLiteral("%1,25").arg(37 + n);
        case FieldType::Date:
        case FieldType::DateTime: return QString::number(11 + n % 15) + QStringLiteral("032024");
        case FieldType::Time: return QStringLiteral("08:%1").arg(10 + n % 40);
        default: break;
        }
        QString t = QStringLiteral("Celula %1").arg(n);
        if (f->size() > 0 && t.size() > f->size()) t = QString::number(n % 10).left(f->size());
        return t;
    }

    static QVariant esperadoDe(Field* f, const QString& texto) {
        switch (f->dataType()) {
        case FieldType::Integer:
        case FieldType::LargeInt: return texto.toLongLong();
        case FieldType::Float:
        case FieldType::Currency: return QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        case FieldType::Date:
        case FieldType::DateTime: return QDate::fromString(texto, u("ddMMyyyy"));
        default: return texto;
        }
    }

    // Opens the cell's editor with keys and types into it. The value typed,
    // with its row, in `d`; false when no editor opened.
    bool digitaCelula(QWidget* janela, const Celula& c, ui::DBGrid* grade, int n, Digitado* d, QString* porque) {
        if (!grade) {
            *porque = u("a grade não está na janela");
            return false;
        }
        QPointer<ui::DBGrid> g = grade;
        if (!test::mostra(janela, g) || !g->model()) {
            *porque = g ? porqueNaoSeMostra(janela, g) : u("a grade sumiu ao virar sua página");
            return false;
        }
        if (!editavel(g, c.coluna)) {
            *porque = !g->dataSet() || !g->dataSet()->active() ? u("a grade não tem lista aberta")
                                                               : u("a coluna não aceita digitação");
            return false;
        }
        if (g->model()->rowCount() == 0 && !acrescentaLinha(janela, g)) {
            *porque = u("a grade está vazia e nada ao lado dela acrescenta uma linha");
            return false;
        }
        if (!g || !test::mostra(janela, g) || !editavel(g, c.coluna)) {
            *porque = u("a grade sumiu ao acrescentar uma linha");
            return false;
        }
        const int linha = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
        const QModelIndex i = g->model()->index(linha, c.coluna);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QCoreApplication::processEvents();
        if (!g || !g->isEnabled()) {
            *porque = u("a grade sumiu ao ser clicada");
            return false;
        }
        g->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(g, Qt::Key_F2);
        QCoreApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        if (!g || !g->isEditingCell() || !editor || editor == g.data()) {
            *porque = u("F2 não abriu o editor");
            return false;
        }
        Field* f = g->fieldAt(c.coluna);
        if (!f) {
            *porque = u("coluna sem campo");
            return false;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->count() == 0) {
                *porque = u("lista de escolha vazia");
                return false;
            }
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            QCoreApplication::processEvents();
            Field* alvo = f;
            if (f->kind() == FieldKind::Lookup) alvo = f->dataSet()->findField(f->keyFields.trimmed());
            if (!alvo) {
                *porque = u("campo chave da lista não encontrado");
                return false;
            }
            *d = test::registraCampo(c_(), alvo, c.grade + u(".") + alvo->fieldName(), false);
            d->esperado = combo->currentData();
            return true;
        }
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e) {
            *porque = QStringLiteral("editor %1").arg(QString::fromLatin1(editor->metaObject()->className()));
            return false;
        }
        const QString texto = textoPara(f, n);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        if (!e->inputMask().isEmpty()) e->home(false);
        QTest::keyClicks(e, texto);
        editorDigitado = e;
        textoNoEditor = e->text();
        *d = test::registraCampo(c_(), f, c.grade + u(".") + f->fieldName(), false);
        d->esperado = esperadoDe(f, texto);
        ultimoTexto = texto + u(" → ") + e->text();
        return true;
    }

    SqlConnection& c_() { return *dm->sqlConnMSSQL; }

    // ---- pressing ------------------------------------------------------------------------

    static void esperaBotoes(QWidget* janela) {
        test::soltaBotoesAgora(janela);
        QPointer<QWidget> w = janela;
        (void)QTest::qWaitFor(
            [w] {
                if (!w) return true;
                for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (b->isDown()) return false;
                return true;
            },
            5000);
    }

    // Presses the command; false when it is not there now.
    // What the command is, noted before it runs (it may close its window).
    struct Natureza {
        bool cancela = false, fecha = false, exclui = false;
    };

    static bool pressiona(QWidget* janela, const Comando& k, Modo modo, Natureza* natureza) {
        test::Controle alvo;
        for (const test::Controle& x : test::controles(janela))
            if (x.chave == k.chave) alvo = x;
        if (!alvo.objeto) return false;
        natureza->cancela = cancela(alvo.objeto);
        natureza->exclui = exclui(k.texto);
        natureza->fecha = fecha(alvo.objeto);
        if (auto* a = qobject_cast<QAction*>(alvo.objeto.data()); a && (!a->isEnabled() || !a->isVisible())) return false;
        if (auto* b = qobject_cast<QWidget*>(alvo.objeto.data()); b && (!b->isVisible() || !b->isEnabled())) return false;
        if (modo == Modo::Clique) {
            alvo.pressiona();
        } else {
            QWidget* foco = QApplication::focusWidget();
            if (!foco || k.tecla.isEmpty()) return false;
            const QKeyCombination kc = k.tecla[0];
            QTest::keyClick(foco, kc.key(), kc.keyboardModifiers());
            esperaBotoes(janela);
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        return true;
    }

    // ---- the check -----------------------------------------------------------------------

    static bool disse(const ui::ScriptedMessages& msgs) {
        for (const ui::RecordedMessage& m : msgs.recorded)
            if (m.kind == u("show") || m.kind == u("notice") || m.kind == u("ask") || m.kind == u("askYesNoCancel") ||
                m.kind == u("input"))
                return true;
        return false;
    }

    // The dataset on screen still holds the value in some row.
    static bool naTela(const Digitado& d) {
        ClientDataSet* ds = d.ds.data();
        if (!ds || !ds->active()) return false;
        const Field* f = ds->findField(d.campo.section(QLatin1Char('.'), -1));
        if (!f) return false;
        auto procuraNasLinhas = [&] {
            for (int r = 0; r < ds->recordCount(); ++r)
                if (test::igual(d, ds->valueAt(r, f->index()))) return true;
            return false;
        };
        if (procuraNasLinhas()) return true;
        // A filter hides rows, it does not drop what they hold (the window is
        // thrown away after the check).
        if (!ds->filtered() || ds->isEditing()) return false;
        ds->setFiltered(false);
        return procuraNasLinhas();
    }

    static bool daMemoria(const Digitado& d, bool doBanco) { return !doBanco || d.tabela.isEmpty(); }

    // ---- one window ----------------------------------------------------------------------

    // Runs `f` on the target's window, opened and prepared: a window of its
    // own, or the modal window its command runs.
    void comJanela(const Alvo& a, MensagensCelula& msgs, test::Varredor& v, const std::function<void(QWidget*)>& f) {
        int profundidade = 0;
        bool feito = false;
        msgs.modal = [&](QDialog* d) {
            if (profundidade > 0 || feito) return int(QDialog::Rejected);
            ++profundidade;
            feito = true;
            QPointer<QDialog> p = d;
            v.preparaPadrao(d);
            preparaGrades(p);
            pintura.pinta();
            if (p) f(p);
            --profundidade;
            return int(QDialog::Rejected);
        };
        QString motivo;
        QPointer<QWidget> w = test::criaAlvo(a, dm->sessao, &motivo);
        if (w && !feito) {
            w->show();
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            ++profundidade;
            v.preparaPadrao(w);
            preparaGrades(w);
            pintura.pinta();
            if (w) f(w);
            --profundidade;
        }
        msgs.modal = nullptr;
        if (w) {
            w->close();
            QCoreApplication::processEvents();
            delete w.data();
        }
        test::fechaJanelasAbertas();
    }

    // Columns (grid.field) a window works out again from other columns when it
    // saves: what was typed there gives way to the rule, with why.
    static const QMap<QString, QString>& derivadas() {
        static const QMap<QString, QString> m = {
            {u("dbgPlano.ReajusteMax"),
             u("with both salaries of the level given, the maximum raise is their ratio, whatever was typed")},
        };
        return m;
    }

    // What a clerk does before a grid of the window has rows to type into,
    // beyond choosing the first row of each list: the buttons clicked, per
    // window (objectName).
    static const std::map<QString, QStringList>& preparos() {
        static const std::map<QString, QStringList> m = {
            // The courses to renew are those moved from the list on the left (its first row chosen).
            {u("frmRenovarTreinamento"), {u("btnMover")}},
        };
        return m;
    }

    static void preparaGrades(QWidget* janela) {
        QPointer<QWidget> w = janela;
        const auto it = w ? preparos().find(w->objectName()) : preparos().end();
        if (it == preparos().end()) return;
        for (const QString& nome : it->second) {
            auto* b = w ? w->findChild<QAbstractButton*>(nome) : nullptr;
            if (!b || !test::mostra(w, b)) continue;
            QTest::mouseClick(b, Qt::LeftButton, {}, test::pontoDeClique(b));
            QCoreApplication::processEvents();
        }
    }

    // ---- what every window offers, once per run ---------------------------------------------

    // The grids of every target (in the order of `alvos`), each window opened
    // once. The groups of a run share it (`compartilha`): the first to come
    // writes it to the run's folder (TALVANE_CONFIG_DIR, new for each run of
    // scripts/run-tests, tied to this binary and engine), the others read it.
    QList<QList<Grade>> inventariosDe(const std::vector<Alvo>& alvos, MensagensCelula& msgs, test::Varredor& v,
                                      bool compartilha) {
        auto abreTodas = [&] {
            QList<QList<Grade>> todas;
            for (const Alvo& a : alvos) {
                QList<Grade> gs;
                if (!naoPressionados().contains(a.nome)) comJanela(a, msgs, v, [&](QWidget* w) { gs = inventario(w); });
                todas << gs;
            }
            return todas;
        };
        const QString pastaRodada = qEnvironmentVariable("TALVANE_CONFIG_DIR");
        if (!compartilha || pastaRodada.isEmpty()) return abreTodas();
        const QFileInfo binario(QCoreApplication::applicationFilePath());
        QStringList nomes;
        for (const Alvo& a : alvos) nomes << a.nome;
        const QByteArray chave = QCryptographicHash::hash((binario.absoluteFilePath() + QString::number(binario.lastModified().toMSecsSinceEpoch()) +
                                                           QString::number(binario.size()) + test::engineTestName(GetParam()) +
                                                           nomes.join(QLatin1Char('|')))
                                                              .toUtf8(),
                                                          QCryptographicHash::Sha1)
                                     .toHex()
                                     .left(16);
        const QString arquivo = pastaRodada + u("/varredura-celulas-") + QString::fromLatin1(chave);
        QLockFile trava(arquivo + u(".lock"));
        trava.setStaleLockTime(300000);
        trava.lock();
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            QDataStream in(&f);
            QList<QList<Grade>> todas;
            qint32 n = 0;
            in >> n;
            for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
                QList<Grade> gs;
                qint32 ng = 0;
                in >> ng;
                for (qint32 j = 0; j < ng; ++j) {
                    Grade g;
                    qint32 nc = 0, nk = 0, nw = 0;
                    in >> g.nome >> g.fora >> nw >> nc;
                    g.widgets = nw;
                    for (qint32 c = 0; c < nc; ++c) {
                        Celula x;
                        in >> x.grade >> x.indice >> x.coluna >> x.campo;
                        g.celulas << x;
                    }
                    in >> nk;
                    for (qint32 c = 0; c < nk; ++c) {
                        Comando x;
                        in >> x.chave >> x.texto >> x.tecla;
                        g.comandos << x;
                    }
                    gs << g;
                }
                todas << gs;
            }
            if (in.status() == QDataStream::Ok && todas.size() == qsizetype(alvos.size())) return todas;
        }
        const QList<QList<Grade>> todas = abreTodas();
        QSaveFile out(arquivo);
        if (out.open(QIODevice::WriteOnly)) {
            QDataStream o(&out);
            o << qint32(todas.size());
            for (const QList<Grade>& gs : todas) {
                o << qint32(gs.size());
                for (const Grade& g : gs) {
                    o << g.nome << g.fora << qint32(g.widgets) << qint32(g.celulas.size());
                    for (const Celula& x : g.celulas) o << x.grade << x.indice << x.coluna << x.campo;
                    o << qint32(g.comandos.size());
                    for (const Comando& x : g.comandos) o << x.chave << x.texto << x.tecla;
                }
            }
            out.commit();
        }
        return todas;
    }

    // ---- one window for many presses -----------------------------------------------------


    // The grid of `c` in a newly opened window (its place among the grids
    // the user can reach there); null when it is not there.
    static ui::DBGrid* gradeDe(QWidget* janela, const Celula& c) {
        const QList<ui::DBGrid*> gs = grades(janela);
        return c.indice < gs.size() && gs[c.indice]->objectName() == c.grade ? gs[c.indice] : nullptr;
    }

    // What a press left pending in the window, discarded as the user does: its
    // cancel command (tag 3) pressed while it is enabled, the question it may
    // ask answered Yes.
    static void cancelaPendente(QWidget* janela) {
        QPointer<QWidget> w = janela;
        for (const test::Controle& c : test::controles(janela)) {
            if (!w) return;
            if (!cancela(c.objeto)) continue;
            if (auto* b = qobject_cast<QWidget*>(c.objeto.data()); b && (!b->isVisible() || !b->isEnabled())) continue;
            if (auto* a = qobject_cast<QAction*>(c.objeto.data()); a && (!a->isVisible() || !a->isEnabled())) continue;
            c.pressiona();
            QCoreApplication::processEvents();
        }
    }

    // Whether the window, after a press, shows everything but the values of
    // its rows as the newly opened one did (`nova`, with the grid shown as
    // `vista`); what the press left pending is first discarded as the user
    // does (its cancel). Only a window found equal takes the next press.
    bool comoNova(QWidget* janela, ui::DBGrid* grade, bool vista, const QStringList& nova, const QString& nome,
                  const QString& depois) {
        QPointer<QWidget> p = janela;
        QPointer<ui::DBGrid> g = grade;
        QStringList agora = test::estadoDaJanela(p);
        // Equal, with the grid in sight: every page is as it was, and bringing
        // the grid's forward turns none, so nothing changes before the next press.
        if (agora == nova && vista) return test::mostra(p, g);
        if (agora != nova) cancelaPendente(p);
        if (!p || !g || test::mostra(p, g) != vista || !p) return false;
        agora = test::estadoDaJanela(p);
        // TALVANE_VARREDURA_DIFERENCA: what keeps the window from taking the next press.
        if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_DIFERENCA")) {
            std::cerr << "reuso " << nome.toStdString() << " depois de " << depois.toStdString() << "\n";
            for (const QString& s : nova)
                if (!agora.contains(s)) std::cerr << "  - " << s.toStdString() << "\n";
            for (const QString& s : agora)
                if (!nova.contains(s)) std::cerr << "  + " << s.toStdString() << "\n";
        }
        return agora == nova;
    }

    // One press of a grid: a cell, a command and how it is pressed.
    struct Vez {
        Celula celula;
        Comando comando;
        Modo modo;
        int n;
    };

    // Types into one cell, presses one command, checks.
    // False, and nothing noted, when a window that took an earlier press
    // (`reusada`) cannot take this one: the press is then made on a newly
    // opened window.
    bool umaVez(QWidget* janela, const QString& nome, const Celula& c, ui::DBGrid* grade, const Comando& k, Modo modo,
                int n, MensagensCelula& msgs, bool reusada) {
        QPointer<QWidget> w = janela;
        Digitado d;
        QString porque;
        editorDigitado = nullptr;
        if (!digitaCelula(w, c, grade, n, &d, &porque)) {
            // An editor that opened and took nothing is closed as the user
            // closes it, with Esc: the window may then take the next press.
            if (QPointer<ui::DBGrid> g = grade; g && g->isEditingCell()) {
                if (QWidget* foco = QApplication::focusWidget(); foco && (foco == g || g->isAncestorOf(foco)))
                    QTest::keyClick(foco, Qt::Key_Escape);
                QCoreApplication::processEvents();
            }
            if (reusada) return false;
            naoAlcancados.push_back({nome, c.grade + u(".") + c.campo, porque});
            return true;
        }
        celulasDigitadas.insert(nome + u(" / ") + c.grade + u(".") + c.campo);
        const bool doBanco = d.ds && d.ds->connection() && !d.ds->commandText().isEmpty() && !d.tabela.isEmpty();
        const bool temSalvar = [&] {
            for (const test::Controle& x : test::controles(w))
                if (QStringList{u("salvar"), u("gravar"), u("confirmar")}.contains(semAtalho(x.texto).toLower())) return true;
            return false;
        }();
        msgs.clear();
        msgs.perguntas = 0;
        Natureza natureza;
        if (!pressiona(w, k, modo, &natureza)) return !reusada;
        pintura.pinta();
        ++pressoes;
        if (disse(msgs)) return true;
        // A save leaves the row saved current: no other row took its place
        // unannounced, to take what is typed next.
        if (salva(k) && w && w->isVisible())
            if (const QString outro = test::registroNaTela(d); !outro.isEmpty())
                outroNaTela << QStringLiteral("%1 / %2 / %3 (%4): salvo, a grade mostra %5")
                                   .arg(nome, d.campo, semAtalho(k.texto),
                                        modo == Modo::Clique ? u("clique") : u("tecla ") + k.tecla.toString(), outro);
        if (naTela(d)) return true;
        // A command with nothing to do ran nothing: the cell's editor still shows the typing.
        if (editorDigitado && editorDigitado->isVisible() && editorDigitado->text() == textoNoEditor) return true;
        if (doBanco && test::procura(c_(), d).isEmpty()) return true;
        const bool aberta = w && w->isVisible();
        if (natureza.cancela || natureza.exclui) return true;
        if (natureza.fecha && (temSalvar || daMemoria(d, doBanco))) return true;
        // A list kept only in memory, in a window the command closed: used or let go with it.
        if (!aberta && daMemoria(d, doBanco)) return true;
        // A column the window works out again from others when it saves.
        if (derivadas().contains(c.grade + u(".") + c.campo)) return true;
        perdas << QStringLiteral("%1 / %2 / %3 (%4): digitado '%5', %6")
                      .arg(nome, d.campo, semAtalho(k.texto).isEmpty() ? k.chave : semAtalho(k.texto),
                           modo == Modo::Clique ? u("clique") : u("tecla ") + k.tecla.toString(),
                           d.esperado.toString() + u(" [") + ultimoTexto + u("]"),
                           doBanco ? u("gravado: ") + test::procura(c_(), d) : u("a lista não o tem mais"));
        return true;
    }

    static bool salva(const Comando& k) {
        return QStringList{u("salvar"), u("gravar")}.contains(semAtalho(k.texto).toLower());
    }

    void varreGrupo(int grupo, int grupos) {
        varre(test::alvosRegistrados(), grupo, grupos);
        EXPECT_TRUE(perdas.isEmpty()) << perdas.size() << " valores digitados perdidos:\n  "
                                      << perdas.join(u("\n  ")).toStdString();
        EXPECT_TRUE(outroNaTela.isEmpty())
            << "grades que mostram outra linha depois de salvar:\n  " << outroNaTela.join(u("\n  ")).toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u("\n  ")).toStdString();
        const QStringList sem = test::relataNaoAlcancados(u("celulas"), celulasNaoAlcancadas());
        EXPECT_TRUE(sem.isEmpty())
            << "células que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
            << sem.join(u("\n  ")).toStdString();
    }

    // The presses a grid takes: each column with the save command, each other
    // command with the first column, by a click and by its key.
    static int vezesDe(const Grade& g) {
        if (g.comandos.isEmpty()) return 0;
        int comTecla = 0;
        for (const Comando& k : g.comandos) comTecla += k.tecla.isEmpty() ? 1 : 2;
        return int(g.celulas.size()) * 2 + comTecla;
    }

    // The group of every grid (in the order of the inventories): the grids
    // shared out so that the groups take about as long, the costliest first,
    // each to the group with the least so far. A press costs about what its
    // window's opening costs, which grows with the window's widgets. The same
    // inventories give every group of a run the same sharing.
    static QList<int> reparte(const QList<QList<Grade>>& inventarios, int grupos) {
        QList<qint64> custos;
        for (const QList<Grade>& gs : inventarios)
            for (const Grade& g : gs) custos << qint64(vezesDe(g)) * (100 + g.widgets);
        QList<int> ordem(custos.size());
        std::iota(ordem.begin(), ordem.end(), 0);
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return custos[a] > custos[b]; });
        QList<qint64> carga(grupos, 0);
        QList<int> grupoDe(custos.size(), 0);
        for (int i : ordem) {
            const int menor = int(std::min_element(carga.begin(), carga.end()) - carga.begin());
            grupoDe[i] = menor;
            carga[menor] += custos[i];
        }
        return grupoDe;
    }

    // The grids of `alvos` shared out among `grupos` groups (reparte), each swept in the registry's order:
    // those of group `grupo` swept, what was lost in `perdas`.
    void varre(const std::vector<Alvo>& alvos, int grupo, int grupos) {
        QElapsedTimer relogio;
        relogio.start();
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        MensagensCelula msgs;
        msgs.arquivo = pasta.filePath(u("anexo da varredura.txt"));
        {
            QFile arq(msgs.arquivo);
            ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
            arq.write("um anexo\n");
        }
        test::Varredor v(c_(), msgs);
        const QList<QList<Grade>> inventarios = inventariosDe(alvos, msgs, v, grupos > 1);
        const QList<int> grupoDe = reparte(inventarios, grupos);
        int gradeGlobal = -1;
        for (size_t indice = 0; indice < alvos.size(); ++indice) {
            const Alvo& a = alvos[indice];
            if (naoPressionados().contains(a.nome)) continue;
            QList<Grade> gs;
            for (const Grade& g : inventarios[qsizetype(indice)])
                if (grupoDe[++gradeGlobal] == grupo) gs << g;
            if (gs.isEmpty()) continue;
            ++janelas;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            const int aberturasAntes = aberturas, pressoesAntes = pressoes;
            int n = 0;
            QList<Vez> vezes;
            auto umaCombinacao = [&](const Celula& c, const Comando& k) {
                for (Modo modo : {Modo::Clique, Modo::Tecla}) {
                    if (modo == Modo::Tecla && k.tecla.isEmpty()) continue;
                    ++n;
                    vezes.push_back({c, k, modo, n});
                }
            };
            // The grid's presses on one window while it stays as a newly opened one.
            auto pressionaTodas = [&] {
                for (qsizetype i = 0; i < vezes.size();) {
                    const qsizetype antes = i;
                    ++aberturas;
                    comJanela(a, msgs, v, [&](QWidget* w) {
                        QPointer<QWidget> p = w;
                        // The grid is found where a newly opened window has it; the
                        // same grid takes the window's later presses.
                        QPointer<ui::DBGrid> grade = gradeDe(p, vezes[i].celula);
                        if (!grade) {
                            const Vez& x = vezes[i++];
                            umaVez(p, a.nome, x.celula, nullptr, x.comando, x.modo, x.n, msgs, false);
                            return;
                        }
                        const bool vista = test::mostra(p, grade);
                        const QStringList nova = test::estadoDaJanela(p);
                        for (bool reusada = false;; reusada = true) {
                            Vez& x = vezes[i];
                            if (!umaVez(p, a.nome, x.celula, grade, x.comando, x.modo, x.n, msgs, reusada)) {
                                // Another value on the new window: the one typed here may
                                // be kept as the window closes.
                                x.n += 500;
                                break;
                            }
                            ++i;
                            if (i >= vezes.size() || !p || !p->isVisible() || !grade) break;
                            // Another grid's press is made on a window of its own.
                            if (vezes[i].celula.indice != x.celula.indice || vezes[i].celula.grade != x.celula.grade) break;
                            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                            if (!p || !grade || !comoNova(p, grade, vista, nova, a.nome, x.comando.chave)) break;
                        }
                    });
                    if (i == antes) ++i;   // the window did not open: that press is not made
                }
                vezes.clear();
            };
            for (const Grade& g : gs) {
                if (!g.fora.isEmpty()) {
                    naoAlcancados.push_back({a.nome, g.nome, g.fora});
                    continue;
                }
                celulasVistas += int(g.celulas.size());
                if (g.comandos.isEmpty()) {
                    for (const Celula& c : g.celulas)
                        naoAlcancados.push_back(
                            {a.nome, c.grade + u(".") + c.campo, u("nenhum comando ao alcance da grade")});
                    continue;
                }
                if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA")) {
                    QStringList nomes, ks;
                    for (const Celula& c : g.celulas) nomes << c.grade + u(".") + c.campo;
                    for (const Comando& k : g.comandos) ks << semAtalho(k.texto);
                    std::cerr << a.nome.toStdString() << ": " << nomes.join(u(", ")).toStdString() << " × "
                              << ks.join(u(", ")).toStdString() << "\n";
                }
                // Each column meets the save command (else the first one); each
                // command meets the first column: what a column's type does to
                // the commit and what a command does to the list are apart.
                const Comando* principal = &g.comandos.first();
                for (const Comando& k : g.comandos)
                    if (QStringList{u("salvar"), u("gravar"), u("confirmar")}.contains(semAtalho(k.texto).toLower())) {
                        principal = &k;
                        break;
                    }
                for (const Celula& c : g.celulas) umaCombinacao(c, *principal);
                for (const Comando& k : g.comandos)
                    if (&k != principal) umaCombinacao(g.celulas.first(), k);
            }
            // The deletes of the window last, the record's own (the bar's, first
            // in the window) after its detail lists': a delete answered Yes takes
            // the seed's row with it, and a later press would find its page closed.
            const auto deletes = std::stable_partition(vezes.begin(), vezes.end(),
                                                       [](const Vez& x) { return !exclui(x.comando.texto); });
            std::reverse(deletes, vezes.end());
            pressionaTodas();
            if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
                std::cerr << a.nome.toStdString() << ": " << pressoes - pressoesAntes << " comandos em "
                          << aberturas - aberturasAntes << " aberturas, " << relogioJanela.elapsed() << " ms\n";
        }
        std::cerr << "Varredura de células (" << test::engineTestName(GetParam()).toStdString() << "): " << janelas
                  << " janelas, " << celulasVistas << " colunas, " << pressoes << " comandos em " << aberturas
                  << " aberturas, " << relogio.elapsed() << " ms\n";
        erros << v.erros;
    }

    // Every window is drawn as each opens and after each command: a paint
    // handler's error fails the sweep as any other handler's does.
    test::PinturaPorPasso pintura;
    QString ultimoTexto;
    QPointer<QLineEdit> editorDigitado;
    QString textoNoEditor;
    int janelas = 0, celulasVistas = 0, pressoes = 0, aberturas = 0;
    QStringList perdas, erros, outroNaTela;
    QList<test::NaoAlcancado> naoAlcancados;
    QSet<QString> celulasDigitadas; // window / grid.column: typed into in some press

    // The cells never typed into (a later press of a cell typed into before
    // may find its row taken by a delete answered Yes).
    QList<test::NaoAlcancado> celulasNaoAlcancadas() const {
        QList<test::NaoAlcancado> v;
        for (const test::NaoAlcancado& n : naoAlcancados)
            if (!celulasDigitadas.contains(n.janela + u(" / ") + n.controle)) v << n;
        return v;
    }
};

TALVANE_VARREDURA_EM_OITO_GRUPOS(VarreduraCelulas, WhatIsTypedInACellSurvivesEveryCommand);

// A window of this test only: a list of names kept in memory, with a command
// that throws away what the open cell holds, without a word.
QWidget* janelaQuePerde(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraPerde"));
    auto* ds = new ClientDataSet(w, u("cdsNomes"));
    ds->addField(u("Nome"), FieldType::String, 40);
    ds->createDataSet();
    ds->append();
    ds->fieldByName(u("Nome")).setValue(u("Ana"));
    ds->post();
    ds->mergeChangeLog();
    ds->first();
    auto* grade = new ui::DBGrid(w);
    grade->setObjectName(u("grdNomes"));
    grade->setDataSource(new DataSource(ds, w));
    grade->setRowSelect(false);
    auto* limpar = new QPushButton(u("&Limpar"), w);
    limpar->setObjectName(u("btnLimpar"));
    // The edit is cancelled and the grid drops its open editor with what it
    // holds, as a command that reloads the list would.
    QObject::connect(limpar, &QPushButton::clicked, ds, [ds, grade] {
        if (ds->isEditing()) ds->cancel();
        grade->reset();
    });
    auto* l = new QVBoxLayout(w);
    l->addWidget(grade);
    l->addWidget(limpar);
    w->resize(500, 300);
    return w;
}

// The sweep finds a value a command throws away, pressed by a click and by its
// access key, on the window it keeps for the grid's presses.
TEST_P(VarreduraCelulasH, ReportsAValueACommandThrowsAway) {
    varre({{u("frmVarreduraPerde"), janelaQuePerde}}, 0, 1);
    EXPECT_EQ(pressoes, 2);
    ASSERT_EQ(perdas.size(), 2) << perdas.join(u("\n")).toStdString();
    EXPECT_TRUE(perdas[0].startsWith(u("frmVarreduraPerde / grdNomes.Nome / Limpar (clique)"))) << perdas[0].toStdString();
    EXPECT_TRUE(perdas[1].startsWith(u("frmVarreduraPerde / grdNomes.Nome / Limpar (tecla Alt+L)"))) << perdas[1].toStdString();
    EXPECT_EQ(aberturas, 1) << "the second press has a window of its own";
}

// A window of this test only: two names kept in memory, whose "Salvar" keeps
// what the cell holds and then (`trocaDeLinha`) stands on the other row
// without a word.
QWidget* janelaQueSalva(bool trocaDeLinha) {
    auto* w = new QWidget;
    w->setObjectName(trocaDeLinha ? u("frmVarreduraSalvaETroca") : u("frmVarreduraSalvaEFica"));
    auto* ds = new ClientDataSet(w, u("cdsNomes"));
    ds->addField(u("NomeID"), FieldType::Integer);
    ds->addField(u("Nome"), FieldType::String, 40);
    ds->setKeyFields(u("NomeID"));
    ds->createDataSet();
    for (const auto& [id, nome] : {std::pair{1, "Ana"}, std::pair{2, "Bia"}}) {
        ds->append();
        ds->fieldByName(u("NomeID")).setValue(id);
        ds->fieldByName(u("Nome")).setValue(QString::fromLatin1(nome));
        ds->post();
    }
    ds->mergeChangeLog();
    ds->first();
    auto* grade = new ui::DBGrid(w);
    grade->setObjectName(u("grdNomes"));
    grade->setDataSource(new DataSource(ds, w));
    grade->setRowSelect(false);
    grade->setColumns({{u("Nome"), u("Nome"), 200}});
    auto* salvar = new QPushButton(u("&Salvar"), w);
    salvar->setObjectName(u("btnSalvar"));
    QObject::connect(salvar, &QPushButton::clicked, ds, [ds, trocaDeLinha] {
        if (ds->isEditing()) ds->post();
        if (trocaDeLinha) ds->last();
    });
    auto* l = new QVBoxLayout(w);
    l->addWidget(grade);
    l->addWidget(salvar);
    w->resize(500, 300);
    return w;
}

// The sweep finds a save that leaves another row current, and nothing in the
// window whose save stays on the row. (By its access key the planted save
// runs before the open cell is written, and writing it brings the grid back
// to the row typed into: that press leaves no other row on screen.)
TEST_P(VarreduraCelulasH, ReportsASaveThatShowsAnotherRow) {
    varre({{u("frmVarreduraSalvaETroca"), [](QWidget*, Sessao&) { return janelaQueSalva(true); }},
           {u("frmVarreduraSalvaEFica"), [](QWidget*, Sessao&) { return janelaQueSalva(false); }}},
          0, 1);
    EXPECT_EQ(pressoes, 4);
    EXPECT_TRUE(perdas.isEmpty()) << perdas.join(u("\n")).toStdString();
    ASSERT_EQ(outroNaTela.size(), 1) << outroNaTela.join(u("\n")).toStdString();
    EXPECT_TRUE(
        outroNaTela[0].startsWith(u("frmVarreduraSalvaETroca / grdNomes.Nome / Salvar (clique): salvo, a grade mostra ")))
        << outroNaTela[0].toStdString();
}

// A window of this test only: two lists kept in memory, one with a name and
// one empty with nothing beside it that adds a row.
QWidget* janelaComGradeVazia(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraVazia"));
    auto* l = new QVBoxLayout(w);
    for (const char* nome : {"grdCheia", "grdVazia"}) {
        auto* ds = new ClientDataSet(w, u("cds") + QString::fromLatin1(nome));
        ds->addField(u("Nome"), FieldType::String, 40);
        ds->createDataSet();
        if (QByteArray(nome) == "grdCheia") {
            ds->append();
            ds->fieldByName(u("Nome")).setValue(u("Ana"));
            ds->post();
            ds->mergeChangeLog();
        }
        auto* grade = new ui::DBGrid(w);
        grade->setObjectName(QString::fromLatin1(nome));
        grade->setDataSource(new DataSource(ds, w));
        grade->setRowSelect(false);
        l->addWidget(grade);
    }
    auto* fechar = new QPushButton(u("&Fechar"), w);
    fechar->setObjectName(u("btnFechar"));
    QObject::connect(fechar, &QPushButton::clicked, w, &QWidget::close);
    l->addWidget(fechar);
    w->resize(500, 300);
    return w;
}

// The sweep says which grid it could not type into and why, and a grid the
// table does not explain fails it; the filled grid beside it is typed into.
TEST_P(VarreduraCelulasH, ReportsAGridItCouldNotTypeInto) {
    varre({{u("frmVarreduraVazia"), janelaComGradeVazia}}, 0, 1);
    EXPECT_TRUE(perdas.isEmpty()) << perdas.join(u("\n")).toStdString();
    EXPECT_GT(pressoes, 0) << "the filled grid took no press";
    const QStringList sem = test::relataNaoAlcancados(u("celulas"), celulasNaoAlcancadas());
    ASSERT_EQ(sem.size(), 1) << sem.join(u("\n")).toStdString();
    EXPECT_EQ(sem[0], u("frmVarreduraVazia / grdVazia.Nome: a grade está vazia e nada ao lado dela acrescenta uma linha"));
}

// A widget that counts its drawings.
class ContaPinturas : public QWidget {
public:
    int vezes = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++vezes; }
};

// The cell and level sweeps draw their windows once per step: nothing between
// steps, a window shown since the last step whole, then what changed in it.
TEST(PinturaPorPasso, DrawsTheWindowsOnlyAtEachStep) {
    test::PinturaPorPasso pintura;
    ContaPinturas w;
    w.resize(200, 100);
    w.show();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w.vezes, 0) << "drawn as it was shown";
    pintura.pinta();
    EXPECT_EQ(w.vezes, 1) << "a window shown since the last step is drawn";
    w.update(QRect(0, 0, 10, 10));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w.vezes, 1) << "drawn between steps";
    pintura.pinta();
    EXPECT_EQ(w.vezes, 2) << "what changed is drawn at the next step";
    pintura.pinta();
    EXPECT_EQ(w.vezes, 2) << "drawn again with nothing changed";
}

} // namespace

/*
 * Walks a window as a clerk might, with steps drawn from a seeded generator, and judges each
 * finished step by what the database, the messages and the screen show afterwards. anda() opens
 * the window, passeia() repeats umPasso() on it, and umPasso() takes a picture of the state,
 * performs one drawn step and hands both to confere(). A dialog run in the middle of a step comes
 * back in through the modal hook and is walked by the same loop, one level deeper. The levels
 * share the trail, the step number, the remaining budget and the stop flag, so a violation inside
 * a dialog ends the walk of the window under it too. The rows are copied before the first walk and
 * put back after a walk that wrote, so that walks start from the same data.
 */
#include "passeio.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/recusas.h"
#include "core/ui/seletordata.h"
#include "digitado.h"
#include "mesax11.h"
#include "moduletest.h"
#include "session/udm.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace talvane::test {

namespace {

// Past this count the answers are no longer drawn: ask() says No, askYesNoCancel() cancels and
// inputText() gives up. Without it a window that asks again after each Yes could hold one step
// forever.
constexpr int kQuestoesPorPasso = 40;
// modal() rejects at once a dialog opened from the second level, so dialogs opening dialogs can't
// nest the walk without end.
constexpr int kProfundidadeMaxima = 2;

// A name's digest that is the same in every run (Qt's hashes are seeded per process).
unsigned digestoDoNome(const QString& nome) {
    // 32-bit FNV-1a over the UTF-8 bytes; the unsigned product wraps by design. anda() mixes the
    // result into the seed, so changing it changes the walk that a known seed gives.
    unsigned h = 2166136261u;
    for (const char c : nome.toUtf8()) {
        // Through unsigned char, because plain char may be signed: the bytes of an accented letter
        // would then set the high bits as well, and the digest would depend on the platform.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Zero outside a running test. confere() compares it with the count it last saw, so a result
// recorded during a step is laid to that step.
int partesDoTeste() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return t ? t->result()->total_part_count() : 0;
}

// Deferred deletions need their own call: processEvents() leaves a deleteLater() made at this loop
// level waiting. Without it a window closed in a step could still be alive when the step is
// judged.
void processaTudo() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Falls back to the class name for an object without a name, and takes null.
QString nomeDe(const QObject* o) {
    if (!o) return u("?");
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// What a clerk may be seen typing: right and wrong values of each kind.
const QStringList& datas() {
    // Digits only, day first, since the mask brings the slashes. Just 10122026 and 01012000 are
    // whole, real dates, and dataValidaTexto() names those two: a valid date added here must be
    // added there too.
    static const QStringList v = {u("31022024"), u("10122026"), u("0131"), u("99999999"), u("01012000"), QString()};
    return v;
}
const QStringList& numeros() {
    static const QStringList v = {u("1x"), u("-5"), u("12,50"), u("99999999999999"), u("0"), QString(), u("abc")};
    return v;
}
const QStringList& textos() {
    // U+202E turns the direction of the letters after it. The values repeated from the lists of
    // numbers and dates are plain text here and must be kept as typed.
    static const QStringList v = {u("Ana Souza"), u("x"),        u("<b>negrito</b>"), QString(QChar(0x202E)) + u("abc"),
                                  u("1x"),        u("31022024"), QString(),           QString(300, QLatin1Char('a'))};
    return v;
}
// A control and the action it stands for.
QList<QObject*> comandoEAcao(QObject* o) {
    // `o` must not be null; both callers test it first. The same action may be listed twice when
    // both ways lead to it, which does no harm to a search for the first match.
    QList<QObject*> objetos = {o};
    if (auto* tb = qobject_cast<QToolButton*>(o); tb && tb->defaultAction()) objetos << tb->defaultAction();
    if (QObject* a = o->property("talvaneAcao").value<QObject*>()) objetos << a;
    return objetos;
}

// A cancel: a deliberate discard of what was typed (its tag, or its caption).
bool eCancelar(QObject* o, const QString& texto) {
    // A tag on the control or on its action is enough; the caption decides only without one. It is
    // compared by its beginning, so «Cancelar pedido» is a cancel and «Não cancelar» is not.
    if (!o) return false;
    for (QObject* x : comandoEAcao(o))
        if (access::tagOf(x) == access::Tag::Cancela) return true;
    return semAtalho(texto).trimmed().toLower().startsWith(u("cancelar"));
}

// A door by which a window that closes discarding (ui::fechaDescartando) is
// left without keeping the typing: a cancel, or a close command of the kit
// (ui::fechaAoClicar, ui::fechaAoAcionar, a command that leaves the typing to
// the window's closing). Its "&Salvar", which also closes, is none.
bool portaDeDescarte(QObject* o, const QString& texto) {
    // Wider than eCancelar(): what is a cancel is a door too, but a close command marked as
    // leaving the typing is a door without being a cancel. confere() holds the two to different
    // rules.
    if (!o) return false;
    for (QObject* x : comandoEAcao(o))
        if (x->property("talvaneDeixaDigitado").toBool()) return true;
    return eCancelar(o, texto);
}

// Not a parser: it only knows the two real dates that datas() offers.
bool dataValidaTexto(const QString& s) { return s == u("10122026") || s == u("01012000"); }

// The widget is asked before the field, so an unbound date editor counts as well. `campo` is null
// for a grid cell, where the field's type alone decides.
bool eData(QWidget* campo, const data::Field* f) {
    if (qobject_cast<QDateEdit*>(campo)) return true;
    if (auto* e = qobject_cast<QLineEdit*>(campo); e && e->inputMask().startsWith(u("99/99/9999"))) return true;
    return f && (f->dataType() == data::FieldType::Date || f->dataType() == data::FieldType::DateTime);
}
bool eNumero(QWidget* campo, const data::Field* f) {
    // QDateTimeEdit is itself a QAbstractSpinBox, so without the second test date editors would be
    // given numbers.
    if (qobject_cast<QAbstractSpinBox*>(campo) && !qobject_cast<QDateTimeEdit*>(campo)) return true;
    if (!f) return false;
    const data::FieldType t = f->dataType();
    return t == data::FieldType::Integer || t == data::FieldType::LargeInt || t == data::FieldType::Float ||
           t == data::FieldType::Currency;
}

// The widgets of `janela` a clerk reaches now, in the order of its tree: on
// the page in front, shown, enabled, not a part of another control.
template <class T>
QList<T*> alcancaveis(QWidget* janela) {
    QList<T*> v;
    // findChildren() also goes down into dialogs parented to this window; comparing window()
    // leaves those out. The pointers are plain ones, good only until events run again.
    for (T* x : janela->findChildren<T*>())
        if (x->window() == janela && x->isVisible() && x->isEnabled() && !parteDeComposto(janela, x)) v << x;
    return v;
}

// Where the keys go: the focused widget when it is in `janela`, else the window.
QWidget* focoNa(QWidget* janela) {
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == janela ? f : janela;
}

// A list left dropped down (a list box's, a grid cell's) is closed with Esc
// before anything else, as the clerk would close it.
void fechaListaAberta() {
    // Three rounds, for popups opened from popups. After the events `p` may be gone, so it is
    // touched again only while it is still the active popup; one that ignores Esc is then closed
    // directly.
    for (int i = 0; i < 3; ++i) {
        QWidget* p = QApplication::activePopupWidget();
        if (!p) return;
        QTest::keyClick(p, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (QApplication::activePopupWidget() == p) p->close();
    }
}

// The clerk's click on a window brings it to the front.
void ativa(QWidget* janela) {
    // The wait runs events for up to a second, so the window may be gone on return, and umPasso()
    // tests for that. A window that doesn't become active in time is walked all the same.
    if (QApplication::activeWindow() == janela) return;
    janela->activateWindow();
    (void)QTest::qWaitForWindowActive(janela, 1000);
}

// Only tables and trees can hide a column; other views get column 0. Gives -1 without a model or
// with no column showing, and linha() leaves such views out.
int primeiraColunaVisivel(QAbstractItemView* v) {
    QAbstractItemModel* m = v->model();
    for (int c = 0; m && c < m->columnCount(); ++c) {
        if (auto* t = qobject_cast<QTableView*>(v); t && t->isColumnHidden(c)) continue;
        if (auto* t = qobject_cast<QTreeView*>(v); t && t->isColumnHidden(c)) continue;
        return c;
    }
    return -1;
}

// The datasets a window works with: its own (and its module's), and those
// its fields and grids show.
QList<data::ClientDataSet*> conjuntosDa(QWidget* janela) {
    // Datasets owned elsewhere, such as by a shared module, are reached through the bindings and
    // grids. contains() keeps a dataset shown by several fields from being listed, and later
    // reported, more than once.
    QList<data::ClientDataSet*> v = janela->findChildren<data::ClientDataSet*>();
    for (ui::FieldBinding* b : janela->findChildren<ui::FieldBinding*>())
        if (data::Field* f = b->field(); f && !v.contains(f->dataSet())) v << f->dataSet();
    for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>())
        if (g->dataSet() && !v.contains(g->dataSet())) v << g->dataSet();
    return v;
}

// A dataset whose rows go to a table.
bool gravavel(const data::ClientDataSet* ds) {
    // retrato() and mostradoDiferente() pass over what fails here, so a list held in memory or a
    // read-only query never counts as typing left unsaved. Takes null.
    return ds && ds->active() && !ds->inMemoryOnly() && !ds->readOnly() && !ds->updateTable().isEmpty() &&
           !ds->keyFieldNames().isEmpty();
}

// A field of the dataset's own table (not of a joined one, not calculated).
bool daTabela(const data::Field* f) {
    // A field that names no origin is taken as the dataset's own. Names are compared without case,
    // so an origin «empresa» belongs to the update table «Empresa».
    const data::ClientDataSet* ds = f->dataSet();
    return f->kind() == data::FieldKind::Data && !f->readOnly &&
           (f->originTable.isEmpty() || f->originTable.compare(ds->updateTable(), Qt::CaseInsensitive) == 0);
}

} // namespace

// ---- the clerk's answers ----------------------------------------------------------------------

bool MensagensPasseio::ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) {
    // The base class's own answer is dropped and the draw decides, whatever the default button.
    // The count goes up before it is compared, so the 40th question of a step is still drawn and
    // the 41st gets No.
    ScriptedMessages::ask(caption, text, icon, defaultYes);
    const bool sim = ++perguntas <= kQuestoesPorPasso && sorteio && std::uniform_int_distribution<int>(0, 1)(*sorteio) == 1;
    if (anota) anota(QStringLiteral("«%1» → %2").arg(text.left(100), sim ? u("Sim") : u("Não")));
    return sim;
}

int MensagensPasseio::askYesNoCancel(const QString& caption, const QString& text, ui::Icon icon) {
    ScriptedMessages::askYesNoCancel(caption, text, icon);
    // Both conditions bind before the ?:, so without a generator or past the limit the answer is
    // -1, Cancel. Otherwise -1, 0 and 1 are equally likely: Cancel, No, Yes.
    const int r = ++perguntas <= kQuestoesPorPasso && sorteio ? std::uniform_int_distribution<int>(-1, 1)(*sorteio) : -1;
    if (anota) anota(QStringLiteral("«%1» → %2").arg(text.left(100), r == 1 ? u("Sim") : r == 0 ? u("Não") : u("Cancelar")));
    return r;
}

bool MensagensPasseio::inputText(const QString& caption, const QString& prompt, QString* value, bool password) {
    ScriptedMessages::inputText(caption, prompt, value, password);
    if (++perguntas > kQuestoesPorPasso || !sorteio) return false;
    static const QStringList respostas = {u("1"), QString(), u("Ana"), u("1x"), QString(300, QLatin1Char('a'))};
    // The range runs one past the list on purpose: with five answers it draws 0 to 5, and 5 stands
    // for dismissing the box, one time in six.
    const int i = std::uniform_int_distribution<int>(0, int(respostas.size()))(*sorteio);
    if (i == respostas.size()) return false;
    if (value) *value = respostas[i];
    return true;
}

// Boxes that only tell something don't add to `perguntas`; the limit is for those that wait for a
// choice.
void MensagensPasseio::show(const QString& caption, const QString& text, ui::Icon icon) {
    ScriptedMessages::show(caption, text, icon);
    if (anota) anota(QStringLiteral("caixa «%1»").arg(text.left(100)));
}

void MensagensPasseio::notice(const QString& caption, const QString& text, ui::Icon icon) {
    ScriptedMessages::notice(caption, text, icon);
    if (anota) anota(QStringLiteral("recusa «%1»").arg(text.left(100)));
}

// The events are run after the base call and before the search, because the button is looked for
// among the visible ones. A box without «Cancelar» is only noted in the trail and left to its
// work.
void MensagensPasseio::showProgress(QProgressDialog* box) {
    ++esperas;
    ScriptedMessages::showProgress(box);
    QCoreApplication::processEvents();
    QPushButton* cancelar = nullptr;
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->isVisible() && semAtalho(b->text()) == u("Cancelar")) cancelar = b;
    if (anota)
        anota(QStringLiteral("espera «%1» → %2")
                  .arg(box->labelText().left(100), cancelar ? u("Cancelar") : u("sem Cancelar")));
    // Clicked after the note, so that what the cancelling sets off comes later in the trail than
    // the box itself.
    if (cancelar) QTest::mouseClick(cancelar, Qt::LeftButton);
}

// A higher index is nearer the front. With [box, window] the box has i = 0 and its owner j = 1, so
// it is reported; with [window, box] j = 0 is below i = 1 and nothing is said. An owner not in the
// list gives -1 and never counts as above. Only the first box found is returned, and empty text
// means none.
QString caixaSobSuaJanela(const QList<QWidget*>& deBaixoParaCima) {
    for (int i = 0; i < deBaixoParaCima.size(); ++i) {
        QWidget* caixa = deBaixoParaCima[i];
        if (!caixa || !caixa->isVisible() || !caixa->parentWidget() || caixa->windowType() != Qt::Dialog) continue;
        // The parent may be a control inside the window, so it is lifted to its top-level window
        // before the list is searched.
        QWidget* dona = caixa->parentWidget()->window();
        const int j = deBaixoParaCima.indexOf(dona);
        if (dona->isVisible() && j > i) {
            const auto* m = qobject_cast<QMessageBox*>(caixa);
            return QStringLiteral("%1%2 sob %3")
                .arg(nomeDe(caixa), m ? u(" («") + m->text() + u("»)") : QString(), nomeDe(dona));
        }
    }
    return {};
}

// Qt lists its top-level windows in no stacking order, so the window manager must be asked. That
// is done only when a dialog with a parent is showing: without one caixaSobSuaJanela() has nothing
// to report and the order doesn't matter.
QList<QWidget*> empilhamentoDaMesa() {
    QList<QWidget*> mostradas;
    bool comCaixa = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        mostradas << w;
        comCaixa = comCaixa || (w->windowType() == Qt::Dialog && w->parentWidget());
    }
    if (!comCaixa) return mostradas;
    mesa::assenta();
    const QList<quint32> pilha = mesa::empilhamento();
    // Stable: the windows the manager does not show keep their order, under all.
    std::stable_sort(mostradas.begin(), mostradas.end(), [&pilha](const QWidget* a, const QWidget* b) {
        // indexOf() gives -1 for an id missing from the manager's list, which sorts below index 0,
        // the bottom.
        return pilha.indexOf(mesa::idDe(a)) < pilha.indexOf(mesa::idDe(b));
    });
    return mostradas;
}

// ---- the database put back --------------------------------------------------------------------

namespace {
// Throws when the statement fails, with its text and the driver's error; restaura() counts on that
// to reach its rollbacks.
QSqlQuery executaNaCopia(data::SqlConnection& c, const QString& sql) {
    c.ensureOpen();
    QSqlQuery q(c.db());
    if (!q.exec(sql)) throw std::runtime_error(("cópia do banco: " + sql + ": " + q.lastError().text()).toStdString());
    return q;
}
// Names can't be bound as parameters, so they are quoted, with inner quotes doubled: a"b becomes
// "a""b". In PostgreSQL the quotes also keep upper case letters, which it would otherwise fold to
// lower.
QString aspas(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), u("\"\"")) + QLatin1Char('"');
}
} // namespace

// Copies the rows as they stand at construction, so it must be built before any step writes. It
// works on its own connection to the same database, named after the object's address because Qt
// finds connections by name and a repeated one would replace the other.
CopiaDoBanco::CopiaDoBanco(data::SqlConnection& central, const QStringList& tabelas)
    : c_(QStringLiteral("copia_%1").arg(quintptr(this), 0, 16)), tabelas_(tabelas) {
    c_.setSettings(central.settings());
    c_.open();
    if (c_.engine() == data::Engine::SQLite) {
        arquivo_ = c_.db().databaseName() + u(".passeio");
        // VACUUM INTO refuses a target file that already has content, such as one left by a run
        // that was cut short.
        QFile::remove(arquivo_);
        executaNaCopia(c_, QStringLiteral("VACUUM INTO '%1'").arg(QString(arquivo_).replace(QLatin1Char('\''), u("''"))));
        return;
    }
    // The destructor leaves the schema in place, so one from an earlier run may still be there and
    // the CREATE below would fail on it.
    executaNaCopia(c_, u("DROP SCHEMA IF EXISTS passeio_copia CASCADE"));
    executaNaCopia(c_, u("CREATE SCHEMA passeio_copia"));
    // CREATE TABLE AS takes columns and rows but no keys, defaults or triggers. That is enough,
    // since restaura() only reads from these tables.
    for (const QString& t : tabelas_)
        executaNaCopia(c_, QStringLiteral("CREATE TABLE passeio_copia.%1 AS TABLE %1").arg(aspas(t)));
    // last_value is null for a sequence not used yet, and the third column keeps that apart from
    // one standing at a number. talvane_teste_escritas is left out, so restaura() never turns it
    // back.
    QSqlQuery q = executaNaCopia(
        c_, u("SELECT quote_ident(schemaname) || '.' || quote_ident(sequencename), COALESCE(last_value, 0), last_value IS "
              "NOT NULL "
              "FROM pg_sequences WHERE schemaname = current_schema() AND sequencename <> 'talvane_teste_escritas'"));
    // Builds the statements now and runs them in restaura(). setval(s, 7, true) makes the next
    // value 8; an unused sequence becomes setval(s, 1, false), whose next value is 1. The maximum
    // with 1 is there because the null was read as 0, which is below the usual minimum of a
    // sequence.
    while (q.next())
        sequencias_ << QStringLiteral("SELECT setval('%1', %2, %3)")
                           .arg(q.value(0).toString().replace(QLatin1Char('\''), u("''")),
                                QString::number(std::max<qint64>(1, q.value(1).toLongLong())),
                                q.value(2).toBool() ? u("true") : u("false"));
}

// On the other engine `arquivo_` stays empty and there is no file to remove.
CopiaDoBanco::~CopiaDoBanco() {
    if (!arquivo_.isEmpty()) QFile::remove(arquivo_);
}

// Puts the listed tables back in one transaction, so that a failure leaves them as they were and
// is thrown on. The copy is only read and can serve any number of walks.
void CopiaDoBanco::restaura() {
    if (c_.engine() == data::Engine::SQLite) {
        executaNaCopia(c_, u("PRAGMA foreign_keys = OFF"));
        executaNaCopia(
            c_, QStringLiteral("ATTACH DATABASE '%1' AS copia").arg(QString(arquivo_).replace(QLatin1Char('\''), u("''"))));
        try {
            // IMMEDIATE asks for the write lock at once, so a lock held by someone else shows here
            // and not after some tables were already emptied.
            executaNaCopia(c_, u("BEGIN IMMEDIATE"));
            for (const QString& t : tabelas_) {
                executaNaCopia(c_, QStringLiteral("DELETE FROM main.%1").arg(aspas(t)));
                // The columns are matched by position, which holds because the copy was made from
                // this same database. A change of a table's columns in between would break it.
                executaNaCopia(c_, QStringLiteral("INSERT INTO main.%1 SELECT * FROM copia.%1").arg(aspas(t)));
            }
            // SQLite keeps the AUTOINCREMENT counters here. Put back, they give new rows the same
            // ids in each walk. The table exists only in a database that has used AUTOINCREMENT,
            // and both statements need it.
            executaNaCopia(c_, u("DELETE FROM main.sqlite_sequence"));
            executaNaCopia(c_, u("INSERT INTO main.sqlite_sequence SELECT * FROM copia.sqlite_sequence"));
            executaNaCopia(c_, u("COMMIT"));
        } catch (...) {
            // Run without the throwing helper, so that the first error is the one that goes out.
            // The rollback comes first, because a database can't be detached while a transaction
            // is using it, and a `copia` left attached would make the next ATTACH fail.
            QSqlQuery(c_.db()).exec(u("ROLLBACK"));
            QSqlQuery(c_.db()).exec(u("DETACH DATABASE copia"));
            throw;
        }
        executaNaCopia(c_, u("DETACH DATABASE copia"));
        return;
    }
    QStringList todas;
    for (const QString& t : tabelas_) todas << aspas(t);
    executaNaCopia(c_, u("BEGIN"));
    try {
        // Turns off ordinary triggers and foreign key checks, so the tables can be filled in any
        // order. LOCAL ends it with the transaction. PostgreSQL lets only privileged roles set it,
        // so the test's user needs that right.
        executaNaCopia(c_, u("SET LOCAL session_replication_role = replica"));
        // One statement for the whole list: PostgreSQL refuses to truncate a table that another
        // one references unless both are named together. `tabelas_` must therefore hold the
        // referencing tables too.
        executaNaCopia(c_, u("TRUNCATE ") + todas.join(u(", ")));
        // OVERRIDING SYSTEM VALUE lets the copied ids into identity columns declared GENERATED
        // ALWAYS, which otherwise refuse a given value.
        for (const QString& t : tabelas_)
            executaNaCopia(
                c_, QStringLiteral("INSERT INTO %1 OVERRIDING SYSTEM VALUE SELECT * FROM passeio_copia.%1").arg(aspas(t)));
        // Last before the COMMIT, because setval() takes effect at once and a rollback doesn't
        // undo it: an insert that failed earlier leaves the sequences alone.
        for (const QString& s : sequencias_) executaNaCopia(c_, s);
        executaNaCopia(c_, u("COMMIT"));
    } catch (...) {
        QSqlQuery(c_.db()).exec(u("ROLLBACK"));
        throw;
    }
}

// ---- the walk ---------------------------------------------------------------------------------

// A dataset holding what is not yet in its table, before a step.
struct Pendente {
    QString nome, tabela;
    int linhas = 0; // rows posted, not applied
    bool editando = false;
    QList<Digitado> digitados; // the fields typed into its record, as they stand
};

// Filled by retrato() before a step and compared by confere() after it. The fields are held by
// QPointer because the step may destroy the window with them.
struct Passeio::Antes {
    bool visivel = false;
    bool fechaDescartando = false; // the window says its closing drops the typing
    QStringList recusas;
    QList<QPointer<QWidget>> camposRecusados;
    QList<Pendente> pendentes;
    // How many messages were recorded before the step; from this index on they are the step's own.
    qsizetype mensagens = 0;
};

// The hooks set here capture `this` and are taken back by the destructor, so `msgs` must outlive
// the walker. Errors reported as escaped and the texts of the wait watcher both gather in
// `escapes_`, which confere() turns into a violation.
Passeio::Passeio(data::SqlConnection& central, MensagensPasseio& msgs) : central_(central), msgs_(msgs), ass_(central) {
    msgs_.sorteio = &sorteio_;
    msgs_.modal = [this](QDialog* d) { return modal(d); };
    // Indented under the numbered step that caused it: six blanks for the window itself, two more
    // for each dialog level.
    msgs_.anota = [this](const QString& s) { trilha_ << QString(profundidade_ * 2 + 6, QLatin1Char(' ')) + s; };
    vigia_ = std::make_unique<VigiaEsperas>([this] { return passosDados; }, [](QWidget*) { return false; },
                                            [this](const QString& texto) { escapes_ << texto; }, true);
    // The earlier handler is read from the member when an error comes, not captured, since it is
    // only known once this call returns. It still gets each error after the walker has noted it.
    relatoAnterior_ = ui::defineRelatoErroEscapado([this](const QString& texto) {
        escapes_ << texto;
        if (relatoAnterior_) relatoAnterior_(texto);
    });
}

// Gives the earlier error handler back, so walkers that overlap must be destroyed in the reverse
// order of their making.
Passeio::~Passeio() {
    ui::defineRelatoErroEscapado(relatoAnterior_);
    msgs_.modal = nullptr;
    msgs_.sorteio = nullptr;
    msgs_.anota = nullptr;
}

// Gives 0 to n - 1. For n of 1 or less it gives 0 without drawing, so callers test for an empty
// list before they index with it. The standard doesn't fix how the distribution maps its numbers,
// so a seed repeats a walk only with the same standard library.
int Passeio::sorteia(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(sorteio_); }

Passeio::Tipo Passeio::sorteiaTipo() {
    // Weights out of 100: typing and commands most, a close now and then.
    static const std::vector<std::pair<Tipo, int>> pesos = {
        {Tipo::Digita, 22}, {Tipo::Cola, 3},  {Tipo::Tab, 7},         {Tipo::Aba, 8},    {Tipo::Marca, 6},
        {Tipo::Escolhe, 5}, {Tipo::Linha, 9}, {Tipo::DuploClique, 4}, {Tipo::Celula, 8}, {Tipo::Comando, 14},
        {Tipo::Tecla, 6},   {Tipo::Enter, 4}, {Tipo::Esc, 3},         {Tipo::Fecha, 1}};
    // Takes the weights off one after another: 24 is past Digita's 22, leaves 2, which is under
    // Cola's 3, and so pastes. The weights add up to 100, so the return after the loop is reached
    // only if an edit makes them fall short. Changing a weight or the order changes the walk of
    // every seed.
    int r = sorteia(100);
    for (const auto& [t, p] : pesos) {
        if (r < p) return t;
        r -= p;
    }
    return Tipo::Comando;
}

QString Passeio::Violacao::texto() const {
    QString s = QStringLiteral("%1, semente %2, passo %3: %4\n    passos:\n      %5")
                    .arg(janela)
                    .arg(semente)
                    .arg(passo)
                    .arg(regra, passos.join(u("\n      ")));
    if (!linhas.isEmpty()) s += u("\n    linhas que mudaram:\n      ") + linhas.join(u("\n      "));
    return s;
}

// Writes to stderr at once, so the report is there even if the process dies later. The first
// violation ends the walk at all depths through `parar_`, since what follows a broken state tells
// little.
void Passeio::viola(const QString& regra, const QStringList& linhas) {
    Violacao v{janela_, semente_, numero_, regra, trilha_, linhas};
    std::cerr << "[ passeio ] " << v.texto().toStdString() << "\n";
    violacoes.push_back(std::move(v));
    parar_ = true;
}

// `passos` is a budget for the walk and not for one opening: a window that closes itself after 10
// of 100 steps is opened again for the other 90. `copia_` and `linhasIniciais_` outlive the walk;
// the rest of its state is reset here.
void Passeio::anda(const Alvo& alvo, unsigned semente, int passos) {
    janela_ = alvo.nome;
    semente_ = semente;
    // Mixed with the name's digest, so that one seed gives each window its own draws, the same in
    // every run.
    sorteio_.seed(semente ^ digestoDoNome(alvo.nome));
    trilha_.clear();
    numero_ = 0;
    escapes_.clear();
    digitados_.clear();
    parar_ = false;
    restantes_ = passos;
    // Made by the first walk only, before its window opens. The rows are also kept as text,
    // because the digests tell which table changed but not which row.
    if (!copia_) {
        copia_ = std::make_unique<CopiaDoBanco>(central_, ass_.tabelas());
        for (const QString& t : ass_.tabelas()) linhas_.insert(t, ass_.linhas(t));
        linhasIniciais_ = linhas_;
    }
    linhas_ = linhasIniciais_;
    base_ = ass_.tira();
    // Taken before the window opens, so failures recorded earlier in the test aren't laid to this
    // walk.
    falhasDoTeste_ = partesDoTeste();
    ++janelasAndadas;
    int aberturas = 0;
    while (restantes_ > 0 && !parar_ && aberturas < 60) {
        QString motivo;
        msgs_.perguntas = 0;
        // A command that runs its own modal window is walked while it runs (modal()).
        const int passosAntes = passosDados;
        // Tells modal() that a dialog run during the opening is the window to be walked and not
        // one opened by a step.
        abrindo_ = true;
        QPointer<QWidget> w = criaAlvo(alvo, dm->sessao, &motivo);
        abrindo_ = false;
        ++aberturas;
        if (!w) {
            // No window but steps taken: the command ran its own modal dialog, which modal()
            // walked to its end, so it is opened again while budget lasts. With no step taken it
            // didn't open, and trying again would only repeat that.
            if (passosDados > passosAntes) continue;
            trilha_ << u("a janela não abriu: ") + motivo;
            break;
        }
        trilha_ << QStringLiteral("%1. abre %2").arg(++numero_).arg(nomeDe(w));
        Varredor::mostraPreparada(w);
        processaTudo();
        // What the opening writes (a row of defaults a window creates when
        // there is none) is no step's: the first step is judged from here.
        if (ass_.talvezMudou()) {
            const AssinaturaBanco::Digestos agora = ass_.tira();
            const QStringList abertura = ass_.diferencas(base_, agora);
            base_ = agora;
            if (!abertura.isEmpty()) {
                // `base_` has just moved on, so the comparison at the end of the walk no longer
                // sees this write; the flag keeps the need to put the rows back.
                escreveu_ = true;
                // Called to bring `linhas_` up to date. Otherwise the first step that writes would
                // have the opening's rows in its report.
                mudancas(abertura);
            }
        }
        if (w) passeia(w, restantes_, 0);
        delete w.data();
        fechaJanelasAbertas();
    }
    // Closed before the last look at the database, so that what a closing window writes is put
    // back as well.
    fechaJanelasAbertas();
    if (qEnvironmentVariableIsSet("TALVANE_PASSEIO_TRILHA"))
        std::cerr << "[ passeio ] " << alvo.nome.toStdString() << ", semente " << semente << ":\n      "
                  << trilha_.join(u("\n      ")).toStdString() << "\n";
    // The next walk starts from the same rows, whatever this one wrote.
    if (ass_.talvezMudou() || ass_.diferencas(base_, ass_.tira()).size() || escreveu_) copia_->restaura();
    escreveu_ = false;
    // The shared modules keep what they read: read again on the rows put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Only steps that were done count towards `passos`. A draw with nothing to act on is drawn again,
// and the 41st in a row ends the walk. Steps inside a nested dialog are taken from `restantes_`,
// so this loop can end before its own count is reached.
void Passeio::passeia(QWidget* janela, int passos, int profundidade) {
    const QPointer<QWidget> w = janela;
    int vazios = 0;
    for (int i = 0; i < passos && restantes_ > 0 && !parar_;) {
        if (!w || !w->isVisible()) return;
        if (umPasso(w, profundidade)) {
            ++i;
            vazios = 0;
        } else if (++vazios > 40) {
            return; // nothing a clerk can do here
        }
    }
}

// Stands in for the dialog's own event loop and gives back what that would return. It runs inside
// a step of the window below, or inside the opening, which waits until the dialog has been walked.
int Passeio::modal(QDialog* d) {
    const QPointer<QDialog> p = d;
    QCoreApplication::processEvents();
    if (!p || profundidade_ >= kProfundidadeMaxima || dialogoDoQt(p) || parar_ || restantes_ <= 0) return QDialog::Rejected;
    trilha_
        << QStringLiteral("%1. %2→ abre %3").arg(++numero_).arg(QString(profundidade_ * 2 + 2, QLatin1Char(' ')), nomeDe(p));
    ++profundidade_;
    Varredor::preparaPadrao(p);
    // The window of a command that runs it is walked as the window opened; one
    // a command of it opens, for a few steps.
    const bool principal = abrindo_ && profundidade_ == 1;
    // Cleared before the walk, so that a dialog opened from this one gets only a few steps and
    // doesn't spend the whole budget.
    abrindo_ = false;
    // A dialog opened by a step gets 1 to 8 steps, and fewer when the budget ends first.
    if (p) passeia(p, principal ? restantes_ : 1 + sorteia(8), profundidade_);
    --profundidade_;
    // A dialog destroyed or still open after its steps counts as rejected. One closed by a step
    // gives its own result, so an OK pressed in the walk reaches the caller as accepted.
    if (!p) return QDialog::Rejected;
    return p->isVisible() ? int(QDialog::Rejected) : p->result();
}

// Looks at every visible window and not just the one walked, since a dialog can save while a field
// of its owner still holds a refusal. Date pickers are asked separately because they can refuse
// without being bound to a field.
QStringList Passeio::recusasDePe() const {
    QStringList v;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (!t->isVisible()) continue;
        for (ui::FieldBinding* b : t->findChildren<ui::FieldBinding*>())
            if (QWidget* c = b->widget(); c && c->window() == t && b->holdsRefusal()) v << nomeDe(t) + u("/") + nomeDe(c);
        for (QAbstractSpinBox* d : t->findChildren<QAbstractSpinBox*>())
            if (d->window() == t && (qobject_cast<ui::SeletorData*>(d) || qobject_cast<ui::SeletorDataHora*>(d)) &&
                ui::recusaAberta(d))
                v << nomeDe(t) + u("/") + nomeDe(d);
    }
    return v;
}

// Must run before the step and after any open list is closed. It has no effect on the window: it
// reads which refusals stand and which datasets hold something that a close could lose.
Passeio::Antes Passeio::retrato(QWidget* janela) {
    Antes a;
    a.visivel = janela->isVisible();
    a.fechaDescartando = ui::fechamentoDescarta(janela);
    a.recusas = recusasDePe();
    for (ui::FieldBinding* b : janela->findChildren<ui::FieldBinding*>())
        if (b->holdsRefusal()) a.camposRecusados << b->widget();
    for (QAbstractSpinBox* d : janela->findChildren<QAbstractSpinBox*>())
        if (ui::recusaAberta(d)) a.camposRecusados << d;
    a.mensagens = msgs_.recorded.size();
    for (data::ClientDataSet* ds : conjuntosDa(janela)) {
        // Rows posted but not applied and a record still being edited are the two forms of unsaved
        // work; a dataset with neither has nothing to lose.
        if (!gravavel(ds) || (ds->changeCount() == 0 && !ds->isEditing())) continue;
        Pendente p{nomeDe(ds), ds->updateTable(), ds->changeCount(), ds->isEditing(), {}};
        if (ds->isEditing())
            for (const auto& [conjunto, campo] : digitados_) {
                // The list grows over the whole walk. Entries of datasets deleted since then hold
                // null pointers and match none.
                if (conjunto != ds) continue;
                data::Field* f = ds->findField(campo);
                if (!f || !daTabela(f)) continue;
                Digitado d = registraCampo(central_, f, nomeDe(ds) + u(".") + campo, false);
                // What the field holds now, not the text that was typed: a value that never
                // reached the field isn't expected in the table.
                d.esperado = f->value();
                p.digitados << d;
            }
        a.pendentes << p;
    }
    return a;
}

// Returns the rows gone and the rows new since the last call and makes the present rows the next
// starting point, so it must be called for each difference found. Rows are compared as whole
// lines: an updated one shows twice, with - as it was and with + as it is.
QStringList Passeio::mudancas(const QStringList& tabelas) {
    QStringList v;
    for (const QString& t : tabelas) {
        const QStringList agora = ass_.linhas(t);
        const QStringList antes = linhas_.value(t);
        const QSet<QString> a(antes.cbegin(), antes.cend()), d(agora.cbegin(), agora.cend());
        // Long values cut for the report (the rows were compared whole).
        auto curta = [](const QString& l) {
            QStringList colunas = l.split(u(" | "));
            // A value of 300 characters is shown as its first 60 and «…(300)»; one of 65 stays
            // whole.
            for (QString& c : colunas)
                if (c.size() > 70) c = c.left(60) + QStringLiteral("…(%1)").arg(c.size());
            return colunas.join(u(" | "));
        };
        // One count for both loops: with 3 rows gone and 25 new, the 3 are listed, then 17 of the
        // new ones, and the last line says 8 more.
        int n = 0;
        for (const QString& l : antes)
            if (!d.contains(l) && ++n <= 10) v << t + u(": - ") + curta(l);
        for (const QString& l : agora)
            if (!a.contains(l) && ++n <= 20) v << t + u(": + ") + curta(l);
        if (n > 20) v << QStringLiteral("%1: … mais %2 linhas").arg(t).arg(n - 20);
        linhas_.insert(t, agora);
    }
    return v;
}

// Compares only records at rest: a dataset being edited or holding unapplied changes may rightly
// differ from its table, and so may a field whose text was refused.
QStringList Passeio::mostradoDiferente(QWidget* janela) {
    QStringList v;
    for (ui::FieldBinding* b : janela->findChildren<ui::FieldBinding*>()) {
        QWidget* c = b->widget();
        data::Field* f = b->field();
        if (!c || c->window() != janela || !c->isVisible() || !f || b->holdsRefusal()) continue;
        data::ClientDataSet* ds = f->dataSet();
        if (!gravavel(ds) || ds->isEmpty() || ds->state() != data::DataSetState::Browse || ds->changeCount() > 0 ||
            !daTabela(f))
            continue;
        Digitado d = registraCampo(central_, f, nomeDe(c), false);
        d.esperado = f->value();
        const QString achado = procura(central_, d);
        // Empty means no difference; an answer in parentheses is no stored value to compare and
        // isn't held against the window.
        if (achado.isEmpty() || achado.startsWith(QLatin1Char('('))) continue;
        v << QStringLiteral("«%1» (%2.%3) mostra «%4», a tabela guarda «%5»")
                 .arg(nomeDe(c), d.tabela, d.coluna, f->value().toString().left(80), achado.left(80));
    }
    return v;
}

void Passeio::confere(QWidget* janela, const Antes& antes, Tipo tipo, bool dataValida, bool fechou) {
    // The test main's own findings (a press out of reach, typing dropped by a close).
    const int partes = partesDoTeste();
    if (partes > falhasDoTeste_) {
        // Moved up so that the same result isn't reported again by a later step.
        falhasDoTeste_ = partes;
        viola(u("o teste falhou neste passo (a falha está acima)"));
        return;
    }
    if (!escapes_.isEmpty()) {
        const QString e = escapes_.join(u(" | "));
        escapes_.clear();
        viola(u("um erro escapou: ") + e);
        return;
    }
    QStringList tabelas, linhas;
    // talvezMudou() spares the digests when nothing can have been written. `base_` then moves to
    // the new state, so the next step answers only for its own writes.
    if (ass_.talvezMudou()) {
        const AssinaturaBanco::Digestos agora = ass_.tira();
        tabelas = ass_.diferencas(base_, agora);
        base_ = agora;
        if (!tabelas.isEmpty()) {
            escreveu_ = true;
            linhas = mudancas(tabelas);
        }
    }
    QStringList novas;
    bool perguntou = false, reclamou = false;
    // Only the messages of this step. A question gives the clerk the choice and lifts the rules on
    // closing; a refusal or a warning explains why the window still shows what isn't stored.
    for (qsizetype i = antes.mensagens; i < msgs_.recorded.size(); ++i) {
        const ui::RecordedMessage& m = msgs_.recorded[i];
        novas << m.text;
        perguntou |= m.kind.startsWith(u("ask"));
        reclamou |= m.kind == u("notice") ||
                    (m.kind == u("show") && (m.icon == ui::Icon::Error || m.icon == ui::Icon::Warning));
    }
    const QStringList recusas = recusasDePe();
    if (!tabelas.isEmpty()) {
        // A refusal that stands after the step forbids any write. One that stood only before is
        // forgiven when the step typed into that very field, since the correction may be what let
        // the save through.
        bool corrigiu = false; // the step typed into the field refused
        for (const QPointer<QWidget>& c : antes.camposRecusados)
            corrigiu |= c && c == ultimoCampo_ && (tipo == Tipo::Digita || tipo == Tipo::Cola);
        if (!recusas.isEmpty() || (!antes.recusas.isEmpty() && !corrigiu)) {
            viola(QStringLiteral("gravou em %1 com uma recusa de pé (%2)")
                      .arg(tabelas.join(u(", ")), (recusas.isEmpty() ? antes.recusas : recusas).join(u(", "))),
                  linhas);
            return;
        }
    }
    // Set only when a valid date went into a date field. Typed 10122026, it is looked for as such
    // and as 10/12/2026; a complaint about some other date isn't held against the step.
    if (!dataTipada_.isEmpty())
        for (const QString& t : novas)
            // Refused as no date by its own digits, with or without the mask's slashes.
            if (t.contains(u("não é uma data válida")) &&
                (t.contains(dataTipada_) ||
                 t.contains(dataTipada_.left(2) + u("/") + dataTipada_.mid(2, 2) + u("/") + dataTipada_.mid(4)))) {
                viola(u("os dígitos de uma data válida foram recusados como data: ") + t);
                return;
            }
    // A window that closes discarding, left by a door of its discard: what is
    // stored stays what was stored before the typing, or what its last save
    // wrote; the close writes nothing of what its datasets held.
    if (fechou && !perguntou && antes.fechaDescartando && portaDeDescarte_) {
        // Judged by table: any change in the table of a dataset with pending work counts,
        // whichever row it was.
        for (const Pendente& p : antes.pendentes)
            if (tabelas.contains(p.tabela, Qt::CaseInsensitive)) {
                viola(QStringLiteral("fechou descartando, como a janela declara, e gravou em %1 o que %2 tinha")
                          .arg(p.tabela, p.nome),
                      linhas);
                return;
            }
    }
    // A close the clerk asked for without a discard (Esc and a cancel are one).
    else if (fechou && !perguntou && !descarte_) {
        // Posted rows must at least have changed their table, while typed fields are looked up one
        // by one. A change elsewhere in the table therefore doesn't excuse a typed value that was
        // lost.
        for (const Pendente& p : antes.pendentes) {
            if (p.linhas > 0 && !tabelas.contains(p.tabela, Qt::CaseInsensitive)) {
                viola(QStringLiteral("fechou sem perguntar com %1 linha(s) de %2 (%3) não gravadas")
                          .arg(p.linhas)
                          .arg(p.nome, p.tabela),
                      linhas);
                return;
            }
            for (const Digitado& d : p.digitados) {
                const QString achado = procura(central_, d);
                if (achado.isEmpty() || achado.startsWith(QLatin1Char('('))) continue;
                viola(QStringLiteral("fechou sem perguntar e %1 digitado («%2») não foi gravado: a tabela guarda «%3»")
                          .arg(d.campo, d.esperado.toString().left(80), achado.left(80)),
                      linhas);
                return;
            }
        }
    }
    const bool eComando = tipo == Tipo::Comando || tipo == Tipo::Tecla || tipo == Tipo::Enter || tipo == Tipo::DuploClique;
    // Skipped after a complaint or with a refusal standing, because a save that was turned down
    // leaves the typing on screen, different from the table.
    if (eComando && !fechou && janela && janela->isVisible() && !reclamou && recusas.isEmpty()) {
        const QStringList diferentes = mostradoDiferente(janela);
        if (!diferentes.isEmpty()) {
            viola(u("depois do comando, o que a janela mostra não é o que está gravado: ") + diferentes.join(u("; ")),
                  linhas);
            return;
        }
    }
    // The stacking is checked only when the test has supplied a way to read it.
    if (empilhamento) {
        const QString sob = caixaSobSuaJanela(empilhamento());
        if (!sob.isEmpty()) viola(u("uma caixa ficou sob a sua janela: ") + sob);
    }
}

// Returns false when the drawn kind finds nothing to act on; such a draw uses no budget and isn't
// judged. The order is fixed: close lists, bring to front, take the picture, act, deliver the
// events, judge.
bool Passeio::umPasso(QWidget* janela, int profundidade) {
    const QPointer<QWidget> w = janela;
    fechaListaAberta();
    ativa(w);
    // Closing the list and activating both run events, which may have closed and deleted the
    // window.
    if (!w) return false;
    const Tipo tipo = sorteiaTipo();
    const Antes antes = retrato(w);
    // The limit on questions is per step, so it starts again here.
    msgs_.perguntas = 0;
    ultimoCampo_ = nullptr;
    dataTipada_.clear();
    // Esc and the close are known by their kind alone. comando() and tecla() set these two again
    // once they know which button was drawn.
    descarte_ = tipo == Tipo::Esc;
    portaDeDescarte_ = tipo == Tipo::Esc || tipo == Tipo::Fecha;
    QString d;
    bool dataValida = false, feito = false;
    // The step is written down before it runs: what it opens is written after it.
    const QString recuo(profundidade * 2, QLatin1Char(' '));
    auto anota = [&](const QString& s) {
        trilha_ << QStringLiteral("%1. %2%3: %4").arg(++numero_).arg(recuo, nomeDe(w), s);
    };
    try {
        switch (tipo) {
        case Tipo::Digita: feito = digita(w, false, anota, &dataValida); break;
        case Tipo::Cola: feito = digita(w, true, anota, &dataValida); break;
        case Tipo::Tab: feito = tab(w, anota); break;
        case Tipo::Aba: feito = aba(w, anota); break;
        case Tipo::Marca: feito = marca(w, anota); break;
        case Tipo::Escolhe: feito = escolhe(w, anota); break;
        case Tipo::Linha: feito = linha(w, false, anota); break;
        case Tipo::DuploClique: feito = linha(w, true, anota); break;
        case Tipo::Celula: feito = celula(w, anota, &dataValida); break;
        case Tipo::Comando: feito = comando(w, anota); break;
        case Tipo::Tecla: feito = tecla(w, anota); break;
        case Tipo::Enter: feito = enterOuEsc(w, true, anota); break;
        case Tipo::Esc: feito = enterOuEsc(w, false, anota); break;
        case Tipo::Fecha:
            anota(u("fecha a janela"));
            w->close();
            feito = true;
            break;
        }
    } catch (const std::exception& e) {
        // An exception is a finding: the step counts as done so that confere() runs and reports
        // it.
        escapes_ << QString::fromUtf8(e.what());
        feito = true;
    }
    if (!feito) return false;
    // Before the judging, so that queued saves have run and a window closed with deleteLater() is
    // really gone.
    processaTudo();
    --restantes_;
    ++passosDados;
    // Closed means that it was visible before the step and is now hidden or deleted.
    confere(w, antes, tipo, dataValida, antes.visivel && (!w || !w->isVisible()));
    return true;
}

// ---- the steps --------------------------------------------------------------------------------

QString Passeio::valorPara(QWidget* campo, data::Field* f, bool* dataValida) {
    // Text is the fallback for what is neither date nor number. One time in five the list is drawn
    // among the three instead, which may give the fitting one again.
    const QStringList* pool = &textos();
    if (eData(campo, f)) pool = &datas();
    else if (eNumero(campo, f)) pool = &numeros();
    // Now and then a value of another kind, wrong wherever it goes.
    if (sorteia(5) == 0) {
        static const QList<const QStringList*> todos = {&datas(), &numeros(), &textos()};
        pool = todos[sorteia(3)];
    }
    const QString v = (*pool)[sorteia(int(pool->size()))];
    *dataValida = eData(campo, f) && dataValidaTexto(v);
    // Kept for confere(), which then takes a refusal of this very date as a violation. umPasso()
    // empties it before each step.
    if (*dataValida) dataTipada_ = v;
    return v;
}

bool Passeio::digita(QWidget* janela, bool colar, const Anota& anota, bool* dataValida) {
    QList<QWidget*> campos;
    // Read-only fields are left out. Pasting also passes over masked fields and spin boxes, which
    // the long text of letters can't fit.
    for (QWidget* x : alcancaveis<QWidget>(janela)) {
        if (auto* e = qobject_cast<QLineEdit*>(x)) {
            if (!e->isReadOnly() && (!colar || e->inputMask().isEmpty())) campos << x;
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(x)) {
            if (!s->isReadOnly() && !colar) campos << x;
        } else if (auto* c = qobject_cast<QComboBox*>(x)) {
            if (c->isEditable()) campos << x;
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(x)) {
            if (!p->isReadOnly()) campos << x;
        } else if (auto* t = qobject_cast<QTextEdit*>(x)) {
            if (!t->isReadOnly()) campos << x;
        }
    }
    if (campos.isEmpty()) return false;
    QWidget* campo = campos[sorteia(int(campos.size()))];
    ui::FieldBinding* b = ui::bindingOf(campo);
    data::Field* f = b ? b->field() : nullptr;
    QString valor = colar ? QString(5000, QLatin1Char('b')) : valorPara(campo, f, dataValida);
    const int fim = sorteia(3); // 0: the keys stay there, 1: Tab, 2: nothing more
    anota(QStringLiteral("%1 «%2» em %3%4")
              .arg(colar ? u("cola") : u("digita"),
                   valor.size() > 40 ? QStringLiteral("%1 caracteres").arg(valor.size()) : valor, nomeDe(campo),
                   fim == 1 ? u(", Tab") : QString()));
    // The click into the field, at its text's start.
    QWidget* clicado = campo;
    // Half the width or height keeps the point inside a field narrower than four pixels.
    QPoint onde(std::min(4, campo->width() / 2), campo->height() / 2);
    if (auto* s = qobject_cast<QAbstractSpinBox*>(campo)) {
        // A spin box gets its clicks through the line edit inside it, so the click goes there; the
        // text editors below take theirs on the viewport.
        if (QLineEdit* e = s->findChild<QLineEdit*>()) clicado = e;
        onde = QPoint(2, clicado->height() / 2);
    } else if (auto* c = qobject_cast<QComboBox*>(campo); c && c->lineEdit()) {
        clicado = c->lineEdit();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(campo)) {
        clicado = p->viewport();
        onde = QPoint(4, 4);
    } else if (auto* t = qobject_cast<QTextEdit*>(campo)) {
        clicado = t->viewport();
        onde = QPoint(4, 4);
    }
    const QPointer<QWidget> j = janela;
    QTest::mouseClick(clicado, Qt::LeftButton, {}, onde);
    QCoreApplication::processEvents();
    // The click takes the focus from the field before, whose checks may close the window. The step
    // still counts, with nothing typed and `ultimoCampo_` left null.
    if (!j || !j->isVisible()) return true;
    // The keys go where the focus is, as they would under the clerk's hands.
    ultimoCampo_ = campo;
    // Remembered for the later steps: retrato() uses the list to know which values a close must
    // not lose.
    if (b && b->field())
        digitados_ << qMakePair(QPointer<data::ClientDataSet>(b->field()->dataSet()), b->field()->fieldName());
    // Read after the click, because a refusal in the field left may have kept the focus there.
    // Masked fields and spin boxes are typed over from their start with Home; in others Ctrl+A
    // makes the keys replace the old text.
    QPointer<QWidget> alvo = focoNa(j);
    auto* linhaTexto = qobject_cast<QLineEdit*>(alvo.data());
    if ((linhaTexto && !linhaTexto->inputMask().isEmpty()) || qobject_cast<QAbstractSpinBox*>(alvo.data()) ||
        (alvo && qobject_cast<QAbstractSpinBox*>(alvo->parentWidget())))
        QTest::keyClick(alvo, Qt::Key_Home);
    else QTest::keyClick(alvo, Qt::Key_A, Qt::ControlModifier);
    if (!alvo) return true;
    if (colar) {
        // Uses the real clipboard, so what it held before is lost.
        QGuiApplication::clipboard()->setText(valor);
        QTest::keyClick(alvo, Qt::Key_V, Qt::ControlModifier);
    } else if (valor.isEmpty()) {
        QTest::keyClick(alvo, Qt::Key_Delete);
    } else {
        teclas(alvo, valor, true);
    }
    // Sent to whatever has the focus by now, since typing may have moved it.
    if (fim == 1 && j) QTest::keyClick(focoNa(j), Qt::Key_Tab);
    return true;
}

bool Passeio::tab(QWidget* janela, const Anota& anota) {
    const bool volta = sorteia(3) == 0;
    anota(volta ? u("Shift+Tab") : u("Tab"));
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift, so the synthetic key must do
    // the same to move backwards.
    QTest::keyClick(focoNa(janela), volta ? Qt::Key_Backtab : Qt::Key_Tab, volta ? Qt::ShiftModifier : Qt::NoModifier);
    return true;
}

bool Passeio::aba(QWidget* janela, const Anota& anota) {
    QList<QPair<QTabBar*, int>> abas;
    // The tab in front is left out, as a click on it would change nothing and still cost a step.
    for (QTabBar* b : alcancaveis<QTabBar>(janela))
        for (int i = 0; i < b->count(); ++i)
            if (i != b->currentIndex() && b->isTabEnabled(i) && b->isTabVisible(i)) abas.push_back({b, i});
    if (abas.isEmpty()) return false;
    const auto [barra, i] = abas[sorteia(int(abas.size()))];
    anota(QStringLiteral("clica a aba «%1»").arg(semAtalho(barra->tabText(i))));
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    return true;
}

bool Passeio::marca(QWidget* janela, const Anota& anota) {
    QList<QAbstractButton*> caixas;
    // Push buttons and tool buttons are left to comando() and tecla(), which also note whether the
    // press is a discard.
    for (QAbstractButton* b : alcancaveis<QAbstractButton>(janela))
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) caixas << b;
    if (caixas.isEmpty()) return false;
    QAbstractButton* b = caixas[sorteia(int(caixas.size()))];
    anota(QStringLiteral("clica %1 «%2»").arg(nomeDe(b), semAtalho(b->text())));
    QTest::mouseClick(b, Qt::LeftButton, {}, pontoDeClique(b));
    return true;
}

bool Passeio::escolhe(QWidget* janela, const Anota& anota) {
    QList<QComboBox*> listas;
    for (QComboBox* c : alcancaveis<QComboBox>(janela))
        if (!c->isEditable() && c->count() > 1) listas << c;
    if (listas.isEmpty()) return false;
    QComboBox* c = listas[sorteia(int(listas.size()))];
    // From 1 to the smaller of 5 and the list's length: three items give 1 to 3 moves, twenty give
    // 1 to 5.
    const int n = 1 + sorteia(std::min(5, int(c->count())));
    anota(QStringLiteral("abre a lista %1 e desce %2").arg(nomeDe(c)).arg(n));
    const QPointer<QComboBox> p = c;
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    QCoreApplication::processEvents();
    // The click may run code that rebuilds the form, so the list box is held by QPointer and
    // tested before use.
    if (!p) return true;
    QAbstractItemView* lista = p->view();
    if (!lista || !lista->isVisible()) return true;
    for (int i = 0; i < n && lista->isVisible(); ++i) QTest::keyClick(lista, Qt::Key_Down);
    if (lista->isVisible()) QTest::keyClick(lista, Qt::Key_Return);
    fechaListaAberta();
    return true;
}

bool Passeio::linha(QWidget* janela, bool duplo, const Anota& anota) {
    QList<QAbstractItemView*> listas;
    for (QAbstractItemView* v : alcancaveis<QAbstractItemView>(janela))
        if (v->model() && v->model()->rowCount() > 0 && primeiraColunaVisivel(v) >= 0) listas << v;
    if (listas.isEmpty()) return false;
    QAbstractItemView* v = listas[sorteia(int(listas.size()))];
    const QModelIndex i = v->model()->index(sorteia(v->model()->rowCount()), primeiraColunaVisivel(v));
    v->scrollTo(i);
    const QRect r = v->visualRect(i);
    // Even after scrollTo() a view squeezed too small may not show the row. Nothing has been noted
    // or clicked yet, so the draw is simply given back.
    if (!v->viewport()->rect().intersects(r)) return false;
    // 0 to 3 pick one of the four keys, 4 and 5 mean the click alone; a double click never adds a
    // key.
    const int tecla = duplo ? -1 : sorteia(6); // after a click, now and then a key that moves the row
    static const Qt::Key teclas[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End};
    anota(QStringLiteral("%1 a linha %2 de %3%4")
              .arg(duplo ? u("clica duas vezes") : u("clica"))
              .arg(i.row() + 1)
              .arg(nomeDe(v), tecla >= 0 && tecla < 4
                                  ? QStringLiteral(", tecla %1").arg(QKeySequence(teclas[tecla]).toString())
                                  : QString()));
    const QPointer<QAbstractItemView> p = v;
    if (duplo) {
        duploClique(v, i);
        return true;
    }
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    if (p && tecla >= 0 && tecla < 4 && p->isVisible() && p->isEnabled())
        QTest::keyClick(focoNa(p->window()), teclas[tecla]);
    return true;
}

bool Passeio::celula(QWidget* janela, const Anota& anota, bool* dataValida) {
    QList<ui::DBGrid*> grades;
    for (ui::DBGrid* g : alcancaveis<ui::DBGrid>(janela))
        if (!g->readOnly() && g->model() && g->model()->rowCount() > 0 && g->dataSet()) grades << g;
    if (grades.isEmpty()) return false;
    ui::DBGrid* g = grades[sorteia(int(grades.size()))];
    QList<int> colunas;
    // Row 0 answers for its whole column on whether cells can be edited.
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c) && (g->model()->flags(g->model()->index(0, c)) & Qt::ItemIsEditable)) colunas << c;
    if (colunas.isEmpty()) return false;
    const QModelIndex i = g->model()->index(sorteia(g->model()->rowCount()), colunas[sorteia(int(colunas.size()))]);
    g->scrollTo(i);
    if (!g->viewport()->rect().intersects(g->visualRect(i))) return false;
    data::Field* f = g->fieldAt(i.column());
    const bool data = f && (f->dataType() == data::FieldType::Date || f->dataType() == data::FieldType::DateTime);
    // There is no widget before the editor opens, so the kind of value comes from the field's type
    // alone.
    const QString valor = valorPara(nullptr, f, dataValida);
    const int fim = sorteia(3); // 0: Enter, 1: Tab, 2: the editor left open
    anota(QStringLiteral("digita «%1» na célula (%2, %3) de %4%5")
              .arg(valor.size() > 40 ? QStringLiteral("%1 caracteres").arg(valor.size()) : valor)
              .arg(i.row() + 1)
              .arg(g->model()->headerData(i.column(), Qt::Horizontal).toString(), nomeDe(g),
                   fim == 0   ? u(", Enter")
                   : fim == 1 ? u(", Tab")
                              : QString()));
    const QPointer<ui::DBGrid> p = g;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QCoreApplication::processEvents();
    if (!p || !p->isVisible()) return true;
    // The click only makes the cell current; F2 asks for its editor. Either may run code that
    // closes the window, hence the tests of the pointer around them.
    QTest::keyClick(p, Qt::Key_F2);
    QCoreApplication::processEvents();
    if (!p) return true;
    if (auto* lista = editorSobreACelula<QComboBox>(p, i)) {
        // A list in a cell takes one to three moves down in place of the drawn value.
        for (int n = 1 + sorteia(3); n > 0; --n) QTest::keyClick(lista, Qt::Key_Down);
    } else if (QLineEdit* e = editorSobreACelula<QLineEdit>(p, i)) {
        // As in digita(): a mask is filled from its start, other text is replaced whole.
        if (!e->inputMask().isEmpty()) QTest::keyClick(e, Qt::Key_Home);
        else QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        if (valor.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else teclas(e, valor, true);
    } else {
        // No editor opened: the keys go where the focus is.
        teclas(focoNa(janela), valor, true);
    }
    *dataValida = *dataValida && data;
    if (!*dataValida) dataTipada_.clear();
    // With 2 the editor stays open, so the next step meets a cell whose value hasn't been taken
    // yet.
    if (fim < 2 && p) QTest::keyClick(focoNa(p->window()), fim == 0 ? Qt::Key_Return : Qt::Key_Tab);
    return true;
}

bool Passeio::comando(QWidget* janela, const Anota& anota) {
    QList<Controle> cs;
    for (const Controle& c : controles(janela)) {
        if (auto* w = qobject_cast<QWidget*>(c.objeto.data())) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            // A press on a button with a menu only drops the menu down and runs no command.
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->menu()) continue;
        } else if (auto* a = qobject_cast<QAction*>(c.objeto.data())) {
            if (!a->isVisible() || !a->isEnabled()) continue;
        } else {
            continue;
        }
        cs << c;
    }
    if (cs.isEmpty()) return false;
    const Controle c = cs[sorteia(int(cs.size()))];
    anota(QStringLiteral("pressiona %1").arg(c.chave));
    // Worked out before the press, which may destroy the control and with it the tag and caption
    // that tell a cancel.
    descarte_ = eCancelar(c.objeto, c.texto);
    portaDeDescarte_ = portaDeDescarte(c.objeto, c.texto);
    c.pressiona();
    return true;
}

bool Passeio::tecla(QWidget* janela, const Anota& anota) {
    QList<QPair<int, QString>> teclasDeAcesso;
    QList<QAbstractButton*> botoes;
    // `botoes` and `teclasDeAcesso` grow together, so one index serves both: the key to send and
    // the button whose tag tells a discard.
    for (QAbstractButton* b : alcancaveis<QAbstractButton>(janela)) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) continue;
        const QKeySequence k = b->shortcut();
        // Only single Alt chords, such as the Alt+S that Qt makes of «&Salvar»; other shortcuts
        // aren't access keys.
        if (k.count() != 1 || k[0].keyboardModifiers() != Qt::AltModifier) continue;
        teclasDeAcesso.push_back({int(k[0].key()), nomeDe(b)});
        botoes << b;
    }
    if (teclasDeAcesso.isEmpty()) return false;
    const int escolhida = sorteia(int(teclasDeAcesso.size()));
    const auto [k, nome] = teclasDeAcesso[escolhida];
    // The key presses the nearest of the buttons that answer it; a cancel's key is taken as a cancel.
    descarte_ = eCancelar(botoes[escolhida], botoes[escolhida]->text());
    portaDeDescarte_ = portaDeDescarte(botoes[escolhida], botoes[escolhida]->text());
    anota(QStringLiteral("Alt+%1 (%2)").arg(QKeySequence(k).toString(), nome));
    teclaDeAcesso(focoNa(janela), Qt::Key(k));
    return true;
}

bool Passeio::enterOuEsc(QWidget* janela, bool enter, const Anota& anota) {
    // Found before the key is sent, so the trail names the control that had the focus even if the
    // key closes the window. There is always a target, so this step never comes back undone.
    QWidget* alvo = focoNa(janela);
    anota(QStringLiteral("%1 em %2").arg(enter ? u("Enter") : u("Esc"), nomeDe(alvo)));
    QTest::keyClick(alvo, enter ? Qt::Key_Return : Qt::Key_Escape);
    return true;
}

} // namespace talvane::test

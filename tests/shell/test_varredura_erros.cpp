// No handler ends the client: a sweep over every window of the registry on a
// seeded embedded database. Each window is opened and every command the user
// can reach is fired in turn: its actions, push and tool buttons, check boxes
// and radio buttons, a step in each list box, each page of its tabs, a click
// and a double click on the first row of each list, a letter typed into each
// editable text and a step in each date or number. Message boxes are answered
// by script (every question No, every chooser cancelled) and the modal windows
// a command opens are closed at once (rejected). It runs twice: with a company
// logo that is no picture, and with the central connection closed under the
// open window (every reopening fails). An error that escapes a command fails
// the sweep with the command's name, and so does a command that reached the
// database, failed and told the user nothing. Every window opens as a clerk
// finds it, the first row of each list chosen; with the connection closed,
// each window's record is also typed into (the first text field, memo or grid
// cell of a row read from the database, after its "Novo" when it has none)
// and saved: the save must tell the user, and what he typed must still be in
// the record for the next try.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "teclado.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "testdata.h"
#include "testdb.h"
#include "texto.h"
#include "janelanomeempresa.h"
#include "varredor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QRadioButton>
#include <QSet>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <stdexcept>
#include <vector>

using namespace talvane;
using namespace talvane::data;
using talvane::test::semAtalho;
using talvane::test::dm;

namespace {

// Qt's own report of an exception that crossed the event loop: the client
// ends there. Noted with the command running at that moment.
QString* g_comandoAtual = nullptr;
QStringList* g_atravessaram = nullptr;
QtMessageHandler g_anterior = nullptr;

void vigia(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
    if (g_atravessaram && msg.contains(u("exception thrown from an event handler")))
        *g_atravessaram << (g_comandoAtual ? *g_comandoAtual : QString());
    if (g_anterior) g_anterior(tipo, ctx, msg);
}

// Windows and commands the sweep does not fire, with the reason.
const QMap<QString, QString>& naoDisparados() {
    static const QMap<QString, QString> m = {
        // Starts the update program, which ends the running client by design.
        {u("actVerificaAtualizacao"), u("starts the update program")},
    };
    return m;
}

using test::Alvo;

// One thing the user can fire, found again by its key in a new instance of the window.
struct Controle {
    QString chave;                // kind, name (or caption) and ordinal
    QPointer<QObject> objeto;
    int indice = -1;              // a tab's index
    std::function<void()> dispara;
};

enum class Falha { Logotipo, Conexao };

// What a company at work holds beyond the sweeps' seed and that this sweep
// needs to reach the pages that open only on it: punches of the time clock and the people's
// codes on it, a function performed and a married status (the employee
// record's activities and wedding date), documents and a behavioural analysis
// of each employee, a meeting of the team-development package with its task
// and lesson, a function at the first level of the position's career plan,
// and what the saves ask of the rows they store.
void semeiaEmTrabalho(SqlConnection& c, int empresa) {
    const QVariantMap e{{u("e"), empresa}};
    const qint64 funcao = c.scalar(
                               u("SELECT AreaAtividadeID FROM AreaAtividade WHERE EmpresaID = :e ORDER BY AreaAtividadeID"),
                               e)
                              .toLongLong();
    const qint64 cargo = c.scalar(u("SELECT TituloID FROM Titulo WHERE EmpresaID = :e ORDER BY TituloID"), e).toLongLong();
    for (const char* nome : {"Ana Souza", "Bruno Lima", "Davi Rocha"}) {
        const qint64 pessoa = c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = :n"),
                                       {{u("e"), empresa}, {u("n"), QString::fromLatin1(nome)}})
                                  .toLongLong();
        for (const QTime& hora : {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)})
            testdata::linha(c, u("ColaboradorPonto"))
                .com(u("ColaboradorID"), pessoa)
                .com(u("Data"), QDate(2024, 3, 4))
                .com(u("Horario"), hora)
                .cria();
        testdata::linha(c, u("ColaboradorArea"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("EmpresaID"), empresa)
            .com(u("AreaAtividadeID"), funcao)
            .cria();
        c.execute(u("UPDATE Colaborador SET EstadoCivil = 'Casado', CodigoPonto = :codigo WHERE ColaboradorID = :p"),
                  {{u("p"), pessoa}, {u("codigo"), QString::number(100 + pessoa)}});
    }
    const qint64 ana =
        c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Ana Souza'"), e).toLongLong();
    const qint64 bruno =
        c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Bruno Lima'"), e).toLongLong();
    // The documents of those who have none yet (Bruno's come with the company in use).
    for (const qint64 pessoa :
         {ana,
          c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Davi Rocha'"), e).toLongLong()})
        testdata::documento(c, pessoa).cria();
    // A behavioural analysis of each employee without one: the people a team is formed from.
    for (const qint64 pessoa : {ana, bruno})
        if (c.scalar(u("SELECT COUNT(*) FROM HistoricoAPR WHERE ColaboradorID = :p"), {{u("p"), pessoa}}).toInt() == 0)
            testdata::analise(c, empresa, pessoa).fatores(u("8"), u("-3"), u("5"), u("2")).cria();
    // The company's team-development package (the sweeps' seed gives every company one), with a meeting.
    const qint64 pacote =
        c.scalar(u("SELECT MIN(GestaoEncontroID) FROM GestaoEncontro WHERE EmpresaID = :e"), e).toLongLong();
    if (pacote <= 0) throw std::logic_error("the sweeps' seed holds no team-development package");
    const qint64 encontro = testdata::linha(c, u("GestaoEncontroEncontro"))
                                .com(u("GestaoEncontroID"), pacote)
                                .com(u("EncontroNum"), 1)
                                .com(u("Data"), QDate(2024, 4, 2))
                                .com(u("Tema"), u("Abertura"))
                                .cria();
    testdata::linha(c, u("GestaoEncontroEncontroTarefa"))
        .com(u("GestaoEncontroEncontroID"), encontro)
        .com(u("Tarefa"), u("Mapear os processos"))
        .cria();
    testdata::linha(c, u("GestaoEncontroEncontroLicao"))
        .com(u("GestaoEncontroEncontroID"), encontro)
        .com(u("Licao"), u("Ouvir antes de propor"))
        .cria();
    // What the saves ask of the rows they store: the company's registration
    // number, a benefit's kind of value, a holiday of the year the list shows.
    c.execute(u("UPDATE Empresa SET CNPJ = '11222333000181' WHERE EmpresaID = :e"), e);
    c.execute(u("UPDATE Beneficio SET TipoValor = 'Mensal' WHERE TipoValor IS NULL"));
    const int ano = QDate::currentDate().year();
    testdata::feriado(c, empresa, QDate(ano, 11, 15)).ano(ano).nome(QString::fromUtf8("Proclamação da República")).cria();
    // The first level of the position's career plan (the sweeps' seed gives it one), with a function.
    const qint64 nivel = c.scalar(u("SELECT MIN(TituloPlanoCarreiraID) FROM TituloPlanoCarreira WHERE TituloID = :t"),
                                  {{u("t"), cargo}})
                             .toLongLong();
    if (nivel <= 0) throw std::logic_error("the sweeps' seed holds no career-plan level for the position");
    testdata::linha(c, u("TituloAreaAtividade"))
        .com(u("TituloID"), cargo)
        .com(u("AreaAtividadeID"), funcao)
        .com(u("TituloPlanoCarreiraID"), nivel)
        .cria();
}

const QString kLogotipoInvalido = QString::fromUtf8("O logotipo da empresa não é uma imagem válida");

QString nomeFalha(Falha f) { return f == Falha::Logotipo ? u("logotipo inválido") : u("conexão fechada"); }

class VarreduraErros : public ::testing::Test {
protected:
    void SetUp() override {
        // The sweep paints every window after every command. Qt's raster engine
        // splits the fill of a tall area among the threads of the global pool and
        // waits for them: one thread does the same work with less handing over
        // (on a busy machine, about a third of the sweep's time). Nothing else of
        // the process uses that pool.
        threadsAntes = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        db = std::make_unique<test::TestDatabase>(Engine::SQLite);
        empresa = db->createCompany(u("Matriz Varredura"));
        usuario = test::semeiaVarredura(db->conn(), empresa);
        // A company in use: the registers whose detail pages open only on a record have one.
        test::semeiaEmUso(db->conn(), empresa);
        semeiaEmTrabalho(db->conn(), empresa);
        db->conn().forceClose();
        module = std::make_unique<test::InstalledModule>(db->settings());
        test::entraComTodosOsDireitos(empresa, usuario);
        registerAllJanelas();
        boa = dm->sqlConnMSSQL->settings();
        quebrada = boa;
        quebrada.database = QDir(QDir::tempPath()).filePath(u("talvane-sem-pasta-%1/banco.db").arg(QCoreApplication::applicationPid()));
        g_comandoAtual = &comandoAtual;
        g_atravessaram = &atravessaram;
        g_anterior = qInstallMessageHandler(vigia);
    }
    void TearDown() override {
        qInstallMessageHandler(g_anterior);
        g_comandoAtual = nullptr;
        g_atravessaram = nullptr;
        dm->sqlConnMSSQL->setSettings(boa);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
        QThreadPool::globalInstance()->setMaxThreadCount(threadsAntes);
    }

    static std::vector<Alvo> alvos() { return test::alvosRegistrados(); }

    // ---- the connection ------------------------------------------------------------------

    // Closes the central connection and points it where it cannot open again.
    void quebra() { dm->sqlConnMSSQL->setSettings(quebrada); }
    void restaura() { dm->sqlConnMSSQL->setSettings(boa); }
    // Something tried to open the connection since quebra(): opening registers
    // the connection before it fails on the missing folder.
    bool tentouAbrir() const { return QSqlDatabase::contains(dm->sqlConnMSSQL->name()); }

    // ---- what a window offers ------------------------------------------------------------

    static QList<Controle> controles(QWidget* janela) {
        QList<Controle> v;
        QMap<QString, int> vistos;
        auto chave = [&](const QString& tipo, const QObject* o, const QString& texto) {
            const QString base = QStringLiteral("%1 %2").arg(tipo, o->objectName().isEmpty() ? semAtalho(texto) : o->objectName());
            return QStringLiteral("%1#%2").arg(base).arg(vistos[base]++);
        };
        QSet<QString> textosAcoes;
        for (QAction* a : janela->findChildren<QAction*>()) {
            if (a->objectName().startsWith(u("_q_")) || a->isSeparator() || a->text().isEmpty()) continue;
            if (naoDisparados().contains(a->objectName())) continue;
            if (!a->isVisible() || !a->isEnabled()) continue;
            textosAcoes.insert(semAtalho(a->text()).toLower());
            QPointer<QAction> p = a;
            QPointer<QWidget> j = janela;
            v.push_back({chave(u("ação"), a, a->text()), a, -1, [p, j] {
                             if (p && j) test::pressionaAcao(j, p);
                         }});
        }
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!test::alcancavel(janela, b) || !b->isEnabled()) continue;
            if (b->objectName().startsWith(u("qt_"))) continue;      // the widgets' own parts
            if (qobject_cast<QAbstractItemView*>(b->parentWidget())) continue; // a table's corner: part of the table
            auto* tb = qobject_cast<QToolButton*>(b);
            if (tb && tb->defaultAction()) continue;                 // its action is fired above
            // A push button showing an action runs the action.
            if (qobject_cast<QPushButton*>(b) && textosAcoes.contains(semAtalho(b->text()).toLower())) continue;
            QPointer<QAbstractButton> p = b;
            v.push_back({chave(u("botão"), b, b->text()), b, -1, [p] { if (p) p->click(); }});
        }
        for (QComboBox* c : janela->findChildren<QComboBox*>()) {
            if (!test::alcancavel(janela, c) || !c->isEnabled() || c->count() < 2) continue;
            QPointer<QComboBox> p = c;
            v.push_back({chave(u("lista"), c, QString()), c, -1, [p] {
                             if (p && p->count() > 1) p->setCurrentIndex((p->currentIndex() + 1) % p->count());
                         }});
        }
        for (QTabWidget* t : janela->findChildren<QTabWidget*>()) {
            if (!test::alcancavel(janela, t)) continue;
            for (int i = 0; i < t->count(); ++i) {
                QPointer<QTabWidget> p = t;
                v.push_back({chave(u("aba"), t, t->tabText(i)) + QStringLiteral(":%1").arg(i), t, i, [p, i] {
                                 if (p && i < p->count() && p->isTabEnabled(i)) test::viraAba(p, i);
                             }});
            }
        }
        // A list: its first row chosen, clicked and double-clicked.
        for (QAbstractItemView* g : janela->findChildren<QAbstractItemView*>()) {
            if (!test::alcancavel(janela, g) || !g->isEnabled() || qobject_cast<QComboBox*>(g->parentWidget())) continue;
            if (qobject_cast<QHeaderView*>(g)) continue; // a part of its grid, reached with it
            QPointer<QAbstractItemView> p = g;
            v.push_back({chave(u("grade"), g, QString()), g, -1, [p] {
                             if (!p || !p->isEnabled() || !p->model() || p->model()->rowCount() == 0) return;
                             const QModelIndex i = p->model()->index(0, 0);
                             p->setCurrentIndex(i);
                             if (p) emit p->clicked(i);
                             if (p) emit p->doubleClicked(i);
                             if (auto* grade = qobject_cast<ui::DBGrid*>(p.data())) emit grade->recordDoubleClicked();
                         }});
        }
        // What is typed: a search box, a field, a date, a number.
        for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
            if (!test::alcancavel(janela, e) || !e->isEnabled() || e->isReadOnly()) continue;
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget())) continue;
            QPointer<QLineEdit> p = e;
            v.push_back({chave(u("texto"), e, QString()), e, -1, [p] {
                             if (!p) return;
                             const QString t = p->text() + u("a");
                             p->setText(t);
                             if (p) emit p->textEdited(t);
                             if (p) emit p->editingFinished();
                         }});
        }
        for (QAbstractSpinBox* e : janela->findChildren<QAbstractSpinBox*>()) {
            if (!test::alcancavel(janela, e) || !e->isEnabled() || e->isReadOnly()) continue;
            QPointer<QAbstractSpinBox> p = e;
            v.push_back({chave(u("passo"), e, QString()), e, -1, [p] {
                             if (p) p->stepBy(1);
                             if (p) emit p->editingFinished();
                         }});
        }
        return v;
    }

    // ---- opening ----------------------------------------------------------------------

    QWidget* abre(const Alvo& a, QString* motivo) {
        QWidget* w = test::criaAlvo(a, dm->sessao, motivo);
        if (!w) return nullptr;
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        escolhePrimeirasLinhas(w);
        return w;
    }

    // Steps a clerk takes in a window before its other commands have anything
    // to act on, with real input: run on the windows the later passes open
    // and on the one the save is tried in.
    static const QMap<QString, std::function<void(QWidget*)>>& preparos() {
        static const QMap<QString, std::function<void(QWidget*)>> m =
            {
                // A training's classes are shown for one without validity: the list shows the open ones
                // (a filter of the list itself), their first chosen after it.
                {u("actTreinamento"), [](QWidget* w) { clica(w, u("rbAbertos")); }},
                // The second step of a team's forming opens only on the people chosen in the first.
                // (the people of the position chosen, or those without one: the button the window shows).
                {u("actConstituirEquipe"),
                 [](QWidget* w) {
            for (const QString& b : {u("btnAdicionarTodosColaboradorTitulo"), u("btnAdicionarTodosColaboradorSemTitulo")})
                if (clica(w, b)) break;
                 }},
                // A format's options are removed on a format that has them: the seeded scale,
                // clicked in the list (a format the sweep itself saved may come before it).
                {u("actFormatoRespostas"),
                 [](QWidget* w) {
            if (auto* g = w->findChild<ui::DBGrid*>(u("DBGrid1"))) test::clicaRegistro(g, u("Titulo"), u("Escala de 1 a 3"));
                 }},
                                                                  };
        return m;
    }

    // A click on the button, when the window shows it; whether it did.
    static bool clica(QWidget* janela, const QString& nome) {
        auto* b = janela->findChild<QAbstractButton*>(nome);
        if (!b || !test::alcancavel(janela, b) || !test::mostra(janela, b)) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QCoreApplication::processEvents();
        return true;
    }

    QWidget* abrePreparada(const Alvo& a, QString* motivo) {
        QWidget* w = abre(a, motivo);
        if (w && preparos().contains(a.nome)) {
            executa({QString(), nullptr, -1, [&] { preparos().value(a.nome)(w); }});
            escolhePrimeirasLinhas(w);
        }
        return w;
    }

    // The window as a clerk has it before the commands: the first row of every
    // list that has rows chosen with a click (a register's detail pages open
    // only on a chosen record), then the first page of every tab in front again.
    static void escolhePrimeirasLinhas(QWidget* janela) {
        QPointer<QWidget> w = janela;
        QList<QPointer<QAbstractItemView>> listas;
        for (QAbstractItemView* g : janela->findChildren<QAbstractItemView*>())
            if (test::alcancavel(janela, g) && !qobject_cast<QHeaderView*>(g) &&
                !qobject_cast<QComboBox*>(g->parentWidget()))
                listas << g;
        for (const QPointer<QAbstractItemView>& g : listas) {
            if (!w || !w->isVisible() || !g || !g->model() || g->model()->rowCount() == 0 || g->currentIndex().isValid())
                continue;
            if (!test::mostra(w, g)) continue;
            int coluna = 0;
            if (auto* t = qobject_cast<QTableView*>(g.data()))
                while (coluna < g->model()->columnCount() && t->isColumnHidden(coluna)) ++coluna;
            if (coluna >= g->model()->columnCount()) continue;
            const QModelIndex i = g->model()->index(0, coluna);
            g->scrollTo(i);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            QCoreApplication::processEvents();
        }
        if (w)
            for (QTabWidget* t : w->findChildren<QTabWidget*>())
                if (t->count() > 0 && t->currentIndex() != 0 && t->isTabEnabled(0)) test::viraAba(t, 0);
        QCoreApplication::processEvents();
    }

    // Windows a command left open beside the one swept (modeless windows) are closed.
    static void fechaOutras(const QSet<QWidget*>& antes) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !antes.contains(t)) {
                t->close();
                if (!test::parteDeUmControle(t)) t->deleteLater();
            }
    }

    static bool avisou(const ui::ScriptedMessages& msgs) {
        for (const ui::RecordedMessage& m : msgs.recorded)
            if (m.kind == u("show") || m.kind == u("notice")) return true;
        return false;
    }

    struct Resultado {
        QStringList escaparam;     // window / command: error
        QStringList semAviso;      // reached the database, failed, said nothing
        QStringList naoAbertas;    // window: reason
        QList<test::NaoAlcancado> fora; // what was not run, and why
        QStringList perderam;           // a save that failed and took what was typed with it
        int janelas = 0, disparos = 0, falharamComAviso = 0, salvamentos = 0;
    };

    // ---- a save that fails ------------------------------------------------------------------

    // A command of the window by its caption, shown and enabled: a button the
    // user clicks, else an action of the window.
    static QObject* comando(QWidget* janela, const std::function<bool(const QString&)>& casa) {
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || b->window() != janela) continue;
            auto* tb = qobject_cast<QToolButton*>(b);
            if (casa(semAtalho(tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text()))) return b;
        }
        for (QAction* a : janela->findChildren<QAction*>())
            if (a->isVisible() && a->isEnabled() && casa(semAtalho(a->text()))) return a;
        return nullptr;
    }

    static void aciona(QWidget* janela, QObject* c) {
        if (auto* b = qobject_cast<QAbstractButton*>(c)) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        else if (auto* a = qobject_cast<QAction*>(c)) test::pressionaAcao(janela, a);
        QCoreApplication::sendPostedEvents();
    }

    // A command that stores the record: "Salvar", "Gravar" ("Salvar Tipo"...),
    // not one that writes a file.
    static bool salva(const QString& t) {
        if (!t.startsWith(u("Salvar")) && !t.startsWith(u("Gravar"))) return false;
        return !t.contains(u("PDF")) && !t.contains(QString::fromUtf8("Relatório"));
    }

    static bool temSalvar(QWidget* janela) {
        for (QAction* a : janela->findChildren<QAction*>())
            if (salva(semAtalho(a->text()))) return true;
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            if (salva(semAtalho(b->text()))) return true;
        return false;
    }

    // Where a mark was typed: the record's dataset and column, and the widget.
    struct Digitacao {
        QPointer<ClientDataSet> ds;
        QString campo, onde;
        explicit operator bool() const { return !ds.isNull(); }
    };

    // The dataset behind a field or a cell takes what the user types.
    static bool registroDoBanco(Field* f) {
        if (!f || !f->isData() || f->readOnly) return false;
        if (f->dataType() != FieldType::String && f->dataType() != FieldType::Memo) return false;
        ClientDataSet* ds = f->dataSet();
        return ds && ds->active() && !ds->readOnly() && ds->connection() && !ds->commandText().isEmpty();
    }

    // Types a mark at the end of the first such field the window shows (its
    // page brought forward), else of its first such memo, else into the first
    // such cell of its grids (a click on the cell, F2, the mark, Enter).
    static Digitacao digitaNoPrimeiroCampo(QWidget* janela, const QString& marca, const QString& so = QString()) {
        const auto doRegistro = [&so](Field* f) {
            return registroDoBanco(f) && (so.isEmpty() || f->dataSet()->objectName() == so);
        };
        // A record of a page of its own is read as its page comes forward.
        if (!so.isEmpty()) visitaPaginas(janela);
        if (!janela->isVisible()) return {};
        QList<QPointer<QLineEdit>> campos;
        for (QLineEdit* e : janela->findChildren<QLineEdit*>())
            if (ui::FieldBinding* b = ui::bindingOf(e);
                b && b->acceptsInput() && e->inputMask().isEmpty() && doRegistro(b->field()) && test::alcancavel(janela, e))
                campos << e;
        for (const QPointer<QLineEdit>& e : campos) {
            if (!e || !janela->isVisible() || !test::mostra(janela, e) || !e->isEnabled() || e->isReadOnly()) continue;
            const QString antes = e->text();
            QApplication::setActiveWindow(janela);
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(std::min(4, e->width() / 2), e->height() / 2));
            if (!e) continue;
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClicks(e, marca);
            QCoreApplication::processEvents();
            if (e && e->text() == antes + marca)
                if (ui::FieldBinding* b = ui::bindingOf(e))
                    return {b->field()->dataSet(), b->field()->fieldName(), e->objectName()};
        }
        QList<QPointer<QPlainTextEdit>> memos;
        for (QPlainTextEdit* m : janela->findChildren<QPlainTextEdit*>())
            if (ui::FieldBinding* b = ui::bindingOf(m);
                b && b->acceptsInput() && doRegistro(b->field()) && test::alcancavel(janela, m))
                memos << m;
        for (const QPointer<QPlainTextEdit>& m : memos) {
            if (!m || !janela->isVisible() || !test::mostra(janela, m) || !m->isEnabled() || m->isReadOnly()) continue;
            const QString antes = m->toPlainText();
            QApplication::setActiveWindow(janela);
            QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
            if (!m) continue;
            QTest::keyClick(m, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(m, marca);
            QCoreApplication::processEvents();
            if (m && m->toPlainText() == antes + marca)
                if (ui::FieldBinding* b = ui::bindingOf(m))
                    return {b->field()->dataSet(), b->field()->fieldName(), m->objectName()};
        }
        QList<QPointer<ui::DBGrid>> grades;
        for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>())
            if (test::alcancavel(janela, g) && !g->readOnly()) grades << g;
        for (const QPointer<ui::DBGrid>& g : grades) {
            // Its page brought forward first: a detail list reads its rows as its page comes forward.
            if (!g || !janela->isVisible() || !test::mostra(janela, g) || !g || !g->model() || g->model()->rowCount() == 0)
                continue;
            for (int coluna = 0; g && coluna < g->model()->columnCount(); ++coluna) {
                const QModelIndex i = g->model()->index(0, coluna);
                Field* f = g->fieldAt(coluna);
                if (g->isColumnHidden(coluna) || !(g->model()->flags(i) & Qt::ItemIsEditable) || !doRegistro(f)) continue;
                const QPointer<ClientDataSet> ds = f->dataSet();
                const QString campo = f->fieldName();
                QApplication::setActiveWindow(janela);
                g->scrollTo(i);
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
                if (!g) break;
                QTest::keyClick(g, Qt::Key_F2);
                QLineEdit* ed = test::editorSobreACelula<QLineEdit>(g, i);
                if (!ed) continue;
                QTest::keyClick(ed, Qt::Key_End);
                QTest::keyClicks(ed, marca);
                QTest::keyClick(ed, Qt::Key_Return);
                QCoreApplication::processEvents();
                Field* agora = ds && ds->active() ? ds->findField(campo) : nullptr;
                if (agora && agora->asString().endsWith(marca)) return {ds, campo, g->objectName()};
            }
        }
        return {};
    }

    // Every page of the window visited, as the user clicks through them: a page
    // reads its records as it comes forward.
    static void visitaPaginas(QWidget* janela) {
        QPointer<QWidget> w = janela;
        QList<QPointer<QTabWidget>> abas;
        for (QTabWidget* t : janela->findChildren<QTabWidget*>()) abas << t;
        for (const QPointer<QTabWidget>& t : abas)
            for (int i = 0; w && t && i < t->count(); ++i)
                if (test::alcancavel(janela, t) && test::mostra(janela, t) && t->isTabEnabled(i) && t->isTabVisible(i))
                    test::viraAba(t, i);
    }

    // The records of the window the user types text into: the datasets behind
    // its text fields, memos and grid cells of rows read from the database.
    static QStringList registros(QWidget* janela) {
        QPointer<QWidget> w = janela;
        visitaPaginas(janela);
        if (!w) return {};
        QStringList v;
        const auto nota = [&v](Field* f) {
            if (registroDoBanco(f) && !f->dataSet()->objectName().isEmpty() && !v.contains(f->dataSet()->objectName()))
                v << f->dataSet()->objectName();
        };
        for (QWidget* x : janela->findChildren<QWidget*>())
            if (ui::FieldBinding* b = ui::bindingOf(x);
                b && test::alcancavel(janela, x) && (qobject_cast<QLineEdit*>(x) || qobject_cast<QPlainTextEdit*>(x)))
                nota(b->field());
        for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>())
            if (test::alcancavel(janela, g) && !g->readOnly() && g->model())
                for (int coluna = 0; coluna < g->model()->columnCount(); ++coluna)
                    if (!g->isColumnHidden(coluna)) nota(g->fieldAt(coluna));
        return v;
    }

    // The button that starts a row of the record `registro` where its list or
    // fields are ("Novo", "Nova", "Adicionar", "Incluir" beside them, on their
    // page), its page brought forward; null when there is none.
    static QAbstractButton* novoDoRegistro(QWidget* janela, const QString& registro) {
        QWidget* alvo = nullptr;
        for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>())
            if (!alvo && g->dataSet() && g->dataSet()->objectName() == registro && test::alcancavel(janela, g)) alvo = g;
        for (QWidget* x : janela->findChildren<QWidget*>())
            if (ui::FieldBinding* b = ui::bindingOf(x);
                !alvo && b && b->field() && b->field()->dataSet()->objectName() == registro && test::alcancavel(janela, x))
                alvo = x;
        if (!alvo || !test::mostra(janela, alvo)) return nullptr;
        // The nearest that sits beside it: in its own panel first, then wider, within its page.
        for (QWidget* p = alvo->parentWidget(); p; p = p->parentWidget()) {
            for (QAbstractButton* b : p->findChildren<QAbstractButton*>()) {
                if (!b->isVisible() || !b->isEnabled()) continue;
                const QString t = textoDe(b);
                for (const QString& inicio : {u("Novo"), u("Nova"), u("Adicionar"), u("Incluir")})
                    if (t.startsWith(inicio)) return b;
            }
            if (p == janela || qobject_cast<QStackedWidget*>(p->parentWidget())) break;
        }
        return nullptr;
    }

    // The save commands the window shows enabled now, "Salvar" itself first.
    static QList<QPointer<QObject>> comandosSalvar(QWidget* janela) {
        QList<QPointer<QObject>> v;
        QSet<QAction*> porBotao;
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            auto* tb = qobject_cast<QToolButton*>(b);
            if (tb && tb->defaultAction()) porBotao.insert(tb->defaultAction());
            if (!b->isVisible() || !b->isEnabled() || b->window() != janela) continue;
            if (salva(semAtalho(tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text()))) v << b;
        }
        for (QAction* a : janela->findChildren<QAction*>())
            if (!porBotao.contains(a) && a->isVisible() && a->isEnabled() && salva(semAtalho(a->text()))) v << a;
        std::stable_sort(v.begin(), v.end(), [](const QPointer<QObject>& x, const QPointer<QObject>& y) {
            return (textoDe(x) == u("Salvar") ? 0 : 1) < (textoDe(y) == u("Salvar") ? 0 : 1);
        });
        return v;
    }

    static QString textoDe(QObject* c) {
        if (auto* a = qobject_cast<QAction*>(c)) return semAtalho(a->text());
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (!b) return QString();
        auto* tb = qobject_cast<QToolButton*>(b);
        return semAtalho(tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text());
    }

    // The record's Save with the connection closed: a mark typed at the end
    // of the first text field of a record the window shows (after its "Novo"
    // when it shows none to type into), then its save commands pressed in turn
    // as the connection fails, until one reaches the database or says
    // something (a save of another record of the window has nothing to save).
    // The user must be told, and what he typed must still be in the record on
    // screen, to be saved again.
    // Each record of the window is tried in turn (`registro`, a dataset's
    // name; empty: the first the window offers); the record saved, if any.
    QString tentaSalvar(const Alvo& a, ui::ScriptedMessages& msgs, Resultado& r, const QString& registro = QString()) {
        QString salvo;
        QString motivo;
        QPointer<QWidget> w = abrePreparada(a, &motivo);
        if (!w) return salvo;
        const QString marca = u("Zq");
        const bool oferece = temSalvar(w);
        Digitacao b = digitaNoPrimeiroCampo(w, marca, registro);
        if (!b && w && registro.isEmpty()) {
            if (QObject* novo = comando(w, [](const QString& t) { return t == u("Novo"); })) {
                executa({QString(), nullptr, -1, [w, novo] { aciona(w, novo); }});
                if (w) b = digitaNoPrimeiroCampo(w, marca);
            }
        }
        if (!b && w && !registro.isEmpty())
            if (QAbstractButton* novo = novoDoRegistro(w, registro)) {
                executa({QString(), nullptr, -1, [w, novo] { aciona(w, novo); }});
                if (w) b = digitaNoPrimeiroCampo(w, marca, registro);
            }
        bool salvou = false;
        const QList<QPointer<QObject>> salvamentos = b && w ? comandosSalvar(w) : QList<QPointer<QObject>>();
        for (const QPointer<QObject>& salvar : salvamentos) {
            if (!salvar || !w || !w->isVisible()) break;
            if (auto* x = qobject_cast<QWidget*>(salvar.data()); x && (!x->isVisible() || !x->isEnabled())) continue;
            if (auto* x = qobject_cast<QAction*>(salvar.data()); x && (!x->isVisible() || !x->isEnabled())) continue;
            comandoAtual =
                QStringLiteral("%1 / salvar «%2» depois de digitar em %3.%4").arg(a.nome, textoDe(salvar), b.onde, b.campo);
            const QWidgetList abertas = QApplication::topLevelWidgets();
            const QSet<QWidget*> antes(abertas.cbegin(), abertas.cend());
            const int atravessaramAntes = int(atravessaram.size());
            quebra();
            msgs.clear();
            // The user who presses Save confirms it when asked.
            msgs.answers = QQueue<bool>({true, true, true});
            const QPointer<QObject> p = salvar;
            const QString erro = executa({QString(), salvar, -1, [w, p] {
                                              if (p && w) aciona(w, p);
                                          }});
            msgs.answers.clear();
            const bool tentou = tentouAbrir();
            restaura();
            // What was typed is still in the record: in its edit, or among the changes not yet applied.
            Field* f = b.ds && b.ds->active() ? b.ds->findField(b.campo) : nullptr;
            const bool guardou = f && f->asString().endsWith(marca);
            const bool disse = avisou(msgs) || !erro.isEmpty() || atravessaram.size() > atravessaramAntes;
            if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
                std::cerr << comandoAtual.toStdString() << (tentou ? ": falhou" : ": não chegou ao banco")
                          << (avisou(msgs) ? ", com aviso" : ", sem aviso") << (guardou ? "" : ", sem o digitado") << " "
                          << msgs.texts().join(u(" / ")).toStdString() << "\n";
            executa({QString(), nullptr, -1, [antes] { fechaOutras(antes); }});
            if (!tentou && !disse && guardou) continue; // not this record's save
            salvou = true;
            salvo = b.ds ? b.ds->objectName() : QString();
            ++r.salvamentos;
            if (!erro.isEmpty()) r.escaparam << QStringLiteral("%1: %2").arg(comandoAtual, erro);
            else if (atravessaram.size() > atravessaramAntes)
                r.escaparam << QStringLiteral("%1: atravessou o laço de eventos").arg(comandoAtual);
            else if (tentou && !avisou(msgs)) r.semAviso << comandoAtual;
            else if (tentou) ++r.falharamComAviso;
            if (!guardou)
                r.perderam << QStringLiteral("%1: %2").arg(comandoAtual,
                                                           f ? QStringLiteral("o registro mostra «%1»").arg(f->asString())
                                                             : u("o registro não está mais aberto"));
            break;
        }
        if (!salvou && oferece)
            r.fora.push_back({a.nome, registro.isEmpty() ? u("salvar") : u("salvar ") + registro,
                              b ? QStringLiteral("nenhum Salvar levou ao banco o digitado em %1").arg(b.onde)
                                : u("nenhum campo de texto de um registro para digitar")});
        // The user gives the edit up before he closes the window.
        if (w && w->isVisible())
            if (QObject* cancelar = comando(w, [](const QString& t) { return t == u("Cancelar"); }))
                executa({QString(), nullptr, -1, [w, cancelar] {
                             if (w) aciona(w, cancelar);
                         }});
        comandoAtual.clear();
        if (w) {
            executa({QString(), nullptr, -1, [w] {
                         if (w) w->close();
                     }});
            delete w.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return salvo;
    }

    // The save of every record of the window the user types into.
    void tentaSalvarTodos(const Alvo& a, ui::ScriptedMessages& msgs, Resultado& r) {
        QStringList feitos{tentaSalvar(a, msgs, r)};
        QString motivo;
        QStringList outros;
        if (QPointer<QWidget> w = abrePreparada(a, &motivo)) {
            outros = registros(w);
            executa({QString(), nullptr, -1, [w] {
                         if (w) w->close();
                     }});
            delete w.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const QString& registro : outros)
            if (!feitos.contains(registro)) feitos << tentaSalvar(a, msgs, r, registro);
    }

    // ---- the sweep -----------------------------------------------------------------------


    // Runs one command; the error that escaped it, if any.
    QString executa(const Controle& c) {
        try {
            c.dispara();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const Abort&) {
            return u("data::Abort escapou");
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return u("exceção desconhecida");
        }
        return QString();
    }

    void varre(Falha falha, Resultado& r, const std::vector<Alvo>& lista = alvos()) {
        const bool porJanela = qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA");
        for (const Alvo& a : lista) {
            if (naoDisparados().contains(a.nome)) continue;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            const int disparosAntes = r.disparos;
            ui::ScriptedMessages msgs;
            QString motivo;
            QPointer<QWidget> w = abre(a, &motivo);
            if (!w) {
                r.naoAbertas << QStringLiteral("%1: %2").arg(a.nome, motivo);
                r.fora.push_back({a.nome, u("(janela)"), motivo});
                continue;
            }
            ++r.janelas;
            QStringList pendentes;
            for (const Controle& c : controles(w)) pendentes << c.chave;
            // A command an earlier one hid or disabled is run on a newly
            // opened window, in a later pass; what no pass could run is listed.
            QMap<QString, QString> porque;
            // A third pass only when the second ran something.
            bool avancou = true;
            for (int passo = 0; passo < 3 && avancou && !pendentes.isEmpty(); ++passo) {
                const int antesDoPasso = r.disparos;
                if (passo > 0) {
                    if (w) delete w.data();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    w = abrePreparada(a, &motivo);
                    if (!w) break;
                }
                const QStringList chaves = pendentes;
                pendentes.clear();
                for (const QString& chave : chaves) {
                    if (!w || !w->isVisible()) {
                        delete w.data();
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        w = passo > 0 ? abrePreparada(a, &motivo) : abre(a, &motivo);
                        if (!w) break;
                    }
                    Controle c;
                    for (const Controle& x : controles(w))
                        if (x.chave == chave) c = x;
                    auto* alvoWidget = qobject_cast<QWidget*>(c.objeto.data());
                    // In a later pass, what the window at hand cannot show is tried on a newly
                    // opened one, prepared, then (for a window with steps of its own) as it opens.
                    for (int nova = 0; nova < (preparos().contains(a.nome) ? 2 : 1); ++nova) {
                        if (passo == 0 || (c.dispara && (!alvoWidget || test::mostra(w, alvoWidget)))) break;
                        delete w.data();
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        w = nova == 0 ? abrePreparada(a, &motivo) : abre(a, &motivo);
                        if (!w) break;
                        c = Controle();
                        for (const Controle& x : controles(w))
                            if (x.chave == chave) c = x;
                        alvoWidget = qobject_cast<QWidget*>(c.objeto.data());
                    }
                    if (!w) break;
                    if (!c.dispara || (alvoWidget && !test::mostra(w, alvoWidget))) {
                        porque[chave] = c.dispara ? u("não se mostra habilitado") : u("não está habilitado na janela");
                        pendentes << chave;
                        continue;
                    }
                    const QWidgetList abertas = QApplication::topLevelWidgets();
                    const QSet<QWidget*> antes(abertas.cbegin(), abertas.cend());
                    comandoAtual = QStringLiteral("%1 / %2").arg(a.nome, chave);
                    const int atravessaramAntes = int(atravessaram.size());
                    if (falha == Falha::Conexao) quebra();
                    msgs.clear();
                    const QString erro = executa(c);
                    ++r.disparos;
                    bool tentou = false;
                    if (falha == Falha::Conexao) {
                        tentou = tentouAbrir();
                        restaura();
                    }
                    if (!erro.isEmpty()) r.escaparam << QStringLiteral("%1: %2").arg(comandoAtual, erro);
                    else if (atravessaram.size() > atravessaramAntes)
                        r.escaparam << QStringLiteral("%1: atravessou o laço de eventos").arg(comandoAtual);
                    else if (tentou && !avisou(msgs)) r.semAviso << comandoAtual;
                    else if (tentou || (falha == Falha::Logotipo && msgs.saw(kLogotipoInvalido))) ++r.falharamComAviso;
                    const QString erroAoFechar = executa({QString(), nullptr, -1, [antes] { fechaOutras(antes); }});
                    if (!erroAoFechar.isEmpty())
                        r.escaparam << QStringLiteral("%1 (janela aberta pelo comando, ao fechar): %2")
                                           .arg(comandoAtual, erroAoFechar);
                    // After an escape the window is in no known state: a new one for the next command.
                    if (!erro.isEmpty() && w) w->hide();
                }
                avancou = passo == 0 || r.disparos > antesDoPasso;
            }
            // A tab bar's scroll arrows show only while its tabs do not fit: parts of the bar.
            for (const QString& chave : pendentes)
                if (!chave.contains(u("ScrollLeftButton")) && !chave.contains(u("ScrollRightButton")))
                    r.fora.push_back({a.nome, chave, porque.value(chave)});
            comandoAtual.clear();
            if (w) {
                const QString erro = executa({QString(), nullptr, -1, [w] { if (w) w->close(); }});
                if (!erro.isEmpty()) r.escaparam << QStringLiteral("%1 / fechar: %2").arg(a.nome, erro);
                delete w.data();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (falha == Falha::Conexao) tentaSalvarTodos(a, msgs, r);
            if (porJanela)
                std::cerr << a.nome.toStdString() << ": " << r.disparos - disparosAntes << " comandos, "
                          << relogioJanela.elapsed() << " ms\n";
        }
    }

    void relata(Falha falha, const Resultado& r, qint64 ms) {
        std::cerr << "Varredura de erros (" << nomeFalha(falha).toStdString() << "): " << r.janelas << " janelas, "
                  << r.disparos << " comandos, " << r.salvamentos << " salvamentos, " << r.falharamComAviso
                  << " falharam com aviso, " << ms << " ms\n";
        if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
            std::cerr << "Não abertas:\n  " << r.naoAbertas.join(u("\n  ")).toStdString() << "\n";
        EXPECT_TRUE(r.escaparam.isEmpty()) << r.escaparam.size() << " comandos deixam escapar um erro ("
                                           << nomeFalha(falha).toStdString() << "):\n  "
                                           << r.escaparam.join(u("\n  ")).toStdString();
        EXPECT_TRUE(r.semAviso.isEmpty()) << r.semAviso.size() << " comandos falham sem aviso ("
                                          << nomeFalha(falha).toStdString() << "):\n  "
                                          << r.semAviso.join(u("\n  ")).toStdString();
        EXPECT_TRUE(r.perderam.isEmpty()) << r.perderam.size() << " salvamentos que falham perdem o digitado:\n  "
                                          << r.perderam.join(u("\n  ")).toStdString();
        EXPECT_GT(r.janelas, 0);
        const QStringList sem = test::relataNaoAlcancados(u("erros"), r.fora);
        EXPECT_TRUE(sem.isEmpty())
            << "comandos que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
            << sem.join(u("\n  ")).toStdString();
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::InstalledModule> module;
    int empresa = 0, usuario = 0;
    ConnectionSettings boa, quebrada;
    QString comandoAtual;
    QStringList atravessaram;
    int threadsAntes = 0;
};

// The two runs are entries of their own, run side by side.
class VarreduraErrosLogotipo : public VarreduraErros {};
class VarreduraErrosConexao : public VarreduraErros {};

TEST_F(VarreduraErrosLogotipo, NoCommandEndsTheClientWithALogoThatIsNoPicture) {
    // A loan instalment due today: the instalment report gets as far as its header.
    SqlConnection& cn = db->conn();
    const qint64 ana = cn.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = :n"),
                                 {{u("e"), empresa}, {u("n"), u("Ana Souza")}}).toLongLong();
    const qint64 emprestimo = testdata::linha(cn, u("Emprestimo")).com(u("EmpresaID"), empresa).com(u("ColaboradorID"), ana)
                                  .com(u("Titulo"), u("Carro")).cria();
    testdata::linha(cn, u("EmprestimoParcela")).com(u("EmprestimoID"), emprestimo)
        .com(u("DataVencimento"), QDate::currentDate()).com(u("Valor"), 100.0).cria();
    db->conn().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"),
                       {{u("l"), QByteArray("isto nao e uma imagem")}, {u("e"), empresa}});
    db->conn().forceClose();
    QElapsedTimer relogio;
    relogio.start();
    Resultado r;
    varre(Falha::Logotipo, r);
    relata(Falha::Logotipo, r, relogio.elapsed());
    EXPECT_GT(r.falharamComAviso, 0);   // some report got as far as the logo and said so
}

TEST_F(VarreduraErrosConexao, NoCommandEndsTheClientOrFailsSilentlyWithTheConnectionClosed) {
    QElapsedTimer relogio;
    relogio.start();
    Resultado r;
    varre(Falha::Conexao, r);
    relata(Falha::Conexao, r, relogio.elapsed());
    EXPECT_GT(r.falharamComAviso, 0);
}

// A window of this test only: one command lets its error leave the
// handler, one reads the database and keeps quiet when that fails, and one
// reads it and says so.
QWidget* janelaErrosPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraErros"));
    auto* l = new QVBoxLayout(w);
    auto botao = [&](const QString& nome, const QString& texto, std::function<void()> f) {
        auto* b = new QPushButton(texto, w);
        b->setObjectName(nome);
        QObject::connect(b, &QPushButton::clicked, w, f);
        l->addWidget(b);
    };
    auto le = [] { dm->sqlConnMSSQL->scalar(u("SELECT COUNT(*) FROM Empresa")); };
    botao(u("btnEscapa"), u("&Escapar"), [] { throw std::runtime_error("erro deixado escapar"); });
    botao(u("btnCala"), u("&Calar"), [le] {
        try {
            le();
        } catch (const std::exception&) {
        }
    });
    botao(u("btnAvisa"), u("&Avisar"), [le] {
        try {
            le();
        } catch (const std::exception& e) {
            ui::showError(QString::fromUtf8(e.what()));
        }
    });
    return w;
}

// The sweep names the command whose error escapes and the one that fails
// without a word; the one that tells the user passes.
TEST_F(VarreduraErrosConexao, ReportsAnEscapedErrorAndASilentFailure) {
    const std::vector<Alvo> plantada = {{u("frmVarreduraErros"), janelaErrosPlantada}};
    Resultado r;
    varre(Falha::Conexao, r, plantada);
    EXPECT_EQ(r.janelas, 1);
    EXPECT_EQ(r.disparos, 3);
    ASSERT_EQ(r.escaparam.size(), 1) << r.escaparam.join(u("\n")).toStdString();
    EXPECT_TRUE(r.escaparam[0].startsWith(u("frmVarreduraErros / botão btnEscapa#0: erro deixado escapar")))
        << r.escaparam[0].toStdString();
    EXPECT_EQ(r.semAviso, QStringList{u("frmVarreduraErros / botão btnCala#0")});
    EXPECT_EQ(r.falharamComAviso, 1);   // btnAvisa
}

// A record window of this test only: the company's name and a Save that,
// failing, tells the user and keeps what he typed for the next try, or
// (`perde`) tells him and throws it away.
class JanelaSalvarPlantada : public test::JanelaNomeEmpresa {
public:
    JanelaSalvarPlantada(bool perde, int empresa)
        : JanelaNomeEmpresa(perde ? u("frmVarreduraSalvarPerde") : u("frmVarreduraSalvarGuarda"), empresa), perde_(perde) {}

private:
    void grava() override {
        try {
            ds_->checkBrowseMode();
            ds_->applyUpdatesOrAbort(0);
        } catch (const std::exception& e) {
            if (perde_) ds_->cancelUpdates();
            ui::showError(QString::fromUtf8(e.what()));
        }
    }
    bool perde_;
};

// The sweep types into the record, presses its Save as the connection fails,
// and names the save that throws the typing away; the one that keeps it passes.
TEST_F(VarreduraErrosConexao, ReportsASaveThatLosesWhatWasTypedWhenItFails) {
    const int e = empresa;
    const std::vector<Alvo> plantadas = {
        {u("frmVarreduraSalvarPerde"), [e](QWidget*, Sessao&) { return new JanelaSalvarPlantada(true, e); }},
        {u("frmVarreduraSalvarGuarda"), [e](QWidget*, Sessao&) { return new JanelaSalvarPlantada(false, e); }}};
    Resultado r;
    varre(Falha::Conexao, r, plantadas);
    EXPECT_EQ(r.janelas, 2);
    EXPECT_EQ(r.salvamentos, 2);
    EXPECT_TRUE(r.escaparam.isEmpty()) << r.escaparam.join(u("\n")).toStdString();
    EXPECT_TRUE(r.semAviso.isEmpty()) << r.semAviso.join(u("\n")).toStdString();
    ASSERT_EQ(r.perderam.size(), 1) << r.perderam.join(u("\n")).toStdString();
    EXPECT_TRUE(r.perderam[0].startsWith(
        u("frmVarreduraSalvarPerde / salvar «Salvar» depois de digitar em edtNome.NomeFantasia: o registro mostra ")))
        << r.perderam[0].toStdString();
}

} // namespace

// The list-and-detail record window over a real database: its layout, the
// record cycle with the status bar, applying on post, deletions pending until
// the next post or the closing, the closing rules, the filter bar and the
// update-error dialog's choices.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::clicaAba;
using talvane::test::retrato;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Runs windows derived from TfrmCadSimples on a temporary database and compares what the user sees
// with what the server holds. The fixture creates the company, its locations and the module; a
// test opens a window, acts through keys, clicks or actions, then checks the status bar, the
// dataset and noBanco(). ScriptedMessages stands in for the user, so answers are queued and dialog
// handlers registered before the action that asks. The counts and positions expected rest on two
// locations, "Almoxarifado" before "Matriz" in title order.
const QString kContagem = QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE EmpresaID = :EmpresaID");
const QString kDelete = QStringLiteral("Tem certeza que deseja excluir este registro?");
const QString kDescarta = QStringLiteral("O registro não foi salvo. Deseja descartar as alterações e fechar a janela?");

// A record window over the company's work locations, written the way the
// system's windows derive from the base.
class TfrmLocalTeste : public TfrmCadSimples {
public:
    // Whether the count statement is set before or after inicializa(), which already runs the
    // count.
    enum class Ordem { ContagemAntes, ContagemDepois };
    // The statements and inicializa() come first, then the parameter and the opening, and last the
    // field on the detail page, which binds to the already open dataset.
    explicit TfrmLocalTeste(Ordem ordem = Ordem::ContagemAntes) : TfrmCadSimples(dm->sessao) {
        setWindowTitle(QStringLiteral("Locais de Trabalho"));
        cdsPadrao->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, EmpresaID, Titulo, Obs FROM LocalTrabalho "
                                                 "WHERE EmpresaID = :EmpresaID ORDER BY Titulo"));
        if (ordem == Ordem::ContagemAntes) {
            // Set first, so the count made by inicializa() finds a statement to run.
            sSQLTotRegistro = kContagem;
            inicializa();
        } else {
            // Here the count runs with no statement;
            // CountStatementSetAfterTheBaseCreationGivesAnErrorBox expects an error box for it.
            inicializa();
            sSQLTotRegistro = kContagem;
        }
        // The SELECT filters by this parameter, so it has to be set before the dataset opens.
        cdsPadrao->setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsPadrao->open();
        auto* l = new QVBoxLayout(tabDetalhe);
        // digitaTitulo() finds the field by this object name, so other windows of the tests use
        // the same one.
        l->addWidget(ui::campoTexto(tabDetalhe, QStringLiteral("edtTitulo"), dtsPadrao, QStringLiteral("Titulo")));
        l->addStretch();
    }
    using TfrmCadSimples::cdsPadraoAfterScroll;
    // Counts the runs of the new-record hook, to show that one command starts one record.
    int novos = 0;

protected:
    // The base's reaction runs first; then the company is filled in, because no field on the page
    // offers it and a row of another company would not match the list's filter.
    void cdsPadraoNewRecord() override {
        TfrmCadSimples::cdsPadraoNewRecord();
        ++novos;
        cdsPadrao->fieldByName(QStringLiteral("EmpresaID")).setValue(dm->EmpresaID);
    }
};

// Keeps one database, one module and at most one recorded window per test. The tests look up the
// window's controls by object name.
class CadSimplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        empresa = db->createCompany();
        // "Matriz" is inserted first, but the list orders by title, so "Almoxarifado" is record 1
        // and the one current on opening.
        for (const char* t : {"Matriz", "Almoxarifado"}) testdata::localTrabalho(db->conn(), empresa).titulo(QString::fromUtf8(t)).cria();
        // Another company's location is not counted.
        const int outra = db->createCompany(QStringLiteral("Outra"));
        testdata::localTrabalho(db->conn(), outra).titulo(QStringLiteral("Filial")).cria();
        // Ends the test's own connection before the module is set up on the same database.
        db->conn().forceClose();
        ConnectionSettings web;   // the web database is not configured
        web.engine = Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        // The windows read the company from the module when they are constructed, so it is set
        // before abre().
        dm->EmpresaID = empresa;
    }
    void TearDown() override {
        // The window was built with the module's session and must go first.
        if (frm) delete frm.data();
        module.reset();
    }

    // Replaces the recorded window without deleting the former one, so a test that opens several
    // deletes each before the next call.
    TfrmLocalTeste* abre(TfrmLocalTeste::Ordem ordem = TfrmLocalTeste::Ordem::ContagemAntes) {
        frm = new TfrmLocalTeste(ordem);
        frm->show();
        return static_cast<TfrmLocalTeste*>(frm.data());
    }
    // Lets the window's deferred deletion happen.
    static void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Counts the company's rows through the test's own connection, so it sees what reached the
    // server and not what the window merely holds. The extra condition is appended to the WHERE
    // clause as it is and must begin with " AND".
    int noBanco(const QString& where = QString()) {
        QVariantMap p{{QStringLiteral("e"), empresa}};
        const QVariant n = db->conn().scalar(
            QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE EmpresaID = :e") + where, p);
        db->conn().forceClose();
        return n.toInt();
    }
    // Panel 0 holds the total, panel 1 the position and panel 2 the state of the record.
    QString painel(int i) const { return frm->stsPadraoPanel(i)->text(); }
    // The window's records: its own dataset, or the module's it was given.
    ClientDataSet* registros() const { return test::controle<DataSource>(frm, "dtsPadrao")->dataSet(); }
    // The title typed over in its field on the detail page, the page brought
    // forward first (typing starts the edit of a saved record).
    void digitaTitulo(const QString& titulo) {
        auto* paginas = test::controle<QTabWidget>(frm, "pgcPadrao");
        // The tab is clicked only when the detail page is not in front yet, as after a new record,
        // which brings it forward itself.
        if (paginas->currentWidget() != test::controle<QWidget>(frm, "tabDetalhe"))
            clicaAba(paginas, test::controle<QWidget>(frm, "tabDetalhe"));
        auto* campo = test::controle<QLineEdit>(frm, "edtTitulo");
        talvane::test::clicaNoCampo(campo);
        // Replaces the whole text of the field; an empty title clears it, which the failure tests
        // use to make the server refuse the record.
        talvane::test::substituiNoCampo(campo, titulo);
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0;
    ScriptedMessages msgs;
    // Typed as the base class because several window classes are stored here. It turns null when
    // the window is deleted, which the closing tests rely on.
    QPointer<TfrmCadSimples> frm;
};

// An update-error dialog answer: picks the action and returns OK.
std::function<int(QDialog*)> responde(ReconcileAction action) {
    // The action is captured by value, since the handler runs after this function has returned.
    return [action](QDialog* d) {
        static_cast<UpdateErrorDialog*>(d)->setAction(action);
        return int(QDialog::Accepted);
    };
}

TEST_F(CadSimplesTest, LayoutNamesAndFirstCounts) {
    auto* f = abre();
    // The descendant's title replaces the base's one.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Locais de Trabalho"));
    // A bare base window shows the title and the size a descendant starts from.
    auto* base = new TfrmCadSimples(dm->sessao);
    EXPECT_EQ(base->windowTitle(), QStringLiteral("Form Padrão Simples"));
    EXPECT_EQ(base->size(), QSize(776, 499));
    delete base;

    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->objectName(), QStringLiteral("pgcPadrao"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->tabPosition(), QTabWidget::South);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->tabText(0), QStringLiteral("Lista"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->widget(0), test::controle<QWidget>(f, "tabLista"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->tabText(1), QStringLiteral("Detalhe"));
    EXPECT_EQ(test::controle<QWidget>(f, "tabDetalhe")->objectName(), QStringLiteral("tabDetalhe"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentIndex(), 0);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->objectName(), QStringLiteral("cdsPadrao"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->parent(), f);
    // Finding the object by name and by the helper must lead to the same one: names are how tests
    // and access rights address controls.
    EXPECT_EQ(f->findChild<DataSource*>(QStringLiteral("dtsPadrao")),
              test::controle<talvane::data::DataSource>(f, "dtsPadrao"));
    EXPECT_EQ(f->findChild<DBGrid*>(QStringLiteral("DBGrid1")), test::controle<talvane::ui::DBGrid>(f, "DBGrid1"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("edtFiltro")), test::controle<QLineEdit>(f, "edtFiltro"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblBuscar")->text(), QStringLiteral("Buscar por:"));
    EXPECT_TRUE(test::controle<QRadioButton>(f, "rbLocalizar")->isChecked());
    EXPECT_EQ(test::controle<QRadioButton>(f, "rbLocalizar")->text(), QStringLiteral("Localizar"));
    EXPECT_EQ(test::controle<QRadioButton>(f, "rbFiltrar")->text(), QStringLiteral("Filtrar"));
    EXPECT_EQ(test::controle<QRadioButton>(f, "rbFiltrar")->toolTip(),
              QStringLiteral("Os dados serão filtrados de acordo com a palavra"));
    EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("actLimpar")), test::controle<QAction>(f, "actLimpar"));
    // The button takes its text, state and effect from the action, so enabling or hiding the
    // action is enough.
    EXPECT_EQ(f->findChild<QToolButton*>(QStringLiteral("spdNovo"))->defaultAction(), test::controle<QAction>(f, "dsNovo"));

    // Commands: names, texts and access-control tags.
    struct Acao {
        const char* name;
        const char* text;
        // The kind of right a command needs; closing the window needs none.
        access::Tag tag;
    };
    for (const Acao& a : {Acao{"dsNovo", "&Novo", access::Tag::Inclui}, Acao{"dsSalvar", "&Salvar", access::Tag::Salva},
                          Acao{"dsCancelar", "&Cancelar", access::Tag::Cancela},
                          Acao{"dsExcluir", "&Excluir", access::Tag::ExcluiImportaExporta},
                          Acao{"actFechar", "&Fechar", access::Tag::Nenhuma}}) {
        auto* act = f->findChild<QAction*>(QLatin1String(a.name));
        ASSERT_NE(act, nullptr) << a.name;
        EXPECT_EQ(act->text(), QString::fromUtf8(a.text));
        EXPECT_EQ(tagOf(act), a.tag) << a.name;
        // The tag is also readable as a plain integer property and must agree with tagOf().
        EXPECT_EQ(act->property("Tag").toInt(), static_cast<int>(a.tag)) << a.name;
    }
    EXPECT_EQ(test::controle<QAction>(f, "dsNovo")->toolTip(), QStringLiteral("Inserir"));
    EXPECT_EQ(test::controle<QAction>(f, "actFechar")->toolTip(), QStringLiteral("Fechar Formulário"));

    // Status bar: the company's two locations, the first of them current, no state.
    EXPECT_EQ(test::controle<QStatusBar>(f, "stsPadrao")->objectName(), QStringLiteral("stsPadrao"));
    EXPECT_EQ(f->stsPadraoPanel(0)->width(), 120);
    EXPECT_EQ(f->stsPadraoPanel(1)->width(), 120);
    // Only a minimum is checked for the state panel, unlike the fixed width of the other two.
    EXPECT_GE(f->stsPadraoPanel(2)->width(), 50);
    // The location of the other company is left out, otherwise this would say 3.
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 2"));
    EXPECT_EQ(f->iTotRegistroGeral, 2);
    // The position is written as current record and record count.
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 1/2"));
    EXPECT_EQ(painel(2), QString());
    EXPECT_FALSE(f->bNovoRegistro);
    // The rows stay in memory; the central connection is closed after the fetch.
    EXPECT_FALSE(dm->BancoDadosConectado());
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    // Nothing is being edited yet, so there is nothing to save.
    EXPECT_FALSE(test::controle<QAction>(f, "dsSalvar")->isEnabled());
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

// The tool bar's commands show the icon theme's standard pictures beside
// their text (access keys kept), and the pictures really draw.
TEST_F(CadSimplesTest, ToolBarCommandsShowTheThemesPicturesBesideTheirText) {
    auto* f = abre();
    const struct {
        // The buttons are checked rather than the actions, since the text and picture placement
        // belong to them.
        QToolButton* botao;
        const char* texto;
        const char* icone;
    } casos[] = {{test::controle<QToolButton>(f, "spdNovo"), "&Novo", "document-new"},
                 {test::controle<QToolButton>(f, "spdSalvar"), "&Salvar", "document-save"},
                 {test::controle<QToolButton>(f, "spdCancelar"), "&Cancelar", "dialog-cancel"},
                 {test::controle<QToolButton>(f, "spdExcluir"), "&Excluir", "edit-delete"},
                 {test::controle<QToolButton>(f, "spdFechar"), "&Fechar", "window-close"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.botao->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(c.botao->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // The name shows which theme picture was asked for; the pixel count below shows that it
        // was found and drawn.
        EXPECT_EQ(c.botao->icon().name(), QString::fromUtf8(c.icone));
        const QImage figura = c.botao->icon().pixmap(QSize(16, 16)).toImage();
        int tinta = 0;
        // Adds one for each pixel that is not fully transparent. Of the 256 pixels at 16 by 16,
        // more than 20 must be drawn, so an icon with a name but no picture fails.
        for (int y = 0; y < figura.height(); ++y)
            for (int x = 0; x < figura.width(); ++x) tinta += qAlpha(figura.pixel(x, y)) > 0;
        EXPECT_GT(tinta, 20);   // drawn, not a blank square
    }
    retrato(f, QStringLiteral("cadsimples"));   // for a look
}

TEST_F(CadSimplesTest, NewRecordIsAppliedOnSaveAndCounted) {
    auto* f = abre();
    // "Matriz" is second in title order, hence "2/2". Starting from the second record makes the
    // position kept below differ from the initial one.
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"), QStringLiteral("Titulo"),
                                             QStringLiteral("Matriz")));
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 2/2"));

    test::controle<QAction>(f, "dsNovo")->trigger();
    // Stops if no insert began, since the steps below would otherwise type over a saved record.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Insert);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_TRUE(f->bNovoRegistro);
    // The hook ran once for the command, not a second time through the change of page.
    EXPECT_EQ(f->novos, 1);
    EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    EXPECT_FALSE(test::controle<QToolButton>(f, "spdNovo")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "dsSalvar")->isEnabled());
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo cadastrado"));
    // A scroll while the new record is open keeps the state text and the position.
    f->cdsPadraoAfterScroll();
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo cadastrado"));
    // The position stays at the last saved record although a third row is open in the dataset.
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 2/2"));

    digitaTitulo(QStringLiteral("Expedição"));
    test::controle<QAction>(f, "dsSalvar")->trigger();
    // Any box here would be an error, so the recorded texts are printed.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Browse);
    // No change is pending: the post was applied to the server at once.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
    // The two locations of the fixture and the new one.
    EXPECT_EQ(noBanco(), 3);
    // Re-read from the server: the new row has its generated key and stays current.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
              QStringLiteral("Expedição"));
    // The key comes from the server, so it can be read only after the save; the query below uses
    // it to find the same row.
    const int id = test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")
                       ->fieldByName(QStringLiteral("LocalTrabalhoID"))
                       .asInteger();
    EXPECT_EQ(noBanco(QStringLiteral(" AND LocalTrabalhoID = %1 AND Titulo = 'Expedição'").arg(id)), 1);
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 3"));
    EXPECT_EQ(f->iTotRegistroGeral, 3);
    EXPECT_FALSE(f->bNovoRegistro);
    // The number is taken from the dataset because the list read again is in title order, so the
    // new row need not be last.
    EXPECT_EQ(painel(1),
              QStringLiteral("Registro: %1/3").arg(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recNo()));
    EXPECT_EQ(painel(2), QString());
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    // The save, the count and the re-reading all leave the central connection closed.
    EXPECT_FALSE(dm->BancoDadosConectado());

    // An edit is applied the same way.
    digitaTitulo(QStringLiteral("Expedição Norte"));
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo alterado"));
    EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    test::controle<QAction>(f, "dsSalvar")->trigger();
    // This edit goes on from the record just saved, so it also shows that the re-read row can be
    // changed and applied.
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Expedição Norte'")), 1);
    EXPECT_EQ(painel(2), QString());
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
}

// A record window whose list leaves out the archived locations, with the
// notes on its detail page.
class TfrmLocalSemArquivados : public TfrmCadSimples {
public:
    // The list and the total use different conditions: kContagem counts archived locations too,
    // while the list leaves them out.
    TfrmLocalSemArquivados() : TfrmCadSimples(dm->sessao) {
        // The test for NULL is needed: in SQL, NULL <> 'Arquivado' is not true, so locations
        // without notes would drop out of the list.
        cdsPadrao->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, EmpresaID, Titulo, Obs FROM LocalTrabalho "
                                                 "WHERE EmpresaID = :EmpresaID AND (Obs IS NULL OR Obs <> 'Arquivado') "
                                                 "ORDER BY Titulo"));
        sSQLTotRegistro = kContagem;
        inicializa();
        auto* l = new QVBoxLayout(tabDetalhe);
        l->addWidget(ui::campoTexto(tabDetalhe, QStringLiteral("edtTitulo"), dtsPadrao, QStringLiteral("Titulo")));
        obs = ui::campoTexto(tabDetalhe, QStringLiteral("edtObs"), dtsPadrao, QStringLiteral("Obs"));
        l->addWidget(obs);
        cdsPadrao->setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsPadrao->open();
    }
    // Kept as a member so the test can type the notes without looking the field up.
    QLineEdit* obs;
};

// A save whose record the list read again no longer holds: the window says
// so and shows the list, instead of showing the record that took its place
// on the detail page as if it were the one saved.
TEST_F(CadSimplesTest, RecordSavedOutOfTheListIsToldNotReplaced) {
    // Opened without abre(), which creates the other window class; storing it in frm still lets
    // TearDown() delete it.
    auto* f = new TfrmLocalSemArquivados;
    frm = f;
    f->show();
    // Keyboard focus needs an active window.
    QApplication::setActiveWindow(f);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    // The rest of the test relies on "Almoxarifado" being the current record.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
              QStringLiteral("Almoxarifado"));
    // This value makes the record fail the list's own condition once it is saved.
    test::substitui(f->obs, QStringLiteral("Arquivado"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Almoxarifado' AND Obs = 'Arquivado'")), 1);
    // Exactly one location has notes, so the record that moved into its place was not written by
    // mistake.
    EXPECT_EQ(noBanco(QStringLiteral(" AND Obs IS NOT NULL")), 1);
    EXPECT_TRUE(
        msgs.saw(QStringLiteral("O registro foi salvo, mas não faz parte da lista exibida. Ele deixou de ser mostrado.")))
        << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabLista"));
    // The archived row is gone from the list, although it still exists on the server.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 1);
    EXPECT_EQ(painel(2), QString());
}

// A record window over a data module's dataset: the module's own handlers,
// set before the window binds the dataset, run beside the window's.
class TfrmLocalDoModulo : public TfrmCadSimples {
public:
    explicit TfrmLocalDoModulo(QStringList* log) : TfrmCadSimples(dm->sessao), modulo_(new QObject(this)) {
        // The dataset carries its own name, so the tests look up "cdsLocalTrabalho" here and not
        // "cdsPadrao".
        auto* ds = new ClientDataSet(modulo_, QStringLiteral("cdsLocalTrabalho"));
        ds->setConnection(dm->sessao.conexao);
        ds->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, EmpresaID, Titulo, Obs FROM LocalTrabalho "
                                          "WHERE EmpresaID = :EmpresaID ORDER BY Titulo"));
        // The handlers are connected before usaDataSet(); the window must add its own reactions
        // without replacing these.
        ds->onNewRecord.liga(modulo_, [](ClientDataSet& d) {
            d.fieldByName(QStringLiteral("EmpresaID")).setValue(dm->EmpresaID);
            d.fieldByName(QStringLiteral("Obs")).setValue(QStringLiteral("Cadastrado pelo módulo"));
        });
        ds->beforeScroll.liga(modulo_, [log](ClientDataSet&) { *log << QStringLiteral("módulo: sai do registro"); });
        ds->afterInsert.liga(modulo_, [log](ClientDataSet&) { *log << QStringLiteral("módulo: novo registro"); });
        // From here cdsPadrao is the module's dataset, so the parameter and the opening below act
        // on it.
        usaDataSet(ds);
        sSQLTotRegistro = kContagem;
        // Comes after both the dataset and the count statement are in place.
        inicializa();
        cdsPadrao->setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsPadrao->open();
        auto* l = new QVBoxLayout(tabDetalhe);
        l->addWidget(ui::campoTexto(tabDetalhe, QStringLiteral("edtTitulo"), dtsPadrao, QStringLiteral("Titulo")));
        l->addStretch();
    }

private:
    QObject* modulo_;
};

TEST_F(CadSimplesTest, TheModulesHandlersRunBesideTheWindowsRecordCycle) {
    QStringList log;
    frm = new TfrmLocalDoModulo(&log);
    frm->show();
    QApplication::setActiveWindow(frm);
    QTest::mouseClick(test::controle<QToolButton>(frm, "spdNovo"), Qt::LeftButton);
    // Stops here if the click on the button did not start an insert.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->state(), DataSetState::Insert);
    // The module's default and the window's own reaction to a new record.
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->fieldByName(QStringLiteral("Obs")).asString(),
        QStringLiteral("Cadastrado pelo módulo"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo cadastrado"));
    // The order matters: the record on display is left first, and only then is the new one
    // announced.
    EXPECT_EQ(log, (QStringList{QStringLiteral("módulo: sai do registro"), QStringLiteral("módulo: novo registro")}));
    digitaTitulo(QStringLiteral("Expedição"));
    QTest::mouseClick(test::controle<QToolButton>(frm, "spdSalvar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    // noBanco() filters by company, so finding the row also shows that the module's handler filled
    // in EmpresaID. The notes are the module's default and were not typed.
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Expedição' AND Obs = 'Cadastrado pelo módulo'")), 1);
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 3"));

    // Leaving a record runs the module's step and the window's (the position shown).
    log.clear();
    // The grid is on the list page, which must be in front before a row can be clicked.
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "DBGrid1"), QStringLiteral("Titulo"),
                                             QStringLiteral("Almoxarifado")));
    // The click may have moved the record and logged it; clearing again leaves the key press below
    // alone in the log.
    log.clear();
    // Moves from record 1 to record 2, a single step, so the module's handler must be logged
    // exactly once.
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(frm, "DBGrid1"), Qt::Key_Down);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->recNo(), 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("módulo: sai do registro")});
    // Three rows now, as "Expedição" was saved above.
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 2/3"));
}

TEST_F(CadSimplesTest, CancelRestoresTheBrowseState) {
    auto* f = abre();
    // Cancelling a new record.
    test::controle<QAction>(f, "dsNovo")->trigger();
    digitaTitulo(QStringLiteral("Descartado"));
    test::controle<QAction>(f, "dsCancelar")->trigger();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Browse);
    // The row opened by the insert is dropped again, leaving the two saved ones.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 2);
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    EXPECT_EQ(painel(2), QString());
    // The position returns to the record that was current before the insert.
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 1/2"));
    // Cancelling an edit.
    digitaTitulo(QStringLiteral("Outro nome"));
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo alterado"));
    test::controle<QAction>(f, "dsCancelar")->trigger();
    // The title read from the server comes back in place of the typed one.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
              QStringLiteral("Almoxarifado"));
    EXPECT_EQ(painel(2), QString());
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    // Neither cancellation reached the server: the count is unchanged and the typed title is not
    // there.
    EXPECT_EQ(noBanco(), 2);
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Outro nome'")), 0);
}

TEST_F(CadSimplesTest, CancelAndDeleteAreEnabledOnlyWhereTheyAct) {
    auto* f = abre();
    QApplication::setActiveWindow(f);
    // Cancel follows the dataset of the focused control, so the focus is put on the main list
    // before its state is read.
    test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->setFocus();
    // Browsing a saved record: delete it, nothing to cancel.
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    EXPECT_FALSE(test::controle<QToolButton>(f, "spdCancelar")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "dsExcluir")->isEnabled());
    // A new record not saved yet: cancel it; there is nothing saved to delete.
    test::controle<QAction>(f, "dsNovo")->trigger();
    EXPECT_TRUE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    // The record exists only in the window so far; giving it up is the task of Cancel.
    EXPECT_FALSE(test::controle<QAction>(f, "dsExcluir")->isEnabled());
    // The button is checked too, as it has to follow its action.
    EXPECT_FALSE(test::controle<QToolButton>(f, "spdExcluir")->isEnabled());
    test::controle<QAction>(f, "dsCancelar")->trigger();
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "dsExcluir")->isEnabled());
    // An edit typed into the record.
    digitaTitulo(QStringLiteral("Outro nome"));
    EXPECT_TRUE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    // Deletion is withheld while typed changes are open; they must be saved or cancelled first.
    EXPECT_FALSE(test::controle<QAction>(f, "dsExcluir")->isEnabled());
    test::controle<QAction>(f, "dsSalvar")->trigger();
    // After the save the state is the one of browsing again, as at the start of the test.
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "dsExcluir")->isEnabled());

    // An empty list offers no deletion.
    db->conn().execute(QStringLiteral("DELETE FROM LocalTrabalho WHERE EmpresaID = :e"), {{QStringLiteral("e"), empresa}});
    db->conn().forceClose();
    // The rows were removed through another connection, so the window learns of it only by reading
    // again.
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->refresh();
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEmpty());
    EXPECT_FALSE(test::controle<QAction>(f, "dsExcluir")->isEnabled());
}

TEST_F(CadSimplesTest, CommandsWithheldByAccessControlStayDisabledThroughTheCycle) {
    // Level 3 takes Delete from the window; a child item of level 0 takes Cancel.
    using access::DireitoItem;
    // The rights are placed in the session before the window exists, so they are in force when it
    // is built and shown.
    dm->sessao.direitos = access::DireitosAcesso(std::vector<DireitoItem>{
        {9001, QStringLiteral("actLocalTeste"), QStringLiteral("frmLocalTeste"), QString(), QString(),
         QStringLiteral("T"), false, 3},
        {9002, QStringLiteral("dsCancelar"), QString(), QStringLiteral("frmLocalTeste"), QStringLiteral("Action"),
         QStringLiteral("T"), true, 0}});
    frm = new TfrmLocalTeste;
    // The rights refer to the window by this name, so it is set before the window is shown.
    frm->setObjectName(QStringLiteral("frmLocalTeste"));
    frm->show();
    auto* f = static_cast<TfrmLocalTeste*>(frm.data());
    // A withheld command is hidden, not merely disabled.
    EXPECT_FALSE(test::controle<QAction>(f, "dsExcluir")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isVisible());
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    // The record cycle gives back only what the user may use.
    test::controle<QAction>(f, "dsNovo")->trigger();
    digitaTitulo(QStringLiteral("Depósito"));
    EXPECT_TRUE(test::controle<QAction>(f, "dsSalvar")->isEnabled());
    // An open insert would normally enable Cancel, as CancelAndDeleteAreEnabledOnlyWhereTheyAct
    // shows; the right must prevail over the record cycle.
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_EQ(noBanco(), 3);
    digitaTitulo(QStringLiteral("Depósito central"));
    // The same check during an edit, which also enables Cancel when nothing withholds it.
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    test::controle<QAction>(f, "dsSalvar")->trigger();
    // Moving to another saved record is a moment when Delete would normally be enabled.
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"), QStringLiteral("Titulo"),
                                             QStringLiteral("Almoxarifado")));
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(f, "dsExcluir")->isEnabled());
    QApplication::setActiveWindow(f);
    talvane::test::clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"),
                            test::controle<QWidget>(f, "tabLista")); // the list, where the grid is
    test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->setFocus();
    // A Yes is waiting on purpose: if the key still reached the deletion, the question would be
    // recorded and the row would go.
    msgs.answers.enqueue(true);
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"), Qt::Key_Delete);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    // The two locations of the fixture and the "Depósito" saved above are still there.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 3);
}

// Puts two datasets in edit at once and shows that Cancel chooses by the keyboard focus, both for
// its enabled state and for its effect.
TEST_F(CadSimplesTest, CancelActsOnTheDataSetOfTheFocusedControl) {
    auto* f = abre();
    // A detail list of the descendant, in edit at the same time as the main record.
    ClientDataSet detalhe(nullptr, QStringLiteral("cdsDetalhe"));
    detalhe.addField(QStringLiteral("Nome"), FieldType::String, 20);
    // Builds an empty dataset in memory from the field defined above; it needs no connection, so
    // the field must be added first.
    detalhe.createDataSet();
    DataSource dtsDetalhe(&detalhe);
    auto* grade = new DBGrid(test::controle<QWidget>(f, "tabDetalhe"));
    grade->setDataSource(&dtsDetalhe);
    // Leaves the main record in edit, so there is something that Cancel could hit by mistake.
    digitaTitulo(QStringLiteral("Almoxarifado Sul"));
    QApplication::setActiveWindow(f);
    grade->setFocus();
    // The test means nothing unless the grid really holds the focus.
    ASSERT_EQ(QApplication::focusWidget(), grade);
    // Cancel follows the focused list: nothing to cancel there until it is edited.
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    // Opens a row in the detail list without moving the focus; the command must notice the change
    // of state.
    detalhe.append();
    EXPECT_TRUE(test::controle<QAction>(f, "dsCancelar")->isEnabled());

    test::controle<QAction>(f, "dsCancelar")->trigger();
    EXPECT_EQ(detalhe.state(), DataSetState::Browse);
    // The main record keeps its edit: just the focused list was cancelled.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Edit);
    // Disabled again although the main record is still in edit, because the focus is still on the
    // detail list.
    EXPECT_FALSE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    // With the focus elsewhere, the window's own records are cancelled.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
    // The search field belongs to no dataset, so Cancel falls back to the window's own records.
    test::controle<QLineEdit>(f, "edtFiltro")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), test::controle<QLineEdit>(f, "edtFiltro"));
    test::controle<QAction>(f, "dsCancelar")->trigger();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Browse);
    // The grid is deleted here because its source and dataset are locals, destroyed at the end of
    // the test while the window lives on until TearDown().
    delete grade;
}

// Goes through the question twice, first refused and then accepted, and follows the accepted
// deletion until a save carries it to the server.
TEST_F(CadSimplesTest, DeletionAsksAndWaitsForTheNextPost) {
    auto* f = abre();
    // No: nothing changes and nothing more is said.
    msgs.answers.enqueue(false);
    test::controle<QAction>(f, "dsExcluir")->trigger();
    // One entry means the refusal itself brings no further box.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("ask"));
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(msgs.recorded[0].text, kDelete);
    EXPECT_EQ(msgs.recorded[0].icon, Icon::Question);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 2);
    EXPECT_EQ(f->iTotRegistroGeral, 2);
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 2"));

    // Yes: the total drops at once; the server keeps the row until the next post.
    msgs.clear();
    msgs.answers.enqueue(true);
    test::controle<QAction>(f, "dsExcluir")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{kDelete});
    // The row leaves the list at once, although the server still has it.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 1);
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 1"));
    // The total drops by one in the window, whereas a count on the server would still give 2.
    EXPECT_EQ(f->iTotRegistroGeral, 1);
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Almoxarifado'")), 1);
    // The one pending change is the deletion, waiting to be applied.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 1);
    // With "Almoxarifado" gone the current record is "Matriz", so this renames it. Saving the edit
    // then applies both changes, the deletion and the new title.
    digitaTitulo(QStringLiteral("Matriz SP"));
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Almoxarifado'")), 0);
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Matriz SP'")), 1);
    // The count made after the save agrees with the number already shown.
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 1"));
}

TEST_F(CadSimplesTest, DeleteKeyOfTheListAsksOnceAndFollowsTheCommand) {
    auto* f = abre();
    // One answer is queued for the one question that the key should ask.
    msgs.answers.enqueue(true);
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"), Qt::Key_Delete);
    // The key leads to the same question as the command and asks it once.
    EXPECT_EQ(msgs.texts(), QStringList{kDelete});
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 1);
    // Ctrl+Delete does nothing.
    msgs.clear();
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
    // The modifier matters: one row is still left, so there would be something to delete.
    EXPECT_TRUE(msgs.recorded.isEmpty());
    // A delete command hidden by access control takes its button and the key with it.
    test::controle<QAction>(f, "dsExcluir")->setVisible(false);
    // The button follows the action's visibility by itself.
    EXPECT_FALSE(test::controle<QToolButton>(f, "spdExcluir")->isVisible());
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"), Qt::Key_Delete);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    // The remaining row survived both the key with Ctrl and the key with the command hidden.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 1);
}

// Closes a window that holds a pending deletion and an unsaved new record, once by each route, and
// expects both changes on the server without further questions.
TEST_F(CadSimplesTest, ClosingSavesTheOpenRecordAndPendingDeletions) {
    // close() and Escape (reject) follow the same rules.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "close");
        auto* f = abre();
        msgs.answers.enqueue(true);
        test::controle<QAction>(f, "dsExcluir")->trigger(); // pending deletion of "Almoxarifado"
        test::controle<QAction>(f, "dsNovo")->trigger();
        // A different title in each round, so the row found later belongs to this round.
        digitaTitulo(escape ? QStringLiteral("Novo por Esc") : QStringLiteral("Novo ao fechar"));
        // The key is sent to the field being edited, as a user would press it, and has to reach
        // the window from there.
        if (escape) QTest::keyClick(test::controle<QLineEdit>(f, "edtTitulo"), Qt::Key_Escape);
        else EXPECT_TRUE(f->close());
        // Gives a window that had scheduled its own deletion the chance to go, so the pointer
        // check below is meaningful.
        processaExclusoes();
        ASSERT_FALSE(frm.isNull()) << "the code that opened the window frees it, not the window";
        EXPECT_FALSE(frm->isVisible()) << "the window closed";
        EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = '%1'").arg(escape ? "Novo por Esc" : "Novo ao fechar")), 1);
        EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Almoxarifado'")), 0);
        EXPECT_FALSE(dm->BancoDadosConectado());
        // Only the question about the deletion was asked: a successful save on closing needs no
        // offer to discard.
        EXPECT_TRUE(msgs.texts() == QStringList{kDelete}) << msgs.texts().join('\n').toStdString();
        msgs.clear();
        // Freed here, because abre() in the next round overwrites the pointer.
        delete frm.data();
        // Put the location back for the second round.
        testdata::localTrabalho(db->conn(), empresa).titulo(QStringLiteral("Almoxarifado")).cria();
        db->conn().forceClose();
    }
}

// Follows a record the server refuses through three attempts to close: a failed save, an offer to
// discard that is declined, and one that is accepted.
TEST_F(CadSimplesTest, FailedApplyOnCloseKeepsTheWindowOpenWithItsChanges) {
    auto* f = abre();
    QStringList estados;
    int dialogos = 0;
    // The handler captures by reference and notes the state panel while the dialog is open, which
    // cannot be seen after close() has returned.
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        ++dialogos;
        estados << painel(2);
        // Skip leaves the change pending in the dataset, which the rest of the test needs.
        static_cast<UpdateErrorDialog*>(d)->setAction(ReconcileAction::Skip);
        return int(QDialog::Accepted);
    };
    test::controle<QAction>(f, "dsNovo")->trigger(); // the title is required by the table
    // Written straight to the field so that the title stays empty and the insert is refused.
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")
        ->fieldByName(QStringLiteral("Obs"))
        .setValue(QStringLiteral("sem título"));
    EXPECT_FALSE(f->close());
    processaExclusoes();
    ASSERT_FALSE(frm.isNull());
    EXPECT_TRUE(f->isVisible());
    // The post's apply asked about the record once; the window then keeps it
    // on screen, visibly unsaved, instead of asking again.
    EXPECT_EQ(dialogos, 1);
    // The state panel announces the save while the server's answer is being dealt with.
    EXPECT_EQ(estados, QStringList{QStringLiteral("Salvando dados...")});
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEditing());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Obs")).asString(),
              QStringLiteral("sem título"));
    // The insert is still pending and can be tried again.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 1);
    // The two saved rows and the unsaved one; the server below still has two.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 3);
    EXPECT_EQ(noBanco(), 2);
    EXPECT_EQ(painel(2), QStringLiteral("Registro não salvo"));
    // The commands are those of an open record: save again or give up, but no second new record.
    EXPECT_TRUE(test::controle<QAction>(f, "dsSalvar")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "dsCancelar")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    // The connection is closed even after a failed apply.
    EXPECT_FALSE(dm->BancoDadosConectado());
    // Besides the update-error dialog only the offer to discard was shown (no
    // "apply first" error of a re-read); the scripted No kept the window.
    EXPECT_EQ(msgs.texts(), QStringList{kDescarta}) << msgs.texts().join('\n').toStdString();

    // Closing again does not try to save the unsaved record: the user is
    // asked whether to discard it. No keeps the window and the record.
    msgs.clear();
    EXPECT_FALSE(f->close());
    // The same single question, and no update-error dialog before it.
    EXPECT_EQ(msgs.texts(), QStringList{kDescarta});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEditing());
    EXPECT_EQ(painel(2), QStringLiteral("Registro não salvo"));
    // Yes discards the change and lets the window close.
    msgs.answers.enqueue(true);
    EXPECT_TRUE(f->close());
    processaExclusoes();
    ASSERT_FALSE(frm.isNull());
    EXPECT_FALSE(frm->isVisible());
    // Still the one dialog of the first attempt: the later closings did not try to apply the
    // record.
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(noBanco(), 2);
}

// Opens the dialog on a refused edit and copies its contents out, so that they can be checked
// after the save has returned.
TEST_F(CadSimplesTest, UpdateErrorDialogShowsTheRecordAndTheServerMessage) {
    auto* f = abre();
    QString tipo, mensagem;
    QStringList linhas;
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        auto* dlg = static_cast<UpdateErrorDialog*>(d);
        tipo = dlg->findChild<QLabel*>(QStringLiteral("lblTipo"))->text();
        mensagem = dlg->message();
        QTableWidget* t = dlg->valuesTable();
        // Each row is joined as field, new value and old value with bars between, which makes
        // whole rows easy to compare below.
        for (int r = 0; r < t->rowCount(); ++r)
            linhas << t->item(r, 0)->text() + '|' + t->item(r, 1)->text() + '|' + t->item(r, 2)->text();
        // Three columns here; a fourth with the database's value appears in
        // UpdateErrorDialogShowsTheValueAnotherUserSaved.
        EXPECT_EQ(t->horizontalHeaderItem(0)->text(), QStringLiteral("Campo"));
        EXPECT_EQ(t->horizontalHeaderItem(1)->text(), QStringLiteral("Valor novo"));
        EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("Valor antigo"));
        for (const char* n : {"rbIgnorar", "rbMesclar", "rbUsarOutro", "rbCancelar", "rbCorrigir", "rbAtualizar", "rbAbortar"})
            EXPECT_NE(dlg->findChild<QRadioButton*>(QLatin1String(n)), nullptr) << n;
        EXPECT_EQ(dlg->findChild<QRadioButton*>(QStringLiteral("rbAtualizar"))->text(),
                  QStringLiteral("Descartar as minhas alterações e ler o registro gravado"));
        // A failure the dialog cannot explain opens with the server's message and the record.
        EXPECT_FALSE(dlg->findChild<QWidget*>(QStringLiteral("pnlDetalhes"))->isHidden());
        EXPECT_EQ(dlg->action(), ReconcileAction::Skip);   // preselected
        return int(QDialog::Accepted);
    };
    // A change the table refuses: the title emptied.
    const QString antigo =
        test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString();
    // The key is noted before the edit, to compare it with the dialog's row.
    const int id = test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")
                       ->fieldByName(QStringLiteral("LocalTrabalhoID"))
                       .asInteger();
    // Emptying a required title makes the server refuse the update, whatever other users have
    // done.
    digitaTitulo(QString());
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_EQ(tipo, QStringLiteral("Tipo de atualização: Alteração"));
    EXPECT_FALSE(mensagem.trimmed().isEmpty());
    // The new value is empty and the old one is the title read at first: "Titulo||Almoxarifado".
    EXPECT_TRUE(linhas.contains(QStringLiteral("Titulo||") + antigo)) << linhas.join(' ').toStdString();
    // A field left alone shows the same value in both columns.
    EXPECT_TRUE(linhas.contains(QStringLiteral("LocalTrabalhoID|%1|%1").arg(id))) << linhas.join(' ').toStdString();
    // The dialog was accepted with the preselected choice, which keeps the change pending.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 1);
}

// Another user renamed the record after the window read it: the dialog shows
// the name now in the database next to the user's, and "Atualizar" brings it in.
TEST_F(CadSimplesTest, UpdateErrorDialogShowsTheValueAnotherUserSaved) {
    auto* f = abre();
    // The key identifies the record at the end of the test, when its title is no longer the one
    // read here.
    const int id = test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")
                       ->fieldByName(QStringLiteral("LocalTrabalhoID"))
                       .asInteger();
    const QString lido =
        test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString();
    // Plays the other user through the test's own connection, after the window has read the row
    // and before it saves.
    db->conn().execute(QStringLiteral("UPDATE LocalTrabalho SET Titulo = 'Sede' WHERE LocalTrabalhoID = :id"),
                       {{QStringLiteral("id"), id}});
    db->conn().forceClose();
    QStringList cabecalhos, linha;
    QString mensagem;
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        auto* dlg = static_cast<UpdateErrorDialog*>(d);
        mensagem = dlg->message();
        QTableWidget* t = dlg->valuesTable();
        for (int c = 0; c < t->columnCount(); ++c) cabecalhos << t->horizontalHeaderItem(c)->text();
        // Keeps just the row of the title, with as many cells as there are columns.
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == QLatin1String("Titulo"))
                for (int c = 0; c < t->columnCount(); ++c) linha << t->item(r, c)->text();
        // Refresh gives up the user's change and takes the stored record.
        dlg->setAction(ReconcileAction::Refresh);
        return int(QDialog::Accepted);
    };
    digitaTitulo(QStringLiteral("Depósito"));
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("alterado por outro usuário"))) << mensagem.toStdString();
    EXPECT_EQ(cabecalhos, (QStringList{QStringLiteral("Campo"), QStringLiteral("Valor novo"), QStringLiteral("Valor no banco"),
                                       QStringLiteral("Valor antigo")}));
    // Three different titles side by side: typed "Depósito", stored "Sede" and the one first read,
    // "Almoxarifado".
    EXPECT_EQ(linha, (QStringList{QStringLiteral("Titulo"), QStringLiteral("Depósito"), QStringLiteral("Sede"), lido}));
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Sede'")), 1);   // the other user's change stands
    // Finds the record by its key, since reading it again may have changed the current row.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->locate(QStringLiteral("LocalTrabalhoID"), id));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
              QStringLiteral("Sede"));
    // Nothing is left to apply: the typed title was given up and is not waiting for the next save.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
}

// Saves a record without a title once per choice of the dialog and compares what stays in the
// dataset and on the server. Skip and Abort leave the insert pending; Cancel and Refresh remove
// it.
TEST_F(CadSimplesTest, UpdateErrorChoicesForANewRecord) {
    struct Caso {
        const char* nome;
        std::vector<ReconcileAction> respostas;   // one per dialog shown
        int pendentes;                            // changes left in the dataset
        int linhas;                               // rows in the dataset
        int noBanco;                              // the company's rows in the database
    };
    // The numbers start from two saved locations: a pending insert makes 3 rows in the dataset
    // against 2 on the server, and a dropped one brings both back to 2.
    const std::vector<Caso> casos = {
        {"ignorar", {ReconcileAction::Skip}, 1, 3, 2},
        {"abortar", {ReconcileAction::Abort}, 1, 3, 2},
        {"cancelar", {ReconcileAction::Cancel}, 0, 2, 2},
        {"atualizar", {ReconcileAction::Refresh}, 0, 2, 2},
        // Merging tries the record again; it fails again and is then cancelled.
        {"mesclar", {ReconcileAction::Merge, ReconcileAction::Cancel}, 0, 2, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = abre();
        size_t n = 0;
        // Registered anew in each round because it refers to that round's counter and case.
        msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
            // Past the listed answers it replies Abort, so an unexpected dialog ends the save
            // instead of repeating it; the counter below then reports the surplus.
            static_cast<UpdateErrorDialog*>(d)->setAction(n < c.respostas.size() ? c.respostas[n] : ReconcileAction::Abort);
            ++n;
            return int(QDialog::Accepted);
        };
        test::controle<QAction>(f, "dsNovo")->trigger();
        test::controle<QAction>(f, "dsSalvar")->trigger();
        // As many dialogs as listed answers: merging must bring up a second one, the other choices
        // just one.
        EXPECT_EQ(n, c.respostas.size());
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), c.pendentes);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), c.linhas);
        EXPECT_EQ(noBanco(), c.noBanco);
        // The dialogs are scripted apart from the message boxes, so no box may accompany a failed
        // save.
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('\n').toStdString();
        if (c.pendentes > 0) {
            // Left pending: on screen, visibly unsaved, with the commands to
            // save it again or give it up; "Cancelar" discards it.
            EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEditing());
            EXPECT_EQ(painel(2), QStringLiteral("Registro não salvo"));
            EXPECT_TRUE(test::controle<QAction>(f, "dsSalvar")->isEnabled());
            EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isEnabled());
            // For a record left pending after a failure, Cancel also removes the change itself,
            // which the count of 0 below confirms.
            test::controle<QAction>(f, "dsCancelar")->trigger();
            EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEditing());
            EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
            EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 2);
        }
        // Whatever was chosen, the window ends in the plain browsing state.
        EXPECT_EQ(painel(2), QString());
        EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
        // Drops anything a failed check may have left pending before the window is deleted, so one
        // case does not disturb the next.
        test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->cancelUpdates();
        delete frm.data();
        msgs.clear();
    }
}

// Starts a new record without a title, types one into the dialog's table and expects that same
// save to succeed.
TEST_F(CadSimplesTest, CorrectingTheRecordInTheDialogAppliesTheCorrection) {
    auto* f = abre();
    int dialogos = 0;
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        ++dialogos;
        auto* dlg = static_cast<UpdateErrorDialog*>(d);
        // The dialog needs to be the active window before keys can be typed into its table.
        QApplication::setActiveWindow(dlg);
        QTableWidget* t = dlg->valuesTable();
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == QLatin1String("Titulo")) {
                // The new value must be open for typing; the text goes in through the cell's
                // editor, as a user would enter it.
                EXPECT_TRUE(t->item(r, UpdateErrorDialog::NewValueColumn)->flags() & Qt::ItemIsEditable);
                EXPECT_TRUE(talvane::test::digitaNaCelula(t, t->model()->index(r, UpdateErrorDialog::NewValueColumn),
                                                          QStringLiteral("Corrigido")));
                EXPECT_EQ(t->item(r, UpdateErrorDialog::NewValueColumn)->text(), QStringLiteral("Corrigido"));
            }
        // The choice to correct is clicked after the value is typed, so the correction is complete
        // when the dialog is accepted.
        talvane::test::clicaCaixa(dlg->findChild<QRadioButton*>(QStringLiteral("rbCorrigir")));
        return int(QDialog::Accepted);
    };
    test::controle<QAction>(f, "dsNovo")->trigger();
    test::controle<QAction>(f, "dsSalvar")->trigger();
    // A second dialog would mean that the corrected record had failed too.
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Corrigido'")), 1);
    // The count and the re-read ran after the corrected apply.
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 3"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
              QStringLiteral("Corrigido"));
    // The key is generated by the server, so a value here shows that the saved row was read back.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")
                     ->fieldByName(QStringLiteral("LocalTrabalhoID"))
                     .isNull());
    EXPECT_EQ(painel(2), QString());
    EXPECT_TRUE(test::controle<QAction>(f, "dsNovo")->isEnabled());
}

// Uses Refresh on a change that the server refused for its own fault, while another field of the
// row was altered elsewhere.
TEST_F(CadSimplesTest, RefreshingAFailedChangeRereadsTheServerRecord) {
    auto* f = abre();
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = responde(ReconcileAction::Refresh);
    // Kept for finding the row on the server and for the comparison after the refresh.
    const QString antigo =
        test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString();
    // Meanwhile someone else changed the observation of that row.
    db->conn().execute(QStringLiteral("UPDATE LocalTrabalho SET Obs = 'de outro usuário' WHERE Titulo = :t"),
                       {{QStringLiteral("t"), antigo}});
    db->conn().forceClose();
    // The empty title is what gets refused.
    digitaTitulo(QString());
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
    // The typed blank is replaced by the stored title.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
              antigo);
    // The new notes prove that the row came from the server: the copy read on opening did not have
    // them.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Obs")).asString(),
              QStringLiteral("de outro usuário"));
}

TEST_F(CadSimplesTest, CountStatementSetAfterTheBaseCreationGivesAnErrorBox) {
    auto* f = abre(TfrmLocalTeste::Ordem::ContagemDepois);
    // One box from the count that ran inside inicializa(); opening the dataset afterwards adds
    // none.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("show"));
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(msgs.recorded[0].icon, Icon::Error);
    // With no count there is no total, and the panel stays empty instead of showing zero.
    EXPECT_EQ(painel(0), QString());
    // The window still works; the next count uses the statement.
    msgs.clear();
    // The statement has been set since the construction ended, so counting again is all that is
    // needed.
    f->AtualizaTotalRegistros();
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 2"));
}

TEST_F(CadSimplesTest, FailingCountIsShownAsAnError) {
    auto* f = abre();
    // Names a table that does not exist, so the statement reaches the server and fails there.
    f->sSQLTotRegistro = QStringLiteral("SELECT COUNT(*) FROM TabelaInexistente");
    f->AtualizaTotalRegistros();
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(msgs.recorded[0].icon, Icon::Error);
    EXPECT_FALSE(msgs.recorded[0].text.isEmpty());
    // The last good total stays on display when a later count fails.
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 2"));
}

TEST_F(CadSimplesTest, FilterBarClearsAndLocalizarSwitchesTheFilterOff) {
    auto* f = abre();
    QApplication::setActiveWindow(f);
    // Filters of the window ignore case.
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->setFilter(QStringLiteral("Titulo like '%ALMOX%'"));
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->setFiltered(true);
    // The pattern in capitals still finds "Almoxarifado" and leaves "Matriz" out.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 1);

    talvane::test::substituiNoCampo(test::controle<QLineEdit>(f, "edtFiltro"), QStringLiteral("almox"));
    // The button is looked up through its action and clicked with the mouse, so the link between
    // the two is tested as well.
    QToolButton* limpar = talvane::test::botaoDaAcao(f, test::controle<QAction>(f, "actLimpar"));
    ASSERT_NE(limpar, nullptr);
    QTest::mouseClick(limpar, Qt::LeftButton);
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtFiltro")->text(), QString());
    // Clearing empties the text only; the filter stays switched on.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->filtered());

    talvane::test::substituiNoCampo(test::controle<QLineEdit>(f, "edtFiltro"), QStringLiteral("almox"));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(f, "rbFiltrar"));
    // Clicking a row takes the focus away from the search field, so the check at the end shows
    // that choosing "Localizar" brings it back.
    talvane::test::clicaCelula(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"),
                               test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->model()->index(0, 0));
    // Going back to searching clears the text, switches the filter off and shows both rows again.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(f, "rbLocalizar"));
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtFiltro")->text(), QString());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->filtered());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 2);
    EXPECT_TRUE(test::controle<QLineEdit>(f, "edtFiltro")->hasFocus());
}

} // namespace

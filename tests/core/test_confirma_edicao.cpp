// What the user types is never lost, whatever way the record is left: every
// command of the list-and-detail window first commits the focused editor (a
// text that is not a value stops it with the editor's message and keeps the
// stored value), leaving the record saves its detail lists, and the tool
// bar's captions keep their access keys.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/ui/messages.h"
#include "session/udm.h"
#include "moduletest.h"
#include "testdata.h"
#include "schemacheck.h"
#include "testdb.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::clicaAba;
using talvane::test::TestDatabase;

namespace {

// Dates are typed over with the cursor at their start, as a user who does not
// select the old text first: "31/03/1985", a valid date, is on the way to
// "31/02/2024".
using talvane::test::digitaData;
using talvane::test::dm;

const QString kDescarta = QStringLiteral("O registro não foi salvo. Deseja descartar as alterações e fechar a janela?");

// Work locations with, as their detail, the history of the people who worked
// there: the title is typed in the detail page, a start date in the history.
class TfrmLocalHistorico : public TfrmCadSimples {
public:
    explicit TfrmLocalHistorico(bool comDetalhe) : TfrmCadSimples(dm->sessao) {
        cdsPadrao->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, EmpresaID, Titulo, Obs FROM LocalTrabalho "
                                                 "WHERE EmpresaID = :EmpresaID ORDER BY Titulo"));
        sSQLTotRegistro = QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE EmpresaID = :EmpresaID");
        inicializa();
        cdsPadrao->onNewRecord.liga(this,
                                    [](ClientDataSet& ds) { ds[QStringLiteral("EmpresaID")].setValue(dm->EmpresaID); });
        cdsPadrao->setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsPadrao->open();

        cdsHistorico = new ClientDataSet(this, QStringLiteral("cdsHistorico"));
        cdsHistorico->setConnection(sessao_.conexao);
        cdsHistorico->setCommandText(QStringLiteral("SELECT ColaboradorLocalTrabalhoID, ColaboradorID, LocalTrabalhoID, "
                                                    "DataInicio FROM ColaboradorLocalTrabalho ORDER BY ColaboradorLocalTrabalhoID"));
        cdsHistorico->setUpdateTable(QStringLiteral("ColaboradorLocalTrabalho"));
        cdsHistorico->open();
        dtsHistorico = new DataSource(cdsHistorico, this);
        auto* f = new QFormLayout(tabDetalhe);
        edtTitulo = campoTexto(tabDetalhe, QStringLiteral("edtTitulo"), dtsPadrao, QStringLiteral("Titulo"));
        f->addRow(QStringLiteral("Título:"), edtTitulo);
        edtInicio = campoData(tabDetalhe, QStringLiteral("edtInicio"), dtsHistorico, QStringLiteral("DataInicio"));
        f->addRow(QStringLiteral("Início:"), edtInicio);
        if (comDetalhe) registraDetalhe(cdsHistorico);
    }
    ClientDataSet* cdsHistorico;
    DataSource* dtsHistorico;
    QLineEdit* edtTitulo;
    QLineEdit* edtInicio;
};

class ConfirmaEdicaoTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        empresa = db->createCompany();
        local = int(testdata::localTrabalho(db->conn(), empresa).titulo(QStringLiteral("Almoxarifado")).cria());
        testdata::localTrabalho(db->conn(), empresa).titulo(QStringLiteral("Matriz")).cria();
        pessoa = int(testdata::pessoa(db->conn(), empresa).nome(QStringLiteral("Ana")).cria());
        db->conn().execute(QStringLiteral("INSERT INTO ColaboradorLocalTrabalho (ColaboradorID, LocalTrabalhoID, DataInicio) "
                                          "VALUES (:c, :l, :d)"),
                           {{QStringLiteral("c"), pessoa}, {QStringLiteral("l"), local}, {QStringLiteral("d"), QDate(1985, 3, 15)}});
        historico = db->conn().scalar(QStringLiteral("SELECT MAX(ColaboradorLocalTrabalhoID) FROM ColaboradorLocalTrabalho")).toInt();
        db->conn().forceClose();
        ConnectionSettings web;
        web.engine = Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        dm->EmpresaID = empresa;
    }
    void TearDown() override {
        if (frm) delete frm.data();
        module.reset();
    }
    TfrmLocalHistorico* abre(bool comDetalhe = true) {
        frm = new TfrmLocalHistorico(comDetalhe);
        frm->show();
        QApplication::setActiveWindow(frm);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        return frm.data();
    }
    QVariant noBanco(const QString& sql) {
        QVariantMap p;
        if (sql.contains(QStringLiteral(":id"))) p.insert(QStringLiteral("id"), historico);
        const QVariant v = db->conn().scalar(sql, p);
        db->conn().forceClose();
        return v;
    }
    QDate inicioNoBanco() {
        return coerceToFieldType(noBanco(QStringLiteral("SELECT DataInicio FROM ColaboradorLocalTrabalho "
                                                        "WHERE ColaboradorLocalTrabalhoID = :id")),
                                 FieldType::Date)
            .toDate();
    }
    static void espera(const std::function<bool()>& cond) { (void)QTest::qWaitFor(cond, 2000); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0, local = 0, pessoa = 0, historico = 0;
    ScriptedMessages msgs;
    QPointer<TfrmLocalHistorico> frm;
};

// Each way of running a command: the tool button's click, its access key.
enum class Modo { Clique, Tecla };

TEST_P(ConfirmaEdicaoTest, UmaDataInvalidaParaOComandoEGuardaOValorGravado) {
    struct Caso {
        const char* nome;
        const char* botao;
        Qt::Key tecla;
        Modo modo;
    };
    const Caso casos[] = {
        {"Salvar, clique", "spdSalvar", Qt::Key_S, Modo::Clique}, {"Salvar, Alt+S", "spdSalvar", Qt::Key_S, Modo::Tecla},
        {"Novo, clique", "spdNovo", Qt::Key_N, Modo::Clique},     {"Novo, Alt+N", "spdNovo", Qt::Key_N, Modo::Tecla},
        {"Fechar, clique", "spdFechar", Qt::Key_F, Modo::Clique},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = abre();
        msgs.clear();
        digitaData(f->edtInicio, QStringLiteral("31022024"));
        ASSERT_EQ(f->edtInicio->text(), QStringLiteral("31/02/2024"));
        QToolButton* b = test::controle<QToolButton>(f, c.botao);
        ASSERT_TRUE(b->isEnabled());
        if (c.modo == Modo::Clique) QTest::mouseClick(b, Qt::LeftButton);
        else QTest::keyClick(f, c.tecla, Qt::AltModifier);
        espera([&] { return !msgs.texts().isEmpty(); });
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Campo Início: '31/02/2024' não é uma data válida.")});
        // The command did not run: the same record, no new one, the window open,
        // the stored date kept in the field and in the database, the date typed
        // left in the editor, selected, for correction.
        EXPECT_TRUE(f->isVisible());
        EXPECT_NE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Insert);
        EXPECT_EQ(f->cdsHistorico->fieldByName(QStringLiteral("DataInicio")).asDate(), QDate(1985, 3, 15));
        EXPECT_EQ(f->edtInicio->text(), QStringLiteral("31/02/2024"));
        EXPECT_EQ(f->edtInicio->selectedText(), QStringLiteral("31/02/2024"));
        EXPECT_EQ(inicioNoBanco(), QDate(1985, 3, 15));
        if (f->cdsHistorico->isEditing()) f->cdsHistorico->cancel();
        delete frm.data();
    }

    // A valid date is saved by the same command.
    auto* f = abre();
    msgs.clear();
    f->edtInicio->setFocus();
    f->edtInicio->selectAll();
    QTest::keyClicks(f->edtInicio, QStringLiteral("01022024"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(inicioNoBanco(), QDate(2024, 2, 1));
}

// The form kit's push buttons take the focus on the press: the editor refuses
// its text as the focus leaves, and the click that follows runs nothing; nor
// does the next one while the refused text is still there (the keys go back
// to it); corrected, the click runs the command.
TEST_P(ConfirmaEdicaoTest, BotaoQueTomaOFocoTambemParaOComando) {
    auto* f = abre();
    int vezes = 0;
    QAction* a = makeAction(f, QStringLiteral("actConta"), QStringLiteral("Contar"), QString(), access::Tag::Outra);
    QObject::connect(a, &QAction::triggered, f, [&vezes] { ++vezes; });
    QPushButton* b = botao(test::controle<QWidget>(f, "tabDetalhe"), a, QStringLiteral("btnConta"));
    static_cast<QFormLayout*>(test::controle<QWidget>(f, "tabDetalhe")->layout())->addRow(b);
    b->show();
    digitaData(f->edtInicio, QStringLiteral("31022024"));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("'31/02/2024' não é uma data válida.")));
    EXPECT_EQ(vezes, 0);
    EXPECT_EQ(f->cdsHistorico->fieldByName(QStringLiteral("DataInicio")).asDate(), QDate(1985, 3, 15));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(vezes, 0);
    EXPECT_TRUE(f->edtInicio->hasFocus());
    EXPECT_EQ(f->edtInicio->text(), QStringLiteral("31/02/2024"));
    digitaData(f->edtInicio, QStringLiteral("28022024"));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(f->cdsHistorico->fieldByName(QStringLiteral("DataInicio")).asDate(), QDate(2024, 2, 28));
}

// Cancel drops what was typed: it asks nothing and commits nothing.
TEST_P(ConfirmaEdicaoTest, CancelarNaoConfirmaODigitado) {
    auto* f = abre();
    digitaData(f->edtInicio, QStringLiteral("31022024"));
    ASSERT_TRUE(f->cdsHistorico->isEditing());
    QTest::mouseClick(test::controle<QToolButton>(f, "spdCancelar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_FALSE(f->cdsHistorico->isEditing());
    EXPECT_EQ(f->edtInicio->text(), QStringLiteral("15/03/1985"));
}

// Leaving the record by each way the window offers saves its detail list.
TEST_P(ConfirmaEdicaoTest, SairDoRegistroGravaOsDetalhes) {
    const QStringList saidas{QStringLiteral("Salvar"), QStringLiteral("Novo"), QStringLiteral("outro registro"),
                             QStringLiteral("Fechar"), QStringLiteral("Alt+F")};
    int dia = 1;
    for (const QString& saida : saidas) {
        SCOPED_TRACE(saida.toStdString());
        auto* f = abre();
        msgs.clear();
        const QDate data(2023, 6, dia++);
        f->edtInicio->setFocus();
        f->edtInicio->selectAll();
        QTest::keyClicks(f->edtInicio, data.toString(QStringLiteral("ddMMyyyy")));
        ASSERT_TRUE(f->cdsHistorico->isEditing());
        if (saida == QStringLiteral("Salvar")) {
            QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
        } else if (saida == QStringLiteral("Novo")) {
            QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
            EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Insert);
        } else if (saida == QStringLiteral("outro registro")) {
            clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
            const QModelIndex outra = test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->model()->index(1, 0);
            QTest::mouseClick(test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->viewport(), Qt::LeftButton, {},
                              test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->visualRect(outra).center());
            EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recNo(), 2);
        } else if (saida == QStringLiteral("Fechar")) {
            QTest::mouseClick(test::controle<QToolButton>(f, "spdFechar"), Qt::LeftButton);
        } else {
            QTest::keyClick(f, Qt::Key_F, Qt::AltModifier);
            espera([&] { return frm.isNull() || !frm->isVisible(); });
        }
        EXPECT_EQ(msgs.texts(), QStringList());
        EXPECT_EQ(inicioNoBanco(), data);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (frm) delete frm.data();
    }
}

// A detail the database refuses keeps the user on the record, with the error shown.
TEST_P(ConfirmaEdicaoTest, DetalheQueFalhaAoGravarMantemOUsuarioNoRegistro) {
    auto* f = abre();
    // Another user removed the history row: the change typed here cannot be applied.
    db->conn().execute(QStringLiteral("DELETE FROM ColaboradorLocalTrabalho WHERE ColaboradorLocalTrabalhoID = :id"),
                       {{QStringLiteral("id"), historico}});
    db->conn().forceClose();
    f->edtInicio->setFocus();
    f->edtInicio->selectAll();
    QTest::keyClicks(f->edtInicio, QStringLiteral("01062023"));
    ASSERT_TRUE(f->cdsHistorico->isEditing());
    // Another row of the list: the move is refused.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
    const int antes = test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recNo();
    const QModelIndex outra = test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->model()->index(antes == 1 ? 1 : 0, 0);
    QTest::mouseClick(test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->viewport(), Qt::LeftButton, {},
                      test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->visualRect(outra).center());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recNo(), antes);
    EXPECT_GT(f->cdsHistorico->changeCount(), 0);
    EXPECT_FALSE(msgs.texts().isEmpty());
    // Closing cannot save it either: the discard is offered, and No keeps the
    // row for the user to correct.
    msgs.clear();
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(msgs.saw(kDescarta)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(f->edtInicio->text(), QStringLiteral("01/06/2023"));
}

// A save the closing cannot make (a rule of the window refuses it, or the
// database refuses the change) offers to discard what was typed: No keeps the
// window open with the typing, Yes closes it and stores nothing.
TEST_P(ConfirmaEdicaoTest, FecharComGravacaoRecusadaOfereceDescartar) {
    struct Caso {
        const char* nome;
        QString titulo;
        bool removidoPorOutro;   // else the window's rule refuses the title
    };
    const Caso casos[] = {
        {"regra da janela", QStringLiteral("Matriz"), false},
        {"banco recusa", QStringLiteral("Almoxarifado Central"), true},
    };
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [](QDialog* d) {
        static_cast<UpdateErrorDialog*>(d)->setAction(ReconcileAction::Skip);
        return int(QDialog::Accepted);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = abre(false);
        test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->beforePost.liga(f, [](ClientDataSet& ds) {
            if (ds[QStringLiteral("Titulo")].asString() == QStringLiteral("Matriz")) {
                showWarning(QStringLiteral("Já existe um local de trabalho com este título."));
                throw Abort();
            }
        });
        ASSERT_EQ(
            test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
            QStringLiteral("Almoxarifado"));
        if (c.removidoPorOutro) {
            for (const char* t : {"ColaboradorLocalTrabalho", "LocalTrabalho"})
                db->conn().execute(QStringLiteral("DELETE FROM %1 WHERE LocalTrabalhoID = :l").arg(QLatin1String(t)),
                                   {{QStringLiteral("l"), local}});
            db->conn().forceClose();
        }
        test::substitui(f->edtTitulo, c.titulo);
        msgs.clear();
        test::teclaDeAcesso(f->edtTitulo, Qt::Key_F);
        ASSERT_FALSE(frm.isNull());
        EXPECT_TRUE(f->isVisible());
        ASSERT_FALSE(msgs.texts().isEmpty());
        EXPECT_EQ(msgs.texts().last(), kDescarta) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(msgs.texts().size(), c.removidoPorOutro ? 1 : 2) << msgs.texts().join('|').toStdString();
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEditing());
        EXPECT_EQ(f->edtTitulo->text(), c.titulo);

        // Asked again on the next Alt+F (the update-error dialog took the
        // activation: it comes back to the window); Yes leaves storing nothing.
        QApplication::setActiveWindow(f);
        f->edtTitulo->setFocus();
        msgs.clear();
        msgs.answers.enqueue(true);
        test::teclaDeAcesso(f->edtTitulo, Qt::Key_F);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frm.isNull() || !frm->isVisible());
        EXPECT_TRUE(msgs.saw(kDescarta)) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE Titulo = '%1'").arg(c.titulo)).toInt(),
                  c.removidoPorOutro ? 0 : 1);
        EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE Titulo = 'Almoxarifado'")).toInt(),
                  c.removidoPorOutro ? 0 : 1);
        if (frm) delete frm.data();
    }
}

TEST_P(ConfirmaEdicaoTest, BarraMostraAsTeclasDeAcessoEElasFuncionam) {
    auto* f = abre();
    const std::pair<QToolButton*, const char*> botoes[] = {{test::controle<QToolButton>(f, "spdNovo"), "&Novo"},
                                                           {test::controle<QToolButton>(f, "spdSalvar"), "&Salvar"},
                                                           {test::controle<QToolButton>(f, "spdCancelar"), "&Cancelar"},
                                                           {test::controle<QToolButton>(f, "spdExcluir"), "&Excluir"},
                                                           {test::controle<QToolButton>(f, "spdFechar"), "&Fechar"}};
    for (const auto& [b, texto] : botoes) EXPECT_EQ(b->text(), QString::fromUtf8(texto));
    EXPECT_EQ(test::controle<QToolButton>(f, "spdNovo")->defaultAction(), test::controle<QAction>(f, "dsNovo"));

    // Alt+N starts a record, Alt+C cancels it, Alt+E asks to delete, Alt+S saves, Alt+F closes.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
    QTest::keyClick(f, Qt::Key_N, Qt::AltModifier);
    espera([&] { return test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state() == DataSetState::Insert; });
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Insert);
    f->edtTitulo->setFocus();
    QTest::keyClick(f, Qt::Key_C, Qt::AltModifier);
    espera([&] { return test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state() == DataSetState::Browse; });
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Browse);
    msgs.answers << false;
    QTest::keyClick(f, Qt::Key_E, Qt::AltModifier);
    espera([&] { return msgs.saw(QStringLiteral("Tem certeza que deseja excluir este registro?")); });
    EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja excluir este registro?")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    f->edtTitulo->setFocus();
    f->edtTitulo->selectAll();
    QTest::keyClicks(f->edtTitulo, QStringLiteral("Deposito Sul"));
    QTest::keyClick(f, Qt::Key_S, Qt::AltModifier);
    espera([&] { return !test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEditing(); });
    EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE Titulo = 'Deposito Sul'")).toInt(), 1);
    QTest::keyClick(f, Qt::Key_F, Qt::AltModifier);
    espera([&] { return frm.isNull() || !frm->isVisible(); });
    EXPECT_TRUE(frm.isNull() || !frm->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfirmaEdicaoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

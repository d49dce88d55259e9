// A failure inside a payroll window's own handlers (a company logo that is no
// picture, the central connection gone) is shown in a box; the window stays
// open and works again once the cause is gone.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/beneficio/ufrmBeneficioVariavel.h"
#include "payroll/reajuste/ufrmColaboradorReajuste2.h"
#include "payroll/folha/ufrmFolhaPagamentoCodigos.h"
#include "payroll/reajuste/ufrmReajusteSalarial.h"
#include "payroll/emprestimo/ufrmRelatorioEmprestimoParcelasData.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using talvane::test::marca;
using talvane::test::clicaAba;
using talvane::test::clicaCelula;
using namespace talvane;
using talvane::test::dm;

namespace {

// The text every handler in the table below must show once quebra() has pointed the connection at
// a missing folder.
const QString kSemPasta = u("A pasta do banco de dados não existe");

// Lets a test break the connection under an open window and bring it back. SetUp keeps the working
// settings in boa; quebra() replaces them and restaura() puts them back.
class ErrosGuardadosFolha : public test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // Taken before a test can call quebra(), since afterwards the connection would only give
        // back the broken settings.
        boa = c().settings();
    }
    void TearDown() override {
        // Repeated here although the tests call restaura() themselves: a test that stops between
        // the two would otherwise hand the base class a broken connection.
        c().setSettings(boa);
        SignedInCompanyTest::TearDown();
    }
    // The connection closed under the open window, unable to open again.
    void quebra() {
        // SQLite whichever engine the test runs on, so the error text is the same for all of them.
        // SQLite can create a missing file but not a missing folder, so the open is bound to fail.
        data::ConnectionSettings s(data::Engine::SQLite);
        s.database = u("/talvane-pasta-que-nao-existe/banco.db");
        c().setSettings(s);
    }
    void restaura() { c().setSettings(boa); }

    // Returns the collaborator's id, not the loan's.
    int emprestimoComParcela() {
        const int p = int(testdata::pessoa(c(), empresa).nome(u("Caio")).cria());
        testdata::vinculo(c(), empresa, p).cria();
        const int e = int(testdata::linha(c(), u("Emprestimo")).com(u("EmpresaID"), empresa).com(u("ColaboradorID"), p)
                              .com(u("Titulo"), u("Carro")).cria());
        testdata::linha(c(), u("EmprestimoParcela")).com(u("EmprestimoID"), e)
            .com(u("DataVencimento"), QDate::currentDate()).com(u("Valor"), 100.0).cria();
        return p;
    }
    // Stores the bytes exactly as given, which lets a test plant content that is not an image at
    // all.
    void logotipo(const QByteArray& bytes) {
        c().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"), {{u("l"), bytes}, {u("e"), empresa}});
    }

    data::ConnectionSettings boa;
};

// Asserts the box was shown and nothing escaped `acao`.
void semEscapar(const std::function<void()>& acao, const ui::ScriptedMessages& msgs, const QString& esperado) {
    // Two separate conditions: no exception may leave the handler, and the user must have been
    // told. A handler that swallowed the error silently would pass the first and fail the second.
    EXPECT_NO_THROW(acao());
    EXPECT_TRUE(msgs.saw(esperado)) << "mostrado: " << msgs.texts().join(u(" | ")).toStdString();
}

TEST_P(ErrosGuardadosFolha, InstalmentReportWithALogoThatIsNoPictureSaysSoAndPrintsWithoutIt) {
    emprestimoComParcela();
    // Plain text, which no image format recognises.
    logotipo(QByteArray("isto nao e uma imagem"));
    ui::ScriptedMessages msgs;
    // Declared after msgs, so it is destroyed first and the recorder is still there for as long as
    // the window lives.
    TfrmRelatorioEmprestimoParcelasData w(dm->sessao);
    w.show();
    // With the period ignored, the result does not depend on the dates the window proposes.
    marca(test::controle<QCheckBox>(w, "chkIgnorarPeriodo"));
    semEscapar([&] { QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton); }, msgs,
               u("O logotipo da empresa não é uma imagem válida"));
    EXPECT_TRUE(w.isVisible());
    // The notice, then the report without the logo.
    ASSERT_GT(w.documento.pageCount(), 0) << msgs.texts().join(u(" | ")).toStdString();
    // A report was made, but its first page carries no picture.
    EXPECT_EQ(w.documento.pictureCount(0), 0);

    // A logo that decodes: the same click shows the report.
    QImage img(8, 8, QImage::Format_RGB32);
    // A new QImage of this size holds uninitialised pixels until it is filled.
    img.fill(Qt::blue);
    QByteArray png;
    // The buffer writes straight into png, which therefore has to stay alive while buf is in use.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name whose ending could tell it.
    img.save(&buf, "PNG");
    logotipo(png);
    msgs.clear();
    // The same window and the same button, so this also shows that the earlier failure left
    // nothing behind and that the logo is read anew on each click.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    ASSERT_GT(w.documento.pageCount(), 0) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_GT(w.documento.pictureCount(0), 0);
}

// Handlers that read the database on a signal of the window: with the
// connection gone each shows the error and leaves the window as it was.
TEST_P(ErrosGuardadosFolha, HandlersThatReadTheDatabaseShowTheErrorWithTheConnectionGone) {
    // Gives the windows below a collaborator with an employment link; the payslip case counts on
    // finding at least one in its grid.
    emprestimoComParcela();
    // One window and one handler to try. The loop runs the three steps in a fixed order: abre with
    // the connection working, age with it gone, depois with it restored. The widget abre returns
    // belongs to the caller.
    struct Caso {
        const char* nome;
        std::function<QWidget*()> abre;
        std::function<void(QWidget*)> age;          // with the connection gone
        std::function<void(QWidget*)> depois;       // with it back: the window works
    };
    // The lambdas run only when the loop reaches their case, not while the table is built. All
    // cases share one database, so rows created by one are still there for those after it.
    const std::vector<Caso> casos =
        {
            {"payslip selection: the admitted/dismissed filter",
             [] { return new TfrmRelatorioFolhaPagamentoHoleriteSeleciona(dm->sessao); },
             [](QWidget* w) {
        talvane::test::escolheNaLista(
            test::controle<QComboBox>(static_cast<TfrmRelatorioFolhaPagamentoHoleriteSeleciona*>(w), "cbxFiltro"),
            u("Demitido"));
             },
             [](QWidget* w) {
        auto* j = static_cast<TfrmRelatorioFolhaPagamentoHoleriteSeleciona*>(w);
        // Choosing the other entry makes the window query again, and the grid must fill this time.
        talvane::test::escolheNaLista(test::controle<QComboBox>(j, "cbxFiltro"), u("Admitido"));
        EXPECT_GT(test::controle<talvane::ui::DBGrid>(j, "dbgColaboradores")->model()->rowCount(), 0);
            }},
                            {"collective adjustment: the last adjustment's banner",
                             [] { return new TfrmReajusteSalarial(dm->sessao, nullptr); },
                             [](QWidget* w) {
        talvane::test::clicaCaixa(test::controle<QRadioButton>(static_cast<TfrmReajusteSalarial*>(w), "rbDissidio"));
                             },
                             [](QWidget* w) {
        auto* j = static_cast<TfrmReajusteSalarial*>(w);
        talvane::test::clicaCaixa(test::controle<QButtonGroup>(j, "rdgOpcaoDissidio")->button(0));
        // No adjustment has been recorded, so this text means the query was answered; after an
        // error it would not have been set.
        EXPECT_EQ(test::controle<QLabel>(j, "lblUltimoDissidio")->text(), u("Nunca foi aplicado."));
                            }},
                            {"variable-benefit picker: choosing another benefit",
                             [this] {
        const int tipo = int(
            testdata::linha(c(), u("BeneficioTipo")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Bônus")).cria());
        // Two benefits give the grid two rows, so there is another one to choose.
        for (const char* nome : {"PLR", "Prêmio"}) {
            const int b = int(testdata::linha(c(), u("Beneficio"))
                                  .com(u("BeneficioTipoID"), tipo)
                                  .com(u("Nome"), u(nome))
                                  .com(u("TipoValor"), u("Mensal"))
                                  .cria());
            // The month tells the two apart: "PLR" has L as its second letter and gets month 1,
            // "Prêmio" does not and gets month 2.
            testdata::linha(c(), u("BeneficioVariavel"))
                .com(u("BeneficioID"), b)
                .com(u("Ano"), 2024)
                .com(u("Mes"), nome[0] == 'P' && nome[1] == 'L' ? 1 : 2)
                .com(u("CustoEmpresa"), 50.0)
                .com(u("Desconto"), 1.0)
                .cria();
        }
        return new TfrmBeneficioVariavel(dm->sessao, nullptr, 0, true, 0);
                             },
                             [](QWidget* w) {
        auto* g = test::controle<QTableWidget>(static_cast<TfrmBeneficioVariavel*>(w), "grdBeneficios");
        // Row 1 is not the first row, so the click asks for the months of a different benefit.
        clicaCelula(g, g->model()->index(1, 0));
                            },
                            [](QWidget* w) {
        auto* j = static_cast<TfrmBeneficioVariavel*>(w);
        // Goes to row 0 first, so that the click on row 1 is a change of selection whichever row
        // the failure left selected.
        clicaCelula(test::controle<QTableWidget>(j, "grdBeneficios"),
                    test::controle<QTableWidget>(j, "grdBeneficios")->model()->index(0, 0));
        clicaCelula(test::controle<QTableWidget>(j, "grdBeneficios"),
                    test::controle<QTableWidget>(j, "grdBeneficios")->model()->index(1, 0));
        // Asserted before item(0, 0) is read, because item() gives a null pointer for a cell that
        // does not exist. The ASSERT leaves only this lambda.
        ASSERT_EQ(test::controle<QTableWidget>(j, "grdMeses")->rowCount(), 1);
        // Month 2 belongs to "Prêmio"; seeing 1 would mean the grid still showed the other
        // benefit.
        EXPECT_EQ(test::controle<QTableWidget>(j, "grdMeses")->item(0, 0)->text(), u("2"));
        }},
                            {"salary adjustment: choosing another position",
                             [this] {
        // Two positions, of which only Gerente gets a career plan title. Finding "Gerente I" in
        // the plan list later therefore proves that the list was read for the chosen position.
        const QVariant familia = testdata::familia(c(), empresa).nome(u("Geral")).exibir(true).cria();
        const int analista = int(testdata::cargo(c(), empresa, familia).nome(u("Analista")).cria());
        const int gerente = int(testdata::cargo(c(), empresa, familia).nome(u("Gerente")).cria());
        testdata::linha(c(), u("TituloPlanoCarreira"))
            .com(u("TituloID"), gerente)
            .com(u("Titulo"), u("Gerente I"))
            .com(u("Ordem"), 1)
            .com(u("SalarioInicio"), 5000.0)
            .com(u("SalarioFim"), 9000.0)
            .cria();
        // Bruno starts as Analista, so choosing Gerente is a real change.
        const int p = int(testdata::pessoa(c(), empresa).nome(u("Bruno Lima")).cargo(analista).cria());
        testdata::vinculo(c(), empresa, p).salario(2000.0).tipo(u("M")).cria();
        return new TfrmColaboradorReajuste2(dm->sessao, nullptr, p);
                             },
                             [](QWidget* w) {
        auto* j = static_cast<TfrmColaboradorReajuste2*>(w);
        marca(test::controle<QCheckBox>(j, "ckAlterarCargo"));
        talvane::test::escolheNaLista(test::controle<QComboBox>(j, "cbCargo"), u("Gerente"));
                            },
                            [](QWidget* w) {
        auto* j = static_cast<TfrmColaboradorReajuste2*>(w);
        // Back to Analista first, since picking an entry that is already current is no change and
        // might not start the query again.
        talvane::test::escolheNaLista(test::controle<QComboBox>(j, "cbCargo"), u("Analista"));
        talvane::test::escolheNaLista(test::controle<QComboBox>(j, "cbCargo"), u("Gerente"));
        EXPECT_EQ(test::controle<QComboBox>(j, "cbPlano")->currentText(), u("Gerente I"));
        }},
                            {"payroll item catalogue: leaving a new item's page",
                             [] { return new TfrmFolhaPagamentoCodigos(dm->sessao, nullptr, false, 0); },
                             [](QWidget* w) {
        auto* j = static_cast<TfrmFolhaPagamentoCodigos*>(w);
        // Leaves the page of item 901, which the loop below has filled in, and so sets off the
        // save that has to fail.
        clicaAba(test::controle<QTabWidget>(j, "pgcPadrao"), 0);
                             },
                             [](QWidget* w) {
        // The item the database did not take is still there to save:
        // Salvar writes it once the connection is back.
        auto* j = static_cast<TfrmFolhaPagamentoCodigos*>(w);
        // The lambda captures nothing and so cannot use the fixture's c(); it queries through dm.
        // The 0 confirms that the failed save wrote no part of the item.
        EXPECT_EQ(dm->sqlConnMSSQL->scalar(u("SELECT COUNT(*) FROM FolhaPagamentoItem WHERE Codigo = 901")).toInt(), 0);
        ASSERT_TRUE(test::controle<QAction>(j, "actSalvar")->isEnabled());
        // While 901 is unsaved a second item must not be started, as it would compete with the
        // first for the same page.
        EXPECT_FALSE(test::controle<QAction>(j, "actNovo")->isEnabled());
        test::controle<QAction>(j, "actSalvar")->trigger();
        EXPECT_EQ(dm->sqlConnMSSQL->scalar(u("SELECT COUNT(*) FROM FolhaPagamentoItem WHERE Codigo = 901")).toInt(), 1);
        // No change is left waiting in the dataset once the item has been written.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(j, "cdsItem")->changeCount(), 0);
        // The window goes on: a new item can be started and saved.
        if (test::controle<talvane::data::ClientDataSet>(j, "cdsItem")->isEditing())
            test::controle<talvane::data::ClientDataSet>(j, "cdsItem")->cancel();
        ASSERT_TRUE(test::controle<QAction>(j, "actNovo")->isEnabled());
        test::controle<QAction>(j, "actNovo")->trigger();
        data::ClientDataSet& d = *test::controle<talvane::data::ClientDataSet>(j, "cdsItem");
        d.fieldByName(u("Codigo")).setValue(902);
        d.fieldByName(u("Descricao")).setValue(u("Prêmio"));
        d.fieldByName(u("TipoValor")).setValue(u("N"));
        d.fieldByName(u("TipoDesconto")).setValue(u("A"));
        d.fieldByName(u("ValorReferencia")).setValue(10.0);
        // The same click that failed during the break. Here it must save item 902 on its own,
        // without Salvar being used.
        clicaAba(test::controle<QTabWidget>(j, "pgcPadrao"), 0);
        EXPECT_FALSE(d.isEditing());
        EXPECT_EQ(dm->sqlConnMSSQL->scalar(u("SELECT COUNT(*) FROM FolhaPagamentoItem WHERE Codigo = 902")).toInt(), 1);
                            }},
                            };
    for (const Caso& caso : casos) {
        // Adds the case's name to any failure reported below, since all cases share the same
        // lines.
        SCOPED_TRACE(caso.nome);
        // A new recorder for each case, created before the window and so destroyed after it.
        ui::ScriptedMessages msgs;
        std::unique_ptr<QWidget> w(caso.abre());
        w->show();
        // Only the catalogue needs preparing: its handler has something to save only when a new
        // item is pending. For the other windows the cast gives null and the block is skipped.
        if (auto* cat = qobject_cast<TfrmFolhaPagamentoCodigos*>(w.get())) {
            test::controle<QAction>(cat, "actNovo")->trigger();
            data::ClientDataSet& d = *test::controle<talvane::data::ClientDataSet>(cat, "cdsItem");
            d.fieldByName(u("Codigo")).setValue(901);
            d.fieldByName(u("Descricao")).setValue(u("Gratificação"));
            d.fieldByName(u("TipoValor")).setValue(u("N"));
            d.fieldByName(u("TipoDesconto")).setValue(u("A"));
            d.fieldByName(u("ValorReferencia")).setValue(10.0);
        }
        // Broken only after the window has opened and loaded, so the failure happens in the
        // handler and not in the constructor.
        quebra();
        // Any message from opening the window is dropped, so the expected text must come from age.
        msgs.clear();
        semEscapar([&] { caso.age(w.get()); }, msgs, kSemPasta);
        // Restored before depois runs, because its checks query the database.
        restaura();
        EXPECT_TRUE(w->isVisible());
        caso.depois(w.get());
    }
}

// Runs the fixture's tests once per engine, named through engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, ErrosGuardadosFolha, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

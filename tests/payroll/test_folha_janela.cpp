// The payroll record window driven through its commands: creation and its
// refusals, save and cancel, deleting a line, free and catalogue lines through
// their dialogs, the termination panel and the employment row's termination
// total, a close request refused until Save or Cancel, and the window opened
// from one the user may only consult.

#include "core/access/controle.h"
#include "controle.h"
#include "core/access/direitos.h"
#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/ui/carregando.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/tamanhojanela.h"
#include "folha_fixture.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/ufrmFolhaPagamento.h"
#include "payroll/folha/ufrmFolhaPagamentoCodigos.h"
#include "payroll/folha/ufrmFolhaPagamentoLivre.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using talvane::test::marca;
using namespace talvane;
using namespace talvane::data;
using talvane::test::FolhaTest;

namespace {

// The month abre uses unless told otherwise, shown by the window as "Janeiro/2024".
const QDate kJaneiro(2024, 1, 1);

// Opens the window for a fixed session and answers its boxes from msgs. Answers are queued before
// the command that asks; a question with nothing queued counts as "No".
class FolhaJanela : public FolhaTest {
protected:
    void SetUp() override {
        FolhaTest::SetUp();
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
        // An arbitrary user, read back from the record after saving.
        sessao.UsuarioID = 7;
    }
    // An id of 0 creates a record for the employee and month, and another id opens that stored
    // record. The caller owns the window and goes on asking it after it closes, so closing may
    // hide it but must not delete it. Creation can be refused, which criado() tells.
    std::unique_ptr<TfrmFolhaPagamento> abre(int id, int colaborador, const QDate& ref = kJaneiro) {
        auto f = std::make_unique<TfrmFolhaPagamento>(sessao, nullptr, id, colaborador, ref);
        f->show();
        return f;
    }
    // Reads one value from the database, past the window's datasets, to see what was really
    // stored. The statement has to name its parameter :ID.
    QVariant valor(const QString& sql, int id) {
        return c().scalar(sql, {{QStringLiteral("ID"), id}});
    }

    Sessao sessao;
    // Part of the fixture, so it is in place before a test builds its first window; a refused
    // creation shows its box from within the constructor.
    ui::ScriptedMessages msgs;
};

TEST_P(FolhaJanela, CreatesComputesAndSaves) {
    const int ana = empregado(3000);
    auto f = abre(0, ana);
    ASSERT_TRUE(f->criado());
    // The salary, INSS and IRRF lines.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsFPD")->recordCount(), 3);
    EXPECT_EQ(test::controle<QLabel>(f, "lblNome")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblCargo")->text(), QStringLiteral("Analista"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblReferencia")->text(), QStringLiteral("Janeiro/2024"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblAdmissao")->text(), QStringLiteral("02/03/2020"));
    // 3.000,00 less 258,82 of INSS and 36,15 of IRRF gives 2.705,03.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblSalarioLiquido"))->text(), QStringLiteral("R$ 2.705,03"));
    // isVisibleTo asks about the panel's own state relative to the window, whether or not the
    // window itself is on screen.
    EXPECT_FALSE(test::controle<QGroupBox>(f, "pnlDemissao")->isVisibleTo(f.get()));
    // The window was opened with 0, so the id of the record it created comes from its data module.
    const int id = test::controle<talvane::TdmFolhaPagamentoRegistro>(f, "dmFolhaPagamentoRegistro")->vFolhaPagamentoID;

    msgs.answers.enqueue(false);  // "No" leaves the window as it is
    test::controle<QAction>(f, "actSalvar")->trigger();
    EXPECT_TRUE(f->isVisible());
    // The record has been in the table since the window opened. What Save adds is Validado, the
    // user and the time, so Validado must still be false after "No".
    EXPECT_FALSE(valor(QStringLiteral("SELECT Validado FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), id).toBool());

    msgs.answers.enqueue(true);
    test::controle<QAction>(f, "actSalvar")->trigger();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja salvar?")));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(valor(QStringLiteral("SELECT Validado FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), id).toBool());
    EXPECT_EQ(valor(QStringLiteral("SELECT UsuarioID FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), id).toInt(), 7);
    EXPECT_FALSE(valor(QStringLiteral("SELECT DataHoraRegistro FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), id).isNull());
}

TEST_P(FolhaJanela, ARefusedCreationDoesNotOpen) {
    // The last argument leaves this employee without a cargo, which is the reason for the refusal.
    const int semCargo = empregado(3000, QStringLiteral("Bia"), false);
    // Built directly and not through abre, so that the window is not shown; the box counted below
    // comes from the constructor.
    auto f = std::make_unique<TfrmFolhaPagamento>(sessao, nullptr, 0, semCargo, kJaneiro);
    EXPECT_FALSE(f->criado());
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Warning);
    EXPECT_EQ(msgs.recorded[0].text, payroll::kMsgSemCargo);
    // The refusal must come before anything is written, with no half-made record to clean up.
    EXPECT_EQ(count("FolhaPagamento"), 0);
}

TEST_P(FolhaJanela, CancelDeletesANewRecordAndKeepsAValidatedOne) {
    const int ana = empregado(3000);
    auto f = abre(0, ana);
    const int id = test::controle<talvane::TdmFolhaPagamentoRegistro>(f, "dmFolhaPagamentoRegistro")->vFolhaPagamentoID;
    test::controle<QAction>(f, "actCancelar")->trigger(); // answered No
    EXPECT_TRUE(f->isVisible());
    msgs.answers.enqueue(true);
    test::controle<QAction>(f, "actCancelar")->trigger();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja cancelar?")));
    EXPECT_FALSE(f->isVisible());
    // Opening the window wrote the record and its lines, so cancelling has to remove both.
    EXPECT_EQ(count("FolhaPagamento"), 0);
    EXPECT_EQ(count("FolhaPagamentoDetalhe"), 0);
    (void)id;

    auto g = abre(0, ana);
    const int validado =
        test::controle<talvane::TdmFolhaPagamentoRegistro>(g, "dmFolhaPagamentoRegistro")->vFolhaPagamentoID;
    msgs.answers.enqueue(true);
    test::controle<QAction>(g, "actSalvar")->trigger();
    // Drops the save question of g, so that an empty list below proves that h asked nothing.
    msgs.clear();
    auto h = abre(validado, ana);
    ASSERT_TRUE(h->criado());
    // Nothing was queued, and a question would have counted as "No" and kept the window open. A
    // validated record therefore closes without asking.
    test::controle<QAction>(h, "actCancelar")->trigger();
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_FALSE(h->isVisible());
    // Cancelling deletes what was never validated; this record was, and stays.
    EXPECT_EQ(count("FolhaPagamento"), 1);
}

TEST_P(FolhaJanela, DeletingALineRecomputesAndStoresTheTotals) {
    const int ana = empregado(3000);
    auto f = abre(0, ana);
    const int id = test::controle<talvane::TdmFolhaPagamentoRegistro>(f, "dmFolhaPagamentoRegistro")->vFolhaPagamentoID;
    // The salary line has code 1. The deletion works on the current row, so it must be located
    // first.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsFPD")->locate(QStringLiteral("Codigo"), 1));
    msgs.answers.enqueue(true);
    test::controle<QAction>(f, "dsExcluir")->trigger();
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("Confirma exclusão do lançamento \"SALÁRIO\"?")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsFPD")->recordCount(),
              1); // INSS only; no IRRF on a base of 0
    EXPECT_DOUBLE_EQ(
        (*test::controle<talvane::data::ClientDataSet>(f, "cdsFP"))[QStringLiteral("TotalVencimento")].asFloat(), 0);
    // Read from the table with no Save in between: deleting a line stores the new totals at once,
    // and does not just update the dataset checked above.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT TotalVencimento FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), id)
                         .toDouble(),
                     0);
    // The label follows the recomputation without the window being reopened.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblSalarioLiquido"))->text(), QStringLiteral("R$ 0,00"));
}

TEST_P(FolhaJanela, FreeLineThroughItsDialog) {
    const int ana = empregado(3000);
    auto f = abre(0, ana);
    const int id = test::controle<talvane::TdmFolhaPagamentoRegistro>(f, "dmFolhaPagamentoRegistro")->vFolhaPagamentoID;
    QStringList vistos;
    // The handler, found by the dialog's object name, plays the user while the dialog is up, and
    // must be registered before the click that opens it. The cast relies on that name belonging to
    // this class alone.
    msgs.dialogs[QStringLiteral("frmFolhaPagamentoLivre")] = [&](QDialog* d) {
        auto* l = static_cast<TfrmFolhaPagamentoLivre*>(d);
        QTest::keyClicks(test::controle<QLineEdit>(l, "edtCodigo"), QStringLiteral("77x")); // digits only
        EXPECT_EQ(test::controle<QLineEdit>(l, "edtCodigo")->text(), QStringLiteral("77"));
        // This first attempt is refused and leaves the dialog open; the steps after it go on in
        // the same dialog with the code already typed.
        QTest::mouseClick(test::controle<QPushButton>(l, "btnAdicionar"), Qt::LeftButton); // no description
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(l, "edtDescricao"));
        QTest::keyClicks(test::controle<QLineEdit>(l, "edtDescricao"), QStringLiteral("Premio"));
        marca(test::controle<QRadioButton>(l, "rbValorNormal"));
        marca(test::controle<QRadioButton>(l, "rbAdicionar"));
        marca(test::controle<QCheckBox>(l, "ckBonificacao"));
        // Reads as 1000.50: the dot groups thousands, the comma marks decimals.
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(l, "edtValor"), QStringLiteral("1.000,50"));
        // Queued just before the second click, which asks for confirmation. The first click is
        // refused by the checks and must not use up an answer.
        msgs.answers.enqueue(true);
        QTest::mouseClick(test::controle<QPushButton>(l, "btnAdicionar"), Qt::LeftButton);
        vistos = msgs.texts();
        return d->result();
    };
    // Returns once the dialog is done, so the handler has run by the next line.
    QTest::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("btnNovoLivre")), Qt::LeftButton);
    // vistos is filled inside the handler, so these two checks also prove that the dialog did
    // open.
    EXPECT_TRUE(vistos.contains(QString::fromUtf8("Necessário informar uma Descrição.")));
    EXPECT_TRUE(vistos.contains(QString::fromUtf8("Lançamento adicionado com sucesso.")));
    EXPECT_EQ(count("FolhaPagamentoDetalhe", QStringLiteral("Codigo = 77 AND Bonificacao = TRUE")), 1);
    // 3000 of salary plus 1000.50, stored without Save being pressed.
    EXPECT_NEAR(valor(QStringLiteral("SELECT TotalVencimento FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), id)
                    .toDouble(),
                4000.50, 1e-9);
    // 3.000,00 less INSS 258,82 and IRRF 36,15, plus the bonus.
    EXPECT_NEAR((*test::controle<talvane::data::ClientDataSet>(f, "cdsFP"))[QStringLiteral("SalarioLiquido")].asFloat(),
                2705.03 + 1000.50, 1e-9);
}

TEST_P(FolhaJanela, CatalogueLineThroughSelection) {
    const int ana = empregado(3000);
    // The single item of the company, so it is the current row when the catalogue opens and the
    // handler can select it without a locate.
    testdata::linha(c(), QStringLiteral("FolhaPagamentoItem"))
        .com(QStringLiteral("Codigo"), 40)
        .com(QStringLiteral("Descricao"), QStringLiteral("Plano odontologico"))
        .com(QStringLiteral("TipoValor"), QStringLiteral("P"))
        .com(QStringLiteral("TipoDesconto"), QStringLiteral("D"))
        .com(QStringLiteral("ValorReferencia"), 2.5)
        .com(QStringLiteral("EmpresaID"), empresa)
        .cria();
    auto f = abre(0, ana);
    msgs.dialogs[QStringLiteral("frmFolhaPagamentoCodigos")] = [&](QDialog* d) {
        auto* w = static_cast<TfrmFolhaPagamentoCodigos*>(d);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsItem")->recordCount(), 1);
        msgs.answers.enqueue(true);
        // Opened from the payroll window, the catalogue is in selection mode: the same call that
        // does nothing in management mode here asks for confirmation and adds the line.
        w->Selecionar();
        return d->result();
    };
    test::controle<QAction>(f, "actNovo")->trigger();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Confirma seleção de \"Plano odontologico\"?")));
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsFPD")->locate(QStringLiteral("Codigo"), 40));
    // The item says 2.5 and the line holds it as a fraction.
    EXPECT_DOUBLE_EQ(
        (*test::controle<talvane::data::ClientDataSet>(f, "cdsFPD"))[QStringLiteral("ValorReferencia")].asFloat(), 0.025);
    // 0.025 of the 3000 salary.
    EXPECT_NEAR((*test::controle<talvane::data::ClientDataSet>(f, "cdsFPD"))[QStringLiteral("Desconto")].asFloat(), 75,
                1e-9);
    // The line keeps the id of its item, which is how the catalogue later knows that the item has
    // been used.
    EXPECT_FALSE(
        (*test::controle<talvane::data::ClientDataSet>(f, "cdsFPD"))[QStringLiteral("FolhaPagamentoItemID")].isNull());
}

// A recomputation refused (the month has no IRRF table any more) is told in
// the words of the path that asked for it, writes nothing and leaves no
// loading window behind: the record window's deletion and the recomputation
// after a line dialog closes say it in the "Atenção" box; the catalogue's
// selection says it there too and stays open; the free line's dialog says it
// in its error box, led by its own words, and stays open.
TEST_P(FolhaJanela, ARefusedRecomputationIsToldAndWritesNothing) {
    // Every box of the test, noting whether the loading window was still up
    // (it stays on top and would hide the box).
    struct Vigia : ui::ScriptedMessages {
        // One flag per box shown, true if the loading window was up at that moment.
        QList<bool> comCarregando;
        // Takes its note first and then lets the base record the box, so the recorded list works
        // as usual. Questions do not pass through here.
        void show(const QString& caption, const QString& text, ui::Icon icon) override {
            comCarregando << (ui::janelaAberta<TfrmCarregando>() != nullptr);
            ui::ScriptedMessages::show(caption, text, icon);
        }
    } vigia;
    const int ana = empregado(3000);
    testdata::linha(c(), QStringLiteral("FolhaPagamentoItem"))
        .com(QStringLiteral("Codigo"), 40)
        .com(QStringLiteral("Descricao"), QStringLiteral("Plano odontologico"))
        .com(QStringLiteral("TipoValor"), QStringLiteral("P"))
        .com(QStringLiteral("TipoDesconto"), QStringLiteral("D"))
        .com(QStringLiteral("ValorReferencia"), 2.5)
        .com(QStringLiteral("EmpresaID"), empresa)
        .cria();
    // Opened while the IRRF table is still filled, since creating the record computes it too.
    auto f = abre(0, ana);
    ASSERT_TRUE(f->criado());
    const int id = test::controle<talvane::TdmFolhaPagamentoRegistro>(f, "dmFolhaPagamentoRegistro")->vFolhaPagamentoID;
    // From here on a recomputation for 2024 finds no IRRF table and is refused.
    c().execute(QStringLiteral("DELETE FROM IRRF"));
    // Built by the same function the payroll code offers for this refusal, so the test follows a
    // change of its wording.
    const QString semIRRF = payroll::mensagemTabelaNaoConfigurada(QStringLiteral("IRRF"), 2024);
    // In order: the kind of box, its caption, its text and its icon. The loop below uses the kind
    // to leave out questions and compares the other three.
    const ui::RecordedMessage atencao{QStringLiteral("show"), QStringLiteral("Atenção"), semIRRF, ui::Icon::Information};
    const ui::RecordedMessage erroLivre{QStringLiteral("show"), QStringLiteral("Aviso"),
                                        QStringLiteral("Erro ao inserir lançamento.\r\rDetalhe: ") + semIRRF,
                                        ui::Icon::Error};
    // The state before the first case. Since a refused recomputation changes nothing, all cases
    // share one window and are measured against these same two values.
    const int linhas = count("FolhaPagamentoDetalhe");
    const QString liquido = f->findChild<QLabel*>(QStringLiteral("lblSalarioLiquido"))->text();

    // Set by the dialog handlers and read by the loop. It is declared ahead of the cases because
    // their lambdas capture it by reference.
    bool dialogoAceito = false;
    const struct Caso {
        const char* nome;
        std::function<void()> faz;
        QList<ui::RecordedMessage> avisos;  // the boxes shown, in order (questions left out)
    } casos[] =
        {
            {"deleting the salary line",
             [&] {
        // Inside a lambda a failed assertion leaves just the lambda; the loop then goes on and
        // fails on the missing boxes.
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsFPD")->locate(QStringLiteral("Codigo"), 1));
        vigia.answers.enqueue(true);
        test::controle<QAction>(f, "dsExcluir")->trigger();
             },
             {atencao}},
            {"a free line",
             [&] {
        vigia.dialogs[QStringLiteral("frmFolhaPagamentoLivre")] = [&](QDialog* d) {
            auto* l = static_cast<TfrmFolhaPagamentoLivre*>(d);
            QTest::keyClicks(test::controle<QLineEdit>(l, "edtCodigo"), QStringLiteral("77"));
            QTest::keyClicks(test::controle<QLineEdit>(l, "edtDescricao"), QStringLiteral("Premio"));
            // Clicks near the left edge, on the round mark itself. A radio button can be wider
            // than its mark and text, and a click in the middle of the empty part would not tick
            // it.
            for (QRadioButton* r :
                 {test::controle<QRadioButton>(l, "rbValorNormal"), test::controle<QRadioButton>(l, "rbAdicionar")})
                QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
            // Makes sure that both choices hold before going on; with one missing, the dialog
            // would refuse the entry for another reason and never reach the recomputation.
            EXPECT_TRUE(test::controle<QRadioButton>(l, "rbValorNormal")->isChecked() &&
                        test::controle<QRadioButton>(l, "rbAdicionar")->isChecked());
            QTest::keyClicks(test::controle<QLineEdit>(l, "edtValor"), QStringLiteral("100"));
            vigia.answers.enqueue(true);
            QTest::mouseClick(test::controle<QPushButton>(l, "btnAdicionar"), Qt::LeftButton);
            // Read while the dialog is still up, straight after the click: anything but Accepted
            // shows that the refusal did not close it as a success.
            dialogoAceito = d->result() == QDialog::Accepted;
            return d->result();
        };
        test::controle<QAction>(f, "actNovoLivre")->trigger();
             },
             {erroLivre, atencao}},
      {"a catalogue line",
       [&] {
        vigia.dialogs[QStringLiteral("frmFolhaPagamentoCodigos")] = [&](QDialog* d) {
            auto* w = static_cast<TfrmFolhaPagamentoCodigos*>(d);
            vigia.answers.enqueue(true);
            // This gives the first of the two boxes expected here; the second comes from the
            // window's own recomputation once the dialog is gone.
            w->Selecionar();
            dialogoAceito = d->result() == QDialog::Accepted;
            return d->result();
        };
        test::controle<QAction>(f, "actNovo")->trigger();
       },
       {atencao, atencao}},
        };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Boxes and flags start empty for each case, so the comparison covers what this case alone
        // caused.
        vigia.clear();
        vigia.comCarregando.clear();
        dialogoAceito = false;
        k.faz();
        QList<ui::RecordedMessage> avisos;
        // Keeps the boxes that inform and leaves out the confirmation questions, which are
        // recorded in the same list.
        for (const ui::RecordedMessage& m : vigia.recorded)
            if (m.kind == QLatin1String("show")) avisos << m;
        // The loop below indexes both lists by the same i, so a difference in length must stop the
        // test here. The failure text lists all that was said.
        ASSERT_EQ(avisos.size(), k.avisos.size()) << vigia.texts().join(QStringLiteral(" | ")).toStdString();
        for (int i = 0; i < avisos.size(); ++i) {
            EXPECT_EQ(avisos[i].caption, k.avisos[i].caption);
            EXPECT_EQ(avisos[i].text, k.avisos[i].text);
            EXPECT_EQ(avisos[i].icon, k.avisos[i].icon);
        }
        // No box came up while the loading window was showing, and further down none is left open.
        EXPECT_FALSE(vigia.comCarregando.contains(true));
        EXPECT_FALSE(dialogoAceito);
        EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), nullptr);
        // Table, dataset and label are compared separately: a refused change could be undone in
        // one of them and linger in another.
        EXPECT_EQ(count("FolhaPagamentoDetalhe"), linhas);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsFPD")->recordCount(), linhas);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblSalarioLiquido"))->text(), liquido);
        EXPECT_TRUE(f->isVisible());
    }
    // Still the full salary, even though one of the cases tried to delete its line.
    EXPECT_NEAR(valor(QStringLiteral("SELECT TotalVencimento FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), id)
                    .toDouble(),
                3000, 1e-9);
}

TEST_P(FolhaJanela, TerminationPanelAndTotal) {
    // The last argument is the termination date, and the record below is made for that same day.
    const int ana = empregado(3000, QStringLiteral("Ana"), true, QDate(2024, 1, 17));
    // Made straight in the database and then opened by its id, so the window shows a stored record
    // instead of creating one.
    const int id = payroll::criaFolhaPagamento(c(), payroll::TabelasImposto::carrega(c()), int(empresa), ana,
                                               QDate(2024, 1, 17));
    // "Demissão" ticked: the panel shows.
    auto f = abre(id, ana, QDate(2024, 1, 17));
    ASSERT_TRUE(f->criado());
    marca(test::controle<QCheckBox>(f, "dbckDemissao"));
    EXPECT_TRUE(test::controle<QCheckBox>(f, "dbckDemissao")->isChecked());
    // The tick must reach the record's dataset, as it is what Save will store.
    EXPECT_TRUE(
        test::controle<talvane::data::ClientDataSet>(f, "cdsFP")->fieldByName(QStringLiteral("Demissao")).asBoolean());
    EXPECT_TRUE(test::controle<QGroupBox>(f, "pnlDemissao")->isVisibleTo(f.get()));
    // 755 pixels high where the screen has room; on the laptop's area of the
    // tests (728 pixels) as high as the area, frame included.
    const int alturaArea = ui::areaDeAbertura(f.get()).height();
    // frameGeometry less height is what the title bar and borders take. With 30 pixels of them the
    // window wants 785, and on an area of 728 it gets 728.
    EXPECT_EQ(f->frameGeometry().height(), std::min(755 + f->frameGeometry().height() - f->height(), alturaArea));
    auto* aviso = f->findChild<QLineEdit*>(QStringLiteral("edtAvisoPrevio"));
    talvane::test::clicaNoCampo(aviso);
    aviso->selectAll();
    QTest::keyClicks(aviso, QStringLiteral("1234,56"));
    // Leaving the field by Tab is what hands the typed value over; the same is done for the fine
    // below.
    QTest::keyClick(aviso, Qt::Key_Tab);
    auto* multa = f->findChild<QLineEdit*>(QStringLiteral("edtMulta"));
    talvane::test::clicaNoCampo(multa);
    multa->selectAll();
    QTest::keyClicks(multa, QStringLiteral("100,01"));
    QTest::keyClick(multa, Qt::Key_Tab);

    f->close();  // refused until Save or Cancel
    EXPECT_TRUE(f->isVisible());

    msgs.answers.enqueue(true);
    QTest::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // 1234.56 of notice plus 100.01 of fine. The sum goes to the employment row, found by vinculo,
    // and not just to the payroll record.
    EXPECT_NEAR(c().scalar(QStringLiteral("SELECT ValorDemissao FROM ColaboradorAdmissaoRescisao "
                                          "WHERE ColaboradorAdmissaoRescisaoID = :ID"),
                           {{QStringLiteral("ID"), vinculo}})
                    .toDouble(),
                1334.57, 1e-9);

    // Unticking it hides the panel again.
    auto g = abre(id, ana, QDate(2024, 1, 17));
    // No click was needed this time: the tick saved by the first window brings the panel up on
    // opening.
    EXPECT_TRUE(test::controle<QGroupBox>(g, "pnlDemissao")->isVisibleTo(g.get()));
    marca(test::controle<QCheckBox>(g, "dbckDemissao"), false);
    EXPECT_FALSE(test::controle<QGroupBox>(g, "pnlDemissao")->isVisibleTo(g.get()));
    // 100 pixels less than the 755 with the panel, so the window gives back the room the panel
    // took.
    EXPECT_EQ(g->height(), 655);
}

// Opened from a window the user may only consult, the window creates no record
// (creating one writes it) and a stored record it shows can still be closed,
// Save and Cancel being withheld; from a window the user may write in, it
// creates the record as usual.
TEST_P(FolhaJanela, FromAConsultOnlyWindowNothingIsCreatedAndAStoredRecordStillCloses) {
    const int ana = empregado(3000);
    // Stored for February, so it stays apart from the January record that each round tries to
    // create.
    const int id = payroll::criaFolhaPagamento(c(), payroll::TabelasImposto::carrega(c()), int(empresa), ana,
                                               QDate(2024, 2, 1));
    const QString validado = QStringLiteral("SELECT Validado FROM FolhaPagamento WHERE FolhaPagamentoID = :ID");
    // Kept for comparison: closing the stored record must leave Validado as it was, whichever way
    // the window goes.
    const bool validadoAntes = valor(validado, id).toBool();
    // Level 1 may consult and no more; 2 and 4 may both write, so they behave alike here.
    const struct {
        int nivel;
        bool cria;
    } casos[] = {{1, false}, {2, true}, {4, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        access::DireitoItem item;
        item.ItemID = 1;
        item.Nome = QStringLiteral("actAdmissao");
        // Must equal the object name given to origem below, or the right would belong to some
        // other window.
        item.FormularioPai = QStringLiteral("frmOrigem");
        item.TipoSys = QStringLiteral("T");
        item.NivelAcesso = caso.nivel;
        sessao.direitos = access::DireitosAcesso({item});
        QDialog origem;
        origem.setObjectName(QStringLiteral("frmOrigem"));
        // Has to come before the payroll windows are built, because they take what the user may do
        // from the window that opens them.
        AplicaControleAcesso(&origem, sessao.direitos);
        const int antes = count("FolhaPagamento");
        msgs.clear();

        // The refusal is decided in the constructor, so the count is checked without showing the
        // window.
        auto nova = std::make_unique<TfrmFolhaPagamento>(sessao, &origem, 0, ana, kJaneiro);
        EXPECT_EQ(nova->criado(), caso.cria);
        EXPECT_EQ(count("FolhaPagamento"), antes + (caso.cria ? 1 : 0));
        if (!caso.cria) {
            ASSERT_EQ(msgs.recorded.size(), 1);
            EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
            EXPECT_EQ(msgs.recorded[0].text, QStringLiteral("Você não tem permissão para incluir pagamentos na folha."));
        } else {
            // For the question Cancel asks about a record that has not been validated.
            msgs.answers.enqueue(true);
            nova->show();
            test::controle<QAction>(nova, "actCancelar")->trigger(); // the new record goes again
            // Back to the starting count, so the next level begins from the same table.
            EXPECT_EQ(count("FolhaPagamento"), antes);
        }
        // The window for the new record is gone before the one for the stored record opens.
        nova.reset();

        // The stored record: shown, and closed by the close box when Save is withheld.
        auto f = std::make_unique<TfrmFolhaPagamento>(sessao, &origem, id, ana, QDate(2024, 2, 1));
        ASSERT_TRUE(f->criado());
        f->show();
        // Save is withheld at level 1 alone.
        EXPECT_EQ(access::retido(test::controle<QAction>(f, "actSalvar")), caso.nivel == 1);
        f->close();
        // With Save and Cancel withheld, the close box is the one way out and must work. Where the
        // user may write, it is refused so that the user decides by Save or Cancel.
        EXPECT_EQ(f->isVisible(), caso.nivel != 1);
        if (f->isVisible()) {
            QTest::keyClick(f.get(), Qt::Key_Escape);   // Esc is refused too
            EXPECT_TRUE(f->isVisible());
        }
        // Neither closing nor the refused attempts may write to the record.
        EXPECT_EQ(valor(validado, id).toBool(), validadoAntes);
        EXPECT_EQ(count("FolhaPagamento"), antes);
    }
}

// A value refused in "Valor" stops every door that would save the item: the
// "Listagem" tab, Esc and the close box keep the item in edit with what was
// typed, the refusal told and nothing more (a new item is not said to lack its
// value); corrected, the tab saves it.
TEST_P(FolhaJanela, AnItemIsNotSavedPastARefusedValue) {
    testdata::linha(c(), QStringLiteral("FolhaPagamentoItem"))
        .com(QStringLiteral("Codigo"), 40)
        .com(QStringLiteral("Descricao"), QStringLiteral("Plano odontologico"))
        .com(QStringLiteral("TipoValor"), QStringLiteral("N"))
        .com(QStringLiteral("TipoDesconto"), QStringLiteral("D"))
        .com(QStringLiteral("ValorReferencia"), 2.5)
        .com(QStringLiteral("EmpresaID"), empresa)
        .cria();
    const QString recusa = QStringLiteral("Campo Valor: '1x' não é um valor numérico válido.");
    // Counts the company's items that differ from the one inserted above. It is 0 as long as
    // neither an edit to item 40 nor a new item has been stored, so one query serves both kinds of
    // round.
    const QString valores = QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoItem WHERE EmpresaID = :ID AND "
                                           "(Codigo <> 40 OR ValorReferencia <> 2.5)");
    // A way of leaving the item that would save it. Adding one to the list below runs it for a new
    // item and for an edited one.
    struct Porta {
        const char* nome;
        std::function<void(TfrmFolhaPagamentoCodigos&)> passa;
    };
    const Porta portas[] = {
        {"the Listagem tab",
         [](TfrmFolhaPagamentoCodigos& w) { test::clicaAba(test::controle<QTabWidget>(&w, "pgcPadrao"), 0); }},
        {"Esc", [](TfrmFolhaPagamentoCodigos&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the close box", [](TfrmFolhaPagamentoCodigos& w) { w.close(); }},
    };
    // Two kinds of item and three ways out make six rounds, each with a window of its own.
    for (const bool novo : {false, true})
        for (const Porta& p : portas) {
            SCOPED_TRACE(std::string(novo ? "new item, " : "item edited, ") + p.nome);
            TfrmFolhaPagamentoCodigos w(sessao, nullptr, false, 0);
            w.show();
            QApplication::setActiveWindow(&w);
            // Esc is sent to the widget that has the focus, and there is none unless the window is
            // active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            if (novo) {
                QTest::mouseClick(test::controle<QPushButton>(&w, "btnNovo"), Qt::LeftButton);
                QTest::keyClicks(test::controle<QLineEdit>(&w, "edtCodigo"), QStringLiteral("41"));
                test::clicaNoCampo(test::controle<QLineEdit>(&w, "edtDescricao"));
                QTest::keyClicks(test::controle<QLineEdit>(&w, "edtDescricao"), QStringLiteral("Vale"));
                // Everything but the value is filled in, so a second complaint could only be about
                // the value.
                test::escolheNaLista(test::controle<QComboBox>(&w, "cbxTipoValor"), QStringLiteral("Valor Normal (R$)"));
                test::escolheNaLista(test::controle<QComboBox>(&w, "cbxTipoDesconto"),
                                     QStringLiteral("Descontar do Salário"));
            } else {
                // The table holds one item of the company, so it is the current row without being
                // picked.
                QTest::mouseClick(test::controle<QPushButton>(&w, "btnEditar"), Qt::LeftButton);
            }
            // Hides the fixture's valor() inside this loop, which is why the queries below call
            // scalar directly.
            auto* valor = test::controle<QLineEdit>(&w, "edtValor");
            test::clicaNoCampo(valor);
            valor->selectAll();
            QTest::keyClicks(valor, QStringLiteral("1x"));
            // Whatever was said while filling in the item is dropped; the list must hold what the
            // way out causes and nothing else.
            msgs.clear();
            p.passa(w);
            // Lets queued events run first, so that a box or a change of focus arriving late is
            // caught by the checks.
            QCoreApplication::processEvents();
            // Exactly one box. If the save went on past the refused value, a new item would also
            // be told "Necessário informar um Valor."
            EXPECT_EQ(msgs.texts(), QStringList{recusa});
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(test::controle<ClientDataSet>(&w, "cdsItem")->isEditing());
            EXPECT_EQ(valor->text(), QStringLiteral("1x"));
            EXPECT_TRUE(valor->hasFocus());
            // Tab 1 holds the item being edited and tab 0 is "Listagem", so a click on the list's
            // tab must have been turned back.
            EXPECT_EQ(test::controle<QTabWidget>(&w, "pgcPadrao")->currentIndex(), 1);
            EXPECT_EQ(c().scalar(valores, {{QStringLiteral("ID"), empresa}}).toInt(), 0);

            // Replaces the refused text. The item is still in edit, so no other step is needed
            // before the tab saves it.
            valor->selectAll();
            QTest::keyClicks(valor, QStringLiteral("3"));
            test::clicaAba(test::controle<QTabWidget>(&w, "pgcPadrao"), 0);
            EXPECT_FALSE(test::controle<ClientDataSet>(&w, "cdsItem")->isEditing());
            // Looks for the value 3 under code 41 for the new item or 40 for the edited one, which
            // also shows that the right row was written.
            EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoItem WHERE ValorReferencia = 3 AND "
                                                "Codigo = :Codigo"),
                                 {{QStringLiteral("Codigo"), novo ? 41 : 40}})
                          .toInt(),
                      1);
            // Puts the table back to the single item 40 with 2.5. Without this the "nothing
            // stored" query would count leftovers in the next round.
            c().execute(QStringLiteral("DELETE FROM FolhaPagamentoItem WHERE Codigo = 41"));
            c().execute(QStringLiteral("UPDATE FolhaPagamentoItem SET ValorReferencia = 2.5 WHERE Codigo = 40"));
        }
}

// Runs the FolhaJanela tests once for each engine that testEngines() returns, with the engine's
// name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, FolhaJanela, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

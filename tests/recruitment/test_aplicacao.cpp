// Applying a criterion: the ranking in exact hundredths and the star ladder
// as tables; the wizard driven through its three steps and the scoring
// frame's clicks (the ranking example, cancelling after step 3, the close
// check); applications created in the same second; the criteria card's mean.

#include "recrutamento_fixture.h"
#include "controle.h"
#include "colunas.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/criterios/ufrmColaboradoresProcessoSelecaoCriterio.h"
#include "teclado.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

using talvane::test::clicaAba;
using talvane::test::clicaBotao;
using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::recruitment;
using talvane::test::dm;
using namespace recrutamento;

namespace {

// calculaRanking works in whole hundredths and rounds at each step: first each part's share, then
// the share times its weight, then the two terms are added. First case: 8 of 10 is 80.00, times 40
// % is 32.00; 2 of 3 is 66.67, times 60 % is 40.00; the sum 72.00 is 7200.
TEST(Ranking, HundredthsRoundHalvesAwayFromZero) {
    struct Caso {
        int hab, exp;
        TotaisAplicacao t;
        qint64 esperado;
    };
    // The fourth case tells rounding per term from rounding the sum: 33.34 + 16.67 = 50.01,
    // whereas 33.335 + 16.665 would give 50.00. In the fifth, 0.13 + 0.50 = 0.63, whereas the
    // unrounded terms add up to 0.62.
    const Caso casos[] = {
        {40, 60, {10, 8, 3, 2}, 7200},      // 32.00 + r2(60 × 66.67 ÷ 100) = 40.00
        {40, 60, {10, 8, 0, 0}, 3200},      // no weighted experience: term E is 0
        {100, 0, {3, 1, 0, 0}, 3333},       // 33.33
        {50, 50, {3, 2, 3, 1}, 5001},       // 50 × 66.67 = 33.335 → 33.34; 50 × 33.33 = 16.665 → 16.67
        {1, 99, {8, 1, 200, 1}, 63},        // 1 × 12.50 → 0.125 → 0.13; 99 × 0.50 → 0.495 → 0.50
    };
    for (const Caso& k : casos) EXPECT_EQ(calculaRanking(k.hab, k.exp, k.t), k.esperado) << k.hab << '/' << k.exp;
    // The last two digits are the decimals, padded with a zero: 5 hundredths becomes 0,05.
    EXPECT_EQ(formataCentesimos(7200), u("72,00"));
    EXPECT_EQ(formataCentesimos(5), u("0,05"));
}

// Each half star covers ten points and the first begins at 5.00, so the table agrees with (c +
// 500) / 1000 in whole numbers: 1499 gives 1, 1500 gives 2, 9500 gives 10. Star n is full from 2n
// halves on and half at 2n - 1, so with 9 halves the fifth star is half.
TEST(Ranking, StarLadder) {
    struct Caso {
        qint64 c;
        int meias;
        Estrela e1, e5;
    };
    using E = Estrela;
    const Caso casos[] = {{499, 0, E::Vazia, E::Vazia},  {500, 1, E::Meia, E::Vazia},   {1499, 1, E::Meia, E::Vazia},
                          {1500, 2, E::Cheia, E::Vazia}, {7200, 7, E::Cheia, E::Vazia}, {9499, 9, E::Cheia, E::Meia},
                          {9500, 10, E::Cheia, E::Cheia}, {10000, 10, E::Cheia, E::Cheia}};
    for (const Caso& k : casos) {
        EXPECT_EQ(meiasEstrelas(k.c), k.meias) << k.c;
        EXPECT_EQ(estrela(k.meias, 1), k.e1) << k.c;
        EXPECT_EQ(estrela(k.meias, 5), k.e5) << k.c;
    }
    // 72.00: three full stars and a half.
    EXPECT_EQ(estrela(7, 3), Estrela::Cheia);
    EXPECT_EQ(estrela(7, 4), Estrela::Meia);
}

// Fixture with one weighted criterion (cr), one person (ana) and the wizard (wz) that applies the
// one to the other. ateOPasso3() carries the wizard to the scoring step through its own buttons,
// and the tests go on from there.
class AplicacaoTest : public RecrutamentoTest {
protected:
    // The weights are those of the worked ranking: 3 + 2 + 5 = 10 for knowledge and skills, and
    // three experiences of 1 each. The item weighing 0 is there to show that it is left out of the
    // scoring.
    void SetUp() override {
        RecrutamentoTest::SetUp();
        cr = criterio(u("Atendimento"));
        pesoCH(cr, item("C", u("A-Excel")), 3);
        pesoCH(cr, item("C", u("B-Word")), 2);
        pesoCH(cr, item("H", u("Comunicação")), 5);
        pesoCH(cr, item("H", u("Sem peso")), 0);
        for (const char* e : {"E1", "E2", "E3"}) pesoBE(cr, experiencia(u(e)), 1);
        ana = pessoa(u("Ana"));
    }
    // The wizard was built on the session, so it and whatever waits for deferred deletion go
    // before the base fixture is torn down.
    void TearDown() override {
        if (wz) delete wz.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecrutamentoTest::TearDown();
    }
    // The row of `ds` whose `campo` holds `valor` chosen by a click on it, in
    // the grid of `janela` shown that shows `ds`.
    static void escolhe(QWidget* janela, talvane::data::ClientDataSet* ds, const char* campo, const QVariant& valor) {
        talvane::test::escolheRegistro<talvane::ui::DBGrid>(janela, ds, u(campo), valor);
    }
    // The wizard for `p` (step 1 skipped), the criterion moved to the to-apply list and step 3 entered.
    TfrmSelectCandidato* ateOPasso3(int p) {
        wz = new TfrmSelectCandidato(dm->sessao, nullptr);
        // The person has to be set before show(): that is what makes the wizard start on step 2.
        wz->ColaboradorID = p;
        wz->show();
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(test::controle<QStackedWidget>(wz, "pgcPrincipal")->currentWidget(),
                  test::controle<QWidget>(wz, "tsPasso2"));
        // The button below moves the current row of cdsL, so the criterion is chosen first.
        escolhe(wz.data(), test::controle<talvane::data::ClientDataSet>(wz, "cdsL"), "CriterioAvaliacaoID", cr);
        clicaBotao(test::controle<QPushButton>(wz, "btnAdicionar"));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(wz, "cdsCNA")->recordCount(), 1);
        // Entering step 3 already stores the application, still without a ranking; the tests on
        // cancelling and closing depend on that row.
        clicaBotao(test::controle<QPushButton>(wz, "btnProximo2"));
        EXPECT_EQ(test::controle<QStackedWidget>(wz, "pgcPrincipal")->currentWidget(),
                  test::controle<QWidget>(wz, "tsPasso3"));
        return wz.data();
    }
    // Counts the whole table, whoever the person is, so a test has to include the applications it
    // seeded itself.
    int aplicacoes() { return int(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador"))); }
    int cr = 0, ana = 0;
    QPointer<TfrmSelectCandidato> wz;
};

TEST_P(AplicacaoTest, RankingExampleThroughTheWizard) {
    ateOPasso3(ana);
    ASSERT_EQ(test::controle<QTabWidget>(wz, "pgcCriterios")->count(), 1);
    // The asterisk marks a tab not yet confirmed; it is gone after the confirmation below.
    EXPECT_EQ(test::controle<QTabWidget>(wz, "pgcCriterios")->tabText(0), u("Atendimento *"));
    TfraCriterioAplicacao* f = wz->frame(0);
    ASSERT_NE(f, nullptr);
    // isVisibleTo() asks whether the button would show if the frame did, so the answer does not
    // depend on the frame's own visibility.
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnFechar")->isVisibleTo(f)); // an unconfirmed tab is pending
    ASSERT_EQ(test::controle<QTableWidget>(f, "grdC")->rowCount(), 2);
    ASSERT_EQ(test::controle<QTableWidget>(f, "grdH")->rowCount(), 1); // the item weighing 0 never reaches the frame
    ASSERT_EQ(test::controle<QTableWidget>(f, "grdE")->rowCount(), 3);
    wz->resize(805, 600);
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 0);
    clicaLinha(test::controle<QTableWidget>(f, "grdC"), 0); // weight 3
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 1);
    clicaLinha(test::controle<QTableWidget>(f, "grdH"), 0); // weight 5
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 2);
    clicaLinha(test::controle<QTableWidget>(f, "grdE"), 0);
    clicaLinha(test::controle<QTableWidget>(f, "grdE"), 2);
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnConfirmar")->isEnabled());
    // Something is ticked in each of the three lists, so confirming asks no question and the
    // message record stays empty.
    clicaBotao(test::controle<QPushButton>(f, "btnConfirmar"));
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();

    // Ticked are 3 + 5 = 8 of 10, worth 80 % of 40 = 32.00, and 2 of 3 experiences, worth 66.67 %
    // of 60 = 40.00. Had the first knowledge row been the one weighing 2, the first term would be
    // 28.00.
    EXPECT_EQ(f->ranking(), 7200);
    EXPECT_EQ(test::controle<QLabel>(f, "lblRanking")->text(), u("72,00 %"));
    EXPECT_EQ(meiasEstrelas(f->ranking()), 7);
    // Equal cache keys mean that both pixmaps share the same data, which is a stronger check than
    // two pictures that look alike. It relies on imagemEstrelas() handing out the same pixmap for
    // the same number of halves.
    EXPECT_EQ(test::controle<QLabel>(f, "imgEstrelas")->pixmap().cacheKey(), imagemEstrelas(7).cacheKey());
    EXPECT_DOUBLE_EQ(c().scalar(u("SELECT PontuacaoRanking FROM CriterioAvaliacaoColaborador")).toDouble(), 72.0);
    EXPECT_TRUE(c().scalar(u("SELECT Validado FROM CriterioAvaliacaoColaborador")).toBool());
    // One knowledge item, one skill and two experiences are stored as active.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem WHERE Ativo = TRUE")), 4);
    EXPECT_EQ(test::controle<QTabWidget>(wz, "pgcCriterios")->tabText(0), u("Atendimento"));
    EXPECT_TRUE(wz->cdsI.isEmpty());
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnFechar")->isVisibleTo(f));
    retrato(wz, "aplicar_criterio");

    // Unticking an experience switches its row off and leaves the others alone.
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 2);
    // A click on a ticked row unticks it.
    clicaLinha(test::controle<QTableWidget>(f, "grdE"), 2);
    clicaBotao(test::controle<QPushButton>(f, "btnConfirmar"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem WHERE Ativo = TRUE")), 3);
    // The total stays at 4 while the active rows fall to 3: confirming again reuses the stored
    // rows and neither deletes nor inserts any.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem")), 4);
    EXPECT_EQ(f->ranking(), 5200);  // 32.00 + 60 × 33.33 ÷ 100 = 20.00
}

// With just an experience ticked, confirming asks about the empty knowledge list. Answering No
// must leave the application unconfirmed and bring that list forward.
TEST_P(AplicacaoTest, NothingTickedAsksAndNoStopsOnThatList) {
    ateOPasso3(ana);
    TfraCriterioAplicacao* f = wz->frame(0);
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 2);
    clicaLinha(test::controle<QTableWidget>(f, "grdE"), 0);
    msgs->answers.enqueue(false);
    clicaBotao(test::controle<QPushButton>(f, "btnConfirmar"));
    EXPECT_TRUE(msgs->saw(u("Nenhum conhecimento foi selecionado.\r\rEsta certo disso?")));
    // The last click was on page 2, so index 0 shows that the frame itself turned back to the list
    // it asked about.
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcItens")->currentIndex(), 0);
    // An unconfirmed application holds NULL, not 0, as its ranking.
    EXPECT_TRUE(c().scalar(u("SELECT PontuacaoRanking FROM CriterioAvaliacaoColaborador")).isNull());
}

// The older application has the same person and criterion as the new one, so a cancel that deleted
// by those two would take both rows.
TEST_P(AplicacaoTest, CancelAfterStep3RemovesOnlyThisShowingsApplication) {
    const int antiga = aplicacao(cr, ana, 50.0);
    ateOPasso3(ana);
    ASSERT_EQ(aplicacoes(), 2);
    // Cancelling may destroy the wizard, so it is watched through a QPointer and not a plain
    // pointer.
    QPointer<TfrmSelectCandidato> janela = wz;
    msgs->answers.enqueue(true);
    clicaBotao(test::controle<QPushButton>(wz->frame(0), "btnCancelar"));
    EXPECT_TRUE(msgs->saw(u("Toda a altereção realizada nesse candidado será perdida.")));
    EXPECT_EQ(aplicacoes(), 1);
    // One row is left at this point, so the query yields its ID and conta() serves to read it.
    EXPECT_EQ(conta(u("SELECT CriterioAvaliacaoColaboradorID FROM CriterioAvaliacaoColaborador")), antiga);
    // Both a destroyed window and a hidden one count as closed.
    EXPECT_FALSE(janela && janela->isVisible());
}

TEST_P(AplicacaoTest, CloseWaitsForThisShowingsConfirmation) {
    // An older confirmed application does not let an unconfirmed new one go.
    aplicacao(cr, ana, 90.0);
    aplicacao(criterio(u("Outro")), ana, 70.0);
    ateOPasso3(ana);
    // close() goes through the window's close check and may be refused; the delete in TearDown
    // does not, so the wizard left open here still goes away.
    wz->close();
    EXPECT_TRUE(msgs->saw(u("Necessário completar a avaliação de todos os critérios.")));
    EXPECT_TRUE(wz->isVisible());
}

// The token is the moment written as yyyyMMddhhmmss, so 4 May 2026 at 09:08:07 gives
// 20260504090807 for both rows. The token alone therefore cannot tell which row was just created,
// and the returned ID must.
TEST_P(AplicacaoTest, ApplicationsOfTheSameSecondGetTheirOwnRows) {
    const QDateTime mesmo(QDate(2026, 5, 4), QTime(9, 8, 7));
    const int a = criaAplicacao(c(), cr, ana, 0, mesmo);
    const int b = criaAplicacao(c(), cr, pessoa(u("Bia")), 0, mesmo);
    EXPECT_NE(a, b);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador WHERE token = '20260504090807'")), 2);
    // The ID returned for Ana must lead to Ana's row even after a second row with the same token
    // exists.
    EXPECT_EQ(conta(u("SELECT ColaboradorID FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoColaboradorID = :A"),
                    {{u("A"), a}}),
              ana);
}

TEST_P(AplicacaoTest, PresetEmployeeIsFoundAmongEmployees) {
    const int joao = pessoa(u("João"));
    admite(joao);
    const int ex = pessoa(u("Ex"));
    // The second argument ends the employment at that date, which makes this person a former
    // employee.
    admite(ex, QDate(2025, 1, 1));
    wz = new TfrmSelectCandidato(dm->sessao, nullptr);
    wz->ColaboradorID = joao;
    // Like the person, this is set before show(); it makes the wizard look for the person among
    // the employees.
    wz->Candidato = false;
    wz->show();
    EXPECT_EQ(test::controle<QButtonGroup>(wz, "rdgTipo")->checkedId(), 1);
    EXPECT_EQ(test::controle<QLabel>(wz, "lblNome2")->text(), u("João"));
    // The list of step 1, in a wizard opened without a person (the preset
    // one starts on step 2 and has no way back): a former employee is in
    // neither part.
    delete wz.data();
    // wz was cleared by the delete above and now guards the second wizard, which TearDown removes.
    wz = new TfrmSelectCandidato(dm->sessao, nullptr);
    wz->show();
    ASSERT_EQ(test::controle<QStackedWidget>(wz, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(wz, "tsPasso1"));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(wz, "rdgTipo")->button(2));
    ASSERT_TRUE(test::controle<QButtonGroup>(wz, "rdgTipo")->button(2)->isChecked());
    const QStringList ids = talvane::test::valoresDaColuna(test::controle<talvane::data::ClientDataSet>(wz, "cdsCol"),
                                                           u("ColaboradorID"));
    EXPECT_FALSE(ids.contains(QString::number(ex)));
    // Ana's presence proves that the list was filled, without which the former employee's absence
    // would mean nothing.
    EXPECT_TRUE(ids.contains(QString::number(ana)));
}

// "Visualizar Curriculo anexado": a file the viewer shows opens in the panel on
// the left of the widened window (1361 pixels); any other file (a capital
// "PDF" too: the extension is compared as written) is offered for download
// and the window goes back to 805 pixels without the panel.
TEST_P(AplicacaoTest, AttachedCvOpensBesideTheWizardOrIsDownloaded) {
    // Files that open the panel alternate with files that do not, so each round after the first
    // also checks the change from the state before: opened, closed, opened again, closed again.
    const struct {
        const char* arquivo;
        bool painel;
    } casos[] = {{"quelmarinto/RepositorioCurriculoCandidato/9/cv.txt", true},
                 {"quelmarinto/RepositorioCurriculoCandidato/9/cv.PDF", false},
                 {"quelmarinto/RepositorioCurriculoCandidato/9/cv.pdf", true},
                 {"quelmarinto/RepositorioCurriculoCandidato/9/cv.docx", false}};
    wz = new TfrmSelectCandidato(dm->sessao, nullptr);
    wz->ColaboradorID = ana;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.arquivo);
        // The path is changed directly in the table, so a wizard already on screen has to reopen
        // its list below before it can see the new value.
        c().execute(u("UPDATE Colaborador SET Curriculo = :C WHERE ColaboradorID = :P"),
                    {{u("C"), QString::fromLatin1(k.arquivo)}, {u("P"), ana}});
        if (!wz->isVisible()) {
            wz->show();
        } else {
            test::controle<talvane::data::ClientDataSet>(wz, "cdsCol")->close();
            test::controle<talvane::data::ClientDataSet>(wz, "cdsCol")->setParam(u("E"), empresa);
            test::controle<talvane::data::ClientDataSet>(wz, "cdsCol")->open();
        }
        // After reopening, the list must stand on Ana again, since the CV button works on the
        // current person.
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(wz, "cdsCol")->locate(u("ColaboradorID"), ana));
        msgs->clear();
        QTest::mouseClick(test::controle<QPushButton>(wz, "btnCurriculo2"), Qt::LeftButton);
        // Pending layout and resize events are handled here, before the panel and the width are
        // read.
        QApplication::processEvents();
        EXPECT_EQ(test::controle<QWidget>(wz, "pnCurriculo")->isVisible(), k.painel);
        EXPECT_EQ(wz->width(), k.painel ? 1361 : 805);
        if (k.painel) {
            auto* visualizador = test::controle<talvane::TfrmVisualizarArquivoPDF>(wz, "frmVisualizarArquivoPDF");
            EXPECT_EQ(visualizador->fUrl, QString::fromLatin1(k.arquivo));
            // The viewer sits inside the wizard as a child widget and is not a window of its own.
            EXPECT_FALSE(visualizador->isWindow());
            EXPECT_NE(visualizador->conteudo(), TfrmVisualizarArquivoPDF::Conteudo::Nenhum);
            EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
            retrato(wz, QString::fromLatin1(k.arquivo).endsWith(u(".txt")) ? "assistente_cv_txt" : "assistente_cv_pdf");
        } else {
            // The viewer of the round before must be gone from the object tree, not merely hidden.
            EXPECT_TRUE(wz->findChildren<TfrmVisualizarArquivoPDF*>().isEmpty());
            EXPECT_FALSE(msgs->recorded.isEmpty());   // the download is asked first (answered No)
        }
    }
}

// The mean divides by all applications of the person to this criterion: (80 + 0) / 2 = 40. The
// card is built directly on a person and a criterion, without the window that normally hosts it.
TEST_P(AplicacaoTest, CardShowsTheMeanCountingAnUnconfirmedApplicationAsZero) {
    aplicacao(cr, ana, 80.0);
    aplicacao(cr, ana, QVariant());
    TfraCriterios card(dm->sessao, nullptr, ana, cr);
    card.show();
    EXPECT_EQ(test::controle<QLabel>(card, "lblRanking")->text(), u("40,00 % "));
    EXPECT_EQ(test::controle<QLabel>(card, "lblTitulo")->text(), u("Atendimento "));
    EXPECT_EQ(test::controle<QLabel>(card, "lblData")->text(), u("02/03/2026 "));
    // 40.00 is 4000 hundredths and (4000 + 500) / 1000 is 4 halves, that is two full stars.
    EXPECT_EQ(test::controle<QLabel>(card, "imgEstrelas")->pixmap().cacheKey(), imagemEstrelas(4).cacheKey());
    EXPECT_EQ(card.RetornaQtdAplicacoes(), 2);

    // With two applications, "Excluir" opens the per-application list; its "Excluír" removes one.
    msgs->dialogs[u("frmColaboradoresProcessoSelecaoCriterio")] = [&](QDialog* d) {
        auto* l = static_cast<TfrmColaboradoresProcessoSelecaoCriterio*>(d);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(l, "cdsLista")->recordCount(), 2);
        // Model rows count from 0 and recNo() from 1, so row 1 of the grid is record 2 of the
        // dataset.
        clicaCelula(test::controle<talvane::ui::DBGrid>(l, "dbgLista"),
                    test::controle<talvane::ui::DBGrid>(l, "dbgLista")->model()->index(1, 0));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(l, "cdsLista")->recNo(), 2);
        msgs->answers.enqueue(true);
        clicaBotao(test::controle<QPushButton>(l, "btnExcluir"));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(l, "cdsLista")->recordCount(), 1);
        // The list is closed as rejected although it deleted a row, so the card has to refresh
        // whatever the dialog's result is.
        return int(QDialog::Rejected);
    };
    bool atualizado = false;
    // The host sets this callback, and here it reloads the card itself. It captures the card by
    // reference and is thus tied to the card's lifetime.
    card.aposAtualizar = [&] {
        atualizado = true;
        card.AtualizaCriterio();
    };
    clicaBotao(test::controle<QPushButton>(card, "btnExcluir"));
    EXPECT_TRUE(atualizado);
    // 80,00 and not 0,00 shows that the second row, the one deleted, was the unconfirmed
    // application.
    EXPECT_EQ(test::controle<QLabel>(card, "lblRanking")->text(), u("80,00 % "));
    EXPECT_EQ(aplicacoes(), 1);
}

// Each TEST_P above runs once for every engine that testEngines() returns, and engineParamName
// puts the engine in the test's name. The plain Ranking tests need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, AplicacaoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

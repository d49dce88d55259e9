// The employee record's criteria tab (criteria cards of host kind 1): one
// card per application to the person, highest ranking first, the notice
// after the last card is deleted, and the record's commands that open the criterion wizard and
// the reject dialog.

#include "recrutamento_fixture.h"
#include "controle.h"

#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/processos/ufrmRejeitarColaborador.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "teclado.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QAction>
#include <QLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::recruitment;
using talvane::test::dm;
using namespace recrutamento;

namespace {

// Fixture that holds one employee window through frm and reads its criteria tab by control name.
// The helpers look the controls up again at each call, because the tab builds new cards and a
// pointer kept from before may be stale. abre() has to run before cards(), aviso() or escolhe().
class AbaCriteriosTest : public RecrutamentoTest {
protected:
    // The window is deleted before the base TearDown because it was built on dm->sessao. Objects
    // given to deleteLater() die when their DeferredDelete event is delivered, so these events are
    // sent by hand before the base fixture goes on.
    void TearDown() override {
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecrutamentoTest::TearDown();
    }
    // Assigning frm does not delete a window opened earlier, so a test that opens the window twice
    // deletes the first one itself.
    TfrmColaboradores* abre() {
        frm = new TfrmColaboradores(dm->sessao);
        frm->show();
        return frm.data();
    }
    // The cards come in object tree order, which need not be the order on screen; a test that
    // cares about position sorts them by layout. A missing scroll area or content widget gives an
    // empty list instead of a crash.
    QList<TfraCriterios*> cards() const {
        auto* area = test::controle<QWidget>(frm, "TabCriterios")->findChild<QScrollArea*>(u("sbCriterios"));
        return area && area->widget() ? area->widget()->findChildren<TfraCriterios*>() : QList<TfraCriterios*>();
    }
    QLabel* aviso() const { return test::controle<QWidget>(frm, "TabCriterios")->findChild<QLabel*>(u("pnAviso")); }
    // The person `p` chosen by a click on the row of the list shown.
    void escolhe(int p) {
        talvane::test::escolheRegistro<talvane::ui::DBGrid>(
            frm, test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador"), u("ColaboradorID"), p);
    }
    // QPointer turns null when the window is destroyed, which lets TearDown skip a window the test
    // has already deleted.
    QPointer<TfrmColaboradores> frm;
};

// The applications go in with rising rankings (60, 70, 80), so the falling order expected on
// screen cannot come from the order of insertion.
TEST_P(AbaCriteriosTest, OneCardPerApplicationByRankingAndTheNoticeAfterTheLastDelete) {
    const int ana = pessoa(u("Ana Candidata"));
    const int a = criterio(u("Atendimento")), b = criterio(u("Vendas"));
    aplicacao(a, ana, 60.0);
    // The ID is kept to check later that deleting the middle card removed exactly this row.
    const int unica = aplicacao(b, ana, 70.0);
    aplicacao(a, ana, 80.0);
    abre();
    // Ana has no employment record, so the list is switched to the selection process before her
    // row is clicked.
    talvane::test::clicaCaixa(frm->findChild<QAbstractButton*>(u("rdg_Selecionado2"))); // "Processo de Seleção"
    escolhe(ana);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    ASSERT_TRUE(
        test::controle<QTabWidget>(frm, "pgcDetalhe")
            ->isTabVisible(
                test::controle<QTabWidget>(frm, "pgcDetalhe")->indexOf(test::controle<QWidget>(frm, "TabCriterios"))));
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "TabCriterios"));
    // Two applications of one criterion give two cards (each with the mean of
    // both); from the top, the applications' rankings 80, 70, 60.
    ASSERT_EQ(cards().size(), 3);
    QList<int> criterios;
    QStringList nomes;
    for (TfraCriterios* c : cards()) {
        EXPECT_EQ(c->vTipoForm, 1);
        nomes << c->objectName();
    }
    // Top to bottom as laid out.
    QList<TfraCriterios*> ordem = cards();
    // The cards share one parent, so its layout gives the vertical position of each of them
    // through indexOf().
    QLayout* pilha = ordem[0]->parentWidget()->layout();
    std::sort(ordem.begin(), ordem.end(),
              [pilha](TfraCriterios* x, TfraCriterios* y) { return pilha->indexOf(x) < pilha->indexOf(y); });
    for (TfraCriterios* c : ordem) criterios << c->vCriterioID;
    // Criterion a owns the rankings 80 and 60 and b owns 70. All three cards display 70, so this
    // order can come from each application's own ranking but not from the mean shown.
    EXPECT_EQ(criterios, (QList<int>{a, b, a}));
    // (60 + 80) / 2 = 70, on both cards of the criterion. The trailing blank is part of the
    // label's text.
    EXPECT_EQ(test::controle<QLabel>(ordem[0], "lblRanking")->text(), u("70,00 % "));
    EXPECT_EQ(test::controle<QLabel>(ordem[2], "lblRanking")->text(), u("70,00 % "));
    nomes.removeDuplicates();
    EXPECT_EQ(nomes.size(), 3);   // unique component names
    EXPECT_FALSE(aviso()->isVisible());
    EXPECT_FALSE(test::controle<QWidget>(frm, "TabCriterios")->findChild<QLabel*>(u("pnCarregando"))->isVisible());
    retrato(frm, "criterios-cards");

    // The single application of "Vendas" goes with its card.
    msgs->answers.enqueue(true);
    // The confirmation is asked during this click, so its answer has to be queued beforehand.
    talvane::test::clicaBotao(test::controle<QPushButton>(ordem[1], "btnExcluir"));
    EXPECT_TRUE(msgs->saw(u("Deseja mesmo excluir este critério de avaliação aplicado?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoColaboradorID = :A"),
                    {{u("A"), unica}}),
              0);
    // Three applications less the deleted one: the window's own dataset followed the delete, not
    // just the table.
    EXPECT_EQ(frm->findChild<data::ClientDataSet*>(u("cdsCAF"))->recordCount(), 2);

    // None left: the notice with the person's name on its own line.
    c().execute(u("DELETE FROM CriterioAvaliacaoColaborador"));
    // The rows were removed by SQL behind the window's back, so the tab is left and entered again
    // to make it read them anew.
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabDados"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "TabCriterios"));
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_TRUE(aviso()->isVisible());
    EXPECT_EQ(aviso()->text(),
              u("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"Ana Candidata\"."));
}

TEST_P(AbaCriteriosTest, RecordCommandsOpenTheWizardAndTheRejectDialog) {
    const int joao = pessoa(u("João Empregado"));
    admite(joao);
    const int davi = pessoa(u("Davi Candidato"));
    abre();
    escolhe(joao);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    // -1 belongs to no person and means the handler did not run; candidato starts as true so that
    // the false expected below must have come from the wizard.
    int vistoColaborador = -1;
    bool candidato = true;
    // The handler answers in place of a user when the window of this name opens. It captures
    // locals by reference and casts without a check, so the key must name the right window.
    msgs->dialogs[u("frmSelectCandidato")] = [&](QDialog* d) {
        auto* w = static_cast<TfrmSelectCandidato*>(d);
        vistoColaborador = w->ColaboradorID;
        candidato = w->Candidato;
        return int(QDialog::Rejected);
    };
    // The command is enabled even without the right; the refusal comes when it is run.
    ASSERT_TRUE(test::controle<QAction>(frm, "actCriterio")->isEnabled());
    // Without the right to apply criteria the wizard stays shut.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actCriterio"));
    EXPECT_EQ(vistoColaborador, -1);
    EXPECT_TRUE(msgs->saw(u("Nível de acesso insuficiente.")));
    test::permiteComando(dm->sessao, "actAplicarCriterio", "frmSelectCandidato");
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actCriterio"));
    EXPECT_EQ(vistoColaborador, joao);
    EXPECT_FALSE(candidato);

    // escolhe() clicks a row of the list, so the list page must be in front again before another
    // person is chosen.
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    talvane::test::clicaCaixa(frm->findChild<QAbstractButton*>(u("rdg_Selecionado2"))); // "Processo de Seleção"
    escolhe(davi);
    msgs->dialogs[u("frmRejeitarColaborador")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmRejeitarColaborador*>(d);
        EXPECT_EQ(r->vColaboradorID, davi);
        digita(test::controle<QPlainTextEdit>(r, "mmoMotivo"), u("Perfil diferente"));
        msgs->answers.enqueue(true);
        talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnRejeitar"));
        // The dialog's own result is passed on, so the outcome is that of the button click and not
        // one forced by the handler.
        return d->result();
    };
    ASSERT_TRUE(test::controle<QAction>(frm, "actRejeitarColaborador")->isEnabled());
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actRejeitarColaborador"));
    EXPECT_TRUE(msgs->saw(u("Davi Candidato rejeiado com sucesso.")));
    EXPECT_TRUE(c().scalar(u("SELECT Rejeitado FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), davi}}).toBool());
}

// A card's buttons write (delete the application, apply the criterion again):
// at consultation of the record neither runs; at full level the delete does.
TEST_P(AbaCriteriosTest, CardCommandsFollowTheRecordsLevel) {
    const int ana = pessoa(u("Ana Candidata"));
    const int unica = aplicacao(criterio(u("Atendimento")), ana, 60.0);
    bool assistente = false;
    msgs->dialogs[u("frmSelectCandidato")] = [&](QDialog*) {
        assistente = true;
        return int(QDialog::Rejected);
    };
    // Level 1 has to come first: the application must survive it for level 4 to delete, and
    // assistente is not reset between rounds.
    for (int nivel : {1, 4}) {
        SCOPED_TRACE(nivel);
        std::vector<access::DireitoItem> itens{{5, u("actColaborador"), u("frmColaboradores"), QString(), QString(), u("T"),
                                                false, nivel}};
        // This replaces the session's rights as a whole, so the wizard's command is granted after
        // it. With that grant in place, a wizard that stays shut at level 1 is held back by the
        // record's level.
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
        test::permiteComando(dm->sessao, "actAplicarCriterio", "frmSelectCandidato");
        abre();
        talvane::test::clicaCaixa(frm->findChild<QAbstractButton*>(u("rdg_Selecionado2"))); // "Processo de Seleção"
        escolhe(ana);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "TabCriterios"));
        ASSERT_EQ(cards().size(), 1);
        TfraCriterios* card = cards().first();
        QTest::mouseClick(test::controle<QPushButton>(card, "btnAtualizar"), Qt::LeftButton);
        EXPECT_EQ(assistente, nivel == 4);
        // The wizard's end builds the cards anew: the delete is on the card shown now.
        for (TfraCriterios* k : cards())
            if (k->isVisible()) card = k;
        msgs->answers.enqueue(true);
        QTest::mouseClick(test::controle<QPushButton>(card, "btnExcluir"), Qt::LeftButton);
        // At level 1 nothing asks for the queued answer; left in the queue it would be taken by
        // the next round.
        msgs->answers.clear();
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoColaboradorID = :A"),
                        {{u("A"), unica}}),
                  nivel == 4 ? 0 : 1);
        // The next round needs a window built under the new rights, and frm becomes null so
        // TearDown has nothing to delete twice.
        delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The session is shared through dm, so the rights set in the loop are dropped here.
    dm->sessao.direitos = access::DireitosAcesso();
}

INSTANTIATE_TEST_SUITE_P(Engines, AbaCriteriosTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The employee record's criteria tab (criteria cards of host kind 1): one
// card per criterion applied to the person, the notice after the last card
// is deleted, and the record's commands that open the criterion wizard and
// the reject dialog.

#include "recrutamento_fixture.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "people/ufrmColaboradores.h"
#include "recruitment/ufraCriterios.h"
#include "recruitment/ufrmRejeitarColaborador.h"
#include "recruitment/ufrmSelectCandidato.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::recruitment;
using namespace recrutamento;

namespace {

class AbaCriteriosTest : public RecrutamentoTest {
protected:
    void TearDown() override {
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecrutamentoTest::TearDown();
    }
    TfrmColaboradores* abre() {
        frm = new TfrmColaboradores(dm->sessao);
        frm->show();
        return frm.data();
    }
    QList<TfraCriterios*> cards() const {
        auto* area = frm->TabCriterios->findChild<QScrollArea*>(u("sbCriterios"));
        return area && area->widget() ? area->widget()->findChildren<TfraCriterios*>() : QList<TfraCriterios*>();
    }
    QPointer<TfrmColaboradores> frm;
};

TEST_P(AbaCriteriosTest, OneCardPerCriterionAndTheNoticeAfterTheLastDelete) {
    const int ana = pessoa(u("Ana Candidata"));
    const int a = criterio(u("Atendimento")), b = criterio(u("Vendas"));
    aplicacao(a, ana, 60.0);
    aplicacao(a, ana, 80.0);
    const int unica = aplicacao(b, ana, 30.0);
    abre();
    frm->definirModoLista(2);
    ASSERT_TRUE(frm->cdsPadrao->locate(u("ColaboradorID"), ana));
    frm->pgcPadrao->setCurrentWidget(frm->tabDetalhe);
    ASSERT_TRUE(frm->pgcDetalhe->isTabVisible(frm->pgcDetalhe->indexOf(frm->TabCriterios)));
    frm->pgcDetalhe->setCurrentWidget(frm->TabCriterios);
    ASSERT_EQ(cards().size(), 2);   // two applications of one criterion give one card
    TfraCriterios* vendas = nullptr;
    for (TfraCriterios* c : cards()) {
        EXPECT_EQ(c->vTipoForm, 1);
        if (c->vCriterioID == b) vendas = c;
        else EXPECT_EQ(c->lblRanking->text(), u("70,00 % "));
    }
    ASSERT_NE(vendas, nullptr);
    EXPECT_FALSE(frm->pnAviso->isVisible());

    msgs->answers.enqueue(true);
    vendas->btnExcluir->click();
    EXPECT_TRUE(msgs->saw(u("Deseja mesmo excluir este critério de avaliação aplicado?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoColaboradorID = :A"),
                    {{u("A"), unica}}),
              0);
    EXPECT_EQ(frm->cdsCAF->recordCount(), 1);

    // The last criterion: two applications, so "Excluir" goes through the per-application list.
    c().execute(u("DELETE FROM CriterioAvaliacaoColaborador"));
    frm->pgcDetalhe->setCurrentWidget(frm->tabDados);
    frm->pgcDetalhe->setCurrentWidget(frm->TabCriterios);
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_TRUE(frm->pnAviso->isVisible());
    EXPECT_EQ(static_cast<QLabel*>(frm->pnAviso)->text(),
              u("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"Ana Candidata\""));
}

TEST_P(AbaCriteriosTest, RecordCommandsOpenTheWizardAndTheRejectDialog) {
    const int joao = pessoa(u("João Empregado"));
    admite(joao);
    const int davi = pessoa(u("Davi Candidato"));
    abre();
    ASSERT_TRUE(frm->cdsPadrao->locate(u("ColaboradorID"), joao));
    frm->pgcPadrao->setCurrentWidget(frm->tabDetalhe);
    int vistoColaborador = -1;
    bool candidato = true;
    msgs->dialogs[u("frmSelectCandidato")] = [&](QDialog* d) {
        auto* w = static_cast<TfrmSelectCandidato*>(d);
        vistoColaborador = w->ColaboradorID;
        candidato = w->Candidato;
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(frm->actCriterio->isEnabled());
    frm->actCriterio->trigger();
    EXPECT_EQ(vistoColaborador, joao);
    EXPECT_FALSE(candidato);

    frm->pgcPadrao->setCurrentWidget(frm->tabLista);
    frm->definirModoLista(2);
    ASSERT_TRUE(frm->cdsPadrao->locate(u("ColaboradorID"), davi));
    msgs->dialogs[u("frmRejeitarColaborador")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmRejeitarColaborador*>(d);
        EXPECT_EQ(r->vColaboradorID, davi);
        digita(r->mmoMotivo, u("Perfil diferente"));
        msgs->answers.enqueue(true);
        r->btnRejeitar->click();
        return d->result();
    };
    ASSERT_TRUE(frm->actRejeitarColaborador->isEnabled());
    frm->actRejeitarColaborador->trigger();
    EXPECT_TRUE(msgs->saw(u("Davi Candidato rejeiado com sucesso.")));
    EXPECT_TRUE(c().scalar(u("SELECT Rejeitado FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), davi}}).toBool());
}

INSTANTIATE_TEST_SUITE_P(Engines, AbaCriteriosTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

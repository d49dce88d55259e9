// The career-plan salary updater: the revision as a number, simulation (the
// levels untouched), application (salaries, revision, marks) in one
// transaction, each user's pending simulation kept apart from another's, a
// failure half-way leaving everything as it was, and the window's paths
// (refusals, "Somente com", overwrite question, apply, close and discard).

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/planocarreira/atualizadorplanocarreira.h"
#include "profiles/planocarreira/ufrmAtualizadorPlanoCarreira.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::profiles;

using talvane::test::retrato;
using talvane::test::dm;

namespace {

TEST(AtualizadorRegras, RevisionIsAWholeNumberOrZero) {
    struct Caso { QVariant texto; int numero; };
    const Caso casos[] = {{QVariant(), 0}, {u(""), 0}, {u("01"), 1}, {u(" 7 "), 7}, {u("A1"), 0}, {u("1.5"), 0}, {u("12"), 12}};
    for (const Caso& k : casos) EXPECT_EQ(revisaoNumero(k.texto), k.numero) << k.texto.toString().toStdString();
    EXPECT_TRUE(percentualReajusteValido(-99.99));
    EXPECT_FALSE(percentualReajusteValido(-100));
    EXPECT_DOUBLE_EQ(valorReajustado(2000, 10), 2200);
}

class Atualizador : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        const qint64 fam = testdata::familia(c(), empresa).cria();
        cargoA = testdata::cargo(c(), empresa, fam).nome(u("A analista")).com(u("Revisao"), u("01")).cria();
        for (int o = 1; o <= 3; ++o)
            niveisA << nivel(cargoA, o, 2000.0 * o, 3000.0 * o);
        cargoB = testdata::cargo(c(), empresa, fam).nome(u("B auxiliar")).com(u("Revisao"), u("rev. B")).cria();
        niveisB << nivel(cargoB, 1, 1000, 1200);
        const qint64 oculto = testdata::cargo(c(), empresa, fam).nome(u("C oculto")).com(u("Ocultar"), true).cria();
        nivel(oculto, 1, 500, 600);
        const qint64 alheio = testdata::cargo(c(), outra, testdata::familia(c(), outra).cria()).nome(u("D alheio")).cria();
        nivel(alheio, 1, 700, 800);
    }
    qint64 nivel(qint64 t, int ordem, double ini, double fim) {
        return testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), t).com(u("Titulo"), u("N%1").arg(ordem))
            .com(u("Ordem"), ordem).com(u("SalarioInicio"), ini).com(u("SalarioFim"), fim).cria();
    }
    std::vector<NivelReajuste> niveis(qint64 soCargo = 0) {
        SqlQuery q(&c(), sqlNiveisReajuste());
        q.bind(u("EmpresaID"), empresa);
        q.open();
        std::vector<NivelReajuste> r;
        for (; !q.eof(); q.next())
            if (!soCargo || q.value(u("TituloID")).toLongLong() == soCargo)
                r.push_back({q.value(u("TituloPlanoCarreiraID")).toInt(), q.value(u("TituloID")).toInt(),
                             revisaoNumero(q.value(u("Revisao"))), q.value(u("SalarioInicio")).toDouble(),
                             q.value(u("SalarioFim")).toDouble()});
        return r;
    }
    QString faixa(qint64 nivel) {
        SqlQuery q(&c(), u("SELECT SalarioInicio, SalarioFim FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :n"));
        q.bind(u("n"), nivel);
        q.open();
        return u("%1..%2").arg(q.value(0).toDouble()).arg(q.value(1).toDouble());
    }
    QString revisao(qint64 t) {
        return c().scalar(u("SELECT Revisao FROM Titulo WHERE TituloID = :t"), {{u("t"), t}}).toString();
    }

    qint64 cargoA = 0, cargoB = 0;
    QList<qint64> niveisA, niveisB;
    const QDateTime agora{QDate(2024, 9, 2), QTime(14, 5, 9)};
};

TEST_P(Atualizador, ListsTheLevelsOfVisiblePositionsInOrder) {
    const auto n = niveis();
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0].TituloPlanoCarreiraID, niveisA[0]);
    EXPECT_EQ(n[2].TituloPlanoCarreiraID, niveisA[2]);
    EXPECT_EQ(n[0].Revisao, 1);
    EXPECT_EQ(n[3].TituloID, cargoB);
    EXPECT_EQ(n[3].Revisao, 0);   // "rev. B" is no number: 0, the list still loads
}

TEST_P(Atualizador, SimulationLeavesLevelsAndApplicationWritesThem) {
    EXPECT_EQ(simulaReajuste(c(), empresa, 7, niveis(cargoA), 10, u("Dissídio 2024"), agora), 3);
    EXPECT_EQ(faixa(niveisA[0]), u("2000..3000"));
    SqlQuery q(&c(), u("SELECT SalarioInicioAnterior, SalarioInicioAtualizado, SalarioFimAnterior, SalarioFimAtualizado, "
                       "Revisao, Percentual, Motivo, DataAjuste, Gerado FROM PlanoCarreiraAjuste WHERE TituloPlanoCarreiraID = :n"));
    q.bind(u("n"), niveisA[0]);
    q.open();
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2200);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 3000);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 3300);
    EXPECT_EQ(q.value(4).toInt(), 2);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 10);
    EXPECT_EQ(q.value(6).toString(), u("Dissídio 2024"));
    EXPECT_EQ(q.value(7).toDateTime(), agora);
    EXPECT_FALSE(q.value(8).toBool());

    EXPECT_EQ(aplicaReajuste(c(), empresa, 7, agora), 3);
    EXPECT_EQ(faixa(niveisA[0]), u("2200..3300"));
    EXPECT_EQ(faixa(niveisA[2]), u("6600..9900"));
    EXPECT_EQ(faixa(niveisB[0]), u("1000..1200"));
    EXPECT_EQ(revisao(cargoA), u("2"));
    EXPECT_EQ(revisao(cargoB), u("rev. B"));
    EXPECT_EQ(c().scalar(u("SELECT DataUltimaRevisao FROM Titulo WHERE TituloID = :t"), {{u("t"), cargoA}}).toDateTime(), agora);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM PlanoCarreiraAjuste WHERE Gerado = TRUE")), 3);
    // Applied rows are history: nothing is pending, applying again changes nothing.
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 7), 0);
    EXPECT_EQ(aplicaReajuste(c(), empresa, 7, agora), 0);
    EXPECT_EQ(faixa(niveisA[0]), u("2200..3300"));
    // A new simulation applies only its own rows.
    simulaReajuste(c(), empresa, 7, niveis(cargoB), 50, QString(), agora);
    EXPECT_EQ(aplicaReajuste(c(), empresa, 7, agora), 1);
    EXPECT_EQ(faixa(niveisA[0]), u("2200..3300"));
    EXPECT_EQ(faixa(niveisB[0]), u("1500..1800"));
    EXPECT_EQ(revisao(cargoB), u("1"));

    EXPECT_THROW(simulaReajuste(c(), empresa, 7, niveis(), -100, QString(), agora), std::invalid_argument);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 7), 0);
}

TEST_P(Atualizador, EachUsersSimulationIsKeptApart) {
    simulaReajuste(c(), empresa, 1, niveis(cargoA), 10, u("de um"), agora);
    simulaReajuste(c(), empresa, 2, niveis(), 20, u("de dois"), agora);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 1), 3);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 2), 4);
    // User 1 simulates again: only its own rows are replaced.
    simulaReajuste(c(), empresa, 1, niveis(cargoB), 5, u("de um, de novo"), agora);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 1), 1);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 2), 4);
    // User 1 applies its one row; user 2's stay pending and untouched.
    EXPECT_EQ(aplicaReajuste(c(), empresa, 1, agora), 1);
    EXPECT_EQ(faixa(niveisB[0]), u("1050..1260"));
    EXPECT_EQ(faixa(niveisA[0]), u("2000..3000"));
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 2), 4);
    // User 1 closes its window: user 2's rows survive.
    EXPECT_EQ(descartaSimulacao(c(), empresa, 1), 0);
    EXPECT_EQ(descartaSimulacao(c(), outra, 2), 0);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 2), 4);
    EXPECT_EQ(descartaSimulacao(c(), empresa, 2), 4);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM PlanoCarreiraAjuste")), 1);
}

TEST_P(Atualizador, AFailureHalfWayLeavesSalariesRevisionsAndRowsAsTheyWere) {
    simulaReajuste(c(), empresa, 7, niveis(), 10, QString(), agora);
    const bool pg = c().engine() == Engine::PostgreSQL;
    if (pg) {
        c().execute(u("CREATE FUNCTION falha_simulada() RETURNS trigger LANGUAGE plpgsql AS "
                      "$f$ BEGIN RAISE EXCEPTION 'falha simulada'; END $f$"));
        c().execute(u("CREATE TRIGGER falha_simulada BEFORE UPDATE ON PlanoCarreiraAjuste "
                      "FOR EACH ROW EXECUTE FUNCTION falha_simulada()"));
    } else {
        c().execute(u("CREATE TRIGGER falha_simulada BEFORE UPDATE ON PlanoCarreiraAjuste "
                      "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    }
    // Levels and positions are written before the rows are marked; the marking fails.
    EXPECT_THROW(aplicaReajuste(c(), empresa, 7, agora), DatabaseError);
    EXPECT_EQ(c().transactionDepth(), 0);
    EXPECT_EQ(faixa(niveisA[0]), u("2000..3000"));
    EXPECT_EQ(faixa(niveisB[0]), u("1000..1200"));
    EXPECT_EQ(revisao(cargoA), u("01"));
    EXPECT_EQ(simulacoesPendentes(c(), empresa, 7), 4);
}

class AtualizadorJanela : public Atualizador {
protected:
    void TearDown() override {
        if (frm) {
            msgs.answers.clear();
            msgs.answers.enqueue(true);
            frm->close();
            delete frm.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Atualizador::TearDown();
    }
    TFrmAtualizadorPlanoCarreira* abre() {
        frm = new TFrmAtualizadorPlanoCarreira(dm->sessao, nullptr);
        frm->show();
        return frm.data();
    }
    int usuario() const { return dm->sessao.UsuarioID; }
    ui::ScriptedMessages msgs;
    QPointer<TFrmAtualizadorPlanoCarreira> frm;
};

TEST_P(AtualizadorJanela, SimulateApplyAndCloseThroughTheWindow) {
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), u("Atualizador - Plano de Carreira"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsNiveis")->recordCount(), 4);
    EXPECT_FALSE(test::controle<QComboBox>(f, "cmbCargo")->isEnabled());
    EXPECT_EQ(test::controle<QComboBox>(f, "cmbCargo")->count(),
              3); // none, A, B: hidden and other companies' positions left out

    // Refusals: nothing simulated yet, no percentage, not a number, -100.
    talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnAplicar"));
    struct Caso { const char* pct; const char* texto; };
    const Caso recusas[] = {{"", "Informe a porcentagem de reajuste!"}, {"dez", "'dez' não é um valor numérico válido."},
                            {"-100", "A porcentagem de reajuste deve ser maior que -100."}};
    for (const Caso& k : recusas) {
        talvane::test::substitui(test::controle<QLineEdit>(f, "edtPercentual"), u(k.pct));
        talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnSimular"));
    }
    QStringList esperadas{u("Nenhum registro encontrado")};
    for (const Caso& k : recusas) esperadas << u(k.texto);
    EXPECT_EQ(msgs.texts(), esperadas);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM PlanoCarreiraAjuste")), 0);

    // "Somente com" a position: its levels only.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(f, "rbSomenteCom"));
    EXPECT_TRUE(test::controle<QComboBox>(f, "cmbCargo")->isEnabled());
    talvane::test::escolheNaLista(test::controle<QComboBox>(f, "cmbCargo"), u("A analista"), talvane::test::Escolha::Teclas);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsNiveis")->recordCount(), 3);
    talvane::test::substitui(test::controle<QLineEdit>(f, "edtPercentual"), u("10,5"));
    talvane::test::clicaNoCampo(test::controle<QPlainTextEdit>(f, "memMotivo")->viewport());
    talvane::test::digita(test::controle<QPlainTextEdit>(f, "memMotivo"), u("Acordo"));
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnSimular"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_TRUE(f->simulado());
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(f, "dbgSimulacao")->isVisible());
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(f, "dbgNiveis")->isVisible());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsSimulacao")->recordCount(), 3);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, usuario()), 3);
    retrato(f, u("atualizador-simulacao"));

    // Simulating again asks first; No keeps the first simulation.
    talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnSimular"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja sobrescrever a simulação atual?")});
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsSimulacao")->recordCount(), 3);

    // Declining the application changes nothing; Yes applies.
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnAplicar"));
    EXPECT_EQ(faixa(niveisA[0]), u("2000..3000"));
    msgs.answers.enqueue(true);
    talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnAplicar"));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Tem certeza que deseja aplicar o reajuste para os registros acima?"),
                                         u("Tem certeza que deseja aplicar o reajuste para os registros acima?"),
                                         u("Reajuste realizado com sucesso!")}));
    EXPECT_EQ(msgs.recorded.last().caption, u("Confirmação"));
    EXPECT_EQ(faixa(niveisA[0]), u("2210..3315"));
    EXPECT_EQ(revisao(cargoA), u("2"));
    EXPECT_TRUE(f->aplicado());

    // Back to "Todos": every level again, the levels grid shown.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(f, "rbTodos"));
    EXPECT_FALSE(test::controle<QComboBox>(f, "cmbCargo")->isEnabled());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsNiveis")->recordCount(), 4);
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(f, "dbgNiveis")->isVisible());

    // Closing after an application asks nothing.
    msgs.clear();
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

TEST_P(AtualizadorJanela, ClosingAfterASimulationAsksAndDiscardsOnlyTheUsersRows) {
    simulaReajuste(c(), empresa, usuario() + 1, niveis(), 3, u("de outro usuário"), agora);
    auto* f = abre();
    talvane::test::substitui(test::controle<QLineEdit>(f, "edtPercentual"), u("5"));
    talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnSimular"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();   // another user's rows are not "current"
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsSimulacao")->recordCount(), 4);

    EXPECT_FALSE(f->close());   // No keeps the window open
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja fechar e cancelar a simulação acima?")});
    EXPECT_EQ(simulacoesPendentes(c(), empresa, usuario()), 4);
    msgs.answers.enqueue(true);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(simulacoesPendentes(c(), empresa, usuario()), 0);
    EXPECT_EQ(simulacoesPendentes(c(), empresa, usuario() + 1), 4);
    EXPECT_EQ(faixa(niveisA[0]), u("2000..3000"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Atualizador, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, AtualizadorJanela, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

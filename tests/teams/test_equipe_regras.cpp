// The rules of team compatibility, team building and trait statistics on
// plain rows and a scorer given by the test: average texts, requirement
// scores at the 50 boundary, the two search criteria, manual selection,
// priorities, and the trait labels with their tallies.

#include "teams/equipes/compatibilidadeequipe.h"
#include "teams/equipes/constituicaoequipe.h"
#include "teams/equipes/estatisticaequipe.h"
#include "teams/equipes/relatoriosequipe.h"
#include "texto.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace talvane::teams;

namespace {

// Scores by (function, person); absent pairs have no analysis.
struct Notas {
    QHash<QPair<int, int>, QList<double>> v;
    Pontuador pontuador() const {
        auto copia = v;
        return [copia](int f, int p) { return copia.value({f, p}); };
    }
};

TEST(EquipeCompatibilidade, AverageTexts) {
    EXPECT_EQ(rotuloMediaEquipe(0, 0), u("Média de Compatibilidade da Equipe: --"));
    EXPECT_EQ(rotuloMediaEquipe(3, 0), u("Média de Compatibilidade da Equipe: 0%"));
    struct Caso { double media; const char* texto; };
    const Caso casos[] = {{66.666, "66,67%"}, {50, "50%"}, {72.5, "72,5%"}, {0.5, ",5%"}};
    for (const Caso& c : casos) EXPECT_EQ(textoMediaEquipe(2, c.media), u(c.texto)) << c.media;
}

TEST(EquipeCompatibilidade, MeansOfMembersAndFunctions) {
    // The first three option scores; a fourth option does not pull the mean down.
    EXPECT_DOUBLE_EQ(CalculaCompatibilidadeArea({60, 70, 80, 10}), 70.0);
    EXPECT_DOUBLE_EQ(CalculaCompatibilidadeArea({40, 80}), 60.0);
    EXPECT_DOUBLE_EQ(CalculaCompatibilidadeArea({}), 0.0);
    Notas n;
    n.v[{1, 10}] = {90, 70};
    n.v[{2, 10}] = {40};
    const QList<MembroFuncoes> membros = {{10, u("Ana"), {1, 2}}, {11, u("Bia sem função"), {}}};
    EXPECT_DOUBLE_EQ(CalculaMediaColaborador(membros[0], n.pontuador()), 60.0);   // (80 + 40) / 2
    EXPECT_DOUBLE_EQ(mediaEquipe(membros, n.pontuador()), 30.0);                  // Bia counts with 0
    EXPECT_DOUBLE_EQ(mediaEquipe({membros[1]}, n.pontuador()), 0.0);
}

TEST(EquipeCompatibilidade, RequirementScoresAtTheBoundary) {
    Requisito semOpcao{1, 1, 7, u("Vendas"), 0, 0, 1};
    Requisito opcao2{2, 1, 7, u("Vendas"), 55, 2, 1};
    struct Caso { const char* nome; Requisito r; QList<double> indices; double nota; bool atende; bool semNota = false; };
    const Caso casos[] = {
        {"mean of every option", semOpcao, {40, 60.02}, 50.01, true},
        {"exactly 50 is not enough", semOpcao, {50, 50}, 50.0, false},
        {"no option, no analysis", semOpcao, {}, 0, false},
        {"the required option", opcao2, {10, 50.01, 99}, 50.01, true},
        {"required option at 50", opcao2, {99, 50.0}, 50.0, false},
        {"required option, no analysis", opcao2, {}, 0, false, true},
        {"required option beyond the list", opcao2, {99}, 0, false, true},
    };
    for (const Caso& c : casos) {
        if (c.semNota) {
            EXPECT_THROW(pontuacaoRequisito(c.r, c.indices), SemPontuacaoOpcao) << c.nome;
            continue;
        }
        const double nota = pontuacaoRequisito(c.r, c.indices);
        EXPECT_NEAR(nota, c.nota, 1e-9) << c.nome;
        EXPECT_EQ(atendeRequisito(nota), c.atende) << c.nome;
    }
}

TEST(EquipeCompatibilidade, CheckCountsHoldersOnlyAndTheReportPrintsTheScores) {
    Notas n;
    n.v[{7, 1}] = {50.01};
    n.v[{7, 2}] = {50.0};
    n.v[{7, 3}] = {99.0};   // does not hold the function in the company
    n.v[{8, 1}] = {80.0};
    const QList<MembroFuncoes> membros = {{1, u("Ana Lima"), {7}}, {2, u("Bruno Reis"), {7}}, {3, u("Caio Souza"), {}}};
    const QSet<QPair<int, int>> funcoes = {{1, 7}, {2, 7}};
    const QList<Requisito> reqs = {{1, 1, 7, u("Vendas"), 0, 0, 2}, {2, 1, 8, u("Compras"), 0, 0, 1}};
    const QList<ResultadoRequisito> r = verificaEquipeIdeal(reqs, membros, funcoes, n.pontuador());
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].encontrados, 1);
    EXPECT_TRUE(r[0].algumComFuncao);
    EXPECT_EQ(corQuantidade(r[0].encontrados, 2), CorQuantidade::Menor);
    EXPECT_EQ(r[1].encontrados, 0);                 // Ana scores 80 but holds no "Compras"
    EXPECT_FALSE(r[1].algumComFuncao);
    EXPECT_EQ(corQuantidade(3, 2), CorQuantidade::Maior);
    EXPECT_EQ(corQuantidade(2, 2), CorQuantidade::Igual);

    DadosEquipeIdeal d{u("Alfa"), 3, u("Ideal Comercial"), r};
    const QString texto = relatorioEquipeIdeal(d, QImage()).allText();
    EXPECT_TRUE(texto.contains(u("50,01 %"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("Ana Lima")));
    EXPECT_FALSE(texto.contains(u("Bruno Reis")));
    // Footer only for the requirement some member holds.
    EXPECT_EQ(texto.count(u("Qtd. Ideal:")), 1);
    EXPECT_TRUE(texto.contains(u("Compras")));
}

// ---- building a team ---------------------------------------------------------------------

class Constituicao : public ::testing::Test {
protected:
    // Needs 1 (function 7, priority 10) and 2 (function 8, priority 20), one person each.
    QList<Necessidade> necessidades(int qtd1 = 1, int qtd2 = 1) {
        return {{100, u("Vendas"), qtd1, 7, 10, 0, -1, 0}, {200, u("Compras"), qtd2, 8, 20, 0, -1, 0}};
    }
    QList<Participante> ps = {{1, u("Ana")}, {2, u("Bia")}, {3, u("Caio")}};
    Notas n;
};

TEST_F(Constituicao, CriterionZeroTakesPeopleOutOfLaterNeeds) {
    n.v[{7, 1}] = {90};
    n.v[{8, 1}] = {95};
    n.v[{7, 2}] = {60};
    n.v[{8, 2}] = {70};
    QList<Necessidade> ns = necessidades();
    // Ana is in a team: taken for need 1 without being selected, and still never offered for need 2.
    const QList<Candidato> r = buscaCandidatos(ns, ps, n.pontuador(), {1}, 0);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].ColaboradorID, 1);
    EXPECT_FALSE(r[0].Selecionado);
    EXPECT_EQ(r[0].Situacao, 0);
    EXPECT_EQ(r[1].ColaboradorID, 2);
    EXPECT_TRUE(r[1].Selecionado);
    EXPECT_EQ(r[1].Situacao, 1);
    EXPECT_EQ(ns[0].Situacao, 0);
    EXPECT_EQ(ns[0].SituacaoSelecionado, 0);
    EXPECT_EQ(ns[1].SituacaoSelecionado, 1);
    EXPECT_EQ(r[0].Opcao2, -1);   // absent options
}

TEST_F(Constituicao, CriterionOneSelectsForTheFirstNeedAndHighlightsTheOther) {
    n.v[{7, 1}] = {90};
    n.v[{8, 1}] = {95};
    n.v[{8, 2}] = {70};
    QList<Necessidade> ns = necessidades();
    const QList<Candidato> r = buscaCandidatos(ns, ps, n.pontuador(), {}, 1);
    ASSERT_EQ(r.size(), 3);
    // Need 1: Ana selected. Need 2: Ana highlighted (ranked first), Bia selected.
    EXPECT_TRUE(r[0].Selecionado);
    EXPECT_FALSE(r[0].SelecionadoParaCor);
    EXPECT_EQ(r[1].ColaboradorID, 1);
    EXPECT_FALSE(r[1].Selecionado);
    EXPECT_TRUE(r[1].SelecionadoParaCor);
    EXPECT_EQ(r[2].ColaboradorID, 2);
    EXPECT_TRUE(r[2].Selecionado);
    EXPECT_EQ(ns[1].SituacaoSelecionado, 1);
    EXPECT_EQ(pessoasSelecionadas(r), (QList<int>{1, 2}));
}

TEST_F(Constituicao, EligibilityAtFiftyAndTheOrderOfTies) {
    struct Caso { QList<double> notas; bool eleito; };
    const Caso casos[] = {{{50.0}, true}, {{49.99, 49.99, 49.99}, false}, {{10, 20, 50.0}, true}, {{-1}, false}};
    for (const Caso& c : casos) {
        Candidato k;
        k.ColaboradorID = 9;
        k.Opcao1 = c.notas.value(0, -1);
        k.Opcao2 = c.notas.value(1, -1);
        k.Opcao3 = c.notas.value(2, -1);
        EXPECT_EQ(elegivel(k, {}), c.eleito) << c.notas.value(0);
        EXPECT_FALSE(elegivel(k, {9}));   // in a team: never pre-selected
    }
    // Equal first options rank by name; the minimum keeps whoever reaches it; no analysis (-1) never passes 0.
    n.v[{7, 3}] = {70};
    n.v[{7, 2}] = {70};
    n.v[{7, 1}] = {40};
    QList<Necessidade> ns = {{100, u("Vendas"), 5, 7, 10, 0, -1, 0}};
    const QList<Candidato> r = buscaCandidatos(ns, ps, n.pontuador(), {}, 0);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].Nome, u("Bia"));
    EXPECT_EQ(r[1].Nome, u("Caio"));
    EXPECT_FALSE(r[2].Selecionado);   // Ana: 40 in her only option
    EXPECT_EQ(ns[0].Situacao, 1);     // 3 found of 5
    ns[0].Comp = 50;
    EXPECT_EQ(buscaCandidatos(ns, {{4, u("Sem Análise")}}, n.pontuador(), {}, 0).size(), 0);
    EXPECT_EQ(ns[0].Situacao, 2);
}

TEST_F(Constituicao, ManualSelectionUpdatesTheRowsNeedEvenWhenTwoNeedsShareAFunction) {
    n.v[{7, 1}] = {90};
    n.v[{7, 2}] = {80};
    // Two ideal profiles of the same function.
    QList<Necessidade> ns = {{100, u("Vendas A"), 1, 7, 10, 0, -1, 0}, {101, u("Vendas B"), 1, 7, 20, 0, -1, 0}};
    QList<Candidato> r = buscaCandidatos(ns, ps, n.pontuador(), {2}, 1);
    // Bia is in a team: listed, not pre-selected; Ana selected for A, highlighted on B.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(ns[0].SituacaoSelecionado, 1);
    EXPECT_EQ(ns[1].SituacaoSelecionado, 0);
    const qsizetype biaB = r[3].ColaboradorID == 2 ? 3 : 2;
    alternaSelecao(r, biaB, ns, 1);
    EXPECT_TRUE(r[biaB].Selecionado);
    EXPECT_EQ(ns[1].SituacaoSelecionado, 1);   // need B, not the first need with the function
    EXPECT_EQ(ns[0].SituacaoSelecionado, 1);
    alternaSelecao(r, 0, ns, 1);               // Ana unselected on A: no longer highlighted anywhere
    EXPECT_EQ(ns[0].SituacaoSelecionado, 0);
    for (const Candidato& c : r) {
        if (c.ColaboradorID == 1) {
            EXPECT_FALSE(c.SelecionadoParaCor);
        }
    }
    // Ana selected by hand on both rows: one membership.
    alternaSelecao(r, 0, ns, 1);
    alternaSelecao(r, r[1].ColaboradorID == 1 ? 1 : 2, ns, 1);
    EXPECT_EQ(pessoasSelecionadas(r), (QList<int>{1, 2}));
}

TEST_F(Constituicao, PrioritiesOfNewNeedsAreUnique) {
    QList<Necessidade> ns;
    EXPECT_EQ(proximaPrioridade(ns), 10);
    ns = necessidades();
    EXPECT_EQ(proximaPrioridade(ns), 30);
    ns.removeFirst();   // 20 left: (1 × 10) + 10 = 20 is taken, the next free step is given
    EXPECT_EQ(proximaPrioridade(ns), 30);
    EXPECT_TRUE(prioridadeUsada(ns, 20, -1));
    EXPECT_FALSE(prioridadeUsada(ns, 20, 0));
}

// ---- trait labels ------------------------------------------------------------------------

TEST(EquipeEstatistica, TraitLabels) {
    struct Caso { int A, C, E, R, ED; const char* acao; const char* lente; const char* objetividade; };
    const Caso casos[] = {
        {0, 2, 3, 9, 21, "Cooperativo & Pró-Ativo", "Travado", "Muito Objetivo"},
        {5, 2, 3, 8, 20, "Pró-Ativo", "Travado", "Objetivo"},
        {5, 2, 3, 9, 1, "Pró-Ativo", "Especialista", "Objetivo"},
        {9, 2, 3, 5, 0, "Pró-Ativo", "Generalista", ""},
        {-9, 2, 3, -5, -1, "Cooperativo", "Especialista", "Subjetivo"},
        {-9, 2, 3, 5, -20, "Cooperativo", "Especialista", "Subjetivo"},
        {-9, 2, 3, 5, -21, "Cooperativo", "Especialista", "Muito Subjetivo"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(RetornaTextoProAtivoCooperativo(c.A), u(c.acao)) << c.A;
        EXPECT_EQ(RetornaTextoTravamento(c.A, c.R), u(c.lente)) << c.A << "/" << c.R;
        EXPECT_EQ(RetornaTextoObjetividade(c.ED), u(c.objetividade)) << c.ED;
    }
    struct Par { QString (*f)(int); int v; const char* texto; };
    const Par pares[] = {
        {RetornaTextoPersuasivoAnalitico, 1, "Persuasivo"}, {RetornaTextoPersuasivoAnalitico, -1, "Analítico"},
        {RetornaTextoPersuasivoAnalitico, 0, "Persuasivo & Analítico"}, {RetornaTextoPacienteAgil, 3, "Paciente"},
        {RetornaTextoPacienteAgil, -3, "Ágil"}, {RetornaTextoPacienteAgil, 0, "Paciente & Ágil"},
        {RetornaTextoPlanejamentoInovador, 2, "Planejamento"}, {RetornaTextoPlanejamentoInovador, -2, "Inovador"},
        {RetornaTextoPlanejamentoInovador, 0, "Planejamento & Inovador"},
    };
    for (const Par& p : pares) EXPECT_EQ(p.f(p.v), u(p.texto)) << p.texto;
    EXPECT_EQ(RetornaTextoResultadosPessoas(5, 2), u("Resultados"));
    EXPECT_EQ(RetornaTextoResultadosPessoas(2, 5), u("Pessoas"));
    EXPECT_EQ(RetornaTextoResultadosPessoas(2, 2), u("Resultados & Pessoas"));
    EXPECT_EQ(RetornaTextoLivrePreocupado(5, 2), u("Livre"));
    EXPECT_EQ(RetornaTextoLivrePreocupado(2, 5), u("Preocupado"));
    EXPECT_EQ(RetornaTextoLivrePreocupado(2, 2), u("Livre & Preocupado"));
}

TEST(EquipeEstatistica, TalliesAndShares) {
    auto m = [](int id, const char* nome, int A, int C, int E, int R, int ED) {
        return AnaliseMembro{id, u(nome), true, A, C, E, R, ED};
    };
    const QList<AnaliseMembro> membros = {
        m(1, "Zeca", 0, 0, 5, 2, 10),         // A = 0: both action sides; Travado; A = C: no orientation
        m(2, "Ana", 9, 2, -3, 5, -30),        // Generalista, Resultados, Preocupado
        m(1, "Zeca", 0, 0, 5, 2, 10),         // the same person again (two marked teams): once
        AnaliseMembro{3, u("Sem Análise"), false},
    };
    const Estatistica e = calculaEstatistica(membros);
    EXPECT_EQ(e.LinhasLista, 3);
    ASSERT_EQ(e.linhas.size(), 2);
    EXPECT_EQ(e.linhas[0].Nome, u("Ana"));   // by name
    EXPECT_EQ(e.qtd.QtdProAtivo, 2);
    EXPECT_EQ(e.qtd.QtdCooperativo, 1);
    EXPECT_DOUBLE_EQ(e.pct.NSProAtivo, 2.0 / 3 * 100);
    EXPECT_EQ(e.qtd.QtdTravado, 1);
    EXPECT_DOUBLE_EQ(e.pct.CFGeneralista, 100.0);   // Travado outside the pair
    EXPECT_DOUBLE_EQ(e.pct.CFEspecialista, 0.0);
    EXPECT_DOUBLE_EQ(e.pct.CFResultados, 100.0);
    // The objectivity shares divide by every collected member, analysed or not.
    EXPECT_DOUBLE_EQ(e.pct.NSObjetiva, 100.0 / 3);
    EXPECT_DOUBLE_EQ(e.pct.NSSubjetiva, 100.0 / 3);
    // No pair at all: every share 0.
    const Estatistica vazia = calculaEstatistica({AnaliseMembro{4, u("X"), false}});
    EXPECT_DOUBLE_EQ(vazia.pct.NSProAtivo, 0.0);
    EXPECT_DOUBLE_EQ(vazia.pct.CFLivre, 0.0);
    EXPECT_DOUBLE_EQ(vazia.pct.NSObjetiva, 0.0);
    EXPECT_EQ(graficosEstatistica(e.pct).size(), 7);
    EXPECT_EQ(nomesEquipes({u("Alfa"), u("Beta")}, 3), u("Alfa, Beta."));
    EXPECT_EQ(nomesEquipes({u("Alfa")}, 1), u("Todas as Equipes da Empresa."));
}

// Both team reports order names as every list does (data::comparaTexto): the
// key, then the text as written, so "Joao", "João", "joão" whatever the
// order they came in.
TEST(EquipeOrdem, TheReportsOrderNamesAsEveryList) {
    const QStringList chegada{u("joão"), u("Zeca"), u("João"), u("alberto"), u("Joao"), u("Ágata")};
    const QStringList ordem{u("Ágata"), u("alberto"), u("Joao"), u("João"), u("joão"), u("Zeca")};
    QList<AnaliseMembro> membros;
    QList<Participante> participantes;
    Notas n;
    for (int i = 0; i < chegada.size(); ++i) {
        membros << AnaliseMembro{i + 1, chegada[i], true, 1, 2, 3, 4, 5};
        participantes << Participante{i + 1, chegada[i]};
        n.v[{7, i + 1}] = {80.0}; // one score for all: the name decides
    }
    QStringList estatistica;
    for (const LinhaEstatistica& l : calculaEstatistica(membros).linhas) estatistica << l.Nome;
    EXPECT_EQ(estatistica, ordem);
    QList<Necessidade> ns = {{100, u("Vendas"), 10, 7, 10, 0, -1, 0}};
    QStringList candidatos;
    for (const Candidato& c : buscaCandidatos(ns, participantes, n.pontuador(), {}, 0)) candidatos << c.Nome;
    EXPECT_EQ(candidatos, ordem);
}

} // namespace

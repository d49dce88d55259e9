// Every report of the teams folder laid out with long, realistic values
// (names of 60 letters, texts at their column's full length, accents) prints
// whole: no text cut by its box, run off the paper or printed over another
// text or a rule.

#include "core/report/layoutcheck.h"
#include "paginasinteiras.h"
#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"
#include "teams/equipes/relatoriosequipe.h"
#include "texto.h"

#include <functional>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::teams;

namespace {

using test::fotoJpeg;
using test::logo;
using test::nome;
using test::texto;

// 150 characters is the length the schema test expects of Equipe.Nome, so a team name fills its
// column.
QString equipe() { return texto(150, u("Equipe de Manutenção Elétrica e Hidráulica ")); }
QString funcao() { return texto(250, u("Gestão de Manutenção Preventiva e Corretiva ")); }
QString cargo() { return texto(120, u("Coordenador de Manutenção Industrial Elétrica ")); }

TEST(PaginasInteiras, RelatoriosDeEquipesComValoresLongos) {
    QList<TarefaRel> tarefas;
    // The flag is true for tasks 0 and 2 and false for task 1, so one list prints both states.
    for (int i = 0; i < 3; ++i)
        tarefas << TarefaRel{texto(500, u("Levantar os indicadores de desempenho da manutenção preventiva ")), i % 2 == 0,
                             QDate(2026, 11, 28)};
    PacoteRel pacote;
    pacote.Titulo = texto(200, u("Redução de Paradas Não Programadas da Linha de Envase "));
    pacote.DataMeta = QDate(2026, 11, 28);
    pacote.TotalPassos = 9999;
    // With its minus sign the number takes six characters, so a negative count of days has to fit
    // its box too.
    pacote.DiasRestam = -99999;
    pacote.Objetivo = texto(2000, u("Diminuir o tempo de máquina parada por falhas elétricas e mecânicas. "));
    // Both meetings carry the same three tasks, and the tasks report further down prints that list
    // again on its own.
    for (int e = 1; e <= 2; ++e)
        pacote.encontros << EncontroRel{e, texto(200, u("Análise de Causa Raiz das Falhas Recorrentes ")), QDate(2026, 11, 28),
                                        9999, texto(2000, u("Reunião com a equipe para mapear as falhas. ")), tarefas,
                                        {texto(500, u("A comunicação entre turnos precisa de um registro único. "))}};

    RelatorioEquipes equipes;
    for (int e = 0; e < 2; ++e) {
        EquipeRel r{e + 1, equipe(), nome(e), {}};
        for (int i = 0; i < 3; ++i) r.membros << MembroRel{nome(i), cargo()};
        equipes.equipes << r;
    }
    equipes.semEquipe = true;
    // The second person has a null job title, so the list is also laid out with one value absent
    // beside a full one.
    equipes.colaboradoresSemEquipe = {MembroRel{nome(2), cargo()}, MembroRel{nome(1), QString()}};

    DadosEquipeIdeal ideal;
    ideal.NomeEquipe = equipe();
    ideal.QtdMembros = 9999;
    ideal.TituloEquipeIdeal = texto(200, u("Equipe Ideal de Manutenção Industrial "));
    for (int i = 0; i < 2; ++i) {
        ResultadoRequisito r;
        r.requisito.Area = funcao();
        r.requisito.Opcao = 3;
        r.requisito.Qtd = 9999;
        r.algumComFuncao = true;
        // The count is set by hand and need not agree with the two people listed next: what
        // matters here is the width of the number.
        r.encontrados = 9999;
        // One whole value and one with two decimals, so both forms go through the layout.
        r.atendem = {{nome(0), 100.0}, {nome(1), 99.99}};
        ideal.requisitos << r;
    }

    Estatistica est;
    for (int i = 0; i < 3; ++i)
        est.linhas << LinhaEstatistica{nome(i), u("Cooperativo & Pró-Ativo"), u("Persuasivo & Analítico"), u("Paciente & Ágil"),
                                       u("Planejador & Inovador"), u("Resultados"), u("Especialista"), u("Preocupado"),
                                       u("Subjetiva")};
    // Nothing here derives this from the rows: it matches the three added by the loop above and
    // has to change with them.
    est.LinhasLista = 3;
    est.pct.NSProAtivo = est.pct.NSCooperativo = 100;
    // Drawn after the percentages are set, since the images are made from the values est.pct holds
    // at this moment.
    const QList<QImage> graficos = desenhaGraficosEstatistica(est.pct);

    // Each entry pairs a label with a lambda that builds one report. The lambdas capture the
    // locals by reference, so they must run before the test body ends, and the data must not
    // change before then.
    test::confereRelatorios({
        {"gestão de encontros", [&] { return relatorioGestaoEncontro(pacote, logo()); }},
        {"tarefas", [&] { return relatorioTarefas(pacote.Titulo, tarefas, logo()); }},
        {"equipes", [&] { return relatorioEquipes(equipes, logo()); }},
        {"equipe ideal", [&] { return relatorioEquipeIdeal(ideal, logo()); }},
        {"estatística da equipe", [&] { return relatorioEstatisticaEquipe(est, equipe() + u(", ") + equipe(), logo(), graficos); }},
    });
}

} // namespace

// Every evaluation and training report laid out with long values (names of
// 60 characters, titles, questions, options and answers at their column's
// length, accents) prints each text whole: nothing cut by its box, run off
// the paper or printed over another text or a rule.

#include "core/report/rowsource.h"
#include "evaluation/vencimentos/cursostreinamento.h"
#include "evaluation/relatorios/relatorioQuestionario.h"
#include "evaluation/relatorios/relatorioRespostaTexto.h"
#include "evaluation/relatorios/relatorioRespostas.h"
#include "evaluation/relatorios/ufrmDesempenhoColaborador.h"
#include "paginasinteiras.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::evaluation;
using talvane::test::dataLonga;
using talvane::test::nome60;
using talvane::test::RelatorioLongo;
using talvane::test::textoLongo;

namespace {

// The long texts serve twice: the builders below put them in the reports' data, and the test lists
// the same constants as the texts to be found whole on the pages. A length changed here therefore
// changes both sides together, and no expected string has to be edited by hand.
const QString kTituloAvaliacao =
    textoLongo(QStringLiteral("Avaliação de Desempenho por Competências Técnicas e Comportamentais"), 150);
const QString kTituloGrupo =
    textoLongo(QStringLiteral("Relacionamento interpessoal, comunicação e trabalho em equipe no dia a dia"), 300);
const QString kQuestao =
    textoLongo(QStringLiteral("Como você avalia a disposição do colaborador para ajudar os colegas e compartilhar o que sabe"), 300);
const QString kOpcao =
    textoLongo(QStringLiteral("Supera as expectativas de forma consistente em todas as situações observadas"), 500);
// The longest text of the set. It reaches two reports, since both the text answers report and the
// campaign answers report take their answers from gruposTexto().
const QString kResposta =
    textoLongo(QStringLiteral("O colaborador demonstrou iniciativa na condução das reuniões semanais de acompanhamento."), 2000);

DadosQuestionario questionario() {
    DadosQuestionario d;
    d.Avaliacao = kTituloAvaliacao;
    d.Tipo = QStringLiteral("Avaliação de Desempenho");
    for (int g = 1; g <= 2; ++g) {
        GrupoImpresso gi;
        // Gives 100 and 101. The order is printed in front of the title and of each question, so
        // its width is taken from the text beside it.
        gi.Ordem = 99 + g;
        gi.Titulo = kTituloGrupo;
        // One question of each answer type, so that each way of laying out a question is met in
        // both groups. The options are filled in for all four types, and the report decides which
        // of them to print.
        for (const char* tipo : {"U", "M", "S", "L"}) {
            QuestaoImpressa q;
            // With group 100 the question opens with "100.999 - ", ten characters that the first
            // line must hold before the question's own text.
            q.Ordem = 999;
            q.Questao = kQuestao;
            q.TipoResposta = QString::fromLatin1(tipo);
            q.opcoes = {kOpcao, QStringLiteral("Atende")};
            gi.questoes.push_back(q);
        }
        d.grupos.push_back(gi);
    }
    return d;
}

std::vector<GrupoTexto> gruposTexto() {
    GrupoTexto g;
    g.Ordem = 99;
    g.Titulo = kTituloGrupo;
    QuestaoTexto q;
    q.Ordem = 999;
    q.Questao = kQuestao;
    // One answer with an evaluator's name and one without, as an empty name leaves no name line
    // above the answer and the two blocks differ in height.
    q.respostas = {{nome60(), kResposta}, {QString(), kResposta}};
    g.questoes = {q, q};
    return {g};
}

DadosRespostaTexto respostaTexto() {
    DadosRespostaTexto d;
    d.Avaliacao = kTituloAvaliacao;
    CampanhaTexto c;
    c.Titulo = textoLongo(QStringLiteral("Campanha de Avaliação do Segundo Semestre da Fábrica de Jundiaí"), 200);
    c.DataInicio = dataLonga();
    c.grupos = gruposTexto();
    // The same campaign twice: two campaigns, one group each, two questions in it and two answers
    // to each make eight long answers.
    d.campanhas = {c, c};
    return d;
}

DadosRelatorioRespostas respostas() {
    DadosRelatorioRespostas d;
    d.Titulo = kTituloAvaliacao;
    d.calcTipo = QStringLiteral("Avaliação de Desempenho");
    d.Campanha = textoLongo(QStringLiteral("Campanha de Avaliação do Segundo Semestre da Fábrica de Jundiaí"), 200);
    // A plain picture stands where the chart goes, because only the room it takes matters here. A
    // new QImage has undefined pixels, hence the fill.
    QImage grafico(400, 300, QImage::Format_RGB32);
    grafico.fill(Qt::white);
    GrupoGrafico g;
    g.Ordem = 99;
    g.Titulo = kTituloGrupo;
    for (int i = 0; i < 2; ++i) {
        QuestaoGrafico q;
        q.Ordem = 999;
        q.Questao = kQuestao;
        q.TipoResposta = QStringLiteral("U");
        // Asks for the acceptance figures, so that the minimum grade, whose text carries a whole
        // long option, has to fit as well.
        q.CalcularAceitacao = true;
        // The sum is evaluated before <<, so number and option enter the legend as one row. The
        // rows run from "0 - " to "4 - ", and the test looks for the last one.
        for (int o = 0; o < 5; ++o) q.legenda << QStringLiteral("%1 - ").arg(o) + kOpcao;
        q.calcNotaMinima = QStringLiteral("Nota Mínima: ") + kOpcao;
        q.calcTotalResp = QStringLiteral("Total de Respostas: 99999");
        q.calcAceitacao = QStringLiteral("Aceitação: 100,00%");
        q.icalcGrafico = grafico;
        g.questoes.push_back(q);
    }
    d.grupos = {g};
    d.comTextos = true;
    d.gruposTexto = gruposTexto();
    return d;
}

} // namespace

TEST(PaginasInteiras, RelatoriosDeAvaliacaoETreinamentoImprimemCadaTextoInteiro) {
    QImage logo(800, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    report::MemoryRowSource cursos(QStringList{QStringLiteral("Nome"), QStringLiteral("Titulo"), QStringLiteral("Validade"),
                                               QStringLiteral("calcValidade"), QStringLiteral("calcVencido")});
    const QString curso = textoLongo(QStringLiteral("Norma Regulamentadora 10 - Segurança em Instalações e Serviços em Eletricidade"), 300);
    // The values follow the order of the column names given to the row source; a column moved
    // there must move here too.
    for (int i = 0; i < 3; ++i)
        cursos.addRow({nome60(), curso, dataLonga(), QStringLiteral("Venceu há 9999 dias"), true});

    // Each entry holds a name for the report, a function that lays it out and the texts that must
    // be found whole. The functions capture the rows and the logo by reference, so both must
    // outlive the check below. The last report takes nothing but the logo, which is why its list
    // of texts is empty.
    const std::vector<RelatorioLongo> relatorios = {
        {"vencimento de treinamentos", [&] { return relatorioVencimentoTreinamento(cursos, logo); }, {nome60(), curso}},
        {"questionário", [&] { return relatorioQuestionario(questionario(), logo); }, {kTituloAvaliacao, kTituloGrupo, kQuestao, kOpcao}},
        {"respostas tipo texto", [&] { return relatorioRespostaTexto(respostaTexto(), logo); },
         {kTituloAvaliacao, kTituloGrupo, kResposta, respostaTexto().campanhas[0].Titulo}},
        {"respostas da campanha", [&] { return relatorioRespostas(respostas(), logo); },
         {kTituloAvaliacao, respostas().Campanha, kTituloGrupo, kQuestao, QStringLiteral("4 - ") + kOpcao, kResposta}},
        {"desempenho no reaproveitamento interno", [&] { return relatorioDesempenhoColaborador(logo); }, {}},
    };
    talvane::test::confereRelatorios(relatorios);
}

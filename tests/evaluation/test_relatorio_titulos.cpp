// The text answers report never leaves a heading alone at a page's foot: a
// campaign band, a group band, a question and an evaluator's name each go to
// the next page with the first line under them. The answers before them grow
// a line at a time, so every heading lands at every height of the page's foot
// once; answers are long and varied, and the pages are checked for texts
// printed over one another.

#include "core/report/layoutcheck.h"
#include "evaluation/relatorios/relatorioRespostaTexto.h"
#include "paginasinteiras.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::evaluation;

namespace {

// An answer of `n` words, each line of it starting nowhere else.
QString resposta(const QString& marca, int palavras) {
    QString t = marca;
    const QStringList vocab = {u("colaboração"), u("pontualidade"), u("equipe"), u("comunicação"), u("liderança"), u("é"),
                               u("muito"), u("responsável"), u("nas"), u("entregas"), u("do"), u("setor")};
    for (int i = 0; i < palavras; ++i) t += QLatin1Char(' ') + vocab[i % vocab.size()];
    return t;
}

DadosRespostaTexto dados(int antes) {
    DadosRespostaTexto d;
    d.Avaliacao = test::textoLongo(u("Avaliação de Desempenho por Competências dos Colaboradores da Fábrica"), 120);
    for (int c = 1; c <= 2; ++c) {
        CampanhaTexto ct;
        ct.AvaliacaoCampanhaID = c;
        ct.Titulo = u("Campanha %1 ").arg(c) + test::textoLongo(u("Segundo Semestre da Fábrica de Jundiaí"), 60);
        ct.DataInicio = QDate(2026, 11, 28);
        for (int g = 1; g <= 3; ++g) {
            GrupoTexto gt{g, g, u("Grupo %1%2 ").arg(c).arg(g) + test::textoLongo(u("Competências Comportamentais e Técnicas"), 70), {}};
            for (int q = 1; q <= 3; ++q) {
                QuestaoTexto qt;
                qt.AvaliacaoQuestaoID = q;
                qt.Ordem = q;
                qt.Questao = u("Questão %1%2%3 ").arg(c).arg(g).arg(q) +
                             test::textoLongo(u("Descreva como o colaborador contribui para o resultado da equipe"), q == 2 ? 230 : 60);
                // The first question of all carries the growing block above the rest.
                const int n = c == 1 && g == 1 && q == 1 ? antes : 2 + (g + q) % 3;
                for (int a = 0; a < n; ++a) {
                    const QString marca = u("R%1%2%3-%4").arg(c).arg(g).arg(q).arg(a);
                    const QString nome = a % 2 == 0 ? u("A%1%2%3-%4 ").arg(c).arg(g).arg(q).arg(a) + test::nome(a) : QString();
                    qt.respostas.emplace_back(nome, resposta(marca, c == 1 && g == 1 && q == 1 ? 3 : 4 + 13 * ((a + q) % 4)));
                }
                gt.questoes.push_back(qt);
            }
            ct.grupos.push_back(gt);
        }
        d.campanhas.push_back(ct);
    }
    return d;
}

// The page (0-based) and baseline of the first text starting with `inicio`.
std::pair<int, double> onde(const report::Document& doc, const QString& inicio) {
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::PlacedText& t : doc.placedTexts(p))
            if (t.text.startsWith(inicio)) return {p, t.y};
    return {-1, 0};
}

} // namespace

TEST(RelatorioRespostaTextoTitulos, NoHeadingStaysAloneAtTheFootOfAPage) {
    QImage logo(800, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    int aoPe = 0;   // headings that would have stayed at a foot: moved
    for (int antes = 1; antes <= 70; ++antes) {
        SCOPED_TRACE("answers before: " + std::to_string(antes));
        const DadosRespostaTexto d = dados(antes);
        const report::Document doc = relatorioRespostaTexto(d, logo);
        ASSERT_GT(doc.pageCount(), 1);
        // Each heading with what comes first under it.
        struct Par {
            QString titulo, primeiro;
        };
        std::vector<Par> pares;
        for (const CampanhaTexto& c : d.campanhas) {
            pares.push_back({u("Campanha: ") + c.Titulo.left(12), u("%1 - ").arg(c.grupos[0].Ordem) + c.grupos[0].Titulo.left(8)});
            for (const GrupoTexto& g : c.grupos) {
                pares.push_back({u("%1 - ").arg(g.Ordem) + g.Titulo.left(8), u("%1.%2 - ").arg(g.Ordem).arg(g.questoes[0].Ordem) + g.questoes[0].Questao.left(14)});
                for (const QuestaoTexto& q : g.questoes) {
                    const auto& [nome, texto] = q.respostas[0];
                    pares.push_back({u("%1.%2 - ").arg(g.Ordem).arg(q.Ordem) + q.Questao.left(14), nome.isEmpty() ? texto.left(9) : nome.left(9)});
                    for (const auto& [n, t] : q.respostas)
                        if (!n.isEmpty()) pares.push_back({n.left(9), t.left(9)});
                }
            }
        }
        // The page header ends above this line (the first page's body opens with a campaign).
        const double topoCorpo = onde(doc, u("Campanha: ")).second - 0.3;
        for (const Par& p : pares) {
            const auto [pt, yt] = onde(doc, p.titulo);
            const auto [pp, yp] = onde(doc, p.primeiro);
            ASSERT_GE(pt, 0) << p.titulo.toStdString();
            ASSERT_GE(pp, 0) << p.primeiro.toStdString();
            EXPECT_EQ(pt, pp) << p.titulo.toStdString() << " is on page " << pt + 1 << ", " << p.primeiro.toStdString()
                              << " on page " << pp + 1;
            EXPECT_LT(yt, yp) << p.titulo.toStdString();
            // Moved: the heading opens the page's body.
            if (pt > 0 && pt == pp) {
                const auto textos = doc.placedTexts(pt);
                bool primeiroDoCorpo = true;
                for (const report::PlacedText& t : textos)
                    if (t.y > topoCorpo && t.y < yt - 0.01) primeiroDoCorpo = false;
                aoPe += primeiroDoCorpo ? 1 : 0;
            }
        }
        const QStringList falhas = test::falhasDeDesenho(doc);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u("\n")).toStdString();
        if (antes == 37) test::guardaPdf(doc, u("respostas-texto-titulos"));
    }
    EXPECT_GT(aoPe, 0);
}

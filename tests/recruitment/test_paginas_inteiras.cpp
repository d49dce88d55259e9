// Every recruitment printout laid out with long values (names and addresses
// at their column's length, long texts, accents) prints each text whole:
// nothing cut by its box, run off the paper or printed over another text or
// a rule.

#include "paginasinteiras.h"
#include "recruitment/candidatosweb/curriculoweb.h"
#include "recruitment/processos/documentosProcesso.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::recruitment;
using talvane::test::RelatorioLongo;
using talvane::test::textoLongo;

namespace {

QString t(const QString& base, int n) { return textoLongo(base, n); }

// Builds the CV both tests of this file print. Each section gets at least one entry, so none is
// skipped for being empty. The values are fixed and nothing is read from a database, so a change
// of length here alters both the texts looked for in the first test and the page count the second
// one needs.
CurriculoWeb curriculo() {
    CurriculoWeb cv;
    // The number given to t() is the length asked for. The e-mail asks for 33 because the 12
    // characters of "@exemplo.com" follow it: 33 + 12 = 45, the same as the fields around it. Of
    // the yes/no fields, one is 0 and two are 1, so both answers get printed.
    cv.usuario = {{QStringLiteral("nome"), t(QStringLiteral("Maria Aparecida da Conceição"), 45)},
                  {QStringLiteral("sobrenome"), t(QStringLiteral("Albuquerque Magalhães Figueiredo"), 45)},
                  {QStringLiteral("email"), t(QStringLiteral("maria.aparecida.albuquerque"), 33) + QStringLiteral("@exemplo.com")},
                  {QStringLiteral("skype"), t(QStringLiteral("maria.aparecida.albuquerque"), 45)},
                  {QStringLiteral("msn"), t(QStringLiteral("maria.aparecida.albuquerque"), 45)},
                  {QStringLiteral("endereco"), t(QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira"), 80)},
                  {QStringLiteral("bairro"), t(QStringLiteral("Jardim das Acácias Floridas"), 40)},
                  {QStringLiteral("cep"), QStringLiteral("99999-999")},
                  {QStringLiteral("telefone"), QStringLiteral("(99) 99999-9999")},
                  {QStringLiteral("celular"), QStringLiteral("(99) 99999-9999")},
                  {QStringLiteral("datanascimento"), QDate(1988, 11, 28)},
                  {QStringLiteral("pretencaosalarial"), t(QStringLiteral("R$ 99.999,99 mensais a combinar"), 45)},
                  {QStringLiteral("trabalharoutracidade"), 1},
                  {QStringLiteral("viajarpelaempresa"), 0},
                  {QStringLiteral("trabalharnasareas"), 1}};
    cv.estado = t(QStringLiteral("Mato Grosso do Sul"), 40);
    cv.cidade = t(QStringLiteral("São José dos Campos do Alto Paraíso"), 50);
    // The line break markup is part of the base text, so it reaches the layout inside the value.
    // The profile is not among the texts the first test names.
    cv.objetivo = {{QStringLiteral("objetivo"), t(QStringLiteral("Atuar na coordenação de equipes de manutenção industrial"), 250)},
                   {QStringLiteral("perfilprofissional"),
                    t(QStringLiteral("Profissional com experiência em gestão de manutenção<br />e melhoria contínua."), 1500)}};
    // The base ends in a comma and a blank, so the finished value may end in a blank too. That is
    // why the test looks for it trimmed.
    cv.profissoesDesejadas = t(QStringLiteral("Coordenador de Manutenção Eletromecânica Industrial, "), 300);
    // Two equal jobs. With 1500 asked for each description, they are the largest share of the
    // length that carries the CV past its first page, and the footer test needs that second page.
    for (int i = 0; i < 2; ++i)
        cv.trajetoria << QVariantMap{{QStringLiteral("empresa"), t(QStringLiteral("Indústria de Máquinas São João"), 45)},
                                     {QStringLiteral("calcprofissao"), t(QStringLiteral("Técnico de Manutenção Eletromecânica"), 75)},
                                     {QStringLiteral("inicio"), QDate(2016, 11, 28)},
                                     {QStringLiteral("termino"), QDate(2026, 11, 28)},
                                     {QStringLiteral("descricao"),
                                      t(QStringLiteral("Responsável pela manutenção preventiva e corretiva das linhas de montagem."), 1500)}};
    cv.conhecimentos << QVariantMap{{QStringLiteral("conhecimento"),
                                     t(QStringLiteral("Controladores lógicos programáveis, inversores de frequência e redes industriais."), 1000)}};
    cv.treinamentos << QVariantMap{{QStringLiteral("instituicao"), t(QStringLiteral("Serviço Nacional de Aprendizagem Industrial"), 55)},
                                   {QStringLiteral("nome"), t(QStringLiteral("Segurança em Instalações e Serviços em Eletricidade"), 55)},
                                   {QStringLiteral("ano_realizado"), t(QStringLiteral("2026"), 30)},
                                   {QStringLiteral("carga_horaria"), t(QStringLiteral("9999 horas"), 30)}};
    cv.formacao << QVariantMap{{QStringLiteral("nome"), t(QStringLiteral("Universidade Estadual de Campinas"), 45)},
                               {QStringLiteral("nivel"), t(QStringLiteral("Pós-Graduação Lato Sensu"), 45)},
                               {QStringLiteral("ano"), 2026},
                               {QStringLiteral("atuacao"), t(QStringLiteral("Engenharia de Manutenção e Confiabilidade de Ativos"), 120)}};
    return cv;
}

// The selection history as plain data, filled by hand, so the printout is laid out without a
// process being stored first.
DadosHistoricoSelecao historico() {
    DadosHistoricoSelecao d;
    d.Titulo = t(QStringLiteral("Coordenador de Manutenção Eletromecânica Industrial"), 200);
    d.Periodo = t(QStringLiteral("Integral, de segunda a sábado"), 50);
    d.Salario = 9999999.99;
    d.DataInicio = QDate(2026, 11, 28);
    d.DataTermino = QDate(2026, 12, 28);
    // A long requirement followed by a short one, so a wrapped entry has another below it that it
    // could run into. The test looks for the first.
    d.requisitos = {t(QStringLiteral("Experiência comprovada em manutenção de máquinas de usinagem"), 300),
                    QStringLiteral("CNH categoria B")};
    d.criterio = t(QStringLiteral("Critério de Avaliação Técnica e Comportamental"), 200);
    d.itensCriterio = {{t(QStringLiteral("Conhecimento técnico em eletricidade"), 100), 999},
                       {t(QStringLiteral("Comunicação e relacionamento interpessoal"), 100), 999}};
    d.responsabilidades = {t(QStringLiteral("Planejar a manutenção preventiva das linhas de produção e acompanhar os indicadores"), 500)};
    d.habilidades = {t(QStringLiteral("Leitura e interpretação de diagramas elétricos e hidráulicos"), 300)};
    return d;
}

} // namespace

// The logo is painted in memory, so no image file is needed. The lambdas below hold cv, h and logo
// by reference, so all three must live until confereRelatorios() returns.
TEST(PaginasInteiras, DocumentosDoRecrutamentoImprimemCadaTextoInteiro) {
    QImage logo(800, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const CurriculoWeb cv = curriculo();
    const DadosHistoricoSelecao h = historico();
    // Each entry holds a name, the call that builds the document and the texts to look for. The
    // texts are read back from the same data that is printed, so a changed length needs no second
    // edit. The job application takes nothing but the logo, hence its empty list.
    const std::vector<RelatorioLongo> relatorios = {
        {"currículo da web", [&] { return relatorioCurriculoWeb(cv, logo); },
         {cv.usuario.value(QStringLiteral("email")).toString(), cv.profissoesDesejadas.trimmed(),
          cv.trajetoria[0].value(QStringLiteral("descricao")).toString(),
          cv.conhecimentos[0].value(QStringLiteral("conhecimento")).toString()}},
        {"solicitação de emprego", [&] { return solicitacaoEmprego(logo); }, {}},
        {"histórico de seleção", [&] { return historicoSelecao(h, logo); },
         {h.Titulo, h.requisitos[0], h.criterio, h.itensCriterio[0].Criterio, h.responsabilidades[0], h.habilidades[0]}},
    };
    talvane::test::confereRelatorios(relatorios);
}

// The web CV's footer sits under its rule at the foot of every page: the
// body ends above the rule, and only the page number is printed below it.
TEST(PaginasInteiras, CurriculoDaWebTerminaCadaPaginaAcimaDoRodape) {
    const report::Document doc = relatorioCurriculoWeb(curriculo(), QImage());
    // With a single page the test would never see the body stop for a page break, so it ends here
    // instead of passing on too little text.
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        // The footer's rule is taken to be the lowest horizontal line, y growing downwards: lines
        // at 40, 120 and 280 give 280. Vertical lines are passed over because their y1 and y2
        // differ. On a page with no horizontal line the value stays 0, and the body texts then
        // count as below it.
        double regra = 0;
        for (const report::PageItem& it : doc.page(p).items)
            if (it.kind == report::PageItem::Kind::Line && it.y1 == it.y2) regra = std::max(regra, it.y1);
        QStringList abaixo;
        // Here t is the placed text and hides the helper t() above. Offending texts are gathered
        // first, so one failure names all of those on the page.
        for (const report::PlacedText& t : doc.placedTexts(p))
            if (t.y > regra && !t.text.startsWith(QStringLiteral("Página: "))) abaixo << t.text;
        EXPECT_TRUE(abaixo.isEmpty()) << abaixo.join(QStringLiteral(" | ")).toStdString();
    }
}

// Every report of the profiles folder laid out with long, realistic values
// (names of 60 letters, texts at their column's full length, the largest
// salaries, accents) prints whole: no text cut by its box, run off the paper
// or printed over another text or a rule.

#include "core/report/layoutcheck.h"
#include "paginasinteiras.h"
#include "profiles/compatibilidade/RelatorioCompatibilidade.h"
#include "profiles/analise/RelatorioTratativa.h"
#include "profiles/planocarreira/avancoPlanoCarreira.h"
#include "profiles/descricaocargo/descricaoCargo.h"
#include "profiles/planocarreira/detalhePlanoCarreira.h"
#include "profiles/pesquisasalarial/pesquisaSalarial.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/compatibilidade/relatorioCompatibilidadeCHR.h"
#include "profiles/planocarreira/relatorioPromocao.h"
#include "profiles/colaboradores/relatorioResponsabilidades.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/planocarreira/semPlanoCarreira.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "texto.h"

#include <QBuffer>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;

namespace {

using test::fotoJpeg;
using test::logo;
using test::nome;
using test::texto;

// Titles at their column sizes: position 120, career level 300, function 250.
QString cargo() { return texto(120, u("Coordenador de Manutenção Industrial Elétrica ")); }
QString nivel() { return texto(300, u("Nível Sênior Especialista em Automação ")); }
QString funcao() { return texto(250, u("Gestão de Manutenção Preventiva e Corretiva ")); }
QString item(int n = 500) { return texto(n, u("Conhecimento aprofundado em normas regulamentadoras de segurança ")); }

// Fills the record with values that matter for their width, not their sense: the index is 100
// although the person and each ideal profile are opposites. The numbers are set by hand; only the
// factor readings come from a call, to leFator.
DadosCompatibilidade compatibilidade() {
    DadosCompatibilidade d;
    d.razaoSocial = texto(150, u("Indústria e Comércio de Alimentos São João "));
    d.nome = nome();
    d.cargo = cargo();
    d.area = funcao();
    d.foto = fotoJpeg();
    d.realizadoEm = QDateTime(QDate(2026, 11, 28), QTime(23, 59));
    d.pessoa = {-35, 35, -35, 35};
    d.energia = u("Muito Alta");
    d.moral = u("Muito Baixa");
    d.aproveitamento = u("Muito Baixo");
    d.decisao = u("Objetiva");
    d.orientacao = d.estilo = d.followup = u("Não Compatível");
    d.travamento = u("Perfil Próximo de Travar");
    d.fundamental = {true, true, true, true};
    for (int o = 1; o <= 3; ++o) {
        OpcaoCompatibilidade op;
        op.Opcao = o;
        op.ideal = {35, -35, 35, -35};
        op.indice = 100;
        op.textoCompatibilidade = u("100,00 %");
        // The signs follow the parity of f, so the readings repeat pessoa and op.ideal: f = 0
        // gives -35 and 35, f = 1 gives 35 and -35. A change to either array has to be made here
        // too.
        for (int f = 0; f < 4; ++f)
            op.fatores[size_t(f)] = leFator(FatorPerfil(f), f % 2 ? 35 : -35, f % 2 ? -35 : 35, 35.25);
        d.opcoes.push_back(op);
    }
    return d;
}

DadosTratativa tratativa() {
    DadosTratativa d;
    d.empresa = u("Empresa");
    d.razaoSocial = texto(150, u("Indústria e Comércio de Alimentos São João "));
    d.nome = nome();
    // The seed has no spaces, unlike the other long texts, so the address offers no gap between
    // words to wrap at. The domain is added after texto has done its filling and makes the value
    // longer still.
    d.email = texto(120, u("maria.aparecida.conceicao.albuquerque")) + u("@empresa.com.br");
    d.telefone = u("(11) 98888-7777 / 3333-4444 ramal 12345");
    d.foto = fotoJpeg();
    d.temAnalise = d.fatoresValidos = true;
    d.realizadoEm = QDateTime(QDate(2026, 11, 28), QTime(23, 59));
    d.fatores = {-35, 35, -35, 35};
    const QString longo = texto(1500, u("Pessoa de perfil analítico, que prefere planejar antes de agir e valoriza a precisão. "));
    d.ResumoGeralResumido = d.AspectoRiscoResumido = d.EstiloLideranca = d.Motivadores = d.FormasMotivar =
        d.Desmotivadores = longo;
    d.textos = {longo, longo, longo, longo, longo, longo, longo, longo};
    // The keys pair a sign with one of four letters. Both signs are filled for each letter, so a
    // text is there whichever way a factor leans.
    for (const char* f : {"+A", "-A", "+C", "-C", "+E", "-E", "+R", "-R"}) d.riscos.insert(QString::fromLatin1(f), longo);
    return d;
}

// Fills the data of the reports by hand, then lists the reports as named functions and passes the
// list to confereRelatorios. No query ties the records together, so ids that link one list to
// another must be kept equal here.
TEST(PaginasInteiras, RelatoriosDePerfisComValoresLongos) {
    // Career plan.
    std::vector<NivelAvanco> niveis;
    // The numbers agree with the people below: o runs from 1 to 3 like their
    // TituloPlanoCarreiraID, and the fixed 1 equals their TituloID.
    for (int o = 1; o <= 3; ++o)
        niveis.push_back({o, 1, nivel(), o, 999, 999, 999999.99, 999999.99});
    std::vector<ColaboradorAvanco> pessoas;
    for (int i = 0; i < 3; ++i) {
        ColaboradorAvanco p;
        p.ColaboradorID = i + 1;
        p.Nome = nome(i);
        p.Cargo = cargo();
        p.PlanoCarreira = nivel();
        p.TituloID = 1;
        p.TituloPlanoCarreiraID = i + 1;
        // The first person earns 9999999.99, above the 999999.99 given in the levels, and the
        // other two earn exactly that figure, so both cases are laid out.
        p.Salario = i == 0 ? 9999999.99 : 999999.99;
        p.DataAdmissao = QDate(1990, 2, 2);
        p.Foto = fotoJpeg();
        p.mudancas = {{QDate(2001, 11, 28), 2, 1}};
        pessoas.push_back(p);
    }
    std::vector<VencimentoPlano> vencimentos;
    // Braced values go in by position, here and in the other records below, so reordering a
    // struct's fields changes what these rows mean.
    for (int i = 0; i < 3; ++i)
        vencimentos.push_back({i + 1, nome(i), cargo(), QDate(2026, 11, 28), 999, nivel(), nivel(), QDate(2027, 11, 28)});

    DescricaoCargo desc;
    desc.Plano = 1;
    desc.encontrado = true;
    desc.Cargo = cargo();
    desc.Codigo = u("COD-12345678901");
    desc.Revisao = u("1234567890");
    desc.NivelTitulo = nivel();
    desc.DataUltimaRevisao = QDate(2026, 11, 28);
    desc.Funcao = funcao();
    desc.Objetivo = item(500);
    desc.departamentos = {texto(150, u("Manutenção Elétrica ")), texto(150, u("Qualidade Assegurada "))};
    desc.reportaSe = {cargo(), cargo()};
    desc.responsabilidades = {texto(1000, u("Planejar e acompanhar a execução das ordens de serviço ")), item()};
    desc.instrucao = {texto(60, u("Pós-Graduação em Engenharia ")) + u(" - Concluído")};
    // This item has no sub-items and the one on the next line has two, so the nested list is
    // filled in both shapes.
    desc.conhecimentos = {{item(), {}}};
    desc.especialistas = {{item(), {item(), item()}}};
    desc.habilidades = {item()};
    desc.experiencias = {item()};
    desc.treinamentos = {item()};

    DetalhePlanos det;
    det.Familia = texto(120, u("Família Ocupacional de Manutenção "));
    FuncaoNivel fn;
    fn.Area = funcao();
    fn.TotalConhecimento = fn.TotalHabilidade = fn.TotalResponsabilidade = 9999;
    fn.responsabilidades = {texto(1000, u("Planejar e acompanhar a execução das ordens de serviço "))};
    fn.habilidades = {item()};
    fn.conhecimentos = {{item(), {item()}}};
    // The braces copy fn into the level, and the next line copies nd twice, so both must be
    // complete by then; a later change to either would not reach det.
    NivelDetalhe nd{nivel(), 999999.99, 999999.99, 999, 999, {fn}};
    det.cargos = {{1, cargo(), {nd, nd}}};

    // The four survey lines below repeat this 7 as their first value; keep the two equal.
    std::vector<CargoPesquisa> cargosPesquisa{{cargo(), 7}};
    std::vector<LinhaPesquisa> linhasPesquisa;
    for (int o = 1; o <= 4; ++o) linhasPesquisa.push_back({7, o, 999999.99, 999999.99, u("M"), u("Pesquisa 2026")});
    std::vector<BeneficioPesquisa> beneficios{{texto(250, u("Assistência médica e odontológica extensiva aos dependentes ")), 100}};

    DadosColetaCH coleta{{{item(), {item(), item()}}}, {item(), item()}};
    DadosFuncaoCHA fcha;
    fcha.Area = funcao();
    fcha.Objetivo = item();
    fcha.Familia = texto(120, u("Família Ocupacional de Manutenção "));
    fcha.conhecimentos = {{item(), {item()}}};
    fcha.habilidades = {item()};
    fcha.atividades = {texto(1000, u("Planejar e acompanhar a execução das ordens de serviço "))};
    fcha.resultados = fcha.desafios = {texto(500, u("Redução dos custos de manutenção corretiva "))};
    fcha.recursos = fcha.contatosExternos = fcha.contatosInternos = {texto(350, u("Sistema de gestão de manutenção "))};

    DadosCHR chr;
    chr.Nome = nome();
    chr.Cargo = cargo();
    chr.Curso = true;
    FuncaoCHR f;
    f.AreaAtividadeID = 1;
    f.Area = funcao();
    f.calcOpcFloat = {100, 100, 100};
    // The item and its first sub-item are marked true, the second sub-item and the skill below
    // false, so both marks occur beside long text.
    f.conhecimentos = {{item(), true, {{item(), true}, {item(), false}}}};
    f.habilidades = {{item(), false, {}}};
    f.responsabilidades = {{texto(1000, u("Planejar e acompanhar a execução das ordens de serviço ")), true, {}}};
    f.calcConhecimentoFloat = f.calcHabilidadeFloat = f.calcResponsabilidadeFloat = 100;
    // f is copied twice here, after its percentages are set; a field filled later would not reach
    // chr.
    chr.funcoes = {f, f};
    chr.cursos = {{texto(200, u("Formação em Gestão da Manutenção Produtiva Total ")), texto(100, u("Pós-Graduação ")),
                   u("Concluído"), 9999.5}};

    DadosResponsabilidades resp;
    resp.Nome = nome();
    resp.Apelido = texto(60, u("Cidinha Guimarães "));
    resp.Email = texto(120, u("maria.aparecida.conceicao.albuquerque")) + u("@empresa.com.br");
    resp.Tipo = cargo();
    resp.DataAdmissao = u("28/11/2026");
    resp.calcTempoEmpresa = u("99 ano(s), 11 mês(es) e 30 dia(s)");
    resp.calcIdade = 99;
    resp.Foto = logo();
    resp.conhecimentos = {{item(), {item(), item()}}, {item(), {}}};
    resp.habilidades = {{item(), {}}};
    resp.funcoes = {{1, funcao(), {texto(1000, u("Planejar e acompanhar a execução das ordens de serviço ")), item()}}};

    DadosVencimentoAPR apr;
    apr.Titulo = u("Relatório de Análises Vencidas e a Vencer Neste Ano");
    for (int m = 1; m <= 2; ++m) {
        // arg pads the month to two digits, so m = 1 hands DescMes the text 01, and the result is
        // followed by " de 2026" to form the group's heading.
        GrupoVencimentoAPR g{m, 2026, DescMes(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))) + u(" de 2026"), {}};
        // Day 28 exists in both months used, January and February; a day such as 30 would make an
        // invalid QDate when m is 2.
        for (int i = 0; i < 3; ++i) g.pessoas.push_back({i + 1, nome(i), QDate(2025, m, 28), -99999, u("28")});
        apr.grupos.push_back(g);
    }
    DadosMapeados map;
    map.Titulo = u("Colaboradores Mapeados e Não Mapeados");
    // The last value is true for i = 0 and 2 and false for i = 1, so both kinds of row are laid
    // out.
    for (int i = 0; i < 3; ++i)
        map.linhas.push_back({i + 1, nome(i), u("(11) 3333-4444 ramal 12345"), u("(11) 98888-7777 / 97777-6666"),
                              texto(120, u("maria.aparecida.conceicao.albuquerque")) + u("@empresa.com.br"), i % 2 == 0});
    // The totals are set by hand and do not count the three rows above; their seven digits try the
    // width of the boxes.
    map.Map = 9999999;
    map.NaoMap = 9999999;

    std::vector<PessoaSemPlano> semPlano;
    // Only the first person has the final flag set, so the list mixes both cases. The 1 after the
    // name matches the 1 that opens each suggestion on the next line.
    for (int i = 0; i < 3; ++i) semPlano.push_back({i + 1, nome(i), 1, cargo(), 9999999.99, QDate(1990, 2, 2), fotoJpeg(), i == 0});
    std::vector<NivelSugestao> sugestoes{{1, nivel(), 999.99}, {1, nivel(), 99999.99}};

    // A QTextDocument cannot be copied, so the list below refers to this one, which must outlive
    // the building of its report.
    QTextDocument pif;
    pif.setHtml(u("<p>") + texto(3000, u("O ocupante da função deve ter perfil analítico e detalhista. ")) + u("</p>"));

    const DadosCompatibilidade comp = compatibilidade();
    const DadosTratativa trat = tratativa();
    // The lambdas capture by reference and build nothing until they are called, so the records
    // above must stay alive and unchanged until the check has finished. Two functions appear twice
    // to cover both of their forms: relatorioDetalhePlanos with its flag true and false, and
    // relatorioSemPlano with and without a long team name. The profile summary likewise reuses the
    // record of the tratativa report.
    std::vector<test::RelatorioLongo> casos{
        {"compatibilidade perfil e função", [&] { return relatorioCompatibilidade(comp); }},
        {"tratativa", [&] { return relatorioTratativa(trat); }},
        {"resumo do perfil", [&] { return relatorioResumoPerfil(trat); }},
        {"avanço no plano de carreira", [&] { return relatorioAvanco(pessoas, niveis, QDate(2026, 11, 28), u("Equipe: ") + texto(150, u("Manutenção Elétrica ")), logo()); }},
        {"vencimento do plano de carreira", [&] { return relatorioVencimento(vencimentos, QDate(2026, 11, 28), logo()); }},
        {"descrição de cargo", [&] { return relatorioDescricaoCargo(desc, logo(), QDate(2026, 11, 28)); }},
        {"detalhe dos planos agrupado", [&] { return relatorioDetalhePlanos(det, SecoesDetalhe(), true, logo()); }},
        {"detalhe dos planos por cargo", [&] { return relatorioDetalhePlanos(det, SecoesDetalhe(), false, logo()); }},
        {"pesquisa salarial", [&] { return relatorioPesquisaSalarial(cargosPesquisa, linhasPesquisa, beneficios, logo()); }},
        {"coleta de C.H.", [&] { return relatorioColetaCH(coleta, logo()); }},
        {"preenchimento de C.H.R", [&] { return relatorioPreenchimentoCHR(logo()); }},
        {"função", [&] { return relatorioFuncaoCHA(fcha, logo()); }},
        {"responsabilidades da função", [&] { return relatorioFuncaoResp(fcha, logo()); }},
        {"compatibilidade C.H.R", [&] { return relatorioCompatibilidadeCHR(chr); }},
        {"avaliação de promoção", [&] { return relatorioPromocao(cargo(), nivel(), {item(), item()}, logo()); }},
        {"responsabilidades do colaborador", [&] { return relatorioResponsabilidades(resp, logo()); }},
        {"vencimento de análises", [&] { return relatorioVencimentoAPR(apr, logo()); }},
        {"colaboradores mapeados", [&] { return relatorioColaboradoresMapeados(map, logo()); }},
        {"sem plano de carreira", [&] { return relatorioSemPlano(semPlano, sugestoes, QString(), logo(), QDate(2026, 11, 28)); }},
        {"sem plano de carreira da equipe", [&] { return relatorioSemPlano(semPlano, sugestoes, texto(150, u("Manutenção Elétrica ")), logo(), QDate(2026, 11, 28)); }},
        {"perfil ideal da função", [&] { return relatorioPIF(u("Função: ") + funcao() + u(" - Opção 3"), pif); }},
    };
    // The whole list goes in one call, so a new report joins the check by gaining an entry above.
    test::confereRelatorios(casos);
}

} // namespace

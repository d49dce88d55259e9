// Every report of the people folder laid out with long, realistic values
// (names of 60 letters, texts at their column's full length, the largest
// sums, accents) prints whole: no text cut by its box, run off the paper or
// printed over another text or a rule.

#include "core/report/layoutcheck.h"
#include "paginasinteiras.h"
#include "empresa_fixture.h"
#include "people/relatorios/aniversariantes.h"
#include "people/relatorios/extratoColaborador.h"
#include "people/relatorios/relatorioContatos.h"
#include "people/admissao/relatorioExperiencia.h"
#include "people/ocorrencias/relatorioOcorrencias.h"
#include "people/rotatividade/rotatividade.h"
#include "people/empresa/ufrmEmpresaRelatorio.h"
#include "people/localtrabalho/ufrmLocalTrabalhoRelatorio.h"
#include "texto.h"

#include <QBuffer>
#include <QPainter>
#include <functional>

using namespace talvane;
using namespace talvane::people;

namespace {

using test::fotoJpeg;
using test::logo;
using test::nome;
using test::texto;

// ---- rows ---------------------------------------------------------------------------------------

std::vector<LinhaAniversario> aniversarios() {
    // The three rows fill the employee fields and the dependant fields alike, because the same
    // vector feeds the five calls of relatorioAniversariantes below. A field left empty here would
    // go unchecked in the variant that prints it.
    std::vector<LinhaAniversario> v;
    for (int i = 0; i < 3; ++i) {
        LinhaAniversario l;
        l.ColaboradorID = i + 1;
        l.Nome = nome(i);
        // A two-digit day and month print at full width, and November agrees with the title
        // "Aniversariantes de Novembro" that the birthday cases pass.
        l.Data = QDate(1988, 11, 28);
        l.Equipe = texto(150, u("Equipe de Manutenção Elétrica e Hidráulica "));
        l.Cargo = texto(120, u("Técnico em Segurança do Trabalho Sênior "));
        // Takes the name of the next index, so row 0 asks for nome(1) as dependant beside nome(0)
        // as employee, and the two names are not requested with the same index.
        l.Dependente = nome(i + 1);
        l.Parentesco = u("Cônjuge");
        // Typed in by hand and not worked out from Data: changing the date above leaves this
        // number as it is.
        l.Anos = 37;
        l.Foto = fotoJpeg();
        v.push_back(l);
    }
    return v;
}

// Only the id and the name depend on i; the remaining fields are the same in every row. The test
// puts these rows straight into the four lists, so no query or day limit chooses them.
LinhaVencimento vencimento(int i) {
    LinhaVencimento l;
    l.ColaboradorID = i + 1;
    l.Nome = nome(i);
    l.DataAdmissao = QDate(2026, 10, 28);
    // The same 188 goes into l45 as well as l180. That does no harm here, since the lists reach
    // the report already filled and the matter under test is how the row fits the page, not which
    // list it belongs to.
    l.Dias = 188;
    l.Cargo = texto(150, u("Analista de Departamento Pessoal Pleno "));
    l.Plano = u("Nenhum");
    // One team has the flag set and the other not, so the joined text holds both forms and is
    // longer than either name alone, which is the hard case for its box.
    l.calcEquipe = textoEquipes({{texto(150, u("Equipe de Manutenção Elétrica ")), true},
                                 {texto(60, u("Qualidade Assegurada ")), false}});
    // Both due dates are valid so that both places get a printed date; a person with a single
    // period would leave the second one empty.
    l.calc1Venc = QDate(2026, 11, 28);
    l.calc2Venc = QDate(2027, 1, 28);
    return l;
}

// Builds the two lists the rotation reports take. Three people go into admitidos, and the two with
// a leaving date, i = 1 and i = 2, are also copied into demitidos, so one person can appear in
// both.
Rotatividade rotatividade() {
    Rotatividade r;
    for (int i = 0; i < 3; ++i) {
        LinhaRotatividade l;
        l.ColaboradorID = i + 1;
        l.Nome = nome(i);
        // The third row has no job title, so an empty text is laid out beside the long ones. It is
        // among those who left, hence the gap shows up in both lists.
        l.Titulo = i == 2 ? QString() : texto(150, u("Supervisor de Logística e Distribuição "));
        l.DataAdmissao = QDate(2026, 2, 2);
        // A null QDate stands for a person still employed. Row 0 is the one case of it, and the
        // isValid() test below keeps that row out of demitidos.
        l.DataRescisao = i == 0 ? QDate() : QDate(2026, 12, 28);
        l.ValorDemissao = 9999999.99;
        r.admitidos.push_back(l);
        // The row is copied as it stands now, so a field assigned after this line would be missing
        // from both lists.
        if (l.DataRescisao.isValid()) r.demitidos.push_back(l);
    }
    return r;
}

// The same three rows serve the grouping by employee, by type and by date. Employee and type ids
// change from row to row while the date is the same for the three, so the rows differ under two of
// the groupings and share one date under the third.
std::vector<LinhaRelatorio> ocorrencias() {
    std::vector<LinhaRelatorio> v;
    for (int i = 0; i < 3; ++i) {
        LinhaRelatorio l;
        l.colaboradorID = i + 1;
        l.nome = nome(i);
        l.ocorrencia = texto(400, u("Advertência verbal por atraso reiterado na chegada ao posto "));
        l.tipoID = i + 1;
        l.tipo = texto(60, u("Ocorrência Disciplinar Grave "));
        l.data = QDate(2026, 11, 28);
        // Rows 0 and 2 are validated and row 1 is not, so both states are laid out in one run.
        l.validado = i % 2 == 0;
        l.aviseMe = true;
        l.obs = texto(600, u("Observação registrada pelo gestor imediato após a conversa. "));
        l.calcUsuario = texto(30, u("Conceição "));
        // Copies the text set just above, so this line has to stay after it; otherwise the second
        // user field would be empty.
        l.lkUsuario = l.calcUsuario;
        v.push_back(l);
    }
    return v;
}

// One row holding every field the statement prints, at realistic lengths.
LinhaExtrato linhaExtrato() {
    // The longest text of the row, kept for addresses, notes and reasons, the fields most likely
    // to need several lines. The other texts below are shorter.
    const QString longo = texto(250, u("Rua Desembargador Açoreano de Vasconcelos Magalhães "));
    const QDate d(2026, 11, 28);
    LinhaExtrato r;
    // Stores a field under its name in lower case, so the lists below can keep the mixed case of
    // the column names. Whoever reads the row has to ask for "enderecoobservacao", not
    // "EnderecoObservacao". The lambda holds r by reference and fills it in place.
    auto put = [&r](const char* k, const QVariant& v) { r.insert(QString::fromLatin1(k).toLower(), v); };
    for (const char* k : {"Endereco", "EnderecoObservacao", "Complemento", "Obs", "Observacoes", "ObservacoesContaBancaria",
                          "Ocorrencia", "Motivo"})
        put(k, longo);
    // One row serves all the sections of the statement, so a field name that several sections
    // share, such as "Nome" or "Descricao", has the same value in each of them.
    for (const char* k : {"Bairro", "Cidade", "Banco", "Nacionalidade", "CertidaoCivilCartorio", "Titulo", "Categoria",
                          "Area", "Descricao", "Nome", "NomeDaMae", "NomeDoPai", "CargoDe", "CargoPara", "PlanoDe", "PlanoPara",
                          "Situacao", "Parentesco", "Autor", "Estado"})
        put(k, texto(100, u("Conceição Guimarães Assunção ")));
    // The repeated piece has no space inside or at its end, unlike the other texts. A wrap that
    // breaks only at spaces finds no place to do so, which makes these the hardest values to keep
    // inside a box.
    for (const char* k : {"Email", "EmailPessoal", "EmailAviso"})
        put(k, texto(120, u("maria.aparecida.conceicao.albuquerque")) );
    put("Numero", texto(100, u("1234 Bloco C Apartamento 1502 ")));
    put("Tipo", u("Programa de Integração Social"));   // a document's kind, also the occurrence's
    put("CEP", u("12345-678"));
    put("Sigla", u("SP"));
    put("Telefone", u("(11) 99999-9999"));
    put("TelefoneFixo", u("(11) 3333-4444"));
    put("Celular", u("(11) 98888-7777"));
    put("CelularAlternativo", u("(11) 97777-6666"));
    put("Agencia", u("12345-6"));
    put("ContaCorrente", u("1234567890-1"));
    put("CPF", u("123.456.789-09"));
    put("RGNumero", u("12.345.678-9"));
    put("RGOrgaoExpedidor", u("SSP/SP"));
    put("CTPSNumero", u("1234567"));
    put("CTPSSerie", u("12345"));
    put("CTPSDigito", u("9"));
    put("PISnumero", u("123.45678.90-1"));
    put("CNHNumero", u("12345678901"));
    put("CNHCategoria", u("AE"));
    put("CertidaoCivilTipo", u("Casamento"));
    put("CertidaoCivilNum", u("123456"));
    put("CertidaoCivilLivro", u("B-123"));
    put("CertidaoCivilFLS", u("123"));
    put("DocumentoMilitar", u("123456789012"));
    put("Sexo", u("Feminino"));
    put("RacaCor", u("Parda"));
    for (const char* k : {"CartaoPonto", "CartaoAssistenciaMedica", "CartaoFarmacia", "CartaoValeRefeicao",
                          "CartaoCondominio", "CartaoValeTransporte"})
        put(k, u("1234567890123456"));
    // The date fields share the one day d. Their order in time is of no interest to the layout,
    // only that a date is there to print.
    for (const char* k : {"CNHEmissao", "CNHValidade", "CTPSEmissao", "CertidaoCivilData", "DataAdmissao", "DataAviso",
                          "DataCadastro", "DataInicio", "DataNascimento", "DataOcorrencia", "DataPrevista", "DataReajuste",
                          "DataRescisao", "DataRetorno", "DataSaida", "DataSistema", "DataTermino", "PISDataCadastro",
                          "RGEmissao", "RealizadoEm"})
        put(k, d);
    // The sums go in as numbers, not as text, so any formatting, with its separators and currency
    // sign, is left to the report and its final width is what gets checked.
    for (const char* k : {"Salario", "SalarioAnterior", "SalarioPosterior", "CustoEmpresa", "ValorDesconto", "total"})
        put(k, 9999999.99);
    put("PorcentReajuste", 100.0);
    put("Desconto", 100.0);
    put("CargaHoraria", 9999.5);
    put("idade", 99);
    // These flags are set to true, so this row exercises their set form and not the unset one.
    put("AviseMe", true);
    put("Validado", true);
    put("AgregarSalario", true);
    put("AreaAtividadeID", 1);
    put("ColaboradorCHAGenericoID", 1);
    put("Atividade", texto(500, u("Elaborar relatórios gerenciais de indicadores de desempenho ")));
    for (const char* k : {"A", "C", "E", "R", "Q1", "Q2", "Q3", "Q4", "Q5"}) put(k, 1);
    return r;
}

// Builds one person of the statement with the header texts, the photo and rows in the listed
// sections. Only the id and the name depend on i; two such people are printed in one document.
PessoaExtrato pessoaExtrato(int i) {
    PessoaExtrato p;
    p.ColaboradorID = i + 1;
    p.Nome = nome(i);
    p.Apelido = texto(60, u("Cidinha Guimarães "));
    p.Tipo = u("Mensalista");
    p.EstadoCivil = u("Divorciado(a)");
    p.icalcCargo = texto(120, u("Coordenador de Manutenção Industrial "));
    p.icalcPlano = texto(300, u("Nível Sênior Especialista Três "));
    p.icalcEquipe = textoEquipesExtrato({{texto(150, u("Equipe de Manutenção ")), true}, {texto(150, u("Qualidade ")), false}});
    p.icalcFilial = texto(150, u("Filial São José dos Campos Região Sudeste "));
    p.icalcTempoCasa = u("12 ano(s), 11 mês(es) e 30 dia(s)");
    p.Idade = u("99");
    p.Foto = fotoJpeg();
    const LinhaExtrato r = linhaExtrato();
    // The section names keep their case, as in "outrosDocs", while the field names inside a row
    // are lowered by put(). Each section gets the same row twice, so the second entry has to find
    // its place below a long first one.
    for (const char* k : {"atividades", "bancario", "beneficios", "car", "carteira", "contato", "cursos", "dependentes",
                          "endereco", "especialista", "ferias", "generico", "habilidade", "habilitacao", "identidade", "local",
                          "mapeamento", "nascimento", "ocorrencias", "ocupacao", "outrosDocs", "reajuste"})
        p.secoes[QString::fromLatin1(k)] = {r, r};
    return p;
}

// The data is built first, then a table of named functions that each return a document, and at the
// end the shared check receives the table. A new report needs its data above and one line in the
// table.
TEST(PaginasInteiras, RelatoriosDePessoasComValoresLongos) {
    const std::vector<LinhaAniversario> aniv = aniversarios();
    ListasVencimento listas;
    // The same three people go into the four lists, because the report prints a section only when
    // its list has rows. Leaving one list empty would take its section out of the check.
    for (int i = 0; i < 3; ++i) {
        listas.l45.push_back(vencimento(i));
        listas.l90.push_back(vencimento(i));
        listas.l100.push_back(vencimento(i));
        listas.l180.push_back(vencimento(i));
    }
    DadosAnaliseExperiencia analise;
    analise.pNome = nome();
    analise.pCargo = texto(150, u("Analista de Departamento Pessoal Pleno "));
    // Two periods that follow on without a gap: the first ends on 28 November and the second
    // starts on the 29th.
    analise.periodos = {{QDate(2026, 10, 28), QDate(2026, 11, 28)}, {QDate(2026, 11, 29), QDate(2027, 1, 28)}};
    const Rotatividade rot = rotatividade();

    std::vector<EquipeAniversario> equipes{{1, texto(150, u("Equipe de Manutenção Elétrica ")), 1, 3}};
    std::vector<MembroAniversario> membros;
    // The births on 28 November agree with the 11 and the date 2026-11-28 handed to this report
    // below. The flag is true for the first member only, so both of its values are laid out.
    for (int i = 0; i < 3; ++i)
        membros.push_back({i + 1, nome(i), 1, QDate(2001, 2, 2), texto(120, u("Técnico em Segurança do Trabalho ")),
                           QDate(1988, 11, 28), i == 0, fotoJpeg()});

    std::vector<Indicador> indicadores;
    // One row for each month of 2026, with months counted from 1, all under the same type. With
    // 99999 in each, the twelve months come to 1,199,988.
    for (int m = 1; m <= 12; ++m) indicadores.push_back({99999, texto(60, u("Ocorrência Disciplinar Grave ")), m, 2026});

    std::vector<LinhaContato> contatos;
    for (int i = 0; i < 3; ++i)
        contatos.push_back({nome(i), u("(11) 3333-4444 ramal 1234567"), u("(11) 98888-7777 / 97777-6666"),
                            texto(120, u("maria.aparecida.conceicao.albuquerque")) + u("@empresa.com.br"), fotoJpeg()});

    DadosRelatorioEmpresa empresa;
    empresa.NomeFantasia = texto(150, u("Indústria e Comércio de Alimentos São João "));
    // Unlike the statement's rows, these keys go in with their case unchanged, so "RazaoSocial"
    // has to be looked up just so. State, city, banks and logo are separate members and not part
    // of this map.
    for (const char* k : {"RazaoSocial", "NomeFantasia", "Endereco", "Bairro", "Complemento", "Contato", "WebSite", "Email"})
        empresa.empresa.insert(QString::fromLatin1(k), texto(150, u("Indústria e Comércio de Alimentos São João ")));
    empresa.empresa.insert(QStringLiteral("Numero"), texto(100, u("1234 Bloco C ")));
    empresa.empresa.insert(QStringLiteral("CNPJ"), u("12.345.678/0001-95"));
    empresa.empresa.insert(QStringLiteral("CEP"), u("12345-678"));
    for (const char* k : {"Telefone", "Telefone1", "Telefone2"}) empresa.empresa.insert(QString::fromLatin1(k), u("(11) 3333-4444"));
    empresa.estado = u("Rio Grande do Norte");
    empresa.cidade = texto(60, u("São José do Vale do Rio Preto "));
    empresa.bancos = {{texto(60, u("Banco Cooperativo de Crédito ")), u("12345-6"), u("1234567890-1"), texto(250, u("Conta de folha de pagamento "))}};
    empresa.logo = logo();

    SecoesExtrato todas;
    // Turns on the five groups of sections set here, so that the statement is laid out with them
    // together and not one at a time.
    todas.pessoais = todas.secundarios = todas.cha = todas.financeiro = todas.outros = true;

    std::vector<PaginaGrafico> graficos;
    for (const char* n : {"Admitidos", "Demitidos", "Custos"}) {
        // The chart is a plain white picture, as the texts around it are what can be cut or
        // overprinted. The fill is needed because a QImage made from a size alone starts with
        // undefined pixels.
        QImage img(1600, 900, QImage::Format_RGB32);
        img.fill(Qt::white);
        graficos.push_back({u(n), img, u("Média Mensal:"), u("R$ 9.999.999,99"), u("Total no Período:"), u("R$ 99.999.999,99")});
    }

    // Each entry pairs a name with a function, so making the table builds no document yet. The
    // functions hold the data above by reference. Between them the birthday cases vary the kind,
    // the flag before the logo and the message, which is empty in the two admission cases.
    std::vector<test::RelatorioLongo> casos{
        {"aniversariantes por colaborador", [&] { return relatorioAniversariantes(TipoAniversario::Colaborador, aniv, u("Aniversariantes de Novembro"), texto(500, u("Parabéns a todos os aniversariantes do mês! ")), true, logo()); }},
        {"aniversariantes por equipe", [&] { return relatorioAniversariantes(TipoAniversario::PorEquipe, aniv, u("Aniversariantes de Novembro"), texto(500, u("Parabéns a todos! ")), true, logo()); }},
        {"aniversariantes dependentes", [&] { return relatorioAniversariantes(TipoAniversario::Dependentes, aniv, u("Aniversariantes de Novembro"), texto(500, u("Parabéns a todos! ")), false, logo()); }},
        {"admissão por colaborador", [&] { return relatorioAniversariantes(TipoAniversario::AdmissaoColaborador, aniv, u("Aniversário de Admissão"), QString(), true, logo()); }},
        {"admissão por equipe", [&] { return relatorioAniversariantes(TipoAniversario::AdmissaoEquipe, aniv, u("Aniversário de Admissão"), QString(), false, logo()); }},
        {"aniversário da equipe", [&] { return relatorioAniversarioEquipe(equipes, membros, 1, 11, {texto(120, u("Parabéns a todos os aniversariantes ")), texto(120, u("Felicidades e sucesso "))}, logo(), QDate(2026, 11, 28)); }},
        {"extrato", [&] { return relatorioExtrato({pessoaExtrato(0), pessoaExtrato(1)}, todas, logo()); }},
        {"contatos com foto", [&] { return relatorioContatos(contatos, logo(), true); }},
        {"contatos sem foto", [&] { return relatorioContatos(contatos, logo(), false); }},
        {"vencimento de experiência", [&] { return relatorioVencimentoExperiencia(listas, logo(), u("Quarta-Feira, 30 de Setembro de 2026")); }},
        {"análise de experiência", [&] { return relatorioAnaliseExperiencia(analise, logo()); }},
        {"entrevista de desligamento", [&] { return relatorioDesligamento(logo()); }},
        {"ocorrências por colaborador", [&] { return relatorioOcorrencias(AgrupamentoOcorrencias::Colaborador, ocorrencias(), logo()); }},
        {"ocorrências por tipo", [&] { return relatorioOcorrencias(AgrupamentoOcorrencias::Tipo, ocorrencias(), logo()); }},
        {"ocorrências por data", [&] { return relatorioOcorrencias(AgrupamentoOcorrencias::Data, ocorrencias(), logo()); }},
        {"indicadores", [&] { return relatorioIndicadores(indicadores, logo()); }},
        {"rotatividade em lista", [&] { return relatorioRotatividadeLista(rot, 9999999, QDate(2026, 2, 2), QDate(2026, 12, 28), logo()); }},
        {"rotatividade por mês", [&] { return relatorioRotatividadeMensal({{QDate(2026, 9, 1), rot}, {QDate(2026, 12, 1), rot}}, 9999999, logo()); }},
        {"gráficos de rotatividade", [&] { return relatorioGraficos(graficos); }},
        {"empresa", [&] { return geraRelatorioEmpresa(empresa); }},
    };
    // The functions refer to local variables of this test, so they have to be run here, before the
    // test returns.
    test::confereRelatorios(casos);
}

// The two work-location reports read the database themselves.
class PaginasInteirasLocal : public test::EmpresaTest {};

TEST_F(PaginasInteirasLocal, LocaisDeTrabalhoComValoresLongos) {
    // The id of the new work location is kept: the three assignments below point to it, and the
    // second report asks for it. The values are bound by name, so the accents and lengths need no
    // quoting in the SQL.
    const int local = int(insere(QStringLiteral("INSERT INTO LocalTrabalho (EmpresaID, Titulo, Obs) VALUES (:E, :T, :O)"),
                                 {{"E", empresa}, {"T", texto(150, u("Almoxarifado Central da Unidade Fabril "))},
                                  {"O", texto(600, u("Acesso pela portaria dois, com crachá e equipamento de proteção. "))}}));
    const int f = filial(texto(150, u("Filial São José dos Campos Região Sudeste ")),
                         texto(150, u("Comércio e Indústria São José dos Campos ")));
    // Declared outside the loop because the first report needs a person after it ends. It then
    // holds the last of the three, so that report covers one person while the report by location
    // covers three.
    int pessoaID = 0;
    for (int i = 0; i < 3; ++i) {
        pessoaID = pessoa(nome(i), f);
        insere(QStringLiteral("INSERT INTO ColaboradorLocalTrabalho (LocalTrabalhoID, ColaboradorID, DataInicio, DataTermino, Obs) "
                              "VALUES (:L, :C, :I, :T, :O)"),
               {{"L", local}, {"C", pessoaID}, {"I", QDate(2026, 11, 28)}, {"T", QDate(2027, 12, 28)},
                {"O", texto(600, u("Transferido a pedido da gerência de operações. "))}});
    }
    // The rows have to be in the database by now, since these functions query it when they are
    // run. Here empresa is the company id of the fixture, not the report data of the same name in
    // the test above.
    test::confereRelatorios({
        {"local por colaborador", [&] { return relatorioLocalPorColaborador(c(), empresa, pessoaID, logo()); }},
        {"colaborador por local", [&] { return relatorioColaboradorPorLocal(c(), empresa, local, logo()); }},
    });
}

} // namespace

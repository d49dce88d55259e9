// Every payroll, benefit and budget report laid out with long values (names
// of 60 characters, descriptions at their column's length, the largest sums,
// accents) prints each text whole: nothing cut by its box, run off the paper
// or printed over another text or a rule.

#include "core/format/brformat.h"
#include "paginasinteiras.h"
#include "payroll/folha/espelho.h"
#include "payroll/folha/holerite.h"
#include "payroll/beneficio/relatoriobeneficio.h"
#include "payroll/budget/relatoriobudget.h"
#include "payroll/emprestimo/relatorioemprestimo.h"
#include "payroll/resumo/resumoequipe.h"
#include "payroll/resumo/resumofinanceiro.h"
#include "payroll/reajuste/ufrmReajusteSalarial.h"
#include "payroll/planosaude/ufrmRelatorioPlanoSaudeVencido.h"
#include "core/report/rowsource.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dataLonga;
using talvane::test::kSomaMaxima;
using talvane::test::kValorMaximo;
using talvane::test::nome60;
using talvane::test::RelatorioLongo;
using talvane::test::textoLongo;

namespace {

// The mask writes two decimals and at least one digit before them, so 0.5 keeps its leading zero.
// It serves the records whose fields take finished text, such as calcDesconto; fields that are
// numbers get the raw constant and leave the formatting to the report.
QString dinheiro(double v) { return QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), v); }
// The same mask without the currency sign, used by simulacao for its Salario, Novo and Valor
// columns.
QString valor(double v) { return fmt::formatFloat(QStringLiteral("###,##0.00"), v); }

// Payroll line descriptions hold 200 characters.
QString descricaoLinha(int i) {
    // The index goes into the seed text so that lines of one report differ from one another. The
    // percent sign in "100%" is followed by a space, so arg leaves it alone and replaces just %1.
    return textoLongo(QStringLiteral("HORAS EXTRAS 100% DOMINGOS E FERIADOS %1 ADICIONAL NOTURNO SOBRE HORAS TRABALHADAS").arg(i), 200);
}

// Builds three earnings and four deductions and lets pareiaGrupos set them side by side. The lists
// are uneven on purpose of the layout: the test reads linhas[3].DescontoDescricao, which needs a
// fourth row that no earning fills.
DadosEspelho espelho() {
    std::vector<GrupoEspelho> lanc, desc;
    // Earnings take descriptions 0 to 2 and deductions 10 to 12, so a text found on the page
    // belongs to one side alone.
    for (int i = 0; i < 3; ++i) {
        lanc.push_back({9990 + i, descricaoLinha(i), kValorMaximo, kSomaMaxima});
        desc.push_back({8880 + i, descricaoLinha(i + 10), 0.5, kSomaMaxima});
    }
    // The extra deduction makes the second list the longer one, and its reference 0.1234 has four
    // decimals where the others have 0.5.
    desc.push_back({8899, descricaoLinha(99), 0.1234, kSomaMaxima});
    DadosEspelho d;
    d.TotalFuncionarios = 99999;
    // pareiaGrupos returns the paired rows and writes the two totals through the pointers, so this
    // must run before TotalDesconto is read below.
    d.linhas = pareiaGrupos(lanc, desc, &d.TotalLancamento, &d.TotalDesconto);
    // The net total is the deductions with the sign turned, which adds a minus to an already wide
    // number.
    d.TotalLiquido = -d.TotalDesconto;
    // Ten times the largest sum adds one more digit to these four bases than the other totals
    // have.
    d.baseFGTS = d.FGTS = d.baseINSS = d.BaseIRRF = kSomaMaxima * 10;
    d.Periodo = QStringLiteral("28/11/2026 até 28/12/2026");
    d.RazaoSocial = textoLongo(QStringLiteral("Indústria e Comércio de Máquinas Agrícolas São João"), 150);
    d.CNPJ = QStringLiteral("12.345.678/0001-90");
    // The number is appended after the 150-character text, so the address box receives more than
    // the street column could hold by itself.
    d.Endereco = textoLongo(QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira"), 150) + QStringLiteral(", 99999");
    d.Bairro = textoLongo(QStringLiteral("Jardim das Acácias Floridas"), 60);
    d.Cidade = textoLongo(QStringLiteral("São José dos Campos do Alto Paraíso"), 60);
    d.Sigla = QStringLiteral("SP");
    return d;
}

// Two month groups of three people each, followed by the general totals. Counts and sums are set
// by hand to wide values and are not derived from the records.
DadosResumo resumoPeriodo() {
    DadosResumo d;
    // Runs for months 11 and 12; the reference date and its written form are chosen from the same
    // m, so they agree within a group.
    for (int m = 11; m <= 12; ++m) {
        GrupoResumo g;
        g.Referencia = QDate(2026, m, 1);
        g.calcReferencia = m == 11 ? QStringLiteral("Novembro de 2026") : QStringLiteral("Dezembro de 2026");
        for (int i = 0; i < 3; ++i)
            g.registros.push_back({nome60(), kValorMaximo, kValorMaximo, kValorMaximo, kValorMaximo, kValorMaximo});
        // Five digits to widen the count, although the group holds three records.
        g.Qtd = 99999;
        g.SalarioLiquido = g.TotalDesconto = g.SalarioBase = g.FGTS = kSomaMaxima;
        d.grupos.push_back(g);
    }
    d.Qtd = 99999;
    d.SalarioLiquido = d.TotalDesconto = d.SalarioBase = d.FGTS = kSomaMaxima;
    // Four times the sum, because the four totals set just above are equal and this is what they
    // add up to.
    d.SomaTotal = 4 * kSomaMaxima;
    d.MediaSalario = kSomaMaxima;
    d.NomeFantasia = textoLongo(QStringLiteral("Máquinas São João"), 150);
    d.RazaoSocial = textoLongo(QStringLiteral("Indústria e Comércio de Máquinas Agrícolas São João"), 150);
    return d;
}

// Fills one payslip with both its monthly part and its dismissal part, then registers it twice and
// gives the closing sums their own wide values.
DadosHolerites holerites() {
    Holerite h;
    h.NomeFantasia = textoLongo(QStringLiteral("Máquinas Agrícolas São João"), 150);
    h.CNPJ = QStringLiteral("12.345.678/0001-90");
    h.Endereco = textoLongo(QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira"), 150) +
                 QStringLiteral(", nº 99999, Jardim das Acácias - São José dos Campos-SP");
    h.Nome = nome60();
    h.Titulo = textoLongo(QStringLiteral("Coordenador de Manutenção Eletromecânica Industrial"), 150);
    h.DataNascimento = QDate(1980, 12, 28);
    h.DataAdmissao = dataLonga();
    h.Referencia = QDate(2026, 11, 1);
    h.calcReferencia = QStringLiteral("Novembro/2026");
    h.SalarioBase = h.TotalVencimento = h.TotalDesconto = h.SalarioLiquido = kValorMaximo;
    h.BaseFGTS = h.BaseINSS = h.BaseIRRF = h.FGTS = kValorMaximo;
    h.FaixaIRRF = 27.5;
    // The flag goes together with the dismissal amounts and the 500-character Descricao below, so
    // the record describes a complete dismissal.
    h.Demissao = true;
    h.AvisoPrevio = h.MultaFGTS = h.FeriasProporcional = h.DecimoTerceiroProporcional = h.Multa = h.OutrosEncargos =
        kValorMaximo;
    h.Descricao = textoLongo(QStringLiteral("Rescisão por acordo entre as partes, com aviso prévio indenizado e férias"), 500);
    // Four lines alternate between the two amount columns, which puts wide numbers in both.
    for (int i = 0; i < 4; ++i) {
        LinhaFolha l;
        l.Codigo = 99990 + i;
        l.Descricao = descricaoLinha(i);
        l.ValorReferencia = i == 1 ? 0.1234 : 9999.99;
        (i % 2 ? l.Desconto : l.Vencimento) = kValorMaximo;
        h.linhas.push_back(l);
    }
    DadosHolerites d;
    // Two copies of one payslip, so that the report has a second record to place after the first.
    d.registros = {h, h};
    // A reference, so the chained assignments below write into d.somas and not into a copy.
    SomasHolerite& s = d.somas;
    s.SalarioBase = s.BaseINSS = s.BaseFGTS = s.FGTS = s.BaseIRRF = s.FaixaIRRF = kSomaMaxima;
    s.TotalVencimento = s.TotalDesconto = s.SalarioLiquido = kSomaMaxima;
    s.MultaFGTS = s.FeriasProporcional = s.DecimoTerceiroProporcional = s.Multa = s.OutrosEncargos = s.AvisoPrevio =
        s.TotalDemissao = kSomaMaxima;
    return d;
}

// Three holders, the second one marked agregado and the other two not, so both kinds occur in the
// report.
RelatorioBeneficio beneficio() {
    RelatorioBeneficio r;
    r.Beneficio = textoLongo(QStringLiteral("Auxílio Alimentação e Refeição Convênio Nacional"), 150);
    for (int i = 0; i < 3; ++i) {
        TitularBeneficio t;
        t.Nome = nome60();
        t.Salario = kValorMaximo;
        t.agregado = i % 2;
        t.custo = t.desconto = kValorMaximo;
        // Number and text come from the same constant; the record carries both, and they must show
        // the same amount.
        t.calcCustoEmpresa = dinheiro(kValorMaximo);
        t.calcDesconto = dinheiro(kValorMaximo);
        r.titulares.push_back(t);
    }
    // The totals are the largest sum and not the sum of the three holders. The numeric and the
    // text totals are set from one constant so that they agree.
    r.total = r.totalAgregado = r.totalNaoAgregado = kSomaMaxima;
    r.Desconto = r.TotalAgregado = r.TotalNaoAgregado = r.TotalColaborador = r.Total = dinheiro(kSomaMaxima);
    return r;
}

// Two budgets, each with two categories and two operations. The lists are flat: the first value of
// a category or operation is b, the BudgetID of the budget it belongs to.
DadosBudgetDetalhe budget() {
    DadosBudgetDetalhe d;
    for (int b = 1; b <= 2; ++b) {
        BudgetRel x;
        x.BudgetID = b;
        x.Titulo = textoLongo(QStringLiteral("Orçamento Anual de Treinamento e Capacitação Técnica"), 300);
        x.Obs = textoLongo(QStringLiteral("Verba destinada à formação das equipes de produção e manutenção"), 500);
        x.calcEquipe = textoLongo(QStringLiteral("Equipe de Manutenção Elétrica"), 100);
        x.DataInicio = dataLonga();
        x.DataTermino = dataLonga();
        // Four digits to widen the counters, while two categories and two operations are really
        // added below.
        x.TotalOrcamento = 9999;
        x.TotalOperacao = 9999;
        x.TotalOrcado = x.TotalGasto = x.TotalRestante = kSomaMaxima;
        d.budgets << x;
        for (int c = 1; c <= 2; ++c) {
            // The last amount is negative, so its column has to fit the minus sign as well.
            d.orcamentos << OrcamentoRel{b, c, textoLongo(QStringLiteral("Cursos Técnicos e Certificações"), 200),
                                         kSomaMaxima, kSomaMaxima, -kSomaMaxima};
            d.operacoes << OperacaoRel{b, c, dataLonga(), textoLongo(QStringLiteral("Compra de Licenças de Simulação"), 100),
                                       nome60(QStringLiteral("José")), kSomaMaxima};
        }
    }
    return d;
}

// Three equal log entries with long texts. The same list feeds the three sections of the budget
// log and the log of deletions.
QList<LogRel> logs() {
    QList<LogRel> l;
    for (int i = 0; i < 3; ++i)
        l << LogRel{QDateTime(dataLonga(), QTime(23, 59, 58)), nome60(),
                    textoLongo(QStringLiteral("Alteração do valor orçado da categoria"), 150), QStringLiteral("Alteração"),
                    textoLongo(QStringLiteral("Valor alterado de R$ 9.999.999,99 para R$ 8.888.888,88 na categoria"), 500)};
    return l;
}

// Two loans of three instalments each, with totals and counters at their widest.
QList<EmprestimoRel> emprestimos() {
    QList<EmprestimoRel> l;
    for (int e = 0; e < 2; ++e) {
        EmprestimoRel x;
        x.Titulo = textoLongo(QStringLiteral("Empréstimo para Reforma da Residência Própria"), 100);
        x.calcCol = nome60();
        x.TotalParcelas = 999;
        x.TotalPagas = 999;
        x.TotalEmprestimo = x.TotalEmprestimoPago = x.TotalEmprestimoFalta = kSomaMaxima;
        // p runs from 1 to 3 and is printed as p + 996, giving 997/999, 998/999 and 999/999: the
        // widest labels, in step with TotalParcelas.
        for (int p = 1; p <= 3; ++p)
            x.parcelas << ParcelaRel{p, QStringLiteral("%1/999").arg(p + 996),
                                     textoLongo(QStringLiteral("Parcela descontada em folha de pagamento"), 100), kValorMaximo,
                                     dataLonga(), dataLonga(),
                                     textoLongo(QStringLiteral("Desconto em folha e transferência bancária"), 200)};
        l << x;
    }
    return l;
}

// Two teams, each with two benefit groups and three people; the people and groups carry the
// EquipeID of their team.
ResumoEquipes equipes() {
    ResumoEquipes r;
    for (int e = 0; e < 2; ++e) {
        EquipeResumo q;
        q.EquipeID = e + 1;
        q.Nome = textoLongo(QStringLiteral("Equipe de Manutenção Elétrica e Automação"), 100);
        q.calcQtdMembros = 9999;
        q.calcSalarioTotal = kSomaMaxima;
        q.calcSalarioTotalString = dinheiro(kSomaMaxima);
        // Name and amount share one text here, so this box gets the 60 characters of the name plus
        // the separator and the money.
        q.calcSalario = nome60() + QStringLiteral(" - ") + dinheiro(kValorMaximo);
        // g is 0 and then 1: the first group is not added to the salary and has its value type in
        // R$, the second is added and uses a percentage.
        for (int g = 0; g < 2; ++g) {
            GrupoBeneficio b;
            b.AgregarSalario = g;
            b.BeneficioNome = textoLongo(QStringLiteral("Auxílio Alimentação e Refeição Convênio Nacional"), 150);
            b.QtdColaborador = 9999;
            b.CustoEmpresa = kValorMaximo;
            b.CustoEmpresaSoma = kSomaMaxima;
            b.CustoEmpresaString = dinheiro(kSomaMaxima);
            b.Desconto = 100;
            b.ValorDescontoDinheiro = kValorMaximo;
            b.ValorDescontado = kSomaMaxima;
            b.ValorDescontadoString = dinheiro(kSomaMaxima);
            b.EquipeID = q.EquipeID;
            b.TipoValor = g ? QStringLiteral("%") : QStringLiteral("R$");
            q.grupos.push_back(b);
        }
        for (int p = 0; p < 3; ++p) {
            PessoaEquipe x;
            // The first person of the team is the leader and the other two are ordinary members,
            // so both forms are laid out.
            x.Lider = p == 0;
            x.Nome = nome60();
            x.EquipeID = q.EquipeID;
            x.DataAdmissao = dataLonga();
            x.Titulo = textoLongo(QStringLiteral("Coordenador de Manutenção Eletromecânica Industrial"), 100);
            x.Salario = kValorMaximo;
            x.calcTitulo = x.Titulo;
            x.calcDataAdmissao = QStringLiteral("28/11/2026");
            x.calcSalario = dinheiro(kValorMaximo);
            q.pessoas.push_back(x);
        }
        r.equipes.push_back(q);
    }
    // The numeric totals and their text forms on the next line come from the same constant and
    // have to stay equal.
    r.agregado = r.descontos = r.salario = r.pago = kSomaMaxima;
    r.Agregado = r.Desconto = r.Salario = r.Pago = dinheiro(kSomaMaxima);
    r.Equipe = textoLongo(QStringLiteral("Equipe de Manutenção Elétrica e Automação, "), 300);
    r.DiasUteis = QStringLiteral("31");
    return r;
}

// One employee with two benefits, two salary changes and two occurrences, so each list has a row
// that follows another.
ResumoFinanceiro resumoFinanceiro() {
    ResumoFinanceiro r;
    r.encontrado = true;
    r.Nome = nome60();
    r.Titulo = textoLongo(QStringLiteral("Coordenador de Manutenção Eletromecânica Industrial"), 100);
    r.ColaboradorAdmissaoRescisaoID = 1;
    r.DataAdmissao = dataLonga();
    r.Salario = kValorMaximo;
    for (int i = 0; i < 2; ++i) {
        BeneficioResumo b;
        b.Nome = textoLongo(QStringLiteral("Auxílio Alimentação e Refeição Convênio Nacional"), 150);
        b.TipoValor = QStringLiteral("Diário");
        // i is 0 for the first benefit and 1 for the second, which covers both states of the flag.
        b.calcVariavel = i;
        b.calcCustoEmpresa = dinheiro(kValorMaximo);
        b.calcValorDescontado = dinheiro(kValorMaximo);
        r.beneficios.push_back(b);
    }
    for (int i = 0; i < 2; ++i) {
        ReajusteResumo x;
        x.DataReajuste = dataLonga();
        x.calcMotivo = QStringLiteral("Promoção por Mérito");
        x.calcTipoAnterior = QStringLiteral("Mensalista");
        x.calcTipoPosterior = QStringLiteral("Mensalista");
        x.calcPercentReajuste = QStringLiteral("999,99%");
        x.calcSalarioAnterior = dinheiro(kValorMaximo);
        x.calcSalarioPosterior = dinheiro(kValorMaximo);
        // The text is put together by the payroll function itself from the old and new titles and
        // levels, so its length follows the real wording around two titles of 100 characters.
        x.calcCargo = textoAlteracaoCargo(textoLongo(QStringLiteral("Técnico de Manutenção Eletromecânica"), 100),
                                          QStringLiteral("Sênior III"),
                                          textoLongo(QStringLiteral("Coordenador de Manutenção Industrial"), 100),
                                          QStringLiteral("Especialista"), true);
        x.Obs = textoLongo(QStringLiteral("Reajuste concedido pela avaliação de desempenho do ciclo"), 500);
        r.reajustes.push_back(x);
    }
    // Set together with the list below, whose 2000-character texts are the longest in this data
    // and demand the most height.
    r.comOcorrencias = true;
    for (int i = 0; i < 2; ++i)
        r.ocorrencias.push_back({dataLonga(), textoLongo(QStringLiteral("Advertência Disciplinar"), 100), nome60(QStringLiteral("José")),
                                 textoLongo(QStringLiteral("Atraso recorrente na entrada do turno da manhã, conversado com o gestor"), 2000)});
    r.Bruto = r.Agregado = r.Desconto = r.Liquido = r.Liquido2 = dinheiro(kValorMaximo);
    r.DiasUteis = QStringLiteral("31");
    return r;
}

// Three expired plans with long names, of which the middle one has no replacement.
std::vector<TdmPlanoSaude::Vencido> planosVencidos() {
    std::vector<TdmPlanoSaude::Vencido> l;
    for (int i = 0; i < 3; ++i) {
        TdmPlanoSaude::Vencido v;
        v.Nome = nome60();
        v.Beneficio = textoLongo(QStringLiteral("Plano de Saúde Empresarial Nacional"), 150);
        v.Idade = 109;
        v.Plano = QStringLiteral("Enfermaria");
        v.Faixa = QStringLiteral("59 anos ou mais");
        v.Valor = kValorMaximo;
        v.NovoPlano = QStringLiteral("Apartamento");
        v.NovaFaixa = QStringLiteral("59 anos ou mais");
        // Copied after Beneficio is set above; earlier it would be empty.
        v.NovoBeneficio = v.Beneficio;
        v.NovoValor = kValorMaximo;
        // False for the second record alone, although its new-plan fields are filled, so the
        // report is laid out with and without a replacement.
        v.temNovo = i != 1;
        l.push_back(v);
    }
    return l;
}

// Rows for the salary adjustment simulation. The values of addRow are matched to the column names
// by position, so the eleven values must keep the order of the eleven names.
report::MemoryRowSource simulacao() {
    report::MemoryRowSource l(QStringList{QStringLiteral("Sel"), QStringLiteral("Nome"), QStringLiteral("Salario"),
                                          QStringLiteral("Ultimo"), QStringLiteral("Cargo"), QStringLiteral("Plano"),
                                          QStringLiteral("Pct"), QStringLiteral("Novo"), QStringLiteral("Proximo"),
                                          QStringLiteral("Valor"), QStringLiteral("Motivo")});
    // Built once outside the loop; plano fills both the Plano and the Proximo columns.
    const QString cargo = textoLongo(QStringLiteral("Coordenador de Manutenção Eletromecânica Industrial"), 150);
    const QString plano = textoLongo(QStringLiteral("Plano de Carreira Técnica - Nível Especialista III"), 100);
    for (int i = 0; i < 3; ++i)
        l.addRow({QStringLiteral("Sim"), nome60(), valor(kValorMaximo), QStringLiteral("28/11/2026"), cargo, plano,
                  QStringLiteral("999,99"), valor(kValorMaximo), plano, valor(kValorMaximo), QStringLiteral("Dissídio")});
    return l;
}

} // namespace

// Prepares the long data, lists the reports as a name, a function that builds the report and the
// texts expected on its pages, and hands the list to confereRelatorios, which does the checking. A
// new report is covered by adding an entry here.
TEST(PaginasInteiras, RelatoriosDaFolhaImprimemCadaTextoInteiro) {
    // Four times as wide as high. A QImage made from a size has undefined pixels until it is
    // filled, hence the fill.
    QImage logo(800, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // Both log reports receive a pointer to this one map, so it has to outlive them.
    QMap<QString, QVariant> parametros;
    const DadosEspelho dEspelho = espelho();
    const DadosHolerites dHolerites = holerites();
    const DadosBudgetDetalhe dBudget = budget();
    DadosLogBudget dLog;
    // first() needs a list that is not empty; budget() gives two entries.
    dLog.TituloBudget = dBudget.budgets.first().Titulo;
    // The three sections are switched on and given the same entries, so none of them is empty.
    dLog.exibeBudget = dLog.exibeOrcamento = dLog.exibeOperacao = true;
    dLog.budget = dLog.orcamento = dLog.operacao = logs();
    const ResumoFinanceiro dResumo = resumoFinanceiro();

    // The functions capture by reference, so the data above must be declared before this list and
    // live as long as it. Row 3 of the mirror is the one with the fourth deduction. Two budget
    // variants name no text because they leave out details.
    const std::vector<RelatorioLongo> relatorios = {
        {"espelho", [&] { return relatorioEspelho(dEspelho); },
         {dEspelho.linhas[0].LancamentoDescricao, dEspelho.linhas[3].DescontoDescricao, dEspelho.RazaoSocial}},
        {"resumo do período", [&] { return relatorioResumo(resumoPeriodo(), dataLonga(), dataLonga(), logo); }, {nome60()}},
        {"holerite", [&] { return relatorioHolerite(dHolerites, logo); },
         {dHolerites.registros[0].linhas[0].Descricao, dHolerites.registros[0].Nome, dHolerites.registros[0].Titulo}},
        {"titulares de benefício", [&] { return relatorioBeneficio(beneficio(), logo); }, {nome60()}},
        {"budget com orçamentos e operações", [&] { return relatorioBudgetDetalhe(dBudget, ExibeTudo, logo); },
         {dBudget.budgets[0].Titulo, dBudget.orcamentos[0].Categoria, dBudget.operacoes[0].Titulo}},
        {"budget só orçamentos", [&] { return relatorioBudgetDetalhe(dBudget, SomenteOrcamentos, logo); }, {}},
        {"budget sem detalhes", [&] { return relatorioBudgetDetalhe(dBudget, SemDetalhes, logo); }, {}},
        {"log do budget", [&] { return relatorioLogBudget(dLog, logo, &parametros); }, {logs()[0].Descricao}},
        {"log de exclusões", [&] { return relatorioLogExclusao(logs(), logo, &parametros); }, {logs()[0].Descricao}},
        {"parcelas de empréstimo", [&] { return relatorioParcelas(emprestimos(), logo); }, {nome60()}},
        {"resumo financeiro das equipes", [&] { return relatorioResumoEquipes(equipes(), logo); }, {nome60()}},
        {"resumo financeiro do colaborador", [&] { return relatorioResumoFinanceiro(dResumo, logo); },
         {dResumo.Nome, dResumo.Titulo, dResumo.ocorrencias[0].Ocorrencia}},
        {"planos de saúde vencidos", [&] { return relatorioPlanoSaudeVencido(planosVencidos(), logo); }, {nome60()}},
        {"simulação de reajuste", [&] {
             // The rows exist just for this call, so the report returned must not refer to them
             // afterwards.
             report::MemoryRowSource linhas = simulacao();
             return relatorioSimulacaoReajuste(linhas, true, kSomaMaxima, kSomaMaxima, logo);
         },
         {nome60()}},
    };
    // The functions may run inside this call, while the data they captured is still alive.
    talvane::test::confereRelatorios(relatorios);
}

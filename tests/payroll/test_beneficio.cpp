// Benefit rules: the deduction and company cost of one benefit row (percent,
// fixed, daily with the working days of the month), its description, an
// employee's totals; and the benefits data module on a real database: its
// caches for the signed-in company, variable-benefit months, the health-plan
// price table, and the payroll module's tax tables.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "payroll/beneficio/beneficio.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/folha/udmFolhaPagamento.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "testdb.h"
#include "core/ui/dbgrid.h"
#include "session/udm.h"
#include "testdata.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::payroll;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Decoded as UTF-8 because of the accent. A row with this text in TipoValor has its fixed amounts
// multiplied by the working days of the month.
const QString kDiario = QString::fromUtf8("Diário");
// A field left empty, which the rules treat differently from a field filled with 0.
const QVariant kNulo;

// Builds a row in memory, with no database. Cost and the add-to-salary flag stay null unless
// given, and fields not listed here, such as BeneficioVariavelID, keep their defaults.
BeneficioColaborador linha(const QVariant& desconto, const QVariant& valorDesconto, const QString& tipo,
                           const QVariant& custo = kNulo, const QVariant& agregar = kNulo) {
    BeneficioColaborador b;
    b.Desconto = desconto;
    b.ValorDesconto = valorDesconto;
    b.TipoValor = tipo;
    b.CustoEmpresa = custo;
    b.AgregarSalario = agregar;
    return b;
}

// A percentage above 0 wins over the fixed amount and is taken once from the salary. Otherwise the
// fixed amount applies, and it is multiplied by the days only when the row is daily and the
// percentage is null, not 0.
TEST(BeneficioRegras, DeductionOfOneRow) {
    struct Caso {
        const char* nome;
        BeneficioColaborador b;
        double salario;
        double esperado;
    };
    // The close pairs show the order of the rules. Daily 10.0 with a null percentage gives 10 x 21
    // = 210, but daily 50.0 with a percentage of 0 stays 50. A daily 5 % of 3000 is 150, not 150 x
    // 21. With both fields filled, 2.5 % of 2000 gives 50 and the fixed 80 is ignored.
    const std::vector<Caso> casos = {
        {"10% do salário", linha(10.0, kNulo, QStringLiteral("Mensal")), 3000, 300},
        {"valor fixo mensal", linha(kNulo, 150.0, QStringLiteral("Mensal")), 3000, 150},
        {"valor fixo diário: 10 x 21 dias úteis", linha(kNulo, 10.0, kDiario), 3000, 210},
        {"percentual diário não se multiplica", linha(5.0, kNulo, kDiario), 3000, 150},
        {"percentual sem salário ativo", linha(10.0, kNulo, QStringLiteral("Mensal")), 0, 0},
        {"desconto 0 e valor vazio", linha(0.0, kNulo, QStringLiteral("Mensal")), 3000, 0},
        {"valor 0 e desconto vazio, diário", linha(kNulo, 0.0, kDiario), 3000, 0},
        {"nada preenchido", linha(kNulo, kNulo, QStringLiteral("Mensal")), 3000, 0},
        {"desconto 0 preenchido: valor fixo não se multiplica", linha(0.0, 50.0, kDiario), 3000, 50},
        {"percentual vale sobre o valor fixo", linha(2.5, 80.0, QStringLiteral("Mensal")), 2000, 50},
    };
    // The case name is printed on failure, since the loop gives the same source line for each
    // case.
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(descontoSalario(c.b, c.salario, 21), c.esperado) << c.nome;
}

TEST(BeneficioRegras, CompanyCostAndDescription) {
    // The cost follows the same daily rule: 12.5 x 22 = 275 for a daily row, 12.5 for a monthly
    // one, and 0 when the cost is null.
    EXPECT_DOUBLE_EQ(custoEmpresa(linha(kNulo, kNulo, kDiario, 12.5), 22), 275);
    EXPECT_DOUBLE_EQ(custoEmpresa(linha(kNulo, kNulo, QStringLiteral("Mensal"), 12.5), 22), 12.5);
    EXPECT_DOUBLE_EQ(custoEmpresa(linha(kNulo, kNulo, QStringLiteral("Mensal")), 22), 0);

    struct Caso {
        BeneficioColaborador b;
        double valor;
        const char* texto;
    };
    // The description receives the amount already calculated and does not work it out again. A
    // daily fixed row shows both the unit value and the total, 10 x 22 = 220, while a daily
    // percentage reads as a monthly amount because it is not multiplied. Numbers use a point for
    // thousands and a comma for decimals.
    const Caso casos[] = {
        {linha(kNulo, 10.0, kDiario), 220, "R$ 10,00 por dia (Total R$ 220,00)"},
        {linha(5.0, kNulo, kDiario), 150, "R$ 150,00 por mês"},
        {linha(kNulo, 1234.5, QStringLiteral("Mensal")), 1234.5, "R$ 1.234,50 por mês"},
        {linha(kNulo, kNulo, QStringLiteral("Mensal")), 0, "Sem desconto"},
    };
    for (const Caso& c : casos) EXPECT_EQ(descontoSalarioDescricao(c.b, c.valor, 22), QString::fromUtf8(c.texto));
    // The month goes in as a number from the calendar, 3 for March, and comes out as its
    // Portuguese name.
    EXPECT_EQ(mensagemAlertaTipoDiario(3, 21),
              QString::fromUtf8("Calculos do Tipo de Valor \"Diário\" foram calculados com base em Março (21 dias úteis)"));
}

TEST(BeneficioRegras, EmployeeTotals) {
    // With no benefits the net salary is the gross salary.
    EXPECT_DOUBLE_EQ(calculaBeneficios({}, 2500, 21).SalarioLiquido, 2500);
    // The cost is added to the salary only because the last argument is true: 20 x 21 = 420 in, 2
    // x 21 = 42 out.
    const BeneficioColaborador vale = linha(kNulo, 2.0, kDiario, 20.0, true);        // +420 added, -42 deducted
    // The cost of 35 must not show up in the added total, because the flag is false; only 1 % of
    // 2500 counts.
    const BeneficioColaborador seguro = linha(1.0, kNulo, QStringLiteral("Mensal"), 35.0, false);  // -25
    const BeneficioColaborador plano = linha(0.0, kNulo, QStringLiteral("Mensal"), 480.0, false);  // nothing
    BeneficioColaborador variavel;                                                   // amounts live in the month rows
    variavel.TipoValor = QStringLiteral("Mensal");
    // A row that points to a variable benefit has no amounts of its own here and must leave the
    // totals unchanged.
    variavel.BeneficioVariavelID = 9;
    // The function takes pointers to the rows, so these locals have to stay alive during the call.
    // Deductions add up to 42 + 25 = 67, and the net salary is 2500 + 420 - 67 = 2853.
    const DescontosBeneficios t = calculaBeneficios({&vale, &seguro, &plano, &variavel}, 2500, 21);
    EXPECT_DOUBLE_EQ(t.TotalAgregado, 420);
    EXPECT_DOUBLE_EQ(t.TotalDesconto, 67);
    EXPECT_DOUBLE_EQ(t.SalarioBruto, 2500);
    EXPECT_DOUBLE_EQ(t.SalarioLiquido, 2500 + 420 - 67);
}

TEST(BeneficioRegras, PriceTableHelpers) {
    // Ages are padded to two digits so that they compare correctly as text: "9" would come after
    // "18", "09" comes before it.
    EXPECT_EQ(retornaValorIdade2CasasDecimais(QStringLiteral("0")), QStringLiteral("00"));
    EXPECT_EQ(retornaValorIdade2CasasDecimais(QStringLiteral("9")), QStringLiteral("09"));
    EXPECT_EQ(retornaValorIdade2CasasDecimais(QStringLiteral("18")), QStringLiteral("18"));
    const QStringList l{QStringLiteral("A"), QStringLiteral("B")};
    EXPECT_TRUE(encontraValorArray(l, QStringLiteral("B")));
    EXPECT_FALSE(encontraValorArray(l, QStringLiteral("C")));
    EXPECT_EQ(retornaIndiceValorArray(l, QStringLiteral("B")), 1);
    // A missing value gives 0, which is also the index of the first item. Call encontraValorArray
    // first to tell the two apart.
    EXPECT_EQ(retornaIndiceValorArray(l, QStringLiteral("C")), 0);
}

// ---- on a database -----------------------------------------------------------------

class BeneficioBanco : public talvane::test::SignedInCompanyTest {
protected:
    // The module was built on the session of the signed-in fixture, so it is destroyed before the
    // base class takes that fixture down.
    void TearDown() override {
        beneficio.reset();
        SignedInCompanyTest::TearDown();
    }
    int insere(const QString& sql, const QVariantMap& p) { return int(talvane::test::insertRow(c(), sql, p)); }

    // An inactive employee gets a termination date in the past, 1 January 2023, and therefore has
    // no active salary. For an active one an invalid date is passed.
    int pessoa(const QString& nome, int emp, double salario, bool ativo = true) {
        const int id = int(testdata::pessoa(c(), emp).nome(nome).cria());
        testdata::vinculo(c(), emp, id).salario(salario).admissao(QDate(2020, 1, 1)).rescisao(ativo ? QDate() : QDate(2023, 1, 1)).cria();
        return id;
    }
    // Inserts a new type on each call, even with the same title. The company is recorded on the
    // type, so the emp given here decides which company a benefit belongs to.
    int tipo(int emp) {
        return insere(QStringLiteral("INSERT INTO BeneficioTipo (EmpresaID, Titulo) VALUES (:E, 'Alimentação')"), {{"E", emp}});
    }
    int beneficioDe(int tipoID, const QString& nome, bool agregar = false) {
        return insere(QStringLiteral("INSERT INTO Beneficio (BeneficioTipoID, Nome, AgregarSalario, TipoValor) "
                                     "VALUES (:T, :N, :A, 'Mensal')"),
                      {{"T", tipoID}, {"N", nome}, {"A", agregar}});
    }
    // Returns the id of the employee's row, which is the id the retorna... amount methods expect,
    // not the id of the benefit. Null and 0 in the percentage have different meanings, so callers
    // pass them as QVariant.
    int daColaborador(int colaborador, int beneficioID, const QVariant& desconto, const QVariant& valor,
                      const QVariant& custo, bool agregar, const QString& tipoValor) {
        return insere(QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, Desconto, ValorDesconto, "
                                     "CustoEmpresa, AgregarSalario, TipoValor) VALUES (:C, :B, :D, :V, :K, :A, :T)"),
                      {{"C", colaborador}, {"B", beneficioID}, {"D", desconto}, {"V", valor}, {"K", custo}, {"A", agregar},
                       {"T", tipoValor}});
    }

    // Created by each test after its rows are inserted, because the constructor already fills the
    // caches.
    std::unique_ptr<TdmBeneficio> beneficio;
};

// A null that still has the type double, for binding to numeric columns; kNulo has no type.
const QVariant kNuloReal(QMetaType(QMetaType::Double));

TEST_P(BeneficioBanco, CachesAndAmountsOfTheSignedInCompany) {
    const int ana = pessoa(QStringLiteral("Ana"), empresa, 3000);
    const int bia = pessoa(QStringLiteral("Bia"), empresa, 2000, false);   // dismissed: no active salary
    // The other company's employee and benefit exist to prove that they stay out of the signed-in
    // company's caches.
    const int deOutra = pessoa(QStringLiteral("Caio"), outra, 5000);
    const int vale = beneficioDe(tipo(empresa), QStringLiteral("Vale"));
    const int valeOutra = beneficioDe(tipo(outra), QStringLiteral("Vale"));
    const int diario = daColaborador(ana, vale, kNuloReal, 10.0, 20.0, true, kDiario);
    const int percentual = daColaborador(ana, vale, 10.0, kNuloReal, 0.0, false, QStringLiteral("Mensal"));
    const int semSalario = daColaborador(bia, vale, 10.0, kNuloReal, 0.0, false, QStringLiteral("Mensal"));
    const int alheio = daColaborador(deOutra, valeOutra, kNuloReal, 99.0, 0.0, false, QStringLiteral("Mensal"));

    beneficio = std::make_unique<TdmBeneficio>(dm->sessao);
    // A fixed number of working days keeps the daily amounts independent of the month in which the
    // test runs.
    beneficio->diasUteis = [] { return 21; };
    // Of the three employments only Ana's is left: Bia's has ended and Caio's is in the other
    // company.
    EXPECT_EQ(beneficio->cdsCAR->recordCount(), 1);
    // Bia's benefit row is still loaded although she was dismissed; only Caio's is left out.
    EXPECT_EQ(beneficio->cdsCB->recordCount(), 3);
    // The employee record reads whole rows, health plans and dependants included.
    for (const char* campo : {"ColaboradorBeneficioID", "ColaboradorID", "BeneficioID", "Desconto", "ValorDesconto",
                              "CustoEmpresa", "Obs", "AgregarSalario", "TipoValor", "BeneficioVariavelID", "PlanoSaudeID",
                              "ColaboradorDependenteID"})
        EXPECT_NE(beneficio->cdsCB->findField(QString::fromLatin1(campo)), nullptr) << campo;
    EXPECT_DOUBLE_EQ(beneficio->retornaSalarioBruto(ana), 3000);
    EXPECT_DOUBLE_EQ(beneficio->retornaSalarioBruto(bia), 0);
    // Daily fixed amount: 10 x 21. The next row is 10 % of 3000.
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(diario), 210);
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(percentual), 300);
    // The row is in the cache, but 10 % of no active salary is 0.
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(semSalario), 0);
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(alheio), 0);          // another company's row
    EXPECT_DOUBLE_EQ(beneficio->retornaCustoEmpresa(diario), 420);
    EXPECT_EQ(beneficio->retornaDescontoSalario_Descricao(diario, 210), QStringLiteral("R$ 10,00 por dia (Total R$ 210,00)"));
    // A row that is not in the cache gives an empty text, even though an amount is passed.
    EXPECT_EQ(beneficio->retornaDescontoSalario_Descricao(alheio, 99), QString());

    // There is no result object until the first calculation.
    EXPECT_EQ(beneficio->DescColaborador, nullptr);
    beneficio->calculaBeneficiosColaborador(ana);
    // The module keeps one result object and overwrites it, so values needed later must be copied
    // before the next employee is calculated.
    DescontosBeneficios* r = beneficio->DescColaborador;
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->TotalAgregado, 420);
    // 210 from the daily row plus 300 from the percentage.
    EXPECT_DOUBLE_EQ(r->TotalDesconto, 510);
    EXPECT_DOUBLE_EQ(r->SalarioLiquido, 3000 + 420 - 510);
    beneficio->calculaBeneficiosColaborador(bia);
    EXPECT_EQ(beneficio->DescColaborador, r);                                // reused
    EXPECT_DOUBLE_EQ(r->TotalAgregado, 0);
    EXPECT_DOUBLE_EQ(r->SalarioBruto, 0);

    // A window's filter on a cache does not hide rows from the rules.
    beneficio->cdsCB->setFilter(QStringLiteral("ColaboradorID=%1").arg(bia));
    // The filter keeps only Bia's rows, yet the amount asked for below belongs to Ana.
    beneficio->cdsCB->setFiltered(true);
    // Reloading with the filter still on checks that neither the reload nor the lookup depends on
    // what a window shows.
    beneficio->Refresh();
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(percentual), 300);

    // New rows and salaries show after a refresh.
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 4000 WHERE ColaboradorID = :C"), {{"C", ana}});
    const int fixo = daColaborador(ana, vale, kNuloReal, 75.0, 0.0, false, QStringLiteral("Mensal"));
    // The rules answer from the cache, so a row inserted after loading counts as unknown and gives
    // 0 until the refresh.
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(fixo), 0);
    beneficio->Refresh();
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(fixo), 75);
    // The salary was read again too: 10 % of 4000.
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(percentual), 400);
}

// One employee read again (his benefits tab entered) gives for him what a
// whole refresh gives, after another clerk changed his salary and rows: one
// row changed, one removed, two added (more rows than he had), and, once
// dismissed, no active salary.
TEST_P(BeneficioBanco, OneEmployeeReadAgainMatchesAWholeRefresh) {
    const int ana = pessoa(QStringLiteral("Ana"), empresa, 3000);
    const int bia = pessoa(QStringLiteral("Bia"), empresa, 2000);
    const int vale = beneficioDe(tipo(empresa), QStringLiteral("Vale"));
    const int fixo = daColaborador(ana, vale, kNuloReal, 50.0, 10.0, false, QStringLiteral("Mensal"));
    const int removido = daColaborador(ana, vale, 10.0, kNuloReal, 0.0, false, QStringLiteral("Mensal"));
    daColaborador(bia, vale, kNuloReal, 30.0, 0.0, false, QStringLiteral("Mensal"));
    // Loaded before the changes below, so its caches hold the old salary and rows when the single
    // employee is read again.
    beneficio = std::make_unique<TdmBeneficio>(dm->sessao);
    beneficio->diasUteis = [] { return 21; };

    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 4000 WHERE ColaboradorID = :C"),
                {{"C", ana}});
    c().execute(QStringLiteral("UPDATE ColaboradorBeneficio SET ValorDesconto = 80 WHERE ColaboradorBeneficioID = :B"),
                {{"B", fixo}});
    // A reload that only updated and added rows would leave this one behind; the check for 0
    // further down catches that.
    c().execute(QStringLiteral("DELETE FROM ColaboradorBeneficio WHERE ColaboradorBeneficioID = :B"), {{"B", removido}});
    const int agregado = daColaborador(ana, vale, kNuloReal, 25.0, 5.0, true, QStringLiteral("Mensal"));
    const int percentual = daColaborador(ana, vale, 7.0, kNuloReal, 0.0, false, QStringLiteral("Mensal"));
    beneficio->refreshColaborador(ana);

    // Serves as the reference: it never saw the old rows, so a difference between the two modules
    // comes from refreshColaborador.
    TdmBeneficio inteiro(dm->sessao); // the whole company read after the changes
    inteiro.diasUteis = [] { return 21; };
    EXPECT_DOUBLE_EQ(beneficio->retornaSalarioBruto(ana), 4000);
    for (const int id : {fixo, removido, agregado, percentual}) {
        // Adds the row id to failure messages from inside the loop.
        SCOPED_TRACE(id);
        EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(id), inteiro.retornaDescontoSalario(id));
        EXPECT_DOUBLE_EQ(beneficio->retornaCustoEmpresa(id), inteiro.retornaCustoEmpresa(id));
    }
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(fixo), 80);
    EXPECT_DOUBLE_EQ(beneficio->retornaDescontoSalario(removido), 0);
    beneficio->calculaBeneficiosColaborador(ana);
    inteiro.calculaBeneficiosColaborador(ana);
    EXPECT_DOUBLE_EQ(beneficio->DescColaborador->TotalAgregado, inteiro.DescColaborador->TotalAgregado);
    EXPECT_DOUBLE_EQ(beneficio->DescColaborador->TotalDesconto, inteiro.DescColaborador->TotalDesconto);
    EXPECT_DOUBLE_EQ(beneficio->DescColaborador->SalarioLiquido, inteiro.DescColaborador->SalarioLiquido);
    // The deductions are 80 fixed, 25 fixed and 7 % of 4000 = 280, together 385, so the net salary
    // is 3620. The cost of 10 on the first row is not added, because its flag is false.
    EXPECT_DOUBLE_EQ(beneficio->DescColaborador->SalarioLiquido, 4000 + 5 - (80 + 25 + 280)); // the company cost added

    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :C"),
                {{"D", QDate(2024, 1, 1)}, {"C", ana}});
    // The employment has now ended, so the reload must also drop the salary cached earlier, not
    // just replace it with a newer one.
    beneficio->refreshColaborador(ana);
    EXPECT_DOUBLE_EQ(beneficio->retornaSalarioBruto(ana), 0);
}

TEST_P(BeneficioBanco, VariableBenefitMonths) {
    const int cesta = beneficioDe(tipo(empresa), QStringLiteral("Cesta"), true);
    const int semAgregar = insere(QStringLiteral("INSERT INTO Beneficio (BeneficioTipoID, Nome) VALUES (:T, 'Sem')"),
                                  {{"T", tipo(empresa)}});
    // The insert leaves the column out, which would let a column default fill it; the update makes
    // sure it is null.
    c().execute(QStringLiteral("UPDATE Beneficio SET AgregarSalario = NULL WHERE BeneficioID = :B"), {{"B", semAgregar}});
    // Amounts of a variable benefit are stored per benefit, year and month instead of on the
    // employee's row.
    const QString ins = QStringLiteral("INSERT INTO BeneficioVariavel (BeneficioID, Ano, Mes, CustoEmpresa, Desconto, ValorDesconto) "
                                       "VALUES (:B, :A, :M, :C, :D, :V)");
    insere(ins, {{"B", cesta}, {"A", 2024}, {"M", 3}, {"C", 180.5}, {"D", kNuloReal}, {"V", 12.25}});
    insere(ins, {{"B", cesta}, {"A", 2024}, {"M", 3}, {"C", 999.0}, {"D", 1.0}, {"V", 1.0}});   // second row of the month: ignored
    insere(ins, {{"B", semAgregar}, {"A", 2024}, {"M", 3}, {"C", kNuloReal}, {"D", 3.0}, {"V", kNuloReal}});

    beneficio = std::make_unique<TdmBeneficio>(dm->sessao);
    struct Caso { int mes, tipo, beneficio; const char* texto; };
    // The second number picks the value: 1 the add-to-salary flag, 2 the company cost, 3 the
    // percentage, 4 the fixed amount; 5 gives an empty text. Null amounts read as "0", but a null
    // flag reads as empty. A month without a row, here April, gives "0" even for the flag.
    // Decimals use a comma and are not padded, so 180.5 becomes "180,5".
    const Caso casos[] = {
        {3, 1, cesta, "True"},  {3, 2, cesta, "180,5"},     {3, 3, cesta, "0"},   {3, 4, cesta, "12,25"},
        {3, 5, cesta, ""},      {4, 1, cesta, "0"},         {4, 2, cesta, "0"},   {3, 1, semAgregar, ""},
        {3, 2, semAgregar, "0"}, {3, 3, semAgregar, "3"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(beneficio->retornaCalcBeneficioVariavel(c.mes, 2024, c.tipo, c.beneficio), QString::fromUtf8(c.texto))
            << c.mes << "/" << c.tipo << "/" << c.beneficio;
    // The lookups must leave the shared cache unfiltered for its other users.
    EXPECT_FALSE(beneficio->cdsBV->filtered());
}

// The stored price lines are turned into a grid: one record per age bracket and one column per
// pair of plan and accommodation. The three lines below give two brackets and two plan columns,
// with one cell left empty.
TEST_P(BeneficioBanco, HealthPlanPriceTable) {
    const int plano = beneficioDe(tipo(empresa), QStringLiteral("Saúde"));
    const QString ins = QStringLiteral("INSERT INTO PlanoSaude (BeneficioID, Plano, Acomodacao, IdadeInicio, IdadeFim, Valor) "
                                       "VALUES (:B, :P, :A, :I, :F, :V)");
    insere(ins, {{"B", plano}, {"P", "Ouro"}, {"A", "Apartamento"}, {"I", 0}, {"F", 18}, {"V", 150.0}});
    insere(ins, {{"B", plano}, {"P", "Prata"}, {"A", "Enfermaria"}, {"I", 0}, {"F", 18}, {"V", 99.9}});
    insere(ins, {{"B", plano}, {"P", "Ouro"}, {"A", "Apartamento"}, {"I", 59}, {"F", 99}, {"V", 1234.5}});
    beneficio = std::make_unique<TdmBeneficio>(dm->sessao);

    // Declared before the grid that points to it, and so destroyed after it.
    DataSource fonte;
    ui::DBGrid grade;
    grade.setDataSource(&fonte);
    // Builds the display dataset, connects it to the source and sets up the columns of the grid in
    // one call.
    ClientDataSet* exibe = beneficio->CriaGridPlanoSaude(plano, &grade, &fonte);
    ASSERT_NE(exibe, nullptr);
    EXPECT_EQ(fonte.dataSet(), exibe);
    ASSERT_EQ(exibe->recordCount(), 2);
    // Two fields describe the bracket, Idade and IdadeProcessamento, and one field follows for
    // each plan.
    ASSERT_EQ(exibe->fieldCount(), 4);
    exibe->first();
    EXPECT_EQ((*exibe)["Idade"].asString(), QStringLiteral("00 a 18"));
    // Both ages padded to two digits and joined, so 0 to 18 becomes "0018".
    EXPECT_EQ((*exibe)["IdadeProcessamento"].asString(), QStringLiteral("0018"));
    // Prices are stored as formatted text, so they cannot be summed or compared as numbers. Plano0
    // and Plano1 are numbered by plan; the readable names are in the column titles.
    EXPECT_EQ((*exibe)["Plano0"].asString(), QStringLiteral("R$ 150,00"));
    EXPECT_EQ((*exibe)["Plano1"].asString(), QStringLiteral("R$ 99,90"));
    exibe->next();
    EXPECT_EQ((*exibe)["Idade"].asString(), QStringLiteral("59 a 99"));
    EXPECT_EQ((*exibe)["Plano0"].asString(), QStringLiteral("R$ 1.234,50"));
    EXPECT_TRUE((*exibe)["Plano1"].asString().isEmpty());   // no Prata line for that bracket
    const auto colunas = grade.columns();
    ASSERT_EQ(colunas.size(), 4);
    // The second bracket column is in the grid but not shown; the plan columns start at index 2.
    EXPECT_FALSE(colunas[1].visible);
    EXPECT_EQ(colunas[2].title, QStringLiteral("Ouro - Apartamento"));
    EXPECT_EQ(colunas[3].title, QStringLiteral("Prata - Enfermaria"));
    EXPECT_EQ(colunas[3].width, 100);
    EXPECT_TRUE(beneficio->TempAtual.startsWith(QStringLiteral("#TempPlano")));

    // Built again for a benefit without lines: only the bracket columns.
    ClientDataSet* vazio = beneficio->CriaGridPlanoSaude(plano + 1000, &grade, &fonte);
    // The second build puts its own result on the same source, so from here on the test reads
    // vazio and no longer exibe.
    EXPECT_EQ(fonte.dataSet(), vazio);
    EXPECT_EQ(vazio->recordCount(), 0);
    EXPECT_EQ(vazio->fieldCount(), 2);
    // The columns of the earlier build must be gone, otherwise the two plan titles would remain
    // over an empty table.
    EXPECT_EQ(grade.columns().size(), 2);
}

TEST_P(BeneficioBanco, PayrollModuleLoadsTheTaxTables) {
    // Only this test's rows: the tables delivered with the database go first.
    for (const char* t : {"INSS", "FGTS", "IRRF"}) c().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    insere(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota) VALUES (2024, 0, 1412, 0.075)"), {});
    insere(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota) VALUES (2024, 1412.01, 2666.68, 0.09)"), {});
    insere(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (2024, 0.08)"), {});
    // The range starts on 1 February, so the date check below proves that the stored start is read
    // as it is and not assumed to be the first day of the year.
    insere(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                          "DescontoDependente) VALUES (:I, :F, 0, 2259.2, 0, 0, 189.59)"),
           {{"I", QDate(2024, 2, 1)}, {"F", QDate(2024, 12, 31)}});
    // The constructor loads the three tables, so the rows above have to be in place before it
    // runs.
    TdmFolhaPagamento folha(dm->sessao);
    ASSERT_EQ(folha.cdsINSS->recordCount(), 2);
    // Read without moving the cursor: after loading, the dataset stands on the lowest bracket.
    EXPECT_DOUBLE_EQ(folha.cdsINSS->fieldByName(QStringLiteral("Aliquota")).asFloat(), 0.075);
    EXPECT_EQ(folha.cdsFGTS->recordCount(), 1);
    ASSERT_EQ(folha.cdsIRRF->recordCount(), 1);
    EXPECT_EQ(folha.cdsIRRF->fieldByName(QStringLiteral("DataInicio")).asDate(), QDate(2024, 2, 1));
    EXPECT_FALSE(c().isOpen());   // read on a fresh connection, closed again
}

// Runs each TEST_P of this fixture once per engine from testEngines(), with the engine in the test
// name. A new TEST_P on the fixture is included without further registration.
INSTANTIATE_TEST_SUITE_P(Engines, BeneficioBanco, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

/*
 * Checks the payroll tables at two levels. The first tests ask the registered definitions about
 * columns, keys, deletion rules and indexes and run no SQL. The later ones insert and delete real
 * rows on each engine, to see that the database enforces those same rules. Both levels describe
 * one set of rules, so a changed deletion rule or unique index usually has to be changed in both
 * halves.
 */
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "payroll/schema_payroll.h"
#include "schemacheck.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace talvane::data;
using talvane::test::ColumnCase;
using talvane::test::ReferenceCase;

namespace {

// Fills the registry with the payroll tables alone before each test. The base class offers the
// lookups used below, such as table(), foreignKey() and indexStartingWith().
class PayrollSchema : public talvane::test::SchemaDefinitionTest {
protected:
    void SetUp() override { talvane::payroll::registerSchema(reg); }
};

TEST_F(PayrollSchema, ColumnsHaveTheTypesAndSizesThePayrollAndBenefitRulesUse) {
    // The last value is the length of a text column and 0 for the other types. Some lengths leave
    // no room: TipoValor has 6 characters, exactly what "Mensal" and "Diário" need. Amounts of
    // money are mostly Money and rates Float. DataReajuste is a plain date in an employee's
    // adjustment but carries the time in the log.
    const ColumnCase cases[] = {
        {"INSS", "Ano", ColType::Integer, 0},
        {"INSS", "ValorFinal", ColType::Money, 0},
        {"INSS", "Aliquota", ColType::Float, 0},
        {"FGTS", "Aliquota", ColType::Float, 0},
        {"IRRF", "DataInicio", ColType::Date, 0},
        {"IRRF", "DeduzirIR", ColType::Money, 0},
        {"IRRF", "DescontoDependente", ColType::Money, 0},
        {"FolhaPagamento", "Referencia", ColType::Date, 0},
        {"FolhaPagamento", "HashNum", ColType::Text, 20},
        {"FolhaPagamento", "SalarioBase", ColType::Money, 0},
        {"FolhaPagamento", "FaixaIRRF", ColType::Float, 0},
        {"FolhaPagamento", "Validado", ColType::Boolean, 0},
        {"FolhaPagamento", "DecimoTerceiroProporcional", ColType::Money, 0},
        {"FolhaPagamento", "Descricao", ColType::Memo, 0},
        {"FolhaPagamento", "DataHoraRegistro", ColType::DateTime, 0},
        {"FolhaPagamentoDetalhe", "Codigo", ColType::Integer, 0},
        {"FolhaPagamentoDetalhe", "Descricao", ColType::Text, 200},
        {"FolhaPagamentoDetalhe", "ValorReferencia", ColType::Float, 0},
        {"FolhaPagamentoDetalhe", "Desconta", ColType::Boolean, 0},
        {"FolhaPagamentoDetalhe", "Agregar", ColType::Boolean, 0},
        {"FolhaPagamentoItem", "Descricao", ColType::Text, 100},
        {"FolhaPagamentoItem", "TipoValor", ColType::Text, 1},
        {"FolhaPagamentoItem", "TipoDesconto", ColType::Text, 1},
        {"FolhaPagamentoItem", "Padrao", ColType::Boolean, 0},
        {"BeneficioTipo", "Titulo", ColType::Text, 150},
        {"Beneficio", "Nome", ColType::Text, 150},
        {"Beneficio", "Desconto", ColType::Float, 0},
        {"Beneficio", "ValorDesconto", ColType::Money, 0},
        {"Beneficio", "TipoValor", ColType::Text, 6},
        {"Beneficio", "VidasFim", ColType::Integer, 0},
        {"ColaboradorBeneficio", "TipoValor", ColType::Text, 6},
        {"ColaboradorBeneficio", "BeneficioVariavelID", ColType::Integer, 0},
        {"BeneficioVariavel", "Mes", ColType::Integer, 0},
        {"PlanoSaude", "Plano", ColType::Text, 10},
        {"PlanoSaude", "Acomodacao", ColType::Text, 20},
        {"PlanoSaude", "Valor", ColType::Money, 0},
        {"ColaboradorReajuste", "PorcentReajuste", ColType::Float, 0},
        {"ColaboradorReajuste", "SalarioPosterior", ColType::Money, 0},
        {"ColaboradorReajuste", "Motivo", ColType::Text, 1},
        {"ColaboradorReajuste", "DataReajuste", ColType::Date, 0},
        {"ReajusteLog", "DataReajuste", ColType::DateTime, 0},
        {"ReajusteLog", "TipoReajuste", ColType::Text, 1},
        {"Budget", "Titulo", ColType::Text, 300},
        {"BudgetCategoria", "Orcamento", ColType::Money, 0},
        {"BudgetOperacao", "Titulo", ColType::Text, 200},
        {"BudgetLog", "Comentario", ColType::Text, 150},
        {"BudgetLog", "Acao", ColType::Text, 1},
        {"Emprestimo", "Titulo", ColType::Text, 100},
        {"Emprestimo", "DataCadastro", ColType::DateTime, 0},
        {"EmprestimoParcela", "Valor", ColType::Money, 0},
        {"EmprestimoParcela", "FormaPag", ColType::Text, 200},
        {"EmprestimoParcela", "Obs", ColType::Text, 500},
    };
    talvane::test::checkColumns(reg, cases);
}

TEST_F(PayrollSchema, KeysAreNamedAsTheWindowsLookThemUp) {
    // A key is normally the table's name followed by ID. IRRF departs from that with IRPFID, so a
    // query that builds the key's name from the table's would miss it.
    const talvane::test::KeyCase cases[] = {
        {"IRRF", "IRPFID"},
        {"FolhaPagamento", "FolhaPagamentoID"},
        {"ColaboradorReajuste", "ColaboradorReajusteID"},
        {"BudgetLog", "BudgetLogID"},
        {"ReajusteLog", "ReajusteLogID"},
    };
    talvane::test::checkKeys(reg, cases);
    // The adjustments' log is only added to and read; its generated key comes
    // after the columns it always had.
    EXPECT_EQ(table("ReajusteLog").columns().last().name, "ReajusteLogID");
    // Twenty is the number of tables payroll itself defines. Colaborador, Equipe, Categoria and
    // the others its foreign keys point to are not among them, so a table added to payroll must
    // raise this number.
    EXPECT_EQ(reg.tables().size(), 20);
}

// The tax tables are shared by every company.
TEST_F(PayrollSchema, TaxTablesBelongToNoCompany) {
    for (const char* t : {"INSS", "FGTS", "IRRF"}) {
        // Adds the table's name to a failure message, which would otherwise not say which round of
        // the loop failed.
        SCOPED_TRACE(t);
        // findColumn() gives a null pointer for a column that does not exist, which is the wanted
        // answer here.
        EXPECT_EQ(table(t).findColumn("EmpresaID"), nullptr);
        EXPECT_TRUE(table(t).foreignKeys().isEmpty());
    }
}

TEST_F(PayrollSchema, DeletionRulesFollowWhatTheWindowsDeleteOrRefuse) {
    // Cascade deletes the child rows with the parent, Restrict refuses to delete a parent in use,
    // and SetNull keeps the child and empties its reference. NoAction refuses as well: the
    // database test below sees a held benefit resist deletion under it.
    const ReferenceCase cases[] = {
        // A payroll record's lines go with it; a catalogue item used by a line stays.
        {"FolhaPagamentoDetalhe", "FolhaPagamentoID", "FolhaPagamento", OnDelete::Cascade},
        {"FolhaPagamentoDetalhe", "FolhaPagamentoItemID", "FolhaPagamentoItem", OnDelete::Restrict},
        {"FolhaPagamento", "ColaboradorID", "Colaborador", OnDelete::NoAction},
        // Month values and price lines are parts of a benefit; a held price line stays.
        {"BeneficioVariavel", "BeneficioID", "Beneficio", OnDelete::Cascade},
        {"PlanoSaude", "BeneficioID", "Beneficio", OnDelete::Cascade},
        {"ColaboradorBeneficio", "PlanoSaudeID", "PlanoSaude", OnDelete::Restrict},
        {"ColaboradorBeneficio", "BeneficioID", "Beneficio", OnDelete::NoAction},
        {"ColaboradorBeneficio", "ColaboradorID", "Colaborador", OnDelete::Cascade},
        {"ColaboradorBeneficio", "ColaboradorDependenteID", "ColaboradorDependente", OnDelete::Cascade},
        // An employment record with adjustments cannot be deleted.
        {"ColaboradorReajuste", "ColaboradorAdmissaoRescisaoID", "ColaboradorAdmissaoRescisao", OnDelete::Restrict},
        // Budgets: children go with the budget; a budget category in use stays.
        {"BudgetCategoria", "BudgetID", "Budget", OnDelete::Cascade},
        {"BudgetCategoria", "CategoriaID", "Categoria", OnDelete::Restrict},
        {"BudgetOperacao", "BudgetID", "Budget", OnDelete::Cascade},
        {"BudgetOperacaoCol", "BudgetOperacaoID", "BudgetOperacao", OnDelete::Cascade},
        {"Budget", "EquipeID", "Equipe", OnDelete::SetNull},
        {"EmprestimoParcela", "EmprestimoID", "Emprestimo", OnDelete::Cascade},
    };
    talvane::test::checkReferences(reg, cases);
    // The variable-benefit marker must not make month rows undeletable.
    EXPECT_EQ(foreignKey("ColaboradorBeneficio", "BeneficioVariavelID"), nullptr);
    // Snapshots of positions and levels keep history.
    EXPECT_EQ(foreignKey("FolhaPagamento", "TituloID"), nullptr);
    // A later removal of the old position must neither be blocked by an adjustment nor change what
    // the adjustment recorded, so the id is stored without a reference.
    EXPECT_EQ(foreignKey("ColaboradorReajuste", "TituloIDDe"), nullptr);
}

// The deletion log of a budget outlives the budget it names.
TEST_F(PayrollSchema, LogsReferenceNothingSoTheyOutliveWhatTheyRecord) {
    EXPECT_TRUE(table("BudgetLog").foreignKeys().isEmpty());
    // The log does have an EmpresaID column; it is a plain number, with no constraint behind it.
    EXPECT_TRUE(table("ReajusteLog").foreignKeys().isEmpty());
}

TEST_F(PayrollSchema, UniquenessMatchesTheRulesOfTheWindows) {
    // The lookup matches the leading columns of an index and gives null when none fits, so the
    // pointer is asserted before it is read. Unique on this pair means a category can have one
    // allocation per budget.
    const IndexDef* allocation = indexStartingWith("BudgetCategoria", {"BudgetID", "CategoriaID"});
    ASSERT_NE(allocation, nullptr);
    EXPECT_TRUE(allocation->unique);

    // Both age limits belong to the key, so what is refused is the same bracket twice, not an
    // overlap: 0 to 18 and 10 to 30 can exist side by side for one plan and accommodation.
    const IndexDef* priceLine =
        indexStartingWith("PlanoSaude", {"BeneficioID", "Plano", "Acomodacao", "IdadeInicio", "IdadeFim"});
    ASSERT_NE(priceLine, nullptr);
    EXPECT_TRUE(priceLine->unique);

    // Two month rows of one variable benefit are allowed (the first one is used).
    for (const auto& ix : table("BeneficioVariavel").indexes()) EXPECT_FALSE(ix.unique);
}

// A benefit is saved unnamed while it is being turned into a variable
// benefit or a health plan; the register names it afterwards.
TEST_F(PayrollSchema, ABenefitMayBeSavedBeforeItIsNamed) {
    EXPECT_FALSE(table("Beneficio").findColumn("Nome")->notNull);
    // The benefit type has to be known from the first save, even while the name is still missing.
    EXPECT_TRUE(table("Beneficio").findColumn("BeneficioTipoID")->notNull);
}

TEST_F(PayrollSchema, PerCompanyPerPersonAndPerRecordLookupsAreIndexed) {
    // The order of the columns is part of each case, since an index serves lookups that start with
    // its first column. That is why the due date of an instalment appears twice: after the loan
    // for listing one loan, and alone for finding instalments of any loan by date.
    const std::pair<const char*, QStringList> cases[] = {
        {"FolhaPagamento", {"ColaboradorID", "Referencia"}},
        {"FolhaPagamento", {"HashNum"}},
        {"FolhaPagamentoDetalhe", {"FolhaPagamentoID", "Codigo"}},
        {"FolhaPagamentoDetalhe", {"FolhaPagamentoItemID"}},
        {"FolhaPagamentoItem", {"EmpresaID"}},
        {"INSS", {"Ano"}},
        {"FGTS", {"Ano"}},
        {"BeneficioTipo", {"EmpresaID"}},
        {"ColaboradorBeneficio", {"ColaboradorID"}},
        {"BeneficioVariavel", {"BeneficioID", "Ano", "Mes"}},
        {"ColaboradorReajuste", {"ColaboradorID", "ColaboradorAdmissaoRescisaoID"}},
        {"ReajusteLog", {"EmpresaID", "TipoReajuste", "DataReajuste"}},
        {"Budget", {"EmpresaID"}},
        {"Budget", {"EquipeID"}},
        {"BudgetOperacao", {"BudgetID", "CategoriaID"}},
        {"BudgetLog", {"BudgetID"}},
        {"Emprestimo", {"EmpresaID"}},
        {"EmprestimoParcela", {"EmprestimoID", "DataVencimento"}},
        {"EmprestimoParcela", {"DataVencimento"}},
    };
    talvane::test::checkIndexed(reg, cases);
}

// ---- On a fresh database -----------------------------------------------------

class PayrollDatabase : public talvane::test::CompanyRowsTest {};

// Runs the tests below once per engine, because enforcing foreign keys and unique indexes is left
// to the database itself.
INSTANTIATE_TEST_SUITE_P(Engines, PayrollDatabase, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

TEST_P(PayrollDatabase, EveryColumnExistsUnderItsOwnName) {
    // Reads the columns back through the real database, so a name that an engine changes or does
    // not accept shows up here and not in a window's query.
    talvane::test::checkEveryColumnSelectable(c(), QStringLiteral("payroll"));
}

// Walks through the two rules on payroll lines in an order that matters: the item is refused while
// a line uses it, the record takes its lines away, and then the same item can be deleted.
TEST_P(PayrollDatabase, PayrollLinesGoWithTheirRecordWhileUsedCatalogueItemsStay) {
    const qint64 employee = person(QStringLiteral("Elisa"));
    // The catalogue item that one of the two lines will refer to.
    const qint64 item = insert(QStringLiteral("INSERT INTO FolhaPagamentoItem (Codigo, Descricao, TipoValor, TipoDesconto, "
                                              "ValorReferencia, EmpresaID) VALUES (2, 'CONTRIBUIÇÃO SINDICAL', 'N', 'D', 50, :e)"),
                               {{"e", empresa}});
    const qint64 record = insert(QStringLiteral("INSERT INTO FolhaPagamento (ColaboradorID, Referencia, SalarioBase, HashNum) "
                                                "VALUES (:p, :r, 2000.5, '20240101120000')"),
                                 {{"p", employee}, {"r", QDate(2024, 1, 1)}});
    // One statement serves both lines, so they differ only in what is bound.
    const QString line = QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, FolhaPagamentoItemID, Codigo, "
                                        "Descricao, ValorReferencia, Vencimento, Desconto, Porcentagem, Desconta, Bonificacao) "
                                        "VALUES (:f, :i, :c, :d, :v, :venc, :desc, FALSE, :desconta, FALSE)");
    // This line has no catalogue item: the empty variant is stored as NULL, so it does not hold
    // the item back. The second line is the one that does.
    insert(line, {{"f", record}, {"i", QVariant()}, {"c", 1}, {"d", "SALÁRIO"}, {"v", 30}, {"venc", 2000.5},
                  {"desc", 0}, {"desconta", false}});
    insert(line, {{"f", record}, {"i", item}, {"c", 2}, {"d", "CONTRIBUIÇÃO SINDICAL"}, {"v", 1}, {"venc", 0},
                  {"desc", 50}, {"desconta", true}});

    const QString deleteItem = QStringLiteral("DELETE FROM FolhaPagamentoItem WHERE FolhaPagamentoItemID = :i");
    // Refused by the Restrict rule from the line to the item.
    EXPECT_THROW(c().execute(deleteItem, {{"i", item}}), DatabaseError);

    c().execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE FolhaPagamentoID = :f"), {{"f", record}});
    // The count covers the whole table, which is enough because the two lines above are the only
    // ones in it.
    EXPECT_EQ(count(QStringLiteral("FolhaPagamentoDetalhe")), 0);
    // The same statement that failed before now passes, so it was the line in use that blocked it
    // and nothing else about the item.
    EXPECT_NO_THROW(c().execute(deleteItem, {{"i", item}}));
}

// Sets up a health plan that someone holds and a variable benefit that nobody holds, then deletes
// pieces of both to see which are refused and which take their parts along.
TEST_P(PayrollDatabase, HeldBenefitsAndPriceLinesStayWhileABenefitsOwnPartsGoWithIt) {
    const qint64 employee = person(QStringLiteral("Fábio"));
    const qint64 type = insert(QStringLiteral("INSERT INTO BeneficioTipo (EmpresaID, Titulo) VALUES (:e, 'Saúde')"),
                               {{"e", empresa}});
    const QString newBenefit = QStringLiteral("INSERT INTO Beneficio (BeneficioTipoID, Nome, TipoValor) VALUES (:t, :n, 'Mensal')");
    const qint64 plan = insert(newBenefit, {{"t", type}, {"n", "Plano Médico"}});
    const qint64 variable = insert(newBenefit, {{"t", type}, {"n", "Vale Cultura"}});
    // A benefit is saved unnamed before it becomes a health plan or a variable benefit.
    EXPECT_NO_THROW(insert(newBenefit, {{"t", type}, {"n", QVariant()}}));

    // The plan name and the price are fixed in the text, so rows differ by accommodation and age
    // limits only.
    const QString line = QStringLiteral("INSERT INTO PlanoSaude (BeneficioID, Plano, Acomodacao, IdadeInicio, IdadeFim, Valor) "
                                        "VALUES (:b, 'Basico', :a, :i, :f, 350.25)");
    const qint64 young = insert(line, {{"b", plan}, {"a", "Enfermaria"}, {"i", 0}, {"f", 18}});
    const qint64 adult = insert(line, {{"b", plan}, {"a", "Enfermaria"}, {"i", 19}, {"f", 99}});
    // The same benefit, plan, accommodation and ages as the first line: the unique index has to
    // reject it.
    EXPECT_THROW(insert(line, {{"b", plan}, {"a", "Enfermaria"}, {"i", 0}, {"f", 18}}), DatabaseError);
    // Ages 10 to 30 overlap both brackets above and are still accepted, because the index compares
    // the limits and not the ranges.
    EXPECT_NO_THROW(insert(line, {{"b", plan}, {"a", "Enfermaria"}, {"i", 10}, {"f", 30}})); // overlapping bracket

    const QString month = QStringLiteral("INSERT INTO BeneficioVariavel (BeneficioID, Ano, Mes, CustoEmpresa, ValorDesconto) "
                                         "VALUES (:b, 2024, 5, 100, 10)");
    insert(month, {{"b", variable}});
    EXPECT_NO_THROW(insert(month, {{"b", variable}})); // two rows for one month are allowed

    // From here on the employee holds the plan through the price line for ages 0 to 18. This
    // single row causes the refusals that follow.
    insert(QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, Desconto, CustoEmpresa, Obs, "
                          "AgregarSalario, TipoValor, PlanoSaudeID) VALUES (:p, :b, 0, 350.25, 'Plano de Saúde', FALSE, "
                          "'Mensal', :l)"),
           {{"p", employee}, {"b", plan}, {"l", young}});

    // The held line is refused, while the one for adults, which nobody holds, can be deleted.
    EXPECT_THROW(c().execute(QStringLiteral("DELETE FROM PlanoSaude WHERE PlanoSaudeID = :l"), {{"l", young}}), DatabaseError);
    EXPECT_NO_THROW(c().execute(QStringLiteral("DELETE FROM PlanoSaude WHERE PlanoSaudeID = :l"), {{"l", adult}}));
    // The plan's price lines would go with it, but the employee's row still refers to the plan, so
    // the whole deletion fails.
    EXPECT_THROW(c().execute(QStringLiteral("DELETE FROM Beneficio WHERE BeneficioID = :b"), {{"b", plan}}), DatabaseError);

    // Nobody holds this benefit, so it can go, and both rows for May 2024 go with it.
    c().execute(QStringLiteral("DELETE FROM Beneficio WHERE BeneficioID = :b"), {{"b", variable}});
    EXPECT_EQ(count(QStringLiteral("BeneficioVariavel")), 0);

    // The employee's benefit rows go with the employee.
    c().execute(QStringLiteral("DELETE FROM Colaborador WHERE ColaboradorID = :p"), {{"p", employee}});
    // The row that blocked the plan is itself no obstacle to deleting the employee: it belongs to
    // the person and is removed along with them.
    EXPECT_EQ(count(QStringLiteral("ColaboradorBeneficio")), 0);
}

// Builds one budget with a row in each dependent table and removes the surrounding records one at
// a time. The budget has to go last, because the earlier steps need it in place.
TEST_P(PayrollDatabase, DeletingABudgetRemovesItsPartsButKeepsItsLog) {
    const qint64 employee = person(QStringLiteral("Gabi"));
    const qint64 category = insert(QStringLiteral("INSERT INTO Categoria (EmpresaID, Titulo, Tipo) VALUES (:e, 'Eventos', 'B')"),
                                   {{"e", empresa}});
    const qint64 team = insert(QStringLiteral("INSERT INTO Equipe (EmpresaID, Nome) VALUES (:e, 'Vendas')"), {{"e", empresa}});
    const qint64 budget = insert(QStringLiteral("INSERT INTO Budget (EmpresaID, Titulo, DataInicio, DataTermino, EquipeID) "
                                                "VALUES (:e, 'Confraternização', :i, :f, :t)"),
                                 {{"e", empresa}, {"i", QDate(2024, 1, 1)}, {"f", QDate(2024, 1, 31)}, {"t", team}});
    const QString allocation = QStringLiteral("INSERT INTO BudgetCategoria (BudgetID, CategoriaID, Orcamento) VALUES (:b, :c, 1000)");
    insert(allocation, {{"b", budget}, {"c", category}});
    // The same category a second time in one budget is refused by the unique index, even though
    // the amount is the same.
    EXPECT_THROW(insert(allocation, {{"b", budget}, {"c", category}}), DatabaseError);
    const qint64 operation = insert(QStringLiteral("INSERT INTO BudgetOperacao (BudgetID, CategoriaID, Valor, Data, Titulo) "
                                                   "VALUES (:b, :c, 250.75, :d, 'Buffet')"),
                                    {{"b", budget}, {"c", category}, {"d", QDate(2024, 1, 10)}});
    // This row refers to the operation and not to the budget, so it can disappear with the budget
    // only through two cascades in a row.
    insert(QStringLiteral("INSERT INTO BudgetOperacaoCol (BudgetOperacaoID, ColaboradorID) VALUES (:o, :p)"),
           {{"o", operation}, {"p", employee}});
    // The budget's id is stored here as a plain value, so the row does not depend on the budget.
    insert(QStringLiteral("INSERT INTO BudgetLog (BudgetID, Comentario, Acao, DataHora) VALUES (:b, 'Budget', 'I', :h)"),
           {{"b", budget}, {"h", QDateTime(QDate(2024, 1, 1), QTime(9, 0))}});

    // The category is in use by the budget, so it must stay for as long as the budget does.
    EXPECT_THROW(c().execute(QStringLiteral("DELETE FROM Categoria WHERE CategoriaID = :c"), {{"c", category}}),
                 DatabaseError);

    c().execute(QStringLiteral("DELETE FROM Equipe WHERE EquipeID = :t"), {{"t", team}});
    // No condition is needed, as there is one budget in the table. It has lost its team but is
    // still there, which the count below confirms.
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT EquipeID FROM Budget")).isNull());
    EXPECT_EQ(count(QStringLiteral("Budget")), 1);

    c().execute(QStringLiteral("DELETE FROM Budget WHERE BudgetID = :b"), {{"b", budget}});
    // Children and grandchildren alike have to be gone; the trace names the table if one is not.
    for (const char* t : {"BudgetCategoria", "BudgetOperacao", "BudgetOperacaoCol"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(count(QString::fromLatin1(t)), 0);
    }
    // The log is searched by the id of the deleted budget: the row must survive with that number
    // unchanged.
    EXPECT_EQ(count(QStringLiteral("BudgetLog"), QStringLiteral("BudgetID = %1").arg(budget)), 1);
}

// Contrasts two parents: an employment is kept by the adjustment that refers to it, while a loan
// is deleted together with its instalments.
TEST_P(PayrollDatabase, AdjustedEmploymentStaysAndLoansTakeTheirInstalments) {
    const qint64 employee = person(QStringLiteral("Hugo"));
    // The parameter :d is used twice, so the admission and the start of the holiday period are the
    // same day.
    const qint64 employment = insert(QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, "
                                                    "Salario, Tipo, DataAdmissao, DataInicioFerias) VALUES (:e, :p, 2000, 'M', :d, :d)"),
                                     {{"e", empresa}, {"p", employee}, {"d", QDate(2023, 2, 1)}});
    // The figures agree with each other: 2000 raised by 5 percent is 2100.
    insert(QStringLiteral("INSERT INTO ColaboradorReajuste (ColaboradorAdmissaoRescisaoID, ColaboradorID, SalarioAnterior, "
                          "PorcentReajuste, TipoAnterior, TipoPosterior, SalarioPosterior, Motivo, DataReajuste) "
                          "VALUES (:a, :p, 2000, 5, 'M', 'M', 2100, 'M', :d)"),
           {{"a", employment}, {"p", employee}, {"d", QDate(2024, 2, 1)}});
    // Deleting the employment would leave the adjustment without its base, so the Restrict rule
    // refuses it.
    EXPECT_THROW(c().execute(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorAdmissaoRescisaoID = :a"),
                             {{"a", employment}}),
                 DatabaseError);

    // The log of collective adjustments takes identical rows.
    const QString log = QStringLiteral("INSERT INTO ReajusteLog (UsuarioIDResp, DataReajuste, Porcentagem, TipoReajuste, "
                                       "EmpresaID) VALUES (1, :d, 5.5, 'D', :e)");
    // Both inserts below use this same map, so the rows are equal in every value given and differ
    // only in their generated key.
    const QVariantMap logRow{{"d", QDateTime(QDate(2024, 5, 1), QTime(10, 0))}, {"e", empresa}};
    insert(log, logRow);
    insert(log, logRow);
    // Two rows mean that no unique index stands in the way of the same adjustment being logged
    // twice.
    EXPECT_EQ(count(QStringLiteral("ReajusteLog")), 2);

    const qint64 loan = insert(QStringLiteral("INSERT INTO Emprestimo (EmpresaID, ColaboradorID, Titulo) VALUES (:e, :p, 'Notebook')"),
                               {{"e", empresa}, {"p", employee}});
    // Three instalments, due on the 10th of January, February and March 2024.
    for (int m = 1; m <= 3; ++m)
        insert(QStringLiteral("INSERT INTO EmprestimoParcela (EmprestimoID, Valor, DataVencimento) VALUES (:l, 100, :d)"),
               {{"l", loan}, {"d", QDate(2024, m, 10)}});
    c().execute(QStringLiteral("DELETE FROM Emprestimo WHERE EmprestimoID = :l"), {{"l", loan}});
    // The adjustment stored for the same employee plays no part here; the instalments depend on
    // the loan alone.
    EXPECT_EQ(count(QStringLiteral("EmprestimoParcela")), 0);
}

} // namespace


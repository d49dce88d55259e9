#include "data/schema.h"
#include "payroll/schema_payroll.h"

#include <gtest/gtest.h>

using namespace talvane::data;

namespace {

struct ColumnCase {
    const char* table;
    const char* column;
    ColType type;
    int size; // text columns only
};

struct ReferenceCase {
    const char* table;
    const char* column;
    const char* refTable;
    OnDelete onDelete;
};

class PayrollSchema : public ::testing::Test {
protected:
    void SetUp() override { talvane::payroll::registerSchema(reg); }

    const TableDef& table(const char* name) {
        const TableDef* t = reg.find(QString::fromLatin1(name));
        if (!t) throw std::runtime_error(std::string("missing table ") + name);
        return *t;
    }

    const ForeignKeyDef* foreignKey(const char* t, const char* column) {
        for (const auto& fk : table(t).foreignKeys())
            if (fk.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return &fk;
        return nullptr;
    }

    const IndexDef* indexStartingWith(const char* t, const QStringList& columns) {
        for (const auto& ix : table(t).indexes()) {
            if (ix.columns.size() < columns.size()) continue;
            bool same = true;
            for (int i = 0; i < columns.size(); ++i)
                same = same && ix.columns[i].compare(columns[i], Qt::CaseInsensitive) == 0;
            if (same) return &ix;
        }
        return nullptr;
    }

    SchemaRegistry reg;
};

TEST_F(PayrollSchema, ColumnsHaveTheTypesAndSizesThePayrollAndBenefitRulesUse) {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const ColumnDef* col = table(c.table).findColumn(QLatin1String(c.column));
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->type, c.type);
        if (c.type == ColType::Text) {
            EXPECT_EQ(col->size, c.size);
        }
    }
}

TEST_F(PayrollSchema, KeysAreNamedAsTheWindowsLookThemUpAndLogsHaveNone) {
    EXPECT_EQ(table("IRRF").primaryKey(), "IRPFID");
    EXPECT_EQ(table("FolhaPagamento").primaryKey(), "FolhaPagamentoID");
    EXPECT_EQ(table("ColaboradorReajuste").primaryKey(), "ColaboradorReajusteID");
    EXPECT_EQ(table("BudgetLog").primaryKey(), "BudgetLogID");
    EXPECT_TRUE(table("ReajusteLog").primaryKey().isEmpty());
    EXPECT_EQ(reg.tables().size(), 20);
}

// The tax tables are shared by every company.
TEST_F(PayrollSchema, TaxTablesBelongToNoCompany) {
    for (const char* t : {"INSS", "FGTS", "IRRF"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(table(t).findColumn("EmpresaID"), nullptr);
        EXPECT_TRUE(table(t).foreignKeys().isEmpty());
    }
}

TEST_F(PayrollSchema, DeletionRulesFollowWhatTheWindowsDeleteOrRefuse) {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const ForeignKeyDef* fk = foreignKey(c.table, c.column);
        ASSERT_NE(fk, nullptr);
        EXPECT_EQ(fk->refTable, QLatin1String(c.refTable));
        EXPECT_EQ(fk->onDelete, c.onDelete);
    }
    // The variable-benefit marker must not make month rows undeletable.
    EXPECT_EQ(foreignKey("ColaboradorBeneficio", "BeneficioVariavelID"), nullptr);
    // Snapshots of positions and levels keep history.
    EXPECT_EQ(foreignKey("FolhaPagamento", "TituloID"), nullptr);
    EXPECT_EQ(foreignKey("ColaboradorReajuste", "TituloIDDe"), nullptr);
}

// The deletion log of a budget outlives the budget it names.
TEST_F(PayrollSchema, LogsReferenceNothingSoTheyOutliveWhatTheyRecord) {
    EXPECT_TRUE(table("BudgetLog").foreignKeys().isEmpty());
    EXPECT_TRUE(table("ReajusteLog").foreignKeys().isEmpty());
}

TEST_F(PayrollSchema, UniquenessMatchesTheRulesOfTheWindows) {
    const IndexDef* allocation = indexStartingWith("BudgetCategoria", {"BudgetID", "CategoriaID"});
    ASSERT_NE(allocation, nullptr);
    EXPECT_TRUE(allocation->unique);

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
    EXPECT_TRUE(table("Beneficio").findColumn("BeneficioTipoID")->notNull);
}

TEST_F(PayrollSchema, PerCompanyPerPersonAndPerRecordLookupsAreIndexed) {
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
    for (const auto& [t, columns] : cases) {
        SCOPED_TRACE(std::string(t) + " " + columns.join(',').toStdString());
        EXPECT_NE(indexStartingWith(t, columns), nullptr);
    }
}

} // namespace

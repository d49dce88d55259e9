#include "data/schema.h"
#include "leave/schema_leave.h"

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

class LeaveSchema : public ::testing::Test {
protected:
    void SetUp() override { talvane::leave::registerSchema(reg); }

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

TEST_F(LeaveSchema, ColumnsHaveTheTypesAndSizesTheRulesAndReportsUse) {
    const ColumnCase cases[] = {
        {"ColaboradorFerias", "PeriodoAquisitivoInicio", ColType::Date, 0},
        {"ColaboradorFerias", "DataSistema", ColType::Date, 0},
        {"ColaboradorFerias", "DataPrevistaSegunda", ColType::Date, 0},
        {"ColaboradorFerias", "EmendaFeriados", ColType::Integer, 0},
        {"ColaboradorFerias", "ValorAbono", ColType::Money, 0},
        {"ColaboradorFerias", "RetornoPrevistoSegunda", ColType::Date, 0},
        {"ColaboradorFerias", "Obs", ColType::Memo, 0},
        {"ColaboradorFeriasGozo", "DiasConceder", ColType::Integer, 0},
        {"ColaboradorFeriasGozo", "AbonoPecuniario", ColType::Integer, 0},
        {"ColaboradorFeriasGozo", "AbonoPecuniarioFim", ColType::Date, 0},
        {"ColaboradorFeriasGozo", "ValorPagamento", ColType::Money, 0},
        {"ColaboradorFeriasGozo", "obs", ColType::Memo, 0},
        {"ColaboradorFeriasColetiva", "Hash", ColType::Text, 14},
        {"ColaboradorFeriasColetiva", "DataRetorno", ColType::Date, 0},
        {"ColaboradorPonto", "Data", ColType::Date, 0},
        {"ColaboradorPonto", "Horario", ColType::Time, 0},
        {"MotivoRelogioPonto", "Titulo", ColType::Text, 25},
        {"MotivoRelogioPonto", "Acao", ColType::Text, 1},
        {"Feriado", "Feriado", ColType::Text, 200},
        {"Feriado", "Ano", ColType::Integer, 0},
        {"Feriado", "Tipo", ColType::Text, 1},
        {"EstoqueItem", "Titulo", ColType::Text, 150},
        {"EstoqueItem", "Unidade", ColType::Text, 10},
        {"EstoqueItem", "EPI", ColType::Boolean, 0},
        {"EstoqueItem", "CodigoEPI", ColType::Text, 50},
        {"EstoqueItem", "Patrimonio", ColType::Text, 25},
        {"EstoqueItemOperacao", "Operacao", ColType::Text, 1},
        {"EstoqueItemOperacao", "DataHora", ColType::DateTime, 0},
        {"EstoqueItemOperacao", "Titulo", ColType::Text, 100},
        {"EstoqueItemOperacao", "ValorUnitario", ColType::Money, 0},
        {"MedicinaOcupacional", "Titulo", ColType::Text, 100},
        {"MedicinaOcupacional", "MudaCargo", ColType::Boolean, 0},
        {"MedicinaOcupacionalExam", "CRM", ColType::Text, 15},
        {"MedicinaOcupacionalExam", "DataRealizado", ColType::Date, 0},
        {"MedicinaOcupacionalExam", "NomeMedico", ColType::Text, 100},
        {"MedicinaOcupacionalExamLog", "DataNova", ColType::Date, 0},
        {"Clinicas", "RazaoSocial", ColType::Text, 100},
        {"Clinicas", "CNPJ", ColType::Text, 15},
        {"Clinicas", "WebSite", ColType::Text, 50},
        {"Clinicas", "Numero", ColType::Integer, 0},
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
    EXPECT_EQ(reg.tables().size(), 12);
}

// The phone entry format "(99) 99999-9999" is stored as typed.
TEST_F(LeaveSchema, ClinicPhonesHoldTheMaskedNumber) {
    const int masked = QStringLiteral("(11) 91234-5678").size();
    for (const char* c : {"Telefone1", "Telefone2"}) {
        SCOPED_TRACE(c);
        EXPECT_GE(table("Clinicas").findColumn(QLatin1String(c))->size, masked);
    }
    EXPECT_GE(table("Clinicas").findColumn("CEP")->size, QStringLiteral("01310-100").size());
}

TEST_F(LeaveSchema, DeletionRulesFollowWhatTheWindowsDeleteOrKeep) {
    const ReferenceCase cases[] = {
        // Periods are deleted and generated again; their bookings go with them.
        {"ColaboradorFeriasGozo", "ColaboradorFeriasID", "ColaboradorFerias", OnDelete::Cascade},
        // Removing a collective vacation removes what it created.
        {"ColaboradorFeriasGozo", "ColaboradorFeriasColetivaID", "ColaboradorFeriasColetiva", OnDelete::Cascade},
        {"ColaboradorFerias", "ColaboradorFeriasColetivaID", "ColaboradorFeriasColetiva", OnDelete::Cascade},
        {"ColaboradorFerias", "ColaboradorID", "Colaborador", OnDelete::NoAction},
        {"ColaboradorPonto", "ColaboradorID", "Colaborador", OnDelete::Cascade},
        {"ColaboradorPonto", "MotivoRelogioPontoID", "MotivoRelogioPonto", OnDelete::NoAction},
        {"Feriado", "EstadoID", "Estado", OnDelete::NoAction},
        {"Feriado", "CidadeID", "Cidade", OnDelete::NoAction},
        // An item's movements go with it; a deleted stock category leaves items without one.
        {"EstoqueItemOperacao", "EstoqueItemID", "EstoqueItem", OnDelete::Cascade},
        {"EstoqueItemOperacao", "ColaboradorID", "Colaborador", OnDelete::NoAction},
        {"EstoqueItem", "CategoriaID", "Categoria", OnDelete::SetNull},
        // An exam's extension log goes with it; exam types and clinics in use stay.
        {"MedicinaOcupacionalExamLog", "MedicinaOcupacionalExamID", "MedicinaOcupacionalExam", OnDelete::Cascade},
        {"MedicinaOcupacionalExam", "MedicinaOcupacionalID", "MedicinaOcupacional", OnDelete::NoAction},
        {"MedicinaOcupacionalExam", "ClinicasID", "Clinicas", OnDelete::NoAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const ForeignKeyDef* fk = foreignKey(c.table, c.column);
        ASSERT_NE(fk, nullptr);
        EXPECT_EQ(fk->refTable, QLatin1String(c.refTable));
        EXPECT_EQ(fk->onDelete, c.onDelete);
    }
    EXPECT_EQ(foreignKey("MedicinaOcupacionalExam", "TituloID"), nullptr);
}

// Two holidays with the same date and title are allowed, and so are two
// reasons differing only in letter case (the import matches ignoring case).
TEST_F(LeaveSchema, NoUniquenessBeyondWhatTheWindowsEnforce) {
    for (const char* t : {"Feriado", "MotivoRelogioPonto", "ColaboradorPonto", "MedicinaOcupacional"}) {
        SCOPED_TRACE(t);
        for (const auto& ix : table(t).indexes()) EXPECT_FALSE(ix.unique);
    }
}

TEST_F(LeaveSchema, PerCompanyPerPersonAndPerDayLookupsAreIndexed) {
    const std::pair<const char*, QStringList> cases[] = {
        {"ColaboradorFerias", {"ColaboradorID", "DataSistema"}},
        {"ColaboradorFerias", {"DataSistema"}},
        {"ColaboradorFerias", {"ColaboradorFeriasColetivaID"}},
        {"ColaboradorFeriasGozo", {"ColaboradorFeriasID"}},
        {"ColaboradorFeriasGozo", {"PeriodoGozoInicio"}},
        {"ColaboradorFeriasGozo", {"DataRetorno"}},
        {"ColaboradorFeriasColetiva", {"EmpresaID", "Hash"}},
        {"ColaboradorPonto", {"ColaboradorID", "Data"}},
        {"MotivoRelogioPonto", {"EmpresaID"}},
        {"Feriado", {"EmpresaID", "Ano"}},
        {"Feriado", {"EmpresaID", "Data"}},
        {"EstoqueItem", {"EmpresaID"}},
        {"EstoqueItemOperacao", {"EstoqueItemID", "Operacao"}},
        {"EstoqueItemOperacao", {"DataHora"}},
        {"MedicinaOcupacional", {"EmpresaID", "Titulo"}},
        {"MedicinaOcupacionalExam", {"ColaboradorID"}},
        {"MedicinaOcupacionalExam", {"MedicinaOcupacionalID", "DataRealizado"}},
        {"MedicinaOcupacionalExamLog", {"DataNova"}},
        {"Clinicas", {"EmpresaID"}},
    };
    for (const auto& [t, columns] : cases) {
        SCOPED_TRACE(std::string(t) + " " + columns.join(',').toStdString());
        EXPECT_NE(indexStartingWith(t, columns), nullptr);
    }
}

} // namespace

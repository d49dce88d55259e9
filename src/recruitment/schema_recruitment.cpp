#include "recruitment/schema_recruitment.h"

#include "core/data/connection.h"
#include "core/data/schema.h"

#include <QRegularExpression>

namespace talvane::recruitment {

using talvane::data::DatabaseError;
using talvane::data::Engine;
using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;
using talvane::data::SqlConnection;

namespace {

const QString kOwner = QStringLiteral("recruitment");

void registerCriteriaTables(SchemaRegistry& r) {
    // DataHora is the save stamp (whole seconds). A function used by a
    // criterion cannot be deleted while the criterion names it.
    r.table("CriterioAvaliacao", kOwner)
        .comment("Evaluation criteria: a function's knowledge/skill items and chosen experiences, weighted.")
        .id("CriterioAvaliacaoID")
        .integer("EmpresaID").references("Empresa")
        .text("Titulo", 200).notNull()
        .memo("Obs")
        .dateTime("DataHora")
        .integer("Habilidades").defaultValue("40")
        .integer("Experiencias").defaultValue("60")
        .integer("AreaAtividadeID").references("AreaAtividade", OnDelete::Restrict)
        .integer("TituloID")
        .integer("TituloPlanoCarreiraID")
        .index({"EmpresaID", "Titulo"})
        .index({"AreaAtividadeID"});

    // Weighted items go with their criterion; a catalogue item or an
    // experience still weighted by a criterion cannot be deleted.
    r.table("CriterioAvaliacaoCH", kOwner)
        .comment("Weighted knowledge and skill items of a criterion.")
        .id("CriterioAvaliacaoCHID")
        .integer("CriterioAvaliacaoID").notNull().references("CriterioAvaliacao", OnDelete::Cascade)
        .integer("GenericoCHAID").references("GenericoCHA", OnDelete::Restrict)
        .integer("Peso")
        .index({"CriterioAvaliacaoID"})
        .index({"GenericoCHAID"});

    r.table("CriterioAvaliacaoBE", kOwner)
        .comment("Weighted experience items of a criterion.")
        .id("CriterioAvaliacaoBEID")
        .integer("CriterioAvaliacaoID").notNull().references("CriterioAvaliacao", OnDelete::Cascade)
        .integer("BaseExperienciaID").references("BaseExperiencia", OnDelete::Restrict)
        .integer("Peso")
        .index({"CriterioAvaliacaoID"})
        .index({"BaseExperienciaID"});

    // Nothing in the system writes it; read by the selection-history sheet.
    r.table("CriterioAvaliacaoItem", kOwner)
        .comment("Items of a criterion read by the selection-history sheet.")
        .id("CriterioAvaliacaoItemID")
        .integer("CriterioAvaliacaoID").references("CriterioAvaliacao", OnDelete::Cascade)
        .text("Criterio", 100)
        .integer("Peso")
        .index({"CriterioAvaliacaoID"});

    // An applied criterion cannot be deleted (the window refuses); the
    // applications go with their person.
    r.table("CriterioAvaliacaoColaborador", kOwner)
        .comment("Application of a criterion to a person, with its ranking percentage once confirmed.")
        .id("CriterioAvaliacaoColaboradorID")
        .integer("CriterioAvaliacaoID").notNull().references("CriterioAvaliacao", OnDelete::Restrict)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .floating("PontuacaoRanking")
        .dateTime("DataCadastro")
        .dateTime("DataAtualizacao")
        .boolean("Validado").defaultValue("FALSE")
        .integer("UsuarioIDResp")
        .text("token", 30)
        .index({"ColaboradorID", "CriterioAvaliacaoID"})
        .index({"CriterioAvaliacaoID", "token"});

    // Exactly one of the two item references is set (the other is NULL).
    r.table("CriterioAvaliacaoColaboradorItem", kOwner)
        .comment("Which weighted items the person of an application has (Ativo).")
        .id("CriterioAvaliacaoColaboradorItemID")
        .integer("CriterioAvaliacaoColaboradorID").notNull()
            .references("CriterioAvaliacaoColaborador", OnDelete::Cascade)
        .integer("CriterioAvaliacaoCHID").references("CriterioAvaliacaoCH", OnDelete::Cascade)
        .integer("CriterioAvaliacaoBEID").references("CriterioAvaliacaoBE", OnDelete::Cascade)
        .boolean("Ativo")
        .index({"CriterioAvaliacaoColaboradorID"})
        .index({"CriterioAvaliacaoCHID"})
        .index({"CriterioAvaliacaoBEID"});
}

void registerSelectionTables(SchemaRegistry& r) {
    // Status 'A' open, 'F' finished. The function of a process cannot be
    // deleted while the process names it. A criterion can: its delete clears
    // it from the processes in the same transaction, and the process's save
    // asks for another one.
    r.table("ProcessoSelecao", kOwner)
        .comment("Selection processes (vacancies) of a company.")
        .id("ProcessoSelecaoID")
        .integer("EmpresaID").references("Empresa")
        .text("Titulo", 200).notNull()
        .memo("Obs")
        .date("DataInicio")
        .date("DataTermino")
        .text("Status", 1)
        .dateTime("DataHora")
        .money("Salario").notNull()
        .text("Periodo", 50).notNull()
        .integer("AreaAtividadeID").notNull().references("AreaAtividade", OnDelete::Restrict)
        .integer("CriterioAvaliacaoID").references("CriterioAvaliacao", OnDelete::Restrict)
        .index({"EmpresaID", "Titulo"})
        .index({"AreaAtividadeID"})
        .index({"CriterioAvaliacaoID"});

    r.table("ProcessoSelecaoRequisitos", kOwner)
        .comment("Needs/requirements of a selection process's vacancy.")
        .id("ProcessoSelecaoRequisitosID")
        .integer("ProcessoSelecaoID").notNull().references("ProcessoSelecao", OnDelete::Cascade)
        .text("Requisito", 300)
        .index({"ProcessoSelecaoID"});

    r.table("ProcessoSelecaoColaborador", kOwner)
        .comment("People taking part in a selection process.")
        .id("ProcessoSelecaoColaboradorID")
        .integer("ProcessoSelecaoID").notNull().references("ProcessoSelecao", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .index({"ProcessoSelecaoID", "ColaboradorID"})
        .index({"ColaboradorID"});

    // No process is NULL (never 0).
    r.table("ColaboradorEntrevista", kOwner)
        .comment("Interviews of a person, optionally within a selection process.")
        .id("ColaboradorEntrevistaID")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .date("Data")
        .text("Participantes", 100).notNull()
        .text("Discritivo", 100).notNull()
        .memo("Observacoes")
        .integer("ProcessoSelecaoID").references("ProcessoSelecao", OnDelete::SetNull)
        .integer("UsuarioID")
        .index({"ColaboradorID", "Data"})
        .index({"ProcessoSelecaoID"});

    // One answer set per company, person and user: answering again replaces
    // the earlier set.
    r.table("PreMapeamento", kOwner)
        .comment("Pre-mapping questionnaire answers: the four factors as +5/-5; the latest DataHora counts.")
        .integer("EmpresaID").notNull().references("Empresa")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .integer("UsuarioID").notNull()
        .integer("A")
        .integer("C")
        .integer("E")
        .integer("R")
        .dateTime("DataHora")
        .naturalKey({"EmpresaID", "ColaboradorID", "UsuarioID"})
        .index({"EmpresaID", "ColaboradorID", "DataHora"})
        .index({"ColaboradorID"});
}

// Databases made while a selection process's criterion was required: the
// column takes nulls. SQLite cannot alter a column; rebuilding the table
// would run the delete actions of the tables that refer to it (its
// candidates and needs cascade), so the table's stored definition loses the
// constraint in place, SQLite's own procedure for dropping a NOT NULL
// (the rows need no change), and the schema cookie moves on so that every
// connection reads the definition again.
void criterioDoProcessoAceitaNulo(SqlConnection& c) {
    switch (c.engine()) {
    case Engine::PostgreSQL:
        c.execute(QStringLiteral("ALTER TABLE ProcessoSelecao ALTER COLUMN CriterioAvaliacaoID DROP NOT NULL"));
        return;
    case Engine::MySQL:
        c.execute(QStringLiteral("ALTER TABLE ProcessoSelecao MODIFY CriterioAvaliacaoID INTEGER NULL"));
        return;
    case Engine::SQLite: break;
    }
    const QString onde = QStringLiteral("type = 'table' AND lower(name) = 'processoselecao'");
    const QString antes = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE ") + onde).toString();
    static const QRegularExpression obrigatorio(QStringLiteral("\\bCriterioAvaliacaoID(\\s+INTEGER)\\s+NOT\\s+NULL\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (!antes.contains(obrigatorio)) return;
    QString depois = antes;
    depois.replace(obrigatorio, QStringLiteral("CriterioAvaliacaoID\\1"));
    const int cookie = c.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    c.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        c.execute(QStringLiteral("UPDATE sqlite_master SET sql = :s WHERE ") + onde, {{QStringLiteral("s"), depois}});
        c.execute(QStringLiteral("PRAGMA schema_version = %1").arg(cookie + 1));
    } catch (...) {
        c.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    c.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
    if (c.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
        throw DatabaseError(QStringLiteral("A tabela ProcessoSelecao ficou inconsistente ao aceitar processos sem critério."));
}

} // namespace

void registerSchema(SchemaRegistry& r) {
    registerCriteriaTables(r);
    registerSelectionTables(r);
    r.addUpgrade(2, QStringLiteral("ProcessoSelecao.CriterioAvaliacaoID aceita nulo"), criterioDoProcessoAceitaNulo);
}

} // namespace talvane::recruitment

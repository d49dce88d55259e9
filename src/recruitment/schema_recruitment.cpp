#include "schema_recruitment.h"

#include "core/data/schema.h"

namespace talvane::recruitment {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;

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
    // Status 'A' open, 'F' finished. The function and the criterion of a
    // process cannot be deleted while the process names them.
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
        .integer("CriterioAvaliacaoID").notNull().references("CriterioAvaliacao", OnDelete::Restrict)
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

} // namespace

void registerSchema(SchemaRegistry& r) {
    registerCriteriaTables(r);
    registerSelectionTables(r);
}

} // namespace talvane::recruitment

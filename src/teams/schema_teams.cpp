/*
 * Describes the tables of teams and of team development to the schema registry, in chained calls
 * that name each table's columns, references and indexes. registerSchema is the entry point and
 * runs one helper for each of the two groups. Within a group a parent table comes before the
 * tables that reference it. The delete rules carry the design: Cascade for rows that mean nothing
 * without their parent, SetNull for optional links, and Restrict where a parent must not vanish
 * while children exist.
 */
#include "teams/schema_teams.h"

#include "core/data/schema.h"

namespace talvane::teams {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;

namespace {

// Every table below is registered under this one name, so both groups belong to the same owner.
const QString kOwner = QStringLiteral("teams");

// Deleting a team removes its EquipeMembro and EquipeEquipeIdeal rows but leaves the ideal teams,
// since the link table stands between them. Deleting a person removes the memberships and leaves
// any team that person led without a leader.
void registerTeamTables(SchemaRegistry& r) {
    // ColaboradorID is the leader; no leader is NULL (never 0, which would
    // name no person).
    r.table("Equipe", kOwner)
        .comment("Teams of a company; also the departments/sectors in which positions exist.")
        .id("EquipeID")
        .integer("EmpresaID").references("Empresa")
        .text("Nome", 150).notNull()
        .memo("Descricao")
        .integer("ColaboradorID").references("Colaborador", OnDelete::SetNull)
        .index({"EmpresaID", "Nome"})
        .index({"ColaboradorID"});

    // The pair is the row. Memberships go with their team and with their
    // person, so a deleted team or person leaves nobody counted as a member.
    r.table("EquipeMembro", kOwner)
        .comment("Team membership, one row per team and person.")
        .integer("EquipeID").notNull().references("Equipe", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .naturalKey({"EquipeID", "ColaboradorID"})
        .index({"ColaboradorID"});

    // Deleting an ideal team takes its requirements and its links to teams along, through the
    // Cascade rules of the two tables below. The reference to Empresa names no delete rule, so the
    // registry's default applies.
    r.table("EquipeIdeal", kOwner)
        .comment("Ideal teams: the functions and numbers of people a team should have.")
        .id("EquipeIdealID")
        .integer("EmpresaID").references("Empresa")
        .text("Titulo", 200)
        .memo("Observacao")
        .dateTime("DataHora")
        .index({"EmpresaID"});

    // PerfilIdealCargoID null or below 1 means no particular option, so it
    // carries no reference.
    r.table("EquipeIdealPerfil", kOwner)
        .comment("Requirement of an ideal team: a function's ideal profile (AAPIID), an optional option and a quantity.")
        .id("EquipeIdealPerfilID")
        .integer("EquipeIdealID").notNull().references("EquipeIdeal", OnDelete::Cascade)
        .integer("AAPIID").references("AreaAtividadePerfilIdeal", OnDelete::Cascade)
        .integer("PerfilIdealCargoID")
        .integer("Qtd")
        .index({"EquipeIdealID"})
        .index({"AAPIID"});

    // The link has an id of its own, and the pair is not the key as it is in EquipeMembro, so one
    // team can hold several links. Either side's deletion removes the link and leaves the other
    // side in place.
    r.table("EquipeEquipeIdeal", kOwner)
        .comment("Link of a team to the ideal team it is checked against.")
        .id("EquipeEquipeIdealID")
        .integer("EquipeID").notNull().references("Equipe", OnDelete::Cascade)
        .integer("EquipeIdealID").notNull().references("EquipeIdeal", OnDelete::Cascade)
        .index({"EquipeID"})
        .index({"EquipeIdealID"});
}

// GestaoEncontro is the root of this group. Its meetings reference it with Restrict, so the
// database also refuses to delete a package that has any. The way down is meeting by meeting: each
// takes its tasks and lessons along, and once the last is gone the package can go too. UsuarioID
// is a plain integer without a reference, so no delete rule acts on it.
void registerDevelopmentTables(SchemaRegistry& r) {
    // A package with meetings cannot be deleted (the window refuses); its
    // participants and indicators go with it.
    r.table("GestaoEncontro", kOwner)
        .comment("Team-development package: a goal with target date, participants, indicators and meetings.")
        .id("GestaoEncontroID")
        .integer("EmpresaID").references("Empresa")
        .text("Titulo", 100).notNull()
        .memo("Objetivo")
        .date("DataMeta").notNull()
        .boolean("EncontroFinalizado").defaultValue("FALSE")
        .integer("AnalistaVorsticoID").references("AnalistaVorstico", OnDelete::SetNull)
        .integer("UsuarioID")
        .index({"EmpresaID"})
        .index({"UsuarioID"})
        .index({"AnalistaVorsticoID"});

    // The first index starts with GestaoEncontroID and so also serves lookups by package alone;
    // the person and the company, which are not leading columns there, get indexes of their own.
    r.table("GestaoEncontroColaborador", kOwner)
        .comment("Participants of a team-development package.")
        .id("GestaoEncontroColaboradorID")
        .integer("GestaoEncontroID").notNull().references("GestaoEncontro", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .integer("EmpresaID").references("Empresa")
        .index({"GestaoEncontroID", "ColaboradorID"})
        .index({"ColaboradorID"})
        .index({"EmpresaID"});

    // An indicator inserted without a value for Feito counts as not done, because the column
    // defaults to FALSE.
    r.table("GestaoEncontroIndicador", kOwner)
        .comment("Performance indicators of a team-development package.")
        .id("GestaoEncontroIndicadorID")
        .integer("GestaoEncontroID").notNull().references("GestaoEncontro", OnDelete::Cascade)
        .text("Indicador", 500).notNull()
        .boolean("Feito").defaultValue("FALSE")
        .index({"GestaoEncontroID"});

    // Meetings are numbered 1, 2, 3 ... within their package.
    r.table("GestaoEncontroEncontro", kOwner)
        .comment("Meetings of a team-development package: planned, effectuated or reversed.")
        .id("GestaoEncontroEncontroID")
        .integer("GestaoEncontroID").notNull().references("GestaoEncontro", OnDelete::Restrict)
        .integer("EncontroNum")
        .date("Data")
        .time("HoraInicio")
        .time("HoraFim")
        .integer("Passos").defaultValue("0")
        .text("Tema", 100)
        .memo("Detalhes")
        .memo("Script")
        .boolean("Efetivado")
        .boolean("Preparar")
        .index({"GestaoEncontroID", "EncontroNum"});

    // Tasks and lessons go with their meeting.
    r.table("GestaoEncontroEncontroTarefa", kOwner)
        .comment("Tasks set in a meeting.")
        .id("GestaoEncontroEncontroTarefaID")
        .integer("GestaoEncontroEncontroID").notNull()
            .references("GestaoEncontroEncontro", OnDelete::Cascade)
        .text("Tarefa", 500).notNull()
        .boolean("Feita").defaultValue("FALSE")
        .index({"GestaoEncontroEncontroID"});

    // Unlike a task, a lesson has no done flag. It hangs on the meeting, not on the package, so
    // finding a package's lessons means going through GestaoEncontroEncontro.
    r.table("GestaoEncontroEncontroLicao", kOwner)
        .comment("Lessons learned in a meeting.")
        .id("GestaoEncontroEncontroLicaoID")
        .integer("GestaoEncontroEncontroID").notNull()
            .references("GestaoEncontroEncontro", OnDelete::Cascade)
        .text("Licao", 200).notNull()
        .index({"GestaoEncontroEncontroID"});
}

} // namespace

void registerSchema(SchemaRegistry& r) {
    registerTeamTables(r);
    // No development table references a team table, so this call does not depend on the one before
    // it.
    registerDevelopmentTables(r);
}

} // namespace talvane::teams

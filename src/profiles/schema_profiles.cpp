/*
 * Declares the profiles tables in a schema registry, from behavioural analyses and occupations to
 * ideal profiles, the salary survey and the competence catalogue. registerSchema runs one helper
 * per area, and each helper chains columns, keys, references and indexes onto the table it has
 * just named. The references carry the deletion rules: Cascade for rows that go with their parent,
 * Restrict where a row in use must keep its parent, SetNull where the row outlives it. Some
 * references name a table that is declared further down, so the order of the declarations is not
 * an order of dependency. The seeders are added once the tables are declared.
 */
#include "profiles/schema_profiles.h"

#include "core/data/schema.h"

namespace talvane::profiles {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;

namespace {

// Passed to each table call below, so that all these tables are registered under one owner.
const QString kOwner = QStringLiteral("profiles");

// ---- Behavioural analyses and their reference tables ------------------------

void registerAnalysisTables(SchemaRegistry& r) {
    // HistoricoAPR and AreaAtividadePerfilIdeal point here with SetNull. Deleting an analyst
    // therefore keeps the analyses and ideal profiles but clears their AnalistaVorsticoID, and a
    // query that wants all of them needs an outer join to this table.
    r.table("AnalistaVorstico", kOwner)
        .comment("Analysts who make behavioural analyses and map ideal profiles; written outside the client.")
        .id("AnalistaVorsticoID")
        .text("Nome", 120)
        .text("Email", 120)
        .text("Telefone", 30);

    // Factors are signed whole numbers stored as text; readers convert them.
    // A person with analyses cannot be deleted (the employee record refuses).
    r.table("HistoricoAPR", kOwner)
        .comment("One behavioural analysis of a person; the latest RealizadoEm is the current one. Read only in the client.")
        .id("HistoricoAPRID")
        .integer("EmpresaID").references("Empresa")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Restrict)
        .integer("PessoaFisicaID")
        .integer("AnalistaVorsticoID").references("AnalistaVorstico", OnDelete::SetNull)
        .text("A", 3)
        .text("C", 3)
        .text("E", 3)
        .text("R", 3)
        .floating("IF_A")
        .floating("IF_C")
        .floating("IF_E")
        .floating("IF_R")
        .integer("ECP")
        .integer("ENS")
        .integer("ED")
        .integer("EDMAX")
        .integer("EDMIN")
        .dateTime("RealizadoEm")
        .memo("Observacao")
        .integer("UsuarioID")
        .dateTime("DataHora")
        .index({"EmpresaID", "ColaboradorID", "RealizadoEm"})
        .index({"ColaboradorID"})
        .index({"AnalistaVorsticoID"});

    // The index on HistoricoAPRID is not unique, so one file per Tipo is a rule for whoever writes
    // the rows. Readers that expect a single file have to filter by Tipo as well as by the
    // analysis.
    r.table("HistoricoAprArquivo", kOwner)
        .comment("Mapping PDFs published to the file repository for one analysis (one per Tipo).")
        .id("HistoricoAprArquivoID")
        .integer("HistoricoAPRID").notNull().references("HistoricoAPR", OnDelete::Cascade)
        .text("Arquivo", 120)
        .text("Tipo", 80)
        .boolean("Liberado")
        .index({"HistoricoAPRID"});

    // No table here references this one: a row is found by comparing the text of its factor
    // columns with an analysis. That text is in effect the key, so changing how it is written
    // would stop rows from matching even though no constraint fails.
    r.table("EquipeVorstica", kOwner)
        .comment("Reference behavioural types matched by sign pattern and factor order; reference data, never written by the client.")
        .id("EquipeVorsticaID")
        .text("TCReferencia", 150)
        .text("A", 5)
        .text("C", 5)
        .text("E", 5)
        .text("R", 5)
        .text("AC", 10)
        .text("AR", 10)
        .text("ER", 10)
        .memo("ResumoGeralResumido")
        .memo("ResumoGeralCompleto")
        .memo("NecessidadeGerenciais")
        .memo("AspectoRiscoResumido")
        .memo("AspectoRiscoCompleto")
        .memo("EstiloLideranca")
        .memo("Motivadores")
        .memo("FormasMotivar")
        .memo("Desmotivadores")
        .index({"TCReferencia"});

    // Fator is unique and puts the sign first, as in +A. PalavraChavePerfil names the same sides
    // with the sign last, as in A+, so a key built for one table finds nothing in the other until
    // its two characters are swapped.
    r.table("FatorPIF", kOwner)
        .comment("Description and risk text of each factor side (+A, -A ... -R); reference data.")
        .id("FatorPIFID")
        .text("Fator", 2).notNull()
        .text("NomeFator", 30)
        .memo("Resumo")
        .memo("Descritivo")
        .memo("Risco")
        .unique({"Fator"});

    // The size bands are columns, not rows, and the sign is part of the key. A factor A of -17 is
    // thus looked up in row A- under F_11_20; a size of 10 still belongs to F_0_10, and 11 starts
    // the next band. The last band ends at 40.
    r.table("PalavraChavePerfil", kOwner)
        .comment("Attitude texts per factor side (A+, A- ... R-) and size band of the factor; reference data.")
        .id("PalavraChavePerfilID")
        .text("Fator", 250).notNull()
        .memo("F_0_10")
        .memo("F_11_20")
        .memo("F_21_30")
        .memo("F_31_40")
        .unique({"Fator"});

    // The generated id is the only key, and no column says when a row applies. With a second row a
    // reader would have nothing to choose by, which is why the different pieces of advice are
    // columns of the same row.
    r.table("TratativaComportamental", kOwner)
        .comment("General handling advice printed by the behavioural analysis report (in practice one row); reference data.")
        .id("TratativaComportamentalID")
        .memo("InovacaoAltoR")
        .memo("InovacaoBaixoR")
        .memo("PassarTarefaGeneralista")
        .memo("PassarTarefaEspecialista")
        .memo("ReferenciaPlanejador")
        .memo("ReferenciaInovador")
        .memo("FollowUpLivre")
        .memo("FollowUpPreocupado");

    // Settings rows written by the administration side; the e-mail windows
    // use the first row (the evaluation e-mail the row of Tipo 'T1').
    r.table("Parametros", kOwner)
        .comment("Mail-server settings for the e-mails the client sends itself.")
        .id("ParametrosID")
        .text("Tipo", 3)
        .text("Host", 50)
        .integer("Porta")
        .text("Senha", 50)
        .text("Email", 50)
        .memo("Msg_CurriculoIncompleto")
        .memo("Msg_CurriculoCompleto")
        .dateTime("UltimoEnvio")
        .integer("EnviarACadaDias")
        .time("EnviarHora");
}

// ---- Occupations: families, positions, career plans, functions --------------

void registerOccupationTables(SchemaRegistry& r) {
    // Template families have no company (EmpresaID null); a company's copy
    // keeps the template's key in FamiliaIDPai. Positions and functions keep
    // a family from being deleted ("Familia sendo utilizada.").
    r.table("Familia", kOwner)
        .comment("Job families of a company (or templates, EmpresaID null).")
        .id("FamiliaID")
        .integer("EmpresaID").references("Empresa")
        .text("Codigo", 6)
        .text("Familia", 120).notNull()
        .memo("Descricao")
        .integer("FamiliaIDPai")
        .boolean("Matriz")
        .dateTime("UltimaAtualizacao")
        .dateTime("UltimaAtualizacaoCliente")
        .boolean("flag_Exibir")
        .index({"EmpresaID"})
        .index({"FamiliaIDPai"});

    // TituloIDPai is a plain integer without a foreign key, like the other columns here whose
    // names end in IDPai. Deleting the row it names is neither refused nor passed on, so the
    // number can outlive its source and a join on it must allow for no match.
    r.table("Titulo", kOwner)
        .comment("Positions of a family; TituloID is the position key used across the system.")
        .id("TituloID")
        .integer("EmpresaID").references("Empresa")
        .integer("FamiliaID").notNull().references("Familia", OnDelete::Restrict)
        .text("Codigo", 15)
        .text("Titulo", 120)
        .memo("Descricao")
        .integer("TituloIDPai")
        .boolean("Ocultar")
        .text("Revisao", 10)
        .dateTime("DataUltimaRevisao")
        .dateTime("UltimaAtualizacao")
        .integer("Visible")
        .index({"EmpresaID", "Titulo"})
        .index({"FamiliaID"})
        .index({"TituloIDPai"});

    // A position with levels cannot be deleted (the window refuses).
    r.table("TituloPlanoCarreira", kOwner)
        .comment("Career-plan levels of a position; the lower Ordem, the higher the level.")
        .id("TituloPlanoCarreiraID")
        .integer("TituloID").notNull().references("Titulo", OnDelete::Restrict)
        .text("Titulo", 300).notNull()
        .integer("Ordem").notNull()
        .money("SalarioInicio")
        .money("SalarioFim")
        .floating("ReajusteMax")
        .integer("Mes")
        .integer("MesFim")
        .text("Tipo", 1)
        .integer("IDPai")
        .index({"TituloID", "Ordem"});

    // Level requirements go with their level.
    r.table("TituloPlanoCarreiraTreinamento", kOwner)
        .comment("Trainings (without validity) required at a career-plan level.")
        .id("TituloPlanoCarreiraTreinamentoID")
        .integer("TituloPlanoCarreiraID").notNull().references("TituloPlanoCarreira", OnDelete::Cascade)
        .integer("TreinamentoID")
        .index({"TituloPlanoCarreiraID"})
        .index({"TreinamentoID"});

    // CategoriaID is indexed but has no reference, just like TreinamentoID in the training
    // requirements. Only the level is guarded by the schema, so a reader must cope with a category
    // id that finds no row.
    r.table("TituloPlanoCarreiraInstrucao", kOwner)
        .comment("Education (course categories) required at a career-plan level, with its status.")
        .id("TituloPlanoCarreiraInstrucaoID")
        .integer("TituloPlanoCarreiraID").notNull().references("TituloPlanoCarreira", OnDelete::Cascade)
        .integer("CategoriaID")
        .text("Status", 15)
        .index({"TituloPlanoCarreiraID"})
        .index({"CategoriaID"});

    // Both references cascade, so the requirement disappears with its level or with the experience
    // it names, and it blocks the deletion of neither. BaseExperiencia is declared by
    // registerCompetenceTables, which runs later.
    r.table("TituloPlanoCarreiraBE", kOwner)
        .comment("Work experiences (experience base) required at a career-plan level.")
        .id("TituloPlanoCarreiraBEID")
        .integer("TituloPlanoCarreiraID").notNull().references("TituloPlanoCarreira", OnDelete::Cascade)
        .integer("BaseExperienciaID").notNull().references("BaseExperiencia", OnDelete::Cascade)
        .index({"TituloPlanoCarreiraID"})
        .index({"BaseExperienciaID"});

    // Deleting a function takes along its responsibilities, results, resources, challenges,
    // contacts and required catalogue items. That happens only when no TituloAreaAtividade and no
    // AreaAtividadePerfilIdeal row uses the function, since both refer to it with Restrict. The
    // index on EmpresaID and Area is not unique, so two functions of a company may share a name.
    r.table("AreaAtividade", kOwner)
        .comment("Functions (areas of activity) of a family.")
        .id("AreaAtividadeID")
        .integer("EmpresaID").references("Empresa")
        .integer("FamiliaID").notNull().references("Familia", OnDelete::Restrict)
        .text("Area", 250).notNull()
        .text("Objetivo", 500)
        .integer("AreaAtividadeIDPai")
        .dateTime("UltimaAtualizacao")
        .index({"EmpresaID", "Area"})
        .index({"FamiliaID"})
        .index({"AreaAtividadeIDPai"});

    // The descriptions of a function belong to it and go with it.
    r.table("Atividade", kOwner)
        .comment("Responsibilities of a function.")
        .id("AtividadeID")
        .integer("AreaAtividadeID").notNull().references("AreaAtividade", OnDelete::Cascade)
        .text("Atividade", 1000).notNull()
        .integer("Ordem")
        .integer("AtividadeIDPai")
        .dateTime("UltimaAtualizacao")
        .index({"AreaAtividadeID"})
        .index({"AtividadeIDPai"});

    // The key is AreaAtividadeResultadoID, without the final E of the table name, so it cannot be
    // derived by adding ID to that name.
    r.table("AreaAtividadeResultadoE", kOwner)
        .comment("Expected results of a function.")
        .id("AreaAtividadeResultadoID")
        .integer("AreaAtividadeID").notNull().references("AreaAtividade", OnDelete::Cascade)
        .text("ResultadoEsperado", 500)
        .index({"AreaAtividadeID"});

    // RecursoNecessario may be null, and so may ResultadoEsperado and PrincipaisDesafios in the
    // tables beside it, whereas ContatoExigido may not. Code that lists these three has to accept
    // a row without text.
    r.table("AreaAtividadeRecurso", kOwner)
        .comment("Resources a function requires.")
        .id("AreaAtividadeRecursoID")
        .integer("AreaAtividadeID").notNull().references("AreaAtividade", OnDelete::Cascade)
        .text("RecursoNecessario", 350)
        .index({"AreaAtividadeID"});

    // A function can have several challenges, one row each. The table has no order column, so a
    // query that needs a stable sequence must sort by the text or the id.
    r.table("AreaAtividadeDesafios", kOwner)
        .comment("Main challenges of a function.")
        .id("AreaAtividadeDesafiosID")
        .integer("AreaAtividadeID").notNull().references("AreaAtividade", OnDelete::Cascade)
        .text("PrincipaisDesafios", 500)
        .index({"AreaAtividadeID"});

    // Both kinds of contact share the table, so Tipo is required and a query without it mixes
    // them. The index starts with AreaAtividadeID, so it serves one kind, such as the 'E' rows of
    // function 12, as well as all contacts of that function.
    r.table("AreaAtividadeContato", kOwner)
        .comment("Contacts a function requires: Tipo 'E' external, 'I' internal.")
        .id("AreaAtividadeContatoID")
        .integer("AreaAtividadeID").notNull().references("AreaAtividade", OnDelete::Cascade)
        .text("ContatoExigido", 350).notNull()
        .text("Tipo", 1).notNull()
        .index({"AreaAtividadeID", "Tipo"});

    // A function used at a position's level cannot be deleted until the link
    // is removed; a level with linked functions cannot be deleted either.
    r.table("TituloAreaAtividade", kOwner)
        .comment("Function performed by a position at one career-plan level.")
        .id("TituloAreaAtividadeID")
        .integer("TituloID").references("Titulo", OnDelete::Cascade)
        .integer("AreaAtividadeID").references("AreaAtividade", OnDelete::Restrict)
        .integer("TituloPlanoCarreiraID").references("TituloPlanoCarreira", OnDelete::Restrict)
        .index({"TituloID"})
        .index({"AreaAtividadeID"})
        .index({"TituloPlanoCarreiraID"});

    // The choices of a position-function link go with the link.
    r.table("TituloAreaAtividadeAtividade", kOwner)
        .comment("Responsibilities chosen for a position-function link, in the order Ordem (0 = not ordered).")
        .id("TAAAtividadeID")
        .integer("TituloAreaAtividadeID").notNull().references("TituloAreaAtividade", OnDelete::Cascade)
        .integer("AtividadeID").notNull().references("Atividade", OnDelete::Cascade)
        .integer("Ordem")
        .index({"TituloAreaAtividadeID"})
        .index({"AtividadeID"});

    // The choice points to the function's requirement in AreaAtividadeCHAGenerico, not to the
    // catalogue item, so when a function drops an item the choice goes from the position links
    // too. The two indexes are not unique, unlike the key of TAAAACHAEspecialista below: a writer
    // must look for an existing row before it adds the same pair.
    r.table("TAAAACHAGenerico", kOwner)
        .comment("Knowledge and skill items chosen for a position-function link.")
        .id("TAAAACHAGenericoID")
        .integer("TituloAreaAtividadeID").notNull().references("TituloAreaAtividade", OnDelete::Cascade)
        .integer("AreaAtividadeCHAGenericoID").notNull()
            .references("AreaAtividadeCHAGenerico", OnDelete::Cascade)
        .index({"TituloAreaAtividadeID"})
        .index({"AreaAtividadeCHAGenericoID"});

    // The pair is the row and its key (written and deleted by statements).
    r.table("TAAAACHAEspecialista", kOwner)
        .comment("Specialist knowledge items chosen for a position-function link.")
        .integer("TituloAreaAtividadeID").notNull().references("TituloAreaAtividade", OnDelete::Cascade)
        .integer("AreaAtividadeCHAEspecialistaID").notNull()
            .references("AreaAtividadeCHAEspecialista", OnDelete::Cascade)
        .naturalKey({"TituloAreaAtividadeID", "AreaAtividadeCHAEspecialistaID"})
        .index({"AreaAtividadeCHAEspecialistaID"});

    // The pair is the key, so (7, 3) and (7, 5) can both exist, meaning that position 7 reports to
    // 3 and to 5, but a second (7, 3) is refused. Deleting either position ends the line. The key
    // serves the search for superiors, and the index on TituloIDReporte the search for
    // subordinates. The references do not compare families, so that rule belongs to the writers.
    r.table("TituloReporte", kOwner)
        .comment("Reporting lines: position TituloID reports to position TituloIDReporte of the same family.")
        .integer("TituloID").notNull().references("Titulo", OnDelete::Cascade)
        .integer("TituloIDReporte").notNull().references("Titulo", OnDelete::Cascade)
        .naturalKey({"TituloID", "TituloIDReporte"})
        .index({"TituloIDReporte"});

    // Deleted through the occupations window's dataset, hence its own key.
    r.table("EquipeTitulo", kOwner)
        .comment("Departments/sectors (teams) in which a position exists.")
        .id("EquipeTituloID")
        .integer("EquipeID").notNull().references("Equipe", OnDelete::Cascade)
        .integer("TituloID").notNull().references("Titulo", OnDelete::Cascade)
        .unique({"TituloID", "EquipeID"})
        .index({"EquipeID"});

    // Rows with Gerado not true form the company's pending salary simulation.
    r.table("PlanoCarreiraAjuste", kOwner)
        .comment("Salary simulation of one career-plan level, applied by the career-plan salary updater.")
        .id("PlanoCarreiraAjusteID")
        .integer("EmpresaID").references("Empresa")
        .integer("TituloID").references("Titulo", OnDelete::Cascade)
        .integer("TituloPlanoCarreiraID").references("TituloPlanoCarreira", OnDelete::Cascade)
        .dateTime("DataAjuste")
        .text("Motivo", 700)
        .floating("Percentual")
        .money("SalarioInicioAnterior")
        .money("SalarioFimAnterior")
        .money("SalarioInicioAtualizado")
        .money("SalarioFimAtualizado")
        .integer("Revisao")
        .integer("UsuarioID")
        .boolean("Gerado")
        .index({"EmpresaID", "DataAjuste"})
        .index({"TituloID"})
        .index({"TituloPlanoCarreiraID"});
}

// ---- Ideal profiles of functions ---------------------------------------------

void registerIdealProfileTables(SchemaRegistry& r) {
    // Mapped by the analyst outside the client; the client writes only the
    // review columns. A function or family with an ideal profile cannot be
    // deleted (the windows refuse), nor a user who reviewed one.
    r.table("AreaAtividadePerfilIdeal", kOwner)
        .comment("Ideal behavioural profile of a function in a company, with the company's review.")
        .id("AreaAtividadePerfilIdealID")
        .integer("EmpresaID").references("Empresa")
        .integer("FamiliaID").references("Familia", OnDelete::Restrict)
        .integer("AreaAtividadeID").references("AreaAtividade", OnDelete::Restrict)
        .integer("AnalistaVorsticoID").references("AnalistaVorstico", OnDelete::SetNull)
        .boolean("PermitirValidar")
        .boolean("ValidadoCliente")
        .integer("UsuarioIDValidado").references("Usuario", OnDelete::Restrict)
        .dateTime("ValidadoNaData")
        .boolean("AprovadoCliente")
        .memo("ObsAprovadoCliente")
        .text("Orientacao", 120)
        .text("Estilo", 120)
        .text("FollowUp", 120)
        .memo("ObsParaCliente")
        .memo("ObsParaAdmin")
        .integer("APos")
        .integer("ANeg")
        .integer("CPos")
        .integer("CNeg")
        .integer("EPos")
        .integer("ENeg")
        .integer("RPos")
        .integer("RNeg")
        .text("ATipoPos", 50)
        .text("ATipoNeg", 50)
        .text("CTipoPos", 50)
        .text("CTipoNeg", 50)
        .text("ETipoPos", 50)
        .text("ETipoNeg", 50)
        .text("RTipoPos", 50)
        .text("RTipoNeg", 50)
        .integer("AAPIIDPai")
        .dateTime("UltimaAtualizacao")
        .index({"EmpresaID", "AreaAtividadeID"})
        .index({"AreaAtividadeID"})
        .index({"FamiliaID"})
        .index({"UsuarioIDValidado"})
        .index({"AnalistaVorsticoID"});

    // The factors are integers here but text in HistoricoAPR, so the analysis values must be
    // converted before the two are compared: as text, 9 sorts after 12. The index gives the
    // options of a profile in the order of Opcao, but it is not unique and Opcao may be null, so
    // the numbering is up to the writer.
    r.table("PerfilIdealCargo", kOwner)
        .comment("Numbered options of an ideal profile with the ideal values of the four factors.")
        .id("PerfilIdealCargoID")
        .integer("AreaAtividadePerfilIdealID").notNull()
            .references("AreaAtividadePerfilIdeal", OnDelete::Cascade)
        .integer("Opcao")
        .integer("A")
        .integer("C")
        .integer("E")
        .integer("R")
        .memo("Observacao")
        .memo("RelatorioPerfil")
        .dateTime("UltimaAtualizacao")
        .integer("PerfilIdealCargoIDPai")
        .index({"AreaAtividadePerfilIdealID", "Opcao"});
}

// ---- Salary survey (written by the survey's web entry) ------------------------

void registerSalarySurveyTables(SchemaRegistry& r) {
    // A survey holds no key of a group or company, and no table here refers to it, so a query
    // cannot get from a survey to its participants through these references.
    r.table("PesquisaSalario", kOwner)
        .comment("Salary surveys; Referente is the survey's reference shown with its results.")
        .id("PesquisaSalarioID")
        .text("Referente", 30);

    // The row is nothing but a key. What a group means lies in its PesquisaSalarioGrupoEmpresa
    // rows, so a group without them compares nobody.
    r.table("PesquisaSalarioGrupo", kOwner)
        .comment("Groups of companies compared in the salary survey.")
        .id("PesquisaSalarioGrupoID");

    // A company may belong to several groups but only once to each. Finding the companies compared
    // with a given one passes through this table twice: from the company to its groups by the
    // index on EmpresaID, then from each group to its members by the key, which starts with the
    // group.
    r.table("PesquisaSalarioGrupoEmpresa", kOwner)
        .comment("Membership of a company in a salary-survey group.")
        .integer("PesquisaSalarioGrupoID").notNull().references("PesquisaSalarioGrupo", OnDelete::Cascade)
        .integer("EmpresaID").notNull().references("Empresa")
        .naturalKey({"PesquisaSalarioGrupoID", "EmpresaID"})
        .index({"EmpresaID"});

    // Written by the survey's web entry, read by company only. The generated
    // key comes last, so the columns a writer that lists none fills keep
    // their places.
    r.table("UsuarioPCWeb", kOwner)
        .comment("A survey participant's web entry account; Etapa 4 (with md5config 1) means the entry is complete.")
        .integer("EmpresaID").references("Empresa")
        .integer("Etapa")
        .integer("md5config")
        .id("UsuarioPCWebID")
        .index({"EmpresaID"});

    // Queries must always say which kind of row they want: a catalogue benefit that three
    // companies have marked is stored four times, once with EmpresaID null and three times with a
    // company. A mark holds no key of its catalogue row, which leaves the indexed Beneficio text
    // to match them by.
    r.table("PesquisaSalarioBeneficio", kOwner)
        .comment("Salary-survey benefits: rows without company form the catalogue, rows with one mark its benefits.")
        .id("PesquisaSalarioBeneficioID")
        .integer("EmpresaID").references("Empresa")
        .text("Beneficio", 250)
        .text("BeneficioAcento", 250)
        .integer("Visible")
        .index({"EmpresaID"})
        .index({"Beneficio"});
}

// ---- Competence catalogue and experience base ---------------------------------

void registerCompetenceTables(SchemaRegistry& r) {
    // Template groups and items have no company (EmpresaID null). Items and
    // their specialist refinements go with their group or item; an item
    // still linked to a function, a criterion or a function's specialist
    // choice cannot be deleted.
    r.table("GrupoCHA", kOwner)
        .comment("Groups of the knowledge and skill catalogue.")
        .id("GrupoCHAID")
        .integer("EmpresaID").references("Empresa")
        .text("Nome", 50)
        .dateTime("UltimaAtualizacao")
        .dateTime("UltimaAtualizacaoCliente")
        .integer("GrupoCHAIDPai")
        .index({"EmpresaID", "Nome"})
        .index({"GrupoCHAIDPai"});

    // Deleting a group cascades to its items and on to their specialists, but a single item that a
    // function still requires makes the whole deletion fail, because AreaAtividadeCHAGenerico
    // restricts it. The schema does not check Tipo when a specialist is attached, so keeping
    // specialists under 'C' items is left to the writers. The index on GrupoCHAID and Tipo reads
    // one kind of item within a group.
    r.table("GenericoCHA", kOwner)
        .comment("Generic catalogue items: Tipo 'C' knowledge, 'H' skill.")
        .id("GenericoCHAID")
        .integer("EmpresaID").references("Empresa")
        .integer("GrupoCHAID").references("GrupoCHA", OnDelete::Cascade)
        .text("Descricao", 500)
        .text("Tipo", 1)
        .dateTime("UltimaAtualizacao")
        .integer("GenericoCHAIDPai")
        .index({"GrupoCHAID", "Tipo"})
        .index({"EmpresaID"})
        .index({"GenericoCHAIDPai"});

    // EmpresaID is stored on the specialist itself, so a company's items can be read without a
    // join, but no constraint compares it with the company of the generic item. GenericoCHAID may
    // be null, and the cascade from the generic items does not reach such a row.
    r.table("EspecialistaCHA", kOwner)
        .comment("Specialist knowledge items under a generic knowledge item.")
        .id("EspecialistaCHAID")
        .integer("EmpresaID").references("Empresa")
        .integer("GenericoCHAID").references("GenericoCHA", OnDelete::Cascade)
        .text("Descricao", 500)
        .dateTime("UltimaAtualizacao")
        .integer("EspecialistaCHAIDPai")
        .index({"GenericoCHAID"})
        .index({"EmpresaID"})
        .index({"EspecialistaCHAIDPai"});

    // The two references act in opposite ways: the requirement goes with its function but blocks
    // the deletion of its catalogue item. It also heads two further cascades, to the choices in
    // TAAAACHAGenerico and to the specialist requirements, whose own choices follow in
    // TAAAACHAEspecialista. Removing one requirement thus clears it from the position links that
    // had chosen it.
    r.table("AreaAtividadeCHAGenerico", kOwner)
        .comment("Knowledge and skill items a function requires.")
        .id("AreaAtividadeCHAGenericoID")
        .integer("AreaAtividadeID").notNull().references("AreaAtividade", OnDelete::Cascade)
        .integer("GenericoCHAID").notNull().references("GenericoCHA", OnDelete::Restrict)
        .integer("AreaAtividadeCHAGenericoIDPai")
        .index({"AreaAtividadeID"})
        .index({"GenericoCHAID"})
        .index({"AreaAtividadeCHAGenericoIDPai"});

    // Specialist choices hang under the function's knowledge link and go
    // with it.
    r.table("AreaAtividadeCHAEspecialista", kOwner)
        .comment("Specialist items a function requires under one of its knowledge links.")
        .id("AreaAtividadeCHAEspecialistaID")
        .integer("AreaAtividadeCHAGenericoID").notNull()
            .references("AreaAtividadeCHAGenerico", OnDelete::Cascade)
        .integer("EspecialistaCHAID").notNull().references("EspecialistaCHA", OnDelete::Restrict)
        .integer("AreaAtividadeCHAEspecialistaIDPai")
        .index({"AreaAtividadeCHAGenericoID"})
        .index({"EspecialistaCHAID"})
        .index({"AreaAtividadeCHAEspecialistaIDPai"});

    // The log keeps the ids of records that may since have been deleted.
    r.table("LogOcupacao", kOwner)
        .comment("Audit log of the occupations register: Tipo '1' created, '2' changed, '3' deleted.")
        .id("LogOcupacaoID")
        .integer("FamiliaID")
        .integer("TituloID")
        .integer("AreaAtividadeID")
        .integer("AtividadeID")
        .text("Tipo", 1)
        .integer("UsuarioID")
        .dateTime("DataHora")
        .text("Acao", 1000)
        .text("TipoCHA", 1)
        .integer("GenericoCHAID")
        .integer("EspecialistaCHAID")
        .index({"DataHora"});

    // EmpresaID is required, so unlike the catalogue tables above this one cannot hold templates
    // without a company. The index covers EmpresaID and Experiencia but is not unique, so the same
    // name can be entered twice for a company.
    r.table("BaseExperiencia", kOwner)
        .comment("Work experiences of a company, required by career-plan levels and weighted by evaluation criteria.")
        .id("BaseExperienciaID")
        .text("Experiencia", 200)
        .memo("Descricao")
        .integer("EmpresaID").notNull().references("Empresa")
        .index({"EmpresaID", "Experiencia"});
}

} // namespace

// Adds the tables of all five areas and then the seeders that fill some of them. A new table
// belongs in the helper of its area; a new helper takes effect only once it is called from here.
void registerSchema(SchemaRegistry& r) {
    registerAnalysisTables(r);
    // Occupation and competence tables refer to each other: TAAAACHAGenerico names
    // AreaAtividadeCHAGenerico, which in turn names AreaAtividade. Swapping the two calls would
    // therefore not put every target before its use, and the registry has to accept names that are
    // declared later.
    registerOccupationTables(r);
    registerIdealProfileTables(r);
    registerSalarySurveyTables(r);
    registerCompetenceTables(r);

    // The seeder function is handed over, not called, on this line; the registry keeps it under
    // the given name, which has to differ from the names of the other seeders.
    r.addSeeder(QStringLiteral("profiles.FatorPIF"), seedFatorPIF);
    r.addSeeder(QStringLiteral("profiles.PalavraChavePerfil"), seedPalavraChavePerfil);
    // The other two seeders are named after a single table, while this name lists template
    // families and speaks of levels. Such rows depend on one another: a TituloPlanoCarreira row
    // needs a TituloID, and a Titulo row needs a FamiliaID, so families have to be inserted first,
    // then positions, then levels.
    r.addSeeder(QStringLiteral("profiles.Familia modelos 405 406 560 791 exibidas, niveis com reajuste e meses"),
                seedModelosCargosFuncoes);
}

} // namespace talvane::profiles

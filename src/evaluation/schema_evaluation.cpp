#include "evaluation/schema_evaluation.h"

#include "core/data/schema.h"

namespace talvane::evaluation {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;

namespace {

const QString kOwner = QStringLiteral("evaluation");

// Questionnaires and answer formats. Master models and master formats have no
// company (EmpresaID null); a company's copy points back to its master through
// the ...IDPai columns, which carry no foreign key because a copy outlives any
// change to the master models.
//
// The ...PHP columns hold the typed text with accented letters replaced by
// HTML entities (up to eight characters per letter), so each is sized for the
// worst case of the text it encodes.
void registerQuestionnaires(SchemaRegistry& r) {
    r.table("FormatoResposta", kOwner)
        .comment("Answer format: an ordered scale of options offered by choice questions.")
        .id("FormatoRespostaID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Titulo", 150).notNull()
        .memo("Observacao")
        .dateTime("DataHora")
        .integer("FormatoRespostaIDPai")
        .index({"EmpresaID"})
        .index({"FormatoRespostaIDPai"});

    r.table("FormatoRespostaResposta", kOwner)
        .comment("One option of an answer format; a higher Ordem is a better answer.")
        .id("FormatoRespostaRespostaID")
        .integer("FormatoRespostaID").notNull().references("FormatoResposta", OnDelete::Cascade)
        .integer("Ordem").notNull()
        .text("Titulo", 500).notNull()
        .text("TituloPHP", 4000)
        .integer("FormatoRespostaRespostaIDPai")
        .index({"FormatoRespostaID", "Ordem"})
        .index({"FormatoRespostaRespostaIDPai"});

    r.table("Avaliacao", kOwner)
        .comment("Questionnaire of a company: performance evaluation ('D') or satisfaction survey ('S').")
        .id("AvaliacaoID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Titulo", 150).notNull()
        .text("TituloPHP", 1200)
        .memo("Obs")
        .memo("TextoIniciar")
        .memo("TextoFinalizar")
        .memo("TextoIniciarPHP")
        .memo("TextoFinalizarPHP")
        .text("Tipo", 1).defaultValue("'D'")
        .boolean("AutoAvaliar").defaultValue("TRUE")
        .boolean("Iniciado").defaultValue("FALSE")
        .dateTime("DataHora")
        .date("DataIniciado")
        .integer("AvaliacaoIDPai")
        .index({"EmpresaID", "Iniciado"})
        .index({"AvaliacaoIDPai"});

    r.table("AvaliacaoQuestaoTitulo", kOwner)
        .comment("Numbered group of questions of a questionnaire.")
        .id("AvaliacaoQuestaoTituloID")
        .integer("AvaliacaoID").notNull().references("Avaliacao", OnDelete::Cascade)
        .integer("Ordem")
        .memo("Titulo").notNull()
        .memo("TituloPHP")
        .integer("AvaliacaoQuestaoTituloIDPai")
        .index({"AvaliacaoID", "Ordem"})
        .index({"AvaliacaoQuestaoTituloIDPai"});

    // A question's answers keep it: the questionnaire is frozen once answered.
    r.table("AvaliacaoQuestao", kOwner)
        .comment("Question of a group: choice ('U' single, 'M' multiple) or text ('S' short, 'L' long).")
        .id("AvaliacaoQuestaoID")
        .integer("AvaliacaoQuestaoTituloID").notNull().references("AvaliacaoQuestaoTitulo", OnDelete::Cascade)
        .integer("Ordem")
        .text("Questao", 300).notNull()
        .text("QuestaoPHP", 2400)
        .text("TipoResposta", 1).defaultValue("'U'")
        .integer("FormatoRespostaID").references("FormatoResposta")
        .integer("FormatoRespostaRespostaID").references("FormatoRespostaResposta")
        .boolean("Obrigatorio").defaultValue("TRUE")
        .boolean("CalcularAceitacao")
        .boolean("PermitirJustificativa").defaultValue("FALSE")
        .integer("AvaliacaoQuestaoIDPai")
        .index({"AvaliacaoQuestaoTituloID", "Ordem"})
        .index({"FormatoRespostaID"})
        .index({"FormatoRespostaRespostaID"})
        .index({"AvaliacaoQuestaoIDPai"});
}

// Campaigns, participants and the logins of the web questionnaire site. The
// site writes the answers and the login status; its mailer sends the
// invitations of logins whose Enviado is 0 (null means no invitation asked).
// A participant row goes with its campaign and with its person.
void registerCampaigns(SchemaRegistry& r) {
    r.table("AvaliacaoCampanha", kOwner)
        .comment("One run of a questionnaire with its evaluators and evaluated persons.")
        .id("AvaliacaoCampanhaID")
        .integer("AvaliacaoID").notNull().references("Avaliacao", OnDelete::Cascade)
        .text("Titulo", 200).notNull()
        .memo("Obs")
        .date("DataInicio")
        .boolean("Iniciada").defaultValue("FALSE")
        .index({"AvaliacaoID"})
        .index({"DataInicio"});

    r.table("AvaliacaoAvaliados", kOwner)
        .comment("Employee evaluated in a campaign of a performance evaluation.")
        .id("AvaliacaoAvaliadosID")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .integer("AvaliacaoID").notNull().references("Avaliacao", OnDelete::Cascade)
        .integer("AvaliacaoCampanhaID").notNull().references("AvaliacaoCampanha", OnDelete::Cascade)
        .index({"AvaliacaoCampanhaID", "ColaboradorID"})
        .index({"AvaliacaoID"})
        .index({"ColaboradorID"});

    r.table("AvaliacaoAvaliadores", kOwner)
        .comment("Evaluator of a campaign: an employee, or an external person with own name and e-mail.")
        .id("AvaliacaoAvaliadoresID")
        .integer("AvaliacaoID").notNull().references("Avaliacao", OnDelete::Cascade)
        .integer("AvaliacaoCampanhaID").notNull().references("AvaliacaoCampanha", OnDelete::Cascade)
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .text("Nome", 100)
        .text("Email", 100)
        .index({"AvaliacaoCampanhaID", "ColaboradorID"})
        .index({"AvaliacaoID"})
        .index({"ColaboradorID"});

    // The password is kept as drawn: the site checks it and the mailer sends it.
    r.table("AvaliacaoAvaliadoresLogin", kOwner)
        .comment("Web login of an evaluator (per evaluated person in a performance evaluation).")
        .id("AvaliacaoAvaliadoresLoginID")
        .integer("AvaliacaoAvaliadoresID").notNull().references("AvaliacaoAvaliadores", OnDelete::Cascade)
        .integer("AvaliacaoAvaliadosID").references("AvaliacaoAvaliados", OnDelete::Cascade)
        .text("Login", 15)
        .text("Senha", 15)
        .boolean("Bloqueado").defaultValue("FALSE")
        .integer("Contador").defaultValue("0")
        .boolean("Enviado")
        .dateTime("DataRespondido")
        .text("IDUnico", 120)
        .unique({"Login", "Senha"})
        .unique({"IDUnico"})
        .index({"AvaliacaoAvaliadoresID"})
        .index({"AvaliacaoAvaliadosID"});

    // Answers are never removed through their question, option or login:
    // deleting any of those (or a campaign, evaluator or questionnaire above
    // them) is refused while answers exist.
    r.table("AvaliacaoQuestaoResposta", kOwner)
        .comment("One answer given on the web site: the chosen option, or the HTML-encoded text.")
        .id("AvaliacaoQuestaoRespostaID")
        .integer("AvaliacaoQuestaoID").notNull().references("AvaliacaoQuestao", OnDelete::Restrict)
        .integer("AvaliacaoAvaliadoresLoginID").notNull()
            .references("AvaliacaoAvaliadoresLogin", OnDelete::Restrict)
        .integer("FormatoRespostaRespostaID").references("FormatoRespostaResposta", OnDelete::Restrict)
        .text("TextoSimples", 300)
        .memo("TextoLongo")
        .index({"AvaliacaoQuestaoID"})
        .index({"AvaliacaoAvaliadoresLoginID"})
        .index({"FormatoRespostaRespostaID"});
}

// Trainings. A training's days, participants, classes and notices go with it;
// a training with attached files cannot be deleted. Enrolment, class-member
// and recipient rows also go with their person.
void registerTrainings(SchemaRegistry& r) {
    r.table("Treinamento", kOwner)
        .comment("Training of a company, optionally with a validity in days, months or years.")
        .id("TreinamentoID")
        .integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
        .text("Codigo", 40)
        .text("Titulo", 300).notNull()
        .memo("Descricao")
        .text("Local", 300)
        .dateTime("DataHora")
        .boolean("Concluido").defaultValue("FALSE")
        .integer("Validade")
        .text("TipoValidade", 1)
        .integer("EmpresaIDFilial")
        .index({"EmpresaID", "DataHora"});

    r.table("TreinamentoData", kOwner)
        .comment("Class day of a training with its start, end and break times.")
        .id("TreinamentoDataID")
        .integer("TreinamentoID").notNull().references("Treinamento", OnDelete::Cascade)
        .date("Data").notNull()
        .time("Inicio")
        .time("Termino")
        .time("Intervalo")
        .index({"TreinamentoID", "Data"})
        .index({"Data"});

    r.table("TreinamentoColaborador", kOwner)
        .comment("Employee enrolled in a training.")
        .id("TreinamentoColaboradorID")
        .integer("TreinamentoID").notNull().references("Treinamento", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .index({"TreinamentoID", "ColaboradorID"})
        .index({"ColaboradorID"});

    r.table("TreinamentoTurma", kOwner)
        .comment("Class of a training without validity, concluded on its own date.")
        .id("TreinamentoTurmaID")
        .integer("TreinamentoID").notNull().references("Treinamento", OnDelete::Cascade)
        .text("Titulo", 300).notNull()
        .date("DataCadastro")
        .boolean("Concluido").defaultValue("FALSE")
        .memo("Obs")
        .dateTime("DataConclusao")
        .index({"TreinamentoID"});

    r.table("TreinamentoTurmaColaborador", kOwner)
        .comment("Member of a training class.")
        .id("TreinamentoTurmaColaboradorID")
        .integer("TreinamentoTurmaID").notNull().references("TreinamentoTurma", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .index({"TreinamentoTurmaID", "ColaboradorID"})
        .index({"ColaboradorID"});

    // Sent by a job on the database server at Data and Hora, which then sets
    // Enviado and DataEnvio.
    r.table("TreinamentoEmail", kOwner)
        .comment("E-mail notice about a training, scheduled for a date and hour.")
        .id("TreinamentoEmailID")
        .integer("TreinamentoID").notNull().references("Treinamento", OnDelete::Cascade)
        .date("Data")
        .time("Hora")
        .memo("CC")
        .memo("CCO")
        .text("Assunto", 200)
        .memo("Mensagem")
        .memo("Descricao")
        .boolean("Enviado").defaultValue("FALSE")
        .dateTime("DataEnvio")
        .index({"TreinamentoID"})
        .index({"Enviado", "Data"});

    // The key column carries the table's name without "ID".
    r.table("TreinamentoEmailColaborador", kOwner)
        .comment("Recipient of a training notice (the employee's e-mail address).")
        .id("TreinamentoEmailColaborador")
        .integer("TreinamentoEmailID").notNull().references("TreinamentoEmail", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .index({"TreinamentoEmailID", "ColaboradorID"})
        .index({"ColaboradorID"});

    r.table("Arquivos", kOwner)
        .comment("File attached to a training, stored in the database (at most 10 MB).")
        .id("ArquivosID")
        .integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
        .integer("TreinamentoID").notNull().references("Treinamento", OnDelete::Restrict)
        .text("Titulo", 100).notNull()
        .text("NomeArquivo", 100).notNull()
        .bigint("Bytes").notNull()
        .memo("Obs")
        .dateTime("DataHora")
        .integer("UsuarioID")
        .blob("Arquivo").notNull()
        .index({"TreinamentoID"})
        .index({"EmpresaID"});
}

} // namespace

void registerSchema(SchemaRegistry& r) {
    registerQuestionnaires(r);
    registerCampaigns(r);
    registerTrainings(r);
}

} // namespace talvane::evaluation

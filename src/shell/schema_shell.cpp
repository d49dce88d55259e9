#include "shell/schema_shell.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/ui/registro.h"

#include <QCryptographicHash>

namespace talvane::shell {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;

namespace {
const QString kOwner = QStringLiteral("shell");

// The access items of the windows registered in this process (every folder's,
// in the programs), ordered by id.
std::vector<ItemAcesso> itensRegistrados() { return ui::RegistroJanelas::instance().itens(); }

// A digest of the catalogue's contents: part of the seeder's name, so a
// changed catalogue reaches databases that are otherwise up to date.
QString digestCatalogo(const std::vector<ItemAcesso>& itens) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const auto& i : itens) {
        const QStringList parts{QString::number(i.ItemID), i.Nome, i.Recurso, i.Descricao, i.FormularioPai,
                                i.NomeFormPai, i.CampoLogico ? "1" : "0", i.Tipo, i.TipoSys};
        h.addData(parts.join(QChar(0x1f)).toUtf8());
        h.addData("\n");
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Inserts missing items and brings changed ones up to date (by ItemID).
void seedItensAcesso(data::SqlConnection& c) {
    for (const auto& i : itensRegistrados()) {
        const QVariantMap p{{"ItemID", i.ItemID},
                            {"Nome", i.Nome},
                            {"Recurso", textoOuNulo(i.Recurso)},
                            {"Descricao", textoOuNulo(i.Descricao)},
                            {"FormularioPai", textoOuNulo(i.FormularioPai)},
                            {"NomeFormPai", textoOuNulo(i.NomeFormPai)},
                            {"CampoLogico", i.CampoLogico},
                            {"Tipo", textoOuNulo(i.Tipo)},
                            {"TipoSys", i.TipoSys}};
        const qint64 n = c.execute(QStringLiteral(
            "UPDATE Item SET Nome = :Nome, Recurso = :Recurso, Descricao = :Descricao, FormularioPai = :FormularioPai, "
            "NomeFormPai = :NomeFormPai, CampoLogico = :CampoLogico, Tipo = :Tipo, TipoSys = :TipoSys "
            "WHERE ItemID = :ItemID"), p);
        if (n == 0)
            c.execute(QStringLiteral(
                "INSERT INTO Item (ItemID, Nome, Recurso, Descricao, FormularioPai, NomeFormPai, CampoLogico, Tipo, TipoSys) "
                "VALUES (:ItemID, :Nome, :Recurso, :Descricao, :FormularioPai, :NomeFormPai, :CampoLogico, :Tipo, :TipoSys)"),
                p);
    }
}
} // namespace

void registerSchema(SchemaRegistry& r) {
    // ---- Lookups of states and cities --------------------------------------
    r.table("Estado", kOwner)
        .comment("Brazilian federative units; state pickers of every window.")
        .id("EstadoID")
        .text("Estado", 80)
        .text("Sigla", 2)
        .unique({"Sigla"});

    r.table("Cidade", kOwner)
        .comment("Cities of a state; city pickers follow the chosen state. The municipalities "
                 "delivered with the system carry their IBGE code; cities a customer added may have none.")
        .id("CidadeID")
        .integer("EstadoID").references("Estado")
        .text("Cidade", 120)
        .integer("CodigoIBGE")
        .index({"EstadoID", "Cidade"})
        .unique({"CodigoIBGE"});

    // ---- Access rights -----------------------------------------------------
    r.table("GrupoAcesso", kOwner)
        .comment("Access groups of a company.")
        .id("GrupoAcessoID")
        .text("Grupo", 50).notNull()
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .memo("Descricao")
        .index({"EmpresaID"});

    // Item ids are the same in every database (windows read single items by
    // id), so the key is supplied by the catalogue, not generated.
    r.table("Item", kOwner)
        .comment("Access-item catalogue delivered with the database: windows and their controls.")
        .key("ItemID")
        .text("Nome", 50)
        .text("Recurso", 50)
        .text("Descricao", 100)
        .memo("Observacao")
        .text("FormularioPai", 50)
        .text("NomeFormPai", 50)
        .boolean("CampoLogico")
        .text("Tipo", 50)
        .text("TipoSys", 1)
        .index({"Nome"})
        .index({"FormularioPai"})
        .index({"NomeFormPai"});

    // One level per group and item; a deleted group takes its levels along.
    r.table("GrupoAcessoItem", kOwner)
        .comment("Level (0-4, or 0-1) of one catalogue item in one access group.")
        .id("GrupoAcessoItemID")
        .integer("GrupoAcessoID").notNull()
            .references("GrupoAcesso", OnDelete::Cascade)
        .integer("ItemID").notNull().references("Item")
        .integer("NivelAcesso")
        .unique({"GrupoAcessoID", "ItemID"})
        .index({"ItemID"});

    // ---- Users and sign-in ---------------------------------------------------
    // Senha holds a salted slow hash (argon2id encoded string), hence 255.
    // Email is the login, unique across all companies.
    r.table("Usuario", kOwner)
        .comment("System users: e-mail login, password hash, person and access group.")
        .id("UsuarioID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador")
        .integer("GrupoAcessoID").notNull().references("GrupoAcesso")
        .text("Nome", 150)
        .text("Email", 150).notNull()
        .text("Senha", 255).notNull()
        .date("CriadoEm")
        .boolean("Ativo")
        .integer("GrupoPermissaoID")
        .boolean("Diretor")
        .unique({"Email"})
        .index({"EmpresaID"})
        .index({"ColaboradorID"})
        .index({"GrupoAcessoID"});

    // One row per company and user; ultimoAcesso stays empty on the first
    // sign-in and is filled by the next ones.
    r.table("LogAcesso", kOwner)
        .comment("Sign-in log: client version and latest sign-in per company and user.")
        .id("LogAcessoID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .integer("UsuarioID").references("Usuario", OnDelete::Cascade)
        .text("VersaoAplicativo", 50)
        .integer("VersaoUpdate")
        .dateTime("ultimoAcesso")
        .index({"EmpresaID", "UsuarioID"})
        .index({"UsuarioID"});

    // Written by the sign-in update check; kept even when the user or the
    // company goes away, so no references.
    r.table("AtualizacaoErroLog", kOwner)
        .comment("Failed client updates (downloaded build found empty).")
        .id("AtualizacaoErroLogID")
        .integer("Validado")
        .integer("EmpresaID")
        .integer("UsuarioID")
        .text("Modulo", 1)
        .dateTime("DataHora")
        .index({"EmpresaID"});

    // ---- Company settings ----------------------------------------------------
    // Defaults are those of a row created by the settings window.
    r.table("EmpresaNotificacaoConfig", kOwner)
        .comment("E-mail notification settings of a company, read by the server-side mailer.")
        .id("EmpresaNotificacaoConfigID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .boolean("Ferias").defaultValue("FALSE")
        .integer("FeriasDiasAntes").defaultValue("0")
        .memo("FeriasEmails")
        .boolean("CNH").defaultValue("FALSE")
        .integer("CNHDiasAntes").defaultValue("0")
        .memo("CNHEmails")
        .boolean("AniverCasa").defaultValue("FALSE")
        .integer("AniverCasaDiasAntes").defaultValue("0")
        .memo("AniverCasaEmails")
        .boolean("Aniver")
        .integer("AniverDiasAntes")
        .memo("AniverEmails")
        .boolean("Exp1").defaultValue("FALSE")
        .integer("Exp1De").defaultValue("0")
        .integer("Exp1Ate").defaultValue("45")
        .memo("Exp1Emails")
        .boolean("Exp2").defaultValue("FALSE")
        .integer("Exp2De").defaultValue("46")
        .integer("Exp2Ate").defaultValue("90")
        .memo("Exp2Emails")
        .boolean("Exp3").defaultValue("FALSE")
        .integer("Exp3De").defaultValue("150")
        .integer("Exp3Ate").defaultValue("195")
        .memo("Exp3Emails")
        .index({"EmpresaID"});

    // One register for course ("C"), budget ("B") and stock ("E") categories.
    // Rows copied from a template keep the template's key in CategoriaIDPai.
    r.table("Categoria", kOwner)
        .comment("Categories of courses, budgets and stock items.")
        .id("CategoriaID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Titulo", 150).notNull()
        .memo("Obs")
        .text("Tipo", 1)
        .integer("CategoriaIDPai")
        .index({"EmpresaID", "Tipo"});

    // Queue picked up by the server-side sender; Enviado is 0 while queued.
    r.table("EnviarEmail", kOwner)
        .comment("E-mail requests queued for the server-side sender.")
        .id("EnviarEmailID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .memo("Para")
        .memo("CC")
        .memo("CCO")
        .integer("Enviado").notNull().defaultValue("0")
        .index({"Enviado"})
        .index({"EmpresaID"});

    // ---- Offline copy ----------------------------------------------------------
    // SQL batches that build the local schema of the offline copy, run in
    // Ordem; maintained outside the client.
    for (const char* name : {"BancoDadosOutro", "BancoDadosProjetos", "BancoDadosRelacionamento"}) {
        r.table(QString::fromLatin1(name), kOwner)
            .comment("Schema scripts of the offline copy, run in Ordem on the local database.")
            .key("Ordem")
            .memo("Script");
    }

    // Tables of the projects program that shares the offline copy; the offline
    // copier reads prjContato, its hooks read and write prjProjetoNecessidades.
    r.table("prjContato", kOwner)
        .comment("Contact kinds of the projects program, copied to the offline database.")
        .id("prjContatoID")
        .text("Tipo", 50);

    r.table("prjProjetoNecessidades", kOwner)
        .comment("Project tasks of the projects program, closed by the offline module's hooks.")
        .id("prjProjetoNecessidadesID")
        .text("Status", 1)
        .dateTime("DataConclusao")
        .boolean("Processo");

    // The name carries a digest of the list of municipalities, so a new list
    // reaches databases whose tables are already up to date.
    r.addSeeder(QStringLiteral("shell: Estado e Cidade ") + digestMunicipios(), seedEstadosCidades);
    // The name carries a digest of the catalogue, so a changed catalogue
    // reaches databases whose tables are already up to date. The catalogue is
    // of the windows registered before the schema (every window, in the
    // programs).
    r.addSeeder(QStringLiteral("shell: Item ") + digestCatalogo(itensRegistrados()), seedItensAcesso);
}

} // namespace talvane::shell

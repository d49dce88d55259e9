#include "install/schema_install.h"

#include "core/data/schema.h"

namespace talvane::install {

using talvane::data::SchemaRegistry;

namespace {

const QString kOwner = QStringLiteral("install");

} // namespace

void registerSchema(SchemaRegistry& r) {
    // Written by whoever publishes a build; read by the client (is a newer
    // build out?), the update program (where to download it) and the
    // installer (connection test). modulo is 'T' or 'R', one per edition.
    // Failed updates are logged by the client in AtualizacaoErroLog, a table
    // of the shell.
    r.table("Atualizacao", kOwner)
        .comment("Published client build: update number, package address and module.")
        .id("AtualizacaoID")
        .integer("Versao")
        .memo("Arquivo")
        .text("modulo", 1)
        .boolean("Atualizar")
        .index({"modulo", "Atualizar", "Versao"});
}

} // namespace talvane::install

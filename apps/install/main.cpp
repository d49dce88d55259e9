#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/ui/aplicacao.h"
#include "core/ui/idioma.h"
#include "install/ufrmInstalador.h"
#include "shell/janelas_all.h"
#include "shell/schema_all.h"


#include <QApplication>

int main(int argc, char** argv) {
    talvane::ui::Aplicacao app(argc, argv);
    talvane::ui::aplicaIdiomaPortugues();
    // The central database gets the tables of the whole system, as the client
    // creates them when it connects.
    return talvane::install::executaInstalador(app, [](talvane::data::SqlConnection& conexao) {
        talvane::registerAllJanelas();   // the access catalogue the schema seeds
        talvane::registerAllSchema();
        talvane::data::SchemaManager(talvane::data::SchemaRegistry::instance()).ensure(conexao);
    });
}

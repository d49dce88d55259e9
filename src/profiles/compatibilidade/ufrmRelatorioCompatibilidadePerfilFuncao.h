#pragma once
// "Compatibilidade Perfil com Função": TfrmRelatorioCompatibilidadePerfilFuncao::gera
// reads, lays out and sends the person-function compatibility report. Its
// picker is TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar.

#include "profiles/compatibilidade/RelatorioCompatibilidade.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

namespace data {
class ClientDataSet;
class DataSource;
} // namespace data
namespace ui {
class DBGrid;
}

namespace TfrmRelatorioCompatibilidadePerfilFuncao {

// What was read and laid out (empty after an error).
struct Resultado {
    profiles::DadosCompatibilidade dados;
    report::Document documento;
    bool gerado = false;
};

// Produces the report of the person's latest analysis in the company
// against the function: "Opções" (preview, printer, PDF), then the central
// connection is closed. An error is shown in an "Aviso" box.
Resultado gera(Sessao& sessao, QWidget* AOwner, int ColaboradorID, int EmpresaID, int AreaAtividadeID);

} // namespace TfrmRelatorioCompatibilidadePerfilFuncao

} // namespace talvane

#pragma once
// "Compatibilidade Perfil com Função": the report window, which reads, lays
// out and sends the person-function compatibility report while it is being
// created (the caller then releases it; it is never shown). Its picker is
// TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar.

#include "RelatorioCompatibilidade.h"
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

class TfrmRelatorioCompatibilidadePerfilFuncao : public ui::TfrmBase {
    Q_OBJECT
public:
    // Produces the report of the person's latest analysis in the company
    // against the function: "Opções" (preview, printer, PDF), then the central
    // connection is closed. An error is shown in an "Aviso" box.
    TfrmRelatorioCompatibilidadePerfilFuncao(Sessao& sessao, QWidget* AOwner, int ColaboradorID, int EmpresaID,
                                             int AreaAtividadeID);
    ~TfrmRelatorioCompatibilidadePerfilFuncao() override;

    // What was read and laid out (empty after an error).
    const profiles::DadosCompatibilidade& dados() const { return dados_; }
    const report::Document& documento() const { return documento_; }
    bool gerado() const { return gerado_; }

private:
    profiles::DadosCompatibilidade dados_;
    report::Document documento_;
    bool gerado_ = false;
};

} // namespace talvane

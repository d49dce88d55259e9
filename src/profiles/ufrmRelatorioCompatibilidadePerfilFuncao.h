#pragma once
// "Compatibilidade Perfil com Função": the report window, which reads, lays
// out and sends the person-function compatibility report while it is being
// created (the caller then releases it; it is never shown), and the picker
// "Compatibilidade Perfil vs Função", which lists the company's mapped
// functions for one person.

#include "RelatorioCompatibilidade.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QLabel;
class QPushButton;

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

class TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(Sessao& sessao, QWidget* AOwner, int ColaboradorID,
                                                       int EmpresaID);
    ~TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar() override;

    QLabel* lblColaborador;
    QLabel* lblEMpresa;
    QLabel* lblTitulo;
    ui::DBGrid* grdAreas;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;
    data::ClientDataSet* cdsAreas;

    // "&Gerar Relatório ": refuses a person without an analysis in the
    // signed-in company, else produces the report for the chosen function.
    void GerarRelatorio();
    // For tests and callers that open the report themselves: the report
    // window is created through this (default: a real report window).
    std::function<void(int ColaboradorID, int EmpresaID, int AreaAtividadeID)> abreRelatorio;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carrega();
    int colaborador_ = 0;
    int empresa_ = 0;
    bool carregado_ = false;
    data::DataSource* dtsAreas_ = nullptr;
};

} // namespace talvane

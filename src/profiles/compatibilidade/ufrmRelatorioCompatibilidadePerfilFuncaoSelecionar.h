#pragma once
// "Compatibilidade Perfil vs Função": lists the company's mapped functions
// for one person and opens the compatibility report
// (TfrmRelatorioCompatibilidadePerfilFuncao) of the one chosen.

#include "profiles/compatibilidade/RelatorioCompatibilidade.h"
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

class TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(Sessao& sessao, QWidget* AOwner, int ColaboradorID,
                                                       int EmpresaID);
    ~TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar() override;

public: // interface
    // The heading's person and company: "Colaborador(a): " + nome, "Empresa: " + empresa.
    void mostraPessoa(const QString& nome, const QString& empresa);

private:
    QLabel* lblColaborador;
    QLabel* lblEMpresa;
    QLabel* lblTitulo;
    ui::DBGrid* grdAreas;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;
    data::ClientDataSet* cdsAreas;

public:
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

#pragma once
// "Relatório de Beneficios": the benefits the company's employees hold, with
// the number of holders; prints the holders of the chosen one.

#include "core/ui/ufrmBase.h"

class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmRelatorioBeneficio : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioBeneficio(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioBeneficio() override;

private:
    ui::DBGrid* dbgBeneficio;
    data::ClientDataSet* cdsBeneficio;
    data::DataSource* dtsBeneficio;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

public:
    void Carrega();
    // "&Gerar Relatório": the holders of the current benefit.
    void GerarRelatorio();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool carregado_ = false;
};

} // namespace talvane

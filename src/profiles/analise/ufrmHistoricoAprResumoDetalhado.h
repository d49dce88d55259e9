#pragma once
// "Resumo Detalhado": energy, morale, use of potential and decision style of
// the analysis current in the employee record's list of analyses. Not modal:
// it follows the current row of the data source it is given; opened with
// ui::abreJanela, it frees itself when closed and goes with its owner.

#include "core/ui/ufrmBase.h"

class QLabel;

namespace talvane {

namespace data {
class DataSource;
}

class TfrmHistoricoAprResumoDetalhado : public ui::TfrmBase {
    Q_OBJECT
public:
    // `dtsHistoricoAPR`: the analyses, with the calculated fields calcEnergia,
    // calcMoral, calcAproveitamento and calcDecisao (TdmVorstum::InstalaLeituras).
    // The owner is the employee record.
    TfrmHistoricoAprResumoDetalhado(Sessao& sessao, QWidget* AOwner, data::DataSource* dtsHistoricoAPR);

private:
    QLabel* lblEnergia;
    QLabel* lblMoral;
    QLabel* lblAproveitamento;
    QLabel* lblDecisao;
};

} // namespace talvane

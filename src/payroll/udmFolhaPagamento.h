#pragma once
// Domain data module (payroll), created by the main window after sign-in and
// alive for the rest of the run.
//
// Its creation loads the tax tables shared by all companies, each on a fresh
// connection: INSS brackets per year, the FGTS rate per year and the IRRF
// brackets (the payroll computation reloads IRRF for the month it computes).

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

struct Sessao;

class TdmFolhaPagamento : public QObject {
    Q_OBJECT
public:
    // Loads the three tables from the session's central database; database
    // errors reach the caller.
    explicit TdmFolhaPagamento(Sessao& sessao, QObject* owner = nullptr);
    ~TdmFolhaPagamento() override;

    data::ClientDataSet* cdsINSS = nullptr;  // INSSID, Ano, ValorInicio, ValorFinal, Aliquota
    data::ClientDataSet* cdsFGTS = nullptr;  // FGTSID, Ano, Aliquota
    data::ClientDataSet* cdsIRRF = nullptr;  // IRPFID, DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, DescontoDependente
};

extern TdmFolhaPagamento* dmFolhaPagamento;

} // namespace talvane

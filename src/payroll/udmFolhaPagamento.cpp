#include "udmFolhaPagamento.h"

#include "core/data/clientdataset.h"
#include "session/udm.h"
#include "core/ui/utils_dataset.h"

namespace talvane {

using data::ClientDataSet;

TdmFolhaPagamento* dmFolhaPagamento = nullptr;

TdmFolhaPagamento::TdmFolhaPagamento(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmFolhaPagamento"));
    cdsINSS = CriaDataSet(this, QStringLiteral("cdsINSS"),
                          QStringLiteral("SELECT INSSID, Ano, ValorInicio, ValorFinal, Aliquota FROM INSS ORDER BY Ano, ValorInicio"), dm->sqlConnMSSQL);
    cdsFGTS = CriaDataSet(this, QStringLiteral("cdsFGTS"), QStringLiteral("SELECT FGTSID, Ano, Aliquota FROM FGTS ORDER BY Ano"), dm->sqlConnMSSQL);
    cdsIRRF = CriaDataSet(this, QStringLiteral("cdsIRRF"),
                          QStringLiteral("SELECT IRPFID, DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                         "DescontoDependente FROM IRRF ORDER BY DataInicio, ValorInicio"), dm->sqlConnMSSQL);
    AbreDataSetNovaConexao(cdsINSS, dm->sqlConnMSSQL, dm->sqlConnMySQL);
    AbreDataSetNovaConexao(cdsFGTS, dm->sqlConnMSSQL, dm->sqlConnMySQL);
    AbreDataSetNovaConexao(cdsIRRF, dm->sqlConnMSSQL, dm->sqlConnMySQL);
}

TdmFolhaPagamento::~TdmFolhaPagamento() {
    if (dmFolhaPagamento == this) dmFolhaPagamento = nullptr;
}

} // namespace talvane

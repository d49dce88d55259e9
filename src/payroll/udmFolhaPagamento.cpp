#include "udmFolhaPagamento.h"

#include "data/clientdataset.h"
#include "udm.h"
#include "utils/utils_dataset.h"

namespace talvane {

using data::ClientDataSet;

TdmFolhaPagamento* dmFolhaPagamento = nullptr;

TdmFolhaPagamento::TdmFolhaPagamento(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmFolhaPagamento"));
    cdsINSS = CriaDataSet(this, QStringLiteral("cdsINSS"),
                          QStringLiteral("SELECT INSSID, Ano, ValorInicio, ValorFinal, Aliquota FROM INSS ORDER BY Ano, ValorInicio"));
    cdsFGTS = CriaDataSet(this, QStringLiteral("cdsFGTS"), QStringLiteral("SELECT FGTSID, Ano, Aliquota FROM FGTS ORDER BY Ano"));
    cdsIRRF = CriaDataSet(this, QStringLiteral("cdsIRRF"),
                          QStringLiteral("SELECT IRPFID, DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                         "DescontoDependente FROM IRRF ORDER BY DataInicio, ValorInicio"));
    AbreDataSetNovaConexao(cdsINSS);
    AbreDataSetNovaConexao(cdsFGTS);
    AbreDataSetNovaConexao(cdsIRRF);
}

TdmFolhaPagamento::~TdmFolhaPagamento() {
    if (dmFolhaPagamento == this) dmFolhaPagamento = nullptr;
}

} // namespace talvane

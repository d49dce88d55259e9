#include "udmFolhaPagamento.h"

#include "data/clientdataset.h"
#include "udm.h"
#include "utils/utils_dataset.h"

namespace talvane {

using data::ClientDataSet;

TdmFolhaPagamento* dmFolhaPagamento = nullptr;

namespace {

ClientDataSet* tabela(QObject* owner, const QString& nome, const QString& sql) {
    auto* ds = new ClientDataSet(owner, nome);
    ds->setConnection(dm->sqlConnMSSQL);
    ds->setCommandText(sql);
    return ds;
}

} // namespace

TdmFolhaPagamento::TdmFolhaPagamento(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmFolhaPagamento"));
    cdsINSS = tabela(this, QStringLiteral("cdsINSS"),
                     QStringLiteral("SELECT INSSID, Ano, ValorInicio, ValorFinal, Aliquota FROM INSS ORDER BY Ano, ValorInicio"));
    cdsFGTS = tabela(this, QStringLiteral("cdsFGTS"), QStringLiteral("SELECT FGTSID, Ano, Aliquota FROM FGTS ORDER BY Ano"));
    cdsIRRF = tabela(this, QStringLiteral("cdsIRRF"),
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

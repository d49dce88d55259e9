#include "udmFolhaPagamento.h"

#include "core/data/clientdataset.h"
#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"

namespace talvane {

using data::ClientDataSet;

TdmFolhaPagamento* dmFolhaPagamento = nullptr;

TdmFolhaPagamento::TdmFolhaPagamento(Sessao& sessao, QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmFolhaPagamento"));
    cdsINSS = CriaDataSet(this, QStringLiteral("cdsINSS"),
                          QStringLiteral("SELECT INSSID, Ano, ValorInicio, ValorFinal, Aliquota FROM INSS ORDER BY Ano, ValorInicio"), sessao.conexao);
    cdsFGTS = CriaDataSet(this, QStringLiteral("cdsFGTS"), QStringLiteral("SELECT FGTSID, Ano, Aliquota FROM FGTS ORDER BY Ano"), sessao.conexao);
    cdsIRRF = CriaDataSet(this, QStringLiteral("cdsIRRF"),
                          QStringLiteral("SELECT IRPFID, DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                         "DescontoDependente FROM IRRF ORDER BY DataInicio, ValorInicio"), sessao.conexao);
    AbreDataSetNovaConexao(cdsINSS, sessao.conexao, sessao.web);
    AbreDataSetNovaConexao(cdsFGTS, sessao.conexao, sessao.web);
    AbreDataSetNovaConexao(cdsIRRF, sessao.conexao, sessao.web);
}

TdmFolhaPagamento::~TdmFolhaPagamento() {
    if (dmFolhaPagamento == this) dmFolhaPagamento = nullptr;
}

} // namespace talvane

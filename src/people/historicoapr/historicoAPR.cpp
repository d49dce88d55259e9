#include "people/historicoapr/historicoAPR.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"

namespace talvane::people {

namespace {

// Newest first; an analysis without a date after the dated ones on both engines.
// The analyst is joined loosely: an analysis whose analyst was removed is still listed.
const char* kSqlHistorico =
    "SELECT h.HistoricoAPRID, h.A, h.C, h.E, h.R, h.ED, h.EDMAX, h.EDMIN, h.ECP, h.ENS, a.Nome, h.RealizadoEm "
    "FROM HistoricoAPR h LEFT JOIN AnalistaVorstico a ON a.AnalistaVorsticoID = h.AnalistaVorsticoID "
    "WHERE h.ColaboradorID = :ColaboradorID AND h.EmpresaID = :EmpresaID "
    "ORDER BY CASE WHEN h.RealizadoEm IS NULL THEN 1 ELSE 0 END, h.RealizadoEm DESC, h.HistoricoAPRID DESC";

const char* kSqlArquivos =
    "SELECT HistoricoAprArquivoID, HistoricoAPRID, Arquivo, Tipo, Liberado FROM HistoricoAprArquivo "
    "WHERE HistoricoAPRID = :HistoricoAPRID AND Liberado = TRUE ORDER BY HistoricoAprArquivoID";

data::ClientDataSet* lista(QObject* dono, const Sessao& sessao, const char* nome, const char* sql) {
    auto* cds = new data::ClientDataSet(dono, QString::fromLatin1(nome));
    cds->setConnection(sessao.conexao);
    cds->setCommandText(QString::fromLatin1(sql));
    cds->lockReadOnly();
    return cds;
}

} // namespace

data::ClientDataSet* criaListaHistoricoAPR(QObject* dono, const Sessao& sessao) {
    return lista(dono, sessao, "cdsHistoricoAPR", kSqlHistorico);
}

data::ClientDataSet* criaArquivosHistoricoAPR(QObject* dono, const Sessao& sessao) {
    return lista(dono, sessao, "cdsHistoricoAprArquivo", kSqlArquivos);
}

} // namespace talvane::people

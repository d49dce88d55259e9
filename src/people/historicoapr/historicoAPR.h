#pragma once
// The lists of the employee record's "Histórico Análise do Perfil Real" tab
// (people::AbaHistoricoAPR): a person's analyses in the company and the
// released files of one analysis. Read-only, made on the session's central
// database, not yet open.

class QObject;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

struct Sessao;

namespace people {

// HistoricoAPRID, A, C, E, R, ED, EDMAX, EDMIN, ECP, ENS, Nome (the analyst),
// RealizadoEm; parameters ColaboradorID, EmpresaID. Newest first.
data::ClientDataSet* criaListaHistoricoAPR(QObject* dono, const Sessao& sessao);
// HistoricoAprArquivoID, HistoricoAPRID, Arquivo, Tipo, Liberado; parameter
// HistoricoAPRID. Only the released files.
data::ClientDataSet* criaArquivosHistoricoAPR(QObject* dono, const Sessao& sessao);

} // namespace people
} // namespace talvane

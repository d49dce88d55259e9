#pragma once
// The order of the responsibilities chosen for one position-function link
// (TituloAreaAtividadeAtividade.Ordem). The rows are read in their stored
// order (Ordem, then text) and numbered 1, 2, 3, ... in that order at once,
// so that rows never ordered (0), gaps left by a removed choice and repeated
// numbers all become one plain sequence; moving a row swaps it with its
// neighbour, and saving writes every row's number in one transaction.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

class TdmOrderResp : public QObject {
    Q_OBJECT
public:
    TdmOrderResp(Sessao& sessao, int TituloAreaAtividadeID, QObject* parent = nullptr);
    ~TdmOrderResp() override;

    // In memory, in the order shown: TAAAtividadeID, Atividade, Ordem (1..n).
    data::ClientDataSet* cdsOrdem;

    // Reads the link's chosen responsibilities (of the signed-in company's functions).
    void abre();
    bool vazio() const;
    // The current row one place up / down, staying on it; nothing at the top / bottom.
    void sobe();
    void desce();
    // Writes every row's Ordem in one transaction; errors reach the caller with nothing written.
    void salva();

private:
    void troca(int linhaA, int linhaB);

    Sessao& sessao_;
    int link_;
};

} // namespace talvane::profiles

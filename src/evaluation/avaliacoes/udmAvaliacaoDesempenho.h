#pragma once
// The datasets of "Avaliação de Desempenho" and their rules: the
// evaluations of the working company and the campaigns of the current one
// (with their counts of people evaluated, evaluators and answers). An
// evaluation needs a title (refused with the column "Titulo"), gets the
// server's time when inserted and the encoded copies of its texts; a
// campaign needs a title (the column "TituloCampanha"). Refusals go through
// `aoRecusar`, then data::Abort. The window (ufrmAvaliacaoDesempenho) binds
// onto the datasets.

#include "core/access/sessao.h"
#include "core/data/evento.h"
#include "core/data/recusa.h"

#include <QObject>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmAvaliacaoDesempenho : public QObject {
    Q_OBJECT
public:
    explicit TdmAvaliacaoDesempenho(Sessao& sessao, QObject* parent = nullptr);
    ~TdmAvaliacaoDesempenho() override;

    data::ClientDataSet* cdsAvaliacao;
    data::ClientDataSet* cdsCampanha; // QtdAvaliados, QtdAvaliadores, QtdRespostas worked out

    data::AoRecusar aoRecusar;

    // A change typed or posted and not yet written.
    static bool pendente(const data::ClientDataSet* ds);

    void abreAvaliacoes();
    // The campaigns of evaluation `AvaliacaoID` with fresh counts, on `manter` when given.
    void abreCampanhas(int AvaliacaoID, const QVariant& manter = QVariant());

    // A new evaluation (of performance, self-evaluated, not started) of the working company.
    void novaAvaliacao();
    // Posts and writes the evaluation; the list read again on it.
    void salvaAvaliacao();
    // Deletes evaluation `AvaliacaoID` with what hangs on it (refused while
    // answered: verificaExclusao refuses it alone, before the question).
    void verificaExclusao(int AvaliacaoID);
    void excluiAvaliacao(int AvaliacaoID);

    // A new campaign, not started, of evaluation `AvaliacaoID`.
    void novaCampanha(int AvaliacaoID);
    // Posts and writes the campaign.
    void salvaCampanha();
    // Deletes the current campaign at once; a failed write is undone.
    void excluiCampanha();

private:
    void validaAvaliacao();
    void validaCampanha();

    Sessao& sessao_;
    data::Ligacao contagem_; // the campaigns' counts of the last reading
};

} // namespace talvane

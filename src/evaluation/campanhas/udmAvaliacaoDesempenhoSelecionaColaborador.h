#pragma once
// The list of the picker "Inserir/Remover Colaborador p/ ser Avaliado" (or
// "Avaliador"): the company's admitted employees, one row a person, marked
// when the person takes part in the evaluation or campaign; choosing one
// inserts or removes the person there. The window
// (ufrmAvaliacaoDesempenhoSelecionaColaborador) binds onto it.

#include "core/access/sessao.h"

#include <QObject>
#include <QSet>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmAvaliacaoDesempenhoSelecionaColaborador : public QObject {
    Q_OBJECT
public:
    // Tipo: evaluation::Avaliado or the evaluators' side.
    TdmAvaliacaoDesempenhoSelecionaColaborador(Sessao& sessao, int Tipo, int AvaliacaoID, int AvaliacaoCampanhaID,
                                               QObject* parent = nullptr);

    data::ClientDataSet* cdsColaborador; // ColaboradorID, Nome, icalcSelecionado; read-only

    void abre();
    // The current person in or out.
    void alterna();
    // Everyone in (marcar) or out, in one step.
    void selecionaTodos(bool marcar);

private:
    void leSelecionados();
    void relista(const QVariant& atual);

    Sessao& sessao_;
    int tipo_, avaliacaoID_, campanhaID_;
    QSet<int> selecionados_;
};

} // namespace talvane

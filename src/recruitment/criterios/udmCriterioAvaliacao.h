#pragma once
// The datasets of "Cadastro de Critério de Avaliação" and their rules: the
// company's criteria (a new one weighs skills 40 and experience 60; with the
// names of its function, position and career plan), the functions, and the
// current criterion's knowledge, skill and experience items, whose weight is
// the one column the user edits (a negative weight becomes 0 after "Peso
// Inválido!"; a changed weight is written at once). The window
// (ufrmCriterioAvaliacao) binds onto them.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QObject>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmCriterioAvaliacao : public QObject {
    Q_OBJECT
public:
    explicit TdmCriterioAvaliacao(Sessao& sessao, QObject* parent = nullptr);
    ~TdmCriterioAvaliacao() override;

    data::ClientDataSet *cdsCA, *cdsC, *cdsH, *cdsE, *cdsF;

    // True while the window's own code appends items: only then may a row
    // start, and the weight's rule and write are left out.
    std::function<bool()> podeAdicionar;
    // Told a weight below 0 ("Peso Inválido!"), which is put back to 0 and kept.
    data::AoRecusar aoRecusar;

private:
    void configuraItens(data::ClientDataSet* ds, const QString& chave);
    bool adicionando() const { return podeAdicionar && podeAdicionar(); }

    Sessao& sessao_;
    bool validando_ = false; // the weight's rule runs (inside a post)
};

} // namespace talvane

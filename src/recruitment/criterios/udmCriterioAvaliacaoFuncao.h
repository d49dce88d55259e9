#pragma once
// The datasets of the criterion's function picker: the company's families
// with knowledge or skill items, and the functions of the chosen family with
// such items; icalcSelecionado marks the one function chosen. The window
// (ufrmCriterioAvaliacaoFuncao) binds onto them.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmCriterioAvaliacaoFuncao : public QObject {
    Q_OBJECT
public:
    TdmCriterioAvaliacaoFuncao(Sessao& sessao, QObject* parent);
    ~TdmCriterioAvaliacaoFuncao() override;

    data::ClientDataSet *cdsFamilia, *cdsFuncao;

    void abreFamilias();
    // The family's functions, none chosen.
    void abreFuncoes(int FamiliaID);
    // The current function becomes the chosen one, or no longer is.
    void alterna();
    void limpaSelecao();
    int selecionada() const { return selecionada_; }

private:
    Sessao& sessao_;
    int selecionada_ = 0;
};

} // namespace talvane

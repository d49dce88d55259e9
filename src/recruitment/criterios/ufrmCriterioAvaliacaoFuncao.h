#pragma once
// "Adicionar Função ao Critério de Avaliação": the functions with knowledge
// or skill items, by family; "Confirmar" hands the chosen one to the criterion
// window that opened it.

#include "recruitment/criterios/ufrmCriterioAvaliacao.h"

namespace talvane {

class TdmCriterioAvaliacaoFuncao;

class TfrmCriterioAvaliacaoFuncao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCriterioAvaliacaoFuncao(Sessao& sessao, QWidget* owner, int CriterioAvaliacaoID);
    ~TfrmCriterioAvaliacaoFuncao() override;

    int vCriterioAvaliacaoID = 0;

private:
    QPointer<TfrmCriterioAvaliacao> criterio_;     // the window the chosen function goes to
    data::ClientDataSet *cdsFamilia, *cdsFuncao;   // the module's (udmCriterioAvaliacaoFuncao)
    QComboBox* cbxFamilia;
    QLabel *lblFamilia, *lblAtencao, *pnNenhuma;
    ui::DBGrid* dbgFuncao;
    QPushButton *btnConfirmar, *btnFechar;

public:
    void escolheFamilia(int FamiliaID);
    void alternaLinha();
    bool Confirmar();
    void AdicionarFuncao(int FuncaoID);
    void RemoveSelecao();
    int selecionada() const;

private:
    TdmCriterioAvaliacaoFuncao* dm_;
};

} // namespace talvane

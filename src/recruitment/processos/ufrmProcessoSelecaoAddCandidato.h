#pragma once
// "Adicionar Candidato": the people not yet in a selection process, searched
// by name; "Adicionar" puts the current one into the process.

#include "recruitment/processos/ufrmProcessoSelecao.h"

namespace talvane {

class TdmProcessoSelecaoAddCandidato;

class TfrmProcessoSelecaoAddCandidato : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmProcessoSelecaoAddCandidato(Sessao& sessao, QWidget* owner, int ProcessoSelecaoID);

    int vProcessoSelecaoID;

private:
    data::ClientDataSet* cdsLista;   // the module's (udmProcessoSelecaoAddCandidato)
    ui::DBGrid* dbgLista;
    QLineEdit* edtBuscar;
    QLabel* lblTotal;
    QPushButton *btnAdicionar, *btnFechar;

public:
    bool Adicionar();
    // Called after each addition (the process window refreshes its candidates).
    std::function<void()> aposAdicionar;

private:
    TdmProcessoSelecaoAddCandidato* dm_;
    void abre();
    void atualizaTotal();
};

} // namespace talvane

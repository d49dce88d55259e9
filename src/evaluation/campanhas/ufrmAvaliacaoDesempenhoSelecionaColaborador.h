#pragma once
// The employee picker of a campaign: the company's admitted employees (one
// row each), ticked when they are evaluated persons (kind 1) or evaluators
// (kind 2) of the campaign; a double click or "&Selecionar / Remove" toggles
// the current one.

#include "core/ui/ufrmBase.h"

#include <QSet>
#include <QVariant>

class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmAvaliacaoDesempenhoSelecionaColaborador;

class TfrmAvaliacaoDesempenhoSelecionaColaborador : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAvaliacaoDesempenhoSelecionaColaborador(Sessao& sessao, QWidget* parent, int Tipo, int AvaliacaoID,
                                                int AvaliacaoCampanhaID);

private:
    // The module's (udmAvaliacaoDesempenhoSelecionaColaborador): ColaboradorID, Nome, icalcSelecionado
    data::ClientDataSet* cdsColaborador;
    data::DataSource* dtsColaborador;
    ui::DBGrid* grdColaborador;
    QPushButton* btnSelecionar;           // "&Selecionar / Remove"
    QPushButton* btnSelecionarTodos;      // "S&elecionar Todos"
    QPushButton* btnRemoverTodos;         // "&Remover Todos"
    QPushButton* btnFechar;

public:
    void alterna();
    void selecionaTodos(bool marcar);

private:
    TdmAvaliacaoDesempenhoSelecionaColaborador* dm_;
};

} // namespace talvane

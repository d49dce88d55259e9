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

class TfrmAvaliacaoDesempenhoSelecionaColaborador : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAvaliacaoDesempenhoSelecionaColaborador(Sessao& sessao, QWidget* parent, int Tipo, int AvaliacaoID,
                                                int AvaliacaoCampanhaID);

    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome, icalcSelecionado
    data::DataSource* dtsColaborador;
    ui::DBGrid* grdColaborador;
    QPushButton* btnSelecionar;           // "&Selecionar / Remove"
    QPushButton* btnSelecionarTodos;      // "S&elecionar Todos"
    QPushButton* btnRemoverTodos;         // "&Remover Todos"
    QPushButton* btnFechar;

    void alterna();
    void selecionaTodos(bool marcar);

private:
    void leSelecionados();
    void relista(const QVariant& atual);
    int tipo_, avaliacaoID_, campanhaID_;
    QSet<int> selecionados_;
};

} // namespace talvane

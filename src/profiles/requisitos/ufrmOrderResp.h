#pragma once
// "Organizar prioridades das responsábilidades": the order of the chosen
// responsibilities of one position-function link. Shown modally, freed by its caller:
//
//     TfrmOrderResp frm(sessao, this, TituloAreaAtividadeID);
//     ui::execModal(&frm);
//
// The rows are read (and numbered 1..n in their order) while the window is
// created; "&Salvar" writes every row's number in one transaction and closes,
// "&Cancelar" closes without writing.

#include "core/ui/ufrmBase.h"

class QLabel;
class QPushButton;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmOrderResp;
}

class TfrmOrderResp : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmOrderResp(Sessao& sessao, QWidget* owner, int TituloAreaAtividadeID);
    ~TfrmOrderResp() override;

private:
    profiles::TdmOrderResp* dmOrderResp;
    data::DataSource* dtsOrdem;

    ui::DBGrid* dbgResponsabilidades;  // column Atividade
    QLabel* lblNenhuma;                // "Nenhuma responsabilidade encontrada." (no row)
    QPushButton* btnSubir;
    QPushButton* btnDescer;
    QPushButton* btnSalvar;            // "&Salvar"
    QPushButton* btnCancelar;          // "&Cancelar"
};

} // namespace talvane

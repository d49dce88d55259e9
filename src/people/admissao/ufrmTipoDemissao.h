#pragma once
// "Selecionar Tipo da Demissão": the termination type of the employment row
// being saved in the admission window. Its radio group edits TipoDemissao of
// that window's row directly; "&Confirmar" only closes it. Created by the
// save with the admission window as owner, shown modally, freed on close.

#include "core/ui/ufrmBase.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace talvane::data {
class DataSource;
}

namespace talvane {

class TfrmTipoDemissao : public ui::TfrmBase {
    Q_OBJECT
public:
    // `fonte`: the admission window's data source of the row.
    TfrmTipoDemissao(Sessao& sessao, QWidget* parent, data::DataSource* fonte);

private:
    QGroupBox* rdgTipoDemissao;     // "Selecione o tipo da demissão:", four columns
    QButtonGroup* opcoes;           // ids 0..3 in the order of people::tiposDemissao()
    QPushButton* btnConfirmar;

private:
    void mostraTipo();
    data::DataSource* fonte_;
};

} // namespace talvane

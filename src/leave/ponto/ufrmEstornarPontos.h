#pragma once
// "Estornar Pontos": the months holding the company's punches
// (fn_DataPontos); "&Confirmar" deletes the chosen month's punches of every
// employee (pc_Estornar_Pontos_Mes) after the confirmation. The list is then
// closed until the window is opened again.

#include "core/ui/ufrmBase.h"

class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmEstornarPontos;

class TfrmEstornarPontos : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmEstornarPontos(Sessao& sessao, QWidget* AOwner);

private:
    data::ClientDataSet* cdsMeses;   // Data (label), Mes, Ano
    data::DataSource* dtsMeses;
    ui::DBGrid* dbgMeses;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    bool Confirmar();

private:
    TdmEstornarPontos* dm_;
};

} // namespace talvane

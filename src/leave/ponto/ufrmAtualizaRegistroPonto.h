#pragma once
// "Atualizar Registro": one employee's punches of one day, in the clock's
// order; a time or a reason may be changed in place and a row deleted (the
// grid's delete, after its question); rows are not added here. "&Confirmar"
// applies every change at once.

#include "core/ui/ufrmBase.h"

#include <QDate>

class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmAtualizaRegistroPonto;

class TfrmAtualizaRegistroPonto : public ui::TfrmBase {
    Q_OBJECT
public:
    // `Dia` is the date as the workstation writes it (dd/mm/yyyy).
    TfrmAtualizaRegistroPonto(Sessao& sessao, QWidget* AOwner, const QString& Nome, const QString& Dia, int ColaboradorID);

private:
    data::ClientDataSet* cdsMotivos;   // the company's reasons: MotivoRelogioPontoID, Titulo
    data::ClientDataSet* cdsPontos;    // ColaboradorPontoID, ColaboradorID, MotivoRelogioPontoID, Horario, Data, Motivo
    data::DataSource* dtsPontos;
    ui::DBGrid* dbgPontos;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    bool Confirmar();

private:
    TdmAtualizaRegistroPonto* dm_;
};

} // namespace talvane

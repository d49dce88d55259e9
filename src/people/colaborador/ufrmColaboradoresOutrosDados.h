#pragma once
// "Outros dados": further documents and personal data of the person open in
// the employee record. Its fields are bound to that window's person
// (dtsPadrao) and documents (dsDocumento), so it is only used while the
// employee record is open. Created with (owner, ColaboradorID), shown modally
// and released by the creator.

#include "core/ui/ufrmBase.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TfrmColaboradores;

class TfrmColaboradoresOutrosDados : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradoresOutrosDados(Sessao& sessao, TfrmColaboradores* owner, int ColaboradorID);
    ~TfrmColaboradoresOutrosDados() override;

    int ColaboradorID;

private:
    QCheckBox* chkDeficiente;
    QComboBox* cbTipoDeficiencia;
    QPushButton* btnSalvarSair;
    QPushButton* btnCancelar;
    QPushButton* btnSalvar;

public:
    void SalvarESair();
    void Cancelar();
    void SalvarF2();   // posts the list of the focused field

public:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void atualizaDeficiencia();
    TfrmColaboradores* frm_;
    data::ClientDataSet* cdsEstado_;
    data::ClientDataSet* cdsCidade_;          // cities of the voter card's state
    data::ClientDataSet* cdsCidadeCertidao_;  // cities of the civil certificate's state
};

} // namespace talvane

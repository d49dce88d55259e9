#pragma once
// The employee record's "Ocupações" tab: copies one function with the
// person's activities of it to another person, in one transaction. Created
// with the record as owner, shown modally, freed by its caller.

#include "core/ui/ufrmBase.h"

class QComboBox;
class QPushButton;

namespace talvane {

namespace data {
class ClientDataSet;
}
namespace people {
class TdmOcupacaoColaborador;
}

class TfrmColaboradorSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradorSeleciona(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID);

private:
    data::ClientDataSet* cdsColaborador;     // the company's persons, not rejected, other than this one
    QComboBox* dblkColaborador;
    QPushButton* btnExportar;
    QPushButton* btnCancelar;

public:
    // The question asked before copying to the chosen person.
    QString pergunta() const;
    void Exportar();

private:
    people::TdmOcupacaoColaborador* dm_;
    int colaborador_, area_;
    QString nomeColaborador_, nomeArea_;
};

} // namespace talvane

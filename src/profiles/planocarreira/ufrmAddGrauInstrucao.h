#pragma once
// "Adicionar Grau de Instrução": the education a career-plan level requires,
// a course category (Tipo 'C') of the signed-in company with its status
// ("Completo", "Incompleto" or "Parado"). "&Salvar" stays disabled while the
// company has no such category. The same category may be added more than once.
//
//     TfrmAddGrauInstrucao frm(sessao, this, TituloPlanoCarreiraID);
//     ui::execModal(&frm);          // Accepted when saved

#include "core/ui/ufrmBase.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmAddGrauInstrucao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAddGrauInstrucao(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID);
    ~TfrmAddGrauInstrucao() override;

private:
    data::ClientDataSet* cdsCategoria;     // CategoriaID, Titulo
    ui::DBGrid* dbgCategoria;
    QButtonGroup* rgStatus;                // "Status:"
    QRadioButton *rbCompleto, *rbIncompleto, *rbParado;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    QString status() const;
    // Inserts the level's education with the chosen category and status; true when saved.
    bool salvar();

private:
    int plano_;
    data::DataSource* dtsCategoria;
};

} // namespace talvane

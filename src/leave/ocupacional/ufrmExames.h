#pragma once
// "Cadastro de Exames": the company's exam types with their validity. The
// standard admission and dismissal types can be neither edited nor deleted;
// the periodic type can be deleted (the main window makes it again) but not
// edited. Every save and delete reaches the database at once.

#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/data/recusa.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace talvane {

class TdmExames;

class TfrmExames : public TfrmCadSimples {
    Q_OBJECT
public:
    explicit TfrmExames(Sessao& sessao, QWidget* parent = nullptr);

private:
    QAction* dsEditar;              // "&Editar", tag 5
    QLineEdit* edtTitulo;
    QLineEdit* edtDiasValidade;     // read on save: it must hold a whole number
    QPlainTextEdit* memObs;
    QCheckBox* chkMudaCargo;
    QLabel* lblExamePadrao;         // "Impossível editar este exame padrão"
    QLabel* lblSemValidade;         // "Exame sem período de validade"

protected:
    void cdsPadraoNewRecord() override;
    void cdsPadraoAfterInsert() override;
    void cdsPadraoAfterScroll() override;
    void cdsPadraoAfterPost() override;
    void cdsPadraoAfterCancel() override;
    void cdsPadraoBeforeDelete() override;
    void cdsPadraoAfterDelete() override;
    void DBGrid1DblClick() override;

private:
    void mostraRegistro();
    void AbreDataSetEmpresaLocal();
    data::AoRecusar aoRecusar_;
    TdmExames* dm_;
};

// Shows a refusal of the occupational registers: "Aviso" with the error icon,
// otherwise an information box with the refusal's title.
void mostraRecusaOcupacional(const data::Recusa& r);

} // namespace talvane

#pragma once
// "Vencimento de Treinamento": the options of the expiry report of the
// employees' courses of trainings with validity, and the report
// "relVencimentoTreinamento" in the preview.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelVencimentoTreinamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelVencimentoTreinamento(Sessao& sessao, QWidget* owner);

private:
    QCheckBox* chkVencidas;
    QCheckBox* chkVencendo;
    QGroupBox* gbOpcoes;
    QRadioButton* rbDias;
    QRadioButton* rbTodas;
    QLineEdit* edtDias;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    // "&Gerar Relatório": true when the report was laid out and previewed.
    bool Gerar();
    const report::Document& documento() const { return doc_; }
    int totalLinhas = 0;

private:
    report::Document doc_;
};

} // namespace talvane

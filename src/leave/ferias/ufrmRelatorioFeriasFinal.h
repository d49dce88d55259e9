#pragma once
// "Relatório de Férias": the periods not used up that are past due, due
// within 30 days, or due later. Created with IndexRelatorio 0, 1 or 2 (the
// dashboard's counters) it produces that report while it is created; with -1
// (the menu) it waits for the user's choice.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QButtonGroup;
class QPushButton;

namespace talvane {

class TdmFerias;

class TfrmRelatorioFeriasFinal : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioFeriasFinal(Sessao& sessao, QWidget* AOwner, int IndexRelatorio);

    // "&Gerar Relatório": true when a report was laid out and previewed.
    bool Gerar();
    const report::Document& documento() const { return doc_; }
    int totalLinhas() const { return total_; }

private:
    QButtonGroup* rdgTipo = nullptr;     // "Tipo de Relatório"
    QButtonGroup* rdgOrdem = nullptr;    // "Ordernar por:"
    QPushButton* btnGerar = nullptr;
    QPushButton* btnFechar = nullptr;

private:
    report::Document doc_;
    int total_ = 0;
    TdmFerias* ferias_ = nullptr;
};

} // namespace talvane

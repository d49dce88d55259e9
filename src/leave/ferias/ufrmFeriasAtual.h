#pragma once
// "Relatório de Férias": who leaves on vacation within a range of days
// (the planned departures of the periods), with the days left to return.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QDateEdit;
class QPushButton;

namespace talvane {

class TfrmFeriasAtual : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmFeriasAtual(Sessao& sessao, QWidget* AOwner);

    bool Gerar();
    const report::Document& documento() const { return doc_; }

private:
    QDateEdit* dtpDe = nullptr;
    QDateEdit* dtpAte = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    report::Document doc_;
    bool mostrado_ = false;
};

} // namespace talvane

#pragma once
// "Relatório de Vencimento de Experiência": the company's active employees by
// how long ago they were admitted, in four lists the user ticks, with their
// teams and probation due dates; printed from the preview or saved as PDF.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/admissao/relatorioExperiencia.h"

class QCheckBox;
class QPushButton;

namespace talvane {

class TfrmRelatorioVencimentoExperiencia : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioVencimentoExperiencia(Sessao& sessao, QWidget* parent = nullptr);

private:
    QCheckBox* chk45;
    QCheckBox* chk90;
    QCheckBox* chk100;
    QCheckBox* chk180;
    QPushButton* btnOK;        // "&Gerar Relatório"
    QPushButton* btnFechar;

public:
    void btnOKClick();
    // The last report laid out (empty before the first).
    const report::Document& documento() const { return doc_; }
    const people::ListasVencimento& listas() const { return listas_; }

private:
    report::Document doc_;
    people::ListasVencimento listas_;
};

} // namespace talvane

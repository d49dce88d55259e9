#pragma once
// The blank questionnaire printout of an evaluation. Creating the object
// prints it: the company's logo (without one the user is told once and the
// questionnaire prints without it), the groups, questions and options laid
// out, then the preview. An evaluation without questions gives
// "Questionário Incompleto" and nothing is printed. The caller releases it
// right after.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QObject>

class QWidget;

namespace talvane {

class TfrmImprimirQuestionario : public QObject {
    Q_OBJECT
public:
    TfrmImprimirQuestionario(Sessao& sessao, QWidget* AOwner, int AvaliacaoID);

    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane

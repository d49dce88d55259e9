#pragma once
// The blank exit-interview questionnaire ("Entrevista de Desligamento").
// Creating the object prints it: it reads the company's logo (without one the
// user is told and nothing is printed), lays the questionnaire out and opens
// the preview, from which it is printed or saved as PDF. The caller releases
// it right after (a temporary serves).

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QObject>

class QWidget;

namespace talvane {

class TfrmRelDesligamento : public QObject {
    Q_OBJECT
public:
    TfrmRelDesligamento(Sessao& sessao, QWidget* AOwner);

    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane

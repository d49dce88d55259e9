#pragma once
// The blank probation form of an employee moved to a new function ("Término
// e Avaliação de Experiência por Reaproveitamento Interno"): dates and
// activities to fill in, the rating of seven items on four levels, the
// decision and the signatures. Creating the object prints it: without a
// company logo the user is told and nothing is printed; otherwise the form
// is laid out and shown in the preview. The caller releases it right after.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace talvane {

namespace evaluation {
// The seven rated items, each with its description, in printing order.
const std::vector<std::pair<QString, QString>>& itensDesempenhoColaborador();
// The typefaces of the form: Segoe UI where installed, else the free Lato
// family the setup script installs (its light weight for "Light").
QString fonteFormulario(bool leve);
report::Document relatorioDesempenhoColaborador(const QImage& logo);
} // namespace evaluation

class TfrmDesempenhoColaborador : public QObject {
    Q_OBJECT
public:
    TfrmDesempenhoColaborador(Sessao& sessao, QWidget* AOwner);

    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane

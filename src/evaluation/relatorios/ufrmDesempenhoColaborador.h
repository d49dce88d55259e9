#pragma once
// The blank probation form of an employee moved to a new function ("Término
// e Avaliação de Experiência por Reaproveitamento Interno"): dates and
// activities to fill in, the rating of seven items on four levels, the
// decision and the signatures. TfrmDesempenhoColaborador::gera prints it:
// without a company logo the user is told and nothing is printed; otherwise
// the form is laid out and shown in the preview.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QImage>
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

namespace TfrmDesempenhoColaborador {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

Resultado gera(Sessao& sessao, QWidget* AOwner);

} // namespace TfrmDesempenhoColaborador

} // namespace talvane

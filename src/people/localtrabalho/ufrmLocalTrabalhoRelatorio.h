#pragma once
// The runner of the two work-location reports (people/localtrabalho/relatorioLocalTrabalho.h):
// the location history of one employee ("Local por Colaborador") and the
// active employees of one location ("Colaborador por Local"). The runner is
// never shown: creating it gathers the rows, lays the report out and opens
// the preview; the caller releases it at once.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "people/localtrabalho/relatorioLocalTrabalho.h"

#include <QImage>
#include <QObject>

class QWidget;

namespace talvane {

class TfrmLocalTrabalhoRelatorio : public QObject {
    Q_OBJECT
public:
    // Index 0: the locations of ColaboradorID; 1: the employees of
    // LocalTrabalhoID (the id the report does not need is 0). A company
    // without a logo is told so and gets the report without it; errors are
    // shown in an "Aviso" box.
    TfrmLocalTrabalhoRelatorio(Sessao& sessao, QWidget* AOwner, int Index, int ColaboradorID, int LocalTrabalhoID);

    int Total = 0;                      // rows of report 1
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane

#pragma once
// The runner of the two work-location reports (people/localtrabalho/relatorioLocalTrabalho.h):
// the location history of one employee ("Local por Colaborador") and the
// active employees of one location ("Colaborador por Local").
// TfrmLocalTrabalhoRelatorio::gera gathers the rows, lays the report out and
// opens the preview.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "people/localtrabalho/relatorioLocalTrabalho.h"

#include <QImage>

class QWidget;

namespace talvane {

namespace TfrmLocalTrabalhoRelatorio {

struct Resultado {
    report::Document documento;
    bool gerado = false;
    int Total = 0;   // rows of report 1
};

// Index 0: the locations of ColaboradorID; 1: the employees of
// LocalTrabalhoID (the id the report does not need is 0). A company
// without a logo is told so and gets the report without it; errors are
// shown in an "Aviso" box.
Resultado gera(Sessao& sessao, QWidget* AOwner, int Index, int ColaboradorID, int LocalTrabalhoID);

} // namespace TfrmLocalTrabalhoRelatorio

} // namespace talvane

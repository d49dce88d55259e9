#pragma once
// Printing the CV of one web user ("rpvCurriculumVitae"): created hidden by
// the recruitment windows, given an idUsuario, released afterwards.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QImage>
#include <QWidget>

namespace talvane::recruitment {

class TfrmCandidatos : public QWidget {
    Q_OBJECT
public:
    TfrmCandidatos(Sessao& sessao, QWidget* AOwner);

    // Whether a photo that cannot be fetched prints the default picture
    // (true) or ends the printing with the error.
    bool fotoPadraoEmFalha = true;

    // The report of the web user, for the preview or a file. Throws on a
    // database error; the web connection is closed in every case.
    report::Document relatorio(int idUsuario);
    // Preview maximised, titled "Curriculum Vitae"; errors in a box "Aviso".
    bool ImprimeCurriculoWeb(int idUsuario);
    // Writes the report to a PDF file in the per-user temporary folder and
    // returns its path (empty after an error, already shown).
    QString GeraPdfCurriculoWeb(int idUsuario);

    static QImage FotoPadrao();

private:
    Sessao& sessao_;
};

} // namespace talvane::recruitment

/*
 * Passes the session and owner to ui::TfrmBase and gives the questionnaire window its title.
 */
#include "ufrmPreMapeamento.h"

namespace talvane {

TfrmPreMapeamento::TfrmPreMapeamento(Sessao& sessao, QWidget* owner, int ColaboradorID)
    : ui::TfrmBase(sessao, owner) {
    setWindowTitle(QStringLiteral("Oportunidade de Trabalho"));
}

TfrmPreMapeamento::~TfrmPreMapeamento() = default;

} // namespace talvane

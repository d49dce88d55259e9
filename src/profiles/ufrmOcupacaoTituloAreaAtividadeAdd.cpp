/*
 * Sets up the modal window's caption and passes the session and the owner on to ui::TfrmBase,
 * which does the rest of the setup.
 */
#include "ufrmOcupacaoTituloAreaAtividadeAdd.h"

namespace talvane {

TfrmOcupacaoTituloAreaAtividadeAdd::TfrmOcupacaoTituloAreaAtividadeAdd(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID, int FamiliaID, int TituloID, int EmpresaID)
    : ui::TfrmBase(sessao, owner) {
    setWindowTitle(QStringLiteral("Víncular Area de Atividade ao Plano de Carreira:"));
}

TfrmOcupacaoTituloAreaAtividadeAdd::~TfrmOcupacaoTituloAreaAtividadeAdd() = default;

} // namespace talvane

/*
 * Builds the modal window for the responsibilities, knowledge and skills of a career plan:
 * ui::TfrmBase receives the session and the owner, and the constructor adds the caption.
 */
#include "ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"

namespace talvane {

TfrmOcupacaoTituloAreaAtividadeCHRAdd::TfrmOcupacaoTituloAreaAtividadeCHRAdd(Sessao& sessao, QWidget* owner, int EmpresaID, int TituloID, int AreaAtividadeID, int FamiliaID, int TituloPlanoCarreiraID,
        int TituloAreaAtividadeID, int PageIndex)
    : ui::TfrmBase(sessao, owner) {
    setWindowTitle(QStringLiteral("Adicionar C.H.R ao Plano de Carreira"));
}

TfrmOcupacaoTituloAreaAtividadeCHRAdd::~TfrmOcupacaoTituloAreaAtividadeCHRAdd() = default;

} // namespace talvane

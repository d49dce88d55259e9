/*
 * Passes the session and the owner to ui::TfrmBase and captions the modal ordering window.
 */
#include "ufrmOrderResp.h"

namespace talvane {

TfrmOrderResp::TfrmOrderResp(Sessao& sessao, QWidget* owner, int TituloAreaAtividadeID)
    : ui::TfrmBase(sessao, owner) {
    setWindowTitle(QStringLiteral("Organizar prioridades das responsábilidades"));
}

TfrmOrderResp::~TfrmOrderResp() = default;

} // namespace talvane

#pragma once
// "Organizar prioridades das responsábilidades": the order of the chosen
// responsibilities of one position-function link. Shown modally, frees itself
// when closed.

#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmOrderResp : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmOrderResp(Sessao& sessao, QWidget* owner, int TituloAreaAtividadeID);
    ~TfrmOrderResp() override;
};

} // namespace talvane

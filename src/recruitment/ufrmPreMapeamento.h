#pragma once
// "Oportunidade de Trabalho": the four-step picture questionnaire that gives a
// candidate a rough behavioural profile (the pre-mapping). Shown modally by
// the candidates list, frees itself when closed.

#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmPreMapeamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmPreMapeamento(Sessao& sessao, QWidget* owner, int ColaboradorID);
    ~TfrmPreMapeamento() override;
};

} // namespace talvane

#pragma once
// "Solicitação de Preenchimento e Atualização de Curriculum Vitae": asks the
// company's people, through the CV site, to fill in or update their CV.
// Shown modally by the candidates list and the employee record, frees itself
// when closed.

#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmColaboradoresAtualizaoPreenchimentoCV : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradoresAtualizaoPreenchimentoCV(Sessao& sessao, QWidget* owner);
    ~TfrmColaboradoresAtualizaoPreenchimentoCV() override;
};

} // namespace talvane

#pragma once
// "Víncular Area de Atividade ao Plano de Carreira:": which functions of the
// family the position performs at one career-plan level. Shown modally by the
// occupations window's levels page, frees itself when closed.

#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmOcupacaoTituloAreaAtividadeAdd : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmOcupacaoTituloAreaAtividadeAdd(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID, int FamiliaID, int TituloID, int EmpresaID);
    ~TfrmOcupacaoTituloAreaAtividadeAdd() override;
};

} // namespace talvane

#pragma once
// "Adicionar C.H.R ao Plano de Carreira": for one position-function link of a
// career-plan level, which responsibilities, knowledge and skill items and
// specialist items apply. PageIndex is the first tab shown (0 responsibilities,
// 1 knowledge, 2 skills). Shown modally, frees itself when closed.

#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmOcupacaoTituloAreaAtividadeCHRAdd : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmOcupacaoTituloAreaAtividadeCHRAdd(Sessao& sessao, QWidget* owner, int EmpresaID, int TituloID, int AreaAtividadeID, int FamiliaID, int TituloPlanoCarreiraID,
        int TituloAreaAtividadeID, int PageIndex);
    ~TfrmOcupacaoTituloAreaAtividadeCHRAdd() override;
};

} // namespace talvane

#pragma once
// "Buscar Dururodi": the talent-bank search on the web CV database and the
// import of a found CV as a candidate. Shown modally by the candidates list,
// frees itself when closed.

#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmBaseTalentos : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmBaseTalentos(Sessao& sessao, QWidget* owner);
    ~TfrmBaseTalentos() override;
};

} // namespace talvane

#pragma once
// The knowledge, skill and responsibility compatibility report of one
// employee, made while the window is created (to "Opções").

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/compatibilidade/relatorioCompatibilidadeCHR.h"

#include <vector>

namespace talvane {

// Builds and prints the report while it is created; the creator releases it
// at once without showing it.
class TfrmRelatorioCompatibilidadeCHRGerar : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioCompatibilidadeCHRGerar(Sessao& sessao, QWidget* owner, int ColaboradorID, bool Curso);

    bool gerou() const { return gerou_; }
    const profiles::DadosCHR& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }

private:
    bool gerou_ = false;
    profiles::DadosCHR dados_;
    report::Document doc_;
};

} // namespace talvane

/*
 * Builds the request window as a plain ui::TfrmBase form, passing session and owner to the base
 * and adding only the title.
 */
#include "ufrmColaboradoresAtualizaoPreenchimentoCV.h"

namespace talvane {

TfrmColaboradoresAtualizaoPreenchimentoCV::TfrmColaboradoresAtualizaoPreenchimentoCV(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setWindowTitle(QStringLiteral("Solicitação de Preenchimento e Atualização de Curriculum Vitae"));
}

TfrmColaboradoresAtualizaoPreenchimentoCV::~TfrmColaboradoresAtualizaoPreenchimentoCV() = default;

} // namespace talvane

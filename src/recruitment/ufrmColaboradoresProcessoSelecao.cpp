/*
 * Sets up the candidates window on ui::TfrmBase with its title, and holds the single definition of
 * the global window pointer that the header declares extern, starting out null.
 */
#include "ufrmColaboradoresProcessoSelecao.h"

#include <stdexcept>

namespace talvane {

TfrmColaboradoresProcessoSelecao* frmColaboradoresProcessoSelecao = nullptr;

TfrmColaboradoresProcessoSelecao::TfrmColaboradoresProcessoSelecao(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setWindowTitle(QStringLiteral("Banco de Dururodi"));
}

TfrmColaboradoresProcessoSelecao::~TfrmColaboradoresProcessoSelecao() = default;

void TfrmColaboradoresProcessoSelecao::incluiPessoa(const QVariantMap&) {
    throw std::runtime_error("A lista de candidatos ainda não inclui pessoas.");
}

} // namespace talvane

#include "core/ui/ufrmBase.h"

#include "core/access/controle.h"
#include "core/ui/messages.h"
#include "core/ui/tamanhojanela.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/ufrmCadPadraoSimples.h"

#include <QShowEvent>

namespace talvane::ui {

TfrmBase::TfrmBase(Sessao& sessao, QWidget* parent) : QDialog(parent), sessao_(sessao) {
    // Shown at the size it keeps: what the show handling changes is laid out
    // before the window reaches the screen.
    assentaAoMostrar(this);
    instalaCabeNaTela();
    // Alt+letter runs a command of the window or nothing: it never types into a field.
    instalaTeclasAcesso();
}

void TfrmBase::aplicaDireitos() { AplicaControleAcesso(this, sessao_.direitos); }

void TfrmBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || direitosAplicados_) return;
    direitosAplicados_ = true;
    try {
        aplicaDireitos();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

} // namespace talvane::ui

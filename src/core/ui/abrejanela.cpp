#include "core/ui/abrejanela.h"

namespace talvane::ui {

void marcaJanelaLivre(QWidget* janela) {
    if (janela) janela->setAttribute(Qt::WA_DeleteOnClose);
}

void mostraJanelaLivre(QWidget* janela) {
    if (!janela) return;
    marcaJanelaLivre(janela);
    janela->show();
}

} // namespace talvane::ui

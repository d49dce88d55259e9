#pragma once
// Pieces of a register window with a list page and a detail page.
//
// The record commands: "Novo", "Salvar", "Cancelar" and "Excluir" run the
// window's own commands of those names, "Fechar" closes it; each by the
// command path, so the action's tag decides whether the window's level lets
// it run.
//
// The pages, on one tab widget: the detail page opens only on a record of
// `registros` (otherwise back to the list) and then runs `abreDetalhe`;
// leaving it needs `podeSair` to say yes (it stores pending changes),
// otherwise the detail page stays; any other page then runs `abreLista`.
// `trocando` is the window's own flag: while it is set (the window switches
// pages itself) a switch runs nothing.

#include "core/ui/comando.h"

#include <QAction>
#include <QWidget>

#include <functional>

class QTabWidget;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::recruitment {

template <class Janela>
void ligaComandosCadastro(Janela* janela, QAction* novo, QAction* salvar, QAction* cancelar, QAction* excluir,
                          QAction* fechar) {
    ui::aoAcionar(novo, [janela] { janela->Novo(); });
    ui::aoAcionar(salvar, [janela] { janela->Salvar(); });
    ui::aoAcionar(cancelar, [janela] { janela->Cancelar(); });
    ui::aoAcionar(excluir, [janela] { janela->Excluir(); });
    ui::aoAcionar(fechar, [janela] { janela->close(); });
}

void ligaPaginasListaDetalhe(QObject* janela, QTabWidget* paginas, QWidget* lista, QWidget* detalhe,
                             data::ClientDataSet* registros, bool& trocando, std::function<void()> abreDetalhe,
                             std::function<bool()> podeSair, std::function<void()> abreLista);

} // namespace talvane::recruitment

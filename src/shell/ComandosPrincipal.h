#pragma once
// The commands of the main window as data: name, caption, the window each
// opens and how it is handled; where they stand on the command bar and in the
// application menu; and the one table that says how each command creates its
// window. A command whose window is not in that table stays disabled.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace talvane {

class TfrmPrincipal;

struct DefComando {
    const char* nome;       // action name; also the access item's Nome
    const char* caption;    // with "&" before the access key
    const char* janela;     // window class the command opens ("" for none)
    const char* tratamento; // C hourglass, K connection check, E errors in a box,
                            // F release also after a failure, W created but never shown
};

// Every command, in the order of the action list.
const std::vector<DefComando>& comandosPrincipal();
const DefComando* defComando(const QString& nome);

// Command bar: tabs of groups; a group holds commands ("actX", or
// "actX|caption" where the command shows another caption in that place) and
// drop-downs ("menu:&Caption:actA,actB").
struct GrupoBarra {
    QString titulo;         // empty: a group without caption
    QStringList itens;
};
struct AbaBarra {
    QString titulo;
    std::vector<GrupoBarra> grupos;
};
const std::vector<AbaBarra>& barraComandos();

// Application menu: a tree of submenus and commands.
struct ItemMenu {
    QString texto;          // submenu caption; empty for a command
    QString comando;        // "actX" or "actX|caption"
    std::vector<ItemMenu> filhos;
};
const std::vector<ItemMenu>& menuAplicacao();

// How a command opens its window. `cria` builds the window with the main
// window as owner (and whatever arguments the command passes); `depois` runs
// after the window was released (refreshes). A window that aborts its own
// creation after telling the user why throws data::Abort.
struct AberturaJanela {
    std::function<QWidget*(TfrmPrincipal*)> cria;
    std::function<void(TfrmPrincipal*)> depois;
};
// The table: command name -> how it opens its window. Commands missing here
// open a window not built yet and stay disabled.
const std::map<QString, AberturaJanela>& aberturasJanelas();

} // namespace talvane

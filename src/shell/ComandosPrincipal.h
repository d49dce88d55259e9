#pragma once
// Where the commands of the main window stand on the command bar and in the
// application menu, by command name. The commands themselves (caption, the
// window each opens and how) are the subsystems' rows in the registry of
// commands and windows (core/ui/registro.h).

#include <QString>
#include <QStringList>
#include <vector>

namespace talvane {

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

} // namespace talvane

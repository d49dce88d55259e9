#pragma once
// The access class (tag) of every command of every window of the client: 1
// create, 2 save or change, 3 cancel an edit, 4 delete, remove, import or
// export, 5 other operations on the record, 0 not subject to the window's
// level (closing, refreshing, printing, viewing, moving, searching and
// filtering among them). A window marked `semNivel` applies no access levels
// of its own: who may open it is decided by the main window's command, and
// nothing in it is withheld by level. Where a window's tags depart from the
// kinds above, the comment says why.
//
// Per window: the command of the main window (or the name it is opened by),
// the window's objectName, and its commands by objectName (an unnamed one by
// its caption in «»; a repeated name gets "#2"), with tag and caption.

#include <QString>
#include <map>
#include <vector>

namespace talvane::tags {

struct Comando {
    const char* nome;
    int tag;
    const char* texto;
};

struct Janela {
    const char* comando;
    const char* janela;
    bool semNivel;
    const char* nota;
    std::vector<Comando> comandos;
};

inline const std::vector<Janela>& tabela() {
    static const std::vector<Janela> t = {
    };
    return t;
}

inline std::map<QString, const Janela*> porJanela() {
    std::map<QString, const Janela*> m;
    for (const Janela& j : tabela()) m[QString::fromUtf8(j.comando)] = &j;
    return m;
}

} // namespace talvane::tags

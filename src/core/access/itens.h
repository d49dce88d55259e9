#pragma once
// An access item of the catalogue delivered with the database (table Item):
// a window item per secured window, named after the command that opens it,
// and the child items (actions, tabs, speed buttons, group boxes) a window
// hides by level. Each subsystem declares its own items with its commands
// (see core/ui/registro.h); the shell's seeder writes the union into every
// database.

#include <QString>

namespace talvane {

struct ItemAcesso {
    int ItemID = 0;
    QString Nome;          // window item: the command; child item: the component
    QString Recurso;       // label of the first column of the window-item lists
    QString Descricao;
    QString FormularioPai; // window item: the window's objectName
    QString NomeFormPai;   // child item: the FormularioPai of its window item
    bool CampoLogico = false; // false: levels 0-4; true: levels 0-1
    QString Tipo;          // child items: "Action", "Tab", "Speed" or "GroupBox"
    QString TipoSys = QStringLiteral("T");
};

// A window item (levels 0 to 4) for a main-window command.
ItemAcesso itemJanela(int id, const QString& comando, const QString& recurso, const QString& descricao,
                      const QString& formulario);
// A yes/no child item of a window.
ItemAcesso itemFilho(int id, const QString& componente, const QString& descricao, const QString& formulario,
                     const QString& tipo);

} // namespace talvane

#pragma once
// The access-item catalogue delivered with the database (table Item): one
// window item per secured window, named after the main-window command that
// opens it, and the child items (actions, tabs, speed buttons, group boxes)
// that windows hide by level. Each subsystem lists its own items; the shell's
// seeder writes the union into every database.
//
// Id ranges: shell 1-999 (the window items of the main-window commands and the
// items that windows read by a fixed id: 145, 149, 150, 165, 243), people
// 1000-1999, profiles 2000-2999, teams 3000-3999, recruitment 4000-4999,
// evaluation 5000-5999, payroll 6000-6999, leave 7000-7999.

#include <QString>
#include <vector>

namespace talvane {

namespace data { class SqlConnection; }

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

std::vector<ItemAcesso> itensAcessoShell();
std::vector<ItemAcesso> itensAcessoPeople();
std::vector<ItemAcesso> itensAcessoProfiles();
std::vector<ItemAcesso> itensAcessoTeams();
std::vector<ItemAcesso> itensAcessoRecruitment();
std::vector<ItemAcesso> itensAcessoEvaluation();
std::vector<ItemAcesso> itensAcessoPayroll();
std::vector<ItemAcesso> itensAcessoLeave();

// The whole catalogue, ordered by id; throws std::logic_error on a repeated id.
std::vector<ItemAcesso> catalogoItensAcesso();
// A digest of the catalogue's contents: part of the seeder's name, so a
// changed catalogue reaches databases that are otherwise up to date.
QString digestCatalogoItensAcesso();
// Inserts missing items and brings changed ones up to date (by ItemID).
void seedItensAcesso(data::SqlConnection& c);

} // namespace talvane

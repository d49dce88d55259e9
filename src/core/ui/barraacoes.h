#pragma once
// A window's row of commands: one tool button per action (text, and the
// theme's picture for the standard commands, see actionButton), named
// by the pair's second member, left-aligned; a null action leaves a gap.
//
//     l->addWidget(ui::barraAcoes(this, "pnlBotoes", {{actNovo, "spdNovo"}, {nullptr, ""}, {actExcluir, "spdExcluir"}}));

#include <QList>
#include <QString>

#include <utility>

class QAction;
class QWidget;

namespace talvane::ui {

QWidget* barraAcoes(QWidget* pai, const QString& nome, const QList<std::pair<QAction*, const char*>>& acoes);

// The bar of a detail of the record (a list with its own Novo, Salvar,
// Cancelar, Excluir): `pai` holds the bar and the list, and the bar's
// commands answer their access keys only while the focus is inside it (see
// comandosDeDetalhe), so that the same letter typed from a field of the
// record runs the record's command.
QWidget* barraDeDetalhe(QWidget* pai, const QString& nome, const QList<std::pair<QAction*, const char*>>& acoes);

} // namespace talvane::ui

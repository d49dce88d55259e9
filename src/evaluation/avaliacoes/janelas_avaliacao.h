#pragma once
// How the main window's commands create the evaluation windows, and the
// stand-alone access items the evaluation window reads by id.

#include "core/access/itens.h"

#include <vector>

class QWidget;

namespace talvane {
struct Sessao;
}

namespace talvane::evaluation {

QWidget* criaFormatoRespostas(QWidget* dono, Sessao& sessao);
QWidget* criaAvaliacaoDesempenho(QWidget* dono, Sessao& sessao);
// Items 149 (answers may be viewed) and 150 (invitations may be requested and
// questionnaires answered from the client); the window reads them by id and
// grants each only at level 1.
std::vector<ItemAcesso> itensAvaliacaoDesempenho();

} // namespace talvane::evaluation

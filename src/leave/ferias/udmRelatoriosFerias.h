#pragma once
// The in-memory team lists of the vacation reports' windows: the team report's
// teams with vacations (TdmRelatorioFerias2, read with the report's rows) and
// the planned vacations report's teams with members to mark, all marked to
// start (TdmRelatorioFeriasProgramacao). The windows bind onto them.

#include "core/access/sessao.h"
#include "leave/ferias/feriasequipe.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmRelatorioFerias2 : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioFerias2(QObject* parent = nullptr);

    data::ClientDataSet* cdsEquipe;   // EquipeID, Nome

    // Reads the company's teams with their vacations into `dados` and lists the teams.
    void carrega(Sessao& sessao, leave::DadosFeriasEquipe& dados);
};

class TdmRelatorioFeriasProgramacao : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioFeriasProgramacao(QObject* parent = nullptr);

    data::ClientDataSet* cdsEquipe;   // icalcSelecionado, EquipeID, Nome

    // The company's teams with members by name, each marked.
    void carrega(Sessao& sessao);
    // Toggles the current team's mark.
    void alterna();
    // Marks or unmarks every team, staying on the current one.
    void marcaTodas(bool marcar);
    // The marked teams' keys and names, in list order; the list stays on its row.
    void marcadas(QList<int>& equipes, QStringList& nomes);
};

} // namespace talvane

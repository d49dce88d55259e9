#pragma once
// The datasets of "Metas e Indicadores de Performance": the packages the
// signed-in user may see (with each one's share of steps done and what is
// left of its time), the analysts' names, and the chosen package's meetings,
// tasks and lessons, all read-only. The window (ufrmDesenvolvimentoEquipes)
// binds onto them.

#include "core/access/sessao.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmDesenvolvimentoEquipes : public QObject {
    Q_OBJECT
public:
    explicit TdmDesenvolvimentoEquipes(Sessao& sessao, QObject* parent = nullptr);
    ~TdmDesenvolvimentoEquipes() override;

    // cdsGestaoEncontro: the packages, with calcPorcentagem, calcDiasRestam and lkAnalistaVorstico.
    data::ClientDataSet *cdsGestaoEncontro, *cdsAnalistaVorstico, *cdsGEE, *cdsGEET, *cdsGEEL;

    // Opens the analysts and the packages of the session's company and user.
    void abrePacotes();
    // The server's day read with the packages.
    QDate hoje() const { return agora_.date(); }
    // The tasks of package `GE` in the chosen situation, those of meetings
    // from `inicio` to `fim` (whole days) only when `filtraData`.
    void abreTarefas(int GE, bool filtraData, teams::consultas::SituacaoTarefa situacao, const QDate& inicio,
                     const QDate& fim);
    // The lessons of package `GE`.
    void abreLicoes(int GE);

private:
    Sessao& sessao_;
    QDateTime agora_;   // the server's, read with the list
    QHash<int, int> passos_;
};

} // namespace talvane

#pragma once
// The datasets of "Gestão de Férias": the company's active employees (or a
// team's) with every count worked out from the run's vacation module and
// their teams' text, one employee's acquisition periods with their balance
// and status, that employee's bookings (deleted one at a time, applied at
// once) and the teams with members. The window (ufrmGestaoFeriasFinal) binds
// onto them.

#include "core/access/sessao.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFerias;

class TdmGestaoFeriasFinal : public QObject {
    Q_OBJECT
public:
    TdmGestaoFeriasFinal(Sessao& sessao, TdmFerias& ferias, QObject* parent = nullptr);

    // The teams text of an employee: "Líder da A, B e C"; "Sem Equipe".
    // Rows are (EquipeID, team name, member, leader) in membership-list order.
    struct Membro {
        int EquipeID = 0;
        QString Nome;
        int ColaboradorID = 0;
        int Lider = 0;
    };
    static QString textoEquipes(const QList<Membro>& membros, int ColaboradorID);

    data::ClientDataSet* cdsColaborador;   // employees with the counts (calc*, icalc*) and icalcEquipe
    data::ClientDataSet* cdsCF;            // one employee's periods (named cdsCFColaborador)
    data::ClientDataSet* cdsCFG;           // that employee's bookings (named cdsCFGColaborador)
    data::ClientDataSet* cdsEquipe;        // teams with members

    // The teams with members, then the memberships the teams text is built from.
    void abreEquipes();
    // The employees of team `EquipeID` (0: all), the counts at one moment.
    void abreColaboradores(int EquipeID);
    // The employees read again, the counts at one moment (a list a failed read
    // left closed is read again).
    void reabreColaboradores();
    // The periods of `ColaboradorID`, staying on the current period.
    void abrePeriodos(int ColaboradorID);
    // The bookings of `ColaboradorID`.
    void abreGozos(int ColaboradorID);
    // Deletes the current booking at once; one the database refused stays listed.
    void excluiGozoAtual();

private:
    void calculaColaborador(data::ClientDataSet& ds);
    void calculaPeriodo(data::ClientDataSet& ds);

    Sessao& sessao_;
    TdmFerias& ferias_;
    QList<Membro> membros_;
    QHash<int, QString> equipes_;     // ColaboradorID -> teams text
};

} // namespace talvane

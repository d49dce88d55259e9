#pragma once
// Data of the collective salary adjustment: the active employees of the
// signed-in company (or of one team) with their per-row values answered
// from lookups read once per load (adjustments, team memberships, career
// levels), the teams offered, the banner of the last agreement, and the
// application of a simulation in one transaction.

#include "payroll/reajuste/reajustecoletivo.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

struct Sessao;

class TdmReajusteSalarial : public QObject {
    Q_OBJECT
public:
    explicit TdmReajusteSalarial(Sessao& sessao, QObject* owner = nullptr);

    // Reads the list (ordered by Nome) for the whole company, or the members
    // of EquipeID when above 0, on the server's date; clears selections and
    // simulations.
    void carrega(int EquipeID = 0);

    std::vector<payroll::LinhaReajusteColetivo> linhas;
    payroll::NiveisPorCargo niveis;   // the company's career levels by position
    QDate hoje;

    // Teams of the company with at least one active employee, by Nome.
    std::vector<std::pair<int, QString>> equipes();

    struct UltimoDissidio {
        bool existe = false;
        QDateTime data;
        QString responsavel;
        double porcentagem = 0;
    };
    UltimoDissidio ultimoDissidio();

    // The team the list was read for (0: the whole company).
    int equipe() const { return equipe_; }

    // Writes the simulation of the selected rows among `visiveis` in one
    // transaction: per row the history, the employment's salary and the
    // person's level; the ReajusteLog row; for an agreement, every career
    // range of the company. Nothing stays written when a statement fails.
    // Then `linhas` and `niveis` hold what carrega() would read for the same
    // team (selections and simulations cleared). Returns the number of
    // employees adjusted.
    int aplica(const std::vector<int>& visiveis, double porcentagem, payroll::Motivo motivo);

    // An in-memory table of `colunas` text columns C1..Cn, one row per entry
    // of `linhas` (its texts in column order), for the spreadsheet export.
    std::unique_ptr<data::ClientDataSet> tabelaDeTextos(int colunas, const std::vector<QStringList>& linhas) const;

private:
    void leNiveis();

    Sessao& sessao_;
    int equipe_ = 0;
};

} // namespace talvane

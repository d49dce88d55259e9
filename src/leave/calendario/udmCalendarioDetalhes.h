#pragma once
// The rows of the calendar's "Eventos da Data" and detail windows, read while
// the window is created, whole-company, values bound: the ten lists of a date
// with their worked-out columns (TdmCalendarioVerTudo), a training's
// participants (TdmCalendarioDetalheTreinamento) and the one row a detail
// window shows (leave::detalhe::Linha). The windows bind onto them.

#include "core/access/sessao.h"
#include "core/data/sqlquery.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::leave::detalhe {

// The first row of `sql` with the values it names bound; a column reads null
// when the statement found no row.
class Linha {
public:
    Linha(const Sessao& sessao, const QString& sql, const QVariantMap& valores);
    QVariant operator()(const char* coluna) const;

private:
    data::SqlQuery q_;
};

// The row of each detail window, of the session's company: a person's birthday
// or company anniversary (`deCasa`), an occurrence, a loan's instalment.
Linha aniversario(const Sessao& sessao, bool deCasa, int ColaboradorID);
Linha ocorrencia(const Sessao& sessao, int id);
Linha parcela(const Sessao& sessao, int parcelaID);

} // namespace talvane::leave::detalhe

namespace talvane {

class TdmCalendarioVerTudo : public QObject {
    Q_OBJECT
public:
    TdmCalendarioVerTudo(Sessao& sessao, const QDate& dia, QObject* parent);

    // In tab order: cdsTreinamento, cdsAniversario, cdsAniversarioCasa,
    // cdsOcorrencia, cdsEmprestimo, cdsExperiencia, cdsFerias, cdsExames,
    // cdsCNH, cdsPlanoCarreira; open and read-only.
    QList<data::ClientDataSet*> listas;
};

class TdmCalendarioDetalheTreinamento : public QObject {
    Q_OBJECT
public:
    TdmCalendarioDetalheTreinamento(Sessao& sessao, int TreinamentoID, QObject* parent);

    // The training's own row.
    leave::detalhe::Linha treinamento;
    // Its participants, open and read-only.
    data::ClientDataSet* cdsParticipantes;
};

} // namespace talvane

#pragma once
// The company's holidays: the kinds and their colours, the copy of a year's
// holidays to another year and the import of the national holidays fetched
// from the public-holiday service. Functions of a connection; each write runs
// in one transaction.

#include "core/access/sessao.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// The kinds of a holiday ('N' national, 'E' state, 'M' municipal; empty until classified).
inline const QString kFeriadoNacional = QStringLiteral("N");
inline const QString kFeriadoEstadual = QStringLiteral("E");
inline const QString kFeriadoMunicipal = QStringLiteral("M");

// The colour of a kind in the grids and legends; invalid for an empty or unknown kind.
QColor corTipoFeriado(const QString& tipo);

// The company's holidays of a year.
int contaFeriadosAno(data::SqlConnection& c, int empresaID, int ano);

// Copies every holiday of `de` to `para` in one statement, in one transaction:
// the date moves by whole years (29/02 becomes 28/02 in a year without it),
// `Ano` follows; title, observation, kind, state and city are kept. A holiday
// already present in the target year (same date and title) is not copied
// again. Returns the number of rows written.
int duplicaFeriados(data::SqlConnection& c, int empresaID, int de, int para);

// A holiday fetched from the public-holiday service.
struct FeriadoImportado {
    QString feriado;
    QDate data;
    QString descricao;
};

// Writes the given holidays as national holidays of the company (`Obs` the
// description, `Ano` the date's year), skipping a date and title the company
// already has and rows without a date, in one transaction. Returns the number written.
int importaFeriados(data::SqlConnection& c, int empresaID, const QList<FeriadoImportado>& feriados);

// The same on the session's central database, for the windows.
inline int contaFeriadosAno(const Sessao& s, int empresaID, int ano) { return contaFeriadosAno(*s.conexao, empresaID, ano); }
inline int duplicaFeriados(const Sessao& s, int empresaID, int de, int para) {
    return duplicaFeriados(*s.conexao, empresaID, de, para);
}
inline int importaFeriados(const Sessao& s, int empresaID, const QList<FeriadoImportado>& feriados) {
    return importaFeriados(*s.conexao, empresaID, feriados);
}

} // namespace talvane::leave

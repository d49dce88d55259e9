#pragma once
// A value the sweeps typed, and where it must be found afterwards: in its row
// of the database, or still in its dataset on screen.

#include "core/data/field.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane::test {

struct Digitado {
    QString campo;              // widget and field, for the report
    QString tabela, coluna;
    QStringList chaves;         // key columns of the row
    QVariantList valoresChave;  // empty: a new row, found by a key above `acima`
    qint64 acima = 0;
    QVariant esperado;
    data::FieldType tipo = data::FieldType::String;
    bool soDigitos = false;     // a masked text: the digits are compared
    QPointer<data::ClientDataSet> ds;
};

// The value `v` is what was typed (dates by day, numbers to the cent, texts
// without case or surrounding blanks).
bool igual(const Digitado& d, const QVariant& v);

// The highest value of a single key column of `tabela` (-1: none or composite).
qint64 maiorChave(data::SqlConnection& c, const QString& tabela, const QStringList& chaves);

// The field's row as it stands now, for finding it again: its table and
// column, its key (or, for a new row, the highest key before it).
Digitado registraCampo(data::SqlConnection& c, data::Field* f, const QString& campo, bool soDigitos);

// Empty when the database holds what was typed in its row; else what it holds.
QString procura(data::SqlConnection& c, const Digitado& d);

// After a save: empty when the dataset typed into still stands on the row
// typed into (by its key; a new row by a key above the highest before it),
// or when there is nothing to compare (no key, a dataset closed or gone);
// else what it stands on instead.
QString registroNaTela(const Digitado& d);

} // namespace talvane::test

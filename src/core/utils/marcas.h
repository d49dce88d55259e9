#pragma once
// Choice lists: in-memory datasets whose rows the user ticks (a boolean
// column, "icalcSelecionado" unless told) to hand a choice to a report or a
// command. The ticks are never written anywhere.

#include <QList>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::utils {

inline const QString kMarca = QStringLiteral("icalcSelecionado");

// Ticks or unticks the current row; nothing on an inactive or empty list.
void alternaMarca(data::ClientDataSet* ds, const QString& campo = kMarca);
// Ticks (or unticks) every row as the list is filtered; the current row stays current.
void marcaTodas(data::ClientDataSet* ds, bool marcar, const QString& campo = kMarca);
// The values of `chave` of the ticked rows, in the list's order as it is
// filtered; the current row stays current.
QList<int> chavesMarcadas(data::ClientDataSet* ds, const QString& chave, const QString& campo = kMarca);

} // namespace talvane::utils

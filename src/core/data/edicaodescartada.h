#pragma once
// A dataset closed (or closed to be opened again) while its current record
// holds a change nobody posted or cancelled loses what was typed into it. The
// tests install a warning here and fail the test that made such a close; the
// programs install none and the close stays as it is. A cancel before the
// close is a deliberate discard and is not reported.

#include <QStringList>

namespace talvane::data {

class ClientDataSet;

// The dataset being closed and the fields whose typed values the close throws away.
using AvisoEdicaoDescartada = void (*)(const ClientDataSet& conjunto, const QStringList& campos);

// Installs the warning (null: none, the default).
void defineAvisoEdicaoDescartada(AvisoEdicaoDescartada aviso);

} // namespace talvane::data

#pragma once
// The choice lists of the exam dialogs (insert and extension): filled from a
// statement of ids and texts, and set on an id.

#include "core/access/sessao.h"

#include <QString>
#include <QVariant>

class QComboBox;

namespace talvane::leave::ocupacional {

// Fills a combo box from a statement's id and text columns (the company bound
// as :EmpresaID where the statement names it); the first item may be "none".
void enche(QComboBox* cb, const Sessao& sessao, const QString& sql, int EmpresaID, bool vazio);
// Shows the item of `id`; without it, the "none" item when there is one.
void escolhe(QComboBox* cb, const QVariant& id);

} // namespace talvane::leave::ocupacional

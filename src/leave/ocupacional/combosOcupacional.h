#pragma once
// The choice lists of the exam dialogs (insert and extension): filled from the
// lists their module reads (udmGestaoOcupacional), and set on an id.

#include "leave/ocupacional/udmGestaoOcupacional.h"

#include <QList>
#include <QVariant>

class QComboBox;

namespace talvane::leave::ocupacional {

// Fills a combo box with the items' texts, their ids as data; the first item
// may be "none".
void enche(QComboBox* cb, const QList<Opcao>& itens, bool vazio);
// Shows the item of `id`; without it, the "none" item when there is one.
void escolhe(QComboBox* cb, const QVariant& id);

} // namespace talvane::leave::ocupacional

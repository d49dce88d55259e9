/*
 * Fills combo boxes and selects by id; null item data marks "none".
 */
#include "leave/ocupacional/combosOcupacional.h"


#include <QComboBox>

namespace talvane::leave::ocupacional {

void enche(QComboBox* cb, const QList<Opcao>& itens, bool vazio) {
    cb->clear();
    if (vazio) cb->addItem(QString(), QVariant());
    for (const Opcao& o : itens) cb->addItem(o.texto, o.id);
}

void escolhe(QComboBox* cb, const QVariant& id) {
    const int i = id.isNull() ? -1 : cb->findData(id.toInt());
    // An unknown id falls back to "none" at index 0, otherwise to no selection.
    cb->setCurrentIndex(i < 0 ? (cb->count() > 0 && cb->itemData(0).isNull() ? 0 : -1) : i);
}

} // namespace talvane::leave::ocupacional

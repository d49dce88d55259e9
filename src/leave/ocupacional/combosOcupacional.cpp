#include "leave/ocupacional/combosOcupacional.h"

#include "core/data/sqlquery.h"
#include "leave/conjuntos.h"

#include <QComboBox>

namespace talvane::leave::ocupacional {

void enche(QComboBox* cb, const Sessao& sessao, const QString& sql, int EmpresaID, bool vazio) {
    cb->clear();
    if (vazio) cb->addItem(QString(), QVariant());
    data::SqlQuery q = leave::consulta(sessao, sql, {{QStringLiteral("EmpresaID"), EmpresaID}});
    for (; !q.eof(); q.next()) cb->addItem(q.value(1).toString(), q.value(0));
}

void escolhe(QComboBox* cb, const QVariant& id) {
    const int i = id.isNull() ? -1 : cb->findData(id.toInt());
    cb->setCurrentIndex(i < 0 ? (cb->count() > 0 && cb->itemData(0).isNull() ? 0 : -1) : i);
}

} // namespace talvane::leave::ocupacional

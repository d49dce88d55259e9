#pragma once
// A list the user ticks rows of, held in memory by a data module: the tick
// (icalcSelecionado) first, then the module's own columns; made empty.

#include "core/data/field.h"

#include <QList>
#include <QString>

class QObject;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

struct ColunaLista {
    QString nome;
    data::FieldType tipo;
    int tamanho = 0;   // 0: the type's own
};

data::ClientDataSet* listaMarcavel(QObject* dono, const QString& nome, const QList<ColunaLista>& colunas);

} // namespace talvane::profiles

#pragma once
// In-memory lists with a mark per row, as the stock and PPE selection windows
// use them: built from rows read once, filtered in memory, marks toggled by a
// double click and collected over the whole list whatever filter is shown.

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QObject;
class QWidget;

namespace talvane::data {
class ClientDataSet;
enum class FieldType;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane::leave {

// The mark column of the lists.
inline const QString kMarca = QStringLiteral("icalcSelecionado");
// A dataset of the given fields (texts of 150 characters), empty and open.
data::ClientDataSet* listaMemoria(QObject* dono, const QString& nome, const QList<std::pair<QString, data::FieldType>>& campos);
// Appends a row with the values in field order.
void adicionaLinha(data::ClientDataSet* ds, const QVariantList& valores);
// Toggles the Boolean `campo` of the current row; nothing on an empty list.
void alternaMarca(data::ClientDataSet* ds, const QString& campo = kMarca);
// The values of `chave` of the marked rows, over every row (the filter is
// lifted while they are read and the current row found again).
QList<QVariant> marcados(data::ClientDataSet* ds, const QString& chave, const QString& campo = kMarca);
// A read-only grid over `ds` whose title clicks do not sort.
ui::DBGrid* gradeMarcavel(QWidget* pai, const QString& nome, data::ClientDataSet* ds);

} // namespace talvane::leave

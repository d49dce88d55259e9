#pragma once
// The datasets of the stock item editor ("Adicionar Item") and the item's
// rule: the item (a new one belongs to the company and is no PPE) and the
// company's stock categories by title. A save is checked by validaItem
// ("Atenção" with its text, the editor of the field refused told), stored
// normalised (normalizaItem) and applied at once. The window
// (ufrmControleEstoqueAddItem) binds onto them.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmControleEstoqueAddItem : public QObject {
    Q_OBJECT
public:
    explicit TdmControleEstoqueAddItem(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsItem;
    data::ClientDataSet* cdsCategoria;   // CategoriaID, Titulo

    // Opens the categories and item `EstoqueItemID` to edit, or a new item.
    void abre(bool Editar, int EstoqueItemID);
    // Reads the categories again (after their register closes).
    void reabreCategorias();
    // Saves the item with `categoria` (none for 0) and the PPE choice: false
    // after a refusal or when the database refused the write.
    bool salva(int categoria, bool epi);

    // Told what was refused, its field "Titulo", "EstoqueMinimo", "Unidade",
    // "CodigoEPI" or "VidaEPI"; the save then returns false.
    data::AoRecusar aoRecusar;

private:
    Sessao& sessao_;
};

} // namespace talvane

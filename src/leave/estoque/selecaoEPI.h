#pragma once
// What the protective-equipment printouts' selection windows share: the mark
// column, the bold headings, the name search and the list of active
// employees to mark (the receipt's and the uniform declaration's).

#include "core/access/sessao.h"
#include "core/ui/formkit.h"
#include "leave/estoque/udmRelatoriosEstoque.h"
#include "leave/listamarcavel.h"
#include "leave/mensagens.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QLabel;
class QWidget;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane::leave::epi {

// The mark column of the selection lists (listamarcavel.h).
using leave::kMarca;

// "Atenção" with the text, as an information box (mensagens.h).
using leave::atencao;
// A bold label.
QLabel* cabecalho(QWidget* pai, const QString& texto);
// Names containing the text, case ignored; empty text: every row.
void filtraNome(data::ClientDataSet* ds, const QString& texto);
// The search line's options ("Limpar").
ui::OpcoesBusca opcoesBusca();

// The declarations' list of active employees to mark: the name search above
// it, the count under it; a double click runs `alterna`.
struct ListaAtivos {
    TdmColaboradoresAtivos* modulo;   // fills `dados` (enche)
    data::ClientDataSet* dados;
    ui::LinhaBusca busca;
    ui::DBGrid* grade;
    QLabel* total;
    std::function<void()> conta;   // writes the count under the grid
};
ListaAtivos listaAtivos(QWidget* janela, const QString& rotuloBusca, int larguraNome, std::function<void()> alterna);

QList<int> inteiros(const QList<QVariant>& v);

} // namespace talvane::leave::epi

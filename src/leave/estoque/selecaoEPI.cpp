/*
 * Builds the parts the selection windows share: a heading, a name search and a list of employees
 * to mark. listaAtivos joins them, so that typing filters the dataset and then rewrites the count.
 * No rows are read here: the window fills the dataset through `modulo`, then calls `conta` to show
 * a count before any typing.
 */
#include "leave/estoque/selecaoEPI.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "leave/listamarcavel.h"

#include <QLabel>
#include <QLineEdit>

namespace talvane::leave::epi {

using data::ClientDataSet;
using data::FieldType;

QLabel* cabecalho(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void filtraNome(ClientDataSet* ds, const QString& texto) {
    const QString alvo = texto.trimmed();
    ds->setFiltered(false);
    if (alvo.isEmpty()) return;
    // The predicate holds its own copy of `alvo` because it still runs after this call has
    // returned.
    ds->setFilterPredicate(
        [alvo](ClientDataSet& d) { return data::contemTexto(d.fieldByName(QStringLiteral("Nome")).asString(), alvo); });
    ds->setFiltered(true);
}

ui::OpcoesBusca opcoesBusca() {
    ui::OpcoesBusca o;
    o.textoLimpar = QStringLiteral("Limpar");
    o.nomeLimpar = QStringLiteral("btnLimpar");
    return o;
}

ListaAtivos listaAtivos(QWidget* janela, const QString& rotuloBusca, int larguraNome, std::function<void()> alterna) {
    ListaAtivos l;
    l.modulo = new TdmColaboradoresAtivos(janela);
    l.dados = l.modulo->cdsColaborador;
    l.busca = ui::linhaBusca(janela, opcoesBusca());
    l.busca.rotulo->setText(rotuloBusca);
    l.grade = leave::gradeMarcavel(janela, QStringLiteral("dbgColaborador"), l.dados);
    l.grade->setColumns({{kMarca, QStringLiteral("Selecionado"), 90}, {QStringLiteral("Nome"), QStringLiteral("Nome"), larguraNome}});
    l.total = ui::rotulo(janela, QString(), QStringLiteral("lblTotal"));
    // Copies the two pointers instead of referring to `l`, which is a local returned by value
    // while this function lives on in the search handler.
    l.conta = [dados = l.dados, total = l.total] {
        total->setText(QStringLiteral("Total de %1 Colaborador(es)   ").arg(dados->recordCount()));
    };
    QObject::connect(l.busca.busca, &QLineEdit::textChanged, janela, [dados = l.dados, conta = l.conta](const QString& t) {
        ui::executa([&] { filtraNome(dados, t); });
        conta();
    });
    ui::aoDuploCliqueRegistro(l.grade, access::Tag::Nenhuma, std::move(alterna));
    return l;
}

// Order and duplicates are kept; a value that doesn't convert to a number becomes 0.
QList<int> inteiros(const QList<QVariant>& v) {
    QList<int> out;
    for (const QVariant& x : v) out.append(x.toInt());
    return out;
}

} // namespace talvane::leave::epi

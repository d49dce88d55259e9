/*
 * Loads one stock item, or starts a blank one, beside the company's category list, and writes it
 * back once it passes the item rule. The constructor builds both datasets, abre opens them, and
 * salva works on the record that is then current in cdsItem. salva copies the typed values into a
 * plain struct, has it checked and normalised, and copies the result back before posting. abre
 * must come first: salva and reabreCategorias rely on the parameters and the record it set up.
 */
#include "leave/estoque/udmControleEstoqueAddItem.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/estoque/estoque.h"
#include "leave/mensagens.h"

namespace talvane {

using data::ClientDataSet;

TdmControleEstoqueAddItem::TdmControleEstoqueAddItem(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmControleEstoqueAddItem"));
    cdsItem = leave::conjunto(this, sessao, QStringLiteral("cdsItem"), leave::consultas::itemEstoque());
    cdsItem->setUpdateTable(QStringLiteral("EstoqueItem"));
    cdsItem->setKeyFields(QStringLiteral("EstoqueItemID"));
    cdsCategoria = leave::conjunto(this, sessao, QStringLiteral("cdsCategoria"), leave::consultas::categoriasEstoque());
    cdsCategoria->setReadOnly(true);
}

void TdmControleEstoqueAddItem::abre(bool Editar, int EstoqueItemID) {
    cdsCategoria->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsCategoria->open();
    // For a new item the id passed in is ignored and 0 is used, so a caller may hand over the id
    // of the item selected in its list.
    cdsItem->setParam(QStringLiteral("EstoqueItemID"), Editar ? EstoqueItemID : 0);
    cdsItem->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsItem->open();
    if (!Editar) {
        cdsItem->append();
        cdsItem->fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        cdsItem->fieldByName(QStringLiteral("EPI")).setValue(false);
    }
}

void TdmControleEstoqueAddItem::reabreCategorias() {
    // EmpresaID is not set again: the reopening relies on the parameter abre gave the dataset.
    cdsCategoria->close();
    cdsCategoria->open();
}

bool TdmControleEstoqueAddItem::salva(int categoria, bool epi) {
    // abre only opens an existing item, so it enters edit mode here when nothing was typed yet; a
    // new one is already being inserted.
    if (!cdsItem->isEditing()) cdsItem->edit();
    if (categoria > 0) cdsItem->fieldByName(QStringLiteral("CategoriaID")).setValue(categoria);
    leave::ItemEstoque item;
    item.Titulo = cdsItem->fieldByName(QStringLiteral("Titulo")).asString();
    item.EstoqueMinimo = cdsItem->fieldByName(QStringLiteral("EstoqueMinimo")).value();
    item.Unidade = cdsItem->fieldByName(QStringLiteral("Unidade")).asString();
    // The PPE choice comes from the caller, and the EPI field is written only after the check has
    // passed.
    item.EPI = epi;
    item.CodigoEPI = cdsItem->fieldByName(QStringLiteral("CodigoEPI")).asString();
    item.VidaEPI = cdsItem->fieldByName(QStringLiteral("VidaEPI")).value();
    if (const auto recusa = leave::validaItem(item)) {
        // A refusal posts nothing and cancels nothing: the typed values stay in the record, to be
        // corrected and saved again.
        if (aoRecusar) aoRecusar(*recusa);
        return false;
    }
    item = leave::normalizaItem(item);
    cdsItem->fieldByName(QStringLiteral("Unidade")).setValue(item.Unidade);
    cdsItem->fieldByName(QStringLiteral("EPI")).setValue(item.EPI);
    // The code is kept for PPE only: with EPI false the field becomes null, even when something
    // was typed.
    cdsItem->fieldByName(QStringLiteral("CodigoEPI")).setValue(item.EPI ? QVariant(item.CodigoEPI) : QVariant());
    cdsItem->fieldByName(QStringLiteral("VidaEPI")).setValue(item.VidaEPI);
    cdsItem->post();
    // The post above changes only the local record; this call sends it to the database, and a
    // result other than 0 makes the save fail.
    return cdsItem->applyUpdates(0) == 0;
}

} // namespace talvane

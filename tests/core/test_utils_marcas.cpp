// Choice lists (core/utils/marcas.h): ticks follow the list as the user sees
// it (filtered), the current row stays where it was, and an empty or closed
// list is left alone.

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/utils/marcas.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;

namespace {

// Five rows, ID 1..5, Grupo 1 for the odd ones, unticked; current: ID 3.
void fillChoice(ClientDataSet& ds) {
    ds.addField(utils::kMarca, FieldType::Boolean);
    ds.addField("ID", FieldType::Integer);
    ds.addField("Grupo", FieldType::Integer);
    ds.createDataSet();
    for (int id = 1; id <= 5; ++id) {
        ds.append();
        ds[utils::kMarca].setValue(false);
        ds["ID"].setAsInteger(id);
        ds["Grupo"].setAsInteger(id % 2);
        ds.post();
    }
    ds.mergeChangeLog();
    ds.locate("ID", 3);
}

} // namespace

TEST(MarcasTest, TickingFollowsTheFilterAndKeepsTheCurrentRow) {
    ClientDataSet ds(nullptr, "cdsEscolha");
    fillChoice(ds);
    ds.setFilter("Grupo=1");
    ds.setFiltered(true);
    ds.locate("ID", 3);

    utils::marcaTodas(&ds, true);
    EXPECT_EQ(ds["ID"].asInteger(), 3);
    EXPECT_EQ(utils::chavesMarcadas(&ds, "ID"), (QList<int>{1, 3, 5}));
    EXPECT_EQ(ds["ID"].asInteger(), 3);
    EXPECT_EQ(ds.changeCount(), 0) << "ticks are never pending changes";

    // The hidden rows were not ticked: shown again, they stay out of the choice.
    ds.setFiltered(false);
    ds.locate("ID", 2);
    EXPECT_EQ(utils::chavesMarcadas(&ds, "ID"), (QList<int>{1, 3, 5}));
    utils::alternaMarca(&ds);
    EXPECT_EQ(utils::chavesMarcadas(&ds, "ID"), (QList<int>{1, 2, 3, 5}));
    utils::alternaMarca(&ds);
    utils::marcaTodas(&ds, false);
    EXPECT_TRUE(utils::chavesMarcadas(&ds, "ID").isEmpty());
    EXPECT_EQ(ds["ID"].asInteger(), 2);
}

TEST(MarcasTest, EmptyOrClosedListsAreLeftAlone) {
    ClientDataSet vazia(nullptr, "cdsVazia");
    vazia.addField(utils::kMarca, FieldType::Boolean);
    vazia.addField("ID", FieldType::Integer);
    vazia.createDataSet();
    utils::alternaMarca(&vazia);
    utils::marcaTodas(&vazia, true);
    EXPECT_TRUE(utils::chavesMarcadas(&vazia, "ID").isEmpty());
    EXPECT_EQ(vazia.recordCount(), 0);

    ClientDataSet fechada(nullptr, "cdsFechada");
    fillChoice(fechada);
    fechada.close();
    utils::alternaMarca(&fechada);
    utils::marcaTodas(&fechada, true);
    EXPECT_TRUE(utils::chavesMarcadas(&fechada, "ID").isEmpty());
}

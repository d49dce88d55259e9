// Banded reports reading client datasets: field texts as the dataset shows
// them, master/detail through a filter, and the dataset left as it was.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/report/bandedreport.h"
#include "core/report/datasetsource.h"
#include "conjuntos.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace talvane::report;
using talvane::data::ClientDataSet;
using talvane::data::FieldType;

namespace {

using talvane::test::addRow;

} // namespace

// Runs a team list with its people nested under it from two in-memory datasets, then checks the
// page texts in drawing order and the state the datasets are left in. The link between the lists
// is a filter that a callback sets on the people for each team row.
TEST(ReportDataSet, ListsDatasetRowsAndReturnsToTheCurrentRecord) {
    ClientDataSet teams;
    teams.addField("EquipeID", FieldType::Integer);
    teams.addField("Nome", FieldType::String, 60);
    teams.createDataSet();
    addRow(teams, {1, "Vendas"});
    addRow(teams, {2, "Compras"});

    ClientDataSet people;
    people.addField("EquipeID", FieldType::Integer);
    people.addField("Nome", FieldType::String, 60);
    people.addField("Admissao", FieldType::Date);
    people.addField("Salario", FieldType::Currency);
    people.createDataSet();
    addRow(people, {1, "Ana", QDate(2020, 2, 3), 3000.0});
    addRow(people, {2, "Caio", QDate(2021, 4, 5), 2000.0});
    addRow(people, {1, "Bia", QDate(2022, 6, 7), 1500.5});

    teams.setRecNo(2);
    people.setRecNo(1);

    // The report is given the addresses of these sources, so they are declared before it and
    // outlive it.
    DataSetSource teamRows(teams), personRows(people);
    BandedReport r;
    ListBand& master = r.addList(&teamRows);
    master.detail().height = 0.6;
    master.detail().field(1, 0, "nome");                 // names are case-insensitive
    // The callback filters the same dataset that personRows reads: for Vendas the filter is
    // "EquipeID=1", which leaves Ana and Bia.
    ListBand& detail = master.addChild(&personRows, [&](const RowSource& m) {
        people.setFilter("EquipeID=" + m.value("EquipeID").toString());
        people.setFiltered(true);
    });
    detail.detail().height = 0.5;
    detail.detail().field(2, 0, "Nome");
    detail.detail().field(6, 0, "Admissao");
    detail.detail().field(12, 0, "Salario", FontSpec(), Align::Right);
    detail.footer.height = 0.5;
    // QString::number ignores the locale, so totals read "4500.50" while the Salario field shows
    // "3.000,00".
    detail.footer.total(Aggregate::Sum, 12, 0, "Salario", FontSpec(), Align::Right).format = [](const QVariant& v) {
        return QString::number(v.toDouble(), 'f', 2);
    };

    ASSERT_TRUE(r.generate());
    const QStringList texts = r.document().pageTexts(0);
    // Vendas gives 1 name, 2 people of 3 fields and 1 total, 8 texts; Compras gives 1 + 3 + 1 = 5.
    ASSERT_EQ(texts.size(), 13);
    EXPECT_EQ(texts[0], "Vendas");
    EXPECT_EQ(texts[1], "Ana");
    EXPECT_EQ(texts[2], "03/02/2020");
    EXPECT_TRUE(texts[3].contains("3.000,00")) << texts[3].toStdString();
    EXPECT_EQ(texts[4], "Bia");
    EXPECT_EQ(texts[7], "4500.50");
    EXPECT_EQ(texts[8], "Compras");
    EXPECT_EQ(texts[9], "Caio");
    EXPECT_EQ(texts[12], "2000.00");

    // Listing began at Vendas although record 2 was current, and that position must come back.
    EXPECT_EQ(teams.recNo(), 2);
    EXPECT_FALSE(teams.controlsDisabled());
    EXPECT_FALSE(people.controlsDisabled());
}

TEST(ReportDataSet, MissingFieldFailsTheReportAndReleasesTheDataset) {
    ClientDataSet ds;
    ds.addField("Nome", FieldType::String, 60);
    ds.createDataSet();
    addRow(ds, {"Ana"});
    addRow(ds, {"Bia"});
    ds.setRecNo(2);

    DataSetSource rows(ds);
    BandedReport r;
    ListBand& list = r.addList(&rows);
    list.detail().height = 0.5;
    // The unknown name is accepted here; the error comes only from generate().
    list.detail().field(1, 0, "Cargo");
    EXPECT_THROW(r.generate(), talvane::data::DatabaseError);
    // These checks cover the exception path, where cleanup has to happen while the error
    // propagates.
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_EQ(ds.recNo(), 2);
}

/*
 * Feeds a list of a family's activity areas, each marked as linked or not to one position within
 * one career plan, and switches those links. One dataset holds the position's links and the other
 * the areas; marca turns the links into the id set vinculadas_, from which the calculated field
 * calcAdicionado is worked out. carrega must therefore read the links, run marca and only then
 * open the areas. alterna writes straight to the database and calls carrega again, so the marks
 * come from what was stored.
 */
#include "profiles/requisitos/udmOcupacaoTituloAreaAtividadeAdd.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"

namespace talvane::profiles {

using namespace talvane::data;

namespace {
const QString kArea = QStringLiteral("AreaAtividadeID");
}

// Only prepares the two datasets, with their filter and calculated field; no rows are read until
// carrega sets the parameters and opens them.
TdmOcupacaoTituloAreaAtividadeAdd::TdmOcupacaoTituloAreaAtividadeAdd(Sessao& sessao, int TituloPlanoCarreiraID, int FamiliaID,
                                                                     int TituloID, int EmpresaID, QObject* parent)
    : QObject(parent), sessao_(sessao), plano_(TituloPlanoCarreiraID), familia_(FamiliaID), titulo_(TituloID), empresa_(EmpresaID) {
    setObjectName(QStringLiteral("dmOcupacaoTituloAreaAtividadeAdd"));
    cdsTituloAreaAtividade = new ClientDataSet(this, QStringLiteral("cdsTituloAreaAtividade"));
    cdsTituloAreaAtividade->setConnection(sessao_.conexao);
    // Brings the position's links in all its plans, not just plano_, which is why marca compares
    // the plan row by row. The join with Titulo is there to hold the position to the company.
    cdsTituloAreaAtividade->setCommandText(QStringLiteral(
        "SELECT taa.TituloAreaAtividadeID, taa.TituloID, taa.AreaAtividadeID, taa.TituloPlanoCarreiraID, a.Area "
        "FROM TituloAreaAtividade taa "
        "JOIN Titulo t ON t.TituloID = taa.TituloID "
        "JOIN AreaAtividade a ON a.AreaAtividadeID = taa.AreaAtividadeID "
        "WHERE taa.TituloID = :TituloID AND t.EmpresaID = :EmpresaID "
        "ORDER BY a.Area COLLATE PTBR"));
    cdsTituloAreaAtividade->setIndexFieldNames(QStringLiteral("Area"));
    // Both datasets are read-only because links are written by the SQL in alterna, not through the
    // rows.
    cdsTituloAreaAtividade->setReadOnly(true);

    cdsAreaAtividade = new ClientDataSet(this, QStringLiteral("cdsAreaAtividade"));
    cdsAreaAtividade->setConnection(sessao_.conexao);
    cdsAreaAtividade->setCommandText(
        QStringLiteral("SELECT AreaAtividadeID, FamiliaID, Area FROM AreaAtividade "
                       "WHERE FamiliaID = :FamiliaID AND EmpresaID = :EmpresaID ORDER BY Area COLLATE PTBR"));
    cdsAreaAtividade->setIndexFieldNames(QStringLiteral("Area"));
    cdsAreaAtividade->setReadOnly(true);
    cdsAreaAtividade->addCalculatedField(QStringLiteral("calcAdicionado"), FieldType::Boolean);
    // Looks the area up in vinculadas_, so the mark is only as fresh as the last run of marca.
    cdsAreaAtividade->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcAdicionado")).setValue(vinculadas_.contains(ds.fieldByName(kArea).asInteger()));
    });
    // Reads busca_ at each test instead of a copy, so text set before the list is opened applies
    // as well. An empty search lets every area through.
    cdsAreaAtividade->setFilterPredicate([this](ClientDataSet& ds) {
        return busca_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Area")).asString(), busca_);
    });
    cdsAreaAtividade->setFiltered(true);
}

TdmOcupacaoTituloAreaAtividadeAdd::~TdmOcupacaoTituloAreaAtividadeAdd() = default;

// Rebuilds vinculadas_ from the links of this plan alone. With plano_ 7 and rows for area 4 in
// plan 7 and area 5 in plan 9, the set ends up holding just 4.
void TdmOcupacaoTituloAreaAtividadeAdd::marca() {
    vinculadas_.clear();
    // valueAt takes a column number, so both are looked up once before the loop; going by row
    // number also avoids moving the dataset's current record.
    const int area = cdsTituloAreaAtividade->fieldByName(kArea).index();
    const int plano = cdsTituloAreaAtividade->fieldByName(QStringLiteral("TituloPlanoCarreiraID")).index();
    // Every row, whatever the list shows.
    const bool filtrado = cdsTituloAreaAtividade->filtered();
    cdsTituloAreaAtividade->setFiltered(false);
    for (int i = 0; i < cdsTituloAreaAtividade->recordCount(); ++i)
        if (cdsTituloAreaAtividade->valueAt(i, plano).toInt() == plano_)
            vinculadas_.insert(cdsTituloAreaAtividade->valueAt(i, area).toInt());
    // Puts the filter back as it was found, on or off.
    cdsTituloAreaAtividade->setFiltered(filtrado);
}

// Reads both datasets again and returns to the area that was current, if there was one. It serves
// for the first load as well as for a refresh after a write.
void TdmOcupacaoTituloAreaAtividadeAdd::carrega() {
    // Taken before anything is closed, as closing loses the position; an invalid value means there
    // was no current row to return to.
    const QVariant atual =
        cdsAreaAtividade->active() && !cdsAreaAtividade->isEmpty() ? cdsAreaAtividade->fieldValue(kArea) : QVariant();
    cdsTituloAreaAtividade->close();
    cdsTituloAreaAtividade->setParam(QStringLiteral("TituloID"), titulo_);
    cdsTituloAreaAtividade->setParam(QStringLiteral("EmpresaID"), empresa_);
    cdsTituloAreaAtividade->open();
    // Has to come before the areas are opened, because their calculated field reads vinculadas_;
    // the other way round the marks would show the former links.
    marca();
    cdsAreaAtividade->close();
    cdsAreaAtividade->setParam(QStringLiteral("FamiliaID"), familia_);
    cdsAreaAtividade->setParam(QStringLiteral("EmpresaID"), empresa_);
    cdsAreaAtividade->open();
    if (atual.isValid()) cdsAreaAtividade->locate(kArea, atual);
}

// Keeps the trimmed text even when the list is closed, to be used at the next opening. On an open
// list the same predicate is set again, since the dataset cannot know that busca_ has changed.
void TdmOcupacaoTituloAreaAtividadeAdd::filtra(const QString& busca) {
    busca_ = busca.trimmed();
    if (!cdsAreaAtividade->active()) return;
    cdsAreaAtividade->setFilterPredicate([this](ClientDataSet& ds) {
        return busca_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Area")).asString(), busca_);
    });
}

// Tells whether the current area is linked, as the list shows it; a closed or empty list gives
// false instead of reading a missing row.
bool TdmOcupacaoTituloAreaAtividadeAdd::adicionado() const {
    return cdsAreaAtividade->active() && !cdsAreaAtividade->isEmpty() &&
           cdsAreaAtividade->fieldByName(QStringLiteral("calcAdicionado")).asBoolean();
}

// Removes the current area's link if it is marked and adds it otherwise. Returns false only when
// there is no current row; finding the link already stored still counts as true.
bool TdmOcupacaoTituloAreaAtividadeAdd::alterna() {
    if (!cdsAreaAtividade->active() || cdsAreaAtividade->isEmpty()) return false;
    // Copied now because carrega closes the dataset the value comes from.
    const int area = cdsAreaAtividade->fieldByName(kArea).asInteger();
    const QVariantMap p{{QStringLiteral("A"), area}, {QStringLiteral("T"), titulo_}, {QStringLiteral("P"), plano_}};
    SqlConnection& c = *sessao_.conexao;
    {
        // What the list shows decides; the database is asked again so that a
        // link another workstation wrote meanwhile is not written twice.
        Transaction t(c);
        // If the link has meanwhile been deleted elsewhere, the DELETE matches no row and the
        // reload simply shows the area as unlinked.
        if (adicionado()) {
            c.execute(QStringLiteral("DELETE FROM TituloAreaAtividade "
                                     "WHERE AreaAtividadeID = :A AND TituloID = :T AND TituloPlanoCarreiraID = :P"),
                      p);
        } else {
            // For an unmarked area a count of 1 means the link already exists: nothing is
            // inserted, and the reload brings the mark up to date.
            const int existentes = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TituloAreaAtividade "
                                                           "WHERE AreaAtividadeID = :A AND TituloID = :T AND TituloPlanoCarreiraID = :P"),
                                            p)
                                       .toInt();
            if (existentes == 0)
                c.execute(QStringLiteral("INSERT INTO TituloAreaAtividade (TituloID, AreaAtividadeID, TituloPlanoCarreiraID) "
                                         "VALUES (:T, :A, :P)"),
                          p);
        }
        // Committed before the block ends and carrega runs, so the reload happens outside the
        // transaction and reads the stored links.
        t.commit();
    }
    carrega();
    cdsAreaAtividade->locate(kArea, area);
    return true;
}

} // namespace talvane::profiles

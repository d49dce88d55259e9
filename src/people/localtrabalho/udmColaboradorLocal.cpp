/*
 * Holds the data behind an employee's work-location history: a read-only list of the company's
 * locations, and the employee's own rows, which look up their titles in that list. carrega() sets
 * the current employee, and the dataset events use that id to fill in new rows or to stop an
 * insert. A post is checked first and then written straight away by the afterPost event, so little
 * stays pending between calls.
 */
#include "people/localtrabalho/udmColaboradorLocal.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"

namespace talvane {

using namespace talvane::data;

TdmColaboradorLocal::TdmColaboradorLocal(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmColaboradorLocal"));
    cdsLT = new ClientDataSet(this, QStringLiteral("cdsLT"));
    cdsLT->setObjectName(QStringLiteral("cdsLT"));
    cdsLT->setConnection(sessao.conexao);
    cdsLT->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, Titulo FROM LocalTrabalho WHERE EmpresaID = :EmpresaID "
                                         "ORDER BY Titulo COLLATE PTBR"));
    cdsLT->setReadOnly(true);

    cdsCLT = new ClientDataSet(this, QStringLiteral("cdsCLT"));
    cdsCLT->setObjectName(QStringLiteral("cdsCLT"));
    cdsCLT->setConnection(sessao.conexao);
    // Rows without a start date get 1 in the CASE and dated rows get 0, so undated rows come last;
    // equal starts fall back to the higher row id first. The join is there for the company filter:
    // an employee of another company yields no rows.
    cdsCLT->setCommandText(QStringLiteral(
        "SELECT cl.ColaboradorLocalTrabalhoID, cl.LocalTrabalhoID, cl.ColaboradorID, cl.DataInicio, cl.DataTermino, cl.Obs "
        "FROM ColaboradorLocalTrabalho cl JOIN Colaborador c ON c.ColaboradorID = cl.ColaboradorID "
        "WHERE cl.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID "
        "ORDER BY CASE WHEN cl.DataInicio IS NULL THEN 1 ELSE 0 END, cl.DataInicio DESC, "
        "cl.ColaboradorLocalTrabalhoID DESC"));
    // The query reads two tables, so the one to write and its key are named here.
    cdsCLT->setUpdateTable(QStringLiteral("ColaboradorLocalTrabalho"));
    cdsCLT->setKeyFields(QStringLiteral("ColaboradorLocalTrabalhoID"));
    cdsCLT->addLookupField(QStringLiteral("lkLocal"), FieldType::String, QStringLiteral("LocalTrabalhoID"), cdsLT,
                           QStringLiteral("LocalTrabalhoID"), QStringLiteral("Titulo"), 150);
    // Without a loaded employee a new row would have no owner, so the insert is aborted silently.
    cdsCLT->beforeInsert.liga(this, [this](ClientDataSet&) {
        if (colaborador_ < 1) throw Abort();
    });
    cdsCLT->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(colaborador_); });
    // Every post is applied at once (a move in the grid posts too).
    cdsCLT->afterPost.liga(this, [](ClientDataSet& ds) { ds.applyUpdatesOrAbort(-1); });
    cdsCLT->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("LocalTrabalhoID")).asInteger() < 1)
            people::recusa(aoRecusar, {QStringLiteral("Necessário selecionar um local de trabalho."),
                                       QStringLiteral("LocalTrabalhoID"), QStringLiteral("Atenção")});
    });
}

TdmColaboradorLocal::~TdmColaboradorLocal() { aoRecusar = nullptr; }

void TdmColaboradorLocal::abreLocais() {
    cdsLT->close();
    cdsLT->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsLT->open();
}

// The pending edit is posted and applied before colaborador_ changes, so it is finished while its
// own employee is still the current one. Ids below 1 all become -1: 0 and -7 both give an empty
// list in which beforeInsert blocks new rows.
void TdmColaboradorLocal::carrega(int ColaboradorID) {
    if (!cdsLT->active()) abreLocais();
    if (cdsCLT->active() && cdsCLT->isEditing()) cdsCLT->post();
    if (cdsCLT->active() && cdsCLT->changeCount() > 0) cdsCLT->applyUpdatesOrAbort(-1);
    colaborador_ = ColaboradorID < 1 ? -1 : ColaboradorID;
    cdsCLT->close();
    cdsCLT->setParam(QStringLiteral("ColaboradorID"), colaborador_);
    cdsCLT->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsCLT->open();
}

bool TdmColaboradorLocal::temLinhas() const { return cdsCLT->active() && !cdsCLT->isEmpty(); }

// With no rows the title is empty and the label ends in a bare pair of quotes.
QString TdmColaboradorLocal::rotuloObs() const {
    const QString titulo = temLinhas() ? cdsCLT->fieldByName(QStringLiteral("lkLocal")).asString() : QString();
    return QStringLiteral("   Observação do local de trabalho \"") + titulo + QStringLiteral("\":");
}

void TdmColaboradorLocal::limpaData(const QString& campo) {
    if (!temLinhas()) return;
    // A row already being edited keeps its other typed values, which are posted together with the
    // emptied date.
    if (!cdsCLT->isEditing()) cdsCLT->edit();
    cdsCLT->fieldByName(campo).clear();
    cdsCLT->post();
    aplica();
}

void TdmColaboradorLocal::aplica() {
    if (cdsCLT->isEditing()) cdsCLT->post();
    cdsCLT->applyUpdatesOrAbort(-1);
    // The rows are read again only when no change is left waiting.
    if (cdsCLT->changeCount() == 0) cdsCLT->refresh();
}

} // namespace talvane

/*
 * Supplies the location register and the report choice with their datasets, and holds the rules
 * for saving and deleting a location. Changes collect in cdsLocalTrabalho; the window raises
 * PrecisaDarApplyUpdate, and aplica() writes them and lowers the flag only after complete success.
 * verificaExclusao() is meant to run before a row is removed. cdsLista is independent of all this
 * and gets its query from abreLista().
 */
#include "people/localtrabalho/udmLocalTrabalho.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"

namespace talvane::people {

// Counts every history row of the location, ended periods and dismissed employees included.
int usosLocalTrabalho(data::SqlConnection& c, int localTrabalhoID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorLocalTrabalho WHERE LocalTrabalhoID = :L"),
                    {{QStringLiteral("L"), localTrabalhoID}})
        .toInt();
}

} // namespace talvane::people

namespace talvane {

using namespace talvane::data;

namespace {

// An employee is active with at least one admission that has no termination date, even if earlier
// ones ended. The text refers to the alias c, so a query that embeds it must name Colaborador that
// way.
const QString kAtivoLocal = QStringLiteral("EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a "
                                      "WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL)");

} // namespace

TdmLocalTrabalho::TdmLocalTrabalho(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmLocalTrabalho"));
    cdsLocalTrabalho = new ClientDataSet(this, QStringLiteral("cdsLocalTrabalho"));
    cdsLocalTrabalho->setConnection(sessao_.conexao);
    cdsLocalTrabalho->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, EmpresaID, Titulo, Obs FROM LocalTrabalho "
                                                    "WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR"));
    cdsLocalTrabalho->setUpdateTable(QStringLiteral("LocalTrabalho"));
    cdsLista = new ClientDataSet(this, QStringLiteral("cdsLista"));
    cdsLista->setConnection(sessao_.conexao);
    cdsLista->setReadOnly(true);

    // A location belongs to the company and needs a title.
    cdsLocalTrabalho->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID); });
    // The title is trimmed for the test, so one made only of spaces is refused too. aoRecusar is
    // read when the event fires, which lets the window set it after construction.
    cdsLocalTrabalho->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
            people::recusa(aoRecusar, {QStringLiteral("Necessário informar um título ao local de trabalho."),
                                       QStringLiteral("Titulo"), QStringLiteral("Atenção"), true});
    });
}

TdmLocalTrabalho::~TdmLocalTrabalho() = default;

void TdmLocalTrabalho::abre() { AbreDataSetEmpresa(cdsLocalTrabalho, sessao_.EmpresaID); }

void TdmLocalTrabalho::verificaExclusao() {
    const Field& id = cdsLocalTrabalho->fieldByName(QStringLiteral("LocalTrabalhoID"));
    // A row still being inserted has no history to look for, so it may go without a query.
    if (id.isNull() || cdsLocalTrabalho->state() == DataSetState::Insert) return;
    const int usos = people::usosLocalTrabalho(*sessao_.conexao, id.asInteger());
    if (usos > 0)
        people::recusa(aoRecusar,
                       {QStringLiteral("O local de trabalho \"%1\" não pode ser excluído: ele consta no histórico "
                                       "de locais de trabalho de colaboradores (%2 registro(s)).")
                            .arg(cdsLocalTrabalho->fieldByName(QStringLiteral("Titulo")).asString())
                            .arg(usos),
                        QString(), QStringLiteral("Atenção"), true});
}

// With nothing pending it succeeds at once. Otherwise each refused row adds a line to `falhas`,
// and the flag stays up after a failure so that the next call tries again.
bool TdmLocalTrabalho::aplica(QStringList& falhas) {
    if (!PrecisaDarApplyUpdate) return true;
    // The handler holds a reference to the caller's list, so it is connected for this call only
    // and must be disconnected before returning.
    data::Ligacao reconcilia = cdsLocalTrabalho->onReconcileError.liga(this,
                                                                       [&falhas](ClientDataSet&, const UpdateError& e) {
        const QString titulo = e.values.value(QStringLiteral("Titulo")).toString();
        const QString antigo = e.oldValues.value(QStringLiteral("Titulo")).toString();
        // A deleted row may carry no new title, in which case the old one names it. Both texts go
        // into a single arg() call, so a "%2" typed in a title is not replaced.
        falhas << QStringLiteral("\"%1\": %2").arg(titulo.isEmpty() ? antigo : titulo, e.message);
        return ReconcileAction::Skip;
    });
    int erros = 0;
    try {
        erros = cdsLocalTrabalho->applyUpdates();
    } catch (const DatabaseError& e) {
        falhas << e.message();
        // When applyUpdates() throws, its result was never assigned and erros is still 0; this
        // raises it to 1 so the call counts as failed.
        erros = std::max(erros, 1);
    } catch (const std::exception& e) {
        falhas << QString::fromLocal8Bit(e.what());
        erros = std::max(erros, 1);
    }
    reconcilia.desliga();
    if (erros > 0 || !falhas.isEmpty()) return false;
    PrecisaDarApplyUpdate = false;
    return true;
}

void TdmLocalTrabalho::descarta() {
    cdsLocalTrabalho->cancelUpdates();
    PrecisaDarApplyUpdate = false;
}

// Closes the session's connection along with the dataset, so pending changes have to be applied or
// dropped beforehand.
void TdmLocalTrabalho::fecha() {
    cdsLocalTrabalho->close();
    if (sessao_.conexao) sessao_.conexao->close();
}

// Kind 0 lists employees, any other value lists locations. Both need an active employee with a
// history row, but DataTermino is not looked at: a location whose periods have all ended is still
// listed while one of those employees is active.
void TdmLocalTrabalho::abreLista(int tipo) {
    cdsLista->close();
    if (tipo == 0)
        cdsLista->setCommandText(
            QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND ") +
            kAtivoLocal +
            QStringLiteral(" AND EXISTS (SELECT 1 FROM ColaboradorLocalTrabalho cl "
                           "WHERE cl.ColaboradorID = c.ColaboradorID) ORDER BY c.Nome COLLATE PTBR"));
    else
        cdsLista->setCommandText(QStringLiteral("SELECT lt.LocalTrabalhoID, lt.Titulo FROM LocalTrabalho lt "
                                                "WHERE lt.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM "
                                                "ColaboradorLocalTrabalho cl "
                                                "JOIN Colaborador c ON c.ColaboradorID = cl.ColaboradorID "
                                                "WHERE cl.LocalTrabalhoID = lt.LocalTrabalhoID AND ") +
                                 kAtivoLocal + QStringLiteral(") ORDER BY lt.Titulo COLLATE PTBR"));
    AbreDataSetEmpresa(cdsLista, sessao_.EmpresaID);
}

} // namespace talvane

/*
 * Edits the occurrences of one person at a time, limited to the signed-in company and to what the
 * visibility rule lets the user see. carrega chooses the person and opens the rows; the dataset's
 * events then fill new records, check them before a post and apply them right after it.
 * marcaValidado and alternaAviseMe use that same posting path and end in aplica, which reads the
 * rows again. colaborador_ is shared by carrega and the insert events, so a person must be loaded
 * before a record can be added.
 */
#include "people/ocorrencias/udmOcorrencias.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"

namespace talvane {

using namespace talvane::data;
using people::Recusa;

TdmOcorrencias::TdmOcorrencias(Sessao& sessao, QObject* parent)
    : QObject(parent), visibilidade(people::visibilidadeOcorrencias(sessao)), sessao_(sessao) {
    setObjectName(QStringLiteral("dmOcorrencias"));
    cdsTipo = new ClientDataSet(this, QStringLiteral("cdsTipoOcorrencia"));
    cdsTipo->setObjectName(QStringLiteral("cdsTipoOcorrencia"));
    cdsTipo->setConnection(sessao.conexao);
    cdsTipo->setCommandText(
        QStringLiteral("SELECT ColaboradorOcorrenciaTipoID, Tipo FROM ColaboradorOcorrenciaTipo "
                       "WHERE EmpresaID = :EmpresaID ORDER BY Tipo COLLATE PTBR, ColaboradorOcorrenciaTipoID"));
    cdsTipo->setReadOnly(true);

    // The person's occurrences, restricted in the statement by the visibility
    // rule and to the signed-in company's people.
    cdsOcorrencia = new ClientDataSet(this, QStringLiteral("cdsOcorrencia"));
    cdsOcorrencia->setObjectName(QStringLiteral("cdsOcorrencia"));
    cdsOcorrencia->setConnection(sessao.conexao);
    // The text of the visibility condition is fixed here, while carrega binds its values from the
    // same visibilidade object on each load, so the two have to keep matching.
    cdsOcorrencia->setCommandText(
        QStringLiteral("SELECT o.ColaboradorOcorrenciaID, o.ColaboradorID, o.Ocorrencia, o.ColaboradorOcorrenciaTipoID, "
                       "o.UsuarioID, o.DataCadastro, o.DataOcorrencia, o.DataFim, o.Validado, o.AviseMe, o.DataAviso, "
                       "o.EmailAviso, o.Obs FROM ColaboradorOcorrencia o "
                       "JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
                       "WHERE o.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID AND %1 "
                       "ORDER BY o.DataOcorrencia DESC, o.ColaboradorOcorrenciaID DESC")
            .arg(visibilidade.condicao(QStringLiteral("o"))));
    // The statement joins Colaborador only to check the company, so updates are directed to
    // ColaboradorOcorrencia alone, by its key.
    cdsOcorrencia->setUpdateTable(QStringLiteral("ColaboradorOcorrencia"));
    cdsOcorrencia->setKeyFields(QStringLiteral("ColaboradorOcorrenciaID"));
    // lkTipo takes its text from cdsTipo, which is why carrega opens the types before the
    // occurrences.
    cdsOcorrencia->addLookupField(QStringLiteral("lkTipo"), FieldType::String,
                                  QStringLiteral("ColaboradorOcorrenciaTipoID"), cdsTipo,
                                  QStringLiteral("ColaboradorOcorrenciaTipoID"), QStringLiteral("Tipo"), 100);

    // The server's time is read once, so the three dates of a new record agree even around
    // midnight and do not depend on the workstation's clock.
    cdsOcorrencia->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        const QDateTime agora = dataHoraServidor(*sessao_.conexao);
        ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(colaborador_);
        ds.fieldByName(QStringLiteral("UsuarioID")).setValue(sessao_.UsuarioID);
        ds.fieldByName(QStringLiteral("DataCadastro")).setAsDateTime(agora);
        ds.fieldByName(QStringLiteral("DataOcorrencia")).setAsDate(agora.date());
        ds.fieldByName(QStringLiteral("DataFim")).setAsDate(agora.date());
        ds.fieldByName(QStringLiteral("AviseMe")).setAsBoolean(false);
        ds.fieldByName(QStringLiteral("Validado")).setAsBoolean(false);
        ds.fieldByName(QStringLiteral("EmailAviso")).setValue(sessao_.Email);
    });
    // Without a person the insert is called off here, since onNewRecord would otherwise write the
    // -1 that carrega stores for an id below 1.
    cdsOcorrencia->beforeInsert.liga(this, [this](ClientDataSet&) {
        if (colaborador_ < 1) throw Abort();
    });
    cdsOcorrencia->beforePost.liga(this, [this](ClientDataSet&) { verificaGravacao(); });
    // Every post is applied at once (a move in the grid posts too).
    cdsOcorrencia->afterPost.liga(this, [](ClientDataSet& ds) { ds.applyUpdatesOrAbort(-1); });
}

// Releases the callback and whatever it captured before QObject's destructor deletes the child
// datasets.
TdmOcorrencias::~TdmOcorrencias() { aoRecusar = nullptr; }

void TdmOcorrencias::abreTipos() {
    cdsTipo->close();
    cdsTipo->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsTipo->open();
}

void TdmOcorrencias::carrega(int ColaboradorID) {
    if (!cdsTipo->active()) abreTipos();
    // Pending work is saved while colaborador_ still names the previous person. If the post or the
    // apply throws, the switch does not happen and that person's rows stay open.
    if (cdsOcorrencia->active() && cdsOcorrencia->isEditing()) cdsOcorrencia->post();
    if (cdsOcorrencia->active() && cdsOcorrencia->changeCount() > 0) cdsOcorrencia->applyUpdatesOrAbort(-1);
    // Ids below 1 all become -1, the state the insert guard tests. The query is still opened, so
    // the dataset is active even with nobody chosen.
    colaborador_ = ColaboradorID < 1 ? -1 : ColaboradorID;
    cdsOcorrencia->close();
    cdsOcorrencia->setParam(QStringLiteral("ColaboradorID"), colaborador_);
    cdsOcorrencia->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    // The visibility parameters are bound by name and have to be set before open, as the condition
    // built in the constructor refers to them.
    const QVariantMap valores = visibilidade.valores();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) cdsOcorrencia->setParam(it.key(), it.value());
    cdsOcorrencia->open();
}

// The active test comes first, so isEmpty is asked only of an open dataset.
bool TdmOcorrencias::temLinhas() const { return cdsOcorrencia->active() && !cdsOcorrencia->isEmpty(); }

// Gives false both for a record not validated and when there is no record at all.
bool TdmOcorrencias::validadoAtual() const {
    return temLinhas() && cdsOcorrencia->fieldByName(QStringLiteral("Validado")).asBoolean();
}

// Runs from beforePost, so it covers grid moves and the two flag methods as well as an explicit
// save. textos changes only the wording of the first two messages, not the rules. Each refusal
// names the field concerned, and a text of spaces alone counts as missing.
void TdmOcorrencias::verificaGravacao() {
    ClientDataSet& ds = *cdsOcorrencia;
    const bool aba = textos == Textos::Aba;
    const QString titulo = QStringLiteral("Atenção");
    if (ds.fieldByName(QStringLiteral("Ocorrencia")).asString().trimmed().isEmpty())
        people::recusa(aoRecusar, {aba ? QStringLiteral("Necessário preencher uma ocorrência.")
                                       : QStringLiteral("Necessário informar um título para a Ocorrência"),
                                   QStringLiteral("Ocorrencia"), titulo});
    if (ds.fieldByName(QStringLiteral("ColaboradorOcorrenciaTipoID")).asInteger() < 1)
        people::recusa(aoRecusar, {aba ? QStringLiteral("Necessário selecionar um tipo de ocorrência.")
                                       : QStringLiteral("Necessário informar um tipo para a Ocorrência"),
                                   QStringLiteral("ColaboradorOcorrenciaTipoID"), titulo});
    // The warning's date and e-mail are required only while AviseMe is on; with it off, both may
    // stay blank.
    if (ds.fieldByName(QStringLiteral("AviseMe")).asBoolean()) {
        if (ds.fieldByName(QStringLiteral("DataAviso")).isNull())
            people::recusa(aoRecusar, {QStringLiteral("Necessário informar a data do aviso."),
                                       QStringLiteral("DataAviso"), titulo});
        if (ds.fieldByName(QStringLiteral("EmailAviso")).asString().trimmed().isEmpty())
            people::recusa(aoRecusar, {QStringLiteral("Necessário informar ao menos um e-mail para envio."),
                                       QStringLiteral("EmailAviso"), titulo});
    }
}

// The post goes through verificaGravacao like any other, so the record's other fields are checked
// again when only Validado changes.
void TdmOcorrencias::marcaValidado(bool valor) {
    if (!temLinhas()) return;
    cdsOcorrencia->edit();
    cdsOcorrencia->fieldByName(QStringLiteral("Validado")).setAsBoolean(valor);
    cdsOcorrencia->post();
    aplica();
}

void TdmOcorrencias::alternaAviseMe() {
    if (!temLinhas()) return;
    // An edit already under way is kept, and its other changes are saved together with the flag.
    // Turning the flag on needs DataAviso and EmailAviso filled in, as the post checks them.
    if (!cdsOcorrencia->isEditing()) cdsOcorrencia->edit();
    Field& f = cdsOcorrencia->fieldByName(QStringLiteral("AviseMe"));
    f.setAsBoolean(!f.asBoolean());
    cdsOcorrencia->post();
    aplica();
}

// afterPost already applies each post, so the explicit apply is for changes still waiting in the
// log. The refresh runs only once nothing is pending, so that rereading the rows does not meet
// unsaved changes.
void TdmOcorrencias::aplica() {
    if (cdsOcorrencia->isEditing()) cdsOcorrencia->post();
    cdsOcorrencia->applyUpdatesOrAbort(-1);
    if (cdsOcorrencia->changeCount() == 0) cdsOcorrencia->refresh();
}

} // namespace talvane

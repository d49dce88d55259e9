/*
 * Holds the functions of one family in cdsArea and, for the current function, its
 * responsibilities, knowledge and skill links and descriptive lists, each in a dataset read on
 * demand. abreFuncoes has to come first, since the detail loaders take their key from the row
 * cdsArea stands on. A post runs a beforePost check, which refuses by throwing Abort; afterPost
 * then writes the row to the database unless emLote_ holds it back. Moving to another function
 * posts open edits and closes the details. Imports and the deletions made through excluiLinha put
 * their database changes in one transaction.
 */
#include "profiles/funcoes/udmOcupacaoFuncoes.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/ui/exclusao.h"
#include "profiles/consultasOcupacao.h"
#include "profiles/cha/udmCHAAdd.h"
#include "profiles/mensagens.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QSet>

namespace talvane::profiles {

using namespace talvane::data;

namespace {

const QString kExcluirRegistro = ui::textoExclusao(QStringLiteral("este registro"));

// The current time cut to whole seconds: 14:03:27.845 becomes 14:03:27.
QDateTime agora() {
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

} // namespace

// Only wires the datasets; none is opened here. The filters and handlers read tipo_, filtro_ and
// familiaID_ through `this` when they run, so they see the value of that moment and not the one at
// construction.
TdmOcupacaoFuncoes::TdmOcupacaoFuncoes(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmOcupacaoFuncoes"));
    cdsArea = new ClientDataSet(this, QStringLiteral("cdsArea"));
    cdsAtividade = new ClientDataSet(this, QStringLiteral("cdsAtividade"));
    cdsGenerico = new ClientDataSet(this, QStringLiteral("cdsGenerico"));
    cdsEspecialista = new ClientDataSet(this, QStringLiteral("cdsEspecialista"));
    cdsResultado = new ClientDataSet(this, QStringLiteral("cdsResultado"));
    cdsRecurso = new ClientDataSet(this, QStringLiteral("cdsRecurso"));
    cdsDesafio = new ClientDataSet(this, QStringLiteral("cdsDesafio"));
    cdsContatoE = new ClientDataSet(this, QStringLiteral("cdsContatoE"));
    cdsContatoI = new ClientDataSet(this, QStringLiteral("cdsContatoI"));

    prepara(cdsArea, QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
            QStringLiteral(
                "SELECT AreaAtividadeID, EmpresaID, FamiliaID, Area, Objetivo, AreaAtividadeIDPai, UltimaAtualizacao "
                "FROM AreaAtividade WHERE EmpresaID = :EmpresaID AND FamiliaID = :FamiliaID ORDER BY Area COLLATE PTBR"));
    prepara(cdsAtividade, QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
            QStringLiteral("SELECT AtividadeID, AreaAtividadeID, Atividade, Ordem, AtividadeIDPai, UltimaAtualizacao "
                           "FROM Atividade WHERE AreaAtividadeID = :AreaAtividadeID ORDER BY Atividade COLLATE PTBR"));
    prepara(cdsGenerico, QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"),
            QStringLiteral("SELECT l.AreaAtividadeCHAGenericoID, l.AreaAtividadeID, l.GenericoCHAID, g.Descricao, g.Tipo "
                           "FROM AreaAtividadeCHAGenerico l JOIN GenericoCHA g ON g.GenericoCHAID = l.GenericoCHAID "
                           "WHERE l.AreaAtividadeID = :AreaAtividadeID ORDER BY g.Descricao COLLATE PTBR"));
    prepara(cdsEspecialista, QStringLiteral("AreaAtividadeCHAEspecialista"),
            QStringLiteral("AreaAtividadeCHAEspecialistaID"),
            QStringLiteral(
                "SELECT l.AreaAtividadeCHAEspecialistaID, l.AreaAtividadeCHAGenericoID, l.EspecialistaCHAID, "
                "e.Descricao FROM AreaAtividadeCHAEspecialista l "
                "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = l.EspecialistaCHAID "
                "WHERE l.AreaAtividadeCHAGenericoID = :AreaAtividadeCHAGenericoID ORDER BY e.Descricao COLLATE PTBR"));
    prepara(
        cdsResultado, QStringLiteral("AreaAtividadeResultadoE"), QStringLiteral("AreaAtividadeResultadoID"),
        QStringLiteral(
            "SELECT AreaAtividadeResultadoID, AreaAtividadeID, ResultadoEsperado FROM AreaAtividadeResultadoE "
            "WHERE AreaAtividadeID = :AreaAtividadeID ORDER BY ResultadoEsperado COLLATE PTBR, AreaAtividadeResultadoID"));
    prepara(cdsRecurso, QStringLiteral("AreaAtividadeRecurso"), QStringLiteral("AreaAtividadeRecursoID"),
            QStringLiteral(
                "SELECT AreaAtividadeRecursoID, AreaAtividadeID, RecursoNecessario FROM AreaAtividadeRecurso "
                "WHERE AreaAtividadeID = :AreaAtividadeID ORDER BY RecursoNecessario COLLATE PTBR, AreaAtividadeRecursoID"));
    prepara(
        cdsDesafio, QStringLiteral("AreaAtividadeDesafios"), QStringLiteral("AreaAtividadeDesafiosID"),
        QStringLiteral(
            "SELECT AreaAtividadeDesafiosID, AreaAtividadeID, PrincipaisDesafios FROM AreaAtividadeDesafios "
            "WHERE AreaAtividadeID = :AreaAtividadeID ORDER BY PrincipaisDesafios COLLATE PTBR, AreaAtividadeDesafiosID"));
    // External and internal contacts share one table and differ only in Tipo, which is fixed in
    // each query's text; AreaAtividadeID stays a parameter.
    const QString contatos = QStringLiteral(
        "SELECT AreaAtividadeContatoID, AreaAtividadeID, ContatoExigido, Tipo FROM AreaAtividadeContato "
        "WHERE AreaAtividadeID = :AreaAtividadeID AND Tipo = '%1' ORDER BY ContatoExigido COLLATE PTBR, "
        "AreaAtividadeContatoID");
    prepara(cdsContatoE, QStringLiteral("AreaAtividadeContato"), QStringLiteral("AreaAtividadeContatoID"), contatos.arg(QStringLiteral("E")));
    prepara(cdsContatoI, QStringLiteral("AreaAtividadeContato"), QStringLiteral("AreaAtividadeContatoID"), contatos.arg(QStringLiteral("I")));

    cdsArea->setIndexFieldNames(QStringLiteral("Area"));
    // Both lists show joined rows and are not edited in place. The remove methods delete the links
    // by other means and then refresh.
    cdsGenerico->setReadOnly(true);
    cdsEspecialista->setReadOnly(true);
    cdsGenerico->setFilterPredicate(
        [this](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("Tipo")).asString() == tipo_; });
    cdsGenerico->setFiltered(true);
    cdsAtividade->setFilterPredicate([this](ClientDataSet& ds) {
        return filtro_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Atividade")).asString(), filtro_);
    });
    cdsAtividade->setFiltered(true);

    // One entry per descriptive list: its dataset, the text field, a number, the message for an
    // empty text, the delete question and the page. antesDescricao, excluiDescricao and textos
    // look entries up here, so a further list needs an entry to get its checks and questions.
    descricoes_ = {
        {cdsResultado, QStringLiteral("ResultadoEsperado"), 500, QStringLiteral("Necessário informar o resultado esperado."),
         ui::textoExclusao(QStringLiteral("o Resultado Esperado selecionado")), pgResultado},
        {cdsRecurso, QStringLiteral("RecursoNecessario"), 350, QStringLiteral("Necessário informar o recurso necessário."),
         ui::textoExclusao(QStringLiteral("o Recurso Necessário selecionado")), pgRecurso},
        {cdsDesafio, QStringLiteral("PrincipaisDesafios"), 500, QStringLiteral("Necessário informar o desafio."),
         ui::textoExclusao(QStringLiteral("o Desafio selecionado")), pgDesafios},
        {cdsContatoE, QStringLiteral("ContatoExigido"), 350,
         QStringLiteral("Necessário informar o Contato Exigido Externo."),
         ui::textoExclusao(QStringLiteral("o Contato Exigido Externo selecionado")), pgContato},
        {cdsContatoI, QStringLiteral("ContatoExigido"), 350,
         QStringLiteral("Necessário informar o Contato Exigido Interno."),
         ui::textoExclusao(QStringLiteral("o Contato Exigido Interno selecionado")), pgContato},
    };

    cdsArea->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("FamiliaID")).setValue(familiaID_);
    });
    cdsArea->beforePost.liga(this, [this](ClientDataSet& ds) { antesFuncao(ds); });
    cdsAtividade->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("AreaAtividadeID")).setValue(funcaoAtual()); });
    cdsAtividade->beforePost.liga(this, [this](ClientDataSet& ds) { antesAtividade(ds); });
    for (const ListaDescricao& d : descricoes_) {
        d.ds->onNewRecord.liga(this, [this](ClientDataSet& ds) {
            ds.fieldByName(QStringLiteral("AreaAtividadeID")).setValue(funcaoAtual());
            // The new row must carry the Tipo its own query selects on, or it would be missing
            // from this list after the next refresh.
            if (&ds == cdsContatoE) ds.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("E"));
            if (&ds == cdsContatoI) ds.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("I"));
        });
        d.ds->beforePost.liga(this, [this](ClientDataSet& ds) { antesDescricao(ds); });
    }
    // Every post goes to the database at once (an import applies its rows together).
    for (ClientDataSet* ds : {cdsArea, cdsAtividade, cdsResultado, cdsRecurso, cdsDesafio, cdsContatoE, cdsContatoI})
        ds->afterPost.liga(this, [this](ClientDataSet& d) {
            // During an import the rows stay pending, so that importa can apply them in one go.
            if (!emLote_) aplica(d);
        });
    // Another function: its details are read again on their pages.
    cdsArea->beforeScroll.liga(this, [this](ClientDataSet&) { postaPendentes(); });
    cdsArea->afterScroll.liga(this, [this](ClientDataSet&) {
        // A scroll that ends on the same function, as after a refresh, leaves the open details
        // alone.
        if (funcaoAtual() != funcaoDetalhes_) fechaDetalhes();
    });
    cdsGenerico->afterScroll.liga(this, [this](ClientDataSet&) {
        // Only knowledge items (Tipo "C") have specialist items listed under them; for skills the
        // second list is not read.
        if (tipo_ == QLatin1String("C")) abreEspecialistas();
    });
}

TdmOcupacaoFuncoes::~TdmOcupacaoFuncoes() = default;

void TdmOcupacaoFuncoes::prepara(ClientDataSet* ds, const QString& tabela, const QString& chave, const QString& sql) {
    ds->setConnection(sessao_.conexao);
    ds->setCommandText(sql);
    ds->setUpdateTable(tabela);
    ds->setKeyFields(chave);
}

// Gives null for a dataset that is not one of the descriptive lists, such as cdsArea. The pointer
// leads into descricoes_, so it holds only as long as that list is left unchanged.
const ListaDescricao* TdmOcupacaoFuncoes::descricao(ClientDataSet* ds) const {
    for (const ListaDescricao& d : descricoes_)
        if (d.ds == ds) return &d;
    return nullptr;
}

void TdmOcupacaoFuncoes::recusa(const QString& texto, const QString& titulo) {
    RecusaFuncoes r;
    r.texto = texto;
    r.titulo = titulo;
    recusa(r);
}

// Never returns: the handler, if set, is told first and Abort then unwinds the caller. Code after
// a recusa call can therefore rely on the refused condition being false.
void TdmOcupacaoFuncoes::recusa(const RecusaFuncoes& r) {
    if (aoRecusar) aoRecusar(r);
    throw Abort();
}

// With no aoConfirmar set the answer is yes, so a caller without a user interface deletes without
// being asked.
bool TdmOcupacaoFuncoes::confirma(const QString& texto) { return !aoConfirmar || aoConfirmar(texto); }

qint64 TdmOcupacaoFuncoes::conta(const QString& sql, const QVariantMap& p) const {
    return sessao_.conexao->scalar(sql, p).toLongLong();
}

// Collects the first column of every row. The SQL must take its only parameter as :id.
QStringList TdmOcupacaoFuncoes::lista(const QString& sql, int id) const {
    SqlQuery q(sessao_.conexao, sql);
    q.bind(QStringLiteral("id"), id);
    q.open();
    QStringList saida;
    for (; !q.eof(); q.next()) saida << q.value(0).toString();
    return saida;
}

// ---- lists -----------------------------------------------------------------------

void TdmOcupacaoFuncoes::abreFuncoes(int FamiliaID) {
    // Must come before the assignment below, because fechaTudo sets familiaID_ back to 0. A family
    // of 0 or less thus leaves everything closed.
    fechaTudo();
    familiaID_ = FamiliaID;
    if (FamiliaID <= 0) return;
    cdsArea->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsArea->setParam(QStringLiteral("FamiliaID"), FamiliaID);
    cdsArea->open();
}

void TdmOcupacaoFuncoes::fechaDetalhes() {
    // Remembers the function for which the details were closed, so that afterScroll does not close
    // them again until another function becomes current.
    funcaoDetalhes_ = funcaoAtual();
    for (ClientDataSet* ds : {cdsEspecialista, cdsGenerico, cdsAtividade, cdsResultado, cdsRecurso, cdsDesafio, cdsContatoE,
                              cdsContatoI})
        ds->close();
}

void TdmOcupacaoFuncoes::fechaTudo() {
    fechaDetalhes();
    cdsArea->close();
    familiaID_ = 0;
}

bool TdmOcupacaoFuncoes::temFuncao() const { return cdsArea->active() && !cdsArea->isEmpty(); }

// Gives 0 when the list is closed or empty; methods that need a function test for <= 0 before they
// go on.
int TdmOcupacaoFuncoes::funcaoAtual() const {
    return temFuncao() ? cdsArea->fieldByName(QStringLiteral("AreaAtividadeID")).asInteger() : 0;
}

QString TdmOcupacaoFuncoes::nomeFuncao() const {
    return temFuncao() ? cdsArea->fieldByName(QStringLiteral("Area")).asString() : QString();
}

QString TdmOcupacaoFuncoes::nomeFamilia(int familiaID) const {
    return sessao_.conexao->scalar(consultas::nomeFamilia(), {{QStringLiteral("f"), familiaID}}).toString();
}

void TdmOcupacaoFuncoes::abreAtividades() {
    // Each detail loader records the function it reads for. Without this, the next cdsArea scroll
    // that stays on the same function could take the list for another function's and close it.
    funcaoDetalhes_ = funcaoAtual();
    cdsAtividade->close();
    cdsAtividade->setParam(QStringLiteral("AreaAtividadeID"), funcaoAtual());
    cdsAtividade->open();
}

void TdmOcupacaoFuncoes::filtraAtividades(const QString& texto) {
    // Blank text, spaces included, means no filter. Only the rows shown change; importa and
    // responsabilidades query the database and ignore this filter.
    filtro_ = texto.trimmed();
    // Setting the predicate again shows the rows anew.
    cdsAtividade->setFilterPredicate([this](ClientDataSet& ds) {
        return filtro_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Atividade")).asString(), filtro_);
    });
}

void TdmOcupacaoFuncoes::abreGenericos(const QString& tipo) {
    tipo_ = tipo;
    funcaoDetalhes_ = funcaoAtual();
    // The dataset holds the "C" and "H" rows of the function together, so going from one type to
    // the other only changes the filter. The query runs again only when the list is closed or was
    // read for another function.
    if (!cdsGenerico->active() || cdsGenerico->param(QStringLiteral("AreaAtividadeID")).toInt() != funcaoAtual()) {
        cdsGenerico->close();
        cdsGenerico->setParam(QStringLiteral("AreaAtividadeID"), funcaoAtual());
        cdsGenerico->open();
    }
    cdsGenerico->setFilterPredicate(
        [this](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("Tipo")).asString() == tipo_; });
    // The row selected before may be hidden by the new filter, so the selection starts at the
    // first row of this type.
    cdsGenerico->first();
    // Asked for directly, so the specialist list matches the selected row even if the step above
    // caused no scroll.
    if (tipo_ == QLatin1String("C")) abreEspecialistas();
}

void TdmOcupacaoFuncoes::abreEspecialistas() {
    cdsEspecialista->close();
    // With no knowledge row to stand on, the link is 0 and the specialist list stays closed.
    const int link = cdsGenerico->active() && !cdsGenerico->isEmpty()
                         ? cdsGenerico->fieldByName(QStringLiteral("AreaAtividadeCHAGenericoID")).asInteger()
                         : 0;
    if (link <= 0) return;   // closed: nothing to show under no knowledge item
    cdsEspecialista->setParam(QStringLiteral("AreaAtividadeCHAGenericoID"), link);
    cdsEspecialista->open();
}

void TdmOcupacaoFuncoes::abreDescricao(ClientDataSet* ds) {
    if (ds->active() && ds->isEditing()) salva(ds);
    ds->close();
    funcaoDetalhes_ = funcaoAtual();
    // The list has to be closed when the key changes; open() then reads the rows of the function
    // that is current now.
    ds->setParam(QStringLiteral("AreaAtividadeID"), funcaoAtual());
    ds->open();
}

// ---- saving ------------------------------------------------------------------------

void TdmOcupacaoFuncoes::antesFuncao(ClientDataSet& ds) {
    // A row with a parent ID above 0 comes from the matrix and may not be edited. cancelarEdicao_
    // tells salva and postaPendentes to drop this edit, whereas a blank name leaves the row in
    // edit for the user to complete. Inserts are not tested for a parent.
    if (ds.state() == DataSetState::Edit && ds.fieldByName(QStringLiteral("AreaAtividadeIDPai")).asInteger() > 0) {
        cancelarEdicao_ = true;
        recusa({QStringLiteral("Impossível alterar uma função matriz."), kAtencao, &ds, {}, pgFuncoes, true});
    }
    if (ds.fieldByName(QStringLiteral("Area")).asString().trimmed().isEmpty())
        recusa({QStringLiteral("Campo Área deve ser informado."), kAviso, &ds, QStringLiteral("Area"), pgFuncoes});
    // Company and family are set again on insert, so the row goes into the family now open
    // whatever was put in those fields since onNewRecord.
    if (ds.state() == DataSetState::Insert) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("FamiliaID")).setValue(familiaID_);
    }
    ds.fieldByName(QStringLiteral("UltimaAtualizacao")).setValue(agora());
}

void TdmOcupacaoFuncoes::antesAtividade(ClientDataSet& ds) {
    // Same rule as in antesFuncao: editing a matrix responsibility is refused, and the flag makes
    // the caller cancel the edit.
    if (ds.state() == DataSetState::Edit && ds.fieldByName(QStringLiteral("AtividadeIDPai")).asInteger() > 0) {
        cancelarEdicao_ = true;
        recusa({QStringLiteral("Impossível alterar uma responsabilidade matriz."), kAtencao, &ds, {}, pgResponsabilidade, true});
    }
    if (ds.fieldByName(QStringLiteral("Atividade")).asString().trimmed().isEmpty())
        recusa({QStringLiteral("Campo Atividade deve ser informado."), kAviso, &ds, QStringLiteral("Atividade"),
                pgResponsabilidade});
    // Unlike the keys of a function, an owner already set is kept; the current function only fills
    // the gap.
    if (ds.state() == DataSetState::Insert && ds.fieldByName(QStringLiteral("AreaAtividadeID")).isNull())
        ds.fieldByName(QStringLiteral("AreaAtividadeID")).setValue(funcaoAtual());
    ds.fieldByName(QStringLiteral("UltimaAtualizacao")).setValue(agora());
}

// One check serves all five lists. The descriptor supplies the field to test, the message and the
// page to show, and a text of spaces only counts as empty.
void TdmOcupacaoFuncoes::antesDescricao(ClientDataSet& ds) {
    const ListaDescricao* d = descricao(&ds);
    if (!d) return;
    if (ds.fieldByName(d->campo).asString().trimmed().isEmpty()) recusa({d->vazio, kAtencao, &ds, d->campo, d->pagina});
}

// Sends the pending rows to the database. It runs after each post outside an import, and from
// salva to try again rows left over from an earlier failure.
void TdmOcupacaoFuncoes::aplica(ClientDataSet& ds) {
    if (ds.changeCount() == 0) return;
    // A failure the reconcile dialog did not settle keeps the row pending.
    if (ds.applyUpdates(-1) > 0) throw Abort();
    // Only the function list has listeners to tell here, and they hear of it only once the change
    // is in the database.
    if (&ds == cdsArea) emit funcoesAlteradas();
}

// Returns true when nothing is left unsaved; a closed list counts as saved. Posting runs the
// beforePost check and, through afterPost, aplica. Only Abort is turned into false; other
// exceptions reach the caller.
bool TdmOcupacaoFuncoes::salva(ClientDataSet* ds) {
    if (!ds->active()) return true;
    cancelarEdicao_ = false;
    try {
        // Outside an edit there may still be posted rows the database did not take, so aplica is
        // tried again.
        if (ds->isEditing()) ds->post();
        else aplica(*ds);
    } catch (const Abort&) {
        // Only the refused edit of a matrix row is thrown away. After any other refusal the row
        // keeps what the user typed.
        if (cancelarEdicao_ && ds->isEditing()) ds->cancel();
        cancelarEdicao_ = false;
        return false;
    }
    if (ds->changeCount() > 0) return false;
    // Reads the rows again so that the list shows what the database holds, in the order of its
    // query.
    ds->refresh();
    return true;
}

// Posts every open edit and goes on after a refusal, so one bad row does not keep the others from
// being saved. Returns false if a post failed, but a cancelled matrix edit does not count, since
// nothing is left to save. Unlike salva it does not refresh the lists.
bool TdmOcupacaoFuncoes::postaPendentes() {
    bool ok = true;
    for (ClientDataSet* ds : {cdsAtividade, cdsArea, cdsResultado, cdsRecurso, cdsDesafio, cdsContatoE, cdsContatoI}) {
        if (!ds->active() || !ds->isEditing()) continue;
        cancelarEdicao_ = false;
        try {
            ds->post();
        } catch (const Abort&) {
            if (cancelarEdicao_ && ds->isEditing()) ds->cancel();
            else ok = false;
        }
        // Cleared for each dataset, so a matrix refusal in one list cannot cancel an edit in the
        // next.
        cancelarEdicao_ = false;
    }
    return ok;
}

void TdmOcupacaoFuncoes::novo(ClientDataSet* ds) {
    // A detail row needs an owner, so without a current function this stops with a silent Abort.
    if (ds != cdsArea && funcaoAtual() <= 0) throw Abort();
    if (!ds->active()) {
        // The function list is not opened from here, because it needs a family, which abreFuncoes
        // supplies. A closed detail list can be opened, as its only key is the current function.
        if (ds == cdsArea) return;
        ds->setParam(QStringLiteral("AreaAtividadeID"), funcaoAtual());
        ds->open();
    }
    ds->append();
}

// ---- deleting ------------------------------------------------------------------------

void TdmOcupacaoFuncoes::excluiLinha(ClientDataSet* ds, const std::function<void(SqlConnection&)>& antes) {
    SqlConnection& c = *sessao_.conexao;
    const QString chave = ds->keyFieldNames().value(0);
    // Read before the removal, because the row is no longer there to ask when the catch block
    // needs its key.
    const QVariant id = ds->fieldValue(chave);
    // The rows that go with it and the row itself, together.
    Transaction t(c);
    // Dependent rows go first, within the same transaction, so that they do not stand in the way
    // of deleting the row they refer to.
    if (antes) antes(c);
    ds->remove();
    try {
        // The reconcile handler is suspended for this apply alone, so a failure arrives here as an
        // exception.
        const data::Suspensao reconcilia(ds->onReconcileError);
        ds->applyUpdatesOrAbort(0);
    } catch (...) {
        // Brings the removed row back into the list and puts the cursor on it again. The commit is
        // not reached, and the caller gets the original exception.
        ds->cancelUpdates();
        ds->locate(chave, id);
        throw;
    }
    t.commit();
}

// DISTINCT names a position once even if several of its links point to this function.
QStringList TdmOcupacaoFuncoes::cargosDaFuncao(int AreaAtividadeID) const {
    return lista(QStringLiteral("SELECT DISTINCT t.Titulo COLLATE PTBR AS Titulo FROM TituloAreaAtividade l JOIN Titulo t "
                                "ON t.TituloID = l.TituloID "
                                "WHERE l.AreaAtividadeID = :id ORDER BY Titulo"),
                 AreaAtividadeID);
}

// Checks, question, second checks and deletion are handed to ui::excluiRegistro as separate steps.
// Returns false when there is no function or the deletion did not take place.
bool TdmOcupacaoFuncoes::excluiFuncao() {
    if (!temFuncao()) return false;
    // Has to be read before the deletion, which changes the dataset's state; the same goes for the
    // ID below.
    const bool nova = cdsArea->state() == DataSetState::Insert; // never written: dropped after the question
    const int id = funcaoAtual();
    const QVariantMap p{{QStringLiteral("id"), id}, {QStringLiteral("e"), cdsArea->fieldValue(QStringLiteral("EmpresaID"))}};
    const bool excluida = ui::excluiRegistro(*cdsArea, {
        .verifica = [&] {
            // The count is limited to the row's own company.
            if (conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorArea WHERE AreaAtividadeID = :id AND EmpresaID = :e"), p) > 0)
                recusa(QStringLiteral("É impossível excluir Área, pois está sendo utilizada por algum colaborador.\n\n"
                                       "Em caso de dúvidas entrar em contato com o GrupoMORV."), kAtencao);
            if (cdsArea->fieldByName(QStringLiteral("AreaAtividadeIDPai")).asInteger() > 0)
                recusa(QStringLiteral("Impossível excluir uma função matriz."), kAtencao);
        },
        .pergunta = [this] { return confirma(kExcluirRegistro); },
        // After the question: a function with an ideal profile, or used at a
        // position's level, stays.
        .verificaDepois = [&] {
            if (conta(QStringLiteral("SELECT COUNT(*) FROM AreaAtividadePerfilIdeal WHERE AreaAtividadeID = :id"),
                      {{QStringLiteral("id"), id}}) > 0)
                recusa(QStringLiteral("Impossível excluir função, poís a mesma se encontra vínculada a um Mapeamento da Função "
                                       "Ideal (MPIF)."), kAtencao);
            const QStringList cargos = cargosDaFuncao(id);
            if (!cargos.isEmpty())
                recusa(QStringLiteral("Impossível excluir função, pois a mesma está vinculada ao(s) cargo(s): %1.\n\n"
                                       "Remova a função do Plano de Carreira do(s) cargo(s) antes de excluir.")
                            .arg(cargos.join(QStringLiteral(", "))), kAtencao);
        },
        .exclui = [&] {
            // The detail lists belong to the function about to go, so they are closed before its
            // row is removed.
            fechaDetalhes();
            try {
                excluiLinha(cdsArea, [id](SqlConnection& c) {
                    // Responsibilities held by people leave with the function.
                    c.execute(QStringLiteral("DELETE FROM ColaboradorAtividade WHERE AreaAtividadeID = :id"),
                              {{QStringLiteral("id"), id}});
                });
            } catch (const DatabaseError& e) {
                // Puts a readable reason in front of the database's own message, which is kept.
                throw DatabaseError(QStringLiteral("Impossível excluir a função, pois ela está em uso.\n\n") + e.message());
            }
        },
    });
    if (!excluida) return false;
    // A row that was never written changes nothing for listeners, so no signal is sent for it.
    if (!nova) emit funcoesAlteradas();
    return true;
}

// A responsibility held by people can be deleted, unlike a function in use, but the user is asked
// once more and the holders lose it too.
bool TdmOcupacaoFuncoes::excluiAtividade() {
    if (!cdsAtividade->active() || cdsAtividade->isEmpty()) return false;
    const bool nova = cdsAtividade->state() == DataSetState::Insert; // never written: dropped after the question
    const int funcao = cdsAtividade->fieldByName(QStringLiteral("AreaAtividadeID")).asInteger();
    const int id = cdsAtividade->fieldByName(QStringLiteral("AtividadeID")).asInteger();
    const QVariantMap p{{QStringLiteral("f"), funcao}, {QStringLiteral("a"), id}};
    const bool excluida = ui::excluiRegistro(*cdsAtividade, {
        .pergunta = [&] {
            // With 3 holders the user answers two questions, the warning with the count and then
            // the usual one; with none, only the usual one. A no to either keeps the row.
            const qint64 n = conta(
                QStringLiteral("SELECT COUNT(*) FROM ColaboradorAtividade WHERE AreaAtividadeID = :f AND AtividadeID = :a"), p);
            if (n > 0 && !confirma(QStringLiteral("Foi encontrado %1 colaborador(es) utilizando está atividade.\n\n"
                                                  "Caso a exclusão seja efetuada, será removido também do(s) colaborador(es).\n\n"
                                                  "Deseja continuar?")
                                       .arg(n)))
                return false;
            return confirma(kExcluirRegistro);
        },
        .exclui = [&] {
            excluiLinha(cdsAtividade, [&](SqlConnection& c) {
                // The links from positions and then those from people go before the responsibility
                // itself, all in excluiLinha's transaction.
                c.execute(QStringLiteral("DELETE FROM TituloAreaAtividadeAtividade WHERE AtividadeID = :a"),
                          {{QStringLiteral("a"), id}});
                c.execute(QStringLiteral("DELETE FROM ColaboradorAtividade WHERE AreaAtividadeID = :f AND AtividadeID = :a"), p);
            });
        },
    });
    if (!excluida) return false;
    if (!nova) emit atividadeExcluida();
    return true;
}

bool TdmOcupacaoFuncoes::excluiDescricao(ClientDataSet* ds) {
    const ListaDescricao* d = descricao(ds);
    if (!d || !ds->active() || ds->isEmpty()) return false;
    // These rows have no dependents to remove first, so excluiLinha is called without a preceding
    // step.
    return ui::excluiRegistro(*ds, {.pergunta = [this, d] { return confirma(d->excluir); }, .exclui = [this, ds] { excluiLinha(ds); }});
}

// Acts on the current row of cdsGenerico without looking at tipo_, so the list must be showing
// knowledge items. Only the link to the function is deleted, not the knowledge item's own record.
bool TdmOcupacaoFuncoes::removeConhecimento() {
    if (!cdsGenerico->active() || cdsGenerico->isEmpty()) return false;
    if (!confirma(ui::textoExclusao(
            QStringLiteral("o conhecimento genérico selecionado"),
            QStringLiteral("\n\nObs. Caso o conhecimento faça parte da matriz, será inserido novamente."))))
        return false;
    const QVariant link = cdsGenerico->fieldValue(QStringLiteral("AreaAtividadeCHAGenericoID"));
    sessao_.conexao->execute(QStringLiteral("DELETE FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeCHAGenericoID = :l"),
                             {{QStringLiteral("l"), link}});
    cdsGenerico->refresh();
    // After the refresh another row, or none, may be current, so the specialist list is read again
    // for it.
    abreEspecialistas();
    return true;
}

bool TdmOcupacaoFuncoes::removeEspecialista() {
    if (!cdsEspecialista->active() || cdsEspecialista->isEmpty()) return false;
    if (!confirma(ui::textoExclusao(QStringLiteral("o conhecimento especialista selecionado")))) return false;
    TdmCHAAdd links(sessao_, true, funcaoAtual());
    // The item is identified by two keys, the knowledge link it hangs from and its own ID. A false
    // result becomes an exception, so the refresh below runs only after a successful deletion.
    if (!links.ExcluirConhecimentoEspecialista(cdsEspecialista->fieldByName(QStringLiteral("AreaAtividadeCHAGenericoID")).asInteger(),
                                               cdsEspecialista->fieldByName(QStringLiteral("EspecialistaCHAID")).asInteger()))
        throw DatabaseError(QStringLiteral("Não foi possível excluir o conhecimento especialista."));
    cdsEspecialista->refresh();
    return true;
}

// Like removeConhecimento it takes the current row of cdsGenerico, so abreGenericos must last have
// been called with "H".
bool TdmOcupacaoFuncoes::removeHabilidade() {
    if (!cdsGenerico->active() || cdsGenerico->isEmpty()) return false;
    if (!confirma(ui::textoExclusao(QStringLiteral("a habilidade selecionada")))) return false;
    TdmCHAAdd links(sessao_, true, funcaoAtual());
    if (!links.ExcluirConhecimentoGenerico(funcaoAtual(), cdsGenerico->fieldByName(QStringLiteral("GenericoCHAID")).asInteger()))
        throw DatabaseError(QStringLiteral("Não foi possível excluir a habilidade."));
    cdsGenerico->refresh();
    return true;
}

// ---- text lists ------------------------------------------------------------------------

QStringList TdmOcupacaoFuncoes::textos(ClientDataSet* ds) const {
    QStringList saida;
    if (!ds->active()) return saida;
    // Any dataset other than the two named here must have an entry in descricoes_, since the
    // result of descricao is used without a null test.
    const QString campo = ds == cdsArea ? QStringLiteral("Area") : ds == cdsAtividade ? QStringLiteral("Atividade")
                                                                                     : descricao(ds)->campo;
    const int f = ds->fieldByName(campo).index();
    // Values are read by row number, so the cursor stays put and no scroll handler runs.
    for (int i = 0; i < ds->recordCount(); ++i) saida << ds->valueAt(i, f).toString();
    return saida;
}

// Adds the lines that are not there yet and returns how many were added. It is all or nothing:
// lengths are checked before the first append, and a later failure withdraws every row. With "B"
// already stored, the lines "A", "", "A", "B" add one row.
int TdmOcupacaoFuncoes::importa(ClientDataSet* ds, const QStringList& linhas) {
    const bool funcoes = ds == cdsArea;
    const QString campo = funcoes ? QStringLiteral("Area") : QStringLiteral("Atividade");
    const int tamanho = funcoes ? 250 : 1000;
    if (!funcoes && funcaoAtual() <= 0) throw Abort();
    if (!ds->active()) {
        if (funcoes) return 0;
        abreAtividades();
    }
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() > tamanho)
            recusa(QStringLiteral("A linha %1 do arquivo tem mais de %2 caracteres. Nada foi importado.").arg(i + 1).arg(tamanho), kAtencao);
    // Every row of the function or family counts, also those the filter hides.
    QSet<QString> existentes;
    {
        SqlQuery q(sessao_.conexao, funcoes ? QStringLiteral("SELECT Area FROM AreaAtividade WHERE EmpresaID = :e AND FamiliaID = :id")
                                            : QStringLiteral("SELECT Atividade FROM Atividade WHERE AreaAtividadeID = :id"));
        q.bind(QStringLiteral("id"), funcoes ? familiaID_ : funcaoAtual());
        if (funcoes) q.bind(QStringLiteral("e"), sessao_.EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) existentes.insert(q.value(0).toString());
    }
    ds->disableControls();
    int novos = 0;
    {
        // Set back when the block is left, by exception too, so later posts are written at once
        // again.
        QScopedValueRollback<bool> lote(emLote_, true);
        try {
            for (const QString& linha : linhas) {
                // Trimming serves only to find blank lines. The comparison uses the line as read,
                // so "Vendas" and "vendas", or the same word with a space after it, count as
                // different items.
                if (linha.trimmed().isEmpty() || existentes.contains(linha)) continue;
                ds->append();
                ds->fieldByName(campo).setValue(linha);
                ds->post();
                // Makes a second copy of the line further down the same file count as present.
                existentes.insert(linha);
                ++novos;
            }
            if (novos > 0) {
                Transaction t(*sessao_.conexao);
                {
                    const data::Suspensao reconcilia(ds->onReconcileError);
                    ds->applyUpdatesOrAbort(0);
                }
                t.commit();
            }
        } catch (...) {
            // Undo in order: first the row still being edited, then the posted rows waiting to be
            // applied. The controls are enabled again before the exception goes on, to match
            // disableControls above.
            if (ds->isEditing()) ds->cancel();
            ds->cancelUpdates();
            ds->enableControls();
            throw;
        }
    }
    ds->enableControls();
    if (novos > 0 && funcoes) emit funcoesAlteradas();
    return novos;
}

// Read straight from the database, so the result is complete whichever type abreGenericos last
// showed, and even with the list closed.
QStringList TdmOcupacaoFuncoes::conhecimentos() const {
    return lista(
        QStringLiteral("SELECT g.Descricao FROM AreaAtividadeCHAGenerico l JOIN GenericoCHA g ON g.GenericoCHAID = "
                       "l.GenericoCHAID WHERE l.AreaAtividadeID = :id AND g.Tipo = 'C' ORDER BY g.Descricao COLLATE PTBR"),
        funcaoAtual());
}

QStringList TdmOcupacaoFuncoes::habilidades() const {
    return lista(
        QStringLiteral("SELECT g.Descricao FROM AreaAtividadeCHAGenerico l JOIN GenericoCHA g ON g.GenericoCHAID = "
                       "l.GenericoCHAID WHERE l.AreaAtividadeID = :id AND g.Tipo = 'H' ORDER BY g.Descricao COLLATE PTBR"),
        funcaoAtual());
}

// Takes the stored rows, so neither the text filter nor an edit not yet posted affects the result.
QStringList TdmOcupacaoFuncoes::responsabilidades() const {
    return lista(
        QStringLiteral("SELECT Atividade FROM Atividade WHERE AreaAtividadeID = :id ORDER BY Atividade COLLATE PTBR"),
        funcaoAtual());
}

} // namespace talvane::profiles

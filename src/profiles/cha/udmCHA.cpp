/*
 * Keeps three dependent data sets, groups, generic items and specialist items, and enforces the
 * rules for changing and deleting their rows. Loading goes downwards: each level is opened with
 * the key of the current row above it, and scrolling the generic items reloads the specialists. An
 * edit passes the checks in beforePost and is then written by salvaPendente; a deletion hands its
 * checks, its question and its action to ui::excluiRegistro. Refusals and questions reach the user
 * through the aoRecusar and aoConfirmar callbacks, and a refusal ends in Abort. The current type
 * and search text decide both which generic items show and what type a new one gets.
 */
#include "profiles/cha/udmCHA.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/exclusao.h"
#include "profiles/ocupacao/ocupacao.h"

namespace talvane::profiles {

using namespace talvane::data;

namespace {

// Placed inside other statements as a subquery, which is why its parameter is called :id, the one
// name that conta binds.
const QString kGenericosDoGrupo = QStringLiteral("SELECT GenericoCHAID FROM GenericoCHA WHERE GrupoCHAID = :id");

qint64 conta(SqlConnection& c, const QString& sql, const QVariant& id) {
    return c.scalar(sql, {{QStringLiteral("id"), id}}).toLongLong();
}

} // namespace

// Tells where a catalogue entry is in use, as the first hit in the order area, employee,
// evaluation criterion. An entry used both in an area and by an employee is reported as Area.
UsoCHA usoCatalogoCHA(SqlConnection& c, EscopoCHA escopo, const QVariant& id) {
    // The generic items concerned and the specialist items under them.
    QString genericos, especialistas;
    switch (escopo) {
    case EscopoCHA::Grupo:
        genericos = kGenericosDoGrupo;
        // A group counts as used when one of its items or one of the specialists under them is,
        // hence the nested selection.
        especialistas = QStringLiteral("SELECT EspecialistaCHAID FROM EspecialistaCHA WHERE GenericoCHAID IN (%1)").arg(genericos);
        break;
    case EscopoCHA::Generico:
        // A single item is its own set: the condition becomes GenericoCHAID IN (:id), so the same
        // checks serve one item and a whole group.
        genericos = QStringLiteral(":id");
        especialistas = QStringLiteral("SELECT EspecialistaCHAID FROM EspecialistaCHA WHERE GenericoCHAID = :id");
        break;
    case EscopoCHA::Especialista:
        // `genericos` stays empty here, so the checks on generic items are passed over and the
        // result can never be Criterio.
        especialistas = QStringLiteral(":id");
        break;
    }
    auto usa = [&](const char* tabela, const char* coluna, const QString& conjunto) {
        // An empty set means the check does not apply to this scope; it would also give the
        // invalid condition IN ().
        if (conjunto.isEmpty()) return false;
        return conta(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN (%3)")
                            .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna), conjunto), id) > 0;
    };
    if (usa("AreaAtividadeCHAGenerico", "GenericoCHAID", genericos) ||
        usa("AreaAtividadeCHAEspecialista", "EspecialistaCHAID", especialistas))
        return UsoCHA::Area;
    if (usa("ColaboradorCHAGenerico", "GenericoCHAID", genericos) ||
        usa("ColaboradorCHAEspecialista", "EspecialistaCHAID", especialistas))
        return UsoCHA::Colaborador;
    if (usa("CriterioAvaliacaoCH", "GenericoCHAID", genericos)) return UsoCHA::Criterio;
    return UsoCHA::Nenhum;
}

// Puts the refusal together from subject, name and place of use. The parts carry their own spaces
// and articles: a generic item of type H named Solda starts as "a habilidade Solda". `tipo`
// matters only for the Generico scope; the other callers pass it empty. With Nenhum the text is
// empty.
QString TdmCHA::textoUso(EscopoCHA escopo, const QString& tipo, const QString& nome, UsoCHA uso) {
    QString sujeito;
    switch (escopo) {
    case EscopoCHA::Grupo:
        sujeito = QStringLiteral("grupo ");
        break;
    case EscopoCHA::Generico:
        if (tipo == QLatin1String("H")) sujeito = QStringLiteral("a habilidade ");
        else sujeito = uso == UsoCHA::Colaborador ? QStringLiteral("a conhecimento ") : QStringLiteral("o conhecimento ");
        break;
    case EscopoCHA::Especialista:
        sujeito = QStringLiteral("o conhecimento ");
        break;
    }
    QString onde;
    switch (uso) {
    case UsoCHA::Nenhum: return {};
    case UsoCHA::Area: onde = QStringLiteral("a uma Área."); break;
    case UsoCHA::Colaborador: onde = QStringLiteral("a um colaborador."); break;
    case UsoCHA::Criterio: onde = QStringLiteral("a um critério de avaliação."); break;
    }
    return QStringLiteral("Impossível excluir ") + sujeito + nome + QStringLiteral(", poís o mesmo se encontra vínculado ") + onde;
}

// Sets up the queries, the sorting and the event handlers, but opens nothing; abreGrupos and
// abreItens do that.
TdmCHA::TdmCHA(Sessao& sessao, bool Admin, QObject* parent) : QObject(parent), sessao_(sessao), admin_(Admin) {
    setObjectName(QStringLiteral("dmCHA"));
    cdsGrupo = new ClientDataSet(this, QStringLiteral("cdsGrupo"));
    cdsGenerico = new ClientDataSet(this, QStringLiteral("cdsGenerico"));
    cdsEspecialista = new ClientDataSet(this, QStringLiteral("cdsEspecialista"));
    // The administrator works on the rows without a company. That condition has no parameter, so
    // abreGrupos sets EmpresaID only in the other case.
    const QString empresa = admin_ ? QStringLiteral("EmpresaID IS NULL") : QStringLiteral("EmpresaID = :EmpresaID");
    prepara(cdsGrupo, QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
            QStringLiteral("SELECT GrupoCHAID, EmpresaID, Nome, UltimaAtualizacao, UltimaAtualizacaoCliente, GrupoCHAIDPai "
                           "FROM GrupoCHA WHERE %1 ORDER BY Nome COLLATE PTBR")
                .arg(empresa));
    prepara(
        cdsGenerico, QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
        QStringLiteral("SELECT GenericoCHAID, EmpresaID, GrupoCHAID, Descricao, Tipo, UltimaAtualizacao, GenericoCHAIDPai "
                       "FROM GenericoCHA WHERE GrupoCHAID = :GrupoCHAID ORDER BY Descricao COLLATE PTBR"));
    prepara(cdsEspecialista, QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
            QStringLiteral("SELECT EspecialistaCHAID, EmpresaID, GenericoCHAID, Descricao, UltimaAtualizacao, "
                           "EspecialistaCHAIDPai FROM EspecialistaCHA WHERE GenericoCHAID = :GenericoCHAID "
                           "ORDER BY Descricao COLLATE PTBR"));
    cdsGrupo->setIndexFieldNames(QStringLiteral("Nome"));
    cdsGenerico->setIndexFieldNames(QStringLiteral("Descricao"));
    cdsEspecialista->setIndexFieldNames(QStringLiteral("Descricao"));

    // Type and search are applied to the rows already loaded, so switching between knowledge and
    // skills needs no new query.
    cdsGenerico->setFilterPredicate([this](ClientDataSet& ds) { return visivel(ds); });
    cdsGenerico->setFiltered(true);

    // In administrator mode EmpresaID is left unset, which matches the IS NULL condition of the
    // group query.
    auto empresaNova = [this](ClientDataSet& ds) {
        if (!admin_) ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
    };
    cdsGrupo->onNewRecord.liga(this, empresaNova);
    // empresaNova is captured by value, as the local variable is gone when the handler runs.
    cdsGenerico->onNewRecord.liga(this, [this, empresaNova](ClientDataSet& ds) {
        empresaNova(ds);
        ds.fieldByName(QStringLiteral("GrupoCHAID")).setValue(grupoAtual());
        // The type being shown; with another one visivel would hide the new row at once.
        ds.fieldByName(QStringLiteral("Tipo")).setValue(tipo_);
    });
    cdsEspecialista->onNewRecord.liga(this, [this, empresaNova](ClientDataSet& ds) {
        empresaNova(ds);
        ds.fieldByName(QStringLiteral("GenericoCHAID")).setValue(genericoAtual());
    });
    cdsGrupo->beforePost.liga(this, [this](ClientDataSet& ds) {
        antesDeGravar(ds, QStringLiteral("Nome"), QStringLiteral("Necessário informar o nome do grupo."),
                      QStringLiteral("Tem certeza que deseja alterar o registro?"),
                      QStringLiteral("Impossível alterar grupo de uma matriz."));
    });
    cdsGenerico->beforePost.liga(this, [this](ClientDataSet& ds) {
        // Taken from the row itself, not from the current filter, so the messages fit the record
        // being saved.
        const bool h = ds.fieldByName(QStringLiteral("Tipo")).asString() == QLatin1String("H");
        antesDeGravar(ds, QStringLiteral("Descricao"),
                      h ? QStringLiteral("Necessário informar a habilidade.") : QStringLiteral("Necessário informar o conhecimento."),
                      QStringLiteral("Tem certeza que alterar o registro selecionado?"),
                      h ? QStringLiteral("Impossível alterar habilidade de uma matriz.")
                        : QStringLiteral("Impossível alterar conhecimento de uma matriz."));
    });
    cdsEspecialista->beforePost.liga(this, [this](ClientDataSet& ds) {
        antesDeGravar(ds, QStringLiteral("Descricao"), QStringLiteral("Necessário informar o conhecimento especialista."),
                      QStringLiteral("Tem certeza que deseja alterar o registro selecionado?"),
                      QStringLiteral("Impossível alterar conhecimento especialista de uma matriz."));
    });
    // The specialist items follow the current generic item.
    cdsGenerico->afterScroll.liga(this, [this](ClientDataSet&) {
        // Reloading closes the specialist data set, so it is left alone while a row is being
        // edited or changes wait to be written. A closed one is always opened.
        if (!cdsEspecialista->isEditing() && (!cdsEspecialista->active() || cdsEspecialista->changeCount() == 0))
            abreEspecialistas();
    });
}

TdmCHA::~TdmCHA() = default;

void TdmCHA::prepara(ClientDataSet* ds, const QString& tabela, const QString& chave, const QString& sql) {
    ds->setObjectName(ds->objectName().isEmpty() ? QStringLiteral("cds") + tabela : ds->objectName());
    ds->setConnection(sessao_.conexao);
    ds->setCommandText(sql);
    // antesDeGravar also builds the name of the parent field from this table name.
    ds->setUpdateTable(tabela);
    ds->setKeyFields(chave);
}

// The checks common to the three data sets, run from beforePost. Both refusals come before the
// question, so the user is not asked about a change that cannot be saved. Each way out by Abort
// stops the post, and salvaPendente turns it into false.
void TdmCHA::antesDeGravar(ClientDataSet& ds, const QString& campo, const QString& falta, const QString& pergunta,
                           const QString& matriz) {
    // Relies on the naming of the columns: table GenericoCHA gives GenericoCHAIDPai.
    const QString pai = ds.updateTable() + QStringLiteral("IDPai");
    // A positive parent id marks a row that belongs to a parent company's catalogue. Only edits
    // are refused; a new row goes on to the next check.
    if (ds.state() == DataSetState::Edit && ds.fieldByName(pai).asInteger() > 0) recusa(matriz);
    Field& f = ds.fieldByName(campo);
    const QString texto = f.asString().trimmed();
    if (texto.isEmpty()) recusa(falta);
    if (ds.state() == DataSetState::Edit && !confirma(pergunta)) throw Abort();
    // Stores the trimmed text, "  Solda " as "Solda", and leaves the field untouched when there is
    // nothing to trim.
    if (texto != f.asString()) f.setValue(texto);
    // Stamped last, so a refused or declined change leaves the old time in place.
    ds.fieldByName(QStringLiteral("UltimaAtualizacao")).setValue(agoraSemMilissegundos());
}

// Without a callback the answer is yes, so the class also works with no user interface attached.
bool TdmCHA::confirma(const QString& texto) { return !aoConfirmar || aoConfirmar(texto); }

// Never returns normally: callers go on without a return after it and count on the exception to
// stop them.
void TdmCHA::recusa(const QString& texto) {
    if (aoRecusar) aoRecusar(texto);
    throw Abort();
}

// ---- loading ---------------------------------------------------------------------------------

void TdmCHA::abreGrupos() {
    // Closed first, so that open runs the query again with the current parameter.
    cdsGrupo->close();
    if (!admin_) cdsGrupo->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsGrupo->open();
}

void TdmCHA::abreItens() {
    cdsGenerico->close();
    // With no group the query still runs, with a key that is not used for real rows, and leaves an
    // open but empty data set.
    cdsGenerico->setParam(QStringLiteral("GrupoCHAID"), temGrupo() ? grupoAtual() : -1);
    cdsGenerico->open();
    // Called directly, because the afterScroll handler skips the reload when specialist changes
    // are pending.
    abreEspecialistas();
}

void TdmCHA::abreEspecialistas() {
    cdsEspecialista->close();
    const int g = genericoAtual();
    // A generic item not saved yet has no positive id; it gets an empty specialist list.
    cdsEspecialista->setParam(QStringLiteral("GenericoCHAID"), g > 0 ? g : -1);
    cdsEspecialista->open();
}

void TdmCHA::fechaTudo() {
    // From the dependent level upwards, so no detail stays open under a closed master.
    for (ClientDataSet* ds : {cdsEspecialista, cdsGenerico, cdsGrupo}) ds->close();
}

void TdmCHA::filtraItens(const QString& tipo, const QString& busca) {
    tipo_ = tipo;
    busca_ = busca.trimmed();
    // Setting the predicate again shows the rows anew.
    cdsGenerico->setFilterPredicate([this](ClientDataSet& ds) { return visivel(ds); });
}

bool TdmCHA::visivel(ClientDataSet& ds) const {
    // The type must match exactly; the search text, when there is one, only has to be contained in
    // the description.
    if (ds.fieldByName(QStringLiteral("Tipo")).asString() != tipo_) return false;
    return busca_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Descricao")).asString(), busca_);
}

bool TdmCHA::temGrupo() const { return cdsGrupo->active() && !cdsGrupo->isEmpty(); }

int TdmCHA::grupoAtual() const {
    // 0 stands for no group; callers test temGrupo or replace it.
    return temGrupo() ? cdsGrupo->fieldByName(QStringLiteral("GrupoCHAID")).asInteger() : 0;
}

int TdmCHA::genericoAtual() const {
    if (!cdsGenerico->active() || cdsGenerico->isEmpty()) return 0;
    return cdsGenerico->fieldByName(QStringLiteral("GenericoCHAID")).asInteger();
}

// ---- saving ----------------------------------------------------------------------------------

bool TdmCHA::salvaPendente(ClientDataSet* ds) {
    // A closed data set has nothing to save and counts as success.
    if (!ds->active()) return true;
    try {
        // post runs the beforePost checks. Only Abort, a refusal or a declined question, becomes
        // false; other exceptions reach the caller.
        if (ds->isEditing()) ds->post();
    } catch (const Abort&) {
        return false;
    }
    // Nothing was changed, so neither a write nor the refresh is needed.
    if (ds->changeCount() == 0) return true;
    // Success needs both: no error reported and no change left waiting.
    if (ds->applyUpdates(-1) > 0 || ds->changeCount() > 0) return false;
    // Read again, standing on the saved row (a new row by the key the
    // database gave it).
    ds->refresh();
    return true;
}

void TdmCHA::cancela(ClientDataSet* ds) {
    // Drops only the row being edited; changes posted earlier stay pending.
    if (ds->active() && ds->isEditing()) ds->cancel();
}

void TdmCHA::novoGrupo() {
    if (!cdsGrupo->active()) abreGrupos();
    cdsGrupo->append();
}

bool TdmCHA::salvaGrupo() { return salvaPendente(cdsGrupo); }

void TdmCHA::novoGenerico() {
    // A group still being inserted is refused too, since the new item needs the key of a saved
    // group.
    if (!temGrupo() || cdsGrupo->state() == DataSetState::Insert) recusa(QStringLiteral("Necessário selecionar um grupo."));
    if (!cdsGenerico->active()) abreItens();
    // Called without a search text to clear the search: the new row has an empty description and
    // would be filtered out by it.
    filtraItens(tipo_);
    cdsGenerico->append();
    // Makes the specialist list follow the new item instead of still showing those of the previous
    // one.
    abreEspecialistas();
}

bool TdmCHA::salvaGenerico() { return salvaPendente(cdsGenerico); }

bool TdmCHA::novoEspecialista() {
    if (cdsGenerico->active() && cdsGenerico->isEditing()) {
        // The generic item is saved first, because the specialist row stores its key. If that
        // fails, nothing is appended.
        if (!salvaGenerico()) return false;
        abreEspecialistas();
    }
    // No saved generic item to hang the new row on; the caller gets false without a message.
    if (genericoAtual() <= 0) return false;
    if (!cdsEspecialista->active()) abreEspecialistas();
    cdsEspecialista->append();
    return true;
}

bool TdmCHA::salvaEspecialista() { return salvaPendente(cdsEspecialista); }

// ---- deleting --------------------------------------------------------------------------------

bool TdmCHA::exclui(ClientDataSet* ds) {
    // Kept before the removal, since the row is needed again if the database refuses.
    const QVariant id = ds->fieldByName(ds->keyFieldNames().value(0)).value();
    ds->remove();
    try {
        // Holds back the reconcile handler until the try block ends, so that a failure is reported
        // once, by the exception thrown below.
        const data::Suspensao reconcilia(ds->onReconcileError);
        ds->applyUpdatesOrAbort(0);
    } catch (const DatabaseError&) {
        // Brings the removed row back and then stands on it again, so the user sees the list as it
        // was before the attempt.
        ds->cancelUpdates();
        ds->locate(ds->keyFieldNames().value(0), id);
        throw DatabaseError(QStringLiteral("Impossível excluir o registro, pois ele está em uso."));
    }
    ds->refresh();
    return true;
}

bool TdmCHA::excluiGrupo() {
    if (!temGrupo()) return false;
    // Refuses groups that came from a parent company. recusa throws, so the steps need no result
    // of their own.
    const auto deMatriz = [this] {
        if (cdsGrupo->fieldByName(QStringLiteral("GrupoCHAIDPai")).asInteger() > 0)
            recusa(QStringLiteral("Impossível excluir grupo de uma matriz."));
    };
    const auto emUso = [this] {
        // Asked of the database and not of the loaded rows, because links may exist in tables that
        // are not open here.
        const QVariant id = cdsGrupo->fieldValue(QStringLiteral("GrupoCHAID"));
        const UsoCHA uso = usoCatalogoCHA(*sessao_.conexao, EscopoCHA::Grupo, id);
        if (uso != UsoCHA::Nenhum)
            recusa(textoUso(EscopoCHA::Grupo, {}, cdsGrupo->fieldByName(QStringLiteral("Nome")).asString(), uso));
    };
    const auto apaga = [this] {
        // Both levels show rows of the group being deleted, so they are closed first. They stay
        // closed afterwards, until abreItens is called.
        cdsGenerico->close();
        cdsEspecialista->close();
        exclui(cdsGrupo);
    };
    return ui::excluiRegistro(
        *cdsGrupo, {.verifica = deMatriz,
                    .pergunta = [this] { return confirma(ui::textoExclusao(QStringLiteral("o grupo selecionado"))); },
                    .verificaDepois = emUso,
                    .exclui = apaga});
}

bool TdmCHA::excluiGenerico() {
    if (!cdsGenerico->active() || cdsGenerico->isEmpty()) return false;
    // Read once, as the lambdas below choose their wording by it. They capture it by reference,
    // which holds because they are used only during this call.
    const QString tipo = cdsGenerico->fieldByName(QStringLiteral("Tipo")).asString();
    const auto deMatriz = [&] {
        if (cdsGenerico->fieldByName(QStringLiteral("GenericoCHAIDPai")).asInteger() > 0)
            recusa(tipo == QLatin1String("H") ? QStringLiteral("Impossível excluir habilidade de uma matriz.")
                                              : QStringLiteral("Impossível excluir conhecimento de uma matriz."));
    };
    const auto pergunta = [&] {
        return confirma(ui::textoExclusao(tipo == QLatin1String("H")
                                              ? QStringLiteral("a habilidade selecionada")
                                              : QStringLiteral("o conhecimento genérico selecionado")));
    };
    const auto emUso = [&] {
        const UsoCHA uso = usoCatalogoCHA(*sessao_.conexao, EscopoCHA::Generico,
                                          cdsGenerico->fieldValue(QStringLiteral("GenericoCHAID")));
        if (uso != UsoCHA::Nenhum)
            recusa(
                textoUso(EscopoCHA::Generico, tipo, cdsGenerico->fieldByName(QStringLiteral("Descricao")).asString(), uso));
    };
    const auto apaga = [this] {
        // An unfinished specialist edit would belong to the item being deleted. Ending it also
        // lets afterScroll reload the list when the current item changes.
        cancela(cdsEspecialista);
        exclui(cdsGenerico);
    };
    const bool excluido = ui::excluiRegistro(
        *cdsGenerico, {.verifica = deMatriz, .pergunta = pergunta, .verificaDepois = emUso, .exclui = apaga});
    // Shows the specialists of the item that is current now, even if the scroll handler passed
    // over the reload.
    if (excluido) abreEspecialistas();
    return excluido;
}

bool TdmCHA::excluiEspecialista() {
    // Both levels need a current row, since a specialist is only shown under its generic item.
    if (!cdsGenerico->active() || cdsGenerico->isEmpty()) return false;
    if (!cdsEspecialista->active() || cdsEspecialista->isEmpty()) return false;
    const auto deMatriz = [this] {
        if (cdsEspecialista->fieldByName(QStringLiteral("EspecialistaCHAIDPai")).asInteger() > 0)
            recusa(QStringLiteral("Impossível excluir conhecimento especialista de uma matriz."));
    };
    const auto emUso = [this] {
        // In this scope the result can only be an area, an employee or no use.
        const UsoCHA uso = usoCatalogoCHA(*sessao_.conexao, EscopoCHA::Especialista,
                                          cdsEspecialista->fieldValue(QStringLiteral("EspecialistaCHAID")));
        if (uso != UsoCHA::Nenhum)
            recusa(textoUso(EscopoCHA::Especialista, {},
                            cdsEspecialista->fieldByName(QStringLiteral("Descricao")).asString(), uso));
    };
    const auto pergunta = [this] {
        return confirma(ui::textoExclusao(QStringLiteral("o conhecimento especialista selecionado")));
    };
    // Nothing depends on a specialist row in these data sets, so no other one has to be closed or
    // reloaded.
    const auto apaga = [this] { exclui(cdsEspecialista); };
    return ui::excluiRegistro(*cdsEspecialista,
                              {.verifica = deMatriz, .pergunta = pergunta, .verificaDepois = emUso, .exclui = apaga});
}

} // namespace talvane::profiles

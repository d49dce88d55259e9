/*
 * Links catalogue items to one holder, either a function or an employee, with the same code
 * serving both through a set of table names. Groups are opened first, then the items of the
 * current group; moving to another group closes the item lists, so abreItens has to be called
 * again. Two maps hold the holder's links as last read by carregaVinculos, and the calcExiste
 * ticks are computed from them. Each select or remove command therefore writes, reloads the maps
 * and then refreshes the lists, in that order. Writes run through escreve, which turns a database
 * error into false, and the command reports it through falha.
 */
#include "profiles/cha/udmCHAAdd.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"

namespace talvane::profiles {

using namespace talvane::data;

const TabelasVinculoCHA& TabelasVinculoCHA::funcao() {
    static const TabelasVinculoCHA t{"AreaAtividadeCHAGenerico", "AreaAtividadeCHAGenericoID", "AreaAtividadeID",
                                     "AreaAtividadeCHAEspecialista"};
    return t;
}

// Both link tables of a set must name the key column alike, because the SQL uses the one name {K}
// on either side of the join in carregaVinculos.
const TabelasVinculoCHA& TabelasVinculoCHA::colaborador() {
    static const TabelasVinculoCHA t{"ColaboradorCHAGenerico", "ColaboradorCHAGenericoID", "ColaboradorID",
                                     "ColaboradorCHAEspecialista"};
    return t;
}

// Delegates with the function's tables. Mind the argument order: Admin comes before the holder's
// key here and after it in the other constructor.
TdmCHAAdd::TdmCHAAdd(Sessao& sessao, bool Admin, int AreaAtividadeID, QObject* parent)
    : TdmCHAAdd(sessao, TabelasVinculoCHA::funcao(), AreaAtividadeID, Admin, parent) {}

// Prepares the three datasets but opens none, so the filters, calculated fields and scroll
// handlers are in place before the first row is read.
TdmCHAAdd::TdmCHAAdd(Sessao& sessao, const TabelasVinculoCHA& tabelas, int dono, bool Admin, QObject* parent)
    : QObject(parent), sessao_(sessao), tabelas_(tabelas), admin_(Admin), areaAtividadeID_(dono) {
    setObjectName(QStringLiteral("dmCHAAdd"));
    cdsGrupo = new ClientDataSet(this, QStringLiteral("cdsGrupo"));
    cdsGenerico = new ClientDataSet(this, QStringLiteral("cdsGenerico"));
    cdsEspecialista = new ClientDataSet(this, QStringLiteral("cdsEspecialista"));
    // The template condition has no parameter, which is why abreGrupos sets EmpresaID only outside
    // Admin mode.
    const QString empresa = admin_ ? QStringLiteral("EmpresaID IS NULL") : QStringLiteral("EmpresaID = :EmpresaID");
    prepara(cdsGrupo, QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
            QStringLiteral("SELECT GrupoCHAID, Nome FROM GrupoCHA WHERE %1 ORDER BY Nome COLLATE PTBR").arg(empresa));
    prepara(cdsGenerico, QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
            QStringLiteral("SELECT GenericoCHAID, GrupoCHAID, Descricao, Tipo FROM GenericoCHA "
                           "WHERE GrupoCHAID = :GrupoCHAID ORDER BY Descricao COLLATE PTBR"));
    // Reads the specialist items of the whole group at once. Moving between generic items then
    // needs only a new filter, not another query.
    prepara(cdsEspecialista, QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
            QStringLiteral("SELECT e.EspecialistaCHAID, e.GenericoCHAID, e.Descricao FROM EspecialistaCHA e "
                           "JOIN GenericoCHA g ON g.GenericoCHAID = e.GenericoCHAID "
                           "WHERE g.GrupoCHAID = :GrupoCHAID ORDER BY e.Descricao COLLATE PTBR"));
    cdsGrupo->setIndexFieldNames(QStringLiteral("Nome"));
    cdsGenerico->setIndexFieldNames(QStringLiteral("Descricao"));
    cdsEspecialista->setIndexFieldNames(QStringLiteral("Descricao"));
    // The lists are for display and choice; links are written with direct SQL, not through these
    // datasets.
    for (ClientDataSet* ds : {cdsGrupo, cdsGenerico, cdsEspecialista}) ds->setReadOnly(true);

    cdsGenerico->addCalculatedField(QStringLiteral("calcExiste"), FieldType::Boolean);
    // The tick depends on the item being a key in vinculos_, so an entry with an empty list would
    // tick it wrongly. Lookups elsewhere must not insert entries.
    cdsGenerico->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcExiste"))
            .setValue(vinculos_.contains(ds.fieldByName(QStringLiteral("GenericoCHAID")).asInteger()));
    });
    cdsEspecialista->addCalculatedField(QStringLiteral("calcExiste"), FieldType::Boolean);
    // Goes from item to link and from link to specialist. If item 7 is linked by row 40,
    // specialist item 3 is ticked when the pair (40, 3) has been counted. An item without a link
    // gives 0 and no tick.
    cdsEspecialista->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int link = PegaConhecimentoGenericoID(ds.fieldByName(QStringLiteral("GenericoCHAID")).asInteger());
        ds.fieldByName(QStringLiteral("calcExiste"))
            .setValue(VerificaConhecimentoEspecialistaCadadastrado(link, ds.fieldByName(QStringLiteral("EspecialistaCHAID")).asInteger()) > 0);
    });
    cdsGenerico->setFilterPredicate([this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Tipo")).asString() != tipo_) return false;
        return busca_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Descricao")).asString(), busca_);
    });
    cdsGenerico->setFiltered(true);
    // Without a current generic item the comparison is made with -1, a value meant to match no
    // row, so the list shows empty.
    cdsEspecialista->setFilterPredicate([this](ClientDataSet& ds) {
        const int generico = cdsGenerico->active() && !cdsGenerico->isEmpty()
                                 ? cdsGenerico->fieldByName(QStringLiteral("GenericoCHAID")).asInteger()
                                 : -1;
        return ds.fieldByName(QStringLiteral("GenericoCHAID")).asInteger() == generico;
    });
    cdsEspecialista->setFiltered(true);
    cdsGenerico->afterScroll.liga(this, [this](ClientDataSet&) { filtraEspecialistas(); });
    // Another group: the items are read again when a step opens them.
    cdsGrupo->afterScroll.liga(this, [this](ClientDataSet&) { fechaItens(); });
}

TdmCHAAdd::~TdmCHAAdd() = default;

void TdmCHAAdd::prepara(ClientDataSet* ds, const QString& tabela, const QString& chave, const QString& sql) {
    ds->setConnection(sessao_.conexao);
    ds->setCommandText(sql);
    ds->setUpdateTable(tabela);
    ds->setKeyFields(chave);
}

// Without a handler the text is dropped, and the caller learns of the failure only from the
// returned false.
void TdmCHAAdd::falha(const QString& texto) {
    if (aoRecusar) aoRecusar(texto);
}

// {G} the generic link table, {K} its key, {D} the holder's column, {E} the
// specialist link table.
QString TdmCHAAdd::sql(const char* modelo) const {
    // Only the table and column names are put into the text; values stay bound parameters. With
    // funcao(), "DELETE FROM {E} WHERE {K} = :L" becomes "DELETE FROM AreaAtividadeCHAEspecialista
    // WHERE AreaAtividadeCHAGenericoID = :L".
    return QString::fromLatin1(modelo)
        .replace(QStringLiteral("{G}"), QLatin1String(tabelas_.generico))
        .replace(QStringLiteral("{K}"), QLatin1String(tabelas_.chaveGenerico))
        .replace(QStringLiteral("{D}"), QLatin1String(tabelas_.dono))
        .replace(QStringLiteral("{E}"), QLatin1String(tabelas_.especialista));
}

// ---- loading ---------------------------------------------------------------------------------

void TdmCHAAdd::carregaVinculos() {
    // Rebuilds both maps from nothing, for the holder's links in every group and not just the
    // current one. Database errors are not caught here.
    vinculos_.clear();
    especialistas_.clear();
    SqlConnection& c = *sessao_.conexao;
    // The order by key matters when an item is linked twice: rows (40, 7) and (45, 7) give
    // vinculos_[7] = [40, 45], and PegaConhecimentoGenericoID then picks 40, the lowest.
    SqlQuery g(&c, sql("SELECT {K}, GenericoCHAID FROM {G} WHERE {D} = :A ORDER BY {K}"));
    g.bind(QStringLiteral("A"), areaAtividadeID_);
    g.open();
    for (const auto& r : g.rows()) vinculos_[r[1].toInt()].append(r[0].toInt());
    // The holder is reached through the generic link, hence the join. The map counts rows for each
    // pair of link key and specialist item.
    SqlQuery e(&c, sql("SELECT s.{K}, s.EspecialistaCHAID FROM {E} s JOIN {G} l ON l.{K} = s.{K} WHERE l.{D} = :A"));
    e.bind(QStringLiteral("A"), areaAtividadeID_);
    e.open();
    for (const auto& r : e.rows()) ++especialistas_[qMakePair(r[0].toInt(), r[1].toInt())];
}

void TdmCHAAdd::abreGrupos() {
    cdsGrupo->close();
    if (!admin_) cdsGrupo->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsGrupo->open();
}

bool TdmCHAAdd::temGrupo() const { return cdsGrupo->active() && !cdsGrupo->isEmpty(); }

// Without a group both queries run with -1 as the key, so the lists are open but meant to be
// empty. The specialist list is opened first because filtraEspecialistas does nothing while it is
// closed; the last call narrows it once the generic item is known.
void TdmCHAAdd::abreItens() {
    const int grupo = temGrupo() ? cdsGrupo->fieldByName(QStringLiteral("GrupoCHAID")).asInteger() : -1;
    cdsEspecialista->close();
    cdsEspecialista->setParam(QStringLiteral("GrupoCHAID"), grupo);
    cdsEspecialista->open();
    cdsGenerico->close();
    cdsGenerico->setParam(QStringLiteral("GrupoCHAID"), grupo);
    cdsGenerico->open();
    filtraEspecialistas();
}

// The link maps stay loaded, as they belong to the holder and not to the group.
void TdmCHAAdd::fechaItens() {
    cdsGenerico->close();
    cdsEspecialista->close();
}

// Type and search are stored even while the list is closed, and the predicate set in the
// constructor reads them when it is next opened.
void TdmCHAAdd::filtraItens(const QString& tipo, const QString& busca) {
    tipo_ = tipo;
    busca_ = busca.trimmed();
    if (!cdsGenerico->active()) return;
    cdsGenerico->setFilterPredicate([this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Tipo")).asString() != tipo_) return false;
        return busca_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Descricao")).asString(), busca_);
    });
    filtraEspecialistas();
}

void TdmCHAAdd::filtraEspecialistas() {
    if (!cdsEspecialista->active()) return;
    // Setting the predicate again narrows the list to the current item,
    // standing on the same specialist item when it is still shown.
    const QVariant atual = cdsEspecialista->isEmpty() ? QVariant() : cdsEspecialista->fieldValue(QStringLiteral("EspecialistaCHAID"));
    // The destructor runs on leaving the function, after the new predicate is set, and so looks
    // for the old row in the narrowed list. An empty list leaves the id invalid and nothing is
    // searched.
    struct Volta {
        ClientDataSet* ds;
        QVariant id;
        ~Volta() {
            if (id.isValid()) ds->locate(QStringLiteral("EspecialistaCHAID"), id);
        }
    } volta{cdsEspecialista, atual};
    cdsEspecialista->setFilterPredicate([this](ClientDataSet& ds) {
        const int generico = cdsGenerico->active() && !cdsGenerico->isEmpty()
                                 ? cdsGenerico->fieldByName(QStringLiteral("GenericoCHAID")).asInteger()
                                 : -1;
        return ds.fieldByName(QStringLiteral("GenericoCHAID")).asInteger() == generico;
    });
}

// Call this after carregaVinculos, since the ticks are calculated from the maps. The specialist
// list comes second because its filter depends on the current generic item.
void TdmCHAAdd::atualizaListas() {
    if (cdsGenerico->active()) cdsGenerico->refresh();
    if (cdsEspecialista->active()) {
        cdsEspecialista->refresh();
        filtraEspecialistas();
    }
}

// ---- link operations -------------------------------------------------------------------------

// One write in a savepoint of its own: a failure leaves the connection usable
// and reports false.
bool TdmCHAAdd::escreve(const std::function<void(SqlConnection&)>& trabalho) {
    SqlConnection& c = *sessao_.conexao;
    try {
        Transaction t(c);
        trabalho(c);
        t.commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Neither looks for an existing link nor updates the maps; the callers check before and reload
// after.
bool TdmCHAAdd::InserirConhecimentoGenericoAreaAtividadade(int AreaAtividadeID, int GenericoCHAID) {
    return escreve([&](SqlConnection& c) {
        c.execute(sql("INSERT INTO {G} ({D}, GenericoCHAID) VALUES (:A, :G)"),
                  {{QStringLiteral("A"), AreaAtividadeID}, {QStringLiteral("G"), GenericoCHAID}});
    });
}

// GenericoID is the key of the link row, as given by PegaConhecimentoGenericoID, not a
// GenericoCHAID.
bool TdmCHAAdd::InserirConhecimentoEspecialistaAreaAtividadade(int GenericoID, int EspecialistaCHAID) {
    return escreve([&](SqlConnection& c) {
        c.execute(sql("INSERT INTO {E} ({K}, EspecialistaCHAID) VALUES (:L, :E)"),
                  {{QStringLiteral("L"), GenericoID}, {QStringLiteral("E"), EspecialistaCHAID}});
    });
}

// Deletes by holder and item instead of by link key, so duplicate links of the same item go
// together.
bool TdmCHAAdd::ExcluirConhecimentoGenerico(int AreaAtividadeID, int GenericoCHAID) {
    return escreve([&](SqlConnection& c) {
        c.execute(sql("DELETE FROM {G} WHERE {D} = :A AND GenericoCHAID = :G"),
                  {{QStringLiteral("A"), AreaAtividadeID}, {QStringLiteral("G"), GenericoCHAID}});
    });
}

bool TdmCHAAdd::ExcluirConhecimentoEspecialista(int AreaAtividadeCHAGenericoID, int EspecialistaCHAID) {
    return escreve([&](SqlConnection& c) {
        c.execute(sql("DELETE FROM {E} WHERE {K} = :L AND EspecialistaCHAID = :E"),
                  {{QStringLiteral("L"), AreaAtividadeCHAGenericoID}, {QStringLiteral("E"), EspecialistaCHAID}});
    });
}

// Clears the specialist links under one link row and leaves that row itself in place.
bool TdmCHAAdd::ExcluirTodosConhecimentoEspecialista(int AreaAtividadeCHAGenericoID) {
    return escreve([&](SqlConnection& c) {
        c.execute(sql("DELETE FROM {E} WHERE {K} = :L"),
                  {{QStringLiteral("L"), AreaAtividadeCHAGenericoID}});
    });
}

// Returns the lowest link key of the item, or 0 when it has none. constFind adds no entry to the
// map, which the tick of the generic list relies on.
int TdmCHAAdd::PegaConhecimentoGenericoID(int GenericoCHAID) const {
    const auto it = vinculos_.constFind(GenericoCHAID);
    return it == vinculos_.constEnd() || it->isEmpty() ? 0 : it->first();
}

// For the current holder the answer comes from the maps and is as fresh as the last
// carregaVinculos; for another holder the database is asked.
int TdmCHAAdd::VerificaConhecimentoGenericoCadadastrado(int AreaAtividadeID, int GenericoCHAID) const {
    if (AreaAtividadeID == areaAtividadeID_) return int(vinculos_.value(GenericoCHAID).size());
    return sessao_.conexao
        ->scalar(sql("SELECT COUNT(*) FROM {G} WHERE {D} = :A AND GenericoCHAID = :G"),
                 {{QStringLiteral("A"), AreaAtividadeID}, {QStringLiteral("G"), GenericoCHAID}})
        .toInt();
}

int TdmCHAAdd::VerificaConhecimentoEspecialistaCadadastrado(int GenericoID, int EspecialistaCHAID) const {
    if (GenericoID <= 0) return 0;
    return especialistas_.value(qMakePair(GenericoID, EspecialistaCHAID));
}

// ---- commands --------------------------------------------------------------------------------

bool TdmCHAAdd::genericoSelecionado() const {
    return cdsGenerico->active() && !cdsGenerico->isEmpty() && cdsGenerico->fieldByName(QStringLiteral("calcExiste")).asBoolean();
}

bool TdmCHAAdd::especialistaSelecionado() const {
    return cdsEspecialista->active() && !cdsEspecialista->isEmpty() &&
           cdsEspecialista->fieldByName(QStringLiteral("calcExiste")).asBoolean();
}

// True means that a new link was written. An item already linked gives false without a message, so
// false alone does not mean an error.
bool TdmCHAAdd::selecionaGenerico() {
    if (!cdsGenerico->active() || cdsGenerico->isEmpty()) return false;
    const int g = cdsGenerico->fieldByName(QStringLiteral("GenericoCHAID")).asInteger();
    // The links are read again first: another workstation may have written one.
    carregaVinculos();
    bool escrito = false;
    if (VerificaConhecimentoGenericoCadadastrado(areaAtividadeID_, g) == 0) {
        escrito = InserirConhecimentoGenericoAreaAtividadade(areaAtividadeID_, g);
        if (!escrito) falha(QStringLiteral("Ocorreu um erro ao adicionar."));
    }
    // Reloads after a failure as well, so that the ticks follow what the database holds.
    carregaVinculos();
    atualizaListas();
    return escrito;
}

bool TdmCHAAdd::removeGenerico() {
    if (!cdsGenerico->active() || cdsGenerico->isEmpty()) return false;
    const int g = cdsGenerico->fieldByName(QStringLiteral("GenericoCHAID")).asInteger();
    const bool ok = ExcluirConhecimentoGenerico(areaAtividadeID_, g);
    if (!ok) falha(QStringLiteral("Ocorreu um erro ao excluir."));
    carregaVinculos();
    atualizaListas();
    return ok;
}

// Also links the generic item when the holder does not have it yet. As in selecionaGenerico, an
// existing link gives false without a message.
bool TdmCHAAdd::selecionaEspecialista() {
    if (!cdsEspecialista->active() || cdsEspecialista->isEmpty()) return false;
    const int g = cdsEspecialista->fieldByName(QStringLiteral("GenericoCHAID")).asInteger();
    const int e = cdsEspecialista->fieldByName(QStringLiteral("EspecialistaCHAID")).asInteger();
    carregaVinculos();
    bool escrito = false;
    // An unlinked generic item gives link 0, which counts as 0, so the write goes ahead. For
    // unlinked item 7 and specialist item 3 it inserts the link, finds its new key, say 45, and
    // then writes (45, 3).
    if (VerificaConhecimentoEspecialistaCadadastrado(PegaConhecimentoGenericoID(g), e) == 0) {
        // Without the knowledge link both rows are written, or neither.
        escrito = escreve([&](SqlConnection&) {
            int link = PegaConhecimentoGenericoID(g);
            if (link <= 0) {
                if (!InserirConhecimentoGenericoAreaAtividadade(areaAtividadeID_, g))
                    throw DatabaseError(QStringLiteral("vínculo do conhecimento"));
                // The insert does not hand back the new key, so the links are read again on the
                // same connection, inside the open transaction.
                carregaVinculos();
                link = PegaConhecimentoGenericoID(g);
            }
            if (link <= 0 || !InserirConhecimentoEspecialistaAreaAtividadade(link, e))
                throw DatabaseError(QStringLiteral("vínculo do conhecimento especialista"));
        });
        if (!escrito) falha(QStringLiteral("Ocorreu um erro ao adicionar."));
    }
    // Needed after a rollback too: the reload inside the transaction may have left a link in the
    // map that has since been undone.
    carregaVinculos();
    atualizaListas();
    return escrito;
}

// Removes the specialist link and keeps the link of its generic item, even when no other
// specialist item remains under it.
bool TdmCHAAdd::removeEspecialista() {
    if (!cdsEspecialista->active() || cdsEspecialista->isEmpty()) return false;
    const int g = cdsEspecialista->fieldByName(QStringLiteral("GenericoCHAID")).asInteger();
    const int e = cdsEspecialista->fieldByName(QStringLiteral("EspecialistaCHAID")).asInteger();
    const bool ok = ExcluirConhecimentoEspecialista(PegaConhecimentoGenericoID(g), e);
    if (!ok) falha(QStringLiteral("Ocorreu um erro ao excluir."));
    carregaVinculos();
    atualizaListas();
    return ok;
}

// ---- commands on every listed item --------------------------------------------------------------

QList<int> TdmCHAAdd::itensListados() const {
    // Copies the keys before anything is written, because the refresh at the end of the commands
    // reloads the list. Rows are read by position, so the loop does not step the current row
    // through the list.
    QList<int> ids;
    if (!cdsGenerico->active()) return ids;
    const int f = cdsGenerico->fieldByName(QStringLiteral("GenericoCHAID")).index();
    for (int i = 0; i < cdsGenerico->recordCount(); ++i) ids << cdsGenerico->valueAt(i, f).toInt();
    return ids;
}

bool TdmCHAAdd::selecionaTodos() {
    const QList<int> itens = itensListados();
    // The links are read again first: another workstation may have written some.
    carregaVinculos();
    // All or nothing: if items 3, 5 and 8 are listed and 5 fails, the link just written for 3 is
    // undone as well. Items already linked are skipped, and an empty list succeeds.
    const bool ok = escreve([&](SqlConnection&) {
        for (int g : itens)
            if (!vinculos_.contains(g) && !InserirConhecimentoGenericoAreaAtividadade(areaAtividadeID_, g))
                throw DatabaseError(QStringLiteral("vínculo do item %1").arg(g));
    });
    if (!ok) falha(QStringLiteral("Ocorreu um erro ao adicionar."));
    carregaVinculos();
    atualizaListas();
    return ok;
}

// Acts on the same listed items as selecionaTodos, also all or nothing. The maps are not
// consulted, so the delete is run for items without a link too.
bool TdmCHAAdd::removeTodos() {
    const QList<int> itens = itensListados();
    const bool ok = escreve([&](SqlConnection&) {
        for (int g : itens)
            if (!ExcluirConhecimentoGenerico(areaAtividadeID_, g))
                throw DatabaseError(QStringLiteral("vínculo do item %1").arg(g));
    });
    if (!ok) falha(QStringLiteral("Ocorreu um erro ao excluir."));
    carregaVinculos();
    atualizaListas();
    return ok;
}

} // namespace talvane::profiles

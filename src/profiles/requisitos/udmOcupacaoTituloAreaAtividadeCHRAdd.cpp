/*
 * Keeps the choices of one position-function link in step with the database and shows them on
 * three in-memory lists of the function's items. The constructor checks the link and prepares the
 * lists, and abre() opens them. The calculated fields are answered from escolhas_, so
 * carregaEscolhas() has to run before a list is opened and again after a write, before the
 * refresh. Writes go to the choice tables through insere() and exclui(), inside a transaction of
 * the calling method. The specialist list hangs on the current knowledge row and is narrowed again
 * by filtraEspecialistas().
 */
#include "profiles/requisitos/udmOcupacaoTituloAreaAtividadeCHRAdd.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"

namespace talvane::profiles {

using namespace talvane::data;

// Seen from link 7, one use {7, "Junior"} gives the "Somente" text, while one use {9, "Pleno"}
// gives the quoted name, since it belongs to another link. A level name that occurs twice is
// written twice.
QString textoStatusUso(const QList<UsoPlano>& usos, int TituloAreaAtividadeID) {
    if (usos.isEmpty()) return QStringLiteral("Nenhum Plano de Carreira");
    if (usos.size() == 1 && usos.first().TituloAreaAtividadeID == TituloAreaAtividadeID)
        return QStringLiteral("Somente neste Plano de Carreira");
    QString texto;
    for (int i = 0; i < usos.size(); ++i) {
        // For three names, i = 1 takes the comma and i = 2 the " e ", giving "A", "B" e "C"; for
        // two names i = 1 is already the last, so no comma appears.
        if (i > 0) texto += i == usos.size() - 1 ? QStringLiteral(" e ") : QStringLiteral(", ");
        texto += QLatin1Char('"') + usos[i].Plano + QLatin1Char('"');
    }
    return texto;
}

namespace {

const QString kAtividade = QStringLiteral("AtividadeID");
const QString kGenerico = QStringLiteral("AreaAtividadeCHAGenericoID");
const QString kEspecialista = QStringLiteral("AreaAtividadeCHAEspecialistaID");

// The choice table of a list: 0 responsibilities, 1 knowledge and skills, 2 specialist items.
int tabela(TdmOcupacaoTituloAreaAtividadeCHRAdd::Lista l) {
    // Knowledge and skills share their tables and are told apart by Tipo, so both map to 1. The
    // number also indexes escolhas_ and picks the statement in insere().
    switch (l) {
    case TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade: return 0;
    case TdmOcupacaoTituloAreaAtividadeCHRAdd::Conhecimento:
    case TdmOcupacaoTituloAreaAtividadeCHRAdd::Habilidade: return 1;
    case TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista: return 2;
    }
    return 0;
}

const QString& chave(TdmOcupacaoTituloAreaAtividadeCHRAdd::Lista l) {
    switch (tabela(l)) {
    case 0: return kAtividade;
    case 1: return kGenerico;
    default: return kEspecialista;
    }
}

// The links of the company's positions and the names of their levels; a link
// without a level gives an empty name.
const char* const kLinkDaEmpresa =
    "JOIN TituloAreaAtividade taa ON taa.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
    "JOIN Titulo t ON t.TituloID = taa.TituloID AND t.EmpresaID = :E "
    "LEFT JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID ";

} // namespace

// Refuses an unmatched link before a list is created, then builds the lists closed. The Sessao is
// kept by reference and must outlive this object.
TdmOcupacaoTituloAreaAtividadeCHRAdd::TdmOcupacaoTituloAreaAtividadeCHRAdd(Sessao& sessao, int EmpresaID, int TituloID,
                                                                           int AreaAtividadeID, int FamiliaID,
                                                                           int TituloPlanoCarreiraID, int TituloAreaAtividadeID,
                                                                           QObject* parent)
    : QObject(parent), sessao_(sessao), empresa_(EmpresaID), titulo_(TituloID), area_(AreaAtividadeID), familia_(FamiliaID),
      plano_(TituloPlanoCarreiraID), link_(TituloAreaAtividadeID) {
    setObjectName(QStringLiteral("dmOcupacaoTituloAreaAtividadeCHRAdd"));
    SqlConnection& c = *sessao_.conexao;

    // The link must match position, function and company at once, or no row comes back. The level
    // is a LEFT JOIN because a link may have none; Plano is then empty.
    SqlQuery cab(&c, QStringLiteral(
        "SELECT t.Titulo, p.Titulo, a.Area FROM TituloAreaAtividade taa "
        "JOIN Titulo t ON t.TituloID = taa.TituloID "
        "JOIN AreaAtividade a ON a.AreaAtividadeID = taa.AreaAtividadeID "
        "LEFT JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID "
        "WHERE taa.TituloAreaAtividadeID = :L AND taa.TituloID = :T AND taa.AreaAtividadeID = :A "
        "AND t.EmpresaID = :E AND a.EmpresaID = :E"));
    cab.bind(QStringLiteral("L"), link_).bind(QStringLiteral("T"), titulo_).bind(QStringLiteral("A"), area_);
    cab.bind(QStringLiteral("E"), empresa_);
    cab.open();
    if (cab.rows().empty())
        throw DatabaseError(QStringLiteral("A função não está mais vinculada a este Plano de Carreira."));
    Cargo = cab.rows()[0][0].toString();
    Plano = cab.rows()[0][1].toString();
    Funcao = cab.rows()[0][2].toString();

    // Every SQL passed in has to use :A and :E, since both are set here. The lists are read-only
    // because choices are written by separate statements, not by edits on a row.
    auto prepara = [&](const QString& nome, const QString& chaveCampo, const QString& ordem, const QString& sql) {
        auto* ds = new ClientDataSet(this, nome);
        ds->setConnection(&c);
        ds->setCommandText(sql);
        ds->setKeyFields(chaveCampo);
        ds->setIndexFieldNames(ordem);
        ds->setReadOnly(true);
        ds->setParam(QStringLiteral("A"), area_);
        ds->setParam(QStringLiteral("E"), empresa_);
        ds->addCalculatedField(QStringLiteral("calcTemAgora"), FieldType::Boolean);
        ds->addCalculatedField(QStringLiteral("calcEstaEm"), FieldType::String, 300);
        return ds;
    };
    cdsAtividade = prepara(
        QStringLiteral("cdsAtividade"), kAtividade, QStringLiteral("Atividade"),
        QStringLiteral("SELECT a.AtividadeID, a.AreaAtividadeID, a.Atividade FROM Atividade a "
                       "JOIN AreaAtividade f ON f.AreaAtividadeID = a.AreaAtividadeID "
                       "WHERE a.AreaAtividadeID = :A AND f.EmpresaID = :E ORDER BY a.Atividade COLLATE PTBR"));
    cdsGenerico = prepara(
        QStringLiteral("cdsGenerico"), kGenerico, QStringLiteral("Descricao"),
        QStringLiteral("SELECT l.AreaAtividadeCHAGenericoID, l.GenericoCHAID, g.Descricao, g.Tipo "
                       "FROM AreaAtividadeCHAGenerico l "
                       "JOIN GenericoCHA g ON g.GenericoCHAID = l.GenericoCHAID "
                       "JOIN AreaAtividade f ON f.AreaAtividadeID = l.AreaAtividadeID "
                       "WHERE l.AreaAtividadeID = :A AND f.EmpresaID = :E ORDER BY g.Descricao COLLATE PTBR"));
    // The specialist rows of all the function's links are loaded together and narrowed in memory,
    // so moving to another knowledge row needs no new query.
    cdsEspecialista = prepara(
        QStringLiteral("cdsEspecialista"), kEspecialista, QStringLiteral("Descricao"),
        QStringLiteral("SELECT s.AreaAtividadeCHAEspecialistaID, s.AreaAtividadeCHAGenericoID, "
                       "s.EspecialistaCHAID, e.Descricao "
                       "FROM AreaAtividadeCHAEspecialista s "
                       "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = s.EspecialistaCHAID "
                       "JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID "
                       "JOIN AreaAtividade f ON f.AreaAtividadeID = l.AreaAtividadeID "
                       "WHERE l.AreaAtividadeID = :A AND f.EmpresaID = :E ORDER BY e.Descricao COLLATE PTBR"));

    // Reads memory only, one row at a time. The use text is built just for a list that asks for
    // it; otherwise the field is empty.
    auto calcula = [this](ClientDataSet& ds, Lista l) {
        const int id = ds.fieldByName(chave(l)).asInteger();
        ds.fieldByName(QStringLiteral("calcTemAgora")).setValue(escolhidoId(l, id));
        ds.fieldByName(QStringLiteral("calcEstaEm")).setValue(statusUso(l) ? textoStatusUso(usos(l, id), link_) : QString());
    };
    cdsAtividade->onCalcFields.liga(this, [calcula](ClientDataSet& ds) { calcula(ds, Responsabilidade); });
    // The row's own Tipo picks the list, not tipo_, because the two types have separate status
    // flags. The choices come from the same table either way.
    cdsGenerico->onCalcFields.liga(this, [calcula](ClientDataSet& ds) {
        calcula(ds, ds.fieldByName(QStringLiteral("Tipo")).asString() == QLatin1String("H") ? Habilidade : Conhecimento);
    });
    cdsEspecialista->onCalcFields.liga(this, [calcula](ClientDataSet& ds) { calcula(ds, Especialista); });

    cdsGenerico->setFilterPredicate(
        [this](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("Tipo")).asString() == tipo_; });
    cdsGenerico->setFiltered(true);
    cdsEspecialista->setFilterPredicate([](ClientDataSet&) { return false; });
    cdsEspecialista->setFiltered(true);
    cdsGenerico->afterScroll.liga(this, [this](ClientDataSet&) { filtraEspecialistas(); });
}

TdmOcupacaoTituloAreaAtividadeCHRAdd::~TdmOcupacaoTituloAreaAtividadeCHRAdd() = default;

// ---- loading ---------------------------------------------------------------------------------

void TdmOcupacaoTituloAreaAtividadeCHRAdd::carregaEscolhas() {
    // Each query gives item id, link id and level name in that order, so one loop can read all
    // three. Their places in the array are the numbers tabela() returns, and their ORDER BY sets
    // the order in which textoStatusUso() names the levels.
    SqlConnection& c = *sessao_.conexao;
    const QString link = QString::fromLatin1(kLinkDaEmpresa);
    const std::array<QString, 3> sql{
        QStringLiteral("SELECT x.AtividadeID, x.TituloAreaAtividadeID, p.Titulo FROM TituloAreaAtividadeAtividade x "
                       "JOIN Atividade a ON a.AtividadeID = x.AtividadeID ") +
            link + QStringLiteral("WHERE a.AreaAtividadeID = :A ORDER BY x.TAAAtividadeID"),
        QStringLiteral("SELECT x.AreaAtividadeCHAGenericoID, x.TituloAreaAtividadeID, p.Titulo FROM TAAAACHAGenerico x "
                       "JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID ") +
            link + QStringLiteral("WHERE l.AreaAtividadeID = :A ORDER BY x.TAAAACHAGenericoID"),
        QStringLiteral("SELECT x.AreaAtividadeCHAEspecialistaID, x.TituloAreaAtividadeID, p.Titulo FROM TAAAACHAEspecialista x "
                       "JOIN AreaAtividadeCHAEspecialista s ON s.AreaAtividadeCHAEspecialistaID = x.AreaAtividadeCHAEspecialistaID "
                       "JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID ") +
            link + QStringLiteral("WHERE l.AreaAtividadeID = :A ORDER BY x.TituloAreaAtividadeID, x.AreaAtividadeCHAEspecialistaID"),
    };
    // Filled apart and moved in at the end, so a failing query leaves the earlier choices whole.
    std::array<QHash<int, QList<UsoPlano>>, 3> lidas;
    for (size_t i = 0; i < sql.size(); ++i) {
        SqlQuery q(&c, sql[i]);
        q.bind(QStringLiteral("A"), area_).bind(QStringLiteral("E"), empresa_);
        q.open();
        for (const auto& r : q.rows()) lidas[i][r[0].toInt()].append(UsoPlano{r[1].toInt(), r[2].toString()});
    }
    escolhas_ = std::move(lidas);
}

void TdmOcupacaoTituloAreaAtividadeCHRAdd::abre() {
    // The choices come first, as the calculated fields of the lists read them.
    carregaEscolhas();
    // The knowledge list opens last so that its afterScroll handler finds the specialist list
    // active; filtraEspecialistas() returns early on a closed one. The call after the loop makes
    // the result independent of that event.
    for (ClientDataSet* ds : {cdsAtividade, cdsEspecialista, cdsGenerico}) {
        ds->close();
        ds->open();
    }
    filtraEspecialistas();
}

// The type is stored even while the list is closed, and the constructor's predicate reads it once
// abre() runs. On an open list the predicate is set again so that the rows are filtered under the
// new type.
void TdmOcupacaoTituloAreaAtividadeCHRAdd::filtraTipo(const QString& tipo) {
    tipo_ = tipo;
    if (!cdsGenerico->active()) return;
    cdsGenerico->setFilterPredicate(
        [this](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("Tipo")).asString() == tipo_; });
    filtraEspecialistas();
}

// The knowledge id is copied into the predicate, so each move to another row needs a new
// predicate. Skills give -1 and a missing row gives 0; the test generico > 0 turns both into an
// empty list.
void TdmOcupacaoTituloAreaAtividadeCHRAdd::filtraEspecialistas() {
    if (!cdsEspecialista->active()) return;
    // Taken before the filter changes, since the cursor may move with it; an empty list gives an
    // invalid value and skips the locate.
    const QVariant atual = cdsEspecialista->isEmpty() ? QVariant() : cdsEspecialista->fieldValue(kEspecialista);
    // Only a knowledge link has specialist items; a skill row shows none.
    const int generico = tipo_ == QLatin1String("C") ? idLinha(Conhecimento) : -1;
    cdsEspecialista->setFilterPredicate([generico](ClientDataSet& ds) {
        return generico > 0 && ds.fieldByName(kGenerico).asInteger() == generico;
    });
    if (atual.isValid()) cdsEspecialista->locate(kEspecialista, atual);
}

ClientDataSet* TdmOcupacaoTituloAreaAtividadeCHRAdd::dataSet(Lista l) const {
    switch (l) {
    case Responsabilidade: return cdsAtividade;
    case Conhecimento:
    case Habilidade: return cdsGenerico;
    case Especialista: return cdsEspecialista;
    }
    return cdsAtividade;
}

int TdmOcupacaoTituloAreaAtividadeCHRAdd::linhas(Lista l) const {
    ClientDataSet* ds = dataSet(l);
    if (!ds->active()) return 0;
    // With "C" set and 4 rows shown, Conhecimento gives 4 and Habilidade 0, although both are the
    // same dataset. Without this test both would give 4.
    if ((l == Conhecimento || l == Habilidade) && tipo_ != (l == Conhecimento ? QLatin1String("C") : QLatin1String("H")))
        return 0;
    return ds->recordCount();
}

// The refresh recomputes calcEstaEm from the choices already in memory; the choice tables are not
// read again here.
void TdmOcupacaoTituloAreaAtividadeCHRAdd::setStatusUso(Lista l, bool on) {
    status_[size_t(l)] = on;
    ClientDataSet* ds = dataSet(l);
    if (ds->active()) {
        ds->refresh();
        if (l == Conhecimento || l == Habilidade) filtraEspecialistas();
    }
}

// ---- questions ---------------------------------------------------------------------------------

int TdmOcupacaoTituloAreaAtividadeCHRAdd::idLinha(Lista l) const {
    // 0 stands for no row, so callers test id > 0. tipo_ is not looked at: on the shared dataset
    // this is the current row of whichever type is shown.
    ClientDataSet* ds = dataSet(l);
    if (!ds->active() || ds->isEmpty()) return 0;
    return ds->fieldByName(chave(l)).asInteger();
}

// linha counts from 0 over the shown rows. Neither its range nor an open list is checked here, so
// the caller has to stay below linhas(l).
int TdmOcupacaoTituloAreaAtividadeCHRAdd::idLinha(Lista l, int linha) const {
    ClientDataSet* ds = dataSet(l);
    return ds->valueAt(linha, ds->fieldByName(chave(l)).index()).toInt();
}

// Several links may have chosen the same item, so its uses are searched for this one. An id
// without choices yields an empty list and so false.
bool TdmOcupacaoTituloAreaAtividadeCHRAdd::escolhidoId(Lista l, int id) const {
    for (const UsoPlano& u : escolhas_[size_t(tabela(l))].value(id))
        if (u.TituloAreaAtividadeID == link_) return true;
    return false;
}

bool TdmOcupacaoTituloAreaAtividadeCHRAdd::escolhido(Lista l) const {
    const int id = idLinha(l);
    return id > 0 && escolhidoId(l, id);
}

QList<UsoPlano> TdmOcupacaoTituloAreaAtividadeCHRAdd::usos(Lista l, int id) const {
    return escolhas_[size_t(tabela(l))].value(id);
}

// ---- writing -------------------------------------------------------------------------------------

void TdmOcupacaoTituloAreaAtividadeCHRAdd::insere(Lista l, int id) {
    // Writes one row and leaves the commit and the reload to the caller, so that several calls can
    // share a transaction. Callers test first whether the item is already chosen.
    SqlConnection& c = *sessao_.conexao;
    switch (tabela(l)) {
    case 0:
        // Ordem 0 counts as not ordered yet, so the new row sorts ahead of those numbered from 1
        // until an order is saved.
        c.execute(QStringLiteral("INSERT INTO TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID, Ordem) "
                                 "VALUES (:L, :I, 0)"),
                  {{QStringLiteral("L"), link_}, {QStringLiteral("I"), id}});
        break;
    case 1:
        c.execute(QStringLiteral("INSERT INTO TAAAACHAGenerico (TituloAreaAtividadeID, AreaAtividadeCHAGenericoID) VALUES (:L, :I)"),
                  {{QStringLiteral("L"), link_}, {QStringLiteral("I"), id}});
        break;
    default:
        c.execute(QStringLiteral("INSERT INTO TAAAACHAEspecialista (TituloAreaAtividadeID, AreaAtividadeCHAEspecialistaID) "
                                 "VALUES (:L, :I)"),
                  {{QStringLiteral("L"), link_}, {QStringLiteral("I"), id}});
        break;
    }
}

// Both conditions matter: :L spares the choices other links made on the same items, and the
// subquery spares this link's specialist choices under other knowledge items.
void TdmOcupacaoTituloAreaAtividadeCHRAdd::excluiEspecialistasDe(int AreaAtividadeCHAGenericoID) {
    sessao_.conexao->execute(
        QStringLiteral("DELETE FROM TAAAACHAEspecialista WHERE TituloAreaAtividadeID = :L AND AreaAtividadeCHAEspecialistaID IN "
                       "(SELECT AreaAtividadeCHAEspecialistaID FROM AreaAtividadeCHAEspecialista WHERE AreaAtividadeCHAGenericoID = :G)"),
        {{QStringLiteral("L"), link_}, {QStringLiteral("G"), AreaAtividadeCHAGenericoID}});
}

// Switches on the list itself, not on tabela(), because knowledge needs one more statement than
// skills. Outside a transaction, a failure between those two deletes would lose just the
// specialist choices.
void TdmOcupacaoTituloAreaAtividadeCHRAdd::exclui(Lista l, int id) {
    SqlConnection& c = *sessao_.conexao;
    const QVariantMap p{{QStringLiteral("L"), link_}, {QStringLiteral("I"), id}};
    switch (l) {
    case Responsabilidade:
        c.execute(QStringLiteral("DELETE FROM TituloAreaAtividadeAtividade WHERE TituloAreaAtividadeID = :L AND AtividadeID = :I"), p);
        break;
    case Conhecimento:
        // The specialist choices under a knowledge item go first.
        excluiEspecialistasDe(id);
        [[fallthrough]];
    case Habilidade:
        c.execute(QStringLiteral("DELETE FROM TAAAACHAGenerico WHERE TituloAreaAtividadeID = :L AND AreaAtividadeCHAGenericoID = :I"), p);
        break;
    case Especialista:
        c.execute(QStringLiteral("DELETE FROM TAAAACHAEspecialista WHERE TituloAreaAtividadeID = :L AND AreaAtividadeCHAEspecialistaID = :I"),
                  p);
        break;
    }
}

void TdmOcupacaoTituloAreaAtividadeCHRAdd::recarrega(std::initializer_list<Lista> listas) {
    carregaEscolhas();
    bool generico = false;
    for (Lista l : listas) {
        ClientDataSet* ds = dataSet(l);
        if (l == Conhecimento || l == Habilidade) {
            // Conhecimento and Habilidade name one dataset; given both, it is refreshed once.
            if (generico) continue;
            generico = true;
        }
        if (ds->active()) ds->refresh();
    }
    filtraEspecialistas();
}

void TdmOcupacaoTituloAreaAtividadeCHRAdd::escolhe(Lista l) {
    const int id = idLinha(l);
    if (id <= 0 || escolhidoId(l, id)) return;
    SqlConnection& c = *sessao_.conexao;
    if (l == Especialista) {
        // The knowledge item is chosen with it when it is not yet: both rows or neither.
        const int generico = cdsEspecialista->fieldByName(kGenerico).asInteger();
        Transaction t(c);
        // A specialist item under knowledge item 30 writes 30 first if it is not chosen, then
        // itself; when 30 is chosen, the first insert is skipped and no second row is written for
        // it.
        if (!escolhidoId(Conhecimento, generico)) insere(Conhecimento, generico);
        insere(Especialista, id);
        t.commit();
        recarrega({Conhecimento, Especialista});
        return;
    }
    {
        Transaction t(c);
        insere(l, id);
        t.commit();
    }
    recarrega({l});
}

void TdmOcupacaoTituloAreaAtividadeCHRAdd::remove(Lista l) {
    const int id = idLinha(l);
    if (id <= 0 || !escolhidoId(l, id)) return;
    {
        Transaction t(*sessao_.conexao);
        exclui(l, id);
        t.commit();
    }
    // Removing a knowledge item deletes specialist choices as well, so the ticks of both lists
    // have to be computed again.
    if (l == Conhecimento) recarrega({Conhecimento, Especialista});
    else recarrega({l});
}

void TdmOcupacaoTituloAreaAtividadeCHRAdd::alterna(Lista l) {
    if (escolhido(l)) remove(l);
    else escolhe(l);
}

void TdmOcupacaoTituloAreaAtividadeCHRAdd::emMassa(Lista l, bool escolher, const Progresso& progresso) {
    // A specialist item may also need its knowledge row, which insere() alone does not write;
    // escolhe() handles that pair.
    if (l == Especialista) return;
    ClientDataSet* ds = dataSet(l);
    if (!ds->active()) return;
    const int atual = idLinha(l);
    // The choices as the database holds them now.
    carregaEscolhas();
    // The ids are gathered before the first write, so the total for progresso is known. With rows
    // 3, 4 and 5 shown and 4 chosen, choosing collects 3 and 5, removing collects 4. When the
    // other type is shown, linhas(l) is 0 and nothing is collected.
    QList<int> ids;
    for (int i = 0; i < linhas(l); ++i) {
        const int id = idLinha(l, i);
        if (escolhidoId(l, id) != escolher) ids << id;
    }
    // Reloads the lists on the way out, normal or by exception. It must be declared before the
    // Transaction: locals are destroyed in reverse order, so the transaction has ended by the time
    // the choices are read. No exception may leave this destructor, since one thrown during
    // unwinding ends the program.
    struct Depois {
        TdmOcupacaoTituloAreaAtividadeCHRAdd* dm;
        Lista l;
        int atual;
        ~Depois() {
            try {
                if (l == Conhecimento) dm->recarrega({Conhecimento, Especialista});
                else dm->recarrega({l});
                if (atual > 0) dm->dataSet(l)->locate(chave(l), atual);
            } catch (...) {
                // The error of the walk is the one told.
            }
        }
    } depois{this, l, atual};
    Transaction t(*sessao_.conexao);
    for (int i = 0; i < ids.size(); ++i) {
        if (escolher) insere(l, ids[i]);
        else exclui(l, ids[i]);
        // Called while the transaction is open, so an exception from progresso skips the commit
        // and none of the rows stay. The total counts rows to write, not rows shown.
        if (progresso) progresso(i + 1, int(ids.size()));
    }
    t.commit();
}

void TdmOcupacaoTituloAreaAtividadeCHRAdd::escolheTodos(Lista l, const Progresso& progresso) { emMassa(l, true, progresso); }

void TdmOcupacaoTituloAreaAtividadeCHRAdd::removeTodos(Lista l, const Progresso& progresso) { emMassa(l, false, progresso); }

} // namespace talvane::profiles

/*
 * Keeps two read-only lists for one person at a time, deletes held items and turns factor values
 * into attitude texts. abreGenerico reads the first list and remembers whose it is; filtraTipo
 * then narrows it without another query. abreEspecialista reads the second list from the row
 * current at that moment, so it has to be called again when that row changes. The deletions go
 * straight to the database and leave both lists as they were, so atualiza is needed afterwards to
 * show the result.
 */
#include "people/cha/udmCHAColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "profiles/analise/LeiturasAnalise.h"
#include "people/pecas.h"

#include <cstdlib>

namespace talvane::people {

using namespace talvane::data;

namespace {

// Tipo is selected for the filter predicate: rows of every type arrive in one read and the
// predicate picks among them.
const char* kSqlGenerico =
    "SELECT g.ColaboradorCHAGenericoID, g.GenericoCHAID, c.Descricao, c.Tipo FROM ColaboradorCHAGenerico g "
    "JOIN GenericoCHA c ON c.GenericoCHAID = g.GenericoCHAID WHERE g.ColaboradorID = :ColaboradorID";

// Keyed by the person's own link row, not by the catalogue's GenericoCHAID.
const char* kSqlEspecialista =
    "SELECT e.ColaboradorCHAEspecialistaID, e.EspecialistaCHAID, s.Descricao FROM ColaboradorCHAEspecialista e "
    "JOIN EspecialistaCHA s ON s.EspecialistaCHAID = e.EspecialistaCHAID "
    "WHERE e.ColaboradorCHAGenericoID = :ColaboradorCHAGenericoID";

} // namespace

TdmCHAColaborador::TdmCHAColaborador(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmCHAColaborador"));
    cdsCHAGenerico = new ClientDataSet(this, s("cdsCHAGenerico"));
    cdsCHAEspecialista = new ClientDataSet(this, s("cdsCHAEspecialista"));
    const std::pair<ClientDataSet*, const char*> listas[] = {{cdsCHAGenerico, kSqlGenerico},
                                                             {cdsCHAEspecialista, kSqlEspecialista}};
    for (auto [ds, sql] : listas) {
        ds->setConnection(sessao.conexao);
        ds->setCommandText(QString::fromLatin1(sql));
        ds->setIndexFieldNames(s("Descricao"));
        ds->lockReadOnly();
    }
    // The predicate looks at tipo_ whenever it runs, not at a copy taken here, so the list starts
    // on that member's initial "C".
    cdsCHAGenerico->setFilterPredicate([this](ClientDataSet& ds) { return ds.fieldByName(s("Tipo")).asString() == tipo_; });
    cdsCHAGenerico->setFiltered(true);
}

TdmCHAColaborador::~TdmCHAColaborador() = default;

void TdmCHAColaborador::abreGenerico(int ColaboradorID) {
    if (cdsCHAGenerico->active() && colaborador_ == ColaboradorID) return;
    fecha();
    cdsCHAGenerico->setParam(s("ColaboradorID"), ColaboradorID);
    cdsCHAGenerico->open();
    // Set only after the open succeeds: if it throws, the 0 left by fecha makes the next call read
    // again.
    colaborador_ = ColaboradorID;
}

void TdmCHAColaborador::fecha() {
    colaborador_ = 0;
    cdsCHAEspecialista->close();
    cdsCHAGenerico->close();
}

// The specialist list is not touched here and keeps the rows of the earlier current item until it
// is reopened or closed.
void TdmCHAColaborador::filtraTipo(const QString& tipo) {
    if (tipo == tipo_) return;
    tipo_ = tipo;
    // The same predicate, set again, applies the new type.
    cdsCHAGenerico->setFilterPredicate([this](ClientDataSet& ds) { return ds.fieldByName(s("Tipo")).asString() == tipo_; });
}

void TdmCHAColaborador::abreEspecialista() {
    // Closed before the checks, so that without a held row the previous item's specialists do not
    // stay on show.
    cdsCHAEspecialista->close();
    if (!cdsCHAGenerico->active() || cdsCHAGenerico->isEmpty()) return;
    cdsCHAEspecialista->setParam(s("ColaboradorCHAGenericoID"),
                                 cdsCHAGenerico->fieldByName(s("ColaboradorCHAGenericoID")).asInteger());
    cdsCHAEspecialista->open();
}

void TdmCHAColaborador::fechaEspecialista() { cdsCHAEspecialista->close(); }

void TdmCHAColaborador::atualiza(int ColaboradorID) {
    if (cdsCHAGenerico->active() && colaborador_ == ColaboradorID) cdsCHAGenerico->refresh();
    else abreGenerico(ColaboradorID);
}

// The number of rows deleted is not looked at, so true means the statement was committed, not that
// the item was held. Only DatabaseError becomes false; other exceptions reach the caller.
bool TdmCHAColaborador::excluiGenerico(int ColaboradorID, int GenericoCHAID) {
    SqlConnection& c = *sessao_.conexao;
    try {
        Transaction t(c);
        c.execute(s("DELETE FROM ColaboradorCHAGenerico WHERE ColaboradorID = :C AND GenericoCHAID = :G"),
                  {{s("C"), ColaboradorID}, {s("G"), GenericoCHAID}});
        t.commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool TdmCHAColaborador::excluiEspecialista(int ColaboradorCHAGenericoID, int EspecialistaCHAID) {
    SqlConnection& c = *sessao_.conexao;
    try {
        Transaction t(c);
        c.execute(s("DELETE FROM ColaboradorCHAEspecialista WHERE ColaboradorCHAGenericoID = :L AND EspecialistaCHAID = :E"),
                  {{s("L"), ColaboradorCHAGenericoID}, {s("E"), EspecialistaCHAID}});
        t.commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// ---- attitudes -------------------------------------------------------------------------------

void TdmCHAColaborador::carregaPalavrasChave() {
    if (palavrasLidas_) return;
    SqlQuery q(sessao_.conexao, s("SELECT Fator, F_0_10, F_11_20, F_21_30, F_31_40 FROM PalavraChavePerfil"));
    q.open();
    palavras_.clear();
    // Fator is trimmed so that padding does not defeat the lookup; if two rows share a Fator, the
    // later one read wins.
    for (const auto& r : q.rows())
        palavras_.insert(r[0].toString().trimmed(), {r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()});
    // Set last, so a failed read is tried again on the next call, while an empty table counts as
    // read.
    palavrasLidas_ = true;
}

QString TdmCHAColaborador::textoAtitude(QChar fator, const QVariant& valor) {
    int v = 0;
    if (!profiles::fatorDeTexto(valor, &v)) return {};
    carregaPalavrasChave();
    const auto it = palavras_.constFind(QString(fator) + (v < 0 ? QLatin1Char('-') : QLatin1Char('+')));
    if (it == palavras_.constEnd()) return {};
    // For 'A' and -15 the key is "A-", m is 15 and faixa 1, which gives the F_11_20 text; 0 takes
    // "A+" and band 0.
    const int m = std::abs(v);
    const int faixa = m <= 10 ? 0 : m <= 20 ? 1 : m <= 30 ? 2 : 3;
    return it->value(faixa);
}

} // namespace talvane::people

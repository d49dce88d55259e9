/*
 * Holds the list of experiences that a criterion or a career level is not linked to yet, together
 * with the user's ticks, and does the related writes. The ticks live in marcados_ as a set of
 * keys; the dataset's icalcSelecionado is only computed from it, so a change to the set shows
 * after the row is posted again. abre loads the rows and empties the set, the tick methods change
 * it, and escolhidas and gravaNivel turn it into a result. The functions at the end serve the
 * editor and work on single records without the list.
 */
#include "profiles/experiencia/udmBaseExperiencia.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"

namespace talvane::profiles {

using namespace talvane::data;

TdmBaseExperiencia::TdmBaseExperiencia(Sessao& sessao, int CriterioAvaliacaoID, int PlanoID, QObject* parent)
    : QObject(parent), sessao_(sessao), criterioID_(CriterioAvaliacaoID), planoID_(PlanoID) {
    setObjectName(QStringLiteral("dmBaseExperiencia"));
    cdsBaseExperiencia = new ClientDataSet(this, QStringLiteral("cdsBaseExperiencia"));
    cdsBaseExperiencia->setConnection(sessao_.conexao);
    // Links are left out with NOT EXISTS: a link row without an experience
    // must not empty the list.
    const QString ligados =
        criterioID_ > 0
            ? QStringLiteral("NOT EXISTS (SELECT 1 FROM CriterioAvaliacaoBE l WHERE l.BaseExperienciaID = b.BaseExperienciaID "
                             "AND l.CriterioAvaliacaoID = :Vinculo)")
            : QStringLiteral("NOT EXISTS (SELECT 1 FROM TituloPlanoCarreiraBE l WHERE l.BaseExperienciaID = b.BaseExperienciaID "
                             "AND l.TituloPlanoCarreiraID = :Vinculo)");
    // Both variants of the link condition name their parameter :Vinculo, so abre can set it the
    // same way for a criterion and for a level.
    cdsBaseExperiencia->setCommandText(QStringLiteral("SELECT b.BaseExperienciaID, b.Experiencia, b.Descricao, b.EmpresaID "
                                                      "FROM BaseExperiencia b WHERE b.EmpresaID = :EmpresaID AND %1 "
                                                      "ORDER BY b.Experiencia COLLATE PTBR")
                                           .arg(ligados));
    cdsBaseExperiencia->setUpdateTable(QStringLiteral("BaseExperiencia"));
    cdsBaseExperiencia->setKeyFields(QStringLiteral("BaseExperienciaID"));
    cdsBaseExperiencia->setIndexFieldNames(QStringLiteral("Experiencia"));
    cdsBaseExperiencia->addCalculatedField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    // Recomputes the tick from the set. The code that changes a tick therefore never writes to
    // this field, only to marcados_.
    cdsBaseExperiencia->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("icalcSelecionado"))
            .setValue(marcados_.contains(ds.fieldByName(QStringLiteral("BaseExperienciaID")).asInteger()));
    });
    // An empty search lets every row through. The text is read from busca_ at each call, not
    // captured when the predicate is set.
    cdsBaseExperiencia->setFilterPredicate([this](ClientDataSet& ds) {
        return busca_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Experiencia")).asString(), busca_);
    });
    cdsBaseExperiencia->setFiltered(true);
}

TdmBaseExperiencia::~TdmBaseExperiencia() = default;

// Closes the dataset before setting the parameters, so that the query runs again with them. busca_
// is left alone: a reload keeps the current search while it drops the ticks.
void TdmBaseExperiencia::abre() {
    marcados_.clear();
    cdsBaseExperiencia->close();
    cdsBaseExperiencia->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    // Uses the same test as the constructor's choice of link table; if the two differed, a level
    // key would be compared with criterion keys or the reverse.
    cdsBaseExperiencia->setParam(QStringLiteral("Vinculo"), criterioID_ > 0 ? criterioID_ : planoID_);
    cdsBaseExperiencia->open();
}

void TdmBaseExperiencia::busca(const QString& texto) {
    busca_ = texto.trimmed();
    // The condition is the same as the constructor's. Setting it again is the only call made to
    // the dataset here, and so the step that applies the new busca_ to the rows.
    cdsBaseExperiencia->setFilterPredicate([this](ClientDataSet& ds) {
        return busca_.isEmpty() || data::contemTexto(ds.fieldByName(QStringLiteral("Experiencia")).asString(), busca_);
    });
}

// Returns 0 for a closed or empty list, and callers treat 0 or less as "no current row".
int TdmBaseExperiencia::idAtual() const {
    if (!cdsBaseExperiencia->active() || cdsBaseExperiencia->isEmpty()) return 0;
    return cdsBaseExperiencia->fieldByName(QStringLiteral("BaseExperienciaID")).asInteger();
}

bool TdmBaseExperiencia::marcado() const { return marcados_.contains(idAtual()); }

// A post without a change recomputes the row's tick and logs nothing.
void TdmBaseExperiencia::alterna() {
    const int id = idAtual();
    if (id <= 0) return;
    // remove returns true when the key was in the set, which unticks the row; otherwise the key is
    // added. With {4, 7}, toggling 7 leaves {4}, and toggling it again restores {4, 7}.
    if (!marcados_.remove(id)) marcados_.insert(id);
    cdsBaseExperiencia->edit();
    cdsBaseExperiencia->post();
}

// Walks the rows the dataset shows, so a tick on a row hidden by the search is neither set nor
// removed.
void TdmBaseExperiencia::marcaTodos(bool marcar) {
    ClientDataSet* ds = cdsBaseExperiencia;
    if (!ds->active() || ds->isEmpty()) return;
    // The loop moves the dataset's cursor; the bookmark brings the user back to the row they were
    // on, before the controls are enabled again.
    const quint64 atual = ds->bookmark();
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next()) {
        const int id = ds->fieldByName(QStringLiteral("BaseExperienciaID")).asInteger();
        if (marcar) marcados_.insert(id);
        else marcados_.remove(id);
        ds->edit();
        ds->post();
    }
    ds->gotoBookmark(atual);
    ds->enableControls();
}

void TdmBaseExperiencia::defineMarcados(const QSet<int>& ids) {
    marcados_.clear();
    ClientDataSet* ds = cdsBaseExperiencia;
    if (!ds->active()) return;
    // Every row of the list counts, whatever the search shows; the list
    // stands on the same row afterwards.
    const int atual = idAtual();
    // Clearing the search overwrites busca_, so the text is kept for the end. With a search that
    // shows key 3 but hides key 8, passing {3, 8} ticks both; once the search is back, 8 is hidden
    // again but still in the set.
    const QString textoGuardado = busca_;
    busca(QString());
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next()) {
        const int id = ds->fieldByName(QStringLiteral("BaseExperienciaID")).asInteger();
        // Going from the rows to ids, not the other way, drops keys that are no longer listed,
        // such as a deleted experience.
        if (!ids.contains(id)) continue;
        marcados_.insert(id);
        ds->edit();
        ds->post();
    }
    ds->enableControls();
    busca(textoGuardado);
    // Done last, because putting the search back can move the cursor. When the search hides the
    // earlier row, there is nothing to locate.
    if (atual > 0) ds->locate(QStringLiteral("BaseExperienciaID"), atual);
}

// Reads by row and column index instead of moving the cursor, so the current row and the attached
// controls are not disturbed.
QList<ExperienciaEscolhida> TdmBaseExperiencia::escolhidas() const {
    QList<ExperienciaEscolhida> r;
    ClientDataSet* ds = cdsBaseExperiencia;
    if (!ds->active()) return r;
    const int bid = ds->fieldByName(QStringLiteral("BaseExperienciaID")).index();
    const int exp = ds->fieldByName(QStringLiteral("Experiencia")).index();
    for (int i = 0; i < ds->recordCount(); ++i) {
        const int id = ds->valueAt(i, bid).toInt();
        if (marcados_.contains(id)) r.push_back({id, ds->valueAt(i, exp).toString()});
    }
    return r;
}

// Counts in the table itself, without the link condition or the search, so that aviso can tell an
// empty base from an empty list.
int TdmBaseExperiencia::totalEmpresa() const {
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM BaseExperiencia WHERE EmpresaID = :E"), {{QStringLiteral("E"), sessao_.EmpresaID}})
        .toInt();
}

QString TdmBaseExperiencia::aviso() const {
    if (!cdsBaseExperiencia->active() || !cdsBaseExperiencia->isEmpty()) return {};
    if (totalEmpresa() == 0) return QStringLiteral("Não ha nenhuma experiência cadastrada!");
    // The same notice whether the picker serves a criterion or a career level,
    // and whether a search or the links left the list empty.
    return QStringLiteral("Todas as experiências cadastradas já foram vinculadas ao critério de avaliação.");
}

// Checks the company first, then the criterion links. An empty result also covers the case of no
// current row, which exclui handles with its own check. Career levels do not block a deletion;
// niveisQueExigem counts them for the warning.
QString TdmBaseExperiencia::recusaExclusao() const {
    const int id = idAtual();
    if (id <= 0) return {};
    if (cdsBaseExperiencia->fieldByName(QStringLiteral("EmpresaID")).asInteger() != sessao_.EmpresaID)
        return QStringLiteral("Impossível excluir experiência!\n\nEsta experiência pertence a outra empresa.");
    const int criterios = sessao_.conexao
                              ->scalar(QStringLiteral("SELECT COUNT(*) FROM CriterioAvaliacaoBE WHERE BaseExperienciaID = :B"),
                                       {{QStringLiteral("B"), id}})
                              .toInt();
    if (criterios > 0)
        return QStringLiteral("Impossível excluir experiência!\n\nEsta experiência ja foi vinculada a um critério de avaliação.");
    return {};
}

int TdmBaseExperiencia::niveisQueExigem() const {
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM TituloPlanoCarreiraBE WHERE BaseExperienciaID = :B"),
                 {{QStringLiteral("B"), idAtual()}})
        .toInt();
}

void TdmBaseExperiencia::exclui() {
    const int id = idAtual();
    if (id <= 0) return;
    marcados_.remove(id);
    cdsBaseExperiencia->remove();
    // The deletion counts as failed when an error is reported or a change is still pending. The
    // pending deletion is then cancelled and the list is not read again.
    if (cdsBaseExperiencia->applyUpdates(0) > 0 || cdsBaseExperiencia->changeCount() > 0) {
        cdsBaseExperiencia->cancelUpdates();
        return;
    }
    // abre empties marcados_, so the remaining ticks are copied first and set again on the fresh
    // rows.
    const QSet<int> guardados = marcados_;
    abre();
    defineMarcados(guardados);
}

// Returns 0 without opening a transaction when nothing is ticked. planoID_ must be a real level
// key, since it goes into every inserted row.
int TdmBaseExperiencia::gravaNivel() {
    const QList<ExperienciaEscolhida> lista = escolhidas();
    if (lista.isEmpty()) return 0;
    SqlConnection& c = *sessao_.conexao;
    Transaction t(c);
    for (const ExperienciaEscolhida& e : lista)
        c.execute(QStringLiteral("INSERT INTO TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) VALUES (:P, :B)"),
                  {{QStringLiteral("P"), planoID_}, {QStringLiteral("B"), e.BaseExperienciaID}});
    // Reached only when every insert succeeded; an exception at the third of five rows leaves
    // before the commit.
    t.commit();
    return int(lista.size());
}

// ---- the editor --------------------------------------------------------------------------------

Experiencia leExperiencia(Sessao& sessao, int BaseExperienciaID) {
    SqlQuery q(sessao.conexao, QStringLiteral("SELECT Experiencia, Descricao FROM BaseExperiencia "
                                              "WHERE BaseExperienciaID = :B AND EmpresaID = :E"));
    // The company is part of the condition, so a key that belongs to another company ends in the
    // same "not found" error as an unknown one.
    q.bind(QStringLiteral("B"), BaseExperienciaID).bind(QStringLiteral("E"), sessao.EmpresaID);
    q.open();
    if (q.rows().empty()) throw DatabaseError(QStringLiteral("Experiência não encontrada."));
    return {q.rows()[0][0].toString().trimmed(), q.rows()[0][1].toString().trimmed()};
}

int insereExperiencia(Sessao& sessao, const QString& experiencia, const QString& descricao) {
    SqlQuery q(sessao.conexao, QStringLiteral("INSERT INTO BaseExperiencia (Experiencia, Descricao, EmpresaID) VALUES (:X, :D, :E)"));
    q.bind(QStringLiteral("X"), experiencia).bind(QStringLiteral("D"), descricao).bind(QStringLiteral("E"), sessao.EmpresaID);
    q.exec();
    return int(q.lastInsertId());
}

void atualizaExperiencia(Sessao& sessao, int BaseExperienciaID, const QString& experiencia, const QString& descricao) {
    // A key of another company matches no row here and changes nothing.
    sessao.conexao->execute(QStringLiteral("UPDATE BaseExperiencia SET Experiencia = :X, Descricao = :D "
                                           "WHERE BaseExperienciaID = :B AND EmpresaID = :E"),
                            {{QStringLiteral("X"), experiencia},
                             {QStringLiteral("D"), descricao},
                             {QStringLiteral("B"), BaseExperienciaID},
                             {QStringLiteral("E"), sessao.EmpresaID}});
}

} // namespace talvane::profiles

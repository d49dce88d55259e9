/*
 * Keeps an in-memory list of a company's active people with their last booklet update, and turns
 * the dates typed into it into new rows of ColaboradorCarteiraAtualizacao. The list has no
 * database connection of its own: carrega fills it by hand from a query, and it expects the list
 * still empty because it only appends. filtra decides which rows show, datasDigitadas copies the
 * typed rows out as plain values, and grava inserts those through a separate dataset.
 * datasDigitadas and nomes lift the shared filter for a moment to see the whole list and then put
 * it back.
 */
#include "people/colaborador/udmAtualizarCarteiras.h"
#include "core/data/textoportugues.h"

#include "people/CategoriaPessoa.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QSet>

namespace talvane {

using namespace talvane::data;

TdmAtualizarCarteiras::TdmAtualizarCarteiras(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmAtualizarCarteiras"));
    cdsColaboradores = new ClientDataSet(this, QStringLiteral("cdsColaboradores"));
    cdsColaboradores->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsColaboradores->addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsColaboradores->addField(QStringLiteral("Atualizado"), FieldType::Integer);
    cdsColaboradores->addField(QStringLiteral("UltimaAtualizacao"), FieldType::String, 12);
    cdsColaboradores->addField(QStringLiteral("DataAtualizacao"), FieldType::Date);
    cdsColaboradores->addField(QStringLiteral("Motivo"), FieldType::Memo);
    // Comes after the field definitions, because the empty list is built from them.
    cdsColaboradores->createDataSet();
}

TdmAtualizarCarteiras::~TdmAtualizarCarteiras() = default;

void TdmAtualizarCarteiras::carrega() {
    SqlQuery q(sessao_.conexao,
               QStringLiteral("SELECT c.ColaboradorID, c.Nome, "
                              "(SELECT MAX(cca.DataAtualizacao) FROM ColaboradorCarteiraAtualizacao cca "
                              " WHERE cca.ColaboradorID = c.ColaboradorID AND cca.EmpresaID = :EmpresaID) AS Ultima "
                              "FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND %1 ORDER BY c.Nome COLLATE PTBR")
                   .arg(people::condicaoCategoriaSQL(people::CategoriaPessoa::Ativo)));
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    q.open();
    cdsColaboradores->disableControls();
    for (; !q.eof(); q.next()) {
        // MAX gives null for a person without updates, which becomes an invalid date and marks the
        // row as never updated. An update of 5 March 2024 gives Atualizado 1 and "05/03/2024";
        // null gives 0 and " - ".
        const QDateTime ultima = coerceToFieldType(q.value(2), FieldType::DateTime).toDateTime();
        cdsColaboradores->append();
        cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).setValue(q.value(0));
        cdsColaboradores->fieldByName(QStringLiteral("Nome")).setValue(q.value(1));
        cdsColaboradores->fieldByName(QStringLiteral("Atualizado")).setValue(ultima.isValid() ? 1 : 0);
        cdsColaboradores->fieldByName(QStringLiteral("UltimaAtualizacao"))
            .setValue(ultima.isValid() ? ultima.date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - "));
        cdsColaboradores->post();
    }
    // Makes the loaded rows the list's original data, so that they do not count as pending
    // insertions.
    cdsColaboradores->mergeChangeLog();
    // Only the date and the reason are typed.
    for (const char* campo : {"ColaboradorID", "Nome", "Atualizado", "UltimaAtualizacao"})
        cdsColaboradores->fieldByName(QLatin1String(campo)).readOnly = true;
    cdsColaboradores->first();
    cdsColaboradores->enableControls();
    sessao_.conexao->close();
}

void TdmAtualizarCarteiras::filtra(const QString& texto, int listar) {
    // A row still in edit is posted before the filter can take it out of view.
    if (cdsColaboradores->isEditing()) cdsColaboradores->post();
    const int iNome = cdsColaboradores->fieldByName(QStringLiteral("Nome")).index();
    const int iAtualizado = cdsColaboradores->fieldByName(QStringLiteral("Atualizado")).index();
    cdsColaboradores->setFiltered(false);
    // Without a text and with listar 0 or below there is nothing to test, so the predicate is
    // dropped and the whole list shows.
    if (texto.isEmpty() && listar <= 0) {
        cdsColaboradores->setFilterPredicate(nullptr);
        return;
    }
    // Captures by value because the predicate keeps running after this method has returned. With
    // listar 2 and a text, a row passes only when Atualizado is 0 and the name matches; with
    // listar 0 only the name counts.
    cdsColaboradores->setFilterPredicate([=](ClientDataSet& ds) {
        if (listar == 1 && ds.field(iAtualizado)->asInteger() != 1) return false;
        if (listar == 2 && ds.field(iAtualizado)->asInteger() != 0) return false;
        return texto.isEmpty() || data::contemTexto(ds.field(iNome)->asString(), texto);
    });
    cdsColaboradores->setFiltered(true);
}

std::vector<TdmAtualizarCarteiras::Linha> TdmAtualizarCarteiras::datasDigitadas() {
    if (cdsColaboradores->isEditing()) cdsColaboradores->post();
    std::vector<Linha> linhas;
    QSet<int> visiveis;
    // First pass, with the filter still on: it notes which ids the user can see. The second pass
    // runs unfiltered and compares against this set to fill visivel.
    for (cdsColaboradores->first(); !cdsColaboradores->eof(); cdsColaboradores->next())
        visiveis.insert(cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).asInteger());
    const bool filtrado = cdsColaboradores->filtered();
    cdsColaboradores->setFiltered(false);
    for (cdsColaboradores->first(); !cdsColaboradores->eof(); cdsColaboradores->next()) {
        const QDate d = cdsColaboradores->fieldByName(QStringLiteral("DataAtualizacao")).asDate();
        // The date decides whether a row is taken; a reason typed without one is left out.
        if (!d.isValid()) continue;
        const int id = cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
        linhas.push_back({id, d, cdsColaboradores->fieldByName(QStringLiteral("Motivo")).value(), visiveis.contains(id)});
    }
    cdsColaboradores->setFiltered(filtrado);
    return linhas;
}

QStringList TdmAtualizarCarteiras::nomes(const std::vector<int>& ids) {
    const QSet<int> procurados(ids.begin(), ids.end());
    QStringList out;
    const bool filtrado = cdsColaboradores->filtered();
    // The position counts rows under the current filter, so it is read before the filter is lifted
    // and restored only once the filter is back. The range test further down covers an empty list.
    const int atual = cdsColaboradores->recNo();
    cdsColaboradores->setFiltered(false);
    for (cdsColaboradores->first(); !cdsColaboradores->eof(); cdsColaboradores->next())
        if (procurados.contains(cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).asInteger()))
            out << cdsColaboradores->fieldByName(QStringLiteral("Nome")).asString();
    cdsColaboradores->setFiltered(filtrado);
    if (atual > 0 && atual <= cdsColaboradores->recordCount()) cdsColaboradores->setRecNo(atual);
    return out;
}

bool TdmAtualizarCarteiras::grava(const std::vector<Linha>& linhas, bool incluirOcultas, const Reconcilia& reconcilia,
                                  std::vector<int>* naoGravados) {
    ClientDataSet novas(nullptr, QStringLiteral("cdsCarteiraAtualizacao"));
    novas.setConnection(sessao_.conexao);
    novas.setCommandText(QStringLiteral("SELECT * FROM ColaboradorCarteiraAtualizacao WHERE ColaboradorID = :ColaboradorID"));
    // No person has the id -1, so the dataset opens with the table's columns and no rows, ready
    // for insertions only.
    novas.setParam(QStringLiteral("ColaboradorID"), -1);
    if (reconcilia) novas.onReconcileError.liga(this, reconcilia);
    novas.open();
    for (const Linha& l : linhas) {
        // Hidden rows are passed over here unless asked for, and the report of unwritten ids below
        // applies the same test, so a row never tried is not reported as failed.
        if (!l.visivel && !incluirOcultas) continue;
        novas.append();
        novas.fieldByName(QStringLiteral("ColaboradorID")).setValue(l.id);
        novas.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        novas.fieldByName(QStringLiteral("DataAtualizacao")).setValue(QDateTime(l.data, QTime(0, 0)));
        novas.fieldByName(QStringLiteral("Motivo")).setValue(l.motivo);
        novas.post();
    }
    // All or nothing: a confirmation that failed can be repeated without doubling rows.
    Transaction t(*sessao_.conexao);
    // -1 sets no limit on errors, so the remaining rows are still tried after a failure and the
    // caller learns about them together.
    const int falhas = novas.applyUpdates(-1);
    if (falhas > 0 || novas.changeCount() > 0) {
        // A row written got the key the database gave it; a row cancelled in
        // the dialog has left the dataset, a skipped one is still without key.
        if (naoGravados) {
            QSet<int> gravados;
            for (novas.first(); !novas.eof(); novas.next())
                if (!novas.fieldByName(QStringLiteral("ColaboradorCarteiraAtualizacaoID")).isNull())
                    gravados.insert(novas.fieldByName(QStringLiteral("ColaboradorID")).asInteger());
            for (const Linha& l : linhas)
                if ((l.visivel || incluirOcultas) && !gravados.contains(l.id)) naoGravados->push_back(l.id);
        }
        // Leaves without a commit, so the rows that did get a key are not kept either.
        return false;
    }
    t.commit();
    sessao_.conexao->close();
    return true;
}

} // namespace talvane

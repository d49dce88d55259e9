/*
 * Holds the branch picker's rows in an in-memory dataset, with a Boolean mark beside the company
 * columns. The constructor creates the empty structure, carrega() copies the query result into it,
 * marcaLinhaAtual() changes marks and escolha() reads them back. Tipo steers both the marking and
 * the result. A filter on the dataset is lifted while marks are walked and then restored, so
 * hidden rows count too.
 */
#include "comum/udmSelectFilial.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane {

using namespace talvane::data;

namespace {
const QString kID = QStringLiteral("EmpresaID");
} // namespace

TdmSelectFilial::TdmSelectFilial(Sessao& sessao, int tipo, QObject* parent)
    : QObject(parent), Tipo(tipo), sessao_(sessao) {
    setObjectName(QStringLiteral("dmSelectFilial"));
    cdsFilial = new ClientDataSet(this, QStringLiteral("cdsFilial"));
    cdsFilial->addField(kID, FieldType::Integer);
    cdsFilial->addField(QStringLiteral("Matriz"), FieldType::Boolean);
    cdsFilial->addField(QStringLiteral("NomeFantasia"), FieldType::String, 150);
    cdsFilial->addField(QStringLiteral("RazaoSocial"), FieldType::String, 150);
    cdsFilial->addField(kMarca, FieldType::Boolean);
    // Created here so that the dataset is usable with zero rows when carrega() finds no
    // connection: escolha() then returns idEscolhido 0 and empty lists.
    cdsFilial->createDataSet();
}

TdmSelectFilial::~TdmSelectFilial() = default;

void TdmSelectFilial::carrega(const QList<int>& preSelecao) {
    if (!sessao_.conexao) return;
    // The ORDER BY goes by column position: Matriz descending (1 before 0), then name, then id.
    // escolha() relies on the head office coming first.
    SqlQuery q(
        sessao_.conexao,
        QStringLiteral("SELECT EmpresaID, NomeFantasia COLLATE PTBR AS NomeFantasia, RazaoSocial, 1 AS Matriz FROM Empresa "
                       "WHERE EmpresaID = :EmpresaID "
                       "UNION ALL "
                       "SELECT EmpresaID, NomeFantasia, RazaoSocial, 0 AS Matriz FROM Empresa "
                       "WHERE EmpresaMatrizID = :EmpresaID "
                       "ORDER BY 4 DESC, 2, 1"));
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    q.open();
    cdsFilial->disableControls();
    try {
        for (q.first(); !q.eof(); q.next()) {
            const int id = q.value(0).toInt();
            const bool matriz = q.value(3).toInt() == 1;
            cdsFilial->append();
            cdsFilial->fieldByName(kID).setValue(id);
            cdsFilial->fieldByName(QStringLiteral("Matriz")).setValue(matriz);
            cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).setValue(q.value(1));
            cdsFilial->fieldByName(QStringLiteral("RazaoSocial")).setValue(q.value(2));
            // Kind 2 with nothing chosen yet starts from the head office.
            const bool marcar = preSelecao.contains(id) || (Tipo == 2 && preSelecao.isEmpty() && matriz);
            // With Tipo 2, an empty preSelecao marks just the head office; a preSelecao of {12}
            // marks 12 and leaves the head office clear.
            cdsFilial->fieldByName(kMarca).setValue(marcar);
            cdsFilial->post();
        }
        // Makes the loaded rows the base data, so they do not count as pending insertions.
        cdsFilial->mergeChangeLog();
        cdsFilial->first();
    } catch (...) {
        // disableControls needs its counterpart on failure too, or the bound controls would stop
        // following the dataset.
        cdsFilial->enableControls();
        throw;
    }
    cdsFilial->enableControls();
}

void TdmSelectFilial::marca(bool valor) {
    cdsFilial->edit();
    cdsFilial->fieldByName(kMarca).setValue(valor);
    cdsFilial->post();
}

bool TdmSelectFilial::marcado(int empresaID) { return cdsFilial->lookup(kID, {empresaID}, kMarca).toBool(); }

void TdmSelectFilial::marcaLinhaAtual() {
    if (cdsFilial->isEmpty()) return;
    if (Tipo == 1) {
        // One row: every other mark goes, and the cursor comes back to the row.
        const quint64 aqui = cdsFilial->bookmark();
        // A mark on a row hidden by the filter must be cleared too, so the filter comes off for
        // the walk and goes back before the cursor returns.
        const bool filtrado = cdsFilial->filtered();
        cdsFilial->disableControls();
        cdsFilial->setFiltered(false);
        for (cdsFilial->first(); !cdsFilial->eof(); cdsFilial->next())
            if (cdsFilial->fieldByName(kMarca).asBoolean()) marca(false);
        cdsFilial->setFiltered(filtrado);
        cdsFilial->gotoBookmark(aqui);
        // Marking follows the clearing, so choosing the row already marked leaves it marked; kind
        // 1 has no way to unmark here.
        marca(true);
        cdsFilial->enableControls();
    } else {
        marca(!cdsFilial->fieldByName(kMarca).asBoolean());
    }
}

TdmSelectFilial::Escolha TdmSelectFilial::escolha() {
    Escolha e;
    const bool filtrado = cdsFilial->filtered();
    // 0 stands for "no row" here and in primeiroMarcado, which is why both are tested as
    // conditions below.
    const quint64 aqui = cdsFilial->isEmpty() ? 0 : cdsFilial->bookmark();
    cdsFilial->disableControls();
    cdsFilial->setFiltered(false);
    quint64 primeiroMarcado = 0;
    for (cdsFilial->first(); !cdsFilial->eof(); cdsFilial->next()) {
        if (!cdsFilial->fieldByName(kMarca).asBoolean()) continue;
        if (e.ids.isEmpty()) primeiroMarcado = cdsFilial->bookmark();
        e.ids << cdsFilial->fieldByName(kID).asInteger();
        e.nomes << cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
    }
    // Take rows 10 (head office), 11 and 12 with the cursor on 11. For Tipo 1 a mark on 12 gives
    // idEscolhido 12, and no mark gives 11. Otherwise no mark gives ids {10}.
    if (Tipo == 1) {
        // The first marked row; with none, the row the cursor is on.
        if (primeiroMarcado) cdsFilial->gotoBookmark(primeiroMarcado);
        else if (aqui) cdsFilial->gotoBookmark(aqui);
        else cdsFilial->first();
        if (!cdsFilial->isEmpty()) {
            e.idEscolhido = cdsFilial->fieldByName(kID).asInteger();
            e.nomeEscolhido = cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
        }
    } else if (e.ids.isEmpty() && !cdsFilial->isEmpty()) {
        // Nothing marked: the head office, the first row of the list.
        cdsFilial->first();
        e.ids << cdsFilial->fieldByName(kID).asInteger();
        e.nomes << cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
    }
    cdsFilial->setFiltered(filtrado);
    cdsFilial->enableControls();
    return e;
}

} // namespace talvane

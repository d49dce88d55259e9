/*
 * Manages the branches of the signed-in head office together with their bank accounts. The free
 * functions hold the checks and SQL statements, and the data module ties them to dataset events.
 * carrega reads the accounts of the head office and its branches into one dataset; filtraBancos
 * then narrows it to the current branch after each scroll, reload or save. Edits go through post
 * and applyUpdates, while deleting a branch runs straight on the connection in a transaction and
 * is followed by carrega.
 */
#include "people/empresa/udmEmpresaFilial.h"

#include "people/empresa/cnpj.h"
#include "people/empresa/contasBancarias.h"
#include "core/data/relogio.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_text.h"
#include "session/estadoscidades.h"

#include <QDate>

namespace talvane::people {

using namespace talvane::data;

void copiaDadosMatriz(ClientDataSet& matriz, ClientDataSet& filial) {
    // RazaoSocial, NomeFantasia and CNPJ are not in the list, so the user still has to type them.
    // The listed values are copied as they are, null included, and replace what the branch row
    // held.
    for (const char* campo : {"WebSite", "Contato", "Telefone", "Email", "Endereco", "Numero", "Bairro", "CEP"}) {
        const QString nome = QString::fromLatin1(campo);
        filial.fieldByName(nome).setValue(matriz.fieldByName(nome).value());
    }
    for (const char* campo : {"EstadoID", "CidadeID"}) {
        const QString nome = QString::fromLatin1(campo);
        const Field& f = matriz.fieldByName(nome);
        // An id is copied only when it is above 0; if the head office has null or 0, the branch
        // keeps the state or city it had. The state goes before the city that depends on it.
        if (!f.isNull() && f.asInteger() > 0) filial.fieldByName(nome).setValue(f.asInteger());
    }
}

QString validaFilial(const QString& razaoSocial, const QString& nomeFantasia, const QString& cnpj, QString* campo) {
    // Stores the refused column and passes the text through, so each check below reports both in
    // one return. campo may be null when the caller wants only the text.
    auto recusa = [campo](const char* c, const QString& texto) {
        if (campo) *campo = QString::fromLatin1(c);
        return texto;
    };
    // The checks stop at the first failure: with both names blank, only RazaoSocial is reported.
    if (razaoSocial.trimmed().isEmpty()) return recusa("RazaoSocial", QStringLiteral("Necessário preencher uma Razão Social."));
    if (nomeFantasia.trimmed().isEmpty())
        return recusa("NomeFantasia", QStringLiteral("Necessário preencher um Nome Fantasia."));
    if (cnpjVazio(cnpj)) return recusa("CNPJ", QStringLiteral("Necessário preencher um CNPJ."));
    QString digitos = cnpj.trimmed();
    // Only the pattern's own punctuation is removed: the 18 characters of "99.999.999/9999-99"
    // become 14 digits. Anything else that was typed stays in and reaches ValidaCNPJ.
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    if (!ValidaCNPJ(digitos)) return recusa("CNPJ", QStringLiteral("Necessário preencher um CNPJ válido."));
    if (campo) campo->clear();
    return QString();
}

int colaboradoresDaFilial(SqlConnection& c, int filialID) {
    // Uses the same condition as the UPDATE in excluiFilial, so it tells beforehand how many
    // people would lose their branch.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE EmpresaIDFilial = :F"),
                    {{QStringLiteral("F"), filialID}})
        .toInt();
}

int excluiFilial(SqlConnection& c, int empresaMatrizID, int filialID) {
    // The check, the update and the delete share one transaction, so people are not detached from
    // a branch that then stays.
    Transaction tx(c);
    const QVariantMap p{{QStringLiteral("F"), filialID}, {QStringLiteral("M"), empresaMatrizID}};
    // The row must also belong to this head office; any other id counts 0 and ends here, before a
    // person's row is touched.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaID = :F AND EmpresaMatrizID = :M"), p).toInt() == 0)
        throw DatabaseError(QStringLiteral("A filial não foi encontrada (pode ter sido excluída por outro usuário)."));
    // People are detached first, so that none refers to the branch when its row is deleted. The
    // number of rows changed is the result: with 3 people in the branch, 3 is returned.
    const int pessoas = int(c.execute(QStringLiteral("UPDATE Colaborador SET EmpresaIDFilial = NULL WHERE EmpresaIDFilial = :F"),
                                      {{QStringLiteral("F"), filialID}}));
    c.execute(QStringLiteral("DELETE FROM Empresa WHERE EmpresaID = :F AND EmpresaMatrizID = :M"), p);
    tx.commit();
    return pessoas;
}

} // namespace talvane::people

namespace talvane {

using namespace talvane::data;

namespace {

// The head office and the branches are read with the same columns, which lets copiaDadosMatriz
// address both rows by one name. A column added to that copy must be listed here too.
const QString kCamposFilial = QStringLiteral(
    "EmpresaID, EmpresaMatrizID, RazaoSocial, NomeFantasia, CNPJ, WebSite, Telefone, Email, Contato, Endereco, "
    "Numero, Bairro, CEP, EstadoID, CidadeID, CriadoEm");

ClientDataSet* listaLeitura(QObject* dono, SqlConnection* c, const QString& nome, const QString& sql) {
    auto* ds = new ClientDataSet(dono, nome);
    ds->setConnection(c);
    ds->setCommandText(sql);
    ds->setReadOnly(true);
    return ds;
}

} // namespace

TdmEmpresaFilial::TdmEmpresaFilial(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmEmpresaFilial"));
    SqlConnection* c = sessao_.conexao;
    cdsMatriz = listaLeitura(this, c, QStringLiteral("cdsMatriz"),
                             QStringLiteral("SELECT ") + kCamposFilial +
                                 QStringLiteral(" FROM Empresa WHERE EmpresaID = :EmpresaID"));
    cdsFilial = new ClientDataSet(this, QStringLiteral("cdsFilial"));
    cdsFilial->setConnection(c);
    cdsFilial->setCommandText(
        QStringLiteral("SELECT ") + kCamposFilial +
        QStringLiteral(" FROM Empresa WHERE EmpresaMatrizID = :EmpresaID ORDER BY NomeFantasia COLLATE PTBR, EmpresaID"));
    cdsFilial->setUpdateTable(QStringLiteral("Empresa"));
    cdsFilial->setKeyFields(QStringLiteral("EmpresaID"));
    cdsBanco = people::criaListaBancos(this, c);
    // The clause takes the accounts of the head office and of its branches in one read, so moving
    // between branches needs only a filter and no new query.
    cdsEmpresaBanco = people::criaContasBancarias(
        this, c,
        QStringLiteral("EmpresaID = :EmpresaID OR EmpresaID IN (SELECT EmpresaID FROM Empresa WHERE EmpresaMatrizID = :EmpresaID)"),
        cdsBanco);
    cdsEstado = criaListaEstados(this, c, QStringLiteral("cdsEstado"));
    cdsCidade = criaListaCidades(this, c, QStringLiteral("cdsCidade"));

    // A branch belongs to the head office and needs its names and a valid tax number.
    cdsFilial->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaMatrizID")).setValue(sessao_.EmpresaID);
        // The date is asked of the database server, so it does not depend on the clock of the
        // user's computer.
        ds.fieldByName(QStringLiteral("CriadoEm")).setValue(data::dataHoraServidor(*sessao_.conexao).date());
    });
    cdsFilial->beforePost.liga(this, [this](ClientDataSet& ds) {
        QString campo;
        const QString erro = people::validaFilial(ds.fieldByName(QStringLiteral("RazaoSocial")).asString(),
                                                  ds.fieldByName(QStringLiteral("NomeFantasia")).asString(),
                                                  ds.fieldByName(QStringLiteral("CNPJ")).asString(), &campo);
        if (!erro.isEmpty()) people::recusa(aoRecusar, {erro, campo, QStringLiteral("Atenção"), true});
    });
    cdsFilial->afterScroll.liga(this, [this](ClientDataSet&) { filtraBancos(); });
    // An account belongs to the current branch and needs a bank, an agency and an account number.
    cdsEmpresaBanco->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        // The account takes the id of the branch the cursor is on at that moment, so that branch
        // must already have its EmpresaID.
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(cdsFilial->fieldValue(QStringLiteral("EmpresaID")));
    });
    cdsEmpresaBanco->beforePost.liga(this, [this](ClientDataSet& ds) {
        QString coluna;
        const QString erro = people::recusaContaBancaria(ds, QStringLiteral("Necessário informar um banco."),
                                                         QStringLiteral("Necessário informar uma agência."),
                                                         QStringLiteral("Necessário informar uma conta corrente."),
                                                         &coluna);
        if (!erro.isEmpty()) people::recusa(aoRecusar, {erro, coluna, QStringLiteral("Atenção"), true});
    });
}

TdmEmpresaFilial::~TdmEmpresaFilial() = default;

void TdmEmpresaFilial::carrega() {
    if (!cdsEstado->active()) cdsEstado->open();
    if (!cdsCidade->active()) cdsCidade->open();
    // The bank list is read on a fresh connection (a close leaves one open
    // while it holds a transaction or pinned tables).
    auto fecha = [this] {
        if (sessao_.web) sessao_.web->close();
        if (sessao_.conexao) sessao_.conexao->close();
    };
    fecha();
    cdsBanco->close();
    cdsBanco->open();
    // Closing again after the bank list makes the company reads below start on a fresh connection
    // as well.
    fecha();
    AbreDataSetEmpresa(cdsMatriz, sessao_.EmpresaID);
    // The accounts are opened before the branches, so the branches' afterScroll handler already
    // finds them there to filter.
    AbreDataSetEmpresa(cdsEmpresaBanco, sessao_.EmpresaID);
    // The current branch is remembered before the reload and searched for afterwards, so the user
    // stays on it. After a deletion that id no longer exists and the search finds nothing.
    const QVariant atual = cdsFilial->active() && !cdsFilial->isEmpty() ? cdsFilial->fieldValue(QStringLiteral("EmpresaID"))
                                                                          : QVariant();
    AbreDataSetEmpresa(cdsFilial, sessao_.EmpresaID);
    if (!atual.isNull()) cdsFilial->locate(QStringLiteral("EmpresaID"), atual);
    // Called outright, so the filter is right even when the reload did not lead to a scroll.
    filtraBancos();
}

int TdmEmpresaFilial::qtdBancosMatriz() {
    // Counted in the database, because the filter on cdsEmpresaBanco shows the current branch's
    // accounts and hides those of the head office.
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco WHERE EmpresaID = :E"),
                 {{QStringLiteral("E"), sessao_.EmpresaID}})
        .toInt();
}

void TdmEmpresaFilial::filtraBancos() {
    // Without a branch there is no id to filter by, yet the dataset may hold the head office's
    // accounts. Filtering on company -1 leaves the list empty.
    if (cdsFilial->active() && cdsFilial->isEmpty() && cdsEmpresaBanco->active()) {
        cdsEmpresaBanco->setFilter(QStringLiteral("EmpresaID=-1"));
        cdsEmpresaBanco->setFiltered(true);
        return;
    }
    FiltraDetalhe(QStringLiteral("EmpresaID"), cdsFilial, cdsEmpresaBanco);
}

QString TdmEmpresaFilial::textoTotal() const {
    // A closed dataset counts as having no branches. A count of 5 gives "Total de 5 Filiais".
    const int n = cdsFilial->active() ? cdsFilial->recordCount() : 0;
    if (n == 0) return QStringLiteral("Nenhuma filial cadastrada");
    if (n == 1) return QStringLiteral("Total de 1 Filial");
    return QStringLiteral("Total de %1 Filiais  ").arg(n);
}

void TdmEmpresaFilial::importaMatriz() {
    // Only fills the branch row in edit; nothing is stored until gravaFilial runs. Without such a
    // row, or without a head office row, it does nothing.
    if (cdsFilial->isEditing() && !cdsMatriz->isEmpty()) people::copiaDadosMatriz(*cdsMatriz, *cdsFilial);
}

bool TdmEmpresaFilial::gravaFilial() {
    if (!cdsFilial->isEditing()) return true;
    // The state is read before the post, which ends the insertion; afterwards a new branch would
    // look like a changed one.
    const bool nova = cdsFilial->state() == DataSetState::Insert;
    cdsFilial->post();
    // A count above 0 means changes were not applied; the reload is skipped, since it would
    // replace the rows still pending.
    if (cdsFilial->applyUpdates() > 0) return false;
    if (nova) {
        // The new branch is found again by its names and its accounts shown.
        const QVariant id = cdsFilial->fieldValue(QStringLiteral("EmpresaID"));
        const QString fantasia = cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
        const QString razao = cdsFilial->fieldByName(QStringLiteral("RazaoSocial")).asString();
        // The reload puts the new branch in its place in the name order. Id and names were read
        // beforehand because reopening replaces the rows; the names serve only when the id is null
        // or is not found.
        AbreDataSetEmpresa(cdsFilial, sessao_.EmpresaID);
        if (id.isNull() || !cdsFilial->locate(QStringLiteral("EmpresaID"), id))
            cdsFilial->locate(QStringLiteral("NomeFantasia;RazaoSocial"), {fantasia, razao});
    }
    // A changed branch is not reloaded, so only its accounts are filtered again here.
    filtraBancos();
    return true;
}

int TdmEmpresaFilial::colaboradoresDaFilialAtual() {
    return people::colaboradoresDaFilial(*sessao_.conexao, cdsFilial->fieldByName(QStringLiteral("EmpresaID")).asInteger());
}

void TdmEmpresaFilial::excluiFilialAtual() {
    const int filial = cdsFilial->fieldByName(QStringLiteral("EmpresaID")).asInteger();
    // The deletion does not go through cdsFilial, so carrega must reread the branches to make the
    // row disappear. If excluiFilial throws, the reload is skipped and the list stays as it was.
    people::excluiFilial(*sessao_.conexao, sessao_.EmpresaID, filial);
    carrega();
}

void TdmEmpresaFilial::cancelaAlteracoes() {
    // For each dataset, cancel ends the row in edit and cancelUpdates then drops changes posted
    // but not applied. The filter is set again at the end because the current branch may have
    // changed.
    if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    cdsEmpresaBanco->cancelUpdates();
    if (cdsFilial->isEditing()) cdsFilial->cancel();
    cdsFilial->cancelUpdates();
    filtraBancos();
}

bool TdmEmpresaFilial::gravaConta() {
    // The filter is passed as releitura so that it runs after the refresh and before the saved
    // account is searched for.
    return people::gravaConta(*cdsEmpresaBanco, [this] { filtraBancos(); });
}

bool TdmEmpresaFilial::excluiConta() {
    // The row leaves the dataset first; the database learns of it in applyUpdates.
    cdsEmpresaBanco->remove();
    // A deletion the reconcile dialog left unapplied stays pending.
    if (cdsEmpresaBanco->applyUpdates() > 0) return false;
    // The refresh rereads the accounts of all the branches, so the filter must follow it.
    cdsEmpresaBanco->refresh();
    filtraBancos();
    return true;
}

void TdmEmpresaFilial::fecha() {
    // Open edits are cancelled before the datasets close, so nothing half typed is posted.
    if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    if (cdsFilial->isEditing()) cdsFilial->cancel();
    // The state and city lists are not closed here; carrega finds them active and reuses them.
    cdsFilial->close();
    cdsEmpresaBanco->close();
    cdsMatriz->close();
    if (sessao_.conexao) sessao_.conexao->close();
}

} // namespace talvane

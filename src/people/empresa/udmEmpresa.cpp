/*
 * Loads, checks and saves the signed-in company's row, its bank accounts and its three texts. abre
 * loads the lists and rows for sessao_.EmpresaID and puts the company row in edit; grava checks,
 * posts and applies it; fecha drops what is pending. The rules on names and accounts sit in
 * dataset events, so they also hold for a post that a grid starts by itself. cdsEmpresa and cdsMVV
 * read the same Empresa row through separate datasets, and each is applied on its own.
 */
#include "people/empresa/udmEmpresa.h"

#include "people/empresa/cnpj.h"
#include "people/empresa/contasBancarias.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"
#include "session/estadoscidades.h"

namespace talvane {

using namespace talvane::data;
using people::Recusa;

TdmEmpresa::TdmEmpresa(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmEmpresa"));
    SqlConnection* c = sessao_.conexao;
    cdsEmpresa = new ClientDataSet(this, QStringLiteral("cdsEmpresa"));
    cdsEmpresa->setConnection(c);
    cdsEmpresa->setCommandText(QStringLiteral("SELECT * FROM Empresa WHERE EmpresaID = :EmpresaID"));
    cdsEmpresa->setUpdateTable(QStringLiteral("Empresa"));
    // The bank list is created before the accounts because criaContasBancarias ties its two lookup
    // fields to it.
    cdsBanco = people::criaListaBancos(this, c);
    cdsEmpresaBanco = people::criaContasBancarias(this, c, QStringLiteral("EmpresaID = :EmpresaID"), cdsBanco);
    cdsEstado = criaListaEstados(this, c, QStringLiteral("cdsEstado"));
    cdsCidade = criaListaCidades(this, c, QStringLiteral("cdsCidade"));
    cdsMVV = new ClientDataSet(this, QStringLiteral("cdsMVV"));
    cdsMVV->setConnection(c);
    cdsMVV->setCommandText(
        QStringLiteral("SELECT EmpresaID, Missao, Visao, Valores FROM Empresa WHERE EmpresaID = :EmpresaID"));
    cdsMVV->setUpdateTable(QStringLiteral("Empresa"));

    // The company needs its legal name; new accounts belong to it and need a
    // bank, an agency and an account number.
    cdsEmpresa->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("RazaoSocial")).asString().trimmed().isEmpty())
            people::recusa(aoRecusar, {QStringLiteral("Campo Razão Social deve ser informado."),
                                       QStringLiteral("RazaoSocial")});
    });
    cdsEmpresaBanco->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID); });
    cdsEmpresaBanco->beforePost.liga(this, [this](ClientDataSet& ds) {
        QString coluna;
        const QString erro =
            people::recusaContaBancaria(ds, QStringLiteral("O Nome do Banco não pode ser vazio."),
                                        QStringLiteral("A Agência do Banco não pode ser vazio."),
                                        QStringLiteral("O Número da Conta Corrente do Banco não pode ser vazio."), &coluna);
        // The refused column travels with the text, so that the window can tell which grid cell
        // needs attention.
        if (!erro.isEmpty()) people::recusa(aoRecusar, {erro, coluna, QStringLiteral("Atenção"), true});
    });
}

TdmEmpresa::~TdmEmpresa() = default;

void TdmEmpresa::abre() {
    // States and cities are opened once and stay open, even after fecha. The bank list is closed
    // and reopened at each call to pick up changes, and this happens before the accounts are
    // opened, since they look names up in it.
    if (!cdsEstado->active()) cdsEstado->open();
    if (!cdsCidade->active()) cdsCidade->open();
    AbreDataSetEmpresa(cdsEmpresa, sessao_.EmpresaID);
    cdsBanco->close();
    cdsBanco->open();
    AbreDataSetEmpresa(cdsEmpresaBanco, sessao_.EmpresaID);
    editaEmpresa();
}

void TdmEmpresa::editaEmpresa() {
    // A closed, empty or read-only dataset is left alone, and so is a row already in edit, so this
    // can be called at any point, as grava does after a failed save.
    if (cdsEmpresa->active() && !cdsEmpresa->isEmpty() && !cdsEmpresa->readOnly() && !cdsEmpresa->isEditing())
        cdsEmpresa->edit();
}

void TdmEmpresa::verificaCNPJ() {
    const QString cnpj = cdsEmpresa->fieldByName(QStringLiteral("CNPJ")).asString();
    // The blank test comes first so that an unfilled pattern gets its own message. recusa raises,
    // so the validity test is not reached after a blank number.
    if (people::cnpjVazio(cnpj))
        people::recusa(aoRecusar, {QStringLiteral("É Obrigatório preencher o CNPJ da Empresa."), QStringLiteral("CNPJ"),
                                   QStringLiteral("Atenção"), true});
    if (!people::cnpjValido(cnpj))
        people::recusa(aoRecusar, {QStringLiteral("CNPJ Inválido."), QStringLiteral("CNPJ"), QStringLiteral("Atenção"), true});
}

void TdmEmpresa::grava() {
    // With no company row loaded there is nothing to save, and Abort also stops whatever the
    // caller meant to do next.
    if (!cdsEmpresa->active() || cdsEmpresa->isEmpty()) throw Abort();
    // This check stands outside the try block: it runs before the post, so a refusal finds the row
    // still in edit and nothing has to be restored.
    verificaCNPJ();
    try {
        // The row may be out of edit with an earlier change posted but not applied; the post is
        // then skipped and the apply still sends that change.
        if (cdsEmpresa->isEditing()) cdsEmpresa->post();
        cdsEmpresa->applyUpdatesOrAbort();
    } catch (const Abort&) {
        throw;
    } catch (...) {
        // Not saved: the row goes back into edit with everything typed.
        editaEmpresa();
        throw;
    }
    // This is reached only after the apply succeeded, so the session does not take a trade name
    // that the database refused.
    sessao_.NomeFantasia = cdsEmpresa->fieldByName(QStringLiteral("NomeFantasia")).asString();
}

void TdmEmpresa::fecha() {
    if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    if (cdsEmpresa->isEditing()) cdsEmpresa->cancel();
    // cancel undoes only the row in edit; cancelUpdates also drops changes that were posted but
    // not applied.
    cdsEmpresa->cancelUpdates();
    cdsEmpresa->close();
    cdsEmpresaBanco->close();
    cdsBanco->close();
    if (sessao_.conexao) sessao_.conexao->close();
}

QString TdmEmpresa::nomeEstado(const QVariant& EstadoID) {
    // A company without a state, or a state list not yet opened, gives an empty name, so the
    // report can print a blank.
    if (EstadoID.isNull() || !cdsEstado->active()) return QString();
    return cdsEstado->lookup(QStringLiteral("EstadoID"), {EstadoID}, QStringLiteral("Estado")).toString();
}

QString TdmEmpresa::nomeCidade(const QVariant& CidadeID) {
    if (CidadeID.isNull() || !cdsCidade->active()) return QString();
    return cdsCidade->lookup(QStringLiteral("CidadeID"), {CidadeID}, QStringLiteral("Cidade")).toString();
}

QList<QStringList> TdmEmpresa::contasBancarias() {
    QList<QStringList> contas;
    if (!cdsEmpresaBanco->active()) return contas;
    // The loop moves the dataset's cursor, so the position is marked and bound widgets are
    // switched off meanwhile. The cursor returns before enableControls, so the widgets wake up on
    // the record they were showing.
    const quint64 marca = cdsEmpresaBanco->bookmark();
    cdsEmpresaBanco->disableControls();
    for (cdsEmpresaBanco->first(); !cdsEmpresaBanco->eof(); cdsEmpresaBanco->next())
        contas << QStringList{cdsEmpresaBanco->fieldByName(QStringLiteral("Banco")).asString(),
                              cdsEmpresaBanco->fieldByName(QStringLiteral("Agencia")).asString(),
                              cdsEmpresaBanco->fieldByName(QStringLiteral("ContaCorrente")).asString(),
                              cdsEmpresaBanco->fieldByName(QStringLiteral("Observacao")).asString()};
    cdsEmpresaBanco->gotoBookmark(marca);
    cdsEmpresaBanco->enableControls();
    return contas;
}

void TdmEmpresa::abreMVV() {
    AbreDataSetEmpresa(cdsMVV, sessao_.EmpresaID);
    // An empty or read-only dataset stays out of edit, and gravaMVV then has no row to post.
    if (!cdsMVV->isEmpty() && !cdsMVV->readOnly()) cdsMVV->edit();
}

void TdmEmpresa::gravaMVV() {
    if (cdsMVV->isEditing()) cdsMVV->post();
    cdsMVV->applyUpdatesOrAbort();
}

} // namespace talvane

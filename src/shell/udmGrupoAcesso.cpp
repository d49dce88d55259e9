/*
 * Holds the rules for editing access groups and their levels by hanging them on dataset events, so
 * a post, insert or delete meets them whichever code or control starts it. The constructor sets up
 * the three datasets; abreGrupos then loads the groups, and abreNiveis loads both level lists for
 * one group key. A post that breaks a rule goes through recusa, which tells aoRecusar and throws
 * Abort, so whoever calls post must let that exception pass or catch it.
 */
#include "shell/udmGrupoAcesso.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/utils/utils_dataset.h"
#include "shell/consultasAcesso.h"
#include "shell/dadosSessao.h"

namespace talvane {

using namespace talvane::data;

namespace {

const QString kGrupoAcessoID = QStringLiteral("GrupoAcessoID");
const QString kNivelAcesso = QStringLiteral("NivelAcesso");

// Only the level is edited and written; the row's key identifies it.
void configuraCamposNivel(ClientDataSet& ds) {
    // Three outcomes: NivelAcesso is editable and goes into the update, GrupoAcessoItemID is
    // read-only but forms the key, and the other fields are read-only and take no part in the
    // write.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        Field* f = ds.field(i);
        const bool nivel = f->fieldName().compare(kNivelAcesso, Qt::CaseInsensitive) == 0;
        f->readOnly = !nivel;
        f->inUpdate = nivel;
        f->inKey = f->fieldName().compare(QStringLiteral("GrupoAcessoItemID"), Qt::CaseInsensitive) == 0;
    }
}

} // namespace

TdmGrupoAcesso::TdmGrupoAcesso(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmGrupoAcesso"));

    cdsGrupoAcesso = shell::conjuntoCentral(sessao_, this, QStringLiteral("cdsGrupoAcesso"),
                                            shell::consultas::gruposAcesso());
    cdsGrupoAcesso->setUpdateTable(QStringLiteral("GrupoAcesso"));
    cdsGrupoAcesso->setKeyFields(kGrupoAcessoID);
    cdsGrupoAcesso->setIndexFieldNames(QStringLiteral("Grupo;GrupoAcessoID"));
    // The company is read from the session when the record is made, not when this handler is
    // attached.
    cdsGrupoAcesso->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID); });
    cdsGrupoAcesso->beforePost.liga(this, [this](ClientDataSet&) { validaGrupo(); });
    // Groups are deleted by the window's "&Excluir" only, on the server.
    cdsGrupoAcesso->beforeDelete.liga(this, [](ClientDataSet&) { throw Abort(); });

    cdsItemPai = shell::conjuntoCentral(sessao_, this, QStringLiteral("cdsItemPai"), shell::consultas::itensPaiDoGrupo());
    cdsItemPai->setIndexFieldNames(QStringLiteral("Recurso;Nome"));
    cdsItemFilho = shell::conjuntoCentral(sessao_, this, QStringLiteral("cdsItemFilho"), shell::consultas::itensDoGrupo());
    cdsItemFilho->setIndexFieldNames(QStringLiteral("Descricao"));
    for (ClientDataSet* ds : {cdsItemPai, cdsItemFilho}) {
        ds->setUpdateTable(QStringLiteral("GrupoAcessoItem"));
        ds->setKeyFields(QStringLiteral("GrupoAcessoItemID"));
        // Set on every open, because abreNiveis closes and reopens both lists for each group.
        ds->afterOpen.liga(this, [](ClientDataSet& d) { configuraCamposNivel(d); });
        // Rows come only from filling the group: none is added or removed here.
        ds->beforeInsert.liga(this, [](ClientDataSet&) { throw Abort(); });
        ds->beforeDelete.liga(this, [](ClientDataSet&) { throw Abort(); });
        ds->beforePost.liga(this, [this](ClientDataSet& d) { validaNivel(d); });
    }
}

TdmGrupoAcesso::~TdmGrupoAcesso() = default;

void TdmGrupoAcesso::abreGrupos() { AbreDataSetEmpresa(cdsGrupoAcesso, sessao_.EmpresaID); }

void TdmGrupoAcesso::abreNiveis(int grupo) {
    // The parameter changes while the list is closed, so the open that follows reads the new
    // group's rows.
    for (ClientDataSet* ds : {cdsItemFilho, cdsItemPai}) {
        ds->close();
        ds->setParam(kGrupoAcessoID, grupo);
        ds->open();
    }
}

void TdmGrupoAcesso::fechaNiveis() {
    cdsItemPai->close();
    cdsItemFilho->close();
}

void TdmGrupoAcesso::gravaNiveisPendentes() {
    // A refused level throws Abort out of post; if that happens in cdsItemPai, cdsItemFilho is not
    // reached.
    for (ClientDataSet* ds : {cdsItemPai, cdsItemFilho})
        if (ds->active() && ds->isEditing()) ds->post();
}

void TdmGrupoAcesso::recusa(const QString& texto, ClientDataSet& ds, const QString& campo, Edicao edicao) {
    // Cancelling comes before the callback, so the listener already finds the stored level in the
    // dataset. Without a listener the post is still stopped by the Abort below.
    if (edicao == Edicao::Cancela) ds.cancel();
    if (aoRecusar) aoRecusar(ds, data::Recusa{texto, campo, QStringLiteral("Atenção")});
    throw Abort();
}

void TdmGrupoAcesso::validaGrupo() {
    // Trimmed first, so a name made only of spaces counts as missing.
    if (!cdsGrupoAcesso->fieldByName(QStringLiteral("Grupo")).asString().trimmed().isEmpty()) return;
    recusa(QStringLiteral("O Nome do Grupo deve ser preenchido."), *cdsGrupoAcesso, QStringLiteral("Grupo"), Edicao::Mantem);
}

void TdmGrupoAcesso::validaNivel(ClientDataSet& ds) {
    // Child items are yes/no; a top-level item says which it is.
    const bool logico = &ds != cdsItemPai || ds.fieldByName(QStringLiteral("CampoLogico")).asBoolean();
    const Field& nivel = ds.fieldByName(kNivelAcesso);
    // CampoLogico is read for cdsItemPai only, since the test above stops early for the other
    // list. A level of 3 passes on a top-level item whose CampoLogico is false and is refused on a
    // child item; null and negative levels are refused on both.
    const int maximo = logico ? 1 : 4;
    if (!nivel.isNull() && nivel.asInteger() >= 0 && nivel.asInteger() <= maximo) return;
    // The stored level returns.
    recusa(logico ? QStringLiteral("Informe um Nível de Acesso de 0 a 1.")
                  : QStringLiteral("Informe um Nível de Acesso de 0 a 4."),
           ds, kNivelAcesso, Edicao::Cancela);
}

} // namespace talvane

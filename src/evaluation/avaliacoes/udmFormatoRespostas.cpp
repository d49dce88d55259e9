/*
 * Sets up two datasets, the register's list of answer formats handed in by the window and the
 * options of the format current in it, and hangs their checks on the datasets' own events, so that
 * a post or a deletion meets the rules wherever it is asked from. The options follow the list:
 * abreFormatos reads it first, then opens cdsFRR for its current row. An option is written as soon
 * as it is saved or deleted, and the formats are then refreshed.
 */
#include "evaluation/avaliacoes/udmFormatoRespostas.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"

namespace talvane {

using data::ClientDataSet;
using evaluation::s;
namespace ev = evaluation;

TdmFormatoRespostas::TdmFormatoRespostas(Sessao& sessao, ClientDataSet* cdsPadrao, QObject* parent)
    : QObject(parent), sessao_(sessao), cdsPadrao_(cdsPadrao) {
    setObjectName(QStringLiteral("dmFormatoRespostas"));
    const QVariant empresa = ev::empresaTrabalho(sessao_);
    const QString onde = ev::condicaoEmpresa(QStringLiteral("f.EmpresaID"), empresa);
    // The count and the list are built from the same condition, so the total speaks of the same
    // formats the list shows.
    sqlTotal_ = evaluation::consultas::totalFormatos(onde);
    cdsPadrao_->setCommandText(evaluation::consultas::formatos(onde));
    cdsPadrao_->setUpdateTable(QStringLiteral("FormatoResposta"));
    cdsPadrao_->setKeyFields(QStringLiteral("FormatoRespostaID"));
    cdsPadrao_->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(ev::empresaTrabalho(sessao_));
    });
    cdsPadrao_->beforePost.liga(this, [this](ClientDataSet&) { validaFormato(); });
    // Checked before anything else hooked there asks the user.
    cdsPadrao_->beforeDelete.ligaAntes(this, [this](ClientDataSet&) { verificaExclusao(); });

    cdsFRR = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsFRR"), evaluation::consultas::opcoesDoFormato());
    cdsFRR->setUpdateTable(QStringLiteral("FormatoRespostaResposta"));
    cdsFRR->setKeyFields(QStringLiteral("FormatoRespostaRespostaID"));
    cdsFRR->beforePost.liga(this, [this](ClientDataSet&) { validaOpcao(); });
}

TdmFormatoRespostas::~TdmFormatoRespostas() = default;

// Gives 0 when the list is closed or empty; the callers here take anything not above 0 as no
// format.
int TdmFormatoRespostas::formatoAtual() const {
    if (!cdsPadrao_->active() || cdsPadrao_->isEmpty()) return 0;
    return cdsPadrao_->fieldByName(QStringLiteral("FormatoRespostaID")).asInteger();
}

void TdmFormatoRespostas::abreFormatos() {
    cdsPadrao_->close();
    const QVariant empresa = ev::empresaTrabalho(sessao_);
    if (!empresa.isNull()) cdsPadrao_->setParam(QStringLiteral("EmpresaID"), empresa);
    cdsPadrao_->open();
    abreOpcoes();
}

void TdmFormatoRespostas::abreOpcoes() {
    cdsFRR->close();
    // A format being inserted has no stored options, and formatoAtual answers 0 without a row;
    // both cases open the query with -1. A current format 12 opens it with 12.
    const int f = cdsPadrao_->isEditing() && cdsPadrao_->state() == data::DataSetState::Insert ? -1 : formatoAtual();
    cdsFRR->setParam(QStringLiteral("F"), f > 0 ? f : -1);
    cdsFRR->open();
}

bool TdmFormatoRespostas::travado() const {
    const int f = formatoAtual();
    return f > 0 && cdsPadrao_->state() != data::DataSetState::Insert && ev::opcoesUsadas(sessao_, f) > 0;
}

void TdmFormatoRespostas::verificaExclusao() {
    ev::validaExclusaoFormato(sessao_, formatoAtual(), cdsPadrao_->fieldValue(QStringLiteral("FormatoRespostaIDPai")),
                              aoRecusar);
}

void TdmFormatoRespostas::validaFormato() {
    ev::validaFormatoMatriz(cdsPadrao_->fieldValue(QStringLiteral("FormatoRespostaIDPai")), aoRecusar);
    if (cdsPadrao_->fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
        data::recusa(aoRecusar, ev::atencao(s("Necessário informar um título."), QStringLiteral("Titulo")));
    // The server's time is stamped on insertion alone, so a later edit keeps the moment of
    // creation.
    if (cdsPadrao_->state() == data::DataSetState::Insert)
        cdsPadrao_->fieldByName(QStringLiteral("DataHora")).setValue(dataHoraServidor(sessao_));
}

void TdmFormatoRespostas::validaOpcao() {
    ev::validaOpcaoMatriz(cdsFRR->fieldValue(QStringLiteral("FormatoRespostaRespostaIDPai")), aoRecusar);
    ev::validaOpcoesLivres(sessao_, cdsFRR->fieldByName(QStringLiteral("FormatoRespostaID")).asInteger(), aoRecusar);
    const QVariant ordem = cdsFRR->fieldValue(QStringLiteral("Ordem"));
    // A blank order is refused before the conversion below, because toInt would turn it into 0,
    // which passes as not negative: -1 is refused, 0 and 1 are accepted.
    if (ordem.isNull() || ordem.toString().trimmed().isEmpty())
        data::recusa(aoRecusar, ev::atencao(s("Necessário informar uma ordem."), QStringLiteral("Ordem")));
    if (ordem.toInt() < 0)
        data::recusa(aoRecusar, ev::atencao(s("Necessário informar uma ordem positiva."), QStringLiteral("Ordem")));
    const QString titulo = cdsFRR->fieldByName(QStringLiteral("Titulo")).asString();
    // The refusal names "TituloFRR" and not the column, so that the window can tell the option's
    // title from the format's own "Titulo".
    if (titulo.trimmed().isEmpty())
        data::recusa(aoRecusar, ev::atencao(s("Necessário informar uma título."), QStringLiteral("TituloFRR")));
    cdsFRR->fieldByName(QStringLiteral("TituloPHP")).setValue(CodificaHTML(titulo));
}

void TdmFormatoRespostas::salvaOpcao() {
    if (!cdsFRR->isEditing()) return;
    cdsFRR->post();
    // A failed write leaves by Abort before the refresh, so the caller does not go on as if the
    // option were stored.
    if (cdsFRR->applyUpdates(0) > 0) throw data::Abort();
    cdsPadrao_->refresh();
}

bool TdmFormatoRespostas::novaOpcao() {
    // The format is posted first, since the new option has to carry its ID; when there is still
    // none, nothing is appended.
    if (cdsPadrao_->isEditing()) cdsPadrao_->post();
    const int f = formatoAtual();
    if (f <= 0) return false;
    // Options answers use are locked: none is added to their format.
    ev::validaOpcoesLivres(sessao_, f, aoRecusar);
    if (cdsFRR->isEditing()) salvaOpcao();
    // Counted after the pending option is saved and before the new row exists: with 3 options the
    // new one is offered order 4.
    const int n = cdsFRR->recordCount();
    cdsFRR->append();
    cdsFRR->fieldByName(QStringLiteral("FormatoRespostaID")).setValue(f);
    cdsFRR->fieldByName(QStringLiteral("Ordem")).setValue(n + 1);
    return true;
}

void TdmFormatoRespostas::verificaExclusaoOpcao() {
    ev::validaOpcaoMatriz(cdsFRR->fieldValue(QStringLiteral("FormatoRespostaRespostaIDPai")), aoRecusar);
    ev::validaOpcoesLivres(sessao_, cdsFRR->fieldByName(QStringLiteral("FormatoRespostaID")).asInteger(), aoRecusar);
}

void TdmFormatoRespostas::excluiOpcao() {
    cdsFRR->remove();
    if (cdsFRR->applyUpdates(0) > 0) {
        // The row taken out comes back on screen, as it is still in the database.
        cdsFRR->cancelUpdates();
        throw data::Abort();
    }
    cdsPadrao_->refresh();
}

} // namespace talvane

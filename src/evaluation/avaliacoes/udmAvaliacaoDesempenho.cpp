/*
 * Keeps the evaluations and the campaigns of one evaluation in two client datasets and applies the
 * rules for editing them. Edits stay local until a save method posts the row, which runs the
 * validation linked to beforePost, and then applies the changes to the database. Deleting an
 * evaluation bypasses the dataset and goes through the shared evaluation functions on the session.
 */
#include "evaluation/avaliacoes/udmAvaliacaoDesempenho.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"

#include <QHash>

namespace talvane {

using data::ClientDataSet;
using evaluation::s;
namespace ev = evaluation;

TdmAvaliacaoDesempenho::TdmAvaliacaoDesempenho(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmAvaliacaoDesempenho"));
    // The company condition is fixed in the SQL here, and abreAvaliacoes makes the same test to
    // decide whether there is a parameter to bind.
    cdsAvaliacao = evaluation::criaDataSet(
        sessao_, this, QStringLiteral("cdsAvaliacao"),
        evaluation::consultas::avaliacoes(ev::condicaoEmpresa(QStringLiteral("EmpresaID"), ev::empresaTrabalho(sessao_))));
    cdsAvaliacao->setUpdateTable(QStringLiteral("Avaliacao"));
    cdsAvaliacao->setKeyFields(QStringLiteral("AvaliacaoID"));
    cdsAvaliacao->beforePost.liga(this, [this](ClientDataSet&) { validaAvaliacao(); });

    cdsCampanha = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsCampanha"), evaluation::consultas::campanhas());
    cdsCampanha->setUpdateTable(QStringLiteral("AvaliacaoCampanha"));
    cdsCampanha->setKeyFields(QStringLiteral("AvaliacaoCampanhaID"));
    // These have no column behind them; the handler linked in abreCampanhas fills them.
    for (const char* n : {"QtdAvaliados", "QtdAvaliadores", "QtdRespostas"})
        cdsCampanha->addCalculatedField(QLatin1String(n), data::FieldType::Integer);
    cdsCampanha->beforePost.liga(this, [this](ClientDataSet&) { validaCampanha(); });
}

TdmAvaliacaoDesempenho::~TdmAvaliacaoDesempenho() = default;

// Both tests are needed: after post() the row is no longer being edited, but its change still
// waits for applyUpdates.
bool TdmAvaliacaoDesempenho::pendente(const ClientDataSet* ds) { return ds->isEditing() || ds->changeCount() > 0; }

void TdmAvaliacaoDesempenho::abreAvaliacoes() {
    cdsAvaliacao->close();
    const QVariant empresa = ev::empresaTrabalho(sessao_);
    // For the master rows the SQL says IS NULL and has no :EmpresaID to bind.
    if (!empresa.isNull()) cdsAvaliacao->setParam(QStringLiteral("EmpresaID"), empresa);
    cdsAvaliacao->open();
}

// Reads the counts of all the company's campaigns once, so each row costs a hash lookup instead of
// a query.
void TdmAvaliacaoDesempenho::abreCampanhas(int AvaliacaoID, const QVariant& manter) {
    const QHash<int, ev::ContagemCampanha> contagem = ev::contagemCampanhas(sessao_, ev::empresaTrabalho(sessao_));
    // The counts of this reading stand in for those of the last one.
    contagem_.desliga();
    // Linked before open() so that the rows are calculated with the new counts; the lambda keeps
    // its own copy of the hash. A campaign missing from it gets a default ContagemCampanha.
    contagem_ = cdsCampanha->onCalcFields.liga(this, [contagem](ClientDataSet& ds) {
        const ev::ContagemCampanha n = contagem.value(ds.fieldByName(QStringLiteral("AvaliacaoCampanhaID")).asInteger());
        ds.fieldByName(QStringLiteral("QtdAvaliados")).setValue(n.avaliados);
        ds.fieldByName(QStringLiteral("QtdAvaliadores")).setValue(n.avaliadores);
        ds.fieldByName(QStringLiteral("QtdRespostas")).setValue(n.respostas);
    });
    cdsCampanha->close();
    // Without a saved evaluation the list still opens, on a key meant to match nothing: 0 becomes
    // -1, while 7 stays 7.
    cdsCampanha->setParam(QStringLiteral("A"), AvaliacaoID > 0 ? AvaliacaoID : -1);
    cdsCampanha->open();
    if (manter.isValid() && !manter.isNull()) cdsCampanha->locate(QStringLiteral("AvaliacaoCampanhaID"), QVariant(manter));
}

void TdmAvaliacaoDesempenho::validaAvaliacao() {
    if (cdsAvaliacao->fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
        data::recusa(aoRecusar,
                     ev::atencao(s("Necessário preencher título da avaliação de desempenho."), QStringLiteral("Titulo")));
    // Only a new row is stamped, so later edits keep the first date.
    if (cdsAvaliacao->state() == data::DataSetState::Insert)
        cdsAvaliacao->fieldByName(QStringLiteral("DataHora")).setValue(dataHoraServidor(sessao_));
    // Titulo fills TituloPHP, and so on, at every post, so the HTML form cannot lag behind the
    // typed text.
    for (const char* campo : {"Titulo", "TextoIniciar", "TextoFinalizar"})
        cdsAvaliacao->fieldByName(QLatin1String(campo) + QStringLiteral("PHP"))
            .setValue(CodificaHTML(cdsAvaliacao->fieldByName(QLatin1String(campo)).asString()));
}

// The refusal names TituloCampanha, not the dataset's Titulo, because validaAvaliacao already uses
// that name with the same aoRecusar.
void TdmAvaliacaoDesempenho::validaCampanha() {
    if (cdsCampanha->fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
        data::recusa(aoRecusar, ev::atencao(QStringLiteral("Necessário informar um título para a campanha"),
                                            QStringLiteral("TituloCampanha")));
}

void TdmAvaliacaoDesempenho::novaAvaliacao() {
    cdsAvaliacao->append();
    cdsAvaliacao->fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("D"));
    cdsAvaliacao->fieldByName(QStringLiteral("AutoAvaliar")).setValue(true);
    cdsAvaliacao->fieldByName(QStringLiteral("Iniciado")).setValue(false);
    // Null in the administrator edition, which makes the new row a master.
    cdsAvaliacao->fieldByName(QStringLiteral("EmpresaID")).setValue(ev::empresaTrabalho(sessao_));
}

void TdmAvaliacaoDesempenho::salvaAvaliacao() {
    if (cdsAvaliacao->isEditing()) cdsAvaliacao->post();
    // No error is tolerated. On failure the change stays pending, so pendente() remains true and
    // the save can be repeated.
    if (cdsAvaliacao->applyUpdates(0) > 0) throw data::Abort();
    // The new row carries the key its own insert generated.
    const QVariant chave = cdsAvaliacao->fieldValue(QStringLiteral("AvaliacaoID"));
    // Rereading can move the cursor, hence the key taken beforehand and the locate after it.
    cdsAvaliacao->refresh();
    cdsAvaliacao->locate(QStringLiteral("AvaliacaoID"), QVariant(chave));
}

void TdmAvaliacaoDesempenho::verificaExclusao(int AvaliacaoID) {
    ev::verificaExclusaoAvaliacao(sessao_, AvaliacaoID, aoRecusar);
}

void TdmAvaliacaoDesempenho::excluiAvaliacao(int AvaliacaoID) {
    ev::excluiAvaliacao(sessao_, AvaliacaoID, aoRecusar);
    // The rows were deleted behind the dataset's back, so it must be read again.
    cdsAvaliacao->refresh();
}

void TdmAvaliacaoDesempenho::novaCampanha(int AvaliacaoID) {
    cdsCampanha->append();
    cdsCampanha->fieldByName(QStringLiteral("AvaliacaoID")).setValue(AvaliacaoID);
    cdsCampanha->fieldByName(QStringLiteral("Iniciada")).setValue(false);
}

void TdmAvaliacaoDesempenho::salvaCampanha() {
    if (cdsCampanha->isEditing()) cdsCampanha->post();
    if (cdsCampanha->applyUpdates(0) > 0) throw data::Abort();
}

void TdmAvaliacaoDesempenho::excluiCampanha() {
    cdsCampanha->remove();
    if (cdsCampanha->applyUpdates(0) > 0) {
        // Brings the removed row back after a failed delete, but also drops any other pending
        // campaign change.
        cdsCampanha->cancelUpdates();
        throw data::Abort();
    }
}

} // namespace talvane

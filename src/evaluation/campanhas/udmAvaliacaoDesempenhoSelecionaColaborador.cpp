/*
 * Offers the admitted employees as a checklist for taking part in a campaign, either as evaluated
 * persons or as evaluators. The tick is not a stored column: it is calculated from selecionados_,
 * the set of participants last read from the database. Each change is written at once through the
 * campaign functions, after which relista reads the set again and reopens the list.
 */
#include "evaluation/campanhas/udmAvaliacaoDesempenhoSelecionaColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/consultasAvaliacao.h"

namespace talvane {

using data::ClientDataSet;
namespace ev = evaluation;

TdmAvaliacaoDesempenhoSelecionaColaborador::TdmAvaliacaoDesempenhoSelecionaColaborador(Sessao& sessao, int Tipo,
                                                                                       int AvaliacaoID,
                                                                                       int AvaliacaoCampanhaID,
                                                                                       QObject* parent)
    : QObject(parent), sessao_(sessao), tipo_(Tipo), avaliacaoID_(AvaliacaoID), campanhaID_(AvaliacaoCampanhaID) {
    setObjectName(QStringLiteral("dmAvaliacaoDesempenhoSelecionaColaborador"));
    // One row per employee, however many open admissions the person has.
    cdsColaborador = ev::criaDataSet(sessao_, this, QStringLiteral("cdsColaborador"),
                                     ev::consultas::colaboradoresAdmitidos());
    cdsColaborador->addCalculatedField(QStringLiteral("icalcSelecionado"), data::FieldType::Boolean);
    cdsColaborador->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("icalcSelecionado"))
            .setValue(selecionados_.contains(ds.fieldByName(QStringLiteral("ColaboradorID")).asInteger()));
    });
    cdsColaborador->setReadOnly(true);
}

void TdmAvaliacaoDesempenhoSelecionaColaborador::abre() {
    // The set comes first because the calculated tick consults it for the rows being opened.
    leSelecionados();
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaborador->open();
}

void TdmAvaliacaoDesempenhoSelecionaColaborador::leSelecionados() {
    // Avaliado selects the evaluated persons; any other tipo_ reads the evaluators.
    selecionados_ = ev::colaboradoresParticipantes(sessao_, tipo_ == ev::Avaliado, avaliacaoID_, campanhaID_);
}

// Reopening recalculates the ticks against the fresh set, with EmpresaID still bound from abre.
// The cursor then returns to the employee in `atual`; an invalid value skips that step.
void TdmAvaliacaoDesempenhoSelecionaColaborador::relista(const QVariant& atual) {
    leSelecionados();
    cdsColaborador->close();
    cdsColaborador->open();
    if (atual.isValid()) cdsColaborador->locate(QStringLiteral("ColaboradorID"), QVariant(atual));
}

void TdmAvaliacaoDesempenhoSelecionaColaborador::alterna() {
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    const int colaborador = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    // The set in memory decides the direction, so it must match the ticks on display; relista
    // keeps the two in step.
    if (selecionados_.contains(colaborador)) ev::removeParticipante(sessao_, tipo_, colaborador, avaliacaoID_, campanhaID_);
    else ev::insereParticipante(sessao_, tipo_, colaborador, avaliacaoID_, campanhaID_);
    relista(colaborador);
}

void TdmAvaliacaoDesempenhoSelecionaColaborador::selecionaTodos(bool marcar) {
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    // The key is kept before the loop moves the cursor, so that relista can return to the same
    // employee.
    const QVariant atual = cdsColaborador->fieldValue(QStringLiteral("ColaboradorID"));
    QList<int> inserir, remover;
    // Only differences are collected. With employees 1, 2 and 3 listed and 2 ticked, marking all
    // gives inserir {1, 3}, while clearing all gives remover {2}. Participants absent from the
    // list are left alone.
    for (cdsColaborador->first(); !cdsColaborador->eof(); cdsColaborador->next()) {
        const int colaborador = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
        const bool esta = selecionados_.contains(colaborador);
        if (marcar && !esta) inserir.append(colaborador);
        if (!marcar && esta) remover.append(colaborador);
    }
    ev::alteraParticipantes(sessao_, tipo_, inserir, remover, avaliacaoID_, campanhaID_);
    relista(atual);
}

} // namespace talvane

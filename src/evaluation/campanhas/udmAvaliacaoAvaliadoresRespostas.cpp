/*
 * Lists answered logins from either side, the evaluator's or the evaluated person's, with tipo_
 * choosing both the query and the caption. Opening the list can also write to the database: abre
 * gathers the rows without IDUnico, has them filled, and reopens the dataset to show the result.
 */
#include "evaluation/campanhas/udmAvaliacaoAvaliadoresRespostas.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/consultasAvaliacao.h"

#include <vector>

namespace talvane {

using data::ClientDataSet;

TdmAvaliacaoAvaliadoresRespostas::TdmAvaliacaoAvaliadoresRespostas(Sessao& sessao, int tipo, QObject* parent)
    : QObject(parent), sessao_(sessao), tipo_(tipo) {
    setObjectName(QStringLiteral("dmAvaliacaoAvaliadoresRespostas"));
    cdsRespondidas = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsRespondidas"),
                                             evaluation::consultas::loginsRespondidos(tipo_ == 2));
    cdsRespondidas->addCalculatedField(QStringLiteral("calcAvaliacao"), data::FieldType::String, 300);
    cdsRespondidas->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        QString t;
        // The caption names the other party: for tipo 2 the evaluated person, or a satisfaction
        // text when there is none, and otherwise the evaluator.
        if (tipo_ == 2) {
            const QString nome = ds.fieldByName(QStringLiteral("NomeAvaliado")).asString();
            t = nome.isEmpty() ? QString::fromUtf8("Avaliação de Satisfação")
                               : QString::fromUtf8("Avaliação de Desempenho: ") + nome;
        } else {
            t = QString::fromUtf8("Avaliação feita por: ") + ds.fieldByName(QStringLiteral("NomeAvaliador")).asString();
        }
        ds.fieldByName(QStringLiteral("calcAvaliacao")).setValue(t);
    });
    cdsRespondidas->setReadOnly(true);
}

void TdmAvaliacaoAvaliadoresRespostas::abre(int id) {
    cdsRespondidas->setParam(QStringLiteral("P"), id);
    cdsRespondidas->open();
    // Each answered login gets its identifier once, the first time it is listed.
    std::vector<int> semID;
    for (cdsRespondidas->first(); !cdsRespondidas->eof(); cdsRespondidas->next())
        if (cdsRespondidas->fieldByName(QStringLiteral("IDUnico")).asString().isEmpty())
            semID.push_back(cdsRespondidas->fieldByName(QStringLiteral("AvaliacaoAvaliadoresLoginID")).asInteger());
    // The identifiers are written through the session, not through this read-only dataset, so the
    // rows must be fetched again to show them. Parameter P stays set for the reopen, which is
    // skipped when nothing was filled.
    if (!semID.empty() && evaluation::preencheIDUnico(sessao_, semID) > 0) {
        cdsRespondidas->close();
        cdsRespondidas->open();
    }
    // The scan above ends at eof, so the cursor has to be put back even when there was no reopen.
    cdsRespondidas->first();
}

} // namespace talvane

/*
 * Builds the read-only dataset behind a list of an evaluator's open logins. The constructor fixes
 * the query and the calculated caption, and abre binds the evaluator's row key and runs the query.
 */
#include "evaluation/campanhas/udmAvaliacaoAvaliadoresResponder.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "evaluation/consultasAvaliacao.h"

namespace talvane {

using data::ClientDataSet;

TdmAvaliacaoAvaliadoresResponder::TdmAvaliacaoAvaliadoresResponder(Sessao& sessao, QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmAvaliacaoAvaliadoresResponder"));
    cdsLogin = evaluation::criaDataSet(sessao, this, QStringLiteral("cdsLogin"),
                                       evaluation::consultas::loginsAbertosDoAvaliador());
    cdsLogin->addCalculatedField(QStringLiteral("calcQuestionario"), data::FieldType::String, 300);
    // An empty Nome means the login has no evaluated person, so it is captioned as a satisfaction
    // survey; with Nome "Ana" the caption reads "Avaliar o Desempenho do Colaborador Ana".
    cdsLogin->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const QString nome = ds.fieldByName(QStringLiteral("Nome")).asString();
        ds.fieldByName(QStringLiteral("calcQuestionario"))
            .setValue(nome.isEmpty() ? QString::fromUtf8("Pesquisa de Satisfação")
                                     : QStringLiteral("Avaliar o Desempenho do Colaborador ") + nome);
    });
    cdsLogin->setReadOnly(true);
}

void TdmAvaliacaoAvaliadoresResponder::abre(int AvaliacaoAvaliadoresID) {
    cdsLogin->setParam(QStringLiteral("R"), AvaliacaoAvaliadoresID);
    cdsLogin->open();
}

} // namespace talvane

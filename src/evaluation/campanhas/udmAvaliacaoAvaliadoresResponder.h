#pragma once
// The list of "Responder Avaliação": an evaluator's open logins, each with
// the questionnaire it answers ("Pesquisa de Satisfação" without a person
// evaluated). The window (ufrmAvaliacaoAvaliadoresResponder) binds onto it.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmAvaliacaoAvaliadoresResponder : public QObject {
    Q_OBJECT
public:
    explicit TdmAvaliacaoAvaliadoresResponder(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsLogin; // Login, Senha, Nome, calcQuestionario; read-only

    // The open logins of evaluator row `AvaliacaoAvaliadoresID`.
    void abre(int AvaliacaoAvaliadoresID);
};

} // namespace talvane

#pragma once
// "Enviar Email ao Colaborador" of a meeting: the summary of the package (goal,
// indicators with their state) and the tasks set in the meeting, as one HTML
// part, to the package's analyst with the participants in blind copy, over
// SMTP with the mail-server settings of table Parametros (TLS required,
// certificates checked).

#include "core/net/network.h"
#include "core/ui/ufrmBase.h"
#include "teams/desenvolvimento/emailEncontro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane {

class TfrmDesenvolvimentoEquipeEncontroEmail : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmDesenvolvimentoEquipeEncontroEmail(Sessao& sessao, QWidget* AOwner, int GestaoEncontroID, int AnalistaVorstico,
                                           int GestaoEncontroEncontroID);
    ~TfrmDesenvolvimentoEquipeEncontroEmail() override;

private:
    QLabel* lblDestinatarios;
    QLineEdit* edtPara;
    QLineEdit* edtCC;
    QLineEdit* edtCCO;
    QPushButton* btnEnviar;
    QPushButton* btnFechar;

public:
    // Network options of the sending (tests give their own certificate
    // authority); the sending names its own reply's cap.
    net::Options opcoesRede{net::kLimiteRespostaPadrao};
    const net::MailMessage& mensagem() const { return mensagem_; }

    void EnviarEmail();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carrega();
    teams::ResumoEncontroEmail leResumo();

    int vGestaoEncontroID, vAnalistaVorstico, vGestaoEncontroEncontroID;
    bool carregado_ = false;
    QStringList nomes_;
    net::MailMessage mensagem_;
};

} // namespace talvane

#pragma once
// The card of one participant of a campaign: an evaluated person (kind 1) or
// an evaluator (kind 2), employee or external. An evaluator card shows the
// state of the person's web logins and carries the invitation request, the
// answer-from-the-client and the view-answers commands. The window that
// builds the cards reads their data and counts for the whole list at once
// and hands each card its row (DadosCartao), so a card runs no query of its
// own while it is built.

#include "core/access/sessao.h"

#include <QByteArray>
#include <QFrame>
#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;

namespace talvane {

// What the window knows of a participant when it builds its card.
struct DadosCartao {
    int Tipo = 2;                    // 1 evaluated person, 2 evaluator
    int ColaboradorID = 0;           // 0 for an external evaluator
    int AvaliacaoAvaliadoresID = 0;
    int AvaliacaoAvaliadosID = 0;
    int AvaliacaoID = 0;
    int AvaliacaoCampanhaID = 0;
    QString Nome;
    QString Email;
    QByteArray Foto;                 // JPEG; empty: userx.png of the temporary folder, when there
    int disponiveis = 0;             // logins of the evaluator
    int respondidas = 0;
    int emails = 0;                  // largest Contador
};

// What the card reads of its window: the rights and whether it may write.
struct ContextoCartao {
    bool PodeGerarLoginSenha = false;   // item 150 at level 1: invitations and answering from the client
    bool VisualizarRespostas = false;   // item 149 at level 1
    bool podeInserir = false;           // the window's level allows inserts: logins may be created
};

class TfraColaboradorAvaliacao : public QFrame {
    Q_OBJECT
public: // interface: what the windows listing the cards use
    TfraColaboradorAvaliacao(Sessao& sessao, QWidget* parent, const DadosCartao& dados, const ContextoCartao& contexto,
                             int TamanhoWidth);

    const DadosCartao& dados() const { return dados_; }
    int Tipo() const { return dados_.Tipo; }
    int ColaboradorID() const { return dados_.ColaboradorID; }
    int AvaliacaoAvaliadoresID() const { return dados_.AvaliacaoAvaliadoresID; }
    int AvaliacaoAvaliadosID() const { return dados_.AvaliacaoAvaliadosID; }
    bool semEmail() const { return semEmail_; }
    bool selecionado() const;
    // Checks or clears the selection box as a click would (the frame's colour follows).
    void marca(bool marcado);
    // A read-only card: no selection box and no invitation command.
    void somenteLeitura();
    // The invitation for the bulk send: logins, then Enviado 0 on the open ones.
    void actGerarSenhaAutomaticoExecute();

public:
private:
    QCheckBox* ckSeleciona;
    QLabel* lblNome;
    QLabel* lblEmail;
    QLabel* lblFoto;
    QLabel* imgExterno;              // marks an external evaluator
    QLabel* lblDisponivel;           // "Qtd. Avaliação Disponível:"
    QLabel* lblRespondida;           // "Qtd. Avaliação Respondida:"
    QLabel* lblEmails;               // "Qtd. E-mail enviado:"
    QLabel* lblQtdDisponivel;
    QLabel* lblQtdRespondida;
    QLabel* lblQtdEmails;
    QAction* actGerarSenha;
    QAction* actResponderQuestionario;
    QAction* actVisualizarResp;
    QAction* actGerarSenhaAutomatico;
    QToolButton* btnGerarSenha;
    QToolButton* btnResponder;
    QToolButton* btnVisualizar;

public:
    // The selection box's click: colours the frame.
    void ckSelecionaClick();
    // Reads the card's login counts again.
    void atualizaContagem();

private:
    void mostraContagem();
    void actGerarSenhaExecute();
    void actResponderQuestionarioExecute();
    void actVisualizarRespExecute();
    void geraLogins();

    Sessao& sessao_;
    DadosCartao dados_;
    ContextoCartao contexto_;
    bool semEmail_ = false;
};

} // namespace talvane

#pragma once
// What the evaluation window and the campaign follow-up window share:
// tabs, the "CARREGANDO" panel, scrolled lists of rows (questions, cards,
// answers) moved by the mouse wheel, and the participants' cards.

#include "evaluation/campanhas/ufraColaboradorAvaliacao.h"

#include <QString>
#include <QStyle>

#include <vector>

class QAction;
class QLabel;
class QScrollArea;
class QTabWidget;
class QWheelEvent;
class QToolButton;
class QWidget;

namespace talvane::evaluation {

// A page named `nome` added to `abas` under `titulo`.
QWidget* novaAba(QTabWidget* abas, const QString& nome, const QString& titulo);
// The bold, centred "CARREGANDO . . ." shown while a list is read; hidden.
QLabel* painelCarregando(QWidget* pai, const QString& nome, int pontos);
// A scrolled, resizable list of rows, `margem` pixels inside its frame.
QScrollArea* areaRolagem(QWidget* pai, const QString& nome, int margem);
// Puts a row at the end of a scrolled list.
void empilha(QScrollArea* area, QWidget* linha);
// Eight steps per notch of the wheel over a scrolled list.
void rolaComRoda(QScrollArea* area, const QWheelEvent* roda);

// The rows of the question tree: a command shown above the window's level
// `acimaDe` (`nivelJanela`: its NivelAcessoFormulario; remove above 3, edit above 2, new question above 0), and every
// command in the administrator edition; the refusal of a change to an
// evaluation with answers; a row's command button with its icon.
bool permite(int nivelJanela, int acimaDe);
void recusaComRespostas(const QString& texto);
QToolButton* botaoAcao(QAction* a, const QString& nome, QWidget* pai, QStyle::StandardPixmap icone);

// The cards of a campaign's evaluated persons (`avaliados`, by name) or
// evaluators, put at the end of `area`'s list. The evaluators are the rows of
// `sqlAvaliadores` (:A the evaluation, :C the campaign; columns key,
// ColaboradorID, Nome, Email, Foto, ...), each card named after column
// `colunaNome`, and show their logins', answers' and e-mails' counts.
std::vector<TfraColaboradorAvaliacao*> empilhaCartoes(Sessao& sessao, QScrollArea* area, bool avaliados,
                                                      int AvaliacaoID, int AvaliacaoCampanhaID, const ContextoCartao& contexto,
                                                      const QString& sqlAvaliadores, int colunaNome);

} // namespace talvane::evaluation

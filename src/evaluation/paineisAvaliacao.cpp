/*
 * Widget helpers shared by the evaluation windows: tabs, a loading label, action buttons,
 * permission checks and scrolling lists of cards. areaRolagem() builds a column that ends in a
 * stretch, empilha() inserts rows before that stretch, and empilhaCartoes() uses it to add one
 * card per campaign participant. The helpers keep no state of their own; the widgets belong to
 * their Qt parents.
 */
#include "evaluation/paineisAvaliacao.h"

#include "core/edicao.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/campanhas/campanha.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace talvane::evaluation {

// The page is created without a parent because addTab() hands it to the tab widget.
QWidget* novaAba(QTabWidget* abas, const QString& nome, const QString& titulo) {
    auto* w = new QWidget;
    w->setObjectName(nome);
    abas->addTab(w, titulo);
    return w;
}

// Starts hidden, so the caller shows it around a slow load.
QLabel* painelCarregando(QWidget* pai, const QString& nome, int pontos) {
    auto* l = new QLabel(QStringLiteral("CARREGANDO . . ."), pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: %1pt").arg(pontos));
    l->hide();
    return l;
}

QScrollArea* areaRolagem(QWidget* pai, const QString& nome, int margem) {
    auto* a = new QScrollArea(pai);
    a->setObjectName(nome);
    a->setWidgetResizable(true);
    auto* conteudo = new QWidget(a);
    auto* v = new QVBoxLayout(conteudo);
    v->setContentsMargins(margem, margem, margem, margem);
    v->setSpacing(2);
    // Takes up the spare height so that a few rows stay at the top; empilha() counts on it being
    // the last item.
    v->addStretch(1);
    a->setWidget(conteudo);
    return a;
}

void empilha(QScrollArea* area, QWidget* linha) {
    // Before the closing stretch.
    auto* v = static_cast<QVBoxLayout*>(area->widget()->layout());
    // With two rows and the stretch, count() is 3 and the new row goes in at index 2.
    v->insertWidget(v->count() - 1, linha);
}

// The comparison is strict: with acimaDe 1, level 1 is refused and level 2 passes.
// EdicaoAdministrador() passes at any level.
bool permite(int nivelJanela, int acimaDe) { return EdicaoAdministrador() || nivelJanela > acimaDe; }

void recusaComRespostas(const QString& texto) { ui::showInfo(texto, QString::fromUtf8("Atenção")); }

QToolButton* botaoAcao(QAction* a, const QString& nome, QWidget* pai, QStyle::StandardPixmap icone) {
    a->setIcon(pai->style()->standardIcon(icone));
    auto* b = ui::actionButton(a, nome, pai);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

void rolaComRoda(QScrollArea* area, const QWheelEvent* roda) {
    QScrollBar* b = area->verticalScrollBar();
    // Qt reports 120 per wheel notch, positive when turned away from the user. One notch towards
    // the user gives -1, so with a single step of 20 the value grows by 160.
    const int entalhes = roda->angleDelta().y() / 120;
    b->setValue(std::clamp(b->value() - entalhes * 8 * b->singleStep(), b->minimum(), b->maximum()));
}

std::vector<TfraColaboradorAvaliacao*> empilhaCartoes(Sessao& sessao, QScrollArea* area, bool avaliados,
                                                      int AvaliacaoID, int AvaliacaoCampanhaID, const ContextoCartao& contexto,
                                                      const QString& sqlAvaliadores, int colunaNome) {
    // Read once for the whole campaign instead of once per card; evaluated persons show no counts.
    const QHash<int, ContagemAvaliador> contagem =
        avaliados ? QHash<int, ContagemAvaliador>() : contagemAvaliadores(sessao, AvaliacaoCampanhaID);
    std::vector<TfraColaboradorAvaliacao*> cartoes;
    // Measured once, before any card is added, so all cards get the same width.
    const int largura = area->viewport()->width();
    for (const ParticipanteCampanha& p :
         participantesCampanha(sessao, avaliados, AvaliacaoID, AvaliacaoCampanhaID, sqlAvaliadores, colunaNome)) {
        DadosCartao d;
        d.Tipo = avaliados ? Avaliado : Avaliador;
        (avaliados ? d.AvaliacaoAvaliadosID : d.AvaliacaoAvaliadoresID) = p.chave;
        d.ColaboradorID = p.ColaboradorID;   // 0 for an external evaluator
        d.AvaliacaoID = AvaliacaoID;
        d.AvaliacaoCampanhaID = AvaliacaoCampanhaID;
        d.Nome = p.Nome;
        d.Email = p.Email;
        d.Foto = p.Foto;
        if (!avaliados) {
            // An evaluator missing from the hash gets a default-constructed count.
            const ContagemAvaliador n = contagem.value(d.AvaliacaoAvaliadoresID);
            d.disponiveis = n.disponiveis;
            d.respondidas = n.respondidas;
            d.emails = n.emails;
        }
        auto* cartao = new TfraColaboradorAvaliacao(sessao, area->widget(), d, contexto, largura);
        cartao->setObjectName(QStringLiteral("fraColaboradorAvaliacao%1_%2").arg(d.Tipo).arg(p.nomeCartao));
        empilha(area, cartao);
        // The list only refers to the cards; the area's content widget is their parent and deletes
        // them.
        cartoes.push_back(cartao);
    }
    return cartoes;
}

} // namespace talvane::evaluation

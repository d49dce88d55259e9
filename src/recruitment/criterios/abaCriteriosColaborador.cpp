/*
 * Fills the criteria tab of the employee record with one card per application and wires two of the
 * record's commands to their dialogs. The record gets MontaFramesCriterios as the tab's loader; it
 * opens the person's applications in cdsCAF_, builds the cards from those rows and ends in
 * mostraAviso, which picks between cards and notice. Changes made in a card or in the wizard come
 * back through a reload of the tab, while a rejection reloads the record's list.
 */
#include "recruitment/criterios/abaCriteriosColaborador.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "people/colaborador/fichaColaborador.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/processos/ufrmRejeitarColaborador.h"
#include "recruitment/criterios/udmCriteriosColaborador.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/pecas.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane::recruitment {

using namespace talvane::data;

namespace {

class AbaCriterios : public QObject {
public:
    // The record's window is the QObject parent and so owns this object, which holds the record by
    // reference: the record must outlive it.
    explicit AbaCriterios(FichaColaborador& w) : QObject(w.janela()), w_(w) {
        setObjectName(s("abaCriterios"));
        // One row per application of a criterion to the person, the highest
        // ranking first (an application not confirmed yet last).
        dm_ = new TdmCriteriosColaborador(w.sessao(), this);
        cdsCAF_ = dm_->cdsCAF;
        QWidget* tab = w.pagina(FichaColaborador::Aba::Criterios);
        auto* l = new QVBoxLayout(tab);
        carregando_ = ui::rotulo(tab, s("CARREGANDO . . ."), s("pnCarregando"));
        carregando_->setAlignment(Qt::AlignCenter);
        carregando_->setStyleSheet(s("font-weight: bold; font-size: 14pt; color: #555;"));
        carregando_->setVisible(false);
        aviso_ = ui::rotulo(tab, QString(), s("pnAviso"));
        QLabel* aviso = aviso_;
        aviso->setAlignment(Qt::AlignCenter);
        aviso->setWordWrap(true);
        aviso->setStyleSheet(s("font-weight: bold; color: #555;"));
        aviso->setVisible(false);
        rolagem_ = new QScrollArea(tab);
        rolagem_->setObjectName(s("sbCriterios"));
        rolagem_->setWidgetResizable(true);
        auto* corpo = new QWidget;
        corpo->setObjectName(s("pnCards"));
        cards_ = new QVBoxLayout(corpo);
        // The stretch stays last because cards are inserted at index 0, so a few cards sit at the
        // top instead of spreading over the height.
        cards_->addStretch(1);
        rolagem_->setWidget(corpo);
        l->addWidget(carregando_, 1);
        l->addWidget(aviso, 1);
        l->addWidget(rolagem_, 1);
        w.registraAba(FichaColaborador::Aba::Criterios, [this] { MontaFramesCriterios(); });

        ui::aoAcionar(w.comando(FichaColaborador::Comando::Criterio), [this] { aplicaCriterio(); });
        ui::aoAcionar(w.comando(FichaColaborador::Comando::RejeitarColaborador), [this] { rejeita(); });
    }

private:
    int pessoa() const { return w_.pessoa(); }

    // Ends the loading state. A dataset that is not open counts as empty, so a failed load also
    // lands on the notice.
    void mostraAviso() {
        QLabel* aviso = aviso_;
        const bool vazio = !cdsCAF_->active() || cdsCAF_->isEmpty();
        // Plain text keeps a name containing markup characters from being rendered as rich text.
        aviso->setTextFormat(Qt::PlainText);
        aviso->setText(s("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"") + w_.nomePessoa() +
                       s("\"."));
        carregando_->setVisible(false);
        aviso->setVisible(vazio);
        rolagem_->setVisible(!vazio);
    }

    void MontaFramesCriterios() {
        carregando_->setVisible(true);
        rolagem_->setVisible(false);
        aviso_->setVisible(false);
        // Paints the label at once, since the query below holds the event loop and an ordinary
        // update would wait until it was over.
        carregando_->repaint();
        // Every card the window holds goes (later: a card may be running the
        // callback that rebuilds them).
        for (TfraCriterios* card : w_.janela()->findChildren<TfraCriterios*>()) {
            // deleteLater acts only back in the event loop, so the card is detached now to leave
            // the layout and later findChildren calls.
            card->hide();
            card->setParent(nullptr);
            card->deleteLater();
        }
        const int p = pessoa();
        // On failure the loading label is replaced first, then Abort leaves before any card is
        // built.
        if (!ui::executa([this, p] { dm_->abre(p); })) {
            mostraAviso();
            throw data::Abort();
        }
        // From the last row to the first, each card above the ones before:
        // the highest ranking ends at the top.
        QWidget* corpo = rolagem_->widget();
        // Record numbers start at 1. With three rows the cards go in as 3, 2, 1, each at index 0,
        // and read 1, 2, 3 from the top.
        for (int r = cdsCAF_->recordCount(); r >= 1; --r) {
            cdsCAF_->setRecNo(r);
            auto* card = new TfraCriterios(w_.sessao(), corpo, cdsCAF_->fieldByName(s("ColaboradorID")).asInteger(),
                                           cdsCAF_->fieldByName(s("CriterioAvaliacaoID")).asInteger());
            card->vTipoForm = 1;
            card->setObjectName(nomeUnico());
            // A full reload, because a new ranking can change the card's place in the order.
            card->aposAtualizar = [this] { w_.recarregaAba(); };
            // The other cards stay as they are; the refreshed rows let the notice appear once the
            // last application is gone.
            card->aposExcluir = [this] {
                ui::executa([this] {
                    cdsCAF_->refresh();
                    mostraAviso();
                });
            };
            cards_->insertWidget(0, card);
        }
        cdsCAF_->first();
        mostraAviso();
    }

    void aplicaCriterio() {
        const int p = pessoa();
        if (p <= 0) return;
        // The wizard is the window of "Aplicar Critério": its rights hold here too.
        if (!ui::podeAbrirComando(s("actAplicarCriterio"), w_.sessao())) return;
        auto wz = std::make_unique<TfrmSelectCandidato>(w_.sessao(), w_.janela());
        wz->ColaboradorID = p;
        wz->Candidato = false;
        ui::execModal(wz.get());
        // Runs however the wizard was closed, as its result is not looked at.
        w_.recarregaAba();
    }

    void rejeita() {
        const int p = pessoa();
        if (p <= 0) return;
        // The temporary unique_ptr lives to the end of this statement, so the dialog exists for
        // the whole modal run and is destroyed before the list reloads.
        ui::execModal(std::make_unique<TfrmRejeitarColaborador>(w_.sessao(), w_.janela(), p).get());
        w_.recarregaLista();
    }

    FichaColaborador& w_;
    TdmCriteriosColaborador* dm_;
    ClientDataSet* cdsCAF_;   // the module's: the person's applications, one card each
    QLabel* carregando_;
    QLabel* aviso_;
    QScrollArea* rolagem_;
    QVBoxLayout* cards_;
};

} // namespace

void instalaCriteriosColaborador(FichaColaborador& ficha) { new AbaCriterios(ficha); }

} // namespace talvane::recruitment

/*
 * Fills the criteria tab of the employee window with one card per assessment criterion applied to
 * the current person, or a notice when there is none. instalaCriteriosColaborador attaches a
 * helper object that creates the dataset and widgets, registers carrega as the tab's loader and
 * connects the apply and reject actions. The helper keeps its state in the window's own members,
 * chiefly cdsCAF and pnAviso, so the window must have built its tab, actions and cdsPadrao first.
 */
#include "abaCriteriosColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/ufrmColaboradores.h"
#include "recruitment/ufraCriterios.h"
#include "recruitment/ufrmRejeitarColaborador.h"
#include "recruitment/ufrmSelectCandidato.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane::recruitment {

using namespace talvane::data;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class AbaCriterios : public QObject {
public:
    // The window is the QObject parent and so destroys this helper with itself; that keeps the
    // reference w_ valid and lets the lambdas capture this.
    explicit AbaCriterios(TfrmColaboradores& w) : QObject(&w), w_(w) {
        setObjectName(s("abaCriterios"));
        w.cdsCAF = new ClientDataSet(this, s("cdsCAF"));
        w.cdsCAF->setConnection(w.sessao().conexao);
        // Grouping gives one row per criterion however often it was applied: three assessments on
        // the same criterion make one card, with Qtd 3.
        w.cdsCAF->setCommandText(s("SELECT a.CriterioAvaliacaoID, MIN(ca.Titulo) AS Titulo, COUNT(*) AS Qtd "
                                   "FROM CriterioAvaliacaoColaborador a JOIN CriterioAvaliacao ca ON "
                                   "ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID WHERE a.ColaboradorID = :P "
                                   "GROUP BY a.CriterioAvaliacaoID ORDER BY MIN(ca.Titulo)"));
        auto* l = new QVBoxLayout(w.TabCriterios);
        auto* aviso = ui::rotulo(w.TabCriterios, QString(), s("pnAviso"));
        aviso->setAlignment(Qt::AlignCenter);
        aviso->setWordWrap(true);
        aviso->setStyleSheet(s("font-weight: bold; color: #555;"));
        w.pnAviso = aviso;
        rolagem_ = new QScrollArea(w.TabCriterios);
        rolagem_->setObjectName(s("sbCriterios"));
        rolagem_->setWidgetResizable(true);
        l->addWidget(aviso);
        l->addWidget(rolagem_, 1);
        w.registraAba(w.TabCriterios, [this] { carrega(); });

        QObject::connect(w.actCriterio, &QAction::triggered, this, [this] { aplicaCriterio(); });
        QObject::connect(w.actRejeitarColaborador, &QAction::triggered, this, [this] { rejeita(); });
    }

private:
    // Returns 0 when the list is closed, empty or on a row without an id; the actions take that as
    // "nobody selected".
    int pessoa() const {
        ClientDataSet* c = w_.cdsPadrao;
        if (!c->active() || c->isEmpty() || w_.cdsPadraoColaboradorID().isNull()) return 0;
        return w_.cdsPadraoColaboradorID().asInteger();
    }

    void mostraAviso() {
        auto* aviso = static_cast<QLabel*>(w_.pnAviso);
        // Closed and empty datasets are treated alike. The notice and the scroll area are then
        // shown in turn, never both.
        const bool vazio = !w_.cdsCAF->active() || w_.cdsCAF->isEmpty();
        aviso->setText(s("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"") + w_.cdsPadraoNome().asString() + s("\""));
        aviso->setMinimumHeight(vazio ? 450 : 0);
        aviso->setVisible(vazio);
        rolagem_->setVisible(!vazio);
    }

    void carrega() {
        const int p = pessoa();
        // The dataset is closed before :P changes, so that open() runs the query for the new
        // person. With nobody selected P is 0.
        w_.cdsCAF->close();
        w_.cdsCAF->setParam(s("P"), p);
        w_.cdsCAF->open();
        auto* corpo = new QWidget;
        auto* lc = new QVBoxLayout(corpo);
        for (w_.cdsCAF->first(); !w_.cdsCAF->eof(); w_.cdsCAF->next()) {
            auto* card = new TfraCriterios(w_.sessao(), corpo, p, w_.cdsCAF->fieldByName(s("CriterioAvaliacaoID")).asInteger());
            card->vTipoForm = 1;
            // The callbacks are set after construction, and they reach the window through this
            // helper, not through the card.
            card->aposAtualizar = [this] { w_.pgcDetalheChange(); };
            card->aposExcluir = [this] {
                ui::executa([this] {
                    // After a deletion only the dataset and the notice are brought up to date; the
                    // cards are not rebuilt from inside a card's own callback.
                    w_.cdsCAF->refresh();
                    mostraAviso();
                });
            };
            lc->addWidget(card);
        }
        // The stretch takes the spare height, so a few cards stay at the top at their own size.
        lc->addStretch(1);
        // QScrollArea takes ownership of the new body and deletes the previous one, together with
        // its old cards.
        rolagem_->setWidget(corpo);
        mostraAviso();
    }

    void aplicaCriterio() {
        const int p = pessoa();
        if (p <= 0) return;
        auto* wz = new TfrmSelectCandidato(w_.sessao(), &w_);
        // The wizard gets its person and mode through these members, so they are set before it
        // runs.
        wz->ColaboradorID = p;
        wz->Candidato = false;
        ui::execModal(wz);
        w_.pgcDetalheChange();
    }

    void rejeita() {
        const int p = pessoa();
        if (p <= 0) return;
        ui::execModal(new TfrmRejeitarColaborador(w_.sessao(), &w_, p));
        // The list is filtered again whether or not the dialog ended in a rejection.
        w_.FiltraListaColaboradores();
    }

    TfrmColaboradores& w_;
    QScrollArea* rolagem_;
};

} // namespace

// The pointer is not kept, because the window owns the object. Call this once per window: a second
// call would connect the actions twice.
void instalaCriteriosColaborador(TfrmColaboradores& janela) { new AbaCriterios(janela); }

} // namespace talvane::recruitment

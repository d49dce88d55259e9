#include "abaCriteriosColaborador.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/processos/ufrmRejeitarColaborador.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/pecas.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane::recruitment {

using namespace talvane::data;

namespace {

class AbaCriterios : public QObject {
public:
    explicit AbaCriterios(TfrmColaboradores& w) : QObject(&w), w_(w) {
        setObjectName(s("abaCriterios"));
        // One row per application of a criterion to the person, the highest
        // ranking first (an application not confirmed yet last).
        w.cdsCAF = recruitment::conjuntoCentral(w.sessao(), this, s("cdsCAF"), recruitment::consultas::aplicacoesPorRanking());
        w.cdsCAF->lockReadOnly();
        auto* l = new QVBoxLayout(w.TabCriterios);
        carregando_ = ui::rotulo(w.TabCriterios, s("CARREGANDO . . ."), s("pnCarregando"));
        carregando_->setAlignment(Qt::AlignCenter);
        carregando_->setStyleSheet(s("font-weight: bold; font-size: 14pt; color: #555;"));
        carregando_->setVisible(false);
        auto* aviso = ui::rotulo(w.TabCriterios, QString(), s("pnAviso"));
        aviso->setAlignment(Qt::AlignCenter);
        aviso->setWordWrap(true);
        aviso->setStyleSheet(s("font-weight: bold; color: #555;"));
        aviso->setVisible(false);
        w.pnAviso = aviso;
        rolagem_ = new QScrollArea(w.TabCriterios);
        rolagem_->setObjectName(s("sbCriterios"));
        rolagem_->setWidgetResizable(true);
        auto* corpo = new QWidget;
        corpo->setObjectName(s("pnCards"));
        cards_ = new QVBoxLayout(corpo);
        cards_->addStretch(1);
        rolagem_->setWidget(corpo);
        l->addWidget(carregando_, 1);
        l->addWidget(aviso, 1);
        l->addWidget(rolagem_, 1);
        w.registraAba(w.TabCriterios, [this] { MontaFramesCriterios(); });

        ui::aoAcionar(w.actCriterio, [this] { aplicaCriterio(); });
        ui::aoAcionar(w.actRejeitarColaborador, [this] { rejeita(); });
    }

private:
    int pessoa() const {
        ClientDataSet* c = w_.cdsPadrao;
        if (!c->active() || c->isEmpty() || w_.cdsPadraoColaboradorID().isNull()) return 0;
        return w_.cdsPadraoColaboradorID().asInteger();
    }

    void mostraAviso() {
        auto* aviso = static_cast<QLabel*>(w_.pnAviso);
        const bool vazio = !w_.cdsCAF->active() || w_.cdsCAF->isEmpty();
        aviso->setTextFormat(Qt::PlainText);
        aviso->setText(s("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"") + w_.cdsPadraoNome().asString() +
                       s("\"."));
        carregando_->setVisible(false);
        aviso->setVisible(vazio);
        rolagem_->setVisible(!vazio);
    }

    void MontaFramesCriterios() {
        carregando_->setVisible(true);
        rolagem_->setVisible(false);
        w_.pnAviso->setVisible(false);
        carregando_->repaint();
        // Every card the window holds goes (later: a card may be running the
        // callback that rebuilds them).
        for (TfraCriterios* card : w_.findChildren<TfraCriterios*>()) {
            card->hide();
            card->setParent(nullptr);
            card->deleteLater();
        }
        const int p = pessoa();
        w_.cdsCAF->close();
        w_.cdsCAF->setParam(s("P"), p);
        if (!ui::executa([this] { w_.cdsCAF->open(); })) {
            mostraAviso();
            throw data::Abort();
        }
        // From the last row to the first, each card above the ones before:
        // the highest ranking ends at the top.
        QWidget* corpo = rolagem_->widget();
        for (int r = w_.cdsCAF->recordCount(); r >= 1; --r) {
            w_.cdsCAF->setRecNo(r);
            auto* card = new TfraCriterios(w_.sessao(), corpo, w_.cdsCAF->fieldByName(s("ColaboradorID")).asInteger(),
                                           w_.cdsCAF->fieldByName(s("CriterioAvaliacaoID")).asInteger());
            card->vTipoForm = 1;
            card->setObjectName(nomeUnico());
            card->aposAtualizar = [this] { w_.pgcDetalheChange(); };
            card->aposExcluir = [this] {
                ui::executa([this] {
                    w_.cdsCAF->refresh();
                    mostraAviso();
                });
            };
            cards_->insertWidget(0, card);
        }
        w_.cdsCAF->first();
        mostraAviso();
    }

    void aplicaCriterio() {
        const int p = pessoa();
        if (p <= 0) return;
        // The wizard is the window of "Aplicar Critério": its rights hold here too.
        if (!ui::podeAbrirComando(s("actAplicarCriterio"), w_.sessao())) return;
        auto* wz = new TfrmSelectCandidato(w_.sessao(), &w_);
        wz->ColaboradorID = p;
        wz->Candidato = false;
        ui::execModal(wz);
        w_.pgcDetalheChange();
    }

    void rejeita() {
        const int p = pessoa();
        if (p <= 0) return;
        ui::execModal(new TfrmRejeitarColaborador(w_.sessao(), &w_, p));
        w_.FiltraListaColaboradores();
    }

    TfrmColaboradores& w_;
    QLabel* carregando_;
    QScrollArea* rolagem_;
    QVBoxLayout* cards_;
};

} // namespace

void instalaCriteriosColaborador(TfrmColaboradores& janela) { new AbaCriterios(janela); }

} // namespace talvane::recruitment

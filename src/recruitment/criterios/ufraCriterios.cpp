/*
 * Draws rankings as five-star pictures and runs the card that shows a person's result under one
 * criterion. AtualizaCriterio reads the summary into the labels and into three fields (mean,
 * number of applications, first application), and Atualizar and Excluir then choose their path by
 * that number. Below two applications they act directly through the wizard or a delete; from two
 * on they open the per-application list. The host's callbacks must be set after construction, as
 * cartoesCriterios does, for the host to hear of changes. The star pictures are shared by the
 * cards and the grid columns through one cache.
 */
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/dadosSessao.h"

#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/repositorio.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/criterios/ufrmColaboradoresProcessoSelecaoCriterio.h"
#include "recruitment/pecas.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <memory>

namespace talvane {

using namespace talvane::data;

namespace {
using recruitment::s;

// Ten points at 36 degree steps, starting at the top (-90 degrees): even points lie on the outer
// radius, odd ones on 0.45 of it. In a 15 wide square the radii are 7.5 and 3.375. The square's
// width sets the size, so a non-square rectangle does not stretch the star.
QPainterPath formaEstrela(QRectF r) {
    QPainterPath p;
    const QPointF c = r.center();
    const double R = r.width() / 2.0, ri = R * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double raio = i % 2 ? ri : R;
        const QPointF pt(c.x() + raio * std::cos(a), c.y() + raio * std::sin(a));
        if (i == 0) p.moveTo(pt);
        else p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}
} // namespace

namespace recruitment {

QPixmap imagemEstrelas(int meias, int altura) {
    static QHash<qint64, QPixmap> feitas;
    // The clamp comes before the key is built: with at most 10 half-stars, two heights can never
    // share a key. Height 16 with 7 half-stars gives 1607.
    meias = std::clamp(meias, 0, 10);
    const qint64 chave = qint64(altura) * 100 + meias;
    if (auto it = feitas.find(chave); it != feitas.end()) return it.value();
    // Stars sit altura + 2 apart, so five of them need five heights plus four gaps of 2. At height
    // 16 the picture is 88 wide and the fifth star spans 72 to 87.
    QPixmap pm(altura * 5 + 8, altura);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ouro(0xE8, 0xA3, 0x17), borda(0x9A, 0x6A, 0x0A), vazia(0xF2, 0xF2, 0xF2);
    for (int k = 1; k <= 5; ++k) {
        const QRectF r((k - 1) * (altura + 2), 0.5, altura - 1, altura - 1);
        const QPainterPath forma = formaEstrela(r);
        // The pale fill goes under the whole star first, so a half star shows it on the right,
        // where the gold is clipped away.
        p.fillPath(forma, vazia);
        const Estrela e = estrela(meias, k);
        if (e != Estrela::Vazia) {
            // The clip is undone before the outline is drawn; otherwise a half star would lose the
            // right side of its border.
            p.save();
            p.setClipRect(e == Estrela::Cheia ? r : QRectF(r.left(), r.top(), r.width() / 2, r.height()));
            p.fillPath(forma, ouro);
            p.restore();
        }
        p.setPen(QPen(borda, 1));
        p.drawPath(forma);
    }
    // Painting ends before the pixmap is copied into the cache and returned.
    p.end();
    feitas.insert(chave, pm);
    return pm;
}

void colunaEstrelas(ui::DBGrid* grade, const QString& campo) {
    grade->setCellStyle([grade, campo](const QModelIndex& i) {
        ui::CellStyle e;
        // Other columns get a default style, so the grid paints them as usual. The column is
        // looked up by field on each call, which keeps the stars on their field if columns move.
        if (i.column() != grade->columnOfField(campo)) return e;
        const qint64 c = paraCentesimos(i.data(ui::DataSetTableModel::FieldValueRole).toDouble());
        e.hideText = true;
        // The value is captured by copy because the drawing runs later, when the model index may
        // no longer be valid.
        e.draw = [c](QPainter* p, const QRect& r) {
            const QPixmap pm = imagemEstrelas(meiasEstrelas(c), 14);
            p->drawPixmap(r.left() + 4, r.center().y() - pm.height() / 2, pm);
        };
        return e;
    });
}

// The counter separates names made within the same millisecond: the time is multiplied by 1000 and
// the counter's last three digits fill the gap, so names could repeat only after 1000 calls in one
// millisecond.
QString nomeUnico() {
    static std::atomic<quint64> contador{0};
    return s("_") + QDateTime::currentDateTime().toString(s("ddMMyyyyHHmmss")) +
           QString::number(QDateTime::currentMSecsSinceEpoch() * 1000 + qint64(++contador % 1000), 16).toUpper();
}

void abreCurriculo(Sessao& sessao, QWidget* dono, const QString& curriculo) {
    if (extensaoVisualizavel(curriculo)) {
        ui::execModal(std::make_unique<TfrmVisualizarArquivoPDF>(sessao, dono, curriculo, false).get());
        return;
    }
    Repositorio rep(sessao, ConfigRepositorio::lida());
    const QString local = rep.baixaCurriculo(curriculo);
    // An empty path means there is no local file to open, and nothing more happens.
    if (!local.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(local));
}

QWidget* cartoesCriterios(Sessao& sessao, int ColaboradorID, const QList<int>& criterios,
                          const std::function<void()>& aposAtualizar, const std::function<void()>& aposExcluir) {
    // The body is created without a parent, so the caller must place it in a parent that will own
    // it; the cards belong to the body.
    auto* corpo = new QWidget;
    corpo->setObjectName(s("pnCards"));
    auto* l = new QVBoxLayout(corpo);
    for (int criterio : criterios) {
        auto* card = new TfraCriterios(sessao, corpo, ColaboradorID, criterio);
        card->vTipoForm = 0;
        card->aposAtualizar = aposAtualizar;
        card->aposExcluir = aposExcluir;
        l->addWidget(card);
    }
    l->addStretch(1);
    return corpo;
}

} // namespace recruitment

// ---- the card ----------------------------------------------------------------------------

TfraCriterios::TfraCriterios(Sessao& sessao, QWidget* owner, int ColaboradorID, int CriterioID)
    : QFrame(owner), vColaboradorID(ColaboradorID), vCriterioID(CriterioID), sessao_(sessao) {
    setFrameShape(QFrame::StyledPanel);
    // Several cards can share one parent, so each takes a generated object name instead of a fixed
    // one.
    setObjectName(recruitment::nomeUnico());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblTitulo = ui::rotulo(this, QString(), s("lblTitulo"));
    lblTitulo->setStyleSheet(s("font-weight: bold;"));
    lblData = ui::rotulo(this, QString(), s("lblData"));
    lblRanking = ui::rotulo(this, QString(), s("lblRanking"));
    imgEstrelas = ui::rotulo(this, QString(), s("imgEstrelas"));
    btnAtualizar = ui::botao(this, s("Atualizar"), s("btnAtualizar"));
    btnAtualizar->setToolTip(s("Reavaliar este colaborador."));
    btnExcluir = ui::botao(this, s("&Excluir"), s("btnExcluir"));
    btnExcluir->setToolTip(s("Apagar este critério de avalaliação"));
    auto* l = new QHBoxLayout(this);
    auto* info = new QVBoxLayout;
    info->addWidget(lblTitulo);
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(ui::rotulo(this, s("Ultima Atualização")));
    linhaData->addWidget(lblData);
    linhaData->addStretch(1);
    info->addLayout(linhaData);
    l->addLayout(info, 1);
    auto* rank = new QVBoxLayout;
    auto* linhaRank = new QHBoxLayout;
    linhaRank->addWidget(ui::rotulo(this, s("Ranking:")));
    linhaRank->addWidget(lblRanking);
    rank->addLayout(linhaRank);
    rank->addWidget(imgEstrelas);
    l->addLayout(rank);
    l->addWidget(btnAtualizar);
    l->addWidget(btnExcluir);
    ui::aoClicar(btnAtualizar, access::Tag::Outra, [this] { Atualizar(); });
    ui::aoClicar(btnExcluir, access::Tag::ExcluiImportaExporta, [this] { Excluir(); });
    // Comes last because it writes to the labels created above.
    AtualizaCriterio();
}

void TfraCriterios::AtualizaCriterio() {
    ui::executa([this] {
        const recruitment::ResumoCriterio r = recruitment::resumoCriterio(sessao_, vColaboradorID, vCriterioID);
        // These fields are set after the query has returned, so a query that throws leaves the
        // previous values in place.
        media_ = r.media;
        quantidade_ = r.quantidade;
        primeira_ = r.primeiraAplicacao;
        lblTitulo->setText(r.titulo + s(" "));
        lblData->setText(r.ultimaAtualizacao.isValid() ? r.ultimaAtualizacao.toString(s("dd/MM/yyyy")) + s(" ") : QString());
        lblRanking->setText(recruitment::formataCentesimos(r.media) + s(" % "));
        imgEstrelas->setPixmap(recruitment::imagemEstrelas(recruitment::meiasEstrelas(r.media)));
    });
}

void TfraCriterios::Atualizar() {
    // The right to apply a criterion is checked here just for the wizard path. With two or more
    // applications the list opens, and its own Editar makes the same check.
    if (quantidade_ < 2 && !ui::podeAbrirComando(s("actAplicarCriterio"), sessao_)) return;
    ui::executa([this] {
        if (quantidade_ < 2) {
            auto w = std::make_unique<TfrmSelectCandidato>(sessao_, window());
            w->ColaboradorID = vColaboradorID;
            w->CriterioID = vCriterioID;
            w->Candidato = true;
            ui::execModal(w.get());
        } else {
            ui::execModal(
                std::make_unique<TfrmColaboradoresProcessoSelecaoCriterio>(sessao_, window(), vColaboradorID, vCriterioID)
                    .get());
        }
        // Runs however the window was closed, confirmed or not. A host that set the callback takes
        // over the refresh; without one the card reloads itself.
        if (aposAtualizar) aposAtualizar();
        else AtualizaCriterio();
    });
}

void TfraCriterios::Excluir() {
    ui::executa([this] {
        // With several applications the card cannot tell which one is meant, so the choice is left
        // to the list.
        if (quantidade_ >= 2) {
            ui::execModal(
                std::make_unique<TfrmColaboradoresProcessoSelecaoCriterio>(sessao_, window(), vColaboradorID, vCriterioID)
                    .get());
            if (aposAtualizar) aposAtualizar();
            return;
        }
        if (!ui::confirm(s("Deseja mesmo excluir este critério de avaliação aplicado?"))) return;
        recruitment::excluiAplicacao(sessao_, primeira_);
        // The card vanishes at once but is destroyed later by the event loop: the click on its own
        // button is still being handled, and the host's callback runs while the card still exists.
        hide();
        if (aposExcluir) aposExcluir();
        deleteLater();
    });
}

// ---- the per-application list ------------------------------------------------------------

} // namespace talvane

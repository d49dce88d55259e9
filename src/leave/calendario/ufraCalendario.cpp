#include "leave/calendario/ufraCalendario.h"
#include "leave/calendario/ufraCalendarioEvento.h"
#include "leave/calendario/detalhesCalendario.h"
#include "leave/calendario/ufrmCalendario.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/access/semnivel.h"
#include "core/access/sessaobanco.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/textosimples.h"
#include "core/ui/messages.h"
#include "core/utils/utils_date.h"
#include "leave/calendario/ufrmCalendarioDetalheAniversario.h"
#include "leave/calendario/ufrmCalendarioDetalheOcorrencia.h"
#include "leave/calendario/ufrmCalendarioDetalheTreinamento.h"
#include "leave/calendario/ufrmCalendarioDetalhesEmprestimo.h"
#include "leave/calendario/ufrmCalendarioVerTudo.h"
#include "leave/feriados/ufrmFeriado.h"
#include "comum/ufrmSelectFilial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using leave::detalhe::abreDetalhe;
using leave::EventoCalendario;
using leave::TipoEvento;


// ---- day cell ------------------------------------------------------------------------

TfraCalendario::TfraCalendario(TfrmCalendario* calendario, QWidget* parent) : QFrame(parent), calendario_(calendario) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(60, 40);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(2, 1, 2, 1);
    l->setSpacing(2);
    lblDia = new QLabel(this);
    lblDia->setObjectName(QStringLiteral("lblDia"));
    lblDia->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDia->setCursor(Qt::PointingHandCursor);
    lblDia->installEventFilter(this);
    l->addWidget(lblDia, 1);
    pnParteLista = new QWidget(this);
    pnParteLista->setObjectName(QStringLiteral("pnParteLista"));
    auto* lp = new QVBoxLayout(pnParteLista);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(0);
    pnListagem = new QWidget(pnParteLista);
    pnListagem->setObjectName(QStringLiteral("pnListagem"));
    pnListagem->setMinimumHeight(0);
    pnListagem->installEventFilter(this);
    lp->addWidget(pnListagem, 1);
    pnVerMais = new QWidget(pnParteLista);
    pnVerMais->setObjectName(QStringLiteral("pnVerMais"));
    auto* lv = new QHBoxLayout(pnVerMais);
    lv->setContentsMargins(0, 0, 0, 0);
    lblVerTudo = new QLabel(pnVerMais);
    lblVerTudo->setObjectName(QStringLiteral("lblVerTudo"));
    lblVerTudo->setCursor(Qt::PointingHandCursor);
    lblVerTudo->setStyleSheet(QStringLiteral("color: #1a4fa0"));
    lblVerTudo->installEventFilter(this);
    lv->addStretch(1);
    lv->addWidget(lblVerTudo);
    lp->addWidget(pnVerMais);
    l->addWidget(pnParteLista, 2);
    pnParteLista->setVisible(false);
    pnVerMais->setVisible(false);
}

void TfraCalendario::MudaDia(const QDate& data, const QDate& dataControle, const QDate& dataHoje) {
    MinhaData = data;
    DestroyTudo();
    pnParteLista->setVisible(false);
    lblDia->setText(QString::number(data.day()));
    QFont f = lblDia->font();
    const bool doMes = data.month() == dataControle.month();
    f.setFamily(doMes ? QStringLiteral("Arial Black") : QStringLiteral("Segoe UI Light"));
    const bool hoje = doMes && data == dataHoje;
    f.setBold(hoje);
    f.setUnderline(hoje);
    lblDia->setFont(f);
    QPalette p = lblDia->palette();
    p.setColor(QPalette::WindowText, doMes ? QColor(30, 30, 30) : QColor(160, 160, 160));
    lblDia->setPalette(p);
}

void TfraCalendario::Preenche(const QList<const EventoCalendario*>& eventos) {
    for (const EventoCalendario* e : eventos) {
        auto* f = new TfraCalendarioEvento(*e, MinhaData, pnListagem);
        QString nome;
        if (e->tipo == TipoEvento::Aniversario) nome = QStringLiteral("_%1").arg(e->colaboradorID);
        else if (e->tipo == TipoEvento::Emprestimo) nome = QStringLiteral("_P%1").arg(e->chave);
        else nome = QStringLiteral("_E%1").arg(++contador_);
        f->setObjectName(nome);
        ListaObjetos << nome;
    }
    posicionaEntradas();
    ArrumaLabel_Panel();
}

QList<TfraCalendarioEvento*> TfraCalendario::entradas() const {
    return pnListagem->findChildren<TfraCalendarioEvento*>(QString(), Qt::FindDirectChildrenOnly);
}

void TfraCalendario::posicionaEntradas() {
    const int w = pnListagem->width();
    int y = 0;
    for (TfraCalendarioEvento* e : entradas()) {
        e->setGeometry(0, y, w, kAlturaEntrada);
        e->setVisible(true);
        y += kAlturaEntrada;
    }
}

void TfraCalendario::ArrumaLabel_Panel() {
    const int n = int(ListaObjetos.size());
    pnParteLista->setVisible(n > 0);
    lblVerTudo->setText(QStringLiteral("Ver Tudo(%1)").arg(n));
    pnVerMais->setVisible(n > 0 && mostraVerTudo(n, pnListagem->height()));
}

void TfraCalendario::DestroyTudo() {
    for (TfraCalendarioEvento* e : entradas()) delete e;
    ListaObjetos.clear();
    contador_ = 0;
    pnVerMais->setVisible(false);
}

void TfraCalendario::VerTudo() {
    if (!calendario_) return;
    Sessao& s = calendario_->sessao();
    const QDate d = MinhaData;
    abreDetalhe([&] { return new TfrmCalendarioVerTudo(s, this, d); });
}

bool TfraCalendario::eventFilter(QObject* o, QEvent* e) {
    if ((o == lblDia || o == lblVerTudo) && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        VerTudo();
        return true;
    }
    if (o == lblVerTudo && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        QFont f = lblVerTudo->font();
        const bool dentro = e->type() == QEvent::Enter;
        f.setBold(dentro);
        f.setItalic(dentro);
        f.setUnderline(dentro);
        lblVerTudo->setFont(f);
    }
    if (o == pnListagem && e->type() == QEvent::Resize && !ListaObjetos.isEmpty()) {
        posicionaEntradas();
        pnVerMais->setVisible(mostraVerTudo(int(ListaObjetos.size()), pnListagem->height()));
    }
    return QFrame::eventFilter(o, e);
}

void TfraCalendario::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    QFont f = lblDia->font();
    f.setPixelSize(qMax(9, int(lblDia->height() / 6.5) + 8));
    lblDia->setFont(f);
}

} // namespace talvane

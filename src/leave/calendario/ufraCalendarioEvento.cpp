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

namespace {

TfrmCalendario* calendarioDe(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* c = qobject_cast<TfrmCalendario*>(w)) return c;
    return nullptr;
}


QString textoEvento(const EventoCalendario& e, const QDate& dia) {
    switch (e.tipo) {
    case TipoEvento::Aniversario: return QStringLiteral("%1 %2").arg(e.nome, leave::textoAnos(AnosEntreDatas(e.data, dia), false));
    case TipoEvento::AniversarioCasa: return QStringLiteral("%1 %2").arg(e.nome, leave::textoAnos(AnosEntreDatas(e.data, dia), true));
    case TipoEvento::PlanoCarreira: return QLatin1Char(' ') + e.nome;
    case TipoEvento::Treinamento:
        return QStringLiteral("%1 %2 até %3").arg(e.titulo, e.inicio.toString(QStringLiteral("HH:mm")), e.termino.toString(QStringLiteral("HH:mm")));
    case TipoEvento::Feriado:
    case TipoEvento::Ocorrencia:
    case TipoEvento::Emprestimo: return e.titulo;
    case TipoEvento::Experiencia: {
        const QString periodo = e.temAcima == 1 ? QStringLiteral("1º Período")
                                : e.temAbaixo == 1 ? QStringLiteral("2º Período")
                                                   : QStringLiteral("1º Período");
        return QStringLiteral("%1 %2").arg(e.nome, periodo);
    }
    case TipoEvento::FeriasSaida:
    case TipoEvento::FeriasRetorno:
    case TipoEvento::Exame: return QStringLiteral("%1 %2").arg(e.nome, e.titulo);
    case TipoEvento::CNH: return e.nome;
    }
    return QString();
}

} // namespace

// ---- entries -------------------------------------------------------------------------

TfraCalendarioEvento::TfraCalendarioEvento(const EventoCalendario& e, const QDate& dia, QWidget* parent)
    : QWidget(parent), evento(e), dataCelula(dia), texto(textoEvento(e, dia)) {
    setAttribute(Qt::WA_Hover);
    if (e.tipo == TipoEvento::Emprestimo) setToolTip(QStringLiteral("Clique para ver Detalhes do Empréstimo."));
    else if (e.tipo == TipoEvento::Feriado) {
        // Markup of its own around the holiday's escaped texts.
        setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(e.titulo.toHtmlEscaped(), e.obs.toHtmlEscaped()));
        ui::dicaRica(this);
    }
    if (clicavel() || e.tipo == TipoEvento::Feriado) setCursor(Qt::PointingHandCursor);
}

bool TfraCalendarioEvento::clicavel() const {
    switch (evento.tipo) {
    case TipoEvento::Treinamento:
    case TipoEvento::Aniversario:
    case TipoEvento::AniversarioCasa:
    case TipoEvento::Ocorrencia:
    case TipoEvento::Emprestimo: return true;
    default: return false;
    }
}

QColor TfraCalendarioEvento::corTipo(TipoEvento tipo) {
    switch (tipo) {
    case TipoEvento::Aniversario: return QColor(230, 80, 150);
    case TipoEvento::AniversarioCasa: return QColor(150, 90, 200);
    case TipoEvento::PlanoCarreira: return QColor(120, 120, 120);
    case TipoEvento::Treinamento: return QColor(40, 150, 160);
    case TipoEvento::Feriado: return QColor(54, 174, 51);
    case TipoEvento::Ocorrencia: return QColor(220, 60, 50);
    case TipoEvento::Emprestimo: return QColor(230, 160, 20);
    case TipoEvento::Experiencia: return QColor(60, 110, 200);
    case TipoEvento::FeriasSaida:
    case TipoEvento::FeriasRetorno: return QColor(20, 170, 220);
    case TipoEvento::Exame: return QColor(110, 70, 40);
    case TipoEvento::CNH: return QColor(90, 90, 160);
    }
    return QColor();
}

void TfraCalendarioEvento::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor cor = corTipo(evento.tipo);
    p.fillRect(QRect(0, 1, 4, height() - 2), cor);
    int x = 7;
    if (evento.tipo == TipoEvento::Feriado) {
        // National, state or municipal (any other kind shows the municipal icon).
        const QString letra = evento.tipoFeriado == QLatin1String("N")   ? QStringLiteral("N")
                              : evento.tipoFeriado == QLatin1String("E") ? QStringLiteral("E")
                                                                         : QStringLiteral("M");
        const QColor fundo = letra == QLatin1String("N")   ? QColor(54, 174, 51)
                             : letra == QLatin1String("E") ? QColor(254, 133, 52)
                                                           : QColor(11, 17, 100);
        const int d = qMax(10, height() - 4);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(fundo);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(x, (height() - d) / 2, d, d));
        QFont fl = font();
        fl.setPixelSize(qMax(7, d - 4));
        fl.setBold(true);
        p.setFont(fl);
        p.setPen(Qt::white);
        p.drawText(QRect(x, (height() - d) / 2, d, d), Qt::AlignCenter, letra);
        x += d + 3;
    }
    QFont f = font();
    if (destacado_) {
        f.setBold(true);
        f.setItalic(true);
        f.setUnderline(evento.tipo != TipoEvento::Feriado);
    }
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    const QRect r(x, 0, width() - x - 1, height());
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(texto, Qt::ElideRight, r.width()));
}

void TfraCalendarioEvento::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    if (clicavel() || evento.tipo == TipoEvento::Feriado) {
        destacado_ = true;
        update();
    }
}

void TfraCalendarioEvento::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    destacado_ = false;
    update();
}

void TfraCalendarioEvento::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) clica();
}

void TfraCalendarioEvento::clica() {
    TfrmCalendario* cal = calendarioDe(this);
    if (!cal) return;
    Sessao& s = cal->sessao();
    QWidget* dono = parentWidget();
    switch (evento.tipo) {
    case TipoEvento::Feriado:
        ui::messages().show(QStringLiteral("Atenção"), evento.titulo + QLatin1Char('\n') + evento.obs, ui::Icon::Information);
        break;
    case TipoEvento::Treinamento:
        abreDetalhe([&] { return new TfrmCalendarioDetalheTreinamento(s, dono, evento.chave); });
        break;
    case TipoEvento::Aniversario:
        abreDetalhe([&] { return new TfrmCalendarioDetalheAniversario(s, dono, dataCelula, 1, evento.colaboradorID); });
        break;
    case TipoEvento::AniversarioCasa:
        abreDetalhe([&] { return new TfrmCalendarioDetalheAniversario(s, dono, dataCelula, 2, evento.colaboradorID); });
        break;
    case TipoEvento::Ocorrencia:
        abreDetalhe([&] { return new TfrmCalendarioDetalheOcorrencia(s, dono, evento.chave); });
        break;
    case TipoEvento::Emprestimo:
        abreDetalhe([&] { return new TfrmCalendarioDetalhesEmprestimo(s, dono, dataCelula, evento.chave); });
        break;
    default: break;
    }
}

} // namespace talvane

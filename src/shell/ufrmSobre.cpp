/*
 * Builds the about box in two stages. The constructor sizes the window, paints the background for
 * the current edition and lays the labels over it, leaving the version number blank. showEvent
 * then centres the box, fills in the version and hands the session to fechaConexao, so a box that
 * was built but never shown carries no version.
 */
#include "shell/ufrmSobre.h"
#include "core/access/sessaobanco.h"

#include "install/AssinaturaAtualizacao.h"

#include "core/ui/comando.h"
#include "core/ui/teclaenter.h"
#include "core/edicao.h"
#include "core/ui/Utils.h"

#include <QShowEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace talvane {

namespace {

// The edition's colours with the product's name at the top; the labels go below.
QPixmap fundoSobre(QSize tamanho, bool edicaoT) {
    // A new pixmap starts with undefined content; the gradient below covers the whole of it before
    // anything else is drawn.
    QPixmap pm(tamanho);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, tamanho.height());
    g.setColorAt(0, edicaoT ? QColor(74, 68, 82) : QColor(52, 72, 92));
    g.setColorAt(1, edicaoT ? QColor(150, 140, 150) : QColor(120, 150, 170));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    // Five faint rings with radii 24, 46, 68, 90 and 112, centred 70 pixels from the right edge.
    // They are drawn before the title, so the text stays on top.
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(tamanho.width() - 70, 60), 24.0 + i * 22, 24.0 + i * 22);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    p.drawText(QRect(30, 24, tamanho.width() - 60, 56), Qt::AlignLeft | Qt::AlignVCenter, TfrmSobre::NomeProduto());
    return pm;
}

} // namespace

QString TfrmSobre::NomeProduto() { return QStringLiteral("Talvane"); }

// The comparison is case-sensitive, and a code that matches none of the three comes back unchanged
// as its own name.
QString TfrmSobre::NomeEdicao(const QString& edicao) {
    if (edicao == QLatin1String("T")) return QStringLiteral("Gestão de Talentos");
    if (edicao == QLatin1String("CV")) return QStringLiteral("Recrutamento e Seleção");
    if (edicao == QLatin1String("A")) return QStringLiteral("Administração");
    return edicao;
}

TfrmSobre::TfrmSobre(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    // A build that trusts the test key of the updates says so here, below the version.
    const QString avisoChave = assinatura::avisoChaveDeTeste();
    // The key notice needs 80 pixels more for its wrapped text. The size has to be fixed before
    // the background is made, because the label's geometry and the picture are both taken from it.
    setFixedSize(420, avisoChave.isEmpty() ? 300 : 380);

    // Created before the other children so that they stack above it. It stays out of the grid
    // layout, which is why its geometry is set by hand.
    imgFundo = new QLabel(this);
    imgFundo->setObjectName(QStringLiteral("imgFundo"));
    imgFundo->setGeometry(rect());
    // Every edition except "CV" gets the first palette, so "A" looks the same as "T".
    imgFundo->setPixmap(fundoSobre(size(), EdicaoSistema() != QLatin1String("CV")));

    const auto rotulo = [this](const QString& nome, const QString& texto, bool negrito) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 1);
        f.setBold(negrito);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: white;"));
        return l;
    };
    lblProduto = rotulo(QStringLiteral("lblProduto"), QStringLiteral("Produto:"), true);
    lblNomeProduto = rotulo(QStringLiteral("lblNomeProduto"), NomeProduto(), false);
    lblEdicao = rotulo(QStringLiteral("lblEdicao"), QStringLiteral("Edição:"), true);
    lblNomeEdicao = rotulo(QStringLiteral("lblNomeEdicao"), NomeEdicao(EdicaoSistema()), false);
    lblVersao = rotulo(QStringLiteral("lblVersao"), QStringLiteral("Versão:"), true);
    lblNumeroVersao = rotulo(QStringLiteral("lblNumeroVersao"), QString(), false);
    lblChaveTeste = new QLabel(avisoChave, this);
    lblChaveTeste->setObjectName(QStringLiteral("lblChaveTeste"));
    lblChaveTeste->setTextFormat(Qt::PlainText);
    lblChaveTeste->setWordWrap(true);
    lblChaveTeste->setStyleSheet(QStringLiteral("color: #ffd54f; font-weight: bold;"));
    lblChaveTeste->setVisible(!avisoChave.isEmpty());
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    ui::fechaAoClicar(btnFechar, this);
    // Nothing here to drop: Enter closes the box.
    ui::comandoPrincipal(btnFechar);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(30, 30, 30, 20);
    // The empty row 0 takes the spare height and pushes the labels down, clear of the product name
    // painted at the top.
    g->setRowStretch(0, 1);
    g->addWidget(lblProduto, 1, 0);
    g->addWidget(lblNomeProduto, 1, 1);
    g->addWidget(lblEdicao, 2, 0);
    g->addWidget(lblNomeEdicao, 2, 1);
    g->addWidget(lblVersao, 3, 0);
    g->addWidget(lblNumeroVersao, 3, 1);
    g->setColumnStretch(1, 1);
    g->addWidget(lblChaveTeste, 4, 0, 1, 2);
    g->setRowMinimumHeight(4, 16);
    g->addWidget(btnFechar, 5, 1, Qt::AlignRight);
}

void TfrmSobre::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; the box then keeps the place the user gave it.
    if (event->spontaneous()) return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    lblNumeroVersao->setText(RetornaVersaoAplicativo());
    talvane::fechaConexao(sessao_);
}

} // namespace talvane

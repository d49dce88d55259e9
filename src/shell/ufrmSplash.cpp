/*
 * Paints the splash pictures in code and shows them in a frameless window. The constructor renders
 * both editions into two labels lying on the same spot, and showEvent reveals the one that
 * SplashEdicaoT selects. The flag therefore has to be right when the window is shown, not when it
 * is built.
 */
#include "shell/ufrmSplash.h"

#include "core/edicao.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace talvane {

QPixmap splashPicture(bool edicaoT, bool carregando) {
    QPixmap pm(500, 395);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 395);
    g.setColorAt(0, edicaoT ? QColor(74, 68, 82) : QColor(52, 72, 92));
    g.setColorAt(1, edicaoT ? QColor(150, 140, 150) : QColor(120, 150, 170));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    // Six rings with radii from 30 to 160 in steps of 26; the larger ones run past the top and
    // right edges and are clipped there.
    for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(420, 80), 30.0 + i * 26, 30.0 + i * 26);
    p.setPen(Qt::white);
    QFont big(QStringLiteral("DejaVu Sans"), 34, QFont::Bold);
    p.setFont(big);
    p.drawText(QRect(30, 150, 440, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Talvane"));
    QFont small(QStringLiteral("DejaVu Sans"), 13);
    p.setFont(small);
    p.drawText(QRect(32, 210, 440, 30), Qt::AlignLeft | Qt::AlignVCenter,
               edicaoT ? QStringLiteral("Gestão de Talentos") : QStringLiteral("Recrutamento e Seleção"));
    QFont tiny(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(tiny);
    if (carregando)
        p.drawText(QRect(32, 350, 440, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Carregando..."));
    return pm;
}

TfrmSplash::TfrmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // The 500 x 395 picture plus 2 pixels on each side, which leaves the panel's border visible
    // around labels placed at (2, 2).
    setFixedSize(504, 399);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Plain);
    panel->setGeometry(0, 0, 504, 399);
    imgT = new QLabel(panel);
    imgT->setObjectName(QStringLiteral("imgT"));
    imgT->setGeometry(2, 2, 500, 395);
    imgT->setPixmap(splashPicture(true));
    imgCV = new QLabel(panel);
    imgCV->setObjectName(QStringLiteral("imgCV"));
    imgCV->setGeometry(2, 2, 500, 395);
    imgCV->setPixmap(splashPicture(false));
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void TfrmSplash::showEvent(QShowEvent* e) {
    // The two settings are opposites, so exactly one picture is visible whichever edition is
    // chosen.
    imgT->setVisible(SplashEdicaoT);
    imgCV->setVisible(!SplashEdicaoT);
    QWidget::showEvent(e);
}

} // namespace talvane

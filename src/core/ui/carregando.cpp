#include "core/ui/carregando.h"

#include "core/report/document.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace talvane {

TfrmCarregando::TfrmCarregando(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmCarregando"));
    setFixedSize(534, 164);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    lblCarregando = new QLabel(QStringLiteral("C A R R E G A N D O . . ."), this);
    lblCarregando->setObjectName(QStringLiteral("lblCarregando"));
    // "Segoe UI Light" where installed, else its base family in a light weight.
    QFont f = report::toQFont(report::FontSpec(QStringLiteral("Segoe UI Light"), 16));
    f.setPixelSize(21);
    lblCarregando->setFont(f);
    lblCarregando->setAlignment(Qt::AlignCenter);
    lblCarregando->setGeometry(rect());

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TfrmCarregando::~TfrmCarregando() = default;

} // namespace talvane

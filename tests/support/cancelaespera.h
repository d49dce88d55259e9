#pragma once
// Presses "Cancelar" of a window's network wait box (ui::EsperaRede) as soon
// as the box is on screen, with a real click on the button, and measures how
// long the wait went on after that: a wait ends "at once" when the call that
// waited returns within a moment of the click.

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace talvane::test {

class CancelaEspera {
public:
    CancelaEspera() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { procura(); });
        timer_.start();
    }
    // Whether the box came up, and its text.
    bool vista() const { return vista_; }
    const QString& texto() const { return texto_; }
    // Milliseconds from the click to now.
    qint64 desdeOClique() const { return clique_.isValid() ? clique_.elapsed() : -1; }

private:
    void procura() {
        if (vista_) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caixa = qobject_cast<QProgressDialog*>(w);
            if (!caixa || !caixa->isVisible() || caixa->objectName() != QLatin1String("dlgEsperaRede")) continue;
            for (QPushButton* b : caixa->findChildren<QPushButton*>()) {
                if (b->text() != QLatin1String("Cancelar")) continue;
                vista_ = true;
                texto_ = caixa->labelText();
                clique_.start();
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
    }

    QTimer timer_;
    bool vista_ = false;
    QString texto_;
    QElapsedTimer clique_;
};

} // namespace talvane::test

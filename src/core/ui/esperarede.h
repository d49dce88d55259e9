#pragma once
// A window's wait on the network: the busy cursor for the whole wait and,
// once it lasts past a moment, a box naming what is awaited with "Cancelar"
// (Esc too), which stops the transfer at once: the network call then raises
// net::NetError of kind Cancelled. While the box is up the rest of the
// program takes no input; before it, the screen is kept drawn.
//
//     ui::EsperaRede espera(QStringLiteral("Consultando o CEP..."));
//     const net::Options o = espera.opcoes(net::Options(kLimiteRespostaCep));
//     net::soapCall(..., o);

#include "core/net/network.h"
#include "core/ui/comando.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace talvane::ui {

class EsperaRede {
public:
    // The box shows after kAtrasoMs, over `janela` (the active window when none).
    static constexpr int kAtrasoMs = 700;

    explicit EsperaRede(const QString& oQue, QWidget* janela = nullptr);
    ~EsperaRede();
    EsperaRede(const EsperaRede&) = delete;
    EsperaRede& operator=(const EsperaRede&) = delete;

    // `base` with the progress callback of this wait (a progress `base`
    // already had is still called, and may cancel too). Options dropped or
    // never handed to the call leave "Cancelar" stopping nothing.
    [[nodiscard]] net::Options opcoes(net::Options base);
    bool cancelada() const { return cancelada_; }
    // The same wait over work of the program's own (a large file read in
    // steps): called as the work goes, `feito` of `total` (0: unknown);
    // false once "Cancelar" was pressed.
    bool andamento(qint64 feito, qint64 total);

private:
    QString oQue_;
    QPointer<QWidget> janela_;
    WaitCursor cursor_;
    QElapsedTimer relogio_;
    std::unique_ptr<QProgressDialog> caixa_;
    QProgressBar* barra_ = nullptr;   // the box's bar, owned by it
    bool cancelada_ = false;
};

} // namespace talvane::ui

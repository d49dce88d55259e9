#pragma once
// The "loading" window shown while long work runs: borderless, white, always
// on top, centred on the screen, holding only the text
// "C A R R E G A N D O . . .". MostraCarregando and FechaCarregando (Utils)
// create, show and release it; ui::janelaAberta<TfrmCarregando>() finds it
// while it is open.

#include <QWidget>

class QLabel;

namespace talvane {

class TfrmCarregando : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCarregando(QWidget* parent = nullptr);
    ~TfrmCarregando() override;

private:
    QLabel* lblCarregando = nullptr;
};

} // namespace talvane

#pragma once
// The splash window shown while the process-wide modules load.

#include <QWidget>

class QLabel;

namespace talvane {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

private:
    QLabel* imgT = nullptr;   // edition "T"
    QLabel* imgCV = nullptr;  // edition "CV"

protected:
    void showEvent(QShowEvent* e) override;
};

// The two edition pictures, drawn once (500 x 395).
QPixmap splashPicture(bool edicaoT, bool carregando = true);

} // namespace talvane

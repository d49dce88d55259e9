#pragma once
// The main window of the client. It holds the command bar, the dashboard and
// the status bar; the sign-in runs the first time it is shown.

#include <QMainWindow>

class QLabel;

namespace talvane {

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);

    // Status bar: company, signed-in person, update state.
    QLabel* sttPrincipalPanel(int index) const { return panels_[index]; }

private:
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
};

extern TfrmPrincipal* frmPrincipal;

// The caption of the main window for an edition and a version text.
QString tituloJanelaPrincipal(const QString& edicao, const QString& versao);

} // namespace talvane

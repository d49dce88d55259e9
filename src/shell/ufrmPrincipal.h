#pragma once
// The main window of the client. It holds the command bar, the dashboard and
// the status bar; the sign-in runs the first time it is shown.

#include <QMainWindow>

class QAction;
class QLabel;

namespace talvane {

namespace data { class ClientDataSet; }
class TfraPainel;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);

    // Status bar: company, signed-in person, update state.
    QLabel* sttPrincipalPanel(int index) const { return panels_[index]; }

    // ---- Commands ---------------------------------------------------------
    // The command named (an action of actMenu, compared without regard to
    // case), or nullptr once the user's access removed it.
    QAction* comando(const QString& nome) const;
    // The command exists, is visible and enabled: what the dashboard checks
    // before it opens a window.
    bool ComandoDisponivel(const QString& nome) const;
    // Runs the command's handler (nothing when it is not available).
    void ExecutaComando(const QString& nome);
    // Removes every command the signed-in user's access group may not use.
    void ComputaAcessoUsuario();

    // ---- Dashboard ----------------------------------------------------------
    TfraPainel* painel() const { return painel_; }
    void AtualizarPainel();
    void AtualizarInformacoesColaboradores();
    void AtualizarPainelEstoque();
    void AtualizarPainelFerias();
    void AtualizarPainelOcorrencias();

private:
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    TfraPainel* painel_ = nullptr;
};

extern TfrmPrincipal* frmPrincipal;

// The caption of the main window for an edition and a version text.
QString tituloJanelaPrincipal(const QString& edicao, const QString& versao);

} // namespace talvane

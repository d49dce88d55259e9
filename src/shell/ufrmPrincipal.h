#pragma once
// The main window of the client: the command bar with its application menu,
// the dashboard and the status bar. The first time it is shown it runs the
// sign-in and the start-up after sign-in; it owns the domain data modules for
// the rest of the run, refreshes the dashboard every 30 minutes and closes
// idle connections every 5 minutes.

#include "core/ui/principal.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QLabel;
class QTabWidget;
class QTimer;

namespace talvane {

namespace data { class ClientDataSet; }
class Tdm;
class TdmPrincipal;
class TfraPainel;
namespace ui { struct Comando; }

class TfrmPrincipal : public QMainWindow, public ui::JanelaPrincipal {
    Q_OBJECT
public:
    // Works through `dm` (its connections and its session) for as long as it
    // lives: start-up makes the main data module first and keeps it longer.
    explicit TfrmPrincipal(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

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
    // Removes every command the signed-in user's access group may not use: a
    // command whose access item has level 0, has no level in the group or no
    // item at all is removed for the rest of the run, from the command bar and
    // the application menu; a drop-down, group or tab of the bar and a submenu
    // left without commands go as well. Throws on a database error (the
    // commands stay withheld).
    void ComputaAcessoUsuario();
    // The commands, in the order of the action list (removed ones are gone).
    QList<QAction*> actMenu() const;

    // ---- Start-up after sign-in ---------------------------------------------
    // Runs once, the first time the window is shown: first-run dialog on an
    // empty database, sign-in, rights, status bar, first-access configuration,
    // update state, sign-in time, domain data modules, dashboard, default
    // data. Returns false when the user cancelled (the application ends).
    bool IniciaSessao();
    bool sessaoIniciada() const { return sessaoIniciada_; }

    // ---- Dashboard ----------------------------------------------------------
    TfraPainel* painel() const { return painel_; }
    void AtualizarPainel();
    void AtualizarInformacoesColaboradores() override;
    void AtualizarPainelEstoque() override;
    void AtualizarPainelEquipes() override;
    void AtualizarPainelFerias() override;
    void GarantirExameAdmissional() override;
    void AtualizarCargos() override;
    void AtualizarPainelOcorrencias();

private:
    // The module's (udmPrincipal): the company's users with calcNome ("Eu",
    // the nickname or the first name); never their password hashes.
    data::ClientDataSet* cdsU = nullptr;

    QTabWidget* Ribbon1 = nullptr;
    QTimer* tmrAtualizaPrincipal = nullptr;
    QTimer* tmrFechaConexao = nullptr;

public:
    // The timers' handlers.
    void tmrAtualizaPrincipalTimer();
    void tmrFechaConexaoTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void criaComandos();
    void criaBarraComandos();
    QAction* acaoNoLugar(const QString& item, QObject* dono);
    // Takes the bar's drop-downs, groups and tabs and the menu's submenus
    // that no longer hold a command away.
    void tiraLugaresVazios();
    void executa(const ui::Comando& c);
    void abreUsuarios();
    void atualizaEstadoAtualizacao();

    Tdm& dm_;
    TdmPrincipal* dmPrincipal_ = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    TfraPainel* painel_ = nullptr;
    QList<QAction*> acoes_;
    bool sessaoIniciada_ = false;
    bool encerrando_ = false;
    bool mostrada_ = false;
};


// The caption of the main window for an edition and a version text.
QString tituloJanelaPrincipal(const QString& edicao, const QString& versao);
// The status text of the update state for the newest published and the local update number.
QString textoEstadoAtualizacao(int publicada, int local);

} // namespace talvane

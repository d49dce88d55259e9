#pragma once
// The registry of commands and windows. Each subsystem declares, once, in its
// janelas_<folder>.cpp, a row per command of the main window: its name and
// caption, the window item that secures it, the window it opens and how that
// window is created and handled, what is refreshed afterwards, and the child
// items the window hides by level; plus the access items that belong to no
// command, and the windows opened by name from another folder. The main
// window builds its actions from the rows and the shell's seeder writes every
// item into the database.

#include "core/access/itens.h"

#include <QFlags>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace talvane {

struct Sessao;

namespace ui {

// Creates the command's window with `dono` as owner. Returns the window for
// the main window to show (modally) and release, or nullptr when the command
// ran its window itself. A window that aborts its own creation after telling
// the user why throws data::Abort.
using CriaJanela = std::function<QWidget*(QWidget* dono, Sessao& sessao)>;
// Runs after the window was released (refreshes).
using DepoisJanela = std::function<void(QWidget* dono, Sessao& sessao)>;

// The window item of a command: its Nome is the command's name.
struct ItemJanela {
    int id = 0;
    QString recurso = {};    // Recurso: the group the item is listed under
    QString descricao = {};
    QString formulario = {}; // FormularioPai: the window's objectName
};

// How the main window runs a command's window.
enum class Trato : unsigned {
    Ampulheta = 0x1,       // the hourglass shows while the window is built
    VerificaConexao = 0x2, // the Internet connection is checked first
    // The two below are what the command path does for every command (errors
    // in an "Aviso" box, the window released whatever the end); the registry
    // keeps them as each command's entry names them.
    ErroNaCaixa = 0x4,
    LiberaNaFalha = 0x8,
    NuncaMostrada = 0x10, // built (and its work done) but never shown
};
using Tratamento = QFlags<Trato>;
Q_DECLARE_OPERATORS_FOR_FLAGS(Tratamento)

struct Comando {
    QString nome = {};       // action name; also the window item's Nome
    QString caption = {};    // with "&" before the access key
    QString dica = {};       // hint: tool tip and status-bar text ("" for none)
    QString icone = {};      // freedesktop icon name of its picture on the command bar
    ItemJanela item = {};
    QString janela = {};     // window class the command opens ("" for none)
    Tratamento tratamento = {};
    CriaJanela cria = {};    // empty: the window is not built yet; the command stays disabled
    DepoisJanela depois = {};
    // The window keeps temporary tables on the central connection: the
    // periodic closing of the connections pauses while it is open.
    bool pausaFechamentoConexao = false;
    std::vector<ItemAcesso> filhos = {}; // child items of the window

    bool trata(Trato t) const { return tratamento.testFlag(t); }
    ItemAcesso itemAcesso() const;
};

// The refusal of a command the user may not run ("Nível de acesso
// insuficiente.", caption "Atenção"), as the main window gives it.
void avisaNivelInsuficiente();
// True when the group lets the user run the command `comando` of this client:
// its window item (one with a window) has a level above 0. The main window
// keeps exactly these commands.
bool permiteComando(const QString& comando, const Sessao& sessao);
// A window that opens the window of another command asks this first: true
// when the user may run `comando` (permiteComando); otherwise he is told so,
// as the main window tells him, and the opening window stays as it was.
bool podeAbrirComando(const QString& comando, const Sessao& sessao);
// A window of another folder opened through the registry: the window of the
// command `comando` after podeAbrirComando, or the window registered under
// `nome`, created with `dono` as owner for the caller to show and release.
// nullptr when the user was refused, or when no folder registered the window
// in this process (he is told "Janela não disponível.").
QWidget* criaJanelaComando(const QString& comando, QWidget* dono, Sessao& sessao);
QWidget* criaJanelaRegistrada(const QString& nome, QWidget* dono, Sessao& sessao);

class RegistroJanelas {
public:
    // The process's registry, filled by the shell from every subsystem.
    static RegistroJanelas& instance();

    // Throws std::logic_error on a command name already registered, or when
    // a child item does not name the command's window.
    void adiciona(Comando c);
    // An access item of no command (windows read it by its fixed id).
    void adicionaItem(ItemAcesso i);
    // A window other folders open by name, not through a command (the
    // dashboard's lists); throws std::logic_error on a name already taken.
    void adicionaJanela(const QString& nome, CriaJanela cria);
    // Creates the named window with `dono` as owner; nullptr when no folder
    // registered it.
    QWidget* criaJanela(const QString& nome, QWidget* dono, Sessao& sessao) const;
    // The names of the windows opened by name, in the order registered.
    QStringList nomesJanelas() const;

    // The commands, ordered by the id of their window item.
    const std::vector<Comando>& comandos() const { return comandos_; }
    // By name, case-insensitively; nullptr when absent.
    const Comando* comando(const QString& nome) const;
    // Every access item (window items, child items, stand-alone items),
    // ordered by id; throws std::logic_error on a repeated id.
    std::vector<ItemAcesso> itens() const;

private:
    std::vector<Comando> comandos_;
    std::vector<ItemAcesso> avulsos_;
    std::vector<std::pair<QString, CriaJanela>> janelas_;
};

} // namespace ui
} // namespace talvane

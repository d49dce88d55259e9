#pragma once
// Drives windows as a user does, for the sweeps over the registry: finds what
// can be pressed in a window (buttons, check boxes, commands without a button,
// a double click on the first row of a list), presses it with real mouse
// events, follows the modal windows a press opens (through the message
// service) and the windows it leaves open, and after every press compares a
// fingerprint of the database with the one before. Every question is answered
// Yes, every text asked for is "1", every file chooser is cancelled.

#include "assinaturabanco.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "testdb.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;

namespace talvane::test {

class PinturaPorPasso;

// The sweeps' database on every engine: a company in use (the sweep seed and
// what a company at work holds), signed in with every right, every window
// registered.
class FixtureVarredura : public ::testing::TestWithParam<data::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<InstalledModule> module;
    int empresa = 0, usuario = 0;
    int threadsAntes = 0;
};

// The message service of a clerk who says Yes to everything.
class MensagensSim : public ui::ScriptedMessages {
public:
    bool ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) override;
    int askYesNoCancel(const QString& caption, const QString& text, ui::Icon icon) override;
    bool inputText(const QString& caption, const QString& prompt, QString* value, bool password) override;
    int execDialog(QDialog* dialog) override;

    // The modal window shown (not blocking); returns its result. Null: rejected.
    std::function<int(QDialog*)> modal;
    // Questions answered in the current press; past a limit the answer is No,
    // so a command that asks until it is satisfied ends.
    int perguntas = 0;
};

// A control of a window, found again by its key in a new instance.
struct Controle {
    QString chave;
    QPointer<QObject> objeto;
    std::function<void()> pressiona;
    QString texto = {};   // its caption
};

// The point a user clicks on a button: the indicator of a check box or radio
// button, the middle of anything else.
QPoint pontoDeClique(QAbstractButton* b);

// Brings `w`'s page forward in every tab or stack above it; whether it is
// then visible and enabled.
bool mostra(QWidget* janela, QWidget* w);

// Not hidden by the window itself (a page of a stack may be behind another)
// and not in a window of its own.
bool alcancavel(QWidget* janela, QWidget* w);

// Presses `acao` as the user does: its button, its page brought forward; an
// entry of a widget's menu; its key. False when the user has no way to it.
bool pressionaAcao(QWidget* janela, QAction* acao);

// What can be pressed in `janela`, in the order of the window.
QList<Controle> controles(QWidget* janela);

// The control of key `chave` is withheld at the session's level: its access
// control disabled or hid it (on its button, action or the action behind it).
bool retidoNoNivel(QWidget* janela, const QString& chave);

// The window applies no access levels of its own (nor does a window above it).
bool semNivelProprio(const QWidget* w);

// What the window shows apart from the values its rows hold: the other
// windows open, every dataset's state, rows, current row, filter and changes
// not yet applied, every control's state, the page in front of every tab and
// stack, the order of every list and the text of every editor and choice.
// Equal to that of a newly opened window, the window is one for the next
// press of a sweep.
QStringList estadoDaJanela(QWidget* janela);

// A window that is a part of a control (the open list of a list box, a
// menu, a tip): the control frees it, closing only hides it.
bool parteDeUmControle(const QWidget* t);

// Closes every window still shown (a box or a window a command opened and
// left) and deletes them before the next window of a sweep opens.
void fechaJanelasAbertas();

// Commands the sweeps do not press, with the reason.
const QMap<QString, QString>& naoPressionados();

// What a sweep could not reach: a control of a window it never typed into,
// ticked or pressed (a grid, a column, a field, a command), and why.
struct NaoAlcancado {
    QString janela, controle, motivo;
};

// The controls a user cannot reach where a sweep looks, each with why: one
// table for every sweep (inalcancaveis.cpp). What a sweep could not reach and this
// table does not explain fails that sweep.
struct Inalcancavel {
    const char* varredura; // "celulas", "niveis", ...; "*": every sweep
    const char* janela;
    const char* controle;
    const char* porque;
};
const std::vector<Inalcancavel>& inalcancaveis();

// The table's reason for `controle` of `janela` in `varredura`; empty: none.
QString porqueInalcancavel(const QString& varredura, const QString& janela, const QString& controle);

// Prints what `varredura` could not reach, per window, each entry with the
// table's reason where it has one; returns those it has none for, ready for
// the sweep's failure message.
QStringList relataNaoAlcancados(const QString& varredura, const QList<NaoAlcancado>& lista);

// A write found: the way to the control pressed and the tables it changed.
struct Escrita {
    QString caminho;
    QStringList tabelas;
    bool semNivel = false; // in a window without levels of its own (a fault all the same)
};

// A window run modally outside the message service (or a menu) waits for a
// user who never comes: every few seconds, a menu open (with `menuSoParado`
// only the same one found again with no progress made since), or the same
// modal window (not one `tratada` says is being driven) found again with no
// progress made since (`progresso` unchanged), is closed, and `nota` is told.
class VigiaEsperas {
public:
    VigiaEsperas(std::function<int()> progresso, std::function<bool(QWidget*)> tratada,
                 std::function<void(const QString&)> nota, bool menuSoParado = false);

private:
    QTimer timer_;
    QPointer<QWidget> ultimoMenu_;
    QPointer<QWidget> ultimoModal_;
    int ultimoProgresso_ = -1;
};

class Varredor {
public:
    Varredor(data::SqlConnection& c, MensagensSim& msgs);
    ~Varredor();
    Varredor(const Varredor&) = delete;
    Varredor& operator=(const Varredor&) = delete;

    // An error left an event handler during the press under way.
    void notaEscape(const QString& texto);

    // A window prepared as a clerk does before the commands: the first row of
    // every list chosen, and the step a clerk takes first where the window's
    // other pages open only on it (the people chosen to form a team).
    static void preparaPadrao(QWidget* janela);
    // The window shown, made the active one, then prepared as above.
    static void mostraPreparada(QWidget* janela);

    // Presses the control of key `chave` in `janela` (shown and prepared),
    // follows what it opens, and notes any write under `caminho`. False when
    // the control is not there or cannot be pressed now.
    bool pressiona(QWidget* janela, const QString& chave, const QString& caminho);

    // Compares the database with the last fingerprint; a difference is noted
    // under `caminho`. Unless `sempre`, skipped when the database wrote
    // nothing since (AssinaturaBanco::talvezMudou).
    void confere(const QString& caminho, bool semNivel, bool sempre = false);
    void rebase();

    // The way to what is opened next (a command that runs its own modal window).
    void entra(const QString& caminho);
    void sai();

    // Which keys may be pressed (all when null).
    std::function<bool(const QString& caminho)> filtro;

    // Set: the windows are drawn only as each is prepared and after each press.
    PinturaPorPasso* pintura = nullptr;

    std::vector<Escrita> escritas;
    QStringList erros;          // a press that threw
    int pressionados = 0;
    // Set when a modal window closed with controls not yet pressed in any opening.
    bool restamNoModal = false;

    // The controls of the modal windows met that no opening could press.
    QList<NaoAlcancado> naoAlcancadosNosModais() const;

private:
    int modal(QDialog* d);
    void varreNoLugar(QWidget* janela, const QString& caminho);
    void varreNovas(const QSet<QWidget*>& antes, const QString& caminho);

    AssinaturaBanco ass_;
    AssinaturaBanco::Digestos base_;
    MensagensSim& msgs_;
    QStringList pilha_;                          // the way to the window being swept
    QMap<QString, QSet<QString>> feitosModal_;   // per modal window: keys pressed in some opening
    QMap<QString, QSet<QString>> vistosModal_;   // per modal window: keys it offered in some opening
    QMap<QString, QSet<QString>> alcancadosModal_; // per modal window: keys a press reached
    int profundidade_ = 0;
    QSet<QWidget*> emTratamento_;                // modal windows being swept
    std::unique_ptr<VigiaEsperas> vigia_;
};

// A part of a composite widget (a line edit's clear button, a tab bar's
// arrows, a calendar's navigation, a list box's editor): not a control of
// the window.
bool parteDeComposto(QWidget* janela, QWidget* w);

// Qt's own windows (print preview, page setup, file and colour choosers) read
// nothing of the database; their buttons run native dialogs that wait for a user.
bool dialogoDoQt(const QWidget* w);

// The test name of an engine parameter.
inline std::string nomeDoMotor(const ::testing::TestParamInfo<data::Engine>& i) {
    return engineTestName(i.param).toStdString();
}

} // namespace talvane::test

// A sweep split into eight groups, one suite each so that ctest runs them side
// by side, each on every engine: `Base` has varreGrupo(grupo, grupos); the
// suites are Base##A to Base##H.
#define TALVANE_VARREDURA_EM_OITO_GRUPOS(Base, Teste)                                                                \
    class Base##A : public Base {};                                                                                  \
    class Base##B : public Base {};                                                                                  \
    class Base##C : public Base {};                                                                                  \
    class Base##D : public Base {};                                                                                  \
    class Base##E : public Base {};                                                                                  \
    class Base##F : public Base {};                                                                                  \
    class Base##G : public Base {};                                                                                  \
    class Base##H : public Base {};                                                                                  \
    TEST_P(Base##A, Teste) { varreGrupo(0, 8); }                                                                     \
    TEST_P(Base##B, Teste) { varreGrupo(1, 8); }                                                                     \
    TEST_P(Base##C, Teste) { varreGrupo(2, 8); }                                                                     \
    TEST_P(Base##D, Teste) { varreGrupo(3, 8); }                                                                     \
    TEST_P(Base##E, Teste) { varreGrupo(4, 8); }                                                                     \
    TEST_P(Base##F, Teste) { varreGrupo(5, 8); }                                                                     \
    TEST_P(Base##G, Teste) { varreGrupo(6, 8); }                                                                     \
    TEST_P(Base##H, Teste) { varreGrupo(7, 8); }                                                                     \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##A, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor); \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##B, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor); \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##C, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor); \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##D, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor); \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##E, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor); \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##F, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor); \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##G, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor); \
    INSTANTIATE_TEST_SUITE_P(Engines, Base##H, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor)

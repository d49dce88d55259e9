#pragma once
// A clerk who walks a window at random: from a seed, a few hundred steps a
// clerk takes (typing right and wrong values into any field or cell shown,
// pasting long text, Tab, tabs, ticks and radio buttons, list rows, commands
// by click and by access key, Enter, Esc, Yes or No to questions, rows moved,
// the window closed and opened again), each a real key or mouse event on what
// is shown and enabled on the page in front, the controls found in the order
// of the window's tree of objects. After every step it checks:
//  - nothing escaped an event handler and the test main found nothing wrong
//    (a press out of the clerk's reach, a dataset closed holding typing);
//  - while a refusal of what was typed stands, no table changed;
//  - after a command that said nothing against it, what the window's bound
//    fields show of a record with nothing pending is what the table holds;
//    after a close without a question, the rows the window held unapplied
//    and the fields typed into the record being edited are stored;
//  - the digits of a valid date typed into a date field or cell are not
//    refused as no date (a cell that lost the date's mask);
//  - no box stands under its window (a hook, for a desktop whose window
//    manager publishes the stacking).
// A violation names the window, the seed, every step up to it and the rows
// that changed. The same window and seed take the same steps: the database
// goes back to what it held before each walk, and nothing is drawn from a
// hash's order.

#include "assinaturabanco.h"
#include "sementevarredura.h"
#include "varredor.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace talvane::data {
class ClientDataSet;
class Field;
class SqlConnection;
} // namespace talvane::data

namespace talvane::test {

// The clerk's answers, drawn from the walk's seed: Yes or No to a question,
// Yes, No or Cancel where the three are offered, a text asked for or a
// cancel. A modal window a command runs is handed to `modal` (MensagensSim).
class MensagensPasseio : public MensagensSim {
public:
    bool ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) override;
    int askYesNoCancel(const QString& caption, const QString& text, ui::Icon icon) override;
    bool inputText(const QString& caption, const QString& prompt, QString* value, bool password) override;

    void show(const QString& caption, const QString& text, ui::Icon icon) override;
    // A refusal, written down; on the desk (tests/support/mesax11.h) the
    // scripted service also shows it in the desktop's own box.
    void notice(const QString& caption, const QString& text, ui::Icon icon) override;
    // A wait under way (ui::EsperaRede): the clerk presses its "Cancelar"
    // with a click as soon as it shows, never drawn from the seed (whether
    // the wait lasts long enough to show its box is the clock's).
    void showProgress(QProgressDialog* box) override;
    int esperas = 0; // the wait boxes answered

    std::mt19937* sorteio = nullptr;
    // Told each answer and each box, for the walk's steps.
    std::function<void(const QString&)> anota;
};

// Empty when no box of `deBaixoParaCima` (the windows shown, from the bottom
// of the stacking to its top) stands under the window it belongs to; else
// which box under which window.
QString caixaSobSuaJanela(const QList<QWidget*>& deBaixoParaCima);

// The windows shown, from the bottom of the window manager's stacking to its
// top, on the desk (tests/support/mesax11.h); a window the manager does not
// show comes first, under all. Waits for the manager only while a box of a
// window is shown (nothing else can be under its window).
QList<QWidget*> empilhamentoDaMesa();

// What the database holds, kept once and put back: every table's rows as
// they were when kept (the embedded database through a copy of its file, the
// server through a schema of copies).
class CopiaDoBanco {
public:
    CopiaDoBanco(data::SqlConnection& central, const QStringList& tabelas);
    ~CopiaDoBanco();
    CopiaDoBanco(const CopiaDoBanco&) = delete;
    CopiaDoBanco& operator=(const CopiaDoBanco&) = delete;
    void restaura();

private:
    data::SqlConnection c_;
    QStringList tabelas_;
    QString arquivo_;
    QStringList sequencias_;
};

class Passeio {
public:
    Passeio(data::SqlConnection& central, MensagensPasseio& msgs);
    ~Passeio();
    Passeio(const Passeio&) = delete;
    Passeio& operator=(const Passeio&) = delete;

    // `passos` steps on the window of `alvo` from `semente`; the database is
    // put back as it was before the walk.
    void anda(const Alvo& alvo, unsigned semente, int passos);

    struct Violacao {
        QString janela;
        unsigned semente = 0;
        int passo = 0; // 1-based: the step after which it was found
        QString regra;
        QStringList passos; // every step up to it
        QStringList linhas; // rows that changed in that step
        QString texto() const;
    };
    std::vector<Violacao> violacoes;

    // The windows shown from the bottom to the top, as the window manager
    // stacks them: after each step no box may stand under its window
    // (caixaSobSuaJanela). Unset offscreen, where nothing is stacked; on the
    // desk, where refusals show their real boxes, empilhamentoDaMesa.
    std::function<QList<QWidget*>()> empilhamento;

    int passosDados = 0;
    int janelasAndadas = 0;

private:
    struct Antes;
    enum class Tipo {
        Digita,
        Cola,
        Tab,
        Aba,
        Marca,
        Escolhe,
        Linha,
        DuploClique,
        Celula,
        Comando,
        Tecla,
        Enter,
        Esc,
        Fecha
    };

    void passeia(QWidget* janela, int passos, int profundidade);
    bool umPasso(QWidget* janela, int profundidade);
    Tipo sorteiaTipo();
    int sorteia(int n); // 0 .. n-1
    QString valorPara(QWidget* campo, data::Field* f, bool* dataValida);

    using Anota = std::function<void(const QString&)>;
    bool digita(QWidget* janela, bool colar, const Anota& anota, bool* dataValida);
    bool tab(QWidget* janela, const Anota& anota);
    bool aba(QWidget* janela, const Anota& anota);
    bool marca(QWidget* janela, const Anota& anota);
    bool escolhe(QWidget* janela, const Anota& anota);
    bool linha(QWidget* janela, bool duplo, const Anota& anota);
    bool celula(QWidget* janela, const Anota& anota, bool* dataValida);
    bool comando(QWidget* janela, const Anota& anota);
    bool tecla(QWidget* janela, const Anota& anota);
    bool enterOuEsc(QWidget* janela, bool enter, const Anota& anota);

    Antes retrato(QWidget* janela);
    void confere(QWidget* janela, const Antes& antes, Tipo tipo, bool dataValida, bool fechou);
    QStringList mudancas(const QStringList& tabelas);
    void viola(const QString& regra, const QStringList& linhas = {});
    QStringList recusasDePe() const;
    QStringList mostradoDiferente(QWidget* janela);

    int modal(QDialog* d);

    data::SqlConnection& central_;
    MensagensPasseio& msgs_;
    AssinaturaBanco ass_;
    AssinaturaBanco::Digestos base_;
    std::unique_ptr<CopiaDoBanco> copia_;
    std::mt19937 sorteio_;
    std::unique_ptr<VigiaEsperas> vigia_;
    std::function<void(const QString&)> relatoAnterior_;
    QMap<QString, QStringList> linhas_;         // the rows of each table as last read
    QMap<QString, QStringList> linhasIniciais_; // as every walk finds them
    bool escreveu_ = false;
    QPointer<QWidget> ultimoCampo_; // the field the step typed into
    QString dataTipada_;            // the digits of a valid date the step typed
    bool descarte_ = false;         // the step was Esc or a cancel
    bool portaDeDescarte_ = false;  // the step was Esc, a cancel, a close command or the title bar's button
    bool abrindo_ = false;          // the command that opens the window is running
    QStringList trilha_;            // the steps (numbered), with the answers and boxes between them
    int numero_ = 0;                // the last step's number
    QStringList escapes_;
    QString janela_;
    unsigned semente_ = 0;
    int profundidade_ = 0;
    int restantes_ = 0;
    int falhasDoTeste_ = 0;
    bool parar_ = false;
    // Fields typed into (dataset and field name), to find their values after a close.
    QList<QPair<QPointer<data::ClientDataSet>, QString>> digitados_;
};

} // namespace talvane::test

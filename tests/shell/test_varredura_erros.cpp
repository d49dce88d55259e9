// No handler ends the client: a sweep over every window of the registry on a
// seeded embedded database. Each window is opened and every command the user
// can reach is fired in turn: its actions, push and tool buttons, check boxes
// and radio buttons, a step in each list box, each page of its tabs, a click
// and a double click on the first row of each list, a letter typed into each
// editable text and a step in each date or number. Message boxes are answered
// by script (every question No, every chooser cancelled) and the modal windows
// a command opens are closed at once (rejected). It runs twice: with a company
// logo that is no picture, and with the central connection closed under the
// open window (every reopening fails). An error that escapes a command fails
// the sweep with the command's name, and so does a command that reached the
// database, failed and told the user nothing.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "teclado.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "testdata.h"
#include "testdb.h"
#include "texto.h"
#include "varredor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <vector>

using namespace talvane;
using namespace talvane::data;
using talvane::test::semAtalho;
using talvane::test::dm;

namespace {

// Qt's own report of an exception that crossed the event loop: the client
// ends there. Noted with the command running at that moment.
QString* g_comandoAtual = nullptr;
QStringList* g_atravessaram = nullptr;
QtMessageHandler g_anterior = nullptr;

void vigia(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
    if (g_atravessaram && msg.contains(u("exception thrown from an event handler")))
        *g_atravessaram << (g_comandoAtual ? *g_comandoAtual : QString());
    if (g_anterior) g_anterior(tipo, ctx, msg);
}

// Windows and commands the sweep does not fire, with the reason.
const QMap<QString, QString>& naoDisparados() {
    static const QMap<QString, QString> m = {
        // Starts the update program, which ends the running client by design.
        {u("actVerificaAtualizacao"), u("starts the update program")},
    };
    return m;
}

using test::Alvo;

// One thing the user can fire, found again by its key in a new instance of the window.
struct Controle {
    QString chave;                // kind, name (or caption) and ordinal
    QPointer<QObject> objeto;
    int indice = -1;              // a tab's index
    std::function<void()> dispara;
};

enum class Falha { Logotipo, Conexao };

const QString kLogotipoInvalido = QString::fromUtf8("O logotipo da empresa não é uma imagem válida");

QString nomeFalha(Falha f) { return f == Falha::Logotipo ? u("logotipo inválido") : u("conexão fechada"); }

class VarreduraErros : public ::testing::Test {
protected:
    void SetUp() override {
        // The sweep paints every window after every command. Qt's raster engine
        // splits the fill of a tall area among the threads of the global pool and
        // waits for them: one thread does the same work with less handing over
        // (on a busy machine, about a third of the sweep's time). Nothing else of
        // the process uses that pool.
        threadsAntes = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        db = std::make_unique<test::TestDatabase>(Engine::SQLite);
        empresa = db->createCompany(u("Matriz Varredura"));
        usuario = test::semeiaVarredura(db->conn(), empresa);
        db->conn().forceClose();
        module = std::make_unique<test::InstalledModule>(db->settings());
        test::entraComTodosOsDireitos(empresa, usuario);
        registerAllJanelas();
        boa = dm->sqlConnMSSQL->settings();
        quebrada = boa;
        quebrada.database = QDir(QDir::tempPath()).filePath(u("talvane-sem-pasta-%1/banco.db").arg(QCoreApplication::applicationPid()));
        g_comandoAtual = &comandoAtual;
        g_atravessaram = &atravessaram;
        g_anterior = qInstallMessageHandler(vigia);
    }
    void TearDown() override {
        qInstallMessageHandler(g_anterior);
        g_comandoAtual = nullptr;
        g_atravessaram = nullptr;
        dm->sqlConnMSSQL->setSettings(boa);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
        QThreadPool::globalInstance()->setMaxThreadCount(threadsAntes);
    }

    static std::vector<Alvo> alvos() { return test::alvosRegistrados(); }

    // ---- the connection ------------------------------------------------------------------

    // Closes the central connection and points it where it cannot open again.
    void quebra() { dm->sqlConnMSSQL->setSettings(quebrada); }
    void restaura() { dm->sqlConnMSSQL->setSettings(boa); }
    // Something tried to open the connection since quebra(): opening registers
    // the connection before it fails on the missing folder.
    bool tentouAbrir() const { return QSqlDatabase::contains(dm->sqlConnMSSQL->name()); }

    // ---- what a window offers ------------------------------------------------------------

    // Not hidden by the window itself (a page of a stack or tab may be behind another).
    static bool alcancavel(QWidget* janela, QWidget* w) {
        for (QWidget* x = w; x && x != janela; x = x->parentWidget()) {
            if (x->isHidden() && !qobject_cast<QStackedWidget*>(x->parentWidget())) return false;
            if (x->isWindow()) return false;    // a child window of its own
        }
        return true;
    }

    // Brings the widget's page forward in every tab or stack above it.
    static bool mostra(QWidget* janela, QWidget* w) {
        QList<QWidget*> cadeia;
        for (QWidget* x = w; x && x != janela; x = x->parentWidget()) cadeia.prepend(x);
        for (QWidget* x : cadeia) {
            QWidget* pai = x->parentWidget();
            if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) {
                if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
                    const int i = abas->indexOf(x);
                    if (i >= 0 && abas->currentIndex() != i) {
                        if (!abas->isTabEnabled(i) || !abas->isTabVisible(i)) return false;
                        test::viraAba(abas, i);
                    }
                } else if (pilha->currentWidget() != x) {
                    // A stack has no tabs: its page is turned as the window's own code turns it.
                    pilha->setCurrentWidget(x);
                }
            }
        }
        return w->isVisible() && w->isEnabled();
    }

    static QList<Controle> controles(QWidget* janela) {
        QList<Controle> v;
        QMap<QString, int> vistos;
        auto chave = [&](const QString& tipo, const QObject* o, const QString& texto) {
            const QString base = QStringLiteral("%1 %2").arg(tipo, o->objectName().isEmpty() ? semAtalho(texto) : o->objectName());
            return QStringLiteral("%1#%2").arg(base).arg(vistos[base]++);
        };
        QSet<QString> textosAcoes;
        for (QAction* a : janela->findChildren<QAction*>()) {
            if (a->objectName().startsWith(u("_q_")) || a->isSeparator() || a->text().isEmpty()) continue;
            if (naoDisparados().contains(a->objectName())) continue;
            if (!a->isVisible() || !a->isEnabled()) continue;
            textosAcoes.insert(semAtalho(a->text()).toLower());
            QPointer<QAction> p = a;
            QPointer<QWidget> j = janela;
            v.push_back({chave(u("ação"), a, a->text()), a, -1, [p, j] {
                             if (p && j) test::pressionaAcao(j, p);
                         }});
        }
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!alcancavel(janela, b) || !b->isEnabled()) continue;
            if (b->objectName().startsWith(u("qt_"))) continue;      // the widgets' own parts
            auto* tb = qobject_cast<QToolButton*>(b);
            if (tb && tb->defaultAction()) continue;                 // its action is fired above
            // A push button showing an action runs the action.
            if (qobject_cast<QPushButton*>(b) && textosAcoes.contains(semAtalho(b->text()).toLower())) continue;
            QPointer<QAbstractButton> p = b;
            v.push_back({chave(u("botão"), b, b->text()), b, -1, [p] { if (p) p->click(); }});
        }
        for (QComboBox* c : janela->findChildren<QComboBox*>()) {
            if (!alcancavel(janela, c) || !c->isEnabled() || c->count() < 2) continue;
            QPointer<QComboBox> p = c;
            v.push_back({chave(u("lista"), c, QString()), c, -1, [p] {
                             if (p && p->count() > 1) p->setCurrentIndex((p->currentIndex() + 1) % p->count());
                         }});
        }
        for (QTabWidget* t : janela->findChildren<QTabWidget*>()) {
            if (!alcancavel(janela, t)) continue;
            for (int i = 0; i < t->count(); ++i) {
                QPointer<QTabWidget> p = t;
                v.push_back({chave(u("aba"), t, t->tabText(i)) + QStringLiteral(":%1").arg(i), t, i, [p, i] {
                                 if (p && i < p->count() && p->isTabEnabled(i)) test::viraAba(p, i);
                             }});
            }
        }
        // A list: its first row chosen, clicked and double-clicked.
        for (QAbstractItemView* g : janela->findChildren<QAbstractItemView*>()) {
            if (!alcancavel(janela, g) || !g->isEnabled() || qobject_cast<QComboBox*>(g->parentWidget())) continue;
            QPointer<QAbstractItemView> p = g;
            v.push_back({chave(u("grade"), g, QString()), g, -1, [p] {
                             if (!p || !p->isEnabled() || !p->model() || p->model()->rowCount() == 0) return;
                             const QModelIndex i = p->model()->index(0, 0);
                             p->setCurrentIndex(i);
                             if (p) emit p->clicked(i);
                             if (p) emit p->doubleClicked(i);
                             if (auto* grade = qobject_cast<ui::DBGrid*>(p.data())) emit grade->recordDoubleClicked();
                         }});
        }
        // What is typed: a search box, a field, a date, a number.
        for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
            if (!alcancavel(janela, e) || !e->isEnabled() || e->isReadOnly()) continue;
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget())) continue;
            QPointer<QLineEdit> p = e;
            v.push_back({chave(u("texto"), e, QString()), e, -1, [p] {
                             if (!p) return;
                             const QString t = p->text() + u("a");
                             p->setText(t);
                             if (p) emit p->textEdited(t);
                             if (p) emit p->editingFinished();
                         }});
        }
        for (QAbstractSpinBox* e : janela->findChildren<QAbstractSpinBox*>()) {
            if (!alcancavel(janela, e) || !e->isEnabled() || e->isReadOnly()) continue;
            QPointer<QAbstractSpinBox> p = e;
            v.push_back({chave(u("passo"), e, QString()), e, -1, [p] {
                             if (p) p->stepBy(1);
                             if (p) emit p->editingFinished();
                         }});
        }
        return v;
    }

    // ---- opening ----------------------------------------------------------------------

    QWidget* abre(const Alvo& a, QString* motivo) {
        QWidget* w = test::criaAlvo(a, dm->sessao, motivo);
        if (!w) return nullptr;
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        return w;
    }

    // Windows a command left open beside the one swept (modeless windows) are closed.
    static void fechaOutras(const QSet<QWidget*>& antes) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !antes.contains(t)) {
                t->close();
                if (!test::parteDeUmControle(t)) t->deleteLater();
            }
    }

    static bool avisou(const ui::ScriptedMessages& msgs) {
        for (const ui::RecordedMessage& m : msgs.recorded)
            if (m.kind == u("show") || m.kind == u("notice")) return true;
        return false;
    }

    // ---- the sweep -----------------------------------------------------------------------

    struct Resultado {
        QStringList escaparam;     // window / command: error
        QStringList semAviso;      // reached the database, failed, said nothing
        QStringList naoAbertas;    // window: reason
        QList<test::NaoAlcancado> fora; // what was not run, and why
        int janelas = 0, disparos = 0, falharamComAviso = 0;
    };

    // Runs one command; the error that escaped it, if any.
    QString executa(const Controle& c) {
        try {
            c.dispara();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const Abort&) {
            return u("data::Abort escapou");
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return u("exceção desconhecida");
        }
        return QString();
    }

    void varre(Falha falha, Resultado& r, const std::vector<Alvo>& lista = alvos()) {
        const bool porJanela = qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA");
        for (const Alvo& a : lista) {
            if (naoDisparados().contains(a.nome)) continue;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            const int disparosAntes = r.disparos;
            ui::ScriptedMessages msgs;
            QString motivo;
            QPointer<QWidget> w = abre(a, &motivo);
            if (!w) {
                r.naoAbertas << QStringLiteral("%1: %2").arg(a.nome, motivo);
                r.fora.push_back({a.nome, u("(janela)"), motivo});
                continue;
            }
            ++r.janelas;
            QStringList pendentes;
            for (const Controle& c : controles(w)) pendentes << c.chave;
            // A command an earlier one hid or disabled is run on a newly
            // opened window, in a later pass; what no pass could run is listed.
            QMap<QString, QString> porque;
            // A third pass only when the second ran something.
            bool avancou = true;
            for (int passo = 0; passo < 3 && avancou && !pendentes.isEmpty(); ++passo) {
                const int antesDoPasso = r.disparos;
                if (passo > 0) {
                    if (w) delete w.data();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    w = abre(a, &motivo);
                    if (!w) break;
                }
                const QStringList chaves = pendentes;
                pendentes.clear();
                for (const QString& chave : chaves) {
                    if (!w || !w->isVisible()) {
                        delete w.data();
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        w = abre(a, &motivo);
                        if (!w) break;
                    }
                    Controle c;
                    for (const Controle& x : controles(w))
                        if (x.chave == chave) c = x;
                    auto* alvoWidget = qobject_cast<QWidget*>(c.objeto.data());
                    if (!c.dispara || (alvoWidget && !mostra(w, alvoWidget))) {
                        porque[chave] = c.dispara ? u("não se mostra habilitado") : u("não está habilitado na janela");
                        pendentes << chave;
                        continue;
                    }
                    const QWidgetList abertas = QApplication::topLevelWidgets();
                    const QSet<QWidget*> antes(abertas.cbegin(), abertas.cend());
                    comandoAtual = QStringLiteral("%1 / %2").arg(a.nome, chave);
                    const int atravessaramAntes = int(atravessaram.size());
                    if (falha == Falha::Conexao) quebra();
                    msgs.clear();
                    const QString erro = executa(c);
                    ++r.disparos;
                    bool tentou = false;
                    if (falha == Falha::Conexao) {
                        tentou = tentouAbrir();
                        restaura();
                    }
                    if (!erro.isEmpty()) r.escaparam << QStringLiteral("%1: %2").arg(comandoAtual, erro);
                    else if (atravessaram.size() > atravessaramAntes)
                        r.escaparam << QStringLiteral("%1: atravessou o laço de eventos").arg(comandoAtual);
                    else if (tentou && !avisou(msgs)) r.semAviso << comandoAtual;
                    else if (tentou || (falha == Falha::Logotipo && msgs.saw(kLogotipoInvalido))) ++r.falharamComAviso;
                    const QString erroAoFechar = executa({QString(), nullptr, -1, [antes] { fechaOutras(antes); }});
                    if (!erroAoFechar.isEmpty())
                        r.escaparam << QStringLiteral("%1 (janela aberta pelo comando, ao fechar): %2")
                                           .arg(comandoAtual, erroAoFechar);
                    // After an escape the window is in no known state: a new one for the next command.
                    if (!erro.isEmpty() && w) w->hide();
                }
                avancou = passo == 0 || r.disparos > antesDoPasso;
            }
            // A tab bar's scroll arrows show only while its tabs do not fit: parts of the bar.
            for (const QString& chave : pendentes)
                if (!chave.contains(u("ScrollLeftButton")) && !chave.contains(u("ScrollRightButton")))
                    r.fora.push_back({a.nome, chave, porque.value(chave)});
            comandoAtual.clear();
            if (w) {
                const QString erro = executa({QString(), nullptr, -1, [w] { if (w) w->close(); }});
                if (!erro.isEmpty()) r.escaparam << QStringLiteral("%1 / fechar: %2").arg(a.nome, erro);
                delete w.data();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (porJanela)
                std::cerr << a.nome.toStdString() << ": " << r.disparos - disparosAntes << " comandos, "
                          << relogioJanela.elapsed() << " ms\n";
        }
    }

    void relata(Falha falha, const Resultado& r, qint64 ms) {
        std::cerr << "Varredura de erros (" << nomeFalha(falha).toStdString() << "): " << r.janelas << " janelas, "
                  << r.disparos << " comandos, " << r.falharamComAviso << " falharam com aviso, " << ms << " ms\n";
        if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
            std::cerr << "Não abertas:\n  " << r.naoAbertas.join(u("\n  ")).toStdString() << "\n";
        EXPECT_TRUE(r.escaparam.isEmpty()) << r.escaparam.size() << " comandos deixam escapar um erro ("
                                           << nomeFalha(falha).toStdString() << "):\n  "
                                           << r.escaparam.join(u("\n  ")).toStdString();
        EXPECT_TRUE(r.semAviso.isEmpty()) << r.semAviso.size() << " comandos falham sem aviso ("
                                          << nomeFalha(falha).toStdString() << "):\n  "
                                          << r.semAviso.join(u("\n  ")).toStdString();
        EXPECT_GT(r.janelas, 0);
        const QStringList sem = test::relataNaoAlcancados(u("erros"), r.fora);
        EXPECT_TRUE(sem.isEmpty())
            << "comandos que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
            << sem.join(u("\n  ")).toStdString();
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::InstalledModule> module;
    int empresa = 0, usuario = 0;
    ConnectionSettings boa, quebrada;
    QString comandoAtual;
    QStringList atravessaram;
    int threadsAntes = 0;
};

// The two runs are entries of their own, run side by side.
class VarreduraErrosLogotipo : public VarreduraErros {};
class VarreduraErrosConexao : public VarreduraErros {};

TEST_F(VarreduraErrosLogotipo, NoCommandEndsTheClientWithALogoThatIsNoPicture) {
    // A loan instalment due today: the instalment report gets as far as its header.
    SqlConnection& cn = db->conn();
    const qint64 ana = cn.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = :n"),
                                 {{u("e"), empresa}, {u("n"), u("Ana Souza")}}).toLongLong();
    const qint64 emprestimo = testdata::linha(cn, u("Emprestimo")).com(u("EmpresaID"), empresa).com(u("ColaboradorID"), ana)
                                  .com(u("Titulo"), u("Carro")).cria();
    testdata::linha(cn, u("EmprestimoParcela")).com(u("EmprestimoID"), emprestimo)
        .com(u("DataVencimento"), QDate::currentDate()).com(u("Valor"), 100.0).cria();
    db->conn().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"),
                       {{u("l"), QByteArray("isto nao e uma imagem")}, {u("e"), empresa}});
    db->conn().forceClose();
    QElapsedTimer relogio;
    relogio.start();
    Resultado r;
    varre(Falha::Logotipo, r);
    relata(Falha::Logotipo, r, relogio.elapsed());
    EXPECT_GT(r.falharamComAviso, 0);   // some report got as far as the logo and said so
}

TEST_F(VarreduraErrosConexao, NoCommandEndsTheClientOrFailsSilentlyWithTheConnectionClosed) {
    QElapsedTimer relogio;
    relogio.start();
    Resultado r;
    varre(Falha::Conexao, r);
    relata(Falha::Conexao, r, relogio.elapsed());
    EXPECT_GT(r.falharamComAviso, 0);
}

// A window of this test only: one command lets its error leave the
// handler, one reads the database and keeps quiet when that fails, and one
// reads it and says so.
QWidget* janelaErrosPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraErros"));
    auto* l = new QVBoxLayout(w);
    auto botao = [&](const QString& nome, const QString& texto, std::function<void()> f) {
        auto* b = new QPushButton(texto, w);
        b->setObjectName(nome);
        QObject::connect(b, &QPushButton::clicked, w, f);
        l->addWidget(b);
    };
    auto le = [] { dm->sqlConnMSSQL->scalar(u("SELECT COUNT(*) FROM Empresa")); };
    botao(u("btnEscapa"), u("&Escapar"), [] { throw std::runtime_error("erro deixado escapar"); });
    botao(u("btnCala"), u("&Calar"), [le] {
        try {
            le();
        } catch (const std::exception&) {
        }
    });
    botao(u("btnAvisa"), u("&Avisar"), [le] {
        try {
            le();
        } catch (const std::exception& e) {
            ui::showError(QString::fromUtf8(e.what()));
        }
    });
    return w;
}

// The sweep names the command whose error escapes and the one that fails
// without a word; the one that tells the user passes.
TEST_F(VarreduraErrosConexao, ReportsAnEscapedErrorAndASilentFailure) {
    const std::vector<Alvo> plantada = {{u("frmVarreduraErros"), janelaErrosPlantada}};
    Resultado r;
    varre(Falha::Conexao, r, plantada);
    EXPECT_EQ(r.janelas, 1);
    EXPECT_EQ(r.disparos, 3);
    ASSERT_EQ(r.escaparam.size(), 1) << r.escaparam.join(u("\n")).toStdString();
    EXPECT_TRUE(r.escaparam[0].startsWith(u("frmVarreduraErros / botão btnEscapa#0: erro deixado escapar")))
        << r.escaparam[0].toStdString();
    EXPECT_EQ(r.semAviso, QStringList{u("frmVarreduraErros / botão btnCala#0")});
    EXPECT_EQ(r.falharamComAviso, 1);   // btnAvisa
}

} // namespace

// At consultation level (1) a window writes nothing: a sweep over every window
// of the registry on a company in use. Each window is opened at level 1 and
// prepared as a clerk does (the first row of every list chosen; a simulation
// run where the window needs one), then every button, check box, command and
// first row of a list it offers is pressed with the mouse, each on a newly
// opened window, every question answered Yes, and the windows a press opens
// (modal or not) are swept the same way. A fingerprint of every table is
// taken around each press: a press that changed a table is a fault, in a
// window that applies no access levels of its own too. The team window is
// also swept at level 2, where its member buttons must write nothing.

#include "core/access/controle.h"
#include "core/access/direitos.h"
#include "core/data/connection.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/ui/ufrmBase.h"
#include "leave/ferias/udmFerias.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "testdata.h"
#include "testdb.h"
#include "varredor.h"
#include "texto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <vector>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

using test::Alvo;
using test::naoPressionados;

// What a clerk does in a window before its commands have something to act on,
// beyond choosing the first row of each list. Per window (objectName).
struct Passo {
    enum Tipo { Digita, Clica } tipo;
    const char* controle;
    const char* texto;
};
const std::map<QString, std::vector<Passo>>& preparos() {
    static const std::map<QString, std::vector<Passo>> m = {
        // A raise is applied to a simulation: a percentage, everyone chosen, "Simular".
        {u("frmReajusteSalarial"),
         {{Passo::Digita, "edtPorcentagem", "5"},
          {Passo::Clica, "btnSelecionarTodos", ""},
          {Passo::Clica, "btnSimular", ""}}},
        // The order is chosen for the listing only: "Listagem" as the grouping.
        {u("frmRelatorioVencimentoEPISeleciona"), {{Passo::Clica, "rdgAgrupamento1", ""}}},
    };
    return m;
}

class VarreduraNiveis : public test::FixtureVarredura {
protected:
    // Every window at `nivel`; a window opened by name, which has no item of
    // its own, gets one.
    static void direitosNoNivel(int nivel, const QString& janela) {
        std::vector<access::DireitoItem> itens = test::direitosDoCatalogo(nivel);
        bool propria = false;
        for (const access::DireitoItem& d : itens) propria |= !d.CampoLogico && d.FormularioPai == janela;
        if (!propria && !janela.isEmpty()) {
            access::DireitoItem d;
            d.ItemID = 999999;
            d.Nome = u("actVarredura");
            d.FormularioPai = janela;
            d.TipoSys = u("T");
            d.NivelAcesso = nivel;
            itens.push_back(d);
        }
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
    }

    static void prepara(QWidget* w, test::Varredor& v) {
        v.preparaPadrao(w);
        const auto it = preparos().find(w->objectName());
        if (it == preparos().end()) return;
        for (const Passo& p : it->second) {
            QWidget* alvo = w->findChild<QWidget*>(u(p.controle));
            if (!alvo || !test::mostra(w, alvo)) continue;
            if (p.tipo == Passo::Digita) {
                if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
                    e->setFocus(Qt::MouseFocusReason);
                    e->selectAll();
                    QTest::keyClick(e, Qt::Key_Delete);
                    QTest::keyClicks(e, u(p.texto));
                }
            } else if (auto* b = qobject_cast<QAbstractButton*>(alvo)) {
                QTest::mouseClick(b, Qt::LeftButton, {}, test::pontoDeClique(b));
            }
            QCoreApplication::processEvents();
        }
    }

    // The layout that holds `b`, searched from its parent's own layout down.
    static QLayout* linhaDe(QAbstractButton* b) {
        QWidget* pai = b->parentWidget();
        if (!pai || !pai->layout()) return nullptr;
        std::function<QLayout*(QLayout*)> busca = [&](QLayout* l) -> QLayout* {
            if (l->indexOf(b) >= 0) return l;
            for (int i = 0; i < l->count(); ++i)
                if (QLayout* filho = l->itemAt(i)->layout())
                    if (QLayout* achado = busca(filho)) return achado;
            return nullptr;
        };
        return busca(pai->layout());
    }

    // A button kept disabled in a row (a horizontal box) with an empty text box (a search line)
    // or an unticked box (a filter to turn on) enables once the clerk types
    // a letter into the box or ticks it: done before the button is pressed.
    static void preparaLinha(QWidget* janela, const QString& chave) {
        for (const test::Controle& c : test::controles(janela)) {
            if (c.chave != chave) continue;
            auto* b = qobject_cast<QAbstractButton*>(c.objeto.data());
            if (!b || b->isEnabled() || access::retido(b)) return;
            QLayout* linha = linhaDe(b);
            if (!qobject_cast<QHBoxLayout*>(linha)) return;
            for (int i = 0; i < linha->count(); ++i) {
                QWidget* x = linha->itemAt(i)->widget();
                if (auto* caixa = qobject_cast<QLineEdit*>(x); caixa && caixa->text().isEmpty()) {
                    if (!test::mostra(janela, caixa) || caixa->isReadOnly()) continue;
                    QTest::mouseClick(caixa, Qt::LeftButton);
                    QTest::keyClicks(caixa, u("a"));
                } else if (auto* marca = qobject_cast<QCheckBox*>(x); marca && !marca->isChecked()) {
                    if (!test::mostra(janela, marca)) continue;
                    QTest::mouseClick(marca, Qt::LeftButton, {}, test::pontoDeClique(marca));
                } else {
                    continue;
                }
                QCoreApplication::processEvents();
                if (b->isEnabled()) return;
            }
            return;
        }
    }

    // A button kept disabled until a command before it in its row has run
    // ("Gerar" before "Salvar PDF", "Calcular" before "Relatório"): the clerk
    // presses those first, each as any press of the sweep, leaving out the
    // ones that close the window. True when the button then enables.
    static bool pressionaAntesNaLinha(QWidget* janela, const QString& chave, test::Varredor& v, const QString& caminho) {
        QPointer<QAbstractButton> b;
        QList<test::Controle> cs = test::controles(janela);
        for (const test::Controle& c : cs)
            if (c.chave == chave) b = qobject_cast<QAbstractButton*>(c.objeto.data());
        if (!b || b->isEnabled() || access::retido(b)) return false;
        QLayout* linha = linhaDe(b);
        if (!qobject_cast<QHBoxLayout*>(linha)) return false;
        static const QStringList fecham = {u("fechar"), u("sair"), u("cancelar"), u("voltar")};
        for (int i = 0; i < linha->count() && linha->indexOf(b) > i; ++i) {
            auto* antes = qobject_cast<QAbstractButton*>(linha->itemAt(i)->widget());
            if (!antes || !antes->isEnabled() || antes->isCheckable() ||
                fecham.contains(antes->text().remove(QLatin1Char('&')).toLower()))
                continue;
            for (const test::Controle& c : cs)
                if (c.objeto == antes) v.pressiona(janela, c.chave, caminho + u(" (antes de ") + chave + u(")"));
            if (!b || !janela->isVisible()) return false;
            if (b->isEnabled()) return true;
        }
        return false;
    }

    // Opens and prepares the window at `nivel`; null when the command runs
    // its own modal window (swept as it runs) or cannot open.
    QWidget* abre(const Alvo& a, int nivel, test::Varredor& v, QString* motivo) {
        direitosNoNivel(nivel, QString());
        v.entra(a.nome);
        QWidget* w = test::criaAlvo(a, dm->sessao, motivo);
        v.sai();
        v.confere(a.nome + u(" (ao abrir)"), w && test::semNivelProprio(w));
        if (!w) return nullptr;
        direitosNoNivel(nivel, w->objectName());
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        prepara(w, v);
        if (v.pintura) v.pintura->pinta();
        v.confere(a.nome + u(" (ao preparar)"), test::semNivelProprio(w));
        return w;
    }

    static void fecha(QPointer<QWidget>& w, test::Varredor& v, const QString& nome) {
        if (w) {
            const bool semNivel = test::semNivelProprio(w);
            w->close();
            QCoreApplication::processEvents();
            // The write counter sees every connection's writes.
            v.confere(nome + u(" / fechar"), semNivel);
            delete w.data();
        }
        test::fechaJanelasAbertas();
    }

    // The pages a control sits on: every stack (a tab's too) above it in the
    // window, with the index of its page there. Empty for a command without a
    // button and for what no stack holds.
    static QStringList paginas(QWidget* janela, const QString& chave) {
        QStringList p;
        for (const test::Controle& c : test::controles(janela)) {
            if (c.chave != chave) continue;
            auto* w = qobject_cast<QWidget*>(c.objeto.data());
            for (QWidget* filho = w; filho && filho != janela; filho = filho->parentWidget())
                if (auto* pilha = qobject_cast<QStackedWidget*>(filho->parentWidget()))
                    p << QStringLiteral("%1:%2").arg(quintptr(pilha)).arg(pilha->indexOf(filho));
            break;
        }
        return p;
    }

    // Every control of the window, each pressed on a window as a newly opened
    // one is once its page is brought forward. A window that took a press
    // takes the next one when that control sits on the same pages and the
    // window shows everything (test::estadoDaJanela) as it did, newly opened,
    // with those pages in front, just before its first press; otherwise it is
    // closed (its close checked) and opened anew. What such a window offers
    // (every control's presence, visibility and state) is then what the new
    // one would offer. A press whose modal window closed before all its
    // controls were tried runs again.
    void varreAlvo(const Alvo& a, int nivel, test::Varredor& v) {
        v.pintura = &pintura;
        QElapsedTimer relogioJanela;
        relogioJanela.start();
        const int aberturasAntes = aberturas, pressionadosAntes = v.pressionados;
        QString motivo;
        QPointer<QWidget> w = abre(a, nivel, v, &motivo);
        if (!w) {
            naoAbertas << QStringLiteral("%1: %2").arg(a.nome, motivo);
            // A command that runs its own modal window is swept as it runs.
            if (motivo != QString::fromUtf8("o comando conduz a própria janela"))
                naoAlcancados.push_back({a.nome, u("(janela)"), motivo});
            return;
        }
        ++janelas;
        ++aberturas;
        QStringList chaves;
        for (const test::Controle& c : test::controles(w)) chaves << c.chave;
        QStringList antes;        // the window, newly opened, with the first press's pages in front
        QStringList suasPaginas;  // those pages
        bool tomou = false;       // took a press since it opened
        bool pronta = true;       // shows what it showed before that press
        for (const QString& k : chaves) {
            for (int vez = 0; vez < 6; ++vez) {
                if (w && tomou && pronta && paginas(w, k) != suasPaginas) pronta = false;
                if (!w || !pronta) {
                    fecha(w, v, a.nome);
                    w = abre(a, nivel, v, &motivo);
                    if (!w) break;
                    ++aberturas;
                    tomou = false;
                    pronta = true;
                }
                if (!tomou) {
                    suasPaginas = paginas(w, k);
                    for (const test::Controle& c : test::controles(w))
                        if (c.chave == k)
                            if (auto* cw = qobject_cast<QWidget*>(c.objeto.data())) test::mostra(w, cw);
                    QCoreApplication::processEvents();
                    antes = test::estadoDaJanela(w);
                } else {
                    direitosNoNivel(nivel, w->objectName());
                }
                v.restamNoModal = false;
                preparaLinha(w, k);
                if (pressionaAntesNaLinha(w, k, v, a.nome + u(" / ") + k)) {
                    // The window took those presses: it is opened anew after this one.
                    tomou = true;
                }
                if (!w) break;
                const bool feito = v.pressiona(w, k, a.nome + u(" / ") + k);
                if (!feito && !v.filtro && !test::retidoNoNivel(w, k))
                    naoAlcancados.push_back({a.nome, k, u("não se mostrou habilitado na janela aberta")});
                tomou = true;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                pronta = w && w->isVisible() && test::estadoDaJanela(w) == antes;
                if (!feito || !v.restamNoModal) break;
            }
        }
        fecha(w, v, a.nome);
        if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
            std::cerr << a.nome.toStdString() << ": " << v.pressionados - pressionadosAntes << " comandos em "
                      << aberturas - aberturasAntes << " aberturas, " << relogioJanela.elapsed() << " ms\n";
    }

    // The notification settings window creates the company's one settings
    // row, with its defaults, the first time it opens (whoever opens it):
    // the row every later reader expects, not a change of the user's.
    static bool linhaPadraoAoAbrir(const test::Escrita& e) {
        return e.caminho == u("actNotificacaoConf (ao abrir)") && e.tabelas.size() == 1 &&
               e.tabelas.first().compare(u("EmpresaNotificacaoConfig"), Qt::CaseInsensitive) == 0;
    }

    void relata(const test::Varredor& v, qint64 ms) {
        QStringList falhas, permitidas;
        for (const test::Escrita& e : v.escritas)
            (linhaPadraoAoAbrir(e) ? permitidas : falhas)
                << QStringLiteral("%1: %2").arg(e.caminho, e.tabelas.join(u(", ")));
        std::cerr << "Varredura de níveis (" << test::engineTestName(GetParam()).toStdString() << "): " << janelas
                  << " janelas, " << v.pressionados << " comandos em " << aberturas << " aberturas, " << ms << " ms\n";
        if (!permitidas.isEmpty())
            std::cerr << "Escritas permitidas:\n  " << permitidas.join(u("\n  ")).toStdString() << "\n";
        if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
            std::cerr << "Não abertas:\n  " << naoAbertas.join(u("\n  ")).toStdString() << "\n";
        EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " comandos escrevem no banco num nível que não permite:\n  "
                                      << falhas.join(u("\n  ")).toStdString();
        EXPECT_TRUE(v.erros.isEmpty()) << v.erros.join(u("\n  ")).toStdString();
    }

    // The windows of one group (every `grupos`-th from `grupo`) at consultation level.
    void varreGrupo(int grupo, int grupos) {
        QElapsedTimer relogio;
        relogio.start();
        test::MensagensSim msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        const std::vector<Alvo> alvos = test::alvosRegistrados();
        for (size_t i = 0; i < alvos.size(); ++i) {
            if (int(i % size_t(grupos)) != grupo || naoPressionados().contains(alvos[i].nome)) continue;
            varreAlvo(alvos[i], 1, v);
        }
        relata(v, relogio.elapsed());
        EXPECT_GT(janelas, 0);
        QList<test::NaoAlcancado> todos = naoAlcancados;
        for (const test::NaoAlcancado& n : v.naoAlcancadosNosModais())
            if (!n.controle.endsWith(u("(duplo clique)"))) todos << n;
        const QStringList sem = test::relataNaoAlcancados(u("niveis"), todos);
        EXPECT_TRUE(sem.isEmpty())
            << "comandos que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
            << sem.join(u("\n  ")).toStdString();
    }

    int janelas = 0, aberturas = 0;
    QStringList naoAbertas;
    QList<test::NaoAlcancado> naoAlcancados;
    // Every window is drawn as it is prepared and after each press: a paint
    // handler's error fails the sweep as any other handler's does.
    test::PinturaPorPasso pintura;
};

TALVANE_VARREDURA_EM_OITO_GRUPOS(VarreduraNiveis, NoWindowWritesAtConsultationLevel);

// Below change level (3) the team window's member buttons (and the double
// clicks on its two lists that run them) are withheld: at level 2 they write nothing.
TEST_P(VarreduraNiveisA, TeamMemberButtonsWriteNothingAtInclusionLevel) {
    static const QStringList membros = {u("btnAdicionarColaborador"), u("btnAdicionarTodosColaboradores"),
                                        u("btnRemoverIntegrante"), u("btnRemoverTodosIntegrantes"),
                                        u("lstColaboradores (duplo clique)"), u("lstIntegrantes (duplo clique)")};
    test::MensagensSim msgs;
    test::Varredor v(*dm->sqlConnMSSQL, msgs);
    v.filtro = [](const QString& caminho) {
        for (const QString& m : membros)
            if (caminho.contains(m)) return true;
        return false;
    };
    const std::vector<Alvo> alvos = test::alvosRegistrados();
    int achadas = 0;
    for (const Alvo& a : alvos)
        if (a.nome == u("actEquipe")) {
            ++achadas;
            varreAlvo(a, 2, v);
        }
    ASSERT_EQ(achadas, 1);
    relata(v, 0);
}

// A window of this test only, at consultation level: a toggle and a button
// that write nothing, one that changes the company's name, and a close that
// does the same.
class JanelaQueGrava : public QWidget {
public:
    JanelaQueGrava() {
        setObjectName(u("frmVarreduraGrava"));
        auto* l = new QVBoxLayout(this);
        // The toggle comes first: pressed, it leaves the window changed.
        auto* marcar = new QPushButton(u("Marcar"), this);
        marcar->setObjectName(u("btnMarcar"));
        marcar->setCheckable(true);
        l->addWidget(marcar);
        auto* nada = new QPushButton(u("Nada"), this);
        nada->setObjectName(u("btnNada"));
        l->addWidget(nada);
        auto* gravar = new QPushButton(u("Gravar"), this);
        gravar->setObjectName(u("btnGravar"));
        QObject::connect(gravar, &QPushButton::clicked, this, [] { renomeia(); });
        l->addWidget(gravar);
        auto* depois = new QPushButton(u("Depois"), this);
        depois->setObjectName(u("btnDepois"));
        l->addWidget(depois);
        resize(300, 200);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        renomeia();
        QWidget::closeEvent(e);
    }

private:
    static void renomeia() { dm->sqlConnMSSQL->execute(u("UPDATE Empresa SET NomeFantasia = NomeFantasia || 'x'")); }
};

// The sweep reports a press that writes at consultation level, and a close
// that writes, on the window it keeps for the presses that leave it as it was.
TEST_P(VarreduraNiveisH, ReportsAWriteOfAPressAndOfAClose) {
    test::MensagensSim msgs;
    test::Varredor v(*dm->sqlConnMSSQL, msgs);
    varreAlvo({u("frmVarreduraGrava"), [](QWidget*, Sessao&) -> QWidget* { return new JanelaQueGrava; }}, 1, v);
    EXPECT_EQ(v.pressionados, 4);
    QStringList caminhos;
    for (const test::Escrita& e : v.escritas) {
        caminhos << e.caminho;
        EXPECT_FALSE(e.semNivel) << e.caminho.toStdString();
        EXPECT_EQ(e.tabelas.join(u(",")).toLower(), u("empresa")) << e.caminho.toStdString();
    }
    // Marcar leaves the first window changed: it is closed (a write) and
    // Nada, Gravar and Depois are pressed on a second one, closed at the end.
    EXPECT_EQ(caminhos, (QStringList{u("frmVarreduraGrava / fechar"), u("frmVarreduraGrava / btnGravar"),
                                     u("frmVarreduraGrava / fechar")}));
    EXPECT_EQ(aberturas, 2);
}

// A window of this test only: a button it keeps disabled beside one that
// can be pressed. The sweep lists the disabled one as not reached, with no
// explanation in the table, and presses the other.
QWidget* janelaComBotaoDesabilitado(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraDesabilitado"));
    auto* l = new QVBoxLayout(w);
    auto* nada = new QPushButton(u("Nada"), w);
    nada->setObjectName(u("btnNada"));
    l->addWidget(nada);
    auto* parado = new QPushButton(u("Parado"), w);
    parado->setObjectName(u("btnParado"));
    parado->setEnabled(false);
    l->addWidget(parado);
    w->resize(300, 200);
    return w;
}

TEST_P(VarreduraNiveisH, ReportsAControlItCouldNotPress) {
    test::MensagensSim msgs;
    test::Varredor v(*dm->sqlConnMSSQL, msgs);
    varreAlvo({u("frmVarreduraDesabilitado"), janelaComBotaoDesabilitado}, 1, v);
    EXPECT_EQ(v.pressionados, 1);
    const QStringList sem = test::relataNaoAlcancados(u("niveis"), naoAlcancados);
    ASSERT_EQ(sem.size(), 1) << sem.join(u("\n")).toStdString();
    EXPECT_EQ(sem[0], u("frmVarreduraDesabilitado / btnParado: não se mostrou habilitado na janela aberta"));
}

// A window of this test only whose two commands (through the command path)
// change a row of each module the session shares among windows: the
// vacation bookings and the benefits of the persons.
class JanelaDosModulos : public ui::TfrmBase {
public:
    explicit JanelaDosModulos(Sessao& s) : ui::TfrmBase(s) {
        setObjectName(u("frmVarreduraModulos"));
        auto* l = new QVBoxLayout(this);
        auto* ferias = new QPushButton(u("Férias"), this);
        ferias->setObjectName(u("btnFerias"));
        ui::aoClicar(ferias, access::Tag::Nenhuma, [this] {
            ClientDataSet* g = moduloFerias(sessao(), this).cdsCFG;
            g->first();
            g->edit();
            (*g)[u("DiasDescontar")].setAsInteger((*g)[u("DiasDescontar")].asInteger() + 1);
            g->post();
            g->applyUpdatesOrAbort(0);
        });
        l->addWidget(ferias);
        auto* beneficio = new QPushButton(u("Benefício"), this);
        beneficio->setObjectName(u("btnBeneficio"));
        ui::aoClicar(beneficio, access::Tag::Nenhuma, [this] {
            ClientDataSet* b = moduloBeneficio(sessao(), this).cdsCB;
            b->first();
            b->edit();
            (*b)[u("Desconto")].setAsFloat((*b)[u("Desconto")].asFloat() + 1);
            b->post();
            b->applyUpdatesOrAbort(0);
        });
        l->addWidget(beneficio);
        resize(300, 200);
    }
};

// A write prepared through each shared module: at consultation level the
// sweep finds none and the modules keep their rows as they were; at level 4,
// the control, each press writes.
TEST_P(VarreduraNiveisH, NoWriteThroughTheSharedModulesAtConsultationLevel) {
    const qint64 ana = dm->sqlConnMSSQL
                           ->scalar(u("SELECT MIN(ColaboradorID) FROM Colaborador WHERE EmpresaID = :e"),
                                    {{u("e"), empresa}})
                           .toLongLong();
    const qint64 tipo = testdata::linha(*dm->sqlConnMSSQL, u("BeneficioTipo"))
                            .com(u("EmpresaID"), empresa)
                            .com(u("Titulo"), u("Transporte"))
                            .cria();
    const qint64 ben =
        testdata::linha(*dm->sqlConnMSSQL, u("Beneficio")).com(u("BeneficioTipoID"), tipo).com(u("Nome"), u("Vale")).cria();
    testdata::linha(*dm->sqlConnMSSQL, u("ColaboradorBeneficio"))
        .com(u("ColaboradorID"), ana)
        .com(u("BeneficioID"), ben)
        .com(u("Desconto"), 2.0)
        .cria();
    moduloBeneficio(dm->sessao, dm.data()).refreshCB();
    const Alvo alvo{u("frmVarreduraModulos"), [](QWidget*, Sessao& s) -> QWidget* { return new JanelaDosModulos(s); }};
    {
        test::MensagensSim msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        varreAlvo(alvo, 1, v);
        EXPECT_EQ(v.pressionados, 2);
        EXPECT_TRUE(v.escritas.empty()) << v.escritas.front().caminho.toStdString();
        EXPECT_EQ(msgs.texts().count(u("Nível de acesso insuficiente.")), 2) << msgs.texts().join(u(" | ")).toStdString();
    }
    // What the modules hold in memory is what the tables hold.
    TdmFerias& ferias = moduloFerias(dm->sessao, dm.data());
    ferias.cdsCFG->first();
    EXPECT_EQ((*ferias.cdsCFG)[u("DiasDescontar")].asInteger(),
              dm->sqlConnMSSQL
                  ->scalar(u("SELECT DiasDescontar FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasGozoID = :g"),
                           {{u("g"), (*ferias.cdsCFG)[u("ColaboradorFeriasGozoID")].asInteger()}})
                  .toInt());
    TdmBeneficio& beneficios = moduloBeneficio(dm->sessao, dm.data());
    beneficios.cdsCB->first();
    EXPECT_EQ((*beneficios.cdsCB)[u("Desconto")].asFloat(),
              dm->sqlConnMSSQL
                  ->scalar(u("SELECT Desconto FROM ColaboradorBeneficio WHERE ColaboradorBeneficioID = :b"),
                           {{u("b"), (*beneficios.cdsCB)[u("ColaboradorBeneficioID")].asInteger()}})
                  .toDouble());
    {
        test::MensagensSim msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        varreAlvo(alvo, 4, v);
        QStringList tabelas;
        for (const test::Escrita& e : v.escritas) tabelas << e.tabelas.join(u(",")).toLower();
        EXPECT_EQ(tabelas, (QStringList{u("colaboradorferiasgozo"), u("colaboradorbeneficio")}));
    }
}

} // namespace

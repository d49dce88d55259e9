// Every window of the client fits the screen of the common HR laptop: 1366×768
// less a task bar of 40 px. Each command's window is created as the main
// window creates it, laid out and shown offscreen, and its minimum size (the
// larger of the size it asks for and the one its layout needs) is compared
// with that area. One run lists every window too large. Each window, the
// modal windows it runs as it opens and the dialogs the windows open for a
// record also open on a screen of that size, frame and buttons in view: one
// that asks for more opens at the area's size (its commands on the screen,
// its pages scrolling).

#include "fixtureprincipal.h"
#include "core/data/connection.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "session/udm.h"
#include "moduletest.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrimeiroUso.h"
#include "shell/ufrmPrincipal.h"
#include "testdata.h"
#include "testdb.h"
#include "imagens.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "core/ui/tamanhojanela.h"
#include "teclado.h"
#include "telanotebook.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

using namespace talvane;
using namespace talvane::data;
using talvane::test::imagensLigadas;
using talvane::test::retrato;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

const QString kEmail = QStringLiteral("ana@acme.com.br");
const QString kSenha = QStringLiteral("Segredo-Forte");
// 1366×768 less a task bar of 40 px.
const QSize kAreaUtil(1366, 728);

// What the user cannot make the window smaller than.
QSize tamanhoMinimo(const QWidget* w) { return w->minimumSize().expandedTo(w->minimumSizeHint()); }

QString descreve(const QWidget* w) {
    const QSize m = tamanhoMinimo(w);
    return QStringLiteral("%1%2 %3x%4")
        .arg(QString::fromLatin1(w->metaObject()->className()),
             w->objectName().isEmpty() ? QString() : QLatin1Char(':') + w->objectName())
        .arg(m.width())
        .arg(m.height());
}

bool excede(const QWidget* w, bool largura) {
    const QSize m = tamanhoMinimo(w);
    return largura ? m.width() > kAreaUtil.width() : m.height() > kAreaUtil.height();
}

// Where the excess comes from: the deepest parts of the window still too
// large (the contents of scroll areas are free to be larger), each with its
// largest visible children.
void origens(const QWidget* w, bool largura, QStringList& v) {
    QList<const QWidget*> grandes;
    if (!qobject_cast<const QAbstractScrollArea*>(w))
        for (const QWidget* f : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!f->isWindow() && f->isVisible() && excede(f, largura)) grandes << f;
    for (const QWidget* f : grandes) origens(f, largura, v);
    if (!grandes.isEmpty()) return;
    QList<const QWidget*> filhos;
    for (const QWidget* f : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!f->isWindow() && f->isVisible()) filhos << f;
    std::sort(filhos.begin(), filhos.end(), [largura](const QWidget* a, const QWidget* b) {
        return largura ? tamanhoMinimo(a).width() > tamanhoMinimo(b).width()
                       : tamanhoMinimo(a).height() > tamanhoMinimo(b).height();
    });
    QStringList partes;
    for (int i = 0; i < filhos.size() && i < 6; ++i) partes << descreve(filhos[i]);
    v << QStringLiteral("    %1 [%2]").arg(descreve(w), partes.join(QStringLiteral(", ")));
}

// For a look at the windows as a user of that screen sees them (pictures kept
// as tests/support/imagens.h says; under a 1366×768 X server the screen too),
// with the window filling the area the task bar leaves.
// The windows looked at, and the pages (tab widget, page) shown for a second look.
const std::map<QString, std::vector<std::pair<const char*, const char*>>> kCapturas = {
    {QStringLiteral("actColaborador"), {{"pgcPadrao", "tabDetalhe"}}},
    {QStringLiteral("actCalendario"), {}},
    {QStringLiteral("actAvaliacaoDesempenho"),
     {{"pgcPrincipal", "tsDetalhes"}, {"pgcDetalhes", "tsCampanhas"}, {"pgcCampanhas", "tsAvaliadores"}}},
};

// The message service of the test that also hands over every modal window
// run through it while `aoExecutar` is set: a command that runs its window
// itself (and returns none) gets it measured too.
class MensagensMedidas : public ui::ScriptedMessages {
public:
    std::function<void(QDialog*)> aoExecutar;
    int execDialog(QDialog* dialog) override {
        if (aoExecutar) {
            dialog->show();
            QApplication::processEvents();
            aoExecutar(dialog);
            dialog->hide();
        }
        return ui::ScriptedMessages::execDialog(dialog);
    }
};

// The windows kept as pictures as they open (tests/support/imagens.h).
const QStringList kRetratosAbertura = {QStringLiteral("actReajusteSalarial"),
                                       QStringLiteral("frmColaboradoresProcessoSelecao"),
                                       QStringLiteral("TfrmAdmissaoRescisao"), QStringLiteral("actControleEstoque")};

} // namespace

class TamanhoJanelasTest : public test::FixtureJanelaPrincipal {
protected:

    TestDatabase db;
    MensagensMedidas msgs;

    // The administrator of a company with a few employees in a team, so the
    // windows that need someone to show open with data; signed in.
    void entra();
};

void TamanhoJanelasTest::entra() {
    criaPrimeiroUso(db.conn(), {u("Acme"), u("Acme Ltda"), u("Ana Souza"), kEmail, kSenha});
    db.conn().execute(QStringLiteral("UPDATE Empresa SET PrimeiroAcesso = FALSE"));
    const int empresa = db.conn().scalar(QStringLiteral("SELECT EmpresaID FROM Usuario")).toInt();
    const qint64 equipe = testdata::equipe(db.conn(), empresa).nome(u("Comercial")).cria();
    for (const char* nome : {"Bruno Carlos Dias", "Carla Mendes Rocha"}) {
        const qint64 p = testdata::pessoa(db.conn(), empresa).nome(u(nome)).cria();
        testdata::vinculo(db.conn(), empresa, p).cria();
        testdata::membro(db.conn(), equipe, p).cria();
    }

    // An evaluation with a campaign, for the evaluation window's pages.
    const qint64 avaliacao = testdata::linha(db.conn(), u("Avaliacao"))
                                 .com(u("EmpresaID"), empresa)
                                 .com(u("Titulo"), u("Clima"))
                                 .com(u("TituloPHP"), u("Clima"))
                                 .com(u("Tipo"), u("D"))
                                 .com(u("AutoAvaliar"), true)
                                 .com(u("Iniciado"), false)
                                 .com(u("DataHora"), QDateTime(QDate(2026, 1, 5), QTime(9, 0)))
                                 .cria();
    testdata::linha(db.conn(), u("AvaliacaoCampanha"))
        .com(u("AvaliacaoID"), avaliacao)
        .com(u("Titulo"), u("Primeira"))
        .com(u("Iniciada"), false)
        .cria();

    db.conn().forceClose();
    module = std::make_unique<Tdm>(db.settings(), ConnectionSettings(Engine::MySQL));
    dm = module.get();
    janela = new TfrmPrincipal(*dm);
    msgs.dialogs[QStringLiteral("frmLogin")] = [](QDialog* d) { return test::entraCom(d, kEmail, kSenha); };
    ASSERT_TRUE(janela->IniciaSessao());
}

TEST_F(TamanhoJanelasTest, EveryRegisteredWindowFitsA1366x768Screen) {
    entra();
    if (HasFatalFailure()) return;

    QStringList grandes, recusadas, semJanela, falhas;
    int medidas = 0;
    auto mede = [&](QWidget* w, const QString& nome) {
        ++medidas;
        const QSize m = tamanhoMinimo(w->window());
        if (m.width() > kAreaUtil.width() || m.height() > kAreaUtil.height()) {
            grandes << QStringLiteral("%1 %2x%3").arg(nome).arg(m.width()).arg(m.height());
            if (m.width() > kAreaUtil.width()) origens(w->window(), true, grandes);
            if (m.height() > kAreaUtil.height()) origens(w->window(), false, grandes);
        }
    };
    // The modal windows a command runs itself while it creates its window.
    QString atual;
    int executadas = 0;
    msgs.aoExecutar = [&](QDialog* d) {
        ++executadas;
        mede(d, atual + QStringLiteral(" > ") + QString::fromLatin1(d->metaObject()->className()));
    };
    QElapsedTimer relogio;
    relogio.start();
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos()) {
        if (!c.cria) continue;
        const QString nome = c.nome + QStringLiteral(" (") + c.janela + QLatin1Char(')');
        QPointer<QWidget> w;
        atual = nome;
        executadas = 0;
        try {
            w = c.cria(janela, dm->sessao);
        } catch (const data::Abort&) {
            recusadas << nome;
            continue;
        } catch (const std::exception& e) {
            falhas << nome + QStringLiteral(": ") + QString::fromUtf8(e.what());
            continue;
        }
        if (!w) {
            // The command ran its window itself: measured above, if it ran it modally.
            if (!executadas) semJanela << nome;
            continue;
        }
        w->show();
        QApplication::processEvents();
        if (w) {
            mede(w, nome);
            if (const auto paginas = kCapturas.find(c.nome); paginas != kCapturas.end()) {
                if (imagensLigadas()) w->setGeometry(QRect(QPoint(0, 0), kAreaUtil));
                retrato(w, c.nome);
                // And the inner pages a user opens first, one after the other.
                if (!paginas->second.empty()) {
                    for (const auto& [abas, pagina] : paginas->second) {
                        auto* t = w->findChild<QTabWidget*>(QLatin1String(abas));
                        if (QWidget* p = w->findChild<QWidget*>(QLatin1String(pagina)); t && p) talvane::test::clicaAba(t, p);
                    }
                    retrato(w, c.nome + QStringLiteral("-paginas"));
                }
            }
            w->hide();
        }
        delete w.data();
        QApplication::processEvents();
        msgs.clear();
    }
    msgs.aoExecutar = nullptr;
    std::cout << "[ measured ] " << medidas << " windows in " << relogio.elapsed() << " ms\n";
    if (!recusadas.isEmpty())
        std::cout << "[ skipped  ] refused to open (told the user why): " << recusadas.join(u(", ")).toStdString() << "\n";
    if (!semJanela.isEmpty())
        std::cout << "[ skipped  ] showed no window: " << semJanela.join(u(", ")).toStdString() << "\n";
    EXPECT_GT(medidas, 50);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u("\n")).toStdString();
    EXPECT_TRUE(grandes.isEmpty()) << "larger than " << kAreaUtil.width() << "x" << kAreaUtil.height() << ":\n"
                                   << grandes.join(u("\n")).toStdString();
}

TEST_F(TamanhoJanelasTest, EveryWindowOpensOnTheLaptopScreenWithItsButtonsInView) {
    if (test::rodouNaTelaDoNotebook(kAreaUtil)) return;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (test::naTelaDoNotebook()) {
        ASSERT_EQ(area.size(), kAreaUtil);
    }
    const test::AreaDaPropriaTela areaDaTela;
    entra();
    if (HasFatalFailure()) return;

    const bool telaReal = !test::naTelaDoNotebook();
    QStringList fora;
    int medidas = 0;
    QString atual;
    auto mede = [&](QWidget* w, const QString& nome) {
        // On a real display, once the window manager has framed it.
        if (telaReal) {
            (void)QTest::qWaitForWindowExposed(w);
            (void)QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 2000);
            QApplication::processEvents();
        }
        ++medidas;
        // A look at some of them as a user of that screen sees them.
        if (imagensLigadas() && kRetratosAbertura.contains(nome)) retrato(w, QStringLiteral("aberta-") + nome);
        const QStringList f = test::foraDaVista(w, telaReal);
        if (!f.isEmpty()) fora << nome + QStringLiteral(": ") + f.join(QStringLiteral("; "));
    };
    // The modal windows a command runs as it opens are shown (and measured) too.
    msgs.aoExecutar = [&](QDialog* d) {
        mede(d, atual + QStringLiteral(" > ") + QString::fromLatin1(d->metaObject()->className()));
    };
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos()) {
        if (!c.cria) continue;
        atual = c.nome;
        QPointer<QWidget> w;
        try {
            w = c.cria(janela, dm->sessao);
        } catch (const std::exception&) {
            continue;   // measured by the test above, which lists the failures
        }
        if (!w) continue;
        w->show();
        QApplication::processEvents();
        if (w) mede(w, c.nome);
        delete w.data();
        QApplication::processEvents();
        msgs.clear();
    }
    // The windows other folders open by name, and the dialogs windows open
    // for a record.
    std::vector<std::pair<QString, std::function<QWidget*()>>> outras;
    for (const QString& nome : ui::RegistroJanelas::instance().nomesJanelas())
        outras.emplace_back(nome,
                            [this, nome] { return ui::RegistroJanelas::instance().criaJanela(nome, janela, dm->sessao); });
    outras.emplace_back(u("TfrmAdmissaoRescisao"), [this] { return new TfrmAdmissaoRescisao(dm->sessao, janela); });
    for (const auto& [nome, cria] : outras) {
        atual = nome;
        QPointer<QWidget> w;
        try {
            w = cria();
        } catch (const std::exception&) {
            continue;
        }
        if (!w) continue;
        w->show();
        QApplication::processEvents();
        if (w) mede(w, atual);
        delete w.data();
        QApplication::processEvents();
        msgs.clear();
    }
    msgs.aoExecutar = nullptr;

    std::cout << "[ measured ] " << medidas << " windows on a screen of " << area.width() << "x" << area.height() << "\n";
    EXPECT_GT(medidas, 50);
    EXPECT_TRUE(fora.isEmpty()) << "not in view on " << area.width() << "x" << area.height() << ":\n"
                                << fora.join(u("\n")).toStdString();
}

// A window that grows once it is on the screen (a panel a control reveals)
// stays on the laptop's screen, frame and buttons in view: moved back inside
// the screen, shrunk to it when moving is not enough. Each window opened from
// the command bar, the control pressed with the mouse.
TEST_F(TamanhoJanelasTest, AWindowThatGrowsOnceShownStaysOnTheLaptopScreen) {
    if (test::rodouNaTelaDoNotebook(kAreaUtil)) return;
    const test::AreaDaPropriaTela areaDaTela;
    entra();
    if (HasFatalFailure()) return;

    const bool telaReal = !test::naTelaDoNotebook();
    struct Caso {
        const char* comando;
        const char* janela;
        const char* controle;
    };
    // The loan report's specific loans (610 px tall); the benefit register's
    // survey panel (312 px wider).
    for (const Caso& caso : {Caso{"actRelEmprestimoParcelas", "frmRelatorioEmprestimoParcelasData", "rdgColaboradores1"},
                             Caso{"actBeneficio", "frmBeneficio", "spdConsultarPesquisa"}}) {
        SCOPED_TRACE(caso.comando);
        // The command runs its window modally: looked at while it runs.
        bool aberta = false;
        msgs.dialogs[u(caso.janela)] = [&](QDialog* w) {
            aberta = true;
            w->show();
            QApplication::processEvents();
            if (telaReal) (void)QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 2000);
            EXPECT_TRUE(test::foraDaVista(w, telaReal).isEmpty())
                << test::foraDaVista(w, telaReal).join(u("; ")).toStdString();
            const QSize antes = w->size();
            test::clicaBotao(test::controle<QAbstractButton>(w, caso.controle));
            QApplication::processEvents();
            EXPECT_TRUE(w->width() > antes.width() || w->height() > antes.height());
            const QStringList fora = test::foraDaVista(w, telaReal);
            EXPECT_TRUE(fora.isEmpty()) << fora.join(u("; ")).toStdString();
            retrato(w, QStringLiteral("crescida-") + u(caso.comando));
            return int(QDialog::Rejected);
        };
        pressionaComando(u(caso.comando));
        if (HasFatalFailure()) return;
        EXPECT_TRUE(aberta) << caso.janela << " did not open";
        msgs.clear();
    }
}

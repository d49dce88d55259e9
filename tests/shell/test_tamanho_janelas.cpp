// Every window of the client fits the screen of the common HR laptop: 1366×768
// less a task bar of 40 px. Each command's window is created as the main
// window creates it, laid out and shown offscreen, and its minimum size (the
// larger of the size it asks for and the one its layout needs) is compared
// with that area. One run lists every window too large. Each window, the
// modal windows it runs as it opens and the dialogs the windows open for a
// record also open within that area: one that asks for more opens at the
// area's size (its commands on the screen, its pages scrolling).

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
#include "texto.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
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

} // namespace

// The size each top-level window asks for as it is shown, and the one it
// reaches the screen at (the platform may fit it to its screen afterwards),
// both with the window's frame.
class AberturasMedidas : public QObject {
public:
    struct Abertura {
        QString janela;
        QSize pedida, aberta;
    };
    AberturasMedidas() { qApp->installEventFilter(this); }
    ~AberturasMedidas() override { qApp->removeEventFilter(this); }

    QString atual;   // the command whose windows are opening
    std::vector<Abertura> aberturas;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() != QEvent::Show && e->type() != QEvent::ShowToParent) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog)) return false;
        // A maximized window takes the screen as it is (the offscreen platform
        // leaves its size alone).
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return false;
        if (e->type() == QEvent::Show) {
            // Filters installed last see the event first: this is what the window asked for.
            pedidas_[w] = w->size();
            return false;
        }
        const QString nome = QString::fromLatin1(w->metaObject()->className()) +
                             (w->objectName().isEmpty() ? QString() : QLatin1Char(':') + w->objectName());
        const QSize moldura = w->frameGeometry().size() - w->size();
        aberturas.push_back({atual + QStringLiteral(" > ") + nome, pedidas_.value(w, w->size()) + moldura,
                             w->frameGeometry().size()});
        return false;
    }

private:
    QHash<QWidget*, QSize> pedidas_;
};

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
    msgs.dialogs[QStringLiteral("frmLogin")] = [](QDialog* d) {
        auto* l = static_cast<TfrmLogin*>(d);
        l->edtEmail->setText(kEmail);
        l->edtSenha->setText(kSenha);
        l->btnConfirmarClick();
        if (l->result() != QDialog::Accepted) l->btnCancelarClick();
        return l->result();
    };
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

TEST_F(TamanhoJanelasTest, EveryWindowOpensWithinTheLaptopArea) {
    ASSERT_EQ(ui::areaDeAbertura(nullptr), kAreaUtil);   // as the test main sets it
    entra();
    if (HasFatalFailure()) return;
    AberturasMedidas medidas;
    // The modal windows a command runs as it opens are shown (and measured) too.
    msgs.aoExecutar = [](QDialog*) {};
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos()) {
        if (!c.cria) continue;
        medidas.atual = c.nome;
        QPointer<QWidget> w;
        try {
            w = c.cria(janela, dm->sessao);
        } catch (const std::exception&) {
            continue;   // measured by the test above, which lists the failures
        }
        if (!w) continue;
        w->show();
        QApplication::processEvents();
        delete w.data();
        QApplication::processEvents();
        msgs.clear();
    }
    // The dialogs windows open for a record.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> dialogos = {
        {"Admissão/Rescisão", [this] { return new TfrmAdmissaoRescisao(dm->sessao, janela); }},
    };
    for (const auto& [nome, cria] : dialogos) {
        medidas.atual = QString::fromUtf8(nome);
        QPointer<QWidget> w = cria();
        w->show();
        QApplication::processEvents();
        delete w.data();
        QApplication::processEvents();
    }
    msgs.aoExecutar = nullptr;

    QStringList fora;
    int maiores = 0;
    for (const auto& a : medidas.aberturas) {
        const QSize esperada = a.pedida.boundedTo(kAreaUtil);
        if (a.aberta.width() > kAreaUtil.width() || a.aberta.height() > kAreaUtil.height() ||
            (a.pedida != esperada && a.aberta != esperada))
            fora << QStringLiteral("%1: asked %2x%3, opened %4x%5")
                        .arg(a.janela)
                        .arg(a.pedida.width()).arg(a.pedida.height())
                        .arg(a.aberta.width()).arg(a.aberta.height());
        if (a.pedida != esperada) ++maiores;
    }
    std::cout << "[ measured ] " << medidas.aberturas.size() << " openings, " << maiores
              << " asked for more than " << kAreaUtil.width() << "x" << kAreaUtil.height() << "\n";
    EXPECT_GT(medidas.aberturas.size(), 50u);
    EXPECT_TRUE(fora.isEmpty()) << "opened beyond " << kAreaUtil.width() << "x" << kAreaUtil.height() << ":\n"
                                << fora.join(u("\n")).toStdString();
}

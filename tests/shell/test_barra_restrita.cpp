// What a clerk whose access group allows only a few commands sees on the
// shown main window: the command bar's tabs, groups and buttons, the
// application menu and the dashboard's shortcuts. A command the group does
// not allow is gone, not greyed, and nothing is left empty in its place.

#include "fixtureprincipal.h"
#include "controle.h"
#include "core/ui/scriptedmessages.h"
#include "session/udm.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrimeiroUso.h"
#include "shell/ufrmPrincipal.h"
#include "teclado.h"
#include "testdb.h"
#include "imagens.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace talvane;
using namespace talvane::data;
using talvane::test::retrato;
using talvane::test::TestDatabase;
using talvane::test::clicaAba;

namespace {

const QString kEmail = QStringLiteral("ana@acme.com.br");
const QString kSenha = QStringLiteral("Segredo-Forte");

// The command a place on the bar or in the menu runs ("actX_lugar" stands in
// for actX where the caption differs).
QString comandoDe(const QAction* a) {
    QString n = a->objectName();
    if (n.endsWith(QLatin1String("_lugar"))) n.chop(6);
    return n;
}

class BarraRestrita : public test::FixtureJanelaPrincipal {
protected:
    void SetUp() override {
        FixtureJanelaPrincipal::SetUp();
        grupo = 0;
        criaPrimeiroUso(db.conn(), {QStringLiteral("Acme"), QStringLiteral("Acme Ltda"), QStringLiteral("Ana Souza"), kEmail, kSenha});
        db.conn().execute(QStringLiteral("UPDATE Empresa SET PrimeiroAcesso = FALSE"));
        grupo = db.conn().scalar(QStringLiteral("SELECT GrupoAcessoID FROM Usuario")).toInt();
    }
    // The clerk's group keeps only `permitidos`; every other item of the main window's catalogue gets level 0.
    void restringe(const QStringList& permitidos) {
        QStringList ph;
        QVariantMap p{{QStringLiteral("g"), grupo}};
        for (int i = 0; i < permitidos.size(); ++i) {
            ph << QStringLiteral(":p%1").arg(i);
            p.insert(QStringLiteral("p%1").arg(i), permitidos[i]);
        }
        db.conn().execute(QStringLiteral("UPDATE GrupoAcessoItem SET NivelAcesso = 0 WHERE GrupoAcessoID = :g AND ItemID IN "
                                         "(SELECT ItemID FROM Item WHERE Nome NOT IN (%1))").arg(ph.join(QStringLiteral(", "))),
                          p);
    }
    // Signs in through the shown main window, as at start-up.
    void entra() {
        db.conn().forceClose();
        module = std::make_unique<Tdm>(db.settings(), ConnectionSettings(Engine::MySQL));
        janela = new TfrmPrincipal(*module);
        msgs.dialogs[QStringLiteral("frmLogin")] = [](QDialog* d) { return test::entraCom(d, kEmail, kSenha); };
        janela->resize(1280, 800);
        janela->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return janela->sttPrincipalPanel(1)->text().contains(QLatin1String("Ana")); }, 20000));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    TestDatabase db;
    ui::ScriptedMessages msgs;
    int grupo = 0;
};

// The restricted clerk's bar, tab by tab and group by group, and the menu:
// only the allowed commands, each usable; no greyed button, no empty group,
// tab, drop-down or submenu. The dashboard's shortcuts to removed commands
// say the level is not enough.
TEST_F(BarraRestrita, SoOsComandosDoGrupoEAindaUsaveis) {
    const QStringList permitidos{QStringLiteral("actOcupacoes"), QStringLiteral("actEquipe"), QStringLiteral("actGestaoFerias"),
                                 QStringLiteral("actAniversarios"), QStringLiteral("actTrocarSenha"), QStringLiteral("actSobre"),
                                 QStringLiteral("actVerificaAtualizacao")};
    restringe(permitidos);
    entra();
    ASSERT_EQ(janela->comando(QStringLiteral("actColaborador")), nullptr);

    // ---- the command bar, as shown ----
    QStringList abas;
    QSet<QString> naBarra;
    QStringList vazios, cinzas;
    for (int i = 0; i < test::controle<QTabWidget>(janela, "Ribbon1")->count(); ++i) {
        if (!test::controle<QTabWidget>(janela, "Ribbon1")->isTabVisible(i)) continue;
        const QString aba = test::controle<QTabWidget>(janela, "Ribbon1")->tabText(i);
        abas << aba;
        clicaAba(test::controle<QTabWidget>(janela, "Ribbon1"), i);
        QApplication::processEvents();
        auto* rolagem = qobject_cast<QScrollArea*>(test::controle<QTabWidget>(janela, "Ribbon1")->widget(i));
        ASSERT_NE(rolagem, nullptr);
        QWidget* pagina = rolagem->widget();
        int grupos = 0;
        for (QGroupBox* g : pagina->findChildren<QGroupBox*>()) {
            if (!g->isVisibleTo(pagina)) continue;
            ++grupos;
            int botoes = 0;
            for (QToolButton* b : g->findChildren<QToolButton*>()) {
                if (!b->isVisibleTo(pagina)) continue;
                ++botoes;
                const QString onde = aba + QLatin1Char('/') + g->title() + QLatin1Char('/') + b->text().simplified();
                if (!b->isEnabled()) cinzas << onde;
                QStringList deste;
                if (b->defaultAction()) deste << comandoDe(b->defaultAction());
                if (b->menu())
                    for (QAction* a : b->menu()->actions())
                        if (a->isVisible()) {
                            deste << comandoDe(a);
                            if (!a->isEnabled()) cinzas << onde + QLatin1Char('/') + a->text();
                        }
                if (deste.isEmpty()) vazios << onde;
                for (const QString& c : deste) naBarra << c;
            }
            if (botoes == 0) vazios << aba + QLatin1Char('/') + g->title();
        }
        if (grupos == 0) vazios << aba;
        retrato(test::controle<QTabWidget>(janela, "Ribbon1"), QStringLiteral("barra-restrita-%1").arg(i));
    }
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Gestão"), QStringLiteral("Relatórios"),
                                 QStringLiteral("Usuário"), QStringLiteral("Ajuda")}));
    EXPECT_EQ(naBarra, QSet<QString>(permitidos.begin(), permitidos.end()));
    EXPECT_EQ(vazios, QStringList());
    EXPECT_EQ(cinzas, QStringList());

    // ---- the application menu ----
    auto* app = janela->findChild<QToolButton*>(QStringLiteral("RibbonApplicationMenuBar1"));
    ASSERT_TRUE(app && app->menu());
    QSet<QString> noMenu;
    QStringList menusVazios, menusCinzas;
    std::function<void(QMenu*, const QString&)> percorre = [&](QMenu* m, const QString& caminho) {
        int itens = 0;
        for (QAction* a : m->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            ++itens;
            const QString onde = caminho + QLatin1Char('/') + a->text().remove(QLatin1Char('&'));
            if (!a->isEnabled()) menusCinzas << onde;
            if (a->menu()) percorre(a->menu(), onde);
            else noMenu << comandoDe(a);
        }
        if (itens == 0) menusVazios << caminho;
    };
    percorre(app->menu(), QStringLiteral("menu"));
    EXPECT_EQ(noMenu, QSet<QString>(permitidos.begin(), permitidos.end()));
    EXPECT_EQ(menusVazios, QStringList());
    EXPECT_EQ(menusCinzas, QStringList());
    app->menu()->adjustSize();
    retrato(app->menu(), QStringLiteral("barra-restrita-menu"));

    // ---- the dashboard: a shortcut to a removed command is refused ----
    for (const char* atalho : {"lblCAtivos", "Image1", "Image6", "Image2"}) {
        SCOPED_TRACE(atalho);
        auto* l = janela->findChild<QLabel*>(QString::fromLatin1(atalho));
        ASSERT_NE(l, nullptr);
        msgs.clear();
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_TRUE(msgs.saw(QStringLiteral("Nível de acesso insuficiente."))) << msgs.texts().join(QLatin1Char('|')).toStdString();
    }
    clicaAba(test::controle<QTabWidget>(janela, "Ribbon1"), test::controle<QTabWidget>(janela, "Ribbon1")->widget(0));
    retrato(janela, QStringLiteral("principal-restrita"));
}

} // namespace

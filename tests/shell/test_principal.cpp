// The main window: the start-up after sign-in, the commands the user's access
// group leaves, the user list, the timers and the exit question.

#include "fixtureprincipal.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "leave/ferias/udmFerias.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ComandosPrincipal.h"
#include "shell/ItensAcesso.h"
#include "core/ui/registro.h"
#include "shell/ufrmCadastroUsuario.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrimeiroUso.h"
#include "shell/ufrmPrincipal.h"
#include "schemacheck.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/scriptedmessages.h"
#include "teclado.h"
#include "testdata.h"
#include "imagens.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::imagensLigadas;
using talvane::test::retrato;
using talvane::test::TestDatabase;
using talvane::test::clicaAba;

namespace {

using talvane::test::count;
using talvane::test::dm;

// Shared by the creation of the administrator and by the scripted sign-in, so the two cannot drift
// apart.
const QString kEmail = QStringLiteral("ana@acme.com.br");
const QString kSenha = QStringLiteral("Segredo-Forte");

using talvane::test::entraCom;
} // namespace

// Tests prepare the database through db first, then call abre, script the sign-in and call
// IniciaSessao. Rights set with nivel before the sign-in are the ones the window applies; the ids
// at the end stay 0 until criaAdministrador has run.
class PrincipalTest : public test::FixtureJanelaPrincipal {
protected:

    // Creates company, access group and user with the same function the first-run dialog relies
    // on, then keeps their ids. The lookups have no WHERE and count on this being the only user,
    // so further users must be added afterwards.
    void criaAdministrador() {
        usuario = criaPrimeiroUso(db.conn(), {QStringLiteral("Acme"), QStringLiteral("Acme Ltda"), QStringLiteral("Ana Souza"),
                                              kEmail, kSenha});
        // Lowers the first-access flag, so the sign-in tests start as an already used company. The
        // test about default data raises it again.
        db.conn().execute(QStringLiteral("UPDATE Empresa SET PrimeiroAcesso = FALSE"));
        grupo = db.conn().scalar(QStringLiteral("SELECT GrupoAcessoID FROM Usuario")).toInt();
        empresa = db.conn().scalar(QStringLiteral("SELECT EmpresaID FROM Usuario")).toInt();
    }
    // Changes the level of a row that already exists and adds none: a command without a row in the
    // group stays without one. The group is the administrator's, so criaAdministrador must have
    // run.
    void nivel(const QString& comando, int n) {
        db.conn().execute(QStringLiteral("UPDATE GrupoAcessoItem SET NivelAcesso = :n WHERE GrupoAcessoID = :g AND "
                                         "ItemID = (SELECT ItemID FROM Item WHERE Nome = :c)"),
                          {{QStringLiteral("n"), n}, {QStringLiteral("g"), grupo}, {QStringLiteral("c"), comando}});
    }
    // Builds the data module and the main window as the program has them just before the sign-in.
    // The window keeps a reference to the module, so the module comes first and has to outlive the
    // window.
    void abre() {
        db.conn().forceClose();
        module = std::make_unique<Tdm>(db.settings(), ConnectionSettings(Engine::MySQL));
        dm = module.get();
        janela = new TfrmPrincipal(*dm);
    }
    // The sign-in answers with these credentials.
    void loginCom(const QString& email, const QString& senha) {
        // E-mail and password are captured by value, because the handler runs later, when the
        // caller's strings may be gone.
        msgs.dialogs[QStringLiteral("frmLogin")] = [email, senha](QDialog* d) { return entraCom(d, email, senha); };
    }
    // Names the commands that have a button on the bar. Buttons without a default action are
    // passed over, as they stand for no single command. Buttons waiting for deferred deletion
    // still count, so flush those events before calling this after a change of rights.
    QStringList nomesNaBarra() const {
        QStringList v;
        for (QToolButton* b : test::controle<QTabWidget>(janela, "Ribbon1")->findChildren<QToolButton*>())
            if (b->defaultAction()) v << b->defaultAction()->objectName();
        return v;
    }
    TestDatabase db;
    ui::ScriptedMessages msgs;
    int usuario = 0, grupo = 0, empresa = 0;
};

// Checks the registry of commands against the window and the access catalogue, so a command added
// to one and forgotten in another fails here by name.
TEST_F(PrincipalTest, EveryCommandHasAnActionAndACatalogueItem) {
    criaAdministrador();
    abre();
    QSet<QString> itens;
    // Items without a parent form are left out, so a command whose name matches only such an item
    // does not pass.
    for (const ItemAcesso& i : catalogoItensAcesso())
        if (!i.FormularioPai.isEmpty()) itens.insert(i.Nome);
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos()) {
        const QString& nome = c.nome;
        EXPECT_NE(janela->comando(nome), nullptr) << nome.toStdString();
        EXPECT_TRUE(itens.contains(nome)) << nome.toStdString();
        // Withheld until the user's rights are known.
        EXPECT_FALSE(janela->ComandoDisponivel(nome)) << nome.toStdString();
    }
    // The fixed ids windows read.
    for (int id : {145, 165, 243}) {
        bool achou = false;
        for (const ItemAcesso& i : catalogoItensAcesso()) achou |= i.ItemID == id;
        EXPECT_TRUE(achou) << id;
    }
    EXPECT_EQ(test::controle<QTabWidget>(janela, "Ribbon1")->count(), 9);
    EXPECT_EQ(
        test::controle<QTabWidget>(janela, "Ribbon1")->tabText(test::controle<QTabWidget>(janela, "Ribbon1")->count() - 1),
        QStringLiteral("Ajuda"));
    // Nine tabs are numbered 0 to 8, so 8 is the last one, "Ajuda": the bar stands there before
    // anyone signs in.
    EXPECT_EQ(test::controle<QTabWidget>(janela, "Ribbon1")->currentIndex(), 8);
}

TEST_F(PrincipalTest, SignInThenTheStartUpSequence) {
    criaAdministrador();
    // Version 203 is offered with Atualizar set, which is what makes the third panel announce a
    // new version after the sign-in.
    db.conn().execute(QStringLiteral("INSERT INTO Atualizacao (Versao, Arquivo, modulo, Atualizar) VALUES (203, 'x', 'T', TRUE)"));
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    EXPECT_EQ(janela->sttPrincipalPanel(0)->text(), QStringLiteral("Empresa: Acme"));
    EXPECT_EQ(janela->sttPrincipalPanel(1)->text(), QStringLiteral("Colaborador(a): Ana Souza"));
    EXPECT_EQ(janela->sttPrincipalPanel(2)->text(), QStringLiteral("Atualização: Nova Vesão Disponivel"));
    EXPECT_TRUE(dm->DataHoraLogado.isValid());
    // The run's modules, the main window's, kept by the session.
    const TdmBeneficio* beneficio = dm->sessao.modulos.modulo<TdmBeneficio>();
    const TdmFerias* ferias = dm->sessao.modulos.modulo<TdmFerias>();
    ASSERT_NE(beneficio, nullptr);
    ASSERT_NE(ferias, nullptr);
    EXPECT_EQ(beneficio->parent(), janela);
    EXPECT_EQ(ferias->parent(), janela);
    EXPECT_TRUE(test::controle<QTimer>(janela, "tmrAtualizaPrincipal")->isActive());
    // 1800000 ms is 30 minutes between refreshes of the main window; the connection timer below
    // has 300000 ms, which is 5 minutes.
    EXPECT_EQ(test::controle<QTimer>(janela, "tmrAtualizaPrincipal")->interval(), 1800000);
    EXPECT_TRUE(test::controle<QTimer>(janela, "tmrFechaConexao")->isActive());
    EXPECT_EQ(test::controle<QTimer>(janela, "tmrFechaConexao")->interval(), 300000);
    EXPECT_FALSE(msgs.saw(QStringLiteral("Erro ao carregar")));
    // The administrator keeps every command whose window exists, and the corner "?" with "Sobre".
    EXPECT_TRUE(janela->ComandoDisponivel(QStringLiteral("actVerificaAtualizacao")));
    // isHidden and not isVisible: the window has not been shown yet, and a child of a window not
    // shown is never visible, even when nobody hid it.
    EXPECT_FALSE(janela->findChild<QToolButton*>(QStringLiteral("btnAjuda"))->isHidden());
    // One sign-in leaves exactly one row in the access log.
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM LogAcesso")), 1);
    // For a look at the window.
    if (imagensLigadas()) {
        // The size is fixed so that pictures from different runs can be compared.
        janela->resize(1280, 800);
        janela->show();
        clicaAba(test::controle<QTabWidget>(janela, "Ribbon1"), test::controle<QTabWidget>(janela, "Ribbon1")->widget(0));
        retrato(janela, QStringLiteral("principal"));
    }
}

TEST_F(PrincipalTest, FirstAccessAndDefaultDataAreWrittenOnceForTheSignedInCompany) {
    criaAdministrador();
    // Puts back the first-access state that criaAdministrador cleared, and names the market whose
    // template family is to be loaded.
    db.conn().execute(QStringLiteral("UPDATE Empresa SET PrimeiroAcesso = TRUE, Mercado = 'O'"));
    const QVariantMap daEmpresa{{QStringLiteral("E"), empresa}};
    // Counts the rows of one table for this company only, so shared rows or those of another
    // company do not disturb the totals. The table name goes in as text because SQL cannot bind a
    // name; it comes from the fixed list below.
    auto linhas = [&](const char* tabela) {
        return db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EmpresaID = :E").arg(QLatin1String(tabela)),
                                daEmpresa).toInt();
    };
    // The order matters: antes is filled in this order, and the expectations read it by index,
    // from 0 for "Familia" to 4 for "FolhaPagamentoItem".
    const char* const tabelas[] = {"Familia", "Titulo", "ColaboradorOcorrenciaTipo", "MedicinaOcupacional",
                                   "FolhaPagamentoItem"};
    QList<int> antes;
    for (const char* t : tabelas) antes << linhas(t);
    // Both rounds expect the same totals, measured from the counts before the first start. With
    // occurrence types, a second load would give antes[2] + 10 where antes[2] + 5 is expected.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // The old window goes before abre replaces the data module it refers to. In the first
        // round there is nothing to delete, and delete on a null pointer does nothing.
        delete janela;
        janela = nullptr;
        abre();
        loginCom(kEmail, kSenha);
        ASSERT_TRUE(janela->IniciaSessao());
        EXPECT_FALSE(msgs.saw(QStringLiteral("Erro ao carregar")));
        // The market's template family (one family of positions), the five
        // occurrence types, the three exam types and the three example items.
        EXPECT_EQ(linhas("Familia"), antes[0] + 1);
        // Only growth is asked for, because the number of positions depends on the content of the
        // template.
        EXPECT_GT(linhas("Titulo"), antes[1]);
        EXPECT_EQ(linhas("ColaboradorOcorrenciaTipo"), antes[2] + 5);
        EXPECT_EQ(linhas("MedicinaOcupacional"), antes[3] + 3);
        EXPECT_EQ(linhas("FolhaPagamentoItem"), antes[4] + 3);
        // The flag is down after the first round, so the second start meets a company that is no
        // longer new.
        EXPECT_FALSE(db.conn().scalar(QStringLiteral("SELECT PrimeiroAcesso FROM Empresa WHERE EmpresaID = :E"), daEmpresa).toBool());
    }
}

// Only a first number above the second gives the notice: 203 against 202 does, the equal pair 202
// and 202 does not, and neither does 0, which is below any version.
TEST_F(PrincipalTest, UpdateStateText) {
    EXPECT_EQ(textoEstadoAtualizacao(203, 202), QStringLiteral("Atualização: Nova Vesão Disponivel"));
    EXPECT_EQ(textoEstadoAtualizacao(202, 202), QStringLiteral("Atualização: Nenhuma"));
    EXPECT_EQ(textoEstadoAtualizacao(0, 202), QStringLiteral("Atualização: Nenhuma"));
}

TEST_F(PrincipalTest, CancelAtSignInEndsWithoutTheStartUpSteps) {
    criaAdministrador();
    abre();
    // The dialog is left by its own button, so the result returned is the one a user's click would
    // set.
    msgs.dialogs[QStringLiteral("frmLogin")] = [](QDialog* d) {
        d->show();
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmLogin*>(d), "btnCancelar"), Qt::LeftButton);
        return d->result();
    };
    EXPECT_FALSE(janela->IniciaSessao());
    EXPECT_FALSE(janela->sessaoIniciada());
    // From here on, each check looks for a trace that a completed sign-in leaves: the window's
    // modules, the running timer, the row in the access log.
    EXPECT_EQ(dm->sessao.modulos.modulo<TdmBeneficio>(), nullptr);
    EXPECT_FALSE(test::controle<QTimer>(janela, "tmrFechaConexao")->isActive());
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM LogAcesso")), 0);
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrenciaTipo")), 0);
    // Nothing asks before a window closes that never had a session.
    EXPECT_TRUE(janela->close());
}

TEST_F(PrincipalTest, AccessRemovesCommandsWithoutALevelAboveZero) {
    criaAdministrador();
    // Both rows stay in the table with level 0, which has to withhold a command just as the
    // missing row below does.
    nivel(QStringLiteral("actColaborador"), 0);
    nivel(QStringLiteral("actEquipe"), 0);
    // No row at all for the update command: withheld as well.
    db.conn().execute(QStringLiteral("DELETE FROM GrupoAcessoItem WHERE ItemID = (SELECT ItemID FROM Item WHERE Nome = 'actSobre')"));
    abre();
    // The action exists before the sign-in, so its absence afterwards is the work of the user's
    // rights and not of a misspelt name.
    ASSERT_TRUE(janela->findChild<QAction*>(QStringLiteral("actColaborador")));
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    // A withheld command must be gone in three ways: from the window's lookup, from its tree of
    // objects and from the answer about availability. One merely disabled would fail the first
    // two.
    for (const char* removido : {"actColaborador", "actEquipe", "actSobre"}) {
        SCOPED_TRACE(removido);
        EXPECT_EQ(janela->comando(QString::fromLatin1(removido)), nullptr);
        EXPECT_EQ(janela->findChild<QAction*>(QString::fromLatin1(removido)), nullptr);
        EXPECT_FALSE(janela->ComandoDisponivel(QString::fromLatin1(removido)));
    }
    // The corner "?" runs "Sobre": it went with it.
    EXPECT_TRUE(janela->findChild<QToolButton*>(QStringLiteral("btnAjuda"))->isHidden());
    // Buttons removed with deleteLater live on until this event is delivered, and processEvents
    // does not deliver it when no event loop has been entered. Without this line the bar could
    // still list the removed commands.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList barra = nomesNaBarra();
    EXPECT_FALSE(barra.contains(QStringLiteral("actColaborador")));
    // A command that keeps its level serves as the counter-check: an empty bar would satisfy the
    // line above but not this one.
    EXPECT_TRUE(barra.contains(QStringLiteral("actOcupacoes")));
    // The application menu lost it too.
    auto* app = janela->findChild<QToolButton*>(QStringLiteral("RibbonApplicationMenuBar1"));
    ASSERT_TRUE(app && app->menu());
    QStringList noMenu;
    // Held in a std::function because it calls itself for each submenu. An action that opens a
    // submenu is followed and not listed, so noMenu holds only the commands at the ends.
    std::function<void(QMenu*)> percorre = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu()) percorre(a->menu());
            else noMenu << a->objectName();
        }
    };
    percorre(app->menu());
    EXPECT_FALSE(noMenu.contains(QStringLiteral("actColaborador")));
    EXPECT_TRUE(noMenu.contains(QStringLiteral("actOcupacoes")));

    // Raising the level again does not bring the command back in this run.
    nivel(QStringLiteral("actEquipe"), 4);
    db.conn().forceClose();
    // Rights are computed a second time on the same window. The action was deleted in the first
    // pass and is not built again, so a raised right takes effect at the next start.
    janela->ComputaAcessoUsuario();
    EXPECT_EQ(janela->comando(QStringLiteral("actEquipe")), nullptr);
    // A command the user may use but whose window is not there yet stays disabled.
    QString semJanela;
    // Looks for the first command that names a window but has no function to create it, and that
    // the rights have left in place.
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos())
        if (!c.cria && !c.janela.isEmpty() && janela->comando(c.nome)) {
            semJanela = c.nome;
            break;
        }
    // Once every window has a creator nothing is found, and the check is passed over.
    if (!semJanela.isEmpty()) {
        EXPECT_FALSE(janela->ComandoDisponivel(semJanela)) << semJanela.toStdString();
    }
    EXPECT_TRUE(janela->ComandoDisponivel(QStringLiteral("actCalendario")));
    // One whose window exists is enabled.
    EXPECT_TRUE(janela->ComandoDisponivel(QStringLiteral("actBudget")));
}

TEST_F(PrincipalTest, UserListNamesAndNoPasswordHashes) {
    criaAdministrador();
    auto pessoa = [&](const QString& nome, const QVariant& apelido) {
        const qint64 p = testdata::pessoa(db.conn(), empresa).nome(nome).apelido(apelido).cria();
        testdata::usuario(db.conn(), empresa, p, grupo)
            .nome(nome)
            .email(nome.section(QLatin1Char(' '), 0, 0) + QStringLiteral("@x.com"))
            .ativo(true)
            .cria();
    };
    // Three kinds of nickname: null, empty and filled in. The first two must both fall back to the
    // first word of the name.
    pessoa(QStringLiteral("Bruno Carlos Dias"), QVariant());
    pessoa(QStringLiteral("Carla"), QString());
    pessoa(QStringLiteral("Davi Reis"), QStringLiteral("Davizinho"));
    // The signed-in user gets a nickname too, to show that "Eu" takes precedence over it.
    db.conn().execute(QStringLiteral("UPDATE Colaborador SET Apelido = 'Aninha' WHERE Nome = 'Ana Souza'"));
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    // Keyed by the full name, so the checks do not depend on the order of the rows.
    QMap<QString, QString> nomes;
    for (test::controle<talvane::data::ClientDataSet>(janela, "cdsU")->first();
         !test::controle<talvane::data::ClientDataSet>(janela, "cdsU")->eof();
         test::controle<talvane::data::ClientDataSet>(janela, "cdsU")->next())
        nomes[test::controle<talvane::data::ClientDataSet>(janela, "cdsU")->fieldByName(QStringLiteral("Nome")).asString()] =
            test::controle<talvane::data::ClientDataSet>(janela, "cdsU")->fieldByName(QStringLiteral("calcNome")).asString();
    EXPECT_EQ(nomes.value(QStringLiteral("Ana Souza")), QStringLiteral("Eu"));
    // The null nickname gives way to the name, cut at the first blank: "Bruno Carlos Dias" shows
    // as "Bruno".
    EXPECT_EQ(nomes.value(QStringLiteral("Bruno Carlos Dias")), QStringLiteral("Bruno"));
    EXPECT_EQ(nomes.value(QStringLiteral("Carla")), QStringLiteral("Carla"));
    EXPECT_EQ(nomes.value(QStringLiteral("Davi Reis")), QStringLiteral("Davizinho"));
    // The password column must be absent from the data set itself; hiding it in the display would
    // not be enough.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(janela, "cdsU")->findField(QStringLiteral("Senha")), nullptr);
}

TEST_F(PrincipalTest, FirstRunCreatesTheCompanyAndItsAdministrator) {
    // criaAdministrador is left out, so the database has no user and IniciaSessao has to open the
    // first-run dialog.
    abre();
    // One visit to the dialog makes two failed attempts and a good one. Each refusal must leave it
    // open with its fields, since the later attempts retype only what was wrong.
    msgs.dialogs[QStringLiteral("frmPrimeiroUso")] = [](QDialog* d) {
        auto* p = static_cast<TfrmPrimeiroUso*>(d);
        p->show();
        using test::substituiNoCampo;
        substituiNoCampo(test::controle<QLineEdit>(p, "edtNomeFantasia"), QStringLiteral("Nova"));
        substituiNoCampo(test::controle<QLineEdit>(p, "edtNome"), QStringLiteral("Bia Lima"));
        substituiNoCampo(test::controle<QLineEdit>(p, "edtEmail"), QStringLiteral("Bia@Nova.com"));
        // Three characters are below the minimum of 5 that the message names.
        substituiNoCampo(test::controle<QLineEdit>(p, "edtSenha"), QStringLiteral("abc"));
        substituiNoCampo(test::controle<QLineEdit>(p, "edtConfirmaSenha"), QStringLiteral("abc"));
        QTest::mouseClick(test::controle<QPushButton>(p, "btnCriar"), Qt::LeftButton); // too short: refused
        substituiNoCampo(test::controle<QLineEdit>(p, "edtSenha"), QStringLiteral("Abc-12345"));
        substituiNoCampo(test::controle<QLineEdit>(p, "edtConfirmaSenha"), QStringLiteral("Abc-1234"));
        QTest::mouseClick(test::controle<QPushButton>(p, "btnCriar"), Qt::LeftButton); // confirmation differs: refused
        substituiNoCampo(test::controle<QLineEdit>(p, "edtConfirmaSenha"), QStringLiteral("Abc-12345"));
        QTest::mouseClick(test::controle<QPushButton>(p, "btnCriar"), Qt::LeftButton);
        return p->result();
    };
    loginCom(QStringLiteral("bia@nova.com"), QStringLiteral("Abc-12345"));
    ASSERT_TRUE(janela->IniciaSessao());
    EXPECT_TRUE(msgs.saw(QStringLiteral("A senha deve conter no mínimo 5 digitos!")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("A confirmação não confere")));
    // One user and one company: the two refused attempts wrote nothing.
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Empresa")), 1);
    // Every catalogue item at its highest level.
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM GrupoAcessoItem")), count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Item")));
    // Counts the exceptions. A yes-or-no item has 1 as its highest level and any other item has 4,
    // so a row with another level raises the count above 0.
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM GrupoAcessoItem g JOIN Item i ON i.ItemID = g.ItemID "
                                   "WHERE (i.CampoLogico = TRUE AND g.NivelAcesso <> 1) OR "
                                   "(i.CampoLogico = FALSE AND g.NivelAcesso <> 4)")),
              0);
    EXPECT_EQ(dm->NomeFantasia, QStringLiteral("Nova"));
    EXPECT_NE(janela->comando(QStringLiteral("actColaborador")), nullptr);

    // Cancelling the first-run dialog ends the program.
    TestDatabase vazio;
    vazio.conn().forceClose();
    auto outro = std::make_unique<Tdm>(vazio.settings(), ConnectionSettings(Engine::MySQL));
    // Replaces the handler of the first part, which would have created a company here too.
    msgs.dialogs[QStringLiteral("frmPrimeiroUso")] = [](QDialog* d) {
        d->show();
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmPrimeiroUso*>(d), "btnCancelar"), Qt::LeftButton);
        return d->result();
    };
    // Declared after the module it refers to, so it is destroyed before it.
    TfrmPrincipal w(*outro);
    EXPECT_FALSE(w.IniciaSessao());
}

TEST_F(PrincipalTest, ExitAsksAndTheConnectionTimerSparesWorkInProgress) {
    criaAdministrador();
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    // Shown first, so that still being visible after the refused close means something.
    janela->show();
    // Each question takes one queued answer, and false stands for "Não".
    msgs.answers.enqueue(false);
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja sair?")));

    // The connection has to be open to begin with, or the checks on the timer would prove nothing.
    dm->sqlConnMSSQL->ensureOpen();
    {
        // The open transaction stands for work in progress. The timer's method is called directly,
        // which spares the test the 5 minutes of its interval.
        Transaction tx(*dm->sqlConnMSSQL);
        janela->tmrFechaConexaoTimer();
        EXPECT_TRUE(dm->sqlConnMSSQL->isOpen());
        tx.commit();
    }
    // The same call with the transaction ended does close the connection, so it was the
    // transaction that held it open before.
    janela->tmrFechaConexaoTimer();
    EXPECT_FALSE(dm->sqlConnMSSQL->isOpen());

    msgs.answers.enqueue(true);
    EXPECT_TRUE(janela->close());
}

TEST_F(PrincipalTest, AFailureLaterInTheStartUpLeavesTheRightsApplied) {
    criaAdministrador();
    nivel(QStringLiteral("actColaborador"), 0);
    // The update state cannot be read: a step after the rights fails.
    db.conn().execute(QStringLiteral("DROP TABLE Atualizacao"));
    abre();
    loginCom(kEmail, kSenha);
    // The failure is reported by a message and does not undo the sign-in, so the result is still
    // true.
    ASSERT_TRUE(janela->IniciaSessao());
    EXPECT_TRUE(msgs.saw(QStringLiteral("Erro ao carregar formulário principal e configurações.")));
    // Had the rights been applied after the failing step, this command would still be there for a
    // user who may not use it.
    EXPECT_EQ(janela->comando(QStringLiteral("actColaborador")), nullptr);
    EXPECT_NE(janela->comando(QStringLiteral("actOcupacoes")), nullptr);
    EXPECT_EQ(janela->sttPrincipalPanel(0)->text(), QStringLiteral("Empresa: Acme"));
    // The steps after the failure did not run.
    EXPECT_EQ(dm->sessao.modulos.modulo<TdmBeneficio>(), nullptr);
    // The connection timer runs even though the start-up was cut short, so its start must not hang
    // on the step that failed.
    EXPECT_TRUE(test::controle<QTimer>(janela, "tmrFechaConexao")->isActive());
}

TEST_F(PrincipalTest, AUserCreatedInTheAccountWindowSignsIn) {
    criaAdministrador();
    // Bruno starts as a person with a contract but no user. The account window picks him from its
    // list and does not create him.
    const qint64 bruno = testdata::pessoa(db.conn(), empresa).nome(QStringLiteral("Bruno Lima")).cria();
    testdata::vinculo(db.conn(), QVariant(), bruno).admissao(QDate(2020, 3, 2)).salario(3500).cria();
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    ASSERT_TRUE(janela->ComandoDisponivel(QStringLiteral("actCadastrarUsuario")));
    // The list in the window is chosen by its text, while the fixture knows only the id, so the
    // group's name is read first.
    const QString grupoAdm = db.conn()
                                 .scalar(QStringLiteral("SELECT Grupo FROM GrupoAcesso WHERE GrupoAcessoID = :g"),
                                         {{QStringLiteral("g"), grupo}})
                                 .toString();
    // Takes the path of a real user: new record, e-mail, password, person, group, save, close. The
    // fields must be filled before "actSalvar", and the window closed for the command to return.
    msgs.dialogs[QStringLiteral("frmCadastroUsuario")] = [grupoAdm](QDialog* d) {
        auto* f = static_cast<TfrmCadastroUsuario*>(d);
        f->show();
        test::clicaComando(f, test::controle<QAction>(f, "actNovo"));
        test::clicaNoCampo(test::controle<QLineEdit>(f, "edtEmail"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtEmail"), QStringLiteral("bruno@acme.com.br"));
        test::clicaNoCampo(test::controle<QLineEdit>(f, "edtSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtSenha"), QStringLiteral("Bruno-Senha9"));
        test::escolheNaLista(test::controle<QComboBox>(f, "cbbColaborador"), QStringLiteral("Bruno Lima"));
        test::escolheNaLista(test::controle<QComboBox>(f, "cbbGrupoAcesso"), grupoAdm);
        test::clicaComando(f, test::controle<QAction>(f, "actSalvar"));
        test::clicaComando(f, test::controle<QAction>(f, "actFechar"));
        return d->result();
    };
    pressionaComando(QStringLiteral("actCadastrarUsuario"));
    EXPECT_EQ(count(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE Email = 'bruno@acme.com.br'")), 1)
        << msgs.texts().join(QStringLiteral(" | ")).toStdString();

    // Drops what the first part recorded, so a failure below prints only the messages of Bruno's
    // sign-in.
    msgs.clear();
    // A second sign-in on the same data module, with no new window. It goes through the ordinary
    // dialog, so the password saved by the account window is really checked.
    TfrmLogin login(*dm);
    EXPECT_EQ(entraCom(&login, QStringLiteral("bruno@acme.com.br"), QStringLiteral("Bruno-Senha9")), QDialog::Accepted)
        << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // The module held Ana's name until now; the change shows that the session passed to the new
    // user.
    EXPECT_EQ(dm->NomeColaborador, QStringLiteral("Bruno Lima"));
}

// "Ocupações": a position saved in a family marked "Padrão" reaches the
// shared position lookup when the window closes.
TEST_F(PrincipalTest, TheOccupationsCommandRefreshesThePositionLookup) {
    criaAdministrador();
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    ASSERT_TRUE(janela->ComandoDisponivel(QStringLiteral("actOcupacoes")));
    // Counted after the sign-in and before the command, so the growth by 1 belongs to the window
    // alone.
    const int antes = dm->cdsTitulo->recordCount();
    msgs.dialogs[QStringLiteral("frmOcupacao")] = [](QDialog* d) {
        d->show();
        // Presses a command of the dialog by its object name, through the same helper that stands
        // for a user's click.
        auto aperta = [d](const char* nome) { test::clicaComando(d, d->findChild<QAction*>(QString::fromLatin1(nome))); };
        auto digitaEm = [d](const char* campo, const QString& texto) {
            auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
            test::clicaNoCampo(e);
            QTest::keyClicks(e, texto);
        };
        aperta("actNovo");
        digitaEm("edtCodigo", QStringLiteral("ADM"));
        digitaEm("edtFamilia", QStringLiteral("Administrativo"));
        // Marked before the family is saved, because the position is expected in the shared lookup
        // as part of a "Padrão" family.
        talvane::test::marca(d->findChild<QCheckBox*>(QStringLiteral("chkPadrao")));
        // The family is saved before its first position is added, so the position has a stored
        // family to belong to.
        aperta("dsSalvar");
        aperta("actNovoTitulo");
        auto* grade = d->findChild<QTableView*>(QStringLiteral("dbgTitulo"));
        auto* modelo = grade->model();
        // Read once after "actNovoTitulo", while the new row is the current one; typing in a cell
        // could move the current index.
        const int linha = grade->currentIndex().row();
        // Columns are found by their caption, so a change in their order does not break the test.
        for (int col = 0; col < modelo->columnCount(); ++col) {
            const QString titulo = modelo->headerData(col, Qt::Horizontal).toString();
            if (titulo == QStringLiteral("Código")) {
                EXPECT_TRUE(test::digitaNaCelula(grade, modelo->index(linha, col), QStringLiteral("A01")));
            } else if (titulo == QStringLiteral("Título")) {
                EXPECT_TRUE(test::digitaNaCelula(grade, modelo->index(linha, col), QStringLiteral("Assistente Zeta")));
            }
        }
        aperta("actSalvarTitulo");
        aperta("actFechar");
        return d->result();
    };
    pressionaComando(QStringLiteral("actOcupacoes"));
    // Any warning shown by the window would be recorded here, and an empty list means that both
    // saves went through without one.
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // The test does not reload the lookup itself, so the extra row shows that the command did so
    // after the window closed.
    EXPECT_EQ(dm->cdsTitulo->recordCount(), antes + 1);
    EXPECT_TRUE(dm->cdsTitulo->locate(QStringLiteral("Titulo"), QStringLiteral("Assistente Zeta")));
}

// The hourglass covers the creation of a command's window and of the sign-in
// dialog, never their use: a window run by the command, one its creator runs
// itself, and the sign-in all get the normal cursor.
TEST_F(PrincipalTest, NoHourglassWhileTheUserWorksInAWindow) {
    criaAdministrador();
    abre();
    QStringList comAmpulheta;
    // Wraps a handler so that it first notes whether an hourglass is set at the moment the user
    // would get the dialog. Name and handler are copied, since the wrapper outlives this call;
    // only the list is shared by reference.
    auto observa = [&comAmpulheta](const QString& nome, std::function<int(QDialog*)> depois) {
        return [&comAmpulheta, nome, depois](QDialog* d) {
            // overrideCursor is null when no override cursor is set, so any pointer at all counts
            // as a hourglass left on.
            if (QApplication::overrideCursor()) comAmpulheta << nome;
            return depois(d);
        };
    };
    loginCom(kEmail, kSenha);
    // The handler set by loginCom is copied as an argument before the entry is overwritten, so the
    // wrapper calls the original and not itself.
    msgs.dialogs[QStringLiteral("frmLogin")] = observa(QStringLiteral("frmLogin"), msgs.dialogs[QStringLiteral("frmLogin")]);
    ASSERT_TRUE(janela->IniciaSessao());
    for (const char* comando : {"actColaborador", "actCadastrarUsuario"}) {
        SCOPED_TRACE(comando);
        // Proves that a window did open: without it, a command that does nothing would pass as one
        // without an hourglass.
        bool abriu = false;
        auto fecha = [&abriu](QDialog*) {
            abriu = true;
            return int(QDialog::Rejected);
        };
        // Registered again in each round, because the handlers refer to that round's abriu, which
        // is gone when the round ends.
        msgs.dialogs[QStringLiteral("frmColaboradores")] = observa(QStringLiteral("frmColaboradores"), fecha);
        msgs.dialogs[QStringLiteral("frmCadastroUsuario")] = observa(QStringLiteral("frmCadastroUsuario"), fecha);
        pressionaComando(QString::fromLatin1(comando));
        EXPECT_TRUE(abriu);
        // Override cursors form a stack, so one set without its matching restore would still show
        // here after the window has closed.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_TRUE(comAmpulheta.isEmpty()) << comAmpulheta.join(QLatin1Char(' ')).toStdString();
}

// The command bar at 1280 pixels: every tab fits without scrolling and every
// caption shows whole (none cut short with an ellipsis).
TEST_F(PrincipalTest, TheCommandBarShowsEveryCaptionWholeAt1280) {
    criaAdministrador();
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    // Buttons of commands taken away by the rights must be really gone, or the layout would be
    // measured with them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int largura : {1280, 1600}) {
        janela->resize(largura, 800);
        janela->show();
        for (int i = 0; i < test::controle<QTabWidget>(janela, "Ribbon1")->count(); ++i) {
            const QString aba = test::controle<QTabWidget>(janela, "Ribbon1")->tabText(i);
            SCOPED_TRACE(aba.toStdString() + " " + std::to_string(largura));
            clicaAba(test::controle<QTabWidget>(janela, "Ribbon1"),
                     test::controle<QTabWidget>(janela, "Ribbon1")->widget(i));
            // Resizing and changing tabs only post layout work; the sizes are read after it has
            // been done.
            QApplication::processEvents();
            // Each page of the bar is expected to be a scroll area, which lets the scroll range
            // tell whether it fits.
            auto* rolagem = qobject_cast<QScrollArea*>(test::controle<QTabWidget>(janela, "Ribbon1")->widget(i));
            ASSERT_NE(rolagem, nullptr);
            // A maximum of 0 means there is nowhere to scroll: the page is no wider than the part
            // of it in view.
            EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
            for (QToolButton* b : rolagem->widget()->findChildren<QToolButton*>()) {
                if (!b->isVisible()) continue;
                // The size hint is the width the whole caption needs, and a narrower button would
                // have to cut it short.
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                // The button's rectangle is moved into the coordinates of the visible area, so the
                // check also catches a button cut off at the bottom, which the horizontal scroll
                // range cannot show.
                const QRect noPainel = QRect(b->mapTo(rolagem->viewport(), QPoint(0, 0)), b->size());
                EXPECT_TRUE(rolagem->viewport()->rect().contains(noPainel))
                    << b->text().toStdString() << " " << noPainel.y() << "+" << noPainel.height() << " in "
                    << rolagem->viewport()->height();
            }
            // One picture for each tab, at the narrower width only, which is the tighter case.
            if (largura == 1280) retrato(test::controle<QTabWidget>(janela, "Ribbon1"), QStringLiteral("barra-%1").arg(i));
        }
    }
}

// The main window opens as wide as the command bar is laid out for: on the
// laptop's screen, without a resize, the "Relatórios" tab needs no scrolling
// and shows every button whole, its caption's second line included.
TEST_F(PrincipalTest, TheMainWindowOpensWithTheReportsTabWhole) {
    criaAdministrador();
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Shown with no resize before it: the width the window chooses for itself is what is being
    // tested.
    janela->show();
    QApplication::processEvents();
    QTabWidget* barra = test::controle<QTabWidget>(janela, "Ribbon1");
    // Stays -1 when no tab has the caption, which the assertion below turns into a failure before
    // the index is used.
    int relatorios = -1;
    for (int i = 0; i < barra->count(); ++i)
        if (barra->tabText(i).remove(QLatin1Char('&')) == QStringLiteral("Relatórios")) relatorios = i;
    ASSERT_GE(relatorios, 0);
    clicaAba(barra, barra->widget(relatorios));
    QApplication::processEvents();
    auto* rolagem = qobject_cast<QScrollArea*>(barra->widget(relatorios));
    ASSERT_NE(rolagem, nullptr);
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << janela->width();
    // Counts the buttons really examined, so a page with none in view cannot pass with an empty
    // loop.
    int vistos = 0;
    for (QToolButton* b : rolagem->widget()->findChildren<QToolButton*>()) {
        if (!b->isVisible()) continue;
        ++vistos;
        const QRect noPainel = QRect(b->mapTo(rolagem->viewport(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(rolagem->viewport()->rect().contains(noPainel))
            << b->text().toStdString() << " " << noPainel.y() << "+" << noPainel.height() << " in "
            << rolagem->viewport()->height() << " at " << janela->width() << "x" << janela->height();
    }
    EXPECT_GT(vistos, 0);
    retrato(janela, QStringLiteral("principal-ao-abrir"));
}

// A command's hint is the tool tip of its buttons and menu items and goes to
// the status bar while the pointer is over them; a command without a hint
// keeps its caption as tool tip.
TEST_F(PrincipalTest, CommandHintsShowAsToolAndStatusTips) {
    criaAdministrador();
    abre();
    loginCom(kEmail, kSenha);
    ASSERT_TRUE(janela->IniciaSessao());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The hints are compared letter for letter with the registered ones, so a change of wording
    // has to be made in both places.
    const struct {
        const char* nome;
        const char* dica;
    } casos[] = {{"actProcessoSelecaoCandidato", "Cadastrar e Gerir Candidatos no Banco de Dururodi."},
                 {"actCriterioAvaliacao", "Cadastro de Critérios de Avaliação"},
                 {"actCategoria", "Cadastro de Categorias"},
                 {"actRelCNHEquipe", "Relatório de Vencimentos de CNH por Equipe"},
                 {"actDetalhePlano", "Detalhes dos Planos de Carreira"}};
    for (const auto& k : casos) {
        // The hints contain accented letters and are read as UTF-8; the names are plain ASCII, for
        // which Latin-1 is enough.
        const QString nome = QString::fromLatin1(k.nome), dica = QString::fromUtf8(k.dica);
        QAction* a = janela->comando(nome);
        ASSERT_NE(a, nullptr) << k.nome;
        EXPECT_EQ(a->toolTip(), dica) << k.nome;
        EXPECT_EQ(a->statusTip(), dica) << k.nome;
    }
    // On the command bar: the button of "Candidatos".
    QToolButton* botao = nullptr;
    for (QToolButton* b : test::controle<QTabWidget>(janela, "Ribbon1")->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName().startsWith(QStringLiteral("actProcessoSelecaoCandidato")))
            botao = b;
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Cadastrar e Gerir Candidatos no Banco de Dururodi."));
    // The pointer moved over it, on its page of the bar.
    janela->show();
    // Mouse moves reach the button only once the window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    // The button may be on a page that is not in front, where the pointer could not reach it.
    test::trazPagina(botao);
    // The pointer is first put in a corner of the window, so the next move enters the button from
    // outside and sets off its status tip.
    QTest::mouseMove(janela, QPoint(1, 1));
    QTest::mouseMove(botao, botao->rect().center());
    // The status tip arrives through events, so the text is awaited for up to 2 seconds and not
    // read at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
        return janela->statusBar()->currentMessage() == QStringLiteral("Cadastrar e Gerir Candidatos no Banco de Dururodi.");
        },
        2000))
        << janela->statusBar()->currentMessage().toStdString();
    // A command without a hint.
    QAction* equipes = janela->comando(QStringLiteral("actEquipe"));
    ASSERT_NE(equipes, nullptr);
    EXPECT_TRUE(equipes->statusTip().isEmpty());
    // Qt answers with the action's text when no tool tip was set, which is why the caption appears
    // here while the status tip stays empty.
    EXPECT_EQ(equipes->toolTip(), QStringLiteral("Equipes"));
}

// Every command has a picture from the icon theme the client installs; the
// tile with initials is only the fallback of a name the theme lacks.
TEST_F(PrincipalTest, EveryCommandShowsAnIconOfTheTheme) {
    // Nobody signs in here, so no command has been taken away by the rights and the whole registry
    // can be checked.
    criaAdministrador();
    abre();
    // Names are gathered and reported together, so one run shows every command that lacks its
    // icon.
    QStringList semIcone;
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos()) {
        QAction* a = janela->comando(c.nome);
        ASSERT_NE(a, nullptr) << c.nome.toStdString();
        // Three ways to fail: no icon name registered, a name the theme does not have, or an
        // action that shows something other than the icon registered for it.
        if (c.icone.isEmpty() || QIcon::fromTheme(c.icone).isNull() || a->icon().name() != c.icone) semIcone << c.nome;
    }
    EXPECT_TRUE(semIcone.isEmpty()) << semIcone.join(QLatin1Char(' ')).toStdString();
    // The buttons of the bar, menu buttons included, show theme icons too.
    for (QToolButton* b : test::controle<QTabWidget>(janela, "Ribbon1")->findChildren<QToolButton*>()) {
        // Icon-only is the default style of a QToolButton, and the scroll arrows Qt puts on a tab
        // bar have it. Those carry no theme icon, so only buttons with a caption are checked.
        if (b->toolButtonStyle() != Qt::ToolButtonIconOnly) {
            EXPECT_FALSE(b->icon().name().isEmpty()) << b->text().toStdString();
        }
    }
}

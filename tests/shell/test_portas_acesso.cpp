// A window that opens the window of another command asks that command's
// rights as the main window does: a user whose group gives the command level 0
// is told "Nível de acesso insuficiente." and the other window is not created,
// while the opening window stays open as it was; a user with a level above 0
// gets the window.

#include "core/access/direitos.h"
#include "core/data/sqlquery.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "people/ufraGestaoFinanceira.h"
#include "people/ufrmAdmissaoRescisao.h"
#include "people/ufrmColaboradores.h"
#include "profiles/ufrmOcupacaoDialogos.h"
#include "sementevarredura.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "testdb.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace talvane;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kRecusa = u("Nível de acesso insuficiente.");

class PortasAcesso : public ::testing::Test {
public:
    void SetUp() override {
        db = std::make_unique<test::TestDatabase>(data::Engine::SQLite);
        empresa = db->createCompany(u("Matriz Portas"));
        usuario = test::semeiaVarredura(db->conn(), empresa);
        db->conn().forceClose();
        module = std::make_unique<test::InstalledModule>(db->settings());
        test::entraComTodosOsDireitos(empresa, usuario);
        registerAllJanelas();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
    }

    // Every window of the catalogue at the highest level but `comando`, at `nivel`.
    void direitosCom(const QString& comando, int nivel) {
        std::vector<access::DireitoItem> itens = test::direitosDoCatalogo(4);
        for (access::DireitoItem& d : itens)
            if (d.Nome.compare(comando, Qt::CaseInsensitive) == 0) d.NivelAcesso = nivel;
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
    }
    int pessoa() {
        data::SqlQuery q(dm->sqlConnMSSQL, u("SELECT MIN(ColaboradorID) FROM Colaborador WHERE EmpresaID = :E"));
        q.bind(u("E"), empresa);
        q.open();
        return q.value(0).toInt();
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::InstalledModule> module;
    int empresa = 0, usuario = 0;
};

// Each door, by the command whose window it opens and that window's name.
struct Porta {
    const char* nome;
    const char* comando;
    const char* janela;
    std::function<void(PortasAcesso&, QWidget* dono)> abre;
};

// "Editar Equipes" of the employee record and "Adicionar equipe" of the
// department choice are pressed in their windows; the payroll of the
// termination cost and the one-person adjustment of the finance tab are the
// doors those windows call.
TEST_F(PortasAcesso, EachDoorAsksTheRightsOfTheWindowItOpens) {
    const Porta portas[] = {
        {"Editar Equipes", "actEquipe", "frmEquipe",
         [](PortasAcesso&, QWidget*) {
             QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao, nullptr);
             f->show();
             ASSERT_TRUE(f->actEditarEquipe->isEnabled());
             f->actEditarEquipe->trigger();
             // The employee record stays open as it was.
             ASSERT_TRUE(f);
             EXPECT_TRUE(f->isVisible());
             f->close();
             delete f.data();
         }},
        {"Adicionar equipe", "actEquipe", "frmEquipe",
         [](PortasAcesso&, QWidget* dono) {
             auto* f = new TfrmSelecionarDepSetor(dm->sessao, dono, u("Vendedor"), 0);
             f->show();
             ASSERT_TRUE(f->btnAdicionarEquipe->isEnabled());
             f->btnAdicionarEquipe->click();
             EXPECT_TRUE(f->isVisible());
             delete f;
         }},
        {"custo da rescisão", "actFolhaPagamento", "frmFolhaPagamento",
         [](PortasAcesso& t, QWidget* dono) {
             ASSERT_TRUE(bool(TfrmAdmissaoRescisao::abreFolhaRescisao));
             try {
                 TfrmAdmissaoRescisao::abreFolhaRescisao(dono, dm->sessao, 0, t.pessoa(), QDate::currentDate());
             } catch (...) {
             }
         }},
        {"novo reajuste", "actReajusteSalarial", "frmColaboradorReajuste2",
         [](PortasAcesso& t, QWidget* dono) {
             ASSERT_TRUE(bool(TfraGestaoFinanceira::abreReajusteColaborador));
             try {
                 TfraGestaoFinanceira::abreReajusteColaborador(dono, dm->sessao, t.pessoa());
             } catch (...) {
             }
         }},
    };
    for (const Porta& p : portas) {
        for (int nivel : {0, 1}) {
            SCOPED_TRACE(std::string(p.nome) + " level " + std::to_string(nivel));
            direitosCom(u(p.comando), nivel);
            ui::ScriptedMessages msgs;
            int abertas = 0;
            msgs.dialogs[u(p.janela)] = [&](QDialog*) {
                ++abertas;
                return int(QDialog::Rejected);
            };
            QWidget dono;
            dono.show();
            p.abre(*this, &dono);
            if (nivel == 0) {
                EXPECT_EQ(abertas, 0);
                ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(u(" | ")).toStdString();
                EXPECT_EQ(msgs.recorded[0].text, kRecusa);
                EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
            } else {
                EXPECT_FALSE(msgs.saw(kRecusa));
            }
            // Level 1 opens the team register; the payroll and adjustment
            // windows may refuse the test's person for reasons of their own.
            if (nivel == 1 && QString::fromUtf8(p.janela) == u("frmEquipe")) {
                EXPECT_EQ(abertas, 1);
            }
            EXPECT_TRUE(dono.isVisible());
        }
    }
}

// The rule is the main window's: only a window item of this client with a
// level above 0 lets the command run; an item of the other module, a child
// item or a missing row does not.
TEST(PermiteComando, OnlyAWindowItemOfThisClientAboveLevelZero) {
    Sessao s;
    struct Caso {
        access::DireitoItem item;
        bool permite;
    };
    const Caso casos[] = {
        {{11, u("actEquipe"), u("frmEquipe"), {}, {}, u("T"), false, 1}, true},
        {{11, u("ACTEQUIPE"), u("frmEquipe"), {}, {}, u("T"), false, 4}, true},
        {{11, u("actEquipe"), u("frmEquipe"), {}, {}, u("T"), false, 0}, false},
        {{11, u("actEquipe"), u("frmEquipe"), {}, {}, u("P"), false, 4}, false},
        {{11, u("actEquipe"), QString(), u("frmEquipe"), u("Action"), u("T"), true, 1}, false},
        {{12, u("actOutro"), u("frmOutro"), {}, {}, u("T"), false, 4}, false},
    };
    for (const Caso& c : casos) {
        s.direitos = access::DireitosAcesso({c.item});
        EXPECT_EQ(ui::permiteComando(u("actEquipe"), s), c.permite) << c.item.Nome.toStdString() << c.item.NivelAcesso;
    }
    s.direitos = access::DireitosAcesso();
    EXPECT_FALSE(ui::permiteComando(u("actEquipe"), s));
}

} // namespace

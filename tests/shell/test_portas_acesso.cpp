// A window that opens the window of another command asks that command's
// rights as the main window does: a user whose group gives the command level 0
// is told "Nível de acesso insuficiente." and the other window is not created,
// while the opening window stays open as it was; a user with a level above 0
// gets the window.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "leave/calendario/ufrmCalendario.h"
#include "leave/estoque/ufrmControleEstoqueAddItem.h"
#include "leave/ponto/ufrmEspelhoPontoColaborador.h"
#include "leave/ferias/ufrmGestaoFeriasFinal.h"
#include "leave/cnh/ufrmRelatorioCNHOpcao.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNH.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "payroll/budget/ufrmBudget.h"
#include "payroll/folha/ufrmFechamentoFolhaPagamento.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/ocorrencias/ufrmGestaoOcorrencias.h"
#include "people/ocorrencias/ufrmOcorrencia.h"
#include "profiles/planocarreira/ufrmAddTreinamentoPlano.h"
#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/bancocandidatos/ufrmColaboradoresProcessoSelecao.h"
#include "recruitment/processos/ufrmColaboradoresProcessoSelecaoFinal.h"
#include "recruitment/processos/ufrmProcessoSelecao.h"
#include "teams/equipes/ufrmConstituirEquipe.h"
#include "teams/equipes/ufrmEquipe.h"
#include "botoes.h"
#include "sementevarredura.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "teclado.h"
#include "testdata.h"
#include "testdb.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QCoreApplication>
#include <QEvent>
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace talvane;
using talvane::test::dm;

namespace {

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

    // Shows the opening window, then presses its control `controle` as the
    // user does (the button, or the button of the action of that name, clicked
    // on the page brought forward); the window stays open as it was and is
    // released afterwards. Messages of the window's own opening are forgotten.
    void pressiona(QWidget* janela, const char* controle) {
        QPointer<QWidget> w = janela;
        w->show();
        QCoreApplication::processEvents();
        msgs->clear();
        const QString nome = u(controle);
        QAbstractButton* b = w->findChild<QAbstractButton*>(nome);
        if (auto* a = b ? nullptr : w->findChild<QAction*>(nome)) b = test::botaoDoComando(w, a);
        if (b && semBotao) {
            // Below the level the window asks for the control, the user has
            // no button to press.
            test::trazPagina(b);
            QCoreApplication::processEvents();
            EXPECT_FALSE(test::alcancavel(b)) << controle;
        } else if (b) {
            test::clicaBotaoNaPagina(b);
        } else {
            ADD_FAILURE() << "no control " << controle << " in " << w->objectName().toStdString();
        }
        // A refusal leaves the window open (a chooser closes once it opened its window).
        ASSERT_TRUE(w) << controle;
        if (msgs->saw(kRecusa)) {
            EXPECT_TRUE(w->isVisible()) << controle;
        }
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The employee record on its first person's details, on the page `aba`.
    static TfrmColaboradores* registroNaPessoa(QWidget* (*aba)(TfrmColaboradores*)) {
        auto* f = new TfrmColaboradores(dm->sessao, nullptr);
        f->show();
        test::clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
        if (aba) test::clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), aba(f));
        return f;
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::InstalledModule> module;
    ui::ScriptedMessages* msgs = nullptr;
    bool semBotao = false; // the level is below the one at which the control shows
    int empresa = 0, usuario = 0;
};

// Each door, by the command whose window it opens and that window's name.
struct Porta {
    const char* nome;
    const char* comando;
    const char* janela;
    std::function<void(PortasAcesso&, QWidget* dono)> abre;
    // At level 1 the window is shown once (false where the opening window or
    // the other window may stop for reasons of their own with the test's data).
    bool abreNoNivel1 = false;
    // The level from which the opening window shows its control, where it
    // hides it at level 0 (below it the user has no button to press, and
    // nothing opens or is said); at that level the window opens as at level 1.
    int nivelDoBotao = 0;
};

// "Editar Equipes" of the employee record, "Adicionar equipe" of the
// department choice, the termination cost of the admission window and the
// one-person adjustment of the finance tab are pressed in their windows.
TEST_F(PortasAcesso, EachDoorAsksTheRightsOfTheWindowItOpens) {
    const Porta portas[] =
        {
            {"Editar Equipes", "actEquipe", "frmEquipe",
             [](PortasAcesso&, QWidget*) {
        QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao, nullptr);
        f->show();
        test::clicaComando(f, test::controle<QAction>(f, "actEditarEquipe"));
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
        test::clicaBotaoNaPagina(test::controle<QPushButton>(f, "btnAdicionarEquipe"));
        EXPECT_TRUE(f->isVisible());
        delete f;
             }},
                {"custo da rescisão", "actFolhaPagamento", "frmFolhaPagamento",
                 [](PortasAcesso& t, QWidget* dono) {
        // The person's employment ends today, so the cost has its date.
        const int pessoa = t.pessoa();
        const QVariantMap c{{u("C"), pessoa}, {u("D"), QDate::currentDate()}};
        dm->sqlConnMSSQL->execute(u("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :C"), c);
        data::SqlQuery q(
            dm->sqlConnMSSQL,
            u("SELECT MIN(ColaboradorAdmissaoRescisaoID) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :C"));
        q.bind(u("C"), pessoa);
        q.open();
        auto* w = new TfrmAdmissaoRescisao(dm->sessao, dono);
        w->ColaboradorID = pessoa;
        w->AdmissaoRescisaoID = q.value(0).toInt();
        t.pressiona(w, "actFolhaPagamento");
        dm->sqlConnMSSQL->execute(u("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = NULL WHERE ColaboradorID = :C"),
                                  {{u("C"), pessoa}});
                 }},
        {"novo reajuste", "actReajusteSalarial", "frmColaboradorReajuste2",
         [](PortasAcesso& t, QWidget*) {
        t.pressiona(
            registroNaPessoa([](TfrmColaboradores* f) -> QWidget* { return test::controle<QWidget>(f, "tabGestaoCusto"); }),
            "actNovoReajuste");
         }},
        // The employee record: the branch register beside the branch, the
        // course categories, the work-location register of the location tab
        // and the exit-interview form of the admission tab.
        {"Cadastrar/Gerenciar Filial", "actEmpresaFilial", "talvane::TfrmEmpresaFilial",
         [](PortasAcesso& t, QWidget*) { t.pressiona(registroNaPessoa(nullptr), "actCadastraFilial"); }, true, 4},
        {"categorias de cursos", "actCategoria", "talvane::TfrmCadastroCategoria",
         [](PortasAcesso& t, QWidget*) {
        t.pressiona(
            registroNaPessoa([](TfrmColaboradores* f) -> QWidget* { return test::controle<QWidget>(f, "tabCurso"); }),
            "actNovaCategoriaCurso");
         },
         true},
        {"local de trabalho", "actCadastroLocalTrabalho", "talvane::TfrmLocalTrabalho",
         [](PortasAcesso& t, QWidget*) {
        t.pressiona(registroNaPessoa(
                        [](TfrmColaboradores* f) -> QWidget* { return test::controle<QWidget>(f, "tabLocalTrabalho"); }),
                    "btnCadastraLocal");
         },
         true},
        {"relatório de desligamento", "actRelDesligamento", "talvane::TfrmRelDesligamento",
         [](PortasAcesso& t, QWidget*) { t.pressiona(registroNaPessoa(nullptr), "actRelDesligamento"); }},
        // The occurrence list of the dashboard edits on the employee record.
        {"Editar ocorrência", "actColaborador", "talvane::TfrmColaboradores",
         [](PortasAcesso& t, QWidget* dono) {
        const QDate hoje = QDate::currentDate();
        dm->sqlConnMSSQL->execute(u("UPDATE ColaboradorOcorrencia SET UsuarioID = :U, DataAviso = :D, AviseMe = :A"),
                                  {{u("U"), t.usuario}, {u("D"), hoje.addDays(1)}, {u("A"), true}});
        auto* o = new TfrmOcorrencia(dm->sessao, dono, 30);
        o->show();
        t.msgs->clear();
        test::clicaBotaoNaPagina(test::controle<QPushButton>(o, "btnEditar"));
        EXPECT_TRUE(o->isVisible());
        // The record it opens (later, by itself) goes before the list.
        for (TfrmColaboradores* r : o->findChildren<TfrmColaboradores*>()) delete r;
        delete o;
         }},
        {"tipos de ocorrência", "actCategoria", "talvane::TfrmCadastroCategoria",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmGestaoOcorrencias(dm->sessao, dono), "btnTipoOcorrencia");
         },
         true},
        // Payroll.
        {"categorias do budget", "actCategoria", "talvane::TfrmCadastroCategoria",
         [](PortasAcesso& t, QWidget* dono) {
        // A budget to open: its categories are edited on its details.
        if (dm->sqlConnMSSQL->scalar(u("SELECT COUNT(*) FROM Budget")).toInt() == 0)
            testdata::linha(*dm->sqlConnMSSQL, u("Budget"))
                .com(u("EmpresaID"), t.empresa)
                .com(u("Titulo"), u("Orçamento 2024"))
                .com(u("DataInicio"), QDate(2024, 1, 1))
                .com(u("DataTermino"), QDate(2024, 12, 31))
                .cria();
        t.pressiona(new TfrmBudget(dm->sessao, dono), "actCategoria");
         },
         true},
        {"holerites do fechamento", "actRelatorioHolerite", "talvane::TfrmRelatorioFolhaPagamentoHoleriteSeleciona",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmFechamentoFolhaPagamento(dm->sessao, dono), "actRelatorioHolerite");
         },
         true},
        // Leave, stock and time.
        {"categorias do estoque", "actCategoria", "talvane::TfrmCadastroCategoria",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmControleEstoqueAddItem(dm->sessao, dono, false), "btnCategoria");
         },
         true},
        {"feriados do calendário", "actFeriado", "talvane::TfrmFeriado",
         [](PortasAcesso& t, QWidget* dono) { t.pressiona(new TfrmCalendario(dm->sessao, dono), "btnFeriado"); }, true},
        {"férias coletivas", "actFeriasColetivas", "talvane::TfrmFeriasColetivas",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmGestaoFeriasFinal(dm->sessao, dono), "actGerarFeriasColetivas");
         },
         true},
        {"importar pontos", "actImportPontos", "talvane::TfrmImportarHorarios",
         [](PortasAcesso& t, QWidget* dono) { t.pressiona(new TfrmEspelhoPontoColaborador(dm->sessao, dono), "actPontos"); },
         true},
        {"importar colaboradores", "actImportCol", "talvane::TfrmImportarColaboradores",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmEspelhoPontoColaborador(dm->sessao, dono), "actColaborador");
         },
         true},
        {"CNH por colaborador", "actCNHColaborador", "talvane::TfrmRelatorioVencimentoCNH",
         [](PortasAcesso& t, QWidget* dono) { t.pressiona(new TfrmRelatorioCNHOpcao(dm->sessao, dono), "btnAbrir"); }, true},
        {"CNH por equipe", "actRelCNHEquipe", "talvane::TfrmRelatorioVencimentoCNHEquipeSeleciona",
         [](PortasAcesso& t, QWidget* dono) {
        auto* f = new TfrmRelatorioCNHOpcao(dm->sessao, dono);
        f->show();
        test::marca(test::controle<QRadioButton>(f, "rbEquipe"));
        t.pressiona(f, "btnAbrir");
         },
         true},
        // Teams.
        {"férias da equipe", "actRelFerias", "talvane::TfrmRelatorioFerias",
         [](PortasAcesso& t, QWidget* dono) { t.pressiona(new TfrmEquipe(dm->sessao, dono), "actFeriasEquipe"); }},
        {"equipe do assistente", "actEquipe", "talvane::TfrmEquipe",
         [](PortasAcesso& t, QWidget* dono) {
        // The team chosen on its page, then "Alterar".
        auto* f = new TfrmConstituirEquipe(dm->sessao, dono);
        f->show();
        t.msgs->clear();
        test::clicaAba(test::controle<QTabWidget>(f, "pgcParticipantes"), test::controle<QWidget>(f, "tabPorEquipe"));
        QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(f, "dbgEquipe")->model();
        const QModelIndexList alfa = m->match(m->index(0, 0), Qt::DisplayRole, u("Alfa"), 1, Qt::MatchExactly);
        ASSERT_EQ(alfa.size(), 1);
        test::clicaCelula(test::controle<talvane::ui::DBGrid>(f, "dbgEquipe"), alfa[0]);
        test::clicaComando(f, test::controle<QAction>(f, "actAlterarEquipe"));
        EXPECT_TRUE(f->isVisible());
        delete f;
         },
         true},
        // Recruitment: the talent bank's shortcuts, the candidates
        // management and the selection process.
        {"banco: aplicar critério", "actAplicarCriterio", "talvane::TfrmSelectCandidato",
         [](PortasAcesso& t, QWidget* dono) {
        // A candidate: a person of the company with no employment.
        testdata::pessoa(*dm->sqlConnMSSQL, t.empresa).nome(u("Caio Candidato")).cria();
        t.pressiona(new TfrmColaboradoresProcessoSelecao(dm->sessao, dono), "actAplicarCriterioG");
         }},
        {"banco: critérios", "actCriterioAvaliacao", "talvane::TfrmCriterioAvaliacao",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmColaboradoresProcessoSelecao(dm->sessao, dono), "actCriterios");
         },
         true},
        {"banco: processo de seleção", "actProcessoSelecao", "talvane::TfrmProcessoSelecao",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmColaboradoresProcessoSelecao(dm->sessao, dono), "actProcessoSelecao");
         },
         true},
        {"banco: ocupações", "actOcupacoes", "talvane::TfrmOcupacao",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmColaboradoresProcessoSelecao(dm->sessao, dono), "actOcupacao");
         },
         true},
        {"gestão: processos", "actProcessoSelecao", "talvane::TfrmProcessoSelecao",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmColaboradoresProcessoSelecaoFinal(dm->sessao, dono), "actProcessoSelecao");
         },
         true},
        {"gestão: critérios", "actCriterioAvaliacao", "talvane::TfrmCriterioAvaliacao",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmColaboradoresProcessoSelecaoFinal(dm->sessao, dono), "actGerenciarCA");
         },
         true},
        {"processo: editar critério", "actCriterioAvaliacao", "talvane::TfrmCriterioAvaliacao",
         [](PortasAcesso& t, QWidget* dono) {
        // A process to open: its criterion is edited on its details.
        if (dm->sqlConnMSSQL->scalar(u("SELECT COUNT(*) FROM ProcessoSelecao")).toInt() == 0)
            testdata::linha(*dm->sqlConnMSSQL, u("ProcessoSelecao"))
                .com(u("EmpresaID"), t.empresa)
                .com(u("Titulo"), u("Atendente"))
                .com(u("DataInicio"), QDate(2024, 5, 2))
                .com(u("Status"), u("A"))
                .com(u("Salario"), 2100.0)
                .com(u("Periodo"), u("Comercial"))
                .com(u("AreaAtividadeID"), dm->sqlConnMSSQL->scalar(u("SELECT MIN(AreaAtividadeID) FROM AreaAtividade")))
                .cria();
        t.pressiona(new TfrmProcessoSelecao(dm->sessao, dono), "btnEditarCriterio");
         },
         true},
        {"cartão de critério", "actAplicarCriterio", "talvane::TfrmSelectCandidato",
         [](PortasAcesso& t, QWidget* dono) {
        auto* f = new TfraCriterios(dm->sessao, dono, t.pessoa(), 0);
        f->show();
        t.msgs->clear();
        test::clicaBotaoNaPagina(test::controle<QPushButton>(f, "btnAtualizar"));
        delete f;
         }},
        // The career plan's training choice.
        {"gerenciar treinamentos", "actTreinamento", "talvane::TfrmGestaoTreinamento",
         [](PortasAcesso& t, QWidget* dono) {
        t.pressiona(new TfrmAddTreinamentoPlano(dm->sessao, dono, 0), "btnGerenciar");
         },
         true},
        };
    for (const Porta& p : portas) {
        for (int nivel : {0, std::max(1, p.nivelDoBotao)}) {
            SCOPED_TRACE(std::string(p.nome) + " level " + std::to_string(nivel));
            direitosCom(u(p.comando), nivel);
            semBotao = nivel < p.nivelDoBotao;
            ui::ScriptedMessages msgs;
            this->msgs = &msgs;
            int abertas = 0;
            msgs.dialogs[u(p.janela)] = [&](QDialog*) {
                ++abertas;
                return int(QDialog::Rejected);
            };
            QWidget dono;
            dono.show();
            p.abre(*this, &dono);
            if (semBotao) {
                EXPECT_EQ(abertas, 0);
                EXPECT_TRUE(msgs.recorded.empty()) << msgs.texts().join(u(" | ")).toStdString();
            } else if (nivel == 0) {
                EXPECT_EQ(abertas, 0);
                ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(u(" | ")).toStdString();
                EXPECT_EQ(msgs.recorded[0].text, kRecusa);
                EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
            } else {
                EXPECT_FALSE(msgs.saw(kRecusa));
            }
            // Level 1 opens the window; the payroll and adjustment windows,
            // among others, may refuse the test's person for reasons of their own.
            if (nivel > 0 && (p.abreNoNivel1 || QString::fromUtf8(p.janela) == u("frmEquipe"))) {
                EXPECT_EQ(abertas, 1);
            }
            EXPECT_TRUE(dono.isVisible());
            // The record opened by the occurrence list opens itself later.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("talvane::TfrmColaboradores")) w->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            this->msgs = nullptr;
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

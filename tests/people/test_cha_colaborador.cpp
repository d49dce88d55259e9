// The employee record's competence tab and its wizard, through the windows:
// the knowledge, specialist and skill lists with their commands, removals
// that take the specialist rows along and report a refusal, the attitude
// boxes of the newest analysis at the edges of their bands, the director
// rule on the attitudes, and the wizard's steps, markers, specialist items,
// searches and the commands on every listed skill (one transaction each).

#include "botoes.h"
#include "controle.h"
#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/carregando.h"
#include "core/ui/janelaaberta.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "people/cha/udmCHAColaborador.h"
#include "people/cha/ufrmCHAAddCliente.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "profiles/cha/udmCHAAdd.h"
#include "schemacheck.h"
#include "session/udm.h"
#include "moduletest.h"
#include "testdata.h"
#include "testdb.h"
#include "imagens.h"
#include "lista_colaboradores.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

using talvane::test::retrato;

namespace {

using talvane::test::clicaAba;

using talvane::test::countAndClose;

using talvane::test::digita;
using talvane::test::dm;

void duploClique(ui::DBGrid* g) {
    const int linha = std::max(0, g->dataModel()->currentRow());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, g->model()->columnCount() - 1)).center());
}

QStringList lista(ClientDataSet* ds) {
    QStringList r;
    if (!ds->active()) return r;
    const int f = ds->fieldByName(u("Descricao")).index();
    for (int i = 0; i < ds->recordCount(); ++i) r << ds->valueAt(i, f).toString();
    return r;
}

// What every test starts from (the ids of the rows SetUp writes).
struct IdsCHA {
    int empresa = 0, outra = 0, titulo = 0, grupoAcesso = 0;
};

class CHAColaborador : public ::testing::TestWithParam<Engine>, protected IdsCHA {
protected:
    // The rows are written by the first test of the process on each engine;
    // the others start from a copy of its database.
    void SetUp() override {
        static_cast<IdsCHA&>(*this) = test::semeiaUmaVez<IdsCHA>(db, GetParam(), u("CHAColaborador"), [this] {
            empresa = db->createCompany(u("Matriz Ltda"));
            outra = db->createCompany(u("Outra Ltda"));
            const qint64 familia = testdata::familia(c(), empresa).nome(u("Adm")).exibir(true).cria();
            titulo = int(testdata::cargo(c(), empresa, familia).nome(u("Analista")).cria());
            grupoAcesso = int(testdata::grupoAcesso(c(), empresa).nome(u("RH")).cria());
            return static_cast<const IdsCHA&>(*this);
        });
    }
    void TearDown() override {
        if (wiz) delete wiz.data();
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
    }
    SqlConnection& c() { return db->conn(); }
    int pessoa(const QString& nome) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).cargo(titulo).cria());
        testdata::vinculo(c(), empresa, id).salario(1).inicioFerias(QDate(2020, 3, 2)).admissao(QDate(2020, 3, 2)).cria();
        return id;
    }
    int usuario(int colaborador, const QString& email, bool diretor) {
        return int(testdata::linha(c(), u("Usuario")).com(u("EmpresaID"), empresa).com(u("ColaboradorID"), colaborador)
                       .com(u("GrupoAcessoID"), grupoAcesso).com(u("Nome"), email).com(u("Email"), email)
                       .com(u("Senha"), u("x")).com(u("Diretor"), diretor).cria());
    }

    // ---- the catalogue and the person's rows --------------------------------------------------
    qint64 grupo(const QString& nome, int emp = 0) {
        return testdata::linha(c(), u("GrupoCHA")).com(u("Nome"), nome).com(u("EmpresaID"), emp ? emp : empresa).cria();
    }
    qint64 item(qint64 g, const QString& d, const char* tipo) {
        return testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), g)
            .com(u("Descricao"), d).com(u("Tipo"), QString::fromLatin1(tipo)).cria();
    }
    qint64 especialista(qint64 g, const QString& d) {
        return testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), g)
            .com(u("Descricao"), d).cria();
    }
    qint64 possui(int quem, qint64 g) {
        return testdata::linha(c(), u("ColaboradorCHAGenerico")).com(u("ColaboradorID"), quem).com(u("GenericoCHAID"), g).cria();
    }
    void possuiEspecialista(qint64 linha, qint64 e) {
        testdata::linha(c(), u("ColaboradorCHAEspecialista")).com(u("ColaboradorCHAGenericoID"), linha)
            .com(u("EspecialistaCHAID"), e).cria();
    }
    qint64 linhas(int quem, qint64 g) {
        return countAndClose(c(), u("SELECT COUNT(*) FROM ColaboradorCHAGenerico WHERE ColaboradorID = :c AND GenericoCHAID = :g"),
                     {{u("c"), quem}, {u("g"), g}});
    }
    qint64 linhasEspecialista(int quem, qint64 e) {
        return countAndClose(c(), u("SELECT COUNT(*) FROM ColaboradorCHAEspecialista s JOIN ColaboradorCHAGenerico g ON "
                       "g.ColaboradorCHAGenericoID = s.ColaboradorCHAGenericoID WHERE g.ColaboradorID = :c AND s.EspecialistaCHAID = :e"),
                     {{u("c"), quem}, {u("e"), e}});
    }
    qint64 especialistasOrfaos() {
        return countAndClose(c(), u("SELECT COUNT(*) FROM ColaboradorCHAEspecialista s WHERE NOT EXISTS (SELECT 1 FROM "
                       "ColaboradorCHAGenerico g WHERE g.ColaboradorCHAGenericoID = s.ColaboradorCHAGenericoID)"));
    }
    // "Administração" (one knowledge item) and "Finanças" (Contabilidade with
    // two specialist items, Direito, and four skills); a group of the other company.
    void catalogo() {
        adm = grupo(u("Administração"));
        processos = item(adm, u("Processos"), "C");
        fin = grupo(u("Finanças"));
        contab = item(fin, u("Contabilidade"), "C");
        custos = especialista(contab, u("Custos"));
        tributos = especialista(contab, u("Tributos"));
        direito = item(fin, u("Direito"), "C");
        excel = item(fin, u("Excel"), "H");
        excelAvancado = item(fin, u("Excel Avançado"), "H");
        negociacao = item(fin, u("Negociação"), "H");
        lideranca = item(fin, u("Liderança"), "H");
        grupo(u("Alheio"), outra);
    }
    // The database refuses `operacao` ("INSERT" or "DELETE") of the person's row of item `g`.
    void recusa(const char* operacao, qint64 g) {
        const QString op = QString::fromLatin1(operacao);
        const QString linha = op == u("INSERT") ? u("NEW") : u("OLD");
        if (c().engine() == Engine::PostgreSQL) {
            c().execute(u("CREATE OR REPLACE FUNCTION falha_cha() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                          "IF %1.GenericoCHAID = %2 THEN RAISE EXCEPTION 'falha simulada'; END IF; RETURN %1; END $f$")
                            .arg(linha).arg(g));
            c().execute(u("CREATE TRIGGER trgFalha BEFORE %1 ON ColaboradorCHAGenerico FOR EACH ROW EXECUTE FUNCTION falha_cha()")
                            .arg(op));
        } else {
            c().execute(u("CREATE TRIGGER trgFalha BEFORE %1 ON ColaboradorCHAGenerico WHEN %2.GenericoCHAID = %3 "
                          "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")
                            .arg(op, linha).arg(g));
        }
        c().forceClose();
    }
    void aceita() {
        c().execute(c().engine() == Engine::PostgreSQL ? u("DROP TRIGGER trgFalha ON ColaboradorCHAGenerico")
                                                       : u("DROP TRIGGER trgFalha"));
        c().forceClose();
    }

    // ---- the windows ----------------------------------------------------------------------------
    TfrmColaboradores* abre(int usuarioID = 0) {
        c().forceClose();
        if (!module) {
            ConnectionSettings web;
            web.engine = Engine::MySQL;
            module = test::novoModulo(db->settings(), web);
        }
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupoAcesso;
        dm->UsuarioID = usuarioID;
        dm->CarregaDireitos();
        frm = new TfrmColaboradores(dm->sessao);
        frm->show();
        return frm.data();
    }
    // The person picked in the list, the detail page, then a click on the tab "C.H.A".
    void abreCHA(int quem) {
        test::escolhePessoa(frm, quem);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        if (test::controle<QTabWidget>(frm, "pgcDetalhe")->currentWidget() != test::controle<QWidget>(frm, "tabCHA"))
            clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabCHA"));
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(frm, "tabCHA"));
    }
    TfrmCHAAddCliente* abreAssistente(int quem) {
        wiz = new TfrmCHAAddCliente(dm->sessao, nullptr, quem);
        wiz->show();
        return wiz.data();
    }
    // The row of `valor` clicked in the grid that shows `ds` (in the tab or
    // in the wizard, wherever it is shown).
    void escolhe(ClientDataSet* ds, const QString& valor, const char* campo = "Descricao") {
        ui::DBGrid* grade = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* g = qobject_cast<ui::DBGrid*>(w);
                g && g->isVisible() && g->dataSource() && g->dataSource()->dataSet() == ds)
                grade = g;
        ASSERT_NE(grade, nullptr) << "no grid shows " << ds->objectName().toStdString();
        const int indice = ds->fieldByName(QString::fromLatin1(campo)).index();
        int linha = -1;
        for (int r = 0; r < ds->recordCount() && linha < 0; ++r)
            if (ds->displayTextAt(r, indice) == valor) linha = r;
        ASSERT_GE(linha, 0) << valor.toStdString();
        int coluna = 0;
        while (coluna < grade->model()->columnCount() && grade->isColumnHidden(coluna)) ++coluna;
        clicaCelula(grade, grade->model()->index(linha, coluna));
        ASSERT_EQ(ds->fieldByName(QString::fromLatin1(campo)).asString(), valor);
    }
    QStringList caixas() {
        return {test::controle<QPlainTextEdit>(frm, "memAcao")->toPlainText(),
                test::controle<QPlainTextEdit>(frm, "memComunicacao")->toPlainText(),
                test::controle<QPlainTextEdit>(frm, "memEstabilidade")->toPlainText(),
                test::controle<QPlainTextEdit>(frm, "memResponsabilidade")->toPlainText()};
    }

    // The tab's sub-tabs and lists, found in the record.
    QTabWidget* pgcCHA() { return test::controle<QTabWidget>(frm, "pgcCHA"); }
    people::TdmCHAColaborador* dmCHA() { return test::controle<people::TdmCHAColaborador>(frm, "dmCHAColaborador"); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    qint64 adm = 0, processos = 0, fin = 0, contab = 0, custos = 0, tributos = 0, direito = 0;
    qint64 excel = 0, excelAvancado = 0, negociacao = 0, lideranca = 0;
    ui::ScriptedMessages msgs;
    QPointer<TfrmColaboradores> frm;
    QPointer<TfrmCHAAddCliente> wiz;
};

// ---- the tab ---------------------------------------------------------------------------------------

// The held knowledge with the specialist items of the selected one, the
// skills, the commands' tags and enabling, the removals (No keeps the row;
// Yes takes the specialist rows along) and a refusal of the database.
TEST_P(CHAColaborador, ListsCommandsAndRemovals) {
    catalogo();
    const int ana = pessoa(u("Ana Competente"));
    const int bia = pessoa(u("Bia Outra"));
    const qint64 lContab = possui(ana, contab);
    possuiEspecialista(lContab, custos);
    possuiEspecialista(lContab, tributos);
    possui(ana, direito);
    possui(ana, excel);
    possui(ana, negociacao);
    possui(bia, processos);
    abre();
    abreCHA(ana);
    ClientDataSet* g = dmCHA()->cdsCHAGenerico;
    ClientDataSet* e = dmCHA()->cdsCHAEspecialista;

    struct Comando {
        QAction* acao;
        const char* dica;
        access::Tag tag;
    };
    for (const Comando& k :
         {Comando{test::controle<QAction>(frm, "actAdicionarCGenerico"), "Inserir Novo Conhecimento Genérico",
                  access::Tag::Outra},
          Comando{test::controle<QAction>(frm, "actRemoverConhecimentoGenerico"),
                  "Remover Conhecimento Genérico Selecionado", access::Tag::ExcluiImportaExporta},
          Comando{test::controle<QAction>(frm, "actAdicionarEspecialista"), "Inserir Novo Conhecimento Especialista",
                  access::Tag::Outra},
          Comando{test::controle<QAction>(frm, "actRemoverConhecimentoEspecialista"),
                  "Remover Conhecimento Especialista Selecionado", access::Tag::ExcluiImportaExporta},
          Comando{test::controle<QAction>(frm, "actAdicionarHabilidade"), "Inserir Nova Habilidade", access::Tag::Outra},
          Comando{test::controle<QAction>(frm, "actRemoverHabilidade"), "Remover Habilidade Selecionada",
                  access::Tag::ExcluiImportaExporta}}) {
        EXPECT_EQ(k.acao->toolTip(), u(k.dica));
        EXPECT_EQ(access::tagOf(k.acao), k.tag) << k.dica;
    }

    EXPECT_EQ(pgcCHA()->currentWidget(), test::controle<QWidget>(frm, "tabConhecimento"));
    EXPECT_EQ(pgcCHA()->tabText(0), u("C - Conhecimento"));
    EXPECT_EQ(lista(g), (QStringList{u("Contabilidade"), u("Direito")}));
    EXPECT_EQ(lista(e), (QStringList{u("Custos"), u("Tributos")}));
    EXPECT_TRUE(test::controle<QAction>(frm, "actRemoverConhecimentoGenerico")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(frm, "actRemoverConhecimentoEspecialista")->isEnabled());
    retrato(frm, "cha_conhecimento");
    // The user picks Direito: no specialist item under it.
    clicaCelula(test::controle<ui::DBGrid>(frm, "grdConhecimentoGenerico"),
                test::controle<ui::DBGrid>(frm, "grdConhecimentoGenerico")->model()->index(1, 0));
    EXPECT_TRUE(lista(e).isEmpty());
    EXPECT_FALSE(test::controle<QAction>(frm, "actRemoverConhecimentoEspecialista")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(frm, "actRemoverConhecimentoGenerico")->isEnabled());

    clicaAba(pgcCHA(), test::controle<QWidget>(frm, "tabHabilidade"));
    EXPECT_EQ(lista(g), (QStringList{u("Excel"), u("Negociação")}));
    EXPECT_FALSE(e->active());
    EXPECT_TRUE(test::controle<QAction>(frm, "actRemoverHabilidade")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(frm, "actRemoverConhecimentoGenerico")->isEnabled());
    retrato(frm, "cha_habilidades");

    // Removing a skill: No keeps it, Yes removes it.
    escolhe(g, u("Negociação"));
    msgs.answers << false;
    QTest::mouseClick(frm->findChild<QPushButton*>(u("btnRemoverHabilidade")), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir a habilidade selecionada?")});
    EXPECT_EQ(linhas(ana, negociacao), 1);
    msgs.answers << true;
    talvane::test::pressiona(test::controle<QAction>(frm, "actRemoverHabilidade"));
    EXPECT_EQ(linhas(ana, negociacao), 0);
    EXPECT_EQ(lista(g), QStringList{u("Excel")});

    // Back on the knowledge: one specialist item, then the generic item with the other.
    clicaAba(pgcCHA(), test::controle<QWidget>(frm, "tabConhecimento"));
    escolhe(g, u("Contabilidade"));
    escolhe(e, u("Custos"));
    msgs.clear();
    msgs.answers << true;
    talvane::test::pressiona(test::controle<QAction>(frm, "actRemoverConhecimentoEspecialista"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o conhecimento especialista selecionado?")});
    EXPECT_EQ(linhasEspecialista(ana, custos), 0);
    EXPECT_EQ(lista(e), QStringList{u("Tributos")});
    msgs.clear();
    msgs.answers << true;
    talvane::test::pressiona(test::controle<QAction>(frm, "actRemoverConhecimentoGenerico"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o conhecimento genérico selecionado?")});
    EXPECT_EQ(linhas(ana, contab), 0);
    EXPECT_EQ(linhasEspecialista(ana, tributos), 0);
    EXPECT_EQ(especialistasOrfaos(), 0);
    EXPECT_EQ(lista(g), QStringList{u("Direito")});

    // A refusal of the database is told and the row stays listed.
    recusa("DELETE", direito);
    msgs.clear();
    msgs.answers << true;
    talvane::test::pressiona(test::controle<QAction>(frm, "actRemoverConhecimentoGenerico"));
    EXPECT_TRUE(msgs.saw(u("Ocorreu um erro ao excluir."))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(linhas(ana, direito), 1);
    EXPECT_EQ(lista(g), QStringList{u("Direito")});
    aceita();

    // Another person: their own items, the knowledge sub-tab first.
    clicaAba(pgcCHA(), test::controle<QWidget>(frm, "tabHabilidade"));
    talvane::test::pressiona(test::controle<QAction>(frm, "actProximo"));
    ASSERT_EQ(frm->cdsPadraoColaboradorID().asInteger(), bia);
    EXPECT_EQ(pgcCHA()->currentWidget(), test::controle<QWidget>(frm, "tabConhecimento"));
    EXPECT_EQ(lista(g), QStringList{u("Processos")});
    EXPECT_FALSE(test::controle<QAction>(frm, "actRemoverConhecimentoEspecialista")->isEnabled());
}

// The add commands open the wizard for the person; the lists show what was
// chosen when it closes.
TEST_P(CHAColaborador, AddOpensTheWizardAndRefreshes) {
    catalogo();
    const int ana = pessoa(u("Ana Competente"));
    abre();
    abreCHA(ana);
    int aberturas = 0;
    msgs.dialogs[u("frmCHAAddCliente")] = [&](QDialog* d) {
        ++aberturas;
        auto* w = static_cast<TfrmCHAAddCliente*>(d);
        EXPECT_EQ(w->ColaboradorID(), ana);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGrupo, u("Finanças"), "Nome");
        QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
        escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico, u("Contabilidade"));
        escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsEspecialista, u("Tributos"));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarEspecialista"), Qt::LeftButton);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
        escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico, u("Liderança"));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarHabilidade"), Qt::LeftButton);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnFinalizar"), Qt::LeftButton);
        return w->result();
    };
    QTest::mouseClick(frm->findChild<QPushButton*>(u("btnAdicionarCGenerico")), Qt::LeftButton);
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(frm->findChildren<TfrmCHAAddCliente*>().isEmpty()) << "the wizard is freed once closed";
    EXPECT_EQ(lista(dmCHA()->cdsCHAGenerico), QStringList{u("Contabilidade")});
    EXPECT_EQ(lista(dmCHA()->cdsCHAEspecialista), QStringList{u("Tributos")});
    clicaAba(pgcCHA(), test::controle<QWidget>(frm, "tabHabilidade"));
    EXPECT_EQ(lista(dmCHA()->cdsCHAGenerico), QStringList{u("Liderança")});
    EXPECT_EQ(msgs.texts(), QStringList{}) << msgs.texts().join(u("|")).toStdString();
}

// Every "Adicionar" runs the wizard modally as the client runs it, and the
// wizard is freed once, by the tab that opened it: left at once with Esc (a
// real QDialog::exec) or with "&Finalizar" after its steps (the scripted run,
// which ends it as exec does). A wizard that also freed itself on close was
// freed twice and crashed the client at every opening.
TEST_P(CHAColaborador, WizardOfEveryAddRunsModallyAndIsFreedOnce) {
    // Runs the wizard in its own event loop; Esc reaches it once it is up.
    struct ExecReal : ui::ScriptedMessages {
        QPointer<QDialog> visto;
        int execDialog(QDialog* dialog) override {
            recorded.append({u("dialog"), dialog->windowTitle(), dialog->objectName(), ui::Icon::None});
            visto = dialog;
            QTimer::singleShot(0, dialog, [dialog] {
                QWidget* alvo = QApplication::focusWidget();
                QTest::keyClick(alvo && alvo->window() == dialog ? alvo : dialog, Qt::Key_Escape);
            });
            // A wizard Esc did not close would hang the test.
            QTimer::singleShot(10000, dialog, [dialog] {
                ADD_FAILURE() << "Esc did not close the wizard";
                dialog->done(QDialog::Rejected);
            });
            return dialog->exec();
        }
    };
    catalogo();
    const int ana = pessoa(u("Ana Competente"));
    possuiEspecialista(possui(ana, contab), custos);
    possui(ana, excel);
    abre();
    abreCHA(ana);
    const struct {
        const char* botao;
        QWidget* subAba;
    } botoes[] = {{"btnAdicionarCGenerico", test::controle<QWidget>(frm, "tabConhecimento")},
                  {"btnAdicionarEspecialista", test::controle<QWidget>(frm, "tabConhecimento")},
                  {"btnAdicionarHabilidade", test::controle<QWidget>(frm, "tabHabilidade")}};
    for (const auto& b : botoes) {
        for (const bool esc : {true, false}) {
            SCOPED_TRACE(std::string(b.botao) + (esc ? " / Esc at once" : " / Finalizar"));
            if (pgcCHA()->currentWidget() != b.subAba) clicaAba(pgcCHA(), b.subAba);
            QPointer<QDialog> aberto;
            int corridas = 0;
            std::optional<ExecReal> real;
            if (esc) real.emplace();
            msgs.dialogs[u("frmCHAAddCliente")] = [&](QDialog* d) {
                ++corridas;
                aberto = d;
                auto* w = static_cast<TfrmCHAAddCliente*>(d);
                QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
                QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
                EXPECT_TRUE(test::controle<QPushButton>(w, "btnFinalizar")->isVisible());
                QTest::mouseClick(test::controle<QPushButton>(w, "btnFinalizar"), Qt::LeftButton);
                return int(QDialog::Rejected);
            };
            auto* botao = frm->findChild<QPushButton*>(QString::fromLatin1(b.botao));
            ASSERT_TRUE(botao && botao->isVisible() && botao->isEnabled());
            QTest::mouseClick(botao, Qt::LeftButton);
            if (real) {
                EXPECT_EQ(real->recorded.size(), 1) << "the wizard was run";
                aberto = real->visto;
                real.reset();
            } else {
                EXPECT_EQ(corridas, 1) << "the scripted run reached the wizard";
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(aberto.isNull());
            EXPECT_TRUE(frm->findChildren<TfrmCHAAddCliente*>().isEmpty()) << "freed once closed";
            EXPECT_EQ(msgs.texts(), QStringList{}) << msgs.texts().join(u("|")).toStdString();
        }
    }
    // The tab still works with the lists the wizard left.
    clicaAba(pgcCHA(), test::controle<QWidget>(frm, "tabConhecimento"));
    EXPECT_EQ(lista(dmCHA()->cdsCHAGenerico), QStringList{u("Contabilidade")});
}

// The attitude boxes read the person's newest analysis: the side of the
// factor's sign and the band of its size; a factor that is not a whole
// number, a side without texts and a person without analysis leave boxes empty.
TEST_P(CHAColaborador, AttitudeBoxesFromTheNewestAnalysis) {
    for (const char* f : {"A", "C", "E", "R"})
        for (const char* lado : {"+", "-"}) {
            const QString fator = QString::fromLatin1(f) + QString::fromLatin1(lado);
            c().execute(u("UPDATE PalavraChavePerfil SET F_0_10 = :a, F_11_20 = :b, F_21_30 = :c, F_31_40 = :d WHERE Fator = :f"),
                        {{u("a"), fator + u(" 0-10")}, {u("b"), fator + u(" 11-20")}, {u("c"), fator + u(" 21-30")},
                         {u("d"), fator + u(" 31-40")}, {u("f"), fator}});
        }
    c().execute(u("DELETE FROM PalavraChavePerfil WHERE Fator = 'E-'"));
    const QDateTime antes(QDate(2020, 1, 1), QTime(9, 0)), depois(QDate(2024, 6, 3), QTime(9, 0));
    struct Caso {
        const char* nome;
        const char* fatores;   // of the newest analysis; empty: no analysis
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"Ana", "-15 31 10 -25", {u("A- 11-20"), u("C+ 31-40"), u("E+ 0-10"), u("R- 21-30")}},
        {"Bia", "0 -10 11 20", {u("A+ 0-10"), u("C- 0-10"), u("E+ 11-20"), u("R+ 11-20")}},
        {"Caio", "-16 -30 30 -31", {u("A- 11-20"), u("C- 21-30"), u("E+ 21-30"), u("R- 31-40")}},
        // E- has no texts; 1.5 and x are not whole numbers.
        {"Davi", "1.5 x -3 +40", {u(""), u(""), u(""), u("R+ 31-40")}},
        {"Eva", "", {u(""), u(""), u(""), u("")}},
    };
    std::vector<int> ids;
    for (const Caso& k : casos) {
        const int id = pessoa(u(k.nome));
        ids.push_back(id);
        if (!*k.fatores) continue;
        const QStringList f = QString::fromLatin1(k.fatores).split(QLatin1Char(' '));
        testdata::analise(c(), empresa, id).fatores(f[0], f[1], f[2], f[3]).realizadaEm(depois).cria();
        // Older analyses and another company's newer one are not read.
        testdata::analise(c(), empresa, id).fatores(u("40"), u("40"), u("40"), u("40")).realizadaEm(antes).cria();
        testdata::analise(c(), outra, id).fatores(u("-40"), u("-40"), u("-40"), u("-40")).realizadaEm(depois.addDays(9)).cria();
    }
    abre();
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        abreCHA(ids[i]);
        clicaAba(pgcCHA(), test::controle<QWidget>(frm, "tabAtitude"));
        ASSERT_EQ(pgcCHA()->currentWidget(), test::controle<QWidget>(frm, "tabAtitude"));
        EXPECT_EQ(caixas(), casos[i].esperado);
        if (i == 0) retrato(frm, "cha_atitudes");
    }
    // Moving to another person leaves the attitudes of the previous one.
    talvane::test::pressiona(test::controle<QAction>(frm, "actVoltar"));
    EXPECT_EQ(pgcCHA()->currentWidget(), test::controle<QWidget>(frm, "tabConhecimento"));
    EXPECT_EQ(caixas(), QStringList(4, QString()));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// A director's attitudes are shown to directors only; the refusal moves to
// the first other visible sub-tab, or to the list page when the user's group
// hides the other two.
TEST_P(CHAColaborador, DirectorAttitudesOnlyForDirectors) {
    const int chefe = pessoa(u("Ana Diretora"));
    testdata::analise(c(), empresa, chefe).fatores(u("5"), u("5"), u("5"), u("5")).realizadaEm(QDateTime(QDate(2024, 1, 2), QTime(8, 0))).cria();
    c().execute(u("UPDATE PalavraChavePerfil SET F_0_10 = 'baixo' WHERE Fator = 'A+'"));
    usuario(chefe, u("ana@x"), true);
    const int comum = usuario(pessoa(u("Rui do RH")), u("rui@x"), false);
    const int diretor = usuario(pessoa(u("Caio Diretor")), u("caio@x"), true);
    // Items of the access catalogue for the knowledge and skill sub-tabs.
    const std::pair<int, QString> itens[] = {{99101, u("tabConhecimento")}, {99102, u("tabHabilidade")}};
    for (const auto& [id, nome] : itens)
        testdata::itemAcesso(c(), id, nome).nomeFormPai(u("frmColaboradores")).logico(true).tipo(u("Tab")).cria();
    const QString aviso = u("Impossível visualizar \"Atitudes\" de um diretor.");
    struct Caso {
        int usuario;
        bool soAtitude; // the user's group hides the other sub-tabs
        bool mostra;
    };
    for (const Caso& k :
         {Caso{comum, false, false}, Caso{comum, true, false}, Caso{diretor, false, true}, Caso{diretor, true, true}}) {
        SCOPED_TRACE(k.usuario);
        SCOPED_TRACE(k.soAtitude);
        if (frm) delete frm.data();
        c().execute(u("DELETE FROM GrupoAcessoItem WHERE ItemID IN (99101, 99102)"));
        if (k.soAtitude)
            for (const auto& [id, nome] : itens) testdata::nivelAcesso(c(), grupoAcesso, id, 0).cria();
        msgs.clear();
        // Opening the window (the director first in the list) says nothing.
        abre(k.usuario);
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
        EXPECT_EQ(pgcCHA()->isTabVisible(pgcCHA()->indexOf(test::controle<QWidget>(frm, "tabConhecimento"))), !k.soAtitude);
        // Entering the tab shows its first visible sub-tab; the attitudes
        // are then chosen by their tab when there are others.
        if (k.soAtitude) {
            // abreCHA's steps: the tab is refused at once.
            test::escolhePessoa(frm, chefe);
            clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
            clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabCHA"));
        } else {
            abreCHA(chefe);
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
            EXPECT_EQ(pgcCHA()->currentWidget(), test::controle<QWidget>(frm, "tabConhecimento"));
            clicaAba(pgcCHA(), test::controle<QWidget>(frm, "tabAtitude"));
        }
        EXPECT_EQ(msgs.saw(aviso), !k.mostra);
        if (!k.mostra) {
            EXPECT_EQ(msgs.recorded.size(), 1);
            EXPECT_EQ(msgs.recorded.value(0).caption, u("Atenção"));
        }
        EXPECT_EQ(test::controle<QPlainTextEdit>(frm, "memAcao")->toPlainText(), k.mostra ? u("baixo") : QString());
        if (k.mostra) {
            EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(),
                      test::controle<QWidget>(frm, "tabDetalhe"));
            EXPECT_EQ(pgcCHA()->currentWidget(), test::controle<QWidget>(frm, "tabAtitude"));
        } else if (k.soAtitude) {
            EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(),
                      test::controle<QWidget>(frm, "tabLista"));
            // The record opens again, on a tab the user may see.
            msgs.clear();
            clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
            EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(),
                      test::controle<QWidget>(frm, "tabDetalhe"));
            EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhe")->currentWidget(),
                      test::controle<QWidget>(frm, "tabDados"));
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
        } else {
            EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(),
                      test::controle<QWidget>(frm, "tabDetalhe"));
            EXPECT_EQ(pgcCHA()->currentWidget(), test::controle<QWidget>(frm, "tabConhecimento"));
        }
    }
}

// ---- the wizard ------------------------------------------------------------------------------------

// The steps: the company's groups by name, one step button and "&Finalizar"
// on the last step, the step tabs (searches emptied, focus in the step's
// search), a double click on a group, and no leaving step 1 without groups.
TEST_P(CHAColaborador, WizardSteps) {
    const int ana = pessoa(u("Ana Competente"));
    abre();
    // Without groups nothing leaves step 1.
    auto* w = abreAssistente(ana);
    EXPECT_EQ(w->windowTitle(), u("Adicionar Conhecimentos e Habilidades "));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
    clicaAba(test::controle<QTabWidget>(w, "pgcEtapas"), test::controle<QWidget>(w, "tabHabilidades"));
    EXPECT_EQ(w->etapa(), 0);
    delete wiz.data();

    catalogo();
    possui(ana, direito);
    w = abreAssistente(ana);
    QApplication::setActiveWindow(w);
    QStringList grupos;
    for (int i = 0; i < test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGrupo->recordCount(); ++i)
        grupos
            << test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")
                   ->cdsGrupo
                   ->valueAt(
                       i,
                       test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGrupo->fieldByName(u("Nome")).index())
                   .toString();
    EXPECT_EQ(grupos, (QStringList{u("Administração"), u("Finanças")}));
    struct Botoes {
        bool anterior, proxima, finalizar;
        bool operator==(const Botoes&) const = default;
    };
    auto botoes = [w] {
        return Botoes{test::controle<QPushButton>(w, "btnAnterior")->isVisible(),
                      test::controle<QPushButton>(w, "btnProximo")->isVisible(),
                      test::controle<QPushButton>(w, "btnFinalizar")->isVisible()};
    };
    EXPECT_EQ(test::controle<QPushButton>(w, "btnProximo")->text(), u("&Próxima Etapa"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcEtapas")->tabText(0), u("Etapa 1 - Grupos"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcEtapas")->tabText(1), u("Etapa 2 - Conhecimentos"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcEtapas")->tabText(2), u("Etapa 3 - Habilidades"));
    EXPECT_TRUE((botoes() == Botoes{false, true, false}));
    retrato(w, "cha_etapa1");

    // A double click on Finanças: its knowledge items, Direito ticked.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGrupo, u("Finanças"), "Nome");
    duploClique(test::controle<talvane::ui::DBGrid>(w, "dbgGrupo"));
    EXPECT_EQ(w->etapa(), 1);
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico),
              (QStringList{u("Contabilidade"), u("Direito")}));
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico, u("Direito"));
    EXPECT_TRUE(
        test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico->fieldByName(u("calcExiste")).asBoolean());
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnRemoverConhecimento")->isVisible());
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnSelecionarConhecimento")->isVisible());
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico, u("Contabilidade"));
    EXPECT_FALSE(
        test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico->fieldByName(u("calcExiste")).asBoolean());
    EXPECT_EQ(test::controle<QGroupBox>(w, "gbEspecialista")->title(), u("Conhecimento especialista de Contabilidade:"));
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsEspecialista),
              (QStringList{u("Custos"), u("Tributos")}));
    retrato(w, "cha_etapa2");

    // Step 3 by the button: the skills, "&Finalizar" in place of the step button.
    digita(test::controle<QLineEdit>(w, "edtBuscaConhecimento"), u("dir"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(w->etapa(), 2);
    EXPECT_TRUE((botoes() == Botoes{false, false, true}));
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtBuscaConhecimento")->text().isEmpty());
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico),
              (QStringList{u("Excel"), u("Excel Avançado"), u("Liderança"), u("Negociação")}));
    retrato(w, "cha_etapa3");

    // Step 2 by its tab: the search emptied and focused.
    digita(test::controle<QLineEdit>(w, "edtBuscaHabilidade"), u("excel"));
    clicaAba(test::controle<QTabWidget>(w, "pgcEtapas"), test::controle<QWidget>(w, "tabConhecimentos"));
    EXPECT_EQ(w->etapa(), 1);
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtBuscaHabilidade")->text().isEmpty());
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtBuscaConhecimento")->hasFocus());
    EXPECT_TRUE((botoes() == Botoes{false, true, false}));
    clicaAba(test::controle<QTabWidget>(w, "pgcEtapas"), test::controle<QWidget>(w, "tabHabilidades"));
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtBuscaHabilidade")->hasFocus());
    QTest::mouseClick(test::controle<QPushButton>(w, "btnFinalizar"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// A specialist item whose knowledge item the person does not hold brings the
// knowledge row; double clicks toggle; removing the knowledge item takes its
// specialist rows along; failures are told with the fixed texts.
TEST_P(CHAColaborador, SpecialistItemBringsItsGenericRow) {
    catalogo();
    const int ana = pessoa(u("Ana Competente"));
    abre();
    auto* w = abreAssistente(ana);
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGrupo, u("Finanças"), "Nome");
    QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico, u("Contabilidade"));
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsEspecialista, u("Custos"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarEspecialista"), Qt::LeftButton);
    EXPECT_EQ(linhas(ana, contab), 1);
    EXPECT_EQ(linhasEspecialista(ana, custos), 1);
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->genericoSelecionado());
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->especialistaSelecionado());
    // A second specialist item under the same row; no second knowledge row.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsEspecialista, u("Tributos"));
    duploClique(test::controle<talvane::ui::DBGrid>(w, "dbgEspecialista"));
    EXPECT_EQ(linhas(ana, contab), 1);
    EXPECT_EQ(linhasEspecialista(ana, tributos), 1);
    // A double click takes it off again.
    duploClique(test::controle<talvane::ui::DBGrid>(w, "dbgEspecialista"));
    EXPECT_EQ(linhasEspecialista(ana, tributos), 0);
    EXPECT_EQ(linhas(ana, contab), 1);
    // The knowledge item goes with its specialist rows.
    duploClique(test::controle<talvane::ui::DBGrid>(w, "dbgConhecimento"));
    EXPECT_EQ(linhas(ana, contab), 0);
    EXPECT_EQ(linhasEspecialista(ana, custos), 0);
    EXPECT_EQ(especialistasOrfaos(), 0);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();

    // Refusals: the fixed texts, nothing left half written.
    recusa("INSERT", contab);
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsEspecialista, u("Custos"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarEspecialista"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Ocorreu um erro ao adicionar.")});
    EXPECT_EQ(msgs.recorded.value(0).caption, u("Atenção"));
    EXPECT_EQ(linhas(ana, contab) + linhasEspecialista(ana, custos), 0);
    aceita();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarConhecimento"), Qt::LeftButton);
    recusa("DELETE", contab);
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverConhecimento"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Ocorreu um erro ao excluir.")});
    EXPECT_EQ(linhas(ana, contab), 1);
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnRemoverConhecimento")->isVisible());
}

// "Selecionar Todos" and "Remover Todos" act on the skills listed under the
// search: asked first (No does nothing), held ones not written twice, the
// others left alone, the loading window gone afterwards.
TEST_P(CHAColaborador, SelectAllAndRemoveAllUnderASearch) {
    catalogo();
    const int ana = pessoa(u("Ana Competente"));
    possui(ana, excel);
    abre();
    auto* w = abreAssistente(ana);
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGrupo, u("Finanças"), "Nome");
    QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
    ASSERT_EQ(w->etapa(), 2);
    digita(test::controle<QLineEdit>(w, "edtBuscaHabilidade"), u(" EXCEL "));
    ASSERT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico),
              (QStringList{u("Excel"), u("Excel Avançado")}));
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico, u("Excel Avançado"));

    msgs.answers << false;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarTodos"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Confirma seleção de todas Habilidades?")});
    EXPECT_EQ(linhas(ana, excelAvancado), 0);

    msgs.clear();
    msgs.answers << true;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarTodos"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Confirma seleção de todas Habilidades?")});
    struct Linhas {
        qint64 excel, avancado, negociacao, lideranca;
        bool operator==(const Linhas&) const = default;
    };
    auto agora = [&] { return Linhas{linhas(ana, excel), linhas(ana, excelAvancado), linhas(ana, negociacao), linhas(ana, lideranca)}; };
    EXPECT_TRUE((agora() == Linhas{1, 1, 0, 0}));
    EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), nullptr);
    // The same row stays current, ticked now; the search stays.
    EXPECT_EQ(
        test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico->fieldByName(u("Descricao")).asString(),
        u("Excel Avançado"));
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->genericoSelecionado());
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtBuscaHabilidade")->text(), u(" EXCEL "));

    // Everything held, then "Remover Todos" under another search.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnLimparHabilidade"), Qt::LeftButton);
    msgs.answers << true;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarTodos"), Qt::LeftButton);
    EXPECT_TRUE((agora() == Linhas{1, 1, 1, 1}));
    // Found as Portuguese reads them: "ça" is "ca" whatever the accents ("Excel" holds neither).
    digita(test::controle<QLineEdit>(w, "edtBuscaHabilidade"), u("ça"));
    ASSERT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGenerico),
              (QStringList{u("Excel Avançado"), u("Liderança"), u("Negociação")}));
    msgs.clear();
    msgs.answers << true;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverTodos"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Confirma remoção de todas Habilidades?")});
    EXPECT_TRUE((agora() == Linhas{1, 0, 0, 0}));
    EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), nullptr);
    // Knowledge items of the group are never touched by the skill commands.
    EXPECT_EQ(linhas(ana, contab) + linhas(ana, direito), 0);
}

// Both commands on every listed skill write in one transaction: a refusal of
// one item leaves every row as it was and is told.
TEST_P(CHAColaborador, BulkCommandsAreAllOrNothing) {
    catalogo();
    const int ana = pessoa(u("Ana Competente"));
    possui(ana, negociacao);
    abre();
    auto* w = abreAssistente(ana);
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(w, "dmCHAAdd")->cdsGrupo, u("Finanças"), "Nome");
    clicaAba(test::controle<QTabWidget>(w, "pgcEtapas"), test::controle<QWidget>(w, "tabHabilidades"));
    ASSERT_EQ(w->etapa(), 2);
    auto agora = [&] {
        return QList<qint64>{linhas(ana, excel), linhas(ana, excelAvancado), linhas(ana, lideranca), linhas(ana, negociacao)};
    };
    // Liderança, third of the list, is refused.
    recusa("INSERT", lideranca);
    msgs.answers << true;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarTodos"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), (QStringList{u("Confirma seleção de todas Habilidades?"), u("Ocorreu um erro ao adicionar.")}));
    EXPECT_EQ(agora(), (QList<qint64>{0, 0, 0, 1}));
    EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), nullptr);
    aceita();
    msgs.answers << true;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarTodos"), Qt::LeftButton);
    EXPECT_EQ(agora(), (QList<qint64>{1, 1, 1, 1}));

    recusa("DELETE", lideranca);
    msgs.clear();
    msgs.answers << true;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverTodos"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), (QStringList{u("Confirma remoção de todas Habilidades?"), u("Ocorreu um erro ao excluir.")}));
    EXPECT_EQ(agora(), (QList<qint64>{1, 1, 1, 1}));
    aceita();
}

INSTANTIATE_TEST_SUITE_P(Engines, CHAColaborador, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

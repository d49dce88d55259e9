// Access rights applied to a window: the window's level takes commands away by
// their tag, makes datasets read-only or stops typing from starting an edit,
// and child items of level 0 hide single actions, tabs, buttons and frames.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "core/access/controle.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "teclado.h"
#include "testdata.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::clicaAba;

namespace {

// A small secured window with the kinds of component access control knows.
struct JanelaTeste : QDialog {
    explicit JanelaTeste(const QString& nome = QStringLiteral("frmTeste")) {
        setObjectName(nome);
        for (auto [n, tag] :
             std::initializer_list<std::pair<const char*, access::Tag>>{{"actNovo", access::Tag::Inclui},
                                                                        {"actSalvar", access::Tag::Salva},
                                                                        {"actCancelar", access::Tag::Cancela},
                                                                        {"actExcluir", access::Tag::ExcluiImportaExporta},
                                                                        {"actEspecial", access::Tag::Outra},
                                                                        {"actFechar", access::Tag::Nenhuma}}) {
            actions[n] = ui::makeAction(this, QString::fromLatin1(n), QString::fromLatin1(n), QString(), tag);
            addAction(actions[n]);
        }
        cdsPadrao = new ClientDataSet(this, QStringLiteral("cdsPadrao"));
        cdsPadrao->setObjectName(QStringLiteral("cdsPadrao"));
        cdsPadrao->addField(QStringLiteral("Nome"), FieldType::String, 50);
        cdsPadrao->setUpdateTable(QStringLiteral("Teste"));   // a record of a table
        cdsPadrao->createDataSet();
        cdsPadrao->append();
        cdsPadrao->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ana"));
        cdsPadrao->post();
        dtsPadrao = new DataSource(cdsPadrao, this);
        dtsPadrao->setObjectName(QStringLiteral("dtsPadrao"));
        // A list kept only in memory: what to print, ticked by the user.
        cdsEscolha = new ClientDataSet(this, QStringLiteral("cdsEscolha"));
        cdsEscolha->addField(QStringLiteral("Marcado"), FieldType::Boolean);
        cdsEscolha->createDataSet();
        cdsEscolha->append();
        cdsEscolha->fieldByName(QStringLiteral("Marcado")).setValue(false);
        cdsEscolha->post();
        dtsEscolha = new DataSource(cdsEscolha, this);
        // Its box: a tick is kept at once, as a choice list keeps it.
        chkMarcado = ui::campoCheck(this, QStringLiteral("Marcado"), QStringLiteral("chkMarcado"), dtsEscolha,
                                    QStringLiteral("Marcado"));
        chkMarcado->move(0, 40);
        ui::aoClicar(chkMarcado, access::Tag::Nenhuma, [this] {
            if (cdsEscolha->isEditing()) cdsEscolha->post();
        });
        btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), this);
        btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
        ui::setTag(btnAdicionar, access::Tag::Inclui);
        btnNovo = ui::botao(this, actions["actNovo"], QStringLiteral("btnNovo"));
        btnOutro = new QPushButton(QStringLiteral("Outro"), this);
        btnOutro->setObjectName(QStringLiteral("btnOutro"));
        spdImprimir = new QToolButton(this);
        spdImprimir->setObjectName(QStringLiteral("spdImprimir"));
        pgcPadrao = new QTabWidget(this);
        pgcPadrao->setObjectName(QStringLiteral("pgcPadrao"));
        for (const char* n : {"tabLista", "tabDetalhe", "tabExtra"}) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(n));
            pgcPadrao->addTab(page, QString::fromLatin1(n));
        }
        grpDados = new QGroupBox(QStringLiteral("Dados"), pgcPadrao->widget(1));
        grpDados->setObjectName(QStringLiteral("grpDados"));
    }
    // The box goes before its list: a box unticked while the window takes
    // its children down would look among siblings already gone.
    ~JanelaTeste() override { delete chkMarcado; }

    std::map<QString, QAction*> actions;
    ClientDataSet* cdsPadrao;
    DataSource* dtsPadrao;
    ClientDataSet* cdsEscolha;
    DataSource* dtsEscolha;
    QCheckBox* chkMarcado;
    QPushButton* btnAdicionar;
    QPushButton* btnNovo;      // stands for actNovo
    QPushButton* btnOutro;
    QToolButton* spdImprimir;
    QTabWidget* pgcPadrao;
    QGroupBox* grpDados;

    bool actionOn(const char* n) { return actions[n]->isVisible() && actions[n]->isEnabled(); }
    bool actionOff(const char* n) { return !actions[n]->isVisible() && !actions[n]->isEnabled(); }
};

class ControleAcessoTest : public ::testing::Test {
protected:
    void SetUp() override {
        emp = db.createCompany();
        grupo = int(testdata::grupoAcesso(db.conn(), emp).nome(QStringLiteral("Operadores")).cria());
    }
    void TearDown() override { module.reset(); }

    // A catalogue item and its level in the group (no level: -1, no row).
    void item(int id, const QString& nome, const QString& formularioPai, const QString& nomeFormPai, bool logico,
              const QString& tipo, int nivel, const QString& tipoSys = QStringLiteral("T")) {
        testdata::itemAcesso(db.conn(), id, nome)
            .formularioPai(formularioPai)
            .nomeFormPai(nomeFormPai)
            .logico(logico)
            .tipo(tipo)
            .tipoSys(tipoSys)
            .cria();
        if (nivel < 0) return;
        testdata::nivelAcesso(db.conn(), grupo, id, nivel).cria();
    }
    void windowItem(int id, const QString& janela, int nivel) {
        item(id, QStringLiteral("actAbre%1").arg(id), janela, QString(), false, QString(), nivel);
    }
    void childItem(int id, const QString& nome, const QString& tipo, int nivel) {
        item(id, nome, QString(), QStringLiteral("frmTeste"), true, tipo, nivel);
    }
    Tdm& mod() {
        if (!module) {
            db.conn().forceClose();
            module = std::make_unique<Tdm>(db.settings(), ConnectionSettings(Engine::MySQL));
            module->EmpresaID = emp;
            module->GrupoAcessoID = grupo;
        }
        return *module;
    }
    // The group's rights as the sign-in reads them.
    const access::DireitosAcesso& direitos() {
        mod().CarregaDireitos();
        return mod().sessao.direitos;
    }

    TestDatabase db;
    int emp = 0;
    int grupo = 0;
    std::unique_ptr<Tdm> module;
};

// level -1: the window has no window-level row.
struct LevelCase {
    int level;
    const char* withheld;    // tags of the actions taken away
    bool readOnly;           // every client dataset of a table read-only
    bool typingEdits;        // typing into a bound control starts an edit
    bool tag1ButtonShown;
};

TEST_F(ControleAcessoTest, WindowLevelTakesAwayByTag) {
    const LevelCase cases[] = {
        {1, "12345", true, true, false}, {2, "45", false, false, false}, {3, "4", false, true, true},
        {4, "", false, true, true},      {0, "", false, true, false},    {-1, "", false, true, true},
    };
    // One group per level, each with the item of this window at that level.
    int id = 90001;
    std::map<int, int> groups;
    for (const LevelCase& c : cases) {
        grupo = groups[c.level] = int(testdata::grupoAcesso(db.conn(), emp).nome(QStringLiteral("G")).cria());
        if (c.level >= 0) windowItem(id++, QStringLiteral("frmTeste"), c.level);
        // The item of another window never counts.
        windowItem(id++, QStringLiteral("frmOutra"), 1);
    }
    const char* const names[] = {"actNovo", "actSalvar", "actCancelar", "actExcluir", "actEspecial"};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        mod().GrupoAcessoID = groups[c.level];
        JanelaTeste w;
        AplicaControleAcesso(&w, direitos());
        for (int tag = 1; tag <= 5; ++tag) {
            const bool gone = QByteArray(c.withheld).contains(char('0' + tag));
            SCOPED_TRACE(names[tag - 1]);
            // A command taken away is hidden and disabled, so no shortcut runs it.
            EXPECT_EQ(w.actionOff(names[tag - 1]), gone);
            EXPECT_EQ(w.actionOn(names[tag - 1]), !gone);
            int fired = 0;
            QObject::connect(w.actions[names[tag - 1]], &QAction::triggered, [&] { ++fired; });
            w.actions[names[tag - 1]]->trigger();
            EXPECT_EQ(fired, gone ? 0 : 1);
        }
        EXPECT_TRUE(w.actionOn("actFechar"));
        EXPECT_EQ(w.cdsPadrao->readOnly(), c.readOnly);
        EXPECT_EQ(w.dtsPadrao->autoEdit(), c.typingEdits);
        EXPECT_EQ(!w.btnAdicionar->isHidden(), c.tag1ButtonShown);
        // A button that stands for a command goes and stays with it.
        const bool novoFora = QByteArray(c.withheld).contains('1');
        EXPECT_EQ(w.btnNovo->isHidden(), novoFora);
        EXPECT_EQ(w.btnNovo->isEnabled(), !novoFora);
        EXPECT_FALSE(w.btnOutro->isHidden());
        if (c.readOnly) {
            // Consultation: a change is refused as an access refusal, not as a fault.
            for (auto muda : {&ClientDataSet::edit, &ClientDataSet::append}) {
                try {
                    (w.cdsPadrao->*muda)();
                    ADD_FAILURE() << "o registro mudou em consulta";
                } catch (const DatabaseError& e) {
                    EXPECT_EQ(e.message(), QStringLiteral("Nível de acesso insuficiente."));
                }
            }
        } else if (!c.typingEdits) {
            // Inclusion: the current record cannot be edited by typing, a new one can be added.
            EXPECT_FALSE(w.dtsPadrao->edit());
            EXPECT_EQ(w.cdsPadrao->state(), DataSetState::Browse);
            w.cdsPadrao->append();
            EXPECT_EQ(w.cdsPadrao->state(), DataSetState::Insert);
        } else {
            EXPECT_TRUE(w.dtsPadrao->edit());
        }
        // A list kept only in memory is no write: usable at every level.
        EXPECT_FALSE(w.cdsEscolha->readOnly());
        EXPECT_TRUE(w.dtsEscolha->autoEdit());
        EXPECT_TRUE(w.dtsEscolha->edit());
        // Its box ticked by the user is kept.
        w.show();
        test::marca(w.chkMarcado);
        EXPECT_EQ(w.cdsEscolha->state(), DataSetState::Browse);
        EXPECT_TRUE(w.cdsEscolha->fieldByName(QStringLiteral("Marcado")).asBoolean());
    }
}

TEST_F(ControleAcessoTest, OnlyTheFirstWindowLevelRowCounts) {
    windowItem(90001, QStringLiteral("frmTeste"), 3);
    windowItem(90002, QStringLiteral("frmTeste"), 1);
    JanelaTeste w;
    AplicaControleAcesso(&w, direitos());
    EXPECT_TRUE(w.actionOff("actExcluir"));
    EXPECT_TRUE(w.actionOn("actNovo"));
    EXPECT_TRUE(w.actionOn("actEspecial"));
    EXPECT_FALSE(w.cdsPadrao->readOnly());
}

TEST_F(ControleAcessoTest, ChildItemsOfLevelZeroHideTheirComponents) {
    windowItem(90001, QStringLiteral("frmTeste"), 4);
    childItem(90002, QStringLiteral("actEspecial"), QStringLiteral("Action"), 0);
    childItem(90003, QStringLiteral("tabLista"), QStringLiteral("Tab"), 0);
    childItem(90004, QStringLiteral("spdImprimir"), QStringLiteral("Speed"), 0);
    childItem(90005, QStringLiteral("grpDados"), QStringLiteral("GroupBox"), 0);
    childItem(90006, QStringLiteral("actSemEsteNome"), QStringLiteral("Action"), 0);  // not on the window
    childItem(90007, QStringLiteral("actNovo"), QStringLiteral("Action"), 1);         // granted
    childItem(90008, QStringLiteral("actFechar"), QStringLiteral("Action"), 1);       // granted, designed hidden
    childItem(90009, QStringLiteral("tabExtra"), QStringLiteral("Tab"), -1);          // no row in the group
    childItem(90010, QStringLiteral("btnOutro"), QStringLiteral("Botao"), 0);         // a kind it does not know
    JanelaTeste w;
    w.actions["actFechar"]->setVisible(false);
    ASSERT_EQ(w.pgcPadrao->currentIndex(), 0);
    AplicaControleAcesso(&w, direitos());

    // The hidden action is disabled too: its shortcut or a trigger must not run it.
    EXPECT_TRUE(w.actionOff("actEspecial"));
    int fired = 0;
    QObject::connect(w.actions["actEspecial"], &QAction::triggered, [&] { ++fired; });
    w.actions["actEspecial"]->trigger();
    EXPECT_EQ(fired, 0);

    EXPECT_FALSE(w.pgcPadrao->isTabVisible(0));
    EXPECT_TRUE(w.pgcPadrao->isTabVisible(1));
    EXPECT_TRUE(w.pgcPadrao->isTabVisible(2));
    EXPECT_EQ(w.pgcPadrao->currentIndex(), 1);   // the first page still shown
    EXPECT_TRUE(w.spdImprimir->isHidden());
    EXPECT_TRUE(w.grpDados->isHidden());
    EXPECT_TRUE(w.actionOn("actNovo"));
    EXPECT_FALSE(w.actions["actFechar"]->isVisible());  // left as the window made it
    EXPECT_FALSE(w.btnOutro->isHidden());
}

// The rights are applied first; the page the window chose then stands, and
// only a page the rights hid gives way to the first page still shown (Qt
// itself would move to the next one).
TEST_F(ControleAcessoTest, PageControlsKeepTheirChosenPageUnlessTheRightsHideIt) {
    childItem(90001, QStringLiteral("tabDetalhe"), QStringLiteral("Tab"), 0);
    const struct { int escolhida, aberta; } casos[] = {{2, 2}, {1, 0}, {0, 0}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.escolhida);
        JanelaTeste w;
        w.show();
        clicaAba(w.pgcPadrao, k.escolhida);
        ASSERT_EQ(w.pgcPadrao->currentIndex(), k.escolhida);
        AplicaControleAcesso(&w, direitos());
        EXPECT_FALSE(w.pgcPadrao->isTabVisible(1));
        EXPECT_EQ(w.pgcPadrao->currentIndex(), k.aberta);
    }

    // A window with no rows at all keeps its page.
    JanelaTeste other(QStringLiteral("frmSemDireitos"));
    other.show();
    clicaAba(other.pgcPadrao, 2);
    AplicaControleAcesso(&other, direitos());
    EXPECT_EQ(other.pgcPadrao->currentIndex(), 2);
}

TEST_F(ControleAcessoTest, MistypedChildItemIsReportedAfterTheOthersApply) {
    childItem(90001, QStringLiteral("btnOutro"), QStringLiteral("Tab"), 0);          // a button, not a tab
    childItem(90002, QStringLiteral("actExcluir"), QStringLiteral("Action"), 0);
    JanelaTeste w;
    try {
        AplicaControleAcesso(&w, direitos());
        ADD_FAILURE() << "no error for the mistyped item";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("btnOutro")));
    }
    EXPECT_TRUE(w.actionOff("actExcluir"));
}

TEST_F(ControleAcessoTest, WindowNameIsMatchedAsText) {
    windowItem(90001, QStringLiteral("frm'Teste"), 1);
    JanelaTeste w(QStringLiteral("frm'Teste"));
    AplicaControleAcesso(&w, direitos());
    EXPECT_TRUE(w.actionOff("actNovo"));
}

TEST_F(ControleAcessoTest, SingleItemOfTheOtherModule) {
    const QString nome = QStringLiteral("actEspecial");
    item(90001, nome, QString(), QString(), true, QStringLiteral("Action"), 0, QStringLiteral("P"));
    item(90002, QStringLiteral("actNovo"), QString(), QString(), true, QStringLiteral("Action"), 1,
         QStringLiteral("P"));
    item(90003, QStringLiteral("actExcluir"), QString(), QString(), true, QStringLiteral("Action"), 0,
         QStringLiteral("T"));   // an item of this module is not read here
    JanelaTeste w;
    AplicaControleAcessoItem(&w, nome, direitos());
    EXPECT_TRUE(w.actionOff("actEspecial"));

    // Level 1 grants it even when the window had taken it away.
    w.actions["actNovo"]->setVisible(false);
    w.actions["actNovo"]->setEnabled(false);
    AplicaControleAcessoItem(&w, QStringLiteral("actNovo"), direitos());
    EXPECT_TRUE(w.actionOn("actNovo"));

    AplicaControleAcessoItem(&w, QStringLiteral("actExcluir"), direitos());
    EXPECT_TRUE(w.actionOn("actExcluir"));
    // An item with no row changes nothing.
    AplicaControleAcessoItem(&w, QStringLiteral("actSalvar"), direitos());
    EXPECT_TRUE(w.actionOn("actSalvar"));
}

// What access control took away stays away whatever the window's own code
// does later, and a dialog without rights of its own opened from a window the
// user may only consult is consulted too; an item granted gives its action back.
TEST_F(ControleAcessoTest, WithheldStaysWithheldAndConsultationPassesToDialogs) {
    windowItem(90001, QStringLiteral("frmTeste"), 1);
    windowItem(90002, QStringLiteral("frmComDireitos"), 4);
    item(90003, QStringLiteral("actNovo"), QString(), QString(), true, QStringLiteral("Action"), 1, QStringLiteral("P"));
    JanelaTeste w;
    AplicaControleAcesso(&w, direitos());
    EXPECT_FALSE(access::podeEscrever(&w));

    // The window's handlers enable, show and unlock again: nothing comes back.
    int disparos = 0;
    for (const char* n : {"actNovo", "actSalvar", "actExcluir"}) {
        QAction* a = w.actions[n];
        QObject::connect(a, &QAction::triggered, [&] { ++disparos; });
        a->setEnabled(true);
        a->trigger();
        a->setVisible(true);
        a->trigger();
        EXPECT_TRUE(w.actionOff(n)) << n;
    }
    EXPECT_EQ(disparos, 0);
    w.btnAdicionar->setEnabled(true);
    EXPECT_FALSE(w.btnAdicionar->isEnabled());
    w.cdsPadrao->setReadOnly(false);
    EXPECT_TRUE(w.cdsPadrao->readOnly());
    EXPECT_THROW(w.cdsPadrao->edit(), DatabaseError);
    EXPECT_FALSE(w.dtsPadrao->edit());   // typing into a bound control stays quiet

    // Dialogs opened from it: without rights of their own they are consulted
    // too; with rights of their own, those count.
    JanelaTeste semDireitos(QStringLiteral("frmSemDireitos"));
    semDireitos.setParent(&w, Qt::Dialog);
    AplicaControleAcesso(&semDireitos, direitos());
    EXPECT_FALSE(access::podeEscrever(&semDireitos));
    EXPECT_TRUE(semDireitos.cdsPadrao->readOnly());
    EXPECT_TRUE(semDireitos.actionOff("actSalvar"));
    EXPECT_TRUE(semDireitos.btnAdicionar->isHidden());
    JanelaTeste comDireitos(QStringLiteral("frmComDireitos"));
    comDireitos.setParent(&w, Qt::Dialog);
    AplicaControleAcesso(&comDireitos, direitos());
    EXPECT_TRUE(access::podeEscrever(&comDireitos));
    EXPECT_FALSE(comDireitos.cdsPadrao->readOnly());
    EXPECT_TRUE(comDireitos.actionOn("actSalvar"));
    // A window with no rights at all, opened on its own, may write.
    JanelaTeste solta(QStringLiteral("frmSolta"));
    AplicaControleAcesso(&solta, direitos());
    EXPECT_TRUE(access::podeEscrever(&solta));

    // An item of level 1 gives its action back, and then it works as designed.
    AplicaControleAcessoItem(&w, QStringLiteral("actNovo"), direitos());
    EXPECT_TRUE(w.actionOn("actNovo"));
    w.actions["actNovo"]->trigger();
    EXPECT_EQ(disparos, 1);
}

} // namespace

// The team register, the ideal-team dialog, the team-building wizard and the
// statistics window, driven through their widgets and commands on every
// engine, with the boxes answered by ScriptedMessages. Scores come from a
// table the test gives, so the 50 boundary is exact.

#include "core/ui/janelaaberta.h"
#include "controle.h"
#include "core/access/controle.h"
#include "colunas.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "imagens.h"
#include "leave/ferias/ufrmRelatorioFerias.h"
#include "payroll/budget/ufrmBudget.h"
#include "moduletest.h"
#include "teams/equipes/cadastroequipe.h"
#include "teams/equipes/constituicaoequipe.h"
#include "teams/equipes/gradeequipes.h"
#include "teams/equipes/ufrmConstituirEquipe.h"
#include "teams/equipes/ufrmEquipe.h"
#include "teams/equipes/ufrmEquipeIdealAdicionar.h"
#include "teams/equipes/ufrmEquipeIdealRelatorio.h"
#include "teams/equipes/ufrmConstituirEquipeNecessidade.h"
#include "teams/equipes/ufrmRelatorioEstatisticaEquipe.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::SignedInCompanyTest;
using talvane::test::aperta;
using talvane::test::clicaAba;
using talvane::test::clicaCelulaQueMostra;
using talvane::test::clicaNoCampo;
using talvane::test::marca;
using talvane::test::digita;
using talvane::test::substitui;
using talvane::test::clicaCelula;
using talvane::test::guardaPdf;
using talvane::test::retrato;

namespace {

using talvane::test::textosDaColuna;
using talvane::test::dm;

// Texts come back in the order the list shows them, so comparing the result with a QStringList
// checks order as well as content. An empty list gives an empty QStringList.
QStringList itens(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// The fixture seeds one company with two teams and the people the tests count on. Ana, Bruno and
// Carla are admitted and hold Vendas. Davi (rejected), Eva (dismissed) and Fabio (no admission
// row) exist so that a list which fails to filter them out breaks an exact comparison. Alfa starts
// without members or leader, and Beta starts with Carla alone. Many expectations are literal lists
// or counts, so adding a person or a team here changes them.
class EquipeJanelas : public SignedInCompanyTest {
protected:
    // The order matters: funcao() reads the familia member, and the membership, dismissal and
    // function rows need the ids returned by the earlier inserts.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = int(testdata::familia(c(), empresa).com(u("Familia"), u("Comercial")).cria());
        // The function's id is returned and its profile's id is written through the pointer. The
        // two are not interchangeable: ideal teams refer to the profile, while the score table is
        // keyed by the function.
        vendas = funcao("Vendas", &perfilVendas);
        compras = funcao("Compras", &perfilCompras);
        alfa = int(testdata::equipe(c(), empresa).nome(u("Alfa")).cria());
        beta = int(testdata::equipe(c(), empresa).nome(u("Beta")).cria());
        ana = pessoa("Ana Lima");
        bruno = pessoa("Bruno Reis");
        carla = pessoa("Carla Dias");
        // Carla is the one person who already belongs to a team. That makes her the subject of the
        // other-team question, and leaves Ana and Bruno as the people without a team.
        testdata::membro(c(), beta, carla).cria();
        // The id is not kept, because Davi matters only by his absence from the lists.
        pessoa("Davi Rejeitado", true);
        // Eva is first created like an active employee, admission included, and then given a past
        // dismissal date, so only that date sets her apart from the eligible people.
        eva = pessoa("Eva Saiu");
        data::SqlQuery q(&c(), u("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :P"));
        q.bind(u("D"), QDate(2023, 1, 1)).bind(u("P"), eva).exec();
        // Fabio bypasses pessoa(), so he gets neither an admission row nor an analysis.
        testdata::pessoa(c(), empresa).nome(u("Fabio Candidato")).cria();
        // Only Vendas is handed out. Nobody holds Compras, which is why the ideal-team check later
        // finds 0 people for it.
        for (int p : {ana, bruno, carla}) area(p, vendas);
    }
    // Creates a function in the shared family with a reviewed ideal profile of two options. The
    // family must exist already, since its id is read from the member.
    int funcao(const char* nome, int* perfil) {
        const int f = int(testdata::funcao(c(), empresa, familia).nome(u(nome)).cria());
        *perfil = int(testdata::perfilIdeal(c(), empresa, familia, f).revisado(true).cria());
        // The two options have exactly opposite factors, and the first matches the factors
        // pessoa() gives to people. The percentages the tests check do not come from these numbers
        // but from the notas table.
        testdata::opcaoPerfil(c(), *perfil, 1).fatores(8, -3, 5, 2).cria();
        testdata::opcaoPerfil(c(), *perfil, 2).fatores(-8, 3, -5, -2).cria();
        return f;
    }
    // Creates a person with an admission and an analysis, but without a function or a team.
    // Callers add those with area() or testdata::membro(), which is how a member holding no
    // function at all can be made.
    int pessoa(const char* nome, bool rejeitado = false) {
        const int p = int(testdata::pessoa(c(), empresa).nome(u(nome)).rejeitado(rejeitado).cria());
        testdata::vinculo(c(), empresa, p).cria();
        testdata::analise(c(), empresa, p).fatores(u("8"), u("-3"), u("5"), u("2")).cria();
        return p;
    }
    // Records that person p holds function f. AreaAtividadeID takes the function's id, not the id
    // of its profile.
    void area(int p, int f) {
        testdata::linha(c(), u("ColaboradorArea")).com(u("ColaboradorID"), p).com(u("EmpresaID"), empresa).com(u("AreaAtividadeID"), f).cria();
    }
    // Creates an ideal team with a single requirement row. The perfil argument is a profile id,
    // and opcao is the id of a PerfilIdealCargo row, not the option's number. Left at its default
    // it is null, meaning that no particular option is required. Tests that need more requirements
    // insert further rows themselves.
    int equipeIdeal(const char* titulo, int perfil, int qtd, const QVariant& opcao = QVariant()) {
        const int ei = int(testdata::linha(c(), u("EquipeIdeal")).com(u("EmpresaID"), empresa).com(u("Titulo"), u(titulo)).cria());
        testdata::linha(c(), u("EquipeIdealPerfil")).com(u("EquipeIdealID"), ei).com(u("AAPIID"), perfil)
            .com(u("PerfilIdealCargoID"), opcao).com(u("Qtd"), qtd).cria();
        return ei;
    }
    // Scores by (function, person), for the windows' scorer hooks.
    teams::Pontuador pontuador() {
        // The table is copied when the scorer is made, so a scorer already handed out does not see
        // later changes to notas. A test that changes a score relies on the window asking its hook
        // for a new scorer.
        auto n = notas;
        // A pair that is not in the table yields an empty list, which stands for a person without
        // scores. The function comes first in the key and the person second.
        return [n](int f, int p) { return n.value({f, p}); };
    }
    // The windows a test opened, freed when it ends as their opener frees them
    // (closing one only hides it).
    void TearDown() override {
        // A QPointer becomes null when its window is destroyed, so a window that is already gone
        // is skipped instead of being deleted twice.
        for (const QPointer<TfrmEquipe>& j : abertas)
            if (j) delete j.data();
        abertas.clear();
        // The base is torn down last, because the windows deleted above were built on the session
        // it provides.
        SignedInCompanyTest::TearDown();
    }
    // Opens a team register that the fixture owns: it is remembered for TearDown, and its scorer
    // hook is set before it is shown so that scores come from notas. The hook captures the
    // fixture, which outlives the window because TearDown deletes the window first.
    TfrmEquipe* registro() {
        auto* w = new TfrmEquipe(dm->sessao, nullptr);
        abertas << w;
        w->criaPontuador = [this] { return pontuador(); };
        w->show();
        return w;
    }
    // The team's detail page opened by a double click on its row in the list.
    void detalheDe(TfrmEquipe* w, int equipe) {
        // valueAt() takes a column position, so the position of EquipeID is looked up by name
        // rather than assumed.
        const int coluna = test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->fieldByName(u("EquipeID")).index();
        int linha = 0;
        // Walks the rows until the team's id matches. If the team is not listed, the loop ends
        // with linha equal to the record count, and the assertion below reports the id it was
        // looking for.
        while (linha < test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->recordCount() &&
               test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->valueAt(linha, coluna).toInt() != equipe)
            ++linha;
        ASSERT_LT(linha, test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->recordCount()) << equipe;
        // The row found in the dataset is used as the row in the grid, which holds as long as the
        // grid shows the dataset's rows in the same order. The list page must be in front, so a
        // test returning from another team's detail page goes back to the list first.
        test::duploClique(test::controle<talvane::ui::DBGrid>(w, "DBGrid1"),
                          test::controle<talvane::ui::DBGrid>(w, "DBGrid1")->model()->index(linha, 0));
        // A failed ASSERT only leaves this helper and the calling test carries on. It also
        // requires a function returning void, so this helper cannot be changed to return a value
        // without replacing its assertions.
        ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentWidget(), test::controle<QWidget>(w, "tabDetalhe"));
    }

    // Holds the windows made by registro() only. The wizard and statistics windows are created
    // inside their tests and are not released through this list.
    QList<QPointer<TfrmEquipe>> abertas;
    // Keyed by function and person. The list holds one score per profile option in order, so index
    // 0 is option 1: with {80.0, 90.0}, option 2 scores 90.
    QHash<QPair<int, int>, QList<double>> notas;
    // vendas and compras are function ids, perfilVendas and perfilCompras are the ids of their
    // profiles. All four are filled in SetUp.
    int familia = 0, vendas = 0, compras = 0, perfilVendas = 0, perfilCompras = 0;
    int alfa = 0, beta = 0, ana = 0, bruno = 0, carla = 0, eva = 0;
};

// Moves people through one team in a fixed sequence: add one, add all, remove one, make him
// leader, clear the leader, remove all. The steps build on each other, because the two lists and
// the leader candidates shift with each move, so inserting a step changes the row numbers used
// after it.
TEST_P(EquipeJanelas, RegisterListsMembersAndLeaderApart) {
    // Answers are taken from the queue while a question is being asked, so they must be queued
    // before the click. With an empty queue a question counts as No, which the tests use for their
    // refusal cases.
    ui::ScriptedMessages msgs;
    QPointer<TfrmEquipe> w = registro();
    EXPECT_EQ(ui::janelaAberta<TfrmEquipe>(), w.data());
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao"), "Nome"),
              (QStringList{u("Alfa"), u("Beta")}));
    detalheDe(w, alfa);
    // Active, not rejected, admitted employees; Carla is in Beta but may join Alfa.
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstColaboradores")),
              (QStringList{u("Ana Lima"), u("Bruno Reis"), u("Carla Dias")}));
    EXPECT_TRUE(itens(test::controle<QListWidget>(w, "lstIntegrantes")).isEmpty());
    // The label has three forms without a real average: "--" for a saved team with no members,
    // "-%" for a team not yet saved, and "0%" for members who have no scores.
    EXPECT_EQ(test::controle<QLabel>(w, "lblMedia")->text(), u("Média de Compatibilidade da Equipe: --"));
    EXPECT_FALSE(test::controle<QAction>(w, "actRemoverIntegrante")->isEnabled());

    // Carla: the other-team question; No adds nothing, Yes adds her.
    clicaCelula(test::controle<QListWidget>(w, "lstColaboradores"),
                test::controle<QListWidget>(w, "lstColaboradores")->model()->index(2, 0));
    // Carla was selected by the click on row 2. No answer is queued here, so the question is
    // answered No.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAdicionarColaborador"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Foi identificado que o colaborador já está em outra equipe.\nDeseja continuar mesmo assim?")));
    EXPECT_TRUE(itens(test::controle<QListWidget>(w, "lstIntegrantes")).isEmpty());
    msgs.clear();
    // Carla is still selected after the refusal, so the same button can be pressed again, this
    // time with a Yes waiting.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAdicionarColaborador"), Qt::LeftButton);
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstIntegrantes")), QStringList{u("Carla Dias")});
    // Adding all: one question, no other-team warning.
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAdicionarTodosColaboradores"), Qt::LeftButton);
    // Comparing the whole message list, rather than using saw(), proves that this question was the
    // only box.
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja adicionar todos os colaborador da listagem a equipe atual?")});
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstIntegrantes")),
              (QStringList{u("Ana Lima"), u("Bruno Reis"), u("Carla Dias")}));
    // All three eligible people are now members, so nobody is left to add and the add command goes
    // dead.
    EXPECT_TRUE(itens(test::controle<QListWidget>(w, "lstColaboradores")).isEmpty());
    EXPECT_FALSE(test::controle<QAction>(w, "actAdicionarColaborador")->isEnabled());
    EXPECT_EQ(test::controle<QLabel>(w, "lblMedia")->text(),
              u("Média de Compatibilidade da Equipe: 0%")); // members without scores
    // Members are never offered as leader.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 0);

    // Bruno leaves the team and becomes its leader: out of the available list.
    clicaCelula(test::controle<QListWidget>(w, "lstIntegrantes"),
                test::controle<QListWidget>(w, "lstIntegrantes")->model()->index(1, 0));
    // Row 1 of the members is Bruno, since the list reads Ana, Bruno, Carla.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverIntegrante"), Qt::LeftButton);
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstIntegrantes")), (QStringList{u("Ana Lima"), u("Carla Dias")}));
    // Leader candidates are the eligible people who are not members, so Bruno appears there as
    // soon as he has left the team.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador"), "Nome"),
              QStringList{u("Bruno Reis")});
    test::escolheNaLista(test::controle<QComboBox>(w, "dblkLider"), u("Bruno Reis"));
    // The choice must reach the dataset before it is saved. Checking here separates a combo box
    // that did not pass its value on from a save that did not write it.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->fieldByName(u("ColaboradorID")).asInteger(),
              bruno);
    aperta(w, test::controle<QAction>(w, "dsSalvar"));
    // Read back from the database, so the check does not depend on what the window still holds in
    // memory.
    EXPECT_EQ(
        conta(u("SELECT COUNT(*) FROM Equipe WHERE EquipeID = :E AND ColaboradorID = :P"), {{u("E"), alfa}, {u("P"), bruno}}), 1);
    // Bruno leads, while Ana and Carla are members, so the available list is empty for two
    // different reasons at once.
    EXPECT_TRUE(itens(test::controle<QListWidget>(w, "lstColaboradores")).isEmpty());
    EXPECT_TRUE(test::controle<QAction>(w, "actRemoverLider")->isEnabled());
    // "Remover Lider": NULL in the database, Bruno available again.
    QTest::mouseClick(test::controle<QToolButton>(w, "spdRemoverLider"), Qt::LeftButton);
    // The button writes by itself: no save is pressed between the click and this query.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Equipe WHERE EquipeID = :E AND ColaboradorID IS NULL"), {{u("E"), alfa}}), 1);
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstColaboradores")), QStringList{u("Bruno Reis")});
    EXPECT_FALSE(test::controle<QAction>(w, "actRemoverLider")->isEnabled());
    retrato(w, u("registro-membros"), QSize(1100, 700));

    // Removing all asks; No keeps them.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverTodosIntegrantes"), Qt::LeftButton);
    // No answer was queued, so the question was refused and both Ana and Carla remain.
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstIntegrantes")).size(), 2);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverTodosIntegrantes"), Qt::LeftButton);
    EXPECT_TRUE(itens(test::controle<QListWidget>(w, "lstIntegrantes")).isEmpty());
    // The list on screen could be emptied without a write, so the rows are counted as well.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :E"), {{u("E"), alfa}}), 0);
    w->close();
}

// Follows a team from the empty form to its first save. Until the save there is no team row for
// members, ideal teams or budgets to refer to, so the commands and tabs that need one must stay
// out of reach.
TEST_P(EquipeJanelas, NewTeamNeedsANameAndItsTabsWaitForTheSave) {
    ui::ScriptedMessages msgs;
    QPointer<TfrmEquipe> w = registro();
    aperta(w, test::controle<QAction>(w, "dsNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentWidget(), test::controle<QWidget>(w, "tabDetalhe"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblMedia")->text(), u("Média de Compatibilidade da Equipe: -%"));
    EXPECT_FALSE(test::controle<QAction>(w, "actAdicionarTodosColaboradores")->isEnabled());
    // The click is made although the tab must not open. The check below is that the members page
    // is still in front.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabEquipeIdeal"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(w, "tabMembros"));
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), test::controle<QWidget>(w, "tabLista")); // not while inserting
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentWidget(), test::controle<QWidget>(w, "tabDetalhe"));
    // The first save has an empty name. The refusal leaves the new record open, so the name typed
    // next goes into the same record and the second save succeeds.
    aperta(w, test::controle<QAction>(w, "dsSalvar"));
    EXPECT_TRUE(msgs.saw(u("Campo Nome deve ser informado.")));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtNome"), u("Gama"));
    aperta(w, test::controle<QAction>(w, "dsSalvar"));
    // The company is part of the condition, because the new team must be given the company of the
    // session without the user entering it.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Equipe WHERE Nome = 'Gama' AND EmpresaID = :E"), {{u("E"), empresa}}), 1);
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstColaboradores")).size(), 3); // the lists come back once saved
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabBudgets"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(w, "tabBudgets"));
    // The new team has no budget, so there is nothing whose details could be shown.
    EXPECT_FALSE(test::controle<QAction>(w, "actDetalheBudget")->isEnabled());
    w->close();
}

// Covers the two calculations that use scores, the team average and the ideal-team check, together
// with linking, reporting and unlinking. The scores lie just around 50 so that a change from
// "above" to "at least" would be noticed.
TEST_P(EquipeJanelas, AverageAndIdealTeamCheck) {
    ui::ScriptedMessages msgs;
    testdata::membro(c(), alfa, ana).cria();
    testdata::membro(c(), alfa, bruno).cria();
    // Gil gets no area() row. He therefore has no function to be scored for, unlike Carla, who has
    // a function but no scores.
    const int sem = pessoa("Gil Sem Funcao");
    testdata::membro(c(), beta, sem).cria();
    // Ana's mean is 65.005 and her option 1 alone is 50.01, so she passes both with and without a
    // required option.
    notas[{vendas, ana}] = {50.01, 80.0};
    // Bruno's mean is 40 and his option 1 is exactly 50, so he fails both ways. The second failure
    // depends on the comparison being strict.
    notas[{vendas, bruno}] = {50.0, 30.0};
    QPointer<TfrmEquipe> w = registro();
    // Beta: Carla holds Vendas without scores, Gil holds nothing: 0%.
    detalheDe(w, beta);
    EXPECT_EQ(test::controle<QLabel>(w, "lblMedia")->text(), u("Média de Compatibilidade da Equipe: 0%"));
    // detalheDe() double-clicks a row of the list, so the list page has to be in front again
    // before another team is opened.
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), test::controle<QWidget>(w, "tabLista"));
    detalheDe(w, alfa);
    // Ana (50,01 + 80) / 2 = 65,005; Bruno 40: the team 52,5025.
    EXPECT_EQ(test::controle<QLabel>(w, "lblMedia")->text(), u("Média de Compatibilidade da Equipe: 52,5%"));

    // No link yet.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabEquipeIdeal"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblEquipeIdeal")->text(), u("  Nenhuma equipe ideal selecionada"));
    EXPECT_FALSE(test::controle<QAction>(w, "actProcessar")->isEnabled());
    // Linking through the dialog: No writes nothing; Yes links and says so.
    const int ideal = equipeIdeal("Ideal Comercial", perfilVendas, 1);
    // A requirement refers to an option by the id of its row, so the id is looked up from the
    // profile and the option number.
    const int opcao1 =
        conta(u("SELECT PerfilIdealCargoID FROM PerfilIdealCargo WHERE AreaAtividadePerfilIdealID = :P AND Opcao = 1"),
              {{u("P"), perfilVendas}});
    // Together with the row made by equipeIdeal() there are three requirements, in this order:
    // Vendas without an option, Compras for two people, Vendas at option 1. The lists of counts
    // further down follow that order.
    testdata::linha(c(), u("EquipeIdealPerfil")).com(u("EquipeIdealID"), ideal).com(u("AAPIID"), perfilCompras).com(u("Qtd"), 2).cria();
    testdata::linha(c(), u("EquipeIdealPerfil")).com(u("EquipeIdealID"), ideal).com(u("AAPIID"), perfilVendas)
        .com(u("PerfilIdealCargoID"), opcao1).com(u("Qtd"), 1).cria();
    // The function plays the user while the dialog is open and is found by the dialog's object
    // name, so it has to be registered before the command runs. It stays registered and serves
    // both runs below. EXPECT is used inside it because ASSERT cannot be used in a function that
    // returns a value.
    msgs.dialogs[u("frmEquipeIdealAdicionar")] = [](QDialog* d) {
        auto* f = static_cast<TfrmEquipeIdealAdicionar*>(d);
        EXPECT_EQ(test::controle<QLabel>(f, "lblFuncoes")->text(),
                  u("  Funções necessárias para a equipe ideal \"Ideal Comercial\":"));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsEIP")->recordCount(), 3);
        QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionar"), Qt::LeftButton);
        // The dialog's own result is passed on, so the register reacts to what the button really
        // achieved.
        return f->result();
    };
    // First run, with no answer queued: the confirmation counts as No, and neither the success
    // message nor a row may appear.
    aperta(w, test::controle<QAction>(w, "actNovaEquipeIdeal"));
    EXPECT_FALSE(msgs.saw(u("Equipe Ideal adicionada com sucesso.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeEquipeIdeal")), 0);
    msgs.answers.enqueue(true);
    aperta(w, test::controle<QAction>(w, "actNovaEquipeIdeal"));
    EXPECT_TRUE(msgs.saw(u("Equipe Ideal adicionada com sucesso.")));
    EXPECT_EQ(test::controle<QLabel>(w, "lblEquipeIdeal")->text(), u("  Ideal Comercial"));
    // A dash means the requirement has not been checked yet. It is distinct from "0", which means
    // checked and nobody found.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsEIP"), "icalcQtdEncontrada"),
              (QStringList{u("-"), u("-"), u("-")}));

    // The check: strictly above 50 (mean of the options when none is required).
    aperta(w, test::controle<QAction>(w, "actProcessar"));
    // Vendas (no option): Ana 65,005 counts, Bruno 40 not; Compras: nobody holds it; Vendas option 1: Ana 50,01 counts, Bruno 50 not.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsEIP"), "icalcQtdEncontrada"),
              (QStringList{u("1"), u("0"), u("1")}));
    retrato(w, u("registro-equipe-ideal"), QSize(1100, 700));
    // The column is found by its field, so the colour checks survive a change in the column order.
    const int col = test::controle<talvane::ui::DBGrid>(w, "dbgEIP")->columnOfField(u("icalcQtdEncontrada"));
    // Row 0 needs one person and one was found, so the cell is green.
    EXPECT_EQ(teams::estiloCelula(test::controle<talvane::ui::DBGrid>(w, "dbgEIP"),
                                  test::controle<talvane::ui::DBGrid>(w, "dbgEIP")->model()->index(0, col))
                  .fundo,
              QColor(0, 128, 0));
    // Row 1 is Compras, which needs two people and found none, so the cell is red.
    EXPECT_EQ(teams::estiloCelula(test::controle<talvane::ui::DBGrid>(w, "dbgEIP"),
                                  test::controle<talvane::ui::DBGrid>(w, "dbgEIP")->model()->index(1, col))
                  .fundo,
              QColor(255, 0, 0));
    // The detailed report: the 50,01 member listed, the 50 member not.
    msgs.clear();
    // The report is called directly and is given a scorer of its own. It does not go through the
    // window's hook.
    const auto rel = TfrmEquipeIdealRelatorio::gera(dm->sessao, w, alfa, pontuador());
    ASSERT_TRUE(rel.gerado);
    const QString texto = rel.documento.allText();
    // The report writes a decimal comma and a space before the percent sign, unlike the average
    // label, which has no space.
    EXPECT_TRUE(texto.contains(u("50,01 %"))) << texto.toStdString();
    // Bruno must be missing from the whole text, as he fails the requirement without an option
    // (mean 40) as well as the one at option 1 (exactly 50).
    EXPECT_EQ(texto.count(u("Bruno Reis")), 0);
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa")));
    guardaPdf(rel.documento, u("relatorio-equipe-ideal"));

    // Unlinking removes every link of the team, after the question.
    testdata::linha(c(), u("EquipeEquipeIdeal")).com(u("EquipeID"), alfa).com(u("EquipeIdealID"), ideal).cria();
    // The team now has two link rows, one made through the dialog and one inserted directly. No
    // answer is queued, so the first press has to leave both.
    aperta(w, test::controle<QAction>(w, "actRemoverEquipeIdeal"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeEquipeIdeal WHERE EquipeID = :E"), {{u("E"), alfa}}), 2);
    msgs.answers.enqueue(true);
    aperta(w, test::controle<QAction>(w, "actRemoverEquipeIdeal"));
    // Zero, not one: the command deletes by team and not just the link shown on the page.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeEquipeIdeal WHERE EquipeID = :E"), {{u("E"), alfa}}), 0);
    EXPECT_EQ(test::controle<QLabel>(w, "lblEquipeIdeal")->text(), u("  Nenhuma equipe ideal selecionada"));
    // Without a linked ideal team there is nothing to report on, so the command is disabled rather
    // than answered with a message.
    EXPECT_FALSE(test::controle<QAction>(w, "actRelatorioDetalhes")->isEnabled());
    w->close();
}

// Covers commands that stay enabled and explain themselves in a box when the team has no members.
// The link is made in the database before the window opens, so the missing members are the only
// obstacle.
TEST_P(EquipeJanelas, CheckAndReportRefusals) {
    ui::ScriptedMessages msgs;
    const int ideal = equipeIdeal("Ideal", perfilVendas, 1);
    teams::vinculaEquipeIdeal(c(), alfa, ideal);
    QPointer<TfrmEquipe> w = registro();
    detalheDe(w, alfa);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabEquipeIdeal"));
    aperta(w, test::controle<QAction>(w, "actProcessar"));
    aperta(w, test::controle<QAction>(w, "actRelatorioDetalhes"));
    // Both texts are compared in order, one from the check and one from the report, so an
    // additional box would fail the test too.
    EXPECT_EQ(msgs.texts(), (QStringList{u("Impossível processar, pois não há membros na equipe."),
                                         u("A equipe selecionada não possuir membros.")}));
    msgs.clear();
    // The vacation report: refused without members, else opened for the
    // team, its leader first, then its members.
    test::permiteComando(dm->sessao, "actRelFerias", "frmRelatorioFerias");
    aperta(w, test::controle<QAction>(w, "actFeriasEquipe"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário haver colaboradores na equipe selecionada.")});
    // The command carries no access level of its own. A command with a tag, such as the wizard's
    // delete with 4, is held back below that level.
    EXPECT_EQ(test::controle<QAction>(w, "actFeriasEquipe")->property("Tag").toInt(), 0);
    // The row is inserted behind the open window and nothing reloads it here. The command
    // therefore has to find the member when it is pressed.
    testdata::membro(c(), alfa, ana).cria();
    QStringList recebidos;
    // The handler reads the people handed to the report window while that window exists, and then
    // dismisses it. The list is copied out because the check comes after the dialog has ended.
    msgs.dialogs[u("frmRelatorioFerias")] = [&](QDialog* d) {
        recebidos = static_cast<TfrmRelatorioFerias*>(d)->vListaColaborador;
        return int(QDialog::Rejected);
    };
    aperta(w, test::controle<QAction>(w, "actFeriasEquipe"));
    EXPECT_EQ(recebidos, QStringList{QString::number(ana)});
    // Bruno becomes leader without becoming a member. The report must include him all the same,
    // ahead of the members.
    c().execute(u("UPDATE Equipe SET ColaboradorID = :L WHERE EquipeID = :E"), {{u("L"), bruno}, {u("E"), alfa}});
    // Emptied so that the result of the previous run cannot satisfy the next check if the dialog
    // does not open.
    recebidos.clear();
    aperta(w, test::controle<QAction>(w, "actFeriasEquipe"));
    EXPECT_EQ(recebidos, (QStringList{QString::number(bruno), QString::number(ana)}));
    w->close();
}

// A member who holds the function but has no score at the required option
// (no analysis) ends the check and the detailed report with the error box;
// nothing is counted and no report is made.
TEST_P(EquipeJanelas, RequiredOptionWithoutScoreEndsCheckAndReport) {
    ui::ScriptedMessages msgs;
    // The requirement needs the id of the option's row. The number 2 only serves to find it.
    const int opcao2 =
        conta(u("SELECT PerfilIdealCargoID FROM PerfilIdealCargo WHERE AreaAtividadePerfilIdealID = :P AND Opcao = 2"),
              {{u("P"), perfilVendas}});
    const int ideal = equipeIdeal("Ideal Opcao 2", perfilVendas, 1, opcao2);
    teams::vinculaEquipeIdeal(c(), alfa, ideal);
    testdata::membro(c(), alfa, ana).cria();
    testdata::membro(c(), alfa, bruno).cria();
    // The second value is the one that counts here, because the requirement names option 2.
    notas[{vendas, ana}] = {80.0, 90.0};
    notas[{vendas, bruno}] = {};        // holds Vendas, no analysis
    QPointer<TfrmEquipe> w = registro();
    detalheDe(w, alfa);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabEquipeIdeal"));
    msgs.clear();
    aperta(w, test::controle<QAction>(w, "actProcessar"));
    // One box for the whole run: the check stops at Bruno, and Ana's sufficient score does not
    // lead to a partial result.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Error);
    EXPECT_TRUE(msgs.recorded[0].text.contains(u("opção 2"))) << msgs.recorded[0].text.toStdString();
    EXPECT_TRUE(msgs.recorded[0].text.contains(u("Bruno Reis")));
    // Still a dash rather than "0" or "1", since Ana's 90 must not leave a count behind when the
    // check was broken off.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsEIP"), "icalcQtdEncontrada"),
              QStringList{u("-")});
    // The command has to be usable again after the error, and the second run below depends on it.
    EXPECT_TRUE(test::controle<QAction>(w, "actProcessar")->isEnabled());
    msgs.clear();
    const auto rel = TfrmEquipeIdealRelatorio::gera(dm->sessao, w, alfa, pontuador());
    EXPECT_FALSE(rel.gerado);
    // A single box, naming Bruno. The logo notice that accompanies a finished report does not
    // appear.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.recorded[0].text.contains(u("Bruno Reis")));
    // With a score at option 2 the check runs: Ana 90 counts, Bruno 50 does not.
    notas[{vendas, bruno}] = {99.0, 50.0};
    msgs.clear();
    aperta(w, test::controle<QAction>(w, "actProcessar"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsEIP"), "icalcQtdEncontrada"),
              QStringList{u("1")});
    w->close();
}

// Checks the budget column of the list, the team's budget page, and the hand-over of one chosen
// budget to the budget window.
TEST_P(EquipeJanelas, BudgetsOfTheTeam) {
    ui::ScriptedMessages msgs;
    // A budget of no team comes first in the budget window's own list.
    testdata::linha(c(), u("Budget"))
        .com(u("EmpresaID"), empresa)
        .com(u("Titulo"), u("Orçamento Alfa"))
        .com(u("DataInicio"), QDate(2025, 1, 1))
        .com(u("DataTermino"), QDate(2025, 1, 1))
        .cria();
    // This id is kept to prove that the budget window opens on this row and not on the first one
    // in its list.
    const int budget = int(testdata::linha(c(), u("Budget")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Orçamento Beta"))
                               .com(u("DataInicio"), QDate(2025, 1, 1)).com(u("DataTermino"), QDate(2025, 12, 31))
                               .com(u("EquipeID"), beta).cria());
    QPointer<TfrmEquipe> w = registro();
    // "Possui Budget?": Alfa without, Beta with.
    clicaCelula(test::controle<talvane::ui::DBGrid>(w, "DBGrid1"),
                test::controle<talvane::ui::DBGrid>(w, "DBGrid1")->model()->index(0, 0));
    // calcBudget is read from the current record, so the row has to be clicked before the field is
    // examined.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->fieldByName(u("calcBudget")).asBoolean());
    clicaCelula(test::controle<talvane::ui::DBGrid>(w, "DBGrid1"),
                test::controle<talvane::ui::DBGrid>(w, "DBGrid1")
                    ->model()
                    ->index(test::controle<talvane::ui::DBGrid>(w, "DBGrid1")->model()->rowCount() - 1, 0));
    // The last row was clicked, which is Beta because the list is ordered Alfa, Beta.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->fieldByName(u("calcBudget")).asBoolean());
    detalheDe(w, beta);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabBudgets"));
    // Only the budget that carries Beta's id is listed; the one without a team stays out.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsB"), "Titulo"),
              QStringList{u("Orçamento Beta")});
    ASSERT_TRUE(test::controle<QAction>(w, "actDetalheBudget")->isEnabled());
    // Both variables start with the opposite of what is expected, so the checks after the dialog
    // also fail if the handler is not called.
    int mostrado = 0;
    bool novoVisivel = true;
    test::permiteComando(dm->sessao, "actBudget", "frmBudget");
    // "Detalhes" opens the budget window on that budget alone: its details
    // in front once the window's short timer has run, the list tab gone.
    msgs.dialogs[u("frmBudget")] = [&](QDialog* d) {
        auto* b = static_cast<TfrmBudget*>(d);
        EXPECT_EQ(ui::janelaAberta<TfrmBudget>(), b);
        EXPECT_EQ(test::controle<QTimer>(b, "tmrDetalheBudget")->interval(), 100);
        // The window switches to the details from a timer, so the checks have to wait until it has
        // stopped. The limit of 5000 ms is far above the 100 ms interval and only matters on a
        // stalled run.
        EXPECT_TRUE(QTest::qWaitFor([b] { return !test::controle<QTimer>(b, "tmrDetalheBudget")->isActive(); }, 5000));
        // Lets events still waiting after the timer be handled before the window's state is read.
        QCoreApplication::processEvents();
        mostrado = b->budgetAtual();
        novoVisivel = test::controle<QAction>(b, "actNovoBudget")->isVisible();
        EXPECT_FALSE(test::controle<QAction>(b, "actExcluirBudget")->isVisible());
        EXPECT_EQ(test::controle<QTabWidget>(b, "pgcBudget")->currentIndex(), TfrmBudget::AbaDetalhes);
        EXPECT_FALSE(test::controle<QTabWidget>(b, "pgcBudget")->isTabVisible(TfrmBudget::AbaLista));
        EXPECT_EQ(test::controle<QLabel>(b, "lblTituloDetalhe")->text(), u("Orçamento Beta"));
        EXPECT_EQ(test::controle<QLineEdit>(b, "edtTitulo")->text(), u("Orçamento Beta"));
        return int(QDialog::Rejected);
    };
    aperta(w, test::controle<QAction>(w, "actDetalheBudget"));
    EXPECT_EQ(mostrado, budget);
    EXPECT_FALSE(novoVisivel);
    // The open-window lookup must no longer find the budget window once its dialog has ended.
    EXPECT_EQ(ui::janelaAberta<TfrmBudget>(), nullptr);
    w->close();
}

// Calls the team functions directly, without a window, to pin down what they promise to their
// callers: duplicates, return values, and who counts as available.
TEST_P(EquipeJanelas, MembershipStatements) {
    // A concurrent duplicate add is refused with a clear message; adding all skips present members.
    teams::adicionaMembro(c(), alfa, ana, u("Ana Lima"));
    // The first add has succeeded just above. The second must throw, and FAIL is reached only if
    // it does not.
    try {
        teams::adicionaMembro(c(), alfa, ana, u("Ana Lima"));
        FAIL() << "duplicate accepted";
    } catch (const teams::MembroDuplicado& e) {
        EXPECT_EQ(e.texto(), u("O colaborador Ana Lima já é integrante desta equipe."));
    }
    // The result is the number of rows added. Ana is already a member, so only Bruno counts.
    EXPECT_EQ(teams::adicionaMembros(c(), alfa, {ana, bruno}), 1);
    // Carla's only team is Beta.
    EXPECT_EQ(teams::equipesDoColaborador(c(), carla), 1);
    // The leader is not available; members are not leader candidates.
    data::SqlQuery q(&c(), u("UPDATE Equipe SET ColaboradorID = :P WHERE EquipeID = :E"));
    q.bind(u("P"), carla).bind(u("E"), alfa).exec();
    // Ana and Bruno are members and Carla is the leader passed as the last argument, so none of
    // the three eligible people is left.
    EXPECT_TRUE(teams::colaboradoresDisponiveis(c(), empresa, alfa, carla).isEmpty());
    // Only members are excluded here. The current leader remains a candidate, otherwise the leader
    // box could not show her.
    const auto lider = teams::candidatosLider(c(), empresa, alfa);
    ASSERT_EQ(lider.size(), 1);
    EXPECT_EQ(lider[0].Nome, u("Carla Dias"));
    // Linking replaces the team's links; deleting a team takes its rows along.
    const int i1 = equipeIdeal("Um", perfilVendas, 1), i2 = equipeIdeal("Dois", perfilVendas, 1);
    teams::vinculaEquipeIdeal(c(), alfa, i1);
    teams::vinculaEquipeIdeal(c(), alfa, i2);
    // The second link has replaced the first, so the title is that of the later ideal team, and
    // the count below confirms that a single row is left.
    EXPECT_EQ(teams::vinculoEquipeIdeal(c(), empresa, alfa)->Titulo, u("Dois"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeEquipeIdeal WHERE EquipeID = :E"), {{u("E"), alfa}}), 1);
    // A team and its members in one transaction, one membership per person.
    const int nova = teams::criaEquipeComMembros(c(), empresa, u("Nova"), {ana, bruno, ana});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :E"), {{u("E"), nova}}), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Equipe WHERE EquipeID = :E AND EmpresaID = :C AND Nome = 'Nova'"),
                    {{u("E"), nova}, {u("C"), empresa}}),
              1);
}

// Opens the register once per access level and compares what can be pressed with a table, then
// checks the wizard's level 4 commands at level 3. The database is shared between the rounds, so
// each round has to leave the team as it found it.
TEST_P(EquipeJanelas, AccessLevelsWithholdTheWrites) {
    ui::ScriptedMessages msgs;
    // The team gets an ideal team, a member and a leader beforehand, so the commands have
    // something to act on. A disabled command can then only be explained by the level.
    teams::vinculaEquipeIdeal(c(), alfa, equipeIdeal("Ideal", perfilVendas, 1));
    testdata::membro(c(), alfa, ana).cria();
    data::SqlQuery q(&c(), u("UPDATE Equipe SET ColaboradorID = :P WHERE EquipeID = :E"));
    q.bind(u("P"), bruno).bind(u("E"), alfa).exec();
    // The leader and ideal-team commands carry no tag: only consultation keeps
    // their writes away; the vacation report is a reading.
    struct Caso { int nivel; bool membros, lider, vincular, desvincular, ferias; };
    const Caso casos[] = {
        {1, false, false, false, false, true},   // consultation: no write through any of them
        {2, false, true, true, true, true},      // inclusion: the member buttons need change
        {3, true, true, true, true, true},
        {4, true, true, true, true, true},
    };
    for (const Caso& k : casos) {
        // The rights are replaced before the window is built, so that it starts out with the level
        // under test.
        dm->sessao.direitos = access::DireitosAcesso({{11, u("actEquipe"), u("frmEquipe"), {}, {}, u("T"), false, k.nivel}});
        QPointer<TfrmEquipe> w = registro();
        detalheDe(w, alfa);
        // A double click on a member removes him only where the level lets members move.
        ASSERT_EQ(itens(test::controle<QListWidget>(w, "lstIntegrantes")), QStringList{u("Ana Lima")}) << k.nivel;
        // The position is computed in viewport coordinates, and therefore the clicks are sent to
        // the viewport and not to the list itself.
        const QPoint membro = test::controle<QListWidget>(w, "lstIntegrantes")
                                  ->visualItemRect(test::controle<QListWidget>(w, "lstIntegrantes")->item(0))
                                  .center();
        // A single click comes before the double click, as with a real mouse, so the row is
        // selected when the double click arrives.
        QTest::mouseClick(test::controle<QListWidget>(w, "lstIntegrantes")->viewport(), Qt::LeftButton, {}, membro);
        QTest::mouseDClick(test::controle<QListWidget>(w, "lstIntegrantes")->viewport(), Qt::LeftButton, {}, membro);
        // The double click acts without a question: no answer is queued, yet the row is gone where
        // the level allows it.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :E"), {{u("E"), alfa}}), k.membros ? 0 : 1)
            << k.nivel;
        // Where the double click removed Ana she is put back and the lists are reloaded. The
        // remove command checked below needs a member, and the next round starts by expecting her
        // in the list.
        if (k.membros) {
            testdata::membro(c(), alfa, ana).cria();
            w->CarregaIntegrantes();
        }
        clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabEquipeIdeal"));
        EXPECT_EQ(test::controle<QAction>(w, "actRemoverIntegrante")->isEnabled(), k.membros) << k.nivel;
        EXPECT_EQ(test::controle<QAction>(w, "actAdicionarTodosColaboradores")->isEnabled(), k.membros) << k.nivel;
        // This command is not held back by the tag mechanism at any of the levels. At level 1 it
        // is nevertheless disabled, as the next check shows, so the window itself has to take care
        // of it.
        EXPECT_FALSE(access::retido(test::controle<QAction>(w, "actRemoverLider"))) << k.nivel;
        EXPECT_EQ(test::controle<QAction>(w, "actRemoverLider")->isEnabled(), k.lider) << k.nivel;
        EXPECT_EQ(test::controle<QAction>(w, "actNovaEquipeIdeal")->isEnabled(), k.vincular) << k.nivel;
        EXPECT_EQ(test::controle<QAction>(w, "actRemoverEquipeIdeal")->isEnabled(), k.desvincular) << k.nivel;
        EXPECT_EQ(test::controle<QAction>(w, "actFeriasEquipe")->isEnabled(), k.ferias) << k.nivel;
        // The check only reads, so it stays available at every level in the table.
        EXPECT_TRUE(test::controle<QAction>(w, "actProcessar")->isEnabled()) << k.nivel;
        for (const char* nome : {"btnAdicionarColaborador", "btnAdicionarTodosColaboradores", "btnRemoverIntegrante",
                                 "btnRemoverTodosIntegrantes"}) {
            auto* b = w->findChild<QPushButton*>(u(nome));
            ASSERT_TRUE(b) << nome;
            // isVisibleTo() is needed because the ideal-team page is in front at this point. Plain
            // isVisible() would be false for any button on the members page, whatever the level.
            EXPECT_EQ(b->isVisibleTo(test::controle<QWidget>(w, "tabMembros")), k.membros) << k.nivel << nome;
        }
        msgs.clear();
        // Withheld, its button cannot be pressed: nothing asks.
        if (QAbstractButton* b = test::botaoQueAperta(w, test::controle<QAction>(w, "actRemoverEquipeIdeal"));
            b && test::alcancavel(b))
            test::clicaBotao(b);
        // Seeing the question proves that the button worked. No answer is queued, so it counts as
        // No and the link survives for the next round.
        EXPECT_EQ(msgs.saw(u("Tem certeza que deseja remover a equipe ideal?")), k.desvincular) << k.nivel;
        w->close();
    }
    // The wizard: deleting and emptying teams need level 4.
    dm->sessao.direitos = access::DireitosAcesso({{21, u("actConstituirEquipe"), u("frmConstituirEquipe"), {}, {}, u("T"), false, 3}});
    // The right now belongs to the wizard at level 3, one below the level its two destructive
    // commands ask for.
    QPointer<TfrmConstituirEquipe> a = new TfrmConstituirEquipe(dm->sessao, nullptr);
    a->show();
    EXPECT_TRUE(access::retido(test::controle<QAction>(a, "actExcluirEquipe")));
    EXPECT_TRUE(access::retido(test::controle<QAction>(a, "actLimparMembrosEquipe")));
    EXPECT_FALSE(access::retido(test::controle<QAction>(a, "actMontarEquipe")));
    a->close();
}

// The wizard where the user may only consult changes no team and starts no
// new one: "Alterar" (button or double click on a team), "Nova" and "Salvar"
// of the needs are withheld; at inclusion they run.
TEST_P(EquipeJanelas, WizardWithholdsItsWritesByLevel) {
    struct Caso { int nivel; bool escreve; };
    // A new message script is made in each round, so that boxes from the consultation round cannot
    // influence the inclusion round.
    for (const Caso k : {Caso{1, false}, Caso{2, true}}) {
        SCOPED_TRACE(k.nivel);
        ui::ScriptedMessages msgs;
        dm->sessao.direitos =
            access::DireitosAcesso({{21, u("actConstituirEquipe"), u("frmConstituirEquipe"), {}, {}, u("T"), false, k.nivel}});
        QPointer<TfrmConstituirEquipe> w = new TfrmConstituirEquipe(dm->sessao, nullptr);
        // This local list holds team ids and hides the fixture's list of windows with the same
        // name.
        QList<int> abertas;
        // The hook takes the place of opening the register, so the test can see which team was
        // requested without a second window.
        w->abreEquipe = [&abertas](int equipe) { abertas << equipe; };
        w->show();
        for (const char* nome : {"btnAlterarEquipe", "btnNovaNecessidade", "btnSalvarNecessidade"}) {
            auto* b = w->findChild<QPushButton*>(u(nome));
            ASSERT_TRUE(b) << nome;
            EXPECT_EQ(b->isEnabled(), k.escreve) << nome;
        }
        // A double click on a team opens its register only where it may be changed.
        clicaAba(test::controle<QTabWidget>(w, "pgcParticipantes"), test::controle<QWidget>(w, "tabPorEquipe"));
        ASSERT_TRUE(clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe"), u("Beta")));
        // The click on Beta made it the current cell, and its rectangle is where the double click
        // has to land.
        const QModelIndex i = test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->currentIndex();
        QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->viewport(), Qt::LeftButton, {},
                           test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->visualRect(i).center());
        // The refused case must leave the list empty and show the message checked below. A silent
        // refusal would not pass.
        EXPECT_EQ(abertas, k.escreve ? QList<int>{beta} : QList<int>{});
        EXPECT_EQ(msgs.saw(u("Nível de acesso insuficiente.")), !k.escreve);
        // Choosing participants is no write: step 2 is reached either way.
        clicaAba(test::controle<QTabWidget>(w, "pgcParticipantes"), test::controle<QWidget>(w, "tabSemEquipe"));
        QTest::mouseClick(w->findChild<QPushButton*>(u("btnAdicionarTodosSemEquipe")), Qt::LeftButton);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnProximaEtapa"), Qt::LeftButton);
        // An ASSERT, because the needs button pressed afterwards belongs to step 2.
        ASSERT_EQ(test::controle<QTabWidget>(w, "pgcFormacaoEquipes")->currentIndex(), 1);
        msgs.clear();
        // What the level puts out of the user's reach is not pressed.
        if (auto* b = w->findChild<QPushButton*>(u("btnNovaNecessidade")); test::alcancavel(b))
            QTest::mouseClick(b, Qt::LeftButton);
        bool dialogo = false;
        // No handler is registered for the need dialog, but its opening is still recorded with the
        // kind "dialog". That is enough to tell whether the command ran.
        for (const ui::RecordedMessage& m : msgs.recorded) dialogo |= m.kind == u("dialog");
        EXPECT_EQ(dialogo, k.escreve);
        w->close();
        // The wizard is not in the fixture's list, so closing it would only hide it. It is deleted
        // before the next round builds another.
        delete w.data();
    }
}

// With nobody left without a team, the wizard opens on the teams' people, the
// page it chose, as the user's rights are applied when it is first shown.
TEST_P(EquipeJanelas, WizardOpensOnTheTeamsWhenNobodyIsWithoutOne) {
    // Carla is already in Beta, so with these two rows all three eligible people have a team.
    testdata::membro(c(), alfa, ana).cria();
    testdata::membro(c(), alfa, bruno).cria();
    dm->sessao.direitos = access::DireitosAcesso(
        {{21, u("actConstituirEquipe"), u("frmConstituirEquipe"), {}, {}, u("T"), false, 3}});
    QPointer<TfrmConstituirEquipe> w = new TfrmConstituirEquipe(dm->sessao, nullptr);
    w->show();
    // The choice of page has to survive the first showing, so the test waits until the window is
    // really on screen before looking.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.data()));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsSemEquipe")->isEmpty());
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcParticipantes")->currentWidget(),
              test::controle<QWidget>(w, "tabPorEquipe"));
    // The page with the teams is still part of step 1; only the inner tab differs from the usual
    // start.
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcFormacaoEquipes")->currentIndex(), 0);
    w->close();
    delete w.data();
}

// ---- the wizard, along the example road ----------------------------------------------------

TEST_P(EquipeJanelas, WizardBuildsATeamFromNeeds) {
    // The whole road through the wizard: pick participants, state needs, search with both
    // criteria, create the team, then empty and delete it. Later expectations depend on the scores
    // below and on the order of the needs, Vendas before Compras.
    ui::ScriptedMessages msgs;
    // Ana is best for both functions, 90 for Vendas and 95 for Compras, which forces the search to
    // decide where she goes. Nobody holds Compras, so the search must also score participants for
    // functions they do not hold.
    notas[{vendas, ana}] = {90.0, 10.0};
    // Bruno has three options where Ana has two for Vendas, so her third option column is empty.
    // His first score makes him second choice for Vendas.
    notas[{vendas, bruno}] = {60.0, 49.99, 49.99};
    notas[{compras, bruno}] = {80.0};
    notas[{compras, ana}] = {95.0};
    QPointer<TfrmConstituirEquipe> w = new TfrmConstituirEquipe(dm->sessao, nullptr);
    w->criaPontuador = [this] { return pontuador(); };
    w->show();
    EXPECT_EQ(test::controle<QLabel>(w, "lblEmpresa")->text(), dm->sessao.NomeFantasia);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcParticipantes")->currentWidget(),
              test::controle<QWidget>(w, "tabSemEquipe"));
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsSemEquipe"), "Nome"),
              (QStringList{u("Ana Lima"), u("Bruno Reis")}));
    // The button for the next step is hidden while no participant is chosen. The step's tab can
    // still be clicked, so that path needs the refusal tested next.
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnProximaEtapa")->isVisible());
    // Step 2 without participants is refused.
    clicaAba(test::controle<QTabWidget>(w, "pgcFormacaoEquipes"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcFormacaoEquipes")->currentIndex(), 0);
    EXPECT_TRUE(msgs.saw(u("Etapa 1 não foi configurada.")));
    msgs.clear();

    // Everybody without a team, then Carla from team Beta; Ana again is refused.
    aperta(w, test::controle<QAction>(w, "actAdicionarTodosSemEquipe"));
    clicaAba(test::controle<QTabWidget>(w, "pgcParticipantes"), test::controle<QWidget>(w, "tabPorEquipe"));
    ASSERT_TRUE(clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe"), u("Beta")));
    EXPECT_EQ(test::controle<QGroupBox>(w, "gbMembros")->title(), u("Colaborador(es) da equipe Beta"));
    // Carla is the only member of Beta, so row 0 is her. A double click adds her to the
    // participants.
    test::duploClique(test::controle<talvane::ui::DBGrid>(w, "dbgEquipeMembro"),
                      test::controle<talvane::ui::DBGrid>(w, "dbgEquipeMembro")->model()->index(0, 0));
    clicaAba(test::controle<QTabWidget>(w, "pgcParticipantes"), test::controle<QWidget>(w, "tabSemEquipe"));
    // The row still current in the list without a team is Ana, who was added with everybody. She
    // must be refused by name and not listed twice.
    aperta(w, test::controle<QAction>(w, "actAdicionarSemEquipe"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Colaborador Ana Lima ja está na lista.")});
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstColaboradores")),
              (QStringList{u("Ana Lima"), u("Bruno Reis"), u("Carla Dias")}));
    // The button has appeared now that there are participants, so it can be used instead of the
    // tab.
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnProximaEtapa")->isVisible());
    QTest::mouseClick(test::controle<QPushButton>(w, "btnProximaEtapa"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcFormacaoEquipes")->currentIndex(), 1);
    EXPECT_EQ(test::controle<QLabel>(w, "lblQtdSelecionados")->text(),
              u("Foram selecionados 3 Colaborador(es) que serão utilizados na análise"));
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnMontarEquipe")->isVisible());

    // Two needs through the need dialog: Vendas (1 person), Compras (1 person).
    msgs.clear();
    // One opening of the dialog is used for two refusals and two needs. It stays open after each
    // press of the button, which is what allows both functions to be added in a row.
    msgs.dialogs[u("frmConstituirEquipeNecessidade")] = [](QDialog* d) {
        auto* n = static_cast<TfrmConstituirEquipeNecessidade*>(d);
        n->show();   // the functions are picked by a click on the list
        EXPECT_EQ(test::controle<QLineEdit>(n, "edtComp")->text(), u("50"));
        // The two refusals come in a fixed order: the quantity is checked before the function.
        // After the first one a quantity is typed so that the second can be reached.
        QTest::mouseClick(test::controle<QPushButton>(n, "btnAdicionar"), Qt::LeftButton); // no quantity
        QTest::keyClicks(test::controle<QLineEdit>(n, "edtQtd"), u("1"));
        QTest::mouseClick(test::controle<QPushButton>(n, "btnAdicionar"), Qt::LeftButton); // no function
        for (const char* f : {"Vendas", "Compras"}) {
            const auto achados = test::controle<QListWidget>(n, "lstFuncoes")->findItems(u(f), Qt::MatchExactly);
            EXPECT_EQ(achados.size(), 1);
            clicaCelula(test::controle<QListWidget>(n, "lstFuncoes"),
                        test::controle<QListWidget>(n, "lstFuncoes")->indexFromItem(achados.value(0)));
            // The quantity is replaced rather than typed on, as the field may still hold the
            // earlier digit and would then read 11.
            substitui(test::controle<QLineEdit>(n, "edtQtd"), u("1"));
            QTest::mouseClick(test::controle<QPushButton>(n, "btnAdicionar"), Qt::LeftButton);
        }
        return n->result();
    };
    aperta(w, test::controle<QAction>(w, "actNovaNecessidade"));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Informe a quantidade de colaboradores."), u("Informe uma Função Mapeada.")}));
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades"), "Area"),
              (QStringList{u("Vendas"), u("Compras")}));
    // Priorities are assigned in steps of ten, in the order in which the needs were added.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades"), "Prioridade"),
              (QStringList{u("10"), u("20")}));
    // One person for Vendas and one for Compras make 2.
    EXPECT_EQ(test::controle<QLabel>(w, "lblNecessidade")->text(), u("Necessitando de 2 Colaborador(es) na pesquisa"));
    // A priority already used is refused in the grid.
    msgs.clear();
    const int prioridade = test::controle<talvane::ui::DBGrid>(w, "dbgNecessidades")->columnOfField(u("Prioridade"));
    // Row 1 is Compras with priority 20. Typing 10 collides with Vendas.
    ASSERT_TRUE(test::digitaNaCelula(
        test::controle<talvane::ui::DBGrid>(w, "dbgNecessidades"),
        test::controle<talvane::ui::DBGrid>(w, "dbgNecessidades")->model()->index(1, prioridade), u("10")));
    aperta(w, test::controle<QAction>(w, "actSalvarNecessidade"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Já existe uma necessidade com a prioridade 10.")});
    // The priority typed back as it was.
    ASSERT_TRUE(test::digitaNaCelula(
        test::controle<talvane::ui::DBGrid>(w, "dbgNecessidades"),
        test::controle<talvane::ui::DBGrid>(w, "dbgNecessidades")->model()->index(1, prioridade), u("20")));
    // Saving with the original value must work again, which leaves the needs in the order the
    // search below expects.
    aperta(w, test::controle<QAction>(w, "actSalvarNecessidade"));
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades"), "Prioridade"),
              (QStringList{u("10"), u("20")}));

    // Criterion 0: Ana taken for Vendas, never offered for Compras; Bruno selected there.
    aperta(w, test::controle<QAction>(w, "actBuscarUsuarios"));
    EXPECT_TRUE(w->colunasEstadoVisiveis());
    const QList<teams::Candidato> r = w->candidatos();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempCandidatos"), "Nome"),
              (QStringList{u("Ana Lima"), u("Bruno Reis")}));
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempCandidatos"), "Area"),
              (QStringList{u("Vendas"), u("Compras")}));
    EXPECT_TRUE(r[0].Selecionado && r[1].Selecionado);
    // The column holds how many people are still missing. Each need asked for one and found one,
    // so both read 0; in a later test a need for two with one found reads 1.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades"), "Situacao"),
              (QStringList{u("0"), u("0")}));
    // Colours: Ana's 10 in option 2 is below 50; option 3 absent is blank.
    const int c2 = test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")->columnOfField(u("Opcao2")),
              c3 = test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")->columnOfField(u("Opcao3"));
    // Row 0 is Ana for Vendas, where her second score of 10 gives the dark red background.
    EXPECT_EQ(teams::estiloCelula(test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos"),
                                  test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")->model()->index(0, c2))
                  .fundo,
              QColor(187, 0, 0));
    // She has no third score, so the text is made white and the cell looks blank.
    EXPECT_EQ(teams::estiloCelula(test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos"),
                                  test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")->model()->index(0, c3))
                  .texto,
              QColor(Qt::white));

    // Criterion 1: Ana selected for Vendas, highlighted on Compras, where Bruno is selected.
    marca(test::controle<QButtonGroup>(w, "rdgCriterio")->button(1));
    // Changing the criterion discards the old result, so candidates of one criterion are not left
    // on screen under the other.
    EXPECT_TRUE(w->candidatos().isEmpty());
    aperta(w, test::controle<QAction>(w, "actBuscarUsuarios"));
    const QList<teams::Candidato> r1 = w->candidatos();
    // With this criterion people are listed for each need they fit, even if they are already
    // selected elsewhere: two needs with two people each make four rows.
    ASSERT_EQ(r1.size(), 4);   // Vendas: Ana, Bruno; Compras: Ana, Bruno
    EXPECT_TRUE(r1[0].Selecionado);
    EXPECT_FALSE(r1[1].Selecionado);   // Bruno at 60 for Vendas: the need is full
    // Ana scores higher for Compras, but she is already selected for Vendas. The row is only
    // marked for colouring, and the selection goes to Bruno in the next row.
    EXPECT_TRUE(r1[2].SelecionadoParaCor);
    EXPECT_TRUE(r1[3].Selecionado);
    const int cn = test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")->columnOfField(u("Nome"));
    EXPECT_EQ(teams::estiloCelula(test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos"),
                                  test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")->model()->index(2, cn))
                  .fundo,
              QColor(255, 66, 66));
    retrato(w, u("assistente-etapa2"), QSize(1100, 700));
    // Bruno also picked by hand for Vendas: still one membership.
    test::duploClique(test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos"),
                      test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")
                          ->model()
                          ->index(1, test::controle<talvane::ui::DBGrid>(w, "dbgCandidatos")->columnOfField(u("Nome"))));
    // A double click selects a candidate even though the need is already full.
    EXPECT_TRUE(w->candidatos()[1].Selecionado);
    // The column counts selections per need: Ana and Bruno for Vendas, Bruno for Compras. That
    // makes three selections but only two people, which the membership count below relies on.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades"), "SituacaoSelecionado"),
              (QStringList{u("2"), u("1")}));

    // Building: the name, the team and its two members, then back to step 1
    // on the new team. A name longer than the team's column is refused by
    // name and asked for again, never cut.
    const qint64 equipes = conta(u("SELECT COUNT(*) FROM Equipe"));
    msgs.clear();
    // One character over the limit of 150, and nothing else is queued. The second request for a
    // name finds an empty queue, which ends the attempt.
    msgs.inputs.enqueue(QString(151, QLatin1Char('E')));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnMontarEquipe"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(),
              QStringList{u("Campo Nome da equipe: o texto tem 151 caracteres e o campo guarda no máximo 150.")});
    // The three records are the request for the name, the refusal, and the second request.
    EXPECT_EQ(msgs.recorded.size(), 3); // asked again after the refusal
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Equipe")), equipes);
    msgs.clear();
    // Now a valid name follows the long one, so the second request is answered and the team is
    // created in the same run.
    msgs.inputs.enqueue(QString(151, QLatin1Char('E')));
    msgs.inputs.enqueue(u("Equipe Nova"));
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnMontarEquipe"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Equipe Equipe Nova criada com sucesso.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Equipe")), equipes + 1);
    const int nova = conta(u("SELECT EquipeID FROM Equipe WHERE Nome = 'Equipe Nova' AND EmpresaID = :E"), {{u("E"), empresa}});
    ASSERT_GT(nova, 0);
    // Two rows for three selections: Bruno, chosen for both needs, becomes a member once.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :E"), {{u("E"), nova}}), 2);
    // Those who were placed in the new team leave the participants. Carla was not chosen and stays
    // available for another round.
    EXPECT_EQ(itens(test::controle<QListWidget>(w, "lstColaboradores")), QStringList{u("Carla Dias")});
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcFormacaoEquipes")->currentIndex(), 0);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcParticipantes")->currentWidget(),
              test::controle<QWidget>(w, "tabPorEquipe"));
    // The new team must be the current row, because the commands below act on whichever team is
    // current.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsEquipe")->fieldByName(u("EquipeID")).asInteger(), nova);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsSemEquipe")->isEmpty());

    // Emptying and deleting a team ask first; the rows go with it.
    msgs.clear();
    msgs.answers.enqueue(true);
    // Only the members go at this point. The team itself is still there for the delete command
    // that follows.
    aperta(w, test::controle<QAction>(w, "actLimparMembrosEquipe"));
    EXPECT_TRUE(msgs.saw(u("Deseja realmente retirar todos membros da Equipe Equipe Nova?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :E"), {{u("E"), nova}}), 0);
    EXPECT_EQ(test::controle<QAction>(w, "actExcluirEquipe")->property("Tag").toInt(), 4);
    msgs.answers.enqueue(true);
    aperta(w, test::controle<QAction>(w, "actExcluirEquipe"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Equipe WHERE EquipeID = :E"), {{u("E"), nova}}), 0);
    w->close();
}

// A participant whose scoring fails is told in an "Aviso" box and left out of
// that need; the others are still searched.
TEST_P(EquipeJanelas, WizardSkipsAParticipantWhoseScoreFails) {
    // Only Bruno needs a score here, since Ana's is replaced by a failure.
    ui::ScriptedMessages msgs;
    notas[{vendas, bruno}] = {70.0};
    QPointer<TfrmConstituirEquipe> w = new TfrmConstituirEquipe(dm->sessao, nullptr);
    // Wraps the table's scorer so that it throws for one person and behaves normally for everybody
    // else. The base scorer and Ana's id are copied into the inner function, which therefore does
    // not need the fixture when it is called later.
    w->criaPontuador = [this]() -> teams::Pontuador {
        const teams::Pontuador base = pontuador();
        const int falha = ana;
        return [base, falha](int f, int p) -> QList<double> {
            // The exception's text has to reach the user unchanged; the box is compared with it
            // below.
            if (p == falha) throw std::runtime_error("análise ilegível");
            return base(f, p);
        };
    };
    w->show();
    aperta(w, test::controle<QAction>(w, "actAdicionarTodosSemEquipe"));
    aperta(w, test::controle<QAction>(w, "actProximaEtapa"));
    // The need is added by a direct call, since its dialog is covered elsewhere.
    w->AdicionaNecessidade(perfilVendas, vendas, u("Vendas"), 2, 0);
    msgs.clear();
    aperta(w, test::controle<QAction>(w, "actBuscarUsuarios"));
    // Exactly one box: the failure is reported once and the search for Bruno adds none.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded[0].text, u("análise ilegível"));
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempCandidatos"), "Nome"),
              QStringList{u("Bruno Reis")});
    w->close();
}

// Tries the search, the report and the building of a team first with nothing to work on, then with
// a candidate who is found but not selected. It ends by deleting the need and opening a team's
// register from the wizard.
TEST_P(EquipeJanelas, WizardSearchRefusalsAndTheCandidateReport) {
    ui::ScriptedMessages msgs;
    QPointer<TfrmConstituirEquipe> w = new TfrmConstituirEquipe(dm->sessao, nullptr);
    w->criaPontuador = [this] { return pontuador(); };
    // Collects the three ids given to the report hook, so the test can check the request without
    // producing a report.
    QList<int> relatorio;
    w->abreRelatorio = [&](int p, int e, int f) { relatorio = {p, e, f}; };
    w->show();
    clicaAba(test::controle<QTabWidget>(w, "pgcParticipantes"), test::controle<QWidget>(w, "tabSemEquipe"));
    // Adds only the current row, which is the first one, Ana. She is therefore the only
    // participant in the searches below.
    aperta(w, test::controle<QAction>(w, "actAdicionarSemEquipe"));
    aperta(w, test::controle<QAction>(w, "actProximaEtapa"));
    aperta(w, test::controle<QAction>(w, "actBuscarUsuarios"));
    aperta(w, test::controle<QAction>(w, "actGerarRelatorio"));
    aperta(w, test::controle<QAction>(w, "actMontarEquipe"));
    // The three refusals come in the order of the commands: search without a need, report without
    // a candidate, team without a selection.
    EXPECT_EQ(msgs.texts(), (QStringList{u("Preencha ao menos uma necessidade para realizar a pesquisa."),
                                         u("Não a Colaborador selecionado.\n\nSelecione um colaborador e tente novamente."),
                                         u("Necessário selecionar ao menos um colaborador para formar uma equipe.")}));
    notas[{vendas, ana}] = {40.0};   // found, below 50: not pre-selected
    // The need through its dialog: Vendas, two people, any compatibility.
    msgs.dialogs[u("frmConstituirEquipeNecessidade")] = [](QDialog* d) {
        auto* n = static_cast<TfrmConstituirEquipeNecessidade*>(d);
        EXPECT_TRUE(clicaCelulaQueMostra(test::controle<QListWidget>(n, "lstFuncoes"), u("Vendas")));
        clicaNoCampo(test::controle<QLineEdit>(n, "edtQtd"));
        digita(test::controle<QLineEdit>(n, "edtQtd"), u("2"));
        // The field starts at 50, which Ana's 40 would not reach. With 0 she is found, though
        // still not selected on her own.
        substitui(test::controle<QLineEdit>(n, "edtComp"), u("0"));
        QTest::mouseClick(test::controle<QPushButton>(n, "btnAdicionar"), Qt::LeftButton);
        return n->result();
    };
    aperta(w, test::controle<QAction>(w, "actNovaNecessidade"));
    ASSERT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades"), "Area"),
              QStringList{u("Vendas")});
    msgs.clear();
    aperta(w, test::controle<QAction>(w, "actBuscarUsuarios"));
    // Two people were asked for and one was found, so one is missing.
    EXPECT_EQ(textosDaColuna(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades"), "Situacao"),
              QStringList{u("1")});
    // There is a candidate this time but no selection, so the message explains how to select
    // instead of saying that there is nobody.
    aperta(w, test::controle<QAction>(w, "actMontarEquipe"));
    EXPECT_TRUE(msgs.saw(u("Para selecionar dê um duplo clique em cima do colaborador.")));
    aperta(w, test::controle<QAction>(w, "actGerarRelatorio"));
    // The order is person, company, function.
    EXPECT_EQ(relatorio, (QList<int>{ana, empresa, vendas}));
    // Deleting the need asks, then empties the result.
    msgs.answers.enqueue(true);
    aperta(w, test::controle<QAction>(w, "actExcluirNecessidade"));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsTempNecessidades")->isEmpty());
    EXPECT_TRUE(w->candidatos().isEmpty());
    // The running total of people needed has to fall back with the last need, or the next need
    // would be added to a stale number.
    EXPECT_EQ(w->ColaboradorNecessidade, 0);
    // "Alterar Nome da Equipe Selecionada", back on step 1 with the teams in
    // front and Beta's row clicked: the register on the team's detail page.
    int editada = 0;
    test::permiteComando(dm->sessao, "actEquipe", "frmEquipe");
    // The hook abreEquipe is not set in this test, so the wizard opens the real register, which is
    // examined while it is open.
    msgs.dialogs[u("frmEquipe")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmEquipe*>(d);
        QCoreApplication::processEvents();   // the window settles once shown
        // The team is recorded only if the detail page is in front. A register that opens on its
        // list leaves 0 and fails the check below.
        if (test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget() == test::controle<QWidget>(f, "tabDetalhe"))
            editada = f->equipeAtual();
        return int(QDialog::Rejected);
    };
    clicaAba(test::controle<QTabWidget>(w, "pgcFormacaoEquipes"), 0);
    clicaAba(test::controle<QTabWidget>(w, "pgcParticipantes"), test::controle<QWidget>(w, "tabPorEquipe"));
    ASSERT_TRUE(clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe"), u("Beta")));
    aperta(w, test::controle<QAction>(w, "actAlterarEquipe"));
    EXPECT_EQ(editada, beta);
    w->close();
}

// ---- statistics -------------------------------------------------------------------------

TEST_P(EquipeJanelas, StatisticsCountAMemberOfTwoMarkedTeamsOnce) {
    // The marks made in one step carry over to the next in this test, so the order of the clicks
    // matters: the filter marks Alfa, a click adds Beta, and both are cleared before a single team
    // is chosen.
    ui::ScriptedMessages msgs;
    testdata::membro(c(), alfa, carla).cria();   // Carla: Alfa and Beta
    testdata::membro(c(), alfa, ana).cria();
    // Hugo has no analysis, so he can be collected as a member but cannot produce a row in the
    // statistics.
    const int semAnalise = int(testdata::pessoa(c(), empresa).nome(u("Hugo Sem Analise")).cria());
    testdata::membro(c(), beta, semAnalise).cria();
    QPointer<TfrmRelatorioEstatisticaEquipe> w = new TfrmRelatorioEstatisticaEquipe(dm->sessao, nullptr);
    w->show();
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa")));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Selecione ao menos uma equipe para gerar o relatório.")});
    // A filter, every listed team marked: "Todas as Equipes da Empresa".
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtFiltro"), u("alf"));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->dataSet()->recordCount(), 1);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnMarcarTodos"), Qt::LeftButton);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    // One of the two teams is marked, yet the heading speaks of all, because it goes by the teams
    // listed under the filter.
    EXPECT_EQ(w->NomesEquipes(), u("Todas as Equipes da Empresa."));
    QTest::mouseClick(test::controle<QToolButton>(w, "spdLimpar"), Qt::LeftButton);
    // Clearing the filter brings Beta back unmarked, while Alfa keeps its mark.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->dataSet()->recordCount(), 2);
    // Both teams marked by clicks: Ana, Carla once, Hugo collected without a row.
    const int col = test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->columnOfField(u("Nome"));
    // A click on a row switches its mark. Row 1 is Beta, so both teams are marked afterwards.
    QTest::mouseClick(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->viewport(), Qt::LeftButton, {},
                      test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")
                          ->visualRect(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->model()->index(1, col))
                          .center());
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(w->NomesEquipes(), u("Todas as Equipes da Empresa."));
    // Ana, Carla and Hugo make three people, although Carla has a membership in each team and
    // there are four membership rows.
    EXPECT_EQ(w->estatistica().LinhasLista, 3);
    // One less than the people collected, because Hugo has no analysis to show.
    ASSERT_EQ(w->estatistica().linhas.size(), 2);
    EXPECT_EQ(w->estatistica().linhas[1].Nome, u("Carla Dias"));
    EXPECT_EQ(w->estatistica().linhas[1].Acao, u("Pró-Ativo"));
    const report::Document& doc = w->documento();
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
    EXPECT_TRUE(doc.pageTexts(0).join(u(" ")).contains(u("Colaboradores Travados não aparecem na contagem dos gráficos")));
    EXPECT_EQ(doc.pictureCount(doc.pageCount() - 1), 7);
    guardaPdf(doc, u("relatorio-estatistica-equipe"));
    // Unmarking one team names the other.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnDesmarcarTodos"), Qt::LeftButton);
    // All marks were cleared just before, so this click leaves Alfa as the only marked team.
    clicaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe"),
                test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")
                    ->model()
                    ->index(0, test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->columnOfField(u("Nome"))));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(w->NomesEquipes(), u("Alfa."));
    w->close();
}

// Choosing teams to report on is no write: a user who may only consult marks
// and unmarks them by the buttons and by clicks on the list, and gets his report.
TEST_P(EquipeJanelas, StatisticsMarksTeamsWhereTheUserMayOnlyConsult) {
    // Repeats the marking at consultation level, where a grid that treated its marks as edits
    // would block them.
    ui::ScriptedMessages msgs;
    testdata::membro(c(), alfa, ana).cria();
    dm->sessao.direitos = access::DireitosAcesso(
        {{31, u("actRelEstatisticaEquipe"), u("frmRelatorioEstatisticaEquipe"), {}, {}, u("T"), false, 1}});
    QPointer<TfrmRelatorioEstatisticaEquipe> w = new TfrmRelatorioEstatisticaEquipe(dm->sessao, nullptr);
    w->show();
    // Confirms that the window really counts as read-only. Without this the rest of the test would
    // prove nothing about restricted users.
    ASSERT_FALSE(access::podeEscrever(w));
    // Walks the grid's own dataset from start to end and returns the names of the marked teams. It
    // moves the current record and leaves it past the last row, so code that needs a particular
    // row has to select it again.
    const auto marcadas = [&] {
        QStringList r;
        for (test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->dataSet()->first();
             !test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->dataSet()->eof();
             test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->dataSet()->next())
            if (test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")
                    ->dataSet()
                    ->fieldByName(u("icalcSelecionado"))
                    .asBoolean())
                r << test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->dataSet()->fieldByName(u("Nome")).asString();
        return r;
    };
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnMarcarTodos"), Qt::LeftButton);
    EXPECT_EQ(marcadas(), (QStringList{u("Alfa"), u("Beta")}));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(w->NomesEquipes(), u("Todas as Equipes da Empresa."));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnDesmarcarTodos"), Qt::LeftButton);
    EXPECT_TRUE(marcadas().isEmpty());
    const int col = test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->columnOfField(u("Nome"));
    // The click on row 0 has to mark Alfa again after the button has cleared both marks.
    QTest::mouseClick(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->viewport(), Qt::LeftButton, {},
                      test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")
                          ->visualRect(test::controle<talvane::ui::DBGrid>(w, "dbgEquipe")->model()->index(0, col))
                          .center());
    EXPECT_EQ(marcadas(), QStringList{u("Alfa")});
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(w->NomesEquipes(), u("Alfa."));
    // Not a single box since the window opened: neither the marking nor the report may meet an
    // access refusal.
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    w->close();
    delete w.data();
}

// Runs each test of the fixture once per database engine, and the engine's name becomes part of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, EquipeJanelas, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

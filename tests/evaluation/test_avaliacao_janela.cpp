// The evaluation window through its commands, tabs and cards: the record and
// its list, the question tree with its editors, campaigns (start, duplicate,
// type change), the participant cards and their dialogs, rights, and the
// administrator edition.

#include "avaliacao_fixture.h"
#include "controle.h"
#include "pyserver.h"
#include "core/settings.h"
#include "core/utils/utils_file.h"
#include "core/data/clientdataset.h"
#include "core/edicao.h"
#include "core/ui/dbgrid.h"
#include "core/ui/updateerrordialog.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/campanhas/ufraColaboradorAvaliacao.h"
#include "evaluation/avaliacoes/ufraSubTitulo.h"
#include "evaluation/avaliacoes/ufraTitulo.h"
#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresResponder.h"
#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresRespostas.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoDesempenho.h"
#include "evaluation/campanhas/ufrmAvaliacaoDesempenhoSelecionaColaborador.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoGrupoPergutasPerguntas.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoGrupoPerguntas.h"
#include "evaluation/campanhas/ufrmAvaliacaoSelecionaAvaliadorExterno.h"
#include "evaluation/avaliacoes/ufrmExportarAvaliacao.h"
#include "teclado.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

using namespace talvane;
using namespace talvane::test;
namespace ev = talvane::evaluation;

namespace {

// The question tree's rows, top to bottom as the window stacks them.
std::vector<QWidget*> linhas(QWidget* janela) {
    // Groups and their questions come in one flat list, so with one question per group the even
    // indexes are groups and the odd ones questions. The tests call this again after each change
    // of the tree instead of keeping row pointers.
    return test::empilhados(test::controle<QScrollArea>(janela, "sbPerguntas"));
}

// Fixture that drives the real window with clicks and keys while messages, dialogs and the browser
// are replaced by recorders. A test stores its data, sets the rights, calls abre(), walks with
// vaiPara or abreCampanha, then checks the screen, the recorded messages and the tables.
class JanelaAvaliacao : public AvaliacaoTest {
protected:
    // The base runs first, then the browser opener is swapped. The lambda captures this fixture,
    // so TearDown must put the former opener back before the object goes away.
    void SetUp() override {
        AvaliacaoTest::SetUp();
        // The call hands back the opener that was in place. Pages the window would open are only
        // added to abertas, and no browser starts.
        anterior = ev::setAbreNavegador([this](const QUrl& url) {
            abertas << url;
            return true;
        });
    }
    void TearDown() override {
        // The window goes first, while the base's session it was built on still exists. When the
        // test already deleted it, or never opened one, the QPointer is null and delete does
        // nothing.
        delete janela.data();
        ev::setAbreNavegador(anterior);
        AvaliacaoTest::TearDown();
    }
    // Opens the window and waits until it is active, because typed keys and focus depend on an
    // active window. It overwrites janela without deleting the former window, so a test that opens
    // a second one must delete the first. EXPECT is used since ASSERT cannot return from a
    // function with a result.
    TfrmAvaliacaoDesempenho* abre() {
        // With no parent, the window is owned by the fixture through janela.
        janela = new TfrmAvaliacaoDesempenho(dm->sessao, nullptr);
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        return janela;
    }
    // The evaluation chosen by a click on its row in the list (its page
    // brought to the front first); false when the list does not show it.
    bool vaiPara(const QString& titulo) {
        // The row can be clicked only while the list page is in front, so the page is changed when
        // another one is shown.
        if (test::controle<QTabWidget>(janela, "pgcPrincipal")->currentWidget() !=
            test::controle<QWidget>(janela, "tsLista"))
            clicaAba(test::controle<QTabWidget>(janela, "pgcPrincipal"), test::controle<QWidget>(janela, "tsLista"));
        // The click alone proves little: the dataset must also stand on the chosen title. When the
        // grid shows no such cell, the && stops before the dataset is read. Titles are the key
        // here, so a test should keep them distinct.
        return clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(janela, "grdAvaliacao"), titulo) &&
               test::controle<talvane::data::ClientDataSet>(janela, "cdsAvaliacao")->fieldByName(u("Titulo")).asString() ==
                   titulo;
    }
    // The campaign `id` chosen by a click on its row in the campaigns' grid.
    void vaiParaCampanha(int id) {
        // Finds the campaign by identifier in the dataset and then clicks the title cell of the
        // same row index in the grid, so it relies on both having the same row order.
        auto& ds = *test::controle<talvane::data::ClientDataSet>(janela, "cdsCampanha");
        const int coluna = ds.fieldByName(u("AvaliacaoCampanhaID")).index();
        // The bound is tested before the value is read. An unknown identifier ends the loop with
        // linha equal to recordCount, which the next assertion reports.
        int linha = 0;
        while (linha < ds.recordCount() && ds.valueAt(linha, coluna).toInt() != id) ++linha;
        // A fatal assertion in a helper returns from the helper only; the test that called it goes
        // on with its next line.
        ASSERT_LT(linha, ds.recordCount()) << id;
        clicaCelula(
            test::controle<talvane::ui::DBGrid>(janela, "grdCampanha"),
            test::controle<talvane::ui::DBGrid>(janela, "grdCampanha")
                ->model()
                ->index(linha, test::controle<talvane::ui::DBGrid>(janela, "grdCampanha")->columnOfField(u("Titulo"))));
        // Confirms that the window itself, and not just the grid, has moved to the campaign.
        ASSERT_EQ(janela->campanhaAtual(), id);
    }
    // A text typed into a memo after a click into it, at its end.
    static void digitaNoMemo(QPlainTextEdit* memo, const QString& texto) {
        // The mouse goes to the viewport, the child that receives clicks in a scrolling editor,
        // while the keys go to the memo itself.
        clicaNoCampo(memo->viewport());
        // The click leaves the cursor wherever it landed; Ctrl+End makes the typing append to what
        // the memo already holds.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        digita(memo, texto);
    }
    // Opens the campaign tab of the evaluation, then `aba` of the campaign.
    void abreCampanha(const QString& avaliacao, QWidget* aba = nullptr) {
        // The list shows either the started or the not started evaluations. When the title is not
        // in the present one, the other filter is chosen and the search is made once more; a
        // second miss is a failure.
        if (!vaiPara(avaliacao)) {
            marca(test::controle<QRadioButton>(janela, "rbIniciado")->isChecked()
                      ? test::controle<QRadioButton>(janela, "rbNaoIniciado")
                      : test::controle<QRadioButton>(janela, "rbIniciado"));
            ASSERT_TRUE(vaiPara(avaliacao));
        }
        // Outer tab first, then the inner ones, as each click needs its tab bar on screen.
        clicaAba(test::controle<QTabWidget>(janela, "pgcPrincipal"), test::controle<QWidget>(janela, "tsDetalhes"));
        clicaAba(test::controle<QTabWidget>(janela, "pgcDetalhes"), test::controle<QWidget>(janela, "tsCampanhas"));
        // The window can refuse a tab change, as it does for an unsaved evaluation, so the arrival
        // is checked before going further.
        ASSERT_EQ(test::controle<QTabWidget>(janela, "pgcDetalhes")->currentWidget(),
                  test::controle<QWidget>(janela, "tsCampanhas"));
        // Without aba the campaign tabs stay on the page they already show.
        if (aba) clicaAba(test::controle<QTabWidget>(janela, "pgcCampanhas"), aba);
    }
    // Collects the cards from top to bottom, of the evaluators by default and of the evaluated
    // persons with false. Tests ask again after a refresh or a removal, since the cards they held
    // before may have been replaced.
    std::vector<TfraColaboradorAvaliacao*> cartoes(bool avaliadores = true) {
        std::vector<TfraColaboradorAvaliacao*> r;
        for (auto* c : test::empilhados<TfraColaboradorAvaliacao>(
                 test::controle<QScrollArea>(janela, avaliadores ? "sbAvaliadores" : "sbAvaliados")))
            r.push_back(c);
        return r;
    }
    // Gives an empty text when nothing was recorded, so a missing message shows up as a failed
    // comparison and not as a read past the list.
    QString ultima() const { return msgs.recorded.isEmpty() ? QString() : msgs.recorded.last().text; }
    // Counts the logins of the whole table, not of one campaign, so exact totals need a test that
    // knows every evaluator it stored.
    int logins() { return int(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin"))); }

    // A started performance evaluation with a question, three evaluated
    // persons and two evaluators (Ana is both; Caio has no e-mail).
    struct Cenario {
        // The fields ana, bia and caio identify persons; rAna and rCaio identify the evaluator
        // rows of the campaign, the values matched against AvaliacaoAvaliadoresID.
        int avaliacao, campanha, ana, bia, caio, rAna, rCaio;
    };
    // With self-evaluation each of the two evaluators covers all three persons, giving 2 x 3 = 6
    // logins; without it Ana and Caio each skip themselves, giving 2 x 2 = 4. Pass iniciar as
    // false when the test needs a campaign that can still change type.
    Cenario cenario(bool autoAvaliar = true, bool iniciar = true) {
        Cenario k{};
        k.avaliacao = avaliacao(u("Desempenho 2026"), empresa, u("D"), autoAvaliar);
        questao(grupo(k.avaliacao, 1, u("Entrega")), 1, u("Cumpre prazos"), u("S"));
        k.campanha = campanha(k.avaliacao, u("1º semestre"));
        k.ana = pessoa(u("Ana"), u("ana@exemplo.com"));
        k.bia = pessoa(u("Bia"), u("bia@exemplo.com"));
        // No address is given on purpose: his card has to show the warning in place of an e-mail.
        k.caio = pessoa(u("Caio"));
        for (int p : {k.ana, k.bia, k.caio}) avaliado(k.avaliacao, k.campanha, p);
        k.rAna = avaliador(k.avaliacao, k.campanha, k.ana);
        k.rCaio = avaliador(k.avaliacao, k.campanha, k.caio);
        // Starting comes last, after the question and the persons, because a start through the
        // window is refused while either is absent.
        if (iniciar) ev::iniciaCampanha(c(), k.avaliacao, k.campanha);
        return k;
    }

    // Becomes null by itself when the window is destroyed, which lets a test delete the window
    // early and TearDown delete it again.
    QPointer<TfrmAvaliacaoDesempenho> janela;
    ev::AbreNavegador anterior;
    // Addresses in the order the window asked for them; tests check the size before they read an
    // index.
    QList<QUrl> abertas;
};

// Follows one evaluation from an empty list through a refused save, a good save and a reopened
// window to its deletion, with the totals of both filters in between.
TEST_P(JanelaAvaliacao, RecordListAndFilterTexts) {
    // Deleting is part of this test, and level 4 is the one at which the question tree shows its
    // removal command.
    direitos(4);
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), u("Cadastro e Gestão de Avaliação"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotal")->text(), u("Nenhuma avaliação encontada   "));
    // An empty list keeps the window on "Lista".
    clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tsDetalhes"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tsLista"));

    // A new record leaves the list by itself and lands on the settings page, already filled with
    // the defaults checked next.
    aperta(f, test::controle<QAction>(f, "dsNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tsDetalhes"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhes")->currentWidget(), test::controle<QWidget>(f, "tsConfiguracoes"));
    EXPECT_TRUE(test::controle<QRadioButton>(f, "rbTipoD")->isChecked());
    EXPECT_TRUE(test::controle<QCheckBox>(f, "chkAutoAvaliar")->isChecked());
    // An unsaved evaluation opens neither questions nor campaigns.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhes"), test::controle<QWidget>(f, "tsPerguntas"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhes")->currentWidget(), test::controle<QWidget>(f, "tsConfiguracoes"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    // The refused save leaves the record in edit, so the title and the text can be typed into the
    // same new evaluation.
    EXPECT_EQ(ultima(), u("Necessário preencher título da avaliação de desempenho."));
    test::controle<QLineEdit>(f, "edtTitulo")->setFocus();
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtTitulo"), u("Avaliacao anual"));
    digitaNoMemo(test::controle<QPlainTextEdit>(f, "memTextoIniciar"), u("Olá, obrigado por participar"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    // One query checks the whole stored row. The plain title has the same text in its PHP column,
    // while the accented text is stored with HTML entities: "Olá" becomes "Ol&aacute;". A count of
    // 1 also proves that the refused save left no second matching row.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Avaliacao WHERE TituloPHP = 'Avaliacao anual' AND Tipo = 'D' "
                      "AND TextoIniciarPHP = 'Ol&aacute;, obrigado por participar' AND DataHora IS NOT NULL "
                      "AND EmpresaID = :E"),
                    {{u("E"), empresa}}),
              1);
    // Kept by its own key: Perguntas now opens.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhes"), test::controle<QWidget>(f, "tsPerguntas"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhes")->currentWidget(), test::controle<QWidget>(f, "tsPerguntas"));

    // Three more evaluations, then the window opened again.
    delete janela.data();
    // With the saved "Avaliacao anual", this makes two evaluations not started. "Iniciada" is the
    // only started one, and the one of the other company must appear in neither total.
    avaliacao(u("Outra"), empresa);
    avaliacao(u("Iniciada"), empresa, u("D"), true, true);
    avaliacao(u("De outra empresa"), outra);
    f = abre();
    marca(test::controle<QRadioButton>(f, "rbIniciado"));
    // The label has its own singular form: one evaluation reads "avaliação", two read
    // "avaliações".
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotal")->text(), u("Total de 1 avaliação"));
    marca(test::controle<QRadioButton>(f, "rbNaoIniciado"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotal")->text(), u("Total de 2 avaliações"));
    ASSERT_TRUE(vaiPara(u("Outra")));
    EXPECT_EQ(test::controle<QLabel>(f, "lblObservacao")->text(), u("   Observação da avaliação de desempenho \"Outra\":"));

    // Delete asks first; No keeps it.
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(ultima(), u("Tem certeza que deseja excluir a avaliação de desempenho selecionada?"));
    // No answer was queued, and a question without a queued Yes leaves the row in place.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Avaliacao WHERE Titulo = 'Outra'")), 1);
    // The answer is queued before the command, because the question is asked and answered while
    // the command is still running.
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Avaliacao WHERE Titulo = 'Outra'")), 0);
}

// Covers the tree from loading to renumbering: a group and a question are added through their
// dialogs, then a group in the middle is removed.
TEST_P(JanelaAvaliacao, QuestionTreeEditorsAndRenumbering) {
    direitos(4);
    // The answer scale is stored before the question dialog opens, since the dialog offers it. The
    // identifier of "Bom" is kept to check later which minimum was saved.
    const int fmt = formato(u("Escala"), empresa);
    opcao(fmt, 1, u("Ruim"));
    const int bom = opcao(fmt, 2, u("Bom"));
    const int a = avaliacao(u("Clima"), empresa);
    for (int i = 1; i <= 3; ++i) questao(grupo(a, i, u("Grupo %1").arg(i)), 1, u("Pergunta %1").arg(i), u("S"));
    auto* f = abre();
    ASSERT_TRUE(vaiPara(u("Clima")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tsDetalhes"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhes"), test::controle<QWidget>(f, "tsPerguntas"));
    // Three groups with one question each make 3 x 2 = 6 rows: groups at 0, 2 and 4, questions at
    // 1, 3 and 5.
    ASSERT_EQ(linhas(f).size(), 6u);
    // The cast gives null when the row is not a group, so the next assertion guards the order of
    // the rows as well as the pointer.
    auto* g2 = qobject_cast<TfraTitulo*>(linhas(f)[2]);
    ASSERT_NE(g2, nullptr);
    // The number is part of the text and so is the indentation: three spaces before a group, nine
    // before a question, whose number joins group and question as in 2.1.
    EXPECT_EQ(test::controle<QLabel>(g2, "lblTitulo")->text(), u("   2 - Grupo 2"));
    EXPECT_EQ(test::controle<QLineEdit>(qobject_cast<TfraSubTitulo*>(linhas(f)[3]), "edtQuestao")->text(),
              u("         2.1 - Pergunta 2"));

    // A new group through its editor: an empty title is refused first.
    msgs.dialogs[u("frmAvaliacaoGrupoPerguntas")] = [this](QDialog* d) {
        // The handler is chosen by the dialog's name and plays the user inside it. The static_cast
        // depends on that name belonging to this class.
        auto* e = static_cast<TfrmAvaliacaoGrupoPerguntas*>(d);
        // The first click is refused and leaves the dialog open, which is why the title can be
        // typed and the button clicked again.
        clicaBotao(test::controle<QPushButton>(e, "btnAdicionar"));
        EXPECT_EQ(ultima(), u("Necessário preencher um título."));
        digitaNoMemo(test::controle<QPlainTextEdit>(e, "memTitulo"), u("Atenção"));
        clicaBotao(test::controle<QPushButton>(e, "btnAdicionar"));
        return d->result();
    };
    aperta(f, test::controle<QAction>(f, "actNovoGrupoPerguntas"));
    // The new group adds one row at index 6 and takes number 4, the one after the highest in use.
    ASSERT_EQ(linhas(f).size(), 7u);
    EXPECT_EQ(test::controle<QLabel>(qobject_cast<TfraTitulo*>(linhas(f)[6]), "lblTitulo")->text(), u("   4 - Atenção"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoQuestaoTitulo WHERE TituloPHP = 'Aten&ccedil;&atilde;o' AND Ordem = 4")), 1);

    // A question through the editor: the type decides acceptance and the minimum.
    msgs.dialogs[u("frmAvaliacaoGrupoPergutasPerguntas")] = [&](QDialog* d) {
        auto* e = static_cast<TfrmAvaliacaoGrupoPergutasPerguntas*>(d);
        EXPECT_EQ(e->windowTitle(), u("Adicionar Pergunta"));
        // The dialog's defaults: type "U", acceptance ticked and the company's scale already
        // chosen. Entries of the minimum join the option's order and title, so index 1 reads "2 -
        // Bom".
        EXPECT_EQ(e->tipo(), u("U"));
        EXPECT_TRUE(test::controle<QCheckBox>(e, "chkCalcularAceitacao")->isChecked());
        EXPECT_EQ(test::controle<QComboBox>(e, "cbxFormato")->currentText(), u("Escala"));
        EXPECT_EQ(test::controle<QComboBox>(e, "cbxMinimo")->itemText(1), u("2 - Bom"));
        marca(test::controle<QRadioButton>(e, "rbTipoM")); // "M"
        // Type "M" switches off both the acceptance box and the minimum; going back to "U" must
        // tick acceptance again without a click from the user.
        EXPECT_FALSE(test::controle<QCheckBox>(e, "chkCalcularAceitacao")->isChecked());
        EXPECT_FALSE(test::controle<QCheckBox>(e, "chkCalcularAceitacao")->isEnabled());
        EXPECT_FALSE(test::controle<QComboBox>(e, "cbxMinimo")->isEnabled());
        marca(test::controle<QRadioButton>(e, "rbTipoU")); // "U"
        EXPECT_TRUE(test::controle<QCheckBox>(e, "chkCalcularAceitacao")->isChecked());
        // Chooses "Bom" as the minimum, the option whose identifier the stored question is
        // compared with below.
        escolheNaLista(test::controle<QComboBox>(e, "cbxMinimo"), test::controle<QComboBox>(e, "cbxMinimo")->itemText(1));
        clicaBotao(test::controle<QPushButton>(e, "btnSalvar"));
        // The question's text is still empty, so saving is refused and the dialog stays open with
        // the choices made so far.
        EXPECT_EQ(ultima(), u("Necessário preencher um título p/ a questão."));
        clicaNoCampo(test::controle<QLineEdit>(e, "edtQuestao"));
        substitui(test::controle<QLineEdit>(e, "edtQuestao"), u("Nível de atenção"));
        clicaBotao(test::controle<QPushButton>(e, "btnSalvar"));
        return d->result();
    };
    // Row 6 is the group "Atenção". Its own command opens the dialog, so the question goes into
    // that group and not into the last one clicked.
    auto* g4 = qobject_cast<TfraTitulo*>(linhas(f)[6]);
    aperta(g4, test::controle<QAction>(g4, "actNovo"));
    // Ordem is 1 because the count of questions starts anew in each group, and the group was empty
    // until now.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoQuestao WHERE Questao = 'Nível de atenção' AND TipoResposta = 'U' "
                      "AND FormatoRespostaID = :F AND FormatoRespostaRespostaID = :M AND Ordem = 1 "
                      "AND QuestaoPHP = 'N&iacute;vel de aten&ccedil;&atilde;o'"),
                    {{u("F"), fmt}, {u("M"), bom}}),
              1);
    ASSERT_EQ(linhas(f).size(), 8u);

    // Removing the second of the groups renumbers the others and their questions.
    msgs.answers.enqueue(true);
    // Row 2 is "Grupo 2". Its question goes with it, so 8 rows become 6; group 3 becomes 2 with
    // question 3.1 now 2.1, and group 4 becomes 3.
    aperta(linhas(f)[2], test::controle<QAction>(qobject_cast<TfraTitulo*>(linhas(f)[2]), "actRemoverGrupo"));
    EXPECT_TRUE(msgs.saw(u("Obs.: Ao remover um grupo de respostas, todas as perguntas deste grupo serão excluidas.")));
    // The rows are read anew after the removal, and both kinds go into one list so that order,
    // numbers and texts are compared together.
    QStringList textos;
    for (QWidget* l : linhas(f)) {
        if (auto* t = qobject_cast<TfraTitulo*>(l)) textos << test::controle<QLabel>(t, "lblTitulo")->text();
        if (auto* s = qobject_cast<TfraSubTitulo*>(l)) textos << test::controle<QLineEdit>(s, "edtQuestao")->text();
    }
    EXPECT_EQ(textos, (QStringList{u("   1 - Grupo 1"), u("         1.1 - Pergunta 1"), u("   2 - Grupo 3"),
                                   u("         2.1 - Pergunta 3"), u("   3 - Atenção"), u("         3.1 - Nível de atenção")}));
}

// Reopens the window at each rights level and checks which of the group's commands it shows. The
// commands add up: inserting from level 2, editing from 3, removing from 4.
TEST_P(JanelaAvaliacao, TreeActionsFollowTheLevel) {
    const int a = avaliacao(u("Clima"), empresa);
    questao(grupo(a, 1, u("G")), 1, u("Q"), u("S"));
    struct Caso {
        int nivel;
        bool novo, editar, remover;
    };
    // Level 1 withholds the insert: hidden, as the window's own commands.
    for (const Caso k : {Caso{1, false, false, false}, Caso{2, true, false, false}, Caso{3, true, true, false},
                         Caso{4, true, true, true}}) {
        // Names the level in a failure message, since the four rounds share the same assertions.
        SCOPED_TRACE(k.nivel);
        // Rights are set before the window opens, and a new window is made for every level.
        direitos(k.nivel);
        auto* f = abre();
        ASSERT_TRUE(vaiPara(u("Clima")));
        clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tsDetalhes"));
        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhes"), test::controle<QWidget>(f, "tsPerguntas"));
        ASSERT_EQ(linhas(f).size(), 2u);
        auto* t = qobject_cast<TfraTitulo*>(linhas(f)[0]);
        EXPECT_EQ(test::controle<QAction>(t, "actNovo")->isVisible(), k.novo);
        EXPECT_EQ(test::controle<QAction>(t, "actEditar")->isVisible(), k.editar);
        EXPECT_EQ(test::controle<QAction>(t, "actRemoverGrupo")->isVisible(), k.remover);
        // Needed before the next round, as abre() replaces the pointer. If an assertion leaves the
        // loop early, TearDown deletes the window instead.
        delete janela.data();
    }
}

// Meets the start refusals one after the other by filling in what each asks for, then checks what
// a successful start locks and leaves open.
TEST_P(JanelaAvaliacao, StartRefusalsThenTheStartedEvaluation) {
    direitos(4);
    const int a = avaliacao(u("Desempenho"), empresa);
    // The group stays without a question for now, which keeps the second refusal within reach.
    const int g = grupo(a, 1, u("G"));
    campanha(a, u("Campanha 1"));
    auto* f = abre();
    abreCampanha(u("Desempenho"));
    // The command is enabled although the campaign is incomplete; what is absent is told only
    // after the press and the Yes.
    EXPECT_TRUE(test::controle<QAction>(f, "actPlay")->isEnabled());
    // Anything but Yes at the question ends it.
    aperta(f, test::controle<QAction>(f, "actPlay"));
    EXPECT_TRUE(ultima().startsWith(u("Tem certeza que deseja iniciar a campanha?")));
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actPlay"));
    // Both the persons and the questions are absent at this point, and the persons are asked for
    // first.
    EXPECT_EQ(ultima(), u("Necessário haver avaliados em uma avaliação de desempenho."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Impossível Iniciar Campanha"));
    const int ana = pessoa(u("Ana"));
    const int ca = f->campanhaAtual();
    // These rows are stored behind the open window. The next press goes on to the next refusal
    // without a refresh, so the check does not rest on the counts loaded earlier.
    avaliado(a, ca, ana);
    avaliador(a, ca, ana);
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actPlay"));
    EXPECT_EQ(ultima(), u("Necessário haver questão(ões) em uma avaliação."));
    // The last thing required; the press that follows is the one that starts the campaign.
    questao(g, 1, u("Q"), u("S"));
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actPlay"));
    EXPECT_TRUE(c().scalar(u("SELECT Iniciada FROM AvaliacaoCampanha WHERE AvaliacaoCampanhaID = :C"), {{u("C"), ca}}).toBool());
    // Listed under the started ones, still on the campaign.
    EXPECT_TRUE(test::controle<QRadioButton>(f, "rbIniciado")->isChecked());
    // The evaluation has moved from one filter to the other, yet the window keeps the user on the
    // same tab and the same campaign.
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhes")->currentWidget(), test::controle<QWidget>(f, "tsCampanhas"));
    EXPECT_EQ(f->campanhaAtual(), ca);
    EXPECT_FALSE(test::controle<QAction>(f, "actPlay")->isEnabled());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCampanha")->fieldByName(u("QtdAvaliados")).asInteger(), 1);
    // Once started, the type and the self-evaluation choice are locked, since both decide who
    // evaluates whom.
    EXPECT_FALSE(test::controle<QRadioButton>(f, "rbTipoS")->isEnabled());
    EXPECT_FALSE(test::controle<QCheckBox>(f, "chkAutoAvaliar")->isEnabled());
    clicaAba(test::controle<QTabWidget>(f, "pgcCampanhas"), test::controle<QWidget>(f, "tsAvaliados"));
    // One command serves both tabs and follows the one shown: after the start no evaluated person
    // can be added, while evaluators still can.
    EXPECT_FALSE(test::controle<QAction>(f, "actNovoAvaliadorAvaliado")->isEnabled());
    clicaAba(test::controle<QTabWidget>(f, "pgcCampanhas"), test::controle<QWidget>(f, "tsAvaliadores"));
    EXPECT_TRUE(test::controle<QAction>(f, "actNovoAvaliadorAvaliado")->isEnabled());
    EXPECT_EQ(test::controle<QAction>(f, "actNovoAvaliadorAvaliado")->text(), u("Inserir Novo Avaliador"));
}

// Takes a campaign from the empty grid through a refused save to storage and deletion.
TEST_P(JanelaAvaliacao, CampaignRecordSaveAndDelete) {
    direitos(4);
    const int a = avaliacao(u("Desempenho"), empresa);
    auto* f = abre();
    abreCampanha(u("Desempenho"));
    // An empty campaign list keeps the campaign tabs on the grid.
    clicaAba(test::controle<QTabWidget>(f, "pgcCampanhas"), test::controle<QWidget>(f, "tsAvaliadores"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCampanhas")->currentWidget(),
              test::controle<QWidget>(f, "tsConfigCampanha"));
    aperta(f, test::controle<QAction>(f, "actNovaCampanha"));
    aperta(f, test::controle<QAction>(f, "actSalvarCampanha"));
    // Refused without a title; the new row stays in the grid waiting for one.
    EXPECT_EQ(ultima(), u("Necessário informar um título para a campanha"));
    // The title typed into the new row's cell, where the focus waits.
    digitaNoFoco(test::controle<talvane::ui::DBGrid>(f, "grdCampanha"), u("Primeira"));
    aperta(f, test::controle<QAction>(f, "actSalvarCampanha"));
    // A saved campaign is not a started one: the flag is false and the start date stays null until
    // the campaign is started.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoCampanha WHERE AvaliacaoID = :A AND Titulo = 'Primeira' "
                      "AND Iniciada = FALSE AND DataInicio IS NULL"),
                    {{u("A"), a}}),
              1);
    EXPECT_EQ(test::controle<QLabel>(f, "lblObsCampanha")->text(), u("   Observação da campanha \"Primeira\":"));
    aperta(f, test::controle<QAction>(f, "actExcluirCampanha"));
    EXPECT_EQ(ultima(), u("Tem certeza que deseja excluir a campanha selecionada?"));
    // The question had no queued Yes, so the campaign is still there; the second press, with the
    // answer queued, deletes it.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoCampanha")), 1);
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actExcluirCampanha"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoCampanha")), 0);
    // With the last campaign gone there is nothing to start, and the command must follow.
    EXPECT_FALSE(test::controle<QAction>(f, "actPlay")->isEnabled());
}

TEST_P(JanelaAvaliacao, TypeChangeYesAndNo) {
    direitos(4);
    // The campaign is left unstarted, because a started one disables the type buttons.
    const Cenario k = cenario(true, false);
    auto* f = abre();
    ASSERT_TRUE(vaiPara(u("Desempenho 2026")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tsDetalhes"));
    // No: type 'D' and the evaluated persons stay.
    clicaCaixa(test::controle<QRadioButton>(f, "rbTipoS"));
    // The number in the question comes from the three evaluated persons of the scenario. With no
    // answer queued the question counts as refused.
    EXPECT_TRUE(ultima().startsWith(u("O Sistema identificou que existem 3 colaboradores cadastrados para serem avaliados.")));
    // The click had moved the mark to the other button, so the refusal must bring it back to match
    // the record.
    EXPECT_TRUE(test::controle<QRadioButton>(f, "rbTipoD")->isChecked());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliados")), 3);
    EXPECT_EQ(c().scalar(u("SELECT Tipo FROM Avaliacao WHERE AvaliacaoID = :A"), {{u("A"), k.avaliacao}}).toString(), u("D"));
    // Yes: they go and the tab "Avaliados" hides.
    msgs.answers.enqueue(true);
    clicaCaixa(test::controle<QRadioButton>(f, "rbTipoS"));
    // No save is pressed between the click and these queries: the Yes itself removes the persons
    // and stores the new type.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliados")), 0);
    EXPECT_EQ(c().scalar(u("SELECT Tipo FROM Avaliacao WHERE AvaliacaoID = :A"), {{u("A"), k.avaliacao}}).toString(), u("S"));
    // The tab is hidden and not removed, so indexOf still finds it and its index remains valid.
    EXPECT_FALSE(test::controle<QTabWidget>(f, "pgcCampanhas")
                     ->isTabVisible(
                         test::controle<QTabWidget>(f, "pgcCampanhas")->indexOf(test::controle<QWidget>(f, "tsAvaliados"))));
}

// Tries a campaign without evaluators, then a copy given up at the title, then a complete one.
TEST_P(JanelaAvaliacao, DuplicateThroughTheWindow) {
    direitos(4);
    const Cenario k = cenario();
    // It belongs to the same evaluation but has no evaluators, and the duplication is refused for
    // that before any title is asked.
    const int vazia = campanha(k.avaliacao, u("Vazia"));
    auto* f = abre();
    abreCampanha(u("Desempenho 2026"));
    vaiParaCampanha(vazia);
    aperta(f, test::controle<QAction>(f, "actDuplicarCampanha"));
    EXPECT_EQ(ultima(), u("É necessário ter ao menos um avaliador para duplicar uma campanha."));
    vaiParaCampanha(k.campanha);
    // Two queues serve one command: the Yes for the question and the text for the title prompt.
    // Both must be filled before the command is pressed.
    msgs.answers.enqueue(true);
    msgs.inputs.enqueue(u(""));
    aperta(f, test::controle<QAction>(f, "actDuplicarCampanha"));
    EXPECT_EQ(ultima(), u("O processo foi cancelado, pois é necessário informar um título para a nova campanha."));
    msgs.answers.enqueue(true);
    msgs.inputs.enqueue(u("2º semestre"));
    aperta(f, test::controle<QAction>(f, "actDuplicarCampanha"));
    EXPECT_EQ(ultima(), u("Nova campanha criada com sucesso."));
    // The grid moves to the copy, which is what the checks below read.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCampanha")->fieldByName(u("Titulo")).asString(),
              u("2º semestre"));
    // The source had been started, but the copy has not. It brings the participants along: three
    // evaluated persons and two evaluators.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsCampanha")->fieldByName(u("Iniciada")).asBoolean());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCampanha")->fieldByName(u("QtdAvaliados")).asInteger(), 3);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCampanha")->fieldByName(u("QtdAvaliadores")).asInteger(),
              2);
}

// Opening the evaluators' tab creates the logins that do not exist yet. The test checks how many
// there are, what each card shows and that a second build adds none.
TEST_P(JanelaAvaliacao, EvaluatorCardsCreateLoginsOnceAndShowCounts) {
    direitos(4);
    const Cenario k = cenario(false);
    // Added after the start, which the campaign allows for evaluators.
    externo(k.avaliacao, k.campanha, u("Externa"), u("externa@exemplo.com"));
    auto* f = abre();
    abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
    ASSERT_EQ(cartoes().size(), 3u);
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotalAvaliadores")->text(), u("Total de 3 avaliadores encontrado   "));
    // Without self-evaluation Ana and Caio evaluate the two others; the external evaluator all three.
    EXPECT_EQ(logins(), 2 + 2 + 3);
    // The cards stand in the order Ana, Caio, external evaluator. The names checked below confirm
    // the first position before the counters are read.
    TfraColaboradorAvaliacao* ana = cartoes()[0];
    TfraColaboradorAvaliacao* caio = cartoes()[1];
    TfraColaboradorAvaliacao* externa = cartoes()[2];
    EXPECT_EQ(test::controle<QLabel>(ana, "lblNome")->text(), u("Ana"));
    EXPECT_EQ(test::controle<QLabel>(ana, "lblQtdDisponivel")->text(), u("2"));
    EXPECT_EQ(test::controle<QLabel>(caio, "lblQtdDisponivel")->text(), u("2"));
    EXPECT_EQ(test::controle<QLabel>(externa, "lblQtdDisponivel")->text(), u("3"));
    // isHidden asks about the icon's own flag, so the answer does not depend on whether the card
    // is scrolled into view or its parents are shown.
    EXPECT_FALSE(test::controle<QLabel>(externa, "imgExterno")->isHidden());
    EXPECT_TRUE(test::controle<QLabel>(ana, "imgExterno")->isHidden());
    EXPECT_EQ(test::controle<QLabel>(caio, "lblEmail")->text(), u("ATENÇÃO: Não tem e-mail empresarial cadastrado"));
    // Built twice: no second login.
    aperta(f, test::controle<QAction>(f, "actAtualizar"));
    // Still 2 + 2 + 3 = 7: the refresh builds the cards again but finds every pair of evaluator
    // and evaluated person already served.
    EXPECT_EQ(logins(), 7);
    ASSERT_EQ(cartoes().size(), 3u);

    // The evaluated tab lists three people and no counters.
    clicaAba(test::controle<QTabWidget>(f, "pgcCampanhas"), test::controle<QWidget>(f, "tsAvaliados"));
    // Ana, Bia and Caio. Bia appears only here, as she evaluates nobody.
    ASSERT_EQ(cartoes(false).size(), 3u);
    EXPECT_TRUE(test::controle<QLabel>(cartoes(false)[0], "lblDisponivel")->isHidden());
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotalAvaliados")->text(),
              u("Total de 3 colaboradores p/ serem avaliados encontrado   "));
    (void)k;
}

// The detail and campaign tabs share their control's width ((width ÷ tabs,
// rounded) − 5 each), again after every resize; the wheel over any part of
// the window moves the card list shown, eight steps a notch, never past an end.
TEST_P(JanelaAvaliacao, TabWidthsAndTheWheelOverTheWindow) {
    direitos(4);
    const Cenario k = cenario(true, false);
    // Together with Ana and Caio there are 14 cards, enough to make the list scroll at both window
    // heights. The number is padded to two digits, from 00 to 11.
    for (int i = 0; i < 12; ++i) avaliador(k.avaliacao, k.campanha, pessoa(u("Avaliador %1").arg(i, 2, 10, QLatin1Char('0'))));
    auto* f = abre();
    abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
    for (QSize tamanho : {QSize(1000, 560), QSize(1333, 640)}) {
        f->resize(tamanho);
        // Lets the resize and the layout run before the widths are read.
        QApplication::processEvents();
        for (QTabWidget* abas :
             {test::controle<QTabWidget>(f, "pgcDetalhes"), test::controle<QTabWidget>(f, "pgcCampanhas")}) {
            // A control 1000 wide with 3 tabs gives 333.33, rounded to 333, minus 5 = 328. The
            // count includes hidden tabs, so hiding one does not widen the others.
            const int esperado = int(std::lround(double(abas->width()) / abas->count())) - 5;
            for (int i = 0; i < abas->count(); ++i) {
                if (!abas->isTabVisible(i)) continue;
                EXPECT_EQ(abas->tabBar()->tabRect(i).width(), esperado)
                    << abas->tabText(i).toStdString() << " at " << tamanho.width();
            }
        }
    }
    QScrollBar* barra = test::controle<QScrollArea>(f, "sbAvaliadores")->verticalScrollBar();
    // One notch moves eight steps. With a shorter range the list would stop at its end and the
    // exact comparison after the first notch could not hold.
    ASSERT_GT(barra->maximum(), 8 * barra->singleStep()) << "too few cards to scroll";
    barra->setValue(0);
    // A notch of the wheel over `sobre`, passed on to the parents while no
    // widget takes it, as the application does with the user's wheel.
    auto roda = [&](QWidget* sobre, int entalhes) {
        // Climbs from the widget under the pointer to its parents, and stops at the first that
        // accepts the event or at the window.
        for (QWidget* w = sobre; w; w = w->parentWidget()) {
            // A new event is made for each widget because the position is local to it. One notch
            // is 120 units of angle; a negative number of notches scrolls down.
            QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * entalhes), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            // The event starts accepted, so it travels further only when a widget refuses it.
            e.setAccepted(true);
            if (QApplication::sendEvent(w, &e) && e.isAccepted()) break;
            if (w->isWindow()) break;
        }
    };
    // Over the total label, outside the list.
    roda(test::controle<QLabel>(f, "lblTotalAvaliadores"), -1);
    // The label lies outside the list, so this movement can only come from the window passing the
    // wheel on.
    EXPECT_EQ(barra->value(), 8 * barra->singleStep());
    // Over a card's name, inside the list.
    roda(test::controle<QLabel>(cartoes()[0], "lblNome"), -1);
    // A second notch makes 16 steps, unless the list ends before that; only more than 8 steps were
    // assured above, hence the minimum.
    EXPECT_EQ(barra->value(), std::min(barra->maximum(), 16 * barra->singleStep()));
    // Forty notches are 320 steps, meant to overshoot the start and show that the value stops at
    // 0. A plain tab bar would have changed tabs on this wheel.
    roda(test::controle<QTabWidget>(f, "pgcCampanhas")->tabBar(), 40); // over the tab headers: the list moves, not the tabs
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCampanhas")->currentWidget(), test::controle<QWidget>(f, "tsAvaliadores"));
    roda(test::controle<QLabel>(f, "lblTotalAvaliadores"), -40);
    EXPECT_EQ(barra->value(), barra->maximum());
    // On the campaign settings tab no list is shown: nothing moves.
    clicaAba(test::controle<QTabWidget>(f, "pgcCampanhas"), test::controle<QWidget>(f, "tsConfigCampanha"));
    // The bar stands at its end and the notch goes upwards, so a wheel that still reached the
    // hidden list would show as a lower value.
    roda(test::controle<QTabWidget>(f, "pgcCampanhas")->tabBar(), 1);
    EXPECT_EQ(barra->value(), barra->maximum());
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCampanhas")->currentWidget(),
              test::controle<QWidget>(f, "tsConfigCampanha"));
}

TEST_P(JanelaAvaliacao, ReadOnlyLevelSeesCardsWithoutWriting) {
    // The arguments are the level of the window, then items 149 and 150: here consultation only,
    // answers may be viewed, sending is not granted.
    direitos(1, 1, 0);
    cenario();
    auto* f = abre();
    abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
    ASSERT_EQ(cartoes().size(), 2u);
    // Opening the same tab at a higher level creates the logins. At level 1 nothing is written,
    // and the cards show zero for it.
    EXPECT_EQ(logins(), 0);
    EXPECT_EQ(test::controle<QLabel>(cartoes()[0], "lblQtdDisponivel")->text(), u("0"));
    // Without item 150 neither the send nor the answer commands show.
    EXPECT_FALSE(test::controle<QAction>(f, "actEnviarEmailSelecionado")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(cartoes()[0], "actGerarSenha")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(cartoes()[0], "actResponderQuestionario")->isVisible());
    // Viewing depends on item 149, which is granted, so it stays available while the other card
    // commands are hidden.
    EXPECT_TRUE(test::controle<QAction>(cartoes()[0], "actVisualizarResp")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isVisible());
}

// Sending logins and passwords writes them and asks the mailer: with item
// 150 granted, a user who only consults has neither the window's command nor
// the cards', and clicking where they would be marks nothing; from the
// inclusion level up both send. Answering as the evaluator needs the change level.
TEST_P(JanelaAvaliacao, SendingLoginsIsWithheldFromConsultation) {
    const Cenario k = cenario();
    // The logins are made beforehand because the first round, at level 1, would not create them,
    // and there would be nothing to mark.
    ev::gerarLoginsCampanha(c(), k.campanha);
    // Enviado has a state of its own for a request: null means not asked for yet, false means
    // waiting for the mailer.
    auto pedidos = [&] { return conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin WHERE Enviado = FALSE")); };
    struct Caso {
        int nivel;
        bool envia, responde;
    } casos[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        // Clears the requests of the previous round, so each level is counted from zero.
        c().execute(u("UPDATE AvaliacaoAvaliadoresLogin SET Enviado = NULL"));
        direitos(caso.nivel, 1, 1);
        msgs.clear();
        auto* f = abre();
        abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
        QCoreApplication::processEvents(); // the cards show once the events have run
        ASSERT_EQ(cartoes().size(), 2u);
        TfraColaboradorAvaliacao* ana = cartoes()[0];
        auto* enviar = test::controle<QWidget>(f, "tsAvaliadores")->findChild<QToolButton*>(u("spdEnviarEmailSelecionado"));
        ASSERT_NE(enviar, nullptr);
        // The button is judged against the window, while the card commands are judged by their
        // actions; both must agree with the level.
        EXPECT_EQ(enviar->isVisibleTo(f), caso.envia);
        EXPECT_EQ(test::controle<QAction>(ana, "actGerarSenha")->isVisible(), caso.envia);
        EXPECT_EQ(test::controle<QAction>(ana, "actResponderQuestionario")->isVisible(), caso.responde);

        // Ana's card alone, by its own button.
        msgs.answers.enqueue(true);
        // A button the level hides is out of the user's reach.
        if (test::alcancavel(test::controle<QToolButton>(ana, "btnGerarSenha")))
            QTest::mouseClick(test::controle<QToolButton>(ana, "btnGerarSenha"), Qt::LeftButton);
        // With self-evaluation Ana has three logins, one for each evaluated person, and her card
        // must mark those and no others.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin WHERE Enviado = FALSE AND AvaliacaoAvaliadoresID = :R"),
                        {{u("R"), k.rAna}}),
                  caso.envia ? 3 : 0);
        // Both evaluators ticked, by the window's command.
        for (TfraColaboradorAvaliacao* cartao : cartoes()) marca(test::controle<QCheckBox>(cartao, "ckSeleciona"));
        msgs.answers.enqueue(true);
        if (test::alcancavel(enviar)) QTest::mouseClick(enviar, Qt::LeftButton);
        // Ana and Caio have 3 logins each, so 2 x 3 = 6, counting the three Ana's card had marked
        // already. At level 1 the table stays untouched.
        EXPECT_EQ(pedidos(), caso.envia ? 6 : 0) << msgs.texts().join(u("|")).toStdString();
        delete janela.data();
    }
}

// An observation whose save the database refused (another user deleted the
// evaluation meanwhile) is not dropped by closing: the window tries again and
// stays open until the user undoes it with "Cancelar".
TEST_P(JanelaAvaliacao, ARefusedSaveIsNotDroppedWhenTheWindowCloses) {
    // The evaluation must be editable for the observation to be typed and saved.
    direitos(4);
    const int id = avaliacao(u("Clima 2026"), empresa, u("S"));
    auto* f = abre();
    ASSERT_TRUE(vaiPara(u("Clima 2026")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tsDetalhes"));
    QTest::mouseClick(test::controle<QPlainTextEdit>(f, "memObs")->viewport(), Qt::LeftButton);
    QTest::keyClicks(test::controle<QPlainTextEdit>(f, "memObs"), "Rodada de abril");
    // The row is deleted directly in the database, so the window still shows it and learns of the
    // loss only when it saves.
    c().execute(u("DELETE FROM Avaliacao WHERE AvaliacaoID = :A"), {{u("A"), id}});
    const QString recusa = u("Registro não encontrado: foi excluído por outro usuário.");
    // Counts the exact refusal text, so each further attempt to save is visible as one more.
    auto recusas = [&] { return msgs.texts().count(recusa); };
    QTest::mouseClick(f->findChild<QToolButton*>(u("spdSalvar")), Qt::LeftButton);
    // The first attempt, from the save button. The assertion is fatal because the counts after it
    // build on this one.
    ASSERT_EQ(recusas(), 1) << msgs.texts().join(u("|")).toStdString();
    // Closing tries the save again, is refused a second time and reports false, so the window
    // stays.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(recusas(), 2);
    EXPECT_TRUE(f->isVisible());
    // The typed text is still in the dataset, not just on the screen.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsAvaliacao")->fieldByName(u("Obs")).asString(),
              u("Rodada de abril"));
    // Cancelling drops the pending text. With nothing left to save, the next close succeeds and
    // the count of refusals stays at two.
    QTest::mouseClick(f->findChild<QToolButton*>(u("spdCancelar")), Qt::LeftButton);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(recusas(), 2);
}

// "Excluir" with an observation typed into the evaluation: the refusal of an
// answered one and the question come with the typing on screen, "Não" keeps
// it in edit, "Sim" removes the evaluation from the table and from the list
// alike (no box, and a later save finds nothing missing); a new evaluation
// not saved yet is asked about and dropped, nothing stored.
TEST_P(JanelaAvaliacao, DeleteWithTheRecordInEditKeepsScreenAndTableTogether) {
    // Deletion has to be available, since every part of this test goes through the delete command.
    direitos(4);
    const int f0 = formato(u("Escala"), empresa);
    const int o1 = opcao(f0, 1, u("Ruim"));
    const int respondida = avaliacao(u("Respondida"), empresa, u("S"));
    const int q = questao(grupo(respondida, 1, u("Geral")), 1, u("Como está?"), u("U"), f0, o1);
    const int ca = campanha(respondida, u("2026"));
    const int r = avaliador(respondida, ca, pessoa(u("Ana")));
    // The order matters: the campaign is started, then the evaluator receives a login, and only
    // then can the simulated site answer it.
    ev::iniciaCampanha(c(), respondida, ca);
    ev::gerarLoginsAvaliador(c(), r, {});
    SiteSimulado site(c());
    // There is one evaluator, so the lowest login identifier is simply the one just created. The
    // answer picks the scale's single option.
    site.responde(conta(u("SELECT MIN(AvaliacaoAvaliadoresLoginID) FROM AvaliacaoAvaliadoresLogin")), {{q, {o1}, {}}});
    avaliacao(u("Clima 2026"), empresa, u("S"));
    auto* f = abre();
    auto* ds = test::controle<talvane::data::ClientDataSet>(f, "cdsAvaliacao");
    auto* obs = test::controle<QPlainTextEdit>(f, "memObs");
    auto* excluir = test::controle<QAction>(f, "dsExcluir");
    const QString pergunta = u("Tem certeza que deseja excluir a avaliação de desempenho selecionada?");
    // Asks the database by title, apart from what the window's dataset shows, so that the two can
    // be compared.
    auto naTabela = [&](const QString& titulo) {
        return conta(u("SELECT COUNT(*) FROM Avaliacao WHERE Titulo = :t"), {{u("t"), titulo}});
    };
    // Brings the named evaluation into edit with unsaved typing. It may have to switch the filter,
    // as the answered evaluation is started and the other is not.
    auto abreComObs = [&](const QString& titulo) {
        if (!vaiPara(titulo)) {
            marca(test::controle<QRadioButton>(f, "rbIniciado")->isChecked()
                      ? test::controle<QRadioButton>(f, "rbNaoIniciado")
                      : test::controle<QRadioButton>(f, "rbIniciado"));
            ASSERT_TRUE(vaiPara(titulo));
        }
        clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tsDetalhes"));
        digitaNoMemo(obs, u("Rodada de abril"));
        // Each part below has a meaning only while the record is in edit, so this precondition is
        // checked here.
        ASSERT_TRUE(ds->isEditing());
    };

    // Answered: refused before any question, the typing kept.
    abreComObs(u("Respondida"));
    msgs.clear();
    aperta(f, excluir);
    // The whole list of messages is compared: the refusal stands alone, with no question before
    // it.
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível excluir a avaliação de desempenho, pois ela já possui respostas.")});
    EXPECT_TRUE(ds->isEditing());
    EXPECT_EQ(obs->toPlainText(), u("Rodada de abril"));
    EXPECT_EQ(naTabela(u("Respondida")), 1);
    // Leaves edit before the next part moves to another row, so the typing does not follow along.
    QTest::mouseClick(f->findChild<QToolButton*>(u("spdCancelar")), Qt::LeftButton);
    ASSERT_FALSE(ds->isEditing());

    // "Não": nothing deleted, the typing kept in edit.
    abreComObs(u("Clima 2026"));
    msgs.clear();
    msgs.answers.enqueue(false);
    aperta(f, excluir);
    // One question and nothing else: no save was attempted before or after the refusal to delete.
    EXPECT_EQ(msgs.texts(), QStringList{pergunta});
    EXPECT_TRUE(ds->isEditing());
    EXPECT_EQ(obs->toPlainText(), u("Rodada de abril"));
    EXPECT_EQ(naTabela(u("Clima 2026")), 1);

    // "Sim": gone from the table and from the list, and nothing left to save.
    msgs.clear();
    msgs.answers.enqueue(true);
    aperta(f, excluir);
    EXPECT_EQ(msgs.texts(), QStringList{pergunta});
    EXPECT_EQ(naTabela(u("Clima 2026")), 0);
    EXPECT_FALSE(ds->isEditing());
    // No pending change may remain, or a later save would try to write a row that is gone.
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_FALSE(ds->locate(u("Titulo"), u("Clima 2026")));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tsLista"));
    aperta(f, test::controle<QAction>(f, "dsNovo"));
    clicaNoCampo(test::controle<QLineEdit>(f, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtTitulo"), u("Nova rodada"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    // The messages were not cleared after the deletion, so this list still holding only the
    // question proves that saving another evaluation raised nothing new.
    EXPECT_EQ(msgs.texts(), QStringList{pergunta});
    EXPECT_EQ(naTabela(u("Nova rodada")), 1);

    // A new one not saved yet: asked, then dropped.
    aperta(f, test::controle<QAction>(f, "dsNovo"));
    clicaNoCampo(test::controle<QLineEdit>(f, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtTitulo"), u("Rascunho"));
    msgs.clear();
    msgs.answers.enqueue(true);
    aperta(f, excluir);
    EXPECT_EQ(msgs.texts(), QStringList{pergunta});
    EXPECT_FALSE(ds->isEditing());
    // The draft never reached the table, and the evaluation saved before it is untouched by its
    // removal.
    EXPECT_EQ(naTabela(u("Rascunho")), 0);
    EXPECT_EQ(naTabela(u("Nova rodada")), 1);
}

// The two items are granted by the value 1 exactly: 4 gives the same result as 0, unlike the
// window's own level, where a higher number gives more.
TEST_P(JanelaAvaliacao, RightsUseEqualityWithLevelOne) {
    struct Caso {
        int n149, n150;
        bool ver, enviar;
    };
    // Stored once for all rounds, as only the rights differ between them.
    cenario();
    for (const Caso k : {Caso{1, 1, true, true}, Caso{0, 0, false, false}, Caso{4, 4, false, false}}) {
        // Joins both items into one number for the failure message: 11, 0 or 44.
        SCOPED_TRACE(k.n149 * 10 + k.n150);
        direitos(4, k.n149, k.n150);
        auto* f = abre();
        // The flags are read first and the commands afterwards, so a failure tells a wrong right
        // from a right that was not applied.
        EXPECT_EQ(f->VisualizarRespostas, k.ver);
        EXPECT_EQ(f->PodeGerarLoginSenha, k.enviar);
        abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
        // Guards the reads of the first card below.
        ASSERT_FALSE(cartoes().empty());
        EXPECT_EQ(test::controle<QAction>(cartoes()[0], "actVisualizarResp")->isVisible(), k.ver);
        EXPECT_EQ(test::controle<QAction>(cartoes()[0], "actGerarSenha")->isVisible(), k.enviar);
        EXPECT_EQ(test::controle<QAction>(f, "actEnviarEmailSelecionado")->isVisible(), k.enviar);
        delete janela.data();
    }
}

// Compares the two ways of asking for e-mails: the card's command refuses an evaluator without an
// address, while the window's command marks everyone selected.
TEST_P(JanelaAvaliacao, SendRequestsSingleAndSelected) {
    direitos(4);
    const Cenario k = cenario();
    const int ext = externo(k.avaliacao, k.campanha, u("Manual"), u(""));
    auto* f = abre();
    abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
    ASSERT_EQ(cartoes().size(), 3u);
    TfraColaboradorAvaliacao* ana = cartoes()[0];
    TfraColaboradorAvaliacao* caio = cartoes()[1];
    TfraColaboradorAvaliacao* manual = cartoes()[2];
    // Ties the third card to the external evaluator by identifier, so the checks on this position
    // are about the right person.
    EXPECT_EQ(manual->AvaliacaoAvaliadoresID(), ext);
    EXPECT_FALSE(test::controle<QLabel>(manual, "imgExterno")->isHidden());
    EXPECT_EQ(test::controle<QLabel>(manual, "lblEmail")->text(), u("ATENÇÃO: Não tem e-mail empresarial cadastrado"));

    // One evaluator: no address is refused; a Yes marks the open logins.
    aperta(manual, test::controle<QAction>(manual, "actGerarSenha"));
    // Refused before any question, so no answer is queued for it.
    EXPECT_EQ(ultima(), u("O avaliador selecionado não tem nenhum e-mail registrado."));
    msgs.answers.enqueue(true);
    aperta(ana, test::controle<QAction>(ana, "actGerarSenha"));
    EXPECT_TRUE(ultima().startsWith(u("Foi solicitado o envio do e-mail com sucesso.")));
    // Only Ana's three logins: one for herself, one for Bia and one for Caio.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin WHERE Enviado = FALSE AND AvaliacaoAvaliadoresID = :R"),
                    {{u("R"), k.rAna}}),
              3);

    // Selected evaluators: every one is marked for the mailer, those without an address too.
    aperta(f, test::controle<QAction>(f, "actEnviarEmailSelecionado"));
    // The single request left no card selected, so the window's command still finds nobody.
    EXPECT_EQ(ultima(), u("Necessário selecionar ao menos um colaborador."));
    aperta(f, test::controle<QAction>(f, "actSelecionarTodos"));
    for (auto* c : cartoes()) EXPECT_TRUE(c->selecionado());
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actEnviarEmailSelecionado"));
    EXPECT_EQ(ultima(), u("Foi solicitado o envio do(s) e-mail(s) com sucesso.\n\nObs.: O envio acontece de um por vez, "
                          "aguarde e o e-mail será enviado por nosso servidor."));
    // Three evaluators with three logins each make 9. The external evaluator covers all three
    // persons as well, and Ana's logins are simply marked again.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin WHERE Enviado = FALSE")), 9);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin WHERE Enviado IS NULL")), 0);
    (void)caio;

    // The mailer's work comes back in the cards.
    SiteSimulado site(c());
    EXPECT_EQ(site.enviaConvites(), 9);   // the stand-in takes every marked login
    // The cards keep the counts they were built with, so the refresh is needed to see what was
    // sent.
    aperta(f, test::controle<QAction>(f, "actAtualizar"));
    // Ana had three logins marked, yet her card counts one e-mail.
    EXPECT_EQ(test::controle<QLabel>(cartoes()[0], "lblQtdEmails")->text(), u("1"));
}

// Follows one login from the open list to the site and back: the evaluator's page is opened, the
// simulated site closes the login, and the answer is then viewed from both sides.
TEST_P(JanelaAvaliacao, AnswerFromTheClientAndViewAnswers) {
    direitos(4);
    ui::ScriptedMessages& m = msgs;
    const Cenario k = cenario();
    ev::gerarLoginsCampanha(c(), k.campanha);
    auto* f = abre();
    abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
    TfraColaboradorAvaliacao* ana = cartoes()[0];
    // No answer yet.
    aperta(ana, test::controle<QAction>(ana, "actVisualizarResp"));
    EXPECT_EQ(ultima(), u("Nenhumá avaliação foi respondida pelo avaliador selecionado."));

    // The open list names the evaluated persons and opens the login page.
    QString login, senha;
    m.dialogs[u("frmAvaliacaoAvaliadoresResponder")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmAvaliacaoAvaliadoresResponder*>(d);
        // None has been answered, so Ana's three logins are all open, and the list stands on the
        // one in which she evaluates herself.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsLogin")->recordCount(), 3);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsLogin")->fieldByName(u("calcQuestionario")).asString(),
                  u("Avaliar o Desempenho do Colaborador Ana"));
        // Taken from the dialog so that the address can be compared with them and the simulated
        // site can enter with the same pair.
        login = test::controle<talvane::data::ClientDataSet>(r, "cdsLogin")->fieldByName(u("Login")).asString();
        senha = test::controle<talvane::data::ClientDataSet>(r, "cdsLogin")->fieldByName(u("Senha")).asString();
        // The confirmation is queued inside the handler, right before the command that asks for
        // it.
        m.answers.enqueue(true);
        aperta(r, test::controle<QAction>(r, "actResponder"));
        return d->result();
    };
    aperta(ana, test::controle<QAction>(ana, "actResponderQuestionario"));
    // The size must hold before the first address is read. The window opened exactly one page.
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_TRUE(abertas[0].path().endsWith(u("login.php")));
    EXPECT_TRUE(abertas[0].toString().endsWith(u("login.php?login=") + login + u("&senha=") + senha));

    // The site closes the login; the answered list gives it its identifier once.
    SiteSimulado site(c());
    const int l = site.entra(login, senha);
    ASSERT_GT(l, 0);
    // The login is closed without any answers, which is enough for it to count as answered in the
    // list below.
    site.responde(l, {});
    QString id;
    m.dialogs[u("frmAvaliacaoAvaliadoresRespostas")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmAvaliacaoAvaliadoresRespostas*>(d);
        // Only the closed login is listed; the other two are still open.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsRespondidas")->recordCount(), 1);
        EXPECT_EQ(
            test::controle<talvane::data::ClientDataSet>(r, "cdsRespondidas")->fieldByName(u("calcAvaliacao")).asString(),
            u("Avaliação de Desempenho: Ana"));
        id = test::controle<talvane::data::ClientDataSet>(r, "cdsRespondidas")->fieldByName(u("IDUnico")).asString();
        aperta(r, test::controle<QAction>(r, "actVisualizar"));
        return QDialog::Rejected;
    };
    aperta(ana, test::controle<QAction>(ana, "actVisualizarResp"));
    // The identifier has a fixed length of 120 characters, and the same value is the one passed in
    // the address.
    EXPECT_EQ(id.size(), 120);
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_TRUE(abertas[1].toString().endsWith(u("visualizaquestionario.php?id=") + id));
    aperta(ana, test::controle<QAction>(ana, "actVisualizarResp"));
    EXPECT_EQ(c().scalar(u("SELECT IDUnico FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresLoginID = :L"), {{u("L"), l}})
                  .toString(),
              id);
    // From the evaluated side: made by Ana.
    clicaAba(test::controle<QTabWidget>(f, "pgcCampanhas"), test::controle<QWidget>(f, "tsAvaliados"));
    // Replaces the handler registered under the same name, so the dialog opened from the evaluated
    // side gets its own checks.
    m.dialogs[u("frmAvaliacaoAvaliadoresRespostas")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmAvaliacaoAvaliadoresRespostas*>(d);
        EXPECT_EQ(
            test::controle<talvane::data::ClientDataSet>(r, "cdsRespondidas")->fieldByName(u("calcAvaliacao")).asString(),
            u("Avaliação feita por: Ana"));
        return QDialog::Rejected;
    };
    aperta(cartoes(false)[0], test::controle<QAction>(cartoes(false)[0], "actVisualizarResp"));
    // The last entry recorded is the dialog itself, so no message about absent answers followed
    // it.
    EXPECT_EQ(m.recorded.last().kind, u("dialog"));
}

// Covers choosing employees, adding external evaluators and removing cards, each through its own
// dialog or question.
TEST_P(JanelaAvaliacao, PickerAndExternalEvaluatorDialog) {
    direitos(4);
    const int a = avaliacao(u("Desempenho"), empresa);
    const int ca = campanha(a, u("C"));
    const int ana = pessoa(u("Ana"));
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2024, 1, 1)).cria();   // a second open admission
    pessoa(u("Bia"));
    const int saiu = int(testdata::pessoa(c(), empresa).nome(u("Demitido")).cria());
    testdata::vinculo(c(), empresa, saiu).rescisao(QDate(2025, 1, 1)).cria();
    // Ana is an evaluator already, so the picker has to show her ticked when it opens.
    avaliador(a, ca, ana);
    auto* f = abre();
    abreCampanha(u("Desempenho"), test::controle<QWidget>(f, "tsAvaliadores"));
    ASSERT_EQ(cartoes().size(), 1u);

    msgs.dialogs[u("frmAvaliacaoDesempenhoSelecionaColaborador")] = [&](QDialog* d) {
        auto* p = static_cast<TfrmAvaliacaoDesempenhoSelecionaColaborador*>(d);
        EXPECT_EQ(p->windowTitle(), u("Inserir/Remover Colaborador p/ ser Avaliador"));
        auto& ds = *test::controle<talvane::data::ClientDataSet>(p, "cdsColaborador");
        EXPECT_EQ(ds.recordCount(), 2);   // Ana once, Bia; not the dismissed one
        // The dataset starts on Ana, ticked, and the next row is Bia, not ticked.
        EXPECT_TRUE(ds.fieldByName(u("icalcSelecionado")).asBoolean());
        ds.next();
        EXPECT_FALSE(ds.fieldByName(u("icalcSelecionado")).asBoolean());
        // "Selecionar Todos" adds only Bia and keeps her current.
        clicaBotao(test::controle<QPushButton>(p, "btnSelecionarTodos"));
        EXPECT_EQ(ds.fieldByName(u("Nome")).asString(), u("Bia"));
        // Counted while the dialog is still open: the selection is written at each click and does
        // not wait for the dialog to close.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadores WHERE AvaliacaoCampanhaID = :C"), {{u("C"), ca}}), 2);
        clicaBotao(test::controle<QPushButton>(p, "btnSelecionar")); // Bia off again
        return QDialog::Rejected;
    };
    aperta(f, test::controle<QAction>(f, "actNovoAvaliadorAvaliado"));
    // Bia was added and taken off again, so only Ana's card remains.
    EXPECT_EQ(cartoes().size(), 1u);

    msgs.dialogs[u("frmAvaliacaoSelecionaAvaliadorExterno")] = [&](QDialog* d) {
        auto* e = static_cast<TfrmAvaliacaoSelecionaAvaliadorExterno*>(d);
        // The name is checked before the address, and a refusal leaves the dialog open for the
        // next attempt.
        clicaBotao(test::controle<QPushButton>(e, "btnAdicionar"));
        EXPECT_EQ(ultima(), u("Necessário preencher um nome."));
        substitui(test::controle<QLineEdit>(e, "edtNome"), u("Consultor"));
        substitui(test::controle<QLineEdit>(e, "edtEmail"), u("sem-arroba"));
        clicaBotao(test::controle<QPushButton>(e, "btnAdicionar"));
        EXPECT_EQ(ultima(), u("Necessário preencher um e-mail válido."));
        substitui(test::controle<QLineEdit>(e, "edtEmail"), u("consultor@exemplo.com"));
        // Answers the question that follows a successful inclusion. The Yes keeps the dialog open
        // with the name emptied for the next person.
        msgs.answers.enqueue(true);   // add another
        clicaBotao(test::controle<QPushButton>(e, "btnAdicionar"));
        EXPECT_TRUE(test::controle<QLineEdit>(e, "edtNome")->text().isEmpty());
        substitui(test::controle<QLineEdit>(e, "edtNome"), u("Manual"));
        // With this box ticked the evaluator is accepted without a valid address.
        marca(test::controle<QCheckBox>(e, "chkManual"));
        clicaBotao(test::controle<QPushButton>(e, "btnAdicionar"));
        return QDialog::Rejected;
    };
    aperta(f, test::controle<QAction>(f, "actNovoAvaliadorExterno"));
    // External evaluators are the rows without an employee. Both are stored although the handler
    // returns Rejected, as each was written by its own click.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadores WHERE ColaboradorID IS NULL")), 2);
    EXPECT_EQ(cartoes().size(), 3u);

    // Deleting selected cards.
    aperta(f, test::controle<QAction>(f, "actExcluirAvaliadorAvaliado"));
    EXPECT_EQ(ultima(), u("Necessário selecionar ao menos um colaborador."));
    marca(test::controle<QCheckBox>(cartoes()[0], "ckSeleciona"));
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actExcluirAvaliadorAvaliado"));
    // Ana and the two external evaluators made three cards; the ticked one goes and two stay.
    EXPECT_EQ(cartoes().size(), 2u);
}

// Selects both evaluators for deletion when one of them has an answer, and checks that the failure
// of one does not stop or undo the other.
TEST_P(JanelaAvaliacao, AnEvaluatorWhoAnsweredStaysAndTheOthersGo) {
    direitos(4);
    const Cenario k = cenario();
    ev::gerarLoginsCampanha(c(), k.campanha);
    // Ana answers one of her logins on the site: the database keeps her.
    const int login = int(conta(u("SELECT MIN(AvaliacaoAvaliadoresLoginID) FROM AvaliacaoAvaliadoresLogin "
                                  "WHERE AvaliacaoAvaliadoresID = :R"),
                                {{u("R"), k.rAna}}));
    // The scenario has a single question, so the lowest identifier is that one.
    const int questaoID = int(conta(u("SELECT MIN(AvaliacaoQuestaoID) FROM AvaliacaoQuestao")));
    SiteSimulado(c()).responde(login, {{questaoID, {}, u("Sim")}});
    c().close();
    auto* f = abre();
    abreCampanha(u("Desempenho 2026"), test::controle<QWidget>(f, "tsAvaliadores"));
    ASSERT_EQ(cartoes().size(), 2u);
    for (TfraColaboradorAvaliacao* cartao : cartoes()) marca(test::controle<QCheckBox>(cartao, "ckSeleciona"));
    msgs.clear();
    // One Yes covers the whole selection; the question is not repeated for each card.
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actExcluirAvaliadorAvaliado"));
    // One notice for Ana; Caio goes all the same, and the window goes on.
    EXPECT_EQ(msgs.texts(), (QStringList{u("Tem certeza que deseja excluir o(s) colaborador(es) selecionado(s)? "),
                                         u("Ocorreu um erro ao excluir um colaborador.\n\nReinicie o processo e caso o problema "
                                           "persistir entre em contato com o GrupoMORV.")}));
    // The remaining card is identified by its row, which shows that the right one was kept and
    // that screen and table agree.
    ASSERT_EQ(cartoes().size(), 1u);
    EXPECT_EQ(cartoes()[0]->AvaliacaoAvaliadoresID(), k.rAna);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadores WHERE AvaliacaoCampanhaID = :C"), {{u("C"), k.campanha}}), 1);
}

TEST_P(JanelaAvaliacao, AdministratorEditionHidesCampaignsAndExports) {
    direitos(4);
    // The scale and the model evaluation are stored without a company, which is what the
    // administrator edition lists.
    const int fm = formato(u("Escala"), nulo());
    opcao(fm, 1, u("Um"));
    const int modelo = avaliacao(u("Modelo"), nulo());
    questao(grupo(modelo, 1, u("G")), 1, u("Q"), u("U"), fm);
    avaliacao(u("Da empresa"), empresa);
    c().execute(u("UPDATE Empresa SET TipoPesquisaSalario = 'N'"));
    // The edition is set before the window is built, and the object stays in scope until the end
    // of the test.
    EdicaoTemporaria admin(u("A"));
    auto* f = abre();
    EXPECT_FALSE(test::controle<QTabWidget>(f, "pgcDetalhes")
                     ->isTabVisible(
                         test::controle<QTabWidget>(f, "pgcDetalhes")->indexOf(test::controle<QWidget>(f, "tsCampanhas"))));
    EXPECT_TRUE(test::controle<QAction>(f, "actExportar")->isVisible());
    // Of the two evaluations stored, only the one without a company is listed.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsAvaliacao")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsAvaliacao")->fieldByName(u("Titulo")).asString(),
              u("Modelo"));

    msgs.dialogs[u("frmExportarAvaliacao")] = [&](QDialog* d) {
        auto* e = static_cast<TfrmExportarAvaliacao*>(d);
        EXPECT_EQ(test::controle<QComboBox>(e, "cbxEmpresa")->count(), 2);
        // The company is looked up by its identifier and then chosen by its text, so the check
        // does not depend on the order of the list.
        escolheNaLista(test::controle<QComboBox>(e, "cbxEmpresa"),
                       test::controle<QComboBox>(e, "cbxEmpresa")
                           ->itemText(test::controle<QComboBox>(e, "cbxEmpresa")->findData(empresa)));
        msgs.answers.enqueue(true);
        clicaBotao(test::controle<QPushButton>(e, "btnConfirmar"));
        return d->result();
    };
    aperta(f, test::controle<QAction>(f, "actExportar"));
    // The success message comes after this question, so it is searched for among all the messages
    // and not read as the last one.
    EXPECT_TRUE(msgs.saw(u("Deseja mesmo exportar esta avaliação para\n\"")));
    EXPECT_EQ(ultima(), u("Avaliação exportada com sucesso."));
    // The export is a copy: it belongs to the chosen company and points back to the model through
    // AvaliacaoIDPai.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Avaliacao WHERE AvaliacaoIDPai = :M AND EmpresaID = :E"),
                    {{u("M"), modelo}, {u("E"), empresa}}),
              1);
}

// The evaluators' default picture is fetched as the window opens: from a
// site that trickles without end the window waits a few seconds at most, and
// the failure is told (once in a run). The picture comes from the site, not
// from the database: one engine shows it, and the few seconds the window
// waits are not spent again on the other.
TEST_P(JanelaAvaliacao, ASiteThatNeverAnswersDelaysTheWindowOnlyAFewSecondsAndIsTold) {
    if (GetParam() != talvane::test::testEngines().front()) GTEST_SKIP() << "the picture does not depend on the engine";
    PyServer server(u("endless_server.py"));
    // Without a port there is no site to wait for, so the test stops here and shows the server's
    // own error.
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    const QString userx = QDir(PastaTemporaria()).filePath(u("userx.png"));
    // A picture left by an earlier run would make the check for its absence fail below.
    QFile::remove(userx);
    // Must be set before the window opens, because that is when the picture is fetched. The port
    // is the one the server reported.
    AppSettings::setValue(u("Servicos/SiteQuestionarioUrl"), u("http://127.0.0.1:%1/gota/").arg(server.port()));
    QElapsedTimer relogio;
    relogio.start();
    abre();
    // Measures all of abre(), so the limit covers showing and activating the window as well as the
    // wait for the site.
    const qint64 espera = relogio.elapsed();
    // Removed before the checks, so that a failure does not leave the address behind for the tests
    // that follow.
    AppSettings::remove(u("Servicos/SiteQuestionarioUrl"));
    EXPECT_LT(espera, 9000);
    // The bytes that did arrive must not be left behind as a picture file.
    EXPECT_FALSE(QFile::exists(userx));
    EXPECT_TRUE(msgs.saw(u("A foto padrão dos avaliadores não pôde ser baixada; os cartões ficam sem foto.")))
        << msgs.texts().join(u("|")).toStdString();
}

// Runs every test of the fixture once for each database engine, with the engine in the test's
// name. Without this the parameterized tests would not run.
INSTANTIATE_TEST_SUITE_P(Engines, JanelaAvaliacao, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

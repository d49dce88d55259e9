// The two ranking windows, driven through their widgets: the best employee
// for a function (who is listed, the option columns, threshold and team
// filters with the count, title sorting with bold titles, the messages and
// the buttons that open other windows) and the best function for an
// employee (who is listed, calculate by double click, the threshold that
// keeps a function whose third option alone reaches it, sorting).

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/compatibilidade/udmMelhorCompatibilidade.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/compatibilidade/ufrmAnaliseCompatibilidadePorArea.h"
#include "profiles/compatibilidade/ufrmMelhorFuncaoColaborador.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;
using talvane::test::SignedInCompanyTest;

using talvane::test::imagensLigadas;
using talvane::test::retrato;
using talvane::test::dm;

namespace {

TEST(MelhorCompatibilidade, ThresholdsAndTheRejectedTest) {
    EXPECT_EQ(itensLimiar(), (QStringList{u(">= 50%"), u(">= 80%"), u(">= 90%"), u("Todos")}));
    struct Caso { QList<QVariant> valores; int item; bool atinge; };
    const Caso casos[] = {
        {{49.99, 50.0}, 0, true},
        {{49.994, 10.0}, 0, false},     // 49,99 after rounding
        {{49.995, 10.0}, 0, true},      // 50,00 after rounding
        {{QVariant(), QVariant()}, 3, true},
        {{QVariant(), QVariant()}, 0, false},
        {{79.99, QVariant(), 80.0}, 1, true},
        {{89.99}, 2, false},
        {{-1.0}, 3, true},
    };
    for (const Caso& c : casos) EXPECT_EQ(algumAtinge(c.valores, limiarDoItem(c.item)), c.atinge) << c.item;
    EXPECT_TRUE(naoRejeitado(QVariant(false)));
    EXPECT_FALSE(naoRejeitado(QVariant(true)));
    // An empty value counts as neither rejected nor accepted, so it does not pass. The windows
    // below leave out Carla and Iris for this reason.
    EXPECT_FALSE(naoRejeitado(QVariant()));
}

// Seeds one family, one approved function and a cast of people who each stand for one reason to be
// listed or left out. The expected names and counts in the tests rest on this cast, so a person
// added here can change several of them.
class MelhorCompatibilidade : public SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = int(testdata::familia(c(), empresa).com(u("Familia"), u("Comercial")).cria());
        // The first option has exactly Ana's factors and the second has them with opposite signs,
        // which sets the scores far apart.
        vendas = funcaoCom("Vendas", true, {{8, -3, 5, 2}, {-8, 3, -5, -2}, {1, 1, 1, 1}});
        t1 = int(testdata::equipe(c(), empresa).nome(u("Alfa")).cria());
        t2 = int(testdata::equipe(c(), empresa).nome(u("Beta")).cria());
        // Two memberships give Ana two rows in the employee ranking, one for each team.
        ana = pessoa("Ana Lima", {t1, t2}, "8", "-3", "5", "2");
        bruno = pessoa("Bruno Reis", {t1}, "-3", "-8", "-6", "8");   // every option below 50
        pessoa("Carla Null", {t2}, "8", "-3", "5", "2", QVariant());          // Rejeitado empty
        pessoa("Davi Rejeitado", {t1}, "8", "-3", "5", "2", QVariant(true));
        // With no membership Eva gets no row in the employee ranking; she is the 1 in the label of
        // people without a team. The function ranking does list her, since it does not ask for a
        // team.
        pessoa("Eva Sem Equipe", {}, "8", "-3", "5", "2");
        const int fabio = pessoa("Fabio Saiu", {t1}, "8", "-3", "5", "2");
        // Gives Fabio's employment an end date but leaves his membership and analysis in place, so
        // the ended employment alone keeps him off the lists of the employed.
        data::SqlQuery q(&c(), u("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :P"));
        q.bind(u("D"), QDate(2023, 1, 1)).bind(u("P"), fabio).exec();
        gil = pessoa("Gil Sem Analise", {t1}, nullptr, nullptr, nullptr, nullptr);
        c().close();
    }
    // Creates a function with its ideal profile and one option for each inner list, numbered from
    // 1 in list order. Each inner list needs four numbers, as o[0] to o[3] are read without a
    // check. Without approval the profile exists but the function is not offered as a best
    // function.
    int funcaoCom(const char* nome, bool aprovado, const QList<QList<int>>& opcoes) {
        const int f = int(testdata::funcao(c(), empresa, familia).nome(u(nome)).cria());
        auto p = testdata::perfilIdeal(c(), empresa, familia, f);
        if (aprovado) p.revisado(true);
        const int pid = int(p.cria());
        int n = 0;
        for (const auto& o : opcoes) testdata::opcaoPerfil(c(), pid, ++n).fatores(o[0], o[1], o[2], o[3]).cria();
        // Kept because the detail button passes on the id of the profile and not that of the
        // function.
        perfis[f] = pid;
        return f;
    }
    // Only the first factor is tested for null, so pass all four or none. The second is called cc
    // because a parameter named c would hide the c() used in the body. With empregado false no
    // employment is stored, which makes the person a candidate.
    int pessoa(const char* nome, const QList<int>& equipes, const char* a, const char* cc, const char* e, const char* r,
               const QVariant& rejeitado = QVariant(false), bool empregado = true) {
        auto b = testdata::pessoa(c(), empresa).nome(u(nome)).com(u("Rejeitado"), rejeitado);
        const int p = int(b.cria());
        if (empregado) testdata::vinculo(c(), empresa, p).cria();
        for (int t : equipes) testdata::membro(c(), t, p).cria();
        if (a) testdata::analise(c(), empresa, p).fatores(u(a), u(cc), u(e), u(r)).cria();
        return p;
    }
    // Reads the column as the grid would show it, in the current order and with the current
    // filter. The bookmark puts the cursor back, because the report button works on the current
    // row.
    QStringList coluna(data::ClientDataSet* ds, const char* campo) {
        QStringList r;
        const auto marca = ds->bookmark();
        for (ds->first(); !ds->eof(); ds->next()) r << ds->fieldByName(u(campo)).displayText();
        ds->gotoBookmark(marca);
        return r;
    }
    // Asks the grid's model for the title font. A column without a font of its own returns an
    // invalid value, which counts as not bold.
    bool negrito(ui::DBGrid* g, const char* campo) {
        const QVariant f = g->dataModel()->headerData(g->columnOfField(u(campo)), Qt::Horizontal, Qt::FontRole);
        return f.isValid() && f.value<QFont>().bold();
    }
    // A click on the column's title in the grid's header.
    void clicaTitulo(ui::DBGrid* g, const char* campo) {
        // The middle of the section keeps the click away from its edges, where a header begins a
        // resize instead of a sort. The position already allows for horizontal scrolling, but the
        // column must be in view to receive the click.
        const int col = g->columnOfField(u(campo));
        QHeaderView* h = g->horizontalHeader();
        const QPoint meio(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, meio);
    }
    // The entry `i` of the list box chosen as the user does.
    static void escolhe(QComboBox* c, int i) { talvane::test::escolheNaLista(c, c->itemText(i)); }
    int familia = 0, vendas = 0, t1 = 0, t2 = 0, ana = 0, bruno = 0, gil = 0;
    // Maps a function id to the id of its ideal profile.
    QHash<int, int> perfis;
};

TEST_P(MelhorCompatibilidade, BestEmployeeThroughTheWindow) {
    ui::ScriptedMessages msgs;
    auto* w = new TfrmAnaliseCompatibilidadePorArea(dm->sessao, nullptr);
    QList<QList<int>> relatorios;
    QList<int> detalhes;
    // These hooks stand in for the windows the buttons would open and keep the ids handed over:
    // person, company and function for the report, the profile for the details.
    w->abreRelatorio = [&](int p, int e, int a) { relatorios << QList<int>{p, e, a}; };
    w->abrePerfilIdeal = [&](int p) { detalhes << p; };
    w->show();
    EXPECT_EQ(test::controle<QComboBox>(w, "cmbEmpresa")->count(), 1);
    EXPECT_EQ(test::controle<QLabel>(w, "lblSemEquipe")->text(), u("Colaboradore(s) sem Equipe: 1"));
    EXPECT_EQ(test::controle<QComboBox>(w, "cmbEquipe")->count(), 2);
    // No function yet: the message, the function box focused.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCalcular"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Não há Perfil Ideal da Função!")});
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnDetalhar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Listagem de Perfil Ideal da Função vazia!")));
    // Clears the two expected messages, so that the check after the calculation sees new ones
    // only.
    msgs.clear();

    ASSERT_EQ(test::controle<QComboBox>(w, "cmbFamilia")->count(), 1);
    escolhe(test::controle<QComboBox>(w, "cmbFamilia"), 0);
    ASSERT_EQ(test::controle<QComboBox>(w, "cmbAreaAtividade")->count(), 1);
    escolhe(test::controle<QComboBox>(w, "cmbAreaAtividade"), 0);
    EXPECT_EQ(coluna(test::controle<talvane::TdmMelhorColaborador>(w, "dmMelhorColaborador")->cdsOpcoes, "calcOpcao"),
              (QStringList{u("Opção: 1"), u("Opção: 2"), u("Opção: 3")}));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnDetalhar"), Qt::LeftButton);
    EXPECT_EQ(detalhes, QList<int>{perfis[vendas]});

    QTest::mouseClick(test::controle<QPushButton>(w, "btnCalcular"), Qt::LeftButton);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
    // Calculating turns the buttons round: no second calculation for the same function, while the
    // report and the threshold become usable. Choosing a function again reverses this further
    // down.
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnCalcular")->isEnabled());
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnRelatorio")->isEnabled());
    EXPECT_TRUE(test::controle<QComboBox>(w, "cmbLimiar")->isEnabled());
    EXPECT_EQ(test::controle<QComboBox>(w, "cmbLimiar")->currentText(), u(">= 50%"));
    data::ClientDataSet* r = test::controle<talvane::TdmMelhorColaborador>(w, "dmMelhorColaborador")->cdsResultado;
    // Every membership of the active, not rejected employees; Ana twice.
    const QuadroCompatibilidade quadro = QuadroCompatibilidade::carrega(c(), empresa);
    ASSERT_GE(quadro.indices(vendas, ana).value(0), 90.0);
    for (double v : quadro.indices(vendas, bruno)) ASSERT_LT(v, 50.0);
    EXPECT_EQ(coluna(r, "Nome"), (QStringList{u("Ana Lima"), u("Ana Lima")}));
    EXPECT_EQ(test::controle<QLabel>(w, "lblQtd")->text(), u("Qtd. Colaboradore(s): 2"));
    const QList<ui::GridColumn> cols = test::controle<talvane::ui::DBGrid>(w, "grdResultado")->columns();
    // Two fixed columns come before the three options, so option n stands at index n + 1.
    ASSERT_EQ(cols.size(), 5);
    EXPECT_EQ(cols[2].title, u("Opção 1 (%)"));
    EXPECT_EQ(cols[4].title, u("Opção 3 (%)"));
    EXPECT_DOUBLE_EQ(r->fieldByName(u("Opcao1")).asFloat(), quadro.indices(vendas, ana).value(0));

    // "Todos": everybody, Gil without values.
    escolhe(test::controle<QComboBox>(w, "cmbLimiar"), 3);
    // Four rows: two for Ana and one each for Bruno and Gil. Carla and Davi fail on the rejection
    // value, Eva has no membership, and Fabio's employment has ended.
    EXPECT_EQ(coluna(r, "Nome"), (QStringList{u("Ana Lima"), u("Ana Lima"), u("Bruno Reis"), u("Gil Sem Analise")}));
    EXPECT_EQ(test::controle<QLabel>(w, "lblQtd")->text(), u("Qtd. Colaboradore(s): 4"));
    r->last();
    EXPECT_TRUE(r->fieldByName(u("Opcao1")).isNull());
    // A team: only its memberships; the clear button gives them all back.
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbEquipe"), u("Beta"));
    EXPECT_EQ(coluna(r, "Nome"), QStringList{u("Ana Lima")});
    EXPECT_EQ(coluna(r, "Equipe"), QStringList{u("Beta")});
    EXPECT_EQ(test::controle<QLabel>(w, "lblQtd")->text(), u("Qtd. Colaboradore(s): 1"));
    QTest::mouseClick(test::controle<QToolButton>(w, "btnLimparEquipe"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLabel>(w, "lblQtd")->text(), u("Qtd. Colaboradore(s): 4"));

    // Title clicks: ascending, then descending; the sorted title bold.
    clicaTitulo(test::controle<talvane::ui::DBGrid>(w, "grdResultado"), "Nome");
    EXPECT_TRUE(negrito(test::controle<talvane::ui::DBGrid>(w, "grdResultado"), "Nome"));
    EXPECT_FALSE(negrito(test::controle<talvane::ui::DBGrid>(w, "grdResultado"), "Equipe"));
    clicaTitulo(test::controle<talvane::ui::DBGrid>(w, "grdResultado"), "Nome");
    // The first click sorts ascending, which here matches the order already shown. The second
    // click is the one that visibly turns the list round.
    EXPECT_EQ(coluna(r, "Nome").first(), u("Gil Sem Analise"));
    // A click on another title starts again with ascending order and takes the bold font away from
    // the former one.
    clicaTitulo(test::controle<talvane::ui::DBGrid>(w, "grdResultado"), "Opcao1");
    EXPECT_TRUE(negrito(test::controle<talvane::ui::DBGrid>(w, "grdResultado"), "Opcao1"));
    EXPECT_FALSE(negrito(test::controle<talvane::ui::DBGrid>(w, "grdResultado"), "Nome"));
    EXPECT_EQ(coluna(r, "Nome").first(), u("Gil Sem Analise"));   // nulls first ascending
    EXPECT_EQ(coluna(r, "Nome").last(), u("Ana Lima"));

    // The report of the current row.
    talvane::test::clicaCelula(test::controle<talvane::ui::DBGrid>(w, "grdResultado"),
                               test::controle<talvane::ui::DBGrid>(w, "grdResultado")->model()->index(1, 0));
    // Read before the button is pressed, so the report is compared with the row really selected.
    // With the scores ascending, row 1 is Bruno: Gil's null comes before him and Ana's two rows
    // after.
    const int escolhido = r->fieldByName(u("ColaboradorID")).asInteger();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRelatorio"), Qt::LeftButton);
    EXPECT_EQ(relatorios, (QList<QList<int>>{{escolhido, empresa, vendas}}));

    // Changing the function clears the results.
    test::controle<QComboBox>(w, "cmbAreaAtividade")->setCurrentIndex(-1);
    escolhe(test::controle<QComboBox>(w, "cmbAreaAtividade"), 0);
    EXPECT_FALSE(r->active() &&
                 test::controle<talvane::TdmMelhorColaborador>(w, "dmMelhorColaborador")->cdsResultado->active());
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnCalcular")->isEnabled());
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnRelatorio")->isEnabled());
    EXPECT_FALSE(test::controle<QComboBox>(w, "cmbLimiar")->isEnabled());
    EXPECT_EQ(test::controle<QLabel>(w, "lblQtd")->text(), u("Qtd. Colaboradore(s): 0"));
    EXPECT_EQ(relatorios.size(), 1);
    w->close();
}

TEST_P(MelhorCompatibilidade, FourOptionsGiveFourColumns) {
    // Adds a second function to the same family, which is why the test picks it by name and
    // confirms its id before calculating.
    const int f = funcaoCom("Quatro", true, {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}});
    c().close();
    auto* w = new TfrmAnaliseCompatibilidadePorArea(dm->sessao, nullptr);
    w->show();
    escolhe(test::controle<QComboBox>(w, "cmbFamilia"), 0);
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbAreaAtividade"), u("Quatro"));
    ASSERT_EQ(test::controle<QComboBox>(w, "cmbAreaAtividade")->currentData().toInt(), f);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCalcular"), Qt::LeftButton);
    const QList<ui::GridColumn> cols = test::controle<talvane::ui::DBGrid>(w, "grdResultado")->columns();
    // Two fixed columns and four options. The number of columns follows the chosen profile and is
    // not fixed at three.
    ASSERT_EQ(cols.size(), 6);
    EXPECT_EQ(cols[5].title, u("Opção 4 (%)"));
    // For a look at the window, with a threshold chosen.
    if (imagensLigadas()) {
        escolhe(test::controle<QComboBox>(w, "cmbLimiar"), 3);
        retrato(w, u("melhor_colaborador"), QSize(1100, 700));
    }
    w->close();
}

// A row whose scoring fails shows its own "Aviso" box; the row stays without
// scores and the other rows are computed.
TEST_P(MelhorCompatibilidade, BestEmployeeRowWhoseScoreFailsIsToldAndTheRestGoOn) {
    ui::ScriptedMessages msgs;
    auto* w = new TfrmAnaliseCompatibilidadePorArea(dm->sessao, nullptr);
    // A local copy lets the callback capture the id by value, without holding on to the fixture.
    const int falha = bruno;
    // Replaces the scoring for this window and must be set before the calculation. The first
    // value, 91.5, passes every threshold, so a row can be missing only because its scoring
    // failed.
    test::controle<talvane::TdmMelhorColaborador>(w, "dmMelhorColaborador")->pontua = [falha](int,
                                                                                              int pessoa) -> QList<double> {
        if (pessoa == falha) throw std::runtime_error("fator A ilegível");
        return {91.5, 20.0, 10.0};
    };
    w->show();
    escolhe(test::controle<QComboBox>(w, "cmbFamilia"), 0);
    escolhe(test::controle<QComboBox>(w, "cmbAreaAtividade"), 0);
    // Drops anything recorded while the window was filled, so the count below covers the
    // calculation alone. Bruno has one membership, hence one failing row and one box.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCalcular"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded[0].text, u("fator A ilegível"));
    escolhe(test::controle<QComboBox>(w, "cmbLimiar"), 3); // "Todos"
    data::ClientDataSet* r = test::controle<talvane::TdmMelhorColaborador>(w, "dmMelhorColaborador")->cdsResultado;
    EXPECT_EQ(coluna(r, "Nome"), (QStringList{u("Ana Lima"), u("Ana Lima"), u("Bruno Reis"), u("Gil Sem Analise")}));
    // Gil has scores here although he has no analysis, because the replaced scoring does not look
    // for one. Bruno's cell is empty and not "0,00".
    EXPECT_EQ(coluna(r, "Opcao1"), (QStringList{u("91,50"), u("91,50"), QString(), u("91,50")}));
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnRelatorio")->isEnabled());
    w->close();
}

TEST_P(MelhorCompatibilidade, BestFunctionThroughTheWindow) {
    // A function whose third option alone reaches 90; one not approved.
    const int terceira = funcaoCom("Terceira", true, {{-9, 9, -9, -9}, {-8, 8, -8, -8}, {8, -3, 5, 2}});
    funcaoCom("Nao Aprovada", false, {{8, -3, 5, 2}});
    const int hugo = pessoa("Hugo Candidato", {}, "8", "-3", "5", "2", QVariant(false), false);
    pessoa("Iris Null", {}, "8", "-3", "5", "2", QVariant(), false);
    c().close();
    ui::ScriptedMessages msgs;
    auto* w = new TfrmMelhorFuncaoColaborador(dm->sessao, nullptr);
    QList<QList<int>> relatorios;
    w->abreRelatorio = [&](int p, int e, int a) { relatorios << QList<int>{p, e, a}; };
    w->show();
    // Focus is required only while the window is active, since some platforms run tests without
    // activating it.
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtBuscar")->hasFocus() || !w->isActiveWindow());
    data::ClientDataSet* p = test::controle<talvane::TdmMelhorFuncao>(w, "dmMelhorFuncao")->cdsColaborador;
    // Employed, not rejected (an empty value is not "not rejected"), with an analysis.
    EXPECT_EQ(coluna(p, "Nome"), (QStringList{u("Ana Lima"), u("Bruno Reis"), u("Eva Sem Equipe")}));
    EXPECT_FALSE(coluna(p, "Nome").contains(u("Gil Sem Analise")));
    EXPECT_FALSE(coluna(p, "Nome").contains(u("Hugo Candidato")));
    EXPECT_FALSE(coluna(p, "Nome").contains(u("Davi Rejeitado")));
    EXPECT_FALSE(coluna(p, "Nome").contains(u("Carla Null")));
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnCalcular")->isEnabled());
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbProcessoSelecao"), Qt::LeftButton);
    // Fabio's employment has ended and Hugo never had one, so both count as candidates. Iris has
    // no employment either, but her empty rejection value keeps her out.
    EXPECT_EQ(coluna(p, "Nome"), (QStringList{u("Fabio Saiu"), u("Hugo Candidato")}));   // no open employment
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbAdmitidos"));
    EXPECT_EQ(coluna(p, "Nome"), (QStringList{u("Ana Lima"), u("Bruno Reis"), u("Eva Sem Equipe")}));

    // Name search without regard to case; the clear button.
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtBuscar"), u("ana"));
    EXPECT_EQ(coluna(p, "Nome"), QStringList{u("Ana Lima")});

    // Double click: calculate for Ana.
    talvane::test::duploClique(test::controle<talvane::ui::DBGrid>(w, "grdColaborador"),
                               test::controle<talvane::ui::DBGrid>(w, "grdColaborador")->model()->index(0, 0));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
    data::ClientDataSet* f = test::controle<talvane::TdmMelhorFuncao>(w, "dmMelhorFuncao")->cdsFuncoes;
    EXPECT_EQ(test::controle<QComboBox>(w, "cmbLimiar")->currentText(), u(">= 50%"));
    EXPECT_TRUE(test::controle<QComboBox>(w, "cmbLimiar")->isEnabled());
    // "Nao Aprovada" is missing although its option equals Ana's factors, as its profile was not
    // approved. The list starts in order of name, so first() below lands on "Terceira".
    EXPECT_EQ(coluna(f, "Area"), (QStringList{u("Terceira"), u("Vendas")}));
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnRelatorio")->isEnabled());
    f->first();
    const QuadroCompatibilidade quadro = QuadroCompatibilidade::carrega(c(), empresa);
    const QList<double> v = quadro.indices(terceira, ana);
    ASSERT_EQ(v.size(), 3);
    ASSERT_LT(v[0], 50);
    ASSERT_LT(v[1], 50);
    ASSERT_GE(v[2], 90);
    // Each option has two fields: Opcao3 holds the text for display with its percent sign, Opcaox3
    // the unrounded number.
    EXPECT_EQ(f->fieldByName(u("Opcao3")).asString(), textoIndice(v[2]) + u(" %"));
    EXPECT_DOUBLE_EQ(f->fieldByName(u("Opcaox3")).asFloat(), v[2]);
    for (int i : {1, 2, 3}) {
        escolhe(test::controle<QComboBox>(w, "cmbLimiar"), i);
        EXPECT_TRUE(coluna(f, "Area").contains(u("Terceira"))) << i;
    }
    EXPECT_EQ(coluna(f, "Area").size(), 2);
    // Sorting: "Área de Atividade" twice is descending; a calculated column does nothing.
    clicaTitulo(test::controle<talvane::ui::DBGrid>(w, "grdFuncoes"), "Area");
    clicaTitulo(test::controle<talvane::ui::DBGrid>(w, "grdFuncoes"), "Area");
    EXPECT_EQ(coluna(f, "Area"), (QStringList{u("Vendas"), u("Terceira")}));
    EXPECT_TRUE(negrito(test::controle<talvane::ui::DBGrid>(w, "grdFuncoes"), "Area"));
    // Neither the order nor the bold title may move: "Area" stays the sorted column, still
    // descending.
    clicaTitulo(test::controle<talvane::ui::DBGrid>(w, "grdFuncoes"), "Opcao1");
    EXPECT_TRUE(negrito(test::controle<talvane::ui::DBGrid>(w, "grdFuncoes"), "Area"));
    EXPECT_FALSE(negrito(test::controle<talvane::ui::DBGrid>(w, "grdFuncoes"), "Opcao1"));
    EXPECT_EQ(coluna(f, "Area"), (QStringList{u("Vendas"), u("Terceira")}));

    // The report of the chosen function (double click on it).
    talvane::test::duploClique(
        test::controle<talvane::ui::DBGrid>(w, "grdFuncoes"),
        test::controle<talvane::ui::DBGrid>(w, "grdFuncoes")
            ->model()
            ->index(test::controle<talvane::ui::DBGrid>(w, "grdFuncoes")->model()->rowCount() - 1, 0));
    EXPECT_EQ(relatorios, (QList<QList<int>>{{ana, empresa, terceira}}));

    // Another person closes the function list.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(w->findChild<QAbstractButton*>(u("btnLimparFiltro"))), Qt::LeftButton);
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtBuscar")->text().isEmpty());
    // Clearing the search brings all three people back, so last() really moves from Ana to Eva.
    // The functions on show belonged to Ana; they are closed, and the report and the threshold are
    // switched off with them.
    p->last();
    EXPECT_FALSE(test::controle<talvane::TdmMelhorFuncao>(w, "dmMelhorFuncao")->cdsFuncoes->active());
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnRelatorio")->isEnabled());
    EXPECT_FALSE(test::controle<QComboBox>(w, "cmbLimiar")->isEnabled());
    (void)hugo;
    w->close();
}

TEST_P(MelhorCompatibilidade, BestFunctionWithoutMappedFunctions) {
    // Has no WHERE clause, so it withdraws the approval of all profiles. People can still be
    // chosen, and the calculation is what finds nothing to rank.
    data::SqlQuery q(&c(), u("UPDATE AreaAtividadePerfilIdeal SET AprovadoCliente = FALSE"));
    q.exec();
    c().close();
    ui::ScriptedMessages msgs;
    auto* w = new TfrmMelhorFuncaoColaborador(dm->sessao, nullptr);
    w->show();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCalcular"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Não há Área de Atividade mapeadas.")});
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));
    // After the message the window stays as it was before a calculation, with no list to filter or
    // report on.
    EXPECT_FALSE(test::controle<QComboBox>(w, "cmbLimiar")->isEnabled());
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnRelatorio")->isEnabled());
    w->close();
}

// Runs the TEST_P cases once for each engine returned by testEngines(). They are registered under
// the "Engines/" prefix, so the plain TEST of the same suite name stays apart and runs once,
// without the fixture.
INSTANTIATE_TEST_SUITE_P(Engines, MelhorCompatibilidade, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

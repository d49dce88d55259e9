// The stock window through its widgets and commands: totals and status at the
// boundaries, the display choices, search and sort, the movements tab and the
// deletions; the item editor's checks and what a save stores; the entry and
// issue window writing a batch whole or not at all.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/recusas.h"
#include "core/ui/scriptedmessages.h"
#include "leave/estoque/estoque.h"
#include "leave/gradeferias.h"
#include "leave/estoque/udmControleEstoque.h"
#include "leave/estoque/ufrmControleEstoque.h"
#include "leave/estoque/ufrmControleEstoqueAddItem.h"
#include "leave/estoque/ufrmControleEstoqueEntradaSaida.h"
#include "colunas.h"
#include "moduletest.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::marca;
using talvane::test::clicaAba;
using namespace talvane;
using data::ClientDataSet;

namespace {

using talvane::test::linhasPercorridas;
using talvane::test::substitui;
using talvane::test::dm;

class Estoque : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        hoje = QDate::currentDate();
        const int grupo = int(testdata::grupoAcesso(c(), empresa).cria());
        const int eu = int(testdata::pessoa(c(), empresa).nome(u("Usuária Um")).cria());
        usuario = int(testdata::usuario(c(), empresa, eu, grupo).nome(u("Usuária Um")).cria());
        dm->sessao.UsuarioID = usuario;
    }
    void TearDown() override {
        delete frm.data();
        SignedInCompanyTest::TearDown();
    }
    int item(const QString& titulo, int minimo, const QString& unidade = u("UN")) {
        return int(testdata::itemEstoque(c(), empresa).titulo(titulo).minimo(minimo).unidade(unidade).cria());
    }
    void mov(int it, char op, int qtd, const QDate& d = QDate::currentDate(), const QVariant& colab = QVariant()) {
        auto m = testdata::movimentoEstoque(c(), it, op, qtd, d).usuario(usuario);
        if (!colab.isNull()) m.colaborador(colab);
        m.cria();
    }
    int pessoa(const QString& nome, bool ativo = true) {
        const int p = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        auto v = testdata::vinculo(c(), empresa, p);
        if (!ativo) v.rescisao(QDate(2023, 1, 1));
        v.cria();
        return p;
    }
    TfrmControleEstoque* abre() {
        frm = new TfrmControleEstoque(dm->sessao, nullptr);
        frm->show();
        return frm.data();
    }
    ClientDataSet& itens() { return *test::controle<talvane::TdmControleEstoque>(frm, "dmControleEstoque")->cdsItem; }
    // A click on the push button of the window `janela`'s command.
    static void aperta(QWidget* janela, QAction* a) {
        QAbstractButton* b = nullptr;
        for (QAbstractButton* p : janela->findChildren<QAbstractButton*>())
            if (p->property("talvaneAcao").value<QObject*>() == a) b = p;
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        talvane::test::trazPagina(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The entry of the list box at `indice` chosen as the user does.
    static void escolhe(QComboBox* c, int indice) { talvane::test::escolheNaLista(c, c->itemText(indice)); }

    // ---- The entry and issue window, typed into as the clerk does ----

    // The cell of the grid's current row in the column of `campo`.
    static QModelIndex celula(ui::DBGrid* g, const char* campo) {
        return g->model()->index(g->currentIndex().row(), g->columnOfField(u(campo)));
    }
    // The entry `texto` chosen with a click in the list that stands open over
    // the cell `i`, then Enter, which keeps it in the cell. An empty `texto`:
    // the list closed with Esc, nothing chosen.
    static void escolheNaListaAberta(ui::DBGrid* g, const QModelIndex& i, const QString& texto) {
        QPointer<QComboBox> c;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
            c = talvane::test::editorSobreACelula<QComboBox>(g, i);
            return c && c->view()->isVisible();
            },
            5000))
            << "no list open over the cell";
        QAbstractItemView* lista = c->view();
        if (texto.isEmpty()) {
            QTest::keyClick(lista, Qt::Key_Escape);
            QTRY_VERIFY(!lista->isVisible());
            return;
        }
        const int alvo = c->findText(texto);
        ASSERT_GE(alvo, 0) << texto.toStdString();
        const QModelIndex entrada = lista->model()->index(alvo, c->modelColumn(), lista->rootIndex());
        lista->scrollTo(entrada, QAbstractItemView::PositionAtCenter);
        const QRect r = lista->visualRect(entrada).intersected(lista->viewport()->rect());
        QTest::mouseMove(lista->viewport(), r.topLeft() + QPoint(1, 1));
        QTest::mouseMove(lista->viewport(), r.center());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_VERIFY(!lista->isVisible());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->currentText(), texto);
        QTest::keyClick(c, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // "&Novo" of the grid pressed, and the item chosen in the list the window
    // opens over the new row's item cell (none: the list closed).
    static void novaLinha(TfrmControleEstoqueEntradaSaida* es, ui::DBGrid* g, QAction* novo, const QString& item) {
        talvane::test::aperta(es, novo);
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->currentIndex().isValid(); }, 5000));
        escolheNaListaAberta(g, celula(g, "lkItem"), item);
    }
    // A text typed over the cell of `campo` in the current row, and Enter.
    static void digitaCelula(ui::DBGrid* g, const char* campo, const QString& texto) {
        ASSERT_TRUE(talvane::test::digitaNaCelula(g, celula(g, campo), texto)) << campo;
    }
    // The employee chosen in the list a click on the row's employee cell opens.
    static void escolheColaborador(ui::DBGrid* g, const QString& nome) {
        const QModelIndex i = celula(g, "lkColaborador");
        talvane::test::clicaCelula(g, i);
        escolheNaListaAberta(g, i, nome);
    }
    // The operation chosen with a click on its radio button.
    static void operacao(TfrmControleEstoqueEntradaSaida* es, int qual) {
        talvane::test::clicaBotao(test::controle<QButtonGroup>(es, "rdgOperacao")->button(qual));
        QCoreApplication::processEvents();
    }

    QDate hoje;
    int usuario = 0;
    ui::ScriptedMessages msgs;
    QPointer<TfrmControleEstoque> frm;
};

// Stock and status at the boundaries: no movement, stock equal to the
// minimum, negative stock, and a normal item; the status colour of each and
// the "Abaixo Estoque Mínimo" choice.
TEST_P(Estoque, StockAndStatusAtTheBoundaries) {
    struct Caso {
        const char* titulo;
        int minimo, entradas, saidas;
        qint64 saldo;
        leave::StatusEstoque status;
        QColor cor;
    };
    const Caso casos[] = {
        {"A sem movimento", 1, 0, 0, 0, leave::StatusEstoque::Abaixo, QColor(255, 147, 147)},
        {"B no limite", 5, 7, 2, 5, leave::StatusEstoque::NoLimite, QColor(255, 255, 213)},
        {"C negativo", 1, 2, 5, -3, leave::StatusEstoque::Abaixo, QColor(255, 147, 147)},
        {"D normal", 2, 10, 1, 9, leave::StatusEstoque::Normal, QColor()},
    };
    for (const Caso& k : casos) {
        const int it = item(u(k.titulo), k.minimo);
        if (k.entradas) mov(it, 'E', k.entradas);
        if (k.saidas) mov(it, 'S', k.saidas);
    }
    // Another company's movements never count.
    const int alheio = int(testdata::itemEstoque(c(), outra).titulo(u("A sem movimento")).cria());
    mov(alheio, 'E', 50);

    abre();
    ASSERT_EQ(itens().recordCount(), 4);
    const int colStatus = test::controle<talvane::ui::DBGrid>(frm, "dbgItens")->columnOfField(u("calcStatusTexto"));
    int linha = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.titulo);
        ASSERT_TRUE(itens().locate(u("Titulo"), u(k.titulo)));
        EXPECT_EQ(itens().fieldByName(u("calcSaldoEstoque")).asLargeInt(), k.saldo);
        EXPECT_EQ(itens().fieldByName(u("calcStatus")).asInteger(), int(k.status));
        EXPECT_EQ(leave::corCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgItens"),
                                   test::controle<talvane::ui::DBGrid>(frm, "dbgItens")->model()->index(linha++, colStatus)),
                  k.cor);
    }
    EXPECT_EQ(itens().fieldByName(u("calcCategoria")).asString(), u(" - "));

    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgExibir")->button(TdmControleEstoque::AbaixoMinimo));
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), (QStringList{u("A sem movimento"), u("C negativo")}));
    // The stock tab shows the current item's figures.
    clicaAba(test::controle<QTabWidget>(frm, "pgcEstoque"), test::controle<QWidget>(frm, "tabControle"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblEstoqueAtual")->text(), u("0"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblEstoqueMinimo")->text(), u("1"));
}

// "Exibir" choices (also preset by a caller), the category panel, the
// search switching back to "Todos", and the sort choices.
TEST_P(Estoque, DisplayChoicesSearchAndSort) {
    const int roupas = int(testdata::categoriaEstoque(c(), empresa, u("Roupas")).cria());
    const int ferramentas = int(testdata::categoriaEstoque(c(), empresa, u("Ferramentas")).cria());
    testdata::itemEstoque(c(), empresa).titulo(u("Luva")).minimo(3).unidade(u("PR")).epi(u("CA1"), 90).categoria(roupas).cria();
    testdata::itemEstoque(c(), empresa).titulo(u("Bota")).minimo(8).unidade(u("PR")).epi(u("CA2"), 180).cria();
    testdata::itemEstoque(c(), empresa).titulo(u("Camisa")).minimo(5).unidade(u("UN")).categoria(roupas).cria();
    testdata::itemEstoque(c(), empresa).titulo(u("Martelo")).minimo(1).unidade(u("UN")).categoria(ferramentas).cria();

    frm = new TfrmControleEstoque(dm->sessao, nullptr);
    frm->setProperty("exibir", int(TdmControleEstoque::EPI));   // as the dashboard presets it
    frm->show();
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), (QStringList{u("Bota"), u("Luva")}));
    EXPECT_FALSE(test::controle<QWidget>(frm, "pnCategoria")->isVisibleTo(frm));

    // "Categoria": the first category by title is chosen; then the items without one.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgExibir")->button(TdmControleEstoque::Categoria));
    EXPECT_TRUE(test::controle<QWidget>(frm, "pnCategoria")->isVisibleTo(frm));
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCategoria")->currentText(), u("Ferramentas"));
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo"), u("calcCategoria")}), QStringList{u("Martelo|Ferramentas")});
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxCategoria"), u("Roupas"));
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), (QStringList{u("Camisa"), u("Luva")}));
    marca(test::controle<QCheckBox>(frm, "chkSemCategoria"));
    EXPECT_FALSE(test::controle<QComboBox>(frm, "cbxCategoria")->isEnabled());
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), QStringList{u("Bota")});

    // Typing a search goes back to "Todos" and filters the titles.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtBuscar"));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), "MA");
    EXPECT_EQ(test::controle<QButtonGroup>(frm, "rdgExibir")->checkedId(), int(TdmControleEstoque::Todos));
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), QStringList{u("Martelo")});
    EXPECT_TRUE(test::controle<QAction>(frm, "actEditarItem")->isEnabled());
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), "x");
    EXPECT_EQ(itens().recordCount(), 0);
    EXPECT_FALSE(test::controle<QAction>(frm, "actEditarItem")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(frm, "actExcluirItem")->isEnabled());
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnLimparBusca"), Qt::LeftButton);
    EXPECT_EQ(itens().recordCount(), 4);

    escolhe(test::controle<QComboBox>(frm, "cbxOrdenar"), TdmControleEstoque::PorEstoqueMinimo);
    escolhe(test::controle<QComboBox>(frm, "cbxTipoOrdenacao"), 1);
    EXPECT_EQ(linhasPercorridas(itens(), {u("EstoqueMinimo")}), (QStringList{u("8"), u("5"), u("3"), u("1")}));
    escolhe(test::controle<QComboBox>(frm, "cbxOrdenar"), TdmControleEstoque::PorUnidade);
    escolhe(test::controle<QComboBox>(frm, "cbxTipoOrdenacao"), 0);
    EXPECT_EQ(linhasPercorridas(itens(), {u("Unidade")}), (QStringList{u("PR"), u("PR"), u("UN"), u("UN")}));
    // The sort survives a new display choice.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgExibir")->button(TdmControleEstoque::EPI));
    escolhe(test::controle<QComboBox>(frm, "cbxTipoOrdenacao"), 1);
    escolhe(test::controle<QComboBox>(frm, "cbxOrdenar"), TdmControleEstoque::PorTitulo);
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), (QStringList{u("Luva"), u("Bota")}));
}

// The movements tab: columns, operation and date filters; deleting a
// movement and an item with its movements, each after its question.
TEST_P(Estoque, MovementsTabAndDeletions) {
    const int ana = pessoa(u("Ana Lima"));
    const int alheia = int(testdata::pessoa(c(), outra).nome(u("De Fora")).cria());
    const int luva = item(u("Luva"), 2);
    const int bota = item(u("Bota"), 1);
    mov(luva, 'E', 10, hoje.addDays(-40));
    mov(luva, 'S', 2, hoje.addDays(-5), ana);
    mov(luva, 'S', 1, hoje.addDays(-3));
    mov(luva, 'S', 1, hoje.addDays(-2), alheia);
    mov(bota, 'E', 1, hoje);

    abre();
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgItens"), u("EstoqueItemID"), luva));
    clicaAba(test::controle<QTabWidget>(frm, "pgcEstoque"), test::controle<QWidget>(frm, "tabControle"));
    ClientDataSet& op = *test::controle<talvane::TdmControleEstoque>(frm, "dmControleEstoque")->cdsOperacao;
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTituloItem")->text(), u("Luva"));
    EXPECT_EQ(linhasPercorridas(op, {u("Registro"), u("calcOperacao"), u("Qtd"), u("calcColaborador"), u("calcUsuario"),
                                     u("calcValorUnitario")}),
              (QStringList{u("1|Entrada|10|Nenhum|Eu|10,00"), u("2|Saída|2|Ana Lima|Eu|-"), u("3|Saída|1|Nenhum|Eu|-"),
                           u("4|Saída|1|Erro - Entre em contato com o GrupoMORV|Eu|-")}));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgOperacao")->button(TdmControleEstoque::Entrada));
    EXPECT_EQ(op.recordCount(), 1);
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgOperacao")->button(TdmControleEstoque::Saida));
    EXPECT_EQ(op.recordCount(), 3);
    // Dates filter only while ticked; both ends included.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpInicio"), hoje.addDays(-3));
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpFim"), hoje.addDays(-3));
    EXPECT_EQ(op.recordCount(), 3);
    marca(test::controle<QCheckBox>(frm, "chkFiltroData"));
    EXPECT_EQ(linhasPercorridas(op, {u("Registro"), u("Qtd")}), QStringList{u("1|1")});
    // Moving the start past the end moves the end.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpInicio"), hoje.addDays(-2));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpFim")->date(), hoje.addDays(-2));

    // Deleting a movement: No keeps it; Yes removes it and the stock follows.
    marca(test::controle<QCheckBox>(frm, "chkFiltroData"), false);
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgOperacao")->button(TdmControleEstoque::Todas));
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgOperacoes"), u("Qtd"), 2));
    aperta(frm, test::controle<QAction>(frm, "actExcluirOperacao"));
    EXPECT_TRUE(msgs.saw(u("Atenção: Ao remover uma operação ela irá afetar o saldo do item selecionado.")));
    EXPECT_EQ(op.recordCount(), 4);
    msgs.answers.enqueue(true);
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgOperacoes"), u("Qtd"), 2));
    aperta(frm, test::controle<QAction>(frm, "actExcluirOperacao"));
    EXPECT_EQ(op.recordCount(), 3);
    EXPECT_EQ(itens().fieldByName(u("EstoqueItemID")).asInteger(), luva);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblEstoqueAtual")->text(), u("8"));

    // Deleting an item with movements names their count and removes them too.
    msgs.clear();
    aperta(frm, test::controle<QAction>(frm, "actExcluirItem"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Foi identificado que existe 3 operação(ões) no item selecionado.\n\n"
                                          "Ao excluir esse item todas as operações serão excluidas.\n\n"
                                          "Tem certeza que deseja excluir, mesmo assim?")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItem")), 2);
    msgs.answers.enqueue(true);
    aperta(frm, test::controle<QAction>(frm, "actExcluirItem"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcEstoque")->currentWidget(), test::controle<QWidget>(frm, "tabLista"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItemOperacao WHERE EstoqueItemID = %1").arg(luva)), 0);
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), QStringList{u("Bota")});
    // An item without movements gets the short question.
    msgs.clear();
    msgs.answers.enqueue(true);
    testdata::itemEstoque(c(), empresa).titulo(u("Capacete")).cria();
    // The list read again as the user has it read: another display, then "Todos".
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgExibir")->button(TdmControleEstoque::EPI));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgExibir")->button(TdmControleEstoque::Todos));
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgItens"), u("Titulo"), u("Capacete")));
    aperta(frm, test::controle<QAction>(frm, "actExcluirItem"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja remover o item selecionado?")});
    EXPECT_EQ(linhasPercorridas(itens(), {u("Titulo")}), QStringList{u("Bota")});
}

// A start date refused in the movements' filter stands: a double click on an
// item of the list does not open the item past it; once a date is typed that
// is one, it does.
TEST_P(Estoque, ARefusedFilterDateStopsTheDoubleClickOnAnItem) {
    const int luva = item(u("Luva"), 2);
    abre();
    int abertas = 0;
    msgs.dialogs[u("frmControleEstoqueAddItem")] = [&](QDialog*) {
        ++abertas;
        return int(QDialog::Rejected);
    };
    auto* grade = test::controle<talvane::ui::DBGrid>(frm, "dbgItens");
    auto* inicio = test::controle<QDateEdit>(frm, "dtpInicio");
    const auto duploNoItem = [&] {
        clicaAba(test::controle<QTabWidget>(frm, "pgcEstoque"), test::controle<QWidget>(frm, "tabLista"));
        ASSERT_TRUE(talvane::test::clicaRegistro(grade, u("EstoqueItemID"), luva));
        talvane::test::duploClique(grade, grade->currentIndex());
    };

    clicaAba(test::controle<QTabWidget>(frm, "pgcEstoque"), test::controle<QWidget>(frm, "tabControle"));
    talvane::test::digitaData(inicio, u("31022027"));
    QTest::keyClick(inicio, Qt::Key_Tab);
    ASSERT_TRUE(talvane::ui::recusaAberta(inicio));
    duploNoItem();
    EXPECT_EQ(abertas, 0);

    clicaAba(test::controle<QTabWidget>(frm, "pgcEstoque"), test::controle<QWidget>(frm, "tabControle"));
    talvane::test::digitaDataESai(inicio, hoje.addDays(-3));
    ASSERT_FALSE(talvane::ui::recusaAberta(inicio));
    duploNoItem();
    EXPECT_EQ(abertas, 1);
}

// The item editor refuses each missing or wrong value in order, with the
// cursor on the field; a good save stores the unit upper-cased, no PPE code
// or life for an item that is not PPE, and the category the combo stands on:
// the item's own, else the first by title.
TEST_P(Estoque, ItemEditorChecksAndWhatASaveStores) {
    const int bolsas = int(testdata::categoriaEstoque(c(), empresa, u("Bolsas")).cria());
    const int acessorios = int(testdata::categoriaEstoque(c(), empresa, u("Acessórios")).cria());
    struct Caso {
        const char* titulo;
        const char* minimo;
        const char* unidade;
        bool epi;
        const char* codigo;
        const char* vida;
        const char* mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"  ", "1", "UN", false, "", "", "Necessário preencher um título.", "edtTitulo"},
        {"Luva", "", "UN", false, "", "", "Necessário preencher um estoque mínimo.", "edtEstoqueMinimo"},
        {"Luva", "0", "UN", false, "", "", "Necessário preencher um estoque mínimo maior que zero.", "edtEstoqueMinimo"},
        {"Luva", "2", " ", false, "", "", "Necessário preencher uma unidade de medida.", "edtUnidade"},
        {"Luva", "2", "pr", true, " ", "30", "Necessário informar um código.", "edtCodigoEPI"},
        {"Luva", "2", "pr", true, "CA9", "", "Necessário informar a vida útil do EPI (Caso não possua, deixar 0).", "edtVidaEPI"},
        {"Luva", "2", "pr", true, "CA9", "-1", "Necessário informar a vida útil do EPI válida (Caso não possua, deixar 0).",
         "edtVidaEPI"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        msgs.clear();
        auto* ed = new TfrmControleEstoqueAddItem(dm->sessao, nullptr, false);
        ed->show();
        substitui(test::controle<QLineEdit>(ed, "edtTitulo"), u(k.titulo));
        substitui(test::controle<QLineEdit>(ed, "edtEstoqueMinimo"), u(k.minimo));
        substitui(test::controle<QLineEdit>(ed, "edtUnidade"), u(k.unidade));
        marca(test::controle<QCheckBox>(ed, "chkEPI"), k.epi);
        if (k.epi) { // the PPE fields take typing only for a PPE item
            substitui(test::controle<QLineEdit>(ed, "edtCodigoEPI"), u(k.codigo));
            substitui(test::controle<QLineEdit>(ed, "edtVidaEPI"), u(k.vida));
        }
        QTest::mouseClick(test::controle<QPushButton>(ed, "btnSalvar"), Qt::LeftButton);
        EXPECT_TRUE(ed->isVisible());
        EXPECT_EQ(msgs.texts(), QStringList{u(k.mensagem)});
        EXPECT_EQ(ed->focusWidget() ? ed->focusWidget()->objectName() : QString(), u(k.foco));
        delete ed;
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItem")), 0);

    // A PPE item typed, then not PPE: saved without code and life, in the
    // first category by title.
    auto* ed = new TfrmControleEstoqueAddItem(dm->sessao, nullptr, false);
    ed->show();
    EXPECT_EQ(test::controle<QComboBox>(ed, "cbxCategoria")->currentText(), u("Acessórios"));
    substitui(test::controle<QLineEdit>(ed, "edtTitulo"), u("Oculos"));
    substitui(test::controle<QLineEdit>(ed, "edtEstoqueMinimo"), u("4"));
    substitui(test::controle<QLineEdit>(ed, "edtUnidade"), u("pc"));
    marca(test::controle<QCheckBox>(ed, "chkEPI"));
    substitui(test::controle<QLineEdit>(ed, "edtCodigoEPI"), u("CA7"));
    substitui(test::controle<QLineEdit>(ed, "edtVidaEPI"), u("60"));
    marca(test::controle<QCheckBox>(ed, "chkEPI"), false);
    EXPECT_FALSE(test::controle<QGroupBox>(ed, "gbEPI")->isEnabled());
    QTest::mouseClick(test::controle<QPushButton>(ed, "btnSalvar"), Qt::LeftButton);
    delete ed;
    data::SqlQuery q(&c(), QStringLiteral("SELECT Titulo, EstoqueMinimo, Unidade, EPI, CodigoEPI, VidaEPI, CategoriaID, EmpresaID, "
                                          "EstoqueItemID FROM EstoqueItem"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(0).toString(), u("Oculos"));
    EXPECT_EQ(q.value(1).toInt(), 4);
    EXPECT_EQ(q.value(2).toString(), u("PC"));
    EXPECT_FALSE(q.value(3).toBool());
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_EQ(q.value(6).toInt(), acessorios);
    EXPECT_EQ(q.value(7).toInt(), empresa);
    const int id = q.value(8).toInt();

    // Editing it through the stock window: the category chosen is stored.
    abre();
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgItens"), u("EstoqueItemID"), id));
    msgs.dialogs[u("frmControleEstoqueAddItem")] = [](QDialog* d) {
        auto* e = static_cast<TfrmControleEstoqueAddItem*>(d);
        EXPECT_EQ(test::controle<QLineEdit>(e, "edtTitulo")->text(), u("Oculos"));
        EXPECT_EQ(test::controle<QComboBox>(e, "cbxCategoria")->currentText(), u("Acessórios"));
        talvane::test::escolheNaLista(test::controle<QComboBox>(e, "cbxCategoria"), u("Bolsas"));
        marca(test::controle<QCheckBox>(e, "chkEPI"));
        substitui(test::controle<QLineEdit>(e, "edtCodigoEPI"), u("CA8"));
        substitui(test::controle<QLineEdit>(e, "edtVidaEPI"), u("0"));
        QTest::mouseClick(test::controle<QPushButton>(e, "btnSalvar"), Qt::LeftButton);
        return e->result();
    };
    aperta(frm, test::controle<QAction>(frm, "actEditarItem"));
    EXPECT_EQ(itens().fieldByName(u("CategoriaID")).asInteger(), bolsas);
    EXPECT_TRUE(itens().fieldByName(u("EPI")).asBoolean());
    EXPECT_EQ(itens().fieldByName(u("VidaEPI")).asInteger(), 0);

    // An item without category, edited and saved as it is, gets the first
    // category by title.
    const int semCategoria = int(testdata::itemEstoque(c(), empresa).titulo(u("Balde")).minimo(1).unidade(u("UN")).cria());
    abre();
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgItens"), u("EstoqueItemID"),
                                             semCategoria));
    EXPECT_EQ(itens().fieldByName(u("calcCategoria")).asString(), u(" - "));
    msgs.dialogs[u("frmControleEstoqueAddItem")] = [](QDialog* d) {
        auto* e = static_cast<TfrmControleEstoqueAddItem*>(d);
        EXPECT_EQ(test::controle<QComboBox>(e, "cbxCategoria")->currentText(), u("Acessórios"));
        QTest::mouseClick(test::controle<QPushButton>(e, "btnSalvar"), Qt::LeftButton);
        return e->result();
    };
    aperta(frm, test::controle<QAction>(frm, "actEditarItem"));
    ASSERT_TRUE(itens().locate(u("EstoqueItemID"), semCategoria));
    EXPECT_EQ(itens().fieldByName(u("CategoriaID")).asInteger(), acessorios);
}

// Entry and issue rows through the window: the row checks, only the chosen
// grid written, the batch written whole or not at all, and the questions of
// "&Cancelar".
TEST_P(Estoque, EntriesAndIssuesBatch) {
    const int ana = pessoa(u("Ana"));
    pessoa(u("Ex Funcionário"), false);
    const int luva = item(u("Luva"), 1);
    const int bota = item(u("Bota"), 1);
    mov(luva, 'E', 2, hoje.addDays(-30));
    testdata::movimentoEstoque(c(), luva, 'E', 1, hoje.addDays(-10)).com(u("ValorUnitario"), 12.5).cria();

    auto* es = new TfrmControleEstoqueEntradaSaida(dm->sessao, nullptr);
    es->show();
    QApplication::setActiveWindow(es);
    EXPECT_EQ(linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(es, "cdsColaboradores"), {u("Nome")}),
              QStringList{u("Ana")});
    ui::DBGrid* ge = test::controle<talvane::ui::DBGrid>(es, "dbgEntrada");
    ui::DBGrid* gs = test::controle<talvane::ui::DBGrid>(es, "dbgSaida");

    // Row checks of an entry, in order: the item chosen (or none), then what
    // the clerk types into the cells (null: left as it stands; empty: erased).
    struct Caso {
        const char *item, *qtd, *data, *valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "1", nullptr, "1", "Necessário selecionar um item."},
        {"Luva", nullptr, nullptr, "1", "Necessário adicionar uma quantidade de entrada."},
        {"Luva", "0", nullptr, "1", "Necessário adicionar uma quantidade maior que zero."},
        {"Luva", "1", "", "1", "Necessário informar uma data."},
        {"Luva", "1", nullptr, "0", "Necessário informar um valor unitário maior que zero."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        msgs.clear();
        novaLinha(es, ge, test::controle<QAction>(es, "actNovoEntrada"), u(k.item));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->fieldByName(u("Data")).asDate(), hoje);
        if (k.qtd) digitaCelula(ge, "Qtd", u(k.qtd));
        if (k.data) digitaCelula(ge, "Data", u(k.data));
        if (k.valor) digitaCelula(ge, "ValorUnitario", u(k.valor));
        talvane::test::aperta(es, test::controle<QAction>(es, "actSalvarEntrada"));
        EXPECT_EQ(msgs.texts(), QStringList{u(k.mensagem)});
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->isEditing());
        // The refused row dropped as the clerk drops it: "&Excluir", Yes.
        msgs.answers.enqueue(true);
        talvane::test::aperta(es, test::controle<QAction>(es, "actExcluirEntrada"));
        EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->isEditing());
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->recordCount(), 0);
    }
    // The last purchase of the item shows beside the row.
    novaLinha(es, ge, test::controle<QAction>(es, "actNovoEntrada"), u("Luva"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->fieldByName(u("calcUltimaCompra")).asString(),
              hoje.addDays(-10).toString(u("dd/MM/yyyy")));
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->fieldByName(u("calcValorUnitarioUltima")).asString(),
        u("12,50"));
    digitaCelula(ge, "Qtd", u("5"));
    digitaCelula(ge, "ValorUnitario", u("3,25"));
    novaLinha(es, ge, test::controle<QAction>(es, "actNovoEntrada"), u("Bota")); // keeps the row, opens the next
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->fieldByName(u("calcUltimaCompra")).asString(),
              u("-"));
    digitaCelula(ge, "Qtd", u("1"));
    digitaCelula(ge, "ValorUnitario", u("80"));
    // An issue typed in the other grid is not written with the entries.
    operacao(es, TfrmControleEstoqueEntradaSaida::SaidaItens);
    novaLinha(es, gs, test::controle<QAction>(es, "actNovoSaida"), u("Luva"));
    digitaCelula(gs, "Qtd", u("1"));
    operacao(es, TfrmControleEstoqueEntradaSaida::EntradaItens);

    // The item of the second row disappears before processing: nothing is written.
    c().execute(QStringLiteral("DELETE FROM EstoqueItem WHERE EstoqueItemID = :ID"), {{u("ID"), bota}});
    msgs.clear();
    msgs.answers.enqueue(true);   // process?
    msgs.answers.enqueue(true);   // without observation?
    talvane::test::clicaBotao(test::controle<QPushButton>(es, "btnProcessar"));
    EXPECT_TRUE(msgs.saw(u("Ocorreu um erro no processamento.")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItemOperacao")), 2);
    EXPECT_TRUE(es->isVisible());

    // The bad row goes; the second run writes the batch once, with the observation.
    msgs.answers.enqueue(true);
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->locate(u("EstoqueItemID"), bota));
    talvane::test::clicaCelula(
        ge, ge->model()->index(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->recNo() - 1,
                               ge->columnOfField(u("Qtd"))));
    talvane::test::aperta(es, test::controle<QAction>(es, "actExcluirEntrada"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->recordCount(), 1);
    talvane::test::clicaNoCampo(test::controle<QPlainTextEdit>(es, "mmObs"));
    talvane::test::digita(test::controle<QPlainTextEdit>(es, "mmObs"), u("Compra de reposição"));
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::clicaBotao(test::controle<QPushButton>(es, "btnProcessar"));
    EXPECT_FALSE(es->isVisible());
    EXPECT_EQ(msgs.texts(), (QStringList{u("Tem certeza que deseja processar ?"), u("Operações Realizadas com Sucesso.")}));
    data::SqlQuery q(&c(), QStringLiteral("SELECT EstoqueItemID, Operacao, Qtd, ColaboradorID, UsuarioID, Obs, ValorUnitario, Data, "
                                          "DataHora FROM EstoqueItemOperacao WHERE Obs IS NOT NULL"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(0).toInt(), luva);
    EXPECT_EQ(q.value(1).toString(), u("E"));
    EXPECT_EQ(q.value(2).toInt(), 5);
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(q.value(4).toInt(), usuario);
    EXPECT_EQ(q.value(5).toString(), u("Compra de reposição"));
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 3.25);
    EXPECT_FALSE(q.value(8).isNull());
    delete es;

    // Issues: more than the stock is accepted; an employee link removed writes none.
    es = new TfrmControleEstoqueEntradaSaida(dm->sessao, nullptr);
    es->show();
    QApplication::setActiveWindow(es);
    gs = test::controle<talvane::ui::DBGrid>(es, "dbgSaida");
    operacao(es, TfrmControleEstoqueEntradaSaida::SaidaItens);
    novaLinha(es, gs, test::controle<QAction>(es, "actNovoSaida"), u("Luva"));
    digitaCelula(gs, "Qtd", u("20"));
    escolheColaborador(gs, u("Ana"));
    talvane::test::aperta(es, test::controle<QAction>(es, "actSalvarSaida"));
    EXPECT_TRUE(test::controle<QAction>(es, "actRemoverColaborador")->isEnabled());
    novaLinha(es, gs, test::controle<QAction>(es, "actNovoSaida"), u("Luva"));
    digitaCelula(gs, "Qtd", u("1"));
    escolheColaborador(gs, u("Ana"));
    talvane::test::aperta(es, test::controle<QAction>(es, "actSalvarSaida"));
    talvane::test::aperta(es, test::controle<QAction>(es, "actRemoverColaborador"));
    EXPECT_FALSE(test::controle<QAction>(es, "actRemoverColaborador")->isEnabled());
    msgs.clear();
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    talvane::test::clicaBotao(test::controle<QPushButton>(es, "btnProcessar"));
    EXPECT_FALSE(es->isVisible());
    EXPECT_TRUE(msgs.saw(u("Operações Realizadas com Sucesso.")));
    delete es;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItemOperacao WHERE Operacao = 'S' AND ColaboradorID IS NULL")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItemOperacao WHERE Operacao = 'S' AND ColaboradorID = %1").arg(ana)), 1);
    abre();
    ASSERT_TRUE(itens().locate(u("EstoqueItemID"), luva));
    EXPECT_EQ(itens().fieldByName(u("calcSaldoEstoque")).asLargeInt(), 2 + 1 + 5 - 21);

    // "&Cancelar" asks only when the entry grid holds rows: with issue rows
    // alone, even a half-typed one, it closes without a word. Each time the
    // window is opened anew, as the clerk opens it.
    const auto abreES = [&] {
        delete es;
        es = new TfrmControleEstoqueEntradaSaida(dm->sessao, nullptr);
        es->show();
        QApplication::setActiveWindow(es);
        ge = test::controle<talvane::ui::DBGrid>(es, "dbgEntrada");
        gs = test::controle<talvane::ui::DBGrid>(es, "dbgSaida");
    };
    es = nullptr;
    abreES();
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(es, "btnCancelar"));
    EXPECT_FALSE(es->isVisible());
    EXPECT_TRUE(msgs.texts().isEmpty());
    abreES();
    operacao(es, TfrmControleEstoqueEntradaSaida::SaidaItens);
    novaLinha(es, gs, test::controle<QAction>(es, "actNovoSaida"), u("Luva"));
    digitaCelula(gs, "Qtd", u("1"));
    talvane::test::aperta(es, test::controle<QAction>(es, "actSalvarSaida"));
    novaLinha(es, gs, test::controle<QAction>(es, "actNovoSaida"), u(""));
    talvane::test::clicaBotao(test::controle<QPushButton>(es, "btnCancelar"));
    EXPECT_FALSE(es->isVisible());
    EXPECT_TRUE(msgs.texts().isEmpty());
    // No issue row: the issue batch is refused with its own message. The row
    // typed and kept goes with "&Excluir" first.
    abreES();
    operacao(es, TfrmControleEstoqueEntradaSaida::SaidaItens);
    novaLinha(es, gs, test::controle<QAction>(es, "actNovoSaida"), u("Luva"));
    digitaCelula(gs, "Qtd", u("1"));
    talvane::test::aperta(es, test::controle<QAction>(es, "actSalvarSaida"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsSaida")->recordCount(), 1);
    msgs.answers.enqueue(true);
    talvane::test::aperta(es, test::controle<QAction>(es, "actExcluirSaida"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsSaida")->recordCount(), 0);
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(es, "btnProcessar"));
    EXPECT_TRUE(es->isVisible());
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário preencher ao menos um item para saída.")});
    // An entry row typed: the question comes, and No keeps the window.
    operacao(es, TfrmControleEstoqueEntradaSaida::EntradaItens);
    novaLinha(es, ge, test::controle<QAction>(es, "actNovoEntrada"), u("Luva"));
    digitaCelula(ge, "Qtd", u("1"));
    digitaCelula(ge, "ValorUnitario", u("3"));
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(es, "btnCancelar"));
    EXPECT_TRUE(es->isVisible());
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja cancelar a operação?\n\nAtenção: Os dados serão perdidos.")});
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->recordCount(), 1);
    delete es;
}

// The quantity typed into the open cell and the access keys: the cell is
// kept before "&Processar Operação" runs, so a refused quantity stops the
// batch with the window open (and "&Cancelar" after it stays usable), and
// a good one is the quantity written.
// "Novo" opens the new row's item list with the keyboard in it. A click on
// the row's quantity closes the list and puts the keys there: the item the
// clerk picked in the list by its first letters is taken, and the quantity
// typed next is the quantity; with no item picked the row's save says so.
TEST_P(Estoque, AClickOnTheQuantityTakesTheItemPickedAndTheQuantityTyped) {
    item(u("Bota"), 1);
    const int luva = item(u("Luva"), 1);
    auto* es = new TfrmControleEstoqueEntradaSaida(dm->sessao, nullptr);
    const std::unique_ptr<TfrmControleEstoqueEntradaSaida> dono(es);
    es->show();
    es->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(es));
    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(es, "dbgEntrada");
    auto& linhas = *test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada");
    struct Caso {
        const char* teclasNaLista;
        int item;
        const char* recusa;
    };
    for (const Caso& k : {Caso{"Lu", luva, nullptr}, Caso{"", 0, "Necessário selecionar um item."}}) {
        SCOPED_TRACE(k.teclasNaLista);
        talvane::test::aperta(es, test::controle<QAction>(es, "actNovoEntrada"));
        QPointer<QComboBox> lista;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
            lista = talvane::test::editorSobreACelula<QComboBox>(g, celula(g, "lkItem"));
            return lista && lista->view()->isVisible();
            },
            5000));
        if (*k.teclasNaLista) QTest::keyClicks(lista->view(), u(k.teclasNaLista));
        talvane::test::clicaCelula(g, celula(g, "Qtd"));
        QCoreApplication::processEvents();
        talvane::test::digitaNoFoco(g, u("5"));
        QTest::keyClick(talvane::test::focoEm(g), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(linhas.fieldByName(u("EstoqueItemID")).asInteger(), k.item);
        EXPECT_EQ(linhas.fieldByName(u("Qtd")).asInteger(), 5);
        digitaCelula(g, "ValorUnitario", u("2,5"));
        msgs.clear();
        talvane::test::aperta(es, test::controle<QAction>(es, "actSalvarEntrada"));
        EXPECT_EQ(msgs.texts(), k.recusa ? QStringList{u(k.recusa)} : QStringList())
            << msgs.texts().join(u("|")).toStdString();
        if (!k.recusa) continue;
        msgs.answers.enqueue(true);
        talvane::test::aperta(es, test::controle<QAction>(es, "actExcluirEntrada"));
    }
}

TEST_P(Estoque, QuantityTypedInTheCellGoesThroughTheChecksOfTheBatch) {
    const int luva = item(u("Luva"), 1);
    const auto movimentos = [&] { return conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItemOperacao")); };
    // A window with one kept entry row of 1 unit and the quantity cell opened by F2.
    const auto abreComLinha = [&]() -> TfrmControleEstoqueEntradaSaida* {
        auto* es = new TfrmControleEstoqueEntradaSaida(dm->sessao, nullptr);
        es->show();
        QApplication::setActiveWindow(es);
        novaLinha(es, test::controle<talvane::ui::DBGrid>(es, "dbgEntrada"), test::controle<QAction>(es, "actNovoEntrada"),
                  u("Luva"));
        digitaCelula(test::controle<talvane::ui::DBGrid>(es, "dbgEntrada"), "Qtd", u("1"));
        digitaCelula(test::controle<talvane::ui::DBGrid>(es, "dbgEntrada"), "ValorUnitario", u("2,5"));
        talvane::test::aperta(es, test::controle<QAction>(es, "actSalvarEntrada"));
        EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->isEditing());
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(es, "cdsEntrada")->fieldByName(u("Data")).asDate(), hoje);
        return es;
    };
    const auto digitaQtd = [](TfrmControleEstoqueEntradaSaida* es, const char* texto) {
        ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(es, "dbgEntrada");
        talvane::test::clicaCelula(g, g->model()->index(0, g->columnOfField(u("Qtd"))));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(texto));
    };

    QPointer<TfrmControleEstoqueEntradaSaida> es = abreComLinha();
    digitaQtd(es, "0");
    msgs.clear();
    talvane::test::teclaDeAcesso(es, Qt::Key_P);
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário adicionar uma quantidade maior que zero.")});
    EXPECT_EQ(movimentos(), 0);
    ASSERT_TRUE(es->isVisible());
    // The refused row is still the one being typed: cancelling keeps to the same check.
    msgs.clear();
    talvane::test::teclaDeAcesso(es, Qt::Key_C);
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário adicionar uma quantidade maior que zero.")});
    ASSERT_TRUE(es->isVisible());
    // A good quantity is the one written.
    digitaQtd(es, "7");
    msgs.clear();
    msgs.answers.enqueue(true);   // process?
    msgs.answers.enqueue(true);   // without observation?
    talvane::test::teclaDeAcesso(es, Qt::Key_P);
    EXPECT_TRUE(msgs.saw(u("Operações Realizadas com Sucesso.")));
    EXPECT_FALSE(es->isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EstoqueItemOperacao WHERE Qtd = 7 AND EstoqueItemID = %1").arg(luva)), 1);
    EXPECT_EQ(movimentos(), 1);
    delete es.data();

    // A quantity typed and then cancelled: the question, Yes, nothing written.
    es = abreComLinha();
    digitaQtd(es, "3");
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::teclaDeAcesso(es, Qt::Key_C);
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja cancelar a operação?\n\nAtenção: Os dados serão perdidos.")});
    EXPECT_FALSE(es->isVisible());
    EXPECT_EQ(movimentos(), 1);
    delete es.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, Estoque, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace

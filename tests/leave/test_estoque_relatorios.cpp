// Stock and protective-equipment printouts through their windows, checked on
// the recorded page texts: PPE expiry (status texts at 30 and 31 days, a later
// delivery replacing an earlier one, former employees left out by item but
// listed in the plain list, items without a useful life left out, the period), PPE delivery (the chosen pairs only),
// the PPE receipt and the uniform declaration, the movement report (the
// whole end day) and the below-minimum report.

#include "core/access/direitos.h"
#include "gerarelatorio.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "leave/estoque/estoque.h"
#include "leave/estoque/relatoriosestoque.h"
#include "leave/estoque/ufrmRelComprovanteEntregaEPISeleciona.h"
#include "leave/estoque/ufrmRelComprovanteEntregaUniformeSeleciona.h"
#include "leave/estoque/ufrmRelatorioEntregaEPI.h"
#include "leave/estoque/ufrmRelatorioEntregaEPISeleciona.h"
#include "leave/estoque/ufrmRelatorioVencimentoEPISeleciona.h"
#include "leave/estoque/ufrmRelatorioEstoqueAbaixoMinimo.h"
#include "leave/estoque/ufrmRelatorioEstoqueMinimo.h"
#include "moduletest.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;
using data::ClientDataSet;

namespace {

// Every text of every page, one string per page.
QStringList paginas(const report::Document& d) {
    QStringList out;
    for (int i = 0; i < d.pageCount(); ++i) out << d.pageTexts(i).join(QLatin1Char('\n'));
    return out;
}
QString tudo(const report::Document& d) { return paginas(d).join(QLatin1Char('\n')); }
// The quantity of the declaration's current item typed into its cell, as the
// user types it (the cell's editor, the digits, Enter).
void digitaQuantidade(TfrmRelComprovanteEntregaUniformeSeleciona& frm, const QString& qtd) {
    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(frm, "dbgItem");
    const QModelIndex i = g->model()->index(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recNo() - 1,
                                            g->columnOfField(QStringLiteral("icalcQtd")));
    ASSERT_TRUE(talvane::test::digitaNaCelula(g, i, qtd, talvane::test::Teclas::PorTecla));
}
// Every text placed, one entry each.
QStringList textos(const report::Document& d) {
    QStringList out;
    for (int i = 0; i < d.pageCount(); ++i) out << d.pageTexts(i);
    return out;
}

TEST(EstoqueRegras, ExpiryStatusTexts) {
    const QDate hoje(2026, 3, 15);
    struct Caso {
        int diasAtras, vida;
        int restantes;
        const char* texto;
    };
    const Caso casos[] = {
        {30, 30, 0, "Vence hoje"},
        {31, 30, -1, "Venceu há 1 dia(s)"},
        {100, 30, -70, "Venceu há 70 dia(s)"},
        {5, 30, 25, "Irá vencer em 25 dia(s)"},
        {0, 1, 1, "Irá vencer em 1 dia(s)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        const int r = leave::diasRestantesEPI(hoje.addDays(-k.diasAtras), k.vida, hoje);
        EXPECT_EQ(r, k.restantes);
        EXPECT_EQ(leave::statusVencimentoEPI(r), u(k.texto));
    }
    // The movement period takes the whole end day and nothing of the next.
    const leave::PeriodoRegistro p = leave::periodoRegistro(QDate(2026, 3, 1), QDate(2026, 3, 10));
    EXPECT_EQ(p.de, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(p.ate, QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
    EXPECT_EQ(leave::textoGeradoEm(QDateTime(QDate(2026, 3, 5), QTime(8, 7, 59))), u("Relatório Gerado Em: 05/03/2026 às 08:07"));
}

class RelatoriosEstoque : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        hoje = QDate::currentDate();
        const int grupo = int(testdata::grupoAcesso(c(), empresa).cria());
        const int eu = int(testdata::pessoa(c(), empresa).nome(u("Rita Souza")).com(u("Apelido"), u("Rita")).cria());
        usuario = int(testdata::usuario(c(), empresa, eu, grupo).nome(u("Rita Souza")).cria());
        dm->sessao.UsuarioID = usuario;
    }
    int pessoa(const QString& nome, bool ativo = true) {
        const int p = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        auto v = testdata::vinculo(c(), empresa, p);
        if (!ativo) v.rescisao(QDate(2023, 1, 1));
        v.cria();
        return p;
    }
    int epi(const QString& titulo, const QString& codigo, int vida) {
        return int(testdata::itemEstoque(c(), empresa).titulo(titulo).epi(codigo, vida).cria());
    }
    void saida(int item, int p, int qtd, const QDate& d) {
        testdata::movimentoEstoque(c(), item, 'S', qtd, d).colaborador(p).usuario(usuario).cria();
    }
    QDate hoje;
    int usuario = 0;
    ui::ScriptedMessages msgs;
};

// The last delivery of each PPE to each employee, judged by its useful life:
// the expired list, the expiring list in its period, both groupings; a former
// employee's delivery is left out by item (and from its total) and printed in
// the plain list.
TEST_P(RelatoriosEstoque, PpeExpiryThroughTheWindow) {
    const int ana = pessoa(u("Ana")), bruno = pessoa(u("Bruno")), carla = pessoa(u("Carla"));
    const int davi = pessoa(u("Davi"), false);
    const int luva = epi(u("Luva"), u("CA100"), 30);
    const int bota = epi(u("Bota"), u("CA200"), 0);   // no expiry: never listed
    saida(luva, ana, 1, hoje.addDays(-30));           // "Vence hoje"
    saida(luva, bruno, 1, hoje.addDays(-31));         // expired one day ago
    saida(luva, carla, 1, hoje.addDays(-40));         // replaced by the later one
    saida(luva, carla, 2, hoje.addDays(-5));
    saida(luva, davi, 1, hoje.addDays(-90));          // former employee
    saida(bota, bruno, 1, hoje.addDays(-900));

    TfrmRelatorioVencimentoEPISeleciona frm(dm->sessao, nullptr);
    frm.show();
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "gbPeriodo")->isVisibleTo(&frm));
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "rdgOrdenacao")->isEnabled());
    // Expired, by item, by the print command: the total counts the deliveries printed.
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(frm.relatorio, u("rvpVencimentoEPI_Item"));
    QString t = tudo(frm.documento);
    EXPECT_TRUE(t.contains(u("Total de entregas: 1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(u("Bruno"))) << t.toStdString();
    EXPECT_TRUE(t.contains(u("Venceu há 1 dia(s)")));
    for (const char* fora : {"Ana", "Carla", "Davi", "Bota", "Vence hoje", "Venceu há 60 dia(s)"})
        EXPECT_FALSE(t.contains(u(fora))) << fora;
    EXPECT_TRUE(t.contains(u("Relatório Gerado Em: ")));
    EXPECT_EQ(frm.totalLinhas, 2);
    // The same, as a plain list: the former employee is printed too.
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(TfrmRelatorioVencimentoEPISeleciona::Listagem));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    t = tudo(frm.documento);
    EXPECT_TRUE(t.contains(u("Total de entregas: 2")));
    EXPECT_TRUE(t.contains(u("Bruno")));
    EXPECT_TRUE(t.contains(u("Davi")));
    EXPECT_TRUE(t.contains(u("Venceu há 60 dia(s)")));
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(TfrmRelatorioVencimentoEPISeleciona::Item));

    // Expiring from today to today + 30, as a list by employee name.
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgTipo")->button(TfrmRelatorioVencimentoEPISeleciona::IraoVencer));
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(TfrmRelatorioVencimentoEPISeleciona::Listagem));
    EXPECT_TRUE(test::controle<QGroupBox>(frm, "gbPeriodo")->isVisibleTo(&frm));
    EXPECT_TRUE(test::controle<QGroupBox>(frm, "rdgOrdenacao")->isEnabled());
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgOrdenacao")->button(2));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), hoje);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpTermino")->date(), hoje.addDays(30));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(frm.relatorio, u("rvpVencimentoEPI_Lista"));
    t = tudo(frm.documento);
    EXPECT_TRUE(t.contains(u("Vence hoje")));
    EXPECT_TRUE(t.contains(u("Irá vencer em 25 dia(s)")));
    EXPECT_LT(t.indexOf(u("Ana")), t.indexOf(u("Carla")));
    for (const char* fora : {"Bruno", "Davi", "Venceu"}) EXPECT_FALSE(t.contains(u(fora))) << fora;
    EXPECT_EQ(frm.totalLinhas, 2);

    // "EPI Vencidas" puts the order back to its first choice.
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgTipo")->button(TfrmRelatorioVencimentoEPISeleciona::Vencidas));
    EXPECT_EQ(test::controle<QButtonGroup>(frm, "rdgOrdenacao")->checkedId(), 0);
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgTipo")->button(TfrmRelatorioVencimentoEPISeleciona::IraoVencer));

    // A start before today is refused with its message; a period that holds
    // no expiry (today + 10 .. + 20) prints nothing.
    msgs.clear();
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpInicio"), hoje.addDays(-1));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), hoje);
    EXPECT_EQ(msgs.texts(), QStringList{u("A data mínima possível de início é %1.").arg(hoje.toString(u("dd/MM/yyyy")))});
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpTermino"), hoje.addDays(20));
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpInicio"), hoje.addDays(10));
    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts().last(), u("Não há EPI com vencimento no período de data selecionado."));
}

// PPE delivery: employees with PPE, marks by double click, the two checks,
// and a report with the chosen pairs only, each delivery with its own date.
TEST_P(RelatoriosEstoque, PpeDeliveryPrintsTheChosenPairs) {
    const int ana = pessoa(u("Ana")), bruno = pessoa(u("Bruno"));
    const int ex = pessoa(u("Ex Colega"), false);
    pessoa(u("Sem EPI"));
    const int luva = epi(u("Luva"), u("CA100"), 30);
    const int mascara = epi(u("Máscara"), u("CA300"), 15);
    const int caneta = int(testdata::itemEstoque(c(), empresa).titulo(u("Caneta")).cria());
    saida(luva, ana, 1, QDate(2026, 1, 10));
    saida(luva, ana, 2, QDate(2026, 2, 20));          // another quantity: another row
    saida(luva, ana, 1, QDate(2026, 3, 1));           // the same quantity: its latest date
    saida(mascara, ana, 5, QDate(2026, 3, 2));
    saida(luva, bruno, 1, QDate(2026, 3, 3));
    saida(luva, ex, 1, QDate(2026, 3, 4));
    saida(caneta, ana, 1, QDate(2026, 3, 5));

    TfrmRelatorioEntregaEPISeleciona frm(dm->sessao, nullptr);
    frm.show();
    auto nomes = [&] {
        QStringList n;
        ClientDataSet& d = *test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador");
        for (d.first(); !d.eof(); d.next()) n << d.fieldByName(u("Nome")).asString();
        d.first();
        return n;
    };
    EXPECT_EQ(nomes(), (QStringList{u("Ana"), u("Bruno")}));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalColaborador")->text(), u("Total de 2 colaborador(es)  "));
    // Ana's PPE rows: two of the glove, one of the mask; no pen.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEPI")->recordCount(), 3);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalEPI")->text(), u("Total de 3 EPI  "));

    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar ao menos um colaborador.")});
    // A PPE marked under Bruno, whose own mark stays off, does not count.
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"), u("ColaboradorID"), bruno));
    talvane::test::duploClique(test::controle<talvane::ui::DBGrid>(frm, "dbgEPI"),
                               test::controle<talvane::ui::DBGrid>(frm, "dbgEPI")->model()->index(0, 1));
    ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                     u("ColaboradorID"), ana));
    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar algum EPI no(s) colaborador(es) selecionado(s).")});
    // The two glove rows of Ana, by a double click on each.
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"), u("ColaboradorID"), ana));
    for (int qtd : {1, 2}) {
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsEPI")
                        ->locate(QStringLiteral("EstoqueItemID;Qtd"), {luva, qtd}));
        const QRect r = test::controle<talvane::ui::DBGrid>(frm, "dbgEPI")
                            ->visualRect(
                                test::controle<talvane::ui::DBGrid>(frm, "dbgEPI")
                                    ->model()
                                    ->index(test::controle<talvane::data::ClientDataSet>(frm, "cdsEPI")->recNo() - 1, 1));
        QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(frm, "dbgEPI")->viewport(), Qt::LeftButton, {}, r.center());
    }
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")
                  ->fieldByName(u("icalcQtdSelecionado"))
                  .asInteger(),
              2);
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtBuscar"));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), "Bru");
    EXPECT_EQ(nomes(), QStringList{u("Bruno")});
    // The preview proposes the report's title as the file name, not an internal name.
    QString arquivo;
    msgs.dialogs[u("QPrintPreviewDialog")] = [&arquivo](QDialog* d) {
        arquivo = static_cast<QPrintPreviewDialog*>(d)->printer()->docName();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(arquivo, u("Relatório de Entrega de EPI"));
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtBuscar")->text().isEmpty());
    EXPECT_EQ(frm.ListaEPISelecionado, (leave::ParesEPI{{ana, luva}}));
    const QString t = tudo(frm.ultimo);
    EXPECT_TRUE(t.contains(u("Relatório de Entrega de EPI")));
    EXPECT_TRUE(t.contains(u("Ana")));
    EXPECT_TRUE(t.contains(u("01/03/2026")));      // the latest date of the quantity-1 deliveries
    EXPECT_TRUE(t.contains(u("20/02/2026")));
    EXPECT_FALSE(t.contains(u("10/01/2026")));
    EXPECT_TRUE(t.contains(u("Rita Souza")));      // the recording user
    for (const char* fora : {"Máscara", "Bruno", "Ex Colega", "Caneta"}) EXPECT_FALSE(t.contains(u(fora))) << fora;
}

// A user who may only consult the report still chooses whom and what to
// print: the lists kept in memory take his double clicks.
TEST_P(RelatoriosEstoque, PpeDeliveryAtConsultationLevel) {
    const int ana = pessoa(u("Ana"));
    const int luva = epi(u("Luva"), u("CA100"), 30);
    saida(luva, ana, 1, QDate(2026, 3, 1));
    test::permiteComando(dm->sessao, "actRelEntregaEPI", "frmRelatorioEntregaEPISeleciona", 1);
    TfrmRelatorioEntregaEPISeleciona frm(dm->sessao, nullptr);
    frm.show();
    QApplication::setActiveWindow(&frm);
    msgs.clear();
    for (ui::DBGrid* g :
         {test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"), test::controle<talvane::ui::DBGrid>(frm, "dbgEPI")}) {
        const QRect r = g->visualRect(g->model()->index(0, 0));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")
                  ->fieldByName(u("icalcQtdSelecionado"))
                  .asInteger(),
              1);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnGerar"), Qt::LeftButton);
    for (const char* recusa : {"somente leitura", "Nível de acesso insuficiente."})
        EXPECT_FALSE(msgs.saw(u(recusa))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(frm.ListaEPISelecionado, (leave::ParesEPI{{ana, luva}}));
    EXPECT_TRUE(tudo(frm.ultimo).contains(u("Ana")));
    dm->sessao.direitos = access::DireitosAcesso();
}

// The receipt: one page per chosen active employee. The declaration: the
// chosen items and quantities on every employee's page, marks kept across
// the filters, a quantity of 0 refused.
TEST_P(RelatoriosEstoque, ReceiptAndUniformDeclaration) {
    const int ana = pessoa(u("Ana Dias")), bruno = pessoa(u("Bruno Reis"));
    pessoa(u("Carla Nunes"));
    pessoa(u("Ex Colega"), false);
    testdata::documento(c(), ana).com(u("CPF"), u("12345678909")).com(u("CTPSNumero"), u("998877")).cria();
    const int roupas = int(testdata::categoriaEstoque(c(), empresa, u("Roupas")).cria());
    const int protecao = int(testdata::categoriaEstoque(c(), empresa, u("Proteção")).cria());
    testdata::categoriaEstoque(c(), empresa, u("Vazia")).cria();
    const int camisa = int(testdata::itemEstoque(c(), empresa).titulo(u("Camisa Polo")).categoria(roupas).cria());
    const int calca = int(testdata::itemEstoque(c(), empresa).titulo(u("Calça")).categoria(roupas).cria());
    const int luva = int(testdata::itemEstoque(c(), empresa).titulo(u("Luva")).epi(u("CA1"), 30).categoria(protecao).cria());
    testdata::itemEstoque(c(), empresa).titulo(u("Sem Categoria")).cria();

    {
        TfrmRelComprovanteEntregaEPISeleciona frm(dm->sessao, nullptr);
        frm.show();
        EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Total de 3 Colaborador(es)   "));
        msgs.clear();
        EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
        EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar ao menos um Colaborador.")});
        for (int p : {ana, bruno})
            ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                             u("ColaboradorID"), p));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtBuscar"));
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), "Carla"); // hidden by the search, still printed
        EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Total de 1 Colaborador(es)   "));
        msgs.clear();
        ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
        EXPECT_FALSE(msgs.saw(u("logotipo")));      // no notice for a company without logo
        const QStringList p = paginas(frm.documento);
        ASSERT_EQ(p.size(), 2);
        EXPECT_TRUE(p[0].contains(u("COMPROVANTE DE ENTREGA DE EPI (Equipamento de Proteção Individual)")));
        EXPECT_TRUE(p[0].contains(u("Colaborador: Ana Dias")));
        EXPECT_TRUE(p[1].contains(u("Colaborador: Bruno Reis")));
    }

    TfrmRelComprovanteEntregaUniformeSeleciona frm(dm->sessao, nullptr);
    frm.show();
    QStringList cats;
    for (int i = 0; i < test::controle<QComboBox>(frm, "cbxCategoria")->count(); ++i)
        cats << test::controle<QComboBox>(frm, "cbxCategoria")->itemText(i);
    EXPECT_EQ(cats, (QStringList{u("Todas Categorias"), u("Sem Categoria"), u("Proteção"), u("Roupas")}));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 3);
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxCategoria"), u("Sem Categoria"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 0);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblCategoria")->text(), u("Sem Categoria"));
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxCategoria"), u("Roupas"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalItens")->text(), u("Total de 2 itens  "));
    // Mark both clothes; the shirt goes out in 3.
    for (int it : {camisa, calca})
        ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgItem"),
                                                         u("EstoqueItemID"), it));
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgItem"), u("EstoqueItemID"), camisa));
    digitaQuantidade(frm, u("3"));
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxCategoria"), u("Todas Categorias"));
    talvane::test::marca(test::controle<QCheckBox>(frm, "chkRemoverEPI"));
    EXPECT_TRUE(test::controle<QCheckBox>(frm, "chkRemoverEPI")->font().bold());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->locate(u("EstoqueItemID"), luva));
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtProcurarItem"));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtProcurarItem"), "Cal");
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 1);

    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar ao menos um Colaborador.")});
    ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                     u("ColaboradorID"), ana));
    ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                     u("ColaboradorID"), bruno));
    // A quantity is printed as typed, 0 or negative too.
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgItem"), u("EstoqueItemID"), calca));
    digitaQuantidade(frm, u("-2"));
    msgs.clear();
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_TRUE(msgs.texts().isEmpty());
    const QStringList p = paginas(frm.documento);
    ASSERT_EQ(p.size(), 2);
    for (const QString& pg : p) {
        EXPECT_TRUE(pg.contains(u("DECLARAÇÃO DE USO E RECEBIMENTO DE UNIFORME PROFISSIONAL")));
        EXPECT_TRUE(pg.contains(u("Camisa Polo")));    // hidden by the search, still printed
        EXPECT_TRUE(pg.contains(u("Calça")));
        EXPECT_FALSE(pg.contains(u("Luva")));
    }
    EXPECT_TRUE(p[0].contains(u("Ana Dias")));
    EXPECT_TRUE(p[0].contains(u("CPF: 12345678909")));
    EXPECT_TRUE(p[0].contains(u("CTPS: 998877")));
    EXPECT_TRUE(p[1].contains(u("Bruno Reis")));
    EXPECT_TRUE(p[1].contains(u("3")));
    EXPECT_TRUE(p[0].split(QLatin1Char('\n')).contains(u("-2")));
}

// The uniform declaration's item grid by mouse and keys: a double click on
// the title marks the item, a double click on "Qtd Entrega" opens the
// quantity and leaves the mark alone, and the quantity typed there is the one
// "&Gerar Declaração" prints.
TEST_P(RelatoriosEstoque, UniformQuantityTypedInTheCellIsPrinted) {
    const int ana = pessoa(u("Ana Dias"));
    const int roupas = int(testdata::categoriaEstoque(c(), empresa, u("Roupas")).cria());
    const int camisa = int(testdata::itemEstoque(c(), empresa).titulo(u("Camisa Polo")).categoria(roupas).cria());
    TfrmRelComprovanteEntregaUniformeSeleciona frm(dm->sessao, nullptr);
    frm.show();
    QApplication::setActiveWindow(&frm);
    ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                     u("ColaboradorID"), ana));

    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(frm, "dbgItem");
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 1);
    const auto celula = [&](const char* campo) { return g->model()->index(0, g->columnOfField(u(campo))); };
    const auto marcado = [&] {
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->locate(u("EstoqueItemID"), camisa));
        return test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->fieldByName(u("icalcSelecionado")).asBoolean();
    };
    talvane::test::duploClique(g, celula("Titulo"));
    ASSERT_TRUE(marcado());
    talvane::test::duploClique(g, celula("icalcQtd"));
    EXPECT_TRUE(marcado());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, g);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("7"));
    msgs.clear();
    talvane::test::teclaDeAcesso(&frm, Qt::Key_G);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    const QStringList t = textos(frm.documento);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(u("Camisa Polo")));
    EXPECT_TRUE(t.contains(u("7")));
    EXPECT_FALSE(t.contains(u("1")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->fieldByName(u("icalcQtd")).asInteger(), 7);
}

// "&Gerar Declaração" collects the marks over the whole item list and then
// finds the current rows again under the filter shown: the item the user
// stood on stays current, the employee too; back in the window after another
// one, the item filter still holds.
TEST_P(RelatoriosEstoque, UniformDeclarationKeepsTheCurrentRowsAfterCollectingTheMarks) {
    const int ana = pessoa(u("Ana Dias"));
    const int bruno = pessoa(u("Bruno Reis"));
    const int roupas = int(testdata::categoriaEstoque(c(), empresa, u("Roupas")).cria());
    testdata::itemEstoque(c(), empresa).titulo(u("Bota")).categoria(roupas).cria();
    testdata::itemEstoque(c(), empresa).titulo(u("Calça Jeans")).categoria(roupas).cria();
    const int camisa = int(testdata::itemEstoque(c(), empresa).titulo(u("Camisa Polo")).categoria(roupas).cria());
    TfrmRelComprovanteEntregaUniformeSeleciona frm(dm->sessao, nullptr);
    frm.show();
    QApplication::setActiveWindow(&frm);
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtProcurarItem"));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtProcurarItem"), u("ca"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 2);
    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(frm, "dbgItem");
    const int titulo = g->columnOfField(u("Titulo"));
    for (int linha : {0, 1}) talvane::test::duploClique(g, g->model()->index(linha, titulo));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->fieldByName(u("EstoqueItemID")).asInteger(),
              camisa);
    ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                     u("ColaboradorID"), ana));
    ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                     u("ColaboradorID"), bruno));
    msgs.clear();
    talvane::test::teclaDeAcesso(&frm, Qt::Key_G);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    const QStringList t = textos(frm.documento);
    EXPECT_TRUE(t.contains(u("Camisa Polo")));
    EXPECT_TRUE(t.contains(u("Calça Jeans")));
    EXPECT_FALSE(t.contains(u("Bota")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->fieldByName(u("EstoqueItemID")).asInteger(),
              camisa);
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->fieldByName(u("ColaboradorID")).asInteger(),
        bruno);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 2);

    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QApplication::setActiveWindow(&frm);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 2);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalItens")->text(), u("Total de 2 itens  "));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->fieldByName(u("EstoqueItemID")).asInteger(),
              camisa);
}

// The movement report: the period on the recording moment with the whole end
// day, marks hidden by the category still reported, the empty cases; and the
// below-minimum report.
// The employee list both declarations share: its search caption, the name
// search with the count under the grid, "Limpar", and the double click mark.
TEST_P(RelatoriosEstoque, DeclarationEmployeeListSearchesCountsAndMarks) {
    pessoa(u("Ana Dias"));
    pessoa(u("Bruno Reis"));
    pessoa(u("Carla Nunes"));
    pessoa(u("Ex Colega"), false);
    TfrmRelComprovanteEntregaEPISeleciona epi(dm->sessao, nullptr);
    TfrmRelComprovanteEntregaUniformeSeleciona uniforme(dm->sessao, nullptr);
    struct Caso {
        QWidget* janela;
        data::ClientDataSet* dados;
        QLineEdit* busca;
        QLabel* total;
        ui::DBGrid* grade;
        QString rotulo;
        int larguraNome;
    };
    const QList<Caso> casos = {{&epi, test::controle<talvane::data::ClientDataSet>(epi, "cdsColaborador"),
                                test::controle<QLineEdit>(epi, "edtBuscar"), test::controle<QLabel>(epi, "lblTotal"),
                                test::controle<talvane::ui::DBGrid>(epi, "dbgColaborador"), u("Procurar por nome:"), 380},
                               {&uniforme, test::controle<talvane::data::ClientDataSet>(uniforme, "cdsColaborador"),
                                test::controle<QLineEdit>(uniforme, "edtBuscar"),
                                test::controle<QLabel>(uniforme, "lblTotal"),
                                test::controle<talvane::ui::DBGrid>(uniforme, "dbgColaborador"), u("Procurar:"), 300}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.janela->objectName().toStdString());
        k.janela->show();
        QStringList rotulos;
        for (QLabel* l : k.janela->findChildren<QLabel*>()) rotulos << l->text();
        EXPECT_TRUE(rotulos.contains(k.rotulo));
        ASSERT_EQ(k.grade->columns().size(), 2);
        EXPECT_EQ(k.grade->columns()[1].width, k.larguraNome);
        EXPECT_EQ(k.total->text(), u("Total de 3 Colaborador(es)   "));

        talvane::test::clicaNoCampo(k.busca);
        QTest::keyClicks(k.busca, "reis");
        EXPECT_EQ(k.total->text(), u("Total de 1 Colaborador(es)   "));
        EXPECT_EQ(k.dados->fieldByName(u("Nome")).asString(), u("Bruno Reis"));
        ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(k.grade, u("Nome"), u("Bruno Reis")));
        EXPECT_TRUE(k.dados->fieldByName(u("icalcSelecionado")).asBoolean());
        ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(k.grade, u("Nome"), u("Bruno Reis")));
        EXPECT_FALSE(k.dados->fieldByName(u("icalcSelecionado")).asBoolean());

        auto* limpar = k.janela->findChild<QPushButton*>(u("btnLimpar"));
        ASSERT_NE(limpar, nullptr);
        QTest::mouseClick(limpar, Qt::LeftButton);
        EXPECT_TRUE(k.busca->text().isEmpty());
        EXPECT_EQ(k.total->text(), u("Total de 3 Colaborador(es)   "));
    }
}

TEST_P(RelatoriosEstoque, MovementAndBelowMinimumReports) {
    const int ana = pessoa(u("Ana"));
    const int cat = int(testdata::categoriaEstoque(c(), empresa, u("Ferramentas")).cria());
    const int martelo = int(testdata::itemEstoque(c(), empresa).titulo(u("Martelo")).minimo(1).patrimonio(u("PT-9")).categoria(cat).cria());
    const int luva = int(testdata::itemEstoque(c(), empresa).titulo(u("Luva")).minimo(10).cria());
    const int cinto = int(testdata::itemEstoque(c(), empresa).titulo(u("Cinto")).minimo(1).cria());
    const QDate fim = hoje.addDays(-2);
    // Recorded in the last half minute of the end day: inside.
    testdata::movimentoEstoque(c(), martelo, 'E', 4, fim).registradoEm(QDateTime(fim, QTime(23, 59, 30))).usuario(usuario)
        .obs(u("Nota 123")).cria();
    // Recorded the next day: outside.
    testdata::movimentoEstoque(c(), martelo, 'S', 1, fim).registradoEm(QDateTime(fim.addDays(1), QTime(0, 0, 0))).cria();
    // Recorded today for a movement dated last month: the recording moment counts.
    testdata::movimentoEstoque(c(), luva, 'S', 2, hoje.addMonths(-1)).registradoEm(QDateTime(hoje, QTime(9, 0))).colaborador(ana).cria();
    testdata::movimentoEstoque(c(), luva, 'S', 1, hoje).registradoEm(QDateTime(hoje, QTime(10, 0))).cria();

    TfrmRelatorioEstoqueMinimo frm(dm->sessao, nullptr);
    frm.show();
    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    // The logo notice comes first (the company has none), then the refusal.
    EXPECT_EQ(msgs.texts().size(), 2);
    EXPECT_EQ(msgs.texts().last(), u("Necessario Selecionar Pelo Menos um Item"));
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSelecionarTodos"), Qt::LeftButton);
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxCategoria"), u("Ferramentas"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->fieldByName(u("Titulo")).asString(),
              u("PT-9 - Martelo"));

    // Period ending on `fim`: only the hammer's entry.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpTermino"), fim);
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpInicio"), fim.addDays(-3));
    talvane::test::clicaCaixa(test::controle<QCheckBox>(frm, "chkDetalhes"));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    QString t = tudo(frm.documento);
    EXPECT_TRUE(t.contains(u("PT-9 - Martelo"))) << t.toStdString();
    EXPECT_TRUE(textos(frm.documento).contains(u("Entrada")));
    EXPECT_FALSE(textos(frm.documento).contains(u("Saída")));
    EXPECT_TRUE(t.contains(u("Obs.: Nota 123")));
    EXPECT_TRUE(textos(frm.documento).contains(u("Rita")));
    EXPECT_FALSE(t.contains(u("Luva")));
    // Marks survive the report, also of items it left out; the category filter stays.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItem")->recordCount(), 1);
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxCategoria"),
                                  test::controle<QComboBox>(frm, "cbxCategoria")->itemText(0));
    for (ClientDataSet& d = *test::controle<talvane::data::ClientDataSet>(frm, "cdsItem"); !d.eof(); d.next())
        EXPECT_TRUE(d.fieldByName(u("icalcSelecionado")).asBoolean());

    // Today only, issues: the glove's movement dated last month is in; "-" for no employee.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpTermino"), hoje);
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpInicio"), hoje);
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgOperacao")->button(2));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    t = tudo(frm.documento);
    EXPECT_TRUE(t.contains(u("Luva")));
    EXPECT_TRUE(t.contains(hoje.addMonths(-1).toString(u("dd/MM/yyyy"))));
    EXPECT_TRUE(textos(frm.documento).contains(u("Ana")));
    EXPECT_TRUE(textos(frm.documento).contains(u(" - ")));   // the issue without employee
    EXPECT_FALSE(t.contains(u("Martelo")));
    // Entries only, today: none.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgOperacao")->button(1));
    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts().last(), u("Não há Nenhuma Operação com estas Configurações"));

    // Below minimum: the glove (-3 < 10) and the belt without movement (empty date).
    {
        msgs.clear();
        TfrmRelatorioEstoqueAbaixoMinimo abaixo(dm->sessao, nullptr);
        ASSERT_TRUE(abaixo.gerado);
        EXPECT_EQ(abaixo.Total, u("Total de 2 Itens Abaixo do Estoque Mínimo"));
        t = tudo(abaixo.documento);
        EXPECT_TRUE(t.contains(u("Luva")));
        EXPECT_TRUE(t.contains(u("Cinto")));
        EXPECT_TRUE(t.contains(hoje.toString(u("dd/MM/yyyy"))));
        EXPECT_FALSE(t.contains(u("Martelo")));
    }
    // None below: the notice, nothing printed, no error.
    testdata::movimentoEstoque(c(), luva, 'E', 20, hoje).cria();
    testdata::movimentoEstoque(c(), cinto, 'E', 1, hoje).cria();
    msgs.clear();
    TfrmRelatorioEstoqueAbaixoMinimo nada(dm->sessao, nullptr);
    EXPECT_FALSE(nada.gerado);
    EXPECT_EQ(msgs.texts().last(), u("Não Há Nenhum Item Abaixo do Estoque Mínimo"));
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
}

// "Início:" typed digit by digit: the rules of the start wait for the date
// to be finished, so the values the digits pass through move nothing and
// raise no box; a finished start before today is still refused.
TEST_P(RelatoriosEstoque, PpeExpiryStartTypedDigitByDigit) {
    TfrmRelatorioVencimentoEPISeleciona frm(dm->sessao, nullptr);
    frm.show();
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgTipo")->button(TfrmRelatorioVencimentoEPISeleciona::IraoVencer));
    const QDate termino = test::controle<QDateEdit>(frm, "dtpTermino")->date();
    const QDate mes = hoje.addMonths(1);
    const QDate alvo(mes.year(), mes.month(), 5);   // 05/01/2027 on 17/12/2026
    msgs.clear();
    talvane::test::digitaData(test::controle<QDateEdit>(frm, "dtpInicio"), alvo.toString(u("ddMMyyyy")));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), alvo);
    QTest::keyClick(test::controle<QDateEdit>(frm, "dtpInicio"), Qt::Key_Tab);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), alvo);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpTermino")->date(), std::max(termino, alvo));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();

    // A start before today, finished by leaving the field: refused once, today put back.
    const QDate ontem = hoje.addDays(-1);
    talvane::test::digitaData(test::controle<QDateEdit>(frm, "dtpInicio"), ontem.toString(u("ddMMyyyy")));
    QTest::keyClick(test::controle<QDateEdit>(frm, "dtpInicio"), Qt::Key_Tab);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), hoje);
    EXPECT_EQ(msgs.texts(), QStringList{u("A data mínima possível de início é %1.").arg(hoje.toString(u("dd/MM/yyyy")))});
}

INSTANTIATE_TEST_SUITE_P(Engines, RelatoriosEstoque, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

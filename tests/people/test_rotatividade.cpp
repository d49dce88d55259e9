// Turnover: the month ranges (31st start, same-day period), the listing's rows
// and totals (only terminations, admissions later terminated, the branch
// filter), the monthly layout (months without rows print nothing), the
// selection window's precheck and the charts (calendar months, averages over
// the months plotted, terminations without cost, pictures removed).

#include "core/report/layoutcheck.h"
#include "core/report/output.h"
#include "controle.h"
#include "core/ui/Utils.h"
#include "empresa_fixture.h"
#include "people/rotatividade/rotatividade.h"
#include "people/rotatividade/ufrmGraficoRotatividade.h"
#include "people/rotatividade/ufrmRelatorioRotatividadeColaboradorSeleciona.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"
#include "moduletest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace talvane;
using people::FiltroRotatividade;
using talvane::test::clicaAba;
using talvane::test::clicaCaixa;
using talvane::test::guardaImagem;
using talvane::test::guardaPdf;
using talvane::test::imagensLigadas;
using talvane::test::retrato;
using talvane::test::dm;

namespace {

TEST(RotatividadeMeses, FaixasDoPeriodo) {
    using F = std::vector<std::pair<QDate, QDate>>;
    EXPECT_EQ(people::mesesDoPeriodo(QDate(2026, 1, 31), QDate(2026, 3, 15)),
              (F{{QDate(2026, 1, 31), QDate(2026, 1, 31)}, {QDate(2026, 2, 1), QDate(2026, 2, 28)},
                 {QDate(2026, 3, 1), QDate(2026, 3, 15)}}));
    EXPECT_EQ(people::mesesDoPeriodo(QDate(2026, 5, 7), QDate(2026, 5, 7)), (F{{QDate(2026, 5, 7), QDate(2026, 5, 7)}}));
    EXPECT_EQ(people::mesesDoPeriodo(QDate(2026, 5, 10), QDate(2026, 5, 20)), (F{{QDate(2026, 5, 10), QDate(2026, 5, 20)}}));
    EXPECT_TRUE(people::mesesDoPeriodo(QDate(2026, 5, 10), QDate(2026, 5, 9)).empty());
}

class Rotatividade : public talvane::test::EmpresaTest {
protected:
    int vinculo(const QString& nome, const QDate& adm, const QDate& resc = {}, double custo = 0, const QVariant& filial = {}) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).filial(filial).cria());
        auto v = testdata::vinculo(c(), empresa, id).admissao(adm).rescisao(resc);
        v.com(QStringLiteral("ValorDemissao"), custo);
        v.cria();
        c().close();
        return id;
    }
    people::Rotatividade le(const QDate& de, const QDate& ate, int filialID = 0) {
        auto r = people::leRotatividade(c(), FiltroRotatividade{empresa, filialID}, de, ate);
        c().close();
        return r;
    }
    // The date typed into the picker as the user types it (a click at its
    // start, then the digits), and the field left with Tab, which ends the edit.
    static void digitaData(QDateEdit* campo, const QDate& d) {
        talvane::test::digitaData(campo, d.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_EQ(campo->date(), d) << campo->objectName().toStdString();
    }
    static void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(Rotatividade, ListagemSoRescisoesEAdmitidosDepoisDemitidos) {
    vinculo(u("Antigo"), QDate(2020, 2, 3), QDate(2026, 3, 10), 1500.5);
    vinculo(u("Novo"), QDate(2026, 3, 2), QDate(2026, 3, 20), 0);   // admitted and terminated in the period
    vinculo(u("Fica"), QDate(2021, 1, 1));
    // Only terminations in February? none; March: two terminations, one admission.
    auto r = le(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(r.admitidos.size(), 1u);
    EXPECT_EQ(r.admitidos[0].Nome, u("Novo"));
    ASSERT_EQ(r.demitidos.size(), 2u);
    EXPECT_EQ(r.demitidos[0].Nome, u("Novo"));   // newest admission first
    EXPECT_EQ(r.demitidos[0].calcTitulo(), u("Nenhum"));
    EXPECT_DOUBLE_EQ(r.custo(), 1500.5);

    const int quadro = people::quadroAtual(c(), {empresa, 0});
    EXPECT_EQ(quadro, 1);
    report::Document d = people::relatorioRotatividadeLista(r, quadro, QDate(2026, 3, 1), QDate(2026, 3, 31), QImage());
    QString t = d.allText();
    EXPECT_TRUE(t.contains(u("Período de 01/03/2026 à 31/03/2026")));
    EXPECT_TRUE(t.contains(u("Admitido(s):")));
    EXPECT_TRUE(t.contains(u("R$ 1.500,50")));
    EXPECT_TRUE(t.contains(u("R$ 0,00")));

    // Terminations only: no admitted heading; the totals show 0 admitted.
    r = le(QDate(2026, 3, 10), QDate(2026, 3, 31));
    EXPECT_TRUE(r.admitidos.empty());
    d = people::relatorioRotatividadeLista(r, quadro, QDate(2026, 3, 10), QDate(2026, 3, 31), QImage());
    const QStringList p = d.pageTexts(0);
    EXPECT_FALSE(p.contains(u("Admitido(s):")));
    EXPECT_TRUE(p.contains(u("Demitido(s)")));
    const int i = p.indexOf(u("Admitido:"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(p.value(i + 1), u("0"));
}

// The terminated list of both layouts, as recorded for the preview and the
// PDF: every heading of a column apart from the next, on paper and on the
// screen; the grouped layout's length of service is "Tempo de Casa".
TEST_F(Rotatividade, CabecalhosDosDemitidosSeparadosNasDuasDisposicoes) {
    vinculo(u("Mar"), QDate(2024, 3, 5), QDate(2026, 3, 25), 3456.78);
    const people::Rotatividade r = le(QDate(2026, 3, 1), QDate(2026, 3, 31));
    const report::Document lista = people::relatorioRotatividadeLista(r, 1, QDate(2026, 3, 1), QDate(2026, 3, 31), QImage());
    const report::Document mes = people::relatorioRotatividadeMensal({{QDate(2026, 3, 1), r}}, 1, QImage());
    guardaPdf(lista, u("rotatividade-demitidos-lista"));
    guardaPdf(mes, u("rotatividade-demitidos-mes"));
    for (const auto& [nome, doc, tempo] :
         {std::tuple{"lista", &lista, "Tempo de Empresa"}, {"por mês", &mes, "Tempo de Casa"}}) {
        SCOPED_TRACE(nome);
        const QStringList p = doc->pageTexts(0);
        for (const char* cabecalho : {"Data Admissão", "Data Rescisão", tempo, "Custo da Rescisão"})
            EXPECT_TRUE(p.contains(QString::fromUtf8(cabecalho))) << cabecalho;
        QStringList faltas;
        for (const report::LayoutFault& f : report::layoutFaults(*doc)) faltas << f.describe();
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u("\n")).toStdString();
    }
    EXPECT_FALSE(mes.pageTexts(0).contains(u("Tempo de Empresa")));
}

TEST_F(Rotatividade, FiltroDeFilial) {
    const int filialA = filial(u("Filial A"));
    vinculo(u("Na Matriz"), QDate(2026, 4, 2), {}, 0, empresa);
    vinculo(u("Na Filial"), QDate(2026, 4, 3), {}, 0, filialA);
    vinculo(u("Sem Filial"), QDate(2026, 4, 4));
    auto nomes = [&](int f) {
        QStringList n;
        for (const auto& l : le(QDate(2026, 4, 1), QDate(2026, 4, 30), f).admitidos) n << l.Nome;
        n.sort();
        return n;
    };
    EXPECT_EQ(nomes(0), (QStringList{u("Na Filial"), u("Na Matriz"), u("Sem Filial")}));
    EXPECT_EQ(nomes(empresa), (QStringList{u("Na Matriz")}));
    EXPECT_EQ(nomes(filialA), (QStringList{u("Na Filial")}));
}

TEST_F(Rotatividade, AgrupadoPorMes) {
    vinculo(u("Jan"), QDate(2026, 1, 31));
    vinculo(u("Mar"), QDate(2026, 3, 5), QDate(2026, 3, 25), 300);
    std::vector<std::pair<QDate, people::Rotatividade>> meses;
    for (const auto& [de, ate] : people::mesesDoPeriodo(QDate(2026, 1, 31), QDate(2026, 3, 31)))
        meses.emplace_back(de, le(de, ate));
    ASSERT_EQ(meses.size(), 3u);
    const report::Document d = people::relatorioRotatividadeMensal(meses, 1, QImage());
    const QString t = d.allText();
    EXPECT_TRUE(t.contains(u("Janeiro de 2026")));
    EXPECT_FALSE(t.contains(u("Fevereiro de 2026")));   // a month without rows prints nothing
    EXPECT_TRUE(t.contains(u("Março de 2026")));
    EXPECT_TRUE(t.contains(u("Totais do mês:")));
    EXPECT_TRUE(t.contains(u("R$ 300,00")));
    EXPECT_TRUE(t.contains(u("Rotatividade de Colaboradores")));
    EXPECT_EQ(t.count(u("Totais do mês:")), 2);
}

TEST_F(Rotatividade, SelecaoRecusaPeriodoVazioEAceitaAdmitidosDepoisDemitidos) {
    vinculo(u("Passou"), QDate(2026, 2, 2), QDate(2026, 5, 5), 10);
    TfrmRelatorioRotatividadeColaboradorSeleciona w(dm->sessao);
    w.show();
    EXPECT_EQ(test::controle<QComboBox>(w, "dblkFilial")->itemText(0), u("Todos"));
    EXPECT_EQ(test::controle<QComboBox>(w, "dblkFilial")->itemText(1), u("Matriz Exemplo"));
    retrato(&w, u("janela_rotatividade"));
    digitaData(test::controle<QDateEdit>(w, "dtpTermino"), QDate(2026, 1, 31));
    digitaData(test::controle<QDateEdit>(w, "dtpInicio"), QDate(2026, 1, 1));
    clica(test::controle<QPushButton>(w, "btnGerar"));
    EXPECT_TRUE(msgs.saw(u("Não há nenhum registro de admissão/rescisão no período de data selecionado.")));
    // February: the admission was later terminated, and the listing prints it.
    msgs.clear();
    digitaData(test::controle<QDateEdit>(w, "dtpTermino"), QDate(2026, 2, 28));
    digitaData(test::controle<QDateEdit>(w, "dtpInicio"), QDate(2026, 2, 1));
    clica(test::controle<QPushButton>(w, "btnGerar"));
    EXPECT_FALSE(msgs.saw(u("Não há nenhum registro")));
    EXPECT_TRUE(w.documento().allText().contains(u("Passou")));
    // Dates: a start after the end moves the end.
    digitaData(test::controle<QDateEdit>(w, "dtpInicio"), QDate(2026, 3, 10));
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpTermino")->date(), QDate(2026, 3, 10));
    guardaPdf(w.documento(), u("rotatividade"));
    clicaCaixa(test::controle<QRadioButton>(w, "rgO1"));
    ASSERT_TRUE(test::controle<QRadioButton>(w, "rgO1")->isChecked());
    digitaData(test::controle<QDateEdit>(w, "dtpInicio"), QDate(2026, 1, 1));
    digitaData(test::controle<QDateEdit>(w, "dtpTermino"), QDate(2026, 6, 30));
    msgs.clear();
    clica(test::controle<QPushButton>(w, "btnGerar"));
    // Without a logo the monthly layout is abandoned after the notice.
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo")));
    EXPECT_EQ(w.documento().pageCount(), 0);
}

// "Data de Término:" typed digit by digit: the values the digits pass
// through (a month 0 before the start) do not move the start; the finished
// end does, when it lies before it.
TEST_F(Rotatividade, TerminoDigitadoNaoMexeNoInicio) {
    TfrmRelatorioRotatividadeColaboradorSeleciona w(dm->sessao);
    w.show();
    const QDate inicio = test::controle<QDateEdit>(w, "dtpInicio")->date();
    const QDate mes = test::controle<QDateEdit>(w, "dtpTermino")->date().addMonths(1);
    const QDate alvo(mes.year(), mes.month(), 15);   // 15/01/2027 on 17/12/2026
    talvane::test::digitaData(test::controle<QDateEdit>(w, "dtpTermino"), alvo.toString(u("ddMMyyyy")));
    QTest::keyClick(test::controle<QDateEdit>(w, "dtpTermino"), Qt::Key_Tab);
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpTermino")->date(), alvo);
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpInicio")->date(), inicio);

    const QDate antes = inicio.addDays(-3);
    talvane::test::digitaData(test::controle<QDateEdit>(w, "dtpTermino"), antes.toString(u("ddMMyyyy")));
    QTest::keyClick(test::controle<QDateEdit>(w, "dtpTermino"), Qt::Key_Return);
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpTermino")->date(), antes);
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpInicio")->date(), antes);
}

TEST_F(Rotatividade, GraficosMesesCalendarioMediasESemCusto) {
    vinculo(u("A"), QDate(2026, 1, 31));
    vinculo(u("B"), QDate(2026, 3, 14), QDate(2026, 3, 15), 0);   // terminated without cost
    vinculo(u("C"), QDate(2025, 5, 1), QDate(2026, 3, 2), 900);
    auto s = people::serieRotatividade(c(), empresa, QDate(2026, 1, 31), QDate(2026, 3, 15));
    c().close();
    ASSERT_EQ(s.meses.size(), 3u);                        // the month of "Até:" is plotted
    EXPECT_EQ(s.meses[2].mes, QDate(2026, 3, 1));
    EXPECT_EQ(s.meses[0].admitidos, 1);
    EXPECT_EQ(s.meses[1].admitidos + s.meses[1].demitidos, 0);   // a month without rows
    EXPECT_EQ(s.meses[2].demitidos, 2);
    EXPECT_DOUBLE_EQ(s.meses[2].custo, 900);
    EXPECT_DOUBLE_EQ(s.media(s.totalAdmitidos()), 2.0 / 3.0);   // over the months plotted

    s = people::serieRotatividade(c(), empresa, QDate(2026, 3, 15), QDate(2026, 3, 15));
    c().close();
    ASSERT_EQ(s.meses.size(), 1u);
    EXPECT_EQ(s.meses[0].demitidos, 2);

    TfrmGraficoRotatividade w(dm->sessao);
    w.show();
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpDe")->date(), test::controle<QDateEdit>(w, "dtpAte")->date().addMonths(-12));
    digitaData(test::controle<QDateEdit>(w, "dtpAte"), QDate(2026, 3, 15));
    digitaData(test::controle<QDateEdit>(w, "dtpDe"), QDate(2026, 1, 31));
    clica(test::controle<QPushButton>(w, "btnCalcular"));
    EXPECT_EQ(w.serie().meses.size(), 3u);
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal1")->text(), u("Total de Demissões: 2"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal2")->text(), u("Total de Custo: R$ 900,00"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblMedia2")->text(), u("Média de custos em demissões: R$ 300,00"));
    const auto spec = w.spec(2);
    EXPECT_EQ(spec.categories, (QStringList{u("Janeiro"), u("Fevereiro"), u("Março")}));
    EXPECT_EQ(spec.series[0].values, (QList<double>{0, 0, 900}));
    clicaCaixa(test::controle<QRadioButton>(w, "rg1"));
    EXPECT_EQ(w.spec(0).kind, chart::ChartKind::Bar);
    // "Até:" less than a month after "De:" moves "De:".
    digitaData(test::controle<QDateEdit>(w, "dtpAte"), QDate(2026, 2, 10));
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpDe")->date(), QDate(2026, 1, 10));
    digitaData(test::controle<QDateEdit>(w, "dtpDe"), QDate(2026, 1, 31));
    digitaData(test::controle<QDateEdit>(w, "dtpAte"), QDate(2026, 3, 15));
    clica(test::controle<QPushButton>(w, "btnCalcular"));

    // The printout's pictures go to a temporary folder of this test's own, so
    // that other tests running beside it cannot add pictures to the count.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray tmpdirAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const auto restaura = qScopeGuard([&] {
        if (tmpdirAntes.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", tmpdirAntes);
    });
    const QStringList antes = QDir(PastaTemporaria()).entryList({QStringLiteral("c*.png")});
    auto* imprimirTodos = w.findChild<QPushButton*>(QStringLiteral("btnImprimirT"));
    ASSERT_NE(imprimirTodos, nullptr);
    clica(imprimirTodos);
    ASSERT_EQ(w.documento().pageCount(), 3);
    EXPECT_EQ(w.documento().orientation(), report::Orientation::Landscape);
    EXPECT_TRUE(w.documento().pageTexts(2).contains(u("Custos")));
    EXPECT_TRUE(w.documento().pageTexts(2).contains(u("R$ 900,00")));
    EXPECT_EQ(QDir(PastaTemporaria()).entryList({QStringLiteral("c*.png")}), antes);   // pictures removed
    // The chart of one page printed from its own button, on its page.
    clicaAba(test::controle<QTabWidget>(w, "pgc"), 1);
    clica(test::controle<QPushButton>(w, "btnImprimir1"));
    EXPECT_EQ(w.documento().pageCount(), 1);
    retrato(&w, u("janela_graficos"));
    if (imagensLigadas()) {
        guardaImagem(chart::renderChart(w.spec(0), QSize(900, 450)), u("grafico_admitidos"));
        guardaImagem(chart::renderChart(w.spec(2), QSize(900, 450)), u("grafico_custos"));
        clica(imprimirTodos);
        guardaPdf(w.documento(), u("graficos"));
    }
}

} // namespace

// The employee statement: the teams text, the basic block ("Nenhum" position
// and level, tenure or " - ", real age around the birthday), the birthplace
// from the record, the employment rows with the open one last, the analysis
// marks, the occurrence and director rules, section titles, one person per
// page, and the window (lists, ticks, team list, gated sub-section, message).

#include "core/report/output.h"
#include "controle.h"
#include "core/utils/utils_date.h"
#include "empresa_fixture.h"
#include "people/relatorios/extratoColaborador.h"
#include "people/relatorios/ufrmExtratoColaborador.h"
#include "imagens.h"
#include "texto.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace talvane;
using talvane::test::dm;
using people::SecoesExtrato;

namespace {

// The flag beside a team name says whether the person leads it. The names are mostly given in
// reverse, which shows that the text is sorted by team name and not by the "Líder da" prefix: C, B
// as leader and A give A, then B with the prefix, then C. The last separator is "e", the earlier
// ones are commas.
TEST(ExtratoEquipes, TextoDasEquipes) {
    struct Caso {
        std::vector<std::pair<QString, bool>> equipes;
        const char* esperado;
    } casos[] = {
        {{}, "Nenhuma"},
        {{{u("Vendas"), false}}, "\"Vendas\""},
        {{{u("Vendas"), true}}, "Líder da \"Vendas\""},
        {{{u("B"), false}, {u("A"), false}}, "\"A\" e \"B\""},
        {{{u("C"), false}, {u("B"), true}, {u("A"), false}}, "\"A\", Líder da \"B\" e \"C\""},
        {{{u("D"), false}, {u("C"), false}, {u("B"), false}, {u("A"), false}}, "\"A\", \"B\", \"C\" e \"D\""},
    };
    for (const auto& c : casos) EXPECT_EQ(people::textoEquipesExtrato(c.equipes), u(c.esperado));
}

class Extrato : public talvane::test::EmpresaTest {
protected:
    // The loader takes this date as today, so ages and tenure do not change with the day the tests
    // run.
    QDate hoje = QDate(2026, 6, 15);
    // Switches on the five main sections and leaves the sub-section flags at their defaults.
    SecoesExtrato tudo() {
        SecoesExtrato s;
        s.pessoais = s.secundarios = s.cha = s.financeiro = s.outros = true;
        return s;
    }
    std::vector<people::PessoaExtrato> carrega(const QList<int>& ids, const SecoesExtrato& s) {
        // The people are loaded in full before the connection is closed; the report is then built
        // from them without the database.
        auto r = people::carregaExtrato(c(), dm->sessao, ids, s, hoje);
        c().close();
        return r;
    }
    int cidade(const QString& nome, int estado) {
        return int(insere(QStringLiteral("INSERT INTO Cidade (EstadoID, Cidade) VALUES (:E, :C)"), {{"E", estado}, {"C", nome}}));
    }
};

TEST_F(Extrato, BlocoBasicoIdadeNaturalidadeETempoDeCasa) {
    // The states are already in the test database, so their keys are looked up by Sigla; the two
    // cities are created here.
    const int sp = valor(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = 'SP'")).toInt();
    const int mg = valor(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = 'MG'")).toInt();
    const int campinas = cidade(u("Campinas"), sp), uberaba = cidade(u("Uberaba"), mg);
    // Ana: birthday tomorrow (still 29), born in Uberaba, living in Campinas; open row since 2024-03-01.
    const int ana = int(testdata::pessoa(c(), empresa).nome(u("Ana")).nascimento(QDate(1996, 6, 16))
                            .com(QStringLiteral("CidadeID"), uberaba).com(QStringLiteral("EstadoID"), mg)
                            .com(QStringLiteral("EnderecoCidadeID"), campinas).com(QStringLiteral("EnderecoEstadoID"), sp).cria());
    // A closed employment followed by an open one. Tenure must count from 2024-03-01, a little
    // over two years on the fixed date; counting from 2020 would give six.
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2020, 1, 10)).rescisao(QDate(2022, 5, 31)).salario(1000).cria();
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2024, 3, 1)).salario(2500).cria();
    // Beto: birthday today (30), former employee; Caio: admitted 10 days ago.
    const int beto = int(testdata::pessoa(c(), empresa).nome(u("Beto")).nascimento(QDate(1996, 6, 15)).cria());
    // Every employment of Beto has ended, so there is no open row to count from and his tenure is
    // the dash.
    testdata::vinculo(c(), empresa, beto).admissao(QDate(2019, 1, 1)).rescisao(QDate(2021, 1, 1)).cria();
    const int caio = int(testdata::pessoa(c(), empresa).nome(u("Caio")).cria());
    testdata::vinculo(c(), empresa, caio).admissao(hoje.addDays(-10)).cria();
    c().close();

    // The keys go in as Caio, Beto, Ana, the reverse of the expected order, so the sorting by name
    // cannot pass by chance.
    const auto ps = carrega({caio, beto, ana}, tudo());
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[0].Nome, u("Ana"));   // by name
    // 2026 minus 1996 is 30, but the birthday is one day after the fixed date, so one year is
    // taken off. Beto's falls on the date itself and counts in full.
    EXPECT_EQ(ps[0].Idade, u("29"));
    EXPECT_EQ(ps[1].Idade, u("30"));
    EXPECT_EQ(ps[0].icalcCargo, u("Nenhum"));
    EXPECT_EQ(ps[0].icalcPlano, u("Nenhum"));
    EXPECT_EQ(ps[0].icalcEquipe, u("Nenhuma"));
    // The expected text comes from the shared helper at noon of the fixed date. The check for "2
    // anos" below states the result on its own, so a mistake in the helper could not hide in both
    // sides.
    EXPECT_EQ(ps[0].icalcTempoCasa,
              utils::tempoDecorridoTexto(QDate(2024, 3, 1), true, true, false, QDateTime(hoje, QTime(12, 0))));
    EXPECT_TRUE(ps[0].icalcTempoCasa.contains(u("2 anos")));
    EXPECT_EQ(ps[1].icalcTempoCasa, u(" - "));
    EXPECT_EQ(ps[2].icalcTempoCasa, u("Menos de 1 Mês"));

    // A null image stands for a company without a logo, and the report must still be built.
    const report::Document d = people::relatorioExtrato(ps, tudo(), QImage());
    const QStringList t = d.pageTexts(0);
    EXPECT_TRUE(t.contains(u("29 Anos")));
    EXPECT_TRUE(t.contains(u("Uberaba - Minas Gerais"))) << t.join(u(" | ")).toStdString();
    EXPECT_TRUE(t.contains(u("Campinas")));   // the address city, in the address block
    // Employment rows: the closed one first, the open one last with " - ".
    const int iFechado = t.indexOf(u("31/05/2022")), iAberto = t.indexOf(u("01/03/2024"));
    ASSERT_GE(iFechado, 0);
    ASSERT_GT(iAberto, iFechado);
    // The cells of a row follow each other in the page texts: admission, end, salary. The offsets
    // 1 and 2 rely on that order.
    EXPECT_EQ(t.value(iAberto + 1), u(" - "));
    EXPECT_EQ(t.value(iAberto + 2), u("R$ 2.500,00"));
    for (const char* titulo : {"Dados Pessoais", "Dados Secundários", "C - Conhecimentos H - Habilidades", "Gestão Financeira"})
        EXPECT_TRUE(d.allText().contains(u(titulo))) << titulo;
}

TEST_F(Extrato, SecoesDesmarcadasEUmPorFolha) {
    QList<int> ids;
    for (const char* n : {"Ana", "Beto", "Caio"}) ids << pessoa(u(n));
    SecoesExtrato s;   // no section
    auto ps = carrega(ids, s);
    report::Document seq = people::relatorioExtrato(ps, s, QImage());
    // With every section off, three people are short enough to share one page.
    EXPECT_EQ(seq.pageCount(), 1);
    EXPECT_FALSE(seq.allText().contains(u("Dados Pessoais")));
    EXPECT_FALSE(seq.allText().contains(u("Admissão/Rescisão")));
    // A section ticked with every sub-section unticked: its title alone.
    s.financeiro = true;
    s.car = s.beneficios = s.reajuste = s.ferias = s.ocorrencias = false;
    // The section flags also go to the loader, so the people are loaded again after a change. The
    // one-per-page flag below is used with the same data and needs no second load.
    ps = carrega(ids, s);
    seq = people::relatorioExtrato(ps, s, QImage());
    EXPECT_TRUE(seq.allText().contains(u("Gestão Financeira")));
    EXPECT_FALSE(seq.allText().contains(u("Admissão/Rescisão")));
    s.umPorFolha = true;
    const report::Document folhas = people::relatorioExtrato(ps, s, QImage());
    ASSERT_EQ(folhas.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        // Counts how many of the three names stand on the page: exactly one means that nobody was
        // split over two pages or shares a page.
        int nomes = 0;
        for (const char* n : {"Ana", "Beto", "Caio"}) nomes += folhas.pageTexts(p).contains(u(n)) ? 1 : 0;
        EXPECT_EQ(nomes, 1) << p;
    }
    EXPECT_TRUE(folhas.pageTexts(2).contains(u("Caio")));
    EXPECT_TRUE(folhas.pageTexts(0).contains(u("Página 1 / 3")) || folhas.allText().contains(u("1 / 3")));
}

TEST_F(Extrato, MapeamentosOcorrenciasEDiretor) {
    const int ana = pessoa(u("Ana"));
    const int chefe = pessoa(u("Chefe"));
    const qint64 grupo = testdata::grupoAcesso(c(), empresa).cria();
    // Ana is both a person in the report and the user who is logged in; her user key marks which
    // notes are her own.
    const int eu = int(testdata::usuario(c(), empresa, ana, grupo).nome(u("Ana")).email(u("a@x")).cria());
    // Chefe's user carries the Diretor flag, and that is what must keep his analysis out of the
    // report for this reader.
    testdata::usuario(c(), empresa, chefe, grupo).nome(u("Chefe")).email(u("c@x")).com(QStringLiteral("Diretor"), true).cria();
    // Stores one analysis with one file row per type given, so a type may be repeated.
    auto analise = [&](int p, const QDate& em, std::initializer_list<const char*> tipos) {
        const qint64 h = insere(QStringLiteral("INSERT INTO HistoricoAPR (EmpresaID, ColaboradorID, RealizadoEm) VALUES (:E, :P, :D)"),
                                {{"E", empresa}, {"P", p}, {"D", QDateTime(em, QTime(10, 0))}});
        for (const char* t : tipos)
            insere(QStringLiteral("INSERT INTO HistoricoAprArquivo (HistoricoAPRID, Arquivo, Tipo) VALUES (:H, 'x.pdf', :T)"),
                   {{"H", h}, {"T", u(t)}});
    };
    analise(ana, QDate(2025, 3, 7), {"RC - Resumo Comportamental", "ZF - Vorstum Flex", "ZF - Vorstum Flex"});
    analise(chefe, QDate(2025, 4, 1), {"TC - Tendência Comportamental"});
    const int tipo = int(testdata::tipoOcorrencia(c(), empresa).nome(u("Saúde")).cria());
    testdata::ocorrencia(c(), ana, tipo).texto(u("Minha nota")).data(QDate(2026, 1, 5)).com(QStringLiteral("UsuarioID"), eu).cria();
    // The author key is shifted by 100 so that it differs from the logged-in user, which makes
    // this a note by somebody else.
    testdata::ocorrencia(c(), ana, tipo).texto(u("Nota de outro")).data(QDate(2026, 1, 6)).com(QStringLiteral("UsuarioID"), eu + 100).cria();
    c().close();
    // Has to be set before loading, because what is left out depends on the user of the session.
    dm->sessao.UsuarioID = eu;   // rights never read: own occurrences only; not a director

    const auto ps = carrega({ana, chefe}, tudo());
    const report::Document d = people::relatorioExtrato(ps, tudo(), QImage());
    const QStringList t = d.pageTexts(0);
    const int i = t.indexOf(u("Mapeado em 07 de Março de 2025"));
    ASSERT_GE(i, 0) << t.join(u(" | ")).toStdString();
    // Five marks follow the heading. The analysis has three files but two different types, so
    // there are two ticks and the repeated type adds no third.
    EXPECT_EQ(t.mid(i + 1, 5), (QStringList{u("✔"), u("✘"), u("✔"), u("✘"), u("✘")}));
    EXPECT_FALSE(d.allText().contains(u("Mapeado em 01 de Abril de 2025")));   // the director's analysis
    EXPECT_TRUE(d.allText().contains(u("Minha nota")));
    EXPECT_FALSE(d.allText().contains(u("Nota de outro")));
}

TEST_F(Extrato, JanelaListasMarcasEGeracao) {
    const int ana = pessoa(u("Ana"));
    pessoa(u("Bruno"));
    pessoa(u("Demitido"), QVariant(), false);
    const int lider = pessoa(u("Lider"));
    // The leader is also entered as a member below, which is what makes him appear twice in the
    // team list later.
    const int eq = int(testdata::equipe(c(), empresa).nome(u("Vendas")).lider(lider).cria());
    testdata::membro(c(), eq, ana).cria();
    testdata::membro(c(), eq, lider).cria();
    c().close();

    TfrmExtratoColaborador w(dm->sessao);
    w.show();
    // Ana, Bruno and Lider are listed; Demitido was created as no longer employed and shows up
    // under the next filter.
    EXPECT_EQ(test::controle<QTableWidget>(w, "dbgC")->rowCount(), 3);
    EXPECT_EQ(test::controle<QTableWidget>(w, "dbgC")->item(0, 1)->text(), u("Ana"));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rgFiltro1"));
    ASSERT_EQ(test::controle<QTableWidget>(w, "dbgC")->rowCount(), 1);
    EXPECT_EQ(test::controle<QTableWidget>(w, "dbgC")->item(0, 1)->text(), u("Demitido"));
    EXPECT_EQ(test::controle<QLabel>(w, "pnlEquipe")->text(), u("Colaboradores demitidos não possuem equipe."));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rgFiltro2"));
    EXPECT_EQ(test::controle<QTableWidget>(w, "dbgC")->rowCount(), 0);
    // Nobody fits the third filter, so the notice takes the place of an empty table.
    EXPECT_FALSE(test::controle<QLabel>(w, "lblAviso")->isHidden());
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rgFiltro0"));

    // Name search, then the clear action.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(w, "edtFiltro"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtFiltro"), QStringLiteral("bru"));
    // The search hides rows and does not remove them, so Ana keeps row 0 and Bruno row 1 while
    // "bru" is typed.
    EXPECT_TRUE(test::controle<QTableWidget>(w, "dbgC")->isRowHidden(0));
    EXPECT_FALSE(test::controle<QTableWidget>(w, "dbgC")->isRowHidden(1));
    EXPECT_TRUE(test::controle<QAction>(w, "actLimpar")->isEnabled());
    // The button of the clear action, beside the field.
    QAbstractButton* limpar = nullptr;
    // A button can be tied to the action in two ways, by the talvaneAcao property or as a tool
    // button's default action, so both are tried.
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->property("talvaneAcao").value<QObject*>() == test::controle<QAction>(w, "actLimpar") ||
            (qobject_cast<QToolButton*>(b) &&
             static_cast<QToolButton*>(b)->defaultAction() == test::controle<QAction>(w, "actLimpar")))
            limpar = b;
    ASSERT_NE(limpar, nullptr);
    QTest::mouseClick(limpar, Qt::LeftButton);
    EXPECT_FALSE(test::controle<QTableWidget>(w, "dbgC")->isRowHidden(0));

    // "Conhecimentos Genéricos" gates "Conhecimentos Especialistas".
    talvane::test::clicaCaixa(test::controle<QCheckBox>(w, "cbCHA"));
    EXPECT_TRUE(test::controle<QFrame>(w, "pnlCHA")->isVisible());
    // The box starts ticked, so this click clears it. The dependent box must then lose its tick as
    // well as be disabled; otherwise a section that cannot be changed would stay chosen.
    talvane::test::clicaCaixa(test::controle<QCheckBox>(w, "cbGenerico"));
    EXPECT_FALSE(test::controle<QCheckBox>(w, "cbEspecialista")->isChecked());
    EXPECT_FALSE(test::controle<QCheckBox>(w, "cbEspecialista")->isEnabled());

    // Nothing ticked.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Selecione ao menos um colaborador.")));

    // Team list: members and the leader row (also a member: listed twice, printed once).
    talvane::test::clicaCaixa(test::controle<QCheckBox>(w, "cbEquipe"));
    QTest::mouseClick(w.findChild<QAbstractButton*>(QStringLiteral("btnFiltrar")), Qt::LeftButton);
    ASSERT_EQ(test::controle<QStackedWidget>(w, "pgc")->currentIndex(), 1);
    // Two member rows and one leader row make three, though just two people are behind them.
    // Column 1 is filled on the leader row alone, which the count below relies on.
    ASSERT_EQ(test::controle<QTableWidget>(w, "dbgCE")->rowCount(), 3);
    int lideres = 0;
    for (int r = 0; r < 3; ++r) lideres += test::controle<QTableWidget>(w, "dbgCE")->item(r, 1)->text().isEmpty() ? 0 : 1;
    EXPECT_EQ(lideres, 1);
    // Lets pending events run, so the rows are laid out before their rectangles are used as click
    // targets.
    QTest::qWait(0);
    for (int r = 0; r < 3; ++r) {
        const QRect cel =
            test::controle<QTableWidget>(w, "dbgCE")->visualItemRect(test::controle<QTableWidget>(w, "dbgCE")->item(r, 2));
        QTest::mouseClick(test::controle<QTableWidget>(w, "dbgCE")->viewport(), Qt::LeftButton, {}, cel.center());
        QTest::mouseDClick(test::controle<QTableWidget>(w, "dbgCE")->viewport(), Qt::LeftButton, {}, cel.center());
    }
    // All three rows were clicked, yet the count is by person: the two rows of Lider count once.
    EXPECT_EQ(w.ContaSelecionados(), 2);
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rdgTipoImpressao1"));
    // Drops the earlier messages, so the one about the logo must come from this run. It is a
    // notice and does not stop the report, which has its two pages.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo")));
    ASSERT_EQ(w.documento().pageCount(), 2);
    EXPECT_TRUE(w.documento().pageTexts(0).contains(u("Ana")));
    EXPECT_TRUE(w.documento().pageTexts(1).contains(u("Lider")));
    // The same team appears twice in the text, first as member and then as leader, because the two
    // roles are separate entries.
    EXPECT_TRUE(w.documento().pageTexts(1).contains(u("\"Vendas\" e Líder da \"Vendas\""))) << w.documento().pageTexts(1).join(u("|")).toStdString();
    talvane::test::guardaPdf(w.documento(), u("extrato"));
    talvane::test::retrato(&w, u("janela_extrato"));
}

} // namespace

// Birthday reports: who is listed in each kind (open row in this company,
// dependants and admissions of earlier years, two teams or none), the empty
// messages, the window's visibility rules, the PDF overwrite question, and the
// team printout (leader also member, placeholder, one team, no logo).

#include "core/data/relogio.h"
#include "controle.h"
#include "core/report/output.h"
#include "core/utils/utils_date.h"
#include "empresa_fixture.h"
#include "people/relatorios/aniversariantes.h"
#include "people/relatorios/ufrmRelAniversarioEquipe.h"
#include "people/relatorios/ufrmRelatorioAniversariantes.h"
#include "imagens.h"
#include "paginasinteiras.h"
#include "texto.h"
#include "moduletest.h"

#include "teclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace talvane;
using people::TipoAniversario;
using talvane::test::guardaArquivo;
using talvane::test::guardaPdf;
using talvane::test::retrato;
using talvane::test::dm;

namespace {

// Fixture shared by the tests below: ativo() puts people in the database, nomes() turns a query's
// rows into short strings to compare, and hoje and mes fix the dates both sides use. Birth dates
// are built from mes, so what each test expects holds whatever month it runs in.
class Aniversarios : public talvane::test::EmpresaTest {
protected:
    void SetUp() override {
        EmpresaTest::SetUp();
        // The date comes from the database server, not the local clock, and the same value is
        // passed to the queries and used in the expected years, so both sides agree on which year
        // is the current one.
        hoje = data::dataHoraServidor(c()).date();
        c().close();
        // mes stays within 1 to 11: in December it becomes 11, in March it stays 3. It can
        // therefore differ from hoje.month(), so checks on a window's initial month use hoje
        // instead.
        mes = hoje.month() == 12 ? 11 : hoje.month();   // a month whose next one is in the same year
    }
    // Returns the new person's id. The person is registered under the fixture's company in either
    // case; empresaVinculo moves only the employment row, and 0 means the same company. That split
    // is what lets a test build someone known here but employed elsewhere.
    int ativo(const QString& nome, const QDate& nasc, const QDate& adm = QDate(2015, 1, 1), int empresaVinculo = 0) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).nascimento(nasc).cria());
        testdata::vinculo(c(), empresaVinculo ? empresaVinculo : empresa, id).admissao(adm).cria();
        c().close();
        return id;
    }
    // Keeps the order in which the query returned the rows, so callers can check sorting too. A
    // row with a team becomes "Ana@RH", one without stays "Ana"; dependente swaps the employee's
    // name for the dependant's.
    QStringList nomes(TipoAniversario t, int equipe = -1, bool dependente = false) {
        QStringList n;
        for (const auto& l : people::aniversariantes(c(), empresa, t, mes, equipe, hoje, false))
            n << (dependente ? l.Dependente : l.Nome) + (l.Equipe.isEmpty() ? QString() : u("@") + l.Equipe);
        c().close();
        return n;
    }
    // The day must exist in whichever month mes is, so keep it at 28 or below.
    QDate noMes(int ano, int dia) const { return QDate(ano, mes, dia); }
    QDate hoje;
    int mes = 1;
};

TEST_F(Aniversarios, QuemEntraEmCadaLista) {
    const int outra = int(testdata::empresa(c()).nome(u("Outra")).cria());
    // Ana comes first by name but last by day (20), so a list sorted by name would fail. Her
    // admission in 2018 falls in the same month, which also puts her in the admission lists.
    const int ana = ativo(u("Ana"), noMes(1990, 20), noMes(2018, 3));
    const int bia = ativo(u("Bia"), noMes(1991, 5), noMes(hoje.year(), 1));   // admitted this year
    ativo(u("Fora"), noMes(1992, 7), QDate(2015, 1, 1), outra);                // open row in another company only
    ativo(u("Caio"), noMes(1993, 9));
    const int vendas = int(testdata::equipe(c(), empresa).nome(u("Vendas")).cria());
    const int rh = int(testdata::equipe(c(), empresa).nome(u("RH")).cria());
    testdata::membro(c(), vendas, ana).cria();
    testdata::membro(c(), rh, ana).cria();
    testdata::membro(c(), rh, bia).cria();
    // The dependant has no team of his own; his rows take the teams of Ana, so he is expected once
    // for each of her two.
    testdata::dependente(c(), ana).nome(u("Filho")).nascimento(noMes(2015, 2)).cria();
    testdata::dependente(c(), ana).nome(u("Bebê")).nascimento(noMes(hoje.year(), 1)).cria();   // this year: not listed
    c().close();

    // Ordered by day: Bia 5, Caio 9, Ana 20. Fora, born on day 7, would show up between Bia and
    // Caio if the company filter let the row through.
    EXPECT_EQ(nomes(TipoAniversario::Colaborador), (QStringList{u("Bia"), u("Caio"), u("Ana")}));
    // Per team: Ana twice (two teams), Caio once with no team.
    QStringList porEquipe = nomes(TipoAniversario::PorEquipe);
    // Sorted before comparing, so this check covers which rows appear and not their order.
    porEquipe.sort();
    EXPECT_EQ(porEquipe, (QStringList{u("Ana@RH"), u("Ana@Vendas"), u("Bia@RH"), u("Caio")}));
    // With one team asked for, Ana's Vendas row and Caio, who has no team, drop out, and the day
    // order is checked again: 5, then 20.
    EXPECT_EQ(nomes(TipoAniversario::PorEquipe, rh), (QStringList{u("Bia@RH"), u("Ana@RH")}));
    QStringList deps = nomes(TipoAniversario::Dependentes, -1, true);
    deps.sort();
    EXPECT_EQ(deps, (QStringList{u("Filho@RH"), u("Filho@Vendas")}));
    // Admissions: earlier years only; per team leaves people in no team out.
    EXPECT_EQ(nomes(TipoAniversario::AdmissaoColaborador), (QStringList{u("Ana")}));
    EXPECT_EQ(nomes(TipoAniversario::AdmissaoEquipe, 0), (QStringList{u("Ana@RH"), u("Ana@Vendas")}));
    const auto adm = people::aniversariantes(c(), empresa, TipoAniversario::AdmissaoColaborador, mes, -1, hoje, false);
    ASSERT_EQ(adm.size(), 1u);
    // Anos is the plain difference of years, for example 7 in 2025 for an admission in 2018, even
    // when the day itself is still to come this month.
    EXPECT_EQ(adm[0].Anos, hoje.year() - 2018);

    const report::Document d = people::relatorioAniversariantes(
        TipoAniversario::PorEquipe, people::aniversariantes(c(), empresa, TipoAniversario::PorEquipe, mes, -1, hoje, true),
        u("Aniversariantes de X"), u("Parabéns!"), true, QImage());
    const QString t = d.allText();
    EXPECT_TRUE(t.contains(u("Equipe: RH")));
    EXPECT_TRUE(t.contains(u("Equipe: Vendas")));
    EXPECT_TRUE(t.contains(u("Parabéns!")));
    // One picture per printed row, not per person: Ana twice, Bia and Caio make 4. The null image
    // passed last adds none.
    EXPECT_EQ(d.pictureCount(0), 4);   // placeholders for people without a photo
}

// One window goes through the whole test, so each step starts from the options and month the
// previous one left; moving a block changes what the later ones see.
TEST_F(Aniversarios, JanelaMensagensVisibilidadeEPdf) {
    TfrmRelatorioAniversariantes w(dm->sessao);
    w.show();
    // Entry 0 of this list is not a month, so the index equals the month number: March is at 3.
    // The team window's list further down starts at January instead.
    EXPECT_EQ(test::controle<QComboBox>(w, "cmbAniversario")->currentIndex(), hoje.month());
    EXPECT_FALSE(test::controle<QComboBox>(w, "cboEquipe")->isVisible());
    EXPECT_TRUE(test::controle<QCheckBox>(w, "ckbFoto")->isVisible());
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rdgTipoRelatorio2"));
    EXPECT_TRUE(test::controle<QComboBox>(w, "cboEquipe")->isVisible());
    EXPECT_FALSE(test::controle<QCheckBox>(w, "ckbFoto")->isVisible());
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rgAniversario1"));
    // The admission kinds have their own radio group, which starts at its first option whatever
    // was chosen among the birthday kinds; that is why the team list disappears again.
    EXPECT_TRUE(test::controle<QRadioButton>(w, "rdgTipoRelatorioAdmissao0")->isChecked());
    EXPECT_FALSE(test::controle<QComboBox>(w, "cboEquipe")->isVisible());
    EXPECT_FALSE(test::controle<QCheckBox>(w, "ckbFoto")->isVisible());
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rdgTipoRelatorioAdmissao1"));
    EXPECT_TRUE(test::controle<QComboBox>(w, "cboEquipe")->isVisible());
    talvane::test::clicaCaixa(test::controle<QCheckBox>(w, "ckbEquipeTodas"));
    EXPECT_FALSE(test::controle<QComboBox>(w, "cboEquipe")->isEnabled());

    // Entry 0 means no month chosen, and generating must answer with a notice.
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbAniversario"),
                                  test::controle<QComboBox>(w, "cmbAniversario")->itemText(0));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Selecione o mês do aniversariante.")));
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbAniversario"),
                                  test::controle<QComboBox>(w, "cmbAniversario")->itemText(mes));
    // Nobody has been registered yet, so both kinds tried here come out empty. Their notices are
    // worded differently, and each wording is checked.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rgAniversario0"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Não há aniversariantes no mês selecionado.")));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rdgTipoRelatorio1"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Nenhum aniversariante para o mês selecionado.")));

    // Added while the window is already open: the report can only contain Ana if the data is read
    // when the button is pressed.
    ativo(u("Ana"), noMes(1990, 3));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rdgTipoRelatorio0"));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    ASSERT_GT(w.documento().pageCount(), 0);
    EXPECT_TRUE(w.documento().allText().contains(u("Aniversariantes de ") + NomeMes(mes) + u(" / ") + QString::number(hoje.year())));
    EXPECT_TRUE(w.documento().allText().contains(u("Nossa empresa deseja a todos os aniversariantes um Feliz Aniversário!!!")));
    // The process id keeps test runs going on at the same time from sharing a file, and the
    // removal makes the first save create a new one.
    const QString pdf = QDir::temp().filePath(QStringLiteral("aniv_%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    msgs.files << pdf;
    QTest::mouseClick(test::controle<QPushButton>(w, "btnPdf"), Qt::LeftButton);
    // The file names the report for whoever opens it.
    EXPECT_EQ(test::tituloDoPdf(pdf), u("Aniversariantes de ") + NomeMes(mes) + u(" / ") + QString::number(hoje.year()));
    // Saved again under the same name: the save dialog asked about replacing
    // it; nothing asks a second time.
    msgs.clear();
    msgs.files << pdf;
    // Cut to 10 bytes so that the size check below proves the second save really rewrote the file;
    // an untouched one would still measure 10.
    QFile::resize(pdf, 10);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnPdf"), Qt::LeftButton);
    // Exactly one dialog may appear, the save dialog itself; a separate overwrite question would
    // make it two. Stopping here on a mismatch also protects the access to recorded[0].
    ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(msgs.recorded[0].kind, u("save"));
    EXPECT_GT(QFileInfo(pdf).size(), 10);
    retrato(&w, u("janela_aniversariantes"));
    guardaArquivo(pdf, u("aniversariantes"));
    QFile::remove(pdf);

    // Another kind, month or option chosen: the report shown is no longer
    // the one the window would make, so it is not offered for saving.
    auto clicaOpcao = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    // Uses the keyboard, as a user would. As mes is at most 11, there is a following month for the
    // Down key to reach.
    auto proximoMes = [&w] {
        test::controle<QComboBox>(w, "cmbAniversario")->setFocus();
        QTest::keyClick(test::controle<QComboBox>(w, "cmbAniversario"), Qt::Key_Down);
    };
    // nome labels a failure through SCOPED_TRACE; escolhe makes the single change that must
    // invalidate the report on display.
    struct Caso {
        const char* nome;
        std::function<void()> escolhe;
    };
    const Caso casos[] = {
        {"kind", [&] { clicaOpcao(test::controle<QRadioButton>(w, "rdgTipoRelatorio1")); }},
        {"month", proximoMes},
        {"photo", [&] { clicaOpcao(test::controle<QCheckBox>(w, "ckbFoto")); }},
        {"anniversary", [&] { clicaOpcao(test::controle<QRadioButton>(w, "rgAniversario1")); }},
    };
    // Each case leaves an option altered, so every pass first restores kind, birthday mode, month
    // and photo. Without that, a click could land on an option already selected and change
    // nothing.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rdgTipoRelatorio0"));
        talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rgAniversario0"));
        talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbAniversario"),
                                      test::controle<QComboBox>(w, "cmbAniversario")->itemText(mes));
        talvane::test::marca(test::controle<QCheckBox>(w, "ckbFoto"), false);
        msgs.clear();
        QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
        // Checked before the change: if the button had never been enabled, the expectation after
        // it would pass without proving anything.
        ASSERT_TRUE(test::controle<QPushButton>(w, "btnPdf")->isEnabled());
        k.escolhe();
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnPdf")->isEnabled());
        EXPECT_FALSE(talvane::test::alcancavel(
            test::controle<QPushButton>(w, "btnPdf"))); // out of the user's reach until generated again
    }
}

// The column headings are drawn inside their silver band: on the rendered
// page the band's rows hold the headings' ink and the white strip under the
// band, above the first row, holds none.
TEST_F(Aniversarios, TitulosDasColunasDentroDaFaixaPrateada) {
    // A hand-made row is enough, since only the drawing is examined; no person is registered in
    // the database.
    std::vector<people::LinhaAniversario> linhas(1);
    linhas[0].Nome = u("Ana Souza");
    linhas[0].Data = QDate(1990, 3, 3);
    linhas[0].ColaboradorID = 1;
    const report::Document doc = people::relatorioAniversariantes(
        TipoAniversario::Colaborador, linhas, u("Aniversariantes de Março"), u("Parabéns!"), false, QImage());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u("aniversariantes.pdf"));
    ASSERT_TRUE(report::writePdf(doc, pdf));
    guardaArquivo(pdf, u("aniversariantes_faixa"));
    const int dpi = 100;
    QProcess p;
    // Renders only page 1, at 100 dpi. pdftoppm appends the page number to the given prefix, hence
    // the pagina*.png pattern used to find the result.
    p.start(u("pdftoppm"),
            {u("-r"), QString::number(dpi), u("-f"), u("1"), u("-l"), u("1"), u("-png"), pdf, pasta.filePath(u("pagina"))});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    QImage pagina;
    for (const QString& n : QDir(pasta.path()).entryList({u("pagina*.png")})) pagina.load(pasta.filePath(n));
    ASSERT_FALSE(pagina.isNull());
    guardaArquivo(pasta.filePath(QDir(pasta.path()).entryList({u("pagina*.png")}).value(0)),
                  u("aniversariantes_faixa_pagina"));
    // Centimetres to pixels, truncated: 10 cm gives 393 and 1.2 cm gives 47 at 100 dpi.
    auto px = [dpi](double cm) { return int(cm * dpi / 2.54); };
    // Accepts 198 to 222 in each channel, which tolerates small rendering differences yet excludes
    // white (255) and dark text.
    auto prata = [](QRgb c) {
        return qAbs(qRed(c) - 210) <= 12 && qAbs(qGreen(c) - 210) <= 12 && qAbs(qBlue(c) - 210) <= 12;
    };
    // Dark pixels only: the silver itself, near 210, does not count, nor do the palest edges of
    // smoothed letters.
    auto tinta = [](QRgb c) { return qGray(c) < 120; };
    // The band: the first run of silver rows at 10 cm, where no heading is.
    int topo = -1, base = -1;
    // Walks down one pixel column. The first silver row sets topo, and the first other row after
    // it sets base to the row above. If no band is found, or it never ends, base stays -1 and the
    // assertions below stop the test.
    for (int y = 0; y < pagina.height(); ++y) {
        const bool s = prata(pagina.pixel(px(10.0), y));
        if (s && topo < 0) topo = y;
        if (!s && topo >= 0) {
            base = y - 1;
            break;
        }
    }
    ASSERT_GT(topo, 0);
    // The band must be more than 15 rows deep (0.4 cm), so a thin silver line is not taken for it.
    ASSERT_GT(base, topo + px(0.4));
    // Ink of the headings "Nome" (1.2 cm) and "Dia" (12 cm) within the band; none in the strip below it.
    auto contaTinta = [&](double x0, double x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = px(x0); x <= px(x1); ++x) n += tinta(pagina.pixel(x, y));
        return n;
    };
    // Each window is 1 cm wide from the heading's left edge; for 1.2 cm that is columns 47 to 86.
    for (double x : {1.2, 12.0}) {
        SCOPED_TRACE(x);
        EXPECT_GT(contaTinta(x, x + 1.0, topo, base), 20);
        // Starts two rows under the band to skip its blended edge, and ends 13 rows (0.35 cm)
        // under it.
        EXPECT_EQ(contaTinta(x, x + 1.0, base + 2, base + px(0.35)), 0);
    }
}

TEST_F(Aniversarios, EquipeLiderMembroMarcadorEUmaEquipe) {
    const int lider = ativo(u("Lia"), noMes(1980, 4), QDate(2019, 2, 1));
    testdata::vinculo(c(), empresa, lider).admissao(QDate(2021, 5, 1)).cria();   // a second open row must not break it
    const int ana = ativo(u("Ana"), noMes(1990, 2));
    const int zeca = ativo(u("Zeca"), noMes(1990, 8));
    const int a = int(testdata::equipe(c(), empresa).nome(u("Alfa")).lider(lider).cria());
    const int b = int(testdata::equipe(c(), empresa).nome(u("Beta")).cria());
    testdata::membro(c(), a, lider).cria();
    testdata::membro(c(), a, ana).cria();
    testdata::membro(c(), b, zeca).cria();
    c().close();

    const auto eqs = people::equipesAniversario(c(), empresa);
    ASSERT_EQ(eqs.size(), 2u);
    // Lia counts twice, as member and as leader: Lia and Ana as members plus Lia as leader make 3.
    EXPECT_EQ(eqs[0].Qtd, 3);   // two members and the leader
    const auto membros = people::membrosAniversario(c(), empresa, mes);
    c().close();
    // Lia as member, Lia as leader, Ana and Zeca. Her second employment row would raise this
    // number if it multiplied her.
    EXPECT_EQ(membros.size(), 4u);
    QImage logo(200, 60, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Team 0 asks for all teams, and so both Alfa and Beta are printed.
    const report::Document d = people::relatorioAniversarioEquipe(eqs, membros, 0, mes, {u("Feliz aniversário")}, logo, hoje);
    ASSERT_EQ(d.pageCount(), 2);   // Beta on its own page
    const QStringList p0 = d.pageTexts(0);
    EXPECT_EQ(p0.count(u("Lia")), 2);   // plain and as leader
    EXPECT_EQ(p0.count(u("Responsável Equipe")), 1);
    EXPECT_TRUE(p0.contains(u("Alfa")));
    EXPECT_TRUE(p0.contains(u("Feliz aniversário")));
    // The birthday is printed with a two-digit day and the current year, not the birth year 1980.
    EXPECT_TRUE(p0.contains(u("04 de ") + NomeMes(mes) + u(" de ") + QString::number(hoje.year())));
    EXPECT_TRUE(d.pageTexts(1).contains(u("Beta")));
    EXPECT_GE(d.pictureCount(0), 4);   // logo, placeholders

    TfrmRelAniversarioEquipe w(dm->sessao);
    w.show();
    // This list begins at January, so index is month minus one, and mes is picked with
    // itemText(mes - 1).
    EXPECT_EQ(test::controle<QComboBox>(w, "cbM")->currentIndex(), hoje.month() - 1);
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cbM"),
                                  test::controle<QComboBox>(w, "cbM")->itemText(mes - 1));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rgE1"));
    EXPECT_TRUE(test::controle<QTableWidget>(w, "dbgE")->isVisible());
    EXPECT_EQ(test::controle<QTableWidget>(w, "dbgE")->item(0, 1)->text(), u("3"));
    retrato(&w, u("janela_aniv_equipe"));
    // Row 1 is Beta, where Zeca has a birthday in mes, so the team is not empty and the logo
    // notice is what stops the report.
    talvane::test::clicaCelula(test::controle<QTableWidget>(w, "dbgE"),
                               test::controle<QTableWidget>(w, "dbgE")->model()->index(1, 0));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo")));   // no logo: no report
    EXPECT_EQ(w.documento().pageCount(), 0);
    // With a list starting at January, index mes is the month after mes: 3 selects April. Nobody
    // was given a birthday there.
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cbM"),
                                  test::controle<QComboBox>(w, "cbM")->itemText(mes % 12));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Nenhum Aniversariante para o mês selecionado.")));

    // One team without a birthday in a month when another team has one: the same notice.
    c().execute(u("DELETE FROM EquipeMembro WHERE ColaboradorID = :Z"), {{u("Z"), zeca}});
    c().close();
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cbM"),
                                  test::controle<QComboBox>(w, "cbM")->itemText(mes - 1));
    // Beta has just lost its only member while Alfa still has birthdays in mes, so the notice must
    // come from looking at the chosen team alone.
    talvane::test::clicaCelula(test::controle<QTableWidget>(w, "dbgE"),
                               test::controle<QTableWidget>(w, "dbgE")->model()->index(1, 0));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    // Compares the whole list of messages: the empty notice appears once and the logo notice does
    // not follow it.
    EXPECT_EQ(msgs.texts(), QStringList{u("Nenhum Aniversariante para o mês selecionado.")});
    guardaPdf(d, u("aniversario_equipe"));
}

} // namespace

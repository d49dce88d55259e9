// Payslips, the payroll mirror and the period summary: their contents from
// the gathered rows and the recorded page texts, on every engine.

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/report/document.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "folha_fixture.h"
#include "payroll/folha/espelho.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/holerite.h"
#include "payroll/folha/ufrmFolhaPagamentoEspelhoResumo.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoResumo.h"
#include "imagens.h"
#include "teclado.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::payroll;

using talvane::test::FolhaTest;
using talvane::test::retrato;

namespace {

// The shared ground for the report tests: a company with loaded tax tables, a session on the same
// connection, and helpers that create payroll records and type a period. The tests build their
// records through the real payroll calculation, so the figures they expect in the reports are
// calculated ones, not values inserted by hand.
class FolhaRelatorios : public FolhaTest {
protected:
    // The base SetUp has to come first, since the connection and the company used on the next
    // lines belong to the base fixture. The tables are loaded once here because each call of
    // folha() passes them to the calculation.
    void SetUp() override {
        FolhaTest::SetUp();
        tabelas = TabelasImposto::carrega(c());
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
    }
    // Creates one payroll record and returns its id. Records are validated unless the caller
    // passes false, and validation is set straight in the table, so a test can place a validated
    // and an open record side by side.
    int folha(int colaborador, const QDate& ref, bool validar = true) {
        const int id = criaFolhaPagamento(c(), tabelas, int(empresa), colaborador, ref);
        if (validar)
            c().execute(QStringLiteral("UPDATE FolhaPagamento SET Validado = TRUE WHERE FolhaPagamentoID = :ID"),
                        {{QStringLiteral("ID"), id}});
        return id;
    }
    // The period typed into the window's two dates, as the user types it.
    static void periodo(QDateEdit* inicio, QDateEdit* termino, const QDate& de, const QDate& ate) {
        // The digits go in without separators, so 1 January 2024 is typed as 01012024. The dates
        // are read back afterwards because a field that refused or rearranged the keys would
        // otherwise make the report cover another period.
        talvane::test::digitaData(inicio, de.toString(QStringLiteral("ddMMyyyy")));
        talvane::test::digitaData(termino, ate.toString(QStringLiteral("ddMMyyyy")));
        ASSERT_EQ(inicio->date(), de);
        ASSERT_EQ(termino->date(), ate);
    }
    TabelasImposto tabelas;
    Sessao sessao;
};

// Follows the same three payslips twice: first as gathered rows and sums, then as the texts
// recorded on the printed pages. A wrong figure in the first half points to the loading, one only
// in the second half to the layout.
TEST_P(FolhaRelatorios, PayslipsOfThreeMonthsWithTheirSums) {
    const int ana = empregado(3000);
    const int jan = folha(ana, QDate(2024, 1, 1));
    const int fev = folha(ana, QDate(2024, 2, 1));
    const int mar = folha(ana, QDate(2024, 3, 1));
    // An open record in a month that also has a validated one, so that only the validation flag,
    // not the month, can keep it out.
    const int aberto = folha(ana, QDate(2024, 3, 15), false);

    const DadosHolerites d = carregaHolerites(c(), int(empresa), {jan, fev, mar, aberto});
    ASSERT_EQ(d.registros.size(), 3u);  // the unvalidated one is never printed
    // The records come back in the order of the ids given, so index 1 is February.
    EXPECT_EQ(d.registros[1].calcReferencia, QStringLiteral("Fevereiro/2024"));
    EXPECT_EQ(d.registros[0].Titulo, QStringLiteral("Analista"));
    // One line each for salary, INSS and IRRF.
    EXPECT_EQ(d.registros[0].linhas.size(), 3u);
    // Each month: 3.000,00 less INSS 258,82 and IRRF 36,15.
    EXPECT_NEAR(d.somas.SalarioLiquido, 3 * 2705.03, 1e-9);
    // FGTS is 240,00 a month, three times. It is summed apart and does not lower the net salary,
    // which is 3.000,00 - 258,82 - 36,15 = 2.705,03.
    EXPECT_NEAR(d.somas.FGTS, 720, 1e-9);

    ui::ScriptedMessages msgs;
    const auto r = TfrmRelatorioFolhaPagamentoHolerite::gera(sessao, nullptr, {jan, fev, mar});
    ASSERT_TRUE(r.gerado);
    // Told once that the company has no logo; then the preview.
    EXPECT_EQ(msgs.texts().filter(QStringLiteral("Adicione um logotipo")).size(), 1);
    EXPECT_EQ(msgs.recorded.last().kind, QStringLiteral("dialog"));
    const report::Document& doc = r.documento;
    ASSERT_EQ(doc.pageCount(), 3);
    // The list holds the page's texts one by one and contains() compares whole entries, so each
    // string below has to be printed as a text of its own, not as part of a longer one.
    const QStringList p1 = doc.pageTexts(0);
    for (const char* t : {"DEMONSTRATIVO DE PAGAMENTO DE SALÁRIO", "Ana", "Analista", "Janeiro/2024", "02/03/2020",
                          "SALÁRIO", "3.000,00", "INSS", "258,82", "IRRF", "36,15", "2.705,03", "240,00"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
    // The sums of the whole run are looked for on the last page, beneath the last payslip.
    const QStringList p3 = doc.pageTexts(2);
    EXPECT_TRUE(p3.contains(QStringLiteral("Março/2024")));
    EXPECT_TRUE(p3.contains(QStringLiteral("Soma dos holerites impressos (3)")));
    EXPECT_TRUE(p3.contains(QStringLiteral("8.115,09")));  // 3 x 2.705,03
}

// Covers a record whose optional links are gone, the same record asked for by another company, and
// a request with no ids.
TEST_P(FolhaRelatorios, PayslipOfARecordWithoutPositionOrEmploymentRowAndNoIds) {
    const int ana = empregado(3000);
    const int id = folha(ana, QDate(2024, 1, 1));
    // The links are cleared only after the payroll was calculated, so the calculation still had
    // its full data. Loading must then keep the record and leave the title empty and the admission
    // date invalid; a join that demands both rows would drop the payslip.
    c().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL"));
    c().execute(QStringLiteral("UPDATE FolhaPagamento SET ColaboradorAdmissaoRescisaoID = NULL"));
    const DadosHolerites d = carregaHolerites(c(), int(empresa), {id});
    ASSERT_EQ(d.registros.size(), 1u);
    EXPECT_TRUE(d.registros[0].Titulo.isEmpty());
    EXPECT_FALSE(d.registros[0].DataAdmissao.isValid());

    // Another company's record is not printed here.
    const int outra = int(db->createCompany(QStringLiteral("Outra")));
    // The id exists and is validated, so only the company filter can empty this result.
    EXPECT_TRUE(carregaHolerites(c(), outra, {id}).registros.empty());

    ui::ScriptedMessages msgs;
    const auto vazio = TfrmRelatorioFolhaPagamentoHolerite::gera(sessao, nullptr, {});
    EXPECT_FALSE(vazio.gerado);
    // Exactly one message: with nothing to print, the notice about the missing logo does not
    // appear either.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].text, QStringLiteral("O filtro não retorno registros."));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Warning);
}

// Payslips read a block of ids at a time, each record once at its first
// place, and written to PDF page by page: the same file as the whole
// document of the same records.
TEST_P(FolhaRelatorios, PayslipsReadInBlocksAndWrittenPageByPage) {
    const int ana = empregado(3000);
    const int bia = empregado(2500, QStringLiteral("Bia"));
    const int anaJan = folha(ana, QDate(2024, 1, 1));
    const int anaFev = folha(ana, QDate(2024, 2, 1));
    const int biaJan = folha(bia, QDate(2024, 1, 1));
    const int aberto = folha(bia, QDate(2024, 2, 1), false);
    // Five ids give three payslips: anaFev is repeated and aberto is not validated. With blocks of
    // two, the repeat lies beyond the first two ids, so duplicates have to be recognised across
    // the whole list and not just within a block.
    const QList<int> ids{anaFev, biaJan, anaFev, aberto, anaJan};

    LeitorHolerites leitor(c(), int(empresa), ids, 2);
    // Drains the reader until proximo() returns false and notes the order of the ids. The reader
    // is captured by reference and stays at its end afterwards.
    auto todos = [&] {
        QList<int> r;
        for (Holerite h; leitor.proximo(h);) r << h.FolhaPagamentoID;
        return r;
    };
    const QList<int> esperados{anaFev, biaJan, anaJan};
    EXPECT_EQ(todos(), esperados);
    // Restarting must also forget which records were already given out, or the second pass would
    // skip them all as duplicates.
    leitor.reinicia();
    EXPECT_EQ(todos(), esperados);
    const DadosHolerites d = carregaHolerites(c(), int(empresa), ids);
    ASSERT_EQ(d.registros.size(), 3u);
    EXPECT_EQ(d.registros[1].Nome, QStringLiteral("Bia"));
    EXPECT_NEAR(d.somas.SalarioBase, 3000 + 2500 + 3000, 1e-9);

    QTemporaryDir dir;
    const QString inteiro = dir.filePath(QStringLiteral("inteiro.pdf")), pagina = dir.filePath(QStringLiteral("pagina.pdf"));
    // The title has to equal the one gravaHoleritesPdf() writes, because the two files are
    // compared whole further down.
    ASSERT_TRUE(report::writePdf(relatorioHolerite(d, QImage()), inteiro, nullptr, QStringLiteral("Holerite")));
    // The result is the number of payslips written, not the number of ids given: 3 out of 5.
    EXPECT_EQ(gravaHoleritesPdf(c(), int(empresa), ids, QImage(), pagina), 3);
    // Reads a PDF without its creation date and file id, which differ from one writing to the
    // next. Latin-1 turns each byte into one character, so compressed content survives the
    // conversion and the sizes still count bytes. A file that can't be opened gives an empty
    // string.
    auto semData = [](const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        QString s = QString::fromLatin1(f.readAll());
        s.replace(QRegularExpression(QStringLiteral("/CreationDate\\(D:[0-9]+Z\\)")), QString());
        s.replace(QRegularExpression(QStringLiteral("/ID\\[<[0-9a-f]+><[0-9a-f]+>\\]")), QString());
        return s;
    };
    const QString a = semData(inteiro), b = semData(pagina);
    // The closing slash keeps the page tree's "/Type/Pages" out of the count. This check also
    // rules out that both files failed to open and compare equal as empty strings.
    EXPECT_EQ(a.count(QStringLiteral("/Type/Page/")), 3);
    // Compared as a plain condition so that a failure prints the two sizes instead of the contents
    // of both files.
    EXPECT_TRUE(a == b) << a.size() << " / " << b.size() << " bytes";

    // Nothing printable: no file.
    const QString nada = dir.filePath(QStringLiteral("nada.pdf"));
    // The only id given is an open record, so the count is 0 and the file must not even be
    // created.
    EXPECT_EQ(gravaHoleritesPdf(c(), int(empresa), {aberto}, QImage(), nada), 0);
    EXPECT_FALSE(QFile::exists(nada));
}

// The company's address on the payslip: each part with its separator only
// when it is filled, so an empty address prints nothing at all.
TEST(FolhaHoleriteEndereco, OnlyTheFilledPartsWithTheirSeparators) {
    // A comma joins street, number and district, " - " sets off the city and state, and a bare
    // hyphen stands between those two. A separator needs something on both sides: with only number
    // and state the line is "nº 10 - SC". The number " " shows that a part of blanks counts as
    // empty.
    const struct {
        const char *rua, *numero, *bairro, *cidade, *uf, *esperado;
    } casos[] = {
        {"Rua A", "10", "Centro", "Blumenau", "SC", "Rua A, nº 10, Centro - Blumenau-SC"},
        {"", "", "", "", "", ""},
        {"Rua A", "", "", "", "", "Rua A"},
        {"Rua A", " ", "Centro", "", "", "Rua A, Centro"},
        {"", "10", "", "", "SC", "nº 10 - SC"},
        {"", "", "Centro", "Blumenau", "", "Centro - Blumenau"},
        {"", "", "", "Blumenau", "SC", "Blumenau-SC"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(enderecoHolerite(QString::fromUtf8(k.rua), QString::fromUtf8(k.numero), QString::fromUtf8(k.bairro),
                                   QString::fromUtf8(k.cidade), QString::fromUtf8(k.uf)),
                  QString::fromUtf8(k.esperado));
}

// A payslip of a salary above the ceiling, of a company whose address is
// empty, then only partly filled, as the preview records it and as the PDF
// reads back: "Sal. Contr. INSS" is the ceiling the contribution was charged
// on, and the heading holds no stray ", nº , - -".
TEST_P(FolhaRelatorios, PayslipShowsTheContributionBaseAndOnlyTheAddressThereIs) {
    // A salary of 9.000,00 lies above the INSS ceiling, so the stored base must be 7.786,02 and
    // not the salary. Below the ceiling the two would be equal and a mix-up would not show.
    const int ana = empregado(9000);
    const int id = folha(ana, QDate(2024, 6, 1));
    EXPECT_NEAR(c().scalar(QStringLiteral("SELECT BaseINSS FROM FolhaPagamento WHERE FolhaPagamentoID = :I"),
                           {{QStringLiteral("I"), id}})
                    .toDouble(),
                7786.02, 1e-9);
    // Both NULL and the empty string are used, since either can stand for a part not filled in.
    // The change comes after the payroll was created, so the heading must take the address from
    // the company as it is when printing.
    c().execute(QStringLiteral("UPDATE Empresa SET Endereco = NULL, Numero = '', Bairro = NULL, CidadeID = NULL, "
                               "EstadoID = NULL WHERE EmpresaID = :E"),
                {{QStringLiteral("E"), int(empresa)}});
    ui::ScriptedMessages msgs;
    const auto vazio = TfrmRelatorioFolhaPagamentoHolerite::gera(sessao, nullptr, {id});
    ASSERT_TRUE(vazio.gerado);
    const QStringList p = vazio.documento.pageTexts(0);
    for (const char* t : {"Sal. Contr. INSS", "7.786,02", "908,86", "9.000,00"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(t))) << t;
    // Here filter() searches inside each text, so a "nº" anywhere on the page fails the test, and
    // the failure lists the page's texts.
    EXPECT_TRUE(p.filter(QStringLiteral("nº")).isEmpty()) << p.join(QLatin1Char('|')).toStdString();
    // The alternatives catch a text made only of separators, two commas in a row, a doubled dash,
    // a leading comma and a trailing dash.
    EXPECT_TRUE(p.filter(QRegularExpression(QStringLiteral("^[ ,-]+$|, ,| - -|^, |-$"))).isEmpty())
        << p.join(QLatin1Char('|')).toStdString();

    // City and state stay NULL from the update above and the number stays empty, so street and
    // district must meet directly: "Rua das Palmeiras, Velha".
    c().execute(QStringLiteral("UPDATE Empresa SET Endereco = 'Rua das Palmeiras', Numero = '', Bairro = 'Velha' "
                               "WHERE EmpresaID = :E"),
                {{QStringLiteral("E"), int(empresa)}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("holerite.pdf"));
    ASSERT_EQ(gravaHoleritesPdf(c(), int(empresa), {id}, QImage(), pdf), 1);
    QProcess leitor;
    // Needs the pdftotext program on the machine. The last "-" sends the text to standard output,
    // and -layout keeps what is printed on one line together, which the address check relies on.
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started, so a missing tool fails here and not as a
    // missing text below.
    ASSERT_TRUE(leitor.waitForFinished(30000));
    ASSERT_EQ(leitor.exitCode(), 0);
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Rua das Palmeiras, Velha"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("nº"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral(" - -"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("7.786,02"))) << texto.toStdString();
}

// Walks through the selection window as a user does: the status filter, then the search text, then
// the period, checking the list after each filter before printing.
TEST_P(FolhaRelatorios, PayslipSelectionListsAdmittedOrDismissedAndPrintsThePeriod) {
    const int ana = empregado(3000);
    // Ana now has two employments, the current one and one closed in 2019, so she belongs under
    // both filters. Bia's only employment ended on 17 January 2024.
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2015, 1, 5)).rescisao(QDate(2019, 12, 31)).cria();  // an old, closed one
    empregado(2500, QStringLiteral("Bia"), true, QDate(2024, 1, 17));
    folha(ana, QDate(2024, 1, 1));
    folha(ana, QDate(2024, 2, 1));

    ui::ScriptedMessages msgs;
    TfrmRelatorioFolhaPagamentoHoleriteSeleciona w(sessao, nullptr);
    w.show();
    retrato(&w, "holerite-seleciona");
    EXPECT_EQ(test::controle<QDateEdit>(w, "edtDataInicio")->date().day(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 1); // admitted: Ana
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cbxFiltro"),
                                  QStringLiteral("Demitido")); // Ana (her old row) and Bia
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 2);
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(w, "edtBuscar"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtBuscar"), QStringLiteral("bi"));
    // The search works on top of the chosen filter and ignores case: "bi" leaves Bia out of the
    // two dismissed.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 1);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton); // Bia has no validated record
    EXPECT_TRUE(msgs.saw(QStringLiteral("O filtro não retorno registros.")));

    // The search has to be emptied first, or "bi" would go on hiding Ana after the filter changes.
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtBuscar"), QString());
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cbxFiltro"), QStringLiteral("Admitido"));
    // 2024 is a leap year, so 29 February closes the second month and both of Ana's references
    // fall inside.
    periodo(test::controle<QDateEdit>(w, "edtDataInicio"), test::controle<QDateEdit>(w, "edtDataTermino"), QDate(2024, 1, 1),
            QDate(2024, 2, 29));
    // Cleared so that the last message recorded can only come from the click below.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().kind, QStringLiteral("dialog"));  // the preview of both payslips
}

// Earnings and deductions are paired row by row and the shorter side is left blank: one earning
// against three deductions gives three rows, the last two without an earning. Needs no database,
// as the groups are built by hand.
TEST(FolhaEspelhoRegras, TheLongerListLeads) {
    const std::vector<GrupoEspelho> ganhos{{1, QStringLiteral("SALÁRIO"), 30, 6000}};
    // The two INSS groups share code and name but differ in rate, and must stay separate rows.
    const std::vector<GrupoEspelho> descontos{{2, QStringLiteral("INSS"), 0.09, 450}, {2, QStringLiteral("INSS"), 0.12, 360},
                                              {3, QStringLiteral("IRRF"), 7.5, 28.56}};
    // The totals come back through these two pointers and cover the full lists, blank rows aside:
    // 450 + 360 + 28,56 = 838,56 in deductions.
    double tl = 0, td = 0;
    const auto linhas = pareiaGrupos(ganhos, descontos, &tl, &td);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].LancamentoSoma, QStringLiteral("6.000,00"));
    EXPECT_EQ(linhas[0].DescontoValor, QStringLiteral("9,00"));   // the INSS rate in per cent
    EXPECT_EQ(linhas[1].DescontoValor, QStringLiteral("12,00"));
    EXPECT_TRUE(linhas[2].LancamentoCodigo.isEmpty());
    EXPECT_EQ(linhas[2].DescontoDescricao, QStringLiteral("IRRF"));
    EXPECT_DOUBLE_EQ(tl, 6000);
    EXPECT_NEAR(td, 838.56, 1e-9);
}

// Unlike the payslips and the summary, the mirror takes in open records too, so Bia's unvalidated
// one adds to the head count and to each total.
TEST_P(FolhaRelatorios, MirrorCountsEveryRecordOfThePeriod) {
    const int ana = empregado(3000);
    const int bia = empregado(2500, QStringLiteral("Bia"));
    folha(ana, QDate(2024, 1, 1));
    folha(bia, QDate(2024, 1, 1), false);  // not validated: counted too

    ui::ScriptedMessages msgs;
    TfrmFolhaPagamentoEspelhoResumo w(sessao, nullptr);
    w.show();
    retrato(&w, "espelho-resumo");
    periodo(test::controle<QDateEdit>(w, "edtDataInicio"), test::controle<QDateEdit>(w, "edtDataTermino"), QDate(2024, 1, 1),
            QDate(2024, 1, 31));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    const DadosEspelho& d = w.dados();
    EXPECT_EQ(d.TotalFuncionarios, 2);
    // Earnings: one salary group per salary; deductions: two INSS rates, one IRRF.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsLancamento")->recordCount(), 3);
    EXPECT_NEAR(d.TotalLancamento, 5500, 1e-9);
    // Ana: INSS 258,82, IRRF 36,15. Bia: INSS 105,90 + 1.088,00 x 9 % = 203,82; her IRRF,
    // 0,075 x 2.296,18 - 169,44 = 2,77, is not withheld (R$ 10,00 or less).
    EXPECT_NEAR(d.TotalDesconto, 258.82 + 36.15 + 203.82, 1e-9);
    // Both salaries are below the ceiling, so the base equals the earnings, 3.000 + 2.500.
    EXPECT_NEAR(d.baseINSS, 5500, 1e-9);
    EXPECT_EQ(d.Periodo, QStringLiteral("01/01/2024 até 31/01/2024"));
    // The effective rate is the contribution over the salary: 203,82 / 2.500 gives 8,15 and 258,82
    // / 3.000 gives 8,63. As the rates differ, INSS forms two groups.
    const QString texto = w.documento().allText();
    // The INSS groups by their effective rates, shown in per cent as on the payslip.
    for (const char* t : {"Espelho da Folha de Pagamento", "INSS", "8,15", "8,63", "Funcionários: 2",
                          "Total Vencimentos: 5.500,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

    // The same window is used again with a period that holds no payroll, which must end in the
    // warning.
    periodo(test::controle<QDateEdit>(w, "edtDataInicio"), test::controle<QDateEdit>(w, "edtDataTermino"), QDate(2023, 1, 1),
            QDate(2023, 1, 31));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("O filtro de data informado não trouxe registros.")));
}

// The mirror's heading, as the payslip's: each part of the company's address
// with its separator only when it is filled; an empty address prints no
// stray ", - - /".
TEST_P(FolhaRelatorios, MirrorPrintsOnlyTheAddressThereIs) {
    // One record is enough: without it the period would be empty and no heading would be printed.
    folha(empregado(3000), QDate(2024, 1, 1));
    ui::ScriptedMessages msgs;
    TfrmFolhaPagamentoEspelhoResumo w(sessao, nullptr);
    w.show();
    // The cases run in this order and build on each other, since each update touches only some
    // columns. The second still has the empty number of the first, and the third keeps the street
    // of the second while it adds a number and empties the district.
    const struct {
        const char* sql;
        const char* esperado; // the address line; empty: none
    } casos[] = {
        {"UPDATE Empresa SET Endereco = NULL, Numero = '', Bairro = NULL, CidadeID = NULL, EstadoID = NULL", ""},
        {"UPDATE Empresa SET Endereco = 'Rua das Palmeiras', Bairro = 'Velha'", "Rua das Palmeiras - Velha"},
        {"UPDATE Empresa SET Numero = '120', Bairro = ''", "Rua das Palmeiras, 120"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.sql);
        c().execute(QString::fromUtf8(k.sql) + QStringLiteral(" WHERE EmpresaID = :E"),
                    {{QStringLiteral("E"), int(empresa)}});
        // The window stays open throughout, so each click must read the company's address anew.
        periodo(test::controle<QDateEdit>(w, "edtDataInicio"), test::controle<QDateEdit>(w, "edtDataTermino"),
                QDate(2024, 1, 1), QDate(2024, 1, 31));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
        const QStringList p = w.documento().pageTexts(0);
        // Like the payslip's check, but the mirror also uses a slash, so a slash after a bare
        // dash, one at the end of a text and a dash at the start are caught as well.
        EXPECT_TRUE(p.filter(QRegularExpression(QStringLiteral("^[ ,/-]+$|, ,| - -|^, | - /|/$|^ ?- "))).isEmpty())
            << p.join(QLatin1Char('|')).toStdString();
        // With nothing expected there is no line to look for, and the check for stray separators
        // above is the whole test.
        if (*k.esperado) {
            EXPECT_TRUE(p.contains(QString::fromUtf8(k.esperado))) << p.join(QLatin1Char('|')).toStdString();
        }
    }
    // Three reports and not one message: the mirror gives no notice about a missing logo, as the
    // payslips do.
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Four records in January, of which the open one must vanish. The other three fall into two
// groups, because grouping goes by the exact reference date and not by the month.
TEST_P(FolhaRelatorios, SummaryGroupsValidatedRecordsByReference) {
    const int ana = empregado(3000);
    const int bia = empregado(2500, QStringLiteral("Bia"), true, QDate(2024, 1, 17));
    folha(ana, QDate(2024, 1, 1));
    folha(bia, QDate(2024, 1, 1));
    folha(bia, QDate(2024, 1, 17));  // a termination payroll: its own group
    // Its date is shared by no other record, so if it were let through it would show up as a third
    // group.
    folha(ana, QDate(2024, 1, 20), false);

    ui::ScriptedMessages msgs;
    TfrmRelatorioFolhaPagamentoResumo w(sessao, nullptr);
    w.show();
    retrato(&w, "resumo-financeiro");
    periodo(test::controle<QDateEdit>(w, "edtDataInicio"), test::controle<QDateEdit>(w, "edtDataTermino"), QDate(2024, 1, 1),
            QDate(2024, 1, 31));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    const DadosResumo& d = w.dados();
    ASSERT_EQ(d.grupos.size(), 2u);
    EXPECT_EQ(d.grupos[0].Qtd, 2);
    EXPECT_EQ(d.grupos[0].registros[0].Nome, QStringLiteral("Ana"));
    EXPECT_EQ(d.grupos[0].calcReferencia, QStringLiteral("Janeiro de 2024"));
    EXPECT_EQ(d.grupos[1].Referencia, QDate(2024, 1, 17));
    // Counts payments, not people: Bia is in it twice.
    EXPECT_EQ(d.Qtd, 3);
    // The grand total adds net salary, deductions, base salary and FGTS, and the average divides
    // that same sum by the three payments. It is therefore not the average of the base salaries,
    // which would be 8.000 / 3.
    const double esperado = d.SalarioLiquido + d.TotalDesconto + d.SalarioBase + d.FGTS;
    // 3.000 for Ana and 2.500 for each of Bia's two records; the termination payroll counts with
    // the full base salary.
    EXPECT_NEAR(d.SalarioBase, 8000, 1e-9);
    EXPECT_NEAR(d.SomaTotal, esperado, 1e-9);
    EXPECT_NEAR(d.MediaSalario, esperado / 3, 1e-9);
    EXPECT_TRUE(w.documento().allText().contains(QStringLiteral("Total de pagamentos: 3")));

    periodo(test::controle<QDateEdit>(w, "edtDataInicio"), test::controle<QDateEdit>(w, "edtDataTermino"), QDate(2023, 1, 1),
            QDate(2023, 1, 31));
    // Drops what the first report recorded, so the text found below must come from the empty
    // period.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("O filtro selecionado não retornou nenhum registro.")));
}

// Runs each TEST_P of this fixture once for each engine in the list, with the engine in the test's
// name. The plain TEST cases above use no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, FolhaRelatorios, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The analysis expiry and mapped-employees reports: their rows on both
// engines (latest analysis only, calendar-year expiry, days ordered as text, one
// rule for "mapped"), the recorded page texts and colours, a PDF read back,
// and the two windows driven through their buttons.

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/report/output.h"
#include "core/ui/saidarelatorio.h"
#include "core/ui/scriptedmessages.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/colaboradores/ufrmRelatorioAPRVencendo.h"
#include "profiles/colaboradores/ufrmRelatorioColaboradoresMapeados.h"
#include "schemacheck.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace talvane;
using namespace talvane::profiles;
using talvane::test::CompanyTest;
using talvane::test::EngineTest;

using talvane::test::retrato;

namespace {

// Each call writes into a folder of its own: the engines' runs of a test go
// side by side and must not share a file.
QString textoPdf(const report::Document& doc, const QString& nome) {
    // The folder and the PDF in it are deleted when the function returns, so the text has to be
    // read before that. A failed write gives an empty string, which makes the caller's contains()
    // check fail instead of passing unnoticed.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(nome);
    if (!report::writePdf(doc, pdf)) return {};
    QProcess p;
    // The last argument "-" sends the text to standard output, and -layout keeps the words of a
    // table row on one line. If pdftotext is not installed or runs past 20 seconds, the output is
    // empty or partial and the caller's check fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

using talvane::test::corDe;

class RelatoriosPerfil : public CompanyTest<EngineTest> {
protected:
    // The base SetUp runs first because the database, the connection and the company used below
    // come from it. sessao keeps a pointer to the test's own connection, so the windows read the
    // very rows the test inserts.
    void SetUp() override {
        CompanyTest<EngineTest>::SetUp();
        outra = db->createCompany(QStringLiteral("Outra"));
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
    }
    // A person of the company with an open employment row (or a closed one).
    int ativo(const QString& nome, bool demitido = false) {
        // The employment row stays open unless a termination date is set, and that date is all
        // that separates a dismissed person from an active one here. The returned id goes straight
        // into analise().
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        auto v = testdata::vinculo(c(), empresa, id).admissao(QDate(2015, 1, 5));
        if (demitido) v.rescisao(QDate(2020, 1, 5));
        v.cria();
        return id;
    }
    // An emp of 0 means the fixture's own company. The four factors are the same for all rows
    // because these reports depend on who was analysed and when. The 10:30 time makes sure a time
    // of day does not disturb the counting of days.
    void analise(int p, const QDate& d, qint64 emp = 0) {
        testdata::analise(c(), emp ? emp : empresa, p).fatores("1", "2", "3", "4").realizadaEm(QDateTime(d, QTime(10, 30))).cria();
    }
    // Keeps the order of the group, so comparing with a QStringList checks the sorting as well as
    // the members.
    static QStringList nomes(const GrupoVencimentoAPR& g) {
        QStringList n;
        for (const auto& p : g.pessoas) n << p.Nome;
        return n;
    }
    Sessao sessao;
    qint64 outra = 0;
};

// ---- analysis expiry --------------------------------------------------------------------

TEST_P(RelatoriosPerfil, ExpiryTakesTheLatestAnalysisAndCalendarYears) {
    // The reference date is passed in, so the expected days and titles do not depend on the day
    // the tests run.
    const QDate hoje(2024, 3, 1);
    const int renovado = ativo(u("Renovado"));
    // Two analyses for one person: the one of 2024-01-10 lasts until 2025-01-10 and falls in none
    // of the three lists. If the 2020 row counted, "Renovado" would turn up among the expired.
    analise(renovado, QDate(2020, 5, 1));
    analise(renovado, QDate(2024, 1, 10));
    const int bissexto = ativo(u("Bissexto"));          // 366 days ago, expires today
    // One calendar year from 2023-03-01 is 2024-03-01, which is hoje. Counting 365 days would end
    // on 2024-02-29, because of the leap day, and would move this person to the expired list.
    analise(bissexto, QDate(2023, 3, 1));
    const int vencido = ativo(u("Vencido"));
    analise(vencido, QDate(2022, 7, 20));
    const int demitido = ativo(u("Demitido"), true);
    // Would have expired on 2022-02-02, so only the closed employment row keeps this person out of
    // the expired list.
    analise(demitido, QDate(2021, 2, 2));
    const int outraEmpresa = ativo(u("Só Fora"));
    analise(outraEmpresa, QDate(2020, 2, 2), outra);   // not this company's analysis
    const int futuro = ativo(u("Futuro"));
    analise(futuro, QDate(2023, 8, 2));

    // The three options do not overlap in this data: an expiry of today is not yet expired and
    // belongs to the month, and the year list leaves the current month out. Each person with a
    // valid expiry therefore shows up in exactly one of them.
    const auto vencidas = vencimentoAPR(c(), int(empresa), hoje, OpcaoVencimentoAPR::Vencidas);
    EXPECT_EQ(vencidas.Titulo, u("APR Vencidas"));
    ASSERT_EQ(vencidas.grupos.size(), 1u);
    EXPECT_EQ(vencidas.grupos[0].Titulo, u("Julho de 2023"));
    EXPECT_EQ(nomes(vencidas.grupos[0]), QStringList{u("Vencido")});
    // The expiry of 2022-07-20 is 2023-07-20, which lies 225 days before 2024-03-01. Days already
    // past are negative.
    EXPECT_EQ(vencidas.grupos[0].pessoas[0].FaltamDias, -225);

    const auto mes = vencimentoAPR(c(), int(empresa), hoje, OpcaoVencimentoAPR::EsteMes);
    EXPECT_EQ(mes.Titulo, u("APR com vencimento em Março/2024"));
    ASSERT_EQ(mes.grupos.size(), 1u);
    EXPECT_EQ(mes.grupos[0].Titulo, u("Vencimento este mês"));
    EXPECT_EQ(nomes(mes.grupos[0]), QStringList{u("Bissexto")});
    EXPECT_EQ(statusVencimento(mes.grupos[0].pessoas[0].FaltamDias), u("Vence hoje"));

    const auto ano = vencimentoAPR(c(), int(empresa), hoje, OpcaoVencimentoAPR::EsteAno);
    EXPECT_EQ(ano.Titulo, u("APR com vencimento em 2024"));
    ASSERT_EQ(ano.grupos.size(), 1u);
    EXPECT_EQ(ano.grupos[0].Titulo, u("Agosto"));
    EXPECT_EQ(nomes(ano.grupos[0]), QStringList{u("Futuro")});
    // 29 February has no counterpart in 2025, so the expiry falls back to the last day of that
    // February and not on to 1 March.
    EXPECT_EQ(vencimentoAnalise(QDate(2024, 2, 29)), QDate(2025, 2, 28));
}

TEST_P(RelatoriosPerfil, ExpiryOrdersByDaysAsTextAndColoursEachStatus) {
    const QDate hoje(2024, 3, 15);
    struct { const char* nome; QDate feita; } casos[] = {
        {"Dez Dias", QDate(2023, 3, 25)},   // 10 days left
        {"Nove Dias", QDate(2023, 3, 24)},  // 9 days left
        {"Hoje", QDate(2023, 3, 15)},
        {"Expirou", QDate(2023, 3, 5)},     // 10 days past, same month
    };
    // The people are inserted in an order that differs from the expected one, so the result cannot
    // come out right by insertion order alone.
    for (const auto& k : casos) analise(ativo(u(k.nome)), k.feita);
    // Expired on 2023-01-03. It proves that the month list does not take in expiries of earlier
    // months, while "Expirou", past but in March 2024, stays in it.
    analise(ativo(u("Outro Mês")), QDate(2022, 1, 3));
    const auto d = vencimentoAPR(c(), int(empresa), hoje, OpcaoVencimentoAPR::EsteMes);
    ASSERT_EQ(d.grupos.size(), 1u);
    // "0", "10", "10", "9": equal days by name.
    EXPECT_EQ(nomes(d.grupos[0]), (QStringList{u("Hoje"), u("Dez Dias"), u("Expirou"), u("Nove Dias")}));
    EXPECT_EQ(d.pessoas(), 4);

    // A null image stands for a company without a logo. The checks on t compare whole printed
    // texts, so every status has to match in full.
    const report::Document doc = relatorioVencimentoAPR(d, QImage());
    const QStringList t = doc.pageTexts(0);
    for (const char* s : {"APR com vencimento em Março/2024", "Vencimento este mês", "Nome", "Status", "Vence hoje",
                          "Vence em 9 dia(s)", "Vence em 10 dia(s)", "Venceu a 10 dia(s)"})
        EXPECT_TRUE(t.contains(u(s))) << s;
    // The colour follows the sign of the remaining days: red for past, blue for zero, green for
    // days still to come.
    EXPECT_EQ(corDe(doc, u("Venceu a 10 dia(s)")), QColor(Qt::red).rgb());
    EXPECT_EQ(corDe(doc, u("Vence hoje")), QColor(Qt::blue).rgb());
    EXPECT_EQ(corDe(doc, u("Vence em 9 dia(s)")), QColor(0, 128, 0).rgb());
    EXPECT_TRUE(textoPdf(doc, QStringLiteral("ppl27_vencimento.pdf")).contains(u("Venceu a 10 dia(s)")));
}

TEST_P(RelatoriosPerfil, ExpiryGroupsByMonthWhateverTheReadingOrder) {
    const QDate hoje(2024, 3, 15);
    // The expiries are 2023-05-03 for Ana, 2022-05-30 for Bia and 2023-05-20 for Caio. Both months
    // are May, so a grouping by month without the year would merge them. Bia, the furthest past at
    // 655 days, still has to open the list because groups run by date.
    analise(ativo(u("Ana")), QDate(2022, 5, 3));
    analise(ativo(u("Bia")), QDate(2021, 5, 30));
    analise(ativo(u("Caio")), QDate(2022, 5, 20));
    const auto d = vencimentoAPR(c(), int(empresa), hoje, OpcaoVencimentoAPR::Vencidas);
    ASSERT_EQ(d.grupos.size(), 2u);
    EXPECT_EQ(d.grupos[0].Titulo, u("Maio de 2022"));
    EXPECT_EQ(d.grupos[1].Titulo, u("Maio de 2023"));
    EXPECT_EQ(nomes(d.grupos[1]), (QStringList{u("Caio"), u("Ana")}));   // 300 before 317 days past
    // The month is looked up as a two-digit text: "12" is found, while "13" and the unpadded "1"
    // give an empty string. Callers must pad single-digit months with a zero.
    EXPECT_EQ(DescMes(u("12")), u("Dezembro"));
    EXPECT_EQ(DescMes(u("13")), QString());
    EXPECT_EQ(DescMes(u("1")), QString());
}

// ---- mapped employees --------------------------------------------------------------------------

TEST_P(RelatoriosPerfil, MappedListsCountsAndMarksFollowOneRule) {
    const int mapeado = ativo(u("Alice"));
    analise(mapeado, QDate(2023, 1, 1));
    ativo(u("Bruno"));
    const int duplo = ativo(u("Carla"));                            // a second open row
    // A second open row must not double Carla: she appears once in the lists and adds one to the
    // count of mapped people.
    testdata::vinculo(c(), empresa, duplo).admissao(QDate(2019, 1, 1)).cria();
    analise(duplo, QDate(2023, 2, 1));
    // The variant has a type but no value, so the column is stored as NULL. A NULL here has to
    // count as not rejected, or Davi would vanish from the lists.
    const int semMarca = int(testdata::pessoa(c(), empresa).nome(u("Davi"))
                                 .com(QStringLiteral("Rejeitado"), QVariant(QMetaType(QMetaType::Bool))).cria());
    testdata::vinculo(c(), empresa, semMarca).cria();
    // Eva is employed and analysed, so her rejection alone keeps her out of all three lists and
    // both counts.
    const int rejeitado = int(testdata::pessoa(c(), empresa).nome(u("Eva")).rejeitado(true).cria());
    testdata::vinculo(c(), empresa, rejeitado).cria();
    analise(rejeitado, QDate(2023, 1, 1));
    const int fora = ativo(u("Fábio"));
    // Fábio stays in the list because he is employed here, but he counts as not mapped: an
    // analysis matters only in the company it was made for.
    analise(fora, QDate(2023, 1, 1), outra);                         // only in another company
    analise(ativo(u("Gil"), true), QDate(2023, 1, 1));               // dismissed

    auto nomesMarcas = [](const DadosMapeados& d) {
        QStringList n;
        for (const auto& l : d.linhas) n << l.Nome + (l.calcMapeado ? u(" +") : u(" -"));
        return n;
    };
    // Of the seven people, Eva and Gil drop out. Alice and Carla make Map 2; Bruno, Davi and Fábio
    // make NaoMap 3. The two filtered lists below have to split these same five rows.
    const auto ambos = colaboradoresMapeados(c(), int(empresa), OpcaoMapeados::Ambos);
    EXPECT_EQ(ambos.Titulo, u("Colaboradores da Empresa"));
    EXPECT_EQ(nomesMarcas(ambos), (QStringList{u("Alice +"), u("Bruno -"), u("Carla +"), u("Davi -"), u("Fábio -")}));
    EXPECT_EQ(ambos.Map, 2);
    EXPECT_EQ(ambos.NaoMap, 3);
    const auto map = colaboradoresMapeados(c(), int(empresa), OpcaoMapeados::Mapeados);
    EXPECT_EQ(map.Titulo, u("Colaboradores Mapeados"));
    EXPECT_EQ(nomesMarcas(map), (QStringList{u("Alice +"), u("Carla +")}));
    EXPECT_EQ(map.Map, 2);
    // A count of -1 means that the list was not asked for that group, which is different from a
    // count of 0. The total line belonging to it is then left out of the report, as the table
    // below checks.
    EXPECT_EQ(map.NaoMap, -1);
    const auto nao = colaboradoresMapeados(c(), int(empresa), OpcaoMapeados::NaoMapeados);
    EXPECT_EQ(nao.Titulo, u("Colaboradores Não Mapeados"));
    EXPECT_EQ(nomesMarcas(nao), (QStringList{u("Bruno -"), u("Davi -"), u("Fábio -")}));
    EXPECT_EQ(nao.Map, -1);
    EXPECT_EQ(nao.NaoMap, 3);

    // The "Total" band: both lines, only "Mapeados:", only "Não Mapeados:".
    struct { const DadosMapeados* d; bool mapeados, naoMapeados; } totais[] = {
        {&ambos, true, true}, {&map, true, false}, {&nao, false, true}};
    for (const auto& k : totais) {
        const report::Document doc = relatorioColaboradoresMapeados(*k.d, QImage());
        // The totals close the report, so they are looked for on the last page.
        const QStringList t = doc.pageTexts(doc.pageCount() - 1);
        EXPECT_TRUE(t.contains(u("Total"))) << k.d->Titulo.toStdString();
        // contains() on a string list compares whole entries, so "Não Mapeados:" does not pass for
        // "Mapeados:".
        EXPECT_EQ(t.contains(u("Mapeados:")), k.mapeados) << k.d->Titulo.toStdString();
        EXPECT_EQ(t.contains(u("Não Mapeados:")), k.naoMapeados) << k.d->Titulo.toStdString();
        EXPECT_TRUE(doc.pageTexts(0).contains(k.d->Titulo));
        EXPECT_EQ(doc.pictureCount(0), int(k.d->linhas.size()));   // one mark per row, no logo
    }
    EXPECT_TRUE(textoPdf(relatorioColaboradoresMapeados(ambos, QImage()), QStringLiteral("ppl27_mapeados.pdf"))
                    .contains(u("Não Mapeados:")));
}

// ---- the windows -----------------------------------------------------------------------------------

TEST_P(RelatoriosPerfil, MappedWindowRefusesWithoutOptionAndReportsThroughThePreview) {
    // The recorder has to exist before the window, whose constructor already raises the notice
    // about the logo.
    ui::ScriptedMessages msgs;
    analise(ativo(u("Alice")), QDate(2023, 1, 1));
    // The window works through sessao.conexao, which points to this same connection. It starts out
    // closed here, and the report further down still has to find Alice.
    c().close();
    auto* w = new TfrmRelatorioColaboradoresMapeados(sessao, nullptr, false);
    EXPECT_TRUE(msgs.saw(u("É preciso adicionar um logotipo à empresa")));   // no logo: told once, report goes on
    w->show();
    retrato(w, "mapeados");
    msgs.clear();
    // No option is ticked yet, so the click must end in this one message and nothing else.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[0].text, u("Necessário selecionar uma opção."));
    msgs.clear();
    // Alice is the only employee and is mapped, so the list of unmapped people is empty and a
    // message takes the place of the report.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbNaoMapeados"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Não foi encontrado nenhum colaborador na opção selecionada.")));
    msgs.clear();
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbAmbos"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_FALSE(msgs.saw(u("Não foi encontrado")));
    // dados() holds the rows behind the last report. With both groups asked for, the missing
    // unmapped people count as 0 and not as -1.
    EXPECT_EQ(w->dados().Map, 1);
    EXPECT_EQ(w->dados().NaoMap, 0);
    EXPECT_TRUE(w->documento().pageTexts(0).contains(u("Alice")));
    w->close();
}

TEST_P(RelatoriosPerfil, ExpiryWindowRefusesWithoutOptionAndSaysWhenNothingQualifies) {
    ui::ScriptedMessages msgs;
    auto* w = new TfrmRelatorioAPRVencendo(sessao, nullptr);
    w->show();
    retrato(w, "vencimento");
    EXPECT_TRUE(msgs.saw(u("É preciso adicionar um logotipo à empresa")));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    // Comparing the whole list also proves that no second message followed the refusal.
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar uma opção.")});
    msgs.clear();
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbVencidas"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Não há Análise do Perfil Real com vencimento no período selecionado.")});
    msgs.clear();
    // The window is given no reference date, so the analysis is put far in the past: its expiry,
    // 2002-04-02, stays in the expired list whatever day the test runs.
    analise(ativo(u("Antiga")), QDate(2001, 4, 2));
    c().close();
    // The option is still ticked from before. A second click has to read the database again, over
    // a connection closed in between, and pick up the new row.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.texts().isEmpty() || !msgs.saw(u("Não há")));
    ASSERT_EQ(w->dados().pessoas(), 1);
    EXPECT_TRUE(w->documento().allText().contains(u("Abril de 2002")));
    w->close();
}

// Both windows send their report through the "Opções" step, here to a PDF
// titled as the window. The expiry report lists a rejected employee like any
// other; the mapped one leaves rejected people out.
TEST_P(RelatoriosPerfil, ReportsGoThroughTheOptionsAndExpiryKeepsRejectedEmployees) {
    ui::ScriptedMessages msgs;
    const int rejeitado = int(testdata::pessoa(c(), empresa).nome(u("Rejeitado Vencido")).rejeitado(true).cria());
    testdata::vinculo(c(), empresa, rejeitado).admissao(QDate(2015, 1, 5)).cria();
    analise(rejeitado, QDate(2001, 4, 2));
    analise(ativo(u("Ativo Vencido")), QDate(2001, 6, 3));
    c().close();
    // The answer is registered under the dialog's object name, and the cast relies on that name
    // belonging to this class. It picks the PDF as destination and accepts, so no dialog waits for
    // a user.
    msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
        static_cast<ui::TfrmOpcoesRelatorio*>(d)->defineDestino(ui::TfrmOpcoesRelatorio::ArquivoPdf);
        return int(QDialog::Accepted);
    };
    // One row per window. The functions delay the building until the loop runs, and opcao casts
    // back to the concrete window to find its radio button. presentes and ausentes are names that
    // must and must not be in the PDF.
    struct Caso {
        const char* janela;
        std::function<TfrmRelatorioOpcoes*()> cria;
        std::function<QRadioButton*(TfrmRelatorioOpcoes*)> opcao;
        const char* titulo;
        QStringList presentes, ausentes;
    };
    const Caso casos[] =
        {
            {"vencimento",
             [this] { return new TfrmRelatorioAPRVencendo(sessao, nullptr); },
             [](TfrmRelatorioOpcoes* w) {
        return test::controle<QRadioButton>(static_cast<TfrmRelatorioAPRVencendo*>(w), "rbVencidas");
             },
             "Vencimento de Análise do Perfil Real",
             {u("Rejeitado Vencido"), u("Ativo Vencido")},
             {}},
            {"mapeados",
             [this] { return new TfrmRelatorioColaboradoresMapeados(sessao, nullptr, false); },
             [](TfrmRelatorioOpcoes* w) {
        return test::controle<QRadioButton>(static_cast<TfrmRelatorioColaboradoresMapeados*>(w), "rbMapeados");
             },
             "Colaboradores Mapeados",
             {u("Ativo Vencido")},
             {u("Rejeitado Vencido")}},
               };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.janela);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u(k.janela) + u(".pdf"));
        // The path is queued before the click, as the answer to the question for a file name. The
        // msgs.clear() further down must leave this queue and the dialog script alone.
        msgs.files.enqueue(pdf);
        TfrmRelatorioOpcoes* w = k.cria();
        w->show();
        QRadioButton* opcao = k.opcao(w);
        // The click goes 6 pixels from the left edge, at half height, where the round mark is. The
        // centre of a button wider than its label may not react.
        QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
        ASSERT_TRUE(opcao->isChecked());
        // Drops what opening the window recorded, such as the logo notice, so that recorded[0] is
        // the first thing the click on btnGerar raised.
        msgs.clear();
        QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
        ASSERT_FALSE(msgs.recorded.isEmpty());
        EXPECT_EQ(msgs.recorded[0].kind, u("dialog"));
        EXPECT_EQ(msgs.recorded[0].text, u("frmOpcoesRelatorio"));
        ASSERT_TRUE(QFile::exists(pdf)) << msgs.texts().join(u(" | ")).toStdString();
        QProcess info;
        // pdfinfo prints the document's properties, so this looks for the title stored in the
        // file, while the pdftotext run below reads the printed names.
        info.start(u("pdfinfo"), {pdf});
        info.waitForFinished(20000);
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(u(k.titulo)));
        QProcess texto;
        texto.start(u("pdftotext"), {pdf, u("-")});
        texto.waitForFinished(20000);
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        for (const QString& n : k.presentes) EXPECT_TRUE(t.contains(n)) << n.toStdString();
        for (const QString& n : k.ausentes) EXPECT_FALSE(t.contains(n)) << n.toStdString();
        w->close();
        // An object released with deleteLater() goes away only when its event is delivered, and no
        // event loop runs here. Delivering it by hand clears the window before the next one is
        // built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs each TEST_P of the fixture once per database engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, RelatoriosPerfil, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The employee record's behavioural history tab through the window: the
// analyses of the person's own company newest first with their readings at
// the edges of the bands, the released files of the current analysis, the
// commands' enabling (also after a failed load) and what each command opens.

#include "botoes.h"
#include "controle.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "people/historicoapr/abaHistoricoAPR.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "profiles/analise/ufrmColaboradorEmail.h"
#include "profiles/analise/ufrmHistoricoAprResumoDetalhado.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/analise/ufrmReportTratativaComportamental.h"
#include "core/ui/saidarelatorio.h"
#include "session/udm.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "testdata.h"
#include "testdb.h"
#include "imagens.h"
#include "texto.h"
#include "lista_colaboradores.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaCelula;
using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using talvane::test::imagensLigadas;
using talvane::test::retrato;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Drives the behavioural history tab of the employee window on a real test database, once per
// engine. A test first inserts people, analyses and files through the helpers, then abre() signs
// in and shows the window, and abreHistorico() picks a person and brings the tab forward. Results
// are read from widgets and datasets looked up by object name, so renaming a control in the window
// breaks these tests. The row ids made in SetUp are shared by the helpers, and msgs stands in for
// message boxes, dialogs and file choosers.
class HistoricoAPR : public ::testing::TestWithParam<Engine> {
protected:
    // The family comes before the role because the role is created inside it, and the analyst
    // comes before the analyses because analise() stores its id in each row it writes.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        empresa = db->createCompany(u("Matriz Ltda"));
        // A second company exists so that one analysis can be stored under it and then be shown
        // missing from the list of the first.
        outra = db->createCompany(u("Outra Ltda"));
        const qint64 familia = testdata::familia(c(), empresa).nome(u("Adm")).exibir(true).cria();
        titulo = int(testdata::cargo(c(), empresa, familia).nome(u("Analista")).cria());
        grupo = int(testdata::grupoAcesso(c(), empresa).nome(u("RH")).cria());
        analista = int(testdata::linha(c(), u("AnalistaVorstico")).com(u("Nome"), u("Rita Analista")).cria());
    }
    // The window was built on dm->sessao, so it is deleted before the module is released. The test
    // on frm covers a test that stopped before abre() as well as a window that is already gone.
    void TearDown() override {
        if (frm) delete frm.data();
        module.reset();
    }
    SqlConnection& c() { return db->conn(); }

    // Creates a person of the main company together with an employment admitted on 2 March 2020,
    // and returns the person's id, not the employment's. Salary 1 is a filler that no check here
    // reads.
    int pessoa(const QString& nome) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).cargo(titulo).cria());
        testdata::vinculo(c(), empresa, id).salario(1).inicioFerias(QDate(2020, 3, 2)).admissao(QDate(2020, 3, 2)).cria();
        return id;
    }
    // The five stored components of an analysis. A member left out stays an invalid QVariant, so
    // Valores{} writes an analysis with empty components, which the last case of the readings test
    // expects to read like zeros.
    struct Valores {
        QVariant ecp, ens, edmax, edmin, ed;
    };
    // Writes one analysis and returns its id. The factors come as one text cut at single spaces,
    // so "12 -4 -6 0" gives four values, while " 12 " gives an empty first factor, "12" as the
    // second and an empty third. With daEmpresa left at 0 the row belongs to the fixture's main
    // company.
    int analise(int quem, const QDateTime& quando, const Valores& v = {}, const char* fatores = "12 -4 -6 0",
                int daEmpresa = 0) {
        const QStringList f = QString::fromLatin1(fatores).split(QLatin1Char(' '));
        auto a = testdata::analise(c(), daEmpresa ? daEmpresa : empresa, quem).realizadaEm(quando);
        // QStringList::value() returns an empty string past the end of the list, so a text with
        // fewer than four parts is stored with empty factors instead of reading out of range.
        a.fatores(f.value(0), f.value(1), f.value(2), f.value(3)).com(u("AnalistaVorsticoID"), analista);
        a.com(u("ECP"), v.ecp).com(u("ENS"), v.ens).com(u("EDMAX"), v.edmax).com(u("EDMIN"), v.edmin).com(u("ED"), v.ed);
        return int(a.cria());
    }
    // Attaches a file to an analysis. Tests pass liberado as false for a file that must stay out
    // of the tab's file list.
    void arquivo(int historico, const QString& tipo, const QString& caminho, bool liberado) {
        testdata::linha(c(), u("HistoricoAprArquivo")).com(u("HistoricoAPRID"), historico).com(u("Tipo"), tipo)
            .com(u("Arquivo"), caminho).com(u("Liberado"), liberado).cria();
    }

    // Starts the module on the first call, signs in and shows the window. Rows the window reads on
    // opening must be inserted before this call, and dm is ready for use once it returns.
    TfrmColaboradores* abre() {
        c().forceClose();
        if (!module) {
            ConnectionSettings web;
            web.engine = Engine::MySQL;
            module = test::novoModulo(db->settings(), web);
        }
        // The company, group and user are set before CarregaDireitos() and before the window is
        // built, because both work from the session as it stands at that moment.
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupo;
        dm->UsuarioID = 0;
        dm->CarregaDireitos();
        frm = new TfrmColaboradores(dm->sessao);
        frm->show();
        return frm.data();
    }
    // The person picked in the list, the detail page, then a click on the
    // history tab when another tab is shown.
    void escolhe(int quem) { test::escolhePessoa(frm, quem); }
    // Picks the person, opens the detail page and brings the history tab forward. It uses ASSERT
    // macros, so it has to return void, and a failure inside leaves this helper without ending the
    // test that called it.
    void abreHistorico(int quem) {
        escolhe(quem);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        QTabBar* barra = test::controle<QTabWidget>(frm, "pgcDetalhe")->tabBar();
        const int i =
            test::controle<QTabWidget>(frm, "pgcDetalhe")->indexOf(test::controle<QWidget>(frm, "tabHistoricoAPR"));
        // A hidden tab has no usable rectangle in the tab bar, so visibility is asserted before a
        // click is aimed at the centre of that rectangle.
        ASSERT_TRUE(test::controle<QTabWidget>(frm, "pgcDetalhe")->isTabVisible(i));
        // The tab can already be current, for instance when the same person is picked twice in a
        // row. No click is then sent to this bar, and the steps above must have been enough to
        // load the list.
        if (test::controle<QTabWidget>(frm, "pgcDetalhe")->currentIndex() != i)
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhe")->currentWidget(),
                  test::controle<QWidget>(frm, "tabHistoricoAPR"));
    }
    // The tab's list of analyses.
    ClientDataSet* historico() { return test::controle<ClientDataSet>(frm, "cdsHistoricoAPR"); }
    QString campo(const char* nome) { return historico()->fieldByName(QString::fromLatin1(nome)).asString(); }
    // Returns the names of the enabled commands in the fixed order of this list. The two that need
    // a file come last, so a test can compare the result with its own list in the same order or
    // with the first part of it.
    QStringList comandosAtivos() {
        QStringList out;
        for (QAction* a :
             {test::controle<QAction>(frm, "actRelatorioTrataivaComportamentalResumo"),
              test::controle<QAction>(frm, "actRelatorioAPR"), test::controle<QAction>(frm, "actResumoDetalhado"),
              test::controle<QAction>(frm, "actVisualizarArquivo"), test::controle<QAction>(frm, "actEnviarEmail")})
            if (a->isEnabled()) out << a->objectName();
        return out;
    }
    // Runs pdftotext with "-" as the output, which sends the text to standard output, and waits at
    // most 20 seconds. If the program cannot run the result is empty, so the later contains()
    // checks fail instead of passing unnoticed.
    static QString textoPdf(const QString& pdf) {
        QProcess p;
        p.start(u("pdftotext"), {u("-layout"), pdf, u("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The tab's list of analyses as the user sees it.
    ui::DBGrid* grdHistoricoAPR() { return test::controle<ui::DBGrid>(frm, "grdHistoricoAPR"); }

    // Declared before module, so it is destroyed after it and the database outlives what was
    // opened on it.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0, outra = 0, titulo = 0, grupo = 0, analista = 0;
    // Records the messages shown and answers dialogs by object name. clear() empties the recorded
    // messages but keeps queued file names and dialog handlers: the report test queues a PDF name,
    // calls clear() and still gets the file written.
    ui::ScriptedMessages msgs;
    // QPointer turns null when the window is destroyed elsewhere, which keeps TearDown from
    // deleting it twice.
    QPointer<TfrmColaboradores> frm;
};

// The readings at the edges of their bands, with the exact spacing, read from
// the record's list in its order (newest first); the other company's and
// other people's analyses are not listed; a factor that is not a whole number
// leaves the reference type empty and the row listed.
TEST_P(HistoricoAPR, ReadingsAtTheBandEdgesNewestFirst) {
    // Read in the order A, C, E, R, the factors 12 -4 -6 0 agree with this row: 12 is positive, -4
    // and -6 are negative, 0 is the middle, 12 exceeds both -4 and 0, and -6 is below 0. Cases
    // with those factors therefore expect "Executor".
    testdata::linha(c(), u("EquipeVorstica")).com(u("TCReferencia"), u("Executor")).com(u("A"), u("+"))
        .com(u("C"), u("-")).com(u("E"), u("-")).com(u("R"), u("média")).com(u("AC"), u("A>C"))
        .com(u("AR"), u("A>R")).com(u("ER"), u("E<R")).cria();
    const int ana = pessoa(u("Ana Analisada"));
    const int bia = pessoa(u("Bia Outra"));
    // One analysis and the texts it must produce. The cases are listed newest first, so the index
    // of a case is also its expected row in the grid.
    struct Caso {
        QDateTime quando;
        Valores v;
        const char* fatores;
        const char *data, *tipo, *energia, *moral, *aproveitamento, *decisao;
    };
    auto dia = [](int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(10, 0)); };
    // Components are in the order ECP, ENS, EDMAX, EDMIN, ED. Down the list ECP minus ENS is 5, 6,
    // -5, -4, -6 and 0, and the morale text changes between 5 and 6 and between -4 and -5. EDMAX
    // plus EDMIN is 6, -5, -4, 5, 0 and 0, with the changes between 5 and 6 and between -4 and -5.
    // ED takes 20, -21, 21, -20 and 0 around the limits at 20 and -20. An ECP of 90 expects an
    // empty energy text.
    const std::vector<Caso> casos = {
        {dia(2024, 5, 6), {26, 21, 10, -4, 20}, "12 -4 -6 0", "Mapeado em Segunda-Feira, 6 de Maio de 2024", "Executor",
         "Médio", "Alto ( Normal Motivado )", "Sobrecarregado  ( Atenção )", "@ Objetivo"},
        {dia(2021, 12, 25), {95, 89, 0, -5, -21}, " 12 ", "Mapeado em Sábado, 25 de Dezembro de 2021", "", "Muito Alto",
         "Alto ( Momento Grande Aprendizado )", "Sub-Aproveitado ( Risco de Desmotivação )", "@ Muito Subjetivo"},
        {dia(2020, 1, 1), {90, 95, 0, -4, 21}, "12 -4 -6 x", "Mapeado em Quarta-Feira, 1 de Janeiro de 2020", "", "",
         " Baixo  ( Alerta de risco desmotivar-se )", "Sub-Aproveitado ( Mais fácil reverter )", "@ Muito Objetivo"},
        {dia(2019, 6, 30), {10, 14, 10, -5, -20}, "1.5 -4 -6 0", "Mapeado em Domingo, 30 de Junho de 2019", "", "Baixo",
         " Baixo  ( Reversível mais fácil )", "Sobrecarregado  ( Normal )", "@ Subjetivo"},
        {dia(2018, 3, 5), {20, 26, 10, -10, 0}, "12 -4 -6 0", "Mapeado em Segunda-Feira, 5 de Março de 2018", "Executor",
         "Baixo", " Baixo  ( Alerta de risco desmotivar-se )", "Equilibrado", ""},
        // Empty components count as 0.
        {dia(2017, 2, 14), {}, "12 -4 -6 0", "Mapeado em Terça-Feira, 14 de Fevereiro de 2017", "Executor", "Baixo",
         "Equilibrado", "Equilibrado", ""},
    };
    // Written out of date order; the same dates for another person and company.
    for (size_t i : {2u, 0u, 5u, 3u, 1u, 4u}) analise(ana, casos[i].quando, casos[i].v, casos[i].fatores);
    // Both extra analyses are dated 1 January 2025, later than the six cases. If either reached
    // the list it would take the first row and shift the rest, besides raising the count above 6.
    analise(bia, dia(2025, 1, 1));
    analise(ana, dia(2025, 1, 1), {}, "12 -4 -6 0", outra);
    abre();
    abreHistorico(ana);

    ClientDataSet* h = historico();
    ASSERT_TRUE(h->active());
    // Asserted before the loop, because the rows are then addressed by case index.
    ASSERT_EQ(h->recordCount(), int(casos.size()));
    EXPECT_TRUE(h->readOnly());
    auto* grade = frm->findChild<ui::DBGrid*>(u("grdHistoricoAPR"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->columnCount(), 1);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), u("Mapeamento(s)"));
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& k = casos[i];
        SCOPED_TRACE(k.data);
        // The user picks the row in the grid.
        clicaCelula(grade, grade->model()->index(int(i), 0));
        // Grid rows count from 0 and recNo() from 1, so row 0 is record 1. The click has to move
        // the dataset as well, since campo() below reads whichever record is current.
        ASSERT_EQ(h->recNo(), int(i) + 1);
        EXPECT_EQ(grade->model()->index(int(i), 0).data().toString(), u(k.data));
        EXPECT_EQ(campo("calcTCReferencia"), u(k.tipo));
        EXPECT_EQ(campo("calcEnergia"), u(k.energia));
        EXPECT_EQ(campo("calcMoral"), u(k.moral));
        EXPECT_EQ(campo("calcAproveitamento"), u(k.aproveitamento));
        EXPECT_EQ(campo("calcDecisao"), u(k.decisao));
        // This name comes from the analyst row stored with the analysis. The person analysed is
        // called Ana Analisada, so mixing up the two names would show here.
        EXPECT_EQ(campo("Nome"), u("Rita Analista"));
    }
    // The factors " 12 ", "x" and "1.5" must leave the type empty without a message to the user.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// Released files of the current analysis, the group title, the commands'
// enabling per analysis and per person, and after a failed load.
TEST_P(HistoricoAPR, FilesFollowTheAnalysisAndCommandsFollowTheLoad) {
    const int ana = pessoa(u("Ana Analisada"));
    const int semAnalise = pessoa(u("Caio Sem Análise"));
    // The newer analysis becomes row 0 and the older one row 1, and the clicks below rely on that
    // order.
    const int nova = analise(ana, QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    const int velha = analise(ana, QDateTime(QDate(2022, 1, 3), QTime(9, 0)));
    // Of the newer analysis's three files the second is not released, and the older analysis has a
    // single unreleased file. The tab should therefore show two files for the first row and none
    // for the second.
    arquivo(nova, u("TC - Tendência Comportamental"), u("apr/1/tc.pdf"), true);
    arquivo(nova, u("RC - Resumo Comportamental"), u("apr/1/rc.pdf"), false);
    arquivo(nova, u("GZ - Gráfico Vórstico"), u("apr/1/gz.pdf"), true);
    arquivo(velha, u("ZF - Vorstum Flex"), u("apr/2/zf.pdf"), false);
    abre();
    // Same order as comandosAtivos(). The first three commands need an analysis, the last two also
    // need a released file.
    const QStringList todos = {u("actRelatorioTrataivaComportamentalResumo"), u("actRelatorioAPR"),
                               u("actResumoDetalhado"), u("actVisualizarArquivo"), u("actEnviarEmail")};
    EXPECT_EQ(comandosAtivos(), QStringList());   // nothing loaded yet
    abreHistorico(ana);
    auto* aba = people::abaHistoricoAPR(*frm);
    ASSERT_NE(aba, nullptr);
    EXPECT_TRUE(aba->carregado());
    EXPECT_EQ(comandosAtivos(), todos);
    EXPECT_EQ(test::controle<QGroupBox>(frm, "grpArquivos")->title(), u("Arquivo(s) do Mapeamento"));
    QStringList tipos;
    ClientDataSet* arq = test::controle<ClientDataSet>(frm, "cdsHistoricoAprArquivo");
    for (arq->first(); !arq->eof(); arq->next()) tipos << arq->fieldByName(u("Tipo")).asString();
    // The comparison depends on order: TC comes before GZ, as they were inserted, and the
    // unreleased RC is absent.
    EXPECT_EQ(tipos, (QStringList{u("TC - Tendência Comportamental"), u("GZ - Gráfico Vórstico")}));

    // The older analysis has no released file.
    clicaCelula(grdHistoricoAPR(), grdHistoricoAPR()->model()->index(1, 0));
    EXPECT_EQ(historico()->fieldByName(u("HistoricoAPRID")).asInteger(), velha);
    EXPECT_EQ(test::controle<QGroupBox>(frm, "grpArquivos")->title(), u("Mapeamento não possui arquivos"));
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "grpArquivos")->isEnabled());
    // mid(0, 3) keeps the three commands that work without a file, so viewing and e-mailing must
    // be disabled here.
    EXPECT_EQ(comandosAtivos(), todos.mid(0, 3));
    clicaCelula(grdHistoricoAPR(), grdHistoricoAPR()->model()->index(0, 0));
    EXPECT_EQ(comandosAtivos(), todos);

    // Another person while another tab is shown: the previous person's list
    // goes at once; the tab then reads the new person's (none).
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabDados"));
    escolhe(semAnalise);
    EXPECT_FALSE(historico()->active());
    EXPECT_EQ(comandosAtivos(), QStringList());
    abreHistorico(semAnalise);
    // A person without analyses counts as a successful load: carregado() is true and the dataset
    // is open but empty. The failed load further down differs in both, with carregado() false and
    // the dataset closed.
    EXPECT_TRUE(aba->carregado());
    EXPECT_TRUE(historico()->active());
    EXPECT_TRUE(historico()->isEmpty());
    EXPECT_EQ(comandosAtivos(), QStringList());
    EXPECT_EQ(test::controle<QGroupBox>(frm, "grpArquivos")->title(), u("Mapeamento não possui arquivos"));

    // A load that fails leaves the list closed and nothing to act on the
    // previous person with, and says it failed (an empty list would read as
    // "no analyses").
    abreHistorico(ana);
    EXPECT_EQ(comandosAtivos(), todos);
    // Renaming the analysts' table makes the tab's query fail while the rest of the window keeps
    // working.
    c().execute(u("ALTER TABLE AnalistaVorstico RENAME TO AnalistaFora"));
    c().forceClose();
    // Cleared here so that the count of exactly one message below belongs to the failed load
    // alone.
    msgs.clear();
    abreHistorico(ana);
    EXPECT_FALSE(historico()->active());
    EXPECT_FALSE(aba->carregado());
    EXPECT_EQ(comandosAtivos(), QStringList());
    EXPECT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(u("|")).toStdString();
    // The message must name the missing table, so the user sees the cause of the failure and not
    // just a general notice.
    EXPECT_TRUE(msgs.texts().join(u("|")).contains(u("AnalistaVorstico"))) << msgs.texts().join(u("|")).toStdString();
    msgs.clear();
    // Disabled: the user cannot press them, and nothing opens.
    for (QAction* a :
         {test::controle<QAction>(frm, "actRelatorioAPR"), test::controle<QAction>(frm, "actVisualizarArquivo")}) {
        // The check goes through the button tied to the action, because that is what the user
        // would press.
        QAbstractButton* b = talvane::test::botaoDe(a);
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        EXPECT_FALSE(talvane::test::alcancavel(b)) << a->objectName().toStdString();
    }
    EXPECT_TRUE(msgs.recorded.isEmpty());
    // With the table back under its own name the same steps must load again, which shows that a
    // failure leaves no lasting state in the tab.
    c().execute(u("ALTER TABLE AnalistaFora RENAME TO AnalistaVorstico"));
    c().forceClose();
    abreHistorico(ana);
    EXPECT_EQ(comandosAtivos(), todos);
}

// Each command opens its window for the current analysis and person.
TEST_P(HistoricoAPR, CommandsOpenTheirWindowsForTheCurrentAnalysis) {
    testdata::linha(c(), u("EquipeVorstica")).com(u("TCReferencia"), u("Executor")).com(u("A"), u("+"))
        .com(u("C"), u("-")).com(u("E"), u("-")).com(u("R"), u("média")).com(u("AC"), u("A>C"))
        .com(u("AR"), u("A>R")).com(u("ER"), u("E<R")).cria();
    const int ana = pessoa(u("Ana Analisada"));
    // The two analyses have different readings on purpose: ECP 20 reads "Baixo" and ECP 26 reads
    // "Médio". The labels of the summary window then tell which row it is following.
    const int nova = analise(ana, QDateTime(QDate(2024, 5, 6), QTime(9, 0)), {20, 26, 10, -10, 0});
    analise(ana, QDateTime(QDate(2022, 1, 3), QTime(9, 0)), {26, 21, 10, -4, 20});
    arquivo(nova, u("TC - Tendência Comportamental"), u("apr/1/tc.pdf"), true);
    abre();
    abreHistorico(ana);
    auto* aba = people::abaHistoricoAPR(*frm);
    ASSERT_NE(aba, nullptr);
    // A picture of the tab for a look (and a pause for a screen capture).
    if (imagensLigadas()) {
        frm->resize(1200, 760);
        // An unset variable reads as 0, so without it there is no pause.
        QTest::qWait(qEnvironmentVariableIntValue("TALVANE_CAPTURAS_PAUSA"));
        EXPECT_TRUE(retrato(frm, u("historico_apr")));
    }

    // Detailed summary: not modal, follows the list's current row.
    talvane::test::pressiona(test::controle<QAction>(frm, "actResumoDetalhado"));
    // The summary is a child of the employee window, so findChild reaches it, and the QPointer
    // later shows whether closing it really freed it.
    QPointer<TfrmHistoricoAprResumoDetalhado> resumo = frm->findChild<TfrmHistoricoAprResumoDetalhado*>();
    ASSERT_FALSE(resumo.isNull());
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_FALSE(resumo->isModal());
    EXPECT_EQ(test::controle<QLabel>(resumo, "lblEnergia")->text(), u("Baixo"));
    EXPECT_EQ(test::controle<QLabel>(resumo, "lblMoral")->text(), u(" Baixo  ( Alerta de risco desmotivar-se )"));
    // The row changes in the main window while the summary stays open, and its labels must change
    // without the command being pressed again.
    clicaCelula(grdHistoricoAPR(), grdHistoricoAPR()->model()->index(1, 0));
    EXPECT_EQ(test::controle<QLabel>(resumo, "lblEnergia")->text(), u("Médio"));
    EXPECT_EQ(test::controle<QLabel>(resumo, "lblAproveitamento")->text(), u("Sobrecarregado  ( Atenção )"));
    EXPECT_EQ(test::controle<QLabel>(resumo, "lblDecisao")->text(), u("@ Objetivo"));
    resumo->close();
    // Deferred deletes wait for an event loop that the test does not return to, so they are
    // delivered here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(resumo.isNull());
    // Back to the newer analysis, the one with a released file, because the viewer and e-mail
    // commands below need it.
    clicaCelula(grdHistoricoAPR(), grdHistoricoAPR()->model()->index(0, 0));

    // The two reports, to a PDF through "Opções"; a double click on the list
    // is the full report.
    QTemporaryDir dir;
    // One way to start a report, the name of the PDF it should write and a title that must appear
    // in its text.
    struct Relatorio {
        std::function<void()> dispara;
        const char* arquivo;
        const char* titulo;
    };
    const std::vector<Relatorio> relatorios =
        {
            {[&] { talvane::test::pressiona(test::controle<QAction>(frm, "actRelatorioTrataivaComportamentalResumo")); },
             "resumo.pdf", "Resumo do Perfil"},
            {[&] { talvane::test::pressiona(test::controle<QAction>(frm, "actRelatorioAPR")); }, "tratativa.pdf",
             "Tratativa"},
            {[&] {
        // An item view receives mouse events through its viewport, and visualRect() is in viewport
        // coordinates, so the double click goes to the viewport.
        QWidget* vp = grdHistoricoAPR()->viewport();
        const QRect r = grdHistoricoAPR()->visualRect(grdHistoricoAPR()->model()->index(0, 0));
        QTest::mouseDClick(vp, Qt::LeftButton, {}, r.center());
             },
             "duplo.pdf", "Tratativa"},
    };
    for (const Relatorio& r : relatorios) {
        SCOPED_TRACE(r.arquivo);
        const QString pdf = dir.filePath(QString::fromLatin1(r.arquivo));
        // Queues the name that answers the file chooser, a different one per report, so a PDF left
        // by an earlier round cannot satisfy the check.
        msgs.files.enqueue(pdf);
        int opcoes = 0;
        // Takes the place of showing the options window: it counts the opening, chooses the PDF
        // destination and accepts. The count of 1 below shows that the report asked for its
        // options once.
        msgs.dialogs[u("frmOpcoesRelatorio")] = [&opcoes](QDialog* d) {
            ++opcoes;
            static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
            return int(QDialog::Accepted);
        };
        msgs.clear();
        r.dispara();
        EXPECT_EQ(opcoes, 1);
        // Asserted, because without the file there is no text to read. The recorded messages are
        // printed since they may tell why it was not written.
        ASSERT_TRUE(QFile::exists(pdf)) << msgs.texts().join(u("|")).toStdString();
        const QString texto = textoPdf(pdf);
        EXPECT_TRUE(texto.contains(u(r.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u("Ana Analisada"))) << texto.toStdString();
    }

    // The file viewer for the stored path, on the repository.
    talvane::test::pressiona(test::controle<QAction>(frm, "actVisualizarArquivo"));
    QPointer<TfrmVisualizarArquivoPDF> visor = frm->findChild<TfrmVisualizarArquivoPDF*>();
    ASSERT_FALSE(visor.isNull());
    // The viewer gets the path just as it is stored in the file row, and vArquivoLocal stays false
    // because the file is not on the local disk.
    EXPECT_EQ(visor->fUrl, u("apr/1/tc.pdf"));
    EXPECT_FALSE(visor->vArquivoLocal);
    EXPECT_FALSE(visor->isModal());
    delete visor.data();

    // The e-mail window, modal, for the person and the analysis's type.
    QString rotulo;
    // Runs while the modal window is open, reads its label and presses the window's own close
    // button. rotulo stays empty if the window never opened, so the comparison below covers that
    // too.
    msgs.dialogs[u("frmColaboradorEmail")] = [&rotulo](QDialog* d) {
        auto* e = static_cast<TfrmColaboradorEmail*>(d);
        rotulo = test::controle<QLabel>(e, "lblColaborador")->text();
        QTest::mouseClick(test::controle<QPushButton>(e, "btnFechar"), Qt::LeftButton);
        return e->result();
    };
    talvane::test::pressiona(test::controle<QAction>(frm, "actEnviarEmail"));
    EXPECT_EQ(rotulo, u("Colaborador: Ana Analisada"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm->findChild<TfrmColaboradorEmail*>(), nullptr);
}

// The record's two compatibility commands open their windows. "&Testar
// Compatibilidade", under the analyses:
// the picker of the company's mapped functions, headed with the person and
// the company. "Relatório de Compatibilidade", under the person's functions:
// the report of the person and the selected function, to a PDF through
// "Opções"; a function whose ideal profile has no option is said to be not
// mapped and nothing opens.
TEST_P(HistoricoAPR, CompatibilityCommandsOpenTheirWindows) {
    const int ana = pessoa(u("Ana Analisada"));
    analise(ana, QDateTime(QDate(2024, 5, 6), QTime(9, 0)), {20, 26, 10, -10, 0});
    const qint64 familia = testdata::familia(c(), empresa).nome(u("Comercial")).cria();
    const int vendas = int(testdata::funcao(c(), empresa, familia).nome(u("Vendas")).cria());
    const int compras = int(testdata::funcao(c(), empresa, familia).nome(u("Compras")).cria());
    // "Vendas" gets a reviewed profile with one option and "Compras" a profile with none, which is
    // the difference between a mapped and an unmapped function in this test.
    const int perfil = int(testdata::perfilIdeal(c(), empresa, familia, vendas).revisado(true).cria());
    testdata::opcaoPerfil(c(), perfil, 1).fatores(3, -9, 2, -4).cria();
    testdata::perfilIdeal(c(), empresa, familia, compras).cria(); // a profile without options
    // The person holds both functions, so "Compras" can be selected in the person's own list
    // although the picker of mapped functions leaves it out.
    for (int f : {vendas, compras})
        testdata::linha(c(), u("ColaboradorArea"))
            .com(u("ColaboradorID"), ana)
            .com(u("EmpresaID"), empresa)
            .com(u("AreaAtividadeID"), f)
            .cria();
    abre();
    // Set after abre(), which starts the module. The picker's heading must show this trade name,
    // "Matriz", and not the company name "Matriz Ltda".
    dm->NomeFantasia = u("Matriz");
    abreHistorico(ana);

    QStringList seletor;
    msgs.dialogs[u("frmRelatorioCompatibilidadePerfilFuncaoSelecionar")] = [&seletor](QDialog* d) {
        // The two headings and then the grid rows go into one list, so a single comparison checks
        // the texts, the rows and that nothing else is listed.
        seletor << test::controle<QLabel>(d, "lblColaborador")->text() << test::controle<QLabel>(d, "lblEMpresa")->text();
        const QAbstractItemModel* m = test::controle<ui::DBGrid>(d, "grdAreas")->model();
        for (int r = 0; r < m->rowCount(); ++r) seletor << m->index(r, 0).data().toString();
        QTest::mouseClick(test::controle<QPushButton>(d, "btnFechar"), Qt::LeftButton);
        return d->result();
    };
    const QStringList esperado{u("Colaborador(a): Ana Analisada"), u("Empresa: Matriz"), u("Vendas")};
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnTestarCompatibilidade"), Qt::LeftButton);
    EXPECT_EQ(seletor, esperado);

    // The functions on the occupations tab.
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabOcupacao"));
    auto* funcoes = test::controle<ui::DBGrid>(frm, "grdAreaAtividade");
    // Finds the function by its text in the Area column, so the row order does not matter. A name
    // that is not listed records a failure and the test goes on.
    const auto escolhe = [&](const QString& area) {
        for (int r = 0; r < funcoes->model()->rowCount(); ++r)
            if (funcoes->model()->index(r, funcoes->columnOfField(u("Area"))).data().toString() == area)
                return clicaCelula(funcoes, funcoes->model()->index(r, 0));
        ADD_FAILURE() << area.toStdString();
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("compatibilidade.pdf"));
    msgs.files.enqueue(pdf);
    int opcoes = 0;
    msgs.dialogs[u("frmOpcoesRelatorio")] = [&opcoes](QDialog* d) {
        ++opcoes;
        static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
        return int(QDialog::Accepted);
    };
    escolhe(u("Vendas"));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnRelatorioCompatibilidade"), Qt::LeftButton);
    EXPECT_EQ(opcoes, 1);
    ASSERT_TRUE(QFile::exists(pdf)) << msgs.texts().join(u("|")).toStdString();
    const QString texto = textoPdf(pdf);
    for (const char* t : {"Compatibilidade Perfil vs Função", "Ana Analisada", "Vendas"})
        EXPECT_TRUE(texto.contains(u(t))) << t << texto.toStdString();

    escolhe(u("Compras"));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnRelatorioCompatibilidade"), Qt::LeftButton);
    // Still 1 from the report on "Vendas": the refusal has to come before the options window is
    // offered.
    EXPECT_EQ(opcoes, 1);
    // Asserted because the next lines read the first recorded message directly.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[0].text,
              u("Impossível Gerar Relatório de Compatibilidade.\n\nÁrea de Atividade selecionada "
                "ainda não foi mapeada.\n\nEm caso de dúvidas entre em contato com o nosso suporte."));
}

// Repeats the tests of this fixture for each engine returned by testEngines() and uses the engine
// in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, HistoricoAPR, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

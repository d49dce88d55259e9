// Where employees stand in their career plans: the advancement calculations
// as a table, the launcher's two modes and refusals, and the expiry report's
// range and status.

#include "core/report/document.h"
#include "controle.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/planocarreira/avancoPlanoCarreira.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreira.h"
#include "profiles/planocarreira/ufrmRelatorioVencimentoPlanoCarreira.h"
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraAvanco.h"
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraAvancoSeleciona.h"
#include "core/utils/utils_date.h"
#include "session/udm.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"
#include "teclado.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvane::test::clicaBotao;
using talvane::test::clicaCelula;
using talvane::test::digitaData;
using talvane::test::escolheNaLista;
using talvane::test::marca;
using namespace talvane;
using namespace talvane::profiles;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// Levels of position 7, from the entry level (highest Ordem) to the top.
std::vector<NivelAvanco> niveis() {
    // After the name come Ordem, the months from and to, and the salary from and to. The levels
    // join up: where one ends in months or salary, the next begins, as level 2 ends at 3 months
    // and 2000 and level 3 starts there. The expected values below are read from this table.
    return {{1, 7, u("Trainee"), 4, 0, 1, 800, 1000},
            {2, 7, u("Analista I"), 3, 1, 3, 1000, 2000},
            {3, 7, u("Analista II"), 2, 3, 6, 2000, 3000},
            {4, 7, u("Analista III"), 1, 6, 12, 3000, 5000}};
}

TEST(AvancoPlanoCarreira, NextLevelAndRemainingTime) {
    // A fixed reference date. Counting back from the end of June makes the month limits
    // predictable.
    const QDate R(2026, 6, 30);
    const struct {
        // The level alone sets the time needed: 1 month to leave level 1, 3 months to leave level
        // 2. The last two rows sit on both sides of that limit, since 90 days before R is 1 April
        // and 91 days before is 31 March.
        int nivel;         // current level
        int dias;          // days since admission
        const char* novo;
        const char* real;
        bool habilitado;
    } casos[] = {
        {1, 10, "Analista I", "Faltam 20 dia(s)", false},   // 1 month required, 10 days in
        {2, 10, "Analista II", "Faltam 3 meses", false},
        {2, 65, "Analista II", "Faltam 1 meses", false},
        {2, 90, "Analista II", "Faltam 1 dia(s)", false},    // exactly 3 months: not yet, and never "Faltam 0"
        {2, 91, "Analista II", "Já Atingiu", true},
    };
    for (const auto& c : casos) {
        // mudancas stays empty, so the time in the position runs from the admission date.
        ColaboradorAvanco p;
        p.TituloID = 7;
        p.TituloPlanoCarreiraID = c.nivel;
        p.Salario = 1500;
        p.DataAdmissao = R.addDays(-c.dias);
        const CalculoAvanco k = calculaAvanco(p, niveis(), R);
        EXPECT_EQ(k.NovoPlanoCarreira, u(c.novo)) << c.nivel << "/" << c.dias;
        EXPECT_EQ(k.TempoNecessarioReal, u(c.real)) << c.nivel << "/" << c.dias;
        // The flag and the text of Situacao have to agree: both depend on whether the time needed
        // has been reached.
        EXPECT_EQ(k.StatusSituacao, c.habilitado) << c.nivel << "/" << c.dias;
        EXPECT_EQ(k.Situacao, c.habilitado ? u("Habilitado p/ mudar de Plano de Carreira")
                                           : u("Não habilitado por falta de tempo de experiência"));
    }
}

TEST(AvancoPlanoCarreira, RaiseRoomTopLevelAndTimeInPosition) {
    const QDate R(2026, 6, 30);
    // The same p is changed step by step through the test, so each block starts from what the one
    // before left behind. Moving a block changes its expected values.
    ColaboradorAvanco p;
    p.TituloID = 7;
    p.TituloPlanoCarreiraID = 2;   // max 2000
    p.Salario = 1600;
    p.DataAdmissao = QDate(2024, 6, 30);
    CalculoAvanco k = calculaAvanco(p, niveis(), R);
    // The room is measured against the maximum of the current level: 2000 / 1600 = 1.25, a raise
    // of 25 percent, printed with a decimal comma. The new salary is that maximum.
    EXPECT_EQ(k.ReajusteDisp, u("25,00 %"));
    EXPECT_DOUBLE_EQ(k.NovoSalario, 2000);
    // The months and the salary range describe the next level, "Analista II", while the raise
    // above belongs to the current one.
    EXPECT_EQ(k.NovoTempoNecessario, u("3 meses de experiência"));
    EXPECT_EQ(k.NovoSalarioMin, u("R$ 2.000,00"));
    EXPECT_EQ(k.NovoSalarioMax, u("R$ 3.000,00"));
    // The expected text comes from the same function the code can use, so this checks which two
    // dates are taken and not how the interval is worded.
    EXPECT_EQ(k.TempoEmpresa, IntervaloDatasTexto(p.DataAdmissao, R));
    EXPECT_EQ(k.TempoCargo, k.TempoEmpresa);

    // A salary equal to the maximum already has no room: the text replaces the percentage, and the
    // salary stays at 2000.
    p.Salario = 2000;   // at the maximum
    k = calculaAvanco(p, niveis(), R);
    EXPECT_EQ(k.ReajusteDisp, u("0% (Salário Acima do Máximo)"));
    EXPECT_DOUBLE_EQ(k.NovoSalario, 2000);
    p.Salario = 0;      // no salary: no percentage rather than a division by zero
    EXPECT_EQ(calculaAvanco(p, niveis(), R).ReajusteDisp, u(" - "));

    // No level lies above Ordem 1, so there is nothing to compute: the fields about the next step,
    // the situation and the remaining time all become a dash.
    p.TituloPlanoCarreiraID = 4;   // the top of the plan
    p.Salario = 4000;
    k = calculaAvanco(p, niveis(), R);
    EXPECT_EQ(k.NovoPlanoCarreira, u("Já atingiu o Plano Máximo para o Cargo"));
    for (const QString& f : {k.NovoTempoNecessario, k.NovoSalarioMin, k.NovoSalarioMax, k.Situacao, k.TempoNecessarioReal})
        EXPECT_EQ(f, u(" - "));

    // One adjustment row: still from the admission. Two: from the latest move into the position.
    p.TituloPlanoCarreiraID = 2;
    // A change row holds its date, the position left and the position entered. This single move
    // from 5 to 7 does not yet shift the start of the time in the position.
    p.mudancas = {{QDate(2025, 6, 30), 5, 7}};
    EXPECT_EQ(calculaAvanco(p, niveis(), R).TempoCargo, IntervaloDatasTexto(p.DataAdmissao, R));
    // Of the three rows, two enter position 7 from another one and the later of these, 2025-06-30,
    // counts. The row of 2025-12-30 goes from 7 to 7, a change within the position, and must not
    // restart the time.
    p.mudancas = {{QDate(2024, 12, 30), 5, 7}, {QDate(2025, 6, 30), 5, 7}, {QDate(2025, 12, 30), 7, 7}};
    k = calculaAvanco(p, niveis(), R);
    EXPECT_EQ(k.TempoCargo, IntervaloDatasTexto(QDate(2025, 6, 30), R));
    EXPECT_EQ(k.TempoNecessarioReal, u("Já Atingiu")) << "365 days in the position";
}

class RelatoriosPlanoTest : public talvane::test::SignedInCompanyTest {
protected:
    // Stores the four sample levels under a real position. The base SetUp has to come first, since
    // the connection and the company are its own.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        const qint64 fam = testdata::familia(c(), empresa).cria();
        cargo = testdata::cargo(c(), empresa, fam).nome(u("Analista")).cria();
        // The database hands out its own keys, so ids maps the sample numbers 1 to 4 to the stored
        // rows. The position number 7 of the samples is replaced by cargo.
        for (const auto& n : niveis())
            ids[n.TituloPlanoCarreiraID] = testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), cargo)
                                               .com(u("Titulo"), n.Titulo).com(u("Ordem"), n.Ordem).com(u("Mes"), n.Mes)
                                               .com(u("MesFim"), n.MesFim).com(u("SalarioInicio"), n.SalarioInicio)
                                               .com(u("SalarioFim"), n.SalarioFim).cria();
    }
    // Windows waiting for a delayed deletion are removed first, while the connection and session
    // set up by the base class still exist.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // Level 0 stores NULL, which puts the person in no plan. Other values must be keys of ids,
    // because operator[] would quietly add an unknown one with the value 0.
    qint64 pessoa(const QString& nome, int nivel, double salario = 1500) {
        const qint64 p = testdata::pessoa(c(), empresa).nome(nome).cargo(cargo)
                             .com(u("TituloPlanoCarreiraID"), nivel ? QVariant(ids[nivel]) : QVariant()).cria();
        testdata::vinculo(c(), empresa, p).admissao(QDate(2020, 1, 6)).salario(salario).cria();
        return p;
    }
    // To be called once before each click that should write a report: it scripts the options
    // dialog to choose a PDF and queues one new file name, r1.pdf, r2.pdf and so on.
    void pdf() {
        msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
            static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
            return int(QDialog::Accepted);
        };
        msgs.files.enqueue(dir.filePath(u("r%1.pdf").arg(++n)));
    }
    // Stores a small JPEG as the company's logo. The tests call it before the reports they expect
    // to be written; the expiry test also shows what happens without it.
    void logo() {
        QImage img(80, 30, QImage::Format_RGB32);
        img.fill(Qt::darkRed);
        QByteArray jpg;
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
        c().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"), {{u("l"), jpg}, {u("e"), empresa}});
    }
    // Joins the texts of all pages in printing order. The tests use that order to read a value as
    // the entry right after its label.
    static QStringList textos(const report::Document& d) {
        QStringList t;
        for (int p = 0; p < d.pageCount(); ++p) t += d.pageTexts(p);
        return t;
    }
    // The last report written, kept for a look.
    void guarda(const char* nome) { guardaArquivo(dir.filePath(u("r%1.pdf").arg(n)), u(nome)); }

    // As a member it is built before the test body, so it is already recording when a window
    // opens.
    ui::ScriptedMessages msgs;
    QTemporaryDir dir;
    qint64 cargo = 0;
    std::map<int, qint64> ids;
    // The number of the last file queued by pdf(). guarda() uses it to find that file again, so it
    // must be called before the next pdf().
    int n = 0;
};

TEST_P(RelatoriosPlanoTest, AdvancementByEmployeesAndByTeam) {
    logo();
    const qint64 ana = pessoa(u("Ana"), 2);
    const qint64 bia = pessoa(u("Bia"), 4, 4000);
    pessoa(u("Caio"), 0);                                         // in no plan
    // The later row, admitted 2025-01-06 at 1800, has to win over the one from 2020 at 1500. The
    // salary printed on the card shows which was used.
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2025, 1, 6)).salario(1800).cria();   // a second open row
    const qint64 time = testdata::equipe(c(), empresa).nome(u("Time")).lider(ana).cria();
    testdata::membro(c(), time, ana).cria();                     // leader and member
    testdata::membro(c(), time, bia).cria();

    auto* frm = new TfrmRelatorioPlanoCarreiraAvancoSeleciona(dm->sessao, nullptr);
    frm->show();
    // Ana and Bia only: Caio has no level, and Ana's two open employment rows must not give her
    // two lines.
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdColaboradores")->rowCount(), 2);
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdEquipes")->rowCount(), 1);
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdEquipes")->item(0, 0)->checkState(), Qt::Checked)
        << "the team has a leader";

    // Employees: none ticked is refused; one ticked gives one card.
    marca(test::controle<QRadioButton>(frm, "rbColaboradores"));
    // Ticking the radio button picks the mode but no person, so the first click has to be refused.
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    EXPECT_TRUE(msgs.saw(u("Necessario selecionar ao menos um colaborador.")));
    // A click on the first column ticks the row. Row 0 is Ana, whose card is checked below.
    clicaCelula(test::controle<QTableWidget>(frm, "grdColaboradores"),
                test::controle<QTableWidget>(frm, "grdColaboradores")->model()->index(0, 0));
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdColaboradores")->item(0, 0)->checkState(), Qt::Checked);
    pdf();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    QStringList t = textos(frm->documento());
    EXPECT_EQ(t.count(u("Ana")), 1);
    EXPECT_FALSE(t.contains(u("Bia")));
    EXPECT_TRUE(t.contains(u("Análise de Plano de Carreira")));
    // The value follows its label in the list of texts. If the label were missing, indexOf would
    // give -1 and the first text of the report would be compared, so the check fails without
    // reading outside the list.
    EXPECT_EQ(t[t.indexOf(u("Novo Plano de Carreira")) + 1], u("Analista II")) << "Ana's next level";
    EXPECT_EQ(t[t.indexOf(u("Salário Atual")) + 1], u("R$ 1.800,00")) << "the latest open employment row";

    // The team: the leader who is also a member appears once, beside Bia.
    marca(test::controle<QRadioButton>(frm, "rbEquipes"));
    // The team is chosen through column 1, because the check mark in column 0 tells whether the
    // team has a leader and does not select it.
    clicaCelula(test::controle<QTableWidget>(frm, "grdEquipes"),
                test::controle<QTableWidget>(frm, "grdEquipes")->model()->index(0, 1));
    pdf();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    t = textos(frm->documento());
    // Ana reaches the report both as leader and as member, and must be printed once.
    EXPECT_EQ(t.count(u("Ana")), 1);
    EXPECT_EQ(t.count(u("Bia")), 1);
    EXPECT_TRUE(t.contains(u("Equipe: Time")));
    // The situation wraps inside its column: its lines read on in order.
    EXPECT_TRUE(t.join(QLatin1Char(' ')).contains(u("Já atingiu o Plano Máximo para o Cargo")));
    guarda("plano-carreira-avanco");

    // A team whose people are in no plan.
    const qint64 outro = testdata::equipe(c(), empresa).nome(u("Outro")).cria();
    testdata::membro(c(), outro, bia).cria();
    msgs.clear();
    // Calls the report directly with a new team that has neither leader nor members, and with an
    // empty list of employees. The result is a message and a document without pages.
    const auto vazio = TfrmRelatorioPlanoCarreiraAvanco::gera(dm->sessao, nullptr,
                                                              int(testdata::equipe(c(), empresa).nome(u("Vazio")).cria()), {});
    EXPECT_TRUE(msgs.saw(u("Impossível gerar relatório, pois nenhum membro da equipe selecionada está incluso")));
    EXPECT_EQ(vazio.documento.pageCount(), 0);
    delete frm;
}

TEST_P(RelatoriosPlanoTest, ExpiryInTheRangeWithItsStatus) {
    // The window fills its dates from the real current day, so the sample changes are placed
    // relative to today and not to a fixed date.
    const QDate hoje = QDate::currentDate();
    const qint64 ana = pessoa(u("Ana"), 3), bia = pessoa(u("Bia"), 3), caio = pessoa(u("Caio"), 3);
    // Adds one change of level on a given day. A de of 0 stores NULL for the level left, while
    // para has to be a known level.
    auto muda = [&](qint64 p, const QDate& d, int de, int para) {
        testdata::linha(c(), u("ColaboradorReajuste")).com(u("ColaboradorID"), p).com(u("DataReajuste"), d)
            .com(u("TituloPlanoCarreiraIDDe"), de ? QVariant(ids[de]) : QVariant()).com(u("TituloPlanoCarreiraIDPara"), ids[para])
            .cria();
    };
    muda(ana, hoje.addMonths(-6), 2, 3);     // level 3 lasts 6 months: expires today
    // The latest change decides the expiry. Were this row used as well, Ana would be listed twice,
    // and the count of 1 below would fail.
    muda(ana, hoje.addMonths(-20), 1, 2);    // an older change, not printed
    muda(bia, hoje.addMonths(-5).addDays(-10), 2, 3);   // expires in 20 days
    muda(caio, hoje.addMonths(-1), 2, 3);    // expires in 5 months: out of the range

    auto* frm = new TfrmRelatorioVencimentoPlanoCarreira(dm->sessao, nullptr);
    frm->show();
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpDe")->date(), hoje);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAte")->date(), hoje.addMonths(1));
    // Dates typed as the clerk types them; the typing ends as the focus leaves.
    auto digitaDia = [](QDateEdit* campo, const QDate& d) {
        // The digits go in without separators, as the field supplies them itself.
        digitaData(campo, d.toString(u("ddMMyyyy")));
        // Leaving the field is what completes the entry, so the dates are compared only after this
        // key.
        QTest::keyClick(campo, Qt::Key_Tab);
    };
    digitaDia(test::controle<QDateEdit>(frm, "dtpDe"), hoje.addMonths(2)); // past "Até:": it follows
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpDe")->date(), hoje.addMonths(2));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAte")->date(), hoje.addMonths(2));
    // The range is now the single day two months ahead, and none of the three expiries falls on
    // it. There is no logo yet either, but the empty result still has to be reported.
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    EXPECT_TRUE(msgs.saw(u("Nenhum registro encontrado.")));

    // "De:" goes back first. Typing the earlier "Até:" while "De:" still stood two months ahead
    // would leave the range reversed.
    digitaDia(test::controle<QDateEdit>(frm, "dtpDe"), hoje);
    digitaDia(test::controle<QDateEdit>(frm, "dtpAte"), hoje.addMonths(1));
    // If a date did not take, the later checks would fail for the wrong reason, so the test stops
    // here.
    ASSERT_EQ(test::controle<QDateEdit>(frm, "dtpDe")->date(), hoje);
    ASSERT_EQ(test::controle<QDateEdit>(frm, "dtpAte")->date(), hoje.addMonths(1));
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar")); // no logo: the notice, and no report
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa")));
    EXPECT_EQ(frm->documento().pageCount(), 0);

    logo();
    // Queued only now because the earlier clicks end in messages and write no file.
    pdf();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    const QStringList t = textos(frm->documento());
    EXPECT_EQ(t.count(u("Ana")), 1);
    EXPECT_TRUE(t.contains(u("Bia")));
    EXPECT_FALSE(t.contains(u("Caio")));
    // The position of Ana's name is where the searches for her date and status begin, so a missing
    // name has to stop the test.
    const qsizetype a = t.indexOf(u("Ana"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(t.mid(a).indexOf(u("Expirado")) >= 0, true);
    const qsizetype b = t.indexOf(u("Bia"));
    // The date is built with the same month steps as Bia's change, since "20 days" shifts with the
    // length of the months. Searching from her name skips equal dates printed earlier, and the
    // entry after the date is the status.
    EXPECT_EQ(t[t.indexOf(hoje.addMonths(-5).addDays(-10).addMonths(6).toString(u("dd/MM/yyyy")), b) + 1], u("OK"));
    EXPECT_EQ(t[t.indexOf(hoje.toString(u("dd/MM/yyyy")), a) + 1], u("Expirado")) << "an expiry of today has expired";
    guarda("plano-carreira-vencimento");
    delete frm;
}

TEST_P(RelatoriosPlanoTest, DetailsOfTheChosenPositionsOfTheFamilyShown) {
    logo();
    auto novoCargo = [&](qint64 fam, const char* nome) { return testdata::cargo(c(), empresa, fam).nome(u(nome)).cria(); };
    // Salaries are derived from ordem, so a level of order 2 runs from 2000 to 3000. The highest
    // ordem is the entry level, which makes "X Júnior" come before "X Sênior".
    auto novoNivel = [&](qint64 t, const char* nome, int ordem) {
        return testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), t).com(u("Titulo"), u(nome))
            .com(u("Ordem"), ordem).com(u("SalarioInicio"), 1000 * ordem).com(u("SalarioFim"), 1500 * ordem).cria();
    };
    const qint64 famA = testdata::familia(c(), empresa).nome(u("A Tecnologia")).cria();
    const qint64 famB = testdata::familia(c(), empresa).nome(u("B Vendas")).cria();
    const qint64 x = novoCargo(famA, "Xadrezista"), y = novoCargo(famA, "Yogue"), z = novoCargo(famB, "Zelador");
    const qint64 x1 = novoNivel(x, "X Júnior", 2);
    novoNivel(x, "X Sênior", 1);
    novoNivel(y, "Y Único", 1);
    novoNivel(z, "Z Único", 1);
    testdata::cargo(c(), empresa, famA).nome(u("Sem plano")).cria();   // no levels: not offered

    // From here on a job function is filled with content. Each item is stored twice: once for the
    // function f, and once tied to link, the row that joins f to position x at its entry level x1.
    // The report has to follow both to print the items under that level.
    const qint64 f = testdata::funcao(c(), empresa, famA).nome(u("Jogar")).cria();
    const qint64 link = testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), x).com(u("AreaAtividadeID"), f)
                            .com(u("TituloPlanoCarreiraID"), x1).cria();
    const qint64 at = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), f).com(u("Atividade"), u("Abrir partidas")).cria();
    testdata::linha(c(), u("TituloAreaAtividadeAtividade")).com(u("TituloAreaAtividadeID"), link).com(u("AtividadeID"), at).cria();
    // A general item of type "C" for the company. It is attached to the function through ag, and
    // then to the position's link.
    const qint64 g = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("Descricao"), u("Aberturas"))
                         .com(u("Tipo"), u("C")).cria();
    const qint64 ag = testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), f).com(u("GenericoCHAID"), g).cria();
    testdata::linha(c(), u("TAAAACHAGenerico")).com(u("TituloAreaAtividadeID"), link).com(u("AreaAtividadeCHAGenericoID"), ag).cria();
    // The specialist item hangs below the general one, through both g and ag. The report repeats
    // this by printing it with a dash under the bullet.
    const qint64 e = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), g)
                         .com(u("Descricao"), u("Siciliana")).cria();
    const qint64 ae = testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), ag)
                          .com(u("EspecialistaCHAID"), e).cria();
    testdata::linha(c(), u("TAAAACHAEspecialista")).com(u("TituloAreaAtividadeID"), link)
        .com(u("AreaAtividadeCHAEspecialistaID"), ae).cria();

    auto* frm = new TfrmRelatorioPlanoCarreira(dm->sessao, nullptr);
    frm->show();
    // The fixture's family with "Analista" comes first; pick the others by name.
    escolheNaLista(test::controle<QComboBox>(frm, "cmbFamilia"), u("B Vendas"));
    // "Zelador" is the only position of family B with levels. It gets ticked and then left behind
    // by the change of family.
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdCargos")->rowCount(), 1);
    clicaCelula(test::controle<QTableWidget>(frm, "grdCargos"),
                test::controle<QTableWidget>(frm, "grdCargos")->model()->index(0, 0)); // Zelador, then the family changes
    escolheNaLista(test::controle<QComboBox>(frm, "cmbFamilia"), u("A Tecnologia"));
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdCargos")->rowCount(), 2) << "positions without levels are not offered";
    // Nothing is ticked in the family now shown. The tick on Zelador must not count, so the click
    // is refused.
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    EXPECT_TRUE(msgs.saw(u("Necessário selecionar ao menos um Cargo.")));

    clicaBotao(test::controle<QPushButton>(frm, "btnSelecionarTodos"));
    marca(test::controle<QCheckBox>(frm, "cbSepararPagina"));
    msgs.clear();
    pdf();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    // Zelador is still ticked in the other family, so the user is told that only the shown family
    // is printed. The report itself goes ahead.
    EXPECT_TRUE(msgs.saw(u("Somente os cargos selecionados da família exibida serão listados.")));
    report::Document doc = frm->documento();
    // With cbSepararPagina ticked, the two positions of family A fill a page each, Xadrezista
    // first and Yogue second.
    ASSERT_EQ(doc.pageCount(), 2) << "one position per page";
    const QStringList p1 = doc.pageTexts(0);
    EXPECT_TRUE(p1.contains(u("A Tecnologia")));
    EXPECT_TRUE(p1.contains(u("Xadrezista")));
    EXPECT_LT(p1.indexOf(u("X Júnior")), p1.indexOf(u("X Sênior"))) << "from the entry level up";
    // The bullet marks activities and general items, the dash specialist ones. All three hang on
    // the link of x1, so they belong to the first page.
    EXPECT_TRUE(p1.contains(u("• Abrir partidas")));
    EXPECT_TRUE(p1.contains(u("• Aberturas")));
    EXPECT_TRUE(p1.contains(u("- Siciliana")));
    EXPECT_TRUE(doc.pageTexts(1).contains(u("Yogue")));
    EXPECT_FALSE(textos(doc).contains(u("Zelador")));
    guarda("plano-carreira-detalhe");

    // Continuous, without the responsibilities.
    marca(test::controle<QCheckBox>(frm, "cbSepararPagina"), false);
    // cbResp governs the activities, so their bullet line has to disappear while the positions
    // stay.
    marca(test::controle<QCheckBox>(frm, "cbResp"), false);
    // The file name queued earlier belongs to the previous report, so another is needed for this
    // one.
    pdf();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    doc = frm->documento();
    // Without the page break both positions share one page, and Yogue must still be there.
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(textos(doc).contains(u("• Abrir partidas")));
    EXPECT_TRUE(textos(doc).contains(u("Yogue")));
    delete frm;
}

// Runs the fixture's tests once per database engine. The AvancoPlanoCarreira tests above are plain
// TESTs, need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, RelatoriosPlanoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// Collective vacations: the adding window's dates, list and selection rules;
// an addition with a new counting start and its removal, one employee and
// then the whole, with the counting start restored; refusals that leave
// nothing written; employees left out named in the final message.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"
#include "ferias_fixture.h"
#include "teclado.h"
#include "leave/ferias/feriascoletivas.h"
#include "leave/ferias/ufrmFeriasColetivas.h"
#include "leave/ferias/ufrmFeriasColetivasAdd.h"
#include "moduletest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::leave;
using talvane::test::d;
using talvane::test::digitaNaCelula;
using talvane::test::dm;

namespace {

// Exercises the plain rule functions with no database or window, so it runs once and not per
// engine. Days are held between 1 and 30, age must lie between 18 and 50 with both ends allowed,
// and an employee without a year of service needs a new counting start.
TEST(FeriasColetivasRegras, DaysAgeAndNewCountingStarts) {
    struct Caso { const char* texto; int dias; };
    // Text that is empty, zero or negative falls back to 1 day and 45 is cut to 30, while 1, 10
    // and 30 pass through unchanged. The days arrive as text because they come from an edit field.
    for (const Caso& c : {Caso{"0", 1}, Caso{"", 1}, Caso{"-3", 1}, Caso{"1", 1}, Caso{"10", 10}, Caso{"30", 30}, Caso{"45", 30}})
        EXPECT_EQ(diasColetivas(u(c.texto)), c.dias) << c.texto;
    // A null age means the birth date is unknown, and such an employee may still be selected. The
    // list test relies on the same rule for "Sem Nascimento".
    EXPECT_TRUE(idadeSelecionavel(QVariant()));
    EXPECT_FALSE(idadeSelecionavel(17));
    EXPECT_TRUE(idadeSelecionavel(18));
    EXPECT_TRUE(idadeSelecionavel(50));
    EXPECT_FALSE(idadeSelecionavel(51));
    // Age counts completed years on the given day. Someone born on 2 July 2007 is one day short of
    // 17 on 1 July 2024, so 16 is expected; someone born on 30 June 2006 turned 18 the day before.
    EXPECT_EQ(idadeColetivas(d("2007-07-02"), d("2024-07-01")).toInt(), 16);
    EXPECT_EQ(idadeColetivas(d("2006-06-30"), d("2024-07-01")).toInt(), 18);
    EXPECT_TRUE(idadeColetivas(QDate(), d("2024-07-01")).isNull());

    // The first day counts as a vacation day, so the end is the start plus days minus one: 1 July
    // with 10 days ends on 10 July, and the return is the day after.
    PedidoColetiva p;
    p.inicio = d("2024-07-01");
    p.dias = 10;
    EXPECT_EQ(p.fim(), d("2024-07-10"));
    EXPECT_EQ(p.retorno(), d("2024-07-11"));   // a Thursday; no weekend rule either way
    // Fields in order: employee key, name, admission, years of service, new counting start,
    // amount. With nine years "Antigo" needs no new start. The other three have zero years and
    // differ in that date: none, the day before the vacation, and the vacation's own first day.
    p.participantes = {{1, u("Antigo"), d("2015-01-01"), 9, {}, 0},
                       {2, u("Novo Sem Data"), d("2024-03-01"), 0, {}, 0},
                       {3, u("Novo Antes"), d("2024-03-01"), 0, d("2024-06-30"), 0},
                       {4, u("Novo Igual"), d("2024-03-01"), 0, d("2024-07-01"), 0}};
    // Missing dates are reported before dates that are too early, so the text names "Novo Sem
    // Data" alone although "Novo Antes" would be refused too.
    EXPECT_EQ(verificaNovasContagens(p),
              u("Necessário preencher Nova Data de Início de Contagem de Férias para:\n\n-Novo Sem Data\n\n\n"
                "Pois ainda não possuem 1 ano de empresa e será necessário iniciar uma nova contagem de férias."));
    // With the missing date gone, the second check speaks. It lists the 30 June start and not the
    // one on 1 July, so a new start equal to the vacation's first day passes.
    p.participantes.erase(p.participantes.begin() + 1);
    EXPECT_EQ(verificaNovasContagens(p), u("Necessário preencher Nova Data de Início de Contagem de Férias maior que a Data de "
                                           "Início do Gozo para:\n\n-Novo Antes\n"));
    // An empty text is the sign that nothing stands in the way. "Antigo" and "Novo Igual" are what
    // remains in the list.
    p.participantes.erase(p.participantes.begin() + 1);
    EXPECT_TRUE(verificaNovasContagens(p).isEmpty());
}

// Base of the window tests, which run against each database engine given at the end. The two
// windows are held by QPointer, so a test may delete one midway and the pointer turns null by
// itself.
class FeriasColetivas : public talvane::test::FeriasJanelaTest {
protected:
    // Dates are taken relative to today, with the vacation starting ten days ahead. Keep those ten
    // days in mind when reading offsets: a period begun at hoje.addDays(-200) is 210 days old at
    // the start of the vacation.
    void SetUp() override {
        FeriasJanelaTest::SetUp();
        hoje = QDate::currentDate();
        inicio = hoje.addDays(10);
    }
    // The windows were built on the session, so they go before the base class cleans up. If a test
    // has already deleted one, its pointer is null and this delete does nothing.
    void TearDown() override {
        delete add.data();
        delete lista.data();
        FeriasJanelaTest::TearDown();
    }
    // Opens the adding window and types the start date as a user would, leaving the field so that
    // the window takes it over. Delete an earlier window before calling this again: add is
    // overwritten, and TearDown could no longer reach the old one.
    TfrmFeriasColetivasAdd* abreAdd() {
        add = new TfrmFeriasColetivasAdd(dm->sessao, nullptr);
        add->show();
        talvane::test::digitaDataESai(test::controle<QDateEdit>(add, "dtpInicio"), inicio);
        return add.data();
    }
    // The dataset behind the window's employee grid, not a copy. Moving its cursor here moves the
    // row that the window's own commands act on.
    data::ClientDataSet& lin() { return *test::controle<talvane::data::ClientDataSet>(add, "cdsColaborador"); }
    // Makes the named employee the current row, which later field reads and AlternaSelecao depend
    // on. Returns false when the list doesn't hold the name.
    bool vaiPara(const QString& nome) { return lin().locate(QStringLiteral("Nome"), nome); }
    // The grid's cell of the field on the employee's row, for digitaNaCelula.
    QModelIndex celula(const QString& nome, const char* campo) {
        // An unlisted name yields an invalid index instead of the cell of whichever row happens to
        // be current.
        if (!vaiPara(nome)) return {};
        // recNo counts from 1 and model rows from 0, hence the minus one: the third record is row
        // 2. The column is looked up by field name so that the tests don't depend on the order of
        // the grid's columns.
        return test::controle<talvane::ui::DBGrid>(add, "dbgColaborador")
            ->model()
            ->index(lin().recNo() - 1,
                    test::controle<talvane::ui::DBGrid>(add, "dbgColaborador")->columnOfField(QString::fromLatin1(campo)));
    }
    // A date as a clerk types it into the cell's date mask: its digits.
    static QString digitada(const QDate& data) { return data.toString(QStringLiteral("ddMMyyyy")); }
    // Leaves the cursor on the employee, and the tests build on that: the fieldByName checks right
    // after a call read the same row. An unticked employee and an unlisted one both give false.
    bool selecionado(const QString& nome) { return vaiPara(nome) && lin().fieldByName(QStringLiteral("icalcSelecionado")).asBoolean(); }
    // Reads a counting start straight from the table, not from a window. The column name is
    // spliced in because SQL can't bind an identifier, while the employee key is bound. The value
    // is coerced to a date because SQLite has no date type of its own; NULL comes out as an
    // invalid QDate, which tests use to see that the old start is empty.
    QDate contagem(int colaborador, const char* coluna = "DataInicioFerias") {
        return data::coerceToFieldType(valor(QStringLiteral("SELECT %1 FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :C")
                                                 .arg(QString::fromLatin1(coluna)),
                                             {{QStringLiteral("C"), colaborador}}),
                                       data::FieldType::Date)
            .toDate();
    }
    qint64 cabecalhos() { return conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasColetiva")); }
    // Counts the whole table, so ordinary bookings made with gozo() during a test's setup are
    // included. A refused addition therefore leaves this at the setup's number, not necessarily at
    // zero.
    qint64 gozos() { return conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")); }

    QDate hoje, inicio;
    QPointer<TfrmFeriasColetivasAdd> add;
    QPointer<TfrmFeriasColetivas> lista;
};

// The window derives the end and the return day from the start and the number of days, and shows
// them afresh after each entry. Fixed 2024 dates are typed over the one from abreAdd, so the
// expected texts can be written out.
TEST_P(FeriasColetivas, AddingWindowDatesAndDays) {
    abreAdd();
    EXPECT_EQ(add->windowTitle(), u("Férias Coletivas"));
    talvane::test::digitaDataESai(test::controle<QDateEdit>(add, "dtpInicio"), d("2024-07-01"));
    EXPECT_EQ(test::controle<QLineEdit>(add, "edtDias")->text(), u("10"));
    EXPECT_EQ(test::controle<QLabel>(add, "lblTermino")->text(), u("10/07/2024"));
    EXPECT_EQ(test::controle<QDateEdit>(add, "dtpRetorno")->date(), d("2024-07-11"));
    // A typed return day gives way to the computed one.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(add, "dtpRetorno"), d("2024-07-20"));
    EXPECT_EQ(test::controle<QDateEdit>(add, "dtpRetorno")->date(), d("2024-07-11"));
    test::controle<QLineEdit>(add, "edtDias")->selectAll();
    // The field corrects itself while typing: after the key the text is already 1, with no need to
    // leave the field, and the end falls on the start date.
    QTest::keyClicks(test::controle<QLineEdit>(add, "edtDias"), QStringLiteral("0"));
    EXPECT_EQ(test::controle<QLineEdit>(add, "edtDias")->text(), u("1"));
    EXPECT_EQ(test::controle<QLabel>(add, "lblTermino")->text(), u("01/07/2024"));
    test::controle<QLineEdit>(add, "edtDias")->selectAll();
    // The first digit leaves 4, which is within range; the second makes 45, which is cut to 30.
    // From 1 July that gives an end on 30 July.
    QTest::keyClicks(test::controle<QLineEdit>(add, "edtDias"), QStringLiteral("45"));
    EXPECT_EQ(test::controle<QLineEdit>(add, "edtDias")->text(), u("30"));
    EXPECT_EQ(test::controle<QLabel>(add, "lblTermino")->text(), u("30/07/2024"));
}

TEST_P(FeriasColetivas, ListSelectsByAgeAndAsksForNewCountingStarts) {
    pessoa(u("Adulto Antigo"), hoje.addYears(-5), hoje.addYears(-30));
    // Born 17 years and 30 days ago, so the age is 17 whether it is taken today or at the start of
    // the vacation ten days later. The test doesn't hang on which of the two days the window uses.
    pessoa(u("Jovem Aprendiz"), hoje.addYears(-2), hoje.addYears(-17).addDays(-30));
    // Created through the builders with no birth date set, so the age column is null for this
    // employee.
    const int semNascimento = int(testdata::pessoa(c(), empresa).nome(u("Sem Nascimento")).cria());
    testdata::vinculo(c(), empresa, semNascimento).admissao(hoje.addDays(-40)).cria();
    // Years of service are calendar years crossed: admitted this year, none;
    // admitted last 31 December, one.
    pessoa(u("Desde Janeiro"), QDate(hoje.year(), 1, 1), hoje.addYears(-25));
    pessoa(u("Fim do Ano"), QDate(hoje.year() - 1, 12, 31), hoje.addYears(-30));
    // Dismissed five days ago through a direct update. This is the sixth employee created, and the
    // list is expected to hold the other five.
    const int desligado = pessoa(u("Desligado"), hoje.addYears(-3));
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :C"),
                {{QStringLiteral("D"), hoje.addDays(-5)}, {QStringLiteral("C"), desligado}});

    abreAdd();
    EXPECT_EQ(lin().recordCount(), 5);
    // Each block that follows calls selecionado first, because it moves the cursor to the employee
    // whose age, years of service and counting text are then read.
    EXPECT_TRUE(selecionado(u("Adulto Antigo")));
    EXPECT_EQ(lin().fieldByName(QStringLiteral("icalcNovaContagemFerias")).asString(), u("-"));
    EXPECT_EQ(lin().fieldByName(QStringLiteral("AnosDeEmpresa")).asInteger(), 5);
    EXPECT_FALSE(selecionado(u("Jovem Aprendiz")));
    EXPECT_EQ(lin().fieldByName(QStringLiteral("Idade")).asInteger(), 17);
    EXPECT_TRUE(selecionado(u("Sem Nascimento")));
    EXPECT_TRUE(selecionado(u("Desde Janeiro")));
    EXPECT_EQ(lin().fieldByName(QStringLiteral("AnosDeEmpresa")).asInteger(), 0);
    // This text marks an employee with no year of service, who must be given a new counting start
    // before the vacation can go ahead. A dash stands there for those who need none.
    EXPECT_EQ(lin().fieldByName(QStringLiteral("icalcNovaContagemFerias")).asString(), u("Inserir nova Data de Inicio de Férias"));
    EXPECT_TRUE(selecionado(u("Fim do Ano")));
    EXPECT_EQ(lin().fieldByName(QStringLiteral("AnosDeEmpresa")).asInteger(), 1);
    EXPECT_EQ(lin().fieldByName(QStringLiteral("icalcNovaContagemFerias")).asString(), u("-"));

    // Double-click: refused for the 17-year-old, toggles the others.
    vaiPara(u("Jovem Aprendiz"));
    // AlternaSelecao takes no argument and acts on the dataset's current row, so vaiPara has to
    // come first.
    add->AlternaSelecao();
    EXPECT_EQ(msgs.recorded.last().text, u("Impossível selecionar colaboradores menores de 18 anos ou maiores que 50 anos."));
    EXPECT_FALSE(selecionado(u("Jovem Aprendiz")));
    // Unticking this employee also keeps the next refusal predictable. Admitted 40 days ago, it
    // may have no year of service either, and the message is expected to begin its list with
    // "Desde Janeiro".
    vaiPara(u("Sem Nascimento"));
    add->AlternaSelecao();
    EXPECT_FALSE(selecionado(u("Sem Nascimento")));

    // Nothing chosen for the new count: the first refusal names the employee.
    msgs.clear();
    // Queues a yes for the confirmation question, so that it can't be a declined question that
    // makes Efetivar return false. The refusal is then looked for as the last message.
    msgs.answers.enqueue(true);
    EXPECT_FALSE(add->Efetivar());
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(
        u("Necessário preencher Nova Data de Início de Contagem de Férias para:\n\n-Desde Janeiro\n")));
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Warning);
    // A new start before the rest: the second refusal.
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(add, "dbgColaborador"),
                               celula(u("Desde Janeiro"), "icalcDataContagemFeriasNova"), digitada(inicio.addDays(-1))));
    msgs.clear();
    msgs.answers.enqueue(true);
    EXPECT_FALSE(add->Efetivar());
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(u("Necessário preencher Nova Data de Início de Contagem de Férias maior")));
    // Counted in the database after both refusals: neither got as far as writing the collective
    // vacation's row.
    EXPECT_EQ(cabecalhos(), 0);

    // None selected.
    for (const char* n : {"Adulto Antigo", "Desde Janeiro", "Fim do Ano"}) {
        vaiPara(u(n));
        add->AlternaSelecao();
    }
    msgs.clear();
    EXPECT_FALSE(add->Efetivar());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar ao menos um Colaborador."));
}

// Filtering by team has to bring in the leader as well, who is recorded on the team itself and not
// added through membro().
TEST_P(FeriasColetivas, TeamFilterListsMembersAndLeader) {
    const int lider = pessoa(u("Lider Ana"));
    const int membroB = pessoa(u("Membro Bruno"));
    pessoa(u("Outro Carlos"));
    const int vendas = equipe(u("Vendas"), lider);
    membro(vendas, membroB);
    equipe(u("Vazia"));   // no members: not offered
    abreAdd();
    EXPECT_EQ(lin().recordCount(), 3);
    // Two teams exist, but the one without members isn't offered, which leaves "Vendas" as the
    // single entry.
    EXPECT_EQ(test::controle<QComboBox>(add, "cbxEquipe")->count(), 1);
    QTest::mouseClick(test::controle<QRadioButton>(add, "rbEquipe"), Qt::LeftButton);
    EXPECT_TRUE(test::controle<QComboBox>(add, "cbxEquipe")->isVisible());
    // One member plus the leader makes two, and "Outro Carlos" drops out. Choosing all employees
    // again brings the list back to three.
    EXPECT_EQ(lin().recordCount(), 2);
    EXPECT_TRUE(vaiPara(u("Lider Ana")));
    EXPECT_TRUE(vaiPara(u("Membro Bruno")));
    QTest::mouseClick(test::controle<QRadioButton>(add, "rbTodos"), Qt::LeftButton);
    EXPECT_EQ(lin().recordCount(), 3);
}

// Follows one collective vacation from entry to deletion, checking the tables after each stage.
// "Antigo" uses an existing period, "Novo" gets a new count, and "Sem Periodo" has no period and
// is left out. The stages build on one another, so their order can't be changed.
TEST_P(FeriasColetivas, AddedAndRemovedWithTheCountingStartRestored) {
    const int antigo = pessoa(u("Antigo"), hoje.addYears(-6));
    // At the start of the vacation this period is 210 days old, within the 365 allowed, so the
    // booking must land here. The next one will be 575 days old and has to be passed over.
    const int periodoAntigo = int(testdata::periodoFerias(c(), antigo).inicio(hoje.addDays(-200)).cria());
    testdata::periodoFerias(c(), antigo).inicio(hoje.addDays(-565)).cria();   // too old to be used
    const QDate admissaoNovo = hoje.addDays(-100);
    const int novo = pessoa(u("Novo"), admissaoNovo);
    testdata::periodoFerias(c(), novo).inicio(admissaoNovo).cria();
    const int semPeriodo = pessoa(u("Sem Periodo"), hoje.addYears(-3));
    modulo();

    abreAdd();
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(add, "dbgColaborador"), celula(u("Antigo"), "icalcValor"),
                               QStringLiteral("100")));
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(add, "dbgColaborador"), celula(u("Novo"), "icalcValor"),
                               QStringLiteral("250")));
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(add, "dbgColaborador"),
                               celula(u("Novo"), "icalcDataContagemFeriasNova"),
                               digitada(inicio))); // equal to the start: accepted
    msgs.answers.enqueue(true);
    ASSERT_TRUE(add->Efetivar()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // The question counts the ticked employees, all three of them. Who lacks a usable period comes
    // out during the writing, so the closing message names "Sem Periodo" and just two bookings
    // exist afterwards.
    EXPECT_EQ(msgs.recorded[0].text, u("Confirma a efetivação de Férias Coletivas para os 3 colaboradores selecionados?"));
    EXPECT_EQ(msgs.recorded.last().text,
              u("Férias coletivas geradas com sucesso.\n\nOs colaboradores abaixo não possuem período aquisitivo iniciado "
                "até 365 dias antes do início do gozo e ficaram fora das férias coletivas:\n\n-Sem Periodo\n"));
    EXPECT_EQ(add->result(), QDialog::Accepted);
    (void)semPeriodo;

    // Asserted rather than expected because the next queries read the table without a filter and
    // make sense just for a single row.
    ASSERT_EQ(cabecalhos(), 1);
    const int h = int(valor(QStringLiteral("SELECT ColaboradorFeriasColetivaID FROM ColaboradorFeriasColetiva")).toInt());
    // The hash is the moment of the addition written as yyyyMMddHHmmss: four digits for the year
    // and two for each of the other five parts, 14 in all.
    EXPECT_EQ(valor(QStringLiteral("SELECT Hash FROM ColaboradorFeriasColetiva")).toString().size(), 14);
    // Looks the amount up by the key of the 210-day period, which shows both that the typed value
    // was stored and that the older period wasn't chosen.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorPagamento FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasID = :P"),
                           {{QStringLiteral("P"), periodoAntigo}}).toDouble(), 100.0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo g JOIN ColaboradorFerias cf ON "
                                   "cf.ColaboradorFeriasID = g.ColaboradorFeriasID WHERE cf.ColaboradorID = :C AND "
                                   "g.ValorPagamento = 250 AND g.DiasConceder = 10 AND g.ColaboradorFeriasColetivaID = :H"),
                    {{QStringLiteral("C"), novo}, {QStringLiteral("H"), h}}),
              1);
    // The new start takes the place of the admission date, which moves to DataInicioFeriasOld.
    // Removing the employee later depends on that kept value to put the old start back.
    EXPECT_EQ(contagem(novo), inicio);
    EXPECT_EQ(contagem(novo, "DataInicioFeriasOld"), admissaoNovo);
    EXPECT_EQ(contagem(antigo), hoje.addYears(-6));
    // The new count also opens a period starting on the new date, marked with the collective
    // vacation's key. After the removal below no period may carry such a key.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :C AND "
                                   "ColaboradorFeriasColetivaID = :H AND PeriodoAquisitivoInicio = :I"),
                    {{QStringLiteral("C"), novo}, {QStringLiteral("H"), h}, {QStringLiteral("I"), inicio}}),
              1);

    // The list window: one collective vacation of 10 days with 2 employees.
    lista = new TfrmFeriasColetivas(dm->sessao, nullptr);
    lista->show();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(lista, "cdsFC")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(lista, "cdsFC")
                  ->fieldByName(QStringLiteral("DiasFeriasColetivas"))
                  .asInteger(),
              10);
    // Two and not three: the employee left out for want of a period isn't counted.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(lista, "cdsFC")
                  ->fieldByName(QStringLiteral("QtdColaborador"))
                  .asInteger(),
              2);
    // Opening the second tab shows the details of the collective vacation selected on the first,
    // so its number of days and its employees are read after the switch.
    clicaAba(test::controle<QTabWidget>(lista, "pgcFerias"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(lista, "pgcFerias")->currentIndex(), 1);
    EXPECT_EQ(test::controle<QLineEdit>(lista, "edtDias")->text(), u("10"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(lista, "cdsFCColaborador")->recordCount(), 2);

    // Remove the new employee: the old counting start is back.
    ASSERT_TRUE(
        test::controle<talvane::data::ClientDataSet>(lista, "cdsFCColaborador")->locate(QStringLiteral("Nome"), u("Novo")));
    msgs.clear();
    msgs.answers.enqueue(true);
    ASSERT_TRUE(lista->RemoverColaborador());
    EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("Tem certeza que deseja remover o colaborador Novo das férias coletiva")));
    EXPECT_EQ(msgs.recorded.last().text, u("Colaborador removeido com sucesso."));
    // Removal undoes the new count as a whole: the admission date is back as the counting start,
    // the kept old value is cleared, and the period opened for the count is gone.
    EXPECT_EQ(contagem(novo), admissaoNovo);
    EXPECT_FALSE(contagem(novo, "DataInicioFeriasOld").isValid());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorFeriasColetivaID IS NOT NULL")), 0);
    // The collective vacation itself stays, since "Antigo" is still in it, and the window goes
    // back to the first tab with the number of employees down to one.
    EXPECT_EQ(cabecalhos(), 1);
    EXPECT_EQ(test::controle<QTabWidget>(lista, "pgcFerias")->currentIndex(), 0);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(lista, "cdsFC")
                  ->fieldByName(QStringLiteral("QtdColaborador"))
                  .asInteger(),
              1);
    EXPECT_EQ(gozos(), 1);

    // Remove the whole collective vacation.
    msgs.clear();
    msgs.answers.enqueue(true);
    ASSERT_TRUE(lista->Excluir());
    EXPECT_EQ(msgs.recorded.last().text, u("Férias coletivas excluída com sucesso."));
    EXPECT_EQ(cabecalhos(), 0);
    EXPECT_EQ(gozos(), 0);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(lista, "cdsFC")->recordCount(), 0);
    msgs.clear();
    // With the list empty there is nothing to select, so the command refuses with a message and no
    // answer needs to be queued.
    EXPECT_FALSE(lista->Excluir());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar uma férias coletivas."));
    // The second tab does not open on an empty list.
    clicaAba(test::controle<QTabWidget>(lista, "pgcFerias"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(lista, "pgcFerias")->currentIndex(), 0);
}

// After a deletion the periods are generated again: a generation the
// database refuses is said in the window after the deletion's own message,
// not kept where nobody reads it.
TEST_P(FeriasColetivas, AFailedGenerationAfterTheDeletionIsSaid) {
    const int antigo = pessoa(u("Antigo"), hoje.addYears(-6));
    testdata::periodoFerias(c(), antigo).inicio(hoje.addDays(-200)).cria();
    modulo();
    abreAdd();
    msgs.answers.enqueue(true);
    ASSERT_TRUE(add->Efetivar()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    delete add.data();
    ASSERT_EQ(cabecalhos(), 1);
    // Someone whose periods are behind, and the database refuses them.
    const int recusado = pessoa(u("Recusado"), hoje.addYears(-2));
    // Each engine needs its own way to make an insert fail: PostgreSQL wants a trigger function
    // that raises an exception, SQLite takes RAISE(ABORT) in the trigger body. Both fire for this
    // one employee alone, whose key is spliced in because a trigger definition can't take bound
    // parameters.
    if (c().engine() == Engine::PostgreSQL) {
        c().execute(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN IF NEW.ColaboradorID = %1 THEN "
                                   "RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                        .arg(recusado));
        c().execute(QStringLiteral(
            "CREATE TRIGGER recusa BEFORE INSERT ON ColaboradorFerias FOR EACH ROW EXECUTE FUNCTION recusa()"));
    } else {
        c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ColaboradorFerias WHEN NEW.ColaboradorID = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                        .arg(recusado));
    }

    lista = new TfrmFeriasColetivas(dm->sessao, nullptr);
    lista->show();
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(lista, "btnExcluir"), Qt::LeftButton);
    // The deletion stands even though the generation after it failed, so the two don't share one
    // fate.
    EXPECT_EQ(cabecalhos(), 0);
    // The three are the question, the deletion's success and the failed generation, in that order.
    // The size is asserted because the checks below index into the list.
    ASSERT_EQ(msgs.recorded.size(), 3) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(msgs.recorded[1].text, u("Férias coletivas excluída com sucesso."));
    EXPECT_EQ(msgs.recorded[2].kind, u("show"));
    EXPECT_TRUE(msgs.recorded[2].text.startsWith(
        u("Os períodos de férias dos colaboradores não puderam ser gerados de novo; o painel tenta gerá-los na próxima "
          "atualização.\n\n")))
        << msgs.recorded[2].text.toStdString();
    // The database's own error text is passed on to the user after the general explanation.
    EXPECT_TRUE(msgs.recorded[2].text.contains(u("recusado"))) << msgs.recorded[2].text.toStdString();
}

// Every row a collective vacation writes, column by column, on a varied
// company: bookings in list order (not key order) with their amounts, a
// period used already in part, a too-old period passed over, two new counts
// (one replacing a later empty period), an employee left out, and a person
// outside the booking whose rows stay as they were.
TEST_P(FeriasColetivas, WrittenRowsFollowEachEmployee) {
    const QDate admissao = hoje.addDays(-100);
    const int antigo = pessoa(u("Antigo"), hoje.addYears(-6));
    testdata::periodoFerias(c(), antigo).inicio(hoje.addDays(-565)).cria();   // more than 365 days before: passed over
    const int periodoAntigo = int(testdata::periodoFerias(c(), antigo).inicio(hoje.addDays(-200)).cria());
    // Five of the period's 30 days are taken, leaving 25, so the 12 days asked for below still
    // fit.
    gozo(periodoAntigo, 5, hoje.addDays(-60));
    const int novo = pessoa(u("Novo"), admissao);
    const int periodoNovo = int(testdata::periodoFerias(c(), novo).inicio(admissao).cria());
    testdata::periodoFerias(c(), novo).inicio(admissao.addDays(30)).cria();   // after the old start, empty: replaced
    const int outroNovo = pessoa(u("Outro Novo"), admissao.addDays(10));
    const int periodoOutroNovo = int(testdata::periodoFerias(c(), outroNovo).inicio(admissao.addDays(10)).cria());
    const int semPeriodo = pessoa(u("Sem Periodo"), hoje.addYears(-3));
    // Given the same periods as "Novo" but not put in the request. That both survive shows that
    // the replacement of later periods is confined to the participants.
    const int fora = pessoa(u("Fora"), admissao);
    testdata::periodoFerias(c(), fora).inicio(admissao).cria();
    testdata::periodoFerias(c(), fora).inicio(admissao.addDays(30)).cria();

    // The request is built by hand and passed straight to the function that writes it, so the
    // participants' order and the clock are under the test's control. The years of service are
    // given here too, not worked out by a window.
    PedidoColetiva p;
    p.EmpresaID = empresa;
    p.inicio = inicio;
    p.dias = 12;
    // List order: the later keys first.
    p.participantes = {{outroNovo, u("Outro Novo"), admissao.addDays(10), 0, inicio, 0},
                       {semPeriodo, u("Sem Periodo"), hoje.addYears(-3), 3, {}, 10},
                       {novo, u("Novo"), admissao, 0, inicio.addDays(3), 250.5},
                       {antigo, u("Antigo"), hoje.addYears(-6), 6, {}, 100}};
    // A fixed time of 09:30:15 makes the hash predictable: today's date followed by 093015.
    const QDateTime agora(hoje, QTime(9, 30, 15));
    const ResultadoColetiva r = efetivaFeriasColetivas(c(), p, agora);
    EXPECT_EQ(r.incluidos, 3);
    EXPECT_EQ(r.semPeriodo, QStringList{u("Sem Periodo")});
    // No transaction may be left open, or later statements on this connection would silently join
    // it.
    EXPECT_EQ(c().transactionDepth(), 0);

    data::SqlQuery h(&c(), QStringLiteral("SELECT ColaboradorFeriasColetivaID, EmpresaID, DataInicio, DataFim, DataRetorno, Hash "
                                          "FROM ColaboradorFeriasColetiva"));
    h.open();
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.value(0).toInt(), r.ColaboradorFeriasColetivaID);
    EXPECT_EQ(h.value(1).toInt(), empresa);
    EXPECT_EQ(data::toDate(h.value(2)), inicio);
    // Twelve days with the first one counted end eleven days after the start, and the return is
    // the twelfth day after it.
    EXPECT_EQ(data::toDate(h.value(3)), inicio.addDays(11));
    EXPECT_EQ(data::toDate(h.value(4)), inicio.addDays(12));
    EXPECT_EQ(h.value(5).toString(), agora.toString(QStringLiteral("yyyyMMddHHmmss")));

    // The bookings, by key: in list order.
    const struct {
        int periodo;
        double valor;
    } reservas[] = {{periodoOutroNovo, 0}, {periodoNovo, 250.5}, {periodoAntigo, 100}};
    // Ordering by the booking's own key gives the order of insertion, so the loop below can walk
    // the rows and the expected list side by side, moving on one row with next() at the end of
    // each pass.
    data::SqlQuery g(&c(), QStringLiteral(
        "SELECT ColaboradorFeriasID, DiasConceder, DiasAbonoPecuniario, AbonoPecuniario, DiasDescontar, PeriodoGozoInicio, "
        "PeriodoGozoFim, AbonoPecuniarioInicio, AbonoPecuniarioFim, DataRetorno, DataEmissao, DataPagamento, ValorPagamento, "
        "obs FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasColetivaID = :H ORDER BY ColaboradorFeriasGozoID"));
    g.bind(QStringLiteral("H"), r.ColaboradorFeriasColetivaID);
    g.open();
    ASSERT_EQ(g.recordCount(), 3);
    for (const auto& e : reservas) {
        SCOPED_TRACE(e.periodo);
        EXPECT_EQ(g.value(0).toInt(), e.periodo);
        EXPECT_EQ(g.value(1).toInt(), 12);
        EXPECT_EQ(g.value(2).toInt(), 0);
        EXPECT_EQ(g.value(3).toInt(), 0);
        EXPECT_EQ(g.value(4).toInt(), 0);
        EXPECT_EQ(data::toDate(g.value(5)), inicio);
        EXPECT_EQ(data::toDate(g.value(6)), inicio.addDays(11));
        // No days are converted to money, so the dates of that conversion must be NULL and not a
        // copy of the vacation's dates.
        EXPECT_TRUE(g.value(7).isNull());
        EXPECT_TRUE(g.value(8).isNull());
        EXPECT_EQ(data::toDate(g.value(9)), inicio.addDays(12));
        EXPECT_EQ(data::toDate(g.value(10)), hoje);
        EXPECT_EQ(data::toDate(g.value(11)), hoje);
        EXPECT_DOUBLE_EQ(g.value(12).toDouble(), e.valor);
        EXPECT_EQ(g.value(13).toString(), u("Férias Coletivas gerado pelo sistema"));
        g.next();
    }
    EXPECT_EQ(gozos(), 4);   // with Antigo's earlier booking

    // Every period of every person, by person and start.
    const auto periodo = [](int pessoa, const QDate& ini, const QVariant& coletiva) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(pessoa)
            .arg(ini.toString(Qt::ISODate), fimPeriodoAquisitivo(ini).toString(Qt::ISODate),
                 vencimentoPeriodoAquisitivo(ini).toString(Qt::ISODate), vencimentoPeriodoAquisitivo(ini).toString(Qt::ISODate),
                 coletiva.isNull() ? QStringLiteral("-") : coletiva.toString());
    };
    const QVariant h0(r.ColaboradorFeriasColetivaID);
    // Rows from the setup are listed by employee and start alone, new ones in full with the
    // collective vacation's key. "Novo" has no line for the period begun 30 days after admission,
    // which the new count replaced, whereas the like period of "Fora" is still listed.
    QStringList esperados = {
        QStringLiteral("%1 %2 -").arg(antigo).arg(hoje.addDays(-565).toString(Qt::ISODate)),
        QStringLiteral("%1 %2 -").arg(antigo).arg(hoje.addDays(-200).toString(Qt::ISODate)),
        QStringLiteral("%1 %2 -").arg(novo).arg(admissao.toString(Qt::ISODate)),
        periodo(novo, inicio.addDays(3), h0),
        QStringLiteral("%1 %2 -").arg(outroNovo).arg(admissao.addDays(10).toString(Qt::ISODate)),
        periodo(outroNovo, inicio, h0),
        QStringLiteral("%1 %2 -").arg(fora).arg(admissao.toString(Qt::ISODate)),
        QStringLiteral("%1 %2 -").arg(fora).arg(admissao.addDays(30).toString(Qt::ISODate)),
    };
    data::SqlQuery f(&c(), QStringLiteral("SELECT ColaboradorID, PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema, "
                                          "DataPrevista, ColaboradorFeriasColetivaID FROM ColaboradorFerias "
                                          "ORDER BY ColaboradorID, PeriodoAquisitivoInicio"));
    f.open();
    QStringList lidos;
    for (; !f.eof(); f.next()) {
        // A NULL key marks a period that the collective vacation didn't open, so it gets the short
        // form used for such rows in the expected list.
        if (f.value(5).isNull()) lidos << QStringLiteral("%1 %2 -").arg(f.value(0).toInt()).arg(data::toDate(f.value(1)).toString(Qt::ISODate));
        else
            lidos << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(f.value(0).toInt())
                         .arg(data::toDate(f.value(1)).toString(Qt::ISODate), data::toDate(f.value(2)).toString(Qt::ISODate),
                              data::toDate(f.value(3)).toString(Qt::ISODate), data::toDate(f.value(4)).toString(Qt::ISODate),
                              f.value(5).toString());
    }
    // Both lists are sorted as text because the query orders keys as numbers, and text order
    // differs: 10 comes before 9. Comparing whole lists then also catches a row too many or too
    // few.
    std::sort(esperados.begin(), esperados.end());
    std::sort(lidos.begin(), lidos.end());
    EXPECT_EQ(lidos, esperados);

    // The counting starts: moved for the new ones, the old kept beside; the others untouched.
    const struct {
        int pessoa;
        QDate atual, antiga;
    } contagens[] = {{antigo, hoje.addYears(-6), {}},
                     {novo, inicio.addDays(3), admissao},
                     {outroNovo, inicio, admissao.addDays(10)},
                     {semPeriodo, hoje.addYears(-3), {}},
                     {fora, admissao, {}}};
    for (const auto& e : contagens) {
        SCOPED_TRACE(e.pessoa);
        EXPECT_EQ(contagem(e.pessoa), e.atual);
        EXPECT_EQ(contagem(e.pessoa, "DataInicioFeriasOld"), e.antiga);
    }
}

// A new count replaces every period after the old start, however long before
// the rest it began: one of them holding a booking refuses the whole.
TEST_P(FeriasColetivas, NewCountSeesPeriodsLongBeforeTheRest) {
    const QDate antiga = inicio.addDays(-600);
    const int pessoaID = pessoa(u("Contagem Antiga"), antiga);
    testdata::periodoFerias(c(), pessoaID).inicio(antiga).cria();
    const QDate comGozo = inicio.addDays(-450);
    // The booking sits in a period begun 450 days before the vacation. The 365-day limit for
    // choosing a period to book would hide it, so this check for periods to be replaced mustn't
    // use that limit.
    gozo(int(testdata::periodoFerias(c(), pessoaID).inicio(comGozo).cria()), 5, comGozo.addDays(200));
    testdata::periodoFerias(c(), pessoaID).inicio(inicio.addDays(-100)).cria();
    PedidoColetiva p;
    p.EmpresaID = empresa;
    p.inicio = inicio;
    p.dias = 10;
    p.participantes = {{pessoaID, u("Contagem Antiga"), antiga, 0, inicio, 0}};
    // The refusal arrives as an exception. ADD_FAILURE covers the case where the call simply
    // returns, which would otherwise pass unnoticed.
    try {
        efetivaFeriasColetivas(c(), p, QDateTime(hoje, QTime(8, 0)));
        ADD_FAILURE() << "not refused";
    } catch (const RecusaColetiva& e) {
        // The message must name the period that holds the booking, not the empty one begun 100
        // days before the vacation, so the user knows what is in the way.
        EXPECT_EQ(e.texto, u("Impossível efetivar férias coletivas, pois o colaborador Contagem Antiga possui férias lançadas no "
                             "Período Aquisitivo ") + formataPeriodoAquisitivo(comGozo, fimPeriodoAquisitivo(comGozo)) +
                               u(", que a nova contagem de férias removeria."));
    }
    // Nothing of the attempt remains: no collective vacation, just the booking from the setup, the
    // old counting start, and all three periods including the empty one.
    EXPECT_EQ(cabecalhos(), 0);
    EXPECT_EQ(gozos(), 1);
    EXPECT_EQ(contagem(pessoaID), antiga);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :C"), {{QStringLiteral("C"), pessoaID}}), 3);
}

// The new counting start is typed into the cell's date mask as digits. A
// date refused by "Efetivar" keeps its cell open with the keyboard: what is
// typed next corrects it there and reaches no other date of the window (the
// start of the vacation above all), and nothing is written until it is a date.
TEST_P(FeriasColetivas, ARefusedCountingStartKeepsTheKeysInItsCell) {
    const QDate admissao = hoje.addDays(-100);
    const int novo = pessoa(u("Novo"), admissao);
    testdata::periodoFerias(c(), novo).inicio(admissao).cria();
    modulo();
    abreAdd();
    // Focus and access keys work in an active window alone, so the test waits for that before it
    // types. Without it, focusWidget() could be null further down.
    add->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(add));
    auto* grade = test::controle<talvane::ui::DBGrid>(add, "dbgColaborador");
    QLineEdit* editor = talvane::test::abreEditorDaCelula(grade, celula(u("Novo"), "icalcDataContagemFeriasNova"));
    ASSERT_NE(editor, nullptr);
    // Watches the editor itself. If the grid closed or replaced it after the refusal, this pointer
    // would be null and the checks below would stop the test.
    const QPointer<QLineEdit> aberto = editor;
    // Any year will do, since 31 February doesn't exist in leap years either. With the mask
    // supplying the slashes, the digits read 31/02 and the year.
    const QString ano = QString::number(inicio.year() + 1);
    editor->selectAll();
    QTest::keyClicks(editor, u("3102") + ano);
    msgs.clear();
    // The command is given by its access key, so the keyboard focus isn't moved by a click on the
    // button before the date is judged.
    talvane::test::teclaDeAcesso(add, Qt::Key_E);
    EXPECT_EQ(msgs.texts(), QStringList{u("'31/02/%1' não é uma data válida.").arg(ano)});
    // The box closed, the clerk types on.
    QCoreApplication::processEvents();
    ASSERT_TRUE(aberto);
    EXPECT_EQ(QApplication::focusWidget(), aberto.data());
    // The keys go to whatever has the focus, as they would for a user, not to the editor by name.
    // The next refusal shows '05/__/____', which means the two digits replaced the whole refused
    // text and weren't added to it.
    QTest::keyClicks(QApplication::focusWidget(), u("05"));
    // If the focus had slipped to the start date, the 05 would have changed its day.
    EXPECT_EQ(test::controle<QDateEdit>(add, "dtpInicio")->date(), inicio);
    msgs.clear();
    talvane::test::teclaDeAcesso(add, Qt::Key_E);
    EXPECT_EQ(msgs.texts(), QStringList{u("'05/__/____' não é uma data válida.")});
    EXPECT_EQ(cabecalhos(), 0);
    EXPECT_EQ(gozos(), 0);
    // Digits of a date, as the mask takes them, over the text left selected.
    ASSERT_TRUE(aberto);
    QTest::keyClicks(QApplication::focusWidget(), digitada(inicio));
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::teclaDeAcesso(add, Qt::Key_E);
    // "Novo" is the one employee in the company, hence the count of 1. The question shows that the
    // corrected date got past the check that refused the two earlier texts.
    EXPECT_TRUE(msgs.saw(u("Confirma a efetivação de Férias Coletivas para os 1 colaboradores selecionados?")))
        << msgs.texts().join(u(" | ")).toStdString();
    ASSERT_EQ(cabecalhos(), 1);
    EXPECT_EQ(data::coerceToFieldType(valor(QStringLiteral("SELECT DataInicio FROM ColaboradorFeriasColetiva")),
                                      data::FieldType::Date)
                  .toDate(),
              inicio);
    EXPECT_EQ(contagem(novo), inicio);
    EXPECT_EQ(gozos(), 1);
}

TEST_P(FeriasColetivas, RefusalsLeaveNothingWritten) {
    const int pouco = pessoa(u("Pouco Saldo"), hoje.addYears(-4));
    const int periodoPouco = int(testdata::periodoFerias(c(), pouco).inicio(hoje.addDays(-300)).cria());
    // Of the period's 30 days 22 are taken, so 8 remain, fewer than the 10 days the window
    // proposes.
    gozo(periodoPouco, 22, hoje.addDays(-100));
    pessoa(u("Outro"), hoje.addYears(-4));
    modulo();
    abreAdd();
    msgs.answers.enqueue(true);
    EXPECT_FALSE(add->Efetivar());
    const QDate ini = hoje.addDays(-300);
    EXPECT_EQ(msgs.recorded.last().text,
              u("Impossível efetivar férias coletivas, pois o colaborador Pouco Saldo não possui o saldo de 10 dias no Período "
                "Aquisitivo ") + formataPeriodoAquisitivo(ini, fimPeriodoAquisitivo(ini)));
    EXPECT_EQ(cabecalhos(), 0);
    // The one booking is the 22-day one from the setup, so no other employee was booked before the
    // refusal struck.
    EXPECT_EQ(gozos(), 1);
    // After a refusal the window stays open, so the user can change the selection and try again.
    EXPECT_TRUE(add->isVisible());

    // A new count would drop a period holding an ordinary booking.
    delete add.data();
    // Gives "Pouco Saldo" its full balance back. Otherwise that employee would be refused again
    // and the case of "Recente" would never be reached.
    c().execute(QStringLiteral("DELETE FROM ColaboradorFeriasGozo"));
    const QDate admissao = hoje.addDays(-200);
    const int recente = pessoa(u("Recente"), admissao);
    testdata::periodoFerias(c(), recente).inicio(admissao).cria();
    // Begins 30 days after the old counting start, so a new count would replace it. The booking
    // placed in it next is what must prevent that.
    const int depois = int(testdata::periodoFerias(c(), recente).inicio(admissao.addDays(30)).cria());
    gozo(depois, 5, hoje.addDays(-20));
    abreAdd();
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(add, "dbgColaborador"),
                               celula(u("Recente"), "icalcDataContagemFeriasNova"), digitada(inicio)));
    msgs.clear();
    msgs.answers.enqueue(true);
    EXPECT_FALSE(add->Efetivar());
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(u("Impossível efetivar férias coletivas, pois o colaborador Recente possui "
                                                       "férias lançadas no Período Aquisitivo ")));
    EXPECT_EQ(cabecalhos(), 0);
    EXPECT_EQ(gozos(), 1);
    // Counting start and both periods are as before, and the transaction is closed, so the refusal
    // undid whatever had been started.
    EXPECT_EQ(contagem(recente), admissao);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :C"), {{QStringLiteral("C"), recente}}), 2);
    EXPECT_EQ(c().transactionDepth(), 0);
}

// The balance is the booking dialog's rule: a period whose balance is exactly
// the days takes them, one day less refuses the whole collective vacation.
TEST_P(FeriasColetivas, TheBookingRuleHoldsAtTheCollectiveDoor) {
    const int justo = pessoa(u("Saldo Justo"), hoje.addYears(-4));
    const int periodo = int(testdata::periodoFerias(c(), justo).inicio(hoje.addDays(-300)).cria());
    gozo(periodo, 20, hoje.addDays(-100));
    // Twenty days plus this one leave 9 of 30, one short of the 10 asked for.
    const int extra = gozo(periodo, 1, hoje.addDays(-50), 0, 0);
    modulo();
    abreAdd();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(add, "btnEfetivar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(
        u("Impossível efetivar férias coletivas, pois o colaborador Saldo Justo não possui o saldo de 10 dias")))
        << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(cabecalhos(), 0);
    EXPECT_EQ(gozos(), 2);
    ASSERT_TRUE(add->isVisible());

    // Removed directly in the database while the window stays open. The second click must
    // therefore work out the balance anew: now 20 days are taken and exactly 10 remain.
    c().execute(QStringLiteral("DELETE FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasGozoID = :G"),
                {{QStringLiteral("G"), extra}});
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(add, "btnEfetivar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(u("Férias coletivas geradas com sucesso.")))
        << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(cabecalhos(), 1);
    // The 20 earlier days and the 10 new ones fill the period to its 30, with nothing left over.
    EXPECT_EQ(conta(QStringLiteral("SELECT SUM(DiasConceder) FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasID = :P"),
                    {{QStringLiteral("P"), periodo}}),
              30);
}

TEST_P(FeriasColetivas, ListWindowOpensTheAddingWindow) {
    lista = new TfrmFeriasColetivas(dm->sessao, nullptr);
    lista->show();
    bool aberta = false;
    // Stands in for the user when the window opens: it notes the title and answers as if the
    // window had been cancelled, so nothing is added. The flag is needed because the test would
    // otherwise not notice that no window opened.
    msgs.dialogs[QStringLiteral("frmFeriasColetivasAdd")] = [&](QDialog* w) {
        aberta = w->windowTitle() == u("Férias Coletivas");
        return int(QDialog::Rejected);
    };
    lista->Adicionar();
    EXPECT_TRUE(aberta);
    msgs.clear();
    clicaAba(test::controle<QTabWidget>(lista, "pgcFerias"), 0);
    // The list is empty, so there is no employee to act on, and the command has to refuse by
    // itself even when called without its button.
    EXPECT_FALSE(lista->RemoverColaborador());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar uma Colaborador."));
}

// The list's level: consultation adds and removes nothing; inclusion and
// change add but neither delete the collective vacation nor take anyone out
// of it; deletion does both. Each command is tried by its access key.
TEST_P(FeriasColetivas, LevelDecidesWhoAddsAndWhoRemoves) {
    const int antigo = pessoa(u("Antigo"), hoje.addYears(-6));
    testdata::periodoFerias(c(), antigo).inicio(hoje.addDays(-200)).cria();
    modulo();
    abreAdd();
    msgs.answers.enqueue(true);
    ASSERT_TRUE(add->Efetivar()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    delete add.data();
    ASSERT_EQ(cabecalhos(), 1);
    ASSERT_EQ(gozos(), 1);

    struct Caso {
        int nivel;
        bool adiciona, remove;
    };
    // Level 4 must stay last. It is the one that removes the single collective vacation set up
    // above, and the other levels need it in place to show that they leave it alone.
    const Caso casos[] = {{1, false, false}, {2, true, false}, {3, true, false}, {4, true, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nivel);
        access::DireitoItem janela;
        janela.ItemID = 91;
        janela.Nome = QStringLiteral("actFeriasColetivas");
        janela.FormularioPai = QStringLiteral("frmFeriasColetivas");
        janela.TipoSys = QStringLiteral("T");
        janela.NivelAcesso = k.nivel;
        // The rights are put into the session before the window is built, and a fresh window is
        // made for each level, so no button state carries over from the round before.
        dm->sessao.direitos = access::DireitosAcesso({janela});
        lista = new TfrmFeriasColetivas(dm->sessao, nullptr);
        lista->show();
        // Access keys reach the active window, so the list has to be made active before
        // teclaDeAcesso is used.
        QApplication::setActiveWindow(lista);
        EXPECT_EQ(test::controle<QPushButton>(lista, "btnAdicionar")->isEnabled(), k.adiciona);
        EXPECT_EQ(test::controle<QPushButton>(lista, "btnExcluir")->isEnabled(), k.remove);
        EXPECT_EQ(test::controle<QPushButton>(lista, "btnRemoverColaborador")->isEnabled(), k.remove);

        // "&Remover Colaborador da Férias Coletiva" on the second tab.
        clicaAba(test::controle<QTabWidget>(lista, "pgcFerias"), 1);
        ASSERT_EQ(test::controle<QTabWidget>(lista, "pgcFerias")->currentIndex(), 1);
        msgs.clear();
        // The yes is queued for every level, so a command that got through without the right would
        // really remove something, and the count below would show it.
        msgs.answers.enqueue(true);
        talvane::test::teclaDeAcesso(lista, Qt::Key_R);
        // The key is pressed even where the button is disabled, because a shortcut must be blocked
        // just as a click is. One booking stays for levels 1 to 3 and none for level 4.
        EXPECT_EQ(gozos(), k.remove ? 0 : 1);
        // "&Excluir" the whole collective vacation.
        msgs.clear();
        msgs.answers.enqueue(true);
        talvane::test::teclaDeAcesso(lista, Qt::Key_E);
        EXPECT_EQ(cabecalhos(), k.remove ? 0 : 1);
        // Clears the pointer as well, so the next round can assign a new window to lista without
        // losing this one.
        delete lista.data();
    }
    // Puts an empty set of rights back into the session, so the level of the last round doesn't
    // linger there.
    dm->sessao.direitos = access::DireitosAcesso();
}

// Runs each TEST_P above once for every engine that testEngines() returns and puts the engine in
// the test's name, so a failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Engines, FeriasColetivas, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

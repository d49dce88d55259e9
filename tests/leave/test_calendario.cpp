// The event calendar: the grid's first day, each kind's per-cell rule (as a
// table over one company with two branches), the "Ver Tudo" link, the window
// driven through its own commands and clicks, and the day and detail windows.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_date.h"
#include "leave/calendario/calendario.h"
#include "leave/calendario/ufrmCalendario.h"
#include "leave/calendario/ufrmCalendarioDetalheAniversario.h"
#include "leave/calendario/ufrmCalendarioDetalheOcorrencia.h"
#include "leave/calendario/ufrmCalendarioDetalheTreinamento.h"
#include "leave/calendario/ufrmCalendarioDetalhesEmprestimo.h"
#include "leave/calendario/ufrmCalendarioVerTudo.h"
#include "moduletest.h"
#include "comum/ufrmSelectFilial.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;
using leave::TipoEvento;

namespace {

// The distance back equals Qt's dayOfWeek() of the 1st, where Monday is 1 and Sunday 7, so the
// grid opens on a Sunday strictly before the month. For January 2025 the 1st is a Wednesday (3),
// giving 29 December; for March 2025 it is a Saturday (6), giving 23 February. The rows pass the
// 1st, 10th, 30th and 31st to show that the day within the month has no effect.
TEST(CalendarioGrade, FirstDayIsTheSundayBeforeTheFirst) {
    struct Caso { QDate mes; QDate inicio; };
    const Caso casos[] = {
        {QDate(2014, 6, 10), QDate(2014, 5, 25)},   // 1 June 2014 is a Sunday: a week earlier
        {QDate(2025, 1, 31), QDate(2024, 12, 29)},  // 1 January 2025 is a Wednesday
        {QDate(2025, 3, 1), QDate(2025, 2, 23)},    // a Saturday
        {QDate(2024, 9, 30), QDate(2024, 8, 25)},   // 1 September 2024 is a Sunday
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(leave::inicioGrade(c.mes), c.inicio) << c.mes.toString(Qt::ISODate).toStdString();
        // This checks the table itself: Qt numbers Sunday as 7, so a mistyped expected date fails
        // here instead of blaming inicioGrade.
        EXPECT_EQ(c.inicio.dayOfWeek(), 7);
    }
}

// The link depends on the number of entries times 18 pixels against the height of the list. The
// static rule is tried first, then the same two counts go through a real cell, so the rule and the
// cell must agree.
TEST(CalendarioGrade, VerTudoLinkShowsWhenTheEntriesDoNotFit) {
    EXPECT_TRUE(TfraCalendario::mostraVerTudo(6, 100));    // 6 x 18 = 108 > 100
    EXPECT_FALSE(TfraCalendario::mostraVerTudo(5, 100));   // 90
    // The same through a cell whose list is 100 pixels high.
    TfraCalendario cel(nullptr, nullptr);
    cel.resize(300, 200);
    cel.show();
    // setFixedHeight pins minimum and maximum, so the layout of the 300 x 200 cell cannot give the
    // list another height and move the threshold away from the 100 used above.
    test::controle<QWidget>(cel, "pnListagem")->setFixedHeight(100);
    cel.MudaDia(QDate(2025, 3, 10), QDate(2025, 3, 1), QDate(2025, 3, 1));
    leave::EventoCalendario e;
    e.tipo = TipoEvento::CNH;
    e.data = QDate(2025, 3, 10);
    e.nome = QStringLiteral("X");
    // Five pointers to the same event: the cell gets entries with identical content, which makes
    // the later check for unique names meaningful. The event is a local that has to outlive the
    // list of pointers.
    QList<const leave::EventoCalendario*> cinco(5, &e);
    cel.Preenche(cinco);
    // isVisibleTo asks whether the panel would show together with the cell, so the answer does not
    // depend on the state of the cell's own window.
    EXPECT_TRUE(test::controle<QWidget>(cel, "pnParteLista")->isVisibleTo(&cel));
    EXPECT_FALSE(test::controle<QWidget>(cel, "pnVerMais")->isVisibleTo(&cel));
    // A second Preenche adds to the entries already there: 5 + 1 = 6, and 6 x 18 = 108 passes the
    // 100 pixels, so the link appears.
    cel.Preenche({&e});
    EXPECT_EQ(cel.ListaObjetos.size(), 6);
    // removeDuplicates returns how many strings it dropped; zero means that the six names were
    // distinct and the list is left as it was.
    EXPECT_EQ(cel.ListaObjetos.removeDuplicates(), 0);   // names unique within the cell
    EXPECT_TRUE(test::controle<QWidget>(cel, "pnVerMais")->isVisibleTo(&cel));
    // The number in the link is the total of the cell's entries, not the count of those that do
    // not fit.
    EXPECT_EQ(test::controle<QLabel>(cel, "lblVerTudo")->text(), u("Ver Tudo(6)"));
    cel.DestroyTudo();
    EXPECT_TRUE(cel.entradas().isEmpty());
}

// One company with two branches in different states, seeded so that events have near misses beside
// them: same date but another branch, no branch, or a terminated contract. The tests compare exact
// lists and counts, so a row added here can change them. One more active person born on 15 March,
// for example, turns "Aniversário [3]" into 4.
class Calendario : public talvane::test::SignedInCompanyTest {
protected:
    // The order follows the keys: cities need state ids, branches need city ids, people need
    // branch ids, and contracts, loans, leaves and exams need people. The base set-up runs first
    // because the builders use its connection and company.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // The states come with the database.
        sp = c().scalar(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = 'SP'")).toInt();
        rj = c().scalar(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = 'RJ'")).toInt();
        campinas = cidade(sp, u("Campinas"));
        // Santos lies in the same state as Campinas but has no branch. Its municipal holiday shows
        // that a shared state is not enough to list it.
        santos = cidade(sp, u("Santos"));
        niteroi = cidade(rj, u("Niterói"));
        // Branches are company rows that point to the signed-in company as head office, which is
        // why the same kind of id serves for both in the branch filter.
        filialA = int(testdata::empresa(c()).nome(u("Filial Campinas")).matriz(empresa).com(QStringLiteral("EstadoID"), sp)
                          .com(QStringLiteral("CidadeID"), campinas).cria());
        filialB = int(testdata::empresa(c()).nome(u("Filial Niterói")).matriz(empresa).com(QStringLiteral("EstadoID"), rj)
                          .com(QStringLiteral("CidadeID"), niteroi).cria());

        // Ana carries one event of nearly each kind, so in the table the same name is expected for
        // branch A and an empty list for branch B.
        ana = pessoa(u("Ana"), filialA, QDate(1990, 3, 15));
        // The contract id is kept because the trial periods added by exp() hang on the contract,
        // not on the person.
        vinculoAna = int(testdata::vinculo(c(), empresa, ana).admissao(QDate(2020, 1, 2)).cria());
        // Bruno shares Ana's birthday and admission date. He is missing from a list filtered by
        // branch but counted in the day list, which makes the two behaviours distinguishable.
        bruno = pessoa(u("Bruno"), QVariant(), QDate(1990, 3, 15));          // no branch
        testdata::vinculo(c(), empresa, bruno).admissao(QDate(2020, 1, 2)).cria();
        // Born on 29 February for the leap-year rows, and admitted on 5 March 2023, so 5 March
        // 2025 is the second company anniversary, on the same day as Ana's exam.
        carla = pessoa(u("Carla"), filialA, QDate(2000, 2, 29));
        testdata::vinculo(c(), empresa, carla).admissao(QDate(2023, 3, 5)).cria();
        // Admitted exactly one year after Ana and Bruno. On 2 January 2021 they complete a year
        // while Davi is only starting, so the day list counts 2 and not 3.
        davi = pessoa(u("Davi"), filialB, QDate(1985, 3, 15));
        testdata::vinculo(c(), empresa, davi).admissao(QDate(2021, 1, 2)).cria();
        // Same birthday and branch as Ana: if the termination were ignored, this person would turn
        // up in the rows for 15 March.
        const int ex = pessoa(u("Ex"), filialA, QDate(1980, 3, 15));           // terminated
        testdata::vinculo(c(), empresa, ex).admissao(QDate(2019, 1, 2)).rescisao(QDate(2022, 1, 2)).cria();

        feriado(QDate(2025, 12, 25), u("Natal"), u("N"));
        feriado(QDate(2025, 7, 9), u("Revolução"), u("E"), sp);
        feriado(QDate(2025, 4, 23), u("São Jorge"), u("E"), rj);
        feriado(QDate(2025, 12, 8), u("Padroeira"), u("M"), sp, campinas);
        feriado(QDate(2025, 1, 26), u("Santos"), u("M"), sp, santos);
        // The empty type leaves the type column unset by feriado(), giving a holiday that is
        // neither national, state nor municipal; the table expects it in no list.
        feriado(QDate(2025, 5, 1), u("Sem Tipo"), QString());
        // The holiday with an observation: clicking it in the window test shows both texts.
        feriado(QDate(2025, 3, 4), u("Carnaval"), u("N"), QVariant(), QVariant(), u("Ponto facultativo"));

        const int tipoOc = int(testdata::tipoOcorrencia(c(), empresa).nome(u("Advertência")).cria());
        ocorrenciaAna = int(testdata::ocorrencia(c(), ana, tipoOc).texto(u("Atraso")).data(QDate(2025, 3, 10)).cria());
        // Same day and type as Ana's occurrence. The day list counts 2 on 10 March while the cell
        // for branch A lists Ana alone.
        testdata::ocorrencia(c(), bruno, tipoOc).texto(u("Falta")).data(QDate(2025, 3, 10)).cria();

        const int emp = int(testdata::linha(c(), QStringLiteral("Emprestimo")).com(QStringLiteral("EmpresaID"), empresa)
                                .com(QStringLiteral("ColaboradorID"), ana).com(QStringLiteral("Titulo"), u("Notebook")).cria());
        // One instalment is open and the other was paid two days before it was due, so a detail
        // window that showed the due date in place of the payment date would be noticed.
        parcelaAberta = int(parcela(emp, u("Parcela 1/2"), QDate(2025, 3, 20), QDate()));
        parcelaPaga = int(parcela(emp, u("Parcela 2/2"), QDate(2025, 4, 20), QDate(2025, 4, 18)));

        // Two consecutive trial periods, the second starting the day after the first ends. The
        // event falls on the end date, so the table looks for Ana on 15 February 2020.
        exp(QDate(2020, 1, 2), QDate(2020, 2, 15));
        exp(QDate(2020, 2, 16), QDate(2020, 4, 1));

        const int periodo = int(testdata::periodoFerias(c(), ana).inicio(QDate(2024, 1, 2)).cria());
        // The start and return dates produce two separate events: departure on 3 March and return
        // on 23 March. The table also checks that the return is not listed on the departure day.
        testdata::gozo(c(), periodo).inicio(QDate(2025, 3, 3)).retorno(QDate(2025, 3, 23)).cria();

        const int tipoEx = int(testdata::tipoExame(c(), empresa).titulo(u("Periódico")).validade(365).cria());
        // The exam event falls on the expiry, not on the day it was taken: 5 March 2024 plus 365
        // days of validity is 5 March 2025, as 29 February 2024 had already passed.
        testdata::exame(c(), tipoEx, ana).realizado(QDate(2024, 3, 5)).cria();
        testdata::documento(c(), ana).com(QStringLiteral("CNHValidade"), QDate(2025, 3, 28)).cria();

        const int fam = int(testdata::familia(c(), empresa).cria());
        const int cargo = int(testdata::cargo(c(), empresa, fam).nome(u("Analista")).cria());
        // The milestone is counted in months from admission: Eva's 31 March 2024 plus MesFim 12
        // gives 31 March 2025. The same day is her first company anniversary, so the day list has
        // both.
        const int nivel = int(testdata::linha(c(), QStringLiteral("TituloPlanoCarreira")).com(QStringLiteral("TituloID"), cargo)
                                  .com(QStringLiteral("Titulo"), u("Júnior")).com(QStringLiteral("Ordem"), 2).com(QStringLiteral("MesFim"), 12).cria());
        // Built directly because the pessoa() helper takes neither a job nor a career level. Eva
        // gets no branch, which lets the test show that milestones do not go through the branch
        // filter.
        eva = int(testdata::pessoa(c(), empresa).nome(u("Eva")).cargo(cargo).com(QStringLiteral("TituloPlanoCarreiraID"), nivel).cria());
        testdata::vinculo(c(), empresa, eva).admissao(QDate(2024, 3, 31)).cria();

        treinamento = int(testdata::treinamento(c(), empresa).titulo(u("NR-10")).codigo(u("T-10")).cria());
        // Two days with different lengths and breaks, so the totals in the detail window have to
        // be summed: 4 h plus 4 h 30, and 15 plus 30 minutes of break.
        dia(treinamento, QDate(2025, 3, 12), QTime(8, 0), QTime(12, 0), QTime(0, 15));
        dia(treinamento, QDate(2025, 3, 13), QTime(13, 0), QTime(17, 30), QTime(0, 30));
        // The training belongs to the company; it is Ana's participation that ties it to branch A
        // in the table.
        testdata::participante(c(), treinamento, ana).cria();
    }

    int cidade(int estado, const QString& nome) {
        return int(testdata::linha(c(), QStringLiteral("Cidade")).com(QStringLiteral("EstadoID"), estado).com(QStringLiteral("Cidade"), nome).cria());
    }
    // An invalid QVariant leaves the branch unset. No contract is created here, so callers add one
    // with the admission date their case needs.
    int pessoa(const QString& nome, const QVariant& filial, const QDate& nascimento) {
        auto p = testdata::pessoa(c(), empresa).nome(nome).nascimento(nascimento);
        if (filial.isValid()) p.filial(filial);
        return int(p.cria());
    }
    // State, city, type and observation are written only when given, leaving the other columns to
    // the builder. The year column is taken from the date, so the two cannot disagree.
    void feriado(const QDate& d, const QString& nome, const QString& tipo, const QVariant& estado = QVariant(),
                 const QVariant& cid = QVariant(), const QString& obs = QString()) {
        auto f = testdata::feriado(c(), empresa, d).nome(nome).ano(d.year());
        if (!tipo.isEmpty()) f.tipo(tipo);
        if (estado.isValid()) f.com(QStringLiteral("EstadoID"), estado);
        if (cid.isValid()) f.com(QStringLiteral("CidadeID"), cid);
        if (!obs.isEmpty()) f.com(QStringLiteral("Obs"), obs);
        f.cria();
    }
    // An invalid `pago` stands for an unpaid instalment. The amount is fixed at 1234.5 because the
    // detail test expects it formatted as "R$ 1.234,50".
    qint64 parcela(int emp, const QString& descricao, const QDate& vence, const QDate& pago) {
        return testdata::linha(c(), QStringLiteral("EmprestimoParcela")).com(QStringLiteral("EmprestimoID"), emp)
            .com(QStringLiteral("Descricao"), descricao).com(QStringLiteral("Valor"), 1234.5).com(QStringLiteral("DataVencimento"), vence)
            .com(QStringLiteral("DataPagamento"), testdata::dataOuNulo(pago)).cria();
    }
    // Uses vinculoAna, so it can be called only after SetUp has created Ana's contract.
    void exp(const QDate& i, const QDate& t) {
        testdata::linha(c(), QStringLiteral("ColaboradorAdmissaoRescisaoExp")).com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), vinculoAna)
            .com(QStringLiteral("DataInicio"), i).com(QStringLiteral("DataTermino"), t).cria();
    }
    void dia(int t, const QDate& d, const QTime& i, const QTime& f, const QTime& intervalo) {
        testdata::linha(c(), QStringLiteral("TreinamentoData")).com(QStringLiteral("TreinamentoID"), t).com(QStringLiteral("Data"), d)
            .com(QStringLiteral("Inicio"), i).com(QStringLiteral("Termino"), f).com(QStringLiteral("Intervalo"), intervalo).cria();
    }
    // Events with an empty name are represented by their title, which lets one table compare
    // people and titled events. The order is kept, so the comparison also covers sorting.
    static QStringList textos(const QList<const leave::EventoCalendario*>& l) {
        QStringList out;
        for (const auto* e : l) out << (e->nome.isEmpty() ? e->titulo : e->nome);
        return out;
    }
    QStringList entradas(TfrmCalendario* f, const QDate& d) {
        QStringList out;
        TfraCalendario* cel = f->celula(d);
        // A date outside the visible grid yields a marker instead of an empty list. Otherwise a
        // check that a day has no entries would pass without looking at any cell.
        if (!cel) return {QStringLiteral("<sem célula>")};
        for (TfraCalendarioEvento* e : cel->entradas()) out << e->texto;
        return out;
    }
    // Opens the window on a fixed month, independent of today's date. The window has no parent, so
    // the caller deletes it.
    TfrmCalendario* abreEm(const QDate& mes) {
        auto* f = new TfrmCalendario(dm->sessao, nullptr);
        f->show();
        // The window is left to settle first: the month is changed once the layout timer has
        // stopped, for which the test waits up to 3 seconds.
        EXPECT_TRUE(QTest::qWaitFor([f] { return !test::controle<QTimer>(f, "tmrRelayout")->isActive(); }, 3000));
        // DataControle is a plain field and assigning it redraws nothing, so the title and the
        // grid are refreshed by the two calls that follow.
        f->DataControle = mes;
        f->AtualizaTituloMes();
        f->MontaCalendario();
        return f;
    }

    int sp = 0, rj = 0, campinas = 0, santos = 0, niteroi = 0, filialA = 0, filialB = 0;
    int ana = 0, bruno = 0, carla = 0, davi = 0, eva = 0, vinculoAna = 0;
    int ocorrenciaAna = 0, parcelaAberta = 0, parcelaPaga = 0, treinamento = 0;
    // Handlers in `dialogs` are keyed by the dialog's object name and stand in for the user,
    // returning the dialog's result; `recorded` keeps the message boxes shown. Both let clicks run
    // through modal windows without blocking.
    ui::ScriptedMessages msgs;
};

// Tests the event lists without a window: each row loads the events for a set of branches and asks
// for one kind on one day.
TEST_P(Calendario, EachKindsRuleForACell) {
    struct Caso { QList<int> filiais; TipoEvento tipo; QDate dia; QStringList esperado; };
    const QList<int> A{filialA}, B{filialB};
    const Caso casos[] = {
        // Birthdays: from the year after the birth, branch people only, active only.
        {A, TipoEvento::Aniversario, QDate(2025, 3, 15), {u("Ana")}},
        {B, TipoEvento::Aniversario, QDate(2025, 3, 15), {u("Davi")}},
        {{filialA, filialB}, TipoEvento::Aniversario, QDate(2025, 3, 15), {u("Davi"), u("Ana")}},   // by name descending
        {A, TipoEvento::Aniversario, QDate(1990, 3, 15), {}},
        {A, TipoEvento::Aniversario, QDate(1989, 3, 15), {}},
        // Born on 29 February: leap years only.
        {A, TipoEvento::Aniversario, QDate(2024, 2, 29), {u("Carla")}},
        {A, TipoEvento::Aniversario, QDate(2025, 2, 28), {}},
        {A, TipoEvento::Aniversario, QDate(2025, 3, 1), {}},
        // Company anniversaries: from the first one on, never on the admission day.
        {A, TipoEvento::AniversarioCasa, QDate(2021, 1, 2), {u("Ana")}},
        {A, TipoEvento::AniversarioCasa, QDate(2020, 1, 2), {}},
        {A, TipoEvento::AniversarioCasa, QDate(2019, 1, 2), {}},
        // Holidays: national always; state and municipal only for a selected branch's state or city.
        {A, TipoEvento::Feriado, QDate(2025, 12, 25), {u("Natal")}},
        {A, TipoEvento::Feriado, QDate(2025, 7, 9), {u("Revolução")}},
        {B, TipoEvento::Feriado, QDate(2025, 7, 9), {}},
        {B, TipoEvento::Feriado, QDate(2025, 4, 23), {u("São Jorge")}},
        {A, TipoEvento::Feriado, QDate(2025, 4, 23), {}},
        {A, TipoEvento::Feriado, QDate(2025, 12, 8), {u("Padroeira")}},
        {B, TipoEvento::Feriado, QDate(2025, 12, 8), {}},
        {A, TipoEvento::Feriado, QDate(2025, 1, 26), {}},          // another city of the same state
        {A, TipoEvento::Feriado, QDate(2025, 5, 1), {}},           // not classified
        // The other kinds: on their date, people of the selected branches only.
        {A, TipoEvento::Ocorrencia, QDate(2025, 3, 10), {u("Ana")}},
        {B, TipoEvento::Ocorrencia, QDate(2025, 3, 10), {}},
        {A, TipoEvento::Emprestimo, QDate(2025, 3, 20), {u("Ana")}},
        {A, TipoEvento::Experiencia, QDate(2020, 2, 15), {u("Ana")}},
        {A, TipoEvento::FeriasSaida, QDate(2025, 3, 3), {u("Ana")}},
        {A, TipoEvento::FeriasRetorno, QDate(2025, 3, 23), {u("Ana")}},
        {A, TipoEvento::FeriasRetorno, QDate(2025, 3, 3), {}},
        {A, TipoEvento::Exame, QDate(2025, 3, 5), {u("Ana")}},
        {A, TipoEvento::CNH, QDate(2025, 3, 28), {u("Ana")}},
        {B, TipoEvento::CNH, QDate(2025, 3, 28), {}},
        {A, TipoEvento::Treinamento, QDate(2025, 3, 12), {u("NR-10")}},
        {B, TipoEvento::Treinamento, QDate(2025, 3, 12), {}},
    };
    // Loads once per branch set, as many rows share one. That holds because nothing is written to
    // the database between rows.
    QMap<QString, leave::EventosCalendario> cache;
    for (const Caso& k : casos) {
        QString chave;
        // The comma after each id keeps sets apart that would otherwise join into the same digits,
        // such as 1 and 12 against 11 and 2.
        for (int f : k.filiais) chave += QString::number(f) + QLatin1Char(',');
        if (!cache.contains(chave)) cache.insert(chave, leave::carregaEventos(c(), empresa, k.filiais));
        EXPECT_EQ(textos(cache[chave].doDia(k.tipo, k.dia)), k.esperado)
            << int(k.tipo) << " " << k.dia.toString(Qt::ISODate).toStdString();
    }
    // Career-plan milestones ignore the branches: Eva has none and is listed.
    const QList<leave::EventoCalendario> plano = leave::planoCarreira(c(), empresa, QDate(2025, 3, 1), QDate(2025, 4, 30));
    // Stops the test before plano[0] is read from an empty list.
    ASSERT_EQ(plano.size(), 1);
    EXPECT_EQ(plano[0].nome, u("Eva"));
    EXPECT_EQ(plano[0].data, QDate(2025, 3, 31));
    // The range starts one day after Eva's milestone of 31 March, so the lower limit is seen to
    // exclude it.
    EXPECT_TRUE(leave::planoCarreira(c(), empresa, QDate(2025, 4, 1), QDate(2025, 4, 30)).isEmpty());
}

// The steps build on one another: the branch chosen in the picker and the unticked "Férias" box
// stay in force for what follows, so moving a step changes what later cells contain.
TEST_P(Calendario, WindowBuildsTheMonthAndFollowsItsCommands) {
    QPointer<TfrmCalendario> f = abreEm(QDate(2025, 3, 1));
    EXPECT_EQ(f->windowTitle(), u("Calendário"));
    // Seven columns by six rows. The names give column, then row, so 1_1 is the first cell and 7_6
    // the last: 23 February plus 41 days is 5 April.
    ASSERT_EQ(f->findChildren<TfraCalendario*>().size(), 42);
    EXPECT_EQ(test::controle<TfraCalendario>(f, "fraCalendario1_1")->MinhaData, QDate(2025, 2, 23));
    EXPECT_EQ(test::controle<TfraCalendario>(f, "fraCalendario7_6")->MinhaData, QDate(2025, 4, 5));
    EXPECT_EQ(test::controle<QLabel>(f, "lblDataControle")->text(), u("Março de 2025"));
    EXPECT_FALSE(test::controle<QCheckBox>(f, "chkTreinamentos")->isVisibleTo(f));
    // The signed-in company is the first filter: nobody works there, only company-wide kinds show.
    EXPECT_EQ(entradas(f, QDate(2025, 3, 4)), (QStringList{u("Carnaval")}));
    EXPECT_EQ(entradas(f, QDate(2025, 3, 31)), (QStringList{u(" Eva")}));
    // Three active people have their birthday on this day, yet the cell is empty because none of
    // them belongs to the head office itself.
    EXPECT_TRUE(entradas(f, QDate(2025, 3, 15)).isEmpty());

    // The branch picker: Campinas.
    msgs.dialogs[QStringLiteral("frmSelectFilial")] = [this](QDialog* d) {
        auto* p = static_cast<TfrmSelectFilial*>(d);
        // The head office comes ticked: untick it, tick Campinas (a double click on each).
        QApplication::setActiveWindow(p);
        // A double click toggles the tick, so it is made only if the head office is ticked;
        // otherwise it would add the company to the selection.
        if (p->marcado(empresa)) {
            EXPECT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(p, "dbgFilial"),
                                                             QStringLiteral("EmpresaID"), empresa));
        }
        EXPECT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(p, "dbgFilial"),
                                                         QStringLiteral("EmpresaID"), filialA));
        QTest::mouseClick(test::controle<QPushButton>(p, "btnConfirmar"), Qt::LeftButton);
        // Events that run before the window that asked reads the choice
        // (a deferred delete among them) leave the picker to that window.
        const int resultado = p->result();
        // The result was copied beforehand because `p` must not be read after this call: a
        // deferred delete of the picker would run here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return resultado;
    };
    // The button is looked up by its exact object name, unusual spelling included; renaming it in
    // the window breaks this lookup.
    QTest::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("btnChenge")), Qt::LeftButton);
    EXPECT_TRUE(f->findChildren<TfrmSelectFilial*>().isEmpty()) << "the picker is freed once closed";
    EXPECT_EQ(f->vFilialID, (QList<int>{filialA}));
    EXPECT_EQ(test::controle<QLabel>(f, "lblFilial")->text(), u("Filial Campinas"));
    // 2025 - 1990 = 35. Bruno has no branch and Davi is in the other one, so Ana remains alone.
    EXPECT_EQ(entradas(f, QDate(2025, 3, 15)), (QStringList{u("Ana 35 anos")}));
    EXPECT_EQ(entradas(f, QDate(2025, 3, 3)), (QStringList{u("Ana Saída Férias")}));
    EXPECT_EQ(entradas(f, QDate(2025, 3, 23)), (QStringList{u("Ana Retorno Férias")}));
    // The cell groups by kind, not by name: Carla's company anniversary comes before Ana's exam.
    EXPECT_EQ(entradas(f, QDate(2025, 3, 5)), (QStringList{u("Carla 2 anos"), u("Ana Periódico")}));
    // The cell shows the loan's title, whereas textos() reports the borrower's name for the same
    // event.
    EXPECT_EQ(entradas(f, QDate(2025, 3, 20)), (QStringList{u("Notebook")}));
    EXPECT_EQ(entradas(f, QDate(2025, 3, 12)), QStringList());   // trainings are never listed

    // Unticking "Férias" removes leaves and returns.
    QTest::mouseClick(test::controle<QCheckBox>(f, "chkFerias"), Qt::LeftButton, {},
                      QPoint(5, test::controle<QCheckBox>(f, "chkFerias")->height() / 2));
    EXPECT_FALSE(test::controle<QCheckBox>(f, "chkFerias")->isChecked());
    EXPECT_TRUE(entradas(f, QDate(2025, 3, 3)).isEmpty());
    EXPECT_TRUE(entradas(f, QDate(2025, 3, 23)).isEmpty());

    // Next month and back; the label goes back to today's month.
    QTest::mouseClick(test::controle<QToolButton>(f, "imgProximo"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLabel>(f, "lblDataControle")->text(), u("Abril de 2025"));
    // The instalment of 20 April is already paid and is still listed, so payment does not remove
    // the entry. The branch filter also survives the change of month.
    EXPECT_EQ(entradas(f, QDate(2025, 4, 20)), (QStringList{u("Notebook")}));
    QTest::mouseClick(test::controle<QToolButton>(f, "imgAnterior"), Qt::LeftButton);
    QTest::mouseClick(test::controle<QToolButton>(f, "imgAnterior"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLabel>(f, "lblDataControle")->text(), u("Fevereiro de 2025"));
    QTest::mouseClick(test::controle<QLabel>(f, "lblDataControle"), Qt::LeftButton);
    // Compared with the window's own idea of today, so the check does not depend on the date of
    // the run.
    EXPECT_EQ(f->DataControle, f->DataHoje);

    // A holiday recorded meanwhile shows after F5.
    f->DataControle = QDate(2025, 3, 1);
    f->MontaCalendario();
    feriado(QDate(2025, 3, 19), u("São José"), u("N"));
    // The cells keep the entries they were built with, so a new database row stays out until a
    // reload.
    EXPECT_TRUE(entradas(f, QDate(2025, 3, 19)).isEmpty());
    // Qt matches window shortcuts against the active window, so the calendar is made active before
    // the key is sent.
    QApplication::setActiveWindow(f);
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(entradas(f, QDate(2025, 3, 19)), (QStringList{u("São José")}));

    // A click on a holiday shows its title and observation.
    TfraCalendarioEvento* carnaval = f->celula(QDate(2025, 3, 4))->entradas().value(0);
    // value(0) gives a null pointer for an empty list, so a missing holiday ends the test here
    // instead of passing null to mouseClick.
    ASSERT_TRUE(carnaval);
    QTest::mouseClick(carnaval, Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Carnaval\nPonto facultativo"));
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));

    // A click on the loan entry opens its detail; a click on the day number the day's list.
    QString pago;
    msgs.dialogs[QStringLiteral("frmCalendarioDetalhesEmprestimo")] = [&](QDialog* d) {
        // The label is copied while the dialog exists. If the click opened no dialog, `pago` would
        // stay empty and the comparison after the click would fail.
        pago = test::controle<QLabel>(static_cast<TfrmCalendarioDetalhesEmprestimo*>(d), "lblPago")->text();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(f->celula(QDate(2025, 3, 20))->entradas().value(0), Qt::LeftButton);
    EXPECT_EQ(pago, u("Ainda não foi pago."));
    QString aba;
    msgs.dialogs[QStringLiteral("frmCalendarioVerTudo")] = [&](QDialog* d) {
        auto* v = static_cast<TfrmCalendarioVerTudo*>(d);
        aba = test::controle<QTabWidget>(v, "pgcEventos")
                  ->tabText(test::controle<QTabWidget>(v, "pgcEventos")->currentIndex());
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(test::controle<QLabel>(f->celula(QDate(2025, 3, 15)), "lblDia"), Qt::LeftButton);
    // The count is 3 although the calendar is filtered to Campinas and its cell shows Ana alone:
    // the day list covers the whole company, so Bruno and Davi are included and the terminated
    // person is not.
    EXPECT_EQ(aba, u("Aniversário [3]"));
    delete f.data();
}

// The counts are listed in tab order, starting with Treinamento, Aniversário, Aniver de Casa and
// Ocorrências. On a day without events the window stays on the first tab, as the row for 6 June
// expects.
TEST_P(Calendario, DayListCountsItsTabsAndOpensOnTheFirstNonEmpty) {
    struct Caso { QDate dia; QString aba; QList<int> contagens; };
    const Caso casos[] = {
        {QDate(2025, 6, 6), u("Treinamento [0]"), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Company anniversary and birthdays: "Aniver de Casa" comes first.
        {QDate(2021, 1, 2), u("Aniver de Casa [2]"), {0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
        {QDate(2025, 3, 15), u("Aniversário [3]"), {0, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
        {QDate(2025, 3, 10), u("Ocorrências [2]"), {0, 0, 0, 2, 0, 0, 0, 0, 0, 0}},
        {QDate(2025, 3, 12), u("Treinamento [1]"), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {QDate(2025, 3, 31), u("Aniver de Casa [1]"), {0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},   // Eva's first year and level
        {QDate(2025, 3, 28), u("CNH [1]"), {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
    };
    for (const Caso& k : casos) {
        TfrmCalendarioVerTudo v(dm->sessao, nullptr, k.dia);
        QList<int> n;
        // the lists in tab order, through each tab's grid
        auto* abas = test::controle<QTabWidget>(v, "pgcEventos");
        // Takes the first grid found in each tab and counts the rows of its data set, so it
        // measures what the grid is bound to and not the number written in the tab title.
        for (int i = 0; i < abas->count(); ++i)
            n << abas->widget(i)->findChild<ui::DBGrid*>()->dataSource()->dataSet()->recordCount();
        EXPECT_EQ(n, k.contagens) << k.dia.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(test::controle<QTabWidget>(v, "pgcEventos")
                      ->tabText(test::controle<QTabWidget>(v, "pgcEventos")->currentIndex()),
                  k.aba);
        EXPECT_EQ(test::controle<QLabel>(v, "lblData")->text(),
                  QStringLiteral("%1 - %2").arg(k.dia.toString(QStringLiteral("dd/MM/yyyy")), NomeDiaSemana(k.dia)));
    }
    // A person born in the date's own year reads "0 anos".
    const int bebe = pessoa(u("Bebê"), filialA, QDate(2025, 3, 15));
    testdata::vinculo(c(), empresa, bebe).cria();
    TfrmCalendarioVerTudo v(dm->sessao, nullptr, QDate(2025, 3, 15));
    data::ClientDataSet* aniv = test::controle<data::ClientDataSet>(v, "cdsAniversario");
    // locate also moves the data set to the row found, and fieldByName reads the current row, so
    // each search has to come before its comparison.
    ASSERT_TRUE(aniv->locate(QStringLiteral("Nome"), u("Bebê")));
    EXPECT_EQ(aniv->fieldByName("calcAniversario").asString(), u("0 anos"));
    ASSERT_TRUE(aniv->locate(QStringLiteral("Nome"), u("Ana")));
    EXPECT_EQ(aniv->fieldByName("calcAniversario").asString(), u("35 anos"));
    // Occurrence without a notice: " - " in both notice columns.
    TfrmCalendarioVerTudo o(dm->sessao, nullptr, QDate(2025, 3, 10));
    // Read without a search: neither of the two occurrences of that day was given a notice, so it
    // does not matter which one is current.
    EXPECT_EQ(test::controle<data::ClientDataSet>(o, "cdsOcorrencia")->fieldByName("calcDataAviso").asString(), u(" - "));
    EXPECT_EQ(test::controle<data::ClientDataSet>(o, "cdsOcorrencia")->fieldByName("calcEmailAviso").asString(), u(" - "));
    // An even share of 1020 among 10 tabs is 102; the expected width is 20 less.
    EXPECT_EQ(TfrmCalendarioVerTudo::larguraAba(1020, 10), 82);
}

TEST_P(Calendario, DetailTexts) {
    // Instalments: unpaid, paid (the date written out), the amount.
    TfrmCalendarioDetalhesEmprestimo aberta(dm->sessao, nullptr, QDate(2025, 3, 20), parcelaAberta);
    EXPECT_EQ(test::controle<QLabel>(aberta, "lblPago")->text(), u("Ainda não foi pago."));
    EXPECT_EQ(test::controle<QLabel>(aberta, "lblValor")->text(), u("R$ 1.234,50"));
    EXPECT_EQ(test::controle<QLabel>(aberta, "lblTitulo")->text(), u("Notebook"));
    TfrmCalendarioDetalhesEmprestimo paga(dm->sessao, nullptr, QDate(2025, 4, 20), parcelaPaga);
    // The expected text is computed from the payment date, 18 April, while the window is opened
    // with the due date, 20 April, so mixing them up fails.
    EXPECT_EQ(test::controle<QLabel>(paga, "lblPago")->text(), DataPorExtenso(QDate(2025, 4, 18)));

    // Training: 08:00-12:00 (00:15) and 13:00-17:30 (00:30).
    TfrmCalendarioDetalheTreinamento t(dm->sessao, nullptr, treinamento);
    EXPECT_EQ(test::controle<QLabel>(t, "lblTotalDias")->text(), u("Total de Dias: 2"));
    // 08:00 to 12:00 is 4 h and 13:00 to 17:30 is 4 h 30, together 8 h 30; the breaks are not
    // deducted.
    EXPECT_EQ(test::controle<QLabel>(t, "lblCargaHoraria")->text(),
              u("Carga Horária do Curso (Somando os Intervalos): 8 Horas e 30 Minutos"));
    // 15 + 30 = 45 minutes; with less than an hour the text has no hours part.
    EXPECT_EQ(test::controle<QLabel>(t, "lblTotalIntervalo")->text(), u("Total de Intervalo: 45 Minutos"));
    EXPECT_EQ(test::controle<QLineEdit>(t, "edtCodigo")->text(), u("T-10"));
    EXPECT_EQ(test::controle<QTabWidget>(t, "pgcTreinamento")->tabText(1), u("Participantes [1]"));

    // Birthday and company anniversary headings.
    struct Caso { QDate dia; int tipo; int pessoa; QString titulo; QString rotulo; };
    // Type 1 is the birthday and type 2 the company anniversary. Completed years count, not the
    // difference between the years: from 29 February 2000 to 28 February 2001 is still 0. The
    // wording is singular for 1 and plural for 0, 5 and 35.
    const Caso casos[] = {
        {QDate(2025, 3, 15), 1, ana, u("Aniversário de 35 Anos"), u("Data de Nascimento: ")},
        {QDate(2024, 3, 5), 2, carla, u("Aniversário de 1 Ano de Empresa"), u("Data de Admissão: ")},
        {QDate(2025, 1, 2), 2, ana, u("Aniversário de 5 Anos de Empresa"), u("Data de Admissão: ")},
        {QDate(2001, 2, 28), 1, carla, u("Aniversário de 0 Anos"), u("Data de Nascimento: ")},
    };
    for (const Caso& k : casos) {
        TfrmCalendarioDetalheAniversario a(dm->sessao, nullptr, k.dia, k.tipo, k.pessoa);
        EXPECT_EQ(test::controle<QLabel>(a, "lblTitulo")->text(), k.titulo);
        EXPECT_EQ(test::controle<QLabel>(a, "lblRotuloData")->text(), k.rotulo);
    }

    // Occurrence without a notice hides the notice panel; its type and date show.
    TfrmCalendarioDetalheOcorrencia oc(dm->sessao, nullptr, ocorrenciaAna);
    EXPECT_EQ(test::controle<QLabel>(oc, "lblOcorrencia")->text(), u("Atraso"));
    EXPECT_EQ(test::controle<QLabel>(oc, "lblTipo")->text(), u("Advertência"));
    EXPECT_EQ(test::controle<QLabel>(oc, "lblData")->text(), u("10/03/2025"));
    // The window is not shown in this test, so isVisible() would be false for any panel;
    // isVisibleTo tells whether this one was hidden on purpose.
    EXPECT_FALSE(test::controle<QWidget>(oc, "pnAviso")->isVisibleTo(&oc));
}

// Runs the TEST_P cases once per database engine returned by testEngines(). The two
// CalendarioGrade tests are plain TESTs without a database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Calendario, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

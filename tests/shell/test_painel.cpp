// Dashboard counts against a fixed "now": each case gets a company of its own
// holding only its dated rows, so one wrong case cannot hide behind another.

#include "schemacheck.h"
#include "shell/painel.h"
#include "testdata.h"

#include <QTime>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>

using namespace talvane;
using namespace talvane::data;
using talvane::test::insertRow;

namespace {

// A Sunday afternoon; 2025 has no 29 February.
const QDateTime kAgora(QDate(2025, 6, 15), QTime(14, 30));
// Day offsets in the cases count from this date, and the clock time of kAgora matters where a row
// carries a time of its own.
const QDate kHoje = kAgora.date();

// The helpers below write rows and return their ids, leaving the dates to each case. The suite is
// parameterised by engine, so a case has to hold on each engine the instantiation at the end
// supplies.
class Painel : public talvane::test::DatabaseTest<talvane::test::EngineTest> {
protected:
    qint64 empresa() { return testdata::empresa(c()).nome("Empresa").razaoSocial("Empresa").cria(); }
    // A default-constructed QDate is invalid and stands for a person without a birth date, which
    // keeps birthdays out of cases about something else.
    qint64 pessoa(qint64 emp, const QDate& nascimento = {}, bool rejeitado = false) {
        return testdata::pessoa(c(), emp).nascimento(nascimento).rejeitado(rejeitado).cria();
    }
    // An invalid rescisao leaves the employment row open; a valid one ends it, even when it lies
    // in the future.
    qint64 vinculo(qint64 emp, qint64 p, const QDate& admissao, const QDate& rescisao = {}) {
        return testdata::vinculo(c(), emp, p).salario(2000).tipo("N").admissao(admissao).rescisao(rescisao).cria();
    }
    // An active employee of a new company.
    qint64 ativo(qint64 emp, const QDate& nascimento = {}, const QDate& admissao = QDate(2015, 3, 2)) {
        // The result is the person's id, not that of the employment row, because teams, exams and
        // occurrences refer to the person.
        const qint64 p = pessoa(emp, nascimento);
        vinculo(emp, p, admissao);
        return p;
    }
    qint64 tipoOcorrencia(qint64 emp) { return testdata::tipoOcorrencia(c(), emp).padrao(false).cria(); }
    // The two dates feed different counters: contaOcorrencias is tested through cadastro,
    // contaEventos through dataOcorrencia.
    void ocorrencia(qint64 p, qint64 tipo, const QVariant& cadastro, const QVariant& dataOcorrencia = {}) {
        testdata::ocorrencia(c(), p, tipo).cadastro(cadastro).data(dataOcorrencia).cria();
    }
    void feriado(qint64 emp, const QDate& d) { testdata::feriado(c(), emp, d).cria(); }
};

// Both trial windows include their last day: 45 days back is 1 May 2025 and counts, 46 is 30 April
// and counts only towards the 90. A termination date takes the row out of admitidos at once, even
// 10 days ahead, while demitidos30 reaches 30 days back and also takes that future date. An
// admission tomorrow is already in admitidos but in neither trial window.
TEST_P(Painel, EmployeeCountersFollowAdmissionAndTerminationDates) {
    struct Caso {
        const char* nome;
        int admissao;  // days from today (negative: before)
        int rescisao;  // days from today; 999 for none
        painel::Colaboradores esperado;
    };
    // A marker, not an offset: a case that really meant 999 days ahead would be read as having no
    // termination.
    const int kSem = 999;
    const Caso casos[] = {
        {"admitido hoje", 0, kSem, {1, 0, 1, 1}},
        {"admitido há 45 dias", -45, kSem, {1, 0, 1, 1}},
        {"admitido há 46 dias", -46, kSem, {1, 0, 0, 1}},
        {"admitido há 90 dias", -90, kSem, {1, 0, 0, 1}},
        {"admitido há 91 dias", -91, kSem, {1, 0, 0, 0}},
        {"admissão amanhã", 1, kSem, {1, 0, 0, 0}},
        {"demitido há 30 dias", -400, -30, {0, 1, 0, 0}},
        {"demitido há 31 dias", -400, -31, {0, 0, 0, 0}},
        {"demissão daqui a 10 dias", -400, 10, {0, 1, 0, 0}},
        {"admitido há 10 dias e demitido hoje", -10, 0, {0, 1, 1, 1}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const qint64 e = empresa();
        // The marker becomes an invalid date here, so the row stays open. For admissao -10 and
        // rescisao 0 the row runs from 5 to 15 June, and the expected values keep it in both trial
        // counters although it has ended.
        vinculo(e, pessoa(e), kHoje.addDays(k.admissao), k.rescisao == kSem ? QDate() : kHoje.addDays(k.rescisao));
        const auto r = painel::contaColaboradores(c(), int(e), kAgora);
        EXPECT_EQ(r.admitidos, k.esperado.admitidos);
        EXPECT_EQ(r.demitidos30, k.esperado.demitidos30);
        EXPECT_EQ(r.experiencia45, k.esperado.experiencia45);
        EXPECT_EQ(r.experiencia90, k.esperado.experiencia90);
    }
    // A company without employment rows counts 0 everywhere; other companies' rows never count.
    const qint64 vazia = empresa();
    // The rows of the cases above are still in the database, so this also shows the filter by
    // company. An SQL aggregate such as SUM gives NULL over no rows, and the counters must still
    // come out as 0.
    const auto r = painel::contaColaboradores(c(), int(vazia), kAgora);
    EXPECT_EQ(r.admitidos + r.demitidos30 + r.experiencia45 + r.experiencia90, 0);
}

// The window runs from seven days ago to yesterday: with 15 June as today it is 8 to 14 June. The
// birthday is placed in the year of agora, so 30 December seen on 3 January 2025 becomes 30
// December 2025, still ahead, and is not counted.
TEST_P(Painel, BirthdaysCountTheLastSevenDaysOfThisYear) {
    struct Caso {
        const char* nome;
        QDateTime agora;
        QDate nascimento;
        bool vinculoAberto;
        bool rejeitado;
        int esperado;
    };
    // Four days after 28 February, the day on which a 29 February birthday falls in 2025.
    const QDateTime marco25(QDate(2025, 3, 4), QTime(9, 0));
    // The last two cases fix the edge for the moved birthday: seven days before 7 March is 28
    // February, which counts, while seven days before 8 March is 1 March, which leaves it out.
    const Caso casos[] = {
        {"ontem", kAgora, QDate(1990, 6, 14), true, false, 1},
        {"há 7 dias", kAgora, QDate(1990, 6, 8), true, false, 1},
        {"há 8 dias", kAgora, QDate(1990, 6, 7), true, false, 0},
        {"hoje", kAgora, QDate(1990, 6, 15), true, false, 0},
        {"amanhã", kAgora, QDate(1990, 6, 16), true, false, 0},
        {"vínculo encerrado", kAgora, QDate(1990, 6, 14), false, false, 0},
        {"candidato rejeitado", kAgora, QDate(1990, 6, 14), true, true, 0},
        {"dezembro visto em janeiro", QDateTime(QDate(2025, 1, 3), QTime(8, 0)), QDate(1990, 12, 30), true, false, 0},
        {"29/02 em ano sem 29/02 conta em 28/02", marco25, QDate(1992, 2, 29), true, false, 1},
        {"29/02 em ano bissexto", QDateTime(QDate(2024, 3, 4), QTime(9, 0)), QDate(1992, 2, 29), true, false, 1},
        {"29/02 e 28/02 há 7 dias", QDateTime(QDate(2025, 3, 7), QTime(9, 0)), QDate(1992, 2, 29), true, false, 1},
        {"29/02 e 28/02 há 8 dias", QDateTime(QDate(2025, 3, 8), QTime(9, 0)), QDate(1992, 2, 29), true, false, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const qint64 e = empresa();
        const qint64 p = pessoa(e, k.nascimento, k.rejeitado);
        // The admission of 2 March has its own anniversary inside the early March windows, so the
        // check below must read the birthday counter alone.
        vinculo(e, p, QDate(2015, 3, 2), k.vinculoAberto ? QDate() : QDate(2020, 1, 10));
        EXPECT_EQ(painel::contaAniversarios(c(), int(e), k.agora).aniversariantes7, k.esperado);
    }
}

// The window is that of the birthdays, but the unit is the employment row: one person with two
// open rows whose anniversaries fall on 10 and 12 June counts twice.
TEST_P(Painel, CompanyAnniversariesCountOpenEmploymentRows) {
    struct Caso {
        const char* nome;
        QDateTime agora;
        // An empty second date means the row is open.
        QList<QPair<QDate, QDate>> vinculos; // admission, termination
        int esperado;
    };
    const Caso casos[] = {
        {"há 3 dias", kAgora, {{QDate(2020, 6, 12), {}}}, 1},
        {"há 3 dias, encerrado", kAgora, {{QDate(2020, 6, 12), QDate(2022, 1, 5)}}, 0},
        {"dois vínculos abertos", kAgora, {{QDate(2020, 6, 12), {}}, {QDate(2021, 6, 10), {}}}, 2},
        {"hoje", kAgora, {{QDate(2020, 6, 15), {}}}, 0},
        {"29/02 em 2025", QDateTime(QDate(2025, 3, 1), QTime(9, 0)), {{QDate(2016, 2, 29), {}}}, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const qint64 e = empresa();
        const qint64 p = pessoa(e, QDate(1980, 1, 20));
        // The rows of a case belong to the same person, which is what tells counting rows from
        // counting persons.
        for (const auto& [adm, resc] : k.vinculos) vinculo(e, p, adm, resc);
        EXPECT_EQ(painel::contaAniversarios(c(), int(e), k.agora).empresa7, k.esperado);
    }
}

// The three counters are nested and all start today, so an event of today shows in each of them.
// The 30 days include today: day 29 (14 July) is the last one in, day 30 is out.
TEST_P(Painel, EventsOfTodayAndTheNextDays) {
    // A holiday today and an employee's birthday in 5 days: 1, 2, 2.
    {
        const qint64 e = empresa();
        feriado(e, kHoje);
        // The default admission of 2 March has no anniversary between 15 June and 14 July, so this
        // employee adds the birthday and nothing else.
        ativo(e, QDate(1985, 6, 20));
        const auto r = painel::contaEventos(c(), int(e), kAgora);
        EXPECT_EQ(r.hoje, 1);
        EXPECT_EQ(r.ate7, 2);
        EXPECT_EQ(r.ate30, 2);
    }
    struct Caso {
        const char* nome;
        // Writes the rows of the case into the company made for it in the loop below.
        std::function<void(qint64 empresa)> cria;
        painel::Eventos esperado;
    };
    // An admission on 18 June 2019 gives an anniversary in three days; the same day in 2025 is the
    // admission itself and gives none. Unlike the anniversary counter for employment rows,
    // birthdays here count persons, so a second open row must not double them.
    const Caso casos[] = {
        {"feriado daqui a 29 dias", [&](qint64 e) { feriado(e, kHoje.addDays(29)); }, {0, 0, 1}},
        {"feriado daqui a 30 dias não conta", [&](qint64 e) { feriado(e, kHoje.addDays(30)); }, {0, 0, 0}},
        {"feriado ontem não conta", [&](qint64 e) { feriado(e, kHoje.addDays(-1)); }, {0, 0, 0}},
        {"aniversário de empresa em 3 dias", [&](qint64 e) { ativo(e, {}, QDate(2019, 6, 18)); }, {0, 1, 1}},
        {"admissão do próprio ano não é aniversário", [&](qint64 e) { ativo(e, {}, QDate(2025, 6, 18)); }, {0, 0, 0}},
        {"aniversário de quem saiu não conta", [&](qint64 e) { vinculo(e, pessoa(e, QDate(1990, 6, 15)), QDate(2015, 1, 5), QDate(2020, 2, 3)); }, {0, 0, 0}},
        {"aniversariante com dois vínculos abertos conta uma vez", [&](qint64 e) {
             // Both admissions are on 5 January, outside the 30 days, so a count of 2 could only
             // come from the birthday being joined to two rows.
             const qint64 p = pessoa(e, QDate(1990, 6, 15));
             vinculo(e, p, QDate(2015, 1, 5));
             vinculo(e, p, QDate(2016, 1, 5));
         }, {1, 1, 1}},
        {"dia de treinamento amanhã", [&](qint64 e) {
             // The training has no date itself; its days are rows of TreinamentoData, which reach
             // the company through this parent row.
             const qint64 t = insertRow(c(), "INSERT INTO Treinamento (EmpresaID, Titulo) VALUES (:E, 'NR-35')", {{"E", e}});
             insertRow(c(), "INSERT INTO TreinamentoData (TreinamentoID, Data) VALUES (:T, :D)", {{"T", t}, {"D", kHoje.addDays(1)}});
         }, {0, 1, 1}},
        {"ocorrência datada de hoje", [&](qint64 e) {
             // Recorded 40 days ago but dated today: a count based on the recording date would
             // miss it.
             ocorrencia(ativo(e, {}, QDate(2015, 3, 2)), tipoOcorrencia(e), QDateTime(kHoje.addDays(-40), QTime(8, 0)), kHoje);
         }, {1, 1, 1}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const qint64 e = empresa();
        k.cria(e);
        const auto r = painel::contaEventos(c(), int(e), kAgora);
        EXPECT_EQ(r.hoje, k.esperado.hoje);
        EXPECT_EQ(r.ate7, k.esperado.ate7);
        EXPECT_EQ(r.ate30, k.esperado.ate30);
    }
    // 29 February: on 28 February of 2025, eight days after 20 February.
    const qint64 e = empresa();
    // The admission is given because the default of 2 March would fall inside the 30 days from 20
    // February, at index 10, and spoil the total below.
    ativo(e, QDate(2000, 2, 29), QDate(2015, 6, 1));
    const QList<int> dias = painel::eventosPorDia(c(), int(e), QDate(2025, 2, 20), 30);
    // The index is the number of days from the start date, and 20 February plus 8 is 28 February.
    // value() returns 0 past the end of the list, so a short list fails the check instead of
    // reading out of bounds.
    EXPECT_EQ(dias.value(8), 1);
    // The total shows that the birthday is not placed on 1 March as well.
    EXPECT_EQ(std::accumulate(dias.begin(), dias.end(), 0), 1);
}

// The balance is entries minus exits, and an item counts only when it is strictly under its
// minimum: 10 - 8 = 2 is below 3 but not below 2. An item without movements has balance 0.
// movimentacao7 counts movements from seven days ago to yesterday, leaving out today.
TEST_P(Painel, StockBelowMinimumAndMovements) {
    struct Mov {
        const char* operacao;
        int qtd;
        int dias; // days from today
    };
    struct Caso {
        const char* nome;
        int minimo;
        QList<Mov> movimentos;
        painel::Estoque esperado;
    };
    // The movements of the first two cases are 50 and 60 days old, so they change the balance
    // without touching movimentacao7.
    const Caso casos[] = {
        {"entradas 10, saídas 8, mínimo 3", 3, {{"E", 10, -60}, {"S", 8, -50}}, {1, 0}},
        {"entradas 10, saídas 8, mínimo 2", 2, {{"E", 10, -60}, {"S", 8, -50}}, {0, 0}},
        {"sem movimento, mínimo 1", 1, {}, {1, 0}},
        {"sem movimento, mínimo 0", 0, {}, {0, 0}},
        {"movimento ontem e há 7 dias", 0, {{"E", 5, -1}, {"E", 5, -7}}, {0, 2}},
        {"movimento hoje e há 8 dias", 0, {{"E", 5, 0}, {"E", 5, -8}}, {0, 0}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const qint64 e = empresa();
        const qint64 item = insertRow(c(), "INSERT INTO EstoqueItem (EmpresaID, Titulo, EstoqueMinimo, Unidade) "
                                           "VALUES (:E, 'Luva', :M, 'PAR')", {{"E", e}, {"M", k.minimo}});
        // The time of 16:45 is later than the 14:30 of kAgora, so yesterday's movement is less
        // than 24 hours old and still counts as one day back: the window goes by calendar days.
        for (const Mov& m : k.movimentos)
            insertRow(c(), "INSERT INTO EstoqueItemOperacao (EstoqueItemID, Operacao, Qtd, DataHora) VALUES (:I, :O, :Q, :D)",
                      {{"I", item}, {"O", QString::fromLatin1(m.operacao)}, {"Q", m.qtd},
                       {"D", QDateTime(kHoje.addDays(m.dias), QTime(16, 45))}});
        const auto r = painel::contaEstoque(c(), int(e), kAgora);
        EXPECT_EQ(r.abaixoMinimo, k.esperado.abaixoMinimo);
        EXPECT_EQ(r.movimentacao7, k.esperado.movimentacao7);
    }
}

TEST_P(Painel, OccurrencesEvaluationsExamsAndTeams) {
    // Occurrences by recording date: 0-7 and 0-30 days back.
    struct CasoOcorrencia { int dias; int em7; int em30; };
    // Today is included here, unlike in the anniversary and stock movement windows. The first
    // element names its type so that the list's type can be deduced and the others can be plain
    // braces.
    for (const CasoOcorrencia& k : {CasoOcorrencia{0, 1, 1}, {-7, 1, 1}, {-8, 0, 1}, {-30, 0, 1}, {-31, 0, 0}, {1, 0, 0}}) {
        SCOPED_TRACE(k.dias);
        const qint64 e = empresa();
        // At 23:50 today's row is later than kAgora and must still count, so the comparison has to
        // be by date and not by time.
        ocorrencia(ativo(e), tipoOcorrencia(e), QDateTime(kHoje.addDays(k.dias), QTime(23, 50)));
        const auto r = painel::contaOcorrencias(c(), int(e), kAgora);
        EXPECT_EQ(r.ocorrencias7, k.em7);
        EXPECT_EQ(r.ocorrencias30, k.em30);
    }

    // Evaluations started, campaigns begun 1 to 30 days back.
    {
        const qint64 e = empresa();
        const qint64 iniciada = insertRow(c(), "INSERT INTO Avaliacao (EmpresaID, Titulo, Iniciado) VALUES (:E, 'A', TRUE)", {{"E", e}});
        insertRow(c(), "INSERT INTO Avaliacao (EmpresaID, Titulo, Iniciado) VALUES (:E, 'B', FALSE)", {{"E", e}});
        // Of these four starts, yesterday and 30 days ago count; today and 31 days ago do not,
        // which gives the 2 expected below.
        for (int dias : {0, -1, -30, -31})
            insertRow(c(), "INSERT INTO AvaliacaoCampanha (AvaliacaoID, Titulo, DataInicio) VALUES (:A, 'C', :D)",
                      {{"A", iniciada}, {"D", kHoje.addDays(dias)}});
        const auto r = painel::contaAvaliacoes(c(), int(e), kAgora);
        EXPECT_EQ(r.emAndamento, 1);
        EXPECT_EQ(r.aplicadas30, 2);
    }

    // Exams expire DiasValidade days after they were performed.
    struct CasoExame { const char* nome; int validade; QVariant realizado; int aVencer; int vencidos; };
    // The expiry is realizado plus validade: -355 + 365 is 10 days ahead. Expiring today still
    // belongs to aVencer30, and vencidos begins with yesterday. Day 30 is included here, while the
    // events counter stops at day 29. A validity of 0 means no expiry, and an exam without a date
    // counts in neither.
    const CasoExame exames[] = {
        {"vence em 10 dias", 365, kHoje.addDays(-355), 1, 0},
        {"vence hoje", 365, kHoje.addDays(-365), 1, 0},
        {"vence em 30 dias", 365, kHoje.addDays(-335), 1, 0},
        {"vence em 31 dias", 365, kHoje.addDays(-334), 0, 0},
        {"venceu ontem", 365, kHoje.addDays(-366), 0, 1},
        {"tipo sem validade", 0, kHoje.addDays(-2000), 0, 0},
        {"ainda não realizado", 365, QVariant(), 0, 0},
    };
    for (const CasoExame& k : exames) {
        SCOPED_TRACE(k.nome);
        const qint64 e = empresa();
        const qint64 tipo = insertRow(c(), "INSERT INTO MedicinaOcupacional (EmpresaID, Titulo, DiasValidade) VALUES (:E, 'Periódico', :V)",
                                      {{"E", e}, {"V", k.validade}});
        insertRow(c(), "INSERT INTO MedicinaOcupacionalExam (MedicinaOcupacionalID, ColaboradorID, DataRealizado) VALUES (:T, :P, :D)",
                  {{"T", tipo}, {"P", ativo(e)}, {"D", k.realizado}});
        const auto r = painel::contaExames(c(), int(e), kAgora);
        EXPECT_EQ(r.aVencer30, k.aVencer);
        EXPECT_EQ(r.vencidos, k.vencidos);
    }
    {
        const qint64 e = empresa();
        const qint64 tipo = insertRow(c(), "INSERT INTO MedicinaOcupacional (EmpresaID, Titulo, DiasValidade) VALUES (:E, 'Periódico', 365)", {{"E", e}});
        const qint64 exame = insertRow(c(), "INSERT INTO MedicinaOcupacionalExam (MedicinaOcupacionalID, ColaboradorID, DataRealizado) "
                                            "VALUES (:T, :P, :D)", {{"T", tipo}, {"P", ativo(e)}, {"D", kHoje.addDays(-10)}});
        // Renewals are counted by log row: the entries of today and 30 days ago belong to the same
        // exam and give 2. Today and day 30 are both inside the window.
        for (int dias : {0, -30, -31})
            insertRow(c(), "INSERT INTO MedicinaOcupacionalExamLog (MedicinaOcupacionalExamID, DataNova) VALUES (:X, :D)",
                      {{"X", exame}, {"D", kHoje.addDays(dias)}});
        EXPECT_EQ(painel::contaExames(c(), int(e), kAgora).renovados30, 2);
    }

    // Teams: open employment rows of persons in no team.
    {
        const qint64 e = empresa();
        const qint64 equipe = insertRow(c(), "INSERT INTO Equipe (EmpresaID, Nome) VALUES (:E, 'Vendas')", {{"E", e}});
        // A team without members still counts in equipes.
        insertRow(c(), "INSERT INTO Equipe (EmpresaID, Nome) VALUES (:E, 'Obras')", {{"E", e}});
        const qint64 membro = ativo(e);
        // Membership is tied to the person, so this takes the first employee's open row out of
        // semEquipe and leaves the two created next.
        c().execute("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:Q, :P)", {{"Q", equipe}, {"P", membro}});
        ativo(e);
        ativo(e);
        vinculo(e, pessoa(e), QDate(2010, 1, 4), QDate(2012, 5, 6)); // gone: not counted
        const auto r = painel::contaEquipes(c(), int(e));
        EXPECT_EQ(r.equipes, 2);
        EXPECT_EQ(r.semEquipe, 2);
    }
}

// Runs each TEST_P above once for each engine that testEngines() returns, with engineParamName
// supplying the suffix of the test name. Without it the suite would have no instances to run.
INSTANTIATE_TEST_SUITE_P(Engines, Painel, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The vacation data module on a real database, on every engine: creating the
// company's periods (first admission, several years, terminated employees, a
// changed counting start, repeated runs, a failure half-way), the three
// company due counts around their boundaries, and the module's lists and
// operations for the signed-in company.

#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/udmFerias.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "testdb.h"
#include "session/udm.h"
#include "testdata.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::leave;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class FeriasBanco : public talvane::test::SignedInCompanyTest {
protected:
    void TearDown() override {
        ferias.reset();
        SignedInCompanyTest::TearDown();
    }

    // Points the module's connection at a database that cannot be opened;
    // returns the settings that work, to put back.
    ConnectionSettings perdeBanco() {
        const ConnectionSettings boa = c().settings();
        ConnectionSettings ruim = boa;
        ruim.database = QStringLiteral("/nao/existe/talvane.db");
        ruim.engine = Engine::SQLite;
        c().forceClose();
        c().setSettings(ruim);
        return boa;
    }

    int pessoa(const QString& nome, int emp = 0) {
        return int(testdata::pessoa(c(), emp ? emp : empresa).nome(nome).cria());
    }
    void vinculo(int colaborador, const QDate& inicioFerias, const QDate& rescisao = {}, int emp = 0) {
        testdata::vinculo(c(), emp ? emp : empresa, colaborador).salario(2500).admissao(inicioFerias).rescisao(rescisao).cria();
    }
    // A period falling due on `vencimento`.
    int periodo(int colaborador, const QDate& vencimento) {
        return int(testdata::periodoFerias(c(), colaborador).vencimento(vencimento).prevista(vencimento).cria());
    }
    int gozo(int periodoID, int conceder, int abono, int descontar, const QDate& inicio = {}, const QDate& retorno = {}) {
        return int(testdata::gozo(c(), periodoID).dias(conceder).diasAbono(abono).descontar(descontar).inicio(inicio).retorno(retorno).cria());
    }
    // (start, end, due, planned) of the person's periods, in start order.
    QList<QList<QDate>> periodosDe(int colaborador) {
        SqlQuery q(&c(), QStringLiteral("SELECT PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema, DataPrevista "
                                        "FROM ColaboradorFerias WHERE ColaboradorID = :C ORDER BY PeriodoAquisitivoInicio"));
        q.bind(QStringLiteral("C"), colaborador);
        q.open();
        QList<QList<QDate>> out;
        for (; !q.eof(); q.next()) {
            QList<QDate> linha;
            for (int i = 0; i < 4; ++i) linha << coerceToFieldType(q.value(i), FieldType::Date).toDate();
            out << linha;
        }
        return out;
    }
    qint64 totalPeriodos() { return talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias")); }

    std::unique_ptr<TdmFerias> ferias;
};

TEST_P(FeriasBanco, GenerationCreatesTheMissingPeriodsOnce) {
    const QDate hoje = d("2024-03-15");
    const int novo = pessoa(QStringLiteral("Admitida hoje"));
    vinculo(novo, hoje);
    const int antigo = pessoa(QStringLiteral("Cinco anos"));
    vinculo(antigo, d("2019-03-20"));
    const int desligado = pessoa(QStringLiteral("Desligado"));
    vinculo(desligado, d("2019-01-10"), d("2021-06-30"));
    const int deOutra = pessoa(QStringLiteral("De outra empresa"), outra);
    vinculo(deOutra, d("2020-01-01"), {}, outra);

    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 1 + 5 + 3);
    EXPECT_EQ(periodosDe(novo), (QList<QList<QDate>>{{hoje, d("2025-03-14"), d("2025-03-15"), d("2025-03-15")}}));
    const auto cinco = periodosDe(antigo);
    ASSERT_EQ(cinco.size(), 5);
    EXPECT_EQ(cinco.first(), (QList<QDate>{d("2019-03-20"), d("2020-03-19"), d("2020-03-20"), d("2020-03-20")}));
    EXPECT_EQ(cinco.last()[0], d("2023-03-20"));
    for (int i = 1; i < cinco.size(); ++i) EXPECT_EQ(cinco[i][0], cinco[i - 1][2]);
    EXPECT_EQ(periodosDe(desligado).size(), 3);
    EXPECT_TRUE(periodosDe(deOutra).isEmpty());

    // Running again creates nothing; a new day of a new period creates that one.
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 0);
    EXPECT_EQ(totalPeriodos(), 9);
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, d("2024-03-20")), 1);
    EXPECT_EQ(periodosDe(antigo).last()[0], d("2024-03-20"));
}

TEST_P(FeriasBanco, ChangedCountingStartAndKeptBookings) {
    const QDate hoje = d("2024-03-15");
    const int p = pessoa(QStringLiteral("Pessoa"));
    vinculo(p, d("2021-01-01"));
    ASSERT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 4);
    // A booking on the first period stays where it is on later runs.
    const int primeiro = c().scalar(QStringLiteral("SELECT MIN(ColaboradorFeriasID) FROM ColaboradorFerias")).toInt();
    gozo(primeiro, 30, 0, 0, d("2022-02-01"), d("2022-03-03"));
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 0);
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasID = :P"),
                                   {{"P", primeiro}}), 1);

    // The employee record changes the start: it deletes the periods, then generates.
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataInicioFerias = :I WHERE ColaboradorID = :C"),
                {{"I", d("2022-07-01")}, {"C", p}});
    c().execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorID = :C"), {{"C", p}});
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 2);
    const auto depois = periodosDe(p);
    ASSERT_EQ(depois.size(), 2);
    EXPECT_EQ(depois[0][0], d("2022-07-01"));
    EXPECT_EQ(depois[1][0], d("2023-07-01"));

    // A collective vacation's new count: its period exists; the generation goes on from it.
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataInicioFeriasOld = DataInicioFerias, "
                               "DataInicioFerias = :N WHERE ColaboradorID = :C"),
                {{"N", d("2023-01-10")}, {"C", p}});
    periodo(p, d("2024-01-10"));
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 1);
    EXPECT_EQ(periodosDe(p).last()[0], d("2024-01-10"));
}

// The dashboard generates only the employees whose periods are behind: those
// found by one grouped statement are exactly those the company's generation
// would write for, and generating them leaves nothing for it to do.
TEST_P(FeriasBanco, PendingEmployeesAreThoseTheGenerationWouldComplete) {
    const QDate hoje = d("2024-03-15");
    auto geradoEm = [&](int colaborador, const char* quando) {
        prcAtualizaFeriasColaboradores(c(), empresa, {colaborador}, d(quando));
    };
    const int semPeriodos = pessoa(QStringLiteral("Sem períodos"));
    vinculo(semPeriodos, d("2022-01-10"));
    const int emDia = pessoa(QStringLiteral("Em dia"));
    vinculo(emDia, d("2021-05-01"));
    geradoEm(emDia, "2024-03-15");
    // Generated before its next period began on 10/03.
    const int periodoNovo = pessoa(QStringLiteral("Período novo"));
    vinculo(periodoNovo, d("2020-03-10"));
    geradoEm(periodoNovo, "2024-03-01");
    const int futuro = pessoa(QStringLiteral("Contagem futura"));
    vinculo(futuro, d("2024-04-01"));
    // Dismissed: the periods stop before the termination.
    const int desligado = pessoa(QStringLiteral("Desligado"));
    vinculo(desligado, d("2019-01-10"), d("2021-06-30"));
    geradoEm(desligado, "2024-03-15");
    // The same, then the termination taken back: the periods go on to today.
    const int readmitido = pessoa(QStringLiteral("Desligamento desfeito"));
    vinculo(readmitido, d("2019-01-10"), d("2021-06-30"));
    geradoEm(readmitido, "2024-03-15");
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = NULL WHERE ColaboradorID = :C"),
                {{"C", readmitido}});
    // A counting start moved where no period begins.
    const int novoInicio = pessoa(QStringLiteral("Novo início"));
    vinculo(novoInicio, d("2021-01-01"));
    geradoEm(novoInicio, "2024-03-15");
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataInicioFerias = :I WHERE ColaboradorID = :C"),
                {{"I", d("2023-07-01")}, {"C", novoInicio}});
    const int deOutra = pessoa(QStringLiteral("De outra empresa"), outra);
    vinculo(deOutra, d("2022-01-10"), {}, outra);

    EXPECT_EQ(colaboradoresComFeriasPendentes(c(), empresa, hoje), (QList<int>{semPeriodos, periodoNovo, readmitido, novoInicio}));
    EXPECT_EQ(colaboradoresComFeriasPendentes(c(), outra, hoje), QList<int>{deOutra});
    // A counting start still to come is nothing pending.
    EXPECT_FALSE(colaboradoresComFeriasPendentes(c(), empresa, d("2021-01-01")).contains(semPeriodos));

    // One employee at a time: the others are left as they were.
    const qint64 antes = totalPeriodos();
    EXPECT_EQ(prcAtualizaFeriasColaboradores(c(), empresa, {semPeriodos}, hoje), 3);
    EXPECT_EQ(totalPeriodos(), antes + 3);
    EXPECT_EQ(colaboradoresComFeriasPendentes(c(), empresa, hoje), (QList<int>{periodoNovo, readmitido, novoInicio}));
    EXPECT_EQ(prcAtualizaFeriasColaboradores(c(), empresa, {}, hoje), 0);

    // The rest: 10/03/2024; 2022, 2023 and 2024 after the termination; the new start.
    EXPECT_EQ(prcAtualizaFeriasColaboradores(c(), empresa, colaboradoresComFeriasPendentes(c(), empresa, hoje), hoje), 1 + 3 + 1);
    EXPECT_EQ(periodosDe(periodoNovo).last()[0], d("2024-03-10"));
    EXPECT_EQ(periodosDe(readmitido).last()[0], d("2024-01-10"));
    EXPECT_TRUE(colaboradoresComFeriasPendentes(c(), empresa, hoje).isEmpty());
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 0);
    EXPECT_TRUE(periodosDe(deOutra).isEmpty());
    EXPECT_EQ(periodosDe(futuro).size(), 0);
}

// The counts are planned from the tables' statistics: a generation large enough
// to follow a bulk load leaves them fresh on a server, where the automatic
// ones lag behind.
TEST_P(FeriasBanco, LargeGenerationRefreshesTheServerStatistics) {
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "statistics are a server matter";
    const QString ultima = QStringLiteral("SELECT COUNT(*) FROM pg_stat_user_tables "
                                          "WHERE relname = 'colaboradorferias' AND last_analyze IS NOT NULL");
    {
        Transaction t(c());
        for (int i = 0; i < 100; ++i) vinculo(pessoa(QStringLiteral("P%1").arg(i)), d("2013-01-01"));
        t.commit();
    }
    // A few periods: left to the server.
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, d("2013-06-01")), 100);
    EXPECT_EQ(talvane::test::count(c(), ultima), 0);
    // Eleven more years of them.
    EXPECT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, d("2024-03-15")), 1100);
    EXPECT_EQ(talvane::test::count(c(), ultima), 1);
    EXPECT_EQ(c().transactionDepth(), 0);
}

TEST_P(FeriasBanco, GenerationWritesNothingWhenOneInsertFails) {
    for (int i = 0; i < 3; ++i) vinculo(pessoa(QStringLiteral("P%1").arg(i)), QDate::currentDate().addYears(-2));
    const int recusado = pessoa(QStringLiteral("Recusado"));
    vinculo(recusado, QDate::currentDate().addYears(-3));
    // The database refuses this person's periods.
    if (GetParam() == Engine::SQLite) {
        c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ColaboradorFerias WHEN NEW.ColaboradorID = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END").arg(recusado));
    } else {
        c().execute(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN IF NEW.ColaboradorID = %1 THEN "
                                   "RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql").arg(recusado));
        c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ColaboradorFerias FOR EACH ROW EXECUTE FUNCTION recusa()"));
    }
    EXPECT_THROW(prcAtualizaFeriasEmpresa(c(), empresa, QDate::currentDate()), DatabaseError);
    EXPECT_EQ(totalPeriodos(), 0);
    EXPECT_EQ(c().transactionDepth(), 0);

    // The module swallows it, keeps its lists and tells what went wrong.
    ferias = std::make_unique<TdmFerias>(dm->sessao);
    ferias->geraFerias();
    EXPECT_FALSE(ferias->ultimoErroGeraFerias().isEmpty());
    EXPECT_EQ(ferias->cdsCF->recordCount(), 0);
    EXPECT_EQ(totalPeriodos(), 0);
}

TEST_P(FeriasBanco, CompanyDueCountsAroundTheirBoundaries) {
    const QDate hoje = d("2024-05-15");
    const int p = pessoa(QStringLiteral("Ativo"));
    vinculo(p, d("2015-01-01"));
    // Due days and the windows they fall in: past due, 0 to 30 days, 1 to 6 months.
    struct Caso { const char* vencimento; bool vencida, em30, em6; };
    const Caso casos[] = {
        {"2024-05-14", true, false, false},
        {"2024-05-15", false, true, false},
        {"2024-05-31", false, true, false},
        {"2024-06-01", false, true, true},
        {"2024-06-14", false, true, true},
        {"2024-06-15", false, false, true},
        {"2024-11-30", false, false, true},
        {"2024-12-01", false, false, false},
    };
    for (const Caso& caso : casos) {
        c().execute(QStringLiteral("DELETE FROM ColaboradorFerias"));
        periodo(p, d(caso.vencimento));
        EXPECT_EQ(contaFeriasEmpresa(c(), empresa, VencimentoFerias::Vencidas, hoje), int(caso.vencida)) << caso.vencimento;
        EXPECT_EQ(contaFeriasEmpresa(c(), empresa, VencimentoFerias::Em30Dias, hoje), int(caso.em30)) << caso.vencimento;
        EXPECT_EQ(contaFeriasEmpresa(c(), empresa, VencimentoFerias::Em6Meses, hoje), int(caso.em6)) << caso.vencimento;
    }
}

TEST_P(FeriasBanco, CompanyDueCountsTakePeriodsNotUsedUpOfActiveEmployees) {
    const QDate hoje = d("2024-05-15");
    const QDate vencido = d("2024-04-01");
    const int p = pessoa(QStringLiteral("Ativo"));
    vinculo(p, d("2015-01-01"));
    periodo(p, vencido);                                             // no booking: counts
    gozo(periodo(p, vencido), 20, 0, 0, d("2024-04-10"), d("2024-04-30"));   // 20 used: counts
    gozo(periodo(p, vencido), 19, 10, 0, d("2024-04-10"));                   // 29 used: counts
    const int completo = periodo(p, vencido);                                // 30 used, return next week: not counted
    gozo(completo, 30, 0, 0, d("2024-05-01"), d("2024-05-22"));
    const int excesso = periodo(p, vencido);                                 // 31 used: not counted
    gozo(excesso, 10, 0, 0, d("2024-04-02"));
    gozo(excesso, 21, 0, 0, d("2024-04-20"));
    // Not counted: a dismissed person, a person of another company.
    const int desligado = pessoa(QStringLiteral("Desligado"));
    vinculo(desligado, d("2015-01-01"), d("2024-01-31"));
    periodo(desligado, vencido);
    const int deOutra = pessoa(QStringLiteral("Outra"), outra);
    vinculo(deOutra, d("2015-01-01"), {}, outra);
    periodo(deOutra, vencido);
    // One period with a booking and one without: both kinds count.
    gozo(periodo(deOutra, vencido), 5, 0, 0, d("2024-04-10"));
    // Counted once: a period with two bookings under 30 days together, and a
    // period of a person with two open employment rows.
    const int emDuas = periodo(deOutra, vencido);
    gozo(emDuas, 10, 0, 0, d("2024-04-10"));
    gozo(emDuas, 15, 0, 0, d("2024-05-10"));
    const int doisVinculos = pessoa(QStringLiteral("Dois vínculos"), outra);
    vinculo(doisVinculos, d("2015-01-01"), {}, outra);
    vinculo(doisVinculos, d("2019-01-01"), {}, outra);
    periodo(doisVinculos, vencido);

    EXPECT_EQ(contaFeriasEmpresa(c(), empresa, VencimentoFerias::Vencidas, hoje), 3);
    EXPECT_EQ(contaFeriasEmpresa(c(), outra, VencimentoFerias::Vencidas, hoje), 4);
    EXPECT_EQ(contaFeriasEmpresa(c(), empresa, VencimentoFerias::Em30Dias, hoje), 0);
}

TEST_P(FeriasBanco, ModuleCountsUseTheServerDateAndPassFailuresOn) {
    const QDate hoje = QDate::currentDate();
    const int p = pessoa(QStringLiteral("Ativo"));
    vinculo(p, hoje.addYears(-5));
    periodo(p, hoje.addDays(-1));
    periodo(p, hoje.addDays(-400));
    periodo(p, hoje);
    periodo(p, hoje.addMonths(3));
    ferias = std::make_unique<TdmFerias>(dm->sessao);
    EXPECT_EQ(ferias->retornaQtdFeriasVencidasEmpresa(empresa), 2);
    EXPECT_EQ(ferias->retornaQtdFeriasVenceEm30DiasEmpresa(empresa), 1);
    EXPECT_EQ(ferias->retornaQtdFeriasVenceEm6MesEmpresa(empresa), 1);

    // A database that cannot be reached gives no count, not a zero.
    const ConnectionSettings boa = perdeBanco();
    EXPECT_ANY_THROW(ferias->retornaQtdFeriasVencidasEmpresa(empresa));
    EXPECT_ANY_THROW(ferias->retornaQtdFeriasVenceEm30DiasEmpresa(empresa));
    EXPECT_ANY_THROW(ferias->retornaQtdFeriasVenceEm6MesEmpresa(empresa));
    ferias->geraFerias();
    EXPECT_FALSE(ferias->ultimoErroGeraFerias().isEmpty());
    EXPECT_EQ(ferias->cdsCF->recordCount(), 4);   // lists kept
    c().setSettings(boa);
}

// Each generation brings what others wrote since into the lists.
TEST_P(FeriasBanco, GenerationsReloadTheLists) {
    const QDate hoje = QDate::currentDate();
    const int p = pessoa(QStringLiteral("Ativo"));
    vinculo(p, hoje.addYears(-1).addDays(-10));
    ASSERT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 2);

    ferias = std::make_unique<TdmFerias>(dm->sessao);
    ASSERT_EQ(ferias->cdsCF->recordCount(), 2);
    ferias->cdsCF->first();
    const int primeiro = ferias->cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger();
    ferias->geraFerias();
    EXPECT_TRUE(ferias->ultimoErroGeraFerias().isEmpty());
    EXPECT_EQ(ferias->cdsCF->recordCount(), 2);

    gozo(primeiro, 10, 0, 0, hoje.addDays(-20), hoje.addDays(-10));
    ferias->geraFerias();
    ASSERT_EQ(ferias->cdsCFG->recordCount(), 1);
    EXPECT_EQ(ferias->retornaSaldoFeriasInteiro(primeiro), 20);

    // A new employee's period is created and read at once.
    vinculo(pessoa(QStringLiteral("Nova")), hoje.addDays(-3));
    ferias->geraFerias();
    EXPECT_EQ(ferias->cdsCF->recordCount(), 3);
}

// The main window's module reads its lists when an operation first needs
// them, and again after each dashboard generation, which writes only the
// periods that are behind.
TEST_P(FeriasBanco, RunModuleReadsItsListsAtFirstUseAndAfterEachDashboardGeneration) {
    const QDate hoje = QDate::currentDate();
    const int p = pessoa(QStringLiteral("Ativo"));
    vinculo(p, hoje.addYears(-1).addDays(-10));
    ASSERT_EQ(prcAtualizaFeriasEmpresa(c(), empresa, hoje), 2);

    ferias = std::make_unique<TdmFerias>(dm->sessao, nullptr, TdmFerias::Leitura::NoPrimeiroUso);
    EXPECT_FALSE(ferias->cdsCF->active());
    EXPECT_EQ(ferias->retornaQtdPeriodos(p), 2);
    EXPECT_EQ(ferias->cdsCF->recordCount(), 2);
    const int primeiro = c().scalar(QStringLiteral("SELECT MIN(ColaboradorFeriasID) FROM ColaboradorFerias")).toInt();

    // Nothing behind: nothing written.
    EXPECT_EQ(ferias->geraFeriasPendentes(), 0);
    EXPECT_EQ(totalPeriodos(), 2);
    // A person admitted elsewhere, and a booking made elsewhere.
    const int q = pessoa(QStringLiteral("Nova"));
    vinculo(q, hoje.addDays(-3));
    gozo(primeiro, 10, 0, 0, hoje.addDays(-20), hoje.addDays(-10));
    EXPECT_EQ(ferias->geraFeriasPendentes(), 1);
    EXPECT_TRUE(ferias->ultimoErroGeraFerias().isEmpty());
    EXPECT_EQ(ferias->retornaQtdPeriodos(q), 1);
    EXPECT_EQ(ferias->retornaSaldoFeriasInteiro(primeiro), 20);

    // A failure is kept, not shown; the lists stay as they were.
    const ConnectionSettings boa = perdeBanco();
    EXPECT_EQ(ferias->geraFeriasPendentes(), 0);
    EXPECT_FALSE(ferias->ultimoErroGeraFerias().isEmpty());
    c().setSettings(boa);
    EXPECT_EQ(ferias->retornaQtdPeriodos(p), 2);
}

TEST_P(FeriasBanco, ModuleListsAndOperationsForTheSignedInCompany) {
    const QDate hoje = QDate::currentDate();
    const int p = pessoa(QStringLiteral("Ativo"));
    vinculo(p, hoje.addYears(-2).addDays(-10));
    const int q = pessoa(QStringLiteral("Outro"));
    vinculo(q, hoje.addDays(-20));
    const int deOutra = pessoa(QStringLiteral("De outra"), outra);
    vinculo(deOutra, hoje.addYears(-3), {}, outra);

    ferias = std::make_unique<TdmFerias>(dm->sessao);
    EXPECT_EQ(ferias->cdsCF->recordCount(), 0);
    ferias->geraFerias();
    EXPECT_TRUE(ferias->ultimoErroGeraFerias().isEmpty());
    ASSERT_EQ(ferias->cdsCF->recordCount(), 4);   // 3 of p, 1 of q; none of the other company

    // Periods in key order with the days until they fall due.
    ferias->cdsCF->first();
    const int primeiro = ferias->cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger();
    EXPECT_EQ(ferias->cdsCF->fieldByName(QStringLiteral("QtdDiasVencido")).asInteger(),
              int(hoje.daysTo(ferias->cdsCF->fieldByName(QStringLiteral("DataSistema")).asDate())));
    const int segundo = primeiro + 1;

    // Bookings: 10 days taken on the first period, one starting in 5 days on the second.
    gozo(primeiro, 10, 0, 0, hoje.addDays(-300), hoje.addDays(-290));
    gozo(segundo, 20, 0, 0, hoje.addDays(5), hoje.addDays(25));
    // Without a reload the module still answers from the last load.
    EXPECT_EQ(ferias->retornaSaldoFeriasInteiro(primeiro), 30);
    ferias->refreshFerias();
    ASSERT_EQ(ferias->cdsCFG->recordCount(), 2);
    EXPECT_EQ(ferias->cdsCFG->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), p);

    EXPECT_EQ(ferias->retornaSaldoFeriasInteiro(primeiro), 20);
    EXPECT_EQ(ferias->retornaDiasGozados(primeiro), 10);
    EXPECT_TRUE(ferias->verificaFeriasEstaVencida(primeiro));
    EXPECT_EQ(ferias->retornaDiasGozados(segundo), -1);
    EXPECT_FALSE(ferias->verificaFeriasEstaVencida(segundo));
    EXPECT_EQ(ferias->retornaQtdFeriasVencidas(p), 2);
    EXPECT_EQ(ferias->retornaQtdFeriasAVencer(p), 1);
    EXPECT_EQ(ferias->retornaQtdFeriasAVencer(q), 1);
    EXPECT_EQ(ferias->retornaQtdFeriasGozadas(p), 0);
    EXPECT_EQ(ferias->retornaQtdFeriasProgramadas(p), 1);
    EXPECT_EQ(ferias->retornaDatasProgramadas(p), hoje.addDays(5).toString(QStringLiteral("dd/MM/yyyy")));
    const QDate inicio = ferias->retornaPeriodoAquisitivoInicio(primeiro);
    EXPECT_EQ(inicio, hoje.addYears(-2).addDays(-10));
    EXPECT_EQ(ferias->retornaPeriodoAquisitivo(primeiro),
              TdmFerias::formataPeriodoAquisitivo(inicio, fimPeriodoAquisitivo(inicio)));
    EXPECT_EQ(ferias->retornaUltimaFeriasAVencer(q), vencimentoPeriodoAquisitivo(hoje.addDays(-20)));

    // An unknown period or employee.
    EXPECT_EQ(ferias->retornaSaldoFeriasInteiro(999999), 30);
    EXPECT_EQ(ferias->retornaDiasGozados(999999), 0);
    EXPECT_FALSE(ferias->verificaFeriasEstaVencida(999999));
    EXPECT_FALSE(ferias->retornaPeriodoAquisitivoInicio(999999).isValid());
    EXPECT_FALSE(ferias->retornaUltimaFeriasAVencer(999999).isValid());

    // A filter a window left on the lists does not hide periods from a reload.
    ferias->cdsCF->setFilter(QStringLiteral("ColaboradorID=%1").arg(q));
    ferias->cdsCF->setFiltered(true);
    ferias->refreshFerias();
    EXPECT_EQ(ferias->retornaQtdFeriasVencidas(p), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, FeriasBanco, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

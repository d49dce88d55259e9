// Rules of trainings without a database: the validity text, the expiry of a
// course row at its boundaries, the status text, the class-day checks, the
// workload totals and the expiry report's filter table.

#include "evaluation/vencimentos/cursostreinamento.h"
#include "evaluation/treinamentos/treinamento.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane::evaluation;

namespace {

TEST(TreinamentoRegras, ValidityTextAndNoValidity) {
    struct Caso {
        QVariant validade;
        const char* tipo;
        const char* texto;
        bool sem;
    } casos[] = {
        {QVariant(), "D", "Sem validade", true},
        {QVariant(0), "M", "Sem validade", true},
        {QVariant(-3), "A", "Sem validade", true},
        {QVariant(1), "D", "1 Dias", false},
        {QVariant(15), "M", "15 Meses", false},
        {QVariant(2), "A", "2 Anos", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TextoValidadeTreinamento(c.validade, QString::fromLatin1(c.tipo)), u(c.texto));
        EXPECT_EQ(SemValidade(c.validade), c.sem);
    }
}

// One expiry rule for the register, the renewal, the report and the employee
// record: D days, M months, A years; expired from the start of the expiry day.
TEST(TreinamentoRegras, ExpiryAtTheBoundaries) {
    const QDateTime agora(QDate(2025, 3, 10), QTime(9, 30));
    struct Caso {
        QDate renovacao;
        int validade;
        const char* tipo;
        QDate vencimento;
        bool vencido;
        const char* status;
    } casos[] = {
        // expires today: expired since midnight
        {QDate(2025, 3, 9), 1, "D", QDate(2025, 3, 10), true, "Vencido"},
        // expires tomorrow: less than a whole day left
        {QDate(2025, 3, 10), 1, "D", QDate(2025, 3, 11), false, "Valido por "},
        {QDate(2025, 3, 1), 12, "D", QDate(2025, 3, 13), false, "Valido por 2 dias"},
        // 31 January + 1 month is the last day of February
        {QDate(2025, 1, 31), 1, "M", QDate(2025, 2, 28), true, "Vencido"},
        {QDate(2024, 1, 31), 1, "M", QDate(2024, 2, 29), true, "Vencido"},
        {QDate(2025, 2, 10), 1, "M", QDate(2025, 3, 10), true, "Vencido"},
        {QDate(2024, 3, 11), 1, "A", QDate(2025, 3, 11), false, "Valido por "},
        {QDate(2024, 2, 29), 1, "A", QDate(2025, 2, 28), true, "Vencido"},
        // no renewal date: no expiry, counted as expired
        {QDate(), 1, "A", QDate(), true, "Vencido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.renovacao.toString(Qt::ISODate).toStdString() + " +" + std::to_string(c.validade) + c.tipo);
        const QDate v = VencimentoTreinamento(c.renovacao, c.validade, QString::fromLatin1(c.tipo));
        EXPECT_EQ(v, c.vencimento);
        EXPECT_EQ(TreinamentoVencido(v, agora), c.vencido);
        EXPECT_EQ(StatusValidade(v, agora, u("Vencido")), u(c.status));
    }
    EXPECT_EQ(StatusValidade(QDate(2025, 3, 10), agora, u("Venceu")), u("Venceu"));
    // At midnight of the expiry day the course is not yet expired.
    EXPECT_FALSE(TreinamentoVencido(QDate(2025, 3, 10), QDateTime(QDate(2025, 3, 10), QTime(0, 0))));
}

TEST(TreinamentoRegras, DayChecks) {
    struct Caso {
        const char* inicio;
        const char* termino;
        ErroDia erro;
    } casos[] = {
        {"00:00", "12:00", ErroDia::InicioVazio},
        {"", "12:00", ErroDia::InicioVazio},
        {"08:00", "00:00", ErroDia::TerminoVazio},
        {"12:00", "12:00", ErroDia::InicioDepoisTermino},
        {"12:01", "12:00", ErroDia::InicioDepoisTermino},
        {"13:00", "12:30", ErroDia::InicioDepoisTermino},
        {"12:00", "12:01", ErroDia::Nenhum},
        {"07:59", "08:00", ErroDia::Nenhum},
        {"00:01", "23:59", ErroDia::Nenhum},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + "-" + c.termino);
        EXPECT_EQ(VerificaDia(HoraDeTexto(QString::fromLatin1(c.inicio)), HoraDeTexto(QString::fromLatin1(c.termino))), c.erro);
    }
    EXPECT_EQ(MensagemErroDia(ErroDia::InicioDepoisTermino),
              u("Necessário informar um horario de início menor que o horario de término para a data selecionada."));
    for (const char* t : {"25:00", "12:60", "1:", "", "ab:cd"}) EXPECT_FALSE(HoraDeTexto(QString::fromLatin1(t)).isValid()) << t;
    EXPECT_EQ(HoraDeTexto(QStringLiteral("08:30")), QTime(8, 30));
}

TEST(TreinamentoRegras, WorkloadCarriesWholeHoursOfTheMinuteSum) {
    auto dia = [](int h1, int m1, int h2, int m2, int hi = 0, int mi = 0) {
        return DiaTreinamento{QTime(h1, m1), QTime(h2, m2), QTime(hi, mi)};
    };
    // 50 + 50 minutes add one hour; the other 40 are dropped. Breaks are summed apart.
    TotaisDias t = SomaDias({dia(8, 0, 8, 50, 0, 10), dia(9, 0, 9, 50, 0, 55)});
    EXPECT_EQ(t.Dias, 2);
    EXPECT_EQ(t.Horas, 0);
    EXPECT_EQ(t.Minutos, 100);
    EXPECT_EQ(t.CargaHoraria(), 1);
    EXPECT_EQ(t.HorasIntervalo, 0);
    EXPECT_EQ(t.MinutosIntervalo, 65);
    // Three mornings 07:00-12:00 with 00:30 breaks and one day 08:30-10:00: 16 hours, breaks not subtracted.
    t = SomaDias({dia(7, 0, 12, 0, 0, 30), dia(7, 0, 12, 0, 0, 30), dia(7, 0, 12, 0, 0, 30), dia(8, 30, 10, 0)});
    EXPECT_EQ(t.Horas, 16);
    EXPECT_EQ(t.Minutos, 30);
    EXPECT_EQ(t.CargaHoraria(), 16);
    EXPECT_EQ(t.MinutosIntervalo, 90);
    EXPECT_EQ(SomaDias({}).CargaHoraria(), 0);
}

TEST(TreinamentoRegras, CourseTitleFitsTheCourseColumn) {
    EXPECT_EQ(TituloCurso(u("NR-10"), u("Segurança"), true), u("NR-10 - Segurança"));
    EXPECT_EQ(TituloCurso(u("NR-10"), u("Segurança"), false), u("Segurança"));
    const QString longo = TituloCurso(QString(40, QLatin1Char('C')), QString(300, QLatin1Char('T')), true);
    EXPECT_EQ(longo.size(), 150);
    EXPECT_TRUE(longo.startsWith(QString(40, QLatin1Char('C')) + u(" - ")));
}

// The report's five-row table, with today's expiry counted as not yet
// expired by the filter (it is printed "Venceu").
TEST(TreinamentoRegras, ReportFilterTable) {
    const QDate hoje(2025, 6, 15);
    const QDate ontem = hoje.addDays(-1), anoPassado = hoje.addYears(-1), em10 = hoje.addDays(10), em15 = hoje.addDays(15),
                em16 = hoje.addDays(16), em20 = hoje.addDays(20);
    struct Caso {
        bool vencidas, vencendo, todas;
        std::vector<QDate> mantidas;
    } casos[] = {
        {true, false, false, {anoPassado, ontem}},
        {false, true, false, {hoje, em10, em15}},
        {false, true, true, {hoje, em10, em15, em16, em20}},
        {true, true, false, {anoPassado, ontem, hoje, em10, em15}},
        {true, true, true, {anoPassado, ontem, hoje, em10, em15, em16, em20}},
    };
    const std::vector<QDate> todas{anoPassado, ontem, hoje, em10, em15, em16, em20};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.vencidas) + std::to_string(c.vencendo) + std::to_string(c.todas));
        OpcoesVencimento o;
        o.Vencidas = c.vencidas;
        o.Vencendo = c.vencendo;
        o.TodasNaoVencidas = c.todas;
        o.Dias = 15;
        std::vector<QDate> mantidas;
        for (const QDate& d : todas)
            if (mantemNoRelatorio(d, hoje, o)) mantidas.push_back(d);
        EXPECT_EQ(mantidas, c.mantidas);
    }
}

TEST(TreinamentoRegras, ReportRowsReadVenceuForACourseExpiringToday) {
    const QDateTime agora(QDate(2025, 6, 15), QTime(10, 0));
    QList<CursoValidade> cursos;
    cursos.append({1, 7, u("Ana"), u("NR-35"), QDate(2024, 6, 15), QDate(2025, 6, 15)});
    cursos.append({2, 7, u("Bia"), u("NR-35"), QDate(2024, 6, 25), QDate(2025, 6, 25)});
    OpcoesVencimento o;
    o.Vencidas = false;
    talvane::report::MemoryRowSource linhas;
    ASSERT_EQ(linhasRelatorio(cursos, o, agora, linhas), 2);
    ASSERT_TRUE(linhas.first());
    EXPECT_EQ(linhas.value(QStringLiteral("calcValidade")).toString(), u("Venceu"));
    EXPECT_TRUE(linhas.value(QStringLiteral("calcVencido")).toBool());
    ASSERT_TRUE(linhas.next());
    EXPECT_EQ(linhas.value(QStringLiteral("calcValidade")).toString(), u("Valido por 9 dias"));
    o.Vencidas = true;
    o.Vencendo = false;
    EXPECT_EQ(linhasRelatorio(cursos, o, agora, linhas), 0);
}

} // namespace

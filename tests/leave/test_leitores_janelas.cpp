// The readers the leave windows run: a training's load, the company's clock
// tolerance, the monthly time sheet's employees and a team's people for the
// vacation lists.

#include "core/data/connection.h"
#include "leave/calendario/calendario.h"
#include "leave/ponto/folhaPontoMensal.h"
#include "leave/ferias/listasferias.h"
#include "leave/ponto/rotinasPonto.h"
#include "moduletest.h"
#include "testdata.h"
#include "texto.h"

#include <QTime>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::leave;

namespace {

// Writes rows with the testdata builders and then calls the reader functions on the same
// connection, so the expectations go through real queries on the engine under test. Two companies
// are at hand, empresa and outra. The training and time sheet tests plant rows under both, and
// their expected results hold only if those of outra stay out. The helpers insert at once, so a
// reader called afterwards finds the rows.
class LeitoresJanelas : public talvane::test::SignedInCompanyTest {
protected:
    // An emp of 0 stands for empresa, so a caller names a company only when the person belongs
    // elsewhere, as Alheio does with outra.
    int pessoa(const QString& nome, int emp = 0) {
        return int(testdata::pessoa(c(), emp ? emp : empresa).nome(nome).cria());
    }
    // An invalid QTime passed as intervalo stands for a day without a break.
    void dia(int t, const QDate& d, const QTime& i, const QTime& f, const QTime& intervalo) {
        testdata::linha(c(), QStringLiteral("TreinamentoData")).com(QStringLiteral("TreinamentoID"), t).com(QStringLiteral("Data"), d)
            .com(QStringLiteral("Inicio"), i).com(QStringLiteral("Termino"), f).com(QStringLiteral("Intervalo"), intervalo).cria();
    }
};

// Course minutes are the plain span from start to end, with the breaks added up apart and not
// taken off: 08:00-12:00 gives 240, 13:00-17:30 gives 270 and 09:10-10:05 gives 55, while the
// breaks give 15 + 30 + 0 = 45. A missing break must count as zero without spoiling the sum or
// dropping its day.
TEST_P(LeitoresJanelas, TrainingLoadSumsItsDaysOfTheCompanyOnly) {
    const int nr10 = int(testdata::treinamento(c(), empresa).titulo(u("NR-10")).cria());
    dia(nr10, QDate(2025, 3, 12), QTime(8, 0), QTime(12, 0), QTime(0, 15));
    dia(nr10, QDate(2025, 3, 13), QTime(13, 0), QTime(17, 30), QTime(0, 30));
    dia(nr10, QDate(2025, 3, 14), QTime(9, 10), QTime(10, 5), QTime());   // no break given
    const int vazio = int(testdata::treinamento(c(), empresa).titulo(u("Sem datas")).cria());
    const int alheio = int(testdata::treinamento(c(), outra).titulo(u("Da outra")).cria());
    // This day has real hours and a break, so the zeros expected for alheio come from the company
    // filter and not from a training without dates.
    dia(alheio, QDate(2025, 3, 12), QTime(8, 0), QTime(18, 0), QTime(1, 0));

    struct Caso { int treinamento; int dias, curso, intervalo; };
    const Caso casos[] = {
        {nr10, 3, 240 + 270 + 55, 45},
        {vazio, 0, 0, 0},
        {alheio, 0, 0, 0},   // another company's training reads as nothing
    };
    for (const Caso& k : casos) {
        const CargaTreinamento carga = cargaTreinamento(c(), k.treinamento, empresa);
        EXPECT_EQ(carga.dias, k.dias) << k.treinamento;
        EXPECT_EQ(carga.minutosCurso, k.curso) << k.treinamento;
        EXPECT_EQ(carga.minutosIntervalo, k.intervalo) << k.treinamento;
    }
}

// Unset reads as -1 because 0 is a tolerance that can be stored, and the two must stay apart. The
// loop writes three values in a row for one company, so a later write has to replace the earlier
// one. By the end empresa holds 90 and outra still reads -1.
TEST_P(LeitoresJanelas, ClockToleranceReadsAsWrittenForTheCompanyOnly) {
    EXPECT_EQ(leLimiteHoras(c(), empresa), -1);   // none set
    for (int minutos : {0, 15, 90}) {
        gravaLimiteHoras(c(), empresa, minutos);
        EXPECT_EQ(leLimiteHoras(c(), empresa), minutos);
    }
    EXPECT_EQ(leLimiteHoras(c(), outra), -1);
}

// An employee is listed through a contract with no termination date. Ana's 2023 contract is the
// newest but ended, so 2021-05-03 wins over 2019-02-01. Demitido has just an ended contract and
// drops out, as does Alheio of the other company, which leaves three rows.
TEST_P(LeitoresJanelas, TimeSheetEmployeesWithWorkCardAndLatestOpenAdmission) {
    const int filial = int(testdata::empresa(c()).nome(u("Filial Sul")).matriz(empresa).cria());
    auto ctps = [this](int p, const QVariant& n, const QVariant& s, const QVariant& d) {
        testdata::documento(c(), p).com(QStringLiteral("CTPSNumero"), n).com(QStringLiteral("CTPSSerie"), s)
            .com(QStringLiteral("CTPSDigito"), d).cria();
    };
    const int ana = int(testdata::pessoa(c(), empresa).nome(u("Ana")).filial(filial).cria());
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2019, 2, 1)).cria();
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2021, 5, 3)).cria();       // the latest open one counts
    testdata::vinculo(c(), empresa, ana).admissao(QDate(2023, 1, 1)).rescisao(QDate(2023, 6, 1)).cria();
    // The stray blanks are trimmed part by part before joining, giving 12345/001/9.
    ctps(ana, u(" 12345 "), u("001 "), u("9"));
    ctps(ana, u("99999"), u("999"), u("9"));                                          // a later document is not read
    const int bia = pessoa(u("Bia"));
    testdata::vinculo(c(), empresa, bia).admissao(QDate(2020, 1, 2)).cria();
    ctps(bia, u("555"), u("  "), u("1"));                                             // a blank part: no card text
    const int caio = pessoa(u("Caio"));
    testdata::vinculo(c(), empresa, caio).admissao(QDate(2022, 8, 8)).cria();         // no document at all
    const int demitido = pessoa(u("Demitido"));
    testdata::vinculo(c(), empresa, demitido).admissao(QDate(2020, 1, 2)).rescisao(QDate(2021, 1, 2)).cria();
    const int alheio = pessoa(u("Alheio"), outra);
    testdata::vinculo(c(), outra, alheio).admissao(QDate(2020, 1, 2)).cria();

    const std::vector<LinhaFolhaPonto> linhas = colaboradoresFolhaPonto(c(), empresa);
    // The size is asserted first because the loop below indexes esperado by the row number, and a
    // fourth row would read past its end.
    ASSERT_EQ(linhas.size(), 3u);
    struct Esperado { int id; const char* ctps; QDate admissao; QVariant filial; };
    // Rows are compared by position, so the order Ana, Bia, Caio is part of what is expected. A
    // null filial means that the person has no branch.
    const Esperado esperado[] = {
        {ana, "12345/001/9", QDate(2021, 5, 3), filial},
        {bia, "", QDate(2020, 1, 2), QVariant()},
        {caio, "", QDate(2022, 8, 8), QVariant()},
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].ColaboradorID.toInt(), esperado[i].id) << i;
        EXPECT_EQ(linhas[i].CTPS, u(esperado[i].ctps)) << i;
        EXPECT_EQ(linhas[i].DataAdmissao.toDate(), esperado[i].admissao) << i;
        EXPECT_EQ(linhas[i].EmpresaIDFilial.isNull(), esperado[i].filial.isNull()) << i;
        if (!esperado[i].filial.isNull()) {
            EXPECT_EQ(linhas[i].EmpresaIDFilial.toInt(), esperado[i].filial.toInt());
        }
    }
}

// The leader's place at the front is fixed, while the members are compared as a set because their
// order is left open. The size check comes first: it makes first() valid and catches a repeated
// id, which the set would hide.
TEST_P(LeitoresJanelas, TeamPeopleLeaderFirstThenMembers) {
    const int lider = pessoa(u("Líder")), m1 = pessoa(u("Membro 1")), m2 = pessoa(u("Membro 2"));
    const int comLider = int(testdata::equipe(c(), empresa).nome(u("Com líder")).lider(lider).cria());
    testdata::membro(c(), comLider, m1).cria();
    testdata::membro(c(), comLider, m2).cria();
    const int semLider = int(testdata::equipe(c(), empresa).nome(u("Sem líder")).cria());
    testdata::membro(c(), semLider, m2).cria();

    const QStringList l = colaboradoresDaEquipe(c(), comLider);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l.first(), QString::number(lider));
    EXPECT_EQ(QSet<QString>(l.begin() + 1, l.end()), (QSet<QString>{QString::number(m1), QString::number(m2)}));
    // Without a leader the list starts at the members, with no blank or zero entry in the leader's
    // place.
    EXPECT_EQ(colaboradoresDaEquipe(c(), semLider), QStringList{QString::number(m2)});
    EXPECT_TRUE(colaboradoresDaEquipe(c(), 987654).isEmpty());
}

// Runs the fixture's tests once per engine returned by testEngines(); without an instantiation the
// TEST_P bodies would have no parameters to run with.
INSTANTIATE_TEST_SUITE_P(Engines, LeitoresJanelas, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

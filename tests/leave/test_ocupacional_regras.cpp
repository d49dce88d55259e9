// Occupational exams: the exam-type checks and the standard types' locks; an
// admission bringing its periodic exam; the extension with its date-change log
// in the same transaction; deleting an admission with its own periodic exam;
// the driving-licence day texts.

#include "core/data/sqlquery.h"
#include "leave/ocupacional/ocupacional.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "moduletest.h"
#include "testdata.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::leave;

namespace {

// Checks the rules behind occupational exams without any window: the pure checks on types, days
// and licence texts first, then insertion, extension and deletion against each database engine. A
// refusal reaches the caller in two ways, as a data::Recusa passed to a callback and as a
// data::Abort exception, and this collector keeps the former so a test can compare message, field
// and box title. The database tests create types and employees through the fixture, call the rule
// functions and read the rows back, often by counting a whole table to prove that nothing else was
// written.
struct Recusas {
    QList<data::Recusa> vistas;
    // The callback keeps a pointer to this object, so the collector has to outlive the call it is
    // passed to.
    data::AoRecusar cb() {
        return [this](const data::Recusa& r) { vistas << r; };
    }
};

TEST(OcupacionalTipo, ChecksAndLocks) {
    struct Caso { const char* titulo; const char* dias; const char* msg; const char* campo; const char* caixa; };
    // A blank title or day count is refused even though it contains spaces, and blank days are not
    // taken as 0. Text that is no number is the one case reported under "Aviso" instead of
    // "Atenção".
    const Caso casos[] = {
        {"Exame Admissional", "0", "Impossível editar o exame padrão Exame Admissional.", "Titulo", "Atenção"},
        {"Exame Periódico", "180", "Impossível editar o exame padrão Exame Periódico.", "Titulo", "Atenção"},
        {"   ", "10", "Necessário informar um título para o exame.", "Titulo", "Atenção"},
        {"Audiometria", " ", "Informe um número de dias para validade.\n\nCaso queira deixar sem validade informe o número 0.",
         "DiasValidade", "Atenção"},
        {"Audiometria", "-1", "Informe um número de dias para validade maior ou igual a zero.", "DiasValidade", "Atenção"},
        {"Audiometria", "12a", "Dias de validade deve ser um número.", "DiasValidade", "Aviso"},
    };
    for (const Caso& c : casos) {
        // A fresh collector for each case, so the size of 1 proves that a single refusal was
        // reported before the exception.
        Recusas r;
        EXPECT_THROW(validaTipoExame(QString::fromUtf8(c.titulo), QString::fromUtf8(c.dias), r.cb()), data::Abort) << c.titulo;
        ASSERT_EQ(r.vistas.size(), 1) << c.titulo;
        EXPECT_EQ(r.vistas[0].texto, QString::fromUtf8(c.msg));
        EXPECT_EQ(r.vistas[0].campo, QString::fromUtf8(c.campo));
        EXPECT_EQ(r.vistas[0].titulo, QString::fromUtf8(c.caixa));
    }
    Recusas r;
    // Spaces around the number are ignored, and 0 is accepted as "no validity" although -1 is
    // refused.
    EXPECT_EQ(validaTipoExame(QStringLiteral("Audiometria"), QStringLiteral(" 0 "), r.cb()), 0);
    EXPECT_EQ(validaTipoExame(QStringLiteral("Audiometria"), QStringLiteral("180"), r.cb()), 180);
    EXPECT_TRUE(r.vistas.isEmpty());
    // This text has a small v; the status column of the exam window writes "Sem Validade" with a
    // capital.
    EXPECT_EQ(textoValidade(0), QStringLiteral("Sem validade"));
    EXPECT_EQ(textoValidade(365), QStringLiteral("365 dias"));

    // Admission and dismissal are kept; the periodic type may go.
    EXPECT_THROW(validaExclusaoTipoExame(kExameDemissional, r.cb()), data::Abort);
    EXPECT_EQ(r.vistas.last().texto, QStringLiteral("Impossível excluír o exame padrão Exame Demissional."));
    // The periodic type can be deleted although validaTipoExame above refuses to edit it: the two
    // checks do not cover the same titles.
    EXPECT_NO_THROW(validaExclusaoTipoExame(kExamePeriodico, r.cb()));
    EXPECT_TRUE(exameTravado(kExameAdmissional));
    EXPECT_FALSE(exameTravado(kExamePeriodico));
}

TEST(OcupacionalCNH, DayTextsAtTheirBoundaries) {
    // The time of day matters, since the licence date counts from midnight and only whole days are
    // kept.
    const QDateTime agora(QDate(2024, 5, 15), QTime(10, 30));
    struct Caso { QDate validade; const char* texto; int controle; };
    // 17 May is 1 day and 13.5 hours ahead, giving 1; 16 May is 13.5 hours ahead and 15 May 10.5
    // hours past, both giving 0. 15 May 2023 gives 366 because 29 February 2024 lies between.
    const Caso casos[] = {
        {QDate(2024, 5, 15), "Vence Hoje", 0},
        {QDate(2024, 5, 16), "Vence Hoje", 0},   // tomorrow: less than a whole day away
        {QDate(2024, 5, 17), "Vence em 1 Dias", 1},
        {QDate(2024, 5, 14), "Venceu à 1 Dias", -1},
        {QDate(2023, 5, 15), "Venceu à 366 Dias", -1},
    };
    for (const Caso& c : casos) {
        const StatusCNH s = statusCNH(c.validade, agora);
        EXPECT_EQ(s.texto, QString::fromUtf8(c.texto)) << c.validade.toString(Qt::ISODate).toStdString();
        // Both 1 and 366 days past give -1, so this value is a sign and not a day count.
        EXPECT_EQ(s.controle, c.controle);
    }
    // 2024 is a leap year, so 365 days from 1 January end on 31 December. With 0 days there is no
    // new date, and the result is an invalid QDate.
    EXPECT_EQ(dataProrrogada(QDate(2024, 1, 1), 365), QDate(2024, 12, 31));
    EXPECT_FALSE(dataProrrogada(QDate(2024, 1, 1), 0).isValid());
}

// Adds to the signed-in company the few rows these tests need, and a way to read one row back by
// column name.
class ExamesBanco : public talvane::test::SignedInCompanyTest {
protected:
    int tipo(const QString& titulo, int dias, bool muda) {
        return int(testdata::tipoExame(c(), empresa).titulo(titulo).validade(dias).mudaCargo(muda).cria());
    }
    int clinica() {
        return int(talvane::test::insertRow(
            c(), QStringLiteral("INSERT INTO Clinicas (EmpresaID, RazaoSocial, NomeFantasia) VALUES (:E, 'Vida SA', 'Vida')"),
            {{"E", empresa}}));
    }
    // The first row of a statement, by column name.
    struct Linha {
        // Names are lower-cased both when stored and when looked up, so the case in which an
        // engine reports its columns does not matter.
        QVariantMap m;
        // An unknown column, or a row that was not found, gives an invalid QVariant, which also
        // counts as null. Check a column that must have a value before relying on isNull.
        QVariant value(const char* coluna) const { return m.value(QString::fromLatin1(coluna).toLower()); }
    };
    // Binds the parameters by name and copies only the first row, so the result stays usable after
    // the query is gone. No row gives an empty Linha.
    Linha row(const QString& sql, const QVariantMap& p) {
        data::SqlQuery q(&c(), sql);
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.open();
        Linha l;
        if (q.eof()) return l;
        for (int i = 0; i < int(q.columns().size()); ++i) l.m.insert(q.columns()[i].name.toLower(), q.value(i));
        return l;
    }
};

TEST_P(ExamesBanco, AdmissionBringsItsPeriodicExam) {
    const int adm = tipo(kExameAdmissional, 0, true);
    const int p = int(testdata::pessoa(c(), empresa).nome(QStringLiteral("Ana")).cria());
    const QDate dia(2024, 3, 4);

    // No periodic type yet: the admission is saved and the caller is told.
    ExameInserido r = insereExame(c(), empresa, {p, adm, dia, QVariant(), QStringLiteral("123"), QStringLiteral("Dr. Luz"), 7});
    EXPECT_GT(r.id, 0);
    EXPECT_TRUE(r.faltaPeriodico);
    EXPECT_EQ(r.periodicoId, 0);

    // The same admission is inserted again once the periodic type exists, so the type alone makes
    // the difference between the two results.
    const int per = tipo(kExamePeriodico, 365, false);
    r = insereExame(c(), empresa, {p, adm, dia, QVariant(), QStringLiteral("123"), QStringLiteral("Dr. Luz"), 7});
    EXPECT_FALSE(r.faltaPeriodico);
    ASSERT_GT(r.periodicoId, 0);
    auto linha = row(QStringLiteral("SELECT MedicinaOcupacionalID, DataRealizado, CRM, NomeMedico, TituloID, "
                                                        "ClinicasID FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :i"),
                                    {{"i", r.periodicoId}});
    // The new exam is of the periodic type and has the admission's date, but CRM and position are
    // not copied from it.
    EXPECT_EQ(linha.value("MedicinaOcupacionalID").toInt(), per);
    EXPECT_EQ(linha.value("DataRealizado").toDate(), dia);
    EXPECT_TRUE(linha.value("CRM").isNull());
    EXPECT_TRUE(linha.value("TituloID").isNull());
    // The admission kept its position (the type records one).
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :i AND TituloID = 7"),
                    {{"i", r.id}}),
              1);
}

TEST_P(ExamesBanco, ExtensionWritesOneLogRowAndRefusesAnEmptyDate) {
    const int per = tipo(kExamePeriodico, 365, false);
    const int adm = tipo(kExameAdmissional, 0, true);
    const int cli = clinica();
    const int p = int(testdata::pessoa(c(), empresa).nome(QStringLiteral("Ana")).cria());
    const qint64 e = testdata::exame(c(), per, p).realizado(QDate(2023, 2, 1)).medico(QStringLiteral("Dr. Antigo"), QStringLiteral("111")).cria();

    // 1 February 2023 plus 365 days is 1 February 2024. The position 9 is passed on purpose, to
    // show that a periodic exam drops it.
    prorrogaExame(c(), {e, dataProrrogada(QDate(2023, 2, 1), 365), cli, QStringLiteral("222"), QStringLiteral("Dra. Nova"), 9}, {});
    auto log = row(QStringLiteral("SELECT DataAntiga, DataNova, CRM, NomeMedico FROM MedicinaOcupacionalExamLog "
                                                      "WHERE MedicinaOcupacionalExamID = :i"), {{"i", e}});
    EXPECT_EQ(log.value("DataAntiga").toDate(), QDate(2023, 2, 1));
    EXPECT_EQ(log.value("DataNova").toDate(), QDate(2024, 2, 1));
    // The log keeps the doctor and CRM from before the change, while the exam row takes the new
    // ones.
    EXPECT_EQ(log.value("CRM").toString(), QStringLiteral("111"));
    EXPECT_EQ(log.value("NomeMedico").toString(), QStringLiteral("Dr. Antigo"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExamLog")), 1);
    // A periodic exam keeps no position.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE TituloID IS NULL AND CRM = '222'")), 1);

    // A type without validity proposes no date; saving without one is refused
    // and nothing changes.
    const qint64 a = testdata::exame(c(), adm, p).realizado(QDate(2023, 1, 10)).cria();
    Recusas r;
    // A validity of 0 makes dataProrrogada return an invalid date. Everything else is filled in,
    // so the date is the only reason left to refuse.
    EXPECT_THROW(prorrogaExame(c(), {a, dataProrrogada(QDate(2023, 1, 10), 0), cli, QStringLiteral("1"), QStringLiteral("X"), 3},
                               r.cb()),
                 data::Abort);
    ASSERT_EQ(r.vistas.size(), 1);
    EXPECT_EQ(r.vistas[0].campo, QStringLiteral("DataRealizado"));
    // An admission needs doctor, CRM, clinic and position.
    EXPECT_THROW(prorrogaExame(c(), {a, QDate(2024, 1, 10), cli, QStringLiteral("1"), QStringLiteral("X"), QVariant()}, r.cb()),
                 data::Abort);
    // This time the date is valid and only the position is missing, which is enough to refuse an
    // admission.
    EXPECT_EQ(r.vistas.last().texto, QStringLiteral("Em caso de exame:\n-Admissional;\n-Demissional.\n"
                                                    "É necessário preencher o Cargo, CRM, Nome do Médico e a Clínica."));
    // Still the one log row of the first extension: neither refusal wrote anything.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExamLog")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :i "
                                   "AND DataRealizado IS NOT NULL"), {{"i", a}}),
              1);

    // Same date again: the doctor changes, no log row.
    prorrogaExame(c(), {e, QDate(2024, 2, 1), cli, QStringLiteral("333"), QStringLiteral("Dr. Outro"), QVariant()}, {});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExamLog")), 1);
}

TEST_P(ExamesBanco, DeletingAnAdmissionTakesItsOwnPeriodicExam) {
    const int per = tipo(kExamePeriodico, 365, false);
    const int adm = tipo(kExameAdmissional, 0, true);
    const int p = int(testdata::pessoa(c(), empresa).nome(QStringLiteral("Ana")).cria());
    // Creates two exams dated 2 May 2022, the admission and its periodic one.
    const ExameInserido ins = insereExame(c(), empresa, {p, adm, QDate(2022, 5, 2), QVariant(), {}, {}, {}});
    // A later periodic exam of the same employee, with its own history.
    const qint64 outro = testdata::exame(c(), per, p).realizado(QDate(2023, 5, 2)).cria();
    // A periodic exam can be extended without clinic, CRM, doctor or position, unlike an
    // admission. This writes one log row.
    prorrogaExame(c(), {outro, QDate(2024, 5, 1), QVariant(), {}, {}, {}}, {});
    // 2 May 2022 plus 365 days is 2 May 2023, the day the other exam was first done. With the step
    // back below, this exam has two log rows, and the table has three.
    prorrogaExame(c(), {ins.periodicoId, QDate(2022, 5, 2).addDays(365), QVariant(), {}, {}, {}}, {});
    prorrogaExame(c(), {ins.periodicoId, QDate(2022, 5, 2), QVariant(), {}, {}, {}}, {});   // back to the admission's date

    // The periodic exam itself is refused.
    Recusas r;
    // The refusal goes by type: this exam was created on its own, with no admission of its own.
    EXPECT_THROW(excluiExame(c(), empresa, outro, r.cb()), data::Abort);
    EXPECT_EQ(r.vistas.last().texto,
              QStringLiteral("Impossível excluir o Exame Períodico, pois está vinculado ao Exame Admissional."));

    excluiExame(c(), empresa, ins.id, {});
    // Of the employee's three exams one is left, and the next check shows that it is the other
    // periodic exam.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE ColaboradorID = :p"), {{"p", p}}), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :i"),
                    {{"i", outro}}),
              1);
    // The two log rows of the deleted periodic exam went with it, so three became one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExamLog")), 1);   // the other exam's

    // An admission whose periodic exam was renewed since (another date) takes
    // that exam too, not the other one: no periodic exam is left that could
    // never be deleted.
    const ExameInserido renovado = insereExame(c(), empresa, {p, adm, QDate(2020, 1, 1), QVariant(), {}, {}, {}});
    // The periodic exam moves from 1 January 2020 to 1 January 2021, so matching by the
    // admission's date would no longer find it.
    prorrogaExame(c(), {renovado.periodicoId, QDate(2021, 1, 1), QVariant(), {}, {}, {}}, {});
    excluiExame(c(), empresa, renovado.id, {});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE ColaboradorID = :p"), {{"p", p}}), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :i"),
                    {{"i", outro}}),
              1);
    // The renewal had added a second log row, which must disappear together with its exam.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExamLog")), 1);
}

// Only the database tests are repeated per engine; the checks written with plain TEST need no
// connection.
INSTANTIATE_TEST_SUITE_P(Engines, ExamesBanco, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

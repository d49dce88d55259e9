// Occupational health: the status of an exam from its date and its type's
// validity; the data module's exam types and clinics for the signed-in
// company; and the four domain data modules created one after the other for a
// signed-in company, as the main window does after sign-in.

#include "colunas.h"
#include "core/data/clientdataset.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "testdb.h"
#include "session/udm.h"
#include "testdata.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

using talvane::test::valoresDaColuna;
using talvane::test::dm;

// The moment is passed in, so the result does not depend on the day the test runs. The edges are
// counted from the exam date plus the validity: with 365 days, an exam done 366 days ago is past
// it, 365 or 364 days ago reads "Vence Hoje", and 363 days ago is "Em dia". A missing date gives
// "-" even with a validity, and a validity of 0 never expires, here after ten years.
TEST(OcupacionalStatus, FromDateValidityAndMoment) {
    const QDateTime agora(QDate(2024, 5, 15), QTime(9, 0));
    const QDate hoje = agora.date();
    struct Caso { const char* nome; QDate realizado; int validade; const char* status; };
    const Caso casos[] = {
        {"sem data", QDate(), 365, "-"},
        {"sem validade", hoje.addYears(-10), 0, "Sem Validade"},
        {"feito há 365 dias, validade 365", hoje.addDays(-365), 365, "Vence Hoje"},
        {"feito há 366 dias", hoje.addDays(-366), 365, "Vencido"},
        {"vence amanhã", hoje.addDays(-364), 365, "Vence Hoje"},
        {"vence em dois dias", hoje.addDays(-363), 365, "Em dia"},
        {"feito hoje", hoje, 90, "Em dia"},
    };
    // EXPECT lets the remaining cases run after a failure, and nome tells which one failed.
    for (const Caso& c : casos)
        EXPECT_EQ(TdmOcupacional::calcValidade(c.realizado, c.validade, agora), QString::fromUtf8(c.status)) << c.nome;
}

// Seeds exam types and clinics straight into the tables, past the data module, so its lists can be
// compared with rows it did not write itself.
class DominioBanco : public talvane::test::SignedInCompanyTest {
protected:
    void tipoExame(int emp, const QString& titulo, int dias, bool mudaCargo) {
        testdata::tipoExame(c(), emp).titulo(titulo).validade(dias).mudaCargo(mudaCargo).cria();
    }
    void clinica(int emp, const QString& nome) { testdata::clinica(c(), emp).nome(nome).cria(); }
};

// Rows go in out of alphabetical order and come back sorted, Admissional before Periódico and Bem
// Estar before Vida. Those of outra must not appear in either list.
TEST_P(DominioBanco, ExamTypesAndClinicsOfTheCompany) {
    tipoExame(empresa, kExamePeriodico, 365, false);
    tipoExame(empresa, kExameAdmissional, 0, true);
    tipoExame(outra, QStringLiteral("Audiometria"), 180, false);
    clinica(empresa, QStringLiteral("Vida"));
    clinica(empresa, QStringLiteral("Bem Estar"));
    clinica(outra, QStringLiteral("Alheia"));

    // Created after the inserts, since its lists are read right away with no refresh.
    TdmOcupacional ocupacional(dm->sessao);
    EXPECT_EQ(valoresDaColuna(ocupacional.cdsE, QStringLiteral("Titulo")), (QStringList{kExameAdmissional, kExamePeriodico}));
    EXPECT_EQ(valoresDaColuna(ocupacional.cdsClinicas, QStringLiteral("NomeFantasia")),
              (QStringList{QStringLiteral("Bem Estar"), QStringLiteral("Vida")}));

    // The insert dialog follows the type's position change while it listens.
    QList<bool> visto;
    // Moving the cursor reports the current type's flag. The second row is the periodic type,
    // seeded with false, and the first is the admission type, seeded with true. Just the last
    // report is checked, so extra notifications on the way do no harm.
    ocupacional.aoMudarExame = [&](bool muda) { visto << muda; };
    ocupacional.cdsE->first();
    ocupacional.cdsE->next();
    EXPECT_EQ(visto.last(), false);
    ocupacional.cdsE->first();
    EXPECT_EQ(visto.last(), true);

    // The open dataset keeps the rows it has already loaded: the new type is in the table but the
    // count stays at 2 until RefreshExames reads again and gives 3.
    tipoExame(empresa, kExameDemissional, 0, true);
    EXPECT_EQ(ocupacional.cdsE->recordCount(), 2);
    ocupacional.RefreshExames();
    EXPECT_EQ(ocupacional.cdsE->recordCount(), 3);
}

// Only the database tests are repeated per engine; the status test above is a plain TEST and runs
// once.
INSTANTIATE_TEST_SUITE_P(Engines, DominioBanco, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The data modules the main window creates after sign-in (vacations,
// occupational health, benefits, payroll), together: created through their
// globals, working for the session they are given, and released with their
// owner.
#include "colunas.h"
#include "core/data/clientdataset.h"
#include "leave/udmFerias.h"
#include "leave/udmOcupacional.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/folha/udmFolhaPagamento.h"
#include "moduletest.h"
#include "testdb.h"
#include "session/udm.h"
#include "testdata.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;

namespace {

using talvane::test::valoresDaColuna;

class DominioBanco : public talvane::test::SignedInCompanyTest {
protected:
    void tipoExame(int emp, const QString& titulo, int dias, bool mudaCargo) {
        testdata::tipoExame(c(), emp).titulo(titulo).validade(dias).mudaCargo(mudaCargo).cria();
    }
    void clinica(int emp, const QString& nome) { testdata::clinica(c(), emp).nome(nome).cria(); }
};

TEST_P(DominioBanco, FourModulesCreatedAfterSignIn) {
    // A company with an employee of some years, a benefit and an exam type.
    const int p = int(testdata::pessoa(c(), empresa).nome(QStringLiteral("Ana")).cria());
    testdata::vinculo(c(), empresa, p).salario(3200).admissao(QDate::currentDate().addYears(-3)).cria();
    tipoExame(empresa, kExamePeriodico, 365, false);

    // In the order the main window uses, owned by it, through their globals.
    QWidget principal;
    dmBeneficio = new TdmBeneficio(dm->sessao, &principal);
    dmOcupacional = new TdmOcupacional(dm->sessao, &principal);
    dmFerias = new TdmFerias(dm->sessao, &principal);
    dmFolhaPagamento = new TdmFolhaPagamento(dm->sessao, &principal);
    EXPECT_DOUBLE_EQ(dmBeneficio->retornaSalarioBruto(p), 3200);
    EXPECT_EQ(dmOcupacional->cdsE->recordCount(), 1);
    EXPECT_TRUE(dmFolhaPagamento->cdsINSS->active());

    // The dashboard: counts, then the generation.
    EXPECT_EQ(dmFerias->retornaQtdFeriasVencidasEmpresa(empresa), 0);
    dmFerias->geraFerias();
    EXPECT_EQ(dmFerias->cdsCF->recordCount(), 4);   // the fourth begins today; the third falls due today
    EXPECT_EQ(dmFerias->retornaQtdFeriasVencidasEmpresa(empresa), 2);
    EXPECT_EQ(dmFerias->retornaQtdFeriasVencidas(p), 2);
    EXPECT_EQ(dmFerias->retornaQtdFeriasAVencer(p), 1);
    dmBeneficio->Refresh();
    dmOcupacional->RefreshExames();

    // Released with their owner; the globals do not dangle.
    QObject* f = dmFerias;
    EXPECT_EQ(f->parent(), &principal);
    EXPECT_EQ(f->objectName(), QStringLiteral("dmFerias"));
}

TEST_P(DominioBanco, ModulesWorkForTheSessionTheyAreGiven) {
    // Rows of the other company only; the signed-in one has none.
    const int p = int(talvane::test::insertPerson(c(), outra, QStringLiteral("Bia")));
    talvane::test::insertRow(c(), QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, Salario, Tipo, "
                                                 "DataAdmissao, DataInicioFerias) VALUES (:E, :C, 4100, 'M', :A, :A)"),
                             {{"E", outra}, {"C", p}, {"A", QDate::currentDate().addYears(-2)}});
    tipoExame(outra, QStringLiteral("Audiometria"), 180, false);
    clinica(outra, QStringLiteral("Alheia"));

    // A session of the other company on the same database: every module reads
    // and writes for it, whatever company dm holds.
    Sessao daOutra = dm->sessao;
    daOutra.EmpresaID = outra;
    TdmOcupacional ocupacional(daOutra);
    EXPECT_EQ(valoresDaColuna(ocupacional.cdsE, QStringLiteral("Titulo")), QStringList{QStringLiteral("Audiometria")});
    EXPECT_EQ(valoresDaColuna(ocupacional.cdsClinicas, QStringLiteral("NomeFantasia")), QStringList{QStringLiteral("Alheia")});
    TdmBeneficio beneficio(daOutra);
    EXPECT_DOUBLE_EQ(beneficio.retornaSalarioBruto(p), 4100);
    TdmFerias ferias(daOutra);
    ferias.geraFerias();
    EXPECT_TRUE(ferias.ultimoErroGeraFerias().isEmpty()) << ferias.ultimoErroGeraFerias().toStdString();
    EXPECT_EQ(ferias.cdsCF->recordCount(), 3);
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :p"),
                                   {{"p", p}}),
              3);
    EXPECT_EQ(dm->EmpresaID, empresa);
    EXPECT_TRUE(TdmOcupacional(dm->sessao).cdsE->isEmpty());
}

TEST_P(DominioBanco, GlobalsClearedWhenTheOwnerGoes) {
    {
        QWidget principal;
        dmBeneficio = new TdmBeneficio(dm->sessao, &principal);
        dmOcupacional = new TdmOcupacional(dm->sessao, &principal);
        dmFerias = new TdmFerias(dm->sessao, &principal);
        dmFolhaPagamento = new TdmFolhaPagamento(dm->sessao, &principal);
    }
    EXPECT_EQ(dmBeneficio, nullptr);
    EXPECT_EQ(dmOcupacional, nullptr);
    EXPECT_EQ(dmFerias, nullptr);
    EXPECT_EQ(dmFolhaPagamento, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, DominioBanco, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

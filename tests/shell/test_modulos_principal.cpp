// The data modules the main window creates after sign-in (vacations,
// occupational health, benefits, payroll), together: kept by the session,
// working for the session they are given, and released with their owner.
#include "colunas.h"
#include "core/data/clientdataset.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/folha/udmFolhaPagamento.h"
#include "payroll/planosaude/udmPlanoSaude.h"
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
using talvane::test::dm;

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

    // In the order the main window uses, owned by it, kept by the session.
    QWidget principal;
    ModulosSessao& modulos = dm->sessao.modulos;
    modulos.guarda(new TdmBeneficio(dm->sessao, &principal));
    modulos.guarda(new TdmOcupacional(dm->sessao, &principal));
    modulos.guarda(new TdmFerias(dm->sessao, &principal));
    modulos.guarda(new TdmFolhaPagamento(dm->sessao, &principal));
    TdmBeneficio* beneficio = modulos.modulo<TdmBeneficio>();
    TdmOcupacional* ocupacional = modulos.modulo<TdmOcupacional>();
    TdmFerias* ferias = modulos.modulo<TdmFerias>();
    TdmFolhaPagamento* folha = modulos.modulo<TdmFolhaPagamento>();
    ASSERT_TRUE(beneficio && ocupacional && ferias && folha);
    EXPECT_DOUBLE_EQ(beneficio->retornaSalarioBruto(p), 3200);
    EXPECT_EQ(ocupacional->cdsE->recordCount(), 1);
    EXPECT_TRUE(folha->cdsINSS->active());
    // What the windows ask for is the module the session keeps.
    EXPECT_EQ(&moduloFerias(dm->sessao, &principal), ferias);
    EXPECT_EQ(&moduloBeneficio(dm->sessao, &principal), beneficio);

    // The dashboard: counts, then the generation.
    EXPECT_EQ(ferias->retornaQtdFeriasVencidasEmpresa(empresa), 0);
    ferias->geraFerias();
    EXPECT_EQ(ferias->cdsCF->recordCount(), 4);   // the fourth begins today; the third falls due today
    EXPECT_EQ(ferias->retornaQtdFeriasVencidasEmpresa(empresa), 2);
    EXPECT_EQ(ferias->retornaQtdFeriasVencidas(p), 2);
    EXPECT_EQ(ferias->retornaQtdFeriasAVencer(p), 1);
    beneficio->Refresh();
    ocupacional->RefreshExames();

    // Owned by the main window, under its object name.
    QObject* f = ferias;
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

    // The run's modules stay with the session they were kept by: the copy
    // starts with none, so a window handed it works on a module of its own
    // for the other company.
    QWidget principal;
    TdmFerias* daSessao = new TdmFerias(dm->sessao, &principal);
    dm->sessao.modulos.guarda(daSessao);
    Sessao copia = dm->sessao;
    copia.EmpresaID = outra;
    EXPECT_EQ(copia.modulos.modulo<TdmFerias>(), nullptr);
    QObject dono;
    TdmFerias& proprio = moduloFerias(copia, &dono);
    EXPECT_NE(&proprio, daSessao);
    EXPECT_EQ(proprio.parent(), &dono);
    EXPECT_EQ(proprio.cdsCF->recordCount(), 3);   // the other company's periods
    EXPECT_EQ(&moduloFerias(dm->sessao, &dono), daSessao);
}

TEST_P(DominioBanco, SessionFindsNoModuleOnceTheOwnerGoes) {
    ModulosSessao& modulos = dm->sessao.modulos;
    {
        QWidget principal;
        modulos.guarda(new TdmBeneficio(dm->sessao, &principal));
        modulos.guarda(new TdmOcupacional(dm->sessao, &principal));
        modulos.guarda(new TdmFerias(dm->sessao, &principal));
        modulos.guarda(new TdmFolhaPagamento(dm->sessao, &principal));
        EXPECT_NE(modulos.modulo<TdmFerias>(), nullptr);
    }
    EXPECT_EQ(modulos.modulo<TdmBeneficio>(), nullptr);
    EXPECT_EQ(modulos.modulo<TdmOcupacional>(), nullptr);
    EXPECT_EQ(modulos.modulo<TdmFerias>(), nullptr);
    EXPECT_EQ(modulos.modulo<TdmFolhaPagamento>(), nullptr);

    // One module a class: a second kept takes the first's place, letting the
    // second go forgets it, and letting go one not kept changes nothing.
    TdmFerias primeiro(dm->sessao, nullptr, TdmFerias::Leitura::NoPrimeiroUso);
    TdmFerias segundo(dm->sessao, nullptr, TdmFerias::Leitura::NoPrimeiroUso);
    modulos.guarda(&primeiro);
    modulos.guarda(&segundo);
    EXPECT_EQ(modulos.modulo<TdmFerias>(), &segundo);
    modulos.solta(&primeiro);
    EXPECT_EQ(modulos.modulo<TdmFerias>(), &segundo);
    modulos.solta(&segundo);
    EXPECT_EQ(modulos.modulo<TdmFerias>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, DominioBanco, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

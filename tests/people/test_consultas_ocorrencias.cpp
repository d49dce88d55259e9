// The occurrence report launcher's lists, read through the statements it
// builds from its choices (visibility, team) without the window: types and
// active people with an occurrence the user may see, of a team or all.

#include "core/data/sqlquery.h"
#include "people/ocorrencias/relatorioOcorrencias.h"
#include "testdata.h"
#include "schemacheck.h"
#include "testdb.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

class ConsultasOcorrencias : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        empresa = db.createCompany(QStringLiteral("Matriz Ltda"));
        outra = db.createCompany(QStringLiteral("Outra Ltda"));
        saude = int(testdata::tipoOcorrencia(c(), empresa).nome(QStringLiteral("Saúde")).cria());
        atraso = int(testdata::tipoOcorrencia(c(), empresa).nome(QStringLiteral("Atraso")).cria());
        testdata::tipoOcorrencia(c(), empresa).nome(QStringLiteral("Sem uso")).cria();
        const int grupo = int(testdata::grupoAcesso(c(), empresa).cria());
        eu = int(testdata::usuario(c(), empresa, pessoa(QStringLiteral("Eu"), false), grupo).email(QStringLiteral("eu@x")).cria());
        colega = int(testdata::usuario(c(), empresa, pessoa(QStringLiteral("Colega"), false), grupo)
                         .email(QStringLiteral("colega@x")).cria());
        const int ana = pessoa(QStringLiteral("Ana"), true);
        const int bruno = pessoa(QStringLiteral("Bruno"), true);
        const int carla = pessoa(QStringLiteral("Carla"), true);
        const int davi = pessoa(QStringLiteral("Davi"), false);
        const int edu = pessoa(QStringLiteral("Edu"), false);   // never employed
        const int fabio = pessoa(QStringLiteral("Fábio"), true);
        testdata::vinculo(c(), empresa, davi).rescisao(QDate(2024, 3, 1)).cria();   // Davi left
        const int fora = int(testdata::pessoa(c(), outra).nome(QStringLiteral("Gil")).cria());
        testdata::vinculo(c(), outra, fora).cria();
        equipe = int(testdata::equipe(c(), empresa).nome(QStringLiteral("Vendas")).cria());
        for (int p : {ana, carla, fabio}) testdata::membro(c(), equipe, p).cria();
        ocorrencia(ana, saude, eu);
        ocorrencia(bruno, atraso, eu);
        ocorrencia(carla, atraso, colega);   // only the colleague's
        ocorrencia(davi, saude, eu);         // left the company
        ocorrencia(edu, saude, eu);          // not an employee
        ocorrencia(fora, saude, eu);         // another company
        // Fábio, in the team, has no occurrence.
    }

    SqlConnection& c() { return db.conn(); }
    int pessoa(const QString& nome, bool admitida) {
        const int p = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        if (admitida) testdata::vinculo(c(), empresa, p).admissao(QDate(2020, 1, 2)).cria();
        return p;
    }
    void ocorrencia(int pessoa, int tipo, int usuario) {
        testdata::ocorrencia(c(), pessoa, tipo).data(QDate(2026, 5, 1)).com(QStringLiteral("UsuarioID"), usuario).cria();
    }
    QStringList le(const QString& sql, const people::VisibilidadeOcorrencias& v, int equipeID = 0) {
        SqlQuery q(&c(), sql);
        q.bind(QStringLiteral("EmpresaID"), empresa);
        if (equipeID > 0) q.bind(QStringLiteral("EquipeID"), equipeID);
        people::vincula(q, v.valores());
        q.open();
        QStringList nomes;
        for (; !q.eof(); q.next()) nomes << q.value(1).toString();
        return nomes;
    }

    TestDatabase db{GetParam()};
    int empresa = 0, outra = 0, saude = 0, atraso = 0, eu = 0, colega = 0, equipe = 0;
};

TEST_P(ConsultasOcorrencias, PeopleFollowVisibilityTeamAndEmployment) {
    struct Caso {
        const char* nome;
        bool todas;
        bool daEquipe;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"every occurrence, whole company", true, false, {QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")}},
        {"own occurrences only", false, false, {QStringLiteral("Ana"), QStringLiteral("Bruno")}},
        {"every occurrence, team", true, true, {QStringLiteral("Ana"), QStringLiteral("Carla")}},
        {"own occurrences, team", false, true, {QStringLiteral("Ana")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const people::VisibilidadeOcorrencias v{k.todas, eu};
        EXPECT_EQ(le(people::consultas::colaboradoresComOcorrencias(v, k.daEquipe), v, k.daEquipe ? equipe : 0),
                  k.esperado);
    }
}

TEST_P(ConsultasOcorrencias, TypesAreThoseOfOccurrencesTheUserMaySee) {
    const people::VisibilidadeOcorrencias todas{true, eu};
    EXPECT_EQ(le(people::consultas::tiposComOcorrencias(todas), todas),
              (QStringList{QStringLiteral("Atraso"), QStringLiteral("Saúde")}));
    // The colleague registered only a delay.
    const people::VisibilidadeOcorrencias doColega{false, colega};
    EXPECT_EQ(le(people::consultas::tiposComOcorrencias(doColega), doColega), QStringList{QStringLiteral("Atraso")});
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ConsultasOcorrencias, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

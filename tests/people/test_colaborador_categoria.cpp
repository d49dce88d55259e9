// A person's category from the employment history: the C++ rule and the SQL
// condition every list uses must agree, on both engines, for a table of
// histories including the odd ones (an open row without admission, a closed
// row without admission, rows of another company, a rejected employee).

#include "people/CategoriaPessoa.h"
#include "people/colaborador/ExclusaoColaborador.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "testdb.h"
#include "testdata.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::people;
using talvane::test::TestDatabase;

namespace {

const QDate A(2020, 1, 10);   // an admission
const QDate R(2021, 6, 30);   // a termination
const QDate N;                // empty

struct Historico {
    const char* nome;
    bool rejeitado;
    std::vector<PeriodoEmprego> periodos;
    CategoriaPessoa esperada;
};

const std::vector<Historico>& historicos() {
    static const std::vector<Historico> h = {
        {"sem emprego", false, {}, CategoriaPessoa::Candidato},
        {"empregado", false, {{A, N}}, CategoriaPessoa::Ativo},
        {"demitido", false, {{A, R}}, CategoriaPessoa::Demitido},
        {"demitido duas vezes", false, {{A, R}, {A.addYears(-5), R.addYears(-5)}}, CategoriaPessoa::Demitido},
        {"readmitido", false, {{A.addYears(-5), R.addYears(-5)}, {A, N}}, CategoriaPessoa::Ativo},
        {"linha sem datas", false, {{N, N}}, CategoriaPessoa::Nenhuma},
        {"demitido com linha aberta sem admissao", false, {{A, R}, {N, N}}, CategoriaPessoa::Nenhuma},
        {"rescisao sem admissao", false, {{N, R}}, CategoriaPessoa::Nenhuma},
        {"candidato rejeitado", true, {}, CategoriaPessoa::Rejeitado},
        {"empregado rejeitado", true, {{A, N}}, CategoriaPessoa::Rejeitado},
    };
    return h;
}

class CategoriaPessoaTest : public ::testing::TestWithParam<Engine> {};

TEST(CategoriaPessoaRegra, TabelaDeHistoricos) {
    for (const Historico& h : historicos())
        EXPECT_EQ(categoriaPessoa(h.rejeitado, h.periodos), h.esperada) << h.nome;
}

TEST_P(CategoriaPessoaTest, CondicaoSqlConcordaComARegra) {
    TestDatabase db(GetParam());
    SqlConnection& c = db.conn();
    const int empresa = db.createCompany();
    const int outra = db.createCompany(QStringLiteral("Outra"));
    std::map<int, CategoriaPessoa> esperado;
    for (const Historico& h : historicos()) {
        const int id = int(testdata::pessoa(c, empresa).nome(QString::fromUtf8(h.nome)).rejeitado(h.rejeitado).cria());
        for (const PeriodoEmprego& pe : h.periodos)
            testdata::vinculo(c, empresa, id).inicioFerias(A).admissao(pe.DataAdmissao).rescisao(pe.DataRescisao).cria();
        esperado[id] = h.esperada;
    }
    // An open employment row in another company does not make a candidate an employee here.
    {
        const int id = int(testdata::pessoa(c, empresa).nome(QStringLiteral("candidato daqui")).cria());
        testdata::vinculo(c, outra, id).salario(1).admissao(A).cria();
        esperado[id] = CategoriaPessoa::Candidato;
    }
    // Nor does a closed one make a former employee here.
    {
        const int id = int(testdata::pessoa(c, empresa).nome(QStringLiteral("demitido de outra")).cria());
        testdata::vinculo(c, outra, id).salario(1).admissao(A).rescisao(R).cria();
        esperado[id] = CategoriaPessoa::Candidato;
    }

    // Both forms: testing each person, and (where the statement binds the company) from the company's rows.
    for (const QString& parametro : {QString(), QStringLiteral("e")})
        for (CategoriaPessoa cat : {CategoriaPessoa::Ativo, CategoriaPessoa::Demitido, CategoriaPessoa::Candidato,
                                    CategoriaPessoa::Rejeitado, CategoriaPessoa::Nenhuma}) {
            SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID FROM Colaborador c WHERE c.EmpresaID = :e AND %1 "
                                          "ORDER BY c.ColaboradorID")
                               .arg(condicaoCategoriaSQL(cat, QStringLiteral("c"), parametro)));
            q.bind(QStringLiteral("e"), empresa).open();
            std::set<int> obtidos;
            for (; !q.eof(); q.next()) obtidos.insert(q.value(0).toInt());
            std::set<int> queridos;
            for (auto [id, e] : esperado)
                if (e == cat) queridos.insert(id);
            EXPECT_EQ(obtidos, queridos) << nomeCategoriaPessoa(cat).toStdString() << " (" << int(cat) << ") "
                                         << parametro.toStdString();
        }
    // The stored form of the rule reads the same rows.
    for (auto [id, e] : esperado) EXPECT_EQ(categoriaPessoa(c, id), e) << id;
}

// What other records keep a person, counted in one statement on both engines.
TEST_P(CategoriaPessoaTest, VinculosQueImpedemAExclusao) {
    TestDatabase db(GetParam());
    SqlConnection& c = db.conn();
    const int empresa = db.createCompany();
    SqlQuery p(&c, QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome) VALUES (:e, 'Ana')"));
    p.bind(QStringLiteral("e"), empresa).exec();
    const int id = int(p.lastInsertId());
    EXPECT_TRUE(vinculosColaborador(c, id).empty());
    // Own details do not keep the person.
    c.execute(QStringLiteral("INSERT INTO ColaboradorDocumento (ColaboradorID, CPF) VALUES (:c, '1')"), {{QStringLiteral("c"), id}});
    c.execute(QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, Titulo) VALUES (:c, 'Excel')"), {{QStringLiteral("c"), id}});
    EXPECT_TRUE(vinculosColaborador(c, id).empty());
    // A course written by training management, a team led and a user account do.
    c.execute(QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, Titulo, TreinamentoID) VALUES (:c, 'NR10', 7)"),
              {{QStringLiteral("c"), id}});
    c.execute(QStringLiteral("INSERT INTO Equipe (EmpresaID, Nome, ColaboradorID) VALUES (:e, 'Vendas', :c)"),
              {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), id}});
    const auto v = vinculosColaborador(c, id);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].tabela, QStringLiteral("Equipe"));
    EXPECT_EQ(v[1].tabela, QStringLiteral("ColaboradorCursos"));
    EXPECT_EQ(v[1].quantidade, 1);
    EXPECT_TRUE(mensagemVinculos(v).contains(QStringLiteral("- Liderança de equipe (1)")));
}

INSTANTIATE_TEST_SUITE_P(Engines, CategoriaPessoaTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace

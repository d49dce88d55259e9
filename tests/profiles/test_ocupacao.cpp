// Rules of the occupations register: level rounding and the derived maximum
// raise (also as the collective adjustment of payroll writes them), the null
// flags, the removal of a family's template links (exactly its columns, one
// family only) and the duplication of a family from its template, also by
// two users at once on PostgreSQL, and the links of teams to a position.

#include "core/data/connection.h"
#include "moduletest.h"
#include "profiles/ocupacao/exportarcargos.h"
#include "profiles/ocupacao/ocupacao.h"
#include "testdata.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::profiles;

namespace {

// These rules are plain functions of their arguments, so this is a TEST without a database and not
// one run per engine.
TEST(OcupacaoRegras, LevelSalariesRoundAsTheRegisterSaysAndPayrollFollows) {
    struct Par { double valor, esperado; };
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and -2.5 gives -2.
    // Anything past the half goes up as usual, so 0.51 gives 1.
    for (const Par& p : {Par{0.5, 0}, Par{1.5, 2}, Par{2.5, 2}, Par{0.51, 1}, Par{-2.5, -2}, Par{1000.4, 1000}})
        EXPECT_DOUBLE_EQ(arredondaInteiroPar(p.valor), p.esperado) << p.valor;
    // Two places, with halves away from zero: -0.125 gives -0.13. The doubles nearest to 1.005 and
    // 2.675 lie slightly below those values, so a plain multiply, round and divide is at risk of
    // losing the cent that is expected here.
    for (const Par& p : {Par{1.005, 1.01}, Par{2.675, 2.68}, Par{-0.125, -0.13}, Par{33.3349, 33.33}})
        EXPECT_DOUBLE_EQ(arredondaDecimal(p.valor), p.esperado) << p.valor;
    // A start that rounds (halves to even) to 0 is not a salary.
    EXPECT_FALSE(salarioInicioValido(0.5));
    EXPECT_FALSE(salarioInicioValido(0));
    // The rule looks at the rounded value: 0.51 becomes 1 and 1.5 becomes 2, both salaries, while
    // 0.5 becomes 0 and is refused.
    EXPECT_TRUE(salarioInicioValido(0.51));
    EXPECT_TRUE(salarioInicioValido(1.5));

    struct Faixa { double inicio, fim; std::optional<double> max; };
    // The raise is the distance from start to end as a percentage of the start, to two places:
    // 1000 to 1500 is 50, 3000 to 4000 is 33.33, and an end below the start gives a negative
    // raise. 1000 to 1000.004 is 0.0004 percent and rounds to 0. A start of 0 has no raise at all,
    // since it would be the divisor.
    const Faixa faixas[] = {{1000, 1500, 50}, {3000, 4000, 33.33}, {3000, 3000, 0}, {1500, 1000, -33.33},
                            {1000, 1000.004, 0}, {0, 1500, std::nullopt}};
    for (const Faixa& f : faixas) {
        const auto r = reajusteMaximo(f.inicio, f.fim);
        // Whether there is a value is asserted first, because the comparison below reads both
        // optionals.
        ASSERT_EQ(r.has_value(), f.max.has_value()) << f.inicio;
        if (r) {
            EXPECT_DOUBLE_EQ(*r, *f.max) << f.inicio << ".." << f.fim;
        }
    }

    EXPECT_FALSE(planoCarreiraConfigurado(1));
    EXPECT_TRUE(planoCarreiraConfigurado(2));
    // A flag that is NULL counts as false in both functions, with opposite effects: a position
    // without the flag is not hidden, while a family without it is not shown.
    EXPECT_FALSE(cargoOculto(QVariant()));
    EXPECT_FALSE(cargoOculto(false));
    EXPECT_TRUE(cargoOculto(true));
    EXPECT_FALSE(familiaExibida(QVariant()));
    EXPECT_TRUE(familiaExibida(true));
    EXPECT_EQ(nomeFamiliaDuplicada(u("Vendas")), u("Vendas (Novo*)"));
    // The suffix has 8 characters, so a name of 120 would grow to 128. The result must stay at
    // 120.
    EXPECT_EQ(nomeFamiliaDuplicada(QString(120, QLatin1Char('x'))).size(), 120);
}

// derivada() writes a family with its links set and ligacoes() reads those same columns back as
// one line of text, so a test can compare a family before and after an operation with a single
// string.
class OcupacaoDados : public talvane::test::SignedInCompanyTest {
protected:

    // A family copied from a template with one row of each kind, every link set.
    struct Derivada { qint64 familia, cargo, funcao, atividade, generico, especialista; };
    // The rows are written from the top down because each needs the id of the one before: family,
    // position, function, responsibility, then the catalogue rows and the links to them. The
    // parent ids are set on purpose in all of them, so that a column that was not cleared can be
    // seen.
    Derivada derivada(const QString& nome) {
        const QDateTime t(QDate(2024, 3, 1), QTime(10, 0));
        Derivada d{};
        d.familia = testdata::familia(c(), empresa).nome(nome).com(u("FamiliaIDPai"), 405).com(u("Matriz"), true)
                        .com(u("UltimaAtualizacao"), t).com(u("Descricao"), u("mantida")).cria();
        d.cargo = testdata::cargo(c(), empresa, d.familia).com(u("TituloIDPai"), 1).com(u("UltimaAtualizacao"), t).cria();
        d.funcao = testdata::funcao(c(), empresa, d.familia).com(u("AreaAtividadeIDPai"), 1).com(u("UltimaAtualizacao"), t).cria();
        d.atividade = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), d.funcao).com(u("Atividade"), u("Vender"))
                          .com(u("AtividadeIDPai"), 1).com(u("UltimaAtualizacao"), t).cria();
        // These catalogue rows belong to the company and not to the family. Their parent id 9 must
        // outlive the removal of a family's links, and each call of derivada() adds one
        // GenericoCHA row that carries it.
        const qint64 g = testdata::linha(c(), u("GrupoCHA")).com(u("EmpresaID"), empresa).com(u("Nome"), u("G"))
                             .com(u("GrupoCHAIDPai"), 9).cria();
        const qint64 item = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), g)
                                .com(u("Descricao"), u("Excel")).com(u("Tipo"), u("C")).com(u("GenericoCHAIDPai"), 9).cria();
        const qint64 esp = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), item)
                               .com(u("Descricao"), u("Macros")).com(u("EspecialistaCHAIDPai"), 9).cria();
        d.generico = testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), d.funcao)
                         .com(u("GenericoCHAID"), item).com(u("AreaAtividadeCHAGenericoIDPai"), 1).cria();
        d.especialista = testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), d.generico)
                             .com(u("EspecialistaCHAID"), esp).com(u("AreaAtividadeCHAEspecialistaIDPai"), 1).cria();
        return d;
    }
    // The link and stamp columns of a derived family's rows, as one text.
    QString ligacoes(const Derivada& d) {
        // A NULL becomes "-" and other values are cut to 10 characters. That leaves just the date
        // of a time stamp, 2024-03-01, and keeps spaces out of the values, which matters because
        // callers split the line at spaces.
        auto v = [&](const char* sql, qint64 id) {
            const QVariant x = c().scalar(QString::fromUtf8(sql), {{u("id"), id}});
            return x.isNull() ? u("-") : x.toString().left(10);
        };
        // There are eleven values and Matriz is the first. The removal test skips that one by
        // position, so a new column belongs after it and changes the number expected there.
        return QStringList{v("SELECT Matriz FROM Familia WHERE FamiliaID = :id", d.familia),
                           v("SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :id", d.familia),
                           v("SELECT UltimaAtualizacao FROM Familia WHERE FamiliaID = :id", d.familia),
                           v("SELECT TituloIDPai FROM Titulo WHERE TituloID = :id", d.cargo),
                           v("SELECT UltimaAtualizacao FROM Titulo WHERE TituloID = :id", d.cargo),
                           v("SELECT AreaAtividadeIDPai FROM AreaAtividade WHERE AreaAtividadeID = :id", d.funcao),
                           v("SELECT UltimaAtualizacao FROM AreaAtividade WHERE AreaAtividadeID = :id", d.funcao),
                           v("SELECT AtividadeIDPai FROM Atividade WHERE AtividadeID = :id", d.atividade),
                           v("SELECT UltimaAtualizacao FROM Atividade WHERE AtividadeID = :id", d.atividade),
                           v("SELECT AreaAtividadeCHAGenericoIDPai FROM AreaAtividadeCHAGenerico "
                             "WHERE AreaAtividadeCHAGenericoID = :id", d.generico),
                           v("SELECT AreaAtividadeCHAEspecialistaIDPai FROM AreaAtividadeCHAEspecialista "
                             "WHERE AreaAtividadeCHAEspecialistaID = :id", d.especialista)}
            .join(u(" "));
    }
};

// Family B is the control: it has the same kinds of rows as A and must read the same before and
// after A loses its links.
TEST_P(OcupacaoDados, RemovingTheTemplateLinksClearsExactlyThatFamilysLinkColumns) {
    const Derivada a = derivada(u("A")), b = derivada(u("B"));
    const QString antesB = ligacoes(b);
    // No "-" at the start shows that every column was filled; without this the check for cleared
    // columns could pass on columns that were never set.
    EXPECT_EQ(antesB.split(u(" ")).count(u("-")), 0);
    removeVinculoMatriz(c(), int(a.familia));
    // mid(1) drops Matriz and leaves ten columns, all of them NULL now. Matriz is checked on its
    // own below as a boolean, where both false and NULL pass.
    EXPECT_EQ(ligacoes(a).split(u(" ")).mid(1), QStringList(10, u("-")));
    EXPECT_FALSE(c().scalar(u("SELECT Matriz FROM Familia WHERE FamiliaID = :id"), {{u("id"), a.familia}}).toBool());
    EXPECT_EQ(ligacoes(b), antesB);
    // Names, descriptions and the catalogue's own template links stay.
    EXPECT_EQ(c().scalar(u("SELECT Descricao FROM Familia WHERE FamiliaID = :id"), {{u("id"), a.familia}}).toString(), u("mantida"));
    // Two rows, one from each call of derivada(): the removal touched the catalogue of neither
    // family.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE GenericoCHAIDPai = 9")), 2);
    // A depth of 0 shows that the call closed whatever transaction it opened.
    EXPECT_EQ(c().transactionDepth(), 0);
}

TEST_P(OcupacaoDados, DuplicatingAFamilyCopiesItsTemplateIntoOwnRows) {
    // The company took template 406 over as a master family, then changed it.
    c().execute(u("UPDATE Familia SET Matriz = TRUE WHERE FamiliaID = 406"));
    // The call returns the id of the company's own family made from the template. This is the
    // family that is duplicated below, while 406 stays the source of the contents.
    const int tomada = ExportarCargosFuncoes(c(), 406, empresa, true);
    // The new name and the cleared flag make the taken-over family differ from its template, so
    // the checks below can tell which of the two the duplicate was copied from.
    c().execute(u("UPDATE Familia SET Familia = 'Minha versão', flag_Exibir = FALSE WHERE FamiliaID = :F"), {{u("F"), tomada}});
    const qint64 cargosModelo = conta(u("SELECT COUNT(*) FROM Titulo WHERE FamiliaID = 406"));
    const qint64 niveisModelo = conta(u("SELECT COUNT(*) FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID "
                                        "WHERE t.FamiliaID = 406"));
    // If the template had no positions, the comparisons of counts further down would hold as 0
    // against 0 and prove nothing.
    ASSERT_GT(cargosModelo, 0);

    const int nova = duplicaFamilia(c(), tomada, empresa);
    const QVariantMap f{{u("F"), nova}};
    EXPECT_NE(nova, tomada);
    EXPECT_EQ(c().scalar(u("SELECT Familia FROM Familia WHERE FamiliaID = :F"), f).toString(),
              c().scalar(u("SELECT Familia FROM Familia WHERE FamiliaID = 406")).toString() + u(" (Novo*)"));
    // The duplicate is shown although the family it was asked from has the flag off.
    EXPECT_TRUE(c().scalar(u("SELECT flag_Exibir FROM Familia WHERE FamiliaID = :F"), f).toBool());
    // conta() simply returns the number a query yields, so it serves here to read an id and not a
    // count.
    EXPECT_EQ(conta(u("SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :F"), f), 406);
    EXPECT_FALSE(c().scalar(u("SELECT Matriz FROM Familia WHERE FamiliaID = :F"), f).toBool());
    EXPECT_EQ(conta(u("SELECT EmpresaID FROM Familia WHERE FamiliaID = :F"), f), empresa);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :F"), f), cargosModelo);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID "
                      "WHERE t.FamiliaID = :F"), f), niveisModelo);
    // Only the family itself keeps its parent. Positions, functions, responsibilities and
    // knowledge links of the duplicate must have no parent id, so each of these queries has to
    // count 0.
    const char* const proprias[] = {
        "SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :F AND TituloIDPai IS NOT NULL",
        "SELECT COUNT(*) FROM AreaAtividade WHERE FamiliaID = :F AND AreaAtividadeIDPai IS NOT NULL",
        "SELECT COUNT(*) FROM Atividade t JOIN AreaAtividade a ON a.AreaAtividadeID = t.AreaAtividadeID "
        "WHERE a.FamiliaID = :F AND t.AtividadeIDPai IS NOT NULL",
        "SELECT COUNT(*) FROM AreaAtividadeCHAGenerico l JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
        "WHERE a.FamiliaID = :F AND l.AreaAtividadeCHAGenericoIDPai IS NOT NULL"};
    for (const char* sql : proprias) EXPECT_EQ(conta(u(sql), f), 0) << sql;
    // The family that was duplicated is left as it was.
    EXPECT_EQ(c().scalar(u("SELECT Familia FROM Familia WHERE FamiliaID = :F"), {{u("F"), tomada}}).toString(), u("Minha versão"));
    EXPECT_EQ(conta(u("SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :F"), {{u("F"), tomada}}), 406);

    // Only a family of the company copied from a template can be duplicated; nothing is written otherwise.
    const qint64 familias = conta(u("SELECT COUNT(*) FROM Familia"));
    const qint64 propria = testdata::familia(c(), empresa).cria();
    // `propria` has no template parent. The next call fails for another reason: the family has
    // one, but belongs to a different company than the one passed.
    EXPECT_THROW(duplicaFamilia(c(), int(propria), empresa), DatabaseError);
    EXPECT_THROW(duplicaFamilia(c(), tomada, outra), DatabaseError);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Familia")), familias + 1);
    // The refused calls must not leave a transaction open either, or later writes on this
    // connection would end up inside it.
    EXPECT_EQ(c().transactionDepth(), 0);
}

// Linking teams to a position is all or none: a team linked meanwhile fails
// the batch and leaves the other teams unlinked.
TEST_P(OcupacaoDados, LinkingTeamsToAPositionIsAllOrNone) {
    const qint64 familia = testdata::familia(c(), empresa).nome(u("Vendas")).cria();
    const int cargo = int(testdata::cargo(c(), empresa, familia).nome(u("Vendedor")).cria());
    const qint64 a = testdata::equipe(c(), empresa).nome(u("Loja A")).cria();
    const qint64 b = testdata::equipe(c(), empresa).nome(u("Loja B")).cria();
    const qint64 d = testdata::equipe(c(), empresa).nome(u("Loja D")).cria();
    const QString sql = u("SELECT COUNT(*) FROM EquipeTitulo WHERE TituloID = :t");

    // The return value is the number of teams linked. An empty list, tried below, gives 0 and is
    // not an error.
    EXPECT_EQ(vinculaEquipesCargo(c(), cargo, {a, b}), 2);
    EXPECT_EQ(conta(sql, {{u("t"), cargo}}), 2);
    EXPECT_EQ(vinculaEquipesCargo(c(), cargo, {}), 0);

    // The new team stands before the one already linked. Had its link been written before the
    // failure and not undone, the two counts below would show it.
    EXPECT_ANY_THROW(vinculaEquipesCargo(c(), cargo, {d, a}));
    EXPECT_EQ(conta(sql, {{u("t"), cargo}}), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeTitulo WHERE EquipeID = :e"), {{u("e"), d}}), 0);
}

TEST_P(OcupacaoDados, TwoUsersDuplicatingAtOnceEachGetTheirOwnCopy) {
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "two writers at once need the server";
    // The parent id is written by hand on the next line, because duplicaFamilia() refuses a family
    // without one. The test above marks the template as Matriz before taking it over instead.
    const int tomada = ExportarCargosFuncoes(c(), 405, empresa, true);
    c().execute(u("UPDATE Familia SET FamiliaIDPai = 405 WHERE FamiliaID = :F"), {{u("F"), tomada}});
    const qint64 cargosModelo = conta(u("SELECT COUNT(*) FROM Titulo WHERE FamiliaID = 405"));

    // A second connection with a name of its own and the same settings plays the other user on the
    // same database.
    SqlConnection outraEstacao(u("outraEstacao"));
    outraEstacao.setSettings(db->settings());
    outraEstacao.open();
    // The other user's copy is still open (not committed) while this one runs to the end.
    outraEstacao.begin();
    const int dele = duplicaFamilia(outraEstacao, tomada, empresa);
    // Both calls run on one thread and the other transaction commits only afterwards. If this copy
    // had to wait for a lock held by that transaction, the test would never get to the commit.
    const int minha = duplicaFamilia(c(), tomada, empresa);
    // From here on the other user's rows can be read through c(), which the checks below do for
    // both copies.
    outraEstacao.commit();
    outraEstacao.close();

    EXPECT_NE(dele, minha);
    for (int f : {dele, minha}) {
        const QVariantMap p{{u("F"), f}};
        EXPECT_TRUE(c().scalar(u("SELECT Familia FROM Familia WHERE FamiliaID = :F"), p).toString().endsWith(u(" (Novo*)")));
        EXPECT_EQ(conta(u("SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :F"), p), 405);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :F"), p), cargosModelo);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :F AND TituloIDPai IS NOT NULL"), p), 0);
    }
    // Nobody else's family was renamed.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Familia WHERE Familia LIKE '%(Novo*)%'")), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, OcupacaoDados, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

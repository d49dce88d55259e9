// The sign-in, account and access-group rules without their windows: which
// account a login and password open, the sign-in log written once and then
// updated, the own-password change, the order of the refusals of an account
// deletion and the deletion of a group.

#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_text.h"
#include "shell/consultasAcesso.h"
#include "testdata.h"
#include "schemacheck.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using Motivo = talvane::shell::RecusaExclusaoUsuario::Motivo;

namespace {

// Gives each test a database of its own on the engine under test, with one company and one access
// group, and calls the shell functions directly on its connection. Accounts made by conta() all
// belong to that company and group, so tests differ only in logins, passwords and the rows they
// add.
class ConsultasAcesso : public ::testing::TestWithParam<Engine> {
protected:
    // The company comes first because the group is created under its ID.
    void SetUp() override {
        empresa = db.createCompany(QStringLiteral("Acme"));
        grupo = int(testdata::grupoAcesso(c(), empresa).nome(QStringLiteral("RH")).cria());
    }
    SqlConnection& c() { return db.conn(); }
    // Creates a person and then the account that refers to it, and returns the account's ID. The
    // password is stored hashed, so a test can check it only through the functions under test.
    int conta(const QString& email, const QString& senha, const QString& nome = QStringLiteral("Pessoa")) {
        const int p = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        return int(testdata::usuario(c(), empresa, p, grupo).nome(nome).email(email).senha(HashSenha(senha)).cria());
    }
    QVariant lido(const QString& sql, const QVariantMap& p = {}) { return c().scalar(sql, p); }

    TestDatabase db{GetParam()};
    int empresa = 0, grupo = 0;
};

// The login alone may match two accounts, so the password has to decide between them. The cases
// also cover a wrong password and an unknown login.
TEST_P(ConsultasAcesso, SignInOpensTheAccountWhosePasswordVerifies) {
    // An old database may hold the same login in two letter cases: each
    // password opens its own account, whatever case is typed.
    const int ana = conta(QStringLiteral("ana@acme.com"), QStringLiteral("senha-da-ana"), QStringLiteral("Ana"));
    const int outra = conta(QStringLiteral("ANA@acme.com"), QStringLiteral("outra-senha"), QStringLiteral("Ana Maria"));
    // Has the same password as Ana, so a search that went by password without holding to the login
    // could return this account.
    conta(QStringLiteral("bruno@acme.com"), QStringLiteral("senha-da-ana"));
    struct Caso {
        const char* email;
        const char* senha;
        int esperado;   // 0: none
    };
    for (const Caso& k : {Caso{"ana@acme.com", "senha-da-ana", ana}, Caso{"Ana@Acme.com", "outra-senha", outra},
                          Caso{"ANA@ACME.COM", "senha-da-ana", ana}, Caso{"ana@acme.com", "Senha-da-ana", 0},
                          Caso{"ninguem@acme.com", "senha-da-ana", 0}}) {
        SCOPED_TRACE(std::string(k.email) + " / " + k.senha);
        const auto achada = shell::procuraContaEntrada(c(), QString::fromLatin1(k.email), QString::fromLatin1(k.senha));
        // An ASSERT, because the lines below read through the optional; cases that expect no
        // account stop at the next line.
        ASSERT_EQ(achada.has_value(), k.esperado != 0);
        if (!achada) continue;
        EXPECT_EQ(achada->usuarioID, k.esperado);
        EXPECT_EQ(achada->empresaID, empresa);
        EXPECT_EQ(achada->grupoAcessoID, grupo);
        EXPECT_EQ(achada->nomeFantasia, QStringLiteral("Acme"));
        EXPECT_EQ(achada->nome, k.esperado == ana ? QStringLiteral("Ana") : QStringLiteral("Ana Maria"));
    }
}

// The first call for an account inserts its row and later calls change that same row. The last
// access stays NULL until the second sign-in.
TEST_P(ConsultasAcesso, SignInLogIsWrittenOnceThenUpdated) {
    const int ana = conta(QStringLiteral("ana@acme.com"), QStringLiteral("x1234"));
    const int bruno = conta(QStringLiteral("bruno@acme.com"), QStringLiteral("x1234"));
    // Bruno's row is written before Ana's so that an update which forgot to filter by account
    // would alter it, which the end of the test would reveal.
    shell::gravaLogAcesso(c(), empresa, bruno, QStringLiteral("1.0"), 3);
    // Returns the opened query with its columns by position: 0 is the version, 1 the update
    // number, 2 the last access.
    const auto linha = [&](int u) {
        SqlQuery q(&c(), QStringLiteral("SELECT VersaoAplicativo, VersaoUpdate, ultimoAcesso FROM LogAcesso "
                                        "WHERE EmpresaID = :e AND UsuarioID = :u"));
        q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("u"), u).open();
        return q;
    };
    shell::gravaLogAcesso(c(), empresa, ana, QStringLiteral("1.0"), 3);
    {
        SqlQuery q = linha(ana);
        ASSERT_FALSE(q.eof());
        EXPECT_TRUE(q.value(2).isNull());   // the first sign-in leaves the last access empty
    }
    // Both version values differ from the first call, so a row left unchanged can't pass for an
    // updated one.
    shell::gravaLogAcesso(c(), empresa, ana, QStringLiteral("2.5"), 7);
    {
        SqlQuery q = linha(ana);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("2.5"));
        EXPECT_EQ(q.value(1).toInt(), 7);
        EXPECT_FALSE(q.value(2).isNull());
    }
    // One row after two sign-ins: the second must not have been added beside the first.
    EXPECT_EQ(lido(QStringLiteral("SELECT COUNT(*) FROM LogAcesso WHERE UsuarioID = :u"), {{QStringLiteral("u"), ana}}).toInt(), 1);
    SqlQuery q = linha(bruno);   // another account's row is left as it was
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1.0"));
    EXPECT_TRUE(q.value(2).isNull());
}

// Checks a password, replaces it and checks again, with the account addressed by ID and no login
// involved.
TEST_P(ConsultasAcesso, OwnPasswordIsCheckedAndReplaced) {
    const int ana = conta(QStringLiteral("ana@acme.com"), QStringLiteral("antiga"));
    EXPECT_TRUE(shell::confereSenhaAtual(c(), ana, QStringLiteral("antiga")));
    // Differs from the stored password only in its capital letter.
    EXPECT_FALSE(shell::confereSenhaAtual(c(), ana, QStringLiteral("Antiga")));
    // With a single account in the database, its ID plus 100 belongs to nobody; the check answers
    // false here, whereas the change below throws.
    EXPECT_FALSE(shell::confereSenhaAtual(c(), ana + 100, QStringLiteral("antiga")));   // no account
    shell::gravaNovaSenha(c(), ana, QStringLiteral("nova-senha"));
    EXPECT_TRUE(shell::confereSenhaAtual(c(), ana, QStringLiteral("nova-senha")));
    // The old password must stop working, not just the new one start.
    EXPECT_FALSE(shell::confereSenhaAtual(c(), ana, QStringLiteral("antiga")));
    // A missing account is an error, not a success.
    EXPECT_THROW(shell::gravaNovaSenha(c(), ana + 100, QStringLiteral("nova-senha")), DatabaseError);
}

// The accounts are built so that several reasons apply at once, and the reason returned shows
// which is tested first: a validated profile, then a rejected person, then being the signed-in
// user.
TEST_P(ConsultasAcesso, DeletionRefusalsComeInOrder) {
    // Bruno validated an ideal profile and rejected a person; Carla rejected a
    // person; Davi only signed in (his log goes with the account).
    const int bruno = conta(QStringLiteral("bruno@acme.com"), QStringLiteral("x1234"));
    const int carla = conta(QStringLiteral("carla@acme.com"), QStringLiteral("x1234"));
    const int davi = conta(QStringLiteral("davi@acme.com"), QStringLiteral("x1234"));
    testdata::linha(c(), QStringLiteral("AreaAtividadePerfilIdeal"))
        .com(QStringLiteral("EmpresaID"), empresa)
        .com(QStringLiteral("UsuarioIDValidado"), bruno)
        .cria();
    // Bruno gets a rejection on top of his profile; without it his case would not show that the
    // profile comes first.
    for (int u : {bruno, carla})
        testdata::pessoa(c(), empresa).rejeitado(true).com(QStringLiteral("UsuarioID"), u).cria();
    // A sign-in log row alone must not block a deletion; Davi's last two cases expect no refusal
    // in spite of it.
    shell::gravaLogAcesso(c(), empresa, davi, QStringLiteral("1.0"), 0);
    struct Caso {
        const char* nome;
        int usuario;
        int conectado;
        Motivo motivo;
    };
    // Bruno, signed in as himself, meets all three reasons and gets the first; Carla meets two and
    // gets the rejection. Davi is refused only while he is the one signed in: with Bruno
    // connected, or with 0 for nobody, the answer is Nenhum.
    for (const Caso& k : {Caso{"profile before rejection and sign-in", bruno, bruno, Motivo::ValidouPerfilIdeal},
                          Caso{"rejection before sign-in", carla, carla, Motivo::RecusouColaborador},
                          Caso{"signed in", davi, davi, Motivo::Conectado},
                          Caso{"another user signed in", davi, bruno, Motivo::Nenhum},
                          Caso{"nobody signed in", davi, 0, Motivo::Nenhum}}) {
        SCOPED_TRACE(k.nome);
        const shell::RecusaExclusaoUsuario r = shell::recusaExclusaoUsuario(c(), k.usuario, k.conectado);
        EXPECT_EQ(r.motivo, k.motivo);
        // Must hold in all five cases, refused or not.
        EXPECT_TRUE(r.tabela.isEmpty());
    }
}

// Two groups are given a level for each item and then deleted: one holds an account and must stay
// as it was, the other is empty and must go together with its levels.
TEST_P(ConsultasAcesso, GroupWithAccountsIsKeptAndAnEmptyOneGoesWithItsLevels) {
    conta(QStringLiteral("ana@acme.com"), QStringLiteral("x1234"));
    const int vazio = int(testdata::grupoAcesso(c(), empresa).nome(QStringLiteral("Vazio")).cria());
    for (int g : {grupo, vazio}) shell::completaItensGrupo(c(), g);
    const auto niveis = [&](int g) {
        return lido(QStringLiteral("SELECT COUNT(*) FROM GrupoAcessoItem WHERE GrupoAcessoID = :g"), {{QStringLiteral("g"), g}})
            .toInt();
    };
    const int itens = lido(QStringLiteral("SELECT COUNT(*) FROM Item")).toInt();
    // With no items in the database, the comparisons below would pass as 0 = 0.
    ASSERT_GT(itens, 0);
    EXPECT_EQ(niveis(vazio), itens);
    shell::completaItensGrupo(c(), vazio);   // nothing lacking: nothing added
    EXPECT_EQ(niveis(vazio), itens);

    // The refusal is a false return, not an exception, and the next check shows that no levels
    // were removed on the way to it.
    EXPECT_FALSE(shell::excluiGrupoAcesso(c(), grupo));
    EXPECT_EQ(niveis(grupo), itens);
    EXPECT_TRUE(shell::excluiGrupoAcesso(c(), vazio));
    EXPECT_EQ(niveis(vazio), 0);
    // Both groups are looked up and one is left, which shows that the refused one is still there
    // and the empty one is gone.
    EXPECT_EQ(lido(QStringLiteral("SELECT COUNT(*) FROM GrupoAcesso WHERE GrupoAcessoID IN (:a, :b)"),
                   {{QStringLiteral("a"), grupo}, {QStringLiteral("b"), vazio}})
                  .toInt(),
              1);
    // Neither the refused nor the completed deletion may leave a transaction open.
    EXPECT_EQ(c().transactionDepth(), 0);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ConsultasAcesso, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

// The offline copy: a small company copied twice into a local database (SQLite
// and, with a server, PostgreSQL), changed, removed and null-valued rows
// arriving, users without password hashes and rewritten when they change, one
// transaction per table, the stop on a missing local table, the refusal of the
// central database as the target, and removals limited to rows a copy wrote,
// which take a company copied earlier out of the copy.

#include "core/data/sqlquery.h"
#include "shell/offlinetables.h"
#include "shell/udmOff.h"
#include "schemacheck.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/scriptedmessages.h"
#include "testdata.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::countRows;
using talvane::test::dm;

namespace {

qint64 insere(SqlConnection& c, const QString& sql, const QVariantMap& p) {
    SqlQuery q(&c, sql);
    for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    return q.lastInsertId();
}

class CopiaOffline : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        central = std::make_unique<TestDatabase>();
        local = std::make_unique<TestDatabase>(GetParam(), false);
        empresa = central->createCompany(QStringLiteral("Empresa Teste"));
        outra = central->createCompany(QStringLiteral("Outra"));
        preencheCentral();
        central->conn().forceClose();
        modulo = std::make_unique<Tdm>(central->settings(), ConnectionSettings{Engine::MySQL});
        dm = modulo.get();
        dm->EmpresaID = empresa;
        off = std::make_unique<TdmOff>(dm->sessao);
        dm->sessao.modulos.guarda(off.get());
        off->sqlConOffline->setSettings(local->settings());
        for (const QString& s : offline::scriptsTabelasLocais(GetParam())) offline::executaScript(*off->sqlConOffline, s);
    }
    void TearDown() override {
        off.reset();
        modulo.reset();
    }

    SqlConnection& cen() { return *dm->sqlConnMSSQL; }
    SqlConnection& loc() { return *off->sqlConOffline; }

    int pessoa(int emp, const QString& nome) {
        return int(testdata::pessoa(central->conn(), emp)
                       .nome(nome)
                       .apelido(nome.left(3))
                       .rejeitado(false)
                       .nascimento(QDate(1990, 5, 17))
                       .cria());
    }

    void preencheCentral() {
        SqlConnection& c = central->conn();
        // One city of each state instead of the country's 5,571: the copy
        // writes them one row at a time, the same path for 27 as for
        // thousands, and on a server the whole list cost 1.6 s per copy.
        c.execute(QStringLiteral("DELETE FROM Cidade WHERE CidadeID NOT IN (SELECT MIN(CidadeID) FROM Cidade GROUP BY EstadoID)"));
        for (int i = 0; i < 3; ++i) pessoas << pessoa(empresa, QStringLiteral("Pessoa %1").arg(i));
        alheia = pessoa(outra, QStringLiteral("De outra empresa"));
        for (int p : pessoas) {
            testdata::vinculo(c, empresa, p).tipo(QStringLiteral("A")).ativo(true).cria();
            testdata::analise(c, empresa, p)
                .fatores(QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("-"))
                .com(QStringLiteral("IF_A"), 12.5)
                .com(QStringLiteral("ECP"), 3)
                .realizadaEm(QDateTime(QDate(2021, 3, 4), QTime(10, 11, 12, 345)))
                .cria();
        }
        equipe = int(testdata::equipe(c, empresa).nome(QStringLiteral("Vendas")).cria());
        for (int p : pessoas) testdata::membro(c, equipe, p).cria();
        const qint64 grupo = testdata::grupoAcesso(c, empresa).nome(QStringLiteral("Todos")).cria();
        usuario = int(testdata::usuario(c, empresa, pessoas[0], grupo)
                          .nome(QStringLiteral("Ana"))
                          .email(QStringLiteral("ana@x.com"))
                          .senha(QStringLiteral("$argon2id$hash"))
                          .criadoEm(QDate(2022, 2, 2))
                          .ativo(true)
                          .diretor(false)
                          .cria());
        c.execute(QStringLiteral("INSERT INTO prjContato (Tipo) VALUES ('Telefone')"));
        c.execute(QStringLiteral("INSERT INTO prjContato (Tipo) VALUES ('E-mail')"));
        c.execute(QStringLiteral("DELETE FROM prjContato WHERE Tipo = 'Telefone'"));  // keys with a gap
    }

    // Runs every copier in the wizard's order; returns the rows written.
    int copiaTudo() {
        int escritas = 0;
        for (const auto& t : offline::tabelasOffline()) escritas += off->Atualiza(t.tabela).escritas();
        return escritas;
    }

    std::unique_ptr<TestDatabase> central, local;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmOff> off;
    int empresa = 0, outra = 0, alheia = 0, equipe = 0, usuario = 0;
    QList<int> pessoas;
};

TEST_P(CopiaOffline, CopiesTheCompanyAndASecondRunWritesNothing) {
    EXPECT_GT(copiaTudo(), 0);
    EXPECT_EQ(countRows(loc(), "Colaborador"), 3);   // the other company's person stays out
    EXPECT_EQ(countRows(loc(), "ColaboradorAdmissaoRescisao"), 3);
    EXPECT_EQ(countRows(loc(), "HistoricoAPR"), 3);
    EXPECT_EQ(countRows(loc(), "EquipeMembro"), 3);
    EXPECT_EQ(countRows(loc(), "Empresa"), 1);
    EXPECT_EQ(countRows(loc(), "Estado"), cen().scalar("SELECT COUNT(*) FROM Estado").toInt());
    EXPECT_EQ(loc().scalar("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P", {{"P", alheia}}).toInt(), 0);
    // Keys are the central ones, also in the identity column of prjContato.
    EXPECT_EQ(loc().scalar("SELECT prjContatoID FROM prjContato").toInt(),
              cen().scalar("SELECT prjContatoID FROM prjContato").toInt());
    // The user arrives without the password hash: the column is never written.
    EXPECT_EQ(loc().scalar("SELECT Email FROM Usuario WHERE UsuarioID = :U", {{"U", usuario}}).toString(), "ana@x.com");
    EXPECT_TRUE(loc().scalar("SELECT Senha FROM Usuario WHERE UsuarioID = :U", {{"U", usuario}}).isNull());
    // Milliseconds of the analysis time survive.
    EXPECT_EQ(loc().scalar("SELECT RealizadoEm FROM HistoricoAPR WHERE ColaboradorID = :P", {{"P", pessoas[0]}})
                  .toDateTime().time().msec(), 345);

    // Nothing changed: the second copy writes nothing at all.
    EXPECT_EQ(copiaTudo(), 0);
    if (GetParam() == Engine::PostgreSQL) {
        // The projects program can still add contacts after the explicit keys.
        loc().execute("INSERT INTO prjContato (Tipo) VALUES ('Fax')");
        EXPECT_EQ(countRows(loc(), "prjContato"), 2);
    }
}

TEST_P(CopiaOffline, ChangedRemovedAndNullRowsArrive) {
    copiaTudo();
    SqlConnection& c = cen();
    // Changed: a name; a null text, date and Boolean.
    c.execute("UPDATE Colaborador SET Nome = 'Pessoa Renomeada' WHERE ColaboradorID = :P", {{"P", pessoas[1]}});
    c.execute("UPDATE Colaborador SET Apelido = NULL, DataNascimento = NULL, Rejeitado = NULL WHERE ColaboradorID = :P",
              {{"P", pessoas[2]}});
    // Removed: the first person with the rows that hang on it.
    c.execute("DELETE FROM HistoricoAPR WHERE ColaboradorID = :P", {{"P", pessoas[0]}});
    c.execute("UPDATE Usuario SET Ativo = FALSE WHERE UsuarioID = :U", {{"U", usuario}});
    // Analyses: a new time of day alone is no change, a new day is.
    c.execute("UPDATE HistoricoAPR SET RealizadoEm = :R WHERE ColaboradorID = :P",
              {{"R", QDateTime(QDate(2021, 3, 4), QTime(18, 0))}, {"P", pessoas[1]}});
    c.execute("UPDATE HistoricoAPR SET RealizadoEm = :R WHERE ColaboradorID = :P",
              {{"R", QDateTime(QDate(2021, 3, 5), QTime(9, 30, 0, 250))}, {"P", pessoas[2]}});
    // Mark the local rows so a rewrite shows.
    loc().execute("UPDATE HistoricoAPR SET ECP = 99");
    c.execute("DELETE FROM EquipeMembro WHERE ColaboradorID = :P", {{"P", pessoas[0]}});
    c.execute("DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :P", {{"P", pessoas[0]}});
    c.execute("UPDATE Usuario SET ColaboradorID = :Q WHERE UsuarioID = :U", {{"Q", pessoas[1]}, {"U", usuario}});
    c.execute("DELETE FROM Colaborador WHERE ColaboradorID = :P", {{"P", pessoas[0]}});

    const auto r = off->AtualizaColaborador();
    EXPECT_EQ(r.alteradas, 2);
    EXPECT_EQ(r.removidas, 1);
    EXPECT_EQ(loc().scalar("SELECT Nome FROM Colaborador WHERE ColaboradorID = :P", {{"P", pessoas[1]}}).toString(),
              "Pessoa Renomeada");
    SqlQuery q(&loc(), "SELECT Apelido, DataNascimento, Rejeitado FROM Colaborador WHERE ColaboradorID = :P");
    q.bind("P", pessoas[2]).open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_FALSE(q.value("Apelido").isNull());
    EXPECT_EQ(q.value("Apelido").toString(), QString());     // null text arrives empty
    EXPECT_TRUE(q.value("DataNascimento").isNull());         // null date stays null
    EXPECT_FALSE(q.value("Rejeitado").isNull());
    EXPECT_FALSE(q.value("Rejeitado").toBool());             // null Boolean arrives false
    // The removed person took its analyses, employment rows and team rows along;
    // its user keeps the row with no person.
    for (const char* t : {"HistoricoAPR", "ColaboradorAdmissaoRescisao", "EquipeMembro"})
        EXPECT_EQ(loc().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ColaboradorID = :P").arg(t), {{"P", pessoas[0]}})
                      .toInt(), 0) << t;
    EXPECT_TRUE(loc().scalar("SELECT ColaboradorID FROM Usuario WHERE UsuarioID = :U", {{"U", usuario}}).isNull());

    const auto h = off->AtualizaHistoricoAPR();
    EXPECT_EQ(h.alteradas, 2);   // both rows differ in ECP; only the second in its date
    EXPECT_EQ(loc().scalar("SELECT RealizadoEm FROM HistoricoAPR WHERE ColaboradorID = :P", {{"P", pessoas[1]}})
                  .toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(10, 11, 12, 345)));
    EXPECT_EQ(loc().scalar("SELECT RealizadoEm FROM HistoricoAPR WHERE ColaboradorID = :P", {{"P", pessoas[2]}})
                  .toDateTime(), QDateTime(QDate(2021, 3, 5), QTime(9, 30, 0, 250)));
    EXPECT_EQ(off->AtualizaHistoricoAPR().escritas(), 0);

    // A deactivated user is rewritten in the copy.
    EXPECT_EQ(off->AtualizaUsuario().alteradas, 1);
    SqlQuery u(&loc(), "SELECT Ativo, ColaboradorID FROM Usuario WHERE UsuarioID = :U");
    u.bind("U", usuario).open();
    EXPECT_FALSE(u.value("Ativo").toBool());
    EXPECT_EQ(u.value("ColaboradorID").toInt(), pessoas[1]);
}

// A removed row's note goes with it, whether the copy removed the row or a
// dependent statement did (a person's team rows): the note of a key of one
// number and of a pair, each found again by its text.
TEST_P(CopiaOffline, TheNotesOfRemovedRowsGoWithThem) {
    copiaTudo();
    auto notas = [&](const char* tabela, const QString& chave) {
        return loc()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Tabela = :T AND Chave = :C").arg(offline::kTabelaRegistroCopia),
                    {{"T", QString::fromLatin1(tabela)}, {"C", chave}})
            .toInt();
    };
    const QString pessoa = QString::number(pessoas[0]);
    const QString membro = QString::number(equipe) + QChar(0x1f) + pessoa + QChar(0x1f);
    ASSERT_EQ(notas("Colaborador", pessoa), 1);
    ASSERT_EQ(notas("EquipeMembro", membro), 1);

    SqlConnection& c = cen();
    c.execute("UPDATE Usuario SET ColaboradorID = :Q WHERE UsuarioID = :U", {{"Q", pessoas[1]}, {"U", usuario}});
    for (const char* t : {"HistoricoAPR", "EquipeMembro", "ColaboradorAdmissaoRescisao", "Colaborador"})
        c.execute(QStringLiteral("DELETE FROM %1 WHERE ColaboradorID = :P").arg(t), {{"P", pessoas[0]}});
    EXPECT_GT(copiaTudo(), 0);
    EXPECT_EQ(notas("Colaborador", pessoa), 0);
    EXPECT_EQ(notas("EquipeMembro", membro), 0);
    EXPECT_EQ(notas("Colaborador", QString::number(pessoas[1])), 1);
    EXPECT_EQ(copiaTudo(), 0);
}

TEST_P(CopiaOffline, RowsTheCopyDidNotWriteStay) {
    // The local database holds what others wrote: a password the projects
    // program keeps, a person of another company, an item and a contact of its own.
    copiaTudo();
    loc().execute("UPDATE Usuario SET Senha = 'local'");
    loc().execute("INSERT INTO Colaborador (ColaboradorID, EmpresaID, Nome) VALUES (:P, :E, 'Antiga')",
                  {{"P", alheia}, {"E", outra}});
    loc().execute("INSERT INTO Item (ItemID, TipoSys, Nome) VALUES (900001, 'X', 'itemDoProjeto')");
    loc().execute("INSERT INTO prjContato (prjContatoID, Tipo) VALUES (900002, 'Fax')");
    cen().execute("UPDATE Usuario SET Nome = 'Ana Maria' WHERE UsuarioID = :U", {{"U", usuario}});
    EXPECT_EQ(off->AtualizaUsuario().alteradas, 1);
    EXPECT_EQ(loc().scalar("SELECT Senha FROM Usuario").toString(), "local");
    EXPECT_EQ(off->AtualizaColaborador().removidas, 0);
    EXPECT_EQ(off->AtualizaItem().removidas, 0);
    EXPECT_EQ(off->AtualizaprjContato().removidas, 0);
    EXPECT_EQ(loc().scalar("SELECT Nome FROM Colaborador WHERE ColaboradorID = :P", {{"P", alheia}}).toString(), "Antiga");
    EXPECT_EQ(countRows(loc(), "Item WHERE ItemID = 900001"), 1);
    EXPECT_EQ(countRows(loc(), "prjContato WHERE prjContatoID = 900002"), 1);

    // The other company's copy takes the typed row with a central key as its
    // own (rewritten from the central row), so it leaves once the central
    // database drops it.
    dm->EmpresaID = outra;
    const auto r = off->AtualizaColaborador();
    EXPECT_EQ(r.alteradas, 1);
    EXPECT_EQ(r.removidas, 3);   // the first company's people, copied before
    EXPECT_EQ(loc().scalar("SELECT Nome FROM Colaborador WHERE ColaboradorID = :P", {{"P", alheia}}).toString(),
              "De outra empresa");
    cen().execute("DELETE FROM Colaborador WHERE ColaboradorID = :P", {{"P", alheia}});
    EXPECT_EQ(off->AtualizaColaborador().removidas, 1);
    EXPECT_EQ(countRows(loc(), "Colaborador"), 0);
}

TEST_P(CopiaOffline, ACompanyCopiedEarlierLeavesTheCopyWhenAnotherIsCopied) {
    // The other company's person with an employment row, an analysis and a team.
    testdata::vinculo(cen(), outra, alheia).tipo(QStringLiteral("A")).ativo(true).cria();
    testdata::analise(cen(), outra, alheia).cria();
    const int equipeOutra = int(testdata::equipe(cen(), outra).nome(QStringLiteral("Compras")).cria());
    testdata::membro(cen(), equipeOutra, alheia).cria();
    const auto daOutra = [&] {
        return countRows(loc(), QStringLiteral("Colaborador WHERE EmpresaID = %1").arg(outra)) +
               countRows(loc(), QStringLiteral("ColaboradorAdmissaoRescisao WHERE EmpresaID = %1").arg(outra)) +
               countRows(loc(), QStringLiteral("HistoricoAPR WHERE EmpresaID = %1").arg(outra)) +
               countRows(loc(), QStringLiteral("Equipe WHERE EmpresaID = %1").arg(outra)) +
               countRows(loc(), QStringLiteral("EquipeMembro WHERE EquipeID = %1").arg(equipeOutra));
    };
    const auto daEmpresa = [&] { return countRows(loc(), QStringLiteral("Colaborador WHERE EmpresaID = %1").arg(empresa)); };

    dm->EmpresaID = outra;
    copiaTudo();
    ASSERT_EQ(daOutra(), 5);
    ASSERT_EQ(daEmpresa(), 0);
    // A person the projects program typed into the copy is no copied row.
    loc().execute("INSERT INTO Colaborador (ColaboradorID, EmpresaID, Nome) VALUES (900003, :E, 'Do projeto')",
                  {{"E", outra}});

    // The signed-in company's copy leaves none of the other company's people
    // on this machine, with everything hanging on them; the typed row stays.
    dm->EmpresaID = empresa;
    copiaTudo();
    EXPECT_EQ(daOutra(), 1);
    EXPECT_EQ(countRows(loc(), "Colaborador WHERE ColaboradorID = 900003"), 1);
    EXPECT_EQ(daEmpresa(), 3);
    EXPECT_EQ(countRows(loc(), "HistoricoAPR"), 3);
    EXPECT_EQ(countRows(loc(), "EquipeMembro"), 3);
    EXPECT_EQ(copiaTudo(), 0);

    // And the reverse.
    dm->EmpresaID = outra;
    copiaTudo();
    EXPECT_EQ(daOutra(), 6);
    EXPECT_EQ(daEmpresa(), 0);
    EXPECT_EQ(countRows(loc(), "HistoricoAPR"), 1);
    EXPECT_EQ(countRows(loc(), "EquipeMembro"), 1);
}

// The central database itself, or any database holding its schema, is
// refused as the target before anything is written: the users' passwords,
// other companies' rows and the client's own items stay as they were.
TEST_P(CopiaOffline, TheCentralDatabaseIsRefusedAsTheTarget) {
    auto fotografia = [&] {
        QStringList s;
        for (const char* sql : {"SELECT UsuarioID, Senha FROM Usuario ORDER BY UsuarioID",
                                "SELECT ColaboradorID, EmpresaID, Nome FROM Colaborador ORDER BY ColaboradorID",
                                "SELECT ItemID, TipoSys, Nome FROM Item ORDER BY ItemID",
                                "SELECT EstadoID, Estado FROM Estado ORDER BY EstadoID"}) {
            SqlQuery q(&cen(), QString::fromLatin1(sql));
            q.open();
            for (const auto& l : q.rows()) {
                QStringList linha;
                for (const QVariant& v : l) linha << v.toString();
                s << linha.join('|');
            }
        }
        return s;
    };
    const QStringList antes = fotografia();
    ASSERT_TRUE(antes.contains(QStringLiteral("%1|$argon2id$hash").arg(usuario)));

    ConnectionSettings mesmo = central->settings();
    struct Alvo { const char* nome; ConnectionSettings s; };
    QList<Alvo> alvos{{"the same settings", mesmo}};
    if (mesmo.engine == Engine::SQLite) {          // the central engine, whatever the local one
        ConnectionSettings outroCaminho = mesmo;   // the same file by another path
        const QFileInfo fi(mesmo.database);
        outroCaminho.database = fi.absolutePath() + "/./" + fi.fileName();
        alvos.append({"another path", outroCaminho});
    } else {
        ConnectionSettings outroNome = mesmo;     // the same server by another name
        outroNome.host = mesmo.host == "127.0.0.1" ? "localhost" : "127.0.0.1";
        if (!mesmo.host.startsWith('/')) alvos.append({"another host name", outroNome});
    }
    TestDatabase comEsquema(GetParam());          // another database with the central schema
    alvos.append({"a database with the central schema", comEsquema.settings()});

    for (const Alvo& alvo : alvos) {
        SCOPED_TRACE(alvo.nome);
        off->sqlConOffline->setSettings(alvo.s);
        for (const auto& t : offline::tabelasOffline()) EXPECT_THROW(off->Atualiza(t.tabela), offline::DestinoCentral) << t.tabela.toStdString();
        EXPECT_EQ(fotografia(), antes);
    }
    try {
        off->AtualizaUsuario();
        FAIL();
    } catch (const offline::DestinoCentral& e) {
        EXPECT_TRUE(e.message().contains("banco de dados central")) << e.message().toStdString();
    }
}

TEST_P(CopiaOffline, ARefusedUserIsSkippedAndTheOthersStillArrive) {
    // A local user of the projects program already holds Ana's e-mail, and the
    // local table keeps e-mails unique: Ana's insert is refused, Bia's is not.
    loc().execute("CREATE UNIQUE INDEX ixEmailUnico ON Usuario (Email)");
    loc().execute("INSERT INTO Usuario (UsuarioID, EmpresaID, Nome, Email) VALUES (:U, :E, 'Local', 'ana@x.com')",
                  {{"U", usuario + 1000}, {"E", empresa}});
    const int bia = int(insere(cen(), "INSERT INTO Usuario (EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, Senha, "
                                      "Ativo, Diretor) SELECT EmpresaID, :P, GrupoAcessoID, 'Bia', 'bia@x.com', 'h', TRUE, "
                                      "FALSE FROM Usuario WHERE UsuarioID = :U",
                               {{"P", pessoas[1]}, {"U", usuario}}));
    const auto r = off->AtualizaUsuario();
    EXPECT_EQ(r.inseridas, 1);
    EXPECT_EQ(loc().scalar("SELECT COUNT(*) FROM Usuario WHERE UsuarioID = :U", {{"U", usuario}}).toInt(), 0);
    EXPECT_EQ(loc().scalar("SELECT Nome FROM Usuario WHERE UsuarioID = :U", {{"U", bia}}).toString(), "Bia");
    EXPECT_EQ(countRows(loc(), "Usuario"), 2);
    EXPECT_EQ(loc().transactionDepth(), 0);
}

TEST_P(CopiaOffline, AFailureLeavesTheLocalTableAsItWas) {
    copiaTudo();
    cen().execute("UPDATE Colaborador SET Nome = 'Mesmo Nome' WHERE ColaboradorID <> :P", {{"P", alheia}});
    pessoa(empresa, QStringLiteral("Nova"));
    // The local table refuses two people of the same name: the copy fails midway.
    loc().execute("CREATE UNIQUE INDEX ixNomeUnico ON Colaborador (Nome)");
    EXPECT_THROW(off->AtualizaColaborador(), DatabaseError);
    EXPECT_EQ(countRows(loc(), "Colaborador"), 3);
    EXPECT_EQ(loc().scalar("SELECT COUNT(*) FROM Colaborador WHERE Nome = 'Mesmo Nome'").toInt(), 0);
    EXPECT_EQ(loc().transactionDepth(), 0);
}

TEST_P(CopiaOffline, AMissingLocalTableStopsWithItsMessage) {
    ui::ScriptedMessages msgs;
    loc().execute("DROP TABLE HistoricoAPR");
    std::vector<data::Recusa> recusas;
    off->aoRecusar = [&](const data::Recusa& r) { recusas.push_back(r); };
    EXPECT_THROW(off->AtualizaHistoricoAPR(), Abort);
    EXPECT_TRUE(msgs.recorded.isEmpty()); // the module tells, the wizard shows
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas[0].titulo, "Atenção");
    EXPECT_FALSE(recusas[0].alerta);
    EXPECT_EQ(recusas[0].texto, "Impossível atualizar tabelas, poís a tabela \"HistoricoAPR\" não foi encontrada.");
}

TEST_P(CopiaOffline, CityRenamedWithoutAStateIsNotRewritten) {
    off->AtualizaEstado();
    off->AtualizaCidade();
    const int cidade = cen().scalar("SELECT MIN(CidadeID) FROM Cidade").toInt();
    // Same state, new name: rewritten only while the central state id is above 0.
    cen().execute("UPDATE Cidade SET Cidade = 'Nova Cidade' WHERE CidadeID = :C", {{"C", cidade}});
    EXPECT_EQ(off->AtualizaCidade().alteradas, 1);
    loc().execute("UPDATE Cidade SET EstadoID = NULL, Cidade = 'Velha' WHERE CidadeID = :C", {{"C", cidade}});
    cen().execute("UPDATE Cidade SET EstadoID = NULL WHERE CidadeID = :C", {{"C", cidade}});
    EXPECT_EQ(off->AtualizaCidade().alteradas, 0);
    EXPECT_EQ(loc().scalar("SELECT Cidade FROM Cidade WHERE CidadeID = :C", {{"C", cidade}}).toString(), "Velha");
}

// Texts of every character range and pictures with any bytes arrive exactly
// as the central database holds them, and a changed picture is rewritten.
TEST_P(CopiaOffline, TextsAndPicturesArriveByteForByte) {
    const QString nome = QString::fromUtf8("Ação & Cia – 中文 😀");
    QByteArray logo("\x89PNG\r\n\x1a\n", 8);
    logo += QByteArray(3, '\0');
    logo += QByteArray("\xff\xfe\x00\x01", 4);
    cen().execute("UPDATE Empresa SET RazaoSocial = :N, LogoTipo = :L WHERE EmpresaID = :E",
                  {{"N", nome}, {"L", logo}, {"E", empresa}});
    copiaTudo();
    SqlQuery q(&loc(), "SELECT RazaoSocial, LogoTipo FROM Empresa WHERE EmpresaID = :E");
    q.bind("E", empresa).open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value("RazaoSocial").toString(), nome);
    EXPECT_EQ(q.value("LogoTipo").toByteArray(), logo);
    EXPECT_EQ(off->AtualizaEmpresa().escritas(), 0);

    logo[9] = 'x';
    cen().execute("UPDATE Empresa SET LogoTipo = :L WHERE EmpresaID = :E", {{"L", logo}, {"E", empresa}});
    EXPECT_EQ(off->AtualizaEmpresa().alteradas, 1);
    EXPECT_EQ(loc().scalar("SELECT LogoTipo FROM Empresa WHERE EmpresaID = :E", {{"E", empresa}}).toByteArray(), logo);
}

INSTANTIATE_TEST_SUITE_P(Engines, CopiaOffline, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace

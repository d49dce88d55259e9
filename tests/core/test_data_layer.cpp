// The data-access layer on both engines: bound parameters, types that read
// back as written, the client dataset's record cycle and apply by key,
// filters, indexes, events, reconcile and transactions.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/explicafalha.h"
#include "core/data/relogio.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "core/data/padraolike.h"
#include "core/data/textoportugues.h"
#include "shell/schema_all.h"
#include "testdb.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

#include <pwd.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

// A table with one column of each type, defined only in this test binary. It
// is registered once the program runs, before the first test: the schema's
// definitions read globals of other files, which are not yet made while this
// file's own are.
class TabelaDeTipos : public ::testing::Environment {
public:
    void SetUp() override {
        if (feita_) return; // --gtest_repeat sets up again
        feita_ = true;
        talvane::registerAllSchema();
        SchemaRegistry::instance()
            .table("TesteTipos", "tests")
            .comment("One column of each type, for the data layer's tests.")
            .id("TesteTiposID")
            .integer("EmpresaID")
            .text("Nome", 60)
            .notNull()
            .bigint("Grande")
            .floating("Fator")
            .money("Valor")
            .memo("Obs")
            .boolean("Ativo")
            .defaultValue("TRUE")
            .date("Dia")
            .dateTime("Momento")
            .time("Hora")
            .blob("Foto")
            .index({"EmpresaID"});
    }

private:
    bool feita_ = false;
};
[[maybe_unused]] ::testing::Environment* const kTypesTable = ::testing::AddGlobalTestEnvironment(new TabelaDeTipos);

// Date-time texts as the engines and older rows give them become the same
// moment whichever way they are read (the usual forms by hand, the rest by
// the general parsers); malformed or impossible ones are no value.
TEST(DateTimeTexts, EveryFormReadsAsTheSameMoment) {
    const QDateTime m(QDate(2024, 2, 29), QTime(13, 45, 10));
    const struct { const char* text; QDateTime expected; } cases[] = {
        {"2024-02-29 13:45:10", m},
        {"2024-02-29T13:45:10", m},
        {"2024-02-29T13:45:10Z", m},
        {" 2024-02-29 13:45:10 ", m},
        {"2024-02-29 13:45:10.5", m.addMSecs(500)},
        {"2024-02-29 13:45:10.123", m.addMSecs(123)},
        {"2024-02-29 13:45:10.123456", m.addMSecs(123)},
        {"2024-02-29 13:45", QDateTime(QDate(2024, 2, 29), QTime(13, 45))},
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"0999-12-31 23:59:59", QDateTime(QDate(999, 12, 31), QTime(23, 59, 59))},
        {"2023-02-29 10:00:00", QDateTime()},
        {"2024-02-29 13:45:10.", m},
        {"", QDateTime()},
        {"29-02-2024 13:45", QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QVariant v = coerceToFieldType(QVariant(QString::fromLatin1(c.text)), FieldType::DateTime);
        if (!c.expected.isValid()) {
            EXPECT_TRUE(v.isNull());
            continue;
        }
        EXPECT_EQ(v.toDateTime(), c.expected);
        EXPECT_EQ(coerceToFieldType(QVariant(QString::fromLatin1(c.text)), FieldType::Date).toDate(), c.expected.date());
    }
}

// Time texts read as the same time whichever way they come: the forms SQLite
// keeps (by hand), the shorter and longer ones (by the general parsers);
// impossible ones are no value.
TEST(DateTimeTexts, TimeTextsReadAsTheSameTime) {
    const struct { const char* text; QTime expected; } cases[] = {
        {"08:05:00", QTime(8, 5)},
        {"23:59:59", QTime(23, 59, 59)},
        {"08:05:00.250", QTime(8, 5, 0, 250)},
        {" 08:05:07 ", QTime(8, 5, 7)},
        {"08:05", QTime(8, 5)},
        {"8:05", QTime(8, 5)},
        {"2024-02-29 08:05:07", QTime(8, 5, 7)},
        {"24:00:00", QTime()},
        {"08:60:00", QTime()},
        {"08:05:0x", QTime()},
        {"08-05-00", QTime()},
        {"", QTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QVariant v = coerceToFieldType(QVariant(QString::fromLatin1(c.text)), FieldType::Time);
        if (!c.expected.isValid()) {
            EXPECT_TRUE(v.isNull());
        } else {
            EXPECT_EQ(v.toTime(), c.expected);
        }
    }
}

// The servers' and drivers' texts of failures a user meets become a message
// in Portuguese; the original stays for the details; other texts are left alone.
TEST(FailureTexts, KnownFailuresAreExplainedInPortuguese) {
    const struct { const char* text; TipoFalha tipo; } cases[] = {
        {"FATAL:  terminating connection due to administrator command\nserver closed the connection unexpectedly\n"
         "This probably means the server terminated abnormally (57P01)", TipoFalha::ConexaoPerdida},
        {"could not connect to server: Connection refused\n\tIs the server running on host \"127.0.0.1\"", TipoFalha::ConexaoPerdida},
        {"A conexão com o banco de dados foi perdida durante a gravação; nada desta gravação foi salvo.\n\nno connection to the server",
         TipoFalha::ConexaoPerdida},
        {"FATAL:  password authentication failed for user \"rh\" (28P01)", TipoFalha::AcessoRecusado},
        {"ERROR:  canceling statement due to statement timeout (57014)", TipoFalha::TempoEsgotado},
        {"ERROR:  canceling statement due to lock timeout (55P03)", TipoFalha::RegistroBloqueado},
        {"database is locked", TipoFalha::RegistroBloqueado},
        {"ERROR:  deadlock detected\nDETAIL:  Process 1 waits for ShareLock on transaction 2 (40P01)", TipoFalha::GravacaoCruzada},
        {"database or disk is full", TipoFalha::DiscoCheio},
        // The data file's number holds "08006", a lost connection's code.
        {"ERROR:  could not extend file \"base/16384/408006\": No space left on device\nHINT:  Check free disk space. "
         "(53100)", TipoFalha::DiscoCheio},
        {"attempt to write a readonly database", TipoFalha::SomenteLeitura},
        {"ERROR:  cannot execute nextval() in a read-only transaction (25006)", TipoFalha::SomenteLeitura},
        {"ERROR:  must be owner of table schemaversao (42501)", TipoFalha::SemPermissao},
        {"ERROR:  permission denied for table colaborador (42501)", TipoFalha::SemPermissao},
        {"Registro alterado por outro usuário depois de lido.", TipoFalha::Outra},
        {"null value in column \"nome\" violates not-null constraint", TipoFalha::Outra},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const FalhaExplicada f = explicaFalha(QString::fromUtf8(k.text));
        EXPECT_EQ(f.tipo, k.tipo);
        EXPECT_EQ(f.detalhes, QString::fromUtf8(k.text).trimmed());
        if (k.tipo == TipoFalha::Outra) continue;
        EXPECT_FALSE(f.titulo.isEmpty());
        EXPECT_FALSE(f.mensagem.contains(QLatin1String("server"))) << f.mensagem.toStdString();
        EXPECT_TRUE(f.mensagem.contains(QLatin1String("Nada")) || f.mensagem.contains(QLatin1String("Confira")))
            << f.mensagem.toStdString();   // says what became of the work, or what to check
    }
}

// A PostgreSQL tablespace on a small file system of its own (a tmpfs), for a
// disk that fills up; needs the tests to run as root beside the server, whose
// files belong to "postgres" (scripts/pg-cluster).
class TablespacePequeno {
public:
    TablespacePequeno(SqlConnection& c, qint64 bytes) : c_(c) {
        const passwd* pg = ::getpwnam("postgres");
        if (::geteuid() != 0 || !pg || !base_.isValid()) return;
        QFile::setPermissions(base_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                                QFile::ExeOther);
        disco_ = base_.filePath("disco");
        QDir().mkpath(disco_);
        const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(disco_).constData(), "tmpfs", 0, opcoes.constData()) != 0) return;
        montado_ = true;
        const QString pasta = disco_ + "/ts";
        QDir().mkpath(pasta);
        if (::chown(QFile::encodeName(pasta).constData(), pg->pw_uid, pg->pw_gid) != 0) return;
        nome_ = QStringLiteral("ts_cheio_%1").arg(::getpid());
        c_.execute(QStringLiteral("CREATE TABLESPACE %1 LOCATION '%2'").arg(nome_, pasta));
    }
    ~TablespacePequeno() {
        if (!nome_.isEmpty()) {
            try {
                c_.execute(QStringLiteral("ALTER TABLE TesteTipos SET TABLESPACE pg_default"));
                c_.execute(QStringLiteral("DROP TABLESPACE %1").arg(nome_));
            } catch (const DatabaseError&) {
            }
        }
        if (montado_) ::umount2(QFile::encodeName(disco_).constData(), MNT_DETACH);
    }
    const QString& nome() const { return nome_; }

private:
    SqlConnection& c_;
    QTemporaryDir base_;
    QString disco_, nome_;
    bool montado_ = false;
};

class DataLayer : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        c = &db->conn();
    }
    ClientDataSet* openTipos(const QString& where = QString()) {
        auto* ds = new ClientDataSet(nullptr, QStringLiteral("cdsTipos"));
        owned.emplace_back(ds);
        ds->setConnection(c);
        ds->setCommandText(QStringLiteral("SELECT * FROM TesteTipos %1 ORDER BY TesteTiposID").arg(where));
        return ds;
    }
    void insertNames(const QStringList& names) {
        for (const auto& n : names) c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (:n)"), {{"n", n}});
    }
    std::unique_ptr<TestDatabase> db;
    SqlConnection* c = nullptr;
    std::vector<std::unique_ptr<ClientDataSet>> owned;
};

// A write the database refuses for a full disk or for being read-only is told
// in Portuguese, and nothing of it was saved.
TEST_P(DataLayer, AFullDiskAndAReadOnlyDatabaseAreToldInPortuguese) {
    const bool pg = GetParam() == Engine::PostgreSQL;
    insertNames({QStringLiteral("Antes")});
    const auto linhas = [&] { return c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(); };
    // Rows of text that does not compress, until the database refuses one.
    const auto enche = [&](int* gravadas) -> QString {
        for (int i = 0; i < 2000; ++i) {
            QByteArray bruto(6000, Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bruto.data()), bruto.size() / 4);
            try {
                c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome, Obs) VALUES ('cheio', :o)"),
                           {{"o", QString::fromLatin1(bruto.toHex())}});
                ++*gravadas;
            } catch (const DatabaseError& e) {
                return e.message();
            }
        }
        return {};
    };
    {
        SCOPED_TRACE("full disk");
        std::unique_ptr<TablespacePequeno> ts;
        if (pg) {
            ts = std::make_unique<TablespacePequeno>(*c, 512 * 1024);
            if (ts->nome().isEmpty()) GTEST_SKIP() << "a small tablespace needs root beside the PostgreSQL server";
            c->execute(QStringLiteral("ALTER TABLE TesteTipos SET TABLESPACE %1").arg(ts->nome()));
        } else {
            // SQLite's own limit of the file's pages answers as a full disk does.
            c->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(c->scalar(QStringLiteral("PRAGMA page_count")).toInt() + 8));
        }
        int gravadas = 0;
        const QString erro = enche(&gravadas);
        ASSERT_FALSE(erro.isEmpty()) << "the disk never filled up";
        const FalhaExplicada f = explicaFalha(erro);
        EXPECT_EQ(f.tipo, TipoFalha::DiscoCheio) << erro.toStdString();
        EXPECT_TRUE(f.mensagem.contains(QStringLiteral("Nada foi salvo"))) << f.mensagem.toStdString();
        EXPECT_TRUE(f.mensagem.contains(QStringLiteral("libere espaço"))) << f.mensagem.toStdString();
        EXPECT_EQ(f.detalhes, erro.trimmed());
        EXPECT_EQ(linhas(), 1 + gravadas);   // the refused row is not there
        if (!pg) c->execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    }
    {
        SCOPED_TRACE("read-only database");
        const int antes = linhas();
        c->execute(pg ? QStringLiteral("SET default_transaction_read_only = on") : QStringLiteral("PRAGMA query_only = ON"));
        QString erro;
        try {
            insertNames({QStringLiteral("Depois")});
        } catch (const DatabaseError& e) {
            erro = e.message();
        }
        c->execute(pg ? QStringLiteral("SET default_transaction_read_only = off") : QStringLiteral("PRAGMA query_only = OFF"));
        ASSERT_FALSE(erro.isEmpty()) << "the read-only database took the write";
        const FalhaExplicada f = explicaFalha(erro);
        EXPECT_EQ(f.tipo, TipoFalha::SomenteLeitura) << erro.toStdString();
        EXPECT_TRUE(f.mensagem.contains(QStringLiteral("Nada foi salvo"))) << f.mensagem.toStdString();
        EXPECT_EQ(linhas(), antes);
    }
}

TEST_P(DataLayer, ParametersAreBoundNeverSpliced) {
    const QString hostile = QStringLiteral("x'); DELETE FROM TesteTipos; --");
    insertNames({QStringLiteral("Ana"), hostile});
    SqlQuery q(c, QStringLiteral("SELECT COUNT(*) AS N FROM TesteTipos WHERE Nome = :nome OR Nome = :NOME "
                                 "OR Nome = ':nome' -- :ignored\n"));
    EXPECT_EQ(q.params().names(), QStringList{QStringLiteral("nome")}); // one name, any case
    q.bind(QStringLiteral("Nome"), hostile);
    q.open();
    EXPECT_EQ(q.value(QStringLiteral("n")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 2);

    SqlQuery bad(c, QStringLiteral("SELECT * FROM TesteTipos WHERE Nome = :nome"));
    try {
        bad.bind(QStringLiteral("EmpresaID"), 1);
        FAIL() << "unknown parameter accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("EmpresaID")));
    }
}

// Names order and are found as Portuguese reads them, accents and case aside,
// in SQL on both engines as in memory: the order of an ORDER BY, the rows a
// search finds (what is typed matched as typed), and the same order sorted in
// memory.
TEST_P(DataLayer, NamesOrderAndAreFoundAsPortugueseReadsThem) {
    const QStringList ordem{QStringLiteral("Álvaro Dias"),  QStringLiteral("ana Souza"),   QStringLiteral("Bruno Lima"),
                            QStringLiteral("Érica Nunes"),  QStringLiteral("João Araújo"), QStringLiteral("Úrsula Vieira"),
                            QStringLiteral("Zeca Monteiro")};
    insertNames({ordem[6], ordem[3], ordem[1], ordem[5], ordem[0], ordem[4], ordem[2]});
    const auto nomes = [&](const QString& sql, const QVariantMap& p = {}) {
        SqlQuery q(c, sql);
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    };
    EXPECT_EQ(nomes(QStringLiteral("SELECT t.Nome FROM TesteTipos t ORDER BY t.Nome") + kOrdemTexto), ordem);
    EXPECT_EQ(nomes(QStringLiteral("SELECT Nome FROM TesteTipos ORDER BY Nome") + kOrdemTexto + QStringLiteral(" DESC")),
              QStringList(ordem.rbegin(), ordem.rend()));
    // The forms where the collation cannot sit on the ORDER BY term alone: a
    // DISTINCT list orders by its collated column's alias; an aggregate carries it.
    EXPECT_EQ(nomes(QStringLiteral("SELECT DISTINCT t.Nome") + kOrdemTexto +
                    QStringLiteral(" AS Nome, t.TesteTiposID FROM TesteTipos t ORDER BY Nome, t.TesteTiposID")),
              ordem);
    EXPECT_EQ(nomes(QStringLiteral("SELECT MIN(t.Nome) AS Nome FROM TesteTipos t GROUP BY t.TesteTiposID "
                                   "ORDER BY MIN(t.Nome)") +
                    kOrdemTexto + QStringLiteral(" DESC")),
              QStringList(ordem.rbegin(), ordem.rend()));

    const struct {
        const char* busca;
        QStringList achados;
    } buscas[] = {
        {"joao", {ordem[4]}},
        {"João", {ordem[4]}},
        {"araújo", {ordem[4]}},
        {"JOÃO ARAUJO", {ordem[4]}},
        {"alvaro", {ordem[0]}},
        {"ERICA", {ordem[3]}},
        {"ursula v", {ordem[5]}},
        {"o a", {ordem[4]}},
        {"u%a", {}}, // typed as typed: no wildcard
        {"", ordem},
    };
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.busca);
        EXPECT_EQ(nomes(QStringLiteral("SELECT t.Nome FROM TesteTipos t WHERE ") +
                            buscaTexto(QStringLiteral("t.Nome"), QStringLiteral("B")) + QStringLiteral(" ORDER BY t.Nome") +
                            kOrdemTexto,
                        {{QStringLiteral("B"), padraoContem(QString::fromUtf8(b.busca))}}),
                  b.achados);
        QStringList emMemoria;
        for (const QString& n : ordem)
            if (contemTexto(n, QString::fromUtf8(b.busca))) emMemoria << n;
        EXPECT_EQ(emMemoria, b.achados);
    }

    QStringList ordenados = ordem;
    std::sort(ordenados.begin(), ordenados.end(), [](const QString& a, const QString& b) { return comparaTexto(a, b) < 0; });
    EXPECT_EQ(ordenados, ordem);
    auto* ds = openTipos();
    ds->open();
    ds->setIndexFieldNames(QStringLiteral("Nome"));
    QStringList emMemoria;
    for (ds->first(); !ds->eof(); ds->next()) emMemoria << ds->fieldByName(QStringLiteral("Nome")).asString();
    EXPECT_EQ(emMemoria, ordem);
}

// Texts equal but for accents or case order alike on both engines and in
// memory: by the key, then as written (by code point), so "João" before
// "joao" before "joão"; a name written with a separate accent ("Jose" and
// U+0301) orders beside the one written with the accented letter and is found
// by the same searches.
TEST_P(DataLayer, TextsEqualButForAccentsOrCaseOrderAsWrittenAndAreFoundAlike) {
    const QString joseAcentoAParte = QStringLiteral("Jose") + QChar(0x0301);
    const QStringList ordem{
        QStringLiteral("10"),        QStringLiteral("1º"),      QStringLiteral("An"),   QStringLiteral("ANA"),
        QStringLiteral("Ana"),       QStringLiteral("ana"),     QStringLiteral("Ána"),  QStringLiteral("Ana Maria"),
        QStringLiteral("Ana-Maria"), QStringLiteral("Anabela"), QStringLiteral("Ca"),   QStringLiteral("Çá"),
        QStringLiteral("Joã"),       QStringLiteral("joa"),     QStringLiteral("João"), QStringLiteral("joao"),
        QStringLiteral("joão"),      joseAcentoAParte,          QStringLiteral("José"), QStringLiteral("Josefa"),
        QStringLiteral("Zé"),        QStringLiteral("ze")};
    QStringList embaralhados = ordem;
    std::reverse(embaralhados.begin(), embaralhados.end());
    std::rotate(embaralhados.begin(), embaralhados.begin() + 7, embaralhados.end());
    insertNames(embaralhados);
    const auto nomes = [&](const QString& sql, const QVariantMap& p = {}) {
        SqlQuery q(c, sql);
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    };
    EXPECT_EQ(nomes(QStringLiteral("SELECT Nome FROM TesteTipos ORDER BY Nome") + kOrdemTexto), ordem);
    EXPECT_EQ(nomes(QStringLiteral("SELECT Nome FROM TesteTipos ORDER BY Nome") + kOrdemTexto + QStringLiteral(" DESC")),
              QStringList(ordem.rbegin(), ordem.rend()));
    QStringList emMemoria = embaralhados;
    std::sort(emMemoria.begin(), emMemoria.end(), [](const QString& a, const QString& b) { return comparaTexto(a, b) < 0; });
    EXPECT_EQ(emMemoria, ordem);
    auto* ds = openTipos();
    ds->open();
    ds->setIndexFieldNames(QStringLiteral("Nome"));
    QStringList indice;
    for (ds->first(); !ds->eof(); ds->next()) indice << ds->fieldByName(QStringLiteral("Nome")).asString();
    EXPECT_EQ(indice, ordem);

    const QStringList joses{joseAcentoAParte, QStringLiteral("José"), QStringLiteral("Josefa")};
    const struct {
        QString busca;
        QStringList achados;
    } buscas[] = {
        {QStringLiteral("jose"), joses},
        {QStringLiteral("JOSÉ"), joses},
        {joseAcentoAParte.toLower(), joses},
        {QStringLiteral("joão"), {QStringLiteral("João"), QStringLiteral("joao"), QStringLiteral("joão")}},
        {QStringLiteral("ça"), {QStringLiteral("Ca"), QStringLiteral("Çá")}},
        {QStringLiteral("a-m"), {QStringLiteral("Ana-Maria")}},
    };
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.busca.toStdString());
        EXPECT_EQ(nomes(QStringLiteral("SELECT Nome FROM TesteTipos WHERE ") +
                            buscaTexto(QStringLiteral("Nome"), QStringLiteral("B")) + QStringLiteral(" ORDER BY Nome") +
                            kOrdemTexto,
                        {{QStringLiteral("B"), padraoContem(b.busca)}}),
                  b.achados);
        QStringList achadosEmMemoria;
        for (const QString& n : ordem)
            if (contemTexto(n, b.busca)) achadosEmMemoria << n;
        EXPECT_EQ(achadosEmMemoria, b.achados);
    }
    // The search function folds as the in-memory key does.
    for (const QString& t : ordem) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT sem_acento(:t)"), {{QStringLiteral("t"), t}}).toString(), chaveTexto(t));
    }
}

// The embedded database's collation is the in-memory order itself, including
// texts equal but for accents or case (ordered as written), texts one of which
// begins the other, and letters outside Latin-1.
TEST(TextoPortugues, TheEmbeddedCollationIsTheInMemoryOrder) {
    TestDatabase db(Engine::SQLite);
    SqlConnection& c = db.conn();
    const QStringList textos{QStringLiteral("Ana"),   QStringLiteral("ana"),     QStringLiteral("Ána"),
                             QStringLiteral("ANA"),   QStringLiteral("Anabela"), QStringLiteral("An"),
                             QStringLiteral("Çá"),    QStringLiteral("Ca"),      QStringLiteral("Łukasz"),
                             QStringLiteral("Lucas"), QStringLiteral("Straße"),  QStringLiteral("Strasse"),
                             QStringLiteral("Ørjan"), QStringLiteral("Oscar"),   QStringLiteral("Zé"),
                             QStringLiteral("ze"),    QStringLiteral("1º"),      QStringLiteral("10")};
    for (const QString& t : textos)
        c.execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (:n)"), {{QStringLiteral("n"), t}});
    SqlQuery q(&c, QStringLiteral("SELECT Nome FROM TesteTipos ORDER BY Nome") + kOrdemTexto);
    q.open();
    QStringList sql;
    for (; !q.eof(); q.next()) sql << q.value(0).toString();
    QStringList memoria = textos;
    std::sort(memoria.begin(), memoria.end(), [](const QString& a, const QString& b) { return comparaTexto(a, b) < 0; });
    EXPECT_EQ(sql, memoria);
    // The search function folds as the in-memory key does.
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT sem_acento(:t)"), {{QStringLiteral("t"), t}}).toString(), chaveTexto(t));
    }
}

// A list of keys travels as one parameter: no keys, one, a few with a key
// that matches nothing, and a list longer than any statement would hold.
TEST_P(DataLayer, KeyListsMatchExactlyTheirKeys) {
    insertNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const QList<int> ids = [&] {
        QList<int> r;
        SqlQuery q(c, QStringLiteral("SELECT TesteTiposID FROM TesteTipos ORDER BY TesteTiposID"));
        q.open();
        for (; !q.eof(); q.next()) r << q.value(0).toInt();
        return r;
    }();
    QList<int> muitos;
    for (int i = 0; i < 20000; ++i) muitos << ids[2] + 1000 + i;
    muitos << ids[0];
    const struct {
        QList<int> chaves;
        QString esperado;
    } casos[] = {
        {{}, QString()},
        {{ids[1]}, QStringLiteral("b")},
        {{ids[2], -7, ids[0]}, QStringLiteral("a,c")},
        {muitos, QStringLiteral("a")},
    };
    for (const auto& caso : casos) {
        SqlQuery q(c, QStringLiteral("SELECT Nome FROM TesteTipos WHERE ") +
                          c->dialect().inKeyList(QStringLiteral("TesteTiposID"), QStringLiteral("L")) +
                          QStringLiteral(" ORDER BY Nome"));
        q.bind(QStringLiteral("L"), c->dialect().keyList(caso.chaves));
        q.open();
        QStringList nomes;
        for (; !q.eof(); q.next()) nomes << q.value(0).toString();
        EXPECT_EQ(nomes.join(QLatin1Char(',')), caso.esperado) << caso.chaves.size() << " keys";
    }
}

TEST_P(DataLayer, EveryTypeReadsBackAsWritten) {
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->append();
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 45, 10, 250));
    const char photoBytes[] = "\xff\xd8\x00\x01"
                              "binary\x00tail";
    const QByteArray photo(photoBytes, sizeof photoBytes - 1);
    ds->fieldByName("Nome").setValue(QStringLiteral("Conceição"));
    ds->fieldByName("Grande").setValue(qint64(9000000000LL));
    ds->fieldByName("Fator").setValue(0.125);
    ds->fieldByName("Valor").setValue(1234.56);
    ds->fieldByName("Obs").setValue(QString(5000, QLatin1Char('m')));
    ds->fieldByName("Ativo").setValue(false);
    ds->fieldByName("Dia").setValue(QDate(1999, 12, 31));
    ds->fieldByName("Momento").setValue(moment);
    ds->fieldByName("Hora").setValue(QTime(8, 48));
    ds->fieldByName("Foto").setValue(photo);
    ds->post();
    ASSERT_EQ(ds->applyUpdates(), 0);
    const int key = ds->fieldByName("TesteTiposID").asInteger();
    EXPECT_GT(key, 0);

    ClientDataSet* back = openTipos();
    back->open();
    ASSERT_EQ(back->recordCount(), 1);
    EXPECT_EQ(back->fieldByName("testetiposid").asInteger(), key);
    EXPECT_EQ(back->fieldByName("NOME").asString(), QStringLiteral("Conceição"));
    EXPECT_EQ(back->fieldByName("Grande").asLargeInt(), 9000000000LL);
    EXPECT_DOUBLE_EQ(back->fieldByName("Fator").asFloat(), 0.125);
    EXPECT_DOUBLE_EQ(back->fieldByName("Valor").asFloat(), 1234.56);
    EXPECT_EQ(back->fieldByName("Obs").asString().size(), 5000);
    EXPECT_FALSE(back->fieldByName("Ativo").asBoolean());
    EXPECT_FALSE(back->fieldByName("Ativo").isNull());
    EXPECT_EQ(back->fieldByName("Dia").asDate(), QDate(1999, 12, 31));
    EXPECT_EQ(back->fieldByName("Momento").asDateTime(), moment);
    EXPECT_EQ(back->fieldByName("Hora").asTime(), QTime(8, 48));
    EXPECT_EQ(back->fieldByName("Foto").asBytes(), photo);
    // Types as the dataset reports them, the same on both engines.
    EXPECT_EQ(back->fieldByName("Ativo").dataType(), FieldType::Boolean);
    EXPECT_EQ(back->fieldByName("Dia").dataType(), FieldType::Date);
    EXPECT_EQ(back->fieldByName("Momento").dataType(), FieldType::DateTime);
    EXPECT_EQ(back->fieldByName("Hora").dataType(), FieldType::Time);
    EXPECT_EQ(back->fieldByName("Valor").dataType(), FieldType::Currency);
    EXPECT_EQ(back->fieldByName("Nome").dataType(), FieldType::String);
    EXPECT_EQ(back->fieldByName("Nome").size(), 60);
    EXPECT_EQ(back->fieldByName("Nome").fieldName(), QStringLiteral("Nome")); // defined casing on PostgreSQL too
    EXPECT_EQ(back->fieldByName("Valor").displayText(), QStringLiteral("R$ 1.234,56"));
    EXPECT_EQ(back->fieldByName("Dia").displayText(), QStringLiteral("31/12/1999"));
    EXPECT_EQ(back->fieldByName("Hora").displayText(), QStringLiteral("08:48"));
    // An invalid date is an empty value, not an error.
    back->edit();
    back->fieldByName("Dia").setValue(QVariant(QDate()));
    EXPECT_TRUE(back->fieldByName("Dia").isNull());
    back->cancel();
    // Database defaults apply to columns the insert left empty.
    c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('b')"));
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT Ativo FROM TesteTipos WHERE Nome = 'b'")).toBool());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos WHERE Ativo = TRUE")).toInt(), 1);
}

// A time column reads as times on both engines, already typed as the rows
// come (SQLite keeps them as text), whatever form a statement stored.
TEST_P(DataLayer, TimeColumnsReadAsTimes) {
    const struct { const char* stored; QTime expected; } cases[] = {
        {"'08:05:00'", QTime(8, 5)},
        {"'17:30:15'", QTime(17, 30, 15)},
        {"'08:05'", QTime(8, 5)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        c->execute(QStringLiteral("DELETE FROM TesteTipos"));
        c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome, Hora) VALUES ('h', %1)").arg(QLatin1String(k.stored)));
        SqlQuery q(c, QStringLiteral("SELECT Hora FROM TesteTipos"));
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        const QVariant lido = q.rows().front()[0];
        EXPECT_EQ(coerceToFieldType(lido, FieldType::Time).toTime(), k.expected);
        if (QString::fromLatin1(k.stored).size() == 10) {
            EXPECT_EQ(lido.metaType().id(), int(QMetaType::QTime));
        }
        ClientDataSet* ds = openTipos();
        ds->open();
        EXPECT_EQ(ds->fieldByName("Hora").asTime(), k.expected);
    }
}

// Expression columns carry no declared type on SQLite: their type comes from
// every value read, so a later row's cents or text are never cut to the first
// row's type.
TEST_P(DataLayer, ExpressionColumnsKeepEveryRowsValue) {
    // PostgreSQL types a union as a whole: numbers and texts cannot mix there.
    const bool sqlite = GetParam() == Engine::SQLite;
    SqlQuery q(c, QStringLiteral("SELECT 1 AS K, 100 AS Soma, %1 AS Misto, 5 AS Inteiro "
                                 "UNION ALL SELECT 2, 100.5, 'sete', 9000000000 "
                                 "UNION ALL SELECT 3, NULL, %2, NULL ORDER BY 1")
                      .arg(sqlite ? QStringLiteral("7") : QStringLiteral("'7'"),
                           sqlite ? QStringLiteral("8") : QStringLiteral("'8'")));
    q.open();
    QList<double> somas;
    QStringList mistos;
    QList<qint64> inteiros;
    for (; !q.eof(); q.next()) {
        somas << q.value(QStringLiteral("Soma")).toDouble();
        mistos << q.value(QStringLiteral("Misto")).toString();
        inteiros << q.value(QStringLiteral("Inteiro")).toLongLong();
    }
    EXPECT_EQ(somas, (QList<double>{100.0, 100.5, 0.0}));
    EXPECT_EQ(mistos, (QStringList{QStringLiteral("7"), QStringLiteral("sete"), QStringLiteral("8")}));
    EXPECT_EQ(inteiros, (QList<qint64>{5, 9000000000LL, 0}));
}

TEST_P(DataLayer, RecordCycleAppliesByKey) {
    insertNames({QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")});
    ClientDataSet* ds = openTipos();
    ds->open();
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->recNo(), 1);

    // Edit only the name of Bruno; the other row stays as the server has it.
    ASSERT_TRUE(ds->locate(QStringLiteral("Nome"), QStringLiteral("Bruno")));
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Bruno Reis"));
    ds->post();
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(ds->fieldByName("Nome").oldValue().toString(), QStringLiteral("Bruno"));

    // Delete Ana, append Diego, cancel an insert.
    ds->first();
    ds->remove();
    ds->append();
    ds->fieldByName("Nome").setValue(QStringLiteral("Diego"));
    ds->post();
    ds->append();
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->changeCount(), 3);
    EXPECT_EQ(ds->applyUpdates(-1), 0);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_GT(ds->fieldByName("TesteTiposID").asInteger(), 3); // key handed back to the new row
    EXPECT_EQ(c->lastInsertedKey(QStringLiteral("TesteTipos")), ds->fieldByName("TesteTiposID").asInteger());

    SqlQuery q(c, QStringLiteral("SELECT Nome FROM TesteTipos ORDER BY Nome"));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) names << q.value(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bruno Reis"), QStringLiteral("Carla"), QStringLiteral("Diego")}));

    // Refresh keeps the current record by key.
    ds->locate(QStringLiteral("Nome"), QStringLiteral("Carla"));
    ds->refresh();
    EXPECT_EQ(ds->fieldByName("Nome").asString(), QStringLiteral("Carla"));
}

TEST_P(DataLayer, RequiredFieldsAndAbortedEventsKeepTheRecord) {
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->fieldByName("Nome").required = true;
    ds->fieldByName("Nome").displayLabel = QStringLiteral("Nome do teste");
    ds->append();
    try {
        ds->post();
        FAIL() << "empty required field accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nome do teste")));
    }
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->fieldByName("Nome").setValue(QStringLiteral("ok"));
    ds->beforePost.liga(ds, [](ClientDataSet&) { throw Abort(); });
    EXPECT_THROW(ds->post(), Abort);
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->beforePost.desligaTodos();
    ds->post();
    ds->beforeDelete.liga(ds, [](ClientDataSet&) { throw Abort(); });
    EXPECT_THROW(ds->remove(), Abort);
    EXPECT_EQ(ds->recordCount(), 1);
}

// A text longer than the column it is written to is refused at the post,
// whoever set it (a binding, a module's rule, an import through the dataset)
// and however the query read the column: the record stays in edit with the
// text, nothing is stored, and what fits goes in whole. A memo and a column of
// no table the dataset writes are not bounded.
TEST_P(DataLayer, ATextLongerThanItsColumnIsRefusedAtThePostByName) {
    insertNames({QStringLiteral("Ana")});
    const QString longo = QString(61, QLatin1Char('x'));
    const QString cabe = QString(60, QLatin1Char('y'));
    struct Escritor {
        const char* como;
        QString sql;
        QString rotulo; // the field's title, when the window gave one
        bool insere;
    };
    const Escritor escritores[] = {
        {"the column read as it is", QStringLiteral("SELECT * FROM TesteTipos ORDER BY TesteTiposID"), QString(), false},
        {"a new row", QStringLiteral("SELECT * FROM TesteTipos ORDER BY TesteTiposID"), QStringLiteral("Nome do teste"),
         true},
        // An expression under the column's name: only the update table knows its length.
        {"an expression of the column", QStringLiteral("SELECT TesteTiposID, Nome || '' AS Nome FROM TesteTipos"), QString(),
         false},
    };
    for (const Escritor& e : escritores) {
        SCOPED_TRACE(e.como);
        ClientDataSet* ds = openTipos();
        ds->setCommandText(e.sql);
        ds->setUpdateTable(QStringLiteral("TesteTipos"));
        ds->setKeyFields(QStringLiteral("TesteTiposID"));
        ds->open();
        if (!e.rotulo.isEmpty()) ds->fieldByName("Nome").displayLabel = e.rotulo;
        if (e.insere) ds->append();
        else ds->edit();
        ds->fieldByName("Nome").setValue(longo);
        try {
            ds->post();
            ADD_FAILURE() << "a text of 61 characters posted into a column of 60";
        } catch (const DatabaseError& erro) {
            EXPECT_EQ(erro.message(), QStringLiteral("Campo %1: o texto tem 61 caracteres e o campo guarda no máximo 60.")
                                          .arg(e.rotulo.isEmpty() ? QStringLiteral("Nome") : e.rotulo));
        }
        EXPECT_EQ(ds->state(), e.insere ? DataSetState::Insert : DataSetState::Edit);
        EXPECT_EQ(ds->fieldByName("Nome").asString(), longo);
        EXPECT_EQ(ds->changeCount(), 0);
        ds->fieldByName("Nome").setValue(cabe);
        ds->post();
        EXPECT_EQ(ds->applyUpdates(0), 0);
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos WHERE Nome = :n"), {{"n", cabe}}).toInt(), 1);
        c->execute(QStringLiteral("DELETE FROM TesteTipos WHERE Nome = :n"), {{"n", cabe}});
        if (!e.insere) c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('Ana')"));
    }
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT MAX(LENGTH(Nome)) FROM TesteTipos")).toInt(), 3);

    // A memo takes any length; a column the dataset does not write is not its to bound.
    ClientDataSet* ds = openTipos();
    ds->setCommandText(QStringLiteral("SELECT t.*, t.Nome || '' AS Apelido FROM TesteTipos t ORDER BY t.TesteTiposID"));
    ds->setUpdateTable(QStringLiteral("TesteTipos"));
    ds->open();
    ds->edit();
    ds->fieldByName("Obs").setValue(QString(5000, QLatin1Char('o')));
    ds->fieldByName("Apelido").setValue(longo);
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT LENGTH(Obs) FROM TesteTipos")).toInt(), 5000);
}

TEST_P(DataLayer, EventsFireInTheOriginalOrder) {
    ClientDataSet* ds = openTipos();
    QStringList log;
    auto rec = [&log](const char* n) { return [&log, n](ClientDataSet&) { log << QString::fromLatin1(n); }; };
    ds->afterOpen.liga(ds, rec("afterOpen"));
    ds->beforeInsert.liga(ds, rec("beforeInsert"));
    ds->onNewRecord.liga(ds, [&log](ClientDataSet& d) {
        log << QStringLiteral("onNewRecord");
        d.fieldByName("Nome").setValue(QStringLiteral("padrão"));
    });
    ds->afterInsert.liga(ds, rec("afterInsert"));
    ds->afterScroll.liga(ds, rec("afterScroll"));
    ds->beforePost.liga(ds, rec("beforePost"));
    ds->afterPost.liga(ds, rec("afterPost"));
    ds->open();
    ds->append();
    EXPECT_EQ(ds->fieldByName("Nome").asString(), QStringLiteral("padrão"));
    ds->post();
    EXPECT_EQ(log, (QStringList{"afterOpen", "afterScroll", "beforeInsert", "onNewRecord", "afterInsert", "afterScroll",
                                "beforePost", "afterPost"}));
}

// A dataset hooked from two places (a data module's rule, a window's record
// cycle) keeps both handlers: each runs, in the order set.
ClientDataSet* listaEmMemoria(QObject* dono) {
    auto* ds = new ClientDataSet(dono, QStringLiteral("cdsLista"));
    ds->addField(QStringLiteral("Nome"), FieldType::String, 40);
    ds->createDataSet();
    for (const char* n : {"Ana", "Bruno"}) {
        ds->append();
        ds->fieldByName(QStringLiteral("Nome")).setValue(QString::fromLatin1(n));
        ds->post();
    }
    ds->first();
    return ds;
}

TEST(DataSetEvents, EveryHandlerTiedRunsInOrderAndARefusalStopsTheRest) {
    QObject dono;
    ClientDataSet* ds = listaEmMemoria(&dono);
    QStringList log;
    auto rec = [&log](const QString& n) { return [&log, n](ClientDataSet&) { log << n; }; };

    ds->beforePost.liga(&dono, rec(QStringLiteral("regra do módulo")));
    ds->beforePost.liga(&dono, rec(QStringLiteral("janela")));
    ds->edit();
    ds->post();
    EXPECT_EQ(log, (QStringList{"regra do módulo", "janela"}));

    // A refusal (Abort, a message) stops the handlers after it and the post.
    log.clear();
    ds->beforePost.desligaTodos();
    ds->beforePost.liga(&dono, [](ClientDataSet&) { throw Abort(); });
    ds->beforePost.liga(&dono, rec(QStringLiteral("depois da recusa")));
    ds->edit();
    EXPECT_THROW(ds->post(), Abort);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(ds->state(), DataSetState::Edit);
    ds->cancel();

    // A step put ahead of the others runs first, whatever was tied before it;
    // its handle drops it alone, and a handle let go drops nothing.
    log.clear();
    ds->beforePost.desligaTodos();
    ds->beforePost.liga(&dono, rec(QStringLiteral("módulo")));
    Ligacao primeiro = ds->beforePost.ligaAntes(&dono, rec(QStringLiteral("primeiro")));
    ds->beforePost.liga(&dono, rec(QStringLiteral("último")));
    ds->edit();
    ds->post();
    EXPECT_EQ(log, (QStringList{"primeiro", "módulo", "último"}));
    EXPECT_TRUE(primeiro.ligada());
    primeiro.desliga();
    EXPECT_FALSE(primeiro.ligada());
    primeiro.desliga(); // once more: nothing
    log.clear();
    ds->edit();
    ds->post();
    EXPECT_EQ(log, (QStringList{"módulo", "último"}));
    EXPECT_EQ(ds->beforePost.quantos(), 2);

    // A handler that drops the handlers of its own event (a window closing on
    // a scroll) ends that run safely: the one after it is not reached; one it
    // ties runs from the next run.
    int depois = 0, novo = 0;
    ds->afterScroll.liga(&dono, [](ClientDataSet& d) { d.afterScroll.desligaTodos(); });
    ds->afterScroll.liga(&dono, [&depois](ClientDataSet&) { ++depois; });
    ds->next();
    EXPECT_EQ(depois, 0);
    ds->afterScroll.liga(&dono, [&novo, &dono](ClientDataSet& d) {
        ++novo;
        d.afterScroll.liga(&dono, [&novo](ClientDataSet&) { novo += 10; });
    });
    ds->prior();
    EXPECT_EQ(novo, 1);
    ds->next();
    EXPECT_EQ(novo, 12);

    // A handler tied with no receiver is refused.
    EXPECT_THROW(ds->afterScroll.liga(nullptr, [](ClientDataSet&) {}), std::logic_error);
}

// An event takes no assignment of any kind: a handler is tied by name.
using Reconcilia = decltype(ClientDataSet::onReconcileError);
static_assert(!std::is_assignable_v<ClientDataSet::Event&, ClientDataSet::Handler>);
static_assert(!std::is_assignable_v<ClientDataSet::Event&, decltype([](ClientDataSet&) {})>);
static_assert(!std::is_assignable_v<ClientDataSet::Event&, void (*)(ClientDataSet&)>);
static_assert(!std::is_assignable_v<ClientDataSet::Event&, std::nullptr_t>);
static_assert(!std::is_assignable_v<ClientDataSet::Event&, const ClientDataSet::Event&>);
static_assert(!std::is_assignable_v<ClientDataSet::Event&, ClientDataSet::Event&&>);
static_assert(!std::is_copy_constructible_v<ClientDataSet::Event>);
static_assert(!std::is_convertible_v<const ClientDataSet::Event&, ClientDataSet::Handler>);
static_assert(!std::is_assignable_v<Reconcilia&, ClientDataSet::Reconcile>);
static_assert(!std::is_assignable_v<Reconcilia&, std::nullptr_t>);
static_assert(!std::is_assignable_v<Reconcilia&, const Reconcilia&>);
static_assert(!std::is_copy_constructible_v<Reconcilia>);

// Stands for what a window's teardown does after its own destructor (an
// editor committing as the window's children go): it scrolls the list.
class RolaAoSair : public QObject {
public:
    RolaAoSair(QObject* pai, ClientDataSet* ds) : QObject(pai), ds_(ds) {}
    ~RolaAoSair() override { ds_->recNo() == 1 ? ds_->next() : ds_->prior(); }

private:
    ClientDataSet* ds_;
};

TEST(DataSetEvents, AHandlerWhoseReceiverIsDestroyedNeverRuns) {
    QObject modulo;
    ClientDataSet* ds = listaEmMemoria(&modulo);
    int doModulo = 0, daJanela = 0, doDescartado = 0;
    ds->afterScroll.liga(&modulo, [&doModulo](ClientDataSet&) { ++doModulo; });

    // A receiver deleted: its handler is dropped and never runs again.
    auto* descartado = new QObject;
    const Ligacao ligacao = ds->afterScroll.liga(descartado, [&doDescartado](ClientDataSet&) { ++doDescartado; });
    ds->next();
    EXPECT_EQ(doDescartado, 1);
    delete descartado;
    EXPECT_FALSE(ligacao.ligada());
    EXPECT_EQ(ds->afterScroll.quantos(), 1);
    ds->prior();
    EXPECT_EQ(doDescartado, 1);
    EXPECT_EQ(doModulo, 2);

    // A window going away: its children go after its own destructor, and a
    // scroll made then reaches the module's handler, not the window's.
    auto* janela = new QDialog;
    new RolaAoSair(janela, ds);
    ds->afterScroll.liga(janela, [&daJanela](ClientDataSet&) { ++daJanela; });
    ds->next();
    EXPECT_EQ(daJanela, 1);
    EXPECT_EQ(doModulo, 3);
    delete janela;
    EXPECT_EQ(doModulo, 4); // the teardown's scroll happened
    EXPECT_EQ(daJanela, 1);
    EXPECT_EQ(ds->afterScroll.quantos(), 1);

    // A handler dropped with its receiver in the middle of a run is not reached.
    auto* outro = new QObject;
    int doOutro = 0;
    ds->afterScroll.liga(&modulo, [&outro](ClientDataSet&) { delete std::exchange(outro, nullptr); });
    ds->afterScroll.liga(outro, [&doOutro](ClientDataSet&) { ++doOutro; });
    ds->next();
    EXPECT_EQ(outro, nullptr);
    EXPECT_EQ(doOutro, 0);
}

TEST(DataSetEvents, ASuspensionHoldsTheEventQuietAndGivesItBackEvenOnAThrow) {
    QObject dono;
    ClientDataSet* ds = listaEmMemoria(&dono);
    QStringList log;
    ds->afterScroll.liga(&dono, [&log](ClientDataSet&) { log << QStringLiteral("antes"); });
    const auto suspenso = [&] {
        const Suspensao s(ds->afterScroll);
        EXPECT_FALSE(ds->afterScroll);
        ds->next();
        // Tied while suspended: waits with the others.
        ds->afterScroll.liga(&dono, [&log](ClientDataSet&) { log << QStringLiteral("durante"); });
        {
            const Suspensao outra(ds->afterScroll); // nested
        }
        ds->prior();
        throw Abort();
    };
    EXPECT_THROW(suspenso(), Abort);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(ds->afterScroll);
    ds->next();
    EXPECT_EQ(log, (QStringList{"antes", "durante"}));
}

TEST(DataSetEvents, AReconcileHandlerIsReplacedOnlyOnPurpose) {
    QObject dono;
    ClientDataSet* ds = listaEmMemoria(&dono);
    const auto pula = [](ClientDataSet&, const UpdateError&) { return ReconcileAction::Skip; };
    const auto aborta = [](ClientDataSet&, const UpdateError&) { return ReconcileAction::Abort; };
    const UpdateError falha{UpdateKind::Modify, QStringLiteral("falhou"), {}, {}, {}};

    ds->onReconcileError.liga(&dono, pula);
    try {
        ds->onReconcileError.liga(&dono, aborta);
        FAIL() << "a second reconcile handler was accepted";
    } catch (const EventoJaTratado& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("onReconcileError")));
    }
    EXPECT_EQ(ds->onReconcileError.dispara(*ds, falha), ReconcileAction::Skip);   // the first one stands
    ds->onReconcileError.substitui(&dono, aborta);
    EXPECT_EQ(ds->onReconcileError.dispara(*ds, falha), ReconcileAction::Abort);

    // Suspended (a routine that wants the failure raised): none answers, and
    // a second one is still refused; back when the scope ends.
    {
        const Suspensao s(ds->onReconcileError);
        EXPECT_FALSE(ds->onReconcileError);
        EXPECT_THROW(ds->onReconcileError.liga(&dono, pula), EventoJaTratado);
    }
    EXPECT_EQ(ds->onReconcileError.dispara(*ds, falha), ReconcileAction::Abort);

    // Its receiver gone, the handler is gone: an apply raises its failure,
    // and another one may be tied.
    {
        QObject janela;
        ds->onReconcileError.substitui(&janela, pula);
        EXPECT_TRUE(ds->onReconcileError);
    }
    EXPECT_FALSE(ds->onReconcileError);
    ds->onReconcileError.liga(&dono, pula);
    // Dropping every handler lets a new one in.
    ds->clearEventHandlers();
    EXPECT_FALSE(ds->onReconcileError);
    ds->onReconcileError.liga(&dono, aborta);
    EXPECT_EQ(ds->onReconcileError.dispara(*ds, falha), ReconcileAction::Abort);
}

TEST_P(DataLayer, ApplyErrorsGoToReconcileOrRaiseAfterKeepingSuccesses) {
    insertNames({QStringLiteral("Ana"), QStringLiteral("Bruno")});
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Ana 2"));
    ds->post();
    ds->next();
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Bruno 2"));
    ds->post();
    // Someone else deletes Bruno meanwhile.
    c->execute(QStringLiteral("DELETE FROM TesteTipos WHERE Nome = 'Bruno'"));

    QStringList seen;
    ds->onReconcileError.liga(ds, [&seen](ClientDataSet&, const UpdateError& e) {
        seen << e.values.value(QStringLiteral("Nome")).toString() + QStringLiteral(": ") + e.message;
        return ReconcileAction::Skip;
    });
    EXPECT_EQ(ds->applyUpdates(-1), 1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("Bruno 2: Registro não encontrado")));
    EXPECT_EQ(ds->changeCount(), 1); // the failed record stays pending
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Nome FROM TesteTipos")).toString(), QStringLiteral("Ana 2"));

    // Cancel reverts the record's changes.
    ds->onReconcileError.substitui(ds, [](ClientDataSet&, const UpdateError&) { return ReconcileAction::Cancel; });
    EXPECT_EQ(ds->applyUpdates(-1), 1);
    EXPECT_EQ(ds->changeCount(), 0);
    ds->last();
    EXPECT_EQ(ds->fieldByName("Nome").asString(), QStringLiteral("Bruno"));

    // Without a reconcile handler the failure is raised, never swallowed.
    ds->onReconcileError.desligaTodos();
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Bruno 3"));
    ds->post();
    EXPECT_THROW(static_cast<void>(ds->applyUpdates(-1)), DatabaseError);
}

TEST_P(DataLayer, EachConnectionGetsTheKeyOfItsOwnInsert) {
    SqlConnection other(QStringLiteral("other"));
    other.setSettings(db->settings());
    other.open();
    SqlQuery a(c, QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (:n)"));
    a.bind(QStringLiteral("n"), QStringLiteral("mine"));
    a.exec();
    SqlQuery b(&other, QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (:n)"));
    b.bind(QStringLiteral("n"), QStringLiteral("theirs"));
    b.exec();
    const qint64 mine = c->lastInsertedKey(QStringLiteral("testetipos"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Nome FROM TesteTipos WHERE TesteTiposID = :k"), {{"k", mine}}).toString(),
              QStringLiteral("mine"));
    EXPECT_NE(mine, other.lastInsertedKey(QStringLiteral("TesteTipos")));
}

TEST_P(DataLayer, TransactionsNestAndConnectionsInUseStayOpen) {
    c->begin();
    c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('outer')"));
    EXPECT_FALSE(c->close()); // a transaction is in use
    c->begin();
    c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('inner')"));
    c->rollback();
    c->commit();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 1);
    {
        ConnectionPin pin(*c);
        EXPECT_FALSE(c->close());
    }
    EXPECT_TRUE(c->close());
    EXPECT_FALSE(c->isOpen());
    // Opens again on demand.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 1);

    // A failing statement in a transaction leaves nothing half-written.
    try {
        Transaction tx(*c);
        c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('half')"));
        c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (NULL)")); // Nome is NOT NULL
        tx.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 1);
}

// Two applies in the caller's transaction, rolled back when the second fails:
// the first dataset goes back to its pending changes (a deletion, a change and
// an insert without a key) and applies them on the next try.
TEST_P(DataLayer, ChangesRestoredAfterTheCallersTransactionIsRolledBack) {
    insertNames({QStringLiteral("Ana"), QStringLiteral("Bruno")});
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->remove();                                          // Ana
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Bruno Reis"));
    ds->post();
    ds->append();
    ds->fieldByName("Nome").setValue(QStringLiteral("Carla"));
    ds->post();
    ASSERT_EQ(ds->changeCount(), 3);
    const auto antes = ds->snapshotChanges();
    try {
        Transaction tx(*c);
        EXPECT_EQ(ds->applyUpdates(0), 0);
        EXPECT_EQ(ds->changeCount(), 0);
        c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (NULL)"));   // Nome is NOT NULL
        tx.commit();
    } catch (const DatabaseError&) {
        ds->restoreChanges(*antes);
    }
    const auto nomes = [&] {
        SqlQuery q(c, QStringLiteral("SELECT Nome FROM TesteTipos ORDER BY Nome"));
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    };
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno")}));
    EXPECT_EQ(ds->changeCount(), 3);
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_EQ(ds->fieldByName("Nome").asString(), QStringLiteral("Carla"));   // still the current record
    EXPECT_TRUE(ds->fieldByName("TesteTiposID").isNull());
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Bruno Reis"), QStringLiteral("Carla")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DataLayer, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });


// ---- two users on the same rows ---------------------------------------------------

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

std::string text(const QVariant& v) {
    if (v.isNull()) return "null";
    if (v.metaType().id() == QMetaType::QByteArray) return v.toByteArray().toHex().toStdString();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODateWithMs).toStdString();
    return v.toString().toStdString();
}

#define EXPECT_SAME(a, b) EXPECT_TRUE(sameValue((a), (b))) << text(a) << " <> " << text(b)

// One value of each kind of column, as the row is read and as each user changes it.
struct ColumnCase {
    const char* column;
    QVariant read;      // as both users read it (null: never filled)
    QVariant first;     // the change applied first
    QVariant second;    // the other user's change of the same row
};

std::vector<ColumnCase> columnCases() {
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 45, 10, 250));
    return {
        {"Nome", QStringLiteral("Ana"), QStringLiteral("Ana Souza"), QStringLiteral("Ana Lima")},
        {"Obs", QVariant(), QStringLiteral("primeira nota"), QStringLiteral("outra nota")},  // null as read
        {"Grande", qint64(9000000000LL), qint64(9000000001LL), qint64(9000000002LL)},
        {"Fator", 1.0 / 3.0, 0.5, 0.25},
        {"Valor", 1234.56, 1500.10, 1499.99},
        {"Valor", 0.1 + 0.2, 0.35, 0.31},              // read as a sum that has no short decimal form
        {"Valor", QVariant(), 10.0, 20.0},
        {"Ativo", false, true, QVariant()},
        {"Dia", QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2024, 2, 2)},
        {"Dia", QVariant(), QDate(2024, 2, 1), QDate(2024, 2, 2)},
        {"Momento", moment, moment.addSecs(60), moment.addMSecs(1)},
        {"Hora", QTime(8, 0), QTime(8, 30), QTime(9, 0)},
        {"Foto", QByteArray("\x00\xff\x01", 3), QByteArray("\x00\xfe", 2), QByteArray("\x01", 1)},
    };
}

// Two users, each with a connection of their own to the same database.
class TwoUsers : public DataLayer {
protected:
    void SetUp() override {
        DataLayer::SetUp();
        other = std::make_unique<SqlConnection>(QStringLiteral("outroUsuario"));
        other->setSettings(db->settings());
        other->open();
    }
    // A row named `nome`, with `column` holding `value` when it is not null.
    int insertRow(const QString& column, const QVariant& value, const QString& nome = QStringLiteral("Linha")) {
        QVariantMap p{{QStringLiteral("nome"), nome}};
        QString cols = QStringLiteral("Nome"), vals = QStringLiteral(":nome");
        if (column.compare(QLatin1String("Nome"), Qt::CaseInsensitive) == 0) {
            p[QStringLiteral("nome")] = value;
        } else if (!value.isNull()) {
            cols += QStringLiteral(", ") + column;
            vals += QStringLiteral(", :v");
            p.insert(QStringLiteral("v"), value);
        }
        c->execute(QStringLiteral("INSERT INTO TesteTipos (%1) VALUES (%2)").arg(cols, vals), p);
        return int(c->lastInsertedKey(QStringLiteral("TesteTipos")));
    }
    // A row of `table` as a user sees it, in a dataset on their connection.
    ClientDataSet* openRowOf(SqlConnection* conn, const QString& table, int id) {
        auto* ds = new ClientDataSet(nullptr, QStringLiteral("cds") + table);
        owned.emplace_back(ds);
        ds->setConnection(conn);
        ds->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %1ID = :id").arg(table));
        ds->setParam(QStringLiteral("id"), id);
        ds->open();
        return ds;
    }
    ClientDataSet* openRow(SqlConnection* conn, int id) { return openRowOf(conn, QStringLiteral("TesteTipos"), id); }
    // What the database holds now, read as a third user would.
    QVariant stored(int id, const QString& column) { return openRow(c, id)->fieldValue(column); }
    bool exists(int id) {
        return c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos WHERE TesteTiposID = :id"), {{"id", id}}).toInt() == 1;
    }
    static void change(ClientDataSet* ds, const QString& column, const QVariant& v) {
        ds->edit();
        ds->fieldByName(column).setValue(v);
        ds->post();
    }
    // Answers every reconcile with `action`, keeping what it was told.
    void answer(ClientDataSet* ds, ReconcileAction action) {
        errors.clear();
        ds->onReconcileError.substitui(ds, [this, action](ClientDataSet&, const UpdateError& e) {
            errors.push_back(e);
            return action;
        });
    }
    std::unique_ptr<SqlConnection> other;
    std::vector<UpdateError> errors;
};

TEST_P(TwoUsers, TheSameColumnChangedByBothGoesToReconcileAndTheFirstChangeStands) {
    for (const ColumnCase& k : columnCases()) {
        const QString col = QString::fromLatin1(k.column);
        SCOPED_TRACE(std::string(k.column) + " read as " + text(k.read));
        const int id = insertRow(col, k.read);
        ClientDataSet* mine = openRow(c, id);
        ClientDataSet* theirs = openRow(other.get(), id);
        EXPECT_SAME(mine->fieldValue(col), k.read);

        change(mine, col, k.first);
        ASSERT_EQ(mine->applyUpdates(), 0);
        change(theirs, col, k.second);
        answer(theirs, ReconcileAction::Skip);
        EXPECT_EQ(theirs->applyUpdates(), 1);
        ASSERT_EQ(errors.size(), 1u);
        const UpdateError& e = errors[0];
        EXPECT_EQ(e.kind, UpdateKind::Modify);
        EXPECT_TRUE(e.message.contains(QStringLiteral("alterado por outro usuário"))) << e.message.toStdString();
        EXPECT_SAME(e.values.value(col), k.second);          // the user's value
        EXPECT_SAME(e.oldValues.value(col), k.read);         // as the user read it
        EXPECT_SAME(e.currentValues.value(col), k.first);    // as the database holds it now
        EXPECT_SAME(e.currentValues.value(QStringLiteral("Nome")), stored(id, QStringLiteral("Nome")));
        EXPECT_SAME(stored(id, col), k.first);
        EXPECT_EQ(theirs->changeCount(), 1);                 // still pending
    }
}

TEST_P(TwoUsers, ChangesOfDifferentColumnsBothStand) {
    for (const ColumnCase& k : columnCases()) {
        const QString col = QString::fromLatin1(k.column);
        if (col == QLatin1String("Nome")) continue;
        SCOPED_TRACE(std::string(k.column) + " read as " + text(k.read));
        const int id = insertRow(col, k.read);
        ClientDataSet* mine = openRow(c, id);
        ClientDataSet* theirs = openRow(other.get(), id);
        change(mine, QStringLiteral("Nome"), QStringLiteral("Nome novo"));
        change(theirs, col, k.second);
        answer(theirs, ReconcileAction::Skip);
        answer(mine, ReconcileAction::Skip);
        EXPECT_EQ(mine->applyUpdates(), 0);
        EXPECT_EQ(theirs->applyUpdates(), 0);
        EXPECT_TRUE(errors.empty());
        EXPECT_SAME(stored(id, QStringLiteral("Nome")), QVariant(QStringLiteral("Nome novo")));
        EXPECT_SAME(stored(id, col), k.second);
        // Each user goes on changing the column they changed.
        change(theirs, col, k.first);
        EXPECT_EQ(theirs->applyUpdates(), 0);
        EXPECT_SAME(stored(id, col), k.first);
    }
}

// Both users make the same change of a column (a window filling in a default
// the row lacked, two clerks typing the same correction): nothing of the
// other's is overwritten, so it is no conflict, and each user's other
// changes stand.
TEST_P(TwoUsers, TheSameChangeByBothIsNoConflict) {
    for (const ColumnCase& k : columnCases()) {
        const QString col = QString::fromLatin1(k.column);
        if (col == QLatin1String("Nome")) continue;
        SCOPED_TRACE(std::string(k.column) + " read as " + text(k.read));
        const int id = insertRow(col, k.read);
        ClientDataSet* mine = openRow(c, id);
        ClientDataSet* theirs = openRow(other.get(), id);
        change(mine, col, k.first);
        ASSERT_EQ(mine->applyUpdates(), 0);
        theirs->edit();
        theirs->fieldByName(col).setValue(k.first);
        theirs->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Nome novo"));
        theirs->post();
        answer(theirs, ReconcileAction::Skip);
        EXPECT_EQ(theirs->applyUpdates(), 0);
        EXPECT_TRUE(errors.empty());
        EXPECT_SAME(stored(id, col), k.first);
        EXPECT_SAME(stored(id, QStringLiteral("Nome")), QVariant(QStringLiteral("Nome novo")));
        // A different value written meanwhile still is a conflict.
        change(mine, col, k.second);
        ASSERT_EQ(mine->applyUpdates(), 0);
        change(theirs, col, k.read);
        EXPECT_EQ(theirs->applyUpdates(), 1);
        EXPECT_SAME(stored(id, col), k.second);
    }
}

TEST_P(TwoUsers, ADeletionAfterAnotherUsersChangeGoesToReconcile) {
    for (const ColumnCase& k : columnCases()) {
        const QString col = QString::fromLatin1(k.column);
        SCOPED_TRACE(std::string(k.column) + " read as " + text(k.read));
        const int id = insertRow(col, k.read);
        ClientDataSet* mine = openRow(c, id);
        ClientDataSet* theirs = openRow(other.get(), id);
        change(mine, col, k.first);
        ASSERT_EQ(mine->applyUpdates(), 0);
        theirs->remove();
        answer(theirs, ReconcileAction::Skip);
        EXPECT_EQ(theirs->applyUpdates(), 1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].kind, UpdateKind::Delete);
        EXPECT_SAME(errors[0].oldValues.value(col), k.read);
        EXPECT_SAME(errors[0].currentValues.value(col), k.first);
        EXPECT_TRUE(exists(id));
        EXPECT_EQ(theirs->changeCount(), 1);
    }
}

// A deletion refused because someone else changed the row since: "Cancelar"
// and "Atualizar" both bring the row back and leave nothing pending, the
// first as it was read, the second as the database holds it now.
TEST_P(TwoUsers, ARefusedDeletionCancelledOrReReadComesBack) {
    const struct {
        ReconcileAction action;
        const char* shows;
    } cases[] = {{ReconcileAction::Cancel, "nota"}, {ReconcileAction::Refresh, "deles"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shows);
        const int id = insertRow(QStringLiteral("Obs"), QStringLiteral("nota"));
        ClientDataSet* mine = openRow(c, id);
        ClientDataSet* theirs = openRow(other.get(), id);
        change(theirs, QStringLiteral("Obs"), QStringLiteral("deles"));
        ASSERT_EQ(theirs->applyUpdates(), 0);
        mine->remove();
        ASSERT_EQ(mine->recordCount(), 0);
        answer(mine, k.action);
        EXPECT_EQ(mine->applyUpdates(), 1);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(exists(id));
        EXPECT_EQ(mine->changeCount(), 0);
        ASSERT_EQ(mine->recordCount(), 1);
        EXPECT_SAME(mine->fieldValue(QStringLiteral("Obs")), QVariant(QString::fromLatin1(k.shows)));
        // Nothing is left to write: applying again changes nothing.
        EXPECT_EQ(mine->applyUpdates(), 0);
        EXPECT_SAME(stored(id, QStringLiteral("Obs")), QVariant(QStringLiteral("deles")));
    }
}

TEST_P(TwoUsers, DeletingARowAlreadyDeletedIsAnError) {
    const int id = insertRow(QStringLiteral("Obs"), QStringLiteral("nota"));
    ClientDataSet* mine = openRow(c, id);
    ClientDataSet* theirs = openRow(other.get(), id);
    mine->remove();
    ASSERT_EQ(mine->applyUpdates(), 0);
    EXPECT_FALSE(exists(id));

    theirs->remove();
    answer(theirs, ReconcileAction::Skip);
    EXPECT_EQ(theirs->applyUpdates(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, UpdateKind::Delete);
    EXPECT_TRUE(errors[0].message.startsWith(QStringLiteral("Registro não encontrado"))) << errors[0].message.toStdString();
    EXPECT_TRUE(errors[0].currentValues.isEmpty());
    EXPECT_EQ(errors[0].oldValues.value(QStringLiteral("Obs")).toString(), QStringLiteral("nota"));
    // Without a reconcile handler it is raised.
    theirs->onReconcileError.desligaTodos();
    EXPECT_THROW(static_cast<void>(theirs->applyUpdates()), DatabaseError);
    // "Atualizar" finds nothing to read: the record leaves the dataset.
    answer(theirs, ReconcileAction::Refresh);
    EXPECT_EQ(theirs->applyUpdates(), 1);
    EXPECT_EQ(theirs->changeCount(), 0);
    EXPECT_EQ(theirs->recordCount(), 0);
}

// Values stored in another form than the client writes them, or computed by the
// database, are what a user read: changing the row must not see a conflict.
TEST_P(TwoUsers, ValuesReadBackCompareWithWhatIsStored) {
    struct Stored {
        const char* column;
        const char* expression;   // SQL that stored the value
        QVariant read;            // as the dataset reads it
        QVariant changed;
    };
    const std::vector<Stored> cases = {
        {"Valor", "0.1 + 0.2", 0.1 + 0.2, 1.0},
        {"Valor", "1234.56", 1234.56, 1.0},
        {"Valor", "100", 100.0, 1.0},
        {"Fator", "1.0 / 3", 1.0 / 3.0, 1.0},
        {"Fator", "1e-20", 1e-20, 2e-20},
        {"Momento", "'2024-02-29T13:45:10'", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)), QDateTime(QDate(2025, 1, 1), QTime(7, 0))},
        {"Momento", "'2024-02-29 13:45:10.5'", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 500)), QDateTime(QDate(2025, 1, 1), QTime(7, 0))},
        {"Dia", "'2024-02-29 00:00:00'", QDate(2024, 2, 29), QDate(2024, 3, 1)},
        {"Hora", "'08:48'", QTime(8, 48), QTime(9, 0)},
        {"Ativo", "TRUE", true, false},
    };
    // The other user's connection shows floating-point numbers with 15 digits,
    // as servers before PostgreSQL 12 did by default.
    if (GetParam() == Engine::PostgreSQL) other->execute(QStringLiteral("SET extra_float_digits = 0"));
    for (const Stored& k : cases) {
        const QString col = QString::fromLatin1(k.column);
        SCOPED_TRACE(std::string(k.column) + " = " + k.expression);
        const int id = insertRow(QStringLiteral("Obs"), QStringLiteral("x"));
        c->execute(QStringLiteral("UPDATE TesteTipos SET %1 = %2 WHERE TesteTiposID = :id").arg(col, QLatin1String(k.expression)),
                   {{"id", id}});
        for (SqlConnection* conn : {c, other.get()}) {
            ClientDataSet* ds = openRow(conn, id);
            if (col == QLatin1String("Valor") || col == QLatin1String("Fator"))
                EXPECT_NEAR(ds->fieldValue(col).toDouble(), k.read.toDouble(), 1e-12 * std::abs(k.read.toDouble()));
            else
                EXPECT_SAME(ds->fieldValue(col), k.read);
            answer(ds, ReconcileAction::Skip);
            change(ds, col, QVariant());   // a change and a deletion, each against the value as read
            EXPECT_EQ(ds->applyUpdates(), 0);
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].message.toStdString());
            change(ds, col, k.changed);
            EXPECT_EQ(ds->applyUpdates(), 0);
            c->execute(QStringLiteral("UPDATE TesteTipos SET %1 = %2 WHERE TesteTiposID = :id").arg(col, QLatin1String(k.expression)),
                       {{"id", id}});
        }
        ClientDataSet* last = openRow(other.get(), id);
        answer(last, ReconcileAction::Skip);
        last->remove();
        EXPECT_EQ(last->applyUpdates(), 0);
        EXPECT_FALSE(exists(id));
    }
    // A change of a number written by this client and changed again.
    const int id = insertRow(QStringLiteral("Valor"), 0.1 + 0.2);
    ClientDataSet* ds = openRow(other.get(), id);
    change(ds, QStringLiteral("Valor"), 0.7 + 0.1);
    EXPECT_EQ(ds->applyUpdates(), 0);
    change(ds, QStringLiteral("Valor"), 5.0);
    EXPECT_EQ(ds->applyUpdates(), 0);
    EXPECT_DOUBLE_EQ(stored(id, QStringLiteral("Valor")).toDouble(), 5.0);
}

// A row added through the dataset holds the defaults the database gave it, and
// changing one of them later is no conflict.
TEST_P(TwoUsers, ARowAddedHoldsTheDatabaseDefaults) {
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->append();
    ds->fieldByName("Nome").setValue(QStringLiteral("Nova"));
    ds->post();
    ASSERT_EQ(ds->applyUpdates(), 0);
    EXPECT_SAME(ds->fieldValue(QStringLiteral("Ativo")), QVariant(true));
    EXPECT_TRUE(ds->fieldByName("Obs").isNull());
    answer(ds, ReconcileAction::Skip);
    change(ds, QStringLiteral("Ativo"), false);
    EXPECT_EQ(ds->applyUpdates(), 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_SAME(stored(ds->fieldByName("TesteTiposID").asInteger(), QStringLiteral("Ativo")), QVariant(false));
}

// Only a value read from the column is checked against it: an expression under
// the column's name (a password hash the list leaves out as a null) and a field
// read into a type that holds less than its column are written as before.
TEST_P(TwoUsers, ValuesNotReadFromTheColumnAreNotChecked) {
    const int id = insertRow(QStringLiteral("Obs"), QStringLiteral("guardado"));
    c->execute(QStringLiteral("UPDATE TesteTipos SET Momento = '2024-02-29 13:45:10' WHERE TesteTiposID = :id"), {{"id", id}});
    auto* ds = new ClientDataSet(nullptr, QStringLiteral("cdsSemObs"));
    owned.emplace_back(ds);
    ds->setConnection(other.get());
    ds->setCommandText(QStringLiteral("SELECT TesteTiposID, Nome, CAST(NULL AS VARCHAR(255)) AS Obs, Momento "
                                      "FROM TesteTipos WHERE TesteTiposID = :id"));
    ds->setParam(QStringLiteral("id"), id);
    ds->setUpdateTable(QStringLiteral("TesteTipos"));
    ds->addField(QStringLiteral("Momento"), FieldType::Date);
    ds->open();
    EXPECT_TRUE(ds->fieldByName("Obs").isNull());
    EXPECT_EQ(ds->fieldByName("Momento").asDate(), QDate(2024, 2, 29));
    answer(ds, ReconcileAction::Skip);
    ds->edit();
    ds->fieldByName("Obs").setValue(QStringLiteral("nova"));
    ds->fieldByName("Momento").setValue(QDate(2024, 3, 1));
    ds->post();
    EXPECT_EQ(ds->applyUpdates(), 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_SAME(stored(id, QStringLiteral("Obs")), QVariant(QStringLiteral("nova")));
    EXPECT_SAME(stored(id, QStringLiteral("Momento")), QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
}

TEST_P(TwoUsers, RefreshMergeAndCorrectAfterAnotherUsersChange) {
    const int id = insertRow(QStringLiteral("Valor"), 10.0, QStringLiteral("Ana"));
    ClientDataSet* mine = openRow(c, id);
    ClientDataSet* theirs = openRow(other.get(), id);
    mine->edit();
    mine->fieldByName("Nome").setValue(QStringLiteral("Ana Souza"));
    mine->fieldByName("Valor").setValue(11.5);
    mine->post();
    ASSERT_EQ(mine->applyUpdates(), 0);

    // "Mesclar": the other user's name goes onto the row as it is now, and the
    // value the first user changed (not touched here) stays.
    theirs->edit();
    theirs->fieldByName("Nome").setValue(QStringLiteral("Ana Lima"));
    theirs->fieldByName("Dia").setValue(QDate(2025, 5, 1));
    theirs->post();
    answer(theirs, ReconcileAction::Merge);
    EXPECT_EQ(theirs->applyUpdates(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(theirs->changeCount(), 0);
    EXPECT_SAME(stored(id, QStringLiteral("Nome")), QVariant(QStringLiteral("Ana Lima")));
    EXPECT_SAME(stored(id, QStringLiteral("Dia")), QVariant(QDate(2025, 5, 1)));
    EXPECT_SAME(stored(id, QStringLiteral("Valor")), QVariant(11.5));
    EXPECT_SAME(theirs->fieldValue(QStringLiteral("Valor")), QVariant(11.5));

    // "Atualizar": the record is read again; its next change is checked against
    // the values read then, and goes through.
    change(mine, QStringLiteral("Obs"), QStringLiteral("minha"));
    answer(mine, ReconcileAction::Refresh);
    ASSERT_EQ(mine->applyUpdates(), 0);                       // Obs was not changed by the other user
    change(mine, QStringLiteral("Nome"), QStringLiteral("Ana S."));
    EXPECT_EQ(mine->applyUpdates(), 1);                       // but Nome was
    EXPECT_EQ(mine->changeCount(), 0);
    EXPECT_SAME(mine->fieldValue(QStringLiteral("Nome")), QVariant(QStringLiteral("Ana Lima")));
    EXPECT_SAME(mine->fieldValue(QStringLiteral("Dia")), QVariant(QDate(2025, 5, 1)));
    change(mine, QStringLiteral("Nome"), QStringLiteral("Ana S."));
    errors.clear();
    EXPECT_EQ(mine->applyUpdates(), 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_SAME(stored(id, QStringLiteral("Nome")), QVariant(QStringLiteral("Ana S.")));

    // A deletion refused after a change, merged: the row as it is now is deleted.
    change(theirs, QStringLiteral("Dia"), QDate(2025, 6, 1));
    ASSERT_EQ(theirs->applyUpdates(), 0);
    mine->remove();
    answer(mine, ReconcileAction::Merge);
    EXPECT_EQ(mine->applyUpdates(), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(exists(id));

    // "Corrigir" after someone else's change: the corrected value goes onto the
    // row as it is now.
    const int id2 = insertRow(QStringLiteral("Valor"), 5.0, QStringLiteral("Bia"));
    ClientDataSet* a = openRow(c, id2);
    ClientDataSet* b = openRow(other.get(), id2);
    change(a, QStringLiteral("Valor"), 6.0);
    change(a, QStringLiteral("Obs"), QStringLiteral("da primeira"));
    ASSERT_EQ(a->applyUpdates(), 0);
    change(b, QStringLiteral("Valor"), 7.0);
    errors.clear();
    b->onReconcileError.liga(b, [this](ClientDataSet& ds, const UpdateError& e) {
        errors.push_back(e);
        if (errors.size() > 1) return ReconcileAction::Skip;
        change(&ds, QStringLiteral("Valor"), 6.5);
        return ReconcileAction::Correct;
    });
    EXPECT_EQ(b->applyUpdates(), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_SAME(stored(id2, QStringLiteral("Valor")), QVariant(6.5));
    EXPECT_SAME(stored(id2, QStringLiteral("Obs")), QVariant(QStringLiteral("da primeira")));
}

// The fault as users met it: two of them change the same person's name.
TEST_P(TwoUsers, TwoUsersChangingTheSamePerson) {
    const int empresa = db->createCompany();
    c->execute(QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome, Peso) VALUES (:e, 'Joana Prado', 61.5)"), {{"e", empresa}});
    const int id = int(c->lastInsertedKey(QStringLiteral("Colaborador")));
    auto openPerson = [&](SqlConnection* conn) { return openRowOf(conn, QStringLiteral("Colaborador"), id); };
    ClientDataSet* mine = openPerson(c);
    ClientDataSet* theirs = openPerson(other.get());
    change(mine, QStringLiteral("Nome"), QStringLiteral("Joana Prado Reis"));
    change(mine, QStringLiteral("Peso"), 60.2);
    ASSERT_EQ(mine->applyUpdates(), 0);
    change(theirs, QStringLiteral("Apelido"), QStringLiteral("Jô"));
    change(theirs, QStringLiteral("Nome"), QStringLiteral("Joana P. Reis"));
    answer(theirs, ReconcileAction::Skip);
    EXPECT_EQ(theirs->applyUpdates(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].values.value(QStringLiteral("Nome")).toString(), QStringLiteral("Joana P. Reis"));
    EXPECT_EQ(errors[0].currentValues.value(QStringLiteral("Nome")).toString(), QStringLiteral("Joana Prado Reis"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :id"), {{"id", id}}).toString(),
              QStringLiteral("Joana Prado Reis"));
    // Only the name was in the way: once it is given up, the nickname goes through.
    theirs->edit();
    theirs->fieldByName("Nome").setValue(theirs->fieldByName("Nome").oldValue());
    theirs->post();
    EXPECT_EQ(theirs->applyUpdates(), 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Apelido FROM Colaborador WHERE ColaboradorID = :id"), {{"id", id}}).toString(),
              QStringLiteral("Jô"));
    EXPECT_DOUBLE_EQ(c->scalar(QStringLiteral("SELECT Peso FROM Colaborador WHERE ColaboradorID = :id"), {{"id", id}}).toDouble(), 60.2);
}

// The server ends a user's session while an apply is under way (here while
// the user answers the conflict of the first row): the apply fails as a lost
// connection, the second row is not written by a new session on its own, every
// row stays pending, and the next operation connects again and saves.
TEST_P(TwoUsers, ASessionEndedDuringAnApplyWritesNothingAndKeepsEveryRowPending) {
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "only a server ends sessions";
    const int a = insertRow(QStringLiteral("Nome"), QStringLiteral("A")), b = insertRow(QStringLiteral("Nome"), QStringLiteral("B"));
    auto* ds = new ClientDataSet(nullptr, QStringLiteral("cdsDois"));
    owned.emplace_back(ds);
    ds->setConnection(other.get());
    ds->setCommandText(QStringLiteral("SELECT * FROM TesteTipos WHERE TesteTiposID IN (:a, :b) ORDER BY TesteTiposID"));
    ds->setParam(QStringLiteral("a"), a);
    ds->setParam(QStringLiteral("b"), b);
    ds->open();
    c->execute(QStringLiteral("UPDATE TesteTipos SET Nome = 'A de outro' WHERE TesteTiposID = :id"), {{"id", a}});
    ds->first();
    change(ds, QStringLiteral("Nome"), QStringLiteral("A meu"));
    ds->next();
    change(ds, QStringLiteral("Nome"), QStringLiteral("B meu"));
    const QVariant pid = other->scalar(QStringLiteral("SELECT pg_backend_pid()"));
    int conflitos = 0;
    ds->onReconcileError.liga(ds, [&](ClientDataSet&, const UpdateError&) {
        ++conflitos;
        c->scalar(QStringLiteral("SELECT pg_terminate_backend(:p)"), {{"p", pid}});
        return ReconcileAction::Skip;
    });
    EXPECT_THROW(static_cast<void>(ds->applyUpdates()), ConnectionLost);
    EXPECT_EQ(conflitos, 1);
    EXPECT_EQ(ds->changeCount(), 2);
    EXPECT_SAME(stored(b, QStringLiteral("Nome")), QVariant(QStringLiteral("B")));
    EXPECT_SAME(stored(a, QStringLiteral("Nome")), QVariant(QStringLiteral("A de outro")));
    EXPECT_EQ(other->transactionDepth(), 0);

    answer(ds, ReconcileAction::Skip);
    EXPECT_EQ(ds->applyUpdates(), 1);    // the conflict again, the other row saved
    EXPECT_SAME(stored(b, QStringLiteral("Nome")), QVariant(QStringLiteral("B meu")));
    EXPECT_SAME(stored(a, QStringLiteral("Nome")), QVariant(QStringLiteral("A de outro")));
}

// "CriadoEm" and "AtualizadoEm" are the database's: written by its clock in
// the statement that stores the row, whatever the client holds in them, and
// never compared with what was read, so two users changing different fields of
// one person both stand.
TEST_P(TwoUsers, StampsAreTheDatabasesAndNeverAConflict) {
    const int empresa = db->createCompany();
    auto* novo = new ClientDataSet(nullptr, QStringLiteral("cdsNovo"));
    owned.emplace_back(novo);
    novo->setConnection(c);
    novo->setCommandText(QStringLiteral("SELECT * FROM Colaborador WHERE ColaboradorID = -1"));
    novo->open();
    novo->append();
    novo->fieldByName("EmpresaID").setValue(empresa);
    novo->fieldByName("Nome").setValue(QStringLiteral("Joana"));
    novo->fieldByName("CriadoEm").setValue(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));   // not the client's to say
    novo->post();
    ASSERT_EQ(novo->applyUpdates(), 0);
    const int id = novo->fieldByName("ColaboradorID").asInteger();
    const QDateTime agora = dataHoraServidor(*c);
    for (const char* col : {"CriadoEm", "AtualizadoEm"}) {
        SCOPED_TRACE(col);
        const QDateTime v = novo->fieldByName(QLatin1String(col)).asDateTime();   // read back into the record
        EXPECT_LE(qAbs(v.secsTo(agora)), 120) << v.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(coerceToFieldType(c->scalar(QStringLiteral("SELECT %1 FROM Colaborador WHERE ColaboradorID = :id").arg(QLatin1String(col)),
                                              {{"id", id}}), FieldType::DateTime).toDateTime(), v);
    }

    ClientDataSet* mine = openRowOf(c, QStringLiteral("Colaborador"), id);
    ClientDataSet* theirs = openRowOf(other.get(), QStringLiteral("Colaborador"), id);
    // An old stamp, so the change's new one shows.
    c->execute(QStringLiteral("UPDATE Colaborador SET AtualizadoEm = '2001-01-01 00:00:00' WHERE ColaboradorID = :id"), {{"id", id}});
    mine->refresh();
    theirs->refresh();
    answer(mine, ReconcileAction::Skip);
    mine->edit();
    mine->fieldByName("Celular").setValue(QStringLiteral("(11) 91111-1111"));
    mine->fieldByName("AtualizadoEm").setValue(QDateTime(QDate(2002, 2, 2), QTime(2, 2)));   // ignored
    mine->post();
    EXPECT_EQ(mine->applyUpdates(), 0);
    EXPECT_LE(qAbs(mine->fieldByName("AtualizadoEm").asDateTime().secsTo(agora)), 120);
    change(theirs, QStringLiteral("EmailPessoal"), QStringLiteral("joana@exemplo.com.br"));
    answer(theirs, ReconcileAction::Skip);
    EXPECT_EQ(theirs->applyUpdates(), 0);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].message.toStdString());
    ClientDataSet* now = openRowOf(c, QStringLiteral("Colaborador"), id);
    EXPECT_EQ(now->fieldByName("Celular").asString(), QStringLiteral("(11) 91111-1111"));
    EXPECT_EQ(now->fieldByName("EmailPessoal").asString(), QStringLiteral("joana@exemplo.com.br"));
    EXPECT_LE(qAbs(now->fieldByName("AtualizadoEm").asDateTime().secsTo(agora)), 120);
    EXPECT_EQ(now->fieldByName("CriadoEm").asDateTime(), novo->fieldByName("CriadoEm").asDateTime());
    // A change of nothing but a stamp writes nothing.
    change(now, QStringLiteral("AtualizadoEm"), QDateTime(QDate(2003, 3, 3), QTime(3, 3)));
    EXPECT_EQ(now->applyUpdates(), 0);
    EXPECT_LE(qAbs(openRowOf(c, QStringLiteral("Colaborador"), id)->fieldByName("AtualizadoEm").asDateTime().secsTo(agora)), 120);
}

// A statement that fails inside the apply's savepoint is freed only once the
// savepoint is rolled back: no "Unable to free statement" from the driver.
TEST_P(TwoUsers, AFailedStatementInsideAnApplyLeavesNoDriverWarning) {
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisos << m; });
    const int a = insertRow(QStringLiteral("Nome"), QStringLiteral("A"));
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->append();                            // a new row without the name the table requires
    ds->fieldByName("Obs").setValue(QStringLiteral("sem nome"));
    ds->post();
    ds->locate(QStringLiteral("TesteTiposID"), a);
    change(ds, QStringLiteral("Nome"), QStringLiteral("A2"));
    answer(ds, ReconcileAction::Skip);
    EXPECT_EQ(ds->applyUpdates(), 1);
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_SAME(stored(a, QStringLiteral("Nome")), QVariant(QStringLiteral("A2")));   // the other row was kept
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 1);
    qInstallMessageHandler(anterior);
    for (const QString& m : avisos) EXPECT_FALSE(m.contains(QLatin1String("Unable to free statement"))) << m.toStdString();
}

// A write that waits on another user's lock until the server gives up (as a
// deadlock does) reaches the reconcile step with the row as it is stored now,
// and its text is explained in Portuguese.
TEST_P(TwoUsers, ALockWaitShowsTheStoredRowAndIsExplained) {
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite locks the whole file for its busy timeout";
    const int id = insertRow(QStringLiteral("Nome"), QStringLiteral("Livre"));
    ClientDataSet* mine = openRow(c, id);
    other->begin();
    other->execute(QStringLiteral("UPDATE TesteTipos SET Obs = 'ocupado' WHERE TesteTiposID = :id"), {{"id", id}});
    c->execute(QStringLiteral("SET lock_timeout = '300ms'"));
    change(mine, QStringLiteral("Nome"), QStringLiteral("Minha"));
    answer(mine, ReconcileAction::Skip);
    EXPECT_EQ(mine->applyUpdates(), 1);
    other->rollback();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].currentValues.value(QStringLiteral("Nome")).toString(), QStringLiteral("Livre"));
    const FalhaExplicada f = explicaFalha(errors[0].message);
    EXPECT_EQ(f.tipo, TipoFalha::RegistroBloqueado) << errors[0].message.toStdString();
    EXPECT_EQ(f.detalhes, errors[0].message.trimmed());
    // Tried again once the lock is gone, it is saved.
    answer(mine, ReconcileAction::Merge);
    EXPECT_EQ(mine->applyUpdates(), 0);
    EXPECT_SAME(stored(id, QStringLiteral("Nome")), QVariant(QStringLiteral("Minha")));
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoUsers, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace

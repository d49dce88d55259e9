// The main data module: lookups and connections after loading, the server's
// clock, keys of the own inserts, grid layouts, the postal-code service and
// the settings it is created from.

#include "pyserver.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "core/settings.h"
#include "core/utils/utils_dataset.h"
#include "shell/schema_all.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/Utils.h"
#include "texto.h"

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

// Each test gets a database of its own and a Tdm loaded from it, with default MySQL settings for
// the second connection. The tests arrange rows and check results through db->conn(), a different
// session from the module's, so what they compare has really reached the server.
class DmTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        // The test's own connection is closed before the module loads, so loading runs without a
        // second session left open by the fixture. Tests use db->conn() again later without
        // opening it by hand.
        db->conn().forceClose();
        module = std::make_unique<Tdm>(db->settings(), ConnectionSettings{Engine::MySQL});
    }
    // The module goes here, ahead of db, which lives until the fixture itself is destroyed; the
    // module's connection uses that database.
    void TearDown() override { module.reset(); }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
};

TEST_F(DmTest, LoadingFillsTheLookupsAndClosesBothConnections) {
    // Checked before any statement runs, because the first one opens the connection again, as the
    // end of this test shows.
    EXPECT_FALSE(module->BancoDadosConectado());
    EXPECT_FALSE(module->sqlConnMySQL->isOpen());
    EXPECT_FALSE(module->WebConfigurado());
    // The 26 Brazilian states and the Federal District.
    EXPECT_EQ(module->cdsEstado->recordCount(), 27);
    EXPECT_TRUE(module->cdsTitulo->active());
    EXPECT_EQ(module->cdsTitulo->recordCount(), 0); // no company yet
    // The first state by name is current and the cities are narrowed to it.
    const int first = module->cdsEstado->fieldByName("EstadoID").asInteger();
    // Without rows the loop below would check nothing and still pass.
    ASSERT_GT(module->cdsCidade->recordCount(), 0);
    for (module->cdsCidade->first(); !module->cdsCidade->eof(); module->cdsCidade->next())
        EXPECT_EQ(module->cdsCidade->fieldByName("EstadoID").asInteger(), first);
    // Picking another state narrows the cities to it.
    ASSERT_TRUE(module->cdsEstado->locate("Sigla", QStringLiteral("SP")));
    // Only locate was called: moving the state's current row is enough to change the city list.
    // São Paulo has 645 municipalities.
    ASSERT_EQ(module->cdsCidade->recordCount(), 645);
    const int sp = module->cdsEstado->fieldByName("EstadoID").asInteger();
    for (module->cdsCidade->first(); !module->cdsCidade->eof(); module->cdsCidade->next())
        EXPECT_EQ(module->cdsCidade->fieldByName("EstadoID").asInteger(), sp);
    EXPECT_TRUE(module->cdsCidade->locate("Cidade", QStringLiteral("Campinas")));
    // Statements open the connection on demand.
    EXPECT_TRUE(module->DataHoraServidor().isValid());
    // This was false at the top of the test; the clock query opened the connection and left it
    // open.
    EXPECT_TRUE(module->BancoDadosConectado());
}

TEST_F(DmTest, StatesAndCitiesAreInPortugueseOrder) {
    QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    portugues.setCaseSensitivity(Qt::CaseInsensitive);
    // Walks the dataset from first to eof, so it moves the current row as a side effect; for the
    // states this also changes which cities are shown.
    auto lista = [](ClientDataSet* ds, const char* campo) {
        QStringList v;
        for (ds->first(); !ds->eof(); ds->next()) v << ds->fieldByName(QString::fromLatin1(campo)).asString();
        return v;
    };
    const QStringList estados = lista(module->cdsEstado, "Estado");
    QStringList esperado = estados;
    // The expected list is a sorted copy of the same names, so this checks the order and not the
    // content. Cities of the same name in different states are equal texts, and swapping them
    // makes no difference.
    std::sort(esperado.begin(), esperado.end(), portugues);
    EXPECT_EQ(estados, esperado);
    const qsizetype para = estados.indexOf(QStringLiteral("Pará"));
    // indexOf gives -1 when the name is absent, and the slice below would then start at the wrong
    // place.
    ASSERT_GE(para, 0);
    // Plain code point order would give exactly the reverse: in "Paraná" the fifth letter n comes
    // before the í of "Paraíba", and the á of "Pará" comes after both. With accents weighed last,
    // the shorter "Pará" leads and i precedes n.
    EXPECT_EQ(estados.mid(para, 3), (QStringList{QStringLiteral("Pará"), QStringLiteral("Paraíba"), QStringLiteral("Paraná")}));

    // Belém and Belo Horizonte lie in different states, so the narrowing to one state has to be
    // lifted before their order can be compared.
    module->cdsCidade->setFiltered(false);
    const QStringList cidades = lista(module->cdsCidade, "Cidade");
    esperado = cidades;
    std::sort(esperado.begin(), esperado.end(), portugues);
    EXPECT_EQ(cidades, esperado);
    // The fourth letters decide: é counts as e and precedes o, while by code point it would follow
    // it.
    EXPECT_LT(cidades.indexOf(QStringLiteral("Belém")), cidades.indexOf(QStringLiteral("Belo Horizonte")));

    // The company's positions as well.
    const int empresa = db->createCompany();
    SqlQuery f(&db->conn(), QStringLiteral("INSERT INTO Familia (EmpresaID, Familia, flag_Exibir) VALUES (:e, 'F', TRUE)"));
    f.bind(QStringLiteral("e"), empresa).exec();
    const qint64 familia = f.lastInsertId();
    // Inserted out of order, and picked so that other orders fail: by code point "Zelador" would
    // precede "analista", and "Órgão de apoio" would come last.
    for (const char* t : {"Zelador", "Órgão de apoio", "analista", "Auxiliar"})
        db->conn().execute(QStringLiteral("INSERT INTO Titulo (EmpresaID, FamiliaID, Titulo) VALUES (:e, :f, :t)"),
                           {{QStringLiteral("e"), empresa}, {QStringLiteral("f"), familia}, {QStringLiteral("t"), QString::fromUtf8(t)}});
    db->conn().forceClose();
    // The titles loaded with the module were empty, so the set is opened again for the new company
    // before its order is read.
    AbreDataSetEmpresa(module->cdsTitulo, empresa);
    EXPECT_EQ(lista(module->cdsTitulo, "Titulo"), (QStringList{QStringLiteral("analista"), QStringLiteral("Auxiliar"),
                                                               QStringLiteral("Órgão de apoio"), QStringLiteral("Zelador")}));
}

TEST_F(DmTest, ServerClockAndOwnInsertedKeys) {
    const QDateTime server = module->DataHoraServidor();
    // The same clock is read directly on the module's connection. The raw scalar is coerced to a
    // DateTime first, so both sides are compared as the same type.
    const QVariant direct = coerceToFieldType(
        module->sqlConnMSSQL->scalar(QStringLiteral("SELECT %1").arg(module->sqlConnMSSQL->dialect().nowExpression())),
        FieldType::DateTime);
    // Two separate queries cannot return the same instant; up to two seconds either way is
    // accepted.
    EXPECT_LE(std::llabs(server.secsTo(direct.toDateTime())), 2);

    // The insert must run on the module's own connection, since that is the session whose last key
    // is asked for below.
    SqlQuery ins(module->sqlConnMSSQL, QStringLiteral("INSERT INTO Empresa (NomeFantasia) VALUES (:n)"));
    ins.bind(QStringLiteral("n"), QStringLiteral("Nova"));
    ins.exec();
    // Another connection's insert does not change what this one sees.
    db->conn().execute(QStringLiteral("INSERT INTO Empresa (NomeFantasia) VALUES ('Outra')"));
    const int key = module->RetornaUltimoID(QStringLiteral("Empresa"));
    EXPECT_EQ(key, ins.lastInsertId());
    EXPECT_EQ(module->sqlConnMSSQL->scalar(QStringLiteral("SELECT NomeFantasia FROM Empresa WHERE EmpresaID = :k"), {{"k", key}})
                  .toString(),
              QStringLiteral("Nova"));
    // A table name cannot be passed as a bound parameter, so text that is more than a name has to
    // end in a DatabaseError.
    EXPECT_THROW(module->RetornaUltimoID(QStringLiteral("Empresa; DROP TABLE Empresa")), DatabaseError);
}

TEST_F(DmTest, GridLayoutSavedAndRestoredByFormGridAndType) {
    QStandardItemModel model(2, 3);
    QTableView grid;
    grid.setObjectName(QStringLiteral("DBGrid1"));
    grid.setModel(&model);
    const QString file = Tdm::arquivoGridConfig(QStringLiteral("frm_Teste_X"), QStringLiteral("DBGrid1"), 7);
    // A layout left by an earlier run would be applied by the first ABRIR, which expects no file.
    QFile::remove(file);
    // The underscores are dropped from the form's name, then grid name and type follow: frmTesteX,
    // DBGrid1 and 7. The final 17 is therefore the grid's 1 and the type's 7.
    EXPECT_TRUE(file.endsWith(QStringLiteral("frmTesteXDBGrid17")));

    grid.horizontalHeader()->resizeSection(0, 41);
    module->SalvaGridConfig(QStringLiteral("ABRIR"), QStringLiteral("frm_Teste_X"), 7, &grid); // no file: unchanged
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 41);

    grid.horizontalHeader()->resizeSection(0, 155);
    // moveSection takes visual positions: the order of columns goes from 0, 1, 2 to 2, 0, 1.
    grid.horizontalHeader()->moveSection(2, 0);
    module->SalvaGridConfig(QStringLiteral("salvar"), QStringLiteral("frm_Teste_X"), 7, &grid);
    // Width and order are both changed after saving, the order back to 0, 1, 2, so the checks
    // below pass only if the file is really applied. The command word is accepted in any case.
    grid.horizontalHeader()->resizeSection(0, 60);
    grid.horizontalHeader()->moveSection(0, 2);
    module->SalvaGridConfig(QStringLiteral("Abrir"), QStringLiteral("frm_Teste_X"), 7, &grid);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 155);
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), 2);
    QFile::remove(file);
}

// A layout file is read through the bounded reader: one that is not a regular
// file (a pipe nobody writes to) or is far larger than a layout is passed over
// at once, and the grid stays as built.
TEST_F(DmTest, GridLayoutThatIsNoLayoutFileLeavesTheGridAsBuilt) {
    QStandardItemModel model(2, 3);
    QTableView grid;
    grid.setObjectName(QStringLiteral("DBGrid1"));
    grid.setModel(&model);
    const QString file = Tdm::arquivoGridConfig(QStringLiteral("frmTesteLimite"), QStringLiteral("DBGrid1"), 3);
    const struct {
        const char* oQue;
        std::function<bool()> cria;
    } casos[] = {
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }},
        {"an oversized file",
         [&] {
             QFile f(file);
             // 4 << 20 is 4194304 bytes, 4 MiB.
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray(4 << 20, 'x')) == (4 << 20);
         }},
    };
    for (const auto& c : casos) {
        // Clears what the previous case left at this path; mkfifo fails on a name that exists.
        QFile::remove(file);
        ASSERT_TRUE(c.cria()) << c.oQue;
        grid.horizontalHeader()->resizeSection(0, 77);
        QElapsedTimer relogio;
        relogio.start();
        // Passing over the file still counts as success: the call returns true and only the width
        // shows that nothing was applied.
        EXPECT_TRUE(module->SalvaGridConfig(QStringLiteral("ABRIR"), QStringLiteral("frmTesteLimite"), 3, &grid)) << c.oQue;
        EXPECT_LT(relogio.elapsed(), 5000) << c.oQue;
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 77) << c.oQue;
    }
    QFile::remove(file);
}

TEST(DmCep, AnswersSplitAtTheSeparators) {
    struct Case { const char* answer; QStringList expected; };
    const QString code = QStringLiteral("01310100");
    // The postal code is added at the end unless the answer closes with a separator. Empty parts
    // are dropped, so "#Avenida##Paulista" gives two parts and the code, and an empty answer gives
    // an empty list without the code.
    const Case cases[] = {
        {"Avenida#Paulista#São Paulo#SP", {"Avenida", "Paulista", "São Paulo", "SP", code}},
        {"Avenida#Paulista#São Paulo#SP#", {"Avenida", "Paulista", "São Paulo", "SP"}},
        {"", {}},
        {"#Avenida##Paulista", {"Avenida", "Paulista", code}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tdm::separaRespostaCep(QString::fromUtf8(c.answer), code), c.expected) << c.answer;
}

TEST_F(DmTest, PostalCodeServiceOverSoap) {
    PyServer server(QStringLiteral("../../shell/servers/cep_server.py"));
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    QTemporaryDir cfg;
    // Points the settings at an empty folder, so no service address is configured yet; the first
    // lookup must come before setValue.
    qputenv("TALVANE_CONFIG_DIR", cfg.path().toUtf8());
    EXPECT_THROW(module->RetornaTipoNomeCidadeEstado(QStringLiteral("01310-100")), DatabaseError); // not configured
    AppSettings::setValue(QStringLiteral("Servicos/CepUrl"),
                          QStringLiteral("http://127.0.0.1:%1/webservice/soap-server.php").arg(server.port()));
    // Blanks and hyphen are removed before the lookup: " 01310-100 " becomes 01310100, the form
    // that also ends the list.
    EXPECT_EQ(module->RetornaTipoNomeCidadeEstado(QStringLiteral(" 01310-100 ")),
              (QStringList{"Avenida", "Paulista", "São Paulo", "SP", "01310100"}));
    EXPECT_EQ(module->RetornaTipoNomeCidadeEstado(QStringLiteral("01310-101")),
              (QStringList{"Avenida", "Paulista", "São Paulo", "SP"}));
    // A code without an address is no error: the caller gets an empty list.
    EXPECT_TRUE(module->RetornaTipoNomeCidadeEstado(QStringLiteral("00000-000")).isEmpty());
    for (const char* bad : {"99999-999", "12345-678"}) {
        try {
            module->RetornaTipoNomeCidadeEstado(QString::fromLatin1(bad));
            ADD_FAILURE() << "no error for " << bad;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("CEP"))) << e.message().toStdString();
        }
    }
    // A connection that fails must reach the caller as the same DatabaseError as a refusal by the
    // service.
    AppSettings::setValue(QStringLiteral("Servicos/CepUrl"), QStringLiteral("http://127.0.0.1:1/nada"));
    EXPECT_THROW(module->RetornaTipoNomeCidadeEstado(QStringLiteral("01310-100")), DatabaseError);
    qunsetenv("TALVANE_CONFIG_DIR");
}

// An answer without end is stopped at the lookup's cap, at once; a wait that
// lasts shows a box whose "Cancelar" stops it.
TEST_F(DmTest, PostalCodeAnswerWithoutEndIsCappedAndALongWaitCanBeCancelled) {
    PyServer server(QStringLiteral("endless_server.py"));
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    QTemporaryDir cfg;
    qputenv("TALVANE_CONFIG_DIR", cfg.path().toUtf8());
    // Returns the error's message, or "no error" when the lookup succeeds, so the checks below
    // fail with a readable text.
    auto consulta = [&](const char* caminho) {
        AppSettings::setValue(QStringLiteral("Servicos/CepUrl"),
                              QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(QLatin1String(caminho)));
        try {
            module->RetornaTipoNomeCidadeEstado(QStringLiteral("01310-100"));
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };
    QElapsedTimer relogio;
    relogio.start();
    for (const char* caminho : {"/cep", "/anunciado"}) {
        relogio.restart();
        const QString erro = consulta(caminho);
        EXPECT_TRUE(erro.contains(QStringLiteral("passa do limite de 65536 bytes"))) << caminho << ": " << erro.toStdString();
        EXPECT_LT(relogio.elapsed(), 5000) << caminho;
    }

    // A trickle that would last: "Cancelar" in the box that comes up ends it.
    bool caixa = false;
    // The lookup does not return until it ends, so the click has to come from a timer that fires
    // while it waits.
    QTimer cancela;
    cancela.setInterval(100);
    QObject::connect(&cancela, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QProgressDialog*>(w);
            // The timer keeps firing after the click; caixa limits it to one box and one click,
            // and is checked afterwards to prove that the box appeared.
            if (!d || !d->isVisible() || caixa) continue;
            caixa = true;
            EXPECT_TRUE(d->labelText().contains(QStringLiteral("Consultando o CEP 01310100")));
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Cancelar")) QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    cancela.start();
    relogio.restart();
    const QString erro = consulta("/gota");
    cancela.stop();
    EXPECT_TRUE(caixa);
    EXPECT_TRUE(erro.contains(QStringLiteral("A transferência foi cancelada."))) << erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);   // the busy cursor is gone too
    qunsetenv("TALVANE_CONFIG_DIR");
}

TEST(DmSettings, BadSettingsGiveClearMessagesAndWriteNothing) {
    // No DmTest fixture prepares this test, so the schema is registered here before a Tdm is
    // constructed.
    talvane::registerAllSchema();
    QTemporaryDir cfg;
    qputenv("TALVANE_CONFIG_DIR", cfg.path().toUtf8());
    // Gives an empty text when nothing is thrown, which makes the contains checks fail.
    auto messageOf = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return QString();
    };
    QFile f(cfg.path() + QStringLiteral("/talvane.conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Central]\nEngine=oracle\n");
    f.close();
    // The default constructor takes its settings from talvane.conf; the message must name both the
    // bad engine and the file to correct.
    QString m = messageOf([] { Tdm d; });
    EXPECT_TRUE(m.contains(QStringLiteral("oracle")) && m.contains(QStringLiteral("talvane.conf"))) << m.toStdString();

    ConnectionSettings missingFolder;
    missingFolder.database = cfg.path() + QStringLiteral("/no/such/folder/t.db");
    m = messageOf([&] { Tdm d(missingFolder, ConnectionSettings{Engine::MySQL}); });
    EXPECT_TRUE(m.contains(QStringLiteral("não existe"))) << m.toStdString();
    // The topmost missing folder is checked, so a partly created path would be noticed too.
    EXPECT_FALSE(QDir(cfg.path() + QStringLiteral("/no")).exists());

    if (TestDatabase::postgresAvailable()) {
        ConnectionSettings pg = TestDatabase::pgServerSettings(QStringLiteral("postgres"));
        pg.password = QStringLiteral("wrong");
        m = messageOf([&] { Tdm d(pg, ConnectionSettings{Engine::MySQL}); });
        EXPECT_TRUE(m.contains(QStringLiteral("Não foi possível conectar"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("wrong"))); // never the password
    }
    qunsetenv("TALVANE_CONFIG_DIR");
}

} // namespace

// The public-holiday lookup against a SOAP responder on a loopback port:
// searches, an empty year, a fault, basic authorisation, the Enter key, and
// the import of the marked rows into the company's holidays.

#include "pyserver.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/net/network.h"
#include "core/settings.h"
#include "core/ui/scriptedmessages.h"
#include "leave/feriados/servicoferiados.h"
#include "leave/feriados/ufrmFeriado.h"
#include "leave/feriados/ufrmFeriadoWebServiceSeleciona.h"
#include "moduletest.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;

namespace {

using talvane::test::substitui;
using talvane::test::dm;

// Shared by the clients built directly in the tests and by the settings configura writes, so both
// routes to the service use the same namespace.
const QString kNs = QStringLiteral("http://feriados.test/");

// A settings folder of the test's own, the previous one restored afterwards.
class ConfiguracaoPropria {
public:
    // The old value is read here, before the body overwrites it. Whether the variable was set is
    // kept apart from its value, because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    ConfiguracaoPropria() : tinha_(qEnvironmentVariableIsSet("TALVANE_CONFIG_DIR")), antes_(qgetenv("TALVANE_CONFIG_DIR")) {
        qputenv("TALVANE_CONFIG_DIR", dir_.path().toUtf8());
    }
    // A variable that was not set before is removed again, not left behind as an empty string. The
    // temporary folder goes only after this body, when the members are destroyed, so the variable
    // has stopped naming it by then.
    ~ConfiguracaoPropria() {
        if (tinha_) qputenv("TALVANE_CONFIG_DIR", antes_);
        else qunsetenv("TALVANE_CONFIG_DIR");
    }

private:
    QTemporaryDir dir_;
    bool tinha_;
    QByteArray antes_;
};

// The settings folder and the scripted messages are members, so googletest builds them anew for
// each test, before SetUp and the test body. No test sees the address, the credentials or the
// recorded boxes of another.
class ServicoFeriadosTest : public talvane::test::SignedInCompanyTest {
protected:
    // All four values are written on each call, so a call with only a port also replaces an
    // earlier user and password with empty ones. The tests call it before they build the window or
    // read the configuration.
    void configura(int porta, const QString& usuario = {}, const QString& senha = {}) {
        AppSettings::setValue(QStringLiteral("Servicos/FeriadoUrl"), QStringLiteral("http://127.0.0.1:%1/Holiday.svc").arg(porta));
        AppSettings::setValue(QStringLiteral("Servicos/FeriadoNamespace"), kNs);
        AppSettings::setValue(QStringLiteral("Servicos/FeriadoUsuario"), usuario);
        AppSettings::setValue(QStringLiteral("Servicos/FeriadoSenha"), senha);
    }
    // Walks the dataset itself, not a copy of it, and leaves it past the last row. A caller that
    // needs a current row afterwards has to move to one first.
    QStringList titulos(data::ClientDataSet& ds) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName("Feriado").asString();
        return out;
    }
    // The three buttons that act on the list must be enabled or disabled together. A mismatch is
    // recorded as a failure without ending the test, and the state of the first button is returned
    // for the caller to judge.
    bool botoes(TfrmFeriadoWebServiceSeleciona* f) {
        const bool a = test::controle<QPushButton>(f, "btnSelecionarTodos")->isEnabled();
        EXPECT_EQ(test::controle<QPushButton>(f, "btnRemoverSelecao")->isEnabled(), a);
        EXPECT_EQ(test::controle<QPushButton>(f, "btnImportar")->isEnabled(), a);
        return a;
    }

    ConfiguracaoPropria config;
    ui::ScriptedMessages msgs;
};

// Drives the client alone, without settings or a window, so a failure here points at the request
// or at the reading of the answer.
TEST_P(ServicoFeriadosTest, ClientReadsEveryOptionalElementAndRaisesFaults) {
    PyServer server(QStringLiteral("../../leave/servers/holiday_server.py"));
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    leave::ServicoFeriados s({QStringLiteral("http://127.0.0.1:%1/Holiday.svc").arg(server.port()), kNs, {}, {}});
    const QList<leave::Holiday> h = s.GetNationalHolidays(2024);
    // Fatal, because the checks below index the list up to h[2].
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0].Name.value_or(QString()), u("Confraternização Universal"));
    // Date is optional: comparing it with a plain date fails when it is unset, so one line covers
    // both presence and value.
    EXPECT_EQ(h[0].Date, QDate(2024, 1, 1));
    EXPECT_EQ(h[0].Type, leave::HolidayType::National);
    EXPECT_FALSE(h[0].municipality.has_value());
    // A date with a time zone keeps its own day; a missing description stays unset.
    EXPECT_EQ(h[1].Date, QDate(2024, 2, 13));
    EXPECT_FALSE(h[1].Description.has_value());
    EXPECT_EQ(h[1].Type, leave::HolidayType::Optional);
    ASSERT_TRUE(h[2].municipality.has_value());
    EXPECT_EQ(h[2].municipality->Name.value_or(QString()), u("São Paulo"));
    // A year without holidays is a normal answer and gives an empty list. Only the fault for 1800,
    // next, raises.
    EXPECT_TRUE(s.GetNationalHolidays(1999).isEmpty());
    // Caught by hand instead of with EXPECT_THROW, because the kind and the text of the error are
    // checked too.
    try {
        s.GetNationalHolidays(1800);
        ADD_FAILURE() << "no fault";
    } catch (const net::NetError& e) {
        EXPECT_EQ(e.kind(), net::NetError::Kind::Soap);
        EXPECT_TRUE(e.message().contains(u("Ano inválido"))) << e.message().toStdString();
    }
    // An envelope of bare holidays: nothing is required.
    const QList<leave::Holiday> vazios = leave::ServicoFeriados::leRespostaNationalHolidays(
        "<Envelope><Body><GetNationalHolidaysResponse><GetNationalHolidaysResult><Holiday/><Holiday><Type>Bogus</Type></Holiday>"
        "</GetNationalHolidaysResult></GetNationalHolidaysResponse></Body></Envelope>");
    // Empty elements still count as holidays: both are kept, neither is skipped.
    ASSERT_EQ(vazios.size(), 2);
    // The expression is false only when all five fields are unset, so a single field given a
    // default would fail it.
    EXPECT_FALSE(vazios[0].Name || vazios[0].Date || vazios[0].Description || vazios[0].Type || vazios[0].municipality);
    // An unknown type name leaves the field unset; it neither raises nor falls back to one of the
    // known kinds.
    EXPECT_FALSE(vazios[1].Type.has_value());
}

// The same year is asked for three times, with no credentials, with a wrong password and with the
// right pair, so only the authorisation can explain the different results.
TEST_P(ServicoFeriadosTest, BasicAuthorisationIsSentOnlyWhenConfigured) {
    PyServer server(QStringLiteral("../../leave/servers/holiday_server.py"), {QStringLiteral("--auth"), QStringLiteral("rh:s3gredo")});
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    const QString url = QStringLiteral("http://127.0.0.1:%1/Holiday.svc").arg(server.port());
    EXPECT_THROW(leave::ServicoFeriados({url, kNs, {}, {}}).GetNationalHolidays(2025), net::NetError);
    EXPECT_THROW(leave::ServicoFeriados({url, kNs, u("rh"), u("errada")}).GetNationalHolidays(2025), net::NetError);
    EXPECT_EQ(leave::ServicoFeriados({url, kNs, u("rh"), u("s3gredo")}).GetNationalHolidays(2025).size(), 2);
}

// A service that streams without end is stopped by the transfer at the
// answer's cap, quickly, and the window says so; nothing is listed.
TEST_P(ServicoFeriadosTest, AnAnswerWithoutEndIsStoppedAtItsCap) {
    PyServer server(QStringLiteral("endless_server.py"));
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    configura(server.port());
    QElapsedTimer relogio;
    relogio.start();
    try {
        // Takes the address from the settings, so configura must have run before this line.
        ServicoFeriados(ConfiguracaoServicoFeriados::lida()).GetNationalHolidays(2024);
        ADD_FAILURE() << "an endless answer was accepted";
    } catch (const net::NetError& e) {
        // The kind tells an answer cut off in transit from a fault sent by the service, which has
        // the kind Soap.
        EXPECT_EQ(e.kind(), net::NetError::Kind::Transfer);
        EXPECT_TRUE(e.message().contains(u("passa do limite de 1048576 bytes; a transferência foi interrompida.")))
            << e.message().toStdString();
    }
    // In milliseconds. Without a bound on time, a client that stopped very late would still pass
    // the checks on the message.
    EXPECT_LT(relogio.elapsed(), 5000);

    QPointer<TfrmFeriadoWebServiceSeleciona> f = new TfrmFeriadoWebServiceSeleciona(dm->sessao, nullptr);
    f->show();
    substitui(test::controle<QLineEdit>(f, "edtAno"), u("2024"));
    // Restarted so that building and showing the window does not count against the search.
    relogio.restart();
    // The checks follow the click with no waiting, so they rely on the search having finished by
    // the time the click returns.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProcessar"), Qt::LeftButton);
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_TRUE(msgs.saw(u("passa do limite de 1048576 bytes"))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsTempFeriado")->recordCount(), 0);
    delete f;
}

TEST_P(ServicoFeriadosTest, LookupWindowSearchesListsAndReportsErrors) {
    PyServer server(QStringLiteral("../../leave/servers/holiday_server.py"));
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    configura(server.port());
    QPointer<TfrmFeriadoWebServiceSeleciona> f = new TfrmFeriadoWebServiceSeleciona(dm->sessao, nullptr);
    f->show();
    // The dataset is reached through the window, so this reference is used only until that window
    // is deleted further down.
    data::ClientDataSet& ds = *test::controle<talvane::data::ClientDataSet>(f, "cdsTempFeriado");
    EXPECT_FALSE(botoes(f));

    // An empty year is refused; letters do not go in.
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtAno"), u("ab"));
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtAno")->text(), QString());
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProcessar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar um ano de busca."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));

    // Enter in the year field searches; everything comes marked, the first row current.
    substitui(test::controle<QLineEdit>(f, "edtAno"), u("2024"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtAno"), Qt::Key_Return);
    EXPECT_EQ(titulos(ds), (QStringList{u("Confraternização Universal"), u("Carnaval"), u("Tiradentes")}));
    // titulos left the dataset past its end; the description box is compared with the first row,
    // so that row is made current again.
    ds.first();
    EXPECT_EQ(test::controle<QPlainTextEdit>(f, "dbmDescricao")->toPlainText(), u("Dia Mundial da Paz"));
    EXPECT_TRUE(botoes(f));
    for (ds.first(); !ds.eof(); ds.next()) EXPECT_TRUE(ds.fieldByName("icalcSelecionado").asBoolean());

    // A second search shows only the second year.
    substitui(test::controle<QLineEdit>(f, "edtAno"), u("2025"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProcessar"), Qt::LeftButton);
    // The whole list is compared, so rows left from 2024 would show: Carnaval and Tiradentes are
    // gone and the 1 January holiday appears once.
    EXPECT_EQ(titulos(ds), (QStringList{u("Confraternização Universal"), u("Natal")}));

    // Remove and select all return to the current row.
    ds.last();
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverSelecao"), Qt::LeftButton);
    EXPECT_EQ(ds.fieldByName("Feriado").asString(), u("Natal"));
    for (ds.first(); !ds.eof(); ds.next()) EXPECT_FALSE(ds.fieldByName("icalcSelecionado").asBoolean());

    // A year with none: empty list, buttons off.
    substitui(test::controle<QLineEdit>(f, "edtAno"), u("1999"));
    // Key_Enter is the keypad's key and Key_Return the main one; both have to start the search.
    QTest::keyClick(test::controle<QLineEdit>(f, "edtAno"), Qt::Key_Enter);
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_FALSE(botoes(f));

    // A fault: its text in "Aviso", the list stays empty.
    substitui(test::controle<QLineEdit>(f, "edtAno"), u("2024"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtAno"), Qt::Key_Return);
    // The 1999 search had already emptied the list. Three rows are loaded first, so that an empty
    // list after the fault proves they were cleared.
    ASSERT_EQ(ds.recordCount(), 3);
    msgs.clear();
    substitui(test::controle<QLineEdit>(f, "edtAno"), u("1800"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtAno"), Qt::Key_Return);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Error);
    EXPECT_TRUE(msgs.recorded.last().text.contains(u("Ano inválido")));
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_FALSE(botoes(f));
    delete f.data();

    // No server at all: the connection error in "Aviso".
    configura(1);
    // A new window, built after the settings point at the port where no server is expected.
    f = new TfrmFeriadoWebServiceSeleciona(dm->sessao, nullptr);
    f->show();
    msgs.clear();
    substitui(test::controle<QLineEdit>(f, "edtAno"), u("2024"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtAno"), Qt::Key_Return);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    delete f.data();
}

TEST_P(ServicoFeriadosTest, MarkedRowsBecomeNationalHolidaysOnceAndTheRegisterReadsThem) {
    PyServer server(QStringLiteral("../../leave/servers/holiday_server.py"));
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    configura(server.port());
    // Has the title and date of one of the three holidays the service gives for 2024, so the
    // import has a duplicate to skip.
    testdata::feriado(c(), empresa, QDate(2024, 1, 1)).nome(u("Confraternização Universal")).ano(2024).tipo(QStringLiteral("N")).cria();

    // The register shows the year typed into its year field.
    auto registro = [this] {
        // Each call builds a new window, which the caller must delete. The second call therefore
        // reads the holidays after the import.
        auto* reg = new TfrmFeriado(dm->sessao, nullptr);
        reg->show();
        talvane::test::clicaNoCampo(test::controle<QSpinBox>(reg, "seditAno"));
        // Selects the year already in the box, so the digits replace it instead of being added to
        // it.
        QTest::keyClick(test::controle<QSpinBox>(reg, "seditAno"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(test::controle<QSpinBox>(reg, "seditAno"), u("2024"));
        EXPECT_EQ(test::controle<QSpinBox>(reg, "seditAno")->value(), 2024);
        return reg;
    };
    QPointer<TfrmFeriado> reg = registro();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(reg, "cdsFeriado")->recordCount(), 1);
    delete reg.data();

    // The register's "&Buscar Feriados Oficiais" shows no button: the lookup
    // window is opened as that command opens it, then the register again.
    int importados = -1;
    auto* f = new TfrmFeriadoWebServiceSeleciona(dm->sessao, nullptr);
    f->show();
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(f, "edtAno"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtAno"), u("2024"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtAno"), Qt::Key_Return);
    // Nothing marked: refused.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverSelecao"), Qt::LeftButton);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnImportar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar ao menos um feriado."));
    // The refusal left the window and its rows in place; all three are marked again, including the
    // one already registered.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionarTodos"), Qt::LeftButton);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnImportar"), Qt::LeftButton);
    // Copied out before the window that holds it is deleted.
    importados = f->importados;
    delete f;
    reg = registro();
    // Three rows marked less one already registered gives 2 imported, and 1 + 2 gives the 3 rows
    // the register shows.
    EXPECT_EQ(importados, 2);
    EXPECT_TRUE(msgs.saw(u("2 feriado(s) importado(s).")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(reg, "cdsFeriado")->recordCount(), 3);
    // A holiday without a description is stored with a null note, not an empty string.
    EXPECT_EQ(talvane::test::count(c(), u("SELECT COUNT(*) FROM Feriado WHERE Tipo = 'N' AND Ano = 2024 AND Feriado = 'Carnaval' "
                                           "AND Obs IS NULL")),
              1);
    // A description that did arrive becomes the note. The date is bound as a parameter, so the
    // query needs no date literal that every engine would have to accept.
    EXPECT_EQ(talvane::test::count(c(), u("SELECT COUNT(*) FROM Feriado WHERE Obs = 'Inconfidência Mineira' AND Data = :D"),
                                   {{QStringLiteral("D"), QDate(2024, 4, 21)}}),
              1);
    delete reg.data();
}

// Runs each test above once per engine; without it none of the TEST_P bodies would run.
INSTANTIATE_TEST_SUITE_P(Engines, ServicoFeriadosTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

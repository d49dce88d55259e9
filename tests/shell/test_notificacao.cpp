// The company's e-mail notification settings: the single row per company
// (created with the defaults, or the newest kept when several were left),
// the ordering of the registration-day ranges, the checks of the enabled
// notices on saving, and closing without saving.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "shell/ufrmEmpresaNotificacaoConfig.h"
#include "controle.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "teclado.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/scriptedmessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::TestDatabase;
using talvane::test::digitaSobreETermina;
using talvane::test::marca;
using talvane::test::dm;

namespace {

const QString kDias = QStringLiteral("Necessário preencher a quantidade de dias maior que zero.");
const QString kEmail = QStringLiteral("Necessário preencher ao menos um e-mail.");

class NotificacaoTest : public talvane::test::SignedInCompanyTest {
protected:
    void TearDown() override {
        if (frm) delete frm.data();
        SignedInCompanyTest::TearDown();
    }

    // "&Salvar" pressed with its access key, the focus left where it is (a
    // bound being typed is not left); true when the settings were saved and
    // the window closed.
    bool salva() {
        const QPointer<TfrmEmpresaNotificacaoConfig> f = frm;
        test::teclaDeAcesso(f->focusWidget() ? f->focusWidget() : f.data(), Qt::Key_S);
        return !f || !f->isVisible();
    }
    // The recipients typed over as the user types them: a click into the
    // box, Ctrl+A and Delete, then the characters (a line break with Enter).
    static void digitaEmails(QPlainTextEdit* m, const QString& texto) {
        test::clicaNoCampo(m);
        QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m, Qt::Key_Delete);
        for (const QChar ch : texto) {
            if (ch == QLatin1Char('\n')) QTest::keyClick(m, Qt::Key_Return);
            else test::digita(m, QString(ch));
        }
    }
    TfrmEmpresaNotificacaoConfig* abre() {
        frm = new TfrmEmpresaNotificacaoConfig(dm->sessao);
        frm->show();
        return frm.data();
    }
    // A stored row of a company; returns its key.
    int linha(int emp, bool ferias, int dias, const QString& emails) {
        db->conn().execute(QStringLiteral("INSERT INTO EmpresaNotificacaoConfig (EmpresaID, Ferias, FeriasDiasAntes, "
                                          "FeriasEmails, Exp1De, Exp1Ate) VALUES (:e, :f, :d, :m, 5, 30)"),
                           {{QStringLiteral("e"), emp}, {QStringLiteral("f"), ferias}, {QStringLiteral("d"), dias},
                            {QStringLiteral("m"), emails}});
        const int id = db->conn().lastInsertedKey(QStringLiteral("EmpresaNotificacaoConfig"));
        db->conn().forceClose();
        return id;
    }
    // The stored rows of a company as column -> values, ordered by key.
    QList<QVariantMap> linhas(int emp) {
        SqlQuery q(&db->conn(), QStringLiteral("SELECT * FROM EmpresaNotificacaoConfig WHERE EmpresaID = :e "
                                               "ORDER BY EmpresaNotificacaoConfigID"));
        q.bind(QStringLiteral("e"), emp).open();
        QList<QVariantMap> r;
        for (q.first(); !q.eof(); q.next()) {
            QVariantMap m;
            for (const auto& c : q.columns()) m[c.name] = q.value(c.name);
            r << m;
        }
        db->conn().forceClose();
        return r;
    }
    // A notice's controls by the field they edit ("Ferias", "CNH", ...) and
    // a range's bounds by theirs ("Exp1De", ...).
    QCheckBox* chk(const QString& campo) const { return test::controle<QCheckBox>(frm, QStringLiteral("chk") + campo); }
    QLineEdit* dias(const QString& campo) const {
        return test::controle<QLineEdit>(frm, QStringLiteral("edt") + campo + QStringLiteral("DiasAntes"));
    }
    QPlainTextEdit* emails(const QString& campo) const {
        return test::controle<QPlainTextEdit>(frm, QStringLiteral("mmo") + campo + QStringLiteral("Emails"));
    }
    QLineEdit* limite(const QString& campo) const { return test::controle<QLineEdit>(frm, QStringLiteral("edt") + campo); }
    static void liberaJanelas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedMessages msgs;
    QPointer<TfrmEmpresaNotificacaoConfig> frm;
};

TEST_P(NotificacaoTest, CompanyWithoutSettingsGetsTheDefaults) {
    const int daOutra = linha(outra, true, 9, QStringLiteral("rh@outra.com"));
    auto* f = abre();
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Configuração de Notificações"));

    const auto r = linhas(empresa);
    ASSERT_EQ(r.size(), 1);
    const QVariantMap& c = r[0];
    for (const char* aviso : {"Ferias", "CNH", "AniverCasa", "Exp1", "Exp2", "Exp3"}) {
        SCOPED_TRACE(aviso);
        EXPECT_FALSE(c.value(QString::fromLatin1(aviso)).toBool());
    }
    for (const char* dias : {"FeriasDiasAntes", "CNHDiasAntes", "AniverCasaDiasAntes"})
        EXPECT_EQ(c.value(QString::fromLatin1(dias)).toInt(), 0) << dias;
    // Birthdays start unset.
    EXPECT_TRUE(c.value(QStringLiteral("Aniver")).isNull());
    EXPECT_TRUE(c.value(QStringLiteral("AniverDiasAntes")).isNull());
    const int faixas[3][2] = {{0, 45}, {46, 90}, {150, 195}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.value(QStringLiteral("Exp%1De").arg(i + 1)).toInt(), faixas[i][0]);
        EXPECT_EQ(c.value(QStringLiteral("Exp%1Ate").arg(i + 1)).toInt(), faixas[i][1]);
    }
    // The window shows the row it created.
    EXPECT_EQ(limite(QStringLiteral("Exp2De"))->text(), QStringLiteral("46"));
    EXPECT_EQ(limite(QStringLiteral("Exp2Ate"))->text(), QStringLiteral("90"));
    EXPECT_FALSE(chk(QStringLiteral("Ferias"))->isChecked());
    // A stored 0 is shown as 0, not as an empty box; birthdays' unset days as empty.
    for (const char* aviso : {"Ferias", "CNH", "AniverCasa"})
        EXPECT_EQ(dias(QString::fromLatin1(aviso))->text(), QStringLiteral("0")) << aviso;
    EXPECT_TRUE(dias(QStringLiteral("Aniver"))->text().isEmpty());
    // Another company's row is left alone; opening again creates nothing more.
    f->close();
    liberaJanelas();
    abre();
    EXPECT_EQ(linhas(empresa).size(), 1);
    ASSERT_EQ(linhas(outra).size(), 1);
    EXPECT_EQ(linhas(outra)[0].value(QStringLiteral("EmpresaNotificacaoConfigID")).toInt(), daOutra);
}

TEST_P(NotificacaoTest, SeveralRowsKeepTheNewestAndTellTheUser) {
    linha(empresa, false, 0, QString());
    linha(empresa, true, 3, QStringLiteral("antigo@empresa.com"));
    const int nova = linha(empresa, true, 12, QStringLiteral("rh@empresa.com, dp@empresa.com"));
    linha(outra, true, 7, QStringLiteral("rh@outra.com"));

    abre();
    const auto r = linhas(empresa);
    ASSERT_EQ(r.size(), 1);
    // The real settings survive: the newest row, not a default one.
    EXPECT_EQ(r[0].value(QStringLiteral("EmpresaNotificacaoConfigID")).toInt(), nova);
    EXPECT_TRUE(r[0].value(QStringLiteral("Ferias")).toBool());
    EXPECT_EQ(r[0].value(QStringLiteral("FeriasDiasAntes")).toInt(), 12);
    EXPECT_EQ(r[0].value(QStringLiteral("Exp1Ate")).toInt(), 30);
    EXPECT_EQ(linhas(outra).size(), 1);

    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Foram encontradas 3 configurações")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("mais recente foi mantida")));

    EXPECT_TRUE(chk(QStringLiteral("Ferias"))->isChecked());
    EXPECT_EQ(dias(QStringLiteral("Ferias"))->text(), QStringLiteral("12"));
    EXPECT_EQ(emails(QStringLiteral("Ferias"))->toPlainText(), QStringLiteral("rh@empresa.com, dp@empresa.com"));
}

TEST_P(NotificacaoTest, RangeBoundsFollowEachOther) {
    auto* f = abre();
    auto valor = [f](const QString& campo) {
        return test::controle<talvane::data::ClientDataSet>(f, "cdsConfig")->fieldByName(campo).asInteger();
    };

    // Raising the lower bound above the upper one raises the upper bound.
    digitaSobreETermina(limite(QStringLiteral("Exp1De")), QStringLiteral("100"));
    EXPECT_EQ(valor(QStringLiteral("Exp1De")), 100);
    EXPECT_EQ(valor(QStringLiteral("Exp1Ate")), 100);
    EXPECT_EQ(limite(QStringLiteral("Exp1Ate"))->text(), QStringLiteral("100"));
    // Typing 10 as the upper bound lowers the lower bound to 10 (not to the
    // first digit typed).
    digitaSobreETermina(limite(QStringLiteral("Exp1Ate")), QStringLiteral("10"));
    EXPECT_EQ(valor(QStringLiteral("Exp1Ate")), 10);
    EXPECT_EQ(valor(QStringLiteral("Exp1De")), 10);
    // A bound that keeps the range ordered changes nothing else.
    digitaSobreETermina(limite(QStringLiteral("Exp2Ate")), QStringLiteral("120"));
    EXPECT_EQ(valor(QStringLiteral("Exp2De")), 46);
    digitaSobreETermina(limite(QStringLiteral("Exp2De")), QStringLiteral("60"));
    EXPECT_EQ(valor(QStringLiteral("Exp2Ate")), 120);
    // A bound typed and saved without leaving the box still keeps the order.
    test::clicaNoCampo(limite(QStringLiteral("Exp2De")));
    QTest::keyClick(limite(QStringLiteral("Exp2De")), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(limite(QStringLiteral("Exp2De")), QStringLiteral("130"));
    ASSERT_TRUE(salva());
    const auto r = linhas(empresa);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("Exp1De")).toInt(), 10);
    EXPECT_EQ(r[0].value(QStringLiteral("Exp1Ate")).toInt(), 10);
    EXPECT_EQ(r[0].value(QStringLiteral("Exp2De")).toInt(), 130);
    EXPECT_EQ(r[0].value(QStringLiteral("Exp2Ate")).toInt(), 130);
    // The third range has no controls and keeps its values.
    EXPECT_EQ(r[0].value(QStringLiteral("Exp3De")).toInt(), 150);
    EXPECT_EQ(r[0].value(QStringLiteral("Exp3Ate")).toInt(), 195);
}

TEST_P(NotificacaoTest, EnabledNoticesNeedDaysAndRecipients) {
    // In the order the window checks them.
    for (int i = 0; i < 4; ++i) {
        auto* f = abre();
        const QString campos[] = {QStringLiteral("Ferias"), QStringLiteral("CNH"), QStringLiteral("AniverCasa"),
                                  QStringLiteral("Aniver")};
        const QString campo = campos[i];
        SCOPED_TRACE(campo.toStdString());
        msgs.clear();

        marca(chk(campo));
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsConfig")->fieldByName(campo).asBoolean());
        // Days left at 0 (or unset, for birthdays): refused, the window stays open.
        EXPECT_FALSE(salva());
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].text, kDias);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs.recorded[0].icon, Icon::Information);
        digitaSobreETermina(dias(campo), QStringLiteral("-3"));
        EXPECT_FALSE(salva());
        EXPECT_EQ(msgs.recorded.last().text, kDias);

        // Days given, recipients blank or blanks only: refused.
        digitaSobreETermina(dias(campo), QStringLiteral("15"));
        for (const QString& vazio : {QString(), QStringLiteral("   \n\t ")}) {
            digitaEmails(emails(campo), vazio);
            msgs.clear();
            EXPECT_FALSE(salva());
            ASSERT_EQ(msgs.recorded.size(), 1);
            EXPECT_EQ(msgs.recorded[0].text, kEmail);
        }
        EXPECT_FALSE(linhas(empresa)[0].value(campo).toBool());   // nothing written meanwhile

        digitaEmails(emails(campo), QStringLiteral("rh@empresa.com"));
        msgs.clear();
        EXPECT_TRUE(salva());
        EXPECT_TRUE(msgs.recorded.isEmpty());
        EXPECT_FALSE(frm && frm->isVisible());
        liberaJanelas();
        const auto r = linhas(empresa);
        ASSERT_EQ(r.size(), 1);
        EXPECT_TRUE(r[0].value(campo).toBool());
        EXPECT_EQ(r[0].value(campo + QStringLiteral("DiasAntes")).toInt(), 15);
        EXPECT_EQ(r[0].value(campo + QStringLiteral("Emails")).toString(), QStringLiteral("rh@empresa.com"));

        // Switched off again, its days and recipients no longer matter.
        f = abre();
        marca(chk(campo), false);
        digitaSobreETermina(dias(campo), QStringLiteral("0"));
        digitaEmails(emails(campo), QString());
        EXPECT_TRUE(salva());
        liberaJanelas();
        EXPECT_FALSE(linhas(empresa)[0].value(campo).toBool());
    }
}

// "&Fechar" and the title bar's button drop the changes without a question
// (settings that would pass the save's checks included) and close the connection.
TEST_P(NotificacaoTest, CloseLeavesWithoutSavingOrAskingAndClosesTheConnection) {
    for (const bool pelaBarra : {false, true}) {
        SCOPED_TRACE(pelaBarra ? "title bar" : "btnFechar");
        auto* f = abre();
        QTest::mouseClick(chk(QStringLiteral("CNH")), Qt::LeftButton, {},
                          QPoint(6, chk(QStringLiteral("CNH"))->height() / 2));
        ASSERT_TRUE(chk(QStringLiteral("CNH"))->isChecked());
        digitaSobreETermina(dias(QStringLiteral("CNH")), QStringLiteral("30"));
        test::clicaNoCampo(emails(QStringLiteral("CNH")));
        QTest::keyClicks(emails(QStringLiteral("CNH")), QStringLiteral("frota@empresa.com"));
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsConfig")->isEditing());
        dm->sqlConnMSSQL->ensureOpen();
        msgs.clear();
        msgs.answers3 << 1;   // were anything asked, Yes would save
        msgs.answers << true;
        if (pelaBarra)
            f->close();
        else QTest::mouseClick(test::controle<QPushButton>(f, "btnFechar"), Qt::LeftButton);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(frm && frm->isVisible());
        EXPECT_FALSE(dm->BancoDadosConectado());
        liberaJanelas();
        ASSERT_FALSE(frm.isNull()) << "the code that opened the window frees it";
        delete frm.data();
        const auto r = linhas(empresa);
        ASSERT_EQ(r.size(), 1);
        EXPECT_FALSE(r[0].value(QStringLiteral("CNH")).toBool());
        EXPECT_EQ(r[0].value(QStringLiteral("CNHDiasAntes")).toInt(), 0);
        EXPECT_TRUE(r[0].value(QStringLiteral("CNHEmails")).toString().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NotificacaoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The CV registration button window: the company's link, the button picture
// fetched from the CV site and the HTML snippet, driven through the window.

#include "moduletest.h"
#include "controle.h"
#include "webpeers.h"

#include "core/settings.h"
#include "core/ui/scriptedmessages.h"
#include "recruitment/botaocurriculo/ufrmGerarBotaoCadastroCurriculumVitae.h"
#include "imagens.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using talvane::recruitment::TfrmGerarBotaoCadastroCurriculumVitae;
using talvane::test::RepositorioTeste;
using talvane::test::retrato;

using talvane::test::dm;

namespace {

// Checks the address builder on its own, without a window or a database: the same company and
// factor give the same address, and another company gives a different one.
TEST(BotaoCurriculo, LinkCarriesTheCompanyKeyAndEachCompanyGetsItsOwn) {
    using talvane::recruitment::linkCadastroCurriculo;
    // The number in the address is the company key times the factor: 12 * 7919 = 95028. The base
    // has no final slash here, so one has to be put in before cadastre.
    EXPECT_EQ(linkCadastroCurriculo(QStringLiteral("http://cv.exemplo"), 12, 7919),
              QStringLiteral("http://cv.exemplo/cadastre/empresa.php?confirmacao=95028"));
    // A base that already ends in a slash must give the same address, without doubling the slash.
    EXPECT_EQ(linkCadastroCurriculo(QStringLiteral("http://cv.exemplo/"), 12, 7919),
              linkCadastroCurriculo(QStringLiteral("http://cv.exemplo"), 12, 7919));
    EXPECT_NE(linkCadastroCurriculo(QStringLiteral("http://cv.exemplo/"), 13, 7919),
              linkCadastroCurriculo(QStringLiteral("http://cv.exemplo/"), 12, 7919));
}

class BotaoCurriculoJanela : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        TALVANE_PRECISA_REPOSITORIO();
        SignedInCompanyTest::SetUp();
        peers = std::make_unique<RepositorioTeste>();
        // The factor is fixed before the window is created, so the test can work out the expected
        // key itself as empresa * 7919.
        talvane::AppSettings::setValue(QStringLiteral("Web/FatorChaveEmpresa"), 7919);
        const QString pasta = peers->siteCurriculo() + QStringLiteral("/assinatura_curriculum_empresas/");
        // The two pictures differ in height, so the size of the pixmap shown later tells which of
        // them was loaded.
        QImage a(200, 100, QImage::Format_RGB32), b(200, 50, QImage::Format_RGB32);
        a.fill(QColor(20, 90, 160));
        b.fill(QColor(160, 40, 30));
        a.save(pasta + QStringLiteral("200x100.png"));
        b.save(pasta + QStringLiteral("200x50.png"));
    }
    std::unique_ptr<RepositorioTeste> peers;
    talvane::ui::ScriptedMessages msgs;
};

TEST_P(BotaoCurriculoJanela, StyleChosenShowsThePictureAndGeneratesTheSnippet) {
    auto* w = new TfrmGerarBotaoCadastroCurriculumVitae(dm->sessao, nullptr);
    w->show();
    const QString site = talvane::AppSettings::value(QStringLiteral("Web/SiteCurriculo")).toString();
    // The product is made in 64 bits because with a factor of 7919 a company key above 271181
    // would overflow a 32-bit int. The path is appended directly, so the setting must end in a
    // slash.
    const QString link = site + QStringLiteral("cadastre/empresa.php?confirmacao=") + QString::number(qint64(empresa) * 7919);
    EXPECT_EQ(talvane::test::controle<QLineEdit>(w, "edtLink")->text(), link);

    auto* gerar = w->findChild<QPushButton*>(QStringLiteral("btnGerar"));
    // Generating before a style is chosen must be refused with a message and leave the code box
    // empty.
    QTest::mouseClick(gerar, Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Selecione um tipo de botão.")));
    EXPECT_TRUE(talvane::test::controle<QPlainTextEdit>(w, "memCodigo")->toPlainText().isEmpty());

    // A radio button reacts only over its indicator and label, so the click goes 5 pixels from the
    // left edge at half height; the centre of a wide button could miss.
    QTest::mouseClick(talvane::test::controle<QRadioButton>(w, "rbEstilo1"), Qt::LeftButton, {},
                      QPoint(5, talvane::test::controle<QRadioButton>(w, "rbEstilo1")->height() / 2));
    ASSERT_EQ(w->estilo(), 1);
    ASSERT_FALSE(talvane::test::controle<QLabel>(w, "imgBotao")->pixmap().isNull());
    EXPECT_EQ(talvane::test::controle<QLabel>(w, "imgBotao")->pixmap().size(), QSize(200, 100));
    QTest::mouseClick(gerar, Qt::LeftButton);
    const QStringList linhas =
        talvane::test::controle<QPlainTextEdit>(w, "memCodigo")->toPlainText().split(QLatin1Char('\n'));
    // An ASSERT, because the lines are indexed from 0 to 5 below and a shorter list would be read
    // out of range.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0], QStringLiteral("<!-- INICIO FORMULARIO BOTAO CURRICULUM VITAE GRUPOMORV -->"));
    EXPECT_EQ(linhas[1], QStringLiteral("<!-- NÃO EDITE OS COMANDOS DAS LINHAS ABAIXO -->"));
    EXPECT_EQ(linhas[2], QStringLiteral("<form target=\"quelmarinto\" action=\"%1\" method=\"post\">").arg(link));
    EXPECT_EQ(linhas[3], QStringLiteral("<input type=\"image\" src=\"%1assinatura_curriculum_empresas/200x100.png\" "
                                        "name=\"submit\" alt=\"Cadastre seu Curriculum Vitae Aqui\" />").arg(site));
    EXPECT_EQ(linhas[4], QStringLiteral("</form>"));
    EXPECT_EQ(linhas[5], QStringLiteral("<!-- FINAL FORMULARIO BOTAO CURRICULUM VITAE GRUPOMORV -->"));
    // The snippet must be left wholly selected, ready to copy. Sizes are compared, not texts,
    // because selectedText() separates lines with U+2029 where toPlainText() has a newline.
    EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(w, "memCodigo")->textCursor().selectedText().size(),
              talvane::test::controle<QPlainTextEdit>(w, "memCodigo")->toPlainText().size());

    // Another style and a second generation: only the picture line changes.
    QTest::mouseClick(talvane::test::controle<QRadioButton>(w, "rbEstilo2"), Qt::LeftButton, {},
                      QPoint(5, talvane::test::controle<QRadioButton>(w, "rbEstilo2")->height() / 2));
    // The height of 50 proves that the picture was replaced when the style changed, before
    // anything was generated again.
    EXPECT_EQ(talvane::test::controle<QLabel>(w, "imgBotao")->pixmap().size(), QSize(200, 50));
    QTest::mouseClick(gerar, Qt::LeftButton);
    const QStringList outras =
        talvane::test::controle<QPlainTextEdit>(w, "memCodigo")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(outras.size(), 6);
    for (int i = 0; i < 6; ++i) {
        if (i != 3) {
            EXPECT_EQ(outras[i], linhas[i]);
        }
    }
    EXPECT_TRUE(outras[3].contains(QStringLiteral("200x50.png")));
    retrato(w, QStringLiteral("botao-curriculo"));
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, BotaoCurriculoJanela, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

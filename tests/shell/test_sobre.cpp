// The about box: product, edition and the running client's version, the
// default button that closes it, the central connection closed once shown,
// and the warning of a build that trusts the updates' test key.

#include "core/data/connection.h"
#include "controle.h"
#include "core/edicao.h"
#include "moduletest.h"
#include "shell/ufrmSobre.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/Utils.h"
#include "install/AssinaturaAtualizacao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

TEST(SobreTest, ShowsProductEditionAndVersionAndClosesTheConnection) {
    TestDatabase db;
    db.conn().forceClose();
    talvane::test::InstalledModule module(db.settings());

    QPointer<TfrmSobre> f = new TfrmSobre(dm->sessao);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sobre"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblProduto")->text(), QStringLiteral("Produto:"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblVersao")->text(), QStringLiteral("Versão:"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblNomeProduto")->text(), QStringLiteral("Talvane"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblNomeEdicao")->text(), TfrmSobre::NomeEdicao(EdicaoSistema()));
    EXPECT_EQ(TfrmSobre::NomeEdicao(QStringLiteral("T")), QStringLiteral("Gestão de Talentos"));
    EXPECT_EQ(TfrmSobre::NomeEdicao(QStringLiteral("CV")), QStringLiteral("Recrutamento e Seleção"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnFechar")->text(), QStringLiteral("&Fechar"));
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnFechar")->isDefault());

    dm->sqlConnMSSQL->ensureOpen();
    f->show();
    // Four two-digit parts of the running client's version.
    EXPECT_EQ(test::controle<QLabel>(f, "lblNumeroVersao")->text(), RetornaVersaoAplicativo());
    EXPECT_EQ(test::controle<QLabel>(f, "lblNumeroVersao")->text().split(QLatin1Char('.')).size(), 4);
    EXPECT_FALSE(dm->BancoDadosConectado());
    // This build trusts the updates' test key: the box says so, inside the box.
    ASSERT_TRUE(assinatura::chaveEmbutidaDeTeste());
    EXPECT_TRUE(test::controle<QLabel>(f, "lblChaveTeste")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(f, "lblChaveTeste")->text(), assinatura::avisoChaveDeTeste());
    EXPECT_TRUE(test::controle<QLabel>(f, "lblChaveTeste")->text().contains(QStringLiteral("chave de TESTE")));
    EXPECT_TRUE(f->rect().contains(test::controle<QLabel>(f, "lblChaveTeste")->geometry())) << "the warning fits in the box";

    QTest::mouseClick(test::controle<QPushButton>(f, "btnFechar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(f.isNull()) << "the code that opened the box frees it";
    EXPECT_FALSE(f->isVisible());
    delete f.data();
}

// The about box: product, edition and the running client's version, the
// default button that closes it, and the central connection closed once shown.

#include "core/data/connection.h"
#include "core/edicao.h"
#include "moduletest.h"
#include "shell/ufrmSobre.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/Utils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

TEST(SobreTest, ShowsProductEditionAndVersionAndClosesTheConnection) {
    TestDatabase db;
    db.conn().forceClose();
    talvane::test::InstalledModule module(db.settings());

    QPointer<TfrmSobre> f = new TfrmSobre(dm->sessao);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sobre"));
    EXPECT_EQ(f->lblProduto->text(), QStringLiteral("Produto:"));
    EXPECT_EQ(f->lblVersao->text(), QStringLiteral("Versão:"));
    EXPECT_EQ(f->lblNomeProduto->text(), QStringLiteral("Talvane"));
    EXPECT_EQ(f->lblNomeEdicao->text(), TfrmSobre::NomeEdicao(EdicaoSistema()));
    EXPECT_EQ(TfrmSobre::NomeEdicao(QStringLiteral("T")), QStringLiteral("Gestão de Talentos"));
    EXPECT_EQ(TfrmSobre::NomeEdicao(QStringLiteral("CV")), QStringLiteral("Recrutamento e Seleção"));
    EXPECT_EQ(f->btnFechar->text(), QStringLiteral("&Fechar"));
    EXPECT_TRUE(f->btnFechar->isDefault());

    dm->sqlConnMSSQL->ensureOpen();
    f->show();
    // Four two-digit parts of the running client's version.
    EXPECT_EQ(f->lblNumeroVersao->text(), RetornaVersaoAplicativo());
    EXPECT_EQ(f->lblNumeroVersao->text().split(QLatin1Char('.')).size(), 4);
    EXPECT_FALSE(dm->BancoDadosConectado());

    f->btnFechar->click();
    EXPECT_FALSE(f && f->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

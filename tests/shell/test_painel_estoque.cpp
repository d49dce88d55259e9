// The main window and the stock window: the dashboard's below-minimum counter
// opens the stock window on "Abaixo Estoque Mínimo" and the stock counters are
// read again afterwards; the stock window's report buttons are the main
// window's own commands, enabled and hidden with them.

#include "core/ui/scriptedmessages.h"
#include "controle.h"
#include "leave/estoque/ufrmControleEstoque.h"
#include "moduletest.h"
#include "shell/ufraPainel.h"
#include "shell/ufrmPrincipal.h"
#include "testdata.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace talvane;
using talvane::test::dm;

namespace {

TEST(PainelEstoque, CounterOpensTheStockWindowOnTheBelowMinimumView) {
    talvane::test::TestDatabase db;
    const int empresa = db.createCompany();
    const int bota = int(testdata::itemEstoque(db.conn(), empresa).titulo(QStringLiteral("Bota")).minimo(5).cria());
    db.conn().forceClose();
    talvane::test::InstalledModule modulo(db.settings());
    dm->EmpresaID = empresa;
    ui::ScriptedMessages msgs;
    auto principal = std::make_unique<TfrmPrincipal>(*dm);
    for (const char* nome : {"actControleEstoque", "actRelEntregaEPI", "actRelVencimentoEPI"}) {
        QAction* a = principal->comando(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        a->setVisible(true);
        a->setEnabled(true);
    }
    principal->comando(QStringLiteral("actRelVencimentoEPI"))->setVisible(false);   // withheld from this user
    TfraPainel* painel = principal->painel();
    painel->AtualizarPainelEstoque();
    ASSERT_EQ(painel->TotalEstoqueVencido, 1);

    int exibir = -1;
    bool entregaVisivel = false, entregaHabilitado = false, vencimentoVisivel = true;
    QString legenda;
    msgs.dialogs[QStringLiteral("frmControleEstoque")] = [&](QDialog* d) {
        auto* frm = static_cast<TfrmControleEstoque*>(d);
        exibir = frm->exibir();
        legenda = test::controle<QPushButton>(frm, "btnRelEntregaEPI")->text();
        entregaVisivel = test::controle<QPushButton>(frm, "btnRelEntregaEPI")->isVisibleTo(frm);
        entregaHabilitado = test::controle<QPushButton>(frm, "btnRelEntregaEPI")->isEnabled();
        vencimentoVisivel = test::controle<QPushButton>(frm, "btnRelVencimentoEPI")->isVisibleTo(frm);
        // An entry recorded meanwhile takes the item off the counter.
        testdata::movimentoEstoque(*dm->sqlConnMSSQL, bota, 'E', 5, QDate::currentDate()).cria();
        return int(QDialog::Rejected);
    };
    principal->show(); // the counter is clicked on the main window on the screen
    QTest::mouseClick(painel->findChild<QLabel*>(QStringLiteral("lblEstoqueMinimo")), Qt::LeftButton);
    EXPECT_EQ(exibir, 1);
    EXPECT_EQ(legenda, principal->comando(QStringLiteral("actRelEntregaEPI"))->text());
    EXPECT_TRUE(entregaVisivel);
    EXPECT_TRUE(entregaHabilitado);
    EXPECT_FALSE(vencimentoVisivel);
    EXPECT_EQ(painel->TotalEstoqueVencido, 0);
    EXPECT_EQ(painel->findChild<QLabel*>(QStringLiteral("lblEstoqueMinimo"))->text(), QStringLiteral("Abaixo do Estoque Mínimo: 0"));
    principal.reset();
}

} // namespace

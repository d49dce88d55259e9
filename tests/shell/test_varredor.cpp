// The driver of the sweeps (varredor.h) follows a window a press leaves open
// (a viewer beside the window that opened it): it presses that window's
// controls, notes their writes under the way to them, and closes it.

#include "moduletest.h"
#include "session/udm.h"
#include "texto.h"
#include "varredor.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;

namespace {

// A window of this test only whose button leaves a second window open; that
// one's button changes the company's name.
QWidget* janelaQueDeixaOutraAberta() {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraAbre"));
    auto* abrir = new QPushButton(u("Abrir"), w);
    abrir->setObjectName(u("btnAbrir"));
    QObject::connect(abrir, &QPushButton::clicked, w, [w] {
        auto* aberta = new QWidget(w, Qt::Window);
        aberta->setObjectName(u("frmVarreduraAberta"));
        aberta->setAttribute(Qt::WA_DeleteOnClose);
        auto* gravar = new QPushButton(u("Gravar"), aberta);
        gravar->setObjectName(u("btnGravar"));
        QObject::connect(gravar, &QPushButton::clicked, aberta,
                         [] { dm->sqlConnMSSQL->execute(u("UPDATE Empresa SET NomeFantasia = NomeFantasia || 'x'")); });
        auto* l = new QVBoxLayout(aberta);
        l->addWidget(gravar);
        aberta->resize(200, 100);
        aberta->show();
    });
    auto* l = new QVBoxLayout(w);
    l->addWidget(abrir);
    w->resize(200, 100);
    return w;
}

class VarredorJanelaDeixada : public test::FixtureVarredura {};

TEST_P(VarredorJanelaDeixada, PressesTheControlsOfAWindowAPressLeavesOpenAndClosesIt) {
    test::MensagensSim msgs;
    test::Varredor v(*dm->sqlConnMSSQL, msgs);
    QPointer<QWidget> w = janelaQueDeixaOutraAberta();
    v.mostraPreparada(w);
    ASSERT_TRUE(v.pressiona(w, u("btnAbrir"), u("frmVarreduraAbre / btnAbrir")));
    EXPECT_EQ(v.pressionados, 2);
    ASSERT_EQ(v.escritas.size(), 1u);
    EXPECT_EQ(v.escritas[0].caminho, u("frmVarreduraAbre / btnAbrir → frmVarreduraAberta / btnGravar"));
    EXPECT_EQ(v.escritas[0].tabelas.join(u(",")).toLower(), u("empresa"));
    EXPECT_TRUE(v.erros.isEmpty()) << v.erros.join(u("\n")).toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* t : QApplication::topLevelWidgets())
        EXPECT_TRUE(t == w.data() || !t->isVisible()) << t->objectName().toStdString();
    EXPECT_TRUE(w->findChildren<QWidget*>(u("frmVarreduraAberta")).isEmpty());
    delete w.data();
}

INSTANTIATE_TEST_SUITE_P(SQLite, VarredorJanelaDeixada, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);

} // namespace

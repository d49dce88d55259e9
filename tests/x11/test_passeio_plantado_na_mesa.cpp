// The clerk's random walk (tests/shell/passeio.h) on the desk, where openbox
// stacks the windows: a window of this test only that shows a warning in a box
// the window manager can put under it is found by the walk, by its rule, seed
// and steps; its twin, whose box comes from the kit's message service, walks
// the same steps unreported.

#include "mesax11.h"
#include "moduletest.h"
#include "passeio.h"
#include "texto.h"

#include "core/ui/comando.h"
#include "core/ui/messages.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

using namespace talvane;

namespace {

// A window whose "Verificar" shows a warning in a box that leaves it the
// keyboard, as a refusal's box does, and then brings itself to the front.
// Planted: the box is its own, with the window as its parent but not its
// owner on the desk (no transient parent), so the window manager stacks it as
// any other window and the window's raise puts it under. The twin shows the
// warning through the kit's message service.
QWidget* janelaDeCaixaNaMesa(bool plantada) {
    auto* w = new QWidget;
    w->setObjectName(u("frmPasseioCaixaNaMesa"));
    w->setWindowTitle(u("Caixa na mesa"));
    auto* verificar = new QPushButton(u("&Verificar"), w);
    verificar->setObjectName(u("btnVerificar"));
    ui::aoClicar(verificar, access::Tag::Nenhuma, [w, plantada] {
        if (plantada) {
            auto* caixa = new QMessageBox(QMessageBox::Warning, u("Aviso"), u("Valor recusado."), QMessageBox::Ok, w);
            caixa->setObjectName(u("boxAviso"));
            caixa->setAttribute(Qt::WA_DeleteOnClose);
            caixa->setAttribute(Qt::WA_ShowWithoutActivating);
            caixa->setWindowModality(Qt::NonModal);
            caixa->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
            caixa->winId();
            caixa->windowHandle()->setTransientParent(nullptr);
            caixa->show();
        } else {
            ui::messages().notice(u("Aviso"), u("Valor recusado."), ui::Icon::Warning);
        }
        w->raise();
    });
    (new QVBoxLayout(w))->addWidget(verificar);
    w->resize(300, 200);
    return w;
}

class PasseioPlantadoNaMesa : public test::SignedInCompanyTest {
protected:
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite) GTEST_SKIP() << "on the embedded database only";
        ASSERT_TRUE(test::mesa::ativa()) << "these tests run on Xvfb with openbox";
        SignedInCompanyTest::SetUp();
        passeio = std::make_unique<test::Passeio>(c(), msgs);
        passeio->empilhamento = test::empilhamentoDaMesa;
    }
    void TearDown() override {
        passeio.reset();
        if (db) SignedInCompanyTest::TearDown();
    }

    test::MensagensPasseio msgs;
    std::unique_ptr<test::Passeio> passeio;
};

// The planted box is found under its window within the walk's steps, by the
// rule that names it, with the window, the seed and every step up to it; the
// twin's box (the kit's) stays above its window the whole walk.
TEST_P(PasseioPlantadoNaMesa, FindsTheBoxUnderItsWindowAndNotTheKitsBox) {
    constexpr int kPassos = 40;
    for (const bool plantada : {true, false}) {
        SCOPED_TRACE(plantada ? "plantada" : "sã");
        QElapsedTimer relogio;
        relogio.start();
        passeio->violacoes.clear();
        passeio->anda({u("frmPasseioCaixaNaMesa"), [plantada](QWidget*, Sessao&) { return janelaDeCaixaNaMesa(plantada); }},
                      1, kPassos);
        std::cout << "[ passeio ] " << (plantada ? "plantada" : "sã") << ": " << relogio.elapsed() << " ms\n";
        if (!plantada) {
            for (const test::Passeio::Violacao& v : passeio->violacoes) ADD_FAILURE() << v.texto().toStdString();
            continue;
        }
        ASSERT_EQ(passeio->violacoes.size(), 1u);
        const test::Passeio::Violacao& v = passeio->violacoes.front();
        EXPECT_TRUE(v.regra.contains(u("uma caixa ficou sob a sua janela: boxAviso"))) << v.texto().toStdString();
        EXPECT_TRUE(v.regra.contains(u("frmPasseioCaixaNaMesa"))) << v.texto().toStdString();
        EXPECT_EQ(v.janela, u("frmPasseioCaixaNaMesa"));
        EXPECT_EQ(v.semente, 1u);
        EXPECT_LE(v.passo, kPassos);
        EXPECT_GE(v.passos.size(), v.passo);
        EXPECT_TRUE(v.texto().contains(u("Verificar"))) << v.texto().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PasseioPlantadoNaMesa, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

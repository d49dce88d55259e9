// The guarded-closing window base: every way of closing asks the
// window, a refusal keeps it open, and once it has agreed it is not asked again
// (a second save or a second question would follow otherwise).

#include "core/access/sessao.h"
#include "core/ui/ufrmFechamentoGuardado.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace talvane;

namespace {

class Janela : public ui::TfrmFechamentoGuardado {
public:
    explicit Janela(Sessao& s) : ui::TfrmFechamentoGuardado(s) {}
    bool concorda = false;
    int perguntas = 0;

protected:
    bool preparaFechamento() override {
        ++perguntas;
        return concorda;
    }
};

struct Modo {
    const char* nome;
    std::function<void(Janela&)> fecha;
};

const Modo modos[] = {
    {"close", [](Janela& j) { j.close(); }},
    {"accept", [](Janela& j) { j.accept(); }},
    {"reject", [](Janela& j) { j.reject(); }},
    {"Esc", [](Janela& j) { QTest::keyClick(&j, Qt::Key_Escape); }},
};

TEST(FechamentoGuardado, EveryWayOfClosingAsksAndARefusalKeepsTheWindow) {
    for (const Modo& m : modos) {
        SCOPED_TRACE(m.nome);
        Sessao s;
        Janela j(s);
        j.show();
        m.fecha(j);
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(j.perguntas, 1);
        j.concorda = true;
        m.fecha(j);
        EXPECT_FALSE(j.isVisible());
        EXPECT_EQ(j.perguntas, 2);
    }
}

TEST(FechamentoGuardado, OnceAgreedLaterClosesDoNotAskAgain) {
    Sessao s;
    Janela j(s);
    j.concorda = true;
    j.show();
    j.accept();
    j.show();
    j.close();
    j.reject();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.perguntas, 1);
}

} // namespace

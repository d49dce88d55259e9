/*
 * Builds a small window by hand and checks test::controle against it, first with lookups that must
 * return the exact pointer, then with lookups that must throw std::logic_error.
 */
#include "controle.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace talvane;

// The tests' finder gives the control of that name and type, however the test
// holds its window, and fails the test on a name it cannot tell apart.
TEST(ControleDoTeste, FindsTheOneControlOfTheNameAndTypeAndRefusesTheRest) {
    // The window owns the raw pointers below through Qt parenting, so they die with it.
    auto janela = std::make_unique<QWidget>();
    janela->setObjectName(QStringLiteral("frmExemplo"));
    auto* nome = new QLineEdit(janela.get());
    nome->setObjectName(QStringLiteral("edtNome"));
    auto* pagina = new QWidget(janela.get());
    auto* salvar = new QPushButton(pagina); // on a page inside the window
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    // With a single btnRepetido the lookup would succeed and the ambiguity case below would throw
    // nothing.
    for (int i = 0; i < 2; ++i) (new QPushButton(janela.get()))->setObjectName(QStringLiteral("btnRepetido"));

    const QPointer<QWidget> ponteiro = janela.get();
    EXPECT_EQ(test::controle<QLineEdit>(janela, "edtNome"), nome);
    EXPECT_EQ(test::controle<QLineEdit>(janela.get(), "edtNome"), nome);
    EXPECT_EQ(test::controle<QLineEdit>(*janela, "edtNome"), nome);
    EXPECT_EQ(test::controle<QPushButton>(ponteiro, "btnSalvar"), salvar);
    // The window itself must match by its own name; QObject::findChild alone searches only
    // descendants.
    EXPECT_EQ(test::controle<QWidget>(janela, "frmExemplo"), janela.get());

    struct Caso {
        const char* nome;
        const char* diz;
    };
    for (const Caso& c : {Caso{"edtNomeErrado", "has no QPushButton named \"edtNomeErrado\""},
                          Caso{"edtNome", "has no QPushButton named \"edtNome\""}, // another type
                          Caso{"btnRepetido", "has more than one QPushButton named \"btnRepetido\""}}) {
        SCOPED_TRACE(c.nome);
        try {
            test::controle<QPushButton>(janela, c.nome);
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const std::logic_error& e) {
            // The whole text is compared, so edtNome must give: The window frmExemplo has no
            // QPushButton named "edtNome".
            EXPECT_EQ(std::string(e.what()), std::string("The window frmExemplo ") + c.diz);
        }
    }
    // A null window must throw too, not be dereferenced.
    const QPointer<QWidget> nenhuma;
    EXPECT_THROW(test::controle<QLineEdit>(nenhuma, "edtNome"), std::logic_error);
}

// Enter in a window presses its main command or nothing, never a command that
// drops what was typed: whichever way the window made its discarding button
// (a cancel, a close, a push button standing for a cancel action, a button
// box's reject button), from a field and with the focus on that button.

#include "core/access/controle.h"
#include "core/ui/acao.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/teclaenter.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace talvane;
using namespace talvane::ui;

namespace {

// A window with a field, an ordinary command ("&Gravar") and the discarding
// button the case makes, in that order of focus; Qt would make the first
// push button after the field the default of a window that names none.
struct JanelaEnter : QDialog {
    explicit JanelaEnter(const std::function<QPushButton*(JanelaEnter*)>& fazDescarte, bool principal) {
        setObjectName(u("dlgEnter"));
        auto* v = new QVBoxLayout(this);
        campo = new QLineEdit(this);
        campo->setObjectName(u("edtCampo"));
        v->addWidget(campo);
        descarte = fazDescarte(this);
        gravar = botao(this, u("&Gravar"), u("btnGravar"));
        v->addWidget(gravar);
        aoClicar(gravar, access::Tag::Salva, [this] { ++gravou; });
        if (principal) comandoPrincipal(gravar);
    }
    void reject() override {
        ++descartou;
        QDialog::reject();
    }
    QLineEdit* campo = nullptr;
    QPushButton* descarte = nullptr;
    QPushButton* gravar = nullptr;
    int gravou = 0, descartou = 0;
};

QPushButton* cancelaPorComando(JanelaEnter* j) {
    auto* b = botao(j, u("&Cancelar"), u("btnCancelar"));
    j->layout()->addWidget(b);
    aoClicar(b, access::Tag::Cancela, [j] { j->reject(); });
    return b;
}

QPushButton* fechaPorBotao(JanelaEnter* j) {
    auto* b = botao(j, u("&Fechar"), u("btnFechar"));
    j->layout()->addWidget(b);
    fechaAoClicar(b, j);
    return b;
}

QPushButton* botaoDaAcaoDeCancelar(JanelaEnter* j) {
    QAction* a = acao(j, "actCancelar", u("&Cancelar"), QString(), access::Tag::Cancela);
    aoAcionar(a, [j] { j->reject(); });
    auto* b = botao(j, a, u("btnCancelar"));
    j->layout()->addWidget(b);
    return b;
}

QPushButton* cancelaDaCaixaDeBotoes(JanelaEnter* j) {
    auto* caixa = new QDialogButtonBox(QDialogButtonBox::Cancel, j);
    j->layout()->addWidget(caixa);
    QObject::connect(caixa, &QDialogButtonBox::rejected, j, &QDialog::reject);
    return caixa->button(QDialogButtonBox::Cancel);
}

struct CasoEnter {
    const char* nome;
    QPushButton* (*faz)(JanelaEnter*);
};

TEST(TeclaEnter, NoDiscardingButtonIsPressedByEnterAndTheMainCommandIs) {
    const CasoEnter casos[] = {
        {"cancel command", cancelaPorComando},
        {"close", fechaPorBotao},
        {"button of a cancel action", botaoDaAcaoDeCancelar},
        {"button box's reject button", cancelaDaCaixaDeBotoes},
    };
    for (const CasoEnter& c : casos)
        for (const bool principal : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (principal ? ", main command named" : ", no main command"));
            JanelaEnter j(c.faz, principal);
            j.show();
            j.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
            EXPECT_FALSE(j.descarte->isDefault());
            EXPECT_FALSE(j.descarte->autoDefault());
            EXPECT_TRUE(descarta(j.descarte));
            EXPECT_FALSE(descarta(j.gravar));

            // From the field: the main command when there is one, never the discard.
            j.campo->setFocus();
            QTest::keyClicks(j.campo, u("digitado"));
            QTest::keyClick(j.campo, Qt::Key_Return);
            EXPECT_EQ(j.descartou, 0);
            EXPECT_TRUE(j.isVisible());
            EXPECT_EQ(j.campo->text(), u("digitado"));
            if (principal) {
                EXPECT_EQ(j.gravou, 1);
                EXPECT_TRUE(j.gravar->isDefault());
            }

            // On the discarding button itself: nothing; its key still presses it.
            j.descarte->setFocus();
            ASSERT_TRUE(j.descarte->hasFocus());
            QTest::keyClick(j.descarte, Qt::Key_Return);
            QTest::keyClick(j.descarte, Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_EQ(j.descartou, 0);
            EXPECT_TRUE(j.isVisible());
            QTest::keyClick(j.descarte, Qt::Key_Space);
            EXPECT_EQ(j.descartou, 1);
        }
}

} // namespace

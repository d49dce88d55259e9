// A modal window answered by the tests' message service ends as QDialog::exec()
// ends it: done() with the answer's code unless the answer ended it itself (its
// own button), the window's result returned, and a window that frees itself on
// close deleted by the time the call returns, never while the answer runs.

#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::ui;

namespace {

// A dialog with OK and Cancel that counts how it was ended.
struct DialogoContado : QDialog {
    DialogoContado() {
        setObjectName(u("dlgContado"));
        auto* l = new QVBoxLayout(this);
        botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        l->addWidget(botoes);
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(this, &QDialog::finished, this, [this](int r) { terminos << r; });
    }
    void done(int r) override {
        ++chamadasDone;
        QDialog::done(r);
    }
    QPushButton* ok() const { return botoes->button(QDialogButtonBox::Ok); }
    QDialogButtonBox* botoes = nullptr;
    QList<int> terminos;
    int chamadasDone = 0;
};

TEST(DialogoRoteiro, EndsAsExecDoes) {
    struct Caso {
        const char* nome;
        bool comResposta;
        bool clicaOk; // the answer presses the dialog's own OK
        int codigo;   // what the answer returns
        int esperado; // what the run returns, as exec() would
    };
    const Caso casos[] = {
        {"left open, answered Accepted", true, false, QDialog::Accepted, QDialog::Accepted},
        {"left open, answered Rejected", true, false, QDialog::Rejected, QDialog::Rejected},
        {"left open, answered a code of its own", true, false, 7, 7},
        {"its own OK pressed; the window's result counts", true, true, QDialog::Rejected, QDialog::Accepted},
        {"no answer: rejected as by Esc", false, false, 0, QDialog::Rejected},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedMessages msgs;
        DialogoContado dlg;
        bool visivelDuranteResposta = false, modalDuranteResposta = false;
        if (c.comResposta) {
            msgs.dialogs[u("dlgContado")] = [&](QDialog* d) {
                visivelDuranteResposta = d->isVisible();
                modalDuranteResposta = d->isModal() || d->testAttribute(Qt::WA_ShowModal);
                if (c.clicaOk) QTest::mouseClick(dlg.ok(), Qt::LeftButton);
                return c.codigo;
            };
        }
        EXPECT_EQ(execModal(&dlg), c.esperado);
        if (c.comResposta) {
            EXPECT_TRUE(visivelDuranteResposta);
            EXPECT_TRUE(modalDuranteResposta);
        }
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), c.esperado);
        EXPECT_EQ(dlg.terminos, QList<int>{c.esperado}) << "ended once, with the result exec() returns";
        EXPECT_EQ(dlg.chamadasDone, 1);
        EXPECT_FALSE(dlg.testAttribute(Qt::WA_ShowModal)) << "shown modal for the run only";
    }
}

// A window that frees itself on close lives while the answer runs (closing it
// there only ends it, and the deferred deletes of that moment do not reach it)
// and is gone when the run returns, as after exec(); the caller learns it
// through a QPointer.
TEST(DialogoRoteiro, WindowThatFreesItselfIsDeletedOnceAfterTheRun) {
    for (const bool fechaNaResposta : {false, true}) {
        SCOPED_TRACE(fechaNaResposta ? "closed by the answer" : "ended by the run");
        ScriptedMessages msgs;
        QPointer<DialogoContado> dlg = new DialogoContado;
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        bool vivoAposFechar = false;
        msgs.dialogs[u("dlgContado")] = [&](QDialog* d) {
            if (fechaNaResposta) {
                d->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                vivoAposFechar = !dlg.isNull();
            }
            return int(QDialog::Accepted);
        };
        const int r = execModal(dlg.data());
        EXPECT_TRUE(dlg.isNull()) << "deleted when the run returns";
        EXPECT_EQ(r, fechaNaResposta ? int(QDialog::Rejected) : int(QDialog::Accepted));
        if (fechaNaResposta) {
            EXPECT_TRUE(vivoAposFechar) << "closing inside the run does not free the window yet";
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The window the user was in has the keyboard again once the modal one is
// gone, as on the desktop: its access keys and shortcuts answer.
TEST(DialogoRoteiro, TheWindowBehindIsActiveAgain) {
    ScriptedMessages msgs;
    QWidget janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    DialogoContado dlg;
    bool ativaDuranteResposta = false;
    msgs.dialogs[u("dlgContado")] = [&](QDialog* d) {
        QApplication::setActiveWindow(d);
        ativaDuranteResposta = QApplication::activeWindow() == d;
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(execModal(&dlg), QDialog::Accepted);
    EXPECT_TRUE(ativaDuranteResposta);
    EXPECT_EQ(QApplication::activeWindow(), &janela);
}

// An answer that deletes the window (its owner went away) gives Rejected and
// touches nothing of it afterwards.
TEST(DialogoRoteiro, WindowDeletedByTheAnswer) {
    ScriptedMessages msgs;
    auto* dlg = new DialogoContado;
    msgs.dialogs[u("dlgContado")] = [](QDialog* d) {
        delete d;
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(execModal(dlg), QDialog::Rejected);
}

// A window whose own done() keeps it open (its closing question answered
// Cancel) is still ended: the script has no more answers for it, and a test
// never hangs on a window left on the screen.
TEST(DialogoRoteiro, WindowThatRefusesToCloseIsEndedAnyway) {
    struct Teimoso : DialogoContado {
        void done(int) override { ++chamadasDone; }
    };
    ScriptedMessages msgs;
    Teimoso dlg;
    msgs.dialogs[u("dlgContado")] = [](QDialog*) { return int(QDialog::Accepted); };
    EXPECT_EQ(execModal(&dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.chamadasDone, 1) << "the window's own closing is asked first";
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace

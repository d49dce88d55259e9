// The refusal boxes of the employee record on a desk with a window manager,
// in the turns the clerk takes while a refusal stands besides a click away
// and back (test_recusa_na_frente.cpp): a question of the program asked over
// the record and answered, and a second field refused while the
// first refusal stands. Every box stays above the record throughout.

#include "controle.h"
#include "mesax11.h"
#include "moduletest.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include "core/ui/avisosnatela.h"
#include "core/ui/messages.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/tamanhojanela.h"
#include "people/colaborador/ufrmColaboradores.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace talvane;
using talvane::test::dm;

namespace {

// The refusal boxes on screen (the kit's, one per refused field).
QList<QMessageBox*> caixasDeRecusaNaMesa() {
    QList<QMessageBox*> v;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->objectName() == u("boxAviso")) v << b;
    return v;
}

// Refusals written down (and shown on the desk), and questions asked in the
// desktop's own box, modal over the window the clerk is in.
class PerguntasNaMesa : public ui::ScriptedMessages {
public:
    bool ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) override {
        ++perguntas;
        return ui::desktopMessages().ask(caption, text, icon, defaultYes);
    }
    int perguntas = 0;
};

// The question box open now answered by the clerk, once the window manager
// shows it and gives it the keyboard: with a click on its button `legenda`
// through the X server, or with its access key (Alt and the underlined
// letter of `legenda`).
void responde(const QString& legenda, bool comOMouse) {
    QTimer::singleShot(0, qApp, [legenda, comOMouse] {
        QPointer<QMessageBox> pergunta;
        ASSERT_TRUE(test::mesa::espera([&] {
            pergunta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return pergunta && test::mesa::posicao(pergunta) >= 0 && test::mesa::janelaAtiva() == test::mesa::idDe(pergunta);
        }));
        QAbstractButton* botao = nullptr;
        for (QAbstractButton* b : pergunta->buttons())
            if (b->text() == legenda) botao = b;
        ASSERT_NE(botao, nullptr) << legenda.toStdString();
        if (comOMouse) {
            test::mesa::clica(botao);
        } else {
            const QChar letra = legenda.at(legenda.indexOf(QLatin1Char('&')) + 1).toUpper();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(letra.unicode()), Qt::AltModifier);
        }
        // The key presses the button as a click does, after a moment; an
        // answer that did not arrive fails the test instead of waiting for ever.
        test::mesa::espera([&] { return !pergunta || !pergunta->isVisible(); }, 1000);
        if (pergunta && pergunta->isVisible()) {
            ADD_FAILURE() << (comOMouse ? "the click on " : "the access key of ") << legenda.toStdString()
                          << " did not answer the question: " << test::mesa::pilhaLegivel().toStdString();
            pergunta->reject();
        }
    });
}

class RecusaAcimaNaMesa : public test::SignedInCompanyTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::mesa::ativa()) << "these tests run on Xvfb with openbox";
        ASSERT_TRUE(ui::avisosNaTela());
        SignedInCompanyTest::SetUp();
        const int grupo = int(testdata::grupoAcesso(c(), empresa).nome(u("RH")).cria());
        const qint64 familia = testdata::familia(c(), empresa).nome(u("Adm")).exibir(true).cria();
        const int titulo = int(testdata::cargo(c(), empresa, familia).nome(u("Analista")).cria());
        const int ana = int(testdata::pessoa(c(), empresa).nome(u("Ana Ativa")).cargo(titulo).cria());
        testdata::vinculo(c(), empresa, ana).salario(1).cria();
        dm->GrupoAcessoID = grupo;
        dm->CarregaDireitos();

        // The main window behind the record, large, at the top left; the
        // record a modal window of it, with the CEP refused at "Salvar".
        ui::defineAreaDeAbertura(QSize(1920, 1040));
        principal = std::make_unique<QWidget>();
        principal->setObjectName(u("frmPrincipalDoTeste"));
        principal->setWindowTitle(u("Talvane"));
        (new QLabel(u("Área de trabalho"), principal.get()))->setGeometry(10, 10, 200, 20);
        principal->setGeometry(0, 0, 1900, 1000);
        principal->show();
        ui::setDialogParent(principal.get());
        ASSERT_TRUE(test::mesa::espera([this] { return test::mesa::posicao(principal.get()) >= 0; }));
        frm = std::make_unique<TfrmColaboradores>(dm->sessao, principal.get());
        frm->setAttribute(Qt::WA_ShowModal, true);
        frm->move(40, 40);
        frm->show();
        ASSERT_TRUE(test::mesa::espera([this] { return test::mesa::posicao(frm.get()) >= 0; }));
        test::clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        test::clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabDados"));
        cep = test::controle<QLineEdit>(frm, "dbedtCEP");
        test::clicaNoCampo(cep);
        QTest::keyClicks(cep, u("0131"));
        test::mesa::clica(test::controle<QToolButton>(frm, "spdSalvar"));
        ASSERT_EQ(caixasDeRecusaNaMesa().size(), 1) << msgs.texts().join(u("|")).toStdString();
        ASSERT_EQ(test::mesa::recusaSobJanela(), QString()) << test::mesa::pilhaLegivel().toStdString();
    }
    void TearDown() override {
        for (QMessageBox* b : caixasDeRecusaNaMesa()) b->close();
        frm.reset();
        principal.reset();
        ui::setDialogParent(nullptr);
        ui::defineAreaDeAbertura(QSize(1366, 728));
        if (db) SignedInCompanyTest::TearDown();
    }

    // Every refusal box above the record and the main window, the record's
    // typing kept.
    void caixasAcima(int quantas) {
        const QList<QMessageBox*> caixas = caixasDeRecusaNaMesa();
        EXPECT_EQ(caixas.size(), quantas) << msgs.texts().join(u("|")).toStdString();
        EXPECT_EQ(test::mesa::recusaSobJanela(), QString()) << test::mesa::pilhaLegivel().toStdString();
        for (QMessageBox* b : caixas) {
            EXPECT_EQ(b->parentWidget(), frm.get()) << b->text().toStdString();
            EXPECT_TRUE(test::mesa::acima(b, frm.get())) << test::mesa::pilhaLegivel().toStdString();
            EXPECT_TRUE(test::mesa::acima(b, principal.get())) << test::mesa::pilhaLegivel().toStdString();
        }
        EXPECT_EQ(cep->text(), u("0131-"));
    }

    // A question asked over the record and answered either way, then a
    // click on the main window and one back: each time the refusal's box is
    // above the record.
    void perguntaRespondida(bool comOMouse) {
        for (const char* resposta : {"&Não", "&Sim"}) {
            SCOPED_TRACE(resposta);
            responde(u(resposta), comOMouse);
            const bool sim = ui::messages().ask(u("Confirmação"), u("Deseja continuar?"), ui::Icon::Question, false);
            EXPECT_EQ(sim, u(resposta) == u("&Sim"));
            EXPECT_EQ(QApplication::activeModalWidget(), frm.get());
            caixasAcima(1);
            test::mesa::clica(principal.get(), QPoint(principal->width() - 20, principal->height() - 20));
            test::mesa::clica(frm.get(), QPoint(frm->width() - 10, frm->height() - 10));
            caixasAcima(1);
        }
        EXPECT_EQ(msgs.perguntas, 2);
    }

    PerguntasNaMesa msgs;
    std::unique_ptr<QWidget> principal;
    std::unique_ptr<TfrmColaboradores> frm;
    QLineEdit* cep = nullptr;
};

// A question of the program over the record (the desktop's box, modal over
// it), answered with its access key either way.
TEST_P(RecusaAcimaNaMesa, AposUmaPerguntaRespondida) { perguntaRespondida(false); }

// The same answered with the mouse: the question comes back above the box
// that left the layer above its window, so the click reaches its button.
TEST_P(RecusaAcimaNaMesa, AposUmaPerguntaRespondidaComOMouse) { perguntaRespondida(true); }

// A date of birth that is no date, typed while the CEP's refusal stands: its
// own box, and both above the record, also after a click away and back.
TEST_P(RecusaAcimaNaMesa, AposUmaSegundaRecusa) {
    auto* nascimento = test::controle<QLineEdit>(frm, "dbedtDataNascimento");
    test::clicaNoCampo(nascimento);
    test::digitaDoInicio(nascimento, u("31022024"));
    QTest::keyClick(nascimento, Qt::Key_Tab);
    caixasAcima(2);
    test::mesa::clica(principal.get(), QPoint(principal->width() - 20, principal->height() - 20));
    caixasAcima(2);
    test::mesa::clica(frm.get(), QPoint(frm->width() - 10, frm->height() - 10));
    caixasAcima(2);
}

INSTANTIATE_TEST_SUITE_P(Engines, RecusaAcimaNaMesa, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

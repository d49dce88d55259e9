// The pre-mapping questionnaire, answered through its window: the steps, the
// refusal of a step with no side picked, the factors stored for left and right
// answers, one answer set per company, person and user, and a failed write
// that keeps the earlier answer.

#include "recrutamento_fixture.h"
#include "controle.h"

#include "core/data/sqlquery.h"
#include "recruitment/premapeamento/imagensPreMapeamento.h"
#include "recruitment/premapeamento/ufrmPreMapeamento.h"
#include "moduletest.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using talvane::TfrmPreMapeamento;
using talvane::test::dm;
using namespace recrutamento;

namespace {

// The window is driven through its own widgets, by mouse clicks, and the result is then read from
// the table by SQL. Tests go through abre(), responde() and respostas() in that order.
class PreMapeamentoTest : public RecrutamentoTest {
protected:
    // The window goes before the base class tears down, since it was built on the session the
    // fixture uses. If it is already gone the pointer is null, and deleting null does nothing.
    void TearDown() override {
        delete janela.data();
        RecrutamentoTest::TearDown();
    }
    // Deletes the window opened before, so there is at most one at a time. A pointer kept from an
    // earlier call is dangling after this one; take the new return value.
    TfrmPreMapeamento* abre(int pessoaID) {
        delete janela.data();
        janela = new TfrmPreMapeamento(dm->sessao, nullptr, pessoaID);
        janela->show();
        return janela.data();
    }
    // The left ("rbEsquerdo") or right ("rbDireito") side of a step, 1 to 4.
    static QRadioButton* ladoDaEtapa(TfrmPreMapeamento* w, const char* nome, int etapa) {
        return talvane::test::controle<QRadioButton>(w, QString::fromLatin1(nome) + QString::number(etapa));
    }
    // Picks a side of the step shown and presses the step button.
    void responde(TfrmPreMapeamento* w, char escolha) {
        // 'D' picks the right side, '-' picks nothing and any other letter picks the left. The
        // step is read from the window at each call, before the button moves it on, so a string
        // such as "EDED" answers steps 1 to 4 in turn.
        if (escolha != '-')
            QTest::mouseClick(ladoDaEtapa(w, escolha == 'D' ? "rbDireito" : "rbEsquerdo", w->etapa()), Qt::LeftButton);
        QTest::mouseClick(talvane::test::controle<QPushButton>(w, "btnProximaEtapa"), Qt::LeftButton);
    }
    // The stored answers of the person, one "UsuarioID:A,C,E,R" per row.
    QStringList respostas(int pessoaID) {
        // Reads the table and not the window. The order by user makes the list comparable as a
        // whole, and a person with no answers gives an empty list. The company is checked row by
        // row and left out of the text: user 7 answering "EDED" reads "7:5,-5,5,-5".
        QStringList out;
        talvane::data::SqlQuery q(&c(), u("SELECT UsuarioID, A, C, E, R, EmpresaID FROM PreMapeamento "
                                          "WHERE ColaboradorID = :P ORDER BY UsuarioID"));
        q.bind(u("P"), pessoaID);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            EXPECT_EQ(q.value(5).toInt(), empresa);
            out << u("%1:%2,%3,%4,%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                       .arg(q.value(3).toInt()).arg(q.value(4).toInt());
        }
        return out;
    }

    // Becomes null by itself when the window is destroyed, which keeps the deletes above from
    // hitting a window twice.
    QPointer<TfrmPreMapeamento> janela;
};

TEST_P(PreMapeamentoTest, StepsMoveForwardOnlyWithASidePickedAndTheLastOneFinishes) {
    const int p = pessoa(u("Ana Souza"));
    TfrmPreMapeamento* w = abre(p);
    EXPECT_EQ(w->windowTitle(), u("Oportunidade de Trabalho"));
    EXPECT_EQ(talvane::test::controle<QLabel>(w, "lblCandidato")->text(), u("Ana Souza"));
    EXPECT_EQ(talvane::test::controle<QStackedWidget>(w, "pgcEtapas")->count(), 4);

    // Each step: the step line, both sides with two pictures each, no side picked.
    for (int e = 1; e <= 4; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(w->etapa(), e);
        EXPECT_EQ(talvane::test::controle<QLabel>(w, "lblEtapa")->text(), u("Etapa: %1/4").arg(e));
        EXPECT_EQ(talvane::test::controle<QPushButton>(w, "btnProximaEtapa")->text(),
                  e == 4 ? u("&Finalizar") : u("&Próxima Etapa"));
        QWidget* pagina = talvane::test::controle<QStackedWidget>(w, "pgcEtapas")->currentWidget();
        // The names are put together from side, step and picture: "Direito", 3 and 2 give
        // "imgDireito3_2". The search starts at the current page, so a picture placed on another
        // step is not found.
        for (const char* lado : {"Esquerdo", "Direito"})
            for (int n = 1; n <= 2; ++n) {
                auto* img = pagina->findChild<QLabel*>(u("img%1%2_%3").arg(QLatin1String(lado)).arg(e).arg(n));
                ASSERT_NE(img, nullptr);
                EXPECT_FALSE(img->pixmap().isNull());
            }
        EXPECT_FALSE(ladoDaEtapa(w, "rbEsquerdo", e)->isChecked());
        EXPECT_FALSE(ladoDaEtapa(w, "rbDireito", e)->isChecked());
        retrato(w, QStringLiteral("premapeamento-etapa%1").arg(e).toLatin1().constData());

        // Nothing picked: refused, the step stays.
        msgs->clear();
        responde(w, '-');
        EXPECT_EQ(msgs->texts(), QStringList{u("Selecione ao menos uma opção.")});
        EXPECT_EQ(msgs->recorded.last().caption, u("Atenção"));
        EXPECT_EQ(w->etapa(), e);

        // Picking one side clears the other.
        QTest::mouseClick(ladoDaEtapa(w, "rbEsquerdo", e), Qt::LeftButton);
        // The right side is clicked after the left, so it is the one that stays picked. The '-'
        // below then presses the button without another pick. On step 4 the button is not pressed,
        // which leaves a fully answered but unfinished questionnaire for the count after the loop.
        QTest::mouseClick(ladoDaEtapa(w, "rbDireito", e), Qt::LeftButton);
        EXPECT_FALSE(ladoDaEtapa(w, "rbEsquerdo", e)->isChecked());
        if (e < 4) responde(w, '-');
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM PreMapeamento")), 0) << "nothing is stored before the last step";

    // Closing before "&Finalizar" stores nothing.
    w->reject();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM PreMapeamento")), 0);
}

TEST_P(PreMapeamentoTest, StoresPlusFiveForTheLeftSideAndMinusFiveForTheRight) {
    struct Caso {
        const char* lados;     // the side picked on steps 1 to 4
        const char* fatores;   // A, C, E, R stored
    };
    // The last two cases tie each step to its column. Across "EDED" and "DDEE", A gets 5 and -5, C
    // gets -5 and -5, E gets 5 and 5, R gets -5 and 5. No two columns agree, so swapping any two
    // would fail.
    const Caso casos[] = {
        {"EEEE", "5,5,5,5"},
        {"DDDD", "-5,-5,-5,-5"},
        {"EDED", "5,-5,5,-5"},
        {"DDEE", "-5,-5,5,5"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lados);
        // A new person for each case, so respostas() finds one row and no earlier case can show
        // through.
        const int p = pessoa(u("Pessoa %1").arg(QLatin1String(caso.lados)));
        TfrmPreMapeamento* w = abre(p);
        msgs->clear();
        for (const char* l = caso.lados; *l; ++l) responde(w, *l);
        EXPECT_EQ(msgs->texts(), QStringList{u("Processo Realizado com Sucesso.")});
        EXPECT_EQ(msgs->recorded.last().caption, u("Atenção"));
        // w is read after the window has closed, so closing must hide the window and not destroy
        // it. The next abre() deletes it.
        EXPECT_FALSE(w->isVisible()) << "the window closes";
        EXPECT_EQ(respostas(p), QStringList{u("%1:%2").arg(dm->UsuarioID).arg(QLatin1String(caso.fatores))});
    }
}

TEST_P(PreMapeamentoTest, OneAnswerSetPerUserForThePersonTheNewestCounting) {
    const int p = pessoa(u("Ana"));
    const int outroPessoa = pessoa(u("Bia"));
    const int usuario = dm->UsuarioID;
    const auto questionario = [&](int pessoaID, const char* lados) {
        TfrmPreMapeamento* w = abre(pessoaID);
        for (const char* l = lados; *l; ++l) responde(w, *l);
    };

    // "EEEE" is stored and then replaced by "DEDE" for the same user and person, so one row is
    // left with -5,5,-5,5. The other person's answers fall between the two, to show that the
    // replacement leaves them alone.
    questionario(p, "EEEE");
    questionario(outroPessoa, "DDDD");
    questionario(p, "DEDE");   // the same user again: replaces the earlier answer
    EXPECT_EQ(respostas(p), QStringList{u("%1:-5,5,-5,5").arg(usuario)});

    // Changed before the window is opened, because the window is given the session when it is
    // built. Adding 100 also makes this user sort after the first, the order the expected list
    // relies on.
    dm->sessao.UsuarioID = usuario + 100;   // another user answers for the same person
    questionario(p, "EEDD");
    dm->sessao.UsuarioID = usuario;
    EXPECT_EQ(respostas(p), (QStringList{u("%1:-5,5,-5,5").arg(usuario), u("%1:5,5,-5,-5").arg(usuario + 100)}));
    EXPECT_EQ(respostas(outroPessoa), QStringList{u("%1:-5,-5,-5,-5").arg(usuario)});
    // Readers take the newest: the second user's answer is not older.
    EXPECT_EQ(c().scalar(u("SELECT UsuarioID FROM PreMapeamento WHERE ColaboradorID = :P "
                           "ORDER BY DataHora DESC, UsuarioID DESC"),
                         {{u("P"), p}})
                  .toInt(),
              usuario + 100);
}

TEST_P(PreMapeamentoTest, AFailedWriteKeepsTheEarlierAnswerAndTheWindowOnTheLastStep) {
    const int p = pessoa(u("Ana"));
    TfrmPreMapeamento* w = abre(p);
    for (char l : {'E', 'E', 'E', 'E'}) responde(w, l);
    ASSERT_EQ(respostas(p), QStringList{u("%1:5,5,5,5").arg(dm->UsuarioID)});

    // The trigger is made after the first answers are stored and stops inserts alone, so the
    // second save must issue an INSERT for this test to work. Whatever that save did to the
    // earlier row before the insert has to be undone. PostgreSQL needs a function for its trigger;
    // the other branch raises the error in the trigger body.
    if (c().engine() == talvane::data::Engine::PostgreSQL) {
        c().execute(u("CREATE FUNCTION falha_simulada() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RAISE EXCEPTION "
                      "'falha simulada'; END $f$"));
        c().execute(u("CREATE TRIGGER trgFalha BEFORE INSERT ON PreMapeamento FOR EACH ROW EXECUTE FUNCTION "
                      "falha_simulada()"));
    } else {
        c().execute(u("CREATE TRIGGER trgFalha BEFORE INSERT ON PreMapeamento BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    }
    w = abre(p);
    msgs->clear();
    for (char l : {'D', 'D', 'D', 'D'}) responde(w, l);
    ASSERT_EQ(msgs->recorded.size(), 1);
    EXPECT_EQ(msgs->recorded[0].text, u("Ocorreu um problema ao gravar o registro, tente novamente."));
    EXPECT_EQ(msgs->recorded[0].caption, u("Aviso"));
    EXPECT_EQ(msgs->recorded[0].icon, talvane::ui::Icon::Error);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->etapa(), 4);
    EXPECT_EQ(respostas(p), QStringList{u("%1:5,5,5,5").arg(dm->UsuarioID)}) << "the earlier answer stays";
}

TEST(PreMapeamentoImagens, EveryStepHasFourDistinctDrawnPictures) {
    using talvane::recruitment::imagemPreMapeamento;
    // Each picture is compared with all those before it: 4 steps, 2 sides and 2 pictures give 16
    // images and 120 pairs. The calls after the loop lie just outside the ranges, at steps 0 and 5
    // and at picture 2, and must give a null image.
    QList<QImage> todas;
    for (int e = 1; e <= 4; ++e)
        for (bool direito : {false, true})
            for (int n = 0; n < 2; ++n) {
                const QImage img = imagemPreMapeamento(e, direito, n);
                ASSERT_FALSE(img.isNull()) << e << direito << n;
                EXPECT_FALSE(talvane::recruitment::temaImagemPreMapeamento(e, direito, n).isEmpty());
                for (const QImage& outra : todas) EXPECT_NE(img, outra) << e << direito << n;
                todas << img;
            }
    EXPECT_TRUE(imagemPreMapeamento(0, false, 0).isNull());
    EXPECT_TRUE(imagemPreMapeamento(5, true, 1).isNull());
    EXPECT_TRUE(imagemPreMapeamento(1, true, 2).isNull());
}

// Runs each TEST_P above once per engine that testEngines() returns. The picture test is a plain
// TEST, as it needs no database.
INSTANTIATE_TEST_SUITE_P(Engines, PreMapeamentoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The dialogs the occupations window opens write only as far as the window's
// level lets them: each dialog is opened over a window at a level, its
// writing control is pressed with the mouse, and what reached the database is
// counted. At the level that withholds the control nothing is written (the
// user is told); at full level the same press writes.

#include "core/access/controle.h"
#include "controle.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/planocarreira/ufrmAddGrauInstrucao.h"
#include "profiles/planocarreira/ufrmAddTreinamentoPlano.h"
#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "profiles/ocupacao/ufrmReporte.h"
#include "profiles/requisitos/ufrmOcupacaoTituloAreaAtividadeAdd.h"
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::dm;

namespace {

// The click goes to the viewport, the widget of a Qt item view that takes the mouse, and
// visualRect() answers in viewport coordinates. `linha` counts from 0 and the cell aimed at is in
// column 1, so the grid must be laid out and hold that row before this is called.
void clicaLinha(DBGrid* g, int linha) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
}

// The point is taken once, before the first click, so the click that chooses the row and the
// double click after it land on the same spot.
void duploCliqueLinha(DBGrid* g, int linha) {
    const QPoint p = g->visualRect(g->model()->index(linha, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

// A button clicked where the user can reach it: one the level hides or
// disables leaves nothing to press.
void clicaBotaoAlcancavel(QAbstractButton* b) {
    if (talvane::test::alcancavel(b)) QTest::mouseClick(b, Qt::LeftButton);
}

// Holds one window and one dialog at a time. SetUp() writes the rows the dialogs work on,
// janelaNoNivel() makes the window anew for a level, and the test then opens a dialog over it. The
// dialog is deleted before its window, both between runs and in TearDown().
class NivelDialogosTest : public talvane::test::SignedInCompanyTest {
protected:
    // The base class goes first because the rows need its connection and company. The order
    // follows the ids: the position needs the family, the level needs the position. The training,
    // experience, team and function rows give a click on row 0 of those lists something to hit.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = int(testdata::familia(c(), empresa).nome(u("Comercial")).cria());
        cargo = int(testdata::cargo(c(), empresa, familia).nome(u("Vendedor")).codigo(u("C1")).cria());
        testdata::cargo(c(), empresa, familia).nome(u("Gerente")).codigo(u("C2")).cria();
        nivel = int(testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), cargo).com(u("Titulo"), u("Júnior"))
                        .com(u("Ordem"), 1).com(u("SalarioInicio"), 1000.0).com(u("SalarioFim"), 1500.0).cria());
        funcao = int(testdata::funcao(c(), empresa, familia).nome(u("Atendimento")).cria());
        testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Superior")).com(u("Tipo"), u("C")).cria();
        testdata::treinamento(c(), empresa).titulo(u("Oratória")).cria();
        testdata::linha(c(), u("BaseExperiencia")).com(u("EmpresaID"), empresa).com(u("Experiencia"), u("Varejo")).cria();
        testdata::equipe(c(), empresa).nome(u("Loja Centro")).cria();
    }
    // `dialogo` is a QPointer, so it is already null when a dialog deleted itself on closing. For
    // one still alive the delete-on-close attribute is switched off first, which leaves the
    // explicit delete as the only one asked for.
    void TearDown() override {
        if (dialogo) {
            dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
            delete dialogo.data();
        }
        janela.reset();
        // Deletions put off with deleteLater() are carried out here, before the base class takes
        // down what those objects may still use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }

    // The occupations window as access control leaves it at `n`.
    QWidget* janelaNoNivel(int n) {
        // The dialog of the previous run goes first, because the assignment to `janela` below
        // destroys the window it was opened over.
        if (dialogo) {
            dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
            delete dialogo.data();
        }
        janela = std::make_unique<QWidget>();
        // The object name is what the entry in the rights list refers to, so it has to be set
        // before access control is applied. The returned pointer stays owned by `janela` and is
        // good until the next call.
        janela->setObjectName(u("frmOcupacao"));
        // The session's rights are replaced by a single entry for this window with `n` as its
        // level. This happens before a dialog is opened, so the dialog meets the level from its
        // construction on.
        dm->sessao.direitos = access::DireitosAcesso({{10, u("actOcupacoes"), u("frmOcupacao"), {}, {}, u("T"), false, n}});
        AplicaControleAcesso(janela.get(), dm->sessao.direitos);
        return janela.get();
    }

    ScriptedMessages msgs;
    std::unique_ptr<QWidget> janela;
    QPointer<QDialog> dialogo;
    int familia = 0, cargo = 0, nivel = 0, funcao = 0;
};

// One writing control of a dialog: how the dialog opens over the window, how
// the user presses it, the rows it writes, and the level that withholds it.
struct Caso {
    const char* nome;
    int nivelRecusado;
    // `abre` returns a new dialog that the fixture has to delete. `pressiona` casts it back to the
    // class this same case created, so the two must be changed together.
    std::function<QDialog*(NivelDialogosTest&, QWidget*)> abre;
    std::function<void(QDialog*)> pressiona;
    // The query names either :n or :t, and the test chooses the value to bind by looking for ":n"
    // in this text.
    const char* contagem;
    int escritas;   // rows the press adds (negative: removes) at full level
};

// Each case runs twice, first at the level that refuses and then at 4, with a new window and
// dialog each time. The rows are counted before and after the press and only the difference is
// judged, so rows left by earlier cases do no harm.
TEST_P(NivelDialogosTest, AWritingControlOfADialogWritesNothingAtTheLevelThatWithholdsIt) {
    // A table laid out by hand.
    // clang-format off
    const Caso casos[] = {
        {"education level: Salvar", 1,
         [&](NivelDialogosTest&, QWidget* j) { return new TfrmAddGrauInstrucao(dm->sessao, j, nivel); },
         [](QDialog* d) { clicaBotaoAlcancavel(test::controle<QPushButton>(static_cast<TfrmAddGrauInstrucao*>(d), "btnSalvar")); },
         "SELECT COUNT(*) FROM TituloPlanoCarreiraInstrucao WHERE TituloPlanoCarreiraID = :n", 1},
        {"trainings: a ticked row, Confirmar", 1,
         [&](NivelDialogosTest&, QWidget* j) { return new TfrmAddTreinamentoPlano(dm->sessao, j, nivel); },
         [](QDialog* d) {
             auto* f = static_cast<TfrmAddTreinamentoPlano*>(d);
             clicaLinha(test::controle<talvane::ui::DBGrid>(f, "dbgTreinamento"), 0);
             clicaBotaoAlcancavel(test::controle<QPushButton>(f, "btnConfirmar"));
         },
         "SELECT COUNT(*) FROM TituloPlanoCarreiraTreinamento WHERE TituloPlanoCarreiraID = :n", 1},
        {"experiences: a ticked row, Confirmar", 1,
         [&](NivelDialogosTest&, QWidget* j) { return new TfrmSelectBaseExperiencia(dm->sessao, j, 0, nivel); },
         [](QDialog* d) {
             auto* f = static_cast<TfrmSelectBaseExperiencia*>(d);
             clicaLinha(test::controle<talvane::ui::DBGrid>(f, "dbgExperiencia"), 0);
             clicaBotaoAlcancavel(test::controle<QPushButton>(f, "btnConfirmar"));
         },
         "SELECT COUNT(*) FROM TituloPlanoCarreiraBE WHERE TituloPlanoCarreiraID = :n", 1},
        {"reporting line: Selecionar", 1,
         [&](NivelDialogosTest&, QWidget* j) { return new TfrmReporte(dm->sessao, j, cargo, familia); },
         [this](QDialog* d) {
             // Yes is queued for a question the dialog may ask. At the refusing level it can stay
             // unused, which is why the loop empties the queue before each run.
             msgs.answers.enqueue(true);
             clicaBotaoAlcancavel(test::controle<QPushButton>(static_cast<TfrmReporte*>(d), "btnSelecionar"));
         },
         "SELECT COUNT(*) FROM TituloReporte WHERE TituloID = :t", 1},
        {"departments: a ticked team, Confirmar", 1,
         [&](NivelDialogosTest&, QWidget* j) { return new TfrmSelecionarDepSetor(dm->sessao, j, u("Vendedor"), cargo); },
         [](QDialog* d) {
             auto* f = static_cast<TfrmSelecionarDepSetor*>(d);
             QTest::mouseClick(test::controle<talvane::ui::DBGrid>(f, "dbgEquipe")->viewport(), Qt::LeftButton, {},
                               test::controle<talvane::ui::DBGrid>(f, "dbgEquipe")->visualRect(test::controle<talvane::ui::DBGrid>(f, "dbgEquipe")->model()->index(0, 1)).center());
             clicaBotaoAlcancavel(test::controle<QPushButton>(f, "btnConfirmar"));
         },
         "SELECT COUNT(*) FROM EquipeTitulo WHERE TituloID = :t", 1},
        {"functions of the level: linking by double click", 1,
         [&](NivelDialogosTest&, QWidget* j) {
             return new TfrmOcupacaoTituloAreaAtividadeAdd(dm->sessao, j, nivel, familia, cargo, empresa);
         },
         [](QDialog* d) { duploCliqueLinha(test::controle<talvane::ui::DBGrid>(static_cast<TfrmOcupacaoTituloAreaAtividadeAdd*>(d), "dbgAreaAtividade"), 0); },
         "SELECT COUNT(*) FROM TituloAreaAtividade WHERE TituloPlanoCarreiraID = :n", 1},
        {"functions of the level: unlinking by double click", 3,
         [&](NivelDialogosTest&, QWidget* j) {
             // The link is written while the dialog is being opened, after the loop has emptied
             // the table and before the rows are counted. At full level the count goes from 1 to
             // 0, the expected -1; at level 3 it stays at 1.
             testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), cargo).com(u("AreaAtividadeID"), funcao)
                 .com(u("TituloPlanoCarreiraID"), nivel).cria();
             return new TfrmOcupacaoTituloAreaAtividadeAdd(dm->sessao, j, nivel, familia, cargo, empresa);
         },
         [](QDialog* d) { duploCliqueLinha(test::controle<talvane::ui::DBGrid>(static_cast<TfrmOcupacaoTituloAreaAtividadeAdd*>(d), "dbgAreaAtividade"), 0); },
         "SELECT COUNT(*) FROM TituloAreaAtividade WHERE TituloPlanoCarreiraID = :n", -1},
    };
    // clang-format on
    for (const Caso& caso : casos) {
        for (const int n : {caso.nivelRecusado, 4}) {
            SCOPED_TRACE(testing::Message() << caso.nome << ", level " << n);
            // Both function cases depend on this table: linking must start with no link, or the
            // double click would find row 0 already linked, and unlinking must start with just the
            // link it writes itself.
            c().execute(u("DELETE FROM TituloAreaAtividade"));
            msgs.clear();
            msgs.answers.clear();
            QWidget* j = janelaNoNivel(n);
            dialogo = caso.abre(*this, j);
            dialogo->show();
            // The events that show() left pending are handled before the press, so that the grids
            // have their geometry when a row's rectangle is asked for.
            QCoreApplication::processEvents();
            // Rows of the level (:n) or of the position (:t).
            const QString contagem = u(caso.contagem);
            const QVariantMap de = contagem.contains(u(":n")) ? QVariantMap{{u("n"), nivel}} : QVariantMap{{u("t"), cargo}};
            const qint64 antes = conta(contagem, de);
            // The press may close the dialog, and with delete-on-close that clears `dialogo`.
            // Nothing below uses the pointer again before janelaNoNivel() has checked it.
            caso.pressiona(dialogo.data());
            QCoreApplication::processEvents();
            const qint64 depois = conta(contagem, de);
            if (n == 4) {
                // For the education level the count goes from 0 to 1, so the difference is 1. At
                // the refusing level the two counts must be equal.
                EXPECT_EQ(depois - antes, caso.escritas);
            } else {
                EXPECT_EQ(depois, antes);
                // Withheld (off) or refused with the reason: never silently taken.
                EXPECT_FALSE(msgs.saw(u("sucesso")));
            }
        }
    }
}

// The test runs once per engine, and all its cases share the rows of that one SetUp().
INSTANTIATE_TEST_SUITE_P(Engines, NivelDialogosTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// Branches: what a new branch copies from the head office, the order of the
// save checks, accounts only after the branch is saved, the deletion that
// frees the branch's people in one transaction, and the branch picker's
// result in both kinds.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "empresa_fixture.h"
#include "people/empresa/ufrmEmpresaFilial.h"
#include "people/empresa/ufrmEmpresaFilialAdicionar.h"
#include "comum/ufrmSelectFilial.h"
#include "core/ui/dbgrid.h"
#include "core/data/field.h"
#include "relogioservidor.h"
#include "teclado.h"
#include "titulosgrade.h"
#include "texto.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QAction>
#include <QToolButton>
#include <QPushButton>

using namespace talvane;
using namespace talvane::data;
using talvane::test::countAndRelease;
using talvane::test::EmpresaEngineTest;
using talvane::test::EmpresaTest;
using talvane::test::dm;

namespace {

// Each row expects the first check that fails, so a row with several faults names just one. With
// all three values empty the legal name is refused. A legal name of two blanks is refused even
// beside a valid tax number, since blanks count as nothing.
TEST(FilialValidacao, ChecksNamesThenTaxNumberInOrder) {
    struct Caso {
        const char* razao;
        const char* fantasia;
        const char* cnpj;
        // The field name expected back through the validator's out parameter, empty when the
        // values are accepted. It tells the caller which field was refused.
        const char* campo;
        // Doubles as the trace text below. An empty message is the accepted case. The check digits
        // decide the last three rows: for 11.222.333/0001 the weighted sums are 102 and 120, with
        // remainders 3 and 10 by 11, giving 11-3=8 and 11-10=1. So 81 passes, 80 fails, and a
        // half-typed "8_" counts as invalid rather than as missing.
        const char* mensagem;
    } casos[] = {
        {"", "", "", "RazaoSocial", "Necessário preencher uma Razão Social."},
        {"  ", "Loja", "11.222.333/0001-81", "RazaoSocial", "Necessário preencher uma Razão Social."},
        {"Loja Ltda", " ", "", "NomeFantasia", "Necessário preencher um Nome Fantasia."},
        {"Loja Ltda", "Loja", "  ", "CNPJ", "Necessário preencher um CNPJ."},
        {"Loja Ltda", "Loja", "__.___.___/____-__", "CNPJ", "Necessário preencher um CNPJ."},
        {"Loja Ltda", "Loja", "11.222.333/0001-80", "CNPJ", "Necessário preencher um CNPJ válido."},
        {"Loja Ltda", "Loja", "11.222.333/0001-8_", "CNPJ", "Necessário preencher um CNPJ válido."},
        {"Loja Ltda", "Loja", "11.222.333/0001-81", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        // Starts as "?", which no row expects, so the accepted row also proves that the validator
        // writes an empty field name instead of leaving the variable alone.
        QString campo = QStringLiteral("?");
        EXPECT_EQ(people::validaFilial(u(k.razao), u(k.fantasia), u(k.cnpj), &campo), u(k.mensagem));
        EXPECT_EQ(campo, u(k.campo));
    }
}

// Drives the branch form through real mouse clicks and keys. SetUp gives the head office a full
// contact and address, which the import cases compare against. A test opens the form with abre(),
// queues the answers and the dialog handler in msgs, and only then clicks, because the handler
// runs inside that click.
class FilialJanela : public EmpresaTest {
protected:
    void SetUp() override {
        EmpresaTest::SetUp();
        sp = valor(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = 'SP'")).toInt();
        // MIN gives one row even when the state has no city. Its value is then NULL, which toInt()
        // turns into 0.
        cidade = valor(QStringLiteral("SELECT MIN(CidadeID) FROM Cidade WHERE EstadoID = :S"), {{"S", sp}}).toInt();
        // The head office gets a tax number here on purpose: the import case can then tell a
        // number that was not copied from one that was never there. A city of 0 is bound as NULL,
        // so no made-up id is written.
        insere(QStringLiteral("UPDATE Empresa SET CNPJ = '04.599.741/0001-91', WebSite = 'www.matriz.exemplo', "
                              "Contato = 'Ana', Telefone = '(11) 3333-4444', Email = 'rh@matriz.exemplo', "
                              "Endereco = 'Rua A', Numero = '10', Bairro = 'Centro', CEP = '01310-100', "
                              "EstadoID = :S, CidadeID = :C WHERE EmpresaID = :E"),
               {{"S", sp}, {"C", cidade > 0 ? QVariant(cidade) : QVariant()}, {"E", empresa}});
    }
    void TearDown() override {
        // The form works on dm->sessao, so it goes before the base fixture is torn down. The guard
        // skips the delete when no form was opened or it is already gone.
        if (frm) delete frm.data();
        EmpresaTest::TearDown();
    }
    TfrmEmpresaFilial* abre() {
        // The form reads its list from the database, so the tests that need branches listed insert
        // them before this call.
        frm = new TfrmEmpresaFilial(dm->sessao);
        frm->show();
        return frm.data();
    }
    // Reads the current record of the form's cdsFilial, so the answer changes with the selected
    // row. The dialog edits that same record, which is why handlers use this to look at a branch
    // that is still being typed.
    Field& campo(const char* nome) {
        return test::controle<talvane::data::ClientDataSet>(frm, "cdsFilial")->fieldByName(QString::fromLatin1(nome));
    }
    // The button named `nome` of `janela` clicked.
    static void clica(QWidget* janela, const QString& nome) {
        auto* b = janela->findChild<QAbstractButton*>(nome);
        // A fatal assertion leaves just this helper. The calling test is marked failed but carries
        // on with its next line.
        ASSERT_NE(b, nullptr) << nome.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The button of `acao` in `janela` clicked.
    static void pressiona(QWidget* janela, QAction* acao) {
        QAbstractButton* botao = nullptr;
        // The actions belong to the form while their buttons may sit in the dialog, so the button
        // is searched for in the window given. It is matched either by the object held in its
        // "talvaneAcao" property or by a tool button's default action. The loop does not stop at a
        // match, so the last one found is clicked.
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            if (b->property("talvaneAcao").value<QObject*>() == acao ||
                (qobject_cast<QToolButton*>(b) && static_cast<QToolButton*>(b)->defaultAction() == acao))
                botao = b;
        ASSERT_NE(botao, nullptr) << acao->objectName().toStdString();
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    // The branch's field typed over in the dialog, after a click into it.
    static void digitaCampo(QWidget* dlg, const char* campo, const QString& texto) {
        // Editors are named "edt" plus the field, so RazaoSocial is typed into edtRazaoSocial.
        auto* e = dlg->findChild<QLineEdit*>(QStringLiteral("edt") + QLatin1String(campo));
        ASSERT_NE(e, nullptr) << campo;
        // The click moves the focus in as a user would, so whatever happens on leaving the
        // previous editor or area happens here too.
        test::clicaNoCampo(e);
        test::substitui(e, texto);
    }
    // The branch's row clicked in the list.
    void escolheFilial(const QString& fantasia) {
        // The name is looked up in what the grid displays, and the click makes that row the
        // current record, which campo() then reads. A missing row is reported without stopping the
        // test, so tests that depend on the selection also assert EmpresaID.
        const QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(frm, "dbgFilial")->model();
        const int col = test::controle<talvane::ui::DBGrid>(frm, "dbgFilial")->columnOfField(QStringLiteral("NomeFantasia"));
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, col).data().toString() == fantasia) {
                test::clicaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgFilial"), m->index(r, col));
                return;
            }
        ADD_FAILURE() << "no row " << fantasia.toStdString();
    }
    // The bank chosen in the current account's cell: a click on the cell
    // opens its list, a click on the entry chooses it, Enter takes it.
    static void escolheBanco(ui::DBGrid* grade, const QString& banco) {
        // With no current cell the row is -1, and max() turns that into the first row.
        const QModelIndex celula = grade->model()->index(std::max(0, grade->currentIndex().row()),
                                                         grade->columnOfField(QStringLiteral("NomeBanco")));
        test::clicaCelula(grade, celula);
        // Declared outside the wait so that the editor found by the last poll stays available for
        // the steps below.
        QComboBox* lista = nullptr;
        // The list opens through the event loop after the click, so the editor is polled for up to
        // five seconds until its popup is visible.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
            lista = test::editorSobreACelula<QComboBox>(grade, celula);
            return lista && lista->view()->isVisible();
            },
            5000))
            << "the list of banks did not open";
        // The text must match the whole entry, such as "(001) Banco do Brasil". A missing entry
        // gives -1, which the next assertion stops before it is used as a row.
        const int i = lista->findText(banco);
        ASSERT_GE(i, 0) << banco.toStdString();
        QAbstractItemView* v = lista->view();
        // The index is built from the view's own root and the column the combo displays, because
        // the list's model may hold more columns than the one shown.
        const QModelIndex entrada = v->model()->index(i, lista->modelColumn(), v->rootIndex());
        // A long list may have the entry out of sight. It is brought to the middle first, and its
        // rectangle is then cut to the viewport, so the centre computed from it is a point that
        // can be clicked.
        v->scrollTo(entrada, QAbstractItemView::PositionAtCenter);
        const QRect r = v->visualRect(entrada).intersected(v->viewport()->rect());
        const QPoint p = r.center();
        // Two points within the same entry, its corner and then its centre, so the second is a
        // real change of position wherever the mouse was before.
        QTest::mouseMove(v->viewport(), r.topLeft() + QPoint(1, 1)); // a move the list sees
        QTest::mouseMove(v->viewport(), p);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        ASSERT_TRUE(QTest::qWaitFor([v] { return !v->isVisible(); }, 5000));
        const QPointer<QComboBox> ainda = lista;
        if (ainda && ainda->isVisible()) QTest::keyClick(ainda, Qt::Key_Return);
        // Callers read the dataset right after this, so events still queued by the choice are
        // handled first.
        QCoreApplication::processEvents();
    }

    // Becomes null by itself if the form is destroyed, which lets TearDown tell whether there is
    // still something to delete.
    QPointer<TfrmEmpresaFilial> frm;
    // The ids written into the head office's address. The import case expects sp again in the new
    // branch.
    int sp = 0;
    int cidade = 0;
};

TEST_F(FilialJanela, NewBranchCopiesContactAndAddressButNeverNamesOrTaxNumber) {
    abre();
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Nenhuma filial cadastrada"));
    // There is no row to edit yet. The same action is checked again once a branch exists.
    EXPECT_FALSE(test::controle<QAction>(frm, "actEditarFilial")->isEnabled());

    // Filled inside the handler and compared after the click, so the whole order of refusals is
    // checked at once.
    QStringList recusas;
    // The import question comes before the dialog opens, so its answer has to be waiting before
    // the button is clicked.
    msgs.answers.enqueue(true);   // import the head office's data
    // The handler runs while the dialog is up, and the value it returns stands as the dialog's
    // result. It captures by reference, which works because the click below does not return until
    // the dialog is done.
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        auto* dlg = static_cast<TfrmEmpresaFilialAdicionar*>(d);
        EXPECT_EQ(campo("WebSite").asString(), u("www.matriz.exemplo"));
        EXPECT_EQ(campo("Telefone").asString(), u("(11) 3333-4444"));
        EXPECT_EQ(campo("Endereco").asString(), u("Rua A"));
        EXPECT_EQ(campo("CEP").asString(), u("01310-100"));
        EXPECT_EQ(campo("EstadoID").asInteger(), sp);
        EXPECT_EQ(campo("EmpresaMatrizID").asInteger(), empresa);
        // Null rather than empty text: the import must not have written these fields at all.
        for (const char* vazio : {"RazaoSocial", "NomeFantasia", "CNPJ"}) EXPECT_TRUE(campo(vazio).isNull()) << vazio;
        // The save asks for the legal name, the trade name and the tax number, in that order.
        for (auto [nome, valor] : {std::pair{"RazaoSocial", "Filial Norte Ltda"}, std::pair{"NomeFantasia", "Filial Norte"},
                                   std::pair{"CNPJ", "11222333000181"}}) {
            // Each turn saves first and then fills the field that was refused. The first save has
            // nothing typed, the second has the legal name, the third has both names, so each one
            // reaches the next check.
            msgs.clear();
            QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvar"), Qt::LeftButton);
            EXPECT_TRUE(dlg->isVisible());
            // Guards last() against an empty list. A save that said nothing then shows up as a
            // shorter list in the comparison after the dialog.
            if (!msgs.recorded.isEmpty()) recusas << msgs.recorded.last().text;
            digitaCampo(dlg, nome, u(valor));
        }
        // The fourth save has all three fields filled and is the one that must go through.
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvar"), Qt::LeftButton);
        return dlg->result();
    };
    clica(frm, QStringLiteral("spdNovaFilial"));
    EXPECT_EQ(recusas, (QStringList{u("Necessário preencher uma Razão Social."), u("Necessário preencher um Nome Fantasia."),
                                    u("Necessário preencher um CNPJ.")}));
    // Looks in the database for copied fields that the handler did not check, so the import is
    // shown to survive the save and not just to fill the dialog.
    EXPECT_EQ(countAndRelease(
                  c(),
                  QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaMatrizID = :E AND NomeFantasia = 'Filial Norte' "
                                 "AND Bairro = 'Centro' AND Email = 'rh@matriz.exemplo' AND EstadoID = :S"),
                  {{"E", empresa}, {"S", sp}}),
              1);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Total de 1 Filial"));
    EXPECT_TRUE(test::controle<QAction>(frm, "actEditarFilial")->isEnabled());

    // Answered No: nothing is copied; cancelling leaves no row.
    msgs.answers.enqueue(false);
    // Replaces the earlier handler, which was stored under the same dialog name.
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        // The head office has both values, so null here comes from the answer and not from a lack
        // of data.
        EXPECT_TRUE(campo("WebSite").isNull());
        EXPECT_TRUE(campo("EstadoID").isNull());
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmEmpresaFilialAdicionar*>(d), "btnCancelar"),
                          Qt::LeftButton);
        return d->result();
    };
    clica(frm, QStringLiteral("spdNovaFilial"));
    // The one row left is the branch saved in the first half.
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaMatrizID = :E"), {{"E", empresa}}),
              1);
    // Cancelling must also drop the new record from the dataset in memory. The database count
    // alone would not notice it lingering there.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsFilial")->recordCount(), 1);
}

TEST_F(FilialJanela, AccountsOfANewBranchWaitForTheBranchToBeSaved) {
    const int bb = banco(QStringLiteral("001"), u("Banco do Brasil"));
    abre();
    // Nothing is imported, so the branch holds just what the handler types.
    msgs.answers.enqueue(false);
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        // Unsaved and incomplete: the branch's message, no account.
        pressiona(d, test::controle<QAction>(frm, "actNovoBanco"));
        EXPECT_EQ(msgs.recorded.last().text, u("Necessário preencher uma Razão Social."));
        // Still browsing means that no account was begun behind the refusal.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")->state(), DataSetState::Browse);
        digitaCampo(d, "RazaoSocial", u("Filial Sul Ltda"));
        digitaCampo(d, "NomeFantasia", u("Filial Sul"));
        digitaCampo(d, "CNPJ", u("11222333000181"));
        // Complete: saved first, then the account belongs to it.
        pressiona(d, test::controle<QAction>(frm, "actNovoBanco"));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")->state(), DataSetState::Insert);
        // Read while the dialog is still open: a positive id shows that the branch was saved by
        // the request for a new account, before the dialog's own save button was used.
        const int id = campo("EmpresaID").asInteger();
        EXPECT_GT(id, 0);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")
                      ->fieldByName(QStringLiteral("EmpresaID"))
                      .asInteger(),
                  id);
        // Each refusal puts the cursor on the cell of the field refused.
        ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(d, "dbgBanco");
        // Events are handled before the column is read, so a cursor move still waiting in the
        // queue is counted.
        auto colunaAtual = [&] {
            QCoreApplication::processEvents();
            return grade->currentIndex().column();
        };
        // Builds a fresh index on each call from the current row, because a model index should not
        // be kept across changes to the model.
        auto celula = [&](const char* campo) {
            return grade->model()->index(grade->currentIndex().row(), grade->columnOfField(QLatin1String(campo)));
        };
        // The account so far holds nothing but its branch. The steps below fill bank, agency and
        // account number one at a time, saving in between, so each save stops at the next missing
        // field.
        msgs.clear();
        pressiona(d, test::controle<QAction>(frm, "actSalvarBanco"));
        EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar um banco."));
        EXPECT_EQ(colunaAtual(), grade->columnOfField(QStringLiteral("NomeBanco")));
        escolheBanco(grade, u("(001) Banco do Brasil"));
        // The cell shows code and name together, but what the account stores is the bank's id.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")
                      ->fieldByName(QStringLiteral("BancoID"))
                      .asInteger(),
                  bb);
        // Two blanks must count as no agency at all, just as blank names do for the branch.
        EXPECT_TRUE(test::digitaNaCelula(grade, celula("Agencia"), u("  ")));
        pressiona(d, test::controle<QAction>(frm, "actSalvarBanco"));
        EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar uma agência."));
        EXPECT_EQ(colunaAtual(), grade->columnOfField(QStringLiteral("Agencia")));
        EXPECT_TRUE(test::digitaNaCelula(grade, celula("Agencia"), u("0001")));
        pressiona(d, test::controle<QAction>(frm, "actSalvarBanco"));
        EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar uma conta corrente."));
        EXPECT_EQ(colunaAtual(), grade->columnOfField(QStringLiteral("ContaCorrente")));
        EXPECT_TRUE(test::digitaNaCelula(grade, celula("ContaCorrente"), u("123-4")));
        msgs.clear();
        pressiona(d, test::controle<QAction>(frm, "actSalvarBanco"));
        // Compared as joined text so that a failure prints the messages that should not have
        // appeared.
        EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
        // The branch is already in the database by now. This save closes the dialog over it and
        // must not add a second one.
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmEmpresaFilialAdicionar*>(d), "btnSalvar"),
                          Qt::LeftButton);
        return d->result();
    };
    clica(frm, QStringLiteral("spdNovaFilial"));
    // The join counts the account only if it carries the id of the branch saved during the dialog.
    EXPECT_EQ(
        countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco b JOIN Empresa e ON e.EmpresaID = b.EmpresaID "
                                            "WHERE e.NomeFantasia = 'Filial Sul'")),
        1);
    // The list shows the accounts of the current branch only.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")->recordCount(), 1);
}

// In "Nova Filial" with the keyboard in the accounts, Alt+S is the dialog's
// "&Salvar", not the accounts' bar's: the account being typed is saved with
// the branch and the dialog closes; Alt+C there still drops only the account.
TEST_F(FilialJanela, AltSInTheAccountsSavesTheDialogWithTheAccountTyped) {
    banco(QStringLiteral("001"), u("Banco do Brasil"));
    abre();
    msgs.answers.enqueue(false);
    // Kept outside the handler, so the test also fails when the dialog never opened and nothing
    // inside it was checked.
    bool fechou = false;
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        digitaCampo(d, "RazaoSocial", u("Filial Norte Ltda"));
        digitaCampo(d, "NomeFantasia", u("Filial Norte"));
        digitaCampo(d, "CNPJ", u("11222333000181"));
        ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(d, "dbgBanco");
        auto celula = [&](const char* campo) {
            return grade->model()->index(grade->currentIndex().row(), grade->columnOfField(QLatin1String(campo)));
        };
        // An account begun and dropped with Alt+C: the dialog stays.
        pressiona(d, test::controle<QAction>(frm, "actNovoBanco"));
        // Beginning the account has already saved the branch, so dropping the account below leaves
        // a saved branch behind and the dialog open on it.
        escolheBanco(grade, u("(001) Banco do Brasil"));
        EXPECT_TRUE(test::digitaNaCelula(grade, celula("Agencia"), u("0009")));
        test::teclaDeAcesso(grade, Qt::Key_C);
        EXPECT_TRUE(d->isVisible());
        // Alt+C must remove the row begun, not just stop editing it.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")->recordCount(), 0);
        // Another, typed whole; Alt+S from its cell.
        pressiona(d, test::controle<QAction>(frm, "actNovoBanco"));
        escolheBanco(grade, u("(001) Banco do Brasil"));
        EXPECT_TRUE(test::digitaNaCelula(grade, celula("Agencia"), u("0001")));
        EXPECT_TRUE(test::digitaNaCelula(grade, celula("ContaCorrente"), u("123-4")));
        // While a cell is edited the focus may be on an editor inside the grid, so both the grid
        // and its descendants count as being in the accounts.
        EXPECT_TRUE(grade->hasFocus() || grade->isAncestorOf(QApplication::focusWidget()));
        // Sent to whichever widget has the focus, as a keyboard would. That is the place where the
        // two meanings of Alt+S compete.
        test::teclaDeAcesso(QApplication::focusWidget(), Qt::Key_S);
        // Closing may finish after the key returns, so it is given up to two seconds. If the
        // dialog stays, the messages printed tell which check held it.
        fechou = QTest::qWaitFor([d] { return !d->isVisible(); }, 2000);
        EXPECT_TRUE(fechou) << msgs.texts().join(QLatin1Char('|')).toStdString();
        return d->result();
    };
    clica(frm, QStringLiteral("spdNovaFilial"));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE NomeFantasia = 'Filial Norte'")), 1);
    // Both typed values are required, including the account number, the last cell filled before
    // the shortcut.
    EXPECT_EQ(countAndRelease(
                  c(), QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco b JOIN Empresa e ON e.EmpresaID = b.EmpresaID "
                                      "WHERE e.NomeFantasia = 'Filial Norte' AND b.Agencia = '0001' "
                                      "AND b.ContaCorrente = '123-4'")),
              1);
}

TEST_F(FilialJanela, EnteringTheAccountListOrNoteSavesANewBranchFirst) {
    abre();
    // Two ways into the accounts, each with a branch of its own named after the area. The second
    // turn starts with the first branch already saved.
    for (const char* area : {"dbgBanco", "memoObsBanco"}) {
        SCOPED_TRACE(area);
        msgs.clear();
        msgs.answers.enqueue(false);   // no import
        msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
            auto* dlg = static_cast<TfrmEmpresaFilialAdicionar*>(d);
            QWidget* w = dlg->findChild<QWidget*>(QString::fromLatin1(area));
            // A fatal assertion cannot be used in this handler because it returns a value. The
            // failure is recorded here and the next line leaves with a rejected dialog.
            EXPECT_NE(w, nullptr);
            if (!w) return int(QDialog::Rejected);
            // A click into the list (its rows' area) or into the note.
            auto* grade = qobject_cast<QAbstractItemView*>(w);
            QWidget* alvo = grade ? grade->viewport() : w;
            // Incomplete: the branch's message and no id.
            test::clicaNoCampo(alvo);
            EXPECT_EQ(msgs.recorded.isEmpty() ? QString() : msgs.recorded.last().text,
                      u("Necessário preencher uma Razão Social."));
            // No id means that the refused save left nothing in the database for this branch.
            EXPECT_TRUE(campo("EmpresaID").isNull());
            // Typing here takes the focus out of the accounts, so the second click below enters
            // them anew and sets off the save again.
            digitaCampo(dlg, "RazaoSocial", QString::fromLatin1(area) + u(" Ltda"));
            digitaCampo(dlg, "NomeFantasia", QString::fromLatin1(area));
            // Both turns use the same number, and the second branch is still expected to save: a
            // repeated tax number is not refused.
            digitaCampo(dlg, "CNPJ", u("11222333000181"));
            // Complete: saved before any account is begun there.
            test::clicaNoCampo(alvo);
            EXPECT_GT(campo("EmpresaID").asInteger(), 0);
            // Counted before the save button is used, so the row can only come from entering the
            // area.
            EXPECT_EQ(
                countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE NomeFantasia = :N"), {{"N", u(area)}}),
                1);
            QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvar"), Qt::LeftButton);
            return dlg->result();
        };
        clica(frm, QStringLiteral("spdNovaFilial"));
    }
}

TEST_F(FilialJanela, AClickOnTheBankCellOpensTheListOfBanks) {
    // An existing branch with one account is opened for editing, so the bank cell is there to
    // click without beginning a new account.
    const int norte = filial(QStringLiteral("Filial Norte"));
    const int bb = banco(QStringLiteral("001"), u("Banco do Brasil"));
    banco(QStringLiteral("341"), u("Banco Itaú"));
    insere(QStringLiteral("INSERT INTO EmpresaBanco (BancoID, EmpresaID, Agencia, ContaCorrente) VALUES (:B, :E, '1', '2')"),
           {{"B", bb}, {"E", norte}});
    abre();
    bool aberta = false;
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        auto* dlg = static_cast<TfrmEmpresaFilialAdicionar*>(d);
        dlg->show();
        ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(dlg, "dbgBanco");
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")->recordCount(), 1);
        // Another column only edits its cell; the bank's column shows its list.
        test::clicaCelula(grade, grade->model()->index(0, grade->columnOfField(QStringLiteral("Agencia"))));
        // Combo boxes may exist in the grid without being open, so what is checked is the
        // visibility of their lists and not whether there are any.
        for (QComboBox* lista : grade->viewport()->findChildren<QComboBox*>())
            EXPECT_FALSE(lista->view()->isVisible());
        test::clicaCelula(grade, grade->model()->index(0, grade->columnOfField(QStringLiteral("NomeBanco"))));
        (void)QTest::qWaitFor(
            [grade] {
            // Cell editors are children of the viewport, so they are searched for there. The
            // search is repeated at each poll because the editor may be created only after the
            // click.
            for (QComboBox* lista : grade->viewport()->findChildren<QComboBox*>())
                if (!lista->isHidden() && lista->view()->isVisible()) return true;
            return false;
            },
            5000);
        // The wait gave only a yes or no, so the open list is looked up again. If the wait ran
        // out, nothing matches here and aberta stays false.
        for (QComboBox* lista : grade->viewport()->findChildren<QComboBox*>())
            if (!lista->isHidden() && lista->view()->isVisible()) {
                aberta = true;
                // Every bank of the table: the seeded list and the two above.
                EXPECT_EQ(lista->count(), countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Banco")));
                EXPECT_GE(lista->findText(u("(341) Banco Itaú")), 0);
                // The list is closed first, so it is no longer up when Cancel is clicked.
                QTest::keyClick(lista->view(), Qt::Key_Escape);
            }
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnCancelar"), Qt::LeftButton);
        return dlg->result();
    };
    escolheFilial(QStringLiteral("Filial Norte"));
    clica(frm, QStringLiteral("spdEditarFilial"));
    EXPECT_TRUE(aberta);
}

// The branch form's accounts show every heading whole ("Conta Corrente", not
// "Conta Corrent").
TEST_F(FilialJanela, TheAccountsShowEveryHeadingWhole) {
    filial(QStringLiteral("Filial Norte"));
    abre();
    // Starts with an entry, so the comparison at the end fails if the dialog never opened. The
    // handler overwrites it with the headings found cut.
    QStringList cortados{QStringLiteral("(not opened)")};
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        d->show();
        // Lets the layout settle, since the measurements below depend on the final widths of the
        // columns and of the grid.
        QApplication::processEvents();
        auto* grade = test::controle<talvane::ui::DBGrid>(d, "dbgBanco");
        cortados = test::titulosCortados(grade);
        // ... and within the list's width, none behind its edge.
        const QHeaderView* h = grade->horizontalHeader();
        // Walks the columns as displayed and turns each place into the model's column, as the two
        // differ once columns are moved. A column passes when its right edge is within the
        // viewport: one at 380 and 120 wide just fits a width of 500, while at 381 it does not.
        // Hidden columns take no room and are skipped.
        for (int v = 0; v < h->count(); ++v) {
            const int l = h->logicalIndex(v);
            if (!h->isSectionHidden(l) && h->sectionViewportPosition(l) + h->sectionSize(l) > grade->viewport()->width())
                cortados << grade->model()->headerData(l, Qt::Horizontal).toString() + QStringLiteral(" (past the edge)");
        }
        QTest::mouseClick(test::controle<QPushButton>(d, "btnCancelar"), Qt::LeftButton);
        return d->result();
    };
    escolheFilial(QStringLiteral("Filial Norte"));
    clica(frm, QStringLiteral("spdEditarFilial"));
    EXPECT_EQ(cortados, QStringList());
}

TEST_F(FilialJanela, DeletingABranchNamesItsPeopleAndFreesThemOnYes) {
    const int norte = filial(QStringLiteral("Filial Norte"));
    const int sul = filial(QStringLiteral("Filial Sul"));
    for (const char* n : {"Ana", "Bruno", "Carla"}) pessoa(u(n), norte);
    // One person in the other branch, to show that the deletion frees none but the deleted
    // branch's people.
    const int dora = pessoa(u("Dora"), sul);
    const int bb = banco(QStringLiteral("001"), u("Banco do Brasil"));
    // An account of the branch to be deleted. It must go together with the branch.
    insere(QStringLiteral("INSERT INTO EmpresaBanco (BancoID, EmpresaID, Agencia, ContaCorrente) VALUES (:B, :E, '1', '2')"),
           {{"B", bb}, {"E", norte}});
    abre();
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Total de 2 Filiais  "));
    escolheFilial(QStringLiteral("Filial Norte"));
    // Fatal, because with the wrong row selected everything below would delete and count the wrong
    // branch.
    ASSERT_EQ(campo("EmpresaID").asInteger(), norte);

    msgs.answers.enqueue(false);
    clica(frm, QStringLiteral("spdExcluirFilial"));
    EXPECT_EQ(msgs.recorded.last().text, u("Atualmente 3 colaborador(es) estão vínculados a está filial.\n\n"
                                           "Tem realmente certeza que deseja excluir a filial selecionada?"));
    // After No the three people are still attached, so nothing was freed ahead of the answer.
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE EmpresaIDFilial = :F"), {{"F", norte}}),
              3);

    msgs.answers.enqueue(true);
    clica(frm, QStringLiteral("spdExcluirFilial"));
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaID = :F"), {{"F", norte}}), 0);
    // The people are kept and lose only their branch: exactly Ana, Bruno and Carla now have none.
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE EmpresaIDFilial IS NULL")), 3);
    // The whole table can be counted because the only account belonged to the deleted branch.
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"), {{"C", dora}}).toInt(),
              sul);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Total de 1 Filial"));

    // A branch without people gets the plain question.
    msgs.answers.enqueue(false);
    // Filial Sul is the branch left and Dora is in it, so the question still carries a count, here
    // 1.
    clica(frm, QStringLiteral("spdExcluirFilial"));
    EXPECT_EQ(msgs.recorded.last().text, u("Atualmente 1 colaborador(es) estão vínculados a está filial.\n\n"
                                           "Tem realmente certeza que deseja excluir a filial selecionada?"));
    // Changed directly in the database, without reloading the form. The next click must already
    // ask the plain question, so the people are counted at each deletion and not when the list is
    // read.
    insere(QStringLiteral("UPDATE Colaborador SET EmpresaIDFilial = NULL"));
    msgs.answers.enqueue(false);
    clica(frm, QStringLiteral("spdExcluirFilial"));
    EXPECT_EQ(msgs.recorded.last().text, u("Tem certeza que deseja excluir a filial selecionada?"));
}

// Another user deleted the branch while it was listed here: the deletion is
// told as failed, and the list is read again as the database holds it.
TEST_F(FilialJanela, ABranchDeletedMeanwhileIsToldAndTheListIsReadAgain) {
    const int norte = filial(QStringLiteral("Filial Norte"));
    filial(QStringLiteral("Filial Sul"));
    abre();
    escolheFilial(QStringLiteral("Filial Norte"));
    ASSERT_EQ(campo("EmpresaID").asInteger(), norte);
    // Removes the row behind the form's back. The form still lists it and still has it as the
    // current record.
    insere(QStringLiteral("DELETE FROM Empresa WHERE EmpresaID = :F"), {{"F", norte}});

    msgs.clear();
    // One answer is enough: the question needs it, while the error that follows only informs.
    msgs.answers.enqueue(true);
    auto* botao = frm->findChild<QAbstractButton*>(QStringLiteral("spdExcluirFilial"));
    ASSERT_NE(botao, nullptr);
    QTest::mouseClick(botao, Qt::LeftButton);
    // Fatal, because the two messages are read by position below.
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[0].text, u("Tem certeza que deseja excluir a filial selecionada?"));
    EXPECT_EQ(msgs.recorded[1].text, u("A filial não foi encontrada (pode ter sido excluída por outro usuário)."));
    EXPECT_EQ(msgs.recorded[1].icon, ui::Icon::Error);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Total de 1 Filial"));
    // The stale row must be gone from the dataset too, not only from the total shown.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsFilial")->locate(QStringLiteral("EmpresaID"), norte));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsFilial")
                  ->fieldByName(QStringLiteral("NomeFantasia"))
                  .asString(),
              QStringLiteral("Filial Sul"));
}

// Runs each of its tests once per engine under test, because what they check rests on the database
// itself: a refused delete, its rollback and the server's clock.
class FilialEngine : public EmpresaEngineTest {};

TEST_P(FilialEngine, BranchDeletionIsAllOrNothing) {
    const int norte = filial(QStringLiteral("Filial Norte"));
    // This person's branch is the witness: it shows afterwards whether the freeing was undone or
    // kept.
    const int p = pessoa(u("Ana"), norte);
    // A family filed under the branch keeps the branch row from being deleted.
    insere(QStringLiteral("INSERT INTO Familia (EmpresaID, Familia) VALUES (:E, 'Operacional')"), {{"E", norte}});
    EXPECT_THROW(people::excluiFilial(c(), empresa, norte), DatabaseError);
    c().close();
    // If the freeing had been kept without the deletion, the column would be NULL and this would
    // read 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"), {{"C", p}}).toInt(), norte);
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaID = :F"), {{"F", norte}}), 1);

    // Only a branch of the given head office is deleted.
    const int outraMatriz = int(insere(QStringLiteral("INSERT INTO Empresa (NomeFantasia) VALUES ('Outra')")));
    EXPECT_THROW(people::excluiFilial(c(), outraMatriz, norte), DatabaseError);
    c().close();

    // With the family gone nothing refers to the branch any more, and the same call that failed
    // above goes through.
    insere(QStringLiteral("DELETE FROM Familia WHERE EmpresaID = :E"), {{"E", norte}});
    EXPECT_EQ(people::excluiFilial(c(), empresa, norte), 1);
    c().close();
    // Now that the deletion succeeded, the freeing made in the same transaction stays.
    EXPECT_TRUE(valor(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"), {{"C", p}}).isNull());
}

TEST_P(FilialEngine, NewBranchIsDatedByTheServersClock) {
    test::RelogioServidorDeslocado relogio(GetParam());
    // Closed once the shift is in place, so the form works on a connection opened after it.
    c().forceClose();
    // This fixture is not the form's own, so the test creates the form and deletes it itself,
    // before the results are read.
    QPointer<TfrmEmpresaFilial> frm = new TfrmEmpresaFilial(dm->sessao);
    frm->show();
    msgs.answers.enqueue(false);   // nothing copied from the head office
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        for (auto [nome, valor] : {std::pair{"RazaoSocial", "Filial Norte Ltda"}, std::pair{"NomeFantasia", "Filial Norte"},
                                   std::pair{"CNPJ", "11222333000181"}}) {
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("edt") + QLatin1String(nome));
            EXPECT_NE(e, nullptr) << nome;
            if (!e) return int(QDialog::Rejected);
            test::clicaNoCampo(e);
            test::substitui(e, u(valor));
        }
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmEmpresaFilialAdicionar*>(d), "btnSalvar"),
                          Qt::LeftButton);
        // Rejected fields would leave the dialog open. The messages printed then say which check
        // refused the save.
        EXPECT_EQ(d->result(), int(QDialog::Accepted)) << msgs.texts().join(QLatin1Char('|')).toStdString();
        return d->result();
    };
    auto* nova = frm->findChild<QAbstractButton*>(QStringLiteral("spdNovaFilial"));
    ASSERT_NE(nova, nullptr);
    QTest::mouseClick(nova, Qt::LeftButton);
    delete frm.data();
    // The raw value is coerced to a date so that the comparison is the same whatever form the
    // engine returns it in.
    const QDate criado = coerceToFieldType(valor(QStringLiteral("SELECT CriadoEm FROM Empresa WHERE EmpresaMatrizID = :E"),
                                                 {{"E", empresa}}),
                                           FieldType::Date).toDate();
    const QDate servidor = dm->DataHoraServidor().date();
    c().forceClose();
    EXPECT_EQ(criado, servidor);
    // With the shift in effect the server's day differs from this machine's, so a date taken from
    // the local clock would be caught. Without it the two days normally agree and the check would
    // mean nothing.
    if (relogio.ativo()) {
        EXPECT_NE(criado, QDate::currentDate());
    }
}

// ---- the branch picker -----------------------------------------------------------

class SelectFilial : public EmpresaTest {
protected:
    void SetUp() override {
        EmpresaTest::SetUp();
        // Added before any picker exists, so each picker lists three rows: the head office and
        // these two.
        norte = filial(QStringLiteral("Filial Norte"));
        sul = filial(QStringLiteral("Filial Sul"));
    }
    // The picker shown in front, as its opener shows it.
    static void mostra(TfrmSelectFilial* f) {
        f->show();
        f->activateWindow();
        // The later clicks and typing need the window active, as focus and keys go to the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // The row of the trade name marked as the user marks it: a click on it
    // (one row at a time, the employee's kind) or a double click (any number
    // of rows, the calendar's kind; again, unmarked).
    static void clica(TfrmSelectFilial* f, const QString& fantasia) {
        const QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(f, "dbgFilial")->model();
        QModelIndex celula;
        // Stops at the first row in which some column shows the text, so the caller need not know
        // which column holds the trade name.
        for (int r = 0; r < m->rowCount() && !celula.isValid(); ++r)
            for (int col = 0; col < m->columnCount(); ++col)
                if (m->index(r, col).data().toString() == fantasia) celula = m->index(r, col);
        ASSERT_TRUE(celula.isValid()) << fantasia.toStdString();
        if (f->Tipo == 1) test::clicaCelula(test::controle<talvane::ui::DBGrid>(f, "dbgFilial"), celula);
        else test::duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgFilial"), celula);
    }
    // The text typed over the search field.
    static void busca(TfrmSelectFilial* f, const QString& texto) {
        // The click comes first so that the text is typed into a field that has the focus.
        test::clicaNoCampo(test::controle<QLineEdit>(f, "edtBuscar"));
        test::substituiNoCampo(test::controle<QLineEdit>(f, "edtBuscar"), texto);
    }
    // "&Confirmar" clicked: whether the picker closed accepting the choice.
    static bool confirma(TfrmSelectFilial* f) {
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        // The picker is only hidden when it closes, not destroyed. Tests read the choice from it
        // afterwards and then delete it themselves.
        return !f->isVisible() && f->result() == QDialog::Accepted;
    }
    int norte = 0, sul = 0;
};

TEST_F(SelectFilial, ListsHeadOfficeFirstThenBranches) {
    // The typed empty list picks the calendar's constructor, the one that takes ids. The
    // employee's kind takes a dataset and a label instead.
    auto* f = new TfrmSelectFilial(dm->sessao, nullptr, QList<int>{});
    mostra(f);
    QStringList nomes;
    // Collects the names in the dataset's own order, with an asterisk on the row flagged as head
    // office, so order and flag are checked in one comparison.
    for (test::controle<talvane::data::ClientDataSet>(f, "cdsFilial")->first();
         !test::controle<talvane::data::ClientDataSet>(f, "cdsFilial")->eof();
         test::controle<talvane::data::ClientDataSet>(f, "cdsFilial")->next())
        nomes << test::controle<talvane::data::ClientDataSet>(f, "cdsFilial")
                         ->fieldByName(QStringLiteral("NomeFantasia"))
                         .asString() +
                     (test::controle<talvane::data::ClientDataSet>(f, "cdsFilial")
                              ->fieldByName(QStringLiteral("Matriz"))
                              .asBoolean()
                          ? "*"
                          : "");
    // By name alone "Filial" would come before "Matriz", so this order shows that the head office
    // is put first deliberately.
    EXPECT_EQ(nomes, (QStringList{u("Matriz Exemplo*"), u("Filial Norte"), u("Filial Sul")}));
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotal")->text(), u("Total de Filiais: 3   "));
    // The filter looks in both names, without regard to case.
    busca(f, u("sul ltda"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsFilial")->recordCount(), 1);
    // The button must both empty the field and lift the filter, so the text and the row count are
    // checked separately.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnLimparFiltro"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtBuscar")->text(), QString());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsFilial")->recordCount(), 3);
    delete f;
}

TEST_F(SelectFilial, CalendarKindReturnsTheMarkedIdsInListOrder) {
    // An empty selection starts from the head office; confirming it as is selects the head office.
    {
        auto* f = new TfrmSelectFilial(dm->sessao, nullptr, QList<int>{});
        mostra(f);
        // The mark is already there before anything is clicked.
        EXPECT_TRUE(f->marcado(empresa));
        EXPECT_TRUE(confirma(f));
        EXPECT_EQ(f->listaFilialSelecionada, QList<int>{empresa});
        EXPECT_EQ(f->lblFilial, u("Matriz Exemplo"));
        delete f;
    }
    // Nothing marked: the first row, the head office.
    {
        auto* f = new TfrmSelectFilial(dm->sessao, nullptr, QList<int>{});
        mostra(f);
        clica(f, u("Matriz Exemplo"));   // a double click unmarks it
        EXPECT_FALSE(f->marcado(empresa));
        EXPECT_TRUE(confirma(f));
        // Confirming without a mark still accepts and returns one id, so the caller of this kind
        // does not receive an empty list here.
        EXPECT_EQ(f->listaFilialSelecionada, QList<int>{empresa});
        EXPECT_EQ(f->lblFilial, u("Matriz Exemplo"));
        delete f;
    }
    // Two branches, the list narrowed by the filter meanwhile.
    {
        // A given selection replaces the default, so the head office starts unmarked.
        auto* f = new TfrmSelectFilial(dm->sessao, nullptr, QList<int>{sul});
        mostra(f);
        EXPECT_TRUE(f->marcado(sul));
        EXPECT_FALSE(f->marcado(empresa));
        clica(f, u("Filial Norte"));
        // The filter hides the marked Filial Sul. Its mark has to survive being out of sight.
        busca(f, u("Norte"));
        EXPECT_TRUE(confirma(f));
        // Filial Sul was marked first, yet Filial Norte comes first: the result follows the list,
        // not the order of marking. The label joins the names in the same order.
        EXPECT_EQ(f->listaFilialSelecionada, (QList<int>{norte, sul}));
        EXPECT_EQ(f->lblFilial, u("Filial Norte, Filial Sul"));
        delete f;
    }
}

TEST_F(SelectFilial, EmployeeKindWritesTheChosenBranchIntoTheGivenRecord) {
    const int ana = pessoa(u("Ana"), norte);
    // Stands in for the employee form's record: one row with the branch column, opened after its
    // parameter is set.
    ClientDataSet cds;
    cds.setConnection(&c());
    cds.setCommandText(QStringLiteral("SELECT ColaboradorID, Nome, EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"));
    cds.setParam(QStringLiteral("C"), ana);
    cds.open();
    QLabel lbl;

    // The current branch is preselected; one row at a time is marked.
    auto* f = new TfrmSelectFilial(dm->sessao, nullptr, &cds, &lbl);
    mostra(f);
    EXPECT_TRUE(f->marcado(norte));
    // Three single clicks in a row, each of which must clear the mark before it. Ending on a row
    // that was left and chosen again shows that returning to it works.
    clica(f, u("Filial Sul"));
    clica(f, u("Matriz Exemplo"));
    clica(f, u("Filial Sul"));
    EXPECT_FALSE(f->marcado(norte));
    EXPECT_FALSE(f->marcado(empresa));
    EXPECT_TRUE(f->marcado(sul));
    EXPECT_TRUE(confirma(f));
    // The picker leaves the record in edit state with the new branch in it. It neither posts nor
    // saves, so the owner of the record can still cancel.
    EXPECT_EQ(cds.state(), DataSetState::Edit);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("EmpresaIDFilial")).asInteger(), sul);
    EXPECT_EQ(lbl.text(), u("Filial Sul"));
    delete f;
    cds.post();   // the employee record saves with its own save
    // Posting keeps the change in the dataset, and applyUpdates sends it to the database and
    // returns the number of errors. It is fatal because the rest relies on the saved value.
    ASSERT_EQ(cds.applyUpdates(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"), {{"C", ana}}).toInt(), sul);

    // The same branch again: the record is not touched, the label is set.
    lbl.clear();
    f = new TfrmSelectFilial(dm->sessao, nullptr, &cds, &lbl);
    mostra(f);
    EXPECT_TRUE(confirma(f));
    // Still browsing: confirming an unchanged choice does not open the record for editing, so the
    // owner is not left with a change to save.
    EXPECT_EQ(cds.state(), DataSetState::Browse);
    EXPECT_EQ(lbl.text(), u("Filial Sul"));
    delete f;

    // Without an employee record the picker changes nothing.
    f = new TfrmSelectFilial(dm->sessao, nullptr, nullptr, nullptr);
    mostra(f);
    clica(f, u("Filial Norte"));
    EXPECT_TRUE(confirma(f));
    // The choice can still be read from the picker itself when there is no record or label to
    // receive it.
    EXPECT_EQ(f->filialEscolhida, norte);
    delete f;
    EXPECT_EQ(valor(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"), {{"C", ana}}).toInt(), sul);
}

// The second argument names each run after its engine, so a failure says which database it came
// from instead of giving an index.
INSTANTIATE_TEST_SUITE_P(Engines, FilialEngine, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const ::testing::TestParamInfo<Engine>& i) {
                             return talvane::test::engineTestName(i.param).toStdString();
                         });

} // namespace

// Typing in the branch dialog and closing it by the title bar asks first:
// Cancel keeps the dialog and the text, Yes saves. Closed untouched, a new
// branch (filled from the head office) asks nothing.
TEST_F(FilialJanela, ClosingTheDialogByTheTitleBarAsksBeforeDroppingWhatWasTyped) {
    const int norte = filial(QStringLiteral("Filial Norte"), u("Norte Ltda"));
    abre();
    escolheFilial(QStringLiteral("Filial Norte"));
    ASSERT_EQ(campo("EmpresaID").asInteger(), norte);
    // Set inside the handler and checked after it, so a dialog that never opened also fails the
    // test.
    bool ficou = false, fechou = false;
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        auto* dlg = static_cast<TfrmEmpresaFilialAdicionar*>(d);
        auto* fantasia = dlg->findChild<QLineEdit*>(QStringLiteral("edtNomeFantasia"));
        // The handler returns a value, so it records the failure and leaves by hand where a fatal
        // assertion would not compile.
        if (!fantasia) {
            ADD_FAILURE() << "no edtNomeFantasia";
            return int(QDialog::Rejected);
        }
        // Made the active window so that the click and the keys below reach its editor.
        QApplication::setActiveWindow(dlg);
        talvane::test::clicaNoCampo(fantasia);
        // Moves the cursor to the end without selecting, so the keys add to the name: "Filial
        // Norte" becomes "Filial Norte Centro". Real key strokes are used because the question
        // depends on something having been typed.
        fantasia->end(false);
        QTest::keyClicks(fantasia, QStringLiteral(" Centro"));
        // The three-way question has a queue of its own, where -1 is Cancel and 1 is Yes. The
        // answer is queued before close(), which asks while it runs.
        msgs.answers3.enqueue(-1);   // Cancel
        dlg->close();
        // Both must hold: a dialog that stayed open but had restored the old name would still have
        // lost the user's text.
        ficou = dlg->isVisible() && fantasia->text() == QStringLiteral("Filial Norte Centro");
        msgs.answers3.enqueue(1);    // Yes
        dlg->close();
        fechou = !dlg->isVisible();
        return dlg->result();
    };
    clica(frm, QStringLiteral("spdEditarFilial"));
    EXPECT_TRUE(ficou);
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Deseja salvar as alterações?")));
    // Yes must save into the same row, so the new name is looked for under the id of the existing
    // branch.
    EXPECT_EQ(
        countAndRelease(
            c(), QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaID = :E AND NomeFantasia = 'Filial Norte Centro'"),
            {{"E", norte}}),
        1)
        << msgs.texts().join(QLatin1Char('|')).toStdString();

    // Forgets the question asked in the first half, so the loop below looks only at what the
    // untouched dialog causes.
    msgs.clear();
    // The import fills fields of the new record without any typing, which is the case that must
    // not be mistaken for a change by the user.
    msgs.answers.enqueue(true);   // import the head office's data
    msgs.dialogs[QStringLiteral("frmEmpresaFilialAdicionar")] = [&](QDialog* d) {
        d->close();
        return d->result();
    };
    clica(frm, QStringLiteral("spdNovaFilial"));
    // The import question is recorded as well, so the check is on the kind of question and not on
    // there being no messages.
    for (const auto& r : msgs.recorded) EXPECT_NE(r.kind, QStringLiteral("askYesNoCancel")) << r.text.toStdString();
    // Only the branch inserted at the start remains. The new one was dropped when its dialog
    // closed.
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaMatrizID = :E"), {{"E", empresa}}),
              1);
}

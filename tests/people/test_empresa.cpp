// The company window: the tax-number and legal-name checks of the save, the
// logo (size limit and a real JPEG picture), bank accounts, closing without
// saving, and the company report laid out and written as a PDF.

#include <QElapsedTimer>
#include "botoes.h"
#include "controle.h"
#include "arquivoshostis.h"
#include "core/data/clientdataset.h"
#include "empresa_fixture.h"
#include "people/janelas_people.h"
#include "people/empresa/ufrmEmpresa.h"
#include "people/empresa/ufrmEmpresaRelatorio.h"
#include "core/report/reportwriter.h"
#include "core/report/output.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "imagens.h"
#include "teclado.h"
#include "fechamento.h"
#include "texto.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

using namespace talvane;
using namespace talvane::data;
using talvane::test::countAndRelease;
using talvane::test::EmpresaTest;

namespace {

using talvane::test::digita;
using talvane::test::dm;

// Drives the company window through its own widgets. A test may store data first, then calls abre,
// acts through digitaEm, pressiona, escolheLogo and salva, and reads the stored row back with
// gravado, so what the screen shows and what the database holds are compared separately. The
// helpers that act on the window need abre to have run. The base fixture supplies msgs, where each
// box the window raises is recorded and its answers are queued beforehand, and empresa, the
// company row under test.
class EmpresaJanela : public EmpresaTest {
protected:
    // The window goes before the base fixture is torn down, because it was built on dm->sessao. A
    // window that a test already saw closed and released has set frm to null, so it is not deleted
    // twice.
    void TearDown() override {
        if (frm) delete frm.data();
        EmpresaTest::TearDown();
    }
    // Each call points frm at a new window without deleting the former one, so a test that opens
    // in a loop must have the previous window released before it calls this again.
    TfrmEmpresa* abre() {
        frm = new TfrmEmpresa(dm->sessao);
        frm->show();
        return frm.data();
    }
    // The field's text typed over as the user does: a click into it, all of
    // it erased, the new text typed (a masked field takes the digits).
    static void digitaEm(QLineEdit* campo, const QString& texto) {
        // The click gives the field the focus before any key is sent. An empty text leaves the
        // field erased, which is how the missing tax number is tested.
        test::clicaNoCampo(campo);
        test::substitui(campo, texto);
    }
    // "&Salvar" clicked.
    void salva() {
        auto* b = frm->findChild<QAbstractButton*>(QStringLiteral("btnSalvar"));
        // An ASSERT inside a helper returns from the helper only; the test that called it goes on
        // with the failure recorded.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        // Runs the pending deferred deletions now instead of waiting for an event loop, so a
        // window that released itself with deleteLater has already cleared frm when the test looks
        // at it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The button of `acao` clicked.
    void pressiona(QAction* acao) {
        // A button is tied to its action in one of two ways: the talvaneAcao property holds the
        // action, or a tool button has it as its default action. The search does not stop at the
        // first match, so with several buttons for one action the last one found is clicked.
        QAbstractButton* botao = nullptr;
        for (QAbstractButton* b : frm->findChildren<QAbstractButton*>())
            if (b->property("talvaneAcao").value<QObject*>() == acao ||
                (qobject_cast<QToolButton*>(b) && static_cast<QToolButton*>(b)->defaultAction() == acao))
                botao = b;
        ASSERT_NE(botao, nullptr) << acao->objectName().toStdString();
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    // The logo chosen as the user chooses it: a double click on the picture,
    // then the file picked in the file dialog (which leaves only what follows
    // it among the messages).
    void escolheLogo(const QString& arquivo) {
        // The count taken here is the index the file dialog's entry will get. With nothing
        // recorded before, the dialog is entry 0; once it is removed below, a refusal of the file
        // moves to entry 0, which is where the tests read it.
        const int antes = int(msgs.recorded.size());
        // The file has to be queued before the double click, since the dialog is answered while
        // that click is still being handled.
        msgs.files.enqueue(arquivo);
        QTest::mouseDClick(test::controle<QLabel>(frm, "imgLogo"), Qt::LeftButton);
        ASSERT_GT(msgs.recorded.size(), antes);
        EXPECT_EQ(msgs.recorded[antes].kind, QStringLiteral("open"));
        EXPECT_EQ(msgs.recorded[antes].caption, QStringLiteral("Logotipo"));
        msgs.recorded.removeAt(antes);
    }
    // What a save needs besides the fields under test, stored before the window opens.
    void documentosValidos(const QString& telefone = QString()) {
        // An empty argument is bound as a null variant, so the telephone is stored as NULL and not
        // as an empty string.
        insere(QStringLiteral("UPDATE Empresa SET CNPJ = '11.222.333/0001-81', RazaoSocial = 'Matriz Exemplo S.A.', "
                              "Telefone = :T WHERE EmpresaID = :E"),
               {{"E", empresa}, {"T", telefone.isEmpty() ? QVariant() : QVariant(telefone)}});
    }
    QVariant gravado(const char* campo) {
        // The column name is put into the SQL text because a bound parameter can only stand for a
        // value, so callers pass fixed column names. The value comes from the database and not
        // from the window's dataset, which may hold edits that are not saved.
        return valor(QStringLiteral("SELECT %1 FROM Empresa WHERE EmpresaID = :E").arg(QString::fromLatin1(campo)),
                     {{"E", empresa}});
    }
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString p = dir.filePath(nome);
        // The file is closed when this object goes out of scope on return, so the bytes are on
        // disk before the caller uses the path. An existing file of the same name is overwritten.
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }

    // Turns null by itself when the window is deleted, which lets the tests tell a released window
    // from one that is still open.
    QPointer<TfrmEmpresa> frm;
    QTemporaryDir dir;
};

TEST(EmpresaCNPJ, EmptyAndValidTaxNumbers) {
    // Empty and valid are two separate answers, and a wrong or unfinished number is neither; the
    // save relies on this to give one message for a missing number and another for an invalid one.
    // Blanks and a bare mask count as empty. For 11222333/0001 the weighted sum is 102, remainder
    // 3 by 11, so the first check digit is 8; with it the sum is 120, remainder 10, so the second
    // is 1. Hence 81 passes and 82 fails.
    struct Caso {
        const char* cnpj;
        bool vazio;
        bool valido;
    } casos[] = {
        {"", true, false},
        {"   ", true, false},
        {"__.___.___/____-__", true, false},
        {"11.222.333/0001-81", false, true},
        {" 11.222.333/0001-81 ", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-82", false, false},   // wrong check digit
        {"11.222.333/0001-8_", false, false},   // incomplete
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cnpj);
        EXPECT_EQ(people::cnpjVazio(QString::fromLatin1(k.cnpj)), k.vazio);
        EXPECT_EQ(people::cnpjValido(QString::fromLatin1(k.cnpj)), k.valido);
    }
}

TEST_F(EmpresaJanela, SaveChecksTaxNumberThenLegalNameAndClosesOnceValid) {
    abre();
    // Keyboard focus belongs to the active window, so the window is made active before keys are
    // sent to its fields.
    QApplication::setActiveWindow(frm);
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->isEditing());
    // The trade name is changed first and stays typed through every refused save, so the stored
    // value can show below that none of them wrote anything.
    digitaEm(test::controle<QLineEdit>(frm, "edtNomeFantasia"), u("Matriz Nova"));

    digitaEm(test::controle<QLineEdit>(frm, "edtCNPJ"), QString());
    salva();
    EXPECT_EQ(msgs.recorded.last().text, u("É Obrigatório preencher o CNPJ da Empresa."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));

    // Same number as the valid one except for the last check digit, 2 instead of 1, so it is
    // complete and fails on the calculation alone.
    digitaEm(test::controle<QLineEdit>(frm, "edtCNPJ"), u("11222333000182"));
    salva();
    EXPECT_EQ(msgs.recorded.last().text, u("CNPJ Inválido."));
    ASSERT_TRUE(frm);
    EXPECT_TRUE(frm->isVisible());

    digitaEm(test::controle<QLineEdit>(frm, "edtCNPJ"), u("11222333000181"));
    // With the tax number now right, the save gets as far as the legal name. Three spaces must
    // count as missing, not as a name.
    digitaEm(test::controle<QLineEdit>(frm, "edtRazaoSocial"), u("   "));
    salva();
    ASSERT_TRUE(frm);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(msgs.recorded.last().text, u("Campo Razão Social deve ser informado."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    // Three saves have been refused by now, and the row still has its first trade name although
    // the window shows "Matriz Nova".
    EXPECT_EQ(gravado("NomeFantasia").toString(), u("Matriz Exemplo"));

    digitaEm(test::controle<QLineEdit>(frm, "edtRazaoSocial"), u("Matriz Exemplo S.A."));
    salva();
    EXPECT_TRUE(test::fechadaELiberada(frm));
    EXPECT_EQ(gravado("CNPJ").toString(), u("11.222.333/0001-81"));
    EXPECT_EQ(gravado("NomeFantasia").toString(), u("Matriz Nova"));
    EXPECT_EQ(gravado("RazaoSocial").toString(), u("Matriz Exemplo S.A."));
}

TEST_F(EmpresaJanela, MasksStoreTheTypedPunctuation) {
    abre();
    // The table holds pointers to the window's own fields, so it can only be built after abre.
    struct Caso {
        QLineEdit* edit;
        const char* digitado;
        const char* campo;
        const char* guardado;
    } casos[] = {
        {test::controle<QLineEdit>(frm, "edtCNPJ"), "11222333000181", "CNPJ", "11.222.333/0001-81"},
        {test::controle<QLineEdit>(frm, "edtTelefone"), "11987654321", "Telefone", "(11) 98765-4321"},
        {test::controle<QLineEdit>(frm, "edtCEP"), "01310100", "CEP", "01310-100"},
    };
    for (const Caso& k : casos) {
        talvane::test::clicaNoCampo(k.edit);
        // With all the text selected, the first digit typed replaces the old content instead of
        // being added to it.
        k.edit->selectAll();
        QTest::keyClicks(k.edit, QString::fromLatin1(k.digitado));
        // The dataset is read while the field still has the focus and before any save, so the
        // punctuated value must reach it as the user types.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")
                      ->fieldByName(QString::fromLatin1(k.campo))
                      .asString(),
                  QString::fromLatin1(k.guardado));
    }
}

// The company's telephone takes a landline (10 digits) or a mobile (11); the
// city picker offers the cities of the state chosen, states in the order
// people read them. Chosen by typing, as a user does, and saved.
TEST_F(EmpresaJanela, TelephonesAndTheCitiesOfTheStateChosen) {
    // The city is looked up by its code rather than by name, so the id compared at the end belongs
    // to one known row.
    const int campinas = valor(u("SELECT CidadeID FROM Cidade WHERE CodigoIBGE = 3509502")).toInt();
    const int sp = valor(u("SELECT EstadoID FROM Estado WHERE Sigla = 'SP'")).toInt();
    ASSERT_GT(campinas, 0);
    struct Caso {
        const char* digitado;
        const char* guardado;
    } casos[] = {
        {"(11) 3333-4444", "(11) 3333-4444"},
        {"(11) 98765-4321", "(11) 98765-4321"},
        {"1932324545", "(19) 3232-4545"},
    };
    // Runs once, before the loop: the first pass opens a company with no telephone, and each later
    // pass opens the row as the pass before saved it, already with São Paulo and Campinas.
    documentosValidos();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.digitado);
        abre();
        QApplication::setActiveWindow(frm);
        QStringList estados;
        for (int i = 0; i < test::controle<QComboBox>(frm, "cbxEstado")->count(); ++i)
            estados << test::controle<QComboBox>(frm, "cbxEstado")->itemText(i);
        EXPECT_EQ(estados.size(), 27);
        // The accent makes this a real test of the order. By plain character codes "ã" comes after
        // "e", which would put São Paulo behind Sergipe; read as people read them, Santa Catarina,
        // São Paulo and Sergipe follow one another.
        EXPECT_LT(estados.indexOf(u("Santa Catarina")), estados.indexOf(u("São Paulo")));
        EXPECT_LT(estados.indexOf(u("São Paulo")), estados.indexOf(u("Sergipe")));

        talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtTelefone"));
        test::controle<QLineEdit>(frm, "edtTelefone")->selectAll();
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTelefone"), QString::fromLatin1(k.digitado));
        EXPECT_EQ(test::controle<QLineEdit>(frm, "edtTelefone")->text(), QString::fromLatin1(k.guardado));

        // Another state first: its cities only.
        test::controle<QComboBox>(frm, "cbxEstado")->setFocus();
        QTest::keyClicks(test::controle<QComboBox>(frm, "cbxEstado"), u("Rio de Janeiro"));
        ASSERT_EQ(test::controle<QComboBox>(frm, "cbxEstado")->currentText(), u("Rio de Janeiro"));
        // Rio de Janeiro has 92 municipalities and São Paulo, checked further down, has 645, so
        // the exact counts leave no room for a blank row or for a city of another state.
        EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCidade")->count(), 92);
        EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCidade")->findText(u("Campinas")), -1);
        test::controle<QComboBox>(frm, "cbxCidade")->setFocus();
        digita(test::controle<QComboBox>(frm, "cbxCidade"), u("Niterói"));
        EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCidade")->currentText(), u("Niterói"));
        // São Paulo: Niterói goes, Campinas is offered.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);   // a new search in the picker
        test::controle<QComboBox>(frm, "cbxEstado")->setFocus();
        digita(test::controle<QComboBox>(frm, "cbxEstado"), u("São Paulo"));
        ASSERT_EQ(test::controle<QComboBox>(frm, "cbxEstado")->currentText(), u("São Paulo"));
        // Changing the state must clear the city in the dataset as well as in the picker;
        // otherwise the row could be saved with Niterói under São Paulo.
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->fieldByName(u("CidadeID")).isNull());
        EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCidade")->currentIndex(), -1);
        EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCidade")->count(), 645);
        // Keys that come closer together than keyboardInputInterval extend the same prefix search
        // in a combo box. The pause is 50 ms longer than that, so the next name starts a search of
        // its own.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        test::controle<QComboBox>(frm, "cbxCidade")->setFocus();
        QTest::keyClicks(test::controle<QComboBox>(frm, "cbxCidade"), u("Campinas"));
        EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCidade")->currentText(), u("Campinas"));

        salva();
        EXPECT_TRUE(test::fechadaELiberada(frm)) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(gravado("Telefone").toString(), QString::fromLatin1(k.guardado));
        EXPECT_EQ(gravado("EstadoID").toInt(), sp);
        EXPECT_EQ(gravado("CidadeID").toInt(), campinas);
    }
}

// An incomplete telephone is refused as the user leaves it, in a box that
// leaves the keyboard alone: what he types next reaches the next field.
TEST_F(EmpresaJanela, AnIncompleteTelephoneIsRefusedAndTheNextFieldKeepsWhatIsTyped) {
    documentosValidos(u("(11) 3333-4444"));
    abre();
    QApplication::setActiveWindow(frm);
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtTelefone"));
    test::controle<QLineEdit>(frm, "edtTelefone")->selectAll();
    // Seven digits, which the mask shows as "(11) 9876-5": the area code and only five digits of
    // the number.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTelefone"), u("1198765"));
    // Emptied just before the field is left, so that the single message counted below is the one
    // raised by leaving it.
    msgs.clear();
    QTest::keyClick(test::controle<QLineEdit>(frm, "edtTelefone"), Qt::Key_Tab);
    // The focus has moved on although the number was refused. A box that took the focus would fail
    // here, before the e-mail is typed.
    ASSERT_EQ(QApplication::focusWidget(), test::controle<QLineEdit>(frm, "edtEmail"));
    QTest::keyClicks(QApplication::focusWidget(), u("rh@empresa.com.br"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtEmail")->text(), u("rh@empresa.com.br"));

    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].kind, u("notice"));   // not a modal box that takes the keystrokes
    EXPECT_EQ(msgs.recorded[0].text, u("O telefone '(11) 9876-5' está incompleto: informe o DDD e o número, com 8 "
                                       "dígitos (fixo) ou 9 (celular)."));
    // The field keeps its value; the digits typed stay in the editor to be completed.
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtTelefone")->text(), u("(11) 9876-5"));

    // The refused number still stands in its field (its notice still shown):
    // "Salvar" stops there, puts the keys back in it and keeps the clerk on
    // the record with all that was typed.
    salva();
    EXPECT_FALSE(test::fechadaELiberada(frm));
    EXPECT_EQ(QApplication::focusWidget(), test::controle<QLineEdit>(frm, "edtTelefone"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtEmail")->text(), u("rh@empresa.com.br"));
    // The e-mail typed correctly is not stored on its own: the refused telephone holds back the
    // whole record.
    EXPECT_EQ(gravado("Email").toString(), QString());

    // Completed, the number and the e-mail are saved together.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtTelefone"));
    test::controle<QLineEdit>(frm, "edtTelefone")->selectAll();
    // Ten digits now, so the number takes the landline form "(11) 9876-5432" and the save goes
    // through.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTelefone"), u("1198765432"));
    msgs.clear();
    salva();
    EXPECT_TRUE(test::fechadaELiberada(frm)) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gravado("Telefone").toString(), u("(11) 9876-5432"));
    EXPECT_EQ(gravado("Email").toString(), u("rh@empresa.com.br"));
}

// "&Fechar" beside "&Salvar" is the way to drop what was typed: whichever way
// the user leaves, nothing is asked and the stored row stays as it was, even
// when what was typed would have saved.
TEST_F(EmpresaJanela, ClosingDropsWhatWasTypedWithoutAsking) {
    // Each way of leaving is a function on the window, so the same typing and the same checks run
    // for all four of them.
    struct Caso {
        const char* como;
        std::function<void(TfrmEmpresa*)> fecha;
    } casos[] =
        {
            {"btnFechar",
             [](TfrmEmpresa* f) {
        auto* b = f->findChild<QAbstractButton*>(QStringLiteral("btnFechar"));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
             }},
            {"Alt+F",
             [](TfrmEmpresa* f) {
        // The access key presses the button as the mouse does, after its short animation.
        QPointer<QAbstractButton> b = f->findChild<QAbstractButton*>(QStringLiteral("btnFechar"));
        // The click that closes the window comes only when the button is released, so the wait
        // lasts until the button is up again or no longer exists, for at most 5 seconds. The
        // button is held by a QPointer because closing may delete it during the wait.
        QTest::keyClick(f, Qt::Key_F, Qt::AltModifier);
        (void)QTest::qWaitFor([b] { return !b || !b->isDown(); }, 5000);
             }},
      {"Esc", [](TfrmEmpresa* f) { QTest::keyClick(test::controle<QLineEdit>(f, "edtNomeFantasia"), Qt::Key_Escape); }},
      {"title bar", [](TfrmEmpresa* f) { f->close(); }},
      };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.como);
        abre();
        QApplication::setActiveWindow(frm);
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtCNPJ"));
        test::controle<QLineEdit>(frm, "edtCNPJ")->selectAll();
        // A valid tax number is typed together with the new name, so the record could be saved;
        // that the row stays unchanged is then due to the closing and not to a refused save.
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtCNPJ"), u("11222333000181"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtNomeFantasia"));
        test::controle<QLineEdit>(frm, "edtNomeFantasia")->selectAll();
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtNomeFantasia"), u("Nome Digitado"));
        ASSERT_EQ(test::controle<QLineEdit>(frm, "edtNomeFantasia")->text(), u("Nome Digitado"));
        msgs.clear();
        msgs.answers3 << 1 << 1;   // were anything asked, Yes would save
        msgs.answers << true << true;
        k.fecha(frm.data());
        QCoreApplication::processEvents();
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        // Both outcomes count as closed: the window hidden but still there, or already deleted.
        EXPECT_FALSE(frm && frm->isVisible());
        // A window that was only hidden is deleted here, because the next pass opens another one
        // and frm can follow just one.
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(gravado("NomeFantasia").toString(), u("Matriz Exemplo"));
    }
}

TEST_F(EmpresaJanela, LogoMustBeAJpegOfAtMost100KB) {
    const QByteArray pequeno = jpeg(250, 60);
    // The padding below is the target size minus the size of this picture, so the picture has to
    // be smaller than the limit or that length would be negative.
    ASSERT_LT(pequeno.size(), people::kTamanhoMaximoLogotipo);
    // Bytes after the end of a JPEG picture are ignored by decoders: padding
    // makes files of exact sizes that are still pictures.
    auto preenchido = [&](qint64 tamanho) { return pequeno + QByteArray(int(tamanho - pequeno.size()), '\0'); };
    QByteArray png;
    {
        // A sound picture in another format. It is later written under a .jpg name, so only a look
        // at the content can refuse it.
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QImage(20, 20, QImage::Format_RGB32).save(&b, "PNG");
    }
    // A detailed picture cut in half: decoders still show it, grey below the cut.
    QImage detalhe(120, 80, QImage::Format_RGB32);
    // The colours change sharply from one pixel to the next, so the picture data is long and half
    // of the file ends well inside it. At x 10, y 20 the red is 590 % 256 = 78, the green 200 and
    // the blue 1070 % 256 = 46.
    for (int y = 0; y < detalhe.height(); ++y)
        for (int x = 0; x < detalhe.width(); ++x)
            detalhe.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
    QByteArray inteira;
    {
        QBuffer b(&inteira);
        b.open(QIODevice::WriteOnly);
        detalhe.save(&b, "JPEG", 90);
    }
    const QByteArray metade = inteira.left(inteira.size() / 2);
    // Makes sure that the decoder does return a picture for the half file. If it did not, the case
    // would show nothing beyond the plainly broken files; as it is, testing the decoded picture
    // for null is not enough to refuse it.
    ASSERT_FALSE(QImage::fromData(metade, "JPEG").isNull());
    // A file of exactly the limit is accepted and one byte more is refused, so the limit is
    // inclusive. The accepted case comes first on purpose of the checks that follow: the refusals
    // after it are compared with a real logo and not with an empty field.
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool aceito;
        const char* mensagem;
    } casos[] = {
        {"exato.jpg", preenchido(people::kTamanhoMaximoLogotipo), true, ""},
        {"grande.jpg", preenchido(people::kTamanhoMaximoLogotipo + 1), false, "O Limite máximo é de 100KB."},
        {"texto.jpg", QByteArray("isto não é uma figura"), false, "não é uma imagem JPEG válida"},
        {"figura.jpg", png, false, "não é uma imagem JPEG válida"},
        {"vazio.jpg", QByteArray(), false, "não é uma imagem JPEG válida"},
        {"truncado.jpg", pequeno.left(40), false, "não é uma imagem JPEG válida"},
        {"metade.jpg", metade, false, "não é uma imagem JPEG válida"},
        {"inteira.jpg", inteira, true, ""},
    };
    documentosValidos();
    abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        msgs.clear();
        const QByteArray antes = test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")
                                     ->fieldByName(QStringLiteral("Logotipo"))
                                     .asBytes();
        // The extension is .jpg in every case, so what decides is the size and the content of the
        // file.
        escolheLogo(arquivo(QString::fromLatin1(k.nome), k.bytes));
        const QByteArray depois = test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")
                                      ->fieldByName(QStringLiteral("Logotipo"))
                                      .asBytes();
        if (k.aceito) {
            EXPECT_EQ(depois, k.bytes);
            EXPECT_FALSE(frm->logotipo().isNull());
            // escolheLogo has already taken the dialog's own entry out, so an accepted file must
            // leave the list empty.
            EXPECT_TRUE(msgs.recorded.isEmpty());
        } else {
            EXPECT_EQ(depois, antes);   // the old logo stays
            ASSERT_EQ(msgs.recorded.size(), 1);
            EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
            EXPECT_TRUE(msgs.recorded[0].text.contains(QString::fromUtf8(k.mensagem))) << msgs.recorded[0].text.toStdString();
        }
    }
    // The size message ends with the support contact line.
    EXPECT_TRUE(people::mensagemLogotipoGrande().startsWith(
        u("Foto do LogoTipo selecionada ultrapassou o limite permitido pelo sistema.\nO Limite máximo é de 100KB.\n\n")));

    // Chosen through the file dialog and saved with the record.
    escolheLogo(arquivo(QStringLiteral("logo.jpg"), pequeno));
    salva();
    ASSERT_TRUE(test::fechadaELiberada(frm)) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The stored bytes are those of the file itself: the logo is not encoded again on its way to
    // the database.
    EXPECT_EQ(gravado("Logotipo").toByteArray(), pequeno);
}

TEST_F(EmpresaJanela, AFailedLogoLoadKeepsTheOtherTypedChanges) {
    documentosValidos();
    abre();
    QApplication::setActiveWindow(frm);
    digitaEm(test::controle<QLineEdit>(frm, "edtNomeFantasia"), u("Nome Digitado"));
    const QByteArray antes =
        test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->fieldByName(QStringLiteral("Logotipo")).asBytes();
    // What must hold after each failed load: the record is still being edited, the name typed
    // before is still there and the logo is the one the window opened with.
    auto mantido = [&] {
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->isEditing());
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")
                      ->fieldByName(QStringLiteral("NomeFantasia"))
                      .asString(),
                  u("Nome Digitado"));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")
                      ->fieldByName(QStringLiteral("Logotipo"))
                      .asBytes(),
                  antes);
    };
    // A file that cannot be read: a missing one, a folder.
    for (const QString& caminho : {dir.filePath(QStringLiteral("nao-existe.jpg")), dir.path()}) {
        SCOPED_TRACE(caminho.toStdString());
        msgs.clear();
        escolheLogo(caminho);
        // One message for each failure; escolheLogo has removed the dialog's entry, so what
        // remains is the report of the unreadable file.
        ASSERT_EQ(msgs.recorded.size(), 1);
        mantido();
    }
    // A picture the row refuses to take: the error box, and nothing else is lost.
    msgs.clear();
    // The picture chosen next is a good JPEG, so it passes the checks on the file and fails only
    // when it is assigned to the field. The flag is taken back right after the choice, before the
    // record is saved.
    test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->fieldByName(QStringLiteral("Logotipo")).readOnly = true;
    escolheLogo(arquivo(QStringLiteral("logo.jpg"), jpeg(250, 60)));
    test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->fieldByName(QStringLiteral("Logotipo")).readOnly =
        false;
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Error);
    mantido();
    salva();
    ASSERT_TRUE(test::fechadaELiberada(frm)) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The typed name survived three failed loads and can still be saved.
    EXPECT_EQ(gravado("NomeFantasia").toString(), u("Nome Digitado"));
}

// A logo that is no regular file is refused unread (a pipe is not waited
// on), a sparse 1 GiB one by its size; the old logo stays.
TEST_F(EmpresaJanela, ALogoThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    abre();
    talvane::test::ArquivosHostis hostis(u(".jpg"));
    ASSERT_TRUE(hostis.ok());
    const QByteArray antes =
        test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->fieldByName(QStringLiteral("Logotipo")).asBytes();
    for (const auto& h : hostis.todos()) {
        SCOPED_TRACE(h.nome);
        msgs.clear();
        // Opening a pipe that nobody writes to can block for good, so the choice runs inside
        // semEsperarFila and must also end within 3 seconds, a bound that covers the very large
        // file too.
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(talvane::test::semEsperarFila(hostis.fila(), [&] { escolheLogo(h.caminho); }));
        EXPECT_LT(relogio.elapsed(), 3000);
        ASSERT_EQ(msgs.recorded.size(), 1);
        // The list mixes kinds of files, so either refusal will do: not a regular file, or over
        // the size limit.
        EXPECT_TRUE(msgs.recorded[0].text.contains(u("não é um arquivo comum e não foi lido.")) ||
                    msgs.recorded[0].text.contains(u("O Limite máximo é de 100KB.")))
            << msgs.recorded[0].text.toStdString();
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")
                      ->fieldByName(QStringLiteral("Logotipo"))
                      .asBytes(),
                  antes);
    }
}

TEST_F(EmpresaJanela, BankAccountsAreCheckedSavedAndDeletedOnYes) {
    const int itau = banco(QStringLiteral("341"), u("Banco Itaú"));
    abre();
    QApplication::setActiveWindow(frm);
    pressiona(test::controle<QAction>(frm, "actNovoBanco"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")->state(), DataSetState::Insert);
    // The new account row has the company's id from the moment it is inserted, before anything is
    // typed into it.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")
                  ->fieldByName(QStringLiteral("EmpresaID"))
                  .asInteger(),
              empresa);
    // Each save refused names what is missing and takes the cursor to its
    // column, where the clerk fills it in: the bank chosen from its list, the
    // branch and the account typed.
    struct Passo {
        const char* coluna;
        const char* valor;
        const char* recusa; // message of the save before this value is given
    } passos[] = {
        {"NomeBanco", "(341) Banco Itaú", "O Nome do Banco não pode ser vazio."},
        {"Agencia", "0123", "A Agência do Banco não pode ser vazio."},
        {"ContaCorrente", "45678-9", "O Número da Conta Corrente do Banco não pode ser vazio."},
    };
    ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(frm, "dbgBanco");
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.coluna);
        msgs.clear();
        pressiona(test::controle<QAction>(frm, "actSalvarBanco"));
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].text, QString::fromUtf8(p.recusa));
        EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
        // Lets pending events run before the grid's current cell is read.
        QCoreApplication::processEvents();
        const int coluna = grade->columnOfField(QString::fromLatin1(p.coluna));
        EXPECT_EQ(grade->currentIndex().column(), coluna);
        const QModelIndex celula = grade->model()->index(grade->currentIndex().row(), coluna);
        // The bank is picked from the cell's list, while the branch and the account are typed into
        // theirs.
        if (QLatin1String(p.coluna) == QLatin1String("NomeBanco"))
            ASSERT_TRUE(test::escolheNaCelula(grade, celula, QString::fromUtf8(p.valor)));
        else ASSERT_TRUE(test::digitaNaCelula(grade, celula, QString::fromUtf8(p.valor)));
    }
    // The user picked a text, "(341) Banco Itaú", but the row must hold the id of that bank.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")
                  ->fieldByName(QStringLiteral("BancoID"))
                  .asInteger(),
              itau);
    msgs.clear();
    pressiona(test::controle<QAction>(frm, "actSalvarBanco"));
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_EQ(countAndRelease(c(),
                              QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco WHERE EmpresaID = :E AND "
                                             "Agencia = '0123' AND ContaCorrente = '45678-9'"),
                              {{"E", empresa}}),
              1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresaBanco")
                  ->fieldByName(QStringLiteral("NomeBanco"))
                  .asString(),
              u("(341) Banco Itaú"));

    msgs.clear();
    // The answer is queued before the button is pressed, since the question is asked during the
    // click. The first answer is No and must leave the account in place; the second is Yes and
    // deletes it.
    msgs.answers.enqueue(false);
    pressiona(test::controle<QAction>(frm, "actExcluirBanco"));
    ASSERT_FALSE(msgs.recorded.isEmpty());
    // The word Banco appears twice because the fixed text ends in it and the bank's own name
    // begins with it. The name is used here without the number shown in the grid.
    EXPECT_EQ(msgs.recorded[0].text, u("Tem certeza que deseja excluir o Banco Banco Itaú ?"));
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco")), 1);
    msgs.answers.enqueue(true);
    pressiona(test::controle<QAction>(frm, "actExcluirBanco"));
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco")), 0);
}

// The company's bank list is the employee's: each bank as "(number) name",
// in the order a Portuguese reader gives the names (accents and case aside,
// capitals not first), among the banks a new database holds.
TEST_F(EmpresaJanela, TheBankListShowsNumberAndNameInPortugueseOrder) {
    // Listed in the order expected. By plain character codes BRUNO and Zeca would come before ana,
    // and the accented names would come last.
    const QStringList nomes{u("Álvaro Crédito"),   u("ana Poupança"), u("BRUNO INVESTIMENTOS"),
                            u("Érica Financeira"), u("Úrsula Banco"), u("Zeca Banco")};
    // The banks are inserted out of order, starting with number 906 for Zeca Banco, so the order
    // in which the rows were created cannot pass for the right one.
    for (int i : {5, 3, 1, 4, 0, 2}) banco(QString::number(901 + i), nomes[i]);
    abre();
    QApplication::setActiveWindow(frm);
    pressiona(test::controle<QAction>(frm, "actNovoBanco"));
    ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(frm, "dbgBanco");
    const QModelIndex celula = grade->model()->index(grade->currentIndex().row(), grade->columnOfField(u("NomeBanco")));
    test::clicaCelula(grade, celula);
    // F2 opens the cell's editor, and the list is then looked for over that same cell.
    QTest::keyClick(grade, Qt::Key_F2);
    QComboBox* lista = test::editorSobreACelula<QComboBox>(grade, celula);
    ASSERT_TRUE(lista);
    QStringList nossos;
    int todos = 0;
    for (int i = 0; i < lista->count(); ++i) {
        const QString t = lista->itemText(i);
        if (t.isEmpty()) continue;
        ++todos;
        if (t.startsWith(u("(90"))) nossos << t;
    }
    QStringList esperados;
    for (int i = 0; i < nomes.size(); ++i) esperados << QStringLiteral("(%1) %2").arg(901 + i).arg(nomes[i]);
    EXPECT_EQ(nossos, esperados);
    EXPECT_GT(todos, nomes.size());
    QTest::keyClick(lista, Qt::Key_Escape);
}

TEST_F(EmpresaJanela, ReportShowsCompanyBanksAndLogoAndWritesAPdf) {
    const int bb = banco(QStringLiteral("001"), u("Banco do Brasil"));
    insere(QStringLiteral("UPDATE Empresa SET CNPJ = '11.222.333/0001-81', Telefone = '(11) 3333-4444', "
                          "Email = 'contato@matriz.exemplo', Contato = 'Ana Souza', Endereco = 'Rua das Flores', "
                          "Numero = '100', Bairro = 'Centro', CEP = '01310-100' WHERE EmpresaID = :E"),
           {{"E", empresa}});
    // The city is whichever São Paulo city has the lowest id. Its name and the state's are read
    // back from the database below, so the test does not depend on them.
    insere(QStringLiteral("UPDATE Empresa SET EstadoID = (SELECT EstadoID FROM Estado WHERE Sigla = 'SP'), "
                          "CidadeID = (SELECT MIN(c.CidadeID) FROM Cidade c JOIN Estado e ON e.EstadoID = c.EstadoID "
                          "WHERE e.Sigla = 'SP') WHERE EmpresaID = :E"),
           {{"E", empresa}});
    const QString estado = valor(QStringLiteral("SELECT Estado FROM Estado WHERE Sigla = 'SP'")).toString();
    const QString cidade = valor(QStringLiteral("SELECT c.Cidade FROM Empresa e JOIN Cidade c ON c.CidadeID = e.CidadeID "
                                                "WHERE e.EmpresaID = :E"),
                                 {{"E", empresa}})
                               .toString();
    // The state's name is looked for in the report further down, and an empty one would make that
    // check meaningless.
    ASSERT_FALSE(estado.isEmpty());
    insere(QStringLiteral("INSERT INTO EmpresaBanco (BancoID, EmpresaID, Agencia, ContaCorrente, Observacao) "
                          "VALUES (:B, :E, '1234-5', '98765-0', 'Conta da folha')"),
           {{"B", bb}, {"E", empresa}});

    // Without a logo: the report prints, with no picture.
    abre();
    report::Document semLogo = frm->GeraRelatorio();
    ASSERT_EQ(semLogo.pageCount(), 1);
    EXPECT_EQ(semLogo.pictureCount(0), 0);
    const QStringList textos = semLogo.pageTexts(0);
    // The list is searched for whole items, so each of these has to be a text of its own on the
    // page: "Matriz Exemplo Ltda" does not stand in for "Matriz Exemplo".
    for (const char* t : {"Relatório da Empresa", "Matriz Exemplo", "Matriz Exemplo Ltda", "11.222.333/0001-81",
                          "(11) 3333-4444", "contato@matriz.exemplo", "Ana Souza", "Rua das Flores", "01310-100",
                          "Nome do Banco", "Banco do Brasil", "1234-5", "98765-0", "Conta da folha", "Página 1 / 1"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(textos.contains(u("Nenhum banco cadastrado.")));
    EXPECT_TRUE(textos.contains(estado));
    if (!cidade.isEmpty()) {
        EXPECT_TRUE(textos.contains(cidade));
    }

    // With a logo chosen in the window, before saving.
    QTemporaryDir tmp;
    const QString logo = tmp.filePath("logo.jpg");
    {
        // The inner block closes the file before the window reads it.
        QFile f(logo);
        f.open(QIODevice::WriteOnly);
        f.write(jpeg(250, 60, QColor(200, 40, 40)));
    }
    escolheLogo(logo);
    // The picture is generated a second time for the comparison, which works because the same
    // arguments give the same bytes.
    ASSERT_EQ(
        test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->fieldByName(QStringLiteral("Logotipo")).asBytes(),
        jpeg(250, 60, QColor(200, 40, 40)));
    // The record has not been saved since the logo was chosen, so the picture must come from the
    // data in the window and not from the stored row.
    report::Document doc = frm->GeraRelatorio();
    EXPECT_EQ(doc.pictureCount(0), 1);

    QTemporaryDir pastaPdf;   // a file of this run only: the engines' runs go side by side

    const QString pdf = pastaPdf.filePath(QStringLiteral("talvane_relatorio_empresa.pdf"));
    QString erro;
    ASSERT_TRUE(report::writePdf(doc, pdf, &erro, QStringLiteral("Empresa"))) << erro.toStdString();
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below. The program
    // pdftotext has to be installed; if it cannot start, waitForFinished returns false and the
    // test fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Relatório da Empresa", "Banco do Brasil", "11.222.333/0001-81", "Página 1 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

// Long texts wrap inside the page: nothing runs off the right edge, nothing
// is lost, and the field below starts under the wrapped lines.
TEST(RelatorioEmpresa, LongTextsWrapInsideThePage) {
    // No window or database here: the report is laid out straight from values filled in by hand.
    people::DadosRelatorioEmpresa d;
    d.NomeFantasia = QStringLiteral("Loja Nova");
    const QString site = QStringLiteral("https://www.lojanovadecomercioeservicosdoparanaedesantacatarina.com.br/"
                                        "institucional/quem-somos/nossa-historia-e-nossos-valores");
    const QString razao = QStringLiteral("Loja Nova Comércio de Esquadrias, Vidros, Ferragens e Acessórios para "
                                         "Construção Civil e Serviços de Instalação Ltda");
    d.empresa = {{QStringLiteral("RazaoSocial"), razao}, {QStringLiteral("NomeFantasia"), QStringLiteral("Loja Nova")},
                 {QStringLiteral("WebSite"), site}, {QStringLiteral("Telefone"), QStringLiteral("(41) 3333-4444")}};
    const report::Document doc = people::geraRelatorioEmpresa(d);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::ReportWriter medidor;
    const double direita = doc.pageWidth() - 1.0;
    QString juntos;
    double ySite = -1, yTelefone = -1;
    for (const report::PlacedText& t : doc.placedTexts(0)) {
        const double largura = medidor.textWidth(t.text, doc.fonts()[size_t(t.font)]);
        // Where a text ends depends on what its x stands for: the left edge, the centre or the
        // right edge. With x 10 and width 6, it ends at 16, 13 and 10.
        const double fim = t.align == report::Align::Left ? t.x + largura
                           : t.align == report::Align::Center ? t.x + largura / 2 : t.x;
        EXPECT_LE(fim, direita + 1e-6) << t.text.toStdString();
        // Gathers the pieces into which the address was broken. Texts of three characters or fewer
        // are left out, as they could be found in the address by chance.
        if (site.contains(t.text) && t.text.size() > 3) {
            juntos += t.text;
            // Keeps the y of the lowest piece; y grows down the page, so the telephone label has
            // to lie beyond it.
            ySite = std::max(ySite, t.y);
        }
        if (t.text == QStringLiteral("Telefone:")) yTelefone = t.y;
    }
    // The pieces joined in the order they were placed must give back the whole address, with no
    // character lost, repeated or added at a break.
    EXPECT_EQ(juntos, site);
    // Both positions start at -1, so a telephone label that is not on the page fails here as well.
    EXPECT_GT(yTelefone, ySite);
    const QStringList textos = doc.pageTexts(0);
    // The full name must not appear as one text, which shows that it was split over lines.
    EXPECT_FALSE(textos.contains(razao));
    EXPECT_TRUE(textos.join(QLatin1Char(' ')).contains(QStringLiteral("Loja Nova Comércio de Esquadrias")));

    // For a look at it.
    QString erro;
    EXPECT_TRUE(talvane::test::guardaPdf(doc, QStringLiteral("relatorio-empresa"), &erro, QStringLiteral("Empresa"))) << erro.toStdString();
}

TEST_F(EmpresaJanela, ReportOfACompanyWithoutAccountsSaysSo) {
    abre();
    const QStringList textos = frm->GeraRelatorio().pageTexts(0);
    EXPECT_TRUE(textos.contains(u("Nenhum banco cadastrado.")));

    // The command previews it under its title; printed to a file it is "Empresa".
    QString titulo, nome;
    // The handler is looked up by the dialog's class name, which is what makes the cast inside it
    // valid. It returns Rejected, so the preview ends with nothing printed.
    msgs.dialogs[QStringLiteral("QPrintPreviewDialog")] = [&](QDialog* d) {
        titulo = d->windowTitle();
        nome = static_cast<QPrintPreviewDialog*>(d)->printer()->docName();
        return int(QDialog::Rejected);
    };
    talvane::test::pressiona(test::controle<QAction>(frm, "actRelatorio"));
    EXPECT_EQ(titulo, u("Relatório da Empresa"));
    EXPECT_EQ(nome, u("Empresa"));
    // Previewing the report must not end the editing of the record.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsEmpresa")->isEditing());
}

} // namespace

namespace {

// The company window's child items name its components; a group without
// rights to them does not see them.
TEST_F(EmpresaJanela, ChildItemsHideTheirComponents) {
    ui::RegistroJanelas registro;
    people::registerJanelas(registro);
    const ui::Comando* cmd = registro.comando(QStringLiteral("actDadosEmpresa"));
    ASSERT_NE(cmd, nullptr);
    const std::vector<ItemAcesso> meus = cmd->filhos;
    // With no child items the loops below would check nothing and the test would pass.
    ASSERT_FALSE(meus.empty());
    const int grupo = int(insere(QStringLiteral("INSERT INTO GrupoAcesso (EmpresaID, Grupo) VALUES (:E, 'Consulta')"),
                                 {{"E", empresa}}));
    for (const ItemAcesso& i : meus) {
        EXPECT_EQ(i.NomeFormPai, u("frmEmpresa"));
        // Level 0 is given for each item of the window, which makes the group one without rights
        // to any of them.
        insere(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) VALUES (:G, :I, 0)"),
               {{"G", grupo}, {"I", i.ItemID}});
    }
    // The order matters: the group is set, its rights are loaded, and only then is the window
    // opened, so that it opens under those rights.
    dm->GrupoAcessoID = grupo;
    dm->CarregaDireitos();   // as the sign-in does
    abre();
    for (const ItemAcesso& i : meus) {
        QObject* o = frm->findChild<QObject*>(i.Nome);
        ASSERT_NE(o, nullptr) << i.Nome.toStdString();
        // An item can name an action or a widget. QAction is not a QWidget, so each kind has its
        // own visibility check.
        if (auto* a = qobject_cast<QAction*>(o)) {
            EXPECT_FALSE(a->isVisible()) << i.Nome.toStdString();
        }
        if (auto* w = qobject_cast<QWidget*>(o)) {
            EXPECT_FALSE(w->isVisible()) << i.Nome.toStdString();
        }
    }
    // The save action stays visible, which shows that the rights hide the listed components and
    // not everything in the window.
    EXPECT_TRUE(test::controle<QAction>(frm, "actSalvar")->isVisible());
}

} // namespace

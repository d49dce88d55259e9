// The company's talent bank window: the type and availability filters (the
// web users matched by CPF on the loopback MariaDB), a new person refused
// without a name and stored with its own document row, the photo limit, the
// person added by the CV import, the ranking list of one criterion with its
// stars and means, deletion and rejection, the criteria cards, the editions,
// the side shortcuts' hints, the pre-mapping compatibility page and the
// employee record's command that opens the window.

#include "recrutamento_fixture.h"
#include "controle.h"
#include "webpeers.h"
#include "arquivoshostis.h"

#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/edicao.h"
#include "core/settings.h"
#include "core/ui/dbgrid.h"
#include "moduletest.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/processos/processos.h"
#include "recruitment/bancocandidatos/listaCandidatos.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/bancocandidatos/ufrmColaboradoresProcessoSelecao.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "teclado.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::recruitment;
using namespace recrutamento;
using talvane::test::BancoWebTeste;
using talvane::test::dm;

namespace {

// Fixture for the talent bank window, with an optional web database beside the company's own.
// Tests seed people first and open the window afterwards, so its lists already hold them; clicks
// then go through clica() and escolhe() so that the window reacts as it would to a user.
class BancoCandidatosTest : public RecrutamentoTest {
protected:
    // The web database is started when one is available, and the data module's MySQL connection is
    // pointed at it before a window exists. Without it web stays null: a test that calls
    // usuarioWeb() has to begin with TALVANE_PRECISA_BANCO_WEB().
    void SetUp() override {
        RecrutamentoTest::SetUp();
        if (BancoWebTeste::disponivel()) {
            web = std::make_unique<BancoWebTeste>();
            dm->sqlConnMySQL->setSettings(web->cliente());
        }
    }
    // The order matters: the window goes first, as it uses both the session and the web
    // connection, then the rights some tests replaced, then the web database, and the base fixture
    // last.
    void TearDown() override {
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm->sessao.direitos = access::DireitosAcesso();
        web.reset();
        RecrutamentoTest::TearDown();
    }
    TfrmColaboradoresProcessoSelecao* abre() {
        frm = new TfrmColaboradoresProcessoSelecao(dm->sessao, nullptr);
        // The window is put in the normal state before resize(), since a maximised window would
        // not take the given size.
        frm->setWindowState(Qt::WindowNoState);
        frm->resize(1400, 800);
        frm->show();
        return frm.data();
    }
    // A web user with a CPF (stored with stray blanks, as the site keeps them).
    int usuarioWeb(const QString& nome, const QString& cpf, int disponivel) {
        // In the filter test a value of 0 puts the matching person among the available and 1 among
        // the unavailable.
        const int id = web->usuario(nome, empresa, 100, disponivel);
        // Written through the root connection of the test database, not the client one the window
        // uses. With a blank on either side, the CPF matches the person's own only if the
        // comparison ignores blanks.
        web->root().execute(u("UPDATE usuario SET cpf = :c WHERE idUsuario = :i"), {{u("c"), u(" ") + cpf + u(" ")}, {u("i"), id}});
        return id;
    }
    // A person with a document row that carries the CPF; pessoa() alone leaves the person without
    // one to match.
    int comCpf(const QString& nome, const QString& cpf) {
        const int p = pessoa(nome);
        testdata::documento(c(), p).cpf(cpf).cria();
        return p;
    }
    // Names of the visible list, in its order.
    QStringList nomes(data::ClientDataSet* ds) {
        // Reads by row number, so the current record does not move and the person on screen stays
        // the same.
        QStringList r;
        for (int i = 0; i < ds->recordCount(); ++i) r << ds->valueAt(i, ds->fieldByName(u("Nome")).index()).toString();
        return r;
    }
    // A failed ASSERT ends this helper and not the calling test. A button that is hidden or
    // disabled counts as a failure, so callers have to bring the window into a state where the
    // button can be used.
    void clica(const char* nome) {
        auto* b = frm->findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
        talvane::test::clicaBotao(b);
    }
    // The person `p` chosen by a click on the row of the list `ds` shown.
    void escolhe(data::ClientDataSet* ds, int p) {
        // The dataset is a parameter because the window has two lists of people: cdsC, the plain
        // one, and cdsCAC, the ranking.
        talvane::test::escolheRegistro<talvane::ui::DBGrid>(frm, ds, u("ColaboradorID"), p, u("Nome"));
    }
    // A picture file named .jpg of exactly `tamanho` bytes (a small picture padded after its end marker).
    QString jpeg(int tamanho, const char* formato = "JPG") {
        // The name ends in .jpg whatever the format, so a PNG made here is told apart by its
        // content alone. tamanho has to be at least the size of the encoded picture, since zeros
        // are added but nothing is cut off.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, formato);
        bytes.append(QByteArray(tamanho - bytes.size(), '\0'));
        // Size and format are part of the name, so the cases of one test do not overwrite each
        // other's files.
        const QString caminho = pasta.filePath(u("foto%1%2.jpg").arg(tamanho).arg(QString::fromLatin1(formato)));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // The file is closed, and its data written out, when f goes out of scope on return, so the
        // caller finds it complete.
        return caminho;
    }

    // Null when there is no web database to test against.
    std::unique_ptr<BancoWebTeste> web;
    QPointer<TfrmColaboradoresProcessoSelecao> frm;
    // Removes the generated pictures together with the fixture.
    QTemporaryDir pasta;
};

// Each person seeded here stands for one rule of the filters, and the table further down says
// under which options the name appears. The rejected person and the one of the other company
// appear under none of them.
TEST_P(BancoCandidatosTest, TypeAndAvailabilityFilters) {
    TALVANE_PRECISA_BANCO_WEB();
    const int livre = comCpf(u("Ana Livre"), u("111.111.111-11"));
    usuarioWeb(u("Ana"), u("111.111.111-11"), 0);
    const int ocupada = comCpf(u("Bia Ocupada"), u("222.222.222-22"));
    usuarioWeb(u("Bia"), u("222.222.222-22"), 1);
    // Hired, yet with a web user marked unavailable: the name must still be listed among
    // employees, because availability is applied to candidates alone.
    const int contratado = comCpf(u("Caio Contratado"), u("333.333.333-33"));
    usuarioWeb(u("Caio"), u("333.333.333-33"), 1);
    admite(contratado);
    // An employment that has ended makes the person neither candidate nor employee, so the name
    // turns up under "rbAmbos" and nowhere else.
    const int encerrado = pessoa(u("Davi Encerrado"));
    admite(encerrado, QDate(2025, 6, 30));
    testdata::pessoa(c(), empresa).nome(u("Rui Rejeitado")).rejeitado(true).cria();
    // The system's own user (a person with an account and no employment record) is no candidate.
    const int admin = pessoa(u("Adm Sistema"));
    testdata::usuario(c(), empresa, admin, testdata::grupoAcesso(c(), empresa).cria()).email(u("adm@x.com")).cria();
    // Another company's person with the unavailable CPF is not this company's.
    const int alheio = int(testdata::pessoa(c(), outra).nome(u("Outra Empresa")).cria());
    // The same CPF as Bia's, in another company. A match that ignored the company would bring this
    // person into the list.
    testdata::documento(c(), alheio).cpf(u("222.222.222-22")).cria();
    (void)livre;
    (void)ocupada;

    abre();
    // A person created here, with no CPF yet.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovo"));
    test::controle<QLineEdit>(frm, "edtNome")->setFocus();
    digita(test::controle<QLineEdit>(frm, "edtNome"), u("Eva Nova"));
    // The new person has to be stored, and the list page brought back, before the filters are
    // clicked.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));

    struct Caso {
        const char* tipo;
        const char* disponibilidade;
        QStringList esperado;
        bool exibeDisponibilidade;
    };
    // Ana counts as available through her web user and Eva because she has no CPF to match. The
    // two "rbAmbos" rows expect the same six names, which shows that the availability choice has
    // no effect there.
    const Caso casos[] = {
        {"rbCandidato", "rbDisponiveis", {u("Ana Livre"), u("Eva Nova")}, true},
        {"rbCandidato", "rbIndisponiveis", {u("Bia Ocupada")}, true},
        {"rbColaborador", "rbDisponiveis", {u("Caio Contratado")}, false},
        {"rbAmbos", "rbDisponiveis",
         {u("Adm Sistema"), u("Ana Livre"), u("Bia Ocupada"), u("Caio Contratado"), u("Davi Encerrado"), u("Eva Nova")},
         false},
        {"rbAmbos", "rbIndisponiveis",
         {u("Adm Sistema"), u("Ana Livre"), u("Bia Ocupada"), u("Caio Contratado"), u("Davi Encerrado"), u("Eva Nova")},
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.disponibilidade);
        // The availability box is visible for candidates only, and clica() refuses hidden buttons.
        // So the type goes to candidate first, then the availability is set, and the type under
        // test comes last.
        clica("rbCandidato");
        clica(k.disponibilidade);
        clica(k.tipo);
        EXPECT_EQ(nomes(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")), k.esperado);
        EXPECT_EQ(test::controle<QGroupBox>(frm, "rgCDI")->isVisible(), k.exibeDisponibilidade);
        // The count comes from the list shown and the blanks at the end belong to the text.
        EXPECT_EQ(test::controle<QLabel>(frm, "lblTotal")->text(), u("Total de %1 candidato(s)   ").arg(k.esperado.size()));
    }
    // "Ver Curriculo Quelmarinto" follows the CPF match; the hired person has no document here.
    clica("rbAmbos");
    // Chooses the person and then reads the command's state, which the window sets for the current
    // row.
    const auto cvPro = [this](int p) {
        escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), p);
        return test::controle<QAction>(frm, "actCVPro")->isEnabled();
    };
    EXPECT_TRUE(cvPro(livre));
    EXPECT_FALSE(cvPro(encerrado));
    EXPECT_FALSE(
        test::controle<QAction>(frm, "actContratar")->isEnabled()); // an ended employment is still an employment record
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), contratado);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    // The field has an input mask, so its text holds dots, a dash and blanks even when empty;
    // these are taken out first. The hired person does have a CPF stored, but it is not shown
    // here.
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtCPF")->text().remove(QRegularExpression(u("[.\\- ]"))).isEmpty());
    EXPECT_FALSE(frm->findChild<QGroupBox*>(u("gbCPF"))->isEnabled());
}

// The first half tries to leave and to save without a name and counts rows to prove that nothing
// was stored. The second half stores two people of the same name and follows each one's document
// row.
TEST_P(BancoCandidatosTest, ANewPersonNeedsANameAndGetsItsOwnDocumentRow) {
    abre();
    // Taken after the window opened and before the new record, so any row stored by a refused save
    // would show.
    const qint64 antes = conta(u("SELECT COUNT(*) FROM Colaborador"));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"),
             test::controle<QWidget>(frm, "tabLista")); // leaving posts: refused, back on the details
    EXPECT_TRUE(msgs->saw(u("Necessário informar um nome.")));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), antes);

    msgs->clear();
    test::controle<QLineEdit>(frm, "edtNome")->setFocus();
    // Three blanks count as no name, just like an empty field.
    digita(test::controle<QLineEdit>(frm, "edtNome"), u("   "));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_TRUE(msgs->saw(u("Necessário informar um nome.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), antes);

    // Two people of the same name saved in the same second keep their own documents.
    test::controle<QLineEdit>(frm, "edtNome")->clear();
    digita(test::controle<QLineEdit>(frm, "edtNome"), u("Gêmeo"));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    // pessoa() gives the ID of the person on screen, which after a save is the one just stored.
    const int primeiro = frm->pessoa();
    ASSERT_GT(primeiro, 0);
    // The second person comes in through the call the CV import uses, without typing. This brings
    // the two saves close together, so neither the name nor the time would tell the two rows
    // apart.
    frm->incluiPessoa({{u("Nome"), u("Gêmeo")}});
    const int segundo = frm->pessoa();
    ASSERT_GT(segundo, primeiro);
    for (int p : {primeiro, segundo}) {
        // Exactly one document row each: 0 would mean that the second person's row was attached to
        // the first, and 2 on the first would show the same.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), p}}), 1);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P AND EmpresaID = :E AND "
                          "ProcessoSelecao = TRUE AND DataHora IS NOT NULL"),
                        {{u("P"), p}, {u("E"), empresa}}),
                  1);
    }

    // A CPF typed on the person goes into its own document row.
    test::controle<QLineEdit>(frm, "edtCPF")->setFocus();
    // Typing into a masked field starts at the cursor, so the cursor is put on the first position
    // or the digits would land in the wrong places.
    test::controle<QLineEdit>(frm, "edtCPF")->setCursorPosition(0);
    digita(test::controle<QLineEdit>(frm, "edtCPF"), u("12345678901"));
    // The edit was made in the document dataset and not in the person's, and still has to enable
    // the save.
    EXPECT_TRUE(test::controle<QAction>(frm, "dsSalvar")->isEnabled());
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    // The punctuation is dropped before comparing, so the check holds whether the CPF is stored
    // with its mask or without. The second person is the current one, hence the one that receives
    // it.
    EXPECT_EQ(c().scalar(u("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), segundo}})
                  .toString()
                  .remove(QRegularExpression(u("[^0-9]"))),
              u("12345678901"));
}

// "Novo", a name, a CPF and an RG typed before the first save, then the tool
// bar's "Salvar": the person is stored with its documents, in one row.
TEST_P(BancoCandidatosTest, DocumentsTypedBeforeTheFirstSaveAreStoredWithThePerson) {
    abre();
    // Clicks move the keyboard focus only in an active window, and a test window does not become
    // active by itself on each platform.
    QApplication::setActiveWindow(frm);
    // Finds the button that shows the action, so the test presses what a user would press instead
    // of triggering the action in code.
    auto botao = [this](QAction* a) { return talvane::test::botaoDaAcao(frm, a); };
    QTest::mouseClick(botao(test::controle<QAction>(frm, "actNovo")), Qt::LeftButton);
    // The person is still being inserted and has no stored row; this is the state in which the
    // documents are typed.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->state(), talvane::data::DataSetState::Insert);
    QTest::mouseClick(test::controle<QLineEdit>(frm, "edtNome"), Qt::LeftButton);
    digita(test::controle<QLineEdit>(frm, "edtNome"), u("Nina Nova"));
    auto* cpf = frm->findChild<QLineEdit*>(u("edtCPF"));
    auto* rg = frm->findChild<QLineEdit*>(u("edtRG"));
    ASSERT_TRUE(cpf && rg);
    ASSERT_TRUE(cpf->isEnabled());
    QTest::mouseClick(cpf, Qt::LeftButton);
    // The click leaves the cursor where the mouse hit the mask, so Home brings it to the first
    // position before the digits are typed.
    QTest::keyClick(cpf, Qt::Key_Home);
    digita(cpf, u("12345678909"));
    QTest::mouseClick(rg, Qt::LeftButton);
    QTest::keyClick(rg, Qt::Key_Home);
    digita(rg, u("1234567890"));
    // Nothing is stored before the save.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE Nome = 'Nina Nova'")), 0);
    // Messages from the steps before are dropped, so an empty record below speaks for the save
    // alone.
    msgs->clear();
    QTest::mouseClick(botao(test::controle<QAction>(frm, "dsSalvar")), Qt::LeftButton);
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u("|")).toStdString();
    // The query returns the ID itself and conta() reads it as a number; without a row of that name
    // the check that follows would stop the test.
    const int nina = int(conta(u("SELECT ColaboradorID FROM Colaborador WHERE Nome = 'Nina Nova'")));
    ASSERT_GT(nina, 0);
    // The documents typed before the save and the row created for the new person must end up as
    // one row, not two.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), nina}}), 1);
    EXPECT_EQ(c().scalar(u("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), nina}})
                  .toString()
                  .remove(QRegularExpression(u("[^0-9]"))),
              u("12345678909"));
    EXPECT_EQ(c().scalar(u("SELECT RGNumero FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), nina}}).toString().remove(QRegularExpression(u("[.\\- ]"))),
              u("1234567890"));
    // On screen: the person's documents as stored, nothing pending.
    EXPECT_EQ(frm->pessoa(), nina);
    EXPECT_EQ(cpf->text().remove(QRegularExpression(u("[^0-9]"))), u("12345678909"));
    // A save that wrote the table but left the dataset in edit mode, or with changes in its log,
    // would write them again at the next save or ask about them on leaving.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsCD")->isEditing());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCD")->changeCount(), 0);
}

// The issuing body of a stored person's RG typed into: "Salvar" enables, as
// for the person's own fields, and stores it.
TEST_P(BancoCandidatosTest, ADocumentTypedIntoOnAStoredPersonIsSavedBySave) {
    const int rui = pessoa(u("Rui Reis"));
    // The document row exists but holds no values, so this covers an update, where the test before
    // covered an insert.
    testdata::documento(c(), rui).cria();
    abre();
    QApplication::setActiveWindow(frm);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    // The one person seeded is the current row on opening, so no row has to be clicked.
    ASSERT_EQ(frm->pessoa(), rui);
    auto* orgao = frm->findChild<QLineEdit*>(u("edtRGOrgaoExpedidor"));
    ASSERT_NE(orgao, nullptr);
    ASSERT_TRUE(orgao->isVisible() && orgao->isEnabled());
    QTest::mouseClick(orgao, Qt::LeftButton);
    digita(orgao, u("SSP"));
    ASSERT_TRUE(test::controle<QAction>(frm, "dsSalvar")->isEnabled());
    msgs->clear();
    QTest::mouseClick(talvane::test::botaoDaAcao(frm, test::controle<QAction>(frm, "dsSalvar")), Qt::LeftButton);
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(c().scalar(u("SELECT RGOrgaoExpedidor FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), rui}})
                  .toString(),
              u("SSP"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCD")->changeCount(), 0);
    // With nothing left to store the command goes back to disabled, which shows that the document
    // edit no longer counts as pending.
    EXPECT_FALSE(test::controle<QAction>(frm, "dsSalvar")->isEnabled());
}

TEST_P(BancoCandidatosTest, PhotoUpTo51200Bytes) {
    // The message about the size limit quotes this phone number. It is set before the window opens
    // and cleared at the end of the test, because settings outlive the window.
    AppSettings::setValue(u("Rodape/Telefone"), u("(11) 4000-1234"));
    const int p = pessoa(u("Foto Teste"));
    abre();
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), p);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    struct Caso {
        int bytes;
        const char* formato;
        bool aceito;
    };
    // Refused ones first: the picture stays empty until one is taken.
    for (const Caso& k : {Caso{51201, "JPG", false}, Caso{2000, "PNG", false}, Caso{51200, "JPG", true}}) {
        SCOPED_TRACE(std::to_string(k.bytes) + " " + k.formato);
        msgs->clear();
        // The queued path is what the file choice returns when the double click asks for a
        // picture.
        msgs->files.enqueue(jpeg(k.bytes, k.formato));
        QTest::mouseDClick(test::controle<QLabel>(frm, "imgFoto"), Qt::LeftButton);
        // Reads the stored size back from the table; an empty column gives 0 bytes, which is what
        // the refused files expect.
        const qint64 guardado = c().scalar(u("SELECT Foto FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), p}})
                                    .toByteArray()
                                    .size();
        // 51200 bytes is 50 × 1024 and still accepted, 51201 is not. The stored size equals the
        // file's size including the padding, so the picture is kept as it came and not encoded
        // anew.
        EXPECT_EQ(guardado, k.aceito ? k.bytes : 0);
        EXPECT_EQ(frm->temFoto(), k.aceito);
        const bool grande = k.bytes > 51200;
        EXPECT_EQ(msgs->saw(u("Foto selecionada ultrapassou o limite do sistema.\rO Limite máximo é de 50KB por foto.")),
                  grande);
        EXPECT_EQ(msgs->saw(u("-Telefone (11) 4000-1234.")), grande);
        // The PNG has 2000 bytes and a .jpg name, so neither size nor name can be the reason for
        // refusing it: the content is looked at.
        EXPECT_EQ(msgs->saw(u("não é uma foto JPEG.")), !k.aceito && !grande);
    }
    // A file that is no photo also drops the person's pending change.
    auto* apelido = frm->findChild<QLineEdit*>(u("edtApelido"));
    ASSERT_NE(apelido, nullptr);
    digita(apelido, u("Fofo"));
    // Typing has put the record into edit mode; without this the checks after the refusal would
    // pass for no reason.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->isEditing());
    msgs->files.enqueue(jpeg(2000, "PNG"));
    QTest::mouseDClick(test::controle<QLabel>(frm, "imgFoto"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->isEditing());
    EXPECT_TRUE(c().scalar(u("SELECT Apelido FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), p}}).toString().isEmpty());
    // The refusal undoes the edit of the nickname but keeps the photo accepted earlier.
    EXPECT_TRUE(frm->temFoto());
    // What is no regular file is refused unread, and a pipe is not waited on;
    // a sparse 1 GiB file is refused by its size. The photo stays.
    const QByteArray foto = c().scalar(u("SELECT Foto FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), p}}).toByteArray();
    // Prepares a set of unusual files that carry the extension the photo field expects, so the
    // name gives no ground for a refusal.
    talvane::test::ArquivosHostis hostis(u(".jpg"));
    ASSERT_TRUE(hostis.ok());
    for (const auto& h : hostis.todos()) {
        SCOPED_TRACE(h.nome);
        msgs->clear();
        msgs->files.enqueue(h.caminho);
        QElapsedTimer relogio;
        // The time limit below catches a read that blocks or that goes through the whole large
        // file.
        relogio.start();
        EXPECT_TRUE(talvane::test::semEsperarFila(
            hostis.fila(), [&] { QTest::mouseDClick(test::controle<QLabel>(frm, "imgFoto"), Qt::LeftButton); }));
        EXPECT_LT(relogio.elapsed(), 3000);
        // Either message will do, as the set mixes things that are not regular files with one that
        // is simply too large.
        EXPECT_TRUE(msgs->saw(u("não é um arquivo comum e não foi lido.")) ||
                    msgs->saw(u("Foto selecionada ultrapassou o limite do sistema.")))
            << msgs->texts().join(u("|")).toStdString();
        // The bytes are compared, not just the size, so a photo replaced by another of equal
        // length would be noticed too.
        EXPECT_EQ(c().scalar(u("SELECT Foto FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), p}}).toByteArray(), foto);
    }
    recrutamento::retrato(frm, "banco_candidatos_detalhes");
    // Takes the phone number out again so that later tests do not find it.
    AppSettings::setValue(u("Rodape/Telefone"), QVariant());
}

// incluiPessoa() takes field names and values, stores the person at once and leaves the window on
// the details page. The company and the selection mark are not in the map: the window adds them.
TEST_P(BancoCandidatosTest, IncluiPessoaStoresTheImportedPersonAndShowsItsDetails) {
    abre();
    frm->incluiPessoa({{u("Nome"), u("Lia Web")},
                       {u("idUsuario"), 4321},
                       {u("Email"), u("lia@exemplo.com")},
                       {u("Telefone"), u("(11) 3333-4444")},
                       {u("Celular"), u("(11) 99999-0000")},
                       {u("Sexo"), u("Feminino")}});
    const int p = frm->pessoa();
    ASSERT_GT(p, 0);
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNome")->text(), u("Lia Web"));
    // Reads the stored row into a map by column name, so the checks look at the table and not at
    // what the window shows. The query is closed with the lambda's scope.
    const QVariantMap linha = [&] {
        data::SqlQuery q(&c(), u("SELECT idUsuario, Email, Telefone, Celular, Sexo, EmpresaID, ProcessoSelecao FROM "
                                 "Colaborador WHERE ColaboradorID = :P"));
        q.bind(u("P"), p);
        q.open();
        QVariantMap m;
        for (int i = 0; i < int(q.columns().size()); ++i) m.insert(q.columns()[i].name, q.value(i));
        return m;
    }();
    EXPECT_EQ(linha.value(u("idUsuario")).toInt(), 4321);
    EXPECT_EQ(linha.value(u("Email")).toString(), u("lia@exemplo.com"));
    EXPECT_EQ(linha.value(u("Celular")).toString(), u("(11) 99999-0000"));
    EXPECT_EQ(linha.value(u("Sexo")).toString(), u("Feminino"));
    EXPECT_EQ(linha.value(u("EmpresaID")).toInt(), empresa);
    EXPECT_TRUE(linha.value(u("ProcessoSelecao")).toBool());
    // An imported person gets a document row as well, although the map brought no documents.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), p}}), 1);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->fieldByName(u("calcImportado")).asBoolean());
    EXPECT_TRUE(test::controle<QAction>(frm, "actVisualizarCurriculo")->isEnabled());

    // Without a name nothing is stored and the caller hears of it.
    const qint64 antes = conta(u("SELECT COUNT(*) FROM Colaborador"));
    // Here the error reaches the caller as an exception, so the import can tell that nothing was
    // stored.
    EXPECT_ANY_THROW(frm->incluiPessoa({{u("Email"), u("sem@nome.com")}}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), antes);
    // The record begun for the refused person must not stay open in the list, or the next move
    // would try to post it.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->isEditing());
}

// The people are chosen so that each rule of the ranking list has a witness: a mean of two, both
// sides of the lowest star limit, an employee, a former employee, an unconfirmed application and a
// person without one.
TEST_P(BancoCandidatosTest, RankingListOfOneCriterionWithStars) {
    const int cr = criterio(u("Atendimento"));
    pesoCH(cr, item("C", u("Excel")), 5);
    pesoBE(cr, experiencia(u("Vendas")), 5);
    criterio(u("Sem itens"));   // not offered: it has no items
    const int media = pessoa(u("Média Setenta"));
    // Two applications of one criterion count by their mean: (80 + 60) / 2 = 70.
    aplicacao(cr, media, 80.0);
    aplicacao(cr, media, 60.0);
    const int quase = pessoa(u("Quase Cinco"));
    // 4.99 and the 5.0 below lie on either side of the first half star, so this person gets 0
    // halves and the next one 1.
    aplicacao(cr, quase, 4.99);
    const int cinco = pessoa(u("Cinco"));
    aplicacao(cr, cinco, 5.0);
    const int topo = pessoa(u("Topo"));
    aplicacao(cr, topo, 95.0);
    admite(topo);
    const int saiu = pessoa(u("Saiu"));
    // The highest value of all, so if people whose employment ended were not left out, this name
    // would head the list.
    aplicacao(cr, saiu, 99.0);
    admite(saiu, QDate(2025, 1, 31));
    const int nunca = pessoa(u("Nunca Confirmado"));
    // No ranking yet: the person is listed all the same, after those with a value.
    aplicacao(cr, nunca, QVariant());
    pessoa(u("Sem Aplicação"));

    abre();
    ASSERT_EQ(test::controle<QComboBox>(frm, "cbxCriterio")->count(), 1);
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbxCriterio")->itemText(0), u("Atendimento"));
    // The filter button stays disabled until the option for one particular criterion is chosen.
    EXPECT_FALSE(test::controle<QPushButton>(frm, "btnFiltrar")->isEnabled());
    clica("rbCriterioEspecifico");
    EXPECT_TRUE(test::controle<QPushButton>(frm, "btnFiltrar")->isEnabled());
    // Candidates and employees are both needed here, as one of the people in the expected list has
    // been hired.
    clica("rbAmbos");
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnFiltrar"), Qt::LeftButton);
    ASSERT_TRUE(frm->rankingVisivel());
    // To look at it: a picture, and on a real display time for a screenshot.
    recrutamento::retrato(frm, "banco_candidatos_ranking");
    if (qEnvironmentVariableIsSet("TALVANE_PAUSA_MS")) QTest::qWait(qEnvironmentVariableIntValue("TALVANE_PAUSA_MS"));
    // Falling order of the means: 95, 70, 5, 4.99, and the unconfirmed one last. The person
    // without an application is absent.
    EXPECT_EQ(nomes(test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC")),
              (QStringList{u("Topo"), u("Média Setenta"), u("Cinco"), u("Quase Cinco"), u("Nunca Confirmado")}));
    // Within this test the name hides the Estrela that the recruitment namespace declares.
    struct Estrela {
        int pessoa;
        const char* ranking;
        int meias;
        int col;
    };
    for (const Estrela& k : {Estrela{topo, "95,00 % ", 10, 1}, Estrela{media, "70,00 % ", 7, 0},
                             Estrela{cinco, "5,00 % ", 1, 0}, Estrela{quase, "4,99 % ", 0, 0}}) {
        // The calculated fields belong to the current row, so each person is chosen before they
        // are read.
        escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC"), k.pessoa);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC")->fieldByName(u("calcRanking")).asString(),
                  u(k.ranking));
        // The field holds a number that this function turns into half stars: 70.00 gives 7, 5.00
        // gives 1 and 4.99 gives 0.
        EXPECT_EQ(TfrmColaboradoresProcessoSelecao::meiasEstrelasRank(
                      test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC")->fieldByName(u("calcEstrelas")).asFloat()),
                  k.meias);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC")->fieldByName(u("Col")).asInteger(), k.col);
        // Moving in the ranking list shows that person.
        EXPECT_EQ(frm->pessoa(), k.pessoa);
        // Col is 1 for the person already hired, for whom the hiring command is disabled.
        EXPECT_EQ(test::controle<QAction>(frm, "actContratar")->isEnabled(), k.col == 0);
    }
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC")->fieldByName(u("Criterios")).asInteger(), 1);
    // The type filter applies to the ranking list.
    clica("rbCandidato");
    // The ranking stays on screen when the type changes and loses the hired person; the order of
    // the others is unchanged.
    EXPECT_EQ(nomes(test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC")),
              (QStringList{u("Média Setenta"), u("Cinco"), u("Quase Cinco"), u("Nunca Confirmado")}));
    clica("rbColaborador");
    EXPECT_EQ(nomes(test::controle<talvane::data::ClientDataSet>(frm, "cdsCAC")), QStringList{u("Topo")});
    // The details show the ranking row's person.
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    // The current row of the ranking decides whose details appear, not the one of the plain list
    // behind it.
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNome")->text(), u("Topo"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    // Another filter option returns to the plain list.
    clica("rbTodos");
    EXPECT_FALSE(frm->rankingVisivel());
    recrutamento::retrato(frm, "banco_candidatos_lista");
}

// Two people are refused for different reasons, a stored CV and an analysis; the third has links
// to a process, a criterion and a document, none of which stands in the way, and they go with the
// person.
TEST_P(BancoCandidatosTest, DeletionRefusedWithACvOrRecordsAndOtherwiseTakesTheProcessLinks) {
    const int cr = criterio(u("Atendimento"));
    const int comCv = pessoa(u("Com CV"));
    c().execute(u("UPDATE Colaborador SET Curriculo = '/quelmarinto/x/cv.pdf' WHERE ColaboradorID = :P"), {{u("P"), comCv}});
    const int comAnalise = pessoa(u("Com Análise"));
    testdata::analise(c(), empresa, comAnalise).fatores(u("10"), u("-5"), u("3"), u("2")).cria();
    const int noProcesso = comCpf(u("No Processo"), u("444.444.444-44"));
    aplicacao(cr, noProcesso, 50.0);
    // processo() creates a selection process that uses the criterion, and the candidate is entered
    // in it, which gives the link that has to disappear later.
    adicionaCandidato(c(), processo(u("Vaga"), cr), noProcesso);
    abre();

    struct Recusa {
        int pessoa;
        const char* mensagem;
    };
    for (const Recusa& k : {Recusa{comCv, "Para excluír este candidato é necessário antes excluir o curriculum vitae."},
                            Recusa{comAnalise, "Análises do Perfil Real"}}) {
        SCOPED_TRACE(k.mensagem);
        msgs->clear();
        escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), k.pessoa);
        talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
        EXPECT_TRUE(msgs->saw(u(k.mensagem))) << msgs->texts().join(u(" | ")).toStdString();
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), k.pessoa}}), 1);
    }
    // The person with process links comes last, after both refusals have left the list as it was.
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), noProcesso);
    msgs->clear();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir")); // No keeps the person
    EXPECT_TRUE(msgs->saw(u("Tem certeza que deseja excluir o candidato selecionado?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), noProcesso}}), 1);
    // With no answer queued the question above counted as No; now one Yes is waiting and the same
    // command goes through.
    msgs->answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    // The person and the three dependent tables are counted by the same ID, so a row left behind
    // in any of them is reported by its table name.
    for (const char* t : {"Colaborador", "ProcessoSelecaoColaborador", "ColaboradorDocumento", "CriterioAvaliacaoColaborador"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1 WHERE ColaboradorID = :P").arg(QString::fromLatin1(t)), {{u("P"), noProcesso}}), 0)
            << t;
    // The person has to leave the list on screen too, without the window being opened again.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->locate(u("ColaboradorID"), noProcesso));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabLista"));
}

// Unlike the reject dialog of the employee record, where a reason is typed, this window asks a
// plain yes or no question and stores no reason.
TEST_P(BancoCandidatosTest, RejectAsksNoReasonAndStampsTheUser) {
    const int p = pessoa(u("Rita Recusada"));
    abre();
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), p);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actRejeitarColaborador")); // No: nothing changes
    EXPECT_TRUE(msgs->saw(u("Tem certeza que deseja Recusar o candidato Rita Recusada ?\rAo Recusar esse candidato não "
                            "será possível mais vizualizá-lo em seu quadro de candidatos.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P AND Rejeitado = TRUE"), {{u("P"), p}}), 0);
    msgs->answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actRejeitarColaborador"));
    // One count checks all the columns together: it is 1 only if the mark, the user and the date
    // are set and the reason is still NULL.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P AND Rejeitado = TRUE AND UsuarioID = :U "
                      "AND DataRejeitado IS NOT NULL AND ObsRejeitado IS NULL"),
                    {{u("P"), p}, {u("U"), dm->sessao.UsuarioID}}),
              1);
    // A rejected person drops out of the list as soon as the command ends.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->locate(u("ColaboradorID"), p));
}

// The lower ranking is stored first, so the expected order cannot be that of insertion. A second
// person without applications then shows the notice in place of the cards.
TEST_P(BancoCandidatosTest, CriteriaCardsHighestRankingFirst) {
    const int baixo = criterio(u("Baixo"));
    const int alto = criterio(u("Alto"));
    const int p = pessoa(u("Ana Cards"));
    aplicacao(baixo, p, 30.0);
    aplicacao(alto, p, 90.0);
    const int nenhum = pessoa(u("Bia Sem"));
    abre();
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), p);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabCriterios"));
    ASSERT_NE(test::controle<QScrollArea>(frm, "sbCriterios")->widget(), nullptr);
    // The cards in the order they are stacked.
    QList<TfraCriterios*> emOrdem;
    // The layout holds the cards from top to bottom, which the order of child objects would not
    // promise.
    QLayout* l = test::controle<QScrollArea>(frm, "sbCriterios")->widget()->layout();
    // Layout items that hold no card, such as a spacer, fail the cast and are passed over.
    for (int i = 0; i < l->count(); ++i)
        if (auto* card = qobject_cast<TfraCriterios*>(l->itemAt(i)->widget())) emOrdem << card;
    ASSERT_EQ(emOrdem.size(), 2);
    EXPECT_EQ(emOrdem[0]->vCriterioID, alto);
    EXPECT_EQ(emOrdem[1]->vCriterioID, baixo);
    // The cards of this window carry kind 0; those of the employee record carry 1.
    EXPECT_EQ(emOrdem[0]->vTipoForm, 0);
    EXPECT_FALSE(test::controle<QLabel>(frm, "pnAviso")->isVisible());
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    // The person is changed on the list page, and entering the criteria page again fills it for
    // the new one.
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), nenhum);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabCriterios"));
    EXPECT_TRUE(test::controle<QLabel>(frm, "pnAviso")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(frm, "pnAviso")->text(),
              u("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"Bia Sem\"."));
}

TEST_P(BancoCandidatosTest, EditionsAndAccessLevel) {
    pessoa(u("Ana"));
    {
        // The edition applies until the end of this block, when the object's destructor puts the
        // former one back.
        EdicaoTemporaria cv(u("CV"));
        // A single right for this window at level 1. It stays in the session for the second half
        // of the test, where the level does count.
        std::vector<access::DireitoItem> itens{{900, u("x"), u("frmColaboradoresProcessoSelecao"), QString(), QString(),
                                                u("T"), false, 1}};
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
        abre();
        EXPECT_FALSE(test::controle<QGroupBox>(frm, "rgTipo")->isVisible());
        EXPECT_FALSE(test::controle<QAction>(frm, "actContratar")->isVisible());
        EXPECT_FALSE(test::controle<QAction>(frm, "actRejeitarColaborador")->isVisible());
        // The column is looked up by its field, so the check does not depend on the order of the
        // grid's columns.
        EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(frm, "dbgC")
                        ->isColumnHidden(test::controle<talvane::ui::DBGrid>(frm, "dbgC")->columnOfField(u("calcCol"))));
        EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(frm, "dbgCAC")
                        ->isColumnHidden(test::controle<talvane::ui::DBGrid>(frm, "dbgCAC")->columnOfField(u("calcCol"))));
        EXPECT_TRUE(test::controle<QAction>(frm, "actNovo")->isVisible()); // no access levels in this edition
        // The window is deleted while the edition it was built under still applies; the one opened
        // next is built under the normal edition.
        delete frm.data();
    }
    // Same rights, other edition: the type box and the column are back, and this time the access
    // level locks the commands.
    abre();
    EXPECT_TRUE(test::controle<QGroupBox>(frm, "rgTipo")->isVisible());
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(frm, "dbgC")
                     ->isColumnHidden(test::controle<talvane::ui::DBGrid>(frm, "dbgC")->columnOfField(u("calcCol"))));
    for (QAction* a : {test::controle<QAction>(frm, "actNovo"), test::controle<QAction>(frm, "dsExcluir"),
                       test::controle<QAction>(frm, "actContratar")}) {
        // Enabling the action from code must not get past the level, or any refresh of the
        // window's commands would unlock them; isEnabled() therefore has to remain false.
        a->setEnabled(true);
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
}

// The enter and leave events are sent straight to the button, so the test needs no real mouse
// pointer and does not depend on where it happens to be.
TEST_P(BancoCandidatosTest, ShortcutHintsFollowTheMouse) {
    abre();
    struct Caso {
        const char* botao;
        const char* titulo;
        int posicao;
    };
    for (const Caso& k : {Caso{"spdAplicarCriterioG", "Aplicar Critério de Avaliação", 72},
                          Caso{"spdTalentos", "Buscar Dururodi", 268}}) {
        auto* b = frm->findChild<QToolButton*>(QString::fromLatin1(k.botao));
        ASSERT_NE(b, nullptr) << k.botao;
        QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(b, &entra);
        EXPECT_TRUE(test::controle<QFrame>(frm, "pnHint")->isVisible());
        EXPECT_EQ(test::controle<QLabel>(frm, "lblHintTitulo")->text(), u(k.titulo));
        // The expected height is given relative to the button's parent and converted to the
        // window's coordinates, as the hint is placed in the window and not in the bar of buttons.
        EXPECT_EQ(test::controle<QFrame>(frm, "pnHint")->y(), b->parentWidget()->mapTo(frm, QPoint(0, k.posicao)).y());
        QEvent sai(QEvent::Leave);
        QCoreApplication::sendEvent(b, &sai);
        EXPECT_FALSE(test::controle<QFrame>(frm, "pnHint")->isVisible());
    }
}

// The person's stored values equal the first option of the first function, so that one must reach
// 100 %. The other function has a single option with the opposite signs and must rank below it.
TEST_P(BancoCandidatosTest, PreMappingCompatibilityPage) {
    const QStringList classes{u("Fundamental"), u(""), u("Fundamental"), u(""), u(""), u("Fundamental"), u("Fundamental"), u("")};
    const int perfil = int(testdata::perfilIdeal(c(), empresa, familia, funcao).classes(classes).cria());
    // The same values as those stored for the person: 5, -3, 2, -1.
    testdata::opcaoPerfil(c(), perfil, 1).fatores(5, -3, 2, -1).cria();
    // Each value has its sign turned round, so this option gives a second index that differs from
    // the first.
    testdata::opcaoPerfil(c(), perfil, 2).fatores(-5, 3, -2, 1).cria();
    const int outraFuncao = int(testdata::funcao(c(), empresa, familia).nome(u("Balconista")).cria());
    const int perfil2 = int(testdata::perfilIdeal(c(), empresa, familia, outraFuncao).classes(classes).cria());
    testdata::opcaoPerfil(c(), perfil2, 1).fatores(-5, 3, -2, 1).cria();
    // A function without a profile has nothing to compare with, which is why two rows are expected
    // and not three.
    testdata::funcao(c(), empresa, familia).nome(u("Sem Perfil")).cria();   // not listed
    const int p = pessoa(u("Pré Mapeada"));
    testdata::linha(c(), u("PreMapeamento"))
        .com(u("EmpresaID"), empresa)
        .com(u("ColaboradorID"), p)
        .com(u("UsuarioID"), 1)
        .com(u("A"), 5).com(u("C"), -3).com(u("E"), 2).com(u("R"), -1)
        .com(u("DataHora"), QDateTime(QDate(2026, 1, 5), QTime(9, 0)))
        .cria();
    abre();
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), p);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->fieldByName(u("calcPreMapeado")).asBoolean());
    EXPECT_TRUE(test::controle<QAction>(frm, "actPreMapeamento")->isEnabled());
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabCompatibilidade"));
    // Before processing: every function with options, all values " - ".
    ASSERT_EQ(test::controle<QTableWidget>(frm, "tblCompatibilidade")->rowCount(), 2);
    // Column 0 holds the function's name; the other three are for the options and stay blank until
    // the button is pressed.
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(test::controle<QTableWidget>(frm, "tblCompatibilidade")->item(0, col)->text(), u(" - "));
    QTest::mouseClick(frm->findChild<QPushButton*>(u("btnProcessarCompatibilidade")), Qt::LeftButton);
    // The expected indices come from the same calculation, called directly. The first must be 100;
    // the second is compared as computed, so the test holds no figure for it.
    const QList<double> assistente = TdmVorstum(dm->sessao).IndicesCompatibilidadePerfilPreMapeamento(funcao, p);
    ASSERT_EQ(assistente.size(), 2);
    EXPECT_EQ(assistente[0], 100.0);
    // Reads the four cells of a row from the table as it stands, so it can be called again after
    // sorting and filtering.
    const auto linha = [this](int r) {
        QStringList l;
        for (int col = 0; col < 4; ++col) l << test::controle<QTableWidget>(frm, "tblCompatibilidade")->item(r, col)->text();
        return l;
    };
    // The function has two options, so the second and third cells hold an index and the fourth
    // keeps the dash.
    EXPECT_EQ(linha(0), (QStringList{u("Assistente"), u("100,00 %"), formataCentesimos(paraCentesimos(assistente[1])) + u(" %"),
                                     u(" - ")}));
    EXPECT_EQ(linha(1).value(0), u("Balconista"));
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxOrdemCompat"),
                                  test::controle<QComboBox>(frm, "cbxOrdemCompat")->itemText(2)); // lowest first
    // With the lowest first, the 100 % function moves from the top to the second row.
    EXPECT_EQ(linha(0).value(0), u("Balconista"));
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxFiltroCompat"),
                                  test::controle<QComboBox>(frm, "cbxFiltroCompat")->itemText(3)); // >= 90%
    // Of the two functions just the one at 100 % reaches the limit of 90 %, and the total below
    // follows the filter.
    ASSERT_EQ(test::controle<QTableWidget>(frm, "tblCompatibilidade")->rowCount(), 1);
    EXPECT_EQ(linha(0).value(0), u("Assistente"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalCompat")->text(), u("Total de 1 registro(s)    "));
}

// Each command is triggered with its window replaced by a handler that counts the opening and
// returns at once. For the two windows that receive a person, the handler also reads whom they
// were given.
TEST_P(BancoCandidatosTest, CommandsOpenTheirWindowsForTheCurrentPerson) {
    const int p = pessoa(u("Ana Atual"));
    abre();
    // The registers of other commands open with those commands' rights.
    for (auto [comando, janela] : {std::pair{"actAplicarCriterio", "frmSelectCandidato"},
                                   std::pair{"actCriterioAvaliacao", "frmCriterioAvaliacao"},
                                   std::pair{"actProcessoSelecao", "frmProcessoSelecao"},
                                   std::pair{"actOcupacoes", "frmOcupacao"}})
        test::permiteComando(dm->sessao, comando, janela);
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), p);
    // pessoaDa reads the person out of the opened window. It is null for windows that take none,
    // and the loop tests it before calling.
    struct Caso {
        QAction* acao;
        const char* classe;
        std::function<int(QDialog*)> pessoaDa;   // the person the window was given; null: none to check
    };
    // The actions belong to the window, so the table is built after abre() and is valid as long as
    // that window lives.
    const Caso casos[] =
        {
            {test::controle<QAction>(frm, "actContratar"), "talvane::TfrmAdmissaoRescisao",
             [](QDialog* d) {
        // The window must have been opened for a new admission, without an existing record;
        // otherwise -1 is returned, which matches no person and makes the comparison below fail.
        auto* w = qobject_cast<TfrmAdmissaoRescisao*>(d);
        return w && w->AdmissaoRescisaoID == 0 ? w->ColaboradorID : -1;
             }},
            {test::controle<QAction>(frm, "actAplicarCriterioG"), "talvane::TfrmSelectCandidato",
             [](QDialog* d) { return qobject_cast<TfrmSelectCandidato*>(d)->ColaboradorID; }},
            {test::controle<QAction>(frm, "actPreMapeamento"), "talvane::TfrmPreMapeamento", nullptr},
            {test::controle<QAction>(frm, "actTalentos"), "talvane::TfrmBaseTalentos", nullptr},
            {test::controle<QAction>(frm, "actSolicitarAtualizarCV"), "talvane::TfrmColaboradoresAtualizaoPreenchimentoCV",
             nullptr},
            {test::controle<QAction>(frm, "actCriterios"), "talvane::TfrmCriterioAvaliacao", nullptr},
            {test::controle<QAction>(frm, "actProcessoSelecao"), "talvane::TfrmProcessoSelecao", nullptr},
            {test::controle<QAction>(frm, "actOcupacao"), "talvane::TfrmOcupacao", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.classe);
        int aberta = 0, recebida = 0;
        // Just the handler of the window expected in this round is left, so a command that opened
        // another one would not be counted in aberta.
        msgs->dialogs.clear();
        // The key here is the class name with its namespace, where other tests use the window's
        // object name.
        msgs->dialogs[u(k.classe)] = [&](QDialog* d) {
            ++aberta;
            if (k.pessoaDa) recebida = k.pessoaDa(d);
            return int(QDialog::Rejected);
        };
        // The person is chosen again in each round, since the command before may have reloaded the
        // list and moved the current row.
        escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsC"), p);
        ASSERT_TRUE(k.acao->isEnabled());
        talvane::test::aperta(frm, k.acao);
        // Exactly one opening: 0 would mean that the command did nothing and 2 that it is
        // connected twice.
        EXPECT_EQ(aberta, 1);
        if (k.pessoaDa) {
            EXPECT_EQ(recebida, p);
        }
    }
}

// The command is run from the employee record, so the talent bank window is created by that code
// and not by abre(), and frm stays null in this test.
TEST_P(BancoCandidatosTest, TheEmployeeRecordOpensTheTalentBank) {
    pessoa(u("Ana Candidata"));
    bool aberta = false;
    msgs->dialogs[u("frmColaboradoresProcessoSelecao")] = [&aberta](QDialog* d) {
        auto* w = qobject_cast<TfrmColaboradoresProcessoSelecao*>(d);
        // The list is counted while the window is open, because the handler's return ends it. The
        // value 1 shows that the window has already loaded its people by then.
        aberta = w && test::controle<talvane::data::ClientDataSet>(w, "cdsC")->recordCount() == 1;
        return int(QDialog::Rejected);
    };
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao, nullptr);
    f->show();
    ASSERT_TRUE(test::controle<QAction>(f, "actProcessoSelecaoCandidato")->isEnabled());
    talvane::test::aperta(f, test::controle<QAction>(f, "actProcessoSelecaoCandidato"));
    EXPECT_TRUE(aberta);
    // The employee window is no member of the fixture, so the test deletes it itself while the
    // session is still set up.
    delete f.data();
}

// Runs the tests above once per database engine. The web database is MariaDB in each of these
// runs; what changes is the engine that holds the company's data.
INSTANTIATE_TEST_SUITE_P(Engines, BancoCandidatosTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

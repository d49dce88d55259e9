// A record is not posted past a text one of its bound fields refused, whatever
// asks for the post: the record stays in edit with what was typed, the refusal
// is told again (no second box while its box is open) and the keys go back to
// the field, on its page. Corrected, the same step posts. Nor does a save that
// writes the record's values by its own statements write past it.

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/mudanca.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "teclado.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;

namespace {

const QString kRecusa = QStringLiteral("Campo Nascimento: '31/02/2024' não é uma data válida.");

// A person and her documents, on three pages: "Dados" (name, birth date),
// "Documentos" (a document number: typing it posts the person first, as a
// detail whose rows need their master's key) and "Listagem" (going there
// saves the person).
class JanelaPessoa : public QWidget {
public:
    JanelaPessoa() {
        pessoa.addField(QStringLiteral("Nome"), FieldType::String, 50);
        pessoa.addField(QStringLiteral("Nascimento"), FieldType::Date);
        pessoa.createDataSet();
        pessoa.append();
        pessoa[QStringLiteral("Nome")].setValue(QStringLiteral("Ana"));
        pessoa[QStringLiteral("Nascimento")].setValue(QDate(1985, 3, 15));
        pessoa.post();
        pessoa.mergeChangeLog();
        documento.addField(QStringLiteral("Numero"), FieldType::String, 20);
        documento.createDataSet();
        documento.beforeInsert.liga(this, [this](ClientDataSet&) { pessoa.checkBrowseMode(); });

        abas = new QTabWidget(this);
        auto* dados = new QWidget(abas);
        auto* f = new QFormLayout(dados);
        nome = ui::campoTexto(dados, QStringLiteral("edtNome"), &fontePessoa, QStringLiteral("Nome"));
        f->addRow(QStringLiteral("Nome:"), nome);
        nascimento = ui::campoData(dados, QStringLiteral("edtNascimento"), &fontePessoa, QStringLiteral("Nascimento"));
        f->addRow(QStringLiteral("Nascimento:"), nascimento);
        abas->addTab(dados, QStringLiteral("Dados"));
        auto* docs = new QWidget(abas);
        auto* fd = new QFormLayout(docs);
        numero = ui::campoTexto(docs, QStringLiteral("edtNumero"), &fonteDocumento, QStringLiteral("Numero"));
        fd->addRow(QStringLiteral("Número:"), numero);
        abas->addTab(docs, QStringLiteral("Documentos"));
        abas->addTab(new QWidget(abas), QStringLiteral("Listagem"));
        ui::aoMudarAba(abas, [this](int i) {
            if (i == 2) pessoa.checkBrowseMode();
        });
        (new QVBoxLayout(this))->addWidget(abas);
        resize(400, 300);
    }

    ClientDataSet pessoa, documento;
    DataSource fontePessoa{&pessoa}, fonteDocumento{&documento};
    QTabWidget* abas;
    QLineEdit *nome, *nascimento, *numero;
};

TEST(RecusaGravacao, NenhumaPortaGravaPassandoPorUmaDataRecusada) {
    struct Porta {
        const char* nome;
        std::function<void(JanelaPessoa&)> passa;
    };
    const Porta portas[] =
        {
            {"a page whose change saves", [](JanelaPessoa& j) { test::clicaAba(j.abas, 2); }},
            {"typing into a detail of another page",
             [](JanelaPessoa& j) {
        test::clicaAba(j.abas, 1);
        test::clicaNoCampo(j.numero);
        QTest::keyClick(j.numero, Qt::Key_1);
             }},
            {"a timer",
             [](JanelaPessoa& j) {
        QTimer::singleShot(0, &j, [&j] { ui::executa([&j] { j.pessoa.post(); }); });
        QTest::qWait(20);
             }},
                };
    for (const Porta& p : portas) {
        SCOPED_TRACE(p.nome);
        ui::ScriptedMessages msgs;
        JanelaPessoa j;
        j.show();
        QApplication::setActiveWindow(&j);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
        test::clicaNoCampo(j.nome);
        j.nome->selectAll();
        QTest::keyClicks(j.nome, QStringLiteral("Bia"));
        test::digitaData(j.nascimento, QStringLiteral("31022024"));
        QTest::keyClick(j.nascimento, Qt::Key_Tab);
        ASSERT_EQ(msgs.texts(), QStringList{kRecusa});

        p.passa(j);
        QCoreApplication::processEvents();
        // Still the record being typed, the date refused in its field, told
        // once, the keys back in it on its page; nothing posted.
        EXPECT_EQ(msgs.texts(), QStringList{kRecusa});
        EXPECT_EQ(j.pessoa.state(), DataSetState::Edit);
        EXPECT_EQ(j.pessoa.changeCount(), 0);
        EXPECT_EQ(j.pessoa[QStringLiteral("Nome")].asString(), QStringLiteral("Bia"));
        EXPECT_EQ(j.nascimento->text(), QStringLiteral("31/02/2024"));
        EXPECT_EQ(j.abas->currentIndex(), 0);
        EXPECT_TRUE(j.nascimento->hasFocus());
        EXPECT_EQ(j.documento.recordCount(), 0);

        // Corrected, the same door posts.
        j.nascimento->selectAll();
        QTest::keyClicks(j.nascimento, QStringLiteral("28022024"));
        p.passa(j);
        QCoreApplication::processEvents();
        EXPECT_NE(j.pessoa.state(), DataSetState::Edit);
        EXPECT_EQ(j.pessoa.changeCount(), 1);
        EXPECT_EQ(j.pessoa[QStringLiteral("Nascimento")].asDate(), QDate(2024, 2, 28));
        EXPECT_EQ(msgs.texts(), QStringList{kRecusa});
    }
}

// A text left unfinished in a field (an incomplete date, the keys still
// there) is read as a command reads it before anything posts the record:
// refused, and the record stays in edit with it.
TEST(RecusaGravacao, UmTextoInacabadoERecusadoAntesDeGravar) {
    ui::ScriptedMessages msgs;
    JanelaPessoa j;
    j.show();
    QApplication::setActiveWindow(&j);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    test::clicaNoCampo(j.nascimento);
    j.nascimento->selectAll();
    QTest::keyClicks(j.nascimento, QStringLiteral("3102"));
    QTimer::singleShot(0, &j, [&j] { ui::executa([&j] { j.pessoa.post(); }); });
    QTest::qWait(20);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Campo Nascimento: '31/02/____' não é uma data válida.")});
    EXPECT_EQ(j.pessoa.state(), DataSetState::Edit);
    EXPECT_EQ(j.nascimento->text(), QStringLiteral("31/02/"));
    EXPECT_TRUE(j.nascimento->hasFocus());
}

// A window that saves by its own statements, reading the record's values
// (no post): a company's trade name and a date on "Dados"; going to
// "Listagem" saves, Esc and the title bar's close save before it closes (the
// close outside the guard), "Descartar" (a cancel) notes the discard in the
// table, then drops the edit.
class JanelaGravaSozinha : public QDialog {
public:
    JanelaGravaSozinha(SqlConnection& c, int empresa) : c_(c), empresa_(empresa) {
        setObjectName(QStringLiteral("frmGravaSozinha"));
        registro.addField(QStringLiteral("Nome"), FieldType::String, 50);
        registro.addField(QStringLiteral("Nascimento"), FieldType::Date);
        registro.createDataSet();
        registro.append();
        registro[QStringLiteral("Nome")].setValue(QStringLiteral("Ana"));
        registro[QStringLiteral("Nascimento")].setValue(QDate(1985, 3, 15));
        registro.post();
        registro.mergeChangeLog();

        abas = new QTabWidget(this);
        auto* dados = new QWidget(abas);
        auto* f = new QFormLayout(dados);
        nome = ui::campoTexto(dados, QStringLiteral("edtNome"), &fonte, QStringLiteral("Nome"));
        f->addRow(QStringLiteral("Nome:"), nome);
        nascimento = ui::campoData(dados, QStringLiteral("edtNascimento"), &fonte, QStringLiteral("Nascimento"));
        f->addRow(QStringLiteral("Nascimento:"), nascimento);
        abas->addTab(dados, QStringLiteral("Dados"));
        abas->addTab(new QWidget(abas), QStringLiteral("Listagem"));
        ui::aoMudarAba(abas, [this](int i) {
            if (i == 1) salva();
        });
        descartar = new QPushButton(QStringLiteral("&Descartar"), this);
        descartar->setObjectName(QStringLiteral("btnDescartar"));
        ui::aoClicar(descartar, access::Tag::Cancela, [this] {
            grava(QStringLiteral("descartado"));
            if (registro.isEditing()) registro.cancel();
        });
        auto* v = new QVBoxLayout(this);
        v->addWidget(abas);
        v->addWidget(descartar);
        resize(400, 300);
    }

    void reject() override {
        if (registro.isEditing() && !ui::executa([this] { salva(); })) return;
        QDialog::reject();
    }
    // The title bar's close saves outside the guard: a write it cannot make
    // ends the event.
    void closeEvent(QCloseEvent* e) override {
        salva();
        QDialog::closeEvent(e);
    }

    void grava(const QString& nomeFantasia) {
        c_.execute(QStringLiteral("UPDATE Empresa SET NomeFantasia = :n WHERE EmpresaID = :id"),
                   {{QStringLiteral("n"), nomeFantasia}, {QStringLiteral("id"), empresa_}});
    }
    void salva() {
        if (!registro.isEditing()) return;
        grava(registro[QStringLiteral("Nome")].asString());
        registro.cancel();
    }

    ClientDataSet registro;
    DataSource fonte{&registro};
    QTabWidget* abas;
    QLineEdit *nome, *nascimento;
    QPushButton* descartar;

private:
    SqlConnection& c_;
    int empresa_;
};

class RecusaGravacaoBanco : public test::SignedInCompanyTest {
protected:
    qint64 comNome(const QString& n) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaID = :id AND NomeFantasia = :n"),
                     {{QStringLiteral("id"), empresa}, {QStringLiteral("n"), n}});
    }
};

// A save that writes by its own statements, reached by a page change, Esc or
// a close, writes nothing while a date typed into the window stands refused:
// the record stays in edit with what was typed, the refusal is not told a
// second time while its box is open, the keys go back to the field on its
// page, the window stays open. Corrected, the same door saves. A cancel
// command is not stopped by the refusal.
TEST_P(RecusaGravacaoBanco, NenhumaPortaGravaPorContaPropriaPassandoPorUmaRecusa) {
    struct Porta {
        const char* nome;
        const char* digitado; // the trade name typed
        bool fecha;
        std::function<void(JanelaGravaSozinha&)> passa;
    };
    const Porta portas[] = {
        {"a page whose change saves", "Bia", false, [](JanelaGravaSozinha& j) { test::clicaAba(j.abas, 1); }},
        {"Esc", "Cid", true, [](JanelaGravaSozinha&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the title bar's close", "Dora", true, [](JanelaGravaSozinha& j) { j.close(); }},
    };
    for (const Porta& p : portas) {
        SCOPED_TRACE(p.nome);
        ui::ScriptedMessages msgs;
        JanelaGravaSozinha j(c(), empresa);
        j.show();
        QApplication::setActiveWindow(&j);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
        test::clicaNoCampo(j.nome);
        j.nome->selectAll();
        const QString digitado = QString::fromLatin1(p.digitado);
        QTest::keyClicks(j.nome, digitado);
        test::digitaData(j.nascimento, QStringLiteral("31022024"));
        QTest::keyClick(j.nascimento, Qt::Key_Tab);
        ASSERT_EQ(msgs.texts(), QStringList{kRecusa});

        p.passa(j);
        QCoreApplication::processEvents();
        EXPECT_EQ(comNome(digitado), 0);
        EXPECT_EQ(msgs.texts(), QStringList{kRecusa});
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(j.registro.state(), DataSetState::Edit);
        EXPECT_EQ(j.registro[QStringLiteral("Nome")].asString(), digitado);
        EXPECT_EQ(j.nascimento->text(), QStringLiteral("31/02/2024"));
        EXPECT_EQ(j.abas->currentIndex(), 0);
        EXPECT_TRUE(j.nascimento->hasFocus());

        // Corrected, the same door saves.
        j.nascimento->selectAll();
        QTest::keyClicks(j.nascimento, QStringLiteral("28022024"));
        p.passa(j);
        QCoreApplication::processEvents();
        EXPECT_EQ(comNome(digitado), 1);
        EXPECT_EQ(j.isVisible(), !p.fecha);
        EXPECT_EQ(msgs.texts(), QStringList{kRecusa});
    }

    // A cancel drops what was typed, and what it writes on the way is written.
    ui::ScriptedMessages msgs;
    JanelaGravaSozinha j(c(), empresa);
    j.show();
    QApplication::setActiveWindow(&j);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    test::digitaData(j.nascimento, QStringLiteral("31022024"));
    QTest::keyClick(j.nascimento, Qt::Key_Tab);
    ASSERT_EQ(msgs.texts(), QStringList{kRecusa});
    QTest::mouseClick(j.descartar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(comNome(QStringLiteral("descartado")), 1);
    EXPECT_NE(j.registro.state(), DataSetState::Edit);
}

INSTANTIATE_TEST_SUITE_P(Engines, RecusaGravacaoBanco, ::testing::ValuesIn(test::testEngines()), test::engineParamName);

} // namespace

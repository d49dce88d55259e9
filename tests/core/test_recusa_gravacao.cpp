// A record is not posted past a text one of its bound fields refused, whatever
// asks for the post: the record stays in edit with what was typed, the refusal
// is told again (no second box while its box is open) and the keys go back to
// the field, on its page. Corrected, the same step posts.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/mudanca.h"
#include "core/ui/scriptedmessages.h"
#include "teclado.h"

#include <QApplication>
#include <QFormLayout>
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

} // namespace

// A window whose closing saves: rows a clerk added and the window posted
// without writing them (a second "Novo", another row chosen) are in the
// database once the window closes, or the clerk is asked before anything
// goes, whichever dataset of the window (or of its data module) holds them.

#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/ufrmFechamentoGuardado.h"
#include "moduletest.h"
#include "session/udm.h"
#include "teclado.h"
#include "testdata.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;
using talvane::test::TestDatabase;

namespace {

const QString kDescartaAoFechar = QStringLiteral(
    "O registro não foi salvo. Deseja descartar as alterações e fechar a janela?");

// How the window's own save goes: it writes every dataset, it writes only the
// record being typed (rows posted before stay unwritten), or it is refused.
enum class Salvar { Tudo, SoOEditado, Recusado };

// The company's work locations in a data module of the window, a "Novo"
// button and the title of the row being typed; the module also keeps a
// second dataset no control shows, where "Arquivar" adds a row named after
// the location being typed.
class JanelaLocais : public ui::TfrmFechamentoGuardado {
public:
    JanelaLocais(Salvar salvar) : ui::TfrmFechamentoGuardado(dm->sessao), salvar_(salvar) {
        auto* modulo = new QObject(this);
        auto conjunto = [&](const char* nome) {
            auto* ds = new data::ClientDataSet(modulo, QString::fromLatin1(nome));
            ds->setConnection(dm->sessao.conexao);
            ds->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, EmpresaID, Titulo FROM LocalTrabalho "
                                              "WHERE EmpresaID = :EmpresaID ORDER BY Titulo"));
            ds->setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            ds->onNewRecord.liga(
                modulo, [](data::ClientDataSet& d) { d.fieldByName(QStringLiteral("EmpresaID")).setValue(dm->EmpresaID); });
            ds->open();
            return ds;
        };
        locais = conjunto("cdsLocais");
        escondidos = conjunto("cdsEscondidos");
        auto* fonte = new data::DataSource(locais, this);
        auto* l = new QVBoxLayout(this);
        auto* novo = ui::botao(this, QStringLiteral("Novo"), QStringLiteral("btnNovo"));
        ui::aoClicar(novo, access::Tag::Nenhuma, [this] { locais->append(); });
        l->addWidget(novo);
        auto* arquivar = ui::botao(this, QStringLiteral("Arquivar"), QStringLiteral("btnArquivar"));
        ui::aoClicar(arquivar, access::Tag::Nenhuma, [this] {
            escondidos->append();
            escondidos->fieldByName(QStringLiteral("Titulo"))
                .setValue(QStringLiteral("Arquivo ") + locais->fieldByName(QStringLiteral("Titulo")).asString());
            escondidos->post();
        });
        l->addWidget(arquivar);
        l->addWidget(ui::campoTexto(this, QStringLiteral("edtTitulo"), fonte, QStringLiteral("Titulo")));
        auto* grade = new ui::DBGrid(this);
        grade->setObjectName(QStringLiteral("dbgLocais"));
        grade->setDataSource(fonte);
        grade->setReadOnly(true);
        l->addWidget(grade);
    }
    data::ClientDataSet* locais;
    data::ClientDataSet* escondidos;
    int salvamentos = 0;

protected:
    bool preparaFechamento() override {
        return ui::fechaGravando(this, [this] {
            ++salvamentos;
            if (salvar_ == Salvar::Recusado) {
                ui::showError(QStringLiteral("Local recusado."));
                return false;
            }
            if (locais->isEditing()) locais->post();
            if (salvar_ == Salvar::SoOEditado) return true;
            for (data::ClientDataSet* ds : {locais, escondidos}) ds->applyUpdatesOrAbort(0);
            return true;
        });
    }

private:
    Salvar salvar_;
};

class FechamentoGravandoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        empresa = db->createCompany();
        db->conn().forceClose();
        data::ConnectionSettings web;
        web.engine = data::Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        dm->EmpresaID = empresa;
    }
    void TearDown() override {
        if (frm) delete frm.data();
        module.reset();
    }
    int noBanco(const QString& titulo) {
        const QVariant n = db->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE EmpresaID = :e AND "
                                                            "Titulo = :t"),
                                             {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), titulo}});
        db->conn().forceClose();
        return n.toInt();
    }
    // "Novo" clicked and the title typed.
    void novoLocal(const QString& titulo) {
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnNovo"), Qt::LeftButton);
        auto* campo = test::controle<QLineEdit>(frm, "edtTitulo");
        talvane::test::clicaNoCampo(campo);
        talvane::test::digita(campo, titulo);
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0;
    ui::ScriptedMessages msgs;
    QPointer<JanelaLocais> frm;
};

// Two locations added with "Novo", the first posted by the second "Novo", a
// third row posted into the module's dataset no control shows; then the
// window is closed. A save that writes everything closes without a word; a
// save that leaves rows unwritten, or is refused, is followed by the
// question, whose No keeps the window and every row, and whose Yes drops
// them and closes.
TEST_F(FechamentoGravandoTest, RowsPostedAndNotWrittenAreSavedOrAskedAboutAtClose) {
    const struct {
        const char* nome;
        Salvar salvar;
        bool pergunta;
    } casos[] = {{"tudo gravado", Salvar::Tudo, false},
                 {"só o registro editado", Salvar::SoOEditado, true},
                 {"recusado", Salvar::Recusado, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString um = QStringLiteral("Depósito ") + QString::fromUtf8(k.nome);
        const QString dois = QStringLiteral("Oficina ") + QString::fromUtf8(k.nome);
        const QString escondido = QStringLiteral("Arquivo ") + dois;
        frm = new JanelaLocais(k.salvar);
        frm->show();
        novoLocal(um);
        novoLocal(dois);
        ASSERT_EQ(frm->locais->changeCount(), 1);
        ASSERT_TRUE(frm->locais->isEditing());
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnArquivar"), Qt::LeftButton);
        EXPECT_EQ(ui::conjuntosComAlteracoes(frm).size(), 2);

        msgs.clear();
        if (k.pergunta) {
            msgs.answers.enqueue(false);
            frm->close();
            EXPECT_TRUE(frm->isVisible());
            EXPECT_TRUE(msgs.saw(kDescartaAoFechar)) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(ui::alteracoesNaoGravadas(frm));
            EXPECT_EQ(test::controle<QLineEdit>(frm, "edtTitulo")->text(), dois);
            msgs.answers.enqueue(true);
        }
        frm->close();
        EXPECT_FALSE(frm->isVisible());
        for (const QString& titulo : {um, dois, escondido}) {
            EXPECT_EQ(noBanco(titulo), k.pergunta ? 0 : 1) << titulo.toStdString();
        }
        if (!k.pergunta) {
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
        }
        delete frm.data();
    }
}

// Nothing typed, or an edit begun and left as it was: the window closes
// without saving or asking.
TEST_F(FechamentoGravandoTest, NothingTypedClosesWithoutSavingOrAsking) {
    testdata::localTrabalho(db->conn(), empresa).titulo(QStringLiteral("Matriz")).cria();
    db->conn().forceClose();
    frm = new JanelaLocais(Salvar::Recusado);
    frm->show();
    // A letter typed and erased again.
    auto* campo = test::controle<QLineEdit>(frm, "edtTitulo");
    talvane::test::clicaNoCampo(campo);
    QTest::keyClick(campo, Qt::Key_End);
    talvane::test::digita(campo, QStringLiteral("x"));
    QTest::keyClick(campo, Qt::Key_Backspace);
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->salvamentos, 0);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace

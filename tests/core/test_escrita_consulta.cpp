// A user who may only consult writes nothing: the statements that write are
// told apart from those that read; inside a command of a window at
// consultation level no statement, dataset or bulk write of any module
// reaches a table; a window without levels of its own is left as designed at
// levels 2 to 4 and made read-only at level 1, the datasets of another module
// it shows included, for as long as it lives.

#include "core/access/controle.h"
#include "core/access/direitos.h"
#include "core/access/semnivel.h"
#include "core/data/bulkinsert.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/escrita.h"
#include "core/ui/comando.h"
#include "core/ui/messages.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;

namespace {

const QString kNivelInsuficiente = u("Nível de acesso insuficiente.");

TEST(EscritaConsulta, StatementsThatWriteAreToldApart) {
    const struct {
        const char* sql;
        bool escreve;
    } casos[] = {
        {"SELECT * FROM Empresa", false},
        {"  select count(*) from Colaborador", false},
        {"WITH x AS (SELECT 1) SELECT * FROM x", false},
        {"INSERT INTO Empresa (Nome) VALUES (:n)", true},
        {"\n  update Colaborador SET Nome = :n", true},
        {"DELETE FROM FolhaPagamento WHERE FolhaPagamentoID = :id", true},
        {"-- apaga\nDELETE FROM Feriado", true},
        {"/* troca */ UPDATE Feriado SET Titulo = 'x'", true},
        {"(DELETE FROM Feriado)", true},
        {"WITH v AS (SELECT 1) DELETE FROM Feriado", true},
        {"CREATE TABLE t (a INTEGER)", true},
        {"DROP TABLE t", true},
        {"ALTER TABLE t ADD b INTEGER", true},
        {"SELECT UpdatedAt, Deleted FROM Registro", false},
    };
    for (const auto& c : casos) EXPECT_EQ(EscritaPermitida::escreve(u(c.sql)), c.escreve) << c.sql;
}

class EscritaConsultaBanco : public test::SignedInCompanyTest {
protected:
    qint64 empresas() { return conta(u("SELECT COUNT(*) FROM Empresa")); }
};

// Inside a scope that may not write, every way to a table is refused before
// anything changes, reading goes on, a list kept in memory stays usable, and
// an inner scope that may write (a window with rights of its own) writes.
TEST_P(EscritaConsultaBanco, NoWayToATableWhileWritingIsNotAllowed) {
    auto* ds = new ClientDataSet(nullptr, u("cdsEmpresa"));
    std::unique_ptr<ClientDataSet> dono(ds);
    ds->setConnection(&c());
    ds->setCommandText(u("SELECT EmpresaID, NomeFantasia FROM Empresa ORDER BY EmpresaID"));
    ds->open();
    const QString nome = (*ds)[u("NomeFantasia")].asString();
    ClientDataSet memoria(nullptr, u("cdsMemoria"));
    memoria.addField(u("Nome"), FieldType::String, 20);
    memoria.createDataSet();
    const qint64 antes = empresas();
    {
        const EscritaPermitida consulta(false);
        const auto recusa = [&](const char* caminho, const std::function<void()>& f) {
            try {
                f();
                ADD_FAILURE() << caminho << ": not refused";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.message(), kNivelInsuficiente) << caminho;
            }
        };
        recusa("execute", [&] { c().execute(u("UPDATE Empresa SET NomeFantasia = 'x'")); });
        recusa("insert", [&] { c().execute(u("INSERT INTO Empresa (NomeFantasia) VALUES ('y')")); });
        recusa("edit", [&] { ds->edit(); });
        recusa("append", [&] { ds->append(); });
        recusa("delete", [&] { ds->remove(); });
        recusa("bulk", [&] { BulkInsert b(c(), u("Empresa"), {u("NomeFantasia")}); });
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Empresa")), antes);
        EXPECT_EQ((*ds)[u("NomeFantasia")].asString(), nome);
        EXPECT_FALSE(ds->isEditing());
        memoria.append();
        memoria[u("Nome")].setValue(u("livre"));
        memoria.post();
        EXPECT_EQ(memoria.recordCount(), 1);
        {
            const EscritaPermitida propria(true);
            c().execute(u("UPDATE Empresa SET NomeFantasia = NomeFantasia WHERE EmpresaID = :e"), {{u("e"), empresa}});
        }
        recusa("after the inner scope", [&] { c().execute(u("UPDATE Empresa SET NomeFantasia = 'x'")); });
    }
    c().execute(u("UPDATE Empresa SET NomeFantasia = NomeFantasia WHERE EmpresaID = :e"), {{u("e"), empresa}});
}

// A window whose module lives elsewhere: its own dataset, one of a module
// the window only shows (as the session's shared modules are), and two
// commands, one marked as writing.
struct JanelaSemNivel : QDialog {
    JanelaSemNivel(ClientDataSet* doModulo, bool semNivel) {
        setObjectName(u("frmSemNivel"));
        if (semNivel) access::semNivelProprio(this);
        propria = new ClientDataSet(this, u("cdsPropria"));
        propria->setConnection(doModulo->connection());
        propria->setCommandText(u("SELECT EmpresaID, NomeFantasia FROM Empresa ORDER BY EmpresaID"));
        propria->open();
        fonte = new DataSource(doModulo, this);
        auto* l = new QVBoxLayout(this);
        marcado = new QPushButton(u("&Gravar"), this);
        marcado->setObjectName(u("btnGravar"));
        ui::aoClicar(marcado, access::Tag::Nenhuma, [this] { renomeia(); });
        access::escreve(marcado);
        semMarca = new QPushButton(u("&Outro"), this);
        semMarca->setObjectName(u("btnOutro"));
        ui::aoClicar(semMarca, access::Tag::Nenhuma, [this] { renomeia(); });
        l->addWidget(marcado);
        l->addWidget(semMarca);
    }
    void renomeia() { propria->connection()->execute(u("UPDATE Empresa SET NomeFantasia = NomeFantasia || 'x'")); }
    ClientDataSet* propria;
    DataSource* fonte;
    QPushButton* marcado;
    QPushButton* semMarca;
};

TEST_P(EscritaConsultaBanco, AWindowWithoutLevelsOfItsOwnIsReadOnlyAtConsultationOnly) {
    ui::ScriptedMessages msgs;
    // The module outlives the windows that show it.
    ClientDataSet modulo(nullptr, u("cdsModulo"));
    modulo.setConnection(&c());
    modulo.setCommandText(u("SELECT EmpresaID, NomeFantasia FROM Empresa ORDER BY EmpresaID"));
    modulo.open();
    const auto nomes = [&] { return c().scalar(u("SELECT MIN(NomeFantasia) FROM Empresa")).toString(); };
    for (const bool semNivel : {true, false}) {
        for (const int nivel : {1, 2, 4}) {
            SCOPED_TRACE(QStringLiteral("%1 nível %2")
                             .arg(semNivel ? u("sem nível próprio") : u("com nível"))
                             .arg(nivel)
                             .toStdString());
            const QString antes = nomes();
            msgs.clear();
            {
                JanelaSemNivel w(&modulo, semNivel);
                AplicaControleAcesso(&w, test::direitosDaJanela("actSemNivel", "frmSemNivel", nivel));
                w.show();
                const bool consulta = nivel == 1;
                EXPECT_EQ(access::podeEscrever(&w), !consulta);
                EXPECT_EQ(modulo.readOnly(), consulta);
                EXPECT_EQ(w.propria->readOnly(), consulta);
                // The marked command is offered only where the user may write
                // (a window with levels of its own withholds by tags instead).
                EXPECT_EQ(w.marcado->isVisible(), !(consulta && semNivel));
                QTest::mouseClick(w.semMarca, Qt::LeftButton);
                EXPECT_EQ(nomes() == antes, consulta);
                EXPECT_EQ(msgs.saw(kNivelInsuficiente), consulta);
            }
            // The window gone, its lock goes with it.
            EXPECT_FALSE(modulo.readOnly());
            modulo.edit();
            modulo.cancel();
        }
    }
}

// A window with rights of its own, opened by a command of a window the user
// may only consult, writes through its own events, its closing included;
// the consultation window's command, once the other window is gone, still
// writes nothing.
TEST_P(EscritaConsultaBanco, AWindowWithRightsOfItsOwnOpenedFromAConsultationWindowWrites) {
    struct Filha : QDialog {
        explicit Filha(QWidget* mae) : QDialog(mae) { setObjectName(u("frmFilha")); }
        void closeEvent(QCloseEvent* e) override {
            test::dm->sqlConnMSSQL->execute(u("UPDATE Empresa SET NomeFantasia = 'Fechada' WHERE EmpresaID = :e"),
                                            {{u("e"), test::dm->EmpresaID}});
            QDialog::closeEvent(e);
        }
    };
    std::vector<access::DireitoItem> itens = test::direitosDaJanela("actMae", "frmMae", 1).itens();
    itens.push_back(test::direitosDaJanela("actFilha", "frmFilha", 4).itens().front());
    itens.back().ItemID = 2;
    const access::DireitosAcesso direitos(std::move(itens));
    ui::ScriptedMessages msgs;
    msgs.dialogs[u("frmFilha")] = [](QDialog* d) {
        d->close();
        return int(QDialog::Rejected);
    };
    QDialog mae;
    mae.setObjectName(u("frmMae"));
    auto* abre = new QPushButton(u("&Abrir"), &mae);
    abre->setObjectName(u("btnAbrir"));
    (new QVBoxLayout(&mae))->addWidget(abre);
    bool depois = false;
    ui::aoClicar(abre, access::Tag::Nenhuma, [&] {
        Filha filha(&mae);
        AplicaControleAcesso(&filha, direitos);
        ui::execModal(&filha);
        try {
            c().execute(u("UPDATE Empresa SET NomeFantasia = 'Mae' WHERE EmpresaID = :e"), {{u("e"), empresa}});
        } catch (const DatabaseError& e) {
            depois = e.message() == kNivelInsuficiente;
        }
    });
    AplicaControleAcesso(&mae, direitos);
    mae.show();
    ASSERT_FALSE(access::podeEscrever(&mae));
    QTest::mouseClick(abre, Qt::LeftButton);
    EXPECT_EQ(c().scalar(u("SELECT NomeFantasia FROM Empresa WHERE EmpresaID = :e"), {{u("e"), empresa}}).toString(),
              u("Fechada"));
    EXPECT_TRUE(depois);
    EXPECT_FALSE(msgs.saw(kNivelInsuficiente)) << msgs.texts().join(u(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EscritaConsultaBanco, ::testing::ValuesIn(test::testEngines()), test::engineParamName);

} // namespace

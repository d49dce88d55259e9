// A company logo stored as bytes that are no picture does not stop the
// reports that print it: each says so in a notice ("Atenção") and prints
// without the logo, as with no logo at all. The reports of several folders,
// each read through its own logo loader, against the same broken logo and,
// for contrast, a good one.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "people/relatorios/ufrmRelatorioColaboradoresAdmitidos.h"
#include "sementevarredura.h"
#include "session/udm.h"
#include "teams/equipes/ufrmRelatorioEquipe.h"
#include "teams/equipes/ufrmRelatorioEquipeRelatorio.h"
#include "testdb.h"
#include "texto.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace talvane;
using talvane::test::dm;

namespace {

QByteArray jpeg() {
    QImage img(300, 100, QImage::Format_RGB32);
    img.fill(QColor(200, 60, 40));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return b;
}

class LogotipoRelatorios : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<test::TestDatabase>(data::Engine::SQLite);
        empresa = db->createCompany(u("Matriz Logotipo"));
        const int usuario = test::semeiaVarredura(db->conn(), empresa);
        db->conn().forceClose();
        module = std::make_unique<test::InstalledModule>(db->settings());
        test::entraComTodosOsDireitos(empresa, usuario);
    }
    void TearDown() override { module.reset(); }

    void logotipo(const QByteArray& bytes) {
        dm->sqlConnMSSQL->execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"), {{u("l"), bytes}, {u("e"), empresa}});
    }
    QList<int> equipes() {
        QList<int> ids;
        data::SqlQuery q(dm->sqlConnMSSQL, u("SELECT EquipeID FROM Equipe WHERE EmpresaID = :e"));
        q.bind(u("e"), empresa);
        q.open();
        for (; !q.eof(); q.next()) ids << q.value(0).toInt();
        return ids;
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::InstalledModule> module;
    int empresa = 0;
};

} // namespace

TEST_F(LogotipoRelatorios, ABrokenLogoIsSaidAndEveryReportPrintsWithoutIt) {
    struct Caso {
        const char* nome;
        std::function<report::Document()> gera;
    };
    const std::vector<Caso> casos = {
        {"contatos (pessoas)", [] {
             return TfrmRelatorioColaboradoresAdmitidos::gera(dm->sessao, nullptr, 1).documento;
         }},
        {"equipes (equipes)", [this] {
             return TfrmRelatorioEquipeRelatorio::gera(dm->sessao, nullptr, equipes(), true).documento;
         }},
    };
    const QByteArray bom = jpeg();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Text, and a JPEG cut off after its first bytes.
        for (const QByteArray& quebrado : {QByteArray("isto nao e uma imagem"), bom.left(60)}) {
            logotipo(quebrado);
            ui::ScriptedMessages msgs;
            report::Document doc;
            EXPECT_NO_THROW(doc = c.gera());
            EXPECT_TRUE(msgs.saw(u("O logotipo da empresa não é uma imagem válida"))) << msgs.texts().join(u(" | ")).toStdString();
            for (const ui::RecordedMessage& m : msgs.recorded)
                if (m.kind == u("show")) {
                    EXPECT_NE(m.icon, ui::Icon::Error) << m.text.toStdString();
                    EXPECT_EQ(m.caption, u("Atenção")) << m.text.toStdString();
                }
            ASSERT_GT(doc.pageCount(), 0) << msgs.texts().join(u(" | ")).toStdString();
            EXPECT_EQ(doc.pictureCount(0), 0);
        }
        // A good logo: no notice, the logo on the first page.
        logotipo(bom);
        ui::ScriptedMessages msgs;
        const report::Document doc = c.gera();
        EXPECT_FALSE(msgs.saw(u("logotipo"))) << msgs.texts().join(u(" | ")).toStdString();
        ASSERT_GT(doc.pageCount(), 0);
        EXPECT_GT(doc.pictureCount(0), 0);
    }
}

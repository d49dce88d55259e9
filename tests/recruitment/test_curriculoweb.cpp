// The web CV report of one user, read by key on the loopback MariaDB, checked
// on the texts of its recorded pages.

#include "moduletest.h"
#include "webpeers.h"

#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "recruitment/candidatosweb/curriculoweb.h"
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "imagens.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>

using talvane::test::BancoWebTeste;
using talvane::test::RepositorioTeste;
using talvane::test::guardaArquivo;

using talvane::test::dm;

namespace {

// These helpers are plain functions, so the test runs without the web database and once, outside
// the engine-parameterised fixture below.
TEST(CurriculoWebTextos, CalculatedTexts) {
    using namespace talvane::recruitment;
    struct Caso { QString entrada, esperado; };
    // The break tag is matched whatever its letter case and dropped without a blank in its place,
    // so "Linha 1<br />Linha 2" becomes "Linha 1Linha 2". The report's "Perfil umPerfil dois"
    // below rests on the same rule.
    for (const Caso& c : QList<Caso>{{"Linha 1<br />Linha 2<BR />fim<Br />", "Linha 1Linha 2fim"}, {"sem", "sem"}})
        EXPECT_EQ(semQuebrasHtml(c.entrada), c.esperado);
    // The area code's hyphen becomes a blank and the one inside the number stays. A number that
    // has one hyphen or none before its last group must not be split, hence the second case
    // without any.
    EXPECT_EQ(telefoneRelatorio(QStringLiteral("11-3333-4444")), QStringLiteral("11 3333-4444"));
    EXPECT_EQ(telefoneRelatorio(QStringLiteral("33334444")), QStringLiteral("33334444"));
    // 1500-01-01 stands for "no date" in the web data and prints empty, just as a null value does;
    // a job's open end is stored this way below.
    EXPECT_EQ(dataRelatorio(QDate(1500, 1, 1)), QString());
    EXPECT_EQ(dataRelatorio(QVariant()), QString());
    EXPECT_EQ(dataRelatorio(QDate(2020, 3, 9)), QStringLiteral("09/03/2020"));
    EXPECT_EQ(simNao(1), QStringLiteral("Sim"));
    // Only 1 reads as "Sim" here; another number or a null answer falls to "Não", so an unanswered
    // question prints as a no.
    EXPECT_EQ(simNao(2), QStringLiteral("Não"));
    EXPECT_EQ(simNao(QVariant()), QStringLiteral("Não"));
}

// Joins two databases: the company's, reached through c() and dm->sessao, and the web one, reached
// through dm->sqlConnMySQL. Rows for a CV are planted in the second; the company's logo comes from
// the first.
class CurriculoWebTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        TALVANE_PRECISA_BANCO_WEB();
        SignedInCompanyTest::SetUp();
        web = std::make_unique<BancoWebTeste>();
        // The report reads through this shared connection, so it must point at the test's own
        // server before a test builds a CV.
        dm->sqlConnMySQL->setSettings(web->cliente());
        // Stays null where no repository is available; the photo test states that need itself, so
        // the other tests still run without one.
        if (RepositorioTeste::disponivel()) peers = std::make_unique<RepositorioTeste>();
    }
    void sql(const QString& s) { web->root().execute(s); }
    std::unique_ptr<BancoWebTeste> web;
    std::unique_ptr<RepositorioTeste> peers;
    talvane::ui::ScriptedMessages msgs;
};

TEST_P(CurriculoWebTest, ReportRulesOnTheRecordedPages) {
    // A second user with the opposite answer on travelling and another salary text; a query that
    // forgets the user's key would print them in Maria's CV.
    const int outro = web->usuario(QStringLiteral("Outro"), BancoWebTeste::Y);
    const int id = web->usuario(QStringLiteral("Maria"), BancoWebTeste::X);
    sql("INSERT INTO estado VALUES (1, 'São Paulo')");
    sql("INSERT INTO cidade VALUES (10, 'Campinas', 1)");
    sql(QStringLiteral("UPDATE usuario SET idEstado = 1, idCidade = 10, telefone = '19-3333-4444', "
                       "celular = '19-99999-8888', endereco = 'Rua A 1', bairro = 'Centro', cep = '13000-000', "
                       "dataNascimento = '1990-05-17', trabalharOutraCidade = 1, viajarPelaEmpresa = 0, "
                       "trabalharNasAreas = 1, pretencaoSalarial = 'A combinar' WHERE idUsuario = %1").arg(id));
    // The other user's answers must not leak into this CV.
    sql(QStringLiteral("UPDATE usuario SET pretencaoSalarial = 'R$ 99.999', viajarPelaEmpresa = 1 WHERE idUsuario = %1")
            .arg(outro));
    sql("INSERT INTO area VALUES (1, 'Tecnologia')");
    sql("INSERT INTO profissao VALUES (1, 'Analista', 1), (2, 'Programadora', 1), (3, 'Gerente', 1)");
    // Two of the three professions are desired. "Gerente" is left for the job history, so
    // "Analista, Programadora" and "Analista, Gerente" can each come from one source alone.
    sql(QStringLiteral("INSERT INTO usuario_profissao VALUES (%1, 1), (%1, 2)").arg(id));
    sql(QStringLiteral("INSERT INTO objetivoprofissional (Objetivo, PerfilProfissional, idUsuario) "
                       "VALUES ('Crescer', 'Perfil um<br />Perfil dois<BR />', %1)").arg(id));
    // The older job is inserted first, so plain insertion order would print Acme before Beta and
    // break the order check below.
    sql(QStringLiteral("INSERT INTO trajetoriaprofissional (idTrajetoria, empresa, inicio, termino, descricao, idUsuario) "
                       "VALUES (1, 'Acme', '2015-01-10', '2018-06-30', 'Antigo', %1), "
                       "(2, 'Beta', '2019-02-01', '1500-01-01', 'Atual<Br />emprego', %1)").arg(id));
    sql(QStringLiteral("INSERT INTO trajetoria_profissao (idProfissao, idUsuario, idTrajetoria) VALUES "
                       "(1, %1, 2), (3, %1, 2), (2, %1, 1)").arg(id));
    sql(QStringLiteral("INSERT INTO formacaoacademica (nome, nivel, ano, atuacao, idUsuario) VALUES "
                       "('USP', 'Superior', 2012, 'Computação', %1)").arg(id));

    talvane::recruitment::TfrmCandidatos frm(dm->sessao, nullptr);
    const auto doc = frm.relatorio(id);
    // The report opens the web connection for its own reading and must leave it closed; the same
    // holds when it throws, as the photo test checks.
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
    const QString texto = doc.allText();
    struct Regra { QString trecho; bool presente; };
    // Rows marked false matter as much as the others: they catch leftover tags, the empty-date
    // mark, the other user's salary and headings of sections without rows.
    const QList<Regra> regras = {
        {"Curriculum Vitae", true},
        {"Maria Teste", true},
        {"Campinas - São Paulo", true},
        {"19 3333-4444 / 19 99999-8888", true},    // only the first hyphen replaced
        {"17/05/1990", true},
        {"Analista, Programadora", true},          // desired professions joined
        {"Perfil umPerfil dois", true},            // "<br />" in any case removed
        {"<br", false}, {"<BR", false}, {"<Br", false},
        {"Atualemprego", true},
        {"Analista, Gerente", true},               // the job's professions
        {"01/01/1500", false},                     // no end date prints empty
        {"A combinar", true}, {"R$ 99.999", false},
        {"Formação Acadêmica", true},
        {"Treinamento Realizado", false},          // no rows, no heading
        {"Conhecimento Profissional", false},
        {"Página: 1 / 1", true},
    };
    for (const Regra& r : regras) {
        SCOPED_TRACE(r.trecho.toStdString());
        EXPECT_EQ(texto.contains(r.trecho), r.presente);
    }
    // Newest job first.
    EXPECT_LT(texto.indexOf(QStringLiteral("Beta")), texto.indexOf(QStringLiteral("Acme")));
    // Yes/no texts of this user.
    const QStringList pagina = doc.pageTexts(0);
    const int iViajar = pagina.indexOf(QStringLiteral("Aceitar Viajar pela empresa?"));
    // Stops here when the question is missing: indexOf would give -1, and the next line would then
    // compare the first text of the page.
    ASSERT_GE(iViajar, 0);
    // The answer is the text recorded right after its question. Maria has 0 and the other user 1,
    // so "Não" also shows whose row was read.
    EXPECT_EQ(pagina.value(iViajar + 1), QStringLiteral("Não"));

    // A user with no job history: the section is left out.
    const auto doc2 = frm.relatorio(outro);
    // The same window object has just printed Maria's CV, so this also shows that her sections do
    // not carry over into the next report.
    EXPECT_FALSE(doc2.allText().contains(QStringLiteral("Trajetória Profissional")));
    EXPECT_FALSE(doc2.allText().contains(QStringLiteral("Objetivo Profissional")));

    // The file mode writes into the per-user temporary folder.
    const QString pdf = frm.GeraPdfCurriculoWeb(id);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(pdf.startsWith(QCoreApplication::applicationDirPath()));
    guardaArquivo(pdf, QStringLiteral("curriculo-web"));
}

// Every page of a CV that runs over several pages is headed by the company's
// picture and the title; the preview's print job carries the CV's job title.
TEST_P(CurriculoWebTest, EveryPageIsHeadedByThePictureAndTheTitleAndTheJobIsNamed) {
    QImage figura(120, 40, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    QByteArray jpg;
    {
        // The buffer writes straight into jpg and ends with this block, so the bytes are complete
        // before they are bound to the update.
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        figura.save(&b, "JPEG");
    }
    c().execute(QStringLiteral("UPDATE Empresa SET Logotipo = :L WHERE EmpresaID = :E"),
                {{QStringLiteral("L"), jpg}, {QStringLiteral("E"), empresa}});
    const int id = web->usuario(QStringLiteral("Longa"), QVariant());
    // Forty jobs make the CV overflow one page. The first arg fills all three %1 with the job
    // number, the second puts the user's key into %2.
    for (int i = 1; i <= 40; ++i)
        sql(QStringLiteral("INSERT INTO trajetoriaprofissional (idTrajetoria, empresa, inicio, termino, descricao, idUsuario) "
                           "VALUES (%1, 'Empresa %1', '2000-01-01', '2001-01-01', 'Descrição da função número %1', %2)")
                .arg(i)
                .arg(id));
    talvane::recruitment::TfrmCandidatos frm(dm->sessao, nullptr);
    const auto doc = frm.relatorio(id);
    // With a single page the loop below would pass without proving that the heading is repeated.
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(doc.pageTexts(p).count(QStringLiteral("Curriculum Vitae")), 1);
        EXPECT_GE(doc.pictureCount(p), 1);
    }

    QString trabalho, titulo;
    // The printer belongs to the preview, so its job name is read while the dialog exists.
    // Answering Rejected closes the preview, and the call must still report success.
    msgs.dialogs[QStringLiteral("QPrintPreviewDialog")] = [&](QDialog* d) {
        trabalho = static_cast<QPrintPreviewDialog*>(d)->printer()->docName();
        titulo = d->windowTitle();
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(frm.ImprimeCurriculoWeb(id));
    EXPECT_EQ(titulo, QStringLiteral("Curriculum Vitae"));
    EXPECT_EQ(trabalho, QStringLiteral("QUELMARINTO - Curriculum Vitae"));
}

TEST_P(CurriculoWebTest, PhotoMissingPrintsTheDefaultPictureOrFailsAsAsked) {
    TALVANE_PRECISA_REPOSITORIO();
    const int id = web->usuario(QStringLiteral("Semfoto"), QVariant());
    // The row names a photo that this test stores nowhere, so fetching it fails; that differs from
    // a user who has no photo named.
    sql(QStringLiteral("UPDATE usuario SET foto = 'x.jpg' WHERE idUsuario = %1").arg(id));
    talvane::recruitment::TfrmCandidatos frm(dm->sessao, nullptr);
    EXPECT_EQ(frm.relatorio(id).pictureCount(0), 1);
    // The flag is on by default, as the report above shows by printing one picture. Switched off,
    // the same missing photo ends the report with an exception.
    frm.fotoPadraoEmFalha = false;
    EXPECT_THROW(frm.relatorio(id), std::runtime_error);
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
    // An unknown user: an error, nothing printed.
    EXPECT_TRUE(frm.GeraPdfCurriculoWeb(999999).isEmpty());
    // The PDF call reports an unknown user by a message and an empty path, not by an exception, so
    // a caller has to test the path.
    EXPECT_TRUE(msgs.saw(QStringLiteral("não encontrado")));
}

// Runs each TEST_P of this fixture once per engine in testEngines(); the engine-free text test
// above is not repeated.
INSTANTIATE_TEST_SUITE_P(Engines, CurriculoWebTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The contact list of active employees: who is listed (open row in any
// company, rejected left out), both variants (photo column, placeholder),
// the numbering in name order, the total, the empty-company message and the
// report as PDF read back.

#include "core/report/output.h"
#include "empresa_fixture.h"
#include "people/relatorios/relatorioContatos.h"
#include "people/relatorios/ufrmRelatorioColaboradoresAdmitidos.h"
#include "imagens.h"
#include "texto.h"
#include "moduletest.h"

#include <QDir>
#include <QProcess>

using namespace talvane;
using talvane::test::dm;

namespace {

class RelatorioContatos : public talvane::test::EmpresaTest {
protected:
    int pessoaCom(const QString& nome, bool aberta, bool rejeitada = false, int empresaVinculo = 0,
                  const QByteArray& foto = {}) {
        auto b = testdata::pessoa(c(), empresa).nome(nome).rejeitado(rejeitada).telefone(u("(11) 3333-0000"))
                     .celular(u("(11) 98888-0000")).email(nome.toLower() + u("@ex.com"));
        if (!foto.isEmpty()) b.com(QStringLiteral("Foto"), foto);
        const int id = int(b.cria());
        testdata::vinculo(c(), empresaVinculo ? empresaVinculo : empresa, id).admissao(QDate(2021, 3, 1))
            .rescisao(aberta ? QDate() : QDate(2022, 3, 1)).cria();
        c().close();
        return id;
    }
};

TEST_F(RelatorioContatos, QuemEntraNaListaENumeracao) {
    const int outra = int(testdata::empresa(c()).nome(u("Outra")).cria());
    pessoaCom(u("Carla"), true);
    pessoaCom(u("Ana"), true, false, outra);          // open row in another company only: listed
    pessoaCom(u("Bruno"), false);                      // former employee: not listed
    pessoaCom(u("Dora"), true, true);                  // rejected: not listed
    testdata::pessoa(c(), empresa).nome(u("Edu")).cria();   // candidate: not listed
    c().close();

    const auto linhas = people::contatosAdmitidos(c(), empresa, false);
    QStringList nomes;
    for (const auto& l : linhas) nomes << l.Nome;
    EXPECT_EQ(nomes, (QStringList{u("Ana"), u("Carla")}));

    for (int variante : {0, 1}) {
        SCOPED_TRACE(variante);
        msgs.clear();
        const auto w = TfrmRelatorioColaboradoresAdmitidos::gera(dm->sessao, nullptr, variante);
        ASSERT_TRUE(w.gerado);
        EXPECT_EQ(w.total, 2);
        const QStringList t = w.documento.pageTexts(0);
        EXPECT_TRUE(t.contains(u("Contatos")));
        EXPECT_EQ(t.contains(u("Foto")), variante == 0);
        EXPECT_EQ(w.documento.pictureCount(0), variante == 0 ? 2 : 0);   // no logo; one picture per person
        const int iAna = t.indexOf(u("Ana")), iCarla = t.indexOf(u("Carla"));
        ASSERT_GE(iAna, 0);
        ASSERT_GT(iCarla, iAna);
        EXPECT_EQ(t.value(iAna - 1), u("1"));
        EXPECT_EQ(t.value(iCarla - 1), u("2"));
        EXPECT_TRUE(t.contains(u("Total: 2")));
        EXPECT_TRUE(t.contains(u("ana@ex.com")));
        EXPECT_TRUE(msgs.saw(u("Adicione um logotipo")));
    }
}

// The list in the order a Portuguese reader gives the names: accents and
// case aside, lower case not after Z.
TEST_F(RelatorioContatos, NomesNaOrdemDoPortugues) {
    for (const char* n : {"Zeca Monteiro", "Úrsula Vieira", "Bruno Lima", "ana Castro", "Érica Nunes", "Álvaro Dias"})
        pessoaCom(QString::fromUtf8(n), true);
    const auto w = TfrmRelatorioColaboradoresAdmitidos::gera(dm->sessao, nullptr, 1);
    ASSERT_TRUE(w.gerado);
    const QStringList esperados{u("Álvaro Dias"), u("ana Castro"),    u("Bruno Lima"),
                                u("Érica Nunes"), u("Úrsula Vieira"), u("Zeca Monteiro")};
    QStringList impressos;
    for (int p = 0; p < w.documento.pageCount(); ++p)
        for (const QString& t : w.documento.pageTexts(p))
            if (esperados.contains(t)) impressos << t;
    EXPECT_EQ(impressos, esperados) << w.documento.allText().toStdString();
}

TEST_F(RelatorioContatos, FotoOuMarcadorEMuitasPaginas) {
    pessoaCom(u("Com Foto"), true, false, 0, jpeg(60, 80, Qt::red));
    pessoaCom(u("Sem Foto"), true);
    const auto linhas = people::contatosAdmitidos(c(), empresa, true);
    ASSERT_EQ(linhas.size(), 2u);
    const report::Document d = people::relatorioContatos(linhas, QImage(), true);
    // Both rows carry a picture: the photo and the placeholder.
    EXPECT_EQ(d.pictureCount(0), 2);

    // A long list: heads on every page, numbers running on, one total.
    std::vector<people::LinhaContato> muitas(60, people::LinhaContato{u("X"), {}, {}, {}, {}});
    const report::Document longo = people::relatorioContatos(muitas, QImage(), false);
    ASSERT_GT(longo.pageCount(), 1);
    for (int p = 0; p < longo.pageCount(); ++p) EXPECT_TRUE(longo.pageTexts(p).contains(u("Nome"))) << p;
    EXPECT_TRUE(longo.pageTexts(longo.pageCount() - 1).contains(u("60")));
    EXPECT_EQ(longo.allText().count(u("Total: ")), 1);
    EXPECT_FALSE(longo.pageTexts(0).contains(u("Total: 60")));
}

TEST_F(RelatorioContatos, SemAdmitidoAvisaENaoImprime) {
    pessoaCom(u("Antigo"), false);
    const auto w = TfrmRelatorioColaboradoresAdmitidos::gera(dm->sessao, nullptr, 1);
    EXPECT_FALSE(w.gerado);
    EXPECT_TRUE(msgs.saw(u("Necessário haver colaborador admitido.")));
}

TEST_F(RelatorioContatos, PdfLido) {
    pessoaCom(u("Zé Contato"), true);
    const auto w = TfrmRelatorioColaboradoresAdmitidos::gera(dm->sessao, nullptr, 0);
    ASSERT_TRUE(w.gerado);
    const QString pdf = QDir::temp().filePath(QStringLiteral("contatos_%1.pdf").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(report::writePdf(w.documento, pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u("Zé Contato")));
    EXPECT_TRUE(texto.contains(u("Total: 1")));
    talvane::test::guardaArquivo(pdf, u("contatos"));
    QFile::remove(pdf);
}

} // namespace

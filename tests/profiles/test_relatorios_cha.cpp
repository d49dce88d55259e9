// The printable sheets: the collection sheet of a group (through the
// catalogue window: the refusal without a group, the logo notice once, the PDF),
// the blank C.H.R form, and both sheets of a function (sections in order,
// specialist items indented under their item, the logo only for a company,
// an unknown kind refused); every page with the common footer.

#include "core/data/connection.h"
#include "controle.h"
#include "core/report/document.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/cha/udmCHA.h"
#include "profiles/cha/ufrmCHA.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/cha/ufrmRelatorioColetaCH.h"
#include "profiles/cha/ufrmRelatorioFuncaoCHA.h"
#include "profiles/cha/ufrmRelatorioPreenchimentoCHR.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// The x of the first text of page `p` equal to `t`; -1 when absent.
double xDe(const report::Document& d, const QString& t, int p = 0) {
    // Matches by containment, so a longer text that holds `t` counts too, and the first match on
    // the page wins. The -1 lies left of real positions, so a comparison means something only once
    // both texts are known to be printed.
    for (const auto& pt : d.placedTexts(p))
        if (pt.text.contains(t)) return pt.x;
    return -1;
}

// Texts of every page that are among `wanted`, in the order printed.
QStringList ordem(const report::Document& d, const QStringList& wanted) {
    // Compares whole texts, not parts. A text printed twice is listed twice, so comparing the
    // result with the wanted list proves the order and also that nothing is missing or repeated.
    QStringList r;
    for (int p = 0; p < d.pageCount(); ++p)
        for (const QString& t : d.pageTexts(p))
            for (const QString& w : wanted)
                if (t == w) r << w;
    return r;
}

// Shared helpers for the sheets: answering the options dialog, storing a logo, adding catalogue
// items and checking footers. Tests queue the target path in msgs.files before a sheet is made.
class RelatoriosCHATest : public talvane::test::SignedInCompanyTest {
protected:
    void TearDown() override {
        // Objects released with deleteLater wait for an event loop that the tests do not run.
        // Flushing them here destroys them while the session and database of the base fixture are
        // still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    void pdf() {
        // The handler is looked up by the dialog's name, and the cast relies on that name
        // belonging to TfrmOpcoesRelatorio. It is set once per test and still has to answer after
        // msgs.clear(), since the tests do not call pdf() again.
        msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
            static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
            return int(QDialog::Accepted);
        };
    }
    void logo(qint64 emp) {
        // A new QImage holds uninitialised pixels, hence the fill. The JPEG is written through the
        // buffer straight into the byte array, so no file is needed.
        QImage img(80, 30, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        QByteArray jpg;
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
        c().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"), {{u("l"), jpg}, {u("e"), emp}});
    }
    // Returns the new id, so specialist items and function links can point at it. Type "C" is
    // printed under Conhecimento and "H" under Habilidade.
    qint64 item(qint64 g, const QString& d, const char* tipo) {
        return testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), g).com(u("Descricao"), d)
            .com(u("Tipo"), QString::fromLatin1(tipo)).cria();
    }
    qint64 especialista(qint64 g, const QString& d) {
        // Hangs under a catalogue item through GenericoCHAID, not under the group, so its place on
        // the sheet follows from that item.
        return testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), g).com(u("Descricao"), d).cria();
    }
    void rodapes(const report::Document& d) {
        // Pages are indexed from 0 but printed from 1: index 0 of a two-page sheet must read
        // "Página: 1 / 2".
        for (int p = 0; p < d.pageCount(); ++p) {
            const QStringList t = d.pageTexts(p);
            EXPECT_TRUE(t.contains(u("Desenvolvido por: MORVWare"))) << p;
            EXPECT_TRUE(t.contains(u("Página: %1 / %2").arg(p + 1).arg(d.pageCount()))) << p;
        }
    }
    // Tests compare this with the complete list of recorded messages, so a changed word, a second
    // notice or an unrelated message all fail.
    const QString kLogo = u("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.\n\n"
                            "Para adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\n\n"
                            "Em caso de dúvidas entre em contato com o GrupoMORV.");
    ui::ScriptedMessages msgs;
    // The folder and its PDFs vanish with the fixture, which is why the sheets worth keeping go
    // through guardaArquivo first.
    QTemporaryDir dir;
};

TEST_P(RelatoriosCHATest, CollectionSheetOfTheCurrentGroup) {
    const qint64 g = testdata::linha(c(), u("GrupoCHA")).com(u("EmpresaID"), empresa).com(u("Nome"), u("Finanças")).cria();
    // A second group with an item of its own, to prove that the sheet holds the items of the
    // chosen group alone.
    const qint64 outro = testdata::linha(c(), u("GrupoCHA")).com(u("EmpresaID"), empresa).com(u("Nome"), u("Zeta")).cria();
    // Items and specialist items are added out of alphabetical order, Contabilidade before
    // Auditoria and Tributos before Custos, so the order expected below cannot come from
    // insertion.
    const qint64 contab = item(g, u("Contabilidade"), "C");
    especialista(contab, u("Tributos"));
    especialista(contab, u("Custos"));
    item(g, u("Auditoria"), "C");                  // no specialist items
    item(g, u("Excel"), "H");
    item(outro, u("Fora do grupo"), "C");

    // Through the window: a new group not saved yet has no sheet.
    pdf();
    auto* frm = new TfrmCHA(dm->sessao, nullptr, false, u("T"));
    frm->show();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovoGrupo"));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actRelatorioColeta"));
    // The list holds the refusal and nothing else, so the logo notice must not come up before a
    // group is known to exist.
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar um grupo.")});
    // Drops the unsaved group, so that the grid can move to a stored one.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actCancelarGrupo"));
    ASSERT_TRUE(talvane::test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgGrupo"), u("Finanças")));
    // The sheet is made for the dataset's current group, so this confirms that the click moved the
    // record and not just the highlight.
    ASSERT_EQ(test::controle<talvane::profiles::TdmCHA>(frm, "dmCHA")->cdsGrupo->fieldByName(u("Nome")).asString(),
              u("Finanças"));
    msgs.clear();
    const QString arquivo = dir.filePath(u("coleta.pdf"));
    msgs.files.enqueue(arquivo);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actRelatorioColeta"));
    EXPECT_EQ(msgs.texts(), QStringList{kLogo});             // once, and the sheet still prints
    EXPECT_TRUE(QFile::exists(arquivo));
    guardaArquivo(arquivo, u("cha-coleta"));
    frm->close();
    // The window was created without a parent, so nothing else would delete it.
    delete frm;

    // Same group, now with a logo and called directly instead of through the window: the notice
    // must be gone and one picture must take its place.
    logo(empresa);
    msgs.clear();
    msgs.files.enqueue(dir.filePath(u("coleta2.pdf")));
    const auto r = TfrmRelatorioColetaCH::gera(dm->sessao, nullptr, int(g));
    EXPECT_TRUE(msgs.texts().isEmpty());
    const report::Document& d = r.documento;
    // Fatal, because the checks that follow read page 0.
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.pictureCount(0), 1);
    const QStringList t = d.pageTexts(0);
    EXPECT_TRUE(t.contains(u("Coleta de C.H.")));
    EXPECT_TRUE(t.contains(u("Nome: _______________________________________________   Data: __/__/____")));
    EXPECT_TRUE(t.contains(u("Função:________________________________________________________________")));
    EXPECT_FALSE(t.contains(u("Fora do grupo")));
    EXPECT_EQ(ordem(d, {u("Conhecimento"), u("Auditoria"), u("Contabilidade"), u("Custos"), u("Tributos"), u("Habilidade"), u("Excel")}),
              (QStringList{u("Conhecimento"), u("Auditoria"), u("Contabilidade"), u("Custos"), u("Tributos"), u("Habilidade"), u("Excel")}));
    // Indentation is checked by position: the specialist item starts further right than its item.
    // The order check above has already shown that both are printed, so neither side is the -1 of
    // an absent text.
    EXPECT_GT(xDe(d, u("Custos")), xDe(d, u("Contabilidade")));
    rodapes(d);
}

TEST_P(RelatoriosCHATest, BlankFillInFormHasTwoPages) {
    pdf();
    msgs.files.enqueue(dir.filePath(u("chr.pdf")));
    const auto r = TfrmRelatorioPreenchimentoCHR::gera(dm->sessao, nullptr);
    EXPECT_EQ(msgs.texts(), QStringList{kLogo});
    const report::Document& d = r.documento;
    // Kept before the page count is asserted, so the PDF is there to look at when that check
    // fails.
    guardaArquivo(dir.filePath(u("chr.pdf")), u("cha-preenchimento-chr"));
    // Must stop the test on failure, as the next line reads the second page.
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList p1 = d.pageTexts(0), p2 = d.pageTexts(1);
    for (const char* s : {"Preenchimento de C.H.R", "Data: __/__/____", "Conhecimentos:", "Habilidades:",
                          "Nome Colaborador:________________________________________________", "Cargo:___________________________"})
        EXPECT_TRUE(p1.contains(u(s))) << s;
    for (const char* s : {"Responsabilidades:", "Outras informações:"}) EXPECT_TRUE(p2.contains(u(s))) << s;
    rodapes(d);
}

// Builds one function with a row for each section, plus a specialist item and a skill that are not
// linked to it, then makes its sheets by kind: 1 is the full sheet, 2 the responsibilities, and 3
// is refused.
TEST_P(RelatoriosCHATest, FunctionSheets) {
    const qint64 familia = testdata::familia(c(), empresa).nome(u("Administrativa")).cria();
    const qint64 f = testdata::funcao(c(), empresa, familia).nome(u("Analista Contábil")).com(u("Objetivo"), u("Fechar o balanço")).cria();
    const qint64 g = testdata::linha(c(), u("GrupoCHA")).com(u("EmpresaID"), empresa).com(u("Nome"), u("Finanças")).cria();
    const qint64 contab = item(g, u("Contabilidade"), "C");
    const qint64 custos = especialista(contab, u("Custos"));
    especialista(contab, u("Tributos"));                   // not chosen
    const qint64 direito = item(g, u("Direito"), "C");
    const qint64 excel = item(g, u("Excel"), "H");
    item(g, u("Oratória"), "H");                            // not required
    // Ties a catalogue item to the function and returns the id of the link. Inside the lambda,
    // item is the parameter and hides the fixture's helper of that name.
    auto liga = [&](qint64 item) {
        return testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), f).com(u("GenericoCHAID"), item).cria();
    };
    const qint64 l = liga(contab);
    liga(direito);
    liga(excel);
    // The chosen specialist item refers to the link row `l`, not to the function or the catalogue
    // item. Tributos gets no such row and must stay off the sheet.
    testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), l).com(u("EspecialistaCHAID"), custos).cria();
    // Covers the description tables, which share the function's key and differ in table and text
    // column. Tipo is set only when given: the contact rows need it, "E" for external and "I" for
    // internal.
    auto desc = [&](const char* tabela, const char* coluna, const char* texto, const char* tipo = nullptr) {
        auto r = testdata::linha(c(), u(tabela)).com(u("AreaAtividadeID"), f).com(u(coluna), u(texto));
        if (tipo) r.com(u("Tipo"), u(tipo));
        r.cria();
    };
    // Added in reverse of the expected print order, where Conciliar contas comes before Lançar
    // notas.
    desc("Atividade", "Atividade", "Lançar notas");
    desc("Atividade", "Atividade", "Conciliar contas");
    desc("AreaAtividadeResultadoE", "ResultadoEsperado", "Balanço em dia");
    desc("AreaAtividadeRecurso", "RecursoNecessario", "Sistema contábil");
    desc("AreaAtividadeDesafios", "PrincipaisDesafios", "Prazos curtos");
    desc("AreaAtividadeContato", "ContatoExigido", "Auditores", "E");
    desc("AreaAtividadeContato", "ContatoExigido", "Diretoria", "I");
    pdf();

    // A template family's function (EmpresaID 0): no logo and no notice.
    msgs.files.enqueue(dir.filePath(u("funcao.pdf")));
    {
        // The function row itself belongs to a company without a logo. It is the 0 in the last
        // argument that keeps both the picture and the notice away, as the same function with
        // `empresa` below brings the notice.
        const auto r = TfrmRelatorioFuncaoCHA::gera(dm->sessao, nullptr, int(f), 1, 0);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('\n').toStdString();
        const report::Document& d = r.documento;
        EXPECT_EQ(d.pictureCount(0), 0);
        const QStringList t = d.pageTexts(0);
        EXPECT_TRUE(t.contains(u("Relatório de Função")));
        EXPECT_TRUE(t.contains(u("Analista Contábil")));
        EXPECT_TRUE(t.contains(u("Fechar o balanço")));
        EXPECT_FALSE(t.contains(u("Administrativa")));       // the family is not printed
        const QStringList ordemEsperada{u("Conhecimento"), u("Contabilidade"), u("Custos"), u("Direito"), u("Habilidade"), u("Excel"),
                                        u("Responsabilidade"), u("Conciliar contas"), u("Lançar notas"), u("Resultado Esperado"),
                                        u("Balanço em dia"), u("Recurso Necessário"), u("Sistema contábil"), u("Principais Desafios"),
                                        u("Prazos curtos"), u("Contato Exigido Externo"), u("Auditores"), u("Contato Exigido Interno"),
                                        u("Diretoria")};
        // One comparison covers section order, the items under their sections, and external
        // contacts before internal ones.
        EXPECT_EQ(ordem(d, ordemEsperada), ordemEsperada);
        EXPECT_FALSE(d.allText().contains(u("Tributos")));
        EXPECT_FALSE(d.allText().contains(u("Oratória")));
        EXPECT_GT(xDe(d, u("Custos")), xDe(d, u("Contabilidade")));
        rodapes(d);
        guardaArquivo(dir.filePath(u("funcao.pdf")), u("cha-funcao"));
    }
    // A company's function: its logo, or the notice and no logo.
    msgs.files.enqueue(dir.filePath(u("resp.pdf")));
    {
        const auto r = TfrmRelatorioFuncaoCHA::gera(dm->sessao, nullptr, int(f), 2, empresa);
        EXPECT_EQ(msgs.texts(), QStringList{kLogo});
        const report::Document& d = r.documento;
        // Kind 2 carries over the activities under Responsabilidade and adds a closing section for
        // extra ones. The knowledge and skill sections are left out.
        const QStringList esperado{u("Responsabilidade"), u("Conciliar contas"), u("Lançar notas"), u("Responsabilidades Adicionais")};
        EXPECT_EQ(ordem(d, esperado), esperado);
        EXPECT_FALSE(d.allText().contains(u("Contabilidade")));
        guardaArquivo(dir.filePath(u("resp.pdf")), u("cha-responsabilidades"));
    }
    logo(empresa);
    // Clears the notice recorded by the previous sheet, otherwise the check for no messages would
    // fail. The path is queued afterwards.
    msgs.clear();
    msgs.files.enqueue(dir.filePath(u("funcao2.pdf")));
    {
        const auto r = TfrmRelatorioFuncaoCHA::gera(dm->sessao, nullptr, int(f), 1, empresa);
        EXPECT_TRUE(msgs.texts().isEmpty());
        EXPECT_EQ(r.documento.pictureCount(0), 1);
    }
    // Any other kind: refused, nothing made.
    {
        // No path is queued, since the refusal comes before a document is made. The message list
        // was empty after the previous sheet, so the refusal must be its single entry.
        const auto r = TfrmRelatorioFuncaoCHA::gera(dm->sessao, nullptr, int(f), 3, empresa);
        EXPECT_EQ(msgs.texts(), QStringList{u("Tipo de relatório de função inválido.")});
        EXPECT_EQ(r.documento.pageCount(), 0);
    }
}

// The suite name must match the fixture class. Each sheet test then runs once per engine, which
// also checks that the sort order and the accented texts agree between them.
INSTANTIATE_TEST_SUITE_P(Engines, RelatoriosCHATest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The job description sheet of a career-plan level and its level chooser:
// the cells and sections from the level's own choices, the empty texts,
// wrapping and page breaks, the refusals, and a sheet written to PDF from the
// chooser.

#include "core/report/document.h"
#include "controle.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/descricaocargo/descricaoCargo.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/descricaocargo/ufrmRelDescCargo.h"
#include "profiles/descricaocargo/ufrmSelectCargoFuncao.h"
#include "session/udm.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"
#include "teclado.h"

#include <QBuffer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::profiles;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// Fixture with one family and one position in the signed-in company. The helpers each insert rows
// and most return a key, so a test builds a level by chaining them: nivel and funcao first, liga
// to join the two, then responsabilidade, item with escolhe, or especialista with
// escolheEspecialista, which all hang on the key liga returned.
class DescricaoCargoTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        // The base class goes first because the rows below are written through its connection and
        // belong to its company.
        SignedInCompanyTest::SetUp();
        familia = testdata::familia(c(), empresa).nome(u("Tecnologia")).cria();
        cargo = testdata::cargo(c(), empresa, familia).nome(u("Analista de Sistemas")).codigo(u("2124-05")).cria();
    }
    void TearDown() override {
        // Widgets released with deleteLater wait for an event loop that a test does not run.
        // Delivering those events here destroys them while the session and connection of the base
        // class are still up; after the base tear-down they would outlive what they use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // ordem decides where the level stands among the levels of its position, with 1 first; it is
    // independent of the key, which follows the order of insertion.
    qint64 nivel(qint64 titulo, const QString& nome, int ordem) {
        return testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), titulo).com(u("Titulo"), nome)
            .com(u("Ordem"), ordem).cria();
    }
    // An empty objetivo is allowed. When there is one, the sheet prints it after the name, as in
    // "Desenvolvimento - Construir sistemas".
    qint64 funcao(const QString& nome, const QString& objetivo) {
        return testdata::funcao(c(), empresa, familia).nome(nome).com(u("Objetivo"), objetivo).cria();
    }
    // Joins a function to one level of a position. The same function can be joined to several
    // levels, and each join has its own key, so whatever is chosen under one key stays apart from
    // the choices of the other levels.
    qint64 liga(qint64 titulo, qint64 f, qint64 n) {
        return testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), titulo).com(u("AreaAtividadeID"), f)
            .com(u("TituloPlanoCarreiraID"), n).cria();
    }
    void responsabilidade(qint64 f, qint64 link, const QString& texto) {
        // The activity belongs to the function, and the second row marks it as chosen under the
        // link. The caller must pass a link that was made for the same function, since nothing
        // here compares the two.
        const qint64 a = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), f).com(u("Atividade"), texto).cria();
        testdata::linha(c(), u("TituloAreaAtividadeAtividade")).com(u("TituloAreaAtividadeID"), link)
            .com(u("AtividadeID"), a).cria();
    }
    // A catalogue item the function requires; returns the function's link to it.
    qint64 item(qint64 f, const QString& desc, const char* tipo) {
        // tipo sorts the item into a section of the sheet: the tests use "C" for what is printed
        // as knowledge and "H" for what is printed as a skill.
        const qint64 g = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("Descricao"), desc)
                             .com(u("Tipo"), QString::fromLatin1(tipo)).cria();
        return testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), f).com(u("GenericoCHAID"), g).cria();
    }
    // itemFuncao is the key that item returned, which is the function's link and not the key of
    // the catalogue row.
    void escolhe(qint64 link, qint64 itemFuncao) {
        testdata::linha(c(), u("TAAAACHAGenerico")).com(u("TituloAreaAtividadeID"), link)
            .com(u("AreaAtividadeCHAGenericoID"), itemFuncao).cria();
    }
    // A specialist item under the function's knowledge link; returns the function's link to it.
    qint64 especialista(qint64 itemFuncao, const QString& desc) {
        // item hands back the link alone, so the catalogue key is read again from it: the
        // specialist row refers to the catalogue item, while the row after it refers to the
        // function's link.
        const qint64 g = chave(u("SELECT GenericoCHAID FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeCHAGenericoID = %1")
                                   .arg(itemFuncao));
        const qint64 e = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), g)
                             .com(u("Descricao"), desc).cria();
        return testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), itemFuncao)
            .com(u("EspecialistaCHAID"), e).cria();
    }
    // Independent of escolhe: a level can have a specialist without the knowledge item above it
    // being chosen there, which the first test uses for Auditoria.
    void escolheEspecialista(qint64 link, qint64 espFuncao) {
        testdata::linha(c(), u("TAAAACHAEspecialista")).com(u("TituloAreaAtividadeID"), link)
            .com(u("AreaAtividadeCHAEspecialistaID"), espFuncao).cria();
    }
    // Takes the first key of the result, so the query must find at least one row; front() on an
    // empty list is undefined.
    qint64 chave(const QString& sql) { return testdata::chaves(c(), sql).front(); }
    // Stores a small plain JPEG as the company's logo. Tests that expect TfrmRelDescCargo::gera to
    // produce a sheet call this first, because without a logo it stops at a notice.
    void logo() {
        QImage img(80, 30, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        QByteArray jpg;
        QBuffer b(&jpg);
        // The buffer writes straight into jpg, so the encoded bytes are there as soon as save
        // returns and can be bound as the column's value.
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
        c().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"), {{u("l"), jpg}, {u("e"), empresa}});
    }
    // Scripts the two questions asked on the way to a file: the options dialog is accepted with
    // PDF as destination, and the path is queued as the answer to the file question. It has to run
    // before the code that asks them.
    void pdf(const QString& caminho) {
        msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
            static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
            return int(QDialog::Accepted);
        };
        msgs.files.enqueue(caminho);
    }
    // The texts of every page in order, pages joined.
    static QStringList textos(const report::Document& d) {
        QStringList t;
        for (int p = 0; p < d.pageCount(); ++p) t += d.pageTexts(p);
        return t;
    }
    // The text printed right after `texto` (the next cell or line).
    static QString depois(const QStringList& t, const QString& texto, int n = 1) {
        // Looks for a whole text, not a part of one, and takes its first occurrence, so the
        // leading space of a cell counts. With n = 2 it steps over a bullet to reach the text
        // behind it. A missing text, or one too near the end, gives the marker, which makes the
        // comparison fail with a readable value instead of reading out of range.
        const qsizetype i = t.indexOf(texto);
        return i >= 0 && i + n < t.size() ? t[i + n] : QStringLiteral("<ausente>");
    }

    ui::ScriptedMessages msgs;
    // The directory and the PDFs written into it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    qint64 familia = 0, cargo = 0;
};

TEST_P(DescricaoCargoTest, SheetOfALevelFromItsOwnChoices) {
    logo();
    // The level that gets printed is second in order and the other level first, so a reader that
    // took the position's first level instead of the requested key would print the wrong choices.
    const qint64 n1 = nivel(cargo, u("Analista I"), 2), n2 = nivel(cargo, u("Analista II"), 1);
    const qint64 dev = funcao(u("Desenvolvimento"), u("Construir sistemas"));
    const qint64 sup = funcao(u("Suporte"), u("Atender usuários"));
    // l1 and l2 join the same function to different levels. Anything attached to l2 is there to be
    // absent from the sheet of n1.
    const qint64 l1 = liga(cargo, dev, n1), l1b = liga(cargo, sup, n1), l2 = liga(cargo, dev, n2);
    responsabilidade(dev, l1, u("Programar"));
    responsabilidade(sup, l1b, u("Atender chamados"));
    responsabilidade(dev, l2, u("Liderar o time"));   // another level's choice

    // Contabilidade has a specialist chosen at this level: section 3.
    // Auditoria's specialist is chosen only at the other level: it stays in section 2.
    const qint64 contab = item(dev, u("Contabilidade"), "C"), audit = item(dev, u("Auditoria"), "C");
    escolhe(l1, contab);
    escolhe(l1, audit);
    escolhe(l1, item(dev, u("Comunicação"), "H"));
    // Both specialists sit under one knowledge item and are inserted as Tributos, Custos; the
    // sheet is expected to join them in one text in alphabetical order, "Custos - Tributos".
    escolheEspecialista(l1, especialista(contab, u("Tributos")));
    escolheEspecialista(l1, especialista(contab, u("Custos")));
    escolheEspecialista(l2, especialista(audit, u("Auditoria fiscal")));

    const qint64 cat = testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Superior")).cria();
    testdata::linha(c(), u("TituloPlanoCarreiraInstrucao")).com(u("TituloPlanoCarreiraID"), n1).com(u("CategoriaID"), cat)
        .com(u("Status"), u("Completo")).cria();
    const qint64 exp = testdata::linha(c(), u("BaseExperiencia")).com(u("EmpresaID"), empresa)
                           .com(u("Experiencia"), u("Dois anos em TI")).cria();
    testdata::linha(c(), u("TituloPlanoCarreiraBE")).com(u("TituloPlanoCarreiraID"), n1).com(u("BaseExperienciaID"), exp).cria();
    // The teams are inserted against the alphabet, so the expected "Atendimento/Infra/Sistemas"
    // shows that the cell is sorted and does not follow the keys.
    for (const char* eq : {"Sistemas", "Infra", "Atendimento"}) {
        const qint64 e = testdata::equipe(c(), empresa).nome(u(eq)).cria();
        testdata::linha(c(), u("EquipeTitulo")).com(u("EquipeID"), e).com(u("TituloID"), cargo).cria();
    }
    const qint64 gerente = testdata::cargo(c(), empresa, familia).nome(u("Gerente")).cria();
    const qint64 coord = testdata::cargo(c(), empresa, familia).nome(u("Coordenador")).cria();
    // Gerente is inserted before Coordenador for the same reason: the cell must read "Coordenador,
    // Gerente".
    for (qint64 t : {gerente, coord})
        testdata::linha(c(), u("TituloReporte")).com(u("TituloID"), cargo).com(u("TituloIDReporte"), t).cria();

    pdf(dir.filePath(u("descricao.pdf")));
    const auto frm = TfrmRelDescCargo::gera(dm->sessao, nullptr, int(n1));
    const QStringList t = textos(frm.documento);
    // If generation was refused there are no texts at all; stopping here with the collected
    // messages shows the cause instead of a long row of failed cells.
    ASSERT_FALSE(t.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();

    EXPECT_TRUE(t.contains(u("DESCRIÇÃO DE CARGO")));
    // The texts come out row by row, captions before values, so the neighbour of a cell is the
    // next column and not the value below it. That is why the superiors, and not the code, follow
    // the C.B.O. caption.
    EXPECT_EQ(depois(t, u(" Analista de Sistemas")), u(" Atendimento/Infra/Sistemas"));
    EXPECT_EQ(depois(t, u(" C.B.O.")), u(" Coordenador, Gerente"));
    EXPECT_EQ(depois(t, u(" Coordenador, Gerente")), u(" 2124-05")) << "the code goes under C.B.O.";
    EXPECT_TRUE(t.contains(u(" Desenvolvimento - Construir sistemas"))) << "the level's first function heads the sheet";
    // The level's chosen responsibilities, ordered, each with its bullet.
    EXPECT_EQ(depois(t, u(" Atender chamados"), 1), u(" ●"));
    // The first bullet of the sheet must lead to "Atender chamados", although "Programar" was
    // inserted first: the responsibilities of both functions are merged and sorted by text.
    EXPECT_EQ(depois(t, u(" ●"), 1), u(" Atender chamados"));
    EXPECT_TRUE(t.contains(u(" Programar")));
    EXPECT_FALSE(t.contains(u(" Liderar o time")));

    // Collects what is printed between two captions, without bullets and blank cells. For section
    // 1 the texts " ●" and " Superior - Completo" give a list of one. If either caption is missing
    // the list is empty, because a missing start is tested and a missing end gives -1, which stops
    // the loop at once.
    auto secao = [&](const QString& titulo, const QString& proxima) {
        QStringList itens;
        const qsizetype de = t.indexOf(titulo), ate = t.indexOf(proxima);
        for (qsizetype i = de + 1; de >= 0 && i < ate; ++i)
            if (t[i] != u(" ●") && !t[i].isEmpty()) itens << t[i];
        return itens;
    };
    EXPECT_EQ(secao(u(" 1  -  Grau de Instrução"), u(" 2  -  Conhecimentos")), QStringList{u(" Superior - Completo")});
    EXPECT_EQ(secao(u(" 2  -  Conhecimentos"), u(" 3  -  Conhecimentos Especialistas")), QStringList{u(" Auditoria")});
    const QStringList s3 = secao(u(" 3  -  Conhecimentos Especialistas"), u(" 4  -  Habilidades"));
    ASSERT_EQ(s3.size(), 2) << s3.join(u("|")).toStdString();
    EXPECT_EQ(s3[0], u(" Contabilidade"));
    // Indentation is trimmed and the end left open, so the check fixes the order and the separator
    // of the specialists but not the padding around them.
    EXPECT_TRUE(s3[1].trimmed().startsWith(u("Custos - Tributos"))) << s3[1].toStdString();
    EXPECT_EQ(secao(u(" 4  -  Habilidades"), u(" 5  -  Experiências de trabalho")), QStringList{u(" Comunicação")});
    EXPECT_EQ(secao(u(" 5  -  Experiências de trabalho"), u(" 6  -  Treinamento Pertinente")),
              QStringList{u(" Dois anos em TI")});
    // No training row was inserted, so a section without data prints its empty text even when the
    // other sections are filled.
    EXPECT_EQ(secao(u(" 6  -  Treinamento Pertinente"), u(" Data da Emissão")), QStringList{u(" Nenhum")});
    // No revision yet.
    EXPECT_EQ(depois(t, u(" Data da Revisão")), u(" - "));
    // The caption without a leading space is a different text from " Data da Revisão", and the
    // whole-text search keeps the two apart. A position with no revision stored is numbered 00.
    EXPECT_EQ(depois(t, u("Revisão")), u("00"));
    EXPECT_EQ(depois(t, u(" Data da Emissão")), QDate::currentDate().toString(u("dd/MM/yyyy")));
    EXPECT_TRUE(t.contains(u(" Aprovação")));

    // The PDF the user chose holds the sheet.
    QProcess p;
    // Needs the pdftotext program on the path. The last argument "-" sends the text to standard
    // output, and -layout keeps cells of one row side by side.
    p.start(u("pdftotext"), {u("-layout"), dir.filePath(u("descricao.pdf")), u("-")});
    // False both when the program cannot be started and when it takes longer than thirty seconds,
    // so the test ends here before reading any output.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u("DESCRIÇÃO DE CARGO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("Atendimento/Infra/Sistemas")));
    guardaArquivo(dir.filePath(u("descricao.pdf")), u("descricao-cargo"));
}

// Calls the reader and the layout directly instead of going through gera, so no dialog is involved
// and the issue date is an argument that can be checked against a fixed text. The logo passed in
// is a null image, which the layout accepts.
TEST_P(DescricaoCargoTest, EmptyLevelPrintsTheEmptyTextsAndRevisionData) {
    logo();
    // The revision is stored on the position, not on the level. The time of 10:00 must vanish in
    // print, leaving 29/02/2024.
    c().execute(u("UPDATE Titulo SET Revisao = '03', DataUltimaRevisao = :d WHERE TituloID = :t"),
                {{u("d"), QDateTime(QDate(2024, 2, 29), QTime(10, 0))}, {u("t"), cargo}});
    const qint64 n = nivel(cargo, u("Único"), 1);
    const DescricaoCargo d = leDescricaoCargo(c(), empresa, int(n));
    const report::Document doc = relatorioDescricaoCargo(d, QImage(), QDate(2026, 12, 15));
    const QStringList t = textos(doc);
    EXPECT_EQ(depois(t, u(" Analista de Sistemas")), u(" - ")) << "no department";
    EXPECT_EQ(depois(t, u(" C.B.O.")), u(" ")) << "reports to nobody";
    // The empty texts differ in gender and in the final full stop from one section to the next,
    // and the comparison is exact, so changing one of them in the layout must be matched here.
    for (const auto& [titulo, vazio] : std::vector<std::pair<const char*, const char*>>{
             {" 1  -  Grau de Instrução", " Nenhuma."},
             {" 2  -  Conhecimentos", " Nenhuma."},
             {" 3  -  Conhecimentos Especialistas", " Nenhum."},
             {" 4  -  Habilidades", " Nenhuma"},
             {" 5  -  Experiências de trabalho", " Nenhuma"},
             {" 6  -  Treinamento Pertinente", " Nenhum"}}) {
        // An empty section still prints its bullet: one step after the caption is the bullet, two
        // steps after it the empty text.
        EXPECT_EQ(depois(t, u(titulo), 1), u(" ●")) << titulo;
        EXPECT_EQ(depois(t, u(titulo), 2), u(vazio)) << titulo;
    }
    EXPECT_EQ(depois(t, u(" Data da Emissão")), u("15/12/2026"));
    EXPECT_EQ(depois(t, u(" Data da Revisão")), u("29/02/2024"));
    EXPECT_EQ(depois(t, u("Revisão")), u("03"));

    // A level of another company reads as nothing.
    const qint64 famOutra = testdata::familia(c(), outra).cria();
    // The level exists and its key is valid, but the position belongs to the other company.
    // Reading it with this company's key must report not found and leave the position's name
    // empty.
    const qint64 nOutra = nivel(testdata::cargo(c(), outra, famOutra).nome(u("Segredo")).cria(), u("X"), 1);
    const DescricaoCargo alheio = leDescricaoCargo(c(), empresa, int(nOutra));
    EXPECT_FALSE(alheio.encontrado);
    EXPECT_TRUE(alheio.Cargo.isEmpty());
}

TEST_P(DescricaoCargoTest, LongResponsibilitiesWrapWithoutBulletAndBreakPages) {
    const qint64 n = nivel(cargo, u("Pleno"), 1);
    const qint64 f = funcao(u("Desenvolvimento"), QString());
    const qint64 l = liga(cargo, f, n);
    // Long enough to need at least two lines. The numbers filled in run from 10 to 69, all two
    // digits wide, so sorting by text gives the same order as sorting by number.
    const QString longa = u("Responsabilidade de número %1 que descreve com muitas palavras o que se espera do ocupante "
                            "deste cargo no dia a dia, longa o bastante para ocupar mais de uma linha do texto");
    // Sixty responsibilities of two lines or more make at least 120 lines, which is what pushes
    // the sheet over several pages.
    for (int i = 10; i < 70; ++i) responsabilidade(f, l, longa.arg(i));
    const report::Document doc = relatorioDescricaoCargo(leDescricaoCargo(c(), empresa, int(n)), QImage(), QDate(2026, 1, 2));
    ASSERT_GE(doc.pageCount(), 3);

    // The expected lines come from the wrapping function itself, so the test does not depend on
    // where exactly the text breaks, just on there being a second line.
    const QStringList linhas = quebraDescricaoCargo(longa.arg(10));
    ASSERT_GE(linhas.size(), 2);
    const QStringList t = textos(doc);
    const qsizetype i = t.indexOf(u(" ") + linhas[0]);
    // At least 1 rather than 0, because the bullet is read from the text before this one.
    ASSERT_GE(i, 1);
    EXPECT_EQ(t[i - 1], u(" ●"));
    EXPECT_EQ(t[i + 1], u(" ") + linhas[1]) << "the continuation has no bullet cell";

    // Every page ends above the bottom margin and a box is closed before each break.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::PlacedText& pt : doc.placedTexts(p)) EXPECT_LT(pt.y, 29.7 - 1.0 + 1e-6) << p;
    // The approval block closes the sheet, so after the page breaks it has to turn up on the last
    // page.
    EXPECT_TRUE(doc.pageTexts(doc.pageCount() - 1).contains(u(" Aprovação")));
}

TEST_P(DescricaoCargoTest, RefusalsLeaveNoSheet) {
    // A level key of 0.
    {
        // No dialog answer is scripted here: the key is refused before any question about the
        // destination.
        const auto frm = TfrmRelDescCargo::gera(dm->sessao, nullptr, 0);
        EXPECT_TRUE(msgs.saw(u("Bug: PlanoID=0")));
        EXPECT_EQ(frm.documento.pageCount(), 0);
    }
    // A company without logo: the notice and nothing else.
    msgs.clear();
    const qint64 n = nivel(cargo, u("Júnior"), 1);
    // The answers that would lead to a file are set on purpose. With them in place, the missing
    // x.pdf at the end shows that the refusal came first.
    pdf(dir.filePath(u("x.pdf")));
    const auto frm = TfrmRelDescCargo::gera(dm->sessao, nullptr, int(n));
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa"))) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(frm.documento.pageCount(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(u("x.pdf"))));
}

TEST_P(DescricaoCargoTest, ChooserListsTheFunctionsLevelsOfShownPositions) {
    logo();
    const qint64 f = funcao(u("Desenvolvimento"), u("Construir"));
    const qint64 sem = funcao(u("Sem cargo"), QString());

    // A function no position uses: the message, no chooser.
    msgs.dialogs[u("frmSelectCargoFuncao")] = [](QDialog*) { ADD_FAILURE() << "chooser opened"; return 0; };
    // The dialog script just above fails the test if the chooser opens, so this call may do no
    // more than show the message.
    AbreRelatorioFuncaoISO(dm->sessao, nullptr, int(sem));
    EXPECT_TRUE(msgs.saw(u("Essa função ainda não pertence a nenhum cargo.")));

    const qint64 jr = nivel(cargo, u("Júnior"), 3), pl = nivel(cargo, u("Pleno"), 2), sr = nivel(cargo, u("Sênior"), 1);
    // Keys were given out as Júnior, Pleno, Sênior and the links are made as Sênior, Júnior,
    // Pleno. Neither matches the expected list Sênior, Pleno, Júnior, which can then come from the
    // level order alone.
    for (qint64 n : {sr, jr, pl}) liga(cargo, f, n);
    // This position is marked hidden, yet its level is linked to the same function. It would be a
    // fourth row, so the count of three below shows that it is left out.
    const qint64 oculto = testdata::cargo(c(), empresa, familia).nome(u("Antigo")).com(u("Ocultar"), true).cria();
    liga(oculto, f, nivel(oculto, u("Antigo I"), 1));

    msgs.clear();
    // The script that fails on opening has served its purpose and is removed. The chooser is now
    // built directly, so that its controls can be read and clicked.
    msgs.dialogs.remove(u("frmSelectCargoFuncao"));
    TfrmSelectCargoFuncao frm(dm->sessao, nullptr, int(f));
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdPlano")->rowCount(), 3);
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdPlano")->item(0, 0)->text(), u("Sênior"));
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdPlano")->item(2, 0)->text(), u("Júnior"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblFuncao")->text(), u("Desenvolvimento"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblCargo")->text(), u("Analista de Sistemas"));

    // "Gerar Relatório" on the second row prints that level to the chosen file.
    frm.show();
    clicaCelula(test::controle<QTableWidget>(frm, "grdPlano"),
                test::controle<QTableWidget>(frm, "grdPlano")->model()->index(1, 0));
    // The click on the second row must select the key of Pleno, whose order is 2; the form answers
    // with the level's key and not with the row number.
    EXPECT_EQ(frm.planoAtual(), int(pl));
    const QString caminho = dir.filePath(u("pleno.pdf"));
    pdf(caminho);
    // The button runs the same generation as the first test, so it depends on the logo stored at
    // the start and on the answers scripted just before.
    talvane::test::clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    EXPECT_TRUE(QFile::exists(caminho)) << msgs.texts().join(u(" | ")).toStdString();
}

// Runs the whole suite once for each engine that testEngines returns, with the engine's name in
// the test name.
INSTANTIATE_TEST_SUITE_P(Engines, DescricaoCargoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

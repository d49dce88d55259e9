// The knowledge, skill and responsibility compatibility report: the picker's
// list and search, the percentages (specialist units, skills, an empty part),
// whose holdings tick an item, one block per function whatever its number of
// profile rows, the option colours at 50,00 and 50,01, courses, and the
// report through the picker's button.

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "profiles/compatibilidade/relatorioCompatibilidadeCHR.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadeCHR.h"
#include "schemacheck.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;
using talvane::test::CompanyTest;
using talvane::test::EngineTest;

using talvane::test::retrato;

namespace {

// Measures how much of what a function asks for is held by the employee who performs it, and how
// that is printed. The fixture's helpers build a chain of rows: employee, function, required
// items, their specialist parts, and the employee's holdings. dadosCompatibilidadeCHR turns these
// into DadosCHR, with one entry per function, and relatorioCompatibilidadeCHR lays that out as a
// document; the picker window ends with the same two kinds of result. One test fills DadosCHR by
// hand, so the colours are checked without seeded percentages. The connection is shared through
// the session, which must be set up before the window or data module is made.
const QStringList kFFFF{"Fundamental", "", "Fundamental", "", "", "Fundamental", "Fundamental", ""};

using talvane::test::corDe;

// Builds its own session instead of using a signed-in one, so both the window and TdmVorstum work
// on the connection of the engine under test.
class CompatibilidadeCHR : public CompanyTest<EngineTest> {
protected:
    // The session keeps a pointer to the fixture's connection, so the base class must have run
    // before it is taken.
    void SetUp() override {
        CompanyTest<EngineTest>::SetUp();
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
        familia = int(testdata::familia(c(), empresa).cria());
    }
    // An employee with an employment that has no end date. The analysis can be left out to get
    // someone who is employed but has nothing to be scored with.
    int ativo(const QString& nome, bool analise = true) {
        const int p = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        testdata::vinculo(c(), empresa, p).cria();
        if (analise)
            testdata::analise(c(), empresa, p).fatores("5", "-3", "2", "-1")
                .realizadaEm(QDateTime(QDate(2023, 1, 1), QTime(9, 0))).cria();
        return p;
    }
    // Makes a function with the given number of profile rows; only the first gets options. Option
    // 1 repeats exactly the factors that ativo stores, and option 2 lies on the opposite side for
    // every factor, so the two scores are far from alike.
    int funcao(const QString& nome, int perfis) {
        const int f = int(testdata::funcao(c(), empresa, familia).nome(nome).cria());
        for (int k = 0; k < perfis; ++k) {
            // The words come in pairs, one pair for each of A, C, E and R, positive side first:
            // here the positive side counts for A, C and R, and the negative one for E.
            const int perf = int(testdata::perfilIdeal(c(), empresa, familia, f).classes(kFFFF).cria());
            if (k == 0) {
                testdata::opcaoPerfil(c(), perf, 1).fatores(5, -3, 2, -1).cria();
                testdata::opcaoPerfil(c(), perf, 2).fatores(-20, 20, -20, 20).cria();
            }
        }
        return f;
    }
    // Records that the employee performs the function in this company; the report finds its
    // functions through these rows.
    void exerce(int p, int f) {
        testdata::linha(c(), u("ColaboradorArea")).com(u("ColaboradorID"), p).com(u("EmpresaID"), empresa)
            .com(u("AreaAtividadeID"), f).cria();
    }
    // A catalogue item linked to the function; returns (item, link).
    std::pair<qint64, qint64> requer(int f, const QString& desc, const char* tipo) {
        // The type decides the section the item counts in: C for knowledge, H for skill.
        const qint64 g = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("Descricao"), desc)
                             .com(u("Tipo"), QString::fromLatin1(tipo)).cria();
        const qint64 l = testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), f)
                             .com(u("GenericoCHAID"), g).cria();
        return {g, l};
    }
    // Needs both keys that requer returns: the specialist part belongs to the catalogue item,
    // while its requirement belongs to the link between function and item.
    qint64 requerEspecialista(qint64 item, qint64 link, const QString& desc) {
        const qint64 e = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), item)
                             .com(u("Descricao"), desc).cria();
        testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), link)
            .com(u("EspecialistaCHAID"), e).cria();
        return e;
    }
    // Specialist holdings hang from the holding row and not from the employee, so whose they are
    // can only be told through that row.
    qint64 possui(int p, qint64 item, std::initializer_list<qint64> especialistas = {}) {
        const qint64 h = testdata::linha(c(), u("ColaboradorCHAGenerico")).com(u("ColaboradorID"), p).com(u("GenericoCHAID"), item).cria();
        for (qint64 e : especialistas)
            testdata::linha(c(), u("ColaboradorCHAEspecialista")).com(u("ColaboradorCHAGenericoID"), h)
                .com(u("EspecialistaCHAID"), e).cria();
        return h;
    }
    Sessao sessao;
    int familia = 0;
};

TEST_P(CompatibilidadeCHR, PercentagesTicksAndOneBlockPerFunction) {
    const int p = ativo(u("Paula"));
    const int outro = ativo(u("Quirino"));
    const int f = funcao(u("Analista"), 2);            // two profile rows: still one block
    // Performed by Paula but without an ideal profile, so it must not get a block.
    const int semPerfil = int(testdata::funcao(c(), empresa, familia).nome(u("Sem Perfil")).cria());
    exerce(p, f);
    exerce(p, semPerfil);
    exerce(outro, f);
    // Knowledge counts four units: Contabilidade, its parts Custos and Tributos, and Direito.
    // Paula holds Contabilidade and Custos, so 2 / 4 gives 50,00 %.
    const auto [k1, l1] = requer(f, u("Contabilidade"), "C");
    const qint64 s1 = requerEspecialista(k1, l1, u("Custos"));
    const qint64 s2 = requerEspecialista(k1, l1, u("Tributos"));
    requer(f, u("Direito"), "C");
    possui(p, k1, {s1});
    possui(outro, k1, {s2});                               // another employee's specialist holding
    std::vector<qint64> hs;
    // Three skills without parts, of which the first two are held: 2 / 3 gives 66,67 %.
    for (const char* h : {"Excel", "Liderança", "Oratória"}) hs.push_back(requer(f, u(h), "H").first);
    possui(p, hs[0]);
    possui(p, hs[1]);
    testdata::linha(c(), u("ColaboradorCursos")).com(u("ColaboradorID"), p).com(u("Titulo"), u("Gestão de Custos"))
        .com(u("Situacao"), u("Concluído")).com(u("CargaHoraria"), 40).cria();

    TdmVorstum vorstum(sessao);
    const DadosCHR d = dadosCompatibilidadeCHR(c(), vorstum, int(empresa), p, true);
    ASSERT_EQ(d.funcoes.size(), 1u);
    const FuncaoCHR& fc = d.funcoes[0];
    EXPECT_EQ(fc.Area, u("Analista"));
    EXPECT_DOUBLE_EQ(fc.calcConhecimentoFloat, 50.0);    // 4 units, 2 held
    EXPECT_EQ(fc.calcConhecimentoText(), u("50,00 %"));
    EXPECT_EQ(fc.calcHabilidadeText(), u("66,67 %"));
    // The function has no activities, so there is nothing to divide by; the -1 that stands for an
    // empty part is printed as it is.
    EXPECT_EQ(fc.calcResponsabilidadeText(), u("Exercendo -1,00 % da função"));
    ASSERT_EQ(fc.conhecimentos.size(), 2u);
    EXPECT_TRUE(fc.conhecimentos[0].calcTem);
    ASSERT_EQ(fc.conhecimentos[0].especialistas.size(), 2u);
    EXPECT_TRUE(fc.conhecimentos[0].especialistas[0].second);    // Custos
    EXPECT_FALSE(fc.conhecimentos[0].especialistas[1].second);   // Tributos: only the other employee's
    EXPECT_FALSE(fc.conhecimentos[1].calcTem);
    // Compares with the data module's own scores, so the test checks that they are passed through
    // unchanged. There are two, from the options of the first profile row.
    EXPECT_EQ(fc.calcOpcFloat, vorstum.IndicesCompatibilidadePerfil(f, p, int(empresa)));
    ASSERT_EQ(fc.calcOpcFloat.size(), 2);
    // An index past the last option gives an empty text instead of failing, which lets the layout
    // ask for a third option that this function lacks.
    EXPECT_EQ(fc.calcOpcText(2), QString());
    ASSERT_EQ(d.cursos.size(), 1u);

    const report::Document doc = relatorioCompatibilidadeCHR(d);
    const QString t = doc.allText();
    // "Opção 3" is expected although the function has two options, since the heading is printed
    // either way.
    for (const char* s : {"Compatibilidade", "Função", "Opção 1", "Opção 3", "Analista", "Conhecimento",
                          "Compatível", "Custos", "Tributos", "50,00 %", "Habilidade", "66,67 %", "Responsabilidade",
                          "Exercendo", "Exercendo -1,00 % da função", "Curso", "Carga Horaria", "Gestão de Custos"})
        EXPECT_TRUE(t.contains(u(s))) << s;
    EXPECT_EQ(t.count(u("Opção 1")), 1);
    EXPECT_TRUE(t.contains(fc.calcOpcText(0)));
    int marcas = 0;
    // Counts the cells whose whole text is X, so a word containing that letter is not taken for a
    // tick.
    for (int i = 0; i < doc.pageCount(); ++i) marcas += int(doc.pageTexts(i).count(u("X")));
    EXPECT_EQ(marcas, 4);   // Contabilidade, Custos, Excel, Liderança
    QTemporaryDir pastaPdf;   // a file of this run only: the engines' runs go side by side
    const QString pdf = pastaPdf.filePath(u("ppl27_chr.pdf"));
    ASSERT_TRUE(report::writePdf(doc, pdf));
}

// Needs no rows: the data is filled by hand so that the scores sit exactly at the limit.
TEST_P(CompatibilidadeCHR, OptionColoursAtTheThreshold) {
    DadosCHR d;
    FuncaoCHR f;
    f.Area = u("Limite");
    f.calcOpcFloat = {50.00, 50.01, 12.5};
    d.funcoes.push_back(f);
    const report::Document doc = relatorioCompatibilidadeCHR(d);
    // Exactly 50 is still red; blue starts above it, here at 50.01.
    EXPECT_EQ(corDe(doc, u("50,00 %")), QColor(Qt::red).rgb());
    EXPECT_EQ(corDe(doc, u("50,01 %")), QColor(Qt::blue).rgb());
    EXPECT_EQ(corDe(doc, u("12,50 %")), QColor(Qt::red).rgb());
    // Nothing held out of nothing required is marked with -1, which keeps it apart from a real 0 %
    // and avoids a division by zero.
    EXPECT_EQ(percentualCHR(0, 0), -1.0);
    EXPECT_EQ(textoPercentualCHR(200.0 / 3.0), u("66,67"));
}

// Of four people just Marta meets every condition: employed, with an analysis, and performing a
// function that has a profile.
TEST_P(CompatibilidadeCHR, PickerListsSearchesAndPrints) {
    ui::ScriptedMessages msgs;
    const int f = funcao(u("Vendedor"), 1);
    const int semPerfil = int(testdata::funcao(c(), empresa, familia).nome(u("Sem Perfil")).cria());
    exerce(ativo(u("Marta")), f);
    exerce(ativo(u("Nilo"), false), f);                          // no analysis
    exerce(ativo(u("Otávio")), semPerfil);                      // no function with a profile
    const int demitido = int(testdata::pessoa(c(), empresa).nome(u("Pedro")).cria());
    testdata::vinculo(c(), empresa, demitido).rescisao(QDate(2021, 1, 1)).cria();
    exerce(demitido, f);
    c().close();
    auto* w = new TfrmRelatorioCompatibilidadeCHR(sessao, nullptr);
    w->show();
    ASSERT_EQ(w->visiveis().size(), 1u);
    EXPECT_EQ(w->visiveis()[0].Nome, u("Marta"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de 1 colaborador(es)   "));
    retrato(w, "chr");
    // No name contains "zz", so the list is empty and the button must refuse with a message
    // instead of printing the person who was selected before.
    talvane::test::substitui(test::controle<QLineEdit>(w, "edtBuscar"), u("zz"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de 0 colaborador(es)   "));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar um colaborador.")});
    // The search drops the spaces around the text and ignores case, so this finds Marta again.
    talvane::test::substitui(test::controle<QLineEdit>(w, "edtBuscar"), u("  MAR "));
    EXPECT_EQ(w->visiveis().size(), 1u);
    // As its sibling reports: the logo notice, then "Opções" (a PDF file here).
    msgs.clear();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u("chr.pdf"));
    // Registered only now, just before the click that needs it; the earlier click was refused
    // before any dialog.
    msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
        static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
        return int(QDialog::Accepted);
    };
    msgs.files.enqueue(pdf);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    // Only the first two records have a fixed place, so further messages after the dialog do not
    // break the test.
    ASSERT_GE(msgs.recorded.size(), 2);
    EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("Adicione um logotipo à empresa"))) << msgs.recorded[0].text.toStdString();
    EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[1].kind, u("dialog"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(w->documento().allText().contains(u("Vendedor")));
    ASSERT_EQ(w->dados().funcoes.size(), 1u);
    // Cancelling "Opções" sends the report nowhere.
    msgs.dialogs.clear();
    msgs.clear();
    // The earlier run left this file, so it has to go before its absence can prove anything.
    QFile::remove(pdf);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf));
    // The file prompt must not come up either once the options are cancelled.
    for (const auto& m : msgs.recorded) EXPECT_NE(m.kind, u("save"));
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, CompatibilidadeCHR, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

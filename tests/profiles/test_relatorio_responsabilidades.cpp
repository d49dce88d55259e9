// The employee responsibilities report: the picker's list (each person once,
// admitted or dismissed, filters as plain text), a rehired person's admission,
// the section titles and options, the refusals, the page texts and a PDF.

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/report/output.h"
#include "core/ui/saidarelatorio.h"
#include "core/ui/scriptedmessages.h"
#include "profiles/colaboradores/relatorioResponsabilidades.h"
#include "profiles/colaboradores/ufrmRelatorioResponsabilidadesColaborador.h"
#include "schemacheck.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"
#include "teclado.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::marca;
using namespace talvane;
using namespace talvane::profiles;
using talvane::test::CompanyTest;
using talvane::test::EngineTest;

using talvane::test::retrato;

namespace {

// Follows an employee's duties from the employment records to a signed report page. The fixture's
// helpers seed people, employments, functions with activities, and knowledge or skill items.
// listaResponsabilidades gives the people to choose from, dadosResponsabilidades gathers one
// person's data or says through FaltaResponsabilidades what is missing, and
// relatorioResponsabilidades lays the result out as a document. The first two tests call these
// directly, and the later ones go through the window with scripted dialogs. Each helper writes
// rows on the shared connection, so a person must exist before an employment, function or item can
// be given to them.
class Responsabilidades : public CompanyTest<EngineTest> {
protected:
    // The base class runs first because it supplies the connection and company stored in the
    // session. The title made here is the one that pessoa hands out by default.
    void SetUp() override {
        CompanyTest<EngineTest>::SetUp();
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
        familia = int(testdata::familia(c(), empresa).cria());
        cargo = int(testdata::cargo(c(), empresa, familia).nome(u("Analista de Sistemas")).cria());
    }
    // A person without a title is needed to reach the first refusal, so the title can be left out.
    // Without a call to emprego the person has no employment at all.
    int pessoa(const QString& nome, bool comCargo = true) {
        auto p = testdata::pessoa(c(), empresa).nome(nome);
        if (comCargo) p.cargo(cargo);
        return int(p.cria());
    }
    // A default QDate is invalid, and that means an employment still open: the end date is then
    // left out of the row. Calling it twice for one person makes a rehire.
    void emprego(int p, const QDate& adm, const QDate& resc = QDate()) {
        auto v = testdata::vinculo(c(), empresa, p).admissao(adm);
        if (resc.isValid()) v.rescisao(resc);
        v.cria();
    }
    // Makes a function, assigns it to the person and adds its activities. Only those also named in
    // daPessoa are tied to the person; the rest belong to the function alone and must not be
    // printed. A name that is in daPessoa but not in atividades is ignored.
    int funcao(int p, const QString& nome, const QStringList& atividades, const QStringList& daPessoa) {
        const int f = int(testdata::funcao(c(), empresa, familia).nome(nome).cria());
        testdata::linha(c(), u("ColaboradorArea")).com(u("ColaboradorID"), p).com(u("EmpresaID"), empresa)
            .com(u("AreaAtividadeID"), f).cria();
        for (const QString& a : atividades) {
            const qint64 id = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), f).com(u("Atividade"), a).cria();
            if (daPessoa.contains(a))
                testdata::linha(c(), u("ColaboradorAtividade")).com(u("ColaboradorID"), p).com(u("AreaAtividadeID"), f)
                    .com(u("AtividadeID"), id).cria();
        }
        return f;
    }
    // Adds a catalogue item and at once the person's holding of it. Each specialist name gets a
    // catalogue row under the item and a row under the holding. The key returned is the item's,
    // not the holding's.
    qint64 item(int p, const QString& desc, const char* tipo, const QStringList& especialistas = {}) {
        const qint64 g = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("Descricao"), desc)
                             .com(u("Tipo"), QString::fromLatin1(tipo)).cria();
        const qint64 h = testdata::linha(c(), u("ColaboradorCHAGenerico")).com(u("ColaboradorID"), p).com(u("GenericoCHAID"), g).cria();
        for (const QString& e : especialistas) {
            const qint64 id = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa)
                                  .com(u("GenericoCHAID"), g).com(u("Descricao"), e).cria();
            testdata::linha(c(), u("ColaboradorCHAEspecialista")).com(u("ColaboradorCHAGenericoID"), h)
                .com(u("EspecialistaCHAID"), id).cria();
        }
        return g;
    }
    Sessao sessao;
    int familia = 0, cargo = 0;
};

// Renata left in 2012 and came back in 2018, so a list built with one row per employment would
// show her twice, once as dismissed.
TEST_P(Responsabilidades, RehiredPersonIsListedOnceWithTheOpenAdmission) {
    const int p = pessoa(u("Renata"));
    emprego(p, QDate(2010, 3, 1), QDate(2012, 4, 30));
    emprego(p, QDate(2018, 5, 2));
    emprego(pessoa(u("Saulo")), QDate(2011, 1, 1), QDate(2013, 1, 1));
    pessoa(u("Candidato"));                                     // no employment: not listed
    // Two rows are expected, Renata and then Saulo: one open employment is enough to count as
    // admitted, while Saulo's only one has ended.
    const auto lista = listaResponsabilidades(c(), int(empresa));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].Nome, u("Renata"));
    EXPECT_TRUE(lista[0].Admitido);
    EXPECT_FALSE(lista[1].Admitido);

    // Planejar is left out of the person's own activities, and the other two are named in reverse
    // order to show that this order has no effect.
    funcao(p, u("Desenvolvimento"), {u("Codificar"), u("Revisar código"), u("Planejar")}, {u("Revisar código"), u("Codificar")});
    item(p, u("C++"), "C", {u("Qt"), u("Templates")});
    item(p, u("SQL"), "C");
    item(p, u("Comunicação"), "H");
    FaltaResponsabilidades falta;
    // The date passed in takes the place of today, so the time in the company does not change with
    // the day the test runs. It lies six years to the day after the second admission.
    const auto d = dadosResponsabilidades(c(), p, true, true, QDate(2024, 5, 2), &falta);
    EXPECT_EQ(falta, FaltaResponsabilidades::Nenhuma);
    // The open employment supplies the admission date, not the one from 2010.
    EXPECT_EQ(d.DataAdmissao, u("02/05/2018"));
    EXPECT_NE(d.calcTempoEmpresa, u("Demitido"));
    EXPECT_EQ(d.Tipo, u("Analista de Sistemas"));
    // The titles follow the number of items: two knowledge items give the plural, one skill the
    // singular.
    EXPECT_EQ(d.tituloConhecimento(), u("Conhecimentos"));
    EXPECT_EQ(d.tituloHabilidade(), u("Habilidade"));
    ASSERT_EQ(d.conhecimentos.size(), 2u);
    EXPECT_EQ(d.conhecimentos[0].especialistas, (QStringList{u("Qt"), u("Templates")}));
    ASSERT_EQ(d.funcoes.size(), 1u);
    EXPECT_EQ(d.funcoes[0].atividades, (QStringList{u("Codificar"), u("Revisar código")}));

    // A null image stands for a company without a logo; the page must still be laid out.
    const report::Document doc = relatorioResponsabilidades(d, QImage());
    const QString t = doc.allText();
    for (const char* s : {"Responsabilidades do Colaborador(a)", "Renata", "Analista de Sistemas", "02/05/2018",
                          "Conhecimentos", "C++", "Qt", "Templates", "Habilidade", "Comunicação", "Função",
                          "Desenvolvimento", "Responsabilidade: Desenvolvimento", "Revisar código", "Assinatura Ciente",
                          "Assinatura RH"})
        EXPECT_TRUE(t.contains(u(s))) << s;
    EXPECT_FALSE(t.contains(u("Planejar")));
    QTemporaryDir pastaPdf;   // a file of this run only: the engines' runs go side by side
    const QString pdf = pastaPdf.filePath(u("ppl27_responsabilidades.pdf"));
    ASSERT_TRUE(report::writePdf(doc, pdf));
    QProcess pt;
    pt.start(u("pdftotext"), {pdf, u("-")});
    // The result of the wait is not looked at, because a tool that is missing or too slow leaves
    // no text and the next check then fails.
    pt.waitForFinished(20000);
    EXPECT_TRUE(QString::fromUtf8(pt.readAllStandardOutput()).contains(u("Assinatura RH")));
}

// The person does hold a knowledge item and a skill, so the empty titles can only come from the
// two options being off.
TEST_P(Responsabilidades, OptionsOffLeaveNoCompetenceSectionsAndRefusalsStop) {
    const int p = pessoa(u("Olga"));
    emprego(p, QDate(2020, 1, 1));
    funcao(p, u("Vendas"), {u("Atender")}, {u("Atender")});
    item(p, u("Excel"), "C");
    item(p, u("Negociação"), "H");
    FaltaResponsabilidades falta;
    const auto d = dadosResponsabilidades(c(), p, false, false, QDate(2024, 1, 1), &falta);
    EXPECT_EQ(falta, FaltaResponsabilidades::Nenhuma);
    EXPECT_TRUE(d.tituloConhecimento().isEmpty());
    EXPECT_TRUE(d.tituloHabilidade().isEmpty());
    const QString t = relatorioResponsabilidades(d, QImage()).allText();
    // The singular is searched for, which also rules out the plural since it begins with the same
    // letters.
    EXPECT_FALSE(t.contains(u("Conhecimento")));
    EXPECT_FALSE(t.contains(u("Excel")));
    EXPECT_FALSE(t.contains(u("Habilidade")));
    EXPECT_TRUE(t.contains(u("Atender")));

    const int semCargo = pessoa(u("Sem Cargo"), false);
    emprego(semCargo, QDate(2020, 1, 1));
    // This person has neither a title nor a function, so the answer Cargo also fixes the order of
    // the checks: the title comes first.
    dadosResponsabilidades(c(), semCargo, true, true, QDate(2024, 1, 1), &falta);
    EXPECT_EQ(falta, FaltaResponsabilidades::Cargo);
    const int semFuncao = pessoa(u("Sem Função"));
    emprego(semFuncao, QDate(2020, 1, 1));
    // With a title in place the check goes on to the functions. The same variable is reused, so
    // each call must overwrite the earlier answer.
    dadosResponsabilidades(c(), semFuncao, true, true, QDate(2024, 1, 1), &falta);
    EXPECT_EQ(falta, FaltaResponsabilidades::Funcao);
}

// Two of the names hold % and _, the wildcards of an SQL LIKE, so a search that passed them on
// unescaped would match too many people.
TEST_P(Responsabilidades, WindowFiltersAsPlainTextAndTellsWhatIsMissing) {
    ui::ScriptedMessages msgs;
    const int ana = pessoa(u("Ana 100%"));
    emprego(ana, QDate(2020, 1, 1));
    funcao(ana, u("Suporte"), {u("Atender chamados")}, {u("Atender chamados")});
    emprego(pessoa(u("Bruno_X")), QDate(2010, 1, 1), QDate(2011, 1, 1));
    emprego(pessoa(u("Carla"), false), QDate(2021, 1, 1));
    c().close();
    auto* w = new TfrmRelatorioResponsabilidadesColaborador(sessao, nullptr);
    w->show();
    EXPECT_TRUE(msgs.saw(u("É preciso adicionar um logotipo à empresa")));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de Colaboradores: 3 "));
    retrato(w, "responsabilidades");
    // Ana and Carla are still employed, which gives 2; Bruno_X is the one dismissed.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbAdmitidos"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de Colaboradores: 2 "));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbDemitidos"));
    ASSERT_EQ(w->visiveis().size(), 1u);
    EXPECT_EQ(w->visiveis()[0].Nome, u("Bruno_X"));
    // The search works together with the chosen group, so the full group has to be back before the
    // totals below can hold.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbTodos"));
    // As wildcards % and _ would match all three names; as plain text each finds one. The quote
    // finds nobody and must not break the query, spaces and case around "carla" do not count, and
    // an empty text brings everybody back.
    struct { const char* busca; int total; } casos[] = {{"%", 1}, {"_", 1}, {"  carla ", 1}, {"'", 0}, {"", 3}};
    for (const auto& k : casos) {
        talvane::test::substitui(test::controle<QLineEdit>(w, "edtBuscar"), u(k.busca));
        EXPECT_EQ(int(w->visiveis().size()), k.total) << k.busca;
        EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), QStringLiteral("Total de Colaboradores: %1 ").arg(k.total));
    }
    msgs.clear();
    talvane::test::substitui(test::controle<QLineEdit>(w, "edtBuscar"), u("nobody"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar um colaborador.")});
    msgs.clear();
    // Leaves Carla as the only row, and the button acts on her without a click in the list. She
    // has no title, so the first refusal is expected, with her name in it.
    talvane::test::substitui(test::controle<QLineEdit>(w, "edtBuscar"), u("carla"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].text, u("Impossível Gerar o Relatório.\n\nO Colaborador Carla não possui nenhum Cargo "
                                       "vinculado.\n\nEm caso de dúvidas entrar em contato com o GrupoMORV."));
    msgs.clear();
    talvane::test::substitui(test::controle<QLineEdit>(w, "edtBuscar"), u("ana"));
    // Turns one section off; the report must still be made, with the activities in it.
    marca(test::controle<QCheckBox>(w, "chkHabilidades"), false);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_FALSE(msgs.saw(u("Impossível")));
    // No answer was scripted for the options dialog, yet the window holds the document, so it does
    // not depend on the report being sent anywhere.
    EXPECT_TRUE(w->documento().allText().contains(u("Atender chamados")));
    w->close();
}

// The list takes every employee and former employee as the employment
// records show them, a rejected one included, and the report goes through
// the "Opções" step: here to a PDF file under the report's title.
TEST_P(Responsabilidades, RejectedPeopleAreListedAndTheReportGoesThroughTheOptions) {
    ui::ScriptedMessages msgs;
    // Rejected but still employed, with a title and an activity, so nothing but the rejection
    // could keep her out of the list or the report.
    const int rejeitada = int(testdata::pessoa(c(), empresa).nome(u("Rita Rejeitada")).cargo(cargo).rejeitado(true).cria());
    emprego(rejeitada, QDate(2019, 2, 1));
    funcao(rejeitada, u("Vendas"), {u("Visitar clientes")}, {u("Visitar clientes")});
    // Rejected and no longer employed; he must turn up among the dismissed.
    const int exRejeitado = int(testdata::pessoa(c(), empresa).nome(u("Rui Rejeitado")).rejeitado(true).cria());
    emprego(exRejeitado, QDate(2010, 1, 1), QDate(2012, 1, 1));
    emprego(pessoa(u("Ana")), QDate(2020, 1, 1));
    c().close();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u("responsabilidades.pdf"));
    msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
        static_cast<ui::TfrmOpcoesRelatorio*>(d)->defineDestino(ui::TfrmOpcoesRelatorio::ArquivoPdf);
        return int(QDialog::Accepted);
    };
    // Queued ahead of the click, because the file prompt takes its answer from this list.
    msgs.files.enqueue(pdf);
    auto* w = new TfrmRelatorioResponsabilidadesColaborador(sessao, nullptr);
    w->show();
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de Colaboradores: 3 "));
    // Clicks near the left edge, on the round mark. By default QTest clicks the middle of the
    // widget, which on a wide radio button can lie beyond its label and miss.
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbAdmitidos"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbAdmitidos")->height() / 2));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de Colaboradores: 2 "));
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbDemitidos"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbDemitidos")->height() / 2));
    ASSERT_EQ(w->visiveis().size(), 1u);
    EXPECT_EQ(w->visiveis()[0].Nome, u("Rui Rejeitado"));
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbTodos"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbTodos")->height() / 2));
    test::controle<QLineEdit>(w, "edtBuscar")->setFocus();
    // Types key by key into the box, as a user would, so the list has to follow the text while it
    // is being written.
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtBuscar"), u("rita"));
    ASSERT_EQ(w->visiveis().size(), 1u);
    // Drops what the window said on opening, so that the first record below is the options dialog
    // itself.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded[0].kind, u("dialog"));
    EXPECT_EQ(msgs.recorded[0].text, u("frmOpcoesRelatorio"));
    EXPECT_FALSE(msgs.saw(u("Impossível")));
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess info;
    // pdfinfo prints the properties of the file, among them its title, which pdftotext would not
    // show.
    info.start(u("pdfinfo"), {pdf});
    info.waitForFinished(20000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(u("Responsabilidades do Colaborador")));
    QProcess texto;
    texto.start(u("pdftotext"), {pdf, u("-")});
    texto.waitForFinished(20000);
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains(u("Visitar clientes")));
    w->close();
}

// The fixture seeds a title but no person, so the list is empty from the start: the window still
// opens, explains why, and leaves the button disabled.
TEST_P(Responsabilidades, WindowWithNobodyDisablesTheReport) {
    ui::ScriptedMessages msgs;
    auto* w = new TfrmRelatorioResponsabilidadesColaborador(sessao, nullptr);
    w->show();
    EXPECT_TRUE(msgs.saw(u("Não há Colaboradores Admitidos na Empresa.\n\nEm caso de dúvida entrar em contato com o GrupoMORV.")));
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnGerar")->isEnabled());
    w->close();
}

// Each test of the fixture runs once per engine, so the list and its filters have to give the same
// result on every one of them.
INSTANTIATE_TEST_SUITE_P(Engines, Responsabilidades, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// Team financial summary: the benefit grouping and totals over small teams,
// the people lists, the report's page texts, the workbook read back and the
// picker through its window, on every engine.

#include "core/report/document.h"
#include "controle.h"
#include "arquivosabertos.h"
#include "core/ui/scriptedmessages.h"
#include "dialogosalvar.h"
#include "moduletest.h"
#include "payroll/resumo/resumoequipe.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipe.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipeSeleciona.h"
#include "testdata.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// A typed null, so the bound parameter is stored as NULL. Used where a link row must carry no
// discount or cost of its own, as opposed to a real zero.
const QVariant kNuloRealEquipe(QMetaType(QMetaType::Double));
// The fixed "today" passed to every load. It must stay in the same month and year as the
// BeneficioVariavel row and the mesAtual stub in SetUp, and after Fabi's dismissal date.
const QDate kHojeEquipe(2024, 3, 15);

// Extracts one part of the workbook, which is a zip archive, through the external unzip program;
// -p sends the content to standard output, so nothing is written to disk. A program that won't
// start, a timeout of 30 seconds or a non-zero exit code all give an empty array, so callers must
// check for empty before trusting a negative match.
QByteArray parteZip(const QString& xlsx, const QString& parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return QByteArray();
    return unzip.readAllStandardOutput();
}

// Builds the same small company for every test and swaps the session's benefit module for one with
// a fixed calendar. The expected amounts in the tests are worked out from these rows, so changing
// a salary, a link or a membership here means recalculating them.
class ResumoEquipeTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // Kept so that TearDown can put the session's earlier module back.
        anterior = dm->sessao.modulos.modulo<TdmBeneficio>();
        const int familia = int(testdata::familia(c(), empresa).cria());
        analista = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        const int tipo = insere(QStringLiteral("INSERT INTO BeneficioTipo (EmpresaID, Titulo) VALUES (:E, 'Geral')"),
                                {{"E", empresa}});
        // Both benefits share one type and are monthly; the name goes through fromUtf8 because
        // "Bônus" is not plain ASCII.
        auto beneficioDe = [&](const char* nome) {
            return insere(QStringLiteral("INSERT INTO Beneficio (BeneficioTipoID, Nome, TipoValor) VALUES (:T, :N, 'Mensal')"),
                          {{"T", tipo}, {"N", QString::fromUtf8(nome)}});
        };
        vale = beneficioDe("Vale");
        bonus = beneficioDe("Bônus");
        // Alfa: leader Lia, also a member; Ana and Bia on the same terms (Bia's
        // per cent a float hair apart), Caio at another cost, Duda at another
        // per cent; the variable Bônus held by three; Edu without employment,
        // Fabi dismissed.
        lia = pessoa("Lia", 5000);
        ana = pessoa("Ana", 3000);
        bia = pessoa("Bia", 2000);
        caio = pessoa("Caio", 1000);
        duda = pessoa("Duda", 1000);
        // Built directly instead of through pessoa(), which would also give him a job title and an
        // employment row.
        edu = int(testdata::pessoa(c(), empresa).nome(QStringLiteral("Edu")).cria());
        fabi = pessoa("Fabi", 1500, false);
        da(lia, vale, 10.0, 100.0);
        da(ana, vale, 10.0, 100.0);
        // An exact comparison of the per cent would put Bia in a group of her own and split the
        // expected Vale group of three into two and one.
        da(bia, vale, 10.000000001, 100.0);
        da(caio, vale, 10.0, 120.0);
        da(duda, vale, 5.0, 100.0);
        da(fabi, vale, 10.0, 100.0);
        // The link holds neither discount nor cost, so the amounts have to come from the month's
        // row inserted next: 3 x 150 = 450 of cost and 3 x 12 = 36 of discount.
        for (int p : {ana, bia, caio}) da(p, bonus, kNuloRealEquipe, kNuloRealEquipe, 1);
        insere(QStringLiteral("INSERT INTO BeneficioVariavel (BeneficioID, Ano, Mes, CustoEmpresa, Desconto, ValorDesconto) "
                              "VALUES (:B, 2024, 3, 150, 0, 12)"),
               {{"B", bonus}});
        alfa = int(testdata::equipe(c(), empresa).nome(QStringLiteral("Alfa")).lider(lia).cria());
        for (int p : {lia, ana, bia, caio, duda, edu, fabi}) testdata::membro(c(), alfa, p).cria();
        // Ana leads Beta without being its member, so the team's salary total shows that a leader
        // is counted anyway: 3000 for Ana plus 2000 for Bia.
        beta = int(testdata::equipe(c(), empresa).nome(QStringLiteral("Beta")).lider(ana).cria());
        testdata::membro(c(), beta, bia).cria();
        // No leader is set, which covers the empty leader text; the total is Duda's 1000 alone.
        gama = int(testdata::equipe(c(), empresa).nome(QStringLiteral("Gama")).cria());
        testdata::membro(c(), gama, duda).cria();
        testdata::equipe(c(), empresa).nome(QStringLiteral("Vazia")).lider(ana).cria();  // no members: never offered

        beneficio = std::make_unique<TdmBeneficio>(dm->sessao);
        // Fixed answers keep the results independent of the day the tests run. Month 3 has to
        // agree with the BeneficioVariavel row and with kHojeEquipe.
        beneficio->diasUteis = [] { return 22; };
        beneficio->mesAtual = [] { return 3; };
        // The session receives a plain pointer while the fixture keeps ownership, so the object
        // has to outlive its registration.
        dm->sessao.modulos.guarda(beneficio.get());
    }
    void TearDown() override {
        // The earlier module goes back before the fixture's own is destroyed; in the opposite
        // order the session would be left pointing at a deleted object.
        dm->sessao.modulos.guarda(anterior);
        beneficio.reset();
        SignedInCompanyTest::TearDown();
    }
    int insere(const QString& sql, const QVariantMap& p) { return int(talvane::test::insertRow(c(), sql, p)); }
    // Creates a person with a job title and an employment admitted on 2 January 2020. With ativo
    // false the employment ends on 1 January 2023, before kHojeEquipe; otherwise an invalid date
    // stands for no dismissal.
    int pessoa(const char* nome, double salario, bool ativo = true) {
        const int id = int(testdata::pessoa(c(), empresa).nome(QString::fromUtf8(nome)).cargo(analista).cria());
        testdata::vinculo(c(), empresa, id).salario(salario).admissao(QDate(2020, 1, 2))
            .rescisao(ativo ? QDate() : QDate(2023, 1, 1)).cria();
        return id;
    }
    // Links a person to a benefit. Discount and cost are QVariant so that a null can be passed,
    // and variavel stays 0 for a benefit whose link carries its own values.
    void da(int pessoaID, int beneficioID, const QVariant& desconto, const QVariant& custo, int variavel = 0) {
        insere(QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, Desconto, CustoEmpresa, "
                              "AgregarSalario, TipoValor, BeneficioVariavelID) VALUES (:C, :B, :D, :K, FALSE, 'Mensal', :V)"),
               {{"C", pessoaID}, {"B", beneficioID}, {"D", desconto}, {"K", custo}, {"V", variavel}});
    }
    // All loads go through here, so each uses the fixture's benefit module and the fixed date;
    // only the team ids and the options vary.
    ResumoEquipes carrega(const QStringList& ids, OpcoesResumoEquipe o = OpcoesResumoEquipe()) {
        return carregaResumoEquipes(c(), empresa, *beneficio, ids, o, kHojeEquipe);
    }
    static QString id(int v) { return QString::number(v); }

    int analista = 0, vale = 0, bonus = 0, lia = 0, ana = 0, bia = 0, caio = 0, duda = 0, edu = 0, fabi = 0;
    int alfa = 0, beta = 0, gama = 0;
    std::unique_ptr<TdmBeneficio> beneficio;
    TdmBeneficio* anterior = nullptr;
};

TEST_P(ResumoEquipeTest, GroupsBenefitsByTermsAndCountsEachPersonOnce) {
    const ResumoEquipes r = carrega({id(alfa)});
    ASSERT_EQ(r.equipes.size(), 1u);
    const EquipeResumo& e = r.equipes[0];
    // The member count is the seven membership rows, so it still includes Edu and Fabi although
    // neither adds to the salary total.
    EXPECT_EQ(e.calcQtdMembros, 7);
    // Lia once (leader and member), Edu without employment, Fabi dismissed: 5000+3000+2000+1000+1000.
    EXPECT_DOUBLE_EQ(e.calcSalarioTotal, 12000);
    EXPECT_EQ(e.calcSalarioTotalString, QStringLiteral("R$ 12.000,00"));
    EXPECT_EQ(e.calcSalario, QStringLiteral("Lia ( R$ 5.000,00 )"));

    struct Esperado { const char* nome; int qtd; double custo; double soma; const char* custoTexto; const char* descontoTexto; };
    const Esperado esperados[] = {
        {"Bônus", 3, 150, 450, "R$ 450,00", "R$ 36,00"},         // the month's fixed 12 three times
        {"Vale", 3, 100, 300, "R$ 300,00", "R$ 1.000,00"},       // Lia, Ana, Bia: 10% of 10000
        {"Vale", 1, 120, 120, "R$ 120,00", "R$ 100,00"},         // Caio: another cost
        {"Vale", 1, 100, 100, "R$ 100,00", "R$ 50,00"},          // Duda: another per cent
    };
    // Stops the test here on a wrong size, since the loop below indexes four groups. The
    // comparison is by position, so the order of the groups is checked as well.
    ASSERT_EQ(e.grupos.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const GrupoBeneficio& g = e.grupos[i];
        EXPECT_EQ(g.BeneficioNome, QString::fromUtf8(esperados[i].nome)) << i;
        EXPECT_EQ(g.QtdColaborador, esperados[i].qtd) << i;
        // A tolerance is used because the values are floating point; the formatted texts below are
        // compared exactly.
        EXPECT_NEAR(g.CustoEmpresa, esperados[i].custo, 1e-6) << i;
        EXPECT_NEAR(g.CustoEmpresaSoma, esperados[i].soma, 1e-6) << i;
        EXPECT_EQ(g.CustoEmpresaString, QString::fromUtf8(esperados[i].custoTexto)) << i;
        EXPECT_EQ(g.ValorDescontadoString, QString::fromUtf8(esperados[i].descontoTexto)) << i;
        EXPECT_EQ(g.EquipeID, alfa);
    }
    // The totals follow from the groups above: cost 450 + 300 + 120 + 100 = 970, discount 36 +
    // 1000 + 100 + 50 = 1186, and paid 12000 + 970 - 1186 = 11784.
    EXPECT_EQ(r.Salario, QStringLiteral("+ R$ 12.000,00"));
    EXPECT_EQ(r.Agregado, QStringLiteral("+ R$ 970,00"));
    EXPECT_EQ(r.Desconto, QStringLiteral("- R$ 1.186,00"));
    EXPECT_EQ(r.Pago, QStringLiteral("+ R$ 11.784,00"));
    EXPECT_EQ(r.Equipe, QStringLiteral("(Total de 1 Equipe)"));

    // People: by name, Edu listed without values, Fabi not at all, Lia once as leader.
    QStringList nomes;
    // The asterisk marks the leader, so a single list comparison checks order, presence,
    // duplicates and the leader flag together.
    for (const PessoaEquipe& p : e.pessoas) nomes << p.Nome + (p.Lider ? QStringLiteral("*") : QString());
    EXPECT_EQ(nomes, (QStringList{"Ana", "Bia", "Caio", "Duda", "Edu", "Lia*"}));
    EXPECT_EQ(e.pessoas[0].calcDataAdmissao, QStringLiteral("02/01/2020"));
    EXPECT_EQ(e.pessoas[0].calcTitulo, QStringLiteral("Analista"));
    EXPECT_EQ(e.pessoas[0].calcSalario, QStringLiteral("R$ 3.000,00"));
    // Index 4 is Edu, who has no employment row to take an admission date from.
    EXPECT_FALSE(e.pessoas[4].DataAdmissao.isValid());
}

TEST_P(ResumoEquipeTest, SeveralTeamsOptionsAndTheReportPages) {
    OpcoesResumoEquipe o;
    o.Salario = false;
    o.DataAdmissao = false;
    // The ids are passed in reverse name order with an unknown one at the end: the result must
    // come back sorted by name, and the unknown id must be dropped without an error.
    const ResumoEquipes r = carrega({id(gama), id(beta), id(alfa), QStringLiteral("999999")}, o);
    ASSERT_EQ(r.equipes.size(), 3u);
    EXPECT_EQ(r.equipes[0].Nome, QStringLiteral("Alfa"));
    EXPECT_EQ(r.equipes[1].Nome, QStringLiteral("Beta"));
    EXPECT_EQ(r.equipes[2].calcSalario, QString());           // Gama has no leader
    // With the salary option off the leader's text is the name alone, without the amount in
    // brackets seen in the first test.
    EXPECT_EQ(r.equipes[1].calcSalario, QStringLiteral("Ana")); // no salary option
    EXPECT_EQ(r.equipes[1].pessoas[0].calcSalario, QString());
    EXPECT_EQ(r.equipes[1].pessoas[0].calcDataAdmissao, QString());
    EXPECT_EQ(r.Equipe, QStringLiteral("(Total de 3 Equipes)"));
    // The grand total adds up the teams, so someone in two teams counts in both: Ana and Bia are
    // in Alfa's 12000 and again in Beta's 5000, Duda in Alfa's and again in Gama's 1000. The
    // Salario option hides the texts but does not change this sum.
    EXPECT_DOUBLE_EQ(r.salario, 12000 + 5000 + 1000);

    const report::Document doc = relatorioResumoEquipes(r, QImage());
    QStringList textos;
    // Texts from all pages are collected, so the check does not depend on where the page breaks
    // fall. contains() on a string list matches whole entries, so each expected text must be one
    // complete printed text.
    for (int p = 0; p < doc.pageCount(); ++p) textos << doc.pageTexts(p);
    for (const char* t : {"Resumo Financeiro da Equipe", "Alfa", "Beta", "Gama", "Líder: Lia", "Custos Totais (Total de 3 Equipes)",
                          "R$ 1.000,00", "Edu", "Gastos com Benefícios"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;

    // The same options object is reused, so salary and admission date remain off in this shorter
    // report.
    o.MostrarColaborador = false;
    o.Beneficio = false;
    o.Total = false;
    o.pessoas = false;
    const ResumoEquipes curto = carrega({id(alfa)}, o);
    EXPECT_TRUE(curto.equipes[0].pessoas.empty());
    const QStringList p = relatorioResumoEquipes(curto, QImage()).pageTexts(0);
    EXPECT_FALSE(p.contains(QStringLiteral("Edu")));
    EXPECT_FALSE(p.contains(QString::fromUtf8("Gastos com Benefícios")));
}

TEST_P(ResumoEquipeTest, WorkbookReadBack) {
    QTemporaryDir dir;
    // Exports once with and once without the admission date, under different names so that the
    // second pass cannot read the first one's workbook.
    for (bool comData : {true, false}) {
        OpcoesResumoEquipe o;
        o.DataAdmissao = comData;
        const QString arquivo = dir.filePath(comData ? QStringLiteral("com.xlsx") : QStringLiteral("sem.xlsx"));
        exportaResumoEquipes(carrega({id(alfa), id(beta)}, o), arquivo);
        const QString folha = QString::fromUtf8(parteZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
        const QString estilos = QString::fromUtf8(parteZip(arquivo, QStringLiteral("xl/styles.xml")));
        const QString livro = QString::fromUtf8(parteZip(arquivo, QStringLiteral("xl/workbook.xml")));
        // An empty sheet means the export or the extraction failed; stopping here keeps the later
        // checks from reporting that as missing content.
        ASSERT_FALSE(folha.isEmpty());
        EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Colaboradores\"")));
        // Alfa: title, header, six people, three blank rows; then Beta's title on row 12.
        EXPECT_TRUE(folha.contains(QStringLiteral("<mergeCell ref=\"A1:D1\"/>")));
        // Rows 1 and 2 are title and header, 3 to 8 the people, 9 to 11 blank, so a person more or
        // less in Alfa would move this merge.
        EXPECT_TRUE(folha.contains(QStringLiteral("<mergeCell ref=\"A12:D12\"/>")));
        EXPECT_TRUE(folha.contains(QStringLiteral("width=\"47.86")) || folha.contains(QStringLiteral("width=\"48.")));
        // These only show that the colours exist in the style sheet, not which cells use them.
        for (const char* c : {"FFFFF68F", "FFADFF2F", "FFE8E8E8", "FF8B6914", "FF006400"})
            EXPECT_TRUE(estilos.contains(QString::fromLatin1(c))) << c;
        EXPECT_TRUE(estilos.contains(QStringLiteral("thin")));
        EXPECT_TRUE(estilos.contains(QStringLiteral("dd/mm/yyyy")));
        // Row 3 is Ana: admitted 2 January 2020, date serial 43832.
        const QRegularExpression b3(QStringLiteral("<c r=\"B3\"[^>]*?(/>|>(.*?)</c>)"));
        // Group 2 is the cell's content. It stays empty when the cell is written as a self-closed
        // element, which is why the case without dates looks at the whole match instead.
        const auto m = b3.match(folha);
        ASSERT_TRUE(m.hasMatch());
        if (comData) EXPECT_TRUE(m.captured(2).contains(QStringLiteral("<v>43832</v>"))) << m.captured(0).toStdString();
        else EXPECT_FALSE(m.captured(0).contains(QStringLiteral("<v>")));
    }
    // A folder that does not exist: a clear error, no file.
    EXPECT_THROW(exportaResumoEquipes(carrega({id(alfa)}), dir.filePath(QStringLiteral("nada/x.xlsx"))), std::exception);
}

TEST_P(ResumoEquipeTest, PickerThroughTheWindow) {
    QTemporaryDir dir;
    test::ArquivosAbertos abertos;
    ui::ScriptedMessages msgs;
    TfrmRelatorioResumoFinanceiroEquipeSeleciona w(dm->sessao, nullptr);
    w.show();
    // Three of the four teams: Vazia has a leader but no members.
    ASSERT_EQ(test::controle<QTableWidget>(w, "grdEquipe")->rowCount(), 3); // teams with members
    EXPECT_EQ(test::controle<QTableWidget>(w, "grdEquipe")->item(0, 1)->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(test::controle<QTableWidget>(w, "grdEquipe")->item(0, 2)->text(), QStringLiteral("7"));
    // isVisible() is true only while the window itself is shown, so w.show() has to come first.
    EXPECT_TRUE(test::controle<QGroupBox>(w, "gbxOpcoes")->isVisible());
    test::controle<QCheckBox>(w, "chkMostrarColaborador")->click();
    EXPECT_FALSE(test::controle<QGroupBox>(w, "gbxOpcoes")->isVisible());
    // The second click restores the option, so the report and the export below run with people
    // included.
    test::controle<QCheckBox>(w, "chkMostrarColaborador")->click();

    // Nothing is marked yet, so the click must end in the warning and not in a report.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, QString::fromUtf8("Necessário selecionar ao menos uma equipe."));

    QTest::mouseClick(test::controle<QPushButton>(w, "btnMarcarTodos"), Qt::LeftButton);
    EXPECT_EQ(w.Selecionadas().size(), 3);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnDesmarcarTodos"), Qt::LeftButton);
    EXPECT_TRUE(w.Selecionadas().isEmpty());
    // The rectangle is in viewport coordinates, so the click below goes to the viewport and not to
    // the table widget. Row 1 is Beta, and one click on its name cell is enough to mark the team.
    const QRect celula = test::controle<QTableWidget>(w, "grdEquipe")
                             ->visualItemRect(test::controle<QTableWidget>(w, "grdEquipe")->item(1, 1));
    QTest::mouseClick(test::controle<QTableWidget>(w, "grdEquipe")->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(w.Selecionadas(), QStringList{id(beta)});

    // Cleared so that the earlier warning cannot be taken for the answer to the next click.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().kind, QStringLiteral("dialog"));  // the preview

    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnExportar"), Qt::LeftButton); // the save dialog cancelled: no file
    EXPECT_TRUE(abertos.caminhos.isEmpty());
    // The queued name has no suffix; the path opened afterwards must carry the added ".xlsx".
    msgs.files.enqueue(dir.filePath(QStringLiteral("equipes")));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnExportar"), Qt::LeftButton);
    EXPECT_EQ(abertos.caminhos, QStringList{dir.filePath(QStringLiteral("equipes.xlsx"))});
    EXPECT_TRUE(QFile::exists(abertos.ultimo()));
}

// The desktop's save dialog: a name typed without ".xlsx" is asked about as
// the workbook it will be, so answering No keeps the existing one.
TEST_P(ResumoEquipeTest, ExportAsksBeforeReplacingAWorkbookTypedWithoutItsSuffix) {
    QTemporaryDir dir;
    const QString folha = dir.filePath(QStringLiteral("equipes.xlsx"));
    {
        // The inner block closes the file, so its content is on disk before the export looks for
        // it.
        QFile f(folha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("planilha anterior");
    }
    test::ArquivosAbertos abertos;
    test::DialogoSalvarReal msgs;
    TfrmRelatorioResumoFinanceiroEquipeSeleciona w(dm->sessao, nullptr);
    w.show();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnMarcarTodos"), Qt::LeftButton);
    test::UsuarioDoDialogo usuario;
    usuario.nome = dir.filePath(QStringLiteral("equipes"));
    usuario.resposta = QMessageBox::No;
    // Started before the click, because the click does not return while a modal dialog is waiting
    // for an answer.
    usuario.comeca();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnExportar"), Qt::LeftButton);
    test::fechaDialogosAbertos();

    // Proves that the dialog was really reached; without it, an export that did nothing would also
    // leave the old file intact and pass.
    EXPECT_TRUE(usuario.digitou);
    EXPECT_TRUE(usuario.pergunta.contains(QStringLiteral("equipes.xlsx"))) << usuario.pergunta.toStdString();
    EXPECT_TRUE(abertos.caminhos.isEmpty()) << abertos.ultimo().toStdString();
    QFile f(folha);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing the bytes also catches a file that was truncated or rewritten before the answer
    // was taken into account.
    EXPECT_EQ(f.readAll(), QByteArray("planilha anterior"));
}

// Runs each test above once for every engine that testEngines() returns, with engineParamName
// supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ResumoEquipeTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

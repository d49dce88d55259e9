// Financial summaries: the employee summary's texts and totals, its picker and
// the recorded page texts, on every engine.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/report/document.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/beneficio/relatoriobeneficio.h"
#include "payroll/resumo/resumofinanceiro.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/beneficio/ufrmRelatorioBeneficio.h"
#include "payroll/beneficio/ufrmRelatorioBeneficioSelecionado.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipe.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiro.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiroSeleciona.h"
#include "testdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// TipoValor text that makes an amount count per working day: with the 22 days set in modulo(), a
// cost of 20 becomes 440. The accented letter is why it goes through fromUtf8.
const QString kDiario = QString::fromUtf8("Diário");
// A null that still carries the type Double, so the column receives NULL and not 0. The difference
// matters for deductions: a null fixed amount leaves the percentage to apply, and a null
// percentage leaves the fixed amount.
const QVariant kNuloReal(QMetaType(QMetaType::Double));
// Fixed day handed to the loaders in place of the clock. Its month must agree with mesAtual in
// modulo() and with the expected text "Março"; the month rows of variable benefits are stored
// relative to it.
const QDate kHoje(2024, 3, 15);

// Gives each test a signed-in company with one position family and one benefit type, and helpers
// that write rows straight into the tables. Store the data before calling modulo(), because the
// benefit module keeps what it read; the two-clerk test reverses that order on purpose.
class ResumoFinanceiroTest : public talvane::test::SignedInCompanyTest {
protected:
    // The base class goes first: the connection and the company id used below are set up by it.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = int(testdata::familia(c(), empresa).cria());
        tipoBeneficio = insere(QStringLiteral("INSERT INTO BeneficioTipo (EmpresaID, Titulo) VALUES (:E, 'Geral')"),
                               {{"E", empresa}});
        // The session's own module is remembered here, because modulo() puts another one in its
        // place.
        anterior = dm->sessao.modulos.modulo<TdmBeneficio>();
    }
    // The order counts. The session gets its former module back before reset() destroys the test's
    // one, so it is not left with a dangling pointer, and the base is torn down last because the
    // module was built on its session.
    void TearDown() override {
        dm->sessao.modulos.guarda(anterior);
        beneficio.reset();
        SignedInCompanyTest::TearDown();
    }
    // Runs one INSERT with named parameters and returns the new row's id, narrowed to int like the
    // other ids of this fixture.
    int insere(const QString& sql, const QVariantMap& p) { return int(talvane::test::insertRow(c(), sql, p)); }
    int cargo(const QString& nome) { return int(testdata::cargo(c(), empresa, familia).nome(nome).cria()); }
    // Both levels of a position get Ordem 1, so they can be told apart by name or id but not by
    // rank.
    int nivel(int titulo, const QString& nome) {
        return insere(QStringLiteral("INSERT INTO TituloPlanoCarreira (TituloID, Titulo, Ordem) VALUES (:T, :N, 1)"),
                      {{"T", titulo}, {"N", nome}});
    }
    // Creates a person with one employment admitted on 2 January 2020. An invalid titulo leaves
    // the person without a position; ativo = false adds a termination on 1 January 2023, which is
    // before kHoje and so closes the employment. The employment's id is not returned but left in
    // ultimoVinculo, which the next call overwrites.
    int pessoa(const QString& nome, double salario, const QVariant& titulo = QVariant(), bool ativo = true) {
        auto p = testdata::pessoa(c(), empresa).nome(nome);
        if (titulo.isValid()) p.cargo(titulo);
        const int id = int(p.cria());
        ultimoVinculo = int(testdata::vinculo(c(), empresa, id).salario(salario).admissao(QDate(2020, 1, 2))
                                .rescisao(ativo ? QDate() : QDate(2023, 1, 1)).cria());
        return id;
    }
    // agregar is the flag on the benefit itself, which decides for variable benefits. For the
    // others the holder's own flag, given to daColaborador(), decides whether the cost is added to
    // the salary.
    int beneficioDe(const QString& nome, bool agregar = false) {
        return insere(QStringLiteral("INSERT INTO Beneficio (BeneficioTipoID, Nome, AgregarSalario, TipoValor) "
                                     "VALUES (:T, :N, :A, 'Mensal')"),
                      {{"T", tipoBeneficio}, {"N", nome}, {"A", agregar}});
    }
    // Gives a person a benefit. desconto is a percentage of the salary, while valor and custo are
    // amounts, taken per working day with kDiario and per month with "Mensal". variavel is a
    // marker, not a link: tests pass 1 whatever id the month row has, and the amounts are then
    // looked up by benefit and month.
    int daColaborador(int colaborador, int beneficioID, const QVariant& desconto, const QVariant& valor,
                      const QVariant& custo, bool agregar, const QString& tipoValor, int variavel = 0) {
        return insere(QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, Desconto, ValorDesconto, "
                                     "CustoEmpresa, AgregarSalario, TipoValor, BeneficioVariavelID) "
                                     "VALUES (:C, :B, :D, :V, :K, :A, :T, :BV)"),
                      {{"C", colaborador}, {"B", beneficioID}, {"D", desconto}, {"V", valor}, {"K", custo}, {"A", agregar},
                       {"T", tipoValor}, {"BV", variavel}});
    }
    // A month of a variable benefit; whether it is added to the salary is the benefit's.
    int mesVariavel(int beneficioID, const QDate& mes, const QVariant& custo, const QVariant& desconto,
                    const QVariant& valor) {
        // The day of mes is dropped: kHoje is stored as Ano 2024 and Mes 3.
        return insere(QStringLiteral("INSERT INTO BeneficioVariavel (BeneficioID, Ano, Mes, CustoEmpresa, Desconto, "
                                     "ValorDesconto) VALUES (:B, :A, :M, :C, :D, :V)"),
                      {{"B", beneficioID}, {"A", mes.year()}, {"M", mes.month()}, {"C", custo}, {"D", desconto},
                       {"V", valor}});
    }
    // Stores a salary adjustment that also moves from monthly (M) to hourly (H) pay. The
    // percentage is derived from both salaries, 2500 to 3000 giving 500 / 2500 * 100 = 20, so de
    // must not be zero. Position and level ids left out arrive as invalid variants and are stored
    // as integer NULLs.
    void reajuste(int colaborador, int vinculo, const QDate& data, const QString& motivo, double de, double para,
                  const QVariant& tituloDe = QVariant(), const QVariant& tituloPara = QVariant(),
                  const QVariant& nivelDe = QVariant(), const QVariant& nivelPara = QVariant()) {
        testdata::linha(c(), QStringLiteral("ColaboradorReajuste"))
            .com(QStringLiteral("ColaboradorID"), colaborador)
            .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), vinculo)
            .com(QStringLiteral("DataReajuste"), data)
            .com(QStringLiteral("Motivo"), motivo)
            .com(QStringLiteral("TipoAnterior"), QStringLiteral("M"))
            .com(QStringLiteral("TipoPosterior"), QStringLiteral("H"))
            .com(QStringLiteral("SalarioAnterior"), de)
            .com(QStringLiteral("SalarioPosterior"), para)
            .com(QStringLiteral("PorcentReajuste"), (para - de) / de * 100)
            .com(QStringLiteral("TituloIDDe"), tituloDe.isValid() ? tituloDe : QVariant(QMetaType(QMetaType::Int)))
            .com(QStringLiteral("TituloIDPara"), tituloPara.isValid() ? tituloPara : QVariant(QMetaType(QMetaType::Int)))
            .com(QStringLiteral("TituloPlanoCarreiraIDDe"), nivelDe.isValid() ? nivelDe : QVariant(QMetaType(QMetaType::Int)))
            .com(QStringLiteral("TituloPlanoCarreiraIDPara"), nivelPara.isValid() ? nivelPara : QVariant(QMetaType(QMetaType::Int)))
            .cria();
    }
    // Builds a fresh benefit module over the rows stored so far and pins its working days to 22
    // and its current month to March, so that amounts do not depend on the day the tests run. Each
    // call destroys the module of the call before, so a reference kept from an earlier call must
    // not be used again.
    TdmBeneficio& modulo() {
        beneficio = std::make_unique<TdmBeneficio>(dm->sessao);
        beneficio->diasUteis = [] { return 22; };
        beneficio->mesAtual = [] { return 3; };
        // The windows and the gera functions receive the session and not the module, so the pinned
        // values reach them through this registration. The session is given a plain pointer;
        // ownership stays with beneficio.
        dm->sessao.modulos.guarda(beneficio.get());
        return *beneficio;
    }

    // ultimoVinculo holds the employment id of the latest pessoa() call; copy it before creating
    // someone else.
    int familia = 0, tipoBeneficio = 0, ultimoVinculo = 0;
    std::unique_ptr<TdmBeneficio> beneficio;
    // Not owned: it is the module the session held before the test, kept to be handed back in
    // TearDown.
    TdmBeneficio* anterior = nullptr;
};

// The mudou flag alone selects between the two forms of the text, so no database is needed and the
// test runs once instead of once per engine.
TEST(ResumoFinanceiroTextos, PositionChangeText) {
    struct Caso {
        const char* de;
        const char* nivelDe;
        const char* para;
        const char* nivelPara;
        bool mudou;
        const char* texto;
    };
    // The second case keeps the position and changes the level, and still reads as a change. Level
    // texts bring their own leading blank and brackets, and a carriage return separates the old
    // half from the new one. With mudou false the names given are left out.
    const Caso casos[] = {
        {"Analista", " (Sem Plano de Carreira)", "Gerente", " (Sem Plano de Carreira)", true,
         "Cargo alterado De: 'Analista' (Sem Plano de Carreira)\rPara: 'Gerente' (Sem Plano de Carreira)"},
        {"Analista", " (Júnior)", "Analista", " (Pleno)", true,
         "Cargo alterado De: 'Analista' (Júnior)\rPara: 'Analista' (Pleno)"},
        {"Analista", "", "", "", false, "Sem Alteração de Cargo"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(textoAlteracaoCargo(QString::fromUtf8(k.de), QString::fromUtf8(k.nivelDe), QString::fromUtf8(k.para),
                                      QString::fromUtf8(k.nivelPara), k.mudou),
                  QString::fromUtf8(k.texto));
}

// Follows one employee from stored rows to loaded summary to printed pages. Four adjustments and
// four benefits are chosen so that each takes a different branch, and the totals at the end tell
// which amounts were counted.
TEST_P(ResumoFinanceiroTest, EmployeeSummaryTextsAndTotals) {
    const int analista = cargo(QStringLiteral("Analista")), gerente = cargo(QStringLiteral("Gerente"));
    const int junior = nivel(analista, QString::fromUtf8("Júnior")), pleno = nivel(analista, QStringLiteral("Pleno"));
    const int ana = pessoa(QStringLiteral("Ana"), 3000, analista);
    // Copied before anything else can change it. The second employment below is created without
    // pessoa(), so the two ids stay distinct.
    const int vinculo = ultimoVinculo;
    // A second open employment row: the adjustments of the first one are listed.
    const int segundo = int(testdata::vinculo(c(), empresa, ana).salario(3000).cria());
    // The first three are stored as 2022, 2023, 2021, so neither the order of storage nor its
    // reverse gives the expected newest-first list. Reasons D and M have texts; X has none and
    // must come out empty.
    reajuste(ana, vinculo, QDate(2022, 5, 1), QStringLiteral("D"), 2000, 2500, analista, gerente);
    reajuste(ana, vinculo, QDate(2023, 5, 1), QStringLiteral("M"), 2500, 3000, analista, analista, junior, pleno);
    reajuste(ana, vinculo, QDate(2021, 5, 1), QStringLiteral("X"), 1000, 2000);
    // This has the latest date of all but hangs on the second employment. A query by employee
    // alone would put it first and return four rows.
    reajuste(ana, segundo, QDate(2024, 1, 1), QStringLiteral("O"), 400, 500);

    // The benefits cover a daily amount, a monthly percentage, a variable benefit with a row for
    // March and one without.
    const int vale = beneficioDe(QStringLiteral("Vale Refeição"), true);
    const int plano = beneficioDe(QStringLiteral("Odonto"));
    const int cesta = beneficioDe(QStringLiteral("Cesta"));
    const int bonus = beneficioDe(QStringLiteral("Bônus"));
    daColaborador(ana, vale, kNuloReal, 10.0, 20.0, true, kDiario);                  // 440 cost, 220 deducted
    // A percentage with no fixed amount: 10 percent of 3000 is the R$ 300,00 expected below. Its
    // cost of 50 is not added to the salary.
    daColaborador(ana, plano, 10.0, kNuloReal, 50.0, false, QStringLiteral("Mensal"));
    daColaborador(ana, cesta, kNuloReal, kNuloReal, kNuloReal, false, QStringLiteral("Mensal"), 1);
    daColaborador(ana, bonus, kNuloReal, kNuloReal, kNuloReal, false, QStringLiteral("Mensal"), 1);
    mesVariavel(cesta, kHoje, 180.5, kNuloReal, 12.25);
    mesVariavel(bonus, kHoje.addMonths(-1), 99.0, kNuloReal, 5.0);                   // no row for March

    ui::ScriptedMessages msgs;
    // The last arguments leave occurrences out, give order 0 and set the reference day. The module
    // is built inside this call, after all the rows above have been stored.
    const ResumoFinanceiro r = carregaResumoFinanceiro(c(), empresa, modulo(), ana, false, 0, kHoje);
    ASSERT_TRUE(r.encontrado);
    EXPECT_TRUE(r.erros.isEmpty());
    EXPECT_EQ(r.Titulo, QStringLiteral("Analista"));
    // Both employments are open; the summary settles on the first one, and the adjustments follow
    // that choice.
    EXPECT_EQ(r.ColaboradorAdmissaoRescisaoID, vinculo);
    ASSERT_EQ(r.reajustes.size(), 3u);  // newest first, only the first employment's
    EXPECT_EQ(r.reajustes[0].DataReajuste, QDate(2023, 5, 1));
    EXPECT_EQ(r.reajustes[0].calcMotivo, QStringLiteral("Meritismo"));
    EXPECT_EQ(r.reajustes[0].calcCargo,
              QString::fromUtf8("Cargo alterado De: 'Analista' (Júnior)\rPara: 'Analista' (Pleno)"));
    // From 2500 to 3000: 500 / 2500 is 20 percent, printed with two decimals and a comma.
    EXPECT_EQ(r.reajustes[0].calcPercentReajuste, QStringLiteral("20,00"));
    EXPECT_EQ(r.reajustes[0].calcSalarioAnterior, QStringLiteral("R$ 2.500,00"));
    EXPECT_EQ(r.reajustes[0].calcTipoAnterior, QStringLiteral("Mensalista"));
    EXPECT_EQ(r.reajustes[0].calcTipoPosterior, QStringLiteral("Horista"));
    EXPECT_EQ(r.reajustes[1].calcMotivo, QString::fromUtf8("Dissídio"));
    // Positions were given without levels, so each half gets the wording for a missing career plan
    // instead of an empty bracket.
    EXPECT_EQ(r.reajustes[1].calcCargo,
              QStringLiteral("Cargo alterado De: 'Analista' (Sem Plano de Carreira)\rPara: 'Gerente' (Sem Plano de Carreira)"));
    EXPECT_EQ(r.reajustes[2].calcMotivo, QString());
    // With no position ids on either side the adjustment is one of salary only.
    EXPECT_EQ(r.reajustes[2].calcCargo, QString::fromUtf8("Sem Alteração de Cargo"));
    EXPECT_TRUE(r.ocorrencias.empty());

    ASSERT_EQ(r.beneficios.size(), 4u);
    struct Esperado { const char* nome; bool variavel; const char* custo; const char* desconto; };
    // The benefits are expected in the order they were stored; by name, Bônus would come first.
    // The daily deduction shows both the amount per day and its total, 10 x 22 = 220, while the
    // percentage is shown as the amount it comes to.
    const Esperado esperados[] = {
        {"Vale Refeição", false, "R$ 440,00", "R$ 10,00 por dia (Total R$ 220,00)"},
        {"Odonto", false, "R$ 50,00", "R$ 300,00 por mês"},
        {"Cesta", true, "R$ 180,50", "R$ 12,25 por mês"},
        // A month without a row answers "0", which counts as a value: the cost shows R$ 0,00.
        {"Bônus", true, "R$ 0,00", "Sem desconto"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.beneficios[i].Nome, QString::fromUtf8(esperados[i].nome));
        EXPECT_EQ(r.beneficios[i].calcVariavel, esperados[i].variavel) << i;
        EXPECT_EQ(r.beneficios[i].calcCustoEmpresa, QString::fromUtf8(esperados[i].custo)) << i;
        EXPECT_EQ(r.beneficios[i].calcValorDescontado, QString::fromUtf8(esperados[i].desconto)) << i;
    }
    // Of the four benefits only Vale Refeição carries the flag that adds its cost: 20 x 22 = 440.
    // The costs of Odonto and Cesta are printed on their lines but stay out of this sum.
    EXPECT_EQ(r.Agregado, QStringLiteral("+ R$ 440,00"));
    // 220 from Vale Refeição plus 300 from Odonto. The 12,25 of the variable benefit Cesta is
    // shown on its own line and is not part of this total.
    EXPECT_EQ(r.Desconto, QStringLiteral("- R$ 520,00"));
    // 3000 + 440 - 520 = 2920. This text starts with a blank where the other totals have a sign,
    // and the comparison is exact.
    EXPECT_EQ(r.Liquido2, QStringLiteral(" R$ 2.920,00"));
    EXPECT_TRUE(r.DiasUteis.contains(QStringLiteral("22 dias úteis")));

    const report::Document doc = relatorioResumoFinanceiro(r, QImage());
    ASSERT_GE(doc.pageCount(), 1);
    // Texts are gathered from all pages, so the checks hold wherever the page breaks fall.
    QStringList textos;
    for (int p = 0; p < doc.pageCount(); ++p) textos << doc.pageTexts(p);
    // contains() compares whole texts, not parts of them. The "Para:" half is therefore found as a
    // text of its own, which shows that the carriage return splits the position change into two
    // printed lines.
    for (const char* t : {"Resumo Financeiro do Colaborador", "Ana", "+ R$ 440,00", "- R$ 520,00", "R$ 180,50",
                          "R$ 10,00 por dia (Total R$ 220,00)", "Para: 'Gerente' (Sem Plano de Carreira)", "Meritismo"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

TEST_P(ResumoFinanceiroTest, EmployeeWithoutBenefitsAndTheOccurrenceOrder) {
    const int bia = pessoa(QStringLiteral("Bia"), 2500);
    const int tipo = int(testdata::tipoOcorrencia(c(), empresa).nome(QStringLiteral("Elogio")).cria());
    // The later occurrence is stored first, so the order of storage and the order of dates
    // disagree and a missing sort would show.
    testdata::ocorrencia(c(), bia, tipo).texto(QStringLiteral("segunda")).data(QDate(2024, 2, 1)).cria();
    testdata::ocorrencia(c(), bia, tipo).texto(QStringLiteral("primeira")).data(QDate(2023, 2, 1)).cria();
    TdmBeneficio& m = modulo();

    const ResumoFinanceiro sem = carregaResumoFinanceiro(c(), empresa, m, bia, false, 1, kHoje);
    EXPECT_TRUE(sem.beneficios.empty());
    EXPECT_TRUE(sem.ocorrencias.empty());  // the order is ignored without the box
    // With no benefits the net pay equals the gross pay, and the deduction is still printed, as a
    // signed zero.
    EXPECT_EQ(sem.Bruto, QStringLiteral("+ R$ 2.500,00"));
    EXPECT_EQ(sem.Liquido, QStringLiteral("+ R$ 2.500,00"));
    EXPECT_EQ(sem.Desconto, QStringLiteral("- R$ 0,00"));

    // Order 0 lists the oldest occurrence first and order 1 the newest. One module serves both
    // rounds because no benefit data changes between them.
    for (int ordem : {0, 1}) {
        const ResumoFinanceiro r = carregaResumoFinanceiro(c(), empresa, m, bia, true, ordem, kHoje);
        ASSERT_EQ(r.ocorrencias.size(), 2u);
        EXPECT_EQ(r.ocorrencias[0].Ocorrencia, ordem == 0 ? QStringLiteral("primeira") : QStringLiteral("segunda"));
        EXPECT_EQ(r.ocorrencias[0].Tipo, QStringLiteral("Elogio"));
        const report::Document doc = relatorioResumoFinanceiro(r, QImage());
        EXPECT_TRUE(doc.pageTexts(0).contains(QString::fromUtf8("Histórico de Ocorrências")));
        EXPECT_TRUE(doc.pageTexts(0).contains(QString::fromUtf8("Nenhum benefício.")));
    }
    // Another company's employee gives nothing.
    const int alheio = int(testdata::pessoa(c(), outra).nome(QStringLiteral("Caio")).cria());
    // The employee exists and the id is valid; it is the company given to the loader that shuts
    // him out, reported through encontrado and not as an error.
    EXPECT_FALSE(carregaResumoFinanceiro(c(), empresa, m, alheio, false, 0, kHoje).encontrado);
}

// Drives the picker as a user would: the list on opening, searches that find nothing, a search
// that finds one person, the occurrence options and finally the report.
TEST_P(ResumoFinanceiroTest, EmployeePickerThroughTheWindow) {
    pessoa(QStringLiteral("Ana Souza"), 3000);
    pessoa(QStringLiteral("Bruno"), 2000);
    pessoa(QStringLiteral("Carla"), 2000, QVariant(), false);  // dismissed: not offered
    modulo();

    ui::ScriptedMessages msgs;
    TfrmRelatorioResumoFinanceiroSeleciona w(dm->sessao, nullptr);
    // The window has to be shown, since Qt reports a child as visible only when its parents are;
    // the checks on gbxOrdem depend on it.
    w.show();
    EXPECT_EQ(w.size(), QSize(494, 464));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 2);
    // The label's text ends in two blanks, and they are part of the comparison.
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), QStringLiteral("Total de 2 Colaborador(es)  "));
    EXPECT_FALSE(test::controle<QAbstractButton>(w, "btnLimparFiltro")->isEnabled());
    EXPECT_FALSE(test::controle<QGroupBox>(w, "gbxOrdem")->isVisible());

    QTest::keyClicks(test::controle<QLineEdit>(w, "edtBuscar"),
                     QStringLiteral("  souza ")); // the search follows the letter case
    EXPECT_TRUE(test::controle<QAbstractButton>(w, "btnLimparFiltro")->isEnabled());
    // The list is filtered while typing, with no button pressed. It is empty now, so the report
    // button below has nobody to print.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 0);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    // Stops the test here if no message came, since last() on an empty list is not allowed.
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().text, QString::fromUtf8("Necessário selecionar um colaborador."));
    EXPECT_EQ(msgs.recorded.last().caption, QString::fromUtf8("Atenção"));

    QTest::mouseClick(test::controle<QAbstractButton>(w, "btnLimparFiltro"), Qt::LeftButton);
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtBuscar")->text().isEmpty());
    // Typed characters are matched as they are: "%" and "_" are no wildcards.
    for (const char* t : {"%", "Ana_Souza", "A%a"}) {
        // keyClicks adds to what the field already holds, so it is emptied before each entry.
        test::controle<QLineEdit>(w, "edtBuscar")->clear();
        QTest::keyClicks(test::controle<QLineEdit>(w, "edtBuscar"), QString::fromLatin1(t));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 0) << t;
    }
    test::controle<QLineEdit>(w, "edtBuscar")->clear();
    // The search text may stand anywhere in the name: "Souza" finds "Ana Souza". The single row
    // left is the one the report is made for.
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtBuscar"), QStringLiteral("Souza"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->recordCount(), 1);

    test::controle<QCheckBox>(w, "chkOcorrencias")->click();
    EXPECT_TRUE(test::controle<QGroupBox>(w, "gbxOrdem")->isVisible());
    // Showing the order options makes the window 59 pixels taller, from 464 to 523; unticking the
    // box must bring back the first height.
    EXPECT_EQ(w.height(), 523);
    test::controle<QCheckBox>(w, "chkOcorrencias")->click();
    EXPECT_EQ(w.height(), 464);

    // Drops the earlier warning, so that what is checked next comes from this click alone.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Adicione um logotipo")));    // told, then the report goes on
    EXPECT_EQ(msgs.recorded.last().kind, QStringLiteral("dialog"));  // the preview
}

// ---- benefit holders ---------------------------------------------------------------

TEST_P(ResumoFinanceiroTest, BenefitHoldersTotalsAndTexts) {
    const int ana = pessoa(QStringLiteral("Ana"), 3000);
    const int bia = pessoa(QStringLiteral("Bia"), 2000);
    const int caio = pessoa(QStringLiteral("Caio"), 1000, QVariant(), false);  // no open employment
    const int vale = beneficioDe(QStringLiteral("Vale"));
    const int cesta = beneficioDe(QStringLiteral("Cesta"), true);
    daColaborador(ana, vale, kNuloReal, 5.0, 20.0, true, kDiario);    // 20 a day x 22 days, added to the salary
    // The percentage is taken from the monthly salary and not multiplied by the days: 10 percent
    // of 2000 is 200, while Ana's fixed 5 a day becomes 5 x 22 = 110.
    daColaborador(bia, vale, 10.0, kNuloReal, 20.0, false, kDiario);  // not added
    daColaborador(caio, vale, kNuloReal, 5.0, 20.0, true, kDiario);
    daColaborador(ana, cesta, kNuloReal, 30.0, 100.0, true, QStringLiteral("Mensal"));  // another benefit: not counted

    TdmBeneficio& m = modulo();
    const RelatorioBeneficio r = carregaRelatorioBeneficio(c(), empresa, m, vale, kHoje);
    EXPECT_EQ(r.Beneficio, QStringLiteral("Vale"));
    // Caio has the benefit, but his employment is closed, so two holders remain. Had he counted,
    // the total would be 1320 instead of 880.
    ASSERT_EQ(r.titulares.size(), 2u);
    EXPECT_EQ(r.titulares[0].Nome, QStringLiteral("Ana"));
    EXPECT_EQ(r.titulares[0].calcCustoEmpresa, QStringLiteral("R$ 440,00"));
    EXPECT_EQ(r.titulares[0].calcDesconto, QStringLiteral("R$ 110,00"));
    EXPECT_EQ(r.titulares[1].calcCustoEmpresa, QStringLiteral("R$ 440,00"));
    EXPECT_EQ(r.titulares[1].calcDesconto, QStringLiteral("R$ 200,00"));
    // Each holder's own flag splits the cost: Ana's 440 is added to her salary, Bia's 440 is not,
    // and the total is the sum of both parts.
    EXPECT_EQ(r.TotalAgregado, QStringLiteral("R$ 440,00"));
    EXPECT_EQ(r.TotalNaoAgregado, QStringLiteral("R$ 440,00"));
    EXPECT_EQ(r.Total, QStringLiteral("R$ 880,00"));
    EXPECT_EQ(r.TotalColaborador, QStringLiteral("2"));
    // Here Desconto holds a note, not an amount: it names the month and the days the daily values
    // were based on.
    EXPECT_EQ(r.Desconto, QString::fromUtf8("Calculos do Tipo de Valor \"Diário\" foram calculados com base em Março (22 dias úteis)"));

    const report::Document doc = relatorioBeneficio(r, QImage());
    const QStringList p = doc.pageTexts(0);
    for (const char* t : {"Colaboradores por Benefício: Vale", "Ana", "Bia", "R$ 110,00", "R$ 880,00",
                          "Total de colaboradores: 2"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(p.contains(QStringLiteral("Caio")));
}

TEST_P(ResumoFinanceiroTest, VariableBenefitHoldersDeductTheMonthsAmount) {
    // The salaries differ, so a percentage gives each holder another amount, while a fixed amount
    // gives both the same.
    const int ana = pessoa(QStringLiteral("Ana"), 3000);
    const int bia = pessoa(QStringLiteral("Bia"), 2000);
    const int bonus = beneficioDe(QStringLiteral("Bônus"), true);
    daColaborador(ana, bonus, kNuloReal, kNuloReal, kNuloReal, false, QStringLiteral("Mensal"), 1);
    daColaborador(bia, bonus, kNuloReal, kNuloReal, kNuloReal, false, QStringLiteral("Mensal"), 1);
    // The id is kept for the UPDATE below; holders are tied to the month row by benefit and date,
    // not by this id.
    const int mes = mesVariavel(bonus, kHoje, 150.0, 5.0, kNuloReal);

    struct Caso { const char* nome; QVariant valor; const char* ana; const char* bia; };
    // First 5 percent of each salary: 150 of 3000 and 100 of 2000. Then the fixed 12 is set while
    // the 5 percent stays stored, so the second case shows that a fixed amount takes precedence.
    const Caso casos[] = {
        {"percentual do salário de cada um", kNuloReal, "R$ 150,00", "R$ 100,00"},
        {"valor fixo do mês", QVariant(12.0), "R$ 12,00", "R$ 12,00"},
    };
    for (const Caso& k : casos) {
        c().execute(QStringLiteral("UPDATE BeneficioVariavel SET ValorDesconto = :V WHERE BeneficioVariavelID = :I"),
                    {{"V", k.valor}, {"I", mes}});
        // A new module is built in each round so that it reads the amount just updated.
        TdmBeneficio& m = modulo();
        const RelatorioBeneficio r = carregaRelatorioBeneficio(c(), empresa, m, bonus, kHoje);
        ASSERT_EQ(r.titulares.size(), 2u) << k.nome;
        EXPECT_EQ(r.titulares[0].calcDesconto, QString::fromUtf8(k.ana)) << k.nome;
        EXPECT_EQ(r.titulares[1].calcDesconto, QString::fromUtf8(k.bia)) << k.nome;
        EXPECT_EQ(r.titulares[0].calcCustoEmpresa, QStringLiteral("R$ 150,00"));
        // Two holders at 150 each. Their own rows say the cost is not added to the salary, so the
        // 300 landing here shows that the benefit's flag decides for a variable benefit.
        EXPECT_EQ(r.TotalAgregado, QStringLiteral("R$ 300,00")) << k.nome;
        EXPECT_EQ(r.TotalNaoAgregado, QStringLiteral("R$ 0,00")) << k.nome;
    }
    // Another month without a row: no cost.
    const RelatorioBeneficio abril = carregaRelatorioBeneficio(c(), empresa, modulo(), bonus, kHoje.addMonths(1));
    // The module still has March as its current month, so the zero shows that the date passed in
    // chooses the month row.
    EXPECT_EQ(abril.Total, QStringLiteral("R$ 0,00"));
}

// Two filters are at work here: a benefit is listed when someone of the company has it, but the
// count beside it takes in open employments only.
TEST_P(ResumoFinanceiroTest, BenefitSelectionThroughTheWindow) {
    const int ana = pessoa(QStringLiteral("Ana"), 3000);
    const int caio = pessoa(QStringLiteral("Caio"), 1000, QVariant(), false);
    const int vale = beneficioDe(QStringLiteral("Vale"));
    const int plano = beneficioDe(QStringLiteral("Plano"));
    beneficioDe(QStringLiteral("Sem titular"));
    daColaborador(ana, vale, kNuloReal, 5.0, 20.0, true, kDiario);
    daColaborador(caio, vale, kNuloReal, 5.0, 20.0, true, kDiario);
    daColaborador(caio, plano, kNuloReal, 5.0, 20.0, true, QStringLiteral("Mensal"));
    const int alheio = int(testdata::pessoa(c(), outra).nome(QStringLiteral("Davi")).cria());
    // Davi gets an open employment in his own company, so nothing but the company can keep him out
    // of the count.
    testdata::vinculo(c(), outra, alheio).cria();
    daColaborador(alheio, vale, kNuloReal, 5.0, 20.0, true, kDiario);  // another company's holder
    modulo();

    ui::ScriptedMessages msgs;
    TfrmRelatorioBeneficio w(dm->sessao, nullptr);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Relatório de Beneficios"));
    // Vale and Plano qualify; "Sem titular" has no holder and is left out.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsBeneficio")->recordCount(),
              2); // held by someone of the company
    // Plano comes before Vale although it was stored later: the list goes by name.
    EXPECT_EQ((*test::controle<talvane::data::ClientDataSet>(w, "cdsBeneficio"))[QStringLiteral("Nome")].asString(),
              QStringLiteral("Plano"));
    EXPECT_EQ(
        (*test::controle<talvane::data::ClientDataSet>(w, "cdsBeneficio"))[QStringLiteral("Colaboradores")].asInteger(),
        0); // as the report lists them
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(w, "dbgBeneficio")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Moves to Vale, where Ana alone is counted: Caio's employment is closed and Davi belongs
    // elsewhere. The report button below then works on this row.
    test::controle<talvane::data::ClientDataSet>(w, "cdsBeneficio")->next();
    EXPECT_EQ(
        (*test::controle<talvane::data::ClientDataSet>(w, "cdsBeneficio"))[QStringLiteral("Colaboradores")].asInteger(), 1);

    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Adicione um logotipo")));
    EXPECT_EQ(msgs.recorded.last().kind, QStringLiteral("dialog"));
}

// Two clerks: the benefit module of clerk B was read at sign-in; clerk A, on a
// connection of their own, then gives Bia a benefit. B's benefit report and
// financial summaries print Bia's amounts, not R$ 0,00 nor nothing.
TEST_P(ResumoFinanceiroTest, ReportsReadTheBenefitsAnotherClerkStoredSinceSignIn) {
    const int ana = pessoa(QStringLiteral("Ana"), 3000);
    const int bia = pessoa(QStringLiteral("Bia"), 2000);
    const int seguro = beneficioDe(QStringLiteral("Seguro"), true);
    daColaborador(ana, seguro, kNuloReal, 20.0, 100.0, true, QStringLiteral("Mensal"));
    const int vendas = int(testdata::equipe(c(), empresa).nome(QStringLiteral("Vendas")).cria());
    testdata::membro(c(), vendas, bia).cria();
    // Must stay ahead of the insert below: a module built afterwards would see Bia's row anyway,
    // and the test would prove nothing.
    modulo(); // clerk B signed in: the caches are read

    {
        // The block closes and destroys the second connection before any report is made, so the
        // row can reach the reports only through the database.
        data::SqlConnection atendenteA(QStringLiteral("atendenteA"));
        atendenteA.setSettings(db->settings());
        atendenteA.open();
        atendenteA.execute(
            QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, ValorDesconto, "
                           "CustoEmpresa, AgregarSalario, TipoValor) VALUES (:C, :B, 35, 150, TRUE, 'Mensal')"),
            {{QStringLiteral("C"), bia}, {QStringLiteral("B"), seguro}});
        atendenteA.close();
    }

    ui::ScriptedMessages msgs;
    // Joins the texts of all pages in print order; the check of Bia's line relies on that order.
    auto textos = [](const report::Document& d) {
        QStringList t;
        for (int p = 0; p < d.pageCount(); ++p) t << d.pageTexts(p);
        return t;
    };
    // The holders' report: Bia's cost and deduction, and the totals with them.
    const auto titulares = TfrmRelatorioBeneficioSelecionado::gera(dm->sessao, nullptr, seguro);
    // If no report was made, the recorded messages are printed with the failure, since they tell
    // why.
    ASSERT_TRUE(titulares.gerado) << msgs.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(titulares.dados.titulares.size(), 2u);
    EXPECT_EQ(titulares.dados.titulares[1].Nome, QStringLiteral("Bia"));
    EXPECT_EQ(titulares.dados.titulares[1].calcCustoEmpresa, QStringLiteral("R$ 150,00"));
    EXPECT_EQ(titulares.dados.titulares[1].calcDesconto, QStringLiteral("R$ 35,00"));
    QStringList t = textos(titulares.documento);
    // Bia's line: deduction, added to the salary, company cost; the total with hers.
    const int linhaBia = int(t.indexOf(QStringLiteral("Bia")));
    // indexOf gives -1 when the name is missing; this check and the next keep the slice below
    // within the list.
    ASSERT_GE(linhaBia, 0);
    ASSERT_LT(linhaBia + 3, t.size());
    EXPECT_EQ(t.mid(linhaBia + 1, 3),
              (QStringList{QStringLiteral("R$ 35,00"), QStringLiteral("Sim"), QStringLiteral("R$ 150,00")}))
        << t.join(QLatin1Char('|')).toStdString();
    // Ana's 100 plus Bia's 150. Both costs are added to salaries, so the two totals are equal and
    // the text must appear twice.
    EXPECT_EQ(t.count(QStringLiteral("R$ 250,00")), 2); // added to salaries, and the company's whole cost

    // Bia's own summary: the benefit with its amounts, added to her salary.
    const auto resumo = TfrmRelatorioResumoFinanceiro::gera(dm->sessao, nullptr, bia, false, 0);
    ASSERT_TRUE(resumo.gerado);
    ASSERT_EQ(resumo.dados.beneficios.size(), 1u);
    EXPECT_EQ(resumo.dados.beneficios[0].calcCustoEmpresa, QStringLiteral("R$ 150,00"));
    EXPECT_EQ(resumo.dados.Agregado, QStringLiteral("+ R$ 150,00"));
    t = textos(resumo.documento);
    for (const char* s : {"Seguro", "R$ 150,00", "+ R$ 150,00"}) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    // The team's summary: Bia's benefit is a group of the team with its cost.
    const auto equipe = TfrmRelatorioResumoFinanceiroEquipe::gera(dm->sessao, nullptr, {QString::number(vendas)}, true, true,
                                                                  true, true, true, true, false);
    ASSERT_TRUE(equipe.gerado);
    t = textos(equipe.documento);
    for (const char* s : {"Vendas", "Seguro", "R$ 150,00"}) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// Repeats each parameterized test above for every engine that testEngines() returns, with the
// engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ResumoFinanceiroTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

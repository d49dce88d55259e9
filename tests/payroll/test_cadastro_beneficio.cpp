// The benefit register: the checks of a plain benefit in their order, the
// refusals of the two conversions, the types with their deferred deletions,
// the benefits typed in the grid, the add-to-salary toggle, the conversions
// through the month window and the plan register, the survey panel, and the
// standard types with their export (administrator edition only).

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/janelas_payroll.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/beneficio/udmCadastroBeneficio.h"
#include "payroll/beneficio/ufrmBeneficio.h"
#include "payroll/beneficio/ufrmBeneficioExportar.h"
#include "payroll/beneficio/ufrmBeneficioVariavel.h"
#include "payroll/planosaude/ufrmPlanoSaude.h"
#include "payroll/planosaude/ufrmPlanoSaudeInserir.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>


using talvane::test::clicaAba;
using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// An invalid QVariant stands for an amount left empty. The checks must keep it apart from 0.0,
// which counts as a filled-in value.
const QVariant vazio;

// Pure rules, without a database. Several rows break more than one rule, and the expected refusal
// is that of the check that runs first: type of value, then name, cost and discount. The row with
// "Semanal" has no name, cost or discount either, yet the type is what gets reported.
TEST(CadastroBeneficioRegras, PlainBenefitChecksInOrder) {
    // The amounts are variants so that a row can leave them empty. An empty `recusa` marks a row
    // that must be accepted, and `campo` is the field the refusal points at.
    struct Caso { const char* tipo; const char* nome; QVariant custo, desc, valor; const char* recusa; const char* campo; };
    const Caso casos[] = {
        {"Semanal", "", vazio, vazio, vazio, "Necessário selecionar um valor válido para tipo de valor.", "TipoValor"},
        {"", "VT", 10.0, 5.0, vazio, "Necessário selecionar um valor válido para tipo de valor.", "TipoValor"},
        {"Mensal", "  ", vazio, vazio, vazio, "Necessário informar um nome.", "Nome"},
        {"Diário", "VT", vazio, 5.0, vazio, "Necessário informar um custo para empresa.", "CustoEmpresa"},
        {"Mensal", "VT", -0.01, 5.0, vazio, "Necessário informar um custo para a empresa maior que zero.", "CustoEmpresa"},
        {"Mensal", "VT", 10.0, vazio, vazio, "Necessário informar uma % de desconto ou um valor de desconto.", "Desconto"},
        {"Mensal", "VT", 10.0, 10.0, 5.0,
         "Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores.", "Desconto"},
        {"Mensal", "VT", 10.0, -1.0, vazio, "Necessário informar uma % de desconto maior que zero.", "Desconto"},
        {"Mensal", "VT", 10.0, vazio, -1.0, "Necessário informar um valor de desconto maior que zero.", "ValorDesconto"},
        {"Mensal", "VT", 10.0, 10.0, vazio, "", ""},
        {"Diário", "VT", 0.0, vazio, 0.0, "", ""},     // zero is a value
    };
    for (const Caso& c : casos) {
        DadosBeneficio b;
        b.TipoValor = u(c.tipo);
        b.Nome = u(c.nome);
        b.CustoEmpresa = c.custo;
        b.Desconto = c.desc;
        b.ValorDesconto = c.valor;
        // An accepted benefit yields no refusal, and the default one put in its place has empty
        // texts. That matches the "" entries of the accepted rows, so both outcomes go through the
        // same two comparisons. The limit for amounts lies just below zero: -0.01 is refused as a
        // cost while 0.0 passes.
        const data::Recusa r = verificaBeneficioSimples(b).value_or(data::Recusa{});
        EXPECT_EQ(r.texto, u(c.recusa)) << c.recusa;
        EXPECT_EQ(r.campo, u(c.campo)) << c.recusa;
    }
}

// The rule in the table: a benefit that is already of the other kind is refused whatever its
// holders; one already of the requested kind passes even with holders; a plain one passes unless
// it is saved and somebody holds it. For example, a saved plain benefit with 1 holder is refused,
// but a variable one with 3 holders may still open its months.
TEST(CadastroBeneficioRegras, ConversionRefusals) {
    const char* emUsoVariavel = "Impossível transformar benefício varíavel, pois já existem colaboradores utilizando este benefício.";
    const char* emUsoPlano =
        "Impossível transformar benefício em plano de saúde, pois já existem colaboradores utilizando este benefício.";
    // `plano` and `variavel` give the benefit's present kind, `salvo` whether its row is already
    // stored, and `titulares` how many employees hold it.
    struct Caso { Conversao c; bool plano, variavel, salvo; qint64 titulares; const char* recusa; };
    const Caso casos[] = {
        {Conversao::Variavel, true, false, true, 0, "Impossível transformar benefício em varíavel."},
        {Conversao::Variavel, false, false, true, 1, emUsoVariavel},
        {Conversao::Variavel, false, true, true, 3, ""},       // its months can always be edited
        {Conversao::Variavel, false, false, false, 0, ""},     // a new row
        {Conversao::Variavel, false, false, true, 0, ""},
        {Conversao::PlanoSaude, false, true, true, 0, "Impossível transformar benefício em plano de saúde."},
        {Conversao::PlanoSaude, false, false, true, 2, emUsoPlano},
        {Conversao::PlanoSaude, true, false, true, 5, ""},     // already a plan: its lines can be edited
        {Conversao::PlanoSaude, false, false, false, 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusaConversao(c.c, c.plano, c.variavel, c.salvo, c.titulares), u(c.recusa)) << c.recusa;
}

// 10 of 40 gives 25,00 and 1 of 3 gives 33,33, with a space after the percent sign. A count of
// zero gives the short "0 %" without decimals or trailing space, and so does a total of zero,
// where no share can be computed. The survey labels checked further down show these same texts.
TEST(CadastroBeneficioRegras, SurveyShare) {
    struct Caso { qint64 n, total; const char* texto; };
    const Caso casos[] = {{10, 40, "25,00 % "}, {1, 3, "33,33 % "}, {40, 40, "100,00 % "}, {0, 40, "0 %"}, {0, 0, "0 %"}};
    for (const Caso& c : casos) EXPECT_EQ(percentualPesquisa(c.n, c.total), u(c.texto)) << c.texto;
}

// Fixture run once per engine. The signed-in company has two types: Transporte, holding "Vale
// Transporte", and Alimentação, which is empty. Another company's type and a standard one, stored
// without a company, are there to show that the catalogue leaves them out. The employee holds no
// benefit until a test calls daAoColaborador().
class CadastroBeneficio : public test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        tipoVT = tipo(empresa, "Transporte");
        tipoVazio = tipo(empresa, "Alimentação");
        tipo(outra, "Da outra empresa");
        tipo(QVariant(), "Padrão");
        vt = beneficio(tipoVT, "Vale Transporte");
        colaborador = int(testdata::pessoa(c(), empresa).nome(u("Ana Lima")).cria());
    }
    // The register is deleted before the base class tears down the session it works with. If a
    // test did not open it, or it is already gone, the pointer is null and nothing happens.
    void TearDown() override {
        delete frm.data();
        SignedInCompanyTest::TearDown();
    }
    // The company is a variant so that a null one can be stored; that is what makes a type a
    // standard type.
    int tipo(const QVariant& emp, const char* titulo, const char* obs = "") {
        return int(testdata::linha(c(), QStringLiteral("BeneficioTipo")).com(QStringLiteral("EmpresaID"), emp)
                       .com(QStringLiteral("Titulo"), u(titulo)).com(QStringLiteral("Obs"), u(obs)).cria());
    }
    // Creates a plain benefit that passes the checks: a cost of 100 and a discount of 6 %, with
    // the discount amount left out because the two exclude each other. Tests that edit it can
    // therefore save it again without filling in anything else.
    int beneficio(int t, const char* nome) {
        return int(testdata::linha(c(), QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), t)
                       .com(QStringLiteral("Nome"), u(nome)).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                       .com(QStringLiteral("CustoEmpresa"), 100.0).com(QStringLiteral("Desconto"), 6.0).cria());
    }
    // Makes the employee a holder of the benefit, which is what blocks its deletion and, for a
    // plain benefit, its conversion.
    void daAoColaborador(int b) {
        testdata::linha(c(), QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), colaborador)
            .com(QStringLiteral("BeneficioID"), b).com(QStringLiteral("CustoEmpresa"), 100.0).cria();
    }
    // The administrator flag and the edition letter have to go together: asking for the
    // administrator's catalogue with "T" makes the constructor throw, as a test below checks.
    void abre(bool admin = false) {
        frm = new TfrmBeneficio(dm->sessao, nullptr, admin, admin ? QStringLiteral("A") : QStringLiteral("T"));
        frm->show();
    }
    // Types into the cell of `campo` of the current row as the user does: the
    // cell's editor opened, the text typed over (or its entry chosen in the
    // list the cell opens), Enter.
    void digita(ui::DBGrid* g, const char* campo, const QString& texto) {
        // A field without a column gives a negative index. The assertion then leaves this helper
        // alone, and the calling test goes on with the failure recorded.
        const int col = g->columnOfField(QString::fromLatin1(campo));
        ASSERT_GE(col, 0) << campo;
        const QModelIndex i = g->model()->index(g->dataModel()->currentRow(), col);
        // A cell with a pick list or a lookup field is edited by choosing an entry, so plain
        // typing would not suit it; the other cells take typed text.
        const bool lista = !g->dataModel()->columns().value(col).pickList.isEmpty() ||
                           g->dataSet()->fieldByName(QString::fromLatin1(campo)).kind() == data::FieldKind::Lookup;
        if (lista) ASSERT_TRUE(test::escolheNaCelula(g, i, texto)) << campo;
        else ASSERT_TRUE(test::digitaNaCelula(g, i, texto)) << campo;
        // Compares just whether both are empty, because the field may hold the value in another
        // form than the one typed, such as "150,00" for an amount.
        EXPECT_EQ(g->dataSet()->fieldByName(QString::fromLatin1(campo)).asString().isEmpty(), texto.isEmpty()) << campo;
    }
    // Makes the row of `valor` in `campo` current, as a click on it does.
    void linha(ui::DBGrid* g, const char* campo, const QVariant& valor) {
        // Searches the data set and clicks the grid row of the same index, so it relies on both
        // having the same row order. The first match wins. Without a match the failure is recorded
        // and the current row stays as it was.
        data::ClientDataSet* ds = g->dataSet();
        const int f = ds->fieldByName(QString::fromLatin1(campo)).index();
        for (int r = 0; r < ds->recordCount(); ++r)
            if (ds->valueAt(r, f) == valor) {
                clicaCelula(g, g->model()->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no row " << campo << " = " << valor.toString().toStdString();
    }
    QVariant valor(const QString& sql) { return c().scalar(sql); }
    // Gives an empty string when nothing has been recorded, so a comparison fails with a readable
    // message instead of reading from an empty list.
    QString ultima() const { return msgs.recorded.isEmpty() ? QString() : msgs.recorded.last().text; }

    // Takes the place of the user for the whole test: it records the messages, takes queued
    // replies for the questions and runs the registered handler when a dialog opens.
    ui::ScriptedMessages msgs;
    QPointer<TfrmBeneficio> frm;
    int tipoVT = 0, tipoVazio = 0, vt = 0, colaborador = 0;
};

// Opens the window through the registered command instead of abre(), so the wiring of the command
// is covered too. The fixture still deletes the window, since it is kept in `frm` and has no
// parent.
TEST_P(CadastroBeneficio, TypesOfTheCompanyAndDeferredDeletions) {
    // The command opens the company's catalogue in this edition.
    ui::RegistroJanelas registro;
    payroll::registerJanelas(registro);
    const ui::Comando* cmd = registro.comando(QStringLiteral("actBeneficio"));
    ASSERT_TRUE(cmd && cmd->cria);
    frm = qobject_cast<TfrmBeneficio*>(cmd->cria(nullptr, dm->sessao));
    ASSERT_TRUE(frm);
    EXPECT_FALSE(frm->Admin);
    frm->show();
    EXPECT_EQ(frm->windowTitle(), u("Cadastro de Benefícios"));
    EXPECT_FALSE(test::controle<QAction>(frm, "actExportar")->isVisible());
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")->recordCount(),
              2); // neither the other company's nor the standard one
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo")->model()->headerData(1, Qt::Horizontal).toString(),
              u("Qtd. Benefícios"));
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    // Column 1 shows the number of benefits on the row just made current; Transporte has one, the
    // fixture's Vale Transporte.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo")
                  ->model()
                  ->index(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo")->dataModel()->currentRow(), 1)
                  .data()
                  .toString(),
              u("1"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblObsTipo")->text(), u("  Observação do tipo Transporte:"));

    // A new type needs its title.
    test::controle<QAction>(frm, "actNovoTipo")->trigger();
    // The flag tells a type being inserted from one being edited; it must drop again after the
    // successful save below.
    EXPECT_TRUE(frm->inserindoTipo());
    // The refused save must leave the row in editing, so that the title can be typed into the same
    // row afterwards.
    test::controle<QAction>(frm, "actSalvarTipo")->trigger();
    EXPECT_EQ(ultima(), u("Necessário informar titulo."));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")->isEditing());
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Saúde"));
    test::controle<QAction>(frm, "actSalvarTipo")->trigger();
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")->isEditing());
    EXPECT_FALSE(frm->inserindoTipo());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")
                  ->fieldByName(QStringLiteral("Titulo"))
                  .asString(),
              u("Saúde")); // found again
    // The company was not typed anywhere: the register fills it in for a type created in this
    // edition.
    EXPECT_EQ(valor(QStringLiteral("SELECT EmpresaID FROM BeneficioTipo WHERE Titulo = 'Saúde'")).toInt(), empresa);

    // A type with benefits is kept; an empty one goes with the next application of the types.
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    // Vale Transporte belongs to this type, so the refusal has to come in place of the
    // confirmation question.
    test::controle<QAction>(frm, "actExcluirTipo")->trigger();
    EXPECT_EQ(ultima(), u("Impossível excluir o tipo de benefício, pois existem benefícios cadastrados nele."));
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Alimentação"));
    // No reply is queued, and the question then counts as declined: the three types, Transporte,
    // Alimentação and Saúde, are still listed.
    test::controle<QAction>(frm, "actExcluirTipo")->trigger();
    EXPECT_EQ(ultima(), u("Tem certeza que deseja excluir o tipo de benefício selecionado?"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")->recordCount(), 3);
    // The reply has to be queued before the action runs, because the question is asked and
    // answered within trigger().
    msgs.answers.enqueue(true);
    test::controle<QAction>(frm, "actExcluirTipo")->trigger();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")->recordCount(), 2);
    const QString existe = QStringLiteral("SELECT COUNT(*) FROM BeneficioTipo WHERE BeneficioTipoID = %1").arg(tipoVazio);
    // The type has left the list but its row is still in the database. Closing the window applies
    // the pending deletion, after which the same query gives 0.
    EXPECT_EQ(conta(existe), 1);
    test::controle<QAction>(frm, "actFechar")->trigger();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(conta(existe), 0);
}

// Follows one new benefit from typing through a refused save to a stored row, and then checks the
// count shown on the types.
TEST_P(CadastroBeneficio, BenefitsAreTypedInTheGridAndCheckedBeforeSaving) {
    abre();
    // No benefits tab without a type to show them for.
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(),
              test::controle<QWidget>(frm, "tabBeneficio"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTituloBeneficio")->text(), u("Transporte"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->recordCount(),
              1); // the type's benefits only

    test::controle<QAction>(frm, "actNovo")->trigger();
    // A new benefit already counts as something to be applied, before anything is typed into it.
    EXPECT_TRUE(frm->aplicarBeneficios());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")
                  ->fieldByName(QStringLiteral("TipoValor"))
                  .asString(),
              u("Mensal"));
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "Nome", u("Metrô"));
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "CustoEmpresa", u("150,00"));
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "Desconto", u("10"));
    // With 10 % already filled in, an amount of 5 breaks the rule that allows one kind of
    // discount. The other fields are valid, so this is the refusal to expect.
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "ValorDesconto", u("5"));
    // Refused on the way back to the types, and by "Salvar".
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabTipo"));
    // Exactly one message for the attempt to change tabs and one more for the save: each way out
    // has to run the checks once and say so once.
    ASSERT_EQ(msgs.recorded.size(), 1);
    test::controle<QAction>(frm, "actSalvar")->trigger();
    ASSERT_EQ(msgs.recorded.size(), 2);
    for (const ui::RecordedMessage& m : msgs.recorded)
        EXPECT_EQ(m.text, u("Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores."));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(),
              test::controle<QWidget>(frm, "tabBeneficio"));
    // The cursor moves to the column of the field named by the refusal, which for a double
    // discount is the percentage.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")->currentIndex().column(),
              test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")->columnOfField(QStringLiteral("Desconto")));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());
    // The one row is the fixture's benefit; the refused one has not reached the database.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Beneficio")), 1);

    // Emptying the cell has to store null and not zero, as the query below confirms; a zero amount
    // would still count as a second discount.
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "ValorDesconto", QString());
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "TipoValor", u("Diário"));
    test::controle<QAction>(frm, "actSalvar")->trigger();
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());
    EXPECT_FALSE(frm->aplicarBeneficios());
    data::SqlQuery q(&c(), QStringLiteral("SELECT * FROM Beneficio WHERE Nome = :N"));
    q.bind(QStringLiteral("N"), u("Metrô"));
    q.open();
    ASSERT_FALSE(q.eof());
    // The link to the type was not typed: it comes from the type that was current when the
    // benefits were opened.
    EXPECT_EQ(q.value(QStringLiteral("BeneficioTipoID")).toInt(), tipoVT);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("CustoEmpresa")).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("Desconto")).toDouble(), 10.0);
    EXPECT_TRUE(q.value(QStringLiteral("ValorDesconto")).isNull());
    EXPECT_EQ(q.value(QStringLiteral("TipoValor")).toString(), u("Diário"));
    // Not typed either; a new benefit starts out not added to the salary.
    EXPECT_FALSE(q.value(QStringLiteral("AgregarSalario")).toBool());
    EXPECT_EQ(test::controle<QLabel>(frm, "lblObsBeneficio")->text(), u("  Observação do benefício Metrô:"));
    // Back on the types, the count follows.
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabTipo"));
    // The fixture's benefit plus the new one make 2, without the window being reopened.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")
                  ->fieldByName(QStringLiteral("QtdBeneficios"))
                  .asInteger(),
              2);
}

// A benefit typed into (its observation in the memo under the grid) is saved
// on the way back to the types, as a type is on the way to its benefits; a
// benefit the checks refuse keeps the benefits in front. Before, the types'
// next save (or closing from the types) read the benefits again and dropped
// what was typed without a word.
TEST_P(CadastroBeneficio, ABenefitTypedIntoIsSavedOnTheWayBackToTheTypes) {
    // Reads the stored observation directly, so that what is in the database can be compared with
    // what the window holds at each stage.
    const QString obs = QStringLiteral("SELECT Obs FROM Beneficio WHERE BeneficioID = %1").arg(vt);
    abre();
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(),
              test::controle<QWidget>(frm, "tabBeneficio"));
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", vt);
    // The click puts the focus on the memo first, because the keys are sent to it as typing and
    // the benefit has to enter editing that way.
    test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mmoObsBeneficio"));
    QTest::keyClicks(test::controle<QPlainTextEdit>(frm, "mmoObsBeneficio"), u("No trajeto"));
    // No save is triggered here; changing the tab is the step that has to store the benefit.
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabTipo"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(), test::controle<QWidget>(frm, "tabTipo"));
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());
    EXPECT_EQ(valor(obs).toString(), u("No trajeto"));
    // The type's own observation saved afterwards leaves the benefit's as it is.
    test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mmoObsTipo"));
    QTest::keyClicks(test::controle<QPlainTextEdit>(frm, "mmoObsTipo"), u("Tipo"));
    auto* salvarTipo = frm->findChild<QAbstractButton*>(QStringLiteral("spdSalvarTipo"));
    // A click on a disabled button has no effect, so its state is asserted first; otherwise the
    // check on the observation could pass without the type having been saved.
    ASSERT_TRUE(salvarTipo && salvarTipo->isEnabled());
    QTest::mouseClick(salvarTipo, Qt::LeftButton);
    EXPECT_EQ(valor(obs).toString(), u("No trajeto"));
    // Neither save may raise a message. The next part expects a refusal as the latest message, so
    // the list has to be empty up to here.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << ultima().toStdString();

    // Refused by the checks: the benefit stays in front, still being typed.
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", vt);
    test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mmoObsBeneficio"));
    // Ctrl+End puts the caret behind the existing text, so that the addition gives "No trajeto e
    // volta" wherever the click had placed it.
    QTest::keyClick(test::controle<QPlainTextEdit>(frm, "mmoObsBeneficio"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(test::controle<QPlainTextEdit>(frm, "mmoObsBeneficio"), u(" e volta"));
    // An empty name is what makes the checks refuse the benefit; the observation alone would have
    // been saved.
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "Nome", QString());
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabTipo"));
    EXPECT_EQ(ultima(), u("Necessário informar um nome."));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(),
              test::controle<QWidget>(frm, "tabBeneficio"));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->fieldByName(QStringLiteral("Obs")).asString(),
        u("No trajeto e volta"));
    // The window keeps the longer text while the database keeps the earlier one: a refusal neither
    // loses the typing nor writes part of it.
    EXPECT_EQ(valor(obs).toString(), u("No trajeto"));
}

TEST_P(CadastroBeneficio, LeavingTheTypeTabNeedsAType) {
    // The benefits are deleted before the types they refer to. The standard type and the other
    // company's remain, so this also shows that they do not open the way to the benefits.
    c().execute(QStringLiteral("DELETE FROM Beneficio"));
    c().execute(QStringLiteral("DELETE FROM BeneficioTipo WHERE EmpresaID = :E"), {{QStringLiteral("E"), empresa}});
    abre();
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    // The click on the tab has to be undone, since there is no type whose benefits could be shown,
    // and a new benefit would have nowhere to go.
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(), test::controle<QWidget>(frm, "tabTipo"));
    EXPECT_FALSE(test::controle<QAction>(frm, "actNovo")->isEnabled());
    // A type being typed is saved on the way to its benefits.
    test::controle<QAction>(frm, "actNovoTipo")->trigger();
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Educação"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(),
              test::controle<QWidget>(frm, "tabBeneficio"));
    // The title was typed but not saved by hand; the change of tab stored it once and then opened
    // its empty list of benefits.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BeneficioTipo WHERE Titulo = 'Educação'")), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->recordCount(), 0);
}

// Follows a deletion in stages: the row leaves the list at once, stays in the database through the
// return to the types, and is deleted when another type becomes current.
TEST_P(CadastroBeneficio, BenefitDeletionWaitsForTheNextChangeOfType) {
    const int vr = beneficio(tipoVazio, "Vale Refeição");
    const int cesta = beneficio(tipoVazio, "Cesta");
    // Cesta gets a holder and Vale Refeição does not, so the two cover the refused and the
    // accepted deletion.
    daAoColaborador(cesta);
    abre();
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Alimentação"));
    // A double click on a type is the other way to its benefits. It is aimed at the centre of the
    // current cell so that it lands on the row selected just before.
    QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo")->viewport(), Qt::LeftButton, {},
                       test::controle<talvane::ui::DBGrid>(frm, "dbgTipo")
                           ->visualRect(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo")->currentIndex())
                           .center());
    ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcBeneficio")->currentWidget(),
              test::controle<QWidget>(frm, "tabBeneficio"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->recordCount(), 2);
    // A benefit employees hold is kept.
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", cesta);
    test::controle<QAction>(frm, "actExcluir")->trigger();
    EXPECT_EQ(ultima(), u("Impossível excluir o benefício, pois existem colaboradores utilizando este benefício."));
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", vr);
    msgs.answers.enqueue(true);
    test::controle<QAction>(frm, "actExcluir")->trigger();
    EXPECT_TRUE(msgs.saw(u("Tem certeza que deseja excluir o benefício selecionado?")));
    // The deletion is pending: the flag is set while the row still exists in the database.
    EXPECT_TRUE(frm->aplicarBeneficios());
    const QString existe = QStringLiteral("SELECT COUNT(*) FROM Beneficio WHERE BeneficioID = %1").arg(vr);
    EXPECT_EQ(conta(existe), 1);
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabTipo"));
    EXPECT_EQ(conta(existe), 1);
    // The count has dropped from 2 to 1 although the database still holds both rows, so it follows
    // the pending state and not the stored one.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")
                  ->fieldByName(QStringLiteral("QtdBeneficios"))
                  .asInteger(),
              1);
    // Making another type current is the step that applies the deletion; afterwards the row is
    // gone and the flag is cleared.
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    EXPECT_EQ(conta(existe), 0);
    EXPECT_FALSE(frm->aplicarBeneficios());
}

// The toggle has two behaviours: on a benefit at rest it writes to the database immediately, on
// one being edited it changes the field and leaves the writing to the save.
TEST_P(CadastroBeneficio, AddToSalaryToggleSavesAtOnce) {
    abre();
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    // The tip names what the next click will do, so it changes to the opposite once the benefit
    // has been added to the salary.
    EXPECT_EQ(test::controle<QAction>(frm, "actAgregar")->toolTip(), u("Agregar ao salário"));
    test::controle<QAction>(frm, "actAgregar")->trigger();
    const QString agregado = QStringLiteral("SELECT AgregarSalario FROM Beneficio WHERE BeneficioID = %1").arg(vt);
    EXPECT_TRUE(valor(agregado).toBool());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());
    EXPECT_EQ(test::controle<QAction>(frm, "actAgregar")->toolTip(), u("Desagregar ao salário"));
    // While the benefit is being edited it only flips.
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "Nome", u("VT Metropolitano"));
    test::controle<QAction>(frm, "actAgregar")->trigger();
    // The database still has the earlier value because the benefit was in editing when the toggle
    // was used; the save two steps below writes the flip together with the new name.
    EXPECT_TRUE(valor(agregado).toBool());
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());
    test::controle<QAction>(frm, "actSalvar")->trigger();
    EXPECT_FALSE(valor(agregado).toBool());
}

// Covers the four refusals through the window itself: a held plain benefit for both conversions,
// and a benefit of each special kind asked to become the other.
TEST_P(CadastroBeneficio, ConversionsAreRefusedForHeldBenefitsAndTheOtherKind) {
    daAoColaborador(vt);
    const int plano = beneficio(tipoVT, "Plano Vida");
    // A line in PlanoSaude is what makes this benefit a health plan; its own row is created like a
    // plain one. In the same way, a month in BeneficioVariavel makes Flex a variable benefit.
    testdata::linha(c(), QStringLiteral("PlanoSaude")).com(QStringLiteral("BeneficioID"), plano)
        .com(QStringLiteral("Plano"), QStringLiteral("Basico")).com(QStringLiteral("Acomodacao"), QStringLiteral("Enfermaria"))
        .com(QStringLiteral("IdadeInicio"), 0).com(QStringLiteral("IdadeFim"), 99).com(QStringLiteral("Valor"), 90.0).cria();
    const int flex = beneficio(tipoVT, "Flex");
    testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), flex)
        .com(QStringLiteral("Ano"), 2024).com(QStringLiteral("Mes"), 1).com(QStringLiteral("CustoEmpresa"), 1.0).cria();
    abre();
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    struct Caso { int beneficio; QAction* acao; const char* recusa; };
    const Caso casos[] = {
        {vt, test::controle<QAction>(frm, "actBeneficioVariavel"),
         "Impossível transformar benefício varíavel, pois já existem colaboradores utilizando este benefício."},
        {vt, test::controle<QAction>(frm, "actPlanoSaude"),
         "Impossível transformar benefício em plano de saúde, pois já existem colaboradores utilizando este benefício."},
        {plano, test::controle<QAction>(frm, "actBeneficioVariavel"), "Impossível transformar benefício em varíavel."},
        {flex, test::controle<QAction>(frm, "actPlanoSaude"), "Impossível transformar benefício em plano de saúde."},
    };
    // A row is made current before its action runs, because the actions work on the current
    // benefit.
    for (const Caso& k : casos) {
        linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", k.beneficio);
        k.acao->trigger();
        EXPECT_EQ(ultima(), u(k.recusa));
    }
    // Dialogs are recorded along with the messages, so the absence of that kind proves that the
    // refusals came before any window was opened.
    for (const auto& m : msgs.recorded) EXPECT_NE(m.kind, u("dialog"));   // no window opened
    // The kinds are shown, and the amounts of the other kinds are painted as disabled.
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", plano);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")
                    ->fieldByName(QStringLiteral("calcPlanoSaude"))
                    .asBoolean());
    const int r = test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")->dataModel()->currentRow();
    // Gives the colour of a cell in the health plan's row. An invalid colour means the cell is
    // painted normally, which is what the name is expected to give.
    const auto cor = [&](const char* campo) {
        return frm->corCelulaBeneficio(
            test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")
                ->model()
                ->index(r, test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")->columnOfField(u(campo))));
    };
    EXPECT_EQ(cor("CustoEmpresa"), TfrmBeneficio::corColunaDesativada());
    EXPECT_EQ(cor("ValorDesconto"), TfrmBeneficio::corColunaDesativada());
    EXPECT_FALSE(cor("Nome").isValid());
    // Counter-check: on a plain benefit the discount is its own value, so the cell gets no special
    // colour.
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", vt);
    EXPECT_FALSE(frm->corCelulaBeneficio(
                        test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")
                            ->model()
                            ->index(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")->dataModel()->currentRow(),
                                    test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio")->columnOfField(u("Desconto"))))
                     .isValid());
}

// A benefit not yet saved or named is converted. The month window supplies the name, the register
// stores the benefit, and the cost typed beforehand must not remain on it.
TEST_P(CadastroBeneficio, NewBenefitBecomesVariableThroughTheMonthWindow) {
    abre();
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    test::controle<QAction>(frm, "actNovo")->trigger();
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "CustoEmpresa", u("80")); // amounts of its own go
    bool convertendo = false;
    // The handler runs while the action is opening the window, and what it returns stands for the
    // window's result. It changes local variables by reference, which holds because trigger()
    // comes back before they go out of scope.
    msgs.dialogs[QStringLiteral("frmBeneficioVariavel")] = [&](QDialog* d) {
        auto* w = static_cast<TfrmBeneficioVariavel*>(d);
        // Read while the window is open, since the flag is down again once the action has
        // finished.
        convertendo = frm->convertendo();
        test::substituiNoCampo(test::controle<QLineEdit>(w, "edtNome"), QStringLiteral("Flex"));
        test::substituiNoCampo(test::controle<QLineEdit>(w, "edtMes"), QStringLiteral("3"));
        test::substituiNoCampo(test::controle<QLineEdit>(w, "edtAno"), QStringLiteral("2024"));
        test::substituiNoCampo(test::controle<QLineEdit>(w, "edtCusto"), QStringLiteral("50"));
        test::substituiNoCampo(test::controle<QLineEdit>(w, "edtDesconto"), QStringLiteral("2"));
        // The number of messages before the save, compared right after it to show that saving the
        // month raised none.
        const qsizetype ditas = msgs.recorded.size();
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
        EXPECT_EQ(msgs.recorded.size(), ditas) << msgs.texts().join(u(" | ")).toStdString(); // saved without a word
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSair"), Qt::LeftButton);
        return w->result();
    };
    test::controle<QAction>(frm, "actBeneficioVariavel")->trigger();
    EXPECT_TRUE(convertendo);
    EXPECT_FALSE(frm->convertendo());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());
    data::SqlQuery q(&c(), QStringLiteral("SELECT * FROM Beneficio WHERE Nome = 'Flex'"));
    q.open();
    ASSERT_FALSE(q.eof());
    // The 80 typed in the grid is gone: the costs of a variable benefit are kept by month in
    // BeneficioVariavel. The type of value stays at its default, "Mensal".
    EXPECT_TRUE(q.value(QStringLiteral("CustoEmpresa")).isNull());
    EXPECT_TRUE(q.value(QStringLiteral("Desconto")).isNull());
    EXPECT_EQ(q.value(QStringLiteral("TipoValor")).toString(), u("Mensal"));
    const int flex = q.value(QStringLiteral("BeneficioID")).toInt();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BeneficioVariavel WHERE BeneficioID = %1").arg(flex)), 1);
    // After the conversion the list has to be on the converted benefit; the second opening below
    // depends on it being current.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")
                  ->fieldByName(QStringLiteral("BeneficioID"))
                  .asInteger(),
              flex);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")
                    ->fieldByName(QStringLiteral("calcBeneficioVariavel"))
                    .asBoolean());
    // Its months stay editable although an employee now holds it.
    daAoColaborador(flex);
    msgs.clear();
    // The second opening changes nothing in the window; it has to show just that the window opens.
    msgs.dialogs[QStringLiteral("frmBeneficioVariavel")] = [](QDialog* d) { return static_cast<TfrmBeneficioVariavel*>(d)->result(); };
    test::controle<QAction>(frm, "actBeneficioVariavel")->trigger();
    ASSERT_FALSE(msgs.recorded.isEmpty());
    // The first record has to be the dialog itself. With a holder, a plain benefit would have
    // recorded a refusal here instead.
    EXPECT_EQ(msgs.recorded.first().kind, u("dialog"));
}

// Two conversions in one test: a cancelled one on a new benefit without a name, which must leave
// no trace, and a completed one on the fixture's saved benefit.
TEST_P(CadastroBeneficio, HealthPlanConversionKeepsANamedPlanAndDropsAnUnnamedOne) {
    abre();
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Transporte"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcBeneficio"), test::controle<QWidget>(frm, "tabBeneficio"));
    // Cancelled on a new, unnamed benefit: the plan register removes it.
    test::controle<QAction>(frm, "actNovo")->trigger();
    msgs.dialogs[QStringLiteral("frmPlanoSaude")] = [&](QDialog* d) {
        // Cancelling asks for confirmation, so the reply is queued before the click.
        msgs.answers.enqueue(true);
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmPlanoSaude*>(d), "btnCancelar"), Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    test::controle<QAction>(frm, "actPlanoSaude")->trigger();
    // Just Vale Transporte is left in the database, and the list agrees: the new benefit was
    // removed from both.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Beneficio")), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->recordCount(), 1);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")->isEditing());

    // A plain benefit nobody holds becomes a plan with a price line.
    linha(test::controle<talvane::ui::DBGrid>(frm, "dbgBeneficio"), "BeneficioID", vt);
    // The plan window opens this one from its own insert button, so both handlers have to be
    // registered before the action is triggered.
    msgs.dialogs[QStringLiteral("frmPlanoSaudeInserir")] = [](QDialog* d) {
        auto* ins = static_cast<TfrmPlanoSaudeInserir*>(d);
        test::substituiNoCampo(test::controle<QComboBox>(ins, "cbPlano"), QStringLiteral("Basico"));
        test::substituiNoCampo(test::controle<QComboBox>(ins, "cbAcomodacao"), QStringLiteral("Enfermaria"));
        // The price line covers the ages 0 to 99. The number boxes need their own helper, unlike
        // the combo boxes and the line edit.
        test::digitaNoNumero(test::controle<QSpinBox>(ins, "edtIdadeInicio"), QStringLiteral("0"));
        test::digitaNoNumero(test::controle<QSpinBox>(ins, "edtIdadeFim"), QStringLiteral("99"));
        test::substituiNoCampo(test::controle<QLineEdit>(ins, "edtValor"), QStringLiteral("120,00"));
        QTest::mouseClick(test::controle<QPushButton>(ins, "btnInserir"), Qt::LeftButton);
        return ins->result();
    };
    msgs.dialogs[QStringLiteral("frmPlanoSaude")] = [](QDialog* d) {
        auto* reg = static_cast<TfrmPlanoSaude*>(d);
        // This click opens the insert window, whose handler fills in and confirms the price line
        // before control returns here. The range of lives, 1 to 50, belongs to the plan as a whole
        // and is typed afterwards.
        QTest::mouseClick(test::controle<QPushButton>(reg, "btnInserir"), Qt::LeftButton);
        test::digitaNoNumero(test::controle<QSpinBox>(reg, "edtVidasInicio"), QStringLiteral("1"));
        test::digitaNoNumero(test::controle<QSpinBox>(reg, "edtVidasFim"), QStringLiteral("50"));
        QTest::mouseClick(test::controle<QPushButton>(reg, "btnSalvar"), Qt::LeftButton);
        return reg->result();
    };
    test::controle<QAction>(frm, "actPlanoSaude")->trigger();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoSaude WHERE BeneficioID = %1").arg(vt)), 1);
    // The benefit started with a discount of 6 and a cost of 100; both must be emptied because the
    // price lines take their place. The limit of 50 lives, in contrast, is stored on the benefit's
    // own row.
    EXPECT_TRUE(valor(QStringLiteral("SELECT Desconto FROM Beneficio WHERE BeneficioID = %1").arg(vt)).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT CustoEmpresa FROM Beneficio WHERE BeneficioID = %1").arg(vt)).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT VidasFim FROM Beneficio WHERE BeneficioID = %1").arg(vt)).toInt(), 50);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficio")
                    ->fieldByName(QStringLiteral("calcPlanoSaude"))
                    .asBoolean());
}

// The shares are worked out on a total of 40 completed surveys: 39 of company A and 1 of the child
// company. The rows of "Aberta" fall out of the total, one for its Etapa of 3 and the other for
// its md5config of 0.
TEST_P(CadastroBeneficio, SurveyPanelCountsCompletedSurveysOfOtherCompanies) {
    const int a = int(testdata::empresa(c()).nome(QStringLiteral("A")).cria());
    // A child of the signed-in company: its answers are expected to be left out, as if they were
    // the company's own.
    const int filha = int(testdata::empresa(c()).nome(QStringLiteral("Filha")).com(QStringLiteral("EmpresaIDPai"), empresa).cria());
    const int aberta = int(testdata::empresa(c()).nome(QStringLiteral("Aberta")).cria());
    const auto pesquisa = [&](int emp, int md5, int etapa, int n) {
        for (int i = 0; i < n; ++i)
            testdata::linha(c(), QStringLiteral("UsuarioPCWeb")).com(QStringLiteral("EmpresaID"), emp)
                .com(QStringLiteral("md5config"), md5).com(QStringLiteral("Etapa"), etapa).cria();
    };
    pesquisa(a, 1, 4, 39);
    pesquisa(filha, 1, 4, 1);      // counted in the total, its answers are not
    pesquisa(aberta, 1, 3, 1);
    pesquisa(aberta, 0, 4, 1);
    const auto resposta = [&](int emp, const char* beneficio, int visivel, int n) {
        for (int i = 0; i < n; ++i)
            testdata::linha(c(), QStringLiteral("PesquisaSalarioBeneficio")).com(QStringLiteral("EmpresaID"), emp)
                .com(QStringLiteral("Beneficio"), u(beneficio)).com(QStringLiteral("Visible"), visivel).cria();
    };
    // Of these 18 answers just the 10 of company A count, giving 10 / 40 = 25 %. The child
    // company's 3 and the 5 of the company without a completed survey are ignored.
    resposta(a, "Vale Transporte", 1, 10);
    resposta(filha, "Vale Transporte", 1, 3);
    resposta(aberta, "Vale Transporte", 1, 5);
    // The names are stored with HTML entities and must appear decoded on the labels. The 4 visible
    // answers give 4 / 40 = 10 %; the 2 that are not visible do not count for a benefit.
    resposta(a, "Caf&eacute; da Manh&atilde;", 1, 4);
    resposta(a, "Caf&eacute; da Manh&atilde;", 0, 2);
    // Here the answers with Visible 0 are the ones counted: 2 / 40 = 5 %. The child company's
    // answer is left out again.
    resposta(a, "Interesse em Implantar", 0, 2);
    resposta(filha, "Interesse em Implantar", 1, 1);
    abre();
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "pnlPesquisa")->isVisible());
    // The same action shows the panel and, when triggered again at the end, hides it.
    test::controle<QAction>(frm, "actConsultarPesquisa")->trigger();
    ASSERT_TRUE(test::controle<QGroupBox>(frm, "pnlPesquisa")->isVisible());
    EXPECT_EQ(test::controle<QGroupBox>(frm, "pnlPesquisa")->title(), u("Resultado da Pesquisa"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPercentualInteresse")->text(), u("5,00 % "));
    const QStringList esperado = {u("Vale Transporte"), u("Café da Manhã"), u("Lanche"), u("Almoço")};
    // The labels are numbered from 1 while the list starts at 0, hence the i + 1.
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(test::controle<QLabel>(frm, QStringLiteral("lblBeneficio%1").arg(i + 1))->text(), esperado[i]);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPercentual1")->text(), u("25,00 % "));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPercentual2")->text(), u("10,00 % "));
    // A benefit nobody answered for shows the short zero text, without decimals.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPercentual12")->text(), u("0 %"));
    test::controle<QAction>(frm, "actConsultarPesquisa")->trigger();
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "pnlPesquisa")->isVisible());
}

TEST_P(CadastroBeneficio, StandardTypesOnlyInTheAdministratorEdition) {
    // The refusal comes from the constructor, so no window is left to delete. The message is
    // recorded before Abort is thrown, and the export window is held to the same rule.
    EXPECT_THROW(TfrmBeneficio(dm->sessao, nullptr, true, QStringLiteral("T")), data::Abort);
    EXPECT_EQ(ultima(), u("Os tipos de benefício padrão são mantidos somente na edição do administrador."));
    EXPECT_THROW(TfrmBeneficioExportar(dm->sessao, nullptr, QStringLiteral("T")), data::Abort);

    abre(true);
    // The standard types are kept without benefits in this edition, so the tab is hidden and the
    // count column is missing as well.
    EXPECT_FALSE(
        test::controle<QTabWidget>(frm, "pgcBeneficio")
            ->isTabVisible(
                test::controle<QTabWidget>(frm, "pgcBeneficio")->indexOf(test::controle<QWidget>(frm, "tabBeneficio"))));
    EXPECT_TRUE(test::controle<QAction>(frm, "actExportar")->isVisible());
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo")->model()->columnCount(), 1); // no count column
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsBeneficioTipo")
                  ->fieldByName(QStringLiteral("Titulo"))
                  .asString(),
              u("Padrão"));
    test::controle<QAction>(frm, "actNovoTipo")->trigger();
    digita(test::controle<talvane::ui::DBGrid>(frm, "dbgTipo"), "Titulo", u("Seguro"));
    test::controle<QAction>(frm, "actSalvarTipo")->trigger();
    // Same steps as in the company's edition, but the new type gets no company, which makes it a
    // standard one.
    EXPECT_TRUE(valor(QStringLiteral("SELECT EmpresaID FROM BeneficioTipo WHERE Titulo = 'Seguro'")).isNull());
}

TEST_P(CadastroBeneficio, ExportCopiesTickedStandardTypesIntoTheChosenCompany) {
    // The names are chosen so that the other company comes first in alphabetical order. The window
    // preselects the first one, so the export goes there without a choice in the list.
    c().execute(QStringLiteral("UPDATE Empresa SET RazaoSocial = 'Zeta Ltda' WHERE EmpresaID = :E"), {{QStringLiteral("E"), empresa}});
    c().execute(QStringLiteral("UPDATE Empresa SET RazaoSocial = 'Alfa SA' WHERE EmpresaID = :E"), {{QStringLiteral("E"), outra}});
    // Has to run before the second standard type is created below: at this point one type has no
    // company, so the query has a single possible answer.
    const int padrao = int(valor(QStringLiteral("SELECT BeneficioTipoID FROM BeneficioTipo WHERE EmpresaID IS NULL")).toInt());
    c().execute(QStringLiteral("UPDATE BeneficioTipo SET Obs = 'Vale para todos' WHERE BeneficioTipoID = :T"),
                {{QStringLiteral("T"), padrao}});
    tipo(QVariant(), "Seguro", "Vida em grupo");
    beneficio(padrao, "Modelo");                                     // benefits are not copied
    // Counted after the standard type has received a benefit; an export that copied it along would
    // raise the number.
    const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM Beneficio"));
    abre(true);
    bool exportou = false;
    msgs.dialogs[QStringLiteral("frmBeneficioExportar")] = [&](QDialog* d) {
        auto* x = static_cast<TfrmBeneficioExportar*>(d);
        EXPECT_EQ(x->windowTitle(), u("Exportar Tipo de Benefício"));
        EXPECT_EQ(test::controle<QComboBox>(x, "cbEmpresa")->currentText(),
                  u("Alfa SA")); // by RazaoSocial, the first chosen
        EXPECT_EQ(test::controle<QListWidget>(x, "lstTipos")->count(), 2);
        QTest::mouseClick(test::controle<QPushButton>(x, "btnExportar"), Qt::LeftButton);
        EXPECT_EQ(ultima(), u("Impossível exportar, poís não há nenhum tipo de benefício selecionado."));
        // Selecting, clearing and selecting again exercises both buttons and ends with the two
        // types ticked.
        QTest::mouseClick(test::controle<QPushButton>(x, "btnSelecionarTodos"), Qt::LeftButton);
        QTest::mouseClick(test::controle<QPushButton>(x, "btnRemoverSelecao"), Qt::LeftButton);
        QTest::mouseClick(test::controle<QPushButton>(x, "btnSelecionarTodos"), Qt::LeftButton);
        msgs.answers.enqueue(true);    // export
        msgs.answers.enqueue(false);   // not to another company
        QTest::mouseClick(test::controle<QPushButton>(x, "btnExportar"), Qt::LeftButton);
        // Both questions are asked during the single click above, so their texts are looked up in
        // the record afterwards. The result is kept in a variable to prove, outside the handler,
        // that the window did open.
        exportou = msgs.saw(u("Tem certeza que deseja exportas os tipos de benefícios selecionados para a empresa Alfa SA?")) &&
                   msgs.saw(u("Exportação realizada com sucesso.\n\nDeseja exportar para outra empresa?"));
        return x->result();
    };
    test::controle<QAction>(frm, "actExportar")->trigger();
    EXPECT_TRUE(exportou);
    data::SqlQuery q(&c(), QStringLiteral("SELECT Titulo, Obs FROM BeneficioTipo WHERE EmpresaID = :E ORDER BY Titulo"));
    q.bind(QStringLiteral("E"), outra);
    q.open();
    QStringList copiados;
    // Title and observation are joined into one text, so that a copy with the right title but a
    // lost observation would fail.
    for (; !q.eof(); q.next()) copiados << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    // The first entry is the type the other company already had, with an empty observation; it
    // must remain beside the two copies.
    EXPECT_EQ(copiados, (QStringList{u("Da outra empresa|"), u("Padrão|Vale para todos"), u("Seguro|Vida em grupo")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Beneficio")), antes);
}

TEST_P(CadastroBeneficio, ExportWithoutStandardTypesSaysSoAndCloses) {
    c().execute(QStringLiteral("DELETE FROM BeneficioTipo WHERE EmpresaID IS NULL"));
    // Held by its own pointer because it is not the register the fixture cleans up, hence the
    // delete at the end, which does nothing if the window is already gone.
    QPointer<TfrmBeneficioExportar> x = new TfrmBeneficioExportar(dm->sessao, nullptr, QStringLiteral("A"));
    x->show();
    EXPECT_EQ(ultima(), u("Impossível exportar, poís não há nenhum tipo de benefício cadastrado."));
    // The window may close only once events are processed, so the loop lets them run for up to
    // about 50 x 10 ms and stops as soon as it is hidden.
    for (int i = 0; i < 50 && x->isVisible(); ++i) QTest::qWait(10);
    EXPECT_FALSE(x->isVisible());
    delete x.data();
}

// Runs the window tests once per engine. The rule tests at the top are plain tests outside this
// suite and run a single time, since they need no database.
INSTANTIATE_TEST_SUITE_P(Engines, CadastroBeneficio, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

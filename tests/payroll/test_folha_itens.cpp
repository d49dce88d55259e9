// The payroll item rules: the checks in their order, values read in the
// Brazilian format, the line an entry becomes for each of the four kinds, and
// the catalogue: own items only change (standard items are read-only), an
// item used by a payroll line cannot be deleted, management mode writes no line.

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/access/controle.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "folha_fixture.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/udmFolhaPagamentoCodigos.h"
#include "payroll/folha/ufrmFolhaPagamentoCodigos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::payroll;
using talvane::test::FolhaTest;

namespace {

// Several cases lack more than one value, which is what proves the order. "no value type" also
// clears TipoDesconto and "no add/deduct" also clears Valor, and the refusal must still be about
// the earlier one. Swapping two checks in verificaLancamento would change the message and fail the
// case.
TEST(FolhaItens, ChecksInTheirOrder) {
    // An entry that passes the checks; a case differs from it by what its lambda changes. The
    // values go in by position, so reordering the members of EntradaLancamento would silently
    // shift them.
    const EntradaLancamento completa{QStringLiteral("10"), QStringLiteral("Bonus"), QStringLiteral("N"), QStringLiteral("A"),
                                     QStringLiteral("50"), false};
    struct Caso {
        const char* nome;
        std::function<void(EntradaLancamento&)> muda;
        QString mensagem;  // empty: accepted
        // The field the refusal points at, by name. For a missing value it is "ValorReferencia",
        // although the member of the entry is called Valor.
        QString campo;
    } casos[] = {
        {"complete", [](EntradaLancamento&) {}, QString(), QString()},
        {"no code, nothing else either",
         [](EntradaLancamento& e) { e = EntradaLancamento{}; },
         QStringLiteral("Necessário informar uma Código de Referência."), QStringLiteral("Codigo")},
        {"blank description", [](EntradaLancamento& e) { e.Descricao = QStringLiteral("  "); },
         QStringLiteral("Necessário informar uma Descrição."), QStringLiteral("Descricao")},
        {"no value type", [](EntradaLancamento& e) { e.TipoValor.clear(); e.TipoDesconto.clear(); },
         QStringLiteral("Necessário informar um Tipo de Valor."), QStringLiteral("TipoValor")},
        {"no add/deduct", [](EntradaLancamento& e) { e.TipoDesconto.clear(); e.Valor.clear(); },
         QStringLiteral("Necessário informar um Tipo de Desconto."), QStringLiteral("TipoDesconto")},
        {"value of blanks", [](EntradaLancamento& e) { e.Valor = QStringLiteral("   "); },
         QStringLiteral("Necessário informar um Valor."), QStringLiteral("ValorReferencia")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A fresh copy for each case, so what one lambda clears is not carried into the next.
        EntradaLancamento e = completa;
        k.muda(e);
        const auto r = verificaLancamento(e);
        if (k.mensagem.isEmpty()) {
            EXPECT_FALSE(r.has_value());
        } else {
            // An assertion and not an expectation, because the next two lines dereference r.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->texto, k.mensagem);
            EXPECT_EQ(r->campo, k.campo);
        }
    }
}

// The dot groups thousands and the comma marks decimals, so "1.234,56" reads as 1234.56; a leading
// "R$ " is accepted. Letters and a second comma, as in "1,2,3", are refused.
TEST(FolhaItens, ValuesInBrazilianFormat) {
    struct {
        const char* texto;
        bool ok;
        double valor;
    } casos[] = {{"2,5", true, 2.5}, {"1.234,56", true, 1234.56}, {"R$ 10,00", true, 10}, {"50", true, 50},
                 {"abc", false, 0},  {"1,2,3", false, 0}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        // None of the expected values is -1, so a call that returned true without writing v would
        // be caught.
        double v = -1;
        QString erro;
        EXPECT_EQ(leValor(QString::fromUtf8(k.texto), &v, &erro), k.ok);
        // A refusal must come with its text. On refusal v is not looked at, so the 0 in those rows
        // means nothing.
        if (k.ok) EXPECT_DOUBLE_EQ(v, k.valor);
        else EXPECT_FALSE(erro.isEmpty());
    }
}

// A percentage is held as a fraction, 2.5 becoming 0.025, while a normal value has 1 as its
// reference and the amount in its own column. The amount of a percentage is known once there is a
// salary to apply it to, so each line is checked twice: as built, and after recalcularFolha.
TEST(FolhaItens, TheLineOfEachKindAndHowTheRecomputationTreatsIt) {
    struct {
        const char* nome;
        const char* tipoValor;
        const char* tipoDesconto;
        double v;
        bool porcentagem, desconta;
        // A deducted percentage carries its fraction in Desconto for the time being (0.025), while
        // an added one leaves Vencimento at 0.
        double referencia, vencimento, desconto;        // as written
        // With a salary of 2000, 0.025 becomes a deduction of 50 and 0.10 an earning of 200.
        // Normal values come out as they went in.
        double vencimentoRecalc, descontoRecalc;       // after the recomputation, base 2000
    } casos[] = {
        {"deduct percentage", "P", "D", 2.5, true, true, 0.025, 0, 0.025, 0, 50},
        {"deduct normal value", "N", "D", 50, false, true, 1, 0, 50, 0, 50},
        {"add normal value", "N", "A", 300, false, false, 1, 300, 0, 300, 0},
        {"add percentage", "P", "A", 10, true, false, 0.10, 0, 0, 200, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // The last argument, 5, is the catalogue item's id, read back below as
        // FolhaPagamentoItemID.
        const LinhaFolha l = linhaLancamento(QString::fromLatin1(k.tipoValor), QString::fromLatin1(k.tipoDesconto), k.v,
                                             false, 99, QStringLiteral("X"), 5);
        EXPECT_EQ(l.Porcentagem, k.porcentagem);
        EXPECT_EQ(l.Desconta, k.desconta);
        EXPECT_DOUBLE_EQ(l.ValorReferencia, k.referencia);
        EXPECT_DOUBLE_EQ(l.Vencimento, k.vencimento);
        EXPECT_DOUBLE_EQ(l.Desconto, k.desconto);
        EXPECT_EQ(l.FolhaPagamentoItemID.toInt(), 5);
        // The salary line supplies the base of 2000. The line under test is read back at index 1,
        // so the recomputation has to work in place and keep these two in order.
        std::vector<LinhaFolha> linhas{linhaSalario(2000), l};
        recalcularFolha(linhas, 0);
        EXPECT_NEAR(linhas[1].Vencimento, k.vencimentoRecalc, 1e-9);
        EXPECT_NEAR(linhas[1].Desconto, k.descontoRecalc, 1e-9);
    }
}

// Three items stand in the table: a standard one without a company, one of the session's company
// and one of another company. A catalogue opened with this session should show the first two.
class FolhaCatalogo : public FolhaTest {
protected:
    void SetUp() override {
        // The base goes first, since empresa and db, used below, are not set here.
        FolhaTest::SetUp();
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
        // A null of type int: a standard item has no owner, so its EmpresaID is stored as null.
        padrao = item(QStringLiteral("Padrão do sistema"), QVariant(QMetaType(QMetaType::Int)), true);
        proprio = item(QStringLiteral("Próprio"), empresa, false);
        outra = int(db->createCompany(QStringLiteral("Outra")));
        item(QStringLiteral("De outra empresa"), outra, false);
    }
    // Inserts a complete item and returns its id. All of them get Codigo 10, so the tests tell
    // them apart by FolhaPagamentoItemID and not by code.
    int item(const QString& descricao, const QVariant& dono, bool ehPadrao) {
        return int(testdata::linha(c(), QStringLiteral("FolhaPagamentoItem"))
                       .com(QStringLiteral("Codigo"), 10)
                       .com(QStringLiteral("Descricao"), descricao)
                       .com(QStringLiteral("TipoValor"), QStringLiteral("N"))
                       .com(QStringLiteral("TipoDesconto"), QStringLiteral("A"))
                       .com(QStringLiteral("ValorReferencia"), 100.0)
                       .com(QStringLiteral("EmpresaID"), dono)
                       .com(QStringLiteral("Padrao"), ehPadrao)
                       .cria());
    }
    Sessao sessao;
    int padrao = 0, proprio = 0, outra = 0;
};

// Drives the data module without a window. The steps build on each other: itemPadrao,
// verificaExclusao, seleciona and exclui all work on the current row of cdsItem, so the locate
// before them decides which item is meant.
TEST_P(FolhaCatalogo, OwnItemsChangeStandardItemsAreReadOnlyUsedItemsStay) {
    TdmFolhaPagamentoCodigos m(sessao);
    m.abre();
    // Three items were inserted; the other company's must be missing.
    ASSERT_EQ(m.cdsItem->recordCount(), 2);  // its own and the standard one

    ASSERT_TRUE(m.cdsItem->locate(QStringLiteral("FolhaPagamentoItemID"), padrao));
    EXPECT_TRUE(m.itemPadrao());
    // value_or turns "no refusal" into an empty text, so a missing refusal fails the comparison
    // instead of dereferencing an empty optional.
    EXPECT_EQ(m.verificaExclusao().value_or(QString()), kMsgItemPadrao);

    ASSERT_TRUE(m.cdsItem->locate(QStringLiteral("FolhaPagamentoItemID"), proprio));
    EXPECT_FALSE(m.itemPadrao());
    // Nothing uses the item yet, so it may go; the same call is refused once the payroll below has
    // a line of it.
    EXPECT_FALSE(m.verificaExclusao().has_value());

    // Used by a line: refused by name.
    const int ana = empregado(3000);
    const int folha = criaFolhaPagamento(c(), TabelasImposto::carrega(c()), int(empresa), ana, QDate(2024, 1, 1));
    // The current row is still the own item, so this is the one that becomes a line of the
    // payroll.
    m.seleciona(folha, QDate(2024, 1, 1));
    EXPECT_EQ(m.verificaExclusao().value_or(QString()), QString::fromUtf8("O item \"Próprio\" já foi usado. Não é possível excluír."));
    EXPECT_EQ(count("FolhaPagamentoDetalhe", QStringLiteral("FolhaPagamentoItemID = %1").arg(proprio)), 1);

    // A new item belongs to the company; the checks refuse a missing value.
    m.novo();
    (*m.cdsItem)[QStringLiteral("Codigo")].setValue(20);
    (*m.cdsItem)[QStringLiteral("Descricao")].setValue(QStringLiteral("Novo"));
    (*m.cdsItem)[QStringLiteral("TipoValor")].setValue(QStringLiteral("P"));
    (*m.cdsItem)[QStringLiteral("TipoDesconto")].setValue(QStringLiteral("D"));
    // The other values are filled in, so ValorReferencia is what the refusal is about.
    EXPECT_EQ(m.salva().value_or(data::Recusa{}).texto, QStringLiteral("Necessário informar um Valor."));
    (*m.cdsItem)[QStringLiteral("ValorReferencia")].setValue(3.0);
    // Adding the value alone is enough: the refused save kept the new item and what was set in it.
    EXPECT_FALSE(m.salva().has_value());
    // After saving, the new item must still be the current row, or exclui below would delete
    // another one.
    EXPECT_EQ((*m.cdsItem)[QStringLiteral("Descricao")].asString(), QStringLiteral("Novo"));
    // The test sets neither EmpresaID nor Padrao, so the new item has to get its owner and its
    // non-standard mark without the caller's help.
    EXPECT_EQ(count("FolhaPagamentoItem", QStringLiteral("Descricao = 'Novo' AND EmpresaID = %1 AND Padrao = FALSE").arg(empresa)), 1);
    m.exclui();
    EXPECT_EQ(count("FolhaPagamentoItem", QStringLiteral("Descricao = 'Novo'")), 0);
}

TEST_P(FolhaCatalogo, ManagementWindowWritesNoLineAndKeepsStandardItemsReadOnly) {
    ui::ScriptedMessages msgs;
    auto* w = new TfrmFolhaPagamentoCodigos(sessao, nullptr, false, 0);
    w->show();
    // Moving the dataset is enough: the commands must follow the current row at once, with no
    // click on the list.
    ASSERT_TRUE(
        test::controle<talvane::data::ClientDataSet>(w, "cdsItem")->locate(QStringLiteral("FolhaPagamentoItemID"), padrao));
    EXPECT_FALSE(test::controle<QAction>(w, "actEditar")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(w, "actExcluir")->isEnabled());
    w->Selecionar();  // management mode: a double-click does nothing
    // No box at all, so Selecionar stops before it reaches its confirmation question.
    EXPECT_TRUE(msgs.recorded.isEmpty());
    ASSERT_TRUE(
        test::controle<talvane::data::ClientDataSet>(w, "cdsItem")->locate(QStringLiteral("FolhaPagamentoItemID"), proprio));
    EXPECT_TRUE(test::controle<QAction>(w, "actEditar")->isEnabled());
    // Queued before the trigger, because the question is asked and answered while the trigger
    // runs.
    msgs.answers.enqueue(true);
    test::controle<QAction>(w, "actExcluir")->trigger();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Confirma exclusão?")));
    EXPECT_EQ(count("FolhaPagamentoItem", QStringLiteral("FolhaPagamentoItemID = %1").arg(proprio)), 0);
    // The earlier Selecionar left nothing behind in the payroll lines either.
    EXPECT_EQ(count("FolhaPagamentoDetalhe"), 0);
    delete w;
}

// Closing the catalogue by Esc (or the close box) with an item being typed
// saves it, as "&Fechar" does; an item its checks refuse keeps the window
// open with the item as typed, nothing written.
TEST_P(FolhaCatalogo, ClosingSavesTheItemBeingTyped) {
    // The two cases differ in the description alone. With the rest filled in, the empty
    // description is the one reason for a refusal.
    const struct {
        const char* descricao;
        bool grava;
    } casos[] = {{"Vale transporte", true}, {"", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ui::ScriptedMessages msgs;
        auto* w = new TfrmFolhaPagamentoCodigos(sessao, nullptr, false, 0);
        w->show();
        QApplication::setActiveWindow(w);
        // Counted anew in each round, because the first case leaves its saved item in the table.
        const int antes = count("FolhaPagamentoItem");
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnNovo")), Qt::LeftButton);
        QTest::keyClicks(test::controle<QLineEdit>(w, "edtCodigo"), QStringLiteral("20"));
        test::controle<QLineEdit>(w, "edtDescricao")->setFocus();
        QTest::keyClicks(test::controle<QLineEdit>(w, "edtDescricao"), QString::fromUtf8(caso.descricao));
        for (QComboBox* cb :
             {test::controle<QComboBox>(w, "cbxTipoValor"), test::controle<QComboBox>(w, "cbxTipoDesconto")}) {
            cb->setFocus();
            QTest::keyClick(cb, Qt::Key_Down);
        }
        // The focus is still in this field when Esc arrives, so closing has to take in the typed
        // 50 before it saves.
        test::controle<QLineEdit>(w, "edtValor")->setFocus();
        QTest::keyClicks(test::controle<QLineEdit>(w, "edtValor"), QStringLiteral("50"));
        QTest::keyClick(w, Qt::Key_Escape);
        // Saved means closed; refused means still open.
        EXPECT_EQ(w->isVisible(), !caso.grava);
        EXPECT_EQ(count("FolhaPagamentoItem"), antes + (caso.grava ? 1 : 0));
        if (caso.grava) {
            EXPECT_EQ(count("FolhaPagamentoItem", QStringLiteral("Descricao = 'Vale transporte' AND Codigo = 20")), 1);
        } else {
            EXPECT_FALSE(msgs.texts().isEmpty());
            // The typed code is still in the dataset, so the refusal did not throw the item away.
            EXPECT_EQ(
                test::controle<talvane::data::ClientDataSet>(w, "cdsItem")->fieldByName(QStringLiteral("Codigo")).asString(),
                QStringLiteral("20"));
        }
        delete w;
    }
}

// The catalogue as it opens: every column of the list in full view, its title
// and its values not cut ("Valor" was); and each command with the access tag
// of its kind (a change is 2, as "Editar" is elsewhere).
TEST_P(FolhaCatalogo, ListShowsEveryColumnWholeAndCommandsCarryTheirKind) {
    // A long value, as the 100 given by the fixture would fit even in a narrow column. It is
    // written before the window is built, so that the list loads it.
    c().execute(QStringLiteral("UPDATE FolhaPagamentoItem SET ValorReferencia = 12345.67 WHERE FolhaPagamentoItemID = :I"),
                {{QStringLiteral("I"), proprio}});
    ui::ScriptedMessages msgs;
    TfrmFolhaPagamentoCodigos w(sessao, nullptr, false, 0);
    w.show();
    // Column positions and the viewport width are measured below, and they mean little before the
    // window has been laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(w, "dbgItens");
    const QHeaderView* h = g->horizontalHeader();
    const QAbstractItemModel* m = g->model();
    // With no rows the loop over the values would check nothing and still pass.
    ASSERT_GT(m->rowCount(), 0);
    for (int col = 0; col < m->columnCount(); ++col) {
        if (g->isColumnHidden(col)) continue;
        const QString titulo = m->headerData(col, Qt::Horizontal).toString();
        SCOPED_TRACE(titulo.toStdString());
        // The right edge of the column, its start plus its width, must lie inside the visible
        // area.
        EXPECT_LE(h->sectionViewportPosition(col) + h->sectionSize(col), g->viewport()->width());
        // The size hint of a section is the room its title needs.
        EXPECT_GE(h->sectionSize(col), h->sectionSizeHint(col));
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString texto = m->index(r, col).data().toString();
            // The width of the text plus 8 pixels must fit in the column.
            EXPECT_LE(g->fontMetrics().horizontalAdvance(texto) + 8, h->sectionSize(col)) << texto.toStdString();
        }
    }
    // A maximum of 0 means there is nothing to scroll to sideways.
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);

    const struct {
        QAction* acao;
        access::Tag tag;
    } comandos[] = {{test::controle<QAction>(w, "actNovo"), access::Tag::Inclui},
                    {test::controle<QAction>(w, "actEditar"), access::Tag::Salva},
                    {test::controle<QAction>(w, "actSalvar"), access::Tag::Salva},
                    {test::controle<QAction>(w, "actCancelar"), access::Tag::Cancela},
                    {test::controle<QAction>(w, "actExcluir"), access::Tag::ExcluiImportaExporta},
                    {test::controle<QAction>(w, "actFechar"), access::Tag::Nenhuma}};
    // The object name in the failure text tells which command has the wrong tag.
    for (const auto& k : comandos) EXPECT_EQ(access::tagOf(k.acao), k.tag) << k.acao->objectName().toStdString();
}

// Runs the FolhaCatalogo tests once per database engine; without it they would have no parameter
// to run with. The plain FolhaItens tests touch no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, FolhaCatalogo, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The payroll closing screen driven through its commands: the month list of a
// year with employees to be paid and paid, the employees of a month, the
// next-month copy with one or several employees selected, deleting a record
// and printing the month's payslips.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "folha_fixture.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/ufrmFechamentoFolhaPagamento.h"
#include "payroll/folha/ufrmFolhaPagamento.h"
#include "teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <gtest/gtest.h>

using talvane::test::clicaAba;
using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::payroll;
using talvane::test::FolhaTest;

namespace {

// The closing window's data module (its months, people and payrolls).
template <class Janela>
TdmFechamentoFolhaPagamento* modulo(const Janela& w) {
    return test::controle<TdmFechamentoFolhaPagamento>(w, "dmFechamentoFolhaPagamento");
}

class Fechamento : public FolhaTest {
protected:
    void SetUp() override {
        FolhaTest::SetUp();
        tabelas = TabelasImposto::carrega(c());
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
        ana = empregado(3000, QStringLiteral("Ana"));
        bia = empregado(2500, QStringLiteral("Bia"));
        caio = empregado(2000, QStringLiteral("Caio"), true, QDate(2024, 2, 10));  // leaves in February
        empregado(2000, QStringLiteral("Duda"), false); // no position: listed and counted, not payable
    }
    int folha(int colaborador, const QDate& ref) {
        const int id = criaFolhaPagamento(c(), tabelas, int(empresa), colaborador, ref);
        c().execute(QStringLiteral("UPDATE FolhaPagamento SET Validado = TRUE WHERE FolhaPagamentoID = :ID"),
                    {{QStringLiteral("ID"), id}});
        return id;
    }
    // The window open on `hoje`, the year chosen in its list and "&Atualizar" pressed.
    std::unique_ptr<TfrmFechamentoFolhaPagamento> janela(int ano, const QDate& hoje) {
        auto w = std::make_unique<TfrmFechamentoFolhaPagamento>(sessao, nullptr);
        w->hoje = hoje;
        w->show();
        QApplication::setActiveWindow(w.get());
        talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cbxAno"), QString::number(ano));
        clica(*w, "btnAtualizar");
        return w;
    }
    // A click on the window's button named.
    static void clica(QWidget& w, const char* nome) {
        auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A click (with `teclas` held) on the row of the grid whose field `campo` holds `valor`.
    static void clicaLinha(ui::DBGrid* g, const char* campo, const QVariant& valor, Qt::KeyboardModifiers teclas = {}) {
        ASSERT_TRUE(talvane::test::clicaRegistro(g, QString::fromLatin1(campo), valor, teclas));
        if (teclas == Qt::NoModifier) {
            ASSERT_EQ(g->dataSet()->fieldByName(QString::fromLatin1(campo)).value(), valor);
        }
    }
    // The month's row clicked, then the detail page's tab.
    void vaiParaMes(TfrmFechamentoFolhaPagamento& w, int mes) {
        clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgMeses"), "Mes", mes);
        clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 1);
        ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 1);
    }
    int mesCampo(TfrmFechamentoFolhaPagamento& w, int mes, const char* campo) {
        EXPECT_TRUE(modulo(w)->cdsMes->locate(QStringLiteral("Mes"), mes));
        return (*modulo(w)->cdsMes)[QString::fromLatin1(campo)].asInteger();
    }

    TabelasImposto tabelas;
    Sessao sessao;
    ui::ScriptedMessages msgs;
    int ana = 0, bia = 0, caio = 0;
};

TEST_P(Fechamento, MonthListCountsEmployeesToPayAndPaid) {
    folha(ana, QDate(2024, 1, 1));
    folha(ana, QDate(2024, 1, 1));  // a second record of the same date is one paid employee
    folha(bia, QDate(2024, 1, 1));
    auto w = janela(2024, QDate(2024, 12, 5));
    EXPECT_EQ(modulo(w)->cdsMes->recordCount(), 12);        // December: no thirteenth row
    EXPECT_EQ(mesCampo(*w, 1, "QtdFunc"), 4);               // Duda, without a position, among them
    EXPECT_EQ(mesCampo(*w, 1, "calcQtdFolha"), 2);
    EXPECT_EQ(mesCampo(*w, 2, "QtdFunc"), 4); // Caio leaves during February: counted
    EXPECT_EQ(mesCampo(*w, 3, "QtdFunc"), 3);
    EXPECT_EQ((*modulo(w)->cdsMes)[QStringLiteral("calcDataExibe")].asString(), QStringLiteral("Março de 2024"));

    auto junho = janela(2024, QDate(2024, 6, 5));
    EXPECT_EQ(modulo(junho)->cdsMes->recordCount(), 7); // up to next month

    auto depois = janela(2025, QDate(2024, 6, 5));  // a later year: no months, no detail page
    EXPECT_FALSE(modulo(depois)->cdsMes->active() && !modulo(depois)->cdsMes->isEmpty());
    clicaAba(test::controle<QTabWidget>(depois, "pgcPadrao"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(depois, "pgcPadrao")->currentIndex(), 0);
}

// The month list counts the people its detail lists, month by month: an
// employee without a position (listed, to be given one before being paid)
// and one who leaves and comes back within a month (two employment rows, one
// person) among them.
TEST_P(Fechamento, MonthCountIsTheNumberOfEmployeesItsDetailLists) {
    const int eva = empregado(2200, QStringLiteral("Eva"), true, QDate(2024, 5, 10));
    testdata::vinculo(c(), empresa, eva).salario(2300).admissao(QDate(2024, 5, 20)).cria();
    const int gil = empregado(2000, QStringLiteral("Gil"), false, QDate(2024, 7, 31));
    c().execute(
        QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataAdmissao = '2024-06-03' WHERE ColaboradorID = :C"),
        {{QStringLiteral("C"), gil}});
    auto w = janela(2024, QDate(2024, 12, 5));
    const int esperados[] = {5, 5, 4, 4, 4, 5, 5, 4, 4, 4, 4, 4}; // Caio to February, Gil in June and July, Eva once
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        const int qtd = mesCampo(*w, mes, "QtdFunc");
        vaiParaMes(*w, mes);
        EXPECT_EQ(modulo(w)->cdsColaborador->recordCount(), qtd);
        EXPECT_EQ(qtd, esperados[mes - 1]);
        clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 0);
    }
}

TEST_P(Fechamento, EmployeesOfTheMonthAndTheirRecords) {
    folha(ana, QDate(2024, 3, 1));
    auto w = janela(2024, QDate(2024, 12, 5));
    vaiParaMes(*w, 3);
    ClientDataSet* col = modulo(w)->cdsColaborador;
    ASSERT_EQ(col->recordCount(), 3);  // Ana, Bia, Duda (Caio left in February)
    ASSERT_TRUE(col->locate(QStringLiteral("Nome"), QStringLiteral("Ana")));
    EXPECT_TRUE((*col)[QStringLiteral("calcFolhaPgtoVerificada")].asBoolean());
    EXPECT_EQ((*col)[QStringLiteral("calcQtdFolhaPgto")].asInteger(), 1);
    EXPECT_EQ(modulo(w)->cdsFolha->recordCount(), 1);
    ASSERT_TRUE(col->locate(QStringLiteral("Nome"), QStringLiteral("Duda")));
    EXPECT_FALSE((*col)[QStringLiteral("calcFolhaPgtoVerificada")].asBoolean());
    EXPECT_TRUE((*col)[QStringLiteral("Titulo")].asString().isEmpty());
    EXPECT_EQ(modulo(w)->cdsFolha->recordCount(), 0);

    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Duda"));
    clica(*w, "btnHolerite");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Funcionário sem pagamento.")));
}

TEST_P(Fechamento, NewRecordThroughThePayrollWindow) {
    auto w = janela(2024, QDate(2024, 12, 5));
    vaiParaMes(*w, 4);
    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Bia"));
    msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmFolhaPagamento*>(d);
        EXPECT_EQ(test::controle<QLabel>(f, "lblReferencia")->text(), QStringLiteral("Abril/2024"));
        msgs.answers.enqueue(true);
        clica(*f, "btnSalvar");
        return d->result();
    };
    clica(*w, "btnGerarFolhaPagamento");
    ASSERT_TRUE(modulo(w)->cdsColaborador->locate(QStringLiteral("Nome"), QStringLiteral("Bia")));
    EXPECT_TRUE((*modulo(w)->cdsColaborador)[QStringLiteral("calcFolhaPgtoVerificada")].asBoolean());
    EXPECT_EQ(modulo(w)->cdsFolha->recordCount(), 1);
    EXPECT_EQ(count("FolhaPagamento", QStringLiteral("Referencia = '2024-04-01' AND Validado = TRUE")), 1);
}

TEST_P(Fechamento, CopyOfTheCurrentEmployeeAndOfASelection) {
    folha(ana, QDate(2024, 1, 31));
    folha(bia, QDate(2024, 1, 1));
    auto w = janela(2024, QDate(2024, 12, 5));
    vaiParaMes(*w, 1);
    ClientDataSet* col = modulo(w)->cdsColaborador;

    // One employee: asked first; without a record, nothing to copy.
    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Caio"));
    msgs.answers.enqueue(true);
    clica(*w, "btnCopiarPagamento");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Cofirma a cópia do pagamento para o próximo mês?")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Não há pagamento para copiar.")));

    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Ana"));
    msgs.answers.enqueue(true);
    clica(*w, "btnCopiarPagamento");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Pagamento copiado com sucesso.")));
    EXPECT_EQ(count("FolhaPagamento", QStringLiteral("Referencia = '2024-02-29' AND Validado = TRUE")), 1);

    // Several selected (a click on the first, Ctrl+click on the others), one
    // without a record: nothing copied, no question.
    msgs.clear();
    ASSERT_EQ(col->recordCount(), 4);
    const QStringList todos = {QStringLiteral("Ana"), QStringLiteral("Bia"), QStringLiteral("Caio"), QStringLiteral("Duda")};
    for (const QString& nome : todos)
        clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", nome,
                   nome == todos.first() ? Qt::NoModifier : Qt::ControlModifier);
    EXPECT_EQ(w->colaboradoresSelecionados().size(), 4);
    clica(*w, "btnCopiarPagamento");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Impossível processar cópia de pagamentos")));
    EXPECT_FALSE(msgs.saw(QStringLiteral("Cofirma")));
    EXPECT_EQ(count("FolhaPagamento"), 3);

    // Ana and Bia selected: both copied in one go.
    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Ana"));
    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Bia"),
               Qt::ControlModifier);
    ASSERT_EQ(w->colaboradoresSelecionados().size(), 2);
    msgs.clear();
    clica(*w, "btnCopiarPagamento");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Todos os pagamentos foram cópiados com sucesso.")));
    EXPECT_EQ(count("FolhaPagamento", QStringLiteral("Referencia = '2024-02-29'")), 2);
    EXPECT_EQ(count("FolhaPagamento", QStringLiteral("Referencia = '2024-02-01'")), 1);
}

TEST_P(Fechamento, DeleteAndPrint) {
    const int id = folha(ana, QDate(2024, 5, 1));
    folha(ana, QDate(2024, 5, 20));
    auto w = janela(2024, QDate(2024, 12, 5));
    vaiParaMes(*w, 5);
    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Ana"));
    ASSERT_EQ(modulo(w)->cdsFolha->recordCount(), 2);

    clica(*w, "btnHolerite"); // both records of the month: the preview opens
    EXPECT_EQ(msgs.recorded.last().kind, QStringLiteral("dialog"));

    clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgFolhas"), "FolhaPagamentoID", id);
    msgs.answers.enqueue(true);
    clica(*w, "btnExcluirPagamento");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Confirma Exclusão do Pagamento Selecionado?")));
    EXPECT_EQ(modulo(w)->cdsFolha->recordCount(), 1);
    EXPECT_EQ(count("FolhaPagamentoDetalhe", QStringLiteral("FolhaPagamentoID = %1").arg(id)), 0);
}

// The window applies no levels of its own, yet a user who may only consult
// it (level 1) is offered no write, and its key deletes nothing; at level 2,
// as designed, the same press deletes.
TEST_P(Fechamento, AConsultationUserIsOfferedNoWriteAndDeletesNothing) {
    folha(ana, QDate(2024, 5, 1));
    for (const int nivel : {1, 2}) {
        SCOPED_TRACE(nivel);
        sessao.direitos = talvane::test::direitosDaJanela("actFechamentoFolhaPagamento", "frmFechamentoFolhaPagamento",
                                                          nivel);
        auto w = janela(2024, QDate(2024, 12, 5));
        vaiParaMes(*w, 5);
        clicaLinha(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Ana"));
        ASSERT_EQ(modulo(w)->cdsFolha->recordCount(), 1);
        auto* excluir = w->findChild<QAbstractButton*>(QStringLiteral("btnExcluirPagamento"));
        ASSERT_NE(excluir, nullptr);
        for (const char* botao : {"btnExcluirPagamento", "btnGerarFolhaPagamento", "btnCopiarPagamento"}) {
            auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(botao));
            ASSERT_NE(b, nullptr) << botao;
            EXPECT_EQ(b->isVisible(), nivel > 1) << botao;
        }
        EXPECT_TRUE(w->findChild<QAbstractButton*>(QStringLiteral("btnHolerite"))->isVisible());
        clicaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgFolhas"),
                    test::controle<talvane::ui::DBGrid>(w, "dbgFolhas")->model()->index(0, 0));
        msgs.clear();
        msgs.answers.enqueue(true);
        talvane::test::teclaDeAcesso(test::controle<talvane::ui::DBGrid>(w, "dbgFolhas"), Qt::Key_E);
        EXPECT_EQ(count("FolhaPagamento"), nivel == 1 ? 1 : 0);
        EXPECT_EQ(msgs.saw(QStringLiteral("Confirma Exclusão do Pagamento Selecionado?")), nivel > 1)
            << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Fechamento, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

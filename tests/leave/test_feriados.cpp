// The holiday register, the copy of a year's holidays and the classification
// of their kinds, through their windows and the rules beneath them.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/scriptedmessages.h"
#include "leave/feriados/feriados.h"
#include "leave/feriados/ufrmClassFeriados.h"
#include "leave/feriados/ufrmFeriado.h"
#include "leave/feriados/ufrmDuplicarFeriados.h"
#include "moduletest.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using talvane::test::clicaCelula;
using namespace talvane;
using talvane::test::dm;

namespace {

class Feriados : public talvane::test::SignedInCompanyTest {
protected:
    int feriado(const QDate& d, const QString& nome, const QString& tipo = QString(), const QVariant& estado = QVariant(),
                const QVariant& cidade = QVariant(), int emp = 0) {
        auto f = testdata::feriado(c(), emp ? emp : empresa, d).nome(nome).ano(d.year());
        if (!tipo.isEmpty()) f.tipo(tipo);
        if (estado.isValid()) f.com(QStringLiteral("EstadoID"), estado);
        if (cidade.isValid()) f.com(QStringLiteral("CidadeID"), cidade);
        return int(f.cria());
    }
    // The states come with the database.
    int estado(const QString& sigla) {
        return c().scalar(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = :S"), {{QStringLiteral("S"), sigla}}).toInt();
    }
    int cidade(int estadoID, const QString& nome) {
        return int(testdata::linha(c(), QStringLiteral("Cidade")).com(QStringLiteral("EstadoID"), estadoID).com(QStringLiteral("Cidade"), nome).cria());
    }
    QDate dataDe(const QString& titulo, int ano) {
        data::SqlQuery q(&c(), QStringLiteral("SELECT Data FROM Feriado WHERE Feriado = :T AND Ano = :A"));
        q.bind(QStringLiteral("T"), titulo).bind(QStringLiteral("A"), ano);
        q.open();
        return q.eof() ? QDate() : q.value(0).toDate();
    }
    // The holiday chosen with a click on its row of the list.
    static bool vaiPara(TfrmClassFeriados& w, const QString& titulo) {
        return talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(w, "dbgFeriado"), QStringLiteral("Feriado"),
                                            titulo) &&
               test::controle<talvane::data::ClientDataSet>(w, "cdsFeriado")->fieldByName("Feriado").asString() == titulo;
    }
    void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A click on the push button of the window's command.
    static void aperta(QWidget* janela, QAction* a) {
        QAbstractButton* b = nullptr;
        for (QAbstractButton* p : janela->findChildren<QAbstractButton*>())
            if (p->property("talvaneAcao").value<QObject*>() == a) b = p;
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A year typed over in its box.
    static void digitaAno(QSpinBox* caixa, int valor) { talvane::test::digitaNoNumero(caixa, QString::number(valor)); }
    void clicaLinha(ui::DBGrid* g, int linha) {
        const QModelIndex i = g->model()->index(linha, 1);
        clicaCelula(g, i);
    }

    ui::ScriptedMessages msgs;
};

TEST_P(Feriados, CopyMovesWholeYearsClampsLeapDayAndNeverDoublesARow) {
    const int sp = estado(u("SP"));
    feriado(QDate(2024, 2, 29), u("Dia Bissexto"), u("M"), sp);
    feriado(QDate(2024, 12, 25), u("Natal"), u("N"));
    feriado(QDate(2024, 5, 1), u("Trabalho"), u("N"), QVariant(), QVariant(), outra);   // another company's

    struct Caso { int para; QDate bissexto; int escritos; };
    const Caso casos[] = {
        {2025, QDate(2025, 2, 28), 2},   // a year without 29/02
        {2028, QDate(2028, 2, 29), 2},   // a leap year keeps it
        {2025, QDate(2025, 2, 28), 0},   // the second run adds nothing
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(leave::duplicaFeriados(c(), empresa, 2024, k.para), k.escritos) << k.para;
        EXPECT_EQ(dataDe(u("Dia Bissexto"), k.para), k.bissexto) << k.para;
        EXPECT_EQ(dataDe(u("Natal"), k.para), QDate(k.para, 12, 25));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE EmpresaID = :E AND Ano = :A"),
                        {{QStringLiteral("E"), empresa}, {QStringLiteral("A"), k.para}}),
                  2);
    }
    // Kind and state travel; the other company's holiday stays where it was.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Ano = 2025 AND Tipo = 'M' AND EstadoID = :S"), {{QStringLiteral("S"), sp}}), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE EmpresaID = :E"), {{QStringLiteral("E"), outra}}), 1);
}

TEST_P(Feriados, CopyDialogRefusesSameYearAndEmptyYearAndReportsTheTarget) {
    feriado(QDate(2024, 12, 25), u("Natal"), u("N"));
    QPointer<TfrmDuplicarFeriados> f = new TfrmDuplicarFeriados(dm->sessao, nullptr, 2024);
    f->show();
    EXPECT_EQ(test::controle<QSpinBox>(f, "edtDe")->value(), 2024);
    EXPECT_EQ(test::controle<QSpinBox>(f, "edtPara")->value(), 2025);

    digitaAno(test::controle<QSpinBox>(f, "edtPara"), 2024);
    clica(test::controle<QPushButton>(f, "btnDuplicar"));
    EXPECT_EQ(msgs.recorded.last().text, u("Impossível duplicar feriados para o mesmo ano de origem."));

    digitaAno(test::controle<QSpinBox>(f, "edtDe"), 2023);
    msgs.answers.enqueue(true);
    clica(test::controle<QPushButton>(f, "btnDuplicar"));
    EXPECT_TRUE(msgs.saw(u("Deseja mesmo duplicar os feriados do ano '2023' para '2024'?")));
    EXPECT_EQ(msgs.recorded.last().text, u("Impossível duplicar feriados!\n\nNão existe nenhum feriado cadastrado no ano '2023'."));
    EXPECT_EQ(f->vAno, 2024);

    // No to the question writes nothing.
    digitaAno(test::controle<QSpinBox>(f, "edtDe"), 2024);
    digitaAno(test::controle<QSpinBox>(f, "edtPara"), 2026);
    clica(test::controle<QPushButton>(f, "btnDuplicar"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado")), 1);
    EXPECT_TRUE(f->isVisible());

    msgs.answers.enqueue(true);
    clica(test::controle<QPushButton>(f, "btnDuplicar"));
    EXPECT_EQ(msgs.recorded.last().text,
              u("Feriados duplicados com sucesso!\n\n1 de 1 feriado(s) do ano '2024' copiado(s) para '2026'."));
    EXPECT_EQ(f->vAno, 2026);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    delete f.data();

    // Into a year that already holds them: some, then all. The message says
    // what was written, never a success with nothing copied.
    feriado(QDate(2024, 11, 15), u("Proclamação"), u("N"));
    struct Caso {
        const char* texto;
        int total2026;
    };
    for (const Caso& k :
         {Caso{"Feriados duplicados com sucesso!\n\n1 de 2 feriado(s) do ano '2024' copiado(s) para '2026'.", 2},
          Caso{"Nenhum feriado foi duplicado!\n\nTodos os feriados do ano '2024' já existem no ano '2026'.", 2}}) {
        QPointer<TfrmDuplicarFeriados> g = new TfrmDuplicarFeriados(dm->sessao, nullptr, 2024);
        g->show();
        digitaAno(test::controle<QSpinBox>(g, "edtPara"), 2026);
        msgs.answers.enqueue(true);
        clica(test::controle<QPushButton>(g, "btnDuplicar"));
        EXPECT_EQ(msgs.recorded.last().text, u(k.texto));
        EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Information);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Ano = 2026")), k.total2026);
        delete g.data();
    }
}

// A copy the database refuses is told in the window's own words, writes
// nothing and leaves the dialog open on the same years.
TEST_P(Feriados, RefusedCopyIsToldAndWritesNothing) {
    if (GetParam() != data::Engine::SQLite) GTEST_SKIP() << "the refusal is an SQLite trigger";
    feriado(QDate(2024, 12, 25), u("Natal"), u("N"));
    c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Feriado BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    QPointer<TfrmDuplicarFeriados> f = new TfrmDuplicarFeriados(dm->sessao, nullptr, 2024);
    f->show();
    msgs.answers.enqueue(true);
    clica(test::controle<QPushButton>(f, "btnDuplicar"));
    EXPECT_EQ(msgs.recorded.last().text, u("Ocorreu um erro!\n\nPor favor, tente novamente mais tarde."));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado")), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->vAno, 2024);
    EXPECT_EQ(c().transactionDepth(), 0);
    delete f.data();
}

TEST_P(Feriados, RegisterChecksTheDateAgainstTheYearAndFollowsTheCopy) {
    feriado(QDate(2024, 12, 25), u("Natal"), u("N"));
    QPointer<TfrmFeriado> f = new TfrmFeriado(dm->sessao, nullptr);
    f->show();
    EXPECT_EQ(test::controle<QSpinBox>(f, "seditAno")->value(), QDate::currentDate().year());
    digitaAno(test::controle<QSpinBox>(f, "seditAno"), 2024);
    data::ClientDataSet& ds = *test::controle<talvane::data::ClientDataSet>(f, "cdsFeriado");
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(test::controle<QLabel>(f, "lblObs")->text(), u("  Observação do Feriado \"Natal\":"));
    EXPECT_EQ(ds.fieldByName("calcDiaSemana").asString(), u("Quarta-Feira"));
    EXPECT_EQ(ds.fieldByName("calcSigla").asString(), u(" - "));

    aperta(f, test::controle<QAction>(f, "dsNovo"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtFeriado"), u("Aniversario da Cidade"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar a data do feriado."));
    test::controle<QLineEdit>(f, "edtData")->setFocus();
    test::controle<QLineEdit>(f, "edtData")->home(false);
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtData"), u("25012025"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtData"), Qt::Key_Tab);
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar o ano do feriado igual ao filtro (2024)."));
    EXPECT_TRUE(ds.isEditing());
    // After changing the year the same row saves, at once, without a kind.
    digitaAno(test::controle<QSpinBox>(f, "seditAno"), 2025);
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_FALSE(ds.isEditing());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Feriado WHERE Ano = 2025 AND Feriado = 'Aniversario da Cidade' AND Tipo IS NULL")), 1);

    // The copy through the register: it shows the target year afterwards.
    digitaAno(test::controle<QSpinBox>(f, "seditAno"), 2024);
    msgs.dialogs[QStringLiteral("frmDuplicarFeriados")] = [](QDialog* d) {
        auto* dup = static_cast<TfrmDuplicarFeriados*>(d);
        digitaAno(test::controle<QSpinBox>(dup, "edtPara"), 2027);
        QTest::mouseClick(test::controle<QPushButton>(dup, "btnDuplicar"), Qt::LeftButton);
        return dup->result();
    };
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "actDuplicar"));
    EXPECT_EQ(test::controle<QSpinBox>(f, "seditAno")->value(), 2027);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName("Data").asDate(), QDate(2027, 12, 25));

    // A cancelled copy leaves the year as it was.
    msgs.dialogs[QStringLiteral("frmDuplicarFeriados")] = [](QDialog* d) {
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmDuplicarFeriados*>(d), "btnCancelar"), Qt::LeftButton);
        return d->result();
    };
    aperta(f, test::controle<QAction>(f, "actDuplicar"));
    EXPECT_EQ(test::controle<QSpinBox>(f, "seditAno")->value(), 2027);

    // Delete asks; No keeps the row.
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(msgs.recorded.last().text, u("Tem certeza que deseja excluir o feriado selecionado?"));
    EXPECT_EQ(ds.recordCount(), 1);
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Ano = 2027")), 0);
    delete f.data();
}

TEST_P(Feriados, ClassificationRulesAndSaveOrDiscard) {
    const int ac = estado(u("AC"));
    const int sp = estado(u("SP"));
    const int santos = cidade(sp, u("Santos"));
    const int ano = QDate::currentDate().year();
    feriado(QDate(ano, 1, 25), u("Aniversário de SP"));
    feriado(QDate(ano, 7, 9), u("Revolução"), u("M"), sp, santos);

    QPointer<TfrmClassFeriados> f = new TfrmClassFeriados(dm->sessao, nullptr);
    f->show();
    data::ClientDataSet& h = *test::controle<talvane::data::ClientDataSet>(f, "cdsFeriado");
    ASSERT_EQ(h.recordCount(), 2);
    // A holiday without a kind presses nothing.
    ASSERT_TRUE(vaiPara(*f, u("Aniversário de SP")));
    EXPECT_FALSE(TfrmClassFeriados::pressionado(test::controle<QToolButton>(f, "btnNacional")));

    // State: a holiday without a state takes the first state (by name), marked.
    clica(test::controle<QToolButton>(f, "btnEstadual"));
    EXPECT_TRUE(TfrmClassFeriados::pressionado(test::controle<QToolButton>(f, "btnEstadual")));
    EXPECT_EQ(h.fieldByName("Tipo").asString(), u("E"));
    EXPECT_EQ(h.fieldByName("EstadoID").asInteger(), ac);
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(f, "dbgEstado")->isEnabled());
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(f, "dbgCidade")->isEnabled());
    // A click on another state moves the holiday there.
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(f, "dbgEstado"), QStringLiteral("EstadoID"), sp));
    EXPECT_EQ(h.fieldByName("EstadoID").asInteger(), sp);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsEstado")->fieldByName("icalcSelecionado").asBoolean());
    // Municipal with a state and no city: the first city of that state.
    clica(test::controle<QToolButton>(f, "btnMunicipal"));
    EXPECT_EQ(h.fieldByName("Tipo").asString(), u("M"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->recNo(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->fieldByName("EstadoID").asInteger(), sp);
    const int primeira = test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->fieldByName("CidadeID").asInteger();
    EXPECT_EQ(h.fieldByName("CidadeID").asInteger(), primeira);
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(f, "dbgCidade")->isEnabled());

    // Another state for a municipal holiday keeps its city until a city of that state is clicked.
    const int ac2 = estado(u("AC"));
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(f, "dbgEstado"), QStringLiteral("EstadoID"), ac2));
    EXPECT_EQ(h.fieldByName("EstadoID").asInteger(), ac2);
    EXPECT_EQ(h.fieldByName("CidadeID").asInteger(), primeira);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->isEmpty());
    const int rioBranco = test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->fieldByName("CidadeID").asInteger();
    clicaLinha(test::controle<talvane::ui::DBGrid>(f, "dbgCidade"), 0);
    EXPECT_EQ(h.fieldByName("CidadeID").asInteger(), rioBranco);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->fieldByName("icalcSelecionado").asBoolean());

    // The municipal holiday: moving to it presses its button and marks its city;
    // national keeps state and city in the row and disables both lists.
    ASSERT_TRUE(vaiPara(*f, u("Revolução")));
    EXPECT_TRUE(TfrmClassFeriados::pressionado(test::controle<QToolButton>(f, "btnMunicipal")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->fieldByName("CidadeID").asInteger(), santos);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsCidade")->fieldByName("icalcSelecionado").asBoolean());
    clica(test::controle<QToolButton>(f, "btnNacional"));
    EXPECT_EQ(h.fieldByName("Tipo").asString(), u("N"));
    EXPECT_EQ(h.fieldByName("CidadeID").asInteger(), santos);
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(f, "dbgEstado")->isEnabled());
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(f, "dbgCidade")->isEnabled());

    // "&Fechar" asks before it throws the changes away; No keeps the window.
    clica(test::controle<QPushButton>(f, "btnFechar"));
    EXPECT_TRUE(msgs.saw(u("Deseja fechar e descartar essas alterações?")));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Tipo = 'N'")), 0);

    // "&Salvar" writes both rows.
    clica(test::controle<QPushButton>(f, "btnSalvar"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Tipo = 'N' AND CidadeID = :C"), {{QStringLiteral("C"), santos}}), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Tipo = 'M' AND EstadoID = :S AND CidadeID = :C"),
                    {{QStringLiteral("S"), ac}, {QStringLiteral("C"), rioBranco}}),
              1);
    delete f.data();

    // Yes to the question drops the pending change.
    f = new TfrmClassFeriados(dm->sessao, nullptr);
    f->show();
    ASSERT_TRUE(vaiPara(*f, u("Revolução")));
    clica(test::controle<QToolButton>(f, "btnEstadual"));
    msgs.answers.enqueue(true);
    clica(test::controle<QPushButton>(f, "btnFechar"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Tipo = 'E'")), 0);
    delete f.data();
}

// Both holiday windows: the year box starts on this year and shows that
// year's holidays only; the classification saves the kind and leaves the
// note it does not read as it was.
TEST_P(Feriados, YearBoxFiltersBothWindowsAndClassifyingKeepsTheNote) {
    const int ano = QDate::currentDate().year();
    const int natal = feriado(QDate(ano, 12, 25), u("Natal"));
    feriado(QDate(ano - 1, 12, 25), u("Natal Passado"));
    c().execute(QStringLiteral("UPDATE Feriado SET Obs = 'Ceia' WHERE FeriadoID = :F"), {{QStringLiteral("F"), natal}});

    QPointer<TfrmFeriado> cadastro = new TfrmFeriado(dm->sessao, nullptr);
    QPointer<TfrmClassFeriados> classifica = new TfrmClassFeriados(dm->sessao, nullptr);
    const std::pair<QWidget*, std::pair<QSpinBox*, data::ClientDataSet*>> janelas[] = {
        {cadastro,
         {test::controle<QSpinBox>(cadastro, "seditAno"),
          test::controle<talvane::data::ClientDataSet>(cadastro, "cdsFeriado")}},
        {classifica,
         {test::controle<QSpinBox>(classifica, "seditAno"),
          test::controle<talvane::data::ClientDataSet>(classifica, "cdsFeriado")}}};
    for (const auto& [w, par] : janelas) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto [caixa, ds] = par;
        w->show();
        QStringList rotulos;
        for (QLabel* l : w->findChildren<QLabel*>()) rotulos << l->text();
        EXPECT_TRUE(rotulos.contains(u("Selecionar Ano do Feriado:")));
        EXPECT_EQ(caixa->value(), ano);
        ASSERT_EQ(ds->recordCount(), 1);
        EXPECT_EQ(ds->fieldByName("Feriado").asString(), u("Natal"));
        digitaAno(caixa, ano - 1);
        ASSERT_EQ(ds->recordCount(), 1);
        EXPECT_EQ(ds->fieldByName("Feriado").asString(), u("Natal Passado"));
        digitaAno(caixa, ano);
    }
    delete cadastro.data();

    ASSERT_TRUE(vaiPara(*classifica, u("Natal")));
    clica(test::controle<QToolButton>(classifica, "btnNacional"));
    clica(test::controle<QPushButton>(classifica, "btnSalvar"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE Tipo = 'N' AND Obs = 'Ceia'")), 1);
    delete classifica.data();
}

TEST_P(Feriados, ImportWritesNationalHolidaysOnceAndSkipsDatelessRows) {
    feriado(QDate(2024, 12, 25), u("Natal"), u("N"));
    const QList<leave::FeriadoImportado> lista = {{u("Natal"), QDate(2024, 12, 25), u("já existe")},
                                                  {u("Tiradentes"), QDate(2024, 4, 21), u("Inconfidência")},
                                                  {u("Sem data"), QDate(), QString()}};
    EXPECT_EQ(leave::importaFeriados(c(), empresa, lista), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Feriado WHERE Feriado = 'Tiradentes' AND Tipo = 'N' AND Ano = 2024 AND Obs = 'Inconfidência'")), 1);
    EXPECT_EQ(leave::importaFeriados(c(), empresa, lista), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Feriado")), 2);
}

// A change the database refused stays in the window: closing tries it again
// and, refused again, keeps the window open; "Cancelar" drops it and the
// window then closes.
TEST_P(Feriados, RefusedChangeIsNotDroppedByClosing) {
    const int natal = feriado(QDate(2024, 12, 25), u("Natal"), u("N"));
    QPointer<TfrmFeriado> f = new TfrmFeriado(dm->sessao, nullptr);
    f->show();
    digitaAno(test::controle<QSpinBox>(f, "seditAno"), 2024);
    data::ClientDataSet& ds = *test::controle<talvane::data::ClientDataSet>(f, "cdsFeriado");
    ASSERT_EQ(ds.recordCount(), 1);
    test::controle<QLineEdit>(f, "edtFeriado")->setFocus();
    test::controle<QLineEdit>(f, "edtFeriado")->end(false);
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtFeriado"), u(" de Jesus"));
    ASSERT_TRUE(ds.isEditing());
    // Another user removed the holiday meanwhile.
    c().execute(QStringLiteral("DELETE FROM Feriado WHERE FeriadoID = :F"), {{QStringLiteral("F"), natal}});
    c().forceClose();
    msgs.clear();
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    ASSERT_FALSE(msgs.texts().isEmpty());
    ASSERT_GT(ds.changeCount(), 0);
    msgs.clear();
    aperta(f, test::controle<QAction>(f, "actFechar"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(msgs.texts().isEmpty());
    aperta(f, test::controle<QAction>(f, "dsCancelar"));
    EXPECT_EQ(ds.changeCount(), 0);
    aperta(f, test::controle<QAction>(f, "actFechar"));
    EXPECT_FALSE(f->isVisible());
    delete f.data();
}

// A date refused in a holiday being edited keeps the window open, whatever
// closes it (the title bar's close, Esc): nothing is stored, the holiday
// stays in edit with its title and the date as typed, the refusal told once.
TEST_P(Feriados, ClosingDoesNotSavePastARefusedDate) {
    const int natal = feriado(QDate(2024, 12, 25), u("Natal"), u("N"));
    const struct {
        const char* nome;
        std::function<void(QWidget*)> fecha;
    } portas[] = {
        {"title bar", [](QWidget* f) { f->close(); }},
        {"Esc", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    for (const auto& p : portas) {
        SCOPED_TRACE(p.nome);
        QPointer<TfrmFeriado> f = new TfrmFeriado(dm->sessao, nullptr);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        digitaAno(test::controle<QSpinBox>(f, "seditAno"), 2024);
        data::ClientDataSet& ds = *test::controle<talvane::data::ClientDataSet>(f, "cdsFeriado");
        auto* titulo = test::controle<QLineEdit>(f, "edtFeriado");
        auto* data = test::controle<QLineEdit>(f, "edtData");
        test::clicaNoCampo(titulo);
        titulo->end(false);
        QTest::keyClicks(titulo, u(" de Jesus"));
        test::clicaNoCampo(data);
        data->setCursorPosition(0);
        QTest::keyClicks(data, u("31022024"));
        QTest::keyClick(data, Qt::Key_Tab);
        msgs.clear();
        p.fecha(f);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(ds.isEditing());
        EXPECT_EQ(data->text(), u("31/02/2024"));
        EXPECT_EQ(titulo->text(), u("Natal de Jesus"));
        EXPECT_TRUE(msgs.texts().isEmpty() ||
                    msgs.texts() == QStringList{u("Campo Data: '31/02/2024' não é uma data válida.")})
            << msgs.texts().join(u("|")).toStdString();
        EXPECT_EQ(
            conta(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE FeriadoID = %1 AND Feriado = 'Natal'").arg(natal)), 1);
        aperta(f, test::controle<QAction>(f, "dsCancelar"));
        delete f.data();
    }
}

// "Novo" and the digits of the date typed at once: the date field has the
// focus with the keys going to its first blank, so every digit is taken; the
// same when the save refuses a holiday without a date: the box takes the
// keyboard from the window while it is up, and once it is answered the
// window gets it back on the date field, which takes what is typed next,
// whether the save was a click on "Salvar" or its access key.
TEST_P(Feriados, ADateTypedRightAfterNewOrAfterTheRefusalIsTaken) {
    const int ano = QDate::currentDate().year();
    QPointer<TfrmFeriado> f = new TfrmFeriado(dm->sessao, nullptr);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto noFoco = [](const QString& teclas) { QTest::keyClicks(QApplication::focusWidget(), teclas); };

    talvane::test::teclaDeAcesso(test::controle<QSpinBox>(f, "seditAno"), Qt::Key_N);
    ASSERT_EQ(QApplication::focusWidget(), test::controle<QLineEdit>(f, "edtData"));
    noFoco(u("0101") + QString::number(ano));
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtData")->text(), u("01/01/") + QString::number(ano));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    noFoco(u("Confraternizacao"));
    talvane::test::teclaDeAcesso(test::controle<QLineEdit>(f, "edtFeriado"), Qt::Key_S);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(dataDe(u("Confraternizacao"), ano), QDate(ano, 1, 1));

    // The title first (Tab from the date "Novo" gives the focus to); the save
    // refuses the missing date and puts the focus on it.
    const struct {
        const char* titulo;
        bool peloAtalho;
        QDate data;
    } casos[] = {{"Padroeira", true, QDate(ano, 10, 12)}, {"Finados", false, QDate(ano, 11, 2)}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.titulo);
        msgs.clear();
        talvane::test::teclaDeAcesso(test::controle<QSpinBox>(f, "seditAno"), Qt::Key_N);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), test::controle<QLineEdit>(f, "edtFeriado"));
        noFoco(u(k.titulo));
        if (k.peloAtalho) talvane::test::teclaDeAcesso(test::controle<QLineEdit>(f, "edtFeriado"), Qt::Key_S);
        else aperta(f, test::controle<QAction>(f, "dsSalvar"));
        EXPECT_EQ(msgs.texts(), QStringList{u("Necessário informar a data do feriado.")});
        // The box answered: the window is the active one again.
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), test::controle<QLineEdit>(f, "edtData"));
        noFoco(k.data.toString(u("ddMMyyyy")));
        EXPECT_EQ(test::controle<QLineEdit>(f, "edtData")->text(), k.data.toString(u("dd/MM/yyyy")));
        talvane::test::teclaDeAcesso(test::controle<QLineEdit>(f, "edtData"), Qt::Key_S);
        EXPECT_EQ(msgs.texts(), QStringList{u("Necessário informar a data do feriado.")});
        EXPECT_EQ(dataDe(u(k.titulo), ano), k.data);
    }
    delete f.data();
}

// The desktop's own boxes, not the tests' stand-in, for as long as it lives;
// every modal box is answered by a click on its OK (a question: on its
// default button) a moment after it opens, and its text and place are kept.
class CaixasReais {
public:
    struct Vista {
        QString texto;
        QRect onde;
    };

    CaixasReais() : antes_(ui::setMessageService(nullptr)) {
        QObject::connect(&relogio_, &QTimer::timeout, [this] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible()) return;
            QAbstractButton* ok = caixa->button(QMessageBox::Ok);
            if (!ok) ok = caixa->defaultButton();
            if (!ok) return;
            vistas.push_back({caixa->text(), caixa->frameGeometry()});
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        relogio_.start(10);
    }
    ~CaixasReais() { ui::setMessageService(antes_); }

    // The box that leaves the keyboard to the window, open now, or null.
    static QMessageBox* aviso() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->objectName() == u("boxAviso")) return b;
        return nullptr;
    }

    std::vector<Vista> vistas;

private:
    ui::MessageService* antes_;
    QTimer relogio_;
};

// Every box the holiday window raises opens centred on it, wherever the
// window stands and whichever window is the main one: the refusal of a save
// a rule of its data raises (a modal box, no widget behind the rule) and the
// refusal of a date typed that is no date (the box that leaves the keyboard).
TEST_P(Feriados, BoxesOpenCentredOnTheWindowThatRaisedThem) {
    // The main window, set as the client sets it, away from the holiday window.
    QWidget principal;
    principal.setObjectName(u("frmPrincipal"));
    principal.setGeometry(0, 0, 120, 90);
    principal.show();
    ui::setDialogParent(&principal);
    const auto semPrincipal = qScopeGuard([] { ui::setDialogParent(nullptr); });
    QPointer<TfrmFeriado> f = new TfrmFeriado(dm->sessao, nullptr);
    f->show();
    // Dragged by the user to the right of the screen.
    f->move(std::max(0, 480 - f->frameGeometry().width() / 2), std::max(0, 330 - f->frameGeometry().height() / 2));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // Qt centres a box's frame by the frame it expects: off by a title bar at most.
    auto centrada = [&f](const QRect& caixa) {
        const QPoint desvio = caixa.center() - f->frameGeometry().center();
        return std::abs(desvio.x()) <= 40 && std::abs(desvio.y()) <= 40;
    };
    auto onde = [&f](const QRect& caixa) {
        return QStringLiteral("box at %1,%2 %3x%4, window at %5,%6 %7x%8")
            .arg(caixa.x())
            .arg(caixa.y())
            .arg(caixa.width())
            .arg(caixa.height())
            .arg(f->frameGeometry().x())
            .arg(f->frameGeometry().y())
            .arg(f->frameGeometry().width())
            .arg(f->frameGeometry().height())
            .toStdString();
    };
    auto noFoco = [](const QString& teclas) { QTest::keyClicks(QApplication::focusWidget(), teclas); };

    CaixasReais caixas;
    talvane::test::teclaDeAcesso(test::controle<QSpinBox>(f, "seditAno"), Qt::Key_N);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    noFoco(u("Padroeira"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, u("Necessário informar a data do feriado."));
    EXPECT_TRUE(centrada(caixas.vistas[0].onde)) << onde(caixas.vistas[0].onde);

    // The box gone, the window is the user's again; a date that is no date.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(QApplication::focusWidget(), test::controle<QLineEdit>(f, "edtData"));
    noFoco(u("31022024"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QMessageBox* aviso = CaixasReais::aviso();
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->text().contains(u("'31/02/2024' não é uma data válida."))) << aviso->text().toStdString();
    EXPECT_TRUE(centrada(aviso->frameGeometry())) << onde(aviso->frameGeometry());
    QTest::mouseClick(aviso->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_EQ(caixas.vistas.size(), 1u);
    aperta(f, test::controle<QAction>(f, "dsCancelar"));
    delete f.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, Feriados, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

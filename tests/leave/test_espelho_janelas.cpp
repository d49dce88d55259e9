// The time-clock windows as the user drives them, on every engine: the
// employee-list import (matching, filters, links by hand, saving), the time
// sheet (lists, month totals, the day grid, the punch editor, the tolerance
// editor, one employee's month reversal), and the monthly printout (texts,
// days of the month, one page per employee).

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/sqlquery.h"
#include "core/report/document.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "leave/ponto/folhaPontoMensal.h"
#include "leave/gradeferias.h"
#include "leave/ponto/udmEspelhoPonto.h"
#include "leave/ponto/ufrmAtualizaRegistroPonto.h"
#include "leave/ponto/ufrmEspelhoPontoColaborador.h"
#include "leave/ponto/ufrmImportarColaboradores.h"
#include "leave/ponto/ufrmLimiteHoras.h"
#include "leave/ponto/ufrmRelatorioFolhaPontoMensal.h"
#include "moduletest.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::marca;
using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::leave;
using talvane::test::dm;

namespace {

// A click on the tool button of the window's command, its page brought forward.
void aperta(QWidget* janela, QAction* acao) {
    QToolButton* b = talvane::test::botaoDaAcao(janela, acao);
    // The assertion returns from this helper alone. When no button belongs to the action the test
    // is marked failed, but the caller carries on, so its next checks may fail too as a
    // consequence.
    ASSERT_NE(b, nullptr) << acao->objectName().toStdString();
    talvane::test::trazPagina(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Fixture for the database-backed tests. Its helpers insert rows straight into the tables of the
// engine under test, and the tests call them before they build a window, so that the window finds
// the rows when it loads its lists.
class JanelasPonto : public talvane::test::SignedInCompanyTest {
protected:
    // An invalid `codigo` leaves CodigoPonto out of the insert, so the person starts without a
    // time-clock code. That is different from storing an empty one. An `emp` of 0 means the
    // fixture's own company.
    int pessoa(const QString& nome, const QVariant& codigo = QVariant(), int emp = 0) {
        auto p = testdata::pessoa(c(), emp ? emp : empresa).nome(nome);
        if (codigo.isValid()) p.com(QStringLiteral("CodigoPonto"), codigo);
        return int(p.cria());
    }
    // An employment link with an admission date and no termination date, which is what makes a
    // person count as active in the employee lists. A person made by pessoa() alone has no link
    // and is not listed there.
    void ativo(int colaborador, const QDate& admissao = QDate(2020, 1, 2)) {
        testdata::vinculo(c(), empresa, colaborador).admissao(admissao).cria();
    }
    int motivo(const QString& titulo, const QString& acao) {
        return int(testdata::linha(c(), QStringLiteral("MotivoRelogioPonto"))
                       .com(QStringLiteral("Titulo"), titulo)
                       .com(QStringLiteral("Acao"), acao)
                       .com(QStringLiteral("EmpresaID"), empresa)
                       .cria());
    }
    // `diaUtil` is the length of the working day, not a clock time: with 08:00, a day of 07:30
    // worked comes out 00:30 short. Monday to Friday receive it; Saturday and Sunday are left
    // unset.
    void horario(int colaborador, const QTime& diaUtil, const QTime& almoco) {
        auto l = testdata::linha(c(), QStringLiteral("ColaboradorHorario"))
                     .com(QStringLiteral("ColaboradorID"), colaborador)
                     .com(QStringLiteral("EmpresaID"), empresa);
        for (const char* d : {"Segunda", "Terca", "Quarta", "Quinta", "Sexta"}) l.com(QString::fromLatin1(d), diaUtil);
        l.com(QStringLiteral("Almoco"), almoco).com(QStringLiteral("Cafe"), QTime(0, 0)).cria();
    }
    // Writes one ColaboradorPonto row per punch, so a normal day of two entries and two exits is
    // four rows. An absence reason is a further row that has a reason and no time; with an empty
    // `horas` it is the only row of that day.
    void dia(int colaborador, const QDate& d, std::initializer_list<const char*> horas, int motivoID = 0) {
        for (const char* h : horas)
            testdata::linha(c(), QStringLiteral("ColaboradorPonto"))
                .com(QStringLiteral("ColaboradorID"), colaborador)
                .com(QStringLiteral("Data"), d)
                .com(QStringLiteral("Horario"), QTime::fromString(QString::fromLatin1(h), QStringLiteral("HH:mm")))
                .cria();
        if (motivoID)
            testdata::linha(c(), QStringLiteral("ColaboradorPonto"))
                .com(QStringLiteral("ColaboradorID"), colaborador)
                .com(QStringLiteral("Data"), d)
                .com(QStringLiteral("MotivoRelogioPontoID"), motivoID)
                .cria();
    }
    QString arquivo(const QByteArray& conteudo) {
        // The name is fixed, so a second call in the same test overwrites the first list. The file
        // object closes on return, which puts the content on disk before the window opens the
        // path.
        const QString caminho = dir.filePath(QStringLiteral("lista.txt"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
        return caminho;
    }
    // Reads the table rather than a window's dataset, so a check made with it proves what was
    // really saved. A person without a code gives an empty string.
    QString codigoDe(int colaborador) {
        return c().scalar(QStringLiteral("SELECT CodigoPonto FROM Colaborador WHERE ColaboradorID = :C"), {{QStringLiteral("C"), colaborador}})
            .toString();
    }
    // Text of a field in the dataset's current record. The result depends on the cursor, so the
    // tests move it with next(), first() or setRecNo() before they read.
    static QString campo(ClientDataSet* ds, const char* nome) { return ds->fieldByName(QString::fromLatin1(nome)).asString(); }

    // Lives as long as the fixture object, so the list file is still there while the window reads
    // it and is removed when the test ends.
    QTemporaryDir dir;
};

} // namespace

// Follows one file through the whole import: automatic matching, the three filters, a link made by
// hand, a replacement turned down and the save. Ana gets no employment link on purpose: she is
// missing from the list of active employees and is still matched by name.
TEST_P(JanelasPonto, EmployeeListImportMatchesLinksAndSaves) {
    const int ana = pessoa(QStringLiteral("Ana Maria"));
    const int bruno = pessoa(QStringLiteral("Bruno"), QStringLiteral("B1"));
    const int carla = pessoa(QStringLiteral("Carla"));
    ativo(carla);
    ativo(bruno);
    ui::ScriptedMessages msg;
    TfrmImportarColaboradores w(dm->sessao, nullptr);
    w.show();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAmarrar"), Qt::LeftButton);
    EXPECT_TRUE(msg.saw(QStringLiteral("Necessario importar os colaboradores primeiro.")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsColaboradores")->recordCount(),
              2); // the active employees only

    // Four lines give three rows, because the last one has no separator and is left out. "b1"
    // finds Bruno's code B1, "ana" is found within "Ana Maria", and "Ninguem" finds nobody. The
    // path is queued before the button is pressed because the import asks for the file while it
    // runs.
    msg.files.enqueue(arquivo("b1;Bruno no relogio\n20;ana\n30;Ninguem\nsem codigo\n"));
    aperta(&w, test::controle<QAction>(w, "actImport"));
    ClientDataSet* p = test::controle<talvane::data::ClientDataSet>(w, "cdsImportados");
    ASSERT_EQ(p->recordCount(), 3);
    EXPECT_EQ(campo(p, "icalcNomeTalentos"), QStringLiteral("Bruno"));   // by code, case ignored
    p->next();
    EXPECT_EQ(campo(p, "icalcNomeTalentos"), QStringLiteral("Ana Maria"));   // by name
    p->next();
    EXPECT_FALSE(p->fieldByName(QStringLiteral("icalcStatus")).asBoolean());
    // Background colour of the status column for a row of the import grid. The row index counts
    // the rows the current filter shows, so it is read while the three rows are visible.
    auto status = [&](int linha) {
        return corCelula(test::controle<talvane::ui::DBGrid>(w, "dbgImportados"),
                         test::controle<talvane::ui::DBGrid>(w, "dbgImportados")->model()->index(linha, 3));
    };
    // Green marks a row linked to an employee, red one that is still pending.
    EXPECT_EQ(status(0), QColor(0x33, 0xFF, 0x99));
    EXPECT_EQ(status(2), QColor(0xFA, 0x78, 0x83));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbPendentes"));
    EXPECT_EQ(p->recordCount(), 1);
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbVinculados"));
    EXPECT_EQ(p->recordCount(), 2);
    // Going back to the unfiltered view matters for the steps below: they click grid rows 2 and 0,
    // and row 2 exists only while the three rows are shown.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbAmbos"));
    EXPECT_EQ(p->recordCount(), 3);

    // "Ninguem" linked by hand to Carla; Bruno's row keeps its link when the user says No.
    talvane::test::clicaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgImportados"),
                               test::controle<talvane::ui::DBGrid>(w, "dbgImportados")->model()->index(2, 1));
    // The link joins the current record of both grids, so a row has to be chosen on each side
    // before the button is pressed.
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"),
                                             QStringLiteral("Nome"), QStringLiteral("Carla")));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAmarrar"), Qt::LeftButton);
    EXPECT_EQ(campo(p, "icalcNomeTalentos"), QStringLiteral("Carla"));
    talvane::test::clicaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgImportados"),
                               test::controle<talvane::ui::DBGrid>(w, "dbgImportados")->model()->index(0, 1));
    // Carla is still the current employee, so this would move Bruno's row over to her. No answer
    // is queued, and a question without one is answered No.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAmarrar"), Qt::LeftButton);
    EXPECT_TRUE(msg.saw(QStringLiteral("Esse colaborador ja tem uma referência.\r\rDeseja substituir?")));
    EXPECT_EQ(campo(p, "icalcNomeTalentos"), QStringLiteral("Bruno"));

    msg.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
    EXPECT_TRUE(msg.saw(QStringLiteral("Importação realizada com sucesso.")));
    // The code is stored as the file spells it: "b1" replaces the earlier "B1", although the match
    // ignored case.
    EXPECT_EQ(codigoDe(bruno), QStringLiteral("b1"));
    EXPECT_EQ(codigoDe(ana), QStringLiteral("20"));
    EXPECT_EQ(codigoDe(carla), QStringLiteral("30"));
}

// A person on two lines of the file keeps the code of the later line
// ("9" sorts after "10" as text).
TEST_P(JanelasPonto, APersonOnTwoLinesKeepsTheLaterCode) {
    const int ana = pessoa(QStringLiteral("Ana"));
    ativo(ana);
    ui::ScriptedMessages msg;
    TfrmImportarColaboradores w(dm->sessao, nullptr);
    w.show();
    msg.files.enqueue(arquivo("9;Ana\n10;Ana\n"));
    aperta(&w, test::controle<QAction>(w, "actImport"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsImportados")->recordCount(), 2);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
    // No answer is queued, so a question about pending rows would have been answered No and ended
    // the save. The success message therefore also shows that both lines were matched to Ana.
    EXPECT_TRUE(msg.saw(QStringLiteral("Importação realizada com sucesso."))) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(codigoDe(ana), QStringLiteral("10"));
}

TEST_P(JanelasPonto, SavingWithPendingRowsAsksAndNoWritesNothing) {
    const int ana = pessoa(QStringLiteral("Ana"));
    ui::ScriptedMessages msg;
    TfrmImportarColaboradores w(dm->sessao, nullptr);
    w.show();
    // The last line has no line break at its end and still has to count, hence the two rows
    // expected below.
    msg.files.enqueue(arquivo("1;Ana\n2;Ninguem"));
    aperta(&w, test::controle<QAction>(w, "actImport"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsImportados")->recordCount(), 2);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton); // answered No
    EXPECT_TRUE(msg.saw(QStringLiteral("Alguns colaboradores ainda estão sem vinculo.\r\rDeseja continuar?")));
    EXPECT_TRUE(codigoDe(ana).isEmpty());
    // One queued answer serves one question. With Yes the linked row is saved and the pending one
    // does not hold it back.
    msg.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
    EXPECT_EQ(codigoDe(ana), QStringLiteral("1"));
}

// Walks one employee's sheet from the month totals to the days, then changes a punch, changes the
// tolerance and reverses the month. The steps build on each other: the edited punch alters the
// March balance, and the reversal at the end leaves April alone.
TEST_P(JanelasPonto, TimeSheetMonthsDaysEditorToleranceAndReversal) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    // Without a time-clock code this person is not listed, so the label below counts one employee.
    pessoa(QStringLiteral("Sem código"));
    horario(ana, QTime(8, 0), QTime(1, 0));
    const int falta = motivo(QStringLiteral("FALTA"), QStringLiteral("F"));
    // In March, 04/03 has 4:00 + 4:00 = 8:00 worked, 05/03 has 4:00 + 3:30 = 7:30, and 06/03 has
    // only an absence reason. In April, 01/04 has 4:00 + 5:00 = 9:00, one hour over the working
    // day.
    dia(ana, QDate(2024, 3, 4), {"08:00", "12:00", "13:00", "17:00"});
    dia(ana, QDate(2024, 3, 5), {"08:00", "12:00", "13:00", "16:30"});
    dia(ana, QDate(2024, 3, 6), {}, falta);
    dia(ana, QDate(2024, 4, 1), {"08:00", "12:00", "13:00", "18:00"});

    ui::ScriptedMessages msg;
    TfrmEspelhoPontoColaborador w(dm->sessao, nullptr);
    w.show();
    EXPECT_EQ(test::controle<QLabel>(w, "lblColaboradores")->text(), QStringLiteral("Colaboradores: 1    "));
    EXPECT_EQ(test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")->tolerancia(),
              11); // no company limit: 00:10 + 1
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 1);
    ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 1);
    EXPECT_EQ(test::controle<QLabel>(w, "lblColaborador")->text(), QStringLiteral("Ana"));
    ClientDataSet* meses = test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")->cdsMeses;
    ASSERT_EQ(meses->recordCount(), 2);
    // The 2 is the number of months found, not of punches: the four days above are thirteen rows.
    // The trailing spaces belong to the label's text.
    EXPECT_EQ(test::controle<QLabel>(w, "lblRegistros")->text(), QStringLiteral("Registros Importados: 2    "));
    const QStringList marco = {campo(meses, "calcData"), campo(meses, "icalcTotalHoras"), campo(meses, "icalcHorasExtra"),
                               campo(meses, "icalcHorasFalta"), campo(meses, "icalcBancoHoras")};
    // Worked time is 8:00 + 7:30 = 15:30. The 00:30 missing comes from 05/03 alone; the absence
    // with a reason on 06/03 adds nothing to it. With no extra time the balance is 00:00 - 00:30,
    // shown with the sign apart from the hours.
    EXPECT_EQ(marco, (QStringList{u("Março - 2024"), u("15:30"), u("00:00"), u("00:30"), u("- 00:30")}));
    meses->next();
    EXPECT_EQ(campo(meses, "icalcBancoHoras"), QStringLiteral("+ 01:00"));
    // Back to March, because the day grid shows the days of the current month; from April it would
    // have 30 rows instead of the 31 expected below.
    meses->first();

    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), 1);
    ClientDataSet* dias = test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")->cdsDias;
    // There is a row for every day of the month, with or without punches, so the record number
    // equals the day: record 4 is 04/03.
    ASSERT_EQ(dias->recordCount(), 31);
    dias->setRecNo(4);
    EXPECT_EQ((QStringList{campo(dias, "calcDia"), campo(dias, "calcSemana"), campo(dias, "calcEntrada1"), campo(dias, "calcSaida2"),
                           campo(dias, "calcHorasTrabalhadas"), campo(dias, "calcHorasRefeicao"), campo(dias, "HorasFalta")}),
              (QStringList{u("04/03"), u("Segunda-Feira"), u("08:00"), u("17:00"), u("08:00"), u("01:00"), u("00:00")}));
    const QColor verde(0x33, 0xFF, 0x99), vermelho(0xFA, 0x78, 0x83);
    // Grid rows count from 0 while setRecNo() counts from 1, so row 3 here is record 4, the day
    // 04/03.
    auto cor = [&](int linha, int coluna) {
        return corCelula(test::controle<talvane::ui::DBGrid>(w, "dbgDias"),
                         test::controle<talvane::ui::DBGrid>(w, "dbgDias")->model()->index(linha, coluna));
    };
    EXPECT_EQ(cor(3, 7), verde);         // 04/03: meal 01:00
    EXPECT_FALSE(cor(3, 6).isValid());
    EXPECT_FALSE(cor(5, 7).isValid());   // 06/03: only an absence reason, no worked time
    dias->setRecNo(6);
    // The title of the absence reason takes the place of the first entry, and the worked time
    // stays empty rather than showing 00:00.
    EXPECT_EQ(campo(dias, "calcEntrada1"), QStringLiteral("FALTA"));
    EXPECT_TRUE(campo(dias, "calcHorasTrabalhadas").isEmpty());

    // The punch editor on 05/03: the last punch becomes 17:00.
    talvane::test::clicaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgDias"),
                               test::controle<talvane::ui::DBGrid>(w, "dbgDias")->model()->index(4, 1));
    // The click in the grid has to move the dataset as well, since the punch editor opens for the
    // dataset's current day.
    ASSERT_EQ(dias->recNo(), 5);
    // The handler is registered before the button is clicked because it drives the dialog while
    // that click is still being handled. Its return value stands for the dialog's result.
    msg.dialogs[QStringLiteral("frmAtualizaRegistroPonto")] = [](QDialog* d) {
        auto* f = static_cast<TfrmAtualizaRegistroPonto*>(d);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPontos")->recordCount(), 4);
        // The last punch's time typed into its cell.
        QApplication::setActiveWindow(f);
        ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(f, "dbgPontos");
        talvane::test::clicaCelula(g, g->model()->index(3, g->columnOfField(QStringLiteral("Horario"))));
        // F2 opens the cell's editor, which takes the focus. If focusWidget() still gave the grid,
        // the keys below would go to the grid and not into the cell.
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        EXPECT_TRUE(editor && editor != g);
        // An ASSERT cannot be used in a lambda that returns a value, because it returns without
        // one. The EXPECT records the failure and this condition keeps the keys away from a
        // missing editor.
        if (editor && editor != g) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("17:00:00"));
        }
        // The cell is still open when the button is clicked, so the typed time has to be taken
        // over from the editor before the punches are saved.
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAtualizarRegistro"), Qt::LeftButton);
    EXPECT_TRUE(msg.saw(QStringLiteral("Salvo com sucesso")));
    // The reload after the save has to leave the user on 05/03 and not jump back to the first day
    // of the month.
    EXPECT_EQ(dias->recNo(), 5);
    EXPECT_EQ(campo(dias, "calcSaida2"), QStringLiteral("17:00"));
    // With 13:00 to 17:00 the day reaches 8:00, so March has nothing missing. A zero balance is
    // shown with a plus sign.
    EXPECT_EQ(campo(meses, "icalcBancoHoras"), QStringLiteral("+ 00:00"));

    // The tolerance editor shows the 00:10 counted, and a new limit counts at once.
    msg.dialogs[QStringLiteral("frmLimiteHoras")] = [](QDialog* d) {
        auto* f = static_cast<TfrmLimiteHoras*>(d);
        // The editor shows the limit itself, 00:10, while tolerancia() returns the minutes plus
        // one, 11.
        EXPECT_EQ(test::controle<QLineEdit>(f, "edtLimite")->text(), QStringLiteral("00:10"));
        // Only digits are typed; the field supplies the colon, so "0030" reads 00:30. That gives a
        // tolerance of 30 + 1 = 31.
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(f, "edtLimite"), QStringLiteral("0030"));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(test::controle<QPushButton>(w, "btnTolerancia"), Qt::LeftButton);
    EXPECT_EQ(test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")->tolerancia(), 31);
    EXPECT_EQ(dias->recNo(), 5);

    // One employee's month reversed.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), 0);
    // Answers the confirmation question. Without it the reply would be No and the month would
    // stay.
    msg.answers.enqueue(true);
    aperta(&w, test::controle<QAction>(w, "actEstornar"));
    EXPECT_TRUE(msg.saw(QStringLiteral("Deseja mesmo estornar os pontos do mês selecionado?")));
    EXPECT_EQ(meses->recordCount(), 1);
    // Thirteen rows less the nine of March leaves the four punches of 01/04. The nine include the
    // absence row of 06/03, so the reversal removes reasons as well as times.
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorPonto")), 4);
}

// A tab opens only if there is something to show in it. Two cases are covered: an employee who has
// no month, where the first tab opens but the day grid does not, and no employee at all, where the
// first tab does not open either.
TEST_P(JanelasPonto, EmptyListsKeepTheTabsClosed) {
    pessoa(QStringLiteral("Ana"), QStringLiteral("7"));   // a code, no punches
    ui::ScriptedMessages msg;
    {
        // The inner block destroys this window before the codes are cleared, so the second window
        // loads its list from the changed table.
        TfrmEspelhoPontoColaborador w(dm->sessao, nullptr);
        w.show();
        clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 1);
        ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 1);
        clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), 1);
        EXPECT_EQ(test::controle<QTabWidget>(w, "pgcDetalhe")->currentIndex(), 0); // no month
    }
    c().execute(QStringLiteral("UPDATE Colaborador SET CodigoPonto = NULL"));
    TfrmEspelhoPontoColaborador w(dm->sessao, nullptr);
    w.show();
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 0); // no employee
}

// Plain TEST: these functions turn values into text without a database, so they run once and not
// per engine.
TEST(FolhaPontoMensal, WorkingHourTexts) {
    SemanaHorarios s;
    // Index 0 is Monday and 6 is Sunday. The values are whether the day is worked, its start, its
    // end and the break in hours, where 0 prints "sem intervalo".
    for (int i = 0; i < 5; ++i) s[size_t(i)] = {true, QStringLiteral("08:00"), QStringLiteral("17:00"), 1};
    s[5] = {true, QStringLiteral("08:00"), QStringLiteral("12:00"), 0};
    EXPECT_EQ(textoHorarioTrabalho(s),
              u("Segunda-Feira, Terça-Feira, Quarta-Feira, Quinta-Feira, Sexta-Feira 08:00 às 17:00h com 1 hora(s) de intervalo\r"
                "Sábado 08:00 às 12:00h sem intervalo"));
    // The Saturday text on its own ends in a space, which the same hours do not have within the
    // weekly text.
    EXPECT_EQ(textoSabado(s[5]), u("08:00 às 12:00h sem intervalo "));
    // Sunday takes part, after Saturday, grouped by the same rule.
    s[6] = {true, QStringLiteral("08:00"), QStringLiteral("12:00"), 0};
    // Days with equal hours share a line even when they are not neighbours: Wednesday leaves the
    // group, yet Thursday and Friday stay with Monday and Tuesday. Lines follow the first day of
    // each group, so Wednesday's comes second.
    s[2] = {true, QStringLiteral("13:00"), QStringLiteral("17:00"), 0};
    EXPECT_EQ(textoHorarioTrabalho(s),
              u("Segunda-Feira, Terça-Feira, Quinta-Feira, Sexta-Feira 08:00 às 17:00h com 1 hora(s) de intervalo\r"
                "Quarta-Feira 13:00 às 17:00h sem intervalo\r"
                "Sábado, Domingo 08:00 às 12:00h sem intervalo"));
    // Weeks and days with nothing marked give an empty text, not a line with blank hours.
    EXPECT_TRUE(textoSabado(HorarioSemana{}).isEmpty());
    EXPECT_TRUE(textoHorarioTrabalho(SemanaHorarios{}).isEmpty());
    EXPECT_TRUE(textoDescanso(SemanaMarcas{}).isEmpty());
    // The marks at positions 2, 5 and 6 are Wednesday, Saturday and Sunday.
    EXPECT_EQ(textoDescanso(SemanaMarcas{false, false, true, false, false, true, true}), u("Quarta-Feira, Sábado, Domingo"));
    EXPECT_EQ(formataCNPJ(QStringLiteral("12345678000190")), QStringLiteral("12.345.678/0001-90"));
}

// Checks the employee list and its branch filter, the refusal to print without a selection, and
// the pages for a 29-day and a 30-day month.
TEST_P(JanelasPonto, MonthlyPrintoutOnePagePerEmployeeWithEveryDay) {
    const int filial = int(testdata::empresa(c()).nome(QStringLiteral("Filial Sul")).matriz(empresa).cria());
    const int ana = int(testdata::pessoa(c(), empresa).nome(QStringLiteral("Ana")).filial(filial).cria());
    const int bia = pessoa(QStringLiteral("Bia"));
    const int demitido = pessoa(QStringLiteral("Demitido"));
    ativo(ana, QDate(2021, 5, 3));
    ativo(bia);
    // The termination date keeps this person out of the list, which is why two employees are
    // expected and not three.
    testdata::vinculo(c(), empresa, demitido).admissao(QDate(2020, 1, 1)).rescisao(QDate(2022, 1, 1)).cria();
    // The three parts of the work card are printed joined by slashes, as 12345/001/9.
    testdata::documento(c(), ana).com(QStringLiteral("CTPSNumero"), QStringLiteral("12345"))
        .com(QStringLiteral("CTPSSerie"), QStringLiteral("001")).com(QStringLiteral("CTPSDigito"), QStringLiteral("9")).cria();

    ui::ScriptedMessages msg;
    TfrmRelatorioFolhaPontoMensal w(dm->sessao, nullptr);
    w.show();
    ClientDataSet* lista = test::controle<talvane::data::ClientDataSet>(w, "cdsColaboradores");
    EXPECT_EQ(lista->recordCount(), 2);
    EXPECT_EQ(test::controle<QComboBox>(w, "cmbFilial")->itemText(0), QStringLiteral("Todos"));
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbFilial"), QStringLiteral("Filial Sul"));
    EXPECT_EQ(lista->recordCount(), 1);

    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msg.saw(QStringLiteral("Selecione ao menos um Colaborador.")));
    ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"),
                                                     QStringLiteral("Nome"), QStringLiteral("Ana")));
    // The selection has to survive a change of filter: Ana was selected under her branch, and with
    // both employees listed again the printout still has her page alone.
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbFilial"), QStringLiteral("Todos"));
    EXPECT_EQ(lista->recordCount(), 2);

    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbMes"),
                                  test::controle<QComboBox>(w, "cmbMes")->itemText(1)); // February of a leap year
    talvane::test::digitaNoNumero(test::controle<QSpinBox>(w, "spnAno"), QStringLiteral("2024"));
    marca(test::controle<QCheckBox>(w, "chkSegunda"));
    // Digits only, as in the other masked fields: "0800" becomes 08:00, which is checked before
    // the printout is generated.
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtInicioSegunda"), QStringLiteral("0800"));
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtFimSegunda"), QStringLiteral("1700"));
    talvane::test::digitaNoNumero(test::controle<QSpinBox>(w, "spnIntervaloSegunda"), QStringLiteral("1"));
    marca(test::controle<QCheckBox>(w, "chkDescansoDomingo"));
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtRazaoSocial"), QStringLiteral("Empregador Ltda"));
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtCNPJ"), QStringLiteral("12345678000190"));
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtInicioSegunda")->text(), QStringLiteral("08:00"));
    EXPECT_EQ(test::controle<QSpinBox>(w, "spnAno")->value(), 2024);
    msg.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_FALSE(msg.saw(QStringLiteral("Selecione")));
    // The reference stays bound to the window's document, so the second printout further down is
    // read through it without asking for it again.
    const report::Document& doc = w.documento();
    ASSERT_EQ(doc.pageCount(), 1);
    const QString pagina = doc.pageTexts(0).join(QChar('|'));
    for (const char* t : {"Ana", "12345/001/9", "03/05/2021", "Fevereiro de 2024", "Empregador Ltda", "12.345.678/0001-90",
                          "Segunda-Feira 08:00 às 17:00h com 1 hora(s) de intervalo", "Domingo", "29 Qui"})
        EXPECT_TRUE(pagina.contains(u(t))) << t;
    // A day is printed as its number, a space and the weekday, so "30 " would be a 30th of
    // February. The working hours typed above have to be full hours for this check to hold: a
    // start at 08:30 would print "08:30 às" and match.
    EXPECT_FALSE(pagina.contains(QStringLiteral("30 ")));

    // Both employees, another month: two pages, each with that month's days only.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSelecionarTodos"), Qt::LeftButton);
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbMes"),
                                  test::controle<QComboBox>(w, "cmbMes")->itemText(3)); // April: 30 days
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    ASSERT_EQ(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const QStringList textos = doc.pageTexts(p);
        // Counts the texts that consist of two digits and a weekday abbreviation and nothing else,
        // so dates and hours elsewhere on the page do not add to the number of days.
        int dias = 0;
        for (const QString& t : textos)
            if (QRegularExpression(QStringLiteral("^\\d\\d (Seg|Ter|Qua|Qui|Sex|Sáb|Dom)$")).match(t).hasMatch()) ++dias;
        EXPECT_EQ(dias, 30) << "page " << p;
    }
    EXPECT_TRUE(doc.pageTexts(1).join(QChar('|')).contains(QStringLiteral("Bia")));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverSelecao"), Qt::LeftButton);
    // The cursor may be on another employee after the button, so it goes to the first record, Ana,
    // who had been selected before.
    lista->first();
    EXPECT_FALSE(lista->fieldByName(QStringLiteral("icalcSelecionado")).asBoolean());
}

// The punch editor: a time typed into the open cell and "&Confirmar" by its
// access key stores that time, and only then says it was saved.
TEST_P(JanelasPonto, PunchTypedInTheCellIsStoredByConfirm) {
    const int ana = pessoa(QStringLiteral("Ana"));
    const QDate d(2024, 3, 4);
    dia(ana, d, {"08:00", "12:00"});
    ui::ScriptedMessages msg;
    // Created without a parent, so the test deletes it itself at the end.
    QPointer<TfrmAtualizaRegistroPonto> w =
        new TfrmAtualizaRegistroPonto(dm->sessao, nullptr, QStringLiteral("Ana"), d.toString(QStringLiteral("dd/MM/yyyy")), ana);
    w->show();
    // The window has to be the active one for the cell editor to receive the focus that
    // focusWidget() reads below.
    QApplication::setActiveWindow(w);
    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(w, "dbgPontos");
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsPontos")->recordCount(), 2);
    talvane::test::clicaCelula(g, g->model()->index(1, g->columnOfField(QStringLiteral("Horario"))));
    QTest::keyClick(g, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, g);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("13:15:00"));
    talvane::test::teclaDeAcesso(w, Qt::Key_C);
    // The whole list of messages is compared, so a question or a second box on the way would fail
    // the test as well.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Salvo com sucesso")});
    EXPECT_FALSE(w->isVisible());
    // Read back from the table in time order. Two rows are expected, 08:00 and 13:15: the edited
    // punch replaces the 12:00 one and does not add a third.
    SqlQuery q(&c(), QStringLiteral("SELECT Horario FROM ColaboradorPonto WHERE ColaboradorID = :C ORDER BY Horario"));
    q.bind(QStringLiteral("C"), ana);
    q.open();
    QStringList horas;
    // The value is converted to a time type first, so that the comparison does not depend on the
    // form in which an engine returns it.
    for (; !q.eof(); q.next()) horas << coerceToFieldType(q.value(0), FieldType::Time).toTime().toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(horas, (QStringList{QStringLiteral("08:00"), QStringLiteral("13:15")}));
    delete w.data();
}

// Repeats the JanelasPonto tests for each engine that testEngines() returns, with the engine as
// part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, JanelasPonto, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

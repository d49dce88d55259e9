// Selection processes: the save checks as a table, the window's new/save
// (found by its key)/delete with requirements and candidates, the date
// pickers by level, the add window's candidate rule, and the texts of the
// two documents.

#include "recrutamento_fixture.h"
#include "controle.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/report/document.h"
#include "core/report/output.h"
#include "core/ui/dbgrid.h"
#include "recruitment/processos/documentosProcesso.h"
#include "recruitment/processos/processos.h"
#include "recruitment/processos/ufrmProcessoSelecao.h"
#include "recruitment/processos/ufrmProcessoSelecaoAddCandidato.h"
#include "teclado.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::recruitment;
using talvane::data::SqlQuery;
using talvane::test::dm;
using namespace recrutamento;

namespace {

// Starts from a complete process and lets each case spoil one field, so the message that comes
// back can be put down to that field. No window or database is involved.
TEST(ValidaProcesso, ChecksInTheirOrder) {
    DadosProcesso ok;
    ok.Titulo = u("Vaga");
    ok.Salario = 1500.0;
    ok.Periodo = u("Manhã");
    ok.AreaAtividadeID = 3;
    ok.CriterioAvaliacaoID = 4;
    struct Caso {
        const char* nome;
        std::function<void(DadosProcesso&)> muda;
        const char* mensagem;  // nullptr: passes
    };
    // Blanks count as empty for the title and the period, and 0 counts as missing for the salary
    // and for the two linked keys. The 0.50 case guards the lower edge of the salary: a check that
    // cut it to a whole number would read 0 and refuse it.
    const Caso casos[] = {
        {"complete", [](DadosProcesso&) {}, nullptr},
        {"blank title", [](DadosProcesso& d) { d.Titulo = u("   "); }, "Necessário preencher um título."},
        {"empty salary", [](DadosProcesso& d) { d.Salario = QVariant(); }, "Necessário preencher um salário."},
        {"salary 0", [](DadosProcesso& d) { d.Salario = 0.0; }, "Necessário preencher um salário."},
        {"salary 0.50 is a salary", [](DadosProcesso& d) { d.Salario = 0.5; }, nullptr},
        {"period of blanks", [](DadosProcesso& d) { d.Periodo = u("  "); }, "Necessário preencher um Período de Trabalho."},
        {"no function", [](DadosProcesso& d) { d.AreaAtividadeID = 0; }, "Necessário vincular uma Função."},
        {"no criterion", [](DadosProcesso& d) { d.CriterioAvaliacaoID = 0; }, "Necessário preencher um critério de avaliação."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A fresh copy for each case, so one change does not carry over into the next.
        DadosProcesso d = ok;
        k.muda(d);
        const auto r = validaProcesso(d);
        // An empty result means the process may be saved. In the other branch the ASSERT has to
        // come before r-> is used, since reading an empty optional is undefined.
        if (!k.mensagem) EXPECT_FALSE(r.has_value());
        else {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->texto, u(k.mensagem));
        }
    }
}

// Opens the process window over a database prepared by the base fixture and works it by keyboard
// and mouse. Most checks then read the window's datasets by name or query the tables directly,
// which tells what the screen holds from what was really stored.
class ProcessoTest : public RecrutamentoTest {
protected:
    // The base class goes first, because criterio() already needs the database it sets up. The key
    // kept in cr is the one the tests give to the processes they create.
    void SetUp() override {
        RecrutamentoTest::SetUp();
        cr = criterio(u("Atendimento"));
    }
    // The window is deleted before the base class tears down. Objects released through
    // deleteLater() are destroyed only once their event is delivered, so those events are sent
    // here, while the fixture still stands.
    void TearDown() override {
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecrutamentoTest::TearDown();
    }
    // Does not delete a window opened earlier. TearDown() reaches only the latest one, so a test
    // that opens the window more than once must delete it in between, as the one on levels does.
    TfrmProcessoSelecao* abre() {
        frm = new TfrmProcessoSelecao(dm->sessao, nullptr);
        frm->show();
        return frm.data();
    }
    int cr = 0;
    // The row of `ds` whose `campo` holds `valor` chosen by a click on it, in
    // the grid of the page in front that shows `ds`.
    void escolhe(data::ClientDataSet* ds, const char* campo, const QVariant& valor) {
        talvane::test::escolheRegistro<talvane::ui::DBGrid>(frm, ds, u(campo), valor);
    }
    QPointer<TfrmProcessoSelecao> frm;
};

TEST_P(ProcessoTest, NewProcessIsCheckedSavedAndFoundByItsKey) {
    // A process of the same title saved in this very second must not be taken for the new one.
    const int antigo = processo(u("Recepcionista"), cr);
    // The older process gets the current time cut to whole seconds. A search for the new record by
    // title and moment could then match both rows, and only a search by key tells them apart.
    c().execute(u("UPDATE ProcessoSelecao SET DataHora = :D"),
                {{u("D"), QDateTime(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute(),
                                                                QTime::currentTime().second()))}});
    abre();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->recordCount(), 1);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
    // The status group starts on button 0, and the function comes already filled in. That is why
    // the saves below are never refused for a missing function.
    EXPECT_EQ(test::controle<QButtonGroup>(frm, "rdgStatus")->checkedId(), 0);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->fieldByName(u("AreaAtividadeID")).asInteger(),
              funcao);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), QDate::currentDate());
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), u("Recepcionista"));
    // The save is pressed again after each round of filling in, and each refusal names the next
    // field missing: with the title typed it asks for the salary, and with salary and period given
    // it asks for the criterion.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_TRUE(msgs->saw(u("Necessário preencher um salário.")));
    // A widget has the focus only while its window is active, so the check lets an inactive window
    // pass instead of failing on the desktop's behaviour.
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtSalario")->hasFocus() || !frm->isActiveWindow());
    // Typed with a decimal comma, and read back from the table further down as 0.5. This takes the
    // same edge case as the table of checks through the field itself.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtSalario"), u("0,50"));
    digita(test::controle<QLineEdit>(frm, "edtPeriodo"), u("08h às 12h"));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_TRUE(msgs->saw(u("Necessário preencher um critério de avaliação.")));
    QTest::keyClick(test::controle<QComboBox>(frm, "cbxCriterio"),
                    Qt::Key_Down); // the first criterion, as the keyboard chooses it
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->isEditing());
    // The highest key belongs to the row just inserted. It must differ from the older process, and
    // the window must stand on it, though both share title and time.
    const int novo = int(conta(u("SELECT MAX(ProcessoSelecaoID) FROM ProcessoSelecao")));
    EXPECT_NE(novo, antigo);
    EXPECT_EQ(frm->processoAtual(), novo);
    EXPECT_DOUBLE_EQ(c().scalar(u("SELECT Salario FROM ProcessoSelecao WHERE ProcessoSelecaoID = :P"), {{u("P"), novo}}).toDouble(), 0.5);
    EXPECT_EQ(c().scalar(u("SELECT Status FROM ProcessoSelecao WHERE ProcessoSelecaoID = :P"), {{u("P"), novo}}).toString(), u("A"));

    // "Processo finalizado" lists nothing: no process is ever finished.
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgStatus")->button(1));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->recordCount(), 0);
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgStatus")->button(0));
    // The search runs as the text is typed, with no button pressed, and ignores case: "recep"
    // finds both processes titled "Recepcionista", the older and the new.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), u("recep"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->recordCount(), 2);
    retrato(frm, "processo_selecao");
}

// The record's "&Salvar" and "&Cancelar" take Alt+S and Alt+C from the
// process's fields (the requirements' own, beside them, answer only from the
// requirements' list), and "&Fechar" on a refused save offers the discard.
TEST_P(ProcessoTest, AccessKeysSaveAndCancelTheProcessAndARefusedSaveOnCloseOffersTheDiscard) {
    abre();
    // Only the active window can hold the keyboard focus, and the first access key below is sent
    // to wherever the focus is.
    QApplication::setActiveWindow(frm);
    // Starts a process with title and salary but leaves period and criterion open, so a save right
    // after it is refused. An ASSERT that fails in here leaves the lambda alone, and the test goes
    // on.
    auto novo = [this] {
        test::teclaDeAcesso(test::focoEm(frm), Qt::Key_N); // where the focus is
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->state(), data::DataSetState::Insert);
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), u("Recepcionista"));
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtSalario"), u("1500,00"));
    };
    const auto processos = [this] { return conta(u("SELECT COUNT(*) FROM ProcessoSelecao")); };
    // Counts are compared with this starting value, so the test does not depend on how many
    // processes the table holds.
    const qint64 antes = processos();

    // Alt+S names the field still missing; Alt+C drops the new process.
    novo();
    msgs->clear();
    test::teclaDeAcesso(test::controle<QLineEdit>(frm, "edtSalario"), Qt::Key_S);
    ASSERT_FALSE(msgs->recorded.isEmpty());
    EXPECT_TRUE(msgs->recorded.last().text.startsWith(u("Necessário"))) << msgs->recorded.last().text.toStdString();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->state(), data::DataSetState::Insert);
    // Sent from a different field than the save was, so the keys are shown to work from more than
    // one place. Cancelling must leave the table as it was.
    test::teclaDeAcesso(test::controle<QLineEdit>(frm, "edtTitulo"), Qt::Key_C);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->isEditing());
    EXPECT_EQ(processos(), antes);

    // Complete, Alt+S saves it.
    novo();
    digita(test::controle<QLineEdit>(frm, "edtPeriodo"), u("08h às 12h"));
    QTest::keyClick(test::controle<QComboBox>(frm, "cbxCriterio"), Qt::Key_Down);
    msgs->clear();
    test::teclaDeAcesso(test::controle<QLineEdit>(frm, "edtSalario"), Qt::Key_S);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->isEditing())
        << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(processos(), antes + 1);

    // "&Fechar" with a save that is refused: the refusal, then the discard offered.
    novo();
    msgs->clear();
    // The answer is queued before the key is pressed, because the question comes up and is
    // answered while the key is being handled. It serves the discard question, the refusal before
    // it being a plain message.
    msgs->answers.enqueue(true);
    test::teclaDeAcesso(test::controle<QLineEdit>(frm, "edtTitulo"), Qt::Key_F);
    // If closing releases the window through deleteLater(), it is destroyed here and frm turns
    // null. The check below therefore accepts either a destroyed window or a hidden one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(msgs->texts().size(), 2) << msgs->texts().join(u("|")).toStdString();
    EXPECT_TRUE(msgs->texts()[0].startsWith(u("Necessário")));
    EXPECT_EQ(msgs->texts()[1], u("O registro não foi salvo. Deseja descartar as alterações e fechar a janela?"));
    EXPECT_TRUE(frm.isNull() || !frm->isVisible());
    EXPECT_EQ(processos(), antes + 1);
}

TEST_P(ProcessoTest, DeleteTakesRequirementsAndCandidatesAlong) {
    const int ps = processo(u("Vaga"), cr);
    testdata::linha(c(), u("ProcessoSelecaoRequisitos")).com(u("ProcessoSelecaoID"), ps).com(u("Requisito"), u("Inglês")).cria();
    adicionaCandidato(c(), ps, pessoa(u("Ana")));
    abre();
    // The "yes" to the confirmation, queued before the action that asks for it.
    msgs->answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    EXPECT_TRUE(msgs->saw(u("Tem certeza que deseja excluir o processo de seleção selecionado?")));
    // The tables can be counted whole because this test put in the only process. The person must
    // survive: deleting the process removes the link to the candidate, not the Colaborador row.
    for (const char* t : {"ProcessoSelecao", "ProcessoSelecaoRequisitos", "ProcessoSelecaoColaborador"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ") + u(t)), 0) << t;
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), 1);
}

TEST_P(ProcessoTest, RequirementsAndCandidatesOfTheCurrentProcess) {
    const int ps = processo(u("Vaga"), cr);
    const int ana = pessoa(u("Ana"));
    const int bia = pessoa(u("Bia"));
    // Rejeitado is set to NULL and not to false. In SQL a comparison with NULL is not true, so a
    // filter that asked just for false would lose Ana, and the add window below must still offer
    // her. The file name set here is what later enables viewing her CV.
    c().execute(u("UPDATE Colaborador SET Rejeitado = NULL, Curriculo = 'cv/ana.pdf' WHERE ColaboradorID = :P"), {{u("P"), ana}});
    testdata::pessoa(c(), empresa).nome(u("Rejeitada")).rejeitado(true).cria();
    admite(pessoa(u("Ex-funcionário")), QDate(2024, 1, 1));
    adicionaCandidato(c(), ps, bia);
    abre();
    frm->activateWindow(); // the window the user works in
    // Activation comes from the window system after a delay, so the test waits for it before it
    // uses the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabConfiguracao"));
    // "Novo" of the requirements, the text typed into the new row's cell, "Salvar".
    QTest::mouseClick(test::botaoDaAcao(frm, test::controle<QAction>(frm, "actNovoRequisito")), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPSR")->state(), data::DataSetState::Insert);
    // recNo() counts from 1 and the model's rows from 0, hence the minus one: record 1 is row 0.
    // The column is looked up by field name, so moving the grid's columns does not break the test.
    QLineEdit* requisito = test::abreEditorDaCelula(
        test::controle<talvane::ui::DBGrid>(frm, "dbgRequisitos"),
        test::controle<talvane::ui::DBGrid>(frm, "dbgRequisitos")
            ->model()
            ->index(test::controle<talvane::data::ClientDataSet>(frm, "cdsPSR")->recNo() - 1,
                    test::controle<talvane::ui::DBGrid>(frm, "dbgRequisitos")->columnOfField(u("Requisito"))));
    ASSERT_NE(requisito, nullptr);
    test::digita(requisito, u("Inglês"));
    QTest::mouseClick(test::botaoDaAcao(frm, test::controle<QAction>(frm, "actSalvarRequisito")), Qt::LeftButton);
    EXPECT_EQ(c().scalar(u("SELECT Requisito FROM ProcessoSelecaoRequisitos WHERE ProcessoSelecaoID = :P"), {{u("P"), ps}})
                  .toString(),
              u("Inglês"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ProcessoSelecaoRequisitos WHERE ProcessoSelecaoID = :P"), {{u("P"), ps}}), 1);

    // The add window offers only Ana: the rejected, the admitted (even if terminated) and Bia (already in) are left out.
    msgs->dialogs[u("frmProcessoSelecaoAddCandidato")] = [&](QDialog* d) {
        auto* a = static_cast<TfrmProcessoSelecaoAddCandidato*>(d);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(a, "cdsLista")->recordCount(), 1);
        EXPECT_EQ(test::controle<QLabel>(a, "lblTotal")->text(), u("Total de 1 candidato(s)    "));
        talvane::test::clicaBotao(test::controle<QPushButton>(a, "btnAdicionar"));
        EXPECT_EQ(test::controle<QLabel>(a, "lblTotal")->text(), u("Nenhum candidato selecionado"));
        // The dialog is left as if cancelled, yet the count after it is 2. Adding takes effect
        // when its button is clicked and does not wait for the dialog to be accepted.
        return int(QDialog::Rejected);
    };
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabCandidatos"));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovoCandidato"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPSC")->recordCount(), 2);
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsPSC"), "ColaboradorID", ana);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsPSC")->fieldByName(u("calcCurriculo")).asBoolean());
    EXPECT_TRUE(test::controle<QAction>(frm, "actVisualizarCurriculo")->isEnabled());
    // Besides checking the action for someone without a CV, this makes Bia the current row, so she
    // is the one the deletion below removes. Of the two links one is left.
    escolhe(test::controle<talvane::data::ClientDataSet>(frm, "cdsPSC"), "ColaboradorID", bia);
    EXPECT_FALSE(test::controle<QAction>(frm, "actVisualizarCurriculo")->isEnabled());
    msgs->answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actExcluirCandidato"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ProcessoSelecaoColaborador")), 1);
}

// A requirement typed into the grid and not posted is stored, whatever takes
// the window on: another process chosen in the list, or the process saved by
// its tool button.
TEST_P(ProcessoTest, TypedRequirementIsStoredWhenMovingOnOrSaving) {
    const int a = processo(u("Vaga A"), cr);
    const int b = processo(u("Vaga B"), cr);
    abre();
    QApplication::setActiveWindow(frm);
    // Reads the table and not the window's dataset, so a row still waiting to be posted does not
    // show up here.
    auto requisitos = [this](int ps) {
        QStringList r;
        SqlQuery q(&c(), u("SELECT Requisito FROM ProcessoSelecaoRequisitos WHERE ProcessoSelecaoID = :P"));
        q.bind(u("P"), ps);
        for (q.open(); !q.eof(); q.next()) r << q.value(u("Requisito")).toString();
        return r;
    };
    // Opens a new row and types into its cell, but never presses the requirements' own save. What
    // requisitos() finds afterwards was stored without it. The events are run at the end so that
    // work queued by the typing is done before the next click.
    auto digitaRequisito = [this](const QString& texto, bool enter) {
        QTest::mouseClick(frm->findChild<QAbstractButton*>(u("spdNovoRequisito")), Qt::LeftButton);
        QLineEdit* ed = abreCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgRequisitos"), u("Requisito"));
        ASSERT_NE(ed, nullptr);
        digita(ed, texto);
        if (enter) QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    // Process A: a requirement, then process B chosen in the list.
    ASSERT_TRUE(clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("Vaga A")));
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    digitaRequisito(u("Inglês"), true);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    ASSERT_TRUE(clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("Vaga B")));
    // Stops the test if the list has not moved to B; otherwise the check on A would prove nothing
    // about leaving it.
    ASSERT_EQ(frm->processoAtual(), b);
    EXPECT_EQ(requisitos(a), QStringList{u("Inglês")});

    // Process B: a requirement typed, then its title changed, "Salvar" pressed.
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    digitaRequisito(u("Excel"), true);
    // The End key puts the cursor behind the existing title, wherever the click left it, so the
    // text is appended and "Vaga B" becomes "Vaga B noturna". It also puts the process itself into
    // editing, not just its requirement.
    QTest::mouseClick(test::controle<QLineEdit>(frm, "edtTitulo"), Qt::LeftButton);
    QTest::keyClick(test::controle<QLineEdit>(frm, "edtTitulo"), Qt::Key_End);
    digita(test::controle<QLineEdit>(frm, "edtTitulo"), u(" noturna"));
    QTest::mouseClick(frm->findChild<QAbstractButton*>(u("spdSalvar")), Qt::LeftButton);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->isEditing())
        << msgs->texts().join(u(" | ")).toStdString();
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM ProcessoSelecao WHERE ProcessoSelecaoID = :P"), {{u("P"), b}}).toString(),
              u("Vaga B noturna"));
    EXPECT_EQ(requisitos(b), QStringList{u("Excel")});
    // A is read again to show that B's requirement was not stored under it.
    EXPECT_EQ(requisitos(a), QStringList{u("Inglês")});
}

TEST_P(ProcessoTest, DatePickersOnlyAboveLevel2) {
    // The two levels on either side of the limit: 2 leaves both date fields disabled, 3 enables
    // them.
    for (int nivel : {2, 3}) {
        SCOPED_TRACE(nivel);
        std::vector<access::DireitoItem> itens{{38, u("actProcessoSelecao"), u("frmProcessoSelecao"), QString(), QString(),
                                                u("T"), false, nivel}};
        // The rights must be in the session before the window is opened, as each turn builds a new
        // window from that session. The empty set after the loop undoes this.
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
        abre();
        EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->isEnabled(), nivel > 2);
        EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpTermino")->isEnabled(), nivel > 2);
        // abre() would otherwise replace the pointer and leave this window behind.
        delete frm.data();
    }
    dm->sessao.direitos = access::DireitosAcesso();
}

TEST_P(ProcessoTest, DatesNameDayAndMonthInPortuguese) {
    // The machine runs with the C locale (LANG=C.UTF-8) and nothing here sets another.
    processo(u("Recepcionista"), cr);
    abre();
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    // The two dates differ in weekday, month and year, and the second has a day of one digit,
    // which must print as "2" and not as "02". The calendar that drops down is checked apart,
    // since it is a widget with a locale of its own.
    test::controle<QDateEdit>(frm, "dtpInicio")->setDate(QDate(2026, 12, 15));
    test::controle<QDateEdit>(frm, "dtpTermino")->setDate(QDate(2027, 1, 2));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->text(), u("terça-feira, 15 de dezembro de 2026"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpTermino")->text(), u("sábado, 2 de janeiro de 2027"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->calendarWidget()->locale().name(), u("pt_BR"));
}

// The pickers shown in words take typed digits: edited as dd/mm/yyyy while
// they have the keyboard, in words again when it moves on.
TEST_P(ProcessoTest, DatesInWordsTakeTypedDigits) {
    processo(u("Recepcionista"), cr);
    abre();
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.data()));
    QLineEdit* texto = test::controle<QDateEdit>(frm, "dtpInicio")->findChild<QLineEdit*>();
    // Clicks 2 pixels from the left edge at half height, so the cursor lands at the start of the
    // text, where the day is typed.
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(2, texto->height() / 2));
    ASSERT_TRUE(test::controle<QDateEdit>(frm, "dtpInicio")->hasFocus());
    // "01/03/2027" has 10 characters and a date in words has more, so the length shows that the
    // picker has changed to digits.
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->text().size(), 10);
    // Eight digits without slashes fill day, month and year in turn: 01, 03 and 2027 give 1 March
    // 2027.
    QTest::keyClicks(test::controle<QDateEdit>(frm, "dtpInicio"), u("01032027"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), QDate(2027, 3, 1));
    // Moving the focus to the other picker ends the typing. The first must then show words again,
    // and the dataset must already hold the date.
    test::controle<QDateEdit>(frm, "dtpTermino")->setFocus();
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->text(), u("segunda-feira, 1 de março de 2027"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->fieldByName(u("DataInicio")).asDate(),
              QDate(2027, 3, 1));
}

// A date typed over the whole picker (Ctrl+A) is taken as typed, with the
// slashes a clerk types between its parts or without them; a date that does
// not exist is refused naming the field, never dropped unsaid.
TEST_P(ProcessoTest, ADateTypedOverTheWholePickerIsTakenOrRefusedByName) {
    processo(u("Recepcionista"), cr);
    abre();
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.data()));
    auto* termino = test::controle<QDateEdit>(frm, "dtpTermino");
    // A case gives the keys typed, the date expected once the field is left, and the refusal, or
    // nullptr where the date is taken.
    struct Caso {
        const char* teclas;
        QDate data;
        const char* recusa;
    };
    // The order matters. 31 February is refused and leaves the field as it was, so its expected
    // date is the 15/4/2027 of the case before it. Moving or removing that case means changing the
    // last one too.
    const Caso casos[] = {
        {"28/02/2027", QDate(2027, 2, 28), nullptr},
        {"01032027", QDate(2027, 3, 1), nullptr},
        {"15/4/2027", QDate(2027, 4, 15), nullptr},
        {"31/02/2027", QDate(2027, 4, 15), "Campo Data Término: '31/02/2027' não é uma data válida."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.teclas);
        msgs->clear();
        talvane::test::clicaNoCampo(termino->findChild<QLineEdit*>());
        ASSERT_TRUE(termino->hasFocus());
        // Selects the whole text, so the keys replace it in one go and do not fill it part by
        // part.
        QTest::keyClick(termino, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(termino, u(k.teclas));
        // Leaving the field is what makes it take or refuse the text, so the messages and the date
        // are read only after this.
        QTest::keyClick(termino, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Compares the full list, so a date that is accepted must bring up no message at all. The
        // date is then checked both in the picker and in the dataset, which could otherwise drift
        // apart.
        EXPECT_EQ(msgs->texts(), k.recusa ? QStringList{u(k.recusa)} : QStringList());
        EXPECT_EQ(termino->date(), k.data);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsPS")->fieldByName(u("DataTermino")).asDate(),
                  k.data);
    }
}

TEST_P(ProcessoTest, DocumentTexts) {
    const int ps = processo(u("Recepcionista"), cr);
    // One row for each section the history prints: a requirement of the process and an activity of
    // its function, then an item of kind "H" and one of kind "C". The last is there to be left
    // out.
    testdata::linha(c(), u("ProcessoSelecaoRequisitos")).com(u("ProcessoSelecaoID"), ps).com(u("Requisito"), u("Inglês fluente")).cria();
    testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), funcao).com(u("Atividade"), u("Atender clientes")).com(u("Ordem"), 1).cria();
    item("H", u("Cordialidade"));
    item("C", u("Planilhas"));

    // A null image stands for the logo, so the documents must be built without one.
    const report::Document docBranco = solicitacaoEmprego(QImage());
    const QString blank = docBranco.allText();
    // The page text stops after the slash, so the check holds whatever the total number of pages.
    for (const char* t : {"Solicitação de Emprego", "Dados Pessoais", "Nome da Mãe:", "Tem Filhos?:", "CPF:", "Reservista:",
                          "Referências (Não necessário preencher)", "Dados Bancários", "Assinatura do Candidato:", "Data:",
                          "Para Uso Exclusivo da Empresa", "Observações:", "Página: 1 / "})
        EXPECT_TRUE(blank.contains(u(t))) << t;

    // Data and layout are separate steps: this reads the process from the database, and
    // historicoSelecao() then prints from the structure alone.
    DadosHistoricoSelecao d = dadosHistoricoSelecao(c(), ps);
    EXPECT_TRUE(d.itensCriterio.isEmpty());   // the criterion has no items: the section prints empty
    const report::Document docHist = historicoSelecao(d, QImage());
    const QString hist = docHist.allText();
    // The PDFs, for a look.
    talvane::test::guardaPdf(docBranco, u("solicitacao_emprego"));
    talvane::test::guardaPdf(docHist, u("historico_selecao"));
    // Title, requirement, criterion, activity and skill come from rows named in this test or its
    // fixture. The period, start date and salary are those processo() gives a new process, so
    // changing them there means changing these texts.
    for (const char* t : {"Histórico de Seleção", "Candidato:", "Entrevistador:", "Data da Entrevista: __/__/____",
                          "Título: Recepcionista", "Período: 08h às 17h", "Data Início: 01/03/2026",
                          "• Inglês fluente", "Critério de Avaliação:", "Atendimento", "• Atender clientes",
                          "Habilidades da Função:", "• Cordialidade"})
        EXPECT_TRUE(hist.contains(u(t))) << t;
    EXPECT_FALSE(hist.contains(u("Planilhas")));   // knowledge items are not skills
    EXPECT_TRUE(hist.contains(u("R$ 2.500,00")));
}

// Runs each ProcessoTest case once per engine. ValidaProcesso stays outside, since its checks work
// on a plain structure.
INSTANTIATE_TEST_SUITE_P(Engines, ProcessoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

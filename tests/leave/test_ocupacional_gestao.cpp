// The exam management window: the employee list with both counts and its
// filters, the exam status texts and colours, inserting an admission through
// the dialog, deleting it, the extension dialog refusing an empty date; and
// the driving-licence reports: selections, messages and page texts.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "leave/gradeferias.h"
#include "leave/cnh/relatoriocnh.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "leave/ocupacional/ufrmGestaoOcupacional.h"
#include "leave/ocupacional/ufrmGestaoOcupacionalAlteraData.h"
#include "leave/ocupacional/ufrmGestaoOcupacionalInserir.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNH.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "colunas.h"
#include "moduletest.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;
using talvane::test::linhasPercorridas;
using talvane::test::dm;

namespace {

// Drives the exam window and the licence report windows with simulated clicks and typing, then
// checks grids, labels, messages and the rows left in the database. Helpers insert types,
// employees and exams through the connection c() and return their ids; a window opened afterwards
// on dm->sessao is read through its named controls. The msgs member ties the steps together:
// dialog handlers and yes/no answers must be registered before the click that opens the dialog,
// since the click returns only once the dialog has been dealt with. The licence loaders are also
// called directly with a fixed moment, so their day counts do not depend on the date of the run.
class GestaoOcupacional : public talvane::test::SignedInCompanyTest {
protected:
    // The base class signs in and prepares the company first. Today is then read once per test, so
    // relative dates such as hoje.addDays(-365) are counted from the same day.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        hoje = QDate::currentDate();
    }
    // The window was built on the session, so it goes before the base class tears its part down.
    // Tests that never open it leave the pointer null, and deleting null does nothing.
    void TearDown() override {
        delete frm.data();
        SignedInCompanyTest::TearDown();
    }
    // A validity of 0 days means that the exam never expires. The muda flag marks a type that
    // records a position, which decides whether the dialogs show the position field.
    int tipo(const QString& titulo, int dias, bool muda = false) {
        return int(testdata::tipoExame(c(), empresa).titulo(titulo).validade(dias).mudaCargo(muda).cria());
    }
    // Creates the person and the employment link, and returns the person's id, which the exam and
    // document rows use as ColaboradorID. An inactive employee differs only by a termination date
    // on the link.
    int pessoa(const QString& nome, bool ativo = true) {
        const int p = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        auto v = testdata::vinculo(c(), empresa, p);
        if (!ativo) v.rescisao(QDate(2023, 1, 1));
        v.cria();
        return p;
    }
    qint64 exame(int tipoId, int p, const QDate& d) { return testdata::exame(c(), tipoId, p).realizado(d).cria(); }

    QDate hoje;
    ui::ScriptedMessages msgs;
    // The window has no parent, so the fixture owns it. QPointer turns null by itself if the
    // window is destroyed earlier, which keeps the delete in TearDown from running twice.
    QPointer<TfrmGestaoOcupacional> frm;
};

TEST_P(GestaoOcupacional, EmployeeCountsAndFilters) {
    const int per = tipo(kExamePeriodico, 365);
    const int adm = tipo(kExameAdmissional, 0, true);
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia")), caio = pessoa(u("Caio")), davi = pessoa(u("Davi"));
    // Edu is terminated and has no exams; the list is expected without him, which is why four
    // records are counted further down and not five.
    pessoa(u("Edu"), false);
    // Expiry is the day done plus the validity. With 365 days, the periodic exams below end at
    // today - 1, today, today + 45 and today + 46, one employee on each side of the two limits
    // that the filters use.
    exame(adm, ana, hoje.addYears(-5));                  // no validity: never expired
    exame(per, ana, hoje.addDays(-366));                 // expired yesterday
    exame(per, bia, hoje.addDays(-365));                 // expires today
    exame(per, caio, hoje.addDays(-365 + 45));           // in exactly 45 days
    exame(per, davi, hoje.addDays(-365 + 46));           // in 46 days
    // Davi's second exam has no date done. His expected row stays at one exam and none expired, so
    // a scheduled exam enters neither count.
    testdata::exame(c(), per, davi).cria();              // scheduled, not done

    frm = new TfrmGestaoOcupacional(dm->sessao, nullptr);
    frm->show();
    const QStringList campos{u("Nome"), u("TotalExames"), u("TotalVencidos")};
    // Rows read name|total|expired. Ana has two exams but only the periodic one is expired; Bia's
    // validity ends today and still counts as not expired.
    EXPECT_EQ(linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador"), campos),
              (QStringList{u("Ana|2|1"), u("Bia|1|0"), u("Caio|1|0"), u("Davi|1|0")}));
    // The expired count is painted light red.
    const int col = test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador")->columnOfField(u("TotalVencidos"));
    EXPECT_EQ(leave::corCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                               test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador")->model()->index(0, col)),
              QColor(255, 128, 128));
    // Row 1 is Bia, whose expired count is 0. An invalid colour means that the cell gets no
    // background of its own.
    EXPECT_FALSE(leave::corCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                  test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador")->model()->index(1, col))
                     .isValid());

    // The item is looked up through the enum value, so the enum must keep the same order as the
    // entries of the combo box. Choosing an entry refilters the list at once, with no button to
    // press.
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxFiltro"),
                                  test::controle<QComboBox>(frm, "cbxFiltro")->itemText(TfrmGestaoOcupacional::ComVencido));
    EXPECT_EQ(linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador"), {u("Nome")}),
              QStringList{u("Ana")});
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxFiltro"),
                                  test::controle<QComboBox>(frm, "cbxFiltro")->itemText(TfrmGestaoOcupacional::AVencer45));
    // Both ends of the range are included: Bia with 0 days left and Caio with 45 are listed, Davi
    // with 46 is not, and neither is Ana, whose exam is already past.
    EXPECT_EQ(linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador"), {u("Nome")}),
              (QStringList{u("Bia"), u("Caio")}));
    // The list goes back to showing everyone, so that only the typed text narrows the next result.
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxFiltro"),
                                  test::controle<QComboBox>(frm, "cbxFiltro")->itemText(TfrmGestaoOcupacional::Todos));
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtProcurar"));
    // The letters sit in the middle of "Caio", so this also shows that the search matches inside a
    // name and not just at its start.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtProcurar"), "ai");
    EXPECT_EQ(linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador"), {u("Nome")}),
              QStringList{u("Caio")});
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnLimpar"), Qt::LeftButton);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->recordCount(), 4);

    // Ana's exams: status texts, colours, history hidden for the admission.
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"), u("ColaboradorID"), ana));
    clicaAba(test::controle<QTabWidget>(frm, "pgcGestao"), test::controle<QWidget>(frm, "tabDetalhes"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblColaborador")->text(), u("Ana"));
    // The admission comes first and the periodic exam second. The colour checks below rely on this
    // order when they address rows 0 and 1.
    EXPECT_EQ(
        linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsExam"), {u("Titulo"), u("calcValidade")}),
        (QStringList{u("Exame Admissional|Sem Validade"), u("Exame Periódico|Vencido")}));
    // The current exam is the first row, the admission, which has no history to show. Moving to
    // the periodic exam must make the group appear.
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "gbHistorico")->isVisibleTo(frm));
    // With two exams the row index is 2 - 1 = 1, the periodic one.
    talvane::test::clicaCelula(
        test::controle<talvane::ui::DBGrid>(frm, "dbgExames"),
        test::controle<talvane::ui::DBGrid>(frm, "dbgExames")
            ->model()
            ->index(test::controle<talvane::data::ClientDataSet>(frm, "cdsExam")->recordCount() - 1, 1));
    EXPECT_TRUE(test::controle<QGroupBox>(frm, "gbHistorico")->isVisibleTo(frm));
    const int st = test::controle<talvane::ui::DBGrid>(frm, "dbgExames")->columnOfField(u("calcValidade"));
    EXPECT_EQ(leave::corCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgExames"),
                               test::controle<talvane::ui::DBGrid>(frm, "dbgExames")->model()->index(0, st)),
              QColor(0, 83, 41));
    {
        // The text on the dark green is written light, so it can be read.
        QStyleOptionViewItem o;
        // The text colour is only decided while the cell is painted, so the delegate draws into an
        // image. initFrom supplies the grid's font and palette; the state is then reduced to
        // enabled, so that no selection or focus colour adds light pixels.
        o.initFrom(test::controle<talvane::ui::DBGrid>(frm, "dbgExames"));
        o.state = QStyle::State_Enabled;
        o.rect = QRect(0, 0, 120, 24);
        QImage celula(o.rect.size(), QImage::Format_RGB32);
        // The image starts black, so any pixel the delegate leaves untouched is not counted as
        // light.
        celula.fill(Qt::black);
        QPainter p(&celula);
        test::controle<talvane::ui::DBGrid>(frm, "dbgExames")
            ->itemDelegate()
            ->paint(&p, o, test::controle<talvane::ui::DBGrid>(frm, "dbgExames")->model()->index(0, st));
        // Painting has to end before the image is read back.
        p.end();
        int claros = 0;
        // Lightness runs from 0 to 255. The green background (0, 83, 41) has about (83 + 0) / 2 =
        // 41, far below 200, so what is counted comes from the text.
        for (int y = 0; y < celula.height(); ++y)
            for (int x = 0; x < celula.width(); ++x) claros += celula.pixelColor(x, y).lightness() > 200;
        // The cell has 120 x 24 = 2880 pixels. A low threshold of ten proves that light text was
        // drawn without depending on the font.
        EXPECT_GT(claros, 10);
    }
    // Row 1 is the expired periodic exam, painted in the same light red as the expired count in
    // the employee list.
    EXPECT_EQ(leave::corCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgExames"),
                               test::controle<talvane::ui::DBGrid>(frm, "dbgExames")->model()->index(1, st)),
              QColor(255, 128, 128));
    talvane::test::escolheNaLista(
        test::controle<QComboBox>(frm, "cbxExibirExames"),
        test::controle<QComboBox>(frm, "cbxExibirExames")->itemText(TfrmGestaoOcupacional::ExamesVencidos));
    EXPECT_EQ(linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsExam"), {u("Titulo")}),
              QStringList{kExamePeriodico});
    talvane::test::escolheNaLista(
        test::controle<QComboBox>(frm, "cbxExibirExames"),
        test::controle<QComboBox>(frm, "cbxExibirExames")->itemText(TfrmGestaoOcupacional::ExamesNaoVencidos));
    // An exam without validity belongs to the group that is not expired, so the two filters split
    // Ana's exams with none left out.
    EXPECT_EQ(linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsExam"), {u("Titulo")}),
              QStringList{kExameAdmissional});
}

TEST_P(GestaoOcupacional, InsertDeleteAndExtendThroughTheWindow) {
    const int per = tipo(kExamePeriodico, 365);
    tipo(kExameAdmissional, 0, true);
    tipo(u("Audiometria"), 180);
    const int ana = pessoa(u("Ana"));
    // Its validity ends on 01/03/2022, the date that the extension dialog must propose later. The
    // id is kept to find this exam again among others with the same title.
    const qint64 antigo = exame(per, ana, QDate(2021, 3, 1));   // an older periodic exam

    frm = new TfrmGestaoOcupacional(dm->sessao, nullptr);
    frm->show();
    // Ana is the only employee, so she is already the current record and the details tab opens on
    // her without a click in the list.
    clicaAba(test::controle<QTabWidget>(frm, "pgcGestao"), test::controle<QWidget>(frm, "tabDetalhes"));

    // The insert dialog offers no periodic type; an admission brings its periodic exam.
    QStringList oferecidos;
    // The handler is keyed by the dialog's name and runs while the click on btnInserir is still in
    // progress. It fills in the form, closes it by its own button and hands back the dialog's
    // result.
    msgs.dialogs[u("frmGestaoOcupacionalInserir")] = [&](QDialog* d) {
        auto* dlg = static_cast<TfrmGestaoOcupacionalInserir*>(d);
        for (int i = 0; i < test::controle<QComboBox>(dlg, "cbxExame")->count(); ++i)
            oferecidos << test::controle<QComboBox>(dlg, "cbxExame")->itemText(i);
        talvane::test::escolheNaLista(test::controle<QComboBox>(dlg, "cbxExame"), kExameAdmissional);
        // The position field shows because the admission type was created with mudaCargo set.
        EXPECT_TRUE(test::controle<QComboBox>(dlg, "cbxCargo")->isVisibleTo(dlg));
        // The date is typed as bare digits, day first: 05022024 is 5 February 2024.
        talvane::test::digitaData(test::controle<QDateEdit>(dlg, "dtpRealizado"), u("05022024"));
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvar"), Qt::LeftButton);
        return int(dlg->result());
    };
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnInserir"), Qt::LeftButton);
    // Of the three types created, the periodic one is missing: it is only added along with an
    // admission. The remaining two come sorted by title.
    EXPECT_EQ(oferecidos, (QStringList{u("Audiometria"), kExameAdmissional}));
    // Three exams: the old periodic one, the admission and the periodic exam it brought.
    EXPECT_EQ(
        linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsExam"), {u("Titulo"), u("DataRealizado")})
            .size(),
        3);
    // The two new rows carry the date typed in the dialog, so the periodic exam takes its date
    // from the admission.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE DataRealizado = '2024-02-05'")), 2);

    // Extending the admission proposes no date; saving without one is refused.
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgExames"), u("Titulo"), kExameAdmissional));
    msgs.dialogs[u("frmGestaoOcupacionalAlteraData")] = [&](QDialog* d) {
        auto* dlg = static_cast<TfrmGestaoOcupacionalAlteraData*>(d);
        EXPECT_EQ(test::controle<QLabel>(dlg, "lblDataAntiga")->text(), u("05/02/2024"));
        // The admission's validity is 0, so there is no date to propose and the field shows
        // nothing but its separators.
        EXPECT_EQ(test::controle<QLineEdit>(dlg, "edtNovaData")->text(), u("//"));
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvar"), Qt::LeftButton);
        // A refused save must leave the dialog open for correction. Cancel then closes it, which
        // gives the handler a result to return.
        EXPECT_TRUE(dlg->isVisible());
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnCancelar"), Qt::LeftButton);
        return int(dlg->result());
    };
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnProrrogar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Informe a nova data do exame.")));
    // The refused save must not have written an empty date over the admission's own.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE DataRealizado IS NULL")), 0);

    // Extending the old periodic exam: one log row, shown in the history.
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgExames"),
                                             u("MedicinaOcupacionalExamID"), antigo));
    // The handler is replaced before the next click, because this exam expects other contents in
    // the same dialog.
    msgs.dialogs[u("frmGestaoOcupacionalAlteraData")] = [&](QDialog* d) {
        auto* dlg = static_cast<TfrmGestaoOcupacionalAlteraData*>(d);
        // 01/03/2021 plus 365 days is 01/03/2022, as no leap day lies between. The proposed date
        // is saved unchanged.
        EXPECT_EQ(test::controle<QLineEdit>(dlg, "edtNovaData")->text(), u("01/03/2022"));
        // The periodic type records no position, so the field is hidden and the dialog is expected
        // at a height of 290.
        EXPECT_FALSE(test::controle<QComboBox>(dlg, "cbxCargo")->isVisibleTo(dlg));
        EXPECT_EQ(dlg->height(), 290);
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvar"), Qt::LeftButton);
        return int(dlg->result());
    };
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnProrrogar"), Qt::LeftButton);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsMOE")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsMOE")->fieldByName(u("DataAntiga")).asDate(),
              QDate(2021, 3, 1));

    // The periodic exam cannot be deleted; the admission takes its own with it.
    msgs.clear();
    // The current exam is still the periodic one just extended. The refusal is looked for among
    // the messages recorded since the clear above.
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnExcluir"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Impossível excluir o Exame Períodico, pois está vinculado ao Exame Admissional.")));
    ASSERT_TRUE(
        talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgExames"), u("Titulo"), kExameAdmissional));
    // The confirmation opens inside the click on btnExcluir, so the yes must already be waiting in
    // the queue.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnExcluir"), Qt::LeftButton);
    // The admission and the periodic exam inserted with it are gone. The old periodic exam stays,
    // although it belongs to the same employee.
    EXPECT_EQ(
        linhasPercorridas(*test::controle<talvane::data::ClientDataSet>(frm, "cdsExam"), {u("MedicinaOcupacionalExamID")}),
        QStringList{QString::number(antigo)});
}

TEST_P(GestaoOcupacional, LicenceReportsSelectionsAndTexts) {
    // This moment is passed to the loaders as the present, so the dates below can be fixed ones.
    const QDateTime agora(QDate(2024, 5, 15), QTime(10, 30));
    auto cnh = [&](const QString& nome, const QDate& validade, bool ativo = true) {
        const int p = pessoa(nome, ativo);
        talvane::test::insertRow(c(), u("INSERT INTO ColaboradorDocumento (ColaboradorID, CNHNumero, CNHCategoria, CNHValidade) "
                                        "VALUES (:p, '123', 'B', :v)"),
                                 {{"p", p}, {"v", validade}});
        return p;
    };
    const int ana = cnh(u("Ana"), QDate(2024, 5, 15));     // today: expired
    const int bia = cnh(u("Bia"), QDate(2024, 5, 16));     // tomorrow: to expire, "Vence Hoje"
    cnh(u("Caio"), QDate(2024, 4, 2));
    const int dora = cnh(u("Dora"), QDate(2024, 5, 3), false);   // terminated: not in the employee report
    const int lider = cnh(u("Eva"), QDate(2024, 6, 1));

    report::MemoryRowSource l;
    data::SqlConnection& k = c();
    // Expired means on or before the given day: Caio on 2 April and Ana on 15 May. Dora's date is
    // past too, but she is terminated and is left out.
    EXPECT_EQ(leave::carregaCNHColaborador(k, empresa, leave::OpcaoCNH::Vencidas, 0, 0, agora, l), 2);
    ASSERT_TRUE(l.first());
    EXPECT_EQ(l.value(u("Nome")).toString(), u("Caio"));
    // From 2 April to 15 May is 28 + 15 = 43 days. For an expired licence the column holds the
    // days gone by as a positive number.
    EXPECT_EQ(l.value(u("calcDiasParaVencer")).toInt(), 43);
    // Bia on 16 May and Eva on 1 June are still ahead. Each load replaces the rows that l held
    // before.
    EXPECT_EQ(leave::carregaCNHColaborador(k, empresa, leave::OpcaoCNH::AVencer, 0, 0, agora, l), 2);
    // The month option takes the whole of May 2024, so Bia is included although her licence is
    // still valid at the given moment. Eva falls in June and stays out.
    EXPECT_EQ(leave::carregaCNHColaborador(k, empresa, leave::OpcaoCNH::VencidasMesAno, 5, 2024, agora, l), 2);
    ASSERT_TRUE(l.first());
    EXPECT_EQ(l.value(u("Nome")).toString(), u("Ana"));
    EXPECT_EQ(l.value(u("calcDiasParaVencer")).toInt(), 0);
    report::Document doc = leave::relatorioCNHColaborador(l, QImage(), leave::OpcaoCNH::VencidasMesAno, 5, 2024);
    EXPECT_TRUE(doc.allText().contains(u("CNH Vencidas em Maio de 2024")));
    EXPECT_TRUE(doc.allText().contains(u("Total de CNH: 2")));
    EXPECT_FALSE(doc.allText().contains(u("Dora")));

    // A team whose leader holds the only licence in range; the report by team
    // lists every member, a terminated one too.
    const int eq = int(testdata::equipe(c(), empresa).nome(u("Frota")).lider(lider).cria());
    testdata::membro(c(), eq, ana).cria();
    testdata::membro(c(), eq, bia).cria();
    testdata::membro(c(), eq, dora).cria();
    const int soDora = int(testdata::equipe(c(), empresa).nome(u("Só Desligados")).cria());
    testdata::membro(c(), soDora, dora).cria();
    const QList<leave::EquipeCNH> equipes = leave::equipesComCNH(k, empresa);
    ASSERT_EQ(equipes.size(), 2);
    EXPECT_EQ(equipes[0].Nome, u("Frota"));
    EXPECT_EQ(equipes[1].Nome, u("Só Desligados"));
    // Ana, Bia and the terminated Dora are counted; Eva leads the team without being a member, so
    // she shows in Lider and not in this number.
    EXPECT_EQ(equipes[0].QtdMembros, 3);
    EXPECT_TRUE(equipes[0].Lider);
    report::MemoryRowSource membros, lideres;
    // The first flag picks the leader instead of the members, the second picks expired licences
    // instead of a period. The members' dates are 15, 16 and 3 May, all before the 20th, so none
    // is loaded.
    EXPECT_EQ(leave::carregaCNHEquipe(k, eq, false, false, QDate(2024, 5, 20), QDate(2024, 6, 10), agora, membros), 0);
    EXPECT_EQ(leave::carregaCNHEquipe(k, eq, true, false, QDate(2024, 5, 20), QDate(2024, 6, 10), agora, lideres), 1);
    ASSERT_TRUE(lideres.first());
    // From 15 May 10:30 to 1 June 00:00 there are 16 days and 13.5 hours, and only whole days are
    // counted.
    EXPECT_EQ(lideres.value(u("calcStatus")).toString(), u("Vence em 16 Dias"));
    // With the expired flag set no period is needed, so empty dates are passed. Dora on 3 May and
    // Ana on 15 May qualify; Bia, one day later, does not.
    EXPECT_EQ(leave::carregaCNHEquipe(k, eq, false, true, {}, {}, agora, membros), 2);   // on or before today
    ASSERT_TRUE(membros.first());
    EXPECT_EQ(membros.value(u("Nome")).toString(), u("Dora"));
    ASSERT_TRUE(membros.next());
    // Ana's licence is selected as expired, yet its status text still says that it expires today:
    // the selection goes by date, the text by whole days.
    EXPECT_EQ(membros.value(u("calcStatus")).toString(), u("Vence Hoje"));
    EXPECT_EQ(leave::tituloCNHEquipe(true, {}, {}, agora.date()), u("CNH Vencidas Anterior à 15/05/2024"));
    EXPECT_EQ(leave::tituloCNHEquipe(false, QDate(2024, 5, 20), QDate(2024, 6, 10), agora.date()),
              u("Período de 20/05/2024 à 10/06/2024"));
    // The sources are printed as last loaded: membros holds the two expired members and lideres
    // the one leader found in the period.
    doc = leave::relatorioCNHEquipe(membros, lideres, QImage(), u("Frota"), u("Período"), 1);
    EXPECT_TRUE(doc.allText().contains(u("Total: 1")));
    EXPECT_TRUE(doc.allText().contains(u("Líder da Equipe")));
}

TEST_P(GestaoOcupacional, LicenceWindowsMessages) {
    auto rel = std::make_unique<TfrmRelatorioVencimentoCNH>(dm->sessao, nullptr);
    rel->show();
    // No licence exists at this point, so the report has nothing to print and the checks can go
    // through the messages one by one.
    EXPECT_FALSE(test::controle<QComboBox>(rel, "cbxMes")->isEnabled());
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(rel, "rdgOpcoes")->button(1));
    EXPECT_TRUE(test::controle<QComboBox>(rel, "cbxMes")->isEnabled());
    QTest::mouseClick(test::controle<QPushButton>(rel, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("É necessário selecionar um Mês."));
    // Entry 3 is March, as the message below confirms, so the entry at index 0 is not a month and
    // the index equals the month number.
    talvane::test::escolheNaLista(test::controle<QComboBox>(rel, "cbxMes"),
                                  test::controle<QComboBox>(rel, "cbxMes")->itemText(3));
    QTest::mouseClick(test::controle<QPushButton>(rel, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("É necessário selecionar um Ano."));
    talvane::test::escolheNaLista(test::controle<QComboBox>(rel, "cbxAno"), u("2030"));
    QTest::mouseClick(test::controle<QPushButton>(rel, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Não há CNH vencidas em Março de 2030."));
    // Back on the first option, neither month nor year is asked for.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(rel, "rdgOpcoes")->button(0));
    QTest::mouseClick(test::controle<QPushButton>(rel, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Não há CNH vencidas."));

    // A licence that expired last week, of a team member: both reports print.
    const int p = pessoa(u("Ana"));
    talvane::test::insertRow(c(), u("INSERT INTO ColaboradorDocumento (ColaboradorID, CNHCategoria, CNHValidade) VALUES (:p, 'D', :v)"),
                             {{"p", p}, {"v", hoje.addDays(-7)}});
    // The row was inserted while the window was open, so the licences are read again at each
    // click.
    QTest::mouseClick(test::controle<QPushButton>(rel, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(rel->relatorio, u("rvpCNHVencidas"));
    EXPECT_TRUE(rel->documento().allText().contains(u("Ana")));

    const int eq = int(testdata::equipe(c(), empresa).nome(u("Frota")).cria());
    testdata::membro(c(), eq, p).cria();
    auto sel = std::make_unique<TfrmRelatorioVencimentoCNHEquipeSeleciona>(dm->sessao, nullptr);
    sel->show();
    ASSERT_EQ(test::controle<QTableWidget>(sel, "grdEquipes")->rowCount(), 1);
    // The proposed period starts 60 days before today.
    EXPECT_EQ(test::controle<QDateEdit>(sel, "dtpInicio")->date(), hoje.addDays(-60));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(sel, "rbVencidas"));
    EXPECT_FALSE(test::controle<QGroupBox>(sel, "gbPeriodo")->isVisibleTo(sel.get()));
    // Earlier messages are dropped, so that the next check sees only what this click produced.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(sel, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.texts().filter(u("Nenhum")).isEmpty() && msgs.texts().filter(u("Necessário")).isEmpty())
        << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(sel->ultimo.allText().contains(u("Venceu à 7 Dias")));
    talvane::test::clicaCaixa(test::controle<QRadioButton>(sel, "rbPeriodo"));
    // A period that starts tomorrow cannot contain a licence that expired a week ago.
    talvane::test::digitaData(test::controle<QDateEdit>(sel, "dtpInicio"), hoje.addDays(1).toString(u("ddMMyyyy")));
    // Leaving the field with Tab finishes the edit, so the typed date is in force before the
    // button is clicked.
    QTest::keyClick(test::controle<QDateEdit>(sel, "dtpInicio"), Qt::Key_Tab);
    QTest::mouseClick(test::controle<QPushButton>(sel, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Nenhum vencimento de CNH encontrado no período e equipe selecionada."));
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(sel, "edtBuscar"));
    // No team name contains "zz", so the list has nothing selected and the report must ask for a
    // team.
    QTest::keyClicks(test::controle<QLineEdit>(sel, "edtBuscar"), "zz");
    QTest::mouseClick(test::controle<QPushButton>(sel, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar uma equipe."));
}

// The tests run once per database engine; without this instantiation the TEST_P bodies would not
// run at all.
INSTANTIATE_TEST_SUITE_P(Engines, GestaoOcupacional, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// Selection-process management: the list query for the choices (a table of
// filters), the typing debounce (five keystrokes, one query), the stars of
// the list and the criteria cards, hire and reject refusals, the reject
// dialog, delete refusals and the rights of level 1, and the photo limit.

#include "recrutamento_fixture.h"
#include "controle.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/processos/processos.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/processos/ufrmColaboradoresProcessoSelecaoFinal.h"
#include "recruitment/processos/ufrmRejeitarColaborador.h"
#include "teclado.h"
#include "moduletest.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using talvane::test::clicaAba;
using namespace talvane;
using talvane::data::SqlQuery;
using namespace talvane::recruitment;
using talvane::test::dm;
using namespace recrutamento;

namespace {

// Plants a small cast that the tests' expected lists rely on: Ana has a document and two
// applications of one criterion, Bia has neither but is in the process, João is employed, Ex has
// left and Rui is rejected. A person added here changes the expected names and counts in several
// tests.
class GestaoTest : public RecrutamentoTest {
protected:
    void SetUp() override {
        RecrutamentoTest::SetUp();
        cr = criterio(u("Atendimento"));
        ana = pessoa(u("Ana Lima"));
        // This is the one document row of the cast, so a CPF search can find nobody but Ana, and
        // her CPF is what would show if documents of the wrong person were displayed.
        testdata::documento(c(), ana).cpf(u("111.222.333-44")).cria();
        bia = pessoa(u("Bia Souza"));          // no document row
        joao = pessoa(u("João Alves"));
        admite(joao);
        ex = pessoa(u("Ex Funcionário"));
        // The end date makes Ex a former employee: missing from the candidates and from the open
        // admissions, yet still counted as admitted.
        admite(ex, QDate(2025, 6, 30));
        rej = int(testdata::pessoa(c(), empresa).nome(u("Rui Rejeitado")).rejeitado(true).cria());
        // One application of 80 and one without a value. The second counts as 0, so Ana's mean is
        // (80 + 0) / 2 = 40, the figure the list and the card tests expect.
        aplicacao(cr, ana, 80.0);
        aplicacao(cr, ana, QVariant());
        ps = processo(u("Vaga"), cr);
        adicionaCandidato(c(), ps, bia);
    }
    void TearDown() override {
        // A test may have deleted its window already; the QPointer is then null and nothing is
        // deleted twice.
        if (frm) delete frm.data();
        // Runs deletions that were put off with deleteLater now, while the session and the
        // database of this test still exist, rather than during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The session is shared through dm, so the rights set by the access-level test must not
        // reach the next one.
        dm->sessao.direitos = access::DireitosAcesso();
        RecrutamentoTest::TearDown();
    }
    // Puts the new window into frm without deleting the one before. A test that opens several in a
    // loop therefore deletes each at the end of its pass; TearDown takes care of the last.
    TfrmColaboradoresProcessoSelecaoFinal* abre() {
        frm = new TfrmColaboradoresProcessoSelecaoFinal(dm->sessao, nullptr);
        // A fixed size gives the same layout in each run, which the tests that click on fields,
        // tabs and rows depend on.
        frm->resize(1280, 760);
        frm->show();
        return frm.data();
    }
    // Runs the module's own query without the window and returns the keys in the order of the
    // rows, so comparing two lists checks the sorting as well as the selection.
    QList<int> ids(const FiltroCandidatos& f) {
        const ConsultaFiltrada q = consultaCandidatos(f);
        SqlQuery s(&c(), q.sql);
        // The query carries named parameters, and each value is bound under its own name; typed
        // search text thus travels as a value and not as SQL.
        for (auto it = q.params.begin(); it != q.params.end(); ++it) s.bind(it.key(), it.value());
        s.open();
        QList<int> r;
        for (; !s.eof(); s.next()) r << s.value(u("ColaboradorID")).toInt();
        return r;
    }
    int cr = 0, ana = 0, bia = 0, joao = 0, ex = 0, rej = 0, ps = 0;
    // The person `p` chosen by a click on the row of the list that shows them.
    void escolhe(int p) {
        // Goes through a real click on the grid's row, so the window reacts as it does for a clerk
        // and the current record of cdsLista is the person afterwards.
        talvane::test::escolheRegistro<talvane::ui::DBGrid>(
            frm, test::controle<talvane::data::ClientDataSet>(frm, "cdsLista"), u("ColaboradorID"), p, u("Nome"));
    }
    // Becomes null by itself when the window is destroyed, which is what lets tests delete it
    // early.
    QPointer<TfrmColaboradoresProcessoSelecaoFinal> frm;
};

TEST_P(GestaoTest, ListQueryFollowsTheChoices) {
    // Sets the company alone. The other members keep their defaults, and the first case, which
    // changes nothing, shows that these mean the unfiltered candidates.
    auto base = [this] {
        FiltroCandidatos f;
        f.EmpresaID = empresa;
        return f;
    };
    struct Linha {
        const char* nome;
        std::function<void(FiltroCandidatos&)> muda;
        QList<int> esperado;
    };
    // A candidate whose name holds the LIKE wildcards and the escape character.
    const int cinquenta = pessoa(u("Cia 50%_! Ltda"));
    // Expected keys stand in the order of the names: Ana, Bia, Cia, Ex, João. Ana is listed once
    // under her criterion although she has two applications of it. The quote case must find
    // nobody: were the text pasted into the SQL, its OR would let people through.
    const Linha casos[] = {
        {"candidates", [](FiltroCandidatos&) {}, {ana, bia, cinquenta}},
        {"employees: open admission only", [](FiltroCandidatos& f) { f.tipo = TipoLista::Colaborador; }, {joao}},
        {"both leaves out only the rejected", [](FiltroCandidatos& f) { f.tipo = TipoLista::Ambos; },
         {ana, bia, cinquenta, ex, joao}},
        {"rejected", [](FiltroCandidatos& f) { f.tipo = TipoLista::Rejeitados; }, {rej}},
        {"in the process", [this](FiltroCandidatos& f) { f.ProcessoSelecaoID = ps; }, {bia}},
        {"without criterion", [](FiltroCandidatos& f) { f.opcao = OpcaoCriterio::SemCriterio; }, {bia, cinquenta}},
        {"with the criterion", [this](FiltroCandidatos& f) {
             f.opcao = OpcaoCriterio::CriterioEspecifico;
             f.CriterioAvaliacaoID = cr;
         }, {ana}},
        {"name, any case", [](FiltroCandidatos& f) { f.busca = u("SOUZA"); }, {bia}},
        {"a quote is only text", [](FiltroCandidatos& f) { f.busca = u("a' OR '1'='1"); }, {}},
        // What is typed is matched as typed: "%" and "_" are no wildcards,
        // nor the escape character itself.
        {"a typed % is a percent sign", [](FiltroCandidatos& f) { f.busca = u("%"); }, {cinquenta}},
        {"a typed _ is an underscore", [](FiltroCandidatos& f) { f.busca = u("_"); }, {cinquenta}},
        {"nor does it stand for a blank", [](FiltroCandidatos& f) { f.busca = u("Bia_Souza"); }, {}},
        {"the escape character is only text", [](FiltroCandidatos& f) { f.busca = u("!%"); }, {}},
        {"a name holding them is found", [](FiltroCandidatos& f) { f.busca = u("50%_!"); }, {cinquenta}},
        {"a CPF search too", [](FiltroCandidatos& f) {
             // Read as a wildcard, the underscore would match the dot of 111.222.333-44 and find
             // Ana; taken as typed it finds nobody.
             f.porCpf = true;
             f.busca = u("111_222");
         }, {}},
        {"CPF with an empty box needs a document row", [](FiltroCandidatos& f) { f.porCpf = true; }, {ana}},
        {"CPF part", [](FiltroCandidatos& f) {
             // A piece from the middle of 111.222.333-44, dot included: the CPF is searched by
             // part, not from its start.
             f.porCpf = true;
             f.busca = u("222.333");
         }, {ana}},
    };
    for (const Linha& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case starts from a fresh filter, so a choice made by one does not leak into the
        // next.
        FiltroCandidatos f = base();
        k.muda(f);
        EXPECT_EQ(ids(f), k.esperado);
    }
}

// The facts of the list's columns: each fact once per person, the criteria
// by title, the mean of all of a person's applications in exact hundredths
// (an unconfirmed one counts 0; halves away from zero), the latest interview;
// another company's people stay out.
TEST_P(GestaoTest, FactsOfTheListPerPerson) {
    // Ana now has two applications of "Atendimento" and one of "Comunicação". The facts must give
    // her two titles, not three, while her mean counts all three applications.
    const int cr2 = criterio(u("Comunicação"));
    aplicacao(cr2, ana, QVariant());      // ana: 80, 0, 0 -> 26.666...
    aplicacao(cr2, bia, 50.25);
    // The halfway case has to be worked out in whole hundredths: 5025 + 5026 = 10051, halved
    // 5025.5, rounded up to 5026. A binary fraction may hold 50.255 slightly too low and round it
    // down.
    aplicacao(cr2, bia, 50.26);           // bia: 50.255 -> 50.26
    // João is the only person of this company with an analysis, so he alone may appear in the
    // profiles.
    testdata::analise(c(), empresa, joao).fatores(u("10"), u("-5"), u("3"), u("2")).cria();
    auto entrevista = [this](int p, const QDate& d) {
        testdata::linha(c(), u("ColaboradorEntrevista"))
            .com(u("ColaboradorID"), p)
            .com(u("Data"), d)
            .com(u("Participantes"), u("RH"))
            .com(u("Discritivo"), u("Conversa"))
            .cria();
    };
    // The later interview is inserted first. Taking the last row stored instead of the highest
    // date would give 1 March.
    entrevista(bia, QDate(2026, 4, 15));
    entrevista(bia, QDate(2026, 3, 1));
    // The stranger in the second company gets one of each fact: an employment, an analysis, an
    // interview and an application. Any part of the reading that forgets the company would let
    // them in.
    const int outra = int(testdata::empresa(c()).nome(u("Outra")).cria());
    const int estranho = int(testdata::pessoa(c(), outra).nome(u("Outro Alguém")).cria());
    testdata::vinculo(c(), outra, estranho).cria();
    testdata::analise(c(), outra, estranho).fatores(u("1"), u("1"), u("1"), u("1")).cria();
    entrevista(estranho, QDate(2026, 5, 1));
    const int crOutra = int(testdata::linha(c(), u("CriterioAvaliacao"))
                                .com(u("EmpresaID"), outra)
                                .com(u("Titulo"), u("Alheio"))
                                .com(u("Habilidades"), 50)
                                .com(u("Experiencias"), 50)
                                .cria());
    aplicacao(crOutra, estranho, 90.0);

    const FatosGestao f = leFatosGestao(c(), empresa);
    // Ex is included although the employment ended: this set means ever admitted, wider than the
    // list's employee filter, which takes open admissions only.
    EXPECT_EQ(f.admitidos, (QSet<int>{joao, ex}));
    EXPECT_EQ(f.perfis, QSet<int>{joao});
    EXPECT_EQ(f.criterios.value(ana), (QStringList{u("Atendimento"), u("Comunicação")}));
    EXPECT_EQ(f.criterios.value(bia), QStringList{u("Comunicação")});
    EXPECT_FALSE(f.criterios.contains(joao));
    EXPECT_DOUBLE_EQ(f.rank.value(ana), 26.67);
    EXPECT_DOUBLE_EQ(f.rank.value(bia), 50.26);
    // Someone without applications has no entry at all, which differs from a mean of 0; the list
    // still shows such a person as "0 %".
    EXPECT_FALSE(f.rank.contains(joao));
    EXPECT_EQ(f.entrevistas.value(bia), QDate(2026, 4, 15));
    // Bia's is the single entry, so this line also rules out the stranger's interview, which the
    // checks below do not look at.
    EXPECT_EQ(f.entrevistas.size(), 1);
    for (const auto& ids : {f.admitidos, f.perfis}) EXPECT_FALSE(ids.contains(estranho));
    EXPECT_FALSE(f.criterios.contains(estranho));
    EXPECT_FALSE(f.rank.contains(estranho));
}

TEST_P(GestaoTest, FiveKeystrokesGiveOneQueryAfterTheWait) {
    abre();
    // Counted after opening, so queries made while the window loads do not enter the comparison.
    const int antes = frm->consultas();
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), u("Souza"));
    // The flag is set by the first typing and cleared once the list has been read again. Meanwhile
    // the timer is running and no query has been made.
    EXPECT_TRUE(frm->cancelaCalcFields);
    EXPECT_TRUE(test::controle<QTimer>(frm, "tmrFiltro")->isActive());
    EXPECT_EQ(frm->consultas(), antes);
    // Waits for the count instead of sleeping a fixed time, so the test does not depend on the
    // exact length of the delay.
    QTRY_COMPARE_WITH_TIMEOUT(frm->consultas(), antes + 1, 3000);
    // No other search is on its way.
    (void)QTest::qWaitFor([&] { return !test::controle<QTimer>(frm, "tmrFiltro")->isActive(); }, 300);
    QCoreApplication::processEvents();
    // Counted again after the timer has come to rest: a second query arriving late would pass the
    // wait above but not this line.
    EXPECT_EQ(frm->consultas(), antes + 1);
    EXPECT_FALSE(frm->cancelaCalcFields);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("ColaboradorID")).asInteger(),
              bia);
}

// The list in the order a Portuguese reader gives the names (accents and case
// aside), and a name found as it was typed whatever its accents and case.
TEST_P(GestaoTest, NamesInPortugueseOrderAndFoundWithoutAccentsOrCase) {
    // João Alves exists too, but he is employed and not in the candidates' list, so the searches
    // for "joao" below must leave this person alone.
    const int araujo = pessoa(u("João Araújo"));
    // Inserted in no particular order, with accents and a small initial. Sorted by character
    // codes, "ana Castro" and the accented names would come after "Zeca Monteiro".
    for (const char* n : {"Zeca Monteiro", "Úrsula Vieira", "Bruno Lima", "ana Castro", "Érica Nunes", "Álvaro Dias"})
        pessoa(QString::fromUtf8(n));
    abre();
    auto* lista = test::controle<talvane::data::ClientDataSet>(frm, "cdsLista");
    // Reads the rows by index and leaves the cursor where it is, so the current record can still
    // be checked after the names have been listed.
    const auto nomes = [&] {
        QStringList r;
        const int f = lista->fieldByName(u("Nome")).index();
        for (int i = 0; i < lista->recordCount(); ++i) r << lista->valueAt(i, f).toString();
        return r;
    };
    EXPECT_EQ(nomes(), (QStringList{u("Álvaro Dias"), u("ana Castro"), u("Ana Lima"), u("Bia Souza"), u("Bruno Lima"),
                                    u("Érica Nunes"), u("João Araújo"), u("Úrsula Vieira"), u("Zeca Monteiro")}));
    QLineEdit* busca = test::controle<QLineEdit>(frm, "edtBuscar");
    for (const char* texto : {"joao", "João", "araújo", "ARAUJO"}) {
        SCOPED_TRACE(texto);
        // Taken before the box is emptied, as emptying it can itself start a search. The wait
        // below therefore asks for a new query and also for a timer at rest, so that the list read
        // belongs to the full text.
        const int antes = frm->consultas();
        QTest::keyClick(busca, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(busca, Qt::Key_Backspace);
        test::digita(busca, QString::fromUtf8(texto));
        QTRY_VERIFY_WITH_TIMEOUT(frm->consultas() > antes && !test::controle<QTimer>(frm, "tmrFiltro")->isActive(), 3000);
        QCoreApplication::processEvents();
        EXPECT_EQ(nomes(), QStringList{u("João Araújo")});
        EXPECT_EQ(lista->fieldByName(u("ColaboradorID")).asInteger(), araujo);
    }
}

TEST_P(GestaoTest, ListShowsTheMeanAsStarsAndTheCardsOfThePerson) {
    abre();
    // The list gives Ana's mean of 40 without decimals and her criterion's title once, despite two
    // applications.
    escolhe(ana);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("calcRankExibe")).asString(),
              u("40 %"));
    EXPECT_TRUE(
        test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("calcCriterioAvaliacao")).asBoolean());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("calcCriterio")).asString(),
              u("Atendimento"));
    // Bia has no application and no interview: the rank shows as zero while the date of the last
    // interview stays null.
    escolhe(bia);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("calcRankExibe")).asString(),
              u("0 %"));
    EXPECT_TRUE(
        test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("calcUltimaEntrevista")).isNull());

    // The cards belong to the current person, so Ana has to be chosen again after Bia before the
    // details are opened.
    escolhe(ana);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabCriterios"));
    const auto cards = test::controle<QScrollArea>(frm, "sbCriterios")->widget()->findChildren<TfraCriterios*>();
    // One card per criterion and not per application, since Ana's two applications share one. The
    // check also has to stop the test, because the next line reads the first card.
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(test::controle<QLabel>(cards[0], "lblRanking")->text(), u("40,00 % "));
    retrato(frm, "gestao_cards");
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    retrato(frm, "gestao_lista");
}

// The system's own user (the first run's administrator: a person with a user
// account and no employment record) is staff, not a candidate.
TEST_P(GestaoTest, TheSystemsUserIsNoCandidate) {
    const int admin = pessoa(u("Administrador"));
    // The account is what sets this person apart: without it, someone with no employment record is
    // listed as a candidate, like Ana.
    testdata::usuario(c(), empresa, admin, testdata::grupoAcesso(c(), empresa).cria()).email(u("admin@x.com")).cria();
    abre();
    // Walks the list with its cursor, which ends past the last row; no check here depends on the
    // current record afterwards.
    auto nomes = [this] {
        QStringList n;
        for (test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->first();
             !test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->eof();
             test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->next())
            n << test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("Nome")).asString();
        return n;
    };
    // João, Ex and Rui are missing for reasons of their own; the administrator must be missing
    // because of the account. "Ambos" then shows that the person is hidden by the choice and not
    // lost.
    EXPECT_EQ(nomes(), (QStringList{u("Ana Lima"), u("Bia Souza")}));
    talvane::test::clicaCaixa(frm->findChild<QRadioButton*>(u("rbAmbos")));
    EXPECT_TRUE(nomes().contains(u("Administrador")));
    talvane::test::clicaCaixa(frm->findChild<QRadioButton*>(u("rbCandidato")));
    EXPECT_FALSE(nomes().contains(u("Administrador")));
}

TEST_P(GestaoTest, HireAndRejectRefuseAnyoneEverAdmitted) {
    abre();
    // Ex appears neither among the candidates nor among the open admissions, so this choice is
    // needed before the row can be clicked.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgTipo")->button(2)); // "Ambos"
    escolhe(ex);
    // The employment has ended and the mark is still set; both refusals below depend on having
    // been admitted at some time, not on being employed now.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("calcContratado")).asBoolean());
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actContratar"));
    EXPECT_TRUE(msgs->saw(u("Impossível contratar um colaborador Admitido.")));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actRejeitarColaborador"));
    EXPECT_TRUE(msgs->saw(u("Impossível rejeitar um colaborador admitido.")));

    // A candidate: the reject dialog wants a reason, then asks, then marks the person.
    escolhe(bia);
    msgs->clear();
    // Runs in place of the dialog's own loop, while the reject command waits for its result. The
    // first click has no reason filled in and must be refused; the second one goes through.
    msgs->dialogs[u("frmRejeitarColaborador")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmRejeitarColaborador*>(d);
        talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnRejeitar"));
        EXPECT_TRUE(msgs->saw(u("Informe um motivo.")));
        digita(test::controle<QPlainTextEdit>(r, "mmoMotivo"), u("Sem experiência"));
        // The question comes up inside the next click, so its answer has to be in the queue
        // beforehand.
        msgs->answers.enqueue(true);
        talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnRejeitar"));
        // Passes on the result the dialog set for itself, so the window behind goes on only if the
        // dialog really ended with the rejection.
        return d->result();
    };
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actRejeitarColaborador"));
    EXPECT_TRUE(msgs->saw(u("Tem certeza que deseja Recusar o candidato Bia Souza ?")));
    EXPECT_TRUE(msgs->saw(u("Bia Souza rejeiado com sucesso.")));
    // Read from the table and not from the window, so it proves that the mark and the reason were
    // stored.
    EXPECT_TRUE(c().scalar(u("SELECT Rejeitado FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), bia}}).toBool());
    EXPECT_EQ(c().scalar(u("SELECT ObsRejeitado FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), bia}}).toString(),
              u("Sem experiência"));
    // The choice is still "Ambos", which leaves out the rejected, so a list read again after the
    // command no longer holds Bia.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->locate(u("ColaboradorID"), bia));

    // A candidate goes to the admission window with a new row.
    escolhe(ana);
    // The admission window is answered with Rejected, so nobody is hired; the flag just records
    // that the command got as far as opening it.
    bool abriu = false;
    msgs->dialogs[u("frmAdmissaoRescisao")] = [&](QDialog*) {
        abriu = true;
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actContratar"));
    EXPECT_TRUE(abriu);
}

// From the search field, nothing typed, Alt+C never reaches "Contratar
// Candidato" (the record's "&Cancelar", nearest, has nothing to do); the hire
// answers its own key, Alt+T.
TEST_P(GestaoTest, AltCFromTheSearchFieldNeverHires) {
    abre();
    // Focus and access keys work in the active window, so it is made active before the field is
    // given the focus.
    QApplication::setActiveWindow(frm);
    escolhe(ana);
    // A counter rather than a flag: the same handler must stay at 0 after Alt+C and reach exactly
    // 1 after Alt+T.
    int abriu = 0;
    msgs->dialogs[u("frmAdmissaoRescisao")] = [&](QDialog*) {
        ++abriu;
        return int(QDialog::Rejected);
    };
    test::controle<QLineEdit>(frm, "edtBuscar")->setFocus();
    test::teclaDeAcesso(test::controle<QLineEdit>(frm, "edtBuscar"), Qt::Key_C);
    EXPECT_EQ(abriu, 0);
    // The key must not end up as text in the search box, nor put the record into editing.
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtBuscar")->text().isEmpty());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->isEditing());
    test::teclaDeAcesso(test::controle<QLineEdit>(frm, "edtBuscar"), Qt::Key_T);
    // Also gives the zero above its weight: the handler does catch the admission window when the
    // hire is really asked for.
    EXPECT_EQ(abriu, 1);
}

// The interviews grid names the process of each interview ("Processo Seleção").
TEST_P(GestaoTest, InterviewsGridShowsTheProcessOfEachInterview) {
    // The two interviews differ in date and in having a process. The later one, with the process,
    // is expected in the first row and the one without in the second.
    testdata::linha(c(), u("ColaboradorEntrevista")).com(u("ColaboradorID"), ana).com(u("Participantes"), u("RH"))
        .com(u("Discritivo"), u("Com vaga")).com(u("Data"), QDate(2026, 2, 2)).com(u("ProcessoSelecaoID"), ps).cria();
    testdata::linha(c(), u("ColaboradorEntrevista")).com(u("ColaboradorID"), ana).com(u("Participantes"), u("RH"))
        .com(u("Discritivo"), u("Sem vaga")).com(u("Data"), QDate(2026, 2, 1)).cria();
    abre();
    escolhe(ana);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabEntrevistas"));
    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(frm, "dbgEntrevistas");
    // The column is looked up by its field, so moving columns in the grid does not break the test.
    // Without the column the header and cell checks would read a wrong index.
    const int col = g->columnOfField(u("lkProcessoSelecao"));
    ASSERT_GE(col, 0);
    EXPECT_EQ(g->model()->headerData(col, Qt::Horizontal).toString(), u("Processo Seleção"));
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->model()->index(0, col).data().toString(), u("Vaga"));
    // An interview held outside a process shows an empty cell, and its row is not dropped from the
    // grid.
    EXPECT_EQ(g->model()->index(1, col).data().toString(), QString());
    retrato(frm, "gestao_entrevistas");
}

TEST_P(GestaoTest, DeleteRefusals) {
    // The path alone brings the refusal; no such file is created here. Bia is also linked to the
    // process, yet the message expected for her is the one about the curriculum.
    c().execute(u("UPDATE Colaborador SET Curriculo = 'x/cv.pdf' WHERE ColaboradorID = :P"), {{u("P"), bia}});
    // Carla has no curriculum, so her one interview is what holds her back and brings the other
    // message.
    const int carla = pessoa(u("Carla Dias"));
    testdata::linha(c(), u("ColaboradorEntrevista")).com(u("ColaboradorID"), carla).com(u("Participantes"), u("RH"))
        .com(u("Discritivo"), u("Primeira")).com(u("Data"), QDate(2026, 2, 1)).cria();
    // Nothing refers to Davi, so he shows that the command does delete when neither reason
    // applies; without him a delete that never works would pass.
    const int davi = pessoa(u("Davi Livre"));
    abre();
    struct Caso {
        int p;
        const char* mensagem;
    };
    for (const Caso& k : {Caso{bia, "Impossível excluir um colaborador que possui curriculum vitae anexo."},
                          Caso{carla, "Não é possível excluir o colaborador, pois existem registros vinculados ao mesmo:"}}) {
        msgs->clear();
        escolhe(k.p);
        talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
        EXPECT_TRUE(msgs->saw(u(k.mensagem))) << msgs->texts().join(u(" | ")).toStdString();
        // The refusal has to leave the row in place; the message alone would not prove that.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), k.p}}), 1);
    }
    escolhe(davi);
    // Only this deletion is given a yes in advance. The two refusals above are expected before it,
    // with no answer waiting.
    msgs->answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), davi}}), 0);
}

// The window applies no access levels of its own: whoever may open it at
// levels 2 to 4 may hire, reject, delete and create; a user who may only
// consult it (level 1) is offered none of these and can change nothing.
TEST_P(GestaoTest, NoLevelOfItsOwnWithholdsNothingButConsultationWritesNothing) {
    for (int nivel : {1, 2, 3}) {
        SCOPED_TRACE(nivel);
        const bool consulta = nivel == 1;
        // A single right, tied to this window's name, carrying the level under test.
        std::vector<access::DireitoItem> itens{{37, u("actProcessoSelecaoCandidato"), u("frmColaboradoresProcessoSelecaoFinal"),
                                                QString(), QString(), u("T"), false, nivel}};
        // Set before the window is opened, so each pass builds its window under the level it
        // checks.
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
        abre();
        // With a person selected, an action that is missing cannot be explained by an empty
        // selection.
        escolhe(bia);
        EXPECT_EQ(access::podeEscrever(frm), !consulta);
        // Withheld and hidden must agree for each action: at level 1 both hold, at levels 2 and 3
        // neither does.
        for (QAction* a :
             {test::controle<QAction>(frm, "actContratar"), test::controle<QAction>(frm, "actRejeitarColaborador"),
              test::controle<QAction>(frm, "dsExcluir"), test::controle<QAction>(frm, "actNovo"),
              test::controle<QAction>(frm, "actAnexarCurriculo"), test::controle<QAction>(frm, "actAplicarCriterio"),
              test::controle<QAction>(frm, "actNovaEntrevista"), test::controle<QAction>(frm, "actExcluirEntrevista")}) {
            EXPECT_EQ(access::retido(a), consulta) << a->objectName().toStdString();
            EXPECT_EQ(a->isVisible(), !consulta) << a->objectName().toStdString();
        }
        // The actions are one barrier, the datasets another: at level 1 those tied to the database
        // are locked as well, so typing into a field changes nothing. Datasets held in memory only
        // are passed over.
        for (data::ClientDataSet* ds : frm->findChildren<data::ClientDataSet*>())
            if (!ds->inMemoryOnly()) {
                EXPECT_EQ(ds->readOnlyLocked(), consulta) << ds->objectName().toStdString();
            }
        // Deletes the window at once; the next pass opens its own under other rights, and the
        // QPointer is null if TearDown comes next.
        delete frm.data();
    }
}

TEST_P(GestaoTest, PhotoIsAJpegOfAtMost51200Bytes) {
    abre();
    escolhe(ana);
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    QTemporaryDir dir;
    // Encodes a small picture in memory in the format asked for, so the JPEG and PNG cases hold
    // the same image and differ in their encoding.
    const auto imagem = [](const char* formato) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, formato);
        return bytes;
    };
    const QString grande = u("Foto selecionada ultrapassou o limite do sistema.\rO Limite máximo é de 50KB por foto.");
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        qint64 tamanho;   // padded with zero bytes after the picture; 0 leaves it as it is
        bool gravada;
        QString mensagem;
    };
    // The limit is inclusive: 50 x 1024 = 51200 bytes are stored and one byte more is refused.
    // Both files hold the same JPEG, so size is the only difference. The PNG is small and bears a
    // .jpg name, so only its content can cause the refusal.
    const Caso casos[] = {
        {"JPEG of 51200 bytes", imagem("JPG"), 51200, true, QString()},
        {"JPEG of 51201 bytes", imagem("JPG"), 51201, false, grande},
        {"PNG under a .jpg name", imagem("PNG"), 0, false, u("não é uma foto JPEG.")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        msgs->clear();
        const QString arq = dir.filePath(QString::fromLatin1(k.nome) + u(".jpg"));
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The padding is the wanted size less the picture's own. A size of 0 would make that
        // negative, so it is held at zero and the PNG is written unpadded.
        f.write(k.conteudo + QByteArray(int(std::max<qint64>(0, k.tamanho - k.conteudo.size())), '\0'));
        // Closing writes out what is buffered; the window opens the same file by its path a moment
        // later.
        f.close();
        // Clears the photo stored by the first case, or the refused files after it would look as
        // if they had been saved.
        c().execute(u("UPDATE Colaborador SET Foto = NULL WHERE ColaboradorID = :P"), {{u("P"), ana}});
        // The double click asks for a file, and this path is the answer waiting for it.
        msgs->files.enqueue(arq);
        QTest::mouseDClick(test::controle<QLabel>(frm, "imgFoto"), Qt::LeftButton);
        const bool gravada = !c().scalar(u("SELECT Foto FROM Colaborador WHERE ColaboradorID = :P"), {{u("P"), ana}}).isNull();
        EXPECT_EQ(gravada, k.gravada);
        // Looks only at messages of the "show" kind, so other recorded kinds do not count as a
        // warning. A stored photo must bring none.
        const bool avisou = std::any_of(msgs->recorded.begin(), msgs->recorded.end(),
                                        [](const talvane::ui::RecordedMessage& m) { return m.kind == u("show"); });
        EXPECT_EQ(avisou, !k.mensagem.isEmpty());
        if (!k.mensagem.isEmpty()) {
            EXPECT_TRUE(msgs->saw(k.mensagem)) << msgs->texts().join(u(" | ")).toStdString();
        }
        // Checked only for the stored case: the photo was cleared in the table behind the window's
        // back, so the label says nothing about a refused file.
        if (k.gravada) {
            EXPECT_FALSE(test::controle<QLabel>(frm, "imgFoto")->pixmap().isNull());
        }
    }
    retrato(frm, "gestao_detalhes");
}

// A click into any document field of a new person stores the person (its
// documents need its key) and leaves the clerk where the click was: the
// details in front, the focus in that field. Nothing typed there, the next
// "Novo" writes no document row.
TEST_P(GestaoTest, ClickIntoADocumentFieldOfANewPersonStoresThePersonAndStaysInTheField) {
    abre();
    auto botao = [this](QAction* a) { return talvane::test::botaoDaAcao(frm, a); };
    // Taken before any person is created and compared after all four passes, so a blank document
    // row written by any of them would show.
    const qint64 documentos = conta(u("SELECT COUNT(*) FROM ColaboradorDocumento"));
    for (const char* campo : {"edtCPF", "edtRG", "edtOrgao", "edtEmissao"}) {
        SCOPED_TRACE(campo);
        QTest::mouseClick(botao(test::controle<QAction>(frm, "actNovo")), Qt::LeftButton);
        // The pass ends here if "Novo" did not start a new record; the typing would otherwise
        // change the person of the pass before.
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->state(),
                  talvane::data::DataSetState::Insert);
        // A name of its own per field, so the count of 1 below refers to the person of this pass.
        const QString nome = u("Nova ") + QString::fromLatin1(campo);
        test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtNome"));
        digita(test::controle<QLineEdit>(frm, "edtNome"), nome);
        auto* e = frm->findChild<QLineEdit*>(QString::fromLatin1(campo));
        ASSERT_NE(e, nullptr);
        test::clicaNoCampo(e);
        // Back in browsing: the click alone posted the person, with no "Salvar" pressed.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->state(),
                  talvane::data::DataSetState::Browse);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE Nome = :N"), {{u("N"), nome}}), 1);
        EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
        EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhe")->currentWidget(),
                  test::controle<QWidget>(frm, "tabDadosBasicos"));
        EXPECT_TRUE(e->hasFocus());
        // Storing may read or sort the list again, so the current record must still be the person
        // just typed.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->fieldByName(u("Nome")).asString(), nome);
    }
    // Leaves the fourth person, whose document field was clicked but not filled. It also starts
    // the nameless person used in the part that follows.
    QTest::mouseClick(botao(test::controle<QAction>(frm, "actNovo")), Qt::LeftButton);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorDocumento")), documentos);

    // Without a name the person cannot be stored: the clerk is told and
    // taken to the name, the new person still on screen.
    const qint64 pessoas = conta(u("SELECT COUNT(*) FROM Colaborador"));
    msgs->clear();
    test::clicaNoCampo(frm->findChild<QLineEdit*>(u("edtCPF")));
    EXPECT_TRUE(msgs->saw(u("Informe um nome para o Candidato."))) << msgs->texts().join(u(" | ")).toStdString();
    // The record stays open for typing, so nothing entered is lost and a name can still be given;
    // the count below shows that no row was written.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->state(), talvane::data::DataSetState::Insert);
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtNome")->hasFocus());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), pessoas);
}

// "Novo", a name, a click into "CPF Nro.", the digits, the tool bar's
// "Salvar": the digits are in the field as typed and stored as the person's
// one document row (the person stored by the click, the CPF by "Salvar").
TEST_P(GestaoTest, NewPersonWithACpfSavedByTheToolBar) {
    abre();
    auto botao = [this](QAction* a) { return talvane::test::botaoDaAcao(frm, a); };
    QTest::mouseClick(botao(test::controle<QAction>(frm, "actNovo")), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")->state(), talvane::data::DataSetState::Insert);
    test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtNome"));
    digita(test::controle<QLineEdit>(frm, "edtNome"), u("Nina Nova"));
    auto* cpf = frm->findChild<QLineEdit*>(u("edtCPF"));
    ASSERT_NE(cpf, nullptr);
    test::clicaNoCampo(cpf);
    ASSERT_TRUE(cpf->hasFocus());
    // The digits go in where the cursor stands, so in an empty field the click has to leave it at
    // the start.
    EXPECT_EQ(cpf->cursorPosition(), 0);
    test::teclas(cpf, u("12345678909"));
    // Punctuation is stripped before comparing, here and for the stored value, so the check is on
    // the eleven digits and their order and not on how they are formatted.
    EXPECT_EQ(QString(cpf->text()).remove(QRegularExpression(u("\\D"))), u("12345678909")) << cpf->text().toStdString();
    QTest::mouseClick(botao(test::controle<QAction>(frm, "dsSalvar")), Qt::LeftButton);
    // Fetches the new key by the name; the check that follows stops the test when no person was
    // stored.
    const int nina = int(conta(u("SELECT ColaboradorID FROM Colaborador WHERE Nome = 'Nina Nova'")));
    ASSERT_GT(nina, 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), nina}}), 1);
    const QString guardado =
        c().scalar(u("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :P"), {{u("P"), nina}}).toString();
    EXPECT_EQ(QString(guardado).remove(QRegularExpression(u("\\D"))), u("12345678909")) << guardado.toStdString();
    // "Salvar" must leave the documents neither in editing nor with unsent changes, or a later
    // save would write them again.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsCD")->isEditing());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCD")->changeCount(), 0);
}

// A new person the database refuses (a name it already holds, under a unique
// index planted here) is saved by the click into "CPF Nro."; its update-error
// box is given up with Esc, which stops the saving. The command ends there:
// that one box, no person and no document written, and the person still on
// screen with the typed name, not another person's documents in its place.
// The name corrected, "Salvar" writes the person once.
TEST_P(GestaoTest, NewPersonTheDatabaseRefusesEndsTheSaveAfterItsOneBox) {
    // Planted before the window opens. The names of the cast are all different, so the index can
    // be created, and from then on a second "Ana Lima" is refused by the database itself.
    c().execute(u("CREATE UNIQUE INDEX ColaboradorNomeUnicoTeste ON Colaborador (Nome)"));
    abre();
    auto botao = [this](QAction* a) { return talvane::test::botaoDaAcao(frm, a); };
    // Keeps key and CPF of each row, so a document that changes hands or content is noticed, which
    // a plain count would miss.
    auto documentos = [this] {
        QStringList r;
        SqlQuery q(&c(), u("SELECT ColaboradorID, CPF FROM ColaboradorDocumento ORDER BY ColaboradorID"));
        q.open();
        for (; !q.eof(); q.next()) r << q.value(u("ColaboradorID")).toString() + u(":") + q.value(u("CPF")).toString();
        return r;
    };
    const QStringList documentosAntes = documentos();
    const qint64 pessoas = conta(u("SELECT COUNT(*) FROM Colaborador"));
    int caixas = 0;
    // Esc is sent to the dialog itself, and the result it sets is handed back, so the window sees
    // a box given up and not an answer made up here.
    msgs->dialogs[u("UpdateErrorDialog")] = [&](QDialog* d) {
        ++caixas;
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    };
    msgs->clear();
    QTest::mouseClick(botao(test::controle<QAction>(frm, "actNovo")), Qt::LeftButton);
    auto* nome = test::controle<QLineEdit>(frm, "edtNome");
    test::clicaNoCampo(nome);
    digita(nome, u("Ana Lima"));
    auto* cpf = test::controle<QLineEdit>(frm, "edtCPF");
    // The person must be stored before a document field can be entered, so this click is what
    // sends the duplicate name to the database.
    test::clicaNoCampo(cpf);
    EXPECT_EQ(caixas, 1);
    // The single recorded entry is the update-error box; a second message or question after it
    // would raise the count.
    EXPECT_EQ(msgs->recorded.size(), 1) << msgs->texts().join(u(" | ")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), pessoas);
    EXPECT_EQ(nome->text(), u("Ana Lima"));
    // Ana holds the one document of the cast and has the same name; her CPF turning up here would
    // mean that the window had moved to her record.
    EXPECT_TRUE(QString(cpf->text()).remove(QRegularExpression(u("\\D"))).isEmpty()) << cpf->text().toStdString();
    EXPECT_EQ(documentos(), documentosAntes);

    test::clicaNoCampo(nome);
    test::substitui(nome, u("Ana Lima Nova"));
    QTest::mouseClick(botao(test::controle<QAction>(frm, "dsSalvar")), Qt::LeftButton);
    // Still the one box from before: the corrected name is accepted, which also shows that the
    // refused attempt left nothing behind to be sent again.
    EXPECT_EQ(caixas, 1) << msgs->texts().join(u(" | ")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE Nome = 'Ana Lima Nova'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), pessoas + 1);
    // No CPF was typed, so storing the person adds no document row.
    EXPECT_EQ(documentos(), documentosAntes);
}

// An interview typed for a person is stored when the window closes, however
// it was left: still being typed, posted by "Nova" (the next one cancelled),
// or posted by a click on another interview of the list; and however the
// window is closed ("Fechar", the title bar's button, Esc). Closing asks
// nothing: it saves.
TEST_P(GestaoTest, AnInterviewTypedIsStoredByClosingTheWindow) {
    // The older interview gives the "another interview" cases a row to click on.
    testdata::linha(c(), u("ColaboradorEntrevista"))
        .com(u("ColaboradorID"), ana)
        .com(u("Participantes"), u("RH"))
        .com(u("Discritivo"), u("Antiga"))
        .com(u("Data"), QDate(2026, 2, 2))
        .cria();
    enum class Deixa { Digitando, NovaECancelar, OutraEntrevista };
    enum class Fecha { Fechar, BarraDeTitulo, Esc };
    const struct {
        // Five of the nine possible pairs, chosen so that each way of leaving the interview and
        // each way of closing the window occurs at least once.
        const char* nome;
        Deixa deixa;
        Fecha fecha;
    } casos[] = {{"nova, cancelar, fechar", Deixa::NovaECancelar, Fecha::Fechar},
                 {"nova, cancelar, barra de título", Deixa::NovaECancelar, Fecha::BarraDeTitulo},
                 {"outra entrevista, Esc", Deixa::OutraEntrevista, Fecha::Esc},
                 {"outra entrevista, fechar", Deixa::OutraEntrevista, Fecha::Fechar},
                 {"digitando, fechar", Deixa::Digitando, Fecha::Fechar}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // The passes share one database and their interviews stay there, so the case's name in the
        // text keeps the count of 1 to its own row.
        const QString participantes = u("Banca ") + QString::fromUtf8(k.nome);
        abre();
        auto botao = [this](const char* acao) {
            return talvane::test::botaoDaAcao(frm, test::controle<QAction>(frm, acao));
        };
        escolhe(ana);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabEntrevistas"));
        msgs->clear();
        QTest::mouseClick(botao("actNovaEntrevista"), Qt::LeftButton);
        auto* edtParticipantes = test::controle<QLineEdit>(frm, "edtParticipantes");
        test::clicaNoCampo(edtParticipantes);
        digita(edtParticipantes, participantes);
        test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtDiscritivo"));
        digita(test::controle<QLineEdit>(frm, "edtDiscritivo"), u("Primeira conversa"));
        ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(frm, "dbgEntrevistas");
        switch (k.deixa) {
        case Deixa::Digitando: break;
        case Deixa::NovaECancelar:
            // The second "Nova" posts the interview just typed and starts a blank one; the cancel
            // that follows may drop only the blank one.
            QTest::mouseClick(botao("actNovaEntrevista"), Qt::LeftButton);
            QTest::mouseClick(botao("actCancelarEntrevista"), Qt::LeftButton);
            break;
        // Moving to another row posts the record being typed. The test stops if the row cannot be
        // clicked, since the case would then not be what its name says.
        case Deixa::OutraEntrevista: ASSERT_TRUE(talvane::test::clicaRegistro(g, u("Discritivo"), u("Antiga"))); break;
        }
        // The list shows the interview typed.
        EXPECT_TRUE(talvane::test::celulaDoRegistro(g, u("Participantes"), participantes).isValid());
        switch (k.fecha) {
        case Fecha::Fechar: QTest::mouseClick(botao("actFechar"), Qt::LeftButton); break;
        case Fecha::BarraDeTitulo: frm->close(); break;
        // Sent to the widget that has the focus, as a real key press would be, so the field or
        // grid in front has to let it through to the window.
        case Fecha::Esc: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
        }
        EXPECT_FALSE(frm->isVisible());
        // Nothing recorded means that no question and no warning came up between "Nova" and the
        // closed window.
        EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
        // Exactly one row: zero would be a lost interview, two an interview sent again by the
        // closing.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorEntrevista WHERE ColaboradorID = :P AND Participantes = :N "
                          "AND Discritivo = 'Primeira conversa'"),
                        {{u("P"), ana}, {u("N"), participantes}}),
                  1);
        delete frm.data();
    }
}

// A name the database refuses (another person's, under a unique index
// planted here), typed over a person's or for a new one, then "Salvar"; in
// the update-error box the clerk picks "Desfazer as minhas alterações deste
// registro". The change is undone: the record leaves editing, the person
// shows the name stored (a new person is gone), and "Fechar" then closes
// without a question and writes nothing.
TEST_P(GestaoTest, UndoInTheUpdateErrorBoxUndoesTheTypedName) {
    c().execute(u("CREATE UNIQUE INDEX ColaboradorNomeUnicoTeste ON Colaborador (Nome)"));
    const qint64 pessoas = conta(u("SELECT COUNT(*) FROM Colaborador"));
    // First a change to a stored person, then a new one. The undo restores the old name in the
    // first pass and removes the record in the second.
    for (const bool nova : {false, true}) {
        SCOPED_TRACE(nova ? "nova" : "Bia");
        abre();
        auto botao = [this](const char* acao) {
            return talvane::test::botaoDaAcao(frm, test::controle<QAction>(frm, acao));
        };
        int caixas = 0;
        msgs->dialogs[u("UpdateErrorDialog")] = [&](QDialog* d) {
            ++caixas;
            // The choice is made among the details, which are opened only if hidden. isHidden
            // looks at the panel's own state, so it answers correctly even when the dialog itself
            // is not on screen.
            if (d->findChild<QWidget*>(u("pnlDetalhes"))->isHidden())
                QTest::mouseClick(d->findChild<QPushButton*>(u("btnDetalhes")), Qt::LeftButton);
            talvane::test::marca(d->findChild<QRadioButton*>(u("rbCancelar")));
            return int(QDialog::Accepted);
        };
        auto* nome = test::controle<QLineEdit>(frm, "edtNome");
        if (nova) {
            QTest::mouseClick(botao("actNovo"), Qt::LeftButton);
            test::clicaNoCampo(nome);
            digita(nome, u("Ana Lima"));
        } else {
            escolhe(bia);
            // The name field lies on the details tab, which has to be in front before it can be
            // clicked; after "Novo" the field is already within reach.
            clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
            test::clicaNoCampo(nome);
            test::substitui(nome, u("Ana Lima"));
        }
        QTest::mouseClick(botao("dsSalvar"), Qt::LeftButton);
        EXPECT_EQ(caixas, 1);
        auto* ds = test::controle<talvane::data::ClientDataSet>(frm, "cdsLista");
        EXPECT_FALSE(ds->isEditing());
        // No change may be left waiting: one that survived the undo would be sent again, or asked
        // about, when the window closes.
        EXPECT_EQ(ds->changeCount(), 0);
        if (!nova) {
            EXPECT_EQ(nome->text(), u("Bia Souza"));
        }
        msgs->clear();
        QTest::mouseClick(botao("actFechar"), Qt::LeftButton);
        EXPECT_FALSE(frm->isVisible());
        EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
        // Holds in both passes, since the refused new person must not have been written either by
        // "Salvar" or by the closing.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), pessoas);
        EXPECT_EQ(
            conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P AND Nome = 'Bia Souza'"), {{u("P"), bia}}),
            1);
        delete frm.data();
    }
}


// A text pasted into the name or the nickname past the column's 250
// characters is refused by the field's name as it arrives, never cut: the
// field keeps what was typed before the paste, nothing of the paste is
// stored, and "Salvar" stores the person as typed.
TEST_P(GestaoTest, ANamePastedPastItsColumnIsRefusedByNameNotCut) {
    abre();
    auto botao = [this](QAction* a) { return talvane::test::botaoDaAcao(frm, a); };
    QString longo;
    while (longo.size() < 5000) longo += u("Maria da Silva ");
    // The loop adds 15 characters a time and stops at 334 x 15 = 5010; the cut leaves a round 5000
    // for the message's figure.
    longo.truncate(5000);
    // Pairs each field with its column and with the label the message must use, so the clerk is
    // told which field refused the text.
    const struct {
        const char* campo;
        const char* coluna;
        QString rotulo;
        QString digitado;
    } casos[] = {
        {"edtNome", "Nome", u("Nome"), u("Nina Colada")},
        {"edtApelido", "Apelido", u("Apelido"), u("Nina")},
    };
    // Pressed once for both fields: the name and the nickname belong to the same person, saved
    // together at the end.
    QTest::mouseClick(botao(test::controle<QAction>(frm, "actNovo")), Qt::LeftButton);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        auto* e = test::controle<QLineEdit>(frm, caso.campo);
        test::clicaNoCampo(e);
        digita(e, caso.digitado);
        msgs->clear();
        QGuiApplication::clipboard()->setText(longo);
        // Moves the cursor to the end without selecting, so the paste is added to the typed text
        // instead of replacing it; the length in the message depends on that.
        e->end(false);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        // The figure is the length the text would have had: 5000 + 11 for "Nina Colada", 5000 + 4
        // for "Nina", written with a thousands separator. Comparing the whole list also rules out
        // a second message.
        EXPECT_EQ(msgs->texts(),
                  QStringList{u("Campo %1: o texto tem %2 caracteres e o campo guarda no máximo 250; o campo "
                                "ficou como estava.")
                                  .arg(caso.rotulo, talvane::fmt::formatFloat(u("#,##0"), 5000.0 + caso.digitado.size()))});
        EXPECT_EQ(e->text(), caso.digitado);
        // The record is checked besides the field on screen: the refused text must not have
        // reached the dataset that "Salvar" sends.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLista")
                      ->fieldByName(QString::fromLatin1(caso.coluna))
                      .asString(),
                  caso.digitado);
    }
    QTest::mouseClick(botao(test::controle<QAction>(frm, "dsSalvar")), Qt::LeftButton);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE Nome = 'Nina Colada' AND Apelido = 'Nina'")), 1)
        << msgs->texts().join(u(" | ")).toStdString();
    // Looks at the whole table, so a cut or overlong text stored under any person would be found.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE LENGTH(Nome) > 250 OR LENGTH(Apelido) > 250")), 0);
}

// Runs each test of this fixture once per engine, so the queries, the sorting and the unique-index
// refusals are checked on all those in testEngines().
INSTANTIATE_TEST_SUITE_P(Engines, GestaoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

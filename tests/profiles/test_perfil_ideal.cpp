// Ideal profiles of functions: the list by status, the review with its
// refusals and its one update (also when someone reviewed meanwhile), the
// factor classes as the review shows them, and the windows driven through
// their widgets: the list, the review, the factor description and the option
// report with its printed form.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/report/document.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/perfilideal/leitorRtf.h"
#include "profiles/perfilideal/udmPerfilIdealFuncao.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncao.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheCliente.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheFator.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::SignedInCompanyTest;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// Exercises the ideal profile review against a real database: rows are seeded, a data module or
// window acts on them, and the result is judged by reading the table again or by what the widgets
// show. Nested dialogs are answered by handlers registered under the dialog's name, so a handler
// has to be in place before the click that opens its dialog. The seeded family, user and analyst
// are shared by the profile tests, and the signed-in session carries that user as the reviewer.
// The tests of the rich text reader and of the printed layout need no database and run on
// in-memory documents.
class PerfilIdeal : public SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = int(testdata::familia(c(), empresa).nome(u("Comercial")).cria());
        const qint64 grupo = testdata::grupoAcesso(c(), empresa).cria();
        const qint64 pessoa = testdata::pessoa(c(), empresa).nome(u("Revisora")).cria();
        usuario = int(testdata::usuario(c(), empresa, pessoa, grupo).email(u("r@x.com")).cria());
        dm->sessao.UsuarioID = usuario;
        analista = int(testdata::linha(c(), u("AnalistaVorstico")).com(u("Nome"), u("Analista Um")).cria());
        c().close();
    }
    // Zero for `fam` or `emp` selects the fixture's own family or company. A function of another
    // company should be given a family of that company too, as `perfil` does.
    int funcao(const char* nome, int fam = 0, qint64 emp = 0) {
        return int(testdata::funcao(c(), emp ? emp : empresa, fam ? fam : familia).nome(u(nome)).cria());
    }
    // A profile of a new function; `estado` 0 open, 1 approved, 2 rejected, 3 not released.
    int perfil(const char* nomeFuncao, int estado, const QStringList& classes = {}, qint64 emp = 0) {
        // The fixture's family belongs to `empresa`, so a profile for another company first gets a
        // new family there. Otherwise the row would mix two companies and the tests on company
        // separation would prove little.
        int fam = familia;
        if (emp && emp != empresa) fam = int(testdata::familia(c(), emp).cria());
        auto p = testdata::perfilIdeal(c(), emp ? emp : empresa, fam, funcao(nomeFuncao, fam, emp))
                     .com(u("AnalistaVorsticoID"), analista)
                     .com(u("ObsParaCliente"), u("Nota de ") + u(nomeFuncao));
        // An empty list leaves the classes at the builder's defaults. A test that cares about
        // classes passes eight entries, two for each of the four factors.
        if (!classes.isEmpty()) p.classes(classes);
        // State 0 matches none of these three conditions, so an open profile is simply what the
        // builder creates when nothing is set.
        if (estado == 1) p.revisado(true);
        if (estado == 2) p.revisado(false);
        if (estado == 3) p.liberado(false);
        const int id = int(p.cria());
        c().close();
        return id;
    }
    // Runs its own query instead of asking the module under test, so the values are those stored
    // in the table and not those still held in a module's dataset.
    QVariantMap linha(int perfilID) {
        data::SqlQuery q(&c(), u("SELECT ValidadoCliente, AprovadoCliente, UsuarioIDValidado, ValidadoNaData, "
                                 "ObsAprovadoCliente FROM AreaAtividadePerfilIdeal WHERE AreaAtividadePerfilIdealID = :I"));
        q.bind(u("I"), perfilID);
        q.open();
        QVariantMap m;
        for (const char* col : {"ValidadoCliente", "AprovadoCliente", "UsuarioIDValidado", "ValidadoNaData", "ObsAprovadoCliente"})
            m[u(col)] = q.value(u(col));
        c().close();
        return m;
    }
    // Walks the module's own dataset from first to last, so the result keeps the list's order. It
    // also moves the cursor: afterwards the dataset is past its last row, and a caller reading a
    // field must not count on being at the first one.
    QStringList areas(TdmPerfilIdealFuncao& d) {
        QStringList r;
        auto* ds = d.cdsAreaAtividadePerfilIdeal;
        for (ds->first(); !ds->eof(); ds->next()) r << ds->fieldByName(u("Area")).asString();
        return r;
    }

    // Filled by `SetUp`. The builders return 64-bit keys, which are narrowed to int here because
    // that is what the session and the modules are given.
    int familia = 0, usuario = 0, analista = 0;
};

TEST_P(PerfilIdeal, ListByStatusFallsBackToApprovedWhenNothingIsOpen) {
    perfil("Aprovada", 1);
    perfil("Reprovada", 2);
    perfil("Fechada", 3);
    perfil("Outra empresa", 0, {}, outra);
    {
        // The inner block ends this module before the open profiles are added, so the second half
        // starts with a fresh one that has to choose its status again.
        TdmPerfilIdealFuncao d(dm->sessao);
        // An open profile does exist, but in the other company. It must neither stop the fallback
        // to approved nor appear in the list.
        EXPECT_EQ(d.abre(), StatusPerfilIdeal::Aprovados);
        EXPECT_EQ(areas(d), QStringList{u("Aprovada")});
        d.filtra(StatusPerfilIdeal::Reprovados);
        EXPECT_EQ(areas(d), QStringList{u("Reprovada")});
        // The fallback belongs to `abre` alone. Choosing the open status explicitly on an empty
        // set shows zero rows and does not jump to approved.
        d.filtra(StatusPerfilIdeal::Abertos);
        EXPECT_EQ(d.quantos(), 0);
    }
    // B is created before A, so the expected order A, B can come from sorting by name but not from
    // insertion order.
    perfil("Aberta B", 0);
    perfil("Aberta A", 0);
    TdmPerfilIdealFuncao d(dm->sessao);
    EXPECT_EQ(d.abre(), StatusPerfilIdeal::Abertos);
    EXPECT_EQ(areas(d), (QStringList{u("Aberta A"), u("Aberta B")}));
    // Reading after `areas` has moved the cursor works here because both rows have the same
    // analyst.
    EXPECT_EQ(d.cdsAreaAtividadePerfilIdeal->fieldByName(u("Nome")).asString(), u("Analista Um"));
}

TEST_P(PerfilIdeal, ReviewRefusalsAndTheOneUpdate) {
    const int p = perfil("Vendedor", 0);
    TdmPerfilIdealFuncaoRevisao d(dm->sessao);
    QStringList recusas;
    // Joins title, field and text with bars. A refusal that points at no field therefore shows two
    // bars in a row, as in "Atenção||", while one about the remark names `ObsAprovadoCliente`
    // between them.
    d.aoRecusar = [&recusas](const data::Recusa& r) { recusas << r.titulo + u("|") + r.campo + u("|") + r.texto; };
    ASSERT_TRUE(d.abre(p));
    EXPECT_FALSE(d.revisado());

    // A refused save first reports through `aoRecusar` and then throws Abort. The missing choice
    // is reported even though a remark was given.
    EXPECT_THROW(d.salva(Aprovacao::Nenhuma, u("tanto faz")), data::Abort);
    // Spaces and a line break count as no remark, so the check has to trim before testing for
    // empty.
    EXPECT_THROW(d.salva(Aprovacao::Incompativel, u("   \n ")), data::Abort);
    EXPECT_EQ(recusas, (QStringList{u("Atenção||") + u(perfilideal::kSemAprovacao),
                                    u("Atenção|ObsAprovadoCliente|") + u(perfilideal::kObservacaoObrigatoria)}));
    // After both refusals the row must still be unreviewed, which shows that nothing was written
    // before the checks ran.
    EXPECT_FALSE(linha(p)[u("ValidadoCliente")].toBool());

    // Double quotes, an apostrophe, a semicolon and accents must come back unchanged, so the text
    // has to travel as a value and not be pasted into the SQL.
    const QString obs = u("Não \"combina\" com o cargo; d'água");
    d.salva(Aprovacao::Incompativel, obs);
    const QVariantMap m = linha(p);
    EXPECT_TRUE(m[u("ValidadoCliente")].toBool());
    EXPECT_FALSE(m[u("AprovadoCliente")].toBool());
    EXPECT_EQ(m[u("UsuarioIDValidado")].toInt(), usuario);
    EXPECT_TRUE(m[u("ValidadoNaData")].toDateTime().isValid());
    EXPECT_EQ(m[u("ObsAprovadoCliente")].toString(), obs);

    // Agreeing needs no remark.
    const int q = perfil("Gerente", 0);
    // The same module is opened again on another profile, so nothing from the first review may
    // carry over into this one.
    ASSERT_TRUE(d.abre(q));
    d.salva(Aprovacao::DeAcordo, QString());
    EXPECT_TRUE(linha(q)[u("AprovadoCliente")].toBool());
    EXPECT_TRUE(linha(q)[u("ValidadoCliente")].toBool());
}

TEST_P(PerfilIdeal, StaleReviewAndAnotherCompanysProfileAreRefusedAndLeftAsTheyAre) {
    const int p = perfil("Vendedor", 0);
    // Both modules load the profile while it is still unreviewed. After the first one saves, the
    // second holds outdated data, and only a check against the table at saving time can notice it.
    TdmPerfilIdealFuncaoRevisao primeiro(dm->sessao), segundo(dm->sessao);
    QStringList recusas;
    segundo.aoRecusar = [&recusas](const data::Recusa& r) { recusas << r.texto; };
    ASSERT_TRUE(primeiro.abre(p));
    ASSERT_TRUE(segundo.abre(p));
    primeiro.salva(Aprovacao::DeAcordo, u("primeira revisão"));
    EXPECT_THROW(segundo.salva(Aprovacao::Incompativel, u("segunda revisão")), data::Abort);
    EXPECT_EQ(recusas, QStringList{u(perfilideal::kJaRevisado)});
    // The first review must survive whole: its remark and its approval both stay, although the
    // second save asked for the opposite.
    EXPECT_EQ(linha(p)[u("ObsAprovadoCliente")].toString(), u("primeira revisão"));
    EXPECT_TRUE(linha(p)[u("AprovadoCliente")].toBool());

    const int alheio = perfil("Alheia", 0, {}, outra);
    // A profile of another company looks as if it did not exist. Saving after the failed open also
    // aborts, so the module must not keep the key it was refused, nor the one it had open before.
    EXPECT_FALSE(segundo.abre(alheio));
    EXPECT_THROW(segundo.salva(Aprovacao::DeAcordo, QString()), data::Abort);
    EXPECT_FALSE(linha(alheio)[u("ValidadoCliente")].toBool());
}

TEST_P(PerfilIdeal, FactorClassesAsTheReviewShowsThem) {
    // The eight classes form four pairs, plus side then minus side, one pair for each factor. Here
    // the first pair is blank and "Preferencial", so factor 0 reports side -A; the second starts
    // with "Fundamental ", so factor 1 reports +C.
    const int p = perfil("Vendedor", 0,
                         {u("  "), u("Preferencial"), u("Fundamental "), u(""), u("opcional"), u(""), u(""), u("")});
    TdmPerfilIdealFuncaoRevisao d(dm->sessao);
    ASSERT_TRUE(d.abre(p));
    const auto f = d.fatores();
    EXPECT_EQ(f[0].classe, u("Preferencial"));
    EXPECT_EQ(f[0].lado, u("-A"));
    // The medal follows the class: "Preferencial" gives silver and "Fundamental" gives gold, even
    // with the trailing space. Any other text, such as "opcional", gives no medal and no detail.
    EXPECT_EQ(f[0].medalha, FatorRevisao::Prata);
    EXPECT_EQ(f[1].lado, u("+C"));
    EXPECT_EQ(f[1].medalha, FatorRevisao::Ouro);
    EXPECT_EQ(f[2].medalha, FatorRevisao::Nenhuma);
    EXPECT_FALSE(f[2].detalhe());
    EXPECT_EQ(f[3].classe, QString());
    // With both sides blank the class is empty and the side falls to minus, so -R here does not
    // mean that a class was found on that side.
    EXPECT_EQ(f[3].lado, u("-R"));
    EXPECT_FALSE(f[3].detalhe());
}

TEST_P(PerfilIdeal, ListWindowReviewsThroughTheReviewWindowAndViewsReadOnly) {
    perfil("Aprovada", 1);
    const int p = perfil("Aberta", 0, {u("Fundamental"), u(""), u(""), u("Preferencial"), u(""), u(""), u(""), u("")});
    // Option 2 is stored before option 1, so finding "opção - 1" in the first record later shows
    // that the grid sorts by option number.
    testdata::opcaoPerfil(c(), p, 2).fatores(1, 2, 3, 4).cria();
    testdata::opcaoPerfil(c(), p, 1).fatores(-1, 2, 3, 4).cria();
    // Gives the -C description recognisable texts. The profile has its C class on the minus side,
    // so showing the +C row by mistake would fail the comparison further on.
    c().execute(u("UPDATE FatorPIF SET NomeFator = 'Ação', Resumo = 'Resumo de -C', Descritivo = 'Descreve -C' "
                  "WHERE Fator = '-C'"));
    c().close();
    ui::ScriptedMessages msgs;
    int revisoes = 0;
    // This handler plays the user inside the review window. It runs while the window is open, and
    // it registers the handlers of the dialogs nested below it just before the clicks that open
    // them.
    msgs.dialogs[u("frmPerfilIdealFuncaoDetalheCliente")] = [&](QDialog* janela) {
        ++revisoes;
        auto* w = static_cast<TfrmPerfilIdealFuncaoDetalheCliente*>(janela);
        EXPECT_EQ(w->windowTitle(), u("Detalhes"));
        EXPECT_EQ(test::controle<QLineEdit>(w, "edtArea")->text(), u("Aberta"));
        EXPECT_EQ(test::controle<QLabel>(w, "lblClasseA")->text(), u("Fundamental"));
        EXPECT_EQ(test::controle<QLabel>(w, "imgFatorA")->toolTip(), u("Fator Fundamental"));
        EXPECT_EQ(test::controle<QLabel>(w, "imgFatorC")->toolTip(), u("Fator Preferencial"));
        // Factor E has blanks on both sides, so there is no description to open and its button
        // stays off.
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnDetalheFatorE")->isEnabled());
        EXPECT_TRUE(test::controle<QPushButton>(w, "btnGerarRelatorioCHR")->isEnabled());
        // The function's competence sheet.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u("chr.pdf"));
        // The queued name answers the coming request for a file, so it must be in the queue before
        // the report button is pressed.
        msgs.files.enqueue(pdf);
        msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
            static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorioCHR"), Qt::LeftButton);
        EXPECT_FALSE(msgs.saw(u("Necessário selecionar uma função."))) << msgs.texts().join(u("|")).toStdString();
        EXPECT_TRUE(QFileInfo(pdf).size() > 0) << msgs.texts().join(u("|")).toStdString();
        EXPECT_EQ(test::controle<talvane::ui::DBGrid>(w, "dbgOpcoes")->dataSet()->recordCount(), 2);
        EXPECT_EQ(test::controle<talvane::ui::DBGrid>(w, "dbgOpcoes")->dataSet()->fieldByName(u("calcOpcao")).asString(),
                  u("Perfil ideal opção - 1"));
        // The factor description of side -C.
        msgs.dialogs[u("frmPerfilIdealFuncaoDetalheFator")] = [](QDialog* f) {
            // The title carries the letter without its sign, whereas the two texts are those
            // written for -C. Together they show that the side was resolved before the description
            // was read.
            auto* d = static_cast<TfrmPerfilIdealFuncaoDetalheFator*>(f);
            EXPECT_EQ(d->windowTitle(), u("Detalhes do Fator C"));
            EXPECT_EQ(test::controle<QLabel>(d, "lblFator")->text(), u("Comunicação    (Preferencial)"));
            EXPECT_EQ(test::controle<QPlainTextEdit>(d, "memResumo")->toPlainText(), u("Resumo de -C"));
            EXPECT_EQ(test::controle<QPlainTextEdit>(d, "memDescritivo")->toPlainText(), u("Descreve -C"));
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(test::controle<QPushButton>(w, "btnDetalheFatorC"), Qt::LeftButton);
        // Rejecting with blanks only is refused; with a reason it is saved.
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
        // The first press of save comes before any choice, so the missing approval is what gets
        // reported and the remark is not yet an issue.
        EXPECT_TRUE(msgs.saw(u("Para salvar é necessário uma Aprovação.")));
        talvane::test::clicaCaixa(test::controle<QRadioButton>(w, "rbIncompativel"));
        EXPECT_EQ(test::controle<QLabel>(w, "imgAprovacao")->toolTip(), u("Não está de acordo com o mapeamento"));
        // These three spaces stay in the field after the refusal, and the later typing is added
        // behind them. That is why the stored remark is expected to begin with three spaces:
        // blanks are trimmed for the check, not for the saving.
        QTest::keyClicks(test::controle<QPlainTextEdit>(w, "memObsAprovadoCliente"), u("   "));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
        EXPECT_TRUE(msgs.saw(u("O Campo observação é obrigatorio")));
        // A widget can hold the focus only in an active window, and some platforms used for tests
        // never activate one. The second condition lets the check pass there.
        EXPECT_TRUE(test::controle<QPlainTextEdit>(w, "memObsAprovadoCliente")->hasFocus() || !w->isActiveWindow());
        EXPECT_TRUE(w->isVisible());
        QTest::keyClicks(test::controle<QPlainTextEdit>(w, "memObsAprovadoCliente"), u("perfil tecnico demais"));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
        // The successful save has already ended the dialog with its own result, which is handed on
        // unchanged so that the list window reacts as it would to a real user.
        return w->result();
    };

    auto* janela = new TfrmPerfilIdealFuncao(dm->sessao);
    janela->show();
    EXPECT_EQ(test::controle<QComboBox>(janela, "cmbStatus")->currentText(), u("Abertos"));
    EXPECT_TRUE(test::controle<QAction>(janela, "actConfirmar")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(janela, "actVisualizar")->isEnabled());
    talvane::test::aperta(janela, test::controle<QAction>(janela, "actConfirmar"));
    // Everything expected inside the handler counts only if the handler ran. The counter shows
    // that the review window opened exactly once.
    EXPECT_EQ(revisoes, 1);
    EXPECT_EQ(linha(p)[u("ObsAprovadoCliente")].toString(), u("   perfil tecnico demais"));
    EXPECT_FALSE(linha(p)[u("AprovadoCliente")].toBool());
    // Nothing open any more: confirm goes off with the empty list.
    EXPECT_EQ(test::controle<talvane::TdmPerfilIdealFuncao>(janela, "dmPerfilIdealFuncao")->quantos(), 0);
    EXPECT_FALSE(test::controle<QAction>(janela, "actConfirmar")->isEnabled());

    // Rejected profiles are viewed read only with a double click.
    talvane::test::escolheNaLista(test::controle<QComboBox>(janela, "cmbStatus"),
                                  test::controle<QComboBox>(janela, "cmbStatus")->itemText(2));
    EXPECT_TRUE(test::controle<QAction>(janela, "actVisualizar")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(janela, "actConfirmar")->isEnabled());
    bool visto = false;
    // Replaces the earlier handler under the same name, so the window now opened for viewing is
    // met by these read-only checks and not by another review.
    msgs.dialogs[u("frmPerfilIdealFuncaoDetalheCliente")] = [&](QDialog* jv) {
        auto* w = static_cast<TfrmPerfilIdealFuncaoDetalheCliente*>(jv);
        visto = true;
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnSalvar")->isEnabled());
        EXPECT_EQ(test::controle<QPushButton>(w, "btnCancelar")->text(), u("&Fechar"));
        EXPECT_TRUE(test::controle<QRadioButton>(w, "rbIncompativel")->isChecked());
        EXPECT_FALSE(test::controle<QRadioButton>(w, "rbIncompativel")->isEnabled());
        EXPECT_TRUE(test::controle<QPlainTextEdit>(w, "memObsAprovadoCliente")->isReadOnly());
        EXPECT_EQ(test::controle<QPlainTextEdit>(w, "memObsAprovadoCliente")->toPlainText(), u("   perfil tecnico demais"));
        return int(QDialog::Rejected);
    };
    // The profile rejected above is the only one with that status, so the first row is certain to
    // be it.
    talvane::test::duploClique(test::controle<talvane::ui::DBGrid>(janela, "dbgPerfil"),
                               test::controle<talvane::ui::DBGrid>(janela, "dbgPerfil")->model()->index(0, 0));
    EXPECT_TRUE(visto);
    janela->close();
}

TEST_P(PerfilIdeal, ListWindowOpensOnApprovedWithConfirmDisabled) {
    perfil("Aprovada", 1);
    ui::ScriptedMessages msgs;
    auto* janela = new TfrmPerfilIdealFuncao(dm->sessao);
    janela->show();
    EXPECT_EQ(test::controle<QComboBox>(janela, "cmbStatus")->currentText(), u("Aprovados"));
    EXPECT_FALSE(test::controle<QAction>(janela, "actConfirmar")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(janela, "actVisualizar")->isEnabled());
    janela->close();
}

TEST_P(PerfilIdeal, ConsultationLevelWithholdsTheReviewButNotTheView) {
    // One open and one approved profile let the window start on the open status, where confirming
    // would normally be enabled. Its absence then comes from the access level and not from an
    // empty list.
    perfil("Aberta", 0);
    perfil("Aprovada", 1);
    access::DireitoItem janela;
    janela.ItemID = 12;
    janela.Nome = u("actPerfilIdealFuncao");
    janela.FormularioPai = u("frmPerfilIdealFuncao");
    janela.TipoSys = u("T");
    janela.NivelAcesso = 1;
    // The rights are replaced before the window is created, because the window takes its level
    // from the session it is given.
    dm->sessao.direitos = access::DireitosAcesso({janela});
    ui::ScriptedMessages msgs;
    auto* w = new TfrmPerfilIdealFuncao(dm->sessao);
    w->show();
    EXPECT_FALSE(test::controle<QAction>(w, "actConfirmar")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(w, "actConfirmar")->isEnabled());
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbStatus"),
                                  test::controle<QComboBox>(w, "cmbStatus")->itemText(1));
    EXPECT_TRUE(test::controle<QAction>(w, "actVisualizar")->isEnabled());
    // Going to approved and back makes the window work out its actions again. That update must not
    // switch confirm back on for a user whose level withholds it.
    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cmbStatus"),
                                  test::controle<QComboBox>(w, "cmbStatus")->itemText(0));
    EXPECT_FALSE(test::controle<QAction>(w, "actConfirmar")->isEnabled());
    // Withheld, its button cannot be pressed.
    if (QAbstractButton* b = talvane::test::botaoQueAperta(w, test::controle<QAction>(w, "actConfirmar"));
        b && talvane::test::alcancavel(b))
        talvane::test::clicaBotao(b);
    EXPECT_FALSE(msgs.saw(u("Detalhes")));
    // Checks that nothing at all was recorded, so the press attempted above neither opened the
    // review nor raised a message.
    EXPECT_TRUE(msgs.recorded.isEmpty());
    w->close();
}

// Runs each parameterised profile test once per engine returned by `testEngines`, so the SQL
// behind it has to give the same results on each of them.
INSTANTIATE_TEST_SUITE_P(Engines, PerfilIdeal, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

// ---- The option report -------------------------------------------------------------

const char* const kRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1 Tahoma;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
    "{\\*\\generator Msftedit 5.41;}\\viewkind4\\uc1\\pard\\qc\\b\\fs28 Perfil Ideal\\b0\\fs20\\par"
    "\\pard A\\'e7\\'e3o \\i forte\\i0 , \\ul comunica\\'e7\\'e3o\\ulnone\\tab e \\cf1 risco\\cf0 .\\par\n"
    "Unicode: \\u8364? euro\\line {\\pict\\wmetafile8 0a0b0c} fim \\{chaves\\}\\par}";

TEST(LeitorRtf, FormatsEscapesAndSkippedGroups) {
    QTextDocument doc;
    profiles::carregaRichText(doc, u(kRtf));
    // Three \par marks close three paragraphs and leave an empty fourth block after the last one.
    // The \line is a break within a block, and the raw newline in the source adds none.
    EXPECT_EQ(doc.blockCount(), 4);
    const QTextBlock titulo = doc.begin();
    EXPECT_EQ(titulo.text(), u("Perfil Ideal"));
    EXPECT_TRUE(titulo.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(titulo.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    // RTF gives font sizes in half points, so \fs28 has to become 14.
    EXPECT_EQ(titulo.begin().fragment().charFormat().fontPointSize(), 14);
    const QTextBlock segundo = titulo.next();
    EXPECT_EQ(segundo.text(), u("Ação forte, comunicação\te risco."));
    bool italico = false, sublinhado = false, vermelho = false;
    // Fragments break where the character format changes. Finding a fragment that is exactly
    // "forte" therefore shows both that italics were applied and that they stop at the end of the
    // word. A missing fragment leaves its flag false and fails the test.
    for (auto it = segundo.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.text() == u("forte")) italico = f.charFormat().fontItalic();
        if (f.text() == u("comunicação")) sublinhado = f.charFormat().fontUnderline();
        // The colour table opens with an empty entry, which is index 0, the default colour. Index
        // 1 used by \cf1 is thus the red one.
        if (f.text() == u("risco")) vermelho = f.charFormat().foreground().color() == QColor(255, 0, 0);
    }
    EXPECT_TRUE(italico);
    EXPECT_TRUE(sublinhado);
    EXPECT_TRUE(vermelho);
    EXPECT_EQ(segundo.next().text(), u("Unicode: € euro") + QChar(QChar::LineSeparator) + u(" fim {chaves}"));

    QTextDocument plano;
    // Text that does not begin as RTF is taken literally, including a later brace and backslash
    // that would look like a group.
    profiles::carregaRichText(plano, u("Texto simples\nsegunda linha {\\b não é rtf}"));
    EXPECT_EQ(plano.toPlainText(), u("Texto simples\nsegunda linha {\\b não é rtf}"));
}

TEST(RelatorioPIF, TitleAndTextWithTheirFonts) {
    QTextDocument doc;
    profiles::carregaRichText(doc, u(kRtf));
    const report::Document r = profiles::relatorioPIF(u("Função: Vendedor - Opção 1"), doc);
    ASSERT_EQ(r.pageCount(), 1);
    const QStringList t = r.pageTexts(0);
    EXPECT_EQ(t.first(), u("Função: Vendedor - Opção 1"));
    // `contains` on a list compares whole entries, so each word must have been placed on the page
    // as a text of its own.
    EXPECT_TRUE(t.contains(u("comunicação")));
    EXPECT_TRUE(t.contains(u("{chaves}")));
    EXPECT_TRUE(t.contains(u("Página 1 / 1")));
    bool negrito = false;
    // Each placed text refers to its font by index into the document's font list. The bold of the
    // RTF title has to survive into that list.
    for (const auto& p : r.placedTexts(0))
        if (p.text == u("Perfil")) negrito = r.fonts()[size_t(p.font)].bold;
    EXPECT_TRUE(negrito);
    // A long text flows onto more pages.
    QTextDocument longo;
    longo.setPlainText(QStringList(400, u("Linha de um relatório longo do perfil ideal da função.")).join(u("\n")));
    EXPECT_GT(profiles::relatorioPIF(u("T"), longo).pageCount(), 1);
}

class RelatorioOpcao : public SignedInCompanyTest {};

TEST_P(RelatorioOpcao, WindowShowsTheOptionAndPrintsItToPdf) {
    const int fam = int(testdata::familia(c(), empresa).cria());
    const int f = int(testdata::funcao(c(), empresa, fam).nome(u("Vendedor")).cria());
    const int p = int(testdata::perfilIdeal(c(), empresa, fam, f).cria());
    // The stored report is the RTF sample above, so the window and the PDF can be checked for text
    // that exists only after the RTF has been read.
    const int o = int(testdata::opcaoPerfil(c(), p, 1).fatores(1, 2, 3, 4).com(u("RelatorioPerfil"), u(kRtf)).cria());
    c().close();
    ui::ScriptedMessages msgs;
    auto* w = new TfrmPerfilIdealFuncaoDetalheRelatorio(dm->sessao, nullptr, u("Vendedor"), 1, o);
    w->show();
    EXPECT_EQ(w->windowTitle(), u("Relatorio Perfil ideal opção - 1"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblFuncao")->text(), u("Vendedor"));
    EXPECT_TRUE(test::controle<QTextBrowser>(w, "rchRelatorio")->isReadOnly());
    // Line breaks between blocks and decoded accents show that the browser received a parsed
    // document and not the raw RTF source.
    EXPECT_TRUE(test::controle<QTextBrowser>(w, "rchRelatorio")->toPlainText().startsWith(u("Perfil Ideal\nAção forte")));
    EXPECT_EQ(w->tituloCalculado(), u("Função: Vendedor - Opção 1"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("pif.pdf"));
    msgs.files.enqueue(pdf);
    msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
        static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(test::controle<QAction>(w, "actImprimir")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QTest::mouseClick(w->findChild<QPushButton*>(u("btnImprimir")), Qt::LeftButton);
    // Stops here if no file was written, since the text extraction below would have nothing to
    // read.
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess texto;
    // Needs the `pdftotext` program on the path; the dash sends the text to standard output. If
    // the program cannot start, the wait returns false and the test fails at that point.
    texto.start(u("pdftotext"), {pdf, u("-")});
    ASSERT_TRUE(texto.waitForFinished(20000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(u("Função: Vendedor - Opção 1"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(u("comunicação"))) << lido.toStdString();
    guardaArquivo(pdf, u("perfil-ideal-funcao"));
    // Another company's option is not shown.
    const int famOutra = int(testdata::familia(c(), outra).cria());
    // Builds family, function, profile and option wholly inside the other company, so its key is
    // valid and the option has a text to show.
    const int po = int(testdata::perfilIdeal(c(), outra, famOutra, int(testdata::funcao(c(), outra, famOutra).cria())).cria());
    const int oo = int(testdata::opcaoPerfil(c(), po, 1).com(u("RelatorioPerfil"), u("segredo")).cria());
    c().close();
    auto* alheio = new TfrmPerfilIdealFuncaoDetalheRelatorio(dm->sessao, nullptr, u("X"), 1, oo);
    // Opening by that key must give an empty text, so loading has to filter by the session's
    // company and not rely on the key alone.
    EXPECT_EQ(test::controle<QTextBrowser>(alheio, "rchRelatorio")->toPlainText(), QString());
    alheio->close();
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, RelatorioOpcao, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

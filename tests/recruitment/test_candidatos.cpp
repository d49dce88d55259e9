// The view of the company's web users and their profile analyses
// (TfrmCandidatos shown), with the analysis dialog and the publishing dialog,
// driven through the windows on the loopback MariaDB and FTP/HTTP stand-ins.

#include "colunas.h"
#include "controle.h"
#include "moduletest.h"
#include "testdata.h"
#include "webpeers.h"

#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "recruitment/candidatosweb/ufrmCandidatoApr.h"
#include "recruitment/candidatosweb/ufrmCandidatoAprArquivo.h"
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "recruitment/candidatosweb/aprweb.h"
#include "core/ui/comando.h"
#include "core/ui/messages.h"
#include "imagens.h"
#include "teclado.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace testdata = talvane::testdata;
using talvane::test::clicaAba;
using talvane::recruitment::TfrmCandidatoApr;
using talvane::recruitment::TfrmCandidatoAprArquivo;
using talvane::recruitment::TfrmCandidatos;
using talvane::recruitment::BancoWeb;
using talvane::recruitment::ConfigRepositorio;
using talvane::recruitment::Repositorio;
using talvane::recruitment::alternaLiberadoWeb;
using talvane::recruitment::excluiAnaliseWeb;
using talvane::recruitment::excluiArquivoWeb;
using talvane::test::BancoWebTeste;
using talvane::test::RepositorioTeste;

using talvane::test::dm;

using talvane::test::retrato;

namespace {

using talvane::test::textosDaColuna;

class CandidatosTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        TALVANE_PRECISA_BANCO_WEB();
        SignedInCompanyTest::SetUp();
        web = std::make_unique<BancoWebTeste>();
        dm->sqlConnMySQL->setSettings(web->cliente());
        if (RepositorioTeste::disponivel()) peers = std::make_unique<RepositorioTeste>();
        // The folder index a publication copies, as an installation keeps it
        // beside the program.
        const QString email = QCoreApplication::applicationDirPath() + QStringLiteral("/Email");
        QDir().mkpath(email);
        QFile indice(email + QStringLiteral("/index.php"));
        // Written only when missing, so an index that is already there keeps its content. The
        // QFile destructor closes the file at the end of SetUp.
        if (!indice.exists() && indice.open(QIODevice::WriteOnly)) indice.write("<?php // indice ?>");
    }
    void TearDown() override {
        // The window was built on dm->sessao, so it goes before the base class takes down the
        // session. If no window was opened, or a test has already deleted it, the pointer is null
        // and the delete does nothing.
        delete janela.data();
        SignedInCompanyTest::TearDown();
    }
    void sql(const QString& s) { web->root().execute(s); }
    QVariant valor(const QString& s) { return web->root().scalar(s); }
    // A web user of the signed-in company.
    int usuario(const QString& nome) { return web->usuario(nome, empresa); }
    // Inserts an analysis and returns its key. C, R and E are fixed at 20, 30 and 40, so tests
    // tell analyses apart by A, the date or the summary. The texts are placed straight into the
    // SQL, so they must not contain a single quote.
    int apr(int idUsuario, const QString& data, int a = 10, const QString& resumo = QStringLiteral("Resumo")) {
        sql(QStringLiteral("INSERT INTO apr (idUsuario, A, C, R, E, data_realizado, resumo_geral) "
                           "VALUES (%1, %2, 20, 30, 40, '%3', '%4')")
                .arg(idUsuario).arg(a).arg(data, resumo));
        // LAST_INSERT_ID() belongs to the connection that did the insert. It works here because
        // sql() and valor() both go through web->root().
        return valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    }
    // Records a file row for an analysis; idApr fills both the key column and the folder in the
    // path, since %1 appears twice. No file is created on disk, so these rows suit tests of the
    // lists and of the delete rule, not of the viewer.
    int arquivo(int idApr, const QString& tipo, int liberado) {
        sql(QStringLiteral("INSERT INTO apr_arquivo (idApr, Arquivo, Tipo, Liberado) "
                           "VALUES (%1, '/quelmarinto/RepositorioPF/web/0/%1/x.pdf', '%2', %3)")
                .arg(idApr).arg(tipo).arg(liberado));
        return valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    }
    // Opens the window and remembers it in janela for TearDown. Only the latest window is
    // remembered, so delete the current one before calling this a second time in a test.
    TfrmCandidatos* abre() {
        janela = new TfrmCandidatos(dm->sessao, nullptr);
        janela->show();
        return janela.data();
    }
    // Double-clicks the grid's row of the web user named `nome`.
    void duploClique(TfrmCandidatos* w, const QString& nome) {
        const QAbstractItemModel* m = talvane::test::controle<talvane::ui::DBGrid>(w, "dbgPadrao")->model();
        // Looks the name up in the first column as displayed. When it is absent the loop stops at
        // rowCount(), which the assertion below reports.
        int linha = 0;
        while (linha < m->rowCount() && m->index(linha, 0).data().toString() != nome) ++linha;
        // A failed ASSERT leaves only this helper; the calling test goes on, so later failures
        // there may just follow from this one.
        ASSERT_LT(linha, m->rowCount()) << nome.toStdString() << " is not listed";
        // visualRect() gives viewport coordinates, which is why the double click is sent to the
        // viewport and not to the grid. The row must be in the visible part of the grid.
        const QRect r = talvane::test::controle<talvane::ui::DBGrid>(w, "dbgPadrao")->visualRect(m->index(linha, 0));
        QTest::mouseDClick(talvane::test::controle<talvane::ui::DBGrid>(w, "dbgPadrao")->viewport(), Qt::LeftButton, {},
                           r.center());
    }

    std::unique_ptr<BancoWebTeste> web;
    std::unique_ptr<RepositorioTeste> peers;
    talvane::ui::ScriptedMessages msgs;
    // A QPointer becomes null when the window is destroyed, so deleting the window inside a test
    // and again in TearDown does not free it twice.
    QPointer<TfrmCandidatos> janela;
};

// Six web users are inserted and four must be listed, in reverse order of insertion: Bruno, Carla,
// Mariana, Ana. Davi and Elisa are left out because nothing links them to the signed-in company.
TEST_P(CandidatosTest, ListsTheCompanysWebUsersNewestFirstAndLocatesOrFilters) {
    usuario(QStringLiteral("Ana"));
    usuario(QStringLiteral("Mariana"));
    // Carla is registered under company Y, and the usuarioEmpresa row below also links her to the
    // signed-in company. She must therefore be listed although her own company is another one.
    const int compartilhada = web->usuario(QStringLiteral("Carla"), BancoWebTeste::Y);
    sql(QStringLiteral("INSERT INTO usuarioEmpresa VALUES (%1, %2)").arg(compartilhada).arg(empresa));
    web->usuario(QStringLiteral("Davi"), outra);       // another company's CV
    web->usuario(QStringLiteral("Elisa"), QVariant()); // registered through no company
    usuario(QStringLiteral("Bruno"));

    // Created hidden (the printing use), it reads nothing.
    TfrmCandidatos oculto(dm->sessao, nullptr);
    // The dataset must stay closed until the window is shown, so creating the window alone costs
    // no query.
    EXPECT_FALSE(talvane::test::controle<talvane::data::ClientDataSet>(oculto, "cdsPadrao")->active());

    TfrmCandidatos* w = abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quelmarinto Web - Candidatos"));
    EXPECT_EQ(talvane::test::controle<QTabWidget>(w, "pgcCandidatos")->tabText(0), QStringLiteral("Candidatos"));
    EXPECT_EQ(talvane::test::controle<QTabWidget>(w, "pgcCandidatos")->tabText(1), QStringLiteral("Hístorico APR"));
    EXPECT_EQ(textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao"), QStringLiteral("nome")),
              (QStringList{"Bruno", "Carla", "Mariana", "Ana"}));
    // The connection must be closed again once the list is read; browsing, locating and filtering
    // work on the rows already held in cdsPadrao.
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
    retrato(w, "candidatos-lista");

    // One search step: the mode, the text typed, the names that must remain listed and the name on
    // the current row afterwards.
    struct Caso { bool filtrar; QString texto; QStringList visiveis; QString atual; };
    // The order matters, as each step starts from the row the one before left current: "zz"
    // matches nothing, so Mariana stays current from the "MAR" step. Locating "ana" skips Mariana,
    // whose name only contains it, while filtering by "ana" keeps both and lands on Mariana, the
    // first in the list.
    const QList<Caso> casos = {
        {false, "ana", {"Bruno", "Carla", "Mariana", "Ana"}, "Ana"},       // begins with, any case
        {false, "MAR", {"Bruno", "Carla", "Mariana", "Ana"}, "Mariana"},
        {false, "zz", {"Bruno", "Carla", "Mariana", "Ana"}, "Mariana"},   // not found: stays
        {true, "ana", {"Mariana", "Ana"}, "Mariana"},                      // contains, any case
        {true, "RL", {"Carla"}, "Carla"},
        {true, "", {"Bruno", "Carla", "Mariana", "Ana"}, "Bruno"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.filtrar ? "Filtrar " : "Localizar ") + c.texto.toStdString());
        QRadioButton* rb = c.filtrar ? talvane::test::controle<QRadioButton>(w, "rbFiltrar")
                                     : talvane::test::controle<QRadioButton>(w, "rbLocalizar");
        if (!rb->isChecked()) QTest::mouseClick(rb, Qt::LeftButton);
        // The old text is selected so that typing replaces it; otherwise "MAR" would be added to
        // "ana".
        talvane::test::controle<QLineEdit>(w, "edtBuscar")->selectAll();
        // keyClicks() with an empty text sends no key at all, so an empty case has to erase the
        // selection with Backspace.
        if (c.texto.isEmpty()) QTest::keyClick(talvane::test::controle<QLineEdit>(w, "edtBuscar"), Qt::Key_Backspace);
        else QTest::keyClicks(talvane::test::controle<QLineEdit>(w, "edtBuscar"), c.texto);
        EXPECT_EQ(
            textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao"), QStringLiteral("nome")),
            c.visiveis);
        EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")
                      ->fieldByName(QStringLiteral("nome"))
                      .asString(),
                  c.atual);
    }
    // The last case left the filter mode on and the box empty, so "bru" narrows the four rows to
    // Bruno alone.
    QTest::keyClicks(talvane::test::controle<QLineEdit>(w, "edtBuscar"), QStringLiteral("bru"));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->recordCount(), 1);
    // Clearing must both empty the box and bring the four rows back.
    QTest::mouseClick(talvane::test::controle<QPushButton>(w, "btnLimparFiltro"), Qt::LeftButton);
    EXPECT_TRUE(talvane::test::controle<QLineEdit>(w, "edtBuscar")->text().isEmpty());
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->recordCount(), 4);

    // "Relatório" prints the current web user's CV.
    ASSERT_TRUE(talvane::test::clicaCelulaQueMostra(talvane::test::controle<talvane::ui::DBGrid>(w, "dbgPadrao"),
                                                    QStringLiteral("Carla")));
    // The report works on the current row, which is why Carla's cell is clicked first.
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actRelatorio"));
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().kind, QStringLiteral("dialog"));
    EXPECT_EQ(msgs.recorded.last().caption, QStringLiteral("Curriculum Vitae"));
}

// Ana has two analyses with different files, Bruno has none. The test follows the history page
// from the double click, through the change of analysis in the grid, to the state shown for a user
// with nothing recorded.
TEST_P(CandidatosTest, DoubleClickOpensTheHistoryWithTheAnalysesAndTheCurrentAnalysisFiles) {
    const int ana = usuario(QStringLiteral("Ana"));
    usuario(QStringLiteral("Bruno"));
    const int antiga = apr(ana, QStringLiteral("2020-03-01"));
    // The negative A checks that the grid shows the sign, and the later date must put this
    // analysis first.
    const int nova = apr(ana, QStringLiteral("2023-08-15"), -7);
    arquivo(nova, QStringLiteral("RC - Resumo Comportamental"), 1);
    arquivo(nova, QStringLiteral("TC - Tendência Comportamental"), 0);
    // Liberado is -1 here, neither 0 nor 1; the list must still show it as "Não", which is checked
    // once this analysis becomes current.
    arquivo(antiga, QStringLiteral("GZ - Gráfico Vórstico"), -1);

    TfrmCandidatos* w = abre();
    // The analysis and file commands are created hidden; the report is shown.
    EXPECT_TRUE(talvane::test::controle<QWidget>(w, "pnlComandosApr")->isHidden());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("spdRelatorio"))->isVisible());

    duploClique(w, QStringLiteral("Ana"));
    EXPECT_EQ(talvane::test::controle<QTabWidget>(w, "pgcCandidatos")->currentWidget(),
              talvane::test::controle<QWidget>(w, "tabHistoricoApr"));
    EXPECT_EQ(talvane::test::controle<QLabel>(w, "lblCandidato")->text(), QStringLiteral("Candidato: Ana Teste"));
    EXPECT_EQ(w->idUsuarioHistorico(), ana);
    EXPECT_TRUE(talvane::test::controle<QTabWidget>(w, "pgcApr")->isVisible());
    EXPECT_EQ(talvane::test::controle<QTabWidget>(w, "pgcApr")->tabText(0), QStringLiteral("Mapeamentos"));
    EXPECT_EQ(talvane::test::controle<QTabWidget>(w, "pgcApr")->tabText(1), QStringLiteral("Arquivos"));
    EXPECT_EQ(
        textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr"), QStringLiteral("data_realizado")),
        (QStringList{"15/08/2023", "01/03/2020"}));
    EXPECT_EQ(textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr"), QStringLiteral("A")),
              (QStringList{"-7", "10"}));
    // Only the two files of the newest analysis appear, as it is the current one: 1 reads "Sim"
    // and 0 reads "Não". The file of the older analysis must not be mixed in.
    EXPECT_EQ(textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsAprArquivo"),
                             QStringLiteral("calcLiberado")),
              (QStringList{"Sim", "Não"}));
    // The actions must be enabled even though their panel is hidden: their state follows the
    // current analysis and file, not the visibility of the buttons.
    for (QAction* a :
         {talvane::test::controle<QAction>(w, "actInserirApr"), talvane::test::controle<QAction>(w, "actEditarApr"),
          talvane::test::controle<QAction>(w, "actExcluirApr"), talvane::test::controle<QAction>(w, "actInserirArquivo"),
          talvane::test::controle<QAction>(w, "actExcluirArquivo"), talvane::test::controle<QAction>(w, "actLiberarArquivo"),
          talvane::test::controle<QAction>(w, "actVisualizarArquivo")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    retrato(w, "candidatos-historico");

    // The files follow the analysis chosen in the grid.
    talvane::test::clicaCelula(talvane::test::controle<talvane::ui::DBGrid>(w, "dbgApr"),
                               talvane::test::controle<talvane::ui::DBGrid>(w, "dbgApr")->model()->index(0, 0));
    // From row 0, Down moves to the older analysis, and the file list has to be reloaded for its
    // key.
    QTest::keyClick(talvane::test::controle<talvane::ui::DBGrid>(w, "dbgApr"), Qt::Key_Down);
    EXPECT_EQ(
        talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr")->fieldValue(QStringLiteral("idApr")).toInt(),
        antiga);
    EXPECT_EQ(textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsAprArquivo"),
                             QStringLiteral("calcLiberado")),
              QStringList{"Não"});
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());

    // A web user without analyses: no sub-pages; only a new analysis can be made.
    clicaAba(talvane::test::controle<QTabWidget>(w, "pgcCandidatos"), talvane::test::controle<QWidget>(w, "tabCandidatos"));
    // The first page had to be brought back before this, because the double click needs the grid
    // of users on screen.
    duploClique(w, QStringLiteral("Bruno"));
    EXPECT_EQ(talvane::test::controle<QLabel>(w, "lblCandidato")->text(), QStringLiteral("Candidato: Bruno Teste"));
    EXPECT_FALSE(talvane::test::controle<QTabWidget>(w, "pgcApr")->isVisible());
    EXPECT_TRUE(talvane::test::controle<QLabel>(w, "lblSemMapeamento")->isVisible());
    EXPECT_TRUE(talvane::test::controle<QAction>(w, "actInserirApr")->isEnabled());
    // These commands need a current analysis or file, so with no analysis they must be disabled,
    // and no state may be left over from Ana, whose history was open just before.
    for (QAction* a :
         {talvane::test::controle<QAction>(w, "actEditarApr"), talvane::test::controle<QAction>(w, "actExcluirApr"),
          talvane::test::controle<QAction>(w, "actInserirArquivo"), talvane::test::controle<QAction>(w, "actExcluirArquivo"),
          talvane::test::controle<QAction>(w, "actLiberarArquivo"),
          talvane::test::controle<QAction>(w, "actVisualizarArquivo")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

// The view's analysis and file commands are created hidden: no button, menu
// entry or key of them is ever shown, so no user can run them from the view.
// What they do is tested where it can be reached: the analysis dialog and the
// publishing dialog opened as the view opens them (the web user and analysis
// handed over before they show), and the web rows written, released and
// deleted through the rules the commands call, under the error guard the
// commands run in. The view then shows what was stored.

// A field's value typed over as the user does: a click into it, all of it
// selected (Ctrl+A; a masked date from its start) and the text typed.
void digitaNoCampo(QWidget* campo, const QString& texto) {
    // A QPlainTextEdit takes mouse events on its viewport, so the click goes there; other fields
    // are clicked directly. The click also gives the field the focus that the typing needs.
    auto* memo = qobject_cast<QPlainTextEdit*>(campo);
    talvane::test::clicaNoCampo(memo ? memo->viewport() : campo);
    // For a spin box or a memo this cast gives null, so those take the Ctrl+A branch; so does a
    // line edit without a mask.
    auto* linha = qobject_cast<QLineEdit*>(campo);
    if (linha && !linha->inputMask().isEmpty()) linha->setCursorPosition(0);
    else QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    talvane::test::digita(campo, texto);
}

// Fills and saves the analysis dialog step by step; each step's expected box.
struct PassoApr {
    // Fills in what the previous refusal asked for. The steps build on each other in the same
    // dialog, so they cannot be reordered or run alone.
    std::function<void(TfrmCandidatoApr*)> faz;
    QString mensagem;            // empty: no refusal expected
    // When this is null the focus is not checked, as for the final confirmation, which refuses
    // nothing.
    const char* foco = nullptr;  // the field focused after the refusal
};

// Save is pressed after each step, and each time exactly one box may appear, for the first thing
// still missing: date, then A, C, R and E, then the confirmation. Nothing may reach the table
// until the confirmation is answered Yes.
TEST_P(CandidatosTest, AnalysisDialogChecksInOrderThenSavesANewAnalysis) {
    const int ana = usuario(QStringLiteral("Ana"));
    const QList<PassoApr> passos =
        {
            {[](TfrmCandidatoApr*) {}, "Data da Realização não pode ser vazia.", "edtDataRealizado"},
            {[&](TfrmCandidatoApr* d) {
        // Only digits are typed, as the mask supplies the slashes. This makes 31/02/2021, a
        // complete date for a day that does not exist, so it is refused as invalid and not as
        // empty.
        digitaNoCampo(talvane::test::controle<QLineEdit>(d, "edtDataRealizado"), "31022021");
             },
             "Data da Realização Inválida.", "edtDataRealizado"},
            {[&](TfrmCandidatoApr* d) {
        // A real day gets past the date checks, so the next refusal is about factor A. The same
        // date is expected in the row at the end as 2021-02-28.
        digitaNoCampo(talvane::test::controle<QLineEdit>(d, "edtDataRealizado"), "28022021");
             },
             "Informe um valor para o Fator A.", "edtA"},
                          {[&](TfrmCandidatoApr* d) { digitaNoCampo(talvane::test::controle<QSpinBox>(d, "edtA"), "-12"); },
                           "Informe um valor para o Fator C.", "edtC"},
                          {[&](TfrmCandidatoApr* d) { digitaNoCampo(talvane::test::controle<QSpinBox>(d, "edtC"), "34"); },
                           "Informe um valor para o Fator R.", "edtR"},
                          {[&](TfrmCandidatoApr* d) { digitaNoCampo(talvane::test::controle<QSpinBox>(d, "edtR"), "5"); },
                           "Informe um valor para o Fator E.", "edtE"},
                          {[&](TfrmCandidatoApr* d) {
        // The last factor completes the required fields, so this Save must reach the confirmation.
        // Negative values are legal: A is -12 and E is -6.
        digitaNoCampo(talvane::test::controle<QSpinBox>(d, "edtE"), "-6");
        digitaNoCampo(talvane::test::controle<QPlainTextEdit>(d, "mmoResumoGeral"), "Pessoa analítica");
        digitaNoCampo(talvane::test::controle<QPlainTextEdit>(d, "mmoMotivadores"), "Desafios");
                           },
                           "Tem certeza que deseja salvar?", nullptr}, // answered No: nothing saved, still open
        };
    // -1 is neither Accepted nor Rejected, so the value stays recognisable if the dialog handler
    // never runs.
    int resultado = -1;
    // The handler is found by the dialog's object name and runs while execModal() is active, so
    // the locals it captures by reference are still alive. The cast relies on that name belonging
    // to this dialog class.
    msgs.dialogs[QStringLiteral("frmCandidatoApr")] = [&](QDialog* dlg) {
        auto* d = static_cast<TfrmCandidatoApr*>(dlg);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Análise do Perfil"));
        EXPECT_EQ(talvane::test::controle<QLabel>(d, "lblCandidato")->text(), QStringLiteral("Candidato: Ana Teste"));
        for (const PassoApr& p : passos) {
            SCOPED_TRACE(p.mensagem.toStdString());
            p.faz(d);
            // Cleared after the step and before Save, so the list compared below holds only the
            // boxes that this Save caused.
            msgs.clear();
            QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
            EXPECT_EQ(msgs.texts(), QStringList{p.mensagem});
            if (p.foco) {
                // The dialog's own focusWidget() is asked, not the application's, so the check
                // does not depend on the window being the active one.
                EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), QString::fromLatin1(p.foco));
            }
            // Checked after every attempt, including the confirmation answered No.
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM apr")).toInt(), 0);
        }
        retrato(d, "candidato-apr");
        // Without a queued answer the last step counted as No. The queued true answers the same
        // question with Yes, and this time the dialog saves and closes.
        msgs.answers.enqueue(true);
        QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
        resultado = d->result();
        return d->result();
    };
    // A new analysis for Ana, as the view opens the dialog.
    TfrmCandidatoApr dialogo(dm->sessao, nullptr);
    // The user's key and names must be set before the dialog runs, since its caption is built from
    // them. vEditar and vidApr are left as they are, which makes this a new analysis.
    dialogo.vidUsuario = ana;
    dialogo.vNome = QStringLiteral("Ana");
    dialogo.vSobrenome = QStringLiteral("Teste");
    talvane::ui::execModal(&dialogo);
    EXPECT_EQ(resultado, QDialog::Accepted);
    // The whole row is compared as one text. CONCAT_WS skips NULL values, so a field that was not
    // stored shortens the text and fails the comparison.
    const auto linha = web->root().scalar(QStringLiteral("SELECT CONCAT_WS('|', idUsuario, A, C, R, E, data_realizado, "
                                                         "resumo_geral, motivadores) FROM apr"));
    EXPECT_EQ(linha.toString(), QStringLiteral("%1|-12|34|5|-6|2021-02-28|Pessoa analítica|Desafios").arg(ana));
    // idSalvo() must give the key of the inserted row, so that a caller can find the new analysis.
    EXPECT_EQ(dialogo.idSalvo(), valor(QStringLiteral("SELECT MAX(idApr) FROM apr")).toInt());
    // The view shows the new analysis.
    TfrmCandidatos* w = abre();
    duploClique(w, QStringLiteral("Ana"));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr")->recordCount(), 1);
    EXPECT_TRUE(talvane::test::controle<QTabWidget>(w, "pgcApr")->isVisible());
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr")->fieldValue(QStringLiteral("A")).toInt(),
              -12);
}

// Three saves on the same analysis: a real change, no change at all, and a change made while
// another user has altered the row. Each uses a fresh dialog, so each one reads the row anew.
TEST_P(CandidatosTest, EditChangesTheSelectedAnalysisOnlyAndNeverOverwritesAnotherUsersChange) {
    const int ana = usuario(QStringLiteral("Ana"));
    const int primeira = apr(ana, QStringLiteral("2023-01-10"), 11, QStringLiteral("Primeira"));
    const int segunda = apr(ana, QStringLiteral("2019-05-20"), 22, QStringLiteral("Segunda"));
    // The dialog on the second analysis of Ana, as the view opens it for an edit.
    const auto edita = [&] {
        TfrmCandidatoApr dialogo(dm->sessao, nullptr);
        dialogo.vidUsuario = ana;
        // vEditar together with vidApr selects the existing row. The second analysis is used on
        // purpose, so a dialog that merely loaded the user's first one would show A as 11 and not
        // 22.
        dialogo.vEditar = 1;
        dialogo.vidApr = segunda;
        dialogo.vNome = QStringLiteral("Ana");
        dialogo.vSobrenome = QStringLiteral("Teste");
        talvane::ui::execModal(&dialogo);
    };

    msgs.dialogs[QStringLiteral("frmCandidatoApr")] = [&](QDialog* dlg) {
        auto* d = static_cast<TfrmCandidatoApr*>(dlg);
        // The analysis chosen, not the user's first one.
        EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(d, "mmoResumoGeral")->toPlainText(), QStringLiteral("Segunda"));
        EXPECT_EQ(talvane::test::controle<QSpinBox>(d, "edtA")->value(), 22);
        EXPECT_EQ(talvane::test::controle<QLineEdit>(d, "edtDataRealizado")->text(), QStringLiteral("20/05/2019"));
        digitaNoCampo(talvane::test::controle<QPlainTextEdit>(d, "mmoResumoGeral"), QStringLiteral("Segunda revista"));
        digitaNoCampo(talvane::test::controle<QSpinBox>(d, "edtA"), QStringLiteral("23"));
        msgs.answers.enqueue(true);
        QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
        return d->result();
    };
    edita();
    // A and the summary are joined without a separator: 23 and "Segunda revista" give "23Segunda
    // revista".
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(A, resumo_geral) FROM apr WHERE idApr = %1").arg(segunda)).toString(),
              QStringLiteral("23Segunda revista"));
    // The user's other analysis must be untouched, which shows that the update is limited by the
    // analysis key and not by the user key alone.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(A, resumo_geral) FROM apr WHERE idApr = %1").arg(primeira)).toString(),
              QStringLiteral("11Primeira"));

    // Saved unchanged: no refusal.
    msgs.clear();
    // Replaces the handler under the same name for the next run. MySQL may report zero changed
    // rows for an UPDATE that sets equal values, and that must not be mistaken for a change by
    // someone else.
    msgs.dialogs[QStringLiteral("frmCandidatoApr")] = [&](QDialog* dlg) {
        auto* d = static_cast<TfrmCandidatoApr*>(dlg);
        msgs.answers.enqueue(true);
        QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
        return d->result();
    };
    edita();
    EXPECT_EQ(msgs.texts(), QStringList{"Tem certeza que deseja salvar?"});

    // Someone changes the analysis while the dialog is open: the save is refused.
    msgs.clear();
    msgs.dialogs[QStringLiteral("frmCandidatoApr")] = [&](QDialog* dlg) {
        auto* d = static_cast<TfrmCandidatoApr*>(dlg);
        // Changed over the other connection after the dialog has read the row. The column is one
        // the user does not touch here, so the check has to cover more than the edited field.
        sql(QStringLiteral("UPDATE apr SET motivadores = 'de outro' WHERE idApr = %1").arg(segunda));
        digitaNoCampo(talvane::test::controle<QSpinBox>(d, "edtA"), QStringLiteral("99"));
        msgs.answers.enqueue(true);
        QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
        // After the refusal the dialog must stay open and not close as if it had saved.
        EXPECT_TRUE(d->isVisible());
        return d->result();
    };
    edita();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Registro alterado por outro usuário depois de lido.")));
    // A is still 23 and not 99, and the other user's text is kept: the refused save must write
    // nothing, not even the field that did not collide.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(A, motivadores) FROM apr WHERE idApr = %1").arg(segunda)).toString(),
              QStringLiteral("23de outro"));
    // The view shows what was stored, newest first.
    TfrmCandidatos* w = abre();
    duploClique(w, QStringLiteral("Ana"));
    // The first row is the one of 2023 although it has the lower key, so the history is ordered by
    // date and not by key.
    EXPECT_EQ(textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr"), QStringLiteral("A")),
              (QStringList{"11", "23"}));
}

// Runs the delete rule directly, under the same error guard as the command: an analysis with a
// file row is refused, and one without is removed.
TEST_P(CandidatosTest, DeletingAnAnalysisIsRefusedWhileItHasFiles) {
    const int ana = usuario(QStringLiteral("Ana"));
    const int comArquivo = apr(ana, QStringLiteral("2023-01-10"));
    const int semArquivo = apr(ana, QStringLiteral("2019-05-20"));
    arquivo(comArquivo, QStringLiteral("RC - Resumo Comportamental"), 1);

    // restam is the number of analyses left after the case. The cases share the table: the refusal
    // leaves both rows, then the deletion leaves one.
    struct Caso {
        int idApr;
        int restam;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {comArquivo, 2, "O mapeamento possui arquivos publicados."},
        {semArquivo, 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idApr);
        msgs.clear();
        // executa() turns an error raised by the rule into a message box, so a refusal is checked
        // through msgs and the loop carries on.
        talvane::ui::executa([&] {
            BancoWeb banco(dm->sessao);
            excluiAnaliseWeb(banco, c.idApr, ana);
        });
        // An empty message means that no box at all may appear, which is stricter than looking for
        // a particular text.
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QStringLiteral(" / ")).toStdString();
        else EXPECT_TRUE(msgs.saw(c.mensagem)) << msgs.texts().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM apr")).toInt(), c.restam);
    }
    // The refused deletion must not have removed the file row along the way.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM apr_arquivo")).toInt(), 1);
    TfrmCandidatos* w = abre();
    duploClique(w, QStringLiteral("Ana"));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr")->recordCount(), 1);
    EXPECT_EQ(
        talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsApr")->fieldValue(QStringLiteral("idApr")).toInt(),
        comArquivo);
}

// A small real PDF, for the viewer.
QString pdfLocal(RepositorioTeste& peers, const QString& nome) {
    // The local file is first made empty to obtain its path; the PDF writer then writes the
    // document over it.
    const QString caminho = peers.arquivoLocal(nome, QByteArray());
    QPdfWriter pdf(caminho);
    pdf.setPageSize(QPageSize(QPageSize::A6));
    // The painter is declared after the writer, so it is destroyed first and finishes the page
    // while the writer still exists. The file is complete only when the function returns.
    QPainter p(&pdf);
    p.drawText(QPointF(200, 400), QStringLiteral("Mapeamento"));
    return caminho;
}

// Follows one file through its life: published in the dialog, listed by the view, blocked and
// released, viewed, then deleted. The steps depend on each other, as later ones use the path and
// key recorded by the publication. A last part checks a stored path that leads out of the folder.
TEST_P(CandidatosTest, PublishesReleasesViewsAndDeletesFilesOfAWebUsersAnalysis) {
    TALVANE_PRECISA_REPOSITORIO();
    const int ana = usuario(QStringLiteral("Ana"));
    const int idApr = apr(ana, QStringLiteral("2023-01-10"));
    // Keys may repeat between runs while the folder on the server remains, so files left under
    // this user are removed first.
    QDir(peers->siteRoot() + QStringLiteral("/quelmarinto/RepositorioPF/web/%1").arg(ana)).removeRecursively();
    const QString pdf = pdfLocal(*peers, QStringLiteral("mapa.pdf"));
    const QString tipo = QStringLiteral("TC - Tendência Comportamental");

    msgs.dialogs[QStringLiteral("frmCandidatoAprArquivo")] = [&](QDialog* dlg) {
        auto* d = static_cast<TfrmCandidatoAprArquivo*>(dlg);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Publicar Arquivos de Mapeamento de Pessoas Físicas"));
        EXPECT_EQ(talvane::test::controle<QComboBox>(d, "cbxTipo")->count(), 6);
        // Here foco is the widget itself, as the dialog already exists when the steps are built.
        struct Passo { std::function<void()> faz; QString mensagem; QWidget* foco; };
        const QList<Passo> passos =
            {
                {[] {}, "Campo Arquivo deve ser informado.", talvane::test::controle<QLineEdit>(d, "edtArquivo")},
                {[&] {
            // The file is queued before the click because the file selection opened by the button
            // takes its answer from this queue.
            msgs.files.enqueue(pdf);
            QTest::mouseClick(talvane::test::controle<QToolButton>(d, "btnArquivo"), Qt::LeftButton);
                 },
                 "Campo Tipo deve ser informado.", talvane::test::controle<QComboBox>(d, "cbxTipo")},
        };
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.mensagem.toStdString());
            p.faz();
            msgs.clear();
            QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
            EXPECT_EQ(msgs.texts(), QStringList{p.mensagem});
            EXPECT_EQ(d->focusWidget(), p.foco);
        }
        // The refusal for the missing type must keep the file already chosen.
        EXPECT_EQ(talvane::test::controle<QLineEdit>(d, "edtArquivo")->text(), pdf);
        talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(d, "cbxTipo"), tipo);
        // One click ticks the box, so the file is published as released; the view is expected to
        // show "Sim" for it later.
        QTest::mouseClick(talvane::test::controle<QCheckBox>(d, "chkLiberado"), Qt::LeftButton);
        msgs.clear();
        // No answer is queued and no box may appear. The transfer is over when the click returns,
        // so the count, the label and the bar can be checked at once.
        QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(d->publicados(), 1);
        EXPECT_EQ(talvane::test::controle<QLabel>(d, "lblSituacao")->text(), QStringLiteral("Transferência concluída."));
        EXPECT_EQ(talvane::test::controle<QProgressBar>(d, "pbTransferencia")->value(),
                  talvane::test::controle<QProgressBar>(d, "pbTransferencia")->maximum());
        EXPECT_TRUE(talvane::test::controle<QPushButton>(d, "btnSalvar")->isEnabled());
        retrato(d, "candidato-apr-arquivo");

        // The same type again: refused before any connection is made.
        msgs.files.enqueue(pdf);
        QTest::mouseClick(talvane::test::controle<QToolButton>(d, "btnArquivo"), Qt::LeftButton);
        talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(d, "cbxTipo"), tipo);
        QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
        // The messages were last cleared before the first publication, so this exact list also
        // shows that nothing else was reported since.
        EXPECT_EQ(msgs.texts(), QStringList{"Já existe um arquivo com este tipo publicado."});
        EXPECT_EQ(d->publicados(), 1);
        QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnFechar"), Qt::LeftButton);
        return QDialog::Rejected;
    };
    // The publishing dialog for Ana's analysis, as the view opens it.
    {
        // The dialog is made by paraUsuarioWeb() inside executa(), so an error there becomes a
        // message and a false result. The ASSERT then stops the test before the empty pointer is
        // used.
        std::unique_ptr<TfrmCandidatoAprArquivo> dialogo;
        ASSERT_TRUE(talvane::ui::executa(
            [&] { dialogo.reset(TfrmCandidatoAprArquivo::paraUsuarioWeb(dm->sessao, nullptr, idApr, ana)); }));
        talvane::ui::execModal(dialogo.get());
    }

    // Recorded in the web table under the web keys' own folder; nothing in the central table.
    const QString arquivo =
        valor(QStringLiteral("SELECT Arquivo FROM apr_arquivo WHERE idApr = %1").arg(idApr)).toString();
    // The folders are the user key and the analysis key below web, and the file name starts with
    // the two letters of the type, here TC.
    EXPECT_TRUE(arquivo.startsWith(QStringLiteral("/quelmarinto/RepositorioPF/web/%1/%2/TC").arg(ana).arg(idApr)))
        << arquivo.toStdString();
    // The recorded path starts at the site root, so joining the two gives the file on disk.
    EXPECT_TRUE(QFile::exists(peers->siteRoot() + arquivo));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM HistoricoAprArquivo")).toInt(), 0);
    // No condition is needed, as the table holds a single row here. The key is used by the
    // release, block and delete steps below.
    const int id = valor(QStringLiteral("SELECT idApr_arquivo FROM apr_arquivo")).toInt();
    {
        TfrmCandidatos* w = abre();
        duploClique(w, QStringLiteral("Ana"));
        EXPECT_EQ(textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsAprArquivo"),
                                 QStringLiteral("Tipo")),
                  QStringList{tipo});
        EXPECT_EQ(textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsAprArquivo"),
                                 QStringLiteral("calcLiberado")),
                  QStringList{"Sim"});
        delete janela.data();
    }

    // Release and block, as read; a change made by someone else meanwhile is not undone.
    const auto alterna = [&](const QVariant& lido) {
        // lido is the value the caller read earlier, and the switch is made from it. If the stored
        // value no longer matches, the change is refused with a message.
        talvane::ui::executa([&] {
            BancoWeb banco(dm->sessao);
            alternaLiberadoWeb(banco, id, lido);
        });
    };
    const auto liberado = [&] { return valor(QStringLiteral("SELECT Liberado FROM apr_arquivo")).toInt(); };
    alterna(1);
    EXPECT_EQ(liberado(), 0);
    alterna(0);
    EXPECT_EQ(liberado(), 1);
    // Someone else blocks the file while the caller still holds 1. Switching the stored 0 blindly
    // would release it again; the refusal leaves it at 0.
    sql(QStringLiteral("UPDATE apr_arquivo SET Liberado = 0"));
    msgs.clear();
    alterna(1);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Registro alterado por outro usuário depois de lido.")));
    EXPECT_EQ(liberado(), 0);

    // The viewer shows the published PDF from the repository's address.
    talvane::TfrmVisualizarArquivoPDF::Conteudo visto = talvane::TfrmVisualizarArquivoPDF::Conteudo::Nenhum;
    // The viewer is loaded by calling Carrega() inside the handler, and the result is copied out
    // because it is compared after the viewer is gone. If the handler never ran, visto would still
    // be Nenhum.
    msgs.dialogs[QStringLiteral("frmVisualizarArquivoPDF")] = [&](QDialog* dlg) {
        auto* v = static_cast<talvane::TfrmVisualizarArquivoPDF*>(dlg);
        v->Carrega();
        visto = v->conteudo();
        EXPECT_TRUE(v->enderecoBaixado().endsWith(arquivo)) << v->enderecoBaixado().toStdString();
        return QDialog::Accepted;
    };
    {
        talvane::TfrmVisualizarArquivoPDF visor(dm->sessao, nullptr, arquivo, false);
        talvane::ui::execModal(&visor);
    }
    EXPECT_EQ(visto, talvane::TfrmVisualizarArquivoPDF::Conteudo::Pdf);

    // Deleting removes the file on the server, then the row.
    const auto exclui = [&](int idArquivo) {
        // The connection and the repository are created inside the guard, so an error in opening
        // either is reported in the same way as one in the deletion.
        talvane::ui::executa([&] {
            BancoWeb banco(dm->sessao);
            Repositorio repo(dm->sessao, ConfigRepositorio::lida());
            excluiArquivoWeb(banco, repo, idArquivo);
        });
    };
    msgs.clear();
    exclui(id);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QStringLiteral(" / ")).toStdString();
    // Both halves are checked: the file is gone from the server folder and its row is gone from
    // the table.
    EXPECT_FALSE(QFile::exists(peers->siteRoot() + arquivo));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM apr_arquivo")).toInt(), 0);

    // A stored path that would step out of the repository's folder is never used.
    sql(QStringLiteral("INSERT INTO apr_arquivo (idApr, Arquivo, Tipo, Liberado) "
                       "VALUES (%1, '/quelmarinto/RepositorioPF/../../segredo.pdf', 'RC', 1)")
            .arg(idApr));
    msgs.clear();
    // The highest key is that of the row just inserted, whose path climbs out with "../..". The
    // deletion must stop with a message and leave the row in place, hence the count of 1 below.
    exclui(valor(QStringLiteral("SELECT MAX(idApr_arquivo) FROM apr_arquivo")).toInt());
    EXPECT_TRUE(msgs.saw(QStringLiteral("não é válido")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM apr_arquivo")).toInt(), 1);
}

// The same dialog opened for an analysis in the central database: the row must go to
// HistoricoAprArquivo and the web table must stay empty, the mirror image of the web test.
TEST_P(CandidatosTest, PublishingDialogForACentralAnalysisWritesTheCentralTable) {
    TALVANE_PRECISA_REPOSITORIO();
    const int p = RepositorioTeste::chaveUnica(40);
    testdata::pessoa(c(), empresa).chave(p).nome(QStringLiteral("Pessoa Central")).cria();
    // The dialog needs an analysis row that belongs to the person, as its key and the person's key
    // make up the folder of the file.
    const qint64 h = testdata::linha(c(), QStringLiteral("HistoricoAPR")).com(QStringLiteral("ColaboradorID"), p).cria();
    QDir(peers->siteRoot() + QStringLiteral("/quelmarinto/RepositorioPF/%1").arg(p)).removeRecursively();
    const QString pdf = pdfLocal(*peers, QStringLiteral("central.pdf"));

    // The constructor is used directly here, not paraUsuarioWeb(), which makes the dialog write to
    // the central table. It is shown without execModal(), so the test can click its controls from
    // outside.
    auto* d = new TfrmCandidatoAprArquivo(dm->sessao, nullptr, int(h), p);
    d->show();
    msgs.files.enqueue(pdf);
    QTest::mouseClick(talvane::test::controle<QToolButton>(d, "btnArquivo"), Qt::LeftButton);
    // The first type in the list is taken; the RC at the start of the file name below depends on
    // that being the first entry.
    talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(d, "cbxTipo"),
                                  talvane::test::controle<QComboBox>(d, "cbxTipo")->itemText(0));
    QTest::mouseClick(talvane::test::controle<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
    EXPECT_EQ(d->publicados(), 1);
    // The dialog has no parent, so the test deletes it itself.
    delete d;
    const QString arquivo = c().scalar(QStringLiteral("SELECT Arquivo FROM HistoricoAprArquivo WHERE HistoricoAPRID = :h"),
                                       {{QStringLiteral("h"), h}}).toString();
    // The path has no web folder, which keeps central files apart from those of web users even
    // when the keys are equal.
    EXPECT_TRUE(arquivo.startsWith(QStringLiteral("/quelmarinto/RepositorioPF/%1/%2/RC").arg(p).arg(h)));
    EXPECT_TRUE(QFile::exists(peers->siteRoot() + arquivo));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM apr_arquivo")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, CandidatosTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// A month of HR work in one session on one empty database, driven through the
// main window's commands the way a clerk works: the first run, the company and
// its structure, positions, three employees with their dependants and
// admissions, a vacation, the month's payroll and a payslip, an exam, a
// training, a team, a candidate, an Excel export, and signing in again. Each
// step builds on the rows of the steps before it and checks what it wrote; a
// failure names the step.

#include "arquivosabertos.h"
#include "core/data/connection.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "payroll/folha/udmFolhaPagamento.h"
#include "session/udm.h"
#include "moduletest.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufrmPrincipal.h"
#include "schemacheck.h"
#include "teclado.h"
#include "testdb.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::count;
using talvane::test::teclas;
using talvane::test::dm;

namespace {

// The credentials link the first and last steps: primeiroUso creates the account with them and the
// frmLogin handler in abreSessao signs in with them. The Usuario query of the first step also
// looks for this exact address.
const QString kEmail = QStringLiteral("marta@tecelagem.com.br");
const QString kSenha = QStringLiteral("Folha-Do-Mes-9");

// ---- the clerk's hands -------------------------------------------------------------------

template <class T = QWidget>
T* achado(QWidget* janela, const char* nome) {
    // Without a name: the only one of its kind.
    T* w = nome ? janela->findChild<T*>(QString::fromLatin1(nome)) : janela->findChild<T*>();
    // A missing widget is recorded and null comes back, so callers test the pointer and skip their
    // work instead of crashing. The failure is non-fatal because a function that returns a value
    // cannot use the ASSERT macros; executa ends the month after the step.
    if (!w) ADD_FAILURE() << janela->objectName().toStdString() << " has no " << (nome ? nome : T::staticMetaObject.className());
    return w;
}

// Clicks the window's button (a push or tool button) named.
void clica(QWidget* janela, const char* nome) {
    if (auto* b = achado<QAbstractButton>(janela, nome)) {
        // Qt delivers no click to a disabled button, so without this check the step would fail
        // later, at some row that was not written, with nothing to point at the button.
        EXPECT_TRUE(b->isEnabled()) << nome << " is disabled";
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

// Types into the field named, replacing what it showed.
void digita(QWidget* janela, const char* nome, const QString& texto) {
    // The lookup takes a plain QWidget, so one helper serves line edits, date fields and other
    // editors alike.
    if (QWidget* w = achado(janela, nome)) test::substituiNoCampo(w, texto);
}

// Picks the entry of the list named by its text, as the user does
// (escolheNaLista).
void escolhe(QWidget* janela, const char* nome, const QString& texto) {
    if (auto* c = achado<QComboBox>(janela, nome)) test::escolheNaLista(c, texto);
}

// The button the window shows for its action `a` (a tool button or a push
// button standing for it), or null.
QAbstractButton* botaoDe(QWidget* janela, const QAction* a) {
    // Two lookups are tried in turn: the helper's own, then a scan for a button whose dynamic
    // property talvaneAcao holds the action. The action must not be null, since a button without
    // that property yields a null pointer, which would compare equal to it. That is why aciona
    // returns early when it finds no action.
    if (QAbstractButton* b = test::botaoDaAcao(janela, a)) return b;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (b->property("talvaneAcao").value<QObject*>() == a) return b;
    return nullptr;
}

// Presses the button of the window's command (its action, named), its page
// brought forward first.
void aciona(QWidget* janela, const char* nome) {
    auto* a = achado<QAction>(janela, nome);
    if (!a) return;
    // A disabled action is only noted, while a missing button ends the helper, because there would
    // be nothing to click. The ASSERT returns from aciona alone; the step that called it carries
    // on with its next line.
    EXPECT_TRUE(a->isEnabled()) << nome << " is disabled";
    QAbstractButton* b = botaoDe(janela, a);
    ASSERT_NE(b, nullptr) << nome << " has no button";
    // A button on a hidden page cannot take a mouse click, so its page comes to the front first.
    test::trazPagina(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks the tab of the page named.
void aba(QWidget* janela, const char* abas, const char* pagina) {
    auto* t = achado<QTabWidget>(janela, abas);
    QWidget* p = achado(janela, pagina);
    // achado has already recorded whichever of the two is missing.
    if (!t || !p) return;
    // indexOf gives -1 for a widget that exists in the window but is not a page of this tab
    // widget, for instance when the name belongs to a nested one. tabRect(-1) would be an empty
    // rectangle and the click would land on no tab.
    const int i = t->indexOf(p);
    ASSERT_GE(i, 0) << pagina << " is not a page of " << abas;
    // The tab itself is clicked, rather than setCurrentIndex called, so the change goes the user's
    // way. The check after it catches a page that did not come forward, for example because its
    // tab is disabled.
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
    EXPECT_EQ(t->currentWidget(), p) << pagina;
}

// Clicks (or double-clicks) the row of a grid whose column shows the text.
void linha(QWidget* janela, const char* nomeGrade, const char* campo, const QString& texto, bool duplo = false) {
    auto* g = achado<ui::DBGrid>(janela, nomeGrade);
    if (!g) return;
    const int col = g->columnOfField(QString::fromLatin1(campo));
    ASSERT_GE(col, 0) << nomeGrade << " shows no " << campo;
    QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, col);
        // The comparison is with the whole displayed text, case included, and the first row that
        // matches wins. A second row with the same text is never reached.
        if (m->data(i).toString() != texto) continue;
        // The row must be scrolled into view before its rectangle is read: the rectangle of a row
        // outside the viewport lies outside it too, and the click would miss. Clicks go to the
        // viewport because visualRect is given in its coordinates.
        g->scrollTo(i);
        const QPoint ponto = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        // The double click comes after a plain click on the same point, so the grid has dealt with
        // the row as clicked before the double click's own handler runs.
        if (duplo) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
        // Leaving at once matters: the click may have made the window reload the grid, and the
        // loop's indexes and row count would then describe rows that are gone.
        return;
    }
    // An empty grid ends here as well, since its loop body never runs.
    ADD_FAILURE() << nomeGrade << " has no row with " << campo << " = " << texto.toStdString();
}

// Types into a cell of the grid's current row and confirms it with Enter.
void celula(QWidget* janela, const char* nomeGrade, const char* campo, const QString& texto) {
    auto* g = achado<ui::DBGrid>(janela, nomeGrade);
    if (!g) return;
    const int col = g->columnOfField(QString::fromLatin1(campo));
    ASSERT_GE(col, 0) << nomeGrade << " shows no " << campo;
    // Only the column is looked up; the row is the grid's current one. The caller therefore adds
    // or selects the row first, as cargos does by pressing spdNovoTitulo before it fills Codigo
    // and Titulo.
    const QModelIndex i = g->model()->index(g->currentIndex().row(), col);
    ASSERT_TRUE(test::digitaNaCelula(g, i, texto, test::Teclas::PorTecla)) << "no editor in the cell " << campo;
}

// Lets windows closed by their commands go.
void soltaJanelas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The scripted message service of the running scenario, for the handlers of
// the windows a window opens.
ui::ScriptedMessages* g_msgs = nullptr;
// Valid only while a Cenario exists: its constructor sets the pointer and its destructor clears
// it. With a single pointer, two scenarios cannot be alive at the same time.
ui::ScriptedMessages& msgs() { return *g_msgs; }

// The preview's print to a PDF file, as the user's "print to file".
int imprimeEmPdf(QDialog* d, const QString& arquivo) {
    // Any other dialog gives null here and is answered as rejected; no file is written then, and
    // textoDoPdf reports its absence.
    auto* p = qobject_cast<QPrintPreviewDialog*>(d);
    if (!p) return int(QDialog::Rejected);
    QPrinter* impressora = p->printer();
    impressora->setOutputFormat(QPrinter::PdfFormat);
    impressora->setOutputFileName(arquivo);
    // The output format and file name are set first because emitting the signal makes the window's
    // connected code draw the document on this printer straight away. The preview on screen is not
    // what gets saved; the pages are painted again, into the file.
    Q_EMIT p->paintRequested(impressora);
    return int(QDialog::Accepted);
}

// Returns the text of the PDF, or an empty string after recording a failure. A caller's search for
// expected words then fails too, so a missing file cannot pass unnoticed.
QString textoDoPdf(const QString& arquivo) {
    if (!QFile::exists(arquivo)) {
        ADD_FAILURE() << "no PDF written at " << arquivo.toStdString();
        return {};
    }
    QProcess p;
    // The -layout option keeps the words of a printed row on one line, as they stand on the page,
    // and the final dash sends the text to standard output instead of a file beside the PDF.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started, so a machine without
    // pdftotext fails here, as does a run longer than 30 seconds. The exit code covers a file the
    // tool could not read.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << arquivo.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts a grid's column shows, top to bottom.
QStringList colunaDaGrade(QWidget* janela, const char* nomeGrade, const char* campo) {
    QStringList v;
    auto* g = achado<ui::DBGrid>(janela, nomeGrade);
    if (!g) return v;
    const int col = g->columnOfField(QString::fromLatin1(campo));
    if (col < 0) {
        ADD_FAILURE() << nomeGrade << " shows no " << campo;
        return v;
    }
    // Reads the display text from the model, so rows scrolled out of sight count too. The callers
    // compare the whole list, which makes an extra row a failure just like a missing one.
    for (int r = 0; r < g->model()->rowCount(); ++r) v << g->model()->data(g->model()->index(r, col)).toString();
    return v;
}

// Every text of the workbook's first sheet (shared and in-cell strings).
QStringList textosDaPlanilha(const QString& xlsx) {
    if (!QFile::exists(xlsx)) {
        ADD_FAILURE() << "no workbook written at " << xlsx.toStdString();
        return {};
    }
    // An xlsx file is a zip archive; unzip -p writes one member of it to standard output. A member
    // the archive lacks gives no output, which the reader below turns into no texts rather than a
    // failure.
    auto parte = [&xlsx](const QString& nome) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, nome});
        unzip.waitForFinished(30000);
        return unzip.readAllStandardOutput();
    };
    QStringList textos;
    // A cell's text may sit in the shared string table, with the cell holding just an index, or
    // inside the cell itself, so both parts are read. The cells' indexes are not followed: the
    // result says that a text is in the workbook, not where.
    for (const QString& nome : {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")}) {
        QXmlStreamReader x(parte(nome));
        // atEnd is also true after a parse error, so an empty or broken part ends the loop instead
        // of running for ever.
        while (!x.atEnd()) {
            x.readNext();
            // name() leaves out any namespace prefix, so the test holds whichever prefix the
            // writer used. Text formatted in several runs has one t element per run and arrives as
            // several entries, so callers should look for texts of uniform format.
            if (x.isStartElement() && x.name() == QLatin1String("t")) textos << x.readElementText();
        }
    }
    return textos;
}

// ---- the scenario ------------------------------------------------------------------------

class Cenario {
public:
    // The constructor changes state that belongs to the whole process: the client update settings,
    // the global dm, the message service pointer and the keyboard interval. It keeps the old
    // values of the settings, dm and interval so that the destructor can put them back for the
    // tests that follow. The client folder points at this scenario's temporary directory.
    explicit Cenario(Engine engine) : db_(engine) {
        localAnterior_ = localAtualizacao();
        localAtualizacao().pastaCliente = pasta_.path();
        localAtualizacao().executavelCliente = QStringLiteral("talvane");
        dmAnterior_ = dm;
        g_msgs = &msgs_;
        // Lists are searched by what is typed within this interval: long
        // enough for a busy machine, each list waits it out before a new search.
        intervaloAnterior_ = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(1000);
    }
    ~Cenario() {
        // The session closes first, while msgs_ and the database are still alive, because closing
        // the main window asks a question that needs a scripted answer. dm is restored after it,
        // since fechaSessao leaves dm null.
        fechaSessao();
        dm = dmAnterior_;
        localAtualizacao() = localAnterior_;
        g_msgs = nullptr;
        QApplication::setKeyboardInputInterval(intervaloAnterior_);
    }

    void executa() {
        using Passo = void (Cenario::*)();
        // The order is part of the scenario, as steps read what earlier ones left in the database
        // and in the ID members: colaboradores needs cargos_ and filial_, holerite prints the
        // payroll saved by folha, and both estatisticaEquipe and exportaExcel report on the team
        // made by equipe. A new step goes after the ones whose rows it uses.
        const std::pair<const char*, Passo> passos[] = {
            {"primeiro uso", &Cenario::primeiroUso},
            {"dados da empresa", &Cenario::dadosEmpresa},
            {"filial", &Cenario::filial},
            {"local de trabalho", &Cenario::localTrabalho},
            {"familia e cargos", &Cenario::cargos},
            {"colaboradores", &Cenario::colaboradores},
            {"ferias", &Cenario::ferias},
            {"folha do mes", &Cenario::folha},
            {"holerite", &Cenario::holerite},
            {"exame e vencimentos", &Cenario::exame},
            {"treinamento", &Cenario::treinamento},
            {"equipe", &Cenario::equipe},
            {"estatistica da equipe", &Cenario::estatisticaEquipe},
            {"candidato", &Cenario::candidato},
            {"exportacao para excel", &Cenario::exportaExcel},
            {"nova sessao", &Cenario::novaSessao},
        };
        QElapsedTimer relogio;
        relogio.start();
        for (const auto& [nome, passo] : passos) {
            SCOPED_TRACE(std::string("passo: ") + nome);
            // Cleared for each step so that the texts listed with a failure, and those novaSessao
            // looks for, come from the step being run.
            msgs_.clear();
            (this->*passo)();
            // An ASSERT leaves just the function it stands in, and an EXPECT leaves none, so this
            // check is what really stops the month. Going on would bury the first failure under
            // others from steps that miss its rows.
            if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
                ADD_FAILURE() << "the month stopped at the step \"" << nome << "\"; messages shown: "
                              << msgs_.texts().join(QStringLiteral(" | ")).toStdString();
                return;
            }
            // restart returns the milliseconds since the previous step and sets the clock back to
            // zero, so the figure is the time of this step alone.
            std::cout << "[ passo    ] " << nome << " " << relogio.restart() << " ms" << std::endl;
        }
    }

private:
    // ---- session and commands ----

    void abreSessao() {
        // The test database's own connection is closed before the module is built, since the
        // module connects by itself from the same settings.
        db_.conn().forceClose();
        module_ = std::make_unique<Tdm>(db_.settings(), ConnectionSettings(Engine::MySQL));
        // The global is set before the main window is created, and central() reads it as well, so
        // from here on the checks query through the session's own connection.
        dm = module_.get();
        // Created without a parent and held by a QPointer; fechaSessao deletes it.
        janela_ = new TfrmPrincipal(*dm);
        // Handlers are keyed by the dialog's object name and run when that dialog opens. This one
        // is registered before IniciaSessao is called. It returns result() after the click, so the
        // caller sees what the window's own button decided, not a forced acceptance.
        msgs_.dialogs[QStringLiteral("frmLogin")] = [](QDialog* d) {
            digita(d, "edtEmail", kEmail);
            digita(d, "edtSenha", kSenha);
            clica(d, "btnConfirmar");
            return d->result();
        };
    }
    // Can run twice: novaSessao calls it and the destructor calls it again. Without a window, a
    // second call queues no answer and just repeats the clean-up.
    void fechaSessao() {
        if (janela_) {
            // The answer is queued before close() because the question is asked inside that call.
            msgs_.answers.enqueue(true);   // "Tem certeza que deseja sair?"
            janela_->close();
            // If closing already destroyed the window, the QPointer has turned null and the delete
            // does nothing.
            delete janela_.data();
        }
        // Windows waiting for deferred deletion are destroyed before the module goes, since the
        // main window was built on it and others may still reach it through dm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module_.reset();
        dm = nullptr;
    }

    // Runs the main window's command; `trabalho` works in the window it opens
    // (found by its object name) and returns its result.
    void comando(const char* acao, const char* janela, std::function<int(QDialog*)> trabalho) {
        // These ASSERTs return from comando only. The step still runs its database checks, which
        // may add failures of their own to the report, and then executa stops.
        ASSERT_TRUE(janela_->ComandoDisponivel(QString::fromLatin1(acao))) << acao << " is not available";
        // The main window is shown by the first command of a session, after signing in, and the
        // wait makes sure it is really on screen before it is clicked.
        if (!janela_->isVisible()) {
            janela_->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(janela_.data()));
        }
        QApplication::setActiveWindow(janela_);
        bool abriu = false;
        // The handler captures locals of this call by reference, including abriu and trabalho.
        // That holds because the window is worked inside the click below and the handler is
        // removed before comando returns. The active window is set so that typed keys reach the
        // dialog.
        msgs_.dialogs[QString::fromLatin1(janela)] = [&](QDialog* d) {
            abriu = true;
            QApplication::setActiveWindow(d);
            return trabalho(d);
        };
        // Its button on the command bar, the bar's tab brought forward; a
        // command only the application menu holds runs as its entry runs it
        // (the tests' main checks the menu is within the user's reach).
        if (QAbstractButton* b = botaoDe(janela_, janela_->comando(QString::fromLatin1(acao)))) {
            test::trazPagina(b);
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            janela_->ExecutaComando(QString::fromLatin1(acao));
        }
        // Removed even when the window never opened; otherwise a later opening of a window of this
        // name would call a handler whose captured variables are gone.
        msgs_.dialogs.remove(QString::fromLatin1(janela));
        // Fails when the command opened nothing or a window with another name; in both cases the
        // work in trabalho never ran.
        ASSERT_TRUE(abriu) << acao << " did not open " << janela;
    }
    // A modal window a window opens (its handler stays until replaced).
    static void aoAbrir(const char* janela, std::function<int(QDialog*)> trabalho) {
        // Unlike the handler in comando, this one captures the work by value, because it outlives
        // the call that registers it. What the work captures must live as long, so callers capture
        // their data by copy. Register it before the click that opens the window.
        msgs().dialogs[QString::fromLatin1(janela)] = [trabalho](QDialog* d) {
            QApplication::setActiveWindow(d);
            return trabalho(d);
        };
    }

    // ---- the database ----

    static data::SqlConnection& central() { return *dm->sqlConnMSSQL; }
    // Runs on the connection of the current dm, so after novaSessao it reads through the new
    // session. toInt() on a null variant gives 0, which is why the IDs read this way are checked
    // to be greater than 0 before anything relies on them.
    QVariant valor(const QString& sql, const QVariantMap& p = {}) { return central().scalar(sql, p); }
    QVariantMap daEmpresa() const { return {{QStringLiteral("E"), empresa_}}; }

    // ---- the steps ----

    void primeiroUso() {
        abreSessao();
        msgs_.dialogs[QStringLiteral("frmPrimeiroUso")] = [](QDialog* d) {
            digita(d, "edtNomeFantasia", u("Tecelagem Aurora"));
            digita(d, "edtRazaoSocial", u("Tecelagem Aurora Ltda"));
            digita(d, "edtNome", u("Marta Ferreira"));
            digita(d, "edtEmail", kEmail);
            digita(d, "edtSenha", kSenha);
            digita(d, "edtConfirmaSenha", kSenha);
            clica(d, "btnCriar");
            return d->result();
        };
        // IniciaSessao opens its dialogs during the call, so both handlers are in place by now.
        // When it fails, the messages shown go into the report, as the return value alone gives no
        // reason.
        ASSERT_TRUE(janela_->IniciaSessao()) << msgs_.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(msgs_.saw(u("Erro ao carregar")));
        // The company's ID is known only once the session has started; nearly every later query
        // filters by it, through daEmpresa() or directly, so the step ends here without one.
        empresa_ = dm->EmpresaID;
        ASSERT_GT(empresa_, 0);
        EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE Email = :M AND EmpresaID = :E"),
                        {{QStringLiteral("M"), kEmail}, {QStringLiteral("E"), empresa_}}),
                  1);
        EXPECT_EQ(valor(QStringLiteral("SELECT RazaoSocial FROM Empresa WHERE EmpresaID = :E"), daEmpresa()).toString(),
                  u("Tecelagem Aurora Ltda"));
        // The first access copied the market's positions and wrote the default data.
        EXPECT_FALSE(valor(QStringLiteral("SELECT PrimeiroAcesso FROM Empresa WHERE EmpresaID = :E"), daEmpresa()).toBool());
        EXPECT_GT(count(central(), QStringLiteral("SELECT COUNT(*) FROM Titulo WHERE EmpresaID = :E"), daEmpresa()), 0);
        EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacional WHERE EmpresaID = :E"), daEmpresa()),
                  3);
        EXPECT_EQ(janela_->sttPrincipalPanel(0)->text(), u("Empresa: Tecelagem Aurora"));
    }

    void dadosEmpresa() {
        // The logo the reports print: a small JPEG chosen by a double click on the picture.
        const QString logo = pasta_.filePath(QStringLiteral("logo.jpg"));
        // The picture is made on the spot, so the test needs no image file of its own; it lies in
        // the temporary directory and goes away with it.
        QImage figura(120, 60, QImage::Format_RGB32);
        figura.fill(QColor(30, 80, 140));
        ASSERT_TRUE(figura.save(logo, "JPEG", 85));
        comando("actDadosEmpresa", "frmEmpresa", [this, logo](QDialog* d) {
            // The path is queued before the double click, because the picture asks for its file
            // while the click is being handled.
            msgs_.files.enqueue(logo);
            if (auto* img = achado(d, "imgLogo")) QTest::mouseDClick(img, Qt::LeftButton);
            // The number is typed as bare digits, and so are the telephone and the CEP. The checks
            // below expect the punctuated form in the database: 11222333000181 becomes
            // 11.222.333/0001-81 and 03011000 becomes 03011-000.
            digita(d, "edtCNPJ", u("11222333000181"));
            digita(d, "edtTelefone", u("1133334444"));
            digita(d, "edtEmail", u("rh@tecelagem.com.br"));
            digita(d, "edtEndereco", u("Rua das Fiandeiras"));
            digita(d, "edtNumero", u("120"));
            digita(d, "edtBairro", u("Brás"));
            digita(d, "edtCEP", u("03011000"));
            escolhe(d, "cbxEstado", u("São Paulo"));
            escolhe(d, "cbxCidade", u("São Paulo"));
            // The payroll account: the bank chosen from the list a new database already holds.
            clica(d, "spdNovoBanco");
            if (auto* g = achado<ui::DBGrid>(d, "dbgBanco")) {
                // The button above added a bank row and left it current, so its number tells where
                // to choose the bank; celula then fills the other two columns of the same row.
                const int r = g->currentIndex().row();
                EXPECT_TRUE(test::escolheNaCelula(g, g->model()->index(r, g->columnOfField(u("NomeBanco"))),
                                                  u("(001) Banco do Brasil S.A.")));
                celula(d, "dbgBanco", "Agencia", u("1234-5"));
                celula(d, "dbgBanco", "ContaCorrente", u("98765-0"));
            }
            clica(d, "spdSalvarBanco");
            clica(d, "btnSalvar");
            return d->result();
        });
        const QVariantMap e = daEmpresa();
        EXPECT_EQ(valor(QStringLiteral("SELECT CNPJ FROM Empresa WHERE EmpresaID = :E"), e).toString(), u("11.222.333/0001-81"));
        EXPECT_EQ(valor(QStringLiteral("SELECT Telefone FROM Empresa WHERE EmpresaID = :E"), e).toString(), u("(11) 3333-4444"));
        EXPECT_EQ(valor(QStringLiteral("SELECT CEP FROM Empresa WHERE EmpresaID = :E"), e).toString(), u("03011-000"));
        EXPECT_EQ(valor(QStringLiteral("SELECT c.Cidade FROM Empresa e JOIN Cidade c ON c.CidadeID = e.CidadeID WHERE e.EmpresaID = :E"), e)
                      .toString(),
                  u("São Paulo"));
        // Checks just that some picture was stored, not its bytes, so the window may save it in
        // another encoding or size.
        EXPECT_FALSE(valor(QStringLiteral("SELECT Logotipo FROM Empresa WHERE EmpresaID = :E"), e).isNull());
        // The bank was picked by its list text, so the join on Numero '001' proves that the text
        // led to the right BancoID, and that branch and account were saved on that same row.
        EXPECT_EQ(count(central(),
                        QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco eb JOIN Banco b ON b.BancoID = eb.BancoID "
                                       "WHERE eb.EmpresaID = :E AND b.Numero = '001' AND eb.Agencia = '1234-5' "
                                       "AND eb.ContaCorrente = '98765-0'"),
                        e),
                  1);
    }

    void filial() {
        comando("actEmpresaFilial", "frmEmpresaFilial", [this](QDialog* d) {
            // Queued before the button is pressed, since the question comes up on the way to the
            // new branch. The answer yes is what the Bairro check at the end depends on.
            msgs_.answers.enqueue(true);   // the head office's contact and address come along
            aoAbrir("frmEmpresaFilialAdicionar", [](QDialog* f) {
                digita(f, "edtRazaoSocial", u("Tecelagem Aurora Filial Campinas Ltda"));
                digita(f, "edtNomeFantasia", u("Aurora Campinas"));
                digita(f, "edtCNPJ", u("11222333000262"));
                clica(f, "btnSalvar");
                return f->result();
            });
            clica(d, "spdNovaFilial");
            clica(d, "btnFechar");
            return d->result();
        });
        // A branch is a row of the same Empresa table that points at its head office through
        // EmpresaMatrizID. Its ID is kept for colaboradores, which compares it with Fernanda's
        // place of work.
        filial_ =
            valor(QStringLiteral("SELECT EmpresaID FROM Empresa WHERE EmpresaMatrizID = :E AND NomeFantasia = 'Aurora Campinas'"),
                  daEmpresa())
                .toInt();
        ASSERT_GT(filial_, 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT CNPJ FROM Empresa WHERE EmpresaID = :F"), {{QStringLiteral("F"), filial_}}).toString(),
                  u("11.222.333/0002-62"));
        // The district was never typed in the branch's window, so finding Brás here shows that the
        // head office's address was copied.
        EXPECT_EQ(valor(QStringLiteral("SELECT Bairro FROM Empresa WHERE EmpresaID = :F"), {{QStringLiteral("F"), filial_}}).toString(),
                  u("Brás"));
    }

    void localTrabalho() {
        comando("actCadastroLocalTrabalho", "frmLocalTrabalho", [](QDialog* d) {
            clica(d, "spdNovo");
            auto* grade = achado<QAbstractItemView>(d, "dbgLocalTrabalho");
            // The casts to int give this return the same type as result(), which the deduced
            // return type of the lambda requires.
            if (!grade) return int(QDialog::Rejected);
            // The new row's cell is opened through the helper, which hands back its editor, and
            // the title is typed straight into it. No Enter follows: the save button has to commit
            // the open editor by itself.
            QLineEdit* titulo = test::abreEditorDaCelula(grade, grade->currentIndex());
            EXPECT_NE(titulo, nullptr);
            if (titulo) teclas(titulo, u("Galpão de Teares"));
            clica(d, "spdSalvar");
            clica(d, "spdFechar");
            return d->result();
        });
        local_ = valor(QStringLiteral("SELECT LocalTrabalhoID FROM LocalTrabalho WHERE EmpresaID = :E AND Titulo = :T"),
                       {{QStringLiteral("E"), empresa_}, {QStringLiteral("T"), u("Galpão de Teares")}})
                     .toInt();
        EXPECT_GT(local_, 0);
    }

    void cargos() {
        comando("actOcupacoes", "frmOcupacao", [](QDialog* d) {
            clica(d, "spdNovo");
            digita(d, "edtCodigo", u("TEC"));
            digita(d, "edtFamilia", u("Tecelagem"));
            clica(d, "chkPadrao");
            // The family is saved before its positions are added, because each Titulo row carries
            // the FamiliaID of its family.
            clica(d, "spdSalvar");
            for (auto [codigo, titulo] : {std::pair{"T01", "Tecelão"}, std::pair{"S01", "Supervisor de Produção"}}) {
                clica(d, "spdNovoTitulo");
                celula(d, "dbgTitulo", "Codigo", u(codigo));
                celula(d, "dbgTitulo", "Titulo", u(titulo));
                // Each position is saved before the next one is started, so there is a single new
                // row in the grid at a time and celula writes into the right one.
                clica(d, "spdSalvarTitulo");
            }
            clica(d, "spdFechar");
            return d->result();
        });
        familia_ =
            valor(QStringLiteral("SELECT FamiliaID FROM Familia WHERE EmpresaID = :E AND Familia = 'Tecelagem'"), daEmpresa())
                .toInt();
        ASSERT_GT(familia_, 0);
        for (const char* titulo : {"Tecelão", "Supervisor de Produção"}) {
            const int id =
                valor(QStringLiteral("SELECT TituloID FROM Titulo WHERE FamiliaID = :F AND EmpresaID = :E AND Titulo = :T"),
                      {{QStringLiteral("F"), familia_}, {QStringLiteral("E"), empresa_}, {QStringLiteral("T"), u(titulo)}})
                    .toInt();
            EXPECT_GT(id, 0) << titulo;
            // Keyed by the position's name, so that colaboradores can go from the cargo text of a
            // person to the TituloID expected in the database.
            cargos_[u(titulo)] = id;
        }
        // The main window's position list has them for the windows that follow.
        EXPECT_TRUE(dm->cdsTitulo->locate(QStringLiteral("Titulo"), u("Supervisor de Produção")));
    }

    // What is typed for one employee, kept as text the way the clerk enters it. Dates are eight
    // digits, day, month, year, and the CPF is eleven digits; the fields supply the separators.
    // salario and valor are the same amount, one to type and one to compare with the database, so
    // change them together.
    struct Pessoa {
        const char* nome;
        const char* cargo;
        const char* cpf;
        const char* dependente;
        const char* parentesco;
        const char* nascimento;
        const char* admissao;
        const char* salario;
        double valor;
        bool filial;   // works at the branch, not the head office
        const char* banco; // the salary account's bank, as the list shows it
    };
    static constexpr Pessoa kPessoas[] = {
        {"Ana Beatriz Lima", "Tecelão", "52998224725", "Pedro Lima", "Filho(a)", "10042015", "01032023", "3200,00", 3200,
         false, "(341) ITAÚ UNIBANCO S.A."},
        {"Carlos Eduardo Souza", "Tecelão", "11144477735", "Júlia Souza", "Filho(a)", "22082019", "15062023", "3000,00",
         3000, false, "(104) Caixa Econômica Federal"},
        {"Fernanda Rocha", "Supervisor de Produção", "39053344705", "Marcos Rocha", "Cônjuge", "05111985", "10012024",
         "5800,00", 5800, true, "(001) Banco do Brasil S.A."},
    };

    // Each person: the record (name and position), the CPF, a dependant, the admission and the bank account.
    void colaboradores() {
        comando("actColaborador", "frmColaboradores", [this](QDialog* d) {
            // The people are recorded one after another in the same open window; the checks come
            // in a second loop, after the window has closed.
            for (const Pessoa& p : kPessoas) {
                SCOPED_TRACE(p.nome);
                clica(d, "spdNovo");
                digita(d, "dbedtNome", u(p.nome));
                escolhe(d, "dblkTitulo", u(p.cargo));
                // Without this choice the person belongs to the head office, which is what the
                // EmpresaIDFilial check expects for the other two.
                if (p.filial) {
                    aoAbrir("frmSelectFilial", [](QDialog* f) {
                        linha(f, "dbgFilial", "NomeFantasia", u("Aurora Campinas"));
                        clica(f, "btnConfirmar");
                        return f->result();
                    });
                    clica(d, "btnSelectFilial");
                    soltaJanelas();
                }
                // The record is saved first with just name, position and branch, because the
                // documents, the dependant and the admission are rows that refer to its
                // ColaboradorID.
                clica(d, "spdSalvar");
                // Leaves the loop, not the lambda, so the window is still closed below and comando
                // can return. Continuing with a half-recorded person would only add misleading
                // failures.
                if (::testing::Test::HasFailure()) break;

                aba(d, "pgcDetalhe", "tabDados");
                digita(d, "dbedtCPF", QString::fromLatin1(p.cpf));
                if (QWidget* cpf = achado(d, "dbedtCPF")) QTest::keyClick(cpf, Qt::Key_F2);   // saves the documents

                aba(d, "pgcDetalhe", "tabDadosSec");
                aba(d, "pgcDadosSec", "tabDependentes");
                // The person is captured by copy, since the handler stays registered after this
                // turn of the loop. The next turn replaces it with one for the next person.
                aoAbrir("frmDependentes", [p](QDialog* f) {
                    digita(f, "dbedtNome", u(p.dependente));
                    escolhe(f, "dbcbParentesco", u(p.parentesco));
                    digita(f, "dbedtDataNascimento", QString::fromLatin1(p.nascimento));
                    clica(f, "btnSalvar");
                    return f->result();
                });
                aciona(d, "actNovoDependente");
                soltaJanelas();

                aba(d, "pgcDetalhe", "tabGestaoCusto");
                aba(d, "pgcGestaoCusto", "tabAdmissaoRescisao");
                aoAbrir("frmAdmissaoRescisao", [p](QDialog* f) {
                    digita(f, "dbedtDataAdmissao", QString::fromLatin1(p.admissao));
                    escolhe(f, "cbTipo", u("Mensalista"));
                    digita(f, "dbedtSalario", QString::fromLatin1(p.salario));
                    clica(f, "btnSalvar");
                    return f->result();
                });
                aciona(d, "actNovoDetalheAdmissaoRescisao");
                soltaJanelas();

                // Her salary account, saved with the record.
                aba(d, "pgcGestaoCusto", "TabBanco");
                escolhe(d, "dblkBanco", QString::fromUtf8(p.banco));
                digita(d, "dbedtAgencia", u("0456"));
                digita(d, "dbedtContaCorrente", u("11223-4"));
                // A second save of the same record: the bank, branch and account are columns of
                // Colaborador itself, not rows of another table.
                clica(d, "spdSalvar");
                if (::testing::Test::HasFailure()) break;
            }
            clica(d, "spdFechar");
            return d->result();
        });
        for (const Pessoa& p : kPessoas) {
            SCOPED_TRACE(p.nome);
            const int id = valor(QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E AND Nome = :N"),
                                 {{QStringLiteral("E"), empresa_}, {QStringLiteral("N"), u(p.nome)}})
                               .toInt();
            ASSERT_GT(id, 0);
            // The steps from ferias to equipe find their people through this map, by name.
            pessoas_[u(p.nome)] = id;
            const QVariantMap c{{QStringLiteral("C"), id}};
            EXPECT_EQ(valor(QStringLiteral("SELECT TituloID FROM Colaborador WHERE ColaboradorID = :C"), c).toInt(), cargos_.value(u(p.cargo)));
            EXPECT_EQ(valor(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"), c).toInt(),
                      p.filial ? filial_ : empresa_);
            // The stored CPF has its punctuation, so the expected text is rebuilt from the digits:
            // 52998224725 is cut into 529, 982, 247 and 25 and becomes 529.982.247-25.
            const QString cpf = QString::fromLatin1(p.cpf);
            EXPECT_EQ(valor(QStringLiteral("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :C"), c).toString(),
                      cpf.left(3) + u(".") + cpf.mid(3, 3) + u(".") + cpf.mid(6, 3) + u("-") + cpf.right(2));
            EXPECT_EQ(valor(QStringLiteral("SELECT Nome FROM ColaboradorDependente WHERE ColaboradorID = :C"), c).toString(), u(p.dependente));
            EXPECT_EQ(valor(QStringLiteral("SELECT Parentesco FROM ColaboradorDependente WHERE ColaboradorID = :C"), c).toString(),
                      u(p.parentesco));
            // Turns the typed digits into a date: for 01032023, right(4) is 2023, mid(2, 2) is 03
            // and left(2) is 01, which gives 1 March 2023.
            const QString adm = QString::fromLatin1(p.admissao);
            const QDate admissao(adm.right(4).toInt(), adm.mid(2, 2).toInt(), adm.left(2).toInt());
            EXPECT_EQ(count(central(),
                            QStringLiteral(
                                "SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :C AND DataAdmissao = :D "
                                "AND Salario = :S AND Tipo = 'M' AND DataRescisao IS NULL"),
                            {{QStringLiteral("C"), id}, {QStringLiteral("D"), admissao}, {QStringLiteral("S"), p.valor}}),
                      1);
            // Rebuilds the text the bank list shows from its two columns, as in (341) followed by
            // the name, to compare it with the entry picked. The || operator joins text in both
            // SQLite and PostgreSQL, so one query serves the two tests.
            EXPECT_EQ(count(central(),
                            QStringLiteral("SELECT COUNT(*) FROM Colaborador c JOIN Banco b ON b.BancoID = c.BancoID "
                                           "WHERE c.ColaboradorID = :C AND '(' || b.Numero || ') ' || b.Nome = :B "
                                           "AND c.Agencia = '0456' AND c.ContaCorrente = '11223-4'"),
                            {{QStringLiteral("C"), id}, {QStringLiteral("B"), QString::fromUtf8(p.banco)}}),
                      1);
            // The admission opened the first vacation period.
            EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :C"), c), 1);
        }
    }

    // Ana takes 20 days in November 2025 from her first period.
    void ferias() {
        comando("actGestaoFerias", "frmGestaoFeriasFinal", [this](QDialog* d) {
            // The double click chooses Ana for the rest of the window's work; the button below
            // acts on her.
            linha(d, "dbgColaborador", "Nome", u("Ana Beatriz Lima"), true);
            aoAbrir("frmFeriasGozar", [](QDialog* f) {
                digita(f, "edtDiasAConceder", u("20"));
                digita(f, "dtpPeriodoGozoInicio", u("03112025"));
                // Queued inside the handler, just before the button that brings up the summary, so
                // no earlier question can use up the answer.
                msgs().answers.enqueue(true);   // the summary of the booking
                clica(f, "btnEfetivar");
                return f->result();
            });
            clica(d, "btnConfigurarGozo");
            d->close();
            return d->result();
        });
        const QVariantMap c{{QStringLiteral("C"), pessoas_.value(u("Ana Beatriz Lima"))}};
        // Both ends of the vacation count: 20 days from 3 November end on the 22nd, since 3 + 20 -
        // 1 = 22. An end date of the 23rd would mean the first day was left out.
        EXPECT_EQ(count(central(),
                        QStringLiteral(
                            "SELECT COUNT(*) FROM ColaboradorFeriasGozo g JOIN ColaboradorFerias f ON "
                            "f.ColaboradorFeriasID = g.ColaboradorFeriasID WHERE f.ColaboradorID = :C AND g.DiasConceder = 20 "
                            "AND g.PeriodoGozoInicio = '2025-11-03' AND g.PeriodoGozoFim = '2025-11-22'"),
                        c),
                  1);
    }

    // The November 2025 payroll of each employee, added and saved.
    void folha() {
        // The delivered tax tables of the month's year are in the database.
        EXPECT_GT(count(central(), QStringLiteral("SELECT COUNT(*) FROM INSS WHERE Ano = 2025")), 0)
            << valor(QStringLiteral("SELECT COUNT(*) FROM INSS")).toString().toStdString() << " INSS rows, years "
            << valor(QStringLiteral("SELECT MIN(Ano) FROM INSS")).toString().toStdString() << "-"
            << valor(QStringLiteral("SELECT MAX(Ano) FROM INSS")).toString().toStdString();
        // The rows in the database are not enough: this session's payroll module holds its own
        // copy of the tables, so it is asked as well whether it has the brackets for 2025.
        const TdmFolhaPagamento* folhaDaSessao = dm->sessao.modulos.modulo<TdmFolhaPagamento>();
        ASSERT_NE(folhaDaSessao, nullptr);
        EXPECT_TRUE(folhaDaSessao->verificaTabelaINSS(2025)) << folhaDaSessao->tabelas().inss.size() << " brackets read at sign-in";
        comando("actFolhaPagamento", "frmFechamentoFolhaPagamento", [this](QDialog* d) {
            // The year is chosen and the list refreshed before a month is picked, because the
            // months shown are those of the chosen year.
            escolhe(d, "cbxAno", u("2025"));
            clica(d, "btnAtualizar");
            linha(d, "dbgMeses", "calcMesRef", u("Novembro"), true);
            // One handler serves all three employees, as it stays registered between openings. It
            // queues one answer each time it runs, matching the one question each save asks.
            aoAbrir("frmFolhaPagamento", [](QDialog* f) {
                EXPECT_EQ(achado<QLabel>(f, "lblReferencia")->text(), u("Novembro/2025"));
                msgs().answers.enqueue(true);   // "Tem certeza que deseja salvar?"
                clica(f, "btnSalvar");
                return f->result();
            });
            for (const Pessoa& p : kPessoas) {
                SCOPED_TRACE(p.nome);
                // A single click makes the employee the current row, and the button then opens the
                // payroll of that row.
                linha(d, "dbgColaboradores", "Nome", u(p.nome));
                clica(d, "btnGerarFolhaPagamento");
            }
            clica(d, "btnFechar");
            return d->result();
        });
        for (const Pessoa& p : kPessoas) {
            SCOPED_TRACE(p.nome);
            const QVariantMap c{{QStringLiteral("C"), pessoas_.value(u(p.nome))}};
            // The month is stored as its first day, so November 2025 is 2025-11-01. A count of
            // exactly 1 also rules out a payroll written twice.
            EXPECT_EQ(
                count(central(),
                      QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE ColaboradorID = :C AND Referencia = '2025-11-01' "
                                     "AND Validado = TRUE"),
                      c),
                1);
            // Salary and INSS lines at least, from the delivered tables, and IRRF where the law
            // charges it: Carlos's 3.000,00 with one dependant (INSS 253,4136 + 189,59, less than
            // the simplified 607,20) leaves a base of 2.392,80, exempt.
            EXPECT_GE(count(central(),
                            QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe d JOIN FolhaPagamento f ON "
                                           "f.FolhaPagamentoID = d.FolhaPagamentoID WHERE f.ColaboradorID = :C"),
                            c),
                      2);
            // Expects no IRRF line for Carlos rather than one of zero. The name is wrapped in a
            // QByteArray because comparing two char pointers would compare addresses, not text.
            EXPECT_EQ(count(central(),
                            QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe d JOIN FolhaPagamento f ON "
                                           "f.FolhaPagamentoID = d.FolhaPagamentoID WHERE f.ColaboradorID = :C "
                                           "AND d.Descricao = 'IRRF'"),
                            c),
                      QByteArray(p.nome) == "Carlos Eduardo Souza" ? 0 : 1);
        }
    }

    // Ana's November payslip printed to a PDF file.
    void holerite() {
        const QString pdf = pasta_.filePath(QStringLiteral("holerite.pdf"));
        // The month and the employee are selected again because this is a new opening of the
        // window; nothing stays selected from the previous step.
        comando("actFolhaPagamento", "frmFechamentoFolhaPagamento", [this, pdf](QDialog* d) {
            escolhe(d, "cbxAno", u("2025"));
            clica(d, "btnAtualizar");
            linha(d, "dbgMeses", "calcMesRef", u("Novembro"), true);
            linha(d, "dbgColaboradores", "Nome", u("Ana Beatriz Lima"));
            aoAbrir("QPrintPreviewDialog", [pdf](QDialog* p) { return imprimeEmPdf(p, pdf); });
            clica(d, "btnHolerite");
            clica(d, "btnFechar");
            return d->result();
        });
        // The INSS the payroll wrote for her is the one printed.
        const double inss = valor(QStringLiteral("SELECT d.Desconto FROM FolhaPagamentoDetalhe d JOIN FolhaPagamento f ON "
                                                 "f.FolhaPagamentoID = d.FolhaPagamentoID WHERE f.ColaboradorID = :C AND "
                                                 "d.Descricao LIKE 'INSS%'"),
                                  {{QStringLiteral("C"), pessoas_.value(u("Ana Beatriz Lima"))}})
                                .toDouble();
        // A missing line would read as 0 and be formatted as 0,00, a text a payslip may well
        // contain, so the amount has to be positive for the search below to mean anything.
        EXPECT_GT(inss, 0);
        // Formats the amount the Brazilian way, with a comma and two decimals, so 277.41 is looked
        // for as 277,41. The list below has this text and the literal 277,41: the first ties the
        // print to the database, the second ties both to the expected figure.
        const QString textoInss = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(inss, 'f', 2);
        const QString texto = textoDoPdf(pdf);
        // The law's figures for 3.200,00 in November 2025: INSS 113,85 + 114,8292 + 48,7344 = 277,41;
        // IRRF on 3.200,00 - 607,20 (the simplified discount beats INSS and one dependant): 12,30.
        for (const QString& esperado : {u("Ana Beatriz Lima"), u("Tecelão"), u("Tecelagem Aurora"), u("3.200,00"), u("INSS"), textoInss,
                                        u("277,41"), u("12,30")})
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << " not in the payslip:\n" << texto.toStdString();
    }

    // Carlos's admission exam; the periodic exam it brings is a year old and
    // shows among the expired ones, and Carlos among the employees with one.
    void exame() {
        comando("actGestaoMedicinaOcupacional", "frmGestaoOcupacional", [](QDialog* d) {
            // Opens Carlos's own exams, on which the insert button and the expired filter below
            // then work.
            linha(d, "dbgColaborador", "Nome", u("Carlos Eduardo Souza"), true);
            aba(d, "pgcGestao", "tabDetalhes");
            aoAbrir("frmGestaoOcupacionalInserir", [](QDialog* f) {
                escolhe(f, "cbxExame", u("Exame Admissional"));
                digita(f, "dtpRealizado", u("15062023"));
                digita(f, "edtNomeMedico", u("Dra. Helena Prado"));
                clica(f, "btnSalvar");
                return f->result();
            });
            clica(d, "btnInserir");
            soltaJanelas();
            escolhe(d, "cbxExibirExames", u("Vencidos"));
            // The whole list is compared, so this also shows that the admission exam, done on the
            // same day, is not counted as expired.
            EXPECT_EQ(colunaDaGrade(d, "dbgExames", "Titulo"), QStringList{u("Exame Periódico")});
            aba(d, "pgcGestao", "tabListagem");
            escolhe(d, "cbxFiltro", u("Colaborador com Exame Vencido"));
            EXPECT_EQ(colunaDaGrade(d, "dbgColaborador", "Nome"), QStringList{u("Carlos Eduardo Souza")});
            clica(d, "btnFechar");
            return d->result();
        });
        // One exam was typed but two rows are expected, both dated 15 June 2023: the admission
        // exam and the periodic one that saving it created.
        EXPECT_EQ(count(central(),
                        QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacionalExam e JOIN MedicinaOcupacional m ON "
                                       "m.MedicinaOcupacionalID = e.MedicinaOcupacionalID WHERE e.ColaboradorID = :C "
                                       "AND e.DataRealizado = '2023-06-15' AND m.Titulo IN ('Exame Admissional', :P)"),
                        {{QStringLiteral("C"), pessoas_.value(u("Carlos Eduardo Souza"))},
                         {QStringLiteral("P"), u("Exame Periódico")}}),
                  2);
    }

    // A training without validity; every employee takes part.
    void treinamento() {
        comando("actTreinamento", "frmGestaoTreinamento", [](QDialog* d) {
            aciona(d, "actNovo");
            digita(d, "edtTitulo", u("Segurança em Teares"));
            // The training is saved before its participants are added, since each
            // TreinamentoColaborador row needs its TreinamentoID.
            aciona(d, "dsSalvar");
            aba(d, "pgcDetalhes", "tabColaboradores");
            clica(d, "btnParticipaTodos");
            clica(d, "btnFechar");
            return d->result();
        });
        treinamento_ = valor(QStringLiteral("SELECT TreinamentoID FROM Treinamento WHERE EmpresaID = :E AND Titulo = :T"),
                             {{QStringLiteral("E"), empresa_}, {QStringLiteral("T"), u("Segurança em Teares")}})
                           .toInt();
        ASSERT_GT(treinamento_, 0);
        // Three is the number of people in kPessoas; adding someone there changes this count.
        EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM TreinamentoColaborador WHERE TreinamentoID = :T"),
                        {{QStringLiteral("T"), treinamento_}}),
                  3);
    }

    // The weaving team: Fernanda leads, Ana and Carlos are its members.
    void equipe() {
        comando("actEquipe", "frmEquipe", [](QDialog* d) {
            clica(d, "spdNovo");
            digita(d, "edtNome", u("Turno A"));
            // The team is saved once with its name alone and again with its leader. The leader is
            // thus stored before everyone listed is added as a member.
            clica(d, "spdSalvar");
            escolhe(d, "dblkLider", u("Fernanda Rocha"));
            clica(d, "spdSalvar");
            aba(d, "pgcDetalhe", "tabMembros");
            // The button asks before it adds people, so the answer has to be waiting.
            msgs().answers.enqueue(true);   // every listed employee joins
            clica(d, "btnAdicionarTodosColaboradores");
            clica(d, "spdFechar");
            return d->result();
        });
        equipe_ =
            valor(QStringLiteral("SELECT EquipeID FROM Equipe WHERE EmpresaID = :E AND Nome = 'Turno A'"), daEmpresa()).toInt();
        ASSERT_GT(equipe_, 0);
        const QVariantMap e{{QStringLiteral("Q"), equipe_}};
        EXPECT_EQ(valor(QStringLiteral("SELECT ColaboradorID FROM Equipe WHERE EquipeID = :Q"), e).toInt(),
                  pessoas_.value(u("Fernanda Rocha")));
        // Two members and not three: the leader is kept in Equipe.ColaboradorID and gets no
        // EquipeMembro row. The next query gives the same count for Ana and Carlos by ID, so
        // together they show that nobody else is in the team.
        EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :Q"), e), 2);
        EXPECT_EQ(count(central(),
                        QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :Q AND ColaboradorID IN (:A, :C)"),
                        {{QStringLiteral("Q"), equipe_},
                         {QStringLiteral("A"), pessoas_.value(u("Ana Beatriz Lima"))},
                         {QStringLiteral("C"), pessoas_.value(u("Carlos Eduardo Souza"))}}),
                  2);
    }

    void estatisticaEquipe() {
        const QString pdf = pasta_.filePath(QStringLiteral("estatistica.pdf"));
        comando("actRelEstatisticaEquipe", "frmRelatorioEstatisticaEquipe", [pdf](QDialog* d) {
            clica(d, "btnMarcarTodos");
            // The options window opens from inside the report window, so its handler must be in
            // place before btnGerarRelatorio is pressed.
            aoAbrir("frmOpcoesRelatorio", [pdf](QDialog* o) {
                clica(o, "rbArquivoPdf");
                // The target path is queued before OK is pressed, since the file is asked for
                // while that click is being handled.
                msgs().files.enqueue(pdf);
                // With null for a name, achado takes the button box by its type. The standard OK
                // button is then found by its role, not by a caption that depends on the language.
                if (auto* b = achado<QDialogButtonBox>(o, nullptr)) QTest::mouseClick(b->button(QDialogButtonBox::Ok), Qt::LeftButton);
                return o->result();
            });
            clica(d, "btnGerarRelatorio");
            clica(d, "btnFechar");
            return d->result();
        });
        // Every team listed was marked: the report says so. Its members have no
        // profile analysis yet, so its table has no row.
        const QString texto = textoDoPdf(pdf);
        for (const char* esperado : {"Estatísticas da Equipe", "Todas as Equipes da Empresa."})
            EXPECT_TRUE(texto.contains(u(esperado))) << esperado << " not in:\n" << texto.toStdString();
    }

    // A candidate: a person recorded without an admission.
    void candidato() {
        comando("actColaborador", "frmColaboradores", [](QDialog* d) {
            clica(d, "spdNovo");
            digita(d, "dbedtNome", u("Rafael Gomes"));
            escolhe(d, "dblkTitulo", u("Tecelão"));
            // Just this first save is made and no admission follows, which is what makes this
            // person a candidate: the check below expects no ColaboradorAdmissaoRescisao row.
            clica(d, "spdSalvar");
            clica(d, "spdFechar");
            return d->result();
        });
        const int id =
            valor(QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E AND Nome = 'Rafael Gomes'"),
                  daEmpresa())
                .toInt();
        ASSERT_GT(id, 0);
        EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :C"),
                        {{QStringLiteral("C"), id}}),
                  0);
    }

    // The team's financial summary exported to a workbook, read back.
    void exportaExcel() {
        const QString xlsx = pasta_.filePath(QStringLiteral("turno-a.xlsx"));
        // The workbook is handed to the desktop to open; here it is only noted.
        test::ArquivosAbertos abertos;
        // abertos is captured by reference and must be alive during the export, as it is what
        // records the file handed over. It outlives the call because comando drops the handler
        // before it returns.
        comando("actRelatorioFinanceiroEquipe", "frmRelatorioResumoFinanceiroEquipeSeleciona", [this, xlsx, &abertos](QDialog* d) {
            clica(d, "btnMarcarTodos");
            msgs_.files.enqueue(xlsx);
            clica(d, "btnExportar");
            // Compares the recorded path with the queued one, which shows that the export finished
            // and offered the very file it was told to write.
            EXPECT_EQ(abertos.ultimo(), xlsx);
            clica(d, "btnFechar");
            return d->result();
        });
        // The file is read back from disk rather than from the program. The names come from the
        // rows of equipe and colaboradores, so the export is shown to reach the team, its leader,
        // both members and a position.
        const QStringList textos = textosDaPlanilha(xlsx);
        for (const char* esperado : {"Turno A", "Fernanda Rocha", "Ana Beatriz Lima", "Carlos Eduardo Souza", "Supervisor de Produção"})
            EXPECT_TRUE(textos.contains(u(esperado))) << esperado << " not in " << textos.join(QStringLiteral(" | ")).toStdString();
    }

    // Closing the main window ends the session; signing in again shows the
    // month's rows to the new session.
    void novaSessao() {
        fechaSessao();
        // Checked before the new session starts, so the question can only come from the closing
        // just done.
        EXPECT_TRUE(msgs_.saw(u("Tem certeza que deseja sair?")));
        // Builds a new module and a new main window on the same database, so whatever appears from
        // here on was read from stored rows and not kept in memory.
        abreSessao();
        ASSERT_TRUE(janela_->IniciaSessao()) << msgs_.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(msgs_.saw(u("Erro ao carregar")));
        // The company is found again through the user's sign-in alone, and it has to be the one
        // created on the first day.
        EXPECT_EQ(dm->EmpresaID, empresa_);
        EXPECT_EQ(janela_->sttPrincipalPanel(1)->text(), u("Colaborador(a): Marta Ferreira"));
        // Signing in again wrote no second set of default data.
        EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacional WHERE EmpresaID = :E"), daEmpresa()),
                  3);
        // One access row per user, stamped by the second sign-in.
        EXPECT_EQ(count(central(), QStringLiteral("SELECT COUNT(*) FROM LogAcesso WHERE ultimoAcesso IS NOT NULL")), 1);
        // The new session lists the month's employees; the candidate is not among them.
        comando("actColaborador", "frmColaboradores", [](QDialog* d) {
            QStringList nomes = colunaDaGrade(d, "DBGrid1", "Nome");
            // Sorted because the check is about who is listed, not about the grid's order.
            // Rafael's absence is proved by the exact comparison.
            nomes.sort();
            EXPECT_EQ(nomes, (QStringList{u("Ana Beatriz Lima"), u("Carlos Eduardo Souza"), u("Fernanda Rocha")}));
            clica(d, "spdFechar");
            return d->result();
        });
    }

    // Members are destroyed in reverse order, so the database, declared first, outlives the
    // module, the message service and the temporary files that were used with it.
    TestDatabase db_;
    // The logo, the PDFs and the workbook are all written here, and the directory is removed with
    // its contents when the scenario ends.
    QTemporaryDir pasta_;
    LocalAtualizacao localAnterior_;
    ui::ScriptedMessages msgs_;
    std::unique_ptr<Tdm> module_;
    // A QPointer becomes null when the window is destroyed by whatever means, which lets
    // fechaSessao tell an open session from a closed one.
    QPointer<TfrmPrincipal> janela_;
    Tdm* dmAnterior_ = nullptr;
    int intervaloAnterior_ = 0;
    // Zero means that the step which sets the ID has not run. The steps fill these in as they go
    // and later ones put them into their queries.
    int empresa_ = 0, filial_ = 0, local_ = 0, familia_ = 0, treinamento_ = 0, equipe_ = 0;
    QMap<QString, int> cargos_, pessoas_;
};

} // namespace

// The scenario object owns everything it opens, so its destructor closes the session and restores
// the globals even when a step failed.
TEST(MesDeRH, SQLite) {
    Cenario c(Engine::SQLite);
    c.executa();
}

TEST(MesDeRH, PostgreSQL) {
    // Skips the test before a Cenario is built, so without a server no database is created and no
    // global state is touched. The same steps and expectations then run on the second engine,
    // which keeps the queries to SQL that both understand.
    if (!TestDatabase::postgresAvailable()) GTEST_SKIP() << "no PostgreSQL server for the tests (TALVANE_TEST_PG_SERVER)";
    Cenario c(Engine::PostgreSQL);
    c.executa();
}

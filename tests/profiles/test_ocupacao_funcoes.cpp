// The functions page of the occupations window: its sub-pages and their
// locks, the save and delete rules of functions, responsibilities and the
// description lists, the competence removals, the text lists (Windows-1252,
// CR LF, "Fim") and the Excel workbook read back.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/funcoes/funcaoExcel.h"
#include "profiles/funcoes/listaTexto.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "profiles/funcoes/udmOcupacaoFuncoes.h"
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "profiles/funcoes/ufrmOcupacaoFuncoes.h"
#include "testdata.h"
#include "discopequeno.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using namespace talvane::profiles;

using talvane::test::retrato;

namespace {

using talvane::test::clicaAba;
using talvane::test::digitaNaCelula;
using talvane::test::digitaNoFoco;
using talvane::test::focoEm;
using talvane::test::dm;

// Lets the unzip program print one part of the workbook to its standard output, so that program
// must be installed. If it cannot start, takes over 30 seconds or ends with an error, the result
// is empty, and the caller's comparison fails on that.
QByteArray parteZip(const QString& xlsx, const QString& parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return QByteArray();
    return unzip.readAllStandardOutput();
}

// A file that is missing or cannot be opened gives the same empty result as an empty file, so
// compare with the contents expected and not just with empty.
QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. The ASSERT leaves only this helper: the test is marked as failed
// but goes on after the call. The file is flushed and closed when `f` goes out of scope.
void gravaArquivo(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// ---- text lists ---------------------------------------------------------------------------

TEST(ListaTextoFuncoes, WritesWindows1252WithCrLfAndTheEndMark) {
    // Each accented letter is one byte, and the dash, the curly quotes and the euro sign take the
    // bytes 96, 93, 94 and 80. The expected literals are broken after some escapes because C++
    // would read a following letter such as "e" or "c" as one more hex digit.
    const QByteArray b = conteudoListaTexto({u("Gestão de Operações"), u("Análise – “custos” €")});
    EXPECT_EQ(b, QByteArray("Gest\xE3o de Opera\xE7\xF5""es\r\nAn\xE1lise \x96 \x93""custos\x94 \x80\r\nFim\r\n"));
    // A character the code page lacks becomes '?'.
    EXPECT_EQ(codificaWindows1252(u("a→b")), QByteArray("a?b"));
}

// A list holds the function's data: it is the user's alone under the usual
// umask; on a disk that filled up the old list stays and the reason is the
// full disk.
TEST(ListaTextoFuncoes, APrivateFileAndOnAFullDiskTheOldListKept) {
    QTemporaryDir dir;
    // 2000 items of 49 characters plus CR LF come to about 102,000 bytes, more than the 64 KiB of
    // the small disk used below, so the list could not fit there in any case.
    const QStringList itens(2000, u("Responsabilidade com um texto razoavelmente longo"));
    {
        // Under this umask a file made with the usual mode would be readable by everyone. Only a
        // writer that restricts the file itself passes the check below. The process's own umask is
        // put back right after the write.
        const mode_t anterior = ::umask(022);
        gravaListaTexto(dir.filePath(u("nova.txt")), itens);
        ::umask(anterior);
        // Qt keeps the permissions in hex digits for owner, user, group and others. The mask
        // 0x0777 drops the owner digit and keeps the other three, so one bit for group or others
        // is enough to fail.
        EXPECT_EQ(QFileInfo(dir.filePath(u("nova.txt"))).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
    test::DiscoPequeno disco(dir.filePath(u("disco")), 64 * 1024);
    // Without the mount the rest of the test is skipped; the permission check above has run by
    // then.
    if (!disco.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
    const QString lista = disco.arquivo(u("funcoes.txt"));
    // The old list is written while there is still room. The disk is filled only after that, so
    // the failure falls on the replacement.
    gravaArquivo(lista, "Antiga\r\nFim\r\n");
    disco.enche();
    QString erro;
    // The error has to arrive as a std::runtime_error. If nothing is thrown, `erro` stays empty
    // and the check for the message fails.
    try {
        gravaListaTexto(lista, itens);
    } catch (const std::runtime_error& e) {
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(erro.contains(u("O disco está cheio"))) << erro.toStdString();
    EXPECT_EQ(leArquivo(lista), QByteArray("Antiga\r\nFim\r\n"));
    // Two names are expected on the disk, so a half-written file left beside the list would be
    // noticed.
    EXPECT_EQ(disco.nomes().size(), 2) << disco.nomes().join(u(", ")).toStdString();
}

TEST(ListaTextoFuncoes, ReadsEveryItemAndOnlyALastFimIsTheEndMark) {
    // The mark is the last line reading exactly "Fim", with or without a line break after it. In
    // "Fim, Dois, Fim" just the last goes and two items stay. A closing line break adds no empty
    // item, but an empty line in the middle is kept, as are the spaces around an item.
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QStringList itens;
    } casos[] = {
        {"with the mark", "Um\r\nDois\r\nTr\xEAs\r\nFim\r\n", {u("Um"), u("Dois"), u("Três")}},
        {"mark without line break", "Um\r\nDois\r\nFim", {u("Um"), u("Dois")}},
        {"no mark keeps the last item", "Um\r\nDois\r\nTr\xEAs", {u("Um"), u("Dois"), u("Três")}},
        {"no mark, closing line break", "Um\r\nDois\r\nTr\xEAs\r\n", {u("Um"), u("Dois"), u("Três")}},
        {"LF line ends", "Um\nDois\nFim\n", {u("Um"), u("Dois")}},
        {"lines kept as read", "  Um \r\n\r\nDois\r\nFim\r\n", {u("  Um "), u(""), u("Dois")}},
        {"a Fim inside is an item", "Fim\r\nDois\r\nFim\r\n", {u("Fim"), u("Dois")}},
        {"lower-case fim is an item", "Um\r\nfim\r\n", {u("Um"), u("fim")}},
        {"empty file", "", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(linhasListaTexto(c.arquivo), c.itens) << c.nome;
    // Round trip of accented text.
    const QStringList itens{u("Coordenação"), u("Manutenção Elétrica"), u("Ação – “rápida”")};
    // What the writer produces the reader must give back unchanged, accents, dash and curly quotes
    // included.
    EXPECT_EQ(linhasListaTexto(conteudoListaTexto(itens)), itens);
}

TEST(ListaTextoFuncoes, ProposedNamesLoseThePathCharacters) {
    // The characters are taken out and not replaced, so "TI/Redes" becomes "TIRedes"; spaces,
    // accents, underscores and the extension stay. In the second name the slashes and the line
    // break go and the dots remain, which leaves one plain file name with no folder in it.
    EXPECT_EQ(nomeArquivoSeguro(u("Funções_TI/Redes: \"A|B\" <x>*?\\.txt")), u("Funções_TIRedes AB x.txt"));
    EXPECT_EQ(nomeArquivoSeguro(u("../../etc\npasswd")), u("....etcpasswd"));
}

// ---- the page --------------------------------------------------------------------------------

class OcupacaoFuncoesTest : public talvane::test::SignedInCompanyTest {
protected:
    // Each test starts with one family holding two functions, "Analista" and "Gerente". The page
    // is not made here: a test adds its own rows first and then calls abre(), which reads them.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = testdata::familia(c(), empresa).nome(u("Tecnologia")).cria();
        analista = funcao(u("Analista"));
        gerente = funcao(u("Gerente"));
        ASSERT_TRUE(dir.isValid());
    }
    // The page goes before the base class's TearDown() because it was built on that session. A
    // test that never called abre() leaves `pag` null, and then there is nothing to delete.
    void TearDown() override {
        if (pag) delete pag.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // Without a second argument the function belongs to the family of the fixture.
    qint64 funcao(const QString& nome, const QVariant& fam = {}) {
        return testdata::funcao(c(), empresa, fam.isValid() ? fam : QVariant(familia)).nome(nome).cria();
    }
    // A `pai` other than 0 marks the responsibility as copied from a template. With 0 the column
    // is not set at all, as for one the company wrote itself.
    qint64 atividade(qint64 f, const QString& texto, qint64 pai = 0) {
        auto l = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), f).com(u("Atividade"), texto);
        if (pai) l.com(u("AtividadeIDPai"), pai);
        return l.cria();
    }
    TfraOcupacaoFuncoes* abre(const QString& edicao = u("T")) {
        pag = new TfraOcupacaoFuncoes(dm->sessao, nullptr, edicao);
        // Files the page would open are recorded in `abertos` instead. The hook is set right after
        // construction, before any action can export something.
        pag->abreArquivo = [this](const QString& a) { abertos << a; };
        pag->resize(1100, 650);
        pag->show();
        pag->activateWindow();
        // The typing in the tests goes to the widget with the focus, and that needs an active
        // window. EXPECT is used because an ASSERT cannot return from a function that gives back a
        // pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(pag.data()));
        pag->abreFamilia(int(familia));
        return pag.data();
    }
    // The data module is looked up by its object name under the page each time, so the result is
    // good only as long as `pag` is alive.
    TdmOcupacaoFuncoes* m() { return test::controle<talvane::profiles::TdmOcupacaoFuncoes>(pag, "dmOcupacaoFuncoes"); }
    // The grid of the page in front that shows `ds`, or null.
    ui::DBGrid* gradeDe(ClientDataSet* ds) {
        // The visibility check leaves out grids on tabs that are not in front, so a click is never
        // sent to a grid the user cannot see. The page of the data set must therefore be opened
        // first.
        for (ui::DBGrid* g : pag->findChildren<ui::DBGrid*>())
            if (g->dataSet() == ds && g->isVisible()) return g;
        return nullptr;
    }
    // The row whose `campo` holds `valor` chosen by a click on it.
    void escolhe(ClientDataSet* ds, const char* campo, const QVariant& valor) {
        // Finds the row by its value, clicks it in the grid and then checks that the data set
        // followed. A failed ASSERT ends only this helper, so the caller goes on with whatever row
        // was current.
        ui::DBGrid* g = gradeDe(ds);
        ASSERT_NE(g, nullptr) << "no grid shows " << ds->objectName().toStdString();
        const int f = ds->fieldByName(u(campo)).index();
        int linha = 0;
        while (linha < ds->recordCount() && ds->valueAt(linha, f) != valor) ++linha;
        ASSERT_LT(linha, ds->recordCount()) << valor.toString().toStdString();
        // A field without a column of its own gives a negative number, and the click then goes to
        // column 0. Any cell of the row will do to make it current.
        const int coluna = g->columnOfField(u(campo));
        clicaCelula(g, g->model()->index(linha, std::max(coluna, 0)));
        ASSERT_EQ(ds->fieldByName(u(campo)).value(), valor);
    }
    // Typed into the cell `campo` of the current row of the grid that shows `ds`.
    void digitaNoRegistro(ClientDataSet* ds, const char* campo, const QString& texto) {
        ui::DBGrid* g = gradeDe(ds);
        ASSERT_NE(g, nullptr) << "no grid shows " << ds->objectName().toStdString();
        // recNo() counts records from 1 and the model counts rows from 0, so record 3 is row 2.
        const QModelIndex i = g->model()->index(ds->recNo() - 1, g->columnOfField(u(campo)));
        ASSERT_TRUE(digitaNaCelula(g, i, texto)) << campo << ": no editor opened";
    }
    // Reads the rows by position, in the order the data set holds them and as its filter leaves
    // them. It asks for no move of the current record, so a test can call it in the middle of an
    // edit.
    QStringList lista(ClientDataSet* ds, const char* campo) const {
        QStringList r;
        const int f = ds->fieldByName(u(campo)).index();
        for (int i = 0; i < ds->recordCount(); ++i) r << ds->valueAt(i, f).toString();
        return r;
    }
    // Asks the database itself and not the data set of the page, so it shows what was really
    // written. Only the first column of each row is taken.
    QStringList banco(const QString& sql, const QVariantMap& p) {
        QStringList r;
        SqlQuery q(&c(), sql);
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.open();
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    }
    QStringList funcoesNoBanco() {
        // The order is by id and so by insertion, which puts newly imported functions at the end
        // in the order of the file.
        return banco(u("SELECT Area FROM AreaAtividade WHERE FamiliaID = :f ORDER BY AreaAtividadeID"), {{u("f"), familia}});
    }
    QString caminho(const char* nome) { return dir.filePath(QString::fromUtf8(nome)); }

    ScriptedMessages msgs;
    QPointer<TfraOcupacaoFuncoes> pag;
    QTemporaryDir dir;
    // Holds the paths handed to the page's open-file hook, in order; the hook is set in abre().
    QStringList abertos;
    qint64 familia = 0, analista = 0, gerente = 0;
};

TEST_P(OcupacaoFuncoesTest, PagesAreLockedWithoutAFunctionAndFollowTheCurrentFunction) {
    // A family without functions has no current function, so a click on the responsibilities tab
    // must leave the functions page in front.
    const qint64 vazia = testdata::familia(c(), empresa).nome(u("Vazia")).cria();
    abre();
    pag->abreFamilia(int(vazia));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgResponsabilidade);
    EXPECT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), pgFuncoes);

    pag->abreFamilia(int(familia));
    EXPECT_EQ(lista(m()->cdsArea, "Area"), (QStringList{u("Analista"), u("Gerente")}));
    // These rows are written after the page has read the family. They still appear below because
    // the responsibilities are read when their page is opened.
    atividade(analista, u("Codificar"));
    atividade(gerente, u("Planejar"));
    escolhe(m()->cdsArea, "Area", u("Analista"));
    // A double click on a function opens its responsibilities.
    QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->viewport(), Qt::LeftButton, {},
                       test::controle<talvane::ui::DBGrid>(pag, "dbgArea")
                           ->visualRect(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->model()->index(0, 0))
                           .center());
    EXPECT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), pgResponsabilidade);
    // Only the responsibility of the current function is listed; "Planejar" belongs to the other
    // one. The label and the memo below must follow the same function.
    EXPECT_EQ(lista(m()->cdsAtividade, "Atividade"), QStringList{u("Codificar")});
    EXPECT_EQ(test::controle<QLabel>(pag, "lblFuncao1")->text(), u("Função: Analista"));
    EXPECT_EQ(test::controle<QPlainTextEdit>(pag, "memAtividade")->toPlainText(), u("Codificar"));

    // Another function closes its details; they reopen on their page.
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgFuncoes);
    escolhe(m()->cdsArea, "Area", u("Gerente"));
    // Choosing another function closes the list at once, so the rows of "Analista" can never be
    // taken for those of "Gerente".
    EXPECT_FALSE(m()->cdsAtividade->active());
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgResponsabilidade);
    EXPECT_EQ(lista(m()->cdsAtividade, "Atividade"), QStringList{u("Planejar")});
    EXPECT_EQ(test::controle<QLabel>(pag, "lblFuncao7")->text(), u("Função: Gerente"));

    // The contacts page: the external panel takes the page width / 2.2.
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgContato);
    const QList<int> tamanhos = test::controle<QSplitter>(pag, "splContato")->sizes();
    ASSERT_EQ(tamanhos.size(), 2);
    // With 1000 pixels to share, the first panel takes about 455. The 12 pixels of slack allow for
    // rounding and for the limits of the layout.
    EXPECT_NEAR(tamanhos[0], (tamanhos[0] + tamanhos[1]) / 2.2, 12);

    // Entering the page again selects the list and reads the functions anew.
    funcao(u("Auditor"));
    // "Auditor" was written straight to the database, so the list can show it only after a new
    // read, and in its place between the other two names.
    pag->selecionaFuncoes();
    EXPECT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), pgFuncoes);
    EXPECT_EQ(lista(m()->cdsArea, "Area"), (QStringList{u("Analista"), u("Auditor"), u("Gerente")}));
    // Closing the page posts and closes every list.
    pag->fecha();
    EXPECT_FALSE(m()->cdsArea->active());
    EXPECT_FALSE(m()->cdsContatoE->active());
}

TEST_P(OcupacaoFuncoesTest, FunctionSaveRules) {
    // This becomes a function copied from a template by giving it a parent id before the page is
    // opened; the list reads that id with the row.
    const qint64 modelo = funcao(u("Modelo"));
    c().execute(u("UPDATE AreaAtividade SET AreaAtividadeIDPai = 99 WHERE AreaAtividadeID = :a"), {{u("a"), modelo}});
    abre();

    // An empty name is refused and the row stays in insert.
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actNovaArea"));
    ASSERT_EQ(m()->cdsArea->state(), DataSetState::Insert);
    // Three spaces count as no name at all.
    digitaNoRegistro(m()->cdsArea, "Area", u("   "));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actSalvarArea"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Campo Área deve ser informado.")});
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    // The refused row is kept in insert, so the same row is filled in and saved further down
    // without pressing "new" again.
    EXPECT_EQ(m()->cdsArea->state(), DataSetState::Insert);
    // The second half lets the check pass when the window has lost its activation, because then no
    // widget of the page can hold the focus.
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->hasFocus() || !pag->isActiveWindow());

    // Typed in the grid and saved: company, family and time stamp set, written at once.
    msgs.clear();
    // Clicks the name cell of the new row, which is still the current record, types into the
    // editor that opens and ends with Enter. The same steps follow for column 1, the objective.
    clicaCelula(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"),
                test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->model()->index(m()->cdsArea->recNo() - 1, 0));
    digitaNoFoco(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"), u("Coordenação"));
    QTest::keyClick(focoEm(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")), Qt::Key_Return);
    QCoreApplication::processEvents();   // the cell editor commits on the next turn of the loop
    clicaCelula(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"),
                test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->model()->index(m()->cdsArea->recNo() - 1, 1));
    digitaNoFoco(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"), u("Coordenar"));
    QTest::keyClick(focoEm(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")), Qt::Key_Return);
    QCoreApplication::processEvents();
    // The typed texts are in the data set by now but not yet saved; that happens with the press
    // further down.
    EXPECT_EQ(m()->cdsArea->fieldByName(u("Area")).asString(), u("Coordenação"));
    EXPECT_EQ(m()->cdsArea->fieldByName(u("Objetivo")).asString(), u("Coordenar"));
    // The spy is made just before the save, so that signals from the typing or from the refused
    // attempt are not counted.
    QSignalSpy alteradas(pag.data(), &TfraOcupacaoFuncoes::funcoesAlteradas);
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actSalvarArea"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_GE(alteradas.count(), 1);
    // One query checks the typed columns together with those the user never typed: the company,
    // the family and the time stamp.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade WHERE Area = :a AND Objetivo = :o AND EmpresaID = :e "
                      "AND FamiliaID = :f AND UltimaAtualizacao IS NOT NULL"),
                    {{u("a"), u("Coordenação")}, {u("o"), u("Coordenar")}, {u("e"), empresa}, {u("f"), familia}}),
              1);
    // The saved function takes its alphabetical place and does not stay where it was inserted.
    EXPECT_EQ(lista(m()->cdsArea, "Area"), (QStringList{u("Analista"), u("Coordenação"), u("Gerente"), u("Modelo")}));

    // A function copied from a template is not changed: the edit is cancelled.
    escolhe(m()->cdsArea, "Area", u("Modelo"));
    digitaNoRegistro(m()->cdsArea, "Area", u("Outro"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actSalvarArea"));
    EXPECT_TRUE(msgs.saw(u("Impossível alterar uma função matriz.")));
    // Back in browse with the old name shows that the typed change was thrown away, unlike the
    // empty name above, which stays on screen to be corrected.
    EXPECT_EQ(m()->cdsArea->state(), DataSetState::Browse);
    EXPECT_EQ(m()->cdsArea->fieldByName(u("Area")).asString(), u("Modelo"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade WHERE Area = 'Modelo'")), 1);

    // The same when the change is typed in the grid and the row is left with the arrow key.
    msgs.clear();
    escolhe(m()->cdsArea, "Area", u("Modelo"));
    clicaCelula(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"),
                test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->model()->index(m()->cdsArea->recNo() - 1, 1));
    digitaNoFoco(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"), u("Novo objetivo"));
    QTest::keyClick(focoEm(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Enter has closed the cell's editor, but the row itself is still in edit. Only leaving it
    // with the arrow key tries to post it, which is the path tested here.
    ASSERT_EQ(m()->cdsArea->state(), DataSetState::Edit);
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"), Qt::Key_Up);
    QCoreApplication::processEvents();
    // Exactly one message: the refusal must not be repeated while the grid handles the move.
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível alterar uma função matriz.")});
    EXPECT_EQ(m()->cdsArea->state(), DataSetState::Browse);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade WHERE Objetivo = 'Novo objetivo'")), 0);
}

TEST_P(OcupacaoFuncoesTest, FunctionDeletionRefusedBeforeOrAfterTheQuestion) {
    const qint64 pessoa = testdata::pessoa(c(), empresa).cria();
    // Each of the four functions made here has a single reason not to be deleted, so that each
    // message can be traced to its rule: an employee, a template parent, an ideal profile, and the
    // levels of positions.
    const qint64 usada = funcao(u("Usada"));
    testdata::linha(c(), u("ColaboradorArea")).com(u("ColaboradorID"), pessoa).com(u("EmpresaID"), empresa)
        .com(u("AreaAtividadeID"), usada).cria();
    const qint64 derivada = funcao(u("Derivada"));
    c().execute(u("UPDATE AreaAtividade SET AreaAtividadeIDPai = 7 WHERE AreaAtividadeID = :a"), {{u("a"), derivada}});
    const qint64 perfil = funcao(u("Perfilada"));
    testdata::perfilIdeal(c(), empresa, familia, perfil).cria();
    const qint64 noCargo = funcao(u("No Cargo"));
    // The positions are written as Programador, Arquiteto, while the message expected below names
    // them in alphabetical order.
    for (const char* nome : {"Programador", "Arquiteto"}) {
        const qint64 cargo = testdata::cargo(c(), empresa, familia).nome(u(nome)).cria();
        const qint64 nivel = testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), cargo).com(u("Titulo"), u("I"))
                                 .com(u("Ordem"), 1).cria();
        testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), cargo).com(u("AreaAtividadeID"), noCargo)
            .com(u("TituloPlanoCarreiraID"), nivel).cria();
    }
    abre();

    // People and the template link refuse before the question; an ideal
    // profile or a position's level only after a Yes.
    struct Caso {
        // The names are those of the functions made above. `pergunta` says whether the
        // confirmation is asked before the refusal.
        const char* funcao;
        bool pergunta;
        const char* mensagem;
    } casos[] = {
        {"Usada", false, "É impossível excluir Área, pois está sendo utilizada por algum colaborador.\n\n"
                         "Em caso de dúvidas entrar em contato com o GrupoMORV."},
        {"Derivada", false, "Impossível excluir uma função matriz."},
        {"Perfilada", true, "Impossível excluir função, poís a mesma se encontra vínculada a um Mapeamento da Função Ideal (MPIF)."},
        {"No Cargo", true, "Impossível excluir função, pois a mesma está vinculada ao(s) cargo(s): Arquiteto, Programador."},
    };
    const qint64 antes = conta(u("SELECT COUNT(*) FROM AreaAtividade"));
    for (const Caso& caso : casos) {
        msgs.clear();
        msgs.answers.enqueue(true);   // a question would be answered Yes
        escolhe(m()->cdsArea, "Area", u(caso.funcao));
        talvane::test::aperta(pag, test::controle<QAction>(pag, "actExcluirArea"));
        // Two messages are expected when the question comes first, the question and the refusal;
        // otherwise the refusal alone.
        const int n = caso.pergunta ? 2 : 1;
        // This is an ASSERT because the lines below index the messages by `n`.
        ASSERT_EQ(msgs.recorded.size(), n) << caso.funcao;
        if (caso.pergunta) {
            EXPECT_EQ(msgs.texts()[0], u("Tem certeza que deseja excluir este registro?"));
        }
        EXPECT_TRUE(msgs.texts()[n - 1].startsWith(u(caso.mensagem))) << msgs.texts()[n - 1].toStdString();
        EXPECT_EQ(msgs.recorded[n - 1].caption, u("Atenção"));
        // Where no question was asked the queued Yes is still there, and it would answer the
        // question of a later case.
        msgs.answers.clear();
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade")), antes);

    // The Delete key, with or without Ctrl, deletes nothing in the list.
    msgs.clear();
    escolhe(m()->cdsArea, "Area", u("Gerente"));
    test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->setFocus();
    // The list must neither ask nor delete on the key; deleting is left to the action.
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"), Qt::Key_Delete);
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade")), antes);

    // No ends quietly; Yes deletes the function with its descriptions.
    atividade(gerente, u("Planejar"));
    // With a responsibility and a resource below it the function has dependent rows, so the
    // deletion has to deal with them as well.
    testdata::linha(c(), u("AreaAtividadeRecurso")).com(u("AreaAtividadeID"), gerente).com(u("RecursoNecessario"), u("PC")).cria();
    escolhe(m()->cdsArea, "Area", u("Gerente"));
    msgs.clear();
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExcluirArea"));
    // No answer is queued here, and the question then counts as answered with No. The function
    // must still be there; with Yes queued the same press removes it.
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir este registro?")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade WHERE AreaAtividadeID = :a"), {{u("a"), gerente}}), 1);
    msgs.answers.enqueue(true);
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExcluirArea"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade WHERE AreaAtividadeID = :a"), {{u("a"), gerente}}), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Atividade WHERE AreaAtividadeID = :a"), {{u("a"), gerente}}), 0);
    EXPECT_FALSE(m()->cdsArea->locate(u("Area"), u("Gerente")));
}

// A delete answered "Não", or refused, leaves what was typed into the row on
// screen: a responsibility's new text, a function's new name.
TEST_P(OcupacaoFuncoesTest, DeleteAnsweredNoOrRefusedKeepsTheTypedText) {
    const qint64 pessoa = testdata::pessoa(c(), empresa).cria();
    // The link to an employee makes the deletion of "Analista" fail before any question, which the
    // second half of the test needs.
    testdata::linha(c(), u("ColaboradorArea")).com(u("ColaboradorID"), pessoa).com(u("EmpresaID"), empresa)
        .com(u("AreaAtividadeID"), analista).cria();
    atividade(analista, u("Registrar pedidos"));
    abre();
    // The tests press the tool button itself, as the user does while a cell has been typed into,
    // and do not trigger the action from code.
    auto botaoDe = [this](QAction* a) { return talvane::test::botaoDaAcao(pag, a); };

    // The responsibility: typed over in its cell, "Excluir", "Não".
    escolhe(m()->cdsArea, "Area", u("Analista"));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgResponsabilidade);
    ASSERT_EQ(lista(m()->cdsAtividade, "Atividade"), QStringList{u("Registrar pedidos")});
    const int col = test::controle<talvane::ui::DBGrid>(pag, "dbgAtividade")->columnOfField(u("Atividade"));
    // The new text is left unsaved on purpose: from here on the grid and the data set hold it,
    // while the database keeps the old one.
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(pag, "dbgAtividade"),
                               test::controle<talvane::ui::DBGrid>(pag, "dbgAtividade")->model()->index(0, col),
                               u("Registrar pedidos e trocas")));
    QToolButton* excluir = botaoDe(test::controle<QAction>(pag, "actExcluirAtividade"));
    ASSERT_NE(excluir, nullptr);
    msgs.clear();
    QTest::mouseClick(excluir, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir este registro?")});
    // The text is checked in three places: the cell on screen, the data set behind it, and the
    // table, where the old text must still stand because No may save nothing either.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(pag, "dbgAtividade")->model()->index(0, col).data().toString(),
              u("Registrar pedidos e trocas"));
    EXPECT_EQ(m()->cdsAtividade->fieldByName(u("Atividade")).asString(), u("Registrar pedidos e trocas"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Atividade WHERE AreaAtividadeID = :a AND Atividade = 'Registrar pedidos'"),
                    {{u("a"), analista}}),
              1);

    // The function in use: typed over, "Excluir", refused before the question.
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actCancelarAtividade"));
    // The cancel on the line above ends the pending edit first, so the change of page has nothing
    // left to post.
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgFuncoes);
    escolhe(m()->cdsArea, "Area", u("Analista"));
    const int colArea = test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->columnOfField(u("Area"));
    // The row is taken before typing, so the same cell can be read again after the refused
    // deletion.
    const int linha = m()->cdsArea->recNo() - 1;
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(pag, "dbgArea"),
                               test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->model()->index(linha, colArea),
                               u("Analista Sênior")));
    msgs.clear();
    QTest::mouseClick(botaoDe(test::controle<QAction>(pag, "actExcluirArea")), Qt::LeftButton);
    // One message means the refusal came without a question. The row must then still be in edit
    // with the new name in it.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith(u("É impossível excluir Área"))) << msgs.texts()[0].toStdString();
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->model()->index(linha, colArea).data().toString(),
              u("Analista Sênior"));
    EXPECT_EQ(m()->cdsArea->state(), DataSetState::Edit);
}

TEST_P(OcupacaoFuncoesTest, ResponsibilitySaveAndDeleteRules) {
    // "Codificar" is the company's own and "Documentar" comes from a template. Both are held by an
    // employee, and "Codificar" is also listed under a position's level, so its deletion has the
    // most to clean up.
    const qint64 codificar = atividade(analista, u("Codificar"));
    const qint64 modelo = atividade(analista, u("Documentar"), 55);
    const qint64 pessoa = testdata::pessoa(c(), empresa).cria();
    for (qint64 a : {codificar, modelo})
        testdata::linha(c(), u("ColaboradorAtividade")).com(u("ColaboradorID"), pessoa).com(u("AreaAtividadeID"), analista)
            .com(u("AtividadeID"), a).cria();
    const qint64 cargo = testdata::cargo(c(), empresa, familia).cria();
    const qint64 nivel = testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), cargo).com(u("Titulo"), u("I"))
                             .com(u("Ordem"), 1).cria();
    // This row links the function to the level, and the next statement hangs the responsibility
    // under it. The deletion may remove only the latter.
    const qint64 link = testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), cargo)
                            .com(u("AreaAtividadeID"), analista).com(u("TituloPlanoCarreiraID"), nivel).cria();
    testdata::linha(c(), u("TituloAreaAtividadeAtividade")).com(u("TituloAreaAtividadeID"), link)
        .com(u("AtividadeID"), codificar).com(u("Ordem"), 1).cria();
    abre();
    escolhe(m()->cdsArea, "Area", u("Analista"));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgResponsabilidade);

    // Empty text refused; a new one belongs to the function.
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actNovaAtividade"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actSalvarAtividade"));
    // The new row was saved without typing anything. It stays in insert after the refusal, and the
    // text is then typed into that same row.
    EXPECT_EQ(msgs.texts(), QStringList{u("Campo Atividade deve ser informado.")});
    digitaNoRegistro(m()->cdsAtividade, "Atividade", u("Testar"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actSalvarAtividade"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Atividade WHERE AreaAtividadeID = :a AND Atividade = 'Testar'"), {{u("a"), analista}}), 1);

    // A template responsibility cannot be edited...
    msgs.clear();
    escolhe(m()->cdsAtividade, "Atividade", u("Documentar"));
    digitaNoRegistro(m()->cdsAtividade, "Atividade", u("Mudou"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actSalvarAtividade"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível alterar uma responsabilidade matriz.")});
    // The refused edit is cancelled, which leaves "Documentar" as the current row for the deletion
    // that follows.
    EXPECT_EQ(m()->cdsAtividade->state(), DataSetState::Browse);

    // ... but can be deleted: both questions, and it leaves the employees.
    msgs.clear();
    // One Yes for each question: first the warning that an employee uses the responsibility, then
    // the usual confirmation.
    msgs.answers << true << true;
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExcluirAtividade"));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Foi encontrado 1 colaborador(es) utilizando está atividade.\n\n"
                                           "Caso a exclusão seja efetuada, será removido também do(s) colaborador(es).\n\n"
                                           "Deseja continuar?"),
                                         u("Tem certeza que deseja excluir este registro?")}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Atividade WHERE AtividadeID = :a"), {{u("a"), modelo}}), 0);
    // The employee's link goes together with the responsibility, as the first question announced.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorAtividade WHERE AtividadeID = :a"), {{u("a"), modelo}}), 0);

    // No at the first question ends; after both Yes it leaves the levels too.
    msgs.clear();
    escolhe(m()->cdsAtividade, "Atividade", u("Codificar"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExcluirAtividade"));
    // With no answer queued the first question counts as No, and the second one must not be asked
    // any more.
    EXPECT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Atividade WHERE AtividadeID = :a"), {{u("a"), codificar}}), 1);
    // Made after the deletion that was turned down, so the single signal expected belongs to the
    // one that went through.
    QSignalSpy niveis(pag.data(), &TfraOcupacaoFuncoes::atividadeExcluida);
    msgs.answers << true << true;
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExcluirAtividade"));
    EXPECT_EQ(niveis.count(), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Atividade WHERE AtividadeID = :a"), {{u("a"), codificar}}), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorAtividade WHERE AtividadeID = :a"), {{u("a"), codificar}}), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloAreaAtividadeAtividade WHERE AtividadeID = :a"), {{u("a"), codificar}}), 0);
    // The function stays linked to the level; only the responsibility listed under that link is
    // gone.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloAreaAtividade WHERE TituloAreaAtividadeID = :l"), {{u("l"), link}}), 1);
    EXPECT_EQ(lista(m()->cdsAtividade, "Atividade"), QStringList{u("Testar")});
}

TEST_P(OcupacaoFuncoesTest, FilterAndExportOfResponsibilities) {
    for (const char* t : {"Codificar sistemas", "Revisar código", "Planejar entregas"}) atividade(analista, u(t));
    abre();
    escolhe(m()->cdsArea, "Area", u("Analista"));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgResponsabilidade);
    // Matches "Revisar código" but not "Codificar sistemas", which shares just the first four
    // letters with the text typed.
    digitaNoFoco(test::controle<QLineEdit>(pag, "edtBuscaAtividade"), u("  CODIGO"));
    // Case and accents aside, trimmed.
    EXPECT_EQ(lista(m()->cdsAtividade, "Atividade"), QStringList{u("Revisar código")});
    test::controle<QLineEdit>(pag, "edtBuscaAtividade")->clear();
    // The box is cleared first because keyClicks() adds to what is there. "ar" occurs inside all
    // three texts, so this shows that the filter looks anywhere in the text and not only at its
    // start.
    QTest::keyClicks(test::controle<QLineEdit>(pag, "edtBuscaAtividade"), u("ar"));
    EXPECT_EQ(lista(m()->cdsAtividade, "Atividade"), (QStringList{u("Codificar sistemas"), u("Planejar entregas"), u("Revisar código")}));
    retrato(pag, "responsabilidade");
    test::controle<QLineEdit>(pag, "edtBuscaAtividade")->clear();
    QTest::keyClicks(test::controle<QLineEdit>(pag, "edtBuscaAtividade"), u("sistemas"));

    // The export writes what the filter shows, proposing a name without path characters.
    c().execute(u("UPDATE Familia SET Familia = 'TI/Redes' WHERE FamiliaID = :f"), {{u("f"), familia}});
    // The queued path stands for the file chosen in the save dialog, and the queued Yes answers
    // whether to open the file afterwards.
    msgs.files.enqueue(caminho("resp.txt"));
    msgs.answers.enqueue(true);
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExportAtividade"));
    // One of the three responsibilities passes the filter, so the file holds that line and the end
    // mark.
    EXPECT_EQ(leArquivo(caminho("resp.txt")), QByteArray("Codificar sistemas\r\nFim\r\n"));
    EXPECT_EQ(abertos, QStringList{caminho("resp.txt")});
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_TRUE(msgs.saw(u("Deseja abrir o arquivo gerado?")));

    // "Limpar Filtro" empties the box and shows every row.
    QTest::mouseClick(static_cast<QAbstractButton*>(test::controle<QWidget>(pag, "btnLimparFiltro")), Qt::LeftButton);
    EXPECT_TRUE(test::controle<QLineEdit>(pag, "edtBuscaAtividade")->text().isEmpty());
    // All three rows are back without reading the page again.
    EXPECT_EQ(m()->cdsAtividade->recordCount(), 3);
}

TEST_P(OcupacaoFuncoesTest, ImportOfFunctionsWithAndWithoutTheEndMark) {
    abre();
    // `novas` lists what the import has to add, in the order of the file. Names are compared with
    // case, so "analista" is new although "Analista" exists.
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QStringList novas;
    } casos[] = {
        // Every line before the mark; the existing name is skipped, another case is added; blank lines skipped.
        {"with the mark", "Coordena\xE7\xE3o\r\nAnalista\r\nanalista\r\n   \r\nDire\xE7\xE3o\r\nFim\r\n",
         {u("Coordenação"), u("analista"), u("Direção")}},
        // Without the mark the last line is an item as well.
        {"without the mark", "Suporte\r\nInfraestrutura\r\nSeguran\xE7""a", {u("Suporte"), u("Infraestrutura"), u("Segurança")}},
        // A name repeated within the file is added once.
        {"repeated", "Vendas\r\nVendas\r\nFim\r\n", {u("Vendas")}},
        // UTF-8, with or without a byte-order mark, is read as UTF-8.
        {"UTF-8", "\xEF\xBB\xBFGest\xC3\xA3o\r\nFim\r\n", {u("Gestão")}},
        {"UTF-8 without the mark", "Log\xC3\xADstica\n", {u("Logística")}},
    };
    for (const Caso& caso : casos) {
        // Read again for each file, because the functions of the earlier cases stay and are part
        // of what the next import finds.
        const QStringList antes = funcoesNoBanco();
        gravaArquivo(caminho("funcoes.txt"), caso.arquivo);
        msgs.clear();
        msgs.files.enqueue(caminho("funcoes.txt"));
        talvane::test::aperta(pag, test::controle<QAction>(pag, "actImport"));
        EXPECT_EQ(msgs.texts(), QStringList{u("Importação Realizada com sucesso!")}) << caso.nome;
        // The old list followed by the new names, compared in order of id: nothing is changed,
        // lost, added twice or put in another order.
        EXPECT_EQ(funcoesNoBanco(), antes + caso.novas) << caso.nome;
    }
    // The page shows the imported functions without being opened again.
    EXPECT_EQ(m()->cdsArea->recordCount(), funcoesNoBanco().size());
    retrato(pag, "funcoes");

    // Round trip: the export reads back as the same list.
    msgs.files.enqueue(caminho("todas.txt"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExport"));
    // The export is compared with the data set, since both are in the order of the list on screen
    // and not in that of the ids.
    EXPECT_EQ(linhasListaTexto(leArquivo(caminho("todas.txt"))), lista(m()->cdsArea, "Area"));

    // A line too long for the field: nothing of the file is imported.
    const QStringList antes = funcoesNoBanco();
    // The first line would be a valid name. That it is missing afterwards shows that the whole
    // file is checked, or undone, as one piece.
    gravaArquivo(caminho("longa.txt"), "Nova\r\n" + QByteArray(251, 'x') + "\r\nFim\r\n");
    msgs.clear();
    msgs.files.enqueue(caminho("longa.txt"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actImport"));
    EXPECT_EQ(msgs.texts(), QStringList{u("A linha 2 do arquivo tem mais de 250 caracteres. Nada foi importado.")});
    EXPECT_EQ(funcoesNoBanco(), antes);

    // A file over the bound is refused before it is read.
    {
        QFile f(caminho("grande.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Setting the size makes a file of 1,073,741,824 bytes without writing them, so the test
        // itself costs next to nothing on file systems with sparse files.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    msgs.clear();
    msgs.files.enqueue(caminho("grande.txt"));
    QElapsedTimer relogio;
    relogio.start();
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actImport"));
    // Reading and decoding a gigabyte would hardly fit in two seconds, so the time backs up what
    // the message says.
    EXPECT_LT(relogio.elapsed(), 2000);
    EXPECT_EQ(msgs.texts(), QStringList{u("O arquivo grande.txt tem 1 GB e não foi lido: o limite para uma lista de texto é 8 MB.")});
    EXPECT_EQ(funcoesNoBanco(), antes);

    // What is not a regular file is refused unread: /dev/zero reports no
    // size and never ends; a pipe would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("fila.txt")).constData(), 0600), 0);
    for (const QString& especial : {u("/dev/zero"), caminho("fila.txt")}) {
        msgs.clear();
        msgs.files.enqueue(especial);
        talvane::test::aperta(pag, test::controle<QAction>(pag, "actImport"));
        EXPECT_EQ(msgs.texts().size(), 1) << msgs.texts().join('|').toStdString();
        EXPECT_TRUE(msgs.saw(u("não é um arquivo comum e não foi lido."))) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(funcoesNoBanco(), antes);
    }
}

TEST_P(OcupacaoFuncoesTest, ImportOfResponsibilitiesAndRoundTrip) {
    atividade(analista, u("Codificar"));
    abre();
    escolhe(m()->cdsArea, "Area", u("Analista"));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgResponsabilidade);
    // "Codificar" exists already and is skipped, so two of the three lines are added. Byte 96 is
    // the dash of the code page.
    gravaArquivo(caminho("resp.txt"), "Codificar\r\nRevis\xE3o de c\xF3""digo\r\nTestes \x96 unit\xE1rios\r\nFim\r\n");
    msgs.files.enqueue(caminho("resp.txt"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actImportAtividade"));
    const QStringList esperadas{u("Codificar"), u("Revisão de código"), u("Testes – unitários")};
    // Ordered by id, the existing responsibility comes first and the imported ones follow as in
    // the file.
    EXPECT_EQ(banco(u("SELECT Atividade FROM Atividade WHERE AreaAtividadeID = :a ORDER BY AtividadeID"), {{u("a"), analista}}),
              esperadas);
    msgs.files.enqueue(caminho("volta.txt"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actExportAtividade"));
    QStringList lidas = linhasListaTexto(leArquivo(caminho("volta.txt")));
    // The export follows the order of the list on screen, the expected texts that of the ids.
    // Sorting both leaves only the contents to compare.
    lidas.sort();
    QStringList ordenadas = esperadas;
    ordenadas.sort();
    EXPECT_EQ(lidas, ordenadas);
}

TEST_P(OcupacaoFuncoesTest, DescriptionListsRefuseEmptyTextsAndAskBeforeDeleting) {
    abre();
    escolhe(m()->cdsArea, "Area", u("Analista"));
    // Five lists go through the same steps. The two contact lists share a table, a field and a
    // page and differ in `tipo`, which is null for the others.
    struct Caso {
        int pagina;
        QAction *novo, *salvar, *excluir;
        ClientDataSet* ds;
        const char *tabela, *campo, *tipo, *vazio, *pergunta;
    } casos[] = {
        {pgResultado, test::controle<QAction>(pag, "actNovoTR"), test::controle<QAction>(pag, "actSalvarTR"),
         test::controle<QAction>(pag, "actExlcuirTr"), m()->cdsResultado, "AreaAtividadeResultadoE", "ResultadoEsperado",
         nullptr, "Necessário informar o resultado esperado.",
         "Tem certeza que deseja excluir o Resultado Esperado selecionado?"},
        {pgRecurso, test::controle<QAction>(pag, "actNovoRecurso"), test::controle<QAction>(pag, "actSalvarRecurso"),
         test::controle<QAction>(pag, "actExcluirRecurso"), m()->cdsRecurso, "AreaAtividadeRecurso", "RecursoNecessario",
         nullptr, "Necessário informar o recurso necessário.",
         "Tem certeza que deseja excluir o Recurso Necessário selecionado?"},
        {pgDesafios, test::controle<QAction>(pag, "actNovoDesafio"), test::controle<QAction>(pag, "actSalvarDesafio"),
         test::controle<QAction>(pag, "actExcluirDesafio"), m()->cdsDesafio, "AreaAtividadeDesafios", "PrincipaisDesafios",
         nullptr, "Necessário informar o desafio.", "Tem certeza que deseja excluir o Desafio selecionado?"},
        {pgContato, test::controle<QAction>(pag, "actInserirContato"), test::controle<QAction>(pag, "actSalvarContrato"),
         test::controle<QAction>(pag, "actExcluirContatoExigido"), m()->cdsContatoE, "AreaAtividadeContato",
         "ContatoExigido", "E", "Necessário informar o Contato Exigido Externo.",
         "Tem certeza que deseja excluir o Contato Exigido Externo selecionado?"},
        {pgContato, test::controle<QAction>(pag, "actInserirContato2"), test::controle<QAction>(pag, "actSalvarContato2"),
         test::controle<QAction>(pag, "actExcluirContato2"), m()->cdsContatoI, "AreaAtividadeContato", "ContatoExigido", "I",
         "Necessário informar o Contato Exigido Interno.",
         "Tem certeza que deseja excluir o Contato Exigido Interno selecionado?"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela + std::string(" ") + (caso.tipo ? caso.tipo : ""));
        // Goes back to the functions first, so the page is entered anew in each case, also for the
        // second contact list, whose page is already in front.
        clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgFuncoes);
        clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), caso.pagina);
        ASSERT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), caso.pagina);
        msgs.clear();
        talvane::test::aperta(pag, caso.novo);
        ASSERT_EQ(caso.ds->state(), DataSetState::Insert);
        // Spaces alone are refused like an empty text, and the row stays in insert.
        digitaNoRegistro(caso.ds, caso.campo, u("  "));
        talvane::test::aperta(pag, caso.salvar);
        EXPECT_EQ(msgs.texts(), QStringList{u(caso.vazio)});
        EXPECT_EQ(msgs.recorded.value(0).caption, u("Atenção"));
        EXPECT_EQ(caso.ds->state(), DataSetState::Insert);
        // Leaving the page with an empty new row keeps it there.
        clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgFuncoes);
        // The click on the other tab above has no effect as long as the new row cannot be posted.
        EXPECT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), caso.pagina);

        // Typed into the row that was refused before, so the correction and the save need no
        // second "new".
        digitaNoRegistro(caso.ds, caso.campo, u("Relatório mensal"));
        talvane::test::aperta(pag, caso.salvar);
        // For the external contacts this becomes "WHERE AreaAtividadeID = :a AND ContatoExigido =
        // :t AND Tipo = 'E'". The type shows that the row went to the right one of the two contact
        // lists.
        const QString onde = QStringLiteral(" WHERE AreaAtividadeID = :a AND %1 = :t%2")
                                 .arg(u(caso.campo), caso.tipo ? QStringLiteral(" AND Tipo = '%1'").arg(u(caso.tipo)) : QString());
        const QVariantMap p{{u("a"), analista}, {u("t"), u("Relatório mensal")}};
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ") + u(caso.tabela) + onde, p), 1);
        retrato(pag, (std::string("descricao_") + caso.campo + (caso.tipo ? caso.tipo : "")).c_str());

        msgs.clear();
        talvane::test::aperta(pag, caso.excluir); // answered No
        EXPECT_EQ(msgs.texts(), QStringList{u(caso.pergunta)});
        // No answer was queued, so the question counts as No and the row is still there. After a
        // Yes the same query has to give 0.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ") + u(caso.tabela) + onde, p), 1);
        msgs.answers.enqueue(true);
        talvane::test::aperta(pag, caso.excluir);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ") + u(caso.tabela) + onde, p), 0);
        // The list held just that one row, so it must be empty on screen as well as in the table.
        EXPECT_TRUE(caso.ds->isEmpty());
    }
}

// The function's expected results, resources, challenges and both contact
// lists show in Portuguese order on every engine, whatever order they were
// written in (here byte order: capitals first, accented letters last).
TEST_P(OcupacaoFuncoesTest, DescriptionListsAreInPortugueseOrder) {
    const QStringList escritos{u("Organização"), u("Zelo"), u("atender"), u("Ágil")};
    // Case and accents do not separate the letters: "Ágil" and "atender" both come under A, before
    // the capitals that byte order would put first.
    const QStringList ordem{u("Ágil"), u("atender"), u("Organização"), u("Zelo")};
    for (const QString& t : escritos) {
        testdata::linha(c(), u("AreaAtividadeResultadoE"))
            .com(u("AreaAtividadeID"), analista)
            .com(u("ResultadoEsperado"), t)
            .cria();
        testdata::linha(c(), u("AreaAtividadeRecurso"))
            .com(u("AreaAtividadeID"), analista)
            .com(u("RecursoNecessario"), t)
            .cria();
        testdata::linha(c(), u("AreaAtividadeDesafios"))
            .com(u("AreaAtividadeID"), analista)
            .com(u("PrincipaisDesafios"), t)
            .cria();
        // The same text is written once for each type, so both contact lists must show all four in
        // order.
        for (const QString& tipo : {u("E"), u("I")})
            testdata::linha(c(), u("AreaAtividadeContato"))
                .com(u("AreaAtividadeID"), analista)
                .com(u("ContatoExigido"), t)
                .com(u("Tipo"), tipo)
                .cria();
    }
    abre();
    escolhe(m()->cdsArea, "Area", u("Analista"));
    const struct {
        int pagina;
        ClientDataSet* ds;
        const char* campo;
    } listas[] = {
        {pgResultado, m()->cdsResultado, "ResultadoEsperado"}, {pgRecurso, m()->cdsRecurso, "RecursoNecessario"},
        {pgDesafios, m()->cdsDesafio, "PrincipaisDesafios"},   {pgContato, m()->cdsContatoE, "ContatoExigido"},
        {pgContato, m()->cdsContatoI, "ContatoExigido"},
    };
    // Each list is read when its page is opened, so the page has to be in front before the order
    // is checked. The contacts page serves two lists and is simply clicked twice.
    for (const auto& l : listas) {
        SCOPED_TRACE(l.ds->objectName().toStdString());
        clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), l.pagina);
        ASSERT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), l.pagina);
        EXPECT_EQ(lista(l.ds, l.campo), ordem);
    }
}

TEST_P(OcupacaoFuncoesTest, CompetenceRemovalsAndTheirButtons) {
    const qint64 grupo = testdata::linha(c(), u("GrupoCHA")).com(u("Nome"), u("Geral")).com(u("EmpresaID"), empresa).cria();
    // The type decides the page on which an item appears: "C" among the knowledge items, "H" among
    // the skills.
    auto item = [&](const char* d, const char* tipo) {
        return testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), grupo)
            .com(u("Descricao"), u(d)).com(u("Tipo"), u(tipo)).cria();
    };
    // Links a catalogue item to "Analista" and returns the id of the link, not of the item;
    // specialist items hang on the link.
    auto liga = [&](qint64 g) {
        return testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), analista).com(u("GenericoCHAID"), g).cria();
    };
    const qint64 contab = item("Contabilidade", "C"), direito = item("Direito", "C"), excel = item("Excel", "H");
    const qint64 custos = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), contab)
                              .com(u("Descricao"), u("Custos")).cria();
    const qint64 lContab = liga(contab);
    liga(direito);
    liga(excel);
    liga(excel);   // the same skill linked twice
    // Hangs on the link to "Contabilidade", so the specialist appears below that item and not
    // below "Direito".
    testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), lContab)
        .com(u("EspecialistaCHAID"), custos).cria();
    abre();
    escolhe(m()->cdsArea, "Area", u("Gerente"));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgConhecimentos);
    // "Gerente" has no knowledge items, so there is nothing to remove and both buttons must be
    // off.
    EXPECT_FALSE(test::controle<QAction>(pag, "actRemoverGenerico")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(pag, "actRemoverEspecialista")->isEnabled());

    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgFuncoes);
    escolhe(m()->cdsArea, "Area", u("Analista"));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgConhecimentos);
    // The two links to "Excel" are missing here because they are skills; the same data set shows
    // them later on the skills page.
    EXPECT_EQ(lista(m()->cdsGenerico, "Descricao"), (QStringList{u("Contabilidade"), u("Direito")}));
    EXPECT_EQ(lista(m()->cdsEspecialista, "Descricao"), QStringList{u("Custos")});
    EXPECT_TRUE(test::controle<QAction>(pag, "actRemoverGenerico")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(pag, "actRemoverEspecialista")->isEnabled());
    retrato(pag, "conhecimentos");
    escolhe(m()->cdsGenerico, "Descricao", u("Direito"));
    // The button follows the selected knowledge item: "Direito" has no specialist, so it goes off
    // although the function has one elsewhere.
    EXPECT_FALSE(test::controle<QAction>(pag, "actRemoverEspecialista")->isEnabled());

    // The specialist item under the selected knowledge item.
    escolhe(m()->cdsGenerico, "Descricao", u("Contabilidade"));
    msgs.answers.enqueue(true);
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRemoverEspecialista"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o conhecimento especialista selecionado?")});
    // The link to the specialist is removed by way of its parent link, which itself stays until
    // the knowledge item is removed below.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividadeCHAEspecialista WHERE AreaAtividadeCHAGenericoID = :l"), {{u("l"), lContab}}), 0);
    EXPECT_FALSE(test::controle<QAction>(pag, "actRemoverEspecialista")->isEnabled());

    // The knowledge item: No keeps it, Yes removes that link.
    msgs.clear();
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRemoverGenerico"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o conhecimento genérico selecionado?\n\n"
                                           "Obs. Caso o conhecimento faça parte da matriz, será inserido novamente.")});
    // Without a queued answer the question counts as No, and both items are still listed.
    EXPECT_EQ(m()->cdsGenerico->recordCount(), 2);
    msgs.answers.enqueue(true);
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRemoverGenerico"));
    EXPECT_EQ(lista(m()->cdsGenerico, "Descricao"), QStringList{u("Direito")});

    // A skill linked twice goes with both links.
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgHabilidades);
    // A double link shows as two rows. One press has to remove both, or the skill would still be
    // there after the user took it out.
    EXPECT_EQ(lista(m()->cdsGenerico, "Descricao"), (QStringList{u("Excel"), u("Excel")}));
    retrato(pag, "habilidades");
    EXPECT_TRUE(test::controle<QAction>(pag, "actRemoverHabilidade")->isEnabled());
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRemoverHabilidade"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir a habilidade selecionada?")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividadeCHAGenerico WHERE GenericoCHAID = :g"), {{u("g"), excel}}), 0);
    EXPECT_TRUE(m()->cdsGenerico->isEmpty());
    EXPECT_FALSE(test::controle<QAction>(pag, "actRemoverHabilidade")->isEnabled());

    // The competence dialog opens for the function; the lists are read again after it.
    int aberto = 0;
    // The handler runs in place of the dialog with that object name. It writes a link as if the
    // user had chosen "Excel" and returns Accepted, so the list can show it only if the page reads
    // it again.
    msgs.dialogs[u("frmCHAAdd")] = [&](QDialog*) {
        ++aberto;
        liga(excel);
        return int(QDialog::Accepted);
    };
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actNovoCHA"));
    EXPECT_EQ(aberto, 1);
    EXPECT_EQ(lista(m()->cdsGenerico, "Descricao"), QStringList{u("Excel")});
}

TEST_P(OcupacaoFuncoesTest, ExcelWorkbookReadBack) {
    const qint64 grupo = testdata::linha(c(), u("GrupoCHA")).com(u("Nome"), u("Geral")).com(u("EmpresaID"), empresa).cria();
    // Two knowledge items and one skill, so the first two sheets have different numbers of rows.
    for (auto [d, t] : {std::pair{"Contabilidade", "C"}, {"Gestão de pessoas", "C"}, {"Negociação", "H"}}) {
        const qint64 g = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), grupo)
                             .com(u("Descricao"), u(d)).com(u("Tipo"), u(t)).cria();
        testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), analista).com(u("GenericoCHAID"), g).cria();
    }
    // At 78 characters this is far longer than the title, so the column width of the third sheet
    // depends on it.
    const QString longa = u("Elaborar relatórios gerenciais de desempenho para a diretoria a cada trimestre");
    atividade(analista, u("Apoiar"));
    atividade(analista, longa);
    abre();
    escolhe(m()->cdsArea, "Area", u("Analista"));
    // With a filter on, the workbook still holds every responsibility.
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgResponsabilidade);
    // The filter hides the long text on screen. The third sheet must still hold it.
    QTest::keyClicks(test::controle<QLineEdit>(pag, "edtBuscaAtividade"), u("Apoiar"));
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgFuncoes);

    msgs.files.enqueue(caminho("funcao.xlsx"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actFuncaoExcel"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('\n').toStdString();
    const QString xlsx = caminho("funcao.xlsx");
    EXPECT_EQ(abertos, QStringList{xlsx});

    // A folder that does not exist: the reason in an error box, nothing opened.
    msgs.files.enqueue(caminho("nao-existe/funcao.xlsx"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actFuncaoExcel"));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(u("não existe"))) << msgs.texts()[0].toStdString();
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded.last().icon, Icon::Error);
    // Still just the first workbook: a failed export may not be handed on to be opened.
    EXPECT_EQ(abertos.size(), 1);

    const QString wb = QString::fromUtf8(parteZip(xlsx, u("xl/workbook.xml")));
    QStringList abas;
    // Reads the tab names from the workbook part in the order they stand there, which is the order
    // the user sees.
    for (auto it = QRegularExpression(u("<sheet name=\"([^\"]+)\"")).globalMatch(wb); it.hasNext();) abas << it.next().captured(1);
    EXPECT_EQ(abas, (QStringList{u("Conhecimentos"), u("Habilidades"), u("Responsabilidades")}));

    QStringList compartilhados;
    const QString ss = QString::fromUtf8(parteZip(xlsx, u("xl/sharedStrings.xml")));
    // A cell holds only a number that points into this table, so the order of the matches matters.
    // Each text element is taken as one entry, which holds as long as no text is split into
    // differently formatted runs.
    for (auto it = QRegularExpression(u("<t[^>]*>([^<]*)</t>")).globalMatch(ss); it.hasNext();) compartilhados << it.next().captured(1);
    const QString estilos = QString::fromUtf8(parteZip(xlsx, u("xl/styles.xml")));
    // Cuts one section out of the style sheet and returns its elements in order, whether closed in
    // themselves or with a closing tag. Styles refer to fonts and borders by position, so an
    // element missed here would shift all those after it.
    auto blocos = [&](const char* secao, const char* elemento) {
        const QString s = QRegularExpression(u("<%1[^>]*>(.*)</%1>").arg(u(secao)), QRegularExpression::DotMatchesEverythingOption)
                              .match(estilos).captured(1);
        QStringList r;
        for (auto it = QRegularExpression(u("<%1(?:\\s[^>]*)?/>|<%1(?:\\s[^>]*)?>.*?</%1>").arg(u(elemento)),
                                              QRegularExpression::DotMatchesEverythingOption)
                           .globalMatch(s);
             it.hasNext();)
            r << it.next().captured(0);
        return r;
    };
    const QStringList fontes = blocos("fonts", "font"), bordas = blocos("borders", "border"), xfs = blocos("cellXfs", "xf");

    // `n` is the number in the name of the sheet's part, and `itens` are the texts expected below
    // the title, in order.
    struct Aba {
        int n;
        QStringList itens;
    } esperadas[] = {
        {1, {u("Contabilidade"), u("Gestão de pessoas")}},
        {2, {u("Negociação")}},
        {3, {u("Apoiar"), longa}},
    };
    for (const Aba& aba : esperadas) {
        SCOPED_TRACE(aba.n);
        const QString xml = QString::fromUtf8(parteZip(xlsx, u("xl/worksheets/sheet%1.xml").arg(aba.n)));
        // Cell texts by reference.
        QMap<QString, QString> celulas;
        QMap<QString, int> estilo;
        // Takes the cells that hold a shared text. The style attribute is optional; where it is
        // absent the captured text is empty and toInt() gives style 0, the default.
        for (auto it = QRegularExpression(u("<c r=\"([A-Z]+[0-9]+)\"(?: s=\"([0-9]+)\")? t=\"s\"><v>([0-9]+)</v></c>")).globalMatch(xml);
             it.hasNext();) {
            const auto mt = it.next();
            celulas[mt.captured(1)] = compartilhados.value(mt.captured(3).toInt());
            estilo[mt.captured(1)] = mt.captured(2).toInt();
        }
        EXPECT_EQ(celulas.value(u("A1")), u("Função: Analista"));
        QStringList itens;
        // Starts in row 2, below the title, and stops at the first empty cell, so a gap in the
        // list would show as missing items.
        for (int r = 2; celulas.contains(u("A%1").arg(r)); ++r) itens << celulas.value(u("A%1").arg(r));
        EXPECT_EQ(itens, aba.itens);
        // Title bold 14 with a thin border.
        const QString xf = xfs.value(estilo.value(u("A1")));
        const int fonte = QRegularExpression(u("fontId=\"([0-9]+)\"")).match(xf).captured(1).toInt();
        const int borda = QRegularExpression(u("borderId=\"([0-9]+)\"")).match(xf).captured(1).toInt();
        EXPECT_TRUE(fontes.value(fonte).contains(u("<b/>"))) << fontes.value(fonte).toStdString();
        EXPECT_TRUE(fontes.value(fonte).contains(u("<sz val=\"14\"/>"))) << fontes.value(fonte).toStdString();
        // One thin line for each of the four sides.
        EXPECT_EQ(bordas.value(borda).count(u("style=\"thin\"")), 4) << bordas.value(borda).toStdString();
        // Item rows 15 high; the column fits the longest text.
        // (a row of the default height carries no height of its own)
        const QString padrao = QRegularExpression(u("<sheetFormatPr[^>]* defaultRowHeight=\"([0-9.]+)\"")).match(xml).captured(1);
        for (int r = 2; r < 2 + aba.itens.size(); ++r) {
            const QString linha = QRegularExpression(u("<row r=\"%1\"[^>]*>").arg(r)).match(xml).captured(0);
            ASSERT_FALSE(linha.isEmpty()) << r;
            // A row without a height of its own takes the default of the sheet, so that value is
            // used in its place before comparing with 15.
            const QString ht = QRegularExpression(u(" ht=\"([0-9.]+)\"")).match(linha).captured(1);
            EXPECT_EQ((ht.isEmpty() ? padrao : ht).toDouble(), 15.0) << linha.toStdString();
        }
        const double largura = QRegularExpression(u("<col min=\"1\" max=\"1\" width=\"([0-9.]+)\"")).match(xml).captured(1).toDouble();
        qsizetype maior = 0;
        for (const QString& t : aba.itens) maior = std::max(maior, t.size());
        // The width counts characters and must hold the longest item or the title, whichever is
        // longer: 78 on the third sheet, but 16 on the second, where "Negociação" is shorter than
        // "Função: Analista". 255 is the widest column Excel allows.
        EXPECT_GE(largura, double(std::max<qsizetype>(maior, u("Função: Analista").size())));
        EXPECT_LE(largura, 255.0);
    }
}

TEST_P(OcupacaoFuncoesTest, ReportsNeedAFunction) {
    const qint64 vazia = testdata::familia(c(), empresa).nome(u("Vazia")).cria();
    abre();
    pag->abreFamilia(int(vazia));
    // All four actions share the same guard, so in a family without functions each must give the
    // one message and do nothing else.
    for (QAction* a : {test::controle<QAction>(pag, "actRelatorioFuncao"), test::controle<QAction>(pag, "actRelatorioResp"),
                       test::controle<QAction>(pag, "actRelFuncaoISO"), test::controle<QAction>(pag, "actFuncaoExcel")}) {
        msgs.clear();
        talvane::test::aperta(pag, a);
        EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar uma função.")}) << a->objectName().toStdString();
    }
    // With a function the sheet is made: its output options are asked for.
    pag->abreFamilia(int(familia));
    int opcoes = 0;
    // Counts how often the options are asked for and turns them down, so no report is produced in
    // the test.
    msgs.dialogs[u("frmOpcoesRelatorio")] = [&](QDialog*) {
        ++opcoes;
        return int(QDialog::Rejected);
    };
    msgs.clear();
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRelatorioFuncao"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRelatorioResp"));
    // One for each of the two presses above.
    EXPECT_EQ(opcoes, 2);
    EXPECT_FALSE(msgs.saw(u("Necessário selecionar uma função.")));

    // The standard sheet: a function no position uses is told so; else its level chooser opens.
    int escolhas = 0;
    msgs.dialogs[u("frmSelectCargoFuncao")] = [&](QDialog*) {
        ++escolhas;
        return int(QDialog::Rejected);
    };
    escolhe(m()->cdsArea, "Area", u("Analista"));
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRelFuncaoISO"));
    EXPECT_TRUE(msgs.saw(u("Essa função ainda não pertence a nenhum cargo.")));
    // Without a position that uses the function there is no level to choose, so the message takes
    // the place of the dialog.
    EXPECT_EQ(escolhas, 0);
    // The position, its level and the link are written while the page is open. The second press
    // finds them without a new read of the page, so the check asks the database at each press.
    const qint64 cargo = testdata::cargo(c(), empresa, familia).cria();
    const qint64 nivel = testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), cargo).com(u("Titulo"), u("I"))
                             .com(u("Ordem"), 1).cria();
    testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), cargo).com(u("AreaAtividadeID"), analista)
        .com(u("TituloPlanoCarreiraID"), nivel).cria();
    talvane::test::aperta(pag, test::controle<QAction>(pag, "actRelFuncaoISO"));
    EXPECT_EQ(escolhas, 1);
}

TEST_P(OcupacaoFuncoesTest, EditionCVHidesResponsibilitiesReportsAndSpecialists) {
    abre(u("CV"));
    // The tab is hidden and not removed, so the page numbers of the other tabs stay the same and
    // the constants remain usable.
    EXPECT_FALSE(test::controle<QTabWidget>(pag, "pgcFuncoes")->isTabVisible(pgResponsabilidade));
    for (QAction* a : {test::controle<QAction>(pag, "actRelatorioFuncao"), test::controle<QAction>(pag, "actRelatorioResp"),
                       test::controle<QAction>(pag, "actRelFuncaoISO"), test::controle<QAction>(pag, "actFuncaoExcel")})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_FALSE(test::controle<QGroupBox>(pag, "gbEspecialista")->isVisibleTo(pag));
    // A double click stays on the list.
    QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->viewport(), Qt::LeftButton, {},
                       test::controle<talvane::ui::DBGrid>(pag, "dbgArea")
                           ->visualRect(test::controle<talvane::ui::DBGrid>(pag, "dbgArea")->model()->index(0, 0))
                           .center());
    EXPECT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), pgFuncoes);
    clicaAba(test::controle<QTabWidget>(pag, "pgcFuncoes"), pgConhecimentos);
    // The other pages can still be opened in this edition.
    EXPECT_EQ(test::controle<QTabWidget>(pag, "pgcFuncoes")->currentIndex(), pgConhecimentos);
}

TEST_P(OcupacaoFuncoesTest, HostedByTheOccupationsWindow) {
    atividade(analista, u("Codificar"));
    // The pointer follows the window, which may delete itself when it is closed at the end of the
    // test.
    QPointer<TfrmOcupacao> frm = new TfrmOcupacao(dm->sessao, nullptr, u("T"));
    frm->resize(1200, 760);
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.data()));
    // A double click on the family's row of the list.
    {
        // The family is looked up by id, because its place in the list depends on the other
        // families the company has.
        auto* familias = test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia;
        const int f = familias->fieldByName(u("FamiliaID")).index();
        int linha = 0;
        while (linha < familias->recordCount() && familias->valueAt(linha, f).toLongLong() != familia) ++linha;
        ASSERT_LT(linha, familias->recordCount());
        const QRect r = test::controle<talvane::ui::DBGrid>(frm, "dbgFamilia")
                            ->visualRect(test::controle<talvane::ui::DBGrid>(frm, "dbgFamilia")->model()->index(linha, 0));
        QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(frm, "dbgFamilia")->viewport(), Qt::LeftButton, {},
                           r.center());
    }
    QTabBar* detalhe = test::controle<QTabWidget>(frm, "pgcDetalhe")->tabBar();
    QTest::mouseClick(detalhe, Qt::LeftButton, {}, detalhe->tabRect(1).center());
    // An ASSERT, because the page looked for below has to be the one in front before anything in
    // it can be clicked.
    ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(frm, "tabFuncoes"));
    auto* pagina = frm->findChild<TfraOcupacaoFuncoes*>();
    ASSERT_TRUE(pagina);
    TdmOcupacaoFuncoes* dados = test::controle<talvane::profiles::TdmOcupacaoFuncoes>(pagina, "dmOcupacaoFuncoes");
    EXPECT_EQ(lista(dados->cdsArea, "Area"), (QStringList{u("Analista"), u("Gerente")}));
    {
        // The same steps as escolhe(), written out here because that helper looks for its grid in
        // `pag`, which this test does not use.
        const int f = dados->cdsArea->fieldByName(u("Area")).index();
        int linha = 0;
        while (linha < dados->cdsArea->recordCount() && dados->cdsArea->valueAt(linha, f).toString() != u("Analista"))
            ++linha;
        clicaCelula(test::controle<talvane::ui::DBGrid>(pagina, "dbgArea"),
                    test::controle<talvane::ui::DBGrid>(pagina, "dbgArea")->model()->index(linha, 0));
        ASSERT_EQ(dados->cdsArea->fieldByName(u("Area")).asString(), u("Analista"));
    }
    QTabBar* sub = test::controle<QTabWidget>(pagina, "pgcFuncoes")->tabBar();
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->tabRect(pgResponsabilidade).center());
    // The page works inside the window as it does alone: the click on the tab reads the
    // responsibilities of the chosen function.
    EXPECT_EQ(lista(dados->cdsAtividade, "Atividade"), QStringList{u("Codificar")});
    retrato(frm, "ocupacao-funcoes-responsabilidade");
    // A function left in edit is posted when the window closes.
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->tabRect(pgFuncoes).center());
    talvane::test::aperta(pagina, test::controle<QAction>(pagina, "actNovaArea"));
    // Typed where the focus waits; the cell's editor is still open as the window closes.
    digitaNoFoco(test::controle<talvane::ui::DBGrid>(pagina, "dbgArea"), u("Suporte"));
    // Makes sure that the text is still in the open editor and not yet in the data set, since that
    // is the case the closing has to handle.
    ASSERT_TRUE(test::controle<talvane::ui::DBGrid>(pagina, "dbgArea")->isEditingCell());
    frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // If the window deleted itself on closing, the line above carried that out and the pointer is
    // null, so the delete does nothing. Otherwise the window goes here, before the session does.
    delete frm.data();
    // The row must have gone all the way from the open editor through the data set into the table,
    // with the family filled in.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AreaAtividade WHERE Area = 'Suporte' AND FamiliaID = :f"), {{u("f"), familia}}), 1);
}

// Only the tests of the page run per engine; those of the text lists above need no database and
// run once.
INSTANTIATE_TEST_SUITE_P(Engines, OcupacaoFuncoesTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

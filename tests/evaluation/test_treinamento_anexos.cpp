// The windows around the training register: notices with their recipients,
// attached files, the renewal and the expiry report.

#include "arquivoshostis.h"
#include "controle.h"
#include <QElapsedTimer>
#include "core/data/connection.h"
#include "core/report/document.h"
#include "evaluation/treinamentos/consultasTreinamento.h"
#include "evaluation/treinamentos/udmGestaoTreinamento.h"
#include "evaluation/treinamentos/ufrmConfigEnvioNotificacao.h"
#include "evaluation/treinamentos/ufrmGerenciadorArquivos.h"
#include "evaluation/treinamentos/ufrmGestaoTreinamento.h"
#include "evaluation/vencimentos/ufrmRelVencimentoTreinamento.h"
#include "evaluation/vencimentos/ufrmRenovarTreinamento.h"
#include "discopequeno.h"
#include "treinamento_fixture.h"
#include "moduletest.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include "teclado.h"
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::digitaNaCelula;
using talvane::test::dm;

namespace {

// The row of `ds` whose `campo` holds `valor` chosen by a click on it (or a
// double click), in the grid of `janela` that shows `ds` on the page in front.
void escolheNaGrade(QWidget* janela, data::ClientDataSet* ds, const char* campo, const QVariant& valor, bool duplo = false) {
    talvane::test::escolheRegistro<ui::DBGrid>(janela, ds, QString::fromLatin1(campo), valor, QString(), duplo);
}

// A recipient switched on or off as the user does: a double click on the
// current row of the list (the first when none is current).
void alternaDestinatario(TfrmConfigEnvioNotificacao* n) {
    QAbstractItemView* g = test::controle<talvane::ui::DBGrid>(n, "dbgColaboradores");
    const QModelIndex atual = g->currentIndex();
    // In an empty list index(0, 0) is invalid as well, so callers need at least one person listed.
    talvane::test::duploClique(g, atual.isValid() ? atual : g->model()->index(0, 0));
}

// Shared fixture of the window tests. frm watches the window under test without keeping it alive:
// when a test deletes its own window inside a loop, the QPointer turns null and the delete in
// TearDown does nothing. A test that creates a window should store it here at once, so that a
// failing ASSERT, which returns early, does not leak it.
class TreinamentoAnexos : public talvane::test::TreinamentoTest {
protected:
    // The window goes before the base class tears down, because it was built on dm->sessao and
    // must not outlive what it uses.
    void TearDown() override {
        delete frm.data();
        TreinamentoTest::TearDown();
    }
    QPointer<QWidget> frm;
};

// Follows one notice through its life in the training window: written, edited, duplicated and
// deleted. The numbers build on each other, so a step moved or dropped changes the counts expected
// after it.
TEST_P(TreinamentoAnexos, NoticeRecipientsDuplicateAndDelete) {
    const int id = treinamento(u("Integração"));
    const int ana = pessoa(u("Ana"), Tipo::Ativo, u("ana@x.com"));
    pessoa(u("Bia"), Tipo::Ativo, u("bia@x.com"));
    pessoa(u("Caio"), Tipo::Ativo, u("caio@x.com"));
    // Davi has no address and must not show up among the people offered. He comes back later as a
    // recipient inserted directly.
    const int semEmail = pessoa(u("Davi"));
    auto* g = new TfrmGestaoTreinamento(dm->sessao, nullptr);
    frm = g;
    g->show();
    // The notice belongs to the training on the current row, so the row is chosen before the
    // action is pressed.
    escolheNaGrade(g, test::controle<talvane::TdmGestaoTreinamento>(g, "dmGestaoTreinamento")->cdsTreinamento,
                   "TreinamentoID", id);
    talvane::test::aperta(g, test::controle<QAction>(g, "actNotificacao"));
    EXPECT_EQ(test::controle<QTabWidget>(g, "pgcDetalhes")->currentWidget(), test::controle<QWidget>(g, "tabNotificacoes"));

    // A recipient cannot be chosen before the subject and the message; then all three with an e-mail.
    QStringList listados;
    bool semMensagem = false;
    // Handlers are registered under the dialog's object name and must be in place before the
    // action that opens it is pressed. The lambda plays the user and returns the dialog's result.
    // What the test wants to know from the open dialog is copied into listados and semMensagem.
    msgs.dialogs[u("frmConfigEnvioNotificacao")] = [&](QDialog* d) {
        auto* n = static_cast<TfrmConfigEnvioNotificacao*>(d);
        listados = coluna(*test::controle<talvane::data::ClientDataSet>(n, "cdsColaborador"), u("Nome"));
        alternaDestinatario(n);
        QTest::keyClicks(test::controle<QLineEdit>(n, "edtAssunto"), "Inicio do curso");
        alternaDestinatario(n); // refused too: no message yet
        // Read at this moment on purpose: it shows that the second attempt was refused because of
        // the message, while the subject was already filled in. The first attempt had neither.
        semMensagem = msgs.saw(u("Necessario Informar uma Mensagem"));
        QTest::keyClicks(test::controle<QPlainTextEdit>(n, "memMensagem"), "Bem-vindos");
        QTest::keyClicks(test::controle<QPlainTextEdit>(n, "memDescricao"), "interna");
        // The hour is replaced and not typed after what the field already shows; keyClicks alone
        // would add to it.
        talvane::test::substitui(test::controle<QLineEdit>(n, "edtHora"), u("08:30"));
        alternaDestinatario(n); // Ana
        // Ana is already chosen at this point, so choosing everyone must add just Bia and Caio.
        // The table then has 3 rows; a second row for Ana would make it 4.
        talvane::test::clicaBotao(test::controle<QPushButton>(n, "btnSelecionarTodos"));
        talvane::test::clicaBotao(test::controle<QPushButton>(n, "btnSalvar"));
        return n->result();
    };
    talvane::test::aperta(g, test::controle<QAction>(g, "actNovaMensagem"));
    EXPECT_EQ(listados, (QStringList{u("Ana"), u("Bia"), u("Caio")}));
    EXPECT_TRUE(msgs.saw(u("Necessario Informar um Assunto")));
    EXPECT_TRUE(semMensagem);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmail WHERE Hora = :H AND Enviado = FALSE"), {{u("H"), QTime(8, 30)}}), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmailColaborador")), 3);
    // The list of notices behind the dialog must show the new count without being opened again.
    EXPECT_EQ(test::controle<talvane::TdmGestaoTreinamento>(g, "dmGestaoTreinamento")
                  ->cdsEmail->fieldByName(u("QtdDestinatarios"))
                  .asInteger(),
              3);
    EXPECT_EQ(test::controle<QPlainTextEdit>(g, "memDetalhesEmail")->toPlainText(), u("interna"));

    // Editing: toggling Ana off and closing keeps the recipient change, drops the subject change.
    msgs.dialogs[u("frmConfigEnvioNotificacao")] = [&](QDialog* d) {
        auto* n = static_cast<TfrmConfigEnvioNotificacao*>(d);
        EXPECT_EQ(test::controle<QLineEdit>(n, "edtHora")->text(), u("08:30"));
        escolheNaGrade(n, test::controle<talvane::data::ClientDataSet>(n, "cdsColaborador"), "ColaboradorID", ana);
        // Confirms that Ana is chosen before the double click. Since the click toggles, starting
        // from the other state would add her and the count below would be wrong.
        EXPECT_EQ(
            test::controle<talvane::data::ClientDataSet>(n, "cdsColaborador")->fieldByName(u("calcSelecionado")).asString(),
            u("Selecionado"));
        alternaDestinatario(n);
        QTest::keyClicks(test::controle<QLineEdit>(n, "edtAssunto"), "Mudado");
        // Closed without saving. The recipient was written when it was toggled, so 3 become 2,
        // whereas the subject was waiting for Salvar and the stored one still reads as before.
        talvane::test::clicaBotao(test::controle<QPushButton>(n, "btnFechar"));
        return n->result();
    };
    talvane::test::aperta(g, test::controle<QAction>(g, "actEditarMensagem"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmailColaborador")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmail WHERE Assunto = :A"), {{u("A"), u("Inicio do curso")}}), 1);
    // An hour left blank is stored as 00:00.
    msgs.dialogs[u("frmConfigEnvioNotificacao")] = [&](QDialog* d) {
        auto* n = static_cast<TfrmConfigEnvioNotificacao*>(d);
        talvane::test::substitui(test::controle<QLineEdit>(n, "edtHora"), QString());
        talvane::test::clicaBotao(test::controle<QPushButton>(n, "btnSalvar"));
        return n->result();
    };
    talvane::test::aperta(g, test::controle<QAction>(g, "actEditarMensagem"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmail WHERE Hora = :H"), {{u("H"), QTime(0, 0)}}), 1);
    // Puts 08:30 back by SQL, behind the window. The copy is later expected with this hour and
    // with the CC set the same way, so duplicating has to carry over what the database holds.
    cx().execute(u("UPDATE TreinamentoEmail SET Hora = :H"), {{u("H"), QTime(8, 30)}});

    // An older recipient without e-mail is copied but never offered.
    const int origem = test::controle<talvane::TdmGestaoTreinamento>(g, "dmGestaoTreinamento")
                           ->cdsEmail->fieldByName(u("TreinamentoEmailID"))
                           .asInteger();
    // Recipients of the original are now Bia, Caio and Davi, which is the 3 expected in the copy
    // further down.
    testdata::linha(cx(), u("TreinamentoEmailColaborador")).com(u("TreinamentoEmailID"), origem).com(u("ColaboradorID"), semEmail).cria();
    // The original is marked as sent; the copy must start as not sent, which the Enviado = FALSE
    // in the count below checks.
    cx().execute(u("UPDATE TreinamentoEmail SET Enviado = TRUE, CC = 'c@x.com'"));
    msgs.clear();
    talvane::test::aperta(g, test::controle<QAction>(g, "actDuplicar")); // "Deseja Edita-la Agora?" answered No
    EXPECT_TRUE(msgs.saw(u("Notificãção Duplicada com Sucesso!\nDeseja Edita-la Agora?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmail WHERE Enviado = FALSE AND CC = 'c@x.com' AND Hora = :H AND "
                      "Descricao = 'interna'"), {{u("H"), QTime(8, 30)}}),
              1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmailColaborador WHERE TreinamentoEmailID <> :O"), {{u("O"), origem}}), 3);

    // Deleting a notice takes its recipients with it.
    escolheNaGrade(g, test::controle<talvane::TdmGestaoTreinamento>(g, "dmGestaoTreinamento")->cdsEmail,
                   "TreinamentoEmailID", origem);
    // Answers are queued before the action that asks. With an empty queue the question is answered
    // No, as in the duplication above.
    msgs.answers.enqueue(true);
    talvane::test::aperta(g, test::controle<QAction>(g, "actExcluirMensagem"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmail")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoEmailColaborador WHERE TreinamentoEmailID = :O"), {{u("O"), origem}}), 0);
    EXPECT_EQ(test::controle<talvane::TdmGestaoTreinamento>(g, "dmGestaoTreinamento")->cdsEmail->recordCount(), 1);
}

TEST_P(TreinamentoAnexos, FilesUpToTenMegabytesAndTheViewersTemporaryFile) {
    const int id = treinamento(u("Brigada"));
    QTemporaryDir pasta;
    // Writes a file of exactly tamanho bytes and returns its path. The content is irrelevant; size
    // and name decide what the window does with it.
    auto escreve = [&](const char* nome, qint64 tamanho) {
        const QString p = pasta.filePath(QString::fromLatin1(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(int(tamanho), 'x'));
        return p;
    };
    // The two sides of the limit: a file of exactly kTamanhoMaximo bytes is accepted, one byte
    // more is refused.
    const QString exato = escreve("limite.pdf", TfrmGerenciadorArquivos::kTamanhoMaximo);
    const QString maior = escreve("grande.pdf", TfrmGerenciadorArquivos::kTamanhoMaximo + 1);
    const QString exe = escreve("setup.exe", 10);
    const QString EXE = escreve("SETUP.EXE", 10);
    auto* a = new TfrmGerenciadorArquivos(dm->sessao, nullptr, id);
    frm = a;
    a->show();
    EXPECT_EQ(test::controle<QLabel>(a, "lblTitulo")->text(), u("Gerenciamento do Treinamento 'Brigada'"));
    // Stands for several files chosen at once in the file dialog; the paths are joined by line
    // breaks.
    msgs.files.enqueue(QStringList{exato, maior, exe, EXE}.join(QLatin1Char('\n')));
    talvane::test::aperta(a, test::controle<QAction>(a, "actNovo"));
    EXPECT_TRUE(msgs.saw(u("Impossível adicionar grande.pdf a lista, poís o mesmo excede 10MB.")));
    EXPECT_TRUE(msgs.saw(u("Impossível adicionar setup.exe a lista, poís o mesmo tem a extenção '.exe'.")));
    // The summary is the last message, after those about single files. It gives the saved names
    // first and the refused ones after them, each group in the order chosen: limite.pdf and
    // SETUP.EXE saved, grande.pdf and setup.exe not.
    EXPECT_EQ(msgs.recorded.last().text,
              u("Arquivo(s) Salvos com Sucesso 2\nlimite.pdf\nSETUP.EXE\nArquivo(s) com Erro 2\ngrande.pdf\nsetup.exe\n"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Arquivos WHERE TreinamentoID = :T"), {{u("T"), id}}), 2);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos")->recordCount(), 2);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos")->findField(u("Arquivo")),
              nullptr); // the list reads no contents
    escolheNaGrade(a, test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos"), "NomeArquivo", u("limite.pdf"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos")->fieldByName(u("Bytes")).asLargeInt(),
              TfrmGerenciadorArquivos::kTamanhoMaximo);

    // A viewable file goes to the user's temporary folder under its own name and is gone afterwards.
    QString exibido;
    bool existia = false;
    msgs.dialogs[u("frmVisualizarArquivoPDF")] = [&](QDialog*) {
        exibido = a->ultimoTemporario;
        // Measured while the viewer is open, since the file is deleted afterwards. Comparing the
        // size covers existence too: QFileInfo reports 0 for a missing file.
        existia = QFileInfo(exibido).size() == TfrmGerenciadorArquivos::kTamanhoMaximo;
        return int(QDialog::Accepted);
    };
    talvane::test::aperta(a, test::controle<QAction>(a, "actDownload"));
    EXPECT_TRUE(existia) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(QFileInfo(exibido).fileName(), u("limite.pdf"));
    EXPECT_FALSE(QFile::exists(exibido));

    // Any other file is saved where the user says, never executable, and opened only when asked.
    escolheNaGrade(a, test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos"), "NomeArquivo", u("SETUP.EXE"));
    const QString destino = pasta.filePath(u("salvo.EXE"));
    msgs.files.enqueue(destino);
    talvane::test::aperta(a, test::controle<QAction>(a, "actDownload")); // "Deseja executar o arquivo?" answered No
    // An ASSERT, because the lines after it read the last recorded message and would be
    // meaningless if the question had not been asked.
    ASSERT_TRUE(msgs.saw(u("Download completado com sucesso!\n\nDeseja executar o arquivo?")));
    EXPECT_EQ(msgs.recorded.last().text, u("Download completado com sucesso!\n\nDeseja executar o arquivo?"));
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Information);   // a question in an information box
    EXPECT_EQ(QFileInfo(destino).size(), 10);
    EXPECT_FALSE(QFileInfo(destino).isExecutable());

    // Deleting asks first.
    msgs.answers.enqueue(true);
    talvane::test::aperta(a, test::controle<QAction>(a, "actExcluir"));
    // Two files were stored and SETUP.EXE was the current one, so limite.pdf is left.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Arquivos")), 1);

    // The summary when nothing or everything was saved.
    const QString nota = escreve("nota.txt", 5);
    struct Caso {
        QStringList arquivos;
        const char* resumo;
    } casos[] = {
        {{exe, maior}, "Arquivo(s) com Erro 2\nsetup.exe\ngrande.pdf\n"},
        {{nota}, "Arquivo(s) Salvos com Sucesso 1\nnota.txt\n"},
    };
    for (const Caso& c : casos) {
        // Forgets earlier messages, so that last() can only be a summary of this case; the ASSERT
        // below protects last() from an empty list.
        msgs.clear();
        msgs.files.enqueue(c.arquivos.join(QLatin1Char('\n')));
        talvane::test::aperta(a, test::controle<QAction>(a, "actNovo"));
        ASSERT_FALSE(msgs.recorded.isEmpty());
        EXPECT_EQ(msgs.recorded.last().text, u(c.resumo));
    }
    // limite.pdf from before plus nota.txt; the refused pair added nothing.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Arquivos")), 2);
}

// Files that are no regular files are refused unread (a pipe is not waited
// on), a sparse 1 GiB one by its size: nothing is stored.
TEST_P(TreinamentoAnexos, DevicesPipesAndHugeFilesAreRefusedUnread) {
    const int id = treinamento(u("Brigada"));
    // Offers three paths that the expected messages name zero, fila.pdf and esparso.pdf. ok() is
    // asserted first, because without these files the test would prove nothing.
    talvane::test::ArquivosHostis hostis(u(".pdf"));
    ASSERT_TRUE(hostis.ok());
    auto* a = new TfrmGerenciadorArquivos(dm->sessao, nullptr, id);
    frm = a;
    a->show();
    QStringList caminhos;
    for (const auto& h : hostis.todos()) caminhos << h.caminho;
    msgs.files.enqueue(caminhos.join(QLatin1Char('\n')));
    QElapsedTimer relogio;
    relogio.start();
    // Opening a pipe for reading blocks until somebody writes to it, so the press runs inside a
    // helper that knows the pipe. A window that opened the file before looking at its kind would
    // hang here.
    EXPECT_TRUE(talvane::test::semEsperarFila(hostis.fila(),
                                              [&] { talvane::test::aperta(a, test::controle<QAction>(a, "actNovo")); }));
    // Five seconds, in milliseconds, for the three files together: enough for looking at kind and
    // size, a bound on any attempt to read them.
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_TRUE(msgs.saw(u("zero não é um arquivo comum e não foi lido."))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_TRUE(msgs.saw(u("fila.pdf não é um arquivo comum e não foi lido.")));
    EXPECT_TRUE(msgs.saw(u("Impossível adicionar esparso.pdf a lista, poís o mesmo excede 10MB.")));
    // Each refused file appears in the summary, in the order it was offered, and there is no
    // heading for saved files.
    EXPECT_EQ(msgs.recorded.last().text, u("Arquivo(s) com Erro 3\nzero\nfila.pdf\nesparso.pdf\n"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Arquivos WHERE TreinamentoID = :T"), {{u("T"), id}}), 0);
}

// A note typed on a file is kept when another file is added with "Novo",
// whether the new file is taken or refused: the list read again afterwards
// shows it, and so does the database.
TEST_P(TreinamentoAnexos, ANoteTypedBeforeAddingAFileIsKept) {
    const int id = treinamento(u("Brigada"));
    testdata::linha(cx(), QStringLiteral("Arquivos")).com(QStringLiteral("EmpresaID"), empresa)
        .com(QStringLiteral("TreinamentoID"), id).com(QStringLiteral("Titulo"), u("a.pdf"))
        .com(QStringLiteral("NomeArquivo"), u("a.pdf")).com(QStringLiteral("Bytes"), 1)
        .com(QStringLiteral("Arquivo"), QByteArray("x")).cria();
    QTemporaryDir pasta;
    auto escreve = [&](const char* nome) {
        const QString p = pasta.filePath(QString::fromLatin1(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo");
        return p;
    };
    struct Caso {
        const char* arquivo;
        int arquivos;   // rows of the training afterwards
    } casos[] = {{"b.pdf", 2}, {"setup.exe", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // Removes b.pdf left by the first case, so each case starts with a.pdf alone: 2 rows when
        // the new file is taken, 1 when it is refused.
        cx().execute(u("DELETE FROM Arquivos WHERE NomeArquivo <> 'a.pdf'"));
        auto* a = new TfrmGerenciadorArquivos(dm->sessao, nullptr, id);
        frm = a;
        a->show();
        escolheNaGrade(a, test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos"), "NomeArquivo", u("a.pdf"));
        // The note contains the name of the case's file, so the second case cannot pass on the
        // note stored by the first.
        const QString nota = u("Certificado de %1").arg(QString::fromLatin1(c.arquivo));
        test::controle<QPlainTextEdit>(a, "memObs")->setFocus();
        // Selects what is there, so that typing replaces the earlier note instead of adding to it.
        test::controle<QPlainTextEdit>(a, "memObs")->selectAll();
        QTest::keyClicks(test::controle<QPlainTextEdit>(a, "memObs"), nota);
        msgs.files.enqueue(escreve(c.arquivo));
        // Nothing was saved before this click: the note exists only in the editor, and adding a
        // file has to write it before the list is read again.
        QTest::mouseClick(a->findChild<QPushButton*>(u("btnNovo")), Qt::LeftButton);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Arquivos WHERE TreinamentoID = :T"), {{u("T"), id}}), c.arquivos);
        EXPECT_EQ(cx().scalar(u("SELECT Obs FROM Arquivos WHERE NomeArquivo = 'a.pdf'")).toString(), nota);
        escolheNaGrade(a, test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos"), "NomeArquivo", u("a.pdf"));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos")->fieldByName(u("Obs")).asString(), nota);
        // Deleted here so that the next case opens a window of its own on the stored data; frm
        // becomes null by itself.
        delete a;
    }
}

// A title typed in the list is written by "Salvar", and also when the user
// moves to another file first or closes the window (its button or Esc).
TEST_P(TreinamentoAnexos, TypedTitlesAreWrittenBeforeTheWindowCloses) {
    const int id = treinamento(u("Brigada"));
    for (const char* nome : {"a.pdf", "b.pdf"})
        testdata::linha(cx(), QStringLiteral("Arquivos")).com(QStringLiteral("EmpresaID"), empresa)
            .com(QStringLiteral("TreinamentoID"), id).com(QStringLiteral("Titulo"), QString::fromLatin1(nome))
            .com(QStringLiteral("NomeArquivo"), QString::fromLatin1(nome)).com(QStringLiteral("Bytes"), 1)
            .com(QStringLiteral("Arquivo"), QByteArray("x")).cria();
    // Reads the stored title from the database, not from the window. The row is found by
    // NomeArquivo, which stays the same while Titulo is edited.
    auto titulo = [&](const char* nome) {
        return cx().scalar(u("SELECT Titulo FROM Arquivos WHERE NomeArquivo = :N"), {{u("N"), QString::fromLatin1(nome)}}).toString();
    };
    enum class Como { Salvar, MoveEFecha, Esc };
    for (Como como : {Como::Salvar, Como::MoveEFecha, Como::Esc}) {
        auto* a = new TfrmGerenciadorArquivos(dm->sessao, nullptr, id);
        frm = a;
        a->show();
        // A different title in each round (Título 0, 1, 2), so a round that writes nothing finds
        // the title of the round before and fails.
        const QString novo = u("Título %1").arg(int(como));
        escolheNaGrade(a, test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos"), "NomeArquivo", u("a.pdf"));
        ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(a, "dbgArquivos"),
                                   celula(test::controle<talvane::ui::DBGrid>(a, "dbgArquivos"), QStringLiteral("Titulo")),
                                   novo));
        switch (como) {
        case Como::Salvar: talvane::test::aperta(a, test::controle<QAction>(a, "actSalvar")); break;
        case Como::MoveEFecha:
            escolheNaGrade(a, test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos"), "NomeArquivo", u("b.pdf"));
            // The edit is still pending after moving to b.pdf. If moving wrote it or dropped it
            // silently, the action would be disabled here and closing would have nothing left to
            // save.
            EXPECT_TRUE(test::controle<QAction>(a, "actSalvar")->isEnabled());
            talvane::test::clicaBotao(a->findChild<QPushButton*>(u("btnFechar")));
            break;
        case Como::Esc: QTest::keyClick(a, Qt::Key_Escape); break;
        }
        EXPECT_EQ(titulo("a.pdf"), novo) << int(como);
        // The title must land on the row it was typed in, not on the one that is current when the
        // window closes.
        EXPECT_EQ(titulo("b.pdf"), u("b.pdf"));
        delete a;
    }
}

// Three courses go through filter, search, renewal list and writing. The dates count back from
// today, so that the status of each course stays the same whenever the test runs.
TEST_P(TreinamentoAnexos, RenewalFiltersMovesAndWritesInOneGo) {
    // The number and letter are the validity: 1 with A is one year, 6 with M is six months. A
    // NR-35 course taken two years ago has thus expired, and one taken ten days ago has not.
    const int nr = treinamento(u("NR-35"), 1, QStringLiteral("A"));
    const int ep = treinamento(u("EPI"), 6, QStringLiteral("M"));
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia"));
    const QDate hoje = QDate::currentDate();
    testdata::cursoTreinamento(cx(), nr, ana, u("NR-35"), hoje.addYears(-2)).cria();   // expired
    testdata::cursoTreinamento(cx(), nr, bia, u("NR-35"), hoje.addDays(-10)).cria();   // valid
    testdata::cursoTreinamento(cx(), ep, ana, u("EPI"), hoje.addMonths(-6)).cria();    // expires today
    auto* r = new TfrmRenovarTreinamento(dm->sessao, nullptr);
    frm = r;
    r->show();
    data::ClientDataSet& cursos = *test::controle<talvane::data::ClientDataSet>(r, "cdsCursos");
    // Sorted by title, so the EPI course is row 0, the row whose status is read next.
    EXPECT_EQ(coluna(cursos, u("Titulo")), (QStringList{u("EPI"), u("NR-35"), u("NR-35")}));
    EXPECT_EQ(coluna(cursos, u("calcStatus")).at(0), u("Vencido"));   // expiring today
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(r, "rdgStatus")->button(TfrmRenovarTreinamento::Vencidos));
    EXPECT_EQ(coluna(cursos, u("Nome")), QStringList{u("Ana")});
    EXPECT_EQ(coluna(cursos, u("Titulo")), QStringList{u("NR-35")});
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(r, "rdgStatus")->button(TfrmRenovarTreinamento::Vencendo));
    EXPECT_EQ(coluna(cursos, u("Nome")), QStringList{u("Bia")});
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(r, "rdgStatus")->button(TfrmRenovarTreinamento::Todos));
    talvane::test::escolheNaLista(test::controle<QComboBox>(r, "cbxCurso"), u("NR-35"));
    // The typed "an" finds Ana although the case differs, and leaves Bia out. It works on top of
    // the course filter set just before.
    QTest::keyClicks(test::controle<QLineEdit>(r, "edtBuscar"), "an");
    EXPECT_EQ(coluna(cursos, u("Nome")), QStringList{u("Ana")});
    EXPECT_TRUE(test::controle<QPushButton>(r, "btnLimparFiltro")->isEnabled());
    // Clearing drops the search text but keeps the chosen course: of the three rows the two NR-35
    // ones are visible again, and those two move. The EPI row stays behind, hidden by the course
    // filter, so cursos counts as empty.
    talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnLimparFiltro"));
    talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnMoverTodos")); // only the visible rows move
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsRenovacao")->recordCount(), 2);
    EXPECT_TRUE(cursos.isEmpty());
    EXPECT_TRUE(test::controle<QLabel>(r, "pnlSemCursos")->isVisibleTo(r));
    // One row goes back, so the lists hold 1 and 1 where they held 2 and 0.
    talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnVoltar"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsRenovacao")->recordCount(), 1);
    EXPECT_EQ(cursos.recordCount(), 1);

    // A blank date is refused before anything is written.
    const QVariant antes = cx().scalar(
        u("SELECT DataRenovacao FROM ColaboradorCursos WHERE ColaboradorID = :C AND TreinamentoID = :T"),
        {{u("C"),
          test::controle<talvane::data::ClientDataSet>(r, "cdsRenovacao")->fieldByName(u("ColaboradorID")).asInteger()},
         {u("T"), nr}});
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(r, "dbgRenovacao"),
                               celula(test::controle<talvane::ui::DBGrid>(r, "dbgRenovacao"), u("DataRenovacao")),
                               QString()));
    // Called directly for its result: false means refused. The two checks after the message make
    // sure that neither a NULL nor another date was written.
    EXPECT_FALSE(r->Renovar());
    EXPECT_TRUE(msgs.saw(u("Necessário informar a data da renovação de")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE DataRenovacao IS NULL")), 0);
    EXPECT_EQ(
        cx().scalar(
            u("SELECT DataRenovacao FROM ColaboradorCursos WHERE ColaboradorID = :C AND TreinamentoID = :T"),
            {{u("C"),
              test::controle<talvane::data::ClientDataSet>(r, "cdsRenovacao")->fieldByName(u("ColaboradorID")).asInteger()},
             {u("T"), nr}}),
        antes);
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(r, "dbgRenovacao"),
                               celula(test::controle<talvane::ui::DBGrid>(r, "dbgRenovacao"), u("DataRenovacao")),
                               u("01022025")));
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnRenovar"));
    EXPECT_TRUE(msgs.saw(u("Lista renovada com sucesso!")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE DataRenovacao = :D"), {{u("D"), QDate(2025, 2, 1)}}), 1);
}

// The recipients' writes without the window: a toggle adds or takes out one
// person; choosing all adds only the missing ones (no row twice) and removing
// all takes out only the listed ones; another notice's recipients never move;
// a failure half-way leaves the recipients as they were.
TEST_P(TreinamentoAnexos, RecipientWritesOfANotice) {
    const int id = treinamento(u("Integração"));
    auto aviso = [&] {
        return int(testdata::linha(cx(), u("TreinamentoEmail")).com(u("TreinamentoID"), id).com(u("Assunto"), u("A")).cria());
    };
    // Two notices of the same training; outro is the control that must keep its recipient whatever
    // is done to n.
    const int n = aviso(), outro = aviso();
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia")), caio = pessoa(u("Caio"));
    auto linhas = [&](int e) {
        // Counts rows, because destinatariosNotificacao returns a set, in which a person entered
        // twice would look the same as once.
        return conta(u("SELECT COUNT(*) FROM TreinamentoEmailColaborador WHERE TreinamentoEmailID = :E"), {{u("E"), e}});
    };
    evaluation::alternaDestinatario(cx(), outro, ana);
    evaluation::alternaDestinatario(cx(), n, bia);
    EXPECT_EQ(evaluation::destinatariosNotificacao(cx(), n), QSet<int>{bia});
    // Bia is already a recipient. Three people are asked for and two are missing, so 3 rows are
    // expected, not 4.
    evaluation::marcaDestinatarios(cx(), n, {ana, bia, caio}, true);
    EXPECT_EQ(evaluation::destinatariosNotificacao(cx(), n), (QSet<int>{ana, bia, caio}));
    EXPECT_EQ(linhas(n), 3);
    evaluation::alternaDestinatario(cx(), n, bia);
    EXPECT_EQ(evaluation::destinatariosNotificacao(cx(), n), (QSet<int>{ana, caio}));
    // Bia was toggled off just before, so she is asked to leave without being there. That is no
    // error, and Caio, who is not in the list, stays.
    evaluation::marcaDestinatarios(cx(), n, {ana, bia}, false);
    EXPECT_EQ(evaluation::destinatariosNotificacao(cx(), n), QSet<int>{caio});
    EXPECT_EQ(evaluation::destinatariosNotificacao(cx(), outro), QSet<int>{ana});
    // A person that does not exist stops the insert after Ana's: nothing stays.
    EXPECT_THROW(evaluation::marcaDestinatarios(cx(), n, {ana, 999999}, true), data::DatabaseError);
    EXPECT_EQ(evaluation::destinatariosNotificacao(cx(), n), QSet<int>{caio});
}

// Renewing dates every course row of the person for that training (both of
// a doubled row) and nothing else.
TEST_P(TreinamentoAnexos, RenewalWritesEveryRowOfThePairOnly) {
    const int nr = treinamento(u("NR-35"), 1, QStringLiteral("A"));
    const int ep = treinamento(u("EPI"), 6, QStringLiteral("M"));
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia"));
    // Two different new dates, so that the checks also notice a date written to the wrong pair.
    const QDate antes(2024, 1, 10), nova(2025, 3, 1), outra(2025, 4, 2);
    testdata::cursoTreinamento(cx(), nr, ana, u("NR-35"), antes).cria();
    testdata::cursoTreinamento(cx(), nr, ana, u("NR-35"), antes).cria();
    testdata::cursoTreinamento(cx(), ep, ana, u("EPI"), antes).cria();
    testdata::cursoTreinamento(cx(), nr, bia, u("NR-35"), antes).cria();
    testdata::cursoTreinamento(cx(), ep, bia, u("EPI"), antes).cria();
    evaluation::renovaCursos(cx(), {{ana, nr, nova}, {bia, ep, outra}});
    // Counts the rows of a pair that carry the date meant for that person. The parameter pessoa
    // hides the fixture's function of the same name inside the lambda.
    auto data = [&](int pessoa, int t) {
        return conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :C AND TreinamentoID = :T AND DataRenovacao = :D"),
                     {{u("C"), pessoa}, {u("T"), t}, {u("D"), pessoa == ana ? nova : outra}});
    };
    EXPECT_EQ(data(ana, nr), 2);
    EXPECT_EQ(data(bia, ep), 1);
    // Five rows, of which two belong to Ana's NR-35 and one to Bia's EPI: 5 - 3 = 2 keep the old
    // date, namely Ana's EPI and Bia's NR-35. Matching by person or by training alone would change
    // them.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE DataRenovacao = :D"), {{u("D"), antes}}), 2);
}

// Renewing is an operation on the course rows: a user who may only consult
// the window, or only include, neither builds a renewal list nor renews (no
// button, access key or double click writes a date, and no error shows up);
// at the change level the same presses renew.
TEST_P(TreinamentoAnexos, RenewalIsWithheldBelowTheChangeLevel) {
    const int nr = treinamento(u("NR-35"), 1, QStringLiteral("A"));
    const int ana = pessoa(u("Ana"));
    const QDate antes(2024, 1, 10);
    testdata::cursoTreinamento(cx(), nr, ana, u("NR-35"), antes).cria();
    const int grupo = int(testdata::grupoAcesso(cx(), empresa).nome(u("Renovação")).cria());
    dm->GrupoAcessoID = grupo;
    // The access levels tried, with whether renewing is possible: 1 and 2 are refused, 3 is the
    // first that may.
    struct Caso {
        int nivel;
        bool renova;
    } casos[] = {{1, false}, {2, false}, {3, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        // Each case starts clean: the previous level is removed, so that one row decides, and the
        // course gets its old date back.
        cx().execute(u("DELETE FROM GrupoAcessoItem WHERE GrupoAcessoID = :G"), {{u("G"), grupo}});
        cx().execute(u("UPDATE ColaboradorCursos SET DataRenovacao = :D"), {{u("D"), antes}});
        testdata::nivelAcesso(cx(), grupo, 72, c.nivel).cria();
        // Rights are loaded after the level is stored and before the window is built, because the
        // buttons are checked as soon as it is shown.
        dm->CarregaDireitos();
        msgs.clear();
        auto* r = new TfrmRenovarTreinamento(dm->sessao, nullptr);
        frm = r;
        r->show();
        for (QPushButton* b : {test::controle<QPushButton>(r, "btnMover"), test::controle<QPushButton>(r, "btnMoverTodos"),
                               test::controle<QPushButton>(r, "btnRenovar")})
            EXPECT_EQ(b->isEnabled(), c.renova) << b->objectName().toStdString();
        // What the level puts out of the user's reach is not pressed.
        const auto clica = [](QWidget* b) {
            if (test::alcancavel(b)) QTest::mouseClick(b, Qt::LeftButton);
        };
        clica(test::controle<QPushButton>(r, "btnMover"));
        const QRect linha = test::controle<talvane::ui::DBGrid>(r, "dbgCursos")
                                ->visualRect(test::controle<talvane::ui::DBGrid>(r, "dbgCursos")->model()->index(0, 0));
        // At level 3 the click on btnMover has already moved the only course, so the double click
        // finds an empty list and the renewal list still has 1 row. Below that level neither way
        // may add one.
        if (test::alcancavel(test::controle<talvane::ui::DBGrid>(r, "dbgCursos")->viewport()))
            QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(r, "dbgCursos")->viewport(), Qt::LeftButton, {},
                               linha.center());
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsRenovacao")->recordCount(), c.renova ? 1 : 0);
        clica(test::controle<QPushButton>(r, "btnRenovar"));
        // The access key is tried as a second way to renew. After a successful renewal the window
        // may be out of reach, hence the test before the press.
        if (test::alcancavel(r)) QTest::keyClick(r, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(msgs.saw(u("Lista renovada com sucesso!")), c.renova);
        EXPECT_FALSE(msgs.saw(u("somente leitura"))) << msgs.texts().join(u("|")).toStdString();
        // Counts the rows that keep the old date: 0 once renewed, 1 when renewing was withheld.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE DataRenovacao = :D"), {{u("D"), antes}}), c.renova ? 0 : 1);
        delete r;
    }
}

TEST_P(TreinamentoAnexos, RenewalWithAnEmptyListWritesNothing) {
    auto* r = new TfrmRenovarTreinamento(dm->sessao, nullptr);
    frm = r;
    r->show();
    // With no course to move the button is off, while btnRenovar can be pressed and answers with a
    // message. The window stays open so the user can go on.
    EXPECT_FALSE(test::controle<QPushButton>(r, "btnMover")->isEnabled());
    talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnRenovar"));
    EXPECT_TRUE(msgs.saw(u("Necessário adicionar um colaborador a lista de renovação.")));
    EXPECT_TRUE(r->isVisible());
}

TEST_P(TreinamentoAnexos, ExpiryReportOptionsAndPages) {
    const int nr = treinamento(u("NR-35"), 1, QStringLiteral("A"));
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia")), caio = pessoa(u("Caio"));
    const QDate hoje = QDate::currentDate();
    // The course is valid for one year, so the due dates are one year ago, in 10 days and in 20
    // days. The default of 15 days takes in Ana and Bia and leaves Caio out, hence the total of 2.
    testdata::cursoTreinamento(cx(), nr, ana, u("NR-35"), hoje.addYears(-2)).cria();             // expired last year
    testdata::cursoTreinamento(cx(), nr, bia, u("NR-35"), hoje.addYears(-1).addDays(10)).cria(); // in 10 days
    testdata::cursoTreinamento(cx(), nr, caio, u("NR-35"), hoje.addYears(-1).addDays(20)).cria();// in 20 days
    auto* r = new TfrmRelVencimentoTreinamento(dm->sessao, nullptr);
    frm = r;
    r->show();
    EXPECT_EQ(test::controle<QLineEdit>(r, "edtDias")->text(), u("15"));
    EXPECT_TRUE(r->Gerar());   // the company has no logo: the notice, then the report
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.")));
    EXPECT_EQ(r->totalLinhas, 2);
    const QString paginas = r->documento().pageTexts(0).join(u("|"));
    EXPECT_TRUE(paginas.contains(u("Ana")));
    EXPECT_TRUE(paginas.contains(u("Bia")));
    EXPECT_FALSE(paginas.contains(u("Caio")));
    EXPECT_TRUE(paginas.contains(u("Venceu")));

    // Both boxes start checked. Switching off Vencendo disables the group of options, and with
    // Vencidas off as well there is nothing to report, so Gerar refuses.
    talvane::test::clicaCaixa(test::controle<QCheckBox>(r, "chkVencendo"));
    EXPECT_FALSE(test::controle<QGroupBox>(r, "gbOpcoes")->isEnabled());
    talvane::test::clicaCaixa(test::controle<QCheckBox>(r, "chkVencidas"));
    msgs.clear();
    EXPECT_FALSE(r->Gerar());
    EXPECT_TRUE(msgs.saw(u("Necessário selecionar ao menos uma opção de exibição \"Vencidas\" ou \"Vencendo\".")));
    talvane::test::clicaCaixa(test::controle<QCheckBox>(r, "chkVencendo"));
    // Vencendo is on again and needs a number of days; a blank field is refused instead of being
    // read as 0.
    talvane::test::substitui(test::controle<QLineEdit>(r, "edtDias"), QString());
    msgs.clear();
    EXPECT_FALSE(r->Gerar());
    EXPECT_TRUE(msgs.saw(u("Informe em quantos dias os treinamentos vencem.")));
    // Nothing falls within 5 days, as Bia's course is due in 10. Ana's expired one does not count
    // either, because Vencidas is still off, so no report is made.
    talvane::test::substitui(test::controle<QLineEdit>(r, "edtDias"), u("5"));
    msgs.clear();
    EXPECT_FALSE(r->Gerar());
    EXPECT_TRUE(msgs.saw(u("Nenhum treinamento encontrado para as configurações seleciondas.")));
}

// An attachment saved over a file on a disk that filled up since: the user
// reads that the disk is full, not that the download completed, and the old
// file stays as it was.
TEST_P(TreinamentoAnexos, AnAttachmentSavedOnAFullDiskKeepsTheOldFile) {
    const int id = treinamento(u("Brigada"));
    QTemporaryDir pasta;
    const QString origem = pasta.filePath(u("planilha.ods"));
    {
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 200 KiB fits on the empty 256 KiB disk used below, so the failure comes from the disk
        // having been filled and not from its size.
        f.write(QByteArray(200 * 1024, 'x'));
    }
    auto* a = new TfrmGerenciadorArquivos(dm->sessao, nullptr, id);
    frm = a;
    a->show();
    msgs.files.enqueue(origem);
    talvane::test::aperta(a, test::controle<QAction>(a, "actNovo"));
    escolheNaGrade(a, test::controle<talvane::data::ClientDataSet>(a, "cdsArquivos"), "NomeArquivo", u("planilha.ods"));

    // Declared after pasta, in which it lives, and so destroyed before it.
    test::DiscoPequeno disco(pasta.filePath(u("disco")), 256 * 1024);
    if (!disco.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
    const QString destino = disco.arquivo(u("planilha.ods"));
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The closing brace after this closes the file, so the old content is on the disk before
        // enche() takes the remaining space.
        f.write("versão anterior");
    }
    disco.enche();
    msgs.clear();
    // The destination is an existing file, so saving would replace it. The new content has to be
    // known to be complete before the old one is given up.
    msgs.files.enqueue(destino);
    talvane::test::aperta(a, test::controle<QAction>(a, "actDownload"));
    EXPECT_TRUE(msgs.saw(u("O disco está cheio"))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_FALSE(msgs.saw(u("Download completado com sucesso!")));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("versão anterior"));
    // A temporary or partly written copy left beside the old file would raise the number of names
    // above two.
    EXPECT_EQ(disco.nomes().size(), 2) << disco.nomes().join(u(", ")).toStdString();
}

// Without this the TEST_P bodies above would not run at all. Each of them runs once per engine,
// with the engine in its name.
INSTANTIATE_TEST_SUITE_P(Engines, TreinamentoAnexos, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

// The analysis e-mail end to end on the loopback SMTP (STARTTLS + AUTH) and
// file servers: the files offered, the settings checks in order, the
// confirmation, singular and plural messages with the generated reports and
// a downloaded file, a failed download, a refused send, the escaped body.

#include "pyserver.h"
#include "controle.h"
#include "cancelaespera.h"
#include "core/settings.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/analise/ufrmColaboradorEmail.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::SignedInCompanyTest;
using talvane::test::dm;

namespace {

TEST(ColaboradorEmail, BodySubjectAndSettingsChecks) {
    const QString um = profiles::corpoMensagemHtml(u("Maria Souza"), {u("RP - Resumo do Perfil")}, u("Slogan"), u("c@x.com"), u("11 5555"));
    EXPECT_TRUE(um.startsWith(u("<HTML><BODY style=\"color:black;\">\n<h1 style=\"text-align:center;color:red\">E-mail Automático</h1>")));
    EXPECT_TRUE(um.contains(u("<br><br><br>Olá <b>Maria</b>,<br><br>\nEstamos enviando em anexo o seguinte relatório:<br><br>\n"
                              "<ul><li>RP - Resumo do Perfil</li></ul>\n<br><br>Para maiores informações")));
    EXPECT_TRUE(um.endsWith(u("<h2>Equipe Grupo MORV</h2>\nSlogan<br>c@x.com | 11 5555<br><br>\n</BODY></HTML>")));
    const QString tres = profiles::corpoMensagemHtml(u("Cher"), {u("A"), u("B & <C>"), u("D")}, {}, {}, {});
    EXPECT_TRUE(tres.contains(u("Olá <b>Cher</b>")));   // no blank: the whole name
    EXPECT_TRUE(tres.contains(u("Estamos enviando em anexos os seguintes relatórios:")));
    EXPECT_EQ(tres.count(u("<ul><li>")), 3);
    EXPECT_TRUE(tres.contains(u("<li>B &amp; &lt;C&gt;</li>")));
    EXPECT_TRUE(profiles::corpoMensagemHtml(u("<script>x</script> Silva"), {u("A")}, {}, {}, {}).contains(u("&lt;script&gt;")));
    EXPECT_EQ(profiles::assuntoMensagem(u("Maria"), 1), u("Arquivo da Análise do Perfil Real de Maria"));
    EXPECT_EQ(profiles::assuntoMensagem(u("Maria"), 3), u("Arquivos da Análise do Perfil Real de Maria"));

    struct Caso { const char *host, *senha, *email; int porta; const char* falta; };
    const Caso casos[] = {
        {"", "", "", 0, "Host"},
        {"h", " ", "", 0, "Senha"},
        {"h", "s", " ", 0, "E-mail"},
        {"h", "s", "e@x", 0, "Porta"},
        {"h", "s", "e@x", 587, nullptr},
    };
    for (const Caso& c : casos) {
        profiles::ParametrosEmail p;
        p.Host = u(c.host).trimmed();
        p.Senha = u(c.senha).trimmed();
        p.Email = u(c.email).trimmed();
        p.Porta = c.porta;
        const QString m = profiles::verificaParametros(p);
        if (!c.falta) {
            EXPECT_TRUE(m.isEmpty());
        } else {
            EXPECT_EQ(m, u("Parametro ") + u(c.falta) + u(" está desconfigurado.\n\nEntre em contato com o programador do sistema."));
        }
    }
}

class ColaboradorEmail : public SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        ASSERT_TRUE(config.isValid());
        configAnterior = qgetenv("TALVANE_CONFIG_DIR");
        qputenv("TALVANE_CONFIG_DIR", config.path().toUtf8());

        pessoa = int(testdata::pessoa(c(), empresa).nome(u("Maria Souza")).email(u("maria@exemplo.com")).cria());
        analise = int(testdata::analise(c(), empresa, pessoa).fatores(u("5"), u("-3"), u("2"), u("1"))
                          .realizadaEm(QDateTime(QDate(2024, 1, 8), QTime(8, 0))).cria());
        auto arquivo = [&](const char* tipo, const char* caminho, bool liberado) {
            testdata::linha(c(), u("HistoricoAprArquivo")).com(u("HistoricoAPRID"), analise).com(u("Tipo"), u(tipo))
                .com(u("Arquivo"), u(caminho)).com(u("Liberado"), liberado).cria();
        };
        arquivo("ZF - Vorstum Flex", "mapas/7/zf mapa.pdf", true);
        arquivo("TC - Tendência Comportamental", "mapas/7/tc.pdf", false);
        arquivo("GZ - Gráfico Vórstico", "mapas/7/nao-existe.pdf", true);
        // The repository.
        ASSERT_TRUE(QDir(repo.path()).mkpath(u("mapas/7")));
        QFile zf(repo.filePath(u("mapas/7/zf mapa.pdf")));
        ASSERT_TRUE(zf.open(QIODevice::WriteOnly));
        zf.write(QByteArray("%PDF-1.4 mapa ") + QByteArray(3000, 'z'));
        zf.close();
        http = std::make_unique<PyServer>(u("../../comum/servers/arquivos_server.py"), QStringList{repo.path()});
        ASSERT_EQ(http->error(), QString());
        AppSettings::setRepositorioUrl(u("http://127.0.0.1:%1/").arg(http->port()));
        // The mail server: STARTTLS and AUTH required.
        saida = caixa.filePath(u("mensagens.jsonl"));
        smtp = std::make_unique<PyServer>(u("smtp_server.py"), QStringList{u("starttls"), saida, PyServer::dir() + u("test-cert.pem"),
                                                                          PyServer::dir() + u("test-key.pem"), u("rh@empresa.com.br")});
        ASSERT_GT(smtp->port(), 0) << smtp->error().toStdString();
        parametros = int(testdata::linha(c(), u("Parametros")).com(u("Tipo"), u("T2")).com(u("Host"), u("127.0.0.1"))
                             .com(u("Porta"), smtp->port()).com(u("Senha"), u("segredo")).com(u("Email"), u("rh@empresa.com.br")).cria());
        // A later row of another kind is not used.
        testdata::linha(c(), u("Parametros")).com(u("Tipo"), u("T1")).com(u("Host"), u("")).cria();
        c().close();
    }
    void TearDown() override {
        if (configAnterior.isNull()) qunsetenv("TALVANE_CONFIG_DIR");
        else qputenv("TALVANE_CONFIG_DIR", configAnterior);
        SignedInCompanyTest::TearDown();
    }
    TfrmColaboradorEmail* janela() {
        auto* w = new TfrmColaboradorEmail(dm->sessao, nullptr, analise, empresa, pessoa, u("Maria Souza"), u("Executor"));
        w->opcoesRede.caFile = PyServer::dir() + u("test-cert.pem");
        w->opcoesRede.responseTimeoutMs = 10000;
        w->show();
        return w;
    }
    // The files of the rows `linhas` ticked, as the user ticks them.
    void marca(TfrmColaboradorEmail* w, std::initializer_list<int> linhas) {
        for (int i : linhas)
            talvane::test::marcaItem(test::controle<QListWidget>(w, "lstArquivos"),
                                     test::controle<QListWidget>(w, "lstArquivos")->model()->index(i, 0));
    }
    // A text typed into an empty address field after a click into it.
    static void digitaEndereco(QLineEdit* campo, const QString& texto) {
        talvane::test::clicaNoCampo(campo);
        talvane::test::digita(campo, texto);
    }
    QList<QJsonObject> recebidas() const {
        QList<QJsonObject> r;
        QFile f(saida);
        if (!f.open(QIODevice::ReadOnly)) return r;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.trimmed().isEmpty()) r << QJsonDocument::fromJson(l).object();
        return r;
    }
    void defineParametro(const char* coluna, const QVariant& v) {
        data::SqlQuery q(&c(), u("UPDATE Parametros SET %1 = :V WHERE ParametrosID = :I").arg(u(coluna)));
        q.bind(u("V"), v).bind(u("I"), parametros).exec();
        c().close();
    }

    QTemporaryDir config, repo, caixa;
    QByteArray configAnterior;
    std::unique_ptr<PyServer> http, smtp;
    QString saida;
    int pessoa = 0, analise = 0, parametros = 0;
};

TEST_P(ColaboradorEmail, OffersTheFilesAndChecksTheSettingsInOrder) {
    ui::ScriptedMessages msgs;
    TfrmColaboradorEmail* w = janela();
    EXPECT_EQ(test::controle<QLabel>(w, "lblColaborador")->text(), u("Colaborador: Maria Souza"));
    QStringList itens;
    for (int i = 0; i < test::controle<QListWidget>(w, "lstArquivos")->count(); ++i)
        itens << test::controle<QListWidget>(w, "lstArquivos")->item(i)->text();
    EXPECT_EQ(itens, (QStringList{u("TR - Tratativa Comportamental"), u("RP - Resumo do Perfil"), u("ZF - Vorstum Flex"),
                                  u("GZ - Gráfico Vórstico")}));
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtPara")->text(), u("maria@exemplo.com"));
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtCC")->text().isEmpty());
    // Tab goes through the address fields, then to the buttons.
    auto proximo = [](QWidget* x) {
        do x = x->nextInFocusChain();
        while (!(x->focusPolicy() & Qt::TabFocus));
        return x;
    };
    EXPECT_EQ(proximo(test::controle<QLineEdit>(w, "edtPara")), test::controle<QLineEdit>(w, "edtCC"));
    EXPECT_EQ(proximo(test::controle<QLineEdit>(w, "edtCC")), test::controle<QLineEdit>(w, "edtCCO"));
    EXPECT_EQ(proximo(test::controle<QLineEdit>(w, "edtCCO")), test::controle<QPushButton>(w, "btnEnviar"));

    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Selecione pelo menos um Anexo.")});
    marca(w, {0});
    // Each check in turn: Host, Senha, E-mail, Porta.
    defineParametro("Host", u(" "));
    defineParametro("Senha", u(""));
    defineParametro("Email", QVariant());
    defineParametro("Porta", 0);
    const struct { const char* coluna; QVariant valor; const char* proxima; } passos[] = {
        {nullptr, {}, "Host"},
        {"Host", u("127.0.0.1"), "Senha"},
        {"Senha", u("segredo"), "E-mail"},
        {"Email", u("rh@empresa.com.br"), "Porta"},
    };
    for (const auto& p : passos) {
        if (p.coluna) defineParametro(p.coluna, p.valor);
        msgs.clear();
        QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
        ASSERT_EQ(msgs.recorded.size(), 1) << p.proxima;
        EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
        EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("Parametro ") + u(p.proxima) + u(" está desconfigurado."))) << p.proxima;
    }
    // Complete settings: the question; No sends nothing and keeps the window.
    defineParametro("Porta", smtp->port());
    msgs.clear();
    msgs.answers.enqueue(false);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja enviar o E-mail?")});
    EXPECT_TRUE(recebidas().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // Line breaks in an address are refused.
    // Such an address comes pasted from elsewhere (no key types a line break
    // into the field).
    QGuiApplication::clipboard()->setText(u("a@x.com\r\nBcc: outro@x.com"));
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(w, "edtCC"));
    QTest::keyClick(test::controle<QLineEdit>(w, "edtCC"), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(test::controle<QLineEdit>(w, "edtCC")->text().contains(u("\n")))
        << test::controle<QLineEdit>(w, "edtCC")->text().toStdString();
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("quebras de linha")));
    delete w;
}

// A mail server that never answers, or answers a byte at a time: the send
// waits in the box, whose "Cancelar" ends it at once; the form stays for
// another try.
TEST_P(ColaboradorEmail, ASendThatHangsIsCancelledFromItsBoxAndTheFormStays) {
    for (const char* modo : {"mudo", "gota"}) {
        SCOPED_TRACE(modo);
        PyServer servidor(u("gotejador.py"), {QString::fromLatin1(modo)});
        ASSERT_GT(servidor.port(), 0) << servidor.error().toStdString();
        defineParametro("Porta", servidor.port());
        ui::ScriptedMessages msgs;
        TfrmColaboradorEmail* w = janela();
        marca(w, {1});
        msgs.answers.enqueue(true);
        talvane::test::CancelaEspera cancela;
        QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
        EXPECT_TRUE(cancela.vista());
        EXPECT_EQ(cancela.texto(), u("Enviando o e-mail..."));
        EXPECT_LT(cancela.desdeOClique(), 2000);
        EXPECT_TRUE(msgs.saw(u("A transferência foi cancelada."))) << msgs.texts().join(u(" | ")).toStdString();
        EXPECT_FALSE(msgs.saw(u("E-mail enviado com sucesso!")));
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->result(), int(QDialog::Accepted));
        EXPECT_TRUE(recebidas().isEmpty());
        delete w;
    }
}

TEST_P(ColaboradorEmail, OneGeneratedReport) {
    ui::ScriptedMessages msgs;
    TfrmColaboradorEmail* w = janela();
    marca(w, {1});
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), (QStringList{u("Tem certeza que deseja enviar o E-mail?"), u("E-mail enviado com sucesso!")}));
    EXPECT_EQ(msgs.recorded.last().caption, u("Confirmação"));
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    const auto msgsRecebidas = recebidas();
    ASSERT_EQ(msgsRecebidas.size(), 1);
    const QJsonObject r = msgsRecebidas[0];
    EXPECT_TRUE(r[u("tls")].toBool());
    EXPECT_EQ(r[u("login")].toString(), u("rh@empresa.com.br"));
    EXPECT_EQ(r[u("subject")].toString(), u("Arquivo da Análise do Perfil Real de Maria Souza"));
    QStringList tipos, anexos;
    QString html, texto;
    for (const auto& v : r[u("parts")].toArray()) {
        const QJsonObject p = v.toObject();
        tipos << p[u("type")].toString();
        if (!p[u("filename")].toString().isEmpty()) anexos << p[u("filename")].toString();
        if (p[u("type")].toString() == u("text/html")) html = p[u("text")].toString();
        if (p[u("type")].toString() == u("text/plain")) texto = p[u("text")].toString();
    }
    EXPECT_EQ(anexos, QStringList{u("RP-MariaSouza.pdf")});
    EXPECT_TRUE(html.contains(u("Olá <b>Maria</b>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(u("Estamos enviando em anexo o seguinte relatório:")));
    EXPECT_EQ(html.count(u("<ul><li>")), 1);
    EXPECT_EQ(texto.trimmed(), u("Este email só será visualizado corretamente em padrão HTML"));
    // The local copy is gone.
    ASSERT_EQ(w->arquivosColetados().size(), 1);
    for (const QString& a : w->arquivosColetados()) EXPECT_FALSE(QFile::exists(a)) << a.toStdString();
    delete w;
}

TEST_P(ColaboradorEmail, ThreeFilesWithADownload) {
    ui::ScriptedMessages msgs;
    TfrmColaboradorEmail* w = janela();
    digitaEndereco(test::controle<QLineEdit>(w, "edtCC"), u("chefe@exemplo.com"));
    digitaEndereco(test::controle<QLineEdit>(w, "edtCCO"), u("arquivo@exemplo.com"));
    marca(w, {0, 1, 2});
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("E-mail enviado com sucesso!"))) << msgs.texts().join(u("|")).toStdString();
    const auto rec = recebidas();
    ASSERT_EQ(rec.size(), 1);
    const QJsonObject r = rec[0];
    EXPECT_EQ(r[u("subject")].toString(), u("Arquivos da Análise do Perfil Real de Maria Souza"));
    QStringList rcpt;
    for (const auto& v : r[u("rcpt_tos")].toArray()) rcpt << v.toString();
    EXPECT_EQ(rcpt, (QStringList{u("maria@exemplo.com"), u("chefe@exemplo.com"), u("arquivo@exemplo.com")}));
    QStringList anexos;
    QString html;
    int tamanhoZf = 0;
    for (const auto& v : r[u("parts")].toArray()) {
        const QJsonObject p = v.toObject();
        if (!p[u("filename")].toString().isEmpty()) anexos << p[u("filename")].toString();
        if (p[u("filename")].toString().startsWith(u("ZF-"))) tamanhoZf = p[u("size")].toInt();
        if (p[u("type")].toString() == u("text/html")) html = p[u("text")].toString();
    }
    EXPECT_EQ(anexos, (QStringList{u("TR-MariaSouza.pdf"), u("RP-MariaSouza.pdf"), u("ZF-MariaSouza.pdf")}));
    EXPECT_EQ(tamanhoZf, 14 + 3000);
    EXPECT_TRUE(html.contains(u("Estamos enviando em anexos os seguintes relatórios:")));
    EXPECT_EQ(html.count(u("<ul><li>")), 3);
    for (const QString& a : w->arquivosColetados()) EXPECT_FALSE(QFile::exists(a));
    delete w;
}

TEST_P(ColaboradorEmail, FailedDownloadAndRefusedSend) {
    ui::ScriptedMessages msgs;
    TfrmColaboradorEmail* w = janela();
    marca(w, {1, 3});
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 2) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(msgs.recorded[1].caption, u("Aviso"));
    EXPECT_TRUE(msgs.recorded[1].text.startsWith(u("Não foi possível baixar o arquivo \"GZ - Gráfico Vórstico\"")))
        << msgs.recorded[1].text.toStdString();
    EXPECT_TRUE(recebidas().isEmpty());
    EXPECT_NE(w->result(), int(QDialog::Accepted));
    EXPECT_TRUE(w->isVisible());
    // The report generated before the failed download was removed again.
    ASSERT_EQ(w->arquivosColetados().size(), 1);
    for (const QString& a : w->arquivosColetados()) EXPECT_FALSE(QFile::exists(a));

    // A refused recipient: the failure message, the window closes.
    talvane::test::marcaItem(test::controle<QListWidget>(w, "lstArquivos"),
                             test::controle<QListWidget>(w, "lstArquivos")->model()->index(3, 0), false);
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(w, "edtPara"));
    talvane::test::substitui(test::controle<QLineEdit>(w, "edtPara"), u("recusado@exemplo.com"));
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 2) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(msgs.recorded[1].caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded[1].text, u("Falha ao enviar email. Erro no dominio 127.0.0.1. Tente novamente mais tarde.\n\n"
                                       "Em caso dúvidas entre em contato com o desenvolvedor."));
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    for (const QString& a : w->arquivosColetados()) EXPECT_FALSE(QFile::exists(a));
    delete w;
}

INSTANTIATE_TEST_SUITE_P(Engines, ColaboradorEmail, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace

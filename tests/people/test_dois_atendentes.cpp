// Two clerks on one database, each with the employee window open on their own
// connection: what one saves while the other holds the same person, the
// update-error dialog and the lost-connection box answered by clicks in their
// own event loop, and what the window shows afterwards: either the record as
// stored or the clerk's values visibly unsaved, never a loop of boxes nor a
// save the clerk did not ask for.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/caixafalha.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/updateerrordialog.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/dependentes/ufrmDependentes.h"
#include "session/udm.h"
#include "teclado.h"
#include "testdata.h"
#include "testdb.h"
#include "imagens.h"
#include "pyserver.h"
#include "fechamento.h"
#include "texto.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::retrato;
using talvane::test::TestDatabase;

namespace {

// Modal windows named in `clerk` run for real, in their own event loop; once
// it runs, the clerk's clicks and keys are sent to them. A window that comes
// back more often than `limite` gets the clerk's way out of a loop instead
// (`saida`, or its title bar's button), so that a loop of boxes ends and the
// test can tell it. Other windows and the boxes go to the script as usual.
class JanelasReais : public ScriptedMessages {
public:
    QMap<QString, std::function<void(QDialog*)>> clerk;
    QMap<QString, std::function<void(QDialog*)>> saida;
    QMap<QString, int> vezes;
    int limite = 3;

    int execDialog(QDialog* dialog) override {
        const QString nome = dialog->objectName();
        auto it = clerk.find(nome);
        if (it == clerk.end()) return ScriptedMessages::execDialog(dialog);
        recorded.append({QStringLiteral("dialog"), dialog->windowTitle(), nome, Icon::None});
        const int vez = ++vezes[nome];
        QPointer<QDialog> d(dialog);
        std::function<void(QDialog*)> acao = it.value();
        if (vez > limite) acao = saida.value(nome, [](QDialog* x) { x->close(); });
        QTimer::singleShot(0, dialog, [d, acao] {
            if (d) acao(d);
        });
        // A clerk's action that leaves the window open would hang the test.
        QTimer::singleShot(20000, dialog, [d] {
            if (d && d->isVisible()) d->close();
        });
        return dialog->exec();
    }
};

QPushButton* botaoOk(QDialog* d) {
    auto* caixa = d->findChild<QDialogButtonBox*>();
    return caixa ? caixa->button(QDialogButtonBox::Ok) : nullptr;
}

// Clicks the radio button `escolha` of the update-error dialog, keeps its
// picture as `retratoNome` and confirms with a click on OK (or Enter).
std::function<void(QDialog*)> responde(const char* escolha, const QString& retratoNome, bool comEnter = false) {
    return [escolha, retratoNome, comEnter](QDialog* d) {
        auto* rb = d->findChild<QRadioButton*>(QLatin1String(escolha));
        if (!rb) {
            ADD_FAILURE() << "no choice " << escolha;
            d->close();
            return;
        }
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(8, rb->height() / 2));
        EXPECT_TRUE(rb->isChecked()) << escolha;
        if (!retratoNome.isEmpty()) retrato(d, retratoNome);
        if (comEnter) QTest::keyClick(d, Qt::Key_Return);
        else QTest::mouseClick(botaoOk(d), Qt::LeftButton);
    };
}

const QString kCelularInicial = QStringLiteral("(11) 90000-0000");

class DoisAtendentesJanelas : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        const qint64 familia = testdata::familia(db->conn(), empresa).nome(QStringLiteral("Adm")).exibir(true).cria();
        const int titulo = int(testdata::cargo(db->conn(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        grupo = int(testdata::grupoAcesso(db->conn(), empresa).nome(QStringLiteral("RH")).cria());
        id = int(testdata::pessoa(db->conn(), empresa).nome(QStringLiteral("Ana")).cargo(titulo)
                     .com(QStringLiteral("Celular"), kCelularInicial).cria());
        testdata::vinculo(db->conn(), empresa, id).salario(1).inicioFerias(QDate(2020, 3, 2)).admissao(QDate(2020, 3, 2)).cria();
        db->conn().forceClose();
    }
    void TearDown() override {
        for (QPointer<TfrmColaboradores>& j : janelas)
            if (j) delete j.data();
        janelas.clear();
        modulos.clear();
    }

    // A clerk's own client: a data module on `central`, signed in to the company.
    Tdm& cliente(const ConnectionSettings& central) {
        ConnectionSettings web;
        web.engine = Engine::MySQL;
        modulos.push_back(std::make_unique<Tdm>(central, web));
        Tdm& m = *modulos.back();
        m.EmpresaID = empresa;
        m.GrupoAcessoID = grupo;
        m.CarregaDireitos();
        return m;
    }
    // The clerk's employee window, shown on Ana's personal data.
    TfrmColaboradores* abre(Tdm& m) {
        auto* f = new TfrmColaboradores(m.sessao);
        janelas << f;
        f->show();
        QApplication::setActiveWindow(f);
        clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
        EXPECT_EQ(f->cdsPadraoColaboradorID().asInteger(), id);
        return f;
    }
    QLineEdit* editor(TfrmColaboradores* f, const QString& campo) {
        auto* e = f->findChild<QLineEdit*>(QStringLiteral("dbedt") + campo);
        EXPECT_NE(e, nullptr) << campo.toStdString();
        return e;
    }
    // The clerk types `texto` over the field's text.
    void digita(TfrmColaboradores* f, const QString& campo, const QString& texto) {
        QLineEdit* e = editor(f, campo);
        QApplication::setActiveWindow(f);
        talvane::test::clicaNoCampo(e);
        test::digitaSobre(e, texto);
    }
    void clica(QToolButton* b) {
        QApplication::setActiveWindow(b->window());
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QVariant gravado(const QString& campo) {
        const QVariant v = db->conn().scalar(QStringLiteral("SELECT %1 FROM Colaborador WHERE ColaboradorID = :id").arg(campo),
                                             {{QStringLiteral("id"), id}});
        db->conn().forceClose();
        return v;
    }
    // What the windows and the clients may still have queued runs: every
    // timer they started (up to `limite` ms away) fires, and the events
    // posted meanwhile are delivered. A wait of `limite` ms cut short when
    // nothing is left to come sooner.
    void esperaPendentes(int limite) {
        QList<QObject*> raizes;
        for (QWidget* t : QApplication::topLevelWidgets()) raizes << t;
        for (const auto& m : modulos) raizes << m.get();
        int espera = -1;
        for (QObject* r : raizes)
            for (QTimer* t : r->findChildren<QTimer*>())
                if (t->isActive() && t->remainingTime() <= limite) espera = std::max(espera, t->remainingTime());
        if (espera >= 0) QTest::qWait(espera + 20);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    static QString estado(TfrmColaboradores* f) { return f->stsPadraoPanel(2)->text(); }
    static QString celularNaTela(TfrmColaboradores* f) {
        return f->findChild<QLineEdit*>(QStringLiteral("dbedtCelular"))->text();
    }
    // The window shows the record as the database holds it, saved.
    void mostraGravado(TfrmColaboradores* f, const QString& celular) {
        EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->changeCount(), 0);
        EXPECT_NE(estado(f), QStringLiteral("Registro não salvo"));
        EXPECT_EQ(celularNaTela(f), celular);
        EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), celular);
        EXPECT_FALSE(test::controle<QToolButton>(f, "spdSalvar")->isEnabled());
    }
    // The window shows the clerk's value visibly unsaved, and the database
    // still holds `noBanco`.
    void mostraPendente(TfrmColaboradores* f, const QString& celular, const QString& noBanco) {
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
        EXPECT_EQ(estado(f), QStringLiteral("Registro não salvo"));
        EXPECT_EQ(celularNaTela(f), celular);
        EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), noBanco);
        EXPECT_TRUE(test::controle<QToolButton>(f, "spdSalvar")->isEnabled());
        EXPECT_TRUE(test::controle<QToolButton>(f, "spdCancelar")->isEnabled());
    }

    std::unique_ptr<TestDatabase> db;
    std::vector<std::unique_ptr<Tdm>> modulos;
    QList<QPointer<TfrmColaboradores>> janelas;
    int empresa = 0, grupo = 0, id = 0;
    JanelasReais msgs;
};

// The same field saved by both clerks: every answer of B's dialog, and
// "Cancelar" after it, ends with B's window showing either the record as
// stored or B's value visibly unsaved; the dialog opens once per "Salvar".
TEST_P(DoisAtendentesJanelas, CadaEscolhaDoConflitoTerminaNoGravadoOuNoPendente) {
    struct Caso {
        const char* nome;
        const char* escolha;          // the radio button the clerk clicks; nullptr: the dialog is closed
        bool comEnter;
        const char* depois;           // "", "cancelar" or "salvar": B's next command
        bool gravaOMeu;               // B's value ends stored
        bool pendente;                // B's value ends on screen, unsaved
    };
    const Caso casos[] = {
        {"revisar", "rbIgnorar", false, "", false, true},
        {"revisar-enter", "rbIgnorar", true, "", false, true},
        {"revisar-cancelar", "rbIgnorar", false, "cancelar", false, false},
        {"revisar-salvar", "rbIgnorar", false, "salvar", true, false},
        {"manter-o-meu", "rbMesclar", false, "", true, false},
        {"ficar-com-o-outro", "rbUsarOutro", false, "", false, false},
        {"fechado", nullptr, false, "", false, true},
        {"fechado-cancelar", nullptr, false, "cancelar", false, false},
    };
    Tdm& clienteA = cliente(db->settings());
    Tdm& clienteB = cliente(db->settings());
    // The only way out of a loop of this dialog: B's value over A's.
    msgs.saida[QStringLiteral("UpdateErrorDialog")] = responde("rbMesclar", QString());
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        // Both read the record as it is now; A saves first.
        TfrmColaboradores* a = abre(clienteA);
        TfrmColaboradores* b = abre(clienteB);
        const QString deA = QStringLiteral("(11) 9%1111-1111").arg(n);
        const QString deB = QStringLiteral("(11) 9%1222-2222").arg(n);
        msgs.vezes.clear();
        msgs.recorded.clear();
        msgs.clerk[QStringLiteral("UpdateErrorDialog")] =
            c.escolha ? responde(c.escolha, QStringLiteral("conflito-%1").arg(QLatin1String(c.nome)), c.comEnter)
                      : std::function<void(QDialog*)>([](QDialog* d) { d->close(); });

        digita(a, QStringLiteral("Celular"), QString(deA).remove(QRegularExpression(QStringLiteral("\\D"))));
        clica(test::controle<QToolButton>(a, "spdSalvar"));
        ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(a, "cdsColaborador")->isEditing())
            << msgs.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(gravado(QStringLiteral("Celular")).toString(), deA);
        // A's save as of a known moment: a later write of the row moves it.
        const QDateTime carimboDeA(QDate(2001, 2, 3), QTime(4, 5, 6));
        db->conn().execute(QStringLiteral("UPDATE Colaborador SET AtualizadoEm = :c WHERE ColaboradorID = :id"),
                           {{QStringLiteral("c"), carimboDeA}, {QStringLiteral("id"), id}});
        db->conn().forceClose();
        digita(b, QStringLiteral("Celular"), QString(deB).remove(QRegularExpression(QStringLiteral("\\D"))));
        clica(test::controle<QToolButton>(b, "spdSalvar"));
        EXPECT_EQ(msgs.vezes.value(QStringLiteral("UpdateErrorDialog")), 1) << "the dialog came back";
        // Taking A's value with nothing else of B's changed writes nothing.
        if (QLatin1String(c.nome) == QLatin1String("ficar-com-o-outro")) {
            EXPECT_EQ(gravado(QStringLiteral("AtualizadoEm")).toDateTime(), carimboDeA);
        }
        if (QLatin1String(c.depois) == QLatin1String("cancelar")) {
            clica(test::controle<QToolButton>(b, "spdCancelar"));
        } else if (QLatin1String(c.depois) == QLatin1String("salvar")) {
            // Saving again meets the same conflict: this time B keeps their value.
            msgs.clerk[QStringLiteral("UpdateErrorDialog")] = responde("rbMesclar", QString());
            clica(test::controle<QToolButton>(b, "spdSalvar"));
            EXPECT_EQ(msgs.vezes.value(QStringLiteral("UpdateErrorDialog")), 2);
        }
        // Events the windows may still have queued (timers, focus) save nothing.
        esperaPendentes(700);
        if (c.pendente) mostraPendente(b, deB, deA);
        else mostraGravado(b, c.gravaOMeu ? deB : deA);
        retrato(b, QStringLiteral("conflito-%1-janela").arg(QLatin1String(c.nome)));
        // Both close: B with nothing pending.
        if (test::controle<talvane::data::ClientDataSet>(b, "cdsColaborador")->isEditing())
            clica(test::controle<QToolButton>(b, "spdCancelar"));
        for (TfrmColaboradores* f : {a, b}) {
            clica(test::controle<QToolButton>(f, "spdFechar"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(test::fechadaELiberada(janelas.last()) && test::fechadaELiberada(janelas[janelas.size() - 2]))
            << "a window stayed open";
    }
}

// Different fields of one person saved by A and B: both stand, with no
// dialog, and B's window then shows A's change as well.
TEST_P(DoisAtendentesJanelas, CamposDiferentesGravamSemDialogo) {
    msgs.clerk[QStringLiteral("UpdateErrorDialog")] = [](QDialog* d) { d->close(); };
    TfrmColaboradores* a = abre(cliente(db->settings()));
    TfrmColaboradores* b = abre(cliente(db->settings()));
    digita(a, QStringLiteral("Celular"), QStringLiteral("11911111111"));
    clica(test::controle<QToolButton>(a, "spdSalvar"));
    digita(b, QStringLiteral("EmailPessoal"), QStringLiteral("ana@exemplo.com.br"));
    clica(test::controle<QToolButton>(b, "spdSalvar"));
    EXPECT_EQ(msgs.vezes.value(QStringLiteral("UpdateErrorDialog")), 0);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_EQ(gravado(QStringLiteral("EmailPessoal")).toString(), QStringLiteral("ana@exemplo.com.br"));
    mostraGravado(b, QStringLiteral("(11) 91111-1111"));
    // And the other way round, on the records the windows hold now.
    digita(b, QStringLiteral("Apelido"), QStringLiteral("Aninha"));
    clica(test::controle<QToolButton>(b, "spdSalvar"));
    digita(a, QStringLiteral("Email"), QStringLiteral("ana@empresa.com.br"));
    clica(test::controle<QToolButton>(a, "spdSalvar"));
    EXPECT_EQ(msgs.vezes.value(QStringLiteral("UpdateErrorDialog")), 0);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(a, "cdsColaborador")->isEditing());
    EXPECT_EQ(gravado(QStringLiteral("Apelido")).toString(), QStringLiteral("Aninha"));
    EXPECT_EQ(gravado(QStringLiteral("Email")).toString(), QStringLiteral("ana@empresa.com.br"));
    EXPECT_EQ(editor(a, QStringLiteral("Apelido"))->text(), QStringLiteral("Aninha"));
}

// A deletes a dependant from A's window while B edits it in B's dependant
// dialog: B's save is refused with the reason, the dialog keeps what B typed,
// and after "Cancelar" B's list no longer shows the dependant; nothing brings
// it back.
TEST_P(DoisAtendentesJanelas, DependenteExcluidoPorUmEnquantoOutroEdita) {
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorDependente (ColaboradorID, Nome, Parentesco) "
                                      "VALUES (:id, 'Lia', 'Filho(a)')"), {{QStringLiteral("id"), id}});
    db->conn().forceClose();
    TfrmColaboradores* a = abre(cliente(db->settings()));
    TfrmColaboradores* b = abre(cliente(db->settings()));
    for (TfrmColaboradores* f : {a, b}) {
        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
        clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsDependente")->recordCount(), 1);
    }
    test::outraMesa(a); // B's dialog does not hold A back
    bool ficouAberto = false, recusado = false;
    QString nomeNoDialogo;
    msgs.clerk[QStringLiteral("frmDependentes")] = [&](QDialog* d) {
        auto* dep = static_cast<TfrmDependentes*>(d);
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(dep, "dbedtNome"));
        test::controle<QLineEdit>(dep, "dbedtNome")->selectAll();
        QTest::keyClicks(test::controle<QLineEdit>(dep, "dbedtNome"), QStringLiteral("Lia Prado"));
        // Meanwhile, at A's desk.
        msgs.answers.enqueue(true);
        clica(a->findChild<QToolButton*>(QStringLiteral("btnExcluirDependente")));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(a, "cdsDependente")->recordCount(), 0)
            << msgs.texts().join(QLatin1Char('|')).toStdString();
        msgs.clear();
        QTest::mouseClick(test::controle<QPushButton>(dep, "btnSalvar"), Qt::LeftButton);
        recusado = msgs.saw(QStringLiteral("excluído por outro usuário"));
        ficouAberto = dep->isVisible();
        nomeNoDialogo = test::controle<QLineEdit>(dep, "dbedtNome")->text();
        QTest::mouseClick(test::controle<QPushButton>(dep, "btnCancelar"), Qt::LeftButton);
    };
    clica(b->findChild<QToolButton*>(QStringLiteral("btnEditarDependente")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(msgs.vezes.value(QStringLiteral("frmDependentes")), 1);
    EXPECT_TRUE(recusado) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(nomeNoDialogo, QStringLiteral("Lia Prado"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(b, "cdsDependente")->recordCount(), 0);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(b, "cdsColaborador")->isEditing());
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente")).toInt(), 0);
    db->conn().forceClose();
}

// The server goes down for B (B's client reaches it through a relay; A's
// does not) while B saves: the "Conexão perdida" box comes once, the record
// stays on screen unsaved, nothing is saved when the server comes back until
// B asks, and B can save, cancel (also while the server is still away) or
// close (asked whether to discard).
TEST_P(DoisAtendentesJanelas, ConexaoPerdidaNaoPrendeOAtendenteNemGravaSemPedir) {
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "only a server goes down";
    const ConnectionSettings servidor = db->settings();
    const QStringList destino{servidor.host.isEmpty() ? QStringLiteral("127.0.0.1") : servidor.host,
                              QString::number(servidor.port ? servidor.port : 5432)};
    auto rele = std::make_unique<PyServer>(QStringLiteral("retransmissor.py"), QStringList{QStringLiteral("0")} + destino);
    ASSERT_TRUE(rele->error().isEmpty()) << rele->error().toStdString();
    const int porta = rele->port();
    auto cai = [&] { rele.reset(); };
    auto volta = [&] {
        if (!rele) rele = std::make_unique<PyServer>(QStringLiteral("retransmissor.py"), QStringList{QString::number(porta)} + destino);
        ASSERT_TRUE(rele->error().isEmpty()) << rele->error().toStdString();
    };
    ConnectionSettings viaRele = servidor;
    viaRele.host = QStringLiteral("127.0.0.1");
    viaRele.port = porta;
    Tdm& clienteA = cliente(servidor);
    Tdm& clienteB = cliente(viaRele);

    QString titulo, mensagem;
    msgs.clerk[QString::fromLatin1(kCaixaFalha)] = [&](QDialog* d) {
        titulo = d->windowTitle();
        mensagem = d->findChild<QLabel*>(QStringLiteral("lblMensagem"))->text();
        retrato(d, QStringLiteral("conexao-perdida"));
        QTest::mouseClick(botaoOk(d), Qt::LeftButton);
    };
    // A loop of boxes ends only when the server is back.
    msgs.saida[QString::fromLatin1(kCaixaFalha)] = [&](QDialog* d) {
        volta();
        QTest::mouseClick(botaoOk(d), Qt::LeftButton);
    };

    struct Caso {
        const char* nome;
        const char* depois;   // B's commands after the box
    };
    const Caso casos[] = {{"salvar", "salvar"}, {"cancelar", "cancelar"}, {"cancelar-sem-servidor", "cancelar-sem-servidor"},
                          {"fechar", "fechar"}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        volta();
        TfrmColaboradores* a = abre(clienteA);
        TfrmColaboradores* b = abre(clienteB);
        const QList<QPointer<TfrmColaboradores>> abertas{a, b};
        const QString antes = gravado(QStringLiteral("Celular")).toString();
        const QString deB = QStringLiteral("(11) 9%1222-2222").arg(n);
        msgs.vezes.clear();
        titulo.clear();

        cai();
        // A goes on working on another field meanwhile.
        digita(a, QStringLiteral("Apelido"), QStringLiteral("Ana %1").arg(n));
        clica(test::controle<QToolButton>(a, "spdSalvar"));
        ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(a, "cdsColaborador")->isEditing())
            << msgs.texts().join(QLatin1Char('|')).toStdString();
        digita(b, QStringLiteral("Celular"), QString(deB).remove(QRegularExpression(QStringLiteral("\\D"))));
        clica(test::controle<QToolButton>(b, "spdSalvar"));
        EXPECT_EQ(titulo, QStringLiteral("Conexão perdida"));
        EXPECT_EQ(msgs.vezes.value(QString::fromLatin1(kCaixaFalha)), 1) << "the box came back";
        mostraPendente(b, deB, antes);
        EXPECT_TRUE(mensagem.contains(QStringLiteral("continua na tela"))) << mensagem.toStdString();
        retrato(b, QStringLiteral("conexao-perdida-janela"));

        if (QLatin1String(c.depois) == QLatin1String("cancelar-sem-servidor")) {
            // "Cancelar" while the server is still away discards the typing:
            // the box that says so cannot claim it is still on screen.
            mensagem.clear();
            clica(test::controle<QToolButton>(b, "spdCancelar"));
            EXPECT_FALSE(mensagem.contains(QStringLiteral("o que você digitou continua na tela"))) << mensagem.toStdString();
            volta();
            esperaPendentes(300);
            mostraGravado(b, antes);
        } else {
            // The server comes back: nothing is saved by itself.
            volta();
            esperaPendentes(700);
            EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), antes);
            EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(b, "cdsColaborador")->isEditing());
        }

        if (QLatin1String(c.depois) == QLatin1String("salvar")) {
            clica(test::controle<QToolButton>(b, "spdSalvar"));
            mostraGravado(b, deB);
            EXPECT_EQ(gravado(QStringLiteral("Apelido")).toString(), QStringLiteral("Ana %1").arg(n));   // A's stands
        } else if (QLatin1String(c.depois) == QLatin1String("cancelar")) {
            clica(test::controle<QToolButton>(b, "spdCancelar"));
            mostraGravado(b, antes);
            EXPECT_EQ(editor(b, QStringLiteral("Apelido"))->text(), QStringLiteral("Ana %1").arg(n));
        } else if (QLatin1String(c.depois) == QLatin1String("fechar")) {
            // Closing asks whether to discard: No keeps the window and the record.
            cai();
            msgs.clear();
            msgs.answers.enqueue(false);
            clica(test::controle<QToolButton>(b, "spdFechar"));
            EXPECT_TRUE(msgs.saw(QStringLiteral("Deseja descartar as alterações"))) << msgs.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(b->isVisible());
            mostraPendente(b, deB, antes);
            // Yes closes without saving and without another box.
            msgs.answers.enqueue(true);
            QPointer<TfrmColaboradores> fechada(b);
            clica(test::controle<QToolButton>(b, "spdFechar"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(fechada.isNull()) << "the code that opened the window frees it";
            EXPECT_FALSE(fechada->isVisible());
            EXPECT_EQ(msgs.vezes.value(QString::fromLatin1(kCaixaFalha)), 1);
            volta();
            esperaPendentes(300);
            EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), antes);
        }
        for (QPointer<TfrmColaboradores> p : abertas) {
            if (!p || !p->isVisible()) continue;
            if (test::controle<talvane::data::ClientDataSet>(p, "cdsColaborador")->isEditing())
                clica(test::controle<QToolButton>(p, "spdCancelar"));
            clica(test::controle<QToolButton>(p, "spdFechar"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(test::fechadaELiberada(p)) << "a window stayed open";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DoisAtendentesJanelas, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace

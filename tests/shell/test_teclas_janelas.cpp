// The access keys of every registered window (and of the modal window its
// command opens): two different commands of one window never share a letter,
// so that Alt+letter can only ever run the command the user read on the
// button. The exceptions are the same command (Novo, Salvar, Cancelar,
// Excluir...) of the record and of a detail whose bar is marked with
// ui::comandosDeDetalhe: there the focus decides which of the two runs (the
// detail's answers only from within its detail); and the same command of a
// window itself, marked with ui::comandosDaJanela, and of a bar inside it:
// the window's takes the key.

#include "sementevarredura.h"
#include "varredor.h"
#include "core/ui/registro.h"
#include "core/ui/teclasacesso.h"
#include "session/udm.h"
#include "moduletest.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QStackedWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using talvane::test::dm;

namespace {

using test::Alvo;
using test::semAtalho;

struct Tecla {
    QObject* comando = nullptr;   // the action a button stands for, else the button
    QString texto;                // the caption without its '&'
    QString onde;                 // the button's bar, for the report
    bool detalhe = false;         // in a bar marked as a detail's
    bool daJanela = false;        // a command of the window itself
    QWidget* botao = nullptr;
};

// `a` and `b` lie on different pages of one stack (or tab control).
bool emPaginasDiferentes(const QWidget* a, const QWidget* b) {
    for (const QWidget* x = a; x && !x->isWindow(); x = x->parentWidget()) {
        const auto* pilha = qobject_cast<const QStackedWidget*>(x->parentWidget());
        if (!pilha) continue;
        // `x` is a page of `pilha`: is `b` on another page of it?
        for (int i = 0; i < pilha->count(); ++i) {
            const QWidget* pagina = pilha->widget(i);
            if (pagina != x && (pagina == b || pagina->isAncestorOf(b))) return true;
        }
    }
    return false;
}

QObject* comandoDe(QAbstractButton* b) {
    if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) return tb->defaultAction();
    if (auto* a = b->property("talvaneAcao").value<QObject*>()) return a;
    return b;
}

// The clashes of one window: "Alt+C: «Cancelar» / «Contratar Candidato»".
QStringList conflitos(QWidget* janela) {
    QMap<QString, QList<Tecla>> porTecla;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (b->window() != janela || b->shortcut().isEmpty() || b->objectName().startsWith(u("qt_"))) continue;
        auto* tb = qobject_cast<QToolButton*>(b);
        QString texto = semAtalho(tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text());
        if (texto == u("Nova")) texto = u("Novo");   // the same command, of a feminine noun
        QList<Tecla>& v = porTecla[b->shortcut().toString()];
        QObject* c = comandoDe(b);
        bool visto = false;
        for (const Tecla& t : v) visto |= t.comando == c;
        if (!visto)
            v << Tecla{c, texto, b->parentWidget()->objectName(), ui::ehComandoDeDetalhe(b), ui::ehComandoDaJanela(b), b};
    }
    QStringList out;
    for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it) {
        const QList<Tecla>& v = it.value();
        for (int i = 0; i < v.size(); ++i)
            for (int j = i + 1; j < v.size(); ++j) {
                const Tecla& a = v[i];
                const Tecla& b = v[j];
                // The same command of the record and of a detail: the focus decides.
                if (a.texto == b.texto && (a.detalhe || b.detalhe)) continue;
                // The same command of the window itself and of a bar inside it: the window's takes the key.
                if (a.texto == b.texto && a.daJanela != b.daJanela) continue;
                // The same command of two lists on different pages of a stack: one page shows at a time.
                if (a.texto == b.texto && emPaginasDiferentes(a.botao, b.botao)) continue;
                out << u("%1: «%2» (%3) / «%4» (%5)").arg(it.key(), a.texto, a.onde, b.texto, b.onde);
            }
    }
    return out;
}

class TeclasJanelas : public test::FixtureVarredura {
protected:
    // The clerk of the dialogs' sweep: Yes to every question but a delete's,
    // so that the rows the later commands act on are still there.
    class MensagensSimSemExcluir : public test::MensagensSim {
    public:
        bool ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) override {
            const bool sim = MensagensSim::ask(caption, text, icon, defaultYes);
            return sim && !text.contains(u("exclu"), Qt::CaseInsensitive);
        }
        // A dialog its opener holds and frees is kept for its opener to free:
        // what this sweep looks at are the keys, not who frees the dialog.
        int execDialog(QDialog* dialog) override {
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            return MensagensSim::execDialog(dialog);
        }
    };

    // Every command of every registered window pressed once, each on a window
    // prepared as a clerk prepares it (its first rows chosen): the windows it
    // opens, modal or not, are inspected while open, then closed. Those of the
    // group `grupo` of `grupos`.
    // The clashes found, each with the way to its window.
    QStringList varreDialogos(int grupo, int grupos, const std::vector<Alvo>& alvos = test::alvosRegistrados()) {
        MensagensSimSemExcluir msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        QStringList falhas;
        QSet<QString> vistas; // dialogs inspected once
        int dialogos = 0, pressionados = 0;
        auto inspeciona = [&](const QString& caminho, QWidget* d) {
            const QString nome = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                           : d->objectName();
            if (vistas.contains(nome)) return;
            vistas.insert(nome);
            ++dialogos;
            for (const QString& c : conflitos(d)) falhas << caminho + u(" → ") + nome + u(" — ") + c;
        };
        for (size_t i = 0; i < alvos.size(); ++i) {
            const Alvo& a = alvos[i];
            if (int(i % size_t(grupos)) != grupo || test::naoPressionados().contains(a.nome)) continue;
            QString chaveAtual;
            msgs.modal = [&](QDialog* d) {
                inspeciona(a.nome + u(" / ") + chaveAtual, d);
                return int(QDialog::Rejected);
            };
            QPointer<QWidget> w;
            QStringList chaves;
            auto abre = [&] {
                test::fechaJanelasAbertas();
                QString motivo;
                chaveAtual = u("(ao abrir)");
                w = test::criaAlvo(a, dm->sessao, &motivo);
                if (!w) return;
                w->show();
                QCoreApplication::processEvents();
                v.preparaPadrao(w);
            };
            abre();
            if (!w) continue;
            // Each press on the window as newly opened: a press that left it
            // otherwise (a new row begun, another page) hides the next one's dialog.
            const QStringList novo = test::estadoDaJanela(w);
            for (const test::Controle& c : test::controles(w)) chaves << c.chave;
            bool primeira = true;
            for (const QString& chave : chaves) {
                if (!w || !w->isVisible() || (!primeira && test::estadoDaJanela(w) != novo)) abre();
                primeira = false;
                if (!w) break;
                test::Controle c;
                for (const test::Controle& x : test::controles(w))
                    if (x.chave == chave) c = x;
                auto* controle = qobject_cast<QWidget*>(c.objeto.data());
                if (!c.pressiona || (controle && !test::mostra(w, controle))) continue;
                const QWidgetList abertas = QApplication::topLevelWidgets();
                const QSet<QWidget*> antes(abertas.cbegin(), abertas.cend());
                chaveAtual = chave;
                msgs.perguntas = 0;
                c.pressiona();
                ++pressionados;
                QCoreApplication::processEvents();
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible() && !antes.contains(t) && t != w.data() && !test::parteDeUmControle(t)) {
                        if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
                            std::cerr << "Deixada aberta: "
                                      << (a.nome + u(" / ") + chave + u(" → ") + t->objectName()).toStdString() << "\n";
                        inspeciona(a.nome + u(" / ") + chave, t);
                    }
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible() && !antes.contains(t) && t != w.data()) {
                        t->close();
                        // The open list of a list box (or a menu, a tip) is a part of its
                        // widget, which frees it: hidden only.
                        if (!test::parteDeUmControle(t)) t->deleteLater();
                    }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (w) {
                w->close();
                delete w.data();
            }
            msgs.modal = nullptr;
            test::fechaJanelasAbertas();
        }
        std::cerr << "Teclas dos diálogos: " << pressionados << " comandos, " << dialogos << " diálogos\n";
        EXPECT_GT(pressionados, 0);
        return falhas;
    }

    void varreDialogosSemFalhas(int grupo, int grupos) {
        const QStringList falhas = varreDialogos(grupo, grupos);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " teclas de acesso repetidas:\n  "
                                      << falhas.join(u("\n  ")).toStdString();
    }
};

TEST_P(TeclasJanelas, NoTwoDifferentCommandsOfAWindowShareAnAccessKey) {
    test::MensagensSim msgs;
    QStringList falhas;
    int janelas = 0;
    for (const Alvo& a : test::alvosRegistrados()) {
        // The window its command runs modally is inspected while it is open.
        msgs.modal = [&](QDialog* d) {
            ++janelas;
            for (const QString& c : conflitos(d)) falhas << a.nome + u(" / ") + d->objectName() + u(" — ") + c;
            return int(QDialog::Rejected);
        };
        QString motivo;
        QPointer<QWidget> w = test::criaAlvo(a, dm->sessao, &motivo);
        msgs.modal = nullptr;
        if (w) {
            w->show();
            QCoreApplication::processEvents();
            ++janelas;
            for (const QString& c : conflitos(w)) falhas << a.nome + u(" — ") + c;
            w->close();
            delete w.data();
        }
        test::fechaJanelasAbertas();
    }
    EXPECT_GT(janelas, 50);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " teclas de acesso repetidas:\n  " << falhas.join(u("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(SQLite, TeclasJanelas, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);

// The dialogs the commands open ("Conclusão da Turma" behind "Concluir
// Turma"), in four groups run side by side.
class TeclasDialogosA : public TeclasJanelas {};
class TeclasDialogosB : public TeclasJanelas {};
class TeclasDialogosC : public TeclasJanelas {};
class TeclasDialogosD : public TeclasJanelas {};
TEST_P(TeclasDialogosA, NoTwoDifferentCommandsOfADialogACommandOpensShareAnAccessKey) { varreDialogosSemFalhas(0, 4); }
TEST_P(TeclasDialogosB, NoTwoDifferentCommandsOfADialogACommandOpensShareAnAccessKey) { varreDialogosSemFalhas(1, 4); }
TEST_P(TeclasDialogosC, NoTwoDifferentCommandsOfADialogACommandOpensShareAnAccessKey) { varreDialogosSemFalhas(2, 4); }
TEST_P(TeclasDialogosD, NoTwoDifferentCommandsOfADialogACommandOpensShareAnAccessKey) { varreDialogosSemFalhas(3, 4); }
// A window of this test only whose button leaves a second window open beside
// it (as a viewer is left beside its opener), with two commands of that
// window on one access key.
QWidget* janelaQueDeixaTeclasRepetidas(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraTeclas"));
    auto* l = new QVBoxLayout(w);
    auto* abrir = new QPushButton(u("&Abrir"), w);
    abrir->setObjectName(u("btnAbrir"));
    QObject::connect(abrir, &QPushButton::clicked, w, [w] {
        auto* aberta = new QWidget(w, Qt::Window);
        aberta->setObjectName(u("frmVarreduraTeclasAberta"));
        aberta->setAttribute(Qt::WA_DeleteOnClose);
        auto* la = new QVBoxLayout(aberta);
        for (const char* texto : {"&Salvar", "&Sair"}) {
            auto* b = new QPushButton(u(texto), aberta);
            b->setObjectName(u("btn") + semAtalho(u(texto)));
            la->addWidget(b);
        }
        aberta->resize(200, 100);
        aberta->show();
    });
    l->addWidget(abrir);
    w->resize(200, 100);
    return w;
}

// The sweep inspects the window a press leaves open, not only the modal ones.
TEST_P(TeclasDialogosD, ReportsAClashInAWindowAPressLeavesOpen) {
    const QStringList falhas = varreDialogos(0, 1, {{u("frmVarreduraTeclas"), janelaQueDeixaTeclasRepetidas}});
    ASSERT_EQ(falhas.size(), 1) << falhas.join(u("\n")).toStdString();
    EXPECT_EQ(falhas[0], u("frmVarreduraTeclas / btnAbrir → frmVarreduraTeclasAberta — Alt+S: «Salvar» "
                           "(frmVarreduraTeclasAberta) / «Sair» (frmVarreduraTeclasAberta)"));
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(SQLite, TeclasDialogosA, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);
INSTANTIATE_TEST_SUITE_P(SQLite, TeclasDialogosB, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);
INSTANTIATE_TEST_SUITE_P(SQLite, TeclasDialogosC, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);
INSTANTIATE_TEST_SUITE_P(SQLite, TeclasDialogosD, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);

} // namespace

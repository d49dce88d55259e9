// A value a field refuses stops every command of its window: a sweep over
// every window of the registry, and over each modal window a press of their
// controls opens (test::Varredor), on a company in use. In each, a value is
// typed that a field refuses (digits of no date into a date picker, with the
// keys left there as a clerk who types on; else a masked date or a number
// typed wrong and left with Tab), then every command of the window is pressed
// by its access key, and Enter on its default button: none may run. A command
// that ran shows a box or a question, opens or closes a window, changes the
// window (its records, pages, texts, controls) or writes to the database; the
// sweep reports it with the window, the field and the key. Cancels and closes
// are not pressed: they are meant to leave what was typed.

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "moduletest.h"
#include "session/udm.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "teclado.h"
#include "texto.h"
#include "varredor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using talvane::test::dm;

namespace {

using test::Alvo;

// A field of the window that refused what was typed into it.
struct Recusado {
    QPointer<QWidget> campo;
    QString nome;
};

class VarreduraRecusa : public test::FixtureVarredura {
protected:
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite) GTEST_SKIP() << "on the embedded database only";
        test::FixtureVarredura::SetUp();
    }
    void TearDown() override {
        if (GetParam() == data::Engine::SQLite) test::FixtureVarredura::TearDown();
    }

    // The action a button stands for, if any.
    static QObject* acaoDe(QAbstractButton* b) {
        if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) return tb->defaultAction();
        return b->property("talvaneAcao").value<QObject*>();
    }

    // A cancel or a close: meant to leave what was typed, not pressed here.
    static bool deixaODigitado(QAbstractButton* b) {
        for (QObject* o : {static_cast<QObject*>(b), acaoDe(b)})
            if (o && (access::tagOf(o) == access::Tag::Cancela || o->property("talvaneDeixaDigitado").toBool())) return true;
        return false;
    }

    static QString textoDe(QAbstractButton* b) {
        if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) return tb->defaultAction()->text();
        return b->text();
    }

    // The commands of `janela` a clerk presses by an access key (Alt and a
    // letter): push and tool buttons shown and enabled, one per key.
    static QList<QPair<int, QString>> teclasDosComandos(QWidget* janela) {
        QList<QPair<int, QString>> teclas;
        QSet<int> vistas;
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if ((!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) || b->window() != janela ||
                !b->isVisible() || !b->isEnabled() || deixaODigitado(b))
                continue;
            const QKeySequence k = b->shortcut();
            if (k.count() != 1 || k[0].keyboardModifiers() != Qt::AltModifier) continue;
            const int tecla = int(k[0].key());
            if (vistas.contains(tecla)) continue;
            vistas.insert(tecla);
            teclas.push_back({tecla, textoDe(b)});
        }
        return teclas;
    }

    // Types into a field of `janela` a value it refuses: digits of no date
    // into a date picker (the keys stay there), else a masked date or a
    // number typed wrong, then Tab. The field, or none when no field of the
    // window refused a value.
    static Recusado recusaUmValor(QWidget* janela, test::MensagensSim& msgs) {
        const QPointer<QWidget> w = janela;
        auto recusou = [&msgs] {
            for (const auto& m : msgs.recorded)
                if (m.kind == u("notice")) return true;
            return false;
        };
        for (QPointer<ui::SeletorData> d : janela->findChildren<ui::SeletorData*>()) {
            if (!w || !d || d->window() != janela || d->isReadOnly() || !d->isEnabled() || !test::alcancavel(janela, d))
                continue;
            if (!test::mostra(janela, d) || !d) continue;
            QLineEdit* texto = d->findChild<QLineEdit*>();
            if (!texto) continue;
            msgs.clear();
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(2, texto->height() / 2));
            if (!d || !d->hasFocus()) continue;
            QTest::keyClick(d, Qt::Key_Home);
            QTest::keyClicks(d, u("31022024"));
            if (d && recusou()) return {d.data(), d->objectName()};
        }
        if (!w) return {};
        return recusaNumCampo(janela, msgs);
    }

    // A masked date or a number typed wrong into a field bound to a record,
    // then Tab: the field, or none when no such field refused it.
    static Recusado recusaNumCampo(QWidget* janela, test::MensagensSim& msgs) {
        const QPointer<QWidget> w = janela;
        auto recusou = [&msgs] {
            for (const auto& m : msgs.recorded)
                if (m.kind == u("notice")) return true;
            return false;
        };
        for (QPointer<QLineEdit> e : janela->findChildren<QLineEdit*>()) {
            if (!w || !e || e->window() != janela || e->isReadOnly() || !e->isEnabled() || !test::alcancavel(janela, e))
                continue;
            ui::FieldBinding* b = ui::bindingOf(e);
            if (!b || !b->acceptsInput() || !b->field()) continue;
            const data::FieldType tipo = b->field()->dataType();
            const bool data = e->inputMask().startsWith(u("99/99/9999"));
            const bool numero = tipo == data::FieldType::Integer || tipo == data::FieldType::Float ||
                                tipo == data::FieldType::Currency;
            if (!data && !numero) continue;
            if (!test::mostra(janela, e) || !e) continue;
            msgs.clear();
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(3, e->height() / 2));
            if (!e || !e->hasFocus()) continue;
            if (data) {
                e->setCursorPosition(0);
                QTest::keyClicks(e, u("31022024"));
            } else {
                e->selectAll();
                QTest::keyClicks(e, u("1x"));
            }
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (e && recusou()) return {e.data(), e->objectName()};
        }
        return {};
    }

    // What a command did that ran past the refusal; empty: nothing.
    QString oQueFez(const QPointer<QWidget>& w, const QStringList& estado, int vistas, test::Varredor& v,
                    const QString& caminho, int modaisAntes) {
        if (!w || !w->isVisible()) return u("fechou a janela");
        // The note that an access key's command is not available now runs nothing.
        for (QWidget* nota : w->findChildren<QWidget*>(u("notaComandoIndisponivel"))) delete nota;
        if (modais > modaisAntes) return u("abriu uma janela");
        if (msgs.recorded.size() > vistas) {
            QStringList textos;
            for (qsizetype i = vistas; i < msgs.recorded.size(); ++i)
                textos << msgs.recorded[i].kind + u(" ") + msgs.recorded[i].text;
            return u("mostrou ") + textos.join(u(" | "));
        }
        const size_t escritas = v.escritas.size();
        v.confere(caminho, false, true);
        if (v.escritas.size() > escritas) return u("gravou em ") + v.escritas.back().tabelas.join(u(", "));
        const QStringList agora = test::estadoDaJanela(w);
        if (agora != estado) {
            QStringList mudou;
            for (const QString& l : agora)
                if (!estado.contains(l)) mudou << l;
            return u("mudou a janela: ") + mudou.join(u("; "));
        }
        return {};
    }

    // The refusal in a field of `janela`, then each command by its access
    // key and Enter: the faults found.
    void passa(QWidget* janela, const QString& caminho, test::Varredor& v) {
        const QPointer<QWidget> w = janela;
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela)) return;
        const QList<QPair<int, QString>> teclas = teclasDosComandos(janela);
        if (teclas.isEmpty()) return;
        const Recusado r = recusaUmValor(janela, msgs);
        if (!w || !r.campo) return;
        ++campos;
        const QString onde = caminho + u(" / ") + r.nome + u(" recusado");
        v.rebase();
        const QStringList estado = test::estadoDaJanela(w);
        const int vistas = int(msgs.recorded.size());
        auto alvo = [&w]() -> QWidget* {
            QWidget* f = QApplication::focusWidget();
            return f && w && f->window() == w ? f : w.data();
        };
        for (const auto& [tecla, texto] : teclas) {
            if (!w || !w->isVisible()) break;
            ++pressionadas;
            const int modaisAntes = modais;
            test::teclaDeAcesso(alvo(), Qt::Key(tecla));
            const QString feito = oQueFez(w, estado, vistas, v, onde, modaisAntes);
            if (!feito.isEmpty()) {
                falhas << onde + u(": Alt+") + QKeySequence(tecla).toString() + u(" «") + test::semAtalho(texto) +
                              u("» rodou: ") + feito;
                return;
            }
        }
        // Enter in the field presses the window's default button.
        if (!w) return;
        const auto portas = qScopeGuard([&] { passaPortas(w, r, onde, v); });
        QPushButton* padrao = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->window() == w && b->isDefault() && b->isVisible() && b->isEnabled() && !deixaODigitado(b)) padrao = b;
        if (!padrao) return;
        const QString texto = padrao->text();
        ++pressionadas;
        const int modaisAntes = modais;
        QTest::keyClick(alvo(), Qt::Key_Return);
        QCoreApplication::processEvents();
        const QString feito = oQueFez(w, estado, vistas, v, onde, modaisAntes);
        if (!feito.isEmpty()) falhas << onde + u(": Enter «") + test::semAtalho(texto) + u("» rodou: ") + feito;
    }

    // The doors a window opens besides its commands, with a text refused in a
    // field bound to a record (planted there when the refusal above was a date
    // picker's): each other page shown by a click on its tab, a double click
    // on the first row of each list, a key typed into each field of another
    // page, Esc, and the window closed. While the refused text stands none may
    // write; the first four keep it in its field.
    void passaPortas(const QPointer<QWidget>& w, Recusado r, const QString& caminho, test::Varredor& v) {
        if (!w || !w->isVisible()) return;
        auto* ligado = qobject_cast<QLineEdit*>(r.campo.data());
        if (!ligado || !ui::bindingOf(ligado)) {
            r = recusaNumCampo(w, msgs);
            ligado = qobject_cast<QLineEdit*>(r.campo.data());
            if (!w || !ligado) return;
        }
        const QPointer<QLineEdit> campo = ligado;
        const QString onde = caminho + u(" (") + r.nome + u(")");
        const QString texto = campo->text();
        v.rebase();
        auto aindaRecusado = [&] {
            ui::FieldBinding* b = campo ? ui::bindingOf(campo) : nullptr;
            return b && b->holdsRefusal();
        };
        // One door: a write is a fault; so is, for a door that is no discard,
        // the refused text gone. False: the refusal no longer stands.
        auto porta = [&](const QString& nome, bool descarta, const std::function<void()>& passa) {
            if (!w || !w->isVisible() || !aindaRecusado()) return false;
            ++pressionadas;
            passa();
            QCoreApplication::processEvents();
            const size_t escritas = v.escritas.size();
            v.confere(onde, false, true);
            if (v.escritas.size() > escritas) {
                falhas << onde + u(": ") + nome + u(" gravou em ") + v.escritas.back().tabelas.join(u(", "));
                return false;
            }
            if (!descarta && w && w->isVisible() && (!campo || campo->text() != texto || !aindaRecusado())) {
                falhas << onde + u(": ") + nome + u(" largou o texto recusado");
                return false;
            }
            return true;
        };
        for (QPointer<QTabWidget> abas : w->findChildren<QTabWidget*>()) {
            if (!abas || abas->window() != w || !abas->isVisible()) continue;
            for (int i = 0; i < abas->count(); ++i) {
                if (!abas || !abas->isVisible() || i == abas->currentIndex() || !abas->isTabEnabled(i) ||
                    !abas->isTabVisible(i))
                    continue;
                if (!porta(u("a aba «") + test::semAtalho(abas->tabText(i)) + u("»"), false,
                           [&] { test::clicaAba(abas, i); }))
                    return;
            }
        }
        for (QPointer<QAbstractItemView> lista : w->findChildren<QAbstractItemView*>()) {
            if (!lista || lista->window() != w || !lista->isVisible() || !lista->isEnabled() || !lista->model() ||
                lista->model()->rowCount() == 0)
                continue;
            const QModelIndex i = lista->model()->index(0, 0);
            if (!i.isValid() || lista->visualRect(i).isEmpty()) continue;
            if (!porta(u("o duplo clique em ") + lista->objectName(), false, [&] { test::duploClique(lista, i); })) return;
        }
        for (QPointer<QLineEdit> outro : w->findChildren<QLineEdit*>()) {
            if (!outro || outro == campo || outro->window() != w || outro->isReadOnly() || !outro->isEnabled() ||
                !ui::bindingOf(outro) || !test::alcancavel(w, outro) || outro->isVisible())
                continue;
            if (!porta(u("digitar em ") + outro->objectName(), false, [&] {
                    if (!test::mostra(w, outro) || !outro) return;
                    test::clicaNoCampo(outro);
                    if (outro && outro->hasFocus()) QTest::keyClicks(outro, u("1"));
                }))
                return;
        }
        if (!porta(u("Esc"), true, [&] {
                QWidget* f = QApplication::focusWidget();
                QTest::keyClick(f && f->window() == w ? f : w.data(), Qt::Key_Escape);
            }))
            return;
        porta(u("fechar a janela"), true, [&] { w->close(); });
    }

    // The windows of `alvos` (one group: every `grupos`-th from `grupo`):
    // each opened and swept for the refusal, then opened again and every
    // control pressed, each modal window a press opens swept for the refusal
    // at its first opening.
    void varre(const std::vector<Alvo>& alvos, int grupo = 0, int grupos = 1) {
        QElapsedTimer relogio;
        relogio.start();
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        bool passando = false;
        QSet<QString> vistos;
        QString caminho;
        msgs.modal = [&](QDialog* d) {
            ++modais;
            const QString nome = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className())
                                                           : d->objectName();
            if (passando || vistos.contains(nome) || d->inherits("QMessageBox") || d->inherits("QFileDialog"))
                return int(QDialog::Rejected);
            vistos.insert(nome);
            ++janelas;
            passando = true;
            v.preparaPadrao(d);
            if (d) passa(d, caminho + u(" → ") + nome, v);
            passando = false;
            return int(QDialog::Rejected);
        };
        for (size_t i = 0; i < alvos.size(); ++i) {
            const Alvo& a = alvos[i];
            if (int(i % size_t(grupos)) != grupo || test::naoPressionados().contains(a.nome)) continue;
            caminho = a.nome;
            QString motivo;
            auto abre = [&]() -> QWidget* {
                v.entra(a.nome);
                passando = true;
                QWidget* w = test::criaAlvo(a, dm->sessao, &motivo);
                passando = false;
                v.sai();
                if (!w) return nullptr;
                v.mostraPreparada(w);
                return w;
            };
            QPointer<QWidget> w = abre();
            if (!w) continue;
            ++janelas;
            passando = true;
            passa(w, a.nome, v);
            passando = false;
            delete w.data();
            test::fechaJanelasAbertas();
            w = abre();
            if (!w) continue;
            QStringList chaves;
            for (const test::Controle& c : test::controles(w)) chaves << c.chave;
            for (const QString& k : chaves) {
                if (!w || !w->isVisible()) {
                    delete w.data();
                    test::fechaJanelasAbertas();
                    w = abre();
                    if (!w) break;
                }
                caminho = a.nome + u(" / ") + k;
                v.pressiona(w, k, caminho);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            delete w.data();
            test::fechaJanelasAbertas();
        }
        msgs.modal = nullptr;
        erros = v.erros;
        std::cout << "[ recusa ] " << campos << " campos recusados em " << janelas << " janelas, " << pressionadas
                  << " comandos pressionados depois da recusa, " << relogio.elapsed() << " ms\n";
    }

    void varreGrupo(int grupo, int grupos) {
        varre(test::alvosRegistrados(), grupo, grupos);
        // The sweep reached refused fields (a guard against one that finds none).
        EXPECT_GT(campos, 0);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u("\n  ")).toStdString();
        EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " comandos rodaram depois de uma recusa:\n  "
                                      << falhas.join(u("\n  ")).toStdString();
    }

    test::MensagensSim msgs;
    QStringList falhas, erros;
    int janelas = 0, campos = 0, pressionadas = 0, modais = 0;
    test::SemPintura semPintura; // what is checked is held, not drawn
};

} // namespace

TALVANE_VARREDURA_EM_OITO_GRUPOS(VarreduraRecusa, NoCommandRunsPastARefusedValue);

namespace {

// A window of this test only: a date picker and two commands, "&Outro" on
// the command path and "&Gravar" connected to its button's click by hand,
// past the path, which shows a box whatever was refused.
QWidget* janelaRecusaPlantada(QWidget*, Sessao&) {
    auto* w = new QDialog;
    w->setObjectName(u("frmVarreduraRecusa"));
    auto* f = new QFormLayout(w);
    f->addRow(u("Data Plantada:"), ui::seletorData(w, u("dtPlantada"), QDate::currentDate()));
    auto* outro = new QPushButton(u("&Outro"), w);
    outro->setObjectName(u("btnOutro"));
    ui::aoClicar(outro, access::Tag::Nenhuma, [] { ui::showInfo(u("Outro.")); });
    auto* gravar = new QPushButton(u("&Gravar"), w);
    gravar->setObjectName(u("btnGravar"));
    gravar->setAutoDefault(false);
    QObject::connect(gravar, &QPushButton::clicked, w, [] { ui::showInfo(u("Gravado.")); });
    f->addRow(outro);
    f->addRow(gravar);
    return w;
}

// The sweep reports the command that runs past the refused date, and not the
// one the command path stops.
TEST_P(VarreduraRecusaA, ReportsACommandThatRunsPastARefusedDate) {
    varre({{u("frmVarreduraRecusa"), janelaRecusaPlantada}});
    EXPECT_EQ(campos, 1);
    ASSERT_EQ(falhas.size(), 1) << falhas.join(u("\n")).toStdString();
    EXPECT_TRUE(falhas[0].startsWith(u("frmVarreduraRecusa / dtPlantada recusado: Alt+G «Gravar» rodou: mostrou ")))
        << falhas[0].toStdString();
}

} // namespace

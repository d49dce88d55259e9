// A delete answered "Não", or refused, keeps what was typed: a sweep over
// every window of the registry (and the modal window its command runs) on a
// company in use, with every right. For every data grid with a text column
// the user can type into and a delete command beside it, on a window as a
// newly opened one is (test::estadoDaJanela; the window that found the grids
// takes the presses while it stays so, then a new one): the first row is
// chosen, the cell's editor is opened with F2 and a text typed into it with
// keys, then the delete command is pressed with the mouse and every question
// answered "Não". When the window asked or
// refused, the text must still be on screen (in its row or in the open
// editor): the delete has not happened, so neither has the loss of the typing.
// Then a new row: started with the "Novo" command beside the grid, typed into
// when the grid has such a column, and the delete pressed. A row never saved
// is asked about like any other: dropped without a question, or gone after
// "Não", is a fault.

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/data/datasource.h"
#include "core/ui/registro.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "session/udm.h"
#include "texto.h"
#include "varredor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

using test::Alvo;
using test::semAtalho;

// The clerk who answers every question "Não".
class MensagensNao : public test::MensagensSim {
public:
    bool ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) override {
        ScriptedMessages::ask(caption, text, icon, defaultYes);
        return false;
    }
    int askYesNoCancel(const QString& caption, const QString& text, ui::Icon icon) override {
        ScriptedMessages::askYesNoCancel(caption, text, icon);
        return 0;   // No
    }
};

bool exclui(const QString& texto) {
    const QString t = semAtalho(texto).toLower();
    for (const char* v : {"excluir", "remover", "apagar", "deletar"})
        if (t.startsWith(QLatin1String(v))) return true;
    return false;
}

QList<ui::DBGrid*> grades(QWidget* janela) {
    QList<ui::DBGrid*> v;
    for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>())
        if (test::alcancavel(janela, g)) v << g;
    return v;
}

// The first text column of the grid the user can type into; -1 when none.
int colunaDeTexto(ui::DBGrid* g) {
    ClientDataSet* ds = g->dataSet();
    if (!g->model() || g->readOnly() || g->rowSelect() || !ds || !ds->active() || ds->readOnly()) return -1;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        const Field* f = g->fieldAt(c);
        if (!g->isColumnHidden(c) && f && f->kind() == FieldKind::Data && !f->readOnly && f->dataType() == FieldType::String &&
            (f->size() == 0 || f->size() >= 12))
            return c;
    }
    return -1;
}

// The delete command nearest the grid (sharing the closest ancestor), within
// two levels above it; its key in the window's controls, or empty.
QString excluirDa(QWidget* janela, ui::DBGrid* g) {
    QString melhor;
    int menor = 99;
    for (const test::Controle& c : test::controles(janela)) {
        auto* tb = qobject_cast<QToolButton*>(c.objeto.data());
        auto* w = qobject_cast<QWidget*>(c.objeto.data());
        if (!w || !exclui(tb && tb->defaultAction() ? tb->defaultAction()->text() : c.texto)) continue;
        int d = 0;
        for (QWidget* x = g->parentWidget(); x; x = x->parentWidget(), ++d)
            if (x->isAncestorOf(w)) break;
        if (d <= 2 && d < menor) {
            menor = d;
            melhor = c.chave;
        }
    }
    return melhor;
}

// Clicks the command beside the grid (sharing the closest ancestor, within
// two levels above it; the first of the nearest) whose caption starts with
// one of `inicios`; false when there is none. Without `clica`, only whether
// there is one.
bool pressionaAoLado(QWidget* janela, ui::DBGrid* g, std::initializer_list<const char*> inicios, bool clica = true) {
    QAbstractButton* melhor = nullptr;
    int menor = 99;
    for (const test::Controle& c : test::controles(janela)) {
        auto* b = qobject_cast<QAbstractButton*>(c.objeto.data());
        if (!b) continue;
        auto* tb = qobject_cast<QToolButton*>(b);
        const QString t = semAtalho(tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text()).toLower();
        bool casa = false;
        for (const char* i : inicios) casa |= t.startsWith(QLatin1String(i));
        int d = 0;
        for (QWidget* x = g->parentWidget(); x; x = x->parentWidget(), ++d)
            if (x->isAncestorOf(b)) break;
        if (!casa || d > 2 || !b->isVisible() || !b->isEnabled() || d >= menor) continue;
        menor = d;
        melhor = b;
    }
    if (!melhor) return false;
    if (!clica) return true;
    QTest::mouseClick(melhor, Qt::LeftButton, {}, melhor->rect().center());
    QCoreApplication::processEvents();
    return true;
}

// Opens the editor of cell `i` with F2 and types `texto` over it; the editor.
QLineEdit* digitaNaCelula(ui::DBGrid* g, const QModelIndex& i, const QString& texto) {
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QCoreApplication::processEvents();
    g->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(g, Qt::Key_F2);
    QCoreApplication::processEvents();
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!g->isEditingCell() || !e) return nullptr;
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
    return e;
}

struct Alvo2 {
    int grade = 0;       // position among the window's grids
    QString nome;        // the grid's name
    int coluna = 0;      // -1: no column to type into (a new row is still tried)
    QString excluir;     // the delete control's key
    bool novo = false;   // a new row: the "Novo" beside the grid, then the delete
};

const std::initializer_list<const char*> kNovo = {"novo", "nova", "incluir", "adicionar", "inserir"};

class VarreduraExclusao : public test::FixtureVarredura {
protected:
    // The checks on a window of the test's own look at the sweep, not at the
    // engine: they run on the embedded database only.
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite &&
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).startsWith(u("Reports")))
            GTEST_SKIP() << "on the embedded database only";
        test::FixtureVarredura::SetUp();
    }

    // Runs `f` on the target's window, opened and shown: a window of its
    // own, or the modal window its command runs.
    void comJanela(const Alvo& a, MensagensNao& msgs, test::Varredor& v, const std::function<void(QWidget*)>& f) {
        bool feito = false;
        msgs.modal = [&](QDialog* d) {
            if (feito) return int(QDialog::Rejected);
            feito = true;
            QPointer<QDialog> p = d;
            v.preparaPadrao(d);
            if (p) f(p);
            return int(QDialog::Rejected);
        };
        QString motivo;
        QPointer<QWidget> w = test::criaAlvo(a, dm->sessao, &motivo);
        if (w && !feito) {
            // The window is the target: a modal window a press opens later is
            // closed, not taken for it.
            feito = true;
            v.mostraPreparada(w);
            if (w) f(w);
        }
        msgs.modal = nullptr;
        if (w) {
            // What was typed is dropped unasked on the way out of the sweep.
            for (ClientDataSet* ds : w->findChildren<ClientDataSet*>())
                if (ds->isEditing()) ds->cancel();
            w->close();
            QCoreApplication::processEvents();
            delete w.data();
        }
        test::fechaJanelasAbertas();
    }

    // Presses the delete control of key `chave`; false when it cannot be pressed.
    bool pressionaExcluir(QWidget* janela, const QString& chave, MensagensNao& msgs, QString* texto, bool* perguntou,
                          bool* recusou) {
        msgs.clear();
        test::Controle alvo;
        for (const test::Controle& c : test::controles(janela))
            if (c.chave == chave) alvo = c;
        auto* w = qobject_cast<QWidget*>(alvo.objeto.data());
        if (!w || !w->isVisible() || !w->isEnabled()) return false;
        *texto = semAtalho(alvo.texto);
        alvo.pressiona();
        QCoreApplication::processEvents();
        ++pressoes;
        *perguntou = *recusou = false;
        for (const auto& m : msgs.recorded) {
            *perguntou |= m.kind.startsWith(u("ask"));
            *recusou |= m.kind == u("show") || m.kind == u("notice");
        }
        return true;
    }

    // The grid of `x` in this opening: at its place among the grids the window
    // shows, else the one of its name (another grid shown or hidden before it
    // moves the places), even while its panel is hidden.
    static ui::DBGrid* achaGrade(QWidget* janela, const Alvo2& x) {
        const QList<ui::DBGrid*> gs = grades(janela);
        if (x.grade < gs.size() && gs[x.grade]->objectName() == x.nome) return gs[x.grade];
        if (x.nome.isEmpty()) return nullptr;
        const QList<ui::DBGrid*> todas = janela->findChildren<ui::DBGrid*>(x.nome);
        return todas.size() == 1 && todas.first()->window() == janela ? todas.first() : nullptr;
    }

    // A new row started beside the grid, typed into, and the delete pressed;
    // a fault found, or empty.
    QString umaVezNova(QWidget* janela, const QString& nome, const Alvo2& x, MensagensNao& msgs) {
        const QString onde = x.nome + u(" (linha nova)");
        QPointer<ui::DBGrid> g = achaGrade(janela, x);
        if (!g) return fora(nome, onde, u("a grade não está na janela"));
        if (!test::mostra(janela, g) || !g->model()) return fora(nome, onde, u("a grade não se mostra"));
        QPointer<ClientDataSet> ds = g->dataSet();
        if (!ds || !ds->active()) return fora(nome, onde, u("a grade não tem lista aberta"));
        const int linhasAntes = ds->recordCount();
        if (!pressionaAoLado(janela, g, kNovo) || !g || !ds || ds->state() != DataSetState::Insert)
            return fora(nome, onde, u("o comando de nova linha não abriu uma linha"));
        QString texto;
        if (x.coluna >= 0 && g->model() && g->currentIndex().isValid() && colunaDeTexto(g) == x.coluna) {
            texto = u("Nova %1").arg(++digitados);
            if (!digitaNaCelula(g, g->model()->index(g->currentIndex().row(), x.coluna), texto)) texto.clear();
        }
        const Field* f = x.coluna >= 0 && g ? g->fieldAt(x.coluna) : nullptr;
        const QString campo = f ? f->fieldName() : QString();
        QString comando;
        bool perguntou = false, recusou = false;
        if (!pressionaExcluir(janela, x.excluir, msgs, &comando, &perguntou, &recusou))
            return fora(nome, onde, u("o excluir não se mostrou habilitado"));
        // Still there: in insertion, or kept (posted) with what was typed.
        bool ficou = ds && ds->active() && (ds->state() == DataSetState::Insert || ds->recordCount() > linhasAntes);
        if (ds && ds->active() && !texto.isEmpty())
            if (const Field* fd = ds->findField(campo))
                for (int r = 0; r < ds->recordCount(); ++r)
                    if (ds->valueAt(r, fd->index()).toString() == texto) ficou = true;
        if (perguntou || recusou) ++verificados;
        if (ficou) return {};
        if (!perguntou && !recusou)
            return QStringLiteral("%1 / %2 / %3: a linha nova foi descartada sem a pergunta").arg(nome, x.nome, comando);
        if (recusou && !perguntou) return {};
        return QStringLiteral("%1 / %2 / %3: depois de \"Não\" a linha nova não está mais na lista")
            .arg(nome, x.nome, comando);
    }

    // Types into the cell, presses the delete; a fault found, or empty.
    QString umaVez(QWidget* janela, const QString& nome, const Alvo2& x, MensagensNao& msgs) {
        if (x.novo) return umaVezNova(janela, nome, x, msgs);
        if (x.coluna < 0) return {};
        QPointer<ui::DBGrid> g = achaGrade(janela, x);
        if (!g) return fora(nome, x.nome, u("a grade não está na janela"));
        if (!test::mostra(janela, g) || !g->model()) return fora(nome, x.nome, u("a grade não se mostra"));
        // An empty list gets a row as the user adds one: typed into and saved.
        if (g->model()->rowCount() == 0) {
            if (!pressionaAoLado(janela, g, kNovo) || !g || !g->model() || g->model()->rowCount() == 0 ||
                colunaDeTexto(g) != x.coluna)
                return fora(nome, x.nome, u("a grade está vazia e nada ao lado dela acrescenta uma linha"));
            const int r = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
            if (!digitaNaCelula(g, g->model()->index(r, x.coluna), u("Linha %1").arg(++digitados)) ||
                !pressionaAoLado(janela, g, {"salvar", "gravar", "confirmar"}) || !g || !g->dataSet() ||
                g->dataSet()->isEditing() || g->model()->rowCount() == 0)
                return fora(nome, x.nome, u("a linha acrescentada à grade vazia não se gravou"));
        }
        if (!g || !g->isEnabled() || colunaDeTexto(g) != x.coluna)
            return fora(nome, x.nome, u("a grade não aceita digitação"));
        const int linha = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
        const QString texto = u("Digitado %1").arg(++digitados);
        QLineEdit* e = digitaNaCelula(g, g->model()->index(linha, x.coluna), texto);
        if (!e) return fora(nome, x.nome, u("o editor da célula não se abriu"));
        QPointer<QLineEdit> editor = e;
        QPointer<ClientDataSet> ds = g->dataSet();
        const Field* f = g->fieldAt(x.coluna);
        const QString campo = f ? f->fieldName() : QString();

        msgs.clear();
        test::Controle alvo;
        for (const test::Controle& c : test::controles(janela))
            if (c.chave == x.excluir) alvo = c;
        auto* w = qobject_cast<QWidget*>(alvo.objeto.data());
        if (!w || !w->isVisible() || !w->isEnabled()) return fora(nome, x.nome, u("o excluir não se mostrou habilitado"));
        alvo.pressiona();
        QCoreApplication::processEvents();
        ++pressoes;
        // Asked and answered "Não", or refused: the delete did not happen.
        bool perguntou = false, recusou = false;
        for (const auto& m : msgs.recorded) {
            perguntou |= m.kind.startsWith(u("ask"));
            recusou |= m.kind == u("show") || m.kind == u("notice");
        }
        if (!perguntou && !recusou) return {};
        ++verificados;
        if (editor && editor->isVisible() && editor->text() == texto) return {};
        if (ds && ds->active())
            if (const Field* fd = ds->findField(campo))
                for (int r = 0; r < ds->recordCount(); ++r)
                    if (ds->valueAt(r, fd->index()).toString() == texto) return {};
        return QStringLiteral("%1 / %2.%3 / %4: digitado '%5', depois de %6 a linha não o tem mais")
            .arg(nome, x.nome, campo, semAtalho(alvo.texto), texto, perguntou ? u("\"Não\"") : u("a recusa ") + msgs.texts().join(u(" | ")));
    }

    void varreGrupo(int grupo, int grupos, const std::vector<Alvo>& lista = test::alvosRegistrados()) {
        const bool porJanela = qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA");
        QElapsedTimer relogio;
        relogio.start();
        MensagensNao msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        int janela = -1;
        for (const Alvo& a : lista) {
            if (test::naoPressionados().contains(a.nome) || ++janela % grupos != grupo) continue;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            QList<Alvo2> alvos;
            bool inventariada = false;
            qsizetype i = 0;
            const int aberturasAntes = aberturas;
            // The first opening finds the grids; each opening then takes presses
            // while the window is as a newly opened one.
            while (!inventariada || i < alvos.size()) {
                const qsizetype antes = i;
                const bool inventario = !inventariada;
                ++aberturas;
                comJanela(a, msgs, v, [&](QWidget* w) {
                    QPointer<QWidget> p = w;
                    const QStringList nova = test::estadoDaJanela(p);
                    // Back to the window as it opened: the typing dropped, the first
                    // page of every tab in front; false when it is not as it opened.
                    auto comoNova = [&] {
                        if (!p) return false;
                        for (ClientDataSet* ds : p->findChildren<ClientDataSet*>())
                            if (ds->isEditing()) ds->cancel();
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        if (p) v.preparaPadrao(p);
                        if (p && qEnvironmentVariableIsSet("TALVANE_VARREDURA_DIFERENCA")) {
                            // What keeps the window from taking the next press.
                            const QStringList agora = test::estadoDaJanela(p);
                            std::cerr << "reuso " << a.nome.toStdString() << "\n";
                            for (const QString& e : nova)
                                if (!agora.contains(e)) std::cerr << "  - " << e.toStdString() << "\n";
                            for (const QString& e : agora)
                                if (!nova.contains(e)) std::cerr << "  + " << e.toStdString() << "\n";
                        }
                        return p && p->isVisible() && test::estadoDaJanela(p) == nova;
                    };
                    if (!inventariada) {
                        inventariada = true;
                        alvos = inventaria(p, a.nome);
                        if (i >= alvos.size() || !comoNova()) return;
                    }
                    while (i < alvos.size()) {
                        const QString perda = umaVez(p, a.nome, alvos[i++], msgs);
                        if (!perda.isEmpty()) perdas << perda;
                        if (i >= alvos.size() || !comoNova()) break;
                    }
                });
                if (!inventariada) break;              // the window did not open
                if (!inventario && i == antes) ++i;    // nor now: that press is not made
            }
            if (porJanela)
                std::cerr << a.nome.toStdString() << ": " << alvos.size() << " grades em " << aberturas - aberturasAntes
                          << " aberturas, " << relogioJanela.elapsed() << " ms\n";
        }
        std::cerr << "Varredura de exclusões respondidas Não (" << test::engineTestName(GetParam()).toStdString() << "): "
                  << pressoes << " exclusões em " << aberturas << " aberturas, " << verificados << " perguntadas ou recusadas, "
                  << relogio.elapsed() << " ms\n";
        erros << v.erros;
    }

    void varreGrupoSemPerdas(int grupo, int grupos) {
        varreGrupo(grupo, grupos);
        EXPECT_GT(verificados, 0);
        EXPECT_TRUE(perdas.isEmpty()) << perdas.size() << " valores digitados perdidos:\n  " << perdas.join(u("\n  ")).toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u("\n  ")).toStdString();
        const QStringList sem = test::relataNaoAlcancados(u("exclusao"), naoAlcancados);
        EXPECT_TRUE(sem.isEmpty())
            << "grades que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
            << sem.join(u("\n  ")).toStdString();
    }

    // A grid the sweep could not take to its delete, and why; no fault.
    QString fora(const QString& janela, const QString& grade, const QString& porque) {
        naoAlcancados.push_back({janela, grade, porque});
        return {};
    }

    // The grids of the window with a text column and a delete beside them.
    QList<Alvo2> inventaria(QWidget* w, const QString& nome) {
        QList<Alvo2> alvos;
        const QList<ui::DBGrid*> gs = grades(w);
        for (int k = 0; k < gs.size(); ++k) {
            QPointer<ui::DBGrid> g = gs[k];
            if (!test::mostra(w, g) || !g) {
                // An editable grid the user cannot bring forward.
                if (g && !g->readOnly() && !g->rowSelect())
                    naoAlcancados.push_back({nome, g->objectName(), u("a página da grade não se mostra")});
                continue;
            }
            const int col = colunaDeTexto(g);
            const bool novo = g->dataSet() && g->dataSet()->active() && !g->dataSet()->readOnly() &&
                              pressionaAoLado(w, g, kNovo, false);
            if (col < 0 && !novo) continue;
            const QString excluir = excluirDa(w, g);
            if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
                std::cerr << nome.toStdString() << " / " << g->objectName().toStdString() << ": "
                          << (excluir.isEmpty() ? "sem exclusão" : excluir.toStdString()) << "\n";
            if (excluir.isEmpty()) continue;
            if (col >= 0) alvos << Alvo2{k, g->objectName(), col, excluir};
            if (novo) alvos << Alvo2{k, g->objectName(), col, excluir, true};
        }
        return alvos;
    }

    int digitados = 0, pressoes = 0, verificados = 0, aberturas = 0;
    test::SemPintura semPintura;   // what is checked is held, not drawn
    QStringList perdas, erros;
    QList<test::NaoAlcancado> naoAlcancados;
};

class VarreduraExclusaoA : public VarreduraExclusao {};
class VarreduraExclusaoB : public VarreduraExclusao {};
TEST_P(VarreduraExclusaoA, ADeleteAnsweredNoOrRefusedKeepsTheTypedCell) { varreGrupoSemPerdas(0, 2); }
TEST_P(VarreduraExclusaoB, ADeleteAnsweredNoOrRefusedKeepsTheTypedCell) { varreGrupoSemPerdas(1, 2); }

// A window of this test only: three lists of names kept in memory, each with
// a new and a delete beside it. The delete of `grdPerde` drops the edit and
// the open editor before it asks; the one of `grdNovaSemPergunta` asks about
// a saved row but drops a new one unasked; the one of `grdGuarda` asks first.
QWidget* janelaExclusaoPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraExclusao"));
    auto* l = new QVBoxLayout(w);
    enum class Tipo { Perde, NovaSemPergunta, Guarda };
    for (const Tipo tipo : {Tipo::Perde, Tipo::NovaSemPergunta, Tipo::Guarda}) {
        const bool perde = tipo == Tipo::Perde;
        const QString sufixo = tipo == Tipo::Perde ? u("Perde") : tipo == Tipo::Guarda ? u("Guarda") : u("NovaSemPergunta");
        auto* painel = new QWidget(w);
        auto* ds = new ClientDataSet(painel, u("cds") + sufixo);
        ds->addField(u("Nome"), FieldType::String, 40);
        ds->createDataSet();
        ds->append();
        ds->fieldByName(u("Nome")).setValue(u("Ana"));
        ds->post();
        ds->mergeChangeLog();
        ds->first();
        auto* grade = new ui::DBGrid(painel);
        grade->setObjectName(u("grd") + sufixo);
        grade->setDataSource(new DataSource(ds, painel));
        grade->setRowSelect(false);
        auto* novo = new QPushButton(u("Novo"), painel);
        novo->setObjectName(u("btnNovo") + sufixo);
        QObject::connect(novo, &QPushButton::clicked, ds, [ds] {
            if (ds->isEditing()) ds->post();
            ds->append();
        });
        auto* excluir = new QPushButton(u("Excluir"), painel);
        excluir->setObjectName(u("btnExcluir") + sufixo);
        QObject::connect(excluir, &QPushButton::clicked, ds, [ds, grade, perde, tipo] {
            if (perde) {
                if (ds->isEditing()) ds->cancel();
                grade->reset();
            }
            if (tipo == Tipo::NovaSemPergunta && ds->state() == DataSetState::Insert) {
                ds->cancel();
                return;
            }
            if (!ui::confirm(u("Excluir a linha?"))) return;
            if (ds->isEditing()) ds->cancel();
            ds->remove();
        });
        auto* lp = new QVBoxLayout(painel);
        lp->addWidget(grade);
        lp->addWidget(novo);
        lp->addWidget(excluir);
        l->addWidget(painel);
    }
    w->resize(500, 700);
    return w;
}

// The sweep reports the delete that, answered "Não", has lost the typing
// (of a saved row, of a new one), the one that drops a new row without the
// question, and not the one that asked before touching either.
TEST_P(VarreduraExclusaoB, ReportsADeleteAnsweredNoThatLostTheTyping) {
    varreGrupo(0, 1, {{u("frmVarreduraExclusao"), janelaExclusaoPlantada}});
    EXPECT_EQ(pressoes, 6);
    EXPECT_EQ(verificados, 5);
    ASSERT_EQ(perdas.size(), 3) << perdas.join(u("\n")).toStdString();
    EXPECT_TRUE(perdas[0].startsWith(u("frmVarreduraExclusao / grdPerde.Nome / Excluir: digitado"))) << perdas[0].toStdString();
    EXPECT_EQ(perdas[1],
              u("frmVarreduraExclusao / grdPerde / Excluir: depois de \"Não\" a linha nova não está mais na lista"));
    EXPECT_EQ(perdas[2],
              u("frmVarreduraExclusao / grdNovaSemPergunta / Excluir: a linha nova foi descartada sem a pergunta"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, VarreduraExclusaoA, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor);
INSTANTIATE_TEST_SUITE_P(Engines, VarreduraExclusaoB, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::nomeDoMotor);

} // namespace

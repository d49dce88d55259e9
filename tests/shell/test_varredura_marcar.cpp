// A tick box in a grid ticks once: a sweep over every window of the registry
// (and the modal windows the registry's commands run) on a company in use.
// Each window is opened with every right, the first row of each list chosen,
// its controls are pressed one after another (the windows they open are
// swept as well), and every tick box of the first rows of its grids that the user may change
// (a check item of a table, a Boolean column of a data grid) is clicked with
// the mouse on its indicator, where the view's style draws it. The box must
// then show the other state: not flipped back by a handler, not left as it
// was, unless the window said why (a message). Questions are answered Yes.

#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "testdb.h"
#include "varredor.h"
#include "texto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

using test::Alvo;

// The option a styled delegate paints a cell with (its own initStyleOption).
struct OpcaoDoDelegado : QStyledItemDelegate {
    static void inicia(const QStyledItemDelegate* d, QStyleOptionViewItem* o, const QModelIndex& i) {
        (d->*(&OpcaoDoDelegado::initStyleOption))(o, i);
    }
};

// Where the user clicks to tick the cell: the indicator as the style lays it
// out for the cell; a data grid draws its box in the middle of the cell.
QPoint indicador(QAbstractItemView* v, const QModelIndex& i) {
    const QRect celula = v->visualRect(i);
    if (qobject_cast<ui::DBGrid*>(v)) return celula.center();
    QStyleOptionViewItem o;
    o.initFrom(v->viewport());
    o.widget = v;
    o.rect = celula;
    if (auto* d = qobject_cast<QStyledItemDelegate*>(v->itemDelegateForIndex(i))) OpcaoDoDelegado::inicia(d, &o, i);
    o.rect = celula;
    o.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect r = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, v);
    return r.isValid() && celula.contains(r.center()) ? r.center() : celula.center();
}

class VarreduraMarcar : public test::FixtureVarredura {
protected:
    // The checks on a window of the test's own look at the sweep, not at the
    // engine: they run on the embedded database only.
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite &&
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).startsWith(u("Reports")))
            GTEST_SKIP() << "on the embedded database only";
        test::FixtureVarredura::SetUp();
    }

    // A visible column of the grid shows a tick box the user may change.
    static bool temCaixa(ui::DBGrid* g) {
        if (g->readOnly() || !g->model()) return false;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            const data::Field* f = g->fieldAt(c);
            if (f && f->dataType() == data::FieldType::Boolean && !f->readOnly && f->kind() == data::FieldKind::Data)
                return true;
        }
        return false;
    }

    // Clicks every tick box of the first rows of the window's grids.
    void marcaTudo(QWidget* janela, const QString& caminho, test::MensagensSim& msgs, test::Varredor& v) {
        QPointer<QWidget> w = janela;
        v.preparaPadrao(w);
        QList<QPointer<QAbstractItemView>> grades;
        for (QAbstractItemView* g : w->findChildren<QAbstractItemView*>())
            if (test::alcancavel(w, g)) grades << g;
        int n = 0;
        const QString nomeJanela = w->objectName();
        for (const QPointer<QAbstractItemView>& g : grades) {
            const QString nomeGrade = g && !g->objectName().isEmpty() ? g->objectName() : u("(grade)");
            // A data grid with a tick column the user may change: its boxes
            // are clicked where it shows rows; else the grid was not reached.
            if (auto* dg = qobject_cast<ui::DBGrid*>(g.data()); dg && temCaixa(dg)) {
                const QString chave = nomeJanela + u("|") + nomeGrade;
                if (!test::mostra(w, dg) || !g) {
                    if (!caixasMarcadas.contains(chave)) caixasFora[chave] = u("a página da grade não se mostra");
                    continue;
                }
                if (!dg->model() || dg->model()->rowCount() == 0) {
                    if (!caixasMarcadas.contains(chave)) caixasFora[chave] = u("a grade está vazia");
                    continue;
                }
                caixasMarcadas.insert(chave);
                caixasFora.remove(chave);
            }
            for (int linha = 0; linha < 2; ++linha) {
                for (int coluna = 0; w && g && g->model() && coluna < g->model()->columnCount(); ++coluna) {
                    if (!w || !w->isVisible() || !g || !g->model() || linha >= g->model()->rowCount()) break;
                    QModelIndex i = g->model()->index(linha, coluna);
                    const Qt::ItemFlags f = g->model()->flags(i);
                    if (!(f & Qt::ItemIsUserCheckable) || !(f & Qt::ItemIsEnabled) || !i.data(Qt::CheckStateRole).isValid()) continue;
                    if (auto* t = qobject_cast<QTableView*>(g.data()); t && t->isColumnHidden(coluna)) continue;
                    if (!test::mostra(w, g) || !g->isEnabled()) continue;
                    g->scrollTo(i);
                    // A view that shows the cell nowhere (a hidden twin on the same rows) is no box to click.
                    if (!g->visualRect(i).intersects(g->viewport()->rect()) || g->visualRect(i).isEmpty()) continue;
                    const int antes = i.data(Qt::CheckStateRole).toInt();
                    const QString onde = QStringLiteral("%1 / %2 linha %3 coluna %4 (%5)")
                                             .arg(caminho, nomeGrade)
                                             .arg(linha + 1)
                                             .arg(coluna + 1)
                                             .arg(g->model()->headerData(coluna, Qt::Horizontal).toString());
                    msgs.clear();
                    msgs.perguntas = 0;
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, indicador(g, i));
                    QCoreApplication::processEvents();
                    ++n;
                    if (!g || !g->model() || linha >= g->model()->rowCount()) continue;   // the list was read again
                    const int depois = g->model()->index(linha, coluna).data(Qt::CheckStateRole).toInt();
                    bool disse = false;
                    for (const ui::RecordedMessage& m : msgs.recorded) disse |= m.kind == u("show") || m.kind == u("notice");
                    if (depois == antes && !disse)
                        falhas << QStringLiteral("%1: continua %2 depois do clique").arg(onde, antes == Qt::Checked ? u("marcada") : u("desmarcada"));
                }
            }
        }
        marcadas += n;
    }

    // Presses the window's controls one after another, as a user going
    // through it does, and ticks the boxes of every window a press opens (a
    // modal one is ticked while it runs, through the message service).
    void varreAbertasPorComandos(QWidget* janela, const QString& caminho, test::MensagensSim& msgs, QString& atual) {
        static const QStringList saidas = {u("fechar"), u("sair"), u("cancelar"), u("voltar"), u("ok")};
        QPointer<QWidget> w = janela;
        const QList<test::Controle> cs = test::controles(w);
        for (const test::Controle& c : cs) {
            if (!w || !w->isVisible()) break;
            if (!c.objeto || saidas.contains(test::semAtalho(c.texto).toLower())) continue;
            if (c.chave == u("actVerificaAtualizacao")) continue;
            if (auto* x = qobject_cast<QWidget*>(c.objeto.data()); x && (!test::mostra(w, x) || !w)) continue;
            QSet<QWidget*> antes;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible()) antes.insert(t);
            atual = caminho + u(" / ") + c.chave;
            msgs.perguntas = 0;
            c.pressiona();
            QCoreApplication::processEvents();
            QList<QPointer<QWidget>> novas;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && !antes.contains(t) && !test::parteDeUmControle(t)) novas << t;
            for (const QPointer<QWidget>& t : novas) {
                if (!t) continue;
                ++abertasPorComandos;
                if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
                    std::cerr << "Deixada aberta: " << (atual + u(" → ") + t->objectName()).toStdString() << "\n";
                marcaTudo(t, atual + u(" → ") + t->objectName(), msgs, *varredor);
                if (t) {
                    t->close();
                    QCoreApplication::processEvents();
                    if (t) t->deleteLater();
                }
            }
        }
    }

    void varreGrupo(int grupo, int grupos, const std::vector<Alvo>& alvos = test::alvosRegistrados()) {
        const bool porJanela = qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA");
        QElapsedTimer relogio;
        relogio.start();
        test::MensagensSim msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        varredor = &v;
        QString atual;
        // A modal window a command runs is swept as it runs, then closed.
        msgs.modal = [&](QDialog* d) {
            if (profundidade > 0) return int(QDialog::Rejected);
            ++profundidade;
            ++abertasPorComandos;
            marcaTudo(d, atual + u(" → ") + d->objectName(), msgs, v);
            --profundidade;
            return int(QDialog::Rejected);
        };
        for (size_t k = 0; k < alvos.size(); ++k) {
            const Alvo& a = alvos[k];
            if (int(k % size_t(grupos)) != grupo || a.nome == u("actVerificaAtualizacao")) continue;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            atual = a.nome;
            QString motivo;
            QPointer<QWidget> w = test::criaAlvo(a, dm->sessao, &motivo);
            if (!w) continue;
            w->show();
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            ++janelas;
            marcaTudo(w, a.nome, msgs, v);
            if (w) varreAbertasPorComandos(w, a.nome, msgs, atual);
            if (w) {
                w->close();
                delete w.data();
            }
            test::fechaJanelasAbertas();
            if (porJanela) std::cerr << a.nome.toStdString() << ": " << relogioJanela.elapsed() << " ms\n";
        }
        std::cerr << "Varredura de marcas (" << test::engineTestName(GetParam()).toStdString() << "): " << janelas
                  << " janelas, " << abertasPorComandos << " abertas por comandos, " << marcadas << " caixas, "
                  << relogio.elapsed() << " ms\n";
    }

    void varreGrupoSemFalhas(int grupo, int grupos) {
        varreGrupo(grupo, grupos);
        EXPECT_GT(janelas, 0);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " caixas de grade que o clique não muda:\n  "
                                      << falhas.join(u("\n  ")).toStdString();
        QList<test::NaoAlcancado> fora;
        for (auto it = caixasFora.cbegin(); it != caixasFora.cend(); ++it)
            fora.push_back({it.key().section(QLatin1Char('|'), 0, 0), it.key().section(QLatin1Char('|'), 1), it.value()});
        const QStringList sem = test::relataNaoAlcancados(u("marcar"), fora);
        EXPECT_TRUE(sem.isEmpty())
            << "caixas que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
            << sem.join(u("\n  ")).toStdString();
    }

    int janelas = 0, marcadas = 0, abertasPorComandos = 0, profundidade = 0;
    test::SemPintura semPintura;   // what is checked is held, not drawn
    test::Varredor* varredor = nullptr;
    QStringList falhas;
    // Grids with tick boxes (window|grid): those clicked in some opening, and
    // those no opening showed with rows, with why.
    QSet<QString> caixasMarcadas;
    QMap<QString, QString> caixasFora;
};

constexpr int kGrupos = 2;
class VarreduraMarcarA : public VarreduraMarcar {};
class VarreduraMarcarB : public VarreduraMarcar {};

TEST_P(VarreduraMarcarA, AClickOnAGridTickBoxChangesItOnce) { varreGrupoSemFalhas(0, kGrupos); }
TEST_P(VarreduraMarcarB, AClickOnAGridTickBoxChangesItOnce) { varreGrupoSemFalhas(1, kGrupos); }

// A window of this test only: a table of two rows whose first column's box
// a handler puts back as it was, without a word; the second column's box
// ticks.
QWidget* janelaMarcarPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraMarcar"));
    auto* t = new QTableWidget(2, 2, w);
    t->setObjectName(u("tblMarcas"));
    t->setHorizontalHeaderLabels({u("Desfeita"), u("Marca")});
    for (int linha = 0; linha < 2; ++linha)
        for (int coluna = 0; coluna < 2; ++coluna) {
            auto* item = new QTableWidgetItem(u("Item %1").arg(linha + 1));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            t->setItem(linha, coluna, item);
        }
    QObject::connect(t, &QTableWidget::itemChanged, t, [t](QTableWidgetItem* item) {
        if (item->column() != 0 || item->checkState() == Qt::Unchecked) return;
        const QSignalBlocker b(t);
        item->setCheckState(Qt::Unchecked);
    });
    auto* l = new QVBoxLayout(w);
    l->addWidget(t);
    w->resize(500, 300);
    return w;
}

// The sweep reports the boxes a handler puts back, and not those that tick.
TEST_P(VarreduraMarcarB, ReportsATickBoxAHandlerPutsBack) {
    varreGrupo(0, 1, {{u("frmVarreduraMarcar"), janelaMarcarPlantada}});
    EXPECT_EQ(marcadas, 4);
    ASSERT_EQ(falhas.size(), 2) << falhas.join(u("\n")).toStdString();
    EXPECT_EQ(falhas[0], u("frmVarreduraMarcar / tblMarcas linha 1 coluna 1 (Desfeita): continua desmarcada depois do clique"));
    EXPECT_EQ(falhas[1], u("frmVarreduraMarcar / tblMarcas linha 2 coluna 1 (Desfeita): continua desmarcada depois do clique"));
}

// A window of this test only whose button leaves the window above open beside
// it, as a viewer is left beside its opener.
QWidget* janelaQueDeixaAsMarcasAbertas(QWidget*, Sessao& sessao) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraMarcarAbre"));
    auto* abrir = new QPushButton(u("Abrir"), w);
    abrir->setObjectName(u("btnAbrir"));
    QObject::connect(abrir, &QPushButton::clicked, w, [w, &sessao] {
        QWidget* aberta = janelaMarcarPlantada(nullptr, sessao);
        aberta->setParent(w, Qt::Window);
        aberta->setAttribute(Qt::WA_DeleteOnClose);
        aberta->show();
    });
    auto* l = new QVBoxLayout(w);
    l->addWidget(abrir);
    w->resize(200, 100);
    return w;
}

// The boxes of a window a press leaves open are ticked and reported too.
TEST_P(VarreduraMarcarB, ReportsATickBoxInAWindowAPressLeavesOpen) {
    varreGrupo(0, 1, {{u("frmVarreduraMarcarAbre"), janelaQueDeixaAsMarcasAbertas}});
    EXPECT_EQ(abertasPorComandos, 1);
    EXPECT_EQ(marcadas, 4);
    ASSERT_EQ(falhas.size(), 2) << falhas.join(u("\n")).toStdString();
    EXPECT_EQ(falhas[0], u("frmVarreduraMarcarAbre / btnAbrir → frmVarreduraMarcar / tblMarcas linha 1 coluna 1 (Desfeita): "
                           "continua desmarcada depois do clique"));
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, VarreduraMarcarA, ::testing::ValuesIn(test::testEngines()), test::nomeDoMotor);
INSTANTIATE_TEST_SUITE_P(Engines, VarreduraMarcarB, ::testing::ValuesIn(test::testEngines()), test::nomeDoMotor);

} // namespace

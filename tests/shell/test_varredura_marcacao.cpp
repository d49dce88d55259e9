// Data is never read as markup: a sweep over every window of the registry on
// a company in use whose every text column holds markup (a huge picture from
// a local file in the columns that can hold it, bold text in the others).
// Each window is opened with every right and the first row of each list
// chosen; then no label may render a text carrying that markup as rich text,
// no tool tip (of a widget or of a cell of a list) may show it as markup, no
// chart may draw it as markup (title, axis, slices, legend), and no window may have grown past the screen and past the size it had over the
// company's own data (the windows are opened once before the markup).

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "session/udm.h"
#include "testdb.h"
#include "varredor.h"
#include "texto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

// The markup written, by the room a column has; both carry "zq" to be found again.
const QString kFigura = u("<img src=\"file:///tmp/zq.png\" width=\"9000\" height=\"9000\">");
const QString kNegrito = u("<b>zq</b>");

bool temMarcacao(const QString& t) { return t.contains(kFigura) || t.contains(kNegrito); }

// The text of a tool tip shown now, or empty.
QString dicaMostrada() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("QTipLabel") && t->isVisible())
            if (auto* l = qobject_cast<QLabel*>(t)) return l->text();
    return {};
}

// Markup shown as markup by a tool tip: the shown text is read as rich text
// and holds the markup unescaped.
bool dicaRenderizaMarcacao(const QString& mostrada) {
    return !mostrada.isEmpty() && Qt::mightBeRichText(mostrada) && temMarcacao(mostrada);
}

class VarreduraMarcacao : public test::FixtureVarredura {
protected:
    // The checks on a window of the test's own look at the sweep, not at the
    // engine: they run on the embedded database only.
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite &&
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).startsWith(u("Reports")))
            GTEST_SKIP() << "on the embedded database only";
        test::FixtureVarredura::SetUp();
    }

    // Every text column that can hold some markup gets it, in every row.
    void gravaMarcacao() {
        int colunas = 0;
        for (const TableDef* t : SchemaRegistry::instance().tables()) {
            for (const ColumnDef& c : t->columns()) {
                if (c.type != ColType::Text && c.type != ColType::Memo) continue;
                const QString valor = c.type == ColType::Memo || c.size >= kFigura.size() ? kFigura
                                      : c.size >= kNegrito.size()                        ? kNegrito
                                                                                          : QString();
                if (valor.isEmpty()) continue;
                // A column another table's key refers to, or one a check refuses, keeps its rows.
                try {
                    db->conn().execute(QStringLiteral("UPDATE %1 SET %2 = :v").arg(t->name(), c.name), {{u("v"), valor}});
                    ++colunas;
                } catch (const std::exception&) {
                }
            }
        }
        db->conn().forceClose();
        std::cerr << "Marcação gravada em " << colunas << " colunas de texto\n";
        ASSERT_GT(colunas, 100);
    }

    // Opens every registered window as a clerk does (the first row of each
    // list chosen) and hands it, and each modal window a command runs while
    // it opens, to `cada`.
    void percorre(const std::function<void(QWidget*, const QString&)>& cada,
                  const std::vector<test::Alvo>& lista = test::alvosRegistrados()) {
        const bool porJanela = qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA");
        test::MensagensSim msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        QString atual;
        msgs.modal = [&](QDialog* d) {
            cada(d, atual + u(" → ") + d->objectName());
            return int(QDialog::Rejected);
        };
        for (const test::Alvo& a : lista) {
            if (a.nome == u("actVerificaAtualizacao")) continue;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            atual = a.nome;
            QString motivo;
            QPointer<QWidget> w = test::criaAlvo(a, dm->sessao, &motivo);
            if (!w) continue;
            w->show();
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            v.preparaPadrao(w);
            if (w) cada(w, a.nome);
            if (w) {
                w->close();
                delete w.data();
            }
            test::fechaJanelasAbertas();
            if (porJanela) std::cerr << a.nome.toStdString() << ": " << relogioJanela.elapsed() << " ms\n";
        }
    }

    void confere(QWidget* janela, const QString& nome) {
        ++janelas;
        // Past the screen and well past the size the window had over plain
        // data (several windows are designed larger than the test screen;
        // longer texts may widen a window a little, a picture by thousands).
        const QRect tela = (janela->screen() ? janela->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        const QSize antes = tamanhos.value(nome);
        if (janela->width() > std::max(tela.width(), antes.width() + tela.width() / 2) ||
            janela->height() > std::max(tela.height(), antes.height() + tela.height() / 2))
            falhas << QStringLiteral("%1: %2 × %3 pixels, maior que a tela (%4 × %5) e que antes da marcação (%6 × %7)")
                          .arg(nome)
                          .arg(janela->width())
                          .arg(janela->height())
                          .arg(tela.width())
                          .arg(tela.height())
                          .arg(antes.width())
                          .arg(antes.height());
        for (QLabel* l : janela->findChildren<QLabel*>()) {
            if (!temMarcacao(l->text())) continue;
            const bool rico = l->textFormat() == Qt::RichText || l->textFormat() == Qt::MarkdownText ||
                              (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            ++rotulos;
            if (rico)
                falhas << QStringLiteral("%1: o rótulo %2 mostra dados como texto rico").arg(nome, l->objectName());
        }
        for (QWidget* w : janela->findChildren<QWidget*>()) {
            if (!temMarcacao(w->toolTip()) || !w->isVisible()) continue;
            const QPoint p = w->rect().center();
            QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
            QApplication::sendEvent(w, &e);
            ++dicas;
            if (dicaRenderizaMarcacao(dicaMostrada()))
                falhas << QStringLiteral("%1: a dica de %2 mostra dados como texto rico").arg(nome, w->objectName());
            QToolTip::hideText();
        }
        QList<QPointer<QAbstractItemView>> listas;
        for (QAbstractItemView* v : janela->findChildren<QAbstractItemView*>())
            // A list's own header and a choice's drop-down list are parts of other controls.
            if (!qobject_cast<QHeaderView*>(v) && v->window() == janela && !qobject_cast<QComboBox*>(v->parentWidget()) &&
                !v->objectName().startsWith(u("qt_")))
                listas << v;
        QPointer<QWidget> aberta = janela;
        for (const QPointer<QAbstractItemView>& p : listas) {
            if (!aberta || !p) continue;
            QAbstractItemView* v = p.data();
            // A list on another page is looked at as the user does: its page
            // brought forward. One that shows no row of the data written is
            // listed as not reached.
            const QString nomeLista = v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className())
                                                                : v->objectName();
            if (!v->isVisible() && test::alcancavel(janela, v)) test::mostra(janela, v);
            if (!aberta || !p) continue;
            if (!v->isVisible() || !v->model() || v->model()->rowCount() == 0) {
                naoAlcancados.push_back({nome, nomeLista, !v->isVisible() ? u("não se mostra") : u("a lista está vazia")});
                continue;
            }
            for (int linha = 0; linha < std::min(2, v->model()->rowCount()); ++linha)
                for (int coluna = 0; coluna < v->model()->columnCount(); ++coluna) {
                    const QModelIndex i = v->model()->index(linha, coluna);
                    if (!temMarcacao(i.data(Qt::ToolTipRole).toString())) continue;
                    const QRect r = v->visualRect(i);
                    if (r.isEmpty()) continue;
                    QHelpEvent e(QEvent::ToolTip, r.center(), v->viewport()->mapToGlobal(r.center()));
                    QApplication::sendEvent(v->viewport(), &e);
                    ++dicas;
                    if (dicaRenderizaMarcacao(dicaMostrada()))
                        falhas << QStringLiteral("%1: a dica da célula %2,%3 de %4 mostra dados como texto rico")
                                      .arg(nome)
                                      .arg(linha + 1)
                                      .arg(coluna + 1)
                                      .arg(v->objectName());
                    QToolTip::hideText();
                }
        }
        // Charts draw every text as rich text unless it came in escaped: the
        // markup must be drawn as typed, never as a picture or as bold.
        for (QChartView* g : janela->findChildren<QChartView*>()) {
            if (!g->scene()) continue;
            for (QGraphicsItem* item : g->scene()->items()) {
                auto* t = dynamic_cast<QGraphicsTextItem*>(item);
                if (!t || !t->document()) continue;
                bool figura = false;
                for (QTextBlock b = t->document()->begin(); b.isValid() && !figura; b = b.next())
                    for (auto f = b.begin(); !f.atEnd() && !figura; ++f)
                        figura = f.fragment().charFormat().isImageFormat();
                const QString visto = t->toPlainText();
                if (!figura && !visto.contains(u("zq"))) continue;
                ++graficos;
                // Plain text keeps its "<" (a long one may be cut short with "...").
                if (figura || !visto.contains(QLatin1Char('<')))
                    falhas << QStringLiteral("%1: o gráfico %2 mostra dados como texto rico").arg(nome, g->objectName());
            }
        }
    }

    int janelas = 0, rotulos = 0, dicas = 0, graficos = 0;
    test::SemPintura semPintura;   // what is checked is held, not drawn
    QStringList falhas;
    QList<test::NaoAlcancado> naoAlcancados;
    QMap<QString, QSize> tamanhos;   // of each window over the company's own data
};

TEST_P(VarreduraMarcacao, NoWindowShowsDataAsMarkupOrGrowsPastTheScreen) {
    QElapsedTimer relogio;
    relogio.start();
    percorre([&](QWidget* w, const QString& nome) { tamanhos[nome] = w->size(); });
    const qint64 antes = relogio.elapsed();
    gravaMarcacao();
    if (HasFatalFailure()) return;
    const qint64 gravada = relogio.elapsed();
    percorre([&](QWidget* w, const QString& nome) { confere(w, nome); });
    std::cerr << "Varredura de marcação (" << test::engineTestName(GetParam()).toStdString() << "): " << janelas
              << " janelas, " << rotulos << " rótulos, " << dicas << " dicas e " << graficos
              << " textos de gráfico com marcação, " << relogio.elapsed() << " ms (" << antes << " sobre os dados, "
              << gravada - antes << " a gravar a marcação)\n";
    EXPECT_GT(janelas, 0);
    EXPECT_GT(rotulos, 0) << "no label showed the data written";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " falhas:\n  " << falhas.join(u("\n  ")).toStdString();
    const QStringList sem = test::relataNaoAlcancados(u("marcacao"), naoAlcancados);
    EXPECT_TRUE(sem.isEmpty()) << "listas que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
                               << sem.join(u("\n  ")).toStdString();
}

// A window of this test only: the company's name in two labels, one of rich
// text that carries it unescaped and one of plain text.
QWidget* janelaMarcacaoPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraMarcacao"));
    const QString nome = dm->sqlConnMSSQL->scalar(u("SELECT NomeFantasia FROM Empresa")).toString();
    auto* rico = new QLabel(u("<i>Empresa:</i> ") + nome, w);
    rico->setObjectName(u("lblRico"));
    rico->setTextFormat(Qt::RichText);
    auto* simples = new QLabel(nome, w);
    simples->setObjectName(u("lblSimples"));
    simples->setTextFormat(Qt::PlainText);
    auto* l = new QVBoxLayout(w);
    l->addWidget(rico);
    l->addWidget(simples);
    return w;
}

// The sweep reports the label that draws the markup it holds (and the window
// the picture makes grow), and not the one that shows it as typed.
TEST_P(VarreduraMarcacao, ReportsALabelThatShowsDataAsRichText) {
    const std::vector<test::Alvo> plantada = {{u("frmVarreduraMarcacao"), janelaMarcacaoPlantada}};
    percorre([&](QWidget* w, const QString& nome) { tamanhos[nome] = w->size(); }, plantada);
    gravaMarcacao();
    if (HasFatalFailure()) return;
    percorre([&](QWidget* w, const QString& nome) { confere(w, nome); }, plantada);
    EXPECT_EQ(rotulos, 2);
    // The picture drawn grows the window past the screen, as well.
    ASSERT_EQ(falhas.size(), 2) << falhas.join(u("\n")).toStdString();
    EXPECT_TRUE(falhas[0].startsWith(u("frmVarreduraMarcacao: ")) && falhas[0].contains(u("maior que a tela")))
        << falhas[0].toStdString();
    EXPECT_EQ(falhas[1], u("frmVarreduraMarcacao: o rótulo lblRico mostra dados como texto rico"));
}

auto nomeDoMotor = [](const ::testing::TestParamInfo<Engine>& i) { return test::engineTestName(i.param).toStdString(); };
INSTANTIATE_TEST_SUITE_P(Engines, VarreduraMarcacao, ::testing::ValuesIn(test::testEngines()), nomeDoMotor);

} // namespace

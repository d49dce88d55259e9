/*
 * Builds and feeds the widgets for choosing a package and seeing its progress. The filter's button
 * ids are the same numbers that the filtering function takes as its mode, so a window can pass the
 * checked id straight on. The bars are created empty inside a form layout and filled later, each
 * time for one package, from figures read through the session. The chart view likewise starts with
 * an empty chart, which is swapped whole when the meetings change.
 */
#include "teams/desenvolvimento/telaPacotes.h"

#include "core/data/clientdataset.h"
#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/graficoPassos.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace talvane::teams {

FiltroPacotes criaFiltroPacotes(QWidget* pai, QObject* dono) {
    FiltroPacotes f;
    f.grupo = ui::grupo(pai, QStringLiteral("Filtrar Pacotes:"), QStringLiteral("rdgFiltro"));
    auto* h = new QHBoxLayout(f.grupo);
    f.botoes = new QButtonGroup(dono);
    f.rbAbertos = ui::opcao(f.botoes, h, QStringLiteral("Abertos"), QStringLiteral("rbAbertos"), 0);
    f.rbConcluidos = ui::opcao(f.botoes, h, QStringLiteral("Concluídos"), QStringLiteral("rbConcluidos"), 1);
    f.rbTodos = ui::opcao(f.botoes, h, QStringLiteral("Todos"), QStringLiteral("rbTodos"), 2);
    f.rbAbertos->setChecked(true);
    return f;
}

// Mode 2 removes the filter; mode 1 keeps rows whose EncontroFinalizado is true, and other values
// keep those where it is false.
void filtraPacotes(data::ClientDataSet& pacotes, int modo) {
    if (modo == 2) {
        pacotes.setFilterPredicate({});
        pacotes.setFiltered(false);
        return;
    }
    const bool finalizados = modo == 1;
    // The flag is captured by value because the dataset keeps the predicate after this function
    // has returned.
    pacotes.setFilterPredicate([finalizados](data::ClientDataSet& d) {
        return d.fieldByName(QStringLiteral("EncontroFinalizado")).asBoolean() == finalizados;
    });
    pacotes.setFiltered(true);
}

void filtroInicialPacotes(const data::ClientDataSet& pacotes, QRadioButton* rbConcluidos, QRadioButton* rbTodos,
                          const std::function<void(int)>& filtra) {
    filtra(0);
    if (!pacotes.isEmpty()) return;
    rbConcluidos->setChecked(true);
    filtra(1);
    if (!pacotes.isEmpty()) return;
    rbTodos->setChecked(true);
    filtra(2);
}

namespace {
QProgressBar* barra(QWidget* pai, const QString& nome) {
    auto* b = new QProgressBar(pai);
    b->setObjectName(nome);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

// The bar with its captions spread above it.
QWidget* comRotulos(QWidget* pai, QProgressBar* b, const QStringList& rotulos, int espaco) {
    // The stretches between captions push the first and last to the edges, over the two ends of
    // the bar; a third caption falls between them. A negative `espaco` leaves the layout's own
    // spacing alone.
    auto* w = new QWidget(pai);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    if (espaco >= 0) v->setSpacing(espaco);
    auto* h = new QHBoxLayout;
    for (int i = 0; i < rotulos.size(); ++i) {
        if (i > 0) h->addStretch(1);
        h->addWidget(new QLabel(rotulos[i], w));
    }
    v->addLayout(h);
    v->addWidget(b);
    return w;
}
} // namespace

BarrasPacote criaBarrasPacote(QFormLayout* f, QWidget* pai, int espacoRotulos) {
    BarrasPacote b;
    b.pbPassos = barra(pai, QStringLiteral("pbPassos"));
    b.pbLinhaTempo = barra(pai, QStringLiteral("pbLinhaTempo"));
    f->addRow(QStringLiteral("Passos:"),
              comRotulos(pai, b.pbPassos, {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")}, espacoRotulos));
    f->addRow(QStringLiteral("Linha do Tempo:"),
              comRotulos(pai, b.pbLinhaTempo, {QStringLiteral("Data Início"), QStringLiteral("Data Meta")}, espacoRotulos));
    b.lblAvisoLinhaTempo = ui::rotulo(pai, QString(), QStringLiteral("lblAvisoLinhaTempo"));
    b.lblAvisoLinhaTempo->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    b.lblAvisoLinhaTempo->hide();
    f->addRow(QString(), b.lblAvisoLinhaTempo);
    return b;
}

// Without a package neither query runs, and default values overwrite whatever the previous package
// left on the bars.
void mostraBarrasPacote(const BarrasPacote& b, const Sessao& sessao, int ge) {
    const int passos = ge > 0 ? passosPacote(sessao, ge) : 0;
    // QProgressBar ignores a value outside its range, so an unclamped 120 would leave the former
    // package's value standing. The tooltip keeps the real figure: the bar shows 100 and the tip
    // "120 %".
    b.pbPassos->setValue(std::min(100, std::max(0, passos)));
    b.pbPassos->setToolTip(QStringLiteral("%1 %").arg(passos));
    const LinhaTempo t = ge > 0 ? linhaDoTempoPacote(sessao, ge, dataHoraServidor(sessao)) : LinhaTempo{};
    b.pbLinhaTempo->setValue(t.barra);
    b.pbLinhaTempo->setToolTip(t.dica);
    b.lblAvisoLinhaTempo->setText(t.aviso);
    b.lblAvisoLinhaTempo->setVisible(ge > 0 && t.avisoVisivel);
}

QChartView* criaGraficoPassos(QWidget* pai, int alturaMinima) {
    auto* v = new QChartView(pai);
    v->setObjectName(QStringLiteral("chtPassos"));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumHeight(alturaMinima);
    v->setChart(graficoEncontrosPassos({}, {}));
    return v;
}

// setChart gives the former chart back to the caller, who must delete it. It is deleted only after
// the swap, so the view does not hold a destroyed chart in between.
void trocaGraficoPassos(QChartView* v, const QList<int>& nums, const QList<int>& acumulados) {
    QChart* antigo = v->chart();
    v->setChart(graficoEncontrosPassos(nums, acumulados));
    delete antigo;
}

} // namespace talvane::teams

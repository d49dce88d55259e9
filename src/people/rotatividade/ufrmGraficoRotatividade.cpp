#include "people/rotatividade/ufrmGraficoRotatividade.h"
#include "people/pecasJanela.h"
#include "people/pecas.h"

#include "core/access/sessaobanco.h"
#include "core/format/brformat.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "core/ui/Utils.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace talvane {

namespace {

using people::campoData;

using people::dinheiro;

} // namespace

// ---- the charts ----------------------------------------------------------------------

TfrmGraficoRotatividade::TfrmGraficoRotatividade(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmGraficoRotatividade"));
    setWindowTitle(QStringLiteral("Gráficos de rotatividade"));
    auto* root = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    dtpDe = campoData(this, "dtpDe");
    dtpAte = campoData(this, "dtpAte");
    topo->addWidget(new QLabel(QStringLiteral("De:"), this));
    topo->addWidget(dtpDe);
    topo->addWidget(new QLabel(QStringLiteral("Até:"), this));
    topo->addWidget(dtpAte);
    btnCalcular = ui::botao(this, QStringLiteral("Calcular"), QStringLiteral("btnCalcular"));
    topo->addWidget(btnCalcular);
    auto* gb = ui::grupo(this, QStringLiteral("Modelo do Gráfico:"), QStringLiteral("rg"));
    auto* hl = new QHBoxLayout(gb);
    auto* grp = new QButtonGroup(this);
    rg[0] = new QRadioButton(QStringLiteral("Linha"), gb);
    rg[1] = new QRadioButton(QStringLiteral("Barra"), gb);
    for (int i = 0; i < 2; ++i) {
        rg[i]->setObjectName(QStringLiteral("rg%1").arg(i));
        grp->addButton(rg[i], i);
        hl->addWidget(rg[i]);
    }
    rg[0]->setChecked(true);
    topo->addWidget(gb);
    topo->addStretch(1);
    root->addLayout(topo);

    pgc = new QTabWidget(this);
    pgc->setObjectName(QStringLiteral("pgc"));
    const char* abas[] = {"Admitidos", "Demitidos", "Custos"};
    const char* nomes[] = {"cAdmitidos", "cDemitidos", "cCustos"};
    QLabel** vistas[] = {&cAdmitidos, &cDemitidos, &cCustos};
    for (int i = 0; i < 3; ++i) {
        auto* pg = new QWidget(pgc);
        auto* v = new QVBoxLayout(pg);
        *vistas[i] = new QLabel(pg);
        (*vistas[i])->setObjectName(QString::fromLatin1(nomes[i]));
        (*vistas[i])->setAlignment(Qt::AlignCenter);
        (*vistas[i])->setMinimumSize(600, 360);
        v->addWidget(*vistas[i], 1);
        auto* linha = new QHBoxLayout;
        lblMedia[i] = new QLabel(pg);
        lblTotal[i] = new QLabel(pg);
        lblMedia[i]->setObjectName(QStringLiteral("lblMedia%1").arg(i));
        lblTotal[i]->setObjectName(QStringLiteral("lblTotal%1").arg(i));
        btnImprimir[i] = ui::botao(pg, QStringLiteral("Imprimir"), QStringLiteral("btnImprimir%1").arg(i));
        linha->addWidget(lblMedia[i]);
        linha->addSpacing(30);
        linha->addWidget(lblTotal[i]);
        linha->addStretch(1);
        linha->addWidget(btnImprimir[i]);
        v->addLayout(linha);
        pgc->addTab(pg, QString::fromLatin1(abas[i]));
        ui::aoClicar(btnImprimir[i], access::Tag::Nenhuma, [this, i] {
            Imprimir(QStringList{QStringLiteral("Admitidos"), QStringLiteral("Demitidos"), QStringLiteral("Custos")}[i]);
        });
    }
    root->addWidget(pgc, 1);
    actImprimirT = ui::makeAction(this, QStringLiteral("actImprimirT"), QStringLiteral("&Imprimir Todos"), QString(),
                                  access::Tag::Nenhuma);
    auto* btnTodos = ui::botao(this, actImprimirT, QStringLiteral("btnImprimirT"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnTodos}, {btnFechar}));
    ui::aoAcionar(actImprimirT, [this] { Imprimir(QStringLiteral("T")); });
    ui::fechaAoClicar(btnFechar, this);
    ui::aoClicar(btnCalcular, access::Tag::Nenhuma, [this] { Calcular(); });
    ui::aoEscolher(grp, access::Tag::Nenhuma, [this](int) { Calcular(); });
    // At least one month between the two dates.
    ui::aoTerminarData(dtpDe, [this](const QDate& d) {
        if (ajustando_) return;
        ajustando_ = true;
        if (d > dtpAte->date().addMonths(-1)) dtpAte->setDate(d.addMonths(1));
        ajustando_ = false;
    });
    ui::aoTerminarData(dtpAte, [this](const QDate& d) {
        if (ajustando_) return;
        ajustando_ = true;
        if (d < dtpDe->date().addMonths(1)) dtpDe->setDate(d.addMonths(-1));
        ajustando_ = false;
    });
    ui::executa([&] {
        const QDate hoje = people::hojeServidor(sessao_);
        ajustando_ = true;
        dtpAte->setDate(hoje);
        dtpDe->setDate(hoje.addMonths(-12));
        ajustando_ = false;
    });
    Calcular();
    resize(1000, 640);
}

chart::ChartSpec TfrmGraficoRotatividade::spec(int indice) const {
    chart::ChartSpec s;
    s.kind = rg[1]->isChecked() ? chart::ChartKind::Bar : chart::ChartKind::Line;
    s.showLegend = false;
    s.showLabels = true;
    s.decimals = indice == 2 ? 2 : 0;
    chart::Series serie;
    serie.name = QStringList{QStringLiteral("Admitidos"), QStringLiteral("Demitidos"), QStringLiteral("Custo Demissão")}[indice];
    for (const auto& m : serie_.meses) {
        s.categories << NomeMes(m.mes.month());
        serie.values << (indice == 0 ? m.admitidos : indice == 1 ? m.demitidos : m.custo);
    }
    serie.color = indice == 0 ? QColor(40, 120, 200) : indice == 1 ? QColor(200, 70, 50) : QColor(60, 150, 80);
    s.title = serie.name;
    s.series << serie;
    return s;
}

void TfrmGraficoRotatividade::Calcular() {
    ui::executa([&] {
        serie_ = people::serieRotatividade(sessao_, dtpDe->date(), dtpAte->date());
        talvane::fechaConexao(sessao_);
    });
    QLabel* vistas[] = {cAdmitidos, cDemitidos, cCustos};
    for (int i = 0; i < 3; ++i) vistas[i]->setPixmap(QPixmap::fromImage(chart::renderChart(spec(i), QSize(940, 470))));
    lblMedia[0]->setText(QStringLiteral("Media de Admissão: ") +
                         fmt::formatFloat(QStringLiteral("##0.00"), serie_.media(serie_.totalAdmitidos())));
    lblTotal[0]->setText(QStringLiteral("Total de Admissões: %1").arg(serie_.totalAdmitidos()));
    lblMedia[1]->setText(QStringLiteral("Media de Demissão: ") +
                         fmt::formatFloat(QStringLiteral("##0.00"), serie_.media(serie_.totalDemitidos())));
    lblTotal[1]->setText(QStringLiteral("Total de Demissões: %1").arg(serie_.totalDemitidos()));
    lblMedia[2]->setText(QStringLiteral("Média de custos em demissões: ") + dinheiro(serie_.media(serie_.totalCusto())));
    lblTotal[2]->setText(QStringLiteral("Total de Custo: ") + dinheiro(serie_.totalCusto()));
}

void TfrmGraficoRotatividade::Imprimir(const QString& Grafico) {
    std::vector<people::PaginaGrafico> paginas;
    const QStringList nomes{QStringLiteral("Admitidos"), QStringLiteral("Demitidos"), QStringLiteral("Custos")};
    const QStringList arquivos{QStringLiteral("cAdmitidos"), QStringLiteral("cDemitidos"), QStringLiteral("cCustos")};
    QStringList escritos;
    ui::executa([&] {
        for (int i = 0; i < 3; ++i) {
            if (Grafico != QStringLiteral("T") && Grafico != nomes[i]) continue;
            // The picture goes through a file of the temporary folder, removed after printing.
            const QString arq = QDir(PastaTemporaria()).filePath(
                arquivos[i] + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".png"));
            QString erro;
            if (!chart::saveChart(spec(i), QSize(1600, 800), arq, &erro)) throw std::runtime_error(erro.toStdString());
            escritos << arq;
            people::PaginaGrafico p;
            p.nome = nomes[i];
            p.imagem = QImage(arq);
            if (i == 0) {
                p.rotuloMedia = QStringLiteral("Media de Admissões:  ");
                p.media = fmt::formatFloat(QStringLiteral("##0.00"), serie_.media(serie_.totalAdmitidos()));
                p.rotuloTotal = QStringLiteral("Total de Admissões:  ");
                p.total = QString::number(serie_.totalAdmitidos());
            } else if (i == 1) {
                p.rotuloMedia = QStringLiteral("Media de Demissões:  ");
                p.media = fmt::formatFloat(QStringLiteral("##0.00"), serie_.media(serie_.totalDemitidos()));
                p.rotuloTotal = QStringLiteral("Total de Demissões:  ");
                p.total = QString::number(serie_.totalDemitidos());
            } else {
                p.rotuloMedia = QStringLiteral("Média de custos em demissões:  ");
                p.media = dinheiro(serie_.media(serie_.totalCusto()));
                p.rotuloTotal = QStringLiteral("Total de Custo:  ");
                p.total = dinheiro(serie_.totalCusto());
            }
            paginas.push_back(std::move(p));
        }
        doc_ = people::relatorioGraficos(paginas);
    });
    for (const QString& a : escritos) QFile::remove(a);
    if (doc_.pageCount() > 0) report::showPreview(doc_, this, QStringLiteral("Gráficos de rotatividade"));
}

} // namespace talvane

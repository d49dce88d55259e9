#include "evaluation/acompanhamento/ufrmAvaliacaoDetalhe.h"
#include "evaluation/consultasAvaliacao.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/paineisAvaliacao.h"
#include "evaluation/relatorios/relatorioRespostas.h"
#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresRespostas.h"
#include "evaluation/pecas.h"
#include "core/data/clientdataset.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace talvane {

using evaluation::s;

namespace ev = evaluation;

namespace {

void trocaGrafico(QChartView* v, QChart* novo) {
    QChart* antigo = v->chart();
    v->setChart(novo);
    delete antigo;
}

} // namespace

TfrmAvaliacaoDetalhe::TfrmAvaliacaoDetalhe(Sessao& sessao, QWidget* AOwner, int AvaliacaoID, int AvaliacaoCampanhaID)
    : ui::TfrmBase(sessao, AOwner), avaliacaoID_(AvaliacaoID), campanhaID_(AvaliacaoCampanhaID) {
    setObjectName(QStringLiteral("frmAvaliacaoDetalhe"));
    setWindowTitle(s("Detalhes de Avaliação"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1200, 800);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The evaluation window lets the user view answers with item 149 at level 1.
    visualizarRespostas_ = sessao_.direitos.nivel(149) == 1;

    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QStringLiteral("Fechar"),
                               access::Tag::Nenhuma);
    actProcessar = ui::makeAction(this, QStringLiteral("actProcessar"), QStringLiteral("&Processar"),
                                  QStringLiteral("Processar"), access::Tag::Nenhuma);

    auto* v = new QVBoxLayout(this);
    pnlCarregando = ev::painelCarregando(this, QStringLiteral("pnlCarregando"), 16);
    v->addWidget(pnlCarregando);
    pgcDetalhe = new QTabWidget(this);
    pgcDetalhe->setObjectName(QStringLiteral("pgcDetalhe"));
    tsEstatisticas = ev::novaAba(pgcDetalhe, QStringLiteral("tsEstatisticas"), s("Estatísticas"));
    tsAvaliados = ev::novaAba(pgcDetalhe, QStringLiteral("tsAvaliados"), QStringLiteral("Avaliados"));
    tsAvaliadores = ev::novaAba(pgcDetalhe, QStringLiteral("tsAvaliadores"), QStringLiteral("Avaliadores"));
    tsGraficos = ev::novaAba(pgcDetalhe, QStringLiteral("tsGraficos"), s("Gráficos"));
    v->addWidget(pgcDetalhe, 1);
    v->addLayout(ui::linhaBotoes({ui::botao(this, actFechar, QStringLiteral("btnFechar"))}));

    montaEstatisticas();
    montaParticipantes(tsAvaliados, sbAvaliados);
    montaParticipantes(tsAvaliadores, sbAvaliadores);
    montaGraficos();

    ui::aoAcionar(actFechar, [this] { reject(); });
    ui::aoAcionar(actProcessar, [this] { actProcessarExecute(); });
    ui::aoMudarAba(pgcDetalhe, [this](int i) { abaMudou(i); });
    abre();
}

void TfrmAvaliacaoDetalhe::montaEstatisticas() {
    auto* h = new QHBoxLayout(tsEstatisticas);
    auto* esquerda = new QVBoxLayout;
    h->addLayout(esquerda, 1);
    chtRespostas = new QChartView(tsEstatisticas);
    chtRespostas->setObjectName(QStringLiteral("chtRespostas"));
    chtRespostas->setRenderHint(QPainter::Antialiasing);
    chtRespostas->setMinimumSize(360, 280);
    esquerda->addWidget(chtRespostas, 1);
    lblAtencao = ui::rotulo(tsEstatisticas,
                            s("ATENÇÃO: Algumas funcionalidades da tela só serão habilitadas quando houver alguma resposta à avaliação."),
                            QStringLiteral("lblAtencao"));
    lblAtencao->setWordWrap(true);
    lblAtencao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblAtencao->hide();
    esquerda->addWidget(lblAtencao);

    auto* meio = new QVBoxLayout;
    h->addLayout(meio, 1);
    auto* gbGeral = ui::grupo(tsEstatisticas, QStringLiteral("Geral"), QStringLiteral("gbGeral"));
    auto* lg = new QVBoxLayout(gbGeral);
    auto lbl = [&](const QString& nome) {
        QLabel* l = ui::rotulo(gbGeral, QString(), nome);
        lg->addWidget(l);
        return l;
    };
    lblTipo = lbl(QStringLiteral("lblTipo"));
    lblTotalAvaliados = lbl(QStringLiteral("lblTotalAvaliados"));
    lg->addWidget(ui::rotulo(gbGeral, QStringLiteral("     Total de Avaliadores:")));
    lblInterno = lbl(QStringLiteral("lblInterno"));
    lblExterno = lbl(QStringLiteral("lblExterno"));
    lblTotalGrupos = lbl(QStringLiteral("lblTotalGrupos"));
    lg->addWidget(ui::rotulo(gbGeral, QStringLiteral("     Total de Perguntas:")));
    lblTextoSimples = lbl(QStringLiteral("lblTextoSimples"));
    lblTextoLongo = lbl(QStringLiteral("lblTextoLongo"));
    lblUnicaEscolha = lbl(QStringLiteral("lblUnicaEscolha"));
    lblMultiplaEscolha = lbl(QStringLiteral("lblMultiplaEscolha"));
    lg->addStretch(1);
    meio->addWidget(gbGeral, 1);
    auto* gbEmail = ui::grupo(tsEstatisticas, QStringLiteral("E-mail enviado com login e senha a todos?"), QStringLiteral("gbEmail"));
    auto* le = new QHBoxLayout(gbEmail);
    imgEmail = ui::rotulo(gbEmail, QString(), QStringLiteral("imgEmail"));
    le->addWidget(imgEmail);
    lblTotalEmails = ui::rotulo(gbEmail, QString(), QStringLiteral("lblTotalEmails"));
    le->addWidget(lblTotalEmails, 1);
    meio->addWidget(gbEmail);

    auto* direita = new QVBoxLayout;
    h->addLayout(direita, 1);
    direita->addWidget(ui::rotulo(tsEstatisticas, s("Últimas Respostas"), QStringLiteral("lblUltimasRespostas")));
    sbRespostas = ev::areaRolagem(tsEstatisticas, QStringLiteral("sbRespostas"), 0);
    direita->addWidget(sbRespostas, 1);
}

void TfrmAvaliacaoDetalhe::montaParticipantes(QWidget* aba, QScrollArea*& area) {
    auto* v = new QVBoxLayout(aba);
    area = ev::areaRolagem(aba, aba == tsAvaliados ? QStringLiteral("sbAvaliados") : QStringLiteral("sbAvaliadores"), 0);
    area->viewport()->installEventFilter(this);
    v->addWidget(area);
}

void TfrmAvaliacaoDetalhe::montaGraficos() {
    auto* v = new QVBoxLayout(tsGraficos);
    auto* f = new QGridLayout;
    f->addWidget(ui::rotulo(tsGraficos, s("Pergunta (única ou múltipla escolha)")), 0, 0);
    cbPergunta = new QComboBox(tsGraficos);
    cbPergunta->setObjectName(QStringLiteral("cbPergunta"));
    cbPergunta->setMinimumWidth(500);
    f->addWidget(cbPergunta, 1, 0);
    f->addWidget(ui::rotulo(tsGraficos, QStringLiteral("Avaliador")), 0, 1);
    cbAvaliador = new QComboBox(tsGraficos);
    cbAvaliador->setObjectName(QStringLiteral("cbAvaliador"));
    cbAvaliador->setMinimumWidth(250);
    f->addWidget(cbAvaliador, 1, 1);
    auto* gbTipo = ui::grupo(tsGraficos, s("Tipo de Gráfico:"), QStringLiteral("rdgTipoGrafico"));
    auto* lt = new QHBoxLayout(gbTipo);
    rdgTipoGrafico = new QButtonGroup(gbTipo);
    rbColuna = ui::opcao(rdgTipoGrafico, lt, QStringLiteral("Coluna"), QStringLiteral("rbColuna"), 0);
    rbPizza = ui::opcao(rdgTipoGrafico, lt, QStringLiteral("Pizza"), QStringLiteral("rbPizza"), 1);
    rbPizza->setChecked(true);
    f->addWidget(gbTipo, 0, 2, 2, 1);
    btnProcessar = ui::botao(tsGraficos, actProcessar, QStringLiteral("btnProcessar"));
    f->addWidget(btnProcessar, 1, 3);
    f->setColumnStretch(4, 1);
    v->addLayout(f);
    auto* rotulos = new QHBoxLayout;
    lblNotaMinima = ui::rotulo(tsGraficos, ev::notaMinimaVazia(), QStringLiteral("lblNotaMinima"));
    lblTotalResp = ui::rotulo(tsGraficos, ev::totalRespostasVazio(), QStringLiteral("lblTotalResp"));
    lblAceitacao = ui::rotulo(tsGraficos, ev::aceitacaoVazia(), QStringLiteral("lblAceitacao"));
    for (QLabel* l : {lblNotaMinima, lblTotalResp, lblAceitacao}) {
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        rotulos->addWidget(l);
    }
    rotulos->addStretch(1);
    v->addLayout(rotulos);
    chtGrafico = new QChartView(tsGraficos);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    chtGrafico->setRenderHint(QPainter::Antialiasing);
    v->addWidget(chtGrafico, 1);

    ui::aoMudarIndice(cbPergunta, [this] {
        if (preenchendo_) return;
        if (pgcDetalhe->currentWidget() == tsGraficos) preencheAvaliadores();
        tipoGrafico();
    });
    ui::aoMudarIndice(cbAvaliador, [this] {
        if (!preenchendo_) tipoGrafico();
    });
    ui::aoEscolher(rdgTipoGrafico, access::Tag::Nenhuma, [this](int) { tipoGrafico(); });
}

void TfrmAvaliacaoDetalhe::abre() {
    ui::executa(
        [&] {
            figuras_ = ev::carregaFiguras(sessao_, avaliacaoID_, campanhaID_);
            dados_ = ev::carregaRespostasCampanha(sessao_, avaliacaoID_, campanhaID_);
            preenchendo_ = true;
            cbPergunta->clear();
            for (const ev::QuestaoEscolha& q : dados_.questoes) cbPergunta->addItem(q.Questao, q.AvaliacaoQuestaoID);
            cbPergunta->setMaxVisibleItems(std::max(1, std::min(15, cbPergunta->count())));
            cbPergunta->setCurrentIndex(cbPergunta->count() > 0 ? 0 : -1);
            preenchendo_ = false;
            mostraFiguras();
            for (const ev::RespostaRecente& r : ev::ultimasRespostas(sessao_, campanhaID_)) {
                auto* linha = new TfraRespostas(sessao_, sbRespostas->widget(), r, visualizarRespostas_);
                ev::empilha(sbRespostas, linha);
                respostas.emplace_back(linha);
            }
        },
        ui::Ampulheta::Sim);
}

void TfrmAvaliacaoDetalhe::mostraFiguras() {
    const ev::FigurasCampanha& f = figuras_;
    graficoRespostas = chart::ChartSpec();
    graficoRespostas.kind = chart::ChartKind::Pie;
    graficoRespostas.title = QStringLiteral("Respostas");
    graficoRespostas.categories = {QStringLiteral("Sem Responder"), s("Já Respondidas")};
    graficoRespostas.series = {chart::Series{QStringLiteral("Respostas"), {double(f.abertas), double(f.respondidas)}, {}, {}, {}}};
    graficoRespostas.sliceColors = {utils::corParaQColor(CorAleatoria()), utils::corParaQColor(CorAleatoria())};
    graficoRespostas.showLabels = true;
    // The slice labels carry the counts' shares; the narrow column keeps no legend.
    graficoRespostas.showLegend = false;
    graficoRespostas.decimals = 0;
    trocaGrafico(chtRespostas, chart::createChart(graficoRespostas));

    const bool comRespostas = f.respondidas > 0;
    pgcDetalhe->setTabVisible(pgcDetalhe->indexOf(tsGraficos), comRespostas);
    lblAtencao->setVisible(!comRespostas);

    const bool desempenho = f.Tipo == QLatin1String("D");
    lblTipo->setText(desempenho ? s("     Tipo de Avaliação: Desempenho") : s("     Tipo de Avaliação: Satisfação"));
    pgcDetalhe->setTabVisible(pgcDetalhe->indexOf(tsAvaliados), desempenho);
    lblTotalAvaliados->setText(QStringLiteral("     Total de Avaliados: ") + QString::number(f.avaliados));
    lblInterno->setText(QStringLiteral("           Interno: ") + QString::number(f.avaliadoresInternos));
    lblExterno->setText(QStringLiteral("           Externo: ") + QString::number(f.avaliadoresExternos));
    lblTotalGrupos->setText(QStringLiteral("     Total de Grupo de Perguntas: ") + QString::number(f.grupos));
    lblTextoSimples->setText(QStringLiteral("           Texto Simples: ") + QString::number(f.textoSimples));
    lblTextoLongo->setText(QStringLiteral("           Texto Longo: ") + QString::number(f.textoLongo));
    lblUnicaEscolha->setText(s("           Única Escolha: ") + QString::number(f.unicaEscolha));
    lblMultiplaEscolha->setText(s("           Múltipla Escolha: ") + QString::number(f.multiplaEscolha));

    const bool todos = f.naoEnviados == 0;
    imgEmail->setPixmap(style()->standardIcon(todos ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imgEmail->setToolTip(todos ? s("Já foi enviado login e senha para todos avaliadores")
                               : s("Ainda não foi enviado e-mail com login e senha a todos avaliadores"));
    lblTotalEmails->setText(QStringLiteral("     Total de E-mails enviados: ") + QString::number(f.emails));
}

void TfrmAvaliacaoDetalhe::abaMudou(int indice) {
    QWidget* aba = pgcDetalhe->widget(indice);
    if (aba == tsAvaliados && !avaliadosCarregados_) carregaParticipantes(true);
    else if (aba == tsAvaliadores && !avaliadoresCarregados_) carregaParticipantes(false);
    else if (aba == tsGraficos) {
        preencheAvaliadores();
        tipoGrafico();
    }
}

void TfrmAvaliacaoDetalhe::carregaParticipantes(bool avaliados) {
    (avaliados ? avaliadosCarregados_ : avaliadoresCarregados_) = true;
    pnlCarregando->show();
    pnlCarregando->repaint();
    QScrollArea* area = avaliados ? sbAvaliados : sbAvaliadores;
    auto& cartoes = avaliados ? cartoesAvaliados : cartoesAvaliadores;
    ui::executa(
        [&] {
            // Read only: no login is created and nothing is sent from here.
            const ContextoCartao ctx{sessao_.direitos.nivel(150) == 1, visualizarRespostas_, false};
            // One card per login, so an evaluator of several evaluated persons is listed once for each.
            const QString sqlAvaliadores = evaluation::consultas::avaliadoresPorLogin();
            for (TfraColaboradorAvaliacao* cartao : ev::empilhaCartoes(sessao_, area, avaliados,
                                                                       avaliacaoID_, campanhaID_, ctx, sqlAvaliadores, 5)) {
                cartao->somenteLeitura();
                cartoes.emplace_back(cartao);
            }
        },
        ui::Ampulheta::Sim);
    pnlCarregando->hide();
}

bool TfrmAvaliacaoDetalhe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        for (QScrollArea* area : {sbAvaliados, sbAvaliadores}) {
            if (watched != area->viewport()) continue;
            ev::rolaComRoda(area, static_cast<QWheelEvent*>(event));
            return true;
        }
    }
    return ui::TfrmBase::eventFilter(watched, event);
}

int TfrmAvaliacaoDetalhe::questaoAtual() const {
    return cbPergunta->currentIndex() < 0 ? 0 : cbPergunta->currentData().toInt();
}

void TfrmAvaliacaoDetalhe::preencheAvaliadores() {
    preenchendo_ = true;
    cbAvaliador->clear();
    cbAvaliador->addItem(QStringLiteral("Todos Avaliadores"), 0);
    for (const ev::AvaliadorCampanha& a : dados_.avaliadoresDaQuestao(questaoAtual()))
        cbAvaliador->addItem(a.calcNome, a.AvaliacaoAvaliadoresID);
    cbAvaliador->setCurrentIndex(0);
    preenchendo_ = false;
}

void TfrmAvaliacaoDetalhe::tipoGrafico() {
    if (pgcDetalhe->currentWidget() != tsGraficos) return;
    actProcessarExecute();
}

void TfrmAvaliacaoDetalhe::actProcessarExecute() {
    const int questao = questaoAtual();
    if (questao <= 0) return;
    pnlCarregando->show();
    pnlCarregando->repaint();
    ui::executa([&] {
        const int avaliador = cbAvaliador->currentIndex() > 0 ? cbAvaliador->currentData().toInt() : 0;
        ev::Pontuacao p = ev::pontuaQuestao(dados_, questao, avaliador);
        // The chart's own legend names the options.
        const chart::ChartSpec spec = ev::graficoQuestao(p, rbColuna->isChecked() ? 0 : 1, ev::RotuloOpcao::Titulo);
        lblNotaMinima->setText(p.lblNotaMinima);
        lblTotalResp->setText(p.lblTotalResp);
        lblAceitacao->setText(p.lblAceitacao);
        graficoPergunta = spec;
        pontuacao = std::move(p);
        trocaGrafico(chtGrafico, chart::createChart(graficoPergunta));
    });
    pnlCarregando->hide();
}

} // namespace talvane

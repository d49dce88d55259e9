#include "leave/calendario/ufrmCalendario.h"
#include "leave/calendario/ufraCalendario.h"
#include "leave/calendario/ufraCalendarioEvento.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/access/semnivel.h"
#include "core/access/sessaobanco.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/textosimples.h"
#include "core/ui/messages.h"
#include "core/utils/utils_date.h"
#include "leave/calendario/ufrmCalendarioDetalheAniversario.h"
#include "leave/calendario/ufrmCalendarioDetalheOcorrencia.h"
#include "leave/calendario/ufrmCalendarioDetalheTreinamento.h"
#include "leave/calendario/ufrmCalendarioDetalhesEmprestimo.h"
#include "leave/calendario/ufrmCalendarioVerTudo.h"
#include "leave/feriados/ufrmFeriado.h"
#include "comum/ufrmSelectFilial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using leave::EventoCalendario;

using leave::TipoEvento;


// ---- the calendar --------------------------------------------------------------------

TfrmCalendario::TfrmCalendario(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendario"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Calendário"));
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1400, 900);
    vFilialID = {sessao.EmpresaID};

    actAtualizar = ui::makeAction(this, QStringLiteral("actAtualizar"), QStringLiteral("&Atualizar (F5)"),
                                  QStringLiteral("Atualizar Calendário"), access::Tag::Nenhuma);
    actAtualizar->setShortcut(Qt::Key_F5);
    addAction(actAtualizar);
    actChenge = ui::makeAction(this, QStringLiteral("actChenge"), QStringLiteral("Alterar Filial..."),
                               QStringLiteral("Alterar Filial | Selecione a filial que deseja visualizar as informações."),
                               access::Tag::Nenhuma);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                               QStringLiteral("Fechar Formulário"), access::Tag::Nenhuma);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* esquerda = new QHBoxLayout;
    btnFeriado = ui::botao(this, QStringLiteral("Fe&riados"), QStringLiteral("btnFeriado"));
    btnFeriado->setAutoDefault(false);
    esquerda->addWidget(btnFeriado);
    auto* btnAtualizar = ui::botao(this, actAtualizar, QStringLiteral("btnAtualizar"));
    btnAtualizar->setAutoDefault(false);
    esquerda->addWidget(btnAtualizar);
    esquerda->addStretch(1);
    auto* direita = new QHBoxLayout;
    direita->addStretch(1);
    imgAnterior = new QToolButton(this);
    imgAnterior->setObjectName(QStringLiteral("imgAnterior"));
    imgAnterior->setArrowType(Qt::LeftArrow);
    imgAnterior->setToolTip(QStringLiteral("Carregar o Mês Anterior"));
    lblDataControle = new QLabel(this);
    lblDataControle->setObjectName(QStringLiteral("lblDataControle"));
    lblDataControle->setToolTip(QStringLiteral("Voltar ao Mês Atual"));
    lblDataControle->setCursor(Qt::PointingHandCursor);
    QFont fm = lblDataControle->font();
    fm.setPointSize(fm.pointSize() + 6);
    fm.setBold(true);
    lblDataControle->setFont(fm);
    lblDataControle->installEventFilter(this);
    imgProximo = new QToolButton(this);
    imgProximo->setObjectName(QStringLiteral("imgProximo"));
    imgProximo->setArrowType(Qt::RightArrow);
    imgProximo->setToolTip(QStringLiteral("Carregar o Próximo Mês"));
    direita->addWidget(imgAnterior);
    direita->addWidget(lblDataControle);
    direita->addWidget(imgProximo);
    direita->addSpacing(20);
    direita->addWidget(new QLabel(QStringLiteral("   Filial:   "), this));
    lblFilial = ui::rotulo(this, sessao.NomeFantasia, QStringLiteral("lblFilial"));
    direita->addWidget(lblFilial);
    auto* btnChenge = ui::botao(this, actChenge, QStringLiteral("btnChenge"));
    btnChenge->setAutoDefault(false);
    direita->addWidget(btnChenge);
    auto* btnFechar = ui::botao(this, actFechar, QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    direita->addWidget(btnFechar);
    topo->addLayout(esquerda, 1);
    topo->addLayout(direita, 1);
    raiz->addLayout(topo);

    pnGrade_ = new QWidget(this);
    pnGrade_->setObjectName(QStringLiteral("pnGrade"));
    auto* grade = new QGridLayout(pnGrade_);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(1);
    const char* dias[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sabádo"};
    for (int col = 0; col < 7; ++col) {
        auto* h = new QLabel(QString::fromUtf8(dias[col]), pnGrade_);
        h->setAlignment(Qt::AlignCenter);
        h->setFixedHeight(22);
        cabecalhos << h;
        grade->addWidget(h, 0, col);
        grade->setColumnStretch(col, 1);
    }
    // Cells named fraCalendario<column>_<row>, mapped in reading order.
    for (int col = 1; col <= 7; ++col)
        for (int lin = 1; lin <= 6; ++lin) {
            auto* c = new TfraCalendario(this, pnGrade_);
            c->setObjectName(QStringLiteral("fraCalendario%1_%2").arg(col).arg(lin));
            grade->addWidget(c, lin, col - 1);
            grade->setRowStretch(lin, 1);
        }
    for (int lin = 1; lin <= 6; ++lin)
        for (int col = 1; col <= 7; ++col)
            aaDiasCalendario << pnGrade_->findChild<TfraCalendario*>(QStringLiteral("fraCalendario%1_%2").arg(col).arg(lin));
    raiz->addWidget(pnGrade_, 1);
    montaLegenda(raiz);

    tmrRelayout = new QTimer(this);
    tmrRelayout->setObjectName(QStringLiteral("tmrRelayout"));
    tmrRelayout->setSingleShot(true);
    tmrRelayout->setInterval(500);
    connect(tmrRelayout, &QTimer::timeout, this, &TfrmCalendario::relayout);

    ui::aoAcionar(actAtualizar, [this] { Atualizar(); });
    ui::aoAcionar(actChenge, [this] { AlterarFilial(); });
    ui::aoAcionar(actFechar, [this] { close(); });
    ui::aoClicar(btnFeriado, access::Tag::Nenhuma, [this] { abreFeriados(); });
    ui::aoClicar(imgAnterior, access::Tag::Nenhuma, [this] { MesAnterior(); });
    ui::aoClicar(imgProximo, access::Tag::Nenhuma, [this] { ProximoMes(); });
}

void TfrmCalendario::montaLegenda(QVBoxLayout* raiz) {
    auto* baixo = new QHBoxLayout;
    auto* gbLegenda = new QGroupBox(QStringLiteral("Legenda:"), this);
    gbLegenda->setObjectName(QStringLiteral("gbLegenda"));
    auto* ll = new QGridLayout(gbLegenda);
    int n = 0;
    auto item = [&](const QString& texto, const QString& nome, TipoEvento tipo) {
        auto* w = new QWidget(gbLegenda);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto* q = new QLabel(w);
        q->setObjectName(nome + QStringLiteral("Imagem"));
        q->setFixedSize(12, 12);
        q->setStyleSheet(QStringLiteral("background-color: %1").arg(TfraCalendarioEvento::corTipo(tipo).name()));
        auto* c = new QCheckBox(texto, w);
        c->setObjectName(nome);
        c->setChecked(true);
        l->addWidget(q);
        l->addWidget(c);
        l->addStretch(1);
        // Four to a row: the legend and the holiday key fit a 1366 px screen.
        ll->addWidget(w, n / 4, n % 4);
        ++n;
        ui::aoMarcar(c, access::Tag::Nenhuma, [this](bool) { Atualizar(); });
        return c;
    };
    chkTreinamentos = item(QStringLiteral("Treinamentos"), QStringLiteral("chkTreinamentos"), TipoEvento::Treinamento);
    chkAniversariantes = item(QStringLiteral("Aniversariantes"), QStringLiteral("chkAniversariantes"), TipoEvento::Aniversario);
    chkAniversariantesCasa = item(QStringLiteral("Aniversariantes de Casa"), QStringLiteral("chkAniversariantesCasa"), TipoEvento::AniversarioCasa);
    chkFeriados = item(QStringLiteral("Feriados"), QStringLiteral("chkFeriados"), TipoEvento::Feriado);
    chkOcorrencias = item(QStringLiteral("Ocorrências"), QStringLiteral("chkOcorrencias"), TipoEvento::Ocorrencia);
    chkEmprestimos = item(QStringLiteral("Emprestimos"), QStringLiteral("chkEmprestimos"), TipoEvento::Emprestimo);
    chkPeriodoExperiencia = item(QStringLiteral("Período Experiência"), QStringLiteral("chkPeriodoExperiencia"), TipoEvento::Experiencia);
    chkCNH = item(QStringLiteral("Vencimento de CNH"), QStringLiteral("chkCNH"), TipoEvento::CNH);
    chkFerias = item(QStringLiteral("Férias"), QStringLiteral("chkFerias"), TipoEvento::FeriasSaida);
    chkMedicinaOcupacional = item(QStringLiteral("Medicina Ocupacional"), QStringLiteral("chkMedicinaOcupacional"), TipoEvento::Exame);
    chkPlanoCarreira = item(QStringLiteral("Vencimento de Plano de Carreira"), QStringLiteral("chkPlanoCarreira"), TipoEvento::PlanoCarreira);
    baixo->addWidget(gbLegenda, 1);

    auto* gbFeriados = new QGroupBox(QStringLiteral("Feriados:"), this);
    auto* lf = new QHBoxLayout(gbFeriados);
    for (const auto& [texto, cor] : {std::pair{QStringLiteral("Nacional"), QColor(54, 174, 51)},
                                     std::pair{QStringLiteral("Municipal"), QColor(11, 17, 100)},
                                     std::pair{QStringLiteral("Estadual"), QColor(254, 133, 52)}}) {
        auto* q = new QLabel(gbFeriados);
        q->setFixedSize(12, 12);
        q->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 6px").arg(cor.name()));
        lf->addWidget(q);
        lf->addWidget(new QLabel(texto, gbFeriados));
    }
    baixo->addWidget(gbFeriados);
    raiz->addLayout(baixo);
}

TfraCalendario* TfrmCalendario::celula(const QDate& data) const {
    for (TfraCalendario* c : aaDiasCalendario)
        if (c->MinhaData == data) return c;
    return nullptr;
}

void TfrmCalendario::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    ui::executa([this] {
        listaFilialSelecionada.clear();
        chkTreinamentos->setChecked(false);
        chkTreinamentos->parentWidget()->setVisible(false);
        CarregaEventosCalendario();
        DataHoje = talvane::dataHoraServidor(sessao_).date();
        DataControle = QDate::currentDate();
        AtualizaTituloMes();
        MontaCalendario();
    }, ui::Ampulheta::Sim);
}

void TfrmCalendario::CarregaEventosCalendario() {
    eventos_ = leave::carregaEventos(sessao_, sessao_.EmpresaID, vFilialID);
}

void TfrmCalendario::AtualizaTituloMes() {
    lblDataControle->setText(QStringLiteral("%1 de %2").arg(NomeMes(DataControle.month())).arg(DataControle.year(), 4, 10, QLatin1Char('0')));
}

void TfrmCalendario::MontaCalendario() {
    if (!DataControle.isValid()) return;
    const QDate inicio = leave::inicioGrade(DataControle);
    QList<EventoCalendario> plano;
    if (chkPlanoCarreira->isChecked()) plano = leave::planoCarreira(sessao_, sessao_.EmpresaID, inicio, inicio.addDays(41));
    const std::pair<QCheckBox*, TipoEvento> ordem[] = {
        {chkAniversariantes, TipoEvento::Aniversario}, {chkAniversariantesCasa, TipoEvento::AniversarioCasa},
        {chkPlanoCarreira, TipoEvento::PlanoCarreira}, {chkTreinamentos, TipoEvento::Treinamento},
        {chkFeriados, TipoEvento::Feriado},           {chkOcorrencias, TipoEvento::Ocorrencia},
        {chkEmprestimos, TipoEvento::Emprestimo},     {chkPeriodoExperiencia, TipoEvento::Experiencia},
        {chkFerias, TipoEvento::FeriasSaida},         {chkFerias, TipoEvento::FeriasRetorno},
        {chkMedicinaOcupacional, TipoEvento::Exame},  {chkCNH, TipoEvento::CNH}};
    pnGrade_->setUpdatesEnabled(false);
    for (int i = 0; i < aaDiasCalendario.size(); ++i) {
        TfraCalendario* cel = aaDiasCalendario[i];
        const QDate dia = inicio.addDays(i);
        cel->MudaDia(dia, DataControle, DataHoje);
        for (const auto& [chk, tipo] : ordem) {
            if (!chk->isChecked()) continue;
            QList<const EventoCalendario*> doDia;
            if (tipo == TipoEvento::PlanoCarreira) {
                for (const EventoCalendario& e : plano)
                    if (e.data == dia) doDia << &e;
            } else {
                doDia = eventos_.doDia(tipo, dia);
            }
            if (!doDia.isEmpty()) cel->Preenche(doDia);
        }
    }
    pnGrade_->setUpdatesEnabled(true);
}

void TfrmCalendario::Atualizar() {
    ui::executa([this] {
        CarregaEventosCalendario();
        MontaCalendario();
    }, ui::Ampulheta::Sim);
}

void TfrmCalendario::MesAnterior() {
    if (tmrRelayout->isActive()) return;
    DataControle = DataControle.addMonths(-1);
    ui::executa([this] {
        AtualizaTituloMes();
        MontaCalendario();
    }, ui::Ampulheta::Sim);
}

void TfrmCalendario::ProximoMes() {
    if (tmrRelayout->isActive()) return;
    DataControle = DataControle.addMonths(1);
    ui::executa([this] {
        AtualizaTituloMes();
        MontaCalendario();
    }, ui::Ampulheta::Sim);
}

void TfrmCalendario::VoltaMesAtual() {
    if (tmrRelayout->isActive()) return;
    if (DataControle.month() == DataHoje.month() && DataControle.year() == DataHoje.year()) return;
    DataControle = DataHoje;
    ui::executa([this] {
        AtualizaTituloMes();
        MontaCalendario();
    }, ui::Ampulheta::Sim);
}

void TfrmCalendario::AlterarFilial() {
    ui::executa([this] {
        const auto f = std::make_unique<TfrmSelectFilial>(sessao_, this, listaFilialSelecionada);
        if (ui::execModal(f.get()) == QDialog::Accepted) {
            listaFilialSelecionada = f->filiaisEscolhidas();
            vFilialID = leave::filiaisOuEmpresa(listaFilialSelecionada, sessao_.EmpresaID);
            if (!f->nomesEscolhidos().isEmpty()) lblFilial->setText(f->nomesEscolhidos());
        }
    });
    Atualizar();
}

void TfrmCalendario::abreFeriados() {
    if (!ui::podeAbrirComando(QStringLiteral("actFeriado"), sessao_)) return;
    // The main window's command when it runs; on its own, the register itself.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* a = w->findChild<QAction*>(QStringLiteral("actFeriado"))) {
            a->trigger();
            return;
        }
    ui::executa([this] {
        auto f = std::make_unique<TfrmFeriado>(sessao_, this);
        ui::execModal(f.get());
    });
}

void TfrmCalendario::resizeEvent(QResizeEvent* e) {
    ui::TfrmBase::resizeEvent(e);
    tmrRelayout->stop();
    const int largura = pnGrade_->width() / 7;
    for (QLabel* h : cabecalhos) {
        QFont f = h->font();
        f.setPixelSize(qMax(9, largura / 12));
        h->setFont(f);
    }
    tmrRelayout->start();
}

bool TfrmCalendario::eventFilter(QObject* o, QEvent* e) {
    if (o == lblDataControle && e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        VoltaMesAtual();
        return true;
    }
    return ui::TfrmBase::eventFilter(o, e);
}

void TfrmCalendario::relayout() {
    tmrRelayout->stop();
    const int altura = qMax(40, (pnGrade_->height() - 25) / 6);
    for (TfraCalendario* c : aaDiasCalendario) {
        c->setMaximumHeight(altura);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (tmrRelayout->isActive()) return;   // resized again meanwhile
    }
}

} // namespace talvane

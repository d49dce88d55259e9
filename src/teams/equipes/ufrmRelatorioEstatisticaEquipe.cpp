#include "teams/equipes/ufrmRelatorioEstatisticaEquipe.h"
#include "core/data/textoportugues.h"

#include "teams/equipes/consultasEquipes.h"
#include "teams/equipes/relatoriosequipe.h"
#include "teams/equipes/udmRelatorioEstatisticaEquipe.h"

#include "teams/equipes/consultasEquipes.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/pecas.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

namespace {
using teams::u;
using teams::atencao;
} // namespace

TfrmRelatorioEstatisticaEquipe::TfrmRelatorioEstatisticaEquipe(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioEstatisticaEquipe"));
    setWindowTitle(u("Estatística de Equipes"));
    resize(560, 560);

    // Outside the window's children: access control does not reach the marks.
    dm_ = std::make_unique<TdmRelatorioEstatisticaEquipe>(sessao_);
    cdsEquipe = dm_->cdsEquipe;
    auto* dts = new data::DataSource(this);
    dts->setDataSet(cdsEquipe);

    auto* v = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Buscar Equipe:"), this));
    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setToolTip(QStringLiteral("Busca por : Nome"));
    busca->addWidget(edtFiltro, 1);
    auto* actLimpar = ui::makeAction(this, QStringLiteral("actLimpar"), QStringLiteral("X"), QStringLiteral("Limpar Filtro"),
                                     access::Tag::Nenhuma);
    spdLimpar = ui::actionButton(actLimpar, QStringLiteral("spdLimpar"), this);
    busca->addWidget(spdLimpar);
    v->addLayout(busca);
    v->addWidget(new QLabel(QStringLiteral("Equipes:"), this));
    dbgEquipe = new ui::DBGrid(this);
    dbgEquipe->setObjectName(QStringLiteral("dbgEquipe"));
    dbgEquipe->setDataSource(dts);
    dbgEquipe->setReadOnly(true);
    dbgEquipe->setToolTip(u("Clique para Selecionar/Tirar Seleção da Equipe"));
    dbgEquipe->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado"), 90},
                           {QStringLiteral("Nome"), QStringLiteral("Nome"), 380}});
    v->addWidget(dbgEquipe, 1);
    btnMarcarTodos = ui::botao(this, QStringLiteral("&Marcar Todos"), QStringLiteral("btnMarcarTodos"));
    btnDesmarcarTodos = ui::botao(this, QStringLiteral("&Desmarcar Todos"), QStringLiteral("btnDesmarcarTodos"));
    btnGerarRelatorio = ui::botao(this, u("&Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnMarcarTodos, btnDesmarcarTodos}, {btnGerarRelatorio, btnFechar}));

    ui::aoClicarItem(dbgEquipe, access::Tag::Nenhuma, [this](const QModelIndex&) { AlternaSelecao(); });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { ui::executa([this] { filtra(); }); });
    ui::aoAcionar(actLimpar, [this] { edtFiltro->clear(); });
    ui::aoClicar(btnMarcarTodos, access::Tag::Nenhuma, [this] { MarcarTodos(true); });
    ui::aoClicar(btnDesmarcarTodos, access::Tag::Nenhuma, [this] { MarcarTodos(false); });
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);
    abre();
}

TfrmRelatorioEstatisticaEquipe::~TfrmRelatorioEstatisticaEquipe() = default;

void TfrmRelatorioEstatisticaEquipe::abre() {
    ui::executa([this] { dm_->abre(); });
}

void TfrmRelatorioEstatisticaEquipe::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (logoLido_) return;
    logoLido_ = true;
    ui::executa([this] { logo_ = LogotipoOuVazio(sessao_); });
}

void TfrmRelatorioEstatisticaEquipe::filtra() {
    const QString texto = edtFiltro->text().trimmed();
    if (texto.isEmpty()) {
        cdsEquipe->setFiltered(false);
        cdsEquipe->setFilterPredicate({});
        return;
    }
    cdsEquipe->setFilterPredicate(
        [texto](ClientDataSet& ds) { return data::contemTexto(ds.fieldByName(QStringLiteral("Nome")).asString(), texto); });
    cdsEquipe->setFiltered(true);
}

void TfrmRelatorioEstatisticaEquipe::AlternaSelecao() {
    if (cdsEquipe->isEmpty()) return;
    data::Field& f = cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado"));
    cdsEquipe->edit();
    f.setValue(!f.asBoolean());
    cdsEquipe->post();
    cdsEquipe->mergeChangeLog();
}

void TfrmRelatorioEstatisticaEquipe::MarcarTodos(bool marca) {
    if (cdsEquipe->isEmpty()) return;
    const quint64 marcaAtual = cdsEquipe->bookmark();
    cdsEquipe->disableControls();
    for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next()) {
        cdsEquipe->edit();
        cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marca);
        cdsEquipe->post();
    }
    cdsEquipe->mergeChangeLog();
    cdsEquipe->gotoBookmark(marcaAtual);
    cdsEquipe->enableControls();
}

bool TfrmRelatorioEstatisticaEquipe::GerarRelatorio() {
    QList<int> equipes;
    QStringList nomes;
    const quint64 marcaAtual = cdsEquipe->isEmpty() ? 0 : cdsEquipe->bookmark();
    cdsEquipe->disableControls();
    for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next())
        if (cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).asBoolean()) {
            equipes << cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
            nomes << cdsEquipe->fieldByName(QStringLiteral("Nome")).asString();
        }
    const int listadas = cdsEquipe->recordCount();
    if (marcaAtual) cdsEquipe->gotoBookmark(marcaAtual);
    cdsEquipe->enableControls();
    if (equipes.isEmpty()) {
        atencao(u("Selecione ao menos uma equipe para gerar o relatório."));
        return false;
    }
    bool enviado = false;
    ui::executa(
        [&] {
            const QList<teams::AnaliseMembro> membros = teams::leMembrosEquipes(sessao_, sessao_.EmpresaID, equipes);
            if (membros.isEmpty()) {
                atencao(u("Equipe(s) selecionada(s) não possui colaborador(es)."));
                return;
            }
            estatistica_ = teams::calculaEstatistica(membros);
            nomes_ = teams::nomesEquipes(nomes, listadas);
            documento_ = teams::relatorioEstatisticaEquipe(estatistica_, nomes_, logo_,
                                                          teams::desenhaGraficosEstatistica(estatistica_.pct));
            enviado = profiles::enviaRelatorio(this, documento_, u("Estatísticas da Equipe"), QStringLiteral("EstatisticaEquipe.pdf"));
        },
        ui::Ampulheta::Sim);
    return enviado;
}

} // namespace talvane

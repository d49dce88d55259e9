#include "payroll/resumo/ufrmRelatorioResumoFinanceiroSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_dataset.h"
#include "payroll/folha/consultasFolha.h"
#include "payroll/resumo/resumofinanceiro.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

namespace {
constexpr int kLargura = 494;
constexpr int kAltura = 464;
constexpr int kAlturaComOrdem = 523;
}

TfrmRelatorioResumoFinanceiroSeleciona::TfrmRelatorioResumoFinanceiroSeleciona(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioResumoFinanceiroSeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Resumo Financeiro de um Colaborador"));
    resize(kLargura, kAltura);
    cdsColaborador = payroll::criaColaboradoresDoResumo(this, sessao);
    cdsColaborador->setFilterCaseInsensitive(false);  // the search follows the letter case
    dtsColaborador = new DataSource(cdsColaborador, this);

    ui::LinhaBusca busca = ui::linhaBusca(this);
    edtBuscar = busca.busca;
    btnLimparFiltro = busca.limpar;
    btnLimparFiltro->setEnabled(false);
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] {
        btnLimparFiltro->setEnabled(!edtBuscar->text().trimmed().isEmpty());
        filtra();
    });

    dbgColaboradores = new ui::DBGrid(this);
    dbgColaboradores->setObjectName(QStringLiteral("dbgColaboradores"));
    dbgColaboradores->setReadOnly(true);
    dbgColaboradores->setDeleteKeyEnabled(false);
    dbgColaboradores->setDataSource(dtsColaborador);
    ui::aoDuploCliqueRegistro(dbgColaboradores, access::Tag::Nenhuma, [this] { GerarRelatorio(); });

    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    chkOcorrencias = new QCheckBox(QStringLiteral("Apresentar Histórico de Ocorrências ?"), this);
    chkOcorrencias->setObjectName(QStringLiteral("chkOcorrencias"));
    gbxOrdem = new QGroupBox(QStringLiteral("Ordem de Apresentação das Ocorrências"), this);
    gbxOrdem->setObjectName(QStringLiteral("gbxOrdem"));
    cbxOrdem = new QComboBox(gbxOrdem);
    cbxOrdem->setObjectName(QStringLiteral("cbxOrdem"));
    cbxOrdem->addItems({QStringLiteral("Crescente"), QStringLiteral("Decrescente")});
    auto* go = new QHBoxLayout(gbxOrdem);
    go->addWidget(cbxOrdem);
    go->addStretch();
    gbxOrdem->setVisible(false);
    connect(chkOcorrencias, &QCheckBox::toggled, this, [this](bool on) {  // view only
        gbxOrdem->setVisible(on);
        resize(width(), on ? kAlturaComOrdem : kAltura);
    });

    btnGerarRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(busca.linha);
    v->addWidget(dbgColaboradores, 1);
    v->addWidget(lblTotal);
    v->addWidget(chkOcorrencias);
    v->addWidget(gbxOrdem);
    v->addLayout(ui::linhaBotoes({btnGerarRelatorio, btnFechar}));
}

TfrmRelatorioResumoFinanceiroSeleciona::~TfrmRelatorioResumoFinanceiroSeleciona() = default;

void TfrmRelatorioResumoFinanceiroSeleciona::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (carregado_) return;
    carregado_ = true;
    resize(kLargura, kAltura);
    gbxOrdem->setVisible(false);
    cbxOrdem->setCurrentIndex(0);
    ui::executa([this] { Carrega(); }, ui::Ampulheta::Sim);
}

void TfrmRelatorioResumoFinanceiroSeleciona::Carrega() {
    cdsColaborador->close();
    AbreDataSetEmpresa(cdsColaborador, sessao_.EmpresaID);
    dbgColaboradores->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 420}});
    lblTotal->setText(QStringLiteral("Total de %1 Colaborador(es)  ").arg(cdsColaborador->recordCount()));
    filtra();
}

void TfrmRelatorioResumoFinanceiroSeleciona::filtra() {
    if (!cdsColaborador->active()) return;
    cdsColaborador->setFiltered(false);
    const QString texto = edtBuscar->text().trimmed();
    if (texto.isEmpty()) return;
    // The names that contain the typed characters as they are, letter case
    // included: a "%" or "_" typed is not a wildcard.
    cdsColaborador->setFilterPredicate([texto](ClientDataSet& ds) {
        const Field* nome = ds.findField(QStringLiteral("Nome"));
        return nome && nome->asString().contains(texto, Qt::CaseSensitive);
    });
    cdsColaborador->setFiltered(true);
}

void TfrmRelatorioResumoFinanceiroSeleciona::GerarRelatorio() {
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) {
        ui::showInfo(QStringLiteral("Necessário selecionar um colaborador."), QStringLiteral("Atenção"));
        return;
    }
    const int id = (*cdsColaborador)[QStringLiteral("ColaboradorID")].asInteger();
    TfrmRelatorioResumoFinanceiro::gera(sessao_, this, id, chkOcorrencias->isChecked(), cbxOrdem->currentIndex());
}

} // namespace talvane

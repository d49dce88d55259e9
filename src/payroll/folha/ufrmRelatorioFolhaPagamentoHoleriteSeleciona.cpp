#include "payroll/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/guardado.h"
#include "core/ui/messages.h"
#include "core/ui/utils_grade.h"
#include "core/utils/utils_dataset.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/holerite.h"
#include "payroll/folha/linhaPeriodo.h"
#include "payroll/folha/udmFolhaPagamento.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "core/ui/mudanca.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmRelatorioFolhaPagamentoHoleriteSeleciona::TfrmRelatorioFolhaPagamentoHoleriteSeleciona(Sessao& sessao,
                                                                                           QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFolhaPagamentoHoleriteSeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Holerite"));
    resize(520, 520);
    cdsColaborador = payroll::criaColaboradoresHolerite(this, sessao);
    cdsColaborador->setFilterCaseInsensitive(true);
    dtsColaborador = new DataSource(cdsColaborador, this);

    const QDate hoje = QDate::currentDate();
    const payroll::LinhaPeriodo periodo =
        payroll::linhaPeriodo(this, QDate(hoje.year(), hoje.month(), 1), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    edtDataInicio = periodo.edtDataInicio;
    edtDataTermino = periodo.edtDataTermino;
    cbxFiltro = new QComboBox(this);
    cbxFiltro->setObjectName(QStringLiteral("cbxFiltro"));
    cbxFiltro->addItems({QStringLiteral("Admitido"), QStringLiteral("Demitido")});

    auto* form = new QFormLayout;
    form->addRow(periodo.linha);
    form->addRow(QStringLiteral("Filtro:"), cbxFiltro);

    ui::OpcoesBusca ob;
    ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    busca.rotulo->setText(QStringLiteral("Buscar Colaborador:"));
    edtBuscar = busca.busca;
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { FiltraPorTexto(cdsColaborador, edtBuscar, QStringLiteral("Nome")); });
    ui::aoClicar(busca.limpar, access::Tag::Nenhuma, [this] { edtBuscar->setFocus(); });

    dbgColaboradores = new ui::DBGrid(this);
    dbgColaboradores->setObjectName(QStringLiteral("dbgColaboradores"));
    dbgColaboradores->setReadOnly(true);
    dbgColaboradores->setDeleteKeyEnabled(false);
    dbgColaboradores->setDataSource(dtsColaborador);
    ui::aoDuploCliqueRegistro(dbgColaboradores, access::Tag::Nenhuma, [this] { GerarRelatorio(); });

    btnGerarRelatorio = ui::botao(this, QStringLiteral("Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(busca.linha);
    v->addWidget(new QLabel(QStringLiteral("Listagem de Colaboradores:"), this));
    v->addWidget(dbgColaboradores, 1);
    v->addLayout(ui::linhaBotoes({btnGerarRelatorio, btnFechar}));

    ui::aoMudarIndice(cbxFiltro, [this] { Carrega(); }, ui::Ampulheta::Sim);
    ui::executa([this] { Carrega(); });
}

TfrmRelatorioFolhaPagamentoHoleriteSeleciona::~TfrmRelatorioFolhaPagamentoHoleriteSeleciona() = default;

void TfrmRelatorioFolhaPagamentoHoleriteSeleciona::Carrega() {
    const bool demitido = cbxFiltro->currentIndex() == 1;
    cdsColaborador->close();
    cdsColaborador->setCommandText(payroll::consultaColaboradoresHolerite(demitido));
    AbreDataSetEmpresa(cdsColaborador, sessao_.EmpresaID);
    dbgColaboradores->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 440}});
    FiltraPorTexto(cdsColaborador, edtBuscar, QStringLiteral("Nome"));
}

void TfrmRelatorioFolhaPagamentoHoleriteSeleciona::GerarRelatorio() {
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    const int id = (*cdsColaborador)[QStringLiteral("ColaboradorID")].asInteger();
    QList<int> ids;
    if (!ui::executa([&] {
            ids = payroll::retornaFolhaPagamentoIDRelatorioHolerite(sessao_, id, edtDataInicio->date(),
                                                                    edtDataTermino->date());
        }))
        return;
    TfrmRelatorioFolhaPagamentoHolerite::gera(sessao_, this, ids);
}

} // namespace talvane

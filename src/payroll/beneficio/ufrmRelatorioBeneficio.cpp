#include "payroll/beneficio/ufrmRelatorioBeneficio.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_dataset.h"
#include "payroll/beneficio/relatoriobeneficio.h"
#include "payroll/beneficio/ufrmRelatorioBeneficioSelecionado.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmRelatorioBeneficio::TfrmRelatorioBeneficio(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioBeneficio"));
    setWindowTitle(QStringLiteral("Relatório de Beneficios"));
    resize(460, 420);
    cdsBeneficio = payroll::criaBeneficiosComTitulares(this, sessao);
    dtsBeneficio = new DataSource(cdsBeneficio, this);

    dbgBeneficio = new ui::DBGrid(this);
    dbgBeneficio->setObjectName(QStringLiteral("dbgBeneficio"));
    dbgBeneficio->setReadOnly(true);
    dbgBeneficio->setDeleteKeyEnabled(false);
    dbgBeneficio->setDataSource(dtsBeneficio);
    ui::aoDuploCliqueRegistro(dbgBeneficio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });

    btnGerarRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(dbgBeneficio, 1);
    v->addLayout(ui::linhaBotoes({btnGerarRelatorio, btnFechar}));
}

TfrmRelatorioBeneficio::~TfrmRelatorioBeneficio() = default;

void TfrmRelatorioBeneficio::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (carregado_) return;
    carregado_ = true;
    ui::executa([this] { Carrega(); }, ui::Ampulheta::Sim);
}

void TfrmRelatorioBeneficio::Carrega() {
    cdsBeneficio->close();
    AbreDataSetEmpresa(cdsBeneficio, sessao_.EmpresaID);
    dbgBeneficio->setColumns({{QStringLiteral("Nome"), QStringLiteral("Beneficio"), 300},
                              {QStringLiteral("Colaboradores"), QStringLiteral("Colaboradores"), 100}});
    dbgBeneficio->setVerticalScrollBarPolicy(cdsBeneficio->recordCount() > 1 ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAsNeeded);
}

void TfrmRelatorioBeneficio::GerarRelatorio() {
    if (!cdsBeneficio->active() || cdsBeneficio->isEmpty()) return;
    const int id = (*cdsBeneficio)[QStringLiteral("BeneficioID")].asInteger();
    TfrmRelatorioBeneficioSelecionado::gera(sessao_, this, id);
}

} // namespace talvane

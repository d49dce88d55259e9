#include "payroll/folha/ufrmFolhaPagamentoEspelhoResumo.h"

#include "core/data/clientdataset.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/folha/linhaPeriodo.h"
#include "payroll/folha/udmFolhaPagamentoEspelhoResumo.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmFolhaPagamentoEspelhoResumo::TfrmFolhaPagamentoEspelhoResumo(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmFolhaPagamentoEspelhoResumo"));
    setWindowTitle(QStringLiteral("Espelho da Folha de Pagamento"));
    dm_ = new TdmFolhaPagamentoEspelhoResumo(sessao_, this);
    cdsLancamento = dm_->cdsLancamento;

    const QDate hoje = QDate::currentDate();
    const payroll::LinhaPeriodo periodo = payroll::linhaPeriodo(this, hoje.addDays(-30), hoje);
    edtDataInicio = periodo.edtDataInicio;
    edtDataTermino = periodo.edtDataTermino;
    btnGerarRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(periodo.linha);
    v->addLayout(ui::linhaBotoes({btnGerarRelatorio, btnFechar}));
    setFixedHeight(110);
    resize(460, 110);
}

TfrmFolhaPagamentoEspelhoResumo::~TfrmFolhaPagamentoEspelhoResumo() = default;

void TfrmFolhaPagamentoEspelhoResumo::GerarRelatorio() {
    const QDate ini = edtDataInicio->date();
    const QDate fim = edtDataTermino->date();
    ui::executa(
        [&]() -> bool {
            dados_ = dm_->carrega(ini, fim);
            if (dados_.TotalFuncionarios == 0) {
                ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("O filtro de data informado não trouxe registros."),
                                    ui::Icon::Information);
                return false;
            }
            doc_ = payroll::relatorioEspelho(dados_);
            return true;
        },
        ui::Ampulheta::Sim);
    if (doc_.pageCount() > 0 && dados_.TotalFuncionarios > 0)
        report::showPreview(doc_, this, QStringLiteral("Espelho da Folha de Pagamento"));
}

} // namespace talvane

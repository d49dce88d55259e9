#include "payroll/folha/ufrmRelatorioFolhaPagamentoResumo.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/folha/linhaPeriodo.h"
#include "session/logotipo.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioFolhaPagamentoResumo::TfrmRelatorioFolhaPagamentoResumo(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFolhaPagamentoResumo"));
    setWindowTitle(QStringLiteral("Relatório Resumo Financeiro de Folha de Pagamento"));
    const QDate hoje = QDate::currentDate();
    const payroll::LinhaPeriodo periodo = payroll::linhaPeriodo(this, hoje.addDays(-30), hoje, QString());
    edtDataInicio = periodo.edtDataInicio;
    edtDataTermino = periodo.edtDataTermino;
    btnGerarRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);
    auto* v = new QVBoxLayout(this);
    v->addLayout(periodo.linha);
    v->addLayout(ui::linhaBotoes({btnGerarRelatorio, btnFechar}));
    resize(460, 110);
}

TfrmRelatorioFolhaPagamentoResumo::~TfrmRelatorioFolhaPagamentoResumo() = default;

void TfrmRelatorioFolhaPagamentoResumo::GerarRelatorio() {
    const QDate ini = edtDataInicio->date();
    const QDate fim = edtDataTermino->date();
    const bool ok = ui::executa(
        [&]() -> bool {
            dados_ = payroll::carregaResumo(sessao_, ini, fim);
            if (dados_.grupos.empty()) {
                ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("O filtro selecionado não retornou nenhum registro."),
                                    ui::Icon::Information);
                return false;
            }
            doc_ = payroll::relatorioResumo(dados_, ini, fim, LogotipoOuVazio(sessao_));
            return true;
        },
        ui::Ampulheta::Sim);
    if (ok) report::showPreview(doc_, this, QStringLiteral("Resumo Financeiro de Folha de Pagamento"));
}

} // namespace talvane

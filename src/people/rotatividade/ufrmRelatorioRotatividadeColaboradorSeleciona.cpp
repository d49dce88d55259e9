#include "people/rotatividade/ufrmRelatorioRotatividadeColaboradorSeleciona.h"
#include "people/pecasJanela.h"

#include "core/access/sessaobanco.h"
#include "core/format/brformat.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "core/ui/Utils.h"
#include "people/consultasRelatorios.h"
#include "people/pecas.h"
#include "session/logotipo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

namespace {

using people::campoData;

} // namespace

// ---- the report ----------------------------------------------------------------------

TfrmRelatorioRotatividadeColaborador::Resultado TfrmRelatorioRotatividadeColaborador::gera(
    Sessao& sessao, QWidget* AOwner, const QDate& DataInicio, const QDate& DataTermino, bool Lista, int FilialID) {
    Resultado r;
    ui::executa([&] {
        // Without a logo (told) the listing prints without it; the monthly layout
        // needs it and stops there.
        QImage logo;
        if (Lista) logo = LogotipoOuVazio(sessao);
        else CarregaLogotipoEmpresa(logo, sessao);
        {
            ui::WaitCursor espera;
            r.documento = people::relatorioRotatividade(sessao, FilialID, DataInicio, DataTermino, Lista, logo);
        }
        r.gerado = true;
        report::showPreview(r.documento, AOwner, QStringLiteral("Rotatividade"), QStringLiteral("Rotatividade"));
    });
    return r;
}

// ---- the selection -------------------------------------------------------------------

TfrmRelatorioRotatividadeColaboradorSeleciona::TfrmRelatorioRotatividadeColaboradorSeleciona(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioRotatividadeColaboradorSeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Rotatividade na Empresa"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Selecione um período de data:"), this));
    auto* f = new QFormLayout;
    dtpInicio = campoData(this, "dtpInicio");
    dtpTermino = campoData(this, "dtpTermino");
    f->addRow(QStringLiteral("Data de Início:"), dtpInicio);
    f->addRow(QStringLiteral("Data de Término:"), dtpTermino);
    dblkFilial = new QComboBox(this);
    dblkFilial->setObjectName(QStringLiteral("dblkFilial"));
    f->addRow(QStringLiteral("Filial"), dblkFilial);
    root->addLayout(f);
    auto* gb = ui::grupo(this, QStringLiteral("Opções de agrupamento:"), QStringLiteral("rgO"));
    auto* hl = new QHBoxLayout(gb);
    rgO[0] = new QRadioButton(QStringLiteral("Listagem"), gb);
    rgO[1] = new QRadioButton(QStringLiteral("Agrupado por mês"), gb);
    rgO[0]->setObjectName(QStringLiteral("rgO0"));
    rgO[1]->setObjectName(QStringLiteral("rgO1"));
    rgO[0]->setChecked(true);
    hl->addWidget(rgO[0]);
    hl->addWidget(rgO[1]);
    root->addWidget(gb);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
    // A start after the end moves the end; an end before the start moves the start.
    ui::aoTerminarData(dtpInicio, [this](const QDate& d) {
        if (d > dtpTermino->date()) dtpTermino->setDate(d);
    });
    ui::aoTerminarData(dtpTermino, [this](const QDate& d) {
        if (d < dtpInicio->date()) dtpInicio->setDate(d);
    });
    ui::executa([&] {
        const QDate hoje = people::hojeServidor(sessao_);
        dtpTermino->setDate(hoje);
        dtpInicio->setDate(hoje.addDays(-60));
        dblkFilial->addItem(QStringLiteral("Todos"), 0);
        for (const people::Opcao& e : people::empresaMaisFiliais(sessao_)) dblkFilial->addItem(e.nome, e.id);
        talvane::fechaConexao(sessao_);
    });
    dblkFilial->setCurrentIndex(0);
    resize(420, 260);
}

void TfrmRelatorioRotatividadeColaboradorSeleciona::btnGerarClick() {
    const int filial = dblkFilial->currentData().toInt();
    const QDate de = dtpInicio->date(), ate = dtpTermino->date();
    doc_ = report::Document();
    ui::executa(
        [&] {
            // The same rows the report prints: any admission or termination of the period.
            const auto r = people::leRotatividade(sessao_, filial, de, ate);
            talvane::fechaConexao(sessao_);
            if (r.admitidos.empty() && r.demitidos.empty()) {
                ui::showInfo(QStringLiteral("Não há nenhum registro de admissão/rescisão no período de data selecionado."),
                             QStringLiteral("Atenção"));
                return;
            }
            doc_ = TfrmRelatorioRotatividadeColaborador::gera(sessao_, this, de, ate, rgO[0]->isChecked(), filial).documento;
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane

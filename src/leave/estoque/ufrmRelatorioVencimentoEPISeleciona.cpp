#include "leave/estoque/ufrmRelatorioVencimentoEPISeleciona.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"
#include "leave/estoque/selecaoEPI.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using namespace leave::epi;

// ---- PPE expiry -------------------------------------------------------------------------

TfrmRelatorioVencimentoEPISeleciona::TfrmRelatorioVencimentoEPISeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoEPISeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Vencimento de EPI"));
    auto grupoOpcoes = [this](const QString& titulo, const QString& nome, QButtonGroup*& grupo, const QStringList& itens) {
        auto* gb = ui::grupo(this, titulo, nome);
        auto* l = new QVBoxLayout(gb);
        grupo = new QButtonGroup(this);
        grupo->setObjectName(nome);
        for (int i = 0; i < itens.size(); ++i) ui::opcao(grupo, l, itens[i], nome + QString::number(i), i);
        grupo->button(0)->setChecked(true);
        return gb;
    };
    auto* gbTipo = grupoOpcoes(QStringLiteral("Tipo:"), QStringLiteral("rdgTipo"), rdgTipo,
                               {QStringLiteral("EPI Vencidas"), QStringLiteral("EPI que irão Vencer")});
    auto* gbAgrupamento = grupoOpcoes(QStringLiteral("Agrupamento:"), QStringLiteral("rdgAgrupamento"), rdgAgrupamento,
                                      {QStringLiteral("Item"), QStringLiteral("Listagem")});
    gbOrdenacao = grupoOpcoes(QStringLiteral("Ordenação:"), QStringLiteral("rdgOrdenacao"), rdgOrdenacao,
                              {QStringLiteral("Nome do Item"), QStringLiteral("Data Última Entrega"), QStringLiteral("Nome do Colaborador")});
    gbPeriodo = ui::grupo(this, QStringLiteral("Período de Vencimento"), QStringLiteral("gbPeriodo"));
    dtpInicio = new ui::SeletorData(gbPeriodo);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpTermino = new ui::SeletorData(gbPeriodo);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* lp = new QHBoxLayout(gbPeriodo);
    lp->addWidget(new QLabel(QStringLiteral("Início:"), gbPeriodo));
    lp->addWidget(dtpInicio);
    lp->addWidget(new QLabel(QStringLiteral("Término:"), gbPeriodo));
    lp->addWidget(dtpTermino);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(gbTipo);
    opcoes->addWidget(gbAgrupamento);
    opcoes->addWidget(gbOrdenacao);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(opcoes);
    raiz->addWidget(gbPeriodo);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    ui::executa([this] { DataHoje = talvane::dataHoraServidor(sessao_); });
    const QDate hoje = DataHoje.isValid() ? DataHoje.date() : QDate::currentDate();
    dtpInicio->setDate(hoje);
    dtpTermino->setDate(hoje.addDays(30));
    ui::aoTerminarData(dtpInicio, [this](const QDate& d) {
        const QDate minima = DataHoje.date();
        if (d < minima) {
            dtpInicio->setDate(minima);
            atencao(QStringLiteral("A data mínima possível de início é %1.").arg(fmt::date(minima)));
            return;
        }
        if (d > dtpTermino->date()) dtpTermino->setDate(d);
    });
    ui::aoTerminarData(dtpTermino, [this](const QDate& d) {
        if (d < dtpInicio->date()) dtpTermino->setDate(dtpInicio->date());
    });
    ui::aoAlternarGrupo(rdgTipo, [this](int id, bool ligado) {
        if (!ligado) return;
        if (id == Vencidas) rdgOrdenacao->button(0)->setChecked(true);
        aplicaEscolhas();
    });
    ui::aoAlternarGrupo(rdgAgrupamento, [this](int, bool ligado) {
        if (ligado) aplicaEscolhas();
    });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
    aplicaEscolhas();
}

void TfrmRelatorioVencimentoEPISeleciona::aplicaEscolhas() {
    gbPeriodo->setVisible(rdgTipo->checkedId() == IraoVencer);
    gbOrdenacao->setEnabled(rdgAgrupamento->checkedId() == Listagem);
}

bool TfrmRelatorioVencimentoEPISeleciona::Gerar() {
    bool gerado = false;
    ui::executa(
        [&] {
            const QImage logo = LogotipoOuVazio(sessao_);
            const int tipo = rdgTipo->checkedId();
            const QDate hoje = talvane::dataHoraServidor(sessao_).date();
            const QList<leave::VencimentoEPI> linhas = leave::selecionaVencimentos(
                leave::ultimasEntregasEPI(sessao_, sessao_.EmpresaID, hoje), tipo, dtpInicio->date(), dtpTermino->date());
            totalLinhas = int(linhas.size());
            if (linhas.isEmpty()) {
                atencao(tipo == Vencidas ? QStringLiteral("Não há EPI vencidas.")
                                         : QStringLiteral("Não há EPI com vencimento no período de data selecionado."));
                return;
            }
            DataHoje = talvane::dataHoraServidor(sessao_);
            GeradoEm = leave::textoGeradoEm(DataHoje);
            if (rdgAgrupamento->checkedId() == Item) {
                relatorio = QStringLiteral("rvpVencimentoEPI_Item");
                documento = leave::relatorioVencimentoEPIItem(linhas, logo, GeradoEm, tipo);
            } else {
                relatorio = QStringLiteral("rvpVencimentoEPI_Lista");
                documento = leave::relatorioVencimentoEPILista(linhas, logo, GeradoEm, tipo, rdgOrdenacao->checkedId());
            }
            gerado = true;
            report::showPreview(documento, this, QStringLiteral("Relatório de Vencimento de EPI"), relatorio);
        },
        ui::Ampulheta::Sim);
    return gerado;
}

} // namespace talvane

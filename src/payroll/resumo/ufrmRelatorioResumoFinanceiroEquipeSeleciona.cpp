#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipeSeleciona.h"

#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "payroll/folha/consultasFolha.h"
#include "payroll/resumo/resumoequipe.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipe.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioResumoFinanceiroEquipeSeleciona::TfrmRelatorioResumoFinanceiroEquipeSeleciona(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioResumoFinanceiroEquipeSeleciona"));
    setWindowTitle(QStringLiteral("Resumo Financeiro da Equipe"));
    resize(560, 560);

    grdEquipe = new QTableWidget(0, 3, this);
    grdEquipe->setObjectName(QStringLiteral("grdEquipe"));
    grdEquipe->setHorizontalHeaderLabels({QStringLiteral("Selecionado"), QStringLiteral("Nome"), QStringLiteral("Qtd. Membro")});
    grdEquipe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEquipe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEquipe->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEquipe->verticalHeader()->setVisible(false);
    grdEquipe->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdEquipe->setColumnWidth(0, 100);
    grdEquipe->setColumnWidth(2, 90);
    ui::aoClicarCelula(grdEquipe, access::Tag::Nenhuma, [this](int linha, int) { Alterna(linha); });

    auto caixa = [this](const QString& texto, const char* nome) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(true);
        return c;
    };
    chkMostrarColaborador = caixa(QStringLiteral("Mostrar Listagem de Colaborador"), "chkMostrarColaborador");
    gbxOpcoes = new QGroupBox(QStringLiteral("Opções:"), this);
    gbxOpcoes->setObjectName(QStringLiteral("gbxOpcoes"));
    chkDataAdmissao = caixa(QStringLiteral("Mostrar Data Admissão"), "chkDataAdmissao");
    chkCargo = caixa(QStringLiteral("Mostrar Cargo"), "chkCargo");
    chkSalario = caixa(QStringLiteral("Mostrar Sálario"), "chkSalario");
    auto* go = new QHBoxLayout(gbxOpcoes);
    for (QCheckBox* c : {chkDataAdmissao, chkCargo, chkSalario}) {
        c->setParent(gbxOpcoes);
        go->addWidget(c);
    }
    connect(chkMostrarColaborador, &QCheckBox::toggled, gbxOpcoes, &QWidget::setVisible);
    chkBeneficio = caixa(QStringLiteral("Mostrar Gastos com Benefícios"), "chkBeneficio");
    chkTotal = caixa(QStringLiteral("Mostrar Custos Totais"), "chkTotal");

    btnGerarRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnExportar = ui::botao(this, QStringLiteral("&Exportar para Excel"), QStringLiteral("btnExportar"));
    btnMarcarTodos = ui::botao(this, QStringLiteral("&Marcar Todos"), QStringLiteral("btnMarcarTodos"));
    btnDesmarcarTodos = ui::botao(this, QStringLiteral("&Desmarcar Todos"), QStringLiteral("btnDesmarcarTodos"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { Gera(false); });
    // The summary as a workbook: a read, free like the printout.
    ui::aoClicar(btnExportar, access::Tag::Nenhuma, [this] { Gera(true); });
    ui::aoClicar(btnMarcarTodos, access::Tag::Nenhuma, [this] { MarcaTodos(true); });
    ui::aoClicar(btnDesmarcarTodos, access::Tag::Nenhuma, [this] { MarcaTodos(false); });
    ui::fechaAoClicar(btnFechar, this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Lista de Equipe que possuem membros:"), this));
    v->addWidget(grdEquipe, 1);
    v->addLayout(ui::linhaBotoes({btnMarcarTodos, btnDesmarcarTodos}));
    v->addWidget(chkMostrarColaborador);
    v->addWidget(gbxOpcoes);
    v->addWidget(chkBeneficio);
    v->addWidget(chkTotal);
    v->addLayout(ui::linhaBotoes({btnGerarRelatorio, btnExportar, btnFechar}));
}

TfrmRelatorioResumoFinanceiroEquipeSeleciona::~TfrmRelatorioResumoFinanceiroEquipeSeleciona() = default;

void TfrmRelatorioResumoFinanceiroEquipeSeleciona::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (carregado_) return;
    carregado_ = true;
    ui::executa([this] { Carrega(); }, ui::Ampulheta::Sim);
}

void TfrmRelatorioResumoFinanceiroEquipeSeleciona::Carrega() {
    const QList<payroll::EquipeDoResumo> equipes = payroll::leEquipesDoResumo(sessao_);
    grdEquipe->setRowCount(0);
    for (const payroll::EquipeDoResumo& e : equipes) {
        const int linha = grdEquipe->rowCount();
        grdEquipe->insertRow(linha);
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setData(Qt::CheckStateRole, Qt::Unchecked);
        grdEquipe->setItem(linha, 0, marca);
        auto* nome = new QTableWidgetItem(e.Nome);
        nome->setData(Qt::UserRole, e.EquipeID);
        grdEquipe->setItem(linha, 1, nome);
        auto* qtd = new QTableWidgetItem(QString::number(e.Qtd));
        qtd->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdEquipe->setItem(linha, 2, qtd);
        pinta(linha);
    }
    if (grdEquipe->rowCount() > 0) grdEquipe->setCurrentCell(0, 1);
}

void TfrmRelatorioResumoFinanceiroEquipeSeleciona::pinta(int linha) {
    // Rows with an even record number are light grey.
    const QBrush fundo = (linha + 1) % 2 == 0 ? QBrush(ui::DataSetTableModel::evenRowColor()) : QBrush();
    for (int col = 0; col < 3; ++col)
        if (QTableWidgetItem* it = grdEquipe->item(linha, col)) it->setBackground(fundo);
}

void TfrmRelatorioResumoFinanceiroEquipeSeleciona::Alterna(int linha) {
    QTableWidgetItem* marca = grdEquipe->item(linha, 0);
    if (!marca) return;
    marca->setData(Qt::CheckStateRole, marca->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TfrmRelatorioResumoFinanceiroEquipeSeleciona::MarcaTodos(bool marcado) {
    for (int linha = 0; linha < grdEquipe->rowCount(); ++linha)
        grdEquipe->item(linha, 0)->setData(Qt::CheckStateRole, marcado ? Qt::Checked : Qt::Unchecked);
}

QStringList TfrmRelatorioResumoFinanceiroEquipeSeleciona::Selecionadas() const {
    QStringList ids;
    for (int linha = 0; linha < grdEquipe->rowCount(); ++linha)
        if (grdEquipe->item(linha, 0)->checkState() == Qt::Checked)
            ids << QString::number(grdEquipe->item(linha, 1)->data(Qt::UserRole).toInt());
    return ids;
}

void TfrmRelatorioResumoFinanceiroEquipeSeleciona::Gera(bool xml) {
    const QStringList ids = Selecionadas();
    if (ids.isEmpty()) {
        ui::showInfo(QStringLiteral("Necessário selecionar ao menos uma equipe."), QStringLiteral("Atenção"));
        return;
    }
    TfrmRelatorioResumoFinanceiroEquipe::gera(sessao_, this, ids, chkMostrarColaborador->isChecked(), chkCargo->isChecked(),
                                              chkDataAdmissao->isChecked(), chkSalario->isChecked(),
                                              chkBeneficio->isChecked(), chkTotal->isChecked(), xml);
}

} // namespace talvane

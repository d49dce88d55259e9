#include "teams/equipes/ufrmRelatorioEquipe.h"
#include "teams/equipes/ufrmRelatorioEquipeRelatorio.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/saidaRelatorio.h"
#include "teams/equipes/consultasEquipes.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {


TfrmRelatorioEquipe::TfrmRelatorioEquipe(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioEquipe"));
    setWindowTitle(QStringLiteral("Relatório de Equipe"));
    chkTodasEquipes = new QCheckBox(QStringLiteral("Exibir todas equipes"), this);
    chkTodasEquipes->setObjectName(QStringLiteral("chkTodasEquipes"));
    chkTodasEquipes->setChecked(true);
    pnlEquipes = new QWidget(this);
    pnlEquipes->setObjectName(QStringLiteral("pnlEquipes"));
    auto* vp = new QVBoxLayout(pnlEquipes);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->addWidget(new QLabel(QStringLiteral("Lista de Equipe com Colaboradores:"), pnlEquipes));
    grdEquipes = new QTableWidget(0, 3, pnlEquipes);
    grdEquipes->setObjectName(QStringLiteral("grdEquipes"));
    grdEquipes->setHorizontalHeaderLabels({QStringLiteral("Selecionado"), QStringLiteral("Nome"), QStringLiteral("Qtd. Membros")});
    grdEquipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEquipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEquipes->verticalHeader()->hide();
    grdEquipes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdEquipes->setAlternatingRowColors(true);
    vp->addWidget(grdEquipes, 1);
    chkSemEquipe = new QCheckBox(QStringLiteral("Exibir Colaboradores sem equipe no final do relatório"), this);
    chkSemEquipe->setObjectName(QStringLiteral("chkSemEquipe"));
    chkSemEquipe->setChecked(true);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(chkTodasEquipes);
    v->addWidget(pnlEquipes, 1);
    v->addWidget(chkSemEquipe);
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    setFixedWidth(460);
    connect(chkTodasEquipes, &QCheckBox::toggled, this, [this] { AjustaAltura(); });  // view only
    // A click anywhere on a team's row, its tick box included, ticks or
    // unticks it: the row's click is the one toggle (the box is not the
    // user's to flip on its own, or a click on it would flip it twice).
    ui::aoClicarCelula(grdEquipes, access::Tag::Nenhuma, [this](int linha, int) {
        QTableWidgetItem* it = grdEquipes->item(linha, 0);
        if (!it) return;
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    ui::aoClicar(
        btnGerar, access::Tag::Nenhuma, [this] { GerarRelatorio(); }, ui::Ampulheta::Sim);
    ui::fechaAoClicar(btnFechar, this);
    AjustaAltura();
}

void TfrmRelatorioEquipe::AjustaAltura() {
    const bool todas = chkTodasEquipes->isChecked();
    pnlEquipes->setVisible(!todas);
    setFixedHeight(todas ? 125 : 420);
}

void TfrmRelatorioEquipe::changeEvent(QEvent* e) {
    ui::TfrmBase::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) AjustaAltura();
}

void TfrmRelatorioEquipe::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    AjustaAltura();
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] { abre(); });
}

void TfrmRelatorioEquipe::abre() {
    grdEquipes->setRowCount(0);
    for (const teams::EquipeComMembros& e : teams::equipesComMembros(sessao_)) {
        const int l = grdEquipes->rowCount();
        grdEquipes->insertRow(l);
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sel->setCheckState(Qt::Unchecked);
        sel->setData(Qt::UserRole, e.EquipeID);
        grdEquipes->setItem(l, 0, sel);
        grdEquipes->setItem(l, 1, new QTableWidgetItem(e.Nome));
        grdEquipes->setItem(l, 2, new QTableWidgetItem(QString::number(e.membros)));
    }
}

void TfrmRelatorioEquipe::GerarRelatorio() {
    QList<int> chaves;
    bool encontrou = false;
    if (chkTodasEquipes->isChecked()) {
        encontrou = teams::totalEquipesComMembros(sessao_) > 0;
    } else {
        if (grdEquipes->rowCount() == 0) {
            teams::atencao(QStringLiteral("Necessário selecionar uma equipe."));
            return;
        }
        for (int i = 0; i < grdEquipes->rowCount(); ++i)
            if (grdEquipes->item(i, 0)->checkState() == Qt::Checked) {
                chaves << grdEquipes->item(i, 0)->data(Qt::UserRole).toInt();
                encontrou = encontrou || grdEquipes->item(i, 2)->text().toInt() > 0;
            }
        if (chaves.isEmpty()) {
            teams::atencao(QStringLiteral("Necessário selecionar ao menos uma equipe."));
            return;
        }
    }
    if (!encontrou) {
        teams::atencao(QStringLiteral("Não há coloboradores e/ou equipes para gerar o relatório."));
        return;
    }
    doc_ = TfrmRelatorioEquipeRelatorio::gera(sessao_, this, chaves, chkSemEquipe->isChecked()).documento;
}

} // namespace talvane

/*
 * Shows the career-plan levels that use one function and prints the sheet of the level picked. The
 * constructor builds the widgets, loads niveis_ once and fills the grid from it, so that grid row
 * i stands for niveis_[i]. The position label, planoAtual and the print button all go from the
 * current row to its level through that shared index. The window stays open after printing, so
 * several levels can be printed in turn.
 */
#include "profiles/descricaocargo/ufrmSelectCargoFuncao.h"
#include "profiles/descricaocargo/ufrmRelDescCargo.h"

#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/descricaocargo/descricaoCargo.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

TfrmSelectCargoFuncao::TfrmSelectCargoFuncao(Sessao& sessao, QWidget* AOwner, int FuncaoID)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmSelectCargoFuncao"));
    setWindowTitle(QStringLiteral("Relatório da função"));
    resize(460, 380);
    auto* lay = new QVBoxLayout(this);
    // Adds a "caption: value" line to the layout and hands the value label back through valor,
    // which is how lblFuncao and lblCargo get their pointers.
    auto rotulo = [&](const QString& texto, QLabel*& valor, const QString& nome) {
        auto* linha = new QHBoxLayout;
        auto* l = new QLabel(texto, this);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        valor = new QLabel(this);
        valor->setObjectName(nome);
        valor->setTextFormat(Qt::PlainText);   // the names as they were typed
        linha->addWidget(l);
        linha->addWidget(valor, 1);
        lay->addLayout(linha);
    };
    rotulo(QStringLiteral("Função:"), lblFuncao, QStringLiteral("lblFuncao"));
    rotulo(QStringLiteral("Cargo:"), lblCargo, QStringLiteral("lblCargo"));
    lay->addWidget(new QLabel(QStringLiteral("Selecione o plano de carreira:"), this));
    grdPlano = new QTableWidget(0, 1, this);
    grdPlano->setObjectName(QStringLiteral("grdPlano"));
    grdPlano->setHorizontalHeaderLabels({QStringLiteral("Plano")});
    grdPlano->horizontalHeader()->setStretchLastSection(true);
    grdPlano->verticalHeader()->hide();
    grdPlano->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlano->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlano->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPlano->setAlternatingRowColors(true);
    lay->addWidget(grdPlano, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnFechar);
    lay->addLayout(botoes);

    // If the load fails, niveis_ stays empty: the grid has no rows, both labels stay blank and
    // "Gerar Relatório" is disabled below.
    ui::executa([&] { niveis_ = profiles::niveisDaFuncao(sessao, sessao.EmpresaID, FuncaoID); });
    grdPlano->setRowCount(int(niveis_.size()));
    // Sorting is left off in the grid; reordering its rows without niveis_ would make a row print
    // another level.
    for (int i = 0; i < int(niveis_.size()); ++i) grdPlano->setItem(i, 0, new QTableWidgetItem(niveis_[size_t(i)].Plano));
    if (!niveis_.empty()) {
        lblFuncao->setText(niveis_.front().Funcao);
        // Set by hand, because the row is selected before currentCellChanged is connected.
        lblCargo->setText(niveis_.front().Cargo);
        grdPlano->selectRow(0);
    }
    // The position shown is the current level's (the levels may be of several positions).
    connect(grdPlano, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < int(niveis_.size())) lblCargo->setText(niveis_[size_t(linha)].Cargo);
    });
    btnGerar->setEnabled(!niveis_.empty());
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
}

// Defined here because the header only declares NivelFuncao, and destroying the vector needs the
// complete type.
TfrmSelectCargoFuncao::~TfrmSelectCargoFuncao() = default;

// currentRow() is -1 when the grid has no current cell; the range check turns that into key 0.
int TfrmSelectCargoFuncao::planoAtual() const {
    const int linha = grdPlano->currentRow();
    return linha >= 0 && linha < int(niveis_.size()) ? niveis_[size_t(linha)].TituloPlanoCarreiraID : 0;
}

void TfrmSelectCargoFuncao::btnGerarClick() {
    const int plano = planoAtual();
    // Without a level this returns silently, before gera would show its notice for a key of 0 or
    // less.
    if (plano <= 0) return;
    TfrmRelDescCargo::gera(sessao_, this, plano);
}

} // namespace talvane

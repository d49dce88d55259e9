#include "teams/desenvolvimento/ufrmRelatorioGestaoEncontroSelEncontro.h"

#include "teams/desenvolvimento/ufrmRelatorioGestaoEncontro.h"
#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/saidaRelatorio.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {


TfrmRelatorioGestaoEncontroSelEncontro::TfrmRelatorioGestaoEncontroSelEncontro(Sessao& sessao, QWidget* AOwner,
                                                                               int GestaoEncontroID)
    : ui::TfrmBase(sessao, AOwner), vGestaoEncontroID(GestaoEncontroID) {
    setObjectName(QStringLiteral("frmRelatorioGestaoEncontroSelEncontro"));
    setWindowTitle(QStringLiteral("Relatório de Encontros"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(520, 360);
    grdEncontros = new QTableWidget(0, 4, this);
    grdEncontros->setObjectName(QStringLiteral("grdEncontros"));
    grdEncontros->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Encontro Nº"), QStringLiteral("Data"),
                                             QStringLiteral("Tema")});
    grdEncontros->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEncontros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEncontros->verticalHeader()->hide();
    grdEncontros->horizontalHeader()->setStretchLastSection(true);
    grdEncontros->setAlternatingRowColors(true);
    btnGerar = ui::botao(this, QStringLiteral("Gerar Relatório"), QStringLiteral("btnGerar"));
    btnCancelar = ui::botao(this, QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));
    auto* frame = new QVBoxLayout(this);
    frame->addWidget(new QLabel(QStringLiteral("Selecione os Encontros:"), this));
    frame->addWidget(grdEncontros, 1);
    frame->addLayout(ui::linhaBotoes({btnGerar, btnCancelar}));
    setStyleSheet(QStringLiteral("TfrmRelatorioGestaoEncontroSelEncontro { border: 1px solid #777; }"));
    ui::aoClicar(
        btnGerar, access::Tag::Nenhuma, [this] { GerarRelatorio(); }, ui::Ampulheta::Sim);
    ui::fechaAoClicar(btnCancelar, this);
    ui::aoDuploCliqueCelula(grdEncontros, access::Tag::Nenhuma, [this](int linha, int) {
        if (QTableWidgetItem* it = grdEncontros->item(linha, 0))
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    if (AOwner) {
        const QRect g = AOwner->window()->geometry();
        move(g.center() - rect().center());
    }
    ui::executa([this] {
        for (const teams::EncontroParaRelatorio& e : teams::encontrosParaRelatorio(sessao_, vGestaoEncontroID)) {
            const int linha = grdEncontros->rowCount();
            grdEncontros->insertRow(linha);
            auto* sel = new QTableWidgetItem;
            sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            sel->setCheckState(Qt::Checked);
            sel->setData(Qt::UserRole, e.GestaoEncontroEncontroID);
            grdEncontros->setItem(linha, 0, sel);
            grdEncontros->setItem(linha, 1, new QTableWidgetItem(QString::number(e.EncontroNum)));
            grdEncontros->setItem(linha, 2, new QTableWidgetItem(fmt::date(e.Data)));
            grdEncontros->setItem(linha, 3, new QTableWidgetItem(e.Texto));
        }
        if (grdEncontros->rowCount() > 0) grdEncontros->setCurrentCell(0, 1);
    });
}

int TfrmRelatorioGestaoEncontroSelEncontro::ContaEncontrosSelecionados() const { return int(ListaEncontrosSelecionados().size()); }

QList<int> TfrmRelatorioGestaoEncontroSelEncontro::ListaEncontrosSelecionados() const {
    QList<int> r;
    for (int i = 0; i < grdEncontros->rowCount(); ++i)
        if (grdEncontros->item(i, 0)->checkState() == Qt::Checked) r << grdEncontros->item(i, 0)->data(Qt::UserRole).toInt();
    return r;
}

void TfrmRelatorioGestaoEncontroSelEncontro::GerarRelatorio() {
    if (ContaEncontrosSelecionados() == 0) {
        teams::atencao(QStringLiteral("Necessário selecionar ao menos 1 encontro."));
        return;
    }
    doc_ = TfrmRelatorioGestaoEncontro::gera(sessao_, this, vGestaoEncontroID, ListaEncontrosSelecionados()).documento;
    accept();
}

} // namespace talvane

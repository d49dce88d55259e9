#include "leave/cnh/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "core/data/textoportugues.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNHEquipe.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/cnh/relatoriocnh.h"
#include "leave/mensagens.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using leave::OpcaoCNH;

namespace {

using leave::atencao;

} // namespace

// ---- team selection -------------------------------------------------------------------------

TfrmRelatorioVencimentoCNHEquipeSeleciona::TfrmRelatorioVencimentoCNHEquipeSeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoCNHEquipeSeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Vencimento de CNH por Equipe"));
    resize(560, 520);
    edtBuscar = new QLineEdit(this);
    edtBuscar->setObjectName(QStringLiteral("edtBuscar"));
    auto* btnLimpar = ui::botao(this, QStringLiteral("Limpar"), QStringLiteral("btnLimpar"));
    grdEquipes = new QTableWidget(0, 3, this);
    grdEquipes->setObjectName(QStringLiteral("grdEquipes"));
    grdEquipes->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Qtd. Membros"), QStringLiteral("Líder")});
    grdEquipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEquipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEquipes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEquipes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdEquipes->setAlternatingRowColors(true);
    grdEquipes->setStyleSheet(QStringLiteral("alternate-background-color: rgb(233,233,233)"));
    rbPeriodo = new QRadioButton(QStringLiteral("Período de Data"), this);
    rbPeriodo->setObjectName(QStringLiteral("rbPeriodo"));
    rbVencidas = new QRadioButton(QString::fromUtf8("CNH Vencídas"), this);
    rbVencidas->setObjectName(QStringLiteral("rbVencidas"));
    rbPeriodo->setChecked(true);
    gbPeriodo = new QGroupBox(QStringLiteral("  Selecione um período de data:"), this);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    const QDate hoje = QDate::currentDate();
    dtpInicio = new ui::SeletorData(hoje.addDays(-60), gbPeriodo);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpTermino = new ui::SeletorData(hoje, gbPeriodo);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* lp = new QHBoxLayout(gbPeriodo);
    lp->addWidget(new QLabel(QStringLiteral("     Data de Início:"), gbPeriodo));
    lp->addWidget(dtpInicio);
    lp->addWidget(new QLabel(QStringLiteral("  Data de Término:"), gbPeriodo));
    lp->addWidget(dtpTermino);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Buscar Equipe:"), this));
    busca->addWidget(edtBuscar, 1);
    busca->addWidget(btnLimpar);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de Filtro:"), this));
    tipo->addWidget(rbPeriodo);
    tipo->addWidget(rbVencidas);
    tipo->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(busca);
    v->addWidget(new QLabel(QStringLiteral("  Lista de Equipes*:"), this));
    v->addWidget(grdEquipes, 1);
    v->addWidget(new QLabel(QStringLiteral("* Só será exibido aqui as equipes que possuirem colaboradores com CNH cadastradas"), this));
    v->addLayout(tipo);
    v->addWidget(gbPeriodo);
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    ui::executa([this] {
        const QList<leave::EquipeCNH> equipes = leave::equipesComCNH(sessao_, sessao_.EmpresaID);
        grdEquipes->setRowCount(int(equipes.size()));
        for (int r = 0; r < equipes.size(); ++r) {
            auto* nome = new QTableWidgetItem(equipes[r].Nome);
            nome->setData(Qt::UserRole, equipes[r].EquipeID);
            grdEquipes->setItem(r, 0, nome);
            grdEquipes->setItem(r, 1, new QTableWidgetItem(QString::number(equipes[r].QtdMembros)));
            grdEquipes->setItem(r, 2, new QTableWidgetItem(equipes[r].Lider ? QString::fromUtf8("✔") : QString()));
        }
        if (!equipes.isEmpty()) grdEquipes->selectRow(0);
    });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int r = 0; r < grdEquipes->rowCount(); ++r)
            grdEquipes->setRowHidden(r, !data::contemTexto(grdEquipes->item(r, 0)->text(), t));
    });
    ui::aoClicar(btnLimpar, access::Tag::Nenhuma, [this] { edtBuscar->clear(); });
    connect(rbPeriodo, &QRadioButton::toggled, gbPeriodo, &QWidget::setVisible);
    ui::aoTerminarData(dtpInicio, [this](const QDate& d) {
        if (d > dtpTermino->date()) dtpTermino->setDate(d);
    });
    ui::aoTerminarData(dtpTermino, [this](const QDate& d) {
        if (d < dtpInicio->date()) dtpInicio->setDate(d);
    });
    ui::aoDuploCliqueCelula(grdEquipes, access::Tag::Nenhuma, [this](int, int) { Gerar(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

bool TfrmRelatorioVencimentoCNHEquipeSeleciona::Gerar() {
    const int linha = grdEquipes->currentRow();
    if (linha < 0 || grdEquipes->isRowHidden(linha)) {
        atencao(QStringLiteral("Necessário selecionar uma equipe."));
        return false;
    }
    const int equipe = grdEquipes->item(linha, 0)->data(Qt::UserRole).toInt();
    bool gerado = false;
    ui::executa([&] {
        auto rel = TfrmRelatorioVencimentoCNHEquipe::gera(sessao_, this, rbVencidas->isChecked(), dtpTermino->date(),
                                                          dtpInicio->date(), equipe);
        gerado = rel.gerado;
        ultimo = std::move(rel.documento);
    });
    return gerado;
}

} // namespace talvane

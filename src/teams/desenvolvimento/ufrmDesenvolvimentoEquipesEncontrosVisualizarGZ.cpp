#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosVisualizarGZ.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/scriptRtf.h"
#include <QScopeGuard>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ::TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ(
    Sessao& sessao, QWidget* AOwner, const QList<teams::ParticipanteLista>& participantes, std::function<bool(int)> visualizar)
    : ui::TfrmBase(sessao, AOwner), visualizar_(std::move(visualizar)) {
    setObjectName(QStringLiteral("frmDesenvolvimentoEquipesEncontrosVisualizarGZ"));
    setWindowTitle(QStringLiteral("Visualizar Gráfico Vórstico"));
    resize(460, 420);
    modelo_ = new QStandardItemModel(this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Nome")});
    for (const auto& p : participantes) {
        auto* it = new QStandardItem(p.Nome);
        it->setData(p.ColaboradorID, Qt::UserRole);
        it->setEditable(false);
        modelo_->appendRow(it);
    }
    // The search is a case-insensitive "contains" over the names, in the model.
    filtro_ = new QSortFilterProxyModel(this);
    filtro_->setSourceModel(modelo_);
    filtro_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filtro_->setFilterKeyColumn(0);
    grdColaboradores = new QTableView(this);
    grdColaboradores->setObjectName(QStringLiteral("grdColaboradores"));
    grdColaboradores->setModel(filtro_);
    grdColaboradores->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColaboradores->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdColaboradores->horizontalHeader()->setStretchLastSection(true);
    grdColaboradores->verticalHeader()->hide();
    grdColaboradores->setAlternatingRowColors(true);
    ui::OpcoesBusca ob;
    ob.dica = QStringLiteral("Busca por : Nome");
    ob.nomeLimpar = QStringLiteral("btnLimparBusca"); // hidden: the window's own clears the filter
    const ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    busca.rotulo->setText(QStringLiteral("Buscar Nome:"));
    edtBuscar = busca.busca;
    // The clear button removes the filter and leaves the text.
    btnLimparFiltro = new QPushButton(QStringLiteral("Limpar Filtro"), this);
    btnLimparFiltro->setObjectName(QStringLiteral("btnLimparFiltro"));
    btnLimparFiltro->setToolTip(QStringLiteral("Limpar Filtro"));
    if (busca.limpar) busca.limpar->hide();
    busca.linha->addWidget(btnLimparFiltro);
    btnVisualizar = ui::botao(this, QStringLiteral("Visualizar Gráfico Vórstico"), QStringLiteral("btnVisualizar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Colaboradores:"), this));
    v->addWidget(grdColaboradores, 1);
    v->addLayout(busca.linha);
    v->addLayout(ui::linhaBotoes({btnVisualizar, btnFechar}));
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) { filtra(t); });
    ui::aoClicar(btnLimparFiltro, access::Tag::Nenhuma, [this] { filtro_->setFilterFixedString(QString()); });
    ui::aoClicar(btnVisualizar, access::Tag::Nenhuma, [this] { visualiza(); });
    ui::fechaAoClicar(btnFechar, this);
    if (filtro_->rowCount() > 0) selecionaLinha(0);
}

void TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ::filtra(const QString& texto) {
    filtro_->setFilterFixedString(texto.trimmed());
    if (filtro_->rowCount() > 0 && !grdColaboradores->currentIndex().isValid()) selecionaLinha(0);
}

QStringList TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ::visiveis() const {
    QStringList r;
    for (int i = 0; i < filtro_->rowCount(); ++i) r << filtro_->index(i, 0).data().toString();
    return r;
}

void TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ::selecionaLinha(int linha) {
    grdColaboradores->setCurrentIndex(filtro_->index(linha, 0));
}

void TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ::visualiza() {
    const QModelIndex i = grdColaboradores->currentIndex();
    if (!i.isValid()) return;
    const int id = filtro_->index(i.row(), 0).data(Qt::UserRole).toInt();
    if (ui::executa([&] { visualizar_(id); })) accept();
}

} // namespace talvane

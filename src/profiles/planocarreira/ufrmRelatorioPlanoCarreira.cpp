/*
 * Runs the window that picks positions of one family and passes their ids to the report maker. The
 * constructor reads families and positions once, and mostraFamilia copies the positions of the
 * chosen family into visiveis_, whose index is also the grid row. Ticks are kept apart from the
 * grid, in marcados_ by TituloID, so they outlast a change of family. btnGerarClick reports the
 * positions that are both in visiveis_ and in marcados_, so what is on screen limits what is
 * printed.
 */
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreira.h"
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraSelecionados.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioPlanoCarreira::TfrmRelatorioPlanoCarreira(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioPlanoCarreira"));
    setWindowTitle(QStringLiteral("Relatório de Plano de Carreira"));
    resize(560, 560);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Selecione uma Familia :"), this));
    cmbFamilia = new QComboBox(this);
    cmbFamilia->setObjectName(QStringLiteral("cmbFamilia"));
    lay->addWidget(cmbFamilia);
    lay->addWidget(new QLabel(QStringLiteral("Selecione os Cargos :"), this));
    grdCargos = new QTableWidget(0, 3, this);
    grdCargos->setObjectName(QStringLiteral("grdCargos"));
    grdCargos->setHorizontalHeaderLabels({QStringLiteral("Selecionado"), QStringLiteral("Código"), QStringLiteral("Título")});
    grdCargos->horizontalHeader()->setStretchLastSection(true);
    grdCargos->verticalHeader()->hide();
    grdCargos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCargos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCargos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCargos->setAlternatingRowColors(true);
    grdCargos->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(233, 233, 233); }"));
    lay->addWidget(grdCargos, 1);
    auto* nota = new QLabel(QStringLiteral("(Serão Listados Apenas os Cargos que Tenham Plano de Carreira)"), this);
    QFont f = nota->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 0.85);
    nota->setFont(f);
    lay->addWidget(nota);
    auto* sel = new QHBoxLayout;
    btnSelecionarTodos = new QPushButton(QStringLiteral("&Selecionar Todos"), this);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = new QPushButton(QStringLiteral("&Remover Seleção"), this);
    btnRemoverSelecao->setObjectName(QStringLiteral("btnRemoverSelecao"));
    sel->addWidget(btnSelecionarTodos);
    sel->addWidget(btnRemoverSelecao);
    sel->addStretch(1);
    lay->addLayout(sel);
    auto* opcoes = new QGroupBox(QStringLiteral("Opções de Apresentação"), this);
    auto* lo = new QVBoxLayout(opcoes);
    cbConhecimento = new QCheckBox(QStringLiteral("Mostrar Conhecimentos"), opcoes);
    cbConhecimento->setObjectName(QStringLiteral("cbConhecimento"));
    cbResp = new QCheckBox(QStringLiteral("Mostrar Responsabilidades"), opcoes);
    cbResp->setObjectName(QStringLiteral("cbResp"));
    cbHabilidade = new QCheckBox(QStringLiteral("Mostrar Habilidades"), opcoes);
    cbHabilidade->setObjectName(QStringLiteral("cbHabilidade"));
    cbSepararPagina = new QCheckBox(QStringLiteral("Separar Plano de Carreira por Página"), opcoes);
    cbSepararPagina->setObjectName(QStringLiteral("cbSepararPagina"));
    // The content sections start ticked and page separation starts unticked, so an untouched
    // window asks for a complete, grouped report.
    for (QCheckBox* c : {cbConhecimento, cbResp, cbHabilidade}) c->setChecked(true);
    for (QCheckBox* c : {cbConhecimento, cbResp, cbHabilidade, cbSepararPagina}) lo->addWidget(c);
    lay->addWidget(opcoes);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnFechar);
    lay->addLayout(botoes);

    // Positions of every family come in one read; changing the family later only filters cargos_
    // in memory, so changes made in the database after this point do not show until the window is
    // built again.
    ui::executa([&] {
        familias_ = profiles::familiasComPlano(sessao, sessao.EmpresaID);
        cargos_ = profiles::cargosComPlano(sessao, sessao.EmpresaID);
    });
    // Each item carries its FamiliaID as data, which mostraFamilia reads back. The combo is filled
    // before its handler is connected, because the first item added becomes current and would
    // otherwise fire the handler during loading; the direct call to mostraFamilia then fills the
    // grid once.
    for (const auto& fam : familias_) cmbFamilia->addItem(fam.Familia, fam.FamiliaID);
    mostraFamilia();
    ui::aoMudarIndice(cmbFamilia, [this] { mostraFamilia(); });
    // A click in any column of the row toggles it, not only one on the box, since the column is
    // ignored.
    ui::aoClicarCelula(grdCargos, access::Tag::Nenhuma, [this](int linha, int) { alterna(linha); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { Seleciona_TiraSelecao_Tudo(1); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { Seleciona_TiraSelecao_Tudo(0); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
}

TfrmRelatorioPlanoCarreira::~TfrmRelatorioPlanoCarreira() = default;

// Rebuilds visiveis_ and the grid together so that row i is visiveis_[i]; the other methods index
// by row and rely on this, so the grid must not be sorted on its own. With an empty combo the data
// converts to 0, and only positions whose FamiliaID is 0 would match.
void TfrmRelatorioPlanoCarreira::mostraFamilia() {
    const int familia = cmbFamilia->currentData().toInt();
    visiveis_.clear();
    for (const auto& c : cargos_)
        if (c.FamiliaID == familia) visiveis_.push_back(c);
    grdCargos->setRowCount(int(visiveis_.size()));
    for (int i = 0; i < int(visiveis_.size()); ++i) {
        const auto& c = visiveis_[size_t(i)];
        auto* marca = new QTableWidgetItem;
        // Without ItemIsUserCheckable Qt does not flip the box by itself, so the box changes only
        // through code that also updates marcados_.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Restores earlier ticks: tick position 12, look at another family and come back, and 12
        // is still in marcados_ and is drawn checked.
        marca->setCheckState(marcados_.contains(c.TituloID) ? Qt::Checked : Qt::Unchecked);
        grdCargos->setItem(i, 0, marca);
        grdCargos->setItem(i, 1, new QTableWidgetItem(c.Codigo));
        grdCargos->setItem(i, 2, new QTableWidgetItem(c.Titulo));
    }
    // The highlighted row is only a visual aid; the report goes by the ticks.
    if (!visiveis_.empty()) grdCargos->selectRow(0);
}

// Flips the tick of one row in marcados_ first and then redraws the box from the set, so the two
// cannot differ. Rows outside visiveis_ and positions without a positive TituloID are ignored.
void TfrmRelatorioPlanoCarreira::alterna(int linha) {
    if (linha < 0 || linha >= int(visiveis_.size()) || visiveis_[size_t(linha)].TituloID <= 0) return;
    const int id = visiveis_[size_t(linha)].TituloID;
    if (marcados_.contains(id)) marcados_.remove(id);
    else marcados_.insert(id);
    grdCargos->item(linha, 0)->setCheckState(marcados_.contains(id) ? Qt::Checked : Qt::Unchecked);
}

// Any nonzero value ticks and 0 unticks, for the rows shown only. With three ticks in one family
// and another on display, removing the selection leaves those three in marcados_.
void TfrmRelatorioPlanoCarreira::Seleciona_TiraSelecao_Tudo(int marcar) {
    for (int i = 0; i < int(visiveis_.size()); ++i) {
        const int id = visiveis_[size_t(i)].TituloID;
        if (marcar) marcados_.insert(id);
        else marcados_.remove(id);
        grdCargos->item(i, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmRelatorioPlanoCarreira::btnGerarClick() {
    // Cleared first, so that a refused request leaves documento() empty instead of returning the
    // previous report.
    documento_ = report::Document();
    // Walks visiveis_ rather than marcados_ because a QSet has no order: the ids go out in grid
    // order. The sizes then tell whether ticks lie elsewhere: with 5 ticks in all and 2 in this
    // family, lista holds 2, and 5 > 2 brings up the notice below.
    QList<int> lista;
    for (const auto& c : visiveis_)
        if (marcados_.contains(c.TituloID)) lista << c.TituloID;
    if (lista.isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar ao menos um Cargo."),
                            ui::Icon::Information);
        return;
    }
    // Only the family shown is reported: say so when other families hold ticks.
    if (marcados_.size() > lista.size())
        ui::messages().show(QStringLiteral("Atenção"),
                            QStringLiteral("Somente os cargos selecionados da família exibida serão listados."),
                            ui::Icon::Information);
    // The last argument is Agrupado, the opposite of the check box: ticking page separation passes
    // false.
    documento_ = TfrmRelatorioPlanoCarreiraSelecionados::gera(sessao_, this, lista, cbConhecimento->isChecked(),
                                                              cbResp->isChecked(), cbHabilidade->isChecked(),
                                                              !cbSepararPagina->isChecked())
                     .documento;
}

} // namespace talvane

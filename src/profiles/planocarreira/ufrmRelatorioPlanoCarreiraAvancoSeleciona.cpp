/*
 * Lets the user choose either one team or several employees and asks
 * TfrmRelatorioPlanoCarreiraAvanco::gera for their report. The radio buttons switch the page of
 * the stack, and btnGerarClick looks at the same buttons to decide which selection counts. A team
 * is chosen by the current grid row, employees by the flags in marcados_, which run parallel to
 * pessoas_ and to the grid rows. Both lists are read once, in the constructor, and the grids keep
 * their order.
 */
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraAvancoSeleciona.h"
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraAvanco.h"

#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"
#include "profiles/pecasJanela.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

namespace {

// Gives both grids the same behaviour: no cell editing, one whole row selected at a time, shaded
// alternate rows. The grid starts without rows and belongs to pai.
QTableWidget* grade(QWidget* pai, const QStringList& colunas, const char* nome) {
    auto* g = new QTableWidget(0, int(colunas.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(233, 233, 233); }"));
    return g;
}

// Makes a cell whose box only displays a state. ItemIsUserCheckable is left out, so Qt does not
// toggle it on a click and the code stays in charge of the value.
QTableWidgetItem* itemMarca(bool marcado) {
    auto* it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return it;
}

using profiles::botoes;

} // namespace

TfrmRelatorioPlanoCarreiraAvancoSeleciona::TfrmRelatorioPlanoCarreiraAvancoSeleciona(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioPlanoCarreiraAvancoSeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Avanço de Plano de Carreira"));
    resize(520, 460);
    auto* lay = new QVBoxLayout(this);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Seleção"), this);
    auto* lt = new QHBoxLayout(tipo);
    rbEquipes = new QRadioButton(QStringLiteral("Equipes"), tipo);
    rbEquipes->setObjectName(QStringLiteral("rbEquipes"));
    rbColaboradores = new QRadioButton(QStringLiteral("Colaboradores"), tipo);
    rbColaboradores->setObjectName(QStringLiteral("rbColaboradores"));
    // Set before the toggled signal is connected further down; no page switch is needed, because
    // the team page is added first and the stack starts on it.
    rbEquipes->setChecked(true);
    lt->addWidget(rbEquipes);
    lt->addWidget(rbColaboradores);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbEquipes);
    grupo->addButton(rbColaboradores);
    lay->addWidget(tipo);

    pgcSelecao = new QStackedWidget(this);
    pgcSelecao->setObjectName(QStringLiteral("pgcSelecao"));
    auto* pagEquipes = new QWidget(pgcSelecao);
    auto* le = new QVBoxLayout(pagEquipes);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Lista de Equipes que possuem Membros com Plano de Carreira:"), pagEquipes));
    grdEquipes = grade(pagEquipes, {QStringLiteral("Líder de Equipe"), QStringLiteral("Nome"), QStringLiteral("Qtd. Membros")},
                       "grdEquipes");
    le->addWidget(grdEquipes);
    auto* pagPessoas = new QWidget(pgcSelecao);
    auto* lp = new QVBoxLayout(pagPessoas);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Lista de Colaboradores com Plano de Carreira:"), pagPessoas));
    grdColaboradores = grade(pagPessoas, {QStringLiteral("Selecionado?"), QStringLiteral("Nome")}, "grdColaboradores");
    lp->addWidget(grdColaboradores);
    auto* lb = new QHBoxLayout;
    btnSelecionarTodos = new QPushButton(QStringLiteral("&Selecionar Todos"), pagPessoas);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnRemoverTodos = new QPushButton(QStringLiteral("&Remover Toda Seleção"), pagPessoas);
    btnRemoverTodos->setObjectName(QStringLiteral("btnRemoverTodos"));
    lb->addWidget(btnSelecionarTodos);
    lb->addWidget(btnRemoverTodos);
    lb->addStretch(1);
    lp->addLayout(lb);
    // The order of these two calls fixes the page numbers, 0 for teams and 1 for employees, which
    // the toggled handler uses.
    pgcSelecao->addWidget(pagEquipes);
    pgcSelecao->addWidget(pagPessoas);
    lay->addWidget(pgcSelecao, 1);
    // Sets btnGerar and btnFechar, so it has to run before the click handlers are attached to
    // them.
    lay->addLayout(botoes(this, btnGerar, btnFechar));

    // One connection is enough: rbEquipes emits toggled both when it is checked and when the other
    // button takes the check away from it. Ticks and the current team are kept when the page
    // changes.
    connect(rbEquipes, &QRadioButton::toggled, this, [this](bool on) { pgcSelecao->setCurrentIndex(on ? 0 : 1); });  // view only
    ui::aoClicarCelula(grdColaboradores, access::Tag::Nenhuma, [this](int linha, int) { alterna(linha); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { selecionaTudo(true); });
    ui::aoClicar(btnRemoverTodos, access::Tag::Nenhuma, [this] { selecionaTudo(false); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa(
        [&] {
            equipes_ = profiles::equipesAvanco(sessao, sessao.EmpresaID);
            pessoas_ = profiles::pessoasAvanco(sessao, sessao.EmpresaID);
        },
        ui::Ampulheta::Sim);
    grdEquipes->setRowCount(int(equipes_.size()));
    // Row i shows equipes_[i], and btnGerarClick uses the current row as an index into equipes_,
    // so sorting the grid alone would report the wrong team.
    for (int i = 0; i < int(equipes_.size()); ++i) {
        const auto& e = equipes_[size_t(i)];
        // Here the box says whether the team has a leader; it is not a selection, and no click
        // handler is attached to this grid.
        grdEquipes->setItem(i, 0, itemMarca(e.temLider));
        grdEquipes->setItem(i, 1, new QTableWidgetItem(e.Nome));
        grdEquipes->setItem(i, 2, new QTableWidgetItem(QString::number(e.Qtd)));
    }
    // With a team preselected, the report can be made without a click in the grid.
    if (!equipes_.empty()) grdEquipes->selectRow(0);
    // Sized to pessoas_ with every flag false, matching the unticked boxes made below. The other
    // methods index both vectors with the same number, so the sizes must stay equal.
    marcados_.assign(pessoas_.size(), false);
    grdColaboradores->setRowCount(int(pessoas_.size()));
    for (int i = 0; i < int(pessoas_.size()); ++i) {
        grdColaboradores->setItem(i, 0, itemMarca(false));
        grdColaboradores->setItem(i, 1, new QTableWidgetItem(pessoas_[size_t(i)].Nome));
    }
}

TfrmRelatorioPlanoCarreiraAvancoSeleciona::~TfrmRelatorioPlanoCarreiraAvancoSeleciona() = default;

// Flips the flag of one person and redraws the box from it. A row outside marcados_ is ignored,
// which also covers an empty list.
void TfrmRelatorioPlanoCarreiraAvancoSeleciona::alterna(int linha) {
    if (linha < 0 || linha >= int(marcados_.size())) return;
    marcados_[size_t(linha)] = !marcados_[size_t(linha)];
    grdColaboradores->item(linha, 0)->setCheckState(marcados_[size_t(linha)] ? Qt::Checked : Qt::Unchecked);
}

// Gives every person the same flag and updates the boxes along with it; with no people the loop
// does nothing.
void TfrmRelatorioPlanoCarreiraAvancoSeleciona::selecionaTudo(bool marcar) {
    for (int i = 0; i < int(marcados_.size()); ++i) {
        marcados_[size_t(i)] = marcar;
        grdColaboradores->item(i, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
}

// Collects the ids in the order of pessoas_. With ids 11, 12 and 13 and flags true, false, true it
// returns 11 and 13; with no flag set it returns an empty list, which btnGerarClick refuses.
QList<int> TfrmRelatorioPlanoCarreiraAvancoSeleciona::selecionados() const {
    QList<int> ids;
    for (size_t i = 0; i < marcados_.size(); ++i)
        if (marcados_[i]) ids << pessoas_[i].ColaboradorID;
    return ids;
}

void TfrmRelatorioPlanoCarreiraAvancoSeleciona::btnGerarClick() {
    // Drops the last report first, so documento() is empty after a refusal.
    documento_ = report::Document();
    if (rbEquipes->isChecked()) {
        const int linha = grdEquipes->currentRow();
        // currentRow gives -1 when the grid has no current cell, which must not be used as an
        // index.
        if (equipes_.empty() || linha < 0) {
            ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessario selecionar uma equipe."),
                                ui::Icon::Information);
            return;
        }
        // A positive EquipeID makes gera go by the team, so the list of people is left empty.
        // Ticks on the other page play no part.
        documento_ = TfrmRelatorioPlanoCarreiraAvanco::gera(sessao_, this, equipes_[size_t(linha)].EquipeID, {}).documento;
        return;
    }
    const QList<int> ids = selecionados();
    if (ids.isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessario selecionar ao menos um colaborador."),
                            ui::Icon::Information);
        return;
    }
    // EquipeID 0 tells gera to go by the ids, and it leaves the team heading out.
    documento_ = TfrmRelatorioPlanoCarreiraAvanco::gera(sessao_, this, 0, ids).documento;
}

} // namespace talvane

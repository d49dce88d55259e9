/*
 * Lets the user pick a company, a family and a function, scores people against the function's
 * ideal-profile options and shows the scores in a grid that can be filtered, sorted and used to
 * open a report. The choices cascade: a new company reloads families and teams, a new family
 * reloads functions, a new function reloads the options, and each step first clears the old
 * result. Calcular then has the data module dm fill cdsResultado, builds one grid column per
 * option and ends in Filtra. The datasets in dm are the shared state behind the combos and both
 * grids, and preenchendo_ keeps the combos from reacting while code fills them.
 */
#include "profiles/compatibilidade/ufrmAnaliseCompatibilidadePorArea.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/utils_grade.h"
#include "profiles/compatibilidade/udmMelhorCompatibilidade.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheCliente.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "core/ui/mudanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using data::ClientDataSet;

// Builds the widgets first, then connects the handlers, and only then loads the companies, because
// that load already runs empresaMudou, which touches nearly all of these widgets.
TfrmAnaliseCompatibilidadePorArea::TfrmAnaliseCompatibilidadePorArea(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dm(new TdmMelhorColaborador(sessao, this)) {
    setObjectName(QStringLiteral("frmAnaliseCompatibilidadePorArea"));
    setWindowTitle(QStringLiteral("Análise de Melhor Colaborador por Função"));
    resize(1000, 680);

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    auto* pagina = new QWidget(pgcPrincipal);
    pagina->setObjectName(QStringLiteral("tsColaboradoresAtivos"));
    pgcPrincipal->addTab(pagina, QStringLiteral("Colaboradores Ativos"));

    cmbEmpresa = new QComboBox(pagina);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbFamilia = new QComboBox(pagina);
    cmbFamilia->setObjectName(QStringLiteral("cmbFamilia"));
    cmbAreaAtividade = new QComboBox(pagina);
    cmbAreaAtividade->setObjectName(QStringLiteral("cmbAreaAtividade"));
    for (QComboBox* c : {cmbEmpresa, cmbFamilia, cmbAreaAtividade}) c->setMinimumWidth(260);

    dtsOpcoes_ = new data::DataSource(dm->cdsOpcoes, this);
    grdOpcoes = new ui::DBGrid(pagina);
    grdOpcoes->setObjectName(QStringLiteral("grdOpcoes"));
    grdOpcoes->setReadOnly(true);
    grdOpcoes->setDeleteKeyEnabled(false);
    grdOpcoes->setSortOnTitleClick(false);
    grdOpcoes->setDataSource(dtsOpcoes_);
    grdOpcoes->setMaximumHeight(130);

    lblSemEquipe = ui::rotulo(pagina, QStringLiteral("Colaboradore(s) sem Equipe: 0"), QStringLiteral("lblSemEquipe"));
    auto* lblNota = ui::rotulo(pagina, QStringLiteral("(Colaboradores sem Equipe, não serão exibidos.)"), QStringLiteral("lblNota"));
    lblQtd = ui::rotulo(pagina, QStringLiteral("Qtd. Colaboradore(s): 0"), QStringLiteral("lblQtd"));

    cmbLimiar = new QComboBox(pagina);
    cmbLimiar->setObjectName(QStringLiteral("cmbLimiar"));
    // The order of these items matters: Filtra hands the bare index to limiarDoItem, so both
    // functions must agree on it.
    cmbLimiar->addItems(profiles::itensLimiar());
    cmbEquipe = new QComboBox(pagina);
    cmbEquipe->setObjectName(QStringLiteral("cmbEquipe"));
    cmbEquipe->setMinimumWidth(200);
    btnLimparEquipe = new QToolButton(pagina);
    btnLimparEquipe->setObjectName(QStringLiteral("btnLimparEquipe"));
    btnLimparEquipe->setText(QStringLiteral("X"));
    btnLimparEquipe->setToolTip(QStringLiteral("Limpar Filtro"));

    dtsResultado_ = new data::DataSource(dm->cdsResultado, this);
    grdResultado = new ui::DBGrid(pagina);
    grdResultado->setObjectName(QStringLiteral("grdResultado"));
    grdResultado->setReadOnly(true);
    grdResultado->setDeleteKeyEnabled(false);
    // The grid's own title sorting stays off because titleClicked is connected to
    // OrdenaGridPorColuna, which sorts the dataset itself and marks the sorted title.
    grdResultado->setSortOnTitleClick(false);
    grdResultado->setDataSource(dtsResultado_);
    grdResultado->horizontalHeader()->setCursor(Qt::PointingHandCursor);

    btnCalcular = ui::botao(this, QStringLiteral("&Calcular Compatibilidade"), QStringLiteral("btnCalcular"));
    btnDetalhar = ui::botao(this, QStringLiteral("&Detalhar Perfil Ideal"), QStringLiteral("btnDetalhar"));
    btnRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório de Comp. do Colaborador"), QStringLiteral("btnRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    // Layout: the choice at the left, the options at the right, the results below.
    auto* escolha = new QFormLayout;
    escolha->addRow(QStringLiteral("Empresa:"), cmbEmpresa);
    escolha->addRow(QStringLiteral("Família:"), cmbFamilia);
    escolha->addRow(QStringLiteral("Área de Atividade:"), cmbAreaAtividade);
    auto* semEquipe = new QHBoxLayout;
    semEquipe->addWidget(lblSemEquipe);
    semEquipe->addWidget(lblNota);
    semEquipe->addStretch();
    escolha->addRow(semEquipe);
    auto* topo = new QHBoxLayout;
    topo->addLayout(escolha, 1);
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(grdOpcoes);
    opcoes->addWidget(btnDetalhar);
    topo->addLayout(opcoes);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Exibir Colaboradores com a Compatibilidade:"), pagina));
    filtros->addWidget(cmbLimiar);
    filtros->addSpacing(20);
    filtros->addWidget(new QLabel(QStringLiteral("Equipe:"), pagina));
    filtros->addWidget(cmbEquipe);
    filtros->addWidget(btnLimparEquipe);
    filtros->addStretch();
    filtros->addWidget(lblQtd);
    auto* vp = new QVBoxLayout(pagina);
    vp->addLayout(topo);
    vp->addLayout(filtros);
    vp->addWidget(grdResultado, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcPrincipal, 1);
    v->addLayout(ui::linhaBotoes({btnCalcular, btnRelatorio}, {btnFechar}));

    // Without the preenchendo_ test, clearing and refilling a combo from code could start the
    // cascade again in the middle of a fill.
    ui::aoMudarIndice(cmbEmpresa, [this] { if (!preenchendo_) empresaMudou(); });
    ui::aoMudarIndice(cmbFamilia, [this] { if (!preenchendo_) familiaMudou(); });
    ui::aoMudarIndice(cmbAreaAtividade, [this] { if (!preenchendo_) funcaoMudou(); });
    ui::aoMudarIndice(cmbLimiar, [this] { if (!preenchendo_) Filtra(); });
    ui::aoMudarIndice(cmbEquipe, [this] { if (!preenchendo_) Filtra(); });
    // Index -1 is what Filtra reads as no team filter.
    ui::aoClicar(btnLimparEquipe, access::Tag::Nenhuma, [this] { cmbEquipe->setCurrentIndex(-1); });
    ui::aoClicar(btnCalcular, access::Tag::Nenhuma, [this] { Calcular(); });
    ui::aoClicar(btnDetalhar, access::Tag::Nenhuma, [this] { DetalharPerfilIdeal(); });
    ui::aoClicar(btnRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);
    connect(grdResultado, &ui::DBGrid::titleClicked, this, [this](int coluna, const QString&) { OrdenaGridPorColuna(coluna); });

    // The arguments go in the order person, company, function, the same order in which
    // GerarRelatorio passes them.
    abreRelatorio = [this](int c, int e, int a) { TfrmRelatorioCompatibilidadePerfilFuncao::gera(sessao_, this, c, e, a); };
    abrePerfilIdeal = [this](int perfil) {
        // The dialog has this window as parent but is destroyed when the lambda ends; Qt then
        // takes it off the parent's child list, so it is not deleted twice.
        auto w = std::make_unique<TfrmPerfilIdealFuncaoDetalheCliente>(sessao_, this, perfil, true);
        ui::execModal(w.get());
    };

    // Puts the buttons and the counter in their start state before the first read, so they are
    // right even if that read fails.
    limpaResultado();
    ui::executa([&] {
        dm->abreEmpresa();
        preencheCombo(cmbEmpresa, dm->cdsEmpresa, QStringLiteral("EmpresaID"), QStringLiteral("NomeFantasia"));
        // preencheCombo leaves nothing selected, so the first company is chosen here. With no
        // companies the index stays -1 and empresaMudou works with ID 0.
        cmbEmpresa->setCurrentIndex(cmbEmpresa->count() > 0 ? 0 : -1);
        empresaMudou();
    });
}

TfrmAnaliseCompatibilidadePorArea::~TfrmAnaliseCompatibilidadePorArea() {
    fechaConexao(sessao_);
}

// Stores the key as the item's data and the text as its label, and leaves the dataset's cursor
// past the last row. A closed dataset gives an empty combo, which empresaMudou uses to empty the
// function list.
void TfrmAnaliseCompatibilidadePorArea::preencheCombo(QComboBox* cmb, ClientDataSet* ds, const QString& chave,
                                                     const QString& texto) {
    preenchendo_ = true;
    cmb->clear();
    if (ds->active())
        for (ds->first(); !ds->eof(); ds->next())
            cmb->addItem(ds->fieldByName(texto).asString(), ds->fieldByName(chave).asInteger());
    // QComboBox selects the first item by itself when one is added to an empty list, so the
    // selection is removed while the handlers are still held back.
    cmb->setCurrentIndex(-1);
    preenchendo_ = false;
}

void TfrmAnaliseCompatibilidadePorArea::fixaEmpresa() { cmbEmpresa->setEnabled(false); }

// With nothing selected currentData() is an invalid QVariant and toInt() gives 0, so 0 stands for
// no choice in these three methods; Calcular tests for it with <= 0.
int TfrmAnaliseCompatibilidadePorArea::empresaEscolhida() const { return cmbEmpresa->currentData().toInt(); }
int TfrmAnaliseCompatibilidadePorArea::familiaEscolhida() const { return cmbFamilia->currentData().toInt(); }
int TfrmAnaliseCompatibilidadePorArea::funcaoEscolhida() const { return cmbAreaAtividade->currentData().toInt(); }

// Returns the window to the state before a calculation. Calcular disables its own button, and this
// is the place that enables it again, after a new choice or a failed run.
void TfrmAnaliseCompatibilidadePorArea::limpaResultado() {
    dm->limpa();
    // The source is pointed at dm->cdsResultado again, here and in Calcular, so the grid follows
    // what that pointer holds after dm has worked on it.
    dtsResultado_->setDataSet(dm->cdsResultado);
    btnCalcular->setEnabled(true);
    btnRelatorio->setEnabled(false);
    cmbLimiar->setEnabled(false);
    lblQtd->setText(QStringLiteral("Qtd. Colaboradore(s): 0"));
}

void TfrmAnaliseCompatibilidadePorArea::empresaMudou() {
    ui::executa([&] {
        limpaResultado();
        dm->cdsOpcoes->close();
        dm->cdsAreaAtividade->close();
        // cdsAreaAtividade was closed just above, so this call only empties the combo; functions
        // come back once a family is chosen.
        preencheCombo(cmbAreaAtividade, dm->cdsAreaAtividade, QStringLiteral("AreaAtividadeID"), QStringLiteral("Area"));
        const int empresa = empresaEscolhida();
        dm->abreFamilias(empresa);
        preencheCombo(cmbFamilia, dm->cdsFamilia, QStringLiteral("FamiliaID"), QStringLiteral("Familia"));
        preencheCombo(cmbEquipe, dm->cdsEquipe, QStringLiteral("EquipeID"), QStringLiteral("Nome"));
        lblSemEquipe->setText(QStringLiteral("Colaboradore(s) sem Equipe: ") + QString::number(dm->semEquipe(empresa)));
    });
}

// Reloads the functions only. The team list depends on the company, so it and a chosen team filter
// stay as they are.
void TfrmAnaliseCompatibilidadePorArea::familiaMudou() {
    ui::executa([&] {
        limpaResultado();
        dm->cdsOpcoes->close();
        dm->abreFuncoes(empresaEscolhida(), familiaEscolhida());
        preencheCombo(cmbAreaAtividade, dm->cdsAreaAtividade, QStringLiteral("AreaAtividadeID"), QStringLiteral("Area"));
    });
}

void TfrmAnaliseCompatibilidadePorArea::funcaoMudou() {
    ui::executa([&] {
        limpaResultado();
        dm->abreOpcoes(empresaEscolhida(), familiaEscolhida(), funcaoEscolhida());
        grdOpcoes->setColumns({ui::GridColumn{QStringLiteral("calcOpcao"), QStringLiteral("Listagem de Perfil Ideal da Função"), 220}});
    });
}

void TfrmAnaliseCompatibilidadePorArea::Calcular() {
    // active() is tested first so that isEmpty() is not asked of a closed dataset.
    if (!dm->cdsOpcoes->active() || dm->cdsOpcoes->isEmpty() || funcaoEscolhida() <= 0) {
        ui::showError(QStringLiteral("Não há Perfil Ideal da Função!"));
        if (funcaoEscolhida() <= 0) cmbAreaAtividade->setFocus();
        return;
    }
    // Stays disabled after a successful run, so the same choice is not calculated twice;
    // limpaResultado enables it again.
    btnCalcular->setEnabled(false);
    btnRelatorio->setEnabled(true);
    // A failure of the calculation is told in the window's own words, not the error's.
    const bool ok = ui::executaSemAviso([&] {
        ui::WaitCursor espera;
        // n is the number of option columns to show: with n = 2 the loop below adds Opcao1 and
        // Opcao2, titled "Opção 1 (%)" and "Opção 2 (%)". The bare % in the title has no digit
        // after it, so arg() leaves it alone.
        const int n = dm->calcula(empresaEscolhida(), funcaoEscolhida(), [](const QString& erro) { ui::showError(erro); });
        dtsResultado_->setDataSet(dm->cdsResultado);
        QList<ui::GridColumn> colunas{{QStringLiteral("Nome"), QStringLiteral("Nome"), 260},
                                      {QStringLiteral("Equipe"), QStringLiteral("Equipe"), 180}};
        for (int i = 1; i <= n; ++i)
            colunas << ui::GridColumn{QStringLiteral("Opcao%1").arg(i), QStringLiteral("Opção %1 (%)").arg(i), i <= 3 ? 75 : 0};
        grdResultado->setColumns(colunas);
        // Bold marks the sorted columns, and a new result has not been sorted by a title yet.
        grdResultado->dataModel()->setBoldTitleFields({});
        // Resets the threshold to its first item without starting Filtra, which runs once at the
        // end of the method.
        preenchendo_ = true;
        cmbLimiar->setCurrentIndex(0);
        preenchendo_ = false;
        cmbLimiar->setEnabled(true);
    });
    // Repeated outside the block because an error thrown between the two assignments above would
    // leave the flag set, and the combos would stop reacting.
    preenchendo_ = false;
    if (!ok) {
        limpaResultado();
        ui::showError(QStringLiteral("Ocorreu um erro de comunicação no processamento de Compatibilidade, tente novamente!"));
        return;
    }
    // Runs outside the guarded block, so a failure while filtering is not reported as a failed
    // calculation and does not discard the result.
    Filtra();
}

void TfrmAnaliseCompatibilidadePorArea::Filtra() {
    ui::executa([&] {
        // An empty optional means people of all teams; it keeps no choice apart from a team whose
        // ID is 0.
        std::optional<int> equipe;
        if (cmbEquipe->currentIndex() >= 0) equipe = cmbEquipe->currentData().toInt();
        const int n = dm->filtra(profiles::limiarDoItem(cmbLimiar->currentIndex()), equipe);
        lblQtd->setText(QStringLiteral("Qtd. Colaboradore(s): ") + QString::number(n));
        if (dm->cdsResultado->active()) {
            // Contents fitted; a title never cut short.
            AjustaColunasGrid(grdResultado);
            QHeaderView* h = grdResultado->horizontalHeader();
            QFont negrito = h->font();
            // Titles are measured in bold because a later sort can turn them bold without the
            // widths being fitted again.
            negrito.setBold(true);
            const QFontMetrics fm(negrito);
            for (int i = 0; i < h->count(); ++i) {
                const QString titulo = grdResultado->dataModel()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                // Takes the larger of the two widths: a column fitted to 50 pixels with a title 70
                // wide becomes 90, while one already at 180 stays there.
                h->resizeSection(i, std::max(h->sectionSize(i), fm.horizontalAdvance(titulo) + 20));
            }
        }
    });
}

void TfrmAnaliseCompatibilidadePorArea::OrdenaGridPorColuna(int coluna) {
    ClientDataSet* ds = dm->cdsResultado;
    // fieldAt can give null for a column with no field behind it, and such a click is ignored.
    const data::Field* f = grdResultado->fieldAt(coluna);
    if (!ds->active() || !f) return;
    ui::WaitCursor espera;
    const QStringList negrito = profiles::ordenaPorCampo(*ds, f->fieldName());
    // An empty list leaves the earlier bold titles as they were.
    if (!negrito.isEmpty()) grdResultado->dataModel()->setBoldTitleFields(negrito);
}

// Opens the option on the current row of cdsOpcoes, the dataset behind the options grid, so the
// row the user stands on decides which profile is shown.
void TfrmAnaliseCompatibilidadePorArea::DetalharPerfilIdeal() {
    if (!dm->cdsOpcoes->active() || dm->cdsOpcoes->isEmpty()) {
        ui::showError(QStringLiteral("Listagem de Perfil Ideal da Função vazia!"));
        return;
    }
    ui::executa([&] { abrePerfilIdeal(dm->cdsOpcoes->fieldByName(QStringLiteral("AreaAtividadePerfilIdealID")).asInteger()); });
}

// Reports on the current row of the result. Company and function are read from the combos, which
// still match the result because changing the company, family or function clears it first.
void TfrmAnaliseCompatibilidadePorArea::GerarRelatorio() {
    ClientDataSet* ds = dm->cdsResultado;
    if (!ds->active() || ds->isEmpty() || ds->fieldByName(QStringLiteral("ColaboradorID")).asInteger() <= 0) {
        ui::showWarning(QStringLiteral("Não a Colaborador selecionado.\n\nSelecione um colaborador e tente novamente."));
        return;
    }
    ui::executa([&] {
        abreRelatorio(ds->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), empresaEscolhida(), funcaoEscolhida());
    });
}

} // namespace talvane

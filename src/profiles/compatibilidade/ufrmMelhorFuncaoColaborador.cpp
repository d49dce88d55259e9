/*
 * Drives a two-sided form: people of one company on the left, the functions scored for the chosen
 * person on the right. The first show fills the company list and loads the people; a change of
 * company or of the admitted/selection choice loads them again. Calcular has dm score the current
 * person and then calls Filtra, which applies the threshold and decides whether a report can be
 * asked for. Moving to another person closes those scores, so the right grid doesn't keep results
 * of someone else. The flag preenchendo_ silences the handlers while code, not the user, changes
 * the combo boxes.
 */
#include "profiles/compatibilidade/ufrmMelhorFuncaoColaborador.h"
#include "core/data/textoportugues.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/compatibilidade/udmMelhorCompatibilidade.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

TfrmMelhorFuncaoColaborador::TfrmMelhorFuncaoColaborador(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dm(new TdmMelhorFuncao(sessao, this)) {
    setObjectName(QStringLiteral("frmMelhorFuncaoColaborador"));
    setWindowTitle(QStringLiteral("Análise de Melhor Função para o Colaborador"));
    resize(980, 620);

    cmbEmpresa = new QComboBox(this);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(260);
    auto* gbFiltro = ui::grupo(this, QStringLiteral("Filtro de Colaboradores:"), QStringLiteral("rdgFiltro"));
    rbAdmitidos = new QRadioButton(QStringLiteral("Admitidos"), gbFiltro);
    rbAdmitidos->setObjectName(QStringLiteral("rbAdmitidos"));
    rbProcessoSelecao = new QRadioButton(QStringLiteral("Processo de Seleção"), gbFiltro);
    rbProcessoSelecao->setObjectName(QStringLiteral("rbProcessoSelecao"));
    // Checked before the toggle handlers are connected below, so this default doesn't start a load
    // while the form is still being built.
    rbAdmitidos->setChecked(true);
    auto* hf = new QHBoxLayout(gbFiltro);
    hf->addWidget(rbAdmitidos);
    hf->addWidget(rbProcessoSelecao);

    ui::OpcoesBusca ob;
    ob.dica = QStringLiteral("Busca por : Nome");
    const ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    busca.rotulo->setText(QStringLiteral("Buscar Nome:"));
    edtBuscar = busca.busca;

    dtsColaborador_ = new data::DataSource(dm->cdsColaborador, this);
    grdColaborador = new ui::DBGrid(this);
    grdColaborador->setObjectName(QStringLiteral("grdColaborador"));
    grdColaborador->setReadOnly(true);
    grdColaborador->setDeleteKeyEnabled(false);
    grdColaborador->setDataSource(dtsColaborador_);

    cmbLimiar = new QComboBox(this);
    cmbLimiar->setObjectName(QStringLiteral("cmbLimiar"));
    cmbLimiar->addItems(profiles::itensLimiar());
    // Stays disabled until Calcular finds at least one function; pessoaMudou disables it again.
    cmbLimiar->setEnabled(false);

    dtsFuncoes_ = new data::DataSource(dm->cdsFuncoes, this);
    grdFuncoes = new ui::DBGrid(this);
    grdFuncoes->setObjectName(QStringLiteral("grdFuncoes"));
    grdFuncoes->setReadOnly(true);
    grdFuncoes->setDeleteKeyEnabled(false);
    // The grid's own title sorting is off because titleClicked is handled by
    // Grid_Ordena_e_PintaTitulox, which also sets the bold titles; with both active one click
    // would sort twice.
    grdFuncoes->setSortOnTitleClick(false);
    grdFuncoes->setDataSource(dtsFuncoes_);
    grdFuncoes->horizontalHeader()->setCursor(Qt::PointingHandCursor);

    btnCalcular = ui::botao(this, QStringLiteral("&Calcular Compatibilidade"), QStringLiteral("btnCalcular"));
    btnRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório da Compatiblidade"), QStringLiteral("btnRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    btnRelatorio->setEnabled(false);

    auto* topo = new QFormLayout;
    topo->addRow(QStringLiteral("Empresa:"), cmbEmpresa);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(topo);
    esquerda->addWidget(gbFiltro);
    esquerda->addLayout(busca.linha);
    esquerda->addWidget(grdColaborador, 1);
    esquerda->addWidget(btnCalcular);
    auto* direita = new QVBoxLayout;
    auto* lim = new QHBoxLayout;
    lim->addWidget(new QLabel(QStringLiteral("Filtro de Compatibilidade:"), this));
    lim->addWidget(cmbLimiar);
    lim->addStretch();
    direita->addLayout(lim);
    direita->addWidget(grdFuncoes, 1);
    auto* meio = new QHBoxLayout;
    meio->addLayout(esquerda, 2);
    meio->addLayout(direita, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(meio, 1);
    v->addLayout(ui::linhaBotoes({btnRelatorio, btnFechar}));

    ui::aoMudarIndice(cmbEmpresa, [this] { if (!preenchendo_) carregaPessoas(); });
    // Switching the choice toggles both radio buttons, one off and one on. Testing on makes a
    // switch load the people once instead of twice.
    ui::aoAlternar(rbAdmitidos, [this](bool on) { if (on && !preenchendo_) carregaPessoas(); });
    ui::aoAlternar(rbProcessoSelecao, [this](bool on) { if (on && !preenchendo_) carregaPessoas(); });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] {
        ui::executa([&] { filtraNome(); });
    });
    // Clearing the edit emits textChanged when it held text, and that removes the name filter; no
    // separate refresh is needed here.
    ui::aoClicar(busca.limpar, access::Tag::Nenhuma, [this] { edtBuscar->clear(); });
    ui::aoClicar(btnCalcular, access::Tag::Nenhuma, [this] { Calcular(); });
    ui::aoDuploCliqueRegistro(grdColaborador, access::Tag::Nenhuma, [this] {
        if (btnCalcular->isEnabled()) Calcular();
    });
    ui::aoMudarIndice(cmbLimiar, [this] { if (!preenchendo_) Filtra(); });
    connect(grdFuncoes, &ui::DBGrid::titleClicked, this, [this](int c, const QString&) { Grid_Ordena_e_PintaTitulox(c); });
    ui::aoDuploCliqueRegistro(grdFuncoes, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::aoClicar(btnRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);
    connect(dm->cdsColaborador, &ClientDataSet::scrolled, this, [this] { pessoaMudou(); });

    // The three arguments are person, company and function, all int, so a swapped order would
    // still compile. The default can be replaced by assigning another function to abreRelatorio.
    abreRelatorio = [this](int c, int e, int a) { TfrmRelatorioCompatibilidadePerfilFuncao::gera(sessao_, this, c, e, a); };
}

// Closes the session's connection when the form goes away; the session itself is only referenced
// here and must outlive the form.
TfrmMelhorFuncaoColaborador::~TfrmMelhorFuncaoColaborador() {
    fechaConexao(sessao_);
}

void TfrmMelhorFuncaoColaborador::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Qt sends a show event each time the form is shown again, so the lists are loaded on the
    // first one only. The flag is set before loading, hence a failed load isn't repeated by a
    // later show.
    if (mostrado_) return;
    mostrado_ = true;
    ui::executa([&] {
        dm->abreEmpresa();
        preenchendo_ = true;
        cmbEmpresa->clear();
        for (dm->cdsEmpresa->first(); !dm->cdsEmpresa->eof(); dm->cdsEmpresa->next())
            cmbEmpresa->addItem(dm->cdsEmpresa->fieldByName(QStringLiteral("NomeFantasia")).asString(),
                                dm->cdsEmpresa->fieldByName(QStringLiteral("EmpresaID")).asInteger());
        // Index -1 means no company is chosen. The change signal is silenced here, which is why
        // carregaPessoas is called directly once the flag is down.
        cmbEmpresa->setCurrentIndex(cmbEmpresa->count() > 0 ? 0 : -1);
        preenchendo_ = false;
        carregaPessoas();
    });
    edtBuscar->setFocus();
}

// With no current item, currentData is an invalid QVariant and toInt gives 0, so an empty company
// list yields company 0.
int TfrmMelhorFuncaoColaborador::empresaEscolhida() const { return cmbEmpresa->currentData().toInt(); }

void TfrmMelhorFuncaoColaborador::carregaPessoas() {
    ui::executa([&] {
        dm->abrePessoas(empresaEscolhida(), rbAdmitidos->isChecked() ? TdmMelhorFuncao::Filtro::Admitidos
                                                                     : TdmMelhorFuncao::Filtro::ProcessoSelecao);
        grdColaborador->setColumns({ui::GridColumn{QStringLiteral("Nome"), QStringLiteral("Nome"), 300}});
        // The typed text outlives a change of company or group, so it is applied again to the
        // newly opened list before the button's state is taken from it.
        filtraNome();
        btnCalcular->setEnabled(!dm->cdsColaborador->isEmpty());
        // Called directly so that old scores are dropped even if opening the list sent no scrolled
        // signal.
        pessoaMudou();
    });
}

// The person list narrowed to names holding the typed text, without regard to case.
void TfrmMelhorFuncaoColaborador::filtraNome() {
    ClientDataSet* ds = dm->cdsColaborador;
    const QString texto = edtBuscar->text().trimmed();
    if (texto.isEmpty()) {
        // The filter is switched off before its predicate is removed, and below the predicate is
        // set before the filter is switched on, so filtering isn't active without a predicate.
        // Text of blanks only trims to empty and shows everybody.
        ds->setFiltered(false);
        ds->setFilterPredicate(nullptr);
    } else {
        // The text is captured by copy because the data set keeps the predicate after this method
        // has returned.
        ds->setFilterPredicate([texto](ClientDataSet& d) {
            return data::contemTexto(d.fieldByName(QStringLiteral("Nome")).asString(), texto);
        });
        ds->setFiltered(true);
    }
}

// Runs on each scroll of the person list and after a reload. Scores, threshold and report button
// belong to the person they were calculated for, so all three are reset until Calcular runs again.
void TfrmMelhorFuncaoColaborador::pessoaMudou() {
    if (preenchendo_) return;
    dm->fechaFuncoes();
    cmbLimiar->setEnabled(false);
    btnRelatorio->setEnabled(false);
}

void TfrmMelhorFuncaoColaborador::Calcular() {
    ClientDataSet* p = dm->cdsColaborador;
    // Typing in the search box can empty the list without updating btnCalcular, so the list is
    // tested here as well.
    if (!p->active() || p->isEmpty()) return;
    ui::executa(
        [&] {
            const int n = dm->calcula(empresaEscolhida(), p->fieldByName(QStringLiteral("ColaboradorID")).asInteger());
            dtsFuncoes_->setDataSet(dm->cdsFuncoes);
            grdFuncoes->setColumns({{QStringLiteral("Area"), QStringLiteral("Área de Atividade"), 320},
                                    {QStringLiteral("Opcao1"), QStringLiteral("Opção 1 (%)"), 90},
                                    {QStringLiteral("Opcao2"), QStringLiteral("Opção 2 (%)"), 90},
                                    {QStringLiteral("Opcao3"), QStringLiteral("Opção 3 (%)"), 90}});
            // A new calculation drops the bold titles left by an earlier sort.
            grdFuncoes->dataModel()->setBoldTitleFields({});
            // The threshold returns to its first item without running Filtra from the signal. The
            // direct call below does it instead, which also covers the case where index 0 was
            // already current and nothing is signalled.
            preenchendo_ = true;
            cmbLimiar->setCurrentIndex(0);
            preenchendo_ = false;
            if (n == 0) {
                ui::showWarning(QStringLiteral("Não há Área de Atividade mapeadas."));
            } else {
                cmbLimiar->setEnabled(true);
            }
            Filtra();
        },
        ui::Ampulheta::Sim);
    // Repeated outside the block: an error between the two assignments above would otherwise leave
    // the flag up and the handlers silent.
    preenchendo_ = false;
}

void TfrmMelhorFuncaoColaborador::Filtra() {
    ui::executa([&] {
        // The combo index is turned into a threshold, and dm returns how many functions remain.
        // With 0 left the report button is disabled, and a lower threshold that brings rows back
        // enables it again.
        const int n = dm->filtra(profiles::limiarDoItem(cmbLimiar->currentIndex()));
        btnRelatorio->setEnabled(n > 0);
    });
}

void TfrmMelhorFuncaoColaborador::Grid_Ordena_e_PintaTitulox(int coluna) {
    ClientDataSet* ds = dm->cdsFuncoes;
    const data::Field* f = grdFuncoes->fieldAt(coluna);
    if (!ds->active() || !f) return;
    ui::WaitCursor espera;
    const QStringList negrito = profiles::ordenaPorCampo(*ds, f->fieldName());
    // An empty list from ordenaPorCampo leaves the present bold titles as they are.
    if (!negrito.isEmpty()) grdFuncoes->dataModel()->setBoldTitleFields(negrito);
}

void TfrmMelhorFuncaoColaborador::GerarRelatorio() {
    ClientDataSet* f = dm->cdsFuncoes;
    ClientDataSet* p = dm->cdsColaborador;
    // A double click on the function grid arrives here without passing through the button, so its
    // enabled state is checked along with both data sets.
    if (!btnRelatorio->isEnabled() || !f->active() || f->isEmpty() || !p->active() || p->isEmpty()) return;
    ui::executa([&] {
        abreRelatorio(p->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), empresaEscolhida(),
                      f->fieldByName(QStringLiteral("AreaAtividadeID")).asInteger());
    });
}

} // namespace talvane

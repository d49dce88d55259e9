/*
 * Runs the collective adjustment window: it filters the employees, simulates an adjustment on the
 * selected ones and then applies, prints or exports the result. The rows live in the data module's
 * linhas, while visiveis_ holds the indices of those that pass the filter; grid, simulation,
 * application, report and export all go through these indices. A simulation is required before
 * applying or reporting, and simulado_ and desatualizado_ record whether there is one and whether
 * it still matches the inputs. When the reason is Dissidio the filter controls are locked and the
 * window itself decides the selection. Loading new rows has to be followed by filtra(), because
 * the old indices no longer fit.
 */
#include "payroll/reajuste/ufrmReajusteSalarial.h"

#include "core/data/clientdataset.h"
#include "core/export/excelexport.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/rowsource.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"
#include "payroll/reajuste/udmReajusteSalarial.h"
#include "payroll/pecas.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace talvane {

using payroll::LinhaReajusteColetivo;
using payroll::Motivo;
using payroll::OpcaoDissidio;

namespace {

using payroll::kAtencao;
using payroll::kAviso;
// Keeps the three totals apart, since their labels sit side by side in one row.
const QString kEspacos = QStringLiteral("         ");

// Gives the number without a currency sign; the callers put "R$ " in front of it.
QString valor(double v) { return fmt::formatFloat(QStringLiteral("###,##0.00"), v); }

// The position in this list is the column number used throughout: by texto(), the model's roles,
// the column widths, the report and the export. Inserting a title in the middle means adjusting
// all of them.
const QStringList kTitulos = {
    QStringLiteral("OK"), QStringLiteral("Nome"), QStringLiteral("Idade"), QStringLiteral("Equipe(s)"),
    QStringLiteral("Salário"), QStringLiteral("Tempo de Casa"), QStringLiteral("Ultimo Reajuste"),
    QStringLiteral("Motivo"), QStringLiteral("Cargo Atual"), QStringLiteral("Plano de Carreira Atual"),
    QStringLiteral("Reajuste %"), QStringLiteral("Novo Salário"), QStringLiteral("Próximo Plano"),
    QStringLiteral("Valor do Reajuste"), QStringLiteral("Motivo Novo Reajuste")};

// The text of a column of a row (column 0 is the selection).
QString texto(const LinhaReajusteColetivo& l, int coluna, const QDate& hoje) {
    // One source of cell text for grid, report and export, so the three show the same values. Ages
    // and length of service are counted up to the date passed in, which is the server date kept by
    // the data module.
    switch (coluna) {
    case 0: return l.selecionado ? QStringLiteral("X") : QString();
    case 1: return l.Nome;
    case 2: return payroll::textoIdade(l.DataNascimento, hoje);
    case 3: return l.Equipes;
    case 4: return fmt::money(l.Salario);
    case 5: return payroll::textoTempoDeCasa(l.DataAdmissao, hoje);
    case 6: return payroll::textoUltimoReajuste(l);
    case 7: return payroll::nomeMotivoLetra(l.UltimoMotivo);
    case 8: return l.Cargo;
    // Columns 10 to 14 stay empty until the row has been simulated, so a row left out of the
    // simulation does not show zeros that look like results.
    case 9: return l.Plano;
    case 10: return l.simulado ? fmt::formatFloat(QStringLiteral("##0.00"), l.PctSimulado) : QString();
    case 11: return l.simulado ? fmt::money(l.NovoSalario) : QString();
    case 12: return l.simulado ? l.NovoNivel : QString();
    case 13: return l.simulado ? fmt::money(l.ValorReajuste) : QString();
    case 14: return l.simulado ? l.MotivoSimulado : QString();
    default: return QString();
    }
}

// Read-only view of the window's filtered list. It stores no rows of its own: each request is
// answered from visiveis_ and linhas, so whoever changes either must call recarrega() or
// atualiza() afterwards.
class ModeloReajuste : public QAbstractTableModel {
public:
    ModeloReajuste(TfrmReajusteSalarial* frm, TdmReajusteSalarial* dm) : QAbstractTableModel(frm), frm_(frm), dm_(dm) {}
    // A valid parent means a child of a cell; a flat table must answer 0 there.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(frm_->visiveis().size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(kTitulos.size()); }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < kTitulos.size()) return kTitulos[s];
        return QAbstractTableModel::headerData(s, o, role);
    }
    QVariant data(const QModelIndex& i, int role) const override {
        // The view may still ask for a row beyond a list that has just become shorter; such a
        // request gets an empty value instead of an index out of range.
        if (!i.isValid() || i.row() >= int(frm_->visiveis().size())) return {};
        // Two steps lead from the grid to the data: with visiveis_ = {0, 3, 5}, grid row 1 shows
        // linhas[3].
        const LinhaReajusteColetivo& l = dm_->linhas[size_t(frm_->visiveis()[size_t(i.row())])];
        switch (role) {
        // Column 0 is drawn as a checkbox through the check state below, so it returns no text.
        // The "X" that texto() gives for it is for the report.
        case Qt::DisplayRole: return i.column() == 0 ? QVariant() : QVariant(texto(l, i.column(), dm_->hoje));
        case Qt::CheckStateRole:
            if (i.column() == 0) return l.selecionado ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole: {
            // The simulated salary and the next level take the colour of the simulation result,
            // which also depends on the reason chosen. Without such a colour the cell falls
            // through to the striping of the other columns.
            if (i.column() == 11 || i.column() == 12) {
                const QString cor = payroll::corSimulacao(l, frm_->motivo());
                if (!cor.isEmpty()) return QColor(QLatin1Char('#') + cor);
            }
            if (i.row() % 2 == 1) return QColor(233, 233, 233);
            return {};
        }
        case Qt::TextAlignmentRole:
            // The numeric columns (salary, percentage, new salary, amount of the raise) are
            // right-aligned so that their digits line up.
            if (i.column() == 4 || i.column() == 10 || i.column() == 11 || i.column() == 13)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default: return {};
        }
    }
    // For a change in which rows are shown. The reset makes the view read the row count again, and
    // it also drops the current row.
    void recarrega() { beginResetModel(); endResetModel(); }
    // For a change in cell contents only: the rows stay the same, so current row and scroll
    // position are kept. An empty list is skipped because it has no last row to name as the end of
    // the range.
    void atualiza() {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    TfrmReajusteSalarial* frm_;
    TdmReajusteSalarial* dm_;
};

// The cast holds because the constructor assigns nothing but a ModeloReajuste to modelo_. The
// class is local to this source file, so the member has the base type.
ModeloReajuste* modelo(QAbstractTableModel* m) { return static_cast<ModeloReajuste*>(m); }

QRadioButton* radio(QWidget* pai, const QString& texto, const QString& nome) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(nome);
    return r;
}

// Adds a colour square and its text to the given layout, and returns the text label.
QLabel* amostra(QWidget* pai, const QString& cor, const QString& texto, QHBoxLayout* l) {
    auto* a = new QLabel(pai);
    a->setFixedSize(16, 16);
    a->setStyleSheet(QStringLiteral("background-color:#%1; border:1px solid #808080;").arg(cor));
    l->addWidget(a);
    auto* t = new QLabel(texto, pai);
    l->addWidget(t);
    return t;
}

} // namespace

// The grid goes with the children, after this window's own members: its model
// asks them for the rows, so it is taken off first.
TfrmReajusteSalarial::~TfrmReajusteSalarial() { grdColaboradores->setModel(nullptr); }

// Builds the window from top to bottom, loads the whole company and selects every visible row, and
// only then connects the signals. Messages and refilters tied to user actions therefore do not run
// during opening.
TfrmReajusteSalarial::TfrmReajusteSalarial(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmReajuste(new TdmReajusteSalarial(sessao, this)) {
    setObjectName(QStringLiteral("frmReajusteSalarial"));
    setWindowTitle(QStringLiteral("Reajuste Salarial"));
    auto* raiz = new QVBoxLayout(this);

    // Filters.
    auto* gbFiltro = ui::grupo(this, QStringLiteral("Filtros"), QStringLiteral("gbFiltro"));
    auto* lf = new QHBoxLayout(gbFiltro);
    lf->addWidget(new QLabel(QStringLiteral("Tipo do Filtro:"), gbFiltro));
    cbTipoFiltro = new QComboBox(gbFiltro);
    cbTipoFiltro->setObjectName(QStringLiteral("cbTipoFiltro"));
    cbTipoFiltro->addItems({QStringLiteral("Nome"), QStringLiteral("Equipe"), QStringLiteral("Tipo do Ultimo Reajuste")});
    lf->addWidget(cbTipoFiltro);
    // The pages are added in the order of the entries of cbTipoFiltro, because
    // tipoFiltroAlterado() uses the combo's index as the page number.
    pnlFiltros = new QStackedWidget(gbFiltro);
    pnlFiltros->setObjectName(QStringLiteral("pnlFiltros"));
    {
        auto* p = new QWidget(pnlFiltros);
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Nome:"), p));
        edtNome = new QLineEdit(p);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        l->addWidget(edtNome, 1);
        btnLimparNome = ui::botao(p, QStringLiteral("Limpar"), QStringLiteral("btnLimparNome"));
        btnLimparNome->setToolTip(QStringLiteral("Limpar Filtro por Nome"));
        btnLimparNome->setEnabled(false);
        l->addWidget(btnLimparNome);
        pnlFiltros->addWidget(p);
    }
    {
        auto* p = new QWidget(pnlFiltros);
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        cbEquipe = new QComboBox(p);
        cbEquipe->setObjectName(QStringLiteral("cbEquipe"));
        l->addWidget(cbEquipe, 1);
        btnFiltrarEquipe = ui::botao(p, QStringLiteral("Filtrar"), QStringLiteral("btnFiltrarEquipe"));
        btnFiltrarEquipe->setToolTip(QStringLiteral("Filtrar todos os colaboradores de acordo com a equipe"));
        l->addWidget(btnFiltrarEquipe);
        pnlFiltros->addWidget(p);
    }
    {
        auto* p = new QWidget(pnlFiltros);
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        cbTipoReajuste = new QComboBox(p);
        cbTipoReajuste->setObjectName(QStringLiteral("cbTipoReajuste"));
        cbTipoReajuste->addItems({QStringLiteral("Selecione um Tipo aqui"), QStringLiteral("Dissídio"),
                                  QStringLiteral("Meritismo"), QStringLiteral("Outro")});
        l->addWidget(cbTipoReajuste, 1);
        btnFiltrarTipo = ui::botao(p, QStringLiteral("Filtrar"), QStringLiteral("btnFiltrarTipo"));
        btnFiltrarTipo->setToolTip(QStringLiteral("Filtra os colaboradores de acordo com o Tipo do Ultimo Reajuste"));
        l->addWidget(btnFiltrarTipo);
        pnlFiltros->addWidget(p);
    }
    lf->addWidget(pnlFiltros, 1);
    ckMaisDeUmAno = new QCheckBox(QStringLiteral("Exibir todos os que tiveram reajuste ha mais de 1 ano"), gbFiltro);
    ckMaisDeUmAno->setObjectName(QStringLiteral("ckMaisDeUmAno"));
    ckSemReajuste = new QCheckBox(QStringLiteral("Exibir todos os que não tiveram nenhum reajuste"), gbFiltro);
    ckSemReajuste->setObjectName(QStringLiteral("ckSemReajuste"));
    auto* lcks = new QVBoxLayout;
    lcks->addWidget(ckMaisDeUmAno);
    lcks->addWidget(ckSemReajuste);
    lf->addLayout(lcks);
    raiz->addWidget(gbFiltro);

    // Reason, percentage and the agreement panel.
    auto* gbReajuste = ui::grupo(this, QStringLiteral("Reajuste"), QStringLiteral("gbReajuste"));
    auto* lr = new QGridLayout(gbReajuste);
    lr->addWidget(new QLabel(QStringLiteral("Motivo:"), gbReajuste), 0, 0);
    rdgMotivo = new QButtonGroup(this);
    rdgMotivo->setObjectName(QStringLiteral("rdgMotivo"));
    rbDissidio = radio(gbReajuste, QStringLiteral("Dissídio"), QStringLiteral("rbDissidio"));
    rbMeritismo = radio(gbReajuste, QStringLiteral("Meritismo"), QStringLiteral("rbMeritismo"));
    rbOutros = radio(gbReajuste, QStringLiteral("Outros"), QStringLiteral("rbOutros"));
    auto* lm = new QHBoxLayout;
    int k = 0;
    for (QRadioButton* rb : {rbDissidio, rbMeritismo, rbOutros}) {
        rdgMotivo->addButton(rb, k++);
        lm->addWidget(rb);
    }
    // Outros is the starting reason, which agrees with the agreement panel being hidden below and
    // the filters being enabled.
    rbOutros->setChecked(true);
    lm->addSpacing(20);
    lm->addWidget(new QLabel(QStringLiteral("Porcentagem de Reajuste (%):"), gbReajuste));
    edtPorcentagem = new QLineEdit(gbReajuste);
    edtPorcentagem->setObjectName(QStringLiteral("edtPorcentagem"));
    edtPorcentagem->setMaximumWidth(80);
    lm->addWidget(edtPorcentagem);
    lm->addStretch();
    lr->addLayout(lm, 0, 1);

    pnlDissidio = new QWidget(gbReajuste);
    pnlDissidio->setObjectName(QStringLiteral("pnlDissidio"));
    auto* ld = new QGridLayout(pnlDissidio);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("Opções de Dissídio:"), pnlDissidio), 0, 0);
    rdgOpcaoDissidio = new QButtonGroup(this);
    rdgOpcaoDissidio->setObjectName(QStringLiteral("rdgOpcaoDissidio"));
    const QStringList opcoes = {
        QStringLiteral("Aplicar Dissídio em Todos Colaboradores independente se teve ou não reajuste."),
        QStringLiteral("Aplicar Dissídio nos Colaboradores que não tiveram reajuste e a aplicar a diferença nos quais "
                       "tiveram o reajuste menor que o valor do Dissídio."),
        QStringLiteral("Aplicar Dissídio nos Colaboradores que não tiveram reajuste e a aplicar o dissídio total nos "
                       "quais tiveram o reajuste menor que o valor do Dissídio.")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* rb = radio(pnlDissidio, opcoes[i], QStringLiteral("rbOpcao%1").arg(i + 1));
        // The button id is the option's index, and opcao() casts it to OpcaoDissidio. The order of
        // the texts must therefore follow the order of that enumeration.
        rdgOpcaoDissidio->addButton(rb, i);
        ld->addWidget(rb, i + 1, 0);
    }
    // Checked before the signal is connected, so the explanatory message of opcaoAlterada() does
    // not appear on opening.
    rdgOpcaoDissidio->button(0)->setChecked(true);
    auto* banner = new QGridLayout;
    banner->addWidget(new QLabel(QStringLiteral("Ultimo Dissídio Aplicado:"), pnlDissidio), 0, 0);
    lblUltimoDissidio = ui::rotulo(pnlDissidio, QString(), QStringLiteral("lblUltimoDissidio"));
    banner->addWidget(lblUltimoDissidio, 0, 1);
    banner->addWidget(new QLabel(QStringLiteral("Responsável pelo reajuste:"), pnlDissidio), 1, 0);
    lblResponsavel = ui::rotulo(pnlDissidio, QString(), QStringLiteral("lblResponsavel"));
    banner->addWidget(lblResponsavel, 1, 1);
    banner->addWidget(new QLabel(QStringLiteral("Porcentagem do reajuste:"), pnlDissidio), 2, 0);
    lblPorcentagemDissidio = ui::rotulo(pnlDissidio, QString(), QStringLiteral("lblPorcentagemDissidio"));
    banner->addWidget(lblPorcentagemDissidio, 2, 1);
    // The banner spans four grid rows, as many as the title and the three options to its left.
    ld->addLayout(banner, 0, 1, 4, 1);
    lr->addWidget(pnlDissidio, 1, 0, 1, 2);
    pnlDissidio->hide();
    raiz->addWidget(gbReajuste);

    // The list.
    grdColaboradores = new QTableView(this);
    grdColaboradores->setObjectName(QStringLiteral("grdColaboradores"));
    grdColaboradores->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This is only the current row of the grid. Which employees take part is kept separately, in
    // the selecionado flag of each row.
    grdColaboradores->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdColaboradores->verticalHeader()->setDefaultSectionSize(22);
    grdColaboradores->verticalHeader()->hide();
    modelo_ = new ModeloReajuste(this, dmReajuste);
    grdColaboradores->setModel(modelo_);
    // One width per title. The loop runs over kTitulos, so a new column needs a width here too, or
    // the loop would read past the end of the array.
    const int larguras[] = {30, 220, 60, 160, 100, 150, 100, 80, 140, 160, 80, 100, 160, 110, 140};
    for (int i = 0; i < int(kTitulos.size()); ++i) grdColaboradores->setColumnWidth(i, larguras[i]);
    raiz->addWidget(grdColaboradores, 1);

    auto* linhaTotais = new QHBoxLayout;
    lblTotalColaboradores = ui::rotulo(this, QString(), QStringLiteral("lblTotalColaboradores"));
    linhaTotais->addWidget(lblTotalColaboradores);
    lblTotalReajuste = ui::rotulo(this, QString(), QStringLiteral("lblTotalReajuste"));
    lblFolhaAnterior = ui::rotulo(this, QString(), QStringLiteral("lblFolhaAnterior"));
    lblFolhaNova = ui::rotulo(this, QString(), QStringLiteral("lblFolhaNova"));
    linhaTotais->addWidget(lblTotalReajuste);
    linhaTotais->addWidget(lblFolhaAnterior);
    linhaTotais->addWidget(lblFolhaNova);
    linhaTotais->addStretch();
    raiz->addLayout(linhaTotais);

    pnlLegenda = new QWidget(this);
    pnlLegenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto* ll = new QHBoxLayout(pnlLegenda);
    ll->setContentsMargins(0, 0, 0, 0);
    // The legend's colours are written here by hand, while the cells take theirs from
    // payroll::corSimulacao(). A change of colour there has to be repeated here.
    amostra(pnlLegenda, QStringLiteral("6699FF"),
            QStringLiteral("Reajuste que ultrapassou o limite de sálario do plano de carreira mais alto."), ll);
    amostra(pnlLegenda, QStringLiteral("FA7883"),
            QStringLiteral("Reajuste que ultrapassou o limite de sálario do plano de carreira"), ll);
    amostra(pnlLegenda, QStringLiteral("33FF99"),
            QStringLiteral("Reajuste dentro do limite de sálario do plano de carreira"), ll);
    ll->addStretch();
    pnlLegenda->hide();
    raiz->addWidget(pnlLegenda);

    btnSelecionarTodos = ui::botao(this, QStringLiteral("Selecionar &Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, QStringLiteral("&Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    btnSimular = ui::botao(this, QStringLiteral("&Simular"), QStringLiteral("btnSimular"));
    btnAplicar = ui::botao(this, QStringLiteral("&Aplicar Reajuste"), QStringLiteral("btnAplicar"));
    btnRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório com Simulação de Reajuste"), QStringLiteral("btnRelatorio"));
    ckExibirCargo = new QCheckBox(QStringLiteral("Exibir cargo e plano de carreira no relatório?"), this);
    ckExibirCargo->setObjectName(QStringLiteral("ckExibirCargo"));
    ckExibirCargo->setChecked(true);
    btnExcel = ui::botao(this, QStringLiteral("&Exportar para Excel"), QStringLiteral("btnExcel"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* botoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnSelecionarTodos, btnRemoverSelecao, btnSimular, btnAplicar,
                                                      btnRelatorio, ckExibirCargo, btnExcel})
        botoes->addWidget(w);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);
    // Enter in the name or percentage box runs no command.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    // Opening: the teams, the list, every row selected.
    {
        ui::WaitCursor espera;
        // The prompt carries the value 0, which carrega() takes as the whole company. Pressing the
        // filter button without choosing a team therefore lists everyone.
        cbEquipe->addItem(QStringLiteral("Selecione uma Equipe"), 0);
        for (const auto& [id, nome] : dmReajuste->equipes()) cbEquipe->addItem(nome, id);
        // Has to come before SelecionarTodos(), which works on visiveis_; that list is filled by
        // the filtra() call at the end of this load.
        abreLista(0);
        for (const LinhaReajusteColetivo& l : dmReajuste->linhas) folhaAbertura_ += l.Salario;
        SelecionarTodos();
    }

    // Filters while the user types. The clear button only empties the box and reaches filtra()
    // through this same signal.
    connect(edtNome, &QLineEdit::textChanged, this, [this](const QString& t) {
        btnLimparNome->setEnabled(!t.isEmpty());
        filtra();
    });
    ui::aoClicar(btnLimparNome, access::Tag::Nenhuma, [this] { edtNome->clear(); });
    ui::aoAlternar(ckMaisDeUmAno, [this] { if (!visiveis_.empty()) filtra(); });
    ui::aoAlternar(ckSemReajuste, [this] { if (!visiveis_.empty()) filtra(); });
    ui::aoMudarIndice(cbTipoFiltro, [this] { tipoFiltroAlterado(); });
    ui::aoClicar(btnFiltrarEquipe, access::Tag::Nenhuma, [this] { FiltrarEquipe(); });
    ui::aoClicar(btnFiltrarTipo, access::Tag::Nenhuma, [this] { filtra(); });
    ui::aoEscolher(rdgMotivo, access::Tag::Nenhuma, [this](int) { motivoAlterado(); });
    ui::aoEscolher(rdgOpcaoDissidio, access::Tag::Nenhuma, [this](int) { opcaoAlterada(); });
    // A different percentage makes an existing simulation outdated. For Dissidio it is also an
    // input of the filter, so the list of rows is rebuilt as well.
    connect(edtPorcentagem, &QLineEdit::textChanged, this, [this] {
        marcaDesatualizado();
        if (motivo() == Motivo::Dissidio) filtra();
    });
    // Selecting and simulating store nothing: a user who may only consult
    // still simulates. Applying writes the raises; the export writes a file.
    ui::aoDuploClique(grdColaboradores, access::Tag::Nenhuma, [this](const QModelIndex& i) { alternaSelecao(i.row()); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { SelecionarTodos(); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { RemoverSelecao(); });
    ui::aoClicar(btnSimular, access::Tag::Nenhuma, [this] { Simular(); });
    ui::aoClicar(btnAplicar, access::Tag::Outra, [this] { AplicarReajuste(); });
    ui::aoClicar(btnRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::aoClicar(btnExcel, access::Tag::ExcluiImportaExporta, [this] { ExportarExcel(); });
    ui::fechaAoClicar(btnFechar, this);
    resize(1320, 680);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Reads the radio buttons directly; when neither of the first two is checked the answer is Outros.
Motivo TfrmReajusteSalarial::motivo() const {
    if (rbDissidio->isChecked()) return Motivo::Dissidio;
    if (rbMeritismo->isChecked()) return Motivo::Meritismo;
    return Motivo::Outros;
}

OpcaoDissidio TfrmReajusteSalarial::opcao() const {
    // checkedId() is -1 when no button is checked; the lower bound of 0 turns that into the first
    // option instead of an invalid enumeration value.
    return OpcaoDissidio(std::max(0, rdgOpcaoDissidio->checkedId()));
}

// Accepts digits with an optional minus sign and an optional comma part: "5", "5,5" and "-2" pass,
// while "5.5", "5," and an empty box do not. On failure *v is left untouched, so the caller's
// initial value stands.
bool TfrmReajusteSalarial::porcentagemDigitada(double* v) const {
    static const QRegularExpression re(QStringLiteral("^-?\\d+(,\\d+)?$"));
    const QString t = edtPorcentagem->text().trimmed();
    if (!re.match(t).hasMatch()) return false;
    *v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return true;
}

// Replaces the rows by those of one team, or of the whole company for 0. Selections and
// simulations are gone afterwards, so callers that need rows selected must call SelecionarTodos()
// after it.
void TfrmReajusteSalarial::abreLista(int EquipeID) {
    carregando_ = true;
    dmReajuste->carrega(EquipeID);
    carregando_ = false;
    mostraLista();
}

// Brings the window in line with rows that have just been read again. They carry no simulation any
// more, so the flag is dropped and totals and legend are hidden before the list is rebuilt.
void TfrmReajusteSalarial::mostraLista() {
    simulado_ = false;
    mostraTotais(false);
    filtra();
}

// Collects all filter inputs and rebuilds visiveis_ from them. It does not touch the selection
// flags: a row that drops out of the list keeps its flag, but the steps that follow skip it
// because they walk visiveis_.
void TfrmReajusteSalarial::filtra() {
    if (carregando_) return;
    payroll::FiltroReajuste f;
    f.filtroNome = cbTipoFiltro->currentIndex() == 0;
    f.nome = edtNome->text();
    f.maisDeUmAno = ckMaisDeUmAno->isChecked();
    f.semReajuste = ckSemReajuste->isChecked();
    f.motivo = motivo();
    f.opcao = opcao();
    // Tells the filter whether the percentage can be used. Half-typed text such as "5," counts as
    // invalid and shows no message here, since this runs at each keystroke in the box.
    f.porcentagemValida = porcentagemDigitada(&f.porcentagem);
    visiveis_ = payroll::filtraLinhas(dmReajuste->linhas, f);
    modelo(modelo_)->recarrega();
    lblTotalColaboradores->setText(QStringLiteral("Total de Colaboradores: ") + QString::number(visiveis_.size()) +
                                   QStringLiteral("  "));
}

// Shows the page of the chosen filter type and starts it clean. The name page works on the rows
// already loaded and only removes their selection; the other pages read the whole company again.
void TfrmReajusteSalarial::tipoFiltroAlterado() {
    pnlFiltros->setCurrentIndex(cbTipoFiltro->currentIndex());
    // A list that cannot be read is told; the window goes on.
    ui::executa([this] {
        if (cbTipoFiltro->currentIndex() == 0) {
            edtNome->clear();
            for (LinhaReajusteColetivo& l : dmReajuste->linhas) l.selecionado = false;
            marcaDesatualizado();
            // Clearing the name box filters through its signal only when there was text in it, so
            // the list is filtered here explicitly as well.
            filtra();
        } else {
            // The combos return to their prompts, because the list read next is not limited to a
            // team.
            cbEquipe->setCurrentIndex(0);
            cbTipoReajuste->setCurrentIndex(0);
            abreLista(0);
        }
    });
}

void TfrmReajusteSalarial::FiltrarEquipe() {
    ui::executa([&] { abreLista(cbEquipe->currentData().toInt()); }, ui::Ampulheta::Sim);
}

// Called by whatever changes an input of the simulation. Before the first simulation there is
// nothing to outdate, and exigeSimulacao() then gives its other message.
void TfrmReajusteSalarial::marcaDesatualizado() {
    if (simulado_) desatualizado_ = true;
}

// Selects the visible rows only; rows hidden by the filter keep the flag they had. The selection
// is an input of the simulation, so an existing one becomes outdated.
void TfrmReajusteSalarial::SelecionarTodos() {
    for (int i : visiveis_) dmReajuste->linhas[size_t(i)].selecionado = true;
    marcaDesatualizado();
    modelo(modelo_)->atualiza();
}

void TfrmReajusteSalarial::RemoverSelecao() {
    for (int i : visiveis_) dmReajuste->linhas[size_t(i)].selecionado = false;
    marcaDesatualizado();
    modelo(modelo_)->atualiza();
}

void TfrmReajusteSalarial::alternaSelecao(int linhaVisivel) {
    // The row comes from the view, so it is checked against the current list before it is used as
    // an index.
    if (linhaVisivel < 0 || linhaVisivel >= int(visiveis_.size())) return;
    LinhaReajusteColetivo& l = dmReajuste->linhas[size_t(visiveis_[size_t(linhaVisivel)])];
    // For Dissidio a double click can only select, never deselect, in line with the selection
    // buttons being disabled in that mode.
    l.selecionado = motivo() == Motivo::Dissidio ? true : !l.selecionado;
    marcaDesatualizado();
    modelo(modelo_)->atualiza();
}

// Locks the user's filters and selection buttons while the reason is Dissidio. The code can still
// change these widgets, as opcaoAlterada() does with the two checkboxes. The legend returns only
// for the other reasons and only if a simulation exists.
void TfrmReajusteSalarial::atualizaModoDissidio() {
    const bool d = motivo() == Motivo::Dissidio;
    pnlDissidio->setVisible(d);
    cbTipoFiltro->setEnabled(!d);
    pnlFiltros->setEnabled(!d);
    ckMaisDeUmAno->setEnabled(!d);
    ckSemReajuste->setEnabled(!d);
    btnSelecionarTodos->setEnabled(!d);
    btnRemoverSelecao->setEnabled(!d);
    pnlLegenda->setVisible(!d && simulado_);
}

// For Dissidio the steps have a fixed order: resetting the filter type clears the selection,
// filtra() rebuilds the list under the new reason, and only then can SelecionarTodos() mark the
// right rows. For the other reasons the selection stays as it was.
void TfrmReajusteSalarial::motivoAlterado() {
    marcaDesatualizado();
    if (motivo() == Motivo::Dissidio) {
        ui::messages().show(kAviso,
                            QStringLiteral("Se você fizer o reajuste de dissídio, todos os colaboradores e planos de "
                                           "carreira serão afetados."),
                            ui::Icon::Information);
        // Changing the index fires tipoFiltroAlterado() through its signal. With the index already
        // at 0 there is no signal, so the method is called directly to get the same clean start.
        if (cbTipoFiltro->currentIndex() != 0) cbTipoFiltro->setCurrentIndex(0);
        else tipoFiltroAlterado();
        atualizaModoDissidio();
        filtra();
        SelecionarTodos();
        atualizaBanner();
    } else {
        atualizaModoDissidio();
        filtra();
    }
}

// The first option lists without the two restrictions; the other two tick both checkboxes, so the
// filter gets both conditions. The list is then rebuilt and selected again, which also marks an
// existing simulation as outdated.
void TfrmReajusteSalarial::opcaoAlterada() {
    const bool todos = opcao() == OpcaoDissidio::Todos;
    ckMaisDeUmAno->setChecked(!todos);
    ckSemReajuste->setChecked(!todos);
    // The checkboxes may already have had the right state and then send no signal, so the list is
    // filtered here in any case. The option itself is also an input of the filter.
    filtra();
    SelecionarTodos();
    atualizaBanner();
    QString texto;
    if (todos) {
        texto = QStringLiteral("Esta opção ignora o fato do colaborador ter recebido algum reajuste durante o ano,\n"
                               "desta forma o dissídio será aplicado em todos os colaboradores.");
    } else if (opcao() == OpcaoDissidio::Diferenca) {
        texto = QStringLiteral("Esta opção verifica se o colaborador teve algum reajuste durante o ano, se teve e o "
                               "reajuste foi menor que o dissídio aplica a diferença.\nExemplo: dissídio de 5 % e o "
                               "colaborador recebeu 1 % durante o ano, o reajuste será de 4 %.");
    } else {
        texto = QStringLiteral("Esta opção verifica se o colaborador teve algum reajuste durante o ano, se teve e o "
                               "reajuste foi menor que o dissídio aplica o dissídio total.\nExemplo: dissídio de 5 % e "
                               "o colaborador recebeu 1 % durante o ano, o reajuste será de 5 %.");
    }
    ui::messages().show(kAviso, texto, ui::Icon::Information);
}

// Reads the last agreement again at each call, so the panel also shows one that has just been
// applied. A failed read is handled by executa() and the labels keep their earlier text.
void TfrmReajusteSalarial::atualizaBanner() {
    ui::executa([this] {
        const auto u = dmReajuste->ultimoDissidio();
        if (!u.existe) {
            lblUltimoDissidio->setText(QStringLiteral("Nunca foi aplicado."));
            lblResponsavel->setText(QStringLiteral("Ninguém."));
            lblPorcentagemDissidio->setText(QStringLiteral("0 %"));
            // Leaves only the lambda; it keeps the lines below from using the fields of an
            // agreement that does not exist.
            return;
        }
        lblUltimoDissidio->setText(DataPorExtenso(u.data.date()));
        lblResponsavel->setText(u.responsavel);
        lblPorcentagemDissidio->setText(fmt::formatFloat(QStringLiteral("##0.00"), u.porcentagem) + QStringLiteral(" %"));
    });
}

void TfrmReajusteSalarial::mostraTotais(bool mostrar) {
    lblTotalReajuste->setVisible(mostrar);
    lblFolhaAnterior->setVisible(mostrar);
    lblFolhaNova->setVisible(mostrar);
    // Hiding the totals hides the legend too, but showing them does not bring it back: whether it
    // appears depends on the reason, which the caller checks.
    if (!mostrar) pnlLegenda->hide();
}

// Calculates without storing anything in the database. Each early return leaves an earlier
// simulation, its totals and its flags as they were.
bool TfrmReajusteSalarial::Simular() {
    if (!ui::messages().ask(kAtencao,
                            QStringLiteral("Tem certeza que deseja simular o reajuste?\n\nO reajuste só será aplicado nos "
                                           "colaboradores que estiverem selecionados."),
                            ui::Icon::Question, false))
        return false;
    bool algum = false;
    // Looks only at visible rows, because a selected row outside the filter takes no part in the
    // simulation.
    for (int i : visiveis_) algum = algum || dmReajuste->linhas[size_t(i)].selecionado;
    if (!algum) {
        ui::messages().show(kAtencao,
                            QStringLiteral("Necessário selecionar ao menos um colaborador.\n\nUtilize o duplo clique no "
                                           "colaborador para selecionar."),
                            ui::Icon::Information);
        return false;
    }
    double pct = 0;
    if (!porcentagemDigitada(&pct)) {
        ui::messages().show(kAtencao,
                            QStringLiteral("Informe uma porcentagem de reajuste válida.\nUtilize vírgula para casas "
                                           "decimais. Exemplo: 5,5 ao invés de 5.5."),
                            ui::Icon::Information);
        edtPorcentagem->setFocus();
        return false;
    }
    {
        ui::WaitCursor espera;
        edtPorcentagem->setEnabled(false);
        // The results go into the rows themselves, where the grid, the report and the application
        // find them; the returned totals are kept for the labels and the report.
        totais_ = payroll::simula(dmReajuste->linhas, visiveis_, pct, motivo(), opcao(), dmReajuste->niveis);
        edtPorcentagem->setEnabled(true);
    }
    lblTotalReajuste->setText(QStringLiteral("Total de Reajuste: R$ ") + valor(totais_.totalReajuste) + kEspacos);
    lblFolhaAnterior->setText(QStringLiteral("Folha de Pagamento Anterior: R$ ") + valor(totais_.folhaAnterior) + kEspacos);
    lblFolhaNova->setText(QStringLiteral("Nova Folha de Pagamento: R$ ") + valor(totais_.folhaNova) + kEspacos);
    simulado_ = true;
    // From here on the simulation matches the inputs. A change of percentage, reason or selection
    // sets the flag again through marcaDesatualizado().
    desatualizado_ = false;
    mostraTotais(true);
    // The legend explains colours tied to a career level's limits and is not shown for an
    // agreement, the same rule as in atualizaModoDissidio().
    pnlLegenda->setVisible(motivo() != Motivo::Dissidio);
    modelo(modelo_)->atualiza();
    return true;
}

// Common gate of AplicarReajuste() and GerarRelatorio(). It tells a simulation that was never made
// from one that no longer matches the inputs, so that the user knows what to do.
bool TfrmReajusteSalarial::exigeSimulacao() {
    if (!simulado_) {
        ui::messages().show(kAtencao, QStringLiteral("Necessário aplicar uma simulação antes."), ui::Icon::Information);
        return false;
    }
    if (desatualizado_) {
        ui::messages().show(kAtencao, QStringLiteral("Necessário atualizar a simulação antes."), ui::Icon::Information);
        return false;
    }
    return true;
}

// Writes the simulated adjustment. It needs a current simulation and one confirmation, and a
// second one for Dissidio, which also reaches the career levels.
bool TfrmReajusteSalarial::AplicarReajuste() {
    if (!exigeSimulacao()) return false;
    if (!ui::messages().ask(kAtencao,
                            QStringLiteral("Tem certeza que deseja aplica o reajuste nos colaboradores selecionados?"),
                            ui::Icon::Question, false))
        return false;
    const Motivo m = motivo();
    if (m == Motivo::Dissidio &&
        !ui::messages().ask(kAtencao,
                            QStringLiteral("Se você fizer o reajuste de dissídio, todos os colaboradores e planos de "
                                           "carreira serão afetados!\n\nTem certeza que deseja aplicar o dissísio de "
                                           "\"%1 %\" ?").arg(edtPorcentagem->text().trimmed()),
                            ui::Icon::Information, false))
        return false;
    double pct = 0;
    // The result needs no check: any change to the box after the simulation marks it outdated and
    // exigeSimulacao() refuses above, so the text is still the one that was simulated.
    porcentagemDigitada(&pct);
    // Taken from the combo as it stands now, which may differ from the team loaded if the filter
    // button was not pressed after choosing.
    const int equipe = cbTipoFiltro->currentIndex() == 1 ? cbEquipe->currentData().toInt() : 0;
    const bool ok = ui::executa(
        [&] {
            // The data module brings the list up to what it wrote; another
            // team chosen meanwhile is read.
            dmReajuste->aplica(visiveis_, pct, m);
            // The module has already refreshed its rows for the team that was loaded, so in the
            // usual case the window only has to be redrawn. In both cases filtra() runs again,
            // because visiveis_ still refers to the rows before the write.
            if (equipe != dmReajuste->equipe()) abreLista(equipe);
            else mostraLista();
        },
        ui::Ampulheta::Sim);
    if (!ok) return false;
    ui::messages().show(kAtencao, QStringLiteral("Reajuste Aplicado com sucesso."), ui::Icon::Information);
    if (m == Motivo::Dissidio) {
        // The refreshed rows come back unselected, and in this mode the selection buttons are
        // disabled, so the window selects them again itself.
        SelecionarTodos();
        atualizaBanner();
    }
    return true;
}

// Builds the report from what it is given and does not touch the window: one line per row of the
// source, with the three payroll figures in the summary. cargos decides whether the position and
// level columns are printed.
report::Document relatorioSimulacaoReajuste(report::MemoryRowSource& linhas, bool cargos, double folhaAbertura,
                                            double totalReajuste, const QImage& logo) {
    using namespace talvane::report;
    BandedReport r;
    r.writer().setTitle(QStringLiteral("Simulação de Reajuste Salarial"));
    r.page.orientation = Orientation::Landscape;
    const FontSpec cab(QStringLiteral("Arial"), 8, true), txt(QStringLiteral("Arial"), 8);
    r.pageHeader.height = 3.6;
    // The image is captured by value, so the drawing function does not depend on the caller's
    // variable when the header is drawn.
    r.pageHeader.onDraw = [logo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(QStringLiteral("Simulação de Reajuste Salarial"), ctx.writer.pageWidth() / 2,
                           ctx.writer.sectionTop() + 2.95, Align::Center, FontSpec(QStringLiteral("Arial"), 14, true));
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
    // campo must be one of the field names of the row source built in GerarRelatorio(). cargo
    // marks the columns that the user can leave out.
    struct Col { const char* campo; const char* titulo; double x; double w; bool cargo; };
    // Columns under the header's rule (from 1.9 cm); a long text wraps in its column.
    const Col cols[] = {{"Sel", "OK", 1.9, 0.7, false},
                        {"Nome", "Nome", 2.6, 4.7, false},
                        {"Salario", "Salário", 7.4, 2.2, false},
                        {"Ultimo", "Ult. Reajuste", 9.7, 2.0, false},
                        {"Cargo", "Cargo Atual", 11.8, 2.9, true},
                        {"Plano", "Plano Atual", 14.8, 2.7, true},
                        {"Pct", "Reajuste %", 17.6, 1.6, false},
                        {"Novo", "Novo Salário", 19.3, 2.2, false},
                        {"Proximo", "Próximo Plano", 21.6, 2.7, true},
                        {"Valor", "Valor Reajuste", 24.4, 2.2, false},
                        {"Motivo", "Motivo", 26.7, 1.6, false}};
    ListBand& l = r.addList(&linhas);
    l.header.height = 0.6;
    // Without this the columns would be untitled from the second page on.
    l.header.repeatOnNewPage = true;
    l.header.rectangle(QRectF(1.8, 0, 26.7, 0.5), 0, Qt::black, QColor(225, 225, 225));
    Band& det = l.detail();
    det.height = 0.45;
    for (const Col& c : cols) {
        // Positions are fixed, so leaving these columns out leaves their space blank and does not
        // move the others.
        if (c.cargo && !cargos) continue;
        l.header.text(c.x, 0.08, QString::fromUtf8(c.titulo), cab);
        det.field(c.x, 0.05, QString::fromLatin1(c.campo), txt, Align::Left, c.w).wrap = true;
    }
    r.summary.height = 1.6;
    const QString antes = QStringLiteral("+ R$ ") + valor(folhaAbertura);
    // The new payroll is added up here from the two amounts received: 100000 plus a total of 5000
    // is printed as 105.000,00.
    const QString nova = QStringLiteral("R$ ") + valor(folhaAbertura + totalReajuste);
    r.summary.text(1.9, 0.3, QStringLiteral("Folha de Pagamento Anterior: ") + antes, cab);
    r.summary.text(1.9, 0.75, QStringLiteral("Total de Reajuste: R$ ") + valor(totalReajuste), cab);
    r.summary.text(1.9, 1.2, QStringLiteral("Nova Folha de Pagamento: ") + nova, cab);
    // Must come before takeDocument(), which hands over the finished pages. The bands and the row
    // source are in use until then.
    r.generate();
    return r.takeDocument();
}

// Prints the visible rows, selected or not; the first column marks the selected ones with "X". A
// current simulation is required, because the totals printed come from totais_.
bool TfrmReajusteSalarial::GerarRelatorio() {
    if (!exigeSimulacao()) return false;
    return ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao_);
        // The eleven field names and the eleven column numbers in the loop below go together by
        // position: "Salario" is third and so is column 4. Changing one list means changing the
        // other.
        report::MemoryRowSource linhas(QStringList{QStringLiteral("Sel"), QStringLiteral("Nome"), QStringLiteral("Salario"),
                                                   QStringLiteral("Ultimo"), QStringLiteral("Cargo"), QStringLiteral("Plano"),
                                                   QStringLiteral("Pct"), QStringLiteral("Novo"), QStringLiteral("Proximo"),
                                                   QStringLiteral("Valor"), QStringLiteral("Motivo")});
        for (int i : visiveis_) {
            const LinhaReajusteColetivo& l = dmReajuste->linhas[size_t(i)];
            QVariantList v;
            for (int col : {0, 1, 4, 6, 8, 9, 10, 11, 12, 13, 14}) v << texto(l, col, dmReajuste->hoje);
            linhas.addRow(v);
        }
        // The document goes into a member and not into a local variable, so it outlives this call.
        doc = relatorioSimulacaoReajuste(linhas, ckExibirCargo->isChecked(), folhaAbertura_, totais_.totalReajuste, logo);
        report::showPreview(doc, this, QStringLiteral("Simulação de Reajuste"));
    });
}

// Exports the visible rows as text. No simulation is needed: without one the simulated columns are
// simply empty.
void TfrmReajusteSalarial::ExportarExcel() {
    ui::executa([&] {
        QList<excel::GridColumn> colunas;
        // Starts at 1 because the selection column is not exported. The names C1 to C14 are those
        // that tabelaDeTextos() gives its columns, so grid column 4 is C4 on both sides.
        for (int c = 1; c < int(kTitulos.size()); ++c) colunas.append({QStringLiteral("C%1").arg(c), kTitulos[c], true});
        std::vector<QStringList> linhas;
        for (int i : visiveis_) {
            const LinhaReajusteColetivo& l = dmReajuste->linhas[size_t(i)];
            QStringList t;
            for (int c = 1; c < int(kTitulos.size()); ++c) t << texto(l, c, dmReajuste->hoje);
            linhas.push_back(t);
        }
        // The count leaves out the selection column and so equals the number of texts in each row.
        // The table belongs to cds, which stays in scope until the export has finished reading it.
        const auto cds = dmReajuste->tabelaDeTextos(int(kTitulos.size()) - 1, linhas);
        ExportarGridParaExcel(colunas, cds.get());
    });
}

} // namespace talvane

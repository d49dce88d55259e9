/*
 * Presents the benefit register as a window with a tab of types, a tab with the current type's
 * benefits and a side panel of survey results. Actions call the methods here, which move text from
 * an open cell editor into the record, do the dataset work inside ui::executa and then refresh
 * labels and actions. Posting a row and applying it to the database are separate steps: gravaTipos
 * and gravaBeneficios do both, and gravaTipos applies pending benefits too. Moving to another type
 * or tab can also save, and can be refused. The flags convertendo_ and relendoTipos_ suspend one
 * of these reactions for a while and have to be reset afterwards.
 */
#include "payroll/beneficio/ufrmBeneficio.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/exclusao.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "payroll/beneficio/beneficio.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/beneficio/ufrmBeneficioExportar.h"
#include "payroll/beneficio/ufrmBeneficioVariavel.h"
#include "payroll/planosaude/ufrmPlanoSaude.h"
#include "payroll/pecas.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using data::ClientDataSet;
using data::DataSetState;

namespace {

using payroll::kAtencao;
const QString kBeneficioID = QStringLiteral("BeneficioID");

QToolButton* botaoAcao(QAction* a, const QString& nome, QWidget* pai) {
    QToolButton* b = ui::actionButton(a, nome, pai);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

ui::DBGrid* grade(QWidget* pai, const QString& nome, data::DataSource* fonte) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setRowSelect(false);          // names and amounts are typed in the list
    // Deletion is left to the commands, because they check for benefits or employees that depend
    // on the row before asking the user.
    g->setDeleteKeyEnabled(false);
    g->setConfirmDelete(false);
    // The lists keep the order given by their queries.
    g->setSortOnTitleClick(false);
    return g;
}

} // namespace

// Builds the window in a fixed order: data module, actions, controls, event handlers and finally
// the data. The handlers must be in place before abre, since opening the datasets already relies
// on them to filter the benefits and fill the labels.
TfrmBeneficio::TfrmBeneficio(Sessao& sessao, QWidget* AOwner, bool Admin_, const QString& Edicao)
    : ui::TfrmBase(sessao, AOwner), Admin(Admin_) {
    setObjectName(QStringLiteral("frmBeneficio"));
    setWindowTitle(QStringLiteral("Cadastro de Benefícios"));
    // Standard types may be edited only when the edition is "A"; company mode does not look at the
    // edition. The exception leaves the constructor before the data module exists, so nothing has
    // been opened, and the code creating the window must expect data::Abort.
    if (Admin && Edicao != QLatin1String("A")) {
        ui::messages().show(kAtencao,
                            QStringLiteral("Os tipos de benefício padrão são mantidos somente na edição do administrador."),
                            ui::Icon::Information);
        throw data::Abort();
    }
    dmCadastroBeneficio = new TdmCadastroBeneficio(sessao, Admin, this);
    cdsBeneficioTipo = dmCadastroBeneficio->cdsBeneficioTipo;
    cdsBeneficio = dmCadastroBeneficio->cdsBeneficio;
    dtsBeneficioTipo = new data::DataSource(cdsBeneficioTipo, this);
    dtsBeneficioTipo->setObjectName(QStringLiteral("dtsBeneficioTipo"));
    dtsBeneficio = new data::DataSource(cdsBeneficio, this);
    dtsBeneficio->setObjectName(QStringLiteral("dtsBeneficio"));

    // Commands.
    actNovoTipo = ui::makeAction(this, QStringLiteral("actNovoTipo"), QStringLiteral("&Novo"),
                                 QStringLiteral("Novo Tipo de Benefício"), access::Tag::Inclui);
    actSalvarTipo = ui::makeAction(this, QStringLiteral("actSalvarTipo"), QStringLiteral("&Salvar"),
                                   QStringLiteral("Salvar Tipo de Benefício"), access::Tag::Salva);
    actCancelarTipo = ui::makeAction(this, QStringLiteral("actCancelarTipo"), QStringLiteral("&Cancelar"),
                                     QStringLiteral("Cancelar Edição do Tipo de Benefício"), access::Tag::Cancela);
    actExcluirTipo = ui::makeAction(this, QStringLiteral("actExcluirTipo"), QStringLiteral("&Excluir"),
                                    QStringLiteral("Excluir Tipo de Benefício"), access::Tag::ExcluiImportaExporta);
    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"), QStringLiteral("Novo Benefício"),
                             access::Tag::Inclui);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"),
                               QStringLiteral("Salvar Benefício"), access::Tag::Salva);
    actCancelar = ui::makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancelar Edição do Benefício"), access::Tag::Cancela);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"),
                                QStringLiteral("Excluir Benefício"), access::Tag::ExcluiImportaExporta);
    actAgregar = ui::makeAction(this, QStringLiteral("actAgregar"), QStringLiteral("Agregar ao Salário"),
                                QStringLiteral("Agregar ao Salário"), access::Tag::Outra);
    actBeneficioVariavel = ui::makeAction(this, QStringLiteral("actBeneficioVariavel"),
                                          QStringLiteral("Benefício Varíavel por Mês"),
                                          QStringLiteral("Benefício Varíavel por Mês"), access::Tag::Salva);
    actPlanoSaude = ui::makeAction(this, QStringLiteral("actPlanoSaude"), QStringLiteral("Configurar Plano Saúde"),
                                   QStringLiteral("Configurar Plano Saúde"), access::Tag::Salva);
    actConsultarPesquisa = ui::makeAction(this, QStringLiteral("actConsultarPesquisa"), QStringLiteral("Consultar Pesquisa"),
                                          QStringLiteral("Consultar Pesquisa"), access::Tag::Nenhuma);
    actConsultarPesquisa->setCheckable(true);
    actExportar = ui::makeAction(this, QStringLiteral("actExportar"), QStringLiteral("E&xportar"),
                                 QStringLiteral("Exportar Tipos de Benefício para uma Empresa"),
                                 access::Tag::ExcluiImportaExporta);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QString(),
                               access::Tag::Nenhuma);
    for (QAction* a : {actNovoTipo, actSalvarTipo, actCancelarTipo, actExcluirTipo, actNovo, actSalvar, actCancelar, actExcluir,
                       actAgregar, actBeneficioVariavel, actPlanoSaude, actConsultarPesquisa, actExportar, actFechar})
        addAction(a);
    ui::aoAcionar(actNovoTipo, [this] { NovoTipo(); });
    ui::aoAcionar(actSalvarTipo, [this] { SalvarTipo(); });
    ui::aoAcionar(actCancelarTipo, [this] { CancelarTipo(); });
    ui::aoAcionar(actExcluirTipo, [this] { ExcluirTipo(); });
    ui::aoAcionar(actNovo, [this] { Novo(); });
    ui::aoAcionar(actSalvar, [this] { Salvar(); });
    ui::aoAcionar(actCancelar, [this] { Cancelar(); });
    ui::aoAcionar(actExcluir, [this] { Excluir(); });
    ui::aoAcionar(actAgregar, [this] { AgregarSalario(); });
    ui::aoAcionar(actBeneficioVariavel, [this] { ConfigurarBeneficioVariavel(); });
    ui::aoAcionar(actPlanoSaude, [this] { ConfigurarPlanoSaude(); });
    ui::aoAcionar(actConsultarPesquisa, [this] { ConsultarPesquisa(); });
    ui::aoAcionar(actExportar, [this] { Exportar(); });
    ui::aoAcionar(actFechar, [this] { close(); });

    // "Tipo" tab.
    pgcBeneficio = new QTabWidget(this);
    pgcBeneficio->setObjectName(QStringLiteral("pgcBeneficio"));
    tabTipo = new QWidget(pgcBeneficio);
    tabTipo->setObjectName(QStringLiteral("tabTipo"));
    {
        auto* l = new QVBoxLayout(tabTipo);
        auto* barra = new QHBoxLayout;
        barra->addWidget(botaoAcao(actNovoTipo, QStringLiteral("spdNovoTipo"), tabTipo));
        barra->addWidget(botaoAcao(actSalvarTipo, QStringLiteral("spdSalvarTipo"), tabTipo));
        barra->addWidget(botaoAcao(actCancelarTipo, QStringLiteral("spdCancelarTipo"), tabTipo));
        barra->addWidget(botaoAcao(actExcluirTipo, QStringLiteral("spdExcluirTipo"), tabTipo));
        barra->addStretch(1);
        l->addLayout(barra);
        dbgTipo = grade(tabTipo, QStringLiteral("dbgTipo"), dtsBeneficioTipo);
        QList<ui::GridColumn> colunas{{QStringLiteral("Titulo"), QStringLiteral("Título"), 360}};
        // In standard mode the benefits are not opened and the count would stay at 0, so the
        // column is left out.
        if (!Admin) colunas.append({QStringLiteral("QtdBeneficios"), QStringLiteral("Qtd. Benefícios"), 110});
        dbgTipo->setColumns(colunas);
        dbgTipo->horizontalHeader()->setStretchLastSection(true);
        l->addWidget(dbgTipo, 1);
        lblObsTipo = ui::rotulo(tabTipo, QString(), QStringLiteral("lblObsTipo"));
        l->addWidget(lblObsTipo);
        mmoObsTipo = ui::campoMemo(tabTipo, QStringLiteral("mmoObsTipo"), dtsBeneficioTipo, QStringLiteral("Obs"), 90);
        l->addWidget(mmoObsTipo);
    }
    pgcBeneficio->addTab(tabTipo, QStringLiteral("Tipo"));

    // "Benefícios" tab.
    tabBeneficio = new QWidget(pgcBeneficio);
    tabBeneficio->setObjectName(QStringLiteral("tabBeneficio"));
    // The type's benefits: their commands answer their access keys from within the tab.
    ui::comandosDeDetalhe(tabBeneficio, tabBeneficio);
    {
        auto* l = new QVBoxLayout(tabBeneficio);
        lblTituloBeneficio = ui::rotulo(tabBeneficio, QString(), QStringLiteral("lblTituloBeneficio"));
        QFont f = lblTituloBeneficio->font();
        f.setBold(true);
        lblTituloBeneficio->setFont(f);
        l->addWidget(lblTituloBeneficio);
        auto* barra = new QHBoxLayout;
        barra->addWidget(botaoAcao(actNovo, QStringLiteral("spdNovo"), tabBeneficio));
        barra->addWidget(botaoAcao(actSalvar, QStringLiteral("spdSalvar"), tabBeneficio));
        barra->addWidget(botaoAcao(actCancelar, QStringLiteral("spdCancelar"), tabBeneficio));
        barra->addWidget(botaoAcao(actExcluir, QStringLiteral("spdExcluir"), tabBeneficio));
        barra->addSpacing(12);
        barra->addWidget(botaoAcao(actAgregar, QStringLiteral("spdAgregar"), tabBeneficio));
        barra->addWidget(botaoAcao(actBeneficioVariavel, QStringLiteral("spdBeneficioVariavel"), tabBeneficio));
        barra->addWidget(botaoAcao(actPlanoSaude, QStringLiteral("spdPlanoSaude"), tabBeneficio));
        barra->addStretch(1);
        l->addLayout(barra);
        dbgBeneficio = grade(tabBeneficio, QStringLiteral("dbgBeneficio"), dtsBeneficio);
        // The drop-down offers the same two values that verificaBeneficioSimples accepts, so both
        // places must change together if a kind of value is added.
        const QStringList tipos{payroll::kTipoValorMensal, payroll::kTipoValorDiario};
        dbgBeneficio->setColumns({{QStringLiteral("calcBeneficioVariavel"), QStringLiteral("Benefício Varíavel"), 118},
                                  {QStringLiteral("calcPlanoSaude"), QStringLiteral("Plano de Saúde"), 100},
                                  {QStringLiteral("AgregarSalario"), QStringLiteral("Agregar ao Salário?"), 125},
                                  {QStringLiteral("Nome"), QStringLiteral("Nome"), 200},
                                  {QStringLiteral("CustoEmpresa"), QStringLiteral("Custo p/ Empresa"), 110},
                                  {QStringLiteral("Desconto"), QStringLiteral("Desconto (%)"), 90},
                                  {QStringLiteral("ValorDesconto"), QStringLiteral("Valor do Desconto (R$)"), 140},
                                  {QStringLiteral("TipoValor"), QStringLiteral("Tipo do Valor"), 90, true, tipos}});
        // The columns a health plan or a variable benefit does not use, greyed, in white.
        dbgBeneficio->setCellStyle([this](const QModelIndex& i) {
            ui::CellStyle e;
            // Evaluated for the cells being painted, so it depends on cached data only. An invalid
            // colour leaves the cell with its normal look.
            e.background = corCelulaBeneficio(i);
            if (e.background.isValid()) e.text = Qt::white;
            return e;
        });
        l->addWidget(dbgBeneficio, 1);
        auto* legenda = new QHBoxLayout;
        auto* cor = ui::rotulo(tabBeneficio, QString(), QStringLiteral("shpColunaDesativada"));
        cor->setFixedSize(14, 14);
        cor->setStyleSheet(QStringLiteral("background-color: #093CB3; border: 1px solid #555;"));
        legenda->addWidget(cor);
        legenda->addWidget(ui::rotulo(tabBeneficio, QStringLiteral("Coluna desativada"), QStringLiteral("lblColunaDesativada")));
        legenda->addSpacing(16);
        legenda->addWidget(ui::rotulo(tabBeneficio, QStringLiteral("É possível preencher somente o Desconto (%) ou Valor do Desconto (R$)"),
                                      QStringLiteral("lblNotaDesconto")));
        legenda->addStretch(1);
        l->addLayout(legenda);
        lblObsBeneficio = ui::rotulo(tabBeneficio, QString(), QStringLiteral("lblObsBeneficio"));
        l->addWidget(lblObsBeneficio);
        mmoObsBeneficio = ui::campoMemo(tabBeneficio, QStringLiteral("mmoObsBeneficio"), dtsBeneficio, QStringLiteral("Obs"), 90);
        l->addWidget(mmoObsBeneficio);
    }
    pgcBeneficio->addTab(tabBeneficio, QStringLiteral("Benefícios"));

    // The survey's side panel.
    pnlPesquisa = new QGroupBox(QStringLiteral("Resultado da Pesquisa"), this);
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    {
        auto* g = new QGridLayout(pnlPesquisa);
        auto* plano = ui::rotulo(pnlPesquisa, QStringLiteral("Plano cargos e salários"), QStringLiteral("lblPlanoCargos"));
        QFont f = plano->font();
        f.setBold(true);
        plano->setFont(f);
        g->addWidget(plano, 0, 0, 1, 2);
        QLabel* interesse = ui::rotulo(pnlPesquisa, QStringLiteral("Empresas com interesse em implantar"), QStringLiteral("lblInteresse"));
        interesse->setWordWrap(true);
        g->addWidget(interesse, 1, 0);
        lblPercentualInteresse = ui::rotulo(pnlPesquisa, QString(), QStringLiteral("lblPercentualInteresse"));
        g->addWidget(lblPercentualInteresse, 1, 1, Qt::AlignRight);
        auto* titulo = ui::rotulo(pnlPesquisa, QStringLiteral("Benefícios"), QStringLiteral("lblBeneficiosPesquisa"));
        titulo->setFont(f);
        g->addWidget(titulo, 2, 0, 1, 2);
        // One pair of labels for each survey benefit, left empty until ConsultarPesquisa fills
        // them. Rows 0 to 2 of the layout hold the headings and the interest figure, so the pairs
        // take rows 3 to 14 and row 15 absorbs the spare height. A longer survey list would need
        // both this limit and the stretch row changed.
        for (int i = 0; i < 12; ++i) {
            lblBeneficioPesquisa << ui::rotulo(pnlPesquisa, QString(), QStringLiteral("lblBeneficio%1").arg(i + 1));
            lblPercentualPesquisa << ui::rotulo(pnlPesquisa, QString(), QStringLiteral("lblPercentual%1").arg(i + 1));
            g->addWidget(lblBeneficioPesquisa.last(), 3 + i, 0);
            g->addWidget(lblPercentualPesquisa.last(), 3 + i, 1, Qt::AlignRight);
        }
        g->setRowStretch(15, 1);
    }
    pnlPesquisa->setVisible(false);
    // ConsultarPesquisa derives from this value how much the window grows and shrinks, so both
    // directions stay equal only while it is constant.
    pnlPesquisa->setMinimumWidth(300);

    auto* meio = new QHBoxLayout;
    meio->addWidget(pgcBeneficio, 1);
    meio->addWidget(pnlPesquisa);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(meio, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(botaoAcao(actConsultarPesquisa, QStringLiteral("spdConsultarPesquisa"), this));
    rodape->addWidget(botaoAcao(actExportar, QStringLiteral("spdExportar"), this));
    rodape->addStretch(1);
    rodape->addWidget(botaoAcao(actFechar, QStringLiteral("spdFechar"), this));
    raiz->addLayout(rodape);

    // Types.
    // The module's rules refuse through here.
    dmCadastroBeneficio->aoRecusar = [this](const data::Recusa& r) {
        // The field name alone tells which list was refused: Titulo belongs to the types, and the
        // other fields named by the rules belong to the benefits.
        if (r.campo == QLatin1String("Titulo")) recusa(r.texto, dbgTipo, r.campo, tabTipo);
        else recusa(r.texto, dbgBeneficio, r.campo, tabBeneficio);
    };
    // The module asks at each post, so changing the flag switches the benefit checks off and on
    // immediately.
    dmCadastroBeneficio->emConversao = [this] { return convertendo_; };
    // Leaving a type saves the benefit being edited and applies the benefit changes.
    cdsBeneficioTipo->beforeScroll.liga(this, [this](ClientDataSet&) {
        // While relendoTipos_ is set the movement comes from reading the types again, not from the
        // user leaving a type, so nothing is saved for it.
        if (Admin || !cdsBeneficio->active() || relendoTipos_) return;
        // Post comes before the test of pending changes, because a row still being edited may not
        // be among them yet.
        if (cdsBeneficio->isEditing()) cdsBeneficio->post();
        if (aplicarBeneficios_ || cdsBeneficio->changeCount() > 0) {
            // The exception stops the move, so the type whose benefits could not be written stays
            // current and the user can correct them.
            if (!aplicaBeneficios()) throw data::Abort();
        }
    });
    cdsBeneficioTipo->afterScroll.liga(this, [this](ClientDataSet&) {
        // Done after the move, because the filter takes the key of the type that is now current.
        dmCadastroBeneficio->filtraBeneficios();
        atualizaRotulos();
    });
    cdsBeneficioTipo->afterCancel.liga(this, [this](ClientDataSet&) { inserindoTipo_ = false; });

    // Benefits.
    // A new benefit (its defaults are the module's) is applied with the type.
    cdsBeneficio->afterInsert.liga(this, [this](ClientDataSet&) { aplicarBeneficios_ = true; });
    cdsBeneficio->afterScroll.liga(this, [this](ClientDataSet&) { atualizaRotulos(); });
    // Rows the database rejects while changes are applied go to the same error dialog for both
    // lists.
    for (ClientDataSet* ds : {cdsBeneficioTipo, cdsBeneficio})
        ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    for (data::DataSource* s : {dtsBeneficioTipo, dtsBeneficio}) {
        connect(s, &data::DataSource::stateChanged, this, &TfrmBeneficio::atualizaAcoes);
        connect(s, &data::DataSource::dataReset, this, &TfrmBeneficio::atualizaAcoes);
        connect(s, &data::DataSource::recordChanged, this, &TfrmBeneficio::atualizaRotulos);
    }
    ui::aoDuploCliqueRegistro(dbgTipo, access::Tag::Nenhuma, [this] {
        // Only asks for the tab; mudaAba still runs and can send the user back if the type cannot
        // be saved.
        if (!Admin && cdsBeneficioTipo->active() && !cdsBeneficioTipo->isEmpty()) mostraAba(tabBeneficio);
    });
    ui::aoMudarAba(pgcBeneficio, [this](int i) { mudaAba(i); });

    abre();
    resize(1050, 620);
}

TfrmBeneficio::~TfrmBeneficio() {
    // The datasets belong to the data module, a child object that is destroyed after this body has
    // run. Removing the handlers keeps late dataset events from calling into a window whose
    // members are already gone.
    if (cdsBeneficioTipo) cdsBeneficioTipo->clearEventHandlers();
    if (cdsBeneficio) cdsBeneficio->clearEventHandlers();
}

// ---- opening, tabs and labels ---------------------------------------------------------------------

void TfrmBeneficio::abre() {
    inserindoTipo_ = aplicarBeneficios_ = false;
    ui::executa([this] { dmCadastroBeneficio->abre(); }, ui::Ampulheta::Sim);
    actExportar->setVisible(Admin);
    // The page is hidden rather than removed, so tabBeneficio and the tab indexes remain valid for
    // the code that compares them.
    if (Admin) pgcBeneficio->setTabVisible(pgcBeneficio->indexOf(tabBeneficio), false);
    mostraAba(tabTipo);
    atualizaRotulos();
    atualizaAcoes();
}

// Standard mode edits rows of no company: the company's access rights do not apply there.
void TfrmBeneficio::aplicaDireitos() {
    if (!Admin) ui::TfrmBase::aplicaDireitos();
    // The access rights can change which actions are withheld, and atualizaAcoes reads that mark,
    // so the enabled states are worked out again.
    atualizaAcoes();
}

// The change of page leads to mudaAba, which may save records or return to the previous tab. A
// caller that depends on the new tab has to check which one is in front afterwards, as Novo does.
void TfrmBeneficio::mostraAba(QWidget* aba) { pgcBeneficio->setCurrentWidget(aba); }

// Runs when the page has already changed. abaAtual_ still holds the tab being left, which tells
// the direction of the move and where to return on a refusal. It is updated at the end only, so a
// refused change leaves it as it was.
void TfrmBeneficio::mudaAba(int indice) {
    QWidget* nova = pgcBeneficio->widget(indice);
    const auto volta = [this] {
        // With signals blocked, going back does not enter mudaAba again and start a second save.
        const QSignalBlocker b(pgcBeneficio);
        pgcBeneficio->setCurrentIndex(abaAtual_);
    };
    if (nova == tabBeneficio && pgcBeneficio->widget(abaAtual_) == tabTipo) {
        // No benefits without a saved type.
        if (!cdsBeneficioTipo->active() || cdsBeneficioTipo->isEmpty()) return volta();
        confirmaCelulas();
        // A new type must receive its database key before its benefits are shown, because each new
        // benefit copies that key.
        if (cdsBeneficioTipo->isEditing() && !gravaTipos()) return volta();
        dmCadastroBeneficio->filtraBeneficios();
    } else if (nova == tabTipo && pgcBeneficio->widget(abaAtual_) == tabBeneficio) {
        // A benefit being typed is saved on the way back to the types; refused, it stays in front.
        confirmaCelulas();
        if (!Admin && cdsBeneficio->isEditing() && !gravaBeneficios()) return volta();
        ui::executa([this] {
            // The recount comes before the types are read again, so that QtdBeneficios is
            // calculated from the new numbers.
            dmCadastroBeneficio->recontaBeneficios();
            // Reading the types again stays on the type: no benefit is saved for it.
            const QScopedValueRollback<bool> relendo(relendoTipos_, true);
            // The list is read again only when it has no pending change and no open edit, so a
            // deletion waiting to be applied is not put at risk.
            if (cdsBeneficioTipo->changeCount() == 0 && !cdsBeneficioTipo->isEditing()) cdsBeneficioTipo->refresh();
        });
    }
    // A refusal on the way may have shown another tab.
    abaAtual_ = pgcBeneficio->currentIndex();
    atualizaRotulos();
    atualizaAcoes();
}

void TfrmBeneficio::atualizaRotulos() {
    // With a closed or empty list no field is read and the name in the label is left blank.
    const bool tipo = cdsBeneficioTipo->active() && !cdsBeneficioTipo->isEmpty();
    const QString titulo = tipo ? cdsBeneficioTipo->fieldByName(QStringLiteral("Titulo")).asString() : QString();
    lblObsTipo->setText(QStringLiteral("  Observação do tipo ") + titulo + QLatin1Char(':'));
    lblTituloBeneficio->setText(titulo);
    const bool beneficio = cdsBeneficio->active() && !cdsBeneficio->isEmpty();
    const QString nome = beneficio ? cdsBeneficio->fieldByName(QStringLiteral("Nome")).asString() : QString();
    // The name is typed by the user and is shown literally, so angle brackets in it are not
    // interpreted as formatting.
    lblObsBeneficio->setTextFormat(Qt::PlainText);
    lblObsBeneficio->setText(QStringLiteral("  Observação do benefício ") + nome + QLatin1Char(':'));
    atualizaAgregar();
}

void TfrmBeneficio::atualizaAgregar() {
    // The flag is read from the current benefit; without one the command is labelled as if the
    // flag were off. The caption names what the next click will do, not the present state.
    const bool agregado = cdsBeneficio->active() && !cdsBeneficio->isEmpty() &&
                          cdsBeneficio->fieldByName(QStringLiteral("AgregarSalario")).asBoolean();
    const QString dica = agregado ? QStringLiteral("Desagregar ao salário") : QStringLiteral("Agregar ao salário");
    actAgregar->setToolTip(dica);
    actAgregar->setStatusTip(dica);
    actAgregar->setText(agregado ? QStringLiteral("Desagregar ao Salário") : QStringLiteral("Agregar ao Salário"));
}

void TfrmBeneficio::atualizaAcoes() {
    // Commands withheld by access control stay off.
    const auto liga = [](QAction* a, bool on) { a->setEnabled(!access::retido(a) && on); };
    // The enabled states are derived from the datasets on each call instead of being tracked, so
    // this can be called after any step and in any order.
    const bool tipos = cdsBeneficioTipo->active();
    const bool editandoTipo = tipos && cdsBeneficioTipo->isEditing();
    liga(actNovoTipo, tipos && !cdsBeneficioTipo->readOnly());
    liga(actSalvarTipo, editandoTipo);
    liga(actCancelarTipo, editandoTipo);
    liga(actExcluirTipo, tipos && !cdsBeneficioTipo->isEmpty() && !cdsBeneficioTipo->readOnly());
    // Benefit commands require a current type, since a benefit cannot be created without one.
    const bool beneficios = !Admin && cdsBeneficio->active() && tipos && !cdsBeneficioTipo->isEmpty();
    const bool editando = beneficios && cdsBeneficio->isEditing();
    const bool gravavel = beneficios && !cdsBeneficio->readOnly();
    liga(actNovo, gravavel);
    liga(actSalvar, editando);
    liga(actCancelar, editando);
    liga(actExcluir, gravavel && !cdsBeneficio->isEmpty());
    liga(actAgregar, gravavel && !cdsBeneficio->isEmpty());
    // The two conversions stay enabled on an empty list, and converte then answers with a message
    // asking for a benefit to be selected.
    liga(actBeneficioVariavel, gravavel);
    liga(actPlanoSaude, gravavel);
    liga(actExportar, Admin);
}

void TfrmBeneficio::focaCampo(ui::DBGrid* g, const QString& campo) {
    const int coluna = g->columnOfField(campo);
    const int linha = g->dataModel()->currentRow();
    g->setFocus();
    // Without such a column in the grid or without a current record there is no cell to select, so
    // only the grid receives the focus.
    if (coluna < 0 || linha < 0) return;
    g->setCurrentIndex(g->model()->index(linha, coluna));
}

// Values still in a cell editor go to the record first (the command buttons
// do not take the focus away from the editor).
void TfrmBeneficio::confirmaCelulas() {
    for (ui::DBGrid* g : {dbgTipo, dbgBeneficio}) {
        if (!g->isEditingCell()) continue;
        for (QWidget* editor : g->viewport()->findChildren<QWidget*>()) {
            // The cell editor is the visible direct child of the viewport. The search also returns
            // nested widgets, such as parts inside an editor, and those must not be committed on
            // their own.
            if (!editor->isVisible() || editor->parentWidget() != g->viewport()) continue;
            // The value is committed before the editor is closed, otherwise the typed text would
            // be lost. NoHint keeps the grid from opening an editor in another cell. The record
            // itself stays unposted; that is left to the caller.
            Q_EMIT g->itemDelegate()->commitData(editor);
            Q_EMIT g->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
            break;
        }
    }
}

// The result is false in all cases, so a caller can refuse and return in one statement. Called
// with the text alone, it shows the message without changing tab or focus.
bool TfrmBeneficio::recusa(const QString& texto, ui::DBGrid* g, const QString& campo, QWidget* aba) {
    // The tab is brought forward first, because a grid on a hidden page could not take the focus
    // once the message is closed.
    if (aba) mostraAba(aba);
    ui::messages().show(kAtencao, texto, ui::Icon::Information);
    if (g && !campo.isEmpty()) focaCampo(g, campo);
    return false;
}

QColor TfrmBeneficio::corCelulaBeneficio(const QModelIndex& indice) const {
    if (!indice.isValid() || !cdsBeneficio->active()) return QColor();
    const data::Field* f = dbgBeneficio->fieldAt(indice.column());
    if (!f) return QColor();
    const QString nome = f->fieldName();
    // These are the three amounts that verificaBeneficio clears for a health plan or variable
    // benefit, so the two lists of names must stay the same.
    if (nome.compare(QLatin1String("CustoEmpresa"), Qt::CaseInsensitive) != 0 &&
        nome.compare(QLatin1String("Desconto"), Qt::CaseInsensitive) != 0 &&
        nome.compare(QLatin1String("ValorDesconto"), Qt::CaseInsensitive) != 0)
        return QColor();
    // The id is taken from the row being painted, not from the current record, since the visible
    // rows belong to different benefits.
    const int id = cdsBeneficio->valueAt(indice.row(), cdsBeneficio->fieldByName(kBeneficioID).index()).toInt();
    return dmCadastroBeneficio->planoSaude(id) || dmCadastroBeneficio->variavel(id) ? corColunaDesativada() : QColor();
}

// ---- the checks of a benefit ------------------------------------------------------------------------

// ---- types ----------------------------------------------------------------------------------------

bool TfrmBeneficio::gravaTipos() {
    // Saves in a fixed sequence: the benefit being typed, the types, the pending benefits, then a
    // new reading of both lists and a return to the same type. It stops at the first step that
    // fails, and only a complete run clears inserindoTipo_.
    confirmaCelulas();
    // Saving the types reads the benefits again: a benefit being typed is saved first.
    if (!Admin && cdsBeneficio->active() && cdsBeneficio->isEditing() && !gravaBeneficios()) return false;
    const bool ok = ui::executa([this] {
        if (cdsBeneficioTipo->isEditing()) cdsBeneficioTipo->post();
        // Nothing to write counts as success and skips the new reading of the lists.
        if (cdsBeneficioTipo->changeCount() == 0) return true;
        ui::WaitCursor espera;
        // A new type gets the key its insert generated and is found again by it.
        if (cdsBeneficioTipo->applyUpdates(-1) > 0 || cdsBeneficioTipo->changeCount() > 0) return false;
        // The key is noted before the refresh, which may leave another record current.
        const QVariant chave =
            cdsBeneficioTipo->isEmpty() ? QVariant() : cdsBeneficioTipo->fieldValue(QStringLiteral("BeneficioTipoID"));
        if (!Admin) {
            // Pending benefit changes have to be written before the benefits are opened again, or
            // the new reading would replace them.
            if (!aplicaBeneficios()) return false;
            // Opening also recounts the benefits through afterOpen, in time for the refresh of the
            // types below.
            dmCadastroBeneficio->abreBeneficios();
        }
        cdsBeneficioTipo->refresh();
        if (!chave.isNull()) cdsBeneficioTipo->locate(QStringLiteral("BeneficioTipoID"), chave);
        return true;
    });
    if (ok) inserindoTipo_ = false;
    atualizaRotulos();
    atualizaAcoes();
    return ok;
}

bool TfrmBeneficio::NovoTipo() {
    confirmaCelulas();
    // A type that cannot be saved stays in editing, and no new one is started.
    if (cdsBeneficioTipo->isEditing() && !gravaTipos()) return false;
    mostraAba(tabTipo);
    // Appending leaves the current type, so beforeScroll may first save its benefits; if that
    // fails, the new type is not created.
    if (!ui::executa([this] { cdsBeneficioTipo->append(); })) return false;
    inserindoTipo_ = true;
    focaCampo(dbgTipo, QStringLiteral("Titulo"));
    // Opens the editor on the title at once, since a type cannot be posted without one.
    dbgTipo->edit(dbgTipo->currentIndex());
    atualizaAcoes();
    return true;
}

bool TfrmBeneficio::SalvarTipo() {
    if (!cdsBeneficioTipo->active()) return false;
    confirmaCelulas();
    // A call with nothing to save is reported as success, not as a failure.
    if (!cdsBeneficioTipo->isEditing() && cdsBeneficioTipo->changeCount() == 0) return true;
    return gravaTipos();
}

bool TfrmBeneficio::CancelarTipo() {
    // The open editor is closed first, so it cannot write its text into the record after the
    // cancellation; the text is discarded along with the other edits.
    confirmaCelulas();
    if (!cdsBeneficioTipo->active() || !cdsBeneficioTipo->isEditing()) return false;
    cdsBeneficioTipo->cancel();
    inserindoTipo_ = false;
    atualizaRotulos();
    atualizaAcoes();
    return true;
}

// Removes the current type unless benefits depend on it, checking both the cached list and the
// database before the user is asked. The deletion is only recorded here; gravaTipos writes it
// later.
bool TfrmBeneficio::ExcluirTipo() {
    confirmaCelulas();
    if (!cdsBeneficioTipo->active() || cdsBeneficioTipo->isEmpty()) return false;
    // A new type, never written, is asked about too and then dropped.
    const bool novo = cdsBeneficioTipo->state() == DataSetState::Insert;
    const int id = cdsBeneficioTipo->fieldByName(QStringLiteral("BeneficioTipoID")).asInteger();
    // The cached and the stored benefits are added together, so one that is not yet written and
    // one that only the database knows both prevent the deletion. Saved benefits count twice, 2 of
    // them giving 4, which is harmless because only a sum above zero matters.
    qint64 beneficios = novo ? 0 : dmCadastroBeneficio->qtdBeneficios(id);
    if (!novo && !ui::executa([&] { beneficios += dmCadastroBeneficio->beneficiosDoTipo(id); })) return false;
    // Its benefits (and the employees holding them) would lose their type.
    if (beneficios > 0)
        return recusa(QStringLiteral("Impossível excluir o tipo de benefício, pois existem benefícios cadastrados nele."));
    // Applied with the next application of the types (save of a type, export or closing).
    bool excluido = false;
    const bool ok = ui::executa([this, &excluido] {
        excluido = ui::excluiRegistro(
            *cdsBeneficioTipo,
            {.pergunta = ui::pergunta(ui::textoExclusao(QStringLiteral("o tipo de benefício selecionado")))});
    });
    // The steps ran without error but the user declined, so the method reports that nothing was
    // deleted.
    if (ok && !excluido) return false;
    if (novo) inserindoTipo_ = false;
    mostraAba(tabTipo);
    atualizaRotulos();
    atualizaAcoes();
    return ok;
}

// ---- benefits -------------------------------------------------------------------------------------

bool TfrmBeneficio::aplicaBeneficios() {
    // Having no open benefits counts as success, so callers need no special case for standard
    // mode. This method applies changes but does not post, so a row in editing must be posted by
    // the caller first.
    if (Admin || !cdsBeneficio->active()) return true;
    if (cdsBeneficio->changeCount() > 0) {
        ui::WaitCursor espera;
        // On failure the changes stay in the list and aplicarBeneficios_ keeps its value, so the
        // next move between types tries again.
        if (cdsBeneficio->applyUpdates(-1) > 0 || cdsBeneficio->changeCount() > 0) return false;
        // The benefit saved (a new one with the key its insert generated) stays current.
        const QVariant chave = cdsBeneficio->isEmpty() ? QVariant() : cdsBeneficio->fieldValue(kBeneficioID);
        cdsBeneficio->refresh();
        // A benefit that no longer exists after the refresh is simply not found, and the current
        // record stays where the refresh put it.
        if (!chave.isNull()) cdsBeneficio->locate(kBeneficioID, chave);
        // Deleted benefits take their price lines and months with them.
        dmCadastroBeneficio->beneficios().refreshPS();
        dmCadastroBeneficio->beneficios().refreshBV();
    }
    aplicarBeneficios_ = false;
    // The rows may have been read again above, so the counts are rebuilt from them.
    dmCadastroBeneficio->recontaBeneficios();
    return true;
}

bool TfrmBeneficio::gravaBeneficios() {
    confirmaCelulas();
    const bool ok = ui::executa([this] {
        // Posting runs the module's rules for the benefit; only an accepted row goes on to the
        // database.
        if (cdsBeneficio->isEditing()) cdsBeneficio->post();
        return aplicaBeneficios();
    });
    atualizaRotulos();
    atualizaAcoes();
    return ok;
}

bool TfrmBeneficio::Novo() {
    if (Admin || !cdsBeneficioTipo->active() || cdsBeneficioTipo->isEmpty()) return false;
    confirmaCelulas();
    // One row is edited at a time: the open one must be saved before another is appended.
    if (cdsBeneficio->isEditing() && !gravaBeneficios()) return false;
    mostraAba(tabBeneficio);
    // mudaAba may have returned to the types because the type could not be saved. Appending then
    // would tie the benefit to a type without a key.
    if (pgcBeneficio->currentWidget() != tabBeneficio) return false;
    if (!ui::executa([this] { cdsBeneficio->append(); })) return false;
    focaCampo(dbgBeneficio, QStringLiteral("Nome"));
    dbgBeneficio->edit(dbgBeneficio->currentIndex());
    atualizaAcoes();
    return true;
}

bool TfrmBeneficio::Salvar() {
    if (Admin || !cdsBeneficio->active()) return false;
    return gravaBeneficios();
}

bool TfrmBeneficio::Cancelar() {
    confirmaCelulas();
    if (!cdsBeneficio->active() || !cdsBeneficio->isEditing()) return false;
    cdsBeneficio->cancel();
    atualizaRotulos();
    atualizaAcoes();
    return true;
}

// Follows the same steps as ExcluirTipo, with employees as the dependants. The row leaves the list
// now and the database later, when the benefit changes are next applied.
bool TfrmBeneficio::Excluir() {
    confirmaCelulas();
    if (Admin || !cdsBeneficio->active() || cdsBeneficio->isEmpty()) return false;
    // A new benefit, never written, is asked about too and then dropped.
    const bool novo = cdsBeneficio->state() == DataSetState::Insert;
    const int id = cdsBeneficio->fieldByName(kBeneficioID).asInteger();
    qint64 titulares = 0;
    // A new benefit has no stored key, so no employee can hold it and the query is skipped.
    if (!novo && !ui::executa([&] { titulares = dmCadastroBeneficio->titulares(id); })) return false;
    // The employees' rows would be left without their benefit.
    if (titulares > 0)
        return recusa(QStringLiteral("Impossível excluir o benefício, pois existem colaboradores utilizando este benefício."));
    // Applied with the next save of a benefit, the next change of type or closing.
    bool excluido = false;
    const bool ok = ui::executa([this, &excluido] {
        excluido = ui::excluiRegistro(
            *cdsBeneficio, {.pergunta = ui::pergunta(ui::textoExclusao(QStringLiteral("o benefício selecionado")))});
    });
    if (ok && !excluido) return false;
    if (!novo) {
        // Marks the benefits for writing when the user leaves this type. A new row that is merely
        // dropped leaves nothing to write, so it does not need the mark.
        aplicarBeneficios_ = true;
        dmCadastroBeneficio->recontaBeneficios();
    }
    atualizaRotulos();
    atualizaAcoes();
    return ok;
}

bool TfrmBeneficio::AgregarSalario() {
    confirmaCelulas();
    if (Admin || !cdsBeneficio->active() || cdsBeneficio->isEmpty()) return false;
    // Read before edit() is called, since afterwards the record would be in editing in both cases.
    const bool editando = cdsBeneficio->isEditing();
    bool ok = ui::executa([&] {
        if (!editando) cdsBeneficio->edit();
        data::Field& f = cdsBeneficio->fieldByName(QStringLiteral("AgregarSalario"));
        // Inverts the stored value, so the same command adds the benefit to the salary and takes
        // it out again.
        f.setValue(!f.asBoolean());
    });
    // Saved at once unless the benefit was being edited already.
    if (ok && !editando) ok = gravaBeneficios();
    atualizaAgregar();
    return ok;
}

// ---- conversions ----------------------------------------------------------------------------------

bool TfrmBeneficio::ConfigurarBeneficioVariavel() { return converte(payroll::Conversao::Variavel); }
bool TfrmBeneficio::ConfigurarPlanoSaude() { return converte(payroll::Conversao::PlanoSaude); }

// Works in four phases: it refuses if the kind or the holders do not allow the change, stores the
// row unchecked, runs the settings window on its key, and finally reads everything again and posts
// the row under the rules of its resulting kind.
bool TfrmBeneficio::converte(payroll::Conversao c) {
    if (Admin || !cdsBeneficio->active()) return false;
    confirmaCelulas();
    const bool paraVariavel = c == payroll::Conversao::Variavel;
    const QString vazia = paraVariavel ? QStringLiteral("Selecine um benefício para configurar um benfício varíavel.")
                                       : QStringLiteral("Selecine um benefício para configurar o Plano de Saúde.");
    if (cdsBeneficio->isEmpty() && !cdsBeneficio->isEditing()) return recusa(vazia);
    // An id of 0 stands for a benefit not yet saved. Both kind flags are then false, the holders
    // are not queried and recusaConversao lets it through.
    int id = cdsBeneficio->state() == DataSetState::Insert ? 0 : cdsBeneficio->fieldByName(kBeneficioID).asInteger();
    qint64 titulares = 0;
    if (id > 0 && !ui::executa([&] { titulares = dmCadastroBeneficio->titulares(id); })) return false;
    const QString recusada = payroll::recusaConversao(c, dmCadastroBeneficio->planoSaude(id), dmCadastroBeneficio->variavel(id),
                                                      id > 0, titulares);
    if (!recusada.isEmpty()) return recusa(recusada);

    // Saved as it is (a new row too, unnamed), without the checks.
    convertendo_ = true;
    // The guard resets the flag on the early returns and exceptions below. Left set, it would let
    // later benefits be saved without any check.
    auto fimConversao = qScopeGuard([this] { convertendo_ = false; });
    if (!gravaBeneficios()) return false;
    if (cdsBeneficio->isEmpty()) return recusa(vazia);
    // Read again because a new benefit received its key in the save just made; until now id was 0.
    id = cdsBeneficio->fieldByName(kBeneficioID).asInteger();

    if (paraVariavel) {
        std::unique_ptr<TfrmBeneficioVariavel> frm(new TfrmBeneficioVariavel(sessao_, this, id, false));
        ui::execModal(frm.get());
    } else {
        std::unique_ptr<TfrmPlanoSaude> frm(new TfrmPlanoSaude(sessao_, this, id));
        ui::execModal(frm.get());
    }
    // Reset here without waiting for the guard, because the final post below has to run with the
    // checks on.
    convertendo_ = false;

    // The benefit again as the month window or the plan register left it,
    // saved with the checks of its new kind.
    const bool ok = ui::executa([&] {
        // The caches are renewed before the rows, since both the calculated flags and the rule run
        // by post take the benefit's kind from them.
        TdmBeneficio& caches = dmCadastroBeneficio->beneficios();
        caches.refreshPS();
        caches.refreshBV();
        cdsBeneficio->refresh();
        dmCadastroBeneficio->recontaBeneficios();
        // A plan register cancelled on an unnamed benefit without lines removed it.
        if (!cdsBeneficio->locate(kBeneficioID, id)) return true;
        // Edit and post change no value by themselves; they send the row through
        // verificaBeneficio. A converted benefit loses its amounts there, and one left plain must
        // pass the checks of a plain benefit.
        cdsBeneficio->edit();
        cdsBeneficio->post();
        return aplicaBeneficios();
    });
    atualizaRotulos();
    atualizaAcoes();
    // The cell colours depend on the caches, not on the row's values, so the grid is told to
    // repaint.
    dbgBeneficio->viewport()->update();
    return ok;
}

// ---- survey ---------------------------------------------------------------------------------------

void TfrmBeneficio::ConsultarPesquisa() {
    // The panel's visibility decides the direction, and the check mark follows it, so a call that
    // does not come from the button also leaves the two in agreement.
    const bool abrir = !pnlPesquisa->isVisible();
    if (actConsultarPesquisa->isChecked() != abrir) {
        // With signals blocked, setting the mark is not taken for another use of the command.
        const QSignalBlocker b(actConsultarPesquisa);
        actConsultarPesquisa->setChecked(abrir);
    }
    // The panel widens the window rather than narrowing the grids.
    const int largura = pnlPesquisa->minimumWidth() + 12;
    if (!abrir) {
        pnlPesquisa->setVisible(false);
        // Takes off what opening added: 300 plus 12 is 312, so a window 1050 wide grows to 1362
        // and returns to 1050. A maximized window keeps its size.
        if (!isMaximized()) resize(width() - largura, height());
        return;
    }
    TdmCadastroBeneficio::ResultadoPesquisa r;
    // The survey is read at each opening, and the labels are filled before the panel is shown.
    if (!ui::executa([&] { r = dmCadastroBeneficio->pesquisa(); }, ui::Ampulheta::Sim)) return;
    lblPercentualInteresse->setText(r.interesse);
    for (int i = 0; i < lblBeneficioPesquisa.size() && i < r.beneficios.size(); ++i) {
        lblBeneficioPesquisa[i]->setText(r.beneficios[i].first);
        lblPercentualPesquisa[i]->setText(r.beneficios[i].second);
    }
    pnlPesquisa->setVisible(true);
    if (!isMaximized()) resize(width() + largura, height());
}

// ---- export ---------------------------------------------------------------------------------------

bool TfrmBeneficio::Exportar() {
    if (!Admin) return false;
    // The export copies rows stored in the database, so edits and deletions still pending here are
    // written first.
    if (!gravaTipos()) return false;
    return ui::executa([this] {
        std::unique_ptr<TfrmBeneficioExportar> frm(new TfrmBeneficioExportar(sessao_, this, QStringLiteral("A")));
        ui::execModal(frm.get());
    });
}

// ---- closing --------------------------------------------------------------------------------------

// The types' changes, then the benefits'; a refusal or failure keeps the window open.
bool TfrmBeneficio::fechamentoPermitido() {
    confirmaCelulas();
    if (cdsBeneficioTipo->active() && (cdsBeneficioTipo->isEditing() || cdsBeneficioTipo->changeCount() > 0) && !gravaTipos())
        return false;
    // Saving the types has already applied the benefits if any type had changed. This covers
    // benefits that were changed on their own.
    if (!Admin && cdsBeneficio->active() && (cdsBeneficio->isEditing() || cdsBeneficio->changeCount() > 0) && !gravaBeneficios())
        return false;
    return true;
}

void TfrmBeneficio::closeEvent(QCloseEvent* event) {
    // Once closing is accepted the checks are not repeated. QDialog::closeEvent goes on to reject
    // the dialog, which leads to done, and the saves would otherwise run a second time.
    if (!fechamentoAceito_ && !fechamentoPermitido()) {
        event->ignore();
        return;
    }
    fechamentoAceito_ = true;
    QDialog::closeEvent(event);
}

void TfrmBeneficio::done(int result) {
    // The dialog can also end without a close event, for example with the Esc key, so the same
    // check is needed here. Returning without calling the base method keeps the window open.
    if (!fechamentoAceito_ && !fechamentoPermitido()) return;
    fechamentoAceito_ = true;
    QDialog::done(result);
}

} // namespace talvane

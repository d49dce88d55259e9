/*
 * Maintains a company's teams: a list page and a detail page with the team's data, its members,
 * the ideal team linked to it and its budgets. Record events of cdsPadrao and page changes both
 * lead to reloading the lists for the current team, with equipeAtual() as the shared key. Member,
 * leader and ideal-team commands write straight to the database through the teams functions and
 * then reread what they changed. Flags such as mudandoPagina_ and carregandoLider_ tell changes
 * made by the code from those made by the user.
 */
#include "teams/equipes/ufrmEquipe.h"
#include "teams/equipes/udmEquipe.h"

#include "teams/equipes/cadastroequipe.h"
#include "teams/equipes/consultasEquipes.h"
#include "teams/equipes/gradeequipes.h"
#include "teams/equipes/ufrmEquipeIdealAdicionar.h"
#include "teams/equipes/ufrmEquipeIdealRelatorio.h"

#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/pecas.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "leave/ferias/ufrmRelatorioFerias.h"
#include "payroll/budget/ufrmBudget.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using teams::u;

using data::ClientDataSet;
using data::FieldType;

namespace {

using teams::atencao;

// Keeps the person's id in UserRole, where the add and remove commands read it back. The first row
// becomes current, so a command can run at once and repeated clicks work down the list. Clearing
// deletes the old items, so no item pointer may be kept across a call.
void preencheLista(QListWidget* l, const QList<teams::PessoaLista>& pessoas) {
    l->clear();
    for (const auto& p : pessoas) {
        auto* it = new QListWidgetItem(p.Nome, l);
        it->setData(Qt::UserRole, p.ColaboradorID);
    }
    if (l->count() > 0) l->setCurrentRow(0);
}

QLabel* legendaEquipe(QWidget* pai, const QColor& cor, const QString& texto) {
    auto* l = new QLabel(QStringLiteral("■ ") + texto, pai);
    // name() gives the colour as "#rrggbb", so QColor(0, 128, 0) yields the style "color:
    // #008000;".
    l->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
    return l;
}

} // namespace

TfrmEquipe::TfrmEquipe(Sessao& sessao, QWidget* owner) : TfrmCadSimples(sessao, owner) {
    setObjectName(QStringLiteral("frmEquipe"));
    setWindowTitle(QStringLiteral("Cadastro de Equipe"));
    resize(900, 640);
    // Kept as a function rather than a ready scorer, so CalcMedia(), Processar() and
    // RelatorioDetalhes() each ask for one when they run, with the company of the session at that
    // moment.
    criaPontuador = [this] { return teams::pontuadorEmpresa(sessao_, sessao_.EmpresaID); };

    sSQLTotRegistro = teams::consultas::totalEquipes();
    dm_ = new TdmEquipe(sessao_, cdsPadrao, this);
    dm_->aoRecusar = [this](const data::Recusa& r) { ui::mostraRecusa(r, this); };
    inicializa();

    cdsColaborador = dm_->cdsColaborador;
    dtsColaborador_ = new data::DataSource(this);
    dtsColaborador_->setDataSet(cdsColaborador);
    cdsEIP = dm_->cdsEIP;
    dtsEIP = new data::DataSource(this);
    dtsEIP->setDataSet(cdsEIP);
    cdsB = dm_->cdsB;
    dtsB = new data::DataSource(this);
    dtsB->setDataSet(cdsB);

    // The order matters: criaDetalhe() builds its buttons from the actions made here, and its
    // grids and leader combo from the data sources set up above.
    criaAcoes();
    criaDetalhe();

    pgcPadrao->setTabText(0, QStringLiteral("Lista"));
    pgcPadrao->setTabText(1, QStringLiteral("Detalhe"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDeleteKeyEnabled(false);
    DBGrid1->setColumns({{QStringLiteral("calcBudget"), QStringLiteral("Possui Budget?"), 100},
                         {QStringLiteral("Nome"), QStringLiteral("Nome"), 520}});
    dsNovo->setToolTip(QStringLiteral("Inserir Nova Equipe"));
    dsSalvar->setToolTip(QStringLiteral("Salvar Equipe"));
    dsCancelar->setToolTip(QStringLiteral("Cancelar Edição"));
    dsExcluir->setToolTip(QStringLiteral("Excluir Equipe Selecionada"));

    // Connected after the pages are built, because adding the first tab to a QTabWidget already
    // emits a change of page. abre() comes last, since the dataset events it sets off use the
    // actions and widgets created above.
    ui::aoMudarAba(pgcPadrao, [this](int i) { mudouPagina(i); });
    ui::aoMudarAba(pgcDetalhe, [this](int i) { mudouAbaDetalhe(i); });
    abre();
}

TfrmEquipe::~TfrmEquipe() {
    // The dataset's handlers lead back into this form, so they are dropped before the form's
    // members are destroyed.
    cdsPadrao->clearEventHandlers();
}

void TfrmEquipe::criaAcoes() {
    actAdicionarColaborador = ui::acao(this, "actAdicionarColaborador", QStringLiteral(">"),
                                       QStringLiteral("Adicionar Colaborador Selecionado"), access::Tag::Inclui);
    actAdicionarTodosColaboradores = ui::acao(this, "actAdicionarTodosColaboradores", QStringLiteral(">>"),
                                              QStringLiteral("Adicionar Todos Colaboradores"), access::Tag::Inclui);
    actRemoverIntegrante = ui::acao(this, "actRemoverIntegrante", QStringLiteral("<"),
                                    QStringLiteral("Remover Integrante Selecionado"), access::Tag::Inclui);
    actRemoverTodosIntegrantes = ui::acao(this, "actRemoverTodosIntegrantes", QStringLiteral("<<"),
                                          QStringLiteral("Remover Todos Integrantes"), access::Tag::Inclui);
    actRemoverLider = ui::acao(this, "actRemoverLider", QStringLiteral("X"), QStringLiteral("Remover Lider"),
                               access::Tag::Nenhuma);
    actNovaEquipeIdeal = ui::acao(this, "actNovaEquipeIdeal", QStringLiteral("Adicionar"),
                                  QStringLiteral("Adicionar Equipe Ideal a Equipe Selecionada"), access::Tag::Nenhuma);
    actRemoverEquipeIdeal = ui::acao(this, "actRemoverEquipeIdeal", QStringLiteral("Remover"),
                                     QStringLiteral("Remover Equipe Ideal da Equipe Selecionada"), access::Tag::Nenhuma);
    actProcessar = ui::acao(this, "actProcessar", QStringLiteral("Processar"),
                            QStringLiteral("Processar Compatibilidade da Equipe"), access::Tag::Nenhuma);
    actRelatorioDetalhes = ui::acao(this, "actRelatorioDetalhes", u("Relatório"),
                                    u("Relatório Detalhado de Compatibilidade da Equipe Ideal"), access::Tag::Nenhuma);
    actDetalheBudget = ui::acao(this, "actDetalheBudget", QStringLiteral("Detalhes"),
                                QStringLiteral("Visualizar Detalhes do Budget"), access::Tag::Nenhuma);
    actCalcMedia = ui::acao(this, "actCalcMedia", u("Atualizar Média"), u("Atualizar Média"), access::Tag::Nenhuma);
    actFeriasEquipe = ui::acao(this, "actFeriasEquipe", u("Relatório de Férias"), u("Relatório de Férias"),
                               access::Tag::Nenhuma);
    // Moving members follows the rule of the bit-map buttons: tag 1, withheld
    // below change (a user who may only consult or include moves no one).
    for (QAction* a : {actAdicionarColaborador, actAdicionarTodosColaboradores, actRemoverIntegrante, actRemoverTodosIntegrantes})
        access::usaRegraDeBotao(a);

    ui::aoAcionar(actAdicionarColaborador, [this] { AdicionarColaborador(); });
    ui::aoAcionar(actAdicionarTodosColaboradores, [this] { AdicionarTodos(); });
    ui::aoAcionar(actRemoverIntegrante, [this] { RemoverIntegrante(); });
    ui::aoAcionar(actRemoverTodosIntegrantes, [this] { RemoverTodos(); });
    ui::aoAcionar(actRemoverLider, [this] { RemoverLider(); });
    ui::aoAcionar(actNovaEquipeIdeal, [this] { NovaEquipeIdeal(); });
    ui::aoAcionar(actRemoverEquipeIdeal, [this] { RemoverEquipeIdeal(); });
    ui::aoAcionar(actProcessar, [this] { Processar(); });
    ui::aoAcionar(actRelatorioDetalhes, [this] { RelatorioDetalhes(); });
    ui::aoAcionar(actDetalheBudget, [this] { DetalheBudget(); });
    ui::aoAcionar(actCalcMedia, [this] { CalcMedia(); });
    ui::aoAcionar(actFeriasEquipe, [this] { FeriasEquipe(); });

    // The vacation report sits on the tool bar beside the record commands.
    if (auto* barra = findChild<QWidget*>(QStringLiteral("ToolBar1"))) {
        // Without this tool bar or a horizontal layout in it, the action exists but gets no button
        // here. If spdExcluir were not in the layout, indexOf() would give -1 and the button would
        // go to position 0.
        if (auto* layout = qobject_cast<QHBoxLayout*>(barra->layout()))
            layout->insertWidget(layout->indexOf(spdExcluir) + 1,
                                 ui::actionButton(actFeriasEquipe, QStringLiteral("spdFeriasEquipe"), barra));
    }
}

void TfrmEquipe::criaDetalhe() {
    auto* v = new QVBoxLayout(tabDetalhe);
    auto* form = new QFormLayout;
    v->addLayout(form);
    ui::Formulario f(form, dtsPadrao);
    edtNome = f.texto(QStringLiteral("Nome:"), QStringLiteral("edtNome"), QStringLiteral("Nome"));
    dblkLider = ui::comboLookup(tabDetalhe, QStringLiteral("dblkLider"), dtsPadrao, QStringLiteral("ColaboradorID"),
                                cdsColaborador, QStringLiteral("ColaboradorID"), QStringLiteral("Nome"));
    spdRemoverLider = ui::actionButton(actRemoverLider, QStringLiteral("spdRemoverLider"), tabDetalhe);
    f.linha(u("Líder:"), dblkLider, {spdRemoverLider});
    mmoDescricao = f.memo(u("Descrição:"), QStringLiteral("mmoDescricao"), QStringLiteral("Descricao"));
    mmoDescricao->setMaximumHeight(70);
    // The average is shown: the computation runs on every entry to the page anyway.
    lblMedia = ui::rotulo(tabDetalhe, QStringLiteral("Média de Compatibilidade da Equipe: -%"), QStringLiteral("lblMedia"));
    auto* btnMedia = ui::botao(tabDetalhe, actCalcMedia, QStringLiteral("btnCalcMedia"));
    btnMedia->setVisible(false);
    v->addWidget(lblMedia);

    pgcDetalhe = new QTabWidget(tabDetalhe);
    pgcDetalhe->setObjectName(QStringLiteral("pgcDetalhe"));
    pgcDetalhe->setTabPosition(QTabWidget::South);
    v->addWidget(pgcDetalhe, 1);

    // Members.
    tabMembros = new QWidget;
    tabMembros->setObjectName(QStringLiteral("tabMembros"));
    auto* hm = new QHBoxLayout(tabMembros);
    auto* gl = new QGroupBox(QStringLiteral("Lista de Colaboradores"), tabMembros);
    lstColaboradores = new QListWidget(gl);
    lstColaboradores->setObjectName(QStringLiteral("lstColaboradores"));
    (new QVBoxLayout(gl))->addWidget(lstColaboradores);
    auto* botoes = new QVBoxLayout;
    btnAdicionarColaborador = ui::botao(tabMembros, actAdicionarColaborador, QStringLiteral("btnAdicionarColaborador"));
    btnAdicionarTodosColaboradores =
        ui::botao(tabMembros, actAdicionarTodosColaboradores, QStringLiteral("btnAdicionarTodosColaboradores"));
    btnRemoverIntegrante = ui::botao(tabMembros, actRemoverIntegrante, QStringLiteral("btnRemoverIntegrante"));
    btnRemoverTodosIntegrantes = ui::botao(tabMembros, actRemoverTodosIntegrantes, QStringLiteral("btnRemoverTodosIntegrantes"));
    botoes->addStretch(1);
    for (QPushButton* b : {btnAdicionarColaborador, btnAdicionarTodosColaboradores, btnRemoverIntegrante, btnRemoverTodosIntegrantes}) {
        access::usaRegraDeBotao(b);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    auto* gi = new QGroupBox(QStringLiteral("Integrantes da Equipe"), tabMembros);
    lstIntegrantes = new QListWidget(gi);
    lstIntegrantes->setObjectName(QStringLiteral("lstIntegrantes"));
    (new QVBoxLayout(gi))->addWidget(lstIntegrantes);
    hm->addWidget(gl, 1);
    hm->addLayout(botoes);
    hm->addWidget(gi, 1);
    pgcDetalhe->addTab(tabMembros, QStringLiteral("Listagem de Membros"));

    // Ideal team.
    tabEquipeIdeal = new QWidget;
    tabEquipeIdeal->setObjectName(QStringLiteral("tabEquipeIdeal"));
    auto* vi = new QVBoxLayout(tabEquipeIdeal);
    lblEquipeIdeal = ui::rotulo(tabEquipeIdeal, QStringLiteral("  Nenhuma equipe ideal selecionada"), QStringLiteral("lblEquipeIdeal"));
    QFont fonte = lblEquipeIdeal->font();
    fonte.setBold(true);
    lblEquipeIdeal->setFont(fonte);
    auto* barraIdeal = new QHBoxLayout;
    barraIdeal->addWidget(lblEquipeIdeal, 1);
    for (auto [a, nome] : {std::pair{actNovaEquipeIdeal, "btnNovaEquipeIdeal"}, std::pair{actRemoverEquipeIdeal, "btnRemoverEquipeIdeal"},
                           std::pair{actProcessar, "btnProcessar"}, std::pair{actRelatorioDetalhes, "btnRelatorioDetalhes"}})
        barraIdeal->addWidget(ui::botao(tabEquipeIdeal, a, QString::fromLatin1(nome)));
    vi->addLayout(barraIdeal);
    dbgEIP = new ui::DBGrid(tabEquipeIdeal);
    dbgEIP->setObjectName(QStringLiteral("dbgEIP"));
    dbgEIP->setDataSource(dtsEIP);
    dbgEIP->setReadOnly(true);
    dbgEIP->setColumns({{QStringLiteral("Qtd"), u("Qtd. Pessoas Necessárias"), 170},
                        {QStringLiteral("icalcQtdEncontrada"), QStringLiteral("Qtd. Pessoas Encontradas"), 170},
                        {QStringLiteral("Area"), u("Área"), 380}});
    // Styles the cells of the found column and leaves the others plain. The values are read by row
    // number instead of from the current record, so painting does not move the cursor.
    teams::pintaCelulasEquipe(dbgEIP, [this](const QModelIndex& i) {
        teams::EstiloCelula e;
        if (i.column() != dbgEIP->columnOfField(QStringLiteral("icalcQtdEncontrada"))) return e;
        const QString t = cdsEIP->displayTextAt(i.row(), cdsEIP->findField(QStringLiteral("icalcQtdEncontrada"))->index());
        bool ok = false;
        const int achados = t.toInt(&ok);
        // The column holds "-" until Processar() has run. That text is not a number, so the cell
        // keeps its plain style, while "0" is a real result and gets a colour.
        if (!ok) return e;
        const int qtd = cdsEIP->valueAt(i.row(), cdsEIP->findField(QStringLiteral("Qtd"))->index()).toInt();
        // The found count is compared with the required one and the result painted blue, green or
        // red. These colours are repeated in the legend below, so a change must be made in both
        // places.
        switch (teams::corQuantidade(achados, qtd)) {
        case teams::CorQuantidade::Maior: e.fundo = QColor(0, 0, 255); break;
        case teams::CorQuantidade::Igual: e.fundo = QColor(0, 128, 0); break;
        case teams::CorQuantidade::Menor: e.fundo = QColor(255, 0, 0); break;
        }
        e.texto = Qt::white;
        e.negrito = true;
        return e;
    });
    vi->addWidget(dbgEIP, 1);
    vi->addWidget(new QLabel(u("Legenda de quantidade de pessoas encontradas:"), tabEquipeIdeal));
    auto* leg = new QHBoxLayout;
    leg->addWidget(legendaEquipe(tabEquipeIdeal, QColor(0, 0, 255), QStringLiteral("Encontrado uma quantidade maior")));
    leg->addWidget(legendaEquipe(tabEquipeIdeal, QColor(0, 128, 0), QStringLiteral("Encontrado a quantidade exata")));
    leg->addWidget(legendaEquipe(tabEquipeIdeal, QColor(255, 0, 0), QStringLiteral("Encontrado uma quantidade menor")));
    leg->addStretch(1);
    vi->addLayout(leg);
    pgcDetalhe->addTab(tabEquipeIdeal, QStringLiteral("Equipe Ideal"));

    // Budgets.
    tabBudgets = new QWidget;
    tabBudgets->setObjectName(QStringLiteral("tabBudgets"));
    auto* vb = new QVBoxLayout(tabBudgets);
    auto* barraB = new QHBoxLayout;
    barraB->addWidget(new QLabel(u("Lista de Budgets Vínculados:"), tabBudgets), 1);
    barraB->addWidget(ui::botao(tabBudgets, actDetalheBudget, QStringLiteral("btnDetalheBudget")));
    vb->addLayout(barraB);
    dbgBudget = new ui::DBGrid(tabBudgets);
    dbgBudget->setObjectName(QStringLiteral("dbgBudget"));
    dbgBudget->setDataSource(dtsB);
    dbgBudget->setReadOnly(true);
    dbgBudget->setColumns({{QStringLiteral("Titulo"), u("Título"), 380},
                           {QStringLiteral("DataInicio"), u("Data Início"), 110},
                           {QStringLiteral("DataTermino"), u("Data Término"), 110}});
    vb->addWidget(dbgBudget, 1);
    ui::aoDuploCliqueRegistro(dbgBudget, access::Tag::Nenhuma, [this] { DetalheBudget(); });
    pgcDetalhe->addTab(tabBudgets, QStringLiteral("Budgets"));

    // A double click on a name moves it as its button does, under the same rule.
    ui::aoDuploClique(lstColaboradores, access::Tag::Inclui, [this](const QModelIndex&) {
        if (actAdicionarColaborador->isEnabled()) AdicionarColaborador();
    });
    ui::aoDuploClique(lstIntegrantes, access::Tag::Inclui, [this](const QModelIndex&) {
        if (actRemoverIntegrante->isEnabled()) RemoverIntegrante();
    });
    for (QObject* o : {static_cast<QObject*>(lstColaboradores), static_cast<QObject*>(lstIntegrantes)})
        access::usaRegraDeBotao(o);
    // Choosing a leader takes the person out of the available list.
    ui::aoEscolherLista(dblkLider, [this](int) {
        // carregaLider() sets this flag while it refills the lookup dataset, so a selection change
        // caused by the refill is not taken for a choice by the user.
        if (carregandoLider_) return;
        // The reload is put off until the current event has finished, so liderAtual() is read
        // after the combo has dealt with the choice. With the form as context, the call is dropped
        // if the form is destroyed first.
        QTimer::singleShot(0, this, [this] {
            ui::executa([this] { CarregaColaboradoresDisponiveis(); });
            atualizaBotoesLider();
        });
    });
}

void TfrmEquipe::abre() {
    // The error is caught without its usual message, and the general one below is shown instead.
    // The form then still goes to its list page.
    const bool aberto = ui::executaSemAviso([this] {
        dm_->abre();
    });
    if (!aberto) ui::showError(QStringLiteral("Ocorreu um problema ao abrir este cadastro."));
    // The move to the list is marked as the code's own, so mudouPagina() accepts it without its
    // checks. paginaAnterior_ is also set by hand, because no change signal comes when the list is
    // already showing.
    mudandoPagina_ = true;
    pgcPadrao->setCurrentWidget(tabLista);
    mudandoPagina_ = false;
    paginaAnterior_ = 0;
}

// Gives 0 when the dataset is closed or empty. Callers test for <= 0 rather than == 0, so a
// negative id also counts as having no team to work with.
int TfrmEquipe::equipeAtual() const {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return 0;
    return cdsPadrao->fieldByName(QStringLiteral("EquipeID")).asInteger();
}

// Returns false and leaves the page alone when the team is not in the dataset.
bool TfrmEquipe::mostraEquipe(int equipeID) {
    if (!cdsPadrao->locate(QStringLiteral("EquipeID"), equipeID)) return false;
    pgcPadrao->setCurrentIndex(1);
    // Repeated once pending events have run, so the detail page wins if one of them has turned the
    // page back. If it is already showing, the second call changes nothing.
    QTimer::singleShot(0, this, [this] { pgcPadrao->setCurrentIndex(1); });
    return true;
}

// Reads the leader from the current record, so during an edit it gives the value being edited
// rather than the saved one. A result of 0 is taken as no leader.
int TfrmEquipe::liderAtual() const {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return 0;
    return cdsPadrao->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
}

bool TfrmEquipe::inseridoOuEditando() const { return cdsPadrao->active() && cdsPadrao->isEditing(); }

// Rebuilds the lookup rows of the leader combo for the current team. Without a team the dataset
// stays open but empty, so the combo still has a valid source.
void TfrmEquipe::carregaLider() {
    carregandoLider_ = true;
    const int equipe = equipeAtual();
    cdsColaborador->createDataSet();   // empties it at once
    // Controls are held off while the rows go in, so the combo does not follow each append.
    cdsColaborador->disableControls();
    if (equipe > 0) {
        for (const auto& p : teams::candidatosLider(sessao_, sessao_.EmpresaID, equipe)) {
            cdsColaborador->append();
            cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).setValue(p.ColaboradorID);
            cdsColaborador->fieldByName(QStringLiteral("Nome")).setValue(p.Nome);
            cdsColaborador->post();
        }
    }
    // Makes the loaded rows the dataset's base state, so that they do not count as pending
    // changes.
    cdsColaborador->mergeChangeLog();
    cdsColaborador->enableControls();
    carregandoLider_ = false;
}

// The leader and ideal-team actions carry Tag::Nenhuma, so the write right is applied to them by
// hand after the base class has done its part.
void TfrmEquipe::aplicaDireitos() {
    TfrmCadSimples::aplicaDireitos();
    atualizaBotoesLider();
    if (!access::podeEscrever(this)) {
        actNovaEquipeIdeal->setEnabled(false);
        actRemoverEquipeIdeal->setEnabled(false);
    }
}

// The answer depends on the record, its leader and the user's right, so this is called again after
// each event that may change one of them: open, scroll, post, cancel and choosing or removing a
// leader.
void TfrmEquipe::atualizaBotoesLider() {
    // Written at once to the database: not where the user may only consult.
    actRemoverLider->setEnabled(equipeAtual() > 0 && liderAtual() != 0 && access::podeEscrever(this));
}

// The leader in the record goes into the query along with the team, so an unsaved choice of leader
// already affects who is offered. The two add actions follow whether the list has anyone left.
void TfrmEquipe::CarregaColaboradoresDisponiveis() {
    const int equipe = equipeAtual();
    if (equipe <= 0) {
        lstColaboradores->clear();
    } else {
        preencheLista(lstColaboradores,
                      teams::colaboradoresDisponiveis(sessao_, sessao_.EmpresaID, equipe, liderAtual()));
    }
    const bool tem = lstColaboradores->count() > 0;
    actAdicionarColaborador->setEnabled(tem);
    actAdicionarTodosColaboradores->setEnabled(tem);
}

void TfrmEquipe::CarregaIntegrantes() {
    const int equipe = equipeAtual();
    if (equipe <= 0) lstIntegrantes->clear();
    else preencheLista(lstIntegrantes, teams::integrantesEquipe(sessao_, sessao_.EmpresaID, equipe));
    const bool tem = lstIntegrantes->count() > 0;
    actRemoverIntegrante->setEnabled(tem);
    actRemoverTodosIntegrantes->setEnabled(tem);
    // The leader candidates depend on the team as well, so they are reread together with its
    // members.
    carregaLider();
}

// Brings the whole detail page up to date for the current team. It runs on each entry, also when
// the code itself turns the page, so the page does not show the lists of the team seen before.
void TfrmEquipe::entraDetalhe() {
    ui::executa([this] {
        CarregaColaboradoresDisponiveis();
        CarregaIntegrantes();
    });
    atualizaBotoesLider();
    // A record still being inserted has no team id to compute from, so the label shows a dash
    // instead of a result.
    if (inseridoOuEditando() && equipeAtual() <= 0) {
        lblMedia->setText(QStringLiteral("Média de Compatibilidade da Equipe: -%"));
    } else {
        CalcMedia();
    }
    // Each entry starts on the members tab. The ideal team and the budgets are loaded later, when
    // their own tabs are opened.
    abaAnterior_ = 0;
    pgcDetalhe->setCurrentWidget(tabMembros);
}

void TfrmEquipe::mudouPagina(int indice) {
    // While the flag is set the move comes from the code: the checks below are skipped, but the
    // page is still recorded and the detail still loaded.
    if (mudandoPagina_) {
        paginaAnterior_ = indice;
        if (indice == 1) entraDetalhe();
        return;
    }
    // The user may not leave a record being edited, nor open the detail without a team.
    if (inseridoOuEditando() || (indice == 1 && equipeAtual() <= 0)) {
        // Going back emits another page change, which the flag sends through the branch above. For
        // example, a click on the list during an edit returns to page 1, and entraDetalhe() runs
        // again and selects the members tab.
        mudandoPagina_ = true;
        pgcPadrao->setCurrentIndex(paginaAnterior_);
        mudandoPagina_ = false;
        return;
    }
    paginaAnterior_ = indice;
    if (indice == 1) entraDetalhe();
}

void TfrmEquipe::mudouAbaDetalhe(int indice) {
    // The tabs other than the members one read data stored under a team id, so they stay closed
    // until there is one. The blocker keeps the step back from calling this method again.
    if (indice != 0 && equipeAtual() <= 0) {
        QSignalBlocker b(pgcDetalhe);
        pgcDetalhe->setCurrentIndex(abaAnterior_);
        return;
    }
    abaAnterior_ = indice;
    // The tabs are told apart by widget, not by index, so their order may change. Only the check
    // above relies on the members tab being at index 0.
    if (pgcDetalhe->widget(indice) == tabEquipeIdeal) MostraEquipeIdealVinculada();
    else if (pgcDetalhe->widget(indice) == tabBudgets) atualizaBudgets();
}

void TfrmEquipe::atualizaBudgets() {
    const int equipe = equipeAtual();
    // The budget dataset has to be narrowed to this team before the test for emptiness below means
    // anything.
    dm_->filtraBudgets(equipe);
    if (actDetalheBudget->isVisible()) actDetalheBudget->setEnabled(!cdsB->isEmpty());
}

void TfrmEquipe::cdsPadraoAfterOpen() {
    TfrmCadSimples::cdsPadraoAfterOpen();
    actCalcMedia->setEnabled(!cdsPadrao->isEmpty());
    atualizaBotoesLider();
}

void TfrmEquipe::cdsPadraoBeforeInsert() {
    // The flag covers page changes made by the base class during this event, which mudouPagina()
    // would otherwise check as if the user had made them.
    mudandoPagina_ = true;
    TfrmCadSimples::cdsPadraoBeforeInsert();
    mudandoPagina_ = false;
}

void TfrmEquipe::cdsPadraoNewRecord() {
    TfrmCadSimples::cdsPadraoNewRecord();
    // A new team takes the session's company, the same one the member and ideal-team queries are
    // given.
    cdsPadrao->fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
}

void TfrmEquipe::cdsPadraoAfterInsert() {
    TfrmCadSimples::cdsPadraoAfterInsert();
    // Cleared by hand because turning the page below sends no signal, and so loads nothing, when
    // the detail page is already showing. Otherwise the previous team's people would remain beside
    // the new record.
    lstColaboradores->clear();
    lstIntegrantes->clear();
    for (QAction* a : {actAdicionarColaborador, actAdicionarTodosColaboradores, actRemoverIntegrante, actRemoverTodosIntegrantes})
        a->setEnabled(false);
    lblMedia->setText(QStringLiteral("Média de Compatibilidade da Equipe: -%"));
    mudandoPagina_ = true;
    pgcPadrao->setCurrentWidget(tabDetalhe);
    mudandoPagina_ = false;
    paginaAnterior_ = 1;
    // Here the tab is changed without its handler, so abaAnterior_ has to be set by hand to match.
    QSignalBlocker b(pgcDetalhe);
    pgcDetalhe->setCurrentWidget(tabMembros);
    abaAnterior_ = 0;
    edtNome->setFocus();
}

void TfrmEquipe::cdsPadraoAfterScroll() {
    TfrmCadSimples::cdsPadraoAfterScroll();
    atualizaBotoesLider();
}

void TfrmEquipe::cdsPadraoAfterPost() {
    TfrmCadSimples::cdsPadraoAfterPost();
    // An insert leaves the lists empty and the member actions disabled. Once the record is posted,
    // the reload fills the lists from the team's id and sets the actions again.
    ui::executa([this] {
        CarregaColaboradoresDisponiveis();
        CarregaIntegrantes();
    });
    actCalcMedia->setEnabled(!cdsPadrao->isEmpty());
    atualizaBotoesLider();
}

void TfrmEquipe::cdsPadraoAfterCancel() {
    TfrmCadSimples::cdsPadraoAfterCancel();
    // Cancelling the insert of a first team leaves no record to show, so the form returns to the
    // list. Cancelling a change to an existing team stays on the detail page.
    if (equipeAtual() <= 0 || cdsPadrao->isEmpty()) {
        mudandoPagina_ = true;
        pgcPadrao->setCurrentWidget(tabLista);
        mudandoPagina_ = false;
    }
    atualizaBotoesLider();
}

void TfrmEquipe::cdsPadraoAfterDelete() {
    TfrmCadSimples::cdsPadraoAfterDelete();
    // The detail page would now show another record or none, so the list is brought up, marked as
    // a move of the code's own.
    mudandoPagina_ = true;
    pgcPadrao->setCurrentWidget(tabLista);
    mudandoPagina_ = false;
    actCalcMedia->setEnabled(!cdsPadrao->isEmpty());
}

void TfrmEquipe::DBGrid1DblClick() {
    // The same conditions under which mudouPagina() would send the user back, tested first so the
    // page does not flip there and back.
    if (equipeAtual() <= 0 || inseridoOuEditando()) return;
    pgcPadrao->setCurrentWidget(tabDetalhe);
}

// Reads the members from the database rather than from the list widget, so the average reflects
// what is stored. With no team or no members the scorer is not created, and the label is built
// from a count of 0 and an average of 0.
void TfrmEquipe::CalcMedia() {
    ui::executa(
        [this] {
            const int equipe = equipeAtual();
            const QList<teams::MembroFuncoes> membros =
                equipe > 0 ? teams::leMembrosFuncoes(sessao_, sessao_.EmpresaID, equipe) : QList<teams::MembroFuncoes>();
            membrosMedia_ = int(membros.size());
            double media = 0;
            if (!membros.isEmpty()) media = teams::mediaEquipe(membros, criaPontuador());
            lblMedia->setText(teams::rotuloMediaEquipe(membrosMedia_, media));
        },
        ui::Ampulheta::Sim);
}

// Reloads the linked ideal team and its requirements from scratch. Counts found by an earlier
// Processar() are lost here, so leaving the tab and returning shows "-" again.
void TfrmEquipe::MostraEquipeIdealVinculada() {
    ui::executa([this] {
        const int equipe = equipeAtual();
        const auto vinculo = equipe > 0 ? teams::vinculoEquipeIdeal(sessao_, sessao_.EmpresaID, equipe)
                                        : std::optional<teams::VinculoEquipeIdeal>();
        lblEquipeIdeal->setText(vinculo ? QStringLiteral("  ") + vinculo->Titulo
                                        : QStringLiteral("  Nenhuma equipe ideal selecionada"));
        cdsEIP->createDataSet();
        cdsEIP->disableControls();
        // Without a link the grid stays empty, and removing, processing and reporting are disabled
        // below.
        if (vinculo) {
            for (const teams::Requisito& r : teams::leRequisitos(sessao_, sessao_.EmpresaID, vinculo->EquipeIdealID)) {
                cdsEIP->append();
                cdsEIP->fieldByName(QStringLiteral("EquipeIdealPerfilID")).setValue(r.EquipeIdealPerfilID);
                cdsEIP->fieldByName(QStringLiteral("EquipeIdealID")).setValue(r.EquipeIdealID);
                cdsEIP->fieldByName(QStringLiteral("Qtd")).setValue(r.Qtd);
                // A dash means not processed yet, as distinct from "0", which means processed with
                // nobody found. A requirement for 3 people thus starts as 3 and "-".
                cdsEIP->fieldByName(QStringLiteral("icalcQtdEncontrada")).setValue(QStringLiteral("-"));
                cdsEIP->fieldByName(QStringLiteral("Area")).setValue(r.Area);
                cdsEIP->post();
            }
        }
        cdsEIP->mergeChangeLog();
        cdsEIP->first();
        cdsEIP->enableControls();
        const bool ligado = vinculo.has_value();
        // Linking and unlinking are written at once: not where the user may only consult.
        actNovaEquipeIdeal->setEnabled(access::podeEscrever(this));
        actRemoverEquipeIdeal->setEnabled(ligado && access::podeEscrever(this));
        actProcessar->setEnabled(ligado);
        actRelatorioDetalhes->setEnabled(ligado);
    });
}

void TfrmEquipe::Processar() {
    // Disabled while the work runs so that it cannot be started a second time. The line after the
    // block sets it again, also when one of the early returns was taken.
    actProcessar->setEnabled(false);
    ui::executa(
        [this] {
            const int equipe = equipeAtual();
            const QList<teams::MembroFuncoes> membros = teams::leMembrosFuncoes(sessao_, sessao_.EmpresaID, equipe);
            if (membros.isEmpty()) {
                atencao(u("Impossível processar, pois não há membros na equipe."));
                return;
            }
            if (cdsEIP->isEmpty()) {
                atencao(u("Impossível processar, pois a equipe ideal não está configurada."));
                return;
            }
            // The link and requirements are reread instead of taken from the grid, so the check
            // works on what is stored now. The grid rows serve just to receive the counts.
            const auto vinculo = teams::vinculoEquipeIdeal(sessao_, sessao_.EmpresaID, equipe);
            const QList<teams::Requisito> reqs =
                vinculo ? teams::leRequisitos(sessao_, sessao_.EmpresaID, vinculo->EquipeIdealID) : QList<teams::Requisito>();
            const QList<teams::ResultadoRequisito> res =
                teams::verificaEquipeIdeal(reqs, membros, teams::leFuncoesEmpresa(sessao_, sessao_.EmpresaID), criaPontuador());
            // Results are matched to rows by EquipeIdealPerfilID, not by position. With a single
            // result of 2 for id 7, row 7 shows "2" and a row with id 9 shows "0", because value()
            // gives 0 for a missing key.
            QHash<int, int> achados;
            for (const auto& r : res) achados.insert(r.requisito.EquipeIdealPerfilID, r.encontrados);
            // The loop moves the cursor through every row, so the position is kept and restored,
            // with the controls held off meanwhile to keep the grid still.
            const int atual = cdsEIP->recNo();
            cdsEIP->disableControls();
            for (cdsEIP->first(); !cdsEIP->eof(); cdsEIP->next()) {
                const int id = cdsEIP->fieldByName(QStringLiteral("EquipeIdealPerfilID")).asInteger();
                cdsEIP->edit();
                cdsEIP->fieldByName(QStringLiteral("icalcQtdEncontrada")).setValue(QString::number(achados.value(id)));
                cdsEIP->post();
            }
            cdsEIP->mergeChangeLog();
            cdsEIP->setRecNo(atual);
            cdsEIP->enableControls();
        },
        ui::Ampulheta::Sim);
    actProcessar->setEnabled(cdsEIP->recordCount() > 0);
}

void TfrmEquipe::AdicionarColaborador() {
    auto* item = lstColaboradores->currentItem();
    if (!item || equipeAtual() <= 0) return;
    // The id and name are copied first, because the reload below clears the list and deletes this
    // item.
    const int pessoa = item->data(Qt::UserRole).toInt();
    const QString nome = item->text();
    ui::executa([&] {
        // The count covers the person's existing teams, so the question comes before the write.
        // Declining leaves the block with nothing added; the average is still recomputed, from
        // unchanged members.
        if (teams::equipesDoColaborador(sessao_, pessoa) > 0 &&
            !ui::confirm(u("Foi identificado que o colaborador já está em outra equipe.\nDeseja continuar mesmo assim?")))
            return;
        teams::adicionaMembro(sessao_, equipeAtual(), pessoa, nome, [](const data::Recusa& r) { atencao(r.texto); });
        CarregaColaboradoresDisponiveis();
        CarregaIntegrantes();
    });
    CalcMedia();
}

void TfrmEquipe::AdicionarTodos() {
    if (equipeAtual() <= 0 || lstColaboradores->count() == 0) return;
    if (!ui::confirm(u("Tem certeza que deseja adicionar todos os colaborador da listagem a equipe atual?"))) return;
    ui::executa([this] {
        // The ids are gathered before the write and passed in one call, since the reload
        // afterwards empties the list they come from.
        QList<int> ids;
        for (int i = 0; i < lstColaboradores->count(); ++i) ids << lstColaboradores->item(i)->data(Qt::UserRole).toInt();
        teams::adicionaMembros(sessao_, equipeAtual(), ids);
        CarregaColaboradoresDisponiveis();
        CarregaIntegrantes();
    });
    CalcMedia();
}

void TfrmEquipe::RemoverIntegrante() {
    auto* item = lstIntegrantes->currentItem();
    if (!item || equipeAtual() <= 0) return;
    ui::executa([&] {
        // The item is read before the lists are reloaded, which deletes it. Both lists are
        // refreshed, as a removed member may become available again.
        teams::removeMembros(sessao_, equipeAtual(), {item->data(Qt::UserRole).toInt()});
        CarregaColaboradoresDisponiveis();
        CarregaIntegrantes();
    });
    CalcMedia();
}

void TfrmEquipe::RemoverTodos() {
    if (equipeAtual() <= 0 || lstIntegrantes->count() == 0) return;
    // Asked before anything is touched, so declining leaves members, lists and average as they
    // were.
    if (!ui::confirm(u("Tem certeza que deseja remover todos os colaborador da equipe atual?"))) return;
    ui::executa([this] {
        QList<int> ids;
        for (int i = 0; i < lstIntegrantes->count(); ++i) ids << lstIntegrantes->item(i)->data(Qt::UserRole).toInt();
        teams::removeMembros(sessao_, equipeAtual(), ids);
        CarregaColaboradoresDisponiveis();
        CarregaIntegrantes();
    });
    CalcMedia();
}

void TfrmEquipe::RemoverLider() {
    if (!access::podeEscrever(this)) return;
    ui::executa([this] {
        // A pending edit is saved first, since the refresh below rereads the records. If saving
        // fails, the block is left before the leader is removed.
        if (cdsPadrao->isEditing()) {
            cdsPadrao->post();
            cdsPadrao->applyUpdatesOrAbort(0);
        }
        // Read after the save, because a record just inserted may not have its id until then.
        const int equipe = equipeAtual();
        if (equipe <= 0) return;
        teams::removeLider(sessao_, equipe);
        carregaLider();
        // The leader was removed directly in the database, so the open record is out of date until
        // the refresh. locate() then returns to the same team, and the available people are
        // reloaded last, from the refreshed leader.
        cdsPadrao->refresh();
        cdsPadrao->locate(QStringLiteral("EquipeID"), equipe);
        CarregaColaboradoresDisponiveis();
    });
    atualizaBotoesLider();
}

void TfrmEquipe::NovaEquipeIdeal() {
    if (equipeAtual() <= 0 || !access::podeEscrever(this)) return;
    ui::executa([this] {
        // The dialog is a child of this form and could be destroyed with it while open. The
        // QPointer then turns null, and deleting null does nothing.
        QPointer<TfrmEquipeIdealAdicionar> f = new TfrmEquipeIdealAdicionar(sessao_, this, equipeAtual());
        ui::execModal(f);
        delete f.data();
    });
    // Reloaded however the dialog was closed, so the tab shows what is stored.
    MostraEquipeIdealVinculada();
}

void TfrmEquipe::RemoverEquipeIdeal() {
    if (equipeAtual() <= 0 || !access::podeEscrever(this)) return;
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja remover a equipe ideal?"))) return;
    ui::executa([this] { teams::desvinculaEquipeIdeal(sessao_, equipeAtual()); });
    // Runs after a failed removal too, so the title, the grid and the buttons match the database
    // in either case.
    MostraEquipeIdealVinculada();
}

void TfrmEquipe::RelatorioDetalhes() {
    // cdsEIP is filled when the ideal-team tab is opened, and here it stands for the link: no rows
    // means nothing to compare with. The members are then checked in the database.
    if (cdsEIP->isEmpty()) {
        atencao(u("A equipe selecionada não possui nenhuma equipe ideal vínculada."));
        return;
    }
    ui::executa([this] {
        if (teams::integrantesEquipe(sessao_, sessao_.EmpresaID, equipeAtual()).isEmpty()) {
            atencao(u("A equipe selecionada não possuir membros."));
            return;
        }
        TfrmEquipeIdealRelatorio::gera(sessao_, this, equipeAtual(), criaPontuador());
    });
}

void TfrmEquipe::DetalheBudget() {
    // A double click on the grid arrives here without passing through the action, so its enabled
    // state is tested again.
    if (!actDetalheBudget->isEnabled() || cdsB->isEmpty()) return;
    const int budget = cdsB->fieldByName(QStringLiteral("BudgetID")).asInteger();
    if (budget <= 0) return;
    // The budget form is a command of its own, so permission to open it is asked for separately
    // from the rights on this form.
    if (!ui::podeAbrirComando(QStringLiteral("actBudget"), sessao_)) return;
    ui::executa([&] {
        QPointer<TfrmBudget> f = new TfrmBudget(sessao_, this);
        // When the form cannot show this budget it is not opened, but it is still deleted on the
        // next line.
        if (f->mostraSomente(budget)) ui::execModal(f);
        delete f.data();
    });
}

void TfrmEquipe::FeriasEquipe() {
    if (!ui::podeAbrirComando(QStringLiteral("actRelFerias"), sessao_)) return;
    ui::executa([this] {
        const int equipe = equipeAtual();
        // Without a team the list is simply empty, so having no team and having no members end in
        // the same message.
        const auto membros = equipe > 0 ? teams::integrantesEquipe(sessao_, sessao_.EmpresaID, equipe)
                                        : QList<teams::PessoaLista>();
        if (membros.isEmpty()) {
            atencao(QStringLiteral("Necessário haver colaboradores na equipe selecionada."));
            return;
        }
        // The report reads the team's people itself: its leader, then its members.
        QPointer<TfrmRelatorioFerias> f = new TfrmRelatorioFerias(sessao_, this, QStringList(), equipe);
        ui::execModal(f);
        delete f.data();
    });
}

} // namespace talvane

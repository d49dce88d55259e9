/*
 * Builds a new team in two steps: people are gathered into a participants list, then needs are
 * entered, candidates searched and picked, and the team created. The search reads the list and the
 * needs, and its result lives in candidatos_, with cdsTempCandidatos as a row-for-row copy for the
 * grid; painting and picking depend on that match. A change to the needs or the criterion, or
 * entering step 2, throws the result away. ColaboradorNecessidade is a running total that must
 * follow each need added, changed or removed. Changes to teams reopen the source lists they
 * affect.
 */
#include "teams/equipes/ufrmConstituirEquipe.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/pecas.h"

#include "teams/equipes/consultasEquipes.h"
#include "teams/equipes/gradeequipes.h"
#include "teams/equipes/ufrmConstituirEquipeNecessidade.h"
#include "teams/equipes/ufrmEquipe.h"
#include "teams/equipes/udmConstituirEquipe.h"

#include "core/ui/exclusao.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/textocoluna.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QScopeGuard>
#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using teams::u;

using data::ClientDataSet;
using data::FieldType;
using teams::Candidato;
using teams::Necessidade;

namespace {

using teams::atencao;

// Each grid gets a data source of its own, owned by the same parent widget, so grid and source go
// away together. The grid is read-only: rows are changed by the window's commands, not by typing.
ui::DBGrid* grade(QWidget* pai, const QString& nome, ClientDataSet* ds, const QList<ui::GridColumn>& colunas) {
    auto* fonte = new data::DataSource(pai);
    fonte->setDataSet(ds);
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    g->setColumns(colunas);
    return g;
}

// Empties an in-memory dataset at once (its fields and their settings stay).
void esvazia(ClientDataSet* ds) { ds->createDataSet(); }

// The swatch is four spaces on a coloured background, so the text is rich text; the caption is
// escaped to keep characters such as < or & from being read as markup.
QLabel* legenda(QWidget* pai, const QColor& cor, const QString& texto) {
    auto* l = new QLabel(QStringLiteral("<span style=\"background:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> %2").arg(cor.name(), texto.toHtmlEscaped()), pai);
    l->setTextFormat(Qt::RichText);
    return l;
}

// The needs' read-only columns (name and results) opened for the window's own writes.
class EscritaNecessidades {
public:
    // Works by scope: the three fields are writable from here until the object is destroyed, also
    // when a write throws. It keeps pointers to the fields, so the dataset must keep the same
    // fields for that time.
    explicit EscritaNecessidades(ClientDataSet* ds) {
        for (const char* c : {"Area", "Situacao", "SituacaoSelecionado"}) campos_ << &ds->fieldByName(QString::fromLatin1(c));
        for (data::Field* f : campos_) f->readOnly = false;
    }
    // Locks the fields whatever their state was before, so two of these must not overlap on one
    // dataset: the inner one would lock the columns while the outer one still writes.
    ~EscritaNecessidades() {
        for (data::Field* f : campos_) f->readOnly = true;
    }
private:
    QList<data::Field*> campos_;
};

const QString kNota = u("Obs.: Só são exibidos os colaboradores com Análise Perfil Ideal (APR)");

} // namespace

TfrmConstituirEquipe::TfrmConstituirEquipe(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmConstituirEquipe"));
    setWindowTitle(QStringLiteral("Constituir Equipe - Formando Equipes Eficientes e Eficazes"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(1100, 720);
    // These three members hold the steps that reach outside the window: the scorer used by the
    // search, the compatibility report and the team register. They are called later, so each reads
    // the session at the time of the call.
    criaPontuador = [this] { return teams::pontuadorEmpresa(sessao_, sessao_.EmpresaID); };
    abreRelatorio = [this](int pessoa, int empresa, int funcao) {
        TfrmRelatorioCompatibilidadePerfilFuncao::gera(sessao_, this, pessoa, empresa, funcao);
    };
    abreEquipe = [this](int equipe) {
        // The register opens from inside this window, so the access check of its own command is
        // made here; without it the button would be a way around that permission.
        if (!ui::podeAbrirComando(QStringLiteral("actEquipe"), sessao_)) return;
        // The guarded pointer turns null if the dialog is destroyed while its modal loop runs, and
        // deleting null does nothing, so there is no double delete.
        QPointer<TfrmEquipe> f = new TfrmEquipe(sessao_, this);
        f->mostraEquipe(equipe);
        ui::execModal(f);
        delete f.data();
    };

    // Datasets and actions come before the pages, because the grids bind to the first and the
    // buttons to the second as they are built.
    criaDataSets();
    criaAcoes();

    auto* v = new QVBoxLayout(this);
    lblEmpresa = ui::rotulo(this, sessao_.NomeFantasia, QStringLiteral("lblEmpresa"));
    QFont fe = lblEmpresa->font();
    fe.setBold(true);
    fe.setPointSizeF(fe.pointSizeF() * 1.3);
    lblEmpresa->setFont(fe);
    v->addWidget(lblEmpresa);
    pgcFormacaoEquipes = new QTabWidget(this);
    pgcFormacaoEquipes->setObjectName(QStringLiteral("pgcFormacaoEquipes"));
    auto* etapa1 = new QWidget;
    etapa1->setObjectName(QStringLiteral("tabEtapa1"));
    auto* etapa2 = new QWidget;
    etapa2->setObjectName(QStringLiteral("tabEtapa2"));
    criaEtapa1(etapa1);
    criaEtapa2(etapa2);
    pgcFormacaoEquipes->addTab(etapa1, QStringLiteral("Etapa 1: Selecionando colaboradores participantes"));
    pgcFormacaoEquipes->addTab(etapa2, QStringLiteral("Etapa 2: Configurando necessidades e formando estrategicamente equipes"));
    v->addWidget(pgcFormacaoEquipes, 1);
    btnProximaEtapa = ui::botao(this, actProximaEtapa, QStringLiteral("btnProximaEtapa"));
    btnMontarEquipe = ui::botao(this, actMontarEquipe, QStringLiteral("btnMontarEquipe"));
    btnGerarRelatorio = ui::botao(this, actGerarRelatorio, QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, actFechar, QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnProximaEtapa, btnMontarEquipe, btnGerarRelatorio, btnFechar}));
    // Connected after both tabs are added: a tab widget makes its first tab current on insertion,
    // and mudouEtapa should not run while the window is still half built.
    ui::aoMudarAba(pgcFormacaoEquipes, [this](int i) { mudouEtapa(i); });

    // Opening: step 1 and the first source that has something to offer.
    ui::executa([this] { abreFontes(); });
    pgcParticipantes->setCurrentWidget(tabSemEquipe);
    // Falls back in order. With nobody free but some teams registered, the team tab opens; with
    // neither, the position tab does.
    if (cdsSemEquipe->isEmpty()) pgcParticipantes->setCurrentWidget(cdsEquipe->isEmpty() ? tabPorCargo : tabPorEquipe);
    // This call also gives the needs grid its columns for the first time; criaEtapa2 leaves them
    // unset.
    mostraColunasEstado(false, false);
    atualizaRotuloNecessidade();
    atualizaBotoes();
}

TfrmConstituirEquipe::~TfrmConstituirEquipe() {
    // The needs dataset belongs to dm_, a child of the window, and so is destroyed only after this
    // body, once the window's own members are gone. Dropping its handlers here keeps a late event
    // from calling into a window that is half destroyed.
    cdsTempNecessidades->clearEventHandlers();
}

void TfrmConstituirEquipe::criaDataSets() {
    // The window's dataset members are shortcuts to the module's objects, not copies. The module
    // is owned by the window and must live as long as these pointers are used.
    dm_ = new TdmConstituirEquipe(sessao_, this);
    cdsSemEquipe = dm_->cdsSemEquipe;
    cdsEquipe = dm_->cdsEquipe;
    cdsEquipeMembro = dm_->cdsEquipeMembro;
    cdsTitulo = dm_->cdsTitulo;
    cdsTituloColaborador = dm_->cdsTituloColaborador;
    cdsTempNecessidades = dm_->cdsTempNecessidades;
    cdsTempCandidatos = dm_->cdsTempCandidatos;
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        // A refused priority sends the focus back to the grid, where the value was typed and can
        // be corrected.
        if (r.campo == u("Prioridade")) dbgNecessidades->setFocus();
    };
    // Runs from within the post of a need typed in the grid. Writes made with regras off do not
    // get here, so code that turns it off must update the total itself.
    dm_->necessidadeMudou = [this](int diferencaQtd, bool refazer) { necessidadeMudou(diferencaQtd, refazer); };
}

void TfrmConstituirEquipe::criaAcoes() {
    actAdicionarSemEquipe = ui::acao(this, "actAdicionarSemEquipe", QStringLiteral(">"),
                                     QStringLiteral("Adicionar Colaborador Sem Equipe Selecionado"));
    actAdicionarTodosSemEquipe = ui::acao(this, "actAdicionarTodosSemEquipe", QStringLiteral(">>"),
                                          QStringLiteral("Adicionar Todos Colaboradores Sem Equipe"));
    actAdicionarColaboradorLista = ui::acao(this, "actAdicionarColaboradorLista", QStringLiteral(">"),
                                            QStringLiteral("Adicionar Colaborador Selecionado a Lista"));
    actAdicionarTodosColaboradorLista = ui::acao(this, "actAdicionarTodosColaboradorLista", QStringLiteral(">>"),
                                                 QStringLiteral("Adicionar  Todos os Colaboradores da Equipe a Lista"));
    actAdicionarColaboradorTitulo = ui::acao(this, "actAdicionarColaboradorTitulo", QStringLiteral(">"),
                                             QStringLiteral("Adicionar Colaborador da Ocupacao Selecionada"));
    actAdicionarTodosColaboradorTitulo = ui::acao(this, "actAdicionarTodosColaboradorTitulo", QStringLiteral(">>"),
                                                  u("Adicionar Todos os Colaboradores da Ocupação Selecionado"));
    actAdicionarColaboradorSemTitulo = ui::acao(this, "actAdicionarColaboradorSemTitulo", QStringLiteral(">"),
                                                QStringLiteral("Adicionar Colaborador da Ocupacao Selecionada"));
    actAdicionarTodosColaboradorSemTitulo = ui::acao(this, "actAdicionarTodosColaboradorSemTitulo", QStringLiteral(">>"),
                                                     u("Adicionar Todos os Colaboradores da Ocupação Selecionado"));
    actRemoverDaLista = ui::acao(this, "actRemoverDaLista", QStringLiteral("<"),
                                 QStringLiteral("Remover Colaborador Selecionado da Lista"));
    actRemoverTodosLista = ui::acao(this, "actRemoverTodosLista", QStringLiteral("<<"),
                                    QStringLiteral("Remover Todos Colaboradores da Lista"));
    // Changing a team opens its register to change it: a change (2).
    actAlterarEquipe = ui::acao(this, "actAlterarEquipe", QStringLiteral("Alterar"),
                                QStringLiteral("Alterar Nome da Equipe Selecionada"), access::Tag::Salva);
    // Deleting a team and emptying one both carry the delete tag, since each takes data away from
    // teams already saved; removing a person from the participants list only changes this window
    // and has no tag.
    actExcluirEquipe = ui::acao(this, "actExcluirEquipe", QStringLiteral("&Excluir"),
                                QStringLiteral("Excluir Equipe Selecionada"), access::Tag::ExcluiImportaExporta);
    actLimparMembrosEquipe = ui::acao(this, "actLimparMembrosEquipe", QStringLiteral("Limpar"),
                                      QStringLiteral("Remover todos os Membros da Equipe Selecionada"),
                                      access::Tag::ExcluiImportaExporta);
    actProximaEtapa = ui::acao(this, "actProximaEtapa", u("Próxima Etapa"), u("Próxima Etapa"));
    // The needs and the candidates are the building of a new team: where the
    // user may only consult, no need is created or changed (1 and 2); deleting
    // one only takes back what was created here.
    actNovaNecessidade = ui::acao(this, "actNovaNecessidade", QStringLiteral("&Nova"),
                                  QStringLiteral("Adicionar Nova Necessidade para a Equipe"), access::Tag::Inclui);
    actExcluirNecessidade = ui::acao(this, "actExcluirNecessidade", QStringLiteral("&Excluir"),
                                     QStringLiteral("Excluir Necessidade Selecionada"));
    actSalvarNecessidade = ui::acao(this, "actSalvarNecessidade", QStringLiteral("&Salvar"),
                                    QStringLiteral("Salvar Necessidade Selecionada"), access::Tag::Salva);
    actBuscarUsuarios = ui::acao(this, "actBuscarUsuarios", QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar"));
    actMontarEquipe = ui::acao(this, "actMontarEquipe",
                               QStringLiteral("&Montar Equipe com o(s) Colaborador(es) Selecionados"),
                               QStringLiteral("&Montar Equipe com o(s) Colaborador(es) Selecionados"), access::Tag::Inclui);
    actGerarRelatorio = ui::acao(this, "actGerarRelatorio", u("&Gerar Relatório de Comp. do Colaborador"),
                                 u("&Gerar Relatório de Comp. do Colaborador"));
    actFechar = ui::acao(this, "actFechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar"));

    // The action passed to Adicionar only names the source; the flag says one person or all. That
    // is why the "all" commands pass the single action, and why the commands for people without a
    // position pass the position one: both read cdsTituloColaborador.
    ui::aoAcionar(actAdicionarSemEquipe, [this] { Adicionar(actAdicionarSemEquipe, false); });
    ui::aoAcionar(actAdicionarTodosSemEquipe, [this] { Adicionar(actAdicionarSemEquipe, true); });
    ui::aoAcionar(actAdicionarColaboradorLista, [this] { Adicionar(actAdicionarColaboradorLista, false); });
    ui::aoAcionar(actAdicionarTodosColaboradorLista, [this] { Adicionar(actAdicionarColaboradorLista, true); });
    ui::aoAcionar(actAdicionarColaboradorTitulo, [this] { Adicionar(actAdicionarColaboradorTitulo, false); });
    ui::aoAcionar(actAdicionarTodosColaboradorTitulo, [this] { Adicionar(actAdicionarColaboradorTitulo, true); });
    ui::aoAcionar(actAdicionarColaboradorSemTitulo, [this] { Adicionar(actAdicionarColaboradorTitulo, false); });
    ui::aoAcionar(actAdicionarTodosColaboradorSemTitulo, [this] { Adicionar(actAdicionarColaboradorTitulo, true); });
    ui::aoAcionar(actRemoverDaLista, [this] { RemoverDaLista(false); });
    ui::aoAcionar(actRemoverTodosLista, [this] { RemoverDaLista(true); });
    ui::aoAcionar(actAlterarEquipe, [this] { AlterarEquipe(); });
    ui::aoAcionar(actExcluirEquipe, [this] { ExcluirEquipe(); });
    ui::aoAcionar(actLimparMembrosEquipe, [this] { LimparMembrosEquipe(); });
    ui::aoAcionar(actProximaEtapa, [this] { ProximaEtapa(); });
    ui::aoAcionar(actNovaNecessidade, [this] { NovaNecessidade(); });
    ui::aoAcionar(actExcluirNecessidade, [this] { ExcluirNecessidade(); });
    ui::aoAcionar(actSalvarNecessidade, [this] {
        // Posting a dataset that is not being edited is avoided, so the command does nothing when
        // no change is pending.
        if (cdsTempNecessidades->isEditing()) cdsTempNecessidades->post();
    });
    ui::aoAcionar(actBuscarUsuarios, [this] { BuscarUsuarios(); });
    ui::aoAcionar(actMontarEquipe, [this] { MontarEquipe(); });
    ui::aoAcionar(actGerarRelatorio, [this] { GerarRelatorio(); });
    ui::aoAcionar(actFechar, [this] { reject(); });
}

void TfrmConstituirEquipe::criaEtapa1(QWidget* pagina) {
    auto* h = new QHBoxLayout(pagina);
    pgcParticipantes = new QTabWidget(pagina);
    pgcParticipantes->setObjectName(QStringLiteral("pgcParticipantes"));
    h->addWidget(pgcParticipantes, 3);

    // Makes a row of buttons from pairs of action and object name, aligned to the left by the
    // final stretch. The layout has no parent until the caller adds it to another layout, which
    // then takes ownership.
    auto botoes = [](QWidget* pai, std::initializer_list<std::pair<QAction*, const char*>> acoes) {
        auto* l = new QHBoxLayout;
        for (auto [a, nome] : acoes) l->addWidget(ui::botao(pai, a, QString::fromLatin1(nome)));
        l->addStretch(1);
        return l;
    };

    // Without a team.
    tabSemEquipe = new QWidget;
    tabSemEquipe->setObjectName(QStringLiteral("tabSemEquipe"));
    auto* v1 = new QVBoxLayout(tabSemEquipe);
    gbSemEquipe = new QGroupBox(QStringLiteral("Colaboradores sem equipe:"), tabSemEquipe);
    auto* g1 = new QVBoxLayout(gbSemEquipe);
    dbgSemEquipe = grade(gbSemEquipe, QStringLiteral("dbgSemEquipe"), cdsSemEquipe, {{QStringLiteral("Nome"), QStringLiteral("Nome"), 380}});
    g1->addWidget(dbgSemEquipe);
    g1->addLayout(botoes(gbSemEquipe, {{actAdicionarSemEquipe, "btnAdicionarSemEquipe"},
                                       {actAdicionarTodosSemEquipe, "btnAdicionarTodosSemEquipe"}}));
    v1->addWidget(gbSemEquipe, 1);
    v1->addWidget(new QLabel(kNota, tabSemEquipe));
    pgcParticipantes->addTab(tabSemEquipe, QStringLiteral("Colaboradores sem Equipe"));
    // Double click does the same as the ">" button. Like that action it has no access tag, because
    // it only fills a list in memory.
    ui::aoDuploCliqueRegistro(dbgSemEquipe, access::Tag::Nenhuma, [this] { Adicionar(actAdicionarSemEquipe, false); });

    // By team.
    tabPorEquipe = new QWidget;
    tabPorEquipe->setObjectName(QStringLiteral("tabPorEquipe"));
    auto* v2 = new QVBoxLayout(tabPorEquipe);
    gbEquipes = new QGroupBox(QStringLiteral("Lista de Equipes:"), tabPorEquipe);
    auto* g2 = new QVBoxLayout(gbEquipes);
    dbgEquipe = grade(gbEquipes, QStringLiteral("dbgEquipe"), cdsEquipe, {{QStringLiteral("Nome"), QStringLiteral("Nome"), 380}});
    g2->addWidget(dbgEquipe);
    g2->addLayout(botoes(gbEquipes, {{actAlterarEquipe, "btnAlterarEquipe"}, {actExcluirEquipe, "btnExcluirEquipe"},
                                     {actLimparMembrosEquipe, "btnLimparMembrosEquipe"}}));
    gbMembros = new QGroupBox(QStringLiteral("Colaborador(es) da equipe"), tabPorEquipe);
    gbMembros->setObjectName(QStringLiteral("gbMembros"));
    auto* g3 = new QVBoxLayout(gbMembros);
    dbgEquipeMembro = grade(gbMembros, QStringLiteral("dbgEquipeMembro"), cdsEquipeMembro, {{QStringLiteral("Nome"), QStringLiteral("Nome"), 380}});
    g3->addWidget(dbgEquipeMembro);
    g3->addLayout(botoes(gbMembros, {{actAdicionarColaboradorLista, "btnAdicionarColaboradorLista"},
                                     {actAdicionarTodosColaboradorLista, "btnAdicionarTodosColaboradorLista"}}));
    v2->addWidget(gbEquipes, 1);
    v2->addWidget(gbMembros, 1);
    v2->addWidget(new QLabel(kNota, tabPorEquipe));
    pgcParticipantes->addTab(tabPorEquipe, QStringLiteral("Colaboradores por Equipes"));
    // Moving to another team reloads its members. The work is wrapped in executa because it
    // queries the database from inside a signal, where an exception must not escape into Qt's
    // event handling.
    connect(cdsEquipe, &ClientDataSet::scrolled, this, [this] { ui::executa([this] { abreMembros(); }); });
    // Takes the tag from the button's action, so the double click and the button stay under the
    // same permission even if the tag is changed later.
    ui::aoDuploCliqueRegistro(dbgEquipe, access::tagOf(actAlterarEquipe), [this] { AlterarEquipe(); });
    ui::aoDuploCliqueRegistro(dbgEquipeMembro, access::Tag::Nenhuma,
                              [this] { Adicionar(actAdicionarColaboradorLista, false); });

    // By position.
    tabPorCargo = new QWidget;
    tabPorCargo->setObjectName(QStringLiteral("tabPorCargo"));
    auto* v3 = new QVBoxLayout(tabPorCargo);
    auto* gbT = new QGroupBox(u("Lista de Ocupações:"), tabPorCargo);
    auto* g4 = new QVBoxLayout(gbT);
    dbgTitulo = grade(gbT, QStringLiteral("dbgTitulo"), cdsTitulo, {{QStringLiteral("Titulo"), u("Ocupação"), 380}});
    g4->addWidget(dbgTitulo);
    gbCargoColaboradores = new QGroupBox(QStringLiteral("Colaboradores sem cargo"), tabPorCargo);
    auto* g5 = new QVBoxLayout(gbCargoColaboradores);
    dbgTituloColaborador = grade(gbCargoColaboradores, QStringLiteral("dbgTituloColaborador"), cdsTituloColaborador,
                                 {{QStringLiteral("Nome"), QStringLiteral("Nome"), 380}});
    g5->addWidget(dbgTituloColaborador);
    // Both pairs of buttons sit in the same row; abreTituloColaboradores shows one pair and hides
    // the other according to the current entry.
    g5->addLayout(botoes(gbCargoColaboradores, {{actAdicionarColaboradorTitulo, "btnAdicionarColaboradorTitulo"},
                                                {actAdicionarTodosColaboradorTitulo, "btnAdicionarTodosColaboradorTitulo"},
                                                {actAdicionarColaboradorSemTitulo, "btnAdicionarColaboradorSemTitulo"},
                                                {actAdicionarTodosColaboradorSemTitulo, "btnAdicionarTodosColaboradorSemTitulo"}}));
    v3->addWidget(gbT, 1);
    v3->addWidget(gbCargoColaboradores, 1);
    v3->addWidget(new QLabel(kNota, tabPorCargo));
    pgcParticipantes->addTab(tabPorCargo, QStringLiteral("Colaboradores por Cargo"));
    connect(cdsTitulo, &ClientDataSet::scrolled, this, [this] { ui::executa([this] { abreTituloColaboradores(); }); });
    ui::aoDuploCliqueRegistro(dbgTituloColaborador, access::Tag::Nenhuma,
                              [this] { Adicionar(actAdicionarColaboradorTitulo, false); });

    // The participants.
    auto* gl = new QGroupBox(QStringLiteral("Colaboradores participantes:"), pagina);
    auto* vl = new QVBoxLayout(gl);
    // Each item shows the name and carries the ColaboradorID under Qt::UserRole. The id is what
    // counts as identity here: two people with the same name can both be in the list.
    lstColaboradores = new QListWidget(gl);
    lstColaboradores->setObjectName(QStringLiteral("lstColaboradores"));
    vl->addWidget(lstColaboradores, 1);
    vl->addLayout(botoes(gl, {{actRemoverDaLista, "btnRemoverDaLista"}, {actRemoverTodosLista, "btnRemoverTodosLista"}}));
    h->addWidget(gl, 2);
}

void TfrmConstituirEquipe::criaEtapa2(QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    lblQtdSelecionados = ui::rotulo(pagina, QString(), QStringLiteral("lblQtdSelecionados"));
    lblNecessidade = ui::rotulo(pagina, QString(), QStringLiteral("lblNecessidade"));
    v->addWidget(lblQtdSelecionados);
    auto* gn = new QGroupBox(u("Necessidades da Equipe:"), pagina);
    auto* vn = new QVBoxLayout(gn);
    auto* barra = new QHBoxLayout;
    for (auto [a, nome] : {std::pair{actNovaNecessidade, "btnNovaNecessidade"}, std::pair{actSalvarNecessidade, "btnSalvarNecessidade"},
                           std::pair{actExcluirNecessidade, "btnExcluirNecessidade"}})
        barra->addWidget(ui::botao(gn, a, QString::fromLatin1(nome)));
    barra->addStretch(1);
    barra->addWidget(lblNecessidade);
    vn->addLayout(barra);
    // The needs' commands answer their access keys from within their group.
    ui::comandosDeDetalhe(gn, gn);
    auto* fonte = new data::DataSource(gn);
    fonte->setDataSet(cdsTempNecessidades);
    dbgNecessidades = new ui::DBGrid(gn);
    dbgNecessidades->setObjectName(QStringLiteral("dbgNecessidades"));
    dbgNecessidades->setDataSource(fonte);
    // Rows stay in the dataset's order instead of being sorted by a click on a title.
    dbgNecessidades->setSortOnTitleClick(false);
    // The Delete key is off so that a need leaves only through ExcluirNecessidade, which asks
    // first, takes the quantity off the total and drops the old result.
    dbgNecessidades->setDeleteKeyEnabled(false);
    // Priority, quantity and compatibility are typed in their cells; the
    // other columns are read-only fields.
    dbgNecessidades->setRowSelect(false);
    // The filter lets eventFilter see the grid lose the focus and post what was typed.
    dbgNecessidades->installEventFilter(this);
    vn->addWidget(dbgNecessidades, 1);
    teams::pintaCelulasEquipe(dbgNecessidades, [this](const QModelIndex& i) {
        teams::EstiloCelula e;
        // Reads the painted row by index without moving the current record; moving it while
        // painting would scroll the grid and disturb an edit.
        const auto valor = [&](const char* campo) {
            return cdsTempNecessidades->valueAt(i.row(), cdsTempNecessidades->fieldByName(QString::fromLatin1(campo)).index());
        };
        if (i.column() == dbgNecessidades->columnOfField(QStringLiteral("Situacao"))) {
            // A need starts at -1, before any search, and then keeps the plain style. After a
            // search, 0, 1 and 2 choose the three greens explained in the first legend below; the
            // colours there repeat these values and must be changed together.
            switch (valor("Situacao").toInt()) {
            case 0: e.fundo = QColor(0, 55, 0); break;
            case 1: e.fundo = QColor(65, 193, 2); break;
            case 2: e.fundo = QColor(142, 251, 123); break;
            default: return e;
            }
            // The cell is meant to show colour alone, so the number is marked hidden and drawn in
            // the colour of its background.
            e.texto = e.fundo;
            e.oculto = true;
        } else if (i.column() == dbgNecessidades->columnOfField(QStringLiteral("SituacaoSelecionado"))) {
            const int s = valor("SituacaoSelecionado").toInt(), q = valor("Qtd").toInt();
            // Compares people picked with people needed. For a need of 2, picking 3 gives orange,
            // 2 gives dark yellow and 0 or 1 gives pale yellow, which the second legend calls
            // still open.
            e.fundo = s > q ? QColor(196, 98, 0) : s == q ? QColor(206, 206, 0) : QColor(255, 255, 174);
            e.texto = e.fundo;
            e.oculto = true;
        }
        return e;
    });
    auto* crit = new QHBoxLayout;
    crit->addWidget(new QLabel(u("Critério de Busca:"), gn));
    rdgCriterio = new QButtonGroup(this);
    rdgCriterio->setObjectName(QStringLiteral("rdgCriterio"));
    int id = 0;
    for (const QString& t : {QStringLiteral("Prioridade e Quantidade de Colaboradores"), u("Os mais compatíveis com a função")}) {
        auto* rb = new QRadioButton(t, gn);
        // Button ids follow the order of the texts, 0 then 1, and that id is what the search and
        // the selection receive as the criterion. Reordering the texts would change which rule
        // each option applies.
        rb->setObjectName(QStringLiteral("rbCriterio%1").arg(id));
        rdgCriterio->addButton(rb, id++);
        crit->addWidget(rb);
    }
    rdgCriterio->button(0)->setChecked(true);
    crit->addStretch(1);
    imgPesquisando = ui::rotulo(gn, QStringLiteral("Pesquisando..."), QStringLiteral("imgPesquisando"));
    imgPesquisando->setVisible(false);
    crit->addWidget(imgPesquisando);
    crit->addWidget(ui::botao(gn, actBuscarUsuarios, QStringLiteral("btnBuscarUsuarios")));
    vn->addLayout(crit);
    auto* leg1 = new QHBoxLayout;
    leg1->addWidget(new QLabel(u("Situação da Análise:"), gn));
    leg1->addWidget(legenda(gn, QColor(0, 55, 0), u("Foi encontrada a quantidade de colaboradores necessária")));
    leg1->addWidget(legenda(gn, QColor(65, 193, 2), u("Não foi encontrada a quantidade necessária de colaboradores")));
    leg1->addWidget(legenda(gn, QColor(142, 251, 123), u("Nenhum colaborador encontrado para necessidade")));
    leg1->addStretch(1);
    vn->addLayout(leg1);
    auto* leg3 = new QHBoxLayout;
    leg3->addWidget(new QLabel(u("Situação da Formação:"), gn));
    leg3->addWidget(legenda(gn, QColor(196, 98, 0), u("Foram selecionados mais colaboradores que a necessidade")));
    leg3->addWidget(legenda(gn, QColor(206, 206, 0), u("Foi selecionada a quantidade exata da necessidade")));
    leg3->addWidget(legenda(gn, QColor(255, 255, 174), u("Necessidade em aberto")));
    leg3->addStretch(1);
    vn->addLayout(leg3);
    v->addWidget(gn, 2);

    auto* gc = new QGroupBox(QStringLiteral("Candidatos:"), pagina);
    auto* vc = new QVBoxLayout(gc);
    dbgCandidatos = grade(gc, QStringLiteral("dbgCandidatos"), cdsTempCandidatos,
                          {{QStringLiteral("Selecionado"), QStringLiteral("Selecionado"), 80}, {QStringLiteral("Area"), u("Área"), 220},
                           {QStringLiteral("Nome"), QStringLiteral("Nome"), 260}, {QStringLiteral("Opcao1"), u("Opção 1 (%)"), 90},
                           {QStringLiteral("Opcao2"), u("Opção 2 (%)"), 90}, {QStringLiteral("Opcao3"), u("Opção 3 (%)"), 90}});
    // Sorting must stay off: grid row n is taken to be candidatos_[n] when painting and when
    // toggling. Sorted rows would show the colours of one person and select another.
    dbgCandidatos->setSortOnTitleClick(false);
    teams::pintaCelulasEquipe(dbgCandidatos, [this](const QModelIndex& i) {
        teams::EstiloCelula e;
        // List and dataset are not updated in the same instant: a search fills candidatos_ before
        // the rows are written. A repaint in between may ask for a row the list does not have,
        // which then gets the plain style.
        if (i.row() < 0 || i.row() >= candidatos_.size()) return e;
        const Candidato& c = candidatos_[i.row()];
        const QString campo = dbgCandidatos->columns().value(i.column()).fieldName;
        if (campo == QStringLiteral("Selecionado")) {
            // This column shows only whether the person already belongs to a team, as read by the
            // last search, and returns before the row shading is applied.
            if (emEquipe_.contains(c.ColaboradorID)) e.fundo = QColor(255, 176, 176);
            return e;
        }
        if (campo.startsWith(QStringLiteral("Opcao"))) {
            const double opcao = campo.endsWith(QLatin1Char('1'))   ? c.Opcao1
                                 : campo.endsWith(QLatin1Char('2')) ? c.Opcao2
                                                                    : c.Opcao3;
            // A value of -1 means there is no second or third option, so the cell is left blank in
            // white. In the first option -1 is not hidden and goes on to the rules below.
            if (opcao == -1 && campo != QStringLiteral("Opcao1")) {
                e.fundo = Qt::white;
                e.texto = Qt::white;
                e.oculto = true;
                return e;
            }
            // Marks low compatibility from 0 up to but not including 50: 49.9 is painted dark red,
            // 50 keeps the normal shading.
            if (opcao >= 0 && opcao < 50) {
                e.fundo = QColor(187, 0, 0);
                e.texto = Qt::white;
                e.negrito = true;
                return e;
            }
        }
        // This row is not picked but its colour flag is set: the name turns red to tell the user
        // that the person is already chosen elsewhere in the list.
        if (campo == QStringLiteral("Nome") && !c.Selecionado && c.SelecionadoParaCor) {
            e.fundo = QColor(255, 66, 66);
            e.texto = Qt::white;
            e.negrito = true;
            return e;
        }
        // A candidate's Situacao is the zero-based position of its need, so its parity shades
        // whole groups: candidates of needs 0 and 2 are grey, those of need 1 white.
        if (c.Situacao % 2 == 0) e.fundo = QColor(233, 233, 233);
        else e.fundo = Qt::white;
        return e;
    });
    vc->addWidget(dbgCandidatos, 1);
    auto* leg2 = new QHBoxLayout;
    leg2->addWidget(new QLabel(u("Situação do Candidato:"), gc));
    leg2->addWidget(legenda(gc, QColor(255, 176, 176), u("Colaborador se encontra em outra(s) equipe(s)")));
    leg2->addWidget(legenda(gc, QColor(187, 0, 0), u("Compatibilidade não recomendada para a função")));
    leg2->addWidget(legenda(gc, QColor(255, 66, 66), u("Colaborador selecionado na listagem")));
    leg2->addStretch(1);
    vc->addLayout(leg2);
    v->addWidget(gc, 3);

    // Toggling a candidate changes only this window's working rows, so it needs no permission;
    // creating the team is the step that carries a tag.
    ui::aoDuploCliqueRegistro(dbgCandidatos, access::Tag::Nenhuma, [this] { AlternaCandidato(); });
    connect(cdsTempCandidatos, &ClientDataSet::scrolled, this, [this] {
        if (cdsTempCandidatos->isEmpty()) return;
        const int pos = cdsTempCandidatos->fieldByName(QStringLiteral("Situacao")).asInteger();
        // Keeps the need in step with the current candidate. Positions count from 0 and record
        // numbers from 1, so Situacao 2 leads to record 3. Nothing moves if that need is already
        // current or no longer exists, or while a need is being edited, since leaving the row
        // would disturb the edit.
        if (pos + 1 != cdsTempNecessidades->recNo() && pos < cdsTempNecessidades->recordCount() && !cdsTempNecessidades->isEditing())
            cdsTempNecessidades->setRecNo(pos + 1);
    });
    // The criterion took part in finding the candidates, so a result found with the other one no
    // longer applies. It is cleared here and the user has to search again.
    ui::aoEscolher(rdgCriterio, access::Tag::Nenhuma, [this](int) {
        limpaResultado();
        mostraColunasEstado(false, false);
    });
    // Deleting makes sense only with at least one need. The state is set once now, for the empty
    // start, and again at each reset of the dataset.
    auto habilita = [this] { actExcluirNecessidade->setEnabled(!cdsTempNecessidades->isEmpty()); };
    connect(cdsTempNecessidades, &ClientDataSet::dataReset, this, habilita);
    habilita();
}

// Opening a cell's editor also takes the focus from the grid, so that case is left out; otherwise
// the need would be posted, and checked, before its value was typed. The event itself still goes
// on to the base class.
bool TfrmConstituirEquipe::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the needs grid posts a pending edit.
    if (watched == dbgNecessidades && event->type() == QEvent::FocusOut && cdsTempNecessidades->isEditing() &&
        !dbgNecessidades->isEditingCell())
        ui::executa([this] { cdsTempNecessidades->post(); });
    return ui::TfrmBase::eventFilter(watched, event);
}

// ---- sources ---------------------------------------------------------------------------------

void TfrmConstituirEquipe::abreFontes() {
    // Run once on opening; later changes reopen only the lists they touch, through the same three
    // methods.
    abreSemEquipe();
    abreEquipes();
    abreTitulos();
}

void TfrmConstituirEquipe::abreSemEquipe() {
    // All the sources reload in this way: close, set the parameters, open. Parameters set on an
    // open dataset would not change the rows it already holds.
    cdsSemEquipe->close();
    cdsSemEquipe->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsSemEquipe->open();
    gbSemEquipe->setTitle(cdsSemEquipe->isEmpty() ? QStringLiteral("Não a colaboradores sem equipe")
                                                  : QStringLiteral("Colaboradores sem equipe:"));
}

void TfrmConstituirEquipe::abreEquipes(int posicionar) {
    // The team to return to is worked out before closing, while the current row can still be read.
    // A positive argument wins, otherwise the current team is kept, and 0 means none. After a new
    // team is created its id is passed, so it ends up selected.
    const int atual = posicionar > 0 ? posicionar
                      : (cdsEquipe->active() && !cdsEquipe->isEmpty() ? cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger() : 0);
    cdsEquipe->close();
    cdsEquipe->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsEquipe->open();
    // If the team is gone, as after a deletion, it is not found and no error is raised.
    if (atual > 0) cdsEquipe->locate(QStringLiteral("EquipeID"), atual);
    const bool tem = !cdsEquipe->isEmpty();
    gbEquipes->setEnabled(tem);
    // Called directly so that members, title and enabled state are also right when the list came
    // back empty.
    abreMembros();
}

void TfrmConstituirEquipe::abreMembros() {
    const bool temEquipe = cdsEquipe->active() && !cdsEquipe->isEmpty();
    // Without a current team the query still runs, with id 0, so that members of the previous team
    // do not stay on screen.
    const int equipe = temEquipe ? cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger() : 0;
    const QString nome = temEquipe ? cdsEquipe->fieldByName(QStringLiteral("Nome")).asString() : QString();
    cdsEquipeMembro->close();
    cdsEquipeMembro->setParam(QStringLiteral("EquipeID"), equipe);
    cdsEquipeMembro->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsEquipeMembro->open();
    if (!temEquipe) {
        gbMembros->setTitle(QStringLiteral("Colaborador(es) da equipe"));
        gbMembros->setEnabled(false);
    } else if (cdsEquipeMembro->isEmpty()) {
        // The group is disabled both for no team and for a team without members, but the titles
        // differ so that the user can tell which it is.
        gbMembros->setTitle(QStringLiteral("Não a membros na equipe ") + nome);
        gbMembros->setEnabled(false);
    } else {
        gbMembros->setTitle(QStringLiteral("Colaborador(es) da equipe ") + nome);
        gbMembros->setEnabled(true);
    }
}

void TfrmConstituirEquipe::abreTitulos() {
    cdsTitulo->close();
    cdsTitulo->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    // Passes in the caption of the entry that stands for people without a position, the one with
    // TituloID 0.
    cdsTitulo->setParam(QStringLiteral("SemCargo"), QStringLiteral("Colaboradores sem cargo"));
    cdsTitulo->open();
    abreTituloColaboradores();
}

void TfrmConstituirEquipe::abreTituloColaboradores() {
    // An empty list also gives 0, so it is treated like the entry for people without a position:
    // same title, same buttons.
    const int titulo = cdsTitulo->active() && !cdsTitulo->isEmpty() ? cdsTitulo->fieldByName(QStringLiteral("TituloID")).asInteger() : 0;
    const QString nome = cdsTitulo->active() && !cdsTitulo->isEmpty() ? cdsTitulo->fieldByName(QStringLiteral("Titulo")).asString() : QString();
    cdsTituloColaborador->close();
    cdsTituloColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsTituloColaborador->setParam(QStringLiteral("TituloID"), titulo);
    cdsTituloColaborador->open();
    const bool semCargo = titulo == 0;
    gbCargoColaboradores->setTitle(semCargo ? QStringLiteral("Colaboradores sem cargo")
                                            : QStringLiteral("Colaboradores com o cargo de ") + nome);
    // Exactly one pair is visible at a time. Both do the same work and differ in their hints and
    // object names.
    actAdicionarColaboradorTitulo->setVisible(!semCargo);
    actAdicionarTodosColaboradorTitulo->setVisible(!semCargo);
    actAdicionarColaboradorSemTitulo->setVisible(semCargo);
    actAdicionarTodosColaboradorSemTitulo->setVisible(semCargo);
}

// ---- participants ---------------------------------------------------------------------------

bool TfrmConstituirEquipe::naLista(int ColaboradorID) const {
    // Compares ids and not names. The list is walked from the start on each call, since it keeps
    // no index.
    for (int i = 0; i < lstColaboradores->count(); ++i)
        if (lstColaboradores->item(i)->data(Qt::UserRole).toInt() == ColaboradorID) return true;
    return false;
}

// Ids come in the order in which the list shows them.
QList<int> TfrmConstituirEquipe::participantes() const {
    QList<int> r;
    for (int i = 0; i < lstColaboradores->count(); ++i) r << lstColaboradores->item(i)->data(Qt::UserRole).toInt();
    return r;
}

// Copies the current person, or all of them, from the source named by the action into the
// participants list. The source is left untouched, so the same person may be offered by several
// tabs; naLista is what keeps each id in the list once.
void TfrmConstituirEquipe::Adicionar(QAction* fonte, bool todos) {
    ui::executa([&] {
        ClientDataSet* ds = fonte == actAdicionarSemEquipe ? cdsSemEquipe
                            : fonte == actAdicionarColaboradorLista ? cdsEquipeMembro
                                                                    : cdsTituloColaborador;
        if (ds->isEmpty()) {
            if (ds == cdsSemEquipe) atencao(u("Não a colaboradores sem equipe."));
            else if (ds == cdsEquipeMembro)
                atencao(u("Equipe ") + (cdsEquipe->isEmpty() ? QString() : cdsEquipe->fieldByName(QStringLiteral("Nome")).asString()) +
                        u(" não possui colaboradores."));
            else
                atencao(u("Ocupacao ") + (cdsTitulo->isEmpty() ? QString() : cdsTitulo->fieldByName(QStringLiteral("Titulo")).asString()) +
                        u(" não possui colaboradores."));
            return;
        }
        auto adiciona = [this](int id, const QString& nome) {
            // Giving the list as parent both inserts the item and hands over its ownership.
            auto* it = new QListWidgetItem(nome, lstColaboradores);
            it->setData(Qt::UserRole, id);
        };
        if (!todos) {
            const int id = ds->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
            const QString nome = ds->fieldByName(QStringLiteral("Nome")).asString();
            if (naLista(id)) atencao(u("Colaborador ") + nome + u(" ja está na lista."));
            else adiciona(id, nome);
        } else {
            bool repetido = false;
            // Going through all the rows moves the current record. The bookmark brings it back
            // before the controls are enabled again, so the grid neither flickers nor jumps.
            const quint64 marca = ds->bookmark();
            ds->disableControls();
            for (ds->first(); !ds->eof(); ds->next()) {
                const int id = ds->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
                if (id <= 0) continue;
                // Repeats are skipped and reported once at the end. With 5 people in the source
                // and 2 already in the list, 3 are added and one message appears. Since items are
                // added at once, an id repeated within the source is caught too.
                if (naLista(id)) repetido = true;
                else adiciona(id, ds->fieldByName(QStringLiteral("Nome")).asString());
            }
            ds->gotoBookmark(marca);
            ds->enableControls();
            if (repetido) atencao(u("Foram adicionados somente os colaboradores que ainda não estão na lista."));
        }
    });
    // Outside executa, so the buttons follow the list even when adding stopped halfway or there
    // was nothing to add.
    atualizaBotoes();
}

void TfrmConstituirEquipe::RemoverDaLista(bool todos) {
    if (lstColaboradores->count() == 0) {
        atencao(todos ? u("Não a colaboradores na lista para serem removidos.") : u("Não a colaborador na lista para ser removido."));
        return;
    }
    if (todos) {
        if (!ui::confirm(u("Tem certeza que deseja remover todos os colaboradores da lista ?"))) return;
        lstColaboradores->clear();
    } else {
        // With nothing selected the first person is taken; the list is not empty at this point, so
        // there is always one. The question shows the name before anything is removed.
        QListWidgetItem* it = lstColaboradores->currentItem() ? lstColaboradores->currentItem() : lstColaboradores->item(0);
        if (!ui::confirm(u("Tem certeza que deseja remover o colaborador ") + it->text() + u(" ?"))) return;
        // Deleting a list item also takes it out of its list, so no separate removal is needed.
        delete it;
    }
    atualizaBotoes();
}

void TfrmConstituirEquipe::atualizaBotoes() {
    // The next step button needs both step 1 and a participant in the list, so it must be
    // refreshed after each change of tab and of the list.
    const bool etapa1 = pgcFormacaoEquipes->currentIndex() == 0;
    actProximaEtapa->setVisible(etapa1 && lstColaboradores->count() > 0);
    actMontarEquipe->setVisible(!etapa1);
    actGerarRelatorio->setVisible(!etapa1);
}

void TfrmConstituirEquipe::atualizaRotuloSelecionados() {
    lblQtdSelecionados->setText(QStringLiteral("Foram selecionados %1 Colaborador(es) que serão utilizados na análise")
                                    .arg(lstColaboradores->count()));
}

void TfrmConstituirEquipe::atualizaRotuloNecessidade() {
    // The total is kept by adding differences, not by summing the rows. Needs of 2 and 3 give 5;
    // changing the 3 to 1 tells a difference of -2 and leaves 3; deleting the need of 2 then
    // leaves 1.
    lblNecessidade->setText(QStringLiteral("Necessitando de %1 Colaborador(es) na pesquisa").arg(ColaboradorNecessidade));
}

// ---- steps -----------------------------------------------------------------------------------

void TfrmConstituirEquipe::ProximaEtapa() { pgcFormacaoEquipes->setCurrentIndex(1); }

void TfrmConstituirEquipe::mudouEtapa(int indice) {
    // Sending the user back to step 1 changes the tab again and would call this method from within
    // itself; the flag makes that inner call return at once.
    if (mudandoEtapa_) return;
    if (indice == 1) {
        if (lstColaboradores->count() == 0) {
            atencao(u("Etapa 1 não foi configurada.\n\nSelecione um ou mais colaboradores para formar uma equipe."));
            mudandoEtapa_ = true;
            pgcFormacaoEquipes->setCurrentIndex(0);
            mudandoEtapa_ = false;
            atualizaBotoes();
            return;
        }
        atualizaRotuloSelecionados();
        // Participants may have changed since the last visit, so candidates found from the old
        // list are dropped each time step 2 is entered. The needs themselves are kept.
        limpaResultado();
        mostraColunasEstado(false, false);
    }
    etapaAnterior_ = indice;
    atualizaBotoes();
}

// ---- needs ---------------------------------------------------------------------------------

QList<Necessidade> TfrmConstituirEquipe::necessidades() const {
    // Reads the rows by index into plain values, leaving the current record and any edit where
    // they are. The caller gets a copy: changes made to it reach the grid only through
    // escreveNecessidades.
    QList<Necessidade> r;
    auto* ds = cdsTempNecessidades;
    const auto col = [ds](const char* c) { return ds->fieldByName(QString::fromLatin1(c)).index(); };
    for (int i = 0; i < ds->recordCount(); ++i) {
        Necessidade n;
        n.AreaAtividadePerfilIdealID = ds->valueAt(i, col("AreaAtividadePerfilIdealID")).toInt();
        n.Area = ds->valueAt(i, col("Area")).toString();
        n.Qtd = ds->valueAt(i, col("Qtd")).toInt();
        n.AreaAtividadeID = ds->valueAt(i, col("AreaAtividadeID")).toInt();
        n.Prioridade = ds->valueAt(i, col("Prioridade")).toInt();
        n.Comp = ds->valueAt(i, col("Comp")).toDouble();
        const QVariant s = ds->valueAt(i, col("Situacao"));
        // An empty Situacao becomes -1, the value for a need not analysed yet; a plain conversion
        // would give 0, which is painted as fully met.
        n.Situacao = s.isNull() ? -1 : s.toInt();
        n.SituacaoSelecionado = ds->valueAt(i, col("SituacaoSelecionado")).toInt();
        r << n;
    }
    return r;
}

// Adds one need at the end with the next free priority. The rules are off for this write, so what
// they would have done is done here: the total grows by Qtd and a result already on screen is
// dropped.
void TfrmConstituirEquipe::AdicionaNecessidade(int AreaAtividadePerfilIdealID, int AreaAtividadeID, const QString& Area, int Qtd,
                                              double Comp) {
    // Taken before the append, so the new row, still without a priority, does not count.
    const int prioridade = teams::proximaPrioridade(necessidades());
    auto* ds = cdsTempNecessidades;
    EscritaNecessidades escrita(ds);
    dm_->regras = false;
    // The guard turns the rules back on however the method ends. Left off after an exception,
    // later typing would go unchecked and the total would drift.
    const auto volta = qScopeGuard([this] { dm_->regras = true; });
    ds->append();
    ds->fieldByName(QStringLiteral("AreaAtividadePerfilIdealID")).setValue(AreaAtividadePerfilIdealID);
    ds->fieldByName(QStringLiteral("Area")).setValue(Area);
    ds->fieldByName(QStringLiteral("Qtd")).setValue(Qtd);
    ds->fieldByName(QStringLiteral("AreaAtividadeID")).setValue(AreaAtividadeID);
    ds->fieldByName(QStringLiteral("Prioridade")).setValue(prioridade);
    ds->fieldByName(QStringLiteral("Comp")).setValue(Comp);
    ds->fieldByName(QStringLiteral("Situacao")).setValue(-1);
    ds->fieldByName(QStringLiteral("SituacaoSelecionado")).setValue(0);
    ds->post();
    ds->mergeChangeLog();
    ColaboradorNecessidade += Qtd;
    atualizaRotuloNecessidade();
    if (!candidatos_.isEmpty()) limpaResultado();
}

void TfrmConstituirEquipe::NovaNecessidade() {
    // State columns are hidden before the picker opens, even if it is then cancelled. The
    // candidates go only if a need is really added.
    mostraColunasEstado(false, false);
    ui::executa([this] {
        QPointer<TfrmConstituirEquipeNecessidade> d = new TfrmConstituirEquipeNecessidade(sessao_, this, this);
        ui::execModal(d);
        delete d.data();
    });
}

void TfrmConstituirEquipe::necessidadeMudou(int diferencaQtd, bool refazer) {
    if (refazer) {
        // Only a change that affects the match clears the candidates, as the module decides; the
        // total is handled apart, since a new priority alone leaves it unchanged.
        limpaResultado();
        mostraColunasEstado(false, false);
    }
    if (diferencaQtd != 0) {
        ColaboradorNecessidade += diferencaQtd;
        atualizaRotuloNecessidade();
    }
}

void TfrmConstituirEquipe::ExcluirNecessidade() {
    if (cdsTempNecessidades->isEmpty()) return;
    ui::executa([this] {
        const auto apaga = [this] {
            // The quantity has to be read before the row is removed; afterwards the current record
            // would be another need or none. It runs only as the deletion step, so a refused
            // question leaves the total alone.
            ColaboradorNecessidade -= cdsTempNecessidades->fieldByName(QStringLiteral("Qtd")).asInteger();
            cdsTempNecessidades->remove();
        };
        const bool excluida = ui::excluiRegistro(
            *cdsTempNecessidades,
            {.pergunta = ui::pergunta(ui::textoExclusao(QStringLiteral("a necessidade selecionada"))), .exclui = apaga});
        if (!excluida) return;
        // Merging keeps the deleted row from lingering in the change log of a dataset that is
        // never sent to the database from here.
        cdsTempNecessidades->mergeChangeLog();
        atualizaRotuloNecessidade();
        mostraColunasEstado(false, false);
        limpaResultado();
    });
}

void TfrmConstituirEquipe::mostraColunasEstado(bool analise, bool formacao) {
    // Sets all columns anew, as only the visibility of the two state columns varies. Clearing the
    // candidates does not reset the states stored in the needs, so hiding these columns is what
    // keeps old results out of sight.
    const QList<ui::GridColumn> cols = {
        {QStringLiteral("Situacao"), u("Situação da Análise"), 153, analise},
        {QStringLiteral("Prioridade"), QStringLiteral("Prioridade"), 80},
        {QStringLiteral("Area"), u("Função Ideal"), 300},
        {QStringLiteral("Qtd"), QStringLiteral("Qtd. Colaborador(es)"), 130},
        {QStringLiteral("Comp"), QStringLiteral("Compatibilidade (%)"), 130},
        {QStringLiteral("SituacaoSelecionado"), u("Situação da Formação"), 124, formacao},
    };
    dbgNecessidades->setColumns(cols);
}

bool TfrmConstituirEquipe::colunasEstadoVisiveis() const {
    // True if at least one of the two state columns is shown, which after a search is the case
    // even when no candidate was found.
    for (const auto& c : dbgNecessidades->columns())
        if ((c.fieldName == QStringLiteral("Situacao") || c.fieldName == QStringLiteral("SituacaoSelecionado")) && c.visible) return true;
    return false;
}

// ---- search and selection -------------------------------------------------------------------

void TfrmConstituirEquipe::limpaResultado() {
    // List and dataset are emptied together to keep them row for row. The picks are lost with
    // them, since they are stored in the candidates.
    candidatos_.clear();
    esvazia(cdsTempCandidatos);
}

// Writes only the two results back into the needs; what the user typed is not touched. The rules
// are off because a post told as a change could clear the very candidates being shown.
void TfrmConstituirEquipe::escreveNecessidades(const QList<Necessidade>& ns) {
    auto* ds = cdsTempNecessidades;
    EscritaNecessidades escrita(ds);
    dm_->regras = false;
    const auto volta = qScopeGuard([this] { dm_->regras = true; });
    const int atual = ds->recNo();
    ds->disableControls();
    for (const Necessidade& n : ns) {
        // Priority serves as the key, since the rules allow no two needs with the same one. A need
        // that is no longer there is skipped.
        if (!ds->locate(QStringLiteral("Prioridade"), n.Prioridade)) continue;
        ds->edit();
        ds->fieldByName(QStringLiteral("Situacao")).setValue(n.Situacao);
        ds->fieldByName(QStringLiteral("SituacaoSelecionado")).setValue(n.SituacaoSelecionado);
        ds->post();
    }
    ds->mergeChangeLog();
    // Locating moved the current record, so the user's row is restored before the grid is redrawn.
    // Record 0 or less means there was none.
    if (atual > 0) ds->setRecNo(atual);
    ds->enableControls();
}

void TfrmConstituirEquipe::escreveCandidatos() {
    auto* ds = cdsTempCandidatos;
    esvazia(ds);
    ds->disableControls();
    // Rows are appended in list order, so record n+1 is candidatos_[n]. A filter or a sort added
    // here would break painting and toggling.
    for (const Candidato& c : candidatos_) {
        ds->append();
        ds->fieldByName(QStringLiteral("ColaboradorID")).setValue(c.ColaboradorID);
        ds->fieldByName(QStringLiteral("Nome")).setValue(c.Nome);
        ds->fieldByName(QStringLiteral("AreaAtividadePerfilIdealID")).setValue(c.AreaAtividadePerfilIdealID);
        ds->fieldByName(QStringLiteral("Area")).setValue(c.Area);
        ds->fieldByName(QStringLiteral("Opcao1")).setValue(c.Opcao1);
        ds->fieldByName(QStringLiteral("Opcao2")).setValue(c.Opcao2);
        ds->fieldByName(QStringLiteral("Opcao3")).setValue(c.Opcao3);
        ds->fieldByName(QStringLiteral("AreaAtividadeID")).setValue(c.AreaAtividadeID);
        ds->fieldByName(QStringLiteral("Selecionado")).setValue(c.Selecionado);
        ds->fieldByName(QStringLiteral("Situacao")).setValue(c.Situacao);
        ds->fieldByName(QStringLiteral("SelecionadoParaCor")).setValue(c.SelecionadoParaCor);
        ds->post();
    }
    ds->mergeChangeLog();
    ds->first();
    ds->enableControls();
}

// Runs the search from participants, needs and criterion, then writes the outcome into both grids.
// It stops with a message when there is nobody to search or nothing to search for.
void TfrmConstituirEquipe::BuscarUsuarios() {
    ui::executa(
        [this] {
            // A value still being typed is posted first, otherwise the search would use the old
            // quantity or priority.
            if (cdsTempNecessidades->isEditing()) cdsTempNecessidades->post();
            if (lstColaboradores->count() == 0) {
                atencao(u("Necessário no mínimo um colaborador na lista."));
                return;
            }
            if (cdsTempNecessidades->isEmpty()) {
                atencao(u("Preencha ao menos uma necessidade para realizar a pesquisa."));
                return;
            }
            imgPesquisando->setVisible(true);
            limpaResultado();
            QList<teams::Participante> ps;
            for (int i = 0; i < lstColaboradores->count(); ++i)
                ps << teams::Participante{lstColaboradores->item(i)->data(Qt::UserRole).toInt(), lstColaboradores->item(i)->text()};
            QList<Necessidade> ns = necessidades();
            // Reread at each search because teams may have changed meanwhile. The set goes into
            // the search and is kept for the pink mark in the candidates grid.
            emEquipe_ = teams::pessoasEmEquipe(sessao_, sessao_.EmpresaID);
            // The needs are passed along and hold the results when the call returns, which is why
            // the same ns is written back next. Errors found on the way are shown to the user
            // through the callback.
            candidatos_ = teams::buscaCandidatos(ns, ps, criaPontuador(), emEquipe_, rdgCriterio->checkedId(),
                                                 [](const QString& erro) { ui::showError(erro); });
            // Needs are written before the candidates, so their states are in place when the first
            // candidate becomes current and draws its need along.
            escreveNecessidades(ns);
            escreveCandidatos();
            // The analysis column is useful even when nobody was found, as it says so; the
            // formation column needs candidates to pick from.
            mostraColunasEstado(true, !candidatos_.isEmpty());
            imgPesquisando->setVisible(false);
        },
        ui::Ampulheta::Sim);
    // Repeated after the work so that the notice also goes away after an early end, when the line
    // inside was not reached.
    imgPesquisando->setVisible(false);
}

// Picks or unpicks the current candidate. The change is made in candidatos_ and in a copy of the
// needs, and both are then written to the datasets, so the list stays the source and the rows its
// picture.
void TfrmConstituirEquipe::AlternaCandidato() {
    if (cdsTempCandidatos->isEmpty()) return;
    // Record numbers start at 1 and the list at 0: record 4 is candidatos_[3]. A row outside the
    // list is ignored.
    const qsizetype linha = cdsTempCandidatos->recNo() - 1;
    if (linha < 0 || linha >= candidatos_.size()) return;
    ui::executa([&] {
        QList<Necessidade> ns = necessidades();
        teams::alternaSelecao(candidatos_, linha, ns, rdgCriterio->checkedId());
        escreveNecessidades(ns);
        const int pessoa = candidatos_[linha].ColaboradorID;
        auto* ds = cdsTempCandidatos;
        ds->disableControls();
        for (qsizetype i = 0; i < candidatos_.size(); ++i) {
            // One person can be a candidate for several needs, and a pick changes the mark or the
            // colour of the other rows too. All rows of this person are rewritten, the rest are
            // left alone.
            if (candidatos_[i].ColaboradorID != pessoa) continue;
            ds->setRecNo(int(i) + 1);
            ds->edit();
            ds->fieldByName(QStringLiteral("Selecionado")).setValue(candidatos_[i].Selecionado);
            ds->fieldByName(QStringLiteral("SelecionadoParaCor")).setValue(candidatos_[i].SelecionadoParaCor);
            ds->post();
        }
        ds->mergeChangeLog();
        // Back to the toggled row, so that the user can go on from the same place.
        ds->setRecNo(int(linha) + 1);
        ds->enableControls();
        const int pos = candidatos_[linha].Situacao;
        // Shows the need this candidate belongs to, so that its new formation colour is in view.
        if (pos >= 0 && pos < cdsTempNecessidades->recordCount()) cdsTempNecessidades->setRecNo(pos + 1);
    });
}

void TfrmConstituirEquipe::MontarEquipe() {
    if (candidatos_.isEmpty()) {
        atencao(u("Necessário selecionar ao menos um colaborador para formar uma equipe."));
        return;
    }
    // The team is made from the picked people, not from all the candidates; having candidates but
    // no pick gets its own message, which explains the double click.
    const QList<int> membros = teams::pessoasSelecionadas(candidatos_);
    if (membros.isEmpty()) {
        atencao(u("Necessário selecionar ao menos um colaborador.\n\nPara selecionar dê um duplo clique em cima do colaborador."));
        return;
    }
    // A name longer than the team's column is refused by name and asked
    // again with what was typed, never cut.
    const int limite = data::tamanhoColuna(QStringLiteral("Equipe"), QStringLiteral("Nome"));
    // Declared outside the loop so that a refused name is offered again for correction.
    QString nome;
    for (;;) {
        if (!ui::messages().inputText(QStringLiteral("Criando Equipe"), QStringLiteral("Insira o nome da nova equipe:"),
                                      &nome, false))
            return;
        nome = nome.trimmed();
        // An empty name, or one of spaces only, ends the command instead of asking again; nothing
        // has been created yet and the picks remain.
        if (nome.isEmpty()) {
            atencao(u("Necessário informar um nome para a equipe."));
            return;
        }
        // A limit of 0 or less means that no length is known, so none is enforced. With a limit of
        // 50, a name of 50 characters passes and one of 51 is asked for again. The length is taken
        // after trimming.
        if (limite <= 0 || nome.size() <= limite) break;
        atencao(data::textoMaiorQueCampo(u("Nome da equipe"), nome.size(), limite) + u("."));
    }
    int equipe = 0;
    // If creating fails the method ends here with candidates and picks intact, so the user can try
    // again.
    if (!ui::executa([&] { equipe = teams::criaEquipeComMembros(sessao_, sessao_.EmpresaID, nome, membros); })) return;
    if (ui::confirm(u("Equipe ") + nome + u(" criada com sucesso.\n\nDeseja remover os colaboradores da listagem de colaboradores que serão analisados?"))) {
        const QSet<int> novos(membros.cbegin(), membros.cend());
        // Goes from the end to the start, because taking an item out shifts those after it; going
        // forward would skip the next one. An item taken out belongs to the caller, hence the
        // delete.
        for (int i = lstColaboradores->count() - 1; i >= 0; --i)
            if (novos.contains(lstColaboradores->item(i)->data(Qt::UserRole).toInt())) delete lstColaboradores->takeItem(i);
        atualizaRotuloSelecionados();
    }
    // The result is dropped whatever the answer was: the picked people are now in a team, so the
    // marks and matches shown are out of date.
    limpaResultado();
    mostraColunasEstado(false, false);
    pgcFormacaoEquipes->setCurrentIndex(0);
    pgcParticipantes->setCurrentWidget(tabPorEquipe);
    ui::executa([&] {
        abreSemEquipe();
        // Opens the list on the new team, so its members are already shown on the tab chosen
        // above. People without a team are reloaded as well, since some may have just joined one.
        abreEquipes(equipe);
        abreTitulos();
    });
    atualizaBotoes();
}

void TfrmConstituirEquipe::GerarRelatorio() {
    if (cdsTempCandidatos->isEmpty()) {
        atencao(u("Não a Colaborador selecionado.\n\nSelecione um colaborador e tente novamente."));
        return;
    }
    // Ids and positions are taken before the report opens, while the current rows are known to be
    // the ones the user chose. The report gets the person and the field of work of that candidate.
    const int pessoa = cdsTempCandidatos->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    const int funcao = cdsTempCandidatos->fieldByName(QStringLiteral("AreaAtividadeID")).asInteger();
    const int linhaNec = cdsTempNecessidades->recNo();
    const int linhaCand = cdsTempCandidatos->recNo();
    ui::executa([&] { abreRelatorio(pessoa, sessao_.EmpresaID, funcao); });
    // The working rows are the window's own: only the positions come back.
    if (linhaNec > 0 && linhaNec <= cdsTempNecessidades->recordCount()) cdsTempNecessidades->setRecNo(linhaNec);
    if (linhaCand > 0 && linhaCand <= cdsTempCandidatos->recordCount()) cdsTempCandidatos->setRecNo(linhaCand);
}

// ---- teams -------------------------------------------------------------------------------------

void TfrmConstituirEquipe::AlterarEquipe() {
    if (cdsEquipe->isEmpty()) return;
    const int equipe = cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
    // Opening and reloading are separate, so the lists are refreshed even if the register failed
    // halfway. The id was read beforehand, which lets the list return to this team.
    ui::executa([&] { abreEquipe(equipe); });
    ui::executa([&] {
        abreEquipes(equipe);
        abreTitulos();
        abreSemEquipe();
    });
}

void TfrmConstituirEquipe::ExcluirEquipe() {
    if (cdsEquipe->isEmpty()) return;
    const int equipe = cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
    // Read before the deletion, for the question; a refusal leaves everything as it was.
    const QString nome = cdsEquipe->fieldByName(QStringLiteral("Nome")).asString();
    if (!ui::confirmaExclusao(u("a equipe ") + nome)) return;
    ui::executa([&] {
        // The delete comes first and the lists are reopened only if it succeeds. Former members
        // may then appear among the people without a team.
        teams::excluiEquipe(sessao_, equipe);
        abreEquipes();
        abreSemEquipe();
        abreTitulos();
    });
}

void TfrmConstituirEquipe::LimparMembrosEquipe() {
    if (cdsEquipe->isEmpty()) return;
    const int equipe = cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
    const QString nome = cdsEquipe->fieldByName(QStringLiteral("Nome")).asString();
    if (!ui::confirm(u("Deseja realmente retirar todos membros da Equipe ") + nome + QLatin1Char('?'))) return;
    ui::executa([&] {
        teams::retiraMembrosEquipe(sessao_, equipe);
        // The team itself stays, so the list returns to it and its members group now reads as
        // empty; the people taken out may show up in the list of those without a team.
        abreEquipes(equipe);
        abreSemEquipe();
    });
}

} // namespace talvane

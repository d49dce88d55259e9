/*
 * Runs the talent bank window: a filtered list of people, plain or ranked by one criterion, with
 * pages for the details, the applied criteria and the compatibility with a pre-mapping. The
 * current row of cdsC is the person the pages and commands act on; in ranking mode cdsC is
 * narrowed to the person under the ranking's cursor. Scrolling and filtering end in mostraPessoa,
 * which reloads documents, photo and enabled commands. Filtering and page changes first store
 * pending edits through gravaPendentes. The flags mostrando_, trocando_ and salvando_ keep
 * handlers quiet while the code itself moves datasets, tabs or focus.
 */
#include "recruitment/bancocandidatos/ufrmColaboradoresProcessoSelecao.h"
#include "core/data/textoportugues.h"
#include "recruitment/bancocandidatos/udmColaboradoresProcessoSelecao.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/controlessuspensos.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/edicao.h"
#include "core/settings.h"
#include "core/ui/ajustetela.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/principal.h"
#include "core/ui/updateerrordialog.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/janelaCadastro.h"
#include "recruitment/paginaPessoa.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/bancotalentos/ufrmBaseTalentos.h"
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "recruitment/solicitacaocurriculo/ufrmColaboradoresAtualizaoPreenchimentoCV.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "recruitment/premapeamento/ufrmPreMapeamento.h"
#include "recruitment/processos/ufrmProcessoSelecao.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/repositorio.h"
#include "recruitment/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace talvane {

using recruitment::s;

using namespace talvane::data;
using namespace talvane::recruitment;


namespace {

using recruitment::atencao;
using recruitment::inteiro;

// The shortcuts of the side panel: title, text and where the hint panel stands.
struct Atalho {
    const char* nome;
    const char* titulo;
    const char* texto;
    int posicao;
};
// Matched by position with the action list in criaAtalhos: entry i describes button i, so both
// must keep the same order and length. The heights go up by 49, which is the button height of 41
// plus the layout spacing of 8 (72, 121, 170 and so on).
const Atalho kAtalhos[] = {
    {"actAplicarCriterioG", "Aplicar Critério de Avaliação",
     "Com esse botão você pode aplicar um critério de avaliação no candidato selecionado.", 72},
    {"actCriterios", "Cadastro de Critérios de Avaliação", "Tela para realizar o cadastro dos critérios de avaliação.", 121},
    {"actProcessoSelecao", "Processo de Seleção", "Tela de gerenciamento dos processos de seleção de sua empresa.", 170},
    {"actOcupacao", "Cadastro de Ocupações", "Tela para gerir as funções de sua empresa.", 219},
    {"actTalentos", "Buscar Dururodi", "Encontre taletos que estão esperando uma oportunidade de emprego.", 268},
};

} // namespace

// The rank is turned into hundredths first, the same rounding the ranking's text column goes
// through.
int TfrmColaboradoresProcessoSelecao::meiasEstrelasRank(double rank) { return meiasEstrelas(paraCentesimos(rank)); }

TfrmColaboradoresProcessoSelecao::TfrmColaboradoresProcessoSelecao(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(s("frmColaboradoresProcessoSelecao"));
    setWindowTitle(s("Banco de Dururodi"));
    setWindowState(Qt::WindowMaximized);
    resize(1280, 760);
    vorstum_ = new TdmVorstum(sessao, this);

    // The datasets and their data sources must exist before the pages are built, since the grids
    // and the detail page bind to them while being created.
    dm_ = new TdmColaboradoresProcessoSelecao(sessao_, this);
    cdsC = dm_->cdsC;
    cdsCD = dm_->cdsCD;
    cdsCA = dm_->cdsCA;
    cdsCAC = dm_->cdsCAC;
    dtsC = new DataSource(cdsC, this);
    dtsCD = new DataSource(cdsCD, this);
    dtsCAC = new DataSource(cdsCAC, this);

    // Before the toolbar and the shortcuts, which both make their buttons from these actions.
    criaComandos();

    auto* barra = new QWidget(this);
    barra->setObjectName(s("ToolBar1"));
    // Twelve commands with long captions: on a laptop screen they wrap to a
    // second line instead of widening the window past it.
    auto* lb = new ui::LinhaFluxo(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    for (QAction* a : {actNovo, dsSalvar, dsExcluir, dsCancelar, actVisualizarCurriculo, actAnexarCurriculo, actCVPro,
                       actSolicitarAtualizarCV, actContratar, actRejeitarColaborador, actPreMapeamento, actFechar}) {
        QToolButton* b = ui::actionButton(a, s("spd") + a->objectName(), barra);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        lb->addWidget(b);
    }

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(s("pgcPadrao"));
    criaLista();
    criaDetalhe();
    criaCriterios();
    criaCompatibilidade();

    auto* lateral = new QWidget(this);
    lateral->setObjectName(s("pnLateral"));
    lateral->setFixedWidth(300);
    criaAtalhos(lateral);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(lateral);
    corpo->addWidget(pgcPadrao, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(barra);
    root->addLayout(corpo, 1);

    // Connected after the pages were added, so that adding the first tab does not already run
    // aoMudarPagina on a window without data.
    ui::aoMudarAba(pgcPadrao, [this](int) { aoMudarPagina(); });
    connect(dtsC, &DataSource::stateChanged, this, [this] { AtualizaAcoesLista(); });
    // A document typed into is saved by "Salvar" as well.
    connect(dtsCD, &DataSource::stateChanged, this, [this] { AtualizaAcoesLista(); });
    // While mostrando_ is set the code is opening, filtering or moving cdsC itself and shows the
    // person once at the end; without the test each step would read documents and photo again.
    connect(cdsC, &ClientDataSet::scrolled, this, [this] {
        if (!mostrando_) mostraPessoa();
    });
    // In ranking mode the user moves in cdsCAC, but the commands and pages read cdsC. Each move
    // therefore narrows cdsC to the same person; an empty ranking gives -1, which matches no row
    // and leaves pessoa() at 0.
    connect(cdsCAC, &ClientDataSet::scrolled, this, [this] {
        if (!rankingVisivel() || mostrando_) return;
        const int id = cdsCAC->active() && !cdsCAC->isEmpty() ? inteiro(cdsCAC->fieldByName(s("ColaboradorID"))) : -1;
        {
            // Held just for the filter change: the guard has to be released before mostraPessoa
            // below, which returns at once while it is set.
            QScopedValueRollback<bool> g(mostrando_, true);
            cdsC->setFilterPredicate([id](ClientDataSet& d) { return inteiro(d.fieldByName(s("ColaboradorID"))) == id; });
            cdsC->setFiltered(true);
        }
        mostraPessoa();
    });

    // Creation: the facts, the web users, the criteria, the people, the plain list.
    ui::executa([this] { carregaDados(); }, ui::Ampulheta::Sim);
    {
        // Choosing the first page here must not count as a page change by the user, which would
        // filter the list again.
        QScopedValueRollback<bool> g(trocando_, true);
        pgcPadrao->setCurrentWidget(tabLista);
    }
    // This edition works with candidates alone. The hidden type group keeps its initial choice,
    // Candidato, and FiltraLista goes on reading it.
    if (EdicaoSistema() == QLatin1String("CV")) {
        rgTipo->hide();
        actContratar->setVisible(false);
        actRejeitarColaborador->setVisible(false);
        for (ui::DBGrid* g : {dbgC, dbgCAC}) {
            const int col = g->columnOfField(s("calcCol"));
            if (col >= 0) g->setColumnHidden(col, true);
        }
    }
}

TfrmColaboradoresProcessoSelecao::~TfrmColaboradoresProcessoSelecao() = default;

void TfrmColaboradoresProcessoSelecao::criaComandos() {
    actNovo = ui::acao(this, "actNovo", "&Novo", "Inserir Novo Candidato", access::Tag::Inclui);
    dsSalvar = ui::acao(this, "dsSalvar", "&Salvar", "Salvar Candidato Selecionado", access::Tag::Salva);
    dsExcluir = ui::acao(this, "dsExcluir", "&Excluir", "Excluir Candidato Selecionado", access::Tag::ExcluiImportaExporta);
    dsCancelar = ui::acao(this, "dsCancelar", "&Cancelar", "Cancelar Edição do Candidato Selecionado", access::Tag::Cancela);
    actFechar = ui::acao(this, "actFechar", "&Fechar", "Fechar", access::Tag::Nenhuma);
    actVisualizarCurriculo = ui::acao(this, "actVisualizarCurriculo", "&Visualizar Curriculum Vitae",
                                      "Visualizar Curriculum Vitae", access::Tag::Nenhuma);
    actAnexarCurriculo = ui::acao(this, "actAnexarCurriculo", "&Anexar Curriculum Vitae",
                                  "Anexar Currículum Vitae do Candidato Selecionado", access::Tag::Outra);
    actCVPro = ui::acao(this, "actCVPro", "Ver Curriculo Quelmarinto",
                        "Visualizar o curriculo do candidato cadastrado no site Quelmarinto.", access::Tag::Nenhuma);
    actSolicitarAtualizarCV = ui::acao(this, "actSolicitarAtualizarCV", "Preenchimento/Atualização de C.V.",
                                       "Preenchimento/Atualização de C.V.", access::Tag::Nenhuma);
    actContratar = ui::acao(this, "actContratar", "Con&tratar Candidato", "Contratar Candidato Selecionado",
                            access::Tag::Outra);
    actRejeitarColaborador = ui::acao(this, "actRejeitarColaborador", "&Rejeitar Candidato",
                                      "Rejeitar Candidato Selecionado", access::Tag::Outra);
    actPreMapeamento = ui::acao(this, "actPreMapeamento", "Aplicar &Pré Mapeamento",
                                "Aplicar Pré Mapeamento no Candidato Selecionado", access::Tag::Outra);
    actAplicarCriterioG = ui::acao(this, "actAplicarCriterioG", "Aplicar Critério de Avaliação", "", access::Tag::Outra);
    actCriterios = ui::acao(this, "actCriterios", "Cadastro de Critérios de Avaliação", "", access::Tag::Nenhuma);
    actProcessoSelecao = ui::acao(this, "actProcessoSelecao", "Processo de Seleção", "", access::Tag::Nenhuma);
    actOcupacao = ui::acao(this, "actOcupacao", "Cadastro de Ocupações", "", access::Tag::Nenhuma);
    actTalentos = ui::acao(this, "actTalentos", "Buscar Dururodi", "", access::Tag::Nenhuma);

    ligaComandosCadastro(this, actNovo, dsSalvar, dsCancelar, dsExcluir, actFechar);
    ui::aoAcionar(actContratar, [this] { Contratar(); });
    ui::aoAcionar(actRejeitarColaborador, [this] { Rejeitar(); });
    ui::aoAcionar(actVisualizarCurriculo, [this] { VisualizarCurriculo(); });
    ui::aoAcionar(actAnexarCurriculo, [this] { AnexarOuExcluirCurriculo(); });
    ui::aoAcionar(actCVPro, [this] { VerCurriculoSite(); });
    // The pending edit is stored first; when that is refused the dialog is not opened.
    ui::aoAcionar(actSolicitarAtualizarCV, [this] {
        ui::executa([this] {
            if (!gravaPendentes()) return;
            abreModal(new TfrmColaboradoresAtualizaoPreenchimentoCV(sessao_, this));
        });
    });
    ui::aoAcionar(actPreMapeamento, [this] {
        naPessoa(nullptr, ui::Ampulheta::Nao, [this](int id) {
            abreModal(new TfrmPreMapeamento(sessao_, this, id));
            // Only the pre-mappings can differ after the questionnaire, so the other facts are
            // kept. They are read before abreLista because the list's flag is worked out from
            // them.
            dm_->fatos.preMapeados = lePreMapeados(sessao_, sessao_.EmpresaID);
            abreLista();
            // The compatibility table is not refreshed by abreLista, so it is worked out again
            // here when it is the page in view.
            if (pgcPadrao->currentWidget() == tabCompatibilidade) ProcessarCompatibilidade();
            return true;
        });
    });
    ui::aoAcionar(actAplicarCriterioG, [this] {
        // The permission is looked up under actAplicarCriterio, without the final G of this
        // action's own name.
        if (!ui::podeAbrirComando(s("actAplicarCriterio"), sessao_)) return;
        naPessoa(nullptr, ui::Ampulheta::Nao, [this](int id) {
            auto* w = new TfrmSelectCandidato(sessao_, this, id);
            abreModal(w);
            // The facts come first: the number of applied criteria in the list and the criteria
            // filter both use them.
            dm_->leFatos();
            abreLista();
            if (rankingVisivel()) abreRanking();
            aoMudarPagina();
            return true;
        });
    });
    ui::aoAcionar(actCriterios, [this] {
        if (!ui::podeAbrirComando(s("actCriterioAvaliacao"), sessao_)) return;
        ui::executa([this] {
            abreModal(new TfrmCriterioAvaliacao(sessao_, this));
            // The choice is remembered by key, not by index, because the criteria may have been
            // added, removed or renamed in the dialog.
            const QVariant atual = cbxCriterio->currentData();
            cdsCA->refresh();
            // Keeps the combo box from announcing the intermediate choices while it is emptied and
            // filled again.
            QSignalBlocker b(cbxCriterio);
            cbxCriterio->clear();
            for (cdsCA->first(); !cdsCA->eof(); cdsCA->next())
                cbxCriterio->addItem(cdsCA->fieldByName(s("Titulo")).asString(),
                                     cdsCA->fieldByName(s("CriterioAvaliacaoID")).asInteger());
            // findData gives -1 when the remembered criterion is gone, and the maximum with 0 then
            // falls back to the first entry.
            cbxCriterio->setCurrentIndex(std::max(0, cbxCriterio->findData(atual)));
            lblSemCriterioCadastrado->setVisible(cbxCriterio->count() == 0);
            cbxCriterio->setVisible(cbxCriterio->count() > 0);
            btnFiltrar->setVisible(cbxCriterio->count() > 0);
        });
    });
    ui::aoAcionar(actProcessoSelecao, [this] {
        if (!ui::podeAbrirComando(s("actProcessoSelecao"), sessao_)) return;
        ui::executa([this] { abreModal(new TfrmProcessoSelecao(sessao_, this)); });
    });
    ui::aoAcionar(actOcupacao, [this] {
        if (!ui::podeAbrirComando(s("actOcupacoes"), sessao_)) return;
        ui::executa([this] {
            abreModal(new TfrmOcupacao(sessao_, this));
            // The main window keeps functions of its own that have to follow what was changed in
            // the dialog.
            if (ui::JanelaPrincipal* p = ui::janelaPrincipal()) p->AtualizarCargos();
        });
    });
    ui::aoAcionar(actTalentos, [this] {
        ui::executa([this] {
            if (!gravaPendentes()) return;
            abreModal(new TfrmBaseTalentos(sessao_, this));
            // People may have come into the company's bank through that window, so facts and list
            // are read again whatever way it was closed.
            dm_->leFatos();
            abreLista();
            if (rankingVisivel()) abreRanking();
        });
    });
}

void TfrmColaboradoresProcessoSelecao::criaLista() {
    tabLista = new QWidget;
    tabLista->setObjectName(s("tabLista"));
    pgcPadrao->addTab(tabLista, s("Lista"));
    auto* l = new QVBoxLayout(tabLista);
    auto* filtros = new QHBoxLayout;

    rgTipo = ui::grupo(tabLista, s("Tipo:"), s("rgTipo"));
    auto* lt = new QVBoxLayout(rgTipo);
    grpTipo = new QButtonGroup(this);
    // The ids 0, 1 and 2 of the three groups are cast straight to TipoPessoa, OpcaoCriterios and
    // Disponibilidade in FiltraLista; they have to stay equal to the enum values.
    ui::opcao(grpTipo, lt, s("Candidato"), s("rbCandidato"), 0)->setChecked(true);
    ui::opcao(grpTipo, lt, s("Colaborador"), s("rbColaborador"), 1);
    ui::opcao(grpTipo, lt, s("Ambos"), s("rbAmbos"), 2);

    rgCA = ui::grupo(tabLista, s("Opções de Filtro:"), s("rgCA"));
    auto* lo = new QVBoxLayout(rgCA);
    grpCA = new QButtonGroup(this);
    ui::opcao(grpCA, lo, s("Exibir todos"), s("rbTodos"), 0)->setChecked(true);
    ui::opcao(grpCA, lo, s("Exibir Sem Critérios"), s("rbSemCriterios"), 1);
    ui::opcao(grpCA, lo, s("Exibir de um Critério Especifico"), s("rbCriterioEspecifico"), 2);

    auto* caixa = new QVBoxLayout;
    caixa->addWidget(ui::rotulo(tabLista, s("Selecione um Critério de Avaliação para Filtrar"), s("lblCriterio")));
    auto* lc = new QHBoxLayout;
    cbxCriterio = new QComboBox(tabLista);
    cbxCriterio->setObjectName(s("cbxCriterio"));
    // Combo and button stay disabled until the specific criterion option is chosen; see the
    // handler of grpCA below.
    cbxCriterio->setEnabled(false);
    btnFiltrar = ui::botao(tabLista, s("Filtrar"), s("btnFiltrar"));
    btnFiltrar->setToolTip(s("Aplicar filtro por critério de avaliação."));
    btnFiltrar->setEnabled(false);
    lblSemCriterioCadastrado = ui::rotulo(tabLista, s("Nenhum Critério de Avaliação Cadastrado."), s("pnSemCriterio"));
    lblSemCriterioCadastrado->setFrameShape(QFrame::StyledPanel);
    lblSemCriterioCadastrado->hide();
    lc->addWidget(cbxCriterio, 1);
    lc->addWidget(btnFiltrar);
    lc->addWidget(lblSemCriterioCadastrado, 1);
    caixa->addLayout(lc);
    auto busca = ui::linhaBusca(tabLista, [] {
        ui::OpcoesBusca o;
        o.nomeBusca = s("edtBuscarNome");
        return o;
    }());
    busca.rotulo->setText(s("Buscar nome:"));
    edtBuscarNome = busca.busca;
    caixa->addLayout(busca.linha);

    rgCDI = ui::grupo(tabLista, s("Exibir Candidatos:"), s("rgCDI"));
    auto* ld = new QVBoxLayout(rgCDI);
    grpCDI = new QButtonGroup(this);
    auto* ldr = new QHBoxLayout;
    ui::opcao(grpCDI, ldr, s("Disponíveis"), s("rbDisponiveis"), 0)->setChecked(true);
    ui::opcao(grpCDI, ldr, s("Indisponíveis"), s("rbIndisponiveis"), 1);
    ld->addLayout(ldr);
    auto* explica = ui::rotulo(rgCDI,
                               s("    Candidatos indisponíveis são candidatos que por algum motivos encontram-se satisfeitos e \n"
                                 "  não estão a procura de emprego."),
                               s("lblIndisponiveis"));
    ld->addWidget(explica);

    filtros->addWidget(rgTipo);
    filtros->addWidget(rgCA);
    filtros->addLayout(caixa, 1);
    l->addLayout(filtros);
    // On a line of its own: beside the other filters and the shortcuts panel
    // the window would be wider than a laptop screen.
    auto* exibir = new QHBoxLayout;
    exibir->addWidget(rgCDI);
    exibir->addStretch(1);
    l->addLayout(exibir);
    l->addWidget(ui::rotulo(tabLista, s("  Lista de Candidatos no Banco de Dururodi:"), s("lblLista")));

    pgcListas = new QStackedWidget(tabLista);
    pgcListas->setObjectName(s("pgcListas"));
    // Builds one of the two list pages and hands the grid and the empty-list label back through
    // the reference parameters. Grid and label share the page; FiltraLista shows one or the other
    // depending on the number of rows.
    const auto pagina = [this](const char* nome, ui::DBGrid*& grade, QLabel*& vazio, DataSource* fonte, bool ranking) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        auto* lw = new QVBoxLayout(w);
        lw->setContentsMargins(0, 0, 0, 0);
        grade = new ui::DBGrid(w);
        grade->setObjectName(ranking ? s("dbgCAC") : s("dbgC"));
        grade->setDataSource(fonte);
        grade->setReadOnly(true);
        grade->setDeleteKeyEnabled(false);
        QList<ui::GridColumn> c{{s("calcCol"), s("Colaborador?"), 90},
                                {s("calcImportado"), s("Importado de QUELMARINTO?"), 195},
                                {s("calcCurriculo"), s("Curriculum Vitae Anexado?"), 185},
                                {s("calcPreMapeado"), s("Pré Mapeado?"), 90},
                                {s("Criterios"), s("Critérios Aplicados"), 125}};
        // The ranking columns go in here so that they stand before the name; the plain list's
        // dataset has no such fields.
        if (ranking) {
            c.append({s("calcRanking"), s("Ranking"), 80});
            c.append({s("calcEstrelas"), s(" "), 100});
        }
        c.append({s("Nome"), s("Nome"), 260});
        c.append({s("Apelido"), s("Apelido"), 140});
        c.append({s("Email"), s("Email"), 200});
        grade->setColumns(c);
        if (ranking) colunaEstrelas(grade, s("calcEstrelas"));
        vazio = ui::rotulo(w, s("Nenhum candidato encontrado."), ranking ? s("pnVazioRanking") : s("pnVazio"));
        vazio->setAlignment(Qt::AlignCenter);
        vazio->setFrameShape(QFrame::StyledPanel);
        vazio->hide();
        lw->addWidget(grade, 1);
        lw->addWidget(vazio, 1);
        pgcListas->addWidget(w);
        // A double click opens the details through a normal page change, so aoMudarPagina runs and
        // reloads the person.
        ui::aoDuploCliqueRegistro(grade, access::Tag::Nenhuma, [this] { mostraPagina(tabDetalhe); });
    };
    // The order counts: the plain list becomes page 0 and the ranking page 1, the index
    // rankingVisivel tests.
    pagina("tabListaSimples", dbgC, lblVazio, dtsC, false);
    pagina("tabListaRanking", dbgCAC, lblVazioRanking, dtsCAC, true);
    l->addWidget(pgcListas, 1);
    lblTotal = ui::rotulo(tabLista, QString(), s("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight);
    l->addWidget(lblTotal);

    const auto filtra = [this] { ui::executa([this] { FiltraLista(); }); };
    ui::aoEscolher(grpTipo, access::Tag::Nenhuma, [filtra](int) { filtra(); });
    ui::aoEscolher(grpCDI, access::Tag::Nenhuma, [filtra](int) { filtra(); });
    // Choosing an option brings back the plain list. The specific criterion merely enables combo
    // and button here; the ranking itself appears with btnFiltrar.
    ui::aoEscolher(grpCA, access::Tag::Nenhuma, [this](int id) {
        const bool especifico = id == int(OpcaoCriterios::CriterioEspecifico);
        cbxCriterio->setEnabled(especifico);
        btnFiltrar->setEnabled(especifico);
        ui::executa([this] {
            if (rankingVisivel()) {
                // Leaving the ranking changes the person cdsC stands on, so a refused save stops
                // the switch.
                if (!gravaPendentes()) return;
                pgcListas->setCurrentIndex(0);
            }
            FiltraLista();
        });
    });
    ui::aoClicar(btnFiltrar, access::Tag::Nenhuma, [this] { FiltrarCriterio(); });
    // Filters at every change of the text, in memory on the rows already read.
    connect(edtBuscarNome, &QLineEdit::textChanged, this, filtra);
    ui::aoClicar(static_cast<QAbstractButton*>(busca.limpar), access::Tag::Nenhuma, filtra);
}

void TfrmColaboradoresProcessoSelecao::criaDetalhe() {
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(s("tabDetalhe"));
    pgcPadrao->addTab(tabDetalhe, s("Detalhes"));
    OpcoesPaginaPessoa o;
    o.tituloRG = s(" Identidade RG ");
    o.mascaraRG = s("99.999.999-xx");
    o.nomeOrgao = s("edtRGOrgaoExpedidor");
    o.nomeEmissao = s("edtRGEmissao");
    // Opened before the page is built, because the state list is handed to criaPaginaPessoa just
    // below. A failure stays inside this executa and the page is still created.
    ui::executa([this] { dm_->abreEstados(); });
    o.estados = dm_->cdsEstado;
    // The last argument is what a click on the photo does: it needs write access and either a
    // stored person or one being inserted, which TrocaFoto saves first to get a key.
    const PaginaPessoa p = criaPaginaPessoa(tabDetalhe, dtsC, dtsCD, o, [this] {
        if (access::podeEscrever(this) && (pessoa() > 0 || cdsC->state() == DataSetState::Insert))
            TrocaFoto(escolheFoto(s("Jpg Image File (*.jpg *.Jpg *.JPG)")));
    });
    imgFoto = p.foto;
    edtNome = p.nome;
    pgcDetalhe = p.abas;
    tabDadosBasicos = p.dadosBasicos;
    edtCPF = p.cpf;
    edtRG = p.rg;
    // eventFilter watches these fields to save pending edits and to create the document row when
    // one of them gets the focus.
    for (QWidget* w : p.documentos) w->installEventFilter(this);
    // Typing a CPF while the details are shown puts the person in edit.
    connect(edtCPF, &QLineEdit::textEdited, this, [this] {
        if (pgcPadrao->currentWidget() == tabDetalhe && cdsC->active() && cdsC->state() == DataSetState::Browse &&
            pessoa() > 0 && access::podeEscrever(this) && !cdsC->readOnly())
            cdsC->edit();
    });
    // The document goes first and the person follows. For a person being inserted SalvarDocumento
    // returns false, so Enter does not store a half-typed new person.
    ui::aoEnter(edtCPF, access::Tag::Salva, [this] {
        if (SalvarDocumento() && cdsC->isEditing()) Salvar();
    });
}

void TfrmColaboradoresProcessoSelecao::criaCriterios() {
    tabCriterios = new QWidget;
    tabCriterios->setObjectName(s("tabCriterios"));
    pgcPadrao->addTab(tabCriterios, s("Critérios de Avaliação"));
    auto* l = new QVBoxLayout(tabCriterios);
    lblNomeCriterios = ui::rotulo(tabCriterios, QString(), s("lblNomeCriterios"));
    lblNomeCriterios->setStyleSheet(s("font-weight: bold;"));
    lblCarregando = ui::rotulo(tabCriterios, s("CARREGANDO . . ."), s("lblCarregando"));
    lblCarregando->hide();
    // Notice and scroll area share the space of the page; MontaFramesCriterios shows exactly one
    // of them.
    pnAviso = ui::rotulo(tabCriterios, QString(), s("pnAviso"));
    pnAviso->setAlignment(Qt::AlignCenter);
    pnAviso->setWordWrap(true);
    pnAviso->setStyleSheet(s("font-weight: bold; color: #555;"));
    pnAviso->hide();
    sbCriterios = new QScrollArea(tabCriterios);
    sbCriterios->setObjectName(s("sbCriterios"));
    sbCriterios->setWidgetResizable(true);
    l->addWidget(lblNomeCriterios);
    l->addWidget(lblCarregando);
    l->addWidget(pnAviso, 1);
    l->addWidget(sbCriterios, 1);
}

void TfrmColaboradoresProcessoSelecao::criaCompatibilidade() {
    tabCompatibilidade = new QWidget;
    tabCompatibilidade->setObjectName(s("tabCompatibilidade"));
    pgcPadrao->addTab(tabCompatibilidade, s("Compatibilidade com Pré Mapeamento"));
    auto* l = new QVBoxLayout(tabCompatibilidade);
    lblNomeCompat = ui::rotulo(tabCompatibilidade, QString(), s("lblNomeCompat"));
    lblNomeCompat->setStyleSheet(s("font-weight: bold;"));
    auto* topo = new QHBoxLayout;
    auto* processar = ui::botao(tabCompatibilidade, s("Processar Compatibilidade"), s("btnProcessarCompatibilidade"));
    cbxFiltroCompat = new QComboBox(tabCompatibilidade);
    cbxFiltroCompat->setObjectName(s("cbxFiltroCompat"));
    // The position of each entry selects the limit in kLimites of filtraCompatibilidade; the texts
    // themselves are not parsed.
    cbxFiltroCompat->addItems({s("Todos"), s(">= 50%"), s(">= 70%"), s(">= 90%")});
    cbxOrdemCompat = new QComboBox(tabCompatibilidade);
    cbxOrdemCompat->setObjectName(s("cbxOrdemCompat"));
    // The positions are the cases of the switch in filtraCompatibilidade, with the area as its
    // default.
    cbxOrdemCompat->addItems({s("Área"), s("Maior Compatibilidade"), s("Menor Compatibilidade")});
    topo->addWidget(lblNomeCompat, 1);
    topo->addWidget(ui::rotulo(tabCompatibilidade, s("Filtro:")));
    topo->addWidget(cbxFiltroCompat);
    topo->addWidget(ui::rotulo(tabCompatibilidade, s("Ordem:")));
    topo->addWidget(cbxOrdemCompat);
    topo->addWidget(processar);
    l->addLayout(topo);
    tblCompatibilidade = new QTableWidget(0, 4, tabCompatibilidade);
    tblCompatibilidade->setObjectName(s("tblCompatibilidade"));
    tblCompatibilidade->setHorizontalHeaderLabels({s("Área"), s("Opção 1"), s("Opção 2"), s("Opção 3")});
    tblCompatibilidade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCompatibilidade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblCompatibilidade->verticalHeader()->hide();
    l->addWidget(tblCompatibilidade, 1);
    lblTotalCompat = ui::rotulo(tabCompatibilidade, s("Total de 0 registro(s)    "), s("lblTotalCompat"));
    lblTotalCompat->setAlignment(Qt::AlignRight);
    l->addWidget(lblTotalCompat);
    l->addWidget(ui::rotulo(tabCompatibilidade,
                            s("Obs.: A compatibilidade gerada acima é apenas aproximada. Para se ter certeza, é necessário "
                              "aplicar um mapeamento de perfil completo."),
                            s("lblObsCompat")));
    ui::aoClicar(processar, access::Tag::Nenhuma,
                 [this] { ui::executa([this] { ProcessarCompatibilidade(); }, ui::Ampulheta::Sim); });
    // Filter and order work on the rows kept in compat_, so changing them does not calculate the
    // indices again.
    ui::aoMudarIndice(cbxFiltroCompat, [this] { filtraCompatibilidade(); });
    ui::aoMudarIndice(cbxOrdemCompat, [this] { filtraCompatibilidade(); });
}

void TfrmColaboradoresProcessoSelecao::criaAtalhos(QWidget* lateral) {
    auto* l = new QVBoxLayout(lateral);
    l->setContentsMargins(4, 56, 4, 4);
    l->setSpacing(8);
    // Same order as kAtalhos, which gives title, text and height by index.
    const QList<QAction*> acoes{actAplicarCriterioG, actCriterios, actProcessoSelecao, actOcupacao, actTalentos};
    for (int i = 0; i < acoes.size(); ++i) {
        // mid(3) drops the "act" of the action's name: actOcupacao gives the button spdOcupacao.
        QToolButton* b = ui::actionButton(acoes[i], s("spd") + acoes[i]->objectName().mid(3), lateral);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumHeight(41);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The tooltip is emptied because the hint panel takes its place; the texts travel as
        // properties of the button, and hintPosicao is also the mark by which eventFilter knows
        // these buttons.
        b->setToolTip(QString());
        b->setProperty("hintTitulo", s(kAtalhos[i].titulo));
        b->setProperty("hintTexto", s(kAtalhos[i].texto));
        b->setProperty("hintPosicao", kAtalhos[i].posicao);
        b->installEventFilter(this);
        l->addWidget(b);
    }
    l->addStretch(1);
    // The hint panel: beside the buttons, at the height each shortcut gives.
    pnHint = new QFrame(this);
    pnHint->setObjectName(s("pnHint"));
    pnHint->setFrameShape(QFrame::StyledPanel);
    pnHint->setStyleSheet(s("#pnHint { background: #ffffe1; }"));
    auto* lh = new QVBoxLayout(pnHint);
    lblHintTitulo = ui::rotulo(pnHint, QString(), s("lblHintTitulo"));
    lblHintTitulo->setStyleSheet(s("font-weight: bold;"));
    lblHintTexto = ui::rotulo(pnHint, QString(), s("lblHintTexto"));
    lblHintTexto->setWordWrap(true);
    lh->addWidget(lblHintTitulo);
    lh->addWidget(lblHintTexto);
    pnHint->setFixedWidth(280);
    pnHint->hide();
}

// ---- data --------------------------------------------------------------------------------

void TfrmColaboradoresProcessoSelecao::carregaDados() {
    // Comes first: the CPFs feed the web search below, and the list's columns and filter use the
    // other facts.
    dm_->leFatos();
    // Emptied before the read, which runs in an executa of its own: if the web database fails, the
    // company's list still loads, with no web matches rather than stale ones.
    web_.clear();
    // Only the web users whose CPF is one of the company's people.
    ui::executa([this] { web_ = situacaoWebPorCpf(sessao_, dm_->fatos.cpf.values()); });
    dm_->abreCriterios();
    {
        // Filling the combo box is not a choice by the user, so its signals are held until the
        // first criterion is selected.
        QSignalBlocker b(cbxCriterio);
        cbxCriterio->clear();
        for (cdsCA->first(); !cdsCA->eof(); cdsCA->next())
            cbxCriterio->addItem(cdsCA->fieldByName(s("Titulo")).asString(),
                                 cdsCA->fieldByName(s("CriterioAvaliacaoID")).asInteger());
        cbxCriterio->setCurrentIndex(cbxCriterio->count() > 0 ? 0 : -1);
    }
    const bool semCriterio = cbxCriterio->count() == 0;
    lblSemCriterioCadastrado->setVisible(semCriterio);
    cbxCriterio->setVisible(!semCriterio);
    btnFiltrar->setVisible(!semCriterio);
    // Set before abreLista, since FiltraLista decides between plain list and ranking by the page
    // in view.
    pgcListas->setCurrentIndex(0);
    abreLista();
}

void TfrmColaboradoresProcessoSelecao::abreLista() {
    // Taken before the people are closed; afterwards the cursor is elsewhere and the person could
    // not be found again.
    const int id = pessoa();
    {
        QScopedValueRollback<bool> g(mostrando_, true);
        dm_->abrePessoas();
    }
    FiltraLista();
    // The filter may have dropped the person, in which case there is nothing to go back to. In
    // ranking mode cdsC holds at most the ranking's person, so no search is made.
    if (id > 0 && !rankingVisivel()) cdsC->locate(s("ColaboradorID"), id);
    mostraPessoa();
}

void TfrmColaboradoresProcessoSelecao::abreRanking() {
    // Keeps the scroll handler of cdsCAC quiet while the ranking opens, so cdsC still holds the
    // former person afterwards; it follows when FiltraLista runs or the ranking is next scrolled.
    QScopedValueRollback<bool> g(mostrando_, true);
    dm_->abreRanking(cbxCriterio->currentData().toInt());
}

bool TfrmColaboradoresProcessoSelecao::rankingVisivel() const { return pgcListas->currentIndex() == 1; }

// Turns the state of the filter controls into a predicate for the visible list, then updates
// counter, empty notice and person. Everything happens in memory on rows already read; abreLista
// and abreRanking are what read them again.
void TfrmColaboradoresProcessoSelecao::FiltraLista() {
    if (!cdsC->active()) return;
    // The list is filtered again: what was typed for the current person is stored first.
    const bool documentos = cdsCD->active() && (cdsCD->isEditing() || cdsCD->changeCount() > 0);
    // A refused save leaves filter and cursor as they are, so the user stays on the record that
    // needs correcting.
    if ((cdsC->isEditing() || documentos) && !gravaPendentes()) return;
    FiltroLista f;
    // checkedId is -1 when no button of a group is checked; the maximum with 0 turns that into the
    // first option instead of an invalid enum value.
    f.tipo = TipoPessoa(std::max(0, grpTipo->checkedId()));
    f.opcao = OpcaoCriterios(std::max(0, grpCA->checkedId()));
    f.disponibilidade = Disponibilidade(std::max(0, grpCDI->checkedId()));
    const QString nome = edtBuscarNome->text().trimmed();
    // An empty or blank search text lets every name pass.
    const auto porNome = [nome](ClientDataSet& d) {
        return nome.isEmpty() || data::contemTexto(d.fieldByName(s("Nome")).asString(), nome);
    };
    const bool ranking = rankingVisivel();
    {
        QScopedValueRollback<bool> g(mostrando_, true);
        if (ranking) {
            // Availability belongs to the plain list; its group is also hidden further down while
            // the ranking is shown.
            f.aplicaDisponibilidade = false;
            // The filter settings and the name are copied into the predicate, so changing a
            // control has no effect until FiltraLista runs again. The facts and web_ are read
            // through this and are therefore current whenever a row is tested.
            cdsCAC->setFilterPredicate([this, f, porNome](ClientDataSet& d) {
                return pessoaListada(inteiro(d.fieldByName(s("ColaboradorID"))), f, dm_->fatos, web_) && porNome(d);
            });
            cdsCAC->setFiltered(true);
            // cdsC follows the ranking's current row, as in the scroll handler; that handler is
            // silent here because mostrando_ is set. With an empty ranking -1 leaves cdsC without
            // rows.
            const int id = cdsCAC->isEmpty() ? -1 : inteiro(cdsCAC->fieldByName(s("ColaboradorID")));
            cdsC->setFilterPredicate([id](ClientDataSet& d) { return inteiro(d.fieldByName(s("ColaboradorID"))) == id; });
        } else {
            cdsC->setFilterPredicate([this, f, porNome](ClientDataSet& d) {
                return pessoaListada(inteiro(d.fieldByName(s("ColaboradorID"))), f, dm_->fatos, web_) && porNome(d);
            });
        }
        cdsC->setFiltered(true);
    }
    // The choice between available and unavailable applies to candidates in the plain list;
    // hidden, it keeps its last value.
    rgCDI->setVisible(f.tipo == TipoPessoa::Candidato && !ranking);
    const int n = ranking ? cdsCAC->recordCount() : cdsC->recordCount();
    lblTotal->setText(s("Total de %1 candidato(s)   ").arg(n));
    ui::DBGrid* grade = ranking ? dbgCAC : dbgC;
    QLabel* vazio = ranking ? lblVazioRanking : lblVazio;
    grade->setVisible(n > 0);
    vazio->setVisible(n == 0);
    mostraPessoa();
}

bool TfrmColaboradoresProcessoSelecao::FiltrarCriterio() {
    // Without the specific option or without a chosen criterion there is no key to rank by.
    if (grpCA->checkedId() != int(OpcaoCriterios::CriterioEspecifico) || cbxCriterio->currentIndex() < 0) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        // The ranking is opened before its page is shown, and the page is shown before filtering,
        // because FiltraLista picks the dataset to filter by the visible page.
        abreRanking();
        pgcListas->setCurrentIndex(1);
        FiltraLista();
        return true;
    }, ui::Ampulheta::Sim);
}

int TfrmColaboradoresProcessoSelecao::pessoa() const { return dm_->pessoa(); }

// Brings everything that depends on the current person up to date: document row, photo, document
// fields, commands and, when in view, the criteria cards. The guard also covers its own work,
// since opening or appending may raise events that lead back here.
void TfrmColaboradoresProcessoSelecao::mostraPessoa() {
    if (mostrando_) return;
    QScopedValueRollback<bool> g(mostrando_, true);
    const int id = pessoa();
    ui::executa([this, id] {
        // For a new person the id is 0, which opens the documents empty and makes room for the
        // pending row appended below.
        dm_->abreDocumentos(id);
        // A new person's documents are typed into a row of their own, stored
        // with the person's first save.
        if (cdsC->state() == DataSetState::Insert && access::podeEscrever(this) && !cdsCD->readOnly()) cdsCD->append();
        mostraFoto(imgFoto, fotoPessoa(sessao_, id));
    });
    // Documents belong to people without an employment record.
    const bool documentos = cdsC->state() == DataSetState::Insert || (id > 0 && !dm_->fatos.comVinculo.contains(id));
    // The document groups are found by object name within the page built by criaPaginaPessoa;
    // renaming them there would leave them enabled for employees.
    for (QWidget* w : tabDadosBasicos->findChildren<QGroupBox*>())
        if (w->objectName() == s("gbCPF") || w->objectName() == s("gbRG")) w->setEnabled(documentos);
    AtualizaAcoesLista();
    // The cards belong to one person, so they are rebuilt on a person change, but at no cost while
    // another page is in view.
    if (pgcPadrao->currentWidget() == tabCriterios) MontaFramesCriterios();
}

// Derives the enabled state of the commands from the datasets and the facts. The methods of
// several commands test the action's enabled state before working, so these conditions are also
// their preconditions.
void TfrmColaboradoresProcessoSelecao::AtualizaAcoesLista() {
    const bool editando = cdsC->active() && cdsC->isEditing();
    // Typed documents count while the row is in edit and also when it was posted but not yet sent
    // to the database.
    const bool documentos = cdsCD->active() && (cdsCD->isEditing() || cdsCD->changeCount() > 0);
    const int id = pessoa();
    // The rows that count are those of the visible list: in ranking mode an empty cdsCAC disables
    // the commands on a person.
    const bool linhas = rankingVisivel() ? cdsCAC->active() && !cdsCAC->isEmpty() : cdsC->active() && !cdsC->isEmpty();
    const bool comPessoa = linhas && id > 0;
    dsSalvar->setEnabled(editando || documentos);
    dsCancelar->setEnabled(editando);
    // A record in edit has to be saved or cancelled before it can be deleted.
    dsExcluir->setEnabled(comPessoa && !editando);
    const QString cv = comPessoa ? cdsC->fieldByName(s("Curriculo")).asString().trimmed() : QString();
    const int idUsuario = comPessoa ? inteiro(cdsC->fieldByName(s("idUsuario"))) : 0;
    actVisualizarCurriculo->setEnabled(comPessoa && (!cv.isEmpty() || idUsuario > 0));
    // One action serves for attaching and deleting; the caption depends on whether Curriculo is
    // blank, the same test AnexarOuExcluirCurriculo makes when it runs.
    if (cv.isEmpty()) {
        actAnexarCurriculo->setText(s("&Anexar Curriculum Vitae"));
        actAnexarCurriculo->setToolTip(s("Anexar Currículum Vitae do Candidato Selecionado"));
    } else {
        actAnexarCurriculo->setText(s("E&xcluir Curriculum Vitae"));
        actAnexarCurriculo->setToolTip(s("Excluir Currículum Vitae do Candidato Selecionado"));
    }
    actAnexarCurriculo->setEnabled(comPessoa);
    const QString cpf = dm_->fatos.cpf.value(id);
    // web_.value gives a default entry with idUsuario 0 for a CPF without a web user, so an
    // unknown CPF disables the command.
    actCVPro->setEnabled(comPessoa && !cpf.isEmpty() && web_.value(cpf).idUsuario > 0);
    // comVinculo includes ended employment records, so a former employee is not offered for hiring
    // here.
    actContratar->setEnabled(comPessoa && !dm_->fatos.comVinculo.contains(id));
    actRejeitarColaborador->setEnabled(comPessoa);
    actAplicarCriterioG->setEnabled(comPessoa);
    actPreMapeamento->setEnabled(comPessoa);
}

// Rebuilds the page from scratch for the current person: name, then one card per applied
// criterion, or a notice when there are none.
void TfrmColaboradoresProcessoSelecao::MontaFramesCriterios() {
    const int id = pessoa();
    const QString nome = cdsC->active() && !cdsC->isEmpty() ? cdsC->fieldByName(s("Nome")).asString() : QString();
    // As plain text, so that characters of a name that look like markup are shown as typed.
    lblNomeCriterios->setTextFormat(Qt::PlainText);
    lblNomeCriterios->setText(nome);
    lblCarregando->show();
    // takeWidget gives the ownership back, so the old cards must be deleted here. deleteLater is
    // used because the call may come from an event of one of those cards.
    if (QWidget* velho = sbCriterios->takeWidget()) velho->deleteLater();
    // Stays 0 without a person and also when the reading below fails; in both cases the notice is
    // shown instead of the scroll area.
    int cards = 0;
    if (id > 0) {
        ui::executa([this, id, &cards] {
            // Highest ranking first: the mean the card itself shows.
            const QList<int> criterios = criteriosPorMedia(sessao_, id);
            // Called by a card after a change. The rebuild waits for the next turn of the event
            // loop, because it removes the very card whose handler is still running. With the
            // window as context, the timer does nothing once the window is gone.
            const auto refaz = [this] {
                QTimer::singleShot(0, this, [this] {
                    ui::executa([this] {
                        // The facts are read again as well, since the change may alter the number
                        // of applied criteria.
                        dm_->leFatos();
                        MontaFramesCriterios();
                    });
                });
            };
            // The scroll area takes ownership of the widget with the cards.
            sbCriterios->setWidget(cartoesCriterios(sessao_, id, criterios, refaz, refaz));
            cards = int(criterios.size());
        });
    }
    if (id <= 0) pnAviso->setText(s("Nenhum Candidato Selecionado!"));
    else pnAviso->setText(s("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"") + nome + s("\"."));
    pnAviso->setVisible(cards == 0);
    sbCriterios->setVisible(cards > 0);
    lblCarregando->hide();
}

// Fills compat_ with one row per function that has an ideal profile and lets filtraCompatibilidade
// show it. With calcula false the functions are listed without working out any index.
void TfrmColaboradoresProcessoSelecao::ProcessarCompatibilidade(bool calcula) {
    const int id = pessoa();
    lblNomeCompat->setTextFormat(Qt::PlainText);
    lblNomeCompat->setText(cdsC->active() && !cdsC->isEmpty() ? cdsC->fieldByName(s("Nome")).asString() : QString());
    compat_.clear();
    for (const auto& [funcao, area] : funcoesComPerfilIdeal(sessao_, sessao_.EmpresaID)) {
        LinhaCompat l;
        l.area = area;
        // The dash remains wherever no index comes: without a person, without calculation, or for
        // options beyond those returned. With two values, for instance, the third column keeps it.
        for (QString& t : l.textos) t = s(" - ");
        if (calcula && id > 0) {
            // One calculation per function for this person, which is why opening the page does not
            // start it.
            const QList<double> v = vorstum_->IndicesCompatibilidadePerfilPreMapeamento(funcao, id);
            for (int k = 0; k < 3 && k < v.size(); ++k) {
                l.opcoes[k] = v[k];
                l.textos[k] = formataCentesimos(paraCentesimos(v[k])) + s(" %");
            }
        }
        compat_ << l;
    }
    filtraCompatibilidade();
}

void TfrmColaboradoresProcessoSelecao::filtraCompatibilidade() {
    // Lower limits by position in the filter combo: 0 for all, then 50, 70 and 90.
    static const double kLimites[] = {-1e9, 50, 70, 90};
    // The clamp keeps the index inside the table when the combo has no selection (-1).
    const double limite = kLimites[std::clamp(cbxFiltroCompat->currentIndex(), 0, 3)];
    QList<LinhaCompat> linhas;
    // A row stays if any of its three options reaches the limit. With ">= 70%" the indices 65, 72
    // and 40 are kept because of the 72, while 65, 60 and 40 are dropped.
    for (const LinhaCompat& l : compat_)
        if (cbxFiltroCompat->currentIndex() <= 0 || std::any_of(std::begin(l.opcoes), std::end(l.opcoes),
                                                               [limite](double v) { return v >= limite; }))
            linhas << l;
    // Both compatibility orders compare the first option alone, although the filter looks at all
    // three: a row with 40, 95 and 10 passes the 90 limit but is placed by its 40. The sorts are
    // stable, so equal rows keep the order of compat_.
    switch (cbxOrdemCompat->currentIndex()) {
    case 1:
        std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaCompat& a, const LinhaCompat& b) { return a.opcoes[0] > b.opcoes[0]; });
        break;
    case 2:
        std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaCompat& a, const LinhaCompat& b) { return a.opcoes[0] < b.opcoes[0]; });
        break;
    // Also reached when the combo has no selection.
    default:
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const LinhaCompat& a, const LinhaCompat& b) { return data::comparaTexto(a.area, b.area) < 0; });
    }
    tblCompatibilidade->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        tblCompatibilidade->setItem(r, 0, new QTableWidgetItem(linhas[r].area));
        for (int k = 0; k < 3; ++k) {
            auto* it = new QTableWidgetItem(linhas[r].textos[k]);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblCompatibilidade->setItem(r, k + 1, it);
        }
    }
    lblTotalCompat->setText(s("Total de %1 registro(s)    ").arg(linhas.size()));
}

// ---- the person --------------------------------------------------------------------------

void TfrmColaboradoresProcessoSelecao::recusa(const QString& texto, QWidget* foco) {
    // The focus is moved after the message, so that the user lands on the field to correct once it
    // has been read.
    atencao(texto);
    if (foco) foco->setFocus();
}

void TfrmColaboradoresProcessoSelecao::mostraPagina(QWidget* pagina) {
    if (pgcPadrao->currentWidget() == pagina) return;
    // Raises a normal page change, so aoMudarPagina stores pending edits and loads the page.
    pgcPadrao->setCurrentWidget(pagina);
}

void TfrmColaboradoresProcessoSelecao::abreModal(QDialog* janela) {
    // Takes over the window and deletes it after the modal run. The guarded pointer becomes null
    // if the dialog was already destroyed meanwhile, and deleting null does nothing.
    QPointer<QDialog> j = janela;
    ui::execModal(janela);
    delete j.data();
}

bool TfrmColaboradoresProcessoSelecao::naPessoa(QAction* acao, ui::Ampulheta ampulheta,
                                               const std::function<bool(int)>& trabalho) {
    // Commands may be called directly, so the enabled state is checked again; with a null action
    // the caller goes without this check.
    if (acao && !acao->isEnabled()) return false;
    // The order of the conditions matters: storing a new person gives it a key, so pessoa() is
    // asked after gravaPendentes. If the save is refused or no person is current, the work is not
    // run and the result is false.
    return ui::executa([&] { return gravaPendentes() && pessoa() > 0 && trabalho(pessoa()); }, ampulheta);
}

void TfrmColaboradoresProcessoSelecao::voltaParaLista() {
    // The ranking is reopened before the list, because abreLista ends in a filter that takes
    // cdsC's person from the ranking's current row.
    if (rankingVisivel()) abreRanking();
    abreLista();
    // The list has just been filtered; without the flag the page change would do it a second time.
    QScopedValueRollback<bool> t(trocando_, true);
    pgcPadrao->setCurrentWidget(tabLista);
}

// Stores what is being edited and tells whether the caller may go on; with nothing pending it
// returns true. The documents of a stored person go first. Those of a new person are left out
// here, because Salvar writes them together with the person.
bool TfrmColaboradoresProcessoSelecao::gravaPendentes() {
    if (!documentosDeNovaPessoa() && cdsCD->active() && (cdsCD->isEditing() || cdsCD->changeCount() > 0) &&
        !SalvarDocumento())
        return false;
    if (cdsC->active() && cdsC->isEditing() && !Salvar()) return false;
    return true;
}

// Stores the person in edit, through gravaNovaPessoa for a new one and through the dataset for an
// existing one. It throws Abort when the name is missing, so it has to be called within
// ui::executa, as its callers do.
void TfrmColaboradoresProcessoSelecao::salvaPessoa() {
    if (!cdsC->isEditing()) return;
    // While set, Salvar returns at once and eventFilter ignores the document fields, so the loss
    // of focus forced on the next line cannot start a second save.
    QScopedValueRollback<bool> g(salvando_, true);
    // Takes the focus from the field in use, so that text still held by its editor reaches the
    // dataset before the name is tested and the values are read.
    if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w)) w->clearFocus();
    if (cdsC->fieldByName(s("Nome")).asString().trimmed().isEmpty()) {
        {
            // The page with the name is brought up without running aoMudarPagina, which would try
            // to save the same incomplete record again.
            QScopedValueRollback<bool> t(trocando_, true);
            pgcPadrao->setCurrentWidget(tabDetalhe);
            pgcDetalhe->setCurrentWidget(tabDadosBasicos);
        }
        recusa(s("Necessário informar um nome."), edtNome);
        throw Abort();
    }
    const QDateTime agora = QDateTime::currentDateTime();
    // Drops the milliseconds: 14:03:27.845 less 845 gives 14:03:27.000.
    const QDateTime segundo = agora.addMSecs(-agora.time().msec());
    if (cdsC->state() == DataSetState::Insert) {
        QVariantMap documentos;
        if (cdsCD->active() && !cdsCD->isEmpty()) {
            // Posted so that the text still in edit is part of the values taken from the row.
            if (cdsCD->isEditing()) cdsCD->post();
            documentos = cdsCD->currentValues();
        }
        // Person and documents are written by gravaNovaPessoa and not by the datasets, because the
        // document row needs the key the person's insert gives.
        const int id = gravaNovaPessoa(sessao_, sessao_.EmpresaID, cdsC->currentValues(), agora, documentos);
        {
            QScopedValueRollback<bool> m(mostrando_, true);
            // Both pending rows have served as input and are already stored; they are dropped so
            // that the datasets do not insert them again.
            if (cdsCD->active()) cdsCD->cancelUpdates();
            cdsC->cancel();
        }
        // Reads the stored row back from the database, where the new person now has a key.
        abreLista();
        mantemPessoaNaLista(*cdsC, id);
        mostraPessoa();
        // The CPF typed with it decides its web match.
        if (!cdsCD->isEmpty() && !cdsCD->fieldByName(s("CPF")).asString().trimmed().isEmpty()) SalvarDocumento();
        return;
    }
    // Kept for the search after the save, when the cursor may no longer be on the person.
    const int id = pessoa();
    // Saving an existing person renews both moments, DataHora included.
    cdsC->fieldByName(s("DataHora")).setValue(segundo);
    cdsC->fieldByName(s("AtualizadoEm")).setValue(segundo);
    cdsC->post();
    cdsC->applyUpdatesOrAbort(0);
    cdsC->locate(s("ColaboradorID"), id);
    AtualizaAcoesLista();
}

bool TfrmColaboradoresProcessoSelecao::Novo() {
    if (!actNovo->isEnabled()) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        {
            QScopedValueRollback<bool> g(mostrando_, true);
            // Closed so that the former person's documents are not taken for those of the new one;
            // mostraPessoa opens the dataset again and appends an empty row.
            cdsCD->close();
            // The list's filter would hide a row still without a name or key, and Cancelar or the
            // list read after saving puts it back.
            cdsC->setFiltered(false);
            QScopedValueRollback<bool> t(trocando_, true);
            pgcPadrao->setCurrentWidget(tabDetalhe);
            pgcDetalhe->setCurrentWidget(tabDadosBasicos);
            cdsC->append();
        }
        // The photo on display is that of the person shown before.
        imgFoto->clear();
        mostraPessoa();
        // When the window is not shown yet, the first showEvent sets this focus instead.
        if (isVisible()) edtNome->setFocus();
        return true;
    });
}

// Stores the person in edit with the documents. The documents of an existing person are applied
// first and the person after them; for a new person both go in one transaction inside salvaPessoa.
bool TfrmColaboradoresProcessoSelecao::Salvar() {
    // A save already running may move the focus or reload the list; a call that comes back from
    // there is refused.
    if (salvando_) return false;
    // Only the documents of a stored person typed into: they are what is saved.
    if (cdsC->active() && !cdsC->isEditing()) return SalvarDocumento();
    return ui::executa([this] {
        if (documentosDeNovaPessoa()) {
            salvaPessoa();
            return true;
        }
        // Applied on their own dataset, so an error here stops the save before the person is
        // touched.
        if (cdsCD->active() && (cdsCD->isEditing() || cdsCD->changeCount() > 0)) {
            if (cdsCD->isEditing()) cdsCD->post();
            cdsCD->applyUpdatesOrAbort(0);
        }
        if (!cdsC->isEditing()) return false;
        salvaPessoa();
        return true;
    }, ui::Ampulheta::Sim);
}

// True while the person on screen is an unsaved insertion, whose document row has no owner key to
// be stored with.
bool TfrmColaboradoresProcessoSelecao::documentosDeNovaPessoa() const {
    return cdsC->active() && cdsC->state() == DataSetState::Insert;
}

// Stores the document row of an existing person and updates the web match that depends on its CPF.
// The false result for a closed dataset or a new person also keeps callers that test it from going
// on to save the person.
bool TfrmColaboradoresProcessoSelecao::SalvarDocumento() {
    // A new person's documents are stored with the person's first save.
    if (!cdsCD->active() || documentosDeNovaPessoa()) return false;
    return ui::executa([this] {
        if (cdsCD->isEditing()) cdsCD->post();
        if (cdsCD->changeCount() > 0) cdsCD->applyUpdatesOrAbort(0);
        // The CPF decides the person's web match.
        const int id = pessoa();
        // Trimmed, as in the facts and in web_, where the CPF is the key; with blanks the lookup
        // would miss.
        const QString cpf = cdsCD->isEmpty() ? QString() : cdsCD->fieldByName(s("CPF")).asString().trimmed();
        if (id > 0) {
            // The facts in memory are corrected for this one person instead of being read again; a
            // cleared CPF leaves the map, which turns off the command for the site's CV.
            if (cpf.isEmpty()) dm_->fatos.cpf.remove(id);
            else dm_->fatos.cpf.insert(id, cpf);
            // The web database is asked just for a CPF not known yet. One that had no match before
            // is asked again, since web_ holds only those found.
            if (!cpf.isEmpty() && !web_.contains(cpf)) {
                const auto achado = situacaoWebPorCpf(sessao_, {cpf});
                for (auto it = achado.begin(); it != achado.end(); ++it) web_.insert(it.key(), it.value());
            }
        }
        // The new match can enable or disable the command for the site's CV.
        AtualizaAcoesLista();
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecao::Cancelar() {
    // Asked before cancelling, after which the dataset is no longer in insertion.
    const bool insercao = cdsC->active() && cdsC->state() == DataSetState::Insert;
    const bool ok = ui::executa([this] {
        QScopedValueRollback<bool> g(mostrando_, true);
        // Typed documents are dropped together with the person's edit, both the row in edit and
        // changes posted but not applied.
        if (cdsCD->active()) {
            if (cdsCD->isEditing()) cdsCD->cancel();
            cdsCD->cancelUpdates();
        }
        if (cdsC->isEditing()) cdsC->cancel();
    });
    if (insercao) {
        // A new person was typed with the list's filter switched off; filtering again restores it
        // and shows a stored person.
        FiltraLista();
        QScopedValueRollback<bool> t(trocando_, true);
        pgcPadrao->setCurrentWidget(tabLista);
    } else {
        mostraPessoa();
    }
    return ok;
}

// Deletes the current person after the refusal check and the user's confirmation, in this order,
// so that nobody is asked about a deletion that cannot be done.
bool TfrmColaboradoresProcessoSelecao::Excluir() {
    if (!dsExcluir->isEnabled()) return false;
    const int id = pessoa();
    if (id <= 0) return false;
    return ui::executa([this, id] {
        const QString r = recusaExclusaoPessoa(sessao_, id);
        if (!r.isEmpty()) {
            atencao(r);
            return false;
        }
        if (!ui::confirmaExclusao(s("o candidato selecionado"))) return false;
        excluiPessoa(sessao_, id);
        // The deleted person also has to leave the facts, whose CPFs and counts are kept apart
        // from the list.
        dm_->leFatos();
        voltaParaLista();
        return true;
    }, ui::Ampulheta::Sim);
}

bool TfrmColaboradoresProcessoSelecao::Contratar() {
    return naPessoa(actContratar, ui::Ampulheta::Nao, [this](int id) {
        // The lists are read again whatever the outcome of the dialog. A person hired there gains
        // an employment record, which changes type, flags and the use of the document fields,
        // hence the new facts.
        auto* w = new TfrmAdmissaoRescisao(sessao_, this, id, 0);
        abreModal(w);
        dm_->leFatos();
        voltaParaLista();
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecao::Rejeitar() {
    return naPessoa(actRejeitarColaborador, ui::Ampulheta::Nao, [this](int id) {
        // The name is taken from cdsC, which stands on the same person in both list modes.
        const QString nome = cdsC->fieldByName(s("Nome")).asString();
        if (!ui::confirm(s("Tem certeza que deseja Recusar o candidato ") + nome + s(" ?") + s("\r") +
                         s("Ao Recusar esse candidato não será possível mais vizualizá-lo em seu quadro de candidatos.")))
            return false;
        rejeitaPessoa(sessao_, id, sessao_.UsuarioID);
        // The people are read without the rejected ones, so reading the list again is what removes
        // this person. The facts hold nothing about rejection and stay as they are.
        voltaParaLista();
        return true;
    });
}

// Reads the chosen image, stores it for the current person and shows it. An empty file name, as
// after a cancelled choice, does nothing.
bool TfrmColaboradoresProcessoSelecao::TrocaFoto(const QString& arquivo) {
    if (arquivo.isEmpty() || !access::podeEscrever(this)) return false;
    return ui::executa([this, arquivo] {
        std::optional<FotoEscolhida> foto;
        // An executa of its own tells a failed read, such as a refused size, from an error while
        // storing. On failure the edit of an existing person is cancelled, while a new person
        // being typed is kept.
        if (!ui::executa([&] {
                foto = leFotoEscolhida(arquivo, mensagemFotoGrande(AppSettings::value(s("Rodape/Telefone")).toString()));
            })) {
            if (cdsC->isEditing() && cdsC->state() != DataSetState::Insert) cdsC->cancel();
            return false;
        }
        if (!foto) return false;
        // The photo is written by the person's key, so an edit in progress is saved first; for a
        // new person this is what creates the key.
        if (cdsC->isEditing()) salvaPessoa();
        const int id = pessoa();
        if (id <= 0) return false;
        gravaFoto(sessao_, id, foto->bytes);
        // Shown after the write has succeeded, directly from the image in memory.
        imgFoto->setPixmap(foto->imagem);
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecao::temFoto() const { return !imgFoto->pixmap().isNull(); }

bool TfrmColaboradoresProcessoSelecao::VisualizarCurriculo() {
    if (!actVisualizarCurriculo->isEnabled()) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        const int idUsuario = inteiro(cdsC->fieldByName(s("idUsuario")));
        // The key of the web user decides before the file: with both present, the attached CV is
        // not opened here.
        if (idUsuario >= 1) {
            // The web CV, even when a file is attached as well.
            QPointer<TfrmCandidatos> w = new TfrmCandidatos(sessao_, this);
            const bool ok = w->ImprimeCurriculoWeb(idUsuario);
            // The window serves to print and is not kept; the guarded pointer covers the case in
            // which it was destroyed meanwhile.
            delete w.data();
            return ok;
        }
        const QString cv = cdsC->fieldByName(s("Curriculo")).asString().trimmed();
        if (cv.isEmpty()) return false;
        abreCurriculo(sessao_, this, cv);
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecao::AnexarOuExcluirCurriculo() {
    return naPessoa(actAnexarCurriculo, ui::Ampulheta::Sim, [this](int id) {
        Repositorio rep(sessao_, ConfigRepositorio::lida());
        // Decided from the record after pending edits were stored, not from the button's caption.
        const bool anexar = cdsC->fieldByName(s("Curriculo")).asString().trimmed().isEmpty();
        const bool ok = anexar ? rep.anexarCurriculo(id) : rep.excluirCurriculo(id);
        // Curriculo is changed outside this dataset, so the list is read again to renew the column
        // and the action's caption, and the cursor goes back to the person.
        abreLista();
        cdsC->locate(s("ColaboradorID"), id);
        return ok;
    });
}

bool TfrmColaboradoresProcessoSelecao::VerCurriculoSite() {
    if (!actCVPro->isEnabled()) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        // The web user is found through the person's CPF, unlike VisualizarCurriculo, which uses
        // the idUsuario stored with the person. A person without CPF or match gives 0 and ends
        // here.
        const int idUsuario = web_.value(dm_->fatos.cpf.value(pessoa())).idUsuario;
        if (idUsuario <= 0) return false;
        QPointer<TfrmCandidatos> w = new TfrmCandidatos(sessao_, this);
        const bool ok = w->ImprimeCurriculoWeb(idUsuario);
        delete w.data();
        return ok;
    });
}

// Adds a person from ready values, keyed by column name, and saves it at once. A failure reaches
// the caller as Abort, so the call belongs inside an executa.
void TfrmColaboradoresProcessoSelecao::incluiPessoa(const QVariantMap& campos) {
    if (!gravaPendentes()) throw Abort();
    {
        QScopedValueRollback<bool> g(mostrando_, true);
        cdsC->setFiltered(false);
        cdsC->append();
        // Names that are not fields of cdsC are skipped without an error.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            if (Field* f = cdsC->findField(it.key())) f->setValue(it.value());
    }
    // On failure, as with a missing name, the inserted row is withdrawn and the list's filter
    // restored before the error is passed on.
    if (!ui::executa([this] { salvaPessoa(); })) {
        QScopedValueRollback<bool> g(mostrando_, true);
        if (cdsC->isEditing()) cdsC->cancel();
        FiltraLista();
        throw Abort();
    }
    QScopedValueRollback<bool> t(trocando_, true);
    pgcPadrao->setCurrentWidget(tabDetalhe);
    pgcDetalhe->setCurrentWidget(tabDadosBasicos);
}

// ---- pages and events ----------------------------------------------------------------------

void TfrmColaboradoresProcessoSelecao::aoMudarPagina() {
    // The flag is set by code that changes the tab itself and has already prepared the page; it
    // also covers the change back to the details below.
    if (trocando_) return;
    QScopedValueRollback<bool> g(trocando_, true);
    QWidget* pagina = pgcPadrao->currentWidget();
    if (!gravaPendentes()) {
        // The save was refused, so the user is taken back to the page where the record can be
        // completed.
        pgcPadrao->setCurrentWidget(tabDetalhe);
        return;
    }
    if (pagina == tabLista) {
        ui::executa([this] { FiltraLista(); });
    } else if (pagina == tabDetalhe) {
        pgcDetalhe->setCurrentWidget(tabDadosBasicos);
        mostraPessoa();
    } else if (pagina == tabCriterios) {
        MontaFramesCriterios();
    } else if (pagina == tabCompatibilidade) {
        // Lists the functions without indices; the calculation waits for the button because it
        // runs once per function.
        ui::executa([this] { ProcessarCompatibilidade(false); });
    }
}

void TfrmColaboradoresProcessoSelecao::aplicaDireitos() {
    // Only the talent-management edition applies access levels here.
    if (EdicaoSistema() == QLatin1String("T")) ui::TfrmBase::aplicaDireitos();
}

void TfrmColaboradoresProcessoSelecao::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    AtualizaAcoesLista();
    // What follows belongs to the first showing alone; the commands above are refreshed every
    // time.
    if (iniciado_) return;
    iniciado_ = true;
    // Completes a call to Novo made before the window was visible.
    if (cdsC->state() == DataSetState::Insert) edtNome->setFocus();
}

// Handles two kinds of watched widgets: the shortcut buttons, for the hint panel, and the document
// fields, for saving. Events are passed on to the base class in either case.
bool TfrmColaboradoresProcessoSelecao::eventFilter(QObject* o, QEvent* e) {
    if (auto* b = qobject_cast<QToolButton*>(o); b && b->property("hintPosicao").isValid()) {
        if (e->type() == QEvent::Enter) {
            lblHintTitulo->setTextFormat(Qt::PlainText);
            lblHintTitulo->setText(b->property("hintTitulo").toString());
            lblHintTexto->setTextFormat(Qt::PlainText);
            lblHintTexto->setText(b->property("hintTexto").toString());
            auto* lateral = b->parentWidget();
            // The panel is sized again after the texts change, since a longer text needs more
            // height.
            pnHint->adjustSize();
            // Placed at the right edge of the side panel, at the height stored for the shortcut,
            // both converted to the window's coordinates.
            pnHint->move(lateral->mapTo(this, QPoint(lateral->width(), b->property("hintPosicao").toInt())));
            pnHint->raise();
            pnHint->show();
        } else if (e->type() == QEvent::Leave) {
            pnHint->hide();
        }
        return ui::TfrmBase::eventFilter(o, e);
    }
    auto* campo = qobject_cast<QWidget*>(o);
    // While a save runs, the focus changes it causes are ignored.
    if (campo && tabDadosBasicos->isAncestorOf(campo) && !salvando_) {
        if (e->type() == QEvent::FocusIn) {
            // A new person's documents are typed into its pending row; an
            // existing person's pending edit is saved first.
            if (documentosDeNovaPessoa()) return ui::TfrmBase::eventFilter(o, e);
            // When the save fails, no document row is created; false lets the event go on to the
            // field.
            if (cdsC->isEditing() && !Salvar()) return false;
            const int id = pessoa();
            // Gives a candidate without a document row one to type into. People with an employment
            // record are left out, in line with the disabled groups in mostraPessoa, and so are
            // users without write access.
            if (cdsCD->active() && cdsCD->isEmpty() && id > 0 && !dm_->fatos.comVinculo.contains(id) && !cdsCD->isEditing() &&
                access::podeEscrever(this) && !cdsCD->readOnly())
                ui::executa([this] { cdsCD->append(); });
        } else if (e->type() == QEvent::FocusOut && o == edtCPF) {
            // Leaving the CPF field stores it, which also renews the web match, and then the
            // person if in edit. For a new person SalvarDocumento returns false and nothing is
            // saved yet.
            if (SalvarDocumento() && cdsC->isEditing()) Salvar();
        }
    }
    return ui::TfrmBase::eventFilter(o, e);
}

void TfrmColaboradoresProcessoSelecao::resizeEvent(QResizeEvent* e) {
    ui::TfrmBase::resizeEvent(e);
    // Lets the notice fill the page less a margin of 80; the maximum with 0 avoids a negative
    // height while the page is still very small.
    pnAviso->setMinimumHeight(std::max(0, tabCriterios->height() - 80));
}

void TfrmColaboradoresProcessoSelecao::reject() {
    // A refused save keeps the window open, so that typed data is not lost on closing.
    if (!gravaPendentes()) return;
    ui::TfrmBase::reject();
}

} // namespace talvane

/*
 * Builds the career-plan page and drives it over one data module, which holds the datasets and
 * performs the saves, deletions and reads. Every command, tab change and host call goes to that
 * module first; labels and action states are then recomputed from what the datasets report. A
 * level still being edited must be saved before a requirement page opens, and the item pages also
 * need a current function. The tab handlers compare the new index with paginaAtual_ and chrAtual_,
 * so code that moves a tab itself blocks the tab signals and sets those two fields by hand.
 */
#include "profiles/planocarreira/ufraPlanoCarreira.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "profiles/planocarreira/relatorioPromocao.h"
#include "profiles/saidaRelatorio.h"
#include "profiles/planocarreira/udmPlanoCarreira.h"
#include "profiles/planocarreira/ufrmAddGrauInstrucao.h"
#include "profiles/planocarreira/ufrmAddTreinamentoPlano.h"
#include "profiles/requisitos/ufrmOcupacaoTituloAreaAtividadeAdd.h"
#include "profiles/requisitos/ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"
#include "profiles/requisitos/ufrmOrderResp.h"
#include "profiles/descricaocargo/ufrmRelDescCargo.h"
#include "profiles/pesquisasalarial/ufrmRelatorioPesquisaSalarial.h"
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"
#include "session/logotipo.h"
#include "profiles/pecasJanela.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace talvane {

using namespace talvane::data;
using namespace talvane::profiles;

namespace {

// Decodes the literal as UTF-8, which the accented captions need; QString::fromLatin1 would turn
// each accented letter into two wrong characters. Object names passed through fromLatin1 elsewhere
// are plain ASCII.
QString s(const char* t) { return QString::fromUtf8(t); }

using profiles::grade;


// The heading starts empty. Its text is filled in by atualizaRotulos, so a label made here must be
// appended to lblNivel or lblFuncao or it stays blank.
QLabel* cabecalho(QWidget* pai, const QString& nome) {
    auto* l = ui::rotulo(pai, QString(), nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("background: #dfe6ee; padding: 3px;"));
    return l;
}

// Shows a dialog modally and releases it.
using profiles::modal;

// The entries are matched to lblNivel by position, so their order has to be the order in which the
// constructor appends the headings: functions, experiences, trainings, education. A new
// requirement page needs its entry at the same position in both lists.
const QStringList kRotulosNivel = {
    QStringLiteral("  Função e C.H.R do Plano de Carreira:  "),
    QStringLiteral("  Experiências do Plano de Carreira:  "),
    QStringLiteral("  Treinamentos do Plano de Carreira:  "),
    QStringLiteral("  Grau de Instrução do Plano de Carreira:  "),
};

} // namespace

// The construction order matters: the data module comes first because the sources wrap its
// datasets, then the sources because the grids bind to them, then the actions because the toolbars
// take them. Signals are connected once all widgets exist, since the slots touch labels, grids and
// actions without null checks.
TfraPlanoCarreira::TfraPlanoCarreira(Sessao& sessao, QWidget* parent) : QWidget(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("fraPlanoCarreira"));
    dmPlano = new TdmPlanoCarreira(sessao, this);
    // The data module reaches the user through these callbacks. They capture this page, or
    // nothing, and the module is created with the page as parent.
    dmPlano->aoConfirmar = [](const QString& t) { return ui::confirm(t); };
    dmPlano->aoRecusar = [this](const RecusaPlano& r) { mostraRecusa(r); };
    dmPlano->cdsPlano->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    connect(dmPlano, &TdmPlanoCarreira::niveisAlterados, this, &TfraPlanoCarreira::niveisAlterados);

    // Gives each dataset a source named after its member. The page is passed as the owner, and the
    // destructor relies on that when it looks the sources up among its children.
    auto fonte = [this](ClientDataSet* ds, const char* nome) { return profiles::fonteNomeada(this, ds, nome); };
    dtsPlano = fonte(dmPlano->cdsPlano, "dtsPlano");
    dtsFuncao = fonte(dmPlano->cdsFuncao, "dtsFuncao");
    dtsResponsabilidade = fonte(dmPlano->cdsResponsabilidade, "dtsResponsabilidade");
    dtsGenerico = fonte(dmPlano->cdsGenerico, "dtsGenerico");
    dtsEspecialista = fonte(dmPlano->cdsEspecialista, "dtsEspecialista");
    dtsExperiencia = fonte(dmPlano->cdsExperiencia, "dtsExperiencia");
    dtsTreinamento = fonte(dmPlano->cdsTreinamento, "dtsTreinamento");
    dtsInstrucao = fonte(dmPlano->cdsInstrucao, "dtsInstrucao");
    dtsPesquisa = fonte(dmPlano->cdsPesquisa, "dtsPesquisa");

    actNovoPlano = ui::acaoNaJanela(this, "actNovoPlano", "&Novo", "Inserir Novo Plano de Carreira", access::Tag::Inclui);
    actSalvarPlano = ui::acaoNaJanela(this, "actSalvarPlano", "&Salvar", "Salvar Plano de Carreira Selecionado",
                                      access::Tag::Salva);
    actCancelarPlano = ui::acaoNaJanela(this, "actCancelarPlano", "&Cancelar",
                                        "Cancelar Edição do Plano de Carreira Selecionado", access::Tag::Cancela);
    actExcluirPlano = ui::acaoNaJanela(this, "actExcluirPlano", "&Excluir", "Excluir Plano de Carreira Selecionado",
                                       access::Tag::ExcluiImportaExporta);
    actRelFuncao = ui::acaoNaJanela(this, "actRelFuncao", "Relatório", "Relatório do Plano de Carreira",
                                    access::Tag::Nenhuma);
    actResultPesq = ui::acaoNaJanela(this, "actResultPesq", "Pesquisa Salarial", "Consultar a pesquisa salarial",
                                     access::Tag::Nenhuma);
    actRelatorioPesquisaSalario = ui::acaoNaJanela(this, "actRelatorioPesquisaSalario", "Imprimir Pesquisa",
                                                   "Imprimir resultado da pesquisa salarial", access::Tag::Nenhuma);
    actNovoFuncaoTitulo = ui::acaoNaJanela(this, "actNovoFuncaoTitulo", "Adicionar", "Inserir Nova Função ao Cargo",
                                           access::Tag::Inclui);
    actExcluirFuncaoTitulo = ui::acaoNaJanela(this, "actExcluirFuncaoTitulo", "&Excluir", "Excluir Função Selecionada",
                                              access::Tag::ExcluiImportaExporta);
    actGerenciarCHN = ui::acaoNaJanela(this, "actGerenciarCHN", "Gerenciar",
                                       "Gerenciar C.H.R da Função Vínculada à Plano de Carreira", access::Tag::Salva);
    actOrder = ui::acaoNaJanela(this, "actOrder", "Ordenar", "Ordenar Responsábilidades", access::Tag::Salva);
    actNovoCriterio = ui::acaoNaJanela(this, "actNovoCriterio", "Adicionar", "Adicionar Critério de Experiência",
                                       access::Tag::Inclui);
    actExcluirCriterio = ui::acaoNaJanela(this, "actExcluirCriterio", "&Excluir", "Excluir Critério Selecionado",
                                          access::Tag::ExcluiImportaExporta);
    actRelPromocao = ui::acaoNaJanela(this, "actRelPromocao", "Relatório de Promoção", "Relatório de Promoção",
                                      access::Tag::Nenhuma);
    actNovoTreinamento = ui::acaoNaJanela(this, "actNovoTreinamento", "Adicionar", "Novo Treinamento", access::Tag::Inclui);
    actExcluirTreinamento = ui::acaoNaJanela(this, "actExcluirTreinamento", "&Excluir", "Excluir Treinamento",
                                             access::Tag::ExcluiImportaExporta);
    actAddGrauInstrucao = ui::acaoNaJanela(this, "actAddGrauInstrucao", "Adicionar", "Adicionar grau de instrução",
                                           access::Tag::Inclui);
    actDeleteGrauInstrucao = ui::acaoNaJanela(this, "actDeleteGrauInstrucao", "&Excluir", "Excluir grau de instrução",
                                              access::Tag::ExcluiImportaExporta);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    pgcPlano = new QTabWidget(this);
    pgcPlano->setObjectName(QStringLiteral("pgcPlano"));
    lay->addWidget(pgcPlano);

    // Creates a page and appends it as the next tab, so the order of the calls fixes the tab
    // indexes. On pgcPlano that order must agree with the pg constants that mudouPagina, abreCargo
    // and mostraRecusa use; on pgcCHR, index 0 must remain "Função".
    auto pagina = [](QTabWidget* pai, const char* nome, const char* titulo) {
        auto* w = new QWidget(pai);
        w->setObjectName(QString::fromLatin1(nome));
        auto* l = new QVBoxLayout(w);
        pai->addTab(w, QString::fromUtf8(titulo));
        return std::pair{w, l};
    };

    // "Plano de Carreira": the levels and the survey result.
    {
        auto [w, l] = pagina(pgcPlano, "tabPlano", "Plano de Carreira");
        tabPlano = w;
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlPlano"),
                           {{actNovoPlano, "spdNovoPlano"}, {actSalvarPlano, "spdSalvarPlano"},
                            {actCancelarPlano, "spdCancelarPlano"}, {actExcluirPlano, "spdExcluirPlano"}, {nullptr, ""},
                            {actRelFuncao, "spdRelFuncao"}, {nullptr, ""}, {actResultPesq, "spdResultPesq"},
                            {actRelatorioPesquisaSalario, "spdRelatorioPesquisaSalario"}}));
        lblObservacao = ui::rotulo(w, s("O sistema leva em consideração quanto maior a Ordem menor será a importância. Sendo "
                                        "assim, deixe o maior Plano de Carreira em primeiro na listagem"),
                                   QStringLiteral("lblObservacao"));
        lblObservacao->setWordWrap(true);
        l->addWidget(lblObservacao);
        auto* divisor = new QSplitter(Qt::Vertical, w);
        divisor->setObjectName(QStringLiteral("splPlano"));
        dbgPlano = grade(divisor, QStringLiteral("dbgPlano"), dtsPlano,
                         {{QStringLiteral("Ordem"), QStringLiteral("Ordem"), 60},
                          {QStringLiteral("Titulo"), s("Título"), 240},
                          {QStringLiteral("SalarioInicio"), s("Salário Início"), 120},
                          {QStringLiteral("ReajusteMax"), s("% Reajuste Máx."), 110},
                          {QStringLiteral("SalarioFim"), s("Salário Final"), 120},
                          {QStringLiteral("Mes"), s("Tempo de Cargo Min. (Mês)"), 170},
                          {QStringLiteral("MesFim"), s("Tempo de Cargo Máx. (Mês)"), 170}});
        // Levels are edited directly in this grid. Row selection is switched off so that a single
        // cell can be current, which focaCampo needs to put the user on one particular field.
        dbgPlano->setReadOnly(false);
        dbgPlano->setRowSelect(false);
        divisor->addWidget(dbgPlano);

        pnlPesquisa = ui::grupo(divisor, s("Resultado da pesquisa salarial"), QStringLiteral("pnlPesquisa"));
        auto* lp = new QVBoxLayout(pnlPesquisa);
        auto* topo = new QHBoxLayout;
        lblReferencia = ui::rotulo(pnlPesquisa, QString(), QStringLiteral("lblReferencia"));
        btnEsconder = ui::botao(pnlPesquisa, QStringLiteral("Esconder"), QStringLiteral("btnEsconder"));
        // Inside a dialog, an auto-default button can be triggered by Enter. Turning that off
        // keeps an Enter pressed elsewhere from hiding the survey.
        btnEsconder->setAutoDefault(false);
        topo->addWidget(lblReferencia, 1);
        topo->addWidget(btnEsconder);
        lp->addLayout(topo);
        lblNenhumResultado = ui::rotulo(pnlPesquisa, s("Nenhum resultado encontrado para este cargo."),
                                        QStringLiteral("lblNenhumResultado"));
        lp->addWidget(lblNenhumResultado);
        dbgPesquisa = grade(pnlPesquisa, QStringLiteral("dbgPesquisa"), dtsPesquisa,
                            {{QStringLiteral("Ordem"), QStringLiteral("Ordem"), 60},
                             {QStringLiteral("Titulo"), s("Título"), 160},
                             {QStringLiteral("SalarioInicio"), s("Salário Início (Mês)"), 160},
                             {QStringLiteral("SalarioFim"), s("Salário Final (Mês)"), 160}});
        lp->addWidget(dbgPesquisa, 1);
        auto* hora = new QHBoxLayout;
        lblHoraInicio = ui::rotulo(pnlPesquisa, QString(), QStringLiteral("lblHoraInicio"));
        lblHoraFim = ui::rotulo(pnlPesquisa, QString(), QStringLiteral("lblHoraFim"));
        hora->addWidget(lblHoraInicio);
        hora->addSpacing(24);
        hora->addWidget(lblHoraFim);
        hora->addStretch(1);
        lp->addLayout(hora);
        divisor->addWidget(pnlPesquisa);
        divisor->setStretchFactor(0, 3);
        divisor->setStretchFactor(1, 2);
        // The survey stays hidden, leaving the whole splitter to the levels, until
        // consultaPesquisa has filled it. Entering or closing the page hides it again.
        pnlPesquisa->hide();
        l->addWidget(divisor, 1);
    }

    // "Função e C.H.R": the level's functions and the items chosen for each.
    {
        auto [w, l] = pagina(pgcPlano, "tabFuncaoCHR", "Função e C.H.R");
        tabFuncaoCHR = w;
        lblNivel << cabecalho(w, QStringLiteral("lblNivelFuncao"));
        l->addWidget(lblNivel.last());
        pgcCHR = new QTabWidget(w);
        pgcCHR->setObjectName(QStringLiteral("pgcCHR"));
        l->addWidget(pgcCHR, 1);
        {
            auto [f, lf] = pagina(pgcCHR, "tabFuncao", "Função");
            tabFuncao = f;
            lf->addWidget(ui::barraDeDetalhe(f, QStringLiteral("pnlFuncao"),
                                {{actNovoFuncaoTitulo, "spdNovoFuncaoTitulo"}, {actExcluirFuncaoTitulo, "spdExcluirFuncaoTitulo"}}));
            dbgFuncao = grade(f, QStringLiteral("dbgFuncao"), dtsFuncao, {{QStringLiteral("Area"), s("Função")}});
            lf->addWidget(dbgFuncao, 1);
        }
        // Shared frame for the three item pages: function heading, then toolbar, with the grid
        // added by the caller. The heading's number is taken from the list size before the append,
        // so the first page gets lblFuncao1 and the third lblFuncao3.
        auto paginaItens = [&](const char* nome, const char* titulo, const char* barraNome,
                               const QList<std::pair<QAction*, const char*>>& acoes) {
            auto [p, lp] = pagina(pgcCHR, nome, titulo);
            lblFuncao << cabecalho(p, QStringLiteral("lblFuncao%1").arg(lblFuncao.size() + 1));
            lp->addWidget(lblFuncao.last());
            lp->addWidget(ui::barraDeDetalhe(p, QString::fromLatin1(barraNome), acoes));
            return std::pair{p, lp};
        };
        {
            auto [p, lp] = paginaItens("tabResponsabilidade", "Responsabilidade", "pnlResponsabilidade",
                                       {{actGerenciarCHN, "spdGerenciarResp"}, {actOrder, "spdOrder"}});
            tabResponsabilidade = p;
            dbgResponsabilidade = grade(p, QStringLiteral("dbgResponsabilidade"), dtsResponsabilidade,
                                        {{QStringLiteral("Atividade"), s("Responsabilidade")}});
            lp->addWidget(dbgResponsabilidade, 1);
        }
        {
            // The same actGerenciarCHN sits on all three item toolbars, so enabling or disabling
            // it affects them together. gerenciaCHR works out from the current tab which kind of
            // item is meant.
            auto [p, lp] = paginaItens("tabConhecimento", "Conhecimento", "pnlConhecimento", {{actGerenciarCHN, "spdGerenciarConhecimento"}});
            tabConhecimento = p;
            auto* lado = new QHBoxLayout;
            dbgConhecimento = grade(p, QStringLiteral("dbgConhecimento"), dtsGenerico,
                                    {{QStringLiteral("Descricao"), s("Conhecimento")}});
            dbgEspecialista = grade(p, QStringLiteral("dbgEspecialista"), dtsEspecialista,
                                    {{QStringLiteral("Descricao"), s("Nenhum Conhecimento Especialita Encontrado")}});
            lado->addWidget(dbgConhecimento, 1);
            lado->addWidget(dbgEspecialista, 1);
            lp->addLayout(lado, 1);
        }
        {
            auto [p, lp] = paginaItens("tabHabilidade", "Habilidade", "pnlHabilidade", {{actGerenciarCHN, "spdGerenciarHabilidade"}});
            tabHabilidade = p;
            // This grid shares dtsGenerico with the knowledge grid. Only one kind of item is
            // loaded at a time, so changing between the two tabs has to reopen the dataset through
            // recarregaCHR; otherwise one page would list the other's rows.
            dbgHabilidade = grade(p, QStringLiteral("dbgHabilidade"), dtsGenerico, {{QStringLiteral("Descricao"), s("Habilidade")}});
            lp->addWidget(dbgHabilidade, 1);
        }
    }

    // "Experiências de Trabalho", "Treinamentos Pertinentes", "Grau de Instrução".
    {
        auto [w, l] = pagina(pgcPlano, "tabExperiencia", "Experiências de Trabalho");
        tabExperiencia = w;
        lblNivel << cabecalho(w, QStringLiteral("lblNivelExperiencia"));
        l->addWidget(lblNivel.last());
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlExperiencia"),
                           {{actNovoCriterio, "spdNovoCriterio"}, {actExcluirCriterio, "spdExcluirCriterio"}, {nullptr, ""},
                            {actRelPromocao, "spdRelPromocao"}}));
        dbgExperiencia = grade(w, QStringLiteral("dbgExperiencia"), dtsExperiencia, {{QStringLiteral("Experiencia"), s("Experiência")}});
        l->addWidget(dbgExperiencia, 1);
    }
    {
        auto [w, l] = pagina(pgcPlano, "tabTreinamento", "Treinamentos Pertinentes");
        tabTreinamento = w;
        lblNivel << cabecalho(w, QStringLiteral("lblNivelTreinamento"));
        l->addWidget(lblNivel.last());
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlTreinamento"),
                           {{actNovoTreinamento, "spdNovoTreinamento"}, {actExcluirTreinamento, "spdExcluirTreinamento"}}));
        dbgTreinamento = grade(w, QStringLiteral("dbgTreinamento"), dtsTreinamento, {{QStringLiteral("Titulo"), s("Treinamento")}});
        l->addWidget(dbgTreinamento, 1);
    }
    {
        auto [w, l] = pagina(pgcPlano, "tabInstrucao", "Grau de Instrução");
        tabInstrucao = w;
        lblNivel << cabecalho(w, QStringLiteral("lblNivelInstrucao"));
        l->addWidget(lblNivel.last());
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlInstrucao"),
                           {{actAddGrauInstrucao, "spdAddGrauInstrucao"}, {actDeleteGrauInstrucao, "spdDeleteGrauInstrucao"}}));
        dbgInstrucao = grade(w, QStringLiteral("dbgInstrucao"), dtsInstrucao,
                             {{QStringLiteral("Titulo"), s("Titulo"), 360}, {QStringLiteral("Status"), QStringLiteral("Status")}});
        l->addWidget(dbgInstrucao, 1);
    }

    // Commands: levels. Each leaves the actions as the datasets now allow, also after an error.
    ui::aposCadaComando(this, [this] { atualizaAcoes(); });
    constexpr ui::Ampulheta kAmpulheta = ui::Ampulheta::Sim;
    ui::aoAcionar(actNovoPlano, [this] {
        // The new row must exist before the focus call, because focaCampo places the cell on the
        // grid's current row.
        dmPlano->novoNivel();
        focaCampo(QStringLiteral("Titulo"));
    }, kAmpulheta);
    ui::aoAcionar(actSalvarPlano, [this] { dmPlano->salvaNivel(); }, kAmpulheta);
    ui::aoAcionar(actCancelarPlano, [this] { dmPlano->cancelaNivel(); }, kAmpulheta);
    // A pending edit is saved first, and a refused save stops the deletion. The user then stays
    // with the refused level instead of losing it.
    ui::aoAcionar(actExcluirPlano, [this] { if (dmPlano->salvaNivel()) dmPlano->excluiNivel(); }, kAmpulheta);
    ui::aoAcionar(actRelFuncao, [this] {
        // The job description is produced from the level's id, so the level is saved first.
        // temNivel is tested after the save, which covers a position that has no level at all.
        if (dmPlano->salvaNivel() && dmPlano->temNivel()) TfrmRelDescCargo::gera(sessao_, this, dmPlano->nivelAtual());
    }, kAmpulheta);
    ui::aoAcionar(actResultPesq, [this] { consultaPesquisa(); }, kAmpulheta);
    ui::aoAcionar(actRelatorioPesquisaSalario, [this] {
        if (dmPlano->familia() > 0) TfrmRelatorioPesquisaSalarial::gera(sessao_, this, dmPlano->familia());
    }, kAmpulheta);
    ui::aoClicar(btnEsconder, access::Tag::Nenhuma, [this] { pnlPesquisa->hide(); });

    // Commands: functions and their items.
    ui::aoAcionar(actNovoFuncaoTitulo, [this] {
        if (dmPlano->temNivel()) {
            modal(new TfrmOcupacaoTituloAreaAtividadeAdd(sessao_, this, dmPlano->nivelAtual(), dmPlano->familia(), dmPlano->cargo(),
                                                         sessao_.EmpresaID));
            // The list is reopened however the dialog was closed, as its result is not looked at
            // here. The headings are then refreshed because the current function may be a
            // different one.
            dmPlano->abreFuncoes();
            atualizaRotulos();
        }
    }, kAmpulheta);
    ui::aoAcionar(actExcluirFuncaoTitulo, [this] {
        dmPlano->excluiFuncao();
        atualizaRotulos();
    }, kAmpulheta);
    ui::aoAcionar(actGerenciarCHN, [this] { gerenciaCHR(); }, kAmpulheta);
    ui::aoAcionar(actOrder, [this] {
        // Ordering works on the link between the level and the function, so a value of 0 or less
        // means there is nothing to order. The responsibilities are read again afterwards to show
        // the new sequence.
        if (dmPlano->vinculoAtual() > 0) {
            modal(new TfrmOrderResp(sessao_, this, dmPlano->vinculoAtual()));
            dmPlano->abreResponsabilidades();
        }
    }, kAmpulheta);

    // Commands: experiences, trainings, education.
    ui::aoAcionar(actNovoCriterio, [this] {
        if (dmPlano->temNivel()) {
            modal(new TfrmSelectBaseExperiencia(sessao_, this, 0, dmPlano->nivelAtual()));
            dmPlano->abreExperiencias();
        }
    }, kAmpulheta);
    ui::aoAcionar(actExcluirCriterio, [this] { dmPlano->excluiExperiencia(); }, kAmpulheta);
    ui::aoAcionar(actRelPromocao, [this] { imprimePromocao(); }, kAmpulheta);
    ui::aoAcionar(actNovoTreinamento, [this] {
        if (dmPlano->temNivel()) {
            modal(new TfrmAddTreinamentoPlano(sessao_, this, dmPlano->nivelAtual()));
            dmPlano->abreTreinamentos();
        }
    }, kAmpulheta);
    ui::aoAcionar(actExcluirTreinamento, [this] { dmPlano->excluiTreinamento(); }, kAmpulheta);
    ui::aoAcionar(actAddGrauInstrucao, [this] {
        if (dmPlano->temNivel()) {
            modal(new TfrmAddGrauInstrucao(sessao_, this, dmPlano->nivelAtual()));
            dmPlano->abreInstrucoes();
        }
    }, kAmpulheta);
    ui::aoAcionar(actDeleteGrauInstrucao, [this] { dmPlano->excluiInstrucao(); }, kAmpulheta);

    // Navigation and what follows the current rows.
    ui::aoMudarAba(pgcPlano, [this](int i) { mudouPagina(i); });
    ui::aoMudarAba(pgcCHR, [this](int i) { mudouCHR(i); });
    // Any of these datasets can change what is allowed, by entering edit, being reopened or moving
    // to another row. The survey source is left out because no action depends on its rows.
    for (DataSource* f : {dtsPlano, dtsFuncao, dtsResponsabilidade, dtsGenerico, dtsEspecialista, dtsExperiencia, dtsTreinamento,
                          dtsInstrucao}) {
        connect(f, &DataSource::stateChanged, this, &TfraPlanoCarreira::atualizaAcoes);
        connect(f, &DataSource::dataReset, this, &TfraPlanoCarreira::atualizaAcoes);
        connect(f, &DataSource::scrolled, this, &TfraPlanoCarreira::atualizaAcoes);
    }
    // The headings name the current level and function, and the specialist column has a title of
    // its own, so the labels follow these four sources only.
    for (DataSource* f : {dtsPlano, dtsFuncao, dtsGenerico, dtsEspecialista}) {
        connect(f, &DataSource::scrolled, this, &TfraPlanoCarreira::atualizaRotulos);
        connect(f, &DataSource::dataReset, this, &TfraPlanoCarreira::atualizaRotulos);
    }
    // Levels are edited in the grid, so the name in the headings can change without any scroll or
    // reset. This connection covers that case.
    connect(dtsPlano, &DataSource::recordChanged, this, &TfraPlanoCarreira::atualizaRotulos);
    connect(dtsPesquisa, &DataSource::scrolled, this, &TfraPlanoCarreira::atualizaHora);
    connect(dtsPesquisa, &DataSource::dataReset, this, &TfraPlanoCarreira::atualizaHora);

    atualizaRotulos();
    atualizaAcoes();
}

TfraPlanoCarreira::~TfraPlanoCarreira() {
    // The child objects are destroyed by the base class after this class's own members, such as
    // the label lists, are gone. Cutting the connections here keeps a source that signals during
    // that teardown from calling a slot on a partly destroyed page.
    for (DataSource* f : findChildren<DataSource*>()) f->disconnect(this);
}

// ---- the host's calls -------------------------------------------------------------------------

void TfraPlanoCarreira::abreCargo(int FamiliaID, int TituloID) {
    ui::executa([&] { dmPlano->abreCargo(FamiliaID, TituloID); });
    // A requirement page makes no sense for a position without levels, so the view falls back to
    // the first tab. For example, with the trainings tab open, choosing such a position lands on
    // "Plano de Carreira". When the new position has a level, the open tab is kept.
    if (pgcPlano->currentIndex() != pgPlano && !dmPlano->temNivel()) {
        const QSignalBlocker b(pgcPlano);
        pgcPlano->setCurrentIndex(pgPlano);
        paginaAtual_ = pgPlano;
    }
    atualizaRotulos();
    atualizaAcoes();
}

void TfraPlanoCarreira::entra() {
    pnlPesquisa->hide();
    {
        // The signal is blocked and paginaAtual_ set directly, so showing the page does not run
        // the tab-change logic. The two must move together, or the next click on a tab would be
        // compared with a stale index.
        const QSignalBlocker b(pgcPlano);
        pgcPlano->setCurrentWidget(tabPlano);
        paginaAtual_ = pgPlano;
    }
    atualizaRotulos();
    atualizaAcoes();
}

bool TfraPlanoCarreira::postaPendentes() {
    // The result is held back until the actions are refreshed, so the buttons are right after a
    // refusal as well as after a save. The refusal message itself comes through mostraRecusa,
    // called by the data module during the save.
    const bool ok = ui::executa([this] { return dmPlano->salvaNivel(); });
    atualizaAcoes();
    return ok;
}

void TfraPlanoCarreira::fecha() {
    // An unfinished edit is discarded here, before the datasets close. A caller that wants to keep
    // it has to call postaPendentes first and respect a false result.
    dmPlano->cancelaNivel();
    dmPlano->fechaTudo();
    pnlPesquisa->hide();
}

void TfraPlanoCarreira::recarregaPlanos() {
    // Does nothing while the levels are closed, so a plan update made with no position open does
    // not open them.
    if (dmPlano->cdsPlano->active()) dmPlano->cdsPlano->refresh();
}

void TfraPlanoCarreira::atualizaFuncoes() {
    ui::executa([this] {
        // Only lists that are already open are read again; the others are read when their page is
        // opened. The specialist filter comes last because it has to work on the refreshed rows.
        for (ClientDataSet* ds : {dmPlano->cdsFuncao, dmPlano->cdsResponsabilidade, dmPlano->cdsGenerico, dmPlano->cdsEspecialista})
            if (ds->active()) ds->refresh();
        dmPlano->filtraEspecialistas();
    });
    atualizaRotulos();
    atualizaAcoes();
}

// ---- refusals ------------------------------------------------------------------------------------

void TfraPlanoCarreira::mostraRecusa(const RecusaPlano& r) {
    // The steps run in this order so that the user reads the reason first, then the host brings
    // the page forward, and only then are the tab and cell selected. Focusing a grid on a page
    // that is not shown would have no visible effect.
    ui::messages().show(r.titulo, r.texto, ui::Icon::Information);
    emit mostrarPagina();
    {
        // This can run in the middle of a save started by mudouPagina. Without the blockers,
        // moving the tab could start another save of the same refused level. Because paginaAtual_
        // is set here, mudouPagina afterwards restores the tab named by the refusal, not the one
        // the user clicked.
        const QSignalBlocker b1(pgcPlano), b2(pgcCHR);
        pgcPlano->setCurrentIndex(r.pagina);
        paginaAtual_ = r.pagina;
        if (r.pagina == pgFuncaoCHR) {
            pgcCHR->setCurrentWidget(tabFuncao);
            chrAtual_ = 0;
            dmPlano->abreFuncoes();
        }
    }
    if (!r.campo.isEmpty()) focaCampo(r.campo);
}

void TfraPlanoCarreira::focaCampo(const QString& campo) {
    const int col = dbgPlano->columnOfField(campo);
    const int linha = dbgPlano->dataModel()->currentRow();
    // A negative column or row means there is no cell to go to, for instance when no level is
    // current. The current cell is then left alone and the grid still receives the focus.
    if (col >= 0 && linha >= 0) dbgPlano->setCurrentIndex(dbgPlano->model()->index(linha, col));
    dbgPlano->setFocus();
}

// ---- navigation --------------------------------------------------------------------------------------

void TfraPlanoCarreira::mudouPagina(int indice) {
    // Clicking a tab changes it before this handler runs, so a refused move has to be undone
    // afterwards. permitido starts false and is set only once the checks pass; a return inside the
    // lambda leaves just the lambda, so the tab is still put back and the labels and actions still
    // refreshed.
    if (indice == paginaAtual_) return;
    bool permitido = false;
    ui::executa([&] {
        if (indice != pgPlano) {
            // The requirement pages belong to a saved level.
            if (!dmPlano->salvaNivel() || !dmPlano->temNivel()) return;
        }
        paginaAtual_ = indice;
        permitido = true;
        switch (indice) {
        case pgFuncaoCHR: {
            // Entering this page starts at the function list, whichever item tab was open before.
            // The blocker avoids a second load through mudouCHR, and chrAtual_ is reset to match
            // the tab.
            const QSignalBlocker b(pgcCHR);
            pgcCHR->setCurrentWidget(tabFuncao);
            chrAtual_ = 0;
            dmPlano->abreFuncoes();
            break;
        }
        case pgExperiencia: dmPlano->abreExperiencias(); break;
        case pgTreinamento: dmPlano->abreTreinamentos(); break;
        case pgInstrucao: dmPlano->abreInstrucoes(); break;
        default: break;
        }
    }, ui::Ampulheta::Sim);
    if (!permitido) {
        const QSignalBlocker b(pgcPlano);
        pgcPlano->setCurrentIndex(paginaAtual_);
    }
    atualizaRotulos();
    atualizaAcoes();
}

void TfraPlanoCarreira::mudouCHR(int indice) {
    // Works like mudouPagina, with the current function as the condition. With no function,
    // clicking "Conhecimento" (index 2) from "Função" (index 0) leaves chrAtual_ at 0, and the tab
    // returns there.
    if (indice == chrAtual_) return;
    bool permitido = false;
    ui::executa([&] {
        // The items are chosen per function: without one only "Função" is shown.
        if (indice != 0 && !dmPlano->temFuncao()) return;
        chrAtual_ = indice;
        permitido = true;
        // The tab widget already shows the new page at this point, so recarregaCHR, which looks at
        // the current widget, loads the items for the tab just chosen.
        recarregaCHR();
    }, ui::Ampulheta::Sim);
    if (!permitido) {
        const QSignalBlocker b(pgcCHR);
        pgcCHR->setCurrentIndex(chrAtual_);
    }
    atualizaRotulos();
    atualizaAcoes();
}

// The items of the current function on the current "Função e C.H.R" page.
void TfraPlanoCarreira::recarregaCHR() {
    // Compares widgets rather than indexes, so reordering the tabs would not break this choice.
    // "Função" matches no branch and nothing is read, as its list is opened by mudouPagina.
    QWidget* p = pgcCHR->currentWidget();
    if (p == tabResponsabilidade) dmPlano->abreResponsabilidades();
    else if (p == tabConhecimento) dmPlano->abreGenericos(QStringLiteral("C"));
    else if (p == tabHabilidade) dmPlano->abreGenericos(QStringLiteral("H"));
}

void TfraPlanoCarreira::gerenciaCHR() {
    if (dmPlano->vinculoAtual() <= 0) return;
    // The dialog counts its pages without "Função", hence the minus one: "Responsabilidade" 1
    // becomes 0, "Conhecimento" 2 becomes 1, "Habilidade" 3 becomes 2. On "Função" itself 0 - 1
    // would give -1, which is raised to 0.
    const int pagina = std::max(0, pgcCHR->currentIndex() - 1);
    modal(new TfrmOcupacaoTituloAreaAtividadeCHRAdd(sessao_, this, sessao_.EmpresaID, dmPlano->cargo(), dmPlano->funcaoAtual(),
                                                     dmPlano->familia(), dmPlano->nivelAtual(), dmPlano->vinculoAtual(), pagina));
    recarregaCHR();
}

// ---- labels and actions -------------------------------------------------------------------------------

void TfraPlanoCarreira::atualizaRotulos() {
    const QString nivel = dmPlano->nomeNivel();
    // value(i) yields an empty text for an index past the end, so a heading without an entry in
    // the table would show just the level name.
    for (int i = 0; i < lblNivel.size(); ++i) lblNivel[i]->setText(kRotulosNivel.value(i) + nivel);
    const QString funcao = s("  Função:  ") + dmPlano->nomeFuncao();
    for (QLabel* l : lblFuncao) l->setText(funcao);
    // The specialist column is titled after the knowledge item it lists.
    const QString titulo = dmPlano->tituloEspecialistas();
    // This runs on every scroll of four sources, so the columns are replaced only when the title
    // really differs. If the grid has no column yet, value(0) gives a default one to compare with.
    if (dbgEspecialista->columns().value(0).title != titulo)
        dbgEspecialista->setColumns({{QStringLiteral("Descricao"), titulo}});
}

void TfraPlanoCarreira::atualizaAcoes() {
    ClientDataSet* p = dmPlano->cdsPlano;
    // Levels can be changed only with a position chosen and an open, writable dataset. While a row
    // is in edit, "Salvar" and "Cancelar" are enabled and "Novo" and "Excluir" are not; outside
    // edit it is the reverse, with "Excluir" also needing a level.
    const bool cargo = dmPlano->cargo() > 0 && p->active() && !p->readOnly();
    const bool editando = p->active() && p->isEditing();
    actNovoPlano->setEnabled(cargo && !editando);
    actSalvarPlano->setEnabled(cargo && editando);
    actCancelarPlano->setEnabled(cargo && editando);
    const bool nivel = dmPlano->temNivel();
    actExcluirPlano->setEnabled(cargo && nivel && !editando);
    actRelFuncao->setEnabled(nivel);
    // Visibility and enabling answer different questions: the parent family decides whether the
    // survey commands are offered at all, while the current position or family decides whether
    // they can run now.
    actResultPesq->setVisible(familiaConsultaPesquisa(dmPlano->familiaPai()));
    actResultPesq->setEnabled(dmPlano->cargo() > 0);
    actRelatorioPesquisaSalario->setVisible(familiaImprimePesquisa(dmPlano->familiaPai()));
    actRelatorioPesquisaSalario->setEnabled(dmPlano->familia() > 0);
    // A closed dataset counts as having no rows. The requirement lists are opened when their page
    // is visited, so their delete commands stay disabled until then; the open test must come
    // first.
    auto temLinhas = [](ClientDataSet* ds) { return ds->active() && !ds->isEmpty(); };
    actNovoFuncaoTitulo->setEnabled(nivel);
    actExcluirFuncaoTitulo->setEnabled(nivel && dmPlano->temFuncao());
    actGerenciarCHN->setEnabled(nivel && dmPlano->temFuncao());
    actOrder->setEnabled(nivel && temLinhas(dmPlano->cdsResponsabilidade));
    actNovoCriterio->setEnabled(nivel);
    actExcluirCriterio->setEnabled(nivel && temLinhas(dmPlano->cdsExperiencia));
    actRelPromocao->setEnabled(nivel && temLinhas(dmPlano->cdsExperiencia));
    actNovoTreinamento->setEnabled(nivel);
    actExcluirTreinamento->setEnabled(nivel && temLinhas(dmPlano->cdsTreinamento));
    actAddGrauInstrucao->setEnabled(nivel);
    actDeleteGrauInstrucao->setEnabled(nivel && temLinhas(dmPlano->cdsInstrucao));
}

// ---- salary survey ----------------------------------------------------------------------------------

void TfraPlanoCarreira::consultaPesquisa() {
    // A pending level is posted first, and a refusal ends the consultation with the page showing
    // the problem. The position is checked after that, since without one there is nothing to look
    // up.
    if (!postaPendentes() || dmPlano->cargo() <= 0) return;
    const QString referencia = dmPlano->consultaPesquisa();
    lblReferencia->setText(s("(Pesquisa realizada em ") + referencia + QStringLiteral(")"));
    // Either the notice or the grid with its hourly values is visible, never both. The hourly
    // labels are refreshed before the panel appears, so it does not open with figures from an
    // earlier consultation.
    const bool vazio = dmPlano->cdsPesquisa->isEmpty();
    lblNenhumResultado->setVisible(vazio);
    dbgPesquisa->setVisible(!vazio);
    lblHoraInicio->setVisible(!vazio);
    lblHoraFim->setVisible(!vazio);
    atualizaHora();
    pnlPesquisa->show();
}

void TfraPlanoCarreira::atualizaHora() {
    ClientDataSet* p = dmPlano->cdsPesquisa;
    // The hourly values belong to the current survey row. With the dataset closed or empty there
    // is no row to read, so the labels are cleared instead of keeping old amounts.
    if (!p->active() || p->isEmpty()) {
        lblHoraInicio->clear();
        lblHoraFim->clear();
        return;
    }
    // The mask asks for grouped thousands and exactly two decimals, so an amount such as 12.5 is
    // still shown with two decimal digits.
    const QString mascara = QStringLiteral("###,##0.00");
    lblHoraInicio->setText(s("  Salário Início (Hora): R$ ") +
                           fmt::formatFloat(mascara, p->fieldByName(QStringLiteral("SalarioInicioH")).asFloat()));
    lblHoraFim->setText(s("Salário Final (Hora): R$ ") +
                        fmt::formatFloat(mascara, p->fieldByName(QStringLiteral("SalarioFimH")).asFloat()) + QStringLiteral("  "));
}

// ---- promotion sheet ----------------------------------------------------------------------------------

void TfraPlanoCarreira::imprimePromocao() {
    ClientDataSet* e = dmPlano->cdsExperiencia;
    if (!dmPlano->temNivel() || !e->active() || e->isEmpty()) return;
    // The loop walks the same dataset the grid shows, so the current row is remembered and the
    // controls are disconnected meanwhile. The row is restored before the controls come back; in
    // the other order the grid would be live while the position was still at the end.
    const quint64 atual = e->bookmark();
    const QImage logo = LogotipoOuVazio(sessao_);
    QStringList experiencias;
    e->disableControls();
    for (e->first(); !e->eof(); e->next()) experiencias << e->fieldByName(QStringLiteral("Experiencia")).asString();
    e->gotoBookmark(atual);
    e->enableControls();
    // The sheet is kept in a member because promocao() hands out a reference to it. It stays
    // available after being sent and is replaced by the next print.
    promocao_ = relatorioPromocao(dmPlano->nomeCargo(), dmPlano->nomeNivel(), experiencias, logo);
    enviaRelatorio(this, promocao_, s("Avaliação de Promoção"), s("Avaliação de Promoção.pdf"));
}

} // namespace talvane

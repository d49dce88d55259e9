/*
 * Runs the window where evaluations are listed, configured, given questions and sent out in
 * campaigns to evaluated persons and evaluators. The records live in the two datasets of the data
 * module, which the grids and fields edit directly; question rows and participant cards are
 * widgets rebuilt from the database after a change. Three nested tab widgets lead from the list to
 * a campaign's participants, and guardaAbas saves pending work or refuses the move before a tab is
 * entered. Most commands work on avaliacaoAtual and campanhaAtual, which are 0 until the record is
 * stored. A refused save reaches the user through aoRecusar, which shows the field at fault.
 */
#include "evaluation/avaliacoes/ufrmAvaliacaoDesempenho.h"
#include "evaluation/consultasAvaliacao.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/edicao.h"
#include "core/net/network.h"
#include "core/ui/dbgrid.h"
#include "core/ui/exclusao.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/ajustetela.h"
#include "core/ui/esperarede.h"
#include "core/ui/messages.h"
#include "core/utils/utils_file.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/avaliacoes/udmAvaliacaoDesempenho.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/avaliacoes/ufraSubTitulo.h"
#include "evaluation/avaliacoes/ufraTitulo.h"
#include "evaluation/relatorios/acoesrelatorios.h"
#include "evaluation/campanhas/ufrmAvaliacaoDesempenhoSelecionaColaborador.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoGrupoPerguntas.h"
#include "evaluation/campanhas/ufrmAvaliacaoSelecionaAvaliadorExterno.h"
#include "evaluation/avaliacoes/ufrmExportarAvaliacao.h"
#include "evaluation/paineisAvaliacao.h"
#include "evaluation/pecas.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <QTabBar>
#include <QShowEvent>

#include <memory>

namespace talvane {

using evaluation::s;

using data::ClientDataSet;
namespace ev = evaluation;

namespace {

// Typed and not in the database yet: being edited, or posted with its apply
// refused (the row stays in the change log until it is written or undone).
bool pendente(const ClientDataSet* ds) { return TdmAvaliacaoDesempenho::pendente(ds); }

// The button's name comes from the action's without its prefix: "actFechar" gives "spdFechar" and
// "dsNovo" gives "spdNovo". One action may have a button on several tabs; its text and enabled
// state are then the same on all of them.
QToolButton* botaoBarra(QAction* a, QWidget* pai, QLayout* barra) {
    auto* b = ui::actionButton(a, QStringLiteral("spd") + a->objectName().mid(a->objectName().startsWith(QLatin1String("act")) ? 3 : 2), pai);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b);
    return b;
}

// Takes rows or cards off the screen at once but deletes them later, because a rebuild is often
// started by a command of one of those very widgets, which must still be there when its handler
// returns. The QPointer is null for a widget already destroyed, and such entries are skipped.
template <class T>
void destroi(std::vector<QPointer<T>>& linhas) {
    for (auto& l : linhas)
        if (l) {
            l->hide();
            if (auto* pai = l->parentWidget(); pai && pai->layout()) pai->layout()->removeWidget(l);
            l->deleteLater();
        }
    linhas.clear();
}

void atencaoInfo(const QString& texto) { ui::showInfo(texto, s("Atenção")); }

QString textoTotal(int n, bool avaliadores) {
    if (avaliadores) {
        if (n == 0) return QStringLiteral("Nenhum avaliador encontrado   ");
        if (n == 1) return QStringLiteral("Total de 1 avaliador encontrado   ");
        return QStringLiteral("Total de %1 avaliadores encontrado   ").arg(n);
    }
    if (n == 0) return QStringLiteral("Nenhum colaborador p/ ser avaliado encontrado   ");
    if (n == 1) return QStringLiteral("Total de 1 colaborador p/ ser avaliado encontrado   ");
    return QStringLiteral("Total de %1 colaboradores p/ serem avaliados encontrado   ").arg(n);
}

} // namespace

// The order of the steps matters: the actions exist before the layout puts them on buttons, the
// datasets and their sources before the fields are bound, the tab widgets before their guards, and
// the data is opened last, when every label and list it fills is in place.
TfrmAvaliacaoDesempenho::TfrmAvaliacaoDesempenho(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmAvaliacaoDesempenho"));
    setWindowTitle(s("Cadastro e Gestão de Avaliação"));
    resize(1000, 700);

    dsNovo = ui::makeAction(this, QStringLiteral("dsNovo"), QStringLiteral("&Novo"),
                            s("Inserir Nova Avaliação de Desempenho"), access::Tag::Inclui);
    dsSalvar = ui::makeAction(this, QStringLiteral("dsSalvar"), QStringLiteral("&Salvar"),
                              s("Salvar Avaliação de Desempenho Selecionada"), access::Tag::Salva);
    dsCancelar = ui::makeAction(this, QStringLiteral("dsCancelar"), QStringLiteral("&Cancelar"),
                                s("Cancelar Edição da Avaliação de Desempenho Selecionada"), access::Tag::Cancela);
    dsExcluir = ui::makeAction(this, QStringLiteral("dsExcluir"), QStringLiteral("&Excluir"),
                               s("Excluir Avaliação de Desempenho Selecionada"), access::Tag::ExcluiImportaExporta);
    actImprimir = ui::makeAction(this, QStringLiteral("actImprimir"), s("Imprimir Questionário"), s("Imprimir Questionário"),
                                 access::Tag::Nenhuma);
    actExportar = ui::makeAction(this, QStringLiteral("actExportar"), s("Exportar Questionário"), s("Exportar Questionário"),
                                 access::Tag::Nenhuma);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QStringLiteral("Fechar"),
                               access::Tag::Nenhuma);
    actNovaCampanha = ui::makeAction(this, QStringLiteral("actNovaCampanha"), QStringLiteral("&Nova"),
                                     QStringLiteral("Inserir Nova Campanha"), access::Tag::Inclui);
    actSalvarCampanha = ui::makeAction(this, QStringLiteral("actSalvarCampanha"), QStringLiteral("&Salvar"),
                                       QStringLiteral("Salvar Campanha Selecionada"), access::Tag::Salva);
    actCancelarCampanha = ui::makeAction(this, QStringLiteral("actCancelarCampanha"), QStringLiteral("&Cancelar"),
                                         s("Cancelar Edição da Campanha Selecionada"), access::Tag::Cancela);
    actExcluirCampanha = ui::makeAction(this, QStringLiteral("actExcluirCampanha"), QStringLiteral("&Excluir"),
                                        QStringLiteral("Excluir Campanha Selecionada"), access::Tag::ExcluiImportaExporta);
    actPlay = ui::makeAction(this, QStringLiteral("actPlay"), QStringLiteral("Iniciar"),
                             QStringLiteral("Iniciar Campanha Selecionada"), access::Tag::Outra);
    // Duplicating writes a campaign: it is an insert.
    actDuplicarCampanha = ui::makeAction(this, QStringLiteral("actDuplicarCampanha"), QStringLiteral("Duplicar"),
                                         QStringLiteral("Duplicar Campanha Selecionada"), access::Tag::Inclui);
    actAcompanhamento = ui::makeAction(this, QStringLiteral("actAcompanhamento"), QStringLiteral("Acompanhamento"),
                                       QStringLiteral("Acompanhamento da Campanha Selecionada"), access::Tag::Nenhuma);
    actRelatorioResp = ui::makeAction(this, QStringLiteral("actRelatorioResp"), s("Relatório de Respostas"),
                                      s("Relatório de Respostas da Campanha Selecionada"), access::Tag::Nenhuma);
    actRespostaTexto = ui::makeAction(this, QStringLiteral("actRespostaTexto"), QStringLiteral("Resposta Tipo Texto"),
                                      s("Resposta Tipo Texto\nGerar Relatório  de Respostas Tipo Texto"),
                                      access::Tag::Nenhuma);
    actNovoGrupoPerguntas = ui::makeAction(this, QStringLiteral("actNovoGrupoPerguntas"),
                                           QStringLiteral("Inserir Novo Grupo de Perguntas"),
                                           QStringLiteral("Inserir Novo Grupo de Perguntas"), access::Tag::Inclui);
    actNovoAvaliadorAvaliado = ui::makeAction(this, QStringLiteral("actNovoAvaliadorAvaliado"),
                                              QStringLiteral("Inserir Novo Avaliado"),
                                              QStringLiteral("Inserir Novo Avaliado"), access::Tag::Inclui);
    actNovoAvaliadorExterno = ui::makeAction(this, QStringLiteral("actNovoAvaliadorExterno"),
                                             QStringLiteral("Inserir Novo Avaliador Externo"),
                                             QStringLiteral("Inserir Novo Avaliador Externo"), access::Tag::Inclui);
    actExcluirAvaliadorAvaliado = ui::makeAction(
        this, QStringLiteral("actExcluirAvaliadorAvaliado"), QStringLiteral("Excluir Avaliados Selecionados"),
        QStringLiteral("Excluir Avaliados Selecionados"), access::Tag::ExcluiImportaExporta);
    actSelecionarTodos = ui::makeAction(this, QStringLiteral("actSelecionarTodos"),
                                        QStringLiteral("Selecionar Todos Colaboradores"),
                                        QStringLiteral("Selecionar Todos Colaboradores"), access::Tag::Outra);
    actRemoverSelecaoTodos = ui::makeAction(this, QStringLiteral("actRemoverSelecaoTodos"),
                                            s("Remover Seleção de Todos Colaboradores"),
                                            s("Remover Seleção de Todos Colaboradores"), access::Tag::Outra);
    // Writes the evaluators' missing logins and asks the mailer to send them:
    // a change, withheld from a user who may only consult.
    actEnviarEmailSelecionado = ui::makeAction(
        this, QStringLiteral("actEnviarEmailSelecionado"), QStringLiteral("Enviar Login(s) e Senha(s)"),
        s("Enviar Login(s) e Senha(s) Para Responder Avaliação(ões) Para Avaliador(es) Selecionado(s)"), access::Tag::Salva);
    actAtualizar = ui::makeAction(this, QStringLiteral("actAtualizar"), QStringLiteral("Atualizar"),
                                  QStringLiteral("Atualizar Avaliador(es) e Seus Indicadores"), access::Tag::Nenhuma);
    // Follow-up and answer report: only for a started campaign (atualizaAcoesCampanha).
    for (QAction* a : {actAcompanhamento, actRelatorioResp}) a->setEnabled(false);

    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    for (QAction* a : {dsNovo, dsSalvar, dsCancelar, dsExcluir, actImprimir, actExportar}) botaoBarra(a, this, barra);
    barra->addStretch(1);
    botaoBarra(actFechar, this, barra);
    v->addLayout(barra);

    dm_ = new TdmAvaliacaoDesempenho(sessao_, this);
    // The window keeps only plain pointers to the module's datasets; the module, a child of the
    // window, goes with it.
    cdsAvaliacao = dm_->cdsAvaliacao;
    cdsCampanha = dm_->cdsCampanha;
    dtsAvaliacao = new data::DataSource(cdsAvaliacao, this);

    dtsCampanha = new data::DataSource(cdsCampanha, this);

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    pgcPrincipal->tabBar()->installEventFilter(this);
    tsLista = ev::novaAba(pgcPrincipal, QStringLiteral("tsLista"), QStringLiteral("Lista"));
    tsDetalhes = ev::novaAba(pgcPrincipal, QStringLiteral("tsDetalhes"), QStringLiteral("Detalhes"));
    v->addWidget(pgcPrincipal, 1);
    auto* vd = new QVBoxLayout(tsDetalhes);
    pgcDetalhes = new QTabWidget(tsDetalhes);
    pgcDetalhes->installEventFilter(this);
    pgcDetalhes->tabBar()->installEventFilter(this);
    pgcDetalhes->setObjectName(QStringLiteral("pgcDetalhes"));
    tsConfiguracoes = ev::novaAba(pgcDetalhes, QStringLiteral("tsConfiguracoes"), s("Configurações"));
    tsPerguntas = ev::novaAba(pgcDetalhes, QStringLiteral("tsPerguntas"), QStringLiteral("Perguntas"));
    tsCampanhas = ev::novaAba(pgcDetalhes, QStringLiteral("tsCampanhas"), QStringLiteral("Campanhas"));
    vd->addWidget(pgcDetalhes);

    montaLista();
    montaConfiguracoes();
    montaPerguntas();
    montaCampanhas();

    // The column named in the refusal decides where the user is taken. An evaluation without a
    // title ends on edtTitulo and a campaign without one on the campaigns' grid; for other columns
    // the message alone is shown.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        if (r.campo == QLatin1String("Titulo")) {
            ui::showInfo(r.texto, r.titulo);
            pgcPrincipal->setCurrentWidget(tsDetalhes);
            pgcDetalhes->setCurrentWidget(tsConfiguracoes);
            edtTitulo->setFocus();
        } else if (r.campo == QLatin1String("TituloCampanha")) {
            // The tabs are moved without their guards, which would try to save the same untitled
            // campaign and be refused again.
            vaiParaAbas(tsDetalhes, tsCampanhas, tsConfigCampanha);
            ui::showInfo(r.texto, r.titulo);
            grdCampanha->setFocus();
        } else {
            ui::showInfo(r.texto, r.titulo);
        }
    };
    connect(dtsAvaliacao, &data::DataSource::scrolled, this, [this] {
        // The row being inserted has no tree or stored observation to show; novaAvaliacao sets the
        // tree flag and the type for it.
        if (cdsAvaliacao->state() == data::DataSetState::Insert) return;
        // Another evaluation: its tree is read again when "Perguntas" opens.
        arvoreCarregada = false;
        mostraObservacao();
        mostraTipo();
    });
    connect(dtsAvaliacao, &data::DataSource::dataReset, this, [this] { mostraObservacao(); });
    connect(dtsCampanha, &data::DataSource::scrolled, this, [this] { atualizaAcoesCampanha(); });
    connect(dtsCampanha, &data::DataSource::dataReset, this, [this] { atualizaAcoesCampanha(); });
    // The state counts as well as the row: typing in the grid turns saving and cancelling on and
    // the start off without any move to another campaign.
    connect(dtsCampanha, &data::DataSource::stateChanged, this, [this] { atualizaAcoesCampanha(); });

    ui::aoAcionar(dsNovo, [this] { novaAvaliacao(); });
    ui::aoAcionar(dsSalvar, [this] { salvaAvaliacao(); });
    ui::aoAcionar(dsCancelar, [this] {
        ui::executa([this] {
            // Read before the cancel, which ends the insertion and with it the way to tell a new
            // evaluation from an edited one.
            const bool nova = cdsAvaliacao->state() == data::DataSetState::Insert;
            if (cdsAvaliacao->isEditing()) cdsAvaliacao->cancel();
            // A change already posted whose save was refused is undone too.
            if (cdsAvaliacao->changeCount() > 0) cdsAvaliacao->cancelUpdates();
            mostraTipo();
            if (nova) pgcPrincipal->setCurrentWidget(tsLista);
        });
    });
    ui::aoAcionar(dsExcluir, [this] { excluiAvaliacao(); });
    ui::aoAcionar(actFechar, [this] { close(); });
    ui::aoAcionar(actExportar, [this] { exporta(); });
    // The reports get functions and not IDs, so each one asks for the evaluation and campaign
    // current when it is run.
    ev::ligaAcoesRelatorios({this, sessao_, actAcompanhamento, actRelatorioResp, actRespostaTexto, actImprimir,
                             [this] { return avaliacaoAtual(); }, [this] { return campanhaAtual(); }});
    ui::aoAcionar(actNovaCampanha, [this] {
        ui::executa([this] {
            // A campaign needs the ID of its evaluation, and one not saved yet answers 0 here.
            if (avaliacaoAtual() <= 0) return;
            dm_->novaCampanha(avaliacaoAtual());
            grdCampanha->setFocus();
            const int col = grdCampanha->columnOfField(QStringLiteral("Titulo"));
            // Records count from 1 and the grid's rows from 0: record 3 is row 2. The cursor is
            // left on the title, the one column typed in the grid.
            if (col >= 0) grdCampanha->setCurrentIndex(grdCampanha->model()->index(cdsCampanha->recNo() - 1, col));
        });
    });
    ui::aoAcionar(actSalvarCampanha, [this] { salvaCampanha(); });
    ui::aoAcionar(actCancelarCampanha, [this] {
        ui::executa([this] {
            if (cdsCampanha->isEditing()) cdsCampanha->cancel();
            if (cdsCampanha->changeCount() > 0) cdsCampanha->cancelUpdates();
        });
    });
    ui::aoAcionar(actExcluirCampanha, [this] { excluiCampanha(); });
    ui::aoAcionar(actPlay, [this] { iniciaCampanha(); });
    ui::aoAcionar(actDuplicarCampanha, [this] { duplicaCampanha(); });
    ui::aoAcionar(actNovoGrupoPerguntas, [this] { novoGrupo(); });
    ui::aoAcionar(actNovoAvaliadorAvaliado, [this] { novoParticipante(); });
    ui::aoAcionar(actNovoAvaliadorExterno, [this] { novoAvaliadorExterno(); });
    ui::aoAcionar(actExcluirAvaliadorAvaliado, [this] { excluiParticipantes(); });
    ui::aoAcionar(actSelecionarTodos, [this] { marcaTodos(true); });
    ui::aoAcionar(actRemoverSelecaoTodos, [this] { marcaTodos(false); });
    ui::aoAcionar(actEnviarEmailSelecionado, [this] { enviaSelecionados(); });
    ui::aoAcionar(actAtualizar, [this] { CarregarParticipantes(); });

    // Tabs and their guards.
    guardaAbas(
        pgcPrincipal, abaPrincipal_,
        [this] {
            // With no evaluation, stored or being inserted, there is nothing for "Detalhes" to
            // show and the user stays on the list.
            if (!cdsAvaliacao->active() || (cdsAvaliacao->isEmpty() && !cdsAvaliacao->isEditing())) return false;
            // The tab widget has already switched when the guard runs, so currentWidget is the tab
            // being entered. Going to "Detalhes" is free; going back to the list first saves the
            // evaluation, and a failed save keeps the user where the text was typed.
            return pgcPrincipal->currentWidget() != tsLista ||
                   ui::executa([this] { salvaAvaliacao(); });
        },
        [this] {
            if (pgcPrincipal->currentWidget() == tsLista) {
                aplicaFiltroLista();
            } else {
                // "Detalhes" starts on the settings each time it is entered by a click, whatever
                // was open there before. This change passes through the guard of pgcDetalhes like
                // a click of the user.
                pgcDetalhes->setCurrentWidget(tsConfiguracoes);
                mostraTipo();
                atualizaAcoesParticipantes();
            }
        });
    // Questions and campaigns hang on a stored evaluation, so their tabs stay closed while one is
    // being inserted. Any other change of tab first writes what is pending, in the evaluation and
    // in the campaign, and is undone when that fails.
    guardaAbas(
        pgcDetalhes, abaDetalhe_,
        [this] {
            if (pgcDetalhes->currentWidget() != tsConfiguracoes &&
                (cdsAvaliacao->state() == data::DataSetState::Insert || avaliacaoAtual() <= 0))
                return false;
            return ui::executa([this] { postaPendentes(); });
        },
        [this] {
            atualizaAcoesParticipantes();
            // The tree is read when its tab is first entered and kept until arvoreCarregada is
            // cleared, so going back and forth between tabs does not read it again.
            if (pgcDetalhes->currentWidget() == tsPerguntas && !arvoreCarregada) PreencheTituloSubTitulo();
            if (pgcDetalhes->currentWidget() == tsCampanhas) {
                // Goes back to the campaign settings without the guards, as the list opened on the
                // next line may leave another campaign current than the one whose participants
                // were on screen.
                vaiParaAbas(nullptr, nullptr, tsConfigCampanha);
                ui::executa([this] { abreCampanhas(); });
            }
        });
    // Participants belong to a campaign, so their tabs need one, and a campaign just typed is
    // saved first because the cards are loaded by its ID.
    guardaAbas(
        pgcCampanhas, abaCampanha_,
        [this] {
            if (!cdsCampanha->active() || (cdsCampanha->isEmpty() && !cdsCampanha->isEditing())) return false;
            return ui::executa([this] { salvaCampanha(); });
        },
        [this] {
            const bool avaliados = pgcCampanhas->currentWidget() == tsAvaliados;
            // The two participant tabs share these actions, so the captions and hints are
            // rewritten for the tab entered.
            actNovoAvaliadorAvaliado->setText(avaliados ? QStringLiteral("Inserir Novo Avaliado") : QStringLiteral("Inserir Novo Avaliador"));
            actNovoAvaliadorAvaliado->setToolTip(actNovoAvaliadorAvaliado->text());
            actExcluirAvaliadorAvaliado->setText(avaliados ? QStringLiteral("Excluir Avaliados Selecionados")
                                                           : QStringLiteral("Excluir Avaliadores Selecionados"));
            actExcluirAvaliadorAvaliado->setToolTip(actExcluirAvaliadorAvaliado->text());
            atualizaAcoesParticipantes();
            // Coming back from the participants, the campaigns are read again for their counts,
            // which may have changed there, and the same campaign stays current. On the other two
            // tabs the cards are loaded instead.
            if (pgcCampanhas->currentWidget() == tsConfigCampanha)
                ui::executa([this] { abreCampanhas(cdsCampanha->fieldValue(QStringLiteral("AvaliacaoCampanhaID"))); });
            else CarregarParticipantes();
        });

    if (EdicaoAdministrador()) {
        // Master models: no campaigns; the export is offered.
        pgcDetalhes->setTabVisible(pgcDetalhes->indexOf(tsCampanhas), false);
    } else {
        actExportar->setVisible(false);
    }
    // The filter applied on opening writes to labels, radio buttons and tabs, so this cannot run
    // before they are built. The calls below set the buttons once more even when the opening
    // failed.
    ui::executa([this] { abreDados(); }, ui::Ampulheta::Sim);
    mostraTipo();
    atualizaAcoesCampanha();
    atualizaAcoesParticipantes();
}

TfrmAvaliacaoDesempenho::~TfrmAvaliacaoDesempenho() = default;

// ---- layout -----------------------------------------------------------------------------------

void TfrmAvaliacaoDesempenho::montaLista() {
    auto* v = new QVBoxLayout(tsLista);
    auto* gb = new QGroupBox(s("Filtro de Avaliações:"), tsLista);
    gb->setObjectName(QStringLiteral("rdgFiltro"));
    auto* h = new QHBoxLayout(gb);
    rbNaoIniciado = new QRadioButton(s("Processo de avaliação não iniciado"), gb);
    rbNaoIniciado->setObjectName(QStringLiteral("rbNaoIniciado"));
    rbIniciado = new QRadioButton(s("Processo  de avaliação já iniciado"), gb);
    rbIniciado->setObjectName(QStringLiteral("rbIniciado"));
    // Checked before the toggle is connected below, so the choice does not filter a list that is
    // not open yet.
    rbNaoIniciado->setChecked(true);
    h->addWidget(rbNaoIniciado);
    h->addWidget(rbIniciado);
    h->addStretch(1);
    v->addWidget(gb);
    grdAvaliacao = new ui::DBGrid(tsLista);
    grdAvaliacao->setObjectName(QStringLiteral("grdAvaliacao"));
    grdAvaliacao->setDataSource(dtsAvaliacao);
    grdAvaliacao->setReadOnly(true);
    grdAvaliacao->setColumns({{QStringLiteral("Titulo"), s("Título"), 700}});
    v->addWidget(grdAvaliacao, 1);
    lblTotal = ui::rotulo(tsLista, QString(), QStringLiteral("lblTotal"));
    v->addWidget(lblTotal);
    lblObservacao = ui::rotulo(tsLista, QString(), QStringLiteral("lblObservacao"));
    v->addWidget(lblObservacao);
    memObsLista = new QPlainTextEdit(tsLista);
    memObsLista->setObjectName(QStringLiteral("memObsLista"));
    memObsLista->setReadOnly(true);
    memObsLista->setMaximumHeight(80);
    v->addWidget(memObsLista);
    // The two buttons exclude each other, so each change of choice toggles this one; watching both
    // would apply the filter twice.
    ui::aoAlternar(rbNaoIniciado, [this] { aplicaFiltroLista(); });
    ui::aoDuploCliqueRegistro(grdAvaliacao, access::Tag::Nenhuma, [this] {
        if (cdsAvaliacao->isEmpty()) return;
        pgcPrincipal->setCurrentWidget(tsDetalhes);
        pgcDetalhes->setCurrentWidget(tsConfiguracoes);
    });
}

void TfrmAvaliacaoDesempenho::montaConfiguracoes() {
    auto* v = new QVBoxLayout(tsConfiguracoes);
    auto* form = new QFormLayout;
    v->addLayout(form);
    ui::Formulario f(form, dtsAvaliacao);
    edtTitulo = f.texto(s("Título:"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    memObs = f.memo(s("Observação:"), QStringLiteral("memObs"), QStringLiteral("Obs"), 80);
    memTextoIniciar = f.memo(s("Texto ao iniciar o questionário:"), QStringLiteral("memTextoIniciar"), QStringLiteral("TextoIniciar"), 80);
    memTextoFinalizar = f.memo(s("Texto ao finalizar o questionário:"), QStringLiteral("memTextoFinalizar"),
                               QStringLiteral("TextoFinalizar"), 80);
    auto* gb = new QGroupBox(s("Tipo de avaliação:"), tsConfiguracoes);
    gb->setObjectName(QStringLiteral("rdgTipoAvaliacao"));
    auto* h = new QHBoxLayout(gb);
    rdgTipoAvaliacao = new QButtonGroup(this);
    rdgTipoAvaliacao->setObjectName(QStringLiteral("rdgTipoAvaliacao"));
    rdgTipoAvaliacao->setObjectName(QStringLiteral("grpTipoAvaliacao"));
    rbTipoS = new QRadioButton(s("Pesquisa de Satisfação"), gb);
    rbTipoS->setObjectName(QStringLiteral("rbTipoS"));
    rbTipoD = new QRadioButton(s("Avaliação de Desempenho"), gb);
    rbTipoD->setObjectName(QStringLiteral("rbTipoD"));
    // These ids are what tipoAlterado receives: 0 stands for type "S" and 1 for type "D".
    rdgTipoAvaliacao->addButton(rbTipoS, 0);
    rdgTipoAvaliacao->addButton(rbTipoD, 1);
    h->addWidget(rbTipoS);
    h->addWidget(rbTipoD);
    h->addStretch(1);
    form->addRow(gb);
    chkAutoAvaliar = f.check(s("Permitir que um Colaborador(a) se auto-avalie? (Essa configuração é aplicada em casos em que "
                               "a mesmo(a) Colaborador(a) está como Avaliado e Avaliador)"),
                             QStringLiteral("chkAutoAvaliar"), QStringLiteral("AutoAvaliar"));
    v->addStretch(1);
    // The type is a field of the evaluation (and going to 'S' takes out its evaluated persons).
    ui::aoEscolher(rdgTipoAvaliacao, access::Tag::Salva, [this](int id) { tipoAlterado(id); });
}

void TfrmAvaliacaoDesempenho::montaPerguntas() {
    auto* v = new QVBoxLayout(tsPerguntas);
    auto* barra = new QHBoxLayout;
    botaoBarra(actNovoGrupoPerguntas, tsPerguntas, barra);
    barra->addStretch(1);
    v->addLayout(barra);
    pnlCarregandoPerguntas = ev::painelCarregando(tsPerguntas, QStringLiteral("pnlCarregandoPerguntas"), 14);
    v->addWidget(pnlCarregandoPerguntas);
    sbPerguntas = ev::areaRolagem(tsPerguntas, QStringLiteral("sbPerguntas"), 2);
    sbPerguntas->viewport()->installEventFilter(this);
    v->addWidget(sbPerguntas, 1);
}

// Lays out one participant tab and hands back, through the reference arguments, the loading panel,
// scroll box and total label that CarregarParticipantes later works on. It runs once for each of
// the two tabs; the evaluators' tab also gets the buttons for an external evaluator and for
// sending logins. The suffix keeps the names apart, as in "sbAvaliados" and "sbAvaliadores".
QWidget* TfrmAvaliacaoDesempenho::montaAbaParticipantes(QWidget* aba, QLabel*& carregando, QScrollArea*& area, QLabel*& total,
                                                        bool avaliadores) {
    auto* v = new QVBoxLayout(aba);
    // Seven long captions: they wrap rather than widen the window past a laptop screen.
    auto* barra = new ui::LinhaFluxo;
    botaoBarra(actNovoAvaliadorAvaliado, aba, barra);
    if (avaliadores) botaoBarra(actNovoAvaliadorExterno, aba, barra);
    botaoBarra(actExcluirAvaliadorAvaliado, aba, barra);
    botaoBarra(actSelecionarTodos, aba, barra);
    botaoBarra(actRemoverSelecaoTodos, aba, barra);
    if (avaliadores) botaoBarra(actEnviarEmailSelecionado, aba, barra);
    botaoBarra(actAtualizar, aba, barra);
    v->addLayout(barra);
    const QString sufixo = avaliadores ? QStringLiteral("Avaliadores") : QStringLiteral("Avaliados");
    carregando = ev::painelCarregando(aba, QStringLiteral("pnlCarregando") + sufixo, 14);
    v->addWidget(carregando);
    area = ev::areaRolagem(aba, QStringLiteral("sb") + sufixo, 2);
    area->viewport()->installEventFilter(this);
    v->addWidget(area, 1);
    total = ui::rotulo(aba, QString(), QStringLiteral("lblTotal") + sufixo);
    v->addWidget(total);
    return aba;
}

void TfrmAvaliacaoDesempenho::montaCampanhas() {
    auto* v = new QVBoxLayout(tsCampanhas);
    pgcCampanhas = new QTabWidget(tsCampanhas);
    // Watched for its resizes, which set the width of the tabs again; the filter on the tab bar is
    // for the wheel.
    pgcCampanhas->installEventFilter(this);
    pgcCampanhas->tabBar()->installEventFilter(this);
    pgcCampanhas->setObjectName(QStringLiteral("pgcCampanhas"));
    tsConfigCampanha = ev::novaAba(pgcCampanhas, QStringLiteral("tsConfigCampanha"), s("Configuração de Campanha"));
    tsAvaliados = ev::novaAba(pgcCampanhas, QStringLiteral("tsAvaliados"), QStringLiteral("Avaliados"));
    tsAvaliadores = ev::novaAba(pgcCampanhas, QStringLiteral("tsAvaliadores"), QStringLiteral("Avaliadores"));
    v->addWidget(pgcCampanhas);

    auto* vc = new QVBoxLayout(tsConfigCampanha);
    auto* barra = new QHBoxLayout;
    for (QAction* a : {actNovaCampanha, actSalvarCampanha, actCancelarCampanha, actExcluirCampanha, actPlay, actDuplicarCampanha,
                       actAcompanhamento, actRelatorioResp, actRespostaTexto})
        botaoBarra(a, tsConfigCampanha, barra);
    barra->addStretch(1);
    vc->addLayout(barra);
    // The campaigns' commands answer their access keys from within their tab.
    ui::comandosDeDetalhe(tsConfigCampanha, tsConfigCampanha);
    vc->addWidget(ui::rotulo(tsConfigCampanha, QStringLiteral("Listagem de Campanhas:")));
    grdCampanha = new ui::DBGrid(tsConfigCampanha);
    grdCampanha->setObjectName(QStringLiteral("grdCampanha"));
    grdCampanha->setDataSource(dtsCampanha);
    grdCampanha->setRowSelect(false);
    // With the key off, a campaign is deleted through actExcluirCampanha, which asks first.
    grdCampanha->setDeleteKeyEnabled(false);
    grdCampanha->setColumns({{QStringLiteral("Iniciada"), QStringLiteral("Iniciada?"), 70},
                             {QStringLiteral("DataInicio"), s("Dt. Início (Preenchida pelo Sistema)"), 200},
                             {QStringLiteral("Titulo"), s("Título"), 300},
                             {QStringLiteral("QtdAvaliados"), QStringLiteral("Qtd. Avaliados"), 100},
                             {QStringLiteral("QtdAvaliadores"), QStringLiteral("Qtd. Avaliadores"), 110},
                             {QStringLiteral("QtdRespostas"), QStringLiteral("Qtd. Respostas"), 100}});
    vc->addWidget(grdCampanha, 1);
    lblObsCampanha = ui::rotulo(tsConfigCampanha, QString(), QStringLiteral("lblObsCampanha"));
    vc->addWidget(lblObsCampanha);
    memObsCampanha = ui::campoMemo(tsConfigCampanha, QStringLiteral("memObsCampanha"), dtsCampanha, QStringLiteral("Obs"), 80);
    vc->addWidget(memObsCampanha);
    // Only the title is typed in the grid; the rest is the system's.
    for (const char* n : {"Iniciada", "DataInicio", "QtdAvaliados", "QtdAvaliadores", "QtdRespostas"})
        if (auto* fd = cdsCampanha->findField(QLatin1String(n))) fd->readOnly = true;

    montaAbaParticipantes(tsAvaliados, pnlCarregandoAvaliados, sbAvaliados, lblTotalAvaliados, false);
    montaAbaParticipantes(tsAvaliadores, pnlCarregandoAvaliadores, sbAvaliadores, lblTotalAvaliadores, true);
}

// ---- data -------------------------------------------------------------------------------------

void TfrmAvaliacaoDesempenho::abreDados() {
    dm_->abreAvaliacoes();
    aplicaFiltroLista();
}

// Shows either the evaluations not started or those started, and brings the total, observation and
// type in line with the row left current. It is also the way to bring the list up to date after
// the opening and after a deletion.
void TfrmAvaliacaoDesempenho::aplicaFiltroLista() {
    const bool iniciado = rbIniciado->isChecked();
    // Remembered before the filter changes, because filtering can move the current row.
    const QVariant atual = cdsAvaliacao->active() && !cdsAvaliacao->isEmpty() ? cdsAvaliacao->fieldValue(QStringLiteral("AvaliacaoID"))
                                                                                : QVariant();
    ui::executa([&] {
        // The dataset keeps this predicate and runs it after the method has returned, so the
        // choice is captured by value; a reference to the local would dangle.
        cdsAvaliacao->setFilterPredicate([iniciado](ClientDataSet& ds) {
            // A new row is shown until it is saved.
            if (ds.state() == data::DataSetState::Insert) return true;
            return ds.fieldByName(QStringLiteral("Iniciado")).asBoolean() == iniciado;
        });
        cdsAvaliacao->setFiltered(true);
        // The current evaluation stays current when the filter keeps it.
        if (atual.isNull() || !atual.isValid() || !cdsAvaliacao->locate(QStringLiteral("AvaliacaoID"), atual)) cdsAvaliacao->first();
    });
    const int n = cdsAvaliacao->active() ? cdsAvaliacao->recordCount() : 0;
    lblTotal->setText(n == 0 ? s("Nenhuma avaliação encontada   ")
                             : n == 1 ? s("Total de 1 avaliação") : s("Total de %1 avaliações").arg(n));
    // The current evaluation may have changed, so the questions on screen can no longer be taken
    // as its own.
    arvoreCarregada = false;
    mostraObservacao();
    mostraTipo();
}

void TfrmAvaliacaoDesempenho::mostraObservacao() {
    const bool vazio = !cdsAvaliacao->active() || cdsAvaliacao->isEmpty();
    lblObservacao->setText(s("   Observação da avaliação de desempenho ") +
                           (vazio ? QString() : QLatin1Char('"') + cdsAvaliacao->fieldByName(QStringLiteral("Titulo")).asString() +
                                                    QStringLiteral("\":")));
    memObsLista->setPlainText(vazio ? QString() : cdsAvaliacao->fieldByName(QStringLiteral("Obs")).asString());
}

// Brings the radio buttons and the "Avaliados" tab in line with the record. Without a record the
// type is taken as "D", and any value other than "S", an empty one included, is shown as "D". Type
// "S" has no evaluated persons, so their tab is hidden.
void TfrmAvaliacaoDesempenho::mostraTipo() {
    const bool vazio = !cdsAvaliacao->active() || (cdsAvaliacao->isEmpty() && !cdsAvaliacao->isEditing());
    const QString tipo = vazio ? QStringLiteral("D") : cdsAvaliacao->fieldByName(QStringLiteral("Tipo")).asString();
    // Tells tipoAlterado that the buttons are following the record; without it, showing a record
    // could be taken for a choice of the user and put it into edit.
    mudandoTipo_ = true;
    rbTipoS->setChecked(tipo == QLatin1String("S"));
    rbTipoD->setChecked(tipo != QLatin1String("S"));
    mudandoTipo_ = false;
    pgcCampanhas->setTabVisible(pgcCampanhas->indexOf(tsAvaliados), tipo != QLatin1String("S"));
    atualizaAcoesParticipantes();
}

// Gives 0 when the dataset is closed, empty or inserting. The callers rely on this to leave alone
// an evaluation that is not in the database yet.
int TfrmAvaliacaoDesempenho::avaliacaoAtual() const {
    if (!cdsAvaliacao->active() || cdsAvaliacao->isEmpty() || cdsAvaliacao->state() == data::DataSetState::Insert) return 0;
    return cdsAvaliacao->fieldByName(QStringLiteral("AvaliacaoID")).asInteger();
}

// Follows the same rule as avaliacaoAtual: 0 until the campaign is stored.
int TfrmAvaliacaoDesempenho::campanhaAtual() const {
    if (!cdsCampanha->active() || cdsCampanha->isEmpty() || cdsCampanha->state() == data::DataSetState::Insert) return 0;
    return cdsCampanha->fieldByName(QStringLiteral("AvaliacaoCampanhaID")).asInteger();
}

bool TfrmAvaliacaoDesempenho::podeInserir() const { return NivelAcessoFormulario >= 2 && access::podeEscrever(this); }

// The base class sets the common rights first; the visibility of the login button is decided after
// it, so the rule here has the last word.
void TfrmAvaliacaoDesempenho::aplicaDireitos() {
    ui::TfrmBase::aplicaDireitos();
    const auto& d = sessao_.direitos;
    VisualizarRespostas = d.nivel(149) == 1;
    PodeGerarLoginSenha = d.nivel(150) == 1;
    actEnviarEmailSelecionado->setVisible(PodeGerarLoginSenha);
    // A negative level becomes 0, so the comparisons made with it meet no value below 0.
    NivelAcessoFormulario = std::max(0, d.nivel(145));
    baixaUserx();
}

// Fetches the evaluators' default picture into the temporary folder, once: a file already there
// ends the method at once. Without a folder or a site address nothing is tried.
void TfrmAvaliacaoDesempenho::baixaUserx() {
    const QString pasta = PastaTemporaria(nullptr);
    const QString base = ev::baseSiteQuestionario();
    if (pasta.isEmpty() || base.isEmpty()) return;
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("userx.png"));
    if (QFile::exists(arquivo)) return;
    // The picture is a nicety (without it the cards show no photo): the
    // window waits for it a few seconds at most, in the wait box (which may
    // cancel it), and a failure is told once per run.
    net::Options o(ev::kLimiteUserx);
    o.connectTimeoutMs = 3000;
    o.responseTimeoutMs = 5000;
    o.totalTimeoutMs = 5000;
    QString erro;
    bool baixou = false;
    {
        // The inner block ends the wait box before the message below can be shown, so the two are
        // not on screen together.
        ui::EsperaRede espera(QStringLiteral("Baixando a foto padrão dos avaliadores..."), this);
        const net::Options comEspera = espera.opcoes(o);
        ui::executaSemAviso(
            [&] { baixou = BaixaArquivoInternet(ev::urlUserx(base).toString(), arquivo, comEspera, &erro); });
    }
    // Static, so it is shared by every window of this class in the process: opening the window
    // again does not repeat the message.
    static bool avisado = false;
    if (!baixou && !erro.isEmpty() && !avisado) {
        avisado = true;
        ui::atencao(QStringLiteral("A foto padrão dos avaliadores não pôde ser baixada; os cartões ficam sem foto.\n\n%1")
                        .arg(erro));
    }
}

// Reads the campaigns of the current evaluation, on `manter` when it is given. With a campaign
// pending it hands over to salvaCampanha, which writes it and calls back here with that campaign's
// ID; by then nothing is pending, so the second call does the reading. In that case the `manter`
// of the first call is not used.
void TfrmAvaliacaoDesempenho::abreCampanhas(const QVariant& manter) {
    // A campaign typed and not saved is written before the list is read again.
    if (pendente(cdsCampanha)) return salvaCampanha();
    dm_->abreCampanhas(avaliacaoAtual(), manter);
    atualizaAcoesCampanha();
}

// Sets the commands from three facts: there is a campaign, it is started, it is being edited.
// While one is edited only saving and cancelling make sense; a stored one not started may be
// started, deleted or duplicated; the follow-up and the answer report need a started one.
void TfrmAvaliacaoDesempenho::atualizaAcoesCampanha() {
    const bool temCampanha = cdsCampanha->active() && !cdsCampanha->isEmpty();
    const bool iniciada = temCampanha && cdsCampanha->fieldByName(QStringLiteral("Iniciada")).asBoolean();
    const bool editando = cdsCampanha->isEditing();
    actPlay->setEnabled(temCampanha && !iniciada && !editando);
    actSalvarCampanha->setEnabled(editando);
    actCancelarCampanha->setEnabled(editando);
    actExcluirCampanha->setEnabled(temCampanha && !editando);
    // Duplicating writes a campaign and carries no tag: not where the user may only consult.
    actDuplicarCampanha->setEnabled(temCampanha && !editando && access::podeEscrever(this));
    actAcompanhamento->setEnabled(temCampanha && iniciada);
    actRelatorioResp->setEnabled(temCampanha && iniciada);
    lblObsCampanha->setText(s("   Observação da campanha ") +
                            (temCampanha ? QLatin1Char('"') + cdsCampanha->fieldByName(QStringLiteral("Titulo")).asString() +
                                               QStringLiteral("\":")
                                         : QString()));
}

// Locks what a started evaluation may no longer change: its type, the self-evaluation option and
// the evaluated persons. Evaluators can still be added and removed, which is why their tab keeps
// the commands. A new evaluation answers 0 as its ID and so counts as not started.
void TfrmAvaliacaoDesempenho::atualizaAcoesParticipantes() {
    const bool iniciado = avaliacaoAtual() > 0 && cdsAvaliacao->fieldByName(QStringLiteral("Iniciado")).asBoolean();
    // The type is not offered to a user who only consults.
    rbTipoS->setEnabled(!iniciado && access::podeEscrever(this));
    rbTipoD->setEnabled(!iniciado && access::podeEscrever(this));
    chkAutoAvaliar->setEnabled(!iniciado);
    // For a started evaluation this is true only on the evaluators' tab; before the start it is
    // true on each of the tabs.
    const bool aba = pgcCampanhas->currentWidget() == tsAvaliadores || !iniciado;
    for (QAction* a : {actNovoAvaliadorAvaliado, actExcluirAvaliadorAvaliado, actSelecionarTodos, actRemoverSelecaoTodos})
        a->setEnabled(aba);
    actNovoAvaliadorExterno->setEnabled(true);
}

// The evaluation goes first: salvaCampanha reads the campaigns again by avaliacaoAtual, which is 0
// while an evaluation is being inserted. A refusal leaves by an exception, so the campaign is not
// touched then, and callers that need the outcome wrap this in ui::executa.
void TfrmAvaliacaoDesempenho::postaPendentes() {
    if (pendente(cdsAvaliacao)) salvaAvaliacao();
    if (pendente(cdsCampanha)) salvaCampanha();
}

// ---- the evaluation record --------------------------------------------------------------------

void TfrmAvaliacaoDesempenho::novaAvaliacao() {
    // An evaluation still being edited is written before another is begun; if it is refused, the
    // new one is not started.
    if (cdsAvaliacao->isEditing()) salvaAvaliacao();
    vaiParaAbas(tsDetalhes, tsConfiguracoes, nullptr);
    // Has to come before the insertion: changing the choice filters the list again and moves its
    // current row, which would disturb a row being inserted.
    rbNaoIniciado->setChecked(true);
    dm_->novaAvaliacao();
    arvoreCarregada = false;
    mostraTipo();
    rbTipoS->setEnabled(true);
    rbTipoD->setEnabled(true);
    chkAutoAvaliar->setEnabled(true);
    edtTitulo->setFocus();
}

// Does nothing when nothing is pending, so the tab guards, postaPendentes and the commands may
// call it freely.
void TfrmAvaliacaoDesempenho::salvaAvaliacao() {
    if (!pendente(cdsAvaliacao)) return;
    dm_->salvaAvaliacao();
    mostraObservacao();
}

void TfrmAvaliacaoDesempenho::excluiAvaliacao() {
    if (!cdsAvaliacao->active() || (cdsAvaliacao->isEmpty() && !cdsAvaliacao->isEditing())) return;
    // What was typed into the evaluation stays on screen through the refusal
    // and the question, and goes only with the evaluation itself; a new one
    // not saved yet is asked about and dropped.
    const int id = avaliacaoAtual();
    // The ID is fixed before the question is shown, so the check and the deletion both name the
    // same evaluation. It is 0 for one not saved yet.
    const auto verifica = [this, id] { dm_->verificaExclusao(id); };
    const auto exclui = [this, id] { dm_->excluiAvaliacao(id); };
    const bool excluida = ui::excluiRegistro(
        *cdsAvaliacao, {.verifica = verifica,
                        .pergunta = ui::pergunta(ui::textoExclusao(s("a avaliação de desempenho selecionada"))),
                        .exclui = exclui});
    // Refused or declined: the list and the tabs stay as they were.
    if (!excluida) return;
    aplicaFiltroLista();
    // Nothing is left to save: the list comes forward even when it is empty.
    vaiParaAbas(tsLista, nullptr, nullptr);
}

// Puts the chosen type into the record. Going to "S" on a stored evaluation that has evaluated
// persons takes them out, so the user is asked first: with 5 of them, a yes removes the 5 and
// saves, a no sets "D" back and saves that. In the other cases the change stays in the record
// being edited, to be written by a later save.
void TfrmAvaliacaoDesempenho::tipoAlterado(int indice) {
    if (mudandoTipo_) return;
    ui::executa([&] {
        if (!cdsAvaliacao->active() || (cdsAvaliacao->isEmpty() && !cdsAvaliacao->isEditing())) return;
        const QString tipo = indice == 0 ? QStringLiteral("S") : QStringLiteral("D");
        if (!cdsAvaliacao->isEditing()) cdsAvaliacao->edit();
        cdsAvaliacao->fieldByName(QStringLiteral("Tipo")).setValue(tipo);
        // The tab follows the choice at once, before anything is saved.
        pgcCampanhas->setTabVisible(pgcCampanhas->indexOf(tsAvaliados), tipo == QLatin1String("D"));
        const int id = avaliacaoAtual();
        // Only a change to "S" of a stored evaluation can leave evaluated persons behind; a new
        // one has none in the database.
        if (tipo != QLatin1String("S") || id <= 0) return;
        const int n = ev::contaAvaliadosAvaliacao(sessao_, id);
        if (n == 0) return;
        if (ui::confirm(ev::textoMudancaTipo(n))) {
            ev::removeAvaliadosAvaliacao(sessao_, id);
            salvaAvaliacao();
        } else {
            cdsAvaliacao->fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("D"));
            salvaAvaliacao();
            // The user's click left "S" marked and the tab hidden; both are put back to match the
            // record.
            mostraTipo();
        }
    });
}

// ---- questions --------------------------------------------------------------------------------

bool TfrmAvaliacaoDesempenho::PodeMecherPergunta(int AvaliacaoID) { return ev::podeMecherPergunta(sessao_, AvaliacaoID); }

// Rebuilds the question tree from the database: the old rows go, then each line read becomes a
// group row or a question row, stacked in the order it comes. Without a stored evaluation the tree
// is left empty.
void TfrmAvaliacaoDesempenho::PreencheTituloSubTitulo() {
    pnlCarregandoPerguntas->show();
    // Painted at once, because the reading below keeps the event loop busy and a mere show would
    // not be seen until it was over.
    pnlCarregandoPerguntas->repaint();
    destroi(linhasArvore);
    const int avaliacao = avaliacaoAtual();
    ui::executa([&] {
        if (avaliacao <= 0) return;
        for (const ev::LinhaArvore& l : ev::arvorePerguntas(sessao_, avaliacao)) {
            QWidget* w;
            if (l.grupo)
                w = new TfraTitulo(this, sbPerguntas->widget(), l.ordemGrupo, l.avaliacaoQuestaoTituloID, avaliacao, l.texto);
            else
                w = new TfraSubTitulo(this, sbPerguntas->widget(), l.avaliacaoQuestaoID, l.ordemGrupo, l.avaliacaoQuestaoTituloID,
                                      avaliacao, l.texto);
            // The two kinds take different prefixes, since a group and a question may have the
            // same number as ID: group 7 is "fraTitulo7" and question 7 is "fraSubTitulo7".
            w->setObjectName((l.grupo ? QStringLiteral("fraTitulo%1") : QStringLiteral("fraSubTitulo%1"))
                                 .arg(l.grupo ? l.avaliacaoQuestaoTituloID : l.avaliacaoQuestaoID));
            ev::empilha(sbPerguntas, w);
            linhasArvore.emplace_back(w);
        }
    });
    pnlCarregandoPerguntas->hide();
    // Holds until another evaluation becomes current, a new one is begun or the filter is applied,
    // each of which clears it.
    arvoreCarregada = true;
}

void TfrmAvaliacaoDesempenho::atualizaPerguntas() { PreencheTituloSubTitulo(); }

void TfrmAvaliacaoDesempenho::novoGrupo() {
    const int avaliacao = avaliacaoAtual();
    if (avaliacao <= 0) return;
    if (!PodeMecherPergunta(avaliacao))
        return atencaoInfo(s("Impossível inserir novo grupo de perguntas, pois essa avaliação já possui respostas."));
    // Group ID 0 opens the dialog for a new group; the group rows pass their own ID to edit.
    auto f = std::make_unique<TfrmAvaliacaoGrupoPerguntas>(sessao_, this, avaliacao, 0);
    ui::execModal(f.get());
    // Read again whether the dialog was accepted or not, as its result is not looked at.
    PreencheTituloSubTitulo();
}

// ---- campaigns --------------------------------------------------------------------------------

void TfrmAvaliacaoDesempenho::salvaCampanha() {
    if (!pendente(cdsCampanha)) return;
    dm_->salvaCampanha();
    // Nothing is pending any more, so this call does read the list, with fresh counts and the
    // saved campaign kept current.
    abreCampanhas(cdsCampanha->fieldValue(QStringLiteral("AvaliacaoCampanhaID")));
}

void TfrmAvaliacaoDesempenho::excluiCampanha() {
    const int id = campanhaAtual();
    // A campaign still being inserted answers 0: it is given up with the cancel command, not
    // deleted.
    if (id <= 0) return;
    if (!ui::confirmaExclusao(QStringLiteral("a campanha selecionada"))) return;
    // A failed deletion leaves here by Abort, so the list is read again only after one that was
    // written.
    dm_->excluiCampanha();
    abreCampanhas();
}

// Starts the current campaign after a question and a check of its conditions. If it is the
// evaluation's first one, the evaluation passes to the started ones, so the list's choice has to
// follow it there; otherwise only the campaigns are read again.
void TfrmAvaliacaoDesempenho::iniciaCampanha() {
    // The check and the start work on the database, so what was typed has to be there first.
    postaPendentes();
    const int avaliacao = avaliacaoAtual();
    const int campanha = campanhaAtual();
    if (avaliacao <= 0 || campanha <= 0) return;
    if (!ui::confirm(ev::textoConfirmaInicio())) return;
    // An empty text means the campaign may start; otherwise it is the reason shown to the user.
    const QString recusa = ev::validaInicioCampanha(sessao_, avaliacao, campanha);
    if (!recusa.isEmpty()) return ui::showInfo(recusa, s("Impossível Iniciar Campanha"));
    const bool primeira = ev::iniciaCampanha(sessao_, avaliacao, campanha);
    if (primeira) {
        // The evaluation is now listed among the started ones.
        cdsAvaliacao->refresh();
        // Checking the other radio button filters the list again, and the guards must not take
        // part in any change of tab this brings. vaiParaAbas clears the flag at the end of this
        // branch.
        mudandoAba_ = true;
        rbIniciado->setChecked(true);
        // The list now holds other rows, so the evaluation is looked up in it; the campaigns below
        // are read for whichever one is current.
        cdsAvaliacao->locate(QStringLiteral("AvaliacaoID"), QVariant(avaliacao));
        vaiParaAbas(tsDetalhes, tsCampanhas, tsConfigCampanha);
    }
    abreCampanhas(campanha);
    atualizaAcoesParticipantes();
}

// Copies the current campaign under a title the user gives, and moves to the copy. A campaign
// being typed is saved first, so that it has an ID and its counts are read again before the
// evaluators are checked.
void TfrmAvaliacaoDesempenho::duplicaCampanha() {
    salvaCampanha();
    const int campanha = campanhaAtual();
    if (campanha <= 0 || !access::podeEscrever(this)) return;
    if (cdsCampanha->fieldByName(QStringLiteral("QtdAvaliadores")).asInteger() <= 0)
        return atencaoInfo(s("É necessário ter ao menos um avaliador para duplicar uma campanha."));
    if (!ui::confirm(s("Ao duplicar uma campanha, uma nova campanha será criada como não iniciada, porém com todos os "
                       "participantes da campanha de origem.\n\nTem certeza que deseja duplicar a campanha selecionada?")))
        return;
    // Only a suggestion the user may overtype: a campaign "Vendas" is offered as "Vendas[2]".
    QString titulo = cdsCampanha->fieldByName(QStringLiteral("Titulo")).asString() + QStringLiteral("[2]");
    // Cancelling the box and leaving the title blank end the same way, before anything is written.
    if (!ui::messages().inputText(QStringLiteral("Duplicando Campanha"), s("Informe o Título da nova campanha:"), &titulo, false) ||
        titulo.trimmed().isEmpty())
        return atencaoInfo(s("O processo foi cancelado, pois é necessário informar um título para a nova campanha."));
    const int nova = ev::duplicaCampanha(sessao_, campanha, titulo);
    abreCampanhas(nova);
    atencaoInfo(QStringLiteral("Nova campanha criada com sucesso."));
}

// ---- participants -----------------------------------------------------------------------------

std::vector<QPointer<TfraColaboradorAvaliacao>>& TfrmAvaliacaoDesempenho::cartoesDaAba() {
    // Every tab other than "Avaliados" answers the evaluators' cards; the commands that use this
    // have their buttons on the two participant tabs.
    return pgcCampanhas->currentWidget() == tsAvaliados ? cartoesAvaliados : cartoesAvaliadores;
}

// Rebuilds the cards of the participant tab shown, and does nothing on the campaign settings. It
// reads the current evaluation and campaign anew, so a caller that reloads the campaigns first
// must keep the right one current.
void TfrmAvaliacaoDesempenho::CarregarParticipantes() {
    const bool avaliados = pgcCampanhas->currentWidget() == tsAvaliados;
    if (!avaliados && pgcCampanhas->currentWidget() != tsAvaliadores) return;
    QLabel* carregando = avaliados ? pnlCarregandoAvaliados : pnlCarregandoAvaliadores;
    QScrollArea* area = avaliados ? sbAvaliados : sbAvaliadores;
    auto& cartoes = avaliados ? cartoesAvaliados : cartoesAvaliadores;
    actNovoAvaliadorAvaliado->setEnabled(false);
    // No tab can be changed and no card used while the cards are replaced. The loading runs inside
    // ui::executa, so after a failure the lines below it still take the panel away and enable the
    // tabs again.
    pgcDetalhes->setEnabled(false);
    carregando->show();
    // As in the question tree, painted at once because the loading holds up the event loop.
    carregando->repaint();
    destroi(cartoes);
    const int avaliacao = avaliacaoAtual();
    const int campanha = campanhaAtual();
    ui::executa([&] {
        if (avaliacao <= 0 || campanha <= 0) return;
        const bool iniciada = cdsCampanha->fieldByName(QStringLiteral("Iniciada")).asBoolean();
        // The logins of a started campaign are created for all its evaluators
        // at once, and only by a user who may insert.
        if (!avaliados && iniciada && podeInserir()) ev::gerarLoginsCampanha(sessao_, campanha);
        // What the user may do on a card is settled here once and given to all cards of this
        // loading.
        const ContextoCartao ctx{PodeGerarLoginSenha, VisualizarRespostas, podeInserir()};
        // One card per evaluator.
        const QString sqlAvaliadores = evaluation::consultas::avaliadoresDaCampanha();
        for (TfraColaboradorAvaliacao* cartao : ev::empilhaCartoes(sessao_, area, avaliados,
                                                                   avaliacao, campanha, ctx, sqlAvaliadores, 0))
            cartoes.emplace_back(cartao);
    });
    (avaliados ? lblTotalAvaliados : lblTotalAvaliadores)->setText(textoTotal(int(cartoes.size()), !avaliados));
    carregando->hide();
    pgcDetalhes->setEnabled(true);
    // Decides whether the insert command switched off above is offered again, by the rule for a
    // started evaluation.
    atualizaAcoesParticipantes();
}

void TfrmAvaliacaoDesempenho::novoParticipante() {
    const int campanha = campanhaAtual();
    if (campanha <= 0) return;
    // One dialog serves both tabs; the tab shown says in which role the persons chosen enter the
    // campaign.
    const int tipo = pgcCampanhas->currentWidget() == tsAvaliados ? ev::Avaliado : ev::Avaliador;
    auto f = std::make_unique<TfrmAvaliacaoDesempenhoSelecionaColaborador>(sessao_, this, tipo, avaliacaoAtual(), campanha);
    ui::execModal(f.get());
    // Destroys the dialog now and not at the end of the method, so it is gone before the lists are
    // read again.
    f.reset();
    // Brings the new counts and keeps this campaign current, which CarregarParticipantes needs:
    // without the ID the reading could leave another one current and load its cards.
    abreCampanhas(campanha);
    CarregarParticipantes();
}

void TfrmAvaliacaoDesempenho::novoAvaliadorExterno() {
    const int campanha = campanhaAtual();
    if (campanha <= 0) return;
    auto f = std::make_unique<TfrmAvaliacaoSelecionaAvaliadorExterno>(sessao_, this, avaliacaoAtual(), campanha);
    ui::execModal(f.get());
    // The same closing steps as in novoParticipante: the dialog goes, the counts are read with the
    // campaign kept, then the cards.
    f.reset();
    abreCampanhas(campanha);
    CarregarParticipantes();
}

// Takes the marked persons of the tab shown out of the campaign, one by one. A person who cannot
// be removed is reported and the loop goes on with the next, so part of the selection may be gone
// when it ends; the cards loaded afterwards show who is left.
void TfrmAvaliacaoDesempenho::excluiParticipantes() {
    auto& cartoes = cartoesDaAba();
    // Plain pointers to the cards, good only until CarregarParticipantes replaces them, which is
    // why the reload comes after the loop.
    std::vector<TfraColaboradorAvaliacao*> marcados;
    for (auto& c : cartoes)
        if (c && c->selecionado()) marcados.push_back(c);
    if (marcados.empty()) return atencaoInfo(s("Necessário selecionar ao menos um colaborador."));
    if (!ui::confirmaExclusao(s("o(s) colaborador(es) selecionado(s)"), s(" "))) return;
    const int campanha = campanhaAtual();
    for (TfraColaboradorAvaliacao* c : marcados) {
        // Answers keep their login: a participant who answered is refused by the database.
        const bool ok = ev::excluiAvaliadoAvaliador(sessao_, c->Tipo(), c->ColaboradorID(), c->AvaliacaoAvaliadoresID(),
                                                    avaliacaoAtual(), campanha);
        if (!ok)
            atencaoInfo(s("Ocorreu um erro ao excluir um colaborador.\n\nReinicie o processo e caso o problema persistir entre "
                          "em contato com o GrupoMORV."));
    }
    abreCampanhas(campanha);
    CarregarParticipantes();
}

void TfrmAvaliacaoDesempenho::marcaTodos(bool marcar) {
    for (auto& c : cartoesDaAba())
        if (c) c->marca(marcar);
}

// Asks for the logins of the marked evaluators to be sent. It needs a started campaign, as the
// logins are created for one that has started, then a selection, then the user's consent; each of
// these ends the command before anything is written.
void TfrmAvaliacaoDesempenho::enviaSelecionados() {
    const bool iniciada = cdsCampanha->active() && !cdsCampanha->isEmpty() &&
                          cdsCampanha->fieldByName(QStringLiteral("Iniciada")).asBoolean();
    if (!iniciada) return atencaoInfo(s("Necessário inciar a campanha antes de enviar login(s) e senha(s)."));
    std::vector<TfraColaboradorAvaliacao*> marcados;
    // The type is checked too, because cartoesDaAba may give the cards of the evaluated persons,
    // who get no login here.
    for (auto& c : cartoesDaAba())
        if (c && c->selecionado() && c->Tipo() == ev::Avaliador) marcados.push_back(c);
    if (marcados.empty()) return atencaoInfo(s("Necessário selecionar ao menos um colaborador."));
    if (!ui::confirm(s("Tem certeza que deseja enviar login e senha ao(s) avaliador(es) selecionado(s)? "))) return;
    // Every selected evaluator's logins are marked for the mailer, those
    // without an address too (the card shows that it has none).
    for (TfraColaboradorAvaliacao* c : marcados) c->actGerarSenhaAutomaticoExecute();
    // The cards are built again to show what the request changed; the pointers gathered above are
    // no longer to be used.
    CarregarParticipantes();
    atencaoInfo(s("Foi solicitado o envio do(s) e-mail(s) com sucesso.\n\nObs.: O envio acontece de um por vez, aguarde e o "
                  "e-mail será enviado por nosso servidor."));
}

void TfrmAvaliacaoDesempenho::exporta() {
    const int avaliacao = avaliacaoAtual();
    if (avaliacao <= 0) return atencaoInfo(s("Necessário selecionar ao menos uma Avaliação."));
    auto f = std::make_unique<TfrmExportarAvaliacao>(sessao_, this, avaliacao);
    ui::execModal(f.get());
}

// ---- window -----------------------------------------------------------------------------------

void TfrmAvaliacaoDesempenho::guardaAbas(QTabWidget* abas, int& atual, std::function<bool()> pode, std::function<void()> entra) {
    // The handler runs after the tab has already changed, so a refusal means going back to
    // `atual`, the last tab accepted. `atual` is held by reference and has to outlive the
    // connection; the callers pass members of the window. Example: from tab 0 the user clicks tab
    // 2; if `pode` says no, tab 0 is shown again and `entra` is not run.
    ui::aoMudarAba(abas, [this, abas, &atual, pode, entra](int indice) {
        if (mudandoAba_ || indice == atual) return;
        if (!pode()) {
            // Going back is itself a change of tab; the flag keeps it from being checked again.
            mudandoAba_ = true;
            abas->setCurrentIndex(atual);
            mudandoAba_ = false;
            return;
        }
        // Recorded before `entra`, which may move tabs itself and must find the new one as
        // accepted.
        atual = indice;
        entra();
    });
}

// Moves the program to given tabs without checks or saves; a null page leaves that level as it is.
// Since `entra` is not run either, the caller has to load what the tab shows, as iniciaCampanha
// does by reading the campaigns afterwards.
void TfrmAvaliacaoDesempenho::vaiParaAbas(QWidget* principal, QWidget* detalhe, QWidget* campanha) {
    auto vai = [](QTabWidget* abas, QWidget* pagina, int& atual) {
        if (!pagina) return;
        abas->setCurrentWidget(pagina);
        // The handler is silenced, so the accepted tab is recorded here; otherwise a later refusal
        // would send the user back to an outdated one.
        atual = abas->currentIndex();
    };
    mudandoAba_ = true;
    vai(pgcPrincipal, principal, abaPrincipal_);
    vai(pgcDetalhes, detalhe, abaDetalhe_);
    vai(pgcCampanhas, campanha, abaCampanha_);
    mudandoAba_ = false;
}

// Handles events of the tab widgets, their headers and the scroll boxes' viewports, all registered
// with installEventFilter while the window is built. A resize sets the tab widths again and goes
// on its way; a wheel turn is used here and stopped.
bool TfrmAvaliacaoDesempenho::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == pgcDetalhes || watched == pgcCampanhas)) ajustaLarguraAbas();
    if (event->type() == QEvent::Wheel) {
        for (QScrollArea* a : {sbPerguntas, sbAvaliados, sbAvaliadores})
            if (watched == a->viewport()) {
                ev::rolaComRoda(a, static_cast<QWheelEvent*>(event));
                // Stopped here, so the box does not scroll a second time by its own handling.
                return true;
            }
        // Over the tab headers the wheel moves the list shown too, never the tabs.
        for (QTabWidget* abas : {pgcPrincipal, pgcDetalhes, pgcCampanhas})
            if (watched == abas->tabBar()) {
                if (QScrollArea* a = areaRolavelMostrada()) ev::rolaComRoda(a, static_cast<QWheelEvent*>(event));
                // Stopped even when no scroll box is shown, since the tab bar would otherwise
                // change tabs with the wheel.
                return true;
            }
    }
    return ui::TfrmBase::eventFilter(watched, event);
}

// Looks from the outer tabs to the inner ones and gives the scroll box the user sees, or null on
// the list, the settings and the campaign settings, which have none.
QScrollArea* TfrmAvaliacaoDesempenho::areaRolavelMostrada() const {
    if (pgcPrincipal->currentWidget() != tsDetalhes) return nullptr;
    if (pgcDetalhes->currentWidget() == tsPerguntas) return sbPerguntas;
    if (pgcDetalhes->currentWidget() != tsCampanhas) return nullptr;
    if (pgcCampanhas->currentWidget() == tsAvaliados) return sbAvaliados;
    if (pgcCampanhas->currentWidget() == tsAvaliadores) return sbAvaliadores;
    return nullptr;
}

// A wheel turned anywhere over the window that no control took (a card, a
// label, a tab header) moves the scroll box shown.
void TfrmAvaliacaoDesempenho::wheelEvent(QWheelEvent* event) {
    if (QScrollArea* a = areaRolavelMostrada()) {
        ev::rolaComRoda(a, event);
        // Accepted so that the turn is not passed on to a parent widget as well.
        event->accept();
        return;
    }
    ui::TfrmBase::wheelEvent(event);
}

// Shares the width of each inner tab widget among its tabs. count() includes hidden tabs, so the
// others keep their width when "Avaliados" is hidden.
void TfrmAvaliacaoDesempenho::ajustaLarguraAbas() {
    for (QTabWidget* abas : {pgcDetalhes, pgcCampanhas}) {
        const int n = abas->count();
        if (n == 0) continue;
        // A width of 1000 with 3 tabs gives 333 after rounding, less 5, so 328 pixels. The result
        // is never below 1, which matters while the widget is still very narrow.
        const int largura = std::max(1, int(std::lround(double(abas->width()) / n)) - 5);
        const QString folha = QStringLiteral("QTabBar::tab { width: %1px; }").arg(largura);
        // Set only when it differs, because a new style sheet lays the bar out again and may bring
        // another resize back to this method.
        if (abas->tabBar()->styleSheet() != folha) abas->tabBar()->setStyleSheet(folha);
    }
}

void TfrmAvaliacaoDesempenho::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // The widths are set once more on showing, when the layout has given the tab widgets their
    // real size.
    ajustaLarguraAbas();
}



void TfrmAvaliacaoDesempenho::closeEvent(QCloseEvent* event) {
    // If something pending cannot be saved, the window stays open with what was typed instead of
    // losing it.
    if (!ui::executa([this] { postaPendentes(); })) {
        event->ignore();
        return;
    }
    ui::TfrmBase::closeEvent(event);
}

} // namespace talvane

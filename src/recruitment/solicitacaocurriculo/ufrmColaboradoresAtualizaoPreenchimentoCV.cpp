/*
 * Shows the people of the list in a grid filtered by the edition's display choice, and sends the
 * selected ones either an update request or a new web account. The data module holds the rows in
 * one in-memory dataset, on which the grid, the filter, the total and the buttons all work.
 * Opening runs read, fill and filter in that order; a change of display choice repeats only the
 * filter step. Both requests take the selected rows, split them by whether the module finds a web
 * user, and do their database work under a wait cursor with a progress bar. Only the account
 * creation reads the list again afterwards.
 */
#include "recruitment/solicitacaocurriculo/ufrmColaboradoresAtualizaoPreenchimentoCV.h"
#include "core/access/sessaobanco.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/edicao.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/solicitacaocurriculo/udmColaboradoresAtualizaoPreenchimentoCV.h"
#include "recruitment/webdb.h"
#include "recruitment/pecas.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace talvane {

using recruitment::s;

using data::ClientDataSet;
using data::FieldType;
using recruitment::PessoaSolicitacao;
using recruitment::UsuarioWebCpf;

namespace {

const char* const kNenhumSelecionado = "Necessário selecionar ao menos um da lista.";

} // namespace

// The edition is taken once, before any widget exists, and later decides the visible option group,
// the filter and the system type sent with a request. The people are not read here: that waits for
// showEvent.
TfrmColaboradoresAtualizaoPreenchimentoCV::TfrmColaboradoresAtualizaoPreenchimentoCV(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner), edicao_(EdicaoSistema()) {
    setObjectName(s("frmColaboradoresAtualizaoPreenchimentoCV"));
    setWindowTitle(s("Solicitação de Preenchimento e Atualização de Curriculum Vitae"));
    resize(920, 620);

    dm_ = new TdmColaboradoresAtualizaoPreenchimentoCV(sessao_, this);
    // Borrowed from the module, which is a child of this window; it is not to be deleted here.
    cdsC = dm_->cdsC;
    dtsC = new data::DataSource(cdsC, this);

    auto* raiz = new QVBoxLayout(this);

    // The display filter of the edition.
    const bool cv = edicao_ == s("CV");
    // Builds one option box and hands its button group back through the reference. The button ids
    // are the item indexes, which is what exibicao() returns, and the list needs at least one item
    // because button 0 is checked. That check comes before the handler is attached: aplicaExibicao
    // uses the total label and the actions, which do not exist yet.
    auto grupoOpcoes =
        [this](const QString& nome, QButtonGroup*& opcoes, const QString& nomeOpcoes, const QStringList& itens) {
        auto* gb = ui::grupo(this, s("Exibição:"), nome);
        auto* l = new QHBoxLayout(gb);
        opcoes = new QButtonGroup(this);
        opcoes->setObjectName(nomeOpcoes);
        for (int i = 0; i < itens.size(); ++i) ui::opcao(opcoes, l, itens[i], nome + QString::number(i), i);
        l->addStretch(1);
        opcoes->button(0)->setChecked(true);
        ui::aoEscolher(opcoes, access::Tag::Nenhuma, [this](int) { aplicaExibicao(); });
        return gb;
    };
    // Both groups are built in every edition, so either pointer is valid; visibility is settled
    // further down.
    rdgExibir = grupoOpcoes(s("rdgExibir"), opcoesExibir, s("opcoesExibir"), recruitment::escolhasExibicao(s("T")));
    rgCV = grupoOpcoes(s("rgCV"), opcoesCV, s("opcoesCV"), recruitment::escolhasExibicao(s("CV")));
    raiz->addWidget(rdgExibir);
    raiz->addWidget(rgCV);

    lblSomenteCandidatos =
        ui::rotulo(this, s("São exibidos apenas os candidatos que possuem CPF e E-mail cadastrados"), s("lblSomenteCandidatos"));
    lblValidadeLink = ui::rotulo(this,
                                 s("Cada link de atualização de Curriculum Vitae é Válido por 7 dias, após isso é "
                                   "necessário gerar outro envio nesta tela"),
                                 s("lblValidadeLink"));
    lblValidadeLink->setWordWrap(true);
    raiz->addWidget(lblSomenteCandidatos);
    raiz->addWidget(lblValidadeLink);

    lblTotal = ui::rotulo(this, s("Total listados: 0    "), s("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raiz->addWidget(lblTotal);

    dbgColaboradores = new ui::DBGrid(this);
    dbgColaboradores->setObjectName(s("dbgColaboradores"));
    dbgColaboradores->setDataSource(dtsC);
    dbgColaboradores->setReadOnly(true);
    dbgColaboradores->setDeleteKeyEnabled(false);
    dbgColaboradores->setSortOnTitleClick(false);
    dbgColaboradores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dbgColaboradores->setToolTip(s("Utilize o clique simples para selecionar"));
    dbgColaboradores->setColumns({{s("icalcSelecionado"), s("Selecionado?"), 95},
                                  {s("Col"), s("Colaborador"), 90},
                                  {s("calcTemCV"), s("C.V. Cadastrado?"), 120},
                                  {s("Nome"), s("Nome"), 280},
                                  {s("calcUltimoEnvio"), s("Último e-mail Enviado"), 150},
                                  {s("calcQtdEnvio"), s("Qtd. E-mail Enviado"), 135}});
    raiz->addWidget(dbgColaboradores, 1);

    auto* linhaProgresso = new QHBoxLayout;
    lblProgresso = ui::rotulo(this, QString(), s("lblProgresso"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(s("pbProgresso"));
    linhaProgresso->addWidget(lblProgresso);
    linhaProgresso->addWidget(pbProgresso, 1);
    raiz->addLayout(linhaProgresso);
    // Hides the label and the bar until the first call of progresso; both must exist by now.
    fimProgresso();

    actSelecionarTodos = ui::makeAction(this, s("actSelecionarTodos"), s("&Selecionar Todos"), QString(),
                                        access::Tag::Nenhuma);
    actRemoverSelecaoTodos = ui::makeAction(this, s("actRemoverSelecaoTodos"), s("&Remover Seleção"), QString(),
                                            access::Tag::Nenhuma);
    actSolicitarAtualizacao = ui::makeAction(
        this, s("actSolicitarAtualizacao"), s("Solicitar &Atualização"),
        s("Solicitar Atualizao\nSerá enviado um e-mail solicitando a atualização do Curriculum Vitae. "),
        access::Tag::Outra);
    actSolicitarCadastro = ui::makeAction(
        this, s("actSolicitarCadastro"), s("Solicitar &Cadastro"),
        s("Solicitar Cadastro\nSerá enviado um e-mail solicitando o cadastro do Curriculum Vitae. "), access::Tag::Outra);
    Button1 = ui::botao(this, s("&Fechar"), s("Button1"));
    auto* btnSelecionar = ui::botao(this, actSelecionarTodos, s("btnSelecionarTodos"));
    auto* btnRemover = ui::botao(this, actRemoverSelecaoTodos, s("btnRemoverSelecaoTodos"));
    auto* btnAtualizacao = ui::botao(this, actSolicitarAtualizacao, s("btnSolicitarAtualizacao"));
    auto* btnCadastro = ui::botao(this, actSolicitarCadastro, s("btnSolicitarCadastro"));
    // In a dialog push buttons are auto-default, so Enter in the grid could press one of them.
    for (QPushButton* b : {btnSelecionar, btnRemover, btnAtualizacao, btnCadastro, Button1}) b->setAutoDefault(false);
    raiz->addLayout(ui::linhaBotoes({btnSelecionar, btnRemover}, {btnAtualizacao, btnCadastro, Button1}));

    ui::aoAcionar(actSelecionarTodos, [this] { MarcaTodos(true); });
    ui::aoAcionar(actRemoverSelecaoTodos, [this] { MarcaTodos(false); });
    ui::aoAcionar(actSolicitarAtualizacao, [this] { actSolicitarAtualizacaoExecute(); });
    ui::aoAcionar(actSolicitarCadastro, [this] { actSolicitarCadastroExecute(); });
    ui::fechaAoClicar(Button1, this);
    // The clicked index is ignored: the module toggles the dataset's current row.
    ui::aoClicarItem(dbgColaboradores, access::Tag::Nenhuma, [this](const QModelIndex&) { alternaSelecao(); });
    // The two request buttons depend on the current row, so they are set again at each move.
    connect(cdsC, &ClientDataSet::scrolled, this, [this] { atualizaAcoes(); });

    // The edition's layout: the recruitment edition lists candidates only.
    rdgExibir->setVisible(!cv);
    lblValidadeLink->setVisible(!cv);
    rgCV->setVisible(cv);
    lblSomenteCandidatos->setVisible(cv);
    if (cv) {
        // The columns are changed in a local copy, so hiding one takes effect only when the whole
        // list is set back.
        QList<ui::GridColumn> colunas = dbgColaboradores->columns();
        for (ui::GridColumn& c : colunas)
            if (c.fieldName == s("Col")) c.visible = false;
        dbgColaboradores->setColumns(colunas);
    }

    // The predicate asks for exibicao() each time it runs, so a new choice needs only a new
    // filtering, not a new predicate. It has to be in place before aplicaExibicao turns the filter
    // on.
    cdsC->setFilterPredicate([this](ClientDataSet& ds) {
        return recruitment::exibeNaEscolha(edicao_, exibicao(), ds.fieldByName(s("Col")).asBoolean(),
                                           ds.fieldByName(s("calcTemCV")).asBoolean());
    });
    atualizaAcoes();
}

TfrmColaboradoresAtualizaoPreenchimentoCV::~TfrmColaboradoresAtualizaoPreenchimentoCV() = default;

// Loads the list at the first show only. Spontaneous events come from the window system, such as a
// restore after minimising, and do not count. The flag is set before loading, so a further show
// event during the read cannot start a second one.
void TfrmColaboradoresAtualizaoPreenchimentoCV::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (event->spontaneous() || aberta_) return;
    aberta_ = true;
    AbreListas();
}

// checkedId() is -1 when nothing is checked; that counts as choice 0, the first item.
int TfrmColaboradoresAtualizaoPreenchimentoCV::exibicao() const {
    const QButtonGroup* g = edicao_ == s("CV") ? opcoesCV : opcoesExibir;
    return std::max(0, g->checkedId());
}

// An index without a button leaves the choice as it was, but the filter is still applied again.
void TfrmColaboradoresAtualizaoPreenchimentoCV::setExibicao(int escolha) {
    QButtonGroup* g = edicao_ == s("CV") ? opcoesCV : opcoesExibir;
    if (QAbstractButton* b = g->button(escolha)) b->setChecked(true);
    aplicaExibicao();
}

// The module refills the list unfiltered, so the filter has to follow every fill.
void TfrmColaboradoresAtualizaoPreenchimentoCV::preencheLista() {
    dm_->preenche();
    aplicaExibicao();
}

// The fill runs even after a failed read: the module has then been cleared, so rows of an earlier
// read do not stay in the grid. The two steps are guarded separately, and the result is true only
// if both worked.
bool TfrmColaboradoresAtualizaoPreenchimentoCV::AbreListas() {
    const bool lido = ui::executa([this] { dm_->le(); }, ui::Ampulheta::Sim);
    // No list rather than a list that claims nobody has a web CV.
    if (!lido) dm_->limpa();
    const bool listado = ui::executa([this] { preencheLista(); }, ui::Ampulheta::Sim);
    return lido && listado;
}

void TfrmColaboradoresAtualizaoPreenchimentoCV::atualizaFiguras() {
    // The figures follow the "T" list's choice; edition "CV" has none and counts as "Todos".
    dm_->atualizaFiguras(edicao_ == s("CV") ? 0 : exibicao());
}

// The order matters. The current key is noted first, because switching the filter may move to
// another row. The module gives figures only to the rows shown, so the filter is off while they
// are written; otherwise rows hidden by the old choice would appear with old figures. Controls
// stay disabled meanwhile, so the grid does not follow the steps between.
void TfrmColaboradoresAtualizaoPreenchimentoCV::aplicaExibicao() {
    const QVariant atual = cdsC->isEmpty() ? QVariant() : cdsC->fieldByName(s("ColaboradorID")).value();
    cdsC->disableControls();
    cdsC->setFiltered(false);
    atualizaFiguras();
    cdsC->setFiltered(true);
    // If the new choice hides the person who was current, locate fails and the first row is taken.
    if (atual.isNull() || !cdsC->locate(s("ColaboradorID"), atual)) cdsC->first();
    cdsC->enableControls();
    atualizaTotal();
    atualizaAcoes();
}

void TfrmColaboradoresAtualizaoPreenchimentoCV::atualizaTotal() {
    lblTotal->setText(s("Total listados: %1    ").arg(cdsC->recordCount()));
}

// The update and the registration buttons are never enabled together: the current row decides, not
// the selection. With the current row on someone with a CV and three others selected without one,
// only the update is offered, and the request itself sorts out whom it applies to. Without rows no
// field is read and all four actions are off.
void TfrmColaboradoresAtualizaoPreenchimentoCV::atualizaAcoes() {
    const bool linhas = cdsC->active() && !cdsC->isEmpty();
    const bool temCV = linhas && cdsC->fieldByName(s("calcTemCV")).asBoolean();
    actSelecionarTodos->setEnabled(linhas);
    actRemoverSelecaoTodos->setEnabled(linhas);
    actSolicitarAtualizacao->setEnabled(linhas && temCV);
    actSolicitarCadastro->setEnabled(linhas && !temCV);
}

void TfrmColaboradoresAtualizaoPreenchimentoCV::alternaSelecao() { dm_->alterna(); }

QList<int> TfrmColaboradoresAtualizaoPreenchimentoCV::selecionados() { return dm_->selecionados(); }

int TfrmColaboradoresAtualizaoPreenchimentoCV::ContaSelecionados() { return int(selecionados().size()); }

// Only rows that pass the filter are marked or cleared; a hidden row keeps its mark.
void TfrmColaboradoresAtualizaoPreenchimentoCV::MarcaTodos(bool marca) {
    if (!cdsC->active() || cdsC->isEmpty()) return;
    dm_->marcaVisiveis(marca);
    atualizaAcoes();
}

// Called from inside the synchronous work, so it runs the event loop itself to get the bar
// painted. User input is left out, so no click can start a second request or close the window
// midway.
void TfrmColaboradoresAtualizaoPreenchimentoCV::progresso(const QString& texto, int feitos, int total) {
    lblProgresso->setText(texto);
    lblProgresso->setVisible(true);
    pbProgresso->setVisible(true);
    // The maximum goes first because QProgressBar ignores a value outside its range: after a phase
    // of 3, the value 10 of 50 would be lost. It is at least 1, since a range of 0 to 0 shows the
    // endless busy animation.
    pbProgresso->setMaximum(std::max(total, 1));
    pbProgresso->setValue(feitos);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmColaboradoresAtualizaoPreenchimentoCV::fimProgresso() {
    lblProgresso->setVisible(false);
    pbProgresso->setVisible(false);
    pbProgresso->setValue(0);
}

// Checks the selection, asks for confirmation, gathers the web user ids and flags them all in one
// call. The list is not read again afterwards.
void TfrmColaboradoresAtualizaoPreenchimentoCV::actSolicitarAtualizacaoExecute() {
    const QList<int> marcados = selecionados();
    if (marcados.isEmpty()) {
        ui::messages().show(s("Atenção"), s(kNenhumSelecionado), ui::Icon::Information);
        return;
    }
    if (!ui::confirm(s("Será enviado um e-mail para todos os selecionados solicitando a atualização do Curriculum "
                       "Vitae.\r\rTem certeza que deseja confirmar?\r\rCada link enviado tem validade de 7 dias.")))
        return;
    // Only the selected people who have a web CV; the others are passed over.
    QList<int> usuarios;
    // webDe gives null for a person without a web user. With five selected, two of them without
    // one, three ids are sent and nothing is said about the other two.
    for (int id : marcados)
        if (const UsuarioWebCpf* w = dm_->webDe(id)) usuarios << w->idUsuario;
    if (usuarios.isEmpty()) {
        ui::messages().show(s("Atenção"), s("Nenhum dos selecionados possui Curriculum Vitae cadastrado."),
                            ui::Icon::Information);
        return;
    }
    bool ok = false;
    {
        ui::WaitCursor ampulheta;
        ok = ui::executaSemAviso([&] {
            // The server's date is used, so a wrong clock on this computer does not change the
            // validity. A request made on the 10th expires on the 17th, as the confirmation
            // promised.
            const QDate expiracao = talvane::dataHoraServidor(sessao_).date().addDays(7);
            recruitment::BancoWeb banco(sessao_);
            progresso(s("Enviando solicitações..."), 0, int(usuarios.size()));
            recruitment::solicitaAtualizacao(banco, usuarios, sessao_.EmpresaID, recruitment::tipoSistema(edicao_),
                                             expiracao, [this](int feitos, int total) {
                                                 progresso(s("Enviando solicitações: %1 de %2").arg(feitos).arg(total),
                                                           feitos, total);
                                             });
        });
        // Stands after the guarded call, so the bar also goes away when the work failed; the block
        // then ends the wait cursor before a message box opens.
        fimProgresso();
    }
    if (ok)
        ui::messages().show(s("Atenção"),
                            s("Solicitação realizada com sucesso.\r\rPedimos que aguarde o envio de todos os e-mails."),
                            ui::Icon::Information);
    else
        ui::messages().show(s("Atenção"), s("Ocorreu um erro, tente novamente."), ui::Icon::Information);
}

// Shared by all windows of this class. At 500 ms, a list of 40 rows waits about 20 seconds before
// any account is written.
int TfrmColaboradoresAtualizaoPreenchimentoCV::pausaPorLinhaMs = 500;

// Sorts the selected people into those with a web CV and those to get an account, and gives up
// before any writing if an e-mail is too long or no account remains. Otherwise it walks the list
// with pauses, creates the accounts in one call, reads everything again and reports.
void TfrmColaboradoresAtualizaoPreenchimentoCV::actSolicitarCadastroExecute() {
    const QList<int> marcados = selecionados();
    if (marcados.isEmpty()) {
        ui::messages().show(s("Atenção"), s(kNenhumSelecionado), ui::Icon::Information);
        return;
    }
    if (!ui::confirm(s("Será criado uma conta automáticamente e enviado um e-mail para todos os selecionados "
                       "solicitando a atualização dos dados do Curriculum Vitae.\r\rTem certeza que deseja confirmar?")))
        return;

    // People who already have a web CV get no second account; they are named.
    QStringList jaPossuem, emailsLongos;
    QList<recruitment::NovaConta> contas;
    for (int id : marcados) {
        const PessoaSolicitacao& p = dm_->pessoa(id);
        if (dm_->webDe(id)) {
            jaPossuem << p.Nome;
            continue;
        }
        const recruitment::NovaConta conta = recruitment::contaDe(p);
        // The account is added to contas even with a long e-mail, but one such entry ends the
        // method below before contas is used.
        if (recruitment::emailLongo(conta)) emailsLongos << p.Nome + s(" (") + conta.email + s(")");
        contas << conta;
    }
    // All or nothing: one long e-mail among ten selected people means that none of the ten gets an
    // account.
    if (!emailsLongos.isEmpty()) {
        ui::messages().show(s("Atenção"),
                            s("O e-mail destes selecionados tem mais de %1 caracteres, o máximo do cadastro de "
                              "Curriculum Vitae:\r\r")
                                    .arg(recruitment::kTamanhoEmailWeb) +
                                emailsLongos.join(s("\r")) + s("\r\rNenhuma conta foi criada."),
                            ui::Icon::Information);
        return;
    }
    // Captures the names by reference, so a later call includes those that criaContas adds to
    // them.
    const auto listaJaPossuem = [&jaPossuem] {
        return s("\r\rJá possuem Curriculum Vitae cadastrado, nenhuma conta foi criada para:\r") + jaPossuem.join(s("\r"));
    };
    // Every selected person went to one list or the other, so with no accounts jaPossuem has at
    // least one name.
    if (contas.isEmpty()) {
        ui::messages().show(s("Atenção"), s("Nenhuma conta foi criada.") + listaJaPossuem(), ui::Icon::Information);
        return;
    }

    // Noted now because AbreListas rebuilds the list and with it the current row.
    const QVariant atual = cdsC->isEmpty() ? QVariant() : cdsC->fieldByName(s("ColaboradorID")).value();
    // Declared outside the guarded block, since the messages after it need the result.
    recruitment::ResultadoContas r;
    bool ok = false;
    {
        ui::WaitCursor ampulheta;
        ok = ui::executaSemAviso([&] {
            const QDate expiracao = talvane::dataHoraServidor(sessao_).date().addDays(7);
            // The walk over the list: a pause after every listed row.
            const int listadas = cdsC->recordCount();
            // Each turn waits in a local event loop that the timer ends, so the window keeps
            // painting while user input stays out. The text counts from 1 and the bar from 0: with
            // three rows it reads "1 de 3" at value 0 and "3 de 3" at value 2.
            for (int i = 0; i < listadas; ++i) {
                progresso(s("Preparando contas: %1 de %2").arg(i + 1).arg(listadas), i, listadas);
                QEventLoop espera;
                QTimer::singleShot(pausaPorLinhaMs, &espera, &QEventLoop::quit);
                espera.exec(QEventLoop::ExcludeUserInputEvents);
            }
            recruitment::BancoWeb banco(sessao_);
            progresso(s("Criando contas..."), 0, int(contas.size()));
            r = recruitment::criaContas(banco, contas, sessao_.EmpresaID, edicao_, expiracao,
                                        [this](int feitos, int total) {
                                            progresso(s("Criando contas: %1 de %2").arg(feitos).arg(total), feitos, total);
                                        });
        });
        fimProgresso();
    }
    // The list, the CPFs and the web users again, with the display choice.
    const bool lido = AbreListas();
    // After a failed read the list is empty and there is no row to return to.
    if (lido && !atual.isNull()) {
        cdsC->locate(s("ColaboradorID"), atual);
        atualizaAcoes();
    }
    if (!ok) {
        // The accounts are written together: a failure leaves none of them.
        ui::messages().show(s("Atenção"),
                            s("Ocorreu um erro no momento de criar as contas:\r\rSucesso em criar: 0 nova(s) conta(s)\r"
                              "Faltou criar %1 conta(s).\r\rTente Novamente")
                                .arg(contas.size()),
                            ui::Icon::Information);
        return;
    }
    // criaContas can also report people as already registered, although the list read earlier
    // showed no web user for them.
    jaPossuem << r.jaPossuem;
    // The work can succeed without creating any account, which must not be announced as a success.
    if (r.criadas.isEmpty()) {
        ui::messages().show(s("Atenção"), s("Nenhuma conta foi criada.") + listaJaPossuem(), ui::Icon::Information);
        return;
    }
    QString texto = s("Processo realizado com sucesso.\r\rPedimos que aguarde o envio de todos os e-mails.");
    if (!jaPossuem.isEmpty()) texto += listaJaPossuem();
    ui::messages().show(s("Atenção"), texto, ui::Icon::Information);
}

} // namespace talvane

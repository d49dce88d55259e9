/*
 * Shows and edits one payroll record: its lines, the totals computed from them, the dismissal flag
 * and the dismissal costs. The constructor creates the record or opens a stored one through the
 * data module, whose header dataset feeds the input fields directly and the labels by way of
 * mostraCabecalho(). Changes to the lines are followed by a recomputation in the module and a
 * redraw of the labels. Save and Cancel set podeFechar once their work has succeeded; other ways
 * of closing are refused until then, unless the user has no Save command.
 */
#include "payroll/folha/ufrmFolhaPagamento.h"

#include "core/access/controle.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/format/brformat.h"
#include "core/ui/utils_report.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "payroll/folha/mensagensFolha.h"
#include "payroll/folha/ufrmFolhaPagamentoCodigos.h"
#include "payroll/folha/ufrmFolhaPagamentoLivre.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;

namespace {
// One column of the totals row: its caption and the header field it shows. `dinheiro` picks the
// money format; without it the value appears as a plain number with two decimals. The caption has
// accents and is read as UTF-8, while the field name is plain ASCII.
struct Total {
    const char* rotulo;
    const char* campo;
    bool dinheiro;
};
// The order here is the order on screen and also that of valores_: the constructor appends one
// label per entry, and mostraCabecalho() fills the labels by position. Both loops must go on
// walking this same table.
const Total kTotais[] = {
    {"Salário Base", "SalarioBase", true},      {"Total Vencimentos", "TotalVencimento", true},
    {"Total Descontos", "TotalDesconto", true}, {"Valor Líquido", "SalarioLiquido", true},
    {"Sal. Contr. INSS", "BaseINSS", true},     {"Base Calc. FGTS", "BaseFGTS", true},
    {"FGTS do Mês", "FGTS", true},              {"Base Calc. IRRF", "BaseIRRF", true},
    {"Faixa IRRF", "FaixaIRRF", false},
};
} // namespace

// A FolhaPagamentoID of 0 creates a record for ColaboradorID in MesReferencia; with another id
// that record is opened and ColaboradorID is not used. A constructor has no result to return, so
// the outcome is kept in criado_ for the caller to check before showing the window.
TfrmFolhaPagamento::TfrmFolhaPagamento(Sessao& sessao, QWidget* AOwner, int FolhaPagamentoID, int ColaboradorID,
                                       const QDate& MesReferencia)
    : ui::TfrmBase(sessao, AOwner), dmRegistro(new TdmFolhaPagamentoRegistro(sessao, this)) {
    setObjectName(QStringLiteral("frmFolhaPagamento"));
    setWindowTitle(QStringLiteral("Configuração de Folha de Pagamento"));
    cdsFP = dmRegistro->cdsFP;
    cdsFPD = dmRegistro->cdsFPD;
    dtsFP = new DataSource(cdsFP, this);
    dtsFPD = new DataSource(cdsFPD, this);
    // A notice closes the loading window first: it stays on top and would hide the box.
    dmRegistro->avisar = [](const payroll::AvisoFolha& aviso) {
        ::FechaCarregando();
        payroll::mostraAvisoFolha(aviso);
    };

    // The tag on each action says what kind of right it needs: including, deleting, saving or
    // cancelling. It matters beyond the button, since fechavel() asks whether Save is withheld
    // from the user.
    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("Lançamento Cadastrado"),
                             QStringLiteral("Adicionar lançamento do cadastro de itens"), access::Tag::Inclui);
    actNovoLivre = ui::makeAction(this, QStringLiteral("actNovoLivre"), QStringLiteral("Novo Lançamento Livre"),
                                  QStringLiteral("Adicionar lançamento livre"), access::Tag::Inclui);
    dsExcluir = ui::makeAction(this, QStringLiteral("dsExcluir"), QStringLiteral("&Excluir Lançamento Selecionado"),
                               QStringLiteral("Excluir o lançamento selecionado"), access::Tag::ExcluiImportaExporta);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"),
                               QStringLiteral("Salvar a folha de pagamento"), access::Tag::Salva);
    actCancelar = ui::makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancelar"), access::Tag::Cancela);
    ui::aoAcionar(actNovo, [this] { NovoLancamento(); });
    ui::aoAcionar(actNovoLivre, [this] { NovoLancamentoLivre(); });
    ui::aoAcionar(dsExcluir, [this] { ExcluirLancamento(); });
    ui::aoAcionar(actSalvar, [this] { Salvar(); });
    ui::aoAcionar(actCancelar, [this] { Cancelar(); });

    auto* titulo = new QLabel(QStringLiteral("DEMONSTRATIVO DE PAGAMENTO DE SALÁRIO"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 3);
    titulo->setFont(ft);
    titulo->setAlignment(Qt::AlignCenter);

    auto* gbDados = ui::grupo(this, QString(), QStringLiteral("gbDados"));
    auto* gd = new QGridLayout(gbDados);
    lblNome = ui::rotulo(gbDados, QString(), QStringLiteral("lblNome"));
    lblCargo = ui::rotulo(gbDados, QString(), QStringLiteral("lblCargo"));
    lblReferencia = ui::rotulo(gbDados, QString(), QStringLiteral("lblReferencia"));
    lblAdmissao = ui::rotulo(gbDados, QString(), QStringLiteral("lblAdmissao"));
    QFont fb = lblNome->font();
    fb.setBold(true);
    for (QLabel* l : {lblNome, lblCargo, lblReferencia, lblAdmissao}) l->setFont(fb);
    gd->addWidget(new QLabel(QStringLiteral("Colaborador"), gbDados), 0, 0);
    gd->addWidget(lblNome, 1, 0);
    gd->addWidget(new QLabel(QStringLiteral("Cargo"), gbDados), 0, 1);
    gd->addWidget(lblCargo, 1, 1);
    gd->addWidget(new QLabel(QStringLiteral("Referência"), gbDados), 0, 2);
    gd->addWidget(lblReferencia, 1, 2);
    gd->addWidget(new QLabel(QStringLiteral("Admissão"), gbDados), 0, 3);
    gd->addWidget(lblAdmissao, 1, 3);

    dbgLancamentos = new ui::DBGrid(this);
    dbgLancamentos->setObjectName(QStringLiteral("dbgLancamentos"));
    dbgLancamentos->setReadOnly(true);
    dbgLancamentos->setDeleteKeyEnabled(false);
    dbgLancamentos->setDataSource(dtsFPD);

    auto* gbTotais = ui::grupo(this, QString(), QStringLiteral("gbTotais"));
    auto* gt = new QGridLayout(gbTotais);
    int i = 0;
    for (const Total& t : kTotais) {
        auto* r = new QLabel(QString::fromUtf8(t.rotulo), gbTotais);
        // The object name is built from the field name, so BaseINSS gives lblBaseINSS. The cost
        // fields below follow the same pattern with "edt", as in edtMultaFGTS.
        auto* v = ui::rotulo(gbTotais, QString(), QStringLiteral("lbl") + QString::fromLatin1(t.campo));
        v->setFont(fb);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gt->addWidget(r, 0, i);
        gt->addWidget(v, 1, i);
        valores_ << v;
        ++i;
    }

    dbckDemissao = ui::campoCheck(this, QStringLiteral("Demissão"), QStringLiteral("dbckDemissao"), dtsFP,
                                  QStringLiteral("Demissao"));
    // The box is bound to the header field; the click handler only has to show or hide the cost
    // panel.
    ui::aoMarcar(dbckDemissao, access::Tag::Nenhuma, [this](bool) { dbckDemissaoClick(); });

    pnlDemissao = ui::grupo(this, QStringLiteral(" Custos da Rescisão "), QStringLiteral("pnlDemissao"));
    auto* gdem = new QGridLayout(pnlDemissao);
    const struct {
        const char* rotulo;
        const char* campo;
    } custos[] = {{"Aviso Prévio", "AvisoPrevio"},
                  {"Multa FGTS", "MultaFGTS"},
                  {"Férias Proporcional", "FeriasProporcional"},
                  {"Décimo Terceiro Proporcional", "DecimoTerceiroProporcional"},
                  {"Multa", "Multa"},
                  {"Outros Encargos", "OutrosEncargos"}};
    int k = 0;
    for (const auto& c : custos) {
        gdem->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pnlDemissao), 0, k);
        gdem->addWidget(ui::campoNumero(pnlDemissao, QStringLiteral("edt") + QString::fromLatin1(c.campo), dtsFP,
                                        QString::fromLatin1(c.campo)),
                        1, k);
        ++k;
    }
    gdem->addWidget(new QLabel(QStringLiteral("Descrição"), pnlDemissao), 2, 0);
    // The memo spans 6 columns because there are six costs in the table above; another cost needs
    // a wider span.
    gdem->addWidget(ui::campoMemo(pnlDemissao, QStringLiteral("edtDescricao"), dtsFP, QStringLiteral("Descricao"), 50),
                    3, 0, 1, 6);

    QHBoxLayout* botoes = ui::linhaBotoes(
        {ui::botao(this, actNovo, QStringLiteral("btnNovo")), ui::botao(this, actNovoLivre, QStringLiteral("btnNovoLivre")),
         ui::botao(this, dsExcluir, QStringLiteral("btnExcluir"))},
        {ui::botao(this, actSalvar, QStringLiteral("btnSalvar")), ui::botao(this, actCancelar, QStringLiteral("btnCancelar"))});

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(gbDados);
    v->addWidget(dbgLancamentos, 1);
    v->addWidget(gbTotais);
    v->addWidget(dbckDemissao);
    v->addWidget(pnlDemissao);
    v->addLayout(botoes);

    // The labels are not bound to the dataset as the input fields are, so they have to be
    // rewritten whenever the header record changes.
    connect(cdsFP, &ClientDataSet::recordChanged, this, [this] { mostraCabecalho(); });

    // The user may write here unless the group gives this window consultation
    // only, or, without a level of its own, the window it was opened from is
    // consulted only: then no record is created, since creating one writes it.
    const access::DireitoItem* nivel = sessao.direitos.janela(objectName());
    const bool escreve = nivel ? nivel->NivelAcesso != 1 : access::podeEscrever(AOwner);
    // Only creating is refused. A user without the right to write can still open a stored record.
    if (FolhaPagamentoID == 0 && !escreve) {
        ui::showWarning(QStringLiteral("Você não tem permissão para incluir pagamentos na folha."));
    } else {
        // An error ends in the guard and gives false, and the rest of the constructor still runs.
        // The code below must therefore cope with a record that was never loaded, which is why it
        // tests the fields it looks up.
        criado_ = ui::executa(
            [&] {
                if (FolhaPagamentoID == 0) {
                    dmRegistro->cria(ColaboradorID, MesReferencia);
                } else {
                    dmRegistro->carrega(FolhaPagamentoID, MesReferencia);
                }
            },
            ui::Ampulheta::Sim);
    }
    dbgLancamentos->setColumns({{QStringLiteral("Codigo"), QStringLiteral("Código"), 70},
                                {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 330},
                                {QStringLiteral("calcReferencia"), QStringLiteral("Referência"), 100},
                                {QStringLiteral("Vencimento"), QStringLiteral("Vencimentos"), 120},
                                {QStringLiteral("Desconto"), QStringLiteral("Descontos"), 120}});
    for (const char* f : {"Vencimento", "Desconto"})
        if (Field* campo = cdsFPD->findField(QString::fromLatin1(f))) campo->displayFormat = QStringLiteral("R$ ###,##0.00");
    // Shows at least two decimals and up to six: 220 gets two, 0.1234 keeps its four.
    if (Field* campo = cdsFPD->findField(QStringLiteral("calcReferencia"))) campo->displayFormat = QStringLiteral("###,##0.00####");
    mostraCabecalho();
    resize(1000, 655);
    // Comes after the resize above because it sets the height again, according to the dismissal
    // flag of the record just loaded.
    dbckDemissaoClick();
}

TfrmFolhaPagamento::~TfrmFolhaPagamento() {
    // The module goes first among the children: unbind the widgets from its datasets now.
    dtsFP->setDataSet(nullptr);
    dtsFPD->setDataSet(nullptr);
}

// Rewrites the labels from the current header record. The lookup gives null both without a record
// and for an unknown field, and the label is then emptied, so no figure of an earlier state stays
// on screen. The month text comes from the module, which can supply it without a header.
void TfrmFolhaPagamento::mostraCabecalho() {
    const bool temLinha = cdsFP->active() && !cdsFP->isEmpty();
    auto campo = [this, temLinha](const char* nome) -> Field* {
        return temLinha ? cdsFP->findField(QString::fromLatin1(nome)) : nullptr;
    };
    // QLabel otherwise guesses whether its text is markup; a name has to appear exactly as it is
    // stored.
    lblNome->setTextFormat(Qt::PlainText);
    lblNome->setText(campo("Nome") ? campo("Nome")->asString() : QString());
    lblCargo->setText(campo("Titulo") ? campo("Titulo")->asString() : QString());
    lblReferencia->setText(dmRegistro->referenciaTexto());
    lblAdmissao->setText(campo("DataAdmissao") ? fmt::date(campo("DataAdmissao")->asDate()) : QString());
    int i = 0;
    for (const Total& t : kTotais) {
        Field* f = campo(t.campo);
        // FaixaIRRF is the one entry that takes the plain number branch; the others are shown as
        // money.
        valores_[i++]->setText(!f ? QString()
                               : t.dinheiro ? fmt::money(f->asFloat())
                                            : fmt::number(f->asFloat(), 2));
    }
}

// Ticks the dismissal flag from code. The dataset must be in edit state before a field is
// assigned, and the panel is updated by a direct call, so it doesn't depend on the check box
// reporting a click.
void TfrmFolhaPagamento::marcaDemissao() {
    cdsFP->edit();
    cdsFP->fieldByName(QStringLiteral("Demissao")).setAsBoolean(true);
    dbckDemissaoClick();
}

// Decides by the header field and not by the check box, so it can be called at other times than a
// click, as the constructor, marcaDemissao() and changeEvent() do. With the flag set the panel
// shows and the window is 755 high; without it, or without a record, the panel is hidden and the
// height is 655. The width is kept.
void TfrmFolhaPagamento::dbckDemissaoClick() {
    const bool demissao = cdsFP->active() && !cdsFP->isEmpty() && (*cdsFP)[QStringLiteral("Demissao")].asBoolean();
    pnlDemissao->setVisible(demissao);
    // (Fitted to the screen as it grows: core/ui/tamanhojanela.h.)
    resize(width(), demissao ? 755 : 655);
}

void TfrmFolhaPagamento::changeEvent(QEvent* event) {
    ui::TfrmBase::changeEvent(event);
    // Qt sends this event both when the window becomes active and when it stops being so; the
    // second test keeps only the first case. The panel and the height are thus set again on return
    // from another window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) dbckDemissaoClick();
}

void TfrmFolhaPagamento::calcularFolhaComIRRF() {
    // A refusal was told by the module (its notice closes the loading window);
    // any other error reaches the command's guard after the scope closed it.
    // Either way the figures shown stay.
    {
        Carregando carregando;
        dmRegistro->calcularFolhaComIRRF();
    }
    // An exception from the module leaves the method before this line, so the labels are redrawn
    // only after a recomputation that worked.
    mostraCabecalho();
}

void TfrmFolhaPagamento::Salvar() {
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja salvar?"))) return;
    if (ui::executa([this] { dmRegistro->salva(); }, ui::Ampulheta::Sim)) {
        // Set only once salva() has gone through, and before accept(), so that the closing checks
        // already let the window go. After an error the window stays open with what the user
        // typed.
        podeFechar = true;
        accept();
    }
}

// The question is asked only for a record not yet validated, because cancelling deletes that one.
// A validated record loses nothing by it, so the window closes at once.
void TfrmFolhaPagamento::Cancelar() {
    if (!dmRegistro->validado() && !ui::confirm(QStringLiteral("Tem certeza que deseja cancelar?"))) return;
    if (ui::executa([this] { dmRegistro->cancela(); })) {
        podeFechar = true;
        // Calls the base class directly: the check in this class's own reject() has nothing left
        // to decide here.
        QDialog::reject();
    }
}

// Deletes the current line after asking, with its description in the question. Unlike the two
// methods that add lines, it doesn't call calcularFolhaComIRRF(), since the module recomputes as
// part of the deletion.
void TfrmFolhaPagamento::ExcluirLancamento() {
    if (!cdsFPD->active() || cdsFPD->isEmpty()) return;
    const QString descricao = (*cdsFPD)[QStringLiteral("Descricao")].asString();
    if (!ui::confirm(QStringLiteral("Confirma exclusão do lançamento \"%1\"?").arg(descricao))) return;
    // Shown again also after a refusal or an error: the line may be gone already.
    ui::executa([this] { dmRegistro->excluiLinhaAtual(); }, ui::Ampulheta::Sim);
    mostraCabecalho();
}

// Opens the item catalogue for this record, then recomputes. The result of the modal window is not
// looked at, so the recomputation also runs when the user closed it without adding anything. An
// error there goes up to the guard around the command.
void TfrmFolhaPagamento::NovoLancamento() {
    auto f = std::make_unique<TfrmFolhaPagamentoCodigos>(sessao_, this, true, dmRegistro->vFolhaPagamentoID,
                                                         dmRegistro->vMesReferencia);
    ui::execModal(f.get());
    calcularFolhaComIRRF();
}

// Follows the same course as NovoLancamento(), with the window for a line that doesn't come from
// the catalogue.
void TfrmFolhaPagamento::NovoLancamentoLivre() {
    auto f = std::make_unique<TfrmFolhaPagamentoLivre>(sessao_, this, dmRegistro->vFolhaPagamentoID,
                                                       dmRegistro->vMesReferencia);
    ui::execModal(f.get());
    calcularFolhaComIRRF();
}

// The single rule behind closeEvent() and reject(); a further way of closing the window should ask
// here too.
bool TfrmFolhaPagamento::fechavel() const {
    // Without Save the user has nothing to close the window with: it closes as
    // any window, leaving the record as it is.
    return podeFechar || access::retido(actSalvar);
}

void TfrmFolhaPagamento::closeEvent(QCloseEvent* event) {
    if (!fechavel()) {
        // An ignored close event keeps the window open, so the title bar button can't leave a new
        // record neither saved nor cancelled.
        event->ignore();
        return;
    }
    ui::TfrmBase::closeEvent(event);
}

// Escape reaches a QDialog as a call to reject() and not first as a close event, so the same rule
// has to be applied here as well. When closing isn't allowed, the key simply does nothing.
void TfrmFolhaPagamento::reject() {
    if (fechavel()) QDialog::reject();
}

} // namespace talvane

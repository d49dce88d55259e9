/*
 * Shows and edits a company's notification settings in one dialog: four notices with a lead time
 * in days, two ranges of days since registration, and a list of e-mails for each. The controls are
 * bound through dtsConfig to the one data set of dm_, so saving works on that data set and does
 * not read the widgets. The constructor builds the controls and then loads the data; Salvar posts,
 * applies and closes the window. faixaPendente_ remembers a range bound typed but not yet put
 * through the ordering rule. closeEvent and done both end in fecha, which drops what was not saved
 * and closes the data set.
 */
#include "shell/ufrmEmpresaNotificacaoConfig.h"
#include "shell/dadosSessao.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/recusas.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/mudanca.h"
#include "shell/udmEmpresaNotificacaoConfig.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::WaitCursor;

TfrmEmpresaNotificacaoConfig::TfrmEmpresaNotificacaoConfig(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmEmpresaNotificacaoConfig"));
    setWindowTitle(QStringLiteral("Configuração de Notificações"));

    dm_ = new TdmEmpresaNotificacaoConfig(sessao_, this);
    // The window works directly on the module's data set, so a change dm_ makes, such as
    // ajustaFaixa, is made to the same row the controls edit.
    cdsConfig = dm_->cdsConfig;
    // A refused notice: its editor gets the focus.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        const QString& campo = r.campo;
        // Whole field names are compared, so Aniver and AniverCasa cannot be confused. A refusal
        // on CNHEmails matches avCNH and focuses its memo; one on Exp1De matches none of the four,
        // so only the message appears.
        for (const Aviso* a : {&avFerias, &avCNH, &avAniverCasa, &avAniver}) {
            if (campo == a->campo + QStringLiteral("DiasAntes")) a->edtDias->setFocus();
            else if (campo == a->campo + QStringLiteral("Emails")) a->mmoEmails->setFocus();
        }
    };
    // Must exist before montaTela, which passes dtsConfig to each bound control.
    dtsConfig = new DataSource(cdsConfig, this);
    dtsConfig->setObjectName(QStringLiteral("dtsConfig"));

    montaTela();
    // Comes last, when the controls are already bound and can show the loaded row, and when
    // aoRecusar has editors to send the focus to.
    abre();
}

TfrmEmpresaNotificacaoConfig::~TfrmEmpresaNotificacaoConfig() {
    // A bound being typed ends its edit as the window's children go (it loses
    // the keyboard): the ordering rule would then run on members already gone.
    for (QLineEdit* e : {faixa1.edtDe, faixa1.edtAte, faixa2.edtDe, faixa2.edtAte})
        if (e) e->blockSignals(true);
}

// ---- layout ------------------------------------------------------------------------------------

TfrmEmpresaNotificacaoConfig::Aviso TfrmEmpresaNotificacaoConfig::montaAviso(const QString& campo,
                                                                           const QString& titulo,
                                                                           const QString& textoCheck,
                                                                           const QString& textoDias) {
    Aviso a;
    // campo is the root from which the field and object names are built: with CNH, the check box
    // binds to CNH, the number to CNHDiasAntes and the memo to CNHEmails. It is kept in the Aviso
    // because the refusal handler rebuilds the same names from it.
    a.campo = campo;
    a.grp = ui::grupo(this, titulo, QStringLiteral("grp") + campo);
    auto* l = new QVBoxLayout(a.grp);
    a.chk = ui::campoCheck(a.grp, textoCheck, QStringLiteral("chk") + campo, dtsConfig, campo);
    l->addWidget(a.chk);
    a.edtDias = ui::campoNumero(a.grp, QStringLiteral("edt") + campo + QStringLiteral("DiasAntes"), dtsConfig,
                                campo + QStringLiteral("DiasAntes"));
    a.edtDias->setMaximumWidth(50);
    l->addLayout(ui::linhaBotoes({ui::rotulo(a.grp, QStringLiteral("Receber notificações")), a.edtDias,
                                  ui::rotulo(a.grp, textoDias)},
                                 {}));
    l->addWidget(ui::rotulo(a.grp, QStringLiteral("Lista de e-mail destino:")));
    a.mmoEmails = ui::campoMemo(a.grp, QStringLiteral("mmo") + campo + QStringLiteral("Emails"), dtsConfig,
                                campo + QStringLiteral("Emails"));
    a.mmoEmails->setToolTip(QStringLiteral("Separe os e-mails por vírgula"));
    a.mmoEmails->setMinimumHeight(50);
    l->addWidget(a.mmoEmails);
    l->addWidget(ui::rotulo(a.grp, QStringLiteral("(Separe os e-mails com vírgula)")));
    return a;
}

TfrmEmpresaNotificacaoConfig::Faixa TfrmEmpresaNotificacaoConfig::montaFaixa(int numero) {
    // The number picks the fields: 1 gives Exp1 for the check box, then Exp1De, Exp1Ate and
    // Exp1Emails.
    const QString exp = QStringLiteral("Exp%1").arg(numero);
    Faixa f;
    f.numero = numero;
    auto* pnl = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlExp%1").arg(numero));
    auto* l = new QVBoxLayout(pnl);
    l->setContentsMargins(0, 0, 0, 0);
    f.chk = ui::campoCheck(pnl, QStringLiteral("Receber Aviso de Vencimento de Experiência por e-mail"),
                           QStringLiteral("chk") + exp, dtsConfig, exp);
    l->addWidget(f.chk);
    f.edtDe = ui::campoNumero(pnl, QStringLiteral("edt") + exp + QStringLiteral("De"), dtsConfig, exp + QStringLiteral("De"));
    f.edtDe->setMaximumWidth(50);
    f.edtAte = ui::campoNumero(pnl, QStringLiteral("edt") + exp + QStringLiteral("Ate"), dtsConfig, exp + QStringLiteral("Ate"));
    f.edtAte->setMaximumWidth(50);
    l->addLayout(ui::linhaBotoes({ui::rotulo(pnl, QStringLiteral("quando atingira a faixa de")), f.edtDe,
                                  ui::rotulo(pnl, QStringLiteral("á")), f.edtAte,
                                  ui::rotulo(pnl, QStringLiteral("dias de registro."))},
                                 {}));
    l->addWidget(ui::rotulo(pnl, QStringLiteral("Lista de e-mail destino:")));
    f.mmoEmails = ui::campoMemo(pnl, QStringLiteral("mmo") + exp + QStringLiteral("Emails"), dtsConfig,
                                exp + QStringLiteral("Emails"));
    f.mmoEmails->setToolTip(QStringLiteral("Separe os e-mails por vírgula"));
    f.mmoEmails->setMinimumHeight(50);
    l->addWidget(f.mmoEmails);
    l->addWidget(ui::rotulo(pnl, QStringLiteral("(Separe os e-mails com vírgula)")));

    // The ordering rule runs once a bound is typed in full (typing 10 over 100
    // must not pass through 1 first).
    for (QLineEdit* e : {f.edtDe, f.edtAte}) {
        const QString campo = exp + (e == f.edtDe ? QStringLiteral("De") : QStringLiteral("Ate"));
        // textEdited fires for the user's typing but not for setText, so a value loaded from the
        // data set does not mark the bound as pending.
        connect(e, &QLineEdit::textEdited, this, [this, campo] { faixaPendente_ = campo; });
        ui::aoTerminarEdicao(e, [this, campo] {
            // Leaving a bound that was not typed in does nothing. The mark is cleared before the
            // rule runs, so a second end of edit for the same typing finds nothing pending.
            if (faixaPendente_ != campo) return;
            faixaPendente_.clear();
            AjustaFaixa(campo);
        });
    }
    return f;
}

void TfrmEmpresaNotificacaoConfig::montaTela() {
    // The first argument is a field name root, not a caption: changing it binds the controls to
    // other fields. The remaining texts are display only.
    avFerias = montaAviso(QStringLiteral("Ferias"), QStringLiteral("Férias:"),
                          QStringLiteral("Receber Aviso de Férias à vencer por e-mail"),
                          QStringLiteral("dias antes do vencimento"));
    avCNH = montaAviso(QStringLiteral("CNH"), QStringLiteral("CNH:"),
                       QStringLiteral("Receber Aviso de Vencimento de CNH à vencer por e-mail"),
                       QStringLiteral("dias antes do vencimento"));
    avAniverCasa = montaAviso(QStringLiteral("AniverCasa"), QStringLiteral("Aniversário de Casa:"),
                              QStringLiteral("Receber Aviso de Aniversário de casa por e-mail"),
                              QStringLiteral("dias antes do vencimento"));
    avAniver = montaAviso(QStringLiteral("Aniver"), QStringLiteral("Aniversário:"),
                          QStringLiteral("Receber Aviso de Anivesário de Nascimento por e-mail"),
                          QStringLiteral("dias antes do aniversário"));

    auto* grpExp = ui::grupo(this, QStringLiteral("Dias de Registro / Tempo de Casa:"), QStringLiteral("grpExp"));
    auto* le = new QHBoxLayout(grpExp);
    faixa1 = montaFaixa(1);
    faixa2 = montaFaixa(2);
    // Faixa keeps no pointer to its panel; the check box sits directly in the panel's layout, so
    // its parent is the panel. Wrapping the check box in another widget would break this.
    le->addWidget(faixa1.chk->parentWidget());
    le->addWidget(faixa2.chk->parentWidget());

    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"), QString(), access::Tag::Salva);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QString(),
                               access::Tag::Nenhuma);
    addAction(actSalvar);
    addAction(actFechar);
    ui::aoAcionar(actSalvar, [this] { Salvar(); });
    // "&Fechar" and the title bar's button leave without saving and without
    // asking: "&Salvar" is the one way to keep the settings.
    ui::fechaAoAcionar(actFechar, this);
    ui::fechaDescartando(this);
    btnSalvar = ui::botao(this, actSalvar, QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, actFechar, QStringLiteral("btnFechar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a number editor
    // would then press one of them, saving or closing the window in the middle of typing.
    btnSalvar->setAutoDefault(false);
    btnFechar->setAutoDefault(false);

    auto* grade = new QGridLayout;
    grade->addWidget(avFerias.grp, 0, 0);
    grade->addWidget(avCNH.grp, 0, 1);
    grade->addWidget(avAniverCasa.grp, 1, 0);
    grade->addWidget(avAniver.grp, 1, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grade);
    root->addWidget(grpExp);
    root->addLayout(ui::linhaBotoes({btnSalvar, btnFechar}));
    resize(760, 640);
}

// ---- opening -----------------------------------------------------------------------------------

void TfrmEmpresaNotificacaoConfig::CriaConfiguracaoPadrao(ClientDataSet& cds, int empresaID) {
    TdmEmpresaNotificacaoConfig::criaConfiguracaoPadrao(cds, empresaID);
}

void TfrmEmpresaNotificacaoConfig::abre() {
    // Returning here leaves the window built but its data set not opened by this method; fecha
    // copes with that by testing active() before it counts changes.
    if (!shell::temBancoCentral(sessao_)) return;
    ui::executa(
        [this] {
        const QString aviso = dm_->abre();
        if (!aviso.isEmpty()) ui::atencao(aviso);
        },
        ui::Ampulheta::Sim);
}

// ---- editing -----------------------------------------------------------------------------------

void TfrmEmpresaNotificacaoConfig::AjustaFaixa(const QString& campo) { dm_->ajustaFaixa(campo); }

bool TfrmEmpresaNotificacaoConfig::Salvar() {
    // The action can run while the keyboard is still in a bound's editor, before its edit has
    // ended. The ordering rule is therefore run here first, so that the row is posted with the
    // adjusted range.
    if (!faixaPendente_.isEmpty()) {
        const QString campo = faixaPendente_;
        faixaPendente_.clear();
        AjustaFaixa(campo);
    }
    const bool gravado = ui::executa([this] {
        if (!cdsConfig->isEditing()) return;
        // post has to come first: it turns the row being edited into a pending change, which is
        // what the apply sends. The refresh comes after the apply, when the change has left for
        // the database.
        cdsConfig->post();
        WaitCursor wait;
        cdsConfig->applyUpdatesOrAbort(0);
        cdsConfig->refresh();
    });
    // On failure the window stays open with its data set, so the user can correct the values.
    if (!gravado) return false;
    close();
    return true;
}

void TfrmEmpresaNotificacaoConfig::fecha() {
    // "&Fechar" leaves without saving; a row saved but not yet applied (a
    // failed apply) is dropped with it.
    if (cdsConfig->isEditing()) cdsConfig->cancel();
    // Runs after cancel, since the row still being edited is not yet a pending change: cancel
    // drops the typing, cancelUpdates drops what was already posted.
    if (cdsConfig->active() && cdsConfig->changeCount() > 0) cdsConfig->cancelUpdates();
    cdsConfig->close();
    // The connection is released only after the data set that uses it is closed.
    talvane::fechaConexao(sessao_);
}

void TfrmEmpresaNotificacaoConfig::closeEvent(QCloseEvent* event) {
    // For a visible dialog QDialog::closeEvent calls reject(), which reaches done() and so fecha a
    // second time. fecha must therefore stay harmless when repeated: on the second pass nothing is
    // being edited and the data set is no longer active.
    fecha();
    QDialog::closeEvent(event);
}

void TfrmEmpresaNotificacaoConfig::done(int result) {
    // Escape, accept() and reject() end the window without a close event.
    fecha();
    QDialog::done(result);
}

} // namespace talvane

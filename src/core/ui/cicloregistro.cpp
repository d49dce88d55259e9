#include "core/ui/cicloregistro.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QToolButton>

namespace talvane::ui {

using data::ClientDataSet;

namespace {

// Watches a grid's keys for the window's delete command.
class TeclaExclui : public QObject {
public:
    TeclaExclui(QObject* grade, QAction* excluir) : QObject(grade), excluir_(excluir) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        if (tecla->key() != Qt::Key_Delete || mods != Qt::NoModifier) return QObject::eventFilter(objeto, evento);
        if (excluir_ && excluir_->isVisible() && excluir_->isEnabled()) excluir_->trigger();
        return true;
    }

private:
    QPointer<QAction> excluir_;
};

} // namespace

CicloRegistro::CicloRegistro(ClientDataSet* dataSet, QWidget* janela) : ds_(dataSet), janela_(janela) {}

QWidget* CicloRegistro::criaComandos(QWidget* janela, const QString& nomeBarra, const QString& dicaNovo,
                                     const Comandos& acoes, const Botoes& botoes) {
    *acoes.novo = makeAction(janela, QStringLiteral("dsNovo"), QStringLiteral("&Novo"), dicaNovo, access::Tag::Inclui);
    *acoes.salvar = makeAction(janela, QStringLiteral("dsSalvar"), QStringLiteral("&Salvar"), QString(), access::Tag::Salva);
    if (acoes.cancelar)
        *acoes.cancelar = makeAction(janela, QStringLiteral("dsCancelar"), QStringLiteral("&Cancelar"), QString(),
                                     access::Tag::Cancela);
    *acoes.excluir = makeAction(janela, QStringLiteral("dsExcluir"), QStringLiteral("&Excluir"), QString(),
                                access::Tag::ExcluiImportaExporta);
    *acoes.fechar = makeAction(janela, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                               QStringLiteral("Fechar Formulário"), access::Tag::Nenhuma);
    auto* barra = new QWidget(janela);
    barra->setObjectName(nomeBarra);
    *botoes.novo = actionButton(*acoes.novo, QStringLiteral("spdNovo"), barra);
    *botoes.salvar = actionButton(*acoes.salvar, QStringLiteral("spdSalvar"), barra);
    QToolButton* cancelar = acoes.cancelar ? actionButton(*acoes.cancelar, QStringLiteral("spdCancelar"), barra) : nullptr;
    if (botoes.cancelar) *botoes.cancelar = cancelar;
    *botoes.excluir = actionButton(*acoes.excluir, QStringLiteral("spdExcluir"), barra);
    *botoes.fechar = actionButton(*acoes.fechar, QStringLiteral("spdFechar"), barra);
    QHBoxLayout* linha = cancelar ? linhaBotoes({*botoes.novo, *botoes.salvar, cancelar, *botoes.excluir}, {*botoes.fechar})
                                  : linhaBotoes({*botoes.novo, *botoes.salvar, *botoes.excluir}, {*botoes.fechar});
    linha->setContentsMargins(2, 2, 2, 2);
    barra->setLayout(linha);
    return barra;
}

void CicloRegistro::excluiPelaTecla(DBGrid* grade, QAction* excluir) {
    grade->setDeleteKeyEnabled(false);
    grade->setConfirmDelete(false);
    grade->installEventFilter(new TeclaExclui(grade, excluir));
}

QVariantList CicloRegistro::chaveAtual() const {
    QVariantList chave;
    if (!ds_->active() || ds_->isEmpty()) return chave;
    for (const QString& campo : ds_->keyFieldNames()) {
        const data::Field* f = ds_->findField(campo);
        if (!f || f->isNull()) return {};
        chave << f->value();
    }
    return chave;
}

void CicloRegistro::confirmaExclusao() {
    if (!ui::confirmaExclusao(QStringLiteral("este registro"))) throw data::Abort();
}

data::ReconcileAction CicloRegistro::reconcilia(const data::UpdateError& erro) {
    return UpdateErrorDialog::reconcile(*ds_, erro, janela_);
}

void CicloRegistro::aplica(int maxErros) {
    QScopedValueRollback<bool> aplicando(aplicando_, true);
    // The cycle follows what stays pending (changeCount) rather than this
    // count: a record the user chose to review stays on screen, unsaved; one
    // he chose to read again or undo is the record as stored.
    static_cast<void>(ds_->applyUpdates(maxErros));
}

bool CicloRegistro::pendente() const { return ds_->active() && ds_->changeCount() > 0; }

bool CicloRegistro::postaEdicao() {
    return executa([this] {
        if (ds_->isEditing()) ds_->post();
    });
}

bool CicloRegistro::aplicaPendentes() {
    return executa([this] { aplica(); }, Ampulheta::Sim) && ds_->changeCount() == 0;
}

namespace {
// The one step of the cycle that drops what is being typed.
void cancelaEdicao(ClientDataSet* dataSet) {
    if (dataSet && dataSet->isEditing()) dataSet->cancel();
}
} // namespace

void CicloRegistro::cancela(ClientDataSet* dataSet) { cancelaEdicao(dataSet ? dataSet : ds_); }

bool CicloRegistro::descartaAoFechar(const std::function<void()>& descarta) {
    if (!confirm(QStringLiteral("O registro não foi salvo. Deseja descartar as alterações e fechar a janela?")))
        return false;
    return executa(descarta);
}

void CicloRegistro::descartaTudo(data::ClientDataSet* dataSet) {
    if (!dataSet || !dataSet->active()) return;
    // Dropping the changes not applied drops the edit with them.
    if (dataSet->changeCount() > 0) dataSet->cancelUpdates();
    else cancelaEdicao(dataSet);
}

bool CicloRegistro::fechamento(const std::function<bool()>& podeFechar, const std::function<void()>& fecha) {
    if (!fechamentoAceito_ && !podeFechar()) return false;
    QScopedValueRollback<bool> aceito(fechamentoAceito_, true);
    fecha();
    return true;
}

} // namespace talvane::ui

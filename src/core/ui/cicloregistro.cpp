#include "cicloregistro.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"

#include <QScopedValueRollback>

namespace talvane::ui {

using data::ClientDataSet;

CicloRegistro::CicloRegistro(ClientDataSet* dataSet, QWidget* janela) : ds_(dataSet), janela_(janela) {}

void CicloRegistro::confirmaExclusao() {
    if (!confirm(QStringLiteral("Tem certeza que deseja excluir este registro?"))) throw data::Abort();
}

data::ReconcileAction CicloRegistro::reconcilia(const data::UpdateError& erro) {
    return UpdateErrorDialog::reconcile(*ds_, erro, janela_);
}

void CicloRegistro::aplica(int maxErros) {
    QScopedValueRollback<bool> aplicando(aplicando_, true);
    ds_->applyUpdates(maxErros);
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

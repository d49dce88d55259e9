#pragma once
// The record cycle the record windows share: the delete question, the update-
// error dialog as the reconcile step, posting the edit in progress, applying
// the pending changes (a record corrected in the update-error dialog is posted
// while an apply runs and must not start another), cancelling the edit of a
// dataset and the closing rule (the close question is asked once per request,
// however the window is closed: the close button, Escape, accept or reject;
// a save the closing could not make offers to discard what was typed).
// Each window keeps its own status texts and buttons around these steps.

#include <functional>

class QWidget;

namespace talvane::data {
class ClientDataSet;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {

class CicloRegistro {
public:
    // The cycle of `dataSet`, whose dialogs belong to `janela`.
    CicloRegistro(data::ClientDataSet* dataSet, QWidget* janela);

    // "Tem certeza que deseja excluir este registro?": throws data::Abort when the user says No.
    static void confirmaExclusao();

    // The update-error dialog for one failed record.
    data::ReconcileAction reconcilia(const data::UpdateError& erro);

    // An apply of this cycle is running.
    bool aplicando() const { return aplicando_; }
    // Applies the pending changes (stopping after `maxErros` failures, -1 none);
    // throws what the apply throws.
    void aplica(int maxErros = -1);
    // The dataset is open with changes not yet applied.
    bool pendente() const;

    // Posts the edit in progress, if any; false when refused or failed (shown).
    bool postaEdicao();
    // Applies every pending change with the hourglass; true when none is left
    // (an error is shown).
    bool aplicaPendentes();
    // Cancels the edit in progress of `dataSet` (the cycle's own dataset by default).
    void cancela(data::ClientDataSet* dataSet = nullptr);

    // The closing's save was refused or failed (the reason was shown): "O
    // registro não foi salvo. Deseja descartar as alterações e fechar a
    // janela?". Yes runs `descarta` (dropping the edit and the changes not
    // applied) under the error guard; true when the window may then close.
    // No keeps the window open with what was typed.
    static bool descartaAoFechar(const std::function<void()>& descarta);
    // Drops what `dataSet` holds unsaved: the edit in progress and the changes
    // not applied. Only once the discard is certain (a Yes to the question
    // above, a delete's own step).
    static void descartaTudo(data::ClientDataSet* dataSet);

    // A request to close: runs `fecha` (the dialog's own closing step) when
    // `podeFechar` says yes, or without asking while a close already accepted
    // is running. True when the window went on closing.
    bool fechamento(const std::function<bool()>& podeFechar, const std::function<void()>& fecha);

private:
    data::ClientDataSet* ds_;
    QWidget* janela_;
    bool aplicando_ = false;
    bool fechamentoAceito_ = false;
};

} // namespace talvane::ui

#pragma once
// The record cycle the record windows share: the delete question, the update-
// error dialog as the reconcile step, posting the edit in progress, applying
// the pending changes (a record corrected in the update-error dialog is posted
// while an apply runs and must not start another), cancelling the edit of a
// dataset and the closing rule (the close question is asked once per request,
// however the window is closed: the close button, Escape, accept or reject;
// a save the closing could not make offers to discard what was typed).
// Each window keeps its own status texts and buttons around these steps.

#include <QString>
#include <QVariant>
#include <functional>

class QAction;
class QToolButton;
class QWidget;

namespace talvane::data {
class ClientDataSet;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {

class DBGrid;

class CicloRegistro {
public:
    // The record commands of a record window, by the names access control
    // finds them by (dsNovo "&Novo" tag 1, dsSalvar "&Salvar" tag 2,
    // dsCancelar "&Cancelar" tag 3 when the window has one, dsExcluir
    // "&Excluir" tag 4, actFechar "&Fechar"), each with its button (spdNovo,
    // ...), written where `Comandos` points; the tool bar returned, a child of
    // the window named `nomeBarra`, holds New, Save, Cancel and Delete on the
    // left and Close on the right.
    struct Comandos {
        QAction** novo;
        QAction** salvar;
        QAction** cancelar; // null: no Cancel
        QAction** excluir;
        QAction** fechar;
    };
    struct Botoes {
        QToolButton** novo;
        QToolButton** salvar;
        QToolButton** cancelar;
        QToolButton** excluir;
        QToolButton** fechar;
    };
    static QWidget* criaComandos(QWidget* janela, const QString& nomeBarra, const QString& dicaNovo, const Comandos& acoes,
                                 const Botoes& botoes);

    // The Delete key on `grade` runs `excluir` (the window's delete command,
    // which asks once) when it is shown and enabled; the grid's own delete is
    // off. While a cell is edited the keys go to its editor, not to the grid.
    static void excluiPelaTecla(DBGrid* grade, QAction* excluir);

    // The cycle of `dataSet`, whose dialogs belong to `janela`.
    CicloRegistro(data::ClientDataSet* dataSet, QWidget* janela);

    // "Tem certeza que deseja excluir este registro?": throws data::Abort when the user says No.
    static void confirmaExclusao();

    // The update-error dialog for one failed record.
    data::ReconcileAction reconcilia(const data::UpdateError& erro);

    // The values of the current record's key fields; empty without a record
    // or while one of them is empty.
    QVariantList chaveAtual() const;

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

#pragma once
// The list-and-detail record window that record-keeping windows derive from.
// One client dataset, `cdsPadrao`, is listed on the page "Lista" and edited on
// the page "Detalhe"; every post is applied to the central database at once,
// deletions wait for the next post or the closing of the window, and the
// status bar shows the total of records, the position and the editing state.
//
// How a descendant is written (C++ builds the base before the descendant, so
// the base cannot count or open anything from its own constructor):
//
//     TfrmEquipe::TfrmEquipe(Sessao& sessao, QWidget* parent) : TfrmCadSimples(sessao, parent) {
//         setWindowTitle(QStringLiteral("Cadastro de Equipe"));
//         sSQLTotRegistro = QStringLiteral("SELECT COUNT(*) FROM Equipe WHERE EmpresaID = :EmpresaID");
//         cdsPadrao->setCommandText(QStringLiteral("SELECT ... FROM Equipe WHERE EmpresaID = :EmpresaID"));
//         inicializa();                 // clears the state panel and counts
//         ... open cdsPadrao, put the fields on tabDetalhe ...
//     }
//
// The count statement may use the parameter :EmpresaID, bound to the signed-in
// company; other parameters are bound through sdsNumTotRegistro.params() after
// setting its command text. A descendant that handles one of the dataset's
// events overrides the protected handler below and calls the base handler
// first. The window deletes itself when it closes: create it with new.

#include "core/access/controle.h"
#include "core/data/sqlquery.h"
#include "core/ui/cicloregistro.h"
#include "core/ui/formkit.h"
#include "core/ui/ufrmBase.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
} // namespace talvane::ui

namespace talvane {

class TfrmCadSimples : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmCadSimples(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmCadSimples() override;

    // The descendant's count statement: one row whose first column is the
    // number of records of the window for the signed-in company.
    QString sSQLTotRegistro;
    int iTotRegistroGeral = 0;     // the total shown in panel 0
    bool bNovoRegistro = false;    // a new record was started since the last count

    data::SqlQuery sdsNumTotRegistro;   // runs sSQLTotRegistro
protected:
    data::ClientDataSet* cdsPadrao;     // the window's records (owned by the window)
    data::DataSource* dtsPadrao;

    QTabWidget* pgcPadrao;              // tabs at the bottom
    QWidget* tabLista;                  // "Lista": the filter bar and DBGrid1
    QWidget* tabDetalhe;                // "Detalhe": the descendant's fields
    QLabel* lblBuscar;
    QLineEdit* edtFiltro;
    QAction* actLimpar;                 // clears edtFiltro
    QRadioButton* rbLocalizar;          // selected at start
    QRadioButton* rbFiltrar;
    ui::DBGrid* DBGrid1;

    // Commands of the tool bar, with their access-control tags.
    QAction* dsNovo;                    // "&Novo", tag 1
    QAction* dsSalvar;                  // "&Salvar", tag 2
    QAction* dsCancelar;                // "&Cancelar", tag 3: the dataset of the focused data control
    QAction* dsExcluir;                 // "&Excluir", tag 4
    QAction* actFechar;                 // "&Fechar"
    QToolButton* spdNovo;
    QToolButton* spdSalvar;
    QToolButton* spdCancelar;
    QToolButton* spdExcluir;
    QToolButton* spdFechar;

    // Panels 0 (total), 1 (position) and 2 (state), 120, 120 and 50 pixels wide.
    QStatusBar* stsPadrao;

public:
    QLabel* stsPadraoPanel(int index) const { return panels_[index]; }

    // Runs sSQLTotRegistro and shows the total in panel 0; an error is shown in a box.
    void AtualizaTotalRegistros();

    // A list of the open record's details (its documents, its previous jobs):
    // leaving the record (New, moving to another one, Save, closing) posts
    // its edit and applies its changes first, and a failure keeps the user on
    // the record with the reason shown. While `aguarda` answers true (the
    // record is new and has no key yet) the list is left alone: what was
    // typed into it waits for the record's own first save to store it.
    void registraDetalhe(data::ClientDataSet* ds, std::function<bool()> aguarda = {});
    // Work stored with the record in the transaction of its apply (what was
    // typed into a detail of a new record, stored with its first save): runs
    // once the record's apply stored it; an error rolls both back, leaves the
    // record unsaved as typed ("Registro não salvo") and is shown.
    void gravaComORegistro(std::function<void()> trabalho);
    // From that work: applies `ds` (posted) inside the record's transaction;
    // when it fails, its rows go back to what they were before the apply,
    // `desfaz` undoes what the work changed on them, and the error goes on to
    // roll the record back too.
    void aplicaComORegistro(data::ClientDataSet* ds, const std::function<void()>& desfaz = {});
    // Posts and applies every detail list; false when something stays pending
    // (the refusal or the error was shown).
    bool gravaDetalhes();
    // What leaving the record needs: the focused editor committed, then the
    // details saved. False when the user must stay.
    bool podeSairDoRegistro();
    // The current record holds a change no apply has stored yet.
    bool registroAtualPendente() const;
    // The current record was left unsaved by a failed apply and is in edit
    // with the user's values ("Registro não salvo") until "Salvar" or "Cancelar".
    bool registroNaoSalvo() const { return naoSalvo_ && cdsPadrao->isEditing(); }

protected:
    // The base part of the creation: clears panel 2 and counts. Called by the
    // descendant's constructor after it set sSQLTotRegistro.
    void inicializa();
    // The window lists and edits a data module's dataset instead of its own:
    // cdsPadrao and dtsPadrao point at `ds` (which its module owns) and the
    // handlers below are hooked to it. Called once, early in the descendant's
    // constructor, before the dataset is opened.
    void usaDataSet(data::ClientDataSet* ds);

    // Handlers of cdsPadrao's events and of the window.
    virtual void cdsPadraoAfterOpen();
    virtual void cdsPadraoBeforeInsert();
    virtual void cdsPadraoNewRecord();
    virtual void cdsPadraoAfterInsert();
    virtual void cdsPadraoBeforeEdit();
    virtual void cdsPadraoAfterScroll();
    virtual void cdsPadraoAfterPost();
    virtual void cdsPadraoAfterCancel();
    virtual void cdsPadraoBeforeDelete();   // throws data::Abort when the user says No
    virtual void cdsPadraoAfterDelete();
    virtual data::ReconcileAction cdsPadraoReconcileError(const data::UpdateError& error);
    // Close requested: true when the window may close.
    virtual bool FormCloseQuery();
    virtual void rbLocalizarClick();
    virtual void actLimparExecute();
    virtual void DBGrid1DblClick();         // nothing in the base

    // After a save the list was read again and the record just saved (`chave`,
    // the values of its key fields) is not in it any more: it no longer
    // belongs to what the list shows. The base says so and shows the list,
    // so that no other record stands on the page of the one saved; a window
    // with list modes moves to a mode that holds it instead.
    virtual void registroSalvoForaDaLista(const QVariantList& chave);

    // Runs `trabalho` as a save the user asked for (the tool bar's "Salvar",
    // a save button or key of the window): only such a save applies a record
    // left unsaved by a failed apply again.
    void gravaAPedido(const std::function<void()>& trabalho);

    // "Registro: " n "/" count in panel 1.
    void mostraPosicao();
    // The dataset of the focused data control (a grid or a bound field); cdsPadrao otherwise.
    data::ClientDataSet* dataSetEmFoco() const;

    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    // The rights of the session, then the commands' enabled state again.
    void aplicaDireitos() override;

private:
    void ligaEventos();
    // A command of the tool bar: its work under the error guard.
    void comando(const std::function<void()>& work);
    // New, Save, Cancel and Delete enabled only where they act; a command that
    // access control withheld (hidden) stays disabled.
    void updateActions();
    // Follows the state of the focused control's dataset, which Cancel acts on.
    void acompanhaFoco();
    data::DataSource* fonteEmFoco() const;
    void closeCentralConnection();
    // Refuses (with the reason shown, then data::Abort) leaving a record left unsaved.
    void recusaSeNaoSalvo();
    // Puts the record an apply left pending back into edit, shown as unsaved.
    void voltaAoNaoSalvo();
    // Applies the record's changes, with gravaComORegistro's work in the same transaction.
    void aplicaRegistro();
    // The closing's save: the edit posted, the details and the pending changes
    // applied; false when something stays unsaved (the reason was shown).
    bool gravaAoFechar();
    // Offers to discard the record, its details and the pending changes; true
    // when they were discarded and the window may close.
    bool descartaAoFechar();

    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    bool novoHabilitado_ = true;   // New as the record cycle leaves it
    ui::CicloRegistro ciclo_;
    QMetaObject::Connection focoApp_;        // the application's focus changes
    QMetaObject::Connection focoEstado_;     // state changes of the focused control's dataset
    QPointer<data::DataSource> fonteFoco_;
    QList<QPointer<data::ClientDataSet>> detalhes_;
    QHash<const data::ClientDataSet*, std::function<bool()>> aguardam_;
    bool gravandoDetalhes_ = false;
    bool naoSalvo_ = false;              // the record in edit was left unsaved by a failed apply
    bool gravacaoPedida_ = false;        // a save the user asked for is running
    bool descartandoAoFechar_ = false;   // the close discards the unsaved record
    std::function<void()> gravaJunto_;   // gravaComORegistro
};

} // namespace talvane

#pragma once
// The dialog shown when a record cannot be applied to the database. It first
// says what happened in plain words and lists the fields in conflict, named as
// the window labels them, with "Meu valor", "Valor gravado por outro usuário"
// and the value read before; then the choices:
//   "Revisar" (preselected) leaves the record pending on screen, unsaved,
//             with the user's values: nothing is lost;
//   "Manter o meu valor" writes the user's change onto the record as it is
//             now (the data layer's Merge);
//   "Ficar com o valor gravado por outro usuário" gives up the user's value of
//             the fields in conflict and saves the rest (a Correct with the
//             other user's values), or re-reads a record deleted or refused
//             (Refresh).
// "Detalhes" opens the server's message, the whole record (field, value as
// changed, value the database holds now, value as read; the changed values can
// be corrected there) and the other actions: save the corrected values, undo
// the user's change, re-read the record, stop the saving (closing the dialog
// does the same). Windows use reconcile() as their datasets' onReconcileError.
// It runs through ui::execModal, so tests answer it by its object name
// "UpdateErrorDialog".

#include <QDialog>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace talvane::data {
class ClientDataSet;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {

class UpdateErrorDialog : public QDialog {
    Q_OBJECT
public:
    UpdateErrorDialog(data::ClientDataSet& dataSet, const data::UpdateError& error, QWidget* parent = nullptr);
    ~UpdateErrorDialog() override;

    // Column of the values list that the user may edit for "Corrigir".
    static constexpr int NewValueColumn = 1;
    // Column of the value the database holds now; present only when the
    // record was changed by someone else since it was read.
    static constexpr int CurrentValueColumn = 2;

    data::ReconcileAction action() const;
    void setAction(data::ReconcileAction action);
    QString message() const;
    QTableWidget* valuesTable() const { return grdValores_; }
    // The fields in conflict: label, my value, the other user's, as read.
    QTableWidget* conflictsTable() const { return grdConflitos_; }
    // Names of the fields in conflict, in the order listed.
    const QStringList& conflictFields() const { return camposConflito_; }

    // The values the user changed in the list, by field name, read for their
    // fields. False, with the reason in `error`, when a value is not valid.
    bool correctedValues(QVariantMap* values, QString* error) const;

    // Asks about one failed record. For "Corrigir" the edited values are
    // written into the record before it is applied again; a value that is not
    // valid, or a record that is no longer in the dataset, is reported and the
    // record left pending ("Ignorar").
    static data::ReconcileAction reconcile(data::ClientDataSet& dataSet, const data::UpdateError& error,
                                           QWidget* parent = nullptr);
    // The reconcile step of a dataset whose records are written from the
    // window `janela`: reconcile() for each failed record, its dialog owned by
    // that window (`ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));`).
    static std::function<data::ReconcileAction(data::ClientDataSet&, const data::UpdateError&)>
    reconciliador(QWidget* janela);

    void accept() override;   // refuses values that are not valid for "Corrigir"

private:
    // Gives the dialog the height `alto` (less, when the screen's free area
    // is lower) and moves it so that it stays on that area ("Detalhes" grows it).
    void mantemNaTela(int alto);

private:
    data::ClientDataSet& ds_;
    QStringList fieldNames_;        // per row of the list
    QStringList shownNewValues_;    // the new values as first shown
    QStringList camposConflito_;    // fields in conflict
    QVariantMap valoresDoOutro_;    // their values as the database holds them
    data::ReconcileAction acaoDoOutro_;   // what "take theirs" means for this record
    QLabel* lblResumo_;
    QTableWidget* grdConflitos_;
    QPushButton* btnDetalhes_;
    QWidget* pnlDetalhes_;
    QRadioButton* rbUsarOutro_;
    QLabel* lblTipo_;
    QPlainTextEdit* memMensagem_;
    QTableWidget* grdValores_;
    QRadioButton* rbIgnorar_;
    QRadioButton* rbCancelar_;
    QRadioButton* rbCorrigir_;
    QRadioButton* rbAtualizar_;
    QRadioButton* rbMesclar_;
    QRadioButton* rbAbortar_;
};

} // namespace talvane::ui

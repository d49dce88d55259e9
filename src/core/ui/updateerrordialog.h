#pragma once
// The dialog shown when a record cannot be applied to the database: the kind
// of change, the server's message and the record's values (field, value as
// changed, value the database holds now when someone else changed the record
// since it was read, value as last read), and what to do with the record:
//   "Ignorar"   leave it pending and go on with the others;
//   "Cancelar"  undo the user's change of this record;
//   "Corrigir"  apply it again with the values edited in the list;
//   "Atualizar" drop the change and read the record from the server again;
//   "Mesclar"   apply the change again onto the server's current record;
//   "Abortar"   stop applying (closing the dialog does the same).
// Windows use reconcile() as their datasets' onReconcileError. It runs through
// ui::execModal, so tests answer it by its object name "UpdateErrorDialog".

#include <QDialog>
#include <QVariantMap>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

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

    // The values the user changed in the list, by field name, read for their
    // fields. False, with the reason in `error`, when a value is not valid.
    bool correctedValues(QVariantMap* values, QString* error) const;

    // Asks about one failed record. For "Corrigir" the edited values are
    // written into the record before it is applied again; a value that is not
    // valid, or a record that is no longer in the dataset, is reported and the
    // record left pending ("Ignorar").
    static data::ReconcileAction reconcile(data::ClientDataSet& dataSet, const data::UpdateError& error,
                                           QWidget* parent = nullptr);

    void accept() override;   // refuses values that are not valid for "Corrigir"

private:
    data::ClientDataSet& ds_;
    QStringList fieldNames_;        // per row of the list
    QStringList shownNewValues_;    // the new values as first shown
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

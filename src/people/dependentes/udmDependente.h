#pragma once
// The data of one dependant of a person (TfrmDependentes, opened from the
// employee record): the row, opened for a dependant or started for the
// person, the name rule, the alimony amount as typed and the saving. No
// widgets here; refusals reach the dialog through `aoRecusar`.

#include "core/access/sessao.h"
#include "people/recusa.h"

#include <QObject>
#include <QString>

#include <optional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmDependente : public QObject {
    Q_OBJECT
public:
    explicit TdmDependente(Sessao& sessao, QObject* parent = nullptr);
    ~TdmDependente() override;

    data::ClientDataSet* cdsDependente;   // one ColaboradorDependente row
    people::AoRecusar aoRecusar;

    // Opens the dependant for editing (only for viewing when the dataset is
    // read-only); with no id (or a row gone) a new one of the person is
    // started, paying no alimony.
    void abre(int ColaboradorDependenteID, int ColaboradorID);
    // The alimony amount typed as "R$ 1.234,50", "1234,5" or blank (0);
    // nothing for text that is not a non-negative amount.
    static std::optional<double> valorPensao(const QString& digitado);
    // Posts and applies; false when the row stays unapplied. Refusals and errors are raised.
    bool grava();
    void fecha();

private:
    Sessao& sessao_;
};

} // namespace talvane

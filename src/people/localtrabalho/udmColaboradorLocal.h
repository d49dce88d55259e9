#pragma once
// The work-location history of one employee (the employee record's tab
// "Local de Trabalho"): the company's locations to choose from, the person's
// rows newest start first, the one check before a post and applying every
// change at once. Dates are free: an end before the start and overlapping
// periods are accepted.

#include "core/access/sessao.h"
#include "people/recusa.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmColaboradorLocal : public QObject {
    Q_OBJECT
public:
    explicit TdmColaboradorLocal(Sessao& sessao, QObject* parent = nullptr);
    ~TdmColaboradorLocal() override;

    data::ClientDataSet* cdsLT;      // the company's work locations by title
    data::ClientDataSet* cdsCLT;     // the person's rows; lkLocal looks the title up
    people::AoRecusar aoRecusar;

    void abreLocais();
    // Reads the person's rows (none for an id below 1); a pending edit is posted first.
    void carrega(int ColaboradorID);
    int colaborador() const { return colaborador_; }
    bool temLinhas() const;
    // "   Observação do local de trabalho \"<title>\":"
    QString rotuloObs() const;
    // Empties DataInicio or DataTermino of the current row and posts it.
    void limpaData(const QString& campo);
    void aplica();

private:
    Sessao& sessao_;
    int colaborador_ = -1;
};

} // namespace talvane

#pragma once
// The dataset of the employee record's criteria tab: one row per application
// of a criterion to the person, the highest ranking first (an application
// not confirmed yet last), read-only. The tab (abaCriteriosColaborador) makes
// one card of each row.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmCriteriosColaborador : public QObject {
    Q_OBJECT
public:
    TdmCriteriosColaborador(const Sessao& sessao, QObject* parent);

    data::ClientDataSet* cdsCAF;

    // The person's applications, read again.
    void abre(int ColaboradorID);
};

} // namespace talvane

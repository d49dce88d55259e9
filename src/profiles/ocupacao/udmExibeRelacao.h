#pragma once
// The records of "Relações com o cadastro": what keeps a family of the
// occupations window from being deleted, read once by the statement and
// parameters the occupations module names. The window (ufrmExibeRelacao)
// shows it read-only.

#include "core/access/sessao.h"

#include <QObject>
#include <QVariantMap>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

class TdmExibeRelacao : public QObject {
    Q_OBJECT
public:
    TdmExibeRelacao(const Sessao& sessao, const QString& sql, const QVariantMap& params, QObject* parent);

    data::ClientDataSet* cdsRelacao;   // open, one column per field of the statement
};

} // namespace talvane::profiles

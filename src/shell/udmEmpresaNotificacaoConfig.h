#pragma once
// The company's notification settings (one row, made with its defaults when
// the company has none; rows left behind by an old fault are removed, the
// newest kept) and the rules of saving it: an enabled notice needs a number
// of days above zero and at least one e-mail. The window
// (ufrmEmpresaNotificacaoConfig) binds onto the row.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QObject>
#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmEmpresaNotificacaoConfig : public QObject {
    Q_OBJECT
public:
    TdmEmpresaNotificacaoConfig(Sessao& sessao, QObject* parent);
    ~TdmEmpresaNotificacaoConfig() override;

    data::ClientDataSet* cdsConfig;

    // Told what a post refused, its field "FeriasDiasAntes", "CNHEmails"...
    // (the post then ends quietly).
    data::AoRecusar aoRecusar;

    // Reads the company's row (without a central database: nothing). Returns
    // what the user must be told of rows it removed (empty: nothing).
    [[nodiscard]] QString abre();
    // Keeps a range ordered after one of its bounds ("Exp1De", "Exp2Ate"...)
    // changed: the other bound follows it.
    void ajustaFaixa(const QString& campo);

    // The defaults of a new row: every notice off, ranges 0-45, 46-90 and 150-195.
    static void criaConfiguracaoPadrao(data::ClientDataSet& cds, int empresaID);

private:
    void validaAvisos();
    [[noreturn]] void recusa(const QString& texto, const QString& campo);

    Sessao& sessao_;
};

} // namespace talvane

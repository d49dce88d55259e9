#pragma once
// The datasets of "Cadastro de Clínicas" and the clinic's rules: the
// register's list (the window's cdsPadrao, which the module fills in: the
// company's clinics; a new one belongs to the company; a save needs the
// corporate and trade names, and keeps the digits only of the phones and the
// postal code) and the states and cities to pick. The window
// (ufrmCadastroClinica) binds onto them.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QObject>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmCadastroClinica : public QObject {
    Q_OBJECT
public:
    TdmCadastroClinica(Sessao& sessao, data::ClientDataSet* cdsPadrao, QObject* parent = nullptr);

    data::ClientDataSet* cdsEstado;
    data::ClientDataSet* cdsCidade;

    // Opens the states, the cities and the session's company's clinics.
    void abre();

    // The digits of a phone or postal code as typed; null when none.
    static QVariant soDigitos(const QVariant& texto);

    // Told of a refusal (its text, the column "RazaoSocial" or
    // "NomeFantasia") before it ends the save.
    data::AoRecusar aoRecusar;

private:
    Sessao& sessao_;
    data::ClientDataSet* cdsPadrao_;
};

} // namespace talvane

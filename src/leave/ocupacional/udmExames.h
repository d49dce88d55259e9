#pragma once
// The dataset of "Cadastro de Exames" and its rules: the register's list (the
// window's cdsPadrao, which the module fills in: the company's exam types with
// calcDias, the validity's text), a new type's defaults (the company, validity
// 0, no change of position), the save's checks (a title; the validity typed as
// a whole number; the standard types kept as they are) and the delete's (the
// standard admission and dismissal types are kept). The window (ufrmExames)
// binds onto it.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QObject>
#include <QString>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmExames : public QObject {
    Q_OBJECT
public:
    TdmExames(Sessao& sessao, data::ClientDataSet* cdsPadrao, QObject* parent = nullptr);

    // Opens the session's company's exam types.
    void abre();

    // The validity as typed (the window's editor is not bound to the column).
    std::function<QString()> textoDiasValidade;
    // Told of a refusal (its text and the column refused) before it ends the
    // save or the delete.
    data::AoRecusar aoRecusar;

private:
    Sessao& sessao_;
    data::ClientDataSet* cdsPadrao_;
};

} // namespace talvane

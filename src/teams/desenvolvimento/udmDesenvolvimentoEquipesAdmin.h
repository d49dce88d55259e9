#pragma once
// The datasets of "Desenvolvimento de Equipes" and their rules: the
// company's development packages (with each one's total of steps), the
// company, users and analysts to choose from, and the current package's
// indicators and meetings (with the running total of steps). The window
// (ufrmDesenvolvimentoEquipesAdmin) binds onto them.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmDesenvolvimentoEquipesAdmin : public QObject {
    Q_OBJECT
public:
    explicit TdmDesenvolvimentoEquipesAdmin(Sessao& sessao, QObject* parent = nullptr);
    ~TdmDesenvolvimentoEquipesAdmin() override;

    // cdsGestaoEncontro: the packages, with calcTotalPassos; cdsGEI: the
    // current package's indicators; cdsGEE: its meetings (read-only), with
    // calcSoma (steps up to the meeting) and calcHorasEncontro.
    data::ClientDataSet *cdsGestaoEncontro, *cdsEmpresa, *cdsUsuarios, *cdsAnalistaVorstico, *cdsGEI, *cdsGEE;

    // The current package's key; 0 without one.
    int pacoteAtual() const;
    // Meeting number -> steps up to it, of the package cdsGEE last opened.
    const QHash<int, int>& acumulados() const { return acumulados_; }

    // Told the field a refusal is about ("EmpresaID", "Titulo", "DataMeta",
    // "EncontroFinalizado", "Indicador") with the refusal (the post then ends quietly).
    data::AoRecusar aoRecusar;

private:
    void validaPacote(data::ClientDataSet& d);
    [[noreturn]] void recusa(const QString& texto, const QString& campo);

    Sessao& sessao_;
    QHash<int, int> passos_;         // package -> steps
    QHash<int, int> acumulados_;     // meeting number -> running steps
};

} // namespace talvane

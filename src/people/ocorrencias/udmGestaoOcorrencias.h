#pragma once
// The employee side of the occurrence management window: the company's
// active employees (all, or the members of one team), the teams with members,
// the branches, and the name and branch filter over the loaded list.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmGestaoOcorrencias : public QObject {
    Q_OBJECT
public:
    explicit TdmGestaoOcorrencias(Sessao& sessao, QObject* parent = nullptr);

    // ColaboradorID, EstadoID, Nome, EmpresaIDFilial of the active employees, by name.
    data::ClientDataSet* cdsColaborador;
    data::ClientDataSet* cdsEquipe;   // EquipeID, Nome: teams with at least one member
    data::ClientDataSet* cdsFilial;   // EmpresaID, NomeFantasia: the company's branches

    void abreListas();
    // Loads the active employees, of team `equipeID` when above 0.
    void carregaColaboradores(int equipeID);
    int equipeFiltrada() const { return equipeFiltrada_; }
    // The filtering of the window: reloads for a changed team, then keeps the
    // names containing `nome` (ignoring case) and the branch `filialID` (> 0).
    void filtra(const QString& nome, int equipeID, int filialID);

private:
    Sessao& sessao_;
    int equipeFiltrada_ = -1;
};

} // namespace talvane

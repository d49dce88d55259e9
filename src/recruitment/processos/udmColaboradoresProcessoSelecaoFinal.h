#pragma once
// The datasets of "Gestão de Processo de Seleção" and their rules: the list
// of candidates (its statement built from the window's filter; profile,
// CV, hiring, rank, last interview and criteria worked out per row from the
// facts read with it), the current person's document row and interviews (an
// interview needs a description and participants), and the pick lists. The
// window (ufrmColaboradoresProcessoSelecaoFinal) binds onto them; a conflict
// on saving is resolved in a dialog over the window.

#include "core/data/recusa.h"
#include "core/access/sessao.h"
#include "recruitment/processos/processos.h"

#include <QObject>
#include <functional>

class QWidget;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmColaboradoresProcessoSelecaoFinal : public QObject {
    Q_OBJECT
public:
    TdmColaboradoresProcessoSelecaoFinal(Sessao& sessao, QWidget* janela);
    ~TdmColaboradoresProcessoSelecaoFinal() override;

    data::ClientDataSet *cdsLista, *cdsCD, *cdsEntrevista, *cdsPC, *cdsPCLK, *cdsCACicalc;

    // Reads the facts the list's calculated columns show.
    void atualizaFatos();
    // Opens the list on `q` (the filter's statement and values).
    void abreLista(const recruitment::ConsultaFiltrada& q);
    // The current person's key; 0 without one.
    int pessoa() const;

    // True while typing in the search: the calculated columns are left alone.
    std::function<bool()> calculosSuspensos;
    // Told what a refused interview lacks, its field "Discritivo" or
    // "Participantes" (the post then ends quietly).
    data::AoRecusar aoRecusar;

private:
    Sessao& sessao_;
    recruitment::FatosGestao fatos_;
};

} // namespace talvane

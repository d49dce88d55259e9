#pragma once
// The datasets of the collective vacations windows: the company's collective
// vacations with the people each one took in (TdmFeriasColetivas, read-only),
// and the new one's candidates to mark with their worked-out columns and the
// teams to pick from (TdmFeriasColetivasAdd: only people aged 18 to 50 may be
// marked; only the new counting start and the amount are typed). The windows
// (ufrmFeriasColetivas, ufrmFeriasColetivasAdd) bind onto them.

#include "core/data/recusa.h"
#include <optional>
#include "core/access/sessao.h"
#include "leave/ferias/feriascoletivas.h"

#include <QDate>
#include <QObject>
#include <vector>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFeriasColetivas : public QObject {
    Q_OBJECT
public:
    explicit TdmFeriasColetivas(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsFC;              // the company's collective vacations
    data::ClientDataSet* cdsFCColaborador;   // the people of one of them

    // Reads the people of collective vacation `ColaboradorFeriasColetivaID`.
    void abreColaboradores(int ColaboradorFeriasColetivaID);
    // Reads the list again on the same collective vacation, and its people
    // when they were read.
    void reabre();
};

class TdmFeriasColetivasAdd : public QObject {
    Q_OBJECT
public:
    // Opens the teams of the session's company; database errors reach the caller.
    explicit TdmFeriasColetivasAdd(Sessao& sessao, QObject* parent = nullptr);

    // ColaboradorID, icalcSelecionado, Nome, Idade, DataAdmissao,
    // DataInicioFerias, AnosDeEmpresa, icalcNovaContagemFerias,
    // icalcDataContagemFeriasNova, icalcValor.
    data::ClientDataSet* cdsColaborador;
    data::ClientDataSet* cdsEquipe;   // EquipeID, Nome

    // The candidates of the company, or of team `EquipeID` (above 0), on
    // `hoje`: those of a selectable age marked.
    void carrega(const QDate& hoje, int EquipeID);
    // Marks or unmarks the current person; an age out of range is refused
    // ("Impossível selecionar ...") and nothing changes.
    [[nodiscard]] std::optional<data::Recusa> alternaSelecao();
    // The marked people in list order; the list stays on its row.
    std::vector<leave::ParticipanteColetiva> participantes();

private:
    void protegeCampos(bool protege);

    Sessao& sessao_;
};

} // namespace talvane

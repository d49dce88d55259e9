#pragma once
// The lists of "Relatório de Ocorrências", in memory with a tick each (the
// report's choice, kept nowhere): the occurrence types the user may see and
// the employees with occurrences (of a team, shown for a branch), ticked
// through core/utils/marcas.h; and the
// indicators' table the workbook is written from. The window
// (ufrmRelatorioOcorrencias) binds onto them.

#include "core/access/sessao.h"
#include "people/ocorrencias/relatorioOcorrencias.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmRelatorioOcorrencias : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioOcorrencias(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsTipo;        // ColaboradorOcorrenciaTipoID, Tipo, icalcSelecionado
    data::ClientDataSet* cdsColaborador; // ColaboradorID, Nome, EmpresaIDFilial, icalcSelecionado

    // The types, unticked, on the first.
    void carregaTipos();
    // The employees of team `EquipeID` (every one when 0), unticked, unfiltered, on the first.
    void carregaColaboradores(int EquipeID);
    // Shows the employees of branch `FilialID` only (every one when 0).
    void filtraFilial(int FilialID);
    // The indicators as an in-memory table with Qtd, Tipo, Mes, Ano.
    static std::unique_ptr<data::ClientDataSet> tabelaIndicadores(const std::vector<people::Indicador>& linhas);

private:
    Sessao& sessao_;
};

} // namespace talvane

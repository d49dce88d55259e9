#pragma once
// The table of "Resumo de Ocorrências": one row per employee with a count
// column per occurrence type of the company ("1", "2"... in the types'
// order), in memory, read again for a period, branch and team. The window
// (ufrmOcorrenciaResumo) binds onto it.

#include "core/access/sessao.h"
#include "people/ocorrencias/ocorrencias.h"

#include <QDate>
#include <QObject>

#include <vector>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmOcorrenciaResumo : public QObject {
    Q_OBJECT
public:
    explicit TdmOcorrenciaResumo(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsResumo; // ColaboradorID, Nome, then "1", "2"... per type

    // Reads the types and makes the table's columns (empty).
    void preparaColunas();
    const std::vector<people::TipoOcorrencia>& tipos() const { return tipos_; }
    // The counts of the period, branch and team (0: all), on the first row.
    void monta(const QDate& de, const QDate& ate, int FilialID, int EquipeID);
    // The first row whose name starts with `texto` (any case); the row that
    // was current when none does.
    void localizaNome(const QString& texto);

private:
    Sessao& sessao_;
    std::vector<people::TipoOcorrencia> tipos_;
};

} // namespace talvane

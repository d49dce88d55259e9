#pragma once
// The two documents of the selection-process window: the blank job
// application ("Solicitação de Emprego") and a process's selection-history
// sheet for interviews ("Histórico de Seleção"). Data first, then the layout;
// both carry the company logo when there is one and the common footer.

#include "core/report/document.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QDate>

namespace talvane::data {
class SqlConnection;
}

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

report::Document solicitacaoEmprego(const QImage& logo);

struct ItemCriterioHistorico {
    QString Criterio;
    int Peso = 0;
};
struct DadosHistoricoSelecao {
    QString Titulo, Periodo;
    double Salario = 0;
    QDate DataInicio, DataTermino;
    QStringList requisitos;
    QString criterio;                           // the criterion's title
    QList<ItemCriterioHistorico> itensCriterio; // CriterioAvaliacaoItem rows
    QStringList responsabilidades;              // Atividade of the function
    QStringList habilidades;                    // skill items linked to the function
};
// Throws DatabaseError when the process does not exist.
DadosHistoricoSelecao dadosHistoricoSelecao(data::SqlConnection& c, int ProcessoSelecaoID);
DadosHistoricoSelecao dadosHistoricoSelecao(const Sessao& s, int ProcessoSelecaoID);
report::Document historicoSelecao(const DadosHistoricoSelecao& d, const QImage& logo);

// The company's logo for the process documents.
QImage logotipoDocumentos(const Sessao& s);

} // namespace talvane::recruitment

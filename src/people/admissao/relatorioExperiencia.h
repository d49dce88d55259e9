#pragma once
// The employment-cycle reports: the probation-ending report (four lists of
// active employees by admission age, with teams and probation due dates), the
// probation analysis form of one employee, and the blank exit-interview
// questionnaire. Data first (plain functions over the connection, a few
// grouped statements whatever the number of employees), then the layout.

#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace talvane {
struct Sessao;
}

namespace talvane::data {
class SqlConnection;
}

namespace talvane::people {

// ---- probation-ending report -----------------------------------------------------------

struct LinhaVencimento {
    int ColaboradorID = 0;
    QString Nome;
    QDate DataAdmissao;
    int Dias = 0;                 // days from the admission to today
    QString Cargo;                // "Nenhum" without a position
    QString Plano;                // "Nenhum" without a career level
    QString calcEquipe;
    QDate calc1Venc, calc2Venc;   // end dates of the person's probation periods (one or two of them)
};

struct ListasVencimento {
    std::vector<LinhaVencimento> l45, l90, l100, l180;
    bool vazias() const { return l45.empty() && l90.empty() && l100.empty() && l180.empty(); }
};

// Which lists to fill ("Exibir de 0 a 45 dias...", "46 a 90", "acima de 90", "180 dias").
struct OpcoesVencimento {
    bool ate45 = true, ate90 = true, ate100 = true, dias180 = true;
    bool alguma() const { return ate45 || ate90 || ate100 || dias180; }
};

// The lists of the company's employees with an open employment row, by name,
// with today's date `hoje` (the server's).
ListasVencimento listasVencimentoExperiencia(data::SqlConnection& c, int EmpresaID, const QDate& hoje,
                                             const OpcoesVencimento& opcoes);
// The same for the signed-in company, on the session's central database.
ListasVencimento listasVencimentoExperiencia(const Sessao& s, const QDate& hoje, const OpcoesVencimento& opcoes);

// The teams text: leader entries `Líder da "X"`, member entries `"X"`, by team
// name, joined by ", "; "Nenhuma" without any. Each entry is (name, leader).
QString textoEquipes(std::vector<std::pair<QString, bool>> equipes);

report::Document relatorioVencimentoExperiencia(const ListasVencimento& listas, const QImage& logo,
                                                const QString& dataPorExtenso);

// ---- probation analysis form --------------------------------------------------------------

struct DadosAnaliseExperiencia {
    QString pNome;
    QString pCargo;
    std::vector<std::pair<QDate, QDate>> periodos;   // every period of the person, by DataInicio
};

// Employees of the company inside a probation period on `hoje` (picker list).
struct CandidatoAnalise {
    int ColaboradorID = 0;
    QString Nome;
    QDate DataAdmissao;
};
std::vector<CandidatoAnalise> colaboradoresEmExperiencia(data::SqlConnection& c, int EmpresaID, const QDate& hoje);
std::vector<CandidatoAnalise> colaboradoresEmExperiencia(const Sessao& s, const QDate& hoje);

DadosAnaliseExperiencia dadosAnaliseExperiencia(data::SqlConnection& c, int ColaboradorID);
DadosAnaliseExperiencia dadosAnaliseExperiencia(const Sessao& s, int ColaboradorID);
report::Document relatorioAnaliseExperiencia(const DadosAnaliseExperiencia& dados, const QImage& logo);

// ---- exit interview -----------------------------------------------------------------------------

// The fifteen questions, the long ones split into their two lines.
const std::vector<QStringList>& perguntasDesligamento();
report::Document relatorioDesligamento(const QImage& logo);

} // namespace talvane::people

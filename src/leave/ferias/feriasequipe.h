#pragma once
// The team vacation printout: for each team member, the latest period planned
// within a range, drawn in blocks of four per page with the planned start,
// both parts with their last days and returns, holiday bridging, the cash
// allowance and a warning when colleagues leave in the same days.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

struct EquipeFerias {
    int EquipeID = 0;
    QString Nome;
};

struct MembroFerias {
    int EquipeID = 0;
    int ColaboradorID = 0;
    QString Nome;
    bool Lider = false;
    QDate DataAdmissao;
};

// The planning columns of one period.
struct PlanoFerias {
    int ColaboradorID = 0;
    QDate DataSistema, DataPrevista, DataSaida, DataRetorno, DataPrevistaSegunda, DataRetornoSegunda;
    QDate RetornoPrevistoPrimeira, RetornoPrevistoSegunda;
    int DiasPrimeiraFerias = 0, DiasSegundaFerias = 0, EmendaFeriados = 0, DiasAbonoPecuniario = 0;
    double ValorAbono = 0, ValorParcial1 = 0, ValorParcial2 = 0;
};

struct DadosFeriasEquipe {
    std::vector<EquipeFerias> equipes;     // teams with members, by name
    std::vector<MembroFerias> membros;     // leaders and members with an open admission, by name
    std::vector<PlanoFerias> planos;       // periods, latest due day first
};

void carregaFeriasEquipe(data::SqlConnection& c, int EmpresaID, DadosFeriasEquipe& d);
inline void carregaFeriasEquipe(const Sessao& s, int EmpresaID, DadosFeriasEquipe& d) { carregaFeriasEquipe(*s.conexao, EmpresaID, d); }

// The first period (latest due day) of the person planned strictly between
// `de` and `ate` (first or second part); nullptr when none.
const PlanoFerias* planoNoIntervalo(const DadosFeriasEquipe& d, int ColaboradorID, const QDate& de, const QDate& ate);
// People of the team (members and leader) other than the person with any
// period whose planned start or return of either part lies within one of the
// person's parts (both ends included).
int colegasSaindoJunto(const DadosFeriasEquipe& d, int EquipeID, int ColaboradorID, const PlanoFerias& p);

// Lays the printout out: one team (EquipeID) or every team (EquipeID 0).
// Returns false, with `mensagem` set ("Nenhuma férias encontrada..."), when
// nothing was printed.
bool relatorioFeriasEquipe(const DadosFeriasEquipe& d, int EquipeID, const QDate& de, const QDate& ate, const QImage& logo,
                           report::Document& doc, QString* mensagem);

} // namespace talvane::leave

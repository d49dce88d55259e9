#pragma once
// Birthday reports of a month: births of active employees (per person, per
// team), of their dependants, admission anniversaries (per person, per team),
// and the team birthday printout drawn page by page. Rows first (ids and
// months bound, photos read only for the rows listed), layouts second.

#include "core/report/document.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <vector>

namespace talvane {
struct Sessao;
}

namespace talvane::data {
class SqlConnection;
}

namespace talvane::people {

struct LinhaAniversario {
    int ColaboradorID = 0;
    QString Nome;
    QDate Data;                  // birth (of the person or dependant) or admission
    QString Equipe;              // team name; empty for a person in no team
    QString Cargo;               // position title
    QString Dependente, Parentesco;
    int Anos = 0;                // calendar-year difference between the date and today
    QByteArray Foto;
};

enum class TipoAniversario {
    Colaborador,            // births per person
    PorEquipe,              // births per team
    Dependentes,            // dependants' births
    AdmissaoColaborador,    // admission anniversaries per person
    AdmissaoEquipe          // admission anniversaries per team
};

// Rows of the month `mes` (1..12) for the company; `equipeID` above 0 keeps
// one team (the per-team kinds). Active = an employment row of this company
// without termination; rejected people are left out. `hoje` gives the current
// year (dependants and admissions of earlier years only).
std::vector<LinhaAniversario> aniversariantes(data::SqlConnection& c, int EmpresaID, TipoAniversario tipo, int mes,
                                              int equipeID, const QDate& hoje, bool comFoto);
// The same for the signed-in company, on the session's central database.
std::vector<LinhaAniversario> aniversariantes(const Sessao& s, TipoAniversario tipo, int mes, int equipeID,
                                              const QDate& hoje, bool comFoto);

// The list with the title on every page, group headings where the kind has
// them, photos (or the placeholder) when asked, and the message on the last page.
report::Document relatorioAniversariantes(TipoAniversario tipo, const std::vector<LinhaAniversario>& linhas,
                                          const QString& titulo, const QString& mensagem, bool comFoto,
                                          const QImage& logo);

// ---- team birthdays ----------------------------------------------------------------------

struct EquipeAniversario {
    int EquipeID = 0;
    QString Nome;
    int LiderID = 0;
    int Qtd = 0;                 // members, plus 1 with a leader
};
std::vector<EquipeAniversario> equipesAniversario(data::SqlConnection& c, int EmpresaID);
std::vector<EquipeAniversario> equipesAniversario(const Sessao& s);

struct MembroAniversario {
    int ColaboradorID = 0;
    QString Nome;
    int EquipeID = 0;
    QDate DataAdmissao;          // of the newest open employment row; invalid without one
    QString Cargo;
    QDate DataNascimento;
    bool Lider = false;
    QByteArray Foto;
};
// Members (still employed, or never employed) and leaders of the company's
// teams, born in month `mes`.
std::vector<MembroAniversario> membrosAniversario(data::SqlConnection& c, int EmpresaID, int mes);
std::vector<MembroAniversario> membrosAniversario(const Sessao& s, int mes);

// The greeting both birthday windows offer.
inline constexpr const char* kMensagemAniversario =
    "Nossa empresa deseja a todos os aniversariantes um Feliz Aniversário!!!";

// The drawn printout: one team (`equipeID` above 0) or every team with anyone
// born in the month, each further team on a new page. `hoje` gives the year
// and the length of service.
report::Document relatorioAniversarioEquipe(const std::vector<EquipeAniversario>& equipes,
                                            const std::vector<MembroAniversario>& membros, int equipeID, int mes,
                                            const QStringList& mensagem, const QImage& logo, const QDate& hoje);

} // namespace talvane::people

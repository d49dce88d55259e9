#pragma once
// How well a team fits: the mean compatibility of its members with the
// functions they hold, and the check of its members against the requirement
// rows of the ideal team linked to it. The rules are functions of plain rows
// and of a scorer, so the register, the detailed report and the tests share
// them; the readers below fetch those rows for one team of a company.

#include "core/access/sessao.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::teams {

// The scores (rounded to 2 decimals, -1 for a failed option) of a person
// against every option of a function's ideal profile, in option order; empty
// when the person has no analysis or the function no ideal profile.
using Pontuador = std::function<QList<double>(int AreaAtividadeID, int ColaboradorID)>;

// A scorer over the company's latest analyses and ideal-profile options, read
// once when it is made (two queries) and answered from memory afterwards.
Pontuador pontuadorEmpresa(data::SqlConnection& c, int EmpresaID);
inline Pontuador pontuadorEmpresa(const Sessao& sessao, int EmpresaID) {
    return pontuadorEmpresa(*sessao.conexao, EmpresaID);
}

// A member's compatibility with one function: the mean of the first three
// option scores (fewer when the profile has fewer options); 0 without scores.
double CalculaCompatibilidadeArea(const QList<double>& indices);

// A member and the functions the member holds that have an ideal profile.
struct MembroFuncoes {
    int ColaboradorID = 0;
    QString Nome;
    QList<int> funcoes;
};

// The mean of CalculaCompatibilidadeArea over the member's functions; 0 without any.
double CalculaMediaColaborador(const MembroFuncoes& membro, const Pontuador& pontua);
// The mean over the members (members without a function count with 0); 0 without members.
double mediaEquipe(const QList<MembroFuncoes>& membros, const Pontuador& pontua);
// The text of the average label: "--" without members, "0%" for 0, else the
// value as "##.##" followed by "%".
QString textoMediaEquipe(int membros, double media);
// The whole label: "Média de Compatibilidade da Equipe: " and textoMediaEquipe.
QString rotuloMediaEquipe(int membros, double media);

// The members of a team (by name) with their mapped functions in the company.
QList<MembroFuncoes> leMembrosFuncoes(data::SqlConnection& c, int EmpresaID, int EquipeID);
inline QList<MembroFuncoes> leMembrosFuncoes(const Sessao& sessao, int EmpresaID, int EquipeID) {
    return leMembrosFuncoes(*sessao.conexao, EmpresaID, EquipeID);
}

// One requirement row of an ideal team.
struct Requisito {
    int EquipeIdealPerfilID = 0;
    int EquipeIdealID = 0;
    int AreaAtividadeID = 0;
    QString Area;
    int PerfilIdealCargoID = 0;   // 0: no particular option
    int Opcao = 0;                // the option's number when one is required
    int Qtd = 0;
};

// The requirement rows of an ideal team of the company, in key order.
QList<Requisito> leRequisitos(data::SqlConnection& c, int EmpresaID, int EquipeIdealID);
inline QList<Requisito> leRequisitos(const Sessao& sessao, int EmpresaID, int EquipeIdealID) {
    return leRequisitos(*sessao.conexao, EmpresaID, EquipeIdealID);
}
// The company's functions held by each person (ColaboradorArea of the company), as (person, function) pairs.
QSet<QPair<int, int>> leFuncoesEmpresa(data::SqlConnection& c, int EmpresaID);
inline QSet<QPair<int, int>> leFuncoesEmpresa(const Sessao& sessao, int EmpresaID) {
    return leFuncoesEmpresa(*sessao.conexao, EmpresaID);
}

// A required option for which the member's score list has no entry (no
// analysis, fewer options than the option's number).
class SemPontuacaoOpcao : public std::runtime_error {
public:
    explicit SemPontuacaoOpcao(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

// A member's score for a requirement: the mean of every option score when no
// option is required (0 without scores), else the score of that option. A
// required option beyond the member's score list raises SemPontuacaoOpcao.
double pontuacaoRequisito(const Requisito& r, const QList<double>& indices);
// A requirement is met by a score strictly above 50.
inline bool atendeRequisito(double pontuacao) { return pontuacao > 50.0; }

// What the check found for one requirement row.
struct ResultadoRequisito {
    Requisito requisito;
    bool algumComFuncao = false;              // some member holds the function
    int encontrados = 0;                      // members that meet it
    QList<QPair<QString, double>> atendem;    // their names and scores, in member order
};

// The check of the members against the requirement rows: a member counts for
// a row only when holding its function in the company. A holder without a
// score at a required option ends the check (SemPontuacaoOpcao, naming the
// member).
QList<ResultadoRequisito> verificaEquipeIdeal(const QList<Requisito>& requisitos, const QList<MembroFuncoes>& membros,
                                              const QSet<QPair<int, int>>& funcoesEmpresa, const Pontuador& pontua);

// The colour of a count against the needed quantity: blue above, green equal, red below.
enum class CorQuantidade { Maior, Igual, Menor };
CorQuantidade corQuantidade(int encontrados, int necessarios);

} // namespace talvane::teams

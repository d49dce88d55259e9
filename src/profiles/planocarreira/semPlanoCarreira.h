#pragma once
// "Sem Plano de Carreira": the company's active employees who are in no
// career-plan level, as one list or for one team, each with a suggested level
// of the plan of the person's position, judged by salary.

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

// One open employment row of a person without a level (a person with two
// open rows appears twice, as a leader who is also a member of the team does).
struct PessoaSemPlano {
    int ColaboradorID = 0;
    QString Nome;
    int TituloID = 0;          // 0: no position
    QString Titulo;
    double Salario = 0;
    QDate DataAdmissao;
    QByteArray Foto;
    bool Lider = false;
};

struct EquipeSemPlano {
    int EquipeID = 0;
    QString Nome;
};

// A level of a plan; a position's levels come from the entry level (highest
// Ordem) up to the top.
struct NivelSugestao {
    int TituloID = 0;
    QString Titulo;
    double SalarioInicio = 0;
};

std::vector<PessoaSemPlano> colaboradoresSemPlano(data::SqlConnection& c, int EmpresaID);
std::vector<PessoaSemPlano> colaboradoresSemPlano(const Sessao& sessao, int EmpresaID);
// Teams with a member without a level and with an open employment row, or
// whose leader has no level.
std::vector<EquipeSemPlano> equipesSemPlano(data::SqlConnection& c, int EmpresaID);
std::vector<EquipeSemPlano> equipesSemPlano(const Sessao& sessao, int EmpresaID);
// The team's members without a level (open employment rows) and its leader
// without a level, by name.
std::vector<PessoaSemPlano> equipeSemPlano(data::SqlConnection& c, int EmpresaID, int EquipeID);
std::vector<PessoaSemPlano> equipeSemPlano(const Sessao& sessao, int EmpresaID, int EquipeID);
std::vector<NivelSugestao> niveisSugestao(data::SqlConnection& c, int EmpresaID);
std::vector<NivelSugestao> niveisSugestao(const Sessao& sessao, int EmpresaID);

// The highest level of the position whose minimum is below the salary; the
// entry level when the salary is below every minimum; a notice when the
// position has no levels.
QString sugestaoPlano(const std::vector<NivelSugestao>& niveis, int TituloID, double Salario);

// The report. `equipe` null: the list layout; otherwise the team's layout
// with its name. `hoje` dates the time in the company.
report::Document relatorioSemPlano(const std::vector<PessoaSemPlano>& pessoas, const std::vector<NivelSugestao>& niveis,
                                   const QString& equipe, const QImage& logo, const QDate& hoje);

// The small pictures of the report: the arrow before the heading and the
// silhouette for people without a photo.
QImage setaSemPlano();
QImage silhuetaSemFoto();

} // namespace talvane::profiles

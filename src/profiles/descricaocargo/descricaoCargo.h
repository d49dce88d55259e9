#pragma once
// The job description sheet ("DESCRIÇÃO DE CARGO") of one career-plan level:
// the position, its departments, reporting lines and code, the objective of
// the level's function, the chosen responsibilities, six requirement sections
// (education, knowledge, specialist knowledge, skills, work experience,
// training), emission and revision data and the signature block, drawn as
// framed cells.

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

struct ConhecimentoCargo {
    QString descricao;
    QStringList especialistas;   // chosen for this level, in order of description
};

struct DescricaoCargo {
    int Plano = 0;                // TituloPlanoCarreiraID
    bool encontrado = false;      // the level is one of the company's
    QString Cargo, Codigo, Revisao, NivelTitulo;
    QDate DataUltimaRevisao;
    QString Funcao, Objetivo;     // the level's first function (lowest key)
    QStringList departamentos;    // team names, ordered
    QStringList reportaSe;        // positions this one reports to, ordered
    QStringList responsabilidades;
    QStringList instrucao;        // "<category> - <status>"
    std::vector<ConhecimentoCargo> conhecimentos;   // without specialist choices at this level
    std::vector<ConhecimentoCargo> especialistas;   // with specialist choices at this level
    QStringList habilidades, experiencias, treinamentos;
};

// Reads the level `Plano` of a position of company EmpresaID. A level of
// another company reads as nothing found (every section empty).
DescricaoCargo leDescricaoCargo(data::SqlConnection& c, int EmpresaID, int Plano);
DescricaoCargo leDescricaoCargo(const Sessao& sessao, int EmpresaID, int Plano);

// The texts of the cells that list the departments (" a/b", " - " with none)
// and the reporting lines (" a, b").
QString textoDepartamentos(const QStringList& departamentos);
QString textoReportaSe(const QStringList& cargos);

// Long texts break where a 593-pixel memo in Tahoma 8 breaks them.
QStringList quebraDescricaoCargo(const QString& texto);

// The sheet, with the logo at the top left (an empty picture draws none) and
// `emissao` as the date of emission.
report::Document relatorioDescricaoCargo(const DescricaoCargo& d, const QImage& logo, const QDate& emissao);

// One career-plan level a function is used at (positions not hidden), for
// the level chooser.
struct NivelFuncao {
    int TituloPlanoCarreiraID = 0;
    QString Cargo, Plano, Funcao;
};
// The levels function AreaAtividadeID (of company EmpresaID) is linked to,
// ordered by the level's order.
std::vector<NivelFuncao> niveisDaFuncao(data::SqlConnection& c, int EmpresaID, int AreaAtividadeID);
std::vector<NivelFuncao> niveisDaFuncao(const Sessao& sessao, int EmpresaID, int AreaAtividadeID);
// Whether the function belongs to at least one position.
bool funcaoTemCargo(data::SqlConnection& c, int AreaAtividadeID);
bool funcaoTemCargo(const Sessao& sessao, int AreaAtividadeID);

} // namespace talvane::profiles

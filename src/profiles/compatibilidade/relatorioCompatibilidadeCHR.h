#pragma once
// The knowledge, skill and responsibility compatibility report: for each of
// an employee's functions with an ideal profile, the behavioural scores
// against the first three options, and which of the function's knowledge
// items (with their specialist items), skills and responsibilities the
// employee holds, with a percentage per part; optionally the courses.

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace talvane {
class TdmVorstum;
}
namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

struct PessoaCHR {
    int ColaboradorID = 0;
    QString Nome;
};
// Active employees of the company with an analysis in it and a function
// that has an ideal profile in it, by name.
std::vector<PessoaCHR> listaCompatibilidadeCHR(data::SqlConnection& c, int EmpresaID);
std::vector<PessoaCHR> listaCompatibilidadeCHR(const Sessao& sessao, int EmpresaID);

struct ItemCHR {
    QString Descricao;
    bool calcTem = false;
    std::vector<std::pair<QString, bool>> especialistas;   // knowledge only: (Descricao, calcTem)
};

struct FuncaoCHR {
    int AreaAtividadeID = 0;
    QString Area;
    QList<double> calcOpcFloat;        // options 1 to 3 (fewer when the profile has fewer; none without analysis)
    std::vector<ItemCHR> conhecimentos, habilidades, responsabilidades;
    double calcConhecimentoFloat = -1, calcHabilidadeFloat = -1, calcResponsabilidadeFloat = -1;

    QString calcOpcText(int i) const;  // 0-based; "" when absent
    QString calcConhecimentoText() const;
    QString calcHabilidadeText() const;
    QString calcResponsabilidadeText() const;
};

struct CursoCHR {
    QString Curso, Categoria, Situacao;
    QVariant CargaHoraria;
};

struct DadosCHR {
    QString Nome, Cargo;
    std::vector<FuncaoCHR> funcoes;    // one per function, by name
    bool Curso = false;
    std::vector<CursoCHR> cursos;
};

// held × 100 / total; -1 when the part has no item.
double percentualCHR(int held, int total);
// "##0.00" with a decimal comma.
QString textoPercentualCHR(double v);

// Reads what the employee's functions require and what the employee holds
// (only the employee's functions' links), scoring each function once.
DadosCHR dadosCompatibilidadeCHR(data::SqlConnection& c, TdmVorstum& vorstum, int EmpresaID, int ColaboradorID,
                                 bool Curso);
DadosCHR dadosCompatibilidadeCHR(const Sessao& sessao, TdmVorstum& vorstum, int EmpresaID, int ColaboradorID,
                                 bool Curso);

report::Document relatorioCompatibilidadeCHR(const DadosCHR& dados);

} // namespace talvane::profiles

#pragma once
// The salary survey: other companies' career-plan levels for the same
// template position, averaged level by level, and how common each benefit is
// among those companies. Computed in memory; nothing is written.
//
// The peers of company C are the companies other than C that belong to a
// survey group holding C or one of the companies filed under C
// (Empresa.EmpresaIDPai = C), whose survey type is 'P' and whose web entry
// is finished (a UsuarioPCWeb row at Etapa 4). The consultation and the
// printed report use the same peers for the levels. The benefits count
// across the whole of C's survey group instead, C included (see
// leBeneficiosPesquisa).

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QImage>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

inline constexpr double kHorasMes = 220;   // hours in a month of an hourly salary

// A peer's level with its position's template key.
struct LinhaPesquisa {
    int TituloIDPai = 0;
    int Ordem = 0;
    double SalarioInicio = 0, SalarioFim = 0;
    QString Tipo;       // 'M' monthly amounts, 'H' hourly amounts
    QString Pesquisa;   // the reference of the survey the peer answered
};

// One averaged level; monthly amounts and their hourly values.
struct ResultadoPesquisa {
    int Ordem = 0;
    QString Titulo;     // "Nivel " + Ordem
    double SalarioInicio = 0, SalarioFim = 0;
    double SalarioInicioH = 0, SalarioFimH = 0;
};

// Raised to the next whole unit when there is a fraction; a difference
// below a millionth of a unit is taken for binary noise.
double arredondaPesquisa(double v);

// The levels of the template position `TituloIDPai` (0: none, no result):
// levels 1, 2, 3, … until the first empty level from 3 on; per level the
// mean over all its rows ('H' amounts × 220, other types add nothing but
// still count), rounded up; levels whose two means are 0 are dropped. The
// rows come back by SalarioInicio descending, renumbered 1, 2, … ("Nivel k").
std::vector<ResultadoPesquisa> calculaResultadoPesquisa(const std::vector<LinhaPesquisa>& linhas, int TituloIDPai);

// The peers' levels with a SalarioInicio, of their visible positions.
std::vector<LinhaPesquisa> leLinhasPesquisa(data::SqlConnection& c, int EmpresaID);
std::vector<LinhaPesquisa> leLinhasPesquisa(const Sessao& sessao, int EmpresaID);

struct BeneficioPesquisa {
    QString BeneficioAcento;
    int Resultado = 0;   // whole percentage, see leBeneficiosPesquisa
};

// The benefit catalogue (without the row 17), highest share first. The share
// of a benefit, in whole numbers: 100 × the shown rows (Visible 1) of that
// benefit marked by companies of C's survey groups (the groups that name C
// itself) with a web entry at Etapa 4, C included and whatever their survey
// type, ÷ the UsuarioPCWeb rows at Etapa 4 of the companies of those groups.
// No such entry: 0 for every benefit.
std::vector<BeneficioPesquisa> leBeneficiosPesquisa(data::SqlConnection& c, int EmpresaID);
std::vector<BeneficioPesquisa> leBeneficiosPesquisa(const Sessao& sessao, int EmpresaID);

struct CargoPesquisa {
    QString Titulo;
    int TituloIDPai = 0;
};

// The family's positions that are not hidden, by title.
std::vector<CargoPesquisa> cargosFamiliaPesquisa(data::SqlConnection& c, int FamiliaID);
std::vector<CargoPesquisa> cargosFamiliaPesquisa(const Sessao& sessao, int FamiliaID);

// "Resultado Pesquisa Salarial": a block per position with results, then the
// benefits page.
report::Document relatorioPesquisaSalarial(const std::vector<CargoPesquisa>& cargos,
                                           const std::vector<LinhaPesquisa>& linhas,
                                           const std::vector<BeneficioPesquisa>& beneficios, const QImage& logo);

} // namespace talvane::profiles

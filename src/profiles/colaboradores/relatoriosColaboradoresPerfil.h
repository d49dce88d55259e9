#pragma once
// Reports on the company's employees and their behavioural analyses: the
// analysis expiry list (latest analysis of each active employee, by month of
// expiry) and the mapped-employees list (active employees with or without an
// analysis in the company, with totals). Data first (one statement each, the
// dates worked out here from the server's date), then the layout.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

// The company logo for these reports: empty, after the notice that starts
// "É preciso adicionar um logotipo à empresa..." ("Atenção"), when the company
// has none; the report then prints without it.
QImage logotipoRelatorio(const Sessao& sessao);

// "Janeiro".."Dezembro" from "01".."12"; any other text gives "".
QString DescMes(const QString& mes);

// ---- analysis expiry -------------------------------------------------------------------

enum class OpcaoVencimentoAPR { Vencidas = 0, EsteMes = 1, EsteAno = 2 };

struct LinhaVencimentoAPR {
    int ColaboradorID = 0;
    QString Nome;
    QDate RealizadoEm;
    int FaltamDias = 0;          // days from today to the expiry (negative once expired)
    QString DiaVencimento;       // "dd" of RealizadoEm
    int Restam() const { return FaltamDias < 0 ? -FaltamDias : FaltamDias; }
    int Sinal() const { return FaltamDias < 0 ? 1 : 0; }
};

struct GrupoVencimentoAPR {
    int NumMes = 0;
    int Ano = 0;
    QString Titulo;
    std::vector<LinhaVencimentoAPR> pessoas;   // by days left as numbers, then name
};

struct DadosVencimentoAPR {
    QString Titulo;                            // the report's title
    std::vector<GrupoVencimentoAPR> grupos;    // by year, then month
    int pessoas() const;
};

// The expiry date of an analysis: one calendar year after it was made
// (29 February gives 28 February).
QDate vencimentoAnalise(const QDate& realizadoEm);

// The latest analysis of every active employee of the company that the
// option takes, with `hoje` the server's date.
DadosVencimentoAPR vencimentoAPR(data::SqlConnection& c, int EmpresaID, const QDate& hoje, OpcaoVencimentoAPR opcao);
DadosVencimentoAPR vencimentoAPR(const Sessao& sessao, int EmpresaID, const QDate& hoje, OpcaoVencimentoAPR opcao);
// "Venceu a n dia(s)", "Vence hoje" or "Vence em n dia(s)".
QString statusVencimento(int faltamDias);
report::Document relatorioVencimentoAPR(const DadosVencimentoAPR& dados, const QImage& logo);

// ---- mapped employees ----------------------------------------------------------------------

enum class OpcaoMapeados { Mapeados = 0, NaoMapeados = 1, Ambos = 2 };

struct LinhaMapeado {
    int ColaboradorID = 0;
    QString Nome, Telefone, Celular, Email;
    bool calcMapeado = false;
};

struct DadosMapeados {
    QString Titulo;
    std::vector<LinhaMapeado> linhas;   // by name
    int Map = -1;                       // -1: not shown
    int NaoMap = -1;
};

// The company's active employees, each once, by the option; mapped means an
// analysis of the person recorded in this company (the lists, the totals and
// the mark follow that one rule).
DadosMapeados colaboradoresMapeados(data::SqlConnection& c, int EmpresaID, OpcaoMapeados opcao);
DadosMapeados colaboradoresMapeados(const Sessao& sessao, int EmpresaID, OpcaoMapeados opcao);
report::Document relatorioColaboradoresMapeados(const DadosMapeados& dados, const QImage& logo);

} // namespace talvane::profiles

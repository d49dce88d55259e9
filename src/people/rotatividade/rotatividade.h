#pragma once
// Employee turnover of the company over a period: the employment rows
// admitted and terminated in it (with the termination costs), listed or month
// by month, and the monthly figures of the turnover charts. Dates and ids are
// bound; the rows are read first, the layouts draw them.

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

// Whose rows count: a branch (FilialID above 0: people whose EmpresaIDFilial
// is the branch) or the whole company (people of EmpresaID; the headcount
// counts rows of EmpresaID).
struct FiltroRotatividade {
    int EmpresaID = 0;
    int FilialID = 0;
};

struct LinhaRotatividade {
    int ColaboradorID = 0;
    QString Nome;
    QString Titulo;               // position title; empty without one
    QDate DataAdmissao, DataRescisao;
    double ValorDemissao = 0;
    QString calcTitulo() const { return Titulo.trimmed().isEmpty() ? QStringLiteral("Nenhum") : Titulo; }
};

struct Rotatividade {
    std::vector<LinhaRotatividade> admitidos;    // admitted in the period (later terminated too), newest admission first
    std::vector<LinhaRotatividade> demitidos;    // terminated in the period, newest admission first
    double custo() const;
};

// Rows of a period, both days included.
Rotatividade leRotatividade(data::SqlConnection& c, const FiltroRotatividade& f, const QDate& de, const QDate& ate);
// Open employment rows (admitted, not terminated) under the filter.
int quadroAtual(data::SqlConnection& c, const FiltroRotatividade& f);
// The rows of a period for the signed-in company or one of its branches
// (FilialID above 0), on the session's central database.
Rotatividade leRotatividade(const Sessao& s, int FilialID, const QDate& de, const QDate& ate);

// The month ranges of a period: from the start day to the end of its month (or
// the end date), then whole months, the last one cut at the end date.
std::vector<std::pair<QDate, QDate>> mesesDoPeriodo(const QDate& de, const QDate& ate);

// "Listagem": the admitted and terminated lists and the totals block.
report::Document relatorioRotatividadeLista(const Rotatividade& r, int quadro, const QDate& de, const QDate& ate,
                                            const QImage& logo);
// "Agrupado por mês": month headings, the month's lists and totals, the period totals.
report::Document relatorioRotatividadeMensal(const std::vector<std::pair<QDate, Rotatividade>>& meses, int quadro,
                                             const QImage& logo);
// Either layout for the signed-in company or one of its branches, read on the
// session's central database, which is closed after the reads.
report::Document relatorioRotatividade(const Sessao& s, int FilialID, const QDate& de, const QDate& ate, bool lista,
                                       const QImage& logo);

// ---- charts ------------------------------------------------------------------------

struct MesGrafico {
    QDate mes;                    // first day of the month
    int admitidos = 0;
    int demitidos = 0;
    double custo = 0;
};

struct SerieRotatividade {
    std::vector<MesGrafico> meses;   // every calendar month from "De:" to "Até:", both included
    int totalAdmitidos() const;
    int totalDemitidos() const;
    double totalCusto() const;
    double media(double total) const { return meses.empty() ? 0 : total / double(meses.size()); }
};

// The company's rows (the row's EmpresaID) by calendar month, in one statement per kind.
SerieRotatividade serieRotatividade(data::SqlConnection& c, int EmpresaID, const QDate& de, const QDate& ate);
SerieRotatividade serieRotatividade(const Sessao& s, const QDate& de, const QDate& ate);

// A chart's printed page (landscape): the name, the picture, the figures line.
struct PaginaGrafico {
    QString nome;                 // "Admitidos", "Demitidos", "Custos"
    QImage imagem;
    QString rotuloMedia, media, rotuloTotal, total;
};
report::Document relatorioGraficos(const std::vector<PaginaGrafico>& paginas);

} // namespace talvane::people

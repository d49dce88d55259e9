#pragma once
// The course rows of trainings with validity, with their expiry dates, for
// the renewal window and the expiry report; the report's filter and layout.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "core/report/rowsource.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

struct CursoValidade {
    int ColaboradorID = 0;
    int TreinamentoID = 0;
    QString Nome;
    QString Titulo;
    QDate DataRenovacao;
    QDate Vencimento;   // VencimentoTreinamento of the row (null without a renewal date)
};

// Every course row of a training of the company whose Validade is set (not
// null and above 0), with the person's name, ordered by title then name.
QList<CursoValidade> carregaCursosValidade(data::SqlConnection& c, int EmpresaID);
inline QList<CursoValidade> carregaCursosValidade(const Sessao& sessao, int EmpresaID) {
    return carregaCursosValidade(*sessao.conexao, EmpresaID);
}

// The trainings of the company with validity, by title.
QStringList titulosComValidade(data::SqlConnection& c, int EmpresaID);
inline QStringList titulosComValidade(const Sessao& sessao, int EmpresaID) {
    return titulosComValidade(*sessao.conexao, EmpresaID);
}

// The report's options and its five-row filter table (dates compared by day:
// "now plus the day count" reaches the whole day `hoje` + `dias`).
struct OpcoesVencimento {
    bool Vencidas = true;
    bool Vencendo = true;
    bool TodasNaoVencidas = false;   // the second option of "Opções de exibição:"
    int Dias = 15;
};
bool mantemNoRelatorio(const QDate& Vencimento, const QDate& hoje, const OpcoesVencimento& o);

// Rows Nome, Titulo, Validade (the expiry date), calcValidade, calcVencido of
// the kept courses; returns how many.
int linhasRelatorio(const QList<CursoValidade>& cursos, const OpcoesVencimento& o, const QDateTime& agora,
                    report::MemoryRowSource& linhas);
// The report "relVencimentoTreinamento".
report::Document relatorioVencimentoTreinamento(report::MemoryRowSource& linhas, const QImage& logo);

} // namespace talvane::evaluation

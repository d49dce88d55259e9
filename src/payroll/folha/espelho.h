#pragma once
// The two period reports of the company's payroll: the mirror (every earning
// and deduction of the period grouped by line, side by side, with totals and
// bases; records validated or not) and the period summary (validated records
// grouped by reference date, with their employees and grand totals). Data
// first, then the layout.

#include "core/access/sessao.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}
namespace talvane::report {
class Document;
}

namespace talvane::payroll {

// ---- mirror --------------------------------------------------------------------------------

struct GrupoEspelho {
    int Codigo = 0;
    QString Descricao;
    double ValorReferencia = 0;
    double Soma = 0;
};

// One printed line: an earnings group and a deductions group (texts, empty
// where the shorter list has run out).
struct LinhaEspelho {
    QString LancamentoCodigo, LancamentoDescricao, LancamentoValor, LancamentoSoma;
    QString DescontoCodigo, DescontoDescricao, DescontoValor, DescontoSoma;
};

struct DadosEspelho {
    int TotalFuncionarios = 0;              // 0: "O filtro de data informado não trouxe registros."
    std::vector<LinhaEspelho> linhas;
    double TotalLancamento = 0, TotalDesconto = 0, TotalLiquido = 0;
    double baseFGTS = 0, FGTS = 0, baseINSS = 0, BaseIRRF = 0;
    QString Periodo;                        // "01/01/2024 até 31/01/2024"
    QString RazaoSocial, CNPJ, Endereco, Bairro, Sigla, Cidade;
};

// Pairs the groups: the longer list leads (earnings when equal).
std::vector<LinhaEspelho> pareiaGrupos(const std::vector<GrupoEspelho>& lancamentos,
                                       const std::vector<GrupoEspelho>& descontos, double* totalLancamento,
                                       double* totalDesconto);
DadosEspelho carregaEspelho(data::SqlConnection& c, int EmpresaID, const QDate& inicio, const QDate& fim);
report::Document relatorioEspelho(const DadosEspelho& d);

// ---- period summary ------------------------------------------------------------------------

struct RegistroResumo {
    QString Nome;
    double SalarioBase = 0, TotalVencimento = 0, TotalDesconto = 0, SalarioLiquido = 0, FGTS = 0;
};

struct GrupoResumo {
    QDate Referencia;
    QString calcReferencia;                 // "Janeiro de 2024"
    int Qtd = 0;
    double SalarioLiquido = 0, TotalDesconto = 0, SalarioBase = 0, FGTS = 0;
    std::vector<RegistroResumo> registros;  // by Nome
};

struct DadosResumo {
    std::vector<GrupoResumo> grupos;        // empty: "O filtro selecionado não retornou nenhum registro."
    int Qtd = 0;
    double SalarioLiquido = 0, TotalDesconto = 0, SalarioBase = 0, FGTS = 0;
    double SomaTotal = 0;                   // the four sums added
    double MediaSalario = 0;                // SomaTotal / Qtd
    QString NomeFantasia, RazaoSocial;
};

DadosResumo carregaResumo(data::SqlConnection& c, int EmpresaID, const QDate& inicio, const QDate& fim);
report::Document relatorioResumo(const DadosResumo& d, const QDate& inicio, const QDate& fim, const QImage& logo);

// ---- on the session: its central connection and company ------------------------------------

inline DadosEspelho carregaEspelho(const Sessao& s, const QDate& inicio, const QDate& fim) {
    return carregaEspelho(*s.conexao, s.EmpresaID, inicio, fim);
}
inline DadosResumo carregaResumo(const Sessao& s, const QDate& inicio, const QDate& fim) {
    return carregaResumo(*s.conexao, s.EmpresaID, inicio, fim);
}

} // namespace talvane::payroll

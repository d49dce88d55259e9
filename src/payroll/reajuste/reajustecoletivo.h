#pragma once
// The collective salary adjustment on the list of a company's active
// employees, in memory: the per-row texts, the filter of the list, the
// simulation of a percentage with its totals and level moves, and the cell
// colours of the simulated columns. The data module reads the rows and
// writes the result; the window shows them.

#include "payroll/reajuste/reajuste.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace talvane::payroll {

struct LinhaReajusteColetivo {
    int ColaboradorID = 0;
    QString Nome;
    QDate DataNascimento;
    int TituloID = 0;
    int TituloPlanoCarreiraID = 0;
    QString Cargo;                 // "-" without a position
    QString Plano;                 // "-" without a level
    int Reajustado = 0;            // 1 when the active employment has adjustments
    int Tempo = 0;                 // whole years since the latest adjustment
    bool temPorcentagem = false;   // adjustments within the last year
    double Porcentagem = 0;        // their percentages summed
    int ColaboradorAdmissaoRescisaoID = 0;
    double Salario = 0;
    QDate DataAdmissao;
    QString Equipes;               // 'Equipe A', 'Equipe B'
    QDate UltimoReajuste;          // the latest adjustment (by date, then as recorded)
    QString UltimoMotivo;          // its letter; empty without one
    QString Tipo;                  // salary type: the last adjustment's TipoPosterior, else the employment's
    double NivelFim = 0;           // the level's SalarioFim, 0 without a level
    int NivelOrdem = 0;

    bool selecionado = false;
    // Simulation.
    bool simulado = false;
    double PctSimulado = 0;
    double ValorReajuste = 0;
    double NovoSalario = 0;
    QString MotivoSimulado;        // "Dissídio", "Meritísmo", "Outro"
    QString LetraSimulada;         // "D", "M", "O"
    int NovoNivelID = 0;
    QString NovoNivel;
};

// Texts of a row on `hoje`.
QString textoIdade(const QDate& nascimento, const QDate& hoje);          // "34 anos", "-"
// Calendar-year boundaries crossed from the latest adjustment to today (the
// year difference): 31/12 to 01/01 is 1, 01/01 to 31/12 of one year is 0.
int anosDeCalendario(const QDate& ultimoReajuste, const QDate& hoje);
QString textoTempoDeCasa(const QDate& admissao, const QDate& hoje);      // "5 Meses", "2 Anos", "2 Anos e 3 Meses"
QString textoUltimoReajuste(const LinhaReajusteColetivo& l);            // "dd/mm/yyyy" or "-"

// The agreement options ("Opções de Dissídio").
enum class OpcaoDissidio { Todos = 0, Diferenca = 1, Total = 2 };

struct FiltroReajuste {
    bool filtroNome = true;        // filter type "Nome"
    QString nome;
    bool maisDeUmAno = false;      // "Exibir todos os que tiveram reajuste ha mais de 1 ano"
    bool semReajuste = false;      // "Exibir todos os que não tiveram nenhum reajuste"
    Motivo motivo = Motivo::Outros;
    OpcaoDissidio opcao = OpcaoDissidio::Todos;
    double porcentagem = 0;        // the typed percentage, for the agreement condition
    bool porcentagemValida = false;
};
// Indexes of the rows shown: those meeting at least one active condition,
// or every row when no condition is active.
std::vector<int> filtraLinhas(const std::vector<LinhaReajusteColetivo>& linhas, const FiltroReajuste& f);

struct TotaisSimulacao {
    double totalReajuste = 0;
    double folhaAnterior = 0;
    double folhaNova = 0;
};

// Levels of the company by position (any order).
using NiveisPorCargo = QHash<int, std::vector<NivelCarreira>>;

// Simulates `porcentagem` for the selected rows among `visiveis`; clears the
// simulation of the others. With the second agreement option a row's raise
// is the percentage minus what it received in the last year, never below 0.
// New salaries are rounded to cents. For a reason other than an agreement,
// a new monthly equivalent above a positive level maximum moves the row to
// the next higher level of its position, except at the top (Ordem below 2).
TotaisSimulacao simula(std::vector<LinhaReajusteColetivo>& linhas, const std::vector<int>& visiveis,
                       double porcentagem, Motivo motivo, OpcaoDissidio opcao, const NiveisPorCargo& niveis);

// Colour of the "Novo Salário" and "Próximo Plano" cells of a simulated row
// (reason other than an agreement): "6699FF" above the top level's maximum,
// "FA7883" above another level's maximum, "33FF99" within; empty for none.
QString corSimulacao(const LinhaReajusteColetivo& l, Motivo motivo);

// New career range for an agreement of `porcentagem`: both ends times
// 1 + p/100 rounded to cents; ReajusteMax from the new ends by the level rule
// of the occupations register (profiles::reajusteMaximo), or the old one kept
// when the new start is 0.
struct FaixaNivel {
    double inicio = 0, fim = 0, reajusteMax = 0;
};
FaixaNivel faixaReajustada(double inicio, double fim, double reajusteMaxAtual, double porcentagem);

} // namespace talvane::payroll

#pragma once
// Plain-language trait labels of a behavioural analysis and the statistics of
// the members of chosen teams: one labelled row per analysed member, the
// tallies of the labels and the shares of each pair of opposite traits.

#include "core/access/sessao.h"

#include <QList>
#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::teams {

// The labels of one factor or pair of factors.
QString RetornaTextoProAtivoCooperativo(int A);
QString RetornaTextoPersuasivoAnalitico(int C);
QString RetornaTextoPacienteAgil(int E);
QString RetornaTextoPlanejamentoInovador(int R);
QString RetornaTextoResultadosPessoas(int A, int C);
QString RetornaTextoLivrePreocupado(int E, int R);
// Factor distance of A and R at most 3 (always when A is 0): "Travado";
// otherwise "Generalista" when A > R, "Especialista" when A < R.
QString RetornaTextoTravamento(int A, int R);
// ED above 20 "Muito Objetivo", 1 to 20 "Objetivo", -20 to -1 "Subjetivo",
// below -20 "Muito Subjetivo", 0 no label.
QString RetornaTextoObjetividade(int ED);

// The latest analysis of a member, when the member has a usable one.
struct AnaliseMembro {
    int ColaboradorID = 0;
    QString Nome;
    bool temAnalise = false;
    int A = 0, C = 0, E = 0, R = 0, ED = 0;
};

// One labelled member row of the report.
struct LinhaEstatistica {
    QString Nome, Acao, Comunicao, Estabilidade, Referencias, Orientacao, Lente, FollowUp, EstiloDescisao;
};

struct ContadoresEstatistica {
    int QtdProAtivo = 0, QtdCooperativo = 0, QtdProCoop = 0;
    int QtdPersuasivo = 0, QtdAnalitico = 0, QtdPerAna = 0;
    int QtdPaciente = 0, QtdAgil = 0, QtdPacAgil = 0;
    int QtdPlanejamento = 0, QtdInovador = 0, QtdPlaneInovador = 0;
    int QtdResultado = 0, QtdPessoa = 0;
    int QtdGeneralista = 0, QtdEspecialista = 0, QtdTravado = 0;
    int QtdLivre = 0, QtdPreocupado = 0;
    int QtdObjetivo = 0, QtdSubjetivo = 0;
};

struct PercentuaisEstatistica {
    double NSProAtivo = 0, NSCooperativo = 0, NSPersuasivo = 0, NSAnalitico = 0, NSPaciente = 0, NSAgil = 0;
    double NSPlanejamento = 0, NSInovador = 0, NSObjetiva = 0, NSSubjetiva = 0;
    double CFPessoas = 0, CFResultados = 0, CFManutencao = 0, CFRisco = 0, CFEspecialista = 0, CFGeneralista = 0;
    double CFResponsivo = 0, CFProativo = 0, CFLivre = 0, CFPreocupado = 0;
};

struct Estatistica {
    QList<LinhaEstatistica> linhas;     // by name
    ContadoresEstatistica qtd;          // after the combined counts were added to both sides
    PercentuaisEstatistica pct;
    int LinhasLista = 0;                // members collected, analysed or not
};

// The labels of one member.
LinhaEstatistica rotulaMembro(const AnaliseMembro& m);
// Labels, tallies and shares of the members (each listed once).
Estatistica calculaEstatistica(const QList<AnaliseMembro>& membros);

// The distinct members of the teams (of the company) with their latest
// analysis in the company; a member whose factors are not whole numbers is
// taken as without analysis.
QList<AnaliseMembro> leMembrosEquipes(data::SqlConnection& c, int EmpresaID, const QList<int>& equipes);
inline QList<AnaliseMembro> leMembrosEquipes(const Sessao& sessao, int EmpresaID, const QList<int>& equipes) {
    return leMembrosEquipes(*sessao.conexao, EmpresaID, equipes);
}

// "Todas as Equipes da Empresa." when every listed team is marked, else the
// marked names joined by ", " followed by ".".
QString nomesEquipes(const QStringList& marcadas, int listadas);

// One pie of the chart page.
struct GraficoPar {
    QString nome, titulo, rotulo1, rotulo2;
    double valor1 = 0, valor2 = 0;
};
QList<GraficoPar> graficosEstatistica(const PercentuaisEstatistica& p);

} // namespace talvane::teams

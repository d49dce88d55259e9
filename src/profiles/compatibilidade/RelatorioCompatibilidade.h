#pragma once
// The person-function compatibility report ("Compatibilidade Perfil vs
// Função"): one person's latest analysis in a company beside each option of
// one function's ideal profile. The readings are plain functions; the data
// are read once (scores computed once per report, each option scored against
// its own profile row and option) and laid out as a document.

#include "profiles/compatibilidade/AnalisePerfilFuncaoIdeal.h"
#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

class QObject;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane::profiles {

// ---- Readings of the analysis -------------------------------------------------

// A > C "Resultados", A < C "Pessoas", equal: empty.
QString LeituraOrientacao(int A, int C);
// R < A "Generalista", R > A "Especialista", equal "Travado".
QString LeituraEstilo(int A, int R);
// R < E "Livre", R > E "Preocupado", equal: empty.
QString LeituraFollowup(int E, int R);
// "OK" when the reading equals the ideal profile's text exactly, else "Não Compatível".
QString SituacaoPerfil(const QString& leitura, const QString& ideal);
// "Perfil Travado" (A = R), "Perfil Não Travado" (DistanciaFator(A, R) > 3),
// else "Perfil Próximo de Travar".
QString TextoTravamento(int A, int R);

// ---- Readings of one factor against one option ----------------------------------

enum class FatorPerfil { A = 0, C = 1, E = 2, R = 3 };

struct LeituraFator {
    QString situacao;      // "OK" / "Não Compatível"
    QString intensidade;   // "Muito Intenso" / "Pouca Intensidade" / "Normal" / "Nulo"
    QString perfil;        // "Pró-Ativo", "Cooperativo & Pró-Ativo"...
    QString indice;        // " - II: (+5X)", a flexibility text, or empty
};

// The profile word of a person's factor value.
QString PalavraPerfil(FatorPerfil f, int P);
// P the person's value, I the option's ideal value, IF the person's
// flexibility index of the factor. Same side (0 counts as positive): "OK"
// with the intensity of D = |P| - |I| against 3 (A, C) or 2 (E, R); other
// side: "Não Compatível", "Nulo" and the flexibility text.
LeituraFator leFator(FatorPerfil f, int P, int I, double IF);
// True when either class word of the factor is exactly "Fundamental".
bool FatorFundamental(const QString& tipoNeg, const QString& tipoPos);

// ---- The report's data ------------------------------------------------------------

struct OpcaoCompatibilidade {
    int Opcao = 0;
    int PerfilIdealCargoID = 0;
    Fatores ideal;
    double indice = -1;                 // rounded to 2 decimals
    QString textoCompatibilidade;       // "97,95 %"
    std::array<LeituraFator, 4> fatores;
};

struct DadosCompatibilidade {
    QString razaoSocial, nome, cargo, area;
    QByteArray foto;
    QDateTime realizadoEm;
    Fatores pessoa;
    QString energia, moral, aproveitamento, decisao;
    QString orientacao, estilo, followup, travamento;   // "OK" / "Não Compatível" and the locking text
    std::array<bool, 4> fundamental{};                   // of the first profile row
    std::vector<OpcaoCompatibilidade> opcoes;            // of the first profile row, by Opcao
};

// Reads everything the report prints: the company, the person, the person's
// latest analysis in the company, the position, the function and the options
// of the function's first ideal-profile row in the company (lowest key). A
// person without an analysis in the company, or an analysis whose factors are
// not whole numbers, raises data::DatabaseError with the reason.
DadosCompatibilidade leDadosCompatibilidade(data::SqlConnection& c, int ColaboradorID, int EmpresaID,
                                            int AreaAtividadeID);
DadosCompatibilidade leDadosCompatibilidade(const Sessao& sessao, int ColaboradorID, int EmpresaID,
                                            int AreaAtividadeID);

// The report "rvpRelatorioCompatibilidadePerfilFuncao".
report::Document relatorioCompatibilidade(const DadosCompatibilidade& d);

// The picker of the report: the functions whose ideal profile the company
// reviewed (approved or rejected), :EmpresaID; read-only, owned by `dono`.
data::ClientDataSet* criaFuncoesComPerfilRevisado(const Sessao& sessao, QObject* dono);
// The person's name and how many analyses she has in company `EmpresaID`;
// `existe` false for an unknown person.
struct AnalisesDaPessoa {
    bool existe = false;
    QString nome;
    int analises = 0;
};
AnalisesDaPessoa analisesDaPessoa(const Sessao& sessao, int EmpresaID, int ColaboradorID);

// The options (PerfilIdealCargo rows) of the function's ideal profiles in the company.
int opcoesDoPerfilIdeal(const Sessao& sessao, int EmpresaID, int AreaAtividadeID);

} // namespace talvane::profiles

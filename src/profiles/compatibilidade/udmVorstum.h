#pragma once
// Behavioural-profile compatibility scorer: the one door through which the
// client scores people against the ideal profiles of functions. One instance
// for the whole run, created at start-up right after the main data module;
// it opens nothing while it loads, so its creation needs no database.
//
// Scoring a person against a function gives one index per option of the
// function's ideal profile (every profile row the company holds for the
// function, options in Opcao order), from the person's latest analysis
// (HistoricoAPR: RealizadoEm descending, rows without a date last, then the
// newest key) or latest pre-mapping. The result is empty when the person has
// none, when the function has no ideal profile in the company and on any
// error (a factor text that is not a whole number, a database error); errors
// are logged. An option whose index failed reads -1.
//
// Two forms of the same result: the numbers, rounded to 2 decimals, for
// callers that compare with thresholds (strictly above 50...), and the texts
// "##,###,##0.00" in Brazilian format ("97,95", "-1,00").
//
// For windows that score many people against many functions, the batch form
// (QuadroCompatibilidade) reads the latest analyses and the company's profile
// options once and answers each pair from memory with the same rules.

#include "profiles/compatibilidade/AnalisePerfilFuncaoIdeal.h"
#include "profiles/compatibilidade/EquipeVorstica.h"
#include "profiles/analise/LeiturasAnalise.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>
#include <vector>

namespace talvane {

struct Sessao;

namespace data {
class SqlConnection;
class ClientDataSet;
} // namespace data

namespace profiles {

// The index rounded to 2 decimals (half away from zero), as the callers compare it.
double arredondaIndice(double indice);
// The index as text, "##,###,##0.00" with a decimal comma ("97,95", "-1,00").
QString textoIndice(double indice);
// Texts of a list of indexes.
QStringList textosIndices(const QList<double>& indices);

// A class word of an ideal profile, trimmed and in any case: "fundamental" 0,
// "preferencial" 1, "opcional" 2; nothing for any other text.
std::optional<std::uint8_t> classeDaPalavra(const QString& palavra);

// One option of a function's ideal profile, with the classes it scores with.
struct OpcaoPerfilIdeal {
    int AreaAtividadePerfilIdealID = 0;
    int PerfilIdealCargoID = 0;
    int Opcao = 0;
    PerfilIdeal perfil;
};

// The indexes of a person's factors against the options, rounded.
QList<double> indicesCompatibilidade(const Fatores& pessoa, const std::vector<OpcaoPerfilIdeal>& opcoes);

// Where a person's factors come from.
enum class FontePerfil { Analise, PreMapeamento };

// The latest analyses (or pre-mappings) of a company's people and the
// company's ideal-profile options, read once; answers from memory.
class QuadroCompatibilidade {
public:
    // Two reads: the latest analysis of every person of the company, and every
    // option of every ideal profile of the company. Database errors propagate.
    static QuadroCompatibilidade carrega(data::SqlConnection& c, int EmpresaID,
                                         FontePerfil fonte = FontePerfil::Analise);
    // The same for one person: the person's latest analysis and the options of
    // the functions the person holds in the company (two reads at most).
    static QuadroCompatibilidade carregaColaborador(data::SqlConnection& c, int EmpresaID, int ColaboradorID,
                                                    FontePerfil fonte = FontePerfil::Analise);

    // The rounded indexes of the person against every option of the function
    // (empty: no analysis, no ideal profile, or a factor text that is not a
    // whole number).
    QList<double> indices(int AreaAtividadeID, int ColaboradorID) const;
    QStringList textos(int AreaAtividadeID, int ColaboradorID) const { return textosIndices(indices(AreaAtividadeID, ColaboradorID)); }

    // The person's factors; nothing without a usable analysis.
    std::optional<Fatores> fatores(int ColaboradorID) const;
    // The function's options in option order (empty without a profile).
    const std::vector<OpcaoPerfilIdeal>& opcoes(int AreaAtividadeID) const;
    // People with a usable analysis, and functions with options, in key order.
    QList<int> colaboradores() const;
    QList<int> funcoes() const;

private:
    static QuadroCompatibilidade le(data::SqlConnection& c, int EmpresaID, int ColaboradorID, FontePerfil fonte);

    QHash<int, Fatores> pessoas_;
    QHash<int, std::vector<OpcaoPerfilIdeal>> funcoes_;
};

// The options of one function's ideal profiles in a company (every profile
// row, options in Opcao order), with the classes carried over from the
// option before where a factor has no class word. Database errors propagate.
std::vector<OpcaoPerfilIdeal> leOpcoesPerfilIdeal(data::SqlConnection& c, int AreaAtividadeID, int EmpresaID);

} // namespace profiles

class TdmVorstum : public QObject {
    Q_OBJECT
public:
    explicit TdmVorstum(Sessao& sessao, QObject* parent = nullptr);
    ~TdmVorstum() override;

    Sessao& sessao() const { return sessao_; }

    // The texts of the index of the person's latest analysis against every
    // option of the function's ideal profile in the company. The caller owns
    // the list.
    QStringList CalculaCompatibilidadePerfil(int AreaAtividadeID, int ColaboradorID, int EmpresaID);
    // The same against the person's latest pre-mapping, in the signed-in company.
    QStringList CalculaCompatibilidadePerfilPreMapeamento(int AreaAtividadeID, int ColaboradorID);

    // The same results as numbers rounded to 2 decimals (-1 for a failed option).
    QList<double> IndicesCompatibilidadePerfil(int AreaAtividadeID, int ColaboradorID, int EmpresaID);
    QList<double> IndicesCompatibilidadePerfilPreMapeamento(int AreaAtividadeID, int ColaboradorID);

    // The name of the reference behavioural type of four factors, or an empty
    // text. The reference table is read again on every call; a read error
    // propagates.
    QString RetornaTCReferencia(int A, int C, int E, int R);

    // The batch form on the session's connection.
    profiles::QuadroCompatibilidade Quadro(int EmpresaID, profiles::FontePerfil fonte = profiles::FontePerfil::Analise);

    // Puts the readings of the analyses on a dataset (see instalaLeituras),
    // the reference type looked up here.
    void InstalaLeituras(data::ClientDataSet& analises, profiles::VarianteLeitura variante);

private:
    QList<double> indices(profiles::FontePerfil fonte, int AreaAtividadeID, int ColaboradorID, int EmpresaID);

    Sessao& sessao_;
};

} // namespace talvane

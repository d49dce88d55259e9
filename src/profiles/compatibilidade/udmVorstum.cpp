/*
 * Scores a person's factors A, C, E and R against the options of a function's ideal profiles,
 * giving one rounded index per option. There are two ways in: QuadroCompatibilidade reads a
 * company or one person in two queries and then answers from memory, while TdmVorstum queries the
 * database on each call. Both use the same column list, sort orders, option reader and rounding,
 * so they agree on the same data. The row order matters throughout: it selects a person's latest
 * analysis and decides which option passes its factor classes on to the next.
 */
#include "profiles/compatibilidade/udmVorstum.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace talvane::profiles {

using data::SqlQuery;

namespace {

const QString kMascaraIndice = QStringLiteral("##,###,##0.00");

// The options of ideal profiles with their class words. Rows of one function
// come together, options in Opcao order (options without a number last), then
// by profile row and option row so the order is the same on every engine.
const QString kOpcoesSelect = QStringLiteral(
    "SELECT ai.AreaAtividadeID, ai.AreaAtividadePerfilIdealID, pc.PerfilIdealCargoID, pc.Opcao, "
    "pc.A, pc.C, pc.E, pc.R, ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, "
    "ai.ETipoPos, ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg "
    "FROM AreaAtividadePerfilIdeal ai "
    "JOIN PerfilIdealCargo pc ON pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID "
    "WHERE ai.EmpresaID = :EmpresaID");
// The function comes first because the board starts a new option list, and resets the classes,
// where that column changes. Changing the rest of the order changes which option hands its classes
// on, and with that the scores.
const QString kOpcoesOrdem = QStringLiteral(
    " ORDER BY ai.AreaAtividadeID, CASE WHEN pc.Opcao IS NULL THEN 1 ELSE 0 END, pc.Opcao, "
    "ai.AreaAtividadePerfilIdealID, pc.PerfilIdealCargoID");

// Latest analysis first: by date (rows without one last), then the newest key.
const QString kOrdemAnalise = QStringLiteral(
    "CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC");
const QString kOrdemPreMapeamento = QStringLiteral(
    "CASE WHEN DataHora IS NULL THEN 1 ELSE 0 END, DataHora DESC, UsuarioID DESC");

// NULL and values that cannot be read as a number both end as 0, so an option without a number is
// reported with Opcao 0.
int inteiroOuZero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// Reads the options of the query's rows (all of one function, in order)
// carrying each factor's class over from the option before; the first option
// starts every factor as fundamental.
class LeitorOpcoes {
public:
    // The order of the names is a contract with le: 0 to 2 are keys and number, 3 to 6 the values,
    // and from 7 on the class words in pairs, positive before negative. For factor C (f = 1) that
    // gives 7 + 2 = 9 for CTipoPos and 8 + 2 = 10 for CTipoNeg.
    explicit LeitorOpcoes(const SqlQuery& q) {
        static const char* const kColunas[] = {"AreaAtividadePerfilIdealID", "PerfilIdealCargoID", "Opcao",
                                               "A", "C", "E", "R",
                                               "ATipoPos", "ATipoNeg", "CTipoPos", "CTipoNeg",
                                               "ETipoPos", "ETipoNeg", "RTipoPos", "RTipoNeg"};
        for (int i = 0; i < 15; ++i) col_[i] = q.columnIndex(QString::fromLatin1(kColunas[i]));
    }

    // Must run before the first row of another function; otherwise its first option would start
    // with the classes left by the function before.
    void reinicia() { std::fill(std::begin(classes_), std::end(classes_), std::uint8_t(ClasseFundamental)); }

    // Changes classes_, so it has to be called once per row and in query order. Reading a row
    // twice or skipping one can alter the classes of the options after it.
    OpcaoPerfilIdeal le(const std::vector<QVariant>& linha) {
        OpcaoPerfilIdeal o;
        o.AreaAtividadePerfilIdealID = inteiroOuZero(linha[size_t(col_[0])]);
        o.PerfilIdealCargoID = inteiroOuZero(linha[size_t(col_[1])]);
        o.Opcao = inteiroOuZero(linha[size_t(col_[2])]);
        o.perfil.valores = Fatores{inteiroOuZero(linha[size_t(col_[3])]), inteiroOuZero(linha[size_t(col_[4])]),
                                   inteiroOuZero(linha[size_t(col_[5])]), inteiroOuZero(linha[size_t(col_[6])])};
        // An empty or unknown word leaves the class as it was. If one option sets A to
        // "preferencial" and the next option of the function has neither word for A, the next one
        // is scored with A as preferencial too.
        for (int f = 0; f < 4; ++f) {
            // The negative side's word wins when both sides hold one.
            if (auto k = classeDaPalavra(linha[size_t(col_[7 + 2 * f])].toString())) classes_[f] = *k;
            if (auto k = classeDaPalavra(linha[size_t(col_[8 + 2 * f])].toString())) classes_[f] = *k;
        }
        o.perfil.ClasseA = classes_[0];
        o.perfil.ClasseC = classes_[1];
        o.perfil.ClasseE = classes_[2];
        o.perfil.ClasseR = classes_[3];
        return o;
    }

private:
    int col_[15] = {};
    std::uint8_t classes_[4] = {ClasseFundamental, ClasseFundamental, ClasseFundamental, ClasseFundamental};
};

// The person's factors from a row: texts in HistoricoAPR, integers in PreMapeamento.
std::optional<Fatores> fatoresDaLinha(const std::vector<QVariant>& linha, const int (&col)[4], FontePerfil fonte) {
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const QVariant& x = linha[size_t(col[i])];
        // A PreMapeamento row cannot fail, as a missing factor counts as 0. In an analysis one
        // text that fatorDeTexto refuses discards the whole row, so that no score is made from
        // partly read factors.
        if (fonte == FontePerfil::PreMapeamento) v[i] = inteiroOuZero(x);
        else if (!fatorDeTexto(x, &v[i])) return std::nullopt;
    }
    return Fatores{v[0], v[1], v[2], v[3]};
}

// Fills the positions in the order A, C, E, R, the order in which fatoresDaLinha builds Fatores.
void colunasFatores(const SqlQuery& q, int (&col)[4]) {
    col[0] = q.columnIndex(QStringLiteral("A"));
    col[1] = q.columnIndex(QStringLiteral("C"));
    col[2] = q.columnIndex(QStringLiteral("E"));
    col[3] = q.columnIndex(QStringLiteral("R"));
}

// A table name cannot be bound as a parameter, so the callers put it into the SQL text; it is one
// of these two fixed names.
QString tabelaFonte(FontePerfil fonte) {
    return fonte == FontePerfil::Analise ? QStringLiteral("HistoricoAPR") : QStringLiteral("PreMapeamento");
}

} // namespace

// Halves round away from zero: 87.125 becomes 8712.5, then 8713, then 87.13. NaN and infinity
// become -1, which is below the thresholds of the filter lists.
double arredondaIndice(double indice) {
    if (!std::isfinite(indice)) return -1;
    return std::round(indice * 100.0) / 100.0;
}

// Rounds before formatting, so the text shows the same number that the thresholds are compared
// with.
QString textoIndice(double indice) { return fmt::formatFloat(kMascaraIndice, arredondaIndice(indice)); }

QStringList textosIndices(const QList<double>& indices) {
    QStringList t;
    t.reserve(indices.size());
    for (double v : indices) t << textoIndice(v);
    return t;
}

// Case and surrounding spaces do not matter, so " Opcional " is accepted. Anything else gives
// nothing, which the option reader takes as "keep the class", not as fundamental.
std::optional<std::uint8_t> classeDaPalavra(const QString& palavra) {
    const QString p = palavra.trimmed().toLower();
    if (p == QLatin1String("fundamental")) return std::uint8_t(ClasseFundamental);
    if (p == QLatin1String("preferencial")) return std::uint8_t(ClassePreferencial);
    if (p == QLatin1String("opcional")) return std::uint8_t(ClasseOpcional);
    return std::nullopt;
}

// The result has one index per option in the order given. The position is the only link back to
// the option, so callers must not reorder either list on its own.
QList<double> indicesCompatibilidade(const Fatores& pessoa, const std::vector<OpcaoPerfilIdeal>& opcoes) {
    QList<double> r;
    r.reserve(qsizetype(opcoes.size()));
    for (const OpcaoPerfilIdeal& o : opcoes) r << arredondaIndice(indiceCompatibilidade(o.perfil, pessoa));
    return r;
}

// The query is limited to one function and the reader is new, so its classes already start as
// fundamental and no reset is needed.
std::vector<OpcaoPerfilIdeal> leOpcoesPerfilIdeal(data::SqlConnection& c, int AreaAtividadeID, int EmpresaID) {
    SqlQuery q(&c, kOpcoesSelect + QStringLiteral(" AND ai.AreaAtividadeID = :AreaAtividadeID") + kOpcoesOrdem);
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("AreaAtividadeID"), AreaAtividadeID);
    q.open();
    std::vector<OpcaoPerfilIdeal> r;
    r.reserve(size_t(q.recordCount()));
    LeitorOpcoes leitor(q);
    for (const auto& linha : q.rows()) r.push_back(leitor.le(linha));
    return r;
}

// The 0 stands for "everybody" in le.
QuadroCompatibilidade QuadroCompatibilidade::carrega(data::SqlConnection& c, int EmpresaID, FontePerfil fonte) {
    return le(c, EmpresaID, 0, fonte);
}

// ColaboradorID must not be 0 here, since le would take that as a request for the whole company.
QuadroCompatibilidade QuadroCompatibilidade::carregaColaborador(data::SqlConnection& c, int EmpresaID, int ColaboradorID,
                                                               FontePerfil fonte) {
    return le(c, EmpresaID, ColaboradorID, fonte);
}

// Reads persons first and options second. The result is a snapshot: later changes in the database
// do not show until another board is loaded.
QuadroCompatibilidade QuadroCompatibilidade::le(data::SqlConnection& c, int EmpresaID, int ColaboradorID, FontePerfil fonte) {
    QuadroCompatibilidade quadro;
    const bool umaPessoa = ColaboradorID != 0;
    {
        const QString tabela = tabelaFonte(fonte);
        // Sorted by person and then latest first, so the first row of a person is the one that
        // counts and the loop needs no comparison of dates.
        SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID, A, C, E, R FROM %1 WHERE EmpresaID = :EmpresaID").arg(tabela) +
                           (umaPessoa ? QStringLiteral(" AND ColaboradorID = :ColaboradorID") : QString()) +
                           QStringLiteral(" ORDER BY ColaboradorID, ") +
                           (fonte == FontePerfil::Analise ? kOrdemAnalise : kOrdemPreMapeamento));
        q.bind(QStringLiteral("EmpresaID"), EmpresaID);
        if (umaPessoa) q.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
        q.open();
        int col[4];
        colunasFatores(q, col);
        const int colPessoa = q.columnIndex(QStringLiteral("ColaboradorID"));
        quadro.pessoas_.reserve(umaPessoa ? 1 : q.recordCount());
        int anterior = 0;
        // Needed because `anterior` starts at 0: without the flag, a first row whose person reads
        // as 0 would be taken for an older analysis and skipped.
        bool primeira = true;
        int invalidas = 0;
        for (const auto& linha : q.rows()) {
            const int pessoa = inteiroOuZero(linha[size_t(colPessoa)]);
            if (!primeira && pessoa == anterior) continue;  // an older one
            primeira = false;
            // Remembered before the factors are checked. If the latest analysis of person 7 has an
            // unreadable factor, the older ones are still skipped and person 7 has no score,
            // instead of one from outdated factors.
            anterior = pessoa;
            if (auto f = fatoresDaLinha(linha, col, fonte)) quadro.pessoas_.insert(pessoa, *f);
            else ++invalidas;
        }
        // One warning with the number of persons for the whole load, so a company with many such
        // analyses does not flood the log.
        if (invalidas > 0)
            qWarning().noquote() << QStringLiteral("Compatibilidade: %1 pessoa(s) da empresa %2 com fator A, C, E ou R "
                                                   "que não é um número inteiro na última análise; ficam sem pontuação.")
                                        .arg(invalidas)
                                        .arg(EmpresaID);
    }
    // One person: the options of the functions the person holds in the company
    // (nothing to read without a usable analysis).
    if (umaPessoa && quadro.pessoas_.isEmpty()) return quadro;
    {
        SqlQuery q(&c, kOpcoesSelect +
                           (umaPessoa ? QStringLiteral(" AND ai.AreaAtividadeID IN (SELECT ca.AreaAtividadeID FROM ColaboradorArea ca "
                                                       "WHERE ca.ColaboradorID = :ColaboradorID AND ca.EmpresaID = :EmpresaID)")
                                      : QString()) +
                           kOpcoesOrdem);
        q.bind(QStringLiteral("EmpresaID"), EmpresaID);
        if (umaPessoa) q.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
        q.open();
        LeitorOpcoes leitor(q);
        const int colFuncao = q.columnIndex(QStringLiteral("AreaAtividadeID"));
        std::vector<OpcaoPerfilIdeal>* atual = nullptr;
        int funcaoAtual = 0;
        for (const auto& linha : q.rows()) {
            const int funcao = inteiroOuZero(linha[size_t(colFuncao)]);
            // The null test covers the first row, even when its function reads as 0 like the
            // initial funcaoAtual.
            if (!atual || funcao != funcaoAtual) {
                // The pointer holds while the rows of one function are read, because a new entry
                // is added to the map only here, where the pointer is replaced as well.
                atual = &quadro.funcoes_[funcao];
                funcaoAtual = funcao;
                leitor.reinicia();
            }
            atual->push_back(leitor.le(linha));
        }
    }
    return quadro;
}

// An empty list can mean that the person has no usable analysis or that the function has no
// options loaded. On a board loaded for one person, that includes the functions the person does
// not hold.
QList<double> QuadroCompatibilidade::indices(int AreaAtividadeID, int ColaboradorID) const {
    const auto p = pessoas_.constFind(ColaboradorID);
    if (p == pessoas_.cend()) return {};
    const auto f = funcoes_.constFind(AreaAtividadeID);
    if (f == funcoes_.cend()) return {};
    return indicesCompatibilidade(*p, *f);
}

std::optional<Fatores> QuadroCompatibilidade::fatores(int ColaboradorID) const {
    const auto p = pessoas_.constFind(ColaboradorID);
    if (p == pessoas_.cend()) return std::nullopt;
    return *p;
}

// The reference points into the board, or to a shared empty list for an unknown function, so it
// must not be kept longer than the board.
const std::vector<OpcaoPerfilIdeal>& QuadroCompatibilidade::opcoes(int AreaAtividadeID) const {
    static const std::vector<OpcaoPerfilIdeal> kVazio;
    const auto f = funcoes_.constFind(AreaAtividadeID);
    return f == funcoes_.cend() ? kVazio : *f;
}

// Lists the persons with usable factors, which is fewer than those with an analysis if some could
// not be read. The keys are sorted because the map gives them in no useful order.
QList<int> QuadroCompatibilidade::colaboradores() const {
    QList<int> r = pessoas_.keys();
    std::sort(r.begin(), r.end());
    return r;
}

QList<int> QuadroCompatibilidade::funcoes() const {
    QList<int> r = funcoes_.keys();
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace talvane::profiles

namespace talvane {

using namespace talvane::profiles;

TdmVorstum::TdmVorstum(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmVorstum"));
}

TdmVorstum::~TdmVorstum() = default;

// Does not let a std::exception out: a missing connection, a failing query or an unreadable factor
// is logged with the three keys and gives an empty list. A caller sees the same empty list when
// the person has no analysis, but then nothing is logged.
QList<double> TdmVorstum::indices(FontePerfil fonte, int AreaAtividadeID, int ColaboradorID, int EmpresaID) {
    try {
        if (!sessao_.conexao) throw data::DatabaseError(QStringLiteral("Sem conexão com o banco de dados."));
        data::SqlConnection& c = *sessao_.conexao;
        // The sort orders are those of the board, so LIMIT 1 picks the very row the board would
        // use for this person.
        SqlQuery q(&c, QStringLiteral("SELECT A, C, E, R FROM %1 WHERE EmpresaID = :EmpresaID AND ColaboradorID = :ColaboradorID")
                           .arg(tabelaFonte(fonte)) +
                           QStringLiteral(" ORDER BY ") +
                           (fonte == FontePerfil::Analise ? kOrdemAnalise : kOrdemPreMapeamento) +
                           QStringLiteral(" LIMIT 1"));
        q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("ColaboradorID"), ColaboradorID);
        q.open();
        if (q.recordCount() == 0) return {};
        int col[4];
        colunasFatores(q, col);
        const std::optional<Fatores> pessoa = fatoresDaLinha(q.rows().front(), col, fonte);
        // Thrown inside the try so that this case ends in the common log line below; an older
        // analysis is not tried, just as on the board.
        if (!pessoa)
            throw data::DatabaseError(QStringLiteral("fator A, C, E ou R da última análise não é um número inteiro"));
        return indicesCompatibilidade(*pessoa, leOpcoesPerfilIdeal(c, AreaAtividadeID, EmpresaID));
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Compatibilidade da pessoa %1 com a função %2 (empresa %3) não calculada: %4")
                                    .arg(ColaboradorID)
                                    .arg(AreaAtividadeID)
                                    .arg(EmpresaID)
                                    .arg(QString::fromUtf8(e.what()));
        return {};
    }
}

QList<double> TdmVorstum::IndicesCompatibilidadePerfil(int AreaAtividadeID, int ColaboradorID, int EmpresaID) {
    return indices(FontePerfil::Analise, AreaAtividadeID, ColaboradorID, EmpresaID);
}

// Has no company parameter and uses the signed-in company, unlike the analysis form, where the
// caller names it.
QList<double> TdmVorstum::IndicesCompatibilidadePerfilPreMapeamento(int AreaAtividadeID, int ColaboradorID) {
    return indices(FontePerfil::PreMapeamento, AreaAtividadeID, ColaboradorID, sessao_.EmpresaID);
}

QStringList TdmVorstum::CalculaCompatibilidadePerfil(int AreaAtividadeID, int ColaboradorID, int EmpresaID) {
    return textosIndices(IndicesCompatibilidadePerfil(AreaAtividadeID, ColaboradorID, EmpresaID));
}

QStringList TdmVorstum::CalculaCompatibilidadePerfilPreMapeamento(int AreaAtividadeID, int ColaboradorID) {
    return textosIndices(IndicesCompatibilidadePerfilPreMapeamento(AreaAtividadeID, ColaboradorID));
}

// Unlike the index methods, this one lets database errors through to the caller.
QString TdmVorstum::RetornaTCReferencia(int A, int C, int E, int R) {
    // A fresh copy of the reference table on every lookup, so a change to it
    // is seen at once.
    if (!sessao_.conexao) throw data::DatabaseError(QStringLiteral("Sem conexão com o banco de dados."));
    // The fixed order hands the rows to tipoReferencia in the same sequence on each call.
    SqlQuery q(sessao_.conexao, QStringLiteral("SELECT A, AC, AR, C, E, ER, R, TCReferencia FROM EquipeVorstica "
                                               "ORDER BY EquipeVorsticaID"));
    q.open();
    std::vector<LinhaEquipeVorstica> linhas;
    linhas.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        auto t = [&q](const char* c) { return q.value(QString::fromLatin1(c)).toString(); };
        // The values follow the member order of LinhaEquipeVorstica, with the single factors
        // before the pairs, and not the order of the SELECT. Reading by name makes the SELECT
        // order irrelevant, but a change to the struct's order must be repeated here.
        linhas.push_back({t("A"), t("C"), t("E"), t("R"), t("AC"), t("AR"), t("ER"), t("TCReferencia")});
    }
    return tipoReferencia(linhas, A, C, E, R);
}

// Throws without a connection instead of returning an empty board, which would look like a company
// without analyses.
QuadroCompatibilidade TdmVorstum::Quadro(int EmpresaID, FontePerfil fonte) {
    if (!sessao_.conexao) throw data::DatabaseError(QStringLiteral("Sem conexão com o banco de dados."));
    return QuadroCompatibilidade::carrega(*sessao_.conexao, EmpresaID, fonte);
}

// The handler keeps a pointer to this object, so the object must live as long as `analises` can
// call it. Each call reads the reference table again.
void TdmVorstum::InstalaLeituras(data::ClientDataSet& analises, VarianteLeitura variante) {
    instalaLeituras(analises, variante, [this](int A, int C, int E, int R) { return RetornaTCReferencia(A, C, E, R); });
}

} // namespace talvane

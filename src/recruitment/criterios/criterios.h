#pragma once
// Evaluation criteria and their application to people, as plain functions of
// a connection: the checks of a criterion's save, the save itself (the row and
// its pending items in one transaction, the key taken from the insert), the
// ranking arithmetic in hundredths (exact decimals, halves away from zero as
// the "##0.00" format rounds), the star ladder, the applications and the mean
// a criteria card shows.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QSet>
#include <QString>

#include <optional>

namespace talvane::data {
class SqlConnection;
}

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

// ---- decimals --------------------------------------------------------------------------

// a / b in hundredths, halves away from zero (b != 0).
qint64 divideCentesimos(qint64 a, qint64 b);
// A number of hundredths as "##0.00" shows it ("72.00" with a comma: "72,00").
QString formataCentesimos(qint64 c);
// A stored ranking (two decimals) back into hundredths.
qint64 paraCentesimos(double v);

// ---- the ranking -----------------------------------------------------------------------

struct TotaisAplicacao {
    int chTotal = 0, chSelecionado = 0;  // knowledge and skills pooled
    int eTotal = 0, eSelecionado = 0;    // experiences
};
// PontuacaoRanking in hundredths for the criterion's two percentages.
qint64 calculaRanking(int habilidades, int experiencias, const TotaisAplicacao& t);

// The number of half-stars (0 to 10) of a ranking in hundredths: none below
// 5.00, then one more at each of 5, 15, 25 ... 95.
int meiasEstrelas(qint64 centesimos);
enum class Estrela { Vazia, Meia, Cheia };
// Star k (1 to 5) for that number of half-stars.
Estrela estrela(int meias, int k);

// ---- a criterion's save ----------------------------------------------------------------

struct PesosCriterio {
    int habilidades = 40;
    int experiencias = 60;
    int chPontuados = 0;        // knowledge and skill rows weighted above 0
    bool listaEAberta = false;  // the experience list was opened (loaded or added to)
    int eLinhas = 0;
    int ePontuados = 0;
};
struct RecusaCriterio {
    QString texto;
    QString campo;   // Titulo, AreaAtividadeID, Habilidades or Experiencias
};
// The weight checks (a to d) of the save; nothing when they pass.
std::optional<RecusaCriterio> ValidaPesosCriterio(const PesosCriterio& p);
// Every check of the save in its order: title, function, weights, the sum of 100.
std::optional<RecusaCriterio> validaCriterio(const QString& titulo, int areaAtividadeID, const PesosCriterio& p);

struct ItemNovo {
    int itemID = 0;   // GenericoCHAID or BaseExperienciaID
    int peso = 0;
};
struct DadosCriterio {
    int CriterioAvaliacaoID = 0;   // 0: a new criterion
    int EmpresaID = 0;
    QString Titulo;
    QString Obs;
    int Habilidades = 40;
    int Experiencias = 60;
    int AreaAtividadeID = 0;
};
// Writes the criterion row (DataHora = `agora` cut to whole seconds) and its
// not-yet-stored items in one transaction; returns the criterion's key (for a
// new one, the key its own insert generated).
int gravaCriterio(data::SqlConnection& c, const DadosCriterio& d, const QList<ItemNovo>& ch, const QList<ItemNovo>& be,
                  const QDateTime& agora);
int gravaCriterio(const Sessao& s, const DadosCriterio& d, const QList<ItemNovo>& ch, const QList<ItemNovo>& be, const QDateTime& agora);

int contaAplicacoes(data::SqlConnection& c, int CriterioAvaliacaoID);
int contaAplicacoes(const Sessao& s, int CriterioAvaliacaoID);
int contaProcessos(data::SqlConnection& c, int CriterioAvaliacaoID);
int contaProcessos(const Sessao& s, int CriterioAvaliacaoID);
// Why the criterion cannot be deleted; empty when it can.
QString recusaExclusaoCriterio(data::SqlConnection& c, int CriterioAvaliacaoID);
QString recusaExclusaoCriterio(const Sessao& s, int CriterioAvaliacaoID);
// Deletes the criterion and, in the same transaction, clears it from the
// selection processes that used it.
void excluiCriterio(data::SqlConnection& c, int CriterioAvaliacaoID);
void excluiCriterio(const Sessao& s, int CriterioAvaliacaoID);
// Deletes every stored knowledge and skill row of the criterion.
void ExcluiItensCH(data::SqlConnection& c, int CriterioAvaliacaoID);
void ExcluiItensCH(const Sessao& s, int CriterioAvaliacaoID);

// ---- applications ----------------------------------------------------------------------

// A new unconfirmed application (token "yyyymmddhhnnss" of `local`, dates of the
// server's clock); returns the key of its own insert.
int criaAplicacao(data::SqlConnection& c, int CriterioAvaliacaoID, int ColaboradorID, int UsuarioID,
                  const QDateTime& local);
int criaAplicacao(const Sessao& s, int CriterioAvaliacaoID, int ColaboradorID, int UsuarioID, const QDateTime& local);
void excluiAplicacao(data::SqlConnection& c, int CriterioAvaliacaoColaboradorID);
void excluiAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID);

struct ItemAplicacao {
    int id = 0;           // CriterioAvaliacaoCHID or CriterioAvaliacaoBEID
    QString descricao;
    int peso = 0;
    QChar tipo;           // 'C', 'H' or 'E'
    bool marcado = false;
};
// The criterion's items weighted above 0 ('C', then 'H', then 'E'), ticked
// where the application has an active item row.
QList<ItemAplicacao> itensAplicacao(data::SqlConnection& c, int CriterioAvaliacaoColaboradorID);
QList<ItemAplicacao> itensAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID);
// Stores the ticks (item rows created on first tick, afterwards switched on
// and off), the ranking, the date, the user and Validado, in one transaction.
// Returns the ranking in hundredths.
qint64 confirmaAplicacao(data::SqlConnection& c, int CriterioAvaliacaoColaboradorID, const QList<ItemAplicacao>& itens,
                         int UsuarioID);
qint64 confirmaAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID, const QList<ItemAplicacao>& itens, int UsuarioID);

struct ResumoCriterio {
    QString titulo;
    int quantidade = 0;
    qint64 media = 0;           // hundredths; an unconfirmed application counts 0
    QDateTime ultimaAtualizacao;
    int primeiraAplicacao = 0;  // the first application's key
};
ResumoCriterio resumoCriterio(data::SqlConnection& c, int ColaboradorID, int CriterioAvaliacaoID);
ResumoCriterio resumoCriterio(const Sessao& s, int ColaboradorID, int CriterioAvaliacaoID);

// ---- the criterion window's item lists -----------------------------------------------------------

// Writes the weight of one stored item (an experience item, or a knowledge or skill item).
void gravaPesoItem(const Sessao& s, bool experiencia, int id, int peso);
// The knowledge or skill items (`tipo` 'C' or 'H') linked to function `area`,
// by description: (GenericoCHAID, Descricao).
QList<QPair<QVariant, QVariant>> itensDaFuncao(const Sessao& s, int area, QChar tipo);
// Deletes one stored experience item of a criterion.
void excluiExperienciaDoCriterio(const Sessao& s, int CriterioAvaliacaoBEID);

// One application as its card shows it: the function, the last update, the
// user and the ranking; nothing when there is no such application.
struct DetalheAplicacao {
    QString area;
    QDateTime dataAtualizacao;
    QString usuario;
    QVariant pontuacaoRanking;
};
std::optional<DetalheAplicacao> detalheAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID);
// The applications the wizard's last step shows: the one of key `id`, or
// (id 0) those of criterion `criterio` to the person.
struct AplicacaoListada {
    int id = 0;
    bool validado = false;
    QString titulo;
};
QList<AplicacaoListada> aplicacoesParaConfirmar(const Sessao& s, int id, int ColaboradorID, int criterio);

} // namespace talvane::recruitment

/*
 * Validates, stores and deletes evaluation criteria, applies them to people and computes the
 * resulting ranking. Rankings are handled as integer hundredths, 7205 for 72,05, and become a
 * double only at the database boundary. An application starts unconfirmed in criaAplicacao, its
 * items are listed by itensAplicacao, and confirmaAplicacao takes that list back with the ticks,
 * scores it through calculaRanking and marks it confirmed. resumoCriterio then averages the
 * applications of one criterion to one person. The validation functions touch no database and the
 * saves do not call them, so the caller runs them first.
 */
#include "recruitment/criterios/criterios.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/pecas.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"

#include <QLocale>

#include <cmath>

namespace talvane::recruitment {

using namespace talvane::data;


// ---- decimals --------------------------------------------------------------------------

qint64 divideCentesimos(qint64 a, qint64 b) {
    // 100·a / b rounded half away from zero, in integers.
    const bool negativo = (a < 0) != (b < 0);
    // Works on absolute values and puts the sign back at the end, because integer division
    // truncates toward zero and the half added below would otherwise round negatives the wrong
    // way.
    const qint64 n = std::llabs(a) * 100, d = std::llabs(b);
    // Adding d over a doubled divisor rounds halves up without fractions: 1 / 8 gives n = 100,
    // (200 + 8) / 16 = 13, that is 12.5 rounded to 13. With b = 0 this divides by zero.
    const qint64 q = (2 * n + d) / (2 * d);
    return negativo ? -q : q;
}

QString formataCentesimos(qint64 c) {
    const qint64 a = std::llabs(c);
    // The sign is written separately because the integer part loses it for small values: -5 has
    // the integer part 0 and must read "-0,05". The fraction is padded to two digits, so 7205
    // gives "72,05".
    return (c < 0 ? s("-") : QString()) + QString::number(a / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Rounds instead of truncating, since a double rarely holds two decimals exactly: 0.29 * 100 comes
// out just under 29 and a plain cast would give 28.
qint64 paraCentesimos(double v) { return std::llround(v * 100.0); }

// ---- the ranking -----------------------------------------------------------------------

qint64 calculaRanking(int habilidades, int experiencias, const TotaisAplicacao& t) {
    // term = r2(percentage × r2(100 × chosen ÷ total) ÷ 100), each r2 on exact hundredths.
    auto termo = [](int porcentagem, int selecionado, int total) -> qint64 {
        // A group without weight contributes 0, which also keeps the division below away from a
        // zero total.
        if (total < 1) return 0;
        const qint64 parte = divideCentesimos(qint64(selecionado) * 100, total);  // hundredths of a percent
        // For 40 percent and 3 of 7 chosen, parte is 4286 (42.86%) and the term is 40 * 4286 / 100
        // = 1714.4, so 1714. The inner rounding is part of the result; merging the two divisions
        // could shift it by a hundredth.
        return divideCentesimos(qint64(porcentagem) * parte, 10000);
    };
    // The terms are rounded separately before the sum. With 1714 from the skills and 60 percent of
    // 5 of 9 experiences, 3334, the ranking is 5048, or 50,48.
    return termo(habilidades, t.chSelecionado, t.chTotal) + termo(experiencias, t.eSelecionado, t.eTotal);
}

int meiasEstrelas(qint64 centesimos) {
    // Also holds negative rankings at 0, which the formula below would turn into a negative count.
    if (centesimos < 500) return 0;
    // Adding 500 moves the steps to 5, 15, 25 and so on: 1499 gives 1 half-star, 1500 gives 2. The
    // cap holds the count at 10 for 95 and above.
    return int(std::min<qint64>((centesimos + 500) / 1000, 10));
}

// Star k covers half-stars 2k - 1 and 2k. With 5 half-stars, stars 1 and 2 are full, star 3 is
// half and stars 4 and 5 are empty.
Estrela estrela(int meias, int k) {
    if (meias >= 2 * k) return Estrela::Cheia;
    if (meias == 2 * k - 1) return Estrela::Meia;
    return Estrela::Vazia;
}

// ---- a criterion's save ----------------------------------------------------------------

std::optional<RecusaCriterio> ValidaPesosCriterio(const PesosCriterio& p) {
    const QString hab = s("Habilidades"), exp = s("Experiencias");
    if (p.chPontuados == 0 && p.habilidades > 0)
        return RecusaCriterio{s("Foi definido a porcentagem das habilidades humanas \"") + QString::number(p.habilidades) +
                                  s("%\", mas nenhum conhecimento e habilidade foi pontuado.\r\rpontue-os ou apenas deixe "
                                    "\"0%\"."),
                              hab};
    const QString inicioE = s("Foi definido a porcentagem da expêriencia de vida \"") + QString::number(p.experiencias) +
                            s("%\", mas nenhuma experiência ");
    if (p.experiencias > 0 && (!p.listaEAberta || p.eLinhas == 0))
        return RecusaCriterio{inicioE + s("foi adicionada.\r\rAdicione uma experiência ou apenas deixe \"0%\"."), exp};
    // Reached with an unopened list only when the experience percentage is not positive, since the
    // check above has already refused the rest.
    if (!p.listaEAberta) return RecusaCriterio{s("Necessário adicionar ao menos uma Base de Experiência."), exp};
    // With a positive percentage the list is known to be open and to have rows here, so what is
    // lacking is a weight above 0.
    if (p.ePontuados == 0 && p.experiencias > 0)
        return RecusaCriterio{inicioE + s("foi pontuada.\r\rpontue-as ou apenas deixe \"0%\"."), exp};
    return std::nullopt;
}

std::optional<RecusaCriterio> validaCriterio(const QString& titulo, int areaAtividadeID, const PesosCriterio& p) {
    if (titulo.trimmed().isEmpty()) return RecusaCriterio{s("Necessário preencher um título."), s("Titulo")};
    if (areaAtividadeID <= 0) return RecusaCriterio{s("Necessário adicionar uma função."), s("AreaAtividadeID")};
    if (auto r = ValidaPesosCriterio(p)) return r;
    // Comes last, so a missing weight is reported before a wrong sum; 40 and 50 are refused here,
    // 40 and 60 pass.
    if (p.habilidades + p.experiencias != 100)
        return RecusaCriterio{s("A Soma das Porcentagens (%) devem ser 100%."), s("Habilidades")};
    return std::nullopt;
}

// Inserts each entry of ch and be without looking for an existing one, so the lists must hold only
// items not stored yet; passing a stored item again would add it a second time.
int gravaCriterio(SqlConnection& c, const DadosCriterio& d, const QList<ItemNovo>& ch, const QList<ItemNovo>& be,
                  const QDateTime& agora) {
    // Rebuilt from hour, minute and second to drop the milliseconds.
    const QDateTime carimbo = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    QVariantMap p{{s("T"), d.Titulo.trimmed()},   {s("O"), d.Obs},
                  {s("D"), carimbo},              {s("H"), d.Habilidades},        {s("X"), d.Experiencias},
                  {s("A"), d.AreaAtividadeID}};
    Transaction t(c);
    int id = d.CriterioAvaliacaoID;
    if (id > 0) {
        // The two branches add different parameters: an update finds the row by key and leaves its
        // company unchanged, while an insert needs EmpresaID.
        p.insert(s("ID"), id);
        c.execute(s("UPDATE CriterioAvaliacao SET Titulo = :T, Obs = :O, DataHora = :D, Habilidades = :H, "
                    "Experiencias = :X, AreaAtividadeID = :A WHERE CriterioAvaliacaoID = :ID"),
                  p);
    } else {
        p.insert(s("E"), d.EmpresaID);
        c.execute(s("INSERT INTO CriterioAvaliacao (EmpresaID, Titulo, Obs, DataHora, Habilidades, Experiencias, "
                    "AreaAtividadeID) VALUES (:E, :T, :O, :D, :H, :X, :A)"),
                  p);
        // Read right after the criterion's insert, before the item inserts below generate keys of
        // their own, which need this one as their parent.
        id = int(c.lastInsertedKey(s("CriterioAvaliacao")));
    }
    for (const ItemNovo& i : ch)
        c.execute(s("INSERT INTO CriterioAvaliacaoCH (CriterioAvaliacaoID, GenericoCHAID, Peso) VALUES (:C, :I, :P)"),
                  {{s("C"), id}, {s("I"), i.itemID}, {s("P"), i.peso}});
    for (const ItemNovo& i : be)
        c.execute(s("INSERT INTO CriterioAvaliacaoBE (CriterioAvaliacaoID, BaseExperienciaID, Peso) VALUES (:C, :I, :P)"),
                  {{s("C"), id}, {s("I"), i.itemID}, {s("P"), i.peso}});
    t.commit();
    return id;
}

int contaAplicacoes(SqlConnection& c, int CriterioAvaliacaoID) {
    return c.scalar(s("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoID = :C"),
                    {{s("C"), CriterioAvaliacaoID}})
        .toInt();
}

int contaProcessos(SqlConnection& c, int CriterioAvaliacaoID) {
    return c.scalar(s("SELECT COUNT(*) FROM ProcessoSelecao WHERE CriterioAvaliacaoID = :C"), {{s("C"), CriterioAvaliacaoID}})
        .toInt();
}

// Only applications block a deletion. Selection processes do not, because excluiCriterio clears
// the criterion from them. A key of 0 or less means nothing is stored, so there is nothing to
// refuse.
QString recusaExclusaoCriterio(SqlConnection& c, int CriterioAvaliacaoID) {
    if (CriterioAvaliacaoID <= 0) return QString();
    if (contaAplicacoes(c, CriterioAvaliacaoID) > 0) return s("Impossível excluir, pois o critério de avaliação já foi aplicado.");
    return QString();
}

// Does not repeat the check of recusaExclusaoCriterio; ask that first.
void excluiCriterio(SqlConnection& c, int CriterioAvaliacaoID) {
    // A selection process that used the criterion loses it with the delete
    // (its save then asks for another one); its weighted items go with it
    // (foreign keys).
    Transaction t(c);
    c.execute(s("UPDATE ProcessoSelecao SET CriterioAvaliacaoID = NULL WHERE CriterioAvaliacaoID = :C"),
              {{s("C"), CriterioAvaliacaoID}});
    c.execute(s("DELETE FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C"), {{s("C"), CriterioAvaliacaoID}});
    t.commit();
}

// The experience items stay, and no transaction is opened here.
void ExcluiItensCH(SqlConnection& c, int CriterioAvaliacaoID) {
    c.execute(s("DELETE FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{s("C"), CriterioAvaliacaoID}});
}

// ---- applications ----------------------------------------------------------------------

int criaAplicacao(SqlConnection& c, int CriterioAvaliacaoID, int ColaboradorID, int UsuarioID, const QDateTime& local) {
    // Read once, so the creation and update dates are equal on a new application. The token comes
    // from the caller's clock instead.
    const QDateTime servidor = dataHoraServidor(c);
    c.execute(s("INSERT INTO CriterioAvaliacaoColaborador (CriterioAvaliacaoID, ColaboradorID, DataCadastro, "
                "DataAtualizacao, Validado, UsuarioIDResp, token) VALUES (:C, :P, :D, :D, FALSE, :U, :T)"),
              {{s("C"), CriterioAvaliacaoID},
               {s("P"), ColaboradorID},
               {s("D"), servidor},
               {s("U"), UsuarioID},
               {s("T"), local.toString(s("yyyyMMddHHmmss"))}});
    return int(c.lastInsertedKey(s("CriterioAvaliacaoColaborador")));
}

void excluiAplicacao(SqlConnection& c, int CriterioAvaliacaoColaboradorID) {
    c.execute(s("DELETE FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoColaboradorID = :A"),
              {{s("A"), CriterioAvaliacaoColaboradorID}});
}

// Starts from the criterion's weighted items rather than from the ticks, so an item never ticked
// is listed too, with marcado false. Items with weight 0 are left out of both queries.
QList<ItemAplicacao> itensAplicacao(SqlConnection& c, int CriterioAvaliacaoColaboradorID) {
    QList<ItemAplicacao> r;
    SqlQuery q(&c, s("SELECT ch.CriterioAvaliacaoCHID AS id, g.Descricao AS descricao, ch.Peso AS peso, g.Tipo AS tipo, "
                     "(SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem i WHERE i.CriterioAvaliacaoColaboradorID = :A "
                     "AND i.CriterioAvaliacaoCHID = ch.CriterioAvaliacaoCHID AND i.Ativo = TRUE) AS marcado "
                     "FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacaoCH ch ON ch.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "JOIN GenericoCHA g ON g.GenericoCHAID = ch.GenericoCHAID "
                     "WHERE a.CriterioAvaliacaoColaboradorID = :A AND ch.Peso > 0 AND g.Tipo IN ('C', 'H') "
                     "ORDER BY g.Tipo, g.Descricao COLLATE PTBR, ch.CriterioAvaliacaoCHID"));
    q.bind(s("A"), CriterioAvaliacaoColaboradorID);
    q.open();
    // Taking the first character of tipo relies on the IN ('C', 'H') filter, which rules out null
    // and empty types.
    for (; !q.eof(); q.next())
        r.push_back({q.value(s("id")).toInt(), q.value(s("descricao")).toString(), q.value(s("peso")).toInt(),
                     q.value(s("tipo")).toString().front(), q.value(s("marcado")).toInt() > 0});
    SqlQuery e(&c, s("SELECT be.CriterioAvaliacaoBEID AS id, b.Experiencia AS descricao, be.Peso AS peso, "
                     "(SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem i WHERE i.CriterioAvaliacaoColaboradorID = :A "
                     "AND i.CriterioAvaliacaoBEID = be.CriterioAvaliacaoBEID AND i.Ativo = TRUE) AS marcado "
                     "FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacaoBE be ON be.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "JOIN BaseExperiencia b ON b.BaseExperienciaID = be.BaseExperienciaID "
                     "WHERE a.CriterioAvaliacaoColaboradorID = :A AND be.Peso > 0 "
                     "ORDER BY b.Experiencia COLLATE PTBR, be.CriterioAvaliacaoBEID"));
    e.bind(s("A"), CriterioAvaliacaoColaboradorID);
    e.open();
    for (; !e.eof(); e.next())
        r.push_back({e.value(s("id")).toInt(), e.value(s("descricao")).toString(), e.value(s("peso")).toInt(), QChar('E'),
                     e.value(s("marcado")).toInt() > 0});
    return r;
}

// The totals are summed from the list passed in, not read again, so it must be the full list of
// itensAplicacao with the ticks changed; an omitted item would shrink the total and raise the
// share of the others.
qint64 confirmaAplicacao(SqlConnection& c, int CriterioAvaliacaoColaboradorID, const QList<ItemAplicacao>& itens,
                         int UsuarioID) {
    TotaisAplicacao t;
    Transaction tx(c);
    SqlQuery q(&c, s("SELECT ca.Habilidades, ca.Experiencias FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "WHERE a.CriterioAvaliacaoColaboradorID = :A"));
    q.bind(s("A"), CriterioAvaliacaoColaboradorID);
    q.open();
    // Thrown before any write, when the application was deleted in the meantime.
    if (q.eof()) throw DatabaseError(s("A aplicação do critério de avaliação não existe mais."));
    const int habilidades = q.value(s("Habilidades")).toInt(), experiencias = q.value(s("Experiencias")).toInt();
    for (const ItemAplicacao& i : itens) {
        const bool e = i.tipo == QLatin1Char('E');
        // A column name cannot be a bound parameter, so it is put into the text, chosen from these
        // two literals.
        const QString coluna = e ? s("CriterioAvaliacaoBEID") : s("CriterioAvaliacaoCHID");
        const QVariantMap p{{s("A"), CriterioAvaliacaoColaboradorID}, {s("I"), i.id}, {s("V"), i.marcado}};
        const qint64 n = c.execute(s("UPDATE CriterioAvaliacaoColaboradorItem SET Ativo = :V "
                                     "WHERE CriterioAvaliacaoColaboradorID = :A AND %1 = :I")
                                       .arg(coluna),
                                   p);
        // Tries the update first and inserts only when no row matched and the item is ticked. An
        // unticked item without a row gets none, and an unticked one with a row keeps it with
        // Ativo false, which itensAplicacao reads as not ticked.
        if (n == 0 && i.marcado)
            c.execute(s("INSERT INTO CriterioAvaliacaoColaboradorItem (CriterioAvaliacaoColaboradorID, %1, Ativo) "
                        "VALUES (:A, :I, :V)")
                          .arg(coluna),
                      p);
        (e ? t.eTotal : t.chTotal) += i.peso;
        if (i.marcado) (e ? t.eSelecionado : t.chSelecionado) += i.peso;
    }
    const qint64 ranking = calculaRanking(habilidades, experiencias, t);
    // Written in the same transaction as the ticks, so the stored ranking cannot disagree with
    // them. The double goes back to hundredths through paraCentesimos.
    c.execute(s("UPDATE CriterioAvaliacaoColaborador SET PontuacaoRanking = :R, DataAtualizacao = :D, Validado = TRUE, "
                "UsuarioIDResp = :U WHERE CriterioAvaliacaoColaboradorID = :A"),
              {{s("R"), double(ranking) / 100.0},
               {s("D"), dataHoraServidor(c)},
               {s("U"), UsuarioID},
               {s("A"), CriterioAvaliacaoColaboradorID}});
    tx.commit();
    return ranking;
}

ResumoCriterio resumoCriterio(SqlConnection& c, int ColaboradorID, int CriterioAvaliacaoID) {
    ResumoCriterio r;
    SqlQuery q(&c, s("SELECT a.CriterioAvaliacaoColaboradorID, a.PontuacaoRanking, a.DataAtualizacao, ca.Titulo "
                     "FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "WHERE a.ColaboradorID = :P AND a.CriterioAvaliacaoID = :C "
                     "ORDER BY a.DataAtualizacao, a.CriterioAvaliacaoColaboradorID"));
    q.bind(s("P"), ColaboradorID);
    q.bind(s("C"), CriterioAvaliacaoID);
    q.open();
    qint64 soma = 0;
    int primeiro = 0;
    for (; !q.eof(); q.next()) {
        const int id = q.value(0).toInt();
        // The smallest key is tracked by hand because the rows come in order of update, and
        // confirming an old application moves it to the end.
        if (primeiro == 0 || id < primeiro) primeiro = id;
        const QVariant v = q.value(1);
        // A null ranking adds nothing to the sum, yet the row still counts in quantidade and
        // lowers the mean.
        if (!v.isNull()) soma += paraCentesimos(v.toDouble());
        // Overwritten on each row, so the last one in the query's order, the latest update,
        // remains.
        r.ultimaAtualizacao = q.value(2).toDateTime();
        r.titulo = q.value(3).toString();
        ++r.quantidade;
    }
    r.primeiraAplicacao = primeiro;
    // The sum is already in hundredths, so the extra 100 cancels the one inside divideCentesimos:
    // 7200, 5000 and an unconfirmed one give 12200 / 3 = 4067. Without applications the mean is 0
    // and nothing is divided.
    r.media = r.quantidade ? divideCentesimos(soma, qint64(r.quantidade) * 100) : 0;
    return r;
}

// ---- the same on the session's central database --------------------------------------------


int gravaCriterio(const Sessao& s, const DadosCriterio& d, const QList<ItemNovo>& ch, const QList<ItemNovo>& be, const QDateTime& agora) { return gravaCriterio(central(s), d, ch, be, agora); }
// These overloads differ from the ones above in the first argument; central(s) yields the
// connection, so each call goes to that version and not back to itself.
int contaAplicacoes(const Sessao& s, int CriterioAvaliacaoID) { return contaAplicacoes(central(s), CriterioAvaliacaoID); }
int contaProcessos(const Sessao& s, int CriterioAvaliacaoID) { return contaProcessos(central(s), CriterioAvaliacaoID); }
QString recusaExclusaoCriterio(const Sessao& s, int CriterioAvaliacaoID) { return recusaExclusaoCriterio(central(s), CriterioAvaliacaoID); }
void excluiCriterio(const Sessao& s, int CriterioAvaliacaoID) { return excluiCriterio(central(s), CriterioAvaliacaoID); }
void ExcluiItensCH(const Sessao& s, int CriterioAvaliacaoID) { return ExcluiItensCH(central(s), CriterioAvaliacaoID); }
int criaAplicacao(const Sessao& s, int CriterioAvaliacaoID, int ColaboradorID, int UsuarioID, const QDateTime& local) { return criaAplicacao(central(s), CriterioAvaliacaoID, ColaboradorID, UsuarioID, local); }
void excluiAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID) { return excluiAplicacao(central(s), CriterioAvaliacaoColaboradorID); }
QList<ItemAplicacao> itensAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID) { return itensAplicacao(central(s), CriterioAvaliacaoColaboradorID); }
qint64 confirmaAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID, const QList<ItemAplicacao>& itens, int UsuarioID) { return confirmaAplicacao(central(s), CriterioAvaliacaoColaboradorID, itens, UsuarioID); }
ResumoCriterio resumoCriterio(const Sessao& s, int ColaboradorID, int CriterioAvaliacaoID) { return resumoCriterio(central(s), ColaboradorID, CriterioAvaliacaoID); }

// The flag has to match the id, as it alone selects the statement. In these functions the
// parameter s hides the helper s(), hence QStringLiteral.
void gravaPesoItem(const Sessao& s, bool experiencia, int id, int peso) {
    central(s).execute(consultas::gravaPeso(experiencia), {{QStringLiteral("P"), peso}, {QStringLiteral("ID"), id}});
}

QList<QPair<QVariant, QVariant>> itensDaFuncao(const Sessao& s, int area, QChar tipo) {
    // The consultas:: qualifier is needed: the bare name would find this function instead of the
    // one that returns the SQL.
    SqlQuery q(&central(s), consultas::itensDaFuncao());
    q.bind(QStringLiteral("A"), area);
    q.bind(QStringLiteral("T"), QString(tipo));
    q.open();
    QList<QPair<QVariant, QVariant>> itens;
    for (; !q.eof(); q.next()) itens.append({q.value(0), q.value(1)});
    return itens;
}

void excluiExperienciaDoCriterio(const Sessao& s, int CriterioAvaliacaoBEID) {
    central(s).execute(consultas::excluiExperienciaDoCriterio(), {{QStringLiteral("ID"), CriterioAvaliacaoBEID}});
}

std::optional<DetalheAplicacao> detalheAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID) {
    SqlQuery q(&central(s), consultas::detalheAplicacao());
    q.bind(QStringLiteral("A"), CriterioAvaliacaoColaboradorID);
    q.open();
    if (q.eof()) return std::nullopt;
    DetalheAplicacao d;
    d.area = q.value(QStringLiteral("Area")).toString();
    d.dataAtualizacao = q.value(QStringLiteral("DataAtualizacao")).toDateTime();
    d.usuario = q.value(QStringLiteral("Usuario")).toString();
    // Kept as a QVariant so that a null ranking stays distinguishable from a ranking of 0.
    d.pontuacaoRanking = q.value(QStringLiteral("PontuacaoRanking"));
    return d;
}

// A positive id wins, and the person and criterion are then ignored.
QList<AplicacaoListada> aplicacoesParaConfirmar(const Sessao& s, int id, int ColaboradorID, int criterio) {
    SqlQuery q(&central(s), id > 0 ? consultas::aplicacaoPorChave() : consultas::aplicacoesDaPessoa());
    if (id > 0) {
        q.bind(QStringLiteral("ID"), id);
    } else {
        q.bind(QStringLiteral("P"), ColaboradorID);
        q.bind(QStringLiteral("C"), criterio);
    }
    q.open();
    QList<AplicacaoListada> lista;
    // Columns are read by position, so both statements have to return key, confirmation and title
    // in this order.
    for (; !q.eof(); q.next()) lista.append({q.value(0).toInt(), q.value(1).toBool(), q.value(2).toString()});
    return lista;
}

} // namespace talvane::recruitment

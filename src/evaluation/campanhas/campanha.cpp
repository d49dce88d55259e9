/*
 * Carries a campaign from creation to answered questionnaires, with SQL over the connection the
 * caller passes in. Participants are stored first, the start checks and the start come next, and
 * only then can logins be generated, because the query for missing logins selects started
 * campaigns only. Those logins are what the invitation request, the unique identifiers, the
 * counters and the page addresses work on afterwards. Steps that write several statements run
 * inside a transaction, while single inserts and deletes rely on the statement itself. Apart from
 * the replaceable browser function, no state is kept between calls, so each call reads the tables
 * again.
 */
#include "evaluation/campanhas/campanha.h"

#include "core/data/bulkinsert.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/settings.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"

#include <QDesktopServices>
#include <QPair>
#include <QSet>

namespace talvane::evaluation {

using data::SqlConnection;
using data::SqlQuery;

namespace {

// ---- drawing logins ------------------------------------------------------------------------

struct NovoLogin {
    // The evaluator's row key (AvaliacaoAvaliadoresID), not an employee number, as an external
    // evaluator has none.
    int avaliadores = 0;
    // The evaluated person's row key (AvaliacaoAvaliadosID) in a performance evaluation.
    QVariant avaliados;   // null for a survey
};

// Writes the logins with freshly drawn pairs, all in one bulk insert (COPY on
// PostgreSQL). A clash with a pair already stored (the unique index on Login
// and Senha, also against another client's insert at the same moment) undoes
// the whole insert, and every pair is drawn again.
void insereLogins(SqlConnection& c, const std::vector<NovoLogin>& novos) {
    // Any database error counts as a failed attempt, not only a clash. The first seven are
    // swallowed and tried again; the eighth goes to the caller.
    constexpr int kTentativas = 8;
    for (int tentativa = 1;; ++tentativa) {
        try {
            // Created inside the try, so a new attempt starts with an empty batch and carries over
            // no rows from the failed one.
            data::BulkInsert b(c, QStringLiteral("AvaliacaoAvaliadoresLogin"),
                               {QStringLiteral("AvaliacaoAvaliadoresID"), QStringLiteral("AvaliacaoAvaliadosID"),
                                QStringLiteral("Login"), QStringLiteral("Senha"), QStringLiteral("Bloqueado"),
                                QStringLiteral("Contador")});
            // Pairs drawn in this attempt. The index judges rows only when they are stored, so
            // repeats within the batch are caught here and do not cost a whole attempt.
            QSet<QString> pares;
            pares.reserve(int(novos.size()));
            for (const NovoLogin& n : novos) {
                QString login, senha;
                // Only the combination has to be new: two logins may share the same Login text as
                // long as Senha differs.
                do {
                    login = GeraTextoAleatorio(10, true, true, true);
                    senha = GeraTextoAleatorio(8, true, true, true);
                } while (pares.contains(login + QLatin1Char('\n') + senha));
                pares.insert(login + QLatin1Char('\n') + senha);
                // The values follow the column list given to the bulk insert. The last two make
                // the login open (Bloqueado false) and never mailed (Contador 0); Enviado is left
                // unset, so creating a login asks for no invitation by itself.
                b.add({n.avaliadores, n.avaliados, login, senha, false, 0});
            }
            b.finish();
            return;
        } catch (const data::DatabaseError&) {
            if (tentativa >= kTentativas) throw;
        }
    }
}

// A null that still carries the integer type, so the value for the AvaliacaoAvaliadosID column has
// a type even when there is no evaluated person.
QVariant semAvaliado() { return QVariant(QMetaType(QMetaType::Int)); }

// The missing logins of the evaluators `filtro` selects (":P" bound to `valor`)
// of started campaigns: the logins due and the logins present are read by two
// plain queries each and compared in memory.
std::vector<NovoLogin> loginsFaltando(SqlConnection& c, const QString& filtro, const QVariant& valor) {
    QSet<int> comLogin;                 // evaluators with any login (surveys)
    QSet<QPair<int, int>> pares;        // (evaluator, evaluated) with a login
    // Reads the logins present with no condition on type or start; the two later queries decide
    // which evaluators matter.
    SqlQuery e(&c, QStringLiteral("SELECT l.AvaliacaoAvaliadoresID, l.AvaliacaoAvaliadosID FROM AvaliacaoAvaliadoresLogin l "
                                  "JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID WHERE ") +
                       filtro);
    e.bind(QStringLiteral("P"), valor).open();
    for (e.first(); !e.eof(); e.next()) {
        comLogin.insert(e.value(0).toInt());
        // A login without an evaluated person counts for surveys only, as it cannot cover any pair
        // of a performance evaluation.
        if (!e.value(1).isNull()) pares.insert({e.value(0).toInt(), e.value(1).toInt()});
    }
    std::vector<NovoLogin> r;
    // Surveys: one login per evaluator.
    SqlQuery s(&c, QStringLiteral("SELECT av.AvaliacaoAvaliadoresID FROM AvaliacaoAvaliadores av "
                                  "JOIN AvaliacaoCampanha ca ON ca.AvaliacaoCampanhaID = av.AvaliacaoCampanhaID "
                                  "JOIN Avaliacao a ON a.AvaliacaoID = av.AvaliacaoID "
                                  "WHERE ") + filtro +
                       QStringLiteral(" AND ca.Iniciada = TRUE AND COALESCE(a.Tipo, 'D') <> 'D' "
                                      "ORDER BY av.AvaliacaoAvaliadoresID"));
    s.bind(QStringLiteral("P"), valor).open();
    for (s.first(); !s.eof(); s.next())
        if (!comLogin.contains(s.value(0).toInt())) r.push_back({s.value(0).toInt(), semAvaliado()});
    // Performance evaluations: one per evaluated person of the campaign, none
    // for oneself unless AutoAvaliar (an external evaluator never matches).
    SqlQuery d(&c, QStringLiteral("SELECT av.AvaliacaoAvaliadoresID, ad.AvaliacaoAvaliadosID FROM AvaliacaoAvaliadores av "
                                  "JOIN AvaliacaoCampanha ca ON ca.AvaliacaoCampanhaID = av.AvaliacaoCampanhaID "
                                  "JOIN Avaliacao a ON a.AvaliacaoID = av.AvaliacaoID "
                                  "JOIN AvaliacaoAvaliados ad ON ad.AvaliacaoCampanhaID = av.AvaliacaoCampanhaID "
                                  "AND ad.AvaliacaoID = av.AvaliacaoID "
                                  "WHERE ") + filtro +
                       QStringLiteral(" AND ca.Iniciada = TRUE AND COALESCE(a.Tipo, 'D') = 'D' "
                                      "AND (a.AutoAvaliar = TRUE OR av.ColaboradorID IS NULL "
                                      "OR av.ColaboradorID <> ad.ColaboradorID) "
                                      "ORDER BY av.AvaliacaoAvaliadoresID, ad.AvaliacaoAvaliadosID"));
    d.bind(QStringLiteral("P"), valor).open();
    for (d.first(); !d.eof(); d.next()) {
        const QPair<int, int> par{d.value(0).toInt(), d.value(1).toInt()};
        if (!pares.contains(par)) r.push_back({par.first, par.second});
    }
    return r;
}

} // namespace

// ---- start, duplicate, type change ---------------------------------------------------------

QString textoConfirmaInicio() {
    return QStringLiteral("Tem certeza que deseja iniciar a campanha?\n\n"
                          "Verifique antes de iniciar os seguintes tópicos:\n"
                          " -Tipo de avaliação;\n"
                          " -Avaliados;\n"
                          " -Perguntas;\n\n"
                          "Depois que uma campanha é iniciada os tópicos acima não poderão ser modificados.\n\n"
                          "Tem realmente certeza que irá iniciar?");
}

// The checks run in a fixed order and the first that fails gives the message, so a campaign
// lacking several things reports them one at a time. Nothing is written.
QString validaInicioCampanha(SqlConnection& c, int avaliacaoID, int campanhaID) {
    const QVariantMap p{{QStringLiteral("A"), avaliacaoID}, {QStringLiteral("C"), campanhaID}};
    const QString tipo =
        c.scalar(QStringLiteral("SELECT Tipo FROM Avaliacao WHERE AvaliacaoID = :A"), {{QStringLiteral("A"), avaliacaoID}})
            .toString();
    // Evaluated persons are required for type D alone; a survey starts without them.
    if (tipo == QLatin1String("D") &&
        inteiro(c, QStringLiteral("SELECT COUNT(*) FROM AvaliacaoAvaliados WHERE AvaliacaoID = :A AND AvaliacaoCampanhaID = :C"), p) == 0)
        return QStringLiteral("Necessário haver avaliados em uma avaliação de desempenho.");
    if (inteiro(c, QStringLiteral("SELECT COUNT(*) FROM AvaliacaoAvaliadores WHERE AvaliacaoID = :A AND AvaliacaoCampanhaID = :C"), p) == 0)
        return QStringLiteral("Necessário haver avaliadores em uma campanha.");
    // Questions belong to the evaluation through their titles, not to a campaign, so this count
    // binds only the evaluation and one set of questions serves all its campaigns.
    if (inteiro(c, QStringLiteral("SELECT COUNT(*) FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo t "
                                  "ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID WHERE t.AvaliacaoID = :A"),
                {{QStringLiteral("A"), avaliacaoID}}) == 0)
        return QStringLiteral("Necessário haver questão(ões) em uma avaliação.");
    return QString();
}

// Does not repeat the checks of validaInicioCampanha, so they have to be made before this call.
bool iniciaCampanha(SqlConnection& c, int avaliacaoID, int campanhaID) {
    data::Transaction tx(c);
    // Read once from the server, so the campaign's date and the evaluation's moment agree and do
    // not depend on the workstation's clock.
    const QDateTime agora = data::dataHoraServidor(c);
    c.execute(QStringLiteral("UPDATE AvaliacaoCampanha SET Iniciada = TRUE, DataInicio = :D WHERE AvaliacaoCampanhaID = :C"),
              {{QStringLiteral("D"), agora.date()}, {QStringLiteral("C"), campanhaID}});
    // The condition on Iniciado makes the row count the answer: one row changed means this was the
    // first start. A later campaign of the same evaluation changes none, which keeps the original
    // DataHora and returns false.
    const bool primeira = c.execute(QStringLiteral("UPDATE Avaliacao SET Iniciado = TRUE, DataHora = :H "
                                                   "WHERE AvaliacaoID = :A AND (Iniciado IS NULL OR Iniciado = FALSE)"),
                                    {{QStringLiteral("H"), agora}, {QStringLiteral("A"), avaliacaoID}}) > 0;
    tx.commit();
    return primeira;
}

int duplicaCampanha(SqlConnection& c, int campanhaID, const QString& titulo) {
    // Covers the campaign and both participant copies, so an error on the way leaves no
    // half-filled campaign behind.
    data::Transaction tx(c);
    // A new campaign's defaults (not started, no remarks) with the source's participants.
    SqlQuery ins(&c, QStringLiteral("INSERT INTO AvaliacaoCampanha (AvaliacaoID, Titulo, Iniciada) "
                                    "SELECT AvaliacaoID, :T, FALSE FROM AvaliacaoCampanha WHERE AvaliacaoCampanhaID = :C"));
    ins.bind(QStringLiteral("T"), titulo).bind(QStringLiteral("C"), campanhaID);
    ins.exec();
    const int nova = int(ins.lastInsertId());
    // Without an inserted row there is no new key. Throwing here, before the commit, stops
    // participants from being attached to a campaign that does not exist.
    if (nova <= 0) throw data::DatabaseError(QStringLiteral("A campanha %1 não existe.").arg(campanhaID));
    const QVariantMap p{{QStringLiteral("N"), nova}, {QStringLiteral("C"), campanhaID}};
    c.execute(QStringLiteral("INSERT INTO AvaliacaoAvaliados (AvaliacaoID, AvaliacaoCampanhaID, ColaboradorID) "
                             "SELECT AvaliacaoID, :N, ColaboradorID FROM AvaliacaoAvaliados WHERE AvaliacaoCampanhaID = :C "
                             "ORDER BY AvaliacaoAvaliadosID"),
              p);
    // Nome and Email are copied as well because an external evaluator has them only in this row,
    // with no employee to look them up from.
    c.execute(QStringLiteral("INSERT INTO AvaliacaoAvaliadores (AvaliacaoID, AvaliacaoCampanhaID, ColaboradorID, Nome, Email) "
                             "SELECT AvaliacaoID, :N, ColaboradorID, Nome, Email FROM AvaliacaoAvaliadores "
                             "WHERE AvaliacaoCampanhaID = :C ORDER BY AvaliacaoAvaliadoresID"),
              p);
    tx.commit();
    return nova;
}

int contaAvaliadosAvaliacao(SqlConnection& c, int avaliacaoID) {
    return inteiro(c, QStringLiteral("SELECT COUNT(*) FROM AvaliacaoAvaliados WHERE AvaliacaoID = :A"),
                   {{QStringLiteral("A"), avaliacaoID}});
}

// The wording depends on n: 1 gives the singular "existe 1 colaborador", while 3 gives "existem 3
// colaboradores". The caller is expected to ask only when there is someone to remove, as 0 would
// also produce the plural text.
QString textoMudancaTipo(int n) {
    const QString tipo = QStringLiteral("\"Pesquisa de Satisfação\"");
    const QString primeira =
        n == 1 ? QStringLiteral("O Sistema identificou que existe 1 colaborador cadastrado para ser avaliado.")
               : QStringLiteral("O Sistema identificou que existem %1 colaboradores cadastrados para serem avaliados.").arg(n);
    const QString terceira =
        n == 1 ? QStringLiteral("Nesse caso o colaborador atualmente cadastrado como avaliado será excluido.")
               : QStringLiteral("Nesse caso os colaboradores atualmente cadastrados como avaliados serão excluidos.");
    return primeira + QLatin1Char('\n') + QStringLiteral("Caso a avaliação seja do tipo ") + tipo +
           QStringLiteral(" não é possível haver pessoas p/ serem avaliadas.") + QStringLiteral("\n\n") + terceira +
           QStringLiteral("\n\n") + QStringLiteral("Tem certeza que deseja alterar o tipo para ") + tipo + QLatin1Char('?');
}

void removeAvaliadosAvaliacao(SqlConnection& c, int avaliacaoID) {
    data::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoAvaliados WHERE AvaliacaoID = :A"), {{QStringLiteral("A"), avaliacaoID}});
    tx.commit();
}

// ---- participants --------------------------------------------------------------------------

namespace {
// Table and column names cannot be bound as parameters, so they are put into the SQL as text. They
// come from this fixed choice and never from input. Any kind other than Avaliado means the
// evaluators' table, here and in chaveParticipante.
QString tabelaParticipante(int tipo) {
    return tipo == Avaliado ? QStringLiteral("AvaliacaoAvaliados") : QStringLiteral("AvaliacaoAvaliadores");
}
QString chaveParticipante(int tipo) {
    return tipo == Avaliado ? QStringLiteral("AvaliacaoAvaliadosID") : QStringLiteral("AvaliacaoAvaliadoresID");
}
} // namespace

int participante(SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int campanhaID) {
    // MIN gives one row in every case: the lowest key if the employee is entered more than once,
    // null if not at all, which reaches the caller as 0.
    return inteiro(c,
                   QStringLiteral("SELECT MIN(%1) FROM %2 WHERE ColaboradorID = :P AND AvaliacaoID = :A "
                                  "AND AvaliacaoCampanhaID = :C")
                       .arg(chaveParticipante(tipo), tabelaParticipante(tipo)),
                   {{QStringLiteral("P"), colaboradorID}, {QStringLiteral("A"), avaliacaoID}, {QStringLiteral("C"), campanhaID}});
}

// Makes no check for an existing row; participante tells beforehand whether the employee is
// already entered.
void insereParticipante(SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int campanhaID) {
    c.execute(QStringLiteral("INSERT INTO %1 (ColaboradorID, AvaliacaoID, AvaliacaoCampanhaID) VALUES (:P, :A, :C)")
                  .arg(tabelaParticipante(tipo)),
              {{QStringLiteral("P"), colaboradorID}, {QStringLiteral("A"), avaliacaoID}, {QStringLiteral("C"), campanhaID}});
}

// Matches by employee, so it never reaches external evaluators, whose ColaboradorID is null. Those
// are removed by row key through excluiAvaliadoAvaliador.
void removeParticipante(SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int campanhaID) {
    c.execute(QStringLiteral("DELETE FROM %1 WHERE ColaboradorID = :P AND AvaliacaoID = :A AND AvaliacaoCampanhaID = :C")
                  .arg(tabelaParticipante(tipo)),
              {{QStringLiteral("P"), colaboradorID}, {QStringLiteral("A"), avaliacaoID}, {QStringLiteral("C"), campanhaID}});
}

int insereAvaliadorExterno(SqlConnection& c, int avaliacaoID, int campanhaID, const QString& nome, const QString& email) {
    // ColaboradorID is left out on purpose: its absence marks the evaluator as external, and
    // loginsFaltando then gives him a login for every evaluated person.
    SqlQuery q(&c, QStringLiteral("INSERT INTO AvaliacaoAvaliadores (AvaliacaoID, AvaliacaoCampanhaID, Email, Nome) "
                                  "VALUES (:A, :C, :Email, :Nome)"));
    q.bind(QStringLiteral("A"), avaliacaoID)
        .bind(QStringLiteral("C"), campanhaID)
        .bind(QStringLiteral("Email"), email)
        .bind(QStringLiteral("Nome"), nome);
    q.exec();
    return int(q.lastInsertId());
}

bool excluiAvaliadoAvaliador(SqlConnection& c, int tipo, int colaboradorID, int avaliadoresID, int avaliacaoID,
                             int campanhaID) {
    // The two kinds use different arguments: an evaluated person ignores `avaliadoresID`, and an
    // evaluator ignores the employee, evaluation and campaign.
    if (tipo == Avaliado)
        return c.execute(QStringLiteral("DELETE FROM AvaliacaoAvaliados WHERE ColaboradorID = :P AND AvaliacaoID = :A "
                                        "AND AvaliacaoCampanhaID = :C"),
                         {{QStringLiteral("P"), colaboradorID}, {QStringLiteral("A"), avaliacaoID},
                          {QStringLiteral("C"), campanhaID}}) > 0;
    return c.execute(QStringLiteral("DELETE FROM AvaliacaoAvaliadores WHERE AvaliacaoAvaliadoresID = :R"),
                     {{QStringLiteral("R"), avaliadoresID}}) > 0;
}

// Same deletion for callers that hold a session. A database error is turned into false, so false
// means either that no row matched or that the database refused the deletion.
bool excluiAvaliadoAvaliador(const Sessao& sessao, int tipo, int colaboradorID, int avaliadoresID, int avaliacaoID,
                             int campanhaID) {
    try {
        return excluiAvaliadoAvaliador(*sessao.conexao, tipo, colaboradorID, avaliadoresID, avaliacaoID, campanhaID);
    } catch (const data::DatabaseError&) {
        return false;
    }
}

// `sqlAvaliadores` is used only for evaluators. It must take :A and :C and return its first five
// columns in the same order as the query for evaluated persons, since one loop reads both.
std::vector<ParticipanteCampanha> participantesCampanha(const Sessao& sessao, bool avaliados, int avaliacaoID,
                                                        int avaliacaoCampanhaID, const QString& sqlAvaliadores,
                                                        int colunaNome) {
    SqlQuery q(sessao.conexao, avaliados ? consultas::avaliadosDaCampanha() : sqlAvaliadores);
    q.bind(QStringLiteral("A"), avaliacaoID).bind(QStringLiteral("C"), avaliacaoCampanhaID).open();
    // For evaluated persons the caller's column index is dropped, and the last field repeats the
    // first column.
    if (avaliados) colunaNome = 0;
    std::vector<ParticipanteCampanha> lista;
    for (q.first(); !q.eof(); q.next())
        lista.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toByteArray(), q.value(colunaNome).toInt()});
    return lista;
}

// All insertions and removals succeed or fail together. Insertions go first, so an employee
// present in both lists ends up removed.
void alteraParticipantes(const Sessao& sessao, int tipo, const QList<int>& inserir, const QList<int>& remover,
                         int avaliacaoID, int avaliacaoCampanhaID) {
    SqlConnection& c = *sessao.conexao;
    data::Transaction tx(c);
    for (int colaborador : inserir) insereParticipante(c, tipo, colaborador, avaliacaoID, avaliacaoCampanhaID);
    for (int colaborador : remover) removeParticipante(c, tipo, colaborador, avaliacaoID, avaliacaoCampanhaID);
    tx.commit();
}

// ---- logins --------------------------------------------------------------------------------

int gerarLoginsAvaliador(SqlConnection& c, int avaliadoresID, const AoRecusar& aoRecusar) {
    const QVariant iniciada = c.scalar(QStringLiteral("SELECT ca.Iniciada FROM AvaliacaoAvaliadores av "
                                                      "JOIN AvaliacaoCampanha ca ON ca.AvaliacaoCampanhaID = av.AvaliacaoCampanhaID "
                                                      "WHERE av.AvaliacaoAvaliadoresID = :R"),
                                       {{QStringLiteral("R"), avaliadoresID}});
    // A null Iniciada converts to false and is refused like a campaign not started.
    if (!iniciada.toBool())
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível gerar login e senha para responder a campanha, pois a "
                                                         "campanha ainda não foi iniciada.")));
    // The query repeats the condition on Iniciada, so a campaign not started yields no logins here
    // either. Calling again adds only what is missing, for example logins for persons entered
    // since the last run.
    const auto novos = loginsFaltando(c, QStringLiteral("av.AvaliacaoAvaliadoresID = :P"), avaliadoresID);
    if (!novos.empty()) insereLogins(c, novos);
    return int(novos.size());
}

// Gives no refusal: the condition on Iniciada inside loginsFaltando leaves the list empty, and the
// result is 0. All evaluators go into one bulk insert, so either all the missing logins are stored
// or none.
int gerarLoginsCampanha(SqlConnection& c, int campanhaID) {
    const auto novos = loginsFaltando(c, QStringLiteral("av.AvaliacaoCampanhaID = :P"), campanhaID);
    if (!novos.empty()) insereLogins(c, novos);
    return int(novos.size());
}

int solicitaEnvio(SqlConnection& c, int avaliadoresID) {
    // Enviado is not part of the condition, so logins already mailed are marked again and get
    // another invitation. Answered ones are left alone.
    return int(c.execute(QStringLiteral("UPDATE AvaliacaoAvaliadoresLogin SET Enviado = FALSE "
                                        "WHERE AvaliacaoAvaliadoresID = :R AND Bloqueado = FALSE"),
                         {{QStringLiteral("R"), avaliadoresID}}));
}

int preencheIDUnico(SqlConnection& c, const std::vector<int>& loginIDs) {
    int n = 0;
    // Stays open over the whole list, so an error that leaves the loop skips the final commit.
    data::Transaction tx(c);
    for (int id : loginIDs) {
        const QVariant atual = c.scalar(
            QStringLiteral("SELECT IDUnico FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresLoginID = :L"),
            {{QStringLiteral("L"), id}});
        // Null and empty text both count as missing. An identifier already given is kept, so a
        // link built from it stays valid, and an id listed twice is skipped the second time.
        if (!atual.toString().isEmpty()) continue;
        for (int tentativa = 1;; ++tentativa) {
            const QString idUnico = GeraTextoAleatorio(120, true, true, true);
            // Finds a taken identifier with a plain read, before trying a write that would fail.
            // The draw is then simply repeated.
            if (inteiro(c, QStringLiteral("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin WHERE IDUnico = :U"),
                        {{QStringLiteral("U"), idUnico}}) > 0)
                continue;
            // The unique index settles a clash with another client's identifier.
            c.begin();
            // An inner begin and commit enclose this single write, so a failed one is rolled back
            // before another identifier is drawn.
            try {
                // The emptiness test is repeated in the update, so an identifier stored by another
                // client since the read above is not overwritten.
                c.execute(QStringLiteral("UPDATE AvaliacaoAvaliadoresLogin SET IDUnico = :U "
                                         "WHERE AvaliacaoAvaliadoresLoginID = :L AND (IDUnico IS NULL OR IDUnico = '')"),
                          {{QStringLiteral("U"), idUnico}, {QStringLiteral("L"), id}});
                c.commit();
                ++n;
                break;
            } catch (const data::DatabaseError&) {
                c.rollback();
                // The attempt number also counts draws that were found taken, so a failed write
                // from the eighth draw onwards goes to the caller.
                if (tentativa >= 8) throw;
            }
        }
    }
    tx.commit();
    return n;
}

// ---- counters ------------------------------------------------------------------------------

QHash<int, ContagemCampanha> contagemCampanhas(SqlConnection& c, const QVariant& empresa) {
    QHash<int, ContagemCampanha> r;
    // Already contains the WHERE, so a query that needs a further condition appends it with AND.
    const QString onde = QStringLiteral(" JOIN Avaliacao a ON a.AvaliacaoID = ca.AvaliacaoID WHERE ") +
                         condicaoEmpresa(QStringLiteral("a.EmpresaID"), empresa);
    // Runs one grouped query and stores its count in the given field. The three counts need
    // separate queries: joined together, 3 evaluated persons and 2 evaluators would give 6 rows
    // and both counts would be wrong. A campaign first met here starts with zeros; one with no
    // participants at all is missing from the result, so readers need a default.
    auto le = [&](const QString& sql, int ContagemCampanha::*membro) {
        SqlQuery q(&c, sql);
        // Bound only when given, because for master rows the condition is built without the
        // parameter.
        if (!empresa.isNull()) q.bind(QStringLiteral("EmpresaID"), empresa);
        q.open();
        for (q.first(); !q.eof(); q.next()) r[q.value(0).toInt()].*membro = q.value(1).toInt();
    };
    le(QStringLiteral("SELECT ca.AvaliacaoCampanhaID, COUNT(*) FROM AvaliacaoAvaliados x JOIN AvaliacaoCampanha ca "
                      "ON ca.AvaliacaoCampanhaID = x.AvaliacaoCampanhaID") + onde +
           QStringLiteral(" GROUP BY ca.AvaliacaoCampanhaID"),
       &ContagemCampanha::avaliados);
    le(QStringLiteral("SELECT ca.AvaliacaoCampanhaID, COUNT(*) FROM AvaliacaoAvaliadores x JOIN AvaliacaoCampanha ca "
                      "ON ca.AvaliacaoCampanhaID = x.AvaliacaoCampanhaID") + onde +
           QStringLiteral(" GROUP BY ca.AvaliacaoCampanhaID"),
       &ContagemCampanha::avaliadores);
    le(QStringLiteral("SELECT ca.AvaliacaoCampanhaID, COUNT(*) FROM AvaliacaoAvaliadoresLogin l "
                      "JOIN AvaliacaoAvaliadores x ON x.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
                      "JOIN AvaliacaoCampanha ca ON ca.AvaliacaoCampanhaID = x.AvaliacaoCampanhaID") + onde +
           QStringLiteral(" AND l.Bloqueado = TRUE GROUP BY ca.AvaliacaoCampanhaID"),
       &ContagemCampanha::respostas);
    return r;
}

namespace {
// A Bloqueado that is null falls into the open sum, so answered plus open always equals the number
// of logins. Three logins, one answered, with Contador 0, 2 and 1, give 3, 1, 2 and 2. The callers
// append their own WHERE and GROUP BY.
const QString kContagemAvaliador = QStringLiteral(
    "SELECT l.AvaliacaoAvaliadoresID, COUNT(*), "
    "SUM(CASE WHEN l.Bloqueado = TRUE THEN 1 ELSE 0 END), "
    "SUM(CASE WHEN l.Bloqueado = TRUE THEN 0 ELSE 1 END), "
    "MAX(COALESCE(l.Contador, 0)) FROM AvaliacaoAvaliadoresLogin l ");

// Depends on order: columns 1 to 4 fill the fields as ContagemAvaliador declares them. Reordering
// either the struct or the SELECT would mix up the counts without a compile error.
ContagemAvaliador contagemDe(const SqlQuery& q) {
    return {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()};
}
} // namespace

// Starts from the logins, so an evaluator without any has no entry; the lookup's default then
// gives zeros.
QHash<int, ContagemAvaliador> contagemAvaliadores(SqlConnection& c, int campanhaID) {
    SqlQuery q(&c, kContagemAvaliador +
                       QStringLiteral("JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
                                      "WHERE av.AvaliacaoCampanhaID = :C GROUP BY l.AvaliacaoAvaliadoresID"));
    q.bind(QStringLiteral("C"), campanhaID).open();
    QHash<int, ContagemAvaliador> r;
    for (q.first(); !q.eof(); q.next()) r.insert(q.value(0).toInt(), contagemDe(q));
    return r;
}

ContagemAvaliador contagemAvaliador(SqlConnection& c, int avaliadoresID) {
    SqlQuery q(&c, kContagemAvaliador + QStringLiteral("WHERE l.AvaliacaoAvaliadoresID = :R GROUP BY l.AvaliacaoAvaliadoresID"));
    q.bind(QStringLiteral("R"), avaliadoresID).open();
    // With GROUP BY, an evaluator without logins gives no row instead of a row of zeros, so the
    // empty case is handled here.
    return q.eof() ? ContagemAvaliador{} : contagemDe(q);
}

int respondidasAvaliado(SqlConnection& c, int avaliadosID) {
    return inteiro(c, QStringLiteral("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadosID = :D "
                                     "AND Bloqueado = TRUE"),
                   {{QStringLiteral("D"), avaliadosID}});
}

// ---- the site's pages ----------------------------------------------------------------------

QString baseSiteQuestionario() {
    QString url = AppSettings::value(QStringLiteral("Servicos/SiteQuestionarioUrl")).toString().trimmed();
    // Page names are appended directly to the base, so the slash is added once here. An empty
    // setting stays empty, which lets callers recognise a site that is not configured.
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    return url;
}

namespace {
// Expects a base that already ends with a slash. The first key is preceded by ? and the following
// ones by &; without keys the address gets neither.
QUrl pagina(const QString& base, const QString& caminho, const QList<QPair<QString, QString>>& chaves) {
    QString texto = base + caminho;
    QChar sep = QLatin1Char('?');
    for (const auto& [k, v] : chaves) {
        // Encoding keeps a value from breaking the query: a&b becomes a%26b and is not read as the
        // start of another key.
        texto += sep + k + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(v));
        sep = QLatin1Char('&');
    }
    return QUrl(texto, QUrl::TolerantMode);
}

// Returns a reference to the one stored function, created on first use, so that setAbreNavegador
// can replace it for the whole program.
AbreNavegador& navegador() {
    static AbreNavegador f = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return f;
}
} // namespace

QUrl urlLogin(const QString& base, const QString& login, const QString& senha) {
    return pagina(base, QStringLiteral("login.php"), {{QStringLiteral("login"), login}, {QStringLiteral("senha"), senha}});
}

QUrl urlVisualiza(const QString& base, const QString& idUnico) {
    return pagina(base, QStringLiteral("visualizaquestionario.php"), {{QStringLiteral("id"), idUnico}});
}

QUrl urlUserx(const QString& base) { return pagina(base, QStringLiteral("assinaturas/userx.png"), {}); }

AbreNavegador setAbreNavegador(AbreNavegador f) {
    // Copied before the assignment, as navegador gives a reference and the old function would
    // otherwise be lost. The caller can pass the returned function back to restore it.
    AbreNavegador anterior = navegador();
    navegador() = std::move(f);
    return anterior;
}

// An empty function is allowed and makes the call return false; calling it unchecked would throw.
bool abreNavegador(const QUrl& url) { return navegador() ? navegador()(url) : false; }

} // namespace talvane::evaluation

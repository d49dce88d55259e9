/*
 * Holds the rules and the data access for development packages and their meetings. The first part
 * is pure calculation: days, steps and times become bar values, texts and colours without touching
 * the database. The reading functions fetch rows and pass them on to those rules, as
 * linhaDoTempoPacote does with diasRestantes and linhaDoTempo. The writing functions each open
 * their own transaction and commit after their last statement, so a list of changes or a meeting
 * with its tasks and lessons is handled as one unit.
 */
#include "teams/desenvolvimento/desenvolvimento.h"
#include "core/access/conjuntosessao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "core/format/brformat.h"
#include "core/ui/messages.h"
#include "core/utils/utils_date.h"

#include <QStringList>
#include <cmath>

namespace talvane::teams {

using data::SqlQuery;

// Keeps a running total, so steps of 3, 0 and 5 give 3, 3 and 8. The result has as many entries as
// the input, which passosAcumuladosPorEncontro relies on when it pairs the two by index.
QList<int> passosAcumulados(const QList<int>& passosEmOrdem) {
    QList<int> r;
    int soma = 0;
    for (int p : passosEmOrdem) r << (soma += p);
    return r;
}

int diasRestantes(const QDateTime& agora, const QDate& meta) {
    // A missing date on either side gives 0, the same value as a target less than a full day away.
    if (!agora.isValid() || !meta.isValid()) return 0;
    // Whole 24-hour periods from the server's date and time to the start of
    // the target day: tomorrow counts 0 in the afternoon.
    return DiasEntreDatas(agora, QDateTime(meta, QTime(0, 0)));
}

// Here d is the days left to the target and g the days from the first meeting to the target. The
// order of the tests matters: a finished package reports that even when it is overdue, and the
// lack of meetings is reported before any deadline. Only a package still in time, with d above 0,
// reaches the percentage.
LinhaTempo linhaDoTempo(bool finalizado, bool temEncontros, int d, int g) {
    LinhaTempo t;
    // Sets the hint and the notice to the same text; the case without meetings is written out
    // below because its two texts differ.
    auto aviso = [&t](int barra, const QString& texto) {
        t.barra = barra;
        t.dica = t.aviso = texto;
        t.avisoVisivel = true;
    };
    if (finalizado) {
        aviso(100, QStringLiteral("Pacote já finalizado!"));
        return t;
    }
    if (!temEncontros) {
        t.barra = 0;
        t.dica = QStringLiteral("Ainda não foi feito nenhum encontro!");
        t.aviso = QStringLiteral("Não há encontros!");
        t.avisoVisivel = true;
        return t;
    }
    if (d < 0) {
        aviso(100, QStringLiteral("Ultrapassou a Data Meta!"));
        return t;
    }
    if (d == 0) {
        aviso(100, QStringLiteral("Data Meta Vence Hoje!"));
        return t;
    }
    // The share of the period already used up. With g = 40 and d = 10, a quarter is left: 25 - 100
    // = -75, and fabs makes it 75. A period of 0 days gives 0 instead of a division by zero.
    const double h = g == 0 ? 0.0 : std::fabs(double(d) * 100.0 / double(g) - 100.0);
    // The bar is capped at 100 and loses its decimals: g = 30 and d = 10 give 66.67, so the bar
    // stands at 66. The hint is formatted from h itself, without the cap.
    t.barra = h >= 100.0 ? 100 : int(h);
    t.dica = fmt::formatFloat(QStringLiteral("#,##0"), h) + QStringLiteral(" %");
    return t;
}

// Being finished outranks the deadline. Overdue days arrive negative and are turned round for the
// text, so -3 reads "Venceu a 3 Dia(s)".
QString situacaoPacote(bool finalizado, int dias) {
    if (finalizado) return QStringLiteral("Já concluído");
    if (dias == 0) return QStringLiteral("Vence Hoje");
    if (dias < 0) return QStringLiteral("Venceu a %1 Dia(s)").arg(-dias);
    return QStringLiteral("Irá vencer em %1 Dia(s)").arg(dias);
}

// Knows nothing of a finished package; a caller that wants to show that state has to test for it
// first.
QString restamRelatorio(int dias) {
    if (dias == 0) return QStringLiteral("Vence Hoje!");
    if (dias < 0) return QStringLiteral("Venceu há %1 dia(s)").arg(-dias);
    return QStringLiteral("%1 dia(s)").arg(dias);
}

// Six days or more are green, five down to one yellow, and today or overdue red.
QColor corPrazo(int dias) {
    if (dias > 5) return QColor(Qt::green);
    if (dias >= 1) return QColor(Qt::yellow);
    return QColor(Qt::red);
}

// Empty unless the meeting was held and both times are valid. An end before the start gives " - ",
// which includes a meeting from 23:00 to 01:00, as times carry no date. Otherwise 09:00 to 10:30
// is 5400 seconds and reads "01 H e 30 Min"; leftover seconds are dropped.
QString duracaoEncontro(bool efetivado, const QTime& inicio, const QTime& fim) {
    if (!efetivado || !inicio.isValid() || !fim.isValid()) return QString();
    const int s = inicio.secsTo(fim);
    if (s < 0) return QStringLiteral(" - ");
    return QStringLiteral("%1 H e %2 Min").arg(s / 3600, 2, 10, QLatin1Char('0')).arg((s / 60) % 60, 2, 10, QLatin1Char('0'));
}

QString rotuloDestinatarios(const QStringList& nomes) {
    QString r = QStringLiteral("Enviar E-mail para: ");
    for (int i = 0; i < nomes.size(); ++i) {
        // The last name is joined with " e " and the ones between with a comma: "Ana, Bia e Caio".
        // A single name gets no separator, and an empty list leaves just the label.
        if (i > 0) r += (i == nomes.size() - 1) ? QStringLiteral(" e ") : QStringLiteral(", ");
        r += nomes[i];
    }
    return r;
}

// Cuts at the first space; a name without one is returned whole.
QString primeiroNome(const QString& nome) {
    const int i = nome.indexOf(QLatin1Char(' '));
    return i < 0 ? nome : nome.left(i);
}

// ---- reading ----------------------------------------------------------------------------

namespace {
// Runs a statement that yields a single number and returns the first column of its first row. No
// row gives 0, so a caller cannot tell that from a stored 0. The map's keys are the parameter
// names without the colon.
int inteiro(data::SqlConnection& c, const QString& sql, const QVariantMap& params) {
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    return q.eof() ? 0 : q.value(0).toInt();
}
} // namespace

// SUM over no rows is NULL in SQL; COALESCE turns that into 0 for a package without meetings.
int passosPacote(data::SqlConnection& c, int GestaoEncontroID) {
    return inteiro(c, QStringLiteral("SELECT COALESCE(SUM(Passos), 0) FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE"),
                   {{QStringLiteral("GE"), GestaoEncontroID}});
}

// The package's total without the steps stored for one meeting.
int passosOutrosEncontros(data::SqlConnection& c, int GestaoEncontroID, int GestaoEncontroEncontroID) {
    return inteiro(c, QStringLiteral("SELECT COALESCE(SUM(Passos), 0) FROM GestaoEncontroEncontro "
                                     "WHERE GestaoEncontroID = :GE AND GestaoEncontroEncontroID <> :GEE"),
                   {{QStringLiteral("GE"), GestaoEncontroID}, {QStringLiteral("GEE"), GestaoEncontroEncontroID}});
}

int quantidadeEncontros(data::SqlConnection& c, int GestaoEncontroID) {
    return inteiro(c, QStringLiteral("SELECT COUNT(*) FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE"),
                   {{QStringLiteral("GE"), GestaoEncontroID}});
}

// Reads numbers and steps into parallel lists, accumulates the steps and keys the totals by
// meeting number. Meetings 1, 2 and 3 with 100, 50 and 200 steps give 100, 150 and 350.
QHash<int, int> passosAcumuladosPorEncontro(data::SqlConnection& c, int GestaoEncontroID) {
    SqlQuery q(&c, QStringLiteral("SELECT EncontroNum, Passos FROM GestaoEncontroEncontro "
                                  "WHERE GestaoEncontroID = :GE ORDER BY EncontroNum, GestaoEncontroEncontroID"));
    q.bind(QStringLiteral("GE"), GestaoEncontroID);
    q.open();
    QList<int> nums, passos;
    for (; !q.eof(); q.next()) {
        nums << q.value(0).toInt();
        passos << q.value(1).toInt();
    }
    const QList<int> acc = passosAcumulados(passos);
    QHash<int, int> r;
    // insert replaces an existing entry, so if two meetings share a number the total after the
    // later one is kept.
    for (int i = 0; i < nums.size(); ++i) r.insert(nums[i], acc[i]);
    return r;
}

// A meeting whose Efetivado is NULL counts as not held. A package without meetings returns false.
bool temEncontroNaoEfetivado(data::SqlConnection& c, int GestaoEncontroID) {
    return inteiro(c, QStringLiteral("SELECT COUNT(*) FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE "
                                     "AND (Efetivado IS NULL OR Efetivado = FALSE)"),
                   {{QStringLiteral("GE"), GestaoEncontroID}}) > 0;
}

// Gathers what linhaDoTempo needs: the target date, the finished flag and the date of the first
// meeting. The caller supplies the current time, which has to be the server's for the day count to
// hold.
LinhaTempo linhaDoTempoPacote(data::SqlConnection& c, int GestaoEncontroID, const QDateTime& agora) {
    SqlQuery p(&c, QStringLiteral("SELECT DataMeta, EncontroFinalizado FROM GestaoEncontro WHERE GestaoEncontroID = :GE"));
    p.bind(QStringLiteral("GE"), GestaoEncontroID);
    p.open();
    // An unknown package is shown like one that has no meetings yet.
    if (p.eof()) return linhaDoTempo(false, false, 0, 0);
    const QDate meta = p.value(0).toDate();
    const bool finalizado = p.value(1).toBool();
    SqlQuery e(&c, QStringLiteral("SELECT Data FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE "
                                  "ORDER BY EncontroNum, GestaoEncontroEncontroID"));
    e.bind(QStringLiteral("GE"), GestaoEncontroID);
    e.open();
    const bool tem = !e.eof();
    // The first meeting is the one with the lowest number, which need not have the earliest date.
    const QDate primeiro = tem ? e.value(0).toDate() : QDate();
    // The period counts calendar days, whereas diasRestantes counts full 24-hour stretches. If
    // either date is missing the period is 0, which linhaDoTempo handles.
    return linhaDoTempo(finalizado, tem, diasRestantes(agora, meta),
                        tem && primeiro.isValid() && meta.isValid() ? int(primeiro.daysTo(meta)) : 0);
}

// A package is visible to its own user, to everyone in the company when it has no user, and to
// participants whose employee record is linked to the signed-in user. The outer parentheses keep
// the OR branches inside the company test. EXISTS, unlike a join, cannot list a package twice.
QString condicaoPacotesAdmin() {
    return QStringLiteral(
        "g.EmpresaID = :EmpresaID AND (g.UsuarioID = :UsuarioID OR g.UsuarioID IS NULL OR EXISTS ("
        "SELECT 1 FROM GestaoEncontroColaborador gc JOIN Usuario u ON u.ColaboradorID = gc.ColaboradorID "
        "WHERE gc.GestaoEncontroID = g.GestaoEncontroID AND u.UsuarioID = :UsuarioID))");
}

// The same rule as condicaoPacotesAdmin without the branch for packages that have no user; a
// change to the participant test usually belongs in both.
QString condicaoPacotesVisualizacao() {
    return QStringLiteral(
        "g.EmpresaID = :EmpresaID AND (g.UsuarioID = :UsuarioID OR EXISTS ("
        "SELECT 1 FROM GestaoEncontroColaborador gc JOIN Usuario u ON u.ColaboradorID = gc.ColaboradorID "
        "WHERE gc.GestaoEncontroID = g.GestaoEncontroID AND u.UsuarioID = :UsuarioID))");
}

namespace {
// Expects a query already bound but not yet opened, with key, name and e-mail as its first three
// columns in that order.
QList<ParticipanteLista> pessoas(SqlQuery& q) {
    q.open();
    QList<ParticipanteLista> r;
    for (; !q.eof(); q.next())
        r << ParticipanteLista{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return r;
}
} // namespace

// Offers people who are not rejected, have an admission without a dismissal and do not yet take
// part in this package. A NULL in Rejeitado counts as not rejected. Using EXISTS on the admissions
// keeps a person with several admission rows from appearing more than once.
QList<ParticipanteLista> colaboradoresElegiveis(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral(
                       "SELECT p.ColaboradorID, p.Nome, p.Email FROM Colaborador p WHERE p.EmpresaID = :E "
                       "AND (p.Rejeitado IS NULL OR p.Rejeitado = FALSE) "
                       "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = p.ColaboradorID "
                       "AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) "
                       "AND NOT EXISTS (SELECT 1 FROM GestaoEncontroColaborador gc WHERE gc.ColaboradorID = p.ColaboradorID "
                       "AND gc.GestaoEncontroID = :GE) ORDER BY p.Nome COLLATE PTBR, p.ColaboradorID"));
    q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("GE"), GestaoEncontroID);
    return pessoas(q);
}

// Does not test admission or rejection, so a participant who is dismissed later stays in the list
// and can still be removed.
QList<ParticipanteLista> participantes(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID) {
    SqlQuery q(&c,
               QStringLiteral(
                   "SELECT p.ColaboradorID, p.Nome, p.Email FROM GestaoEncontroColaborador gc "
                   "JOIN Colaborador p ON p.ColaboradorID = gc.ColaboradorID "
                   "WHERE gc.GestaoEncontroID = :GE AND gc.EmpresaID = :E ORDER BY p.Nome COLLATE PTBR, p.ColaboradorID"));
    q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("GE"), GestaoEncontroID);
    return pessoas(q);
}

data::ClientDataSet* novoDataSet(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql,
                                 const QString& tabela, const QString& chave) {
    return conjuntoNaSessao(dono, sessao, nome, sql, tabela, chave);
}

// Fetches the totals of the whole company in one grouped query, sparing a list one query per
// package. A package without meetings has no entry, and QHash::value then returns 0 for it.
QHash<int, int> passosPorPacote(data::SqlConnection& c, int EmpresaID) {
    QHash<int, int> r;
    data::SqlQuery q(&c, QStringLiteral("SELECT e.GestaoEncontroID, SUM(e.Passos) FROM GestaoEncontroEncontro e "
                                        "JOIN GestaoEncontro g ON g.GestaoEncontroID = e.GestaoEncontroID "
                                        "WHERE g.EmpresaID = :E GROUP BY e.GestaoEncontroID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    for (; !q.eof(); q.next()) r.insert(q.value(0).toInt(), q.value(1).toInt());
    return r;
}

// Looks up the name, then the latest analysis, then the newest chart file of that analysis. Each
// step depends on the one before only for the analysis key. If the latest analysis has no chart,
// arquivo stays empty; older analyses are not searched.
GraficoVorstico graficoVorstico(const Sessao& sessao, int ColaboradorID, int EmpresaID) {
    GraficoVorstico g;
    SqlQuery n(sessao.conexao, consultas::nomeColaborador());
    n.bind(QStringLiteral("C"), ColaboradorID);
    n.open();
    g.nome = n.eof() ? QString() : n.value(0).toString();
    SqlQuery h(sessao.conexao, consultas::analisesDoColaborador());
    h.bind(QStringLiteral("C"), ColaboradorID).bind(QStringLiteral("E"), EmpresaID);
    h.open();
    if (h.eof()) return g;
    g.temAnalise = true;
    SqlQuery a(sessao.conexao, consultas::arquivosDaAnalise());
    // The kind is matched by its full text, accent included, so it has to equal what is stored in
    // Tipo.
    a.bind(QStringLiteral("H"), h.value(0)).bind(QStringLiteral("T"), QStringLiteral("GZ - Gráfico Vórstico"));
    a.open();
    g.arquivo = a.eof() ? QString() : a.value(0).toString().trimmed();
    return g;
}

// Returns the key of the meeting, not its number, and 0 when the package has none.
int ultimoEncontro(const Sessao& sessao, int GestaoEncontroID) {
    SqlQuery q(sessao.conexao, consultas::ultimoEncontro());
    q.bind(QStringLiteral("GE"), GestaoEncontroID);
    q.open();
    return q.eof() ? 0 : q.value(0).toInt();
}

// Also returns a key, with 0 when no meeting has that number.
int encontroDeNumero(const Sessao& sessao, int GestaoEncontroID, int EncontroNum) {
    SqlQuery q(sessao.conexao, consultas::encontroDeNumero());
    q.bind(QStringLiteral("GE"), GestaoEncontroID).bind(QStringLiteral("K"), EncontroNum);
    q.open();
    return q.eof() ? 0 : q.value(0).toInt();
}


// ---- writing ----------------------------------------------------------------------------

void adicionaParticipantes(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID, const QList<int>& colaboradores) {
    // One commit covers the whole list, so the new participants are saved together.
    data::Transaction t(c);
    for (int id : colaboradores) {
        // An employee takes part once.
        SqlQuery existe(&c, QStringLiteral("SELECT COUNT(*) FROM GestaoEncontroColaborador WHERE GestaoEncontroID = :GE "
                                           "AND ColaboradorID = :C"));
        existe.bind(QStringLiteral("GE"), GestaoEncontroID).bind(QStringLiteral("C"), id);
        existe.open();
        // COUNT(*) always yields a row, so no eof test is needed. The check runs inside the loop,
        // after earlier inserts on the same connection, so a key repeated in the list is added
        // only once.
        if (existe.value(0).toInt() > 0) continue;
        SqlQuery q(&c, QStringLiteral("INSERT INTO GestaoEncontroColaborador (ColaboradorID, GestaoEncontroID, EmpresaID) "
                                      "VALUES (:C, :GE, :E)"));
        q.bind(QStringLiteral("C"), id).bind(QStringLiteral("GE"), GestaoEncontroID).bind(QStringLiteral("E"), EmpresaID);
        q.exec();
    }
    t.commit();
}

// The company is part of the match too; a person who does not take part matches no row and changes
// nothing.
void removeParticipantes(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID, const QList<int>& colaboradores) {
    data::Transaction t(c);
    for (int id : colaboradores) {
        SqlQuery q(&c, QStringLiteral("DELETE FROM GestaoEncontroColaborador WHERE ColaboradorID = :C AND GestaoEncontroID = :GE "
                                      "AND EmpresaID = :E"));
        q.bind(QStringLiteral("C"), id).bind(QStringLiteral("GE"), GestaoEncontroID).bind(QStringLiteral("E"), EmpresaID);
        q.exec();
    }
    t.commit();
}

int criaEncontro(data::SqlConnection& c, int GestaoEncontroID, bool preparar) {
    // Dated by the server's clock, so a wrong date on the user's machine does not reach the new
    // meeting.
    const QDate hoje = data::dataHoraServidor(c).date();
    data::Transaction t(c);
    // The package row's lock orders the numbering of concurrent inserts.
    SqlQuery trava(&c, QStringLiteral("UPDATE GestaoEncontro SET EncontroFinalizado = EncontroFinalizado "
                                      "WHERE GestaoEncontroID = :GE"));
    trava.bind(QStringLiteral("GE"), GestaoEncontroID);
    // Writing the column back to itself changes no data but holds the row until the commit.
    // Without it, two users could both read 4 as the highest number and both insert meeting 5.
    trava.exec();
    // The first meeting gets number 1. Gaps are not filled: after 1, 2 and 4 comes 5. Deleting the
    // last meeting, though, frees its number for the next one.
    const int num = inteiro(c, QStringLiteral("SELECT COALESCE(MAX(EncontroNum), 0) FROM GestaoEncontroEncontro "
                                              "WHERE GestaoEncontroID = :GE"),
                            {{QStringLiteral("GE"), GestaoEncontroID}}) + 1;
    SqlQuery q(&c, QStringLiteral("INSERT INTO GestaoEncontroEncontro (GestaoEncontroID, EncontroNum, Data, Passos, "
                                  "Efetivado, Preparar) VALUES (:GE, :N, :D, 0, FALSE, :P)"));
    q.bind(QStringLiteral("GE"), GestaoEncontroID).bind(QStringLiteral("N"), num).bind(QStringLiteral("D"), hoje)
        .bind(QStringLiteral("P"), preparar);
    q.exec();
    // Taken from the query that did the insert; the caller uses this key, not the meeting number,
    // to open the new meeting.
    const int id = int(q.lastInsertId());
    t.commit();
    return id;
}

void excluiEncontro(data::SqlConnection& c, int GestaoEncontroEncontroID) {
    data::Transaction t(c);
    // Tasks and lessons go before the meeting they refer to, so no row is left pointing at a
    // deleted meeting. A table name cannot be a bound parameter, so it is put into the text from
    // this fixed list. The remaining meetings keep their numbers.
    for (const char* tabela : {"GestaoEncontroEncontroTarefa", "GestaoEncontroEncontroLicao", "GestaoEncontroEncontro"}) {
        SqlQuery q(&c, QStringLiteral("DELETE FROM %1 WHERE GestaoEncontroEncontroID = :GEE").arg(QLatin1String(tabela)));
        q.bind(QStringLiteral("GEE"), GestaoEncontroEncontroID);
        q.exec();
    }
    t.commit();
}

// Moves the open tasks of meeting de to meeting para and returns how many were moved. Tasks marked
// as done stay where they are; a NULL in Feita counts as open.
int jogaTarefas(data::SqlConnection& c, int de, int para) {
    data::Transaction t(c);
    SqlQuery abertas(&c, QStringLiteral("SELECT GestaoEncontroEncontroTarefaID, Tarefa FROM GestaoEncontroEncontroTarefa "
                                        "WHERE GestaoEncontroEncontroID = :DE AND (Feita IS NULL OR Feita = FALSE) "
                                        "ORDER BY GestaoEncontroEncontroTarefaID"));
    abertas.bind(QStringLiteral("DE"), de);
    abertas.open();
    int n = 0;
    for (; !abertas.eof(); abertas.next()) {
        // Each task is moved by inserting a copy and deleting the original, so it gets a new key
        // and a key held from before no longer finds it. Only the text is carried over, and Feita
        // becomes FALSE even where it was NULL.
        SqlQuery ins(&c, QStringLiteral("INSERT INTO GestaoEncontroEncontroTarefa (GestaoEncontroEncontroID, Tarefa, Feita) "
                                        "VALUES (:PARA, :T, FALSE)"));
        ins.bind(QStringLiteral("PARA"), para).bind(QStringLiteral("T"), abertas.value(1));
        ins.exec();
        SqlQuery del(&c, QStringLiteral("DELETE FROM GestaoEncontroEncontroTarefa WHERE GestaoEncontroEncontroTarefaID = :ID"));
        del.bind(QStringLiteral("ID"), abertas.value(0));
        del.exec();
        ++n;
    }
    // Copies and deletions are committed together, so a task does not end up in both meetings or
    // in neither.
    t.commit();
    return n;
}

} // namespace talvane::teams

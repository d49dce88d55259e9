/*
 * Grants a collective vacation to a list of employees, and takes one back. efetivaFeriasColetivas
 * first asks verificaNovasContagens, then picks a period for each participant and checks its
 * balance, and only after that writes the header row, the bookings and the new counting starts,
 * all in one transaction. A refusal travels as RecusaColetiva, which the overload taking a Sessao
 * turns into text for the caller. The header's key is stored on the bookings and on the new
 * periods, and the old counting start is kept beside the new one; removeFeriasColetivas relies on
 * both to undo the grant.
 */
#include "leave/ferias/feriascoletivas.h"

#include "core/data/bulkinsert.h"
#include "core/data/connection.h"
#include "core/data/dialect.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/gozoferias.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace talvane::leave {

using data::SqlQuery;

namespace {

// usados decides whether another booking fits; gozos tells whether the period holds a booking at
// all, even one of zero days, and so must not be deleted.
struct Periodo {
    int id = 0;
    QDate inicio, fim;
    int usados = 0;      // days used by its bookings
    int gozos = 0;       // its bookings
};

// The booking collective vacations write for one employee on `periodo`.
NovoGozo gozoColetivo(const PedidoColetiva& p, int periodo, const ParticipanteColetiva& e, const QDateTime& agora) {
    // Used both for the balance check and for the write, so what is checked is what gets stored.
    // The key of the collective vacation is not set here, since the header row does not exist yet
    // during the check.
    NovoGozo g;
    g.ColaboradorFeriasID = periodo;
    g.DiasConceder = p.dias;
    g.datas.inicio = p.inicio;
    g.datas.fim = p.fim();
    g.datas.retorno = p.retorno();
    g.DataEmissao = agora.date();
    g.DataPagamento = agora.date();
    g.ValorPagamento = e.Valor;
    g.obs = QStringLiteral("Férias Coletivas gerado pelo sistema");
    return g;
}

// The company's periods that can matter to a collective vacation starting on
// `inicio`, with their used days and bookings, by employee, in key order:
// those starting at most 365 days before it (or later), where a booking may
// go, and, when `depoisDe` is valid, those starting after it, the earliest
// old counting start a new count replaces.
QHash<int, std::vector<Periodo>> periodosDaEmpresa(data::SqlConnection& c, int EmpresaID, const QDate& inicio,
                                                   const QDate& depoisDe) {
    // A vacation starting on 15/12/2025 reaches back to periods begun on 15/12/2024, that day
    // included. The condition is built once and shared by the lock and the read, so the rows
    // locked are the rows summed; PostgreSQL does not accept FOR UPDATE on a grouped query, hence
    // two statements.
    QVariantMap params{{QStringLiteral("E"), EmpresaID}, {QStringLiteral("L"), inicio.addDays(-365)}};
    QString quais = QStringLiteral("cf.PeriodoAquisitivoInicio >= :L");
    if (depoisDe.isValid()) {
        quais = QStringLiteral("(%1 OR cf.PeriodoAquisitivoInicio > :D)").arg(quais);
        params.insert(QStringLiteral("D"), depoisDe);
    }
    // On the server those periods are locked first, so a booking written
    // meanwhile is waited for and then read.
    if (c.dialect().engine() == data::Engine::PostgreSQL)
        c.execute(QStringLiteral("SELECT cf.ColaboradorFeriasID FROM ColaboradorFerias cf JOIN Colaborador c ON "
                                 "c.ColaboradorID = cf.ColaboradorID WHERE c.EmpresaID = :E AND %1 FOR UPDATE OF cf")
                      .arg(quais),
                  params);
    // The bookings summed by one join, not by two lookups per period.
    SqlQuery q(&c, QStringLiteral("SELECT cf.ColaboradorFeriasID, cf.ColaboradorID, cf.PeriodoAquisitivoInicio, "
                                  "cf.PeriodoAquisitivoFim, SUM(g.DiasConceder + g.DiasAbonoPecuniario + g.DiasDescontar), "
                                  "COUNT(g.ColaboradorFeriasGozoID) "
                                  "FROM ColaboradorFerias cf JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                                  "LEFT JOIN ColaboradorFeriasGozo g ON g.ColaboradorFeriasID = cf.ColaboradorFeriasID "
                                  "WHERE c.EmpresaID = :E AND %1 GROUP BY cf.ColaboradorFeriasID, cf.ColaboradorID, "
                                  "cf.PeriodoAquisitivoInicio, cf.PeriodoAquisitivoFim ORDER BY cf.ColaboradorFeriasID")
                       .arg(quais));
    // The map holds D only when the text uses it, so this binds exactly the parameters present.
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.bind(it.key(), it.value());
    q.open();
    // Rows arrive by period key, so each employee's vector keeps that order, and the choice of
    // period in efetivaFeriasColetivas depends on it. A period without bookings has a null sum,
    // which reads as 0.
    QHash<int, std::vector<Periodo>> out;
    for (; !q.eof(); q.next())
        out[q.value(1).toInt()].push_back(
            {q.value(0).toInt(), data::toDate(q.value(2)), data::toDate(q.value(3)), q.value(4).toInt(), q.value(5).toInt()});
    return out;
}

QString listaNomes(const QStringList& nomes) {
    QString t;
    for (const QString& n : nomes) t += QStringLiteral("-") + n + QLatin1Char('\n');
    return t;
}

} // namespace

// An EquipeID of 0 or less lists the whole company. Otherwise the team's members are taken
// together with the employee named on the team's own row; IN keeps someone who is both from
// appearing twice. Terminated employment rows and those without a counting start are left out.
std::vector<CandidatoColetiva> candidatosColetiva(data::SqlConnection& c, int EmpresaID, int EquipeID) {
    QString sql = QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, c.DataNascimento, a.DataAdmissao, a.DataInicioFerias FROM Colaborador c "
        "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND a.DataRescisao IS NULL AND a.DataInicioFerias IS NOT NULL");
    if (EquipeID > 0)
        sql += QStringLiteral(" AND (c.ColaboradorID IN (SELECT m.ColaboradorID FROM EquipeMembro m WHERE m.EquipeID = :EquipeID) "
                              "OR c.ColaboradorID IN (SELECT e.ColaboradorID FROM Equipe e WHERE e.EquipeID = :EquipeID))");
    sql += QStringLiteral(" ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID");
    data::SqlQuery q(&c, sql);
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    if (EquipeID > 0) q.bind(QStringLiteral("EquipeID"), EquipeID);
    q.open();
    std::vector<CandidatoColetiva> r;
    // Columns are read by position, so the SELECT order and the field order of CandidatoColetiva
    // must match.
    for (; !q.eof(); q.next())
        r.push_back({q.value(0).toInt(), q.value(1).toString(), data::toDate(q.value(2)), data::toDate(q.value(3)),
                     data::toDate(q.value(4))});
    return r;
}

// Brings typed text into the range 1 to 30: "abc" and "0" give 1, " 20 " gives 20 and "45" gives
// 30.
int diasColetivas(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 1) return 1;
    return n > 30 ? 30 : n;
}

// An unknown age does not block the choice; a known one must lie from 18 to 50, both included.
bool idadeSelecionavel(const QVariant& idade) {
    if (idade.isNull() || !idade.isValid()) return true;
    const int i = idade.toInt();
    return i >= 18 && i <= 50;
}

// Divides by the average year length and rounds down: 18 years are 6574.5 days, so 6574 days give
// 17 and 6575 give 18. Without a birth date it returns a null int, which idadeSelecionavel accepts
// as unknown.
QVariant idadeColetivas(const QDate& nascimento, const QDate& hoje) {
    if (!nascimento.isValid()) return QVariant(QMetaType(QMetaType::Int));
    return int(std::floor(double(nascimento.daysTo(hoje)) / 365.25));
}

// Keeps the text as a QString too, so the message shown to the user needs no conversion back from
// what().
RecusaColetiva::RecusaColetiva(const QString& t) : std::runtime_error(t.toStdString()), texto(t) {}

// Looks only at participants under one year in the company. Missing dates are reported before
// early ones, so the second message appears once every date is filled in. A new count on the
// vacation's first day is accepted. An empty result means no objection.
QString verificaNovasContagens(const PedidoColetiva& p) {
    QStringList semData, antes;
    for (const ParticipanteColetiva& e : p.participantes) {
        if (e.AnosDeEmpresa >= 1) continue;
        if (!e.NovaContagem.isValid()) semData << e.Nome;
        else if (e.NovaContagem < p.inicio) antes << e.Nome;
    }
    if (!semData.isEmpty())
        return QStringLiteral("Necessário preencher Nova Data de Início de Contagem de Férias para:\n\n") + listaNomes(semData) +
               QStringLiteral("\n\nPois ainda não possuem 1 ano de empresa e será necessário iniciar uma nova contagem de férias.");
    if (!antes.isEmpty())
        return QStringLiteral("Necessário preencher Nova Data de Início de Contagem de Férias maior que a Data de Início do "
                              "Gozo para:\n\n") + listaNomes(antes);
    return {};
}

// Each check runs before the first write, and a refusal for one participant stops the whole grant.
// An employee without a fitting period is no refusal: the others go ahead and the name is returned
// in semPeriodo.
ResultadoColetiva efetivaFeriasColetivas(data::SqlConnection& c, const PedidoColetiva& p, const QDateTime& agora) {
    const QString recusaContagem = verificaNovasContagens(p);
    if (!recusaContagem.isEmpty()) throw RecusaColetiva(recusaContagem);

    ResultadoColetiva r;
    // Opened before the periods are read, so on PostgreSQL their locks last until the bookings are
    // in.
    data::Transaction t(c);

    // Each employee's period, checked before anything is written.
    struct Escolha {
        const ParticipanteColetiva* e;
        int periodo;
    };
    std::vector<Escolha> escolhas;
    // Stays empty when everyone has a year or more in the company, and periodosDaEmpresa then
    // skips the second range.
    QDate contagemMaisAntiga;   // the earliest old counting start a new count replaces
    for (const ParticipanteColetiva& e : p.participantes) {
        if (e.AnosDeEmpresa >= 1) continue;
        // Without an old start every dated period comes after it.
        const QDate antiga = e.DataInicioFerias.isValid() ? e.DataInicioFerias : QDate(1, 1, 1);
        if (!contagemMaisAntiga.isValid() || antiga < contagemMaisAntiga) contagemMaisAntiga = antiga;
    }
    const QHash<int, std::vector<Periodo>> todos = periodosDaEmpresa(c, p.EmpresaID, p.inicio, contagemMaisAntiga);
    for (const ParticipanteColetiva& e : p.participantes) {
        const auto it = todos.constFind(e.ColaboradorID);
        const std::vector<Periodo> periodos = it == todos.cend() ? std::vector<Periodo>() : *it;
        const Periodo* usar = nullptr;
        // Takes the first match in key order. The limit is tested again because the list may also
        // hold older periods loaded for the new counts. With a vacation on 15/12/2025, a period
        // begun on 01/02/2025 is 317 days back and fits, one begun on 01/02/2024 is 683 days back
        // and does not; a later start gives a negative number and fits too.
        for (const Periodo& per : periodos)
            if (per.inicio.isValid() && per.inicio.daysTo(p.inicio) <= 365) {
                usar = &per;
                break;
            }
        if (!usar) {
            r.semPeriodo << e.Nome;
            continue;
        }
        // The booking is judged against what is left of the period: with 20 days used, 30 - 20 =
        // 10.
        if (recusaGozo(gozoColetivo(p, usar->id, e, agora), kDiasPorPeriodo - usar->usados))
            throw RecusaColetiva(QStringLiteral("Impossível efetivar férias coletivas, pois o colaborador ") + e.Nome +
                                 QStringLiteral(" não possui o saldo de %1 dias no Período Aquisitivo ").arg(p.dias) +
                                 formataPeriodoAquisitivo(usar->inicio, usar->fim));
        if (e.AnosDeEmpresa < 1) {
            // The new count replaces the periods after the old start: never
            // with the bookings they hold.
            for (const Periodo& per : periodos) {
                // The period that begins on the old start itself is kept, so it may hold bookings,
                // including the one about to be written.
                if (!(per.inicio > e.DataInicioFerias)) continue;
                if (per.id == usar->id || per.gozos > 0)
                    throw RecusaColetiva(QStringLiteral("Impossível efetivar férias coletivas, pois o colaborador ") + e.Nome +
                                         QStringLiteral(" possui férias lançadas no Período Aquisitivo ") +
                                         formataPeriodoAquisitivo(per.inicio, per.fim) +
                                         QStringLiteral(", que a nova contagem de férias removeria."));
            }
        }
        // Keeps a pointer into p.participantes, which stays unchanged for the whole call.
        escolhas.push_back({&e, usar->id});
    }

    // Goes in before the bookings and new periods because both carry its key. Hash is the moment
    // down to the second, such as 20250115093000.
    SqlQuery h(&c, QStringLiteral("INSERT INTO ColaboradorFeriasColetiva (EmpresaID, DataInicio, DataFim, DataRetorno, Hash) "
                                  "VALUES (:E, :I, :F, :R, :H)"));
    h.bind(QStringLiteral("E"), p.EmpresaID)
        .bind(QStringLiteral("I"), p.inicio)
        .bind(QStringLiteral("F"), p.fim())
        .bind(QStringLiteral("R"), p.retorno())
        .bind(QStringLiteral("H"), agora.toString(QStringLiteral("yyyyMMddHHmmss")));
    h.exec();
    r.ColaboradorFeriasColetivaID = int(h.lastInsertId());

    // The bookings in one batch, in list order (their keys follow it).
    {
        data::BulkInsert lote(c, QStringLiteral("ColaboradorFeriasGozo"), colunasGozo());
        // The booking is built again, this time with the header's key. The values from valoresGozo
        // must follow the column order of colunasGozo.
        for (const Escolha& es : escolhas) {
            NovoGozo g = gozoColetivo(p, es.periodo, *es.e, agora);
            g.ColaboradorFeriasColetivaID = r.ColaboradorFeriasColetivaID;
            lote.add(valoresGozo(g)); // the booking rule was asked above, inside this transaction
        }
        lote.finish();
    }
    r.incluidos = int(escolhas.size());

    // The new counting starts of those under one year (a person listed twice
    // takes the first): the old start kept beside the new one, the periods
    // after the old start gone, a period from the new start written.
    std::vector<const ParticipanteColetiva*> novas;
    // The temporary table has the employee as its primary key, so a second row for the same person
    // would make the insert fail.
    QSet<int> vistos;
    for (const Escolha& es : escolhas)
        if (es.e->AnosDeEmpresa < 1 && !vistos.contains(es.e->ColaboradorID)) {
            vistos.insert(es.e->ColaboradorID);
            novas.push_back(es.e);
        }
    if (!novas.empty()) {
        data::ConnectionPin pin(c);   // the temporary table lives on this connection
        // Clears a table of that name left on this connection, which would make the creation below
        // fail.
        c.execute(QStringLiteral("DROP TABLE IF EXISTS tmpNovaContagem"));
        c.execute(c.dialect().createTempTable(QStringLiteral("tmpNovaContagem"),
                                              QStringLiteral("ColaboradorID INTEGER PRIMARY KEY, Nova DATE, Antiga DATE")));
        {
            data::BulkInsert lote(c, QStringLiteral("tmpNovaContagem"),
                                  {QStringLiteral("ColaboradorID"), QStringLiteral("Nova"), QStringLiteral("Antiga")});
            // Antiga has to be saved here: the UPDATE below overwrites DataInicioFerias, and the
            // DELETE after it still needs the old value.
            for (const ParticipanteColetiva* e : novas) lote.add({e->ColaboradorID, e->NovaContagem, e->DataInicioFerias});
            lote.finish();
        }
        // The right-hand sides read the row as it was before the statement, so the old start
        // reaches DataInicioFeriasOld although DataInicioFerias changes in the same SET. Only
        // employment rows without termination are touched.
        c.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataInicioFeriasOld = DataInicioFerias, "
                                 "DataInicioFerias = t.Nova FROM tmpNovaContagem t "
                                 "WHERE ColaboradorAdmissaoRescisao.ColaboradorID = t.ColaboradorID "
                                 "AND ColaboradorAdmissaoRescisao.DataRescisao IS NULL"));
        // Found from the new counts through the employee's periods, not by
        // going through every period.
        c.execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorFeriasID IN (SELECT cf.ColaboradorFeriasID "
                                 "FROM tmpNovaContagem t JOIN ColaboradorFerias cf ON cf.ColaboradorID = t.ColaboradorID "
                                 "AND cf.PeriodoAquisitivoInicio > t.Antiga)"));
        c.execute(QStringLiteral("DROP TABLE tmpNovaContagem"));
        // Written after the DELETE, which would otherwise also match a new period starting after
        // Antiga. The header's key on these rows is how removeFeriasColetivas later recognises the
        // employees whose count was replaced.
        data::BulkInsert lote(c, QStringLiteral("ColaboradorFerias"),
                              {QStringLiteral("ColaboradorID"), QStringLiteral("PeriodoAquisitivoInicio"),
                               QStringLiteral("PeriodoAquisitivoFim"), QStringLiteral("DataSistema"), QStringLiteral("DataPrevista"),
                               QStringLiteral("ColaboradorFeriasColetivaID")});
        for (const ParticipanteColetiva* e : novas) {
            // A new count on 15/12/2025 gives a period ending on 14/12/2026 and due on 15/12/2026.
            const QDate vence = vencimentoPeriodoAquisitivo(e->NovaContagem);
            lote.add({e->ColaboradorID, e->NovaContagem, fimPeriodoAquisitivo(e->NovaContagem), vence, vence,
                      r.ColaboradorFeriasColetivaID});
        }
        lote.finish();
    }
    t.commit();
    return r;
}

// Names those left out, so that a partly applied grant does not read as complete.
QString mensagemColetivaGerada(const ResultadoColetiva& r) {
    QString t = QStringLiteral("Férias coletivas geradas com sucesso.");
    if (!r.semPeriodo.isEmpty())
        t += QStringLiteral("\n\nOs colaboradores abaixo não possuem período aquisitivo iniciado até 365 dias antes do início "
                            "do gozo e ficaram fora das férias coletivas:\n\n") + listaNomes(r.semPeriodo);
    return t;
}

// Takes back the whole collective vacation, or one employee's part of it when ColaboradorID is
// above 0. The periods deleted when the count was replaced are not written back here; with the old
// start restored, the generation in ferias.cpp can create them again.
void removeFeriasColetivas(data::SqlConnection& c, int ColaboradorFeriasColetivaID, int ColaboradorID) {
    data::Transaction t(c);
    QVariantMap p{{QStringLiteral("H"), ColaboradorFeriasColetivaID}};
    QString umColaborador;
    if (ColaboradorID > 0) {
        p.insert(QStringLiteral("C"), ColaboradorID);
        umColaborador = QStringLiteral(" AND ColaboradorID = :C");
    }
    // Must run first, because it finds the employees through the periods carrying the header's
    // key, which are deleted below. The test on DataInicioFeriasOld keeps a row with no saved
    // start from having its current one emptied.
    c.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataInicioFerias = DataInicioFeriasOld, "
                             "DataInicioFeriasOld = NULL WHERE DataInicioFeriasOld IS NOT NULL AND ColaboradorID IN "
                             "(SELECT ColaboradorID FROM ColaboradorFerias WHERE ColaboradorFeriasColetivaID = :H") +
                  umColaborador + QStringLiteral(")"),
              p);
    // For one employee the bookings are reached through that employee's periods, so they have to
    // go before any period does.
    c.execute(QStringLiteral("DELETE FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasColetivaID = :H") +
                  (ColaboradorID > 0 ? QStringLiteral(" AND ColaboradorFeriasID IN (SELECT ColaboradorFeriasID "
                                                      "FROM ColaboradorFerias WHERE ColaboradorID = :C)")
                                     : QString()),
              p);
    c.execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorFeriasColetivaID = :H") + umColaborador, p);
    // The header stays when only one employee is removed, since others may still refer to it.
    if (ColaboradorID <= 0)
        c.execute(QStringLiteral("DELETE FROM ColaboradorFeriasColetiva WHERE ColaboradorFeriasColetivaID = :H"), p);
    t.commit();
}

// Takes the moment from the database server and not from the workstation. Only RecusaColetiva is
// caught; a database error goes on to the caller. After a refusal the result is empty, so the
// caller has to test recusa before using it.
ResultadoColetiva efetivaFeriasColetivas(const Sessao& s, const PedidoColetiva& p, QString& recusa) {
    recusa.clear();
    try {
        return efetivaFeriasColetivas(*s.conexao, p, data::dataHoraServidor(*s.conexao));
    } catch (const RecusaColetiva& e) {
        recusa = e.texto;
        return {};
    }
}

} // namespace talvane::leave

/*
 * Loads the events of a staff calendar from the database and answers which of them fall on a given
 * day. carregaEventos() runs one query per source and passes the rows to adiciona(), which stores
 * each event and files its position under its type and a day key. Birthdays and company
 * anniversaries are filed by month and day so that they come back every year, the other types by
 * their full date. doDia() has to build the key by the same rule and then checks the year of the
 * recurring types. planoCarreira() and cargaTreinamento() query on their own and do not use that
 * index.
 */
#include "leave/calendario/calendario.h"

#include "core/data/connection.h"
#include "core/data/dialect.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "leave/calendario/consultasCalendario.h"
#include "core/utils/utils_date.h"

#include <functional>

namespace talvane::leave {

namespace {

// Decides the kind of key for both adiciona() and doDia(). Another yearly type has to be added
// here and also needs its year check in doDia().
bool porMesDia(TipoEvento t) { return t == TipoEvento::Aniversario || t == TipoEvento::AniversarioCasa; }


// chave is the id of the record behind the event, while colaboradorID is the employee; callers
// pass 0 for the employee when the event belongs to no single person.
EventoCalendario evento(TipoEvento tipo, const QDate& data, int chave, int colaboradorID, const QString& nome,
                        const QString& titulo = QString()) {
    EventoCalendario e;
    e.tipo = tipo;
    e.data = data;
    e.chave = chave;
    e.colaboradorID = colaboradorID;
    e.nome = nome;
    e.titulo = titulo;
    return e;
}

// Accepts a time column as a date-time, a time or a text. When toTime() cannot read a text, its
// beginning is tried: the first eight characters of "08:30 h" do not fit HH:mm:ss, but the first
// five give 08:30. Null or unreadable values return an invalid QTime, not midnight.
QTime horaDe(const QVariant& v) {
    if (v.isNull()) return QTime();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().time();
    QTime t = v.toTime();
    if (!t.isValid()) t = QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(v.toString().left(5), QStringLiteral("HH:mm"));
    return t;
}

} // namespace

void EventosCalendario::adiciona(EventoCalendario e) {
    // Events without a valid date are neither stored nor counted. A vacation row with no valid
    // return date therefore yields only its departure.
    if (!e.data.isValid()) return;
    const int tipo = int(e.tipo);
    // The type and the key are taken before the event is moved into linhas_ on the next line.
    const qint64 chave = porMesDia(e.tipo) ? chaveMesDia(e.data) : e.data.toJulianDay();
    linhas_.push_back(std::move(e));
    // Stores the position and not an address, so the entry stays right while linhas_ grows.
    // Positions are appended in loading order, which keeps the ORDER BY of each query within a
    // day.
    indice_[tipo][chave].append(int(linhas_.size()) - 1);
    ++totais_[tipo];
}

// Returns the events of one type on one day, in the order they were loaded; an unknown type or an
// empty day gives an empty list. The pointers refer to events owned by this object and must not
// outlive it.
QList<const EventoCalendario*> EventosCalendario::doDia(TipoEvento tipo, const QDate& dia) const {
    QList<const EventoCalendario*> out;
    const auto t = indice_.constFind(int(tipo));
    if (t == indice_.cend()) return out;
    const qint64 chave = porMesDia(tipo) ? chaveMesDia(dia) : dia.toJulianDay();
    const auto linhas = t->constFind(chave);
    if (linhas == t->cend()) return out;
    for (int i : *linhas) {
        const EventoCalendario& e = linhas_[size_t(i)];
        // The key of the two yearly types holds no year, so the list found may include people
        // whose first anniversary is still to come; these checks leave them out.
        if (tipo == TipoEvento::Aniversario && !aniversarioNoDia(e.data, dia)) continue;
        if (tipo == TipoEvento::AniversarioCasa && !aniversarioCasaNoDia(e.data, dia)) continue;
        out << &e;
    }
    return out;
}

// Counts stored events, not the days they appear on: a birthday that returns every year counts
// once. A type without events gives 0.
int EventosCalendario::total(TipoEvento tipo) const { return totais_.value(int(tipo)); }

// The year must be strictly earlier, so the day of birth itself is not a birthday: a birth on
// 10/03/2024 first matches on 10/03/2025.
bool aniversarioNoDia(const QDate& nascimento, const QDate& dia) {
    return nascimento.isValid() && nascimento.day() == dia.day() && nascimento.month() == dia.month() &&
           nascimento.year() < dia.year();
}

// The admission day itself does not count either, so on a matching day at least one year has been
// completed.
bool aniversarioCasaNoDia(const QDate& admissao, const QDate& dia) {
    return admissao.isValid() && admissao.day() == dia.day() && admissao.month() == dia.month() &&
           admissao.year() != dia.year() && admissao.year() < dia.year();
}

QString textoAnos(int anos, bool casa) {
    if (casa && anos == 1) return QStringLiteral("1 ano");
    return QStringLiteral("%1 anos").arg(anos);
}

// Gives the Sunday on which the month's grid starts, always before the 1st, so the first row
// begins with days of the previous month. In May 2024 the 1st is a Wednesday, dow is 3 and the
// grid starts on 28 April.
QDate inicioGrade(const QDate& data) {
    const QDate primeiro(data.year(), data.month(), 1);
    // dayOfWeek: Monday 1 ... Sunday 7; days back to the Sunday before.
    const int dow = primeiro.dayOfWeek() % 7;   // Sunday 0
    // When the 1st is itself a Sunday a whole week is added in front: for September 2024 the grid
    // starts on 25 August.
    return primeiro.addDays(dow == 0 ? -7 : -dow);
}

// An empty selection stands for the company itself: no branches with company 7 gives the list {7},
// so the branch filter never receives an empty list.
QList<int> filiaisOuEmpresa(const QList<int>& filiais, int empresaID) {
    return filiais.isEmpty() ? QList<int>{empresaID} : filiais;
}

// Loads without any date limit, so one result serves every month shown and doDia() selects the
// day. The queries share the company and the branch list.
EventosCalendario carregaEventos(data::SqlConnection& c, int empresaID, const QList<int>& filiaisDadas) {
    const QList<int> filiais = filiaisOuEmpresa(filiaisDadas, empresaID);
    // The branch list is bound in the form made by the dialect's keyList(), and inKeyList() below
    // writes the matching condition; the two belong together.
    QVariantMap p{{QStringLiteral("EmpresaID"), empresaID}, {QStringLiteral("Filiais"), c.dialect().keyList(filiais)}};
    const auto emFiliais = [&](const QString& expr) { return c.dialect().inKeyList(expr, QStringLiteral("Filiais")); };
    const QString filial = emFiliais(QStringLiteral("c.EmpresaIDFilial"));
    // Active means having an employment row without a termination date. This condition and the
    // branch filter refer to the alias c, so they fit only queries that name Colaborador that way.
    const QString ativo = QStringLiteral("EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
                                         "AND a.DataRescisao IS NULL)");
    EventosCalendario ev;
    data::SqlQuery q(&c);
    // Runs one query from text to close on the shared q and hands each row to the callback. The
    // callback must not use q for another query, as the loop is still reading from it.
    auto le = [&](const QString& sql, const std::function<void(const data::SqlQuery&)>& linha) {
        q.setCommandText(sql);
        // The queries do not necessarily use every parameter, so only those found in the text are
        // bound. The search is for plain text, so a parameter name that begins another one would
        // match it too.
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key())) q.bind(it.key(), it.value());
        q.open();
        for (q.first(); !q.eof(); q.next()) linha(q);
        q.close();
    };

    // Birthdays: active employees of the branches with a birth date, by name descending.
    le(QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.DataNascimento FROM Colaborador c WHERE c.EmpresaID = :EmpresaID "
                      "AND %1 AND c.DataNascimento IS NOT NULL AND %2 ORDER BY c.Nome COLLATE PTBR DESC")
           .arg(filial, ativo),
       [&](const data::SqlQuery& r) {
        // The full birth date is stored, year included, because doDia() needs the year. The
        // employee is both the record and the person here, so the same id is passed twice.
        ev.adiciona(evento(TipoEvento::Aniversario, data::toDate(r.value(2)), r.value(0).toInt(), r.value(0).toInt(),
                           r.value(1).toString()));
    });
    // Company anniversaries: open employment rows of the branches' employees.
    le(QStringLiteral("SELECT c.ColaboradorID, c.Nome, a.DataAdmissao FROM ColaboradorAdmissaoRescisao a "
                      "JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID WHERE c.EmpresaID = :EmpresaID AND %1 "
                      "AND a.DataRescisao IS NULL AND a.DataAdmissao IS NOT NULL ORDER BY c.Nome COLLATE PTBR DESC")
           .arg(filial),
       [&](const data::SqlQuery& r) {
        // The event comes from the employment row, so an employee with two open rows gets two
        // events, whereas the EXISTS of the birthday query gives one per person.
        ev.adiciona(evento(TipoEvento::AniversarioCasa, data::toDate(r.value(2)), r.value(0).toInt(), r.value(0).toInt(),
                           r.value(1).toString()));
    });
    // Trainings with a participant of the branches.
    le(QStringLiteral("SELECT td.TreinamentoDataID, td.TreinamentoID, td.Data, td.Inicio, td.Termino, t.Titulo "
                      "FROM TreinamentoData td JOIN Treinamento t ON t.TreinamentoID = td.TreinamentoID "
                      "WHERE t.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM TreinamentoColaborador tc "
                      "JOIN Colaborador c ON c.ColaboradorID = tc.ColaboradorID WHERE tc.TreinamentoID = t.TreinamentoID AND %1) "
                      "ORDER BY td.Data")
           .arg(filial),
       [&](const data::SqlQuery& r) {
           ev.adiciona([&] {
            // The key is the training and not the single date, so all dates of one training share
            // it. The EXISTS in the query keeps one row per date however many participants there
            // are.
            EventoCalendario e = evento(TipoEvento::Treinamento, data::toDate(r.value(2)), r.value(1).toInt(), 0, QString(), r.value(5).toString());
            e.inicio = horaDe(r.value(3));
            e.termino = horaDe(r.value(4));
            return e;
        }());
       });
    // Holidays: national ones, state ones of a branch's state, municipal ones of a branch's city.
    le(QStringLiteral("SELECT f.FeriadoID, f.Feriado, f.Data, f.Obs, f.Tipo FROM Feriado f WHERE f.EmpresaID = :EmpresaID AND "
                      "(f.Tipo = 'N' OR (f.Tipo = 'E' AND f.EstadoID IN (SELECT e.EstadoID FROM Empresa e WHERE %1)) "
                      "OR (f.Tipo = 'M' AND f.CidadeID IN (SELECT e.CidadeID FROM Empresa e WHERE %1))) "
                      "ORDER BY f.Data, f.FeriadoID")
           .arg(emFiliais(QStringLiteral("e.EmpresaID"))),
       [&](const data::SqlQuery& r) {
           ev.adiciona([&] {
            // The branch condition is built on Empresa here, since a holiday has no employee: the
            // states and cities of the chosen branches decide which holidays apply. arg() fills
            // both places of %1.
            EventoCalendario e = evento(TipoEvento::Feriado, data::toDate(r.value(2)), r.value(0).toInt(), 0, QString(), r.value(1).toString());
            e.obs = r.value(3).toString();
            e.tipoFeriado = r.value(4).toString();
            return e;
        }());
       });
    // Occurrences.
    le(QStringLiteral("SELECT o.ColaboradorOcorrenciaID, o.Ocorrencia, o.DataOcorrencia, c.ColaboradorID, c.Nome "
                      "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
                      "WHERE c.EmpresaID = :EmpresaID AND %1 AND o.DataOcorrencia IS NOT NULL ORDER BY o.DataOcorrencia, o.ColaboradorOcorrenciaID")
           .arg(filial),
       [&](const data::SqlQuery& r) {
           // The key is the occurrence and the employee comes from a separate column, so several
           // occurrences of one person on the same day stay apart.
           ev.adiciona(evento(TipoEvento::Ocorrencia, data::toDate(r.value(2)), r.value(0).toInt(), r.value(3).toInt(), r.value(4).toString(), r.value(1).toString()));
       });
    // Loan instalments due.
    le(QStringLiteral("SELECT p.EmprestimoParcelaID, p.DataVencimento, e.Titulo, c.ColaboradorID, c.Nome FROM EmprestimoParcela p "
                      "JOIN Emprestimo e ON e.EmprestimoID = p.EmprestimoID JOIN Colaborador c ON c.ColaboradorID = e.ColaboradorID "
                      "WHERE e.EmpresaID = :EmpresaID AND %1 ORDER BY p.DataVencimento, p.EmprestimoParcelaID")
           .arg(filial),
       [&](const data::SqlQuery& r) {
           // Each instalment is an event of its own under the loan's title. The company is checked
           // on the loan, the branch on the employee.
           ev.adiciona(evento(TipoEvento::Emprestimo, data::toDate(r.value(1)), r.value(0).toInt(), r.value(3).toInt(), r.value(4).toString(), r.value(2).toString()));
       });
    // Ends of probation periods of open employment rows.
    le(QStringLiteral("SELECT x.DataTermino, c.ColaboradorID, c.Nome, x.ColaboradorAdmissaoRescisaoID, "
                      "(SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp y WHERE y.ColaboradorAdmissaoRescisaoID = "
                      "x.ColaboradorAdmissaoRescisaoID "
                      "AND y.DataTermino > x.DataTermino) AS TemAcima, "
                      "(SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp y WHERE y.ColaboradorAdmissaoRescisaoID = "
                      "x.ColaboradorAdmissaoRescisaoID "
                      "AND y.DataTermino < x.DataTermino) AS TemAbaixo "
                      "FROM ColaboradorAdmissaoRescisaoExp x JOIN ColaboradorAdmissaoRescisao a ON "
                      "a.ColaboradorAdmissaoRescisaoID = x.ColaboradorAdmissaoRescisaoID "
                      "JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID "
                      "WHERE c.EmpresaID = :EmpresaID AND %1 AND a.DataRescisao IS NULL ORDER BY c.Nome COLLATE PTBR")
           .arg(filial),
       [&](const data::SqlQuery& r) {
        ev.adiciona([&] {
            EventoCalendario e = evento(TipoEvento::Experiencia, data::toDate(r.value(0)), r.value(3).toInt(), r.value(1).toInt(), r.value(2).toString());
            // These are counts of the other periods of the same employment row that end later and
            // earlier. With periods ending on 14/04 and 29/05, the first gets 1 and 0, the second
            // 0 and 1.
            e.temAcima = r.value(4).toInt();
            e.temAbaixo = r.value(5).toInt();
            return e;
        }());
    });
    // Vacations: leaves and returns.
    le(QStringLiteral(
           "SELECT g.ColaboradorFeriasGozoID, g.PeriodoGozoInicio, g.DataRetorno, c.ColaboradorID, c.Nome "
           "FROM ColaboradorFeriasGozo g JOIN ColaboradorFerias f ON f.ColaboradorFeriasID = g.ColaboradorFeriasID "
           "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID WHERE c.EmpresaID = :EmpresaID AND %1 ORDER BY c.Nome "
           "COLLATE PTBR")
           .arg(filial),
       [&](const data::SqlQuery& r) {
        // One vacation row gives two events with the same key, so only the type tells the
        // departure from the return.
        ev.adiciona(evento(TipoEvento::FeriasSaida, data::toDate(r.value(1)), r.value(0).toInt(), r.value(3).toInt(),
                           r.value(4).toString(), QStringLiteral("Saída Férias")));
        ev.adiciona(evento(TipoEvento::FeriasRetorno, data::toDate(r.value(2)), r.value(0).toInt(), r.value(3).toInt(),
                           r.value(4).toString(), QStringLiteral("Retorno Férias")));
    });
    // Exams due: done exams of types with a validity.
    le(QStringLiteral(
           "SELECT x.MedicinaOcupacionalExamID, x.DataRealizado, m.DiasValidade, m.Titulo, c.ColaboradorID, c.Nome "
           "FROM MedicinaOcupacionalExam x JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = x.MedicinaOcupacionalID "
           "JOIN Colaborador c ON c.ColaboradorID = x.ColaboradorID WHERE c.EmpresaID = :EmpresaID AND %1 "
           "AND m.DiasValidade > 0 AND x.DataRealizado IS NOT NULL ORDER BY c.Nome COLLATE PTBR")
           .arg(filial),
       [&](const data::SqlQuery& r) {
        // The due date is the day of the exam plus the validity in days: done on 10/01/2024 with
        // 365 days it falls on 09/01/2025, as 2024 is a leap year. An invalid date stays invalid
        // after addDays() and is dropped by adiciona().
        const QDate feito = data::toDate(r.value(1));
        ev.adiciona(evento(TipoEvento::Exame, feito.addDays(r.value(2).toInt()), r.value(0).toInt(), r.value(4).toInt(),
                           r.value(5).toString(), r.value(3).toString()));
    });
    // Driving licences of active employees.
    le(QStringLiteral("SELECT c.ColaboradorID, c.Nome, d.CNHValidade FROM ColaboradorDocumento d "
                      "JOIN Colaborador c ON c.ColaboradorID = d.ColaboradorID WHERE c.EmpresaID = :EmpresaID AND %1 "
                      "AND d.CNHValidade IS NOT NULL AND %2 ORDER BY c.Nome COLLATE PTBR")
           .arg(filial, ativo),
       [&](const data::SqlQuery& r) {
        // Filed under the full expiry date, so the licence shows on that one day and does not
        // return each year.
        ev.adiciona(evento(TipoEvento::CNH, data::toDate(r.value(2)), r.value(0).toInt(), r.value(0).toInt(),
                           r.value(1).toString()));
    });
    return ev;
}

// Lists the employees whose career-plan stage ends between de and ate, both days included. It
// covers the whole company, with no branch filter, and returns a plain list by name.
QList<EventoCalendario> planoCarreira(data::SqlConnection& c, int empresaID, const QDate& de, const QDate& ate) {
    // The end is computed by the database as the admission date plus MesFim months: 15/02/2023
    // with 12 months gives 15/02/2024. The same expression fills the selected column and both
    // limits, so the date shown is the one that was compared.
    const QString fim = c.dialect().addMonths(QStringLiteral("a.DataAdmissao"), QStringLiteral("tpc.MesFim"));
    data::SqlQuery q(
        &c,
        QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.EmpresaID, %1 AS Termino FROM Colaborador c "
                       "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL "
                       "JOIN TituloPlanoCarreira tpc ON tpc.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
                       "JOIN Titulo t ON t.TituloID = tpc.TituloID "
                       "WHERE c.EmpresaID = :EmpresaID AND tpc.MesFim IS NOT NULL AND a.DataAdmissao IS NOT NULL "
                       "AND %1 >= :De AND %1 <= :Ate ORDER BY c.Nome COLLATE PTBR")
            .arg(fim));
    q.bind(QStringLiteral("EmpresaID"), empresaID).bind(QStringLiteral("De"), de).bind(QStringLiteral("Ate"), ate);
    q.open();
    QList<EventoCalendario> out;
    for (; !q.eof(); q.next())
        out.append(evento(TipoEvento::PlanoCarreira, data::toDate(q.value(3)), q.value(0).toInt(), q.value(0).toInt(), q.value(1).toString()));
    return out;
}

// Adds up the days, the course minutes and the break minutes of one training. A day from 08:00 to
// 17:00 with a break of 01:00 adds 1 day, 540 and 60 minutes; two such days give 2, 1080 and 120.
// The break is kept apart and is not taken off the course minutes.
CargaTreinamento cargaTreinamento(data::SqlConnection& c, int TreinamentoID, int EmpresaID) {
    data::SqlQuery d(&c, consultas::diasDoTreinamento());
    d.bind(QStringLiteral("ID"), TreinamentoID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    d.open();
    // Converts a time to minutes since midnight, so 08:30 gives 510. Values that are not a time
    // are tried as text, and what still cannot be read counts as 0, so a day without a break adds
    // nothing to the total.
    auto minutos = [](const QVariant& x) {
        QTime h = x.toTime();
        if (!h.isValid()) h = fmt::parseTime(x.toString());
        return h.isValid() ? h.hour() * 60 + h.minute() : 0;
    };
    CargaTreinamento carga;
    for (; !d.eof(); d.next()) {
        ++carga.dias;
        carga.minutosCurso += minutos(d.value(2)) - minutos(d.value(1));
        carga.minutosIntervalo += minutos(d.value(3));
    }
    return carga;
}

} // namespace talvane::leave

/*
 * Validates exam types and inserts, extends and deletes exams on a connection the caller supplies.
 * insereExame, prorrogaExame and excluiExame each open a transaction, read the type or exam first,
 * branch on the type's title and commit as their last database step, so a refusal or exception on
 * the way skips the commit. The title constants steer this: admission and dismissal form the
 * locked pair, and the periodic exam is the admission's companion. Optional ids and texts pass
 * through two small converters, so blanks are stored as null. The other functions work out texts,
 * checks and dates without the database.
 */
#include "leave/ocupacional/ocupacional.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_date.h"
#include "leave/ocupacional/udmOcupacional.h"

namespace talvane::leave {

using data::SqlConnection;
using data::SqlQuery;
using data::Transaction;
using data::Recusa;
using data::recusa;

namespace {

// Trimming comes before the test, so a text of spaces only becomes null and " 123 " is stored as
// "123".
QVariant textoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Zero, negative numbers and values toInt cannot read all become null, so callers may use 0 for
// "nothing chosen" without that 0 being stored as an id.
QVariant idOuNulo(const QVariant& v) { return (v.isNull() || !v.isValid() || v.toInt() <= 0) ? QVariant() : QVariant(v.toInt()); }

// The field name may be empty: the delete checks pass none because they concern the whole record,
// not one column.
Recusa atencao(const QString& texto, const QString& campo) {
    return Recusa{texto, campo, QStringLiteral("Atenção"), false};
}

} // namespace

// Exactly 0 gets the special wording; 365 gives "365 dias".
QString textoValidade(int DiasValidade) {
    return DiasValidade == 0 ? QStringLiteral("Sem validade") : QStringLiteral("%1 dias").arg(DiasValidade);
}

// The comparison is exact and case-sensitive. prorrogaExame uses it too, to decide which exams
// must carry doctor, clinic and position.
bool exameTravado(const QString& Titulo) { return Titulo == kExameAdmissional || Titulo == kExameDemissional; }

// Adds the periodic type to the locked pair, which is why editing refuses three titles and
// deleting a type refuses two.
bool examePadrao(const QString& Titulo) { return exameTravado(Titulo) || Titulo == kExamePeriodico; }

int validaTipoExame(const QString& Titulo, const QString& diasTexto, const data::AoRecusar& aoRecusar) {
    // The test runs on the title as passed, so a new type given exactly one of the three standard
    // titles is refused as well. The checks rely on recusa ending the call, as none of them
    // returns by itself.
    if (examePadrao(Titulo))
        recusa(aoRecusar, atencao(QStringLiteral("Impossível editar o exame padrão %1.").arg(Titulo), QStringLiteral("Titulo")));
    if (Titulo.trimmed().isEmpty())
        recusa(aoRecusar, atencao(QStringLiteral("Necessário informar um título para o exame."), QStringLiteral("Titulo")));
    const QString dias = diasTexto.trimmed();
    // A blank field is told apart from 0 because 0 is a real choice, no validity, and has to be
    // typed deliberately.
    if (dias.isEmpty())
        recusa(aoRecusar, atencao(QStringLiteral("Informe um número de dias para validade.\n\n"
                                                 "Caso queira deixar sem validade informe o número 0."),
                                  QStringLiteral("DiasValidade")));
    bool ok = false;
    // toInt clears ok for letters, for decimals such as "1,5" and for numbers beyond the int
    // range; without the flag those would come back as 0 and pass for "no validity".
    const int n = dias.toInt(&ok);
    if (!ok)
        recusa(aoRecusar, Recusa{QStringLiteral("Dias de validade deve ser um número."), QStringLiteral("DiasValidade"),
                                 QStringLiteral("Aviso"), true});
    // A negative validity would put the expiry before the exam itself, while 0 passes.
    if (n < 0)
        recusa(aoRecusar, atencao(QStringLiteral("Informe um número de dias para validade maior ou igual a zero."),
                                  QStringLiteral("DiasValidade")));
    return n;
}

void validaExclusaoTipoExame(const QString& Titulo, const data::AoRecusar& aoRecusar) {
    if (exameTravado(Titulo))
        recusa(aoRecusar, atencao(QStringLiteral("Impossível excluír o exame padrão %1.").arg(Titulo), QString()));
}

void MedicinaOcupacionalExamLog(SqlConnection& c, qint64 ExamID, const QDate& DataAntiga, const QDate& DataNova,
                                const QVariant& CRM, const QVariant& NomeMedico, const QVariant& TituloID) {
    SqlQuery q(&c, QStringLiteral("INSERT INTO MedicinaOcupacionalExamLog (MedicinaOcupacionalExamID, DataAntiga, DataNova, "
                                  "CRM, NomeMedico, TituloID) VALUES (:ExamID, :DataAntiga, :DataNova, :CRM, :NomeMedico, :TituloID)"));
    // An invalid date is logged as null, so an exam that had no date until now shows null to its
    // first date. CRM and doctor are bound as given; only the position goes through idOuNulo.
    q.bind(QStringLiteral("ExamID"), ExamID)
        .bind(QStringLiteral("DataAntiga"), DataAntiga.isValid() ? QVariant(DataAntiga) : QVariant())
        .bind(QStringLiteral("DataNova"), DataNova.isValid() ? QVariant(DataNova) : QVariant())
        .bind(QStringLiteral("CRM"), CRM)
        .bind(QStringLiteral("NomeMedico"), NomeMedico)
        .bind(QStringLiteral("TituloID"), idOuNulo(TituloID));
    q.exec();
}

ExameInserido insereExame(SqlConnection& c, int EmpresaID, const NovoExame& e) {
    ExameInserido r;
    Transaction tx(c);
    // The type is looked up within the company, so an id that belongs to another company counts as
    // not found and ends the insert before anything is written.
    SqlQuery tipo(&c, QStringLiteral("SELECT Titulo, MudaCargo FROM MedicinaOcupacional "
                                     "WHERE MedicinaOcupacionalID = :ID AND EmpresaID = :EmpresaID"));
    tipo.bind(QStringLiteral("ID"), e.MedicinaOcupacionalID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    tipo.open();
    if (tipo.eof()) throw std::runtime_error("Tipo de exame não encontrado.");
    const QString titulo = tipo.value(QStringLiteral("Titulo")).toString();
    const bool mudaCargo = tipo.value(QStringLiteral("MudaCargo")).toBool();

    // Held in a variable because the admission branch below runs the same insert a second time,
    // for the periodic exam.
    const QString sql = QStringLiteral("INSERT INTO MedicinaOcupacionalExam (MedicinaOcupacionalID, ColaboradorID, ClinicasID, CRM, "
                                       "DataRealizado, NomeMedico, TituloID) VALUES (:Tipo, :ColaboradorID, :ClinicasID, :CRM, "
                                       ":DataRealizado, :NomeMedico, :TituloID)");
    SqlQuery ins(&c, sql);
    ins.bind(QStringLiteral("Tipo"), e.MedicinaOcupacionalID)
        .bind(QStringLiteral("ColaboradorID"), e.ColaboradorID)
        .bind(QStringLiteral("ClinicasID"), idOuNulo(e.ClinicasID))
        .bind(QStringLiteral("CRM"), textoOuNulo(e.CRM))
        .bind(QStringLiteral("DataRealizado"), e.DataRealizado.isValid() ? QVariant(e.DataRealizado) : QVariant())
        .bind(QStringLiteral("NomeMedico"), textoOuNulo(e.NomeMedico))
        .bind(QStringLiteral("TituloID"), mudaCargo ? idOuNulo(e.TituloID) : QVariant());
    ins.exec();
    // Taken from the query that did the insert, right after it ran; the periodic row's id comes
    // from its own query in the same way.
    r.id = ins.lastInsertId();

    if (titulo == kExameAdmissional) {
        // MIN settles on the lowest id if several types carry the periodic title, and yields null
        // when the company has none.
        const QVariant periodico = c.scalar(QStringLiteral("SELECT MIN(MedicinaOcupacionalID) FROM MedicinaOcupacional "
                                                           "WHERE EmpresaID = :EmpresaID AND Titulo = :Titulo"),
                                            {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Titulo"), kExamePeriodico}});
        if (periodico.isNull() || periodico.toInt() <= 0) {
            // A missing periodic type does not stop the admission: it is still committed, and the
            // flag lets the caller tell the user that no companion exam was made.
            r.faltaPeriodico = true;
        } else {
            SqlQuery p(&c, sql);
            // The periodic exam must take the admission's date, because excluiExame first looks
            // for the pair by employee and equal date.
            p.bind(QStringLiteral("Tipo"), periodico.toInt())
                .bind(QStringLiteral("ColaboradorID"), e.ColaboradorID)
                .bind(QStringLiteral("ClinicasID"), QVariant())
                .bind(QStringLiteral("CRM"), QVariant())
                .bind(QStringLiteral("DataRealizado"), e.DataRealizado.isValid() ? QVariant(e.DataRealizado) : QVariant())
                .bind(QStringLiteral("NomeMedico"), QVariant())
                .bind(QStringLiteral("TituloID"), QVariant());
            p.exec();
            r.periodicoId = p.lastInsertId();
        }
    }
    tx.commit();
    return r;
}

QDate dataProrrogada(const QDate& DataRealizado, int DiasValidade) {
    // The empty result is an invalid QDate, so callers test isValid. An exam of 10 January 2024
    // with 30 days gives 9 February 2024; with 0 days it gives no date.
    if (!DataRealizado.isValid() || DiasValidade < 1) return QDate();
    return DataRealizado.addDays(DiasValidade);
}

void prorrogaExame(SqlConnection& c, const Prorrogacao& p, const data::AoRecusar& aoRecusar) {
    Transaction tx(c);
    // The refusals below come after this read but before the first write, so a refused extension
    // leaves both the exam and its log untouched.
    SqlQuery atual(&c, QStringLiteral("SELECT e.DataRealizado, e.CRM, e.NomeMedico, e.TituloID, m.Titulo, m.MudaCargo "
                                      "FROM MedicinaOcupacionalExam e JOIN MedicinaOcupacional m "
                                      "ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
                                      "WHERE e.MedicinaOcupacionalExamID = :ExamID"));
    atual.bind(QStringLiteral("ExamID"), p.ExamID);
    atual.open();
    if (atual.eof()) throw std::runtime_error("Exame não encontrado.");
    const QString titulo = atual.value(QStringLiteral("Titulo")).toString();
    // Read before the update replaces it; a null column gives an invalid date, which differs from
    // the new one and is therefore logged.
    const QDate antiga = atual.value(QStringLiteral("DataRealizado")).toDate();

    // An exam must keep a date: without one it would count as never done.
    if (!p.NovaData.isValid())
        recusa(aoRecusar, atencao(QStringLiteral("Informe a nova data do exame."), QStringLiteral("DataRealizado")));
    QVariant tituloId = idOuNulo(p.TituloID);
    if (exameTravado(titulo)) {
        // Clinic and position count as missing whenever idOuNulo rejects them, so 0 fails here
        // just as null does.
        if (p.CRM.trimmed().isEmpty() || idOuNulo(p.ClinicasID).isNull() || p.NomeMedico.trimmed().isEmpty() || tituloId.isNull())
            recusa(aoRecusar, atencao(QStringLiteral("Em caso de exame:\n-Admissional;\n-Demissional.\n"
                                                     "É necessário preencher o Cargo, CRM, Nome do Médico e a Clínica."),
                                      QStringLiteral("CRM")));
    } else {
        tituloId = QVariant();
    }

    // The comparison is with the stored date, so changing only the doctor or the clinic writes no
    // log row. The doctor, CRM and position come from the row read above, not from the input:
    // moving an exam from 10 to 20 March logs both dates with the details that belonged to the
    // 10th.
    if (antiga != p.NovaData)
        MedicinaOcupacionalExamLog(c, p.ExamID, antiga, p.NovaData, atual.value(QStringLiteral("CRM")),
                                   atual.value(QStringLiteral("NomeMedico")), atual.value(QStringLiteral("TituloID")));
    SqlQuery upd(&c, QStringLiteral("UPDATE MedicinaOcupacionalExam SET DataRealizado = :DataRealizado, ClinicasID = :ClinicasID, "
                                    "CRM = :CRM, NomeMedico = :NomeMedico, TituloID = :TituloID "
                                    "WHERE MedicinaOcupacionalExamID = :ExamID"));
    upd.bind(QStringLiteral("DataRealizado"), p.NovaData)
        .bind(QStringLiteral("ClinicasID"), idOuNulo(p.ClinicasID))
        .bind(QStringLiteral("CRM"), textoOuNulo(p.CRM))
        .bind(QStringLiteral("NomeMedico"), textoOuNulo(p.NomeMedico))
        .bind(QStringLiteral("TituloID"), tituloId)
        .bind(QStringLiteral("ExamID"), p.ExamID);
    upd.exec();
    tx.commit();
}

void excluiExame(SqlConnection& c, int EmpresaID, qint64 ExamID, const data::AoRecusar& aoRecusar) {
    Transaction tx(c);
    SqlQuery ex(&c, QStringLiteral("SELECT e.ColaboradorID, e.DataRealizado, m.Titulo FROM MedicinaOcupacionalExam e "
                                   "JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
                                   "WHERE e.MedicinaOcupacionalExamID = :ExamID AND m.EmpresaID = :EmpresaID"));
    ex.bind(QStringLiteral("ExamID"), ExamID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    ex.open();
    // An unknown id, or an exam whose type belongs to another company, ends here quietly, with no
    // refusal and nothing deleted.
    if (ex.eof()) return;
    const QString titulo = ex.value(QStringLiteral("Titulo")).toString();
    if (titulo == kExamePeriodico)
        recusa(aoRecusar, atencao(QStringLiteral("Impossível excluir o Exame Períodico, pois está vinculado ao Exame Admissional."),
                                  QString()));

    // Deletes one exam by id, log rows first: they refer to the exam, and a foreign key on that
    // column would reject the reverse order. It runs inside the transaction opened above, so the
    // admission and its periodic exam go together.
    auto apaga = [&c](qint64 id) {
        SqlQuery l(&c, QStringLiteral("DELETE FROM MedicinaOcupacionalExamLog WHERE MedicinaOcupacionalExamID = :ID"));
        l.bind(QStringLiteral("ID"), id);
        l.exec();
        SqlQuery e(&c, QStringLiteral("DELETE FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :ID"));
        e.bind(QStringLiteral("ID"), id);
        e.exec();
    };

    if (titulo == kExameAdmissional) {
        // The employee's periodic exam goes with the admission: the one made
        // with it (same date) while it keeps that date; once renewed, the
        // first one made after the admission.
        const QVariantMap p{{QStringLiteral("ColaboradorID"), ex.value(QStringLiteral("ColaboradorID"))},
                            {QStringLiteral("EmpresaID"), EmpresaID},
                            {QStringLiteral("Titulo"), kExamePeriodico},
                            {QStringLiteral("Data"), ex.value(QStringLiteral("DataRealizado"))}};
        // The common part of both searches, each of which appends its own condition. MIN limits
        // the result to one exam, the lowest id, and gives null when none fits.
        const QString doEmpregado = QStringLiteral(
            "SELECT MIN(e.MedicinaOcupacionalExamID) FROM MedicinaOcupacionalExam e "
            "JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
            "WHERE e.ColaboradorID = :ColaboradorID AND m.EmpresaID = :EmpresaID AND m.Titulo = :Titulo");
        QVariant periodico;
        if (!p.value(QStringLiteral("Data")).isNull())
            periodico = c.scalar(doEmpregado + QStringLiteral(" AND e.DataRealizado = :Data"), p);
        // The second search goes by insertion order instead of date. If admission 40 has no
        // periodic exam of its date but 41 and 57 exist with other dates, 41 is chosen. The date
        // is removed from the map because this statement has no :Data parameter.
        if (periodico.isNull() || periodico.toLongLong() <= 0) {
            QVariantMap depois = p;
            depois.remove(QStringLiteral("Data"));
            depois.insert(QStringLiteral("ExamID"), ExamID);
            periodico = c.scalar(doEmpregado + QStringLiteral(" AND e.MedicinaOcupacionalExamID > :ExamID"), depois);
        }
        if (!periodico.isNull() && periodico.toLongLong() > 0) apaga(periodico.toLongLong());
    }
    apaga(ExamID);
    tx.commit();
}

StatusCNH statusCNH(const QDate& CNHValidade, const QDateTime& agora) {
    // The expiry counts from the start of its day. A count of 5 gives "Vence em 5 Dias" with 1,
    // and -3 gives "Venceu à 3 Dias" with -1; the sign is dropped from the text because the
    // wording already tells past from future.
    const int dias = DiasEntreDatas(agora, QDateTime(CNHValidade, QTime(0, 0)));
    if (dias == 0) return {QStringLiteral("Vence Hoje"), 0};
    if (dias > 0) return {QStringLiteral("Vence em %1 Dias").arg(dias), 1};
    return {QStringLiteral("Venceu à %1 Dias").arg(-dias), -1};
}

} // namespace talvane::leave

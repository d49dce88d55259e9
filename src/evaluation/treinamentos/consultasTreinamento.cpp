/*
 * Holds the SQL texts and write routines for training notices, course renewals and class days. The
 * functions in consultas return parameterised queries for callers to run, while the others work
 * directly on the given connection. Recipient changes first load the notice's current recipients
 * and then insert or delete according to that set. The routines that write several rows commit
 * once, after their loop has finished.
 */
#include "evaluation/treinamentos/consultasTreinamento.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "evaluation/treinamentos/treinamento.h"

namespace talvane::evaluation {

namespace consultas {

QString notificacao() {
    return QStringLiteral("SELECT TreinamentoEmailID, TreinamentoID, Data, Hora, CC, CCO, Assunto, Mensagem, "
                          "Descricao, Enviado FROM TreinamentoEmail WHERE TreinamentoEmailID = :ID");
}

// Both NULL and an empty e-mail are left out, since either means there is no address to send to.
// The key after the name keeps people with equal names in a stable order.
QString colaboradoresComEmail() {
    return QStringLiteral("SELECT ColaboradorID, Nome, Email FROM Colaborador WHERE EmpresaID = :EmpresaID AND "
                          "Email IS NOT NULL AND Email <> '' ORDER BY Nome COLLATE PTBR, ColaboradorID");
}

// The company is matched on the training, not on the employee. The inner joins drop course rows
// without a linked training, and a validity of NULL or 0 counts as none.
QString cursosComValidade() {
    return QStringLiteral(
        "SELECT cc.ColaboradorCursosID, cc.ColaboradorID, cc.TreinamentoID, co.Nome, cc.Titulo, "
        "cc.DataRenovacao, t.Validade AS QtdValidade, t.TipoValidade FROM ColaboradorCursos cc "
        "JOIN Treinamento t ON t.TreinamentoID = cc.TreinamentoID JOIN Colaborador co ON "
        "co.ColaboradorID = cc.ColaboradorID WHERE t.EmpresaID = :EmpresaID AND t.Validade IS "
        "NOT NULL AND t.Validade > 0 ORDER BY cc.Titulo COLLATE PTBR, co.Nome COLLATE PTBR, cc.ColaboradorCursosID");
}

} // namespace consultas

namespace {

QString insereDestinatario() {
    return QStringLiteral("INSERT INTO TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) "
                          "VALUES (:ID, :ColaboradorID)");
}

QString retiraDestinatario() {
    return QStringLiteral("DELETE FROM TreinamentoEmailColaborador WHERE TreinamentoEmailID = :ID AND "
                          "ColaboradorID = :ColaboradorID");
}

} // namespace

// Returning a set makes the membership tests below cheap and folds repeated rows for one person
// into a single entry. A notice without recipients gives an empty set.
QSet<int> destinatariosNotificacao(data::SqlConnection& c, int TreinamentoEmailID) {
    QSet<int> r;
    data::SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID FROM TreinamentoEmailColaborador WHERE TreinamentoEmailID = :ID"));
    q.bind(QStringLiteral("ID"), TreinamentoEmailID);
    q.open();
    for (; !q.eof(); q.next()) r.insert(q.value(0).toInt());
    return r;
}

void alternaDestinatario(data::SqlConnection& c, int TreinamentoEmailID, int ColaboradorID) {
    const QSet<int> atuais = destinatariosNotificacao(c, TreinamentoEmailID);
    const QVariantMap p{{QStringLiteral("ID"), TreinamentoEmailID}, {QStringLiteral("ColaboradorID"), ColaboradorID}};
    c.execute(atuais.contains(ColaboradorID) ? retiraDestinatario() : insereDestinatario(), p);
}

// Compares each person with the recipients read before the loop and writes just the differences.
// With recipients 3 and 5 and the list 5 and 7, adding inserts 7 alone, while removing deletes 5
// alone.
void marcaDestinatarios(data::SqlConnection& c, int TreinamentoEmailID, const QList<int>& colaboradores, bool incluir) {
    const QSet<int> atuais = destinatariosNotificacao(c, TreinamentoEmailID);
    data::Transaction t(c);
    for (int id : colaboradores) {
        const QVariantMap p{{QStringLiteral("ID"), TreinamentoEmailID}, {QStringLiteral("ColaboradorID"), id}};
        if (incluir && !atuais.contains(id)) c.execute(insereDestinatario(), p);
        else if (!incluir && atuais.contains(id)) c.execute(retiraDestinatario(), p);
    }
    t.commit();
}

// Rows are matched by person and training, not by the course row's own key, so one renewal can
// update several rows; one that matches no row changes nothing and raises no error.
void renovaCursos(data::SqlConnection& c, const QList<RenovacaoCurso>& renovacoes) {
    data::Transaction t(c);
    for (const RenovacaoCurso& r : renovacoes)
        c.execute(QStringLiteral("UPDATE ColaboradorCursos SET DataRenovacao = :Data WHERE ColaboradorID = :ColaboradorID "
                                 "AND TreinamentoID = :TreinamentoID"),
                  {{QStringLiteral("Data"), r.Data},
                   {QStringLiteral("ColaboradorID"), r.ColaboradorID},
                   {QStringLiteral("TreinamentoID"), r.TreinamentoID}});
    t.commit();
}

// Walks the dates from Inicio to Termino, both included, and inserts a row for each marked weekday
// that has none yet. For a Monday to Sunday range with Monday and Wednesday marked, it returns 2,
// or 1 if that Monday already exists. A start after the end, or an invalid date, creates nothing
// and returns 0.
int GeraDiasTreinamento(data::SqlConnection& c, const GeracaoDias& g) {
    const ErroDia erro = VerificaDia(g.HoraInicio, g.HoraTermino);
    if (erro != ErroDia::Nenhum) throw data::DatabaseError(MensagemErroDia(erro));
    // Midnight is a valid QTime, so a break of 00:00 passes; an unset time is refused. These
    // checks come before the transaction, so a refusal writes nothing.
    if (!g.Intervalo.isValid()) throw data::DatabaseError(QString::fromUtf8("Tempo de intervalo inválido."));
    int criados = 0;
    data::Transaction t(c);
    for (QDate d = g.Inicio; d.isValid() && d <= g.Termino; d = d.addDays(1)) {
        // Qt numbers Monday 1 to Sunday 7, while Dias starts at Sunday; the remainder turns 7 into
        // 0 and leaves 1 to 6 unchanged.
        if (!g.Dias[size_t(d.dayOfWeek() % 7)]) continue;
        const QVariantMap p{{QStringLiteral("TreinamentoID"), g.TreinamentoID}, {QStringLiteral("Data"), d}};
        // An existing day is skipped with its times untouched and is not counted, so running the
        // generator again over the same range adds no second row.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TreinamentoData WHERE TreinamentoID = :TreinamentoID AND Data = :Data"), p)
                .toInt() > 0)
            continue;
        c.execute(QStringLiteral("INSERT INTO TreinamentoData (TreinamentoID, Data, Inicio, Termino, Intervalo) VALUES "
                                 "(:TreinamentoID, :Data, :Inicio, :Termino, :Intervalo)"),
                  {{QStringLiteral("TreinamentoID"), g.TreinamentoID},
                   {QStringLiteral("Data"), d},
                   {QStringLiteral("Inicio"), g.HoraInicio},
                   {QStringLiteral("Termino"), g.HoraTermino},
                   {QStringLiteral("Intervalo"), g.Intervalo}});
        ++criados;
    }
    t.commit();
    return criados;
}

} // namespace talvane::evaluation

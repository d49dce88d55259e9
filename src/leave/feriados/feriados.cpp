/*
 * Colours, counts, copies and imports the holidays in the Feriado table. The copy is a single
 * INSERT from SELECT, measured by counting the target year before and after it, while the import
 * goes row by row with one lookup and one insert statement. Both work inside a transaction that is
 * committed as their last database step, so an exception on the way skips the commit.
 */
#include "leave/feriados/feriados.h"

#include "core/data/connection.h"
#include "core/data/dialect.h"
#include "core/data/sqlquery.h"

namespace talvane::leave {

QColor corTipoFeriado(const QString& tipo) {
    if (tipo == kFeriadoNacional) return QColor(54, 174, 51);
    if (tipo == kFeriadoEstadual) return QColor(254, 133, 52);
    if (tipo == kFeriadoMunicipal) return QColor(11, 17, 100);
    return QColor();
}

int contaFeriadosAno(data::SqlConnection& c, int empresaID, int ano) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE EmpresaID = :EmpresaID AND Ano = :Ano"),
                    {{QStringLiteral("EmpresaID"), empresaID}, {QStringLiteral("Ano"), ano}})
        .toInt();
}

// The NOT EXISTS test compares the shifted date and the title with the target year, so repeating
// the copy adds no dated holiday twice.
int duplicaFeriados(data::SqlConnection& c, int empresaID, int de, int para) {
    const data::Dialect& d = c.dialect();
    // The shift is an integer of the program, not a typed text.
    const QString meses = QString::number((para - de) * 12);
    // Whole years are given as months: 2023 to 2025 gives 24, and 2025 to 2024 gives -12, so a
    // copy backwards works too.
    const QString novaData = d.addMonths(QStringLiteral("f.Data"), meses);
    const QString sql = QStringLiteral(
                            "INSERT INTO Feriado (EmpresaID, Feriado, Data, Obs, Ano, Tipo, EstadoID, CidadeID) "
                            "SELECT f.EmpresaID, f.Feriado, %1, f.Obs, f.Ano + :Diferenca, f.Tipo, f.EstadoID, f.CidadeID "
                            "FROM Feriado f WHERE f.EmpresaID = :EmpresaID AND f.Ano = :De "
                            "AND NOT EXISTS (SELECT 1 FROM Feriado g WHERE g.EmpresaID = f.EmpresaID AND g.Ano = :Para "
                            "AND g.Data = %1 AND %2)")
                            .arg(novaData, d.nullSafeEquals(QStringLiteral("g.Feriado"), QStringLiteral("f.Feriado")));
    data::Transaction t(c);
    // Counted inside the transaction, so the difference taken after the insert is the number of
    // rows it wrote.
    const int antes = contaFeriadosAno(c, empresaID, para);
    c.execute(sql, {{QStringLiteral("EmpresaID"), empresaID},
                    {QStringLiteral("De"), de},
                    {QStringLiteral("Para"), para},
                    {QStringLiteral("Diferenca"), para - de}});
    const int escritos = contaFeriadosAno(c, empresaID, para) - antes;
    t.commit();
    return escritos;
}

int importaFeriados(data::SqlConnection& c, int empresaID, const QList<FeriadoImportado>& feriados) {
    data::Transaction t(c);
    // COALESCE lets a stored null title match an empty one, which a plain comparison would not.
    data::SqlQuery existe(&c, QStringLiteral("SELECT COUNT(*) FROM Feriado WHERE EmpresaID = :EmpresaID AND Data = :Data AND "
                                             "COALESCE(Feriado, '') = :Feriado"));
    data::SqlQuery insere(&c, QStringLiteral("INSERT INTO Feriado (EmpresaID, Feriado, Data, Obs, Ano, Tipo) "
                                             "VALUES (:EmpresaID, :Feriado, :Data, :Obs, :Ano, :Tipo)"));
    int n = 0;
    for (const FeriadoImportado& f : feriados) {
        if (!f.data.isValid()) continue;
        // Cut before the lookup, so the text compared is the text that gets stored.
        const QString titulo = f.feriado.left(200);
        existe.bind(QStringLiteral("EmpresaID"), empresaID).bind(QStringLiteral("Data"), f.data).bind(QStringLiteral("Feriado"), titulo);
        existe.open();
        // Rows inserted earlier in this loop are seen as well, so a holiday repeated within the
        // list is written once.
        const bool ja = !existe.eof() && existe.value(0).toInt() > 0;
        existe.close();
        if (ja) continue;
        insere.bind(QStringLiteral("EmpresaID"), empresaID)
            .bind(QStringLiteral("Feriado"), titulo)
            .bind(QStringLiteral("Data"), f.data)
            .bind(QStringLiteral("Obs"), f.descricao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(f.descricao))
            .bind(QStringLiteral("Ano"), f.data.year())
            .bind(QStringLiteral("Tipo"), kFeriadoNacional);
        insere.exec();
        ++n;
    }
    t.commit();
    return n;
}

} // namespace talvane::leave

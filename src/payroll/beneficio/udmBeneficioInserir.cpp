/*
 * Reads and writes the employee benefit rows of the signed-in company for an edit dialog. The
 * offered benefits supply default amounts and a stored row can be loaded by key; both use the same
 * amounts structure, where null means empty and is not the same as zero. The save runs no checks
 * itself, so a caller has to pass the amounts through the preparation function first. Company and
 * connection are taken from the shared session at each call, and no rows are kept between calls.
 */
#include "payroll/beneficio/udmBeneficioInserir.h"
#include "payroll/pecas.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <cmath>

namespace talvane {

namespace payroll {

// Changes v in place even when it goes on to return a refusal. With Desconto 0.4 and ValorDesconto
// 50 the percentage rounds to 0 and is emptied; with Desconto 0.5 it rounds to 1 and the 50 is
// emptied instead.
QString preparaBeneficioColaborador(ValoresBeneficio& v) {
    auto inteiro = [](const QVariant& x) { return x.isNull() ? 0.0 : std::round(x.toDouble()); };
    if (inteiro(v.Desconto) <= 0 && inteiro(v.ValorDesconto) > 0) v.Desconto = QVariant();
    // At most one of the two values is emptied, since a Desconto cleared just above counts as 0
    // here. When both round to 0, say 0.4 and 0.3, both stay and the check for two filled values
    // refuses the row.
    if (inteiro(v.Desconto) > 0) v.ValorDesconto = QVariant();
    if (v.TipoValor != QStringLiteral("Mensal") && v.TipoValor != QStringLiteral("Diário"))
        return QStringLiteral("Necessário selecionar um valor válido para tipo de valor.");
    if (!v.Desconto.isNull() && v.Desconto.toDouble() < 0) return QStringLiteral("Necessário informar desconto maior que zero.");
    if (!v.ValorDesconto.isNull() && v.ValorDesconto.toDouble() < 0)
        return QStringLiteral("Necessário informar valor de desconto maior que zero.");
    if (v.Desconto.isNull() && v.ValorDesconto.isNull())
        return QStringLiteral("Necessário informar uma % de desconto ou um valor de desconto.");
    if (!v.Desconto.isNull() && !v.ValorDesconto.isNull())
        return QStringLiteral("Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores.");
    if (v.CustoEmpresa.isNull()) return QStringLiteral("Necessário informar custo para empresa.");
    if (v.CustoEmpresa.toDouble() < 0) return QStringLiteral("Necessário informar custo para empresa maior que zero.");
    return QString();
}

} // namespace payroll

namespace {

using payroll::nuloDouble;

// Turns a default of 0 into null, because preparaBeneficioColaborador counts a stored 0 as a
// filled value.
QVariant positivoOuNulo(const QVariant& v) { return !v.isNull() && v.toDouble() > 0 ? QVariant(v.toDouble()) : QVariant(); }

} // namespace

TdmBeneficioInserir::TdmBeneficioInserir(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {}

std::vector<TdmBeneficioInserir::Opcao> TdmBeneficioInserir::beneficios(bool planoSaude) {
    QString sql = QStringLiteral(
        "SELECT b.BeneficioID, b.Nome, b.Desconto, b.ValorDesconto, b.CustoEmpresa, b.AgregarSalario, b.TipoValor "
        "FROM Beneficio b JOIN BeneficioTipo t ON t.BeneficioTipoID = b.BeneficioTipoID WHERE t.EmpresaID = :E");
    // Health-plan and variable benefits are recognised by their rows in PlanoSaude and
    // BeneficioVariavel, not by a flag on the benefit.
    if (!planoSaude)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PlanoSaude p WHERE p.BeneficioID = b.BeneficioID) "
                              "AND NOT EXISTS (SELECT 1 FROM BeneficioVariavel v WHERE v.BeneficioID = b.BeneficioID)");
    // The type key after the title keeps two types with the same title from mixing their benefits;
    // BeneficioID makes the order of equal names stable.
    sql += QStringLiteral(" ORDER BY t.Titulo COLLATE PTBR, t.BeneficioTipoID, b.Nome COLLATE PTBR, b.BeneficioID");
    data::SqlQuery q(sessao_.conexao, sql);
    q.bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    std::vector<Opcao> r;
    for (; !q.eof(); q.next()) {
        Opcao o;
        o.BeneficioID = q.value(0).toInt();
        o.Nome = q.value(1).toString();
        o.padrao.Desconto = positivoOuNulo(q.value(2));
        o.padrao.ValorDesconto = positivoOuNulo(q.value(3));
        // A cost of 0 is kept, unlike the deductions, since the checks accept 0 but refuse an
        // empty cost.
        o.padrao.CustoEmpresa = q.value(4).isNull() ? QVariant() : QVariant(q.value(4).toDouble());
        o.AgregarSalario = q.value(5).toBool();
        o.padrao.TipoValor = q.value(6).toString();
        r.push_back(o);
    }
    return r;
}

// The join to Colaborador limits the row to the session's company, while the left join keeps rows
// that have no dependant. An unknown key or another company's row comes back with existe false and
// the default values.
TdmBeneficioInserir::Linha TdmBeneficioInserir::linha(int ColaboradorBeneficioID) {
    data::SqlQuery q(sessao_.conexao, QStringLiteral(
        "SELECT cb.ColaboradorBeneficioID, cb.ColaboradorID, cb.BeneficioID, cb.TipoValor, cb.Desconto, cb.ValorDesconto, "
        "cb.CustoEmpresa, cb.AgregarSalario, cb.Obs, d.Nome FROM ColaboradorBeneficio cb JOIN Colaborador c ON "
        "c.ColaboradorID = cb.ColaboradorID LEFT JOIN ColaboradorDependente d ON d.ColaboradorDependenteID = "
        "cb.ColaboradorDependenteID WHERE cb.ColaboradorBeneficioID = :K AND c.EmpresaID = :E"));
    q.bind(QStringLiteral("K"), ColaboradorBeneficioID).bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    Linha l;
    if (q.eof()) return l;
    l.existe = true;
    l.ColaboradorBeneficioID = q.value(0).toInt();
    l.ColaboradorID = q.value(1).toInt();
    l.BeneficioID = q.value(2).toInt();
    l.valores.TipoValor = q.value(3).toString();
    for (int i : {4, 5, 6}) {
        const QVariant v = q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toDouble());
        (i == 4 ? l.valores.Desconto : i == 5 ? l.valores.ValorDesconto : l.valores.CustoEmpresa) = v;
    }
    l.AgregarSalario = q.value(7).toBool();
    l.Obs = q.value(8).toString();
    l.Dependente = q.value(9).toString();
    return l;
}

// Neither statement writes the dependant, so l.Dependente is for display and an update leaves the
// stored link as it is.
int TdmBeneficioInserir::grava(const Linha& l) {
    const QVariantMap p{{QStringLiteral("C"), l.ColaboradorID},
                        {QStringLiteral("B"), l.BeneficioID},
                        {QStringLiteral("T"), l.valores.TipoValor},
                        {QStringLiteral("D"), nuloDouble(l.valores.Desconto)},
                        {QStringLiteral("V"), nuloDouble(l.valores.ValorDesconto)},
                        {QStringLiteral("Custo"), nuloDouble(l.valores.CustoEmpresa)},
                        {QStringLiteral("A"), l.AgregarSalario},
                        {QStringLiteral("Obs"), l.Obs},
                        {QStringLiteral("K"), l.ColaboradorBeneficioID}};
    data::SqlConnection& c = *sessao_.conexao;
    if (l.ColaboradorBeneficioID > 0) {
        // ColaboradorID is only part of the condition, so an update cannot move a row to another
        // employee.
        c.execute(QStringLiteral("UPDATE ColaboradorBeneficio SET BeneficioID = :B, TipoValor = :T, Desconto = :D, "
                                 "ValorDesconto = :V, CustoEmpresa = :Custo, AgregarSalario = :A, Obs = :Obs "
                                 "WHERE ColaboradorBeneficioID = :K AND ColaboradorID = :C"),
                  p);
        return l.ColaboradorBeneficioID;
    }
    // The loop below binds each entry of the map, and the INSERT has no :K.
    QVariantMap ins = p;
    ins.remove(QStringLiteral("K"));
    data::SqlQuery q(&c, QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, TipoValor, Desconto, "
                                        "ValorDesconto, CustoEmpresa, AgregarSalario, Obs) VALUES (:C, :B, :T, :D, :V, "
                                        ":Custo, :A, :Obs)"));
    for (auto it = ins.constBegin(); it != ins.constEnd(); ++it) q.bind(it.key(), it.value());
    q.exec();
    return int(q.lastInsertId());
}

} // namespace talvane

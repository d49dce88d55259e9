/*
 * Keeps the month rows of variable benefits, the name and add-to-salary flag of the benefit
 * itself, and the employee rows that point to a month. A month is checked before it is stored, and
 * a refusal comes back as text with nothing written. Amounts live in the month row: an employee
 * row refers to it by key, so the month has to be stored first. Nothing is cached, so each read
 * goes to the database through the session's connection.
 */
#include "payroll/beneficio/udmBeneficioVariavel.h"
#include "payroll/pecas.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane {

namespace payroll {

// Changes nothing in the row, so a Desconto of 0 beside a ValorDesconto of 50 is refused as two
// filled values, where preparaBeneficioColaborador would empty the 0. Mes 3, Ano 2024,
// CustoEmpresa 0 and Desconto 6 with ValorDesconto null passes.
QString verificaMesVariavel(const MesVariavel& m) {
    if (m.Mes < 1 || m.Mes > 12) return QStringLiteral("Favor informar um mês válido.");
    if (m.Ano <= 0) return QStringLiteral("Favor informar um Ano válido.");
    if (m.CustoEmpresa.isNull()) return QStringLiteral("Necessário informar um custo para empresa.");
    if (m.CustoEmpresa.toDouble() < 0) return QStringLiteral("Necessário informar um custo para a empresa maior que zero.");
    if (m.Desconto.isNull() && m.ValorDesconto.isNull())
        return QStringLiteral("Necessário informar uma % de desconto ou um valor de desconto.");
    if (!m.Desconto.isNull() && !m.ValorDesconto.isNull())
        return QStringLiteral("Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores.");
    // From here exactly one of the two deductions is filled, so only one of the last two tests can
    // apply.
    if (!m.Desconto.isNull() && m.Desconto.toDouble() < 0)
        return QStringLiteral("Necessário informar uma % de desconto maior que zero.");
    if (!m.ValorDesconto.isNull() && m.ValorDesconto.toDouble() < 0)
        return QStringLiteral("Necessário informar um valor de desconto maior que zero.");
    return QString();
}

} // namespace payroll

namespace {

using payroll::nuloDouble;

// Keeps an empty amount null instead of 0, so a row loaded by meses still passes the check for a
// single deduction when it is saved again.
QVariant numero(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toDouble()); }

} // namespace

TdmBeneficioVariavel::TdmBeneficioVariavel(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {}

// The company is reached through the benefit's type. When nothing matches, the result still
// carries the requested BeneficioID, so callers must test existe and not the key.
TdmBeneficioVariavel::Beneficio TdmBeneficioVariavel::beneficio(int BeneficioID) {
    data::SqlQuery q(sessao_.conexao, QStringLiteral(
        "SELECT b.BeneficioID, b.Nome, b.AgregarSalario FROM Beneficio b JOIN BeneficioTipo t ON "
        "t.BeneficioTipoID = b.BeneficioTipoID WHERE b.BeneficioID = :B AND t.EmpresaID = :E"));
    q.bind(QStringLiteral("B"), BeneficioID).bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    Beneficio b;
    b.BeneficioID = BeneficioID;
    if (q.eof()) return b;
    b.existe = true;
    b.Nome = q.value(1).toString();
    b.AgregarSalario = q.value(2).toBool();
    return b;
}

// Writes only the name and the flag; the type and the other columns of the benefit stay as they
// are. The name is trimmed for the database alone, and b keeps its own text.
void TdmBeneficioVariavel::gravaBeneficio(const Beneficio& b) {
    sessao_.conexao->execute(QStringLiteral("UPDATE Beneficio SET Nome = :N, AgregarSalario = :A WHERE BeneficioID = :B"),
                             {{QStringLiteral("N"), b.Nome.trimmed()},
                              {QStringLiteral("A"), b.AgregarSalario},
                              {QStringLiteral("B"), b.BeneficioID}});
}

// Year sorts before month, so 12/2023 comes before 1/2024; the key settles the order of rows for
// the same month.
std::vector<payroll::MesVariavel> TdmBeneficioVariavel::meses(int BeneficioID) {
    data::SqlQuery q(sessao_.conexao, QStringLiteral(
        "SELECT BeneficioVariavelID, BeneficioID, Mes, Ano, CustoEmpresa, Desconto, ValorDesconto FROM BeneficioVariavel "
        "WHERE BeneficioID = :B ORDER BY Ano, Mes, BeneficioVariavelID"));
    q.bind(QStringLiteral("B"), BeneficioID);
    q.open();
    std::vector<payroll::MesVariavel> r;
    for (; !q.eof(); q.next()) {
        payroll::MesVariavel m;
        m.BeneficioVariavelID = q.value(0).toInt();
        m.BeneficioID = q.value(1).toInt();
        m.Mes = q.value(2).toInt();
        m.Ano = q.value(3).toInt();
        m.CustoEmpresa = numero(q.value(4));
        m.Desconto = numero(q.value(5));
        m.ValorDesconto = numero(q.value(6));
        r.push_back(m);
    }
    return r;
}

// A positive BeneficioVariavelID selects the update, anything else the insert. After an insert m
// holds the new key, so saving the same object again updates that row instead of adding a second
// one.
QString TdmBeneficioVariavel::gravaMes(payroll::MesVariavel& m) {
    const QString recusa = payroll::verificaMesVariavel(m);
    if (!recusa.isEmpty()) return recusa;
    QVariantMap p{{QStringLiteral("B"), m.BeneficioID},
                  {QStringLiteral("M"), m.Mes},
                  {QStringLiteral("A"), m.Ano},
                  {QStringLiteral("C"), nuloDouble(m.CustoEmpresa)},
                  {QStringLiteral("D"), nuloDouble(m.Desconto)},
                  {QStringLiteral("V"), nuloDouble(m.ValorDesconto)}};
    if (m.BeneficioVariavelID > 0) {
        // Added only for the update, because the insert below binds each entry of p and has no :K.
        p.insert(QStringLiteral("K"), m.BeneficioVariavelID);
        // BeneficioID is part of the condition and is not set, so a month stays with its benefit.
        sessao_.conexao->execute(QStringLiteral("UPDATE BeneficioVariavel SET Mes = :M, Ano = :A, CustoEmpresa = :C, "
                                                "Desconto = :D, ValorDesconto = :V WHERE BeneficioVariavelID = :K "
                                                "AND BeneficioID = :B"),
                                 p);
        return QString();
    }
    data::SqlQuery q(sessao_.conexao, QStringLiteral("INSERT INTO BeneficioVariavel (BeneficioID, Mes, Ano, CustoEmpresa, "
                                                     "Desconto, ValorDesconto) VALUES (:B, :M, :A, :C, :D, :V)"));
    for (auto it = p.constBegin(); it != p.constEnd(); ++it) q.bind(it.key(), it.value());
    q.exec();
    m.BeneficioVariavelID = int(q.lastInsertId());
    return QString();
}

void TdmBeneficioVariavel::excluiMes(int BeneficioVariavelID) {
    sessao_.conexao->execute(QStringLiteral("DELETE FROM BeneficioVariavel WHERE BeneficioVariavelID = :K"),
                             {{QStringLiteral("K"), BeneficioVariavelID}});
}

// EXISTS gives one entry per benefit however many months it has: twelve month rows still list it
// once, where a plain join would list it twelve times. A benefit joins the list when gravaMes
// stores its first month and leaves it when its last one is deleted.
std::vector<TdmBeneficioVariavel::Beneficio> TdmBeneficioVariavel::variaveis() {
    data::SqlQuery q(
        sessao_.conexao,
        QStringLiteral(
            "SELECT b.BeneficioID, b.Nome, b.AgregarSalario FROM Beneficio b JOIN BeneficioTipo t ON "
            "t.BeneficioTipoID = b.BeneficioTipoID WHERE t.EmpresaID = :E AND EXISTS (SELECT 1 FROM BeneficioVariavel v "
            "WHERE v.BeneficioID = b.BeneficioID) ORDER BY b.Nome COLLATE PTBR, b.BeneficioID"));
    q.bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    std::vector<Beneficio> r;
    for (; !q.eof(); q.next()) {
        Beneficio b;
        // Each entry comes from a row that was found, so it can be used like a successful result
        // of beneficio.
        b.existe = true;
        b.BeneficioID = q.value(0).toInt();
        b.Nome = q.value(1).toString();
        b.AgregarSalario = q.value(2).toBool();
        r.push_back(b);
    }
    return r;
}

// The company condition keeps the names of other companies' employees out of the answer.
QString TdmBeneficioVariavel::nomeColaborador(int ColaboradorID) {
    return sessao_.conexao->scalar(QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :C AND EmpresaID = :E"),
                                   {{QStringLiteral("C"), ColaboradorID}, {QStringLiteral("E"), sessao_.EmpresaID}})
        .toString();
}

// Each call adds a row and does not look for an earlier one of the same employee and month.
// BeneficioVariavelID must be the key of a stored month, as given by meses or set by gravaMes. The
// remark is a copy of the name, so a later rename through gravaBeneficio does not change it.
void TdmBeneficioVariavel::insereColaborador(int ColaboradorID, const Beneficio& b, int BeneficioVariavelID) {
    sessao_.conexao->execute(QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, Obs, TipoValor, "
                                            "BeneficioVariavelID) VALUES (:C, :B, :Obs, 'Mensal', :V)"),
                             {{QStringLiteral("C"), ColaboradorID},
                              {QStringLiteral("B"), b.BeneficioID},
                              {QStringLiteral("Obs"), b.Nome},
                              {QStringLiteral("V"), BeneficioVariavelID}});
}

} // namespace talvane

/*
 * Reads one employee's open employment and records a salary adjustment on it. carrega() fills
 * col_, and aplica() takes the old salary, type, position and level of the history row from there,
 * so carrega() must have returned true for that employee first. aplica() leaves col_ as it was, so
 * a further adjustment needs another carrega(). The position list is read once and kept in the
 * object, while the levels of a position are queried again on request.
 */
#include "payroll/reajuste/udmColaboradorReajuste.h"
#include "payroll/pecas.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane {

using payroll::NivelCarreira;

namespace {

using payroll::idOuNulo;

} // namespace

TdmColaboradorReajuste::TdmColaboradorReajuste(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {}

bool TdmColaboradorReajuste::carrega(int ColaboradorID) {
    // Starts from a blank record, so a false return leaves nothing of the employee read before;
    // ColaboradorID is then the one field set.
    col_ = Colaborador();
    col_.ColaboradorID = ColaboradorID;
    // The condition on c.EmpresaID makes an employee of another company look like one without an
    // open employment: no row, false. The LEFT JOINs keep an employee who has no position or
    // level. One row is read, so the ORDER BY is what picks the employment, with the key breaking
    // a tie between admissions of the same date.
    data::SqlQuery q(sessao_.conexao,
                     QStringLiteral(
                         "SELECT car.ColaboradorAdmissaoRescisaoID, car.Salario, car.Tipo, c.Nome, c.TituloID, "
                         "c.TituloPlanoCarreiraID, t.Titulo AS Cargo, p.Titulo AS Nivel, p.SalarioFim, p.Ordem "
                         "FROM ColaboradorAdmissaoRescisao car "
                         "JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID "
                         "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                         "LEFT JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
                         "WHERE car.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID "
                         "AND car.DataRescisao IS NULL AND car.DataAdmissao IS NOT NULL "
                         "ORDER BY car.DataAdmissao DESC, car.ColaboradorAdmissaoRescisaoID DESC"));
    q.bind(QStringLiteral("ColaboradorID"), ColaboradorID).bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    q.open();
    if (q.eof()) return false;
    col_.ColaboradorAdmissaoRescisaoID = q.value(QStringLiteral("ColaboradorAdmissaoRescisaoID")).toInt();
    col_.Salario = q.value(QStringLiteral("Salario")).toDouble();
    col_.Tipo = payroll::tipoSalario(q.value(QStringLiteral("Tipo")).toString());
    col_.Nome = q.value(QStringLiteral("Nome")).toString();
    col_.TituloID = q.value(QStringLiteral("TituloID")).toInt();
    col_.TituloPlanoCarreiraID = q.value(QStringLiteral("TituloPlanoCarreiraID")).toInt();
    // Null means that no row was joined, which covers both an empty key and a key that matches
    // nothing.
    const QVariant cargo = q.value(QStringLiteral("Cargo"));
    const QVariant nivel = q.value(QStringLiteral("Nivel"));
    col_.Cargo = cargo.isNull() ? QStringLiteral("Nenhum") : cargo.toString();
    if (nivel.isNull()) {
        col_.Nivel = QStringLiteral("Nenhum");
        // Drops a key that matches no level, so that aplica() does not carry it into the history
        // row.
        col_.TituloPlanoCarreiraID = 0;
    } else {
        col_.Nivel = nivel.toString();
        col_.NivelSalarioFim = q.value(QStringLiteral("SalarioFim")).toDouble();
        col_.NivelOrdem = q.value(QStringLiteral("Ordem")).toInt();
    }
    return true;
}

const std::vector<std::pair<int, QString>>& TdmColaboradorReajuste::cargos() {
    // The flag, not an empty list, tells that the query has run, so a company without positions is
    // not queried again.
    if (cargosLidos_) return cargos_;
    data::SqlQuery q(sessao_.conexao, QStringLiteral("SELECT t.TituloID, t.Titulo FROM Titulo t "
                                                     "JOIN Familia f ON f.FamiliaID = t.FamiliaID "
                                                     "WHERE t.EmpresaID = :EmpresaID AND COALESCE(t.Ocultar, FALSE) = FALSE "
                                                     "AND f.flag_Exibir = TRUE ORDER BY t.Titulo COLLATE PTBR, t.TituloID"));
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    q.open();
    for (; !q.eof(); q.next()) cargos_.emplace_back(q.value(0).toInt(), q.value(1).toString());
    cargosLidos_ = true;
    return cargos_;
}

std::vector<NivelCarreira> TdmColaboradorReajuste::niveis(int TituloID) {
    std::vector<NivelCarreira> r;
    // 0 stands for no position, which has no levels.
    if (TituloID <= 0) return r;
    data::SqlQuery q(sessao_.conexao,
                     QStringLiteral("SELECT TituloPlanoCarreiraID, TituloID, Titulo, SalarioInicio, SalarioFim, Ordem, "
                                    "ReajusteMax FROM TituloPlanoCarreira WHERE TituloID = :TituloID "
                                    "ORDER BY Ordem DESC, TituloPlanoCarreiraID"));
    q.bind(QStringLiteral("TituloID"), TituloID);
    q.open();
    for (; !q.eof(); q.next()) {
        NivelCarreira n;
        n.id = q.value(0).toInt();
        n.tituloID = q.value(1).toInt();
        n.titulo = q.value(2).toString();
        n.salarioInicio = q.value(3).toDouble();
        n.salarioFim = q.value(4).toDouble();
        n.ordem = q.value(5).toInt();
        n.reajusteMax = q.value(6).toDouble();
        r.push_back(n);
    }
    return r;
}

void TdmColaboradorReajuste::aplica(const Reajuste& r) {
    data::SqlConnection& c = *sessao_.conexao;
    c.ensureOpen();
    data::Transaction t(c);
    // Goes by the employment key that carrega() chose, so another open employment of the person
    // keeps its salary. The history row below passes the salary through the same arredonda(), so
    // the two stored figures agree.
    c.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = :Salario, Tipo = :Tipo "
                             "WHERE ColaboradorAdmissaoRescisaoID = :ID"),
              {{QStringLiteral("Salario"), payroll::arredonda(r.SalarioPosterior)},
               {QStringLiteral("Tipo"), payroll::letraTipo(r.TipoPosterior)},
               {QStringLiteral("ID"), col_.ColaboradorAdmissaoRescisaoID}});
    // Without gravaCargo both ends of the history row name the same position and level: level 7
    // gives NDe 7 and NPara 7.
    int tituloPara = col_.TituloID;
    int nivelPara = col_.TituloPlanoCarreiraID;
    // Both keys are written together, and 0 clears the column, so the caller must fill in the
    // position even when just the level changes.
    if (r.gravaCargo) {
        tituloPara = r.TituloIDPara;
        nivelPara = r.TituloPlanoCarreiraIDPara;
        c.execute(QStringLiteral("UPDATE Colaborador SET TituloID = :TituloID, TituloPlanoCarreiraID = :Nivel "
                                 "WHERE ColaboradorID = :ColaboradorID"),
                  {{QStringLiteral("TituloID"), idOuNulo(tituloPara)},
                   {QStringLiteral("Nivel"), idOuNulo(nivelPara)},
                   {QStringLiteral("ColaboradorID"), col_.ColaboradorID}});
    }
    // The old salary and type must come from col_, because the first UPDATE has already replaced
    // them in the table. Going from 2000 to 2200 stores SalarioAnterior 2000 and SalarioPosterior
    // 2200. The percentage is the caller's, rounded, and is not worked out from the two salaries.
    c.execute(QStringLiteral(
                  "INSERT INTO ColaboradorReajuste (ColaboradorAdmissaoRescisaoID, ColaboradorID, SalarioAnterior, "
                  "PorcentReajuste, TipoAnterior, TipoPosterior, SalarioPosterior, Motivo, Obs, DataReajuste, "
                  "TituloIDDe, TituloIDPara, TituloPlanoCarreiraIDDe, TituloPlanoCarreiraIDPara) VALUES (:CAR, :Col, "
                  ":SalAnt, :Pct, :TipoAnt, :TipoPost, :SalPost, :Motivo, :Obs, :Data, :TDe, :TPara, :NDe, :NPara)"),
              {{QStringLiteral("CAR"), col_.ColaboradorAdmissaoRescisaoID},
               {QStringLiteral("Col"), col_.ColaboradorID},
               {QStringLiteral("SalAnt"), col_.Salario},
               {QStringLiteral("Pct"), payroll::arredonda(r.PorcentReajuste)},
               {QStringLiteral("TipoAnt"), payroll::letraTipo(col_.Tipo)},
               {QStringLiteral("TipoPost"), payroll::letraTipo(r.TipoPosterior)},
               {QStringLiteral("SalPost"), payroll::arredonda(r.SalarioPosterior)},
               {QStringLiteral("Motivo"), payroll::letraMotivo(r.Motivo)},
               {QStringLiteral("Obs"), r.Obs},
               {QStringLiteral("Data"), r.DataReajuste},
               {QStringLiteral("TDe"), idOuNulo(col_.TituloID)},
               {QStringLiteral("TPara"), idOuNulo(tituloPara)},
               {QStringLiteral("NDe"), idOuNulo(col_.TituloPlanoCarreiraID)},
               {QStringLiteral("NPara"), idOuNulo(nivelPara)}});
    t.commit();
}

} // namespace talvane

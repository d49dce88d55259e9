/*
 * Keeps the signed-in company's exam types and clinics loaded for the exam windows and works out
 * an exam's status. The constructor builds both datasets, links the scroll handler and then opens
 * them through the same two refresh methods that callers use later, each passing the session's
 * EmpresaID. calcValidade stands apart: it is static and touches neither dataset.
 */
#include "leave/ocupacional/udmOcupacional.h"

#include "core/data/clientdataset.h"
#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"

namespace talvane {

using data::ClientDataSet;

const QString kExameAdmissional = QStringLiteral("Exame Admissional");
const QString kExameDemissional = QStringLiteral("Exame Demissional");
const QString kExamePeriodico = QString::fromUtf8("Exame Periódico");

TdmOcupacional::TdmOcupacional(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("dmOcupacional"));
    cdsE = CriaDataSet(this, QStringLiteral("cdsE"),
                       QStringLiteral("SELECT MedicinaOcupacionalID, EmpresaID, Titulo, Obs, DiasValidade, MudaCargo "
                                      "FROM MedicinaOcupacional WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR"),
                       sessao_.conexao);
    cdsE->afterScroll.liga(this, [this](ClientDataSet& ds) {
        // aoMudarExame may be unset, and calling an empty std::function throws; an empty list has
        // no MudaCargo to read.
        if (aoMudarExame && !ds.isEmpty()) aoMudarExame(ds.fieldByName(QStringLiteral("MudaCargo")).asBoolean());
    });
    cdsClinicas = CriaDataSet(this, QStringLiteral("cdsClinicas"),
                              QStringLiteral("SELECT ClinicasID, NomeFantasia FROM Clinicas "
                                             "WHERE EmpresaID = :EmpresaID ORDER BY NomeFantasia COLLATE PTBR"),
                              sessao_.conexao);
    RefreshClinicas();
    RefreshExames();
}

TdmOcupacional::~TdmOcupacional() = default;

void TdmOcupacional::RefreshExames() { AbreDataSetEmpresa(cdsE, sessao_.EmpresaID); }

void TdmOcupacional::RefreshClinicas() { AbreDataSetEmpresa(cdsClinicas, sessao_.EmpresaID); }

QString TdmOcupacional::calcValidade(const QDate& DataRealizado, int DiasValidade, const QDateTime& agora) {
    // The date is tested before the validity, so an undated exam gives "-" even when DiasValidade
    // is 0.
    if (!DataRealizado.isValid()) return QStringLiteral("-");
    if (DiasValidade == 0) return QStringLiteral("Sem Validade");
    // The expiry is taken at midnight: an exam done on 10 January with 30 days of validity expires
    // at 00:00 on 9 February.
    const int dias = DiasEntreDatas(agora, QDateTime(DataRealizado.addDays(DiasValidade), QTime(0, 0)));
    if (dias >= 1) return QStringLiteral("Em dia");
    if (dias < 0) return QStringLiteral("Vencido");
    return QStringLiteral("Vence Hoje");
}

} // namespace talvane

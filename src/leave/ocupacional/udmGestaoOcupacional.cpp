/*
 * Supplies the read-only lists of employees, exams, date changes, clinics and exam types, and
 * plain functions that return choices and the exam to be extended. The constructor keeps the two
 * filterable statements with their marker still in place; abreColaboradores and abreExames put a
 * fragment there on each call, so filters replace one another instead of piling up. The expiry
 * expression comes from the session's dialect, which keeps date arithmetic in the form its
 * database expects. Clinics and types need only the session, while exams and history need the id
 * of a chosen row.
 */
#include "leave/ocupacional/udmGestaoOcupacional.h"

#include "core/data/clientdataset.h"
#include "core/data/dialect.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "leave/conjuntos.h"
#include "leave/ocupacional/consultasOcupacional.h"
#include "leave/ocupacional/udmOcupacional.h"

#include <QDate>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

static ClientDataSet* listaGestaoOcupacional(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql) {
    auto* ds = leave::conjunto(dono, sessao, nome, sql);
    ds->setReadOnly(true);
    ds->setFilterCaseInsensitive(true);
    return ds;
}

// Which parameters exist depends on the filter in use, so a value is set only if the current
// statement has that name. The command text must therefore be assigned before this is called.
static void defineParamGestao(ClientDataSet* ds, const QString& nome, const QVariant& v) {
    if (ds->params().has(nome)) ds->setParam(nome, v);
}

// Any value outside the two cases gives an empty fragment, which comFiltro takes as no filter. The
// expression passed in must use the aliases of the filter's own tables.
QString TdmGestaoOcupacional::fragmentoColaborador(int filtro, const QString& expiraEm) {
    switch (filtro) {
    case ComVencido: return leave::consultas::filtroColaboradorVencido(expiraEm);
    case AVencer45: return leave::consultas::filtroColaboradorAVencer45(expiraEm);
    default: return QString();
    }
}

QString TdmGestaoOcupacional::fragmentoExames(int filtro, const QString& expiraEm) {
    switch (filtro) {
    case ExamesVencidos:
        return leave::consultas::filtroExamesVencidos().arg(expiraEm);
    case ExamesNaoVencidos:
        return leave::consultas::filtroExamesNaoVencidos().arg(expiraEm);
    default: return QString();
    }
}

TdmGestaoOcupacional::TdmGestaoOcupacional(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmGestaoOcupacional"));
    // The expiry expression of the exam counts is fixed here with the aliases e and m; only the
    // filter marker is left for later.
    const data::Dialect& d = leave::dialeto(sessao_);
    // The employee list with both counts in one statement.
    sqlColaborador_ = leave::consultas::colaboradoresComExames()
                          .arg(d.addDays(QStringLiteral("e.DataRealizado"), QStringLiteral("m.DiasValidade")));
    sqlExames_ = leave::consultas::examesDoColaborador();
    // Still the unfiltered text at this point; abreColaboradores sets the final one before it
    // opens the list.
    cdsColaborador = listaGestaoOcupacional(this, sessao_, QStringLiteral("cdsColaborador"), sqlColaborador_);
    cdsExam = listaGestaoOcupacional(this, sessao_, QStringLiteral("cdsExam"), sqlExames_);
    cdsExam->addCalculatedField(QStringLiteral("calcValidade"), FieldType::String, 20);
    cdsExam->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcValidade"))
            .setValue(TdmOcupacional::calcValidade(ds.fieldByName(QStringLiteral("DataRealizado")).asDate(),
                                                   ds.fieldByName(QStringLiteral("DiasValidade")).asInteger()));
    });
    cdsMOE = listaGestaoOcupacional(this, sessao_, QStringLiteral("cdsMOE"), leave::consultas::historicoDoExame());
    cdsClinicas = listaGestaoOcupacional(this, sessao_, QStringLiteral("cdsClinicas"), leave::consultas::clinicasPorNome());
    cdsTipos = listaGestaoOcupacional(this, sessao_, QStringLiteral("cdsTipos"), leave::consultas::tiposDeExame());
}

void TdmGestaoOcupacional::abreListas() {
    cdsTipos->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsTipos->open();
    cdsClinicas->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsClinicas->open();
}

void TdmGestaoOcupacional::abreColaboradores(int filtro) {
    const data::Dialect& d = leave::dialeto(sessao_);
    // Remembered before the close so the cursor can return to the same person after the reload; 0
    // means there was no row to go back to.
    const int atual = cdsColaborador->active() && !cdsColaborador->isEmpty()
                          ? cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger()
                          : 0;
    // The employee filter has its own aliases, ef and mf, distinct from the e and m of the counts
    // in the surrounding statement.
    const QString exp = d.addDays(QStringLiteral("ef.DataRealizado"), QStringLiteral("mf.DiasValidade"));
    const QString sql = leave::consultas::comFiltro(sqlColaborador_, fragmentoColaborador(filtro, exp));
    cdsColaborador->close();
    cdsColaborador->setCommandText(sql);
    // One reading of the clock serves both limits, so they stay 45 days apart even if midnight
    // passes meanwhile. On 1 March the upper limit is 15 April.
    const QDate hoje = QDate::currentDate();
    defineParamGestao(cdsColaborador, QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    defineParamGestao(cdsColaborador, QStringLiteral("Hoje"), hoje);
    defineParamGestao(cdsColaborador, QStringLiteral("Hoje45"), hoje.addDays(45));
    cdsColaborador->open();
    if (atual > 0) cdsColaborador->locate(QStringLiteral("ColaboradorID"), atual);
}

void TdmGestaoOcupacional::abreExames(int filtro, int ColaboradorID) {
    const data::Dialect& d = leave::dialeto(sessao_);
    // Unlike the employee filter, this one applies to the statement's own tables, hence the
    // aliases e and m.
    const QString sql = leave::consultas::comFiltro(
        sqlExames_, fragmentoExames(filtro, d.addDays(QStringLiteral("e.DataRealizado"), QStringLiteral("m.DiasValidade"))));
    cdsExam->close();
    cdsExam->setCommandText(sql);
    defineParamGestao(cdsExam, QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    defineParamGestao(cdsExam, QStringLiteral("ColaboradorID"), ColaboradorID);
    defineParamGestao(cdsExam, QStringLiteral("Hoje"), QDate::currentDate());
    cdsExam->open();
}

void TdmGestaoOcupacional::abreHistorico(qint64 ExamID) {
    cdsMOE->close();
    cdsMOE->setParam(QStringLiteral("ExamID"), ExamID);
    cdsMOE->open();
}

} // namespace talvane

namespace talvane::leave::ocupacional {

// Columns are read by position: the id, the text and, only with comMudaCargo, the
// change-of-position flag. Without it the third column is not touched, so statements that return
// two columns work as well.
static QList<Opcao> opcoes(const Sessao& sessao, const QString& sql, const QVariantMap& valores, bool comMudaCargo = false) {
    QList<Opcao> lista;
    data::SqlQuery q = leave::consulta(sessao, sql, valores);
    for (; !q.eof(); q.next()) lista.append({q.value(0), q.value(1).toString(), comMudaCargo && q.value(2).toBool()});
    return lista;
}

QList<Opcao> clinicas(const Sessao& sessao) {
    return opcoes(sessao, leave::consultas::clinicasPorNome(), {{QStringLiteral("EmpresaID"), sessao.EmpresaID}});
}

QList<Opcao> cargos(const Sessao& sessao) {
    return opcoes(sessao, leave::consultas::cargosDaEmpresa(), {{QStringLiteral("EmpresaID"), sessao.EmpresaID}});
}

// The title to leave out is bound from the same constant insereExame uses to find the periodic
// type.
QList<Opcao> tiposSemPeriodico(const Sessao& sessao) {
    return opcoes(sessao, leave::consultas::tiposDeExameSemPeriodico(),
                  {{QStringLiteral("EmpresaID"), sessao.EmpresaID}, {QStringLiteral("Periodico"), kExamePeriodico}}, true);
}

QVariant cargoDoColaborador(const Sessao& sessao, int ColaboradorID) {
    return leave::escalar(sessao, leave::consultas::cargoDoColaborador(), {{QStringLiteral("ID"), ColaboradorID}});
}

ExameAProrrogar exameAProrrogar(const Sessao& sessao, qint64 ExamID) {
    ExameAProrrogar e;
    data::SqlQuery q = leave::consulta(sessao, leave::consultas::exameParaProrrogar(), {{QStringLiteral("ID"), ExamID}});
    // achado is set only after a row is found, so callers must test it before using the other
    // fields.
    if (q.eof()) return e;
    e.achado = true;
    e.Titulo = q.value(QStringLiteral("Titulo")).toString();
    e.DataRealizado = q.value(QStringLiteral("DataRealizado")).toDate();
    e.DiasValidade = q.value(QStringLiteral("DiasValidade")).toInt();
    // Clinic and position are handed on as read, while a null CRM or doctor becomes an empty text.
    e.ClinicasID = q.value(QStringLiteral("ClinicasID"));
    e.CRM = q.value(QStringLiteral("CRM")).toString();
    e.NomeMedico = q.value(QStringLiteral("NomeMedico")).toString();
    e.MudaCargo = q.value(QStringLiteral("MudaCargo")).toBool();
    e.CargoAtual = q.value(QStringLiteral("CargoAtual"));
    return e;
}

} // namespace talvane::leave::ocupacional

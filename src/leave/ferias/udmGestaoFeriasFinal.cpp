/*
 * Supplies the vacation management view: teams, a team's active employees, and one employee's
 * periods and bookings. Rows come from queries, but the counts and balances beside them are
 * calculated fields filled from the lists TdmFerias holds in memory. They therefore follow a
 * changed booking only once that module has read its lists again. abreEquipes has to run before
 * abreColaboradores, which builds the team texts from the members it loaded.
 */
#include "leave/ferias/udmGestaoFeriasFinal.h"

#include "core/data/clientdataset.h"
#include "core/data/dialect.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/ferias/udmFerias.h"

#include <QScopeGuard>
#include <functional>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

// One moment for every row of a load: the rules compare with the same "now"
// and the clock is read once.
struct MomentoFixoGestao {
    TdmFerias& f;
    std::function<QDateTime()> antes;
    // Copies the module's clock before replacing it, and calls that copy, so agora must already be
    // set: calling an empty std::function throws.
    explicit MomentoFixoGestao(TdmFerias& ferias) : f(ferias), antes(ferias.agora) {
        const QDateTime agora = antes();
        // The moment is captured by value because the function outlives this constructor's local
        // variable.
        f.agora = [agora] { return agora; };
    }
    // Puts the clock back even when the open throws; otherwise the shared module would go on
    // answering with a frozen time.
    ~MomentoFixoGestao() { f.agora = antes; }
};

} // namespace

// Lists the teams led first, then those the person belongs to. Someone who leads Norte and is a
// member of Norte and Sul gets "Líder da Norte, Norte e Sul".
QString TdmGestaoFeriasFinal::textoEquipes(const QList<Membro>& membros, int ColaboradorID) {
    QStringList partes;
    // The list has a row per member, so a led team comes up once for each of its members; this
    // keeps it from being named repeatedly.
    QList<int> lideradas;
    for (const Membro& m : membros)
        if (m.Lider == ColaboradorID && !lideradas.contains(m.EquipeID)) {
            lideradas << m.EquipeID;
            partes << QStringLiteral("Líder da ") + m.Nome;
        }
    for (const Membro& m : membros)
        if (m.ColaboradorID == ColaboradorID) partes << m.Nome;
    if (partes.isEmpty()) return QStringLiteral("Sem Equipe");
    // A single part returns here, as taking the last one below would leave nothing before " e ".
    if (partes.size() == 1) return partes.front();
    const QString ultimo = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

// Only sets up the datasets and their calculated columns; the open methods below read them.
TdmGestaoFeriasFinal::TdmGestaoFeriasFinal(Sessao& sessao, TdmFerias& ferias, QObject* parent)
    : QObject(parent), sessao_(sessao), ferias_(ferias) {
    setObjectName(QStringLiteral("dmGestaoFeriasFinal"));
    const data::Dialect& d = leave::dialeto(sessao_);
    cdsColaborador = leave::conjunto(this, sessao_, QStringLiteral("cdsColaborador"), leave::consultas::colaboradoresAtivosDaEquipe());
    cdsColaborador->setReadOnly(true);
    cdsColaborador->setFilterCaseInsensitive(true);
    // Every count comes from the vacation module's lookups, none from a query per row.
    for (const char* n : {"Ferias", "calcFeriasVencidas", "calcFeriasAVencer", "calcJaGozado", "calcProgramada", "icalcFeriasVencidas",
                          "icalcFeriasAVencer", "icalcJaGozado"})
        cdsColaborador->addCalculatedField(QString::fromLatin1(n), FieldType::Integer);
    // The sizes of this text and of icalcEquipe match the left(100) and left(300) cuts in
    // calculaColaborador; change them together.
    cdsColaborador->addCalculatedField(QStringLiteral("calcProgramadas"), FieldType::String, 100);
    cdsColaborador->addCalculatedField(QStringLiteral("calc2FeriasVencida"), FieldType::Boolean);
    cdsColaborador->addCalculatedField(QStringLiteral("icalcEquipe"), FieldType::String, 300);
    cdsColaborador->onCalcFields.liga(this, [this](ClientDataSet& ds) { calculaColaborador(ds); });

    cdsCF = leave::conjunto(this, sessao_, QStringLiteral("cdsCFColaborador"), leave::consultas::periodosDoColaborador(d));
    cdsCF->setReadOnly(true);
    cdsCF->addCalculatedField(QStringLiteral("calcDataLimite"), FieldType::Date);
    cdsCF->addCalculatedField(QStringLiteral("calcPeriodoAquisitivo"), FieldType::String, 60);
    cdsCF->addCalculatedField(QStringLiteral("calcFeriasInt"), FieldType::Integer);
    cdsCF->addCalculatedField(QStringLiteral("calcSaldoFerias"), FieldType::String, 20);
    cdsCF->addCalculatedField(QStringLiteral("calcTotalDiasGozadosInt"), FieldType::Integer);
    cdsCF->addCalculatedField(QStringLiteral("calcTotalDiasGozados"), FieldType::String, 20);
    cdsCF->addCalculatedField(QStringLiteral("calcEstaVencida"), FieldType::Boolean);
    cdsCF->onCalcFields.liga(this, [this](ClientDataSet& ds) { calculaPeriodo(ds); });

    cdsCFG = leave::conjunto(this, sessao_, QStringLiteral("cdsCFGColaborador"), leave::consultas::gozosDoColaborador());
    // Names the table that the deletion in excluiGozoAtual is applied to.
    cdsCFG->setUpdateTable(QStringLiteral("ColaboradorFeriasGozo"));

    cdsEquipe = leave::conjunto(this, sessao_, QStringLiteral("cdsEquipe"), leave::consultas::equipesComMembros());
}

void TdmGestaoFeriasFinal::abreEquipes() {
    AbreDataSetEmpresa(cdsEquipe, sessao_.EmpresaID);
    membros_.clear();
    data::SqlQuery q =
        leave::consulta(sessao_, leave::consultas::membrosDasEquipes(), {{QStringLiteral("EmpresaID"), sessao_.EmpresaID}});
    // Columns are taken by position, so the order in membrosDasEquipes has to match the fields of
    // Membro.
    for (; !q.eof(); q.next())
        membros_.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
}

void TdmGestaoFeriasFinal::abreColaboradores(int EquipeID) {
    // Each employee's teams text, built once per load.
    equipes_.clear();
    // Leaders are added as well as members, since a leader need not have a member row. The
    // contains tests avoid building the same text twice.
    for (const Membro& m : membros_) {
        if (!equipes_.contains(m.ColaboradorID)) equipes_.insert(m.ColaboradorID, textoEquipes(membros_, m.ColaboradorID));
        if (m.Lider > 0 && !equipes_.contains(m.Lider)) equipes_.insert(m.Lider, textoEquipes(membros_, m.Lider));
    }
    cdsColaborador->close();
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaborador->setParam(QStringLiteral("EquipeID"), EquipeID);
    // Declared before the open so that rows calculated during it share one moment.
    MomentoFixoGestao m(ferias_);
    cdsColaborador->open();
}

// Reuses the company and team last set by abreColaboradores, and its team texts. A change of team
// membership shows only after abreEquipes and abreColaboradores run again.
void TdmGestaoFeriasFinal::reabreColaboradores() {
    MomentoFixoGestao m(ferias_);
    if (cdsColaborador->active()) cdsColaborador->close();
    cdsColaborador->open();
}

void TdmGestaoFeriasFinal::abrePeriodos(int ColaboradorID) {
    // Remembers the current period so that reading the same employee again returns to it; 0 means
    // there was none.
    const int atual = cdsCF->active() && !cdsCF->isEmpty() ? cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger() : 0;
    cdsCF->close();
    cdsCF->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsCF->open();
    if (atual > 0) cdsCF->locate(QStringLiteral("ColaboradorFeriasID"), atual);
}

// Loads the bookings of all the employee's periods, not those of one period.
void TdmGestaoFeriasFinal::abreGozos(int ColaboradorID) {
    cdsCFG->close();
    cdsCFG->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsCFG->open();
}

// Needs a current booking. The row is first removed from the list in memory, then the deletion is
// sent with no errors tolerated. If that throws, cancelUpdates drops every pending change of
// cdsCFG, not just this one.
void TdmGestaoFeriasFinal::excluiGozoAtual() {
    cdsCFG->remove();
    // A delete the database refused leaves the booking on the list.
    auto desfaz = qScopeGuard([this] { cdsCFG->cancelUpdates(); });
    cdsCFG->applyUpdatesOrAbort(0);
    desfaz.dismiss();
}

// Runs for each row being calculated, so it should stay with lookups in memory and start no query.
void TdmGestaoFeriasFinal::calculaColaborador(ClientDataSet& ds) {
    const int id = ds.fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    const int vencidas = ferias_.retornaQtdFeriasVencidas(id);
    const int aVencer = ferias_.retornaQtdFeriasAVencer(id);
    const int gozadas = ferias_.retornaQtdFeriasGozadas(id);
    ds.fieldByName(QStringLiteral("Ferias")).setValue(ferias_.retornaQtdPeriodos(id));
    ds.fieldByName(QStringLiteral("calcFeriasVencidas")).setValue(vencidas);
    ds.fieldByName(QStringLiteral("calcFeriasAVencer")).setValue(aVencer);
    ds.fieldByName(QStringLiteral("calcJaGozado")).setValue(gozadas);
    ds.fieldByName(QStringLiteral("calcProgramada")).setValue(ferias_.retornaQtdFeriasProgramadas(id));
    ds.fieldByName(QStringLiteral("calcProgramadas")).setValue(ferias_.retornaDatasProgramadas(id).left(100));
    // Two past-due periods set the flag at once. With fewer, the date from
    // retornaUltimaFeriasAVencer decides: 20 days ahead sets it, 60 days ahead does not, and an
    // invalid date leaves it false.
    bool segunda = vencidas >= 2;
    if (!segunda) {
        const QDate ultima = ferias_.retornaUltimaFeriasAVencer(id);
        segunda = ultima.isValid() && DiasEntreDatas(ferias_.agora(), QDateTime(ultima, QTime(0, 0))) <= 30;
    }
    ds.fieldByName(QStringLiteral("calc2FeriasVencida")).setValue(segunda);
    // Employees with no entry in equipes_ neither belong to a team nor lead one among the loaded
    // members.
    ds.fieldByName(QStringLiteral("icalcEquipe")).setValue(equipes_.value(id, QStringLiteral("Sem Equipe")).left(300));
    // These repeat the calc columns from the same local values, so the two sets cannot differ.
    ds.fieldByName(QStringLiteral("icalcFeriasVencidas")).setValue(vencidas);
    ds.fieldByName(QStringLiteral("icalcFeriasAVencer")).setValue(aVencer);
    ds.fieldByName(QStringLiteral("icalcJaGozado")).setValue(gozadas);
}

// The dates come from the row itself, but the balance and the days used come from ferias_ by key.
// A period that module has not read yet shows "30 Dia(s)" left and "Nenhum" used.
void TdmGestaoFeriasFinal::calculaPeriodo(ClientDataSet& ds) {
    const int id = ds.fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger();
    ds.fieldByName(QStringLiteral("calcDataLimite"))
        .setValue(TdmFerias::retornaDataLimite(ds.fieldByName(QStringLiteral("PeriodoAquisitivoFim")).asDate()));
    ds.fieldByName(QStringLiteral("calcPeriodoAquisitivo"))
        .setValue(TdmFerias::formataPeriodoAquisitivo(ds.fieldByName(QStringLiteral("PeriodoAquisitivoInicio")).asDate(),
                                                      ds.fieldByName(QStringLiteral("PeriodoAquisitivoFim")).asDate()));
    const int saldo = ferias_.retornaSaldoFeriasInteiro(id);
    ds.fieldByName(QStringLiteral("calcFeriasInt")).setValue(saldo);
    // A balance of zero or below reads "Nenhum", while 12 reads "12 Dia(s)"; calcFeriasInt keeps
    // the raw number.
    ds.fieldByName(QStringLiteral("calcSaldoFerias"))
        .setValue(saldo < 1 ? QStringLiteral("Nenhum") : QString::number(saldo) + QStringLiteral(" Dia(s)"));
    const int gozados = ferias_.retornaDiasGozados(id);
    // Can be -1 for a booking not yet begun, so this column is not a plain day count to add up.
    ds.fieldByName(QStringLiteral("calcTotalDiasGozadosInt")).setValue(gozados);
    ds.fieldByName(QStringLiteral("calcTotalDiasGozados")).setValue(TdmFerias::textoDiasGozados(gozados));
    ds.fieldByName(QStringLiteral("calcEstaVencida")).setValue(ferias_.verificaFeriasEstaVencida(id));
}

} // namespace talvane

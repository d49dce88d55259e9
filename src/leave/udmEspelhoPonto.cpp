/*
 * Computes an employee's time-clock mirror: totals per month and one line per day.
 * abreColaboradores reads the company's tolerance and lists the employees; abreDetalhe then loads
 * the current employee's punches and weekly hours and fills cdsMeses; montaDias fills cdsDias for
 * the current month. Both go through calculaMes, which works on the punches held in pontos_
 * without querying again. dias_ and jornadas_ run parallel to the rows of cdsDias, so they are
 * cleared and rebuilt together with it.
 */
#include "udmEspelhoPonto.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_date.h"

#include <algorithm>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

namespace {

// Turns a time value into minutes since midnight, dropping seconds: 01:10 gives 70. Null and
// unreadable values give 0, so a caller that must tell "none" from zero has to test for null
// first.
int minutosDe(const QVariant& v) {
    if (v.isNull()) return 0;
    const QTime t = coerceToFieldType(v, FieldType::Time).toTime();
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

// No value leaves the cell null, while a value of zero is written as a time; the two stay
// distinguishable on screen.
void poeMinutos(Field& f, const std::optional<int>& m) { f.setValue(m ? QVariant(textoHoras(*m)) : QVariant()); }

} // namespace

TdmEspelhoPonto::TdmEspelhoPonto(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    cdsColaborador = new ClientDataSet(this, QStringLiteral("cdsColaborador"));
    cdsColaborador->setConnection(sessao.conexao);
    // Only employees with a clock code are listed. The left join keeps those without a position,
    // whose Cargo is then null.
    cdsColaborador->setCommandText(QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, c.CodigoPonto, t.Titulo AS Cargo FROM Colaborador c "
        "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
        "WHERE c.EmpresaID = :EmpresaID AND c.CodigoPonto IS NOT NULL AND c.CodigoPonto <> '' ORDER BY c.Nome"));
    cdsColaborador->setReadOnly(true);

    cdsMeses = new ClientDataSet(this, QStringLiteral("cdsMeses"));
    // Mes and Ano are stored as numbers next to the display text because inicioMesAtual rebuilds
    // the month's first day from them.
    cdsMeses->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsMeses->addField(QStringLiteral("Mes"), FieldType::Integer);
    cdsMeses->addField(QStringLiteral("Ano"), FieldType::Integer);
    cdsMeses->addField(QStringLiteral("calcData"), FieldType::String, 30);
    cdsMeses->addField(QStringLiteral("icalcTotalHoras"), FieldType::String, 8);
    cdsMeses->addField(QStringLiteral("icalcHorasExtra"), FieldType::String, 8);
    cdsMeses->addField(QStringLiteral("icalcHorasFalta"), FieldType::String, 8);
    cdsMeses->addField(QStringLiteral("icalcBancoHoras"), FieldType::String, 10);
    cdsMeses->createDataSet();

    cdsDias = new ClientDataSet(this, QStringLiteral("cdsDias"));
    for (const char* n : {"calcDia", "calcSemana", "calcEntrada1", "calcSaida1", "calcEntrada2", "calcSaida2",
                          "calcHorasTrabalhadas", "calcHorasRefeicao", "HorasExtras", "HorasFalta"})
        cdsDias->addField(QString::fromLatin1(n), FieldType::String, 25);
    cdsDias->createDataSet();
}

// Call this before abreDetalhe, which works on the current row of the list opened here.
void TdmEspelhoPonto::abreColaboradores() {
    SqlConnection& c = *sessao_.conexao;
    const QVariant limite = c.scalar(QStringLiteral("SELECT LimiteHorasExtraFalta FROM Empresa WHERE EmpresaID = :EmpresaID"),
                                     {{QStringLiteral("EmpresaID"), sessao_.EmpresaID}});
    // A company without a limit is kept as nullopt and not as 0, since a limit of 00:00 is a real
    // setting.
    limite_ = limite.isNull() || !limite.isValid() ? std::nullopt : std::optional<int>(minutosDe(limite));
    cdsColaborador->close();
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaborador->open();
}

void TdmEspelhoPonto::leHorario() { horario_ = leave::leHorarioSemanal(*sessao_.conexao, colaborador_); }

// Rebuilds the month list for the current employee. Everything derived from the previous one is
// emptied before the early return, so an empty list shows no leftovers. The day lines stay empty
// until montaDias runs.
void TdmEspelhoPonto::abreDetalhe() {
    cdsMeses->close();
    cdsMeses->createDataSet();
    cdsDias->close();
    cdsDias->createDataSet();
    dias_.clear();
    jornadas_.clear();
    pontos_.clear();
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    // Must be set before leHorario, which reads the weekly hours of this employee.
    colaborador_ = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    pontos_ = fn_RetornaConteudoMapeamento(*sessao_.conexao, sessao_.EmpresaID, colaborador_);
    leHorario();
    // The months holding punches, oldest first.
    std::vector<QDate> meses;
    for (const PontoMapeado& p : pontos_) {
        const QDate m(p.Data.year(), p.Data.month(), 1);
        // Comparing with the last month alone collapses runs of punches, so the vector stays
        // small; the sort and unique below remove repeats that were not adjacent. Punches on
        // 30/01, 31/01 and 02/02 give two months.
        if (meses.empty() || meses.back() != m) meses.push_back(m);
    }
    std::sort(meses.begin(), meses.end());
    meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
    cdsMeses->disableControls();
    for (const QDate& m : meses) {
        cdsMeses->append();
        cdsMeses->fieldByName(QStringLiteral("ColaboradorID")).setValue(colaborador_);
        cdsMeses->fieldByName(QStringLiteral("Mes")).setValue(m.month());
        cdsMeses->fieldByName(QStringLiteral("Ano")).setValue(m.year());
        cdsMeses->fieldByName(QStringLiteral("calcData")).setValue(QStringLiteral("%1 - %2").arg(NomeMes(m.month())).arg(m.year()));
        cdsMeses->post();
        // escreveTotais edits the current row, which is the one just posted, so it has to run
        // before the next append. The day schedules are not needed here, hence the null pointer.
        escreveTotais(calculaMes(m, nullptr));
    }
    cdsMeses->first();
    cdsMeses->enableControls();
}

// Reloads punches and weekly hours without touching the datasets. Calling montaDias afterwards
// brings the current month's days and totals up to date; other months keep their totals until
// abreDetalhe.
void TdmEspelhoPonto::relePontos() {
    if (colaborador_ <= 0) return;
    pontos_ = fn_RetornaConteudoMapeamento(*sessao_.conexao, sessao_.EmpresaID, colaborador_);
    leHorario();
}

// Returns a null date when no month is listed, which callers test with isValid().
QDate TdmEspelhoPonto::inicioMesAtual() const {
    if (!cdsMeses->active() || cdsMeses->isEmpty()) return {};
    return QDate(cdsMeses->fieldByName(QStringLiteral("Ano")).asInteger(), cdsMeses->fieldByName(QStringLiteral("Mes")).asInteger(), 1);
}

// Calculates each day from inicio up to, but not including, the first of the next month:
// 01/02/2024 gives 29 entries. Days without punches get an entry too, so index i is always day i +
// 1. Schedules are appended to jornadas without clearing it, so the caller passes an empty vector.
std::vector<DiaPonto> TdmEspelhoPonto::calculaMes(const QDate& inicio, std::vector<JornadaDia>* jornadas) const {
    std::vector<DiaPonto> dias;
    const QDate fim = inicio.addMonths(1);
    // The binary search needs pontos_ in date order, and so does the loop below, where the
    // iterator only moves forward and hands each punch to its own day.
    auto it = std::lower_bound(pontos_.begin(), pontos_.end(), inicio,
                               [](const PontoMapeado& p, const QDate& d) { return p.Data < d; });
    std::vector<Batida> batidas;
    for (QDate d = inicio; d < fim; d = d.addDays(1)) {
        batidas.clear();
        // An empty Titulo marks a clock time, converted to minutes (08:15 gives 495); otherwise
        // the punch is a reason and carries its action.
        for (; it != pontos_.end() && it->Data == d; ++it)
            batidas.push_back(it->Titulo.isEmpty() ? Batida{it->Horario.hour() * 60 + it->Horario.minute(), {}, {}}
                                                   : Batida::deMotivo(it->Titulo, it->Acao));
        const JornadaDia j = horario_.jornada(d);
        dias.push_back(calculaDiaPonto(batidas, j, tolerancia()));
        if (jornadas) jornadas->push_back(j);
    }
    return dias;
}

// Adds up the days and writes the sums to the current row of cdsMeses, so the cursor must already
// be on the month that dias belongs to.
void TdmEspelhoPonto::escreveTotais(const std::vector<DiaPonto>& dias) {
    TotaisMes t;
    for (const DiaPonto& d : dias) t.soma(d);
    cdsMeses->edit();
    cdsMeses->fieldByName(QStringLiteral("icalcTotalHoras")).setValue(textoHoras(t.trabalhadas));
    cdsMeses->fieldByName(QStringLiteral("icalcHorasExtra")).setValue(textoHoras(t.extras));
    cdsMeses->fieldByName(QStringLiteral("icalcHorasFalta")).setValue(textoHoras(t.falta));
    cdsMeses->fieldByName(QStringLiteral("icalcBancoHoras")).setValue(textoBanco(t.banco()));
    cdsMeses->post();
}

// Rebuilds the day lines of the month under the cursor. With no month listed, all three containers
// are left empty.
void TdmEspelhoPonto::montaDias() {
    cdsDias->close();
    cdsDias->createDataSet();
    dias_.clear();
    jornadas_.clear();
    const QDate inicio = inicioMesAtual();
    if (!inicio.isValid()) return;
    dias_ = calculaMes(inicio, &jornadas_);
    cdsDias->disableControls();
    static const char* const celulas[4] = {"calcEntrada1", "calcSaida1", "calcEntrada2", "calcSaida2"};
    for (int i = 0; i < int(dias_.size()); ++i) {
        const DiaPonto& d = dias_[size_t(i)];
        const QDate data = inicio.addDays(i);
        cdsDias->append();
        cdsDias->fieldByName(QStringLiteral("calcDia")).setValue(data.toString(QStringLiteral("dd/MM")));
        cdsDias->fieldByName(QStringLiteral("calcSemana")).setValue(NomeDiaSemana(data));
        for (int s = 0; s < 4; ++s) cdsDias->fieldByName(QString::fromLatin1(celulas[s])).setValue(d.celulas[s]);
        // Punches out of order give no usable durations: the worked hours show "--:--" and the
        // other three time columns stay unset.
        if (d.foraDeOrdem) {
            cdsDias->fieldByName(QStringLiteral("calcHorasTrabalhadas")).setValue(QStringLiteral("--:--"));
        } else {
            poeMinutos(cdsDias->fieldByName(QStringLiteral("calcHorasTrabalhadas")), d.trabalhadas);
            poeMinutos(cdsDias->fieldByName(QStringLiteral("calcHorasRefeicao")), d.refeicao);
            poeMinutos(cdsDias->fieldByName(QStringLiteral("HorasExtras")), d.extras);
            poeMinutos(cdsDias->fieldByName(QStringLiteral("HorasFalta")), d.falta);
        }
        cdsDias->post();
    }
    cdsDias->first();
    cdsDias->enableControls();
    // Writes the month's totals again from these same days, so that they agree after relePontos
    // has changed the punches.
    escreveTotais(dias_);
}

// Gives the calculated day behind a row of cdsDias, or null outside the range. The pointer goes
// into dias_, so it must not be kept across a call that rebuilds or clears the days.
const DiaPonto* TdmEspelhoPonto::dia(int linha) const {
    return linha >= 0 && linha < int(dias_.size()) ? &dias_[size_t(linha)] : nullptr;
}

const JornadaDia& TdmEspelhoPonto::jornadaDoDia(int linha) const {
    // Static, so the reference returned for a row out of range stays valid after the call.
    static const JornadaDia vazia;
    return linha >= 0 && linha < int(jornadas_.size()) ? jornadas_[size_t(linha)] : vazia;
}

// Reverts the punches of the current month and drops the month from memory. The day lines end up
// empty, and montaDias has to run to show the month that is current afterwards.
void TdmEspelhoPonto::estornaMesAtual() {
    const QDate inicio = inicioMesAtual();
    if (!inicio.isValid()) return;
    // The database goes first: if this throws, the lists in memory are still untouched.
    pc_Estorna_Pontos(*sessao_.conexao, colaborador_, inicio, inicio.addMonths(1));
    pontos_.erase(std::remove_if(pontos_.begin(), pontos_.end(),
                                 [&](const PontoMapeado& p) { return p.Data >= inicio && p.Data < inicio.addMonths(1); }),
                  pontos_.end());
    // Removed after the punches, since the start date was read from this very row.
    cdsMeses->remove();
    cdsDias->close();
    cdsDias->createDataSet();
    dias_.clear();
    jornadas_.clear();
}

} // namespace talvane

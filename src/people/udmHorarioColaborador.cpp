/*
 * Keeps a person's weekly schedule and builds monthly time sheets from the clock punches. The
 * schedule half edits one database row: abreHorario loads it, novoHorario starts it with default
 * hours and salvaHorario writes it. The time sheet half works in memory: CalculaEspelhoMeses loads
 * the punches and the saved schedule and fills one row per month, then MontaEspelhoPonto lists the
 * days of one month from that same data. The two halves hold separate person ids, and
 * CalculaEspelhoMeses has to run before MontaEspelhoPonto and again whenever the person, the
 * punches or the saved schedule change.
 */
#include "people/udmHorarioColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"

#include <QTime>
#include <algorithm>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

namespace {

// Also the field names read from ColaboradorHorario, so adding the missing accents here would
// break the fieldByName lookups.
const char* const kDias[7] = {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};

// A null or unreadable time counts as 0 minutes, so a schedule with blank days still gets a total.
// 08:48 gives 8 * 60 + 48 = 528.
int minutosDe(const QVariant& v) {
    if (v.isNull()) return 0;
    const QTime t = coerceToFieldType(v, FieldType::Time).toTime();
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

// An absent value empties the field, which keeps "nothing to show" apart from a real zero.
void poeMinutos(Field& f, const std::optional<int>& m) { f.setValue(m ? QVariant(textoHoras(*m)) : QVariant()); }

// Pads only below 10, so a total of 100 hours or more keeps its three digits.
QString doisDigitos(int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

} // namespace

TdmHorarioColaborador::TdmHorarioColaborador(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmHorarioColaborador"));
    cdsHorario = CriaDataSet(this, QStringLiteral("cdsHorario"),
                             QStringLiteral("SELECT * FROM ColaboradorHorario WHERE ColaboradorID = :ColaboradorID "
                                            "ORDER BY ColaboradorHorarioID"),
                             sessao_.conexao);
    cdsHorario->setUpdateTable(QStringLiteral("ColaboradorHorario"));
    cdsHorario->setKeyFields(QStringLiteral("ColaboradorHorarioID"));
    cdsHorario->addCalculatedField(QStringLiteral("calcTotalHoras"), FieldType::String, 10);
    cdsHorario->onCalcFields = [](ClientDataSet& ds) {
        int m[7];
        for (int i = 0; i < 7; ++i) m[i] = minutosDe(ds.fieldByName(QString::fromLatin1(kDias[i])).value());
        ds.fieldByName(QStringLiteral("calcTotalHoras")).setValue(totalHoras(m));
    };
    // One row per person: a second one is never started.
    cdsHorario->beforeInsert = [this](ClientDataSet&) {
        // Abort cancels the append, and novoHorario catches it. A row cannot start without a
        // person because onNewRecord copies colaboradorHorario_ into it.
        if (colaboradorHorario_ <= 0 || temHorario()) throw Abort();
        // temHorario knows only what this dataset holds; the count also finds a row that reached
        // the table after the dataset was opened.
        const int n = sessao_.conexao
                          ->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorHorario WHERE ColaboradorID = :c"),
                                   {{QStringLiteral("c"), colaboradorHorario_}})
                          .toInt();
        if (n > 0) throw Abort();
    };
    cdsHorario->onNewRecord = [this](ClientDataSet& ds) {
        auto poe = [&ds](const char* campo, const char* hora) {
            ds.fieldByName(QString::fromLatin1(campo)).setValue(QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm")));
        };
        ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(colaboradorHorario_);
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        poe("Almoco", "01:00");
        poe("Cafe", "00:00");
        poe("Domingo", "00:00");
        // The quick choices decide the default week. diasRapido 1 gives 5 x 08:00 plus 04:00 on
        // Saturday = 44:00; otherwise horasRapido 0 gives 5 x 08:48 = 44:00, and another value
        // gives 5 x 08:00 = 40:00. With Saturday chosen, horasRapido has no effect.
        const bool sabado = diasRapido == 1;
        const char* semana = !sabado && horasRapido == 0 ? "08:48" : "08:00";
        for (const char* d : {"Segunda", "Terca", "Quarta", "Quinta", "Sexta"}) poe(d, semana);
        poe("Sabado", sabado ? "04:00" : "00:00");
    };

    // Memory only: CalculaEspelhoMeses fills one row per month that has punches, and
    // TotalizaEspelhoMes adds the totals as text.
    cdsMeses = new ClientDataSet(this, QStringLiteral("cdsMesesEspelho"));
    cdsMeses->addField(QStringLiteral("Mes"), FieldType::Integer);
    cdsMeses->addField(QStringLiteral("Ano"), FieldType::Integer);
    cdsMeses->addField(QStringLiteral("calcData"), FieldType::String, 25);
    cdsMeses->addField(QStringLiteral("icalcTotalHoras"), FieldType::String, 8);
    cdsMeses->addField(QStringLiteral("icalcHorasExtra"), FieldType::String, 8);
    cdsMeses->addField(QStringLiteral("icalcHorasFalta"), FieldType::String, 8);
    cdsMeses->addField(QStringLiteral("icalcBancoHoras"), FieldType::String, 10);
    cdsMeses->createDataSet();

    // Row i of this dataset matches index i of dias_ and jornadas_, which is how dia and
    // jornadaDoDia find the details behind a row.
    cdsEspelho = new ClientDataSet(this, QStringLiteral("cdsEspelho"));
    cdsEspelho->addField(QStringLiteral("calcDia"), FieldType::String, 5);
    cdsEspelho->addField(QStringLiteral("calcSemana"), FieldType::String, 30);
    for (const char* n : {"calcEntrada1", "calcSaida1", "calcEntrada2", "calcSaida2"})
        cdsEspelho->addField(QString::fromLatin1(n), FieldType::String, 20);
    cdsEspelho->addField(QStringLiteral("calcHorasTrabalhadas"), FieldType::String, 5);
    cdsEspelho->addField(QStringLiteral("calcHorasRefeicao"), FieldType::String, 5);
    cdsEspelho->addField(QStringLiteral("HorasExtras"), FieldType::String, 10);
    cdsEspelho->addField(QStringLiteral("HorasFalta"), FieldType::String, 10);
    cdsEspelho->createDataSet();
}

// ---- schedule --------------------------------------------------------------------------------------

QString TdmHorarioColaborador::totalHoras(const int minutos[7]) {
    // Hours and minutes are summed apart and the minutes carried at the end. Five days of 528
    // minutes give 40 hours and 240 minutes, which becomes "44:00". The hours do not wrap at 24,
    // so the result is a text and not a time value.
    int horas = 0, mins = 0;
    for (int i = 0; i < 7; ++i) {
        horas += minutos[i] / 60;
        mins += minutos[i] % 60;
    }
    horas += mins / 60;
    mins %= 60;
    return doisDigitos(horas) + QLatin1Char(':') + doisDigitos(mins);
}

void TdmHorarioColaborador::abreHorario(int ColaboradorID) {
    // Typed values of the previous person are saved first; a refusal stops here and keeps them.
    salvaHorario();
    // The id changes only after the save has gone through, because the insert handlers read it
    // while a row is being started.
    colaboradorHorario_ = ColaboradorID;
    cdsHorario->close();
    cdsHorario->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsHorario->open();
}

bool TdmHorarioColaborador::temHorario() const {
    // A row still being typed counts as a schedule even before it is posted.
    return cdsHorario->active() && (!cdsHorario->isEmpty() || cdsHorario->isEditing());
}

// Needs abreHorario first and does nothing while the dataset is closed. The new row stays local
// until salvaHorario.
void TdmHorarioColaborador::novoHorario() {
    if (!cdsHorario->active()) return;
    try {
        cdsHorario->append();
    } catch (const Abort&) {
        // The person has a row already: nothing to start.
    }
}

void TdmHorarioColaborador::salvaHorario() {
    if (!cdsHorario->active()) return;
    // The open edit is posted first so that it is among the changes counted and applied on the
    // next line.
    if (cdsHorario->isEditing()) cdsHorario->post();
    if (cdsHorario->changeCount() > 0) cdsHorario->applyUpdates(0);
}

// ---- time mirror -------------------------------------------------------------------------------------

void TdmHorarioColaborador::leHorario() { horario_ = leave::leHorarioSemanal(*sessao_.conexao, colaboradorEspelho_); }

// Returns one entry for each calendar day of the month, with or without punches; a February of 29
// days gives 29. inicio must be the first of a month, and pontos_ must be sorted by date for the
// binary search. When jornadas is given, the day's schedule is appended to it at the same index as
// the result.
std::vector<DiaPonto> TdmHorarioColaborador::calculaMes(const QDate& inicio, std::vector<JornadaDia>* jornadas) const {
    std::vector<DiaPonto> dias;
    const QDate fim = inicio.addMonths(1);
    auto it = std::lower_bound(pontos_.begin(), pontos_.end(), inicio,
                               [](const PontoMapeado& p, const QDate& d) { return p.Data < d; });
    std::vector<Batida> batidas;
    for (QDate d = inicio; d < fim; d = d.addDays(1)) {
        batidas.clear();
        // The iterator is shared by all days and moves forward only, so the month's punches are
        // read in a single pass. An entry with a Titulo goes in as a reason instead of a clock
        // time.
        for (; it != pontos_.end() && it->Data == d; ++it)
            batidas.push_back(it->Titulo.isEmpty() ? Batida::hora(it->Horario.hour(), it->Horario.minute())
                                                   : Batida::deMotivo(it->Titulo, it->Acao));
        const JornadaDia j = horario_.jornada(d);
        dias.push_back(calculaDiaPonto(batidas, j, kTolerancia));
        if (jornadas) jornadas->push_back(j);
    }
    return dias;
}

// Writes into whatever row of cdsMeses is current, so the caller must already stand on the month
// that dias belongs to.
void TdmHorarioColaborador::TotalizaEspelhoMes(const std::vector<DiaPonto>& dias) {
    TotaisMes t;
    for (const DiaPonto& d : dias) t.soma(d);
    cdsMeses->edit();
    cdsMeses->fieldByName(QStringLiteral("icalcTotalHoras")).setValue(textoHoras(t.trabalhadas));
    cdsMeses->fieldByName(QStringLiteral("icalcHorasExtra")).setValue(textoHoras(t.extras));
    cdsMeses->fieldByName(QStringLiteral("icalcHorasFalta")).setValue(textoHoras(t.falta));
    cdsMeses->fieldByName(QStringLiteral("icalcBancoHoras")).setValue(textoBanco(t.banco()));
    cdsMeses->post();
}

void TdmHorarioColaborador::CalculaEspelhoMeses(int ColaboradorID) {
    colaboradorEspelho_ = ColaboradorID;
    // Closing and recreating empties both datasets. This happens before the id check, so an id of
    // 0 or less leaves everything blank instead of showing the previous person.
    cdsMeses->close();
    cdsMeses->createDataSet();
    cdsEspelho->close();
    cdsEspelho->createDataSet();
    dias_.clear();
    jornadas_.clear();
    pontos_.clear();
    if (ColaboradorID <= 0) return;
    // The person's punches by date in the clock's order, and the schedule as saved now.
    pontos_ = fn_RetornaConteudoMapeamento(*sessao_.conexao, sessao_.EmpresaID, ColaboradorID);
    leHorario();
    std::vector<QDate> meses;
    // Only months with at least one punch are listed. The comparison with back() drops neighbours
    // of the same month early; the sort and unique below guarantee order and uniqueness.
    for (const PontoMapeado& p : pontos_) {
        const QDate m(p.Data.year(), p.Data.month(), 1);
        if (meses.empty() || meses.back() != m) meses.push_back(m);
    }
    std::sort(meses.begin(), meses.end());
    meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
    cdsMeses->disableControls();
    for (const QDate& m : meses) {
        cdsMeses->append();
        cdsMeses->fieldByName(QStringLiteral("Mes")).setValue(m.month());
        cdsMeses->fieldByName(QStringLiteral("Ano")).setValue(m.year());
        cdsMeses->fieldByName(QStringLiteral("calcData")).setValue(NomeMes(m.month()) + QStringLiteral(" - ") + QString::number(m.year()));
        cdsMeses->post();
        // The row just posted is still the current one, which is the row TotalizaEspelhoMes edits.
        TotalizaEspelhoMes(calculaMes(m, nullptr));
    }
    cdsMeses->first();
    cdsMeses->enableControls();
}

QDate TdmHorarioColaborador::inicioMesAtual() const {
    // Without a current month the result is an invalid date, which MontaEspelhoPonto accepts and
    // answers with an empty sheet.
    if (!cdsMeses->active() || cdsMeses->isEmpty()) return {};
    return QDate(cdsMeses->fieldByName(QStringLiteral("Ano")).asInteger(), cdsMeses->fieldByName(QStringLiteral("Mes")).asInteger(), 1);
}

// Uses the punches and schedule already in memory and does not query the database again.
void TdmHorarioColaborador::MontaEspelhoPonto(const QDate& inicio) {
    cdsEspelho->close();
    cdsEspelho->createDataSet();
    dias_.clear();
    jornadas_.clear();
    if (!inicio.isValid()) return;
    dias_ = calculaMes(inicio, &jornadas_);
    cdsEspelho->disableControls();
    static const char* const celulas[4] = {"calcEntrada1", "calcSaida1", "calcEntrada2", "calcSaida2"};
    for (int i = 0; i < int(dias_.size()); ++i) {
        const DiaPonto& d = dias_[size_t(i)];
        const QDate data = inicio.addDays(i);
        cdsEspelho->append();
        cdsEspelho->fieldByName(QStringLiteral("calcDia")).setValue(data.toString(QStringLiteral("dd/MM")));
        cdsEspelho->fieldByName(QStringLiteral("calcSemana")).setValue(NomeDiaSemana(data));
        for (int s = 0; s < 4; ++s) cdsEspelho->fieldByName(QString::fromLatin1(celulas[s])).setValue(d.celulas[s].left(20));
        // With punches out of order no duration can be worked out, so the worked hours show dashes
        // and the other three fields stay null.
        if (d.foraDeOrdem) {
            cdsEspelho->fieldByName(QStringLiteral("calcHorasTrabalhadas")).setValue(QStringLiteral("--:--"));
        } else {
            poeMinutos(cdsEspelho->fieldByName(QStringLiteral("calcHorasTrabalhadas")), d.trabalhadas);
            poeMinutos(cdsEspelho->fieldByName(QStringLiteral("calcHorasRefeicao")), d.refeicao);
            poeMinutos(cdsEspelho->fieldByName(QStringLiteral("HorasExtras")), d.extras);
            poeMinutos(cdsEspelho->fieldByName(QStringLiteral("HorasFalta")), d.falta);
        }
        cdsEspelho->post();
    }
    cdsEspelho->first();
    cdsEspelho->enableControls();
    // The month's totals are refreshed only when its row is the selected one; otherwise they would
    // land on another month.
    if (inicioMesAtual() == inicio) TotalizaEspelhoMes(dias_);
}

// The pointer goes into dias_ and is good only until the next MontaEspelhoPonto or
// CalculaEspelhoMeses, both of which clear the vector.
const DiaPonto* TdmHorarioColaborador::dia(int linha) const {
    return linha >= 0 && linha < int(dias_.size()) ? &dias_[size_t(linha)] : nullptr;
}

const JornadaDia& TdmHorarioColaborador::jornadaDoDia(int linha) const {
    // Static, so the reference returned for a row out of range stays valid after the call.
    static const JornadaDia vazia;
    return linha >= 0 && linha < int(jornadas_.size()) ? jornadas_[size_t(linha)] : vazia;
}

} // namespace talvane

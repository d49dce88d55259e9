/*
 * Computes an employee's monthly time sheet from clock punches and the weekly schedule, and writes
 * it into two in-memory datasets, one row per month and one per day. abre loads the punches into
 * pontos_ and fills the months; montaDias then details one month and keeps its results in dias_
 * and jornadas_, which dia and jornadaDoDia serve by row number. Both paths go through calculaMes,
 * so month totals and day rows follow the same calculation. After pontos_ changes, montaDias has
 * to run again for the rows to reflect it.
 */
#include "leave/ponto/espelhoColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/utils/utils_date.h"

#include <QTime>

#include <algorithm>

namespace talvane::leave {

using namespace talvane::data;

namespace {

void esvazia(ClientDataSet& ds) {
    ds.close();
    ds.createDataSet();
}

// No value leaves the field null, which stays distinct from zero minutes, written as text.
void poeMinutos(Field& f, const std::optional<int>& m) { f.setValue(m ? QVariant(textoHoras(*m)) : QVariant()); }

} // namespace

// Seconds are dropped, so 01:30:45 gives 90. Null and unconvertible values give 0, the same as
// midnight.
int minutosDeHora(const QVariant& v) {
    if (v.isNull()) return 0;
    const QTime t = coerceToFieldType(v, FieldType::Time).toTime();
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

ClientDataSet* criaMesesEspelho(QObject* dono, const QString& nome, int larguraData, bool comColaborador) {
    auto* meses = new ClientDataSet(dono, nome);
    // Optional column: abre looks it up with findField and skips it when it is missing.
    if (comColaborador) meses->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    meses->addField(QStringLiteral("Mes"), FieldType::Integer);
    meses->addField(QStringLiteral("Ano"), FieldType::Integer);
    meses->addField(QStringLiteral("calcData"), FieldType::String, larguraData);
    meses->addField(QStringLiteral("icalcTotalHoras"), FieldType::String, 8);
    meses->addField(QStringLiteral("icalcHorasExtra"), FieldType::String, 8);
    meses->addField(QStringLiteral("icalcHorasFalta"), FieldType::String, 8);
    meses->addField(QStringLiteral("icalcBancoHoras"), FieldType::String, 10);
    meses->createDataSet();
    return meses;
}

void EspelhoColaborador::abre(SqlConnection& c, int EmpresaID, int ColaboradorID, ClientDataSet& meses,
                              ClientDataSet& dias, int tolerancia) {
    colaborador_ = ColaboradorID;
    esvazia(meses);
    esvaziaDias(dias);
    pontos_.clear();
    // Both datasets have already been emptied, so with no employee they show no rows from the
    // previous one.
    if (ColaboradorID <= 0) return;
    relePontos(c, EmpresaID);
    std::vector<QDate> inicios;
    for (const PontoMapeado& p : pontos_) {
        const QDate m(p.Data.year(), p.Data.month(), 1);
        // Comparing with the last entry only skips neighbouring repeats; the sort and unique below
        // settle the rest. Punches on 03/01, 05/01 and 02/02 yield two starts, 01/01 and 01/02.
        if (inicios.empty() || inicios.back() != m) inicios.push_back(m);
    }
    std::sort(inicios.begin(), inicios.end());
    inicios.erase(std::unique(inicios.begin(), inicios.end()), inicios.end());
    Field* colaborador = meses.findField(QStringLiteral("ColaboradorID"));
    meses.disableControls();
    for (const QDate& m : inicios) {
        meses.append();
        if (colaborador) colaborador->setValue(ColaboradorID);
        meses.fieldByName(QStringLiteral("Mes")).setValue(m.month());
        meses.fieldByName(QStringLiteral("Ano")).setValue(m.year());
        meses.fieldByName(QStringLiteral("calcData")).setValue(QStringLiteral("%1 - %2").arg(NomeMes(m.month())).arg(m.year()));
        meses.post();
        // The row is posted first because escreveTotais opens its own edit on the current row.
        escreveTotais(meses, calculaMes(m, tolerancia, nullptr));
    }
    meses.first();
    meses.enableControls();
}

// Refreshes punches and schedule only; the datasets, dias_ and jornadas_ keep their old content
// until they are rebuilt.
void EspelhoColaborador::relePontos(SqlConnection& c, int EmpresaID) {
    if (colaborador_ <= 0) return;
    pontos_ = fn_RetornaConteudoMapeamento(c, EmpresaID, colaborador_);
    horario_ = leHorarioSemanal(c, colaborador_);
}

// Reads the month of the current row. A closed or empty dataset gives an invalid date, on which
// montaDias stops after clearing the days.
QDate EspelhoColaborador::inicioMes(const ClientDataSet& meses) {
    if (!meses.active() || meses.isEmpty()) return {};
    return QDate(meses.fieldByName(QStringLiteral("Ano")).asInteger(), meses.fieldByName(QStringLiteral("Mes")).asInteger(), 1);
}

// Needs pontos_ in ascending date order: the binary search finds the month's first punch and the
// iterator then only moves forward, so a punch out of order would be missed. The end is exclusive,
// so February 2024 runs from the 1st to the 29th. Days without punches are calculated too, which
// gives one entry per calendar day and makes index 0 the 1st.
std::vector<DiaPonto> EspelhoColaborador::calculaMes(const QDate& inicio, int tolerancia,
                                                     std::vector<JornadaDia>* jornadas) const {
    std::vector<DiaPonto> dias;
    const QDate fim = inicio.addMonths(1);
    auto it = std::lower_bound(pontos_.begin(), pontos_.end(), inicio,
                               [](const PontoMapeado& p, const QDate& d) { return p.Data < d; });
    std::vector<Batida> batidas;
    for (QDate d = inicio; d < fim; d = d.addDays(1)) {
        batidas.clear();
        // An empty Titulo marks a clock time; otherwise the entry stands for a reason with its
        // action.
        for (; it != pontos_.end() && it->Data == d; ++it)
            batidas.push_back(it->Titulo.isEmpty() ? Batida::hora(it->Horario.hour(), it->Horario.minute())
                                                   : Batida::deMotivo(it->Titulo, it->Acao));
        const JornadaDia j = horario_.jornada(d);
        dias.push_back(calculaDiaPonto(batidas, j, tolerancia));
        if (jornadas) jornadas->push_back(j);
    }
    return dias;
}

// Writes to whichever row is current, so the caller must have the cursor on the month that the
// days belong to.
void EspelhoColaborador::escreveTotais(ClientDataSet& meses, const std::vector<DiaPonto>& dias) {
    TotaisMes t;
    for (const DiaPonto& d : dias) t.soma(d);
    meses.edit();
    meses.fieldByName(QStringLiteral("icalcTotalHoras")).setValue(textoHoras(t.trabalhadas));
    meses.fieldByName(QStringLiteral("icalcHorasExtra")).setValue(textoHoras(t.extras));
    meses.fieldByName(QStringLiteral("icalcHorasFalta")).setValue(textoHoras(t.falta));
    meses.fieldByName(QStringLiteral("icalcBancoHoras")).setValue(textoBanco(t.banco()));
    meses.post();
}

// The vectors are cleared together with the dataset because their indexes are its row numbers.
void EspelhoColaborador::esvaziaDias(ClientDataSet& dias) {
    esvazia(dias);
    dias_.clear();
    jornadas_.clear();
}

void EspelhoColaborador::montaDias(ClientDataSet& dias, ClientDataSet& meses, const QDate& inicio, int tolerancia) {
    esvaziaDias(dias);
    if (!inicio.isValid()) return;
    dias_ = calculaMes(inicio, tolerancia, &jornadas_);
    dias.disableControls();
    static const char* const celulas[4] = {"calcEntrada1", "calcSaida1", "calcEntrada2", "calcSaida2"};
    for (int i = 0; i < int(dias_.size()); ++i) {
        const DiaPonto& d = dias_[size_t(i)];
        const QDate data = inicio.addDays(i);
        dias.append();
        dias.fieldByName(QStringLiteral("calcDia")).setValue(data.toString(QStringLiteral("dd/MM")));
        dias.fieldByName(QStringLiteral("calcSemana")).setValue(NomeDiaSemana(data));
        for (int s = 0; s < 4; ++s) {
            Field& f = dias.fieldByName(QString::fromLatin1(celulas[s]));
            // Text is cut to the field's width: with size 5, "Feriado" becomes "Feria". A size of
            // 0 means no cut.
            f.setValue(f.size() > 0 ? d.celulas[s].left(f.size()) : d.celulas[s]);
        }
        // When the punches are out of order no durations are written; the meal, overtime and
        // absence fields stay unset.
        if (d.foraDeOrdem) {
            dias.fieldByName(QStringLiteral("calcHorasTrabalhadas")).setValue(QStringLiteral("--:--"));
        } else {
            poeMinutos(dias.fieldByName(QStringLiteral("calcHorasTrabalhadas")), d.trabalhadas);
            poeMinutos(dias.fieldByName(QStringLiteral("calcHorasRefeicao")), d.refeicao);
            poeMinutos(dias.fieldByName(QStringLiteral("HorasExtras")), d.extras);
            poeMinutos(dias.fieldByName(QStringLiteral("HorasFalta")), d.falta);
        }
        dias.post();
    }
    dias.first();
    dias.enableControls();
    // Totals are rewritten only if the months cursor is on this month; otherwise they would
    // overwrite another month's row.
    if (inicioMes(meses) == inicio) escreveTotais(meses, dias_);
}

// Drops punches from inicio up to but not including fim, from memory only; the order of the rest
// is kept, as calculaMes requires.
void EspelhoColaborador::removePontos(const QDate& inicio, const QDate& fim) {
    pontos_.erase(std::remove_if(pontos_.begin(), pontos_.end(),
                                 [&](const PontoMapeado& p) { return p.Data >= inicio && p.Data < fim; }),
                  pontos_.end());
}

// The pointer refers into dias_, so it is valid only until the days are next cleared or rebuilt; a
// row out of range gives null.
const DiaPonto* EspelhoColaborador::dia(int linha) const {
    return linha >= 0 && linha < int(dias_.size()) ? &dias_[size_t(linha)] : nullptr;
}

// A row out of range gets a shared default schedule, so the returned reference is valid for
// whatever row is asked.
const JornadaDia& EspelhoColaborador::jornadaDoDia(int linha) const {
    static const JornadaDia vazia;
    return linha >= 0 && linha < int(jornadas_.size()) ? jornadas_[size_t(linha)] : vazia;
}

} // namespace talvane::leave

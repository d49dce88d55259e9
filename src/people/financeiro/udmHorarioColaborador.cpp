/*
 * Holds one person's weekly schedule row and a time mirror kept in memory. abreHorario comes first
 * for the schedule: it saves what is pending for the previous person, stores the new person's
 * number and reloads the query, and the insert handlers rely on that number. The mirror is filled
 * in two steps through the shared espelho_ object: CalculaEspelhoMeses for the months, then
 * MontaEspelhoPonto for the day lines of one of them, both writing into datasets created in the
 * constructor.
 */
#include "people/financeiro/udmHorarioColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"

#include <QTime>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

namespace {

const char* const kDias[7] = {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};

// Pads below ten and leaves longer numbers whole: 5 gives "05", 44 gives "44" and 120 gives "120".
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
    cdsHorario->onCalcFields.liga(this, [](ClientDataSet& ds) {
        int m[7];
        // The seven day columns are summed by their names in kDias, so those names must match the
        // table's columns. Almoco and Cafe stay out of the total.
        for (int i = 0; i < 7; ++i) m[i] = minutosDeHora(ds.fieldByName(QString::fromLatin1(kDias[i])).value());
        ds.fieldByName(QStringLiteral("calcTotalHoras")).setValue(totalHoras(m));
    });
    // One row per person: a second one is never started.
    cdsHorario->beforeInsert.liga(this, [this](ClientDataSet&) {
        // Abort cancels the insert. temHorario sees the loaded row or one being typed; the count
        // that follows asks the database as well, which catches a row stored after this query was
        // opened.
        if (colaboradorHorario_ <= 0 || temHorario()) throw Abort();
        const int n = sessao_.conexao
                          ->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorHorario WHERE ColaboradorID = :c"),
                                   {{QStringLiteral("c"), colaboradorHorario_}})
                          .toInt();
        if (n > 0) throw Abort();
    });
    cdsHorario->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        auto poe = [&ds](const char* campo, const char* hora) {
            ds.fieldByName(QString::fromLatin1(campo)).setValue(QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm")));
        };
        ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(colaboradorHorario_);
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        poe("Almoco", "01:00");
        poe("Cafe", "00:00");
        poe("Domingo", "00:00");
        // The defaults add up to the chosen week: 5 x 08:48 is 44:00, 5 x 08:00 is 40:00, and with
        // Saturday 5 x 08:00 plus 04:00 is 44:00 again. With Saturday chosen, horasRapido has no
        // effect.
        const bool sabado = diasRapido == 1;
        const char* semana = !sabado && horasRapido == 0 ? "08:48" : "08:00";
        for (const char* d : {"Segunda", "Terca", "Quarta", "Quinta", "Sexta"}) poe(d, semana);
        poe("Sabado", sabado ? "04:00" : "00:00");
    });

    cdsMeses = criaMesesEspelho(this, QStringLiteral("cdsMesesEspelho"), 25, false);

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
    // Hours and leftover minutes are summed apart and the minutes carried over at the end. Five
    // days of 528 minutes (08:48) give 40 hours and 240 minutes, so 4 hours are carried and the
    // result is "44:00".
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
    // Changed after the save, so that an exception there leaves both the number and the open row
    // with the previous person.
    colaboradorHorario_ = ColaboradorID;
    cdsHorario->close();
    cdsHorario->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsHorario->open();
}

bool TdmHorarioColaborador::temHorario() const {
    // A new row that is not posted yet counts too, hence the test on isEditing beside the one on
    // isEmpty.
    return cdsHorario->active() && (!cdsHorario->isEmpty() || cdsHorario->isEditing());
}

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
    // Posting comes first, because it turns the typed values into a pending change that
    // changeCount can report.
    if (cdsHorario->isEditing()) cdsHorario->post();
    if (cdsHorario->changeCount() > 0) cdsHorario->applyUpdatesOrAbort(0);
}

// ---- time mirror -------------------------------------------------------------------------------------

void TdmHorarioColaborador::CalculaEspelhoMeses(int ColaboradorID) {
    espelho_.abre(*sessao_.conexao, sessao_.EmpresaID, ColaboradorID, *cdsMeses, *cdsEspelho, kTolerancia);
}

QDate TdmHorarioColaborador::inicioMesAtual() const { return EspelhoColaborador::inicioMes(*cdsMeses); }

void TdmHorarioColaborador::MontaEspelhoPonto(const QDate& inicio) {
    espelho_.montaDias(*cdsEspelho, *cdsMeses, inicio, kTolerancia);
}

} // namespace talvane

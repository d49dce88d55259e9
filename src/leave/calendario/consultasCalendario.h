#pragma once
// The statements of the calendar's detail windows: the ten lists of one date
// ("Eventos da Data") and the rows of an occurrence, an instalment, a birthday
// or company anniversary, and a training with its days and participants.

#include <QString>

namespace talvane::data {
class Dialect;
}

namespace talvane::leave::consultas {

// A date's lists, each of the company (:EmpresaID) on :Data or on its day and
// month (:Dia, :Mes, :Ano); the active ones are employees without a termination.
// Trainings held on the date with their participant count.
QString treinamentosDoDia();
// Active employees born on the day and month.
QString aniversariantesDoDia(const data::Dialect& d);
// Open employments admitted on the day and month of an earlier year.
QString aniversariosDeCasaDoDia(const data::Dialect& d);
// Occurrences of the date with their type and responsible user.
QString ocorrenciasDoDia();
// Loan instalments due on the date.
QString parcelasDoDia();
// Probation periods of open employments ending on the date, with the counts of
// the same employment's periods ending later and earlier.
QString experienciasDoDia();
// Vacation departures and returns on the date, by name.
QString feriasDoDia();
// Exams whose validity ends on the date.
QString examesVencendoNoDia(const data::Dialect& d);
// Active employees whose driving licence expires on the date.
QString cnhVencendoNoDia();
// Active employees whose career-plan level ends on the date.
QString planoCarreiraDoDia(const data::Dialect& d);

// One occurrence of the company (:ID, :EmpresaID) with the person's photo.
QString detalheOcorrencia();
// One loan instalment of the company (:ID, :EmpresaID) with the person's photo.
QString detalheParcela();
// A person of the company (:ID, :EmpresaID) with the date the anniversary
// counts from: the latest open admission (company anniversary) or the birth.
QString detalheAniversario(bool deCasa);
// A training of the company (:ID, :EmpresaID).
QString detalheTreinamento();
// A training's days (:ID, :EmpresaID), by date.
QString diasDoTreinamento();
// A training's participants (:ID, :EmpresaID), by name.
QString participantesDoTreinamento();

} // namespace talvane::leave::consultas

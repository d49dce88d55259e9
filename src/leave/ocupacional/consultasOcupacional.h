#pragma once
// The statements of the occupational-health management window: its lists of
// employees and exams with their filters, the clinics, positions and exam
// types, and the exam being extended.

#include <QString>

namespace talvane::leave::consultas {

// The company's clinics by name.
QString clinicasPorNome();
// The company's positions and the shared ones, by title.
QString cargosDaEmpresa();
// An employee filter: a dated exam with validity whose expiry (%1, a condition) holds.
QString filtroExameVencendo();
// Employed people with their exam counts (%1: the expiry expression); --<WHERE>-- takes a filter.
QString colaboradoresComExames();
// One employee's exams (:ColaboradorID, :EmpresaID); --<WHERE>-- takes a filter.
QString examesDoColaborador();
// An exam's date-change log (:ExamID).
QString historicoDoExame();
// The company's exam types by title.
QString tiposDeExame();
// The company's exam types but the periodic one (:Periodico), by title.
QString tiposDeExameSemPeriodico();
// A person's position (:ID).
QString cargoDoColaborador();
// An exam with its type and the person's position (:ID).
QString exameParaProrrogar();
// An exam filter: expired (%1: the expiry expression).
QString filtroExamesVencidos();
// An exam filter: dated and not expired (%1: the expiry expression).
QString filtroExamesNaoVencidos();

// The employee filters: an exam expired before :Hoje, or expiring from :Hoje
// to :Hoje45 (%1 of filtroExameVencendo; expiraEm: the expiry expression).
QString filtroColaboradorVencido(const QString& expiraEm);
QString filtroColaboradorAVencer45(const QString& expiraEm);
// The statement with its filter (a fragment, or empty) in place of --<WHERE>--.
QString comFiltro(QString sql, const QString& filtro);

} // namespace talvane::leave::consultas

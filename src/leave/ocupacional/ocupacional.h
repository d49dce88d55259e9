#pragma once
// Rules of the occupational exams as plain functions of a connection: the
// checks of an exam type, inserting an exam (an admission brings its periodic
// exam), extending an exam with its date-change log, and deleting an exam with
// its log and, for an admission, the periodic exam created with it. Every
// write runs in one transaction; refusals go through data::recusa.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// "n dias", or "Sem validade" for 0.
QString textoValidade(int DiasValidade);

// True for the titles the user may neither edit nor delete ("Exame Admissional",
// "Exame Demissional"); the periodic type may be deleted but not edited.
bool exameTravado(const QString& Titulo);
bool examePadrao(const QString& Titulo);

// Checks of an exam type before it is saved; `diasTexto` is what the validity
// field holds. Returns the validity read.
int validaTipoExame(const QString& Titulo, const QString& diasTexto, const data::AoRecusar& aoRecusar);
// Check before deleting a type (the standard admission and dismissal types are kept).
void validaExclusaoTipoExame(const QString& Titulo, const data::AoRecusar& aoRecusar);

// Writes one MedicinaOcupacionalExamLog row for a change of an exam's date.
// Called inside the transaction of the exam's update.
void MedicinaOcupacionalExamLog(data::SqlConnection& c, qint64 ExamID, const QDate& DataAntiga, const QDate& DataNova,
                                const QVariant& CRM, const QVariant& NomeMedico, const QVariant& TituloID);

struct NovoExame {
    int ColaboradorID = 0;
    int MedicinaOcupacionalID = 0;
    QDate DataRealizado;
    QVariant ClinicasID;
    QString CRM;
    QString NomeMedico;
    QVariant TituloID;   // kept only when the type records a position
};

struct ExameInserido {
    qint64 id = 0;
    qint64 periodicoId = 0;        // the periodic exam an admission created
    bool faltaPeriodico = false;   // an admission, but the company has no periodic type
};

// Inserts the exam; an admission exam also gets the employee's periodic exam
// dated the same day (no clinic, doctor or position), in the same transaction.
ExameInserido insereExame(data::SqlConnection& c, int EmpresaID, const NovoExame& e);

struct Prorrogacao {
    qint64 ExamID = 0;
    QDate NovaData;
    QVariant ClinicasID;
    QString CRM;
    QString NomeMedico;
    QVariant TituloID;
};

// The date an extension proposes: the date plus the validity, empty without validity.
QDate dataProrrogada(const QDate& DataRealizado, int DiasValidade);

// Saves an extension: a new date is required; admission and dismissal exams
// need CRM, clinic, doctor and position, other exams lose their position. A
// changed date writes its log row with the previous doctor, CRM and position,
// in the same transaction as the update.
void prorrogaExame(data::SqlConnection& c, const Prorrogacao& p, const data::AoRecusar& aoRecusar);

// Deletes an exam with its log rows; an admission exam takes with it the
// employee's periodic exam of the same date (the one created with it), none
// when there is no such exam. A periodic exam is refused. One transaction.
void excluiExame(data::SqlConnection& c, int EmpresaID, qint64 ExamID, const data::AoRecusar& aoRecusar);

// The same on the session's central database, for the windows.
inline ExameInserido insereExame(const Sessao& s, int EmpresaID, const NovoExame& e) { return insereExame(*s.conexao, EmpresaID, e); }
inline void prorrogaExame(const Sessao& s, const Prorrogacao& p, const data::AoRecusar& aoRecusar) {
    prorrogaExame(*s.conexao, p, aoRecusar);
}
inline void excluiExame(const Sessao& s, int EmpresaID, qint64 ExamID, const data::AoRecusar& aoRecusar) {
    excluiExame(*s.conexao, EmpresaID, ExamID, aoRecusar);
}

// Driving-licence day counts: whole days from `agora` to the expiry date.
// "Vence Hoje" / "Vence em n Dias" / "Venceu à n Dias" and the control value 0, 1, -1.
struct StatusCNH {
    QString texto;
    int controle = 0;
};
StatusCNH statusCNH(const QDate& CNHValidade, const QDateTime& agora);

} // namespace talvane::leave

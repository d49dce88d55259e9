#pragma once
// The datasets of "Gestão de Medicina Ocupacional" (read-only): the admitted
// employees with both exam counts in one statement, one employee's exams with
// their status (calcValidade), the date-change log of one exam, and the
// company's clinics and exam types. The filters are fixed fragments put in
// place of "--<WHERE>--", dates bound. The window (ufrmGestaoOcupacional)
// binds onto them.

#include "core/access/sessao.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmGestaoOcupacional : public QObject {
    Q_OBJECT
public:
    enum FiltroColaborador { Todos = 0, ComVencido = 1, AVencer45 = 2 };
    enum FiltroExames { ExamesTodos = 0, ExamesVencidos = 1, ExamesNaoVencidos = 2 };

    explicit TdmGestaoOcupacional(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome, TituloID, TotalExames, TotalVencidos
    data::ClientDataSet* cdsExam;          // the selected employee's exams
    data::ClientDataSet* cdsMOE;           // the date-change log of the selected exam
    data::ClientDataSet* cdsClinicas;      // the company's clinics
    data::ClientDataSet* cdsTipos;         // the company's exam types

    // Opens the exam types and the clinics of the session's company.
    void abreListas();
    // Reads the employees with the filter, staying on the current one when listed.
    void abreColaboradores(int filtro);
    // Reads the exams of `ColaboradorID` with the filter.
    void abreExames(int filtro, int ColaboradorID);
    // Reads the date-change log of exam `ExamID` (none for 0).
    void abreHistorico(qint64 ExamID);

    // The statements' filter fragments, fixed texts chosen by the filter.
    static QString fragmentoColaborador(int filtro, const QString& expiraEm);
    static QString fragmentoExames(int filtro, const QString& expiraEm);

private:
    Sessao& sessao_;
    QString sqlColaborador_;
    QString sqlExames_;
};

} // namespace talvane

// What the management's dialogs (insert an exam, extend one) read.
namespace talvane::leave::ocupacional {

// An item of a choice list: its key, its text and, for an exam type, whether
// it changes the employee's position.
struct Opcao {
    QVariant id;
    QString texto;
    bool mudaCargo = false;
};

// The company's clinics by name, its positions, and its exam types but the
// periodic one (made with its admission, never chosen).
QList<Opcao> clinicas(const Sessao& sessao);
QList<Opcao> cargos(const Sessao& sessao);
QList<Opcao> tiposSemPeriodico(const Sessao& sessao);
// The employee's current position (null without one).
QVariant cargoDoColaborador(const Sessao& sessao, int ColaboradorID);

// The exam an extension starts from; `achado` false when it is gone.
struct ExameAProrrogar {
    bool achado = false;
    QString Titulo;
    QDate DataRealizado;
    int DiasValidade = 0;
    QVariant ClinicasID;
    QString CRM;
    QString NomeMedico;
    bool MudaCargo = false;
    QVariant CargoAtual;
};
ExameAProrrogar exameAProrrogar(const Sessao& sessao, qint64 ExamID);

} // namespace talvane::leave::ocupacional

#pragma once
// Domain data module (occupational-health), created by the main window after sign-in and
// alive for the rest of the run.
//
// It holds the signed-in company's exam types (cdsE, by Titulo) and clinics
// (cdsClinicas: ClinicasID, NomeFantasia, by NomeFantasia), the pick lists of
// the exam windows, and the status rule of an exam.

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

struct Sessao;

// Titles by which the standard exam types are recognised.
extern const QString kExameAdmissional;
extern const QString kExameDemissional;
extern const QString kExamePeriodico;

class TdmOcupacional : public QObject {
    Q_OBJECT
public:
    // Opens both lists for the session's company; database errors reach the caller.
    explicit TdmOcupacional(Sessao& sessao, QObject* owner = nullptr);
    ~TdmOcupacional() override;

    data::ClientDataSet* cdsE = nullptr;         // exam types of the company
    data::ClientDataSet* cdsClinicas = nullptr;  // clinics of the company

    // Re-reads the company's exam types (after the exam-type register closes).
    void RefreshExames();
    void RefreshClinicas();

    // Set by the exam insert dialog while it is open: called with the current
    // type's MudaCargo whenever cdsE moves to another type.
    std::function<void(bool MudaCargo)> aoMudarExame;

    // Status of an exam at `agora` from its date and its type's validity:
    // "-" without a date, "Sem Validade" for validity 0, otherwise by the whole
    // days from `agora` to the expiry date (date + validity): "Em dia" (1 or
    // more), "Vence Hoje" (0), "Vencido" (negative).
    static QString calcValidade(const QDate& DataRealizado, int DiasValidade,
                                const QDateTime& agora = QDateTime::currentDateTime());

private:
    Sessao& sessao_;
};

} // namespace talvane

#pragma once
// Rules of trainings that several windows share: what "no validity" means,
// the validity text of the list, the expiry of a course row (also used by the
// employee record's course tab), the status text of a course, the checks of a
// class day and the workload totals of a training's days.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

namespace talvane::evaluation {

// A training has no validity when `Validade` is null or below 1.
bool SemValidade(const QVariant& Validade);

// "Sem validade", or the count followed by " Dias", " Meses" or " Anos" for
// "D", "M" and "A".
QString TextoValidadeTreinamento(const QVariant& Validade, const QString& TipoValidade);

// The expiry date of a course row renewed on `DataRenovacao`: plus `Validade`
// days for "D", months for "M", years for "A" (the only units ever written;
// any other unit counts days, as the employee record always read it). Null
// when the row has no renewal date or the training no validity.
QDate VencimentoTreinamento(const QDate& DataRenovacao, int Validade, const QString& TipoValidade);

// Expired when `agora` is later than the start of the expiry day, so a
// course expiring today is expired from midnight. A null expiry is expired.
bool TreinamentoVencido(const QDate& Vencimento, const QDateTime& agora);

// `textoVencido` when expired, else "Valido por " followed by the whole days
// left (TempoDecorridoTexto with all parts).
QString StatusValidade(const QDate& Vencimento, const QDateTime& agora, const QString& textoVencido);

// ---- class days ------------------------------------------------------------------------------

enum class ErroDia { Nenhum, InicioVazio, TerminoVazio, InicioDepoisTermino };

// The checks of a class day on hour and minute: neither time 00:00 (nor
// empty), and the start earlier than the end.
ErroDia VerificaDia(const QTime& Inicio, const QTime& Termino);
// The message of an error ("Atenção").
QString MensagemErroDia(ErroDia erro);

// A "hh:mm" text as a time; null when it is not one (25:00, "1:", "").
QTime HoraDeTexto(const QString& texto);

struct DiaTreinamento {
    QTime Inicio, Termino, Intervalo;
};

// Totals over a training's days: the hour and minute parts of each day's
// (end - start) and of its break, summed separately; the workload is the hour
// sum plus whole hours of the minute sum (the rest dropped; breaks are not
// subtracted).
struct TotaisDias {
    int Dias = 0;
    int Horas = 0, Minutos = 0;
    int HorasIntervalo = 0, MinutosIntervalo = 0;
    int CargaHoraria() const { return Horas + Minutos / 60; }
};
TotaisDias SomaDias(const QList<DiaTreinamento>& dias);

// `Codigo` + " - " + `Titulo` (or the title alone without a code), cut to
// the 150 characters of a course row's title.
QString TituloCurso(const QString& Codigo, const QString& Titulo, bool comCodigo);

} // namespace talvane::evaluation

/*
 * Works out training rules as free functions that take values and return values, with no dataset
 * or connection involved. An expiry date from VencimentoTreinamento feeds StatusValidade, which
 * asks TreinamentoVencido first; a null date passes through that chain as expired. For class days,
 * VerificaDia yields a code that MensagemErroDia turns into text, while SomaDias adds up the days
 * without checking them again.
 */
#include "evaluation/treinamentos/treinamento.h"

#include "core/utils/utils_date.h"

#include <QRegularExpression>

namespace talvane::evaluation {

bool SemValidade(const QVariant& Validade) { return Validade.isNull() || Validade.toInt() < 1; }

QString TextoValidadeTreinamento(const QVariant& Validade, const QString& TipoValidade) {
    if (SemValidade(Validade)) return QStringLiteral("Sem validade");
    QString unidade;
    if (TipoValidade == QLatin1String("D")) unidade = QStringLiteral(" Dias");
    else if (TipoValidade == QLatin1String("M")) unidade = QStringLiteral(" Meses");
    else if (TipoValidade == QLatin1String("A")) unidade = QStringLiteral(" Anos");
    // An unknown unit leaves the number bare: 6 with "X" gives "6", though VencimentoTreinamento
    // would count it as 6 days.
    return QString::number(Validade.toInt()) + unidade;
}

QDate VencimentoTreinamento(const QDate& DataRenovacao, int Validade, const QString& TipoValidade) {
    if (!DataRenovacao.isValid() || Validade < 1) return {};
    if (TipoValidade == QLatin1String("A")) return DataRenovacao.addYears(Validade);
    // A day missing from the target month becomes its last one: 31 January plus 1 month is 28 or
    // 29 February.
    if (TipoValidade == QLatin1String("M")) return DataRenovacao.addMonths(Validade);
    return DataRenovacao.addDays(Validade);
}

bool TreinamentoVencido(const QDate& Vencimento, const QDateTime& agora) {
    // At exactly 00:00 of the expiry day the course still holds; a millisecond later it is
    // expired.
    return !Vencimento.isValid() || agora > QDateTime(Vencimento, QTime(0, 0));
}

QString StatusValidade(const QDate& Vencimento, const QDateTime& agora, const QString& textoVencido) {
    if (TreinamentoVencido(Vencimento, agora)) return textoVencido;
    return QStringLiteral("Valido por ") + utils::tempoDecorridoTexto(Vencimento, true, true, true, agora);
}

ErroDia VerificaDia(const QTime& Inicio, const QTime& Termino) {
    auto zero = [](const QTime& t) { return !t.isValid() || (t.hour() == 0 && t.minute() == 0); };
    if (zero(Inicio)) return ErroDia::InicioVazio;
    if (zero(Termino)) return ErroDia::TerminoVazio;
    // Seconds are ignored and equal times fail: 08:30 to 08:30 returns InicioDepoisTermino, while
    // 08:30 to 09:00 passes on the hour alone.
    const bool ok = Termino.hour() > Inicio.hour() || (Termino.hour() == Inicio.hour() && Inicio.minute() < Termino.minute());
    return ok ? ErroDia::Nenhum : ErroDia::InicioDepoisTermino;
}

QString MensagemErroDia(ErroDia erro) {
    switch (erro) {
    case ErroDia::InicioVazio:
        return QString::fromUtf8("Necessário informar um horario de início para a data selecionada.");
    case ErroDia::TerminoVazio:
        return QString::fromUtf8("Necessário informar um horario de término para a data selecionada.");
    case ErroDia::InicioDepoisTermino:
        return QString::fromUtf8(
            "Necessário informar um horario de início menor que o horario de término para a data selecionada.");
    case ErroDia::Nenhum: break;
    }
    return {};
}

QTime HoraDeTexto(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return {};
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
    // The pattern lets 25:00 and 10:75 through, so the ranges are checked here.
    if (h > 23 || mi > 59) return {};
    return QTime(h, mi);
}

TotaisDias SomaDias(const QList<DiaTreinamento>& dias) {
    TotaisDias t;
    for (const DiaTreinamento& d : dias) {
        ++t.Dias;
        const QTime ini = d.Inicio.isValid() ? d.Inicio : QTime(0, 0);
        const QTime fim = d.Termino.isValid() ? d.Termino : QTime(0, 0);
        int dur = ini.secsTo(fim) / 60;   // minutes of (end - start); a negative span counts as 0
        if (dur < 0) dur = 0;
        // 08:00 to 11:45 is 225 minutes, added as 3 hours and 45 minutes; two such days give 6 and
        // 90, which CargaHoraria turns into 7.
        t.Horas += dur / 60;
        t.Minutos += dur % 60;
        if (d.Intervalo.isValid()) {
            t.HorasIntervalo += d.Intervalo.hour();
            t.MinutosIntervalo += d.Intervalo.minute();
        }
    }
    return t;
}

QString TituloCurso(const QString& Codigo, const QString& Titulo, bool comCodigo) {
    const QString t = comCodigo ? Codigo + QStringLiteral(" - ") + Titulo : Titulo;
    return t.left(150);
}

} // namespace talvane::evaluation

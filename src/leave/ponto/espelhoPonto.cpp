/*
 * Works out the hours of a day and of a month in whole minutes, and turns minutes into text and
 * back. calculaDiaPonto fills one DiaPonto from the punches and the schedule, writing its time
 * cells with textoHoras, and TotaisMes::soma adds such a line to the month. A value that was not
 * worked out stays an empty optional, which the totals and the meal check read as 0. Nothing is
 * kept between calls.
 */
#include "leave/ponto/espelhoPonto.h"

namespace talvane::leave {

// The comparisons in calculaDiaPonto are strict, so a limit of 10 gives 11 here: a day 11 minutes
// short is no absence, one 12 minutes short is an absence of 12.
int toleranciaEfetiva(std::optional<int> limiteEmpresa) { return limiteEmpresa.value_or(kLimitePadrao) + 1; }

DiaPonto calculaDiaPonto(std::span<const Batida> batidas, const JornadaDia& jornada, int tolerancia) {
    DiaPonto dia;
    const size_t n = std::min<size_t>(batidas.size(), 4);
    // The celulas as punched; a time earlier than the time before it stops the computation.
    int anterior = -1;
    for (size_t i = 0; i < n; ++i) {
        const Batida& b = batidas[i];
        if (b.motivo()) {
            dia.celulas[i] = b.titulo;
        } else {
            dia.celulas[i] = textoHoras(b.minutos);
            // Only times move `anterior`, so the times on both sides of a reason are still
            // compared; two equal times are accepted.
            if (b.minutos < anterior) dia.foraDeOrdem = true;
            anterior = b.minutos;
        }
    }
    if (dia.foraDeOrdem) return dia;

    const int E = jornada.esperado;
    QChar modo;                    // empty, 'T' or 'F'
    bool daJornada = false;        // W was taken from the schedule
    int W = 0, R = 0;
    bool temW = false, temR = false;
    auto poeW = [&](int v, bool jornadaToda) { W = v; temW = true; daJornada = jornadaToda; };
    auto poeR = [&](int v) { R = v; temR = true; };
    const auto t = [&](size_t i) { return batidas[i].minutos; };

    for (size_t i = 0; i < n; ++i) {
        const Batida& b = batidas[i];
        const bool trabalhada = b.motivo() && b.acao.trimmed().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
        switch (i) {
        case 0:
            modo = b.motivo() ? (trabalhada ? QChar('T') : QChar('F')) : QChar();
            break;
        case 1:
            if (b.motivo()) {
                if (trabalhada) { poeW(E, true); poeR(jornada.almoco); modo = QChar('T'); }
                else { poeW(0, false); poeR(0); modo = QChar('F'); }
            } else {
                if (modo == QChar('T')) { poeW(E, true); poeR(jornada.almoco); }
                else if (modo == QChar('F')) { poeW(0, false); poeR(0); }
                else poeW(t(1) - t(0), false);
                modo = QChar();
            }
            break;
        case 2:
            if (b.motivo()) {
                if (trabalhada) { poeW(E, true); poeR(jornada.almoco); modo = QChar('T'); }
                else { poeR(0); modo = QChar('F'); }
            } else {
                // A reason in slot 2 holds -1 minutes; either daJornada or mode "F" is set by
                // then, which keeps that -1 out of the subtraction.
                if (!daJornada) {
                    if (modo == QChar('F')) poeR(0);
                    else poeR(t(2) - t(1));
                }
                modo = QChar();
            }
            break;
        case 3:
            if (b.motivo()) {
                if (trabalhada) { poeW(E, true); poeR(jornada.almoco); }
                else poeR(0);
            } else {
                // With E = 480, tolerance 11 and no coffee, 08:00 12:00 13:00 17:30 gives W = 240
                // + 270 = 510, above 491, so 30 minutes of overtime.
                if (!daJornada && modo.isNull()) poeW(W + (t(3) - t(2)) + jornada.cafe, false);
                dia.extras = 0;
                dia.falta = 0;
                if (W < E - tolerancia) dia.falta = E - W;
                if (W > E + tolerancia) dia.extras = W - E;
            }
            break;
        }
    }
    if (temW) dia.trabalhadas = W;
    if (temR) dia.refeicao = R;
    return dia;
}

bool refeicaoNaTolerancia(const DiaPonto& dia, const JornadaDia& jornada, int tolerancia) {
    const int R = dia.refeicao.value_or(0);
    // Both ends count: lunch 60 and tolerance 11 accept 49 to 71.
    return jornada.almoco - tolerancia <= R && R <= jornada.almoco + tolerancia;
}

void TotaisMes::soma(const DiaPonto& dia) {
    trabalhadas += dia.trabalhadas.value_or(0);
    extras += dia.extras.value_or(0);
    falta += dia.falta.value_or(0);
}

QString textoHoras(int minutos) {
    const bool negativo = minutos < 0;
    // The sign comes off first, since both the quotient and the remainder of -75 would carry a
    // minus; this way it gives "-01:15".
    const int m = negativo ? -minutos : minutos;
    return QStringLiteral("%1%2:%3")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(m / 60, 2, 10, QChar('0'))
        .arg(m % 60, 2, 10, QChar('0'));
}

QString textoBanco(int minutos) {
    return (minutos < 0 ? QStringLiteral("- ") : QStringLiteral("+ ")) + textoHoras(minutos < 0 ? -minutos : minutos);
}

int minutosDeTexto(const QString& texto) {
    const QString s = texto.trimmed();
    const QStringList partes = s.split(QChar(':'));
    if (partes.size() < 2 || partes.size() > 3) return -1;
    int valores[3] = {0, 0, 0};
    for (int i = 0; i < partes.size(); ++i) {
        const QString& p = partes.at(i);
        if (p.isEmpty() || p.size() > 2) return -1;
        // isDigit also accepts digits of other scripts, hence the limit to ASCII.
        for (QChar ch : p)
            if (!ch.isDigit() || ch.unicode() > 127) return -1;
        valores[i] = p.toInt();
        if (i > 0 && p.size() != 2) return -1;
    }
    // Seconds are checked and then dropped: "8:05:59" gives 485.
    if (valores[0] > 23 || valores[1] > 59 || valores[2] > 59) return -1;
    return valores[0] * 60 + valores[1];
}

} // namespace talvane::leave

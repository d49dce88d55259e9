#include "profiles/compatibilidade/EquipeVorstica.h"

#include "core/format/brformat.h"

#include <cmath>

namespace talvane::profiles {

namespace {

const QString kMedia = QStringLiteral("média");
const QString kVariavel = QStringLiteral("variável");
const QString kAmaiorC = QStringLiteral("A>C");

QString aspas(const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

bool igual(const QString& coluna, const QString& valor) { return coluna.trimmed() == valor; }

} // namespace

QString RetornaSinalFator(int valor) {
    if (valor > 0) return QStringLiteral("+");
    if (valor == 0) return kMedia;
    return QStringLiteral("-");
}

QString ComparaFatores(int v1, int v2, QChar l1, QChar l2) {
    const QChar op = v1 > v2 ? QLatin1Char('>') : (v1 < v2 ? QLatin1Char('<') : QLatin1Char('='));
    return QString(l1) + op + l2;
}

FiltroEquipeVorstica::FiltroEquipeVorstica(int A, int C, int E, int R)
    : sinalA(RetornaSinalFator(A)), sinalC(RetornaSinalFator(C)), sinalE(RetornaSinalFator(E)),
      sinalR(RetornaSinalFator(R)), ordemAC(ComparaFatores(A, C, QLatin1Char('A'), QLatin1Char('C'))),
      ordemAR(ComparaFatores(A, R, QLatin1Char('A'), QLatin1Char('R'))),
      ordemER(ComparaFatores(E, R, QLatin1Char('E'), QLatin1Char('R'))) {
    const bool todosMedia = sinalA == kMedia && sinalC == kMedia && sinalE == kMedia && sinalR == kMedia;
    const bool padraoRMedia = sinalA == QLatin1String("+") && sinalC == QLatin1String("-") &&
                              sinalE == QLatin1String("-") && sinalR == kMedia;
    if (!todosMedia && !padraoRMedia) {
        for (QString* s : {&sinalA, &sinalC, &sinalE, &sinalR})
            if (*s == kMedia) *s = QStringLiteral("-");
    }
}

bool FiltroEquipeVorstica::aceita(const LinhaEquipeVorstica& l, int modo) const {
    if (!igual(l.A, sinalA) || !igual(l.C, sinalC) || !igual(l.E, sinalE) || !igual(l.R, sinalR)) return false;
    const bool ac = igual(l.AC, ordemAC) || igual(l.AC, kVariavel) || (modo == 3 && igual(l.AC, kAmaiorC));
    if (!ac) return false;
    if (!igual(l.AR, ordemAR) && !igual(l.AR, kVariavel)) return false;
    if (modo >= 2 && !igual(l.ER, ordemER) && !igual(l.ER, kVariavel)) return false;
    return true;
}

QString FiltroEquipeVorstica::texto(int modo) const {
    QString t = QStringLiteral("A =%1 and C =%2 and E =%3 and R =%4 and ( AC =%5 or AC = %6")
                    .arg(aspas(sinalA), aspas(sinalC), aspas(sinalE), aspas(sinalR), aspas(ordemAC), aspas(kVariavel));
    if (modo == 3) t += QStringLiteral(" or AC = ") + aspas(kAmaiorC);
    t += QStringLiteral(") and ( AR =%1 or AR = %2 )").arg(aspas(ordemAR), aspas(kVariavel));
    if (modo >= 2) t += QStringLiteral(" and ( ER =%1 or ER = %2 )").arg(aspas(ordemER), aspas(kVariavel));
    return t;
}

QString tipoReferencia(const std::vector<LinhaEquipeVorstica>& linhas, int A, int C, int E, int R) {
    const FiltroEquipeVorstica f(A, C, E, R);
    const LinhaEquipeVorstica* primeira = nullptr;
    for (int modo = 1; modo <= 3; ++modo) {
        primeira = nullptr;
        int n = 0;
        for (const LinhaEquipeVorstica& l : linhas) {
            if (!f.aceita(l, modo)) continue;
            if (!primeira) primeira = &l;
            ++n;
        }
        if (n == 1) break;
    }
    return primeira ? primeira->TCReferencia : QString();
}

QString RetornaTextoFlexibilidade(int Valor, double IF) {
    const double F = std::fabs(IF);
    if (double(Valor) == F && Valor != 0) return QStringLiteral("-Inflexível (Rígido e sem escolha)");
    if (Valor == 0 && F == 0) return QStringLiteral("-Muito Flexível(50%)");
    if (F >= 1 && F <= 20) return QStringLiteral("-Menor Flexibilidade(") + fmt::decimal(F) + QStringLiteral("%)");
    if (F >= 21 && F <= 40) return QStringLiteral("-Maior Flexibilidade(") + fmt::decimal(F) + QStringLiteral("%)");
    return QString();
}

} // namespace talvane::profiles

/*
 * Works out the dates and texts of an employment record from its arguments alone: probation
 * periods, the start of the vacation count, and salary texts. The only data kept between calls are
 * two constant lists of termination types.
 */
#include "people/admissao/AdmissaoRescisao.h"

#include "core/format/brformat.h"

#include <algorithm>

namespace talvane::people {

std::pair<PeriodoExperiencia, PeriodoExperiencia> periodosExperiencia(const QDate& admissao, int n) {
    // Both ends count as days of the period, hence n - 1: for n = 30 and 01/03/2024 the periods
    // run 01/03 to 30/03 and 31/03 to 29/04.
    PeriodoExperiencia p1{admissao, admissao.addDays(n - 1)};
    PeriodoExperiencia p2{admissao.addDays(n), admissao.addDays(2 * n - 1)};
    return {p1, p2};
}

QString perguntaPeriodosExperiencia(int n, const std::pair<PeriodoExperiencia, PeriodoExperiencia>& p) {
    auto d = [](const QDate& x) { return fmt::date(x); };
    return QStringLiteral("Você selecionou a opção %1/%1. Com isso será adicionado os seguintes períodos de experiência:\n"
                          "- 1º Período: Início %2 e Término %3;\n"
                          "- 2º Período: Início %4 e Término %5;\n"
                          "Totalizando %6 dias de experiência.\n\n"
                          "Tem certeza que deseja adicionar ?")
        .arg(n)
        .arg(d(p.first.inicio), d(p.first.termino), d(p.second.inicio), d(p.second.termino))
        .arg(2 * n);
}

namespace {

// The admission's day and month in `ano`; 29 February becomes 28 February in
// a year without it.
QDate aniversario(const QDate& admissao, int ano) {
    QDate d(ano, admissao.month(), admissao.day());
    if (!d.isValid()) d = QDate(ano, admissao.month(), 28);
    return d;
}

} // namespace

QDate inicioFeriasPadrao(const QDate& admissao, const QDateTime& agora) {
    if (!admissao.isValid()) return {};
    QDate d = aniversario(admissao, agora.date().year());
    // Compared at midnight, so an anniversary falling today already counts. An admission of
    // 10/05/2020 seen on 09/05/2024 gives 10/05/2023.
    if (d.startOfDay() > agora) d = aniversario(admissao, agora.date().year() - 1);
    // The count starts with the work: never before the admission.
    return std::max(d, admissao);
}

QString textoPrimeiraFerias(const QDate& inicioFerias, bool vazioAoAbrir) {
    // This adds 365 days, not a calendar year: a start of 01/01/2024 gives 31/12/2024.
    if (inicioFerias.isValid()) return fmt::date(inicioFerias.addDays(365));
    return vazioAoAbrir ? QStringLiteral(" - ") : QStringLiteral("Não informado");
}

QString notaInicioFerias(const QDate& hoje) {
    return QStringLiteral("Essa data tem como objetivo fazer gestão automática das férias do colaborador. A partir de 1 "
                          "ano desta data irá vencer a primeira férias.\n\n"
                          "  Exemplo: A data de início das férias é \"%1\" então a primeira férias irá vencer \"%2\".")
        .arg(fmt::date(hoje), fmt::date(hoje.addDays(365)));
}

const QStringList& tiposDemissao() {
    static const QStringList t{QStringLiteral("Sem Justa Causa"), QStringLiteral("Justa Causa"),
                               QStringLiteral("Pediu a Conta"), QStringLiteral("Acordo")};
    return t;
}

const QStringList& codigosDemissao() {
    // Position ties each code to its text in tiposDemissao, so both lists must change together:
    // index 2 is "Pediu a Conta", stored as "P".
    static const QStringList c{QStringLiteral("S"), QStringLiteral("J"), QStringLiteral("P"), QStringLiteral("A")};
    return c;
}

QString formataValor(double v) { return fmt::formatFloat(QStringLiteral("###,##0.00"), v); }

QString valorParaComparar(const QString& texto) {
    QString t = texto;
    t.remove(QStringLiteral("R$"));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    // The decimal comma stays: "R$ 1.234,50" ends as "1234,50".
    t.remove(QLatin1Char('.'));
    return t;
}

} // namespace talvane::people

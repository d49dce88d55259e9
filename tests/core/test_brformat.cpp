// Amounts are written from the decimal value they stand for: a half cent goes
// up even when the double holding it lies just below it.

#include "core/format/brformat.h"

#include <gtest/gtest.h>

using namespace talvane;

namespace {

TEST(FormatoNumero, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    struct Caso {
        const char* mascara;
        double valor;
        const char* esperado;
    } casos[] = {
        {"R$ ###,##0.00", 100 + 150 + 1000.10 * 0.05, "R$ 300,01"},   // 300,00499999... in binary
        {"R$ ###,##0.00", 6000.10 + 100 + 150 + 1000.10 * 0.05, "R$ 6.300,11"},
        {"R$ ###,##0.00", 2.675, "R$ 2,68"},
        {"R$ ###,##0.00", 1050.105, "R$ 1.050,11"},
        {"R$ ###,##0.00", 0.005, "R$ 0,01"},
        {"R$ ###,##0.00", 0.004999, "R$ 0,00"},
        {"R$ ###,##0.00", 999999.995, "R$ 1.000.000,00"},   // the carry reaches a new digit
        {"R$ ###,##0.00", 1234.5, "R$ 1.234,50"},
        {"R$ ###,##0.00", 0, "R$ 0,00"},
        {"R$ ###,##0.00", 1e-20, "R$ 0,00"},
        {"###,##0.00", -2.675, "-2,68"},
        {"0.0000", 0.000123, "0,0001"},
        {"0", 2.5, "3"},
        {"0", 0.4, "0"},
        {"##0.00%", 0.12345, "12,35%"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mascara);
        EXPECT_EQ(fmt::formatFloat(QString::fromLatin1(k.mascara), k.valor), QString::fromUtf8(k.esperado)) << k.valor;
    }
}

} // namespace

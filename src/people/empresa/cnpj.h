#pragma once
// The company tax number (CNPJ) as the company windows type and check it.

#include <QString>

namespace talvane::people {

// The pattern a tax number is typed in, and the pattern left unfilled.
inline const char* const kMascaraCNPJ = "99.999.999/9999-99";
inline const char* const kCNPJVazio = "__.___.___/____-__";

// A tax number that holds nothing: blank, or the unfilled pattern.
bool cnpjVazio(const QString& cnpj);
// The digits of the trimmed tax number form a valid CNPJ.
bool cnpjValido(const QString& cnpj);

} // namespace talvane::people

#pragma once
// The box for a failed operation: a database failure the system recognises
// (lost connection, refused login, timeout, lock wait, crossed writes) is told
// in Portuguese with what to do, and the server's own text goes under
// "Detalhes"; any other error is shown as it is.

#include <QString>

namespace talvane::ui {

// Object name of the box of a recognised failure (tests answer it by name).
inline constexpr const char* kCaixaFalha = "CaixaFalhaBanco";

void mostraErro(const QString& texto);

} // namespace talvane::ui

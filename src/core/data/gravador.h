#pragma once
// The one file writer (core/arquivo/gravador.h), under the data layer's name
// its callers use.

#include "core/arquivo/gravador.h"

namespace talvane::data {

using arquivo::Gravador;
using arquivo::gravaArquivo;
using arquivo::motivoFalhaGravacao;

} // namespace talvane::data

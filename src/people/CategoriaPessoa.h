#pragma once
// A person's category, under the names the people modules use.

#include "comum/CategoriaPessoa.h"

namespace talvane::people {
using comum::CategoriaPessoa;
using comum::PeriodoEmprego;
using comum::categoriaDoModoLista;
using comum::categoriaPessoa;
using comum::condicaoCategoriaSQL;
using comum::nomeCategoriaPessoa;
} // namespace talvane::people

#pragma once
// Reference rows every company needs before its users record occurrences,
// occupational exams and payroll items; written after each sign-in.

namespace talvane {

namespace data { class SqlConnection; }

// Default occurrence types (once per company), then GarantirExamesPadrao.
void CriarTiposOcorrenciaPadrao(data::SqlConnection& c, int empresaId);
// The three default exam types, whenever missing.
void GarantirExamesPadrao(data::SqlConnection& c, int empresaId);
// The example payroll items, once per company.
void CriarItensFolhaExemplo(data::SqlConnection& c, int empresaId);

} // namespace talvane

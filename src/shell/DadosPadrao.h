#pragma once
// Reference rows every company needs before its users record occurrences,
// occupational exams and payroll items; written after each sign-in for the
// signed-in company. Each routine writes in one transaction and never
// duplicates what an earlier start wrote.

namespace talvane {

namespace data { class SqlConnection; }

// Default occurrence types (while the company's control row does not say
// they were seeded), occurrences on shared types moved to the company's type
// of exactly the same name, then GarantirExamesPadrao. Errors reach the caller.
void CriarTiposOcorrenciaPadrao(data::SqlConnection& c, int empresaId);
// The three default exam types, whenever missing. Exams already scheduled
// are left alone. Errors reach the caller.
void GarantirExamesPadrao(data::SqlConnection& c, int empresaId);
// The example payroll items, once per company (flag
// Empresa.FolhaPagamentoItemExemplo). A failure writes nothing and is not
// reported (the items are a convenience; the next start tries again);
// returns false then.
bool CriarItensFolhaExemplo(data::SqlConnection& c, int empresaId);

} // namespace talvane

#pragma once
// Tables of payroll, benefits and finance: the tax tables, payroll records
// and their lines, the payroll item catalogue, benefits and health plans,
// salary adjustments, team budgets and loans.

namespace talvane::data {
class SchemaRegistry;
}

namespace talvane::payroll {

void registerSchema(talvane::data::SchemaRegistry& r);

} // namespace talvane::payroll

#pragma once
// Tables of leave, time keeping, calendar, health and safety: vacation
// periods and bookings, collective vacations, time-clock punches and their
// reasons, holidays, stock items and movements, occupational exams and clinics.

namespace talvane::data {
class SchemaRegistry;
}

namespace talvane::leave {

void registerSchema(talvane::data::SchemaRegistry& r);

} // namespace talvane::leave

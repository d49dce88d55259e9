#pragma once
// Small readers the folder's rules share, and UTF-8 literals as QString.

#include "core/data/connection.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace talvane::evaluation {

// A UTF-8 literal as a QString.
inline QString s(const char* t) { return QString::fromUtf8(t); }

// A whole number that may be empty: 0 when null.
inline int inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
// The whole number a statement's single value gives.
inline int inteiro(data::SqlConnection& c, const QString& sql, const QVariantMap& p) { return c.scalar(sql, p).toInt(); }

} // namespace talvane::evaluation

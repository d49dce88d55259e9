// Reference rows of the behavioural profile tables delivered with the database.
//
// Only the factor sides are delivered: the description, risk and attitude
// texts of each side are reference content maintained outside the client and
// are left empty here until that content is loaded.

#include "profiles/schema_profiles.h"

#include "core/data/connection.h"

#include <QVariant>

namespace talvane::profiles {

namespace {

// Inserts a row with the given Fator into a table keyed by Fator unless one
// is already there.
void insertFatorIfMissing(talvane::data::SqlConnection& c, const QString& table, const QString& fator) {
    const QVariantMap p{{QStringLiteral("Fator"), fator}};
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Fator = :Fator").arg(table), p);
    if (n.toLongLong() == 0)
        c.execute(QStringLiteral("INSERT INTO %1 (Fator) VALUES (:Fator)").arg(table), p);
}

} // namespace

void seedFatorPIF(talvane::data::SqlConnection& c) {
    // Sign first, then the factor letter.
    static const char* const kLados[] = {"+A", "-A", "+C", "-C", "+E", "-E", "+R", "-R"};
    for (const char* lado : kLados) insertFatorIfMissing(c, QStringLiteral("FatorPIF"), QString::fromLatin1(lado));
}

void seedPalavraChavePerfil(talvane::data::SqlConnection& c) {
    // Factor letter first, then the sign.
    static const char* const kLados[] = {"A+", "A-", "C+", "C-", "E+", "E-", "R+", "R-"};
    for (const char* lado : kLados)
        insertFatorIfMissing(c, QStringLiteral("PalavraChavePerfil"), QString::fromLatin1(lado));
}

} // namespace talvane::profiles

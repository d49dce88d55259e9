#include "core/data/escrita.h"

#include "core/data/connection.h"

#include <QRegularExpression>

namespace talvane::data {

namespace {
// One program thread runs commands; the scope is that thread's.
thread_local bool permitida = true;
} // namespace

EscritaPermitida::EscritaPermitida(bool p) : anterior_(permitida) { permitida = p; }

EscritaPermitida::~EscritaPermitida() { permitida = anterior_; }

bool EscritaPermitida::agora() { return permitida; }

bool EscritaPermitida::escreve(const QString& sql) {
    // The first word of the statement (after blanks, comments and opening
    // parentheses); a WITH reads unless its body writes.
    static const QRegularExpression primeira(QStringLiteral("^(?:\\s+|--[^\\n]*\\n|/\\*.*?\\*/|\\()*([A-Za-z]+)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression escrita(
        QStringLiteral("^(INSERT|UPDATE|DELETE|REPLACE|MERGE|UPSERT|CREATE|DROP|ALTER|TRUNCATE|GRANT|REVOKE|COPY)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression corpo(QStringLiteral("\\b(INSERT|UPDATE|DELETE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString palavra = primeira.match(sql).captured(1);
    if (escrita.match(palavra).hasMatch()) return true;
    return palavra.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0 && corpo.match(sql).hasMatch();
}

void EscritaPermitida::confere(const QString& sql) {
    if (!permitida && escreve(sql)) throw DatabaseError(QStringLiteral("Nível de acesso insuficiente."));
}

} // namespace talvane::data

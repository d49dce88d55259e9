#include "core/data/escrita.h"

#include "core/data/connection.h"

#include <QRegularExpression>

namespace talvane::data {

namespace {
// One program thread runs commands; the scope is that thread's.
thread_local bool permitida = true;
thread_local const VetoEscrita* vetoAtual = nullptr;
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
    if ((permitida && !vetoAtual) || !escreve(sql)) return;
    if (!permitida) throw DatabaseError(QStringLiteral("Nível de acesso insuficiente."));
    VetoEscrita::confere();
}

VetoEscrita::VetoEscrita(std::function<void()> confere) : confere_(std::move(confere)), anterior_(vetoAtual) {
    vetoAtual = this;
}

VetoEscrita::~VetoEscrita() { vetoAtual = anterior_; }

bool VetoEscrita::ativo() { return vetoAtual != nullptr; }

void VetoEscrita::confere() {
    const VetoEscrita* v = vetoAtual;
    if (!v || !v->confere_) return;
    vetoAtual = nullptr;
    const struct Volta {
        const VetoEscrita* v;
        ~Volta() { vetoAtual = v; }
    } volta{v};
    v->confere_();
}

} // namespace talvane::data

#pragma once
// Whether the work running now may write to a database. The command path
// opens one of these around every command, and the application around every
// event to a widget that may run code (input, focus, opening and closing,
// timers, queued calls), allowed or not by the access level of the window: while
// a window the user may only consult runs anything, a statement that writes
// (INSERT, UPDATE, DELETE, a change of the schema) raises "Nível de acesso
// insuficiente." instead of reaching any database, whatever module or dataset it
// comes from. The innermost scope decides: a window with rights of its own,
// opened by a command of such a window, writes through its own events and
// commands. Outside every scope, writing is allowed.

#include <QString>

#include <functional>

namespace talvane::data {

class EscritaPermitida {
public:
    explicit EscritaPermitida(bool permitida);
    ~EscritaPermitida();
    EscritaPermitida(const EscritaPermitida&) = delete;
    EscritaPermitida& operator=(const EscritaPermitida&) = delete;

    // Whether writing is allowed now.
    static bool agora();
    // Raises DatabaseError("Nível de acesso insuficiente.") when `sql` writes
    // and writing is not allowed now.
    static void confere(const QString& sql);
    // Whether the statement changes data or the schema.
    static bool escreve(const QString& sql);

private:
    bool anterior_;
};

// A check the work running now passes before it writes: the command path's
// (a text typed into its window and refused still standing there). It is
// asked before a statement that writes reaches any database, before a dataset
// applies its changes and before a bulk write, whatever module or dataset
// they come from, so the write happens only once it lets it; to stop it, it
// tells why and throws (data::Abort). The innermost scope decides; while the
// check runs, none is asked; outside every scope nothing is.
class VetoEscrita {
public:
    explicit VetoEscrita(std::function<void()> confere);
    ~VetoEscrita();
    VetoEscrita(const VetoEscrita&) = delete;
    VetoEscrita& operator=(const VetoEscrita&) = delete;

    // Runs the innermost scope's check, if any.
    static void confere();
    static bool ativo();

private:
    std::function<void()> confere_;
    const VetoEscrita* anterior_;
};

} // namespace talvane::data

#pragma once
// How a data module refuses a change: it tells its window (or a test) what
// was refused and why through `AoRecusar`, then stops the operation with
// data::Abort, which the record cycle treats as a quiet refusal. The module
// needs no widget; the window shows the text and puts the focus on `campo`.

#include <QString>

#include <functional>

namespace talvane::data {

struct Recusa {
    QString texto;                    // the message for the user
    QString campo;                    // the column refused (the window focuses its editor); may be empty
    QString titulo = QStringLiteral("Aviso");
    bool alerta = false;              // a warning box rather than an information box
};

using AoRecusar = std::function<void(const Recusa&)>;

// Calls `aoRecusar` (when set) and throws data::Abort.
[[noreturn]] void recusa(const AoRecusar& aoRecusar, const Recusa& r);

} // namespace talvane::data

#pragma once
// The error raised by the text, date and file helpers when their input cannot
// be converted (a colour that is not hexadecimal, a file that cannot be opened).
// Its text is meant for the "Aviso" box of the calling window.

#include <QString>
#include <stdexcept>

namespace talvane::utils {

class UtilsError : public std::runtime_error {
public:
    explicit UtilsError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }
private:
    QString message_;
};

} // namespace talvane::utils

#pragma once
// The rich text of the ideal-profile reports (written outside the client) is
// read with the common reader, colours included: the report shows the text as
// it was written.

#include "core/utils/utils_rtf.h"

#include <QString>

class QTextDocument;

namespace talvane::profiles {

inline void carregaRichText(QTextDocument& documento, const QString& texto) {
    utils::leRtf(documento, texto, {.cores = true});
}

} // namespace talvane::profiles

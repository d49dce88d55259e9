#pragma once
// Small pieces the folder's windows and rules share: the usual boxes and
// notices, a whole number read from a field, and a web address ending in "/".

#include "core/data/field.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QLabel>
#include <QString>

namespace talvane::recruitment {

// A UTF-8 literal as a QString.
inline QString s(const char* t) { return QString::fromUtf8(t); }

// "Atenção" with the text, as an information box.
using ui::atencao;

// A centred notice in dark red on a pale yellow band, named `nome`.
inline QLabel* aviso(QWidget* pai, const QString& texto, const QString& nome) {
    QLabel* l = ui::rotulo(pai, texto, nome);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QString::fromUtf8("color: #a00000; font-weight: bold; background: #fff7d6; padding: 8px;"));
    return l;
}

// A whole number that may be empty: 0 when null.
inline int inteiro(const data::Field& f) { return f.isNull() ? 0 : f.asInteger(); }

// An address with a final "/" (none added to an empty one).
inline QString comBarra(QString url) {
    url = url.trimmed();
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    return url;
}

inline constexpr const char* kSemWeb = "O banco de dados de currículos da web não está configurado.";

} // namespace talvane::recruitment

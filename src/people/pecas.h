#pragma once
// Small pieces the folder's windows, rules and printouts share: the caption of
// the "Atenção" boxes, an amount in reais and a date field.

#include "core/format/brformat.h"
#include "core/ui/seletordata.h"

#include <QDateEdit>
#include <QString>

namespace talvane::people {

// A UTF-8 literal as a QString.
inline QString s(const char* t) { return QString::fromUtf8(t); }

inline const QString kAtencao = QStringLiteral("Atenção");

// An amount in reais: "R$ 1.234,50".
inline QString dinheiro(double x) { return QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), x); }

// A date field with a calendar, named `nome`, showing dd/MM/yyyy.
inline QDateEdit* campoData(QWidget* pai, const char* nome) {
    auto* d = new ui::SeletorData(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace talvane::people

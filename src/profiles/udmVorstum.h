#pragma once
// Behavioural-profile compatibility scorer. One instance for the whole run,
// created at start-up right after the main data module; it opens nothing while
// it loads, so its creation needs no database.

#include <QObject>

namespace talvane {

class TdmVorstum : public QObject {
    Q_OBJECT
public:
    explicit TdmVorstum(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("dmVorstum")); }
};

extern TdmVorstum* dmVorstum;

} // namespace talvane

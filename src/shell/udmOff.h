#pragma once
// Offline copy of the company's data to a local database. Created at start-up
// after the main window; it opens nothing while it loads.

#include <QObject>

namespace talvane {

class TdmOff : public QObject {
    Q_OBJECT
public:
    explicit TdmOff(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("dmOff")); }
};

extern TdmOff* dmOff;

} // namespace talvane

#pragma once
// Change log of the occupation catalogue and text-line imports of the
// competence catalogue. Created at start-up after the main window; it opens
// nothing while it loads.

#include <QObject>

namespace talvane {

class TdmUtils : public QObject {
    Q_OBJECT
public:
    explicit TdmUtils(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("dmUtils")); }
};

extern TdmUtils* dmUtils;

} // namespace talvane

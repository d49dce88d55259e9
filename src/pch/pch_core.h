// Precompiled header of the non-graphical layers: the Qt Core and standard
// headers nearly every file of them includes.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

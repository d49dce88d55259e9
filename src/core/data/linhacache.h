#pragma once
// A row of a client dataset, as the dataset and its applier (aplicador.cpp)
// hold it. Internal to core/data.

#include <QVariant>
#include <vector>

namespace talvane::data {

struct LinhaCache {
    enum Status { Unmodified, Inserted, Modified };
    quint64 id = 0;
    std::vector<QVariant> values;    // one per field (lookup slots unused)
    std::vector<QVariant> original;  // values as last read, kept from the first change on
    Status status = Unmodified;
    quint64 seq = 0;                 // order of the change
};

} // namespace talvane::data

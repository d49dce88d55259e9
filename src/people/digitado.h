#pragma once
// Whether the user typed something in a dialog's rows since the dialog
// opened them. A dialog that opens a new row fills some of its fields itself
// (the person, defaults): closing it untouched is no edit, and asks nothing.

#include "core/data/clientdataset.h"
#include "core/data/field.h"

#include <QVariantList>

#include <initializer_list>
#include <vector>

namespace talvane::people {

class Digitado {
public:
    explicit Digitado(std::initializer_list<data::ClientDataSet*> dataSets) : dataSets_(dataSets) {}

    // The rows as the dialog opened them.
    void retrata() {
        retratos_.clear();
        for (data::ClientDataSet* ds : dataSets_) retratos_.push_back(Retrato{ds->isEditing(), valores(ds)});
    }

    // Something differs from the rows as opened: a change posted and not
    // applied, or an edit in progress with a value changed.
    bool houve() const {
        for (size_t i = 0; i < dataSets_.size(); ++i) {
            const data::ClientDataSet* ds = dataSets_[i];
            if (!ds->active()) continue;
            if (ds->changeCount() > 0) return true;
            if (!ds->isEditing()) continue;
            // A row opened in edit is compared with what it held then; any
            // other with what it holds in the database.
            if (i < retratos_.size() && retratos_[i].editando) {
                if (valores(ds) != retratos_[i].valores) return true;
                continue;
            }
            for (int f = 0; f < ds->fieldCount(); ++f) {
                const data::Field* campo = ds->field(f);
                if (campo->isData() && campo->value() != campo->oldValue()) return true;
            }
        }
        return false;
    }

private:
    struct Retrato {
        bool editando = false;
        QVariantList valores;
    };

    static QVariantList valores(const data::ClientDataSet* ds) {
        QVariantList v;
        if (!ds->active() || (!ds->isEditing() && ds->isEmpty())) return v;
        for (int f = 0; f < ds->fieldCount(); ++f)
            if (ds->field(f)->isData()) v << ds->field(f)->value();
        return v;
    }

    std::vector<data::ClientDataSet*> dataSets_;
    std::vector<Retrato> retratos_;
};

} // namespace talvane::people

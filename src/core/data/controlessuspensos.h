#pragma once
// Keeps a dataset's controls (grids, bound fields) still while a block moves
// through it or reloads it; they follow it again when the block ends, also
// when it ends with an error.

#include "core/data/clientdataset.h"

namespace talvane::data {

class ControlesSuspensos {
public:
    explicit ControlesSuspensos(ClientDataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~ControlesSuspensos() { ds_.enableControls(); }
    ControlesSuspensos(const ControlesSuspensos&) = delete;
    ControlesSuspensos& operator=(const ControlesSuspensos&) = delete;

private:
    ClientDataSet& ds_;
};

} // namespace talvane::data

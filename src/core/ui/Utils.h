#pragma once
// The shared helpers of unit Utils: dates and durations in Portuguese, names and
// texts, validations, identifiers, random texts, colours, digests, passwords,
// files, folders, downloads and the client's version; client datasets, grids
// and SQL literals; report headers and footers, the loading window and the
// sliding of windows. Callers include this one header and call the functions
// by name.

#include "core/utils/utils_dataset.h"
#include "core/ui/utils_grade.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_error.h"
#include "core/utils/utils_file.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_text.h"

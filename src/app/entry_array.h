#pragma once

#include <cstdint>

#include "real_array.h"

// The two-dimensional array that an ArrayEntryPanel edits, with the
// dimensions last asked for. The dimensions can disagree with the array:
// some windows keep a refused request's dimensions while the old array stays.
struct EntryArray {
  RealArray values;
  std::int32_t rows = 0;
  std::int32_t columns = 0;
};

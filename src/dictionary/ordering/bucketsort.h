#pragma once

#include <dictionary/ordering/codedrow.h>

namespace lumarko {

// Sorts rows by head, then chunk. From parallelThreshold rows on, one pass
// distributes them into buckets by the top 16 bits of their heads, in place,
// and the buckets are then sorted on all cores; below it, one plain sort.
// Against the plain parallel sort and merge this is a speed measure only;
// bench/README.md gives what it buys.
void sortByHeadAndChunk(CodedRows &rows);

} // namespace lumarko

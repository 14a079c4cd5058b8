#pragma once

#include <memory>

struct UCollator;

namespace lumarko {

class PrimaryCoder;

// Builds the primary coder's table from the collator's own collation elements
// for Latin, general punctuation and currency signs, or returns nullptr when a
// setting changes how primary weights compare (shifted punctuation, numeric
// order, script reordering). The coder only speeds up ordering and search;
// bench/README.md gives what it buys.
std::shared_ptr<const PrimaryCoder> buildPrimaryCoder(const UCollator *collator);

} // namespace lumarko

#pragma once

#include <dictionary/dictionaryfile.h>
#include <dictionary/ordering/lineheads.h>

#include <string_view>

namespace lumarko {

class Collation;
class PrimaryCoder;

// The fast ordering for text the coder covers: lines are sorted by the packed
// ranks of their primary weights (two chunks up front, bucket pass, then run by
// run), ties and uncodable parts are decided by the collator, and lines the
// coder cannot start on are ordered by sort keys and merged in. It orders
// exactly as orderBySortKeys does and exists only for speed: bench/README.md
// gives what it buys at 100k and 1M lines.
//
// Puts lines in collation order, equal lines in file order, and fills heads
// with their first chunks.
// Returns false, with lines and heads unchanged, when the text is too large to
// code or too many lines cannot be coded (keys for all are then cheaper).
bool orderByPrimaryCodes(const PrimaryCoder &coder, const Collation &collation, std::string_view text,
                        LineSpans &lines, LineHeads &heads);

} // namespace lumarko

#pragma once

#include <dictionary/dictionaryfile.h>
#include <dictionary/ordering/lineheads.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumarko {

class Collation;

// The ordering that works for every collation: one sort key per line, computed
// on all cores, then a sort that mostly compares the keys' first eight bytes
// as one integer. It is the plain path the primary-code ordering is measured
// against (bench/README.md).

// The first eight bytes of a sort key as one integer, zero-padded: integers
// order as the keys they start.
std::uint64_t sortKeyHead(std::string_view key);

// The numbers of the lines of text named in which, in collation order, equal
// lines by their number; heads receives the sortKeyHead of each, in that order.
std::vector<std::uint32_t> sortKeyOrder(const Collation &collation, std::string_view text,
                                           const LineSpans &lines, std::vector<std::uint32_t> which,
                                           LineHeads &heads);

// Puts all lines in collation order, equal lines in file order, and replaces
// heads by their sortKeyHeads.
void orderBySortKeys(const Collation &collation, std::string_view text, LineSpans &lines,
                    LineHeads &heads);

} // namespace lumarko

#pragma once

#include <dictionary/bigbuffer.h>

#include <cstdint>
#include <vector>

namespace lumarko {

// One integer per ordered line, in line order, that orders as the line does:
// either the line's first primary-code chunk (PrimaryCoder::notCodable where
// the coder could not start) or the first eight bytes of its sort key. A search
// decides most steps on them and asks the collator only on a tie.
using LineHeads = std::vector<std::uint64_t, BigBufferAllocator<std::uint64_t>>;

} // namespace lumarko

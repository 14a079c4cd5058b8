#pragma once

#include <cstdint>

namespace lumarko {

// The order of a list's lines: by collation, and lines the collation finds
// equal in their order in the file, so that the order is the same however
// the work was divided. c compares line a's text with line b's.
inline bool linePrecedes(int c, std::uint32_t a, std::uint32_t b)
{
    return c != 0 ? c < 0 : a < b;
}

} // namespace lumarko

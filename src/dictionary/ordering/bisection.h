#pragma once

#include <cstdint>

namespace lumarko {

// The search of an ordered list: halves [0, count) until it meets a line
// equal to the key, or narrows the range to nothing. keyAgainst(i) compares
// the key with line i (above 0: the key orders after it). Returns the index
// it stopped on: the equal line it met (found), else the first line after
// the key. The one-pass search replays these steps, so both live here once.
template<typename KeyAgainst>
std::int32_t bisect(std::int32_t count, KeyAgainst keyAgainst, bool &found)
{
    std::int32_t low = 0;
    std::int32_t high = count - 1;
    found = false;
    while (low <= high) {
        const std::int32_t i = low + (high - low) / 2;
        const int c = keyAgainst(i);
        if (c > 0) {
            low = i + 1;
        } else {
            high = i - 1;
            if (c == 0) {
                found = true;
                low = i;
            }
        }
    }
    return low;
}

} // namespace lumarko

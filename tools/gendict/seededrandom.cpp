#include "seededrandom.h"

namespace lumarko {

std::uint64_t SeededRandom::below(std::uint64_t bound)
{
    // Draws below 2^64 mod bound are rejected, so every remainder is equally
    // likely; a plain modulo would favour the small ones.
    const std::uint64_t rejectBelow = (std::uint64_t{0} - bound) % bound;
    for (;;) {
        const std::uint64_t draw = m_engine();
        if (draw >= rejectBelow)
            return draw % bound;
    }
}

} // namespace lumarko

#pragma once

#include <cstdint>
#include <random>

namespace lumarko {

// Random numbers that are the same for a seed on every platform: the Mersenne
// Twister's output is fixed by the C++ standard, but the distributions of the
// standard library are not, so the mapping to a range is done here.
class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}

    // Uniform in [0, bound); bound must be above 0.
    std::uint64_t below(std::uint64_t bound);

    // True with a probability of perMille / 1000.
    bool chance(unsigned perMille) { return below(1000) < perMille; }

private:
    std::mt19937_64 m_engine;
};

} // namespace lumarko

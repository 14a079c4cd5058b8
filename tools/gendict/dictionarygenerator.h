#pragma once

#include "seededrandom.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumarko {

class WordSource;

// Builds dictionary files of any size from real words, for benchmarks and
// measurements: lines "headword ;translation" in random order, with the
// features that make real files slow or tricky to order (umlauts, ß and the
// Esperanto letters from the word lists, several translations, "~" endings,
// entries repeated with the headword in another letter case). The same seed
// and word lists give the same text on every platform.
class DictionaryGenerator
{
public:
    enum class Direction { GermanToEsperanto, EsperantoToGerman };

    // Both sources must outlive the generator and hold at least one word.
    DictionaryGenerator(const WordSource &german, const WordSource &esperanto,
                        Direction direction, std::uint64_t seed);

    // lines lines, each ended by LF.
    std::string generate(std::size_t lines);

private:
    void appendEntry(std::string &out);
    void appendTranslation(std::string &out);
    void appendCaseVariant(std::string_view line, std::string &out) const;

    const WordSource &m_headwords;
    const WordSource &m_translations;
    Direction m_direction;
    SeededRandom m_random;
};

} // namespace lumarko

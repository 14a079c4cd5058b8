#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumarko {

// A shortcut past the collator for the characters dictionaries mostly hold.
//
// For a text made only of "simple" characters (no contraction, no combining
// mark, at most two primary weights each) the primary level of the collation is
// the sequence of the characters' primary weights. The coder maps each weight to
// its rank among the table's weights and packs ranks into 64-bit chunks, so that
// comparing chunks as integers orders texts exactly as the collation's primary
// level does. Texts whose codes are equal differ at most in accents or case and
// must be decided by the collator itself. The coder exists only for speed:
// bench/README.md gives what ordering and search gain over sort keys alone.
class PrimaryCoder
{
public:
    // One character: its rank codes (0, 1 or 2 of them); starters begin a
    // contraction with the characters in their followers.
    struct Entry
    {
        bool simple = false;
        bool starter = false;
        std::uint8_t count = 0;
        std::uint16_t codes[2] = {0, 0};
    };

    // entries[c] describes code point c; code points past the table are not
    // simple. Codes run from 1 to maxCode; 0 ends a text.
    PrimaryCoder(std::vector<Entry> entries, std::uint16_t maxCode,
                 std::unordered_map<char32_t, std::vector<char32_t>> contractionFollowers);

    static constexpr std::uint64_t notCodable = ~std::uint64_t{0};

    // The next chunk of utf8's code, continuing at resume (0 for the first
    // chunk; updated). notCodable when the text holds a character the table
    // cannot code, or bytes that are not UTF-8. Characters past the table,
    // combining marks and broken bytes are never coded, nor is the character
    // before one of them, whose weights it may change (discontiguous
    // contractions).
    std::uint64_t nextChunk(std::string_view utf8, std::uint32_t &resume) const;

    // True when chunk holds the end of its text: nothing follows it.
    bool endsText(std::uint64_t chunk) const { return (chunk & m_lastSlotMask) == 0; }

    // The longest text the resume state can address.
    static constexpr std::size_t maxTextBytes = 0x7FFFFFFF;

private:
    const Entry *entryAt(const unsigned char *p, const unsigned char *end, std::size_t &length) const;

    std::vector<Entry> m_entries;
    // The common case, ASCII letters, without the general bookkeeping: the
    // code of a simple ASCII character with one code that starts nothing
    // with an ASCII character (else 0), and whether an ASCII character is
    // simple at all.
    std::uint16_t m_asciiCode[128] = {};
    bool m_asciiSimple[128] = {};
    // (starter, follower) pairs, sorted; there are only a handful.
    std::vector<std::pair<char32_t, char32_t>> m_contractions;
    unsigned m_bits;          // width of one code
    unsigned m_slots;         // codes per chunk
    std::uint64_t m_lastSlotMask;
};

} // namespace lumarko

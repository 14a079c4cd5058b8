#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class Collation;
class PrimaryCoder;

// A key being searched for in an ordered list, prepared once per search so
// that most comparisons with a line are one integer comparison against the
// line's stored head (see LineHeads). Three levels decide, the cheapest first:
// the heads, then the primary-code chunks after them, then the collator, which
// alone can tell accents and case apart or read what the coder cannot.
class SearchKey
{
public:
    // coder is the coder whose chunks the heads hold, or nullptr when the heads
    // are sort-key heads. key must outlive the SearchKey.
    SearchKey(std::string_view key, const Collation &collation, const PrimaryCoder *coder);

    // -1, 0 or 1 as the key orders before, with or after line, whose stored
    // head is lineHead.
    int compareWith(std::string_view line, std::uint64_t lineHead);

private:
    int compareByChunks(std::string_view line);
    int collate(std::string_view line);
    const std::u16string &decodedKey();

    std::string_view m_key;
    const Collation &m_collation;
    const PrimaryCoder *m_coder;
    // The key's code, chunk by chunk up to its end or to what cannot be coded.
    std::vector<std::uint64_t> m_chunks;
    std::uint64_t m_head;
    // Decoded on first use: most searches never ask the collator.
    std::u16string m_decodedKey;
    bool m_keyDecoded = false;
    std::u16string m_lineUtf16;
};

} // namespace lumarko

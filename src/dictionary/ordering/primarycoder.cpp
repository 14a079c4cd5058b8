#include <dictionary/ordering/primarycoder.h>

#include <algorithm>
#include <bit>

namespace lumarko {

namespace {

// Decodes the code point at p (strict UTF-8); returns the number of bytes, or
// 0 for bytes that are not UTF-8 (those lines go to the collator, which reads
// them by its own rule).
std::size_t decodeAt(const unsigned char *p, const unsigned char *end, char32_t &cp)
{
    const unsigned char lead = *p;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (end - p < 2 || (p[1] & 0xC0) != 0x80)
            return 0;
        cp = (char32_t(lead & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
            return 0;
        cp = (char32_t(lead & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return 3;
    }
    return 0; // four-byte sequences lie beyond every table
}

} // namespace

PrimaryCoder::PrimaryCoder(std::vector<Entry> entries, std::uint16_t maxCode,
                           std::unordered_map<char32_t, std::vector<char32_t>> contractionFollowers)
    : m_entries(std::move(entries))
    , m_bits(static_cast<unsigned>(std::bit_width(static_cast<unsigned>(std::max<std::uint16_t>(maxCode, 1)))))
    , m_slots(64 / m_bits)
    , m_lastSlotMask(((std::uint64_t{1} << m_bits) - 1) << (64 - m_bits * m_slots))
{
    for (const auto &[starter, followers] : contractionFollowers) {
        for (const char32_t follower : followers)
            m_contractions.emplace_back(starter, follower);
    }
    std::sort(m_contractions.begin(), m_contractions.end());
    // A starter whose followers are all beyond ASCII (the root order's "l"
    // before a middle dot) starts nothing when an ASCII character follows,
    // the only case the ASCII path codes.
    bool asciiFollowers[128] = {};
    for (const auto &[starter, follower] : m_contractions) {
        if (starter < 128 && follower < 128)
            asciiFollowers[starter] = true;
    }
    for (std::size_t c = 0; c < 128 && c < m_entries.size(); ++c) {
        const Entry &entry = m_entries[c];
        m_asciiSimple[c] = entry.simple;
        if (entry.simple && !asciiFollowers[c] && entry.count == 1)
            m_asciiCode[c] = entry.codes[0];
    }
}

inline const PrimaryCoder::Entry *PrimaryCoder::entryAt(const unsigned char *p,
                                                        const unsigned char *end,
                                                        std::size_t &length) const
{
    char32_t cp = *p;
    if (cp < 0x80) {
        length = 1;
    } else {
        length = decodeAt(p, end, cp);
        if (length == 0 || cp >= m_entries.size())
            return nullptr;
    }
    const Entry *entry = &m_entries[cp];
    return entry->simple ? entry : nullptr;
}

std::uint64_t PrimaryCoder::nextChunk(std::string_view utf8, std::uint32_t &resume) const
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = begin + utf8.size();
    const auto *p = begin + (resume >> 1);
    unsigned skip = resume & 1; // codes of the character at p already given out

    std::uint64_t chunk = 0;
    unsigned filled = 0;
    while (filled < m_slots && p < end) {
        if (skip == 0) {
            // ASCII followed by ASCII: the next character is checked right here.
            while (filled < m_slots && p < end && *p < 0x80) {
                const std::uint16_t code = m_asciiCode[*p];
                if (code == 0 || (p + 1 < end && (p[1] >= 0x80 || !m_asciiSimple[p[1]])))
                    break;
                chunk = (chunk << m_bits) | code;
                ++filled;
                ++p;
            }
            if (filled == m_slots || p == end)
                break;
        }
        std::size_t length = 0;
        const Entry *entry = entryAt(p, end, length);
        if (entry == nullptr)
            return notCodable;
        const unsigned char *const after = p + length;
        if (after < end) {
            std::size_t nextLength = 0;
            if (entryAt(after, end, nextLength) == nullptr)
                return notCodable;
            if (entry->starter && skip == 0) {
                char32_t nextCp = 0;
                decodeAt(after, end, nextCp);
                const std::pair<char32_t, char32_t> pair(static_cast<char32_t>(entry - m_entries.data()),
                                                         nextCp);
                if (std::binary_search(m_contractions.begin(), m_contractions.end(), pair))
                    return notCodable;
            }
        }
        while (skip < entry->count && filled < m_slots) {
            chunk = (chunk << m_bits) | entry->codes[skip];
            ++skip;
            ++filled;
        }
        if (skip < entry->count)
            break; // the chunk is full inside this character
        p = after;
        skip = 0;
    }
    // Codes fill the chunk from its top; a zero code after the last character
    // ends the text, and the free slots stay 0.
    chunk = filled == 0 ? 0 : chunk << (64 - m_bits * filled);
    resume = (static_cast<std::uint32_t>(p - begin) << 1) | skip;
    return chunk;
}

} // namespace lumarko

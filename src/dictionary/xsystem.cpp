/*
 * Replaces x-system pairs in one left-to-right pass, looking one byte ahead and taking the letter
 * from a fixed table.
 */
#include <dictionary/xsystem.h>

#include <array>
#include <cctype>

namespace lumarko {

namespace {

struct XPair
{
    char base;
    std::string_view lower;
    std::string_view upper;
};

constexpr std::array<XPair, 6> xPairs{{
    {'c', "\u0109", "\u0108"},
    {'g', "\u011D", "\u011C"},
    {'h', "\u0125", "\u0124"},
    {'j', "\u0135", "\u0134"},
    {'s', "\u015D", "\u015C"},
    {'u', "\u016D", "\u016C"},
}};

// Only ASCII letters are looked at: bytes of multi-byte sequences are >= 0x80.
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

const XPair *pairFor(char c)
{
    const char lower = asciiLower(c);
    for (const XPair &pair : xPairs) {
        if (pair.base == lower)
            return &pair;
    }
    return nullptr;
}

} // namespace

std::string lettersFromXSystem(std::string_view text)
{
    std::string result;
    // Enough for the whole result: a pair is two bytes, and so is its letter in UTF-8.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The bounds test comes first, so the last byte is copied without reading past the end.
        const XPair *pair = i + 1 < text.size() && asciiLower(text[i + 1]) == 'x' ? pairFor(c) : nullptr;
        if (pair == nullptr) {
            result.push_back(c);
            continue;
        }
        // Bases are lower case, so a matched byte that differs from its base is a capital: "CX"
        // gives Ĉ, "cX" gives ĉ.
        result.append(c == pair->base ? pair->lower : pair->upper);
        ++i;
    }
    return result;
}

} // namespace lumarko

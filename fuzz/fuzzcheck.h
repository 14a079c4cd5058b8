#pragma once

#include <dictionary/collation.h>
#include <dictionary/wordlist.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

// A broken invariant aborts, which libFuzzer reports as a finding with the
// input that caused it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace lumarko::fuzz {

inline std::string_view bytesOf(const std::uint8_t *data, std::size_t size)
{
    return std::string_view(reinterpret_cast<const char *>(data), size);
}

// German as the users have it, and the language-neutral root order that a C
// locale gets; both are built once, as the program builds its one collation.
inline const std::shared_ptr<const Collation> &germanCollation()
{
    static const auto collation = Collation::forLocale("de_DE");
    return collation;
}

inline const std::shared_ptr<const Collation> &rootCollation()
{
    static const auto collation = Collation::forLocale("");
    return collation;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
inline bool isValidUtf8(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        int trail = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            ++p;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1, cp = lead & 0x1Fu, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2, cp = lead & 0x0Fu, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3, cp = lead & 0x07u, minimum = 0x10000;
        } else {
            return false;
        }
        if (end - p <= trail)
            return false;
        for (int i = 1; i <= trail; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3Fu);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += trail + 1;
    }
    return true;
}

// Neighbours in compare()'s order: the whole list is then ordered, whichever
// path (primary codes, sort keys or both merged) ordered it.
inline void checkOrdered(const WordList &list)
{
    for (std::int32_t i = 1; i < list.count(); ++i)
        FUZZ_CHECK(list.compare(list.lineAt(i - 1), list.lineAt(i)) <= 0);
}

// find() must give exactly what the plain bisection by compare() gives: the fast
// comparisons behind it may only ever agree with the collator.
inline void checkFind(const WordList &list, std::string_view key)
{
    std::int32_t low = 0;
    std::int32_t high = list.count() - 1;
    bool found = false;
    while (low <= high) {
        const std::int32_t i = low + (high - low) / 2;
        const int c = list.compare(key, list.lineAt(i));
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
    std::int32_t index = -1;
    const bool fastFound = list.find(key, index);
    FUZZ_CHECK(fastFound == found);
    FUZZ_CHECK(index == low);
    FUZZ_CHECK(index >= 0 && index <= list.count());
    if (found)
        FUZZ_CHECK(list.compare(key, list.lineAt(index)) == 0);
}

} // namespace lumarko::fuzz

#include <dictionary/textcodec.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace lumarko {

namespace {

constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// A sequence of UTF-8 that starts with a byte beyond ASCII, read at p.
struct Sequence
{
    enum class Kind { Valid, Invalid, CutShort } kind;
    char32_t codePoint = 0;
    int length = 0;
};

// What counts as well-formed UTF-8, for both the lenient decoder and the
// strict check: no overlong forms, no surrogates, nothing past U+10FFFF.
// CutShort: the text ends inside a sequence that was well-formed so far.
Sequence readSequence(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = *p;
    int trail = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        trail = 1, cp = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        trail = 2, cp = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        trail = 3, cp = lead & 0x07, minimum = 0x10000;
    else
        return {Sequence::Kind::Invalid};
    for (int i = 1; i <= trail; ++i) {
        if (p + i == end)
            return {Sequence::Kind::CutShort};
        if (!isContinuation(p[i]))
            return {Sequence::Kind::Invalid};
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {Sequence::Kind::Invalid};
    return {Sequence::Kind::Valid, cp, trail + 1};
}

char16_t *appendCodePoint(char16_t *to, char32_t cp)
{
    if (cp < 0x10000) {
        *to++ = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return to;
}

void appendUtf8(TextBuffer &out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

void decodeUtf8Lenient(std::string_view utf8, std::u16string &out)
{
    // Written through a pointer into room for the longest result (one unit
    // per byte at most), then cut to size: far cheaper than growing the string
    // unit by unit, and lines are decoded by the thousand.
    out.resize(utf8.size());
    out.resize(decodeUtf8Lenient(utf8, out.data()));
}

std::size_t decodeUtf8Lenient(std::string_view utf8, char16_t *out)
{
    char16_t *const first = out;
    char16_t *to = first;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *to++ = lead;
            ++p;
            continue;
        }
        const Sequence sequence = readSequence(p, end);
        if (sequence.kind == Sequence::Kind::CutShort) {
            // Cut short by the end of the text: dropped without a '?'.
            break;
        }
        if (sequence.kind == Sequence::Kind::Valid) {
            to = appendCodePoint(to, sequence.codePoint);
            p += sequence.length;
        } else {
            *to++ = u'?';
            ++p;
            while (p < end && isContinuation(*p))
                ++p;
        }
    }
    return static_cast<std::size_t>(to - first);
}

bool isStrictUtf8(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p < end) {
        // Eight bytes at a time, skipping straight to the first that is not
        // ASCII: dictionary text is mostly ASCII with a letter here and there.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t high = word & 0x8080808080808080u;
            if (high == 0) {
                p += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little)
                p += std::countr_zero(high) / 8;
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        const Sequence sequence = readSequence(p, end);
        if (sequence.kind != Sequence::Kind::Valid)
            return false;
        p += sequence.length;
    }
    return true;
}

TextBuffer utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    const std::size_t units = bytes.size() / 2; // a final odd byte is ignored
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    auto unitAt = [&](std::size_t i) -> char16_t {
        const unsigned hi = bigEndian ? b[2 * i] : b[2 * i + 1];
        const unsigned lo = bigEndian ? b[2 * i + 1] : b[2 * i];
        return static_cast<char16_t>((hi << 8) | lo);
    };
    TextBuffer out;
    out.reserve(units + units / 2);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unitAt(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            appendUtf8(out, 0xFFFD);
        else
            appendUtf8(out, u);
    }
    return out;
}

} // namespace lumarko

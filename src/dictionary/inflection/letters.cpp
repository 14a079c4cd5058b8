/*
 * Folds, compares and counts UTF-8 text on its bytes, with no locale and no shared state. The
 * ending, prefix and capital tests rest on folded(), which overwrites bytes in place and so keeps
 * the length: a piece cut to the pattern's size can be folded and compared with it directly. The
 * pattern itself is not folded.
 */
#include <dictionary/inflection/letters.h>

#include <algorithm>

namespace lumarko::letters {

std::string folded(std::string_view text)
{
    std::string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const char c = result[i];
        if (c >= 'A' && c <= 'Z') {
            result[i] = static_cast<char>(c - 'A' + 'a');
        } else if (i + 1 < result.size()) {
            const char next = result[i + 1];
            if (c == '\xC3') {
                // Ä Ö Ü (C3 84, C3 96, C3 9C) to ä ö ü (C3 A4, C3 B6, C3 BC).
                if (next == '\x84' || next == '\x96' || next == '\x9C')
                    result[i + 1] = static_cast<char>(next + 0x20);
                ++i;
            } else if ((c == '\xC4' && (next == '\x88' || next == '\x9C' || next == '\xA4' || next == '\xB4'))
                       || (c == '\xC5' && (next == '\x9C' || next == '\xAC'))) {
                // Ĉ Ĝ Ĥ Ĵ Ŝ Ŭ: each small letter follows its capital.
                result[i + 1] = static_cast<char>(next + 1);
                ++i;
            }
        }
    }
    return result;
}

bool endsWith(std::string_view word, std::string_view ending)
{
    // The size is tested first: with a longer ending the subtraction would wrap round and substr
    // throw.
    return word.size() >= ending.size() && folded(word.substr(word.size() - ending.size())) == ending;
}

bool startsWith(std::string_view word, std::string_view prefix)
{
    return word.size() >= prefix.size() && folded(word.substr(0, prefix.size())) == prefix;
}

std::size_t count(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a character and are left out: "ä" (C3 A4) counts 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string_view first(std::string_view text)
{
    if (text.empty())
        return text;
    const auto lead = static_cast<unsigned char>(text.front());
    // A sequence cut short by the end of the text is no error, as substr stops there.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, length);
}

bool startsWithCapital(std::string_view word)
{
    const std::string_view letter = first(word);
    // Folding changes nothing but the capitals it knows: "Ä" differs from its folded form, "ß"
    // does not.
    return !letter.empty() && folded(letter) != letter;
}

bool isAsciiUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

} // namespace lumarko::letters

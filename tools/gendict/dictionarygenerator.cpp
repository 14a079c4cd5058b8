#include "dictionarygenerator.h"

#include "wordsource.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace lumarko {

namespace {

// Shares of lines and translations, in thousandths, chosen to resemble a
// hand-made dictionary file.
constexpr unsigned secondTranslation = 150;     // of entries
constexpr unsigned thirdTranslation = 200;      // of entries with a second one
constexpr unsigned tildeTranslation = 20;       // of translations
constexpr unsigned caseVariantLine = 10;        // of lines

// Word endings after "~", which stands for the root of the headword.
constexpr std::array esperantoEndings{"~eto", "~ego", "~ejo", "~ulo", "~ino", "~isto",
                                       "~aĵo", "~ado", "~ebla", "~igi", "~iĝi", "~ano"};
constexpr std::array germanEndings{"~chen", "~ung", "~heit", "~keit", "~lich", "~er",
                                    "~in", "~en", "~bar", "~los", "~schaft", "~ig"};

// The code point starting at text[at], or none when the bytes there are not
// a valid sequence of up to three bytes (enough for all letters with case).
struct CodePoint
{
    char32_t value = 0;
    std::size_t length = 0;
};

CodePoint decodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return {};
    char32_t value = lead & (length == 2 ? 0x1Fu : 0x0Fu);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    return {value, length};
}

void appendUtf8(char32_t value, std::string &out)
{
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (value < 0x80) {
        put(value);
    } else if (value < 0x800) {
        put(0xC0 | (value >> 6));
        put(0x80 | (value & 0x3F));
    } else {
        put(0xE0 | (value >> 12));
        put(0x80 | ((value >> 6) & 0x3F));
        put(0x80 | (value & 0x3F));
    }
}

// The other letter case of the Latin letters the word lists use, or 0. Enough
// for ASCII, Latin-1 and Latin Extended-A, where the pairs are regular.
char32_t otherCase(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    // Pairs at even/odd code points: Ā ā ... ķ, Ŋ ŋ ... ŷ (Ĉ ĉ, Ĝ ĝ, Ĥ ĥ, Ĵ ĵ, Ŝ ŝ, Ŭ ŭ).
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c ^ 1;
    // Pairs at odd/even code points: Ĺ ĺ ... ň, Ź ź ... ž.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) != 0 ? c + 1 : c - 1;
    return 0;
}

} // namespace

DictionaryGenerator::DictionaryGenerator(const WordSource &german, const WordSource &esperanto,
                                         Direction direction, std::uint64_t seed)
    : m_headwords(direction == Direction::GermanToEsperanto ? german : esperanto),
      m_translations(direction == Direction::GermanToEsperanto ? esperanto : german),
      m_direction(direction),
      m_random(seed)
{
    if (german.empty() || esperanto.empty())
        throw std::invalid_argument("a word list holds no words");
}

std::string DictionaryGenerator::generate(std::size_t lines)
{
    std::string out;
    out.reserve(lines * 32);
    std::vector<std::size_t> lineStart;
    lineStart.reserve(lines);
    for (std::size_t n = 0; n < lines; ++n) {
        const std::size_t start = out.size();
        // The repeated line is an earlier one chosen at random, so the pair
        // lies apart in the file as it would after careless editing.
        if (n > 0 && m_random.chance(caseVariantLine)) {
            const std::size_t original = lineStart[m_random.below(n)];
            const std::size_t end = out.find('\n', original);
            // A copy, since appending may move the text.
            const std::string line = out.substr(original, end - original);
            appendCaseVariant(line, out);
        } else {
            appendEntry(out);
        }
        out.push_back('\n');
        lineStart.push_back(start);
    }
    return out;
}

void DictionaryGenerator::appendEntry(std::string &out)
{
    out += m_headwords.at(m_random.below(m_headwords.size()));
    out += " ;";
    std::size_t translations = 1;
    if (m_random.chance(secondTranslation))
        translations = m_random.chance(thirdTranslation) ? 3 : 2;
    for (std::size_t i = 0; i < translations; ++i) {
        if (i > 0)
            out += ", ";
        appendTranslation(out);
    }
}

void DictionaryGenerator::appendTranslation(std::string &out)
{
    if (m_random.chance(tildeTranslation)) {
        if (m_direction == Direction::GermanToEsperanto)
            out += esperantoEndings[m_random.below(esperantoEndings.size())];
        else
            out += germanEndings[m_random.below(germanEndings.size())];
        return;
    }
    out += m_translations.at(m_random.below(m_translations.size()));
}

void DictionaryGenerator::appendCaseVariant(std::string_view line, std::string &out) const
{
    // The first letter that has a case changes it: "Haus" and "haus", "ĉevalo"
    // and "Ĉevalo". A headword without such a letter is repeated as it is.
    const std::size_t headwordEnd = line.find(" ;");
    bool changed = false;
    for (std::size_t at = 0; at < line.size();) {
        const CodePoint point = decodeAt(line, at);
        const std::size_t length = point.length == 0 ? 1 : point.length;
        const char32_t other = point.length == 0 ? 0 : otherCase(point.value);
        if (!changed && at < headwordEnd && other != 0) {
            appendUtf8(other, out);
            changed = true;
        } else {
            out.append(line.substr(at, length));
        }
        at += length;
    }
}

} // namespace lumarko

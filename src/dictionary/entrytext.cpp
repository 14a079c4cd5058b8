/*
 * Turns a stored dictionary line into the text shown and lists the spellings it holds. The line is
 * cut at its first separator, and the translation is then searched for further spellings of the
 * headword, each with its own share of it. Looking up one of those moves its part to the front,
 * while any other spelling falls back to the plain form. Tildes become stars only at the end, so
 * spellings are matched in their stored form.
 */
#include <dictionary/entrytext.h>

#include <dictionary/inflection/letters.h>

#include <algorithm>
#include <vector>

namespace lumarko {

namespace {

std::string replaceByte(std::string_view text, char from, char to)
{
    std::string result(text);
    for (char &c : result) {
        if (c == from)
            c = to;
    }
    return result;
}

} // namespace

std::string starToTilde(std::string_view text)
{
    return replaceByte(text, '*', '~');
}

std::string tildeToStar(std::string_view text)
{
    return replaceByte(text, '~', '*');
}

std::string formatEntry(std::string_view line)
{
    // In "Hund ;hundo" the separator is at 4: the head keeps its space as "Hund ", the tail starts
    // at 6, and "= " between them gives "Hund = hundo".
    const std::size_t at = line.find(entrySeparator);
    // Without a separator the head is empty and the translation starts at the
    // second byte, as the stored format has always been read.
    const std::string_view head = at == std::string_view::npos ? std::string_view{}
                                                               : line.substr(0, at + 1);
    const std::string_view tail = at == std::string_view::npos
                                      ? (line.empty() ? line : line.substr(1))
                                      : line.substr(at + entrySeparator.size());
    std::string result;
    result.reserve(head.size() + 2 + tail.size());
    result.append(head).append("= ").append(tail);
    return tildeToStar(result);
}

} // namespace lumarko

namespace lumarko {

namespace {

// One spelling of a line's headword with its translations.
struct SpellingPart
{
    // Both are views into the caller's line, which must outlive them.
    std::string_view spelling;
    std::string_view translation;
};

// The line's headword and the spellings of it, differing in letter case, that
// its translation introduces with "; Spelling: ".
std::vector<SpellingPart> spellingParts(std::string_view headword, std::string_view translation)
{
    const std::string folded = letters::folded(headword);
    std::vector<SpellingPart> parts{{headword, translation}};
    std::size_t begin = 0;
    // A "; " that introduces no spelling stays part of the current translation, and the search
    // goes on behind it.
    for (std::size_t at = translation.find("; "); at != std::string_view::npos; at = translation.find("; ", at + 1)) {
        const std::size_t spellingAt = at + 2;
        const std::string_view spelling = translation.substr(spellingAt, headword.size());
        if (translation.substr(spellingAt + headword.size(), 2) != ": " || letters::folded(spelling) != folded)
            continue;
        // The part before was stored with all the remaining text, so it is cut here: "foren; Weg:
        // vojo" leaves "foren" to weg and "vojo" to Weg.
        parts.back().translation = translation.substr(begin, at - begin);
        begin = spellingAt + headword.size() + 2;
        parts.push_back({spelling, translation.substr(begin)});
    }
    return parts;
}

} // namespace

std::vector<std::string_view> spellingsOf(std::string_view line)
{
    const std::size_t at = line.find(entrySeparator);
    if (at == std::string_view::npos)
        return {line};
    std::vector<std::string_view> spellings;
    for (const SpellingPart &part : spellingParts(line.substr(0, at), line.substr(at + entrySeparator.size())))
        spellings.push_back(part.spelling);
    return spellings;
}

std::string formatEntryAs(std::string_view line, std::string_view spelling)
{
    const std::size_t at = line.find(entrySeparator);
    if (at == std::string_view::npos || line.substr(0, at) == spelling)
        return formatEntry(line);
    std::vector<SpellingPart> parts = spellingParts(line.substr(0, at), line.substr(at + entrySeparator.size()));
    // The headword's exact spelling was handled above, so the search starts at the second part.
    const auto typed = std::find_if(parts.begin() + 1, parts.end(),
                                    [spelling](const SpellingPart &part) { return part.spelling == spelling; });
    if (typed == parts.end())
        return formatEntry(line);
    // Only the matching part moves; the others keep their order behind it.
    std::rotate(parts.begin(), typed, typed + 1);
    std::string result;
    result.append(parts.front().spelling).append(" = ").append(parts.front().translation);
    for (auto part = parts.begin() + 1; part != parts.end(); ++part)
        result.append("; ").append(part->spelling).append(": ").append(part->translation);
    return tildeToStar(result);
}

} // namespace lumarko

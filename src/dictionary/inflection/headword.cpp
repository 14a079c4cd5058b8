#include <dictionary/inflection/headword.h>

#include <dictionary/collation.h>
#include <dictionary/entrytext.h>
#include <dictionary/textcodec.h>
#include <dictionary/searchablelist.h>

#include <cctype>
#include <string>

namespace lumarko {

namespace {

// The primary level of text's sort key: letters without their accents and
// case. Platform sort keys end that level with the byte 01 (ICU's and
// Windows' level separator); were a weight ever to hold that byte, the cut
// only makes more texts look alike, which costs time and never a false match.
std::string primaryLevel(const Collation &collation, std::string_view text)
{
    std::u16string decoded;
    decodeUtf8Lenient(text, decoded);
    std::string key;
    collation.appendSortKey(decoded, key);
    return key.substr(0, key.find('\x01'));
}

// True for a phrase that begins with word, a space and an ASCII punctuation
// mark ("zu ..." of zu, "von ... ab" of von). Where a collation orders such a
// mark before the separator's semicolon, as Windows' does, the phrase's line
// comes before the word's own; phrases that go on with a letter come after it.
bool isPunctuatedPhraseOf(const Collation &collation, std::string_view headword, std::string_view word)
{
    if (headword.size() < word.size() + 2 || headword[word.size()] != ' ')
        return false;
    const auto mark = static_cast<unsigned char>(headword[word.size() + 1]);
    return mark < 0x80 && std::ispunct(mark) != 0
           && collation.compareUtf8(headword.substr(0, word.size()), word) == 0;
}

} // namespace

std::string_view headwordOf(std::string_view line)
{
    return line.substr(0, line.find(entrySeparator));
}

std::optional<std::int32_t> findHeadword(const SearchableList &list, std::string_view word)
{
    if (word.empty() || list.count() == 0)
        return std::nullopt;
    // Every line of the headword sorts at or after word itself, which is a
    // prefix of it. Before them may come lines whose headwords differ from
    // word in accents alone (zählen, interleaved with zahlen by translation)
    // and phrases of the word that go on with a punctuation mark; the first
    // other line that differs in its letters ends the search.
    std::int32_t index = 0;
    list.find(word, index);
    std::optional<std::string> wordPrimary;
    for (; index < list.count(); ++index) {
        const std::string_view headword = headwordOf(list.lineAt(index));
        if (list.collation().compareUtf8(headword, word) == 0)
            return index;
        if (isPunctuatedPhraseOf(list.collation(), headword, word))
            continue;
        if (!wordPrimary)
            wordPrimary = primaryLevel(list.collation(), word);
        if (primaryLevel(list.collation(), headword) != wordPrimary)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace lumarko

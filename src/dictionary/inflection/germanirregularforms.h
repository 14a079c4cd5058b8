#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The German forms that no rule derives, from a table in the format of
// germanirregular.txt: the strong and irregular verbs, also behind a verb
// prefix, the irregular comparisons and the foreign plurals.
class GermanIrregularForms
{
public:
    // Throws std::invalid_argument naming the first line not of the format.
    explicit GermanIrregularForms(std::string_view table);

    // The table compiled into the program, read on first use.
    static const GermanIrregularForms &builtIn();

    // The base forms of a word, each group most likely first.
    struct Matches
    {
        // Of a foreign plural: Museen -> Museum.
        std::vector<std::string> plurals;
        // Of the word as the table has it: ging, gegangen, ginge -> gehen;
        // besten -> gut; an inflected participle first gives the participle,
        // which is often an adjective's headword (geschlossene -> geschlossen).
        std::vector<std::string> forms;
        // Of a prefix and a verb form: verstand -> verstehen, angekommen ->
        // ankommen.
        std::vector<std::string> prefixed;
        // The same where the form also reads as a weak participle or an
        // adjective's ending (bekannten: of bekennen, or of Bekannte), which
        // the ending rules are to try first.
        std::vector<std::string> prefixedWeakLooking;
    };
    Matches find(std::string_view word) const;

private:
    enum class Kind : std::uint8_t { Plural, Comparison, Verb, Participle };

    struct Entry
    {
        std::string form; // in small letters
        std::uint16_t base;
        // The bare participle of an inflected one (gesehene: gesehen), else noParticiple.
        std::uint16_t participle;
        Kind kind;
        bool weakLooking;
    };
    static constexpr std::uint16_t noParticiple = UINT16_MAX;

    void readVerb(const std::vector<std::string_view> &fields);
    void readComparison(const std::vector<std::string_view> &fields);
    void readPlural(const std::vector<std::string_view> &fields);
    std::uint16_t addWord(std::string_view word);
    void add(std::string form, std::uint16_t base, Kind kind, bool weakLooking = false,
             std::uint16_t participle = noParticiple);
    void addPersonalForms(std::string_view first, std::uint16_t base, bool weakLooking);

    // Entries of the form in small letters, in the table's order.
    std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator>
    entriesOf(std::string_view folded) const;
    void addPrefixed(Matches &matches, std::string_view prefix, std::string_view form, bool inseparable) const;

    std::vector<std::string> m_words;
    std::vector<Entry> m_entries;
};

} // namespace lumarko

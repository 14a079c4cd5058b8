#pragma once

#include <lookup/language.h>
#include <lookup/viewentries.h>

#include <dictionary/inflection/baseformsearch.h>

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class HeadwordIndex;
class SearchableList;

// The rule that turns a search text into what each list's view shows, for the
// window and the printed lookup alike. The text searched is the first line of
// what was typed, as typed (no trimming and no case change), "*" for "~";
// Esperanto may also be typed in the x-system (German has words with "ux" and
// the like, so it is searched as typed). Then, in this order:
//   - a headword: its own entry, the first of its lines, whatever the
//     translations after it (zahlen shows zahlen, never zählen);
//   - a form of a headword (Häuser, hundojn): the base word's entry;
//   - a word built of headwords (Bahnhofsuhr, lernejestro): the parts' entries
//     under a heading that names them, the cursor where the text would stand;
//   - anything else: the nearest entry, which the result marks as such.
// A typed headword that is also a form of another word in the letter case
// typed (Tagen: Tag, and tagen) shows both, the likelier first.
class EntrySearch
{
public:
    // How the text was found in a list.
    enum class Match { Empty, Headword, BaseForm, Parts, Nearest };

    struct Result
    {
        // Where the cursor goes: the shown entry's line, or where the text
        // would stand in the list.
        std::int32_t line = 0;
        ViewEntries shown;
        Match match = Match::Empty;
    };

    // The headwords of the list searched, built on first demand: only words
    // that nothing else explains need them.
    using Headwords = std::function<const HeadwordIndex &()>;

    // Where German base forms come from besides the rules: the Hunspell
    // dictionaries the system and the program's folder offer, or none.
    enum class Stems { RulesOnly, SystemDictionaries };
    explicit EntrySearch(Stems stems = Stems::RulesOnly);
    // The first German Hunspell dictionary in folders.
    explicit EntrySearch(std::vector<std::filesystem::path> hunspellFolders);

    // Begins reading the Hunspell dictionary on a worker thread (see BaseFormSearch).
    void prepare() { m_baseForms.startLoading(); }

    // What list shows for text; an empty list shows nothing, at line 0.
    Result search(Language language, const SearchableList &list, const QString &text, const Headwords &headwords);

private:
    Result searchGerman(const SearchableList &list, const std::string &key, const Headwords &headwords);
    Result searchEsperanto(const SearchableList &list, const std::string &key, const Headwords &headwords);

    BaseFormSearch m_baseForms;
};

} // namespace lumarko

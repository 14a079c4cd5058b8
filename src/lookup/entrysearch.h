#pragma once

#include <lookup/dictionaryfolder.h>

#include <dictionary/inflection/baseformsearch.h>

#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lumarko {

class SearchableList;

// The rule that turns a search text into the line each list shows, for the
// window and the printed lookup alike: of a text with line breaks its first
// line, as typed (no trimming and no case change), "*" for "~"; Esperanto may
// also be typed in the x-system (German has words with "ux" and the like, so
// it is searched as typed); an inflected word that is no headword goes to its
// base form's entry.
class EntrySearch
{
public:
    // Where German base forms come from besides the rules: the Hunspell
    // dictionaries the system and the program's folder offer, or none.
    enum class Stems { RulesOnly, SystemDictionaries };
    explicit EntrySearch(Stems stems = Stems::RulesOnly);
    // The first German Hunspell dictionary in folders.
    explicit EntrySearch(std::vector<std::filesystem::path> hunspellFolders);

    // Begins reading the Hunspell dictionary on a worker thread (see BaseFormSearch).
    void prepare() { m_baseForms.startLoading(); }

    // The index of the line of list that text shows; 0 for an empty list.
    std::int32_t lineFor(Language language, const SearchableList &list, const QString &text);

private:
    BaseFormSearch m_baseForms;
};

} // namespace lumarko

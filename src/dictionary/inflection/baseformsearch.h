#pragma once

#include <dictionary/inflection/hunspellstemmer.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class FormList;
class SearchableList;

// The search of a list with the step that finds a word's own entry when the
// word is inflected: "Häuser" finds Haus, "hundojn" hundo. When the typed text
// is no headword of the list but one of its base forms is, the search lands on
// that headword's line; otherwise it lands, as ever, where the typed text does.
class BaseFormSearch
{
public:
    // German stems also come from the first German Hunspell dictionary in
    // hunspellFolders; without folders the rules alone give the base forms.
    explicit BaseFormSearch(std::vector<std::filesystem::path> hunspellFolders = {});

    // Begins reading the Hunspell dictionary on a worker thread (see HunspellStemmer).
    void startLoading();

    // The line of list the search for typed lands on: its own headword's
    // first line, else the headword line of the first base form that list
    // holds, else list.landingLine(typed). The Esperanto text is expected in
    // Esperanto letters (after the x-system). EntrySearch builds what a view
    // shows on the same steps.
    std::int32_t germanLine(const SearchableList &list, std::string_view typed);
    std::int32_t esperantoLine(const SearchableList &list, std::string_view typed);

    // The German base forms in the order they are tried: the closed-class
    // table's (germanClosedClassBaseForms), the irregular forms table's
    // (germanTableBaseForms), the Hunspell stems that begin in the case the
    // word begins in (Tage: Tag before tagen), then the rules' forms, then the
    // other stems; for a word with ß, then the same for its spelling of today
    // (mußte: musste, müssen).
    std::vector<std::string> germanBaseForms(std::string_view word);
    // The Hunspell dictionary's own stems of a German word; none without one.
    std::vector<std::string> germanStems(std::string_view word) { return m_stemmer.stems(word); }

private:
    void addGermanBaseForms(FormList &forms, std::string_view word);

    HunspellStemmer m_stemmer;
};

} // namespace lumarko

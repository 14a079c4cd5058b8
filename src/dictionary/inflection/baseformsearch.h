#pragma once

#include <dictionary/inflection/hunspellstemmer.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class WordList;

// The step in front of a list's search that finds a word's own entry when the
// word is inflected: "Häuser" finds Haus, "hundojn" hundo. When the typed text
// is no headword of the list but one of its base forms is, the search goes to
// that headword's line; otherwise it goes, as ever, to the typed text.
class BaseFormSearch
{
public:
    // German stems also come from the first German Hunspell dictionary in
    // hunspellFolders; without folders the rules alone give the base forms.
    explicit BaseFormSearch(std::vector<std::filesystem::path> hunspellFolders = {});

    // Begins reading the Hunspell dictionary on a worker thread (see HunspellStemmer).
    void startLoading();

    // The key to search list for: typed itself, or the line of the first base
    // form that list holds as a headword when typed is none. The Esperanto
    // text is expected in Esperanto letters (after the x-system).
    std::string germanKey(const WordList &list, std::string_view typed);
    std::string esperantoKey(const WordList &list, std::string_view typed);

    // The German base forms in the order they are tried: the irregular forms
    // table's (germanTableBaseForms), the Hunspell stems that begin in the case
    // the word begins in (Tage: Tag before tagen), then the rules' forms, then
    // the other stems.
    std::vector<std::string> germanBaseForms(std::string_view word);

private:
    HunspellStemmer m_stemmer;
};

} // namespace lumarko

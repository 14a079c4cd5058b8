#pragma once

#include <dictionary/inflection/hunspellstemmer.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class FormList;

// The base forms of inflected German words, from the rules, the compiled-in
// tables and a German Hunspell dictionary: "Häuser" is Haus's, "ging" gehen's.
// The search (EntrySearch) looks them up as headwords when the typed text is
// none; Esperanto's come from esperantoBaseForms() alone.
class BaseFormSearch
{
public:
    // German stems also come from the first German Hunspell dictionary in
    // hunspellFolders; without folders the rules alone give the base forms.
    explicit BaseFormSearch(std::vector<std::filesystem::path> hunspellFolders = {});

    // Begins reading the Hunspell dictionary on a worker thread (see HunspellStemmer).
    void startLoading();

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

#include <dictionary/inflection/baseformsearch.h>

#include <dictionary/inflection/formlist.h>
#include <dictionary/inflection/germanbaseforms.h>
#include <dictionary/inflection/letters.h>

#include <optional>
#include <string>
#include <utility>

namespace lumarko {

namespace {

// The German dictionary of Germany first, then those of the other countries:
// the words to stem are the same in all.
const std::vector<std::string> germanDictionaries{"de_DE", "de_AT", "de_CH", "de_DE_frami", "de"};

// The first letter, folded and without its umlaut: Äpfel's is Apfel's.
std::string firstLetter(std::string_view word)
{
    const std::string letter = letters::folded(letters::first(word));
    return letter == "\u00E4" ? "a" : letter == "\u00F6" ? "o" : letter == "\u00FC" ? "u" : letter;
}

} // namespace

BaseFormSearch::BaseFormSearch(std::vector<std::filesystem::path> hunspellFolders)
    : m_stemmer(std::move(hunspellFolders), germanDictionaries)
{}

void BaseFormSearch::startLoading()
{
    m_stemmer.startLoading();
}

void BaseFormSearch::addGermanBaseForms(FormList &forms, std::string_view word)
{
    for (std::string &form : germanClosedClassBaseForms(word))
        forms.add(std::move(form));
    for (std::string &form : germanTableBaseForms(word))
        forms.add(std::move(form));
    std::vector<std::string> otherCase;
    const bool capital = letters::startsWithCapital(word);
    for (std::string &stem : m_stemmer.stems(word)) {
        // The German dictionaries also stem words to what is left without a
        // prefix or a compound's first parts (verkauft: kaufen, unklar: klar,
        // Harnsteinleid: Stein), which is another word: a base form begins
        // with the word's letter.
        if (firstLetter(stem) != firstLetter(word))
            continue;
        if (letters::startsWithCapital(stem) == capital)
            forms.add(std::move(stem));
        else
            otherCase.push_back(std::move(stem));
    }
    for (std::string &form : lumarko::germanBaseForms(word))
        forms.add(std::move(form));
    for (std::string &stem : otherCase)
        forms.add(std::move(stem));
}

std::vector<std::string> BaseFormSearch::germanBaseForms(std::string_view word)
{
    FormList forms(word);
    addGermanBaseForms(forms, word);
    // A word in the spelling before 1996 goes through the same search in
    // today's. The lists' collation already takes ß for ss in a headword
    // (daß: dass, Schluß: Schluss), but the tables and rules match letters:
    // muß is müssen's only as muss. After the word's own forms, since most
    // words with a ß keep it (Füße: Fuß).
    if (const std::optional<std::string> respelled = germanTodaysSpelling(word)) {
        forms.add(*respelled);
        addGermanBaseForms(forms, *respelled);
    }
    return forms.take();
}

} // namespace lumarko

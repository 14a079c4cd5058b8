#include <dictionary/inflection/esperantobaseforms.h>

#include <dictionary/inflection/formlist.h>
#include <dictionary/inflection/letters.h>

#include <algorithm>
#include <array>

namespace lumarko {

namespace {

std::string_view withoutEnding(std::string_view word, std::string_view ending)
{
    return word.substr(0, word.size() - ending.size());
}

// "i" in the case of the ending it replaces.
std::string infinitive(std::string_view root, std::string_view replacedEnding)
{
    return std::string(root) + (letters::isAsciiUpper(replacedEnding.front()) ? "I" : "i");
}

// Plural -j and accusative -n after the noun's -o, the adjective's -a and the
// correlatives' -u; the adverb's -e takes only -n (direction: hejmen). A -j
// after e is left alone: "lernej" is on its way to "lernejo".
std::string_view withoutNumberAndCase(std::string_view word)
{
    for (const std::string_view ending : {"jn", "j", "n"}) {
        if (!letters::endsWith(word, ending))
            continue;
        const std::string_view stem = withoutEnding(word, ending);
        if (stem.empty())
            return word;
        const std::string vowel = letters::folded(stem.substr(stem.size() - 1));
        const bool takesEnding = vowel == "o" || vowel == "a" || vowel == "u" || (vowel == "e" && ending == "n");
        return takesEnding ? stem : word;
    }
    return word;
}

constexpr std::array<std::string_view, 9> kPersonalPronouns{"mi", "vi", "li", "\u015Di", "\u011Di",
                                                            "ni", "ili", "si", "oni"};

} // namespace

std::vector<std::string> esperantoBaseForms(std::string_view word)
{
    FormList forms(word);

    const std::string_view bare = withoutNumberAndCase(word);
    forms.add(std::string(bare));

    if (letters::endsWith(word, "n")) {
        const std::string_view pronoun = withoutEnding(word, "n");
        if (std::find(kPersonalPronouns.begin(), kPersonalPronouns.end(), letters::folded(pronoun))
            != kPersonalPronouns.end())
            forms.add(std::string(pronoun));
    }

    // Present, past, future, conditional and the volitive of a verb.
    for (const std::string_view ending : {"as", "is", "os", "us", "u"}) {
        if (letters::endsWith(word, ending) && word.size() > ending.size()) {
            const std::string_view tail = word.substr(word.size() - ending.size());
            forms.add(infinitive(withoutEnding(word, ending), tail));
            break;
        }
    }

    // Participles used as adjectives, adverbs or nouns, with a root of two
    // letters at least, so that "kanto" does not become "ki".
    for (const std::string_view suffix : {"ant", "int", "ont", "at", "it", "ot"}) {
        for (const std::string_view vowel : {"a", "e", "o"}) {
            const std::string ending = std::string(suffix) + std::string(vowel);
            if (!letters::endsWith(bare, ending))
                continue;
            const std::string_view root = withoutEnding(bare, ending);
            if (letters::count(root) >= 2)
                forms.add(infinitive(root, bare.substr(root.size())));
        }
    }
    return forms.take();
}

} // namespace lumarko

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

// Every Esperanto root has a vowel; a rule whose root would have none has
// met no ending: "bon" is on its way to "bona", not the accusative of "bo",
// "pru" no volitive of "pri", "kanto" no participle of "ki".
bool isRoot(std::string_view root)
{
    return letters::folded(root).find_first_of("aeiou") != std::string::npos;
}

// Plural -j and accusative -n after the noun's -o and the adjective's -a, and
// after the -u of the correlatives (kiujn); the adverb's -e takes only -n
// (direction: hejmen). A -j after e is left alone: "lernej" is on its way to
// "lernejo".
std::string_view withoutNumberAndCase(std::string_view word)
{
    for (const std::string_view ending : {"jn", "j", "n"}) {
        if (!letters::endsWith(word, ending))
            continue;
        const std::string_view stem = withoutEnding(word, ending);
        if (stem.empty())
            return word;
        const std::string vowel = letters::folded(stem.substr(stem.size() - 1));
        const bool nounOrAdjective = vowel == "o" || vowel == "a" || (vowel == "e" && ending == "n");
        const bool takesEnding = (nounOrAdjective && isRoot(stem.substr(0, stem.size() - 1)))
                                 || letters::endsWith(stem, "iu");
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
        if (letters::endsWith(word, ending)) {
            const std::string_view root = withoutEnding(word, ending);
            if (isRoot(root))
                forms.add(infinitive(root, word.substr(root.size())));
            break;
        }
    }

    // Participles used as adjectives, adverbs or nouns.
    for (const std::string_view suffix : {"ant", "int", "ont", "at", "it", "ot"}) {
        for (const std::string_view vowel : {"a", "e", "o"}) {
            const std::string ending = std::string(suffix) + std::string(vowel);
            if (!letters::endsWith(bare, ending))
                continue;
            const std::string_view root = withoutEnding(bare, ending);
            if (isRoot(root))
                forms.add(infinitive(root, bare.substr(root.size())));
        }
    }
    return forms.take();
}

} // namespace lumarko

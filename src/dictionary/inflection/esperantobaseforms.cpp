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

// The root with a vowel ending (a, e, i or o) in the case of the ending it
// replaces.
std::string withEnding(std::string_view root, std::string_view replacedEnding, char vowel)
{
    const bool upper = letters::isAsciiUpper(replacedEnding.front());
    return std::string(root) + static_cast<char>(upper ? vowel - 'a' + 'A' : vowel);
}

std::string infinitive(std::string_view root, std::string_view replacedEnding)
{
    return withEnding(root, replacedEnding, 'i');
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

bool isPersonalPronoun(std::string_view word)
{
    return std::find(kPersonalPronouns.begin(), kPersonalPronouns.end(), letters::folded(word))
           != kPersonalPronouns.end();
}

// Adverbs of adjectives and nouns: bele -> bela, vespere -> vespero; of
// direction, after the -n is gone: hejmen -> hejme (above), hejmo.
void addAdverbForms(FormList &forms, std::string_view word, std::string_view bare)
{
    if (!letters::endsWith(bare, "e"))
        return;
    const std::string_view root = withoutEnding(bare, "e");
    if (!isRoot(root))
        return;
    const std::string_view ending = bare.substr(root.size());
    const bool direction = bare.size() < word.size();
    for (const char vowel : direction ? std::string_view("oa") : std::string_view("ao"))
        forms.add(withEnding(root, ending, vowel));
}

// Word-building affixes, taken off one at a time, the suffixes first: they
// keep the word's sense nearer (malbonulo: malbona before bonulo). A suffix
// leaves the root with the endings it most likely has: the word's own, or
// that of the words the suffix is made from (lernejo, tranĉilo: lerni,
// tranĉi; junulo: juna).
struct Suffix
{
    std::string_view text;
    // The vowel endings to try, in order; '*' is the word's own.
    std::string_view endings;
};
constexpr std::array<std::string_view, 3> kPrefixes{"mal", "ek", "re"};
constexpr std::array<Suffix, 9> kSuffixes{{{"et", "*"},
                                           {"eg", "*"},
                                           {"id", "*oai"},
                                           {"in", "*oai"},
                                           {"ar", "*oai"},
                                           {"ist", "*oai"},
                                           {"ej", "i*oa"},
                                           {"il", "i*oa"},
                                           {"ul", "a*oi"}}};

// The forms of form with one affix less, where it ends in a vowel ending.
std::vector<std::string> withoutAnAffix(std::string_view form)
{
    std::vector<std::string> result;
    if (form.empty())
        return result;
    const std::string_view ending = form.substr(form.size() - 1);
    const std::string folded = letters::folded(ending);
    if (folded.find_first_of("aeio") == std::string::npos)
        return result;
    const std::string_view stem = withoutEnding(form, ending);
    const auto leavesRoot = [](std::string_view root) { return isRoot(root) && letters::count(root) >= 2; };
    for (const Suffix &suffix : kSuffixes) {
        if (!letters::endsWith(stem, suffix.text))
            continue;
        const std::string_view root = withoutEnding(stem, suffix.text);
        if (!leavesRoot(root))
            continue;
        for (const char vowel : suffix.endings)
            result.push_back(vowel == '*' ? std::string(root) + std::string(ending) : withEnding(root, ending, vowel));
    }
    for (const std::string_view prefix : kPrefixes) {
        if (letters::startsWith(stem, prefix) && leavesRoot(stem.substr(prefix.size())))
            result.emplace_back(form.substr(prefix.size()));
    }
    return result;
}

// Each form found so far and the word itself lose one affix, then those
// forms one more, and so on three deep: malgrandegaj -> malgrandega ->
// malgranda; hundidetoj -> hundideto -> hundido -> hundo.
void addFormsWithoutAffixes(FormList &forms, std::string_view word)
{
    std::vector<std::string> level{std::string(word)};
    level.insert(level.end(), forms.forms().begin(), forms.forms().end());
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<std::string> next;
        for (const std::string &form : level) {
            for (std::string &stripped : withoutAnAffix(form)) {
                forms.add(stripped);
                next.push_back(std::move(stripped));
            }
        }
        level = std::move(next);
    }
}

} // namespace

std::vector<std::string> esperantoBaseForms(std::string_view word)
{
    FormList forms(word);

    const std::string_view bare = withoutNumberAndCase(word);
    forms.add(std::string(bare));

    if (letters::endsWith(word, "n") && isPersonalPronoun(withoutEnding(word, "n")))
        forms.add(std::string(withoutEnding(word, "n")));

    // Present, past, future, conditional and the volitive of a verb.
    for (const std::string_view ending : {"as", "is", "os", "us", "u"}) {
        if (letters::endsWith(word, ending)) {
            const std::string_view root = withoutEnding(word, ending);
            if (isRoot(root))
                forms.add(infinitive(root, word.substr(root.size())));
            break;
        }
    }

    addAdverbForms(forms, word, bare);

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

    // A possessive whose own entry is missing shows its pronoun's: viajn -> vi.
    if (letters::endsWith(bare, "a") && isPersonalPronoun(withoutEnding(bare, "a")))
        forms.add(std::string(withoutEnding(bare, "a")));

    addFormsWithoutAffixes(forms, word);
    return forms.take();
}

} // namespace lumarko

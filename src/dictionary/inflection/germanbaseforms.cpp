#include <dictionary/inflection/germanbaseforms.h>

#include <dictionary/inflection/formlist.h>
#include <dictionary/inflection/germanclosedclassforms.h>
#include <dictionary/inflection/germanirregularforms.h>
#include <dictionary/inflection/germanprefixes.h>
#include <dictionary/inflection/letters.h>

#include <array>
#include <optional>

namespace lumarko {

namespace {

// The stem before ending, when the word has that ending and the stem keeps at
// least minimumLetters letters. Three by default: the German words of two
// letters that inflect are few (Ei), and a short word typed on its way to a
// longer one should not land on one ("Han" is no plural of "ha").
std::optional<std::string_view> stemBefore(std::string_view word, std::string_view ending,
                                           std::size_t minimumLetters = 3)
{
    if (!letters::endsWith(word, ending))
        return std::nullopt;
    const std::string_view stem = word.substr(0, word.size() - ending.size());
    if (letters::count(stem) < minimumLetters)
        return std::nullopt;
    return stem;
}

// The stem with its last umlaut taken back (Häus -> Haus, Fußbäll -> Fußball),
// precomposed or as a vowel with a combining diaeresis; nullopt without one.
std::optional<std::string> withoutLastUmlaut(std::string_view stem)
{
    for (std::size_t i = stem.size(); i-- > 1;) {
        const char lead = stem[i - 1];
        const char trail = stem[i];
        if (lead == '\xCC' && trail == '\x88') {
            std::string result(stem.substr(0, i - 1));
            result += stem.substr(i + 1);
            return result;
        }
        if (lead != '\xC3')
            continue;
        const char *vowel = nullptr;
        switch (trail) {
        case '\xA4': vowel = "a"; break;
        case '\xB6': vowel = "o"; break;
        case '\xBC': vowel = "u"; break;
        case '\x84': vowel = "A"; break;
        case '\x96': vowel = "O"; break;
        case '\x9C': vowel = "U"; break;
        default: break;
        }
        if (vowel != nullptr) {
            std::string result(stem.substr(0, i - 1));
            result += vowel;
            result += stem.substr(i + 1);
            return result;
        }
    }
    return std::nullopt;
}

void addWithAndWithoutUmlaut(FormList &forms, std::string_view stem)
{
    forms.add(std::string(stem));
    if (auto plain = withoutLastUmlaut(stem))
        forms.add(std::move(*plain));
}

constexpr std::array<std::string_view, 5> kAdjectiveEndings{"e", "en", "em", "er", "es"};

// Comparative and superlative endings, the longest first, so that "älteren"
// loses all of "eren" before "alter" (the noun Alter) could come of it. The
// stem before -st- has four letters at least ("Klöster" is no superlative of
// "Klo"), before -est- and -er- three ("Ästen" is none of "A").
constexpr std::array<std::string_view, 5> kSuperlativeEndings{"sten", "stem", "ster", "stes", "ste"};
constexpr std::array<std::string_view, 10> kLongDegreeEndings{
    "esten", "estem", "ester", "estes", "este", "eren", "erem", "erer", "eres", "ere"};

// Plural and case endings of nouns, adjective endings and the comparative's
// bare -er, the shortest first: Katzen is Katze's before any Katz's, Bauern
// is Bauer's before Bau's.
constexpr std::array<std::string_view, 12> kPlainEndings{
    "e", "n", "s", "en", "er", "es", "em", "se", "ern", "nen", "sen", "ses"};

// The stem of a plain ending, with the endings that only some stems take: -n
// after -e, -el and -er (Katzen, Kugeln, Bauern, not "Omin" of Omi); -s not
// after a hissing sound, which takes -es (not "fess" of Fes); -se, -sen, -ses
// after -nis (Ergebnisse).
std::optional<std::string_view> plainStem(std::string_view word, std::string_view ending)
{
    const auto stem = stemBefore(word, ending);
    if (!stem)
        return stem;
    const bool takesPluralN = letters::endsWith(*stem, "e") || letters::endsWith(*stem, "el")
                                    || letters::endsWith(*stem, "er");
    if (ending == "n" && !takesPluralN)
        return std::nullopt;
    const bool hissing = letters::endsWith(*stem, "s") || letters::endsWith(*stem, "\u00DF")
                         || letters::endsWith(*stem, "x") || letters::endsWith(*stem, "z");
    if (ending == "s" && hissing)
        return std::nullopt;
    if ((ending == "se" || ending == "sen" || ending == "ses") && !letters::endsWith(*stem, "nis"))
        return std::nullopt;
    return stem;
}

void addNounAndAdjectiveForms(FormList &forms, std::string_view word)
{
    for (const std::string_view ending : kLongDegreeEndings) {
        if (const auto stem = stemBefore(word, ending, 3))
            addWithAndWithoutUmlaut(forms, *stem);
    }
    for (const std::string_view ending : kSuperlativeEndings) {
        if (const auto stem = stemBefore(word, ending, 4))
            addWithAndWithoutUmlaut(forms, *stem);
    }
    // After ß the superlative has no s of its own: größte, größten.
    for (const std::string_view ending : kAdjectiveEndings) {
        std::string superlative = "\u00DFt";
        superlative += ending;
        if (const auto stem = stemBefore(word, superlative, 2))
            addWithAndWithoutUmlaut(forms, std::string(*stem) + "\u00DF");
    }
    // In small letters a word is mostly an adjective's: "großen" is groß's
    // before it is Große's, while "Katzen" is Katze's before Katz's.
    if (!letters::startsWithCapital(word)) {
        for (const std::string_view ending : kAdjectiveEndings) {
            if (const auto stem = stemBefore(word, ending))
                addWithAndWithoutUmlaut(forms, *stem);
        }
    }
    for (const std::string_view ending : kPlainEndings) {
        if (const auto stem = plainStem(word, ending))
            addWithAndWithoutUmlaut(forms, *stem);
    }
    // Plurals by umlaut alone: Mütter, Äpfel, Gärten, and Müttern, Äpfeln.
    for (const std::string_view ending : {"er", "el", "en", "ern", "eln"}) {
        if (!stemBefore(word, ending, 1))
            continue;
        const std::string_view singular = ending.size() == 3 ? word.substr(0, word.size() - 1) : word;
        if (auto plain = withoutLastUmlaut(singular))
            forms.add(std::move(*plain));
    }
}

// A verb's infinitive from a stem: -en, or -n after -el and -er (sammeln, ändern).
void addInfinitives(FormList &forms, std::string_view prefix, std::string_view stem)
{
    const std::string base = std::string(prefix) + std::string(stem);
    forms.add(base + "en");
    if (letters::endsWith(stem, "el") || letters::endsWith(stem, "er"))
        forms.add(base + "n");
}

// Present and weak past forms, the longest ending first: "arbeitete" is
// arbeiten's, not "arbeiteten"'s.
constexpr std::array<std::string_view, 13> kVerbEndings{
    "etest", "etet", "eten", "ete", "test", "tet", "ten", "te", "est", "et", "st", "t", "e"};

void addVerbForms(FormList &forms, std::string_view word)
{
    for (const std::string_view ending : kVerbEndings) {
        if (const auto stem = stemBefore(word, ending))
            addInfinitives(forms, {}, *stem);
    }
}

// The participle's stem of ge-…-t and ge-…-en, with the endings it takes as
// an adjective (gemachte, gesehenen).
void addParticipleForms(FormList &forms, std::string_view prefix, std::string_view rest)
{
    std::vector<std::string_view> variants{rest};
    for (const std::string_view ending : kAdjectiveEndings) {
        if (const auto stem = stemBefore(rest, ending))
            variants.push_back(*stem);
    }
    for (const std::string_view participle : variants) {
        if (const auto stem = stemBefore(participle, "et"))
            addInfinitives(forms, prefix, *stem);
        if (const auto stem = stemBefore(participle, "t"))
            addInfinitives(forms, prefix, *stem);
        if (stemBefore(participle, "en"))
            forms.add(std::string(prefix) + std::string(participle));
    }
}

void addPrefixedVerbForms(FormList &forms, std::string_view word)
{
    const auto tryPrefix = [&](std::string_view prefix) {
        const std::string_view afterPrefix = word.substr(prefix.size());
        if (letters::startsWith(afterPrefix, "ge"))
            addParticipleForms(forms, prefix, afterPrefix.substr(2));
        if (!prefix.empty() && letters::startsWith(afterPrefix, "zu") && stemBefore(afterPrefix.substr(2), "en"))
            forms.add(std::string(prefix) + std::string(afterPrefix.substr(2)));
    };
    tryPrefix({});
    for (const std::string_view prefix : kSeparablePrefixes) {
        if (letters::startsWith(word, prefix))
            tryPrefix(word.substr(0, prefix.size()));
    }
}

void addAll(FormList &forms, std::vector<std::string> &found)
{
    for (std::string &form : found)
        forms.add(std::move(form));
}

} // namespace

std::vector<std::string> germanTableBaseForms(std::string_view word)
{
    GermanIrregularForms::Matches irregular = GermanIrregularForms::builtIn().find(word);
    FormList forms(word);
    if (!letters::startsWithCapital(word))
        addAll(forms, irregular.forms);
    addAll(forms, irregular.plurals);
    return forms.take();
}

std::vector<std::string> germanClosedClassBaseForms(std::string_view word)
{
    return GermanClosedClassForms::builtIn().find(word);
}

std::optional<std::string> germanTodaysSpelling(std::string_view word)
{
    constexpr std::string_view eszett = "\u00DF";
    std::size_t at = word.find(eszett);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string respelled(word);
    for (; at != std::string::npos; at = respelled.find(eszett, at + 2))
        respelled.replace(at, eszett.size(), "ss");
    return respelled;
}

std::vector<std::string> germanBaseForms(std::string_view word)
{
    FormList forms(word);
    GermanIrregularForms::Matches irregular = GermanIrregularForms::builtIn().find(word);
    // A capital is mostly a noun's: "Tage" is Tag's before it is tagen's, and
    // "Gedanken" Gedanke's, not danken's. Verb endings are not tried after
    // one at all: "Haust" is on its way to "Haustür", not a form of hauen.
    // The table's verb forms come after the nouns' endings ("Bände" is
    // Band's, not binden's), its plurals before them ("Museen" is no plural
    // of "Muse").
    // Small letters put the verbs first: "machte" is machen's, not Macht's;
    // the table first of all: "standen" is stehen's, not Stand's.
    if (letters::startsWithCapital(word)) {
        addAll(forms, irregular.plurals);
        addNounAndAdjectiveForms(forms, word);
        addAll(forms, irregular.forms);
        addAll(forms, irregular.prefixed);
        addPrefixedVerbForms(forms, word);
        addAll(forms, irregular.prefixedWeakLooking);
    } else {
        addAll(forms, irregular.forms);
        addAll(forms, irregular.plurals);
        addAll(forms, irregular.prefixed);
        addPrefixedVerbForms(forms, word);
        addVerbForms(forms, word);
        addNounAndAdjectiveForms(forms, word);
        addAll(forms, irregular.prefixedWeakLooking);
    }
    return forms.take();
}

} // namespace lumarko

/*
 * Judges German words and dictionary lines by their spelling, for the splitting of compounds. The
 * functions share no state, but some rest on others: takesLink and isPluralWithoutUmlaut ask
 * keepsVowelBeforeEr, while isName and isQualified read what translationOf cuts off. Text is
 * UTF-8, and several functions look at single bytes: ä, ö, ü and ß are two bytes each, the first
 * being C3. Comparisons mostly go through letters::folded, so constants to be compared with its
 * result must be in small letters.
 */
#include <dictionary/wordbuilding/germancompoundrules.h>

#include <dictionary/entrytext.h>
#include <dictionary/inflection/letters.h>

#include <algorithm>

namespace lumarko::compoundrules {

namespace {

// Nouns with these endings take -s- in every compound.
constexpr auto kSuffixesWithS = std::to_array<std::string_view>(
        {"ung", "heit", "keit", "schaft", "ion", "t\u00E4t", "ling", "tum", "sal"});

// So do most nouns of five letters at least that begin with one of these
// prefixes of verbs.
constexpr auto kPrefixesWithS = std::to_array<std::string_view>(
        {"ab", "an", "auf", "aus", "be", "bei", "ein", "emp", "ent", "er", "ge", "miss", "nach", "um", "un",
         "unter", "ver", "vor", "zer", "zu", "\u00FCber"});
// Keeps out short nouns that merely start like a prefix: Erde has four letters, so its er- does
// not count.
constexpr std::size_t kShortestPrefixedNoun = 5;

// Compared as whole words with folded text, so an entry with a capital would match nothing.
constexpr auto kFunctionWords = std::to_array<std::string_view>(
        {"das", "dem", "den", "der", "deren", "derer", "des", "dessen", "die", "dir", "ein", "ihm", "ihn", "ihr",
         "man", "mir", "sie", "uns", "was", "wer", "wir"});

} // namespace

// Changes the first letter at most, and returns text as it is when it is empty or already in the
// right case.
std::string inCaseOf(std::string_view text, std::string_view model)
{
    std::string result(text);
    const bool capital = letters::startsWithCapital(model);
    if (result.empty() || letters::startsWithCapital(result) == capital)
        return result;
    // After C3 a small letter's second byte is 0x20 above its capital's: ä is C3 A4, Ä is C3 84. ß
    // (C3 9F) has no capital at that distance; shifting it would give C3 7F, which is not valid
    // UTF-8.
    if (result.size() > 1 && result[0] == '\xC3' && result[1] != '\x9F')
        result[1] = static_cast<char>(result[1] + (capital ? -0x20 : 0x20));
    else if (const char c = result[0]; capital && c >= 'a' && c <= 'z')
        result[0] = static_cast<char>(c - 'a' + 'A');
    else if (!capital && c >= 'A' && c <= 'Z')
        result[0] = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string_view translationOf(std::string_view line)
{
    // The result is a view into line and lasts no longer than its text. A line without the
    // separator gives an empty view, which isQualified answers with false.
    const std::size_t at = line.find(entrySeparator);
    return at == std::string_view::npos ? std::string_view{} : line.substr(at + entrySeparator.size());
}

bool isName(std::string_view line)
{
    return letters::startsWithCapital(translationOf(line));
}

// Walks the translation once and gives up at the first item that does not open with a bracket.
// "(Familie) hundedoj" passes; "(a, b) c, d" fails at d, as the comma inside the brackets
// separates nothing but the one after c does.
bool isQualified(std::string_view line)
{
    const std::string_view translation = translationOf(line);
    int depth = 0;
    bool itemBegins = true;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        const char c = translation[i];
        if (itemBegins && c != '(' && c != '[')
            return false;
        itemBegins = false;
        // A closing bracket without an opening one leaves depth at 0. Below 0, the commas after it
        // would no longer count as separators.
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (depth == 0 && (c == ',' || c == ';') && i + 1 < translation.size() && translation[i + 1] == ' ') {
            // Skips the space after the separator, so that the next turn tests the item's first
            // character.
            itemBegins = true;
            ++i;
        }
    }
    return !translation.empty();
}

bool looksForeign(std::string_view text)
{
    const std::string folded = letters::folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        // At the last letter next is '\0', so a final c counts as foreign, and pair is a single
        // byte that equals none of the two-letter groups.
        const char next = i + 1 < folded.size() ? folded[i + 1] : '\0';
        const std::string_view pair = std::string_view(folded).substr(i, 2);
        if (folded[i] == 'y' || (folded[i] == 'c' && next != 'h' && next != 'k') || pair == "ph" || pair == "th"
            || pair == "ou")
            return true;
    }
    return false;
}

// Looks at the last run of vowels: "feld" gives "e" and keeps it, "haus" gives "au" and does not.
// "eu" passes in spite of its u, as it takes no umlaut. A noun without any of these vowels passes
// too.
bool keepsVowelBeforeEr(std::string_view noun)
{
    const std::string folded = letters::folded(noun);
    const std::size_t last = folded.find_last_of("aeiou");
    if (last == std::string::npos)
        return true;
    // When the run starts the word, first is npos and the unsigned sums wrap round as needed: for
    // "ei" last is 1, so the run starts at 0 and is 2 long.
    const std::size_t first = folded.find_last_not_of("aeiou", last);
    const std::string_view vowels = std::string_view(folded).substr(first + 1, last - first);
    return vowels == "eu" || vowels.find_first_of("aou") == std::string_view::npos;
}

bool takesLink(std::string_view noun, std::string_view link)
{
    // Nouns of three letters and those with a, o, u change their vowel
    // before -er (Räder, Häuser): All+er+… is aller…, Wand+er+… wander….
    if (link == "er" && (letters::count(noun) < kShortPart || !keepsVowelBeforeEr(noun)))
        return false;
    // Must come before the test for -e, which would refuse -n to Riese.
    if (link == "n")
        return letters::endsWith(noun, "e") || letters::endsWith(noun, "el") || letters::endsWith(noun, "er");
    // After -e the links that begin with e are refused, since the noun brings that vowel itself.
    if (letters::endsWith(noun, "e"))
        return link == "s";
    if (link == "s")
        return !letters::endsWith(noun, "s") && !letters::endsWith(noun, "\u00DF") && !letters::endsWith(noun, "x")
               && !letters::endsWith(noun, "z");
    return true;
}

bool takesS(std::string_view noun)
{
    const auto is = [noun](std::string_view affix, bool prefix) {
        return prefix ? letters::startsWith(noun, affix) : letters::endsWith(noun, affix);
    };
    // The suffixes count in a noun of whatever length; the five letters are asked for the prefixes
    // alone.
    return std::any_of(kSuffixesWithS.begin(), kSuffixesWithS.end(),
                       [&is](std::string_view suffix) { return is(suffix, false); })
           || (letters::count(noun) >= kShortestPrefixedNoun
               && std::any_of(kPrefixesWithS.begin(), kPrefixesWithS.end(),
                              [&is](std::string_view prefix) { return is(prefix, true); }));
}

std::optional<std::string> withoutUmlaut(std::string_view stem)
{
    // Runs from the end with i on the second byte and i - 1 on the first, so i stops at 1 and an
    // empty stem never enters the loop. "Häus" is H C3 A4 u s: at i = 2 the two bytes become "a",
    // giving "Haus".
    for (std::size_t i = stem.size(); i-- > 1;) {
        if (stem[i - 1] != '\xC3')
            continue;
        const char trail = stem[i];
        const char *vowel = trail == '\xA4' ? "a" : trail == '\xB6' ? "o" : trail == '\xBC' ? "u" : nullptr;
        // Other letters that begin with C3 are passed over, capital umlauts among them: Ä ends in
        // 84, not A4.
        if (vowel == nullptr)
            continue;
        return std::string(stem.substr(0, i - 1)) + vowel + std::string(stem.substr(i + 1));
    }
    return std::nullopt;
}

bool isPluralWithoutUmlaut(std::string_view word, std::string_view form)
{
    // Only form is folded here, so word has to come in small letters. For "trainer" and "Train"
    // the rest is "er" and the vowels are "ai", hence true; "kinder" and "Kind" give false because
    // i stays as it is.
    const std::string base = letters::folded(form);
    return word.starts_with(base) && word.substr(base.size()).starts_with("er") && !keepsVowelBeforeEr(base);
}

bool mayBeNounForm(std::string_view folded)
{
    return !folded.empty() && std::string_view("ensrai").find(folded.back()) != std::string_view::npos;
}

bool hasUmlaut(std::string_view text)
{
    const std::string folded = letters::folded(text);
    return folded.find("\u00E4") != std::string::npos || folded.find("\u00F6") != std::string::npos
           || folded.find("\u00FC") != std::string::npos;
}

bool isSingularInE(std::string_view form)
{
    return letters::endsWith(form, "e") && !hasUmlaut(form);
}

bool isInfinitive(std::string_view spelling)
{
    // "rn" and "ln" take in wandern and handeln, which have no -en. The small first letter keeps
    // out nouns such as Wagen.
    return !letters::startsWithCapital(spelling)
           && (letters::endsWith(spelling, "en") || letters::endsWith(spelling, "rn")
               || letters::endsWith(spelling, "ln"));
}

bool isFunctionWord(std::string_view word)
{
    const std::string folded = letters::folded(word);
    return std::find(kFunctionWords.begin(), kFunctionWords.end(), folded) != kFunctionWords.end();
}

} // namespace lumarko::compoundrules

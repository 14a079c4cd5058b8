#include <dictionary/wordbuilding/germancompound.h>

#include <dictionary/entrytext.h>
#include <dictionary/inflection/germanprefixes.h>
#include <dictionary/inflection/letters.h>
#include <dictionary/wordbuilding/germancompoundrules.h>
#include <dictionary/wordbuilding/headwordindex.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <tuple>

namespace lumarko {

namespace {

using namespace compoundrules;

// A shorter part is mostly a syllable that happens to be a word (Ei, Ar, Ur).
constexpr std::size_t kShortestPart = 3;
// Two or three headwords make no longer word; longer text is not tried at
// all, which bounds the work on any text.
constexpr std::size_t kLongestWord = 48;

// The byte offset of each letter of word and the end of word; empty when
// word holds anything but the letters of German words, or too many of them.
std::vector<std::size_t> letterStarts(std::string_view word)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < word.size();) {
        if (starts.size() == kLongestWord)
            return {};
        starts.push_back(i);
        const auto lead = static_cast<unsigned char>(word[i]);
        if ((lead >= 'a' && lead <= 'z') || (lead >= 'A' && lead <= 'Z')) {
            ++i;
            continue;
        }
        // Ä Ö Ü ß ä ö ü, precomposed.
        const auto trail = i + 1 < word.size() ? static_cast<unsigned char>(word[i + 1]) : 0;
        if (lead != 0xC3 || (trail != 0x84 && trail != 0x96 && trail != 0x9C && trail != 0x9F && trail != 0xA4
                             && trail != 0xB6 && trail != 0xBC))
            return {};
        i += 2;
    }
    starts.push_back(word.size());
    return starts;
}

// The letters of the longest of prefixes that word begins with, 0 for none.
std::size_t prefixLetters(std::string_view word, std::span<const std::string_view> prefixes)
{
    std::size_t longest = 0;
    for (const std::string_view prefix : prefixes) {
        if (letters::startsWith(word, prefix))
            longest = std::max(longest, letters::count(prefix));
    }
    return longest;
}

// How one stretch of the word reads as a part.
struct Reading
{
    enum class Kind {
        Headword,  // as it stands
        Linked,    // before a linking element: Bahnhof+s
        Inflected, // a form of the headword: Häuser, …schlüsseln
        WithoutE,  // without its final -e: Schul(e)
        Combining, // the list's entry for a first part: Eil-
        VerbStem,  // Fahr(en)
        Suffix,    // the list's entry for a suffix: -bar, -los
    };

    WordPart part;
    // The linking element after a part that is not the last ("s" of Bahnhofs).
    std::string link;
    Kind kind = Kind::Headword;
    // Whether the headword's lines translate phrases or named senses only.
    bool qualified = false;

    bool noun() const { return letters::startsWithCapital(part.headword); }
};

using Kind = Reading::Kind;

// Whether the part is a headword's own letters, as it stands, before a
// linking element or in a form of it.
bool isAsItStands(const Reading &reading)
{
    return reading.kind == Kind::Headword || reading.kind == Kind::Linked || reading.kind == Kind::Inflected;
}

// Where a part before the last stands in the word.
enum class Place { First, Middle };

// The split of one word, each stretch of it looked up once.
class CompoundSplitter
{
public:
    CompoundSplitter(std::string_view word, std::vector<std::size_t> starts, const HeadwordIndex &headwords,
                     const GermanBaseForms &baseForms, const GermanBaseForms &dictionaryStems)
        : m_word(word)
        , m_starts(std::move(starts))
        , m_letters(m_starts.size() - 1)
        , m_headwords(headwords)
        , m_baseForms(baseForms)
        , m_dictionaryStems(dictionaryStems)
        , m_noun(letters::startsWithCapital(word))
        , m_separableLetters(prefixLetters(word, kSeparablePrefixes))
        , m_inseparableLetters(prefixLetters(word, kInseparablePrefixes))
        , m_prefixLetters(std::max(m_separableLetters, m_inseparableLetters))
        , m_leading(m_letters + 1)
        , m_last(m_letters + 1)
    {}

    WordParts split();

private:
    struct Found
    {
        std::string spelling;
        bool qualified = false;
    };

    std::string_view letters(std::size_t from, std::size_t to) const
    {
        return m_word.substr(m_starts[from], m_starts[to] - m_starts[from]);
    }

    std::optional<Found> find(std::string_view word, std::optional<bool> capital) const;
    bool isInflectedByDictionary(const std::string &noun) const;
    std::vector<Reading> readLeading(std::size_t from, std::size_t to) const;
    std::optional<Reading> readPlural(std::string_view text) const;
    std::optional<Reading> readSuffix(std::string_view text, std::string_view form) const;
    std::optional<Reading> readHeadword(std::string_view text, std::string_view form) const;
    std::optional<Reading> readLastAs(std::string_view text, std::string_view core, bool afterPrefix) const;
    std::optional<Reading> readLast(std::size_t from) const;
    const Reading *pick(const std::vector<Reading> &readings, Place place, const Reading &last) const;
    bool fitsBefore(std::size_t from, const Reading &last) const;
    bool endsAtPrefix(std::size_t end) const { return !m_noun && end == m_separableLetters; }
    bool beginsParticiple(std::size_t from, const Reading &last) const;
    bool endsInParticiple(std::size_t from) const;
    std::size_t firstPartEnd() const;
    const std::vector<Reading> &leading(std::size_t to);
    const std::optional<Reading> &last(std::size_t from);

    std::string_view m_word;
    std::vector<std::size_t> m_starts;
    std::size_t m_letters;
    const HeadwordIndex &m_headwords;
    const GermanBaseForms &m_baseForms;
    const GermanBaseForms &m_dictionaryStems;
    // A word written with a capital is a noun, and so is its last part.
    bool m_noun;
    // The letters of the separable verb prefix the word begins with, where a
    // verb's first part ends (ein|sendet, not eins|endet), of the inseparable
    // one, and of the longer, which no first part ends inside (hinab|gegangen,
    // not hin|abgegangen).
    std::size_t m_separableLetters;
    std::size_t m_inseparableLetters;
    std::size_t m_prefixLetters;
    // The readings of the stretches from the first letter and to the last,
    // by where they end and begin; nullopt until read.
    std::vector<std::optional<std::vector<Reading>>> m_leading;
    std::vector<std::optional<std::optional<Reading>>> m_last;
};

// The spelling of word as a headword that is no name, with a capital or
// without one where capital says; a qualified one only when no other is.
std::optional<CompoundSplitter::Found> CompoundSplitter::find(std::string_view word,
                                                              std::optional<bool> capital) const
{
    std::optional<Found> qualified;
    // A short word with qualified senses only is mostly a syllable of
    // another (Ern ;[regional] vestiblo in Erbitterns).
    const bool takesQualified = letters::count(word) >= kShortPart;
    for (const std::string_view line : m_headwords.linesOf(word)) {
        if (isName(line))
            continue;
        for (const std::string_view spelling : spellingsOf(line)) {
            if (capital && letters::startsWithCapital(spelling) != *capital)
                continue;
            if (!isQualified(line))
                return Found{std::string(spelling), false};
            if (!qualified && takesQualified)
                qualified = Found{std::string(spelling), true};
        }
    }
    return qualified;
}

// In a noun a part before the last that reads as an infinitive is mostly a
// noun's plural that the list does not hold as a headword (Firmen: Firma,
// Gebühren: Gebühr).
std::optional<Reading> CompoundSplitter::readPlural(std::string_view text) const
{
    for (const std::string &form : m_baseForms(inCaseOf(text, "A"))) {
        if (letters::count(form) < kShortestPart)
            continue;
        if (const auto noun = find(form, true))
            return Reading{{inCaseOf(text, noun->spelling), noun->spelling}, {}, Kind::Inflected, noun->qualified};
    }
    return std::nullopt;
}

// The ways a part before the last may read, the likeliest first: a headword
// as it stands, in its line's first spelling and as a noun (regen, Regen); a
// noun before a linking element (Bahnhof+s, Kind+er, Straße+n) or in a
// plural with umlaut (Häuser, Gäste); a noun without its final -e (Schul:
// Schule); the list's own entry for a first part (Eil-, hin-); a headword
// whose lines are qualified only, after all these (Hund+e before Hunde
// ;(Familie) …); a verb's stem (Fahr: fahren, Wander: wandern, Lese:
// lesen).
// Whether the dictionary reads a noun as a form of another noun that is a
// headword: Kinder as Kind's plural (its own entry Kinder is the word as a
// compound's first part), while Wagen is Wagen and wagen only. Such a part
// shows the other noun, as a headword whose lines are qualified only does.
bool CompoundSplitter::isInflectedByDictionary(const std::string &noun) const
{
    if (!m_dictionaryStems || !letters::startsWithCapital(noun))
        return false;
    const std::string folded = letters::folded(noun);
    const std::vector<std::string> stems = m_dictionaryStems(noun);
    return std::any_of(stems.begin(), stems.end(), [&](const std::string &stem) {
        return letters::startsWithCapital(stem) && letters::folded(stem) != folded && find(stem, true);
    });
}

std::vector<Reading> CompoundSplitter::readLeading(std::size_t from, std::size_t to) const
{
    std::vector<Reading> readings;
    std::vector<Reading> qualified;
    const auto add = [&readings, &qualified](Reading reading) {
        (reading.qualified ? qualified : readings).push_back(std::move(reading));
    };
    const std::string_view text = letters(from, to);
    const std::optional<Found> headword = find(text, std::nullopt);
    if (headword) {
        add({{headword->spelling, headword->spelling}, {}, Kind::Headword,
             headword->qualified || isInflectedByDictionary(headword->spelling)});
        if (!letters::startsWithCapital(headword->spelling)) {
            if (const auto noun = find(text, true))
                add({{noun->spelling, noun->spelling}, {}, Kind::Headword, noun->qualified});
            else if (const auto plural = m_noun && isInfinitive(headword->spelling) ? readPlural(text) : std::nullopt)
                add(*plural);
        }
    }
    for (const std::string_view link : kLinks) {
        if (!letters::endsWith(text, link) || to - from < kShortestPart + link.size())
            continue;
        const std::string_view stem = text.substr(0, text.size() - link.size());
        if (!takesLink(stem, link))
            continue;
        if (const auto noun = find(stem, true)) {
            add({{noun->spelling, noun->spelling}, std::string(link), Kind::Linked, noun->qualified});
            break;
        }
        if (link != "e" && link != "er")
            continue;
        if (const auto singular = withoutUmlaut(stem)) {
            if (const auto noun = find(*singular, true)) {
                add({{inCaseOf(text, noun->spelling), noun->spelling}, {}, Kind::Inflected, noun->qualified});
                break;
            }
        }
    }
    const bool endsInE = letters::endsWith(text, "e");
    if (!endsInE) {
        if (const auto noun = find(std::string(text) + "e", true))
            add({{noun->spelling, noun->spelling}, {}, Kind::WithoutE, noun->qualified});
    }
    if (const auto combining = find(std::string(text) + "-", std::nullopt)) {
        const std::string_view spelling(combining->spelling);
        add({{std::string(spelling.substr(0, spelling.size() - 1)), combining->spelling}, {}, Kind::Combining,
             combining->qualified});
    }
    for (Reading &reading : qualified)
        readings.push_back(std::move(reading));
    // A verb's stem of three letters at least, before its linking -e too:
    // Lese+brille, but no "Ob" in Obe+rösterreich.
    if (to - from >= kShortestPart + (endsInE ? 1 : 0)) {
        const bool takesN = endsInE || letters::endsWith(text, "el") || letters::endsWith(text, "er");
        if (const auto verb = find(std::string(text) + (takesN ? "n" : "en"), false))
            readings.push_back({{verb->spelling, verb->spelling}, {}, Kind::VerbStem, verb->qualified});
    }
    return readings;
}

// The last part, text, read as the list's entry for a suffix: nahbar is nah +
// -bar, …losester -los.
std::optional<Reading> CompoundSplitter::readSuffix(std::string_view text, std::string_view form) const
{
    if (letters::count(form) < kShortestPart)
        return std::nullopt;
    std::string suffix = "-";
    suffix += form;
    if (const auto found = find(suffix, std::nullopt))
        return Reading{{std::string(text), found->spelling}, {}, Kind::Suffix, found->qualified};
    return std::nullopt;
}

// The last part, text, read as form, a headword of the word's class.
std::optional<Reading> CompoundSplitter::readHeadword(std::string_view text, std::string_view form) const
{
    const auto found = find(form, m_noun);
    if (!found)
        return std::nullopt;
    if (form == text)
        return Reading{{found->spelling, found->spelling}, {}, Kind::Headword,
                       found->qualified || isInflectedByDictionary(found->spelling)};
    return Reading{{inCaseOf(text, found->spelling), found->spelling}, {}, Kind::Inflected, found->qualified};
}

// The last part, text, read as core (text itself, or text without the zu- of
// an infinitive): in a word without a capital a suffix of the list first
// (…lose: -los, not lose); then core as a headword as it stands, else as a
// form of one (…schlüsseln: Schlüssel, …häuser: Haus), those that keep its
// letters first (…sichere: sicher before sichern) but after a verb's prefix
// in the order of their likelihood (nach|geschickt: schicken before
// geschickt); a headword whose lines are qualified only after the others
// (…hunde: Hund before Hunde ;(Familie) …).
std::optional<Reading> CompoundSplitter::readLastAs(std::string_view text, std::string_view core,
                                                    bool afterPrefix) const
{
    const std::string folded = letters::folded(core);
    if (letters::count(core) < kShortestPart || isFunctionWord(core))
        return std::nullopt;
    // After a part of a word without a capital -end… is the ending of a
    // present participle: tiefgreifenden is no tief + Greif + enden.
    if (!m_noun && folded.starts_with("end"))
        return std::nullopt;
    if (m_noun) {
        for (const std::string_view ending : kNounEndings) {
            if (!letters::endsWith(core, ending))
                continue;
            const std::string_view stem = core.substr(0, core.size() - ending.size());
            const std::string suffix = letters::folded(stem);
            if (std::find(kNounSuffixes.begin(), kNounSuffixes.end(), suffix) == kNounSuffixes.end())
                continue;
            if (auto reading = readSuffix(text, stem))
                return reading;
        }
    }
    const std::optional<Reading> asItStands = readHeadword(text, core);
    if (m_noun && asItStands && !asItStands->qualified)
        return asItStands;
    // The base forms of the part as the word's class writes it: the rules
    // read "Häuser" as a plural and "häuser" not.
    const bool umlaut = hasUmlaut(core);
    std::vector<std::string> forms;
    if (!m_noun || umlaut || mayBeNounForm(folded))
        forms = m_baseForms(inCaseOf(core, m_noun ? "A" : "a"));
    std::erase_if(forms, [this, &folded, umlaut](const std::string &form) {
        return letters::count(form) < kShortestPart || isFunctionWord(form)
               || (m_noun && (isPluralWithoutUmlaut(folded, form) || (umlaut && isSingularInE(form))));
    });
    if (!afterPrefix) {
        std::stable_partition(forms.begin(), forms.end(), [&folded](const std::string &form) {
            return folded.starts_with(letters::folded(form));
        });
    }
    if (!m_noun) {
        if (auto reading = readSuffix(text, core))
            return reading;
        for (const std::string_view ending : kAdjectiveEndings) {
            if (letters::endsWith(core, ending)) {
                if (auto reading = readSuffix(text, core.substr(0, core.size() - ending.size())))
                    return reading;
            }
        }
        for (const std::string &form : forms) {
            if (auto reading = readSuffix(text, form))
                return reading;
        }
        if (asItStands && !asItStands->qualified)
            return asItStands;
    }
    std::optional<Reading> qualified = asItStands;
    for (const std::string &form : forms) {
        if (auto reading = readHeadword(text, form)) {
            if (!reading->qualified)
                return reading;
            if (!qualified)
                qualified = std::move(reading);
        }
    }
    return qualified;
}

std::optional<Reading> CompoundSplitter::readLast(std::size_t from) const
{
    const std::string_view text = letters(from, m_letters);
    const bool afterPrefix = endsAtPrefix(from);
    // After a verb's prefix zu- is mostly the infinitive's: weiterzuschreiben
    // is weiter + schreiben, not weiter + zuschreiben.
    if (afterPrefix && letters::startsWith(text, "zu")) {
        if (auto reading = readLastAs(text, text.substr(2), afterPrefix))
            return reading;
    }
    return readLastAs(text, text, afterPrefix);
}

// The likeliest reading of a part before the last that fits its place: in a
// noun every part after the first is a noun (Arbeit+s+losen+… is none), and
// only a first part drops its -e; a verb's stem comes first, in a noun
// (Fahrrad) or before a suffix (lesbar); an infinitive as it stands only
// before a verb (kennen+lernen) or where nothing else reads (Lastenaufzug
// is Last+en+Aufzug, folgenreich Folge+n+reich).
const Reading *CompoundSplitter::pick(const std::vector<Reading> &readings, Place place,
                                      const Reading &last) const
{
    const auto fits = [&](const Reading &reading) {
        if (!isAsItStands(reading) && looksForeign(reading.part.shown))
            return false;
        if (reading.kind == Kind::VerbStem && (place != Place::First || (!m_noun && last.kind != Kind::Suffix)))
            return false;
        if (reading.kind == Kind::WithoutE && (place != Place::First || !m_noun))
            return false;
        return place != Place::Middle || !m_noun || reading.noun();
    };
    const bool beforeVerb = !m_noun && isInfinitive(last.part.headword);
    for (const Reading &reading : readings) {
        if (fits(reading) && (beforeVerb || reading.kind != Kind::Headword || !isInfinitive(reading.part.headword)))
            return &reading;
    }
    const auto any = std::find_if(readings.begin(), readings.end(), fits);
    return any != readings.end() ? &*any : nullptr;
}

// Whether the last part, read from from, may follow what stands before it:
// letters of a foreign word stand in a headword's own; it takes no ge- of a
// participle from there (zugekehrt is no Zug + e + kehrt), no -er or letter
// before the -in of a feminine noun (Heberinnen is no heben + Rinnen,
// Trauzeuginnen no … + Innen), and no -nis- of a noun (Bitternisse is no
// bitter + Nisse).
bool CompoundSplitter::fitsBefore(std::size_t from, const Reading &last) const
{
    if (!isAsItStands(last) && looksForeign(last.part.shown))
        return false;
    if (!m_noun && !last.noun() && isInfinitive(last.part.headword) && from >= 2
        && letters::folded(letters(from - 2, from)) == "ge")
        return false;
    if (m_noun) {
        for (const auto &[ending, kept] : {std::pair<std::string_view, std::size_t>{"erin", 4},
                                           {"erinnen", 7}, {"innen", 6}}) {
            if (letters::endsWith(m_word, ending) && from + kept > m_letters)
                return false;
        }
        if (letters::startsWith(letters(from, m_letters), "nis"))
            return false;
    }
    return true;
}

// Where the first part may end at the soonest: after three letters, after a
// verb's prefix, and in a word in small letters two letters after ver-,
// zer-, ent-, emp-, whose verbs they mostly begin (verblasen is no Verb +
// lasen).
std::size_t CompoundSplitter::firstPartEnd() const
{
    std::size_t end = std::max(kShortestPart, m_prefixLetters);
    if (!m_noun && m_inseparableLetters >= kShortestPart)
        end = std::max(end, m_inseparableLetters + 2);
    return end;
}

// Whether the last part of three, read from from, begins with the -end- of a
// present participle made a noun: Ferienreisenden is no Ferien + Reis +
// Enden.
bool CompoundSplitter::endsInParticiple(std::size_t from) const
{
    return letters::startsWith(letters(from, m_letters), "end");
}

// Whether the last part, read from from, is a verb's participle with its ge-:
// there a verb's first part ends as at its prefix (voraus|gewählt).
bool CompoundSplitter::beginsParticiple(std::size_t from, const Reading &last) const
{
    return !m_noun && isInfinitive(last.part.headword) && letters::startsWith(letters(from, m_letters), "ge");
}

const std::vector<Reading> &CompoundSplitter::leading(std::size_t to)
{
    if (!m_leading[to])
        m_leading[to] = readLeading(0, to);
    return *m_leading[to];
}

const std::optional<Reading> &CompoundSplitter::last(std::size_t from)
{
    if (!m_last[from])
        m_last[from] = readLast(from);
    return *m_last[from];
}

// How well a part before the last reads, for the choice between splits: the
// longer part first (Haustür + Schlüssel before Haus + Türschlüssel), and of
// two that end alike the one without a linking element (Wein + Stube before
// Wein + s + Tube), unless the noun takes -s- (Zeitung + s + …, Unglück + s +
// Tage) or the element is -n- (Zeuge + n + Eide, not Zeuge + Neide).
std::tuple<std::size_t, int> rank(const Reading &reading, std::size_t letters)
{
    if (reading.link.empty())
        return {letters, 0};
    const bool linked = reading.link == "n" || (reading.link == "s" && takesS(reading.part.headword));
    return {letters - reading.link.size(), linked ? 1 : -1};
}

void append(WordParts &parts, const Reading &reading)
{
    parts.push_back(reading.part);
    if (!reading.link.empty())
        parts.push_back({reading.link, {}});
}

// Two parts where they do; three only where two do not. Of the splits the
// one whose first part ends at a verb's prefix or before its participle's
// ge-, then the one whose parts before the last rank highest.
WordParts CompoundSplitter::split()
{
    WordParts parts;
    const std::size_t firstEnd0 = firstPartEnd();
    using TwoPartRank = std::tuple<bool, std::tuple<std::size_t, int>>;
    std::optional<TwoPartRank> best;
    // The longest first parts first: in a noun, once a split is found, no
    // shorter first part ranks higher, so that the rest's base forms are
    // looked for no further.
    for (std::size_t end = m_letters - kShortestPart; end >= firstEnd0; --end) {
        if (m_noun && best && end < std::get<0>(std::get<1>(*best)))
            break;
        if (leading(end).empty())
            continue;
        const std::optional<Reading> &second = last(end);
        if (!second || !fitsBefore(end, *second))
            continue;
        const Reading *first = pick(leading(end), Place::First, *second);
        if (!first)
            continue;
        const TwoPartRank candidate{endsAtPrefix(end) || beginsParticiple(end, *second), rank(*first, end)};
        if (!best || candidate > *best) {
            best = candidate;
            parts.clear();
            append(parts, *first);
            append(parts, *second);
        }
    }
    // A word in small letters of three parts is mostly a verb's or an
    // adjective's derivation cut (zugrundeliegend is no Zug + Runde +
    // liegend).
    if (best || !m_noun)
        return parts;
    using ThreePartRank = std::tuple<bool, std::tuple<std::size_t, int>, std::tuple<std::size_t, int>>;
    std::optional<ThreePartRank> best3;
    for (std::size_t firstEnd = firstEnd0; firstEnd + 2 * kShortestPart <= m_letters; ++firstEnd) {
        if (leading(firstEnd).empty())
            continue;
        for (std::size_t secondEnd = firstEnd + kShortestPart; secondEnd + kShortestPart <= m_letters;
             ++secondEnd) {
            const std::vector<Reading> middle = readLeading(firstEnd, secondEnd);
            if (middle.empty())
                continue;
            // A suffix ends a word of two parts: Ergriffenheit is no Erg +
            // Riff + en + -heit.
            const std::optional<Reading> &third = last(secondEnd);
            if (!third || third->kind == Kind::Suffix || !fitsBefore(secondEnd, *third)
                || endsInParticiple(secondEnd))
                continue;
            const Reading *first = pick(leading(firstEnd), Place::First, *third);
            const Reading *second = pick(middle, Place::Middle, *third);
            // Of three parts none drops its -e: Hegemonialmacht is no
            // Hegemonie + Alm + Acht.
            if (!first || !second || first->kind == Kind::WithoutE)
                continue;
            const int shortParts = (firstEnd - first->link.size() < kShortPart)
                                   + (secondEnd - firstEnd - second->link.size() < kShortPart)
                                   + (m_letters - secondEnd < kShortPart);
            if (shortParts > 1)
                continue;
            const ThreePartRank candidate{endsAtPrefix(firstEnd), rank(*first, firstEnd),
                                          rank(*second, secondEnd - firstEnd)};
            if (!best3 || candidate > *best3) {
                best3 = candidate;
                parts.clear();
                append(parts, *first);
                append(parts, *second);
                append(parts, *third);
            }
        }
    }
    return parts;
}

} // namespace

WordParts germanCompoundParts(std::string_view word, const HeadwordIndex &headwords,
                              const GermanBaseForms &baseForms, const GermanBaseForms &dictionaryStems)
{
    std::vector<std::size_t> starts = letterStarts(word);
    // A headword is no compound to explain, whatever it is made of.
    if (starts.size() < 2 * kShortestPart + 1 || headwords.contains(word))
        return {};
    return CompoundSplitter(word, std::move(starts), headwords, baseForms, dictionaryStems).split();
}

} // namespace lumarko

/*
 * Expands a compact table of verbs, comparisons and plurals into single inflected forms and finds
 * the words they come from. The constructor sends each line to the reader of its section, and the
 * readers store entries that refer to m_words by index. The entries are then sorted by folded
 * form, on which the binary search in entriesOf() depends. find() looks up the whole word first,
 * then what is left of it behind a prefix, and returns separate groups that the caller puts in
 * order.
 */
#include <dictionary/inflection/germanirregularforms.h>

#include <dictionary/inflection/germanirregulardata.h>
#include <dictionary/inflection/germanprefixes.h>
#include <dictionary/inflection/letters.h>
#include <dictionary/inflection/tablelines.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace lumarko {

namespace {

constexpr std::array<std::string_view, 5> kAdjectiveEndings{"e", "en", "em", "er", "es"};

// The alternatives of a field; "-" is none.
std::vector<std::string_view> alternatives(std::string_view field)
{
    // Split like other fields, a lone "-" would end up in the entries as a form.
    return field == "-" ? std::vector<std::string_view>{} : splitFields(field, ",");
}

std::string concat(std::string_view first, std::string_view second)
{
    // Appended in two steps, since a string and a string_view have no common operator+ before
    // C++26.
    std::string result(first);
    result += second;
    return result;
}

} // namespace

GermanIrregularForms::GermanIrregularForms(std::string_view table)
{
    // Declared outside the callback, so that a heading stays in force for the lines after it until
    // the next one.
    enum class Section { None, Verbs, Comparisons, Plurals } section = Section::None;
    forEachTableLine(table, "German forms table", [&](const std::vector<std::string_view> &fields, const auto &fail) {
        if (fields.front() == "[verbs]")
            section = Section::Verbs;
        else if (fields.front() == "[comparisons]")
            section = Section::Comparisons;
        else if (fields.front() == "[plurals]")
            section = Section::Plurals;
        else if (fields.front().starts_with('['))
            fail("no such section");
        else if (section == Section::None)
            fail("a line before the first section");
        else if (section == Section::Verbs && (fields.size() == 4 || fields.size() == 5))
            readVerb(fields);
        else if (section == Section::Comparisons && fields.size() == 3)
            readComparison(fields);
        else if (section == Section::Plurals && fields.size() == 2)
            readPlural(fields);
        else
            fail("wrong number of fields");
    });
    // Stable, so that entries of the same form keep the order in which the readers added them;
    // find() returns its words in that order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.form < b.form; });
}

const GermanIrregularForms &GermanIrregularForms::builtIn()
{
    static const GermanIrregularForms table(kGermanIrregularTable);
    return table;
}

std::uint16_t GermanIrregularForms::addWord(std::string_view word)
{
    // Indexes stay below noParticiple, because that value marks an entry without a participle of
    // its own.
    if (m_words.size() >= noParticiple)
        throw std::invalid_argument("The German forms table has too many words");
    m_words.emplace_back(word);
    return static_cast<std::uint16_t>(m_words.size() - 1);
}

void GermanIrregularForms::add(std::string form, std::uint16_t base, Kind kind, bool weakLooking,
                               std::uint16_t participle)
{
    // Only the search key is folded. The words in m_words keep the table's spelling, so a noun
    // comes back with its capital.
    m_entries.push_back({letters::folded(form), base, participle, kind, weakLooking});
}

// The persons of a past or a subjunctive from its first person: ging, gingst,
// gingen, gingt (and gingest, ginget, which fandest and fandet need); dachte,
// dachtest, dachten, dachtet.
void GermanIrregularForms::addPersonalForms(std::string_view first, std::uint16_t base, bool weakLooking)
{
    // The empty ending enters the first person itself. The vectors are written out because a
    // conditional expression cannot choose between two braced lists.
    const bool endsInE = first.ends_with('e');
    for (const std::string_view ending : endsInE ? std::vector<std::string_view>{"", "st", "n", "t"}
                                                 : std::vector<std::string_view>{"", "st", "est", "en", "t", "et"})
        add(concat(first, ending), base, Kind::Verb, weakLooking);
}

// The fields are infinitive, present, past, participle and, where there is a fifth, subjunctive.
// The constructor has checked their number, so only the fifth needs a test here.
void GermanIrregularForms::readVerb(const std::vector<std::string_view> &fields)
{
    const std::uint16_t infinitive = addWord(fields[0]);
    // A past in -te is a weak one, whose forms a prefix makes look like an
    // adjective's: bekannte, verbrannten.
    const std::vector<std::string_view> pasts = alternatives(fields[2]);
    // One past in -te is enough to mark all forms of the verb. Behind a prefix they then go to
    // prefixedWeakLooking, which germanBaseForms() tries last.
    const bool weakLooking = std::any_of(pasts.begin(), pasts.end(),
                                         [](std::string_view past) { return past.ends_with("te"); });
    for (const std::string_view present : alternatives(fields[1])) {
        // A trailing hyphen stands for three forms: "gib-" would give gib, gibst and gibt. Without
        // it the form is entered just as written, with no endings.
        if (present.ends_with('-')) {
            const std::string_view stem = present.substr(0, present.size() - 1);
            for (const std::string_view ending : {"", "st", "t"})
                add(concat(stem, ending), infinitive, Kind::Verb, weakLooking);
        } else {
            add(std::string(present), infinitive, Kind::Verb, weakLooking);
        }
    }
    for (const std::string_view past : pasts)
        addPersonalForms(past, infinitive, weakLooking);
    if (fields.size() == 5) {
        for (const std::string_view subjunctive : alternatives(fields[4]))
            addPersonalForms(subjunctive, infinitive, weakLooking);
    }
    for (const std::string_view participle : alternatives(fields[3])) {
        add(std::string(participle), infinitive, Kind::Participle, weakLooking);
        // The bare participle becomes a word too, so that an inflected one leads to it before the
        // infinitive: gesehenen gives gesehen, then sehen. These entries count as weak-looking for
        // strong verbs as well, since they carry adjective endings.
        const std::uint16_t bare = addWord(participle);
        for (const std::string_view ending : kAdjectiveEndings)
            add(concat(participle, ending), infinitive, Kind::Participle, true, bare);
    }
}

void GermanIrregularForms::readComparison(const std::vector<std::string_view> &fields)
{
    const std::uint16_t positive = addWord(fields[0]);
    // Both degrees are taken whole, without alternatives or "-". Each makes six entries: besser,
    // bessere, besseren, besserem, besserer, besseres.
    for (const std::string_view degree : {fields[1], fields[2]}) {
        add(std::string(degree), positive, Kind::Comparison);
        for (const std::string_view ending : kAdjectiveEndings)
            add(concat(degree, ending), positive, Kind::Comparison);
    }
}

void GermanIrregularForms::readPlural(const std::vector<std::string_view> &fields)
{
    const std::uint16_t singular = addWord(fields[0]);
    // No case endings are added here; the plural is matched only as the table has it.
    for (const std::string_view plural : alternatives(fields[1]))
        add(std::string(plural), singular, Kind::Plural);
}

std::pair<std::vector<GermanIrregularForms::Entry>::const_iterator,
          std::vector<GermanIrregularForms::Entry>::const_iterator>
GermanIrregularForms::entriesOf(std::string_view folded) const
{
    // Expects a key that is already folded. When no entry has the form, both iterators are equal
    // and the callers' loops do not run.
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), folded,
                                        [](const Entry &entry, std::string_view form) { return entry.form < form; });
    auto last = first;
    while (last != m_entries.end() && last->form == folded)
        ++last;
    return {first, last};
}

// A verb form behind a prefix: behind a separable one as the simple verb has
// it (angekommen, ankam), behind an inseparable one with its participle
// without ge- (verstanden, erfunden).
void GermanIrregularForms::addPrefixed(Matches &matches, std::string_view prefix, std::string_view form,
                                       bool inseparable) const
{
    // participleCut is the number of bytes to drop from the stored participle, 2 for its ge-. For
    // "verstandenen" the key is "gestandenen", whose participle gestanden is cut to standen: the
    // results are verstanden, then verstehen.
    const auto addEntries = [&](std::string_view key, Kind kind, std::size_t participleCut) {
        const auto [first, last] = entriesOf(key);
        for (auto entry = first; entry != last; ++entry) {
            // Verb forms and participles are asked for separately, as their keys may differ;
            // plurals and comparisons are not looked for behind a prefix.
            if (entry->kind != kind)
                continue;
            auto &group = entry->weakLooking ? matches.prefixedWeakLooking : matches.prefixed;
            if (entry->participle != noParticiple)
                group.push_back(concat(prefix, std::string_view(m_words[entry->participle]).substr(participleCut)));
            // The same infinitive can be added twice, as for "verstanden", which matches both
            // standen and gestanden. The FormList the groups are added to drops the repetition.
            group.push_back(concat(prefix, m_words[entry->base]));
        }
    };
    addEntries(form, Kind::Verb, 0);
    if (inseparable)
        addEntries(concat("ge", form), Kind::Participle, 2);
    else
        addEntries(form, Kind::Participle, 0);
}

GermanIrregularForms::Matches GermanIrregularForms::find(std::string_view word) const
{
    Matches matches;
    const std::string folded = letters::folded(word);
    const auto [first, last] = entriesOf(folded);
    for (auto entry = first; entry != last; ++entry) {
        // Comparisons share the group of the verb forms; only plurals are kept apart, because the
        // callers rank them differently after a capital.
        auto &group = entry->kind == Kind::Plural ? matches.plurals : matches.forms;
        if (entry->participle != noParticiple)
            group.push_back(m_words[entry->participle]);
        group.push_back(m_words[entry->base]);
    }
    // The prefix as typed, for the case of its first letter; what follows it
    // has two letters at least: no verb form has fewer.
    const std::string_view foldedWord(folded);
    // Every prefix that matches is tried, not just the first. The prefix is cut from the typed
    // word at the length it has in the folded one, so folding must not change the byte length of a
    // prefix.
    const auto tryPrefixes = [&](const auto &prefixes, bool inseparable) {
        for (const std::string_view prefix : prefixes) {
            if (foldedWord.starts_with(prefix) && letters::count(foldedWord.substr(prefix.size())) >= 2)
                addPrefixed(matches, word.substr(0, prefix.size()), foldedWord.substr(prefix.size()), inseparable);
        }
    };
    tryPrefixes(kSeparablePrefixes, false);
    tryPrefixes(kInseparablePrefixes, true);
    return matches;
}

} // namespace lumarko

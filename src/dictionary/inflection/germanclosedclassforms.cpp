/*
 * Turns a two-field text table, base forms on the left and their inflected forms on the right,
 * into a sorted lookup list. The constructor fills both vectors once, and each entry points to its
 * base by index. After that find() only reads them, by binary search over the sorted forms.
 */
#include <dictionary/inflection/germanclosedclassforms.h>

#include <dictionary/inflection/germanclosedclassdata.h>
#include <dictionary/inflection/letters.h>
#include <dictionary/inflection/tablelines.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace lumarko {

GermanClosedClassForms::GermanClosedClassForms(std::string_view table)
{
    forEachTableLine(table, "German closed-class table", [&](const std::vector<std::string_view> &fields,
                                                              const auto &fail) {
        if (fields.size() != 2)
            fail("wrong number of fields");
        std::vector<std::uint16_t> bases;
        for (const std::string_view base : splitFields(fields[0], ",")) {
            // An index has to fit into 16 bits, so the line that would bring in one base too many
            // is refused before the cast below could wrap around.
            if (m_bases.size() >= std::numeric_limits<std::uint16_t>::max())
                fail("too many base forms");
            m_bases.emplace_back(base);
            bases.push_back(static_cast<std::uint16_t>(m_bases.size() - 1));
        }
        for (const std::string_view form : splitFields(fields[1], ",")) {
            // find() looks up the folded word, so a form stored with a capital could not be
            // matched.
            if (letters::folded(form) != form)
                fail("a form not in small letters");
            // Each form is paired with each base of its line: two bases and three forms make six
            // entries.
            for (const std::uint16_t base : bases)
                m_entries.push_back({std::string(form), base});
        }
    });
    // Bases are numbered in the order of the lines, so a form's keep it.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return std::tie(a.form, a.base) < std::tie(b.form, b.base);
    });
}

const GermanClosedClassForms &GermanClosedClassForms::builtIn()
{
    static const GermanClosedClassForms table(kGermanClosedClassTable);
    return table;
}

std::vector<std::string> GermanClosedClassForms::find(std::string_view word) const
{
    const std::string folded = letters::folded(word);
    // The search relies on the constructor's sort by form; it lands on the first of the equal
    // forms, which then follow one another.
    auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), folded,
                                  [](const Entry &candidate, std::string_view form) { return candidate.form < form; });
    std::vector<std::string> bases;
    for (; entry != m_entries.end() && entry->form == folded; ++entry) {
        const std::string &base = m_bases[entry->base];
        // A base named on two lines has two numbers, so duplicates are told by their text.
        if (std::find(bases.begin(), bases.end(), base) == bases.end())
            bases.push_back(base);
    }
    return bases;
}

} // namespace lumarko

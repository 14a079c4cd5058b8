#include <dictionary/wordbuilding/headwordindex.h>

#include <dictionary/collation.h>
#include <dictionary/inflection/headword.h>
#include <dictionary/inflection/letters.h>
#include <dictionary/searchablelist.h>

#include <algorithm>

namespace lumarko {

HeadwordIndex::HeadwordIndex(const SearchableList &list)
{
    list.forEachLine([this](std::string_view line) {
        m_lines[letters::folded(headwordOf(line))].push_back(line);
    });
    // A list that answers in file order leaves lines of one headword in that
    // order; the list's own order puts them by their whole text.
    if (list.count() == 0)
        return;
    const Collation &collation = list.collation();
    for (auto &[headword, lines] : m_lines) {
        if (lines.size() > 1) {
            std::stable_sort(lines.begin(), lines.end(), [&collation](std::string_view a, std::string_view b) {
                return collation.compareUtf8(a, b) < 0;
            });
        }
    }
}

const std::vector<std::string_view> &HeadwordIndex::linesOf(std::string_view word) const
{
    static const std::vector<std::string_view> none;
    if (word.empty())
        return none;
    const auto found = m_lines.find(letters::folded(word));
    return found != m_lines.end() ? found->second : none;
}

} // namespace lumarko

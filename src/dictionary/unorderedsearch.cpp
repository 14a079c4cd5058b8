#include <dictionary/unorderedsearch.h>

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/ordering/bisection.h>
#include <dictionary/ordering/lineorder.h>
#include <dictionary/textcodec.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace lumarko {

namespace {

// Keeps in kept, in order, the limit smallest of the lines offered so far;
// false when line is not among them.
template<typename Less>
bool keepSmallest(std::vector<std::uint32_t> &kept, std::uint32_t line, std::size_t limit, Less less)
{
    if (kept.size() == limit && !less(line, kept.back()))
        return false;
    kept.insert(std::upper_bound(kept.begin(), kept.end(), line, less), line);
    if (kept.size() > limit)
        kept.pop_back();
    return true;
}

} // namespace

std::int32_t replayBisection(std::int32_t count, std::int32_t less, std::int32_t equal, bool &found)
{
    // Each comparison read off the counts: the ordered list holds the lines
    // before the key, then the equal ones.
    return bisect(
            count, [less, equal](std::int32_t i) { return i < less ? 1 : i < less + equal ? 0 : -1; }, found);
}

UnorderedSearch::UnorderedSearch(std::shared_ptr<const Collation> collation, TextBuffer text)
    : m_collation(std::move(collation))
    , m_text(std::move(text))
    , m_lines(splitLines(m_text))
    , m_count(static_cast<std::int32_t>(m_lines.size()))
    , m_textIsStrict(isStrictUtf8(m_text))
{}

UnorderedSearch UnorderedSearch::fromFile(const std::filesystem::path &path,
                                          std::shared_ptr<const Collation> collation)
{
    return UnorderedSearch(std::move(collation), decodeDictionaryText(readWholeFile(path)));
}

UnorderedSearch UnorderedSearch::fromText(std::string_view text, std::shared_ptr<const Collation> collation)
{
    return UnorderedSearch(std::move(collation), TextBuffer(text));
}

void UnorderedSearch::forEachLine(const std::function<void(std::string_view line)> &visit) const
{
    for (std::uint32_t line = 0; line < m_lines.size(); ++line)
        visit(text(line));
}

bool UnorderedSearch::lineLess(std::uint32_t a, std::uint32_t b) const
{
    return linePrecedes(m_textIsStrict ? m_collation->compareStrictUtf8(text(a), text(b))
                                       : m_collation->compareUtf8(text(a), text(b)),
                        a, b);
}

int UnorderedSearch::compareKey(const Key &key, std::uint32_t line) const
{
    return key.isStrict && m_textIsStrict ? m_collation->compareStrictUtf8(key.text, text(line))
                                          : m_collation->compareUtf8(key.text, text(line));
}

void UnorderedSearch::passFor(const Key &key) const
{
    const auto less = [this](std::uint32_t a, std::uint32_t b) { return lineLess(a, b); };
    std::int32_t before = 0;
    std::vector<std::uint32_t> equal;
    std::vector<std::uint32_t> after;
    // Lines come in runs, a file being often ordered, at least by its
    // beginnings: after a line that follows all that is kept, the next line
    // is first compared with the last line kept, which alone tells that it
    // orders after the key too.
    bool afterAllKept = false;
    for (std::uint32_t line = 0; line < static_cast<std::uint32_t>(m_count); ++line) {
        if (afterAllKept && after.size() == stretchGrowth && !lineLess(line, after.back()))
            continue;
        const int c = compareKey(key, line);
        if (c > 0)
            ++before;
        else if (c == 0)
            equal.push_back(line);
        afterAllKept = c < 0 && !keepSmallest(after, line, stretchGrowth, less);
    }
    m_hasStretch = true;
    m_stretchKey.assign(key.text);
    m_stretchKeyIsStrict = key.isStrict;
    m_start = before;
    m_stretch = std::move(equal);
    m_stretch.insert(m_stretch.end(), after.begin(), after.end());
}

void UnorderedSearch::extendStretch() const
{
    const auto less = [this](std::uint32_t a, std::uint32_t b) { return lineLess(a, b); };
    const std::uint32_t last = m_stretch.back();
    std::vector<std::uint32_t> after;
    for (std::uint32_t line = 0; line < static_cast<std::uint32_t>(m_count); ++line) {
        if (lineLess(last, line))
            keepSmallest(after, line, stretchGrowth, less);
    }
    m_stretch.insert(m_stretch.end(), after.begin(), after.end());
}

bool UnorderedSearch::stretchReachesEnd() const
{
    return m_start + static_cast<std::int32_t>(m_stretch.size()) == m_count;
}

// The stretch answers for key when every line before it orders before key and
// it holds a line after key, or the list's end: then the lines before key and
// those equal to it are counted without another pass.
bool UnorderedSearch::stretchAnswers(const Key &key) const
{
    if (!m_hasStretch)
        return false;
    if (m_start > 0) {
        const int c = key.isStrict && m_stretchKeyIsStrict ? m_collation->compareStrictUtf8(key.text, m_stretchKey)
                                                          : m_collation->compareUtf8(key.text, m_stretchKey);
        if (c < 0)
            return false;
    }
    for (;;) {
        if (stretchReachesEnd())
            return true;
        const int c = compareKey(key, m_stretch.back());
        if (c != 0)
            return c < 0;
        // Equal to the stretch's last line: lines equal to it may follow.
        extendStretch();
    }
}

bool UnorderedSearch::find(std::string_view keyText, std::int32_t &index) const
{
    const Key key{keyText, isStrictUtf8(keyText)};
    if (!stretchAnswers(key))
        passFor(key);
    std::int32_t before = m_start;
    std::int32_t equal = 0;
    for (const std::uint32_t line : m_stretch) {
        const int c = compareKey(key, line);
        if (c < 0)
            break;
        ++(c > 0 ? before : equal);
    }
    bool found = false;
    index = replayBisection(m_count, before, equal, found);
    return found;
}

std::optional<std::uint32_t> UnorderedSearch::lineNumberAt(std::int32_t index) const
{
    if (m_hasStretch) {
        const auto size = static_cast<std::int32_t>(m_stretch.size());
        if (index >= m_start && index < m_start + size)
            return m_stretch[static_cast<std::size_t>(index - m_start)];
        // Reading on past the stretch, as the search for a headword does.
        if (index == m_start + size && size > 0) {
            extendStretch();
            return m_stretch[static_cast<std::size_t>(index - m_start)];
        }
    }
    if (index == 0) {
        if (!m_first)
            m_first = extremeLine([this](std::uint32_t a, std::uint32_t b) { return lineLess(a, b); });
        return m_first;
    }
    if (index == m_count - 1) {
        if (!m_last)
            m_last = extremeLine([this](std::uint32_t a, std::uint32_t b) { return lineLess(b, a); });
        return m_last;
    }
    return std::nullopt;
}

std::string_view UnorderedSearch::lineAt(std::int32_t index) const
{
    if (index < 0 || index >= m_count)
        throw DictionaryError("List index (" + std::to_string(index) + ") out of bounds");
    const std::optional<std::uint32_t> line = lineNumberAt(index);
    if (!line)
        throw std::logic_error("UnorderedSearch::lineAt() of a line no search has passed near");
    return text(*line);
}

// The line that orders before all others by before().
template<typename Before>
std::uint32_t UnorderedSearch::extremeLine(Before before) const
{
    std::uint32_t found = 0;
    for (std::uint32_t line = 1; line < static_cast<std::uint32_t>(m_count); ++line) {
        if (before(line, found))
            found = line;
    }
    return found;
}

} // namespace lumarko

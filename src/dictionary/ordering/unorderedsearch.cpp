#include <dictionary/ordering/unorderedsearch.h>

#include <dictionary/collation.h>
#include <dictionary/ordering/bisection.h>
#include <dictionary/ordering/parallelwork.h>
#include <dictionary/textcodec.h>

#include <algorithm>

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

UnorderedSearch::UnorderedSearch(const Collation &collation, std::string_view text, const LineSpans &lines)
    : m_collation(collation)
    , m_text(text)
    , m_lines(lines)
    , m_count(static_cast<std::int32_t>(lines.size()))
    , m_textIsStrict(isStrictText(text, lines))
{}

// isStrictUtf8() on all lines, the text cut into a part per core at line
// breaks, which never fall inside a character.
bool UnorderedSearch::isStrictText(std::string_view text, const LineSpans &lines)
{
    const std::size_t count = lines.size();
    const unsigned parts = workerCount(count);
    std::vector<char> strict(parts, 1);
    forEachPart(count, parts, [&](unsigned part, std::size_t begin, std::size_t end) {
        if (begin < end) {
            const std::size_t from = lines[begin].begin;
            const std::size_t to = std::size_t{lines[end - 1].begin} + lines[end - 1].length;
            strict[part] = isStrictUtf8(text.substr(from, to - from));
        }
    });
    return std::all_of(strict.begin(), strict.end(), [](char partIsStrict) { return partIsStrict != 0; });
}

// The ordered list's order: by collation, equal lines by their place in the file.
bool UnorderedSearch::lineLess(std::uint32_t a, std::uint32_t b) const
{
    const int c = m_textIsStrict ? m_collation.compareStrictUtf8(text(a), text(b))
                                 : m_collation.compareUtf8(text(a), text(b));
    return c != 0 ? c < 0 : a < b;
}

int UnorderedSearch::compareKey(const Key &key, std::uint32_t line) const
{
    return key.isStrict && m_textIsStrict ? m_collation.compareStrictUtf8(key.text, text(line))
                                          : m_collation.compareUtf8(key.text, text(line));
}

void UnorderedSearch::passFor(const Key &key)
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
        if (afterAllKept && after.size() == windowGrowth && !lineLess(line, after.back()))
            continue;
        const int c = compareKey(key, line);
        if (c > 0)
            ++before;
        else if (c == 0)
            equal.push_back(line);
        afterAllKept = c < 0 && !keepSmallest(after, line, windowGrowth, less);
    }
    m_hasWindow = true;
    m_windowKey.assign(key.text);
    m_windowKeyIsStrict = key.isStrict;
    m_start = before;
    m_window = std::move(equal);
    m_window.insert(m_window.end(), after.begin(), after.end());
}

void UnorderedSearch::extendWindow()
{
    const auto less = [this](std::uint32_t a, std::uint32_t b) { return lineLess(a, b); };
    const std::uint32_t last = m_window.back();
    std::vector<std::uint32_t> after;
    for (std::uint32_t line = 0; line < static_cast<std::uint32_t>(m_count); ++line) {
        if (lineLess(last, line))
            keepSmallest(after, line, windowGrowth, less);
    }
    m_window.insert(m_window.end(), after.begin(), after.end());
}

bool UnorderedSearch::windowReachesEnd() const
{
    return m_start + static_cast<std::int32_t>(m_window.size()) == m_count;
}

// The window answers for key when every line before it orders before key and
// it holds a line after key, or the list's end: then the lines before key and
// those equal to it are counted without another pass.
bool UnorderedSearch::windowAnswers(const Key &key)
{
    if (!m_hasWindow)
        return false;
    if (m_start > 0) {
        const int c = key.isStrict && m_windowKeyIsStrict ? m_collation.compareStrictUtf8(key.text, m_windowKey)
                                                          : m_collation.compareUtf8(key.text, m_windowKey);
        if (c < 0)
            return false;
    }
    for (;;) {
        if (windowReachesEnd())
            return true;
        const int c = compareKey(key, m_window.back());
        if (c != 0)
            return c < 0;
        // Equal to the window's last line: lines equal to it may follow.
        extendWindow();
    }
}

bool UnorderedSearch::find(std::string_view keyText, std::int32_t &index)
{
    const Key key{keyText, isStrictUtf8(keyText)};
    if (!windowAnswers(key))
        passFor(key);
    std::int32_t before = m_start;
    std::int32_t equal = 0;
    for (const std::uint32_t line : m_window) {
        const int c = compareKey(key, line);
        if (c < 0)
            break;
        ++(c > 0 ? before : equal);
    }
    bool found = false;
    index = replayBisection(m_count, before, equal, found);
    return found;
}

std::optional<std::uint32_t> UnorderedSearch::lineAt(std::int32_t index)
{
    if (index < 0 || index >= m_count)
        return std::nullopt;
    if (m_hasWindow) {
        const auto size = static_cast<std::int32_t>(m_window.size());
        if (index >= m_start && index < m_start + size)
            return m_window[static_cast<std::size_t>(index - m_start)];
        // Reading on past the window, as the search for a headword does.
        if (index == m_start + size && size > 0) {
            extendWindow();
            return m_window[static_cast<std::size_t>(index - m_start)];
        }
    }
    if (index == 0)
        return firstLine();
    if (index == m_count - 1)
        return lastLine();
    return std::nullopt;
}

std::uint32_t UnorderedSearch::firstLine()
{
    if (!m_first)
        m_first = extremeLine([this](std::uint32_t a, std::uint32_t b) { return lineLess(a, b); });
    return *m_first;
}

std::uint32_t UnorderedSearch::lastLine()
{
    if (!m_last)
        m_last = extremeLine([this](std::uint32_t a, std::uint32_t b) { return lineLess(b, a); });
    return *m_last;
}

// The line that orders before all others by before(), each part of the list
// on a core of its own: the first line is what a window waits for.
template<typename Before>
std::uint32_t UnorderedSearch::extremeLine(Before before) const
{
    const unsigned parts = workerCount(static_cast<std::size_t>(m_count));
    std::vector<std::uint32_t> best(parts);
    forEachPart(static_cast<std::size_t>(m_count), parts, [&](unsigned part, std::size_t begin, std::size_t end) {
        auto found = static_cast<std::uint32_t>(begin);
        for (auto line = found + 1; line < end; ++line) {
            if (before(line, found))
                found = line;
        }
        best[part] = found;
    });
    std::uint32_t found = best[0];
    for (unsigned part = 1; part < parts; ++part) {
        if (before(best[part], found))
            found = best[part];
    }
    return found;
}

} // namespace lumarko

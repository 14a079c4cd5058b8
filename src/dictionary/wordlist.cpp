#include <dictionary/wordlist.h>

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/ordering/primarycodeordering.h>
#include <dictionary/ordering/primarycoder.h>
#include <dictionary/ordering/searchkey.h>
#include <dictionary/ordering/sortkeyordering.h>

#include <cstdio>
#include <cstdlib>

namespace lumarko {

WordList::WordList() : WordList(Collation::forUserLocale()) {}

WordList::WordList(std::shared_ptr<const Collation> collation) : m_collation(std::move(collation))
{}

WordList::~WordList() = default;
WordList::WordList(WordList &&) noexcept = default;
WordList &WordList::operator=(WordList &&) noexcept = default;

void WordList::load(const std::filesystem::path &path)
{
    replaceText(decodeDictionaryText(readWholeFile(path)));
}

void WordList::loadText(std::string_view text)
{
    replaceText(TextBuffer(text));
}

void WordList::replaceText(TextBuffer text)
{
    // Split before anything changes: a failure leaves the list as it was.
    LineSpans lines = splitLines(text);
    m_text = std::move(text);
    m_lines = std::move(lines);
    m_heads.clear();
    m_sorted = false;
}

void WordList::sort()
{
    // Text the collation's primary coder covers is ordered by its codes, the
    // collator deciding only ties; the rest, and text too large, by sort keys.
    const PrimaryCoder *coder = m_collation->primaryCoder();
    m_headsAreCodes = coder != nullptr && sortByPrimaryCodes(*coder, *m_collation, m_text, m_lines, m_heads);
    if (!m_headsAreCodes)
        sortBySortKeys(*m_collation, m_text, m_lines, m_heads);
    m_sorted = true;
}

std::int32_t WordList::count() const
{
    return static_cast<std::int32_t>(m_lines.size());
}

std::string_view WordList::lineAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_lines.size())
        throw DictionaryError("List index (" + std::to_string(index) + ") out of bounds");
    return lineText(m_text, m_lines[static_cast<std::size_t>(index)]);
}

bool WordList::find(std::string_view key, std::int32_t &index) const
{
    if (!m_sorted) {
        // A caller's fault, never the user's: no message could help them.
        std::fputs("WordList::find() on a list that sort() has not ordered\n", stderr);
        std::abort();
    }
    index = 0;
    if (m_lines.empty())
        return false;

    SearchKey searchKey(key, *m_collation, m_headsAreCodes ? m_collation->primaryCoder() : nullptr);
    std::int32_t low = 0;
    std::int32_t high = count() - 1;
    bool found = false;
    while (low <= high) {
        const std::int32_t i = low + (high - low) / 2;
        const auto line = static_cast<std::size_t>(i);
        const int c = searchKey.compareWith(lineText(m_text, m_lines[line]), m_heads[line]);
        if (c > 0) {
            low = i + 1;
        } else {
            high = i - 1;
            if (c == 0) {
                found = true;
                low = i;
            }
        }
    }
    index = low;
    return found;
}

int WordList::compare(std::string_view a, std::string_view b) const
{
    return m_collation->compareUtf8(a, b);
}

} // namespace lumarko

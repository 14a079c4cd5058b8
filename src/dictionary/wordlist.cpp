#include <dictionary/wordlist.h>

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/ordering/bisection.h>
#include <dictionary/ordering/primarycodeordering.h>
#include <dictionary/ordering/primarycoder.h>
#include <dictionary/ordering/searchkey.h>
#include <dictionary/ordering/sortkeyordering.h>
#include <dictionary/ordering/unorderedsearch.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace lumarko {

namespace {

// Text the collation's primary coder covers is ordered by its codes, the
// collator deciding only ties; the rest, and text too large, by sort keys.
// True when the heads are primary-code chunks.
bool orderLines(const Collation &collation, std::string_view text, LineSpans &lines, LineHeads &heads)
{
    const PrimaryCoder *coder = collation.primaryCoder();
    if (coder != nullptr && sortByPrimaryCodes(*coder, collation, text, lines, heads))
        return true;
    sortBySortKeys(collation, text, lines, heads);
    return false;
}

bool findOrdered(const Collation &collation, std::string_view text, const LineSpans &lines, const LineHeads &heads,
                 bool headsAreCodes, std::string_view key, std::int32_t &index)
{
    index = 0;
    if (lines.empty())
        return false;
    SearchKey searchKey(key, collation, headsAreCodes ? collation.primaryCoder() : nullptr);
    bool found = false;
    index = bisect(
            static_cast<std::int32_t>(lines.size()),
            [&](std::int32_t i) {
                const auto line = static_cast<std::size_t>(i);
                return searchKey.compareWith(lineText(text, lines[line]), heads[line]);
            },
            found);
    return found;
}

} // namespace

// A list whose order is still to come: its text and lines as read, never
// changed again, which searches and the ordering read meanwhile, and the order
// once somebody has made it.
struct WordList::Sorting::Deferred
{
    Deferred(std::shared_ptr<const Collation> collation_, TextBuffer text_, LineSpans lines_)
        : collation(std::move(collation_))
        , text(std::move(text_))
        , fileOrder(std::move(lines_))
        , lineCount(static_cast<std::int32_t>(fileOrder.size()))
    {}

    std::int32_t count() const { return lineCount; }

    // Made once, by whoever needs it first; the others wait. After a failure
    // the next caller tries again.
    void order()
    {
        if (isOrdered.load(std::memory_order_acquire))
            return;
        std::call_once(ordering, [this] {
            // Without a search nothing else reads the lines in file order: the
            // ordering takes them over (their spans are tens of megabytes in
            // a large list) and gives them back should it fail.
            LineSpans lines = search ? fileOrder : std::move(fileOrder);
            LineHeads lineHeads;
            try {
                headsAreCodes = orderLines(*collation, text, lines, lineHeads);
            } catch (...) {
                if (!search)
                    fileOrder = std::move(lines);
                throw;
            }
            ordered = std::move(lines);
            heads = std::move(lineHeads);
            isOrdered.store(true, std::memory_order_release);
            // Nothing reads the lines in file order once the order is there;
            // a search still running ends first.
            const std::lock_guard lock(searchMutex);
            LineSpans().swap(fileOrder);
        });
    }

    std::string_view lineAt(std::int32_t index)
    {
        if (!isOrdered.load(std::memory_order_acquire)) {
            if (index == 0 && first)
                return lineText(text, *first);
            if (search) {
                // Under the lock the lines in file order stay while it is read.
                const std::lock_guard lock(searchMutex);
                if (!isOrdered.load(std::memory_order_acquire)) {
                    if (const auto line = search->lineAt(index))
                        return lineText(text, fileOrder[*line]);
                }
            }
            order();
        }
        return lineText(text, ordered[static_cast<std::size_t>(index)]);
    }

    bool find(std::string_view key, std::int32_t &index)
    {
        if (!isOrdered.load(std::memory_order_acquire)) {
            if (search) {
                const std::lock_guard lock(searchMutex);
                if (!isOrdered.load(std::memory_order_acquire))
                    return search->find(key, index);
            }
            order();
        }
        return findOrdered(*collation, text, ordered, heads, headsAreCodes, key, index);
    }

    const std::shared_ptr<const Collation> collation;
    const TextBuffer text;
    LineSpans fileOrder; // until the order is there
    const std::int32_t lineCount;

    std::once_flag ordering;
    std::atomic<bool> isOrdered{false};
    LineSpans ordered;
    LineHeads heads;
    bool headsAreCodes = false;

    // Searching without the order (searchWithoutSorting).
    std::mutex searchMutex;
    std::optional<UnorderedSearch> search;
    // The first line in order (sortLater).
    std::optional<LineSpan> first;
};

WordList::Sorting::Sorting(std::shared_ptr<Deferred> deferred) : m_deferred(std::move(deferred)) {}
WordList::Sorting::Sorting(Sorting &&) noexcept = default;
WordList::Sorting &WordList::Sorting::operator=(Sorting &&) noexcept = default;
WordList::Sorting::~Sorting() = default;

void WordList::Sorting::run() noexcept
{
    if (m_deferred == nullptr)
        return;
    try {
        m_deferred->order();
    } catch (...) {
        // Not ordered: whatever needs the order orders again and reports.
    }
}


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
    m_deferred.reset();
}

void WordList::sort()
{
    if (m_deferred) {
        // Made by whoever ordered it; this list then keeps a copy of its own.
        m_deferred->order();
        m_text = m_deferred->text;
        m_lines = m_deferred->ordered;
        m_heads = m_deferred->heads;
        m_headsAreCodes = m_deferred->headsAreCodes;
        m_deferred.reset();
        m_sorted = true;
        return;
    }
    if (m_sorted)
        return;
    m_headsAreCodes = orderLines(*m_collation, m_text, m_lines, m_heads);
    m_sorted = true;
}

std::shared_ptr<WordList::Sorting::Deferred> WordList::defer()
{
    if (!m_deferred && !m_sorted) {
        m_deferred = std::make_shared<Sorting::Deferred>(m_collation, std::move(m_text), std::move(m_lines));
        m_text = TextBuffer();
        m_lines = LineSpans();
        m_heads = LineHeads();
        m_sorted = true;
    }
    return m_deferred;
}

WordList::Sorting WordList::sortLater()
{
    const auto deferred = defer();
    if (deferred && !deferred->first && deferred->count() > 0) {
        UnorderedSearch firstSearch(*m_collation, deferred->text, deferred->fileOrder);
        if (const auto line = firstSearch.lineAt(0))
            deferred->first = deferred->fileOrder[*line];
    }
    return Sorting(deferred);
}

void WordList::searchWithoutSorting()
{
    // A list ordered, or being ordered, stays as it is.
    if (m_sorted)
        return;
    defer()->search.emplace(*m_collation, m_deferred->text, m_deferred->fileOrder);
}

std::int32_t WordList::count() const
{
    return m_deferred ? m_deferred->count() : static_cast<std::int32_t>(m_lines.size());
}

std::string_view WordList::lineAt(std::int32_t index) const
{
    if (index < 0 || index >= count())
        throw DictionaryError("List index (" + std::to_string(index) + ") out of bounds");
    if (m_deferred)
        return m_deferred->lineAt(index);
    return lineText(m_text, m_lines[static_cast<std::size_t>(index)]);
}

bool WordList::find(std::string_view key, std::int32_t &index) const
{
    if (!m_sorted) {
        // A caller's fault, never the user's: no message could help them.
        std::fputs("WordList::find() on a list that sort() has not ordered\n", stderr);
        std::abort();
    }
    if (m_deferred)
        return m_deferred->find(key, index);
    return findOrdered(*m_collation, m_text, m_lines, m_heads, m_headsAreCodes, key, index);
}

int WordList::compare(std::string_view a, std::string_view b) const
{
    return m_collation->compareUtf8(a, b);
}

} // namespace lumarko

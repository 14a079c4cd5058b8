#include <dictionary/wordlist.h>

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/primarycoder.h>
#include <dictionary/textcodec.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <thread>

namespace lumarko {

namespace {

// Below this many lines the threads cost more than they save.
constexpr std::size_t kParallelThreshold = 20000;

std::uint64_t keyHead(std::string_view key)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head <<= 8;
        if (i < key.size())
            head |= static_cast<unsigned char>(key[i]);
    }
    return head;
}

unsigned workerCount(std::size_t items)
{
    if (items < kParallelThreshold)
        return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// Runs body(part, begin, end) over parts of [0, items) on worker threads and
// rethrows the first failure.
template<typename Body>
void forEachPart(std::size_t items, unsigned parts, Body body)
{
    if (parts <= 1) {
        body(0u, std::size_t{0}, items);
        return;
    }
    std::vector<std::exception_ptr> failures(parts);
    std::vector<std::thread> threads;
    threads.reserve(parts);
    for (unsigned part = 0; part < parts; ++part) {
        const std::size_t begin = items * part / parts;
        const std::size_t end = items * (part + 1) / parts;
        threads.emplace_back([&, part, begin, end] {
            try {
                body(part, begin, end);
            } catch (...) {
                failures[part] = std::current_exception();
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    for (auto &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

// The sort keys of all lines in one buffer.
struct SortKeys
{
    std::string bytes;
    std::vector<std::size_t> start; // line i's key is [start[i], start[i + 1])

    std::string_view at(std::size_t line) const
    {
        return std::string_view(bytes).substr(start[line], start[line + 1] - start[line]);
    }
};

struct Row
{
    std::uint64_t head;
    std::uint32_t line;
};

// Each worker sorts a slice, then neighbouring slices are merged.
template<typename Items, typename Less>
void parallelSort(Items &items, unsigned parts, Less less)
{
    const std::size_t count = items.size();
    const auto at = [&items](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
    std::vector<std::size_t> bounds;
    for (unsigned part = 0; part <= parts; ++part)
        bounds.push_back(count * part / parts);
    forEachPart(count, parts, [&](unsigned part, std::size_t, std::size_t) {
        std::sort(at(bounds[part]), at(bounds[part + 1]), less);
    });
    while (bounds.size() > 2) {
        const std::size_t pairs = (bounds.size() - 1) / 2;
        forEachPart(pairs, static_cast<unsigned>(pairs), [&](unsigned pair, std::size_t, std::size_t) {
            std::inplace_merge(at(bounds[2 * pair]), at(bounds[2 * pair + 1]), at(bounds[2 * pair + 2]), less);
        });
        std::vector<std::size_t> merged{0};
        for (std::size_t b = 2; b < bounds.size(); b += 2)
            merged.push_back(bounds[b]);
        if ((bounds.size() - 1) % 2 != 0)
            merged.push_back(bounds.back());
        bounds = std::move(merged);
    }
}

} // namespace

WordList::WordList() : WordList(Collation::forUserLocale()) {}

WordList::WordList(std::shared_ptr<const Collation> collation) : collation_(std::move(collation))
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
    text_ = std::move(text);
    lines_ = std::move(lines);
    keyHeads_.clear();
    ordered_ = false;
    sorted_ = false;
}

std::string_view WordList::lineText(std::size_t i) const
{
    return std::string_view(text_).substr(lines_[i].begin, lines_[i].length);
}

void WordList::sort()
{
    const PrimaryCoder *coder = collation_->primaryCoder();
    if (coder == nullptr || text_.size() > PrimaryCoder::MaxTextBytes || !sortByPrimaryCodes(*coder))
        sortBySortKeys();
    ordered_ = true;
}

std::vector<std::uint32_t> WordList::orderBySortKeys(std::vector<std::uint32_t> lines, Heads &heads) const
{
    const std::size_t count = lines.size();
    const unsigned parts = workerCount(count);

    // One key per line, computed on all cores; the sort then compares keys,
    // mostly just their first eight bytes as one integer.
    std::vector<std::string> partBytes(parts);
    std::vector<std::size_t> keyStart(count + 1);
    std::vector<Row> rows(count);
    forEachPart(count, parts, [&](unsigned part, std::size_t begin, std::size_t end) {
        const auto own = collation_->clone();
        std::u16string utf16;
        std::string &bytes = partBytes[part];
        bytes.reserve((end - begin) * 32);
        for (std::size_t i = begin; i < end; ++i) {
            decodeUtf8Lenient(lineText(lines[i]), utf16);
            const std::size_t at = bytes.size();
            own->appendSortKey(utf16, bytes);
            keyStart[i] = at;
            rows[i] = {keyHead(std::string_view(bytes).substr(at)), static_cast<std::uint32_t>(i)};
        }
    });
    SortKeys keys;
    {
        std::size_t total = 0;
        for (const auto &bytes : partBytes)
            total += bytes.size();
        keys.bytes.reserve(total);
    }
    for (unsigned part = 0; part < parts; ++part) {
        const std::size_t base = keys.bytes.size();
        for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
            keyStart[i] += base;
        keys.bytes += partBytes[part];
        std::string().swap(partBytes[part]);
    }
    keyStart[count] = keys.bytes.size();
    keys.start = std::move(keyStart);

    parallelSort(rows, parts, [&keys](const Row &a, const Row &b) {
        if (a.head != b.head)
            return a.head < b.head;
        return keys.at(a.line) < keys.at(b.line);
    });

    std::vector<std::uint32_t> ordered(count);
    heads.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        ordered[i] = lines[rows[i].line];
        heads[i] = rows[i].head;
    }
    return ordered;
}

void WordList::sortBySortKeys()
{
    std::vector<std::uint32_t> all(lines_.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint32_t>(i);
    const auto order = orderBySortKeys(std::move(all), keyHeads_);
    applyOrder(order);
    headsAreCodes_ = false;
}

bool WordList::sortByPrimaryCodes(const PrimaryCoder &coder)
{
    const std::size_t count = lines_.size();
    const unsigned parts = workerCount(count);

    // Two chunks per line up front: most lines differ within them, so one
    // sort settles most of the order.
    CodedRows rows(count);
    forEachPart(count, parts, [&](unsigned, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::string_view line = lineText(i);
            std::uint32_t resume = 0;
            const std::uint64_t head = coder.nextChunk(line, resume);
            std::uint64_t second = 0;
            if (head != PrimaryCoder::NotCodable && !coder.endsText(head))
                second = coder.nextChunk(line, resume);
            rows[i] = {head, second, static_cast<std::uint32_t>(i), resume};
        }
    });

    // Lines the coder cannot start on are ordered by full sort keys and merged
    // in afterwards; when there are many, keys for everything are cheaper.
    const auto firstUncoded = std::partition(rows.begin(), rows.end(), [](const CodedRow &row) {
        return row.head != PrimaryCoder::NotCodable;
    });
    std::vector<std::uint32_t> uncoded;
    for (auto it = firstUncoded; it != rows.end(); ++it)
        uncoded.push_back(it->line);
    if (uncoded.size() > count / 8 + 16)
        return false;
    rows.erase(firstUncoded, rows.end());

    sortByHeadAndChunk(rows);

    // Lines with equal heads are independent of all others: split them between
    // the workers without cutting such a group.
    const unsigned groupParts = workerCount(rows.size());
    std::vector<std::size_t> bounds{0};
    for (unsigned part = 1; part < groupParts; ++part) {
        std::size_t at = std::max(bounds.back(), rows.size() * part / groupParts);
        while (at > 0 && at < rows.size() && rows[at].head == rows[at - 1].head)
            ++at;
        bounds.push_back(at);
    }
    bounds.push_back(rows.size());
    forEachPart(groupParts, groupParts, [&](unsigned part, std::size_t, std::size_t) {
        refineRuns(coder, rows, bounds[part], bounds[part + 1]);
    });

    Heads uncodedHeads;
    const auto uncodedOrder = orderBySortKeys(std::move(uncoded), uncodedHeads);

    // Merge: each uncoded line goes before the first coded line that does not
    // order before it. Both sequences are ordered, so the search moves forward.
    // The heads stay valid: the refinement reorders only lines of equal heads.
    LineSpans ordered;
    if (uncodedOrder.empty()) {
        // Nothing to merge in: both arrays are filled by all workers at once.
        ordered.resize(count);
        keyHeads_.resize(count);
        forEachPart(count, workerCount(count), [&](unsigned, std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                ordered[i] = lines_[rows[i].line];
                keyHeads_[i] = rows[i].head;
            }
        });
        lines_ = std::move(ordered);
        headsAreCodes_ = true;
        return true;
    }
    ordered.reserve(count);
    keyHeads_.clear();
    keyHeads_.reserve(count);
    std::size_t next = 0;
    for (const std::uint32_t line : uncodedOrder) {
        const auto at = std::partition_point(rows.begin() + static_cast<std::ptrdiff_t>(next), rows.end(),
                                             [&](const CodedRow &row) {
                                                 return compare(lineText(row.line), lineText(line)) < 0;
                                             });
        const auto upTo = static_cast<std::size_t>(at - rows.begin());
        for (; next < upTo; ++next) {
            ordered.push_back(lines_[rows[next].line]);
            keyHeads_.push_back(rows[next].head);
        }
        ordered.push_back(lines_[line]);
        keyHeads_.push_back(PrimaryCoder::NotCodable);
    }
    for (; next < rows.size(); ++next) {
        ordered.push_back(lines_[rows[next].line]);
        keyHeads_.push_back(rows[next].head);
    }
    lines_ = std::move(ordered);
    headsAreCodes_ = true;
    return true;
}

void WordList::sortByHeadAndChunk(CodedRows &rows)
{
    // One pass distributes the rows into buckets by the top 16 bits of their
    // heads; the buckets are then small and sorted on their own, in parallel.
    constexpr unsigned kShift = 48;
    constexpr std::size_t kBuckets = std::size_t{1} << (64 - kShift);
    const auto less = [](const CodedRow &a, const CodedRow &b) {
        return a.head != b.head ? a.head < b.head : a.chunk < b.chunk;
    };
    if (rows.size() < kParallelThreshold) {
        std::sort(rows.begin(), rows.end(), less);
        return;
    }
    std::vector<std::size_t> start(kBuckets + 1, 0);
    for (const CodedRow &row : rows)
        ++start[(row.head >> kShift) + 1];
    for (std::size_t b = 0; b < kBuckets; ++b)
        start[b + 1] += start[b];
    // In place, so that the rows exist only once: each misplaced row is swapped
    // into its bucket until the row that belongs here arrives.
    {
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t b = 0; b < kBuckets; ++b) {
            while (fill[b] < start[b + 1]) {
                CodedRow row = rows[fill[b]];
                std::size_t home = row.head >> kShift;
                while (home != b) {
                    std::swap(row, rows[fill[home]++]);
                    home = row.head >> kShift;
                }
                rows[fill[b]++] = row;
            }
        }
    }
    const unsigned parts = workerCount(rows.size());
    std::vector<std::size_t> firstBucket{0};
    for (unsigned part = 1; part < parts; ++part) {
        const std::size_t wanted = rows.size() * part / parts;
        firstBucket.push_back(static_cast<std::size_t>(
            std::upper_bound(start.begin(), start.end(), wanted) - start.begin() - 1));
    }
    firstBucket.push_back(kBuckets);
    forEachPart(parts, parts, [&](unsigned part, std::size_t, std::size_t) {
        for (std::size_t b = firstBucket[part]; b < firstBucket[part + 1]; ++b) {
            if (start[b + 1] - start[b] > 1)
                std::sort(rows.begin() + static_cast<std::ptrdiff_t>(start[b]),
                          rows.begin() + static_cast<std::ptrdiff_t>(start[b + 1]), less);
        }
    });
}

void WordList::refineRuns(const PrimaryCoder &coder, CodedRows &rows, std::size_t begin,
                          std::size_t end) const
{
    const auto byCollation = [this](const CodedRow &a, const CodedRow &b) {
        return compare(lineText(a.line), lineText(b.line)) < 0;
    };
    const auto byChunk = [](const CodedRow &a, const CodedRow &b) { return a.chunk < b.chunk; };
    const auto at = [&rows](std::size_t i) { return rows.begin() + static_cast<std::ptrdiff_t>(i); };

    // Runs still to decide; each holds lines whose codes agree so far.
    std::vector<std::pair<std::size_t, std::size_t>> pending;
    const auto pushRuns = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to;) {
            std::size_t j = i + 1;
            while (j < to && rows[j].chunk == rows[i].chunk)
                ++j;
            if (j - i > 1)
                pending.emplace_back(i, j);
            i = j;
        }
    };
    for (std::size_t group = begin; group < end;) {
        std::size_t groupEnd = group + 1;
        while (groupEnd < end && rows[groupEnd].head == rows[group].head)
            ++groupEnd;
        // A second chunk that cannot be coded sorts last in its group, though
        // the line may belong anywhere in it: the collator orders that group.
        if (rows[groupEnd - 1].chunk == PrimaryCoder::NotCodable)
            std::sort(at(group), at(groupEnd), byCollation);
        else
            pushRuns(group, groupEnd);
        group = groupEnd;
    }
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        // Equal to the end: the lines differ at most in accents or case.
        bool decided = coder.endsText(rows[from].chunk);
        for (std::size_t i = from; i < to && !decided; ++i) {
            rows[i].chunk = coder.nextChunk(lineText(rows[i].line), rows[i].resume);
            decided = rows[i].chunk == PrimaryCoder::NotCodable;
        }
        if (decided) {
            std::sort(at(from), at(to), byCollation);
            continue;
        }
        std::sort(at(from), at(to), byChunk);
        pushRuns(from, to);
    }
}

void WordList::applyOrder(const std::vector<std::uint32_t> &order)
{
    LineSpans ordered(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        ordered[i] = lines_[order[i]];
    lines_ = std::move(ordered);
}

void WordList::markSorted()
{
    if (!ordered_)
        sort();
    sorted_ = true;
}

std::int32_t WordList::count() const
{
    return static_cast<std::int32_t>(lines_.size());
}

std::string_view WordList::lineAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size())
        throw DictionaryError("List index (" + std::to_string(index) + ") out of bounds");
    return lineText(static_cast<std::size_t>(index));
}

bool WordList::find(std::string_view key, std::int32_t &index) const
{
    if (!sorted_)
        throw DictionaryError("Cannot use find on unsorted list");

    // Most searches never ask the collator: the key is decoded on first use.
    std::u16string keyText;
    bool keyDecoded = false;
    const auto decodedKey = [&]() -> const std::u16string & {
        if (!keyDecoded) {
            decodeUtf8Lenient(key, keyText);
            keyDecoded = true;
        }
        return keyText;
    };
    std::u16string lineUtf16;
    const auto collate = [&](std::size_t i) {
        decodeUtf8Lenient(lineText(i), lineUtf16);
        return collation_->compare(decodedKey(), lineUtf16);
    };

    // The key's first chunk decides most steps against the stored heads; a tie
    // goes on chunk by chunk and, where the codes cannot tell, to the collator.
    const PrimaryCoder *coder = headsAreCodes_ ? collation_->primaryCoder() : nullptr;
    // The key's code, chunk by chunk up to its end or to what cannot be coded.
    std::vector<std::uint64_t> keyChunks;
    std::uint64_t head = PrimaryCoder::NotCodable;
    if (coder != nullptr) {
        std::uint32_t resume = 0;
        for (;;) {
            const std::uint64_t chunk = coder->nextChunk(key, resume);
            if (chunk == PrimaryCoder::NotCodable)
                break;
            keyChunks.push_back(chunk);
            if (coder->endsText(chunk))
                break;
        }
        if (!keyChunks.empty())
            head = keyChunks.front();
    } else if (!keyHeads_.empty()) {
        std::string keyBytes;
        collation_->appendSortKey(decodedKey(), keyBytes);
        head = keyHead(keyBytes);
    }
    const auto compareWithLine = [&](std::size_t i) {
        const std::uint64_t lineHead = keyHeads_[i];
        if (head == PrimaryCoder::NotCodable || lineHead == PrimaryCoder::NotCodable)
            return collate(i);
        if (head != lineHead)
            return head < lineHead ? -1 : 1;
        if (coder == nullptr || coder->endsText(head))
            return collate(i);
        const std::string_view line = lineText(i);
        std::uint32_t lineResume = 0;
        coder->nextChunk(line, lineResume);
        for (std::size_t k = 1; k < keyChunks.size(); ++k) {
            const std::uint64_t theirs = coder->nextChunk(line, lineResume);
            if (theirs == PrimaryCoder::NotCodable)
                break;
            if (keyChunks[k] != theirs)
                return keyChunks[k] < theirs ? -1 : 1;
            if (coder->endsText(theirs))
                break;
        }
        return collate(i);
    };

    std::int32_t low = 0;
    std::int32_t high = count() - 1;
    bool found = false;
    while (low <= high) {
        const std::int32_t i = low + (high - low) / 2;
        const int c = compareWithLine(static_cast<std::size_t>(i));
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
    thread_local std::u16string left;
    thread_local std::u16string right;
    decodeUtf8Lenient(a, left);
    decodeUtf8Lenient(b, right);
    return collation_->compare(left, right);
}

} // namespace lumarko

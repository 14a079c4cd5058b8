#include "wordlist.h"

#include "collation.h"
#include "dictionaryerror.h"
#include "textcodec.h"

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

} // namespace

WordList::WordList() : WordList(Collation::forUserLocale()) {}

WordList::WordList(std::shared_ptr<const Collation> collation) : collation_(std::move(collation))
{}

WordList::~WordList() = default;
WordList::WordList(WordList &&) noexcept = default;
WordList &WordList::operator=(WordList &&) noexcept = default;

void WordList::Load(const std::filesystem::path &path)
{
    LoadText(decodeDictionaryText(readWholeFile(path)));
}

void WordList::LoadText(std::string text)
{
    auto lines = splitLines(text);
    replaceLines(std::move(text), std::move(lines));
}

void WordList::replaceLines(std::string text, std::vector<LineSpan> lines)
{
    text_ = std::move(text);
    lines_ = std::move(lines);
    lines_.shrink_to_fit();
    keyHeads_.clear();
    ordered_ = false;
    sorted_ = false;
}

std::string_view WordList::lineText(std::size_t i) const
{
    return std::string_view(text_).substr(lines_[i].begin, lines_[i].length);
}

void WordList::Sort()
{
    const std::size_t count = lines_.size();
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
            decodeUtf8Lenient(lineText(i), utf16);
            const std::size_t at = bytes.size();
            own->appendSortKey(utf16, bytes);
            keyStart[i] = at;
            rows[i] = {keyHead(std::string_view(bytes).substr(at)),
                       static_cast<std::uint32_t>(i)};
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

    const auto less = [&keys](const Row &a, const Row &b) {
        if (a.head != b.head)
            return a.head < b.head;
        return keys.at(a.line) < keys.at(b.line);
    };
    // Each worker sorts a slice, then neighbouring slices are merged.
    std::vector<std::size_t> bounds;
    for (unsigned part = 0; part <= parts; ++part)
        bounds.push_back(count * part / parts);
    forEachPart(count, parts, [&](unsigned part, std::size_t, std::size_t) {
        std::sort(rows.begin() + static_cast<std::ptrdiff_t>(bounds[part]),
                  rows.begin() + static_cast<std::ptrdiff_t>(bounds[part + 1]), less);
    });
    while (bounds.size() > 2) {
        std::vector<std::size_t> merged{0};
        const std::size_t pairs = (bounds.size() - 1) / 2;
        forEachPart(pairs, static_cast<unsigned>(pairs), [&](unsigned pair, std::size_t, std::size_t) {
            const auto at = [&](std::size_t b) { return rows.begin() + static_cast<std::ptrdiff_t>(bounds[b]); };
            std::inplace_merge(at(2 * pair), at(2 * pair + 1), at(2 * pair + 2), less);
        });
        for (std::size_t b = 2; b < bounds.size(); b += 2)
            merged.push_back(bounds[b]);
        if ((bounds.size() - 1) % 2 != 0)
            merged.push_back(bounds.back());
        bounds = std::move(merged);
    }

    std::vector<LineSpan> ordered(count);
    keyHeads_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        ordered[i] = lines_[rows[i].line];
        keyHeads_[i] = rows[i].head;
    }
    lines_ = std::move(ordered);
    ordered_ = true;
}

void WordList::MarkSorted()
{
    if (!ordered_)
        Sort();
    sorted_ = true;
}

std::int32_t WordList::Count() const
{
    return static_cast<std::int32_t>(lines_.size());
}

std::string_view WordList::LineAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size())
        throw DictionaryError("List index (" + std::to_string(index) + ") out of bounds");
    return lineText(static_cast<std::size_t>(index));
}

bool WordList::Find(std::string_view key, std::int32_t &index) const
{
    if (!sorted_)
        throw DictionaryError("Cannot use find on unsorted list");
    std::u16string keyText;
    decodeUtf8Lenient(key, keyText);
    std::string keyBytes;
    collation_->appendSortKey(keyText, keyBytes);
    const std::uint64_t head = keyHead(keyBytes);

    std::u16string lineUtf16;
    const auto compareWithLine = [&](std::int32_t i) {
        const std::uint64_t lineHead = keyHeads_[static_cast<std::size_t>(i)];
        if (head != lineHead)
            return head < lineHead ? -1 : 1;
        decodeUtf8Lenient(lineText(static_cast<std::size_t>(i)), lineUtf16);
        return collation_->compare(keyText, lineUtf16);
    };

    std::int32_t low = 0;
    std::int32_t high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const std::int32_t i = low + (high - low) / 2;
        const int c = compareWithLine(i);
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

int WordList::Compare(std::string_view a, std::string_view b) const
{
    thread_local std::u16string left;
    thread_local std::u16string right;
    decodeUtf8Lenient(a, left);
    decodeUtf8Lenient(b, right);
    return collation_->compare(left, right);
}

} // namespace lumarko

/*
 * Orders lines by collation sort keys, comparing an eight-byte integer head first and the whole
 * key only when heads tie. sortKeyOrder has each worker build keys in a buffer of its own, joins
 * the buffers, sorts small rows that point into them, and returns line numbers; orderBySortKeys
 * applies that to a whole list.
 */
#include <dictionary/ordering/sortkeyordering.h>

#include <dictionary/collation.h>
#include <dictionary/ordering/lineorder.h>
#include <dictionary/ordering/parallelwork.h>
#include <dictionary/textcodec.h>

#include <numeric>
#include <string>

namespace lumarko {

namespace {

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

struct KeyedRow
{
    std::uint64_t head;
    // An index into which and the key table, not a line number of the text.
    std::uint32_t line;
};

} // namespace

std::uint64_t sortKeyHead(std::string_view key)
{
    // The first byte ends up highest: a key of bytes 2A 10 gives 0x2A10000000000000.
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head <<= 8;
        if (i < key.size())
            head |= static_cast<unsigned char>(key[i]);
    }
    return head;
}

std::vector<std::uint32_t> sortKeyOrder(const Collation &collation, std::string_view text,
                                           const LineSpans &lines, std::vector<std::uint32_t> which,
                                           LineHeads &heads)
{
    const std::size_t count = which.size();
    const unsigned parts = workerCount(count);

    // Each worker writes the keys of its part into its own buffer with its own
    // collator; the buffers are then joined.
    std::vector<std::string> partBytes(parts);
    // The extra element marks the end of the last key, so that at() needs no special case for it.
    std::vector<std::size_t> keyStart(count + 1);
    std::vector<KeyedRow> rows(count);
    forEachPart(count, parts, [&](unsigned part, std::size_t begin, std::size_t end) {
        const auto own = collation.clone();
        std::u16string utf16;
        std::string &bytes = partBytes[part];
        bytes.reserve((end - begin) * 32);
        for (std::size_t i = begin; i < end; ++i) {
            decodeUtf8Lenient(lineText(text, lines[which[i]]), utf16);
            const std::size_t at = bytes.size();
            own->appendSortKey(utf16, bytes);
            // Relative to this part's buffer until the join. Workers write disjoint elements, so
            // no lock is needed.
            keyStart[i] = at;
            rows[i] = {sortKeyHead(std::string_view(bytes).substr(at)), static_cast<std::uint32_t>(i)};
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
        // The bounds must be computed as forEachPart does, or keys would be shifted by another
        // part's base. If the first buffer holds 500 bytes, a key at 40 in the second moves to
        // 540.
        for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
            keyStart[i] += base;
        keys.bytes += partBytes[part];
        std::string().swap(partBytes[part]);
    }
    keyStart[count] = keys.bytes.size();
    keys.start = std::move(keyStart);

    parallelSort(rows, parts, [&keys, &which](const KeyedRow &a, const KeyedRow &b) {
        if (a.head != b.head)
            return a.head < b.head;
        // Equal heads prove only that the first eight bytes agree. Ties go by line number, not row
        // index, so the result does not depend on how the work was split.
        return linePrecedes(keys.at(a.line).compare(keys.at(b.line)), which[a.line], which[b.line]);
    });

    std::vector<std::uint32_t> ordered(count);
    heads.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        ordered[i] = which[rows[i].line];
        heads[i] = rows[i].head;
    }
    return ordered;
}

void orderBySortKeys(const Collation &collation, std::string_view text, LineSpans &lines,
                    LineHeads &heads)
{
    std::vector<std::uint32_t> all(lines.size());
    std::iota(all.begin(), all.end(), std::uint32_t{0});
    // The returned numbers refer to the old sequence, so lines must stay untouched until ordered
    // is filled.
    const auto order = sortKeyOrder(collation, text, lines, std::move(all), heads);
    LineSpans ordered(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        ordered[i] = lines[order[i]];
    lines = std::move(ordered);
}

} // namespace lumarko

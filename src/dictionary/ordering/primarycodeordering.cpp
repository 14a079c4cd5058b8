#include <dictionary/ordering/primarycodeordering.h>

#include <dictionary/collation.h>
#include <dictionary/ordering/bucketsort.h>
#include <dictionary/ordering/codedrow.h>
#include <dictionary/ordering/lineorder.h>
#include <dictionary/ordering/parallelwork.h>
#include <dictionary/ordering/primarycoder.h>
#include <dictionary/ordering/sortkeyordering.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace lumarko {

namespace {

// Orders the rows in [begin, end), already ordered by head and second chunk,
// completely: runs of equal codes are coded further chunk by chunk until they
// split, and handed to the collator where the codes cannot tell.
void refineRuns(const PrimaryCoder &coder, const Collation &collation, std::string_view text,
                const LineSpans &lines, CodedRows &rows, std::size_t begin, std::size_t end)
{
    const auto textOf = [&](const CodedRow &row) { return lineText(text, lines[row.line]); };
    const auto byCollation = [&](const CodedRow &a, const CodedRow &b) {
        return linePrecedes(collation.compareUtf8(textOf(a), textOf(b)), a.line, b.line);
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
        if (rows[groupEnd - 1].chunk == PrimaryCoder::notCodable)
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
            rows[i].chunk = coder.nextChunk(textOf(rows[i]), rows[i].resume);
            decided = rows[i].chunk == PrimaryCoder::notCodable;
        }
        if (decided) {
            std::sort(at(from), at(to), byCollation);
            continue;
        }
        std::sort(at(from), at(to), byChunk);
        pushRuns(from, to);
    }
}

// Refines the runs of rows on all workers, each with a collator of its own.
// Lines with equal heads are independent of all others, so no worker's share
// cuts such a group.
void refineAllRuns(const PrimaryCoder &coder, const Collation &collation, std::string_view text,
                   const LineSpans &lines, CodedRows &rows)
{
    const unsigned parts = workerCount(rows.size());
    std::vector<std::size_t> bounds{0};
    for (unsigned part = 1; part < parts; ++part) {
        std::size_t at = std::max(bounds.back(), rows.size() * part / parts);
        while (at > 0 && at < rows.size() && rows[at].head == rows[at - 1].head)
            ++at;
        bounds.push_back(at);
    }
    bounds.push_back(rows.size());
    forEachPart(parts, parts, [&](unsigned part, std::size_t, std::size_t) {
        const auto own = collation.clone();
        refineRuns(coder, *own, text, lines, rows, bounds[part], bounds[part + 1]);
    });
}

} // namespace

bool orderByPrimaryCodes(const PrimaryCoder &coder, const Collation &collation, std::string_view text,
                        LineSpans &lines, LineHeads &heads)
{
    if (text.size() > PrimaryCoder::maxTextBytes)
        return false;
    const std::size_t count = lines.size();

    CodedRows rows(count);
    forEachPart(count, workerCount(count), [&](unsigned, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            rows[i] = codedRow(coder, lineText(text, lines[i]), static_cast<std::uint32_t>(i));
    });

    // Lines the coder cannot start on are ordered by full sort keys and merged
    // in afterwards; when there are many, keys for everything are cheaper.
    const auto firstUncoded = std::partition(rows.begin(), rows.end(), [](const CodedRow &row) {
        return row.head != PrimaryCoder::notCodable;
    });
    std::vector<std::uint32_t> uncoded;
    for (auto it = firstUncoded; it != rows.end(); ++it)
        uncoded.push_back(it->line);
    if (uncoded.size() > count / 8 + 16)
        return false;
    // In file order, as the sort-key ordering breaks ties by it.
    std::sort(uncoded.begin(), uncoded.end());
    rows.erase(firstUncoded, rows.end());

    sortByHeadAndChunk(rows);
    refineAllRuns(coder, collation, text, lines, rows);

    LineHeads uncodedHeads;
    const auto uncodedOrder = sortKeyOrder(collation, text, lines, std::move(uncoded), uncodedHeads);

    LineSpans ordered;
    if (uncodedOrder.empty()) {
        // Nothing to merge in: both arrays are filled by all workers at once.
        ordered.resize(count);
        heads.resize(count);
        forEachPart(count, workerCount(count), [&](unsigned, std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                ordered[i] = lines[rows[i].line];
                heads[i] = rows[i].head;
            }
        });
        lines = std::move(ordered);
        return true;
    }
    // Merge: each uncoded line goes before the first coded line that does not
    // order before it, an equal line before it only when earlier in the file.
    // Both sequences are ordered, so the search moves forward. The heads stay
    // valid: the refinement reorders only lines of equal heads.
    ordered.reserve(count);
    heads.clear();
    heads.reserve(count);
    std::size_t next = 0;
    for (const std::uint32_t line : uncodedOrder) {
        const std::string_view uncodedText = lineText(text, lines[line]);
        const auto at = std::partition_point(rows.begin() + static_cast<std::ptrdiff_t>(next), rows.end(),
                                             [&](const CodedRow &row) {
                                                 return linePrecedes(collation.compareUtf8(
                                                                             lineText(text, lines[row.line]),
                                                                             uncodedText),
                                                                     row.line, line);
                                             });
        const auto upTo = static_cast<std::size_t>(at - rows.begin());
        for (; next < upTo; ++next) {
            ordered.push_back(lines[rows[next].line]);
            heads.push_back(rows[next].head);
        }
        ordered.push_back(lines[line]);
        heads.push_back(PrimaryCoder::notCodable);
    }
    for (; next < rows.size(); ++next) {
        ordered.push_back(lines[rows[next].line]);
        heads.push_back(rows[next].head);
    }
    lines = std::move(ordered);
    return true;
}

} // namespace lumarko

/*
 * Distributes the rows on the calling thread, then lets the workers sort the buckets. The start
 * table ties the steps together: once summed it stays fixed, gives the bounds of each bucket and
 * divides the work. The workers need no lock, since their bucket ranges do not overlap.
 */
#include <dictionary/ordering/bucketsort.h>

#include <dictionary/ordering/parallelwork.h>

#include <algorithm>
#include <vector>

namespace lumarko {

void sortByHeadAndChunk(CodedRows &rows)
{
    constexpr unsigned headShift = 48;
    constexpr std::size_t bucketCount = std::size_t{1} << (64 - headShift);
    if (rows.size() < parallelThreshold) {
        std::sort(rows.begin(), rows.end(), headAndChunkLess);
        return;
    }
    std::vector<std::size_t> start(bucketCount + 1, 0);
    // Counted one slot up, so that the running sum makes start[b] the first row of bucket b and
    // start[b + 1] its end: counts 2, 0, 3 give 0, 2, 2, 5.
    for (const CodedRow &row : rows)
        ++start[(row.head >> headShift) + 1];
    for (std::size_t b = 0; b < bucketCount; ++b)
        start[b + 1] += start[b];
    // In place, so that the rows exist only once: each misplaced row is swapped
    // into its bucket until the row that belongs here arrives.
    {
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t b = 0; b < bucketCount; ++b) {
            while (fill[b] < start[b + 1]) {
                CodedRow row = rows[fill[b]];
                std::size_t home = row.head >> headShift;
                while (home != b) {
                    // Each swap puts one row into its final bucket, so the whole pass takes linear
                    // time.
                    std::swap(row, rows[fill[home]++]);
                    home = row.head >> headShift;
                }
                rows[fill[b]++] = row;
            }
        }
    }
    const unsigned parts = workerCount(rows.size());
    std::vector<std::size_t> firstBucket{0};
    for (unsigned part = 1; part < parts; ++part) {
        const std::size_t wanted = rows.size() * part / parts;
        // The last bucket that starts at or before the wanted row, so no bucket is split: with
        // starts 0, 2, 2, 5 and row 2 wanted, bucket 2. One large bucket can leave a part with
        // nothing to do.
        firstBucket.push_back(static_cast<std::size_t>(
            std::upper_bound(start.begin(), start.end(), wanted) - start.begin() - 1));
    }
    firstBucket.push_back(bucketCount);
    forEachPart(parts, parts, [&](unsigned part, std::size_t, std::size_t) {
        for (std::size_t b = firstBucket[part]; b < firstBucket[part + 1]; ++b) {
            if (start[b + 1] - start[b] > 1)
                std::sort(rows.begin() + static_cast<std::ptrdiff_t>(start[b]),
                          rows.begin() + static_cast<std::ptrdiff_t>(start[b + 1]), headAndChunkLess);
        }
    });
}

} // namespace lumarko

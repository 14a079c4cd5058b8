#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace lumarko {

// Below this many items the threads cost more than they save.
inline constexpr std::size_t parallelThreshold = 20000;

// How many workers share items: one below the threshold, else one per core
// (at most eight).
inline unsigned workerCount(std::size_t items)
{
    if (items < parallelThreshold)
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
    const auto joinAll = [&threads] {
        for (auto &thread : threads)
            thread.join();
    };
    try {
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
    } catch (...) {
        // A thread that could not start: the started ones must end before
        // their vector does, or the program terminates instead of reporting.
        joinAll();
        throw;
    }
    joinAll();
    for (auto &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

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

} // namespace lumarko

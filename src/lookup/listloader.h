#pragma once

#include <lookup/dictionaryfolder.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <future>
#include <optional>
#include <thread>

namespace lumarko {

// Loads a dictionary folder on a worker thread from the moment it is made, so
// that the toolkit can start up meanwhile, and later hands the lists over as
// DictionaryFolder::load would have: in loading order, each failure on its own.
//
// A list is handed over once it is read and its first line in order is
// known (WordList::sortLater), which is what the window shows first; the
// worker orders both lists after that, and whatever needs their order before
// it is done waits for it (see WordList::Sorting). So the window does not wait
// for the ordering, and no answer depends on when it ends.
class ListLoader
{
public:
    ListLoader(const std::filesystem::path &folder, std::shared_ptr<const Collation> collation);
    ~ListLoader();
    ListLoader(const ListLoader &) = delete;
    ListLoader &operator=(const ListLoader &) = delete;

    // Waits for each list in turn and passes it on; once.
    void handOver(const DictionaryFolder::ListLoaded &loaded, const DictionaryFolder::ListFailed &failed);

private:
    // One list's outcome: the list, or the error that kept it from loading.
    struct Outcome
    {
        Language language = Language::German;
        std::optional<WordList> list;
        std::exception_ptr error;
    };
    static constexpr std::size_t listCount = 2;

    void deliver(Outcome outcome);

    std::array<std::promise<Outcome>, listCount> m_outcomes;
    std::array<std::future<Outcome>, listCount> m_results;
    std::size_t m_delivered = 0;
    // Set when the loader goes: orderings not begun yet are left to whoever
    // needs them.
    std::atomic<bool> m_leaving{false};
    std::thread m_worker;
};

} // namespace lumarko

#include <lookup/listloader.h>

#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace lumarko {

namespace {

// The ordering that follows the hand-over yields to the window's own start:
// the toolkit and the display server get the processors first. Threads the
// ordering starts inherit it.
void yieldToTheWindow()
{
#ifdef __linux__
    // On Linux the nice value is the calling thread's own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
#endif
}

} // namespace

ListLoader::ListLoader(const std::filesystem::path &folder, std::shared_ptr<const Collation> collation)
{
    for (std::size_t i = 0; i < listCount; ++i)
        m_results[i] = m_outcomes[i].get_future();
    m_worker = std::thread([this, dictionaries = DictionaryFolder(folder, std::move(collation))] {
        std::vector<WordList::Sorting> sortings;
        try {
            dictionaries.load(
                [this, &sortings](Language language, WordList list) {
                    try {
                        sortings.push_back(list.sortLater());
                    } catch (...) {
                        deliver({language, std::nullopt, std::current_exception()});
                        return;
                    }
                    deliver({language, std::move(list), nullptr});
                },
                [this](Language language, const std::exception &) {
                    deliver({language, std::nullopt, std::current_exception()});
                },
                DictionaryFolder::Order::ByReceiver);
        } catch (...) {
            // Whatever broke the loading itself reaches every list still awaited.
            for (; m_delivered < listCount; ++m_delivered)
                m_outcomes[m_delivered].set_exception(std::current_exception());
        }
        yieldToTheWindow();
        for (WordList::Sorting &sorting : sortings) {
            if (!m_leaving)
                sorting.run();
        }
    });
}

ListLoader::~ListLoader()
{
    m_leaving = true;
    if (m_worker.joinable())
        m_worker.join();
}

void ListLoader::deliver(Outcome outcome)
{
    m_outcomes[m_delivered++].set_value(std::move(outcome));
}

void ListLoader::handOver(const DictionaryFolder::ListLoaded &loaded, const DictionaryFolder::ListFailed &failed)
{
    for (auto &result : m_results) {
        Outcome outcome = result.get();
        if (outcome.list) {
            loaded(outcome.language, std::move(*outcome.list));
            continue;
        }
        try {
            std::rethrow_exception(outcome.error);
        } catch (const std::exception &error) {
            failed(outcome.language, error);
        }
    }
}

} // namespace lumarko

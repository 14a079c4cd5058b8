#include <lookup/listloader.h>

#include <utility>

namespace lumarko {

ListLoader::ListLoader(const std::filesystem::path &folder, std::shared_ptr<const Collation> collation)
{
    for (std::size_t i = 0; i < listCount; ++i)
        m_results[i] = m_outcomes[i].get_future();
    m_worker = std::thread([this, dictionaries = DictionaryFolder(folder, std::move(collation))] {
        try {
            dictionaries.load(
                [this](Language language, WordList list) { deliver({language, std::move(list), nullptr}); },
                [this](Language language, const std::exception &) {
                    deliver({language, std::nullopt, std::current_exception()});
                });
        } catch (...) {
            // Whatever broke the loading itself reaches every list still awaited.
            for (; m_delivered < listCount; ++m_delivered)
                m_outcomes[m_delivered].set_exception(std::current_exception());
        }
    });
}

ListLoader::~ListLoader()
{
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

#include <lookup/dictionaryfolder.h>

#include <dictionary/collation.h>

#include <utility>

namespace lumarko {

DictionaryFolder::DictionaryFolder(std::filesystem::path folder, std::shared_ptr<const Collation> collation)
    : m_folder(std::move(folder)), m_collation(std::move(collation))
{}

std::filesystem::path DictionaryFolder::fileOf(Language language) const
{
    return m_folder / (language == Language::German ? "deutsch.txt" : "esperanto.txt");
}

void DictionaryFolder::load(const ListLoaded &loaded, const ListFailed &failed, Order order) const
{
    if (order == Order::BeforeNextFile)
        m_collation->prepareOrdering();
    for (const Language language : {Language::German, Language::Esperanto}) {
        WordList list(m_collation);
        try {
            list.load(fileOf(language));
            if (order == Order::BeforeNextFile)
                list.sort();
        } catch (const std::exception &error) {
            failed(language, error);
            continue;
        }
        loaded(language, std::move(list));
    }
}

} // namespace lumarko

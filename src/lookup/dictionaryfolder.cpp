/*
 * Walks a folder's two dictionary files in a fixed order and hands each path to a reader; load is
 * the same walk with a reader that builds the WordList.
 */
#include <lookup/dictionaryfolder.h>

#include <dictionary/collation.h>

#include <utility>

namespace lumarko {

DictionaryFolder::DictionaryFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

void DictionaryFolder::forEachList(const ReadList &read, const ListFailed &failed) const
{
    for (const Language language : {Language::German, Language::Esperanto}) {
        try {
            read(language, m_folder / (language == Language::German ? "deutsch.txt" : "esperanto.txt"));
        } catch (const std::exception &error) {
            // An exception thrown from here leaves the loop, so a list still to come is not read.
            failed(language, error);
        }
    }
}

void DictionaryFolder::load(const std::shared_ptr<const Collation> &collation, const ListLoaded &loaded,
                            const ListFailed &failed) const
{
    forEachList(
            [&](Language language, const std::filesystem::path &file) {
                // Runs inside forEachList's try: a std::exception thrown by loaded is reported to
                // failed too, under the same language.
                loaded(language, WordList::fromFile(file, collation->clone()));
            },
            failed);
}

} // namespace lumarko

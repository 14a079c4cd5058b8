#include <lookup/listloader.h>

#include <dictionary/collation.h>

#include <exception>
#include <utility>

namespace lumarko {

namespace {

void loadInto(std::promise<WordList> &result, const std::shared_ptr<const Collation> &collation,
              const std::filesystem::path &path)
{
    try {
        result.set_value(loadOrderedList(path, collation));
    } catch (...) {
        result.set_exception(std::current_exception());
    }
}

} // namespace

WordList loadOrderedList(const std::filesystem::path &path, std::shared_ptr<const Collation> collation)
{
    WordList list(std::move(collation));
    list.load(path);
    list.sort();
    return list;
}

ListLoader::ListLoader(const std::filesystem::path &folder, std::shared_ptr<const Collation> collation)
    : m_germanResult(m_german.get_future())
    , m_esperantoResult(m_esperanto.get_future())
    , m_worker([this, german = folder / "deutsch.txt", esperanto = folder / "esperanto.txt",
                collation = std::move(collation)] {
        loadInto(m_german, collation, german);
        loadInto(m_esperanto, collation, esperanto);
    })
{}

ListLoader::~ListLoader()
{
    m_worker.join();
}

WordList ListLoader::takeGermanList()
{
    return m_germanResult.get();
}

WordList ListLoader::takeEsperantoList()
{
    return m_esperantoResult.get();
}

} // namespace lumarko

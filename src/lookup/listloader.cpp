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
    list.markSorted(); // orders the lines, then allows find()
    return list;
}

ListLoader::ListLoader(const std::filesystem::path &folder, std::shared_ptr<const Collation> collation)
    : deutschResult_(deutsch_.get_future())
    , esperantoResult_(esperanto_.get_future())
    , worker_([this, deutsch = folder / "deutsch.txt", esperanto = folder / "esperanto.txt",
               collation = std::move(collation)] {
        loadInto(deutsch_, collation, deutsch);
        loadInto(esperanto_, collation, esperanto);
    })
{}

ListLoader::~ListLoader()
{
    worker_.join();
}

WordList ListLoader::takeDeutschWords()
{
    return deutschResult_.get();
}

WordList ListLoader::takeEsperantoWords()
{
    return esperantoResult_.get();
}

} // namespace lumarko

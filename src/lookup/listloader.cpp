#include <lookup/listloader.h>

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace lumarko {

namespace {

// Not the global pool: the application object waits for that one when it
// goes, and a loader let go while its lists are ordered must hold nobody up.
// Never destroyed, for the same reason.
QThreadPool &loaderPool()
{
    static QThreadPool *const pool = new QThreadPool;
    return *pool;
}

} // namespace

ListLoader::ListLoader(std::filesystem::path folder, std::shared_ptr<const Collation> collation)
    : ListLoader([folder = std::move(folder), collation = std::move(collation)](QPromise<LoadedList> &promise) {
        DictionaryFolder(folder).load(
                collation,
                [&](Language language, WordList list) {
                    promise.addResult(LoadedList{language, std::move(list), nullptr});
                },
                [&](Language language, const std::exception &) {
                    promise.addResult(LoadedList{language, WordList(), std::current_exception()});
                });
    })
{}

ListLoader::ListLoader(Work work)
{
    connect(&m_watcher, &QFutureWatcherBase::resultsReadyAt, this, &ListLoader::listsReady);
    // The work ends after its last list has been reported, so a taker may have
    // taken every list before allTaken() can say so: it hears of the end too.
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &ListLoader::listsReady);
    m_future = QtConcurrent::run(&loaderPool(), [work = std::move(work)](QPromise<LoadedList> &promise) {
        try {
            work(promise);
        } catch (...) {
            // Whatever broke the loading itself: the lists not reported never come.
        }
    });
    m_watcher.setFuture(m_future);
}

ListLoader::~ListLoader() = default;

std::vector<LoadedList> ListLoader::take(Wait wait)
{
    if (wait == Wait::ForAll)
        m_future.waitForFinished();
    std::vector<LoadedList> ready;
    while (m_future.isResultReadyAt(m_taken))
        ready.push_back(m_future.resultAt(m_taken++));
    return ready;
}

bool ListLoader::allTaken() const
{
    return m_future.isFinished() && m_taken == m_future.resultCount();
}

} // namespace lumarko

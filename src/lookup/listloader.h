#pragma once

#include <lookup/dictionaryfolder.h>

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace lumarko {

// One list as the loader hands it over: ordered, or the error that kept it
// from loading.
struct LoadedList
{
    Language language = Language::German;
    WordList list;
    std::exception_ptr error;
};

// Loads and orders a dictionary folder's lists on a worker thread from the
// moment it is made, so that the toolkit and the window start meanwhile. The
// lists are handed over in loading order, each once, through a future: only
// finished lists cross to the thread that takes them, and nothing is shared.
//
// The loader never waits for its work: when it goes while a list is still
// being ordered (the window closed early), the work finishes on its own and
// nobody takes its lists.
class ListLoader : public QObject
{
    Q_OBJECT

public:
    // The work on the worker thread: reports each list on the promise.
    using Work = std::function<void(QPromise<LoadedList> &promise)>;

    ListLoader(std::filesystem::path folder, std::shared_ptr<const Collation> collation);
    explicit ListLoader(Work work);
    ~ListLoader() override;

    // The lists not taken yet: those ready now, or all of them, waiting for
    // the rest.
    enum class Wait { No, ForAll };
    std::vector<LoadedList> take(Wait wait);
    // True once every list has been taken.
    bool allTaken() const;

signals:
    // Lists are ready to be taken, or the work has ended (allTaken() may have
    // become true); sent on the taker's thread.
    void listsReady();

private:
    QFuture<LoadedList> m_future;
    QFutureWatcher<LoadedList> m_watcher;
    int m_taken = 0;
};

} // namespace lumarko

#pragma once

#include <app/handoverrequest.h>
#include <app/searchrequests.h>

#include <QString>

#include <chrono>
#include <memory>

class QThread;

namespace lumarko {

// One window per user on Windows. The first start owns a named mutex of the
// user's session from before it loads anything, and takes the words of every
// later start through a named pipe open to this user only (HandOverPipe),
// served on a thread of its own; a later start hands its words over and ends.
// The mutex is the claim (a pipe name can be served by two programs at once),
// the pipe the way in.
class LocalSearchService : public SearchRequests
{
    Q_OBJECT

public:
    enum class Claim {
        // This start owns the mutex and listens: it is the window.
        Owner,
        // Another start owns it: this one hands over (see handOver).
        Queued,
        // The system refused the mutex or the pipe: every start is on its own.
        Failed,
    };

    explicit LocalSearchService(QObject *parent = nullptr);
    ~LocalSearchService() override;
    LocalSearchService(const LocalSearchService &) = delete;
    LocalSearchService &operator=(const LocalSearchService &) = delete;

    Claim claim();

    // For a Queued start: the owner must greet this start within limit (it
    // does while the window loads or shows a dialog, but not when the process
    // is stopped or hung); only then do the words go over, and they count as
    // handed over once the owner confirms them. Should the owner end
    // meanwhile, this start takes over the claim and listens itself
    // (NameAcquired).
    HandOverResult handOver(const HandOverRequest &request, std::chrono::milliseconds limit);

    // Closes the pipe; the claim stays until the object goes. The window calls
    // it as it closes, so that no start hands its words to a window that ends.
    void stopListening();

private:
    bool takeOver();
    bool listen();
    void acceptStarts();

    void *m_mutex = nullptr;
    bool m_owner = false;
    void *m_stop = nullptr;
    std::unique_ptr<QThread> m_listener;
};

} // namespace lumarko

#pragma once

#include <app/handoverrequest.h>
#include <app/searchrequests.h>

#include <QString>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>

class QLocalSocket;
class QThread;

namespace lumarko {

// One window per user on Windows. The first start owns a named mutex of the
// user's session from before it loads anything, and takes the words of every
// later start through a named pipe open to this user only (Qt's local
// socket, see HandOverPipe), served on a thread of its own; a later start
// hands its words over and ends. The mutex is the claim (a pipe name can be
// served by two programs at once), the pipe the way in.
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
    // is stopped or hung), and only then do the words go over. Once sent they
    // are never given up on: the start waits for the owner to confirm that
    // its window took them. Should the owner end or close its window first,
    // this start takes over the claim and listens itself (NameAcquired).
    HandOverResult handOver(const HandOverRequest &request, std::chrono::milliseconds limit);

    // Closes the pipe and gives up the claim. The window calls it as soon as
    // its event loop ends, so that a start hands its words to the next window
    // (or becomes it) instead of to this closing one.
    void stopListening();

private:
    bool takeOver();
    bool listen();
    void giveUpClaim();
    // The listener's thread.
    void acceptStarts(std::promise<bool> listening);
    void serveStart(QLocalSocket &start);
    bool takenByTheWindow(const HandOverRequest &request);
    // The window's thread.
    void take(const HandOverRequest &request, unsigned long long offer);

    void *m_mutex = nullptr;
    bool m_owner = false;
    std::unique_ptr<QThread> m_listener;

    // Between the listener and the window's thread: the offers the listener
    // made, the last one the window took, and whether the window has closed.
    std::mutex m_state;
    std::condition_variable m_changed;
    bool m_stopping = false;
    unsigned long long m_offered = 0;
    unsigned long long m_taken = 0;
};

} // namespace lumarko

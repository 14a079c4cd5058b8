#include <app/localsearchservice.h>

#include <app/handoverpipe.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <windows.h>

namespace lumarko {

namespace {

using Result = HandOverPipe::Result;

// A start that takes longer than this to send its request after the greeting
// is dropped, so that it cannot keep the next start waiting; so is one that
// does not take the confirmation within as long.
constexpr std::chrono::milliseconds requestLimit{2000};
// How often a start looks again for an owner that has claimed but does not
// listen yet (it listens right after its claim), or for a claim left free.
constexpr unsigned long retryPauseMs = 10;
// The listener looks at least this often whether the window has closed, should
// the connection that tells it so not reach it.
constexpr int stopCheckMs = 1000;

} // namespace

LocalSearchService::LocalSearchService(QObject *parent)
    : SearchRequests(parent)
{
}

LocalSearchService::~LocalSearchService()
{
    stopListening();
    if (m_mutex != nullptr)
        CloseHandle(m_mutex);
}

LocalSearchService::Claim LocalSearchService::claim()
{
    const std::wstring name = HandOverPipe::claimName().toStdWString();
    m_mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    if (m_mutex == nullptr)
        return Claim::Failed;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        m_owner = true;
    // The mutex was there: its owner runs, or has just ended.
    else if (!takeOver())
        return Claim::Queued;
    if (listen())
        return Claim::Owner;
    giveUpClaim();
    return Claim::Failed;
}

bool LocalSearchService::takeOver()
{
    const DWORD result = WaitForSingleObject(m_mutex, 0);
    // An owner that ended without letting go (it crashed) leaves the mutex
    // abandoned, and free.
    m_owner = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return m_owner;
}

void LocalSearchService::giveUpClaim()
{
    if (m_owner)
        ReleaseMutex(m_mutex);
    m_owner = false;
}

bool LocalSearchService::listen()
{
    std::promise<bool> listening;
    std::future<bool> listens = listening.get_future();
    m_listener.reset(QThread::create([this, listening = std::move(listening)]() mutable {
        acceptStarts(std::move(listening));
    }));
    m_listener->setObjectName(QStringLiteral("hand-over pipe"));
    m_listener->start();
    if (listens.get())
        return true;
    m_listener->wait();
    m_listener.reset();
    return false;
}

void LocalSearchService::stopListening()
{
    if (m_listener) {
        {
            const std::lock_guard lock(m_state);
            m_stopping = true;
        }
        m_changed.notify_all();
        // A connection of its own ends the listener's wait for the next start.
        QLocalSocket wakeUp;
        wakeUp.connectToServer(HandOverPipe::name());
        m_listener->wait();
        m_listener.reset();
    }
    // Only now: a start that finds the claim free never finds this window listening.
    giveUpClaim();
}

// The listener's thread, which has no event loop: Qt's blocking calls serve
// one start at a time, each bounded in time.
void LocalSearchService::acceptStarts(std::promise<bool> listening)
{
    QLocalServer server;
    // Full access for this user alone, nobody else (not even to connect).
    // Unlike a pipe made with PIPE_REJECT_REMOTE_CLIENTS, Qt's would let this
    // user connect from another machine too, which no start of ours does.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const bool listens = server.listen(HandOverPipe::name());
    listening.set_value(listens);
    while (listens) {
        bool timedOut = false;
        const bool connected = server.waitForNewConnection(stopCheckMs, &timedOut);
        {
            const std::lock_guard lock(m_state);
            if (m_stopping)
                return;
        }
        if (!connected && !timedOut)
            return;
        if (const std::unique_ptr<QLocalSocket> start{server.nextPendingConnection()})
            serveStart(*start);
    }
}

void LocalSearchService::serveStart(QLocalSocket &start)
{
    QDeadlineTimer deadline(requestLimit);
    HandOverRequest request;
    if (HandOverPipe::write(start, QByteArray(1, HandOverPipe::greeting), deadline) != Result::Done
        || HandOverPipe::readRequest(start, request, deadline) != Result::Done || !takenByTheWindow(request))
        return;
    deadline.setRemainingTime(requestLimit);
    if (HandOverPipe::write(start, QByteArray(1, HandOverPipe::accepted), deadline) != Result::Done)
        return;
    // The start reads the confirmation and then closes its end; this end
    // closes only then, so that the confirmation never goes with it.
    if (start.state() == QLocalSocket::ConnectedState)
        start.waitForDisconnected(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
}

// Confirmed only once the window's thread has taken the words: a window
// whose event loop has ended takes none, and its start goes on to the next.
bool LocalSearchService::takenByTheWindow(const HandOverRequest &request)
{
    std::unique_lock lock(m_state);
    if (m_stopping)
        return false;
    const unsigned long long offer = ++m_offered;
    lock.unlock();
    QMetaObject::invokeMethod(this, [this, request, offer] { take(request, offer); }, Qt::QueuedConnection);
    lock.lock();
    m_changed.wait(lock, [&] { return m_taken >= offer || m_stopping; });
    return m_taken >= offer;
}

void LocalSearchService::take(const HandOverRequest &request, unsigned long long offer)
{
    {
        const std::lock_guard lock(m_state);
        if (m_stopping)
            return;
        m_taken = offer;
    }
    m_changed.notify_all();
    this->request({request.hasWords, request.text, request.activationToken});
}

HandOverResult LocalSearchService::handOver(const HandOverRequest &request, std::chrono::milliseconds limit)
{
    using Outcome = HandOverResult::Outcome;
    const QDeadlineTimer deadline(limit);
    unsigned owner = 0;
    for (;;) {
        if (takeOver())
            return {listen() ? Outcome::NameAcquired : Outcome::NoAnswer, 0};
        QLocalSocket window;
        window.connectToServer(HandOverPipe::name());
        if (window.state() == QLocalSocket::ConnectedState) {
            ULONG processId = 0;
            if (GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(window.socketDescriptor()), &processId))
                owner = processId;
            const Result greeted = HandOverPipe::expect(window, HandOverPipe::greeting, deadline);
            if (greeted == Result::TimedOut)
                return {Outcome::NoAnswer, owner};
            if (greeted == Result::Done) {
                // The owner comes to the front when it shows the words: this
                // start, which the user just launched, may let it.
                AllowSetForegroundWindow(owner != 0 ? owner : ASFW_ANY);
                // Once sent, the words are never given up on, whatever the
                // limit: a window that woke up later would carry out words
                // its start had said were never sent.
                if (HandOverPipe::write(window, HandOverPipe::encode(request), QDeadlineTimer::Forever) == Result::Done
                    && HandOverPipe::expect(window, HandOverPipe::accepted, QDeadlineTimer::Forever) == Result::Done)
                    return {Outcome::HandedOver, 0};
            }
            // The pipe failed: its window has ended or closed, and the claim
            // may be free now.
        }
        if (deadline.hasExpired())
            return {Outcome::NoAnswer, owner};
        QThread::msleep(retryPauseMs);
    }
}

} // namespace lumarko

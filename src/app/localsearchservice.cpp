#include <app/localsearchservice.h>

#include <app/handoverpipe.h>

#include <programinfo.h>

#include <QThread>

#include <windows.h>

#include <algorithm>

namespace lumarko {

namespace {

// A start that takes longer than this to send its request after the greeting
// is dropped, so that it cannot keep the next start waiting.
constexpr std::chrono::milliseconds requestLimit{2000};
// How often a start looks again for an owner that has claimed but does not
// listen yet (it listens right after its claim), or for a claim left free.
constexpr std::chrono::milliseconds retryPause{10};

QString mutexName()
{
    // The Local namespace is the user's session; the pipe's name adds the user.
    return QStringLiteral("Local\\") + HandOverPipe::name().section(QLatin1Char('\\'), -1);
}

} // namespace

LocalSearchService::LocalSearchService(QObject *parent)
    : SearchRequests(parent)
    , m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

LocalSearchService::~LocalSearchService()
{
    // The pipe closes before the claim is given up: a start that finds the
    // claim free never finds this window listening.
    stopListening();
    if (m_mutex != nullptr) {
        if (m_owner)
            ReleaseMutex(m_mutex);
        CloseHandle(m_mutex);
    }
    if (m_stop != nullptr)
        CloseHandle(m_stop);
}

LocalSearchService::Claim LocalSearchService::claim()
{
    const std::wstring name = mutexName().toStdWString();
    m_mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    if (m_mutex == nullptr)
        return Claim::Failed;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        m_owner = true;
    // The mutex was there: its owner runs, or has just ended.
    else if (!takeOver())
        return Claim::Queued;
    return listen() ? Claim::Owner : Claim::Failed;
}

bool LocalSearchService::takeOver()
{
    const DWORD result = WaitForSingleObject(m_mutex, 0);
    // An owner that ended without letting go (it crashed) leaves the mutex
    // abandoned, and free.
    m_owner = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return m_owner;
}

bool LocalSearchService::listen()
{
    if (m_stop == nullptr)
        return false;
    m_listener.reset(QThread::create([this] { acceptStarts(); }));
    m_listener->setObjectName(QStringLiteral("hand-over pipe"));
    m_listener->start();
    return true;
}

void LocalSearchService::stopListening()
{
    if (!m_listener)
        return;
    SetEvent(m_stop);
    m_listener->wait();
    m_listener.reset();
}

// The listener's thread: one start at a time, each bounded in time.
void LocalSearchService::acceptStarts()
{
    HANDLE connected = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    while (WaitForSingleObject(m_stop, 0) == WAIT_TIMEOUT) {
        HandOverPipe pipe(HandOverPipe::createListeningEnd());
        if (!pipe.isOpen() || connected == nullptr)
            break;
        OVERLAPPED overlapped{};
        overlapped.hEvent = connected;
        ResetEvent(connected);
        if (!ConnectNamedPipe(pipe.handle(), &overlapped)) {
            const DWORD error = GetLastError();
            if (error == ERROR_IO_PENDING) {
                const HANDLE events[] = {connected, m_stop};
                if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
                    CancelIo(pipe.handle());
                    DWORD ignored = 0;
                    GetOverlappedResult(pipe.handle(), &overlapped, &ignored, TRUE);
                    break;
                }
            } else if (error != ERROR_PIPE_CONNECTED) {
                continue;
            }
        }
        const QDeadlineTimer deadline(requestLimit);
        HandOverRequest request;
        if (pipe.write(QByteArray(1, HandOverPipe::greeting), deadline) != HandOverPipe::Result::Done
            || pipe.readRequest(request, deadline) != HandOverPipe::Result::Done)
            continue;
        // Passed on only once its confirmation went into the pipe: a start
        // that gave up waiting has closed its end, and its words are dropped.
        if (pipe.write(QByteArray(1, HandOverPipe::accepted), deadline) != HandOverPipe::Result::Done)
            continue;
        QMetaObject::invokeMethod(this, [this, request] {
            this->request({request.hasWords, request.text, request.activationToken});
        }, Qt::QueuedConnection);
        // The start reads the confirmation and then closes its end; this end
        // closes only then, so that the confirmation never goes with it.
        QByteArray rest;
        pipe.read(rest, 1, deadline);
    }
    if (connected != nullptr)
        CloseHandle(connected);
}

HandOverResult LocalSearchService::handOver(const HandOverRequest &request, std::chrono::milliseconds limit)
{
    using Outcome = HandOverResult::Outcome;
    using Result = HandOverPipe::Result;
    const QDeadlineTimer deadline(limit);
    unsigned owner = 0;
    for (;;) {
        if (takeOver())
            return {listen() ? Outcome::NameAcquired : Outcome::NoAnswer, 0};
        unsigned long error = 0;
        HandOverPipe pipe(HandOverPipe::connect(error));
        if (pipe.isOpen()) {
            ULONG processId = 0;
            if (GetNamedPipeServerProcessId(pipe.handle(), &processId))
                owner = processId;
            Result result = pipe.expect(HandOverPipe::greeting, deadline);
            if (result == Result::Done) {
                // The owner comes to the front when it shows the words: this
                // start, which the user just launched, may let it.
                AllowSetForegroundWindow(owner != 0 ? owner : ASFW_ANY);
                result = pipe.write(HandOverPipe::encode(request), deadline);
                if (result == Result::Done)
                    result = pipe.expect(HandOverPipe::accepted, deadline);
                if (result == Result::Done)
                    return {Outcome::HandedOver, 0};
            }
            // A pipe that failed: its owner has ended, and the claim may be
            // free now. One that timed out: the owner did not answer.
            if (result == Result::TimedOut)
                return {Outcome::NoAnswer, owner};
        } else if (error == ERROR_PIPE_BUSY) {
            // The owner serves another start: its next instance comes soon.
            const std::wstring name = HandOverPipe::name().toStdWString();
            WaitNamedPipeW(name.c_str(), static_cast<DWORD>(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
            continue;
        }
        if (deadline.hasExpired())
            return {Outcome::NoAnswer, owner};
        QThread::msleep(static_cast<unsigned long>(retryPause.count()));
    }
}

} // namespace lumarko

/*
 * Runs the shared cases of HandOverTest over the Windows claim, a named mutex, and the pipe
 * through which a start passes its request to the window. It adds a test of who owns the claim and
 * one of a request that arrives in two pieces. Later starts run on threads of their own, because a
 * mutex belongs to a thread and the window needs the test's thread for its events. The same
 * executable also plays the window in another process when it is started with ownerArgument.
 */
#include "handovertest.h"

#include <app/handoverpipe.h>
#include <app/localsearchservice.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

using namespace lumarko;
using namespace std::chrono_literals;

namespace {

using Result = HandOverPipe::Result;

// An owner of the claim that greets the next start and then stops for a
// while before it reads the start's words, takes them and confirms: written
// on the pipe's own steps, on a thread of its own, which owns the mutex.
class OwnerThatStops : public MisbehavingOwner
{
public:
    // Returns only once the thread has reported whether it owns the claim and listens, so a start
    // made afterwards finds the pipe.
    explicit OwnerThatStops(std::chrono::milliseconds hold)
        : m_hold(hold)
    {
        std::promise<bool> ready;
        std::future<bool> owns = ready.get_future();
        // The promise is moved into the lambda, which must be mutable because serve changes it.
        m_thread = std::async(std::launch::async, [this, ready = std::move(ready)]() mutable {
            serve(ready);
        });
        m_ready = owns.get();
    }
    // The thread uses the members, so it must end before they are destroyed. If no start connects,
    // this waits until the 30 seconds in serve are over.
    ~OwnerThatStops() override { m_thread.wait(); }
    OwnerThatStops(const OwnerThatStops &) = delete;
    OwnerThatStops &operator=(const OwnerThatStops &) = delete;

    bool ready() const override { return m_ready; }
    bool tookWords() const override { return m_took; }

private:
    // Runs entirely on the thread of m_thread, since the mutex must be released by the thread that
    // acquired it, and the sockets are used where they were made.
    void serve(std::promise<bool> &ready)
    {
        const std::wstring claim = HandOverPipe::claimName().toStdWString();
        const HANDLE mutex = CreateMutexW(nullptr, TRUE, claim.c_str());
        // CreateMutexW also succeeds when the mutex exists, but then gives no ownership; only the
        // last error tells the two apart, so it is read before any other call.
        const bool owner = mutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        // Does not listen without the claim; ready is then false and the code below goes straight
        // to the clean-up.
        ready.set_value(owner && server.listen(HandOverPipe::name()));
        if (server.isListening() && server.waitForNewConnection(30000)) {
            const std::unique_ptr<QLocalSocket> start(server.nextPendingConnection());
            // One limit for all steps together. It also runs during the hold, so a hold of 30
            // seconds or more would leave no time to read the request.
            const QDeadlineTimer deadline(30000);
            HandOverRequest request;
            if (HandOverPipe::write(*start, QByteArray(1, HandOverPipe::greeting), deadline) == Result::Done) {
                // The start has its sign of life by now and waits while nothing more comes.
                std::this_thread::sleep_for(m_hold);
                if (HandOverPipe::readRequest(*start, request, deadline) == Result::Done) {
                    // Set before the confirmation is sent, so a test that sees the start succeed
                    // also sees the words as taken.
                    m_took = true;
                    HandOverPipe::write(*start, QByteArray(1, HandOverPipe::accepted), deadline);
                    // Keeps the connection until the start closes its end, so that it can still
                    // read the confirmation.
                    if (start->state() == QLocalSocket::ConnectedState)
                        start->waitForDisconnected(30000);
                }
            }
        }
        // The pipe closes before the claim is released, so the next owner does not meet this
        // server under the same name.
        server.close();
        if (owner)
            ReleaseMutex(mutex);
        if (mutex != nullptr)
            CloseHandle(mutex);
    }

    std::chrono::milliseconds m_hold;
    bool m_ready = false;
    // Written by the thread while the test may read it, hence atomic; m_ready is set in the
    // constructor by the creating thread and needs no such care.
    std::atomic<bool> m_took{false};
    std::future<void> m_thread;
};

} // namespace

class TestLocalSearchService : public HandOverTest
{
    Q_OBJECT

protected:
    std::unique_ptr<SearchRequests> claimWindow() override;
    // An override of this overload hides the one with a single argument in the base class, which
    // the using declaration brings back.
    std::future<HandOverResult> handOverLater(const HandOverRequest &request,
                                              std::chrono::milliseconds limit) override;
    using HandOverTest::handOverLater;
    std::unique_ptr<MisbehavingOwner> ownerThatStopsAfterItsSignOfLife(std::chrono::milliseconds hold) override;

private slots:
    void firstStartOwnsTheClaim();
    void requestArrivesInPieces_data();
    void requestArrivesInPieces();
};

// Claims on the calling thread and returns a window that does not serve yet; null if something
// else owns the claim.
std::unique_ptr<SearchRequests> TestLocalSearchService::claimWindow()
{
    auto window = std::make_unique<LocalSearchService>();
    if (window->claim() != LocalSearchService::Claim::Owner)
        return nullptr;
    return window;
}

// The request is copied into the thread, which may still run when the caller's object is gone. The
// service is made, used and destroyed on that one thread.
std::future<HandOverResult> TestLocalSearchService::handOverLater(const HandOverRequest &request,
                                                                  std::chrono::milliseconds limit)
{
    return std::async(std::launch::async, [request, limit] {
        LocalSearchService start;
        // Without a window that owns the claim there is nobody to hand over to, so the result says
        // that this start got the name.
        if (start.claim() != LocalSearchService::Claim::Queued)
            return HandOverResult{HandOverResult::Outcome::NameAcquired, 0};
        return start.handOver(request, limit);
    });
}

std::unique_ptr<MisbehavingOwner> TestLocalSearchService::ownerThatStopsAfterItsSignOfLife(std::chrono::milliseconds hold)
{
    return std::make_unique<OwnerThatStops>(hold);
}

void TestLocalSearchService::firstStartOwnsTheClaim()
{
    OwnerProcess owner;
    QVERIFY(owner.waitUntilOwner());
    // Claims from a thread of this process against an owner in another process; the temporary
    // service is gone once the result is there.
    std::future<LocalSearchService::Claim> second = std::async(std::launch::async, [] {
        return LocalSearchService().claim();
    });
    QCOMPARE(second.get(), LocalSearchService::Claim::Queued);

    // The owner ends: the next start owns the claim.
    owner.kill();
    // The killed window could not release anything itself, so the claim has to become free through
    // the end of its process.
    std::future<LocalSearchService::Claim> next = std::async(std::launch::async, [] {
        return LocalSearchService().claim();
    });
    QCOMPARE(next.get(), LocalSearchService::Claim::Owner);
}

void TestLocalSearchService::requestArrivesInPieces_data()
{
    addRequests();
}

// A start whose request reaches the window in two writes, as a pipe may
// deliver it: the window reads it whole and confirms it.
void TestLocalSearchService::requestArrivesInPieces()
{
    QFETCH(HandOverRequest, request);
    // Passes a function and not a running start, because the start may connect only once the
    // window serves.
    handsOverWhole(request, [&request] {
        return std::async(std::launch::async, [request] {
            const QDeadlineTimer deadline(30000);
            QLocalSocket window;
            window.connectToServer(HandOverPipe::name());
            const QByteArray bytes = HandOverPipe::encode(request);
            // The window speaks first; the request is sent only after its greeting.
            Result result = HandOverPipe::expect(window, HandOverPipe::greeting, deadline);
            // The cut after three bytes does not depend on the request, so the window cannot treat
            // the first piece as a complete one. After a failed step the remaining ones are
            // skipped and its result is kept.
            for (const QByteArray &piece : {bytes.left(3), bytes.mid(3)}) {
                if (result == Result::Done)
                    result = HandOverPipe::write(window, piece, deadline);
            }
            if (result == Result::Done)
                result = HandOverPipe::expect(window, HandOverPipe::accepted, deadline);
            using Outcome = HandOverResult::Outcome;
            // Any failed step counts as no answer; only the window's confirmation counts as handed
            // over.
            return HandOverResult{result == Result::Done ? Outcome::HandedOver : Outcome::NoAnswer, 0};
        });
    });
}

// Written by hand because the owner argument must be handled before Qt Test reads the arguments,
// and before an application object exists: runOwnerProcess creates its own, and a process may have
// only one.
int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], ownerArgument) == 0) {
        return runOwnerProcess<LocalSearchService>(argc, argv, [](LocalSearchService &service) {
            // Any other outcome makes the process end at once with code 2 instead of serving.
            return service.claim() == LocalSearchService::Claim::Owner;
        });
    }
    QCoreApplication application(argc, argv);
    TestLocalSearchService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localsearchservice.moc"

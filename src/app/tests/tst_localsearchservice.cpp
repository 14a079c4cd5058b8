#include <app/handoverpipe.h>
#include <app/localsearchservice.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>

using namespace lumarko;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(lumarko::HandOverRequest)

namespace {

// With one of these arguments the test program is a running window of its
// own, in a process that the test can end: it claims and prints "owner", then
// prints every request it carries out, one per line. The silent owner claims
// the same way but listens on a pipe that takes connections and never greets,
// as a hung window does; it prints whatever reaches it.
constexpr char ownerArgument[] = "--owner";
constexpr char silentOwnerArgument[] = "--silent-owner";

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int runOwner(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    LocalSearchService service;
    QObject::connect(&service, &SearchRequests::searchRequested, [](const QString &text, const QString &) {
        say("search " + text.toUtf8());
    });
    QObject::connect(&service, &SearchRequests::activationRequested, [](const QString &) { say("activate"); });
    if (service.claim() != LocalSearchService::Claim::Owner)
        return 2;
    service.serve();
    say("owner");
    return application.exec();
}

// The pipe's listening end for the test: the next start that connects.
std::unique_ptr<HandOverPipe> acceptStart()
{
    auto pipe = std::make_unique<HandOverPipe>(HandOverPipe::createListeningEnd());
    if (!pipe->isOpen())
        return nullptr;
    // The pipe is open for overlapped I/O, which ConnectNamedPipe must follow.
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD ignored = 0;
    const bool connected = ConnectNamedPipe(pipe->handle(), &overlapped)
                           || GetLastError() == ERROR_PIPE_CONNECTED
                           || (GetLastError() == ERROR_IO_PENDING
                               && GetOverlappedResult(pipe->handle(), &overlapped, &ignored, TRUE));
    CloseHandle(overlapped.hEvent);
    return connected ? std::move(pipe) : nullptr;
}

int runSilentOwner(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    LocalSearchService claim;
    if (claim.claim() != LocalSearchService::Claim::Owner)
        return 2;
    claim.stopListening();
    say("owner");
    // Takes every start that connects and reads what it sends; answers never.
    for (;;) {
        const std::unique_ptr<HandOverPipe> start = acceptStart();
        if (!start)
            return 3;
        QByteArray received;
        while (start->read(received, 1, QDeadlineTimer::Forever) == HandOverPipe::Result::Done)
            say("received " + received);
    }
}

// A running window in a process of its own.
class OwnerProcess
{
public:
    explicit OwnerProcess(const char *argument)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QString::fromLatin1(argument)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~OwnerProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    OwnerProcess(const OwnerProcess &) = delete;
    OwnerProcess &operator=(const OwnerProcess &) = delete;

    bool waitUntilOwner()
    {
        while (!m_output.contains("owner\n")) {
            if (!m_process.waitForReadyRead(30000))
                return false;
            m_output += m_process.readAllStandardOutput().replace("\r\n", "\n");
        }
        m_output.clear();
        return true;
    }
    QByteArray output()
    {
        m_output += m_process.readAllStandardOutput().replace("\r\n", "\n");
        return m_output;
    }
    bool waitForOutput() { return m_process.waitForReadyRead(30000); }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A later start on a thread of its own, as the owner in this process carries
// requests out on the test's thread.
std::future<HandOverResult> handOverLater(const HandOverRequest &request, std::chrono::milliseconds limit = 30000ms)
{
    return std::async(std::launch::async, [request, limit] {
        LocalSearchService start;
        if (start.claim() != LocalSearchService::Claim::Queued)
            return HandOverResult{HandOverResult::Outcome::NameAcquired, 0};
        return start.handOver(request, limit);
    });
}

} // namespace

class TestLocalSearchService : public QObject
{
    Q_OBJECT

private slots:
    void requestGoesThroughThePipeWhole_data();
    void requestGoesThroughThePipeWhole();
    void firstStartOwnsTheClaim();
    void handOver_data();
    void handOver();
    void requestsWaitForTheWindow();
    void silentOwnerGetsNothing();
    void ownerEndsWhileTheStartWaits();
};

void TestLocalSearchService::requestGoesThroughThePipeWhole_data()
{
    QTest::addColumn<HandOverRequest>("request");
    QTest::newRow("words") << HandOverRequest{true, QStringLiteral("ĉevalo kaj hundo"), QString()};
    QTest::newRow("two lines") << HandOverRequest{true, QStringLiteral("Haus\nBaum"), QString()};
    QTest::newRow("an empty word") << HandOverRequest{true, QString(), QString()};
    QTest::newRow("no word") << HandOverRequest{false, QString(), QStringLiteral("token")};
}

// Encoded by a start, read by the window, in pieces as a pipe may deliver
// them; what is not a request is refused.
void TestLocalSearchService::requestGoesThroughThePipeWhole()
{
    QFETCH(HandOverRequest, request);
    const QByteArray bytes = HandOverPipe::encode(request);
    std::future<HandOverRequest> read = std::async(std::launch::async, [] {
        HandOverRequest received;
        const std::unique_ptr<HandOverPipe> window = acceptStart();
        if (window)
            window->readRequest(received, QDeadlineTimer(30000));
        return received;
    });
    // Connected once the other thread listens (QTRY would connect twice).
    unsigned long error = 0;
    void *handle = HandOverPipe::connect(error);
    for (QDeadlineTimer deadline(30000); handle == INVALID_HANDLE_VALUE && !deadline.hasExpired();) {
        QTest::qWait(10);
        handle = HandOverPipe::connect(error);
    }
    HandOverPipe start(handle);
    QVERIFY2(start.isOpen(), qPrintable(QStringLiteral("error %1 on %2").arg(error).arg(HandOverPipe::name())));
    QCOMPARE(start.write(bytes.left(3), QDeadlineTimer(30000)), HandOverPipe::Result::Done);
    QCOMPARE(start.write(bytes.mid(3), QDeadlineTimer(30000)), HandOverPipe::Result::Done);
    const HandOverRequest received = read.get();
    QCOMPARE(received.hasWords, request.hasWords);
    QCOMPARE(received.text, request.text);
    QCOMPARE(received.activationToken, request.activationToken);
}

void TestLocalSearchService::firstStartOwnsTheClaim()
{
    OwnerProcess owner(ownerArgument);
    QVERIFY(owner.waitUntilOwner());
    std::future<LocalSearchService::Claim> second = std::async(std::launch::async, [] {
        return LocalSearchService().claim();
    });
    QCOMPARE(second.get(), LocalSearchService::Claim::Queued);

    // The owner ends: the next start owns the claim.
    owner.kill();
    std::future<LocalSearchService::Claim> next = std::async(std::launch::async, [] {
        return LocalSearchService().claim();
    });
    QCOMPARE(next.get(), LocalSearchService::Claim::Owner);
}

void TestLocalSearchService::handOver_data()
{
    QTest::addColumn<bool>("hasWords");
    QTest::addColumn<QString>("text");

    QTest::newRow("words") << true << QStringLiteral("ĉevalo kaj hundo");
    QTest::newRow("two lines go over whole") << true << QStringLiteral("Haus\nBaum");
    QTest::newRow("an empty word") << true << QString();
    QTest::newRow("no word: raise only") << false << QString();
}

void TestLocalSearchService::handOver()
{
    QFETCH(bool, hasWords);
    QFETCH(QString, text);

    LocalSearchService service;
    QCOMPARE(service.claim(), LocalSearchService::Claim::Owner);
    service.serve();
    QSignalSpy searches(&service, &SearchRequests::searchRequested);
    QSignalSpy activations(&service, &SearchRequests::activationRequested);

    std::future<HandOverResult> handedOver = handOverLater({hasWords, text, QString()});
    QTRY_VERIFY(handedOver.wait_for(0s) == std::future_status::ready);
    QCOMPARE(handedOver.get().outcome, HandOverResult::Outcome::HandedOver);

    QSignalSpy &arrived = hasWords ? searches : activations;
    QTRY_COMPARE(arrived.size(), 1);
    if (hasWords) {
        QCOMPARE(searches.at(0).at(0).toString(), text);
        QCOMPARE(activations.size(), 0);
    } else {
        QCOMPARE(searches.size(), 0);
    }
}

// Before the window is there (lists loading, an error dialog open), requests
// are kept; once it is, they are carried out in the order they came. Their
// starts were done long before: they do not wait for the window.
void TestLocalSearchService::requestsWaitForTheWindow()
{
    LocalSearchService service;
    QCOMPARE(service.claim(), LocalSearchService::Claim::Owner);
    QSignalSpy searches(&service, &SearchRequests::searchRequested);
    QSignalSpy activations(&service, &SearchRequests::activationRequested);

    for (const HandOverRequest &request : {HandOverRequest{true, QStringLiteral("domo"), {}},
                                           HandOverRequest{false, {}, {}},
                                           HandOverRequest{true, QStringLiteral("arbo"), {}}}) {
        std::future<HandOverResult> start = handOverLater(request);
        QTRY_VERIFY(start.wait_for(0s) == std::future_status::ready);
        QCOMPARE(start.get().outcome, HandOverResult::Outcome::HandedOver);
    }
    QCoreApplication::processEvents();
    QCOMPARE(searches.size() + activations.size(), 0);

    service.serve();
    QCOMPARE(searches.size(), 2);
    QCOMPARE(searches.at(0).at(0).toString(), QStringLiteral("domo"));
    QCOMPARE(searches.at(1).at(0).toString(), QStringLiteral("arbo"));
    QCOMPARE(activations.size(), 1);
}

// A window that cannot answer costs a start the limit and no more; the start
// names the window's process. Nothing reaches that window: the words go only
// after its greeting.
void TestLocalSearchService::silentOwnerGetsNothing()
{
    OwnerProcess owner(silentOwnerArgument);
    QVERIFY(owner.waitUntilOwner());

    std::future<HandOverResult> refused = handOverLater({true, QStringLiteral("given up"), QString()}, 500ms);
    QTRY_VERIFY_WITH_TIMEOUT(refused.wait_for(0s) == std::future_status::ready, 30000);
    const HandOverResult result = refused.get();
    QCOMPARE(result.outcome, HandOverResult::Outcome::NoAnswer);
    QCOMPARE(qint64(result.ownerProcessId), owner.processId());
    QVERIFY2(!owner.output().contains("received"), owner.output().constData());
}

// The window ends while a start waits for its answer: the start takes over the
// claim and becomes the window itself.
void TestLocalSearchService::ownerEndsWhileTheStartWaits()
{
    OwnerProcess owner(silentOwnerArgument);
    QVERIFY(owner.waitUntilOwner());

    std::future<HandOverResult> waiting = handOverLater({true, QStringLiteral("domo"), QString()}, 60000ms);
    QVERIFY(waiting.wait_for(0s) == std::future_status::timeout);
    owner.kill();
    QTRY_VERIFY_WITH_TIMEOUT(waiting.wait_for(0s) == std::future_status::ready, 30000);
    QCOMPARE(waiting.get().outcome, HandOverResult::Outcome::NameAcquired);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], ownerArgument) == 0)
        return runOwner(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], silentOwnerArgument) == 0)
        return runSilentOwner(argc, argv);
    QCoreApplication application(argc, argv);
    TestLocalSearchService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localsearchservice.moc"

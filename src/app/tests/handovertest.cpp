#include "handovertest.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>

#ifdef _WIN32
#include <windows.h>

#include <tlhelp32.h>
#else
#include <csignal>
#include <sys/types.h>
#endif

namespace lumarko {

using namespace std::chrono_literals;
using Outcome = HandOverResult::Outcome;

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

namespace {

// Where the line after the first whole line in output that is line begins;
// -1 if there is none.
qsizetype afterLine(const QByteArray &output, const QByteArray &line)
{
    const QByteArray whole = line + '\n';
    if (output.startsWith(whole))
        return whole.size();
    const qsizetype at = output.indexOf('\n' + whole);
    return at < 0 ? -1 : at + 1 + whole.size();
}

#ifdef _WIN32
// Suspends or resumes every thread of a process: Windows has no signal that
// stops a whole process.
void forEachThread(qint64 processId, DWORD (*action)(HANDLE))
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != static_cast<DWORD>(processId))
            continue;
        if (const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            action(thread);
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
}
#endif

} // namespace

OwnerProcess::OwnerProcess()
{
    m_process.setProgram(QCoreApplication::applicationFilePath());
    m_process.setArguments({QString::fromLatin1(ownerArgument)});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
}

OwnerProcess::~OwnerProcess()
{
    resume();
    kill();
}

bool OwnerProcess::waitForLine(const QByteArray &line)
{
    while (afterLine(output(), line) < 0) {
        if (!m_process.waitForReadyRead(30000))
            return afterLine(output(), line) >= 0;
    }
    return true;
}

bool OwnerProcess::waitUntilOwner()
{
    if (!waitForLine("owner"))
        return false;
    m_output.remove(0, afterLine(m_output, "owner"));
    return true;
}

QByteArray OwnerProcess::output()
{
    m_output += m_process.readAllStandardOutput().replace("\r\n", "\n");
    return m_output;
}

void OwnerProcess::stop()
{
    if (m_process.state() != QProcess::Running)
        return;
#ifdef _WIN32
    forEachThread(m_process.processId(), SuspendThread);
#else
    ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP);
#endif
}

void OwnerProcess::resume()
{
    if (m_process.state() != QProcess::Running)
        return;
#ifdef _WIN32
    forEachThread(m_process.processId(), ResumeThread);
#else
    ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
#endif
}

void OwnerProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

bool OwnerProcess::release()
{
    m_process.write("\n");
    m_process.closeWriteChannel();
    return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit
           && m_process.exitCode() == 0;
}

std::future<HandOverResult> HandOverTest::handOverLater(const HandOverRequest &request)
{
    return handOverLater(request, 30000ms);
}

bool HandOverTest::finished(std::future<HandOverResult> &start)
{
    return start.wait_for(0s) == std::future_status::ready;
}

void HandOverTest::addRequests()
{
    QTest::addColumn<HandOverRequest>("request");
    QTest::newRow("words") << HandOverRequest{true, QStringLiteral("ĉevalo kaj hundo"), QString()};
    QTest::newRow("words with an activation token")
            << HandOverRequest{true, QStringLiteral("sxipo"), QStringLiteral("token-1")};
    QTest::newRow("two lines go over whole") << HandOverRequest{true, QStringLiteral("Haus\nBaum"), QString()};
    QTest::newRow("an empty word") << HandOverRequest{true, QString(), QString()};
    QTest::newRow("no word: raise only") << HandOverRequest{false, QString(), QString()};
    QTest::newRow("no word with a token") << HandOverRequest{false, QString(), QStringLiteral("token-2")};
}

namespace {

// Whether the window carried out exactly this request.
bool carriedOut(const HandOverRequest &request, const QList<QVariantList> &searches,
                const QList<QVariantList> &activations)
{
    if (!request.hasWords)
        return searches.isEmpty() && activations.size() == 1
               && activations.at(0).at(0).toString() == request.activationToken;
    return activations.isEmpty() && searches.size() == 1 && searches.at(0).at(0).toString() == request.text
           && searches.at(0).at(1).toString() == request.activationToken;
}

} // namespace

void HandOverTest::handOver_data()
{
    addRequests();
}

void HandOverTest::handsOverWhole(const HandOverRequest &request,
                                  const std::function<std::future<HandOverResult>()> &startHandsOver)
{
    const std::unique_ptr<SearchRequests> window = claimWindow();
    QVERIFY(window);
    window->serve();
    QSignalSpy searches(window.get(), &SearchRequests::searchRequested);
    QSignalSpy activations(window.get(), &SearchRequests::activationRequested);

    std::future<HandOverResult> start = startHandsOver();
    QTRY_VERIFY(finished(start));
    QCOMPARE(start.get().outcome, Outcome::HandedOver);
    QTRY_VERIFY(carriedOut(request, searches, activations));
}

void HandOverTest::handOver()
{
    QFETCH(HandOverRequest, request);
    handsOverWhole(request, [this, &request] { return handOverLater(request); });
}

// Before the window is there (lists loading, an error dialog open), requests
// are kept; once it is, they are carried out in the order they came. Their
// starts were done long before: the window took their words at once.
void HandOverTest::requestsWaitForTheWindow()
{
    const std::unique_ptr<SearchRequests> window = claimWindow();
    QVERIFY(window);
    QStringList carried;
    connect(window.get(), &SearchRequests::searchRequested, this,
            [&carried](const QString &text) { carried << text; });
    connect(window.get(), &SearchRequests::activationRequested, this,
            [&carried](const QString &token) { carried << QStringLiteral("activate ") + token; });

    for (const HandOverRequest &request : {HandOverRequest{true, QStringLiteral("domo"), {}},
                                           HandOverRequest{false, {}, QStringLiteral("t")},
                                           HandOverRequest{true, QStringLiteral("arbo"), QStringLiteral("u")}}) {
        std::future<HandOverResult> start = handOverLater(request);
        QTRY_VERIFY(finished(start));
        QCOMPARE(start.get().outcome, Outcome::HandedOver);
    }
    QCoreApplication::processEvents();
    QCOMPARE(carried, QStringList());

    window->serve();
    QCOMPARE(carried, (QStringList{QStringLiteral("domo"), QStringLiteral("activate t"), QStringLiteral("arbo")}));
}

// Carrying out a request opens a dialog, whose event loop takes the words of
// another start in: they wait behind those that were there before them.
void HandOverTest::requestsDuringADialogWaitTheirTurn()
{
    const std::unique_ptr<SearchRequests> window = claimWindow();
    QVERIFY(window);
    QStringList carried;
    std::future<HandOverResult> duringTheDialog;
    connect(window.get(), &SearchRequests::searchRequested, this, [&](const QString &text) {
        carried << text;
        if (text != QLatin1String("eins"))
            return;
        duringTheDialog = handOverLater({true, QStringLiteral("drei"), {}});
        QEventLoop dialog;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (finished(duringTheDialog))
                dialog.quit();
        });
        poll.start(5);
        QTimer::singleShot(30000, &dialog, &QEventLoop::quit);
        dialog.exec();
    });

    for (const QString &text : {QStringLiteral("eins"), QStringLiteral("zwei")}) {
        std::future<HandOverResult> start = handOverLater({true, text, {}});
        QTRY_VERIFY(finished(start));
        QCOMPARE(start.get().outcome, Outcome::HandedOver);
    }
    window->serve();
    QVERIFY(finished(duringTheDialog));
    QCOMPARE(duringTheDialog.get().outcome, Outcome::HandedOver);
    QCOMPARE(carried, (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")}));
}

// A window that cannot answer (here: stopped) costs a start the limit and no
// more; the start names its process. Nothing was sent to it but what asks for
// a sign of life, so woken up it carries out none of the words that start
// gave up on.
void HandOverTest::stoppedOwnerGetsNothing()
{
    OwnerProcess owner;
    QVERIFY(owner.waitUntilOwner());
    owner.stop();

    std::future<HandOverResult> refused = handOverLater({true, QStringLiteral("given up"), {}}, 500ms);
    QTRY_VERIFY_WITH_TIMEOUT(finished(refused), 30000);
    const HandOverResult result = refused.get();
    QCOMPARE(result.outcome, Outcome::NoAnswer);
    QCOMPARE(qint64(result.ownerProcessId), owner.processId());

    owner.resume();
    std::future<HandOverResult> later = handOverLater({true, QStringLiteral("later"), {}});
    QTRY_VERIFY_WITH_TIMEOUT(finished(later), 30000);
    QCOMPARE(later.get().outcome, Outcome::HandedOver);
    QVERIFY(owner.waitForLine("search later "));
    // Requests are carried out in order: had the first come over, it would be here.
    QCOMPARE(owner.output(), QByteArray("search later \n"));
}

// The window gives its sign of life and stops before it has taken the words,
// for longer than the limit: the start, its words sent, waits for the
// window's answer instead of saying they never were, and the window, going
// on, takes them.
void HandOverTest::ownerStopsAfterItsSignOfLife()
{
    constexpr std::chrono::milliseconds limit = 300ms;
    const std::unique_ptr<MisbehavingOwner> owner = ownerThatStopsAfterItsSignOfLife(3 * limit);
    QVERIFY(owner && owner->ready());

    std::future<HandOverResult> start = handOverLater({true, QStringLiteral("domo"), {}}, limit);
    QTRY_VERIFY_WITH_TIMEOUT(finished(start), 30000);
    QCOMPARE(start.get().outcome, Outcome::HandedOver);
    QVERIFY(owner->tookWords());
}

// The window ends while a start waits for its answer: the start, next in
// line, takes over the claim and becomes the window itself.
void HandOverTest::ownerEndsWhileTheStartWaits()
{
    OwnerProcess owner;
    QVERIFY(owner.waitUntilOwner());
    owner.stop();

    std::future<HandOverResult> waiting = handOverLater({true, QStringLiteral("domo"), {}}, 60000ms);
    owner.kill();
    QTRY_VERIFY_WITH_TIMEOUT(finished(waiting), 30000);
    QCOMPARE(waiting.get().outcome, Outcome::NameAcquired);
}

// The window has closed and its process has not ended yet (it is held just
// after its event loop): a start no longer finds it, and becomes the window
// itself, instead of being told that its words arrived where nothing carries
// them out.
void HandOverTest::windowClosesAsAStartHandsOver()
{
    OwnerProcess owner;
    QVERIFY(owner.waitUntilOwner());
    std::future<HandOverResult> closing = handOverLater({true, QStringLiteral("quit"), {}});
    QTRY_VERIFY_WITH_TIMEOUT(finished(closing), 30000);
    QCOMPARE(closing.get().outcome, Outcome::HandedOver);
    QVERIFY(owner.waitForLine("ended"));

    std::future<HandOverResult> start = handOverLater({true, QStringLiteral("domo"), {}});
    QTRY_VERIFY_WITH_TIMEOUT(finished(start), 60000);
    QCOMPARE(start.get().outcome, Outcome::NameAcquired);
    QVERIFY(owner.release());
    QVERIFY2(!owner.output().contains("domo"), owner.output().constData());
}

} // namespace lumarko

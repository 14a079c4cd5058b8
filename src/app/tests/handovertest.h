#pragma once

#include <app/handoverrequest.h>
#include <app/searchrequests.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QString>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>

namespace lumarko {

// Lines of a running window of the test's own (see runOwnerProcess): what it
// carries out, and where it is.
void say(const QByteArray &line);

// With this argument the test program is a running window of its own, in a
// process that the test can stop and end.
inline constexpr char ownerArgument[] = "--owner";

// That window: claims as the platform does (claim returns whether this start
// owns the claim), says "owner", then one line per request it carries out.
// It quits its event loop when it carries out the word "quit", as a window
// the user closes; then it stops listening as the program does, says "ended"
// and holds there until it reads a line, a process that takes its time to end.
template <class Service, class Claim>
int runOwnerProcess(int argc, char **argv, Claim claim)
{
    QCoreApplication application(argc, argv);
    Service service;
    QObject::connect(&service, &SearchRequests::searchRequested, [](const QString &text, const QString &token) {
        say("search " + text.toUtf8() + ' ' + token.toUtf8());
        if (text == QLatin1String("quit"))
            QCoreApplication::quit();
    });
    QObject::connect(&service, &SearchRequests::activationRequested,
                     [](const QString &token) { say("activate " + token.toUtf8()); });
    if (!claim(service))
        return 2;
    service.serve();
    say("owner");
    application.exec();
    service.stopListening();
    say("ended");
    char line[16];
    return std::fgets(line, sizeof line, stdin) != nullptr ? 0 : 3;
}

// The window of runOwnerProcess in a process of its own.
class OwnerProcess
{
public:
    OwnerProcess();
    ~OwnerProcess();
    OwnerProcess(const OwnerProcess &) = delete;
    OwnerProcess &operator=(const OwnerProcess &) = delete;

    // Waits until the window owns the claim.
    bool waitUntilOwner();
    // Waits until the window says line; false if it ends or says nothing more.
    bool waitForLine(const QByteArray &line);
    // What it said since it owned the claim, one line each.
    QByteArray output();
    qint64 processId() const { return m_process.processId(); }

    // Every thread of the process, as a stopped or hung program: SIGSTOP and
    // SIGCONT on Linux, every thread suspended and resumed on Windows.
    void stop();
    void resume();
    void kill();
    // Lets a window that holds after its event loop end.
    bool release();

private:
    QProcess m_process;
    QByteArray m_output;
};

// An owner of the claim in the test's own process, written on the platform's
// plain interfaces so that it can misbehave as a window cannot be made to.
class MisbehavingOwner
{
public:
    virtual ~MisbehavingOwner() = default;
    // It owns the claim and waits for a start.
    virtual bool ready() const = 0;
    // It took the words of a start.
    virtual bool tookWords() const = 0;
};

// The cases of the hand-over that hold on every platform, through the
// platform's own claim and channel; a suite derives from it and supplies them.
class HandOverTest : public QObject
{
    Q_OBJECT

protected:
    // The running window, in this process: it has claimed, and carries
    // requests out on the test's thread once it serves.
    virtual std::unique_ptr<SearchRequests> claimWindow() = 0;
    // A later start on a thread of its own, for the window in this process
    // carries requests out on the test's thread; a generous limit, since only
    // the tests of a window that does not answer wait it out.
    virtual std::future<HandOverResult> handOverLater(const HandOverRequest &request,
                                                      std::chrono::milliseconds limit) = 0;
    // An owner that gives the next start its sign of life and then stops for
    // hold before it goes on and takes the words.
    virtual std::unique_ptr<MisbehavingOwner> ownerThatStopsAfterItsSignOfLife(std::chrono::milliseconds hold) = 0;

    std::future<HandOverResult> handOverLater(const HandOverRequest &request);
    static bool finished(std::future<HandOverResult> &start);
    // The requests of the hand-over table: a column "request".
    static void addRequests();
    // A window in this process that serves, a start (made once the window
    // is there) that hands request over to it, and the window carries out
    // exactly that request.
    void handsOverWhole(const HandOverRequest &request,
                        const std::function<std::future<HandOverResult>()> &startHandsOver);

private slots:
    void handOver_data();
    void handOver();
    void requestsWaitForTheWindow();
    void requestsDuringADialogWaitTheirTurn();
    void stoppedOwnerGetsNothing();
    void ownerStopsAfterItsSignOfLife();
    void ownerEndsWhileTheStartWaits();
    void windowClosesAsAStartHandsOver();
};

} // namespace lumarko

Q_DECLARE_METATYPE(lumarko::HandOverRequest)

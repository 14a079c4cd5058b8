#include <app/handover.h>
#include <app/searchservice.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <dbus/dbus.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <future>
#include <sys/types.h>

using namespace lumarko;
using namespace std::chrono_literals;

namespace {

const QString secondStart = QStringLiteral("second start");

// With this argument the test program is a running window of its own: it owns
// the name and prints every request it carries out, one per line.
constexpr char ownerArgument[] = "--owner";

int runOwner(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    SearchService service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QObject::connect(&service, &SearchService::searchRequested, [](const QString &text, const QString &token) {
        std::printf("search %s %s\n", qPrintable(text), qPrintable(token));
        std::fflush(stdout);
    });
    QObject::connect(&service, &SearchService::activationRequested, [](const QString &token) {
        std::printf("activate %s\n", qPrintable(token));
        std::fflush(stdout);
    });
    if (service.claim(bus) != SearchService::Claim::Owner)
        return 2;
    service.serve();
    std::printf("owner\n");
    std::fflush(stdout);
    return application.exec();
}

// A running window in a process of its own, so that it can be stopped.
class OwnerProcess
{
public:
    OwnerProcess()
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QString::fromLatin1(ownerArgument)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~OwnerProcess()
    {
        signal(SIGCONT);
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
            m_output += m_process.readAllStandardOutput();
        }
        m_output.clear();
        return true;
    }
    // The requests it carried out since it owned the name.
    QByteArray carriedOut()
    {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }
    bool waitForOutput()
    {
        return m_process.waitForReadyRead(30000);
    }
    qint64 processId() const { return m_process.processId(); }
    void signal(int number) const
    {
        if (m_process.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(m_process.processId()), number);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A window that ends the moment a start's words reach its connection, before
// it reads them: it owns the name, answers pings until then, and closes its
// connection on the first call to its service. Written on libdbus, which
// answers pings only when asked to, unlike Qt's connection thread.
class VanishingOwner
{
public:
    VanishingOwner()
    {
        DBusError error;
        dbus_error_init(&error);
        m_connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        if (m_connection == nullptr) {
            dbus_error_free(&error);
            return;
        }
        dbus_connection_set_exit_on_disconnect(m_connection, false);
        m_owner = dbus_bus_request_name(m_connection, SearchService::serviceName.toUtf8().constData(),
                                        DBUS_NAME_FLAG_DO_NOT_QUEUE, &error)
                  == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&error);
        if (m_owner)
            m_thread = std::async(std::launch::async, [this] { serve(); });
    }
    ~VanishingOwner()
    {
        m_stop = true;
        if (m_thread.valid())
            m_thread.wait();
        if (m_connection != nullptr) {
            dbus_connection_close(m_connection);
            dbus_connection_unref(m_connection);
        }
    }
    VanishingOwner(const VanishingOwner &) = delete;
    VanishingOwner &operator=(const VanishingOwner &) = delete;

    bool owns() const { return m_owner; }
    bool vanished() const { return m_vanished; }

private:
    void serve()
    {
        while (!m_stop && dbus_connection_read_write(m_connection, 50)) {
            while (DBusMessage *message = dbus_connection_pop_message(m_connection)) {
                const bool ping = dbus_message_is_method_call(message, "org.freedesktop.DBus.Peer", "Ping");
                const bool call = dbus_message_has_interface(message, SearchService::interfaceName.toUtf8().constData());
                if (ping) {
                    DBusMessage *reply = dbus_message_new_method_return(message);
                    dbus_connection_send(m_connection, reply, nullptr);
                    dbus_connection_flush(m_connection);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(message);
                if (call) {
                    // Gone, with every message still unread on its connection.
                    dbus_connection_close(m_connection);
                    m_vanished = true;
                    return;
                }
            }
        }
    }

    DBusConnection *m_connection = nullptr;
    bool m_owner = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_vanished{false};
    std::future<void> m_thread;
};

} // namespace

// Runs on a session bus of its own (dbus-run-session): the service on one
// connection, the second start's hand-over on another, as two programs have.
class TestSearchService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void claimQueuesBehindTheOwner();
    void handOver_data();
    void handOver();
    void callsWaitForTheWindow();
    void stoppedOwnerGetsNothing();
    void ownerEndsWhileTheStartWaits();
    void ownerEndsAsTheWordsArrive();

private:
    // The hand-over blocks until it has an answer, and an in-process service
    // carries calls out on this thread: the hand-over runs on a thread of its own.
    // A generous limit: only the test of a window that does not answer waits it out.
    static std::future<HandOverResult> handOverLater(const HandOverRequest &request,
                                                     std::chrono::milliseconds limit = 30000ms);
    // The second start's connection, queued for the name as a start is.
    static bool queueSecondStart(SearchService &service);
};

void TestSearchService::init()
{
    QVERIFY2(sessionBusAvailable(), "no session bus: run the test under dbus-run-session");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, secondStart).isConnected());
}

void TestSearchService::cleanup()
{
    QDBusConnection::disconnectFromBus(secondStart);
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(SearchService::objectPath);
    bus.interface()->unregisterService(SearchService::serviceName);
}

std::future<HandOverResult> TestSearchService::handOverLater(const HandOverRequest &request,
                                                             std::chrono::milliseconds limit)
{
    return std::async(std::launch::async, [request, limit] {
        QDBusConnection bus(secondStart);
        return lumarko::handOver(bus, request, limit);
    });
}

bool TestSearchService::queueSecondStart(SearchService &service)
{
    QDBusConnection bus(secondStart);
    return service.claim(bus) == SearchService::Claim::Queued;
}

void TestSearchService::claimQueuesBehindTheOwner()
{
    SearchService first;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCOMPARE(first.claim(bus), SearchService::Claim::Owner);
    QVERIFY(bus.objectRegisteredAt(SearchService::objectPath));

    SearchService second;
    QVERIFY(queueSecondStart(second));
    QDBusConnectionInterface *daemon = bus.interface();
    QCOMPARE(daemon->serviceOwner(SearchService::serviceName).value(), bus.baseService());

    // The first window ends: the start next in the queue owns the name.
    QVERIFY(daemon->unregisterService(SearchService::serviceName).value());
    QCOMPARE(daemon->serviceOwner(SearchService::serviceName).value(), QDBusConnection(secondStart).baseService());
}

void TestSearchService::handOver_data()
{
    QTest::addColumn<bool>("hasWords");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("token");

    QTest::newRow("words") << true << QStringLiteral("ĉevalo kaj hundo") << QString();
    QTest::newRow("words with an activation token") << true << QStringLiteral("sxipo") << QStringLiteral("token-1");
    QTest::newRow("two lines go over whole") << true << QStringLiteral("Haus\nBaum") << QString();
    QTest::newRow("an empty word") << true << QString() << QString();
    QTest::newRow("no word: raise only") << false << QString() << QString();
    QTest::newRow("no word with a token") << false << QString() << QStringLiteral("token-2");
}

void TestSearchService::handOver()
{
    QFETCH(bool, hasWords);
    QFETCH(QString, text);
    QFETCH(QString, token);

    SearchService service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCOMPARE(service.claim(bus), SearchService::Claim::Owner);
    service.serve();
    QSignalSpy searches(&service, &SearchService::searchRequested);
    QSignalSpy activations(&service, &SearchService::activationRequested);

    SearchService secondService;
    QVERIFY(queueSecondStart(secondService));
    std::future<HandOverResult> handedOver = handOverLater({hasWords, text, token});
    QTRY_VERIFY(handedOver.wait_for(0s) == std::future_status::ready);
    QCOMPARE(handedOver.get().outcome, HandOverResult::Outcome::HandedOver);

    QSignalSpy &arrived = hasWords ? searches : activations;
    QTRY_COMPARE(arrived.size(), 1);
    if (hasWords) {
        QCOMPARE(searches.at(0).at(0).toString(), text);
        QCOMPARE(searches.at(0).at(1).toString(), token);
        QCOMPARE(activations.size(), 0);
    } else {
        QCOMPARE(searches.size(), 0);
        QCOMPARE(activations.at(0).at(0).toString(), token);
    }
}

// Before the window is there (lists loading, an error dialog open), calls are
// kept, unanswered; once it is, they are carried out in the order they came
// and only then answered.
void TestSearchService::callsWaitForTheWindow()
{
    SearchService service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCOMPARE(service.claim(bus), SearchService::Claim::Owner);
    QSignalSpy searches(&service, &SearchService::searchRequested);
    QSignalSpy activations(&service, &SearchService::activationRequested);

    QDBusConnection caller(secondStart);
    const auto call = [&](const QString &method, const QVariantList &arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(SearchService::serviceName, SearchService::objectPath,
                                                              SearchService::interfaceName, method);
        message.setArguments(arguments);
        return caller.asyncCall(message);
    };
    QList<QDBusPendingCall> calls{call(QStringLiteral("Search"), {QStringLiteral("domo")}),
                                  call(QStringLiteral("Activate"), {QStringLiteral("t")}),
                                  call(QStringLiteral("SearchWithActivationToken"),
                                       {QStringLiteral("arbo"), QStringLiteral("u")})};
    // A ping from the same caller comes back after the calls have been passed
    // to this thread; then the events that carry them are handled.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
            bus.baseService(), QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QCOMPARE(caller.call(ping).type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(searches.size() + activations.size(), 0);
    for (const QDBusPendingCall &pending : calls)
        QVERIFY(!pending.isFinished());

    service.serve();
    QCOMPARE(searches.size(), 2);
    QCOMPARE(searches.at(0).at(0).toString(), QStringLiteral("domo"));
    QCOMPARE(searches.at(1).at(0).toString(), QStringLiteral("arbo"));
    QCOMPARE(searches.at(1).at(1).toString(), QStringLiteral("u"));
    QCOMPARE(activations.size(), 1);
    for (QDBusPendingCall &pending : calls) {
        pending.waitForFinished();
        QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));
    }
}

// A window that cannot answer (here: stopped) costs a start the limit and
// no more; the start names its process. Nothing was sent to it but a ping, so
// woken up it carries out none of the words that start gave up on.
void TestSearchService::stoppedOwnerGetsNothing()
{
    OwnerProcess owner;
    QVERIFY(owner.waitUntilOwner());
    owner.signal(SIGSTOP);

    SearchService secondService;
    QVERIFY(queueSecondStart(secondService));
    std::future<HandOverResult> refused = handOverLater({true, QStringLiteral("given up"), QString()}, 300ms);
    QTRY_VERIFY_WITH_TIMEOUT(refused.wait_for(0s) == std::future_status::ready, 30000);
    const HandOverResult result = refused.get();
    QCOMPARE(result.outcome, HandOverResult::Outcome::NoAnswer);
    QCOMPARE(qint64(result.ownerProcessId), owner.processId());

    owner.signal(SIGCONT);
    std::future<HandOverResult> later = handOverLater({true, QStringLiteral("later"), QString()});
    QTRY_VERIFY_WITH_TIMEOUT(later.wait_for(0s) == std::future_status::ready, 30000);
    QCOMPARE(later.get().outcome, HandOverResult::Outcome::HandedOver);
    while (!owner.carriedOut().contains("later"))
        QVERIFY(owner.waitForOutput());
    // Requests are carried out in order: had the first come over, it would be here.
    QCOMPARE(owner.carriedOut(), QByteArray("search later \n"));
}

// The window ends while a start waits for its answer: the start, next in the
// queue, owns the name and becomes the window itself.
void TestSearchService::ownerEndsWhileTheStartWaits()
{
    OwnerProcess owner;
    QVERIFY(owner.waitUntilOwner());
    owner.signal(SIGSTOP);

    SearchService secondService;
    QVERIFY(queueSecondStart(secondService));
    std::future<HandOverResult> waiting = handOverLater({true, QStringLiteral("domo"), QString()}, 60000ms);
    QVERIFY(waiting.wait_for(0s) == std::future_status::timeout);
    owner.signal(SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(waiting.wait_for(0s) == std::future_status::ready, 30000);
    QCOMPARE(waiting.get().outcome, HandOverResult::Outcome::NameAcquired);
    QCOMPARE(QDBusConnection::sessionBus().interface()->serviceOwner(SearchService::serviceName).value(),
             QDBusConnection(secondStart).baseService());
}

// The window ends just as a start's words reach it, before it read them, and
// a third start, queued before this one, inherits the name: the words go to
// that third start's window, and only then is the start done.
void TestSearchService::ownerEndsAsTheWordsArrive()
{
    VanishingOwner owner;
    QVERIFY(owner.owns());
    SearchService third;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCOMPARE(third.claim(bus), SearchService::Claim::Queued);
    third.serve();
    QSignalSpy searches(&third, &SearchService::searchRequested);

    SearchService secondService;
    QVERIFY(queueSecondStart(secondService));
    std::future<HandOverResult> handedOver = handOverLater({true, QStringLiteral("domo"), QString()});
    QTRY_VERIFY_WITH_TIMEOUT(handedOver.wait_for(0s) == std::future_status::ready, 30000);
    QVERIFY(owner.vanished());
    QCOMPARE(handedOver.get().outcome, HandOverResult::Outcome::HandedOver);
    QTRY_COMPARE(searches.size(), 1);
    QCOMPARE(searches.at(0).at(0).toString(), QStringLiteral("domo"));
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], ownerArgument) == 0)
        return runOwner(argc, argv);
    QCoreApplication application(argc, argv);
    TestSearchService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchservice.moc"

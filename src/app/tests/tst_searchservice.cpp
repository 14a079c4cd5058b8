#include "handovertest.h"

#include <app/handover.h>
#include <app/searchservice.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

using namespace lumarko;
using namespace std::chrono_literals;

namespace {

const QString secondStart = QStringLiteral("second start");

// A window written on libdbus, which answers pings only when asked to, unlike
// Qt's connection thread. It owns the name on a connection of its own and
// serves it on a thread of its own.
class ScriptedOwner : public MisbehavingOwner
{
public:
    enum class Behaviour {
        // It ends the moment a start's words reach its connection, before it
        // reads them: it closes the connection with the call unread.
        EndsAsTheWordsArrive,
        // It answers the first ping and then stops for a while, reading
        // nothing; then it goes on, and takes the words it finds.
        StopsAfterItsFirstPing,
    };

    explicit ScriptedOwner(Behaviour behaviour, std::chrono::milliseconds hold = {})
        : m_behaviour(behaviour)
        , m_hold(hold)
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
            m_thread = std::async(std::launch::async, [this] {
                serve();
                // Closed where it was served: libdbus takes its locks in an
                // order that ThreadSanitizer holds against its creation.
                dbus_connection_close(m_connection);
            });
    }
    ~ScriptedOwner() override
    {
        m_stop = true;
        if (m_thread.valid())
            m_thread.wait();
        else if (m_connection != nullptr)
            dbus_connection_close(m_connection);
        if (m_connection != nullptr)
            dbus_connection_unref(m_connection);
    }
    ScriptedOwner(const ScriptedOwner &) = delete;
    ScriptedOwner &operator=(const ScriptedOwner &) = delete;

    bool ready() const override { return m_owner; }
    bool tookWords() const override { return m_took; }
    bool vanished() const { return m_vanished; }

private:
    void answer(DBusMessage *call)
    {
        DBusMessage *reply = dbus_message_new_method_return(call);
        dbus_connection_send(m_connection, reply, nullptr);
        dbus_connection_flush(m_connection);
        dbus_message_unref(reply);
    }

    void serve()
    {
        bool stopped = false;
        while (!m_stop && dbus_connection_read_write(m_connection, 50)) {
            while (DBusMessage *message = dbus_connection_pop_message(m_connection)) {
                const bool ping = dbus_message_is_method_call(message, "org.freedesktop.DBus.Peer", "Ping");
                const bool call = dbus_message_has_interface(message, SearchService::interfaceName.toUtf8().constData());
                if (call && m_behaviour == Behaviour::EndsAsTheWordsArrive) {
                    // Gone, with every message still unread on its connection.
                    dbus_message_unref(message);
                    m_vanished = true;
                    return;
                }
                if (call)
                    m_took = true;
                if (ping || call)
                    answer(message);
                dbus_message_unref(message);
                if (ping && m_behaviour == Behaviour::StopsAfterItsFirstPing && !stopped) {
                    stopped = true;
                    std::this_thread::sleep_for(m_hold);
                }
            }
        }
    }

    Behaviour m_behaviour;
    std::chrono::milliseconds m_hold;
    DBusConnection *m_connection = nullptr;
    bool m_owner = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_took{false};
    std::atomic<bool> m_vanished{false};
    std::future<void> m_thread;
};

} // namespace

// Runs on a session bus of its own (dbus-run-session): the window on the
// test's default connection or in a process of its own, a later start on a
// connection of its own, as two programs have.
class TestSearchService : public HandOverTest
{
    Q_OBJECT

protected:
    std::unique_ptr<SearchRequests> claimWindow() override;
    std::future<HandOverResult> handOverLater(const HandOverRequest &request,
                                              std::chrono::milliseconds limit) override;
    using HandOverTest::handOverLater;
    std::unique_ptr<MisbehavingOwner> ownerThatStopsAfterItsSignOfLife(std::chrono::milliseconds hold) override;

private slots:
    void init();
    void cleanup();
    void claimQueuesBehindTheOwner();
    void ownerEndsAsTheWordsArrive();

private:
    // The later start, queued for the name as a start is, once it hands over.
    std::unique_ptr<SearchService> m_secondStart;
};

void TestSearchService::init()
{
    QVERIFY2(sessionBusAvailable(), "no session bus: run the test under dbus-run-session");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, secondStart).isConnected());
}

void TestSearchService::cleanup()
{
    m_secondStart.reset();
    QDBusConnection::disconnectFromBus(secondStart);
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(SearchService::objectPath);
    bus.interface()->unregisterService(SearchService::serviceName);
}

std::unique_ptr<SearchRequests> TestSearchService::claimWindow()
{
    auto window = std::make_unique<SearchService>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (window->claim(bus) != SearchService::Claim::Owner)
        return nullptr;
    return window;
}

std::future<HandOverResult> TestSearchService::handOverLater(const HandOverRequest &request,
                                                             std::chrono::milliseconds limit)
{
    if (!m_secondStart) {
        m_secondStart = std::make_unique<SearchService>();
        QDBusConnection bus(secondStart);
        if (m_secondStart->claim(bus) != SearchService::Claim::Queued) {
            std::promise<HandOverResult> owner;
            owner.set_value({HandOverResult::Outcome::NameAcquired, 0});
            return owner.get_future();
        }
    }
    return std::async(std::launch::async, [request, limit] {
        QDBusConnection bus(secondStart);
        return lumarko::handOver(bus, request, limit);
    });
}

std::unique_ptr<MisbehavingOwner> TestSearchService::ownerThatStopsAfterItsSignOfLife(std::chrono::milliseconds hold)
{
    return std::make_unique<ScriptedOwner>(ScriptedOwner::Behaviour::StopsAfterItsFirstPing, hold);
}

void TestSearchService::claimQueuesBehindTheOwner()
{
    SearchService first;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCOMPARE(first.claim(bus), SearchService::Claim::Owner);
    QVERIFY(bus.objectRegisteredAt(SearchService::objectPath));

    SearchService second;
    QDBusConnection secondBus(secondStart);
    QCOMPARE(second.claim(secondBus), SearchService::Claim::Queued);
    QDBusConnectionInterface *daemon = bus.interface();
    QCOMPARE(daemon->serviceOwner(SearchService::serviceName).value(), bus.baseService());

    // The first window ends: the start next in the queue owns the name.
    QVERIFY(daemon->unregisterService(SearchService::serviceName).value());
    QCOMPARE(daemon->serviceOwner(SearchService::serviceName).value(), secondBus.baseService());
}

// The window ends just as a start's words reach it, before it read them, and
// a third start, queued before this one, inherits the name: the bus answers
// the start's call with an error, the words go to that third start's window,
// and only then is the start done.
void TestSearchService::ownerEndsAsTheWordsArrive()
{
    ScriptedOwner owner(ScriptedOwner::Behaviour::EndsAsTheWordsArrive);
    QVERIFY(owner.ready());
    SearchService third;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCOMPARE(third.claim(bus), SearchService::Claim::Queued);
    third.serve();
    QSignalSpy searches(&third, &SearchService::searchRequested);

    std::future<HandOverResult> handedOver = handOverLater({true, QStringLiteral("domo"), QString()});
    QTRY_VERIFY_WITH_TIMEOUT(finished(handedOver), 30000);
    QVERIFY(owner.vanished());
    QCOMPARE(handedOver.get().outcome, HandOverResult::Outcome::HandedOver);
    QCOMPARE(searches.size(), 1);
    QCOMPARE(searches.at(0).at(0).toString(), QStringLiteral("domo"));
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], ownerArgument) == 0) {
        return runOwnerProcess<SearchService>(argc, argv, [](SearchService &service) {
            // A connection of its own, as the program's: the window leaves it when it closes.
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("owner"));
            return service.claim(bus) == SearchService::Claim::Owner;
        });
    }
    QCoreApplication application(argc, argv);
    TestSearchService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchservice.moc"

#include <app/handover.h>
#include <app/searchservice.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

#include <future>

using namespace lumarko;

// Runs on a session bus of its own (dbus-run-session): the service on one
// connection, the second start's hand-over on another, as two programs have.
class TestSearchService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nobodyToHandOverTo();
    void handOver_data();
    void handOver();
    void nameTakenByAnother();

private:
    // The hand-over blocks until the service answers, and the service answers
    // from this thread's event loop: the call runs on a thread of its own.
    static std::future<bool> handOverLater(bool hasWords, const QString &text);
};

namespace {

const QString secondStart = QStringLiteral("second start");

} // namespace

void TestSearchService::init()
{
    QVERIFY2(sessionBusAvailable(), "no session bus: run the test under dbus-run-session");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, secondStart).isConnected());
}

void TestSearchService::cleanup()
{
    QDBusConnection::disconnectFromBus(secondStart);
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

std::future<bool> TestSearchService::handOverLater(bool hasWords, const QString &text)
{
    return std::async(std::launch::async, [hasWords, text] {
        QDBusConnection bus(secondStart);
        return lumarko::handOver(bus, hasWords, text);
    });
}

void TestSearchService::nobodyToHandOverTo()
{
    QDBusConnection bus(secondStart);
    QVERIFY(!lumarko::handOver(bus, true, QStringLiteral("hundo")));
}

void TestSearchService::handOver_data()
{
    QTest::addColumn<bool>("hasWords");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("token");

    QTest::newRow("words") << true << QStringLiteral("ĉevalo kaj hundo") << QString();
    QTest::newRow("words with an activation token") << true << QStringLiteral("sxipo") << QStringLiteral("token-1");
    QTest::newRow("an empty word") << true << QString() << QString();
    QTest::newRow("no word: raise only") << false << QString() << QString();
    QTest::newRow("no word with a token") << false << QString() << QStringLiteral("token-2");
}

void TestSearchService::handOver()
{
    QFETCH(bool, hasWords);
    QFETCH(QString, text);
    QFETCH(QString, token);
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());

    SearchService service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(service.registerOn(bus));
    QSignalSpy searches(&service, &SearchService::searchRequested);
    QSignalSpy activations(&service, &SearchService::activationRequested);

    std::future<bool> handedOver = handOverLater(hasWords, text);
    QTRY_VERIFY(handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    QVERIFY(handedOver.get());

    if (hasWords) {
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches.at(0).at(0).toString(), text);
        QCOMPARE(searches.at(0).at(1).toString(), token);
        QCOMPARE(activations.size(), 0);
    } else {
        QCOMPARE(searches.size(), 0);
        QCOMPARE(activations.size(), 1);
        QCOMPARE(activations.at(0).at(0).toString(), token);
    }

    bus.unregisterObject(SearchService::objectPath);
    QVERIFY(bus.interface()->unregisterService(SearchService::serviceName));
}

void TestSearchService::nameTakenByAnother()
{
    QDBusConnection other(secondStart);
    QVERIFY(other.interface()->registerService(SearchService::serviceName).isValid());

    SearchService service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The first owner keeps the name, and this object is not left half offered.
    QVERIFY(!service.registerOn(bus));
    QVERIFY(!bus.objectRegisteredAt(SearchService::objectPath));
    QCOMPARE(bus.interface()->serviceOwner(SearchService::serviceName).value(),
             other.baseService());
}

QTEST_GUILESS_MAIN(TestSearchService)
#include "tst_searchservice.moc"

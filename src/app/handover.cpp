#include <app/handover.h>

#include <app/searchservice.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lumarko {

bool sessionBusAvailable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // Where the address is not given, libdbus looks here before it would
    // autolaunch a bus (which writes its address into the home folder).
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus")));
}

QString launcherActivationToken()
{
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return !token.isEmpty() ? token : qEnvironmentVariable("DESKTOP_STARTUP_ID");
}

namespace {

QDBusMessage searchCall(const QString &owner, const HandOverRequest &request)
{
    const QString method = !request.hasWords                 ? QStringLiteral("Activate")
                           : request.activationToken.isEmpty() ? QStringLiteral("Search")
                                                               : QStringLiteral("SearchWithActivationToken");
    QDBusMessage call = QDBusMessage::createMethodCall(owner, SearchService::objectPath,
                                                       SearchService::interfaceName, method);
    if (!request.hasWords)
        call << request.activationToken;
    else if (request.activationToken.isEmpty())
        call << request.text;
    else
        call << request.text << request.activationToken;
    return call;
}

int remainingMs(const QDeadlineTimer &deadline)
{
    // At least a moment: a call with no time left would wait without limit.
    return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
}

enum class PingReply { Answered, Gone, Silent };

// Pings the owner's unique name: if that owner ends meanwhile, the bus
// answers with an error at once.
PingReply ping(QDBusConnection &bus, const QString &owner, const QDeadlineTimer &deadline)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(owner, QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.Peer"),
                                                             QStringLiteral("Ping"));
    if (bus.call(call, QDBus::Block, remainingMs(deadline)).type() == QDBusMessage::ReplyMessage)
        return PingReply::Answered;
    return bus.interface()->isServiceRegistered(owner).value() ? PingReply::Silent : PingReply::Gone;
}

} // namespace

HandOverResult handOver(QDBusConnection &bus, const HandOverRequest &request, std::chrono::milliseconds limit)
{
    using Outcome = HandOverResult::Outcome;
    const QDeadlineTimer deadline(limit);
    QDBusConnectionInterface *daemon = bus.interface();
    for (;;) {
        // The bus daemon itself answers at once, whatever the owner does.
        const QString owner = daemon->serviceOwner(SearchService::serviceName).value();
        if (owner == bus.baseService() || owner.isEmpty())
            return {Outcome::NameAcquired, 0};
        PingReply reply = ping(bus, owner, deadline);
        if (reply == PingReply::Answered) {
            bus.send(searchCall(owner, request));
            // A connection's messages reach another in the order they were
            // sent: an owner that answers this ping has the words. One that
            // ended before it read them took them with it, and they go to
            // whoever owns the name now (this start, or one queued before it).
            reply = ping(bus, owner, deadline);
            if (reply == PingReply::Answered)
                return {Outcome::HandedOver, 0};
        }
        if (reply == PingReply::Silent || deadline.hasExpired())
            return {Outcome::NoAnswer, daemon->servicePid(owner).value()};
    }
}

} // namespace lumarko

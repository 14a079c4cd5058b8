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

} // namespace

HandOverResult handOver(QDBusConnection &bus, const HandOverRequest &request, std::chrono::milliseconds limit)
{
    using Outcome = HandOverResult::Outcome;
    const QDeadlineTimer deadline(limit);
    QDBusConnectionInterface *daemon = bus.interface();
    QString owner;
    for (;;) {
        // The bus daemon itself answers at once, whatever the owner does.
        owner = daemon->serviceOwner(SearchService::serviceName).value();
        if (owner == bus.baseService() || owner.isEmpty())
            return {Outcome::NameAcquired, 0};
        // The ping goes to the owner's unique name: if that owner ends
        // meanwhile, the bus answers with an error at once.
        const QDBusMessage ping = QDBusMessage::createMethodCall(
                owner, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        if (bus.call(ping, QDBus::Block, remainingMs(deadline)).type() == QDBusMessage::ReplyMessage)
            break;
        const QString ownerNow = daemon->serviceOwner(SearchService::serviceName).value();
        if (ownerNow == owner || deadline.hasExpired())
            return {Outcome::NoAnswer, daemon->servicePid(owner).value()};
    }

    bus.send(searchCall(owner, request));
    // The daemon reads a connection's messages in order: once it answers this,
    // it has passed the words on. Should the owner have ended just before, the
    // name is ours and this start shows the words itself.
    const QString ownerAfter = daemon->serviceOwner(SearchService::serviceName).value();
    if (ownerAfter == bus.baseService())
        return {Outcome::NameAcquired, 0};
    return {Outcome::HandedOver, 0};
}

} // namespace lumarko

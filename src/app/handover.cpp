#include <app/handover.h>

#include <app/searchservice.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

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

// libdbus's "no timeout" (DBUS_TIMEOUT_INFINITE).
constexpr int untilAnswered = std::numeric_limits<int>::max();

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
        const PingReply sign = ping(bus, owner, deadline);
        if (sign == PingReply::Silent)
            return {Outcome::NoAnswer, daemon->servicePid(owner).value()};
        if (sign == PingReply::Gone)
            continue;
        // Once sent, the words are never given up on, whatever the limit: a
        // window that woke up later would carry out words its start had said
        // were never sent. The answer comes when the window has taken them,
        // even while it loads or shows a dialog.
        const QDBusMessage answer = bus.call(searchCall(owner, request), QDBus::Block, untilAnswered);
        if (answer.type() == QDBusMessage::ReplyMessage)
            return {Outcome::HandedOver, 0};
        // The window closed or ended before it took them: they go to whoever
        // owns the name now (this start, or one queued before it). An owner
        // that keeps the name and refuses them would refuse them again.
        if (daemon->serviceOwner(SearchService::serviceName).value() == owner)
            return {Outcome::NoAnswer, daemon->servicePid(owner).value()};
    }
}

} // namespace lumarko

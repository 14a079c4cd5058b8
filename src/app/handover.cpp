#include <app/handover.h>

#include <app/searchservice.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

namespace lumarko {

namespace {

// Long enough for a busy running window, short enough that a hung one only
// delays opening a window of our own.
constexpr int handOverTimeoutMs = 5000;

} // namespace

bool sessionBusAvailable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // Where the address is not given, libdbus looks here before it would
    // autolaunch a bus (which writes its address into the home folder).
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus")));
}

bool handOver(QDBusConnection &bus, bool hasWords, const QString &searchText)
{
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(SearchService::serviceName))
        return false;
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    const QString method = !hasWords ? QStringLiteral("Activate")
                           : token.isEmpty() ? QStringLiteral("Search")
                                             : QStringLiteral("SearchWithActivationToken");
    QDBusMessage call = QDBusMessage::createMethodCall(SearchService::serviceName, SearchService::objectPath,
                                                       SearchService::interfaceName, method);
    if (!hasWords)
        call << token;
    else if (token.isEmpty())
        call << searchText;
    else
        call << searchText << token;
    return bus.call(call, QDBus::Block, handOverTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace lumarko

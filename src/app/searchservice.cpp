#include <app/searchservice.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace lumarko {

const QString SearchService::serviceName = QStringLiteral(LUMARKO_APP_ID);
const QString SearchService::objectPath = QStringLiteral("/org/lumarko/Lumarko");
const QString SearchService::interfaceName = QStringLiteral(LUMARKO_APP_ID);

bool SearchService::registerOn(QDBusConnection &bus)
{
    if (!bus.isConnected() || !bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    // Not queued: a name that is taken stays with its owner.
    const auto reply = bus.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return true;
    bus.unregisterObject(objectPath);
    return false;
}

void SearchService::Search(const QString &text)
{
    emit searchRequested(text, QString());
}

void SearchService::SearchWithActivationToken(const QString &text, const QString &activationToken)
{
    emit searchRequested(text, activationToken);
}

void SearchService::Activate(const QString &activationToken)
{
    emit activationRequested(activationToken);
}

} // namespace lumarko

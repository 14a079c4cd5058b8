#include <app/searchservice.h>

#include <programinfo.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace lumarko {

const QString SearchService::serviceName = QString::fromLatin1(applicationId);
const QString SearchService::objectPath = QStringLiteral("/org/lumarko/Lumarko");
const QString SearchService::interfaceName = QString::fromLatin1(applicationId);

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

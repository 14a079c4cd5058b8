#include <app/searchservice.h>

#include <programinfo.h>

#include <QDBusConnectionInterface>

namespace lumarko {

const QString SearchService::serviceName = QString::fromLatin1(applicationId);
const QString SearchService::objectPath = QStringLiteral("/org/lumarko/Lumarko");
const QString SearchService::interfaceName = QString::fromLatin1(applicationId);

SearchService::Claim SearchService::claim(QDBusConnection &bus)
{
    if (!bus.isConnected() || !bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return Claim::Failed;
    // Queued: when the window that owns the name ends, the next start in the
    // queue takes over. No replacement: an owner keeps the name while it runs.
    const auto reply = bus.interface()->registerService(serviceName, QDBusConnectionInterface::QueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_bus = bus;
        return Claim::Owner;
    }
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceQueued) {
        m_bus = bus;
        return Claim::Queued;
    }
    bus.unregisterObject(objectPath);
    return Claim::Failed;
}

void SearchService::stopListening()
{
    if (!m_bus)
        return;
    // The bus daemon hands the name to the next in its queue, and answers
    // every call still waiting for this connection with an error.
    QDBusConnection::disconnectFromBus(m_bus->name());
    m_bus.reset();
}

void SearchService::Search(const QString &text)
{
    take(true, text, QString());
}

void SearchService::SearchWithActivationToken(const QString &text, const QString &activationToken)
{
    take(true, text, activationToken);
}

void SearchService::Activate(const QString &activationToken)
{
    take(false, QString(), activationToken);
}

void SearchService::take(bool search, const QString &text, const QString &activationToken)
{
    if (calledFromDBus()) {
        if (!m_bus) {
            // Delivered after the window closed: the caller goes to the next one.
            sendErrorReply(QDBusError::Failed, QStringLiteral("The window has closed."));
            return;
        }
        // Answered before the request is carried out: carrying it out may
        // wait for the window, or for a dialog that the one before it opened.
        setDelayedReply(true);
        connection().send(message().createReply());
    }
    request({search, text, activationToken});
}

} // namespace lumarko

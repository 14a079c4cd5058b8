/*
 * Turns calls on the session bus into requests for the window. The slots all end in queue, which
 * hands each call to the base class to be carried out now or kept until serve runs.
 */
#include <app/searchservice.h>

#include <programinfo.h>

#include <QDBusConnectionInterface>

#include <utility>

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
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::Owner;
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceQueued)
        return Claim::Queued;
    // Only a refusal withdraws the object: a queued start keeps it, since the name may still come
    // to it.
    bus.unregisterObject(objectPath);
    return Claim::Failed;
}

void SearchService::Search(const QString &text)
{
    queue(true, text, QString());
}

void SearchService::SearchWithActivationToken(const QString &text, const QString &activationToken)
{
    queue(true, text, activationToken);
}

void SearchService::Activate(const QString &activationToken)
{
    queue(false, QString(), activationToken);
}

void SearchService::queue(bool search, const QString &text, const QString &activationToken)
{
    std::function<void()> reply;
    // Once the window serves, request carries the call out before the slot returns, so Qt's
    // automatic reply is already late enough.
    if (!serving() && calledFromDBus()) {
        setDelayedReply(true);
        // The message and connection are copied because the call's context is gone by the time
        // carryOut runs this.
        reply = [call = message(), bus = connection()] { bus.send(call.createReply()); };
    }
    request({search, text, activationToken, std::move(reply)});
}

} // namespace lumarko

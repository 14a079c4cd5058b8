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
    bus.unregisterObject(objectPath);
    return Claim::Failed;
}

void SearchService::serve()
{
    m_serving = true;
    // A handler may lead to more calls: each waiting one is taken off first.
    while (!m_waiting.empty()) {
        Request next = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        carryOut(next);
    }
}

void SearchService::Search(const QString &text)
{
    request({true, text, QString(), {}, QDBusConnection(QString())});
}

void SearchService::SearchWithActivationToken(const QString &text, const QString &activationToken)
{
    request({true, text, activationToken, {}, QDBusConnection(QString())});
}

void SearchService::Activate(const QString &activationToken)
{
    request({false, QString(), activationToken, {}, QDBusConnection(QString())});
}

void SearchService::request(Request request)
{
    if (m_serving) {
        carryOut(request);
        return;
    }
    if (calledFromDBus()) {
        setDelayedReply(true);
        request.call = message();
        request.bus = connection();
    }
    m_waiting.push_back(std::move(request));
}

void SearchService::carryOut(const Request &request)
{
    if (request.search)
        emit searchRequested(request.text, request.activationToken);
    else
        emit activationRequested(request.activationToken);
    if (request.call.type() == QDBusMessage::MethodCallMessage)
        request.bus.send(request.call.createReply());
}

} // namespace lumarko

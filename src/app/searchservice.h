#pragma once

#include <app/searchrequests.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QString>

#include <optional>

namespace lumarko {

// The running program's face on the session bus, under the application id:
// another start hands its words over here instead of opening a second window.
// A call is answered as soon as the window has taken its words, even if
// carrying them out waits for the window (see SearchRequests); an error
// answer means the window did not take them.
class SearchService : public SearchRequests, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumarko.Lumarko")

public:
    static const QString serviceName;
    static const QString objectPath;
    static const QString interfaceName;

    enum class Claim {
        // This start owns the name: it is the window.
        Owner,
        // Another start owns it; this one waits in the bus's queue behind it
        // and would get the name when that one ends.
        Queued,
        // No bus, or the bus refused: every start is on its own.
        Failed,
    };

    using SearchRequests::SearchRequests;

    // Offers the object and then asks for the name, queued behind an owner,
    // so that whoever finds the name finds the object. The first start on a
    // bus gets the name at once, before it loads anything.
    Claim claim(QDBusConnection &bus);

    // Leaves the bus, giving up the name and the object: the window calls it
    // as soon as its event loop ends. A call already on its way is answered
    // with an error by the bus, and the start that made it hands its words to
    // the next owner of the name (which may be that start itself).
    void stopListening();

public slots:
    // Puts text in the search box, searches at once and raises the window.
    Q_SCRIPTABLE void Search(const QString &text);
    // The same, raising the window with the launcher's token of the start
    // that calls this: an xdg-activation token on Wayland, the startup id
    // (DESKTOP_STARTUP_ID) on X11.
    Q_SCRIPTABLE void SearchWithActivationToken(const QString &text, const QString &activationToken);
    // Only raises the window; the token may be empty.
    Q_SCRIPTABLE void Activate(const QString &activationToken);

private:
    void take(bool search, const QString &text, const QString &activationToken);

    std::optional<QDBusConnection> m_bus;
};

} // namespace lumarko

#pragma once

#include <QObject>
#include <QString>

class QDBusConnection;

namespace lumarko {

// The running program's face on the session bus, under the application id:
// another start hands its words over here instead of opening a second window.
class SearchService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumarko.Lumarko")

public:
    static const QString serviceName;
    static const QString objectPath;
    static const QString interfaceName;

    using QObject::QObject;

    // Offers the object and then takes the name, so that whoever sees the name
    // finds the object. False without a bus or when the name is taken.
    bool registerOn(QDBusConnection &bus);

public slots:
    // Puts text in the search box, searches at once and raises the window.
    Q_SCRIPTABLE void Search(const QString &text);
    // The same, raising the window with an activation token (Wayland's
    // xdg-activation) that the launcher gave the start that calls this.
    Q_SCRIPTABLE void SearchWithActivationToken(const QString &text, const QString &activationToken);
    // Only raises the window; the token may be empty.
    Q_SCRIPTABLE void Activate(const QString &activationToken);

signals:
    void searchRequested(const QString &text, const QString &activationToken);
    void activationRequested(const QString &activationToken);
};

} // namespace lumarko

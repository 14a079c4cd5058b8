#include <app/windowactivation.h>

#ifdef LUMARKO_X11
#include <app/startupnotification.h>
#endif

#include <QWidget>

namespace lumarko {

void bringToFront(QWidget &window, const QString &activationToken)
{
    // Qt's Wayland plugin hands this variable to xdg-activation on the next
    // activation where it supports that (Qt 6.4 does not yet, and asks the
    // compositor for a token of its own); other platforms do not read it.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
#ifdef LUMARKO_X11
    // On X11 the token is the start's startup id: Qt asks for the activation
    // with the time of the last event it saw, which a window manager that
    // guards against focus stealing may find too old; the launch is newer.
    activateWithStartupId(window, activationToken);
#endif
}

} // namespace lumarko

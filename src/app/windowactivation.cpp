#include <app/windowactivation.h>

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
}

} // namespace lumarko

#include <app/lumarkoapplication.h>

#include <app/applicationicon.h>
#include <app/errordialog.h>

#include <programinfo.h>

#include <cstdio>
#include <cstdlib>

namespace lumarko {

LumarkoApplication::LumarkoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // One id everywhere: the application name becomes the X11 window class
    // (which docks match against StartupWMClass) and the desktop file name is
    // what Wayland docks use. No display name: on Linux Qt would append it to
    // every window title.
    setApplicationName(QString::fromLatin1(applicationId));
    setDesktopFileName(QString::fromLatin1(applicationId));
    setWindowIcon(applicationIcon());
}

bool LumarkoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // OK in the dialog abandons the rest of the failing handler.
        showCurrentException();
        return false;
    }
}

void LumarkoApplication::endOnWaylandWithoutTeardown()
{
    if (!isWaylandPlatform(platformName()))
        return;
    // No leak check runs either: with the toolkit still up, the system
    // libraries' caches look leaked, and this path runs none of our code that
    // the other platforms' ordinary exit does not check.
    std::fflush(nullptr);
    std::_Exit(0);
}

bool LumarkoApplication::isWaylandPlatform(QStringView platformName)
{
    return platformName.startsWith(u"wayland");
}

} // namespace lumarko

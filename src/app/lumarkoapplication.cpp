#include <app/lumarkoapplication.h>

#include <app/applicationicon.h>
#include <app/errordialog.h>

#include <programinfo.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
    if (platformName() != u"wayland")
        return;
#if defined(__SANITIZE_ADDRESS__)
    // _Exit skips the leak check that would run at exit.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace lumarko

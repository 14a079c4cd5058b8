#include "lumarkoapplication.h"

#include "applicationicon.h"
#include "errordialog.h"

namespace lumarko {

LumarkoApplication::LumarkoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // No display name: on Linux Qt would append it to every window title.
    setApplicationName(QStringLiteral("lumarko"));
    // Names the installed desktop file, so that Wayland docks find its icon
    // and name for the window (X11 docks match WM_CLASS instead).
    setDesktopFileName(QStringLiteral(LUMARKO_APP_ID));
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

} // namespace lumarko

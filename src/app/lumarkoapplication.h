#pragma once

#include <QApplication>

namespace lumarko {

// The application object. Every event passes through notify(), so it is the
// one place where an exception escaping a handler is caught and shown in the
// error dialog: no exception may unwind through Qt's event loop.
class LumarkoApplication : public QApplication
{
public:
    LumarkoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Called once the window is gone. Qt 6.4's Wayland plugin can deadlock
    // while it tears down its display connection (its event thread waits on a
    // read that the main thread prepared and never finished), so on Wayland
    // the process ends here with exit code 0, without that teardown: nothing
    // is saved and no file is open, so nothing is lost. Elsewhere it returns.
    static void endOnWaylandWithoutTeardown();
    // Every Wayland platform plugin counts: wayland, wayland-egl, wayland-brcm ...
    static bool isWaylandPlatform(QStringView platformName);
};

} // namespace lumarko

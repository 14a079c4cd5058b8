#pragma once

#include <QString>

class QWidget;

namespace lumarko {

// X11 startup notification, the protocol of launchers' busy feedback: the
// launcher gives a start its id in DESKTOP_STARTUP_ID, and the feedback ends
// with a "remove" message for that id. Qt sends it when the window of a start
// is shown; a start that opens no window sends it here. Does nothing without
// an id or without an X display.
void completeStartupNotification();

// The launch time an X11 startup id carries ("..._TIME<timestamp>"), in X
// server time; 0 when it carries none.
unsigned long startupIdTimestamp(const QString &startupId);

// Asks the window manager to activate the window as of the launch time in
// the startup id of the start that asked for the window: a manager that
// guards against focus stealing compares it with the user's last action, and
// the launch was that action. False when the window is not on X11 or the id
// carries no time.
bool activateWithStartupId(QWidget &window, const QString &startupId);

} // namespace lumarko

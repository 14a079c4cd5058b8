#pragma once

#include <app/handoverrequest.h>

#include <QString>

#include <chrono>

class QDBusConnection;

namespace lumarko {

// The session bus if there is one to reach without starting one: a bus that
// would have to be launched for us would leave files behind.
bool sessionBusAvailable();

// The launcher's token for raising a window, for the window that takes a
// start's words: the xdg-activation token on Wayland, else the X11 startup id.
QString launcherActivationToken();

// Hands a start over to the window that owns the name on bus, for a start
// that waits in the name's queue (see SearchService::claim). First the owner
// must answer a ping: its bus connection answers that even while the window
// is still loading or shows a dialog, but not when the process is stopped or
// hung. Only then do the words go over, so a window that wakes up after the
// limit never carries out words whose start gave up.
HandOverResult handOver(QDBusConnection &bus, const HandOverRequest &request, std::chrono::milliseconds limit);

} // namespace lumarko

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
// must answer a ping within limit: its bus connection answers that even while
// the window is still loading or shows a dialog, but not when the process is
// stopped or hung, and then nothing is sent. Only then do the words go over,
// and the start waits for the window's answer, which says whether it took
// them: a window that closes or ends before it did leaves them to the next
// owner of the name.
HandOverResult handOver(QDBusConnection &bus, const HandOverRequest &request, std::chrono::milliseconds limit);

} // namespace lumarko

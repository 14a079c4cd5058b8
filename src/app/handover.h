#pragma once

#include <QString>

#include <chrono>

class QDBusConnection;

namespace lumarko {

// The session bus if there is one to reach without starting one: a bus that
// would have to be launched for us would leave files behind.
bool sessionBusAvailable();

// What a start hands to the window that owns the name: its words, if it has
// any (else only the wish to see the window), and the launcher's token.
struct HandOverRequest
{
    bool hasWords = false;
    QString text;
    QString activationToken;
};

// The launcher's token for raising a window, for the window that takes a
// start's words: the xdg-activation token on Wayland, else the X11 startup id.
QString launcherActivationToken();

struct HandOverResult
{
    enum class Outcome {
        // The running window has the words; this start ends with exit code 0.
        HandedOver,
        // The running window gave no sign of life within the limit; nothing
        // was sent to it, so it will not act on these words later either.
        NoAnswer,
        // The running window ended meanwhile and this start, next in the
        // queue, owns the name now: it becomes the window.
        NameAcquired,
    };
    Outcome outcome = Outcome::NoAnswer;
    // The owner that did not answer, for the message: its process id from the
    // bus, 0 if the bus did not say.
    unsigned ownerProcessId = 0;
};

// Hands a start over to the window that owns the name on bus, for a start
// that waits in the name's queue (see SearchService::claim). First the owner
// must answer a ping: its bus connection answers that even while the window
// is still loading or shows a dialog, but not when the process is stopped or
// hung. Only then do the words go over, so a window that wakes up after the
// limit never carries out words whose start gave up.
HandOverResult handOver(QDBusConnection &bus, const HandOverRequest &request, std::chrono::milliseconds limit);

} // namespace lumarko

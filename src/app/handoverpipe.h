#pragma once

#include <app/handoverrequest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

class QLocalSocket;

namespace lumarko {

// What a later start and the running window say to each other on Windows,
// through the user's named pipe (Qt's local socket): the window greets, the
// start sends its request, and the window confirms it once it has taken it.
// Every wait is bounded by a deadline, which may be forever.
namespace HandOverPipe {

// The window's greeting: a start sends its words only after it.
inline constexpr char greeting = 'L';
// The window's confirmation that it took a request.
inline constexpr char accepted = 'A';

// The pipe of this user's session.
QString name();
// The named mutex beside it, which the window owns: the claim.
QString claimName();

// A request as it goes through the pipe.
QByteArray encode(const HandOverRequest &request);

enum class Result {
    Done,
    // The deadline passed first.
    TimedOut,
    // The other end closed the pipe, or sent what was not expected.
    Failed,
};

// Writes bytes and waits until the other end has them.
Result write(QLocalSocket &socket, const QByteArray &bytes, const QDeadlineTimer &deadline);
// The one byte the other end answers with: Done only if it is expected.
Result expect(QLocalSocket &socket, char expected, const QDeadlineTimer &deadline);
// A whole request, as encode() wrote it, however the pipe delivers it.
Result readRequest(QLocalSocket &socket, HandOverRequest &request, const QDeadlineTimer &deadline);

} // namespace HandOverPipe

} // namespace lumarko

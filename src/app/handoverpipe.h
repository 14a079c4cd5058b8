#pragma once

#include <app/handoverrequest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <optional>

namespace lumarko {

// One end of the named pipe between a later start and the running window on
// Windows, with every transfer bounded by a deadline. Plain Win32 (overlapped
// I/O), so that it works before the application object exists and without an
// event loop: the window listens from before its lists load.
class HandOverPipe
{
public:
    // The window's greeting: a start sends its words only after it.
    static constexpr char greeting = 'L';
    // The window's confirmation that it took a request.
    static constexpr char accepted = 'A';

    // The pipe of this user's session.
    static QString name();
    // A new instance of the pipe for the window to listen on, open to this
    // user only; an invalid handle if the system refused.
    static void *createListeningEnd();
    // The start's end, connected to a listening instance; an invalid handle
    // and the system's error code in error if there is none.
    static void *connect(unsigned long &error);

    // A request as it goes through the pipe: its length, then its fields.
    static QByteArray encode(const HandOverRequest &request);

    enum class Result {
        Done,
        // The deadline passed first; the transfer was cancelled.
        TimedOut,
        // The other end closed the pipe, or sent what is not a request.
        Failed,
    };

    // Takes over an open pipe handle (from CreateNamedPipe or CreateFile,
    // opened for overlapped I/O); an invalid handle makes every transfer fail.
    explicit HandOverPipe(void *handle);
    ~HandOverPipe();
    HandOverPipe(const HandOverPipe &) = delete;
    HandOverPipe &operator=(const HandOverPipe &) = delete;

    bool isOpen() const;
    void *handle() const { return m_pipe; }

    Result write(const QByteArray &bytes, const QDeadlineTimer &deadline);
    // Reads exactly size bytes.
    Result read(QByteArray &bytes, qsizetype size, const QDeadlineTimer &deadline);
    // The one byte the other end answers with: Done only if it is expected.
    Result expect(char expected, const QDeadlineTimer &deadline);
    // A whole request, as encode() wrote it.
    Result readRequest(HandOverRequest &request, const QDeadlineTimer &deadline);

private:
    Result transfer(bool writing, char *data, unsigned long size, const QDeadlineTimer &deadline,
                    unsigned long &done);

    void *m_pipe;
    void *m_event;
};

} // namespace lumarko

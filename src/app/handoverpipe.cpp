#include <app/handoverpipe.h>

#include <programinfo.h>

#include <QDataStream>
#include <QIODevice>
#include <QLocalSocket>

#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace lumarko::HandOverPipe {

namespace {

constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
// Far more than any text a start is given; more than this is a broken peer.
constexpr qint64 largestRequest = 16 * 1024 * 1024;

// The user's security id as text: the same for all of the user's programs,
// never another user's.
QString userSid()
{
    HANDLE token = nullptr;
    QString sid;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return sid;
    DWORD size = 0;
    // This call has no buffer and fails on purpose: it only reports the size that the next one
    // needs.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    wchar_t *text = nullptr;
    if (size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size)
        && ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

int remainingMs(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return -1;
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

Result failure(const QDeadlineTimer &deadline)
{
    return deadline.hasExpired() ? Result::TimedOut : Result::Failed;
}

} // namespace

QString name()
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return QString::fromLatin1(applicationId) + QLatin1Char('-') + userSid() + QLatin1Char('-')
           + QString::number(session);
}

QString claimName()
{
    // The Local namespace is the user's session; the name adds the user.
    return QStringLiteral("Local\\") + name();
}

QByteArray encode(const HandOverRequest &request)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << request.hasWords << request.text << request.activationToken;
    return bytes;
}

Result write(QLocalSocket &socket, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    if (socket.write(bytes) != bytes.size())
        return Result::Failed;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return failure(deadline);
    }
    return Result::Done;
}

Result expect(QLocalSocket &socket, char expected, const QDeadlineTimer &deadline)
{
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline)))
        return failure(deadline);
    char answer = 0;
    return socket.getChar(&answer) && answer == expected ? Result::Done : Result::Failed;
}

Result readRequest(QLocalSocket &socket, HandOverRequest &request, const QDeadlineTimer &deadline)
{
    QDataStream stream(&socket);
    stream.setVersion(streamVersion);
    for (;;) {
        // What has come so far is read again, with what follows, until the
        // request is whole.
        stream.startTransaction();
        stream >> request.hasWords >> request.text >> request.activationToken;
        if (stream.commitTransaction())
            return Result::Done;
        if (stream.status() != QDataStream::ReadPastEnd || socket.bytesAvailable() > largestRequest)
            return Result::Failed;
        if (!socket.waitForReadyRead(remainingMs(deadline)))
            return failure(deadline);
    }
}

} // namespace lumarko::HandOverPipe

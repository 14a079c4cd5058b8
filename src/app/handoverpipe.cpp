/*
 * Carries one request between two processes over a byte-mode named pipe. The window's side makes
 * an instance with createListeningEnd, a start's side opens it with connect, and each wraps its
 * handle in a HandOverPipe. Everything sent or received then goes through transfer, which runs one
 * overlapped operation at a time on the object's single event, so two threads must not use one
 * object at once. write and read repeat it until the full count is through, all under the caller's
 * one deadline.
 */
#include <app/handoverpipe.h>

#include <programinfo.h>

#include <QDataStream>
#include <QIODevice>

#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <vector>

namespace lumarko {

namespace {

// A request is its length and then a QDataStream of this version.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
constexpr qsizetype lengthSize = 4;
// Far more than any text a start is given; a longer length is a broken peer.
constexpr quint32 largestRequest = 16 * 1024 * 1024;

DWORD remainingMs(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return INFINITE;
    // INFINITE is the largest DWORD, so a finite wait stops one short of it and can't turn into an
    // endless one. An expired deadline gives 0: the wait then only checks.
    return static_cast<DWORD>(std::clamp<qint64>(deadline.remainingTime(), 0, INFINITE - 1));
}

} // namespace

namespace {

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

} // namespace

QString HandOverPipe::name()
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    // Nothing after the prefix may hold a backslash: LocalSearchService builds its mutex name from
    // what follows the last one.
    return QStringLiteral("\\\\.\\pipe\\") + QString::fromLatin1(applicationId) + QLatin1Char('-') + userSid()
           + QLatin1Char('-') + QString::number(session);
}

void *HandOverPipe::createListeningEnd()
{
    // Full access for this user alone, nobody else (not even to connect).
    const std::wstring access = L"D:P(A;;GA;;;" + userSid().toStdWString() + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(access.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return INVALID_HANDLE_VALUE;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
    const std::wstring pipeName = name().toStdWString();
    // Each call adds another instance under the same name. The overlapped flag is what lets
    // transfer give up at a deadline.
    HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                   PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, &attributes);
    LocalFree(descriptor);
    return pipe;
}

void *HandOverPipe::connect(unsigned long &error)
{
    const std::wstring pipeName = name().toStdWString();
    HANDLE pipe = CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    // The code is read at once, before another system call can replace it; handOver tells a busy
    // pipe from a missing one by it.
    error = pipe == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    return pipe;
}

QByteArray HandOverPipe::encode(const HandOverRequest &request)
{
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    // readRequest takes the fields in this same order, so both must change together.
    stream << request.hasWords << request.text << request.activationToken;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    frame.setVersion(streamVersion);
    // With hasWords true, the text "ab" and an empty token, the body is 1 + (4 + 4) + 4 = 13
    // bytes, and 17 go through the pipe.
    frame << static_cast<quint32>(body.size());
    return framed + body;
}

HandOverPipe::HandOverPipe(void *handle)
    : m_pipe(handle)
    , m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

HandOverPipe::~HandOverPipe()
{
    if (isOpen())
        CloseHandle(m_pipe);
    if (m_event != nullptr)
        CloseHandle(m_event);
}

bool HandOverPipe::isOpen() const
{
    return m_pipe != nullptr && m_pipe != INVALID_HANDLE_VALUE;
}

HandOverPipe::Result HandOverPipe::transfer(bool writing, char *data, unsigned long size,
                                            const QDeadlineTimer &deadline, unsigned long &done)
{
    done = 0;
    // A failed CreateEventW in the constructor surfaces here, as a failed transfer.
    if (!isOpen() || m_event == nullptr)
        return Result::Failed;
    OVERLAPPED overlapped{};
    overlapped.hEvent = m_event;
    ResetEvent(m_event);
    const BOOL started = writing ? WriteFile(m_pipe, data, size, nullptr, &overlapped)
                                 : ReadFile(m_pipe, data, size, nullptr, &overlapped);
    // An operation that finishes at once also signals the event, so both cases share the wait
    // below.
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return Result::Failed;
    if (WaitForSingleObject(m_event, remainingMs(deadline)) != WAIT_OBJECT_0) {
        // The transfer must be over before its OVERLAPPED goes.
        CancelIo(m_pipe);
        // Waits until the system has let go of both overlapped and data. Some bytes may have gone
        // through even so, but the result stays TimedOut.
        GetOverlappedResult(m_pipe, &overlapped, &done, TRUE);
        return Result::TimedOut;
    }
    // Zero bytes count as a failure, so the loops in write and read move forward on each round or
    // end.
    return GetOverlappedResult(m_pipe, &overlapped, &done, FALSE) && done > 0 ? Result::Done : Result::Failed;
}

HandOverPipe::Result HandOverPipe::write(const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    QByteArray rest = bytes;
    while (!rest.isEmpty()) {
        unsigned long written = 0;
        const Result result = transfer(true, rest.data(), static_cast<unsigned long>(rest.size()), deadline, written);
        if (result != Result::Done)
            return result;
        // If 10 bytes were due and 4 went, the next round sends the remaining 6.
        rest.remove(0, static_cast<qsizetype>(written));
    }
    return Result::Done;
}

HandOverPipe::Result HandOverPipe::read(QByteArray &bytes, qsizetype size, const QDeadlineTimer &deadline)
{
    // The full size is set up front, so after a failure the array still has that size, with a tail
    // that was never filled.
    bytes.resize(size);
    qsizetype have = 0;
    while (have < size) {
        unsigned long received = 0;
        // For 13 bytes of which 5 have come, this asks for 8 more at offset 5.
        const Result result = transfer(false, bytes.data() + have, static_cast<unsigned long>(size - have),
                                       deadline, received);
        if (result != Result::Done)
            return result;
        have += static_cast<qsizetype>(received);
    }
    return Result::Done;
}

HandOverPipe::Result HandOverPipe::expect(char expected, const QDeadlineTimer &deadline)
{
    QByteArray answer;
    const Result result = read(answer, 1, deadline);
    if (result != Result::Done)
        return result;
    return answer.at(0) == expected ? Result::Done : Result::Failed;
}

HandOverPipe::Result HandOverPipe::readRequest(HandOverRequest &request, const QDeadlineTimer &deadline)
{
    QByteArray length;
    if (const Result result = read(length, lengthSize, deadline); result != Result::Done)
        return result;
    QDataStream frame(length);
    frame.setVersion(streamVersion);
    quint32 size = 0;
    frame >> size;
    // Checked before read makes a buffer of that size, as the length comes from the other end.
    // Exactly 16 MiB still passes.
    if (size > largestRequest)
        return Result::Failed;
    QByteArray body;
    if (const Result result = read(body, static_cast<qsizetype>(size), deadline); result != Result::Done)
        return result;
    QDataStream stream(body);
    stream.setVersion(streamVersion);
    stream >> request.hasWords >> request.text >> request.activationToken;
    // The status catches a body too short for its fields, atEnd one with bytes left over. A length
    // of 0 fails here, on the first field. After a failure, request may be partly filled.
    return stream.status() == QDataStream::Ok && stream.atEnd() ? Result::Done : Result::Failed;
}

} // namespace lumarko

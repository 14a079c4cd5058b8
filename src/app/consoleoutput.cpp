/*
 * Gets program text out through the two standard streams and reports failure by exception. A write
 * picks its route by platform and target: on Windows a console receives converted UTF-16 while
 * other handles receive the bytes as they are, and elsewhere the bytes go straight to the
 * descriptor. Failures on these routes meet in one helper that names the stream and the system's
 * reason. The two preparation steps change process-wide stream state, so they belong before the
 * output that relies on them.
 */
#include <app/consoleoutput.h>

#include <dictionary/systemerror.h>

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cstdio>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumarko {

namespace {

const char *streamName(StandardStream stream)
{
    return stream == StandardStream::Output ? "standard output" : "standard error";
}

[[noreturn]] void throwWriteError(StandardStream stream, const std::string &reason)
{
    throw std::runtime_error(std::string("Unable to write to ") + streamName(stream) + ": " + reason);
}

#ifdef _WIN32

DWORD handleId(StandardStream stream)
{
    return stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
}

bool leadsSomewhere(HANDLE handle)
{
    // GetStdHandle gives null when the process has no such handle and INVALID_HANDLE_VALUE on
    // error; GetFileType gives FILE_TYPE_UNKNOWN for a handle it cannot query.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A console takes UTF-16 whatever its code page; one call writes at most this
// many characters, as older consoles fail on large writes.
constexpr std::size_t consoleChunk = 8192;

void writeConsole(StandardStream stream, HANDLE console, std::string_view text)
{
    if (text.empty())
        return;
    // With no buffer, this call only measures. The size is passed explicitly, so text needs no
    // terminating zero and none is counted in length.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    std::wstring_view rest(wide);
    while (!rest.empty()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(std::min(rest.size(), consoleChunk));
        // A successful call that wrote nothing counts as a failure too, as rest would never shrink
        // and the loop would not end. For 20000 UTF-16 units the calls ask for 8192, 8192 and
        // 3616.
        if (!WriteConsoleW(console, rest.data(), count, &written, nullptr) || written == 0)
            throwWriteError(stream, systemErrorText(GetLastError()));
        rest.remove_prefix(written);
    }
}

void writeFile(StandardStream stream, HANDLE file, std::string_view text)
{
    while (!text.empty()) {
        DWORD written = 0;
        // At most 1 MiB per call, which also keeps the size within a DWORD: 2.5 MiB takes at least
        // three calls.
        if (!WriteFile(file, text.data(), static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20)),
                       &written, nullptr))
            throwWriteError(stream, systemErrorText(GetLastError()));
        text.remove_prefix(written);
    }
}

#endif

} // namespace

void guardStandardStreams()
{
#ifndef _WIN32
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read-only: a write fails with "Bad file descriptor", as on the closed stream.
        const int standIn = ::open("/dev/null", O_RDONLY);
        if (standIn >= 0 && standIn != fd) {
            ::dup2(standIn, fd);
            ::close(standIn);
        }
    }
#endif
}

void attachParentConsole()
{
#ifdef _WIN32
    // Both answers are taken before attaching, and they decide below which streams are replaced,
    // so a redirected one keeps its target.
    const bool outputUsable = leadsSomewhere(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool errorUsable = leadsSomewhere(GetStdHandle(STD_ERROR_HANDLE));
    // A console program, or both streams redirected: nothing to attach.
    if (outputUsable && errorUsable)
        return;
    // Started from Explorer or a shortcut: no console to show anything in.
    if (GetConsoleWindow() == nullptr && !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // CONOUT$ names the console's screen buffer even if a standard handle is redirected. The
    // handle is left open because the standard handles set below refer to it.
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    // The C runtime's streams, which Qt's help and version texts use, were
    // bound at start, when there was no console yet.
    if (!outputUsable) {
        SetStdHandle(STD_OUTPUT_HANDLE, console);
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!errorUsable) {
        SetStdHandle(STD_ERROR_HANDLE, console);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

bool standardStreamLeadsSomewhere(StandardStream stream)
{
#ifdef _WIN32
    return leadsSomewhere(GetStdHandle(handleId(stream)));
#else
    return ::fcntl(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO, F_GETFD) != -1;
#endif
}

void writeStandardStream(StandardStream stream, std::string_view text)
{
#ifdef _WIN32
    HANDLE handle = GetStdHandle(handleId(stream));
    if (!leadsSomewhere(handle))
        throwWriteError(stream, systemErrorText(ERROR_INVALID_HANDLE));
    // GetConsoleMode succeeds only for a console handle, which makes it the test for the route;
    // the mode itself is not used.
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode))
        writeConsole(stream, handle, text);
    else
        writeFile(stream, handle, text);
#else
    const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            throwWriteError(stream, systemErrorText(errno));
        }
        // write may accept only part, as on a pipe: if 4096 of 10000 bytes went out, the next
        // round offers the remaining 5904.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
#endif
}

bool tellStandardError(std::string_view text) noexcept
{
    // Catches everything, including a failed allocation while the error text is built, since an
    // exception leaving a noexcept function would terminate the program. After false, part of the
    // text may already be out.
    try {
        writeStandardStream(StandardStream::Error, text);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace lumarko

#include <dictionary/dictionaryfile.h>

#include <dictionary/dictionaryerror.h>
#include <dictionary/systemerror.h>
#include <dictionary/textcodec.h>

#include <cstring>
#include <limits>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumarko {

namespace {

[[noreturn]] void throwOpenError(const std::filesystem::path &path, const std::string &reason)
{
    throw DictionaryError("Unable to open file \"" + displayPath(path) + "\": " + reason);
}

#ifdef _WIN32

// Windows reads a path of MAX_PATH characters or more only in its extended
// form (\\?\C:\... or \\?\UNC\server\share\...), unless the system allows
// long paths: such a path is made absolute and normal (no "." or "..", only
// backslashes, which the extended form no longer resolves) and prefixed.
// Shorter paths stay as they are.
std::wstring extendedLengthPath(const std::filesystem::path &path)
{
    const std::wstring given = path.native();
    if (given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\"))
        return given;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return given;
    const std::wstring full = absolute.lexically_normal().make_preferred().native();
    if (full.size() < MAX_PATH)
        return given;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Closes the file however the read ends: a buffer that cannot grow throws
// while the file is open, and an open file keeps writers out.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { CloseHandle(m_handle); }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

FileHandle openForReading(const std::filesystem::path &path)
{
    // Others may read the file while it is open, but not write it.
    HANDLE file = CreateFileW(extendedLengthPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throwOpenError(path, systemErrorText(GetLastError()));
    return FileHandle(file);
}

void checkOpens(const std::filesystem::path &path)
{
    openForReading(path);
}

TextBuffer readWholeFileImpl(const std::filesystem::path &path)
{
    const FileHandle file = openForReading(path);
    TextBuffer bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0)
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char chunk[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
            throwOpenError(path, systemErrorText(GetLastError()));
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

#else

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Opens a regular file for reading and tells its status.
FileDescriptor openForReading(const std::filesystem::path &path, struct stat &info)
{
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer
    // forever; it changes nothing for a regular file.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        throwOpenError(path, systemErrorText(errno));
    if (::fstat(file.get(), &info) != 0)
        throwOpenError(path, systemErrorText(errno));
    if (S_ISDIR(info.st_mode))
        throwOpenError(path, systemErrorText(EISDIR));
    // Pipes, sockets and devices are no dictionaries: a pipe may block and a
    // device such as /dev/zero never ends, filling memory until the program dies.
    if (!S_ISREG(info.st_mode))
        throwOpenError(path, "Not a regular file");
    return file;
}

void checkOpens(const std::filesystem::path &path)
{
    struct stat info {};
    openForReading(path, info);
}

TextBuffer readWholeFileImpl(const std::filesystem::path &path)
{
    // POSIX has no share modes: other programs may write the file meanwhile,
    // and what was read up to the end is what the list holds.
    struct stat info {};
    const FileDescriptor file = openForReading(path, info);

    TextBuffer bytes;
    if (info.st_size > 0)
        bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    char probe[4096];
    for (;;) {
        // Once the expected size is read, a small read tells whether the file
        // grew meanwhile; only then does the buffer grow.
        const bool full = used == bytes.size();
        char *const into = full ? probe : bytes.data() + used;
        const std::size_t room = full ? sizeof probe : bytes.size() - used;
        const ssize_t got = ::read(file.get(), into, room);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throwOpenError(path, systemErrorText(errno));
        }
        if (got == 0)
            break;
        if (full) {
            bytes.append(probe, static_cast<std::size_t>(got));
            used = bytes.size();
        } else {
            used += static_cast<std::size_t>(got);
        }
    }
    bytes.resize(used);
    return bytes;
}

#endif

bool startsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.size() >= mark.size() && std::memcmp(bytes.data(), mark.data(), mark.size()) == 0;
}

} // namespace

std::string displayPath(const std::filesystem::path &path)
{
    // A folder given with slashes is shown in the system's own way on Windows,
    // as the file name joined to it is.
    const auto text = std::filesystem::path(path).make_preferred().u8string();
    return std::string(reinterpret_cast<const char *>(text.data()), text.size());
}

bool canOpen(const std::filesystem::path &path)
{
    try {
        checkOpens(path);
        return true;
    } catch (const DictionaryError &) {
        return false;
    }
}

TextBuffer readWholeFile(const std::filesystem::path &path)
{
    return readWholeFileImpl(path);
}

TextBuffer decodeDictionaryText(TextBuffer bytes)
{
    // Tested in this order, so FF FE 00 00 (UTF-32) reads as UTF-16.
    if (startsWith(bytes, "\xFF\xFE"))
        return utf16ToUtf8(std::string_view(bytes).substr(2), false);
    if (startsWith(bytes, "\xFE\xFF"))
        return utf16ToUtf8(std::string_view(bytes).substr(2), true);
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    return bytes;
}

LineSpans splitLines(std::string_view text, std::size_t maxLines)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw DictionaryError("The dictionary file is too large (more than 4 GiB of text)");
    LineSpans lines;
    lines.reserve(text.size() / 24 + 1);
    const char *const data = text.data();
    const std::size_t size = text.size();
    const auto tooMany = [maxLines] {
        return DictionaryError("The dictionary file has more than " + std::to_string(maxLines) + " lines");
    };
    // Most files have no CR at all: then each line ends at the next LF, found
    // by one memchr per line.
    if (std::memchr(data, '\r', size) == nullptr) {
        std::size_t pos = 0;
        while (pos < size) {
            const void *lf = std::memchr(data + pos, '\n', size - pos);
            const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char *>(lf) - data)
                                                  : size;
            if (lines.size() == maxLines)
                throw tooMany();
            lines.push_back({static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(end - pos)});
            pos = end + 1;
        }
        return lines;
    }
    std::size_t pos = 0;
    // memchr finds the next LF fast; a CR before it (CR LF files, or a lone CR)
    // ends the line earlier.
    const char *nextLf = static_cast<const char *>(std::memchr(data, '\n', size));
    while (pos < size) {
        if (nextLf != nullptr && nextLf < data + pos)
            nextLf = static_cast<const char *>(std::memchr(data + pos, '\n', size - pos));
        const std::size_t lf = nextLf != nullptr ? static_cast<std::size_t>(nextLf - data) : size;
        const void *cr = std::memchr(data + pos, '\r', lf - pos);
        std::size_t end = cr != nullptr ? static_cast<std::size_t>(static_cast<const char *>(cr) - data) : lf;
        if (lines.size() == maxLines)
            throw tooMany();
        lines.push_back({static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(end - pos)});
        // CR, then LF, each skipped once: CR LF is one break, LF CR two.
        if (end < size && data[end] == '\r')
            ++end;
        if (end < size && data[end] == '\n')
            ++end;
        pos = end;
    }
    return lines;
}

} // namespace lumarko

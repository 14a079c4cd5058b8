/*
 * Asks the operating system where the running executable lies and collects the command line as
 * paths. Each platform has its own branch for the lookup; one that fails throws std::runtime_error
 * instead of falling back to a guess, and the folder is then the parent of the path found. The
 * arguments are gathered independently of that, and nothing is cached between calls.
 */
#include <app/programfolder.h>

#include <stdexcept>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#elif defined(__APPLE__)
#include <climits>
#include <cstdlib>
#include <mach-o/dyld.h>
#endif

namespace lumarko {

namespace {

std::filesystem::path executablePath()
{
#if defined(_WIN32)
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(),
                                                static_cast<DWORD>(buffer.size()));
        if (length == 0)
            throw std::runtime_error("Cannot determine the program's folder");
        // A full buffer means the path was cut off: 300 characters return 260 at first, then fit
        // once the buffer has 520.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
#elif defined(__APPLE__)
    uint32_t size = 0;
    // With size 0 this call only stores the length needed, closing NUL included.
    _NSGetExecutablePath(nullptr, &size);
    std::string buffer(size, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0)
        throw std::runtime_error("Cannot determine the program's folder");
    char resolved[PATH_MAX];
    // The path reported may still contain symbolic links, which realpath resolves.
    if (realpath(buffer.c_str(), resolved) == nullptr)
        throw std::runtime_error("Cannot determine the program's folder");
    return std::filesystem::path(resolved);
#else
    // The kernel's own record of the running image: symbolic links resolved,
    // independent of argv[0] and of the current directory.
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error("Cannot determine the program's folder: " + error.message());
    return path;
#endif
}

} // namespace

std::filesystem::path programFolder()
{
    return executablePath().parent_path();
}

std::vector<std::filesystem::path> programArguments([[maybe_unused]] int argc, [[maybe_unused]] char **argv)
{
    std::vector<std::filesystem::path> arguments;
#ifdef _WIN32
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide != nullptr && i < count; ++i)
        arguments.emplace_back(wide[i]);
    // One block holds the array and its strings, so it is freed only after the copying; null is
    // allowed.
    LocalFree(wide);
#else
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i]);
#endif
    return arguments;
}

} // namespace lumarko

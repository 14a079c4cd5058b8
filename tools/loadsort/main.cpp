// lumarko-loadsort: loads and orders dictionary files exactly as the program
// does at start (the user's locale collation; load(), sort()) and
// reports the line count and the wall time of each file on standard error.
#include <dictionary/collation.h>
#include <dictionary/consoleoutput.h>
#include <dictionary/dictionaryfile.h>
#include <dictionary/wordlist.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

constexpr const char *kUsage =
    "usage: lumarko-loadsort [--print] FILE [FILE...]\n"
    "Loads and orders each file with the collation of the user's locale\n"
    "(LC_ALL, LC_COLLATE, LANG; on Windows the user's default locale) and\n"
    "reports its line count and time on standard error; --print writes the\n"
    "ordered lines to standard output.\n";

// The arguments after the program name. Windows hands main() the arguments in
// the ANSI code page, which cannot name every file; the wide command line can.
std::vector<std::filesystem::path> arguments([[maybe_unused]] int argc, [[maybe_unused]] char *argv[])
{
    std::vector<std::filesystem::path> result;
#ifdef _WIN32
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i)
        result.emplace_back(wide[i]);
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i)
        result.emplace_back(argv[i]);
#endif
    return result;
}

// Lines are written in pieces of about this size.
constexpr std::size_t outputChunk = 1 << 16;

} // namespace

int main(int argc, char *argv[])
{
    lumarko::guardStandardStreams();
    bool print = false;
    std::vector<std::filesystem::path> files;
    for (const auto &argument : arguments(argc, argv)) {
        if (argument == "--print") {
            print = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Names and lines go out through the console writer: Unicode in a Windows
    // console, UTF-8 bytes to a file or a pipe.
    using lumarko::StandardStream;
    try {
        for (const auto &file : files) {
            const std::string name = lumarko::displayPath(file);
            // The collator is opened inside the timing, since the program pays
            // for it too.
            const auto start = std::chrono::steady_clock::now();
            lumarko::WordList list;
            try {
                // As the program orders a list: what ordering needs is made
                // while the file is read.
                list.collation().prepareOrdering();
                list.load(file);
                list.sort();
            } catch (const std::exception &error) {
                lumarko::writeStandardStream(StandardStream::Error,
                                             std::string("lumarko-loadsort: ") + error.what() + "\n");
                return 1;
            }
            const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
            char timing[64];
            std::snprintf(timing, sizeof timing, ": %d lines, %.1f ms\n", list.count(), elapsed.count());
            lumarko::writeStandardStream(StandardStream::Error, name + timing);
            if (print) {
                std::string lines;
                for (std::int32_t i = 0; i < list.count(); ++i) {
                    lines.append(list.lineAt(i)).push_back('\n');
                    if (lines.size() >= outputChunk) {
                        lumarko::writeStandardStream(StandardStream::Output, lines);
                        lines.clear();
                    }
                }
                lumarko::writeStandardStream(StandardStream::Output, lines);
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "lumarko-loadsort: %s\n", error.what());
        return 1;
    }
    return 0;
}

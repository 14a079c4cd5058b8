// lumarko-loadsort: loads and orders dictionary files exactly as the program
// does at start (the user's locale collation; load(), sort()) and
// reports the line count and the wall time of each file on standard error.
#include <app/consoleoutput.h>
#include <app/programfolder.h>
#include <dictionary/collation.h>
#include <dictionary/dictionaryfile.h>
#include <dictionary/wordlist.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char *usage =
    "usage: lumarko-loadsort [--print] FILE [FILE...]\n"
    "Loads and orders each file with the collation of the user's locale\n"
    "(LC_ALL, LC_COLLATE, LANG; on Windows the user's default locale) and\n"
    "reports its line count and time on standard error; --print writes the\n"
    "ordered lines to standard output.\n";

// Lines are written in pieces of about this size.
constexpr std::size_t outputChunk = 1 << 16;

} // namespace

int main(int argc, char *argv[])
{
    lumarko::guardStandardStreams();
    bool print = false;
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> arguments = lumarko::programArguments(argc, argv);
    arguments.erase(arguments.begin());
    for (const auto &argument : arguments) {
        if (argument == "--print") {
            print = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty()) {
        std::fputs(usage, stderr);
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
                list = lumarko::WordList::fromFile(file, lumarko::Collation::forUserLocale());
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

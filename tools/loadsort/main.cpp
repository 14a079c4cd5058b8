// lumarko-loadsort: loads and orders dictionary files exactly as the program
// does at start (the user's locale collation; load(), sort(), markSorted()) and
// reports the line count and the wall time of each file on standard error.
#include <dictionary/wordlist.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

namespace {

constexpr const char *kUsage =
    "usage: lumarko-loadsort [--print] FILE [FILE...]\n"
    "Loads and orders each file with the collation of the user's locale\n"
    "(LC_ALL, LC_COLLATE, LANG) and reports its line count and time on\n"
    "standard error; --print writes the ordered lines to standard output.\n";

} // namespace

int main(int argc, char *argv[])
{
    bool print = false;
    std::vector<const char *> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--print") {
            print = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    for (const char *file : files) {
        try {
            // The collator is opened inside the timing, since the program pays
            // for it too.
            const auto start = std::chrono::steady_clock::now();
            lumarko::WordList list;
            list.load(file);
            list.sort();
            list.markSorted();
            const std::chrono::duration<double, std::milli> elapsed =
                std::chrono::steady_clock::now() - start;
            std::fprintf(stderr, "%s: %d lines, %.1f ms\n", file, list.count(), elapsed.count());
            if (print) {
                for (std::int32_t i = 0; i < list.count(); ++i) {
                    const std::string_view line = list.lineAt(i);
                    std::fwrite(line.data(), 1, line.size(), stdout);
                    std::fputc('\n', stdout);
                }
            }
        } catch (const std::exception &error) {
            std::fprintf(stderr, "lumarko-loadsort: %s\n", error.what());
            return 1;
        }
    }
    if (std::fflush(stdout) != 0) {
        std::perror("lumarko-loadsort: writing the output");
        return 1;
    }
    return 0;
}

#pragma once

#include <filesystem>
#include <vector>

namespace lumarko {

// The folder of the running executable as the operating system resolves it
// (symbolic links followed), never the current directory.
std::filesystem::path programFolder();

// The program's arguments, its name first, as the user typed them: on
// Windows from the wide command line, since main() gets them in the ANSI code
// page, which cannot name every file.
std::vector<std::filesystem::path> programArguments(int argc, char **argv);

} // namespace lumarko

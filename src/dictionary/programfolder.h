#pragma once

#include <filesystem>

namespace lumarko {

// The folder of the running executable as the operating system resolves it
// (symbolic links followed), never the current directory.
std::filesystem::path programFolder();

} // namespace lumarko

#pragma once

#include <string>

namespace lumarko {

// The system's text for an error code (errno; on Windows a GetLastError()
// code), in UTF-8 and in the language of the user's environment.
#ifdef _WIN32
std::string systemErrorText(unsigned long code);
#else
std::string systemErrorText(int error);
#endif

} // namespace lumarko

#pragma once

#include <string>
#include <string_view>

namespace lumarko {

// Entries are stored as "headword ;translation" with "~" where the user sees
// and types "*". All three work byte by byte on UTF-8; the bytes they look for
// never occur inside a multi-byte sequence.

std::string starToTilde(std::string_view text);
std::string tildeToStar(std::string_view text);

// "Hund ;hundo" -> "Hund = hundo"; only the first " ;" separates.
std::string formatEntry(std::string_view line);

} // namespace lumarko

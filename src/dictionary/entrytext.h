#pragma once

#include <string>
#include <string_view>

namespace lumarko {

// Entries are stored with "~" where the user sees and types "*": typed text to
// stored and stored to shown. Both work byte by byte on UTF-8; the bytes they
// look for never occur inside a multi-byte sequence.
std::string starToTilde(std::string_view text);
std::string tildeToStar(std::string_view text);

// What separates a stored line's headword from its translation: its first
// space and semicolon.
inline constexpr std::string_view entrySeparator = " ;";

// A stored "headword ;translation" as shown, with tildeToStar applied:
// "Hund ;hundo" -> "Hund = hundo"; only the first " ;" separates.
std::string formatEntry(std::string_view line);

} // namespace lumarko

#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// formatEntry() for the spelling that was looked up. A line holds spellings
// that differ only in letter case together ("weg ;foren; Weg: vojo"); the one
// spelt as looked up comes first ("Weg = vojo; weg: foren"). Any other
// spelling shows the line as formatEntry() does.
std::string formatEntryAs(std::string_view line, std::string_view spelling);

// The spellings of a line's headword: the headword, then those that its
// translation introduces ("weg ;foren; Weg: vojo" has weg and Weg).
std::vector<std::string_view> spellingsOf(std::string_view line);

} // namespace lumarko

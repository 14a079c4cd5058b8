#pragma once

#include <string_view>

namespace lumarko::cases {

// compare(a, b) in the German locale and in the root (invariant) order alike:
// case ignored, accents counting.
struct CompareCase
{
    std::string_view name;
    std::string_view a;
    std::string_view b;
    int result;
};

inline constexpr CompareCase compareCases[] = {
    {"case ignored", "Apfel", "apfel", 0},
    {"case ignored, ß", "STRASSE", "strasse", 0},
    {"case ignored, ĉ", "ĈAPELO", "ĉapelo", 0},
    {"umlaut counts", "Apfel", "Äpfel", -1},
    {"circumflex counts", "ĉapelo", "capelo", 1},
    {"acute accent counts", "Café", "cafe", 1},
    {"umlaut before next letter", "Äpfel", "Birne", -1},
    {"ĉ before d", "ĉu", "da", -1},
    {"prefix first", "Haus", "Haus ;domo", -1},
    {"empty against empty", "", "", 0},
    {"empty first", "", "a", -1},
    {"invalid bytes compare as '?'", "\xFF" "a", "?A", 0},
};

} // namespace lumarko::cases

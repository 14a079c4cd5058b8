#pragma once

#include <array>
#include <string_view>

namespace lumarko {

// Separable verb prefixes: their participle has ge- after them (aufgemacht,
// angekommen), their infinitive with zu has zu- there (aufzumachen).
inline constexpr auto kSeparablePrefixes = std::to_array<std::string_view>({
    "ab", "an", "auf", "aus", "bei", "bereit", "da", "dar", "durch", "ein", "empor", "entgegen", "fest",
    "fort", "frei", "her", "herab", "heran", "herauf", "heraus", "herein", "herum", "herunter", "hin",
    "hinab", "hinauf", "hinaus", "hinein", "hinunter", "hinzu", "los", "mit", "nach", "nieder", "statt",
    "teil", "über", "um", "unter", "vor", "voran", "vorbei", "weg", "weiter", "wieder", "zu", "zurück",
    "zusammen"});

// Inseparable prefixes: their participle has no ge- (verstanden, begonnen,
// übernommen). durch, über, um, unter and wieder are both.
inline constexpr auto kInseparablePrefixes = std::to_array<std::string_view>({
    "be", "durch", "emp", "ent", "er", "ge", "hinter", "miss", "über", "um", "unter", "ver", "wider",
    "wieder", "zer"});

} // namespace lumarko

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumarko {

class SearchableList;

// The headword of a "headword ;translation" line: the text before the first
// " ;", or the whole line when it has none.
std::string_view headwordOf(std::string_view line);

// The first line of list whose headword is word by the list's own collation
// (letter case ignored, accents counting), or nullopt when no headword is.
// "klein" finds "klein ;malgranda", never its neighbour "Kleiner ;...".
std::optional<std::int32_t> findHeadword(const SearchableList &list, std::string_view word);

} // namespace lumarko

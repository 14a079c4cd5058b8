#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// One part of a word that no list holds but that is built of words it holds:
// "Bahnhofsuhr" is Bahnhof + s + Uhr, "lernejestro" lernejo + estro.
struct WordPart
{
    // The part as the split writes it ("Bahnhof", "s", "-estr-").
    std::string shown;
    // The headword whose entry the part shows; empty for a part without an
    // entry of its own, such as a German linking element.
    std::string headword;

    bool operator==(const WordPart &) const = default;
};

using WordParts = std::vector<WordPart>;

} // namespace lumarko

#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace lumarko {

class Collation;

// A word list as a search reads it: its lines in collation order (equal lines
// in their order in the file), by index and by bisection. WordList answers
// from its order; UnorderedSearch answers the same from passes over the lines
// in file order.
class SearchableList
{
public:
    virtual ~SearchableList() = default;

    virtual std::int32_t count() const = 0;
    // Throws DictionaryError "List index (%d) out of bounds".
    virtual std::string_view lineAt(std::int32_t index) const = 0;
    // Bisection for key. index is the position of an equal line where the
    // bisection meets one, else the number of lines ordered before key.
    virtual bool find(std::string_view key, std::int32_t &index) const = 0;
    // The list's order; only asked of a list that holds lines.
    virtual const Collation &collation() const = 0;
    // Every line once: in the list's order where it has one, else in file order.
    virtual void forEachLine(const std::function<void(std::string_view line)> &visit) const = 0;

    // The line index a search for key shows: where find() stops, or the last
    // line when key orders after them all; 0 on an empty list.
    std::int32_t landingLine(std::string_view key) const;
};

} // namespace lumarko

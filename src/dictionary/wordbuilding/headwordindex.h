#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumarko {

class SearchableList;

// The headwords of a list, for the analyses that try many candidate words:
// a look-up costs a hash instead of a bisection. Headwords are matched with
// the letter case of German and Esperanto letters ignored and accents
// counting, as the lists compare them; a headword that the list's collation
// finds equal by some other rule (an ignorable character, say) is not found
// here, which costs an analysis a part and never gives a wrong one.
//
// The index refers to the list's lines: the list must outlive it.
class HeadwordIndex
{
public:
    // One pass over the lines.
    explicit HeadwordIndex(const SearchableList &list);

    // The lines whose headword is word, in the list's order.
    const std::vector<std::string_view> &linesOf(std::string_view word) const;
    bool contains(std::string_view word) const { return !linesOf(word).empty(); }

private:
    std::unordered_map<std::string, std::vector<std::string_view>> m_lines;
};

} // namespace lumarko

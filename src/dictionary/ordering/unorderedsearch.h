#pragma once

#include <dictionary/dictionaryfile.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class Collation;

// find() and lineAt() of the ordered list, answered from passes over the
// lines in file order instead of ordering them: for a list searched once or
// twice, where ordering costs far more than the few passes.
//
// The ordered list puts lines the collation finds equal in file order. A pass
// for a key counts the lines ordered before it, collects those equal to it (in
// file order, as the ordered list has them) and keeps the first few after it
// in order; that stretch of the ordered list, its window, answers find() for
// the key, and the bisection is replayed on the counts, so that it stops on
// the same equal line as on the ordered list. Later searches that land inside
// the window, and lineAt() for the lines after it, cost a look at the window
// or one more pass. Every answer is the ordered list's; nothing is guessed.
class UnorderedSearch
{
public:
    // The text and lines must outlive the search and stay as they are.
    UnorderedSearch(const Collation &collation, std::string_view text, const LineSpans &lines);

    // As WordList::find() on the ordered list.
    bool find(std::string_view key, std::int32_t &index);

    // The line (its index in lines) at index of the ordered list: the first
    // and the last line, those of the window and those right after it; for
    // any other, nullopt, and the list must be ordered to tell.
    std::optional<std::uint32_t> lineAt(std::int32_t index);

    // How many lines after the window a pass keeps; small, since a search
    // reads on only a few lines.
    static constexpr std::size_t windowGrowth = 24;

private:
    // A key with whether it is strict UTF-8, checked once per search.
    struct Key
    {
        std::string_view text;
        bool isStrict;
    };

    static bool isStrictText(std::string_view text, const LineSpans &lines);
    bool lineLess(std::uint32_t a, std::uint32_t b) const;
    int compareKey(const Key &key, std::uint32_t line) const;
    // Spans come from splitting this text: no bounds to check on every comparison.
    std::string_view text(std::uint32_t line) const
    {
        return std::string_view(m_text.data() + m_lines[line].begin, m_lines[line].length);
    }
    void passFor(const Key &key);
    void extendWindow();
    bool windowReachesEnd() const;
    bool windowAnswers(const Key &key);
    std::uint32_t firstLine();
    std::uint32_t lastLine();
    template<typename Before>
    std::uint32_t extremeLine(Before before) const;

    const Collation &m_collation;
    std::string_view m_text;
    const LineSpans &m_lines;
    const std::int32_t m_count;
    // The whole text is strict UTF-8: so is every line, and the collation
    // compares them as they are.
    const bool m_textIsStrict;

    // The window: the lines at [m_start, m_start + size) of the ordered list.
    // Every line before m_start orders before m_windowKey (when m_start > 0).
    bool m_hasWindow = false;
    std::string m_windowKey;
    bool m_windowKeyIsStrict = false;
    std::int32_t m_start = 0;
    std::vector<std::uint32_t> m_window;
    std::optional<std::uint32_t> m_first;
    std::optional<std::uint32_t> m_last;
};

// The index the bisection of WordList::find() ends on in an ordered list of
// count lines of which less order before the key and equal compare equal to
// it; found tells whether it stopped on an equal line.
std::int32_t replayBisection(std::int32_t count, std::int32_t less, std::int32_t equal, bool &found);

} // namespace lumarko

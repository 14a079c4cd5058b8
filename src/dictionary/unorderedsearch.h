#pragma once

#include <dictionary/dictionaryfile.h>
#include <dictionary/searchablelist.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class Collation;

// A word list searched without ordering it: find() and lineAt() answer as
// the ordered WordList does, from passes over the lines in file order. For a
// list searched once, as by a printed lookup, a pass costs a fraction of
// ordering the lines.
//
// The ordered list puts lines the collation finds equal in file order. A pass
// for a key counts the lines ordered before it, collects those equal to it (in
// file order, as the ordered list has them) and keeps the first few after it
// in order; that stretch of the ordered list answers find() for the key, and
// the bisection is replayed on the counts, so that it stops on the same equal
// line as on the ordered list. Later searches that land inside the stretch,
// and lineAt() for the lines after it, cost a look at the stretch or one more
// pass. Every answer is the ordered list's; nothing is guessed.
//
// A search is used on one thread: it keeps what its passes found.
class UnorderedSearch : public SearchableList
{
public:
    // Reads and decodes a dictionary file. Throws DictionaryError.
    static UnorderedSearch fromFile(const std::filesystem::path &path, std::shared_ptr<const Collation> collation);
    // The lines of a text already in UTF-8.
    static UnorderedSearch fromText(std::string_view text, std::shared_ptr<const Collation> collation);

    std::int32_t count() const override { return m_count; }
    bool find(std::string_view key, std::int32_t &index) const override;
    // The ordered list's line at index: the first and the last line, those of
    // the stretch and the one right after it. Any other line would need the
    // order, and asking for it is a caller's fault (std::logic_error).
    std::string_view lineAt(std::int32_t index) const override;
    const Collation &collation() const override { return *m_collation; }
    // In file order: the order is what this search does without.
    void forEachLine(const std::function<void(std::string_view line)> &visit) const override;

    // How many lines after the key a pass keeps; small, since a search reads
    // on only a few lines.
    static constexpr std::size_t stretchGrowth = 24;

private:
    // A key with whether it is strict UTF-8, checked once per search.
    struct Key
    {
        std::string_view text;
        bool isStrict;
    };

    UnorderedSearch(std::shared_ptr<const Collation> collation, TextBuffer text);

    bool lineLess(std::uint32_t a, std::uint32_t b) const;
    int compareKey(const Key &key, std::uint32_t line) const;
    // Spans come from splitting this text: no bounds to check on every comparison.
    std::string_view text(std::uint32_t line) const
    {
        return std::string_view(m_text.data() + m_lines[line].begin, m_lines[line].length);
    }
    void passFor(const Key &key) const;
    void extendStretch() const;
    bool stretchReachesEnd() const;
    bool stretchAnswers(const Key &key) const;
    std::optional<std::uint32_t> lineNumberAt(std::int32_t index) const;
    template<typename Before>
    std::uint32_t extremeLine(Before before) const;

    std::shared_ptr<const Collation> m_collation;
    TextBuffer m_text;
    LineSpans m_lines;
    std::int32_t m_count;
    // The whole text is strict UTF-8: so is every line, and the collation
    // compares them as they are.
    bool m_textIsStrict;

    // What the passes found, kept for the searches after them. The stretch:
    // the lines at [m_start, m_start + size) of the ordered list; every line
    // before m_start orders before m_stretchKey (when m_start > 0).
    mutable bool m_hasStretch = false;
    mutable std::string m_stretchKey;
    mutable bool m_stretchKeyIsStrict = false;
    mutable std::int32_t m_start = 0;
    mutable std::vector<std::uint32_t> m_stretch;
    mutable std::optional<std::uint32_t> m_first;
    mutable std::optional<std::uint32_t> m_last;
};

// The index the bisection of WordList::find() ends on in an ordered list of
// count lines of which less order before the key and equal compare equal to
// it; found tells whether it stopped on an equal line.
std::int32_t replayBisection(std::int32_t count, std::int32_t less, std::int32_t equal, bool &found);

} // namespace lumarko

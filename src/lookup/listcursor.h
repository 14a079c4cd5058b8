#pragma once

#include <dictionary/wordlist.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>

namespace lumarko {

class Collation;

// One word list with its line count and a cursor into it: one side of what the
// user browses. The count is read once, when the list arrives.
class ListCursor
{
public:
    // The new position of a cursor on a list of count lines.
    using Rule = std::int32_t (*)(std::int32_t position, std::int32_t count);

    explicit ListCursor(std::shared_ptr<const Collation> collation);

    // Takes a list and puts the cursor on line 0; a list that is not ordered
    // yet (see WordList::isSorted) is ordered here.
    void setList(WordList list);

    const WordList &list() const { return m_list; }
    std::int32_t count() const { return m_count; }
    std::int32_t position() const { return m_position; }

    // The cursor's line in its display form; empty for an empty list.
    QString shownEntry() const;
    // Puts the cursor on the line key sorts to, or on the last line after them all.
    void place(std::string_view key);
    // Rules only touch lists that hold lines: on an empty list they would yield
    // -1, a line that does not exist.
    void move(Rule rule);

private:
    WordList m_list;
    std::int32_t m_count = 0;
    std::int32_t m_position = 0;
};

} // namespace lumarko

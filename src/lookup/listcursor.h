#pragma once

#include <dictionary/wordlist.h>

#include <QString>

#include <cstdint>

namespace lumarko {

// One word list with a cursor into it: one side of what the user browses.
class ListCursor
{
public:
    // The new position of a cursor on a list of count lines.
    using Rule = std::int32_t (*)(std::int32_t position, std::int32_t count);

    // Takes a list and puts the cursor on line 0.
    void setList(WordList list);

    const WordList &list() const { return m_list; }
    std::int32_t count() const { return m_list.count(); }
    std::int32_t position() const { return m_position; }

    // The cursor's line in its display form; empty for an empty list.
    QString shownEntry() const;
    // Puts the cursor on a line of the list (see SearchableList::landingLine).
    void moveTo(std::int32_t line) { m_position = line; }
    // Rules only touch lists that hold lines: on an empty list they would yield
    // -1, a line that does not exist.
    void move(Rule rule);

private:
    WordList m_list;
    std::int32_t m_position = 0;
};

} // namespace lumarko

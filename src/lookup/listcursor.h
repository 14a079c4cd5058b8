#pragma once

#include <lookup/viewentries.h>

#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>

#include <cstdint>
#include <memory>
#include <optional>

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
    // The list's headwords, indexed on first demand.
    const HeadwordIndex &headwords() const;

    // What the view shows: what a search found until the cursor moves, else
    // the cursor's line in its display form; nothing for an empty list.
    ViewEntries shownEntries() const;
    // Puts the cursor on a line of the list and shows what a search found there.
    void showFound(std::int32_t line, ViewEntries shown);
    // Rules only touch lists that hold lines: on an empty list they would yield
    // -1, a line that does not exist.
    void move(Rule rule);

private:
    WordList m_list;
    std::int32_t m_position = 0;
    std::optional<ViewEntries> m_found;
    mutable std::unique_ptr<HeadwordIndex> m_headwords;
};

} // namespace lumarko

#pragma once

#include <lookup/dictionaryfolder.h>
#include <lookup/entrysearch.h>
#include <lookup/listcursor.h>

#include <dictionary/wordlist.h>

#include <QString>
#include <Qt>

namespace lumarko {

class WindowControls;

// What the user is looking at in the two word lists: one cursor into each,
// moved together by the search and the key commands, and the refresh of both
// views from them.
class BrowseState
{
public:
    explicit BrowseState(WindowControls &window, EntrySearch::Stems stems = EntrySearch::Stems::RulesOnly);

    // Takes a loaded list (see DictionaryFolder) with its cursor on line 0. A
    // list never given stays empty: an empty view, and every command leaves
    // its cursor at 0.
    void setList(Language language, WordList list);

    // Begins reading what inflected words need on a worker thread (see EntrySearch).
    void prepareSearch() { m_search.prepare(); }

    // Refreshes both views from the cursors.
    void showEntries();
    // The first refresh after loading. Should it fail, both views are emptied,
    // so that neither keeps the text it had before the lists, and the error
    // propagates.
    void showFirstEntries();
    // Places both cursors from the search text and shows their entries.
    void search(const QString &text);
    // Whether a command acts on the key press, so that handleKey consumes it.
    static bool hasCommand(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // Carries out the command for a key press; true when it consumed the key,
    // which the focused control must then never see. Of the modifiers only
    // Ctrl counts: Shift, Alt or any other held as well changes nothing.
    bool handleKey(Qt::Key key, Qt::KeyboardModifiers modifiers);

    const ListCursor &german() const { return m_german; }
    const ListCursor &esperanto() const { return m_esperanto; }

private:
    // The rows of the command table.
    enum class Command {
        None,
        FiveOn,
        FiveBack,
        NextEntry,
        PreviousEntry,
        First,
        Last,
        Clear,
        CopySearch,
        CutSearch,
        PasteSearch,
        CopyUpper,
        CopyLower,
    };
    static Command commandFor(Qt::Key key, Qt::KeyboardModifiers modifiers);
    void moveBoth(ListCursor::Rule rule);

    WindowControls &m_window;
    ListCursor m_german;
    ListCursor m_esperanto;
    EntrySearch m_search;
};

} // namespace lumarko

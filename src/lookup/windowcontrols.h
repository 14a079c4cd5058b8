#pragma once

#include <lookup/language.h>
#include <lookup/viewentries.h>

#include <QString>

namespace lumarko {

// What the browse logic needs from the window. The window implements it on its
// controls; tests implement it with a fake.
class WindowControls
{
public:
    virtual ~WindowControls() = default;

    virtual QString searchText() const = 0;
    // Replacing the text with a different text raises the search box's change
    // event once, before returning; the same text changes nothing.
    virtual void setSearchText(const QString &text) = 0;
    virtual void focusSearchBox() = 0;
    // Tells the user that neither list holds the search text, nor a form of
    // it or its parts: the entries shown are only the nearest ones.
    virtual void markNearestEntries(bool nearest) = 0;

    // The read-only view of a list: its text as shown, one entry a line with
    // the heading above them.
    virtual QString viewText(Language view) const = 0;
    virtual void setViewEntries(Language view, const ViewEntries &entries) = 0;
    virtual bool viewHasFocus(Language view) const = 0;
    // Puts the caret at position and drops the selection.
    virtual void setCaretPosition(Language view, int position) = 0;
    // Selects length characters from the caret on.
    virtual void setSelectionLength(Language view, int length) = 0;

    // The system clipboard as Unicode text.
    virtual void setClipboardText(const QString &text) = 0;
    virtual bool clipboardHasText() const = 0;
    virtual QString clipboardText() const = 0;
};

} // namespace lumarko

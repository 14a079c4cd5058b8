#pragma once

#include <QString>

namespace lumarko {

// The two read-only views, named by the list they show: the Esperanto list's
// entry above, the German list's below.
enum class View { Esperanto, German };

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

    virtual QString viewText(View view) const = 0;
    virtual void setViewText(View view, const QString &text) = 0;
    virtual bool viewHasFocus(View view) const = 0;
    // Puts the caret at position and drops the selection.
    virtual void setCaretPosition(View view, int position) = 0;
    // Selects length characters from the caret on.
    virtual void setSelectionLength(View view, int length) = 0;

    // The system clipboard as Unicode text.
    virtual void setClipboardText(const QString &text) = 0;
    virtual bool clipboardHasText() const = 0;
    virtual QString clipboardText() const = 0;
};

} // namespace lumarko

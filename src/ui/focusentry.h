#pragma once

#include <Qt>

namespace lumarko {

// Tells which focus-ins enter a control: the focus moving to it from another
// control counts, the window or a popup menu handing the focus back does not.
class FocusEntry
{
public:
    // True when this focus-in enters the control.
    bool focusIn(Qt::FocusReason reason);
    void focusOut(Qt::FocusReason reason);

    // True once after the mouse press that entered the control: the toolkit has
    // just put the caret at the click, so the entry rule has to be applied again.
    bool takeMouseEntry();

private:
    bool m_lentAway = false; // lost to window deactivation or a popup, not to a control
    bool m_mouseEntry = false;
};

} // namespace lumarko

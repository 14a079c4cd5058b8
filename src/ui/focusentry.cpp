/*
 * Remembers at focus-out whether the focus was only lent, and judges the next focus-in by that.
 */
#include <ui/focusentry.h>

namespace lumarko {

namespace {

bool handsFocusBack(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

bool FocusEntry::focusIn(Qt::FocusReason reason)
{
    // Both must hold: after a loss by Tab, even a return with ActiveWindowFocusReason counts as
    // entering.
    const bool givenBack = m_lentAway && handsFocusBack(reason);
    m_lentAway = false;
    m_mouseEntry = !givenBack && reason == Qt::MouseFocusReason;
    return !givenBack;
}

void FocusEntry::focusOut(Qt::FocusReason reason)
{
    m_lentAway = handsFocusBack(reason);
    m_mouseEntry = false;
}

bool FocusEntry::takeMouseEntry()
{
    const bool pending = m_mouseEntry;
    m_mouseEntry = false;
    return pending;
}

} // namespace lumarko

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
    const bool givenBack = lentAway_ && handsFocusBack(reason);
    lentAway_ = false;
    mouseEntry_ = !givenBack && reason == Qt::MouseFocusReason;
    return !givenBack;
}

void FocusEntry::focusOut(Qt::FocusReason reason)
{
    lentAway_ = handsFocusBack(reason);
    mouseEntry_ = false;
}

bool FocusEntry::takeMouseEntry()
{
    const bool pending = mouseEntry_;
    mouseEntry_ = false;
    return pending;
}

} // namespace lumarko

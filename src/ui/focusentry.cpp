/*
 * Filters the events of watched controls and emits entered() once a control has handled a focus-in
 * or the mouse press that follows it. A focus-out notes in the control's Entry whether the focus
 * is only lent, and the next focus-in reads that note. The event is sent again from inside the
 * filter, where m_delivering lets the nested pass through.
 */
#include <ui/focusentry.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include <utility>

namespace lumarko {

namespace {

bool handsFocusBack(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

void FocusEntry::watch(QWidget *control)
{
    m_entries.insert(control, Entry());
    m_controls.insert(control, control);
    control->installEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control)) {
        m_controls.insert(area->viewport(), control);
        area->viewport()->installEventFilter(this);
    }
}

bool FocusEntry::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *const control = m_controls.value(watched);
    if (control == nullptr || event == m_delivering)
        return false;
    Entry &entry = m_entries[control];
    const QEvent::Type type = event->type();
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && watched == control) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (type == QEvent::FocusOut) {
            entry.lentAway = handsFocusBack(reason);
            entry.mouseEntry = false;
            return false;
        }
        // Both ends must agree: focus lent on deactivation but regained by Tab still enters. The
        // exchange clears the note either way.
        const bool givenBack = std::exchange(entry.lentAway, false) && handsFocusBack(reason);
        entry.mouseEntry = !givenBack && reason == Qt::MouseFocusReason;
        if (givenBack)
            return false;
    } else if (type != QEvent::MouseButtonPress || !std::exchange(entry.mouseEntry, false)) {
        return false;
    }
    deliver(watched, event);
    emit entered(control);
    // Stops the outer delivery, or the control would handle the same event twice.
    return true;
}

void FocusEntry::deliver(QObject *receiver, QEvent *event)
{
    // Restores the outer event when deliveries nest.
    const QScopedValueRollback delivering(m_delivering, event);
    QCoreApplication::sendEvent(receiver, event);
    // Handled once, here: should the control have let it through, its parents saw it already.
    event->accept();
}

} // namespace lumarko

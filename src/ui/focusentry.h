#pragma once

#include <QHash>
#include <QObject>

class QWidget;

namespace lumarko {

// Tells when the focus enters one of the controls it watches: the focus
// moving to it from another control counts, the window or a popup menu
// handing the focus back does not. It tells after the control has handled
// the focus-in (a line edit selects all on Tab), and again after the mouse
// press that entered it has put the caret at the click, so that a receiver
// of entered() has the last word on caret and selection.
class FocusEntry : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Watches control, and a scroll area's viewport, which takes its mouse
    // presses. Installed after every other filter of the control, so that
    // each of them sees an event once.
    void watch(QWidget *control);

signals:
    void entered(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        bool lentAway = false; // lost to window deactivation or a popup, not to a control
        bool mouseEntry = false; // entered by a mouse press still to be handled
    };

    // Lets the control handle the event now, the filters installed before this one included.
    void deliver(QObject *receiver, QEvent *event);

    // The control of each object watched: itself, or the scroll area of a viewport.
    QHash<const QObject *, QWidget *> m_controls;
    QHash<const QWidget *, Entry> m_entries;
    QEvent *m_delivering = nullptr;
};

} // namespace lumarko

#include <ui/searchbox.h>

#include <QFocusEvent>

namespace lumarko {

void SearchBox::focusInEvent(QFocusEvent *event)
{
    const bool entering = m_focusEntry.focusIn(event->reason());
    QLineEdit::focusInEvent(event);
    if (entering)
        emit entered();
}

void SearchBox::focusOutEvent(QFocusEvent *event)
{
    m_focusEntry.focusOut(event->reason());
    QLineEdit::focusOutEvent(event);
}

void SearchBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_focusEntry.takeMouseEntry())
        emit entered();
}

} // namespace lumarko

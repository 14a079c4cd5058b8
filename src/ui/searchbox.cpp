#include <ui/searchbox.h>

#include <QFocusEvent>

namespace lumarko {

void SearchBox::focusInEvent(QFocusEvent *event)
{
    const bool entering = focusEntry_.focusIn(event->reason());
    QLineEdit::focusInEvent(event);
    if (entering)
        emit entered();
}

void SearchBox::focusOutEvent(QFocusEvent *event)
{
    focusEntry_.focusOut(event->reason());
    QLineEdit::focusOutEvent(event);
}

void SearchBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (focusEntry_.takeMouseEntry())
        emit entered();
}

} // namespace lumarko

/*
 * Passes the reason of each focus change to m_focusEntry and emits entered() when that counts as
 * an entry. A click can emit it twice, on the focus-in and again once the press has placed the
 * caret.
 */
#include <ui/searchbox.h>

#include <QFocusEvent>
#include <QStyle>

#include <algorithm>

namespace lumarko {

QSize SearchBox::sizeHint() const
{
    // QLineEdit counts at least 14 px, or a small icon, for the line of text.
    QSize hint = QLineEdit::sizeHint();
    const int textHeight = fontMetrics().height();
    const int iconHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) - 2;
    // With 12 px text and a 16 px icon, max(12, 14, 14) - 12 takes off 2 px.
    hint.rheight() -= std::max({textHeight, 14, iconHeight}) - textHeight;
    return hint;
}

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

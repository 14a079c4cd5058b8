/*
 * Shows text with a caret but no editing, and reports the reason of every focus change to
 * m_focusEntry, whose answers decide when entered() is emitted.
 */
#include <ui/entryview.h>

#include <QFocusEvent>

namespace lumarko {

EntryView::EntryView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only text edits hide the caret unless keyboard selection is allowed.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
}

void EntryView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setPlainText(text);
}

void EntryView::focusInEvent(QFocusEvent *event)
{
    const bool entering = m_focusEntry.focusIn(event->reason());
    // The base class goes first, so a slot that moves the caret on entered() has the last word.
    QPlainTextEdit::focusInEvent(event);
    if (entering)
        emit entered();
}

void EntryView::focusOutEvent(QFocusEvent *event)
{
    m_focusEntry.focusOut(event->reason());
    QPlainTextEdit::focusOutEvent(event);
}

void EntryView::mousePressEvent(QMouseEvent *event)
{
    // A click that brings the focus emits entered() twice: from focusInEvent, then here once the
    // click has moved the caret.
    QPlainTextEdit::mousePressEvent(event);
    if (m_focusEntry.takeMouseEntry())
        emit entered();
}

} // namespace lumarko
